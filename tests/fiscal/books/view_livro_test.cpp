// The "Livro Fiscal" form offscreen over a real database copy: the assessment
// line recomputed as it is typed, "Excluir" only on the latest book, the code
// box offering a missing book, a 1400 row of zero refused, a book built by
// "Novo" and deleted, and the form's place in the main window.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "app/classe/catalogo.h"
#include "app/view/formularios.h"
#include "core/errors.h"
#include "fiscal/books/view/livro.h"
#include "persistence/model/main.h"
#include "reports/print/classe/print.h"
#include "platform/db/query.h"
#include "tests/ui/fixture.h"

namespace {

namespace db = orvane::platform::db;
using orvane::core::Currency;
using orvane::fiscal::view::Tfrmlivro;

Currency Rv(double v) { return Currency::fromDouble(v); }

void fotoLivro(QWidget& w, const char* nome) {
  const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR");
  if (!dir || !*dir) return;
  QApplication::processEvents();
  w.grab().save(QString::fromUtf8(dir) + "/" + nome + ".png");
}

class FormularioLivro : public orvane::uitest::SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    dtm.confire.open(orvane::testkit::settingsFor(file));
    orvane::persistence::setDtmmain(&dtm);
    exec("update empresa set dtiniciolivro='2024-01-01', bolivrofiscal='S', bolivroignorarerro='S' where cdempresa=1");
  }
  void TearDown() override {
    orvane::persistence::setDtmmain(nullptr);
    SessionFixture::TearDown();
  }
  void livro(int cd, const char* i, const char* f) {
    exec(std::string("insert into lp1a (cdempresa, cdlp1a, dtinicio, dtfinal, cdtpescrituracao, cdfinalidadesped) "
                     "values (1, ") + std::to_string(cd) + ", '" + i + "', '" + f + "', 0, '0')");
    for (int k = 1; k <= 4; ++k)
      exec("insert into itregapuracao (cdempresa, cditregapuracao, cdlp1a, cdtpimposto, vldebito, vldtotal, "
           "vlcredito) values (1, " + std::to_string(cd * 10 + k) + ", " + std::to_string(cd) + ", " +
           std::to_string(k) + ", 500, 500, 450)");
  }
  void executar(Tfrmlivro& f, const char* acao) {
    QAction* a = f.findChild<QAction*>(acao);
    ASSERT_NE(a, nullptr) << acao;
    a->trigger();
  }
  std::string ultima() const { return person.messages().empty() ? "" : person.messages().back().text; }
  orvane::persistence::Tdtmmain dtm;
};

TEST_F(FormularioLivro, OtherDebitsRecomputeTheLineAsTheyAreTyped) {
  livro(202401, "2024-01-01", "2024-01-31");
  Tfrmlivro f;
  f.show();
  ASSERT_TRUE(f.Abrir(202401));
  executar(f, "acteditar");
  db::Query& icms = f.qryregapuracao(1);
  ASSERT_FALSE(icms.isEmpty());
  icms.edit();
  icms.field("vldoutros").setCurrency(Rv(100));
  EXPECT_EQ(icms.field("vldtotal").asCurrency(), Rv(600));
  EXPECT_EQ(icms.field("vlsaldodevedor").asCurrency(), Rv(150));
  EXPECT_EQ(icms.field("vlimposto").asCurrency(), Rv(150));
  icms.field("vldeducoes").setCurrency(Rv(10));
  EXPECT_EQ(icms.field("vlimposto").asCurrency(), Rv(150)) << "the deductions start no recalculation";
  executar(f, "actsalvar");
  EXPECT_EQ(getInt("select cast(vldtotal as integer) from itregapuracao where cditregapuracao=2024011"), 600)
      << ultima();
}

TEST_F(FormularioLivro, ExcluirShowsOnTheLatestBookOnly) {
  livro(202401, "2024-01-01", "2024-01-31");
  livro(202402, "2024-02-01", "2024-02-29");
  Tfrmlivro f;
  f.show();
  ASSERT_TRUE(f.Abrir(202401));
  EXPECT_FALSE(f.findChild<QAction*>("actexcluir")->isVisible());
  EXPECT_FALSE(f.findChild<QAction*>("actexcluir")->isEnabled());
  ASSERT_TRUE(f.Abrir(202402));
  EXPECT_TRUE(f.findChild<QAction*>("actexcluir")->isEnabled());
  person.answer(orvane::core::ButtonYes);
  executar(f, "actexcluir");
  EXPECT_EQ(getInt("select count(*) from lp1a"), 1) << ultima();
  EXPECT_EQ(getInt("select count(*) from itregapuracao"), 4);
  EXPECT_EQ(f.qry().field("cdlp1a").asInt64(), 202401);
  EXPECT_TRUE(f.findChild<QAction*>("actexcluir")->isEnabled());
}

TEST_F(FormularioLivro, AMissingCodeOffersTheNewBook) {
  livro(202401, "2024-01-01", "2024-01-31");
  Tfrmlivro f;
  f.show();
  ASSERT_TRUE(f.Abrir(202401));
  f.edtcodigo()->setText("999999");
  person.answer(orvane::core::ButtonNo);
  f.CodigoEnter();
  ASSERT_FALSE(person.messages().empty());
  EXPECT_EQ(person.messages().back().text, "Código 999999 inexistente na tabela Livro Fiscal.\rDeseja inserí-lo?");
  EXPECT_EQ(f.edtcodigo()->text().toStdString(), "202401");
}

TEST_F(FormularioLivro, ARegister1400RowOfZeroIsRefused) {
  livro(202401, "2024-01-01", "2024-01-31");
  Tfrmlivro f;
  f.show();
  ASSERT_TRUE(f.Abrir(202401));
  executar(f, "acteditar");
  db::Query& q = f.qrysped1400();
  q.append();
  q.field("cdsped1400").setInteger(1);
  q.field("cdtpsped1400").setInteger(5);
  q.field("cdmunicipio").setInteger(3550308);
  try {
    q.post();
    FAIL();
  } catch (const orvane::core::ValidationError& e) {
    EXPECT_STREQ(e.what(), "Valor mensal não pode ser zero.");
  }
  q.field("vlmensal").setCurrency(Rv(-5));
  EXPECT_THROW(q.post(), orvane::core::ValidationError);
  q.cancel();
}

TEST_F(FormularioLivro, NovoBuildsTheNextBookAndTheMenuOpensTheForm) {
  Tfrmlivro f;
  f.show();
  executar(f, "actnovo");
  EXPECT_EQ(f.qry().field("cdlp1a").asInt64(), 202401) << ultima();
  EXPECT_EQ(getInt("select count(*) from itapuf where cdlp1a=202401"), 24);
  fotoLivro(f, "livro_fiscal");
  for (auto [p, nome] : {std::pair{"Saldo ICMS", "saldo_icms"}, {"Saldo IPI", "saldo_ipi"}, {"CIAPI", "ciapi"},
                         {"EFD ICMS/IPI", "efd"}, {"EFD PIS/COFINS", "piscofins"}}) {
    f.mostrarPagina(p);
    fotoLivro(f, nome);
  }

  orvane::app::view::clearFormRegistrations();
  orvane::fiscal::view::registerBookForms();
  auto& catalogo = orvane::app::ActionCatalogue::instance();
  for (const char* a : {"actlivro", "actativopiscofins"}) {
    SCOPED_TRACE(a);
    EXPECT_TRUE(catalogo.isBuilt(a));
    const auto* r = orvane::app::view::moduleForm(a);
    ASSERT_NE(r, nullptr);
    std::unique_ptr<QWidget> w(r->criar(nullptr));
    w->show();
    fotoLivro(*w, a);
  }
  orvane::app::view::clearFormRegistrations();
}

// Every report of the print menu lays out the book of a month (as a PDF file).
TEST_F(FormularioLivro, ThePrintMenusReportsLayOutABook) {
  exec("insert into serie (cdempresa, cdserie, nusequencia, nuserie, nmserie) values (1, 1, 0, '1', 'NFe')");
  exec("insert into saida (cdempresa, cdsaida, cdserie, nusaida, nustdocumento, nudocfiscalicms, tpentsai, dtemissao, "
       "dtsaida, vltotal) values (1, 1, 1, 1, '02', '55', 'S', '2024-01-10', '2024-01-10', 100)");
  exec("insert into saida (cdempresa, cdsaida, cdserie, nusaida, nustdocumento, nudocfiscalicms, tpentsai, dtemissao, "
       "dtsaida, vltotal, nuchavenfe) values (1, 2, 1, 2, '00', '55', 'S', '2024-01-11', '2024-01-11', 100, '" +
       std::string(44, '1') + "')");
  exec("insert into itsaida (cdempresa, cditsaida, cdsaida, cdcfop, vlcontabil, vlbaseicms, vlicms) values (1, 1, 2, "
       "5102, 100, 100, 18)");
  exec("insert into entrada (cdempresa, cdentrada, nuentrada, nudocfiscalicms, nuserie, dtemissao, dtsaida) values (1, "
       "1, 7, '55', '1', '2024-01-05', '2024-01-05')");
  exec("insert into itentrada (cdempresa, cditentrada, cdentrada, cdcfop, vlcontabil) values (1, 1, 1, 1102, 100)");
  exec("insert into ativopiscofins (cdempresa, cdativopiscofins, cdbccalculocredito, cdpiscofinsbemativo, "
       "cdpiscofinsbemorigem, nustpis, nustcofins, cdproduto, cdpiscofinsbemutilizacao, cdfornecedor, nuparcela, "
       "nudocumento, qtparcela, dtinicio, dttermino, alpis, alcofins, vldeducao, vlsaldo, vlentrada) values (1, 1, "
       "'09', '01', 1, '50', '50', 1, 1, 2, 0, 9, 12, '2024-01-01', '2025-01-31', 1.65, 7.6, 100, 1200, 1200)");
  Tfrmlivro f;
  f.show();
  executar(f, "actnovo");
  ASSERT_EQ(f.qry().field("cdlp1a").asInt64(), 202401) << ultima();
  for (int n : {56, 57, 58, 59, 468, 469, 470, 69, 70, 417}) {
    SCOPED_TRACE(n);
    orvane::reports::TParamReport p;
    p.inicializar();
    p.cdreport = n;
    p.dssaida = "pdf";
    if (n == 468 || n == 469 || n == 470) {
      p.sqlwhere = "202401 and lp1a.cdempresa=1";
    } else if (n == 417) {
      p.sqlwhere = "202401";
    } else {
      p.sqlwhere = "1";
      p.sqlwhere2 = "202401";
    }
    bool impresso = false;
    EXPECT_NO_THROW(impresso = orvane::reports::TfrmPrint::print(p)) << ultima();
    EXPECT_TRUE(impresso);
  }
}

}  // namespace
