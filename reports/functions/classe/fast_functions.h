#pragma once
#include <string>

namespace orvane::platform::report {
class FunctionSet;
}

namespace orvane::reports {

// The system's functions for report templates (category "Funções Orvane"):
// amounts in words, month names, criteria lists, hours and minutes, the lists of
// related rows of a document, and the number and date masks. Every template of
// the print form and of the printed forms gets them.
class TFastFunctions {
 public:
  // The one set, built at the first call.
  static const platform::report::FunctionSet& funcoes();

  // The list functions, callable from code too. The codes are numbers and go
  // into the queries as parameters; `tipo` of the check list is a suffix of
  // table and column names and must be letters and digits only.
  static std::string fr_get_numero_nota_do_cte(const std::string& cdempresa, const std::string& cdcte);
  static std::string fr_get_acessorio_locacao(const std::string& cdempresa, const std::string& cdlocacao);
  static std::string fr_get_contas_receber_pedido(const std::string& cdempresa, const std::string& cdpedido);
  static std::string fr_get_nfe_cte(const std::string& cdempresa, const std::string& cdcte);
  static std::string fr_get_defeito_ordem_servico(const std::string& cdempresa, const std::string& cdordserv);
  static std::string fr_get_risco_pedido(const std::string& cdempresa, const std::string& cdpedido,
                                         const std::string& cdtprisco);
  static std::string fr_get_produto_ordem_servico(const std::string& cdempresa, const std::string& cdordserv);
  static std::string fr_get_acessorio_ordem_servico(const std::string& cdempresa, const std::string& cdordserv);
  static std::string fr_get_defeito_encontrado_ordem_servico(const std::string& cdempresa,
                                                             const std::string& cdordserv);
  static std::string fr_get_check_list_ordem_servico(const std::string& cdempresa, const std::string& cdordserv,
                                                     const std::string& tipo, bool boativo);
  static std::string fr_get_tpsensor_produto(const std::string& cdempresa, const std::string& cdproduto);
  static std::string fr_get_acessorio_produto(const std::string& cdempresa, const std::string& cdproduto);
};

}  // namespace orvane::reports
