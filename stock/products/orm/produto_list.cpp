#include "stock/products/orm/produto_list.h"

#include "core/text.h"
#include "persistence/lista/comandosql.h"
#include "persistence/sessioncontext.h"

namespace orvane::stock {

using namespace persistence;

bool TProdutoList::Ler(const std::string& nmcdfield, std::int32_t codigo) {
  return TListaEstoque::Ler(codigo, nmcdfield.empty() ? std::string("cdproduto") : nmcdfield);
}

bool TProdutoList::Inserir() {
  TCmdSQLList cmds;
  for (auto& p : items) cmds.Adicionar(p->Insert(true));
  return cmds.ExecutaScript();
}

void TProdutoList::update() {
  // One transaction for the whole list: a statement the database refuses leaves no
  // product of it changed.
  TCmdSQLList cmds;
  for (auto& p : items) cmds.Adicionar(SqlCommand{p->Update(true), p->SQLUpdate(), p->AllParams()});
  if (cmds.Count() > 0) cmds.ExecutaScript();
}

void TProdutoList::Excluir(std::int32_t acdproduto) {
  int i = Indice(acdproduto);
  if (i >= 0) Remover(i);
}

int TProdutoList::Indice(std::int64_t acdempresa, std::int32_t acdproduto) const {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i]->cdproduto == acdproduto && items[i]->cdempresa == acdempresa) return static_cast<int>(i);
  return -1;
}

int TProdutoList::getIndiceProduto(std::int32_t codigo) const {
  for (std::size_t i = items.size(); i-- > 0;)
    if (items[i]->cdproduto == codigo) return static_cast<int>(i);
  return -1;
}

std::string TProdutoList::cdorigem(std::int32_t acdproduto) const {
  TProduto* p = getProduto(acdproduto);
  return p ? p->cdorigem : std::string();
}

std::string TProdutoList::nmproduto(std::int32_t acdproduto) const {
  TProduto* p = getProduto(acdproduto);
  return p ? p->nmproduto : std::string();
}

std::int32_t TProdutoList::CodigodoString(const std::string& avlfield, const std::string& nmfield) const {
  if (nmfield != "cdalternativo") return 0;
  TProduto* p = getProdutoCdAlternativo(avlfield);
  return p ? p->cdproduto : 0;
}

int TProdutoList::AdicionarSeNaoExistir(std::int32_t acodigo) {
  if (acodigo == 0) return -1;
  return AdicionarSeNaoExistir(session().cdempresa(), acodigo);
}

int TProdutoList::AdicionarSeNaoExistir(std::int64_t acdempresa, std::int32_t acdproduto) {
  if (acdempresa == 0 || acdproduto == 0) return -1;
  int i = Indice(acdempresa, acdproduto);
  if (i >= 0) return i;
  TProduto* p = New();
  if (!p->Select(acdempresa, acdproduto)) {
    items.pop_back();
    return -1;
  }
  return Count() - 1;
}

TProduto* TProdutoList::AdicionarSeNaoExistirProduto(std::int32_t acdproduto) {
  return em(AdicionarSeNaoExistir(acdproduto));
}

TProduto* TProdutoList::AdicionarProduto(std::int32_t acodigo, bool& abonew) {
  abonew = false;
  if (acodigo == 0) return nullptr;
  int i = Indice(acodigo);
  if (i >= 0) return em(i);
  i = AdicionarSeNaoExistir(acodigo);
  abonew = i >= 0;
  return em(i);
}

int TProdutoList::carregarPorTexto(const char* coluna, const std::string& valor) {
  TRecordList<TProduto> uma;
  if (!uma.LerSql(std::string("SELECT FIRST 1 * FROM PRODUTO WHERE CDEMPRESA=:E AND ") + coluna + "=:V",
                  {{"E", session().cdempresa()}, {"V", valor}}))
    return -1;
  items.push_back(std::move(uma.items.front()));
  return Count() - 1;
}

std::int32_t TProdutoList::AdicionarSeNaoExistircdcodfornecedor(const std::string& acodigo) {
  if (acodigo.empty()) return -1;
  int i = indicecdcodfornecedor(acodigo);
  if (i < 0) i = carregarPorTexto("CDCODFORNECEDOR", acodigo);
  return i < 0 ? -1 : items[static_cast<std::size_t>(i)]->cdproduto;
}

std::int32_t TProdutoList::AdicionarSeNaoExistirCdAlternativo(const std::string& acodigo) {
  if (acodigo.empty()) return -1;
  int i = indicecdalternativo(acodigo);
  if (i < 0) i = carregarPorTexto("CDALTERNATIVO", acodigo);
  return i < 0 ? -1 : items[static_cast<std::size_t>(i)]->cdproduto;
}

int TProdutoList::AdicionarSeNaoExistirNome(const std::string& anmproduto) {
  int i = IndiceNmproduto(anmproduto);
  return i >= 0 ? i : carregarPorTexto("NMPRODUTO", anmproduto);
}

TProduto* TProdutoList::ObterProduto(const std::string& adsproduto) {
  if (adsproduto == "-") return nullptr;
  if (TProduto* p = IndiceDSproduto(adsproduto)) return p;
  return em(carregarPorTexto("DSPRODUTO", adsproduto));
}

int TProdutoList::CarregarRegistro(std::int32_t acodigo) {
  int i = Indice(acodigo);
  if (i >= 0) return i;
  TProduto* p = New();
  if (!p->Select(session().cdempresa(), acodigo)) {
    items.pop_back();
    New();  // the empty entry stays
  }
  return Count() - 1;
}

TProduto* TProdutoList::RetornarCarregarRegistro(std::int32_t acodigo) {
  TProduto* p = em(CarregarRegistro(acodigo));
  return p->cdempresa != 0 && p->cdproduto == acodigo ? p : nullptr;
}

std::string TProdutoList::nomedocodigo(std::int32_t acdproduto) {
  TProduto* p = em(AdicionarSeNaoExistir(acdproduto));
  return p ? p->nmproduto : std::string();
}

std::string TProdutoList::nomedocodigo(std::int64_t acdempresa, std::int32_t acdproduto) {
  TProduto* p = em(AdicionarSeNaoExistir(acdempresa, acdproduto));
  return p ? p->nmproduto : std::string();
}

}  // namespace orvane::stock
