// The placeholders of e-mail titles and bodies filled from a dataset's row:
// money as "###,###,##0.00", the three month forms of a date, any case, every
// occurrence, a value holding its own placeholder written once, and the
// placeholder of a column the dataset lacks kept.
#include <gtest/gtest.h>

#include "core/currency.h"
#include "core/datetime.h"
#include "messaging/email/model/eventoemail.h"
#include "platform/db/dataset.h"

namespace {

namespace db = orvane::platform::db;
using orvane::messaging::TModelEventoEmail;

TEST(EventoEmail, PlaceholdersAreFilledFromTheCurrentRow) {
  db::Dataset ds;
  ds.defineFields({db::FieldDef::of("NUSAIDA", db::FieldType::Integer), db::FieldDef::text("NMCLIENTE", 40),
                   db::FieldDef::numeric("VLTOTAL", 2), db::FieldDef::of("DTEMISSAO", db::FieldType::Date)});
  ds.open();
  ds.append();
  ds["NUSAIDA"].setInteger(71);
  ds["NMCLIENTE"].setString("<NMCLIENTE> LTDA");
  ds["VLTOTAL"].setCurrency(orvane::core::Currency::parse("1234567.5"));
  ds["DTEMISSAO"].setDate(orvane::core::Date::fromCivil(2026, 3, 5));
  ds.post();
  struct Caso {
    const char* modelo;
    const char* esperado;
  };
  for (const Caso& c : {Caso{"Nota <nusaida> de <NMCLIENTE>", "Nota 71 de <NMCLIENTE> LTDA"},
                        Caso{"Total <VLTOTAL>, <vltotal>", "Total 1.234.567,50, 1.234.567,50"},
                        Caso{"<DTEMISSAO>.mm_yyyy|<DTEMISSAO>.MMMM|<DTEMISSAO>.mm|<DTEMISSAO>",
                             "03/2026|março|03|05/03/2026"},
                        Caso{"Pedido <NUPEDIDO>", "Pedido <NUPEDIDO>"}}) {
    EXPECT_EQ(TModelEventoEmail::TratarTitulo(c.modelo, ds), c.esperado) << c.modelo;
    EXPECT_EQ(TModelEventoEmail::TratarAssunto(c.modelo, ds), c.esperado) << c.modelo;
  }
}

}  // namespace
