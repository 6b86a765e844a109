#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/datetime.h"
#include "platform/db/dataset.h"

namespace orvane::sales {

// The filters of the sales-order consultation: five date pairs, a drawing and
// the code lists, which stay while the chosen report changes.
struct FiltroConsultaPedido {
  core::Date emissaoi, emissaof, previsaoi, previsaof, fechamentoi, fechamentof, vencimentoi, vencimentof,
      previsaoitemi, previsaoitemf;
  std::string dsdesenho;
  // By list: "cdcliente", "cdstpedido", "cdrepresentante", "cdgrupo",
  // "cdcondpagto", "cdtpcobranca", "cdtppedido", "cdpaciente", "cdproduto",
  // "cdstordproducao".
  std::map<std::string, std::vector<std::string>> listas;
};

// The reports of the consultation tree: caption, number and condition set
// ('A' to 'H').
struct RelatorioConsultaPedido {
  std::string texto;
  std::int32_t numero;
  char conjunto;
};

class TControllerConsultaPedido {
 public:
  // The report nodes in tree order for the company's settings.
  static std::vector<RelatorioConsultaPedido> Relatorios();
  static const std::vector<std::string>& Funcoes();
  // The WHERE text of a condition set for report `numero`.
  static std::string Condicao(char conjunto, std::int32_t numero, const FiltroConsultaPedido& f);
  // The function nodes; each in one transaction.
  static void Executar(const std::string& funcao);
  // Dashboard: orders of the company in the emission period by status, and by
  // month (`cdmes`: the year then the month without a leading zero) and status
  // into `meses` (cdmes, nmmes, qt<status>, vl<status>).
  static void DashboardStatus(const FiltroConsultaPedido& f, platform::db::Dataset& status);
  static void DashboardMensal(const FiltroConsultaPedido& f, platform::db::Dataset& meses,
                              std::vector<std::pair<std::int64_t, std::string>>& statuses);
  static std::int64_t CodigoMes(int ano, int mes);
};

}  // namespace orvane::sales
