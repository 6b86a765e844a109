// The postal-code fill of XRegistro: it needs the lookup services of the app library.
#include "session/classe/cep.h"
#include "session/rotina/strings.h"
#include "core/text.h"
#include "persistence/rotina/xregistro.h"

namespace orvane::persistence {

namespace db = platform::db;

bool XRegistro::ConsistirCep(db::Dataset& ds, const std::string& kind) {
  struct Columns {
    const char *street, *complement, *district, *cep, *municipality, *state;
  };
  static const Columns main{"dsendereco", "dscomplemento", "nmbairro", "nucep", "cdmunicipio", "cduf"};
  static const Columns collection{"dsendcbrnc", "dscomcbrnc", "nmbaicbrnc", "nucepcbrnc", "cdmunicipiocbrnc",
                                  "cdufcbrnc"};
  static const Columns site{"dsenderecoobra", "dscomplementoobra", "nmbairroobra", "nucepobra", "cdmunicipioobra",
                            "cdufobra"};
  const Columns& c = kind == "cbrnc" ? collection : kind == "obra" ? site : main;

  db::Field cep = ds.field(c.cep);
  if (cep.isNull() || cep.asString().empty()) return false;

  app::TCep lookup;
  lookup.cependereco().nucep = cep.asString();
  if (!lookup.BuscarCep()) return false;
  const app::TCepEndereco& a = lookup.cependereco();
  auto plain = [](const std::string& s) { return core::upperAscii(app::TXStr::RetiraAcentos(s, false)); };
  ds.field(c.street).setString(plain(a.dsendereco));
  ds.field(c.complement).setString(plain(a.dscomplemento));
  ds.field(c.district).setString(plain(a.nmbairro));
  if (!a.cduf.empty()) ds.field(c.state).setAsString(a.cduf);
  if (!a.cdmunicipio.empty()) ds.field(c.municipality).setAsString(a.cdmunicipio);
  if (ds.hasField("cdpais") && ds.field(c.state).asInt64() < 99) ds.field("cdpais").setInt64(1058);
  return true;
}

}  // namespace orvane::persistence
