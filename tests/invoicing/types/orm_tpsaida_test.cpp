// The invoice type's CFOP for an item: the state, substitution, the second
// set of CFOPs, documents without recipient and sales abroad.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "invoicing/types/orm/tpsaida.h"
#include "tests/invoicing/fixture.h"

namespace {

using namespace orvane::invoicing;
using orvane::invoicingtest::NotaFixture;
using orvane::invoicingtest::recusa;

// Exercises how an invoice type picks the CFOP for an item, and how it judges whether its own CFOP
// fields are filled consistently. The first test sets up one type and varies series, tax code,
// item type, state and recipient around it, then empties fields to reach the fallbacks. The second
// builds a new type per case and checks three predicates together with the two refusals that
// depend on them.
class TpSaidaTest : public NotaFixture {};

TEST_F(TpSaidaTest, TheItemsCfopByStateSubstitutionAndItemType) {
  serie(9401, "55", 1);   // NF-e: has a recipient
  serie(9402, "2D", 1);   // receipt: no recipient
  // Each CFOP field gets a different number, so the returned value tells exactly which field was
  // chosen.
  TTpSaida t;
  t.cdempresa = 1;
  t.cdserie = 9401;
  t.cdcfopduf = 5102;
  t.cdcfopdufsubtrib = 5405;
  t.cdcfopfuf = 6102;
  t.cdcfopfufsubtrib = 6404;
  t.cdcfopeuf = 7102;
  // Item type 00 selects the first set and 04 the second. While both are named, another type such
  // as 07 matches neither and gives 0.
  t.cdtpitem = "00";
  t.cdtpitemoutro = "04";
  t.cdcfopdufoutro = 5101;
  t.cdcfopdufoutrosubtrib = 5401;
  t.cdcfopfufoutro = 6101;
  t.cdcfopfufoutrosubtrib = 6401;
  t.cdcfopeufoutro = 7101;
  struct Caso {
    const char* nome;
    std::int32_t cdserie;
    const char* icms;
    const char* tpitem;
    std::int32_t cduf;
    const char* destinatario;
    std::int32_t cfop;
  };
  // State 35 counts as the same state, 41 as another and 99 as abroad; tax codes 10 and 60 ask for
  // substitution. The type has no substitution CFOP for abroad, so that case takes the other-state
  // one, 6404. An empty recipient makes the receipt series ignore the state, 41 giving 5102, while
  // the 55 series still gives 6102.
  const std::vector<Caso> casos = {
      {"same state", 9401, "00", "00", 35, "cliente", 5102},
      {"other state", 9401, "00", "00", 41, "cliente", 6102},
      {"abroad", 9401, "00", "00", 99, "cliente", 7102},
      {"same state, substitution", 9401, "10", "00", 35, "cliente", 5405},
      {"other state, substitution", 9401, "60", "00", 41, "cliente", 6404},
      {"abroad, substitution", 9401, "10", "00", 99, "cliente", 6404},
      {"second set, other state", 9401, "00", "04", 41, "cliente", 6101},
      {"second set, same state, substitution", 9401, "10", "04", 35, "cliente", 5401},
      {"second set, abroad", 9401, "00", "04", 99, "cliente", 7101},
      {"third item type", 9401, "00", "07", 41, "cliente", 0},
      {"receipt without recipient", 9402, "00", "00", 41, "", 5102},
      {"receipt without recipient, substitution", 9402, "10", "00", 41, "", 5405},
      {"receipt to a customer", 9402, "00", "00", 41, "cliente", 6102},
      {"NF-e without recipient table", 9401, "00", "00", 41, "", 6102},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    t.cdserie = c.cdserie;
    EXPECT_EQ(t.ObterCFOPDestinatario(c.icms, c.tpitem, c.cduf, c.destinatario), c.cfop);
  }
  // A type naming one item type only gives every item its first set.
  t.cdserie = 9401;
  // With the second item type emptied, the same 07 that gave 0 in the table now gets 6102 from the
  // first set.
  t.cdtpitemoutro.clear();
  EXPECT_EQ(t.ObterCFOPDestinatario("00", "07", 41, "cliente"), 6102);
  // The simple chooser: the substitution CFOP when the plain one is missing.
  t.cdcfopduf = 0;
  // The in-state CFOP was just zeroed, so state 35 falls to 5405, while 41 still finds its plain
  // 6102.
  EXPECT_EQ(t.ObterCFOPDestinatario(35), 5405);
  EXPECT_EQ(t.ObterCFOPDestinatario(41), 6102);
}

// Which CFOPs a type fills decides whether it is complete; the refusals carry
// the type's own texts.
TEST_F(TpSaidaTest, TheCfopSetsOfATypeAreCompleteEmptyOrHalfFilled) {
  struct Caso {
    const char* nome;
    // The table fills these by position, and all are integers, so reordering them would compile
    // and silently test other fields.
    std::int32_t duf, fuf, dufst, fufst, euf;
    bool incompleto, vazio, umCfop;
  };
  // The in-state and other-state fields count as pairs: 5405 without its partner makes a type
  // incomplete even beside a full 5102 and 6102. An entirely empty type is not incomplete. The
  // last flag holds only for the plain pair alone; adding 7102 turns it off.
  const std::vector<Caso> casos = {
      {"nothing", 0, 0, 0, 0, 0, false, true, false},
      {"in-state only", 5102, 0, 0, 0, 0, true, false, false},
      {"other-state only", 0, 6102, 0, 0, 0, true, false, false},
      {"both plain", 5102, 6102, 0, 0, 0, false, false, true},
      {"both plain and abroad", 5102, 6102, 0, 0, 7102, false, false, false},
      {"plain pair, one substitution", 5102, 6102, 5405, 0, 0, true, false, false},
      {"substitution pair only", 0, 0, 5405, 6404, 0, false, false, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    TTpSaida t;
    t.cdcfopduf = c.duf;
    t.cdcfopfuf = c.fuf;
    t.cdcfopdufsubtrib = c.dufst;
    t.cdcfopfufsubtrib = c.fufst;
    t.cdcfopeuf = c.euf;
    EXPECT_EQ(t.cfopincompleto(), c.incompleto);
    EXPECT_EQ(t.CFOPNaoPreenchido(), c.vazio);
    EXPECT_EQ(t.preenchidoUmCFOP(), c.umCfop);
    // An empty type passes this check and is refused only by the next one, so a caller that needs
    // filled CFOPs has to run both.
    EXPECT_EQ(recusa([&] { t.VerificarConfiguracaoCFOP(); }),
              c.incompleto ? "As configurações de CFOP do tipo de nota fiscal estão incompletas favor corrigir antes "
                             "de continuar."
                           : "");
    EXPECT_EQ(recusa([&] { t.VerificarCFOPPreenchido(); }),
              c.vazio ? "As configurações de CFOP do tipo de nota fiscal não estão preenchidas." : "");
  }
}

}  // namespace
