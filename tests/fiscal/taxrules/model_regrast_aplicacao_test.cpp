// The tax-rule engine filling items on a fixture database: the variants that
// fill invoice, entry and order items from the rule's lines, the steps for a
// line restricted to a state and regime, the scans whose passed-over lines
// leave their values written, and what each writer writes or leaves.
#include <gtest/gtest.h>

#include <algorithm>

#include "fiscal/taxrules/model/regrast.h"
#include "tests/fiscal/regrast_fixture.h"

namespace {

using namespace orvane::fiscal;
using orvane::fiscal::teste::L;
using orvane::fiscal::teste::pedido;
using orvane::fiscal::teste::St;
namespace db = orvane::platform::db;

// Runs the tax-rule engine on small rules built for each case and checks both its answer and what
// it wrote on the item. In the two table-driven tests, a case stores a rule under a fresh number,
// which is also its product's number, builds an invoice row, an order row or a TaxItem, calls one
// variant, and compares the fields it reads back. The first table covers which line is chosen, the
// second which fields each writer touches. The last test follows the ICMS code handed back to the
// row, and the inputs that find no rule. The answer and the written values are checked apart,
// because a call may return false and still leave a line's values behind.
class AplicacaoTest : public orvane::fiscal::teste::RegraFixture {};

// ---------------------------------------------------------------- items

// What an item holds after a variant ran, whatever its kind.
struct Resultado {
  // What the variant returned. It does not say whether something was written: a line that is
  // passed over gives false here with its number still in marca.
  bool ok = false;
  std::string nusticms;
  std::int32_t cdcfop = 0;
  double marca = 0;  // the written line's number (0: none written)
  double alicms = 0;
  // Tax rate and margin come from the line's ST row: St{35, 18, 40, 2} gives 18 here and 40 in
  // mva. Both stay 0 when no ST row was used.
  double alicmssubtrib = 0;
  double mva = 0;
  std::string nusticmsproduto;
};

// The digit is the variant's number; NotaLinha is variant 1 and PedidoLinha variant 9. NotaLinha,
// Nota2, Entrada3 and PedidoLinha work on a dataset row, the others on a TaxItem. A new value
// needs its own branch in executar: without one the switch does nothing and the result reads as
// false with no line written.
enum class Alvo { NotaLinha, Nota2, Entrada3, Entrada4, Saida5, Saida6, Entrada7, Saida8, PedidoLinha, Pedido10 };

// One call of the engine: the variant, the request and the arguments or earlier item values that
// some variants use. Values a variant does not take are ignored by executar, so a case sets just
// those that matter to it.
struct Chamada {
  // Must stay non-explicit, since the tables write a call as a nested brace list such as
  // {Alvo::NotaLinha, saidaSemCfop}, which an explicit constructor would refuse. Arguments are
  // positional, so reaching a late one means spelling out those before it.
  Chamada(Alvo a, TRegistroRegraST req, std::int32_t cfopArg = 0, bool cf = false, std::string codigo = {},
          double antes = 0, std::int32_t cfopDoItem = 0, bool um = false, std::int32_t cabecalho = 0)
      : alvo(a), r(std::move(req)), cfop(cfopArg), consumidor(cf), icms(std::move(codigo)), alicmsAntes(antes),
        cfopItem(cfopDoItem), umCFOP(um), cfopCabecalho(cabecalho) {}
  Alvo alvo;
  TRegistroRegraST r;
  std::int32_t cfop;        // the CFOP argument (2, 3, 4, 6)
  bool consumidor;
  std::string icms;         // the ICMS code argument or the row's product code
  // The ICMS rate the item holds before the call, used to tell a kept rate from a written one:
  // with 18 here, a "00" line at rate 0 leaves 18, and one at rate 12 leaves 12. Order rows do not
  // receive it.
  double alicmsAntes;
  // The CFOP already on the item; 0 means none. Variant 5 keeps such a CFOP (5949) where it would
  // otherwise put 5102.
  std::int32_t cfopItem;
  bool umCFOP;              // variant 2: the invoice type's answer
  // The CFOP of the invoice header, passed to variant 2 alone. With umCFOP true and 5101 here, the
  // 5101 line wins although the request is for state 33.
  std::int32_t cfopCabecalho;
};

// Builds the item that the variant works on, makes the call and copies the outcome into one common
// shape. Row variants read the dataset back and return inside the switch; TaxItem variants break
// out of it and are read by objeto at the end.
Resultado executar(std::int32_t produto, const Chamada& c) {
  Resultado out;
  // Reads a dataset row. An order row keeps its margin in almva and is left after that, so its
  // code, CFOP and product code stay at the defaults of Resultado, and cases for it cannot check
  // them.
  auto linha = [&](db::Dataset& ds, bool pedidoLinha) {
    out.marca = ds.field("alipi").asDouble();
    out.alicms = ds.field("alicms").asDouble();
    out.alicmssubtrib = ds.field("alicmssubtrib").asDouble();
    if (pedidoLinha) {
      out.mva = ds.field("almva").asDouble();
      return;
    }
    out.nusticms = ds.field("nusticms").asString();
    out.cdcfop = ds.field("cdcfop").asInteger();
    out.mva = ds.field("prmrgvladicionadoicmssubtrib").asDouble();
    out.nusticmsproduto = ds.field("nusticmsproduto").asString();
  };
  auto objeto = [&](const TaxItem& it) {
    out.nusticms = it.nusticms;
    out.cdcfop = it.cdcfop;
    // Variant 4 leaves alipi as it was, so the line's number is taken from alpis there. The larger
    // of the two works because nothing sets either field before the call; giving the item a
    // starting IPI or PIS rate here would spoil the mark.
    out.marca = std::max(it.alipi, it.alpis);
    out.alicms = it.alicms;
    out.alicmssubtrib = it.alicmssubtrib;
    // Invoice and order items hold the margin in different fields. Whichever was written is the
    // larger, as neither is set beforehand.
    out.mva = std::max(it.prmrgvladicionadoicmssubtrib, it.almva);
    out.nusticmsproduto = it.nusticmsproduto;
  };
  // Prepared for every variant, though the row variants build a dataset of their own and never
  // look at it.
  TaxItem it;
  it.cdproduto = produto;
  it.alicms = c.alicmsAntes;
  it.cdcfop = c.cfopItem;
  switch (c.alvo) {
    case Alvo::NotaLinha:
    case Alvo::Nota2:
    case Alvo::Entrada3: {
      auto ds = orvane::fiscal::teste::linhaNota(produto, c.icms, c.alicmsAntes);
      // A 0 is not written, so the row keeps the CFOP that linhaNota gave it.
      if (c.cfopItem) ds->field("cdcfop").setInteger(c.cfopItem);
      // The overloads of GetRegraST are told apart by the types and order of their arguments, so
      // the bool, the integer CFOP and the string code must keep their types: an int in place of
      // consumidor could select another overload or none.
      if (c.alvo == Alvo::NotaLinha) out.ok = TModelRegraSt::GetRegraST(c.consumidor, *ds, c.r);
      if (c.alvo == Alvo::Nota2)
        out.ok = TModelRegraSt::GetRegraST(c.cfop, c.consumidor, *ds, c.r, c.umCFOP, c.cfopCabecalho);
      if (c.alvo == Alvo::Entrada3) out.ok = TModelRegraSt::GetRegraST(c.cfop, c.consumidor, *ds, c.r);
      linha(*ds, false);
      return out;
    }
    case Alvo::PedidoLinha: {
      // Order variants take just the state and regime out of the request; its CFOPs, the ICMS code
      // and the consumer flag play no part.
      auto ds = orvane::fiscal::teste::linhaPedido(produto);
      out.ok = TModelRegraSt::GetRegraSTPedidoOrcamento(*ds, c.r.cduf, c.r.tpregime);
      linha(*ds, true);
      return out;
    }
    case Alvo::Entrada4: out.ok = TModelRegraSt::GetRegraSTItEntradaCFOP(c.cfop, c.consumidor, c.r, it); break;
    case Alvo::Saida5: out.ok = TModelRegraSt::GetRegraST(c.icms, it, c.r); break;
    case Alvo::Saida6: out.ok = TModelRegraSt::GetRegraST(c.cfop, c.icms, c.r, it); break;
    case Alvo::Entrada7: out.ok = TModelRegraSt::GetRegraSTItEntrada(c.icms, it, c.r); break;
    case Alvo::Saida8: out.ok = TModelRegraSt::GetRegraST(c.consumidor, it, c.r, c.icms); break;
    case Alvo::Pedido10: out.ok = TModelRegraSt::GetRegraSTPedidoOrcamento(it, c.r.cduf, c.r.tpregime); break;
  }
  objeto(it);
  return out;
}

struct CasoItem {
  const char* what;
  std::vector<L> linhas;
  Chamada chamada;
  bool ok;
  double marca;  // the line last written (0: none)
  std::string nusticms;
  double alicms = 0;
  std::int32_t cdcfop = -1;  // -1: not checked
  double alicmssubtrib = 0;
  double mva = 0;
};

TEST_F(AplicacaoTest, ItemsAreFilledFromTheLineTheStepsAndScansChoose) {
  // State 0 behaves as the company's own state in these cases: the ST row of state 35 is the one
  // applied, and 5102 is chosen over 6102.
  const TRegistroRegraST saidaSemCfop = pedido("S", "saida", 0, 1);
  const TRegistroRegraST entradaSemCfop = pedido("E", "entrada", 0, 1);
  const TRegistroRegraST saidaOutraUf = pedido("S", "saida", 33, 1);
  // Carries the CFOPs for inside and outside the state. With state 0 the item ends with 5102; the
  // same pair with state 33 ends with 6102.
  const TRegistroRegraST normais = pedido("S", "saida", 0, 1, 5102, 6102);
  const CasoItem cases[] = {
      // Scan A (variant 1 and 8)
      {"A, saida: 102 then 00 over it, the normal-regime flag stops 20", {L{5102, "102"}, L{5101, "00"}, L{5102, "20"}},
       {Alvo::NotaLinha, saidaSemCfop}, true, 2, "00"},
      {"A, entrada: the last accepted line stays", {L{1102, "00"}, L{1102, "20"}}, {Alvo::NotaLinha, entradaSemCfop},
       true, 2, "20"},
      {"A, saida: 6401 is never taken by the code length", {L{6401, "102"}}, {Alvo::NotaLinha, saidaOutraUf}, false, 0,
       ""},
      {"A, saida: 6401 taken as a normal-regime line", {L{6401, "00"}}, {Alvo::NotaLinha, saidaOutraUf}, true, 1, "00"},
      {"A: a line with an ST row of the state is written with it and stops",
       {L{5102, "102"}, L{5405, "60", 0, 0, 0, {St{35, 18, 40, 2}}}, L{5102, "00"}}, {Alvo::NotaLinha, saidaSemCfop},
       true, 2, "60", 0, 5405, 18, 40},
      {"A with a CFOP carrying ST: the line and its ST row",
       {L{5405, "10", 0, 0, 0, {St{33, 1, 1, 1}}}, L{5405, "60", 0, 0, 0, {St{35, 18, 40, 2}}}},
       {Alvo::NotaLinha, pedido("S", "saida", 0, 1, 0, 0, 5405, 6403)}, true, 2, "60", 0, 5405, 18, 40},
      {"A with a CFOP: a line whose ST rows are of other states is passed over, its values stay",
       {L{5102, "00", 0, 0, 0, {St{33, 1, 1, 1}}}, L{6102, "20"}}, {Alvo::NotaLinha, normais}, false, 1, "00", 0, 5102},
      {"A with a CFOP: an ST row of the request's own state stops", {L{6102, "00", 0, 0, 0, {St{33, 17, 35, 1}}}, L{6102, "20"}},
       {Alvo::NotaLinha, pedido("S", "saida", 33, 1, 5102, 6102)}, true, 1, "00", 0, 6102},
      {"A with a CFOP: a line without ST rows stops", {L{6102, "20"}, L{5102, "00"}, L{5102, "20"}},
       {Alvo::NotaLinha, normais}, true, 2, "00", 0, 5102},
      {"final consumer: 101 becomes 102", {L{5102, "101"}}, {Alvo::NotaLinha, saidaSemCfop, 0, true}, true, 1, "102"},
      {"not a final consumer: 101 stays", {L{5102, "101"}}, {Alvo::NotaLinha, saidaSemCfop, 0, false}, true, 1, "101"},
      {"variant 8, final consumer: 101 becomes 102", {L{5102, "101"}}, {Alvo::Saida8, saidaSemCfop, 0, true}, true, 1,
       "102"},
      {"00 at rate 0 keeps the item's 18", {L{5102, "00", 0, 0, 0}}, {Alvo::NotaLinha, saidaSemCfop, 0, false, "", 18},
       true, 1, "00", 18},
      {"00 at rate 12 writes 12", {L{5102, "00", 0, 0, 12}}, {Alvo::NotaLinha, saidaSemCfop, 0, false, "", 18}, true, 1,
       "00", 12},
      {"20 at rate 0 writes 0", {L{5102, "20", 0, 0, 0}}, {Alvo::NotaLinha, saidaSemCfop, 0, false, "", 18}, true, 1,
       "20", 0},
      {"variant 8: 00 at rate 0 keeps the item's 18", {L{5102, "00"}}, {Alvo::Saida8, saidaSemCfop, 0, false, "", 18},
       true, 1, "00", 18},
      {"a line restricted to another state is still a candidate", {L{5102, "00", 41}},
       {Alvo::NotaLinha, saidaSemCfop}, true, 1, "00"},
      {"an entry line does not fit an exit", {L{1102, "00"}}, {Alvo::NotaLinha, saidaSemCfop}, false, 0, ""},
      {"a line of another regime does not fit", {L{5102, "00", 0, 2}}, {Alvo::NotaLinha, saidaSemCfop}, false, 0, ""},
      // State-and-regime steps
      {"the state-and-regime line, the first of the rule", {L{6102, "20", 33, 1}, L{6102, "00"}},
       {Alvo::NotaLinha, saidaOutraUf}, true, 1, "20"},
      {"states restricted, no regime: no state-and-regime step", {L{6102, "00"}, L{6102, "20", 33}},
       {Alvo::NotaLinha, saidaOutraUf}, true, 1, "00"},
      {"a state-and-regime line that does not fit is ignored", {L{6102, "00"}, L{5102, "20", 33, 1}},
       {Alvo::NotaLinha, saidaOutraUf}, true, 1, "00"},
      {"variant 2: the header CFOP's line without the fit test", {L{6102, "00"}, L{5101, "20"}},
       {Alvo::Nota2, saidaOutraUf, 6102, false, "", 0, 0, true, 5101}, true, 2, "20", 0, 5101},
      {"variant 2: state, regime and CFOP", {L{6102, "00", 33, 1}, L{6102, "20", 33, 1}, L{6108, "41", 33, 1}},
       {Alvo::Nota2, saidaOutraUf, 6108}, true, 3, "41", 0, 6108},
      {"variant 3: state, regime and CFOP before state and regime", {L{2102, "00", 33, 1}, L{2403, "10", 33, 1}},
       {Alvo::Entrada3, pedido("E", "entrada", 33, 1), 2403}, true, 2, "10", 0, 2403},
      // Scan B (variants 2, 3 and 4)
      {"B, saida: 00 alone leaves the result false, its values written", {L{5102, "00"}, L{5102, "20"}},
       {Alvo::Entrada3, saidaSemCfop}, false, 1, "00"},
      {"B, saida: 102 is taken and stops", {L{5102, "102"}, L{5102, "00"}}, {Alvo::Entrada3, saidaSemCfop}, true, 1,
       "102"},
      {"B, entrada: the first accepted line stops", {L{1102, "00"}, L{1102, "20"}}, {Alvo::Entrada3, entradaSemCfop},
       true, 1, "00"},
      {"B, variant 4: the entry item", {L{1102, "00"}, L{1102, "20"}}, {Alvo::Entrada4, entradaSemCfop}, true, 1, "00"},
      {"B, variant 4 with its CFOP", {L{1102, "00"}, L{1403, "10"}}, {Alvo::Entrada4, entradaSemCfop, 1403}, true, 2,
       "10", 0, 1403},
      // Scan C (variants 5 and 6)
      {"variant 5: no line of the chosen CFOP, the item takes it", {L{5101, "00"}}, {Alvo::Saida5, normais, 0, false, "00"},
       true, 0, "", 0, 5102},
      {"variant 5: the item keeps its own CFOP", {L{5101, "00"}},
       {Alvo::Saida5, normais, 0, false, "00", 0, 5949}, true, 0, "", 0, 5949},
      {"variant 5: no fitting line", {L{6101, "00"}}, {Alvo::Saida5, normais, 0, false, "00"}, false, 0, "", 0, 5102},
      {"variant 5: the line of the chosen CFOP", {L{5101, "20"}, L{5102, "00"}}, {Alvo::Saida5, normais, 0, false, "00"},
       true, 2, "00", 0, 5102},
      {"variant 6 without a CFOP: the first fitting line", {L{6102, "20"}, L{5102, "00"}, L{5101, "41"}},
       {Alvo::Saida6, saidaSemCfop}, true, 2, "00", 0, 5102},
      {"variant 6 with its CFOP", {L{5102, "00"}, L{5101, "41"}}, {Alvo::Saida6, saidaSemCfop, 5101}, true, 2, "41", 0,
       5101},
      // Scan D (variant 7)
      {"variant 7: the first fitting line of the CFOP", {L{1101, "00"}, L{1102, "20"}, L{1102, "41"}},
       {Alvo::Entrada7, pedido("E", "entrada", 0, 1, 1102, 2102), 0, false, "00"}, true, 2, "20", 0, 1102},
      {"variant 7 without a CFOP: the first fitting line", {L{5102, "20"}, L{1102, "41"}},
       {Alvo::Entrada7, entradaSemCfop, 0, false, "00"}, true, 2, "41", 0, 1102},
      // Orders (variants 9 and 10)
      {"order in the own state: a 6102 state-and-regime line is not taken, the scan skips it",
       {L{6102, "00", 35, 1}, L{5102, "00"}}, {Alvo::PedidoLinha, pedido("S", "saida", 35, 1)}, true, 2, ""},
      {"order: a regime line without ST rows writes over the general line",
       {L{5102, "00"}, L{5101, "00", 0, 2}, L{5101, "00", 0, 1}}, {Alvo::Pedido10, pedido("S", "saida", 35, 1)}, true,
       3, ""},
      {"order: the line with an ST row of the state, with it",
       {L{6102, "00"}, L{6403, "10", 0, 0, 0, {St{33, 17, 35, 1}}}}, {Alvo::PedidoLinha, pedido("S", "saida", 33, 1)},
       true, 2, "", 0, -1, 17, 35},
      {"order: a CFOP not allowed on orders is skipped", {L{5103, "00"}}, {Alvo::Pedido10, pedido("S", "saida", 0, 1)},
       false, 0, ""},
      {"order to another state: foreign-trade lines are skipped", {L{7101, "41"}, L{6102, "00"}},
       {Alvo::Pedido10, pedido("S", "saida", 33, 1)}, true, 2, ""},
      {"order abroad", {L{7101, "41"}, L{5102, "00"}}, {Alvo::Pedido10, pedido("S", "saida", 99, 1)}, true, 1, ""},
      {"order: the state step writes its line", {L{5102, "00"}, L{6102, "20", 33, 2}},
       {Alvo::Pedido10, pedido("S", "saida", 33, 2)}, true, 2, ""},
  };
  std::int32_t cd = 100;
  for (const CasoItem& c : cases) {
    SCOPED_TRACE(c.what);
    // Raised before use so that no case meets the rule or product of an earlier one; the number
    // serves as both.
    ++cd;
    regra(cd, c.linhas);
    const Resultado got = executar(cd, c.chamada);
    EXPECT_EQ(got.ok, c.ok);
    EXPECT_DOUBLE_EQ(got.marca, c.marca);
    // Order cases leave nusticms empty in the table because it is not compared for them.
    if (c.chamada.alvo != Alvo::PedidoLinha && c.chamada.alvo != Alvo::Pedido10) {
      EXPECT_EQ(got.nusticms, c.nusticms);
    }
    // A case that writes no line expects the earlier rate without stating it. One that writes a
    // line and keeps the rate must state it, as the 18 of the "00" at rate 0 cases does.
    EXPECT_DOUBLE_EQ(got.alicms, c.alicms == 0 && c.marca == 0 ? c.chamada.alicmsAntes : c.alicms);
    if (c.cdcfop >= 0) {
      EXPECT_EQ(got.cdcfop, c.cdcfop);
    }
    // Compared in every case, so a case that names no ST values also proves that none were
    // written.
    EXPECT_DOUBLE_EQ(got.alicmssubtrib, c.alicmssubtrib);
    EXPECT_DOUBLE_EQ(got.mva, c.mva);
  }
}

TEST_F(AplicacaoTest, EachWriterWritesItsOwnFieldsAndSkipsTheEmptyOnesItMust) {
  // Lines 5102 and 1102 ("00", IPI rate 1 or 2 as their number) either with
  // the base reduction, credit base, destination rate and FCP all empty, or set.
  struct Antes {
    // Each starting value differs from what the rule can write, so kept, overwritten and cleared
    // can be told apart. For the destination rate 17 means kept, 18 written from the rule and 0
    // cleared by an empty column. IPI starts at 9 because the lines give 1 or 2.
    double alicmsred = 3, picmsufdest = 17, pfcp = 1, alipi = 9;
    std::string cdbccalculocredito = "01", boipibcicms = "S";
  };
  struct Depois {
    double alicmsred, picmsufdest, pfcp, alipi;
    std::string cdbccalculocredito, boipibcicms;
  };
  struct Case {
    const char* what;
    Alvo alvo;
    // True leaves the four columns as regra stored them; false fills them by the UPDATE below.
    bool vazios;
    Depois want;
  };
  const Antes a;
  // W1 and W3 skip empty columns, while W2 writes them as 0 and never touches the credit base. W4
  // and W5 leave the destination rate and FCP alone even when the rule has them; W5 also leaves
  // the IPI rate and boipibcicms, but takes the credit base. The order writers change the base
  // reduction, the IPI rate and boipibcicms, and W6 clears the reduction when the column is empty.
  const Case cases[] = {
      {"W1 empty", Alvo::NotaLinha, true, {3, 17, 1, 1, "01", "N"}},
      {"W1 set", Alvo::NotaLinha, false, {10, 18, 2, 1, "02", "N"}},
      {"W2 empty", Alvo::Saida6, true, {0, 0, 0, 1, "01", "N"}},
      {"W2 set", Alvo::Saida6, false, {10, 18, 2, 1, "01", "N"}},
      {"W3 empty", Alvo::Saida8, true, {3, 17, 1, 1, "01", "N"}},
      {"W3 set", Alvo::Saida8, false, {10, 18, 2, 1, "02", "N"}},
      {"W4 empty", Alvo::Entrada7, true, {3, 17, 1, 2, "01", "N"}},
      {"W4 set", Alvo::Entrada7, false, {10, 17, 1, 2, "01", "N"}},
      {"W5 empty", Alvo::Entrada4, true, {3, 17, 1, 9, "01", "S"}},
      {"W5 set", Alvo::Entrada4, false, {10, 17, 1, 9, "02", "S"}},
      {"W6 empty", Alvo::PedidoLinha, true, {0, 17, 1, 1, "01", "N"}},
      {"W7 set", Alvo::Pedido10, false, {10, 17, 1, 1, "01", "N"}},
  };
  std::int32_t cd = 300;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ++cd;
    // An exit fits just the first line and an entry just the second, which is why the expected IPI
    // rate is 1 for exits and 2 for entries. The UPDATE selects by rule, so both lines get the
    // same four values.
    regra(cd, {L{5102, "00"}, L{1102, "00"}});
    if (!c.vazios)
      conn.execute(
          "UPDATE itregrast SET alicmsred = 10, cdbccalculocredito = '02', alicmsdestino = 18, alfcp = 2 WHERE "
          "cdregrast = :r",
          {{"r", cd}});
    const bool entrada = c.alvo == Alvo::Entrada7 || c.alvo == Alvo::Entrada4;
    const TRegistroRegraST r = entrada ? pedido("E", "entrada", 0, 1) : pedido("S", "saida", 0, 1);
    Depois got{};
    if (c.alvo == Alvo::NotaLinha || c.alvo == Alvo::PedidoLinha) {
      auto ds = c.alvo == Alvo::NotaLinha ? teste::linhaNota(cd) : teste::linhaPedido(cd);
      ds->field("alicmsred").setDouble(a.alicmsred);
      ds->field("alipi").setDouble(a.alipi);
      ds->field("boipibcicms").setString(a.boipibcicms);
      if (c.alvo == Alvo::NotaLinha) {
        ds->field("picmsufdest").setDouble(a.picmsufdest);
        ds->field("pfcp").setDouble(a.pfcp);
        ds->field("cdbccalculocredito").setString(a.cdbccalculocredito);
        EXPECT_TRUE(TModelRegraSt::GetRegraST(false, *ds, r));
        got = {ds->field("alicmsred").asDouble(), ds->field("picmsufdest").asDouble(), ds->field("pfcp").asDouble(),
               ds->field("alipi").asDouble(), ds->field("cdbccalculocredito").asString(),
               ds->field("boipibcicms").asString()};
      } else {
        // State 0 and regime 1 repeat what r holds, as this variant takes them directly.
        EXPECT_TRUE(TModelRegraSt::GetRegraSTPedidoOrcamento(*ds, 0, 1));
        // Destination rate, FCP and credit base are not read from an order row. The starting
        // values are put in their place, so those three comparisons tell nothing about W6.
        got = {ds->field("alicmsred").asDouble(), a.picmsufdest, a.pfcp, ds->field("alipi").asDouble(),
               a.cdbccalculocredito, ds->field("boipibcicms").asString()};
      }
    } else {
      TaxItem it;
      it.cdproduto = cd;
      it.alicmsred = a.alicmsred;
      it.pICMSUFDest = a.picmsufdest;
      it.pfcp = a.pfcp;
      it.alipi = a.alipi;
      it.cdbccalculocredito = a.cdbccalculocredito;
      it.boipibcicms = a.boipibcicms;
      // Exactly one of the tests below matches a TaxItem case. A variant added to the table
      // without a call here keeps ok false and fails.
      bool ok = false;
      // CFOP 0 means that none is given, so the first fitting line is used.
      if (c.alvo == Alvo::Saida6) ok = TModelRegraSt::GetRegraST(0, "00", r, it);
      if (c.alvo == Alvo::Saida8) ok = TModelRegraSt::GetRegraST(false, it, r, "00");
      if (c.alvo == Alvo::Entrada7) ok = TModelRegraSt::GetRegraSTItEntrada("00", it, r);
      if (c.alvo == Alvo::Entrada4) ok = TModelRegraSt::GetRegraSTItEntradaCFOP(0, false, r, it);
      if (c.alvo == Alvo::Pedido10) ok = TModelRegraSt::GetRegraSTPedidoOrcamento(it, 0, 1);
      EXPECT_TRUE(ok);
      got = {it.alicmsred, it.pICMSUFDest, it.pfcp, it.alipi, it.cdbccalculocredito, it.boipibcicms};
    }
    EXPECT_DOUBLE_EQ(got.alicmsred, c.want.alicmsred);
    EXPECT_DOUBLE_EQ(got.picmsufdest, c.want.picmsufdest);
    EXPECT_DOUBLE_EQ(got.pfcp, c.want.pfcp);
    EXPECT_DOUBLE_EQ(got.alipi, c.want.alipi);
    EXPECT_EQ(got.cdbccalculocredito, c.want.cdbccalculocredito);
    EXPECT_EQ(got.boipibcicms, c.want.boipibcicms);
  }
}

TEST_F(AplicacaoTest, TheCodeHandedBackGoesToTheProductCodeOfTheRow) {
  // The product's code carries ST and the rule has a line of the request's
  // state: ObterCFOP chooses that line's CFOP and hands its code back, which
  // the row's product code then takes.
  regra(60, {L{6403, "10", 33, 0, 0, {St{33, 17, 35, 1}}}, L{6102, "00"}});
  // Code "60" makes this an ST product, which sends the choice to the request's ST CFOPs rather
  // than to 5102 and 6102.
  auto ds = teste::linhaNota(60, "60");
  EXPECT_TRUE(TModelRegraSt::GetRegraST(false, *ds, pedido("S", "saida", 33, 1, 5102, 6102, 5405, 6404)));
  // The request offers 6404 for ST outside the state, so 6403 can only have come from the rule's
  // line.
  EXPECT_EQ(ds->field("cdcfop").asInteger(), 6403);
  EXPECT_EQ(ds->field("nusticmsproduto").asString(), "10");
  EXPECT_DOUBLE_EQ(ds->field("alicmssubtrib").asDouble(), 17);

  // Without a handed-back code the row's product code stays.
  auto outra = teste::linhaNota(60, "00");
  // Same rule and request, but the product code "00" carries no ST: the choice is the ordinary
  // 6102, found on the second line.
  EXPECT_TRUE(TModelRegraSt::GetRegraST(false, *outra, pedido("S", "saida", 33, 1, 5102, 6102, 5405, 6404)));
  EXPECT_EQ(outra->field("cdcfop").asInteger(), 6102);
  EXPECT_EQ(outra->field("nusticmsproduto").asString(), "00");

  // A row without a product, a product without a rule: nothing at all.
  auto vazia = teste::linhaNota(0);
  // Null, not 0, is what marks the row as having no product.
  vazia->field("cdproduto").setNull();
  EXPECT_FALSE(TModelRegraSt::GetRegraST(false, *vazia, pedido("S", "saida", 0, 1)));
  produto(61, 0, 0);
  TaxItem item;
  item.cdproduto = 61;
  // The std::string is spelled out because a bare literal turns into bool by a standard
  // conversion, which overload resolution ranks ahead of building a string.
  EXPECT_FALSE(TModelRegraSt::GetRegraST(std::string("00"), item, pedido("S", "saida", 0, 1, 5102, 6102)));
  // Without a rule the request's 5102 is not put on the item. This differs from a rule with no
  // fitting line, where variant 5 also returns false but leaves 5102.
  EXPECT_EQ(item.cdcfop, 0);
}

}  // namespace
