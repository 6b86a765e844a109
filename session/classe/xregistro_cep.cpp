// The postal-code fill of XRegistro: it needs the lookup services of the app library.
#include "session/classe/cep.h"

#include <tuple>

#include "session/rotina/strings.h"
#include "core/text.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"

namespace orvane::persistence {

namespace db = platform::db;

// Fills one address of the row from its postal code; `kind` picks the set of columns. It returns
// true only after the row has been filled. No postal code, a failed lookup or a text too long for
// its column gives false with the row unchanged.
bool XRegistro::ConsistirCep(db::Dataset& ds, const std::string& kind) {
  struct Columns {
    const char *street, *complement, *district, *cep, *municipality, *state;
  };
  static const Columns main{"dsendereco", "dscomplemento", "nmbairro", "nucep", "cdmunicipio", "cduf"};
  static const Columns collection{"dsendcbrnc", "dscomcbrnc", "nmbaicbrnc", "nucepcbrnc", "cdmunicipiocbrnc",
                                  "cdufcbrnc"};
  static const Columns site{"dsenderecoobra", "dscomplementoobra", "nmbairroobra", "nucepobra", "cdmunicipioobra",
                            "cdufobra"};
  // Any kind other than "cbrnc" and "obra", the empty text included, works on the main address.
  const Columns& c = kind == "cbrnc" ? collection : kind == "obra" ? site : main;

  db::Field cep = ds.field(c.cep);
  if (cep.isNull() || cep.asString().empty()) return false;

  app::TCep lookup;
  lookup.cependereco().nucep = cep.asString();
  if (!lookup.BuscarCep()) return false;
  const app::TCepEndereco& a = lookup.cependereco();
  auto plain = [](const std::string& s) { return core::upperAscii(app::TXStr::RetiraAcentos(s, false)); };
  const std::string street = plain(a.dsendereco), complement = plain(a.dscomplemento), district = plain(a.nmbairro);
  // A text longer than its column is refused before any column of the row changes.
  for (const auto& [column, value, member] : {std::tuple{c.street, &street, "logradouro"},
                                              std::tuple{c.complement, &complement, "complemento"},
                                              std::tuple{c.district, &district, "bairro"}}) {
    // A size of 0 or less sets no limit; the length is counted in characters, not bytes.
    const int size = ds.field(column).def().size;
    if (size > 0 && core::utf8Length(*value) > static_cast<std::size_t>(size)) {
      session().interaction().inform("Resposta inválida do serviço de CEP: campo " + std::string(member) +
                                     " com mais de " + core::formatInt(size) + " caracteres.");
      return false;
    }
  }
  // These three replace the row's texts even when the answer left them empty, while state and
  // municipality keep their codes if the answer has none.
  ds.field(c.street).setString(street);
  ds.field(c.complement).setString(complement);
  ds.field(c.district).setString(district);
  if (!a.cduf.empty()) ds.field(c.state).setAsString(a.cduf);
  if (!a.cdmunicipio.empty()) ds.field(c.municipality).setAsString(a.cdmunicipio);
  // Reads the state after the lines above, so it sees the new code or, failing that, the one the
  // row already had.
  if (ds.hasField("cdpais") && ds.field(c.state).asInt64() < 99) ds.field("cdpais").setInt64(1058);
  return true;
}

}  // namespace orvane::persistence
