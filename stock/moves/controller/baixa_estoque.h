#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/currency.h"
#include "core/datetime.h"
#include "stock/moves/orm/movto.h"

namespace orvane::stock {

// The rules of the quick stock issue ("S") and entry ("E") form: one product
// line at a time becomes an item of the day's manual move of the chosen type.
class TControllerBaixaEstoque {
 public:
  explicit TControllerBaixaEstoque(const std::string& tpmovtopadrao);

  const std::string& tpmovtopadrao() const { return ftpmovtopadrao; }
  std::string caption() const { return ftpmovtopadrao == "S" ? "Baixa Estoque" : "Entrada Estoque"; }
  // The company's move types of the letter (code, name).
  const std::vector<std::pair<std::int32_t, std::string>>& tipos() const { return ftipos; }
  bool bocntcusto() const { return fbocntcusto; }

  // A new line: everything cleared, the type proposed; the date the server's
  // date unless the previous line's is kept.
  void Preparar(bool manterData);

  // The product typed (or chosen in the search): resolved, checked, its name,
  // unit, limit and lots shown. An unresolved code stops silently. One chosen
  // in the search also passes the product's checks for moves (its register
  // complete, released for moves).
  void ProdutoDigitado(const std::string& texto, bool daBusca = false);
  // The limit again (the date changed).
  void DataAlterada();
  void LoteEscolhido(const std::string& nulote);
  void QuantidadeAlterada();
  void Quantidade2Alterada();
  // The checks of "&Ok" (each names the control to focus) and the line's save
  // in one transaction.
  void Confirmar() const;
  void Salvar();
  // After an issue: the minimum-stock and trigger-stock warnings.
  void Avisos() const;

  // ---- the line
  core::Date data;
  std::string cddigitado;  // the product box
  std::int32_t cdproduto = 0;
  std::string nmproduto, nmunidade;
  std::int32_t cdtpmovto = 0;
  std::int32_t cdcntcusto = 0;
  double qtitem = 0, qtitem2 = 0;
  core::Currency vlunitario;
  std::string dsobservacao;
  std::string nulote;
  // ---- shown
  double qtestoque = 0;  // the limit of an issue
  std::vector<std::string> lotes;
  bool produtoLote() const { return fprodutolote; }
  bool segundaUnidade() const { return fprunidade > 0; }
  // The limit in the second unit (0 without one).
  double qtestoque2() const;
  // The unit value is typed only for types without bovalor and bovlvenda.
  bool valorDigitado() const;
  std::int32_t cdmovtoGravado() const { return fcdmovto; }

 private:
  void limite();
  double estoqueLote(const std::string& nulote) const;

  std::string ftpmovtopadrao;
  std::vector<std::pair<std::int32_t, std::string>> ftipos;
  bool fbocntcusto = false;
  bool fprodutolote = false;
  double fprunidade = 0;
  std::string fbodividir;
  std::int32_t fcdmovto = 0;
};

}  // namespace orvane::stock
