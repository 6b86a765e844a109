// The quality screens offscreen over a real database copy. "Corrida Química":
// a heat without number takes the next one, a number another heat holds is
// refused, a certificate takes its sales order's customer and a security
// number that stays as issued, an order of another sales order is refused,
// the copy renews codes, dates and security numbers without orders, and
// report 310 prints the certificate through the report engine. "Metrologia":
// the next maintenance and calibration dates.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "core/errors.h"
#include "session/classe/catalogo.h"
#include "persistence/model/main.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "platform/report/engine.h"
#include "production/quality/view/corridaquimica.h"
#include "production/quality/view/metrologia.h"
#include "reports/production/impressao/relatorios_producao.h"
#include "tests/platform/report/reading.h"
#include "tests/ui/fixture.h"
#include "ui/record/classe/registro.h"

namespace {

namespace db = orvane::platform::db;
using orvane::core::Date;
using orvane::production::view::Tfrmcorridaquimica;
using orvane::production::view::TfrmMetrologia;
using State = db::Dataset::State;

// The preview written to a PDF, as a reader sees it.
class LeitorQualidade : public orvane::platform::report::Previewer {
 public:
  explicit LeitorQualidade(std::filesystem::path arquivo) : arquivo_(std::move(arquivo)) {}
  void preview(const orvane::platform::report::Document& d, const orvane::platform::report::PreviewOptions&) override {
    d.writePdf(arquivo_, {});
    ++vezes;
  }
  std::string texto() const { return orvane::testreport::pdfText(arquivo_); }
  int vezes = 0;

 private:
  std::filesystem::path arquivo_;
};

class TelaQualidade : public orvane::uitest::SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    orvane::reports::registrarRelatoriosProducao();  // as the program's modules do at start
    dtm.confire.open(orvane::testkit::settingsFor(file));
    orvane::persistence::setDtmmain(&dtm);
    exec("insert into cliente (cdempresa, cdcliente, nmcliente) values (1, 70, 'METALURGICA SUL')");
    exec("insert into pedido (cdempresa, cdpedido, nupedido, cdcliente) values (1, 800, 'P-800', 70)");
    exec("insert into pedido (cdempresa, cdpedido, nupedido, cdcliente) values (1, 801, 'P-801', 70)");
    exec("insert into itpedido (cdempresa, cditpedido, cdpedido) values (1, 8001, 800)");
    exec("insert into itpedido (cdempresa, cditpedido, cdpedido) values (1, 8011, 801)");
    exec("update stordproducao set bocorridaquimica='S' where cdstordproducao=1");
    for (const auto& [op, item] : {std::pair{60, 8001}, std::pair{61, 8011}})
      exec("insert into ordproducao (cdempresa, cdordproducao, cdstordproducao, cditpedido, qtitem) values (1, :o, 1, "
           ":i, 1)",
           {{"o", op}, {"i", item}});
    exec("insert into elementoquimico (cdempresa, cdelementoquimico, nmelementoquimico, sgelementoquimico) values (1, 6, "
         "'CARBONO', 'C')");
    exec("insert into elementoquimico (cdempresa, cdelementoquimico, nmelementoquimico, sgelementoquimico) values (1, 25, "
         "'MANGANES', 'MN')");
    exec("insert into tpgradevalor (cdempresa, cdtpgradevalor, nmtpgradevalor) values (1, 1, 'SAE 1020')");
  }
  void TearDown() override {
    orvane::persistence::setDtmmain(nullptr);
    SessionFixture::TearDown();
  }
  void acionar(QWidget& f, const char* acao) {
    QAction* a = f.findChild<QAction*>(acao);
    ASSERT_NE(a, nullptr) << acao;
    a->trigger();
  }
  std::string ultima() const { return person.messages().empty() ? "" : person.messages().back().text; }
  orvane::persistence::Tdtmmain dtm;
};

TEST_F(TelaQualidade, AHeatTakesTheNextNumberRefusesADuplicateAndKeepsItsCertificatesSecurityNumber) {
  exec("insert into corridaquimica (cdempresa, cdcorridaquimica, nucorridaquimica, dtemissao) values (1, 90, 41, "
       "'2027-01-05')");
  Tfrmcorridaquimica form;
  form.show();
  acionar(form, "actnovo");
  db::Query& q = form.qry();
  ASSERT_EQ(q.state(), State::Insert) << ultima();
  EXPECT_EQ(q.field("nucorridaquimica").asInteger(), 0);
  q.field("cdtpgradevalor").setInteger(1);
  // The elements measured.
  db::Query& e = form.qryelementos();
  e.append();
  person.clear();
  EXPECT_THROW(e.field("cdelementoquimico").setInteger(99), orvane::core::ValidationError);
  e.field("cdelementoquimico").setInteger(6);
  EXPECT_EQ(e.field("nmelementoquimico").asString(), "CARBONO");
  e.field("qtitem").setDouble(0.18);
  e.post();
  e.append();
  e.field("cdelementoquimico").setInteger(25);
  e.field("qtitem").setDouble(0.6);
  e.post();
  // A certificate for sales order P-800 and its production order.
  db::Query& c = form.qrycertificados();
  c.append();
  c.field("nupedido").setString("P-800");
  EXPECT_EQ(c.field("cdpedido").asInteger(), 800);
  EXPECT_EQ(c.field("nmcliente").asString(), "METALURGICA SUL");
  c.post();
  const std::int64_t seguranca = c.field("nuseguranca").asInt64();
  EXPECT_GE(seguranca, 1);
  EXPECT_LE(seguranca, 999999998);
  db::Query& o = form.qryordens();
  o.append();
  // An order whose status takes no heat is refused naming the status, on two lines.
  exec("update stordproducao set bocorridaquimica='N' where cdstordproducao=7");
  exec("insert into ordproducao (cdempresa, cdordproducao, cdstordproducao, cditpedido, qtitem) values (1, 62, 7, 8001, 1)");
  try {
    o.field("cdordproducao").setInteger(62);
    ADD_FAILURE() << "an order in a status without heats taken";
  } catch (const orvane::core::ValidationError& x) {
    EXPECT_EQ(std::string(x.what()),
              "Ordem de Produção 62 está no status " +
                  getStr("select nmstordproducao from stordproducao where cdstordproducao=7") +
                  ".\rNão permite ser inserido em Corrida Química.");
  }
  try {
    o.field("cdordproducao").setInteger(61);
    ADD_FAILURE() << "an order of another sales order taken";
  } catch (const orvane::core::ValidationError& x) {
    EXPECT_STREQ(x.what(), "Ordem de Produção não pertence ao Pedido selecionado.");
  }
  o.field("cdordproducao").setInteger(60);
  o.post();

  acionar(form, "actsalvar");
  ASSERT_EQ(q.state(), State::Browse) << ultima();
  const std::int64_t cd = q.field("cdcorridaquimica").asInt64();
  EXPECT_GT(q.field("nucorridaquimica").asInteger(), 0);
  EXPECT_EQ(getInt("select count(*) from corridaquimica where nucorridaquimica=:n", {{"n", q.field("nucorridaquimica").asInt64()}}), 1);

  // Edited and saved again, the certificate keeps its security number.
  acionar(form, "acteditar");
  c.first();
  c.edit();
  c.field("dtemissao").setDate(Date::fromCivil(2027, 2, 1));
  c.post();
  acionar(form, "actsalvar");
  ASSERT_EQ(q.state(), State::Browse) << ultima();
  EXPECT_EQ(getInt("select nuseguranca from certificadoqualidade where cdcorridaquimica=:c", {{"c", cd}}), seguranca);

  // The number of another heat is refused.
  acionar(form, "acteditar");
  q.field("nucorridaquimica").setInteger(41);
  person.clear();
  acionar(form, "actsalvar");
  EXPECT_EQ(ultima(), "Número do corridaquimica duplicado!");
  EXPECT_EQ(q.state(), State::Edit);
  // A number cleared by hand is asked for, not replaced.
  q.field("nucorridaquimica").setNull();
  person.clear();
  acionar(form, "actsalvar");
  EXPECT_EQ(ultima(), "número do Corrida Química é um campo obrigatório.");
  EXPECT_EQ(q.state(), State::Edit);
  acionar(form, "actcancelar");

  // Report 310 of the certificate under the cursor, through the engine.
  ASSERT_TRUE(form.Abrir(cd));
  if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR")) {
    form.resize(1366, 768);
    QApplication::processEvents();
    form.grab().save(QString::fromUtf8(dir) + "/corrida-quimica.png");
  }
  ASSERT_TRUE(form.acao("actimprimir310")->isEnabled());
  const std::filesystem::path pdf =
      std::filesystem::path(std::getenv("ORVANE_TEST_DIR") ? std::getenv("ORVANE_TEST_DIR") : "/tmp") /
      ("certificado-310-" + std::to_string(::getpid()) + ".pdf");
  LeitorQualidade leitor(pdf);
  orvane::platform::report::setPreviewer(&leitor);
  acionar(form, "actimprimir310");
  orvane::platform::report::setPreviewer(nullptr);
  ASSERT_EQ(leitor.vezes, 1) << ultima();
  const std::string texto = leitor.texto();
  // The heat's composition, found through the certificate's code (the header's order,
  // products and grade come from the certificate's production orders: none here).
  for (const std::string& s : {std::string("de Qualidade"), std::string("MN"), std::string("0,18")})
    EXPECT_NE(texto.find(s), std::string::npos) << s << "\n" << texto;
  std::error_code ec;
  std::filesystem::remove(pdf, ec);

  // The copy: new codes and security numbers, the copy's date, no orders.
  acionar(form, "actcopiar");
  const std::int64_t copia = q.field("cdcorridaquimica").asInt64();
  ASSERT_NE(copia, cd) << ultima();
  EXPECT_EQ(getStr("select count(*) || ' ' || iif(min(c.dtemissao) = current_date, 'S', 'N') || ' ' || "
                   "iif(min(c.nuseguranca) <> :s, 'S', 'N') || ' ' || iif(min(c.cdcertificadoqualidade) <> min(o.c), "
                   "'S', 'N') from certificadoqualidade c cross join (select min(cdcertificadoqualidade) c from "
                   "certificadoqualidade where cdcorridaquimica=:o) o where c.cdcorridaquimica=:n",
                   {{"s", seguranca}, {"o", cd}, {"n", copia}}),
            "1 S S S");
  EXPECT_EQ(getInt("select count(*) from itcorridaquimica where cdcorridaquimica=:n", {{"n", copia}}), 2);
  EXPECT_EQ(getInt("select count(*) from certificadoordproducao o join certificadoqualidade c on "
                   "c.cdcertificadoqualidade=o.cdcertificadoqualidade where c.cdcorridaquimica=:n",
                   {{"n", copia}}),
            0);
  EXPECT_NE(q.field("nucorridaquimica").asInteger(), 41);
}

TEST_F(TelaQualidade, TheNextMaintenanceAndCalibrationDatesFollowTheLastOnes) {
  exec("insert into periodicidade (cdempresa, cdperiodicidade, nmperiodicidade, nudias) values (1, 903, 'MENSAL', 30)");
  exec("insert into periodicidade (cdempresa, cdperiodicidade, nmperiodicidade, nudias) values (1, 904, 'LIVRE', 0)");
  TfrmMetrologia form;
  form.show();
  acionar(form, "actnovo");
  db::Query& m = form.qry();
  ASSERT_EQ(m.state(), State::Insert) << ultima();
  EXPECT_EQ(m.field("cdstmetrologia").asInteger(), 1);
  // Without a last maintenance nothing is computed.
  m.field("nudiasfrequenciamanutencao").setInteger(10);
  EXPECT_TRUE(m.field("dtproximamanutencao").isNull());
  m.field("dtultimamanutencao").setDate(Date::fromCivil(2027, 1, 10));
  EXPECT_EQ(m.field("dtproximamanutencao").asDate(), Date::fromCivil(2027, 1, 20));
  m.field("cdperiodicidade").setInteger(903);
  EXPECT_EQ(m.field("dtproximamanutencao").asDate(), Date::fromCivil(2027, 2, 9));
  EXPECT_TRUE(m.field("nudiasfrequenciamanutencao").isNull());
  m.field("nudiasfrequenciamanutencao").setInteger(15);
  EXPECT_TRUE(m.field("cdperiodicidade").isNull());
  EXPECT_EQ(m.field("dtproximamanutencao").asDate(), Date::fromCivil(2027, 1, 25));
  // A periodicity of no days clears the frequency and keeps the date.
  m.field("cdperiodicidade").setInteger(904);
  EXPECT_TRUE(m.field("nudiasfrequenciamanutencao").isNull());
  EXPECT_EQ(m.field("dtproximamanutencao").asDate(), Date::fromCivil(2027, 1, 25));
  // The calibration: a year of 365 days with no 29 February between, and one with it.
  struct Caso {
    Date ultima;
    Date proxima;
  };
  for (const Caso& c : {Caso{Date::fromCivil(2025, 3, 1), Date::fromCivil(2026, 3, 1)},
                        Caso{Date::fromCivil(2027, 3, 1), Date::fromCivil(2028, 2, 29)}}) {
    m.field("nudiasfrequenciacalibracao").setInteger(365);
    m.field("dtultimacalibracao").setDate(c.ultima);
    EXPECT_EQ(m.field("dtproximacalibracao").asDate(), c.proxima);
  }
  // An unknown supplier or employee is refused, naming the table.
  EXPECT_THROW(m.field("cdfornecedor").setInt64(999), orvane::core::ValidationError);
  m.field("cdfornecedor").setNull();
  try {
    m.field("cdfuncionario").setInt64(999);
    ADD_FAILURE() << "an unknown employee";
  } catch (const orvane::core::ValidationError& e) {
    EXPECT_STREQ(e.what(), "Código 999 inexistente na tabela Funcionario");
  }
  m.field("cdfuncionario").setNull();
  exec("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor) values (1, 50, 'AFERIDORA')");
  m.field("cdfornecedor").setInt64(50);
  auto* rotulo = form.findChild<QLabel*>("lbldtultimamanutencao");
  ASSERT_NE(rotulo, nullptr);
  EXPECT_EQ(rotulo->text(), QString::fromUtf8("Data ùltima Manutenção"));
  acionar(form, "actsalvar");
  EXPECT_EQ(m.state(), State::Browse) << ultima();
  EXPECT_EQ(getStr("select dtproximamanutencao || ' ' || dtproximacalibracao from metrologia"), "2027-01-25 2028-02-29");
  // A double click on the supplier's name opens the supplier.
  std::vector<std::int64_t> abertos;
  orvane::app::registerOpener("fornecedor", [&abertos](std::int64_t cd) { abertos.push_back(cd); });
  QTest::mouseDClick(form.findChild<QWidget*>("txtnmfornecedor"), Qt::LeftButton);
  orvane::app::registerOpener("fornecedor", {});
  EXPECT_EQ(abertos, std::vector<std::int64_t>{50});
  if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR")) {
    form.resize(1366, 768);
    QApplication::processEvents();
    form.grab().save(QString::fromUtf8(dir) + "/metrologia.png");
  }
}

}  // namespace
