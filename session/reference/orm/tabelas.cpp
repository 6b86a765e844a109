/*
 * Binds units, banks, holidays, card brands and licence types to their tables and answers lookups
 * over rows held in memory. Each Meta() builds its column descriptions once and hands them over
 * with the table name, the parent's metadata and a factory for new records. The lookups scan
 * `items` from the front and report an absent entry with -1, 0, false or an empty text, depending
 * on the method. The adding operations go further: they read or insert the missing row, append it,
 * and return its position or code.
 */
#include "session/reference/orm/tabelas.h"

#include "core/text.h"
#include "persistence/classe/gerar.h"

namespace orvane::masterdata {

using namespace persistence;

// The static is built on the first call, once even with several threads, and later calls return
// the same object. The parent metadata has to agree with the base class declared in the header:
// TRegistroOrvane for units and licence types, TPersistentObject for the other three records.
const RecordMeta& TUnidade::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TUnidade::cdunidade, "cdunidade", Pk));
    c.push_back(col(&TUnidade::nmunidade, "nmunidade"));
    c.push_back(col(&TUnidade::dsunidade, "dsunidade"));
    c.push_back(col(&TUnidade::bomdfe, "bomdfe"));
    c.push_back(col(&TUnidade::bocte, "bocte"));
    c.push_back(col(&TUnidade::boservico, "boservico"));
    return RecordMeta("unidade", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TUnidade>(); });
  }();
  return meta;
}

const RecordMeta& TBanco::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TBanco::cdbanco, "cdbanco", Pk));
    c.push_back(col(&TBanco::nmbanco, "nmbanco", AObrigatorio));
    c.push_back(col(&TBanco::nmreduzido, "nmreduzido", AObrigatorio));
    c.push_back(col(&TBanco::nudiasdtjuros, "nudiasdtjuros"));
    return RecordMeta("banco", std::move(c), &TPersistentObject::Meta(), [] { return std::make_unique<TBanco>(); });
  }();
  return meta;
}

const RecordMeta& TFeriado::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TFeriado::cdferiado, "cdferiado", Pk));
    c.push_back(col(&TFeriado::cdtpferiado, "cdtpferiado", FK));
    c.push_back(col(&TFeriado::dtferiado, "dtferiado"));
    return RecordMeta("feriado", std::move(c), &TPersistentObject::Meta(), [] { return std::make_unique<TFeriado>(); });
  }();
  return meta;
}

const RecordMeta& TTband::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TTband::cdtband, "cdtband", Pk));
    c.push_back(col(&TTband::nmtband, "nmtband", AObrigatorio));
    c.push_back(col(&TTband::nucnpj, "nucnpj"));
    return RecordMeta("tband", std::move(c), &TPersistentObject::Meta(), [] { return std::make_unique<TTband>(); });
  }();
  return meta;
}

const RecordMeta& TTpCnh::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TTpCnh::cdtpcnh, "cdtpcnh", Pk));
    c.push_back(col(&TTpCnh::nmtpcnh, "nmtpcnh", AObrigatorio));
    return RecordMeta("tpcnh", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TTpCnh>(); });
  }();
  return meta;
}

// ---------------------------------------------------------------- units

int TunidadeList::indice(std::int32_t acdunidade) const {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i]->cdunidade == acdunidade) return static_cast<int>(i);
  return -1;
}

std::string TunidadeList::Nome(std::int32_t acodigo) const {
  int i = indice(acodigo);
  return i < 0 ? std::string() : items[i]->nmunidade;
}

bool TunidadeList::boservico(std::int32_t acdunidade) const {
  int i = indice(acdunidade);
  // Flags are stored as text; exactly "S" counts as yes, and an unknown unit counts as no.
  return i >= 0 && items[i]->boservico == "S";
}

std::int32_t TunidadeList::CodigodoNome(const std::string& nome) const {
  std::int32_t result = 0;
  // The scan has no early exit, so the last duplicate wins, while InserirSeNaoExistir stops at the
  // first. With units 3 and 8 both named "KG", this gives 8 and that one gives 3.
  for (const auto& r : items)
    if (r->nmunidade == nome) result = r->cdunidade;
  return result;
}

int TunidadeList::AdicionarSeNaoExistir(std::int32_t acodigo) {
  if (acodigo == 0) return -1;
  int i = indice(acodigo);
  if (i >= 0) return i;
  auto r = std::make_unique<TUnidade>();
  r->Select(std::int64_t{acodigo});
  // Set after the read, so the entry carries its code even when no row was found. The next call
  // then finds it through indice and does not query or append again.
  r->cdunidade = acodigo;
  items.push_back(std::move(r));
  return Count() - 1;
}

// The code must be generated before the insert, since it is the primary key of the row. The record
// joins the list last, once it is stored.
std::int32_t TunidadeList::criar(const std::string& nome) {
  auto r = std::make_unique<TUnidade>();
  r->cdunidade = TGerar::GerarCodigo("unidade", "", 1, "saida", "");
  r->nmunidade = nome;
  r->Insert();  // a failure leaves the list as it was
  items.push_back(std::move(r));
  // `r` was moved from and is null here, so the code is read through the new last entry.
  return items.back()->cdunidade;
}

std::int32_t TunidadeList::InserirSeNaoExistir(const std::string& anmunidade) {
  // Just the argument is upper-cased; names in the list are compared as they are.
  std::string nome = core::upperLatin(anmunidade);
  for (const auto& r : items)
    if (r->nmunidade == nome) return r->cdunidade;
  return criar(nome);
}

std::int32_t TunidadeList::InserirSeNaoExistirRetornaCodigo(const std::string& anmunidade) {
  // The trim decides whether the name is blank and nothing else. The search and the new unit keep
  // the surrounding blanks, so " kg" is looked up as " KG".
  if (core::trimControl(anmunidade).empty()) return 0;
  std::string nome = core::upperLatin(anmunidade);
  // An entry with code 0 is passed over, because 0 is the answer for a blank name.
  for (const auto& r : items)
    if (r->nmunidade == nome && r->cdunidade != 0) return r->cdunidade;
  return criar(nome);
}

void TunidadeList::Importar(const std::string& anome, platform::db::Dataset& dataset) {
  // A unit created for one row is already in the list when the next is checked, so "kg" and "KG"
  // in two rows lead to one unit.
  for (dataset.first(); !dataset.eof(); dataset.next())
    InserirSeNaoExistir(core::upperLatin(dataset.field(anome).asString()));
}

// ---------------------------------------------------------------- banks, holidays

bool TbancoList::Existe(std::int32_t acodigo) const {
  for (const auto& r : items)
    if (r->cdbanco == acodigo) return true;
  return false;
}

std::int32_t TbancoList::nudiasdtjuros(std::int32_t acodigo) const {
  std::int32_t result = 0;
  for (const auto& r : items)
    if (r->cdbanco == acodigo) result = r->nudiasdtjuros;
  return result;
}

bool TFeriadoList::VerificarFeriado(core::DateTime dt) const {
  // The year takes part in the comparison, so a yearly holiday needs a row for each year. A time
  // of day other than midnight prevents the match.
  for (const auto& r : items)
    if (r->dtferiado.dateTime() == dt) return true;
  return false;
}

bool TFeriadoList::FeriadodeCarnaval(core::DateTime dt) const {
  for (const auto& r : items)
    if (r->dtferiado.dateTime() == dt && r->cdtpferiado == 9) return true;
  return false;
}

// ---------------------------------------------------------------- card brands

int TtbandList::indice(std::int32_t value) const {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i]->cdtband == value) return static_cast<int>(i);
  return -1;
}

int TtbandList::AdicionarSeNaoExistir(std::int64_t acodigo) {
  // Checked before the cast: 4294967301 would otherwise narrow to 5 and return the position of
  // brand 5.
  if (acodigo < INT32_MIN || acodigo > INT32_MAX) return -1;
  int i = indice(static_cast<std::int32_t>(acodigo));
  if (i >= 0) return i;
  auto r = std::make_unique<TTband>();
  // A brand that is not found is dropped, unlike a unit or licence type, so asking for it again
  // queries the table again.
  if (!r->Select(acodigo)) return -1;
  items.push_back(std::move(r));
  return Count() - 1;
}

std::string TtbandList::nucnpj(std::int32_t avalue) {
  int i = indice(avalue);
  // Loading on demand is why this lookup is not const. The position returned indexes the same
  // `items`, and a brand the table lacks leaves -1 and gives an empty text.
  if (i < 0) i = AdicionarSeNaoExistir(avalue);
  return i < 0 ? std::string() : items[i]->nucnpj;
}

// ---------------------------------------------------------------- licence types

int TtpcnhList::indice(std::int32_t avalue) const {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i]->cdtpcnh == avalue) return static_cast<int>(i);
  return -1;
}

std::string TtpcnhList::Nome(std::int32_t acodigo) const {
  int i = indice(acodigo);
  return i < 0 ? std::string() : items[i]->nmtpcnh;
}

std::int32_t TtpcnhList::Codigo(const std::string& anome) const {
  std::int32_t result = -1;
  for (const auto& r : items)
    if (r->nmtpcnh == anome) result = r->cdtpcnh;
  return result;
}

int TtpcnhList::AdicionarSeNaoExistir(std::int32_t avalue) {
  if (avalue == 0) return -1;
  int i = indice(avalue);
  if (i >= 0) return i;
  auto r = std::make_unique<TTpCnh>();
  r->Select(std::int64_t{avalue});
  // As with units, the code is set whether or not a row was read, which keeps a second call from
  // appending a duplicate.
  r->cdtpcnh = avalue;
  items.push_back(std::move(r));
  return Count() - 1;
}

}  // namespace orvane::masterdata
