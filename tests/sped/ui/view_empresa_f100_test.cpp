// The company's "Registro F100" dialogs offscreen, opened as the company
// form's options open them: a company without a row starts one ("Baixa" by
// default), "&Cancelar" leaves the table as it was, "&OK" saves the row and a
// second opening edits it; the lists of the layout's code tables; the edit
// right of the company form.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>

#include "core/errors.h"
#include "masterdata/company/model/empresa.h"
#include "persistence/model/main.h"
#include "platform/db/query.h"
#include "sped/ui/view/empresa_f100.h"
#include "sped/ui/view/formularios.h"
#include "tests/ui/fixture.h"
#include "tests/ui/roteiro_dialogo.h"
#include "ui/dialogs/view/dialogo.h"

namespace orvane::uitest {
namespace {

// The tests open a dialog through abrir, which runs the option registered for the company form,
// and act on it in conduzir.passo. Database checks follow after the dialog has closed.
class RegistroF100 : public SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    dtm.confire.open(testkit::settingsFor(file));
    persistence::setDtmmain(&dtm);
    ui::view::setExecucaoDialogo(&conduzir);
    sped::view::registerForms();
  }
  void TearDown() override {
    ui::view::setExecucaoDialogo(nullptr);
    // Registering an empty function takes back what registerForms installed under each name.
    for (const char* a : {"actf100", "actf100duplicata"}) masterdata::registrarOpcaoEmpresa(a, {});
    persistence::setDtmmain(nullptr);
    SessionFixture::TearDown();
  }
  // Opens the dialog for company 1 and passes on its result: true after "&OK", false after
  // "&Cancelar". A missing option also returns false, so it is reported as a failure first;
  // otherwise it would pass for a cancel. Both a null pointer and an empty function count as
  // missing.
  bool abrir(const char* acao) {
    const masterdata::OpcaoEmpresaFn* f = masterdata::acaoOpcoesEmpresa(acao);
    if (!f || !*f) {
      ADD_FAILURE() << acao << " not registered";
      return false;
    }
    return (*f)(1);
  }
  static void escolher(QDialog& d, const char* nome, const QString& texto) {
    auto* c = d.findChild<QComboBox*>(nome);
    ASSERT_NE(c, nullptr) << nome;
    // Matching by prefix lets a test name an entry by its code alone, such as "50". findText gives
    // -1 when nothing matches, which the next check turns into a failure.
    const int i = c->findText(texto, Qt::MatchStartsWith);
    ASSERT_GE(i, 0) << nome << " has no " << texto.toStdString();
    // The person's choice in the list.
    c->setCurrentIndex(i);
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex. It is
    // emitted by hand so that handlers connected to it run as they would for a person.
    emit c->activated(i);
  }
  std::string ultima() const { return person.messages().empty() ? "" : person.messages().back().text; }
  persistence::Tdtmmain dtm;
  ConduzirDialogo conduzir;
};

TEST_F(RegistroF100, ACompanyWithoutARowStartsOneAndCancelLeavesTheTable) {
  for (const char* tabela : {"empresaf100", "empresaf100duplicata"}) {
    SCOPED_TRACE(tabela);
    // Maps empresaf100 to actf100 and empresaf100duplicata to actf100duplicata, so both dialogs go
    // through the same three openings.
    const std::string acao = std::string("act") + (std::string(tabela) == "empresaf100" ? "f100" : "f100duplicata");
    const std::string contar = std::string("select count(*) from ") + tabela + " where cdempresa=1";
    std::string tpdata;
    conduzir.passo = [&](QDialog& d) {
      EXPECT_EQ(d.windowTitle().toStdString(), "Registro F100");
      auto& f = dynamic_cast<sped::view::Tfrmempresaf100&>(d);
      // The row is already being edited before anything is typed, with the company and the default
      // date type filled in.
      ASSERT_TRUE(f.qry().editing());
      EXPECT_EQ(f.qry().field("cdempresa").asInt64(), 1);
      tpdata = f.qry().field("tpdata").asString();
      d.findChild<QPushButton*>("btncancelar")->click();
    };
    EXPECT_FALSE(abrir(acao.c_str()));
    EXPECT_EQ(tpdata, "B");
    EXPECT_EQ(getInt(contar), 0) << "nothing written";

    conduzir.passo = [&](QDialog& d) {
      escolher(d, "cbxnustpis", "50");
      escolher(d, "cbxnustcofins", "50");
      escolher(d, "cdnat_bc_cred", QString::fromUtf8("Aquisição de bens para revenda"));
      escolher(d, "cdind_orig_cred", QString::fromUtf8("Operação de Importação"));
      escolher(d, "cbxtpdata", "Entrada");
      // What was chosen reads whole in its list.
      for (QComboBox* c : d.findChildren<QComboBox*>()) {
        // Asks the style for the rectangle left for the text, without frame and arrow, and
        // compares it with the width of the chosen text. `editable` is set by hand because
        // initFrom copies only general widget state, and the style may lay out an editable list
        // differently.
        QStyleOptionComboBox o;
        o.initFrom(c);
        o.editable = c->isEditable();
        const QRect campo = c->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, c);
        EXPECT_GE(campo.width(), c->fontMetrics().horizontalAdvance(c->currentText()))
            << c->objectName().toStdString() << ": " << c->currentText().toStdString();
      }
      if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR"))
        d.grab().save(QString::fromUtf8(dir) + "/" + tabela + ".png");
      d.findChild<QPushButton*>("btnok")->click();
    };
    EXPECT_TRUE(abrir(acao.c_str()));
    EXPECT_EQ(getInt(contar), 1);
    std::string gravado;
    for (const char* c : {"nustpis", "nustcofins", "cdnat_bc_cred", "cdind_orig_cred", "tpdata"})
      gravado += getStr(std::string("select ") + c + " from " + tabela + " where cdempresa=1") + "/";
    // The table receives codes, not the texts picked: the chosen purchase entry is stored as 01,
    // the import entry as 1 and "Entrada" as E. The values are joined in the order of the loop.
    EXPECT_EQ(gravado, "50/50/01/1/E/");
    // Opened again it edits the same row.
    conduzir.passo = [&](QDialog& d) {
      // The rates read as money, not as bare numbers.
      auto& f = dynamic_cast<sped::view::Tfrmempresaf100&>(d);
      // The values are set on the fields and read from the line edits, so this checks the display
      // format: 7.6 must appear as 7,60, with a comma and two decimals.
      f.qry().field("alpis").setDouble(1.65);
      f.qry().field("alcofins").setDouble(7.6);
      for (auto [campo, texto] : {std::pair{"alpis", "1,65"}, {"alcofins", "7,60"}})
        EXPECT_EQ(d.findChild<QLineEdit*>(campo)->text().toStdString(), texto) << campo;
      escolher(d, "cbxtpdata", "Baixa");
      d.findChild<QPushButton*>("btnok")->click();
    };
    EXPECT_TRUE(abrir(acao.c_str()));
    // Still one row, so the second "&OK" updated it instead of inserting another.
    EXPECT_EQ(getInt(contar), 1);
    EXPECT_EQ(getStr(std::string("select tpdata from ") + tabela + " where cdempresa=1"), "B");
  }
}

TEST_F(RegistroF100, TheDialogNeedsTheEditRightOfTheCompanyForm) {
  direitos({{"frmempresa", "acteditar", "N", "S"}});
  bool aberto = false;
  conduzir.passo = [&](QDialog&) { aberto = true; };
  // The refusal arrives as an exception, not as a false result. ADD_FAILURE is reached only when
  // nothing is thrown.
  try {
    abrir("actf100");
    ADD_FAILURE() << "no refusal";
  } catch (const core::ValidationError& e) {
    EXPECT_STREQ(e.what(), "Usuário sem permissão para alterar a empresa.");
  }
  // The step would have set this flag, so the refusal came before the dialog was run.
  EXPECT_FALSE(aberto);
}

}  // namespace
}  // namespace orvane::uitest
