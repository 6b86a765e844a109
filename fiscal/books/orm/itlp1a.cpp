/*
 * Describes the tables of a fiscal book's rows and adds each row into three sets of totals: by tax
 * kind and CFOP, by tax kind and CFOP group, and by state, direction and tax kind. The first and
 * last sets append a total when it is missing and number it from a counter the caller owns. The
 * group set never appends, so its rows must be in the list before the first item is added. Nothing
 * records which items were added, so passing the same item twice doubles its values. The sums for
 * ICMS exits and the CIAP coefficient read the finished totals.
 */
#include "fiscal/books/orm/itlp1a.h"

#include "core/errors.h"
#include "core/text.h"
#include "persistence/sessioncontext.h"

namespace orvane::fiscal {

using namespace persistence;

// The key is the pair cdempresa and cditlp1a, so the item number is distinct within a company, not
// across companies. Of the references, cdlp1a alone is AObrigatorio, which leaves room for marker
// rows that have no CFOP or tax kind.
const RecordMeta& TItLp1a::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TItLp1a::cdempresa, "cdempresa", Pk));
    c.push_back(col(&TItLp1a::cditlp1a, "cditlp1a", Pk));
    c.push_back(col(&TItLp1a::cdlp1a, "cdlp1a", FK | AObrigatorio));
    c.push_back(col(&TItLp1a::cdsaida, "cdsaida", FK));
    c.push_back(col(&TItLp1a::cdcfop, "cdcfop", FK));
    c.push_back(col(&TItLp1a::cdtpimposto, "cdtpimposto", FK));
    c.push_back(col(&TItLp1a::cdentrada, "cdentrada", FK));
    c.push_back(col(&TItLp1a::cduf, "cduf", FK));
    c.push_back(col(&TItLp1a::cdtpop1a, "cdtpop1a", FK));
    c.push_back(col(&TItLp1a::cdcliente, "cdcliente", FK));
    c.push_back(col(&TItLp1a::cdfornecedor, "cdfornecedor", FK));
    c.push_back(col(&TItLp1a::cdcte, "cdcte", FK));
    c.push_back(col(&TItLp1a::tpsaient, "tpsaient"));
    c.push_back(col(&TItLp1a::dtentrada, "dtentrada"));
    c.push_back(col(&TItLp1a::nmespecie, "nmespecie"));
    c.push_back(col(&TItLp1a::nuserie, "nuserie"));
    c.push_back(col(&TItLp1a::nudocumento, "nudocumento"));
    c.push_back(col(&TItLp1a::nuemitente, "nuemitente"));
    c.push_back(col(&TItLp1a::dtemissao, "dtemissao"));
    c.push_back(col(&TItLp1a::vlcontabil, "vlcontabil"));
    c.push_back(col(&TItLp1a::vlbase, "vlbase"));
    c.push_back(col(&TItLp1a::vlimposto, "vlimposto"));
    c.push_back(col(&TItLp1a::vlisentas, "vlisentas"));
    c.push_back(col(&TItLp1a::vloutras, "vloutras"));
    c.push_back(col(&TItLp1a::dsobservacao, "dsobservacao"));
    c.push_back(col(&TItLp1a::vlbaseicmssubtrib, "vlbaseicmssubtrib"));
    c.push_back(col(&TItLp1a::alicmssubtrib, "alicmssubtrib"));
    c.push_back(col(&TItLp1a::vlicmssubtrib, "vlicmssubtrib"));
    return RecordMeta("itlp1a", std::move(c), &TPersistentObject::Meta(), [] { return std::make_unique<TItLp1a>(); });
  }();
  return meta;
}

const RecordMeta& TItApuracao::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TItApuracao::cdempresa, "cdempresa", Pk));
    c.push_back(col(&TItApuracao::cditapuracao, "cditapuracao", Pk));
    c.push_back(col(&TItApuracao::cdlp1a, "cdlp1a", FK | AObrigatorio));
    c.push_back(col(&TItApuracao::cdtpimposto, "cdtpimposto", FK | AObrigatorio));
    c.push_back(col(&TItApuracao::cdcfop, "cdcfop", FK | AObrigatorio));
    c.push_back(col(&TItApuracao::vlcontabil, "vlcontabil"));
    c.push_back(col(&TItApuracao::vlbase, "vlbase"));
    c.push_back(col(&TItApuracao::vlimposto, "vlimposto"));
    c.push_back(col(&TItApuracao::vlisentas, "vlisentas"));
    c.push_back(col(&TItApuracao::vloutras, "vloutras"));
    c.push_back(col(&TItApuracao::tpsaient, "tpsaient"));
    c.push_back(col(&TItApuracao::vloutroscreditos, "vloutroscreditos", Ignore));
    c.push_back(col(&TItApuracao::vloutrosdebitos, "vloutrosdebitos", Ignore));
    return RecordMeta("itapuracao", std::move(c), &TPersistentObject::Meta(),
                      [] { return std::make_unique<TItApuracao>(); });
  }();
  return meta;
}

const RecordMeta& TItApuf::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TItApuf::cdempresa, "cdempresa", Pk));
    c.push_back(col(&TItApuf::cditapuf, "cditapuf", Pk));
    c.push_back(col(&TItApuf::cdlp1a, "cdlp1a", FK | AObrigatorio));
    c.push_back(col(&TItApuf::cdtpimposto, "cdtpimposto", FK | AObrigatorio));
    c.push_back(col(&TItApuf::cdcfop, "cdcfop", FK | AObrigatorio));
    c.push_back(col(&TItApuf::tpsaient, "tpsaient"));
    c.push_back(col(&TItApuf::vlcontabil, "vlcontabil"));
    c.push_back(col(&TItApuf::vlbase, "vlbase"));
    c.push_back(col(&TItApuf::vlimposto, "vlimposto"));
    c.push_back(col(&TItApuf::vlisentas, "vlisentas"));
    c.push_back(col(&TItApuf::vloutras, "vloutras"));
    return RecordMeta("itapuf", std::move(c), &TPersistentObject::Meta(), [] { return std::make_unique<TItApuf>(); });
  }();
  return meta;
}

const RecordMeta& TItUfp1a::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TItUfp1a::cdempresa, "cdempresa", Pk));
    c.push_back(col(&TItUfp1a::cditufp1a, "cditufp1a", Pk));
    c.push_back(col(&TItUfp1a::cdlp1a, "cdlp1a", FK | AObrigatorio));
    c.push_back(col(&TItUfp1a::cduf, "cduf", AObrigatorio));
    c.push_back(col(&TItUfp1a::cdtpimposto, "cdtpimposto", FK));
    c.push_back(col(&TItUfp1a::vlcontabil, "vlcontabil"));
    c.push_back(col(&TItUfp1a::vlbase, "vlbase"));
    c.push_back(col(&TItUfp1a::vloutras, "vloutras"));
    c.push_back(col(&TItUfp1a::vlimposto, "vlimposto"));
    c.push_back(col(&TItUfp1a::vlisentas, "vlisentas"));
    c.push_back(col(&TItUfp1a::tpsaient, "tpsaient"));
    return RecordMeta("itufp1a", std::move(c), &TPersistentObject::Meta(), [] { return std::make_unique<TItUfp1a>(); });
  }();
  return meta;
}

// ---------------------------------------------------------------- per CFOP

int TitapuracaoList::indicetpimpostocfop(std::int32_t acdtpimposto, std::int32_t acdcfop) const {
  // The direction is not compared, so an entry and an exit with the same tax kind and CFOP share
  // one row.
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i]->cdtpimposto == acdtpimposto && items[i]->cdcfop == acdcfop) return static_cast<int>(i);
  return -1;
}

// Finds or appends the row first, then adds the values in one place for both cases. Two items of
// tax kind 1 and CFOP 5102 with vlcontabil 100.00 and 50.00 leave one row of 150.00; a counter
// that was 7 gives the row code 7 and stands at 8 after both.
void TitapuracaoList::Adicionaritapuracao(const TItLp1a& it, std::int32_t& acditapuracao) {
  int i = indicetpimpostocfop(it.cdtpimposto, it.cdcfop);
  if (i < 0) {
    TItApuracao* r = New();
    r->cdlp1a = it.cdlp1a;
    r->cdtpimposto = it.cdtpimposto;
    r->cdcfop = it.cdcfop;
    // Set from the item that creates the row and not changed by later ones; the exit sums below
    // select rows by this value.
    r->tpsaient = it.tpsaient;
    r->cdempresa = it.cdempresa;
    r->cditapuracao = acditapuracao++;
    // New appends at the end, so the new row is the last one.
    i = Count() - 1;
  }
  TItApuracao& r = *items[i];
  r.vlcontabil += it.vlcontabil;
  r.vlbase += it.vlbase;
  r.vloutras += it.vloutras;
  r.vlimposto += it.vlimposto;
  r.vlisentas += it.vlisentas;
}

// The test of bosaidaciapi before the call matters: calling an empty std::function throws. With no
// function set, no row counts and the sum stays at its starting value.
core::Currency TitapuracaoList::vlcontabilSicms(const CfopCiapi& cfop) const {
  core::Currency v;
  for (const auto& r : items)
    if (r->cdtpimposto == ImpostoICMS && r->tpsaient == "S" && cfop.bosaidaciapi && cfop.bosaidaciapi(r->cdcfop))
      v += r->vlcontabil;
  return v;
}

core::Currency TitapuracaoList::vlbaseSicmsCIAPI(const CfopCiapi& cfop) const {
  core::Currency v;
  for (const auto& r : items) {
    if (r->cdtpimposto != ImpostoICMS || r->tpsaient != "S") continue;
    if (!cfop.botributadaciapi || !cfop.botributadaciapi(r->cdcfop)) continue;
    v += r->vlbase;
    // CFOPs above 7000 add their accounting value on top of the base; 7000 itself does not. A 5102
    // row with base 80.00 and a 7101 row with base 0.00 and accounting value 500.00 give 580.00,
    // if both CFOPs are taxed for CIAP.
    if (r->cdcfop > 7000) v += r->vlcontabil;
  }
  return v;
}

// The same sum as vlbaseSicmsCIAPI without the CFOP test, so it takes in ICMS exits of every CFOP.
core::Currency TitapuracaoList::vlbaseSicms() const {
  core::Currency v;
  for (const auto& r : items) {
    if (r->cdtpimposto != ImpostoICMS || r->tpsaient != "S") continue;
    v += r->vlbase;
    if (r->cdcfop > 7000) v += r->vlcontabil;
  }
  return v;
}

// ---------------------------------------------------------------- per group

namespace {
// The first character of the decimal text of a CFOP ('-' for a negative one).
char primeiroDigito(std::int32_t cfop) {
  // Must come before the loop: a negative number would skip the division and be added to '0',
  // giving a character that is no digit. For 5102 the loop goes 510, 51, 5 and returns '5'; 0
  // returns '0'.
  if (cfop < 0) return '-';
  while (cfop >= 10) cfop /= 10;
  return static_cast<char>('0' + cfop);
}
}  // namespace

// CFOP 5102 and the group row 5000 both start with '5' and so match, while 6102 looks for a row
// starting with '6'. The number of digits is not compared.
int TitapufList::indicetpimpostocfop(std::int32_t acdtpimposto, std::int32_t acdcfop) const {
  const char digito = primeiroDigito(acdcfop);
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i]->cdtpimposto == acdtpimposto && primeiroDigito(items[i]->cdcfop) == digito)
      return static_cast<int>(i);
  return -1;
}

void TitapufList::Adicionaritapuf(const TItLp1a& it) {
  const int i = indicetpimpostocfop(it.cdtpimposto, it.cdcfop);
  if (i < 0) {
    const std::string aviso =
        "cdtpimposto: " + core::formatInt(it.cdtpimposto) + " cdcfop: " + core::formatInt(it.cdcfop);
    // The message is shown and then thrown as well, so the caller's work stops here. This list is
    // still unchanged at this point, but totals the caller has already added the item to elsewhere
    // keep it.
    session().interaction().inform(aviso);
    throw core::ValidationError("CFOP sem grupo de apuração no livro fiscal. " + aviso);
  }
  TItApuf& r = *items[i];
  r.vlcontabil += it.vlcontabil;
  r.vlbase += it.vlbase;
  r.vlimposto += it.vlimposto;
  r.vlisentas += it.vlisentas;
  r.vloutras += it.vloutras;
}

// The direction is compared as exact text, "E" or "S" in the header's shortcuts; when no row
// matches, the result is a default Currency.
core::Currency TitapufList::vlimposto(const std::string& tpsaient, std::int32_t cdtpimposto) const {
  core::Currency v;
  for (const auto& r : items)
    if (r->tpsaient == tpsaient && r->cdtpimposto == cdtpimposto) v += r->vlimposto;
  return v;
}

// ---------------------------------------------------------------- per state

int Titufp1aList::ObterIndice(std::int32_t cduf, const std::string& tpsaient, std::int32_t cdtpimposto) const {
  // Searches from the end, so the most recently appended match wins. The index is a signed int
  // because the loop ends when it reaches -1.
  for (int i = Count() - 1; i >= 0; --i)
    if (items[i]->cduf == cduf && items[i]->tpsaient == tpsaient && items[i]->cdtpimposto == cdtpimposto) return i;
  return -1;
}

void Titufp1aList::Adicionaritufp1a(const TItLp1a& it, std::int32_t& acditufp1a, std::int32_t cdufempresa) {
  std::int32_t uf = it.cduf;
  // The company's state goes into the local uf and the item keeps its 0. Other kinds of document
  // without a state are gathered in a row whose cduf is 0.
  if ((it.nmespecie == "02" || it.nmespecie == "2D" || it.nmespecie == "65") && uf == 0) uf = cdufempresa;
  int i = ObterIndice(uf, it.tpsaient, it.cdtpimposto);
  if (i < 0) {
    TItUfp1a* r = New();
    r->cdlp1a = it.cdlp1a;
    // Stores the resolved state, not it.cduf. The lookup above uses uf, so a row saved with 0
    // would not be found by the next consumer document, and each one would append another row.
    r->cduf = uf;
    r->cdtpimposto = it.cdtpimposto;
    r->tpsaient = it.tpsaient;
    r->cdempresa = it.cdempresa;
    // The row takes the counter's current value and the counter moves to the next free one, so the
    // caller must pass the same variable for all items.
    r->cditufp1a = acditufp1a++;
    i = Count() - 1;
  }
  TItUfp1a& r = *items[i];
  r.vlcontabil += it.vlcontabil;
  r.vlbase += it.vlbase;
  r.vlisentas += it.vlisentas;
  r.vloutras += it.vloutras;
  r.vlimposto += it.vlimposto;
}

}  // namespace orvane::fiscal
