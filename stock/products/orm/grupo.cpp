/*
 * Describes the storage of a product group and gives TgrupoList a way to fetch groups on demand. A
 * lookup searches the entries already in the list and goes to the database only when the code is
 * not among them, so the list works as a cache for the company of the session. A code without a
 * row leaves a blank entry behind, and RetornarCarregarRegistro turns that entry into null for its
 * callers.
 */
#include "stock/products/orm/grupo.h"

#include "persistence/sessioncontext.h"

namespace orvane::stock {

using namespace persistence;

// Ties members to columns by name, once, on the first call. A new field needs both the member in
// the class and an entry here; the compiler does not report a missing entry.
const RecordMeta& TGrupo::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TGrupo::cdgrupo, "cdgrupo", Pk));
    c.push_back(col(&TGrupo::cdorigem, "cdorigem", FK));
    c.push_back(col(&TGrupo::cdtpproduto, "cdtpproduto", FK));
    c.push_back(col(&TGrupo::cdgrupopai, "cdgrupopai", FK));
    c.push_back(col(&TGrupo::cdtpitem, "cdtpitem", FK));
    c.push_back(col(&TGrupo::cdunidade, "cdunidade", FK));
    // Some reference codes are text, so FK is not limited to integer members.
    c.push_back(col(&TGrupo::nusticms, "nusticms", FK));
    c.push_back(col(&TGrupo::cdmaterial, "cdmaterial", FK));
    c.push_back(col(&TGrupo::cdnaturezaconta, "cdnaturezaconta", FK));
    c.push_back(col(&TGrupo::cdindicadortpconta, "cdindicadortpconta", FK));
    c.push_back(col(&TGrupo::cdregrast, "cdregrast", FK));
    c.push_back(col(&TGrupo::cdtpcomissaoproduto, "cdtpcomissaoproduto", FK));
    c.push_back(col(&TGrupo::cdforma, "cdforma", FK));
    c.push_back(col(&TGrupo::cdnorma, "cdnorma", FK));
    c.push_back(col(&TGrupo::cdbccalculocredito, "cdbccalculocredito", FK));
    c.push_back(col(&TGrupo::nustpis, "nustpis", FK));
    c.push_back(col(&TGrupo::nustcofins, "nustcofins", FK));
    c.push_back(col(&TGrupo::cdplconta, "cdplconta", FK));
    c.push_back(col(&TGrupo::cdplcontasaida, "cdplcontasaida", FK));
    c.push_back(col(&TGrupo::cdcntcusto, "cdcntcusto", FK));
    c.push_back(col(&TGrupo::cdcntcustosaida, "cdcntcustosaida", FK));
    c.push_back(col(&TGrupo::nucstibscbs, "nucstibscbs", FK));
    c.push_back(col(&TGrupo::nucclasstrib, "nucclasstrib", FK));
    c.push_back(col(&TGrupo::nmgrupo, "nmgrupo"));
    c.push_back(col(&TGrupo::nunivel, "nunivel"));
    c.push_back(col(&TGrupo::borecuperaipi, "borecuperaipi"));
    c.push_back(col(&TGrupo::borecuperaicms, "borecuperaicms"));
    c.push_back(col(&TGrupo::borecuperapis, "borecuperapis"));
    c.push_back(col(&TGrupo::borecuperacofins, "borecuperacofins"));
    c.push_back(col(&TGrupo::boipi, "boipi"));
    c.push_back(col(&TGrupo::boicms, "boicms"));
    c.push_back(col(&TGrupo::bopis, "bopis"));
    c.push_back(col(&TGrupo::bocofins, "bocofins"));
    c.push_back(col(&TGrupo::alipi, "alipi"));
    c.push_back(col(&TGrupo::alicms, "alicms"));
    c.push_back(col(&TGrupo::alpis, "alpis"));
    c.push_back(col(&TGrupo::alcofins, "alcofins"));
    c.push_back(col(&TGrupo::bogerarlivroproducao, "bogerarlivroproducao"));
    c.push_back(col(&TGrupo::nuclfiscal, "nuclfiscal"));
    c.push_back(col(&TGrupo::nucontaestoque, "nucontaestoque"));
    c.push_back(col(&TGrupo::nucontaativo, "nucontaativo"));
    c.push_back(col(&TGrupo::cdcontaativo, "cdcontaativo"));
    c.push_back(col(&TGrupo::nmcontaativo, "nmcontaativo"));
    c.push_back(col(&TGrupo::bocomissao, "bocomissao"));
    c.push_back(col(&TGrupo::prcomissao, "prcomissao"));
    c.push_back(col(&TGrupo::boproduto, "boproduto"));
    c.push_back(col(&TGrupo::bompdobem, "bompdobem"));
    c.push_back(col(&TGrupo::vlmpdobem, "vlmpdobem"));
    c.push_back(col(&TGrupo::bosaida, "bosaida"));
    c.push_back(col(&TGrupo::boentrada, "boentrada"));
    c.push_back(col(&TGrupo::boordcompra, "boordcompra"));
    c.push_back(col(&TGrupo::bopedido, "bopedido"));
    c.push_back(col(&TGrupo::boorcamento, "boorcamento"));
    c.push_back(col(&TGrupo::boordserv, "boordserv"));
    c.push_back(col(&TGrupo::bomovto, "bomovto"));
    c.push_back(col(&TGrupo::bopedidomaterial, "bopedidomaterial"));
    c.push_back(col(&TGrupo::nudiasvencimento, "nudiasvencimento"));
    c.push_back(col(&TGrupo::bodesativarprodutozerado, "bodesativarprodutozerado"));
    c.push_back(col(&TGrupo::nuplconta, "nuplconta"));
    c.push_back(col(&TGrupo::nuplcontasaida, "nuplcontasaida"));
    c.push_back(col(&TGrupo::nucntcusto, "nucntcusto"));
    c.push_back(col(&TGrupo::nucntcustosaida, "nucntcustosaida"));
    c.push_back(col(&TGrupo::nucest, "nucest"));
    c.push_back(col(&TGrupo::alicmsred, "alicmsred"));
    c.push_back(col(&TGrupo::prdescontomaximo, "prdescontomaximo"));
    c.push_back(col(&TGrupo::nucdproduto, "nucdproduto"));
    // The function given last creates an empty record of this same class, so a copied Meta must
    // have its type changed here as well as in the col calls.
    return RecordMeta("grupo", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TGrupo>(); });
  }();
  return meta;
}

// The index stays right only while no earlier entry is removed. A cached group is returned as it
// was first read, without a new query.
int TgrupoList::CarregarRegistro(std::int32_t acodigo) {
  int i = Indice(acodigo);
  if (i >= 0) return i;
  TGrupo* g = New();
  // When no row is found the entry is reset to defaults, so nothing of the requested code stays in
  // it. It is kept in the list because the caller is promised a valid index.
  if (!g->Select(session().cdempresa(), acodigo)) *g = TGrupo();
  return Count() - 1;
}

// The list keeps ownership of the group; the pointer must not be deleted and ends with its entry.
TGrupo* TgrupoList::RetornarCarregarRegistro(std::int32_t acodigo) {
  TGrupo* g = items[static_cast<std::size_t>(CarregarRegistro(acodigo))].get();
  // For a missing code 7 the blank entry holds cdgrupo 0, so the first test fails. Code 0 would
  // match a blank entry, which is why cdempresa is tested too.
  return g->cdgrupo == acodigo && g->cdempresa != 0 ? g : nullptr;
}

}  // namespace orvane::stock
