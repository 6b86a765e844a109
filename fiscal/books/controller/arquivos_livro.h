#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/currency.h"
#include "core/datetime.h"
#include "core/errors.h"
#include "core/interaction.h"

namespace orvane::masterdata {
class TEmpresa;
}

namespace orvane::fiscal {

class TLp1a;

// The run parameters of the EFD ICMS/IPI writer.
struct TParamLivro {
  std::int32_t codigo = 0;
  bool boitem = false, boitemservico = false, boitemservicoapenas = false, boduplicata = false;
  bool boestoque1 = false, boestoque2 = false;
  core::Date dtestoque1, dtestoque2;  // empty: none
};

// What the person ticked and typed on the "EFD ICMS/IPI" tab for one run (not stored).
struct OpcoesSped {
  bool item = false, servico = false, servicoapenas = false, duplicata = false, estoque = false;
  core::Date dtestoque, dtestoque2;  // empty: the box is empty
};

// The entry of each tax-file writer of a book. A writer installs its own where
// it is built; the form's button of a writer not installed stays disabled.
struct EscritoresLivro {
  // Each writer that writes a file itself gives the file written; nothing
  // when none was (a dialog closed, a question declined, a blocking error).
  using Escrito = std::optional<std::filesystem::path>;
  // Sintegra of the book.
  std::function<Escrito(const TLp1a& livro)> sintegra;
  // The lines of the EFD ICMS/IPI file of the book (the bytes of each line, without its end).
  std::function<std::vector<std::string>(const TLp1a& livro, const TParamLivro& param)> efd;
  // The lines of the EFD ICMS/IPI file `origem` with the book's issued CT-e merged.
  std::function<std::vector<std::string>(const TLp1a& livro, const std::filesystem::path& origem)> efdJuncaoCte;
  // EFD-Contribuições of the book into `pasta`; `todos`: every service invoice received.
  std::function<Escrito(const TLp1a& livro, const std::filesystem::path& pasta, bool todos)> efdPisCofins;
  // EFD-Contribuições of the book with the branch files `filiais` imported first, into `pasta`.
  std::function<Escrito(const TLp1a& livro, const std::vector<std::filesystem::path>& filiais,
                        const std::filesystem::path& pasta)>
      efdPisCofinsFilial;
  // EFD-Contribuições of the book with the CT-e of the file `origem`, into `pasta`.
  std::function<Escrito(const TLp1a& livro, const std::filesystem::path& origem, const std::filesystem::path& pasta)>
      efdPisCofinsCte;
};
EscritoresLivro& escritoresLivro();

// The exports of a book's period that the document modules make (the documents'
// PDFs, the accounting system's file), installed by the module registration; an
// export not installed does nothing.
struct ExportacoesLivro {
  // The PDFs of the period's documents into `pasta`; true when one was written.
  using Pdfs = std::function<bool(const std::filesystem::path& pasta, core::Date inicio, core::Date fim)>;
  Pdfs pdfNotaFiscal, pdfNFSe, pdfCompra, pdfCte;
  // The accounting system's file of the period's outgoing invoices ("Série D").
  std::function<bool(core::Date fim, core::Date inicio)> saidasContabilidade;
};
ExportacoesLivro& exportacoesLivro();

// The lines of a tax-file run's error list that a person mends in a form (a
// CFOP without its account, a customer without its municipality, a product
// without its NCM): where each is mended.
class CorrecoesDaLista {
 public:
  // The table whose form opens, its row (0: a new one) and the field to fill.
  struct Correcao {
    std::string cadastro;
    std::int64_t registro = 0;
    std::string campo;
  };
  // Adds `linha` to `lista`, mended where `c` says; `bloqueia` as bloquear.
  void adicionar(std::vector<std::string>& lista, std::string linha, Correcao c, bool bloqueia = false);
  // Adds `linha` to `lista` as an error the authority's validator refuses
  // the file for: while the list holds one, the file is not written. The
  // other lines are warnings, with which the file is valid.
  void bloquear(std::vector<std::string>& lista, std::string linha);
  // Whether the line at `i` of the list blocks the file; whether any does.
  bool bloqueia(std::size_t i) const;
  bool temBloqueio() const { return !bloqueios_.empty(); }
  void limpar() {
    itens_.clear();
    bloqueios_.clear();
  }
  // The list read: the first of its blocking lines a form mends raised as
  // core::MissingSetting, which leads to that form at the field; nothing
  // when no blocking line is mended in a form.
  void oferecer(const std::vector<std::string>& lista) const;
  // The first line a form mends among the blocking lines (`bloqueios`) or
  // the warnings, as core::MissingSetting; nothing when none.
  std::optional<core::MissingSetting> correcao(const std::vector<std::string>& lista, bool bloqueios) const;

 private:
  std::vector<std::pair<std::size_t, Correcao>> itens_;  // the line's place in the list
  std::vector<std::size_t> bloqueios_;                   // the places of the blocking lines
};

// The end of a file's run with its error list (`lista`, its lines marked by
// `c`), the one step of the EFD ICMS/IPI, the EFD-Contribuições and the
// Sintegra. An empty list: true, the file is written. Otherwise the person is
// asked whether to view it, and viewed it is shown (the blocking errors first,
// then the warnings). A list with a blocking error keeps the file from being
// written whatever the answer (false): viewed, the first blocking line a
// form mends is offered there; not viewed, the person is told that the file
// was not written and why. A list of warnings only gives the file either way
// (true).
bool ConferirListaDeErros(core::Interaction& p, const std::vector<std::string>& lista, const CorrecoesDaLista& c);

// A list of warnings read lets its file through; its first line a form
// mends is offered once the file is written and told. The file's action
// raises it then (core::MissingSetting, leading to that form); nothing when
// the last list offered none. An action starts by dropping what a run before
// left (DescartarAvisoDaLista).
void OferecerAvisoDaLista();
void DescartarAvisoDaLista();

// Whether the run may write `arquivo`: a file that exists is replaced only
// when the person says so.
bool PodeGravarArquivo(core::Interaction& p, const std::filesystem::path& arquivo);

// Writes the lines, each ended by CR LF, without a byte-order mark. They go
// into a temporary file beside `arquivo`, which takes its name only once every
// line is written, so a failure leaves the chosen file as it was.
void GravarLinhas(const std::vector<std::string>& linhas, const std::filesystem::path& arquivo);

// What the EFD-Contribuições run writes and the checks before it look at: one
// definition each, so a check asks for what the run will declare.
namespace contribuicoes {
// Block D declares the company's own CT-e (D200): not under the cumulative
// incidence outside the detailed regime, nor for a Simples Nacional company.
bool DeclaraCteProprio(const masterdata::TEmpresa& empresa);
// The company's own CT-e of the period that D200 declares, one row each
// (dtemissao, nustdocumento, cdcfop, nuserie, nudocfiscalicms, nucte, vlicms,
// vlreceber; parameters :e, :i, :f), in the order D200 groups them: by day,
// series, CFOP, status and model, then by number.
std::string SqlCteProprio();
// A D200 group with something to receive is a taxed revenue (situation 01).
bool CteTributado(const core::Currency& vlreceber);
// The services received enter block A under the real-profit regime, or when
// the run asks for every service invoice received (`todos`).
bool DeclaraServicosTomados(const masterdata::TEmpresa& empresa, bool todos);
// The service documents of A100 from `fonte`: "entrada" (received), "saida"
// by the emission date, "saidadtcompetencia" by the competence date. Each row
// has codigo and nudocumento; parameters :e, :i, :f.
std::string SqlDocumentosServico(const std::string& fonte, bool todos);
// An item declared as a service (item type 09) without its item of the
// federal service list, which its register 0200 (COD_LST) cannot go without.
bool ServicoSemListaServico(const std::string& cdtpitem, std::int64_t cdlistaservico);
}  // namespace contribuicoes

// The tax-file actions of the "Livro Fiscal" form: their checks, questions and
// dialogs, then one call of the writer's entry. A question answered No or a
// dialog closed without a choice ends the action silently.
class TArquivosLivro {
 public:
  // The company's data a SPED file cannot go without, asked for before the
  // file's first question: the accountant of register 0100 (name, CPF and CRC;
  // for the EFD ICMS/IPI also the e-mail of the accounting firm) and the
  // opening's profile and activity (IND_PERFIL and IND_ATIV of the EFD
  // ICMS/IPI, the indicator of activity of the EFD-Contribuições). Raises
  // core::MissingSetting naming every missing one, which leads to the
  // company's form (or, for the e-mail alone, to the firm's supplier form).
  // For the Sintegra file, what its record 11 cannot go without: the
  // company's street and number and the person to contact (the accountant).
  enum class ArquivoSped { IcmsIpi, Contribuicoes, Sintegra };
  static void ConferirEmpresa(ArquivoSped arquivo);
  // The EFD-Contribuições of a period with a CT-e of the company (a taxed
  // revenue, situation 01, in register D200 when the company's regime writes
  // one) cannot go without the company's
  // PIS and COFINS rates for CT-e: core::MissingSetting leading to the first
  // one missing in the company's form.
  static void ConferirAliquotasCte(const core::Date& inicio, const core::Date& fim);
  // Every service of the period's service documents that block A declares
  // (`todos` as the run's) has its service-list item: else
  // core::MissingSetting naming the first without it and its document,
  // leading to the product's form at "Lista Serviço".
  static void ConferirListaServico(const core::Date& inicio, const core::Date& fim, bool todos);
  // The parameters of a run: a February book without the stock box carries the
  // inventory of 31 December before it; the box ticked without a date, the book's end.
  static TParamLivro ParametrosSped(const TLp1a& livro, const OpcoesSped& opcoes);
  // "Sintegra": the company checked first (ConferirEmpresa), then the question;
  // false when it was declined or the writer wrote nothing; else "Arquivo
  // sintegra gerado." with the file's path.
  static bool Sintegra(core::Interaction& p, const TLp1a& livro);
  // "SPED": the employee count of MG books before March 2022 (raised with the
  // field to focus), the question, the save dialog with the default name, the
  // writer, its lines saved (each ended by CR LF), then "Arquivo salvo"; a
  // writer that stops with an error saves nothing.
  static bool Sped(core::Interaction& p, const TLp1a& livro, const OpcoesSped& opcoes, const std::string& nmempresa,
                   const std::string& sguf);
  // "Junção SPED ICMS/IPI com Ct-e": the question, the source file, the writer,
  // the save dialog proposing the source's name with " Ct-e" (the source itself
  // refused, the dialog shown again), then "Arquivo salvo".
  static bool JuncaoCte(core::Interaction& p, const TLp1a& livro);
  static std::string NomeArquivoJuncaoCte(const std::filesystem::path& origem);
  // "Gerar SPED PIS/COFINS": the question, the folder, the writer, "Sped PIS/COFINS gerado." with the
  // file's path (each of the three: nothing told when the writer wrote nothing).
  static bool PisCofins(core::Interaction& p, const TLp1a& livro, bool todos);
  // "Gerar SPED PIS/COFINS com arquivo da filial": the question, the branch files, the folder, the writer.
  static bool PisCofinsFilial(core::Interaction& p, const TLp1a& livro);
  // "Gerar SPED PIS/COFINS Ct-e": the question, the source file, the folder, the writer.
  static bool PisCofinsCte(core::Interaction& p, const TLp1a& livro);
};

}  // namespace orvane::fiscal
