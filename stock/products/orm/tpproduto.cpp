/*
 * Ties the product type record to the tpproduto table and keeps a list of types that is searched
 * by code. Readers go through indice, which raises when a code isn't in the list, while
 * AdicionarSeNaoExistir fills the list on demand from the logged-in company's rows. The flag, text
 * and adding methods treat code 0 as no type and answer it before any search. A caller that can't
 * be sure a type is loaded has to add it first and read its flags afterwards.
 */
#include "stock/products/orm/tpproduto.h"

#include "core/errors.h"
#include "core/text.h"
#include "persistence/sessioncontext.h"

namespace orvane::stock {

using namespace persistence;

// Built once, on the first call, and shared by all TTPProduto objects. Each entry pairs a member
// with its column name, cdtpproduto being the key, and the last lambda makes blank records of this
// type.
const RecordMeta& TTPProduto::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TTPProduto::cdtpproduto, "cdtpproduto", Pk));
    c.push_back(col(&TTPProduto::nmtpproduto, "nmtpproduto"));
    c.push_back(col(&TTPProduto::boestoque, "boestoque"));
    c.push_back(col(&TTPProduto::bocomposto, "bocomposto"));
    c.push_back(col(&TTPProduto::bobaixasubprodutovenda, "bobaixasubprodutovenda"));
    c.push_back(col(&TTPProduto::bolote, "bolote"));
    c.push_back(col(&TTPProduto::bocontabilidade, "bocontabilidade"));
    c.push_back(col(&TTPProduto::bogradevalor, "bogradevalor"));
    c.push_back(col(&TTPProduto::boprodutoacabado, "boprodutoacabado"));
    c.push_back(col(&TTPProduto::bocomissao, "bocomissao"));
    c.push_back(col(&TTPProduto::bolocalizacao, "bolocalizacao"));
    c.push_back(col(&TTPProduto::bodiasgarantia, "bodiasgarantia"));
    c.push_back(col(&TTPProduto::bocaracteristicas, "bocaracteristicas"));
    c.push_back(col(&TTPProduto::bofornecedorexclusivo, "bofornecedorexclusivo"));
    c.push_back(col(&TTPProduto::boservico, "boservico"));
    c.push_back(col(&TTPProduto::bost, "bost"));
    c.push_back(col(&TTPProduto::bocustomediosubproduto, "bocustomediosubproduto"));
    c.push_back(col(&TTPProduto::bodimensional, "bodimensional"));
    c.push_back(col(&TTPProduto::bocombustivel, "bocombustivel"));
    c.push_back(col(&TTPProduto::bometodoprocesso, "bometodoprocesso"));
    c.push_back(col(&TTPProduto::botpcliente, "botpcliente"));
    c.push_back(col(&TTPProduto::bomultiplo, "bomultiplo"));
    c.push_back(col(&TTPProduto::boproducao, "boproducao"));
    c.push_back(col(&TTPProduto::botributacao, "botributacao"));
    c.push_back(col(&TTPProduto::bovalor, "bovalor"));
    c.push_back(col(&TTPProduto::bocritico, "bocritico"));
    c.push_back(col(&TTPProduto::bometodoprocessonuclfiscal, "bometodoprocessonuclfiscal"));
    c.push_back(col(&TTPProduto::bometodoprocessoposicao, "bometodoprocessoposicao"));
    c.push_back(col(&TTPProduto::bometodoprocessoqtpeca, "bometodoprocessoqtpeca"));
    c.push_back(col(&TTPProduto::bometodoprocessomedida, "bometodoprocessomedida"));
    c.push_back(col(&TTPProduto::bometodoprocessoicms, "bometodoprocessoicms"));
    c.push_back(col(&TTPProduto::bometodoprocessoipi, "bometodoprocessoipi"));
    c.push_back(col(&TTPProduto::bometodoprocessopsunitario, "bometodoprocessopsunitario"));
    c.push_back(col(&TTPProduto::bometodoprocessopreparacao, "bometodoprocessopreparacao"));
    c.push_back(col(&TTPProduto::boarquivo, "boarquivo"));
    c.push_back(col(&TTPProduto::bometodoprocessotpequipamento, "bometodoprocessotpequipamento"));
    c.push_back(col(&TTPProduto::bometodoprocessotpduracao, "bometodoprocessotpduracao"));
    c.push_back(col(&TTPProduto::bogerarnomeautomatico, "bogerarnomeautomatico"));
    c.push_back(col(&TTPProduto::bometodoprocessopis, "bometodoprocessopis"));
    c.push_back(col(&TTPProduto::bometodoprocessocofins, "bometodoprocessocofins"));
    c.push_back(col(&TTPProduto::bometodoprocessofaixa, "bometodoprocessofaixa"));
    c.push_back(col(&TTPProduto::bometodoprocessoembalagem, "bometodoprocessoembalagem"));
    c.push_back(col(&TTPProduto::boembalagemtpequipamento, "boembalagemtpequipamento"));
    c.push_back(col(&TTPProduto::bounidade2, "bounidade2"));
    c.push_back(col(&TTPProduto::boimovel, "boimovel"));
    c.push_back(col(&TTPProduto::bocomposicaoquimica, "bocomposicaoquimica"));
    c.push_back(col(&TTPProduto::bopropriedadefisica, "bopropriedadefisica"));
    c.push_back(col(&TTPProduto::bodescontopromocional, "bodescontopromocional"));
    c.push_back(col(&TTPProduto::bopsbrutozerado, "bopsbrutozerado"));
    c.push_back(col(&TTPProduto::bopsliquidozerado, "bopsliquidozerado"));
    c.push_back(col(&TTPProduto::bobaixasubprodutoproducao, "bobaixasubprodutoproducao"));
    c.push_back(col(&TTPProduto::bovlprazo, "bovlprazo"));
    c.push_back(col(&TTPProduto::bovlatacado, "bovlatacado"));
    c.push_back(col(&TTPProduto::bonuclfiscaltravar, "bonuclfiscaltravar"));
    c.push_back(col(&TTPProduto::boacessorio, "boacessorio"));
    c.push_back(col(&TTPProduto::boequipamento, "boequipamento"));
    c.push_back(col(&TTPProduto::botpsensor, "botpsensor"));
    c.push_back(col(&TTPProduto::bofoto, "bofoto"));
    c.push_back(col(&TTPProduto::bocustomediomateriaprima, "bocustomediomateriaprima"));
    c.push_back(col(&TTPProduto::bomedicamento, "bomedicamento"));
    c.push_back(col(&TTPProduto::bometodoprocessoformulacao, "bometodoprocessoformulacao"));
    return RecordMeta("tpproduto", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TTPProduto>(); });
  }();
  return meta;
}

// Compares the code alone, so a record already holding the value isn't read again even if its row
// has changed since. On a blank record the code is 0, and asking for 0 therefore does nothing.
void TTPProduto::SeCodigoDiferenteSelect(std::int32_t value) {
  if (cdtpproduto != value) Select(session().cdempresa(), value);
}

// Unlike indiceDe, which reports a missing code with a negative number, this raises, so callers
// may index items with the result unchecked.
int TtpprodutoList::indice(std::int32_t acdtpproduto) const {
  int i = indiceDe(&TTPProduto::cdtpproduto, acdtpproduto);
  if (i < 0)
    throw core::ValidationError("Não foi encontrado o tipo de produto " + core::formatInt(acdtpproduto) + ".");
  return i;
}

// The test for 0 has to come first: && then skips indice, which would raise for a 0 the list
// lacks. Only a capital "S" counts as on, so "N", "s" and empty text read as false.
bool TtpprodutoList::flag(std::int32_t c, std::string TTPProduto::*campo) const {
  return c != 0 && items[static_cast<std::size_t>(indice(c))].get()->*campo == "S";
}

// Returns a copy, so the text stays valid when the list changes later.
std::string TtpprodutoList::texto(std::int32_t c, std::string TTPProduto::*campo) const {
  return c == 0 ? std::string() : items[static_cast<std::size_t>(indice(c))].get()->*campo;
}

// With types 3 and 7 held at positions 0 and 1, asking for 7 gives 1, and asking for 9 appends an
// entry and gives 2.
int TtpprodutoList::AdicionarSeNaoExistir(std::int32_t acodigo) {
  if (acodigo == 0) return -1;
  int i = indiceDe(&TTPProduto::cdtpproduto, acodigo);
  if (i >= 0) return i;
  TTPProduto* t = New();
  // When Select finds no row, the entry is set back to a blank record rather than removed, so the
  // index returned below still points at something. Its code is then 0, not acodigo, and
  // indice(acodigo) keeps raising.
  if (!t->Select(session().cdempresa(), acodigo)) *t = TTPProduto();
  return Count() - 1;
}

// The pointer belongs to the list and is valid only while the list keeps that entry.
TTPProduto* TtpprodutoList::AdicionarSeNaoExistirTpProduto(std::int32_t acodigo) {
  int i = AdicionarSeNaoExistir(acodigo);
  return i < 0 ? nullptr : items[static_cast<std::size_t>(i)].get();
}

}  // namespace orvane::stock
