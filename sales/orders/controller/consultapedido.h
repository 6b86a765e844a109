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
  static constexpr const char* kForm = "frmconsultapedido";
  static constexpr const char* kDashboard = "Dashboard";
  // The report nodes in tree order for the company's settings, and for the
  // settings given (a customer type with patients, a company with patients,
  // served quantities taken from production).
  static std::vector<RelatorioConsultaPedido> Relatorios();
  static std::vector<RelatorioConsultaPedido> Relatorios(bool paciente, bool pacienteEmpresa, bool ordproducao);
  static const std::vector<std::string>& Funcoes();
  // Every node that runs, whatever the company uses (what the rights name).
  static std::vector<std::string> Nos();
  // The WHERE text of a condition set for report `numero`.
  static std::string Condicao(char conjunto, std::int32_t numero, const FiltroConsultaPedido& f);
  // The WHERE text of the report node with that text (its number in `numero`);
  // a node the user's rights take is refused, as one that is no report.
  static std::string CondicaoDoNo(const std::string& texto, const FiltroConsultaPedido& f, std::int32_t& numero);
  // The function nodes, each in one transaction; refused as a report is.
  static void Executar(const std::string& funcao);
  // Dashboard (refused as a report is; both emission dates required): orders
  // of the company in the emission period by status, and by month (`cdmes`: the year then the month without
  // a leading zero) and status into `meses` (cdmes, nmmes, qt<status>,
  // vl<status>).
  static void DashboardStatus(const FiltroConsultaPedido& f, platform::db::Dataset& status);
  static void DashboardMensal(const FiltroConsultaPedido& f, platform::db::Dataset& meses,
                              std::vector<std::pair<std::int64_t, std::string>>& statuses);
  static std::int64_t CodigoMes(int ano, int mes);
};

}  // namespace orvane::sales
