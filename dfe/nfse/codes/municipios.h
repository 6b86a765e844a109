#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// The municipality codes of the few layouts that carry the federal revenue's TOM code
// in place of the IBGE code. The table is built into the program from
// dfe/nfse/data/municipios_tom.csv (or the published table named at build time).
namespace orvane::dfe::nfse {

struct MunicipioTOM {
  std::int32_t ibge;
  std::int32_t tom;
};

// The TOM code of the municipality (four digits, leading zeros kept); a code from 1 to
// 9999 without a row comes back as its own decimal text, any other code without a row
// as the empty text.
std::string CodIBGEToCodTOM(std::int32_t codIBGE);
// The IBGE code of the municipality whose TOM code the text holds, as decimal text;
// "-1" when there is no such row. The text is read as a whole number: leading blanks,
// one sign and leading zeros are taken ("33", "033", "0033", " 33"); an empty text or
// one holding any other character (a letter, a point, a trailing blank) gives "-1".
std::string CodTOMToCodIBGE(std::string_view codTOM);

// The rows of the table in ascending IBGE order.
std::span<const MunicipioTOM> tabelaMunicipiosTOM();

}  // namespace orvane::dfe::nfse
