#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/value.h"

namespace orvane::platform::db {
class Connection;
class Dataset;
class Query;
}  // namespace orvane::platform::db

namespace orvane::reports {

enum class TSecao { scsql, scconfiguracao, scCabecalho, scDetalhe, scRodape, scFooter };

// Lays out a text report from a layout script: the query of its [SQL1]
// section, then a page header ([CABECALHO]), the detail lines once per row
// ([DETALHE]), the report footer ([RODAPE RELATORIO]) and the page footers
// ([RODAPE]) in fixed-width columns, with a page break every LINHAS= lines of
// [CONFIGURACAO]. Lines are pieces joined by "+": ESPACO(n), SQL1.column(width,
// alignment[,f,kind,format]), SQL1.COUNT(...), relatorio.pagina,
// relatorio.nome(...) and plain text.
class TImpressaoMatricial {
 public:
  // The laid-out lines, each ended by CR LF (wrapped in <p></p> with
  // `aboparagrafo`); empty when the query has no row. `adswhere` replaces the
  // query's parameter (a whole condition); when it is empty the person is asked
  // and the typed value enters as a quoted literal.
  static std::string Impressao(platform::db::Connection& aconexao, const std::string& adsscript,
                               const std::string& adswhere, bool aboparagrafo);
  // The rows of the script's query as a workbook (.xlsx: a header of the
  // column names, the values in native types) in the user's temporary folder;
  // its path, empty when the query has no row.
  static std::string ArquivoExcel(platform::db::Connection& aconexao, const std::string& adsscript,
                                  const std::string& adswhere, bool aboparagrafo);
  // Expands the first line of `aassunto` holding "sql1." into one line per row
  // of `asql`, whose parameters take the fields of the same names of the
  // current row of `adataset`.
  static void ProcessarDataSet(platform::db::Connection& aconexao, platform::db::Dataset& adataset,
                               std::string& aassunto, const std::string& asql);
  // Lays out one piece and appends it to `texto`. With `html` the values of the
  // query and the report name go in as HTML text (& < > " escaped); the script's
  // own pieces stay as written.
  static void processarLinha(const std::string& lin, std::string& texto, int anupagina,
                             const std::string& anmrelatorio, platform::db::Dataset* adataset, bool html = false);
  static void FormatarCampo(const std::string& lin, const core::Value& campo, std::string& texto, int qte,
                            std::size_t pff, bool html = false);
  static void AlinhaCampo(const std::string& lin, std::string& valor, int qte, std::size_t pff);

  explicit TImpressaoMatricial(platform::db::Connection& conexao);
  ~TImpressaoMatricial();

 private:
  std::string GerarTexto(const std::string& adsscript, const std::string& adswhere, bool aboparagrafo);
  void SepararSecoes(const std::string& script);
  void LerConfiguracao();
  std::string MontarConsulta();
  void ImprimirSecao(const std::vector<std::string>& secao);
  void ImprimirLinha(const std::string& linha);
  void CompletarPagina();

  TSecao fsecao = TSecao::scsql;
  int fnulinha = 0;
  int fnupagina = 0;
  int fnulin = 0;
  std::unique_ptr<platform::db::Query> fq;
  bool faberta = false;
  bool fhtml = false;  // the lines go out as HTML paragraphs
  std::string fdswhere;
  std::string fnmrelatorio;
  std::vector<std::string> flinhas;
  std::vector<std::string> footer, fconfiguracao, frodape, fcabecalho, fdetalhe, fsql1;
};

// Gives the e-mail events (messaging) this engine: their scripts laid out as
// text or HTML, their queries as workbooks, their bodies' detail lines.
void instalarMotorLayoutEventos();

}  // namespace orvane::reports
