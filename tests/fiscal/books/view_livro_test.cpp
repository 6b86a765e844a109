// The "Livro Fiscal" form offscreen over a real database copy: the assessment
// line recomputed as it is typed, "Excluir" only on the latest book, the code
// box offering a missing book, a 1400 row of zero refused, a book built by
// "Novo" and deleted, and the form's place in the main window.
#include <QAction>
#include <QApplication>
#include <QAbstractItemView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <cstdlib>
#include <fstream>
#include <tuple>
#include <unistd.h>
#include <functional>
#include <map>
#include <memory>

#include "app/modulos.h"
#include "session/classe/abertura.h"
#include "session/classe/catalogo.h"
#include "session/view/formularios.h"
#include "core/errors.h"
#include "fiscal/books/controller/frm_livro.h"
#include "fiscal/books/view/ativopiscofins.h"
#include "fiscal/books/view/livro.h"
#include "persistence/model/main.h"
#include "persistence/rotina/retornasql.h"
#include "platform/report/engine.h"
#include "reports/print/classe/print.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/datasetmodel.h"
#include "platform/widgets/editors.h"
#include "platform/widgets/gridmodel.h"
#include "tests/platform/report/reading.h"
#include "tests/support/testkit.h"
#include "tests/ui/fixture.h"
#include "tests/ui/foto.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/dialogs/view/dlttabela.h"
#include "ui/search/view/pesquisas_qt.h"
#include <QHeaderView>
#include <QScreen>
#include <QPushButton>

namespace {

namespace db = orvane::platform::db;
using orvane::core::Currency;
using orvane::fiscal::view::Tfrmlivro;

Currency Rv(double v) { return Currency::fromDouble(v); }

// The message of the refusal `fazer` raises; empty when it passes.
std::string recusa(const std::function<void()>& fazer) {
  // Only a ValidationError is read as a refusal. Another exception passes through and fails the
  // test that called.
  try {
    fazer();
  } catch (const orvane::core::ValidationError& e) {
    return e.what();
  }
  return {};
}

// The person at a modal dialog: the steps the test gives.
struct Roteiro : orvane::ui::view::ExecucaoDialogo {
  // Set by each test before the dialog opens. Left empty, executar() rejects the dialog at once,
  // so an unexpected one does not wait for a person.
  std::function<int(QDialog&)> passos;
  int executar(QDialog& d) override {
    // The dialog is shown but runs no event loop of its own: passos works on its widgets directly,
    // and what it returns is taken as the dialog's result.
    d.show();
    return passos ? passos(d) : QDialog::Rejected;
  }
};

void fotoLivro(QWidget& w, const char* nome) { orvane::uitest::fotografar(w, nome); }

// Opens the form over a database of its own. SetUp gives the program a second connection to the
// fixture's file and switches on the fiscal book of company 1; the helpers then put in books and
// documents directly, and the tests drive the form through its actions, boxes and datasets and
// read the result back from the tables.
class FormularioLivro : public orvane::uitest::SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    dtm.confire.open(orvane::testkit::settingsFor(file));
    // The persistence layer keeps the address of a member, so TearDown has to clear it before the
    // fixture is destroyed.
    orvane::persistence::setDtmmain(&dtm);
    // The start date of January 2024 decides the first book: with no book in the table, "Novo"
    // makes 202401.
    exec("update empresa set dtiniciolivro='2024-01-01', bolivrofiscal='S', bolivroignorarerro='S' where cdempresa=1");
    orvane::testkit::contadorDaEmpresa(conn);
    // The document modules' exports of the "Exportar" menu, as the program installs them.
    orvane::app::registerFiscalBookExports();
    orvane::app::registerFiscalBookDocuments();
  }
  void TearDown() override {
    orvane::persistence::setDtmmain(nullptr);
    SessionFixture::TearDown();
  }
  // A document of a month its book already closes, as typed before the book
  // was generated: the database refuses it once the book is there.
  void documento(const std::string& sql) {
    // The month is closed only while bolivrofiscal is 'S'. The flag goes down for the one
    // statement and up again after it, so the form meets a closed month.
    exec("update empresa set bolivrofiscal='N' where cdempresa=1");
    exec(sql);
    exec("update empresa set bolivrofiscal='S' where cdempresa=1");
  }
  // Puts in a book with four assessment lines, taxes 1 to 4, each with debits of 500 and credits
  // of 450. A line's code is the book's times ten plus the tax: book 202401 and tax 1 give
  // 2024011, the code the queries below use.
  void livro(int cd, const char* i, const char* f) {
    exec(std::string("insert into lp1a (cdempresa, cdlp1a, dtinicio, dtfinal, cdtpescrituracao, cdfinalidadesped) "
                     "values (1, ") + std::to_string(cd) + ", '" + i + "', '" + f + "', 0, '0')");
    for (int k = 1; k <= 4; ++k)
      exec("insert into itregapuracao (cdempresa, cditregapuracao, cdlp1a, cdtpimposto, vldebito, vldtotal, "
           "vlcredito) values (1, " + std::to_string(cd * 10 + k) + ", " + std::to_string(cd) + ", " +
           std::to_string(k) + ", 500, 500, 450)");
  }
  // Triggers an action by its object name. A missing one fails the test, but ASSERT_NE leaves only
  // this helper, so the caller goes on.
  void executar(Tfrmlivro& f, const char* acao) {
    QAction* a = f.findChild<QAction*>(acao);
    ASSERT_NE(a, nullptr) << acao;
    a->trigger();
  }
  // The last message told to the person, or "" when there is none. Put behind an expectation, it
  // tells what the form answered when the test fails.
  std::string ultima() const { return person.messages().empty() ? "" : person.messages().back().text; }
  orvane::persistence::Tdtmmain dtm;
};

// Follows the ICMS line from typing to storage. Each amount set on the dataset is expected to have
// moved the totals by the next statement, before the line is posted.
TEST_F(FormularioLivro, OtherDebitsRecomputeTheLineAsTheyAreTyped) {
  livro(202401, "2024-01-01", "2024-01-31");
  Tfrmlivro f;
  f.show();
  ASSERT_TRUE(f.Abrir(202401));
  executar(f, "acteditar");
  db::Query& icms = f.qryregapuracao(1);
  ASSERT_FALSE(icms.isEmpty());
  icms.edit();
  // Debits become 500 + 100 = 600, and less the credits of 450 there are 150 to pay.
  icms.field("vldoutros").setCurrency(Rv(100));
  EXPECT_EQ(icms.field("vldtotal").asCurrency(), Rv(600));
  EXPECT_EQ(icms.field("vlsaldodevedor").asCurrency(), Rv(150));
  EXPECT_EQ(icms.field("vlimposto").asCurrency(), Rv(150));
  // The deductions lower the tax to pay, and past it turn into a credit to carry.
  icms.field("vldeducoes").setCurrency(Rv(10));
  EXPECT_EQ(icms.field("vlimposto").asCurrency(), Rv(140));
  // Deductions of 200 against a balance of 150: the tax stops at zero and the 50 left over becomes
  // credit.
  icms.field("vldeducoes").setCurrency(Rv(200));
  EXPECT_EQ(icms.field("vlimposto").asCurrency(), Rv(0));
  EXPECT_EQ(icms.field("vlsaldocredor").asCurrency(), Rv(50));
  // Back to 10, so the tax to be stored is 150 - 10 = 140.
  icms.field("vldeducoes").setCurrency(Rv(10));
  // The line is still being edited here; saving the book takes it along without a post() of its
  // own.
  executar(f, "actsalvar");
  EXPECT_EQ(getInt("select cast(vldtotal as integer) from itregapuracao where cditregapuracao=2024011"), 600)
      << ultima();
  EXPECT_EQ(getInt("select cast(vlimposto as integer) from itregapuracao where cditregapuracao=2024011"), 140);
}

// "Outros Créditos" and "Estorno Débito" edit the ICMS line's adjustments of
// their nature; each change stores the line with their sum and its new totals.
TEST_F(FormularioLivro, TheE111EditorKeepsTheLineInStepWithItsAdjustments) {
  livro(202401, "2024-01-01", "2024-01-31");
  // The two codes differ in nature: 'C' belongs to "Outros Créditos", while 'D' has to be refused
  // there.
  exec("insert into tpe111ajuste (cdempresa, cdtpe111ajuste, nutpe111ajuste, nmtpe111ajuste, cdnatureza) values "
       "(1, 1, 'SP020002', 'OUTRO CREDITO', 'C')");
  exec("insert into tpe111ajuste (cdempresa, cdtpe111ajuste, nutpe111ajuste, nmtpe111ajuste, cdnatureza) values "
       "(1, 2, 'SP010001', 'ESTORNO', 'D')");
  // A credit of another line stays out of this one's sum.
  exec("insert into e111ajuste (cdempresa, cde111ajuste, cditregapuracao, cdtpe111ajuste, nutpe111ajuste, vlajuste) "
       "values (1, 900, 2024012, 1, 'SP020002', 999)");
  Tfrmlivro f;
  f.show();
  ASSERT_TRUE(f.Abrir(202401));
  QAction* creditos = f.findChild<QAction*>("actoutroscreditos");
  ASSERT_NE(creditos, nullptr);
  EXPECT_TRUE(creditos->isEnabled());
  // The editor stores its line by itself, so it is offered only while the book is shown.
  // Cancelling the edit brings the action back.
  executar(f, "acteditar");
  EXPECT_FALSE(creditos->isEnabled()) << "not while the book is edited";
  executar(f, "actcancelar");
  ASSERT_TRUE(creditos->isEnabled());

  Roteiro roteiro;
  // Dialogs opened from here on are handed to roteiro, a local object, so the hook is taken back
  // right after the action.
  orvane::ui::view::setExecucaoDialogo(&roteiro);
  std::string titulo, recusa;
  roteiro.passos = [&](QDialog& d) -> int {
    // Another kind of dialog is rejected and leaves titulo empty, so the check on the title fails.
    auto* t = dynamic_cast<orvane::ui::view::Tfrmdlttabela*>(&d);
    if (!t) return QDialog::Rejected;
    titulo = d.windowTitle().toStdString();
    db::Dataset& ds = t->grade().modelo().dados();
    // Two rows, of 30 and 40. Each tries the debit code first: the field refuses it and the row
    // stays open, so the credit code can follow in the same row.
    for (double valor : {30.0, 40.0}) {
      t->grade().actinserir()->trigger();
      try {
        ds.field("nutpe111ajuste").setString("SP010001");
      } catch (const orvane::core::ValidationError& e) {
        recusa = e.what();
      }
      ds.field("nutpe111ajuste").setString("SP020002");
      ds.field("vlajuste").setCurrency(Rv(valor));
      t->grade().actgravar()->trigger();
    }
    t->btnfecharClick();
    return QDialog::Accepted;
  };
  creditos->trigger();
  orvane::ui::view::setExecucaoDialogo(nullptr);
  EXPECT_EQ(titulo, "Outros Créditos");
  EXPECT_EQ(recusa, "Código Tipo E111 SP010001 é de Débito.\rPermitido somente crédito.");
  const std::string l = " from itregapuracao where cditregapuracao=2024011";
  EXPECT_EQ(getInt("select count(*) from e111ajuste where cditregapuracao=2024011"), 2) << ultima();
  struct Caso {
    const char* coluna;
    double valor;
  };
  // debits 500, credits 450 + 70: a credit balance of 20.
  for (Caso c : {Caso{"vlcoutros", 70}, Caso{"vlcsubtotal", 520}, Caso{"vlctotal", 520}, Caso{"vlimposto", 0},
                 Caso{"vlsaldocredor", 20}}) {
    SCOPED_TRACE(c.coluna);
    // Read from the table, since the editor has to store the line itself; the form's own copy is
    // checked after the loop.
    EXPECT_EQ(orvane::persistence::TGetSQL::getCurr(std::string("select ") + c.coluna + l), Rv(c.valor));
  }
  EXPECT_EQ(f.qryregapuracao(1).field("vlcoutros").asCurrency(), Rv(70)) << "the book is shown again";

  // "Estorno Débito" lists none of the credits; deleting there leaves them.
  int linhas = -1;
  // linhas starts at -1, so a dialog that never opened cannot pass for an empty list.
  roteiro.passos = [&](QDialog& d) -> int {
    auto* t = dynamic_cast<orvane::ui::view::Tfrmdlttabela*>(&d);
    if (!t) return QDialog::Rejected;
    linhas = t->grade().modelo().dados().recordCount();
    t->btnfecharClick();
    return QDialog::Accepted;
  };
  orvane::ui::view::setExecucaoDialogo(&roteiro);
  executar(f, "actestornodebito");
  orvane::ui::view::setExecucaoDialogo(nullptr);
  EXPECT_EQ(linhas, 0);
}

// The CIAPI tab: a new row's defaults, the refusals of its cells and of a
// product twice in the same kind, the instalment computed as it is posted; a
// row taken from a purchase keeps its document cells and is not deleted.
TEST_F(FormularioLivro, CiapRowsAreCheckedAndComputedAsTheyAreTyped) {
  livro(202401, "2024-01-01", "2024-01-31");
  auto produto = [this](int cd, const char* ativo, const char* tipo) {
    exec("insert into produto (cdempresa, cdproduto, nmproduto, boativar, cdtpitem, cdcontaativo, nucontaativo, "
         "nmcontaativo, cdnaturezaconta, cdindicadortpconta, cdcntcusto, nuvidautil, dsfuncaobem) values (1, " +
         std::to_string(cd) + ", 'BEM " + std::to_string(cd) + "', '" + ativo + "', '" + tipo +
         "', '1.2', 12, 'IMOBILIZADO', '01', 'A', 1, 10, 'PRODUCAO')");
  };
  // The three products differ only in what the row check looks at: 30 is active with item type
  // '08', 31 is inactive and 32 has type '00'.
  produto(30, "S", "08");
  produto(31, "N", "08");
  produto(32, "S", "00");
  documento("insert into entrada (cdempresa, cdentrada, nuentrada, dtemissao, dtsaida) values (1, 100, 500, '2024-01-05', "
       "'2024-01-05')");
  documento("insert into itentrada (cdempresa, cditentrada, cdentrada, cdproduto) values (1, 5, 100, 30)");
  // The row points at purchase item 5. That link marks it as taken from a purchase and leads to
  // the document.
  exec("insert into lp1aciapi (cdempresa, cdlp1aciapi, cdlp1a, cditentrada, cdproduto, cddigitado, cdtpciapi, "
       "nuparcela, nudocumento, vlicms, vlajuste, boativado, cdtpmercadoriaativo, cdindicadoremitente, nudocfiscalicms, "
       "vlicmssubtrib, vlicmsfrete, vlicmsdifaliquota, nuitem, cdindividualbem, nuserie) values (1, 1, 202401, 5, 30, "
       "'30', 2, 1, 500, 4800, 100, 'S', 1, 1, '55', 0, 0, 0, 1, '30', '1')");
  exec("update lp1a set vltributadaciapi=1234.5, vlsaidaciapi=2000, prcoeficienteciapi=0.61725 where cdlp1a=202401");
  Tfrmlivro f;
  f.show();
  ASSERT_TRUE(f.Abrir(202401));
  db::Query& q = f.qryciapi();
  ASSERT_EQ(q.recordCount(), 1);
  // The tab's amounts read as money, the coefficient with its eight decimals.
  for (auto [campo, texto] : {std::pair{"vltributadaciapi", "1.234,50"}, {"vlsaidaciapi", "2.000,00"},
                              {"prcoeficienteciapi", "0,61725000"}}) {
    auto* e = f.findChild<QLineEdit*>(campo);
    ASSERT_NE(e, nullptr) << campo;
    EXPECT_EQ(e->text().toStdString(), texto) << campo;
  }
  using C = orvane::fiscal::TControllerFrmLivro;
  // Gives the kind and code of the record a column opens. The row holds only item 5; the 100 is
  // the purchase that item belongs to.
  EXPECT_EQ(C::AberturaCiapi(q, "nudocumento"), std::make_pair(std::string("entrada"), std::int64_t{100}));
  EXPECT_EQ(C::AberturaCiapi(q, "cddigitado"), std::make_pair(std::string("produto"), std::int64_t{30}));
  // What may be typed depends on the row and the column: here the purchase's tax amount is locked
  // while the series stays open. On the typed row below the tax amount is open too.
  EXPECT_FALSE(C::CampoCiapiEditavel(q, "vlicms"));
  EXPECT_TRUE(C::CampoCiapiEditavel(q, "nuserie"));

  executar(f, "acteditar");
  EXPECT_THROW(q.deleteRecord(), orvane::core::Abort) << "a purchase's row stays";
  // A new row comes with its own key, the first instalment, item 1 and the active mark, so the
  // person starts from a row that can be told from the others before the book is saved.
  q.append();
  EXPECT_EQ(q.field("nuparcela").asInt64(), 1);
  EXPECT_EQ(q.field("nuitem").asInt64(), 1);
  EXPECT_EQ(q.field("boativado").asString(), "S");
  EXPECT_GT(q.field("cdlp1aciapi").asInt64(), 0);
  EXPECT_TRUE(C::CampoCiapiEditavel(q, "vlicms")) << "a typed row";
  struct Caso {
    const char* campo;
    orvane::core::Value valor;
    const char* mensagem;
  };
  // Each cell is checked as it is set, so the refusal comes from setValue and not from post(). The
  // date is held against the book's last day: 1 February is refused here, 31 January is taken
  // below. For the item number, 0 and 1000 are the first values outside the range.
  for (const Caso& c :
       {Caso{"dtemissao", orvane::core::Date::fromCivil(2024, 2, 1),
             "Data de emissão não pode ser maior do que a data final do livro."},
        Caso{"cddigitado", std::string("99"), "Código 99 inexistente na tabela Produto"},
        Caso{"cddigitado", std::string("31"), "Produto 31 - BEM 31\restá desativado."},
        Caso{"cddigitado", std::string("32"), "O tipo do item do produto deve ser ATIVO IMOBILIARIO."},
        Caso{"nuitem", std::int64_t{0}, "Nº Item na nota deve estar entre 1 e 999."},
        Caso{"nuitem", std::int64_t{1000}, "Nº Item na nota deve estar entre 1 e 999."}}) {
    SCOPED_TRACE(c.mensagem);
    EXPECT_EQ(recusa([&] { q.field(c.campo).setValue(c.valor); }), c.mensagem);
  }
  q.field("dtemissao").setDate(orvane::core::Date::fromCivil(2024, 1, 31));
  // The typed code brings the product's key and its name into the row.
  q.field("cddigitado").setString("30");
  EXPECT_EQ(q.field("cdproduto").asInt64(), 30);
  EXPECT_EQ(q.field("nmproduto").asString(), "BEM 30");
  // What the person chooses or types besides.
  q.field("cdindicadoremitente").setInt64(1);
  q.field("cdtpmercadoriaativo").setInt64(1);
  q.field("nudocfiscalicms").setString("55");
  q.field("nudocumento").setInt64(77);
  q.field("nuserie").setString("1");
  q.field("cdindividualbem").setString("P-1");
  q.field("cdtpciapi").setInt64(2);
  q.field("vlicms").setCurrency(Rv(2400));
  // Kind 2 repeats product 30 of the purchase's row, so post() refuses. The row stays in edit, and
  // kind 1 makes the pair of product and kind unique again.
  const std::string duplicado = recusa([&] { q.post(); });
  EXPECT_NE(duplicado.find(" duplicado."), std::string::npos) << duplicado;
  q.field("cdtpciapi").setInt64(1);
  q.post();
  // 2400 / 48 = 50. The book's coefficient of 0.61725 does not lower it.
  EXPECT_EQ(q.field("vlajuste").asCurrency(), Rv(50)) << "a typed row takes the whole 48th";
  EXPECT_EQ(q.field("vldeducao").asCurrency(), Rv(50));
  executar(f, "actsalvar");
  EXPECT_EQ(getInt("select count(*) from lp1aciapi where cdlp1a=202401"), 2) << ultima();
}

// The "Ativo" tab: a rate of zero refused, the credit of a base at a rate, the
// product checked; only the instalment row's own columns are stored.
TEST_F(FormularioLivro, AssetInstalmentRowsRecomputeTheirCredit) {
  livro(202401, "2024-01-01", "2024-01-31");
  // Product 31 is inactive, yet the stored row is shown and saved with it. The check is made on a
  // product code as it is typed.
  exec("insert into produto (cdempresa, cdproduto, nmproduto, boativar) values (1, 31, 'PARADO', 'N')");
  exec("insert into ativopiscofins (cdempresa, cdativopiscofins, cdbccalculocredito, cdpiscofinsbemativo, "
       "cdpiscofinsbemorigem, nustpis, nustcofins, cdproduto, cdpiscofinsbemutilizacao, cdfornecedor, nuparcela, "
       "nudocumento, qtparcela, dtinicio, dttermino, alpis, alcofins, vldeducao, vlsaldo, vlentrada) values (1, 1, "
       "'09', '01', 1, '50', '50', 31, 1, 2, 1, 9, 12, '2024-01-01', '2025-01-31', 1.65, 7.6, 100, 1100, 1200)");
  exec("insert into lp1aativopiscofins (cdempresa, cdlp1aativopiscofins, cdlp1a, cdativopiscofins, nuparcela, "
       "vldeducao, vlsaldo, vlbasepis, vlpis, vlbasecofins, vlcofins) values (1, 1, 202401, 1, 1, 100, 1100, 100, "
       "1.65, 100, 7.6)");
  Tfrmlivro f;
  f.show();
  ASSERT_TRUE(f.Abrir(202401));
  db::Query& q = f.qryativo();
  ASSERT_EQ(q.recordCount(), 1);
  // vlentrada is a column of ativopiscofins, not of the instalment's table: the dataset brings
  // both together.
  EXPECT_EQ(q.field("vlentrada").asCurrency(), Rv(1200)) << "the asset's data beside the row";
  executar(f, "acteditar");
  q.edit();
  try {
    // The refused zero does not stay in the field: the base typed below is still computed at 1.65.
    q.field("alpis").setDouble(0);
    ADD_FAILURE() << "a rate of 0";
  } catch (const orvane::core::ValidationError& e) {
    EXPECT_STREQ(e.what(), "Alíquota de PIS menor ou igual a zero.\rDigite um valor maior do que zero para continuar.");
  }
  // 1000 at 1.65% gives 16.50 of PIS, and the same base at 7.6% gives 76.00 of COFINS. Each base
  // moves only its own credit.
  q.field("vlbasepis").setCurrency(Rv(1000));
  EXPECT_EQ(q.field("vlpis").asCurrency(), Rv(16.5));
  q.field("vlbasecofins").setCurrency(Rv(1000));
  EXPECT_EQ(q.field("vlcofins").asCurrency(), Rv(76));
  EXPECT_THROW(q.field("cdproduto").setInt64(77), orvane::core::ValidationError);
  // The rates read as rates ("1,65"), the payroll and COFINS due as money.
  auto* g = f.findChild<orvane::platform::widgets::DataGrid*>("tbvativo");
  ASSERT_NE(g, nullptr);
  for (auto [campo, texto] : {std::pair{"alpis", "1,65"}, {"alcofins", "7,60"}})
    EXPECT_EQ(g->rows().index(0, g->model().columnOf(campo)).data(Qt::DisplayRole).toString().toStdString(), texto)
        << campo;
  // f.qry() is the book's own row. Its vlcofins is the amount the book owes, not the instalment's
  // credit of the same name in q.
  f.qry().field("vlfolhapagamento").setDouble(12345.6);
  f.qry().field("vlcofins").setDouble(760);
  for (auto [campo, texto] : {std::pair{"vlfolhapagamento", "12.345,60"}, {"vlcofins", "760,00"}}) {
    auto* e = f.findChild<QLineEdit*>(campo);
    ASSERT_NE(e, nullptr) << campo;
    EXPECT_EQ(e->text().toStdString(), texto) << campo;
  }
  q.post();
  executar(f, "actsalvar");
  EXPECT_EQ(orvane::persistence::TGetSQL::getCurr("select vlpis from lp1aativopiscofins"), Rv(16.5)) << ultima();
  // The asset keeps product 31, the one it was inserted with; the save writes only the
  // instalment's row.
  EXPECT_EQ(getInt("select cdproduto from ativopiscofins"), 31) << "the asset's columns are not written";
}

// Only the last of the books may be deleted, so the action has to be decided again each time a
// book is shown. The test opens the older book, then the latest, deletes it and checks the action
// on the one that remains.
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
  // The count is taken before the deletion, so a question asked by it would show as one more
  // message.
  const auto perguntas = person.messages().size();
  executar(f, "actexcluir");
  EXPECT_EQ(person.messages().size(), perguntas) << "the latest book goes without a question";
  EXPECT_EQ(getInt("select count(*) from lp1a"), 1) << ultima();
  // Eight lines were put in, four for each book: the deletion takes the lines of its own book
  // along and leaves the other's.
  EXPECT_EQ(getInt("select count(*) from itregapuracao"), 4);
  // The form moves on to the book before. It is now the latest one, so it may be deleted in turn.
  EXPECT_EQ(f.qry().field("cdlp1a").asInt64(), 202401);
  EXPECT_TRUE(f.findChild<QAction*>("actexcluir")->isEnabled());
}

// A code without a book has two outcomes, decided by whether "Novo" is enabled: an offer to create
// it, or a refusal. In both the box returns to the code of the book on show.
TEST_F(FormularioLivro, AMissingCodeOffersTheNewBook) {
  livro(202401, "2024-01-01", "2024-01-31");
  Tfrmlivro f;
  f.show();
  ASSERT_TRUE(f.Abrir(202401));
  f.edtcodigo()->setText("999999");
  // The answer has to be waiting before CodigoEnter runs, because the question is asked inside
  // that call.
  person.answer(orvane::core::ButtonNo);
  f.CodigoEnter();
  ASSERT_FALSE(person.messages().empty());
  EXPECT_EQ(person.messages().back().text, "Código 999999 inexistente na tabela Livro Fiscal.\rDeseja inserí-lo?");
  // After "No" the box goes back to the shown book, so the code on the form and its data stay
  // together.
  EXPECT_EQ(f.edtcodigo()->text().toStdString(), "202401");
  // Without "Novo" the code is refused and the shown book's code comes back.
  f.findChild<QAction*>("actnovo")->setEnabled(false);
  f.edtcodigo()->setText("999999");
  EXPECT_EQ(recusa([&] { f.CodigoEnter(); }), "Código 999999 inexistente na tabela Livro Fiscal");
  EXPECT_EQ(f.edtcodigo()->text().toStdString(), "202401");
}

// The monthly value is checked when the row is posted, not when the cell is typed, and has to be
// greater than zero.
TEST_F(FormularioLivro, ARegister1400RowOfZeroIsRefused) {
  livro(202401, "2024-01-01", "2024-01-31");
  Tfrmlivro f;
  f.show();
  ASSERT_TRUE(f.Abrir(202401));
  executar(f, "acteditar");
  db::Query& q = f.qrysped1400();
  q.append();
  EXPECT_GT(q.field("cdsped1400").asInt64(), 0) << "a new row takes its code";
  EXPECT_EQ(q.field("cdlp1a").asInt64(), 202401);
  // Code, kind and municipality are filled in so that the value, which is never set and counts as
  // zero, is all that is left to refuse.
  q.field("cdsped1400").setInteger(1);
  q.field("cdtpsped1400").setInteger(5);
  q.field("cdmunicipio").setInteger(3550308);
  try {
    q.post();
    FAIL();
  } catch (const orvane::core::ValidationError& e) {
    EXPECT_STREQ(e.what(), "Valor mensal não pode ser zero.");
  }
  // A refused post() leaves the row in edit, so the next value can be tried on it. A negative one
  // is refused as well, and cancel() drops the row.
  q.field("vlmensal").setCurrency(Rv(-5));
  EXPECT_THROW(q.post(), orvane::core::ValidationError);
  q.cancel();
}

// "Filtrar" and "Agrupar" of the ICMS and IPI items show and hide their grid's
// filter row and group-by box; the "EFD PIS/COFINS" page is hidden for a
// company of the Simples Nacional.
TEST_F(FormularioLivro, TheItemBarsToggleTheFilterRowAndTheGroupBox) {
  livro(202401, "2024-01-01", "2024-01-31");
  Tfrmlivro f;
  f.show();
  ASSERT_TRUE(f.Abrir(202401));
  // The grids and actions are named after the tax, so one loop serves both bars.
  for (const char* imposto : {"icms", "ipi"}) {
    SCOPED_TRACE(imposto);
    auto* g = f.findChild<orvane::platform::widgets::DataGrid*>(QString("tbv") + imposto);
    ASSERT_NE(g, nullptr);
    // Each action is a toggle: the first round shows the row and the box, the second hides them.
    // visivel is therefore the state expected after the trigger.
    for (bool visivel : {true, false}) {
      executar(f, (std::string("actfiltrar") + imposto).c_str());
      executar(f, (std::string("actagrupar") + imposto).c_str());
      EXPECT_EQ(g->filterRowVisible(), visivel);
      EXPECT_EQ(g->groupBoxVisible(), visivel);
    }
  }
  EXPECT_EQ(f.findChild<QAction*>("actfiltrarpis"), nullptr) << "the PIS items have no bar";
  // Finds a page by its caption and tells whether its tab is visible; a page that does not exist
  // counts as hidden.
  auto pagina = [](Tfrmlivro& l) {
    for (int i = 0; i < l.paginas()->count(); ++i)
      if (l.paginas()->tabText(i) == "EFD PIS/COFINS") return l.paginas()->isTabVisible(i);
    return false;
  };
  EXPECT_TRUE(pagina(f));
  exec("update empresa set cdtpregime=1 where cdempresa=1");
  // A second form is built after the update and no book is opened in it, so the company's regime
  // alone has to hide the page.
  Tfrmlivro simples;
  EXPECT_FALSE(pagina(simples)) << "a company of the Simples Nacional sends no EFD-Contribuições";
}

// The CFOP assessment shows the other credits and debits the E110 reads.
TEST_F(FormularioLivro, TheCfopAssessmentShowsItsOtherCreditsAndDebits) {
  livro(202401, "2024-01-01", "2024-01-31");
  // The two amounts differ from each other and from the value of 100, so a column tied to the
  // wrong field would show.
  exec("insert into itapuracao (cdempresa, cditapuracao, cdlp1a, cdtpimposto, cdcfop, tpsaient, vlcontabil, "
       "vloutroscreditos, vloutrosdebitos) values (1, 1, 202401, 1, 5102, 'S', 100, 12.5, 3)");
  Tfrmlivro f;
  f.show();
  ASSERT_TRUE(f.Abrir(202401));
  auto* g = f.findChild<orvane::platform::widgets::DataGrid*>("tbvitapuracaoicms");
  ASSERT_NE(g, nullptr);
  for (auto [campo, titulo, texto] : {std::tuple{"vloutroscreditos", "Outros Créditos", "12,50"},
                                      std::tuple{"vloutrosdebitos", "Outros Débitos", "3,00"}}) {
    // The column is found by its field and not by position, so the grid's order may change. The
    // index is checked before it is used for the heading and the cell.
    const int c = g->model().columnOf(campo);
    ASSERT_GE(c, 0) << campo;
    EXPECT_EQ(g->rows().headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().toStdString(), titulo);
    EXPECT_EQ(g->rows().index(0, c).data(Qt::DisplayRole).toString().toStdString(), texto) << campo;
  }
}

// The bookkeeping kind and special situation of the "EFD PIS/COFINS" page are
// lists of register 0000's codes, by name (in the order of their names).
TEST_F(FormularioLivro, ThePisCofinsPageListsTheBookkeepingKindAndSpecialSituation) {
  livro(202401, "2024-01-01", "2024-01-31");
  Tfrmlivro f;
  f.show();
  ASSERT_TRUE(f.Abrir(202401));
  const std::map<std::string, QStringList> listas = {
      {"cdtpescrituracao", {"Original", "Retificadora"}},
      {"cdindicadorsituacaoespecial", {"Abertura", "Cisão", "Encerramento", "Fusão", "Incorporação"}}};
  for (const auto& [campo, nomes] : listas) {
    SCOPED_TRACE(campo);
    // The cast gives null when the field is shown by a plain edit box, which would leave the
    // person to type a bare code.
    auto* box = f.findChild<orvane::platform::widgets::DbLookupCombo*>(QString::fromStdString(campo));
    ASSERT_NE(box, nullptr) << "a bare code box";
    QStringList vistos;
    // The blank entry that stands for no choice is left out of the comparison.
    for (int i = 0; i < box->count(); ++i)
      if (!box->itemText(i).isEmpty()) vistos << box->itemText(i);
    // Sorted before comparing, so this checks which names are offered and not the order the box
    // shows them in.
    vistos.sort();
    EXPECT_EQ(vistos, nomes);
  }
}

// The asset form's supplier, product and 0500 account: unknown codes, a
// supplier whose status allows no new information and an inactive product
// are refused; a good code brings its name, an emptied one clears it.
TEST_F(FormularioLivro, TheAssetFormChecksItsSupplierProductAndAccount) {
  // The status decides whether a supplier may be used: supplier 7 has status 1, which allows new
  // information, and supplier 8 has status 2, which does not.
  exec("insert into stfornecedor (cdempresa, cdstfornecedor, nmstfornecedor, bogerarinfo) values (1, 1, 'ATIVO', 'S')");
  exec("insert into stfornecedor (cdempresa, cdstfornecedor, nmstfornecedor, bogerarinfo) values (1, 2, 'BLOQUEADO', "
       "'N')");
  exec("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor, rzsocial, cdstfornecedor) values (1, 7, 'BOM', "
       "'BOM COMERCIO LTDA', 1)");
  exec("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor, cdstfornecedor) values (1, 8, 'RUIM', 2)");
  exec("insert into produto (cdempresa, cdproduto, nmproduto, boativar) values (1, 30, 'TORNO', 'S')");
  exec("insert into produto (cdempresa, cdproduto, nmproduto, boativar) values (1, 31, 'PARADO', 'N')");
  exec("insert into plcontabil0500 (cdempresa, cdplcontabil0500, nmplcontabil0500) values (1, 5, 'MAQUINAS')");
  orvane::fiscal::view::Tfrmativopiscofins f;
  f.show();
  QAction* novo = f.findChild<QAction*>("actnovo");
  ASSERT_NE(novo, nullptr);
  novo->trigger();
  db::Query& q = f.qry();
  // The checks below belong to a record being edited, so the new one has to be open before a code
  // is set.
  ASSERT_TRUE(q.editing()) << ultima();
  struct Caso {
    const char* campo;
    std::int64_t codigo;
    const char* mensagem;
    const char* nome;  // the name the good code brings
  };
  // All cases run on one open record. For each field the refused codes come before the good one,
  // so the good codes are what remains for the checks after the loop.
  for (const Caso& c :
       {Caso{"cdfornecedor", 99, "Código 99 inexistente na tabela Fornecedor", ""},
        Caso{"cdfornecedor", 8,
             "Fornecedor está no status BLOQUEADO\rque não permite ser inserido no Ativo Imobilizado PIS/COFINS.", ""},
        Caso{"cdfornecedor", 7, "", "BOM"}, Caso{"cdproduto", 99, "Código 99 inexistente na tabela Produto", ""},
        Caso{"cdproduto", 31,
             "Produto está desativado que não permite ser inserido no Ativo Imobilizado PIS/COFINS.", ""},
        Caso{"cdproduto", 30, "", "TORNO"},
        Caso{"cdplcontabil0500", 99, "Código 99 inexistente na tabela Plano de Contas 0500", ""},
        Caso{"cdplcontabil0500", 5, "", "MAQUINAS"}}) {
    SCOPED_TRACE(c.mensagem);
    EXPECT_EQ(recusa([&] { q.field(c.campo).setInt64(c.codigo); }), c.mensagem);
    if (*c.nome) {
      // The name field is the code field with its first two letters changed: cdfornecedor gives
      // nmfornecedor. A refused code has an empty nome, and nothing is looked up for it.
      EXPECT_EQ(q.field("nm" + std::string(c.campo + 2)).asString(), c.nome);
    }
  }
  // The supplier's name box hints its company name.
  auto* fornecedor = f.findChild<QLineEdit*>("nmfornecedor");
  ASSERT_NE(fornecedor, nullptr);
  EXPECT_EQ(fornecedor->toolTip().toStdString(), "BOM COMERCIO LTDA");
  // The account's name is shown beside its code, and kept with the asset.
  auto* nome = f.findChild<QLineEdit*>("nmplcontabil0500");
  ASSERT_NE(nome, nullptr);
  EXPECT_EQ(nome->text().toStdString(), "MAQUINAS");
  EXPECT_FALSE(nome->isEnabled());
  q.field("cdplcontabil0500").setNull();
  EXPECT_EQ(q.field("nmplcontabil0500").asString(), "");
}

// An asset kept with codes whose supplier, product and account have gone since:
// leaving their boxes warns and keeps the focus; the account only while edited.
TEST_F(FormularioLivro, LeavingACodeBoxWhoseRowIsGoneWarnsAndKeepsTheFocus) {
  // Supplier 9, product 40 and account 6 have no rows. The asset goes straight into the table,
  // past the form's checks, which would refuse these codes.
  exec("insert into ativopiscofins (cdempresa, cdativopiscofins, cdbccalculocredito, cdpiscofinsbemativo, "
       "cdpiscofinsbemorigem, nustpis, nustcofins, cdproduto, cdpiscofinsbemutilizacao, cdfornecedor, nuparcela, "
       "nudocumento, qtparcela, dtinicio, dttermino, cdplcontabil0500) values (1, 3, '01', '01', 0, '50', '50', 40, 1, 9, "
       "0, 12, 12, '2024-03-01', '2025-03-31', 6)");
  exec("insert into produto (cdempresa, cdproduto, nmproduto, boativar) values (1, 30, 'TORNO', 'S')");
  orvane::fiscal::view::Tfrmativopiscofins f;
  f.show();
  ASSERT_TRUE(f.Abrir(3)) << ultima();
  // Leaves a box as the form hears it, by its editingFinished signal, and returns what was said.
  // Messages are cleared first, so an earlier box cannot answer for this one. A missing box gives
  // a text that no expectation holds.
  auto sair = [&](const char* nome) {
    auto* e = f.findChild<QLineEdit*>(nome);
    if (!e) return std::string("sem ") + nome;
    person.clear();
    e->setFocus();
    emit e->editingFinished();
    return ultima();
  };
  EXPECT_EQ(sair("cdfornecedor"), "Código da fornecedor 9 não encontrado no cadastro de fornecedor.");
  EXPECT_EQ(sair("cdproduto"), "Código da produto 40 não encontrado no cadastro de produto.");
  EXPECT_EQ(sair("cdplcontabil0500"), "") << "not edited, the account is not asked for";
  QAction* editar = f.findChild<QAction*>("acteditar");
  ASSERT_NE(editar, nullptr);
  // The account's check depends on the edit state, so the same box is left once before and once
  // after this trigger.
  editar->trigger();
  ASSERT_TRUE(f.qry().editing()) << ultima();
  EXPECT_EQ(sair("cdplcontabil0500"), "Código 6 não encontrado no cadastro de Plano Contábil 0500.");
  // A code of a row that exists leaves in silence.
  f.qry().field("cdproduto").setInt64(30);
  EXPECT_EQ(sair("cdproduto"), "");
}

// A 1601 row: its code and zero values; each supplier code brings its name,
// an unknown one is refused; the row is stored with the book.
TEST_F(FormularioLivro, Register1601RowsTakeTheirSuppliersNames) {
  livro(202401, "2024-01-01", "2024-01-31");
  exec("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor) values (1, 7, 'BANCO PAGADOR')");
  exec("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor) values (1, 8, 'INTERMEDIADOR SA')");
  Tfrmlivro f;
  f.show();
  ASSERT_TRUE(f.Abrir(202401));
  executar(f, "acteditar");
  auto* g = f.findChild<orvane::platform::widgets::DataGrid*>("tbvr1601");
  ASSERT_NE(g, nullptr);
  // The rows are reached through the grid's own dataset, so the test writes to the same row the
  // person would see there.
  db::Dataset& q = *g->model().dataset();
  q.append();
  // The row gets its code on append, before anything is typed, and its amounts start at zero
  // instead of empty.
  EXPECT_GT(q.field("cdr1601").asInt64(), 0);
  EXPECT_EQ(q.field("vliss").asCurrency(), Rv(0));
  // The unknown code is refused at the field and the row stays open; code 7 is then taken in the
  // same cell.
  EXPECT_THROW(q.field("cdfornecedorinstituicao").setInt64(99), orvane::core::ValidationError);
  q.field("cdfornecedorinstituicao").setInt64(7);
  // The two supplier codes of the row are independent: each one brings its name into its own
  // field.
  q.field("cdfornecedorintermediador").setInt64(8);
  EXPECT_EQ(q.field("nmfornecedorinstituicao").asString(), "BANCO PAGADOR");
  EXPECT_EQ(q.field("nmfornecedorintermediador").asString(), "INTERMEDIADOR SA");
  q.field("vlicms").setCurrency(Rv(12));
  // The row is posted to the dataset first; saving the book then writes it to r1601 under the code
  // of the open book.
  q.post();
  executar(f, "actsalvar");
  EXPECT_EQ(getInt("select cdfornecedorintermediador from r1601 where cdlp1a=202401"), 8) << ultima();
}

// Starts from a database without books. "Novo" builds the first one, each page is shown and
// photographed, and then the registrations behind the menu are made and both forms are opened
// through them.
TEST_F(FormularioLivro, NovoBuildsTheNextBookAndTheMenuOpensTheForm) {
  Tfrmlivro f;
  f.resize(1366, 768);
  f.show();
  executar(f, "actnovo");
  // With no book in the table the month comes from the company's start date, 2024-01-01, and the
  // code is that month as yyyymm.
  EXPECT_EQ(f.qry().field("cdlp1a").asInt64(), 202401) << ultima();
  EXPECT_EQ(getInt("select count(*) from itapuf where cdlp1a=202401"), 24);
  fotoLivro(f, "livro_fiscal");
  // Each pair is the caption that finds the page and the file name of its picture.
  for (auto [p, nome] : {std::pair{"Saldo ICMS", "saldo_icms"}, {"Saldo IPI", "saldo_ipi"}, {"CIAPI", "ciapi"}, {"Ativo", "ativo"},
                         {"EFD ICMS/IPI", "efd"}, {"EFD PIS/COFINS", "piscofins"}, {"ICMS", "icms"}, {"Apuração ICMS", "apuracao_icms"},
                         {"Valores Agregados - 1400", "r1400"}, {"Registro 1601", "r1601"}}) {
    f.mostrarPagina(p);
    fotoLivro(f, nome);
  }
  // The IPI balance lists every line of its register; the foreign-market ones hold no value.
  QStringList rotulos;
  // The captions are collected from every label of the form, so the test does not depend on the
  // labels' object names.
  for (const QLabel* l : f.findChildren<QLabel*>()) rotulos << l->text();
  for (const char* t : {"002 - Por entradas do mercado externo", "003 - Por saídas para o mercado externo"})
    EXPECT_TRUE(rotulos.contains(QString::fromUtf8(t))) << t;
  // The boxes of the two foreign-market lines stay disabled and empty, even in a book that has
  // just been built.
  for (const char* e : {"edtvazioipi1", "edtvazioipi2"}) {
    auto* vazio = f.findChild<QLineEdit*>(e);
    ASSERT_NE(vazio, nullptr) << e;
    EXPECT_FALSE(vazio->isEnabled());
    EXPECT_TRUE(vazio->text().isEmpty());
  }

  // The registrations are shared by the whole process. They are emptied first, so that only
  // registerBookForms() can have filled them, and emptied again at the end for the tests that
  // follow.
  orvane::app::view::clearFormRegistrations();
  orvane::fiscal::view::registerBookForms();
  auto& catalogo = orvane::app::ActionCatalogue::instance();
  for (const char* a : {"actlivro", "actativopiscofins"}) {
    SCOPED_TRACE(a);
    EXPECT_TRUE(catalogo.isBuilt(a));
    const auto* r = orvane::app::view::moduleForm(a);
    ASSERT_NE(r, nullptr);
    // The form is created without a parent, so the unique_ptr owns it and deletes it before the
    // next one is built.
    std::unique_ptr<QWidget> w(r->criar(nullptr));
    w->show();
    fotoLivro(*w, a);
  }
  orvane::app::view::clearFormRegistrations();
}

// The words of a PDF page whose boxes overlap (text drawn over text or cut by its
// neighbour), one "a / b" each; empty when none does. Words of different pages
// never meet.
std::string palavrasSobrepostas(const std::string& pdf) {
  struct Caixa {
    double x0, y0, x1, y1;
    std::string palavra;
    // The place of the page tag that precedes the word. It is the same for words of one page and
    // different between pages, so no page number has to be read.
    std::size_t pagina;
  };
  std::vector<Caixa> caixas;
  // With -bbox, pdftotext writes one word element for each word, with the corners of its box as
  // attributes.
  const std::string b = orvane::testreport::run("pdftotext -bbox '" + pdf + "' -");
  for (std::size_t i = b.find("<word "); i != std::string::npos; i = b.find("<word ", i + 1)) {
    // The search starts at the current word, so it finds this word's attribute and not an earlier
    // one's. atof stops at the closing quote.
    auto valor = [&](const char* nome) { return std::atof(b.c_str() + b.find(nome, i) + std::strlen(nome)); };
    const std::size_t a = b.find('>', i) + 1;
    caixas.push_back({valor("xMin=\""), valor("yMin=\""), valor("xMax=\""), valor("yMax=\""),
                      b.substr(a, b.find('<', a) - a), b.rfind("<page ", i)});
  }
  std::string r;
  for (std::size_t i = 0; i < caixas.size(); ++i)
    for (std::size_t j = i + 1; j < caixas.size(); ++j) {
      const Caixa &p = caixas[i], &q = caixas[j];
      if (p.pagina != q.pagina) continue;
      // Boxes overlap only when they share more than 0.5 both across and down. Boxes from 10 to 20
      // and from 19.8 to 30 share 0.2 and pass as neighbours; from 15 to 30 they would share 5 and
      // be listed if they stand on one line.
      if (std::min(p.x1, q.x1) - std::max(p.x0, q.x0) > 0.5 && std::min(p.y1, q.y1) - std::max(p.y0, q.y0) > 0.5)
        r += p.palavra + " / " + q.palavra + "\n";
    }
  return r;
}

// Every report of the print menu lays out the book of a month (as a PDF file).
TEST_F(FormularioLivro, ThePrintMenusReportsLayOutABook) {
  exec("insert into serie (cdempresa, cdserie, nusequencia, nuserie, nmserie) values (1, 1, 0, '1', 'NFe')");
  // Invoice 1 is the cancelled one, status '02', with neither key nor items. Invoice 2 carries a
  // key and one item, so the exit registers have both kinds to list.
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
  // The documents are stored by now, so the book that "Novo" builds takes them in, and the reports
  // below have something to lay out.
  executar(f, "actnovo");
  ASSERT_EQ(f.qry().field("cdlp1a").asInt64(), 202401) << ultima();
  for (int n : {56, 57, 58, 59, 468, 469, 470, 69, 70, 417}) {
    SCOPED_TRACE(n);
    orvane::reports::TParamReport p;
    p.inicializar();
    p.cdreport = n;
    p.dssaida = "pdf";
    // The reports take the book in three ways: 468 to 470 and 417 get its code followed by a
    // condition on the company, each with its own table alias, and the others get the code in
    // sqlwhere2. The text goes into the report's query, so it has to match the alias used there.
    if (n == 468 || n == 469 || n == 470) {
      p.sqlwhere = "202401 and lp1a.cdempresa=1";
    } else if (n == 417) {
      p.sqlwhere = "202401 and l.cdempresa=1";
    } else {
      p.sqlwhere = "1";
      p.sqlwhere2 = "202401";
    }
    // If print() throws, impresso stays false and the expectation after it fails as well.
    bool impresso = false;
    EXPECT_NO_THROW(impresso = orvane::reports::TfrmPrint::print(p)) << ultima();
    EXPECT_TRUE(impresso);
    // As a reader sees it: no caption or value drawn over its neighbour, and the
    // cancelled invoice listed in the registers of its direction.
    const std::string arquivo = orvane::reports::TfrmPrint::gerar_arquivo_relatorio(p);
    ASSERT_FALSE(arquivo.empty()) << ultima();
    EXPECT_EQ(palavrasSobrepostas(arquivo), "");
    const std::string texto = orvane::testreport::pdfText(arquivo);
    const bool saida = n == 468 || n == 469 || n == 470;
    // The condition picks 468 to 470 and 56 to 59. The first three are the exit registers and must
    // show the cancelled invoice and the recipient's heading; the other four must show neither.
    // Reports 69, 70 and 417 are not asked.
    if (saida || n < 60) {
      EXPECT_EQ(texto.find("NOTA FISCAL CANCELADA") != std::string::npos, saida) << texto;
      EXPECT_EQ(texto.find("Destinatário") != std::string::npos, saida) << texto;
    }
    std::filesystem::remove(arquivo);
  }
}

// The book code is the month (yyyymm), the same in every company: the reports
// that take the book code alone list the logged-in company's book only.
TEST_F(FormularioLivro, BookReportsByCodeShowOnlyTheSessionsCompany) {
  livro(202401, "2024-01-01", "2024-01-31");
  // Both companies hold asset 1 and book 202401. Only the document number tells them apart, 4321
  // here and 9876 for company 2, so a report that filtered by the book alone would print both.
  exec("insert into ativopiscofins (cdempresa, cdativopiscofins, cdbccalculocredito, cdpiscofinsbemativo, "
       "cdpiscofinsbemorigem, nustpis, nustcofins, cdproduto, cdpiscofinsbemutilizacao, cdfornecedor, nuparcela, "
       "nudocumento, qtparcela, dtinicio, dttermino, alpis, alcofins, vldeducao, vlsaldo, vlentrada) values (1, 1, "
       "'09', '01', 1, '50', '50', 1, 1, 2, 1, 4321, 12, '2024-01-01', '2025-01-31', 1.65, 7.6, 100, 1100, 1200)");
  exec("insert into lp1aativopiscofins (cdempresa, cdlp1aativopiscofins, cdlp1a, cdativopiscofins, nuparcela, "
       "vldeducao, vlsaldo, vlpis, vlcofins) values (1, 1, 202401, 1, 1, 100, 1100, 1.65, 7.6)");
  exec("insert into empresa (cdempresa, nmempresa) values (2, 'OUTRA')");
  exec("insert into lp1a (cdempresa, cdlp1a, dtinicio, dtfinal, cdtpescrituracao, cdfinalidadesped) values (2, "
       "202401, '2024-01-01', '2024-01-31', 0, '0')");
  exec("insert into ativopiscofins (cdempresa, cdativopiscofins, cdbccalculocredito, cdpiscofinsbemativo, "
       "cdpiscofinsbemorigem, nustpis, nustcofins, cdproduto, cdpiscofinsbemutilizacao, cdfornecedor, nuparcela, "
       "nudocumento, qtparcela, dtinicio, dttermino, alpis, alcofins, vldeducao, vlsaldo, vlentrada) values (2, 1, "
       "'09', '01', 1, '50', '50', 1, 1, 2, 1, 9876, 12, '2024-01-01', '2025-01-31', 1.65, 7.6, 300, 900, 1200)");
  exec("insert into lp1aativopiscofins (cdempresa, cdlp1aativopiscofins, cdlp1a, cdativopiscofins, nuparcela, "
       "vldeducao, vlsaldo, vlpis, vlcofins) values (2, 1, 202401, 1, 1, 300, 900, 4.95, 22.8)");
  // Printed from the book's menu, as the person prints it; the preview's pages are read.
  struct Previa : orvane::platform::report::Previewer {
    std::filesystem::path arquivo;
    void preview(const orvane::platform::report::Document& d, const orvane::platform::report::PreviewOptions&) override {
      // The document is written to a file instead of shown, so its pages can be read as text.
      d.writePdf(arquivo, {});
    }
  } previa;
  // Falls back to /tmp when TMPDIR is not set; the process id keeps runs at the same time apart.
  previa.arquivo = std::filesystem::path(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") /
                   ("livro-417-" + std::to_string(::getpid()) + ".pdf");
  orvane::platform::report::setPreviewer(&previa);
  Tfrmlivro f;
  f.show();
  ASSERT_TRUE(f.Abrir(202401));
  QAction* ativo = nullptr;
  // The report is found by the caption the person sees in the menu.
  for (QAction* a : f.findChildren<QAction*>())
    if (a->text() == QString::fromUtf8("Ativo PIS/COFINS")) ativo = a;
  ASSERT_NE(ativo, nullptr);
  ativo->trigger();
  // The previewer is kept by address and previa is a local object, so the hook is taken back as
  // soon as the report has been printed.
  orvane::platform::report::setPreviewer(nullptr);
  ASSERT_TRUE(std::filesystem::exists(previa.arquivo)) << ultima();
  const std::string texto = orvane::testreport::pdfText(previa.arquivo);
  EXPECT_NE(texto.find("4321"), std::string::npos) << texto;
  EXPECT_EQ(texto.find("9876"), std::string::npos) << "another company's asset: " << texto;
  std::filesystem::remove(previa.arquivo);
}

// "Termo Abertura/Encerramento": the five answers become two pages, the
// opening term and the closing term of the chosen book, each with the
// company's identification, the period, the place and date it is signed and
// its signature line (the name as typed, brackets and all); an answer left
// unanswered prints nothing.
TEST_F(FormularioLivro, TheOpeningAndClosingTermsPrintTheChosenBook) {
  exec("insert into municipio (cdmunicipio, nmmunicipio, cduf) values (9999903, 'Campinas', 35)");
  // The name holds an ampersand, angle brackets and square brackets, which a report engine could
  // take for markup; they have to be printed as typed. The company's number is stored as bare
  // digits and expected with its punctuation.
  exec("update empresa set rzsocial='ORVANE & FILHOS <COMERCIO> [LTDA]', nucnpj='11222333000181', "
       "nuinscest='244.091.234.110', dsendereco='Rua das Flores', dsnumero='120', nmbairro='Centro', "
       "nucep='13010-000', cdmunicipio=9999903, cduf=35 where cdempresa=1");
  livro(202401, "2024-01-01", "2024-01-31");
  struct Previa : orvane::platform::report::Previewer {
    std::filesystem::path arquivo;
    // Counts the prints. A file on disk could come from an earlier round, so only the count shows
    // that a round printed something.
    int vezes = 0;
    void preview(const orvane::platform::report::Document& d, const orvane::platform::report::PreviewOptions&) override {
      ++vezes;
      d.writePdf(arquivo, {});
    }
  } previa;
  previa.arquivo = std::filesystem::path(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") /
                   ("livro-termo-" + std::to_string(::getpid()) + ".pdf");
  orvane::platform::report::setPreviewer(&previa);
  Tfrmlivro f;
  f.show();
  ASSERT_TRUE(f.Abrir(202401));
  QAction* termo = nullptr;
  for (QAction* a : f.findChildren<QAction*>())
    if (a->text() == QString::fromUtf8("Termo Abertura/Encerramento")) termo = a;
  ASSERT_NE(termo, nullptr);
  // The person closes the last box: nothing is printed.
  for (const char* r : {"1", "1", "10", "01/01/2024"}) person.answerText(r);
  // Four answers are waiting for five questions. The last one finds none, which counts as a box
  // closed by the person.
  termo->trigger();
  EXPECT_EQ(previa.vezes, 0);
  for (auto [tipo, livro] : {std::pair{"1", "LIVRO REGISTRO DE APURAÇÃO DO ICMS"},
                             {"2", "LIVRO REGISTRO DE APURAÇÃO DO IPI"}, {"3", "LIVRO REGISTRO DE ENTRADAS"},
                             {"4", "LIVRO REGISTRO DE SAÍDAS"}, {"5", "LIVRO REGISTRO DE INVENTÁRIO"}}) {
    SCOPED_TRACE(tipo);
    // The answers in the order they are asked: kind of book, order number, number of sheets,
    // opening date and closing date. All five have to be waiting before the action is triggered.
    for (const char* r : {tipo, "2", "120", "01/01/2024", "31/12/2024"}) person.answerText(r);
    const int antes = previa.vezes;
    termo->trigger();
    ASSERT_EQ(previa.vezes, antes + 1) << ultima();
    EXPECT_EQ(palavrasSobrepostas(previa.arquivo.string()), "");
    const std::string texto = orvane::testreport::pdfText(previa.arquivo);
    // pdftotext ends each page with a form feed. The first one parts the two terms, and the last
    // check of the loop wants the next one to be the final character, so there is no third page.
    const std::size_t quebra = texto.find('\f');
    ASSERT_NE(quebra, std::string::npos) << texto;
    const std::string abertura = texto.substr(0, quebra), encerramento = texto.substr(quebra + 1);
    for (const std::string* pagina : {&abertura, &encerramento}) {
      std::string linha;  // the words as one line: the paragraph wraps where the page ends
      for (char c : *pagina) {
        // Line ends and runs of spaces become a single space and leading ones are dropped, so a
        // phrase is found even when it wraps.
        if (c != '\n' && c != ' ') linha += c;
        else if (!linha.empty() && linha.back() != ' ') linha += ' ';
      }
      for (const char* parte : {livro, "Número de ordem: 2", "Este livro contém 120 folhas numeradas de 1 a 120",
                                "ORVANE & FILHOS <COMERCIO> [LTDA]", "11.222.333/0001-81", "244.091.234.110",
                                "Rua das Flores, 120, Centro - CEP 13010-000", "Campinas/SP",
                                "01/01/2024 a 31/12/2024", "Responsável legal"})
        EXPECT_NE(linha.find(parte), std::string::npos) << parte << "\n" << *pagina;
    }
    EXPECT_NE(abertura.find("TERMO DE ABERTURA"), std::string::npos) << abertura;
    // The first date is the one the opening term is signed on, the second the closing term's. Both
    // are written out in words.
    EXPECT_NE(abertura.find("Campinas, 1 de janeiro de 2024"), std::string::npos) << abertura;
    EXPECT_NE(encerramento.find("TERMO DE ENCERRAMENTO"), std::string::npos) << encerramento;
    EXPECT_NE(encerramento.find("Campinas, 31 de dezembro de 2024"), std::string::npos) << encerramento;
    EXPECT_EQ(encerramento.find('\f'), encerramento.size() - 1) << "one page each";
  }
  orvane::platform::report::setPreviewer(nullptr);
  std::filesystem::remove(previa.arquivo);
}

// "425 - Demonstrativo PIS/COFINS" as a reader sees it: the debits of the
// period's revenue, the purchase and asset credits, the retentions and what is
// left to pay of each tax, then the retained invoices.
TEST_F(FormularioLivro, TheDemonstrativoPisCofinsShowsWhatIsLeftToPay) {
  livro(202401, "2024-01-01", "2024-01-31");
  // Invoice 101 is the whole revenue: 1000 at 1.65% gives a PIS debit of 16.50, and at 7.60% a
  // COFINS debit of 76.00.
  documento("insert into saida (cdempresa, cdsaida, nusaida, dtemissao, dtsaida, vlproduto, vlservico, boretencaopis, "
       "vlpis, vlcofins) values (1, 1, 101, '2024-01-10', '2024-01-10', 1000, 0, 'N', 0, 0)");
  // Invoice 102 has no product or service value, so it adds nothing to the base and brings only
  // its retentions of 2 and 6.
  documento("insert into saida (cdempresa, cdsaida, nusaida, dtemissao, dtsaida, vlproduto, vlservico, boretencaopis, "
       "vlpis, vlcofins) values (1, 2, 102, '2024-01-15', '2024-01-15', 0, 0, 'S', 2, 6)");
  // The report goes by titles and receipts: these two, settled on 20 and 25 January, bring the
  // invoices into the period.
  orvane::testkit::comMarcaDeSaldos(conn,
                                    "insert into duplicata (cdempresa, cdduplicata, cdsaida, dtbaixa) values (1, 1, 1, "
                                    "'2024-01-20'); insert into duplicata (cdempresa, cdduplicata, cdsaida, dtbaixa) "
                                    "values (1, 2, 2, '2024-01-25')");
  documento("insert into entrada (cdempresa, cdentrada, nuentrada, dtemissao, dtsaida, vlpis, vlcofins) values (1, 1, 7, "
       "'2024-01-12', '2024-01-12', 5, 20)");
  // The asset credit comes from the book's instalment rows, so the row must carry the same book
  // code as the report's filter.
  exec("insert into lp1aativopiscofins (cdempresa, cdlp1aativopiscofins, cdlp1a, cdativopiscofins, nuparcela, vlpis, "
       "vlcofins) values (1, 1, 202401, 1, 1, 1.65, 7.6)");
  orvane::reports::TParamReport p;
  p.inicializar();
  p.cdreport = 425;
  p.dssaida = "pdf";
  p.sqlwhere = "202401";
  const std::string arquivo = orvane::reports::TfrmPrint::gerar_arquivo_relatorio(p);
  ASSERT_FALSE(arquivo.empty()) << ultima();
  const std::string texto = orvane::testreport::pdfText(arquivo);
  // Each line: its caption, then the PIS and the COFINS column.
  auto linha = [&texto](const std::string& rotulo) {
    const std::size_t i = texto.find(rotulo);
    // A missing caption gives "", which none of the expected lines equals, so it fails with the
    // whole text shown.
    if (i == std::string::npos) return std::string();
    std::string l = texto.substr(i, texto.find('\n', i) - i);
    std::string s;
    // pdftotext pads the columns with spaces. A space is kept only when the character before it is
    // not one, so caption and amounts end up one space apart.
    for (std::size_t k = 0; k < l.size(); ++k)
      if (l[k] != ' ' || (k > 0 && l[k - 1] != ' ')) s += l[k];
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  };
  EXPECT_NE(texto.find("Demonstrativo PIS/COFINS"), std::string::npos) << texto;
  EXPECT_NE(texto.find("Período: 01/01/2024 a 31/01/2024"), std::string::npos) << texto;
  // What is left to pay is the debit less the three credits: 16.50 - 5.00 - 1.65 - 2.00 = 7.85 for
  // PIS and 76.00 - 20.00 - 7.60 - 6.00 = 42.40 for COFINS.
  for (auto [rotulo, valores] : {std::pair{"Receita das notas com títulos no período (base)", "1.000,00 1.000,00"},
                                 {"Débito (PIS 1,65% e COFINS 7,60%)", "16,50 76,00"},
                                 {"(-) Crédito das compras", "5,00 20,00"},
                                 {"(-) Crédito do ativo imobilizado", "1,65 7,60"},
                                 {"(-) Retenções das notas recebidas no período", "2,00 6,00"},
                                 {"Valor a recolher", "7,85 42,40"}})
    EXPECT_EQ(linha(rotulo), std::string(rotulo) + " " + valores) << texto;
  EXPECT_EQ(linha("102"), "102 2,00 6,00") << "the retained invoice of the period";
  std::filesystem::remove(arquivo);
}

// "Série D" of the Exportar menu: refused without the company's Alterdata code
// before any dialog; with it, the period's file under the name chosen.
TEST_F(FormularioLivro, SerieDNeedsTheAlterdataCodeAndWritesThePeriodsFile) {
  livro(202401, "2024-01-01", "2024-01-31");
  exec("insert into serie (cdempresa, cdserie, nusequencia, nuserie, nmserie, nudocfiscalicms) values (1, 1, 0, 'D', "
       "'SERIE D', '02')");
  // The code is emptied explicitly, so the refusal does not depend on what the test database
  // holds.
  exec("update empresa set cdalterdata=null where cdempresa=1");
  Tfrmlivro f;
  f.show();
  ASSERT_TRUE(f.Abrir(202401));
  QAction* serie = nullptr;
  for (QAction* a : f.findChildren<QAction*>())
    if (a->text() == QString::fromUtf8("Série D")) serie = a;
  ASSERT_NE(serie, nullptr);
  EXPECT_TRUE(serie->isVisible());
  const auto arquivo = orvane::testkit::testDir() / "livro_serie_d.txt";
  person.answerPath(arquivo);
  serie->trigger();
  EXPECT_EQ(ultima(), "Código da empresa no Alterdata não está definido no cadastro empresa.\rFavor alterar antes de "
                      "continuar.");
  EXPECT_FALSE(std::filesystem::exists(arquivo));
  exec("update empresa set cdalterdata='42' where cdempresa=1");
  // The same open form passes now, so the company's code is looked up at each export and not kept
  // from when the form was opened.
  serie->trigger();
  // No invoice of series D was put in: the file is written for a period without any.
  EXPECT_TRUE(std::filesystem::exists(arquivo)) << "the path answered above, not taken by the refusal";
  std::filesystem::remove(arquivo);
}

// "Exportar > PDF > Nota Fiscal (NFSE)": the DANFSe of the book's authorised service
// invoices into the folder picked; none in the period says so.
TEST_F(FormularioLivro, TheServiceInvoicesPdfExportSaysWhenThePeriodHasNone) {
  livro(202401, "2024-01-01", "2024-01-31");
  Tfrmlivro f;
  f.show();
  ASSERT_TRUE(f.Abrir(202401));
  QAction* nfse = nullptr;
  for (QAction* a : f.findChildren<QAction*>())
    if (a->text() == QString::fromUtf8("Nota Fiscal (NFSE)")) nfse = a;
  ASSERT_NE(nfse, nullptr);
  // The action is enabled although the month has no service invoice; the form says so only when
  // the export runs.
  EXPECT_TRUE(nfse->isEnabled());
  const auto pasta = orvane::testkit::testDir() / "livro_nfse";
  std::filesystem::create_directories(pasta);
  person.answerPath(pasta);
  nfse->trigger();
  EXPECT_EQ(ultima(), "Não há nota fiscal para ser exportada\rdentro da faixa de datas informado.");
  // Nothing may be left in the chosen folder when there was nothing to export.
  EXPECT_TRUE(std::filesystem::is_empty(pasta));
  std::filesystem::remove_all(pasta);
}

// "Exportar > XML > Nota Fiscal": each authorised invoice of the period by its
// key, a cancelled one with the cancellation answer, one without a key by its
// number and date; an invoice without stored XML writes nothing.
TEST_F(FormularioLivro, TheInvoiceXmlExportWritesTheStoredDocumentsOfThePeriod) {
  // Keys of 44 equal digits have the full length and are easy to tell apart in the file names
  // below.
  const std::string chave(44, '1'), cancelada(44, '2');
  // Five invoices, one for each outcome: 90 is authorised with a key, 91 is cancelled, 92 has no
  // key, 93 has no stored XML and 94 belongs to February.
  exec("insert into saida (cdempresa, cdsaida, nusaida, nuchavenfe, nustdocumento, dtemissao, dtsaida) values "
       "(1, 90, 5, '" + chave + "', '00', '2024-01-05', '2024-01-05')");
  exec("insert into saida (cdempresa, cdsaida, nusaida, nuchavenfe, nustdocumento, dtemissao, dtsaida) values "
       "(1, 91, 6, '" + cancelada + "', '02', '2024-01-06', '2024-01-06')");
  exec("insert into saida (cdempresa, cdsaida, nusaida, nustdocumento, dtemissao, dtsaida) values "
       "(1, 92, 7, '00', '2024-01-07', '2024-01-07')");
  exec("insert into saida (cdempresa, cdsaida, nusaida, nustdocumento, dtemissao, dtsaida) values "
       "(1, 93, 8, '00', '2024-01-08', '2024-01-08')");
  exec("insert into saida (cdempresa, cdsaida, nusaida, nuchavenfe, nustdocumento, dtemissao, dtsaida) values "
       "(1, 94, 9, '" + std::string(44, '4') + "', '00', '2024-02-01', '2024-02-01')");
  int cd = 0;
  // Invoice 91 gets two documents, and the export has to take the one of kind 2, the
  // cancellation's answer. Invoice 93 gets none, so no file may appear for it.
  for (auto [saida, tipo, xml] : {std::tuple{90, 1, "<nfeProc/>"}, std::tuple{91, 1, "<nfeProc/>"},
                                  std::tuple{91, 2, "<procEventoNFe/>"}, std::tuple{92, 1, "<semchave/>"},
                                  std::tuple{94, 1, "<fevereiro/>"}})
    exec("insert into saidaxml (cdempresa, cdsaidaxml, cdtpsaidaxml, cdsaida, cdusuario, cdcomputador, tsinclusao, "
         "dsxml) values (1, " + std::to_string(++cd) + ", " + std::to_string(tipo) + ", " + std::to_string(saida) +
         ", 1, 1, '2024-01-31 00:00:00', '" + xml + "')");
  // The book comes after the invoices, because the database refuses documents of a month that its
  // book already closes.
  livro(202401, "2024-01-01", "2024-01-31");
  Tfrmlivro f;
  f.show();
  ASSERT_TRUE(f.Abrir(202401));
  QAction* nota = nullptr;
  // The action is looked for inside the menu titled "XML", since its caption alone does not say
  // which export it belongs to.
  for (QMenu* m : f.findChildren<QMenu*>())
    if (m->title() == "XML")
      for (QAction* a : m->actions())
        if (a->text() == "Nota Fiscal") nota = a;
  ASSERT_NE(nota, nullptr);
  const auto pasta = orvane::testkit::testDir() / "livro_xml_nfe";
  // Files left by an earlier run would enter the list of names compared below.
  std::filesystem::remove_all(pasta);
  std::filesystem::create_directories(pasta);
  person.answerPath(pasta);
  nota->trigger();
  EXPECT_EQ(ultima(), "Exportação concluída!");
  auto ler = [&](const std::string& nome) {
    std::ifstream in(pasta / nome, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  std::vector<std::string> nomes;
  for (const auto& e : std::filesystem::directory_iterator(pasta)) nomes.push_back(e.path().filename().string());
  // directory_iterator gives the files in no fixed order. Sorted, the keys of 1s and 2s come
  // before the name that starts with "NF".
  std::sort(nomes.begin(), nomes.end());
  EXPECT_EQ(nomes, (std::vector<std::string>{chave + ".xml", cancelada + "_cancelada.xml",
                                             "NF 7 - Emissao 07-01-2024.xml"}));
  EXPECT_EQ(ler(chave + ".xml"), "<nfeProc/>");
  EXPECT_EQ(ler(cancelada + "_cancelada.xml"), "<procEventoNFe/>");
  std::filesystem::remove_all(pasta);
}

// The tax-file buttons stay disabled while no writer is installed; the EFD
// ICMS/IPI action of an MG book of February 2022 without employees brings the
// employee box to front, and from March 2022 it goes on to its question.
TEST_F(FormularioLivro, TheEfdFileOfAnMgBookBeforeMarch2022NeedsItsEmployees) {
  // The two books stand on either side of the month that changes the rule, with the same company
  // and no employees in either, so the period alone decides the outcome.
  livro(202202, "2022-02-01", "2022-02-28");
  livro(202203, "2022-03-01", "2022-03-31");
  exec("update empresa set cduf=(select cduf from uf where sguf='MG'), nmempresa='Orvane' where cdempresa=1");
  Tfrmlivro f;
  f.resize(1366, 768);
  f.show();
  for (const char* b :
       {"btnsintegra", "btnsped", "btnpiscofins", "btnpiscofinscte", "btnjuncaocte", "btnpiscofinsfilial"}) {
    auto* botao = f.findChild<QWidget*>(b);
    ASSERT_NE(botao, nullptr) << b;
    EXPECT_FALSE(botao->isEnabled()) << b;
  }
  ASSERT_TRUE(f.Abrir(202202));
  // Another page is put in front first, so that a visible employee box proves that the form
  // changed page.
  f.mostrarPagina("ICMS");
  // The button itself is disabled here, so ArquivoFiscal is called with the button's name, and
  // acao() runs it for the form.
  auto sped = [&f] { orvane::ui::view::acao(&f, [&f] { f.ArquivoFiscal("btnsped"); }); };
  sped();
  EXPECT_EQ(ultima(), "número de funcionário é um campo obrigatório.");
  QWidget* foco = f.focusWidget();
  ASSERT_NE(foco, nullptr);
  EXPECT_TRUE(foco->isVisible()) << "the EFD ICMS/IPI page is in front";
  EXPECT_NE(foco->objectName().toStdString().find("nufuncionarios"), std::string::npos)
      << foco->objectName().toStdString();
  ASSERT_TRUE(f.Abrir(202203));
  // Removes the refusal of the first book, so the text read below can only come from the second
  // one.
  person.clear();
  // With "No" the test ends at the question and no tax file is produced.
  person.answer(orvane::core::ButtonNo);
  sped();
  EXPECT_EQ(ultima(), "Deseja gerar o arquivo Sped Fiscal (EFD) deste livro?");
}

// A main window that may run every action; the records opened are kept.
class JanelaTeste : public QWidget, public orvane::app::JanelaPrincipal {
 public:
  bool acaoDisponivel(std::string_view) const override { return true; }
  bool executarAcao(std::string_view) override { return true; }
  std::string formularioAtual() const override { return {}; }
};

// A double click on "Documento" of an item opens the purchase; on the CIAPI
// tab it opens the invoice of the row's item, on "Código" the product.
TEST_F(FormularioLivro, ADoubleClickOnADocumentOpensItsRecord) {
  livro(202401, "2024-01-01", "2024-01-31");
  // The item carries the code of purchase 100 itself. No such purchase is in the table, and none
  // is needed, because the opener receives only the code.
  exec("insert into itlp1a (cdempresa, cditlp1a, cdlp1a, cdtpimposto, cdentrada, nudocumento, tpsaient, cdcfop) "
       "values (1, 1, 202401, 1, 100, 500, 'E', 1102)");
  documento("insert into saida (cdempresa, cdsaida, nusaida, dtemissao, dtsaida) values (1, 50, 7, '2024-01-05', "
       "'2024-01-05')");
  documento("insert into itsaida (cdempresa, cditsaida, cdsaida, cdproduto) values (1, 9, 50, 30)");
  // This row knows only invoice item 9. Its document column has to go through that item to reach
  // invoice 50.
  exec("insert into lp1aciapi (cdempresa, cdlp1aciapi, cdlp1a, cditsaida, cdproduto, cddigitado, cdtpciapi, "
       "nuparcela, nudocumento, vlicms, vlajuste, boativado, cdtpmercadoriaativo, cdindicadoremitente, nudocfiscalicms, "
       "vlicmssubtrib, vlicmsfrete, vlicmsdifaliquota, nuitem, cdindividualbem, nuserie) values (1, 1, 202401, 9, 30, "
       "'30', 2, 1, 7, 4800, 100, 'S', 1, 0, '55', 0, 0, 0, 1, '30', '1')");
  std::vector<std::string> abertos;
  // The openers belong to a catalogue shared by the process. The ones in place are kept here and
  // put back at the end; an empty one stands for a word that had none.
  std::map<std::string, orvane::app::ActionCatalogue::Opener> antigos;
  for (const char* palavra : {"entrada", "saida", "produto"}) {
    const auto* o = orvane::app::ActionCatalogue::instance().opener(palavra);
    antigos[palavra] = o ? *o : orvane::app::ActionCatalogue::Opener{};
    // Each opener holds its own copy of the word but writes to the local list by reference, so it
    // must not stay registered after the test.
    orvane::app::registerOpener(palavra, [&abertos, p = std::string(palavra)](std::int64_t cd) {
      abertos.push_back(p + " " + std::to_string(cd));
    });
  }
  JanelaTeste janela;
  // The form is a child of the window, which deletes it; no delete is needed here.
  auto* f = new Tfrmlivro(&janela);
  janela.show();
  ASSERT_TRUE(f->Abrir(202401));
  auto clicar = [&](const char* grade, const char* campo) {
    auto* g = f->findChild<orvane::platform::widgets::DataGrid*>(grade);
    ASSERT_NE(g, nullptr) << grade;
    // The index comes from the view's own model, row 0 at the field's column. It is made current
    // before the signal goes out, as a real double click would do.
    const QModelIndex i = g->view()->model()->index(0, g->model().columnOf(campo));
    ASSERT_TRUE(i.isValid()) << campo;
    g->view()->setCurrentIndex(i);
    emit g->view()->doubleClicked(i);
  };
  clicar("tbvicms", "nudocumento");
  f->mostrarPagina("CIAPI");
  clicar("tbvlp1aciapi", "nudocumento");
  clicar("tbvlp1aciapi", "cddigitado");
  EXPECT_EQ(abertos, (std::vector<std::string>{"entrada 100", "saida 50", "produto 30"})) << ultima();
  for (auto& [palavra, o] : antigos) orvane::app::registerOpener(palavra, o);
}

// Invoices of the book's month sent without an answer (an NF-e and an NFS-e in
// "99") stop the book. "Sim" lists them with their kind, number and date, and
// "Consultar" opens the one chosen in the invoice form, where it is settled;
// "Não", or the list closed without a choice, says why the book waits and where
// to settle them. No book is stored either way.
TEST_F(FormularioLivro, InvoicesLeftWithoutAKeyAreListedAndOpenedWhereTheyAreSettled) {
  exec("insert into cliente (cdempresa, cdcliente, nmcliente) values (1, 70, 'TOMADOR')");
  // Both invoices are in status '99' and have no key. Document kind '55' is listed as NF-e and
  // '98' as NFS-e.
  exec("insert into saida (cdempresa, cdsaida, nusaida, nudocfiscalicms, nustdocumento, dtemissao, dtsaida, cdcliente) "
       "values (1, 80, 12, '55', '99', '2024-01-10', '2024-01-10', 70)");
  exec("insert into saida (cdempresa, cdsaida, nusaida, nudocfiscalicms, nustdocumento, dtemissao, dtsaida, cdcliente) "
       "values (1, 81, 3, '98', '99', '2024-01-20', '2024-01-20', 70)");
  // Of the month after: not the book's.
  exec("insert into saida (cdempresa, cdsaida, nusaida, nudocfiscalicms, nustdocumento, dtemissao, dtsaida) "
       "values (1, 82, 13, '55', '99', '2024-02-02', '2024-02-02')");
  std::vector<std::int64_t> abertos;
  // The opener in place is kept and put back at the end, since the one set below writes to a local
  // list.
  const auto* antigo = orvane::app::ActionCatalogue::instance().opener("saida");
  const orvane::app::ActionCatalogue::Opener anterior = antigo ? *antigo : orvane::app::ActionCatalogue::Opener{};
  orvane::app::registerOpener("saida", [&abertos](std::int64_t cd) { abertos.push_back(cd); });
  // The program's own document chooser, the person at it.
  orvane::ui::view::InstalarPesquisas();
  Roteiro roteiro;
  orvane::ui::view::setExecucaoDialogo(&roteiro);
  std::vector<std::string> linhas;
  std::string titulo, botao;

  const std::string porque = "O livro fiscal não foi gerado: o período tem nota(s) que a SEFAZ ou a prefeitura";
  struct Caso {
    const char* nome;
    orvane::core::Button resposta;
    int linhaEscolhida;  // -1: the list closed without a choice
    std::vector<std::int64_t> abertos;
    bool explica;
  };
  // "No" and a list closed without a choice both end in the explanation. Only the third case picks
  // a row: index 1 is the second one, invoice 81, and then no explanation follows.
  for (const Caso& c : {Caso{"Não", orvane::core::ButtonNo, -1, {}, true},
                        Caso{"Sim, fechada", orvane::core::ButtonYes, -1, {}, true},
                        Caso{"Sim, Consultar", orvane::core::ButtonYes, 1, {81}, false}}) {
    SCOPED_TRACE(c.nome);
    person.clear();
    abertos.clear();
    linhas.clear();
    person.answer(c.resposta);
    roteiro.passos = [&, c](QDialog& d) {
      // The cast is to a reference, so a dialog of another type throws instead of being read as
      // the list.
      auto& f = dynamic_cast<orvane::ui::view::TfrmSelecionarEntrada&>(d);
      titulo = d.windowTitle().toStdString();
      botao = f.btnOk()->text().toStdString();
      // Opened whole: no column behind the scroll bar, unless the screen is
      // narrower than the columns (this run's screen is 800 wide).
      const int tela = d.screen()->availableGeometry().width();
      // length() is the width of all columns together. A dialog that takes at least nine tenths of
      // the screen counts as opened as wide as it can be.
      EXPECT_TRUE(f.grd()->view()->viewport()->width() >= f.grd()->view()->horizontalHeader()->length() ||
                  d.width() >= tela * 9 / 10)
          << d.width() << " of a screen of " << tela;
      QAbstractItemModel* m = f.grd()->view()->model();
      for (int r = 0; r < m->rowCount(); ++r) {
        std::string l;
        // Joins the first four columns, for instance "NF-e|12||10/01/2024"; the third is empty for
        // these invoices.
        for (int k = 0; k < 4; ++k) l += (k ? "|" : "") + m->index(r, k).data().toString().toStdString();
        linhas.push_back(l);
      }
      if (c.linhaEscolhida < 0) return int(QDialog::Rejected);
      f.grd()->view()->setCurrentIndex(m->index(c.linhaEscolhida, 0));
      // The click settles the dialog at once, so its result can be read on the next line.
      f.btnOk()->click();
      return d.result();
    };
    // Each case gets a new form. As no case stores a book, "Novo" starts from January 2024 each
    // time.
    Tfrmlivro f;
    f.show();
    executar(f, "actnovo");
    ASSERT_FALSE(person.messages().empty());
    // The question is the first message and the explanation, when there is one, the last; that is
    // why one is read with front() and the other with ultima().
    EXPECT_EQ(person.messages().front().text, "Existe(m) 2 nota(s) enviada mas sem a chave.\rDeseja visualizar?");
    // After "No" the list is never opened, so title, button and rows are checked only for the
    // other two cases.
    if (c.resposta == orvane::core::ButtonYes) {
      EXPECT_EQ(titulo, "Existe(m) 2 nota(s) enviada mas sem a chave.");
      EXPECT_EQ(botao, "&Consultar");
      EXPECT_EQ(linhas, (std::vector<std::string>{"NF-e|12||10/01/2024", "NFS-e|3||20/01/2024"}));
    }
    EXPECT_EQ(abertos, c.abertos);
    // rfind with position 0 tests whether the text begins with porque, so the rest of the
    // explanation is left free.
    EXPECT_EQ(ultima().rfind(porque, 0) == 0, c.explica) << ultima();
    EXPECT_EQ(getInt("select count(*) from lp1a"), 0);
  }
  orvane::ui::view::setExecucaoDialogo(nullptr);
  // InstalarPesquisas() put the program's own choosers in place of the fixture's; busca is set
  // back for the tests that follow.
  orvane::ui::setPesquisas(&busca);
  orvane::app::registerOpener("saida", anterior);
}

}  // namespace
