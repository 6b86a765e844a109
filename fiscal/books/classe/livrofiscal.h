#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/currency.h"
#include "core/datetime.h"
#include "core/interaction.h"
#include "fiscal/books/orm/lp1a.h"

namespace orvane::fiscal {

// The company settings the generator reads (the session company's row).
struct EmpresaLivro {
  std::int32_t cduf = 0;
  std::string cdtplayoutk010;
  core::Currency vlsaldocredor, vlsaldocredoripi, vlsaldocredorpis, vlsaldocredorcofins;
  core::Date dtiniciosaldocredorpiscofins;
  std::string nutpe111ajusteciapi;
  std::string boblocok, boblocok230, bosped1400, bolivroignorarerro;
  static EmpresaLivro ler();
};

// What a run shares with its sources: the book, the problem list, the
// company, the CFOP flags of CIAP, the code counters of the CFOP and state
// assessments and the progress.
struct ExecucaoLivro {
  TLp1a& lp1a;
  std::vector<std::string>& fmensagem;
  const EmpresaLivro& empresa;
  core::Progress& progresso;
  std::int32_t fcditapuracao = 1;
  std::int32_t fcditufp1a = 1;
  std::int32_t fcdlp1aciapi = 1;
};

// The four open book items of one document and CFOP (ICMS, IPI, PIS, COFINS).
struct ItensAbertos {
  TItLp1a* icms = nullptr;
  TItLp1a* ipi = nullptr;
  TItLp1a* pis = nullptr;
  TItLp1a* cofins = nullptr;
  TItLp1a*& de(std::int32_t cdtpimposto);
};

// Adds a closed item to the assessments: ICMS, PIS and COFINS to the state,
// CFOP and group rows, IPI to the CFOP and group rows.
void FecharItem(ExecucaoLivro& x, TItLp1a*& item);

// The counterpart document as the book keeps it: the CNPJ (person kind "J") or
// the CPF ("F") without punctuation, all its characters; empty otherwise.
std::string DocumentoEmitente(const std::string& tppessoa, const std::string& nucnpj, const std::string& nucpf);

// The sources of a book: the month's purchases, own invoices and issued CT-e.
class TLivroFiscalEntrada {
 public:
  static void TabelaEntrada(ExecucaoLivro& x);
};
class TLivroFiscalSaida {
 public:
  // Raises "A nota fiscal de emissão própria ... não possui itens.".
  static void TabelaSaida(ExecucaoLivro& x);
};
class TLivroFiscalCTE {
 public:
  static void TabelaCTE(ExecucaoLivro& x);
};

// The register rows the book prepares for the EFD ICMS/IPI file.
class TLivroFiscalRegistros {
 public:
  static void K200(ExecucaoLivro& x);
  static void K230(ExecucaoLivro& x);
  static void R1400(ExecucaoLivro& x);
  static void R1601(ExecucaoLivro& x);
};

// Stores a built book in one transaction: its row, every list by array
// writes (codes reserved as one block per table), the book's code on the
// purchase items, invoice items and purchase adjustments it took, the asset
// instalments taken and the E111 adjustments. A failure leaves nothing.
class TLivroFiscalArrayDML {
 public:
  static void InserirBanco(TLp1a& alp1a);
};

// Builds the next monthly book of the session company from its purchases,
// invoices and CT-e, with the assessments, the carried balances and CIAP rows,
// the asset instalments and the register rows, lists the problems found and
// stores it unless a problem stops it (`bolivroignorarerro` "N": a silent
// abort, nothing stored). The form's "Novo" calls InserirLivro.
class TLivroFiscal {
 public:
  TLivroFiscal();
  // The code of the stored book.
  std::int32_t Gerar();
  static std::int32_t InserirLivro();

  TLp1a& livro() { return *flp1a; }
  const std::vector<std::string>& mensagens() const { return fmensagem; }

 private:
  void LinhasApuracao(ExecucaoLivro& x);
  void CiapiAnterior(ExecucaoLivro& x);
  void AtivoPisCofins();
  core::Currency SaldoCredor(std::int32_t cdtpimposto, bool temlivro) const;

  std::vector<std::string> fmensagem;
  std::unique_ptr<TLp1a> flp1a;
  EmpresaLivro fempresa;
  core::DateTime ftsinclusao;
};

}  // namespace orvane::fiscal
