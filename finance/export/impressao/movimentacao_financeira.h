#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "core/currency.h"
#include "core/datetime.h"

// The financial movements of a period as double-entry postings for an outside
// accounting program: settlements of receivables and payables, settlements by
// advance, customer and supplier advances, transfers, transfer receipts,
// deposits and payments, each with a debit and a credit code of the outside
// chart of accounts. Two layouts: "alterdata" (one line of nine quoted fields
// per posting, comma-separated) and "mastermaq" (a debit and a credit line of
// nineteen quoted fields, ";"-separated). Files are Windows-1252, lines end
// CR LF.
namespace orvane::accounting {

// One posting.
struct TContabil {
  std::string contaaux, contadebito, contacredito;
  core::Date dtlancamento;
  core::Currency vllancamento;
  std::string cdcntcusto, cdhistorico, dshistorico, nudocumento;
  // Where the codes come from and the kind of document (named in messages).
  std::string tbldebito, tblcredito, tbldocumento;

  // Swaps the debit and credit codes with their places.
  void inverterconta();
  std::string GerarAlterdata() const;
  std::string GerarContaDebito(int acount, const std::string& cnpj) const;
  std::string GerarContaCredito(int acount, const std::string& cnpj) const;
  // The refusal of a code the Mastermaq chart cannot take; "" when it can.
  std::string checkDebito() const;
  std::string checkCredito() const;
};

class TReport {
 public:
  // Companies, bank accounts and movement types as code texts (empty: no
  // restriction; no company: the session's), first and last day. Reads the
  // accounts the companies keep out of the export.
  TReport(std::vector<std::string> pcdempresa, std::vector<std::string> pcdconta,
          std::vector<std::string> pcdmovimentacao, core::Date pdti, core::Date pdtf);

  // Asks for the folder and writes the file; false when no folder was chosen.
  // Incomplete data is shown as a list and ends in a silent abort; a missing
  // company setting or an account not closed is refused with its message.
  static bool imp_movimentacao_financeira(const std::string& atipo, const std::vector<std::string>& pcdempresa,
                                          const std::vector<std::string>& pcdconta,
                                          const std::vector<std::string>& cdmovimentacao, core::Date pdti,
                                          core::Date pdtf);

  // The file's lines for the layout; what is incomplete goes to erros().
  std::vector<std::string> Gerar(const std::string& atipo);
  const std::vector<std::string>& erros() const { return ferro; }
  // "MOVCTB_<cnpj>.csv" or "movimentacao financeira de dd-mm-yyyy ate dd-mm-yyyy.txt".
  std::string NomeArquivo(const std::string& atipo) const;
  // The company's export CNPJ (digits).
  std::string Cnpj() const { return fcnpj; }

  // A plain decimal with "," and no trailing zeros: 1500, 1234,5, 0,05.
  static std::string Valor(core::Currency v);

 private:
  struct Linha;
  // Both days given, the first not after the last.
  void checarPeriodo() const;
  void lancar(const std::string& atipo, TContabil c);
  std::vector<Linha> abrir(int fonte);
  void postings(int fonte, const Linha& l, const std::string& atipo);
  bool verificarConta(const Linha& l);
  bool verificarPessoa(const Linha& l, const char* tabela, bool conta);
  bool verificarMovimentacao(const Linha& l);
  std::string banco(const Linha& l, std::string& lugar) const;
  const std::string& ajuste(const char* coluna) const;

  std::vector<std::int64_t> fcdempresa;
  std::vector<std::int64_t> fcdconta, fcdmovimentacao;
  core::Date fdti, fdtf;
  std::vector<std::string> farquivo, ferro;
  int fcount = 0;
  std::set<std::string> fcdcontaverificada, fnmcliente, fnmfornecedor, fnmconta;
  std::vector<std::pair<std::string, std::string>> fajustes;
  std::string fcnpj;
};

}  // namespace orvane::accounting
