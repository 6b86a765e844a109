#pragma once
#include <string>
#include <vector>

// Bank statements in OFX written as banks publish them, for the reader's and
// the import's tests, the benchmark and the fuzz seeds. Texts are given in
// UTF-8; each layout writes them in its own encoding.
namespace orvane::finance::teste {

struct TransacaoOfx {
  std::string tipo = "DEBIT";
  std::string data = "20240105";  // DTPOSTED as written (a time and zone may follow)
  std::string valor = "-50.00";   // TRNAMT as written
  std::string fitid;
  std::string cheque;         // empty: no cheque element at all
  bool chknum = false;        // the cheque number as CHKNUM (some banks) instead of CHECKNUM
  std::string refnum;
  std::string memo;
  std::string nome;
};

struct ExtratoOfxFicticio {
  std::string banco = "0341";
  std::string conta = "12345-6";
  std::string tipoConta = "CHECKING";
  std::string saldo = "1000.00";
  bool ledgerAntigo = false;  // the balance as one LEDGER element instead of LEDGERBAL/BALAMT
  std::vector<TransacaoOfx> transacoes;
};

enum class LayoutOfx {
  SgmlUmPorLinha,      // 1.x, CHARSET 1252, one element per line, no leaf end tags, CR LF
  SgmlVariosPorLinha,  // 1.x, several elements per line, leaf end tags, lower-case body tag, LF
  Xml2UmaLinha,        // 2.x, UTF-8, the whole file on one line
  Xml2Cp1252,          // 2.x declaring windows-1252, one element per line
};

std::string ofx(const ExtratoOfxFicticio& e, LayoutOfx layout);

// The statement of the tests: a balance of 1000.00, a credit of 200.00 and a
// debit of -50.00 by cheque 000123 (so an opening balance of 850.00), a memo
// with accents and a block without cheque number.
ExtratoOfxFicticio extratoDosTestes();

}  // namespace orvane::finance::teste
