// The task manager offscreen, from the main window's "Tarefa": a task created
// in the lower panel, forwarded to a colleague, who finds it in her work box
// and resolves it; the same task opened twice gives one tab; the filter
// dialog's answer loads the filtered view; the pending groups of the work box.
#include <QAction>
#include <QBrush>
#include <QFont>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <tuple>

#include "session/view/formularios.h"
#include "messaging/tasks/controller/tarefa.h"
#include "messaging/tasks/view/filtro_tarefa.h"
#include "messaging/tasks/view/gerenciador_tarefa.h"
#include "messaging/tasks/view/tarefa.h"
#include "persistence/model/main.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/datasetmodel.h"
#include "tests/messaging/tasks/fixture.h"
#include "ui/dialogs/view/dialogo.h"

namespace {

namespace db = orvane::platform::db;
namespace mv = orvane::messaging::view;

class RoteiroTarefa : public orvane::ui::view::ExecucaoDialogo {
 public:
  std::function<int(QDialog&)> passos;
  int executar(QDialog& d) override {
    d.show();
    return passos ? passos(d) : QDialog::Rejected;
  }
};

class Gerenciador : public orvane::tarefatest::TarefaFixture {
 protected:
  void SetUp() override {
    TarefaFixture::SetUp();
    dtm.confire.open(orvane::testkit::settingsFor(file));
    orvane::persistence::setDtmmain(&dtm);
    ASSERT_TRUE(sessao->empresa.CarregarEmpresa(1));
    ASSERT_TRUE(sessao->usuario.Select(std::int64_t{1}));
    como(1, 1);
    orvane::ui::view::setExecucaoDialogo(&roteiro);
    orvane::app::view::clearFormRegistrations();
    mv::registrarGerenciadorTarefa();
  }
  void TearDown() override {
    orvane::ui::view::setExecucaoDialogo(nullptr);
    orvane::persistence::setDtmmain(nullptr);
    dtm.confire.close();
    TarefaFixture::TearDown();
  }
  void como(int usuario, int funcionario) {
    sessao->usuario.cdusuario = usuario;
    sessao->usuario.funcionario.cdfuncionario = funcionario;
    sessao->usuario.funcionario.cdsetor = funcionario == 3 ? 2 : 1;
  }
  std::unique_ptr<mv::Tfrmmanagertarefa> abrirGerenciador() {
    const auto* r = orvane::app::view::moduleForm("Actmanagertarefa");
    EXPECT_NE(r, nullptr);
    std::unique_ptr<mv::Tfrmmanagertarefa> f(dynamic_cast<mv::Tfrmmanagertarefa*>(r->criar(nullptr)));
    f->resize(1366, 700);
    f->show();
    return f;
  }
  std::vector<std::int64_t> codigos(mv::Tfrmmanagertarefa& f) {
    std::vector<std::int64_t> v;
    db::Query& q = f.qry();
    for (q.first(); !q.eof(); q.next()) v.push_back(q.field("cdtarefa").asInt64());
    return v;
  }
  mv::Tfrmdlgtarefa* dialogo(mv::Tfrmmanagertarefa& f) {
    return f.pgctarefa()->currentWidget()->findChild<mv::Tfrmdlgtarefa*>();
  }
  RoteiroTarefa roteiro;
  // The lookups of the boxes, as the running program has them.
  orvane::persistence::Tdtmmain dtm;
};

TEST_F(Gerenciador, ATaskIsCreatedForwardedAndResolvedInTheRightBoxes) {
  auto f = abrirGerenciador();
  EXPECT_EQ(f->lblopcao()->text(), QStringLiteral("Tarefa\\Caixa Trabalho\\Pendente"));
  EXPECT_TRUE(codigos(*f).empty());
  f->acao("actnovotarefa")->trigger();
  ASSERT_EQ(f->pgctarefa()->count(), 1);
  mv::Tfrmdlgtarefa* d = dialogo(*f);
  ASSERT_NE(d, nullptr);
  if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR"))
    f->grab().save(QString::fromUtf8(dir) + "/gerenciador_tarefa.png");
  const std::int32_t cd = d->controlador().cdtarefa();
  d->controlador().tarefa().field("nmtarefa").setString("INSTALAR IMPRESSORA");
  auto& a = d->controlador().acompanhamento();
  a.append();
  a.field("cdfuncionario").setInteger(2);
  a.field("dsobservacao").setString("Pode instalar?");
  a.post();
  d->acaoRealizada()->setPlainText("Abri a tarefa");
  d->acao("actok")->trigger();
  ASSERT_TRUE(person.messages().empty()) << person.messages().back().text;
  QApplication::processEvents();
  EXPECT_EQ(f->pgctarefa()->count(), 0);
  EXPECT_EQ(contar("select count(*) from tarefa where cdtarefa=" + std::to_string(cd) + " and cdfuncionario=1"), 1);
  // Forwarded and pending: out of my work box, in my forwarding box.
  f->acao("actatualizartarefa")->trigger();
  EXPECT_TRUE(codigos(*f).empty());
  f->selecionar(f->no(QStringLiteral("Tarefa\\Caixa Setor\\Pendente")));
  EXPECT_EQ(codigos(*f), std::vector<std::int64_t>{cd});

  // Ana finds it in her box, opens it twice (one tab) and resolves it.
  como(2, 2);
  f->selecionar(f->no(QStringLiteral("Tarefa\\Caixa Trabalho\\Pendente")));
  ASSERT_EQ(codigos(*f), std::vector<std::int64_t>{cd});
  f->acao("acteditartarefa")->trigger();
  f->acao("acteditartarefa")->trigger();
  ASSERT_EQ(f->pgctarefa()->count(), 1);
  EXPECT_EQ(f->pgctarefa()->tabText(0), QStringLiteral("Tarefa %1").arg(cd));
  d = dialogo(*f);
  ASSERT_TRUE(d->controlador().caixaAcompanhamento());
  d->acao("actresolvido")->trigger();
  QApplication::processEvents();
  EXPECT_EQ(contar("select count(*) from tarefaacompanhamento where cdtarefa=" + std::to_string(cd) +
                   " and boresolvido='S'"),
            1);
  f->acao("actatualizartarefa")->trigger();
  EXPECT_TRUE(codigos(*f).empty());
  // Back with me, resolved: my work box again, green.
  como(1, 1);
  f->selecionar(f->no(QStringLiteral("Tarefa\\Caixa Trabalho\\Pendente")));
  EXPECT_EQ(codigos(*f), std::vector<std::int64_t>{cd});
  // The grid draws the row in its colour, bold.
  auto* grade = f->findChild<orvane::platform::widgets::DataGrid*>(QStringLiteral("tbvtarefa"));
  ASSERT_NE(grade, nullptr);
  const QModelIndex celula = grade->model().index(0, 0);
  EXPECT_EQ(grade->model().data(celula, Qt::ForegroundRole).value<QBrush>().color(), QColor(0, 0x80, 0));
  EXPECT_TRUE(grade->model().data(celula, Qt::FontRole).value<QFont>().bold());
  EXPECT_EQ(contar("select count(*) from acao where cdtarefa=" + std::to_string(cd)), 2);
}

// In the filter and bulk-change dialogs the field with the focus is light
// yellow and white again when left.
TEST_F(Gerenciador, TheFilterDialogsPaintTheFocusedField) {
  mv::TfrmFiltrarTarefa tarefa;
  mv::TfrmFiltrarLista lista;
  mv::Tfrmsetchangetarefa mudar;
  const std::pair<QDialog*, const char*> campos[] = {
      {&tarefa, "edtnmtarefa"}, {&tarefa, "cbxcdtptarefa"}, {&tarefa, "edtdtemissao"},
      {&lista, "edtnmlista"},   {&lista, "cbxcdstlista"},   {&mudar, "edtdstag"},
      {&mudar, "cbxcdsttarefa"}};
  for (const auto& [d, nome] : campos) {
    SCOPED_TRACE(nome);
    auto* w = d->findChild<QWidget*>(nome);
    ASSERT_NE(w, nullptr);
    QFocusEvent entra(QEvent::FocusIn), sai(QEvent::FocusOut);
    QApplication::sendEvent(w, &entra);
    EXPECT_EQ(w->palette().color(QPalette::Base), QColor(255, 255, 147));
    QApplication::sendEvent(w, &sai);
    EXPECT_EQ(w->palette().color(QPalette::Base), QColor(Qt::white));
  }
}

// A date edit of the filters and the bulk change holding no date refuses "&Ok"
// by name; it was passed over as if empty (the change then reported done
// without its date). An untouched edit and a real date are taken.
TEST_F(Gerenciador, ADateThatIsNoDateRefusesOk) {
  mv::TfrmFiltrarTarefa tarefa;
  mv::Tfrmsetchangetarefa mudar;
  const std::pair<mv::TfrmFiltro*, const char*> campos[] = {{&tarefa, "edtdtemissao"}, {&mudar, "edtdtprevisao"}};
  for (const auto& [d, nome] : campos) {
    SCOPED_TRACE(nome);
    d->setResult(QDialog::Rejected);
    auto* e = d->edit(nome);
    for (const auto& [texto, aceito] : {std::pair{"31/02/2024", false}, std::pair{"05/03/", false},
                                        std::pair{"", true}, std::pair{"29/02/2024", true}}) {
      SCOPED_TRACE(texto);
      const std::size_t antes = person.messages().size();
      e->setText(QString::fromLatin1(texto));
      d->setResult(QDialog::Rejected);
      d->findChild<QPushButton*>("btnok")->click();
      EXPECT_EQ(d->result() == QDialog::Accepted, aceito);
      if (aceito) {
        EXPECT_EQ(person.messages().size(), antes);
      } else {
        ASSERT_EQ(person.messages().size(), antes + 1);
        EXPECT_EQ(person.messages().back().text, "Data inválida: " + e->text().toStdString() + ".");
      }
    }
  }
  EXPECT_EQ(mudar.findChild<QLineEdit*>("edtdstag")->maxLength(), 20) << "the task's tag column";
}

TEST_F(Gerenciador, TheFilterAndThePendingGroups) {
  tarefa(1, 1, 1, "SEM CLIENTE A");
  tarefa(2, 1, 1, "SEM CLIENTE B");
  tarefa(3, 1, 1, "DA ACME", ", cdcliente", ", 10");
  auto f = abrirGerenciador();
  EXPECT_EQ(codigos(*f), (std::vector<std::int64_t>{3, 2, 1}));
  QTreeWidgetItem* cliente = f->no(QStringLiteral("Tarefa\\Caixa Trabalho\\Pendente\\Cliente"));
  ASSERT_NE(cliente, nullptr);
  ASSERT_EQ(cliente->childCount(), 2);
  EXPECT_EQ(cliente->child(0)->text(0), QStringLiteral(" (02)"));
  EXPECT_EQ(cliente->child(1)->text(0), QStringLiteral("ACME (01)"));
  f->selecionar(cliente->child(0));
  EXPECT_EQ(f->qry().recordCount(), 2);
  // The filter: cancelled leaves the view, confirmed loads it.
  f->selecionar(f->no(QStringLiteral("Tarefa\\Caixa Trabalho\\Pendente")));
  roteiro.passos = [](QDialog&) { return QDialog::Rejected; };
  f->acao("actabrirtarefa")->trigger();
  EXPECT_EQ(codigos(*f).size(), 3u);
  roteiro.passos = [](QDialog& d) {
    d.findChild<QLineEdit*>("edtnmtarefa")->setText("ACME");
    return QDialog::Accepted;
  };
  f->acao("actabrirtarefa")->trigger();
  EXPECT_EQ(codigos(*f), std::vector<std::int64_t>{3});
  // Deleting asks first.
  person.answer(orvane::core::ButtonYes);
  f->acao("actExcluir")->trigger();
  EXPECT_EQ(contar("select count(*) from tarefa where cdtarefa=3"), 0);
}

// The list filter's customer: a known code shows its name beside it, an
// unknown one is refused with the quoted words and leaves no name.
TEST_F(Gerenciador, TheListFiltersCustomerShowsItsNameOrRefusesTheCode) {
  mv::TfrmFiltrarLista d;
  auto* cd = d.findChild<QLineEdit*>("edtcdcliente");
  auto* nome = d.findChild<QLabel*>("lblnmcliente");
  ASSERT_NE(cd, nullptr);
  ASSERT_NE(nome, nullptr);
  ASSERT_NE(d.findChild<QPushButton*>("btncliente"), nullptr);
  cd->setText("10");
  emit cd->editingFinished();
  EXPECT_EQ(nome->text(), QStringLiteral("ACME"));
  EXPECT_TRUE(person.messages().empty());
  cd->setText("999");
  emit cd->editingFinished();
  EXPECT_TRUE(nome->text().isEmpty());
  ASSERT_EQ(person.messages().size(), 1u);
  EXPECT_EQ(person.messages()[0].text, "Código 999 inexistente na tabela Cliente");
}

TEST_F(Gerenciador, TheActionBoxSumsTheTimeSpent) {
  tarefa(1, 1, 1, "A");
  tarefa(2, 1, 1, "B");
  int cd = 0;
  for (const auto& [t, f, qt] : {std::tuple{1, 1, 1.5}, std::tuple{2, 1, 0.25}, std::tuple{2, 2, 4.0}})
    exec("insert into acao (cdempresa, cdacao, cdtarefa, cdfuncionario, dtemissao, qtduracao) "
         "values (1, :a, :t, :f, current_date, :q)",
         {{"a", ++cd}, {"t", t}, {"f", f}, {"q", qt}});
  auto f = abrirGerenciador();
  f->selecionar(f->no(QStringLiteral("Tarefa\\Caixa Ação\\Hoje")));
  ASSERT_EQ(f->qry().recordCount(), 2);
  auto* g = f->findChild<orvane::platform::widgets::DataGrid*>("tbvtarefa");
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->footerValue("qtduracao"), orvane::core::Value(1.75));
  // The action views show what was done under its own caption.
  bool realizada = false;
  for (const auto& c : g->columns())
    if (c.field == "dsobservacao") realizada = c.visible && c.caption == "Acão Realizada";
  EXPECT_TRUE(realizada);
}

}  // namespace
