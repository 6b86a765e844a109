#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/datetime.h"
#include "persistence/classe/query.h"
#include "persistence/rotina/instrucaosql.h"
#include "reports/definitions/orm/report.h"

namespace orvane::core {
class Progress;
}
namespace orvane::platform::db {
class Dataset;
class Query;
}  // namespace orvane::platform::db
namespace orvane::platform::report {
class Document;
struct PdfInfo;
struct ObjectState;
}

namespace orvane::reports {

struct PedidoRelatorio;

// The print request every caller fills before TfrmPrint::print.
struct TParamReport {
  std::int32_t cdreport = 0;
  std::string sqlwhere2;
  std::string sqlwhere;
  std::string sqlwhere3;
  core::Date dti;
  core::Date dtf;
  bool boautpagtoduplicata = false;
  std::int32_t vlinteger = 0;
  persistence::TInstrucaoSQL* parBloco = nullptr;  // not owned
  std::string dssaida;  // "printer", "email", "emaildireto", "csv", "pdf" or empty (any case)
  std::string email;
  std::string listaemail;
  std::string dstitulo;
  std::string dsassunto;
  std::string nomepdf;
  std::string cdempresa;
  std::string cdproduto;
  std::string cdgrupo;
  std::string cdcntcusto;
  std::string nucntcusto;
  std::string cdplconta;
  std::string nuplconta;
  std::string cdfuncionario;
  std::string codigo;
  bool bonegativo = false;
  bool bogrupo = false;
  bool bomostrarpreview = false;
  TipoTabela Tabela = TipoTabela::ttReport;
  persistence::TDataClient* mtb = nullptr;  // not owned; feeds "frxDBDataset1" when set
  std::int32_t acdnatureza = 0;
  core::Date adtvencimentoi, adtvencimentof;
  core::Date adtbaixai, adtbaixaf;
  core::Date adtemissaoi, adtemissaof;
  core::Date adtentradai, adtentradaf;
  std::string cdconta;
  std::string cdcliente;
  std::string cdfornecedor;
  std::string dspath;
  std::string nucodigo;
  // Before-print hooks of the template's objects or bands, by name (the print
  // road's own rules, as a label sheet's skipped positions).
  std::vector<std::pair<std::string, std::function<void(platform::report::ObjectState&)>>> ganchos;

  // Defaults of a new request (preview on); the fields it does not name keep their value.
  void inicializar();
};

class TfrmPrint;
// The data step of a report number built in code: it fills the print form's
// memory tables (or queries) from the working record and binds them.
using RelatorioCodificado = std::function<void(TfrmPrint&)>;

// The report numbers that have a coded data step, and those whose data is
// reworked after it; a number without one runs the stored-report runner.
class TRelatoriosCodificados {
 public:
  static void registrar(std::int32_t cdreport, RelatorioCodificado passo);
  static void registrarRetrabalho(std::int32_t cdreport, RelatorioCodificado passo);
  // A number two screens name for reports of their own: its stored
  // definition holds the first report's command, then the second's, and its
  // layout the two layouts one after the other, split at a "+===+" line. A
  // request whose condition names `tabela` ("tabela." in the text) prints the
  // second, through `passo` when given (the stored-report runner otherwise);
  // any other request prints the first, as a number of one report does.
  static void registrarSegundo(std::int32_t cdreport, std::string tabela, RelatorioCodificado passo = {});
  static const RelatorioCodificado* passo(std::int32_t cdreport);
  static const RelatorioCodificado* retrabalho(std::int32_t cdreport);
};

// Where a report number becomes a preview, paper, a PDF or CSV file, or an
// e-mail. Each call makes a fresh form (in `frmPrint` while it runs).
class TfrmPrint {
 public:
  TfrmPrint();
  ~TfrmPrint();

  // Every problem reaches the caller as an exception; true when it printed.
  static bool print(const TParamReport& param);
  static bool print(std::int32_t acdreport, const std::string& asqlwhere);
  // A report screen's request: by its WHERE text alone, or (`parametro`)
  // as a request with its second and third conditions and its dates.
  static bool print(const PedidoRelatorio& pedido);
  // Writes the report as a file in the per-user temporary folder and returns
  // its full name (only "pdf" writes one; empty otherwise). Only the number,
  // the conditions (the three texts and the dates) and the output are taken.
  static std::string gerar_arquivo_relatorio(const TParamReport& param);

  // The per-user folder of the files the print form writes (created 0700).
  static std::filesystem::path PastaTemporaria();
  // A file name made of outside text: without path characters or "..".
  static std::string NomeArquivo(const std::string& texto);

  persistence::TReportDados fdados;
  std::array<std::unique_ptr<platform::db::Query>, 5> fqry;
  persistence::TDataClient fmtbl, fmtbl2;
  // What the report datasets "frxDBDataset1" to "frxDBDataset5" show.
  std::array<platform::db::Dataset*, 5> dbd{};
  std::vector<std::string> ffilename;
  // The definition row.
  std::string boimprimirdireto, dsscript, dsrelatorio, nmreport;
  std::int32_t nucopia = 0;
  std::int64_t cdeventoemail = 0;

 private:
  bool executar(const TParamReport& param);
  void copiar(const TParamReport& param);
  void lerDefinicao();
  // Keeps, of a definition that serves two reports, the command and the
  // layout of the one the request's condition asks for.
  void escolherRelatorio();
  bool preencher();
  void saida();
  // "email" (the composer for the person) and "emaildireto" (sent at once):
  // the report as a PDF in the per-user temporary folder, attached.
  void enviarPorEmail(const platform::report::Document& doc, const platform::report::PdfInfo& info);
  // The table after the first "FROM " of the first query (the e-mail file name).
  std::string tabelaPrincipal() const;
  std::string criterioTexto() const;

  // The PDF of the document, each page shown in the progress window.
  void gravarPdf(const platform::report::Document& doc, const std::filesystem::path& arquivo,
                 const platform::report::PdfInfo& info);

  std::unique_ptr<platform::report::Document> documento_;
  // The progress window while the pages are laid out and written; closed
  // before a preview or the printer takes over.
  std::unique_ptr<core::Progress> progresso_;
  // The second report of a shared number was chosen, with its own step if any.
  bool segundo_ = false;
  const RelatorioCodificado* passoSegundo_ = nullptr;
};

extern TfrmPrint* frmPrint;

// Report 425: the PIS/COFINS summary of a fiscal book (`sqlwhere` its code).
void relatorio425(TfrmPrint& form);

}  // namespace orvane::reports
