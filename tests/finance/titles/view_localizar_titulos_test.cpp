// The receivable and payable searches offscreen, opened as "Abrir" opens
// them: the user's companies in "Empresa" and the actions on the row's
// company, "Alterar" over a selection, the PIS and COFINS criteria of a
// company with F100 settings, the slip e-mails; and the print menus of the
// renegotiation and instalment-plan forms.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QMenu>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QLabel>
#include <QHeaderView>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "core/errors.h"
#include "finance/titles/collection/controller/entradas.h"
#include "finance/titles/collection/view/cobranca.h"
#include "finance/titles/instalments/view/parcelamento.h"
#include "finance/titles/receivables/view/duplicata.h"
#include "finance/titles/renegotiations/view/negociacao.h"
#include "messaging/email/classe/formatar_email.h"
#include "messaging/email/view/dialogo_richedit.h"
#include "persistence/model/instalacao.h"
#include "persistence/model/main.h"
#include "platform/os/settings.h"
#include "platform/report/engine.h"
#include "platform/db/query.h"
#include "platform/widgets/column.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/widgetsurface.h"
#include "tests/finance/collection/fixture.h"
#include "tests/finance/collection/leitura.h"
#include "tests/platform/net/local_server.h"
#include "tests/support/smtp_server.h"
#include "tests/ui/fixture.h"
#include "tests/ui/foto.h"
#include "tests/ui/rodape.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/search/controller/pesquisas.h"
#include "ui/search/view/localizar_autpagto.h"
#include "ui/search/view/localizar_base.h"
#include "ui/search/view/localizar_duplicata.h"

namespace orvane::finance::titulostela {
namespace {

namespace fs = std::filesystem;

// The search dialog runs `passos`, the e-mail composer `compor`; the date dialog of "Alterar" takes `data`
// (or is cancelled) and notes its caption and prompt.
class RoteiroBusca : public ui::view::ExecucaoDialogo {
 public:
  // Steps for the search dialog; what they return becomes the dialog's result. Left empty, the
  // dialog counts as rejected.
  std::function<int(QDialog&)> passos;
  // Steps for the e-mail composer, which opens from inside `passos` or from a form. Left empty, it
  // is rejected and the message is not sent by the script.
  std::function<int(messaging::view::Tfrmdlgrichedit&)> compor;
  QDate data;
  bool aceitarData = true;
  // One "caption|prompt" entry per date dialog opened, such as "Alterar data do vencimento|Informe
  // a nova data do vencimento". Cancelled dialogs are noted too, so a test that counts them clears
  // the list first.
  std::vector<std::string> datas;
  // Replaces the modal run of a dialog: the steps are called directly and their result is handed
  // back. Calls nest, since an action triggered in `passos` may open the date dialog or the
  // composer, which arrives here again. The date dialog is told apart by its object name, the
  // composer by its type, and whatever remains is taken for the search.
  int executar(QDialog& d) override {
    if (d.objectName() == QStringLiteral("frmdlgdatabalanco")) {
      auto* lbl = d.findChild<QLabel*>("lbldti");
      datas.push_back(d.windowTitle().toStdString() + "|" + (lbl ? lbl->text().toStdString() : std::string()));
      d.findChild<QDateEdit*>("edtdti")->setDate(data);
      return aceitarData ? QDialog::Accepted : QDialog::Rejected;
    }
    // Shown without a modal loop, so that visibility checks, key events and layout work on a real
    // window while the steps run.
    d.show();
    if (auto* c = dynamic_cast<messaging::view::Tfrmdlgrichedit*>(&d)) return compor ? compor(*c) : QDialog::Rejected;
    return passos ? passos(d) : QDialog::Rejected;
  }
};

// The pages the print preview gets, written to a PDF.
class PaginaPdf : public platform::report::Previewer {
 public:
  // The path is fixed for the life of the object, so every preview writes to the same file and
  // texto() gives the latest one. It needs at least one preview before it.
  explicit PaginaPdf(fs::path pdf) : pdf_(std::move(pdf)) {}
  void preview(const platform::report::Document& d, const platform::report::PreviewOptions&) override {
    d.writePdf(pdf_, {});
    ++vezes;
  }
  std::string texto() const { return cobrancateste::textoDoPdf(pdf_.string()); }
  int vezes = 0;

 private:
  fs::path pdf_;
};

// Common ground of the search tests. The session is in company 1, user 1 may also enter company 2,
// and company 3 exists but is not the user's. Dialogs are run by `roteiro`, which each test fills
// with steps before it opens a search with PesquisarTabela.
class BuscaTitulos : public uitest::SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    // Company 1 gets no usuarioempresa row here: the session's own company is offered without one,
    // as the test of a user with a single company shows after deleting every row of that table.
    script(R"(
      UPDATE empresa SET boplconta='N', bocntcusto='N', borepresentante='N' WHERE cdempresa=1;
      INSERT INTO empresa (cdempresa, nmempresa, nucnpj) VALUES (2, 'FILIAL NORTE', '98.765.432/0001-10');
      INSERT INTO empresa (cdempresa, nmempresa, nucnpj) VALUES (3, 'OUTRO GRUPO', '11.444.777/0001-61');
      INSERT INTO usuarioempresa (cdusuario, cdempresa, dsskin) VALUES (1, 2, 'Standard');
    )");
    sessao->empresa.CarregarEmpresa(1);
    // The runner is borrowed by pointer and `roteiro` is a member of the fixture, so TearDown has
    // to withdraw it before the fixture is destroyed.
    ui::view::setExecucaoDialogo(&roteiro);
    view::registerTitleForms();
  }
  void TearDown() override {
    ui::view::setExecucaoDialogo(nullptr);
    // Search dialogs are kept between openings. They are dropped before the base class takes down
    // the session, so that none outlives it or carries its criteria into the next test.
    ui::view::TfrmLocalizarBase::DescartarInstancias();
    // Takes back the searches registered for these tables in SetUp, leaving the registry as the
    // next test expects to find it.
    for (const char* t : {"autpagto", "duplicata", "negociacao", "parcelamento"}) ui::removerPesquisaTabela(t);
    SessionFixture::TearDown();
  }
  // Give it the number of messages noted before an action, and it returns what was said since,
  // oldest first.
  std::vector<std::string> mensagensDesde(std::size_t antes) const {
    std::vector<std::string> out;
    for (std::size_t i = antes; i < person.messages().size(); ++i) out.push_back(person.messages()[i].text);
    return out;
  }
  // Sorted, so that expectations don't depend on the order of the grid. It walks the dataset to
  // its end: a test that then acts on the current row must first place the cursor with irPara().
  static std::vector<std::string> coluna(platform::db::Dataset& q, const char* campo) {
    std::vector<std::string> out;
    for (q.first(); !q.eof(); q.next()) out.push_back(q.field(campo).asString());
    std::sort(out.begin(), out.end());
    return out;
  }
  // The codes behind the entries, not their captions, in the order of the combo.
  static std::vector<qlonglong> itens(QComboBox* c) {
    std::vector<qlonglong> out;
    for (int i = 0; i < c->count(); ++i) out.push_back(c->itemData(i).toLongLong());
    return out;
  }
  // Leaves the cursor on the first row with that value. If there is none, the failure is recorded
  // and the cursor stays at the end, so the steps that follow have no meaningful row.
  static void irPara(platform::db::Dataset& q, const char* campo, const std::string& valor) {
    for (q.first(); !q.eof(); q.next())
      if (q.field(campo).asString() == valor) return;
    ADD_FAILURE() << valor << " not listed";
  }
  RoteiroBusca roteiro;
};

TEST_F(BuscaTitulos, TheSearchesOfferOnlyTheUsersCompaniesAndActInTheRowsCompany) {
  script(R"(
    INSERT INTO plconta (cdempresa, cdplconta, nunivel, nmplconta, cdnatureza) VALUES (1, 40, '1.01', 'VENDAS', 1);
    INSERT INTO plconta (cdempresa, cdplconta, nunivel, nmplconta, cdnatureza) VALUES (2, 41, '1.01', 'VENDAS', 1);
    INSERT INTO duplicata (cdempresa, cdduplicata, nuduplicata, cdstduplicata, cdtpduplicata, dtemissao, dtvencimento,
      vlduplicata, vlsaldo, vlbaixa) VALUES (1, 11, 'M1', 1, 1, '2025-03-01', '2025-04-01', 100, 100, 0);
    INSERT INTO duplicata (cdempresa, cdduplicata, nuduplicata, cdstduplicata, cdtpduplicata, dtemissao, dtvencimento,
      vlduplicata, vlsaldo, vlbaixa) VALUES (2, 12, 'F1', 1, 1, '2025-03-02', '2025-04-01', 100, 100, 0);
    INSERT INTO duplicata (cdempresa, cdduplicata, nuduplicata, cdstduplicata, cdtpduplicata, dtemissao, dtvencimento,
      vlduplicata, vlsaldo, vlbaixa) VALUES (2, 13, 'F2', 1, 1, '2025-03-03', '2025-04-01', 50, 50, 0);
    INSERT INTO duplicata (cdempresa, cdduplicata, nuduplicata, cdstduplicata, cdtpduplicata, dtemissao, dtvencimento,
      vlduplicata, vlsaldo, vlbaixa) VALUES (3, 14, 'X1', 1, 1, '2025-03-04', '2025-04-01', 70, 70, 0);
    INSERT INTO autpagto (cdempresa, cdautpagto, nuautpagto, cdstautpagto, dtemissao, dtvencimento, vlautpagto, vlsaldo,
      vlbaixa) VALUES (1, 81, 'PM1', 1, '2025-03-01', '2025-04-01', 100, 100, 0);
    INSERT INTO autpagto (cdempresa, cdautpagto, nuautpagto, cdstautpagto, dtemissao, dtvencimento, vlautpagto, vlsaldo,
      vlbaixa) VALUES (2, 82, 'PF1', 1, '2025-03-02', '2025-04-01', 100, 100, 0);
    INSERT INTO autpagto (cdempresa, cdautpagto, nuautpagto, cdstautpagto, dtemissao, dtvencimento, vlautpagto, vlsaldo,
      vlbaixa) VALUES (3, 83, 'PX1', 1, '2025-03-03', '2025-04-01', 100, 100, 0);
  )");
  // Nothing in this block runs yet: it is executed when PesquisarTabela opens the dialog, further
  // down. The same holds for the other assignments to `passos`.
  roteiro.passos = [&](QDialog& d) {
    auto& f = dynamic_cast<ui::view::TfrmLocalizarDuplicata&>(d);
    orvane::uitest::somasInteiras(*f.grd());  // the sums read whole before any search
    QComboBox* empresa = f.cbxempresa();
    EXPECT_TRUE(empresa->isVisibleTo(&f));
    EXPECT_EQ(itens(empresa), (std::vector<qlonglong>{1, 2})) << "company 3 is not the user's";
    EXPECT_EQ(empresa->currentData().toLongLong(), 1);
    try {
      // The combo doesn't offer company 3, but the model must refuse it as well, so that another
      // way of setting the company can't get round the user's rights.
      f.modelo().DefinirEmpresa(3);
      ADD_FAILURE() << "company 3 taken";
    } catch (const core::ValidationError& e) {
      EXPECT_STREQ(e.what(), "O usuário não tem acesso à empresa 3.");
    }
    platform::db::Query& q = f.modelo().query();
    f.findChild<QCheckBox*>("ckbsaldoaberto")->setChecked(true);
    f.btnFindClick();
    EXPECT_EQ(coluna(q, "NUDUPLICATA"), (std::vector<std::string>{"M1"}));
    // The code is wrapped as qlonglong because the entries carry their companies as 64-bit
    // numbers.
    empresa->setCurrentIndex(empresa->findData(QVariant::fromValue<qlonglong>(2)));
    f.btnFindClick();
    EXPECT_EQ(coluna(q, "NUDUPLICATA"), (std::vector<std::string>{"F1", "F2"}));

    // Settling and slips work in the session company; the chosen code follows the row.
    irPara(q, "NUDUPLICATA", "F2");
    EXPECT_EQ(f.modelo().Codigo(), 13);
    irPara(q, "NUDUPLICATA", "F1");
    EXPECT_EQ(f.modelo().Codigo(), 12);
    // The cursor is on F1 of company 2 while the session is in company 1. The refusal names both
    // the title and the company to enter, and the carnet below follows the same rule.
    f.findChild<QAction*>("actbaixar")->trigger();
    EXPECT_EQ(person.messages().back().text,
              "Não é possível baixar contas a receber de outra empresa (F1, empresa 2).\rEntre na empresa 2 para isso.");
    f.findChild<QAction*>("actemailcarne")->trigger();
    EXPECT_EQ(person.messages().back().text,
              "Não é possível emitir carnê de contas a receber de outra empresa (F1, empresa 2).\rEntre na empresa 2 "
              "para isso.");

    // The account comes from the row's company chart, for the whole selection at once.
    f.grd()->view()->selectAll();
    // Two answers for the account search, one for each trigger below. Level 1.01 exists in both
    // charts, as account 40 in company 1 and 41 in company 2, so the stored code shows which chart
    // was used. Level 9.99 exists in neither.
    busca.textos = {"9.99", "1.01"};
    const std::size_t antes = person.messages().size();
    f.findChild<QAction*>("actalterarplconta")->trigger();
    EXPECT_EQ(mensagensDesde(antes), (std::vector<std::string>{"Plano de contas 9.99 não cadastrado na empresa 2."}));
    // A level that isn't found must leave the whole selection untouched, and the complaint comes
    // once, not once for each title.
    EXPECT_EQ(getInt("select count(*) from duplicata where cdplconta is not null"), 0);
    f.findChild<QAction*>("actalterarplconta")->trigger();
    // Each entry is number, account, level and the user who made the change. Account 41 proves
    // that the chart of the titles' company was used and not that of the session.
    EXPECT_EQ(getStr("select list(nuduplicata || ':' || cdplconta || ':' || nuplconta || ':' || cdusuarioa, ' ') "
                     "from (select * from duplicata where cdplconta is not null order by cdduplicata)"),
              "F1:41:1.01:1 F2:41:1.01:1");

    // The manual title of company 2 is deleted there, as it stands when it is
    // deleted: one that a renegotiation took after the search stays.
    f.grd()->view()->clearSelection();
    irPara(q, "NUDUPLICATA", "F2");
    // The change is made behind the dialog, whose list still shows the title as free. The deletion
    // must look at the table again, not trust the row it has loaded.
    exec("update duplicata set cdnegociacaosaida=7 where cdduplicata=13");
    person.answer(core::ButtonYes);
    f.findChild<QAction*>("actexcluir")->trigger();
    EXPECT_EQ(person.messages().back().text, "Não pode excluir um contas a receber de uma negociação.");
    EXPECT_EQ(getInt("select count(*) from duplicata where cdduplicata=13"), 1);
    // With the link removed the same action goes through, which shows that the renegotiation alone
    // was holding the title back. The list must then drop the row without a new search.
    exec("update duplicata set cdnegociacaosaida=null where cdduplicata=13");
    person.answer(core::ButtonYes);
    f.findChild<QAction*>("actexcluir")->trigger();
    EXPECT_EQ(getInt("select count(*) from duplicata where cdduplicata=13"), 0);
    EXPECT_EQ(coluna(q, "NUDUPLICATA"), (std::vector<std::string>{"F1"}));
    return int(QDialog::Rejected);
  };
  // The steps reject the dialog, so no title is chosen and the search returns 0.
  EXPECT_EQ(ui::PesquisarTabela("duplicata"), 0);
  EXPECT_EQ(busca.chamadas, (std::vector<std::string>{"Pesquisar plconta 0", "Pesquisar plconta 0"}));

  // The report prints nothing but the filter it receives, so the text of the PDF shows which
  // titles and which company were asked for.
  exec("update or insert into report (cdreport, cdstreport, nmreport, dsrelatorio, dsscript, boimprimirdireto, "
       "nucopia) values (542, 1, 'RECIBO', 'select nuautpagto from autpagto', :m, 'V', 0) matching (cdreport)",
       {{"m", std::string("band title T height=8\n  text W x=0 y=0 w=190 h=8 value=\"[vWhere]\"\n")}});
  // The process number in the name keeps test programs running at the same time from writing to
  // each other's file.
  PaginaPdf pagina(fs::temp_directory_path() / ("recibo-" + std::to_string(::getpid()) + ".pdf"));
  platform::report::setPreviewer(&pagina);
  // Withdraws the previewer on every way out of the test, a failed assertion included. It is
  // declared after `pagina`, so it is destroyed first and the global pointer never refers to a
  // dead object.
  struct Limpar {
    ~Limpar() { platform::report::setPreviewer(nullptr); }
  } limpar;
  roteiro.passos = [&](QDialog& d) {
    auto& f = dynamic_cast<ui::view::TfrmLocalizarAutPagto&>(d);
    QComboBox* empresa = f.cbxempresa();
    EXPECT_EQ(itens(empresa), (std::vector<qlonglong>{1, 2}));
    platform::db::Query& q = f.modelo().query();
    f.findChild<QCheckBox*>("ckbsaldoaberto")->setChecked(true);
    empresa->setCurrentIndex(empresa->findData(QVariant::fromValue<qlonglong>(2)));
    f.btnFindClick();
    EXPECT_EQ(coluna(q, "NUAUTPAGTO"), (std::vector<std::string>{"PF1"}));
    irPara(q, "NUAUTPAGTO", "PF1");
    // The receipt of the row's company.
    f.findChild<QAction*>("actrecibo")->trigger();
    // The filter must carry company 2 as well as title 82, although the session is in company 1.
    EXPECT_NE(pagina.texto().find("where autpagto.cdautpagto in(82) and autpagto.cdempresa=2"), std::string::npos)
        << pagina.texto();
    f.findChild<QAction*>("actbaixa")->trigger();
    EXPECT_EQ(person.messages().back().text,
              "Não é possível baixar contas a pagar de outra empresa (PF1, empresa 2).\rEntre na empresa 2 para isso.");
    person.answer(core::ButtonYes);
    // Unlike settling, deleting is allowed from another company: the payable of company 2 goes
    // without the user entering that company.
    f.findChild<QAction*>("actexcluir")->trigger();
    EXPECT_EQ(getInt("select count(*) from autpagto where cdautpagto=82"), 0);
    // "Limpar Critério" goes back to the session company.
    f.LimparCriterio();
    EXPECT_EQ(empresa->currentData().toLongLong(), 1);
    f.findChild<QCheckBox*>("ckbsaldoaberto")->setChecked(true);
    f.btnFindClick();
    EXPECT_EQ(coluna(q, "NUAUTPAGTO"), (std::vector<std::string>{"PM1"}));
    return int(QDialog::Rejected);
  };
  EXPECT_EQ(ui::PesquisarTabela("autpagto"), 0);
}

TEST_F(BuscaTitulos, TheEmpresaChoiceIsHiddenForAUserOfOneCompany) {
  exec("delete from usuarioempresa");
  // The expectations live inside the steps and would be silently skipped if the dialog never
  // opened. This flag, checked at the end, rules that out.
  bool visto = false;
  roteiro.passos = [&](QDialog& d) {
    auto& f = dynamic_cast<ui::view::TfrmLocalizarDuplicata&>(d);
    visto = true;
    EXPECT_FALSE(f.cbxempresa()->isVisibleTo(&f));
    EXPECT_EQ(itens(f.cbxempresa()), (std::vector<qlonglong>{1}));
    return int(QDialog::Rejected);
  };
  ui::PesquisarTabela("duplicata");
  EXPECT_TRUE(visto);
}

// "Alterar" of the payables search over the whole selection: each action's
// rule per title, the messages in grid order (latest issue first), the change stamps, a cancelled
// date changing nothing, and the action withheld from a user without the right.
TEST_F(BuscaTitulos, ThePayablesDateActionsChangeWhatTheirRuleAllowsAndTellTheRest) {
  // Four titles, each with its own standing: D1 is free, D2 came from purchase 5, D3 was settled
  // in part on 5 March, and D4 was issued on 25 March, after its due date of the 10th. The DELETE
  // at the top lets every case start from the same rows.
  const char* titulos = R"(
    DELETE FROM autpagto;
    INSERT INTO autpagto (cdempresa, cdautpagto, nuautpagto, cdstautpagto, dtemissao, dtentrada, dtvencimento,
      dtprorrogacao, vlautpagto, vlsaldo, vlbaixa, cdentrada) VALUES (1, 91, 'D1', 1, '2025-03-04', '2025-03-04',
      '2025-04-01', '2025-04-01', 100, 100, 0, 0);
    INSERT INTO autpagto (cdempresa, cdautpagto, nuautpagto, cdstautpagto, dtemissao, dtentrada, dtvencimento,
      dtprorrogacao, vlautpagto, vlsaldo, vlbaixa, cdentrada) VALUES (1, 92, 'D2', 1, '2025-03-03', '2025-03-03',
      '2025-04-01', '2025-04-01', 100, 100, 0, 5);
    INSERT INTO autpagto (cdempresa, cdautpagto, nuautpagto, cdstautpagto, dtemissao, dtentrada, dtvencimento,
      dtprorrogacao, dtbaixa, vlautpagto, vlsaldo, vlbaixa, cdentrada) VALUES (1, 93, 'D3', 4, '2025-03-02',
      '2025-03-02', '2025-04-01', '2025-04-01', '2025-03-05', 100, 60, 40, 0);
    INSERT INTO autpagto (cdempresa, cdautpagto, nuautpagto, cdstautpagto, dtemissao, dtentrada, dtvencimento,
      dtprorrogacao, vlautpagto, vlsaldo, vlbaixa, cdentrada) VALUES (1, 94, 'D4', 1, '2025-03-25', '2025-03-25',
      '2025-03-10', '2025-03-10', 100, 100, 0, 0);
  )";
  const std::string nota = "faz parte de uma nota fiscal de compra.\rAlteração será ignorada para este contas a pagar.";
  // First case, due date to 20 March: D1 and D2 change, and their prorogation follows. The partly
  // settled D3 stays as it was, and so does D4, issued later than the new date. Neither is
  // mentioned in a message, so the expected list is empty and two titles count as changed.
  struct Caso {
    const char* acao;
    QDate data;
    std::vector<std::string> datas;  // the date dialog's caption and prompt
    // Second case, issue date to 15 March: D1 alone changes, and its entry date follows. D4 falls
    // due on the 10th, before the new issue; D2 belongs to a purchase; D3 was settled on the 5th.
    std::vector<std::string> esperado;  // number, issue, entry, due and prorogation dates, in code order
    // In grid order, not code order: D4, issued on the 25th, comes before D2 of the 3rd and D3 of
    // the 2nd. D1 stands between D4 and D2 but says nothing.
    std::vector<std::string> mensagens;
    // Third case, issue date taken from each title's own due date: D1 goes to 1 April and D4 back
    // to 10 March, so two change. D2 is left out for its purchase, and D3 because its settlement
    // of 5 March comes before its due date. No date is asked for, hence the null date and the
    // empty dialog list.
    int alterados;
  } casos[] = {
      {"actalterarvencimento",
       QDate(2025, 3, 20),
       {"Alterar data do vencimento|Informe a nova data do vencimento"},
       {"D1 2025-03-04 2025-03-04 2025-03-20 2025-03-20", "D2 2025-03-03 2025-03-03 2025-03-20 2025-03-20",
        "D3 2025-03-02 2025-03-02 2025-04-01 2025-04-01", "D4 2025-03-25 2025-03-25 2025-03-10 2025-03-10"},
       {},
       2},
      {"actalteraremissao",
       QDate(2025, 3, 15),
       {"Alterar data de emissão|Informe a nova data de emissão"},
       {"D1 2025-03-15 2025-03-15 2025-04-01 2025-04-01", "D2 2025-03-03 2025-03-03 2025-04-01 2025-04-01",
        "D3 2025-03-02 2025-03-02 2025-04-01 2025-04-01", "D4 2025-03-25 2025-03-25 2025-03-10 2025-03-10"},
       {"O contas a pagar D4 está com a data de vencimento 10/03/2025 está menor do que a nova data de emissão.",
        "O contas a pagar D2 " + nota,
        "O contas a pagar D3 está com a data da baixa 05/03/2025 está menor do que a nova data de emissão."},
       1},
      {"actemissaovencimento",
       QDate(),
       {},
       {"D1 2025-04-01 2025-04-01 2025-04-01 2025-04-01", "D2 2025-03-03 2025-03-03 2025-04-01 2025-04-01",
        "D3 2025-03-02 2025-03-02 2025-04-01 2025-04-01", "D4 2025-03-10 2025-03-10 2025-03-10 2025-03-10"},
       {"O contas a pagar D2 " + nota,
        "O contas a pagar D3 está com a data da baixa 05/03/2025 está menor do que a data de vencimento."},
       2},
  };
  // Reads the table with a query of its own, so the comparison is with what was stored and not
  // with what the dialog shows.
  auto linhas = [&] {
    std::vector<std::string> out;
    platform::db::Query q(conn);
    q.open("select nuautpagto || ' ' || dtemissao || ' ' || dtentrada || ' ' || dtvencimento || ' ' || dtprorrogacao "
           "from autpagto order by cdautpagto");
    for (q.first(); !q.eof(); q.next()) out.push_back(q.field(0).asString());
    return out;
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.acao);
    // Run for every case, because the previous one has changed the dates and stamped the rows.
    testkit::comMarcaDeSaldos(conn, titulos);  // D3 partly paid, as the balance service leaves it
    roteiro.datas.clear();
    roteiro.data = c.data;
    std::vector<std::string> mensagens;
    roteiro.passos = [&](QDialog& d) {
      auto& f = dynamic_cast<ui::view::TfrmLocalizarAutPagto&>(d);
      f.findChild<QCheckBox*>("ckbsaldoaberto")->setChecked(true);
      f.btnFindClick();
      f.grd()->view()->selectAll();
      // The case whose action asks for no date has nothing to cancel and skips this round.
      if (!c.datas.empty()) {
        // Cancelling the date changes nothing.
        roteiro.aceitarData = false;
        f.findChild<QAction*>(c.acao)->trigger();
        EXPECT_EQ(getInt("select count(*) from autpagto where tsalteracao is not null"), 0);
        roteiro.aceitarData = true;
      }
      // The cancelled round has already noted its dialog. Without this the expected single entry
      // would appear twice.
      roteiro.datas.clear();
      const std::size_t antes = person.messages().size();
      f.findChild<QAction*>(c.acao)->trigger();
      mensagens = mensagensDesde(antes);
      return int(QDialog::Rejected);
    };
    ui::PesquisarTabela("autpagto");
    EXPECT_EQ(roteiro.datas, c.datas);
    EXPECT_EQ(linhas(), c.esperado);
    EXPECT_EQ(mensagens, c.mensagens);
    // The count joins the time stamp and the user, so a title changed without either of them is
    // missing from it, and a title left alone but stamped would raise it.
    EXPECT_EQ(getInt("select count(*) from autpagto where tsalteracao is not null and cdusuarioa=1"), c.alterados)
        << "the titles changed carry the change stamps";
  }

  // "Plano de Contas" on the whole selection.
  script("INSERT INTO plconta (cdempresa, cdplconta, nunivel, nmplconta, cdnatureza) VALUES (1, 50, '2.01', 'FRETES', 2)");
  busca.textos = {"2.01"};
  roteiro.passos = [&](QDialog& d) {
    auto& f = dynamic_cast<ui::view::TfrmLocalizarAutPagto&>(d);
    f.btnFindClick();
    f.grd()->view()->selectAll();
    f.findChild<QAction*>("actalterarplconta")->trigger();
    return int(QDialog::Rejected);
  };
  ui::PesquisarTabela("autpagto");
  // One distinct value means that no title of the selection received another account or level.
  EXPECT_EQ(getStr("select list(distinct cdplconta || ':' || nuplconta) from autpagto"), "50:2.01");

  // Without the right the action is not offered.
  ui::view::TfrmLocalizarBase::DescartarInstancias();
  // The rights are changed after the kept dialog was discarded, so the next opening builds a new
  // one under them.
  direitos({{"frmLocalizarAutPagto", "actalterarvencimento", "N", "S"}});
  bool desligada = false;
  roteiro.passos = [&](QDialog& d) {
    desligada = !d.findChild<QAction*>("actalterarvencimento")->isEnabled();
    return int(QDialog::Rejected);
  };
  ui::PesquisarTabela("autpagto");
  EXPECT_TRUE(desligada);
}

TEST_F(BuscaTitulos, ThePisAndCofinsCriteriaAreOfferedOnlyWithF100Settings) {
  // C50 carries figures that agree with each other: 1.65% of 1,000 is 16.50 and 7.6% is 76. C70
  // has zeros throughout, so every range used below separates the two titles.
  script(R"(
    INSERT INTO empresaf100 (cdempresa, nustpis, nustcofins) VALUES (1, '50', '50');
    INSERT INTO autpagto (cdempresa, cdautpagto, nuautpagto, cdstautpagto, dtemissao, dtvencimento, vlautpagto, vlsaldo,
      vlbaixa, nustpis, alpis, vlbasepis, vlpis, nustcofins, alcofins, vlbasecofins, vlcofins) VALUES (1, 61, 'C50', 1,
      '2025-03-01', '2025-04-01', 1000, 1000, 0, '50', 1.65, 1000, 16.5, '50', 7.6, 1000, 76);
    INSERT INTO autpagto (cdempresa, cdautpagto, nuautpagto, cdstautpagto, dtemissao, dtvencimento, vlautpagto, vlsaldo,
      vlbaixa, nustpis, alpis, vlbasepis, vlpis, nustcofins, alcofins, vlbasecofins, vlcofins) VALUES (1, 62, 'C70', 1,
      '2025-03-02', '2025-04-01', 500, 500, 0, '70', 0, 0, 0, '70', 0, 0, 0);
  )");
  struct Caso {
    const char* nome;
    std::function<void(QDialog&)> preencher;
    std::vector<std::string> esperado;
  };
  // Returns a step to be run later, once a dialog exists. The names are captured by value, as the
  // arguments are gone by then; the string literals they point to last as long as the program.
  auto st = [](const char* combo, const char* valor) {
    return [=](QDialog& d) {
      auto* c = d.findChild<QComboBox*>(combo);
      c->setCurrentIndex(c->findData(QString::fromLatin1(valor)));
    };
  };
  // The two ends of a range are edits with the same name plus "i" and "f". Both ends are
  // inclusive: 1.65 to 1.65 still finds C50. The range 8 to 9 finds nothing, since the COFINS
  // rates stored are 7.6 and 0.
  auto faixa = [](const char* nome, double de, double ate) {
    return [=](QDialog& d) {
      d.findChild<QDoubleSpinBox*>(QString::fromLatin1(nome) + "i")->setValue(de);
      d.findChild<QDoubleSpinBox*>(QString::fromLatin1(nome) + "f")->setValue(ate);
    };
  };
  const Caso casos[] = {
      {"ST PIS 50", st("cbxnustpis", "50"), {"C50"}},
      {"ST COFINS 70", st("cbxnustcofins", "70"), {"C70"}},
      {"PIS rate", faixa("edtalpis", 1.65, 1.65), {"C50"}},
      {"PIS base", faixa("edtvlbasepis", 900, 1100), {"C50"}},
      {"COFINS value", faixa("edtvlcofins", 70, 80), {"C50"}},
      {"COFINS rate above", faixa("edtalcofins", 8, 9), {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    std::vector<std::string> achados;
    roteiro.passos = [&](QDialog& d) {
      auto& f = dynamic_cast<ui::view::TfrmLocalizarAutPagto&>(d);
      // Checked for every case, although the same kept dialog is opened again each time.
      EXPECT_TRUE(d.windowState() & Qt::WindowMaximized) << "the payables search opens maximized";
      EXPECT_TRUE(d.findChild<QGroupBox*>("gbxpis")->isVisibleTo(&d));
      EXPECT_TRUE(d.findChild<QGroupBox*>("gbxcofins")->isVisibleTo(&d));
      for (const char* par : {"edtalpisi", "edtalcofinsi"}) {
        QString rotulo;
        // The caption is looked up through its buddy, which ties "Aliquota" to the first edit of
        // the range instead of to any label with that text.
        for (QLabel* l : d.findChildren<QLabel*>())
          if (l->buddy() && l->buddy()->objectName() == par) rotulo = l->text();
        EXPECT_EQ(rotulo.toStdString(), "Aliquota") << par;
      }
      // The tax boxes beside the criteria: the whole search fits a 1366x768 screen.
      EXPECT_LE(d.minimumSizeHint().width(), 1366);
      EXPECT_LE(d.minimumSizeHint().height(), 768);
      orvane::uitest::fotografar(d, "localizar-autpagto-pis");
      // Maximized again after the picture, because the dialog is kept and the next case expects to
      // find it that way on opening.
      d.setWindowState(d.windowState() | Qt::WindowMaximized);
      // The kept dialog still holds the criteria of the previous case. Without clearing them, ST
      // PIS 50 would be combined with ST COFINS 70 and find neither title.
      f.LimparCriterio();
      c.preencher(d);
      f.btnFindClick();
      achados = coluna(f.modelo().query(), "NUAUTPAGTO");
      return int(QDialog::Rejected);
    };
    ui::PesquisarTabela("autpagto");
    EXPECT_EQ(achados, c.esperado);
  }
  // Captions of the visible tax columns in grid order. The caller compares the whole list, so a
  // missing, extra or misplaced column shows up.
  auto visiveis = [](ui::view::TfrmLocalizarAutPagto& f) {
    std::vector<std::string> out;
    for (const auto& col : f.grd()->columns())
      if (col.visible && (col.caption.find("PIS") != std::string::npos || col.caption.find("COFINS") != std::string::npos))
        out.push_back(col.caption);
    return out;
  };
  roteiro.passos = [&](QDialog& d) {
    EXPECT_EQ(visiveis(dynamic_cast<ui::view::TfrmLocalizarAutPagto&>(d)),
              (std::vector<std::string>{"ST PIS", "Base PIS", "% PIS", "PIS", "ST COFINS", "Base COFINS", "% COFINS",
                                        "COFINS"}));
    return int(QDialog::Rejected);
  };
  ui::PesquisarTabela("autpagto");

  // Without the settings the tabs and columns are hidden and their criteria stay empty.
  exec("delete from empresaf100");
  // The kept dialog was built while the company had its settings. It is discarded so that the next
  // one is built without them.
  ui::view::TfrmLocalizarBase::DescartarInstancias();
  view::registerTitleForms();
  std::vector<std::string> achados;
  roteiro.passos = [&](QDialog& d) {
    auto& f = dynamic_cast<ui::view::TfrmLocalizarAutPagto&>(d);
    EXPECT_FALSE(d.findChild<QGroupBox*>("gbxpis")->isVisibleTo(&d));
    EXPECT_TRUE(visiveis(f).empty());
    // The criterion is set although its group is hidden. Both titles must come back all the same,
    // so a hidden criterion can't narrow the search.
    st("cbxnustpis", "50")(d);
    f.findChild<QCheckBox*>("ckbsaldoaberto")->setChecked(true);
    f.btnFindClick();
    achados = coluna(f.modelo().query(), "NUAUTPAGTO");
    return int(QDialog::Rejected);
  };
  ui::PesquisarTabela("autpagto");
  EXPECT_EQ(achados, (std::vector<std::string>{"C50", "C70"}));
}

// "Cond. Pagto", "Centro Custo" and "Plano Conta" of the payables search: F11
// opens the payment-terms search or the level tree (expense accounts), the
// edit takes the code or level and its label the name; a typed level that
// names nothing is refused on leaving the edit; the search finds the titles
// of the account and cost centre typed.
TEST_F(BuscaTitulos, ThePayablesCriteriaOfTermsCostCentreAndAccountSearchAndNameTheirCodes) {
  // Both titles belong to cost centre 7, but OF2 has no account. A search by centre and account
  // together must therefore find OF1 alone; if the account were ignored, both would appear.
  script(R"(
    INSERT INTO condpagto (cdempresa, cdcondpagto, nmcondpagto) VALUES (1, 3, '30 DIAS');
    INSERT INTO cntcusto (cdempresa, cdcntcusto, nunivel, nmcntcusto, boativar) VALUES (1, 7, '1.02', 'OFICINA', 'S');
    INSERT INTO plconta (cdempresa, cdplconta, nunivel, nmplconta, cdnatureza) VALUES (1, 50, '2.01', 'FRETES', 2);
    INSERT INTO autpagto (cdempresa, cdautpagto, nuautpagto, cdstautpagto, dtemissao, dtvencimento, vlautpagto, vlsaldo,
      vlbaixa, cdcntcusto, cdplconta) VALUES (1, 71, 'OF1', 1, '2025-03-01', '2025-04-01', 100, 100, 0, 7, 50);
    INSERT INTO autpagto (cdempresa, cdautpagto, nuautpagto, cdstautpagto, dtemissao, dtvencimento, vlautpagto, vlsaldo,
      vlbaixa, cdcntcusto) VALUES (1, 72, 'OF2', 1, '2025-03-02', '2025-04-01', 100, 100, 0, 7);
  )");
  std::vector<std::string> achados, rotulos;
  std::string recusa;
  roteiro.passos = [&](QDialog& d) {
    auto& f = dynamic_cast<ui::view::TfrmLocalizarAutPagto&>(d);
    auto* condpagto = d.findChild<QLineEdit*>("edtcdcondpagto");
    auto* cntcusto = d.findChild<QLineEdit*>("edtnucntcusto");
    auto* plconta = d.findChild<QLineEdit*>("edtnuplconta");
    auto* compra = d.findChild<QLineEdit*>("edtnuentrada");
    if (!condpagto || !cntcusto || !plconta || !compra) {
      ADD_FAILURE() << "criteria edits missing";
      return int(QDialog::Rejected);
    }
    // Answers for the searches opened by F11. The terms take a code; the two trees take levels
    // from one shared list, so the key presses below must keep this order: cost centre first, then
    // account.
    busca.codigos = {3};
    busca.textos = {"1.02", "2.01"};
    QTest::keyClick(condpagto, Qt::Key_F11);
    QTest::keyClick(cntcusto, Qt::Key_F11);
    QTest::keyClick(plconta, Qt::Key_F11);
    // Each edit is followed by the label beside it, so the expected list reads as pairs of code or
    // level and name.
    for (const char* e : {"edtcdcondpagto", "lblnmcondpagto", "edtnucntcusto", "lblnmcntcusto", "edtnuplconta",
                          "lblnmplconta"})
      rotulos.push_back(f.surface().text(e));
    EXPECT_LE(d.minimumSizeHint().height(), 768) << "the list and buttons stay on a 1366x768 screen";
    // With ORVANE_SCREENSHOT_DIR set, the criteria with their names as a picture.
    if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR")) {
      d.resize(1366, 768);
      QApplication::processEvents();
      d.grab().save(QString::fromUtf8(dir) + "/localizar-autpagto-criterios.png");
    }
    // These keys go through the edit's input filter, which setText() would bypass. The letter is
    // dropped and "12" remains.
    QTest::keyClicks(compra, "12a");  // the purchase number takes digits only
    rotulos.push_back(compra->text().toStdString());
    compra->clear();
    condpagto->clear();  // the terms are those of a purchase: these titles have none
    f.btnFindClick();
    achados = coluna(f.modelo().query(), "NUAUTPAGTO");
    // A level that names no account is refused as the edit is left.
    plconta->clear();
    QTest::keyClicks(plconta, "9.99");
    const std::size_t antes = person.messages().size();
    // The event is sent by hand, so the check on leaving the edit runs even where the offscreen
    // window doesn't hold the keyboard focus.
    QFocusEvent saida(QEvent::FocusOut);
    QApplication::sendEvent(plconta, &saida);
    const auto m = mensagensDesde(antes);
    // An empty text stands for no message at all, which then fails the comparison at the end
    // instead of reading an old message.
    recusa = m.empty() ? std::string() : m.back();
    return int(QDialog::Rejected);
  };
  ui::PesquisarTabela("autpagto");
  EXPECT_EQ(rotulos, (std::vector<std::string>{"3", "30 DIAS", "1.02", "OFICINA", "2.01", "FRETES", "12"}));
  // The calls in the order of the keys. The 2 after plconta matches the cdnatureza of the expense
  // account inserted above; the receivables search asks for 1.
  EXPECT_EQ(busca.chamadas, (std::vector<std::string>{"Localizar condpagto ", "PesquisarSql cntcusto",
                                                      "Pesquisar plconta 2"}));
  EXPECT_EQ(achados, (std::vector<std::string>{"OF1"}));
  EXPECT_EQ(recusa.rfind("Código 9.99 inexistente na tabela ", 0), 0u) << recusa;
}

// The receivables search: "Plano Conta" (revenue accounts) and "Centro Custo"
// open their trees and name the level chosen; a row takes the colour of its
// settlement account, bold, before the colour of its status.
TEST_F(BuscaTitulos, TheReceivablesLevelsComeFromTheirTreesAndTheAccountColourComesFirst) {
  // D1 has an account but no cost centre. The account colour and the row style are not tested with
  // it but on datasets built in memory further down.
  script(R"(
    INSERT INTO cntcusto (cdempresa, cdcntcusto, nunivel, nmcntcusto, boativar) VALUES (1, 7, '1.02', 'OFICINA', 'S');
    INSERT INTO plconta (cdempresa, cdplconta, nunivel, nmplconta, cdnatureza) VALUES (1, 40, '1.01', 'VENDAS', 1);
    INSERT INTO duplicata (cdempresa, cdduplicata, nuduplicata, cdstduplicata, dtemissao, dtvencimento, vlduplicata,
      vlsaldo, cdplconta) VALUES (1, 91, 'D1', 1, '2025-03-01', '2025-04-01', 100, 100, 40);
  )");
  std::vector<std::string> rotulos;
  std::string conta;
  roteiro.passos = [&](QDialog& d) {
    auto& f = dynamic_cast<ui::view::TfrmLocalizarDuplicata&>(d);
    auto* plconta = d.findChild<QLineEdit*>("edtnuplconta");
    auto* cntcusto = d.findChild<QLineEdit*>("edtnucntcusto");
    if (!plconta || !cntcusto) {
      ADD_FAILURE() << "criteria edits missing";
      return int(QDialog::Rejected);
    }
    busca.textos = {"1.01", "1.02"};
    QTest::keyClick(plconta, Qt::Key_F11);
    QTest::keyClick(cntcusto, Qt::Key_F11);
    for (const char* e : {"edtnuplconta", "lblnmplconta", "edtnucntcusto", "lblnmcntcusto"})
      rotulos.push_back(f.surface().text(e));
    // Enter searches; a second Enter with rows chooses.
    plconta->clear();
    cntcusto->clear();
    auto* numero = d.findChild<QLineEdit*>("edtnuduplicata");
    numero->setText("D1");
    QTest::keyClick(numero, Qt::Key_Return);
    EXPECT_TRUE(f.modelo().query().active());
    EXPECT_EQ(f.modelo().query().recordCount(), 1);
    // On a 1366×768 screen (700 points for the window) the criteria leave the
    // result grid room for several rows.
    f.resize(1366, 700);
    QApplication::processEvents();
    QTableView* grade = f.grd()->view();
    // The grid must have room for at least eight rows of its default height, measured on the
    // viewport so that header and scroll bars don't count.
    EXPECT_GE(grade->viewport()->height(), 8 * grade->verticalHeader()->defaultSectionSize());
    // With ORVANE_SCREENSHOT_DIR set, the search as a picture there.
    if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR"))
      f.grab().save(QString::fromUtf8(dir) + "/localizar-duplicata.png");
    // The row's chart account shows by its level and name.
    const auto& colunas = f.grd()->columns();
    // The column is found by field and caption rather than by position, so moving columns about
    // doesn't break the test. If none matches, `conta` stays empty and the comparison fails.
    for (std::size_t i = 0; i < colunas.size(); ++i)
      if (colunas[i].field == "NUPLCONTA" && colunas[i].caption == "Plano Contas")
        conta = f.grd()->view()->model()->index(0, static_cast<int>(i)).data().toString().toStdString();
    // Pressed in the same edit as before. Now that the search has a row, Return accepts the
    // dialog, and its result makes PesquisarTabela return code 91.
    QTest::keyClick(numero, Qt::Key_Return);
    return d.result();
  };
  EXPECT_EQ(ui::PesquisarTabela("duplicata"), 91);
  EXPECT_EQ(conta, "1.01 - VENDAS");
  EXPECT_EQ(rotulos, (std::vector<std::string>{"1.01", "VENDAS", "1.02", "OFICINA"}));
  EXPECT_EQ(busca.chamadas, (std::vector<std::string>{"Pesquisar plconta 1", "PesquisarSql cntcusto"}));

  // The row style is a static function of the current row, so a dataset in memory with the two
  // colour fields is enough and no title has to be stored.
  platform::db::Dataset linhas;
  linhas.defineFields({platform::db::FieldDef::of("nucorconta", platform::db::FieldType::Integer),
                       platform::db::FieldDef::of("nucor", platform::db::FieldType::Integer)});
  linhas.open();
  struct Caso {
    core::Value conta, status;
    unsigned cor;
    bool riscada;
  };
  // In the first row both colours are present and the account's 32768 wins, without the strike-out
  // that belongs to the status. In the second there is no account colour, so the status colour 255
  // applies and the row is struck out.
  for (const Caso& c : {Caso{core::Value{std::int32_t{32768}}, core::Value{std::int32_t{255}}, 32768u, false},
                        Caso{core::Value{}, core::Value{std::int32_t{255}}, 255u, true}}) {
    linhas.append();
    linhas.field("nucorconta").setValue(c.conta);
    linhas.field("nucor").setValue(c.status);
    linhas.post();
    const platform::widgets::RowStyle s = ui::view::TfrmLocalizarDuplicata::EstiloLinha(linhas);
    ASSERT_TRUE(s.color.has_value());
    EXPECT_EQ(*s.color, c.cor);
    EXPECT_TRUE(s.bold);
    EXPECT_EQ(s.strikeOut, c.riscada);
  }
}

// The payables search's collection, payment and purchase types are read
// again as their combos are entered: a type made while the dialog is open
// is offered.
// The payables rows: the settlement account's colour (plain) before the
// status colour, which is bold and struck out for red, bold for blue.
TEST(CoresContasAPagar, TheAccountColourComesFirstAndRedAndBlueStatusesStandOut) {
  // Needs no session or database, hence a plain TEST. The status colour is a text field here,
  // while the account colour is a number; the receivables have numbers in both.
  platform::db::Dataset linhas;
  linhas.defineFields({platform::db::FieldDef::of("nucorconta", platform::db::FieldType::Integer),
                       platform::db::FieldDef::text("nucor", 10)});
  linhas.open();
  // The account colour wins and brings neither bold nor strike-out, even over a red status. Of the
  // statuses, "255" is red, and "16711680", which is 0xFF0000, is blue because the blue part sits
  // in the high byte. Any other status colour, such as "32768", paints the row and leaves the font
  // plain.
  struct Caso {
    core::Value conta, status;
    std::optional<unsigned> cor;
    bool negrito, riscada;
  } casos[] = {
      {core::Value{std::int32_t{32768}}, core::Value{std::string("255")}, 32768u, false, false},
      {core::Value{}, core::Value{std::string("255")}, 255u, true, true},
      {core::Value{}, core::Value{std::string("16711680")}, 0xFF0000u, true, false},
      {core::Value{}, core::Value{std::string("32768")}, 32768u, false, false},
      {core::Value{}, core::Value{std::string("")}, std::nullopt, false, false},
  };
  for (const Caso& c : casos) {
    linhas.append();
    linhas.field("nucorconta").setValue(c.conta);
    linhas.field("nucor").setValue(c.status);
    linhas.post();
    const platform::widgets::RowStyle s = ui::view::TfrmLocalizarAutPagto::EstiloLinha(linhas);
    // Compared as optionals, so a row without a colour differs from one painted with colour 0.
    EXPECT_EQ(s.color, c.cor);
    EXPECT_EQ(s.bold, c.negrito);
    EXPECT_EQ(s.strikeOut, c.riscada);
  }
}

TEST_F(BuscaTitulos, ThePayablesTypeCombosOfferATypeMadeWhileTheDialogIsOpen) {
  // The test puts its own main data module on the same database file before the dialog opens. The
  // global pointer refers to this local object and is withdrawn as soon as the dialog has closed.
  persistence::Tdtmmain dtm;
  dtm.confire.open(testkit::settingsFor(file));
  persistence::setDtmmain(&dtm);
  std::vector<std::string> novos;
  roteiro.passos = [&](QDialog& d) {
    // The three types are inserted while the dialog is already open, so lists filled at opening
    // can't contain them.
    exec("insert into tpcobranca (cdempresa, cdtpcobranca, nmtpcobranca) values (1, 91, 'CARTEIRA NOVA')");
    exec("insert into tpentrada (cdempresa, cdtpentrada, nmtpentrada) values (1, 92, 'COMPRA NOVA')");
    exec("insert into tpag (cdtpag, nmtpag) values (93, 'PAGAMENTO NOVO')");
    for (auto [combo, codigo] : {std::pair{"cbxtpcobranca", 91}, {"cbxtpentrada", 92}, {"cbxtpag", 93}}) {
      auto* c = d.findChild<QComboBox*>(combo);
      if (!c) {
        ADD_FAILURE() << combo;
        continue;
      }
      // Entering the combo is what reloads its list. The event is sent directly, so it doesn't
      // depend on the offscreen window taking the focus.
      QFocusEvent entra(QEvent::FocusIn);
      QApplication::sendEvent(c, &entra);
      const int i = c->findData(QVariant::fromValue<qlonglong>(codigo));
      // A code that isn't offered adds an empty text, which keeps the positions and shows which
      // combo failed.
      novos.push_back(i < 0 ? std::string() : c->itemText(i).toStdString());
    }
    return int(QDialog::Rejected);
  };
  ui::PesquisarTabela("autpagto");
  persistence::setDtmmain(nullptr);
  EXPECT_EQ(novos, (std::vector<std::string>{"CARTEIRA NOVA", "COMPRA NOVA", "PAGAMENTO NOVO"}));
}

// "Email > Boleto" and "Email > Carnê" of the receivables search, through the
// composer to the local SMTP server: the company's slip event gives the
// subject, body and copy, the customer's address the recipient; the slips
// (one PDF per title) or the carnet (one PDF, an instalment a page) go
// attached; a carnet of two customers is refused before anything is made.
TEST_F(BuscaTitulos, EmailSendsTheSlipsOrTheCarnetOfTheSelectionToTheCustomer) {
  script(cobrancateste::kDadosCobranca);
  // Titles 31 and 32 belong to customer 10 and make a carnet of two instalments. Title 32 has no
  // slip setting, so the e-mail has to supply one. Title 33 belongs to customer 11 and serves for
  // the refusal. Their issue dates differ by a day, which fixes the order of the attachments.
  script(R"(
    UPDATE conta SET cdbanco=237, nuagencia='0372-1', nuconta='70431-6' WHERE cdempresa=1 AND cdconta=1;
    UPDATE setboleto SET nucarteira='09', cdcedente='4827316', tparquivocobranca='400', nuconvenio='4827316'
      WHERE cdempresa=1 AND cdsetboleto=1;
    UPDATE cliente SET email='financeiro@acao.test' WHERE cdempresa=1 AND cdcliente=10;
    INSERT INTO cliente (cdempresa, cdcliente, nmcliente, rzsocial, tppessoa) VALUES (1, 11, 'OUTRO', 'OUTRO', 'J');
    INSERT INTO eventoemail (cdempresa, cdeventoemail, nmeventoemail, dstitulo, dsassunto, emailcopia)
      VALUES (1, 7, 'BOLETOS', 'Boletos EXEMPLO', 'Segue o boleto.', 'cobranca@exemplo.test');
    UPDATE empresa SET cdeventoemailduplicataboleto=7 WHERE cdempresa=1;
    INSERT INTO duplicata (cdempresa, cdduplicata, nuduplicata, cdstduplicata, cdtpduplicata, cdcliente, dtemissao,
      dtvencimento, dtprorrogacao, vlduplicata, vlsaldo, vlbaixa, cdsetboleto) VALUES (1, 31, 'NF31/1', 1, 1, 10,
      '2026-03-01', '2026-04-10', '2026-04-10', 150, 150, 0, 1);
    INSERT INTO duplicata (cdempresa, cdduplicata, nuduplicata, cdstduplicata, cdtpduplicata, cdcliente, dtemissao,
      dtvencimento, dtprorrogacao, vlduplicata, vlsaldo, vlbaixa, cdsetboleto) VALUES (1, 32, 'NF31/2', 1, 1, 10,
      '2026-03-02', '2026-05-10', '2026-05-10', 150, 150, 0, NULL);
    INSERT INTO duplicata (cdempresa, cdduplicata, nuduplicata, cdstduplicata, cdtpduplicata, cdcliente, dtemissao,
      dtvencimento, dtprorrogacao, vlduplicata, vlsaldo, vlbaixa, cdsetboleto) VALUES (1, 33, 'OT1', 1, 1, 11,
      '2026-03-03', '2026-04-10', '2026-04-10', 90, 90, 0, 1);
  )");
  // The mail server below presents a certificate from the test's own key store, so the CA file of
  // that store is entered in the installation settings before anything is sent.
  platform::os::SettingsStore(persistence::kInstallationScope)
      .setValue(persistence::kInstallationKey, "EmailCertificadosConfiaveis", nettest::pki().caCert.string());
  // The login is the user's, while server, port and encryption come from the company. The server
  // notes the login it was given, and it is compared below.
  sessao->usuario.email_.SmtpUser = "vendas@orvane.test";
  sessao->usuario.email_.SmtpPass = "Senha-SMTP-7";
  testkit::SmtpServerOptions o;
  o.mode = testkit::SmtpServerOptions::Mode::StartTls;
  o.cert = nettest::pki().serverCert;
  o.key = nettest::pki().serverKey;
  testkit::SmtpServer servidor(o);
  // The port is known once the server exists, so the company row is written after it. The flags
  // select STARTTLS, to match the mode the server was started in.
  exec("update empresa set tpenvioemail='Z', emailsmtp='127.0.0.1', emailporta=:p, boemailssl='N', boemailtls='S' "
       "where cdempresa=1",
       {{"p", servidor.port()}});
  messaging::view::registerForms();
  view::registerCollectionForms();
  // Empties the composer and collection hooks even when an assertion ends the test early, so they
  // don't leak into the next one.
  struct Limpar {
    ~Limpar() {
      messaging::instalarComposerEmail(nullptr);
      entradasCobranca() = {};
    }
  } limpar;

  std::vector<std::string> anexos;
  roteiro.compor = [&](messaging::view::Tfrmdlgrichedit& c) {
    EXPECT_EQ(c.edtTitulo()->text().toStdString(), "Boletos EXEMPLO");
    EXPECT_EQ(c.edtDestinatario()->text().toStdString(), "financeiro@acao.test");
    EXPECT_EQ(c.edtCc()->text().toStdString(), "cobranca@exemplo.test");
    // Emptied at each opening, so after the run it describes the last composer shown. That is the
    // carnet with one file, because the refused third e-mail never gets as far as a composer.
    anexos.clear();
    for (int i = 0; i < c.lsvAnexo()->topLevelItemCount(); ++i)
      anexos.push_back(fs::path(c.lsvAnexo()->topLevelItem(i)->text(0).toStdString()).filename().string());
    // This block serves both e-mails: nothing has been received when the slips are composed, and
    // one message when the carnet is.
    EXPECT_TRUE(servidor.received().empty() || servidor.received().size() == 1) << "nothing leaves before Enviar";
    c.actEnviar()->trigger();
    return c.result();
  };
  // Selects whole rows by title number. `linha` advances with the cursor, as the grid lists the
  // rows in dataset order. The old selection is dropped first, or the titles of the previous step
  // would be sent again.
  auto selecionar = [](ui::view::TfrmLocalizarDuplicata& f, std::vector<std::string> numeros) {
    platform::db::Query& q = f.modelo().query();
    f.grd()->view()->clearSelection();
    int linha = 0;
    for (q.first(); !q.eof(); q.next(), ++linha)
      if (std::find(numeros.begin(), numeros.end(), q.field("NUDUPLICATA").asString()) != numeros.end())
        f.grd()->view()->selectionModel()->select(f.grd()->view()->model()->index(linha, 0),
                                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
  };
  std::string recusa;
  roteiro.passos = [&](QDialog& d) {
    auto& f = dynamic_cast<ui::view::TfrmLocalizarDuplicata&>(d);
    f.findChild<QCheckBox*>("ckbsaldoaberto")->setChecked(true);
    f.btnFindClick();
    selecionar(f, {"NF31/1", "NF31/2"});
    f.findChild<QAction*>("actemailboleto")->trigger();
    selecionar(f, {"NF31/1", "NF31/2"});
    f.findChild<QAction*>("actemailcarne")->trigger();
    selecionar(f, {"NF31/1", "OT1"});
    const std::size_t antes = person.messages().size();
    f.findChild<QAction*>("actemailcarne")->trigger();
    // Taken only if something new was said, so an earlier message can't pass for the refusal.
    if (person.messages().size() > antes) recusa = person.messages().back().text;
    return int(QDialog::Rejected);
  };
  ui::PesquisarTabela("duplicata");
  EXPECT_EQ(recusa,
            "Não é possível emitir carne de clientes diferentes.\rFavor selecionar contas a receber somente de um cliente.");
  // The third action was refused before sending, so exactly two messages must have arrived: the
  // slips first, then the carnet.
  const auto recebidos = servidor.received();
  ASSERT_EQ(recebidos.size(), 2u);
  for (const auto& m : recebidos) {
    EXPECT_EQ(m.login, "vendas@orvane.test");
    EXPECT_EQ(m.subject, "Boletos EXEMPLO");
    EXPECT_EQ(m.to, std::vector<std::string>{"financeiro@acao.test"});
    EXPECT_EQ(m.cc, std::vector<std::string>{"cobranca@exemplo.test"});
    EXPECT_NE(m.body.find("Segue o boleto."), std::string::npos);
  }
  // Puts the received bytes in a temporary file, since the PDF reader works on paths, and deletes
  // it after reading. Binary mode keeps the bytes unchanged. Pages count from 1; callers that
  // don't care about the page leave the default 0.
  auto lerPdf = [&](const testkit::ReceivedAttachment& a, int pagina = 0) {
    const fs::path f = fs::temp_directory_path() / ("recebido-" + std::to_string(::getpid()) + ".pdf");
    std::ofstream(f, std::ios::binary) << a.bytes;
    const std::string t = cobrancateste::textoDoPdf(f.string(), pagina);
    fs::remove(f);
    return t;
  };
  // The slips: one PDF per title in grid order (latest issue first), each with
  // its own number; the title without a setting took the selection's.
  ASSERT_EQ(recebidos[0].attachments.size(), 2u);
  // Title 32 was issued on 2 March and 31 on 1 March, so NF31/2 is the first attachment.
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(recebidos[0].attachments[i].contentType, "application/pdf");
    const std::string t = lerPdf(recebidos[0].attachments[i]);
    EXPECT_NE(t.find(i == 0 ? "NF31/2" : "NF31/1"), std::string::npos) << t;
    EXPECT_NE(t.find("COMERCIO ACAO"), std::string::npos) << t;
  }
  // Title 32 began without a slip setting; a count of 2 shows that the one used for its slip was
  // also stored on the title.
  EXPECT_EQ(getInt("select count(*) from duplicata where cdsetboleto=1 and cdcliente=10"), 2);
  // The carnet: one PDF, an instalment a page.
  ASSERT_EQ(recebidos[1].attachments.size(), 1u);
  EXPECT_EQ(recebidos[1].attachments[0].filename.rfind("carne-", 0), 0u) << recebidos[1].attachments[0].filename;
  EXPECT_NE(lerPdf(recebidos[1].attachments[0], 1).find("Parcela 1/2"), std::string::npos);
  EXPECT_NE(lerPdf(recebidos[1].attachments[0], 2).find("Parcela 2/2"), std::string::npos);
  EXPECT_EQ(anexos.size(), 1u) << "the composer showed the carnet last";

  // The receivable form's "Email": the slip, and report 331 of the title to the customer.
  exec("update or insert into report (cdreport, cdstreport, nmreport, dsrelatorio, dsscript, boimprimirdireto, "
       "nucopia) values (331, 1, 'DUPLICATA', 'select nuduplicata from duplicata', :m, 'V', 0) matching (cdreport)",
       {{"m", std::string("band title T height=8\n  text W x=0 y=0 w=190 h=8 value=\"DUPLICATA [vWhere]\"\n")}});
  // Replaces the first composer script, whose fixed subject would no longer match: the slip's
  // subject is about to change and the report's starts empty.
  roteiro.compor = [&](messaging::view::Tfrmdlgrichedit& c) {
    EXPECT_EQ(c.edtDestinatario()->text().toStdString(), "financeiro@acao.test");
    // The report's e-mail has no event: the person types the subject.
    if (c.edtTitulo()->text().isEmpty()) c.edtTitulo()->setText(QStringLiteral("Duplicata 31"));
    c.actEnviar()->trigger();
    return c.result();
  };
  // The form's row fills the event's placeholders.
  exec("update eventoemail set dstitulo='Boleto <NUDUPLICATA> de <DTVENCIMENTO>.mmmm' where cdeventoemail=7");
  view::TfrmDuplicata form;
  form.show();
  ASSERT_TRUE(form.Abrir(31));
  form.findChild<QAction*>("actemailboleto")->trigger();
  form.findChild<QAction*>("actemailduplicata")->trigger();
  // The server keeps everything since it started: the first two messages are those of the search,
  // index 2 is the form's slip and index 3 the report.
  const auto depois = servidor.received();
  ASSERT_EQ(depois.size(), 4u) << (person.messages().empty() ? "" : person.messages().back().text);
  ASSERT_EQ(depois[2].attachments.size(), 1u);
  EXPECT_NE(lerPdf(depois[2].attachments[0]).find("NF31/1"), std::string::npos);
  EXPECT_EQ(depois[2].subject, "Boleto NF31/1 de abril");
  ASSERT_EQ(depois[3].attachments.size(), 1u);
  EXPECT_EQ(depois[3].to, std::vector<std::string>{"financeiro@acao.test"});
  EXPECT_EQ(depois[3].subject, "Duplicata 31");
  // The template prints "DUPLICATA" and then the value it is given. Here that value is the plain
  // code 31, unlike the payables receipt above, which is given a whole condition.
  EXPECT_NE(lerPdf(depois[3].attachments[0]).find("DUPLICATA 31"), std::string::npos)
      << lerPdf(depois[3].attachments[0]);
}

// "Imprimir" of the renegotiation form: the slip of the current instalment's
// title, the slips of the selected ones, the carnet of all; and the user
// reports of the renegotiation and plan forms over the record shown.
TEST_F(BuscaTitulos, TheRenegotiationAndPlanFormsPrintTheirSlipsAndUserReports) {
  script(cobrancateste::kDadosCobranca);
  // Renegotiation 5 has two instalments, and each is tied to its title from both sides: the
  // instalment row holds the title's code and the title holds the instalment's. The slip data of
  // account and setting are filled in as in the e-mail test. Plan 6 is there for its user report
  // alone.
  script(R"(
    UPDATE conta SET cdbanco=237, nuagencia='0372-1', nuconta='70431-6' WHERE cdempresa=1 AND cdconta=1;
    UPDATE setboleto SET nucarteira='09', cdcedente='4827316', tparquivocobranca='400', nuconvenio='4827316'
      WHERE cdempresa=1 AND cdsetboleto=1;
    INSERT INTO negociacao (cdempresa, cdnegociacao, cdcliente, cdstnegociacao, dtemissao, vlentrada, vlsaida,
      vldesconto, vljuros, vlacrescimo, vlcomissao, vltotal) VALUES (1, 5, 10, 2, '2026-03-01', 200, 200, 0, 0, 0, 0, 200);
    INSERT INTO duplicata (cdempresa, cdduplicata, nuduplicata, cdstduplicata, cdtpduplicata, cdcliente, dtemissao,
      dtvencimento, dtprorrogacao, vlduplicata, vlsaldo, vlbaixa, cdsetboleto, cdnegociacaosaida) VALUES (1, 41, 'NG5/A',
      1, 1, 10, '2026-03-01', '2026-04-10', '2026-04-10', 100, 100, 0, 1, 1);
    INSERT INTO duplicata (cdempresa, cdduplicata, nuduplicata, cdstduplicata, cdtpduplicata, cdcliente, dtemissao,
      dtvencimento, dtprorrogacao, vlduplicata, vlsaldo, vlbaixa, cdsetboleto, cdnegociacaosaida) VALUES (1, 42, 'NG5/B',
      1, 1, 10, '2026-03-01', '2026-05-10', '2026-05-10', 100, 100, 0, 1, 2);
    INSERT INTO negociacaosaida (cdempresa, cdnegociacaosaida, cdnegociacao, cdduplicata, vlduplicata, dtvencimento,
      prmoradiaria, vlcomissao, nuduplicata) VALUES (1, 1, 5, 41, 100, '2026-04-10', 0, 0, 'NG5/A');
    INSERT INTO negociacaosaida (cdempresa, cdnegociacaosaida, cdnegociacao, cdduplicata, vlduplicata, dtvencimento,
      prmoradiaria, vlcomissao, nuduplicata) VALUES (1, 2, 5, 42, 100, '2026-05-10', 0, 0, 'NG5/B');
    INSERT INTO stfornecedor (cdempresa, cdstfornecedor, nmstfornecedor, bogerarinfo) VALUES (1, 1, 'ATIVO', 'S');
    INSERT INTO fornecedor (cdempresa, cdfornecedor, nmfornecedor, rzsocial, tppessoa, cdstfornecedor)
      VALUES (1, 20, 'ACO FORTE', 'ACO FORTE LTDA', 'J', 1);
    INSERT INTO parcelamento (cdempresa, cdparcelamento, cdfornecedor, cdstparcelamento, dtemissao, vlentrada, vlsaida,
      vldesconto, vljuros, vlacrescimo, vltotal) VALUES (1, 6, 20, 1, '2026-03-01', 30, 30, 0, 0, 0, 30);
    INSERT INTO tpreport (cdtpreport, nmtpreport) VALUES (1, 'CADASTRO');
    INSERT INTO form (cdform, nmform, nmcomponente) VALUES (101, 'FRMPARCELAMENTO', 'FRMPARCELAMENTO');
    INSERT INTO form (cdform, nmform, nmcomponente) VALUES (102, 'FRMNEGOCIACAO', 'FRMNEGOCIACAO');
  )");
  // The user report, too, prints nothing but its filter, so the PDF shows which record the form
  // passed on.
  const char* modelo = R"(band master M data=frxDBDataset1 height=6
  text W x=0 y=0 w=190 h=6 value="[vWhere]"
)";
  // Ties each report to its form by the codes inserted above: 900 to the renegotiation form, 102,
  // and 901 to the plan form, 101. The ":where" in the query is the place of the form's own
  // filter.
  for (auto [cd, form, titulo, sql] :
       {std::tuple{900, 102, "NEGOCIACAO DO CLIENTE", "select cdnegociacao from negociacao :where"},
        std::tuple{901, 101, "PARCELAMENTO DO FORNECEDOR", "select cdparcelamento from parcelamento :where"}})
    exec("insert into reportuser (cdempresa, cdreportuser, cdstreport, cdtpreport, cdform, nmreportuser, dstitulo, "
         "nusequenciamenu, boimprimir, boemail, boimprimirdireto, dsrelatorio, dsscript) values (1, :c, 1, 1, :f, :t, "
         ":t, 1, 'S', 'N', 'V', :r, :m)",
         {{"c", cd}, {"f", form}, {"t", std::string(titulo)}, {"r", std::string(sql)}, {"m", std::string(modelo)}});
  // The slips and the user reports are previewed, each kept for the reader.
  cobrancateste::PreviasDeBoletos previas(fs::temp_directory_path() / ("previas-" + std::to_string(::getpid())));
  // Counted before any printing and compared at the end, so files opened by something earlier
  // don't matter.
  const std::size_t abertos = cobrancateste::arquivosAbertos().size();
  // Captions in menu order without the separators. User reports appear as "code - title" after the
  // form's own entries.
  auto legendas = [](QWidget& f) {
    std::vector<std::string> v;
    for (QAction* a : f.findChild<QAction*>("actimprimir")->menu()->actions())
      if (!a->isSeparator()) v.push_back(a->text().toStdString());
    return v;
  };

  view::Tfrmnegociacao f;
  f.show();
  ASSERT_TRUE(f.Abrir(5)) << (person.messages().empty() ? "" : person.messages().back().text);
  EXPECT_EQ(legendas(f), (std::vector<std::string>{"Boleto", "Boleto(s) selecionado(s)", "Carne",
                                                   "900 - NEGOCIACAO DO CLIENTE"}));
  // Each print action must add exactly one preview. If none was added, an empty path is returned
  // instead of the file of an earlier action, which might have passed the checks by chance.
  auto imprimir = [&](const char* acao) {
    const std::size_t antes = previas.arquivos.size();
    f.findChild<QAction*>(acao)->trigger();
    EXPECT_EQ(previas.arquivos.size(), antes + 1) << acao << ": "
                                                  << (person.messages().empty() ? "" : person.messages().back().text);
    return previas.arquivos.size() > antes ? previas.arquivos.back() : std::string();
  };
  auto ultima = [&] {
    return previas.arquivos.empty() ? std::string() : cobrancateste::textoDoPdf(previas.arquivos.back());
  };
  // The carnet: an instalment a page, in the grid's order.
  const std::string carne = imprimir("actimprimircarne");
  ASSERT_EQ(cobrancateste::paginasDoPdf(carne), 2);
  EXPECT_NE(cobrancateste::textoDoPdf(carne, 1).find("NG5/A"), std::string::npos);
  EXPECT_NE(cobrancateste::textoDoPdf(carne, 2).find("Parcela 2/2"), std::string::npos);
  // The slip of the current instalment only.
  f.qrysaida().first();
  const std::string atual = cobrancateste::textoDoPdf(imprimir("actimprimirboleto"));
  EXPECT_NE(atual.find("NG5/A"), std::string::npos) << atual;
  EXPECT_EQ(atual.find("NG5/B"), std::string::npos);
  // The slips of the selected instalments.
  auto* grade = f.findChild<platform::widgets::DataGrid*>("grdsaida");
  grade->view()->clearSelection();
  // Selecting through the selection model doesn't move the current index. The second row is
  // selected, so a slip of NG5/B shows that this action goes by the selection.
  grade->view()->selectionModel()->select(grade->view()->model()->index(1, 0),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
  const std::string selecionado = cobrancateste::textoDoPdf(imprimir("actimprimirboletodoso"));
  EXPECT_NE(selecionado.find("NG5/B"), std::string::npos) << selecionado;
  EXPECT_EQ(selecionado.find("NG5/A"), std::string::npos);
  // The user report over the renegotiation shown.
  f.findChild<QAction*>("actimprimir")->menu()->actions().back()->trigger();
  // Carnet, current slip, selected slip and user report make four previews so far; the plan's
  // report below is the fifth.
  ASSERT_EQ(previas.arquivos.size(), 4u) << (person.messages().empty() ? "" : person.messages().back().text);
  EXPECT_NE(ultima().find("where negociacao.cdempresa = 1 and negociacao.cdnegociacao = 5"), std::string::npos)
      << ultima();

  view::Tfrmparcelamento p;
  p.show();
  ASSERT_TRUE(p.Abrir(6));
  // The plan form has no slips to print, so its menu consists of the user report alone.
  EXPECT_EQ(legendas(p), (std::vector<std::string>{"901 - PARCELAMENTO DO FORNECEDOR"}));
  p.findChild<QAction*>("actimprimir")->menu()->actions().back()->trigger();
  ASSERT_EQ(previas.arquivos.size(), 5u);
  EXPECT_NE(ultima().find("where parcelamento.cdempresa = 1 and parcelamento.cdparcelamento = 6"), std::string::npos)
      << ultima();
  EXPECT_EQ(cobrancateste::arquivosAbertos().size(), abertos) << "nothing goes to the desktop's viewer";
}

}  // namespace
}  // namespace orvane::finance::titulostela
