#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "stock/products/orm/produto.h"
#include "stock/products/orm/tpproduto.h"

namespace orvane::stock {

// What a caller of the quick new-product form hands in; every field may be
// empty.
struct TNovoProdutoEntrada {
  std::string nmproduto, ceantrib, cean, nusticms, nucest, cdorigem, nmunidade, nuclfiscal;
};

// Which controls of the quick new-product form show, from the company (tax
// regime, the documents it uses) and the chosen product type.
struct TVisibilidadeNovoProduto {
  bool icms = true, recuperaicms = true;  // ICMS flag and rate; its "Recupera"
  bool ipi = true, recuperaipi = true;    // IPI flag and rate; its "Recupera"
  bool piscofins = true;                  // PIS and COFINS flags, rates and situations
  bool recuperapiscofins = true;          // their "Recupera"
  bool bccredito = true;                  // "BC Crédito"
  bool captions = true;                   // the "Alíquota" and "Recupera" captions
  bool ncm = true;                        // NCM and "Cód Fábrica" (goods only)
  bool peso = true;                       // the "Peso" box
  bool dimensional = true;                // the "Dimensional" tab
  // The usage check boxes by column (bosaida ... borequisicao).
  std::map<std::string, bool> usar;
};

// The rules of the quick new-product form: the new row's defaults, the values
// a caller hands in, the group's defaults, and the checks of a save, which
// writes the row in one INSERT. Each refusal raises core::ValidationError
// naming the field to focus and writes nothing. The dialog is
// stock/products/view/novo_produto.h.
class TControllerNovoProduto {
 public:
  TProduto produto;  // the row being written
  std::string cdproduto;  // the typed code; empty takes the group's or a new one
  bool ncmTravado = false;  // the caller handed in the NCM

  // A new row with the defaults and the held values of `e`.
  void Preparar(const TNovoProdutoEntrada& e);
  // The group by its level number: empty clears it; refuses an unknown group
  // and one that takes no products; copies the group's defaults.
  void GrupoSaiu(const std::string& nunivel);
  // The type chosen in the type edit: a service takes item type "09"; a type
  // whose weights are zero clears them.
  void TipoEscolhido();
  // Whether the row's type is a service (the goods-only edits hide).
  bool Servico() const;
  // The row's product type (an empty record without one).
  TTPProduto Tipo() const;
  // What the form shows for the company and the row's type.
  TVisibilidadeNovoProduto Visibilidade() const;
  // Refuses a name another product has when the company forbids repeated names.
  void NomeSaiu() const;
  // Refuses a typed code that already exists.
  void CodigoSaiu() const;
  // Every check of a save, then the code and the INSERT: the new code.
  std::int32_t Salvar();

 private:
  void ChecarNome() const;
  void ChecarCodigoFornecedor() const;
  void ChecarObrigatorio(bool vazio, const std::string& nome, const std::string& campo) const;
};

}  // namespace orvane::stock
