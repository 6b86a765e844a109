/*
 * Converts and normalises fiscal codes without keeping state. The PIS and COFINS conversions share
 * one code table, in which a code's position is its enum value, so both directions go through
 * ordinal and codigo. The ICMS functions rewrite text codes, and the CFOP ones answer from the
 * database or from a number range.
 */
#include "masterdata/reference/model/fiscal.h"

#include <array>

#include "core/text.h"
#include "persistence/rotina/retornasql.h"

namespace orvane::masterdata {

namespace {
// The order must match both enums entry by entry, because values are cast from the position: "49"
// stands at index 9, which is stpisOutrasSaidas.
constexpr std::array<std::string_view, 33> kCstPisCofins = {
    "01", "02", "03", "04", "05", "06", "07", "08", "09", "49", "50", "51", "52", "53", "54", "55", "56",
    "60", "61", "62", "63", "64", "65", "66", "67", "70", "71", "72", "73", "74", "75", "98", "99"};

// An unknown code gives the table's size, 33, which is the value of the last entry in both enums.
std::size_t ordinal(std::string_view codigo) {
  for (std::size_t i = 0; i < kCstPisCofins.size(); ++i)
    if (kCstPisCofins[i] == codigo) return i;
  return kCstPisCofins.size();
}

// Any index beyond the table gives "00", so the cast values need no check by the callers.
std::string codigo(std::size_t i) { return i < kCstPisCofins.size() ? std::string(kCstPisCofins[i]) : "00"; }
}  // namespace

TZAZiCstPis TModelSTPIS::cst_pis(std::string_view nustpis) { return static_cast<TZAZiCstPis>(ordinal(nustpis)); }
std::string TModelSTPIS::nustpisdocst_pis(TZAZiCstPis cst) { return codigo(static_cast<std::size_t>(cst)); }

TZAZiCstCofins TModelStCofins::cst_cofins(std::string_view nustcofins) {
  return static_cast<TZAZiCstCofins>(ordinal(nustcofins));
}
std::string TModelStCofins::nustcofinsdocst_cofins(TZAZiCstCofins cst) { return codigo(static_cast<std::size_t>(cst)); }

bool TModelStICMS::se_nusticms_30_40_41(std::string_view nusticms) {
  return nusticms == "30" || nusticms == "40" || nusticms == "41";
}

std::string TModelStICMS::TratarCST(const std::string& anusticms,
                                    const std::function<bool(const std::string&)>& existe) {
  // Lengths count characters, not bytes, so that a letter written with two
  // bytes is never cut in half.
  const std::size_t n = core::utf8Length(anusticms);
  // When the list lacks "090" the result is "90"; "0102" has four characters and gives "90"
  // through the next test.
  if (n == 3) {
    if (existe(anusticms)) return anusticms;
    // Steps over UTF-8 continuation bytes, so the whole first character is dropped even when it
    // takes several bytes.
    std::size_t primeiro = 1;
    while (primeiro < anusticms.size() && (static_cast<unsigned char>(anusticms[primeiro]) & 0xC0) == 0x80) ++primeiro;
    return anusticms.substr(primeiro);
  }
  if (n > 3) return "90";
  return anusticms;
}

std::string TModelStICMS::TratarNUSTICMS(const std::string& a) {
  struct Par {
    std::string_view de, para;
  };
  static constexpr Par tabela[] = {{"000", "00"}, {"010", "10"}, {"020", "20"}, {"040", "40"},  {"041", "41"},
                                   {"050", "50"}, {"060", "60"}, {"090", "90"}, {"0400", "400"}, {"0500", "500"}};
  // Matches are exact and a code found in neither table comes back unchanged: "0500" gives "500",
  // "0102" gives "90", "102" stays.
  for (const Par& p : tabela)
    if (a == p.de) return std::string(p.para);
  static constexpr std::string_view noventa[] = {
      "",     "0",    "01",   "1",    "0101", "0102", "0103", "0201", "0202", "0203", "0900", "1101", "1201", "1500",
      "2101", "2102", "2103", "2201", "2500", "2900", "3101", "3201", "3500", "4101", "4500", "5101", "5102", "5201",
      "5500"};
  for (std::string_view s : noventa)
    if (a == s) return "90";
  return a;
}

bool TModelCFOP::boufdiferente(std::int32_t acdcfop) {
  return persistence::TGetSQL::getStr("select boufdiferente from cfop where cdcfop=:cdcfop", {{"cdcfop", acdcfop}}) ==
         "S";
}

bool TModelCFOP::cfopentrada(std::int32_t acdcfop) { return acdcfop >= 1000 && acdcfop <= 3999; }

}  // namespace orvane::masterdata
