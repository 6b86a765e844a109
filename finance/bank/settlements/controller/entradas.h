#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/currency.h"
#include "finance/bank/settlements/controller/baixa.h"

namespace orvane::finance {

class TadntclienteList;
class TAdntFornecedorList;

// The settlement form's entry points as the title screens call them. The
// screens library installs them when it registers its forms; without them a
// call settles nothing and answers false (an empty choice for the chooser).
struct EntradasBaixa {
  // `Tfrmbaixa.BaixarDocumento`: one title, or a list (the caller's selected
  // rows, or the open receivables of invoice `cdsaida`).
  std::function<bool(const std::string& tabela, std::int32_t codigo, const std::vector<TituloSelecionado>* selecao,
                     core::Currency vlsugerido, core::Currency vlreferencia, const std::string& cdsaida)>
      BaixarDocumento;
  // `Tfrmbaixa.BaixarEncontroContas`: netting from title `codigo` of `tabela`.
  std::function<bool(const std::string& tabela, std::int32_t codigo)> BaixarEncontroContas;
  // `Tfrmbaixa.BaixarAdiantamento`.
  std::function<bool(std::int32_t codigo, const std::string& tabela, std::int32_t cdadiantamento,
                     const std::string& tbladnt)>
      BaixarAdiantamento;
  // `TfrmdlgEscolhePedido.dlgescolheadiantamento`: the chosen advance's code
  // as text, empty for none. One list or the other is given.
  std::function<std::string(const std::string& titulo, const TadntclienteList* clientes,
                            const TAdntFornecedorList* fornecedores)>
      EscolherAdiantamento;
};
EntradasBaixa& entradasBaixa();

bool BaixarDocumento(const std::string& tabela, std::int32_t codigo, const std::vector<TituloSelecionado>* selecao = nullptr,
                     core::Currency vlsugerido = {}, core::Currency vlreferencia = {}, const std::string& cdsaida = {});
bool BaixarEncontroContas(const std::string& tabela, std::int32_t codigo);
bool BaixarAdiantamento(std::int32_t codigo, const std::string& tabela, std::int32_t cdadiantamento,
                        const std::string& tbladnt = {});

}  // namespace orvane::finance
