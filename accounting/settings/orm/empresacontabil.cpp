/*
 * Maps a company's settlement accounts to the columns of "empresacontabil" and finds one level
 * code by the name of its part. Meta ties each member to a column name; tpcontaempresa builds such
 * a name from its two arguments and reads the member through that description. The names are
 * therefore a contract between the two methods, not only with the table.
 */
#include "accounting/settings/orm/empresacontabil.h"

namespace orvane::accounting {

using namespace persistence;

// Describes the record on the first call and returns the same object afterwards; C++ makes the
// initialisation of a local static happen once even with several threads. A new account needs its
// two members in the class and both a "cd" and a "nu" column here.
const RecordMeta& TEmpresaContabil::Meta() {
  static const RecordMeta meta = [] {
    // Filled by push_back because unique_ptr cannot be copied, which an initialiser list would
    // require.
    std::vector<std::unique_ptr<Column>> c;
    // The eighteen record codes, marked FK: nine for "autpagto", eight for "duplicata", which has
    // no "taxa", and the one for "jurosantecipacao".
    c.push_back(col(&TEmpresaContabil::cdplcontaautpagtoabatimento, "cdplcontaautpagtoabatimento", FK));
    c.push_back(col(&TEmpresaContabil::cdplcontaautpagtodesconto, "cdplcontaautpagtodesconto", FK));
    c.push_back(col(&TEmpresaContabil::cdplcontaautpagtodevolucao, "cdplcontaautpagtodevolucao", FK));
    c.push_back(col(&TEmpresaContabil::cdplcontaautpagtojuros, "cdplcontaautpagtojuros", FK));
    c.push_back(col(&TEmpresaContabil::cdplcontaautpagtomulta, "cdplcontaautpagtomulta", FK));
    c.push_back(col(&TEmpresaContabil::cdplcontaautpagtonegativo, "cdplcontaautpagtonegativo", FK));
    c.push_back(col(&TEmpresaContabil::cdplcontaautpagtopositivo, "cdplcontaautpagtopositivo", FK));
    c.push_back(col(&TEmpresaContabil::cdplcontaautpagtotarifa, "cdplcontaautpagtotarifa", FK));
    c.push_back(col(&TEmpresaContabil::cdplcontaautpagtotaxa, "cdplcontaautpagtotaxa", FK));
    c.push_back(col(&TEmpresaContabil::cdplcontaduplicataabatimento, "cdplcontaduplicataabatimento", FK));
    c.push_back(col(&TEmpresaContabil::cdplcontaduplicatadesconto, "cdplcontaduplicatadesconto", FK));
    c.push_back(col(&TEmpresaContabil::cdplcontaduplicatadevolucao, "cdplcontaduplicatadevolucao", FK));
    c.push_back(col(&TEmpresaContabil::cdplcontaduplicatajuros, "cdplcontaduplicatajuros", FK));
    c.push_back(col(&TEmpresaContabil::cdplcontaduplicatamulta, "cdplcontaduplicatamulta", FK));
    c.push_back(col(&TEmpresaContabil::cdplcontaduplicatanegativo, "cdplcontaduplicatanegativo", FK));
    c.push_back(col(&TEmpresaContabil::cdplcontaduplicatapositivo, "cdplcontaduplicatapositivo", FK));
    c.push_back(col(&TEmpresaContabil::cdplcontaduplicatatarifa, "cdplcontaduplicatatarifa", FK));
    c.push_back(col(&TEmpresaContabil::cdplcontajurosantecipacao, "cdplcontajurosantecipacao", FK));
    // The level codes, one for each code above and in the same order, as plain text columns
    // without the FK mark.
    c.push_back(col(&TEmpresaContabil::nuplcontaautpagtoabatimento, "nuplcontaautpagtoabatimento"));
    c.push_back(col(&TEmpresaContabil::nuplcontaautpagtodesconto, "nuplcontaautpagtodesconto"));
    c.push_back(col(&TEmpresaContabil::nuplcontaautpagtodevolucao, "nuplcontaautpagtodevolucao"));
    c.push_back(col(&TEmpresaContabil::nuplcontaautpagtojuros, "nuplcontaautpagtojuros"));
    c.push_back(col(&TEmpresaContabil::nuplcontaautpagtomulta, "nuplcontaautpagtomulta"));
    c.push_back(col(&TEmpresaContabil::nuplcontaautpagtonegativo, "nuplcontaautpagtonegativo"));
    c.push_back(col(&TEmpresaContabil::nuplcontaautpagtopositivo, "nuplcontaautpagtopositivo"));
    c.push_back(col(&TEmpresaContabil::nuplcontaautpagtotarifa, "nuplcontaautpagtotarifa"));
    c.push_back(col(&TEmpresaContabil::nuplcontaautpagtotaxa, "nuplcontaautpagtotaxa"));
    c.push_back(col(&TEmpresaContabil::nuplcontaduplicataabatimento, "nuplcontaduplicataabatimento"));
    c.push_back(col(&TEmpresaContabil::nuplcontaduplicatadesconto, "nuplcontaduplicatadesconto"));
    c.push_back(col(&TEmpresaContabil::nuplcontaduplicatadevolucao, "nuplcontaduplicatadevolucao"));
    c.push_back(col(&TEmpresaContabil::nuplcontaduplicatajuros, "nuplcontaduplicatajuros"));
    c.push_back(col(&TEmpresaContabil::nuplcontaduplicatamulta, "nuplcontaduplicatamulta"));
    c.push_back(col(&TEmpresaContabil::nuplcontaduplicatanegativo, "nuplcontaduplicatanegativo"));
    c.push_back(col(&TEmpresaContabil::nuplcontaduplicatapositivo, "nuplcontaduplicatapositivo"));
    c.push_back(col(&TEmpresaContabil::nuplcontaduplicatatarifa, "nuplcontaduplicatatarifa"));
    c.push_back(col(&TEmpresaContabil::nuplcontajurosantecipacao, "nuplcontajurosantecipacao"));
    // The columns are moved into the description, which also takes the base record's own. The
    // factory makes a blank record: codes 0 and level codes empty.
    return RecordMeta("empresacontabil", std::move(c), &TRegistroOrvane::Meta(),
                      [] { return std::make_unique<TEmpresaContabil>(); });
  }();
  return meta;
}

// For "juros" and "duplicata" the name becomes "nuplcontaduplicatajuros", and the text of that
// member is returned as a copy.
std::string TEmpresaContabil::tpcontaempresa(const std::string& anmcampo, const std::string& atblcampo) const {
  // Other tables are turned away before a column name is built from them.
  if (atblcampo != "duplicata" && atblcampo != "autpagto") return {};
  // Only these five parts are answered: "tarifa" has a column for both tables, yet it gives an
  // empty text here. std::get throws if the column does not hold a string, so the name must lead
  // to a "nu" column, as the prefix ensures.
  for (const char* parte : {"multa", "juros", "desconto", "abatimento", "devolucao"})
    if (anmcampo == parte)
      if (const Column* c = meta().find("nuplconta" + atblcampo + parte)) return std::get<std::string>(c->get(*this));
  return {};
}

}  // namespace orvane::accounting
