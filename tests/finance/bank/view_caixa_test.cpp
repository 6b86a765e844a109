// The cash box screen offscreen: its actions with their captions and
// shortcuts, a deposit, a transfer of part of it and the day's closing
// through the screen's dialogs.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QImage>
#include <QBrush>
#include <QFont>
#include <QAbstractItemModel>

#include <QtTest/QTest>
#include <QStandardItemModel>

#include <gtest/gtest.h>

#include <QXmlStreamReader>

#include <zip.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <tuple>

#include "finance/balances/model/balance_service.h"
#include "finance/bank/accounts/orm/movbancario.h"
#include "finance/bank/accounts/view/conta.h"
#include "finance/bank/moves/view/caixa.h"
#include "finance/bank/moves/view/dialogos.h"
#include "finance/titles/payables/orm/autpagto.h"
#include "finance/titles/payables/orm/baixa.h"
#include "platform/os/system.h"
#include "persistence/rotina/retornasql.h"
#include "platform/db/dataset.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/datasetmodel.h"
#include "tests/ui/fixture.h"
#include "ui/search/controller/pesquisas.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/dialogs/view/dialogos.h"
#include "ui/search/view/localizar_banco.h"
#include "ui/search/view/localizar_duplicata.h"

namespace {

namespace fv = orvane::finance::view;
namespace fin = orvane::finance;

// The texts of column A of an .xlsx's first worksheet by row (from 1), and
// that worksheet's name, read back with libzip and Qt's XML reader.
struct PlanilhaCx {
  std::string aba;
  // Keyed by the sheet's own row number, and a row with no value in column A gets no key.
  // Comparing the whole map therefore finds missing and surplus rows alike, not just wrong texts.
  std::map<int, std::string> colunaA;
};
// Takes the three XML parts out of the archive first, then parses them in the order their contents
// depend on: the shared strings must be in a vector before the sheet is read, because text cells
// hold only an index into it. Throws std::runtime_error when the archive cannot be opened. A part
// that is absent reads as empty, and parsing it adds nothing to the result.
PlanilhaCx lerPlanilhaCx(const std::filesystem::path& arquivo) {
  int erro = 0;
  zip_t* z = zip_open(arquivo.c_str(), ZIP_RDONLY, &erro);
  if (!z) throw std::runtime_error("not a zip file: " + arquivo.string());
  // Returns the entry's whole text, or an empty string when the archive has no entry of that name.
  // An empty text ends the XML loops below at once, since the reader reports an error and atEnd()
  // turns true.
  auto entrada = [&](const char* nome) {
    std::string out;
    zip_file_t* f = zip_fopen(z, nome, 0);
    if (!f) return out;
    char buf[4096];
    // Signed, because zip_fread gives the count of bytes read, 0 at the end and -1 on an error;
    // the loop goes on only while bytes arrive.
    zip_int64_t n;
    while ((n = zip_fread(f, buf, sizeof buf)) > 0) out.append(buf, static_cast<std::size_t>(n));
    zip_fclose(f);
    return out;
  };
  const std::string livro = entrada("xl/workbook.xml"), textos = entrada("xl/sharedStrings.xml"),
                    folha = entrada("xl/worksheets/sheet1.xml");
  // All three parts are copied into strings by now, so the archive can be closed before any
  // parsing and an exception thrown further down does not leave it open.
  zip_close(z);
  PlanilhaCx p;
  QXmlStreamReader w(QByteArray::fromStdString(livro));
  // The p.aba.empty() test keeps the first sheet element's name; the names of later sheets are
  // passed over.
  while (!w.atEnd())
    if (w.readNext() == QXmlStreamReader::StartElement && w.name() == QStringLiteral("sheet") && p.aba.empty())
      p.aba = w.attributes().value("name").toString().toStdString();
  std::vector<std::string> compartilhados;
  QXmlStreamReader t(QByteArray::fromStdString(textos));
  while (!t.atEnd()) {
    // Each si element opens one entry, even one without text, so positions in the vector stay
    // equal to the indexes the cells use. The t elements inside are appended, so a string split
    // into several formatted runs comes out as one.
    if (t.readNext() == QXmlStreamReader::StartElement && t.name() == QStringLiteral("si")) compartilhados.emplace_back();
    else if (t.isStartElement() && t.name() == QStringLiteral("t"))
      compartilhados.back() += t.readElementText().toStdString();
  }
  QXmlStreamReader x(QByteArray::fromStdString(folha));
  std::string ref, tipo;
  // The value element v is nested in its cell c, so the cell's reference and type are kept from
  // the c element until its v arrives. Cells without a v leave no trace in the map.
  while (!x.atEnd()) {
    x.readNext();
    if (x.isStartElement() && x.name() == QStringLiteral("c")) {
      ref = x.attributes().value("r").toString().toStdString();
      tipo = x.attributes().value("t").toString().toStdString();
    } else if (x.isStartElement() && x.name() == QStringLiteral("v") && !ref.empty() && ref[0] == 'A') {
      // A cell "A8" of type "s" with the value 3 becomes colunaA[8] = compartilhados.at(3); with
      // another type the text of v is taken as it is. at() throws if the index lies outside the
      // shared strings.
      const std::string v = x.readElementText().toStdString();
      p.colunaA[std::stoi(ref.substr(1))] = tipo == "s" ? compartilhados.at(std::stoul(v)) : v;
    }
  }
  return p;
}

// Takes the place of running a dialog modally: the dialog is shown, handed to the current steps,
// and their return value goes back to the caller as the dialog's result. No event loop waits for a
// person. A dialog opened from within the steps comes through here again, so the same function
// must tell the dialogs apart by type.
class RoteiroCx : public orvane::ui::view::ExecucaoDialogo {
 public:
  // Replaced by the tests before each action that opens a dialog. While it is empty every dialog
  // is answered with Rejected, as if it had been cancelled.
  std::function<int(QDialog&)> passos;
  int executar(QDialog& d) override {
    // Shown before the steps run, because isVisible() on a child is false as long as its window is
    // hidden, and the steps check the visibility of many fields.
    d.show();
    return passos ? passos(d) : QDialog::Rejected;
  }
};

// Sets up two accounts, a deposit type and the two hooks that let the screen work without a
// person: one runs the dialogs, the other answers signature requests. Tests add their own rows
// before they build the screen, choose an account by its code, and read the outcome from the
// screen, the recorded messages and the database.
class TelaCaixa : public orvane::uitest::SessionFixture {
 protected:
  // The base fixture is set up first and the rows are inserted after it; the hooks come last.
  void SetUp() override {
    SessionFixture::SetUp();
    // Both accounts start at balance 0, so each balance a test expects is the sum of its own
    // moves. Account 1 is the bank, account 2 the cash box, and type 20 the deposit. Cost centres
    // and the chart of accounts are switched off here; tests that need them switch them on.
    script("INSERT INTO conta (cdempresa, cdconta, cdstconta, cdtpconta, nmconta, dtsaldo, vlsaldoinicial, vlsaldo) "
           "VALUES (1, 1, 1, 1, 'BANCO', current_date - 3, 0, 0);"
           "INSERT INTO conta (cdempresa, cdconta, cdstconta, cdtpconta, nmconta, dtsaldo, vlsaldoinicial, vlsaldo) "
           "VALUES (1, 2, 1, 2, 'CAIXA', current_date - 3, 0, 0);"
           "INSERT INTO movimentacao (cdempresa, cdmovimentacao, cdtpmodulo, nmmovimentacao) VALUES (1, 20, 2, 'DEPOSITO');"
           "UPDATE empresa SET nudiasanteriormovbancario=-1, nudiasposteriormovbancario=-1, bocntcusto='N', "
           "boplconta='N' WHERE cdempresa=1;");
    // Hands over the address of a member of this fixture, so it has to be withdrawn before the
    // fixture is destroyed; TearDown does that.
    orvane::ui::view::setExecucaoDialogo(&roteiro);
    // Every signature request is granted at once in the name of user 1, so an operation that asks
    // for one goes on without a prompt.
    fin::instalarAssinatura([](fin::PedidoAssinatura& p) {
      p.cdusuario = 1;
      return true;
    });
  }
  // Both hooks are taken out before the base fixture goes, so nothing run later reaches the
  // roteiro of a test that has ended.
  void TearDown() override {
    orvane::ui::view::setExecucaoDialogo(nullptr);
    fin::instalarAssinatura({});
    SessionFixture::TearDown();
  }
  // The most recent message recorded for the person, or an empty text if there was none. It is not
  // tied to the step just made: after a step that shows nothing it still returns an earlier
  // message. Many assertions print it, as a refusal usually explains why the expected state is
  // absent.
  std::string ultima() const { return person.messages().empty() ? "" : person.messages().back().text; }
  RoteiroCx roteiro;
};

TEST_F(TelaCaixa, AcoesComLegendasEAtalhos) {
  fv::Tfrmcaixafinanceiro tela;
  EXPECT_EQ(tela.windowTitle(), QStringLiteral("Caixa Financeiro"));
  // Looked up by action name, since captions repeat: actAbrir and actabrircaixa are both "Abrir"
  // and differ in their shortcut, Ctrl+A against Ctrl+Shift+F5.
  const std::vector<std::tuple<std::string, QString, QString>> esperadas = {
      {"actmovbancario", "Movimento Caixa", "Ctrl+N"}, {"actAbrir", "Abrir", "Ctrl+A"},
      {"actEditar", "Editar", "Ctrl+E"},               {"actExcluir", "Excluir", "Ctrl+X"},
      {"acttransferencia", "Transferência", "Ctrl+T"}, {"actdespesa", "Despesa", "Ctrl+D"},
      {"actreceita", "Receita", "Ctrl+R"},             {"actadntcliente", "Adiantamento Cliente", "Ctrl+L"},
      {"actabrircaixa", "Abrir", "Ctrl+Shift+F5"},     {"actfecharcaixa", "Fechar", "Ctrl+Shift+F6"},
      {"actsaldoconta", "Saldo Conta", "Ctrl+Shift+F7"}, {"actsaldoextrato", "Saldo Extrato", "Ctrl+Shift+F8"},
      {"actretorno", "Retorno Cobrança", "Ctrl+Shift+F9"}, {"actImprimir", "Imprimir", "Ctrl+I"},
      {"actdetail", "Grade", "F8"},                    {"actfechar", "Fechar", "Ctrl+F4"}};
  for (const auto& [nome, caption, atalho] : esperadas) {
    QAction* a = tela.acao(nome);
    EXPECT_EQ(a->text(), caption) << nome;
    EXPECT_EQ(a->shortcut().toString(), atalho) << nome;
  }
  // The screen has just been built and no account picked in the combo box, which is why the tests
  // below set cbxconta before they trigger anything.
  EXPECT_FALSE(tela.acao("actretorno")->isEnabled()) << "no account chosen";
  EXPECT_FALSE(tela.acao("acttransferencia")->isEnabled()) << "no account chosen";
}

// The bank return of an account without a slip setting stops before any
// file is asked for, naming the account on the message's second line.
TEST_F(TelaCaixa, RetornoSemConfiguracaoDeBoleto) {
  // The seeded accounts have no agency. Account 1 gets one before the screen is built and the
  // account chosen, and the action must then be enabled.
  script("UPDATE conta SET nuagencia='1234' WHERE cdempresa=1 AND cdconta=1;");
  fv::Tfrmcaixafinanceiro tela;
  // findData looks for the item by the account's code, not by its position. For a code that is not
  // in the list it gives -1, which would leave the combo box with no account chosen.
  tela.cbxconta()->setCurrentIndex(tela.cbxconta()->findData(1));
  ASSERT_TRUE(tela.acao("actretorno")->isEnabled());
  tela.acao("actretorno")->trigger();
  // The two lines of the message are parted by a lone carriage return, and the comparison is
  // exact, so "\n" in its place would fail.
  EXPECT_EQ(ultima(), "Não existe configuração de boleto para esta conta\rBANCO.");
}

// A deposit, a transfer of part of it to the cash box and the day's closing.
TEST_F(TelaCaixa, DepositoTransferenciaEFechamento) {
  fv::Tfrmcaixafinanceiro tela;
  tela.cbxconta()->setCurrentIndex(tela.cbxconta()->findData(1));
  ASSERT_TRUE(tela.acao("actmovbancario")->isEnabled());
  // One script serves one trigger and is replaced before the next. A dialog of another type is
  // rejected, so an unexpected window shows up as a failed expectation after the trigger and does
  // not block the run.
  roteiro.passos = [&](QDialog& d) {
    auto* f = dynamic_cast<fv::Tfrmmovbancario*>(&d);
    if (!f) return static_cast<int>(QDialog::Rejected);
    f->cbxmovimentacao()->setCurrentIndex(f->cbxmovimentacao()->findData(20));
    f->edtvalor()->setText(QStringLiteral("300,00"));
    // setText does not emit editingFinished, so the signal is sent by hand to let the form take
    // the value as if the field had been left.
    emit f->edtvalor()->editingFinished();
    f->edthistorico()->setText(QStringLiteral("DEPOSITO"));
    f->btnok()->click();
    // The form's own verdict: if "OK" refuses the move the dialog is not accepted, result() stays
    // Rejected, and the record count after the trigger reveals it.
    return d.result();
  };
  tela.acao("actmovbancario")->trigger();
  // An ASSERT, because the next line reads the first element of linhas() and must not run on an
  // empty list.
  ASSERT_EQ(tela.qry().recordCount(), 1) << ultima();
  EXPECT_EQ(tela.controlador().linhas()[0].vldeposito, orvane::core::Currency::fromUnits(300));

  roteiro.passos = [&](QDialog& d) {
    auto* f = dynamic_cast<fv::Tfrmdlgtransferenciabancaria*>(&d);
    if (!f) return static_cast<int>(QDialog::Rejected);
    // With account 1 as the origin, account 2 is the one already chosen as the destination.
    EXPECT_EQ(f->cbxdestino()->currentData().toInt(), 2);
    EXPECT_FALSE(f->btnok()->isEnabled()) << "no value yet";
    EXPECT_FALSE(f->edtnuplconta(true)->isVisible()) << "the company keeps no chart of accounts";
    {
      // The destination offers every account but the origin.
      auto* m = qobject_cast<QStandardItemModel*>(f->cbxdestino()->model());
      const int i = f->cbxdestino()->findData(f->cbxorigem()->currentData());
      EXPECT_TRUE(m && i >= 0 && !m->item(i)->isEnabled()) << "the origin is not a destination";
      EXPECT_TRUE(m && m->item(f->cbxdestino()->currentIndex())->isEnabled());
    }
    EXPECT_TRUE(f->lblsaldo()->text().startsWith(QStringLiteral("R$ "))) << f->lblsaldo()->text().toStdString();
    // With ORVANE_SCREENSHOT_DIR set, the dialog as a picture there.
    if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR")) f->grab().save(QString::fromUtf8(dir) + "/transferencia.png");
    // Here the text alone enables "OK"; unlike the bank-move form above, no editingFinished is
    // sent.
    f->edtvalor()->setText(QStringLiteral("120,00"));
    EXPECT_TRUE(f->btnok()->isEnabled());
    // Key events pass through the field's input handling, where the letters become capitals. The
    // setText below goes round that, so the capitals found in the database afterwards must come
    // from the saving.
    QTest::keyClicks(f->edthistorico(), QStringLiteral("suprimento"));
    EXPECT_EQ(f->edthistorico()->text(), QStringLiteral("SUPRIMENTO")) << "typed in upper case";
    f->edthistorico()->setText(QStringLiteral("suprimento"));  // pasted lower case: written in upper case
    f->btnok()->click();
    return d.result();
  };
  tela.acao("acttransferencia")->trigger();
  EXPECT_EQ(ultima(), "Transferência realizada.");
  // Types 11 and 12 are the two sides of the transfer. Counting both with the history in capitals
  // proves that the two moves were written and that the lower-case text set last was converted.
  EXPECT_EQ(orvane::persistence::TGetSQL::getInt(
                "select count(*) from movbancario where cdmovimentacao in (11, 12) and dshistorico='SUPRIMENTO'"),
            2);
  // Two rows and not three: the deposit and the origin's side of the transfer. The other side
  // belongs to account 2, which this screen is not showing.
  ASSERT_EQ(tela.qry().recordCount(), 2);
  // 300 deposited less 120 transferred leaves 180 as the running balance of the second row.
  EXPECT_EQ(tela.controlador().linhas()[1].vlsaldo, orvane::core::Currency::fromUnits(180));
  // Record numbers count from 1 while linhas() counts from 0, so record 2 is the row linhas()[1]
  // checked just above. Moving the record is also what renews the actions' enabled state.
  tela.qry().setRecNo(2);
  EXPECT_FALSE(tela.acao("actEditar")->isEnabled()) << "a transfer side";
  EXPECT_TRUE(tela.acao("actExcluir")->isEnabled());

  roteiro.passos = [&](QDialog& d) {
    auto* f = dynamic_cast<orvane::ui::view::Tfrmdlgdatabalanco*>(&d);
    if (!f) return static_cast<int>(QDialog::Rejected);
    // The date dialog comes from the general dialogs and not from this screen, so its title is
    // what shows it was opened for the closing.
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Fechamento do Caixa"));
    f->btnok()->click();
    return d.result();
  };
  tela.acao("actfecharcaixa")->trigger();
  // rfind with start position 0 can match only at the beginning, which makes this a "starts with"
  // test. The rest of the message is a date that changes with the day of the run.
  EXPECT_EQ(ultima().rfind("Fechamento de caixa realizado até a data ", 0), 0u) << ultima();
  EXPECT_EQ(tela.controlador().linhas()[0].caixa, "FECHADO");
}

// "..." of "Documento" chooses the receivables in their search, several at
// once: one settlement row each with its balance, and the move saved with them.
TEST_F(TelaCaixa, TheTitlesChosenInTheirSearchBecomeTheMovesRows) {
  script("INSERT INTO cliente (cdempresa, cdcliente, nmcliente, rzsocial, tppessoa) VALUES (1, 10, 'ALFA', 'ALFA LTDA', 'J');"
         "INSERT INTO movimentacao (cdempresa, cdmovimentacao, cdtpmodulo, nmmovimentacao) VALUES (1, 22, 3, "
         "'RECEBIMENTO');");
  // Title 7, number "52/1", is the one left unselected later. The parameter :v is used for both
  // value and balance, so every title starts wholly open.
  for (auto [cd, numero, valor] : {std::tuple{5, "51/1", 100}, {6, "51/2", 50}, {7, "52/1", 70}})
    exec("insert into duplicata (cdempresa, cdduplicata, nuduplicata, cdstduplicata, cdtpduplicata, cdcliente, "
         "dtemissao, dtvencimento, dtprorrogacao, vlduplicata, vlsaldo) values (1, :c, :n, 1, 1, 10, current_date, "
         "current_date, current_date, :v, :v)",
         {{"c", cd}, {"n", std::string(numero)}, {"v", valor}});
  fv::Tfrmcaixafinanceiro tela;
  tela.cbxconta()->setCurrentIndex(tela.cbxconta()->findData(1));
  // Starts at -1 so that a script that never got this far differs from one that found no rows. The
  // results leave the script through such variables because an ASSERT cannot be used in a lambda
  // that returns int.
  int linhas = -1;
  bool buscou = false;
  int achadas = -1;
  std::size_t selecionadas = 0;
  // This function runs nested: the click on btndocumento in its second half opens the search,
  // which comes back here and takes the first branch while the move's form is still waiting. The
  // type test therefore has to come before the form's steps.
  roteiro.passos = [&](QDialog& d) {
    if (auto* busca = dynamic_cast<orvane::ui::view::TfrmLocalizarDuplicata*>(&d)) {
      buscou = true;
      busca->findChild<QCheckBox*>("ckbsaldoaberto")->setChecked(true);
      busca->btnFindClick();
      // The view's rows follow the order of the query, so linha counts along with next() to turn
      // the current record into a model index. Select adds to the selection without clearing it,
      // and Rows widens it from column 0 to the whole row.
      orvane::platform::db::Query& q = busca->modelo().query();
      int linha = 0;
      for (q.first(); !q.eof(); q.next(), ++linha)
        if (q.field("NUDUPLICATA").asString() != "52/1")
          busca->grd()->view()->selectionModel()->select(busca->grd()->view()->model()->index(linha, 0),
                                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
      achadas = q.recordCount();
      // Read while the search is still open; returning Accepted then lets the form fetch the same
      // selection.
      selecionadas = busca->selecionadas().size();
      return static_cast<int>(QDialog::Accepted);
    }
    auto* f = dynamic_cast<fv::Tfrmmovbancario*>(&d);
    if (!f) return static_cast<int>(QDialog::Rejected);
    f->cbxmovimentacao()->setCurrentIndex(f->cbxmovimentacao()->findData(22));
    EXPECT_TRUE(f->btndocumento()->isVisible());
    f->btndocumento()->click();
    linhas = f->baixas().recordCount();
    f->edthistorico()->setText(QStringLiteral("RECEBIMENTO"));
    f->btnok()->click();
    return d.result();
  };
  tela.acao("actmovbancario")->trigger();
  EXPECT_TRUE(buscou);
  EXPECT_EQ(achadas, 3);
  EXPECT_EQ(selecionadas, 2u);
  EXPECT_EQ(linhas, 2) << ultima();
  // The inner select is ordered so that list() gives a stable text, and the cast drops the
  // decimals. Titles 5 and 6 appear with their full balances of 100 and 50.
  EXPECT_EQ(orvane::persistence::TGetSQL::getStr(
                "select list(cdduplicata || ':' || cast(vlbaixa as integer), ' ') from (select cdduplicata, vlbaixa "
                "from baixa where cdempresa=1 order by cdduplicata)"),
            "5:100 6:50")
      << ultima();
  // The title that was found but not selected keeps its balance of 70.
  EXPECT_EQ(orvane::persistence::TGetSQL::getInt("select count(*) from duplicata where cdduplicata=7 and vlsaldo=70"), 1);
}

// The bank-move form's settlement grid typed into: a fee changes the row's
// net and the move's value at once, a value above the title's balance comes
// back to the balance with its message, a part payment is kept as typed and
// a row deleted leaves the move; the columns are those of receivables.
TEST_F(TelaCaixa, TheMovesRowsAreEditedAndDeletedInTheirGrid) {
  script("INSERT INTO cliente (cdempresa, cdcliente, nmcliente, rzsocial, tppessoa) VALUES (1, 10, 'ALFA', 'ALFA LTDA', 'J');"
         "INSERT INTO movimentacao (cdempresa, cdmovimentacao, cdtpmodulo, nmmovimentacao) VALUES (1, 22, 3, "
         "'RECEBIMENTO');");
  for (auto [cd, numero, valor] : {std::tuple{5, "51/1", 100}, {6, "51/2", 50}})
    exec("insert into duplicata (cdempresa, cdduplicata, nuduplicata, cdstduplicata, cdtpduplicata, cdcliente, "
         "dtemissao, dtvencimento, dtprorrogacao, vlduplicata, vlsaldo) values (1, :c, :n, 1, 1, 10, current_date, "
         "current_date, current_date, :v, :v)",
         {{"c", cd}, {"n", std::string(numero)}, {"v", valor}});
  // The form is used directly, without the screen or a script. It is not run modally, so the test
  // can go on working with it after each step and read result() after "OK".
  fv::Tfrmmovbancario f;
  f.abrir("novo", 1, 0, "");
  f.show();
  f.cbxmovimentacao()->setCurrentIndex(f.cbxmovimentacao()->findData(22));
  // Return in the document field adds the title of that number as a row. Two titles of 100 and 50
  // make the 150,00 expected in the move's value.
  for (const char* n : {"51/1", "51/2"}) {
    f.edtdocumento()->setText(QString::fromUtf8(n));
    emit f.edtdocumento()->returnPressed();
  }
  orvane::platform::db::Dataset& b = f.baixas();
  ASSERT_EQ(b.recordCount(), 2) << ultima();
  EXPECT_EQ(f.edtvalor()->text(), QStringLiteral("150,00"));
  auto oculta = [&](const char* campo) {
    return f.grdbaixa()->view()->isColumnHidden(f.grdbaixa()->model().columnOf(campo));
  };
  for (const char* c : {"rzsocialautpagto", "vltaxa"}) EXPECT_TRUE(oculta(c)) << c;
  for (const char* c : {"rzsocialduplicata", "vljurosantecipacao", "vltarifa"}) EXPECT_FALSE(oculta(c)) << c;
  b.first();
  EXPECT_EQ(b.field("rzsocialduplicata").asString(), "ALFA LTDA");
  // Edits a cell the way the grid's editor would. The dataset counts records from 1 and the model
  // rows from 0, hence linha - 1. The record is made current before the write, and checkBrowseMode
  // posts the pending edit, so the row's net and the total can be read right after. A failed
  // ASSERT leaves only this lambda, not the test.
  auto celula = [&](int linha, const char* campo, double v) {
    orvane::platform::widgets::DatasetModel& m = f.grdbaixa()->model();
    b.setRecNo(linha);
    const int col = m.columnOf(campo);
    ASSERT_GE(col, 0) << campo;
    ASSERT_TRUE(m.setData(m.index(linha - 1, col), v, Qt::EditRole)) << campo;
    b.checkBrowseMode();
  };
  // A fee of 2 on the title of 50 gives a net of 48, and with the untouched 100 of the first row
  // the move becomes 148.
  celula(2, "vltarifa", 2);
  EXPECT_EQ(b.field("vlliquido").asCurrency(), orvane::core::Currency::fromUnits(48));
  EXPECT_EQ(f.edtvalor()->text(), QStringLiteral("148,00"));
  // 120 is more than the 100 open on title 51/1. The write itself succeeds; the correction is seen
  // afterwards, in the message and in the field's value.
  celula(1, "vlbaixa", 120);
  EXPECT_EQ(ultima(), "Valor da Baixa (120,00) maior que o valor do saldo (100,00) do documento 51/1.\r"
                      "Digite um valor menor ou igual a 100,00");
  b.setRecNo(1);
  EXPECT_EQ(b.field("vlbaixa").asCurrency(), orvane::core::Currency::fromUnits(100));
  // 60 is below the balance and stays. The move is now 60 + 48 = 108.
  celula(1, "vlbaixa", 60);
  EXPECT_EQ(f.edtvalor()->text(), QStringLiteral("108,00"));
  // The delete action works on the current record, so the second row is made current first. What
  // remains is the first row's 60.
  b.setRecNo(2);
  f.findChild<QAction*>("navbaixaexcluir")->trigger();
  ASSERT_EQ(b.recordCount(), 1);
  EXPECT_EQ(f.edtvalor()->text(), QStringLiteral("60,00"));
  f.btnok()->click();
  EXPECT_EQ(f.result(), QDialog::Accepted) << ultima();
  EXPECT_EQ(orvane::persistence::TGetSQL::getStr("select list(cdduplicata || ':' || cast(vlbaixa as integer) || ':' || "
                                                 "cdtpbaixa, ' ') from baixa where cdempresa=1"),
            "5:60:3");
  // The part payment of 60 leaves 40 of the title's 100 open.
  EXPECT_EQ(orvane::persistence::TGetSQL::getInt("select count(*) from duplicata where cdduplicata=5 and vlsaldo=40"), 1);
}

// A move made from a statement line of 300: a row of 299 keeps "OK"
// disabled with "Falta 1,00" in red, 300 enables it; a move of another module
// offers the "Link" of the line's category once.
TEST_F(TelaCaixa, AMoveFromAStatementLineIsConfirmedAtTheLinesValue) {
  script("INSERT INTO cliente (cdempresa, cdcliente, nmcliente, rzsocial, tppessoa) VALUES (1, 10, 'ALFA', 'ALFA LTDA', 'J');"
         "INSERT INTO movimentacao (cdempresa, cdmovimentacao, cdtpmodulo, nmmovimentacao) VALUES (1, 22, 3, "
         "'RECEBIMENTO');"
         "INSERT INTO movimentacao (cdempresa, cdmovimentacao, cdtpmodulo, nmmovimentacao) VALUES (1, 21, 5, 'PAGAMENTO');"
         "INSERT INTO tpextrato (cdempresa, cdtpextrato, nmtpextrato) VALUES (1, 1, 'CREDIT');"
         "INSERT INTO catextrato (cdempresa, cdcatextrato, nmcatextrato) VALUES (1, 1, 'DEPOSITO');"
         "INSERT INTO extrato (cdempresa, cdextrato, cdconta, dtemissao, nuextrato, cdtpextrato, cdcatextrato, "
         "cdnatureza, vldeposito, vlpagamento, vlextrato) VALUES (1, 7, 1, current_date, '123', 1, 1, 'C', 300, 0, 300);");
  exec("insert into duplicata (cdempresa, cdduplicata, nuduplicata, cdstduplicata, cdtpduplicata, cdcliente, "
       "dtemissao, dtvencimento, dtprorrogacao, vlduplicata, vlsaldo) values (1, 5, '51/1', 1, 1, 10, current_date, "
       "current_date, current_date, 300, 300)");
  {
    fv::Tfrmmovbancario f;
    f.abrir("extrato", 1, 7, "");
    f.show();
    EXPECT_TRUE(f.gbxextrato()->isVisible());
    EXPECT_TRUE(f.findChild<QLabel*>("lblextrato")->text().startsWith(QStringLiteral("Emissão ")));
    EXPECT_TRUE(f.findChild<QLabel*>("lblextrato")->text().contains(QStringLiteral("Categoria DEPOSITO   Número 123")));
    // findData gives -1 when the combo box has no entry with that code.
    EXPECT_EQ(f.cbxmovimentacao()->findData(21), -1) << "no debit types for a credit line";
    f.cbxmovimentacao()->setCurrentIndex(f.cbxmovimentacao()->findData(20));
    EXPECT_TRUE(f.btnlink()->isVisible());
    // The link ties movement type 20 to the line's type 1 and category 1. Once that row exists the
    // button has nothing left to offer and disappears.
    f.btnlink()->click();
    EXPECT_EQ(ultima(), "Link criado.");
    EXPECT_FALSE(f.btnlink()->isVisible()) << "the link exists now";
    EXPECT_EQ(orvane::persistence::TGetSQL::getInt(
                  "select count(*) from linkextrato where cdmovimentacao=20 and cdtpextrato=1 and cdcatextrato=1"),
              1);
    // The button stays hidden here for another reason than before: no link exists for type 22, but
    // its module settles titles.
    f.cbxmovimentacao()->setCurrentIndex(f.cbxmovimentacao()->findData(22));
    EXPECT_FALSE(f.btnlink()->isVisible()) << "receivables";
    f.edtdocumento()->setText(QStringLiteral("51/1"));
    emit f.edtdocumento()->returnPressed();
    orvane::platform::db::Dataset& b = f.baixas();
    ASSERT_EQ(b.recordCount(), 1) << ultima();
    orvane::platform::widgets::DatasetModel& m = f.grdbaixa()->model();
    b.first();
    // 300 of the line less 299 of the row leaves the 1,00 shown as missing. The form compares the
    // values after the edit is posted, so checkBrowseMode has to come before the checks.
    ASSERT_TRUE(m.setData(m.index(0, m.columnOf("vlbaixa")), 299, Qt::EditRole));
    b.checkBrowseMode();
    EXPECT_FALSE(f.btnok()->isEnabled());
    EXPECT_TRUE(f.lbldiferenca()->isVisible());
    EXPECT_EQ(f.lbldiferenca()->text(), QStringLiteral("Falta 1,00"));
    EXPECT_EQ(f.lbldiferenca()->styleSheet(), QStringLiteral("color: red"));
    ASSERT_TRUE(m.setData(m.index(0, m.columnOf("vlbaixa")), 300, Qt::EditRole));
    b.checkBrowseMode();
    EXPECT_TRUE(f.btnok()->isEnabled());
    EXPECT_FALSE(f.lbldiferenca()->isVisible());
    // Opened as the person sees it, the form fits a screen of 1366x768.
    EXPECT_LE(f.frameGeometry().width(), 1366);
    EXPECT_LE(f.frameGeometry().height(), 768);
    if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR"); dir && *dir)
      f.grab().save(QString::fromUtf8(dir) + QStringLiteral("/movbancario-extrato.png"));
    f.btnok()->click();
    EXPECT_EQ(f.result(), QDialog::Accepted) << ultima();
  }
  // Saving the move also marks the statement line as reconciled.
  EXPECT_EQ(orvane::persistence::TGetSQL::getStr("select boconciliado from extrato where cdextrato=7"), "S");
}

// The form laid out by the movement type: the cheque's number and payee, the
// history and the observation by the type's flags; a cheque number used on
// the account is refused as it is typed.
TEST_F(TelaCaixa, TheMoveFormFollowsItsMovementType) {
  // The three types cover the flags from different sides: 7 has the observation without the
  // history, 23 the history without the observation, and 20 was seeded with neither flag. Type 7
  // is updated and not inserted, as it is already in the base data.
  script("UPDATE movimentacao SET cdtpmodulo=5, bohistorico='N', boobservacao='S' WHERE cdempresa=1 AND "
         "cdmovimentacao=7;"
         "INSERT INTO movimentacao (cdempresa, cdmovimentacao, cdtpmodulo, nmmovimentacao, bohistorico, boobservacao) "
         "VALUES (1, 23, 6, 'DEPOSITO EM DINHEIRO', 'S', 'N');"
         "INSERT INTO movimentacao (cdempresa, cdmovimentacao, cdtpmodulo, nmmovimentacao) VALUES (1, 22, 3, "
         "'RECEBIMENTO');");
  // Puts cheque 000123 on account 1 before the form opens, for the last check of this test to run
  // into.
  fin::BalanceService::emTransacao([&](fin::BalanceService& sv) {
    fin::TMovBancario m;
    m.cdconta = 1;
    m.dtemissao = orvane::core::Date(orvane::persistence::session().serverTimestamp());
    m.cdnatureza = "D";
    m.cdmovimentacao = 7;
    m.numovbancario = "000123";
    m.vllancamento = orvane::core::Currency::fromUnits(10);
    sv.incluirMovimento(m);
  });
  // The form takes this flag from the session's company record, so changing the record in memory
  // is enough; no update of the database is needed.
  sessao->empresa.boplconta = "N";
  fv::Tfrmmovbancario f;
  f.abrir("novo", 1, 0, "");
  f.show();
  // What is expected for one movement type. The field numero stands for both the cheque's number
  // and its payee, which appear and vanish together.
  struct Caso {
    int tipo;
    bool numero, historico, observacao;
  };
  for (const Caso& k : {Caso{7, true, false, true}, Caso{23, false, true, false}, Caso{20, false, false, false}}) {
    f.cbxmovimentacao()->setCurrentIndex(f.cbxmovimentacao()->findData(k.tipo));
    EXPECT_EQ(f.edtnumero()->isVisible(), k.numero) << k.tipo;
    EXPECT_EQ(f.edtnominal()->isVisible(), k.numero) << k.tipo;
    EXPECT_EQ(f.edthistorico()->isVisible(), k.historico) << k.tipo;
    EXPECT_EQ(f.gbxobservacao()->isVisible(), k.observacao) << k.tipo;
    EXPECT_FALSE(f.grdbaixa()->isVisible()) << k.tipo;
    EXPECT_TRUE(f.edtvalor()->isEnabled()) << k.tipo;
    EXPECT_FALSE(f.edtnuplconta()->isVisible()) << k.tipo << ": the company keeps no chart of accounts";
  }
  // With the chart of accounts, a move takes an entry by its type's module:
  // the plain payments and deposits and modules 1, 2, 5 to 8, never a title's.
  sessao->empresa.boplconta = "S";
  // The flag changed while the form was already open, so the layout must be worked out anew on
  // each selection. The list starts with 7 because 20 is still selected, and choosing the current
  // index again would emit no change signal.
  for (const auto& [tipo, plano] : {std::pair{7, true}, std::pair{23, true}, std::pair{20, true}, std::pair{22, false}}) {
    f.cbxmovimentacao()->setCurrentIndex(f.cbxmovimentacao()->findData(tipo));
    EXPECT_EQ(f.edtnuplconta()->isVisible(), plano) << tipo;
  }
  sessao->empresa.boplconta = "N";
  EXPECT_FALSE(f.ckbconciliado()->isEnabled()) << "a bank account";
  // The same checkbox changes with the account alone, without reopening the form. The test then
  // goes back to account 1, where the cheque was entered.
  f.cbxconta()->setCurrentIndex(f.cbxconta()->findData(2));
  EXPECT_TRUE(f.ckbconciliado()->isEnabled()) << "the cash box";
  f.cbxconta()->setCurrentIndex(f.cbxconta()->findData(1));
  // Type 7 is chosen again because it is the one that shows the number field.
  f.cbxmovimentacao()->setCurrentIndex(f.cbxmovimentacao()->findData(7));
  f.edtnumero()->setFocus();
  QTest::keyClicks(f.edtnumero(), QStringLiteral("000123"));
  // The focus never leaves the field in this test, so the end of the editing is signalled by hand.
  emit f.edtnumero()->editingFinished();
  EXPECT_EQ(ultima(), "Número de cheque duplicado.");
}

// "Despesa": the payable dated by its issue and due dates, the move and the
// settlement by the settlement date; the supplier brings its chart account
// and cost centre, an inactive cost centre or a revenue account is refused.
TEST_F(TelaCaixa, TheExpenseTakesItsDatesChartAccountAndCostCentre) {
  // Account '1' is of nature 1 and account '2' of nature 2, the one an expense accepts. Cost
  // centre '1' is active and '2' is not. Supplier 20 brings account '2' and centre '1', so every
  // refusal below has a valid value to return to.
  script("UPDATE empresa SET boplconta='S', bocntcusto='S' WHERE cdempresa=1;"
         "INSERT INTO movimentacao (cdempresa, cdmovimentacao, cdtpmodulo, nmmovimentacao) VALUES (1, 40, 4, 'PAGAMENTO');"
         "INSERT INTO plconta (cdempresa, cdplconta, nunivel, nmplconta, cdnatureza, boativar) VALUES (1, 1, '1', "
         "'RECEITAS', 1, 'S');"
         "INSERT INTO plconta (cdempresa, cdplconta, nunivel, nmplconta, cdnatureza, boativar) VALUES (1, 2, '2', "
         "'DESPESAS', 2, 'S');"
         "INSERT INTO cntcusto (cdempresa, cdcntcusto, nunivel, nmcntcusto, boativar) VALUES (1, 1, '1', 'ADM', 'S');"
         "INSERT INTO cntcusto (cdempresa, cdcntcusto, nunivel, nmcntcusto, boativar) VALUES (1, 2, '2', 'VELHO', 'N');"
         "INSERT INTO fornecedor (cdempresa, cdfornecedor, nmfornecedor, rzsocial, nuplconta, nucntcusto) VALUES "
         "(1, 20, 'BETA', 'BETA SA', '2', '1');");
  fv::Tfrmcaixafinanceiro tela;
  tela.cbxconta()->setCurrentIndex(tela.cbxconta()->findData(1));
  roteiro.passos = [&](QDialog& d) {
    auto* f = dynamic_cast<fv::TfrmdlgDespesa*>(&d);
    if (!f) return static_cast<int>(QDialog::Rejected);
    EXPECT_TRUE(f->edtnuplconta()->isVisible());
    EXPECT_TRUE(f->edtnucntcusto()->isVisible());
    EXPECT_FALSE(f->btnlink()->isVisible()) << "statement use only";
    // With ORVANE_SCREENSHOT_DIR set, the dialog as a picture there.
    if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR")) f->grab().save(QString::fromUtf8(dir) + "/despesa.png");
    f->cbxmovimentacao()->setCurrentIndex(f->cbxmovimentacao()->findData(40));
    // The search button inside the supplier's code is drawn, and a click on
    // it takes the supplier chosen in the search.
    QToolButton* busca = nullptr;
    // A line edit can hold several tool buttons, some of them hidden. isVisibleTo asks whether the
    // button would be seen when the dialog is, which picks out the one that is drawn.
    for (QToolButton* b : f->edtpessoa()->findChildren<QToolButton*>())
      if (b->isVisibleTo(f)) busca = b;
    EXPECT_NE(busca, nullptr);
    if (busca) {
      // The button is painted into an image and the pixels darker than mid grey are counted. A
      // button that exists but draws only pale or empty content gives 0 and fails.
      const QImage img = busca->grab().toImage();
      int tinta = 0;
      for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) tinta += qGray(img.pixel(x, y)) < 128;
      EXPECT_GT(tinta, 0) << "a button nobody can see";
      // A function that returns supplier 20 stands in for the search window of that table. It is
      // removed right after the click so that it does not stay registered for later searches.
      orvane::ui::registrarPesquisaTabela("fornecedor", [] { return std::int64_t{20}; });
      QTest::mouseClick(busca, Qt::LeftButton);
      orvane::ui::removerPesquisaTabela("fornecedor");
      EXPECT_EQ(f->edtnmpessoa()->text(), QStringLiteral("BETA"));
    }
    // The name still holds "BETA" from the search, so the check that it is empty proves that an
    // unknown code clears it.
    f->edtpessoa()->setText(QStringLiteral("99"));
    emit f->edtpessoa()->editingFinished();
    EXPECT_EQ(ultima(), "Código 99 inexistente na tabela Fornecedor");
    EXPECT_TRUE(f->edtnmpessoa()->text().isEmpty());
    f->edtpessoa()->setText(QStringLiteral("20"));
    emit f->edtpessoa()->editingFinished();
    EXPECT_EQ(f->edtnmpessoa()->text(), QStringLiteral("BETA"));
    // Backspace in the name clears name and code; typing a name's beginning takes the supplier.
    QTest::keyClick(f->edtnmpessoa(), Qt::Key_Backspace);
    EXPECT_TRUE(f->edtpessoa()->text().isEmpty());
    EXPECT_TRUE(f->edtnmpessoa()->text().isEmpty());
    // Two typed letters are completed to "BETA" with the added "TA" selected, so a next key would
    // replace it. The code, the chart account and the cost centre come along with the name.
    QTest::keyClicks(f->edtnmpessoa(), QStringLiteral("be"));
    EXPECT_EQ(f->edtpessoa()->text(), QStringLiteral("20"));
    EXPECT_EQ(f->edtnmpessoa()->text(), QStringLiteral("BETA"));
    EXPECT_EQ(f->edtnmpessoa()->selectedText(), QStringLiteral("TA"));
    EXPECT_EQ(f->edtnuplconta()->text(), QStringLiteral("2"));
    EXPECT_EQ(f->lblnmplconta()->text(), QStringLiteral("DESPESAS"));
    EXPECT_EQ(f->lblnmcntcusto()->text(), QStringLiteral("ADM"));
    // Each case is a field, the text put in and the message it must bring. setText resets the line
    // edit's modified flag, so it is set again to make the text count as typed.
    for (const auto& [edit, texto, recusa] :
         {std::tuple{f->edtnucntcusto(), "2", "Centro de Custo VELHO está desativado."},
          std::tuple{f->edtnucntcusto(), "9", "Código 9 inexistente na tabela Centro Custo"}}) {
      edit->setText(QString::fromUtf8(texto));
      edit->setModified(true);
      emit edit->editingFinished();
      EXPECT_EQ(ultima(), recusa);
    }
    f->edtnuplconta()->setText(QStringLiteral("1"));
    f->edtnuplconta()->setModified(true);
    emit f->edtnuplconta()->editingFinished();
    EXPECT_TRUE(f->lblnmplconta()->text().isEmpty()) << "a revenue account on an expense";
    // The refused account and cost centre are replaced by valid ones before "OK"; the queries
    // after the trigger expect 2 and 1.
    f->edtnuplconta()->setText(QStringLiteral("2"));
    f->edtnuplconta()->setModified(true);
    emit f->edtnuplconta()->editingFinished();
    f->edtnucntcusto()->setText(QStringLiteral("1"));
    f->edtnucntcusto()->setModified(true);
    emit f->edtnucntcusto()->editingFinished();
    // The three dates are kept different so that a mix-up shows: issue today, due in 10 days,
    // settled yesterday. The queries below read them back as differences, which hold on any day.
    const QDate hoje = f->edtemissao()->date();
    f->edtvencimento()->setDate(hoje.addDays(10));
    f->edtbaixa()->setDate(hoje.addDays(-1));
    f->edtvalor()->setText(QStringLiteral("75,00"));
    f->edthistorico()->setText(QStringLiteral("ALUGUEL"));
    f->edtobservacao()->setPlainText(QStringLiteral("MARCO"));
    f->btnok()->click();
    return d.result();
  };
  tela.acao("actdespesa")->trigger();
  EXPECT_EQ(ultima(), "Despesa lançada.");
  EXPECT_EQ(getStr("select (dtvencimento - dtemissao) || ' ' || nuplconta || ' ' || nucntcusto || ' ' || dsobservacao "
                   "from autpagto"),
            "10 2 1 MARCO");
  // Issue less settlement date is 1 day both for the move and for the settlement, so neither took
  // the issue date. The final 2 is the chart account carried over to the move.
  EXPECT_EQ(getStr("select (a.dtemissao - m.dtemissao) || ' ' || (a.dtemissao - b.dtbaixa) || ' ' || m.cdplconta from "
                   "autpagto a join baixa b on b.cdautpagto=a.cdautpagto join movbancario m on m.cdmovbancario=b.cdmovbancario"),
            "1 1 2");
}

// The detail panel shows one tab by the module of the focused move: a
// receivable's settlement with "Juros Antecipação" and without "Taxa", a
// deposit's history; "Abrir" finds the move in the bank-move search and opens
// an unreconciled one for editing.
TEST_F(TelaCaixa, TheDetailTabFollowsTheMovesModuleAndAbrirSearchesTheMove) {
  script("INSERT INTO cliente (cdempresa, cdcliente, nmcliente, rzsocial, tppessoa) VALUES (1, 10, 'ALFA', 'ALFA LTDA', 'J');"
         "INSERT INTO movimentacao (cdempresa, cdmovimentacao, cdtpmodulo, nmmovimentacao) VALUES (1, 22, 3, "
         "'RECEBIMENTO');"
         "INSERT INTO movimentacao (cdempresa, cdmovimentacao, cdtpmodulo, nmmovimentacao) VALUES (1, 23, 6, "
         "'DEPOSITO EM DINHEIRO');");
  exec("insert into duplicata (cdempresa, cdduplicata, nuduplicata, cdstduplicata, cdtpduplicata, cdcliente, "
       "dtemissao, dtvencimento, dtprorrogacao, vlduplicata, vlsaldo) values (1, 5, '51/1', 1, 1, 10, current_date, "
       "current_date, current_date, 100, 100)");
  std::int32_t deposito = 0;
  // The rows are written through the service in one transaction, without forms. incluirMovimento
  // fills in the new code of the record it is given, so the settlement can refer to the receipt
  // only after that call. The receipt goes in first and becomes record 1 of the screen, the
  // deposit record 2.
  fin::BalanceService::emTransacao([&](fin::BalanceService& sv) {
    const orvane::core::Date hoje(orvane::persistence::session().serverTimestamp());
    fin::TMovBancario r;
    r.cdconta = 1;
    r.dtemissao = hoje;
    r.cdnatureza = "C";
    r.cdmovimentacao = 22;
    r.vllancamento = orvane::core::Currency::fromUnits(98);
    sv.incluirMovimento(r);
    fin::TBaixa b;
    b.cdduplicata = 5;
    b.cdmovbancario = r.cdmovbancario;
    b.vlbaixa = orvane::core::Currency::fromUnits(100);
    // 100 settled less 2 of early-payment interest gives the net of 98, the same amount as the
    // move. With the deposit of 40 the closing balance is 138.
    b.vljurosantecipacao = orvane::core::Currency::fromUnits(2);
    b.vlliquido = orvane::core::Currency::fromUnits(98);
    b.dtbaixa = b.dtapuracao = hoje;
    sv.incluirBaixa(b);
    fin::TMovBancario d;
    d.cdconta = 1;
    d.dtemissao = hoje;
    d.cdnatureza = "C";
    d.cdmovimentacao = 23;
    d.dshistorico = "SANGRIA DO CAIXA";
    d.vllancamento = orvane::core::Currency::fromUnits(40);
    sv.incluirMovimento(d);
    deposito = d.cdmovbancario;
  });
  fv::Tfrmcaixafinanceiro tela;
  tela.show();
  tela.cbxconta()->setCurrentIndex(tela.cbxconta()->findData(1));
  ASSERT_EQ(tela.qry().recordCount(), 2);
  // "Saldo" is captioned with the balance before the period and footed with
  // the closing balance; credits and a positive balance in blue and bold.
  {
    orvane::platform::widgets::DataGrid* g = tela.grade();
    const int saldo = g->model().columnOf("VLSALDO"), credito = g->model().columnOf("VLDEPOSITO"),
              debito = g->model().columnOf("VLPAGAMENTO");
    QAbstractItemModel* m = g->view()->model();
    EXPECT_EQ(m->headerData(saldo, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Saldo Anterior R$ 0,00"));
    EXPECT_EQ(g->footerText("VLSALDO"), QStringLiteral("R$ 138,00"));
    // The footer's colour is a number with blue in its highest byte, so 0xFF0000 is blue here, not
    // red.
    EXPECT_EQ(g->footerStyle("VLSALDO").color, std::optional<unsigned>(0xFF0000u)) << "a positive closing balance in blue";
    // Reduces a cell's look to words. A cell for which the model returns no brush or font gives a
    // default brush, which is black, and a font that is not bold, so it reads as "outra".
    auto estilo = [&](int linha, int coluna) {
      const QModelIndex i = m->index(linha, coluna);
      const QColor cor = i.data(Qt::ForegroundRole).value<QBrush>().color();
      return std::string(cor == QColor(Qt::blue) ? "azul" : cor == QColor(Qt::red) ? "vermelho" : "outra") +
             (i.data(Qt::FontRole).value<QFont>().bold() ? " negrito" : "");
    };
    EXPECT_EQ(estilo(0, credito), "azul negrito");
    EXPECT_EQ(estilo(0, saldo), "azul negrito");
    EXPECT_EQ(estilo(0, debito), "outra") << "R$ 0,00 keeps the grid's colour";
  }
  tela.qry().setRecNo(1);
  ASSERT_EQ(tela.abasDetalhe()->count(), 1);
  EXPECT_EQ(tela.abasDetalhe()->tabText(0), QStringLiteral("Contas a Receber"));
  auto oculta = [&](const char* campo) {
    return tela.gradeBaixas()->view()->isColumnHidden(tela.gradeBaixas()->model().columnOf(campo));
  };
  // The columns are shown and hidden for the focused move, so these checks need record 1, the
  // receipt, to be current.
  EXPECT_FALSE(oculta("VLJUROSANTECIPACAO"));
  EXPECT_TRUE(oculta("VLTAXA"));
  EXPECT_EQ(tela.qrybaixa().field("VLJUROSANTECIPACAO").asCurrency(), orvane::core::Currency::fromUnits(2));
  if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR"); dir && *dir) {
    tela.resize(1366, 700);
    tela.grab().save(QString::fromUtf8(dir) + QStringLiteral("/caixa-detalhe.png"));
  }
  tela.qry().setRecNo(2);
  ASSERT_EQ(tela.abasDetalhe()->count(), 1);
  EXPECT_EQ(tela.abasDetalhe()->tabText(0), QStringLiteral("Depósito"));
  EXPECT_TRUE(tela.findChild<QLabel*>("lblinfo")->text().contains(QStringLiteral("Histórico: SANGRIA DO CAIXA")));

  bool buscou = false, editou = false;
  // Serves two dialogs in turn, the search and then the form opened for the move found. The form
  // is rejected so that nothing is changed; it is only asked which move it has loaded.
  roteiro.passos = [&](QDialog& d) {
    if (auto* busca = dynamic_cast<orvane::ui::view::TfrmLocalizarMovBancario*>(&d)) {
      buscou = true;
      busca->findChild<QLineEdit*>("edtdshistorico")->setText(QStringLiteral("SANGRIA"));
      busca->btnFindClick();
      orvane::platform::db::Query& q = busca->modelo().query();
      EXPECT_TRUE(q.active()) << ultima();
      // Stopping with break leaves the query on the deposit, and the accepted search takes its
      // current record. Running to the end would leave it on no record.
      for (q.first(); !q.eof(); q.next())
        if (q.field("CDMOVBANCARIO").asInt64() == deposito) break;
      return static_cast<int>(QDialog::Accepted);
    }
    if (auto* f = dynamic_cast<fv::Tfrmmovbancario*>(&d)) {
      editou = f->controlador().mov.cdmovbancario == deposito;
      return static_cast<int>(QDialog::Rejected);
    }
    return static_cast<int>(QDialog::Rejected);
  };
  // The receipt is focused first, so finding the deposit current at the end proves that "Abrir"
  // moved the screen to it.
  tela.qry().setRecNo(1);
  tela.acao("actAbrir")->trigger();
  EXPECT_TRUE(buscou);
  EXPECT_TRUE(editou) << ultima();
  EXPECT_EQ(tela.qry().field("CDMOVBANCARIO").asInt64(), deposito);
}

// "Extrato Agregado": under each bank move the statement lines reconciled
// with it, the settlements' panel hidden meanwhile.
TEST_F(TelaCaixa, ExtratoAgregadoMostraAsLinhasConciliadasSobCadaMovimento) {
  exec("update conta set nuagencia='0001' where cdconta=1");
  script("INSERT INTO tpextrato (cdempresa, cdtpextrato, nmtpextrato) VALUES (1, 1, 'CREDIT');"
         "INSERT INTO catextrato (cdempresa, cdcatextrato, nmcatextrato) VALUES (1, 1, 'DEPOSITO');"
         "INSERT INTO extrato (cdempresa, cdextrato, cdconta, dtemissao, nuextrato, cdtpextrato, cdcatextrato, "
         "cdnatureza, vldeposito, vlextrato, vlsaldo, boconciliado) VALUES (1, 7, 1, current_date, '123', 1, 1, 'C', 300, "
         "300, 300, 'S');");
  // 0 means that no move has been noted yet. The loop keeps only the first code, the move of 300,
  // and the one of 50 stays without a statement line.
  std::int32_t conciliado = 0;
  fin::BalanceService::emTransacao([&](fin::BalanceService& sv) {
    for (double v : {300.0, 50.0}) {
      fin::TMovBancario m;
      m.cdconta = 1;
      m.dtemissao = orvane::core::Date(orvane::persistence::session().serverTimestamp());
      m.cdnatureza = "C";
      m.cdmovimentacao = 20;
      m.vllancamento = orvane::core::Currency::fromDouble(v);
      sv.incluirMovimento(m);
      if (!conciliado) conciliado = m.cdmovbancario;
    }
    sv.alterarColunasMovimento(1, conciliado, {{"cdextrato", std::int64_t{7}}, {"boconciliado", std::string("S")}});
  });
  fv::Tfrmcaixafinanceiro tela;
  tela.cbxconta()->setCurrentIndex(tela.cbxconta()->findData(1));
  ASSERT_EQ(tela.qry().recordCount(), 2);
  QAction* agregado = tela.acao("actextratoview");
  EXPECT_EQ(agregado->text(), QStringLiteral("Extrato Agregado"));
  EXPECT_EQ(agregado->shortcut().toString(), QStringLiteral("Ctrl+Shift+F4"));
  ASSERT_TRUE(agregado->isEnabled());
  agregado->trigger();
  ASSERT_TRUE(tela.extratoAgregado());
  orvane::platform::db::Dataset& e = tela.qryextratoview();
  // One detail row for two moves, as only the first has a statement line.
  ASSERT_EQ(e.recordCount(), 1);
  e.first();
  EXPECT_EQ(e.field("CDMOVBANCARIO").asInt64(), conciliado);
  EXPECT_EQ(e.field("NUEXTRATO").asString(), "123");
  EXPECT_EQ(e.field("NMTPEXTRATO").asString(), "CREDIT");
  EXPECT_EQ(e.field("NMCATEXTRATO").asString(), "DEPOSITO");
  EXPECT_EQ(e.field("VLDEPOSITO").asCurrency(), orvane::core::Currency::fromUnits(300));
  EXPECT_TRUE(tela.grade()->isExpanded(0)) << "the reconciled move";
  EXPECT_FALSE(tela.grade()->isExpanded(1)) << "a move without statement lines";
  EXPECT_FALSE(tela.gradeBaixas()->isVisible());
  // The same action switches the view off again, and the expanded row closes with it.
  agregado->trigger();
  EXPECT_FALSE(tela.extratoAgregado());
  EXPECT_FALSE(tela.grade()->isExpanded(0));
}

// "Depósito Identificado" of the settlement of a payable: the nine lines of
// the worksheet "deposito", opened for the person; a receivable's
// settlement has none.
TEST_F(TelaCaixa, DepositoIdentificadoDaBaixaDeUmContasAPagar) {
  // The supplier, its bank data, the invoice and the company's name are set here because each of
  // them ends up in a line of the worksheet.
  script("UPDATE empresa SET rzsocial='METALURGICA EXEMPLO LTDA' WHERE cdempresa=1;"
         "INSERT INTO fornecedor (cdempresa, cdfornecedor, nmfornecedor, rzsocial, nucnpj, cdbanco, nuagencia, "
         "nucntcorrente) VALUES (1, 20, 'ACO', 'ACO FORTE LTDA', '11.444.777/0001-61', 341, '0372', '70431-6');"
         "INSERT INTO entrada (cdempresa, cdentrada, nuentrada, dtemissao) VALUES (1, 8, '5012', '2026-03-02');"
         "INSERT INTO cliente (cdempresa, cdcliente, nmcliente, rzsocial, tppessoa) VALUES (1, 10, 'ALFA', 'ALFA LTDA', 'J');"
         "INSERT INTO movimentacao (cdempresa, cdmovimentacao, cdtpmodulo, nmmovimentacao) VALUES (1, 21, 1, 'PAGAMENTO');");
  exec("insert into autpagto (cdempresa, cdautpagto, nuautpagto, cdstautpagto, cdfornecedor, cdentrada, dtemissao, "
       "dtvencimento, dtprorrogacao, vlautpagto) values (1, 1, '5012/1', 1, 20, 8, '2026-03-02', current_date, "
       "current_date, 1234.5)");
  exec("insert into duplicata (cdempresa, cdduplicata, nuduplicata, cdstduplicata, cdtpduplicata, cdcliente, "
       "dtemissao, dtvencimento, dtprorrogacao, vlduplicata) values (1, 2, '77/1', 1, 1, 10, current_date, current_date, "
       "current_date, 80)");
  std::int32_t pagamento = 0, cdbaixa = 0;
  fin::BalanceService::emTransacao([&](fin::BalanceService& sv) {
    const orvane::core::Date hoje(orvane::persistence::session().serverTimestamp());
    // First a payment of 1234.5 that settles payable 1, then a receipt of 80 that settles
    // receivable 2, so the screen has one move of each kind, in that order.
    for (bool pagar : {true, false}) {
      fin::TMovBancario m;
      m.cdconta = 1;
      m.dtemissao = hoje;
      m.cdnatureza = pagar ? "D" : "C";
      m.cdmovimentacao = pagar ? 21 : 20;
      m.vllancamento = orvane::core::Currency::fromDouble(pagar ? 1234.5 : 80);
      sv.incluirMovimento(m);
      // The conditional below yields the member itself, so it sets either the payable's or the
      // receivable's code and leaves the other at its default.
      fin::TBaixa b;
      (pagar ? b.cdautpagto : b.cdduplicata) = pagar ? 1 : 2;
      b.cdmovbancario = m.cdmovbancario;
      b.vlbaixa = b.vlliquido = m.vllancamento;
      b.dtbaixa = b.dtapuracao = hoje;
      sv.incluirBaixa(b);
      // The move's code is needed to check which record is focused, and the settlement's code
      // becomes part of the file name.
      if (pagar) {
        pagamento = m.cdmovbancario;
        cdbaixa = b.cdbaixa;
      }
    }
  });
  fv::Tfrmcaixafinanceiro tela;
  tela.cbxconta()->setCurrentIndex(tela.cbxconta()->findData(1));
  ASSERT_EQ(tela.qry().recordCount(), 2);
  tela.qry().setRecNo(1);
  ASSERT_EQ(tela.qry().field("CDMOVBANCARIO").asInt64(), pagamento);
  // The screen is never shown in this test, so isVisible() would be false for every child;
  // isVisibleTo asks about the panel relative to its window.
  ASSERT_TRUE(tela.gradeBaixas()->isVisibleTo(&tela));
  ASSERT_EQ(tela.qrybaixa().recordCount(), 1);
  EXPECT_EQ(tela.qrybaixa().field("TITULO").asString(), "5012/1");
  EXPECT_EQ(tela.qrybaixa().field("PESSOA").asString(), "ACO FORTE LTDA");
  QAction* deposito = tela.acao("actdepositoidentificado");
  EXPECT_EQ(deposito->text(), QStringLiteral("Depósito Identificado"));
  ASSERT_TRUE(deposito->isEnabled());
  // The variable names the file in which the opener notes what it was asked to open. The file is
  // deleted before the trigger, so a path left by an earlier run cannot be taken for this one.
  const char* lista = std::getenv("ORVANE_ABERTOS");
  ASSERT_NE(lista, nullptr);
  std::filesystem::remove(lista);
  deposito->trigger();
  // The opener runs apart from the screen: its list is waited for.
  std::string aberto;
  // Looks again every 20 ms for at most 120 seconds. While the file does not exist or is empty,
  // getline leaves aberto empty and the loop goes on.
  for (const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(120);
       aberto.empty() && std::chrono::steady_clock::now() < limite;) {
    std::ifstream in(lista);
    std::getline(in, aberto);
    if (aberto.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ASSERT_FALSE(aberto.empty()) << ultima();
  const PlanilhaCx p = lerPlanilhaCx(aberto);
  EXPECT_EQ(p.aba, "deposito");
  // The bank's name is part of the base data, so it is read from its table and not written out
  // here.
  const std::string banco = getStr("select nmbanco from banco where cdbanco=341");
  // The maps are compared whole, so a tenth line in column A would fail as well. The amount 1234.5
  // must appear as "1.234,50" and the invoice's date with the day first.
  const std::map<int, std::string> esperado = {{1, "DEPOSITO IDENTIFICADO EM CONTA CORRENTE"},
                                               {2, "ACO FORTE LTDA"},
                                               {3, "CNPJ: 11.444.777/0001-61"},
                                               {4, "REFERENTE A NF Nº 5012, EMITIDA DIA 02/03/2026"},
                                               {5, banco},
                                               {6, "AGENCIA: 0372"},
                                               {7, "CONTA/C: 70431-6"},
                                               {8, "TOTAL 1.234,50"},
                                               {9, "IDENTIFICADOR: METALURGICA EXEMPLO LTDA"}};
  EXPECT_EQ(p.colunaA, esperado);
  // The number in the name is the settlement's code, not the move's: settlement 7 would give
  // deposito-identificado-7.xlsx.
  EXPECT_EQ(std::filesystem::path(aberto).filename(), "deposito-identificado-" + std::to_string(cdbaixa) + ".xlsx");
  // The receipt's move: a receivable's settlement, no deposit to identify.
  tela.qry().setRecNo(2);
  ASSERT_EQ(tela.qrybaixa().recordCount(), 1);
  EXPECT_EQ(tela.qrybaixa().field("PESSOA").asString(), "ALFA LTDA");
  // The same action object was enabled on record 1, so its state follows the focused move.
  EXPECT_FALSE(deposito->isEnabled());
  // Removes the workbook the action produced; a failed ASSERT above returns earlier and leaves it
  // on the disk.
  std::filesystem::remove(aberto);
}

}  // namespace
