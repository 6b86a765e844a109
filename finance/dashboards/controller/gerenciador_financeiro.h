#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "finance/dashboards/classe/manager_autpagto.h"

namespace orvane::accounting::dashboards {

// One series of a monthly chart: its caption, the style of its columns
// ("Despesa", "Receita" or none), the field it fills and the statement that
// returns, per year (`ano`) and month (`mes`), one value named like the field.
struct SerieGrafico {
  std::string caption;
  std::string estilo;
  std::string fieldname;
  Consulta sql;
};

// A monthly chart: its fields in order and its series.
struct GraficoMensal {
  std::string caption;
  std::vector<std::string> campos;
  std::vector<SerieGrafico> series;
};

// One month of a monthly chart.
struct LinhaMensal {
  std::int32_t chave = 0;  // yyyymm
  std::string data;        // "JAN/2024"
  std::map<std::string, core::Currency> valores;
};

// The monthly charts of the financial dashboard's "Gráficos" group, over the
// period last copied into the dashboard's filters.
class TControllerGerenciadorFinanceiro {
 public:
  // The sixteen items, in the order of the group.
  static const std::vector<std::string>& Itens();
  // The chart of an item, its per-customer or per-supplier series read from
  // the entities with movement in the period (`passo` advances a progress).
  static GraficoMensal Montar(const std::string& item, const core::Date& dti, const core::Date& dtf,
                              const std::function<void()>& passo = {});
  // One row per calendar month touched by the period, in time order.
  static std::vector<LinhaMensal> PreencherDateDataSet(const core::Date& dti, const core::Date& dtf);
  // Runs a series' statement into its field of the month rows; rows of a month
  // outside them are dropped.
  static void PreencherDadosDataSet(std::vector<LinhaMensal>& linhas, const std::string& fieldname, const Consulta& sql);
  // The month rows of a chart with every series filled.
  static std::vector<LinhaMensal> Preencher(const GraficoMensal& g, const core::Date& dti, const core::Date& dtf);
};

}  // namespace orvane::accounting::dashboards
