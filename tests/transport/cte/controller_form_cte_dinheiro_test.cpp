// The CT-e form's money rules as fields are set by code: the receivables of
// the payment terms and the taker, their rebuild refused over a settled title,
// and the carrier lines with the vehicle owner, the withholdings, the supplier
// advance, the axles and the owner's payable.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "core/errors.h"
#include "finance/balances/model/balance_service.h"
#include "finance/bank/advances/orm/adntfornecedor.h"
#include "finance/bank/settlements/controller/entradas.h"
#include "finance/titles/payables/orm/baixa.h"
#include "session/reference/orm/cfop.h"
#include "platform/db/query.h"
#include "tests/ui/fixture.h"
#include "transport/cte/controller/form_cte.h"

namespace {

namespace db = orvane::platform::db;
using orvane::core::Currency;
using orvane::transport::ConsultasCte;
using orvane::transport::TControllerFormCte;

Currency C(const char* v) { return Currency::parse(v); }

// The form is driven without a screen: a test sets fields on the datasets of ConsultasCte, the
// controller bound to them reacts, and the test reads back the titles, carrier lines and messages.
// SetUp goes in order: the company is loaded after its row is updated, the session pointers are
// set before the controller is built, and LigarCampos comes once the queries are open. Saved rows
// are checked in the database, unsaved ones in the datasets.
class DinheiroCteTest : public orvane::uitest::SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    exec("update empresa set nurntrc='12345678', cduf=35, cdtpregime=3 where cdempresa=1");
    // The session holds its own copy of the company, so an update by SQL shows only after
    // CarregarEmpresa; several tests below repeat the pair.
    ASSERT_TRUE(sessao->empresa.CarregarEmpresa(1));
    sessao->uf.LerTudo();
    auto* f = sessao->cfop.New();
    f->cdcfop = 5353;
    f->nusticms = "00";
    f->alicms = 12;
    f->bocte = "S";
    auto& sc = orvane::transport::sessaoCte();
    sc.empresa = &sessao->empresa;
    sc.cfop = &sessao->cfop;
    sc.uf = &sessao->uf;
    // The series stands at 1519, which makes 1520 the first number that Numerar gives out.
    exec("insert into serie (cdempresa, cdserie, nmserie, nudocfiscalicms, nusequencia, boativar) values (1, 1, 'CTE', "
         "'57', 1519, 'S')");
    exec("insert into tpcte (cdempresa, cdtpcte, nmtpcte, cdserie) values (1, 1, 'NORMAL', 1)");
    exec("insert into rmatividade (cdempresa, cdrmatividade, nmrmatividade) values (1, 1, 'COMERCIO')");
    // Terms 3: 30, 60 and 90 days; terms 1: 30 days; terms 9: no days.
    exec("insert into condpagto (cdempresa, cdcondpagto, nmcondpagto) values (1, 3, '30/60/90')");
    exec("insert into condpagto (cdempresa, cdcondpagto, nmcondpagto) values (1, 1, '30')");
    exec("insert into condpagto (cdempresa, cdcondpagto, nmcondpagto) values (1, 9, 'SEM DIAS')");
    int i = 1;
    for (int d : {30, 60, 90})
      exec("insert into itcondpagto (cdempresa, cditcondpagto, cdcondpagto, nudias) values (1, :i, 3, :d)",
           {{"i", i++}, {"d", d}});
    // Here 9 is the code of the instalment and 1 that of the terms. Terms 9 really have no
    // instalment, which the refusal test relies on.
    exec("insert into itcondpagto (cdempresa, cditcondpagto, cdcondpagto, nudias) values (1, 9, 1, 30)");
    // Both customers get a clientecte row without settings, so a test can give terms to one of
    // them with a plain update.
    for (std::int64_t cd : {1, 2}) {
      exec("insert into cliente (cdempresa, cdcliente, nmcliente, tppessoa, cduf, cdmunicipio, cdpais, dsnumero, "
           "cdindiedest, cdrmatividade) values (1, :c, :n, 'J', 35, 3550308, 1058, '10', 1, 1)",
           {{"c", cd}, {"n", "CLIENTE " + std::to_string(cd)}});
      exec("insert into clientecte (cdempresa, cdcliente) values (1, :c)", {{"c", cd}});
    }
    for (const char* n : {"pnl", "edtcodigo"}) surface.add(n, orvane::platform::widgets::ControlKind::Label);
    c = std::make_unique<ConsultasCte>();
    ctl = std::make_unique<TControllerFormCte>(*c, surface, orvane::transport::TelaFormCte{});
    c->qry->open();
    c->abrirDetalhes();
    ctl->LigarCampos();
  }
  // The controller was built over *c and the surface, so it goes first, then the queries. The
  // session pointers are cleared before the base class takes the session down.
  void TearDown() override {
    ctl.reset();
    c.reset();
    orvane::transport::sessaoCte() = {};
    SessionFixture::TearDown();
  }
  // A new CT-e from customer 1 to customer 2, the recipient taking it.
  void novo() {
    // The parties are set after NovoRegistro so that they meet the defaults it puts in, among them
    // 4, the recipient, as taker.
    c->qry->append();
    ctl->NovoRegistro();
    q().field("cdremetente").setInt64(1);
    q().field("cddestinatario").setInt64(2);
  }
  db::Dataset& q() { return *c->qry; }
  db::Dataset& dup() { return *c->duplicata; }
  db::Dataset& fr() { return *c->ctetransportadora; }
  // Runs through all titles, so it leaves the cursor at the end: a test that needs a certain title
  // has to position it again. One title reads as number, instalment, value.
  std::string titulos() {
    std::string s;
    for (dup().first(); !dup().eof(); dup().next())
      s += dup().field("nuduplicata").asString() + " " + dup().field("dsparcela").asString() + " " +
           dup().field("vlduplicata").asCurrency().toString() + ";";
    return s;
  }
  // A ValidationError gives its bare text, another exception the same with outra: in front, so an
  // error of the wrong type does not equal the expected message. Empty means that nothing was
  // thrown.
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

  orvane::uitest::FakeSurface surface;
  std::unique_ptr<ConsultasCte> c;
  std::unique_ptr<TControllerFormCte> ctl;
};

TEST_F(DinheiroCteTest, TitlesOfThePaymentTermsNumberedWithTheCte) {
  novo();
  // The value comes before the terms because terms set over a zero value are refused, as the end
  // of this test shows.
  q().field("vlreceber").setCurrency(C("100"));
  q().field("cdcondpagto").setInteger(3);
  ctl->Numerar();
  EXPECT_EQ(q().field("nucte").asInteger(), 1520);
  // 100 in three gives 33.33 twice, and the last title takes the remainder, 33.34. The titles
  // existed before the number; Numerar put 1520 on them, with letters because there is more than
  // one.
  EXPECT_EQ(titulos(), "1520/A 1/3 33.33;1520/B 2/3 33.33;1520/C 3/3 33.34;");
  // The charge type goes to every title.
  exec("insert into tpcobranca (cdempresa, cdtpcobranca, nmtpcobranca) values (1, 77, 'CARTEIRA')");
  q().field("cdtpcobranca").setInteger(77);
  for (dup().first(); !dup().eof(); dup().next()) EXPECT_EQ(dup().field("cdtpcobranca").asInteger(), 77);
  q().field("cdcondpagto").setInteger(1);
  // A single title has no letter. The old three are gone, yet the charge type survives the
  // rebuild.
  EXPECT_EQ(titulos(), "1520 1/1 100;");
  EXPECT_EQ(dup().field("cdtpcobranca").asInteger(), 77);

  // Terms without days, and terms with no value to receive, are refused.
  EXPECT_EQ(erro([&] { q().field("cdcondpagto").setInteger(9); }),
            "Condição de pagamento não está definido os dias das parcelas.");
  // The refused terms don't stay in the field: it goes back to 1, the last accepted value.
  EXPECT_EQ(q().field("cdcondpagto").asInteger(), 1);
  q().field("cdcondpagto").setNull();
  EXPECT_TRUE(dup().isEmpty()) << "clearing the terms clears the titles";
  dup().cancel();
  q().field("vlreceber").setCurrency(Currency());
  EXPECT_EQ(erro([&] { q().field("cdcondpagto").setInteger(3); }),
            "Valor a receber não possui valor.\rPreencha o valor a receber para definir a Condição de Pagamento.");
  EXPECT_TRUE(q().field("cdcondpagto").isNull());
}

TEST_F(DinheiroCteTest, TheTakersSettingsComeWithTheValueToReceive) {
  // Customer 1 keeps empty settings, so terms 3 and payment 15 can only have come from the
  // recipient.
  exec("update clientecte set cdcondpagto=3, cdtpag=15 where cdcliente=2");
  novo();
  ASSERT_EQ(q().field("cdctetptomador").asInteger(), 4);
  // This one assignment does the work: it brings the taker's terms and payment type and, through
  // the terms, three titles of customer 2.
  q().field("vlreceber").setCurrency(C("90"));
  EXPECT_EQ(q().field("cdcondpagto").asInteger(), 3);
  EXPECT_EQ(q().field("cdtpag").asInteger(), 15);
  EXPECT_EQ(dup().recordCount(), 3);
  for (dup().first(); !dup().eof(); dup().next()) EXPECT_EQ(dup().field("cdcliente").asInt64(), 2);

  // Choosing another recipient, who takes the service, brings that party's
  // settings; choosing another sender keeps the taker's.
  exec("insert into cliente (cdempresa, cdcliente, nmcliente, tppessoa, cduf, cdmunicipio, cdpais, dsnumero, "
       "cdindiedest, cdrmatividade) values (1, 3, 'CLIENTE 3', 'J', 35, 3550308, 1058, '10', 1, 1)");
  exec("insert into clientecte (cdempresa, cdcliente, cdcondpagto, cdtpag) values (1, 3, 1, 16)");
  q().field("cddestinatario").setInt64(3);
  EXPECT_EQ(q().field("cdcondpagto").asInteger(), 1);
  EXPECT_EQ(q().field("cdtpag").asInteger(), 16);
  EXPECT_EQ(titulos(), "0 1/1 90;") << "one title of the recipient's terms, numbered at the save";
  // Customer 2 still has terms 3 and payment 15 on file; as sender it doesn't take the service, so
  // 1 and 16 must stay.
  q().field("cdremetente").setInt64(2);
  EXPECT_EQ(q().field("cdcondpagto").asInteger(), 1);
  EXPECT_EQ(q().field("cdtpag").asInteger(), 16);
  // Another taker type rebuilds the titles for the party it designates.
  q().field("cdremetente").setInt64(1);
  // Type 1 makes the sender the taker. Customer 1 has no terms of its own, and the title is still
  // there, now in its name.
  q().field("cdctetptomador").setInteger(1);
  ASSERT_EQ(dup().recordCount(), 1);
  EXPECT_EQ(dup().field("cdcliente").asInt64(), 1);
}

TEST_F(DinheiroCteTest, ASettledSlippedOrRemittedTitleBlocksTheRebuild) {
  novo();
  q().field("vlreceber").setCurrency(C("100"));
  q().field("cdcondpagto").setInteger(3);
  ctl->Numerar();
  q().post();  // the rows of this form's datasets are written as they are posted
  ASSERT_EQ(getInt("select count(*) from duplicata"), 3);
  // The second of three titles is the one touched, so the check has to look at all of them, not
  // just the first.
  dup().first();
  dup().next();
  const std::int32_t segundo = dup().field("cdduplicata").asInteger();
  // Declared outside the transaction because its cdbaixa is needed later to undo the settlement.
  orvane::finance::TBaixa b;
  orvane::finance::BalanceService::emTransacao([&](orvane::finance::BalanceService& sv) {
    b.cdduplicata = segundo;
    b.vlbaixa = b.vlliquido = C("10");
    b.dtbaixa = q().field("dtemissao").asDate();
    sv.incluirBaixa(b);
  });
  const std::string antes = titulos();
  if (!q().editing()) q().edit();
  // The rebuild has three ways in: a new value, new terms and cleared terms. Each must be stopped
  // before a title is touched, which the comparison with antes confirms.
  EXPECT_EQ(erro([&] { q().field("vlreceber").setCurrency(C("120")); }),
            "Não é possível gerar contas a receber.\rO contas a receber 1520/B possui baixa.");
  EXPECT_EQ(erro([&] { q().field("cdcondpagto").setInteger(1); }),
            "Não é possível gerar contas a receber.\rO contas a receber 1520/B possui baixa.");
  EXPECT_EQ(erro([&] { q().field("cdcondpagto").setNull(); }),
            "Não é possível gerar contas a receber.\rO contas a receber 1520/B possui baixa.");
  EXPECT_EQ(titulos(), antes);
  EXPECT_EQ(q().field("cdcondpagto").asInteger(), 3);

  // The settlement is taken back so that the next refusal can only be due to the slip; the slip
  // number is likewise cleared before the remittance row goes in.
  orvane::finance::BalanceService::emTransacao(
      [&](orvane::finance::BalanceService& sv) { sv.excluirBaixa(1, b.cdbaixa); });
  // Written straight to the table, without reopening the dataset: the check has to see the
  // database as it is, not the titles as loaded.
  exec("update duplicata set nunossonumero='000123' where cdduplicata=:d", {{"d", segundo}});
  EXPECT_EQ(erro([&] { q().field("cdcondpagto").setInteger(1); }),
            "Não é possível gerar contas a receber.\rO contas a receber 1520/B possui boleto emitido.");
  exec("update duplicata set nunossonumero=null where cdduplicata=:d", {{"d", segundo}});
  exec("insert into itcobranca (cdempresa, cditcobranca, cdcobranca, cdduplicata) values (1, 1, 1, :d)",
       {{"d", segundo}});
  EXPECT_EQ(erro([&] { q().field("cdcondpagto").setInteger(1); }),
            "Não é possível gerar contas a receber.\rO contas a receber 1520/B está em remessa de cobrança.");
}

TEST_F(DinheiroCteTest, GerarParcelasOfAnAuthorisedCteWritesTheTitles) {
  novo();
  q().field("vlreceber").setCurrency(C("90"));
  q().field("cdcondpagto").setInteger(1);
  ctl->Numerar();
  q().post();
  const std::int64_t cd = q().field("cdcte").asInt64();
  // Makes the stored CT-e differ from its titles: terms 3 with the single title of terms 1.
  // GerarParcelas has to replace that one by three.
  exec("update cte set nustdocumento='00', cdcondpagto=3 where cdcte=:c", {{"c", cd}});
  c->qry->close();
  // The master is reopened by its code and the detail datasets after it, since the update went
  // round them.
  c->qry->setParam("CDCTE", cd);
  c->qry->open();
  c->abrirDetalhes();
  ASSERT_EQ(dup().recordCount(), 1);
  ctl->GerarParcelas();
  EXPECT_EQ(person.messages().back().text, "Contas a Receber gerado.");
  EXPECT_TRUE(q().editing()) << "the CT-e itself stays in edit";
  EXPECT_EQ(getInt("select count(*) from duplicata where cdcte=:c", {{"c", cd}}), 3);
  // list has no order of its own, so the titles are sorted in the inner query.
  EXPECT_EQ(getStr("select list(nuduplicata) from (select nuduplicata from duplicata where cdcte=:c order by "
                   "nuduplicata)",
                   {{"c", cd}}),
            "1520/A,1520/B,1520/C");
  // Each title written carries its author and time.
  EXPECT_EQ(getInt("select count(*) from duplicata where cdcte=:c and cdusuarioi=:u and cdusuarioa=:u and "
                   "tsinclusao is not null and tsalteracao is not null",
                   {{"c", cd}, {"u", std::int64_t{sessao->usuario.cdusuario}}}),
            3);
  // GerarParcelas left the CT-e in edit; that has to end before the row is changed by SQL and read
  // again.
  q().cancel();
  exec("update cte set vlreceber=0 where cdcte=:c", {{"c", cd}});
  c->qry->close();
  c->qry->open();
  EXPECT_EQ(erro([&] { ctl->GerarParcelas(); }),
            "Valor a receber não possui valor.\rPreencha o valor a receber para definir a Condição de Pagamento.");
}

TEST_F(DinheiroCteTest, DocumentsCarriedWeightRepeatedNoteAndDate) {
  exec("update empresa set nmunidadectecarga='KG', bofretepedagio='N' where cdempresa=1");
  ASSERT_TRUE(sessao->empresa.CarregarEmpresa(1));
  exec("insert into unidade (cdempresa, cdunidade, nmunidade) values (1, 9901, 'KG')");
  exec("insert into unidade (cdempresa, cdunidade, nmunidade) values (1, 9902, 'TON')");
  exec("insert into ctetpmedida (cdempresa, cdctetpmedida, nmctetpmedida) values (1, 4, 'PESO BRUTO')");
  // Another CT-e of sender 1 carries note 55 of series 1.
  exec("insert into cte (cdempresa, cdcte, nucte, cdserie, nudocfiscalicms, nustdocumento, cdremetente) values "
       "(1, 900, 1, 1, '57', '00', 1)");
  exec("insert into cteinfdocnfe (cdempresa, cdcteinfdocnfe, cdcte, nunota, nuserie, vltotal) values "
       "(1, 900, 900, '55', '1', 10)");
  novo();
  db::Dataset& nfe = *c->cteinfdocnfe;
  nfe.append();
  nfe.field("vltotal").setCurrency(C("100"));
  nfe.field("psbruto").setDouble(12);
  nfe.field("nunota").setString("55");
  // The question comes with the series, when number and series together match note 55 of CT-e 900.
  // No raises Abort; the second try answers Yes and the value stays.
  person.answer(orvane::core::ButtonNo);
  EXPECT_THROW(nfe.field("nuserie").setString("1"), orvane::core::Abort);
  EXPECT_EQ(person.messages().back().text, "Número da Nota repetido.\rDeseja continuar?");
  person.answer(orvane::core::ButtonYes);
  nfe.field("nuserie").setString("1");
  EXPECT_EQ(nfe.field("nuserie").asString(), "1");
  EXPECT_EQ(erro([&] { nfe.field("dtemissao").setDate(orvane::core::Date::fromCivil(2099, 1, 1)); }),
            "Data de emissão da nota fiscal não pode ser maior do a data do CTE.\rAltere o valor para continuar.");
  nfe.post();
  db::Dataset& carga = *c->cteqtdcarga;
  ASSERT_EQ(carga.recordCount(), 1) << "the weight row is added";
  EXPECT_DOUBLE_EQ(carga.field("qtitem").asDouble(), 12);
  EXPECT_EQ(carga.field("cdctetpmedida").asInteger(), 4);
  nfe.append();
  nfe.field("vltotal").setCurrency(C("50"));
  nfe.field("psbruto").setDouble(8);
  nfe.post();
  ASSERT_EQ(carga.recordCount(), 1) << "and reused";
  // 12 + 8: the row follows the sum of the notes, not the last one.
  EXPECT_DOUBLE_EQ(carga.field("qtitem").asDouble(), 20);
  // The first usable row is the cargo's quantity: a second measure of it is not added.
  carga.append();
  carga.field("cdunidade").setInteger(9902);
  carga.field("cdctetpmedida").setInteger(4);
  carga.field("qtitem").setDouble(2.5);
  carga.post();
  EXPECT_DOUBLE_EQ(ctl->QtCargaUnidadeEmpresa(), 20);
  // A row in tons counts in kilograms.
  carga.first();
  // With the kilogram row gone the 2.5 in TON becomes the cargo, turned into the company's unit
  // KG: 2500.
  carga.deleteRecord();
  EXPECT_DOUBLE_EQ(ctl->QtCargaUnidadeEmpresa(), 2500);
}

TEST_F(DinheiroCteTest, ATitleTypedStartsAtZeroFollowsItsDueDateAndTakesAccountAndCentreByLevel) {
  exec("insert into plconta (cdempresa, cdplconta, nunivel, nmplconta) values (1, 7, '3.1.01', 'FRETES')");
  exec("insert into cntcusto (cdempresa, cdcntcusto, nunivel, nmcntcusto) values (1, 4, '1.2', 'TRANSPORTE')");
  novo();
  dup().append();
  EXPECT_EQ(dup().field("cdtpduplicata").asInteger(), 1);
  for (const char* f : {"vlduplicata", "vlsaldo", "vlbaixa", "vlrecebido", "vljuros"})
    EXPECT_TRUE(!dup().field(f).isNull() && dup().field(f).asCurrency().isZero()) << f;
  dup().field("dtvencimento").setDate(orvane::core::Date::fromCivil(2024, 4, 30));
  EXPECT_EQ(dup().field("dtprorrogacao").asDate(), orvane::core::Date::fromCivil(2024, 4, 30));
  // Account and centre are typed by level; the code and the name next to it are looked up from it.
  dup().field("nuplconta").setString("3.1.01");
  dup().field("nucntcusto").setString("1.2");
  EXPECT_EQ(dup().field("cdplconta").asInteger(), 7);
  EXPECT_EQ(dup().field("nmplconta").asString(), "FRETES");
  EXPECT_EQ(dup().field("cdcntcusto").asInteger(), 4);
  EXPECT_EQ(dup().field("nmcntcusto").asString(), "TRANSPORTE");
  EXPECT_EQ(erro([&] { dup().field("nuplconta").setString("9.9"); }), "Código 9.9 inexistente na tabela Plano Contas");
  EXPECT_EQ(dup().field("cdplconta").asInteger(), 7) << "the refused level keeps the account";
  // An empty level is accepted and clears code and name, while an unknown one is refused and the
  // account stays.
  dup().field("nucntcusto").setString("");
  EXPECT_TRUE(dup().field("cdcntcusto").isNull());
  EXPECT_TRUE(dup().field("nmcntcusto").isNull());
}

TEST_F(DinheiroCteTest, TheTakersBuyers) {
  // In these rows the second value is the contact and the third the customer: contact 1 belongs to
  // customer 2 and contact 2 to customer 1.
  exec("insert into itcontcliente (cdempresa, cditcontcliente, cdcliente, nmitcontcliente, nuramal) values "
       "(1, 1, 2, 'MARIA COMPRAS', '210')");
  exec("insert into itcontcliente (cdempresa, cditcontcliente, cdcliente, nmitcontcliente, nuramal) values "
       "(1, 2, 1, 'JOAO EXPEDICAO', '300')");
  novo();  // the recipient (2) takes the service
  EXPECT_EQ(c->itcontcliente->recordCount(), 1);
  EXPECT_EQ(c->itcontcliente->field("nmitcontcliente").asString(), "MARIA COMPRAS");
  q().field("cdctetptomador").setInteger(1);
  ASSERT_EQ(c->itcontcliente->recordCount(), 1);
  EXPECT_EQ(c->itcontcliente->field("nuramal").asString(), "300") << "the sender's buyers";
  q().field("cdctetptomador").setInteger(5);
  EXPECT_TRUE(c->itcontcliente->isEmpty()) << "no other taker chosen";
}

// Adds to the base data what a carrier line needs: a tax table, drivers, owners and vehicles whose
// gaps (no owner, no state registration) are used by the refusal tests. A line starts with linha,
// which leaves it unposted so that each test decides how it ends.
class FreteFormTest : public DinheiroCteTest {
 protected:
  void SetUp() override {
    DinheiroCteTest::SetUp();
    // Figures that are easy to follow: 20% of the freight is the INSS base, at 11%, and SEST/SENAT
    // takes 1.5% of the same base.
    exec("insert into tabirpf (cdtabirpf, dtemissao, vldependente, prbasecalculoir, prbaseinss, prinss, prsestsenat, "
         "vlinss) values (1, '2000-01-01', 0, 100, 20, 11, 1.5, 1000)");
    // A single bracket with rate 0 keeps income tax out of the balances.
    exec("insert into ittabirpf (cdtabirpf, cdittabirpf, vlittabirpf, alittabirpf, vldeducao) values "
         "(1, 1, 9999999999, 0, 0)");
    // Driver 5 drives vehicle 1 (3 axles) pulling trailer 2 (2 axles), owned by
    // individual 50; vehicle 3 has no owner.
    exec("insert into transportadora (cdempresa, cdtransportadora, nmtransportadora, rzsocial, tppessoa, nucpf, "
         "cdveiculo, cdveiculocarreta) values (1, 5, 'MOTORISTA', 'MOTORISTA', 'F', '99988877766', 1, 2)");
    exec("insert into transportadora (cdempresa, cdtransportadora, nmtransportadora, rzsocial, tppessoa, nucpf, "
         "nudependentes) values (1, 50, 'DONO', 'DONO', 'F', '11122233344', 0)");
    exec("insert into transportadora (cdempresa, cdtransportadora, nmtransportadora, rzsocial, tppessoa, nucnpj, "
         "nuinscest, cduf) values (1, 60, 'DONA LTDA', 'DONA LTDA', 'J', '12345678000195', '', 35)");
    veiculo(1, "ABC1D23", "0", "03", 3, 50);
    veiculo(2, "CAR1A00", "1", "00", 2, 50);
    veiculo(3, "SEM0D00", "0", "03", 2, 0);
    veiculo(4, "JUR1D00", "0", "03", 2, 60);
  }
  // dono goes into the vehicle's cdtransportadora, so there that column names the owner, while in
  // a carrier line it names the driver. 0 stands for no owner.
  void veiculo(int cd, const char* placa, const char* tipo, const char* rodado, int eixos, std::int64_t dono) {
    exec("insert into veiculo (cdempresa, cdveiculo, nuplaca, cduf, nurntrc, cdctetpveiculo, cdctetprodado, "
         "cdctetpcarroceria, nueixos, cdtransportadora, cdctetpproprietario) values (1, :c, :p, 35, '12345678', :t, :r, "
         "'00', :x, :d, 0)",
         {{"c", cd}, {"p", placa}, {"t", tipo}, {"r", rodado}, {"x", eixos}, {"d", dono}});
  }
  void linha() {
    fr().append();
    fr().field("cdtransportadora").setInt64(5);
  }
};

TEST_F(FreteFormTest, TheDriverBringsVehiclesOwnerAndWithholdings) {
  novo();
  linha();
  EXPECT_EQ(fr().field("nmtransportadora").asString(), "MOTORISTA");
  EXPECT_EQ(fr().field("nuplaca").asString(), "ABC1D23");
  EXPECT_EQ(fr().field("cdveiculocarreta").asInteger(), 2);
  EXPECT_EQ(fr().field("cdproprietario").asInt64(), 50);
  EXPECT_EQ(fr().field("tppessoa").asString(), "F");
  EXPECT_EQ(fr().field("bocalcularimposto").asString(), "S");
  // Traced: 1000 x 20% = 200, of which 11% is 22 and 1.5% is 3; the balance is 1000 - 22 - 3 =
  // 975.
  fr().field("vlfrete").setCurrency(C("1000"));
  EXPECT_EQ(fr().field("vlinss").asCurrency(), C("22"));
  EXPECT_EQ(fr().field("vlsestsenat").asCurrency(), C("3"));
  EXPECT_EQ(fr().field("vlsaldo").asCurrency(), C("975"));
  fr().field("prdesconto").setDouble(5);
  EXPECT_EQ(fr().field("vldesconto").asCurrency(), C("50"));
  EXPECT_EQ(fr().field("vlsaldo").asCurrency(), C("925"));
  // Rate and amount follow each other in both directions: 5% gave 50 above, and 100 typed here
  // gives 10%.
  fr().field("vldesconto").setCurrency(C("100"));
  EXPECT_DOUBLE_EQ(fr().field("prdesconto").asDouble(), 10);
  EXPECT_EQ(erro([&] { fr().field("prdesconto").setDouble(-1); }), "% do desconto não pode ser negativo.");
  // Unchecking the taxes zeroes them.
  fr().field("bocalcularimposto").setString("N");
  EXPECT_EQ(fr().field("vlinss").asCurrency(), Currency());
  EXPECT_EQ(fr().field("vlsaldo").asCurrency(), C("900"));
  fr().post();
  EXPECT_EQ(q().field("qteixos").asInteger(), 5) << "tractor and trailer";
  EXPECT_FALSE(fr().field("tsinclusao").isNull()) << "the line carries who made it";

  // A CT-e freight not above the carrier's is refused.
  q().field("vlfrete").setCurrency(C("900"));
  // Equal is refused too: 900 against 900. The CT-e's own freight has to be strictly greater than
  // the carrier's.
  fr().edit();
  EXPECT_EQ(erro([&] { fr().field("vlfrete").setCurrency(C("900")); }),
            "Valor do Frete deve ser menor do que o valor do Frete do CTE.");
  EXPECT_EQ(fr().field("vlfrete").asCurrency(), C("1000")) << "the previous value stays";
  fr().cancel();
}

TEST_F(FreteFormTest, TheObservationGetsTheVehiclesAndTheDriverOfTheLinesOnce) {
  novo();
  linha();
  fr().post();
  const std::string rodo = "Placa do Cavalo: ABC1D23 UF: SP - Placa da Carreta: CAR1A00 UF: SP - Motorista: MOTORISTA";
  // The second argument is the observation so far. The result is that text with the line added, or
  // unchanged if the line is in it.
  const std::string obs = ctl->ftela.getRodoviario(fr(), "");
  EXPECT_EQ(obs, rodo);
  EXPECT_EQ(ctl->ftela.getRodoviario(fr(), "AVISO\r\n" + rodo), "AVISO\r\n" + rodo) << "a line already there stays once";
  EXPECT_EQ(ctl->ftela.getRodoviario(fr(), "AVISO"), "AVISO\r\n" + rodo);
  const std::string sub = ctl->ftela.getSubcontratado(fr(), obs);
  // Position 0 means that the earlier observation is kept in front and the subcontracting text
  // starts on a new line. The two spaces before DONO are part of the text.
  ASSERT_EQ(sub.find(obs + "\r\nTransporte subcontratado com  DONO"), 0u) << sub;
  EXPECT_NE(sub.find("proprietário do veículo Marca"), std::string::npos) << sub;
  EXPECT_NE(sub.find("Placa ABC1D23"), std::string::npos) << sub;
  EXPECT_NE(sub.find(" Motorista MOTORISTA CPF 99988877766"), std::string::npos) << sub;
  EXPECT_NE(sub.find(" Veículo 2 Placa : CAR1A00 UF: SP"), std::string::npos) << sub;
}

TEST_F(FreteFormTest, PlateChecks) {
  novo();
  // No driver is chosen here, so the plate alone has to find the vehicle and its owner.
  fr().append();
  EXPECT_EQ(erro([&] { fr().field("nuplaca").setString("SEM0D00"); }),
            "O veículo SEM0D00 não tem um proprietário associado.");
  EXPECT_EQ(erro([&] { fr().field("nuplaca").setString("XXX9999"); }),
            "Código XXX9999 inexistente na tabela Veículo");
  EXPECT_EQ(erro([&] { fr().field("nuplaca").setString("JUR1D00"); }),
            "Número da Inscrição Estadual inválida do dono do veículo.");
  // Only the registration was at fault: with ISENTO on file the same plate is accepted and brings
  // owner 60.
  exec("update transportadora set nuinscest='ISENTO' where cdtransportadora=60");
  fr().field("nuplaca").setString("JUR1D00");
  EXPECT_EQ(fr().field("cdproprietario").asInt64(), 60);
  EXPECT_EQ(fr().field("tppessoa").asString(), "J");
  fr().field("nuplaca").setString("");
  EXPECT_TRUE(fr().field("cdproprietario").isNull());
  // The line is still being inserted after each refused post, which is why the next fields can be
  // set without another append.
  EXPECT_EQ(erro([&] { fr().post(); }), "código da transportadora é um campo obrigatório.");
  // A driver without the vehicle's owner is refused naming the owner.
  fr().field("cdtransportadora").setInt64(60);
  fr().field("cdproprietario").setNull();
  EXPECT_EQ(erro([&] { fr().post(); }), "código da proprietario é um campo obrigatório.");
  fr().cancel();
}

TEST_F(FreteFormTest, TheSaveTakesTheAxlesOfTheCarrierLinesOnlyWhenThereAreLines) {
  novo();
  q().field("vlreceber").setCurrency(C("100"));
  q().field("cdcondpagto").setInteger(1);
  // No carrier line: the axles typed for the toll stay.
  q().field("qteixos").setInteger(6);
  ctl->Consistir();
  EXPECT_EQ(q().field("qteixos").asInteger(), 6);
  // With a line (tractor of 3 and trailer of 2) the save takes its 5 over a stale count.
  linha();
  fr().field("vlfrete").setCurrency(C("50"));
  fr().post();
  // Puts a wrong count over the 5 that came from the line, so the 5 read after Consistir is surely
  // its own result.
  q().field("qteixos").setInteger(9);
  ctl->Consistir();
  EXPECT_EQ(q().field("qteixos").asInteger(), 5);
}

TEST_F(FreteFormTest, CarrierLinesComeAndGoOnlyOnAFullLoad) {
  for (const char* n : {"actctetransportadorainserir", "actctetransportadoraexcluir"})
    surface.add(n, orvane::platform::widgets::ControlKind::Action);
  novo();
  ASSERT_EQ(q().field("boindicadorlotacao").asString(), "S") << "a new CT-e is a full load";
  EXPECT_TRUE(surface.isEnabled("actctetransportadorainserir"));
  q().field("boindicadorlotacao").setString("N");
  EXPECT_FALSE(surface.isEnabled("actctetransportadorainserir"));
  EXPECT_FALSE(surface.isEnabled("actctetransportadoraexcluir"));
  // The dataset itself refuses the line, so disabling the two actions is not the only barrier.
  EXPECT_THROW(fr().append(), orvane::core::Abort);
  EXPECT_TRUE(fr().isEmpty());
  q().field("boindicadorlotacao").setString("S");
  EXPECT_TRUE(surface.isEnabled("actctetransportadoraexcluir"));
  fr().append();
  EXPECT_EQ(fr().state(), db::Dataset::State::Insert);
  fr().cancel();
}

TEST_F(FreteFormTest, SupplierAdvanceOfTheOwner) {
  // Owner 50 has the same CPF as this supplier, and the supplier's code is that number too;
  // supplier 77 holds an equal advance that must not be offered.
  exec("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor, rzsocial, tppessoa, nucpf) values "
       "(1, 11122233344, 'DONO', 'DONO', 'F', '11122233344')");
  exec("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor, rzsocial, tppessoa, nucpf) values "
       "(1, 77, 'OUTRO', 'OUTRO', 'F', '77')");
  exec("insert into adntfornecedor (cdempresa, cdadntfornecedor, cdfornecedor, cdstadntfornecedor, vladntfornecedor, "
       "vlutilizado, vlsaldo, dtemissao) values (1, 4, 11122233344, 1, 200, 0, 200, '2024-03-01')");
  exec("insert into adntfornecedor (cdempresa, cdadntfornecedor, cdfornecedor, cdstadntfornecedor, vladntfornecedor, "
       "vlutilizado, vlsaldo, dtemissao) values (1, 5, 77, 1, 200, 0, 200, '2024-03-01')");
  exec("update transportadora set prdesconto=2 where cdtransportadora=50");
  // The owner's open advances are offered when the owner comes into the line.
  auto& escolher = orvane::finance::entradasBaixa().EscolherAdiantamento;
  // The chooser is shared by the whole program and the replacement below holds a reference to
  // ofertas. The destructor puts the former one back, also if an exception ends the test early.
  struct Restaurar {
    std::remove_reference_t<decltype(escolher)>& h;
    const std::remove_reference_t<decltype(escolher)> antes;
    ~Restaurar() { h = antes; }
  } restaurar{escolher, escolher};
  std::vector<std::string> ofertas;
  // Records the title and the codes offered and answers 4. l is a pointer, so it is tested before
  // the loop.
  escolher = [&ofertas](const std::string& titulo, const orvane::finance::TadntclienteList*,
                        const orvane::finance::TAdntFornecedorList* l) {
    std::string t = titulo + ":";
    if (l)
      for (const auto& a : *l) t += " " + std::to_string(a->cdadntfornecedor);
    ofertas.push_back(t);
    return std::string("4");
  };
  novo();
  linha();
  EXPECT_EQ(ofertas, std::vector<std::string>{"Proprietário possui adiantamento: 4"}) << "the owner's, not 77's";
  EXPECT_DOUBLE_EQ(fr().field("prdesconto").asDouble(), 2) << "the owner's own discount rate";
  EXPECT_TRUE(fr().field("cdadntfornecedor").isNull()) << "the offer chooses nothing for the line";
  // A company owner that is no supplier has nothing to offer.
  exec("update transportadora set nuinscest='ISENTO' where cdtransportadora=60");
  // Owner 60 adds no offer, so the count stays 1; going back to owner 50 asks again and makes it
  // 2.
  fr().field("nuplaca").setString("JUR1D00");
  EXPECT_EQ(ofertas.size(), 1u);
  fr().field("nuplaca").setString("ABC1D23");
  EXPECT_EQ(ofertas.size(), 2u);
  // Without discount and taxes the balance is the whole freight, 350, which the limits below are
  // measured against.
  fr().field("prdesconto").setDouble(0);
  fr().field("bocalcularimposto").setString("N");
  fr().field("vlfrete").setCurrency(C("350"));
  fr().field("cdadntfornecedor").setInteger(4);
  EXPECT_EQ(fr().field("vlutilizado").asCurrency(), C("200")) << "the lower of 350 and 200";
  // 250 is within the freight's 350 but over the advance's 200. 360 is over both, and its message
  // shows that the freight is compared first.
  EXPECT_EQ(erro([&] { fr().field("vlutilizado").setCurrency(C("250")); }),
            "Valor utilizado (R$ 250,00) maior do que o saldo (R$ 200,00) do adiantamento.");
  EXPECT_EQ(erro([&] { fr().field("vlutilizado").setCurrency(C("360")); }),
            "Valor utilizado (R$ 360,00) maior do que o saldo (R$ 350,00) do frete.");
  EXPECT_EQ(erro([&] { fr().field("cdadntfornecedor").setInteger(5); }),
            "Adiantamento pertence a um fornecedor diferente do proprietario.");
  EXPECT_EQ(erro([&] { fr().field("cdadntfornecedor").setInteger(99); }),
            "Código 99 de adiantamento de fornecedor inexistente.");
  fr().cancel();
}

TEST_F(FreteFormTest, AnNfeNamingAVehicleBringsItsDriverAsTheFirstLine) {
  // Driver 6 drives the vehicle without owner.
  exec("insert into transportadora (cdempresa, cdtransportadora, nmtransportadora, rzsocial, tppessoa, nucpf, "
       "cdveiculo) values (1, 6, 'SEM DONO', 'SEM DONO', 'F', '55566677788', 3)");
  novo();
  // Each note gets its own number, so the question about a repeated note doesn't come up.
  int numero = 100;
  auto nota = [&](const char* placa) {
    orvane::transport::NotaXmlCte n;
    n.nunota = std::to_string(++numero);
    n.nuserie = "1";
    n.cdemitente = 1;
    n.cddestinatario = 2;
    n.vltotal = C("100.00");
    n.nuplaca = placa;
    return erro([&] { ctl->AdicionarNotaXML(n); });
  };
  // The cases build on each other: notes and lines are totals so far, so the order matters. The
  // refused first case still adds its note, and the two ABC1D23 cases together leave one line.
  struct Caso {
    const char* placa;
    const char* erro;
    int notas, linhas;
  } casos[] = {
      {"SEM0D00", "O veículo SEM0D00 não tem um proprietário associado.", 1, 0},  // the refused line goes, the NF-e stays
      {"ZZZ9Z99", "", 2, 0},                                                    // no driver for that plate
      {"", "", 3, 0},
      {"ABC1D23", "", 4, 1},
      {"ABC1D23", "", 5, 1},  // only the first line
  };
  for (const Caso& k : casos) {
    EXPECT_EQ(nota(k.placa), k.erro) << k.placa;
    EXPECT_EQ(c->cteinfdocnfe->recordCount(), k.notas) << k.placa;
    EXPECT_FALSE(c->cteinfdocnfe->editing()) << k.placa;
    EXPECT_EQ(fr().recordCount(), k.linhas) << k.placa;
    EXPECT_FALSE(fr().editing()) << k.placa;
  }
  EXPECT_EQ(fr().field("cdtransportadora").asInt64(), 5);
  EXPECT_EQ(fr().field("cdproprietario").asInt64(), 50);
  EXPECT_EQ(fr().field("cdveiculocarreta").asInteger(), 2);
}

TEST_F(FreteFormTest, PayableOfTheFocusedLineOfAnAuthorisedCte) {
  novo();
  linha();
  fr().field("vlfrete").setCurrency(C("1000"));
  fr().post();
  // The payable takes its account 2.1 from the company, so the company is reloaded after the
  // update.
  exec("update empresa set nuplcontarpa='2.1', cdplcontarpa=7 where cdempresa=1");
  ASSERT_TRUE(sessao->empresa.CarregarEmpresa(1));
  q().field("nucte").setInteger(1520);
  q().post();
  ASSERT_EQ(getInt("select count(*) from ctetransportadora"), 1);
  EXPECT_FALSE(ctl->acoesFrete().gerar) << "not authorised";
  const std::int64_t cd = q().field("cdcte").asInt64();
  exec("update cte set nustdocumento='00' where cdcte=:c", {{"c", cd}});
  // acoesFrete has to be judged on fresh rows, because the status is changed by SQL; details are
  // opened after the CT-e.
  auto abrir = [&] {
    c->qry->close();
    c->qry->setParam("CDCTE", cd);
    c->qry->open();
    c->abrirDetalhes();
  };
  abrir();
  ASSERT_TRUE(ctl->acoesFrete().gerar);
  EXPECT_FALSE(ctl->acoesFrete().baixar);
  EXPECT_TRUE(ctl->GerarContasPagar());
  EXPECT_EQ(person.messages().back().text, "Contas a Pagar gerado!");
  // 975 is the line's balance, 1000 less 22 and 3, not the freight. The number is the CT-e's with
  // /RPA added.
  EXPECT_EQ(getStr("select nuautpagto || ' ' || vlautpagto || ' ' || nuplconta from autpagto"), "1520/RPA 975.0000 2.1");
  abrir();
  EXPECT_FALSE(ctl->acoesFrete().gerar) << "the line has its payable";
  EXPECT_TRUE(ctl->acoesFrete().baixar);
  EXPECT_EQ(erro([&] { ctl->GerarContasPagar(); }), "Contas a Pagar já foi gerado para o frete deste motorista.");
  EXPECT_EQ(getInt("select count(*) from autpagto"), 1);
}

}  // namespace
