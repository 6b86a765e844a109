#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "reports/catalogue/controller/arvore.h"
#include "reports/catalogue/controller/criterios.h"
#include "reports/catalogue/controller/filtros.h"
#include "reports/definitions/orm/report.h"

namespace orvane::reports {

// The rules of the report catalogue (Consultas > Consulta), without Qt: the
// tree for the logged-in company, the filters a node shows, the WHERE texts
// built from the screen, and the run of a node (maintenance function, CSV
// export, report through the print form, or the spreadsheet of a user
// report). The form fills `estado` from the tabs and date editors it shows
// before each run; a node is named by its path of texts from its root.
class TConsulta {
 public:
  static constexpr const char* kForm = "frmconsulta";
  using Caminho = std::vector<std::string>;

  TConsulta();

  // The company's tree (its switches; the user reports of status 1, kind 4).
  std::vector<arvore::No> CarregarArvore();
  // Every node that runs, whatever the company's switches (the session
  // company's user reports among them): what the rights name.
  static std::vector<std::string> Nos();

  // Choosing a node: `flista` follows it, and the result says what the form
  // shows and whether "Gerar" is enabled. A root keeps the previous filters
  // and disables "Gerar" (nothing runs for a root).
  struct Escolha {
    std::string cabecalho;
    filtros::Visiveis visiveis;
    bool gerar = false;
  };
  Escolha Escolher(const Caminho& caminho);

  // "Gerar": the run of the node; one the user's rights take is refused.
  // Errors are exceptions (ValidationError with the person's text).
  void Gerar(const Caminho& caminho);

  // LimparListas and one list of LerListas: the entries of the tab with that
  // filter name (the group and cost-centre tabs hold level codes, turned into
  // their codes here).
  void LimparListas();
  void DefinirLista(const std::string& filtro, const std::vector<std::string>& itens);

  // The WHERE text of that name over the screen's state.
  std::string Where(const std::string& nome) const;
  std::string WhereReportUser(const TReportUser& relatorio) const;
  // "001 - Lista de Cesta Básica": the general pair within one month.
  void ValidarCestaBasica() const;
  // The one company of the Empresa tab, which must not be the logged-in
  // company and must be one the user may work in
  // (persistence::EmpresasDoUsuario); the tab is shown first when it refuses.
  std::int64_t ValidarEmpresaUnica() const;

  // The export of a user report: its query (read-only) into the sheet
  // "exportar" of a new workbook in the per-user folder, opened with the
  // desktop's handler; "Dados Exportados" is shown. Returns the file.
  std::filesystem::path ExportarPlanilha(const TReportUser& relatorio);

  EstadoFiltros estado;
  std::vector<std::string> flista;
  TreportuserList freportuser;
  // The form shows a tab (by filter name) or puts the focus on a date editor
  // (by editor name) when a check refuses; optional.
  std::function<void(const std::string& controle)> focar;

 private:
  // True only for the import item, which ends the run.
  bool ExecutarFuncao(const Caminho& caminho);
  bool ExportarCSV(const Caminho& caminho);
  void GerarRelatorio(const Caminho& caminho);
  void imprimirCodigo(std::int32_t codigo, const std::string& where);
};

}  // namespace orvane::reports
