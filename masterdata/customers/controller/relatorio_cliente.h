#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/datetime.h"
#include "session/rotina/aniversario.h"
#include "reports/print/classe/pedido_relatorio.h"

namespace orvane::masterdata {

// What a report screen hands to the print form.
using PedidoRelatorio = reports::PedidoRelatorio;

using app::CondicaoAniversario;

// The nodes of the customer query screen ("Consulta Cliente") and the WHERE
// texts of its reports.
class TControllerRelatorioCliente {
 public:
  TControllerRelatorioCliente() = delete;
  static constexpr const char* kForm = "frmconsultacliente";

  struct Filtro {
    std::optional<core::Date> dti, dtf;                    // "Inicial", "Final"
    std::optional<core::Date> dtcadastroi, dtcadastrof;    // "Cadastro"
    std::optional<core::Date> dtnascimentoi, dtnascimentof;  // "Nascimento"
    std::optional<core::Date> dtemissaoi, dtemissaof;      // "Última Venda"
    std::vector<std::string> cliente, representante, uf, stcliente, tpcliente, rmatividade, bairro, municipio;
  };

  static const std::vector<std::string>& Relatorios();
  static const std::vector<std::string>& Funcoes();
  // Every node that runs, reports then functions (what the rights name).
  static std::vector<std::string> Nos();
  // The filters a node shows, by filter name ("data", "datainicial",
  // "dtcadastro", "dtnascimento", "dtemissao" and the tab names); empty for a
  // node without filters.
  static std::vector<std::string> Filtros(const std::string& no);
  // The number in front of a report node's text; 0 for anything else.
  static std::int32_t Codigo(const std::string& no);

  // The print request of a report node for the company; a node the user's
  // rights take is refused.
  static PedidoRelatorio Pedido(const std::string& no, const Filtro& f, std::int64_t cdempresa);

  // A function node: refused as a report is, then run after the person's Yes
  // to "Confirma executar "<node>"?"; false when the text is no function.
  static bool ExecutarFuncao(const std::string& no, std::int64_t cdempresa);
};

}  // namespace orvane::masterdata
