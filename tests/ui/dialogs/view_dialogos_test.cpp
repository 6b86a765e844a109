// The small input and message dialogs, driven offscreen on a real session.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <fstream>
#include <functional>

#include "session/rotina/datahora.h"
#include "core/errors.h"
#include "tests/ui/fixture.h"
#include "tests/ui/foto.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/dialogs/view/dialogos.h"
#include "ui/dialogs/view/exibircampos.h"
#include "ui/dialogs/view/mudar_etapa.h"

namespace orvane::uitest {
namespace {

using namespace ui::view;

// Shows the dialog without a modal loop; the step plays the person.
class Passo : public ExecucaoDialogo {
 public:
  // Called while the dialog is shown, so checks with isVisible() are meaningful. Without a step
  // the dialog comes back with whatever result it had, Rejected if nothing accepted it.
  std::function<void(QDialog&)> fazer;
  int executar(QDialog& d) override {
    d.show();
    if (fazer) fazer(d);
    d.hide();
    return d.result();
  }
};

// Runs the dialogs of these tests through `passo`. The hook holds the member's address, so it is
// cleared in TearDown before the session is taken down.
class Dialogos : public SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    setExecucaoDialogo(&passo);
  }
  void TearDown() override {
    setExecucaoDialogo(nullptr);
    SessionFixture::TearDown();
  }
  // Gives an empty string when no message was shown, so a comparison fails cleanly instead of
  // reading from an empty list.
  std::string ultima() const { return person.messages().empty() ? std::string() : person.messages().back().text; }
  // Sets the step for the next dialogs, already cast to the expected type; a dialog of another
  // type makes the cast throw std::bad_cast. The step remains until another call replaces it, and
  // locals it captures by reference must outlive the dialog call.
  template <class T>
  void como(std::function<void(T&)> f) {
    passo.fazer = [f](QDialog& d) { f(dynamic_cast<T&>(d)); };
  }
  Passo passo;
};

TEST_F(Dialogos, AJustificationConfirmsItselfOnTheTimerButNeverEmpty) {
  std::string texto = "Cliente desistiu";
  como<Tfrmdlgjustificativa>([&](Tfrmdlgjustificativa& d) {
    EXPECT_TRUE(d.tmr()->isActive());
    EXPECT_EQ(d.tmr()->interval(), 2000);
    // Calls the timer's handler directly, so the test need not wait the 2000 ms. The text is
    // already filled in, and this alone confirms the dialog.
    d.tmrTimer();
  });
  EXPECT_TRUE(Tfrmdlgjustificativa::DialogoJustificativa("Cancelar", texto, true));
  EXPECT_EQ(texto, "Cliente desistiu");

  std::string vazio;
  como<Tfrmdlgjustificativa>([&](Tfrmdlgjustificativa& d) {
    // With an empty text the same handler shows the message and does not confirm, and the timer
    // keeps running.
    d.tmrTimer();
    EXPECT_EQ(ultima(), "justificativa é um campo obrigatório.");
    EXPECT_TRUE(d.tmr()->isActive());
    // A click on the dialog's own surface, near its corner, stops the timer, so the dialog no
    // longer confirms itself while a person is at work.
    QTest::mouseClick(&d, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_FALSE(d.tmr()->isActive());
    // Typed and then cancelled: the caller's string must stay empty.
    d.memjustificativa()->setPlainText("typed");
    QTest::mouseClick(d.btncancelar(), Qt::LeftButton);
  });
  EXPECT_FALSE(Tfrmdlgjustificativa::DialogoJustificativa("Cancelar", vazio, true));
  EXPECT_EQ(vazio, "");
}

// The key as generated beside the key the authority reports: both shown read
// only under their labels; only "&Ok" confirms.
TEST_F(Dialogos, TwoKeysAreShownSideBySideAndOnlyOkConfirms) {
  // The two keys differ just in their last two digits, so fields filled the wrong way round would
  // be noticed.
  const TParametroCompararChave p{"Chave divergente", "A chave gerada difere da chave da Receita.",
                                  "Deseja usar a da Receita?", "35260111222333000181550010000000011000000010",
                                  "35260111222333000181550010000000011000000028"};
  // Runs the same dialog twice, once for each button, and `Mensagem` must return true for Ok and
  // false for Cancel.
  for (bool ok : {true, false}) {
    como<TfrmdlgCompararChave>([&](TfrmdlgCompararChave& d) {
      EXPECT_EQ(d.windowTitle().toStdString(), p.titulo);
      EXPECT_EQ(d.texto(1)->text().toStdString(), p.texto1);
      EXPECT_EQ(d.texto(2)->text().toStdString(), p.texto2);
      // Texts and fields are numbered from 1, not from 0.
      for (int i : {1, 2}) EXPECT_TRUE(d.campo(i)->isReadOnly());
      EXPECT_EQ(d.campo(1)->text().toStdString(), p.campo1);
      EXPECT_EQ(d.campo(2)->text().toStdString(), p.campo2);
      QTest::mouseClick(ok ? d.btnok() : d.findChild<QPushButton*>("btncancelar"), Qt::LeftButton);
    });
    EXPECT_EQ(TfrmdlgCompararChave::Mensagem(p), ok);
  }
}

// An information shown in the justification dialog cannot be cancelled and
// closes on "&Ok" without a timer.
TEST_F(Dialogos, AnInformationHasNoCancelAndNoTimer) {
  // The expectations sit inside the step, so they would be skipped silently if no dialog were run.
  // The flag turns that case into a failure.
  bool visto = false;
  como<Tfrmdlgjustificativa>([&](Tfrmdlgjustificativa& d) {
    visto = true;
    EXPECT_EQ(d.windowTitle(), "Aviso");
    EXPECT_EQ(d.memjustificativa()->toPlainText(), "Backup feito.");
    EXPECT_FALSE(d.btncancelar()->isEnabled());
    EXPECT_FALSE(d.tmr()->isActive());
    QTest::mouseClick(d.btnok(), Qt::LeftButton);
    // Checked inside the step, because the test takes no result from `Informacao`.
    EXPECT_EQ(d.result(), QDialog::Accepted);
  });
  Tfrmdlgjustificativa::Informacao("Aviso", "Backup feito.");
  EXPECT_TRUE(visto);
}

TEST_F(Dialogos, NumbersAreCheckedAgainstTheirTableAndValuesComeBackAsTyped) {
  como<TfrmdlginfNumIntervencao>([&](TfrmdlginfNumIntervencao& d) {
    // The letter is dropped while typing, so "1a2" leaves "12".
    QTest::keyClicks(d.edtcdintervencao(), "1a2");
    EXPECT_EQ(d.edtcdintervencao()->text(), "12");
    d.edtcdintervencao()->clear();
    // One run of the dialog goes through two refusals. An empty number and then an unknown one
    // each show a message and leave it unaccepted, so the step can carry on until Cancel, which
    // gives an empty string.
    d.btnokClick();
    EXPECT_EQ(ultima(), "número da Nota Fiscal é um campo obrigatório.");
    d.edtcdintervencao()->setText("12");
    d.btnokClick();
    EXPECT_EQ(ultima(), "Código 12 inexistente na tabela Nota Fiscal");
    EXPECT_NE(d.result(), QDialog::Accepted);
    QTest::mouseClick(d.btncancelar(), Qt::LeftButton);
  });
  EXPECT_EQ(TfrmdlginfNumIntervencao::InformeNumeroNota(), "");

  // The last case types 7 and cancels: the result is -1, not the typed value. The first shows that
  // a negative percentage is accepted.
  for (auto [valor, ok, esperado] : {std::tuple{-5.0, true, -5.0}, {12.5, true, 12.5}, {7.0, false, -1.0}}) {
    // The init captures copy the values because a C++17 lambda cannot capture structured bindings
    // directly.
    como<TfrmdlginfNumIntervencao>([&, valor = valor, ok = ok](TfrmdlginfNumIntervencao& d) {
      // The same dialog class serves codes, percentages and keys; here the code field must be
      // hidden and the number field is used.
      EXPECT_FALSE(d.edtcdintervencao()->isVisible());
      d.edtdouble()->setValue(valor);
      QTest::mouseClick(ok ? d.btnok() : d.btncancelar(), Qt::LeftButton);
    });
    EXPECT_EQ(TfrmdlginfNumIntervencao::PorcentagemReajuste(), esperado);
  }
  // A typed -1 is a value, told apart from a cancel.
  for (auto [valor, ok] : {std::pair{-1.0, true}, {-1.0, false}}) {
    como<TfrmdlginfNumIntervencao>([&, valor = valor, ok = ok](TfrmdlginfNumIntervencao& d) {
      d.edtdouble()->setValue(valor);
      QTest::mouseClick(ok ? d.btnok() : d.btncancelar(), Qt::LeftButton);
    });
    // `PorcentagemReajuste` would give -1 in both cases. The optional holds -1 after Ok and is
    // empty after Cancel.
    EXPECT_EQ(TfrmdlginfNumIntervencao::PorcentagemReajusteDigitada(), ok ? std::optional<double>(valor) : std::nullopt);
  }

  // Passed in and out. Characters that are not digits are dropped both ways: "3526 1234" is shown
  // as "35261234", and "35-26-99" comes back as "352699".
  std::string chave = "3526 1234";
  como<TfrmdlginfNumIntervencao>([&](TfrmdlginfNumIntervencao& d) {
    EXPECT_EQ(d.windowTitle(), "NF-e 15 Validada");
    EXPECT_FALSE(d.btncancelar()->isVisible());
    EXPECT_EQ(d.edtcdintervencao()->text(), "35261234");
    d.edtcdintervencao()->setText("35-26-99");
    QTest::mouseClick(d.btnok(), Qt::LeftButton);
  });
  TfrmdlginfNumIntervencao::Exibir_chave_nfe_consulta("NF-e", 15, chave);
  EXPECT_EQ(chave, "352699");
}

TEST_F(Dialogos, DatesStartAtTheServersDateAndAnEmptyEndCodeIsTheStartCode) {
  // Taken from the database, not from the local clock, because that is the date the dialogs must
  // start with.
  const core::Date hoje = app::TXDataHora::DtBanco();
  core::Date d0;
  como<Tfrmdlgdatabalanco>([&](Tfrmdlgdatabalanco& d) {
    EXPECT_EQ(d.lbldti()->text(), "Data do balanço");
    // Confirmed without touching the date, so `d0`, which was passed in without a value, must come
    // back as the server's date.
    QTest::mouseClick(d.btnok(), Qt::LeftButton);
  });
  ASSERT_TRUE(Tfrmdlgdatabalanco::dlgDataBalanco(d0, "Balanço", "Data do balanço"));
  EXPECT_EQ(d0, hoje);

  core::Date ini = core::Date::fromCivil(2026, 1, 1), fim = core::Date::fromCivil(2026, 1, 31);
  // The end code goes in as "0" and the step changes the start code alone. On Ok the end takes the
  // new start, 25, rather than the 10 that was passed in.
  std::string ci = "10", cf = "0";
  como<Tfrmdlgdatabalanco>([&](Tfrmdlgdatabalanco& d) {
    EXPECT_EQ(d.edtdti()->date(), QDate(2026, 1, 1));
    EXPECT_EQ(d.lblcodigo()->text(), "Pedido");
    d.edtcodigoi()->setValue(25);
    QTest::mouseClick(d.btnok(), Qt::LeftButton);
  });
  ASSERT_TRUE(Tfrmdlgdatabalanco::dlgDataInicioFinal(ini, fim, ci, cf, "Pedido", false));
  EXPECT_EQ(ci, "25");
  EXPECT_EQ(cf, "25");
  // The end date was given, so it stays as it was; the start's value is not copied over it.
  EXPECT_EQ(fim, core::Date::fromCivil(2026, 1, 31));
}

TEST_F(Dialogos, QuantitiesMustBePositive) {
  core::Date data;
  double qt = 0;
  std::string obs;
  core::Currency vl;
  como<Tfrmdlgdatabalanco>([&](Tfrmdlgdatabalanco& d) {
    EXPECT_EQ(d.findChild<QPushButton*>("btncancelar")->text(), QStringLiteral("Cancelar"));
    // The three calls cover the three cases in one run: 0 counts as not filled in, -2 as negative,
    // and 3.5 is accepted. After a refusal the dialog stays usable.
    d.btnokClick();
    EXPECT_EQ(ultima(), "Quantidade é um campo obrigatório.");
    d.edtqtitem()->setValue(-2);
    d.btnokClick();
    EXPECT_EQ(ultima(), "Quantidade não pode ser negativo.");
    d.edtqtitem()->setValue(3.5);
    d.edtvalor()->setValue(12.34);
    d.memdsobservacao()->setPlainText("lote 7");
    d.btnokClick();
  });
  ASSERT_TRUE(Tfrmdlgdatabalanco::dlgdataqtitem(data, qt, obs, vl));
  EXPECT_EQ(qt, 3.5);
  EXPECT_EQ(obs, "lote 7");
  // The raw value has four decimal places: 12.34 times 10000 is 123400.
  EXPECT_EQ(vl, core::Currency::fromRaw(123400));
  EXPECT_EQ(data, app::TXDataHora::DtBanco());

  int n = 4;
  como<Tfrmviewdialogoquantidade>([&](Tfrmviewdialogoquantidade& d) {
    EXPECT_EQ(d.edtqtd()->value(), 4);
    // Here the negative number does not end in a message: `AlterarQuantidade` throws to its
    // caller, and the caller's number keeps its 4.
    d.edtqtd()->setValue(-1);
    QTest::mouseClick(d.btnok(), Qt::LeftButton);
  });
  EXPECT_THROW(Tfrmviewdialogoquantidade::AlterarQuantidade("Volumes", n), core::ValidationError);
  EXPECT_EQ(n, 4);
}

TEST_F(Dialogos, ATypeIsChosenAmongTheCompanysRows) {
  exec("insert into stcliente (cdempresa, cdstcliente, nmstcliente) values (1, 1, 'ATIVO')");
  exec("insert into stcliente (cdempresa, cdstcliente, nmstcliente) values (1, 2, 'BLOQUEADO')");
  // A row of another company. The count of 2 in the step fails if the list is not limited to
  // company 1.
  exec("insert into stcliente (cdempresa, cdstcliente, nmstcliente) values (2, 3, 'OUTRA')");
  como<TfrmdlgTipo>([&](TfrmdlgTipo& d) {
    ASSERT_EQ(d.cbxcdtppedido()->count(), 2);
    // Nothing is chosen yet, so Ok is refused, and the message names the table itself.
    d.btnokClick();
    EXPECT_EQ(ultima(), "stcliente é um campo obrigatório.");
    d.cbxcdtppedido()->setCurrentIndex(d.cbxcdtppedido()->findText("BLOQUEADO"));
    d.btnokClick();
  });
  // The result is the code of the chosen row, 2 for BLOQUEADO, not its position in the list.
  EXPECT_EQ(ui::view::SelecionarTipo("stcliente"), 2);
}

TEST_F(Dialogos, ALongListShowsItsFirstTenThousandLinesAndSavesThem) {
  std::vector<std::string> linhas;
  // 2000 lines more than are shown, numbered from 1, so the text of a line tells its place.
  for (int i = 1; i <= 12000; ++i) linhas.push_back("erro " + std::to_string(i));
  // The name has no extension; the saved file is read back below with ".txt" added.
  const std::filesystem::path arquivo = testkit::testDir() / "dialogos-erros";
  person.answerPath(arquivo);
  como<TfrmRichEdit>([&](TfrmRichEdit& d) {
    EXPECT_EQ(d.rce()->blockCount(), 10000);
    d.actSalvarExecute();
  });
  EXPECT_TRUE(ExibirListaRichEdit(linhas));
  // The message gives the full number of lines beside the number shown, so the reader knows that
  // some are left out.
  EXPECT_EQ(ultima(), "Houve 12000 erros.\rSerão exibidos somente 10000.");
  std::ifstream in(arquivo.string() + ".txt");
  std::string primeira, ultimaLinha, l;
  // The first line is read apart, and the loop then keeps overwriting `ultimaLinha` until the file
  // ends. The last one is "erro 10000": the shown part is saved, not the whole list.
  std::getline(in, primeira);
  while (std::getline(in, l)) ultimaLinha = l;
  EXPECT_EQ(primeira, "erro 1");
  EXPECT_EQ(ultimaLinha, "erro 10000");
  // An empty text gives false.
  EXPECT_FALSE(ExibirTextoRichEdit(""));
}

TEST_F(Dialogos, AStageMovesToAnotherOfItsTableWithAJustification) {
  exec("delete from etapa");  // the stages a new database brings
  for (auto [c, n] : {std::pair{1, "ABERTA"}, {2, "EXECUCAO"}, {3, "FECHADA"}})
    exec("insert into etapa (cdempresa, cdetapa, nmetapa) values (1, :c, :n)",
         {{"c", std::int64_t{c}}, {"n", std::string(n)}});
  exec("insert into etapa (cdempresa, cdetapa, nmetapa) values (2, 9, 'OUTRA')");
  ui::TParametroMudardePara p;
  p.tabela = "etapa";
  p.codigo = 1;
  como<Tfrmmudaretapa>([&](Tfrmmudaretapa& d) {
    EXPECT_EQ(d.lblnmatual()->text(), "ABERTA");
    // Of the four rows, the current stage (code 1) and the one of company 2 are left out, so
    // EXECUCAO and FECHADA remain.
    ASSERT_EQ(d.cbx()->count(), 2);
    EXPECT_TRUE(d.memdsjutificativa()->isVisible());
    d.cbx()->setCurrentIndex(d.cbx()->findText("FECHADA"));
    // Choosing a stage is not enough: Ok stays disabled until the justification has text.
    EXPECT_FALSE(d.btnok()->isEnabled());
    d.memdsjutificativa()->setPlainText("serviço concluído");
    // A click on a disabled button does nothing, so the step stops here rather than going on to a
    // click without effect.
    ASSERT_TRUE(d.btnok()->isEnabled());
    QTest::mouseClick(d.btnok(), Qt::LeftButton);
  });
  // Returns the code of the chosen stage and writes the justification into the parameter. After
  // Cancel, in the second run, the result is 0, which is none of the stages' codes.
  EXPECT_EQ(Tfrmmudaretapa::DlgMudardePara(p), 3);
  EXPECT_EQ(p.dsjustificativa, "serviço concluído");
  como<Tfrmmudaretapa>([&](Tfrmmudaretapa& d) {
    EXPECT_EQ(d.btncancel()->text(), QStringLiteral("Cancelar"));
    QTest::mouseClick(d.btncancel(), Qt::LeftButton);
  });
  EXPECT_EQ(Tfrmmudaretapa::DlgMudardePara(p), 0);
}

// The column chooser: captions sorted with their names, the chosen ones
// ticked; typing completes the first caption it starts, Enter ticks it; OK
// gives the ticked names in list order, Cancel leaves the list alone.
TEST_F(Dialogos, TheColumnChooserCompletesTicksAndGivesTheTickedNames) {
  // Names and captions belong together by position, so the sorting must move them as pairs.
  const std::vector<std::string> nomes{"nmproduto", "cddigitado", "vlbaseicms"};
  const std::vector<std::string> titulos{"Produto", "Código", "Base ICMS"};
  std::vector<std::string> escolhidos{"nmproduto"};
  std::vector<QString> vistos;
  como<Tfrmexibircampos>([&](Tfrmexibircampos& d) {
    for (int i = 0; i < d.lista()->count(); ++i) vistos.push_back(d.lista()->item(i)->text());
    // Row 2 is "Produto" once the captions are sorted, and its name was passed in as chosen, so it
    // starts ticked.
    EXPECT_EQ(d.lista()->item(2)->checkState(), Qt::Checked);
    QTest::keyClicks(d.edtpesquisa(), "ba");
    uitest::fotografar(d, "exibir-campos", false);
    EXPECT_EQ(d.edtpesquisa()->text(), "BASE ICMS");
    // The two typed letters stay and the completed rest is selected, so the next key replaces it.
    // That is how typing can go on past a suggestion.
    EXPECT_EQ(d.edtpesquisa()->selectedText(), "SE ICMS");
    EXPECT_EQ(d.lista()->currentRow(), 0);
    QTest::keyClick(d.edtpesquisa(), Qt::Key_Return);
    EXPECT_TRUE(d.edtpesquisa()->text().isEmpty());
    EXPECT_TRUE(d.isVisible()) << "Enter ticks; it does not close";
    // No caption starts with these letters, so the text stays as typed, without a completion.
    QTest::keyClicks(d.edtpesquisa(), "zq");
    EXPECT_EQ(d.edtpesquisa()->text(), "ZQ") << "the search is typed in upper case";
    d.edtpesquisa()->clear();
    d.btnok()->click();
  });
  EXPECT_TRUE(ExibirCampos(nomes, titulos, escolhidos));
  EXPECT_EQ(vistos, (std::vector<QString>{"Base ICMS", QString::fromUtf8("Código"), "Produto"}));
  // "vlbaseicms" was ticked later but comes first, because the result follows the sorted list and
  // not the order of ticking.
  EXPECT_EQ(escolhidos, (std::vector<std::string>{"vlbaseicms", "nmproduto"}));
  como<Tfrmexibircampos>([](Tfrmexibircampos& d) {
    // Unticks a column and then cancels; the list from the first run must come back unchanged,
    // with "vlbaseicms" still in it.
    d.lista()->item(0)->setCheckState(Qt::Unchecked);
    d.btncancel()->click();
  });
  EXPECT_FALSE(ExibirCampos(nomes, titulos, escolhidos));
  EXPECT_EQ(escolhidos, (std::vector<std::string>{"vlbaseicms", "nmproduto"}));
}

}  // namespace
}  // namespace orvane::uitest
