/*
 * Keeps series records in memory and answers lookups on them by code, by address or by document
 * model and series number. Lookups that go through AdicionarSeNaoExistir search the list first and
 * read the database on a miss, so they may lengthen the list; Indice and CodigodoEmail use the
 * rows already there.
 */
#include "invoicing/series/orm/serie_list.h"

#include "core/errors.h"
#include "core/text.h"
#include "persistence/rotina/retornasql.h"

namespace orvane::invoicing {

using namespace persistence;

bool TserieList::Ler(const std::string& sqlwhere, const std::string& sqlorderby, bool boselect) {
  return LerSql(boselect ? sqlwhere : TGetSQL::selectWhere("serie", sqlwhere, sqlorderby, true));
}

int TserieList::Indice(std::int32_t acdserie) const {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i]->cdserie == acdserie) return static_cast<int>(i);
  return -1;
}

// A code that cannot be read adds nothing and answers -1, so asking for it again queries the
// database again.
int TserieList::AdicionarSeNaoExistir(std::int32_t acdserie) {
  const int i = Indice(acdserie);
  if (i >= 0) return i;
  auto s = std::make_unique<masterdata::TSerie>();
  if (!s->Select(session().cdempresa(), acdserie)) return -1;
  items.push_back(std::move(s));
  return Count() - 1;
}

// The list owns the record. Items are held by pointer, so appending others does not move it.
masterdata::TSerie* TserieList::AdicionarSeNaoExistirSerie(std::int32_t acdserie) {
  const int i = AdicionarSeNaoExistir(acdserie);
  return i >= 0 ? items[static_cast<std::size_t>(i)].get() : nullptr;
}

// A missing series leaves `texto` as the caller passed it; NuSerie does the same.
void TserieList::Nome(std::int32_t acdserie, std::string& texto) {
  if (const masterdata::TSerie* s = AdicionarSeNaoExistirSerie(acdserie)) texto = s->nmserie;
}

void TserieList::NuSerie(std::int32_t acdserie, std::string& texto) {
  if (const masterdata::TSerie* s = AdicionarSeNaoExistirSerie(acdserie)) texto = s->nuserie;
}

std::int32_t TserieList::CodigodoEmail(const std::string& email) const {
  for (const auto& s : items)
    if (s->email == email) return s->cdserie;
  return 0;
}

std::int32_t TserieList::cdseriedocfiscalicms(std::int64_t nuserie, std::int32_t nudocfiscalicms, bool bomensagem,
                                              std::int64_t nudocumento) {
  // Reads only into an empty list; otherwise the search covers just the rows already held.
  if (items.empty()) Ler("", "", false);
  auto recusar = [&](const std::string& texto) -> std::int32_t {
    if (!bomensagem) throw core::ValidationError(texto);
    session().interaction().inform(texto);
    return 0;
  };
  const std::string serie = core::formatInt(nuserie);
  const std::string modelo = core::formatInt(nudocfiscalicms);
  for (const auto& s : items) {
    // The texts compare as written: series "1" is not series "001".
    if (s->nudocfiscalicms != modelo || s->nuserie != serie) continue;
    // The first match decides: an inactive one refuses without trying later rows.
    if (s->boativar == "N") return recusar("Série " + serie + " está desativada.");
    if (s->cdserie != 0) return s->cdserie;
    // A match whose code is 0 counts as unknown and falls to the message below.
    break;
  }
  return recusar("Série " + serie + " inexistente da nota " + core::formatInt(nudocumento) + ".");
}

}  // namespace orvane::invoicing
