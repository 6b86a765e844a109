/*
 * Forwards settlement requests to handlers kept in one shared table, passing arguments and the
 * handler's answer through unchanged.
 */
#include "finance/bank/settlements/controller/entradas.h"

namespace orvane::finance {

// The table is built empty on first use and returned by reference, so a handler assigned through
// it serves later calls from anywhere in the program.
EntradasBaixa& entradasBaixa() {
  static EntradasBaixa e;
  return e;
}

bool BaixarDocumento(const std::string& tabela, std::int32_t codigo, const std::vector<TituloSelecionado>* selecao,
                     core::Currency vlsugerido, core::Currency vlreferencia, const std::string& cdsaida) {
  const auto& f = entradasBaixa().BaixarDocumento;
  return f ? f(tabela, codigo, selecao, vlsugerido, vlreferencia, cdsaida) : false;
}

bool BaixarEncontroContas(const std::string& tabela, std::int32_t codigo) {
  const auto& f = entradasBaixa().BaixarEncontroContas;
  return f ? f(tabela, codigo) : false;
}

bool BaixarAdiantamento(std::int32_t codigo, const std::string& tabela, std::int32_t cdadiantamento,
                        const std::string& tbladnt) {
  const auto& f = entradasBaixa().BaixarAdiantamento;
  return f ? f(codigo, tabela, cdadiantamento, tbladnt) : false;
}

}  // namespace orvane::finance
