/*
 * Maps the representative, its status, groups, price lists, commission types and contacts to their
 * tables, and gives the lists of these records their lookups. Each Meta() builds its column
 * description once, and registerRepresentanteRecords hands all six to the persistence layer. The
 * group and price-list lists turn their rows into comma-separated text and answer whether a code
 * is allowed. The representative list works as a cache that loads a record the first time its code
 * is asked for.
 */
#include "masterdata/representatives/orm/representante.h"

#include "core/text.h"

namespace orvane::masterdata {

using namespace persistence;

const RecordMeta& TStRepresentante::Meta() {
  // The static is initialised on the first call and kept until the program ends, so references to
  // it stay valid. The columns are pushed one by one because a vector of unique_ptr cannot be
  // filled from an initializer list, which would need copies.
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TStRepresentante::cdstrepresentante, "cdstrepresentante", Pk));
    c.push_back(col(&TStRepresentante::nmstrepresentante, "nmstrepresentante", AObrigatorio));
    c.push_back(col(&TStRepresentante::nucor, "nucor", AObrigatorio));
    c.push_back(col(&TStRepresentante::bonovo, "bonovo", AObrigatorio));
    c.push_back(col(&TStRepresentante::boalterar, "boalterar", AObrigatorio));
    c.push_back(col(&TStRepresentante::boexcluir, "boexcluir", AObrigatorio));
    c.push_back(col(&TStRepresentante::bogerarinfo, "bogerarinfo", AObrigatorio));
    c.push_back(col(&TStRepresentante::bogerarcliente, "bogerarcliente", AObrigatorio));
    c.push_back(col(&TStRepresentante::bogerarpedido, "bogerarpedido", AObrigatorio));
    c.push_back(col(&TStRepresentante::bogerarsaida, "bogerarsaida", AObrigatorio));
    // The last argument is the factory that creates an empty record of this class. It must name
    // the same class as the column pointers above; a copied block needs both changed.
    return RecordMeta("strepresentante", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TStRepresentante>(); });
  }();
  return meta;
}
const RecordMeta& TRepresentanteGrupo::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TRepresentanteGrupo::cdrepresentantegrupo, "cdrepresentantegrupo", Pk));
    // Both links carry AObrigatorio here, while the equivalent links of TRepresentanteListaPreco
    // are plain FK.
    c.push_back(col(&TRepresentanteGrupo::cdrepresentante, "cdrepresentante", FK | AObrigatorio));
    c.push_back(col(&TRepresentanteGrupo::cdgrupo, "cdgrupo", FK | AObrigatorio));
    return RecordMeta("representantegrupo", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TRepresentanteGrupo>(); });
  }();
  return meta;
}
const RecordMeta& TRepresentanteListaPreco::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TRepresentanteListaPreco::cdrepresentantelistapreco, "cdrepresentantelistapreco", Pk));
    c.push_back(col(&TRepresentanteListaPreco::cdrepresentante, "cdrepresentante", FK));
    c.push_back(col(&TRepresentanteListaPreco::cdlistapreco, "cdlistapreco", FK));
    return RecordMeta("representantelistapreco", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TRepresentanteListaPreco>(); });
  }();
  return meta;
}
const RecordMeta& TTpComissao::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TTpComissao::cdtpcomissao, "cdtpcomissao", Pk));
    c.push_back(col(&TTpComissao::nmtpcomissao, "nmtpcomissao"));
    c.push_back(col(&TTpComissao::prcomissao, "prcomissao"));
    // TModelRepresentante::ObterTpComissao searches by this column and the next one together, so
    // they act as the lookup key of the table.
    c.push_back(col(&TTpComissao::cdtpcomissaoproduto, "cdtpcomissaoproduto", FK | AObrigatorio));
    c.push_back(col(&TTpComissao::cdtpcomissaorepresentante, "cdtpcomissaorepresentante", FK | AObrigatorio));
    return RecordMeta("tpcomissao", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TTpComissao>(); });
  }();
  return meta;
}
const RecordMeta& TItContRepresentante::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TItContRepresentante::cditcontrepresentante, "cditcontrepresentante", Pk));
    c.push_back(col(&TItContRepresentante::cdrepresentante, "cdrepresentante", FK));
    c.push_back(col(&TItContRepresentante::nmitcontrepresentante, "nmitcontrepresentante"));
    c.push_back(col(&TItContRepresentante::email, "email"));
    c.push_back(col(&TItContRepresentante::homepage, "homepage"));
    c.push_back(col(&TItContRepresentante::nufone1, "nufone1"));
    c.push_back(col(&TItContRepresentante::nufone2, "nufone2"));
    c.push_back(col(&TItContRepresentante::nuramal, "nuramal"));
    c.push_back(col(&TItContRepresentante::nufax, "nufax"));
    c.push_back(col(&TItContRepresentante::nmdepartamento, "nmdepartamento"));
    c.push_back(col(&TItContRepresentante::nmsetor, "nmsetor"));
    c.push_back(col(&TItContRepresentante::nmfuncao, "nmfuncao"));
    return RecordMeta("itcontrepresentante", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TItContRepresentante>(); });
  }();
  return meta;
}
// Each entry pairs a member with its column name as text. The compiler checks the member but not
// the string, so a renamed column has to be changed here by hand.
const RecordMeta& TRepresentante::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TRepresentante::cdrepresentante, "cdrepresentante", Pk));
    c.push_back(col(&TRepresentante::cdstrepresentante, "cdstrepresentante", FK | AObrigatorio));
    c.push_back(col(&TRepresentante::cdfuncionario, "cdfuncionario", FK));
    c.push_back(col(&TRepresentante::cduf, "cduf", FK));
    c.push_back(col(&TRepresentante::cdmunicipio, "cdmunicipio", FK));
    c.push_back(col(&TRepresentante::cdtpcomissaorepresentante, "cdtpcomissaorepresentante", FK));
    c.push_back(col(&TRepresentante::cdusuario, "cdusuario", FK));
    c.push_back(col(&TRepresentante::cdtprepresentante, "cdtprepresentante", FK));
    c.push_back(col(&TRepresentante::cdrepresentantepai, "cdrepresentantepai", FK));
    c.push_back(col(&TRepresentante::nmrepresentante, "nmrepresentante", AObrigatorio));
    c.push_back(col(&TRepresentante::rzsocial, "rzsocial"));
    c.push_back(col(&TRepresentante::tppessoa, "tppessoa"));
    c.push_back(col(&TRepresentante::nucnpj, "nucnpj"));
    c.push_back(col(&TRepresentante::nuinscest, "nuinscest"));
    c.push_back(col(&TRepresentante::nucpf, "nucpf"));
    c.push_back(col(&TRepresentante::nuidentid, "nuidentid"));
    c.push_back(col(&TRepresentante::nmpai, "nmpai"));
    c.push_back(col(&TRepresentante::nmmae, "nmmae"));
    c.push_back(col(&TRepresentante::nmconjuge, "nmconjuge"));
    c.push_back(col(&TRepresentante::dtnascimento, "dtnascimento"));
    c.push_back(col(&TRepresentante::cdsexo, "cdsexo"));
    c.push_back(col(&TRepresentante::cdestcivil, "cdestcivil"));
    c.push_back(col(&TRepresentante::nuinss, "nuinss"));
    c.push_back(col(&TRepresentante::nudependentes, "nudependentes"));
    c.push_back(col(&TRepresentante::dsendereco, "dsendereco"));
    c.push_back(col(&TRepresentante::dsnumero, "dsnumero"));
    c.push_back(col(&TRepresentante::dscomplemento, "dscomplemento"));
    c.push_back(col(&TRepresentante::nmbairro, "nmbairro"));
    c.push_back(col(&TRepresentante::nucxpostal, "nucxpostal"));
    c.push_back(col(&TRepresentante::nucep, "nucep"));
    c.push_back(col(&TRepresentante::nufone1, "nufone1"));
    c.push_back(col(&TRepresentante::nufone2, "nufone2"));
    c.push_back(col(&TRepresentante::nufone3, "nufone3"));
    c.push_back(col(&TRepresentante::nufax, "nufax"));
    c.push_back(col(&TRepresentante::email, "email"));
    c.push_back(col(&TRepresentante::homepage, "homepage"));
    c.push_back(col(&TRepresentante::prcomissao, "prcomissao"));
    c.push_back(col(&TRepresentante::dsobservacao, "dsobservacao"));
    c.push_back(col(&TRepresentante::cdrepresentantenuvem, "cdrepresentantenuvem"));
    c.push_back(col(&TRepresentante::bosupervisor, "bosupervisor"));
    c.push_back(col(&TRepresentante::nupedidoinicial, "nupedidoinicial"));
    c.push_back(col(&TRepresentante::nupedidofinal, "nupedidofinal"));
    c.push_back(col(&TRepresentante::nupedidoatual, "nupedidoatual"));
    c.push_back(col(&TRepresentante::nuimei, "nuimei"));
    // These two columns are declared with colSegredo, not with col like the rest; keep that when
    // the list is edited.
    c.push_back(colSegredo(&TRepresentante::dssenha, "dssenha"));
    c.push_back(colSegredo(&TRepresentante::dssenhanovo, "dssenhanovo"));
    c.push_back(col(&TRepresentante::boclientenovo, "boclientenovo"));
    c.push_back(col(&TRepresentante::boclientealterar, "boclientealterar"));
    c.push_back(col(&TRepresentante::bovisualizarequipe, "bovisualizarequipe"));
    c.push_back(col(&TRepresentante::boocultargrupo, "boocultargrupo"));
    c.push_back(col(&TRepresentante::vlminimopedido, "vlminimopedido"));
    // dslistapreco and dsgrupo repeat what the child tables hold. TModelRepresentante rewrites
    // them from those rows, so a value set by other means lasts only until the next rewrite.
    c.push_back(col(&TRepresentante::dslistapreco, "dslistapreco"));
    c.push_back(col(&TRepresentante::dsgrupo, "dsgrupo"));
    return RecordMeta("representante", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TRepresentante>(); });
  }();
  return meta;
}

// Calling Meta() here also builds each description if it was not built before. The registry can
// refer to them for the life of the program, since they are statics. A new record class of this
// module has to be added to the list.
void registerRepresentanteRecords() {
  for (const RecordMeta* m : {&TRepresentante::Meta(), &TStRepresentante::Meta(), &TRepresentanteGrupo::Meta(),
                              &TRepresentanteListaPreco::Meta(), &TTpComissao::Meta(), &TItContRepresentante::Meta()})
    registerRecord(*m);
}

// Groups 3, 7 and 12 give "3,7,12", in the order of the items and without blanks. The comma is
// written before each code but the first, an empty list gives an empty text, and repeated codes
// are repeated.
std::string TrepresentantegrupoList::dsgrupo() const {
  std::string out;
  for (const auto& g : items) out += (out.empty() ? "" : ",") + core::formatInt(g->cdgrupo);
  return out;
}

// An empty list means no restriction, so the answer is true for any group. With rows 3 and 7,
// group 7 is accepted and group 5 is not. Callers that need to know whether a row really exists
// must check for the empty list themselves.
bool TrepresentantegrupoList::ExisteGrupo(std::int32_t acdgrupo) const {
  if (items.empty()) return true;
  for (const auto& g : items)
    if (g->cdgrupo == acdgrupo) return true;
  return false;
}

// Follows the same rule as ExisteGrupo: without rows every price list is accepted, and the first
// row added limits the representative to the lists named.
bool TrepresentantelistaprecoList::ExisteListaPreco(std::int32_t acdlistapreco) const {
  if (items.empty()) return true;
  for (const auto& l : items)
    if (l->cdlistapreco == acdlistapreco) return true;
  return false;
}

// Reads the rows anew on each call, so it sees the current table at the cost of a query. The
// result of LerMestre is not tested because a representative without rows is a normal case: the
// list stays empty and ExisteListaPreco accepts the code. Code that checks many price lists for
// one representative can load the list once and ask it directly.
bool TrepresentantelistaprecoList::Permite(std::int32_t acdrepresentante, std::int32_t acdlistapreco) {
  TrepresentantelistaprecoList l;
  l.LerMestre("cdrepresentante", acdrepresentante);
  return l.ExisteListaPreco(acdlistapreco);
}

// Same format as dsgrupo, with the price-list codes: 1 and 4 give "1,4".
std::string TrepresentantelistaprecoList::dslistapreco() const {
  std::string out;
  for (const auto& l : items) out += (out.empty() ? "" : ",") + core::formatInt(l->cdlistapreco);
  return out;
}

// A linear search that returns the position of the first match, or -1 when the code is not loaded.
int TrepresentanteList::indice(std::int32_t acodigo) const {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i]->cdrepresentante == acodigo) return static_cast<int>(i);
  return -1;
}

// Returns the position of the record, adding it first if needed. The new record goes to the end of
// the list, hence Count() - 1. On a list holding 10 and 20, asking for 20 gives 1 without a read,
// and asking for 30 loads it and gives 2.
int TrepresentanteList::AdicionarSeNaoExistir(std::int32_t acodigo) {
  int i = indice(acodigo);
  if (i >= 0) return i;
  TRepresentante* r = New();
  r->Select(acodigo);
  // The code is set even if Select found no row. Without this, indice would not find the record
  // next time, and each request for a missing representative would add another one. It comes after
  // Select so that the load cannot overwrite it.
  r->cdrepresentante = acodigo;
  return Count() - 1;
}

// The list keeps ownership of the record, so the pointer must not be deleted and is valid only
// while the record stays in the list.
TRepresentante* TrepresentanteList::AdicionarSeNaoExistirRepresentante(std::int32_t acodigo) {
  return items[static_cast<std::size_t>(AdicionarSeNaoExistir(acodigo))].get();
}

// Not const, because asking for a representative that is not loaded adds it to the list. Later
// calls answer from the loaded record, so a percentage changed in the database meanwhile is not
// seen through the same list.
double TrepresentanteList::prcomissao(std::int32_t acdrepresentante) {
  return AdicionarSeNaoExistirRepresentante(acdrepresentante)->prcomissao;
}

}  // namespace orvane::masterdata
