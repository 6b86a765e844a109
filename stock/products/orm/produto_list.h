#pragma once
#include <cstdint>
#include <string>

#include "core/datetime.h"
#include "stock/products/orm/lista.h"
#include "stock/products/orm/produto.h"

namespace orvane::stock {

// The products a caller has met, kept as a cache keyed by product code: the
// find-or-load operations search the list first and read the database only
// for what is missing (each missing product with one query), so a run that
// resolves many document lines reads each product once. A failed load leaves
// no entry behind, except CarregarRegistro and RetornarCarregarRegistro,
// which keep an empty one. Typed texts reach SQL only as bound values.
class TProdutoList : public TListaEstoque<TProduto> {
 public:
  using TListaEstoque::Ler;
  // The company's rows whose column `nmcdfield` (cdproduto when empty) equals the code.
  bool Ler(const std::string& nmcdfield, std::int32_t codigo);
  // Every product's INSERT (stamped) as one script in one transaction.
  bool Inserir();
  // Every product's UPDATE (stamped), one statement each, in one transaction.
  void update();
  // Takes the first entry with the code out of the list (the row stays).
  void Excluir(std::int32_t acdproduto);

  // ---- the list only
  int Indice(std::int32_t cdproduto) const { return indiceDe(&TProduto::cdproduto, cdproduto); }
  int Indice(std::int64_t acdempresa, std::int32_t acdproduto) const;
  int getIndiceProduto(std::int32_t codigo) const;  // the last entry with the code
  int indicecdcodfornecedor(const std::string& avalue) const {
    return indiceDe(&TProduto::cdcodfornecedor, avalue);
  }
  int indicecdalternativo(const std::string& avalue) const { return indiceDe(&TProduto::cdalternativo, avalue); }
  int IndiceNmproduto(const std::string& avalue) const { return indiceDe(&TProduto::nmproduto, avalue); }
  TProduto* IndiceDSproduto(const std::string& avalue) const { return em(indiceDe(&TProduto::dsproduto, avalue)); }
  TProduto* getProduto(std::int32_t acdproduto) const { return em(Indice(acdproduto)); }
  TProduto* getProdutoCdAlternativo(const std::string& a) const { return em(indicecdalternativo(a)); }
  std::string cdorigem(std::int32_t acdproduto) const;
  std::string nmproduto(std::int32_t acdproduto) const;
  // The code of the first product with that alternative code when `nmfield`
  // is "cdalternativo"; 0 otherwise or when none.
  std::int32_t CodigodoString(const std::string& avlfield, const std::string& nmfield) const;

  // ---- find or load
  int AdicionarSeNaoExistir(std::int32_t acodigo);
  int AdicionarSeNaoExistir(std::int64_t acdempresa, std::int32_t acdproduto);
  TProduto* AdicionarSeNaoExistirProduto(std::int32_t acdproduto);
  TProduto* AdicionarProduto(std::int32_t acodigo, bool& abonew);
  // The cdproduto of the product with that factory / alternative code; -1 when none.
  std::int32_t AdicionarSeNaoExistircdcodfornecedor(const std::string& acodigo);
  std::int32_t AdicionarSeNaoExistirCdAlternativo(const std::string& acodigo);
  int AdicionarSeNaoExistirNome(const std::string& anmproduto);
  // The product with that description; null for "-" or when none.
  TProduto* ObterProduto(const std::string& adsproduto);
  int CarregarRegistro(std::int32_t acodigo);
  TProduto* RetornarCarregarRegistro(std::int32_t acodigo);
  std::string nomedocodigo(std::int32_t acdproduto);
  std::string nomedocodigo(std::int64_t acdempresa, std::int32_t acdproduto);

 private:
  TProduto* em(int i) const { return i < 0 ? nullptr : items[static_cast<std::size_t>(i)].get(); }
  // Appends the first company row whose text column equals the value; its index or -1.
  int carregarPorTexto(const char* coluna, const std::string& valor);
};

}  // namespace orvane::stock
