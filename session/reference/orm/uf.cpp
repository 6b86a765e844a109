/*
 * Maps states, bordering pairs, interstate rates, municipalities and countries to their tables and
 * answers lookups from lists in memory. TufList::LerTudo reads the states and then fills the rate
 * list nested in each one, which the lookup by origin and destination relies on. Searches by name
 * or abbreviation bring the argument to trimmed upper case through normalizarNome, except
 * CodigodoSiglaENome, and compare it with the stored text unchanged. The value for "not found"
 * differs between methods (-1, 0, false or empty), so check it before using a result as a code.
 */
#include "session/reference/orm/uf.h"

#include "core/text.h"

namespace orvane::masterdata {

using namespace persistence;

const RecordMeta& TUFLimite::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    // Both columns form the key, so a state has one row for each neighbour.
    c.push_back(col(&TUFLimite::cduf, "cduf", Pk));
    c.push_back(col(&TUFLimite::cduflimite, "cduflimite", Pk));
    return RecordMeta("uflimite", std::move(c), &TPersistentObject::Meta(), [] { return std::make_unique<TUFLimite>(); });
  }();
  return meta;
}

const RecordMeta& TUFOrigemDestino::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    // The key is the ordered pair: the rate from state 1 to state 2 and the rate back are separate
    // rows.
    c.push_back(col(&TUFOrigemDestino::cduf, "cduf", Pk));
    c.push_back(col(&TUFOrigemDestino::cdufdestino, "cdufdestino", Pk));
    c.push_back(col(&TUFOrigemDestino::alicms, "alicms", AObrigatorio));
    return RecordMeta("uforigemdestino", std::move(c), &TPersistentObject::Meta(),
                      [] { return std::make_unique<TUFOrigemDestino>(); });
  }();
  return meta;
}

// The nested lists `uflimite` and `uforigemdestino` are not columns here; each is filled by its
// own Ler.
const RecordMeta& TUF::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TUF::cduf, "cduf", Pk));
    c.push_back(col(&TUF::nmuf, "nmuf", AObrigatorio));
    c.push_back(col(&TUF::sguf, "sguf", AObrigatorio));
    c.push_back(col(&TUF::alicms, "alicms", AObrigatorio));
    c.push_back(col(&TUF::alipi, "alipi", AObrigatorio));
    c.push_back(col(&TUF::bodigito9, "bodigito9"));
    c.push_back(col(&TUF::boinfresptec, "boinfresptec"));
    return RecordMeta("uf", std::move(c), &TPersistentObject::Meta(), [] { return std::make_unique<TUF>(); });
  }();
  return meta;
}

const RecordMeta& TMunicipio::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TMunicipio::cdmunicipio, "cdmunicipio", Pk));
    c.push_back(col(&TMunicipio::cduf, "cduf", FK));
    c.push_back(col(&TMunicipio::nmmunicipio, "nmmunicipio"));
    return RecordMeta("municipio", std::move(c), &TPersistentObject::Meta(), [] { return std::make_unique<TMunicipio>(); });
  }();
  return meta;
}

const RecordMeta& TPais::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TPais::cdpais, "cdpais", Pk));
    c.push_back(col(&TPais::nmpais, "nmpais"));
    return RecordMeta("pais", std::move(c), &TPersistentObject::Meta(), [] { return std::make_unique<TPais>(); });
  }();
  return meta;
}

// Shared by the lookups so that they agree on one form: " sp " becomes "SP".
std::string normalizarNome(const std::string& s) { return core::upperLatin(core::trimControl(s)); }

// ---------------------------------------------------------------- bordering states, rates

bool TUFLimiteList::Ler(std::int32_t acduf) {
  // The state is bound as a parameter; the name in the pair has to match `:cduf` in the text.
  return LerSql("SELECT * FROM UFLIMITE WHERE CDUF=:cduf", {{"cduf", acduf}});
}

bool TUFLimiteList::Elimite(std::int32_t acduf) const {
  // Just the neighbour's code is compared, so the list must hold the rows of a single state, as
  // Ler(acduf) leaves it. With rows of several states, a neighbour of any of them would match.
  for (const auto& r : items)
    if (r->cduflimite == acduf) return true;
  return false;
}

bool TuforigemdestinoList::Ler(std::int32_t acduf) {
  return LerSql("SELECT * FROM UFORIGEMDESTINO WHERE CDUF=:cduf", {{"cduf", acduf}});
}

double TuforigemdestinoList::alicms(std::int32_t acdufdestino) const {
  // The origin is not checked; it is fixed by the Ler that filled the list.
  for (const auto& r : items)
    if (r->cdufdestino == acdufdestino) return r->alicms;
  return 0;
}

// ---------------------------------------------------------------- states

bool TufList::LerTudo() {
  bool found = Ler("", false);
  // Runs one query per state, and needs the states read first for their codes. The results of
  // these reads do not reach the return value, which tells about the states alone; a state without
  // rates keeps an empty list.
  for (auto& r : items) r->uforigemdestino.Ler(r->cduf);
  return found;
}

int TufList::indice(std::int32_t codigo) const {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i]->cduf == codigo) return static_cast<int>(i);
  return -1;
}

std::int32_t TufList::cduf(const std::string& asguf) const {
  std::string s = normalizarNome(asguf);
  for (const auto& r : items)
    if (r->sguf == s) return r->cduf;
  return -1;
}

std::string TufList::sguf(std::int32_t codigo) const {
  int i = indice(codigo);
  return i < 0 ? std::string() : items[i]->sguf;
}

double TufList::alicms(std::int32_t codigo) const {
  int i = indice(codigo);
  // An unknown state and a state with a zero rate both give 0; indice tells them apart.
  return i < 0 ? 0 : items[i]->alicms;
}

// Looks up in two steps, the origin in this list and the destination in that state's nested list.
// It needs the rates LerTudo loads: with an empty nested list the result is 0.
double TufList::alicmsorigemdestino(std::int32_t acduforigem, std::int32_t acdufdestino) const {
  int i = indice(acduforigem);
  return i < 0 ? 0 : items[i]->uforigemdestino.alicms(acdufdestino);
}

bool TufList::bodigito9(std::int32_t codigo) const {
  int i = indice(codigo);
  return i >= 0 && items[i]->bodigito9 == "S";
}

bool TufList::boinfresptec(std::int32_t codigo) const {
  int i = indice(codigo);
  return i >= 0 && items[i]->boinfresptec == "S";
}

// ---------------------------------------------------------------- municipalities

int TmunicipioList::indice(std::int32_t acdmunicipio) const {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i]->cdmunicipio == acdmunicipio) return static_cast<int>(i);
  return -1;
}

std::int32_t TmunicipioList::cduf(std::int32_t acdmunicipio) const {
  int i = indice(acdmunicipio);
  // Absent is 0 here, whereas TufList::cduf answers -1 for an unknown abbreviation.
  return i < 0 ? 0 : items[i]->cduf;
}

std::string TmunicipioList::NomedoCodigo(std::int32_t acdmunicipio) const {
  int i = indice(acdmunicipio);
  return i < 0 ? std::string() : items[i]->nmmunicipio;
}

bool TmunicipioList::CodigoExiste(std::int32_t acdmunicipio) const { return indice(acdmunicipio) >= 0; }

std::int32_t TmunicipioList::CodigodoNome(std::int32_t acduf, const std::string& anome) const {
  std::string nome = normalizarNome(anome);
  // The state is part of the test because municipalities of different states can share a name.
  for (const auto& r : items)
    if (r->cduf == acduf && r->nmmunicipio == nome) return r->cdmunicipio;
  return -1;
}

std::int32_t TmunicipioList::CodigodoNome(const std::string& anome) const {
  std::string nome = normalizarNome(anome);
  // Without a state, the order of the list decides between municipalities of the same name.
  for (const auto& r : items)
    if (r->nmmunicipio == nome) return r->cdmunicipio;
  return -1;
}

std::int32_t TmunicipioList::CodigodoSiglaENome(std::int32_t acduf, const std::string& anome) const {
  std::int32_t result = 0;
  // The argument is not normalised and the last match wins. For a stored "CAMPINAS", the argument
  // "campinas" gives 0 here but the code in CodigodoNome.
  for (const auto& r : items)
    if (r->cduf == acduf && r->nmmunicipio == anome) result = r->cdmunicipio;
  return result;
}

// ---------------------------------------------------------------- countries

int TpaisList::indice(std::int32_t codigo) const {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i]->cdpais == codigo) return static_cast<int>(i);
  return -1;
}

// Separates an unknown country from one with an empty name, which Nome answers alike.
bool TpaisList::CodigoExiste(std::int32_t acdpais) const { return indice(acdpais) >= 0; }

std::string TpaisList::Nome(std::int32_t acdpais) const {
  int i = indice(acdpais);
  return i < 0 ? std::string() : items[i]->nmpais;
}

}  // namespace orvane::masterdata
