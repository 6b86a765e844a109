// The MDF-e form offscreen: the menu entry, a new manifest typed with its
// unloading municipality and CT-e (which pull their trailers and drivers),
// the company's row limits, the number and route checks of the save, and
// "Gerar MDFE" from the CT-e form.
#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <tuple>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <cstdint>
#include <cstdlib>

#include "session/classe/catalogo.h"
#include "session/view/formularios.h"
#include "core/errors.h"
#include "core/text.h"
#include "persistence/model/main.h"
#include "platform/db/query.h"
#include "tests/ui/fixture.h"
#include "tests/ui/roteiro_dialogo.h"
#include "transport/cte/orm/cte.h"
#include "transport/cte/view/cte.h"
#include "transport/cte/view/registro.h"
#include "transport/mdfe/controller/form_mdfe.h"
#include "transport/mdfe/view/mdfe.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/search/view/localizar_base.h"
#include "ui/search/view/localizar_cte.h"
#include "ui/search/view/localizar_mdfe.h"
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTableView>
#include "einvoice/settings/view/zazi.h"
#include "fiscal/taxrules/model/listas_fiscais_sessao.h"
#include "fiscal/taxrules/orm/listas_fiscais.h"
#include "invoicing/invoices/model/instalar.h"
#include "invoicing/invoices/orm/session_lists.h"
#include "invoicing/invoices/view/faturamento_saida.h"
#include "stock/products/model/listas_produtos_sessao.h"
#include "stock/products/orm/listas_produtos.h"
#include "platform/widgets/datagrid.h"
#include "ui/dialogs/view/dlttabela.h"
#include "ui/record/classe/registro.h"

namespace {

namespace db = orvane::platform::db;
using orvane::transport::view::Tfrmmdfe;
using State = db::Dataset::State;

// Prepares a session with company 1, a series, a manifest type, vehicles, a driver and three CT-e,
// so that the form can be driven as a person would. Messages are answered by the scripted person
// and modal dialogs by roteiro, so no test waits for a click. Answers must be queued before the
// action that asks. The helpers novo and cte type into the form's datasets, which sets off the
// same field rules as typing in the boxes.
class FormularioMdfe : public orvane::uitest::SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    // Opened on the database file of the base fixture, so the base SetUp has to come first; both
    // connections then see the same rows.
    dtm.confire.open(orvane::testkit::settingsFor(file));
    orvane::persistence::setDtmmain(&dtm);
    orvane::ui::view::setExecucaoDialogo(&roteiro);
    // Has to precede CarregarEmpresa, which reads these values into the session: the limit of two
    // CT-e per manifest and KG as cargo unit are what later tests meet.
    exec("update empresa set cduf=35, cdmunicipio=3550308, qtmdfecte=2, nmunidadectecarga='KG' where cdempresa=1");
    ASSERT_TRUE(sessao->empresa.CarregarEmpresa(1));
    sessao->uf.LerTudo();
    auto& sc = orvane::transport::sessaoCte();
    // The CT-e module borrows pointers into the session, which is why TearDown empties them before
    // the session goes.
    sc.empresa = &sessao->empresa;
    sc.uf = &sessao->uf;
    exec("insert into serie (cdempresa, cdserie, nmserie, nudocfiscalicms, nuserie, nusequencia, boativar) values "
         "(1, 7, 'MDFE', '58', '1', 100, 'S')");
    exec("insert into tpmdfe (cdempresa, cdtpmdfe, nmtpmdfe, cdserie, cdmdfetpemitente, cdmdfemodalidade, "
         "cdmdfeformaemissao) values (1, 1, 'PADRAO', 7, 1, 1, 1)");
    // Number 101 is taken here while the series stands at 100, so the next number drawn from
    // series 7 has to skip to 102.
    exec("insert into mdfe (cdempresa, cdmdfe, cdserie, numdfe, cdstmdfe, qtcte, qtnfe) values (1, 900, 7, 101, 2, 0, 0)");
    // Vehicle 1 pulls and vehicles 2 and 3 are the trailers named by the CT-e below.
    for (auto [cd, placa] : {std::pair{1, "TRA0001"}, {2, "REB0001"}, {3, "REB0002"}})
      exec("insert into veiculo (cdempresa, cdveiculo, nuplaca, nurntrc) values (1, :c, :p, '12345678')",
           {{"c", cd}, {"p", placa}});
    exec("insert into transportadora (cdempresa, cdtransportadora, nmtransportadora, tppessoa, nucpf) values (1, 77, "
         "'MOTORISTA', 'F', '123.456.789-09')");
    // Three authorised CT-e from Sao Paulo to Belo Horizonte, pulled by vehicle 1 with two trailers.
    for (int cd : {10, 11, 12}) {
      // Number and code differ on purpose of lookup: code 10 has number 1000, 11 has 1100 and 12
      // has 1200, so a mix-up of the two shows.
      exec("insert into cte (cdempresa, cdcte, nucte, nustdocumento, cdufinicio, cduftermino, cdmunicipioinicio, "
           "cdmunicipiotermino, vlmercadoria, nuchavenfe) values (1, :c, :n, '00', 35, 31, 3550308, 3106200, 100, :k)",
           {{"c", cd}, {"n", cd * 100}, {"k", "3524011234567800019557001000000" + std::to_string(cd) + "1000000000"}});
      // The three CT-e share driver and vehicles, so a second one on the same manifest must add no
      // trailer or driver row.
      exec("insert into ctetransportadora (cdempresa, cdcte, cdtransportadora, cdveiculo, cdveiculocarreta, "
           "cdveiculocarreta2) values (1, :c, 77, 1, 2, 3)",
           {{"c", cd}});
    }
  }
  // The globals point at members of this fixture and at the session, so they are cleared while
  // those still exist and the base is torn down last.
  void TearDown() override {
    orvane::transport::sessaoCte() = {};
    orvane::ui::view::setExecucaoDialogo(nullptr);
    orvane::persistence::setDtmmain(nullptr);
    SessionFixture::TearDown();
  }
  // Gives an empty text when nothing was said, so it can also be streamed into a failure message.
  std::string ultima() const { return person.messages().empty() ? "" : person.messages().back().text; }
  // Triggers an action by its object name. The assertion leaves this helper alone, so after a
  // missing action the calling test still goes on.
  void executar(QWidget& f, const char* acao) {
    QAction* a = f.findChild<QAction*>(acao);
    ASSERT_NE(a, nullptr) << acao;
    a->trigger();
  }
  // A new manifest from SP to MG with one unloading municipality.
  void novo(Tfrmmdfe& form) {
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    executar(form, "actnovo");
    db::Dataset& q = *form.consultas().qry;
    ASSERT_EQ(q.state(), State::Insert) << ultima();
    // Both states go in before the municipality, because a change of state empties the
    // municipalities typed under the former one.
    q.field("cdufinicio").setInteger(35);
    q.field("cduffim").setInteger(31);
    db::Dataset& u = *form.consultas().mdfedescarregamento;
    u.append();
    u.field("cdmunicipio").setInteger(3106200);
    u.post();
  }
  // The form must be in a manifest with an unloading row. Setting the code pulls the CT-e's data
  // into the row before it is posted, so questions and refusals come from that line.
  void cte(Tfrmmdfe& form, int cdcte) {
    db::Dataset& c = *form.consultas().mdfecte;
    c.append();
    c.field("cdcte").setInteger(cdcte);
    c.post();
  }
  // These two are installed as globals in SetUp and must live as long as the forms that use them.
  orvane::persistence::Tdtmmain dtm;
  orvane::uitest::RoteiroDialogo roteiro;
};

TEST_F(FormularioMdfe, MenuEntryOpensTheForm) {
  // The entry and its form exist in the catalogue only once registered, so this comes before the
  // lookups.
  orvane::transport::view::registerForms();
  auto& catalogo = orvane::app::ActionCatalogue::instance();
  EXPECT_TRUE(catalogo.isBuilt("actmdfe"));
  EXPECT_EQ(catalogo.menuPath("actmdfe").rfind("Movimenta", 0), 0u) << catalogo.menuPath("actmdfe");
  EXPECT_NE(orvane::app::view::moduleForm("actmdfe"), nullptr);
}

// Two CT-e with the same vehicles and driver are typed, a third is refused, one is edited and the
// manifest is saved. Totals are checked on screen first and then in the tables.
TEST_F(FormularioMdfe, ACteBringsTrailersAndDriverOnceAndTheLimitRefusesAThird) {
  Tfrmmdfe form;
  novo(form);
  db::Dataset& q = *form.consultas().qry;
  // Nothing in novo sets the series or the unit; the form fills them for a new manifest.
  EXPECT_EQ(q.field("cdserie").asInteger(), 7);  // from the type
  EXPECT_EQ(q.field("cdunidade").asInteger(), 2);  // KG
  cte(form, 10);
  // "Valor Carga" and the count follow the CT-e typed, before any save.
  EXPECT_EQ(q.field("vlcarga").asCurrency(), orvane::core::Currency::fromUnits(100));
  EXPECT_EQ(q.field("qtcte").asInteger(), 1);
  cte(form, 11);
  EXPECT_EQ(q.field("vlcarga").asCurrency(), orvane::core::Currency::fromUnits(200));
  // The municipality row has to follow as well as the header: 100 + 100 = 200.
  EXPECT_EQ(form.consultas().mdfedescarregamento->field("vlcarga").asCurrency(), orvane::core::Currency::fromUnits(200));
  EXPECT_EQ(q.field("cdveiculo").asInteger(), 1);
  // Trailers 2 and 3 are listed once although both CT-e name them.
  EXPECT_EQ(form.consultas().mdfeveiculo->recordCount(), 2);
  EXPECT_EQ(form.consultas().mdfetransportadora->recordCount(), 1);
  // The loading place is derived too: both CT-e start in the same municipality, which gives one
  // row.
  EXPECT_EQ(form.consultas().mdfecarregamento->recordCount(), 1);
  db::Dataset& c = *form.consultas().mdfecte;
  EXPECT_EQ(c.recordCount(), 2);
  try {
    // The limit is enforced as the row is opened, before any field is typed.
    c.append();
    ADD_FAILURE() << "a third CT-e";
  } catch (const orvane::core::ValidationError& e) {
    EXPECT_EQ(std::string(e.what()), "Quantidade de CTE´s não pode mais do que 2.");
  }
  // The refusal may leave the grid in insert state or not, and an open row would get in the way of
  // the edit below.
  if (c.editing()) c.cancel();
  // Editing one of the two is allowed.
  c.first();
  // The grid is already at its limit of two, so the check must tell an edit from a new row.
  c.edit();
  c.field("indreentrega").setString("S");
  c.post();

  // Bordering states need no route state and ask nothing; the series' next free number.
  person.clear();
  form.actSalvarExecute();
  ASSERT_EQ(q.state(), State::Browse) << ultima();
  for (const auto& m : person.messages()) EXPECT_EQ(m.kind, orvane::core::MessageKind::Information) << m.text;
  const std::int64_t cd = q.field("cdmdfe").asInt64();
  EXPECT_EQ(getInt("select numdfe from mdfe where cdmdfe=:c", {{"c", cd}}), 102);  // 101 is taken
  EXPECT_EQ(getInt("select qtcte from mdfe where cdmdfe=:c", {{"c", cd}}), 2);
  // The cast removes the decimals, so the text compares as 200 whatever the scale of the column.
  EXPECT_EQ(getStr("select cast(vlcarga as integer) from mdfe where cdmdfe=:c", {{"c", cd}}), "200");
  // The document rows carry the manifest's number as well, so the number drawn in the save has to
  // reach them too.
  EXPECT_EQ(getInt("select count(*) from mdfecte where cdmdfe=:c and numdfe=102", {{"c", cd}}), 2);
  EXPECT_EQ(getInt("select count(*) from mdfeveiculo where cdmdfe=:c", {{"c", cd}}), 2);
}

// A CT-e row carries the cargo in the company's cargo unit alone (KG here): its
// rows in other units are not added in.
// "Nº CTE" takes the number a person reads on the CT-e, never its internal
// code: 1100 is CT-e 11; a number no CT-e has is refused and nothing is carried.
TEST_F(FormularioMdfe, TheCteColumnTakesTheCtesNumber) {
  Tfrmmdfe form;
  novo(form);
  db::Dataset& c = *form.consultas().mdfecte;
  c.append();
  c.field("nucte").setInteger(1100);
  EXPECT_EQ(c.field("cdcte").asInteger(), 11) << ultima();
  EXPECT_EQ(c.field("nucte").asInteger(), 1100);
  EXPECT_EQ(c.field("vlcarga").asCurrency(), orvane::core::Currency::fromUnits(100));
  c.post();
  c.append();
  try {
    // 12 is the internal code of an existing CT-e but nobody's number, so taking it would mean the
    // column looks up codes.
    c.field("nucte").setInteger(12);
    ADD_FAILURE() << "a number no CT-e has";
  } catch (const orvane::core::ValidationError& e) {
    EXPECT_EQ(std::string(e.what()), "CTE 12 inexistente.");
  }
  // A refused number must leave no code behind; an empty field and zero both count as none.
  EXPECT_TRUE(c.field("cdcte").isNull() || c.field("cdcte").asInteger() == 0);
  c.cancel();
  EXPECT_EQ(c.recordCount(), 1);
  c.append();
  try {
    // CT-e 1100 is already in the first row, so the same number in a new row is a duplicate.
    c.field("nucte").setInteger(1100);
    ADD_FAILURE() << "the CT-e already in the grid";
  } catch (const orvane::core::ValidationError& e) {
    EXPECT_NE(std::string(e.what()).find(" duplicado."), std::string::npos) << e.what();
  }
  c.cancel();
  EXPECT_EQ(c.recordCount(), 1);
  // F11 on the number column: the CT-e chosen in the CT-e search brings its number and data.
  orvane::transport::view::registerForms();
  // The fixture leaves the CT-e without an issue date, and the search below filters by one.
  exec("update cte set dtemissao='2026-03-05'");
  c.append();
  auto* grade = form.findChild<orvane::platform::widgets::DataGrid*>("grdmdfecte");
  ASSERT_NE(grade, nullptr);
  // Without a current cell the row is -1, so it is raised to 0; column 0 is the one F11 is pressed
  // on.
  const int linha = std::max(0, grade->view()->currentIndex().row());
  grade->view()->setCurrentIndex(grade->view()->model()->index(linha, 0));
  ASSERT_TRUE(grade->view()->currentIndex().isValid());
  // Stands in for the dialog's event loop: it receives the dialog and its return value becomes the
  // result. A dialog of another kind is rejected, and the checks after it then fail.
  roteiro.passos = [&](QDialog& d) {
    auto* busca = dynamic_cast<orvane::ui::view::TfrmLocalizarCTE*>(&d);
    if (!busca) return int(QDialog::Rejected);
    busca->findChild<QDateEdit*>("edtdtemissaoi")->setDate(QDate(2026, 3, 1));
    busca->findChild<QDateEdit*>("edtdtemissaof")->setDate(QDate(2026, 3, 31));
    busca->btnFindClick();
    auto& bq = busca->modeloCTE().query();
    // The current record is what the search hands back, so the cursor is put on code 12, which is
    // not yet in the grid.
    if (!bq.locate("cdcte", orvane::core::Value(std::int64_t{12}))) return int(QDialog::Rejected);
    return int(QDialog::Accepted);
  };
  const int antes = roteiro.mostrados;
  QTest::keyClick(grade->view(), Qt::Key_F11);
  // The script is removed before other dialogs can reach it, and the count must show exactly one
  // dialog.
  roteiro.passos = nullptr;
  EXPECT_EQ(roteiro.mostrados, antes + 1) << "the CT-e search";
  EXPECT_EQ(c.field("cdcte").asInteger(), 12) << ultima();
  EXPECT_EQ(c.field("nucte").asInteger(), 1200);
  EXPECT_EQ(c.field("vlcarga").asCurrency(), orvane::core::Currency::fromUnits(100));
  // Called here, while the session and its connections are still up, and not left to TearDown.
  orvane::ui::view::TfrmLocalizarBase::DescartarInstancias();
}

TEST_F(FormularioMdfe, ACteRowTakesTheCargoInTheCompanysUnitOnly) {
  exec("insert into unidade (cdempresa, cdunidade, nmunidade) values (1, 96, 'M3')");
  // Two rows are in KG, unit 2, and one in M3: 1500 + 250 = 1750, with the 3 cubic metres left
  // out.
  for (auto [cd, unidade, qt] : {std::tuple{1, 2, 1500.0}, {2, 96, 3.0}, {3, 2, 250.0}})
    exec("insert into cteqtdcarga (cdempresa, cdcteqtdcarga, cdcte, cdunidade, qtitem) values (1, :c, 10, :u, :q)",
         {{"c", cd}, {"u", unidade}, {"q", qt}});
  Tfrmmdfe form;
  novo(form);
  cte(form, 10);
  EXPECT_DOUBLE_EQ(form.consultas().mdfecte->field("qtcarga").asDouble(), 1750.0);
}

// An invoice whose recipient lives outside the unloading place is taken only
// when the person confirms each difference.
TEST_F(FormularioMdfe, AnInvoiceOfAnotherPlaceAsksBeforeItIsCarried) {
  // The recipient is in Rio de Janeiro while novo unloads in Belo Horizonte, so both the state and
  // the municipality differ and two questions are due.
  exec("insert into cliente (cdempresa, cdcliente, nmcliente, tppessoa, cduf, cdmunicipio) values (1, 602, "
       "'CARIOCA', 'J', 33, 3304557)");
  exec("insert into saida (cdempresa, cdsaida, nusaida, cdcliente, vltotal, psbruto, nuchavenfe) values (1, 702, 702, "
       "602, 80, 4, '35260312345678000195550010000007021000000029')");
  Tfrmmdfe form;
  novo(form);
  db::Dataset& n = *form.consultas().mdfenfe;
  n.append();
  person.clear();
  // No answer is queued, which counts as a refusal: the field's rule aborts at the first question,
  // the one about the state.
  EXPECT_THROW(n.field("cdsaida").setInteger(702), orvane::core::Abort);
  ASSERT_FALSE(person.messages().empty());
  EXPECT_EQ(person.messages().back().text, "UF de término da nota fiscal (RJ)\rdiferente da UF do descarregamento (MG)."
                                           "\rContinuar assim mesmo?");
  // One answer for each question, in the order they are asked; the row is still open from the
  // aborted try, so the field is simply set again.
  person.answer(orvane::core::ButtonYes);
  person.answer(orvane::core::ButtonYes);
  n.field("cdsaida").setInteger(702);
  EXPECT_EQ(person.messages().back().text.rfind("Munícipio da Nota Fiscal (", 0), 0u) << person.messages().back().text;
  EXPECT_EQ(n.field("nuchavenfe").asString(), "35260312345678000195550010000007021000000029");

  // A CT-e ending in another municipality of the unloading state: declined, then taken.
  exec("update cte set cdmunicipiotermino=3118601 where cdempresa=1 and cdcte=11");
  db::Dataset& c = *form.consultas().mdfecte;
  c.append();
  person.clear();
  person.answer(orvane::core::ButtonNo);
  EXPECT_THROW(c.field("cdcte").setInteger(11), orvane::core::Abort);
  ASSERT_FALSE(person.messages().empty());
  const std::string pergunta = person.messages().back().text;
  EXPECT_EQ(pergunta.rfind("Munícipio do CTE (", 0), 0u) << pergunta;
  EXPECT_NE(pergunta.find(")\rdiferente do munícipio do descarregamento.\rContinuar assim mesmo?"), std::string::npos)
      << pergunta;
  // After the "no" the field has to be empty again, so that the same row can take the code once
  // more below.
  EXPECT_TRUE(c.field("cdcte").isNull());
  person.answer(orvane::core::ButtonYes);
  c.field("cdcte").setInteger(11);
  EXPECT_EQ(c.field("cdcte").asInteger(), 11);
}

// The plate box finds the vehicle by its plate; a plate of no vehicle is
// refused naming the vehicles, so the refusal offers to make it.
TEST_F(FormularioMdfe, APlateOfNoVehicleIsRefusedWithTheOfferToMakeIt) {
  Tfrmmdfe form;
  novo(form);
  db::Dataset& q = *form.consultas().qry;
  q.field("nuplaca").setString("REB0001");
  EXPECT_EQ(q.field("cdveiculo").asInteger(), 2);
  try {
    q.field("nuplaca").setString("ZZZ9Z99");
    ADD_FAILURE() << "a plate of no vehicle";
  } catch (const orvane::core::MissingSetting& e) {
    EXPECT_EQ(std::string(e.what()), "Placa ZZZ9Z99 inexistente.");
    EXPECT_EQ(e.cadastro(), "veiculo");
    EXPECT_EQ(e.field(), "nuplaca");
  }
  EXPECT_EQ(q.field("cdveiculo").asInteger(), 2) << "the vehicle chosen before stays";
  // A vehicle without RNTRC is refused for a carrier issuer.
  exec("insert into veiculo (cdempresa, cdveiculo, nuplaca) values (1, 4, 'SEM0001')");
  // The RNTRC rule depends on the kind of issuer, so the kind is fixed before the plate is typed.
  q.field("cdmdfetpemitente").setInteger(1);
  try {
    q.field("nuplaca").setString("SEM0001");
    ADD_FAILURE() << "a vehicle without RNTRC";
  } catch (const orvane::core::ValidationError& e) {
    EXPECT_EQ(std::string(e.what()), "Veiculo SEM0001 não esta com o número RNTC preenchido.");
  }
  EXPECT_EQ(q.field("cdveiculo").asInteger(), 2);
}

// Each save attempt meets one obstacle, which is then removed so that the next attempt reaches the
// next check: the number, the route, the issuing state.
TEST_F(FormularioMdfe, NumberTakenStateChangesAndRouteStates) {
  Tfrmmdfe form;
  novo(form);
  db::Dataset& q = *form.consultas().qry;
  db::Dataset& carga = *form.consultas().mdfecarregamento;
  carga.append();
  carga.field("cdmunicipio").setInteger(3550308);
  carga.post();
  q.field("cdufinicio").setInteger(33);  // another loading state empties its municipalities
  EXPECT_EQ(carga.recordCount(), 0);
  // Put back so that the route is 35 to 31 again and the duplicate number is the thing the save
  // trips over.
  q.field("cdufinicio").setInteger(35);

  // The fixture's manifest 900 already holds number 101 on this series.
  q.field("numdfe").setInteger(101);
  try {
    form.actSalvarExecute();
    ADD_FAILURE();
  } catch (const orvane::core::ValidationError& e) {
    EXPECT_EQ(std::string(e.what()), "Número de MDFE duplicado!");
  }
  // Left empty, the number is no longer the typed duplicate and the save goes on to its other
  // checks.
  q.field("numdfe").setNull();

  // To Bahia (no border with SP) a route state is needed.
  q.field("cduffim").setInteger(29);
  // The unloading place typed in novo was in MG, so the change of destination has removed it.
  EXPECT_EQ(form.consultas().mdfedescarregamento->recordCount(), 0);
  try {
    form.actSalvarExecute();
    ADD_FAILURE();
  } catch (const orvane::core::ValidationError& e) {
    EXPECT_EQ(std::string(e.what()),
              "Preenchimento UF de percurso de acordo UF de carregamento e UF de descarregamento.");
  }
  db::Dataset& p = *form.consultas().mdfeufpercurso;
  p.append();
  // One state on the way is enough for the check; MG borders both SP and BA.
  p.field("cduf").setInteger(31);
  p.post();
  // The header goes only with its issuing state.
  if (!q.editing()) q.edit();
  q.field("cduf").setNull();
  try {
    form.actSalvarExecute();
    ADD_FAILURE();
  } catch (const orvane::core::ValidationError& e) {
    EXPECT_EQ(std::string(e.what()), "uf é um campo obrigatório.");
  }
  if (!q.editing()) q.edit();
  q.field("cduf").setInteger(35);
  // Loading and unloading lists are both empty by now, so a manifest is stored without
  // municipalities.
  form.actSalvarExecute();
  EXPECT_EQ(q.state(), State::Browse) << ultima();
}

// The button is pressed twice: the first press stores a manifest and opens it, the second must
// recognise the CT-e as already carried and add no row.
TEST_F(FormularioMdfe, GerarMdfeFromTheCteFormOpensTheManifestOnce) {
  orvane::transport::view::registerForms();
  // Created without a parent through the registered factory, so the test owns the form and deletes
  // it at the end.
  QWidget* w = orvane::app::view::moduleForm("actcte")->criar(nullptr);
  auto* cteForm = dynamic_cast<orvane::transport::view::TfrmCTE*>(w);
  ASSERT_NE(cteForm, nullptr);
  cteForm->show();
  ASSERT_TRUE(cteForm->Abrir(10));
  QAction* gerar = cteForm->findChild<QAction*>("actgerarmdfe");
  ASSERT_NE(gerar, nullptr);
  // A disabled QAction ignores trigger, so the action is enabled by hand to test what it does, not
  // when it is offered.
  gerar->setEnabled(true);
  gerar->trigger();
  ASSERT_NE(Tfrmmdfe::ativo(), nullptr) << ultima();
  const std::int64_t cd = getInt("select cdmdfe from mdfecte where cdcte=10");
  ASSERT_GT(cd, 0);
  // The open form must show the very manifest that was stored for CT-e 10, not just some manifest.
  EXPECT_EQ(Tfrmmdfe::ativo()->consultas().qry->field("cdmdfe").asInt64(), cd);
  gerar->trigger();
  EXPECT_EQ(ultima(), "MDFE já foi gerada para este CTE.");
  EXPECT_EQ(getInt("select count(*) from mdfecte where cdcte=10"), 1);
  // The manifest form was opened by the action and is still showing, so the test removes it before
  // the CT-e form.
  delete Tfrmmdfe::ativo();
  delete cteForm;
}

// Of three marked CT-e one qualifies: 11 is authorised and has a carrier, 12 is given status 98
// and 13 has no carrier row.
TEST_F(FormularioMdfe, GerarMdfeFromTheCteSearchMakesAManifestOfEachMarkedAuthorisedCteWithACarrier) {
  orvane::transport::view::registerForms();
  // Goes first so that it dates the fixture's CT-e; number 13 brings its own date within the
  // searched month.
  exec("update cte set dtemissao='2026-03-05'");
  exec("update cte set nustdocumento='98' where cdcte=12");
  exec("insert into cte (cdempresa, cdcte, nucte, nustdocumento, dtemissao) values (1, 13, 1300, '00', '2026-03-05')");
  {
    orvane::ui::view::TfrmLocalizarCTE busca;
    busca.show();
    busca.findChild<QDateEdit*>("edtdtemissaoi")->setDate(QDate(2026, 3, 1));
    busca.findChild<QDateEdit*>("edtdtemissaof")->setDate(QDate(2026, 3, 31));
    busca.btnFindClick();
    // Ctrl+click marks the authorised CT-e 11, the unsent 12 and 13 without a carrier.
    auto& q = busca.modeloCTE().query();
    QTableView* v = busca.grd()->view();
    for (std::int64_t cd : {11, 12, 13}) {
      ASSERT_TRUE(q.locate("cdcte", orvane::core::Value(cd))) << ultima();
      // Record numbers start at 1 and model rows at 0, hence the subtraction.
      const QModelIndex i = v->model()->index(q.recNo() - 1, 0);
      // A real click with Ctrl adds to the selection; a plain click would leave just the last row
      // marked.
      QTest::mouseClick(v->viewport(), Qt::LeftButton, Qt::ControlModifier, v->visualRect(i).center());
    }
    ASSERT_EQ(busca.Selecionados().size(), 3u);
    QAction* gerar = busca.findChild<QAction*>("actgerarmdfe");
    ASSERT_NE(gerar, nullptr);
    ASSERT_TRUE(gerar->isEnabled());
    person.clear();
    gerar->trigger();
    EXPECT_EQ(getInt("select count(*) from mdfecte where cdcte=11"), 1) << ultima();
    // The two unfit ones are passed over without stopping the batch, and the closing message still
    // comes.
    EXPECT_EQ(getInt("select count(*) from mdfecte where cdcte in (12, 13)"), 0);
    EXPECT_EQ(ultima(), "MDFE gerado.");
    // Nothing new to make: no message.
    person.clear();
    // The same three are still marked, and CT-e 11 now has its manifest, so this run has no
    // candidate left.
    gerar->trigger();
    EXPECT_TRUE(person.messages().empty()) << ultima();
    EXPECT_EQ(getInt("select count(*) from mdfecte where cdcte=11"), 1);
  }
  orvane::ui::view::TfrmLocalizarBase::DescartarInstancias();
}

TEST_F(FormularioMdfe, TheMunicipalityListsFollowTheLoadingAndUnloadingStates) {
  // Insert or update, since the test database may already hold some of these municipalities.
  for (auto [cd, uf, nome] : {std::tuple{3550308, 35, "SAO PAULO"}, {3509502, 35, "CAMPINAS"},
                              {3304557, 33, "RIO DE JANEIRO"}, {3106200, 31, "BELO HORIZONTE"}})
    exec("update or insert into municipio (cdmunicipio, cduf, nmmunicipio) values (:c, :u, :n) matching (cdmunicipio)",
         {{"c", cd}, {"u", uf}, {"n", std::string(nome)}});
  Tfrmmdfe form;
  novo(form);
  auto& c = form.consultas();
  // The helper below finds no fault with an empty list, so the list must first be shown to hold
  // something.
  ASSERT_GT(c.municipiocarregamento->recordCount(), 0);
  // Walks the whole list and looks up the state of each municipality in the table; it moves the
  // cursor, so a locate has to come after it.
  auto soDoEstado = [&](db::Dataset& l, int cduf) {
    for (l.first(); !l.eof(); l.next())
      if (getInt("select cduf from municipio where cdmunicipio=:m", {{"m", l.field("cdmunicipio").asInt64()}}) != cduf)
        return false;
    return true;
  };
  EXPECT_TRUE(soDoEstado(*c.municipiocarregamento, 35));
  EXPECT_TRUE(c.municipiocarregamento->locate("cdmunicipio", orvane::core::Value(std::int64_t{3550308})));
  EXPECT_TRUE(soDoEstado(*c.municipiodescarregamento, 31));
  EXPECT_TRUE(c.municipiodescarregamento->locate("cdmunicipio", orvane::core::Value(std::int64_t{3106200})));
  // The list must be reloaded by the change of state itself, with no save or reopening in between.
  c.qry->field("cdufinicio").setInteger(33);
  EXPECT_TRUE(soDoEstado(*c.municipiocarregamento, 33));
  EXPECT_FALSE(c.municipiocarregamento->locate("cdmunicipio", orvane::core::Value(std::int64_t{3550308})));
  // The grid offers that list.
  auto* g = form.findChild<orvane::platform::widgets::DataGrid*>("grdmdfecarregamento");
  ASSERT_NE(g, nullptr);
  // Compares addresses: the column must use the very dataset checked above, not a copy that would
  // not follow the state.
  EXPECT_EQ(g->columns().at(0).lookup, c.municipiocarregamento.get());
}

// The box takes the printed number. After a number that does not exist the box must return to that
// of the open record, whether insertion was offered or not.
TEST_F(FormularioMdfe, TheNumberBoxOpensTheManifestTypedAndOffersToInsertAnUnknownOne) {
  Tfrmmdfe form;
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  auto* edt = form.findChild<QLineEdit*>("edtcodigo");
  ASSERT_NE(edt, nullptr);
  edt->clear();
  QTest::keyClicks(edt, "101");
  QTest::keyClick(edt, Qt::Key_Return);
  // Number 101 belongs to the manifest with code 900, which proves the lookup goes by number.
  EXPECT_EQ(form.consultas().qry->field("cdmdfe").asInt64(), 900) << ultima();
  // Queued ahead for the question that the unknown number 555 raises.
  person.answer(orvane::core::ButtonNo);
  edt->clear();
  QTest::keyClicks(edt, "555");
  QTest::keyClick(edt, Qt::Key_Return);
  EXPECT_EQ(ultima(), "Código 555 inexistente na tabela MDF-e.\rDeseja inserí-lo?");
  // The "no" must not leave a half-started insert behind.
  EXPECT_EQ(form.consultas().qry->state(), State::Browse);
  EXPECT_EQ(edt->text().toStdString(), "101");
  // Without "Novo" the person is told to type another number.
  form.findChild<QAction*>("actnovo")->setEnabled(false);
  edt->clear();
  QTest::keyClicks(edt, "556");
  QTest::keyClick(edt, Qt::Key_Return);
  EXPECT_EQ(ultima(), "Código 556 inexistente na tabela MDF-e.\rDigite outro número para continuar.");
  EXPECT_EQ(edt->text().toStdString(), "101");
}

// A new manifest whose save drew a number and did not store it gives the
// number back to its series, whether it is cancelled or its window closed.
TEST_F(FormularioMdfe, ANewManifestLeftUnsavedGivesItsNumberBack) {
  auto sequencia = [this] { return getInt("select nusequencia from serie where cdempresa=1 and cdserie=7"); };
  // Both ways out run in one test on the same series. The first round draws 101, taken, and then
  // 102; giving it back leaves the series at 101, so the second round draws 102 again.
  for (bool fechar : {false, true}) {
    SCOPED_TRACE(fechar ? "closed" : "cancelled");
    Tfrmmdfe form;
    novo(form);
    exec("create exception ex_mdfe_teste 'falha injetada'");
    // Makes the insert fail inside the database, after the number has been drawn, which is the
    // situation under test.
    exec("create trigger tr_mdfe_teste for mdfe before insert as begin exception ex_mdfe_teste; end");
    person.clear();
    // Goes through the action and without a catch here, so the failed insert has to be dealt with
    // before control returns to the test.
    executar(form, "actsalvar");
    // The trigger goes before the exception it uses, because the database does not drop an object
    // another one depends on. Both go before the form is left and before the next round creates
    // them again.
    exec("drop trigger tr_mdfe_teste");
    exec("drop exception ex_mdfe_teste");
    ASSERT_EQ(form.regras().numeroReservado(), 102) << "101 is taken; " << ultima();
    // The drawn number is already stored in the series at this point, so it would be lost if the
    // form were left without giving it back.
    EXPECT_EQ(sequencia(), 102);
    if (fechar) {
      person.answer(orvane::core::ButtonNo);  // "Fechar" asks whether to save: no
      // Closing asks a second question after the one about saving, so two answers are queued where
      // cancelling needs one.
      person.answer(orvane::core::ButtonYes);
      form.close();
    } else {
      person.answer(orvane::core::ButtonYes);
      executar(form, "actcancelar");
    }
    EXPECT_EQ(sequencia(), 101) << ultima();
    // An answer left in the queue would reply to a question of the next round.
    person.forgetAnswers();
  }
}

TEST_F(FormularioMdfe, DeleteWithAnotherNumberTypedAsksToOpenThatOneFirst) {
  // Gives the user a second manifest to name: code 901 with number 102, in a status that allows
  // deletion.
  exec("insert into mdfe (cdempresa, cdmdfe, cdserie, numdfe, cdstmdfe, qtcte, qtnfe) values (1, 901, 7, 102, 1, 0, 0)");
  exec("update mdfe set cdstmdfe = 1 where cdmdfe = 900");  // not sent: it may be deleted
  Tfrmmdfe form;
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  ASSERT_TRUE(form.Abrir(900));
  auto* edt = form.findChild<QLineEdit*>("edtcodigo");
  ASSERT_NE(edt, nullptr);
  QAction* excluir = form.findChild<QAction*>("actexcluir");
  ASSERT_NE(excluir, nullptr);
  ASSERT_TRUE(excluir->isEnabled());
  // The text is changed without Enter, so manifest 900 stays open while the box already names
  // another.
  edt->setText("102");
  person.answer(orvane::core::ButtonNo);
  excluir->trigger();
  EXPECT_EQ(ultima(), "No momento está aberto o registro 101\rvocê gostaria de abrir registro 102 para exclusão?");
  // After the "no" the box shows the open record again, and the count below proves that neither
  // was deleted.
  EXPECT_EQ(edt->text().toStdString(), "101");
  EXPECT_EQ(getInt("select count(*) from mdfe where cdmdfe in (900, 901)"), 2);
  // The refusal reset the box, so the number is typed again.
  edt->setText("102");
  person.answer(orvane::core::ButtonYes);  // open 102
  person.answer(orvane::core::ButtonYes);  // and delete it
  excluir->trigger();
  EXPECT_EQ(getInt("select count(*) from mdfe where cdmdfe = 901"), 0) << ultima();
  // The manifest that was open when the button was pressed must survive; deleting it would be the
  // costly mistake here.
  EXPECT_EQ(getInt("select count(*) from mdfe where cdmdfe = 900"), 1);
}

// Opens one sent manifest with an XML, an endorsement and an authorised reader, and goes through
// the actions that depend on them. Dialogs are read by a script and rejected, so nothing is
// changed through them.
TEST_F(FormularioMdfe, TheMenuReachesTheDocumentStepsAndTheSettingsAndTheOptionsItsReaders) {
  // The document is a bare root element: enough to be exported byte for byte, but not enough to be
  // printed.
  exec("update mdfe set dsxml='<mdfeProc/>', nuchavenfe='35260312345678000195580010000001011000000011' "
       "where cdmdfe=900");
  exec("insert into averbacao (cdempresa, cdaverbacao, cdmdfe, numdfe, nuprotocolo, nustdocumento) values "
       "(1, 1, 900, '101', 'ATM0000000001', '00')");
  exec("insert into mdfeautxml (cdempresa, cdmdfeautxml, cdmdfe, nucnpjcpf) values (1, 1, 900, '11222333000181')");
  Tfrmmdfe form;
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  ASSERT_TRUE(form.Abrir(900));
  // The title names the number, its status, the key in groups and the series.
  const std::string titulo = form.windowTitle().toStdString();
  // The text in brackets is the status and is not compared; only what stands before and after it
  // is.
  EXPECT_EQ(titulo.rfind("MDF-e 101 (", 0), 0u) << titulo;
  const std::string fim = ") - Chave 3526.0312.3456.7800.0195.5800.1000.0001.0110.0000.0011 Série MDFE";
  // The length is tested first because the subtraction is unsigned and would wrap round if the
  // title were shorter than the ending.
  EXPECT_TRUE(titulo.size() > fim.size() && titulo.compare(titulo.size() - fim.size(), fim.size(), fim) == 0) << titulo;
  // The caption the person sees over the record says the same.
  auto* pnl = form.findChild<QLabel*>("pnl");
  ASSERT_NE(pnl, nullptr);
  EXPECT_EQ(pnl->text().toStdString(), titulo);
  for (const char* a : {"actimprimir", "actgerarpdf", "actenviaremail", "actenviaremailremetente", "actgeraraverbacao",
                        "actconfigurar", "actautorizacaoxml", "actcancelarmdfe", "actencerrar"}) {
    QAction* x = form.findChild<QAction*>(a);
    ASSERT_NE(x, nullptr) << a;
    EXPECT_TRUE(x->isEnabled()) << a;
  }
  // Validation belongs to a manifest not yet sent, and this one is in status 2.
  EXPECT_FALSE(form.findChild<QAction*>("actvalidar")->isEnabled());
  // The insurer's answer on its tab.
  auto* ga = form.findChild<orvane::platform::widgets::DataGrid*>("grdaverbacao");
  ASSERT_NE(ga, nullptr);
  EXPECT_EQ(form.consultas().averbacao->recordCount(), 1);
  EXPECT_EQ(form.consultas().averbacao->field("nuprotocolo").asString(), "ATM0000000001");
  // "Configurar" opens the electronic-document settings on the MDF-e page.
  std::string pagina;
  roteiro.passos = [&](QDialog& d) {
    if (auto* z = dynamic_cast<orvane::einvoice::view::Tfrmsetzazi*>(&d)) pagina = z->paginaAtual();
    return int(QDialog::Rejected);
  };
  executar(form, "actconfigurar");
  EXPECT_EQ(orvane::core::lowerAscii(pagina), "mdfe") << ultima();
  // "Autorização XML": the manifest's readers in the table editor.
  int linhas = -1;
  // The row count is taken while the dialog is alive; the single row is the reader inserted at the
  // top for manifest 900.
  roteiro.passos = [&](QDialog& d) {
    if (auto* t = dynamic_cast<orvane::ui::view::Tfrmdlttabela*>(&d)) linhas = t->grade().modelo().query().recordCount();
    return int(QDialog::Rejected);
  };
  executar(form, "actautorizacaoxml");
  EXPECT_EQ(linhas, 1) << ultima();
  // "Imprimir" reaches the stored document (here one that cannot be read).
  executar(form, "actimprimir");
  EXPECT_EQ(ultima(), "O XML do MDF-e não pôde ser lido.");
  // Without an insurer in the company's settings the endorsement is refused before anything goes.
  person.clear();
  executar(form, "actgeraraverbacao");
  EXPECT_EQ(ultima(), "Não está definido a seguradora para a averbação.");
  // The script refers to locals of this test, so it is taken out once the dialogs are done.
  roteiro.passos = nullptr;
  // "Exportar XML" writes the manifest itself, also when it holds a cancellation.
  exec("update mdfe set dsxmlcancel='<procEventoMDFe/>' where cdmdfe=900");
  // The cancellation was written by SQL, so the manifest is opened again for the form to hold it.
  ASSERT_TRUE(form.Abrir(900));
  const auto pasta = std::filesystem::temp_directory_path() /
                     ("mdfe-form-" + std::to_string(reinterpret_cast<std::uintptr_t>(&form)));
  std::filesystem::create_directories(pasta);
  // The export asks for a folder, and this answer has to wait for it before the action starts.
  person.answerPath(pasta);
  executar(form, "actexportarxml");
  EXPECT_EQ(ultima(), "Exportação concluída!");
  // The file is named after the access key. It is read in binary so that the comparison is exact;
  // the cancellation text stored beside it must not appear.
  std::ifstream in(pasta / "35260312345678000195580010000001011000000011.xml", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), "<mdfeProc/>");
  std::filesystem::remove_all(pasta);
}

TEST_F(FormularioMdfe, GerarMdfeFromTheInvoiceFormOpensTheManifestOfItsNfe) {
  orvane::transport::view::registerForms();
  exec("insert into serie (cdempresa, cdserie, nudocfiscalicms, nmserie, nusequencia, boativar) values "
       "(1, 1, '55', 'SERIE 1', 100, 'S')");
  exec("insert into tpsaida (cdempresa, cdtpsaida, nmtpsaida, cdserie, tpentsai, tpforncliente, boduplicata) values "
       "(1, 1, 'VENDA', 1, 'S', 'C', 'N')");
  // The recipient's state 31 is what the manifest must take as its destination further down.
  exec("insert into cliente (cdempresa, cdcliente, nmcliente, tppessoa, cduf, cdmunicipio) values (1, 601, "
       "'DESTINATARIO', 'J', 31, 3106200)");
  const std::string chave = "35260312345678000195550010000007011000000017";
  exec("insert into saida (cdempresa, cdsaida, nusaida, cdserie, cdtpsaida, cdcliente, nudocfiscalicms, nustdocumento, "
       "dtemissao, dtsaida, cdcfop, tpentsai, vltotal, vlliquido, vlproduto, psbruto, nuchavenfe) values (1, 701, 701, "
       "1, 1, 601, '55', '00', current_date, current_date, 5102, 'S', 100, 100, 100, 12.5, :k)",
       {{"k", chave}});
  // The invoice form reads these lists from the session, so the three modules install theirs first
  // and then the loop loads whatever was registered.
  orvane::fiscal::instalarListasFiscais(*sessao);
  orvane::stock::instalarListasProdutos(*sessao);
  orvane::invoicing::instalarListasNota(*sessao);
  for (const auto& c : sessao->codeLists()) c.load();
  {
    orvane::invoicing::view::Tfrmsaida nota;
    nota.show();
    ASSERT_TRUE(nota.Abrir(701));
    executar(nota, "actGerarMDFE");
    ASSERT_NE(Tfrmmdfe::ativo(), nullptr) << ultima();
    // The manifest is found by the access key of the invoice, the same link that makes the second
    // press refuse.
    const std::int64_t cd = getInt("select cdmdfe from mdfenfe where nuchavenfe=:k", {{"k", chave}});
    ASSERT_GT(cd, 0) << ultima();
    EXPECT_EQ(Tfrmmdfe::ativo()->consultas().qry->field("cdmdfe").asInt64(), cd);
    EXPECT_EQ(getInt("select cduffim from mdfe where cdmdfe=:c", {{"c", cd}}), 31);
    // Once only.
    executar(nota, "actGerarMDFE");
    EXPECT_EQ(ultima(), "Já existe mdfe para esta nota fiscal.");
    EXPECT_EQ(getInt("select count(*) from mdfenfe where nuchavenfe=:k", {{"k", chave}}), 1);
  }
  delete Tfrmmdfe::ativo();
  // These lists are global and would otherwise carry this test's session data into the next one.
  orvane::invoicing::sessionLists() = orvane::invoicing::SessionLists();
  orvane::fiscal::listasFiscais().Clear();
  orvane::stock::listasProdutos().Clear();
}

TEST_F(FormularioMdfe, TheManifestAndCiotSearchesListEachOnceAndExportTheChosen) {
  orvane::transport::view::registerForms();
  // Manifest 900 with three unloading places and two CT-e; 901 of another vehicle.
  exec("update mdfe set cdveiculo=1, dtemissao='2026-03-05', vlcarga=300, cdufinicio=35, cduffim=31, "
       "dsxml='<mdfeProc>autorizado</mdfeProc>', nuchavenfe='35260312345678000195580010000001011000000011' "
       "where cdmdfe=900");
  exec("insert into mdfe (cdempresa, cdmdfe, cdserie, numdfe, cdstmdfe, cdveiculo, dtemissao, qtcte, qtnfe) values "
       "(1, 901, 7, 102, 1, 2, '2026-03-06', 0, 0)");
  // Three places and two CT-e would give several rows for manifest 900 if the search simply joined
  // them; the count of 2 below shows one row per manifest.
  for (int m : {3106200, 3170206, 3136702})
    exec("insert into mdfedescarregamento (cdempresa, cdmdfe, cdmunicipio) values (1, 900, :m)", {{"m", m}});
  // The second row is CT-e 11 with number 1100, the number the search is given later.
  for (auto [c, cte] : {std::pair{1, 10}, {2, 11}})
    exec("insert into mdfecte (cdempresa, cdmdfecte, cdmdfe, cdmunicipio, cdcte, nucte) values (1, :c, 900, 3106200, "
         ":t, :n)",
         {{"c", c}, {"t", cte}, {"n", cte * 100}});
  {
    orvane::ui::view::TfrmLocalizarMDFE busca;
    busca.show();
    // Nothing typed: a criterion is required.
    busca.btnFindClick();
    EXPECT_EQ(ultima(), "É obrigatório o preenchimento de algum critério para realizar a consulta.");
    busca.findChild<QDateEdit*>("edtdtemissaoi")->setDate(QDate(2026, 3, 1));
    busca.findChild<QDateEdit*>("edtdtemissaof")->setDate(QDate(2026, 3, 31));
    busca.btnFindClick();
    auto& q = busca.modeloMDFE().query();
    EXPECT_EQ(q.recordCount(), 2) << ultima();
    // By the vehicle's plate and a CT-e it carries: the one manifest.
    busca.findChild<QLineEdit*>("edtnuplacaveiculo")->setText("TRA0001");
    busca.findChild<QLineEdit*>("edtnucte")->setText("1100");
    busca.btnFindClick();
    ASSERT_EQ(q.recordCount(), 1) << ultima();
    EXPECT_EQ(q.field("cdmdfe").asInt64(), 900);
    // A plate of no vehicle finds nothing.
    busca.findChild<QLineEdit*>("edtnuplacaveiculo")->setText("ZZZ9999");
    busca.btnFindClick();
    EXPECT_EQ(q.recordCount(), 0);
    // Restored so that there is a current row for the export to work on.
    busca.findChild<QLineEdit*>("edtnuplacaveiculo")->setText("TRA0001");
    busca.btnFindClick();
    // "Exportar XML" writes the chosen manifest's stored document.
    const auto pasta = std::filesystem::temp_directory_path() /
                       ("mdfe-busca-" + std::to_string(reinterpret_cast<std::uintptr_t>(&busca)));
    std::filesystem::create_directories(pasta);
    person.answerPath(pasta);
    busca.findChild<QAction*>("actexportarxml")->trigger();
    EXPECT_EQ(ultima(), "Exportação concluída!");
    bool escrito = false;
    // Accepts any file name with the extension; this checks that something was written, not what
    // it holds.
    for (const auto& f : std::filesystem::directory_iterator(pasta)) escrito = escrito || f.path().extension() == ".xml";
    EXPECT_TRUE(escrito);
    std::filesystem::remove_all(pasta);
    EXPECT_TRUE(busca.findChild<QAction*>("actpdfdamdfe")->isEnabled());
  }
  exec("update or insert into cliente (cdempresa, cdcliente, nmcliente, tppessoa) values (1, 601, 'DESTINO SA', 'J') "
       "matching (cdempresa, cdcliente)");
  exec("insert into ciotdoc (cdempresa, cdciotdoc, cdstciotdoc, cdmotorista, cddestinatario, cdretorno, dtemissao) "
       "values (1, 40, 2, 77, 601, '123456789012', '2026-03-05')");
  // Has no recipient, so the filter by 601 must leave it out and return 40 alone.
  exec("insert into ciotdoc (cdempresa, cdciotdoc, cdstciotdoc, dtemissao) values (1, 41, 1, '2026-03-06')");
  {
    orvane::ui::view::TfrmLocalizarCIOTDOC busca;
    busca.show();
    busca.findChild<QLineEdit*>("edtcddestinatario")->setText("601");
    busca.btnFindClick();
    auto& q = busca.modeloCIOT().query();
    ASSERT_EQ(q.recordCount(), 1) << ultima();
    EXPECT_EQ(q.field("cdciotdoc").asInt64(), 40);
    // No owner: the driver's name still shows.
    EXPECT_EQ(q.field("nmmotorista").asString(), "MOTORISTA");
    // The search shows the CIOT from the cdretorno column filled above, not the internal code 40.
    EXPECT_EQ(q.field("cdciot").asString(), "123456789012");
  }
  orvane::ui::view::TfrmLocalizarBase::DescartarInstancias();
}

// The insurer page names the policy "Apolice"; with ORVANE_SCREENSHOT_DIR set
// the form at 1366x768 as a picture there.
TEST_F(FormularioMdfe, TheInsurerPageCaptionsThePolicy) {
  Tfrmmdfe form;
  novo(form);
  auto* apolice = form.findChild<QLabel*>("lblnapol");
  ASSERT_NE(apolice, nullptr);
  EXPECT_EQ(apolice->text(), QStringLiteral("Apolice"));
  // The page is brought to the front for the picture; the caption check above does not depend on
  // it.
  if (auto* abas = form.findChild<QTabWidget*>("pgc"))
    if (QWidget* seg = form.findChild<QWidget*>("tbsseguradora")) abas->setCurrentWidget(seg);
  // Without the variable the test ends here with the caption already checked.
  if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR")) {
    form.resize(1366, 768);
    // The new size takes effect when pending layout events are handled, so they run before the
    // picture is taken.
    QApplication::processEvents();
    form.grab().save(QString::fromUtf8(dir) + "/mdfe-seguradora.png");
  }
}

// The header's first row keeps the grid's columns of the rows below, so at
// 1366x768 each box takes its column's width and every list shows its whole
// text (the emitter's longest one included); with ORVANE_SCREENSHOT_DIR set
// the form as a picture there.
TEST_F(FormularioMdfe, TheHeaderRowsShareTheGridSoTheListsShowTheirWholeTexts) {
  Tfrmmdfe form;
  novo(form);
  db::Dataset& q = *form.consultas().qry;
  // Gives the boxes a value so that each has a text to show when the widths are measured.
  q.field("cdtpmdfe").setInteger(1);
  q.field("cdmdfetpemitente").setInteger(3);
  q.field("cdmdfemodalidade").setInteger(3);
  q.field("cdmdfeformaemissao").setInteger(2);
  q.field("cdmdfetptransp").setInteger(1);
  q.field("cduf").setInteger(35);
  form.resize(1366, 768);
  // Positions and widths are meaningful only after the resize has been laid out.
  QApplication::processEvents();
  if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR")) form.grab().save(QString::fromUtf8(dir) + "/mdfe.png");
  // Maps to the form's coordinates, because widgets on different panels have positions relative to
  // their own parents; a missing widget gives -1.
  auto x = [&form](const char* nome) {
    auto* w = form.findChild<QWidget*>(QString::fromLatin1(nome));
    return w ? w->mapTo(&form, QPoint(0, 0)).x() : -1;
  };
  // Each caption of the first row stands over the caption beneath it.
  // The issue time of the server stands beside the issue date, inside the window.
  auto* hora = form.findChild<QLineEdit*>("edthremissao");
  ASSERT_NE(hora, nullptr);
  EXPECT_TRUE(hora->isVisible());
  // The form must fill the issue time by itself: nothing above sets it.
  EXPECT_FALSE(q.field("hremissao").isNull());
  EXPECT_FALSE(hora->text().isEmpty());
  EXPECT_GT(x("edthremissao"), x("edtdtemissao"));
  // Left edge plus width is the right edge, which must not pass the window's.
  EXPECT_LE(x("edthremissao") + hora->width(), form.width());
  // Pairs a widget of the first row with the one under it; equal left edges mean both rows keep
  // the same columns.
  for (auto [cima, baixo] : {std::pair{"lblcdtpmdfe", "lblcduf"}, {"lblnumdfe", "lblcdmdfetpemitente"},
                             {"lbldtemissao", "lblcdmdfemodalidade"}, {"cbxcdtpmdfe", "cbxcduf"},
                             {"edtnumdfe", "cbxcdmdfetpemitente"}})
    EXPECT_EQ(x(cima), x(baixo)) << cima << " / " << baixo;
  for (const char* nome : {"cbxcdtpmdfe", "cbxcduf", "cbxcdmdfetpemitente", "cbxcdmdfemodalidade",
                           "cbxcdmdfeformaemissao", "cbxcdufinicio", "cbxcduffim", "cbxcdmdfetptransp"}) {
    auto* c = form.findChild<QComboBox*>(QString::fromLatin1(nome));
    ASSERT_NE(c, nullptr) << nome;
    int maior = 0;
    // Measures every item, not just the one selected, since a person may choose the longest.
    for (int i = 0; i < c->count(); ++i) maior = std::max(maior, c->fontMetrics().horizontalAdvance(c->itemText(i)));
    EXPECT_GT(maior, 0) << nome;
    // The size hint includes the frame and the arrow, while the next check compares the bare text
    // of the longest item; both have to fit.
    EXPECT_GE(c->width(), c->sizeHint().width()) << nome << " shows " << c->currentText().toStdString();
    EXPECT_GE(c->width(), maior) << nome;
  }
}

}  // namespace
