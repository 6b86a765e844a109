// The goods-receipt form offscreen over a real database copy: a typed
// product's CFOP against its ICMS substitution and the item CFOP against the
// product, the ICMS rate's decimals and recovery, the manufacture and expiry
// dates of items and lots, the utility-bill codes and municipalities of the
// header, the options "Ajustar Qtd Devolução" and "Gerar Contas a Pagar",
// and the approval columns of the payables.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fiscal/taxrules/orm/listas_fiscais.h"
#include "persistence/model/main.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "receipts/entries/model/instalar.h"
#include "receipts/entries/view/entrada.h"
#include "tests/ui/fixture.h"

namespace {

namespace db = orvane::platform::db;
using orvane::core::Date;
using orvane::receipts::view::Tfrmentrada;
using State = db::Dataset::State;

// Both refusals are compared whole, the \r between their sentences included, so a changed word in
// the form's text fails the first test. This one is for a substituted product under a plain CFOP,
// the next for the reverse pairing.
constexpr const char* kProdutoST =
    "Produto está configurado como Substituição Tributária mas está sendo lançado em um CFOP que não é Substituição "
    "Tributária.\rFavor alterar o CFOP.";
constexpr const char* kProdutoNaoST =
    "Produto não está configurado como Substituição Tributária mas está sendo lançado em um CFOP que é Substituição "
    "Tributária.\rFavor alterar o CFOP.";

// The base fixture brings a session over a database copy and this class adds the rows below. A
// test builds its form after its own extra rows and exercises a rule by writing dataset fields: a
// refused value comes back as an exception, which recusa turns into text to compare.
class RegrasEntrada : public orvane::uitest::SessionFixture {
 protected:
  // The order counts. The base fixture comes first because it provides the file, the session and
  // the SQL helpers; the rows come next; the lists are read last, since they are filled from the
  // tables. A test that later changes cfop or tpag calls LerDados again before it builds its form.
  void SetUp() override {
    SessionFixture::SetUp();
    dtm.confire.open(orvane::testkit::settingsFor(file));
    orvane::persistence::setDtmmain(&dtm);
    // The supplier is put in the company's own state, so the in-state CFOPs used below, such as
    // 1102 and 1403, suit it and a refusal comes from the rule under test instead of from the
    // state.
    const std::string uf = std::to_string(getInt("select cduf from empresa where cdempresa=1"));
    // Type 1 gives no CFOP, so an item takes the header's.
    script(R"(
      INSERT INTO fornecedor (cdempresa, cdfornecedor, nmfornecedor, rzsocial, tppessoa, cduf, nucnpj)
        VALUES (1, 500, 'FORNECEDOR LOCAL', 'FORNECEDOR LOCAL LTDA', 'J', )" + uf + R"(, '11.222.333/0001-81');
      INSERT INTO tpentrada (cdempresa, cdtpentrada, nmtpentrada, nmreduzido, tpforncliente, boautpagto, boicms, boipi,
        bopis, bocofins, boretencaoiss, bosaida) VALUES (1, 1, 'COMPRA', 'COMPRA', 'F', 'S', 'S', 'S', 'S', 'S', 'N', 'S');
      INSERT INTO condpagto (cdempresa, cdcondpagto, nmcondpagto, cdstcondpagto) VALUES (1, 1, '30 DIAS', 1);
      INSERT INTO itcondpagto (cdempresa, cditcondpagto, cdcondpagto, nudias) VALUES (1, 1, 1, 30);
      INSERT INTO tpproduto (cdempresa, cdtpproduto, nmtpproduto, boestoque, boservico, bolote, bomedicamento)
        VALUES (1, 1, 'MERCADORIA', 'S', 'N', 'N', 'N');
      INSERT INTO tpproduto (cdempresa, cdtpproduto, nmtpproduto, boestoque, boservico, bolote, bomedicamento)
        VALUES (1, 3, 'MEDICAMENTO', 'S', 'N', 'N', 'S');
    )");
    // The parties of an NF-e or a model 01 note have their municipality and address number.
    script("UPDATE fornecedor SET cdmunicipio = 3550308, dsnumero = '100';"
           "UPDATE cliente SET cdmunicipio = 3550308, dsnumero = '100';");
    // 7 plain, 9 under ICMS substitution, 11 a medicine, 12 with its ICMS recovered.
    for (auto [cd, tipo, st, recupera] : {std::tuple{7, 1, "00", "N"}, {9, 1, "60", "N"}, {11, 3, "00", "N"},
                                          {12, 1, "00", "S"}})
      exec("insert into produto (cdempresa, cdproduto, cdalternativo, nmproduto, boativar, cdtpproduto, cdtpitem, "
           "cdorigem, nuclfiscal, boentrada, cdgrupo, cdunidade, psbruto, psliquido, nusticms, boicms, borecuperaicms) "
           "values (1, :c, :c, 'PRODUTO', 'S', :t, '00', '0', '72085100', 'S', 1, 1, 1, 1, :s, 'S', :r)",
           {{"c", cd}, {"t", tipo}, {"s", std::string(st)}, {"r", std::string(recupera)}});
    orvane::receipts::instalarListasCompra(*sessao);
    sessao->LerDados();
    // The document models and the ICMS situations are read apart from LerDados. The substitution
    // tests lean on the second list: it is what tells the "60" of product 9 from the "00" of
    // product 7.
    orvane::fiscal::listasFiscais().DocFiscalICMS.Ler("", "", false);
    orvane::fiscal::listasFiscais().sticms.Ler("", "", false);
  }
  // The global pointer is emptied before the base fixture closes its session. dtm is a member and
  // dies with the fixture, so a pointer left set would outlive the object it points to when the
  // next test starts.
  void TearDown() override {
    orvane::persistence::setDtmmain(nullptr);
    SessionFixture::TearDown();
  }
  // The last message shown to the person, or an empty text when there was none. It also serves as
  // the failure text of many assertions, because a refusal shown in a box explains why a state was
  // not reached.
  std::string ultima() const { return person.messages().empty() ? "" : person.messages().back().text; }
  static QAction* acao(QWidget& f, const char* nome) { return f.findChild<QAction*>(QString::fromLatin1(nome)); }
  // Runs the step and gives back the text of the exception it throws, or an empty text when it
  // passes, so one EXPECT_EQ covers both accepted and refused cases. Only what derives from
  // std::exception is caught.
  template <class F>
  static std::string recusa(F&& f) {
    try {
      f();
    } catch (const std::exception& e) {
      return e.what();
    }
    return "";
  }
  // A new entry of supplier 500, model 01, with the header CFOP given.
  void novo(Tfrmentrada& f, std::int64_t cfop = 1102) {
    f.show();
    acao(f, "actnovo")->trigger();
    // A fatal assertion in a helper leaves the helper only; the test that called it goes on. The
    // last message is printed because it usually says why the form did not enter insert.
    ASSERT_EQ(f.qry().state(), State::Insert) << ultima();
    db::Query& q = f.qry();
    q.field("cdtpentrada").setInt64(1);
    q.field("nudocfiscalicms").setString("01");
    q.field("nuserie").setString("1");
    q.field("cdfornecedor").setInt64(500);
    q.field("nuentrada").setString("123");
    // The CFOP is written last, after the type and the supplier, so nothing those two bring can
    // replace the one the test asked for.
    q.field("cdcfop").setInt64(cfop);
  }
  // A new item row of product `produto`, left in insert.
  static void item(Tfrmentrada& f, const char* produto) {
    // The row is not posted on purpose: the callers go on typing into it and then post or cancel
    // it themselves. Quantity 1 at 10 gives a line of 10, enough for the rules about values to
    // have something to work on.
    db::Query& i = f.qryitentrada();
    i.append();
    i.field("cddigitado").setString(produto);
    i.field("qtitem").setDouble(1);
    i.field("vlunitario").setDouble(10);
  }
  // A stored entry 95 of supplier 500 worth 100.00 on 30-day terms, with one item.
  void gravada() {
    // The rows go straight into the tables, past the form's rules. The item starts with 5 units
    // marked as returned although no invoice returns them, so the test that recounts them can tell
    // a new count from the value already there.
    exec("insert into entrada (cdempresa, cdentrada, nuentrada, nuserie, cdtpentrada, cdfornecedor, nudocfiscalicms, "
         "cdcondpagto, vltotal, vlliquido, vlproduto, dtemissao, dtsaida, nustdocumento) values (1, 95, '9500', '1', 1, "
         "500, '01', 1, 100, 100, 100, current_date, current_date, '00')");
    exec("insert into itentrada (cdempresa, cditentrada, cdentrada, cdproduto, cddigitado, qtitem, vlunitario, vltotal, "
         "cdcfop, qtsaida) values (1, 951, 95, 7, '7', 10, 10, 100, 1102, 5)");
  }
  orvane::persistence::Tdtmmain dtm;
};

TEST_F(RegrasEntrada, ATypedProductTakesTheHeaderCfopOnlyWhenItsSubstitutionAgreesAndSoDoesATypedItemCfop) {
  struct Caso {
    std::int64_t cabecalho;
    const char* produto;
    std::string recusa;
  };
  // Header CFOP against product: 1102 with the substituted 9 and 1403 with the plain 7 are the two
  // mismatches, while 1403 with 9 and 1102 with 7 agree. Only the agreeing pairs go on to the
  // item's own CFOP, where the other code of the two is tried and must be refused.
  for (const Caso& k : {Caso{1102, "9", kProdutoST}, Caso{1403, "7", kProdutoNaoST}, Caso{1403, "9", ""},
                        Caso{1102, "7", ""}}) {
    SCOPED_TRACE(std::to_string(k.cabecalho) + " " + k.produto);
    Tfrmentrada f;
    novo(f, k.cabecalho);
    db::Query& i = f.qryitentrada();
    i.append();
    EXPECT_EQ(recusa([&] { i.field("cddigitado").setString(k.produto); }), k.recusa);
    if (k.recusa.empty()) {
      EXPECT_EQ(i.field("cdcfop").asInt64(), k.cabecalho);
      // The item's own CFOP must agree with the product as well.
      EXPECT_EQ(recusa([&] { i.field("cdcfop").setInt64(k.cabecalho == 1102 ? 1403 : 1102); }),
                k.cabecalho == 1102 ? kProdutoNaoST : kProdutoST);
      EXPECT_EQ(i.field("cdcfop").asInt64(), k.cabecalho) << "the refused CFOP is not kept";
    } else {
      EXPECT_TRUE(i.field("cdcfop").isNull()) << "the refused product leaves no CFOP";
    }
    // The item row is dropped before its header, so the form is destroyed with neither of them
    // still being typed.
    i.cancel();
    f.qry().cancel();
  }
}

// The header CFOP: unknown or inactive ones are refused, and a transport
// CFOP only goes with a transport document's model, but for the two of the
// annulment of a transport service.
TEST_F(RegrasEntrada, TheHeaderCfopMustBeActiveAndATransportOneNeedsATransportModel) {
  script("UPDATE cfop SET bocte = 'S' WHERE cdcfop IN (1206, 1352);"
         "UPDATE cfop SET boativar = 'N' WHERE cdcfop = 1101;");
  // The CFOP list was read in SetUp, before these updates; without a second reading the form would
  // still judge 1101 and the transport codes by their old flags.
  sessao->LerDados();
  constexpr const char* kTransporte =
      "CFOP de conhecimento de transporte só pode ser usado com documento fiscal icms 07,08,67 or 57.";
  struct Caso {
    const char* modelo;
    std::int64_t cfop;
    std::string recusa;
  };
  Tfrmentrada f;
  novo(f);
  db::Query& q = f.qry();
  // Model 01 refuses an unknown code, an inactive one and the transport CFOP 1352, and model 55
  // refuses 1352 too. Model 57 takes it, and 1206, although flagged as transport above, passes
  // under 01 as one of the annulment codes.
  for (const Caso& k : {Caso{"01", 9999, "CFOP 9999 inexistente."}, Caso{"01", 1101, "CFOP está desativado."},
                        Caso{"01", 1352, kTransporte}, Caso{"55", 1352, kTransporte}, Caso{"57", 1352, ""},
                        Caso{"01", 1206, ""}, Caso{"01", 1102, ""}}) {
    SCOPED_TRACE(std::string(k.modelo) + " " + std::to_string(k.cfop));
    // Each case starts from 1102, set before the model changes, so the 1352 accepted under model
    // 57 is no longer in the header when the next case goes back to model 01. It is also the value
    // a refused CFOP must leave behind.
    q.field("cdcfop").setInt64(1102);
    q.field("nudocfiscalicms").setString(k.modelo);
    EXPECT_EQ(recusa([&] { q.field("cdcfop").setInt64(k.cfop); }), k.recusa);
    EXPECT_EQ(q.field("cdcfop").asInt64(), k.recusa.empty() ? k.cfop : 1102) << "a refused CFOP is not kept";
  }
  q.cancel();
}

// An item CFOP brings whether the item works out the interstate rate
// difference and, set up with both ICMS situations, the one of the company's
// regime (an exempt "40" stays outside the Simples Nacional).
TEST_F(RegrasEntrada, AnItemCfopGivesTheRateDifferenceFlagAndTheIcmsSituationOfTheRegime) {
  script("UPDATE cfop SET bodiferencialaliquota = 'S', nusticms = '90', nusticmssimples = '102' WHERE cdcfop = 3102;"
         "UPDATE cfop SET bodiferencialaliquota = 'N' WHERE cdcfop = 1102;");
  exec("insert into produto (cdempresa, cdproduto, cdalternativo, nmproduto, boativar, cdtpproduto, cdtpitem, cdorigem, "
       "nuclfiscal, boentrada, cdgrupo, cdunidade, psbruto, psliquido, nusticms, boicms, borecuperaicms) values (1, 13, "
       "13, 'ISENTO', 'S', 1, '00', '0', '72085100', 'S', 1, 1, 1, 1, '40', 'S', 'N')");
  sessao->LerDados();
  struct Caso {
    int regime;
    const char* produto;
    const char* nusticms;
  };
  // CFOP 3102 carries "90" and "102". Under regime 3 product 7, which is "00", takes "90", while
  // product 13 keeps its exempt "40"; under regime 1 product 7 takes "102". Going back to 1102
  // only the difference flag is checked.
  for (const Caso& k : {Caso{3, "7", "90"}, Caso{3, "13", "40"}, Caso{1, "7", "102"}}) {
    SCOPED_TRACE(std::to_string(k.regime) + " " + k.produto);
    // The regime is stored before the form is built, so each case runs on a form that has known no
    // other regime.
    exec("update empresa set cdtpregime=:r where cdempresa=1", {{"r", k.regime}});
    Tfrmentrada f;
    novo(f);
    db::Query& i = f.qryitentrada();
    item(f, k.produto);
    i.field("cdcfop").setInt64(3102);
    EXPECT_EQ(i.field("bodiferencialaliquota").asString(), "S");
    EXPECT_EQ(i.field("nusticms").asString(), k.nusticms);
    i.field("cdcfop").setInt64(1102);
    EXPECT_EQ(i.field("bodiferencialaliquota").asString(), "N");
    i.cancel();
    f.qry().cancel();
  }
}

// A purchase order typed on an item must be approved when its type receives
// only approved orders; a partly received one passes too.
TEST_F(RegrasEntrada, AnItemsPurchaseOrderMustBeApprovedWhenItsTypeAsksForIt) {
  script("INSERT INTO tpordcompra (cdempresa, cdtpordcompra, nmtpordcompra, bogerarcompraaprovada) VALUES (1, 1, "
         "'APROVADA', 'S');"
         "INSERT INTO tpordcompra (cdempresa, cdtpordcompra, nmtpordcompra, bogerarcompraaprovada) VALUES (1, 2, "
         "'LIVRE', 'N');");
  struct Caso {
    int cdordcompra, tipo, status;
    std::string recusa;
  };
  // Orders 70, 71 and 72 are of type 1, which asks for approval: status 1 is refused, 5 and 3
  // pass. Order 73 has the refused status 1 but belongs to type 2, which does not ask, so it
  // passes.
  const std::vector<Caso> casos = {{70, 1, 1, "Ordem de compra 70 não está aprovada."},
                                   {71, 1, 5, ""},
                                   {72, 1, 3, ""},
                                   {73, 2, 1, ""}};
  for (const Caso& k : casos)
    exec("insert into ordcompra (cdempresa, cdordcompra, cdtpordcompra, cdstordcompra, cdfornecedor, dtemissao) values "
         "(1, :c, :t, :s, 500, current_date)",
         {{"c", k.cdordcompra}, {"t", k.tipo}, {"s", k.status}});
  Tfrmentrada f;
  novo(f);
  db::Query& i = f.qryitentrada();
  item(f, "7");
  // One item row serves all four orders. The refused one comes first, so the later acceptances
  // also show that a refusal does not block the field.
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.cdordcompra);
    EXPECT_EQ(recusa([&] { i.field("cdordcompra").setInt64(k.cdordcompra); }), k.recusa);
  }
  i.cancel();
  f.qry().cancel();
}

// An ICMS adjustment typed item by item: with its code the item needs a base
// and a value, typed or given by the rate (unless it is a credit typed by
// hand); without a code it carries none.
TEST_F(RegrasEntrada, AnItemsIcmsAdjustmentNeedsItsBaseAndAValueAndWithoutACodeCarriesNone) {
  exec("insert into spedc197ajuste (cdempresa, cdspedc197ajuste, nuspedc197ajuste, nmspedc197ajuste) values (1, 6, "
       "'SP10090718', 'ESTORNO')");
  Tfrmentrada f;
  novo(f);
  f.qry().field("boicmsajusteitem").setString("S");
  db::Query& i = f.qryitentrada();
  struct Caso {
    bool codigo;
    const char *base, *aliquota, *valor, *credito;
    std::string recusa;
    const char* depois;
  };
  // With the code, a zero base or nothing to give a value is refused. 100 at 12.5 % gives 12.5
  // over the typed 1, but a credit keeps its typed 3, and a zero rate leaves the typed 4. Without
  // the code the typed 100, 12 and 5 are all dropped at the post.
  for (const Caso& k : {Caso{true, "0", "12", "0", "N", "Base do ICMS de Ajuste é um campo obrigatório.", ""},
                        Caso{true, "100", "0", "0", "N", "Valor do ICMS de Ajuste é um campo obrigatório.", ""},
                        Caso{true, "100", "12.5", "1", "N", "", "12.5"},
                        Caso{true, "100", "12.5", "3", "S", "", "3"},
                        Caso{true, "100", "0", "4", "N", "", "4"},
                        Caso{false, "100", "12", "5", "S", "", "0"}}) {
    SCOPED_TRACE(std::string(k.base) + " " + k.aliquota + " " + k.valor + " " + k.credito);
    item(f, "7");
    if (k.codigo) i.field("cdspedc197ajuste").setInt64(6);
    i.field("vlbaseicmsajuste").setAsString(k.base);
    i.field("alicmsajuste").setAsString(k.aliquota);
    i.field("vlicmsajuste").setAsString(k.valor);
    i.field("boicmscreditoajuste").setString(k.credito);
    EXPECT_EQ(recusa([&] { i.post(); }), k.recusa);
    if (k.recusa.empty()) {
      // A cleared value may be null or zero; both count as nothing here, so the comparison reads
      // null as a zero Currency.
      EXPECT_EQ(i.field("vlicmsajuste").isNull() ? orvane::core::Currency{} : i.field("vlicmsajuste").asCurrency(),
                orvane::core::Currency::parse(k.depois));
      if (!k.codigo) {
        EXPECT_TRUE(i.field("vlbaseicmsajuste").isNull() || i.field("vlbaseicmsajuste").asDouble() == 0);
        EXPECT_EQ(i.field("boicmscreditoajuste").asString(), "N");
      }
    } else {
      EXPECT_EQ(i.state(), State::Insert) << "the row stays being typed";
      // Only a refused row needs the cancel: an accepted one has already left insert through its
      // post, and the next case appends a new one.
      i.cancel();
    }
  }
  f.qry().cancel();
}

// The decimals check refuses 18.005 and leaves the field null, while 18.25 passes. Typing a rate
// also turns the recovery on when the product recovers its ICMS: item 12 is first set to "90" and
// "N", and the rate of 12 brings back "00" and "S".
TEST_F(RegrasEntrada, AnIcmsRateHasTwoDecimalsAndOnAProductThatRecoversItRecoversItOnTheItem) {
  Tfrmentrada f;
  novo(f);
  db::Query& i = f.qryitentrada();
  item(f, "7");
  EXPECT_EQ(recusa([&] { i.field("alicms").setDouble(18.005); }),
            "Alíquota de ICMS não pode ter mais que 2 casas decimais.");
  EXPECT_TRUE(i.field("alicms").isNull());
  i.field("alicms").setDouble(18.25);
  EXPECT_EQ(i.field("borecuperaicms").asString(), "N") << "product 7 does not recover its ICMS";
  i.cancel();
  item(f, "12");
  i.field("nusticms").setString("90");
  i.field("borecuperaicms").setString("N");
  i.field("alicms").setDouble(12);
  EXPECT_EQ(i.field("borecuperaicms").asString(), "S");
  EXPECT_EQ(i.field("nusticms").asString(), "00");
  i.cancel();
}

TEST_F(RegrasEntrada, NothingIsMadeAfterTheIssueDateBeingAMedicineOrALotNorExpiresBeforeIt) {
  // The three days come from the server's clock, so the limits hold even when the machine running
  // the test is on another date.
  const Date hoje = Date(sessao->serverTimestamp());
  const Date amanha(hoje.dateTime().addDays(1));
  const Date ontem(hoje.dateTime().addDays(-1));
  constexpr const char* fabricacao = "Data de Fabricação não pode ser MAIOR que a data de emissão da compra.";
  constexpr const char* validade = "Data de Validade não pode ser MENOR que a data de emissão da compra.";
  Tfrmentrada f;
  novo(f);
  f.qry().field("dtemissao").setDate(hoje);
  db::Query& i = f.qryitentrada();
  item(f, "7");
  EXPECT_EQ(recusa([&] { i.field("dtfabricacao").setDate(amanha); }), "") << "not a medicine";
  EXPECT_EQ(recusa([&] { i.field("dtvalidade").setDate(ontem); }), validade);
  i.cancel();
  item(f, "11");
  EXPECT_EQ(recusa([&] { i.field("dtfabricacao").setDate(amanha); }), fabricacao);
  EXPECT_EQ(recusa([&] { i.field("dtfabricacao").setDate(hoje); }), "");
  // The item is posted before its lots are typed, because a lot row belongs to an item. The
  // manufacture date is on the issue date by now, the latest day a medicine may carry.
  i.post();
  ASSERT_EQ(i.state(), State::Browse) << ultima();
  db::Query& l = f.qryitloteentrada();
  l.append();
  l.field("nulote").setString("L1");
  l.field("qtitem").setDouble(1);
  EXPECT_EQ(recusa([&] { l.field("dtfabricacao").setDate(amanha); }), fabricacao);
  EXPECT_EQ(recusa([&] { l.field("dtvalidade").setDate(ontem); }), validade);
  EXPECT_EQ(recusa([&] { l.field("dtfabricacao").setDate(hoje); }), "");
  EXPECT_EQ(recusa([&] { l.field("dtvalidade").setDate(amanha); }), "");
  l.cancel();
}

TEST_F(RegrasEntrada, TheUtilityBillCodesMustBeInTheirTablesAndTheMunicipalitiesInTheList) {
  Tfrmentrada f;
  novo(f);
  db::Query& q = f.qry();
  struct Caso {
    const char* campo;
    orvane::core::Value recusado, aceito;
    std::string mensagem;
  };
  // Each field gets a code its table lacks and then one it has. The refused value must leave the
  // field null, so the later acceptance cannot be the first value lingering.
  for (const Caso& k : {Caso{"cdtpligacaoc500", std::int64_t{4}, std::int64_t{3}, "Código Tipo de Ligação C500 não existe."},
                        Caso{"cdclconsumoagua", std::string("07"), std::string("99"), "Código Consumo de água não existe."},
                        Caso{"cdclconsumoenergia", std::string("09"), std::string("06"),
                             "Código Consumo de energia não existe."},
                        Caso{"cdmunicipioinicio", std::int64_t{1234567}, std::int64_t{3550308}, "Registro inexistente."},
                        Caso{"cdmunicipiotermino", std::int64_t{1234567}, std::int64_t{3550308}, "Registro inexistente."}}) {
    SCOPED_TRACE(k.campo);
    EXPECT_EQ(recusa([&] { q.field(k.campo).setValue(k.recusado); }), k.mensagem);
    EXPECT_TRUE(q.field(k.campo).isNull());
    EXPECT_EQ(recusa([&] { q.field(k.campo).setValue(k.aceito); }), "");
  }
  // The boxes of the "Informações Adicionais" tab list their tables; a choice is the row's code.
  auto* ligacao = f.findChild<QComboBox*>("cbxCDTPLIGACAOC500");
  ASSERT_NE(ligacao, nullptr);
  EXPECT_EQ(ligacao->findText(QString::fromUtf8("Bifásico")) >= 0, true);
  auto* agua = f.findChild<QComboBox*>("cbxCDCLCONSUMOAGUA");
  ASSERT_NE(agua, nullptr);
  agua->setCurrentIndex(agua->findText(QString::fromUtf8("Consumo de órgão público")));
  ASSERT_GE(agua->currentIndex(), 0);
  // Setting the index by code does not make a combo box emit activated, which Qt keeps for a
  // choice by the person. The signal is sent by hand so the field receives the code of the row.
  emit agua->activated(agua->currentIndex());
  EXPECT_EQ(q.field("cdclconsumoagua").asString(), "80");
  for (const char* c : {"cbxCDGRUPOTENSAOC500", "cbxCDCLCONSUMOENERGIA"}) EXPECT_NE(f.findChild<QComboBox*>(c), nullptr) << c;
  q.cancel();
}

TEST_F(RegrasEntrada, AjustarQtdDevolucaoCountsTheReturnedQuantityOfTheEntryShownAgain) {
  gravada();
  // One outgoing invoice returns 2 units of the stored item 951, whose own column says 5. The
  // action must bring the column to 2, the sum of the invoice items that name it.
  exec("insert into saida (cdempresa, cdsaida, nusaida, dtemissao) values (1, 900, 900, current_date)");
  exec("insert into itsaida (cdempresa, cditsaida, cdsaida, cdproduto, cdcfop, qtitem, cditentrada) values (1, 901, 900, "
       "7, 5202, 2, 951)");
  Tfrmentrada f;
  f.show();
  ASSERT_TRUE(f.Abrir(95)) << ultima();
  QAction* ajustar = acao(f, "actajustarqtsaida");
  ASSERT_NE(ajustar, nullptr);
  auto* opcoes = f.findChild<QMenu*>("pmopcoes");
  ASSERT_NE(opcoes, nullptr);
  EXPECT_EQ(opcoes->actions().front(), ajustar) << "the first of the options";
  ASSERT_TRUE(ajustar->isEnabled() && ajustar->isVisible());
  ajustar->trigger();
  EXPECT_EQ(getStr("select qtsaida from itentrada where cditentrada=951"), "2") << ultima();
  EXPECT_EQ(f.qryitentrada().field("qtsaida").asDouble(), 2) << "the entry shown again";
  acao(f, "acteditar")->trigger();
  EXPECT_FALSE(ajustar->isVisible()) << "not while the entry is being typed";
  f.qry().cancel();
}

// The entry's payment means: one the revenue service withdrew is refused and
// the field keeps its value; an active one, an unknown code and an empty
// field pass.
TEST_F(RegrasEntrada, APaymentMeansWithdrawnByTheRevenueServiceIsRefused) {
  // MATCHING on the code turns the insert into an update where the table already has the row, so
  // the names and flags are the ones given here whatever the database copy held.
  script("UPDATE OR INSERT INTO tpag (cdtpag, nmtpag, boativar) VALUES (1, 'DINHEIRO', 'S') MATCHING (cdtpag);"
         "UPDATE OR INSERT INTO tpag (cdtpag, nmtpag, boativar) VALUES (2, 'CHEQUE', 'N') MATCHING (cdtpag);");
  sessao->LerDados();
  Tfrmentrada f;
  novo(f);
  db::Query& q = f.qry();
  EXPECT_EQ(recusa([&] { q.field("cdtpag").setInt64(1); }), "");
  EXPECT_EQ(recusa([&] { q.field("cdtpag").setInt64(2); }),
            "Tipo de pagamento CHEQUE está desativado pela receita federal.");
  EXPECT_EQ(q.field("cdtpag").asInt64(), 1) << "the refused code is not taken";
  EXPECT_EQ(recusa([&] { q.field("cdtpag").setInt64(77); }), "") << "a code the table lacks";
  EXPECT_EQ(recusa([&] { q.field("cdtpag").setNull(); }), "");
}

TEST_F(RegrasEntrada, GerarContasAPagarWritesThePayablesOfTheStoredEntryAgainUnlessOneIsSettled) {
  gravada();
  Tfrmentrada f;
  f.show();
  ASSERT_TRUE(f.Abrir(95)) << ultima();
  QAction* gerar = acao(f, "actGerarAutPagto");
  ASSERT_NE(gerar, nullptr);
  person.clear();
  gerar->trigger();
  EXPECT_EQ(ultima(), "Contas a Pagar gerada!");
  // Count and sum are joined in one text, so a second payable or a different value fails the same
  // line. The 30-day terms have one instalment, hence one payable of the full 100.
  EXPECT_EQ(getStr("select count(*) || ' ' || sum(vlautpagto) from autpagto where cdentrada=95"), "1 100.0000");
  EXPECT_EQ(f.qryautpagto().recordCount(), 1) << "the entry shown again";
  // A settled payable keeps them all.
  const std::int64_t cd = getInt("select cdautpagto from autpagto where cdentrada=95");
  // A settlement as the balance service writes it.
  exec("execute block as begin rdb$set_context('USER_TRANSACTION', 'ORVANE_SALDOS', 'S'); insert into baixa "
       "(cdempresa, cdbaixa, cdautpagto, vlbaixa, dtbaixa) values (1, 1, " + std::to_string(cd) +
       ", 10, current_date); end");
  // The messages are emptied first, so an empty list afterwards proves that the second run
  // reported nothing. The unchanged code then shows that the payable was kept and not written
  // again under a new one.
  person.clear();
  gerar->trigger();
  EXPECT_TRUE(person.messages().empty()) << ultima();
  EXPECT_EQ(getInt("select cdautpagto from autpagto where cdentrada=95"), cd);
}

TEST_F(RegrasEntrada, ThePayablesShowWhoApprovedThemAndWhenOnlyWhereTheCompanyApprovesPayments) {
  const std::vector<std::string> aprovacao = {"Aprovado em",
                                              "Aprovado por",
                                              "Aprovado financeiro em",
                                              "Aprovado financeiro por",
                                              "Aprovado Contas a Pagar em",
                                              "Aprovado Contas a Pagar por"};
  // The company's flag is stored before each form is built. With "S" the six captions must appear
  // in exactly this order; with "N" none of the visible columns may start with "Aprovado".
  for (const char* aprova : {"S", "N"}) {
    SCOPED_TRACE(aprova);
    exec("update empresa set boautpagtoaprovacao=:a where cdempresa=1", {{"a", std::string(aprova)}});
    Tfrmentrada f;
    auto* grade = f.findChild<orvane::platform::widgets::DataGrid*>("grdautpagto");
    ASSERT_NE(grade, nullptr);
    std::vector<std::string> vistas;
    for (const auto& c : grade->columns())
      if (c.visible && c.caption.rfind("Aprovado", 0) == 0) vistas.push_back(c.caption);
    EXPECT_EQ(vistas, std::string(aprova) == "S" ? aprovacao : std::vector<std::string>{});
  }
}

}  // namespace
