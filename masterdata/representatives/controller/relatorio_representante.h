#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/datetime.h"
#include "masterdata/customers/controller/relatorio_cliente.h"

namespace orvane::masterdata {

// The nodes of the representative query screen ("Consulta Representante")
// and the WHERE texts of its commission and sales reports.
class TControllerRelatorioRepresentante {
 public:
  TControllerRelatorioRepresentante() = delete;
  static constexpr const char* kForm = "frmconsultarepresentante";

  struct Filtro {
    std::optional<core::Date> emissaoi, emissaof;
    std::optional<core::Date> vencimentoi, vencimentof;
    std::optional<core::Date> baixai, baixaf;
    std::vector<std::string> representante, stcliente, municipio, bairro, tpcliente, fornecedor, produto;
  };

  static const std::vector<std::string>& Relatorios();
  // The number in front of a node's text; 0 for anything else.
  static std::int32_t Codigo(const std::string& no);
  // The tabs ("representante", "stcliente", "municipio", "bairro",
  // "tpcliente", "fornecedor", "produto") and the date ranges ("emissao",
  // "vencimento", "baixa") a report shows.
  static std::vector<std::string> Abas(const std::string& no);
  static std::vector<std::string> Datas(const std::string& no);

  // The print request of a report node for the company; a node the user's
  // rights take is refused.
  static PedidoRelatorio Pedido(const std::string& no, const Filtro& f, std::int64_t cdempresa);
};

}  // namespace orvane::masterdata
