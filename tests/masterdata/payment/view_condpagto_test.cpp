// The payment-terms form offscreen over a real database copy.
#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "session/view/formularios.h"
#include "masterdata/customers/view/cliente.h"
#include "masterdata/payment/view/condpagto.h"
#include "platform/widgets/editors.h"
#include "tests/masterdata/view_fixture.h"
#include "tests/ui/foto.h"

namespace {

using State = db::Dataset::State;

class FormularioCondPagto : public FormulariosPessoa {
 protected:
  std::unique_ptr<mv::TfrmCondPagto> doMenu() {
    orvane::app::view::clearFormRegistrations();
    mv::registerForms();
    const auto* r = orvane::app::view::moduleForm("actCondpagto");
    if (!r) return nullptr;
    auto* f = dynamic_cast<mv::TfrmCondPagto*>(r->criar(nullptr));
    if (f) f->show();
    return std::unique_ptr<mv::TfrmCondPagto>(f);
  }
};

// A term is a list of days, or a day after the month's end with a number of
// instalments, or, under the two names of no payment, neither; day rows typed
// on a new term are saved under its code.
TEST_F(FormularioCondPagto, DaysOrInstalmentsOrNoPayment) {
  auto f = doMenu();
  ASSERT_NE(f, nullptr);
  ASSERT_NE(f->registro(), nullptr);
  // The record actions are reached from the "&Registro" menu too.
  auto* barra = f->findChild<QMenuBar*>("mnucondpagto");
  ASSERT_NE(barra, nullptr);
  ASSERT_EQ(barra->actions().size(), 1);
  EXPECT_EQ(barra->actions().front()->text().toStdString(), "&Registro");
  orvane::uitest::fotografar(*f, "condpagto");
  QStringList nomes;
  for (QAction* a : barra->actions().front()->menu()->actions()) nomes << a->objectName();
  for (const char* n : {"actnovo", "actabrir", "actsalvar", "actimprimir", "actcancelar", "actfechar"})
    EXPECT_TRUE(nomes.contains(n)) << n;
  // "Imprimir" (Ctrl+I) is there, and waits for a term to be shown.
  QAction* imprimir = f->acao("actimprimir");
  ASSERT_NE(imprimir, nullptr);
  EXPECT_EQ(imprimir->shortcut(), QKeySequence(QStringLiteral("Ctrl+I")));
  EXPECT_FALSE(imprimir->isEnabled());
  const std::string dias = "\"Nº Parcelas\" funciona junto com \"Dias fora mês\"";
  struct Caso {
    const char* nome;
    int nudias, nuparcela;
    std::vector<int> linhas;
    std::string erro;  // empty: saved
  } casos[] = {
      {"DEZ FORA", 10, 0, {}, "\"Nº parcelas\" é um campo obrigatório quando \"Dia fora mês\" está preenchido."},
      {"DEZ FORA EM 3", 10, 3, {}, ""},
      {"CINCO EM 2", 5, 2, {30},
       "A grade de dias não pode ser preenchida quando \"Dias fora mês\" está preenchido.\r" + dias},
      {"SO PARCELAS", 0, 2, {30},
       "A grade de dias não pode ser preenchida quando \"Nº Parcelas\" está preenchido.\r" + dias},
      {"SO PARCELAS", 0, 2, {}, "\"Dia fora mês\" é um campo obrigatório quando \"Nº parcelas\" está preenchido."},
      {"SEM PAGTO", 0, 0, {}, ""},
      {"A VISTA", 0, 0, {}, "número de dias é um campo obrigatório."},
      {"30 60", 0, 0, {30, 60}, ""},
  };
  for (const Caso& c : casos) {
    person.clear();
    f->acao("actnovo")->trigger();
    db::Dataset& q = f->qry();
    ASSERT_EQ(q.state(), State::Insert) << ultima();
    EXPECT_EQ(q.field("cdstcondpagto").asInt64(), 1) << "the lowest status marked new";
    EXPECT_EQ(q.field("bocte").asString(), "S");
    const std::int64_t cd = q.field("cdcondpagto").asInt64();
    EXPECT_GT(cd, 0) << "the generator's code at once";
    q.field("nmcondpagto").setString(c.nome);
    q.field("nudias").setInteger(c.nudias);
    q.field("nuparcela").setInteger(c.nuparcela);
    db::Dataset& d = f->qrydetail();
    for (int n : c.linhas) {
      d.append();
      EXPECT_EQ(d.field("cdcondpagto").asInt64(), cd) << "the term is posted first";
      d.field("nudias").setInteger(n);
      d.post();
    }
    f->acao("actsalvar")->trigger();
    const std::string onde = " from condpagto where cdempresa=1 and cdcondpagto=" + std::to_string(cd);
    if (c.erro.empty()) {
      EXPECT_TRUE(person.messages().empty()) << c.nome << ": " << ultima();
      EXPECT_EQ(getStr("select nmcondpagto" + onde), c.nome);
      EXPECT_EQ(getInt("select count(*) from itcondpagto where cdcondpagto=" + std::to_string(cd)),
                static_cast<std::int64_t>(c.linhas.size()));
      EXPECT_TRUE(imprimir->isEnabled()) << "a saved term is shown";
    } else {
      EXPECT_EQ(ultima(), c.erro) << c.nome;
      EXPECT_EQ(getInt("select count(*)" + onde), 0) << c.nome;
      f->acao("actcancelar")->trigger();
    }
  }
}

// "Cor" is a colour box: its button asks the colour dialog only while the term
// is edited, the chosen colour is saved as red + green * 256 + blue * 65536
// and the box shows it.
TEST_F(FormularioCondPagto, TheColourBoxAsksTheColourWhileEditing) {
  auto f = doMenu();
  ASSERT_NE(f, nullptr);
  auto* cor = f->findChild<orvane::platform::widgets::DbButtonEdit*>("nucor");
  ASSERT_NE(cor, nullptr);
  int dialogos = 0;
  roteiro.passos = [&](QDialog& d) -> int {
    ++dialogos;
    if (auto* c = dynamic_cast<QColorDialog*>(&d)) c->setCurrentColor(QColor(10, 20, 30));
    return QDialog::Accepted;
  };
  emit cor->searchRequested();
  EXPECT_EQ(dialogos, 0) << "no term in edit";
  f->acao("actnovo")->trigger();
  db::Dataset& q = f->qry();
  ASSERT_EQ(q.state(), State::Insert) << ultima();
  q.field("nmcondpagto").setString("SEM PAGTO");
  emit cor->searchRequested();
  EXPECT_EQ(dialogos, 1);
  EXPECT_EQ(q.field("nucor").asInt64(), 10 + 20 * 256 + 30 * 65536);
  EXPECT_NE(cor->styleSheet().indexOf("rgb(10,20,30)"), -1) << cor->styleSheet().toStdString();
  // The minimum order value shows as money; the number boxes take numbers.
  q.field("vlminimo").setDouble(1234.5);
  auto* minimo = f->findChild<orvane::platform::widgets::DbNumberEdit*>("vlminimo");
  ASSERT_NE(minimo, nullptr);
  EXPECT_EQ(minimo->text().toStdString(), "R$ 1.234,50");
  EXPECT_NE(f->findChild<orvane::platform::widgets::DbNumberEdit*>("prjurosdesconto"), nullptr);
  // The box in use pale yellow, white when left.
  for (const char* c : {"nmcondpagto", "nudias", "vlminimo"}) {
    QWidget* e = f->findChild<QWidget*>(c);
    ASSERT_NE(e, nullptr) << c;
    QFocusEvent entrada(QEvent::FocusIn), saida(QEvent::FocusOut);
    QApplication::sendEvent(e, &entrada);
    EXPECT_EQ(e->palette().color(QPalette::Base), QColor(255, 255, 147)) << c;
    QApplication::sendEvent(e, &saida);
    EXPECT_EQ(e->palette().color(QPalette::Base), QColor(255, 255, 255)) << c;
  }
  f->resize(1366, 768);
  foto(*f, "condpagto-cor");
  // The name takes the header's width; the status box stays as wide as its texts.
  {
    auto* nome = f->findChild<QWidget*>("nmcondpagto");
    auto* status = f->findChild<QWidget*>("cdstcondpagto");
    ASSERT_TRUE(nome && status);
    EXPECT_GT(nome->width(), 2 * status->width()) << nome->width() << " / " << status->width();
    EXPECT_LE(status->width(), status->sizeHint().width() + 40);
  }
  const std::int64_t cd = q.field("cdcondpagto").asInt64();
  f->acao("actsalvar")->trigger();
  EXPECT_EQ(getInt("select nucor from condpagto where cdempresa=1 and cdcondpagto=" + std::to_string(cd)),
            10 + 20 * 256 + 30 * 65536)
      << ultima();
}

// The status list is read again each time its box is entered: a status made
// elsewhere is offered at once.
TEST_F(FormularioCondPagto, TheStatusListIsReadAgainOnEnteringItsBox) {
  ListasPrincipais listas(file);
  auto f = doMenu();
  ASSERT_NE(f, nullptr);
  auto* status = f->findChild<QComboBox*>("cdstcondpagto");
  ASSERT_NE(status, nullptr);
  const int antes = status->count();
  exec("insert into stcondpagto (cdstcondpagto, nmstcondpagto, bonovo) values (77, 'NOVO STATUS', 'N')");
  EXPECT_LT(status->findText("NOVO STATUS"), 0);
  QFocusEvent entrada(QEvent::FocusIn);
  QApplication::sendEvent(status, &entrada);
  EXPECT_EQ(status->count(), antes + 1);
  EXPECT_GE(status->findText("NOVO STATUS"), 0);
}

}  // namespace
