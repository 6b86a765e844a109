// The CT-e form's rules without widgets: the value cascade as fields are set
// by code, the parties and their insurance lines, the save's checks with their
// messages, the numbering and the status matrix.
#include <gtest/gtest.h>

#include <string>

#include "core/errors.h"
#include "session/reference/orm/cfop.h"
#include "persistence/classe/gerar.h"
#include "platform/db/query.h"
#include "tests/ui/fixture.h"
#include "invoicing/invoices/model/instalar.h"
#include "invoicing/invoices/orm/saidareferenciada.h"
#include "transport/cte/controller/form_cte.h"
#include "ui/record/classe/registro.h"

namespace {

namespace db = orvane::platform::db;
using orvane::core::Currency;
using orvane::transport::ConsultasCte;
using orvane::transport::TControllerFormCte;

// A literal that reads as text keeps cents exact: "34.09" is parsed, with no binary double in
// between, so amounts can be compared with EXPECT_EQ.
Currency C(const char* v) { return Currency::parse(v); }

// Runs the controller against real queries and a fake surface. Tests assign fields through the
// datasets, and the rules bound in SetUp react as they would to typing, so a test seldom calls the
// controller directly. A test that updates the company row has to call CarregarEmpresa again,
// since the session's company object holds the values loaded earlier.
class FormCteTest : public orvane::uitest::SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    // The RNTRC has to be there or NovoRegistro refuses the row, which would stop nearly every
    // test at novo(). Regime 3 is the starting point; the CFOP test switches to 1 to get situation
    // "SS".
    exec("update empresa set nurntrc='12345678', cduf=35, cdtpregime=3 where cdempresa=1");
    ASSERT_TRUE(sessao->empresa.CarregarEmpresa(1));
    sessao->uf.LerTudo();
    // These go into the session's list, not the database. 5353 is what the parties test expects
    // for two customers of state 35. The flag bocte "S" matters: a CFOP with "N" is refused as not
    // configured for CT-e.
    for (int cd : {5353, 6353}) {
      auto* f = sessao->cfop.New();
      f->cdcfop = cd;
      f->nusticms = "00";
      f->alicms = 12;
      f->bocte = "S";
    }
    // The CT-e session keeps pointers into the fixture's session rather than copies. A later
    // CarregarEmpresa is therefore seen by the controller, and the pointers must be dropped before
    // the fixture's session ends.
    auto& sc = orvane::transport::sessaoCte();
    sc.empresa = &sessao->empresa;
    sc.cfop = &sessao->cfop;
    sc.uf = &sessao->uf;
    // Series 1 starts with its sequence at 0 and model 57; type 1 points to it. A new CT-e takes
    // type 1, and through it the series and the model, so both rows must exist before novo().
    exec("insert into serie (cdempresa, cdserie, nmserie, nudocfiscalicms, nusequencia, boativar) values (1, 1, 'CTE', "
         "'57', 0, 'S')");
    exec("insert into tpcte (cdempresa, cdtpcte, nmtpcte, cdserie) values (1, 1, 'NORMAL', 1)");
    exec("insert into rmatividade (cdempresa, cdrmatividade, nmrmatividade) values (1, 1, 'COMERCIO')");
    // A minimal form: edtcodigo receives the drawn number in Numerar. Tests that look at
    // visibility or focus add the controls they need to the surface themselves.
    for (const char* n : {"pnl", "edtcodigo"}) surface.add(n, orvane::platform::widgets::ControlKind::Label);
    c = std::make_unique<ConsultasCte>();
    ctl = std::make_unique<TControllerFormCte>(*c, surface, orvane::transport::TelaFormCte{});
    // The header query and its details are opened before LigarCampos binds the rules. From that
    // call on, setting a field runs the controller's reactions, so test data inserted by SQL
    // beforehand triggers none of them.
    c->qry->open();
    c->abrirDetalhes();
    ctl->LigarCampos();
  }
  // Goes backwards through SetUp: the controller was built on *c, so it is released first. The
  // CT-e session is emptied before the base class tears down the objects its pointers refer to;
  // otherwise they would dangle into the next test.
  void TearDown() override {
    ctl.reset();
    c.reset();
    orvane::transport::sessaoCte() = {};
    SessionFixture::TearDown();
  }
  // The row has to be in insert state before NovoRegistro fills it with defaults. A refusal raised
  // there is not caught here, so a test can wrap the whole call in erro().
  void novo() {
    c->qry->append();
    ctl->NovoRegistro();
  }
  // A customer in SP with an address and a line of business; `seguradora`
  // names its insurer in its CT-e settings.
  void cliente(std::int64_t cd, std::int64_t seguradora = 0, const char* contrato = "") {
    // State 35 and municipality 3550308 are what the tests expect in the start place. Line of
    // business 1 is the row inserted in SetUp. The name is built from the code, so customer 2 is
    // "CLIENTE 2".
    exec("insert into cliente (cdempresa, cdcliente, nmcliente, tppessoa, cduf, cdmunicipio, cdpais, dsnumero, "
         "cdindiedest, cdrmatividade) values (1, :c, :n, 'J', 35, 3550308, 1058, '10', 1, 1)",
         {{"c", cd}, {"n", "CLIENTE " + std::to_string(cd)}});
    // The policy is written even when no insurer is given: customer 3 has "AP3", and customer 2
    // has "AP2" with or without insurer 70. An insurer of 0 stands for none.
    exec("insert into clientecte (cdempresa, cdcliente, cdfornecedor, nuapolice, nucontrato) values (1, :c, :f, :p, :k)",
         {{"c", cd}, {"f", seguradora}, {"p", "AP" + std::to_string(cd)}, {"k", std::string(contrato)}});
  }
  db::Dataset& q() { return *c->qry; }
  Currency v(const char* f) { return q().field(f).asCurrency(); }
  // Turns a refusal into its text so that a check fits on one line. An empty result means nothing
  // was thrown. Another standard exception comes back with the prefix "outra: ", so the right
  // words from the wrong exception type still fail the comparison. The ValidationError handler
  // stands first so that its message is returned bare.
  std::string erro(const std::function<void()>& f) {
    try {
      f();
    } catch (const orvane::core::ValidationError& e) {
      return e.what();
    } catch (const std::exception& e) {
      return std::string("outra: ") + e.what();
    }
    return {};
  }

  // Declaration order counts here: members are destroyed in reverse, so the controller would go
  // before the queries, and the queries before the surface, even if TearDown had not reset them.
  orvane::uitest::FakeSurface surface;
  std::unique_ptr<ConsultasCte> c;
  std::unique_ptr<TControllerFormCte> ctl;
};

// The values come from three places: fixed defaults such as status "98" and taker type 4, then
// series and model through type 1, then RNTRC and issue state from the company.
TEST_F(FormCteTest, ANewCteTakesItsDefaultsAndType) {
  novo();
  EXPECT_EQ(q().field("nustdocumento").asString(), "98");
  EXPECT_EQ(q().field("cdctetptomador").asInteger(), 4);
  EXPECT_EQ(q().field("cdtpfrete").asString(), "2");
  EXPECT_EQ(q().field("cdtpcte").asInteger(), 1);
  EXPECT_EQ(q().field("cdserie").asInteger(), 1);
  EXPECT_EQ(q().field("nudocfiscalicms").asString(), "57");
  EXPECT_EQ(q().field("nurntrc").asString(), "12345678");
  EXPECT_EQ(q().field("cdufemissao").asInteger(), 35);

  // The pending row is cancelled before the second novo() appends another. The null column is
  // loaded as empty text, which the assertion on nurntrc confirms before the refusal is tested, so
  // a failure there points at the loading and not at the rule.
  q().cancel();
  exec("update empresa set nurntrc=null where cdempresa=1");
  ASSERT_TRUE(sessao->empresa.CarregarEmpresa(1));
  ASSERT_EQ(sessao->empresa.nurntrc, "");
  EXPECT_EQ(erro([&] { novo(); }), "Número do RNTRC é um campo obrigatório no cadastro=>Empresa.");
}

// The first type brings its defaults, and the company's own forecast kinds and form of
// payment are set after them, so the company's choice stands where both have one.
TEST_F(FormCteTest, TheCompanysChoicesStandOverTheFirstTypesDefaults) {
  // The type and the company get different values in the three fields they share (1 and 2, 2 and
  // 4, 2 and 5), so the result tells which source was written last. Service 3 exists on the type
  // alone and must survive.
  exec("update tpcte set cdcteformapagamento=1, cdctetpprevisaoentrega=2, cdctetpprevisaoentregah=2, "
       "cdctetpservico=3 where cdempresa=1 and cdtpcte=1");
  exec("update empresa set cdcteformapagamento=2, cdctetpprevisaoentrega=4, cdctetpprevisaoentregah=5 "
       "where cdempresa=1");
  ASSERT_TRUE(sessao->empresa.CarregarEmpresa(1));
  novo();
  EXPECT_EQ(q().field("cdcteformapagamento").asInteger(), 2);
  EXPECT_EQ(q().field("cdctetpprevisaoentrega").asInteger(), 4);
  EXPECT_EQ(q().field("cdctetpprevisaoentregah").asInteger(), 5);
  EXPECT_EQ(q().field("cdctetpservico").asInteger(), 3);  // the company has none of its own
}

TEST_F(FormCteTest, ServiceValueAndValueToReceiveFollowEveryComponent) {
  novo();
  q().field("nusticms").setString("00");
  q().field("alicms").setDouble(12);
  // The six components add up to 1000 + 50 + 10 + 5 + 120 + 15 = 1200.00. Each assignment
  // recomputes the total, which flows on to the value to receive and the ICMS base; at 12 % the
  // tax is 144.00.
  q().field("vlfrete").setCurrency(C("1000.00"));
  q().field("vlpedagio").setCurrency(C("50.00"));
  q().field("vladvalorem").setCurrency(C("10.00"));
  q().field("vloutro").setCurrency(C("5.00"));
  q().field("vlicmsservico").setCurrency(C("120.00"));
  q().field("vlseguro").setCurrency(C("15.00"));
  EXPECT_EQ(v("vlservico"), C("1200.00"));
  EXPECT_EQ(v("vlreceber"), C("1200.00"));
  EXPECT_EQ(v("vlbaseicms"), C("1200.00"));
  EXPECT_EQ(v("vlicms"), C("144.00"));

  // Ad valorem grossed up by the ICMS rate: 30.00 / 0.88.
  q().field("vlmercadoria").setCurrency(C("10000.00"));
  // The rate is a percentage: 0.3 % of 10000.00 is 30.00, and 30.00 / 0.88 = 34.0909, kept as
  // 34.09. It replaces the 10.00 typed above, so a value entered by hand does not outlive a change
  // of the rate.
  q().field("pradvalorem").setDouble(0.3);
  EXPECT_EQ(v("vladvalorem"), C("34.09"));
}

TEST_F(FormCteTest, IcmsSituationsReduceAndMoveTheBases) {
  novo();
  q().field("nusticms").setString("20");
  q().field("alicms").setDouble(12);
  // The reduction is a percentage taken off the base: 1000.00 less 33.33 % leaves 666.70, and 12 %
  // of that is 80.004, rounded to 80.00. The value to receive is set last because its change
  // starts the calculation with the rates already in place.
  q().field("alredicms").setDouble(33.33);
  q().field("vlreceber").setCurrency(C("1000.00"));
  EXPECT_EQ(v("vlbaseicms"), C("666.70"));
  EXPECT_EQ(v("vlicms"), C("80.00"));

  // Situation "90" sends the value to the other state's pair of fields: base 500.00 at 4 % gives
  // 20.00. The rate must be there before the value changes.
  q().field("nusticms").setString("90");
  q().field("aloutra").setDouble(4);
  q().field("vlreceber").setCurrency(C("500.00"));
  EXPECT_EQ(v("vlbaseoutra"), C("500.00"));
  EXPECT_EQ(v("vloutra"), C("20.00"));
  // Back to "00": the other state's fields go at the next change of the value.
  q().field("nusticms").setString("00");
  q().field("vlreceber").setCurrency(C("600.00"));
  EXPECT_TRUE(q().field("vloutra").isNull());
  EXPECT_TRUE(q().field("aloutra").isNull());

  // Here the change of situation itself zeroes the base and the rate, without waiting for a new
  // value. The 700.00 that follows proves that a later recalculation does not fill the base again.
  q().field("nusticms").setString("41");
  EXPECT_TRUE(v("vlbaseicms").isZero());
  EXPECT_DOUBLE_EQ(q().field("alicms").asDouble(), 0);
  q().field("vlreceber").setCurrency(C("700.00"));
  EXPECT_TRUE(v("vlbaseicms").isZero());
}

TEST_F(FormCteTest, FreightAndTollFromTheirTable) {
  // The table is consulted under this company setting, so it is switched on and the company
  // reloaded before the CT-e is created.
  exec("update empresa set bofretepedagio='S' where cdempresa=1");
  ASSERT_TRUE(sessao->empresa.CarregarEmpresa(1));
  cliente(1);
  cliente(2);
  // Both figures are unit prices: freight is 0.15 per unit of weight and the toll 12.50 per axle.
  // The row belongs to the pair sender 1, recipient 2.
  exec("insert into fretepedagio (cdempresa, cdfretepedagio, cdremetente, cddestinatario, cdtpfretepedagio, vlfrete, "
       "vlpedagio) values (1, 1, 1, 2, 1, 0.15, 12.50)");
  novo();
  q().field("nusticms").setString("40");
  // The documents are posted before the parties are known, so the freight cannot be computed yet.
  // Their weights, 1200 + 800 = 2000, are summed when the recipient completes the pair: 2000 x
  // 0.15 = 300.00.
  for (double peso : {1200.0, 800.0}) {
    c->cteinfdocnfe->append();
    c->cteinfdocnfe->field("nunota").setString("1");
    c->cteinfdocnfe->field("psbruto").setDouble(peso);
    c->cteinfdocnfe->post();
  }
  q().field("cdremetente").setInt64(1);
  q().field("cddestinatario").setInt64(2);
  EXPECT_EQ(q().field("cdfretepedagio").asInteger(), 1);
  EXPECT_EQ(v("vlfrete"), C("300.00"));
  // The axle count triggers the toll by itself: 6 x 12.50 = 75.00. The service value then moves to
  // 300.00 + 75.00 = 375.00.
  q().field("qteixos").setInteger(6);
  EXPECT_EQ(v("vlpedagio"), C("75.00"));
  EXPECT_EQ(v("vlservico"), C("375.00"));
}

// Without a table row for the parties, a document carried that is posted
// afterwards leaves the freight typed as it was.
TEST_F(FormCteTest, FreightTypedWithoutATableRowStays) {
  // The setting is on, as in the test above, so it is the missing row and not the configuration
  // that keeps the typed value. A recalculation that took "no row" as a price of zero would wipe
  // out the 150.00.
  exec("update empresa set bofretepedagio='S' where cdempresa=1");
  ASSERT_TRUE(sessao->empresa.CarregarEmpresa(1));
  cliente(1);
  cliente(2);
  novo();
  q().field("nusticms").setString("40");
  q().field("cdremetente").setInt64(1);
  q().field("cddestinatario").setInt64(2);
  q().field("vlfrete").setCurrency(C("150.00"));
  c->cteinfdocnfe->append();
  c->cteinfdocnfe->field("nunota").setString("1");
  c->cteinfdocnfe->post();
  EXPECT_EQ(q().field("cdfretepedagio").asInteger(), 0);
  EXPECT_EQ(v("vlfrete"), C("150.00"));
  EXPECT_EQ(v("vlreceber"), C("150.00"));
}

TEST_F(FormCteTest, MaskAndWeightUnits) {
  // The code sits at the right of the mask and the result keeps the mask's length: nine places
  // with "123" give "ABC000123". An empty mask returns the code as it is. A code too long for its
  // places loses its last digits, so the two places of "X00" turn "12345" into "X12".
  EXPECT_EQ(TControllerFormCte::AplicarMascara("ABC000000", "123"), "ABC000123");
  EXPECT_EQ(TControllerFormCte::AplicarMascara("", "123"), "123");
  EXPECT_EQ(TControllerFormCte::AplicarMascara("X00", "12345"), "X12");
  // Weights come in kilograms; the unit name "TON" divides by 1000, and "KG" leaves the number
  // alone.
  EXPECT_DOUBLE_EQ(TControllerFormCte::pesoNaUnidade(1234.5, "TON"), 1.2345);
  EXPECT_DOUBLE_EQ(TControllerFormCte::pesoNaUnidade(1234.5, "KG"), 1234.5);
}

TEST_F(FormCteTest, PartiesFillPlacesContractAndInsurance) {
  // This company setting makes the sender the responsible party, "0", on the insurance line the
  // controller adds by itself. It has to be loaded before the sender is chosen.
  exec("update empresa set cdtpcteresponsavelseguro='0' where cdempresa=1");
  ASSERT_TRUE(sessao->empresa.CarregarEmpresa(1));
  exec("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor, bocteseguradora) values (1, 70, 'SEGURADORA A', "
       "'S')");
  exec("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor, bocteseguradora) values (1, 71, 'SEGURADORA B', "
       "'S')");
  cliente(1, 70);
  cliente(3, 71);
  cliente(2, 0, "CONTRATO-9");
  novo();
  // The goods value is set ahead of the sender so that the line created next can already carry it
  // as vlcarga.
  q().field("vlmercadoria").setCurrency(C("5000.00"));
  // One assignment has three effects: an insurance line with the customer's insurer is added and
  // posted, and the start state and municipality are taken from the customer's address.
  q().field("cdremetente").setInt64(1);
  db::Dataset& s = *c->cteinformacaoseguro;
  ASSERT_EQ(s.recordCount(), 1);
  EXPECT_FALSE(s.editing()) << "the sender's line is posted";
  EXPECT_EQ(s.field("cdfornecedor").asInt64(), 70);
  EXPECT_EQ(s.field("cdtpcteresponsavelseguro").asString(), "0");
  EXPECT_EQ(s.field("vlcarga").asCurrency(), C("5000.00"));
  EXPECT_EQ(q().field("cdufinicio").asInteger(), 35);
  EXPECT_EQ(q().field("cdmunicipioinicio").asInteger(), 3550308);
  // Another sender updates the line instead of adding one.
  q().field("cdremetente").setInt64(3);
  ASSERT_EQ(s.recordCount(), 1);
  EXPECT_EQ(s.field("cdfornecedor").asInt64(), 71);
  EXPECT_EQ(s.field("nuapolice").asString(), "AP3");

  // Taker type 4: the recipient's contract; the CFOP of the parties.
  q().field("cddestinatario").setInt64(2);
  EXPECT_EQ(q().field("nucontrato").asString(), "CONTRATO-9");
  // Sender 3 and recipient 2 are both in state 35, which leads to 5353 rather than the 6353 also
  // in the list. The recipient's contract is used because novo() left the taker at type 4.
  EXPECT_EQ(q().field("cdcfop").asInteger(), 5353);
  EXPECT_EQ(q().field("nmdestinatario").asString(), "CLIENTE 2");

  // A party left with the foreign placeholders is refused and the field keeps its value.
  exec("insert into cliente (cdempresa, cdcliente, nmcliente, tppessoa, cduf, cdmunicipio, cdpais, dsnumero, "
       "cdindiedest) values (1, 9, 'EXTERIOR', 'J', 99, 9999999, 1058, '1', 9)");
  // This refusal works unlike the others: the text is shown through the person's message list and
  // the exception is Abort, not ValidationError, so erro() would not return the message. The field
  // goes back to recipient 2.
  EXPECT_THROW(q().field("cddestinatario").setInt64(9), orvane::core::Abort);
  EXPECT_EQ(q().field("cddestinatario").asInt64(), 2);
  EXPECT_EQ(person.messages().back().text, "destinatário não está preenchido país do exterior.");
  // An unknown customer code, by contrast, raises a ValidationError that carries its own text.
  EXPECT_EQ(erro([&] { q().field("cdexpedidor").setInt64(404); }), "Código 404 inexistente na tabela Cliente");
}

TEST_F(FormCteTest, PlacesFollowTheirMunicipalitiesAndTheTakerItsType) {
  exec("insert into cliente (cdempresa, cdcliente, nmcliente, tppessoa, cduf, cdmunicipio, cdpais, dsnumero, "
       "cdindiedest, cdrmatividade) values (1, 5, 'MINEIRO', 'J', 31, 3106200, 1058, '1', 1, 1)");
  cliente(6);
  novo();
  // A sender in another state moves the start place to its own.
  q().field("cdremetente").setInt64(5);
  EXPECT_EQ(q().field("cdufinicio").asInteger(), 31);
  EXPECT_EQ(q().field("cdmunicipioinicio").asInteger(), 3106200);
  // A municipality belongs to one state, so choosing state 33 clears the one left from state 31.
  // Going the other way, a municipality sets its state, as the issue place shows below.
  q().field("cdufinicio").setInteger(33);
  EXPECT_TRUE(q().field("cdmunicipioinicio").isNull());
  // An issue municipality of another state brings its state.
  q().field("cdmunicipioemissao").setInteger(3106200);
  EXPECT_EQ(q().field("cdufemissao").asInteger(), 31);
  // Code 1 matches no municipality, so the assignment is refused instead of leaving a state
  // derived from nothing.
  EXPECT_EQ(erro([&] { q().field("cdmunicipioemissao").setInteger(1); }), "Registro inexistente.");
  // Type 5 names its own taker; back to 1 the taker goes.
  q().field("cdctetptomador").setInteger(5);
  // The freight kind is derived from the taker type: 5 gives "0" here, 1 gives "1" at the end, and
  // the default type 4 gave "2" on the new row.
  EXPECT_EQ(q().field("cdtpfrete").asString(), "0");
  q().field("cdtomador").setInt64(6);
  EXPECT_EQ(q().field("cdtomador").asInt64(), 6);
  q().field("cdctetptomador").setInteger(1);
  // A taker kept after the type stops being 5 would contradict the type, so the change of type
  // clears it.
  EXPECT_TRUE(q().field("cdtomador").isNull());
  EXPECT_EQ(q().field("cdtpfrete").asString(), "1");
}

TEST_F(FormCteTest, TwoInsuranceLinesOfTheRecipientStayAsTheyAre) {
  exec("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor, bocteseguradora) values (1, 70, 'SEGURADORA A', "
       "'S')");
  cliente(2, 70);
  novo();
  q().field("vlmercadoria").setCurrency(C("100.00"));
  db::Dataset& s = *c->cteinformacaoseguro;
  // Both lines name the recipient, "3", as responsible. With a single line the controller would
  // fill in the customer's insurer; with two, neither is chosen and none is added.
  for (const char* apolice : {"P1", "P2"}) {
    s.append();
    s.field("cdtpcteresponsavelseguro").setString("3");
    s.field("nuapolice").setString(apolice);
    s.post();
  }
  q().field("cddestinatario").setInt64(2);
  ASSERT_EQ(s.recordCount(), 2);
  // Customer 2 does have insurer 70, so reading 0 on both lines shows that they were left alone
  // and not that there was nothing to copy.
  for (s.first(); !s.eof(); s.next()) EXPECT_EQ(s.field("cdfornecedor").asInt64(), 0);
}

TEST_F(FormCteTest, AnInsuranceLineTakesAnInsurerItsResponsiblesInsurerAndTheGoodsValue) {
  exec("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor, bocteseguradora) values (1, 70, 'SEGURADORA A', "
       "'S')");
  // Supplier 72 exists but lacks the bocteseguradora flag, which separates the second refusal
  // below from that of the unknown code 404.
  exec("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor) values (1, 72, 'PAPELARIA')");
  cliente(2, 70);
  novo();
  q().field("cddestinatario").setInt64(2);
  db::Dataset& s = *c->cteinformacaoseguro;
  s.append();
  EXPECT_EQ(erro([&] { s.field("cdfornecedor").setInt64(404); }), "Fornecedor inexistente.");
  EXPECT_EQ(erro([&] { s.field("cdfornecedor").setInt64(72); }),
            "Fornecedor não está configurado como transportadora.");
  s.field("cdfornecedor").setInt64(70);
  EXPECT_EQ(s.field("nmfornecedor").asString(), "SEGURADORA A");
  // The name is a copy that follows the code, so clearing the insurer must clear it too; otherwise
  // the line would show an insurer it no longer has.
  s.field("cdfornecedor").setNull();
  EXPECT_TRUE(s.field("nmfornecedor").isNull());
  // The recipient as responsible brings its insurer and policy.
  s.field("cdtpcteresponsavelseguro").setString("3");
  // Responsible "3" leads to the CT-e's recipient, customer 2, and from there to the CT-e settings
  // of that customer. This works only because the recipient was set before the line was filled.
  EXPECT_EQ(s.field("cdfornecedor").asInt64(), 70);
  EXPECT_EQ(s.field("nuapolice").asString(), "AP2");
  // The cargo value is required for the post, and 1.00 is deliberately unlike the document total,
  // so the 700.00 expected below can come from nowhere but the NF-e.
  s.field("vlcarga").setCurrency(C("1.00"));
  s.post();
  // The goods value goes to the only line; a new NF-e row adds its number to the observation.
  db::Dataset& nfe = *c->cteinfdocnfe;
  nfe.append();
  nfe.field("nunota").setString("881");
  nfe.field("vltotal").setCurrency(C("700.00"));
  // Posting the document is what sets things off: the goods value is summed again, written to the
  // insurance line, which is posted once more, and the number goes to the observation followed by
  // "\r".
  nfe.post();
  EXPECT_EQ(s.field("vlcarga").asCurrency(), C("700.00"));
  EXPECT_FALSE(s.editing());
  EXPECT_EQ(q().field("dsobservacao").asString(), "881\r");
  // On an edit the total is replaced and not added to: 650.00, not 1350.00. The number is written
  // for new rows alone, or each correction would repeat it in the observation.
  nfe.edit();
  nfe.field("vltotal").setCurrency(C("650.00"));
  nfe.post();
  EXPECT_EQ(q().field("dsobservacao").asString(), "881\r") << "an edited row adds nothing";
  EXPECT_EQ(s.field("vlcarga").asCurrency(), C("650.00"));
}

TEST_F(FormCteTest, DocumentRowsCheckWhatTheyNeedAndCarryTheirStamp) {
  cliente(2);
  novo();
  q().field("cdremetente").setInt64(2);
  db::Dataset& nota = *c->cteinfdocnota;
  db::Dataset& outro = *c->cteinfdocoutro;
  db::Dataset& carga = *c->cteqtdcarga;
  db::Dataset& seguro = *c->cteinformacaoseguro;
  // The three kinds of row stay open side by side while the cases below run, as they are separate
  // datasets.
  nota.append();
  EXPECT_EQ(nota.field("vlproduto").asCurrency(), Currency()) << "a new note starts at zero";
  outro.append();
  EXPECT_EQ(outro.field("vltotal").asCurrency(), Currency());
  // The cases form a sequence, not a set: each one fills a little more of a row that the previous
  // refusal left open, so their order cannot be changed freely. The note first lacks its series,
  // then, with series "1", its number.
  struct Caso {
    db::Dataset& ds;
    std::function<void()> preencher;
    const char* mensagem;
  } casos[] = {
      {nota, [&] { nota.field("cdcfop").setInteger(5353); }, "número de série é um campo obrigatório."},
      {nota, [&] { nota.field("nuserie").setString("1"); }, "número da nota é um campo obrigatório."},
      {outro, [] {}, "número do documento é um campo obrigatório."},
      {outro, [&] { outro.field("nunota").setString("77"); outro.field("nuctetpdocoutros").setString("99"); },
       "Descrição do documento é um campo obrigatório para o tipo Tipo Documento."},
      {seguro, [&] { seguro.field("cdtpcteresponsavelseguro").setString("4"); },
       "número da apólice é um campo obrigatório."},
      {seguro, [&] { seguro.field("nuapolice").setString("AP1"); seguro.field("vlcarga").setNull(); },
       "valor da carga é um campo obrigatório."},
  };
  // The functions in the table run inside the loop, so the insurance row may be appended after
  // they are written, but it must be open before the first of its cases.
  seguro.append();
  for (Caso& k : casos) {
    k.preencher();
    EXPECT_EQ(erro([&] { k.ds.post(); }), k.mensagem);
    // A refused post must leave the row in edit state. The user could not complete it otherwise,
    // and the next case here would have no open row to write to.
    EXPECT_TRUE(k.ds.editing()) << k.mensagem;
  }
  carga.append();
  carga.field("cdunidade").setInteger(1);
  EXPECT_EQ(erro([&] { carga.post(); }), "medida é um campo obrigatório.");
  // The load row still lacks its measure, so it is dropped instead of being posted later in the
  // test.
  carga.cancel();
  // What was missing given, each row leaves stamped; the note always as model 01.
  nota.field("nunota").setString("12");
  // "55" is set so that the post has something to overwrite; had the field been left empty, "01"
  // might have been just a default.
  nota.field("nudocfiscalicms").setString("55");
  nota.post();
  outro.field("dsoutros").setString("RECIBO");
  outro.post();
  seguro.field("vlcarga").setCurrency(C("10.00"));
  seguro.post();
  EXPECT_EQ(nota.field("nudocfiscalicms").asString(), "01");
  // The goods value of every document carried: the note's total and the other document's.
  nota.edit();
  nota.field("vltotal").setCurrency(C("120.50"));
  nota.post();
  outro.edit();
  outro.field("vltotal").setCurrency(C("30.00"));
  outro.post();
  // The 1.00 makes sure the total is really recomputed by the call that follows: 120.50 from the
  // note plus 30.00 from the other document give 150.50.
  q().field("vlmercadoria").setCurrency(C("1.00"));
  ctl->ValorMercadoriaDosDocumentos();
  EXPECT_EQ(v("vlmercadoria"), C("150.50"));
  // The time and user of inclusion are written by the controller when a row is posted, for the
  // three kinds alike; the test itself sets neither field.
  for (db::Dataset* d : {&nota, &outro, &seguro}) {
    EXPECT_FALSE(d->field("tsinclusao").isNull());
    EXPECT_FALSE(d->field("cdusuarioi").isNull());
  }
}

TEST_F(FormCteTest, AnNfeFileBringsItsPartiesItsTakerAndItsWeightInTheEntryUnit) {
  cliente(1);
  cliente(2);
  exec("insert into unidade (cdempresa, cdunidade, nmunidade) values (1, 9901, 'TON')");
  exec("insert into fretepedagio (cdempresa, cdfretepedagio, cdremetente, cddestinatario, cdunidade, "
       "cdtpfretepedagio, vlfrete, vlpedagio) values (1, 1, 1, 2, 9901, 1, 0, 0)");
  novo();
  // The selected freight row carries unit 9901, "TON", which becomes the entry unit. The file's
  // weight of 1234.5 is therefore stored as 1.2345. The select is asserted because without it the
  // weight check would fail for an unrelated reason.
  ASSERT_TRUE(ctl->ftela.tela.fretepedagio.Select(1));
  orvane::transport::NotaXmlCte n;
  n.nuchavenfe = "35240112345678000195550010000012341000012345";
  n.nunota = "1234";
  n.cdtpfrete = "0";
  // The sender is known by code 1 while the recipient has just a name and no code, which is how a
  // party missing from the customer table reaches the controller.
  n.cdemitente = 1;
  n.rzsocialdestinatario = "SEM CADASTRO";
  n.psbruto = 1234.5;
  n.vltotal = C("500.00");
  EXPECT_EQ(erro([&] { ctl->AdicionarNotaXML(n); }),
            "Destinatário SEM CADASTRO não está cadastrado na tabela Cliente.");
  // A global CT-e takes it without a recipient.
  q().field("indglobalizado").setString("S");
  ctl->AdicionarNotaXML(n);
  db::Dataset& nfe = *c->cteinfdocnfe;
  // One row after two calls shows that the refused attempt left nothing behind: the parties are
  // checked before a row is kept.
  ASSERT_EQ(nfe.recordCount(), 1);
  EXPECT_DOUBLE_EQ(nfe.field("psbruto").asDouble(), 1.2345);
  EXPECT_EQ(q().field("cdremetente").asInt64(), 1);
  EXPECT_EQ(q().field("cdctetptomador").asInteger(), 1);
  EXPECT_EQ(q().field("vlmercadoria").asCurrency(), C("500.00"));
  // The CT-e is still global here, so the exemption covers the recipient alone; a sender without a
  // customer code is refused all the same.
  n.cdemitente = 0;
  n.rzsocialemitente = "EMITENTE X";
  EXPECT_EQ(erro([&] { ctl->AdicionarNotaXML(n); }), "Remetente EMITENTE X não está cadastrado na tabela Cliente.");
}

TEST_F(FormCteTest, PreviousDocumentsCheckTheirIssuerAndKind) {
  // The flag bogerarinfo decides whether a customer with that status may be used: 91 allows it and
  // 92 does not. The refusal quotes the name of the status.
  exec("insert into stcliente (cdempresa, cdstcliente, nmstcliente, bogerarinfo) values (1, 91, 'ATIVO', 'S')");
  exec("insert into stcliente (cdempresa, cdstcliente, nmstcliente, bogerarinfo) values (1, 92, 'BLOQUEADO', 'N')");
  cliente(1);
  cliente(2);
  exec("update cliente set cdstcliente=91, rzsocial='EMISSOR LTDA' where cdcliente=1");
  exec("update cliente set cdstcliente=92 where cdcliente=2");
  exec("update ctetpdocumentoanterior set boativar='N' where nuctetpdocumentoanterior='07'");
  // The kinds are read from a list in memory, so it is reloaded after the update. It lives outside
  // the fixture, which is why the test clears it at the end; a later test would otherwise find
  // kind "07" switched off.
  orvane::transport::listasCte().ctetpdocumentoanterior.Ler("", "", false);
  novo();
  db::Dataset& a = *c->ctedocumentoanterior;
  a.append();
  EXPECT_EQ(erro([&] { a.field("cdcliente").setInt64(2); }),
            "Cliente está no status BLOQUEADO\rque não permite ser inserido no Conhecimento Transporte Eletrônico.");
  a.field("cdcliente").setInt64(1);
  EXPECT_EQ(a.field("rzsocial").asString(), "EMISSOR LTDA");
  // The issuer's row is posted before its item is appended, so the item has a parent key to take;
  // the last check compares the two.
  a.post();
  db::Dataset& i = *c->itctedocumentoanterior;
  i.append();
  EXPECT_EQ(erro([&] { i.field("nuctetpdocumentoanterior").setString("07"); }),
            "Tipo de documento de documento anterior ATRE desativado.");
  i.field("nuctetpdocumentoanterior").setString("08");
  i.field("nudocumento").setInteger(55);
  i.post();
  EXPECT_EQ(i.field("cdctedocumentoanterior").asInteger(), a.field("cdctedocumentoanterior").asInteger());
  orvane::transport::listasCte().ctetpdocumentoanterior.Clear();
}

TEST_F(FormCteTest, SaveChecksInOrderWithTheirMessages) {
  novo();
  // Consistir stops at the first rule broken, so each step repairs what the previous one
  // complained of and exposes the next. The steps share one CT-e, and moving one would change the
  // messages after it.
  struct Caso {
    std::function<void()> preparar;
    const char* mensagem;
  } casos[] = {
      {[&] { q().field("nusticms").setString("00"); },
       "Alíquota de ICMS é um campo obrigatório quando a Situação Tributária for 00."},
      {[&] { q().field("nusticms").setString(""); }, "Situação Tributária do ICMS é um campo obrigatório."},
      {[&] {
         // Situation "40" asks for no rate, so the ICMS rules are satisfied and the check gets as
         // far as the form of issue.
         q().field("nusticms").setString("40");
         q().field("cdcteformaemissao").setNull();
       },
       "Forma de emissão é um campo obrigatório."},
      {[&] {
         q().field("cdcteformaemissao").setInteger(1);
         q().field("cdcteformaimpressao").setNull();
       },
       "Forma de impressão é um campo obrigatório."},
      {[&] {
         q().field("cdcteformaimpressao").setInteger(1);
         // Neither a sender nor a taker has been chosen on this CT-e, and type 5 is refused with
         // this message even so.
         q().field("cdctetptomador").setInteger(5);
       },
       "Quando o tomador do serviço for \"Outro\" o remetente não pode ser o mesmo que o tomador."},
      {[&] { q().field("cdctetptomador").setInteger(4); q().field("cdctetpservico").setInteger(6); },
       "Para o tipo de serviço 6\ré obrigatorio o preencimento do tipo de fretamento."},
      {[&] { q().field("cdctetpfretamento").setInteger(2); },
       "Data e hora da Viagem é um campo obrigatório quando tipo de fretamento for Continuo."},
      {[&] {
         // Going back to service 1 without a kind of charter ends the rules tied to service 6.
         // What remains is the receivables, which purpose 0 requires.
         q().field("cdctetpfretamento").setNull();
         q().field("cdctetpservico").setInteger(1);
       },
       "Contas a Receber é obrigatório para a Finalidade de Emissão 0."},
  };
  for (const Caso& k : casos) {
    k.preparar();
    EXPECT_EQ(erro([&] { ctl->Consistir(); }), k.mensagem);
  }
  // A complementary CT-e needs no receivables; a zero rate clears the ICMS fields.
  q().field("cdctefinalidadeemissao").setString("1");
  // The situation is still "40" and no rate was ever set, so the base of 10 has nothing to apply
  // to. Consistir therefore changes the row as well as checking it.
  q().field("vlbaseicms").setCurrency(C("10"));
  EXPECT_EQ(erro([&] { ctl->Consistir(); }), "");
  EXPECT_TRUE(q().field("vlbaseicms").isNull());
}

TEST_F(FormCteTest, SubcontractingLinesLeaveTheStoredObservation) {
  // Whole lines go together with their breaks, so two neighbours leave "A\r\nB" with no blank line
  // between. Text made of one such line becomes empty, and text without any comes back unchanged.
  EXPECT_EQ(TControllerFormCte::RemoverSubcontratada("A\r\nSubcontratada X\r\nSubcontratada Y\r\nB"), "A\r\nB");
  EXPECT_EQ(TControllerFormCte::RemoverSubcontratada("Subcontratada"), "");
  EXPECT_EQ(TControllerFormCte::RemoverSubcontratada("Nota 1"), "Nota 1");
}

TEST_F(FormCteTest, ANewNumberSkipsTheNumbersOtherCteHold) {
  // The numbers 1 to 3 are taken while the sequence of series 1 still stands at 0, as after an
  // import. Drawing blindly would give 1, a number already in use.
  for (int nu : {1, 2, 3})
    exec("insert into cte (cdempresa, cdcte, cdserie, nucte, nudocfiscalicms) values (1, :c, 1, :n, '57')",
         {{"c", 100 + nu}, {"n", nu}});
  novo();
  // Draws until a number is free, here 4, and shows it on the form. The row is not posted in this
  // test, so the 5 drawn next can come just from the series' own counter, which Numerar has
  // already advanced.
  ctl->Numerar();
  EXPECT_EQ(q().field("nucte").asInteger(), 4);
  EXPECT_EQ(surface.text("edtcodigo"), "4");
  // The series moved on: a second draw (another workstation) never gets 4.
  EXPECT_EQ(orvane::persistence::TGerar::GerarCodigo("serie", "1", 1, "cte"), 5);
}

TEST_F(FormCteTest, TheTypeCopiesOnlyWhatItHasAndRefusesASeriesThatMayNotBeUsed) {
  // The combo has to exist on the fake surface because a refused type sends the focus to it.
  surface.add("cbxcdtpcte", orvane::platform::widgets::ControlKind::Other);
  exec("insert into serie (cdempresa, cdserie, nmserie, nudocfiscalicms, nusequencia, boativar) values (1, 2, 'VELHA', "
       "'57', 0, 'N')");
  exec("insert into serie (cdempresa, cdserie, nmserie, nusequencia, boativar) values (1, 3, 'SEM MODELO', 0, 'S')");
  // Two types that cannot be used, for different reasons: type 2 points to an inactive series and
  // type 3 to a series without a fiscal document model.
  exec("insert into tpcte (cdempresa, cdtpcte, nmtpcte, cdserie) values (1, 2, 'VELHO', 2)");
  exec("insert into tpcte (cdempresa, cdtpcte, nmtpcte, cdserie) values (1, 3, 'SEM MODELO', 3)");
  exec("insert into tpcte (cdempresa, cdtpcte, nmtpcte, cdserie, dsobservacao, cdctetpservico, nusticms) values (1, 4, "
       "'SUBCONTRATO', 1, 'OBS TIPO', 2, '40')");
  novo();
  q().field("dsobservacao").setString("MINHA");
  q().field("cdtpcte").setInteger(1);
  EXPECT_EQ(q().field("dsobservacao").asString(), "MINHA") << "a type without observation leaves it";
  EXPECT_EQ(q().field("cdctetpservico").asInteger(), 1);
  // Type 4 has its own observation, service and situation, so all three are replaced, even the
  // "MINHA" that type 1 had left in place.
  q().field("cdtpcte").setInteger(4);
  EXPECT_EQ(q().field("dsobservacao").asString(), "OBS TIPO");
  EXPECT_EQ(q().field("cdctetpservico").asInteger(), 2);
  EXPECT_EQ(q().field("nusticms").asString(), "40");
  EXPECT_EQ(erro([&] { q().field("cdtpcte").setInteger(2); }),
            "Série VELHA desativada.\rEscolha outro tipo de documento para continuar.");
  EXPECT_EQ(erro([&] { q().field("cdtpcte").setInteger(3); }),
            "Documento Fiscal não está configurado no tipo de documento.\rAltere o tipo de documento para continuar.");
  // After both refusals the CT-e still holds type 4, the last one accepted, and not a half-applied
  // type 2 or 3.
  EXPECT_EQ(q().field("cdtpcte").asInteger(), 4);
  EXPECT_EQ(surface.focused, "cbxcdtpcte");
}

TEST_F(FormCteTest, ThePurposeShowsItsGroupsAndTheReferencedCteFillsItsKey) {
  for (const char* n : {"gbxctereferenciado", "chkboindalteratoma", "lbldtemissaocteanulacao",
                        "edtdtemissaocteanulacao", "lblnuchavenfereferenciado", "edtnuchavenfereferenciado",
                        "gbxanulacao", "lbltptomadoricms", "rdgtptomadoricms", "gbxcontingencia"})
    surface.add(n, orvane::platform::widgets::ControlKind::Other);
  exec("insert into serie (cdempresa, cdserie, nmserie, nudocfiscalicms, nusequencia, boativar) values (1, 2, 'B', "
       "'57', 0, 'S')");
  // CT-e 7 is in series 1, like the new one, and has the key and date to be copied. Number 8
  // exists in series 2 alone, so it can be found only if the search ignores the series.
  exec("insert into cte (cdempresa, cdcte, cdserie, nucte, nudocfiscalicms, nustdocumento, nuchavenfe, dtemissao) "
       "values (1, 50, 1, 7, '57', '00', :k, '2024-03-05')",
       {{"k", std::string(44, '3')}});
  exec("insert into cte (cdempresa, cdcte, cdserie, nucte, nudocfiscalicms, nustdocumento) values (1, 51, 2, 8, '57', "
       "'00')");
  novo();
  EXPECT_FALSE(surface.isVisible("gbxcontingencia")) << "a new CT-e is issued normally";
  // Per purpose: referenced group, its "Alterar tomador?", issue date, key; annulment group, its origin.
  struct Caso {
    const char* finalidade;
    bool ref, altera, data, chave, anulacao, origem;
  };
  // ("0" leaves the boxes inside the groups, "1" the origin, as they were.)
  for (const Caso& k : {Caso{"3", true, true, false, true, true, true}, {"2", true, false, true, false, true, false},
                        {"1", true, false, false, true, false, false}, {"0", false, false, false, true, false, false}}) {
    // The order 3, 2, 1, 0 is part of the expectations. With "0" the group is hidden, yet the key
    // box still counts as visible because "1" left it so; with "1" the origin is hidden because
    // "2" hid it.
    q().field("cdctefinalidadeemissao").setString(k.finalidade);
    EXPECT_EQ(surface.isVisible("gbxctereferenciado"), k.ref) << k.finalidade;
    EXPECT_EQ(surface.isVisible("chkboindalteratoma"), k.altera) << k.finalidade;
    EXPECT_EQ(surface.isVisible("edtdtemissaocteanulacao"), k.data) << k.finalidade;
    EXPECT_EQ(surface.isVisible("edtnuchavenfereferenciado"), k.chave) << k.finalidade;
    EXPECT_EQ(surface.isVisible("gbxanulacao"), k.anulacao) << k.finalidade;
    EXPECT_EQ(surface.isVisible("rdgtptomadoricms"), k.origem) << k.finalidade;
  }
  // An annulment takes the annulled CT-e's key and date; back to normal clears them.
  q().field("cdctefinalidadeemissao").setString("2");
  // Set by hand so that going back to purpose "0" has a fourth field to clear besides those the
  // reference fills.
  q().field("tptomadoricms").setString("A");
  // The number is looked up within the CT-e's own series; 7 leads to record 50. Under annulment
  // the key goes to nuchavecteanulacao, while a complement puts the same key in
  // nuchavenfereferenciado.
  q().field("nuctereferenciado").setInteger(7);
  EXPECT_EQ(q().field("cdctereferenciado").asInteger(), 50);
  EXPECT_EQ(q().field("nuchavecteanulacao").asString(), std::string(44, '3'));
  EXPECT_EQ(q().field("dtemissaocteanulacao").asDate(), orvane::core::Date::fromCivil(2024, 3, 5));
  q().field("cdctefinalidadeemissao").setString("0");
  for (const char* f : {"nuctereferenciado", "cdctereferenciado", "nuchavecteanulacao", "tptomadoricms"})
    EXPECT_TRUE(q().field(f).isNull()) << f;
  // A complement refers by the NF-e key box; a number held only by another series is refused.
  q().field("cdctefinalidadeemissao").setString("1");
  q().field("nuctereferenciado").setInteger(7);
  EXPECT_EQ(q().field("nuchavenfereferenciado").asString(), std::string(44, '3'));
  EXPECT_EQ(erro([&] { q().field("nuctereferenciado").setInteger(8); }), "CTE 8 inexistente.");
  // The refused 8 leaves the former reference in place, so number and key still belong to the same
  // CT-e.
  EXPECT_EQ(q().field("nuctereferenciado").asInteger(), 7);
  EXPECT_EQ(erro([&] { q().field("cdctefinalidadeemissao").setNull(); }),
            "finalidade emissão de cte é um campo obrigatório.");
  // The form of issue: "2" is refused, 5 (FS-DA) shows the contingency box.
  EXPECT_NE(erro([&] { q().field("cdcteformaemissao").setInteger(2); }), "");
  // The refused form "2" leaves 1 in the field, which is also the value the contingency box
  // follows.
  EXPECT_EQ(q().field("cdcteformaemissao").asInteger(), 1);
  q().field("cdcteformaemissao").setInteger(5);
  EXPECT_TRUE(surface.isVisible("gbxcontingencia"));
  q().field("cdcteformaemissao").setInteger(1);
  EXPECT_FALSE(surface.isVisible("gbxcontingencia"));
  // A stored CT-e shows the box by its own form of issue each time it becomes current.
  q().cancel();
  exec("update cte set cdcteformaemissao = 5 where cdempresa = 1 and cdcte = 50");
  // Record 50 comes twice, around 51, so the box has to be shown, hidden and shown again. A
  // routine that could only show it, or only hide it, would fail at one of the steps.
  for (const auto& [cd, visivel] : {std::pair{50, true}, std::pair{51, false}, std::pair{50, true}}) {
    c->qry->close();
    c->qry->setParam("CDCTE", cd);
    c->qry->open();
    ctl->AtualizarRegistro();
    EXPECT_EQ(surface.isVisible("gbxcontingencia"), visivel) << cd;
  }
}

TEST_F(FormCteTest, TheCfopWritesItsMessageBeforeTheTypeObservationAndBringsItsIcmsSituation) {
  surface.add("gbxicmsoutra", orvane::platform::widgets::ControlKind::Other);
  // Adds a CFOP to the session's list; bocte defaults to "S" so that just the one meant to be
  // refused has to say otherwise.
  auto cfop = [&](int cd, const char* st, const char* msg, const char* outra, const char* bocte = "S") {
    auto* f = sessao->cfop.New();
    f->cdcfop = cd;
    f->nusticms = st;
    f->dsmensagem = msg;
    f->boicmsoutra = outra;
    f->bocte = bocte;
  };
  cfop(5932, "00", "LINHA 1\r\nLINHA 2", "S");
  cfop(2206, "90", "", "N");
  cfop(5999, "00", "", "N", "N");
  exec("update tpcte set dsobservacao='OBS TIPO' where cdtpcte=1");
  novo();
  ASSERT_EQ(q().field("dsobservacao").asString(), "OBS TIPO");
  q().field("cdcfop").setInteger(5932);
  // The message keeps its own two lines and goes above the observation from the type, which moves
  // down to the third line and is not overwritten.
  EXPECT_EQ(q().field("dsobservacao").asString(), "LINHA 1\r\nLINHA 2\r\nOBS TIPO");
  EXPECT_EQ(q().field("nusticms").asString(), "00");
  EXPECT_TRUE(surface.isVisible("gbxicmsoutra"));
  // A rate for the other state is entered under 5932, which allows it. The move to 2206, marked
  // "N", must both hide the group and clear the rate, or a hidden value would stay on the CT-e.
  q().field("aloutra").setDouble(4);
  q().field("nusticms").setString("20");
  q().field("cdcfop").setInteger(2206);
  // 2206 has "90" in the list, yet the "20" already chosen stays; a CFOP such as 5932 writes its
  // own situation.
  EXPECT_EQ(q().field("nusticms").asString(), "20") << "2206 keeps the situation";
  EXPECT_EQ(q().field("dsobservacao").asString(), "LINHA 1\r\nLINHA 2\r\nOBS TIPO") << "no message, no change";
  EXPECT_FALSE(surface.isVisible("gbxicmsoutra"));
  EXPECT_TRUE(q().field("aloutra").isNull());
  EXPECT_EQ(erro([&] { q().field("cdcfop").setInteger(1234); }), "Código 1234 inexistente na tabela Cfop");
  EXPECT_EQ(erro([&] { q().field("cdcfop").setInteger(5999); }), "Código 5999 não configurado para emissão de CTe!");
  // Neither the unknown 1234 nor the unconfigured 5999 replaces the last accepted CFOP.
  EXPECT_EQ(q().field("cdcfop").asInteger(), 2206);
  // A null product is looked up as code 0 and refused, so this field cannot be emptied through the
  // form.
  EXPECT_EQ(erro([&] { q().field("cdproduto").setNull(); }), "Código 0 inexistente na tabela Produto");
  q().cancel();
  // With regime 1 the same CFOP that kept the situation above now writes "SS". The company is
  // reloaded before novo() so that the new CT-e starts under the changed regime.
  exec("update empresa set cdtpregime=1 where cdempresa=1");
  ASSERT_TRUE(sessao->empresa.CarregarEmpresa(1));
  novo();
  q().field("cdcfop").setInteger(2206);
  EXPECT_EQ(q().field("nusticms").asString(), "SS") << "Simples Nacional";
}

TEST(ObservacaoCte, ALineWrittenAtAnIndex) {
  struct Caso {
    const char* texto;
    int indice;
    const char* linha;
    const char* esperado;
  };
  // Lines count from 0 and the one at the index is replaced. An index past the end pads with empty
  // lines: "X" at 3 gives "X", two blank lines and "A". An empty line changes nothing. Replacing a
  // last line that had no break adds one after it, as in "X\r\nA\r\n", whereas writing after a
  // final break adds none.
  for (const Caso& k : {Caso{"", 0, "A", "A"},
                        {"X", 0, "", "X"},
                        {"X\r\nY", 2, "A", "X\r\nY\r\nA"},
                        {"X\r\nY\r\nZ", 0, "A", "A\r\nY\r\nZ"},
                        {"X\r\nY\r\nZ", 1, "A", "X\r\nA\r\nZ"},
                        {"X\r\nY", 1, "A", "X\r\nA\r\n"},
                        {"X", 3, "A", "X\r\n\r\n\r\nA"},
                        {"X\r\n", 1, "A", "X\r\nA"}})
    EXPECT_EQ(TControllerFormCte::EscreverLinha(k.texto, k.indice, k.linha), k.esperado)
        << k.texto << " @" << k.indice;
}

TEST_F(FormCteTest, TheForecastBoxesFollowTheirKinds) {
  for (const char* n : {"edtdtprevisaoi", "edtdtprevisaof", "lbldtprevisaoi", "lbldtprevisaof", "edthrprevisaoi",
                        "edthrprevisaof", "lblhrprevisaoi", "lblhrprevisaof"})
    surface.add(n, orvane::platform::widgets::ControlKind::Other);
  for (bool hora : {false, true}) {
    const std::string p = hora ? "hrprevisao" : "dtprevisao";
    for (int tipo : {1, 2, 3, 4, 5, -1}) {
      // Date and time share the same rule. Kinds 2 to 4 need one value, so the first box shows
      // alone; 5 is a range and shows both boxes with their labels; 1 and the unset -1 show
      // nothing.
      ctl->MostrarPrevisao(hora, tipo);
      EXPECT_EQ(surface.isVisible("edt" + p + "i"), tipo >= 2) << p << tipo;
      for (const std::string& n : {"edt" + p + "f", "lbl" + p + "i", "lbl" + p + "f"})
        EXPECT_EQ(surface.isVisible(n), tipo == 5) << n << tipo;
    }
  }
}

TEST_F(FormCteTest, TheCaptionNamesTheStatusFromTheListGroupsTheKeyAndNamesTheSeries) {
  // The caption takes the name of the status from a list reached through a global hook, so the
  // list is installed and read before the caption is built.
  orvane::invoicing::instalarListasNota(*sessao);
  orvane::invoicing::listaStdocumento().Ler("", "", false);
  // The cleanup sits in a destructor so that it runs however the test ends, even by an exception;
  // the hook and the list are global and would otherwise reach the tests that follow.
  struct Desfazer {
    ~Desfazer() {
      orvane::ui::servicosRegistro().nomeStdocumento = nullptr;
      orvane::invoicing::listaStdocumento().Clear();
    }
  } desfazer;
  exec("insert into cte (cdempresa, cdcte, cdserie, nucte, nudocfiscalicms, nustdocumento, nuchavenfe) values (1, 7, "
       "1, 15, '57', '02', '35240112345678000195570010000000011000000011')");
  c->qry->close();
  c->qry->setParam("CDCTE", 7);
  c->qry->open();
  // Status "02" becomes its name from the list, the 44 digits of the key are split into eleven
  // groups of four, and series 1 appears by its name, "CTE".
  EXPECT_EQ(ctl->Legenda(),
            "Conhecimento Transporte Eletrônico 15 (Documento cancelado) - Chave "
            "3524.0112.3456.7800.0195.5700.1000.0000.0110.0000.0011 Série CTE");
}

TEST(StatusCte, WhatEachStatusOffers) {
  using orvane::transport::AcoesStatusCte;
  // The second argument can only take deletion away: "98" may be deleted by default and no longer
  // when it is true. No fixture is needed, as the matrix depends on its two arguments alone.
  auto a = [](const char* s, bool excluir = false) { return TControllerFormCte::acoesStatus(s, excluir); };
  EXPECT_TRUE(a("99").enviar);
  EXPECT_TRUE(a("99").importarxml);
  // "99" may be sent but not validated, while "98" offers both.
  EXPECT_FALSE(a("99").validar);
  EXPECT_TRUE(a("98").validar && a("98").enviar && a("98").importarxml);
  for (const char* s : {"00", "02", "98"}) EXPECT_TRUE(a(s).exportarxml) << s;
  for (const char* s : {"99", "04", "05"}) EXPECT_FALSE(a(s).exportarxml) << s;
  EXPECT_TRUE(a("02").imprimir);
  // Cancelled "02" can still be printed and exported but no longer changed, copied or deleted;
  // "05" loses printing and export as well.
  EXPECT_FALSE(a("02").editar || a("02").copiar || a("02").excluir);
  EXPECT_FALSE(a("05").editar || a("05").copiar || a("05").excluir || a("05").imprimir);
  EXPECT_TRUE(a("00").editar && a("00").copiar && a("00").autorizado);
  // An authorised CT-e stays open for editing and copying, but deleting it is ruled out whatever
  // else is offered.
  EXPECT_FALSE(a("00").excluir);
  EXPECT_TRUE(a("98").excluir);
  EXPECT_FALSE(a("98", true).excluir);
}

}  // namespace
