// The employee search offscreen on a seeded database: the "Simples" list
// narrowed anywhere in the name or with the cursor on the first name that
// begins with it, a quote in the name, the status filter, the chosen code;
// the "Normal" criteria (one code alone, the state narrowing "Cidade" until
// the dialog closes); and the status colours of both lists.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QFont>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <functional>

#include <QAction>

#include "persistence/model/main.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "tests/ui/fixture.h"
#include "tests/ui/foto.h"
#include "tests/ui/roteiro_dialogo.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/dialogs/view/dlttabela.h"
#include "ui/search/view/localizar_funcionario.h"

namespace orvane::uitest {
namespace {

using ui::view::TfrmLocalizarBase;
using ui::view::TfrmLocalizarFuncionario;

using ConduzirViewLocalizarFuncionarioTest = orvane::uitest::ConduzirDialogo;

// Fixture over six employees, five with status 1 and one, code 25, with status 3. Their names
// place SIL at the start, inside or nowhere, so that each way of narrowing gives a different set.
// As the search form is kept between calls, a test can call the search twice and check what the
// form remembers.
class BuscaFuncionario : public SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    dtm.confire.open(testkit::settingsFor(file));
    persistence::setDtmmain(&dtm);
    ui::view::setExecucaoDialogo(&conduzir);
    // States and cities go in by update-or-insert, so the script also works where the seeded
    // database already has those codes.
    script("UPDATE OR INSERT INTO uf (cduf, nmuf, sguf, alicms, alipi) VALUES (35, 'SAO PAULO', 'SP', 18, 0) "
           "MATCHING (cduf);"
           "UPDATE OR INSERT INTO uf (cduf, nmuf, sguf, alicms, alipi) VALUES (31, 'MINAS GERAIS', 'MG', 18, 0) "
           "MATCHING (cduf);"
           "UPDATE OR INSERT INTO municipio (cdmunicipio, cduf, nmmunicipio) VALUES (3550308, 35, 'SAO PAULO') "
           "MATCHING (cdmunicipio);"
           "UPDATE OR INSERT INTO municipio (cdmunicipio, cduf, nmmunicipio) VALUES (3106200, 31, 'BELO HORIZONTE') "
           "MATCHING (cdmunicipio);"
           "insert into funcao (cdempresa, cdfuncao, nmfuncao) values (1, 1, 'TORNEIRO');");
    struct F {
      int cd;
      const char* nome;
      int status;
      int uf;
    };
    // SILVIO PRADO is the only name that begins with SIL; ANA SILVEIRA and JOSE DA SILVA only
    // contain it. Names are bound as parameters, so the quote in D'AVILA needs no escaping here.
    // No employee gets a city, only a state.
    for (const F& f : {F{10, "ANA SILVEIRA", 1, 35}, F{12, "JOSE DA SILVA", 1, 31}, F{15, "SILVIO PRADO", 1, 35},
                       F{20, "JOAO D'AVILA", 1, 35}, F{25, "MARIA SILVA", 3, 31}, F{30, "PEDRO COSTA", 1, 35}})
      exec("insert into funcionario (cdempresa, cdfuncionario, nmfuncionario, cdstfuncionario, cduf, cdfuncao) "
           "values (1, :c, :n, :s, :u, 1)",
           {{"c", f.cd}, {"n", std::string(f.nome)}, {"s", f.status}, {"u", f.uf}});
  }
  // The forms are discarded first, while the data module they work on is still set and open.
  void TearDown() override {
    TfrmLocalizarBase::DescartarInstancias();
    ui::view::setExecucaoDialogo(nullptr);
    persistence::setDtmmain(nullptr);
    SessionFixture::TearDown();
  }
  // Returns the codes sorted, so the checks do not depend on the order of the list. The guard puts
  // the cursor back afterwards: the tests read the current row right after calling this, and would
  // otherwise find it at the end.
  static std::vector<std::int64_t> codigos(platform::db::Query& q) {
    std::vector<std::int64_t> out;
    platform::db::DatasetPositionGuard guarda(q);
    for (q.first(); !q.eof(); q.next()) out.push_back(q.field("cdfuncionario").asInt64());
    std::sort(out.begin(), out.end());
    return out;
  }
  // The position of an employee among the rows the list shows.
  static int linhaDe(platform::db::Query& q, std::int64_t cd) {
    // Returns a zero-based row, or -1 when the employee is not listed. The guard restores the
    // cursor on the early return too.
    platform::db::DatasetPositionGuard guarda(q);
    int i = 0;
    for (q.first(); !q.eof(); q.next(), ++i)
      if (q.field("cdfuncionario").asInt64() == cd) return i;
    return -1;
  }
  // A cell with no font of its own gives an invalid value, which turns into a default QFont. To
  // prove that no font was set, the test must check the value's validity itself.
  static QFont fonte(platform::widgets::DataGrid& g, int linha) {
    return g.view()->model()->index(linha, 1).data(Qt::FontRole).value<QFont>();
  }
  // Real key clicks go through the edit's input handling one character at a time, as a user's
  // would; setText would not emit textEdited.
  static void digitar(QLineEdit* e, const QString& texto) {
    e->setFocus();
    e->clear();
    QTest::keyClicks(e, texto);
  }
  persistence::Tdtmmain dtm;
  ConduzirViewLocalizarFuncionarioTest conduzir;
};

TEST_F(BuscaFuncionario, TheSimpleListNarrowsOrMovesAndGivesTheChosenEmployee) {
  conduzir.passo = [&](QDialog& d) {
    auto& f = static_cast<TfrmLocalizarFuncionario&>(d);
    platform::db::Query& l = f.listaSimples();
    EXPECT_EQ(f.windowTitle().toStdString(), "Localizar Funcionário");
    EXPECT_EQ(codigos(l), (std::vector<std::int64_t>{10, 12, 15, 20, 30})) << "registered employees at start";
    EXPECT_TRUE(f.rdgQualquer()->isChecked());

    // Typed in lower case, so the next check also shows that the edit turns the text into
    // capitals.
    digitar(f.edtNome(), "sil");
    EXPECT_EQ(f.edtNome()->text().toStdString(), "SIL");
    EXPECT_EQ(codigos(l), (std::vector<std::int64_t>{10, 12, 15})) << "SIL anywhere in the name";

    // The typed SIL stays in the edit. The mode change alone must restore the five rows and move
    // the cursor to 15, passing over 10 and 12, which only contain SIL.
    f.rdgInicio()->click();
    EXPECT_EQ(codigos(l), (std::vector<std::int64_t>{10, 12, 15, 20, 30})) << "the whole list again";
    EXPECT_EQ(l.field("cdfuncionario").asInt64(), 15) << "on the first name beginning with SIL";
    digitar(f.edtNome(), "PE");
    EXPECT_EQ(l.field("cdfuncionario").asInt64(), 30);
    digitar(f.edtNome(), "ZZ");
    EXPECT_EQ(l.field("cdfuncionario").asInt64(), 30) << "no match: the cursor stays";

    f.rdgQualquer()->click();
    digitar(f.edtNome(), "D'AV");
    EXPECT_EQ(codigos(l), (std::vector<std::int64_t>{20})) << "a quote stays inside the literal";

    // SILVEIRA and SILVIO do not contain SILVA, and MARIA SILVA is hidden by the status filter,
    // which leaves 12. The two status buttons that follow keep this text and change only the
    // filter.
    digitar(f.edtNome(), "SILVA");
    EXPECT_EQ(codigos(l), (std::vector<std::int64_t>{12}));
    f.findChild<QRadioButton*>("rdgstatus1")->click();
    EXPECT_EQ(codigos(l), (std::vector<std::int64_t>{25})) << "Demitido: status 3 only";
    f.findChild<QRadioButton*>("rdgstatus2")->click();
    EXPECT_EQ(codigos(l), (std::vector<std::int64_t>{12, 25}));
    // The dismissed employee's colour 250 is bold and struck out; no colour keeps the font.
    const int dem = linhaDe(l, 25);
    EXPECT_TRUE(fonte(*f.gradeSimples(), dem).bold() && fonte(*f.gradeSimples(), dem).strikeOut());
    EXPECT_FALSE(f.gradeSimples()->view()->model()->index(1 - dem, 1).data(Qt::FontRole).isValid());
    l.first();
    const std::int64_t primeiro = l.field("cdfuncionario").asInt64();
    l.last();
    // The key goes to the name edit, not to the grid. With two rows and the cursor on the last,
    // one step up must reach the first.
    QTest::keyClick(f.edtNome(), Qt::Key_Up);
    EXPECT_EQ(l.field("cdfuncionario").asInt64(), primeiro) << "Up in the name moves the list";
    // The dialog returns the employee under the cursor, so the row is set explicitly before Ok.
    l.locate("cdfuncionario", core::Value(std::int64_t{12}));
    EXPECT_TRUE(f.btnOkSimples()->isEnabled());
    f.btnOkSimples()->click();
  };
  EXPECT_EQ(ui::view::LocalizarFuncionario(), 12);

  // Kept: the next call re-applies the status filter it shows and refreshes.
  exec("update funcionario set nmfuncionario='JOSE DA SILVA JR' where cdfuncionario=12");
  conduzir.passo = [&](QDialog& d) {
    auto& f = static_cast<TfrmLocalizarFuncionario&>(d);
    EXPECT_EQ(f.edtNome()->text().toStdString(), "SILVA");
    EXPECT_EQ(codigos(f.listaSimples()), (std::vector<std::int64_t>{12, 25}));
    ASSERT_TRUE(f.listaSimples().locate("cdfuncionario", core::Value(std::int64_t{12})));
    EXPECT_EQ(f.listaSimples().field("nmfuncionario").asString(), "JOSE DA SILVA JR");
  };
  EXPECT_EQ(ui::view::LocalizarFuncionario(), 0) << "cancelled";
}

// "Opções" opens each detail table of the employee under the list's cursor in
// the table editor.
TEST_F(BuscaFuncionario, TheOptionsOpenTheDetailTablesOfTheCurrentEmployee) {
  // Stands between the search and the fixture's runner. Table editors are noted and closed at once
  // as rejected, and every other dialog goes on to conduzir.
  struct Visto : ui::view::ExecucaoDialogo {
    ConduzirViewLocalizarFuncionarioTest* busca = nullptr;
    std::vector<std::pair<std::string, std::int64_t>> vistos;
    int executar(QDialog& d) override {
      // The pointer form of the cast gives null for the search form itself, which then falls
      // through to the script.
      if (auto* t = dynamic_cast<ui::view::Tfrmdlttabela*>(&d)) {
        vistos.emplace_back(t->grade().modelo().opcoes().nmtabela, t->grade().modelo().opcoes().codigo);
        return QDialog::Rejected;
      }
      return busca->executar(d);
    }
  } visto;
  visto.busca = &conduzir;
  ui::view::setExecucaoDialogo(&visto);
  conduzir.passo = [&](QDialog& d) {
    auto& f = static_cast<TfrmLocalizarFuncionario&>(d);
    ASSERT_TRUE(f.listaSimples().locate("cdfuncionario", core::Value{std::int64_t{12}}));
    for (const char* t : {"funcionariotpconvenio", "itfuncionariodependente", "funcionarioferias", "itfuncionariofuncao"}) {
      auto* a = f.findChild<QAction*>(QString("act") + t);
      ASSERT_NE(a, nullptr) << t;
      ASSERT_TRUE(a->isEnabled()) << t;
      // Triggering the action opens the editor while the search is still running, so executar is
      // entered again inside its own outer call.
      a->trigger();
    }
  };
  ui::view::LocalizarFuncionario();
  EXPECT_EQ(visto.vistos, (std::vector<std::pair<std::string, std::int64_t>>{{"funcionariotpconvenio", 12},
                                                                             {"itfuncionariodependente", 12},
                                                                             {"funcionarioferias", 12},
                                                                             {"itfuncionariofuncao", 12}}));
  // The local visto is destroyed when the test ends, so the global pointer must go back to the
  // fixture's runner before that.
  ui::view::setExecucaoDialogo(&conduzir);
}

TEST_F(BuscaFuncionario, TheNormalCriteriaSearchOneCodeAndTheStateNarrowsTheCitiesUntilClosed) {
  conduzir.passo = [&](QDialog& d) {
    auto& f = static_cast<TfrmLocalizarFuncionario&>(d);
    f.paginas()->setCurrentIndex(1);
    // Nothing has been filled in yet, so the search must be refused with the message checked next.
    f.btnFindClick();
    EXPECT_EQ(person.messages().back().text, "É obrigatório o preenchimento de algum critério para realizar a consulta.");

    auto* ini = f.findChild<QLineEdit*>("edtcdfuncionarioi");
    auto* fim = f.findChild<QLineEdit*>("edtcdfuncionariof");
    digitar(ini, "25");
    QFocusEvent sai(QEvent::FocusOut);
    // Leaving the first code copies it into the empty last code, which makes the range 25 to 25.
    QApplication::sendEvent(ini, &sai);
    EXPECT_EQ(fim->text().toStdString(), "25") << "one code alone searches that code";
    f.btnFindClick();
    // Employee 25 has status 3, so this list, unlike the simple one at its start, does not leave
    // out the dismissed.
    EXPECT_EQ(codigos(f.listaNormal()), (std::vector<std::int64_t>{25}));
    EXPECT_EQ(f.listaNormal().field("nmfuncao").asString(), "TORNEIRO");
    EXPECT_TRUE(fonte(*f.grd(), 0).bold() && fonte(*f.grd(), 0).strikeOut());
    {
      auto& m = f.grd()->model();
      const int c = m.columnOf("CDESTCIVIL");
      ASSERT_GE(c, 0);
      EXPECT_EQ(m.column(c).caption, "Estado Cívil");
    }
    orvane::uitest::fotografar(f, "localizar-funcionario");
    // Both ends are emptied, otherwise the range would still apply to the name search below.
    ini->clear();
    fim->clear();

    auto* nome = f.findChild<QLineEdit*>("edtNmfuncionario");
    digitar(nome, "JOAO D'");
    f.btnFindClick();
    EXPECT_EQ(codigos(f.listaNormal()), (std::vector<std::int64_t>{20})) << "Início: the name's beginning";
    nome->clear();

    auto* uf = f.findChild<QComboBox*>("cbxcduf");
    auto* cidade = f.findChild<QComboBox*>("cbxcdmunicipio");
    ASSERT_TRUE(uf && cidade);
    uf->setCurrentIndex(uf->findText("MG"));
    // The cities are narrowed on leaving the state box, not on choosing in it, so the event is
    // sent by hand after the index is set.
    QApplication::sendEvent(uf, &sai);
    ASSERT_NE(f.listaMunicipios(), nullptr);
    EXPECT_TRUE(f.listaMunicipios()->filtered());
    EXPECT_EQ(cidade->findText("SAO PAULO"), -1) << "only the cities of MG";
    EXPECT_GE(cidade->findText("BELO HORIZONTE"), 0);
    // Only the state takes part in this search. Employees 12 and 25 were seeded with state 31,
    // which is MG.
    f.btnFindClick();
    EXPECT_EQ(codigos(f.listaNormal()), (std::vector<std::int64_t>{12, 25}));
    f.btnOk()->click();
  };
  EXPECT_EQ(ui::view::LocalizarFuncionario(), 12) << "the current row of the list shown last";
  // The form outlives the call that showed it, so the test can still look at its city list after
  // the dialog has closed.
  auto* f = TfrmLocalizarBase::InstanciaAtual<TfrmLocalizarFuncionario>();
  ASSERT_NE(f, nullptr);
  EXPECT_FALSE(f->listaMunicipios()->filtered()) << "every city again for the other forms";
}

}  // namespace
}  // namespace orvane::uitest
