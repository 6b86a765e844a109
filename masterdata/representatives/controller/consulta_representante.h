#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace orvane::masterdata {

// One button of the representative form's "Consulta" page.
struct TipoConsultaRepresentante {
  std::string chave;   // "pedido", "saida", "duplicata", "cliente"
  std::string botao;   // the button's caption
  std::string ligacao; // the column the items follow ("" without items)
};

// The statements of the representative's orders, invoices, receivable titles
// and customers; each ends with the company and representative filters as
// literal integers.
class TControllerRepresentanteConsulta {
 public:
  TControllerRepresentanteConsulta() = delete;

  static const std::vector<TipoConsultaRepresentante>& Tipos();
  static const TipoConsultaRepresentante* Tipo(const std::string& chave);
  // Empty for an unknown key (the items also for a kind without items).
  static std::string Sql(const std::string& chave, std::int64_t cdempresa, std::int64_t cdrepresentante);
  static std::string SqlItens(const std::string& chave, std::int64_t cdempresa, std::int64_t cdrepresentante);
  // The WHERE text of the form's prints 327 ("Cadastro") and 328 ("Contato").
  static std::string WhereImpressao(std::int64_t cdempresa, std::int64_t cdrepresentante);
};

}  // namespace orvane::masterdata
