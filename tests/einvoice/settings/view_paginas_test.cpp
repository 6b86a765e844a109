// The pages of "Configuração" offscreen on a real session: what a company
// without settings sees, the contingency justification the emission forms need,
// the e-mail send types with their preset servers, a number that is no number,
// the rows written with their secrets protected, and the pages of the documents
// the company does not issue.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

#include <functional>

#include "dfe/cte/settings.h"
#include "dfe/nfe/settings.h"
#include "einvoice/settings/view/zazi.h"
#include "messaging/email/classe/enviar_gmail.h"
#include "persistence/model/instalacao.h"
#include "platform/os/settings.h"
#include "tests/ui/fixture.h"
#include "tests/ui/foto.h"
#include "ui/dialogs/view/dialogo.h"

namespace orvane::einvoicetest {
namespace {

using einvoice::view::Tfrmsetzazi;

// Takes the place of a modal loop: the dialog is shown, the test's step runs to its end on the
// same call, and the result code the step left behind is returned. A step that never gets the
// dialog accepted therefore makes the opening call report failure.
struct PassoConfiguracao : ui::view::ExecucaoDialogo {
  // Runs while dlgsetNFEZazi is still on the stack, so a step may capture locals of the test by
  // reference. Replacing it between two openings gives the second one its own script.
  std::function<void(Tfrmsetzazi&)> passo;
  int executar(QDialog& d) override {
    // Shown before the step, because the step measures a button against its scroll area, and that
    // needs a window that has been laid out.
    d.show();
    // A dialog of another type, or an opening with no step set, is just shown and hidden, and its
    // result is passed on as it stands.
    if (auto* z = dynamic_cast<Tfrmsetzazi*>(&d); z && passo) passo(*z);
    d.hide();
    return d.result();
  }
};

class PaginasConfiguracao : public uitest::SessionFixture {
 protected:
  // The update changes company 1 and inserts nothing, so the base set-up has to come first and
  // provide that row. State 35 is what the defaults test expects in cbxcduf, and the 'S' flags are
  // what the last test turns off again for CT-e and MDF-e.
  void SetUp() override {
    uitest::SessionFixture::SetUp();
    ui::view::setExecucaoDialogo(&passo);
    exec("update empresa set cduf = 35, bocte = 'S', bomdfe = 'S', bosaida = 'S' where cdempresa = 1");
  }
  void TearDown() override {
    // The runner is registered by address and is a member of the fixture, so it is withdrawn here,
    // before the fixture object and the runner with it are destroyed.
    ui::view::setExecucaoDialogo(nullptr);
    uitest::SessionFixture::TearDown();
  }
  // Chooses the item with that text in a list.
  static void escolher(QComboBox* b, const char* texto) {
    // findText matches the whole text with its case and gives -1 when nothing matches. The
    // assertion then leaves this helper alone, before the index is used; the calling step goes on
    // with the old choice, and the test is already marked as failed.
    const int i = b->findText(QString::fromUtf8(texto));
    ASSERT_GE(i, 0) << texto;
    b->setCurrentIndex(i);
  }
  // Gives an empty string when no message was shown, so a comparison can fail normally instead of
  // reading back() of an empty list.
  std::string ultima() const { return person.messages().empty() ? std::string() : person.messages().back().text; }
  PassoConfiguracao passo;
};

// The whole check happens inside the step, on a dialog that is then cancelled. The counts after it
// show what merely opening the dialog writes to the database.
TEST_F(PaginasConfiguracao, ACompanyWithoutSettingsSeesTheDefaults) {
  passo.passo = [](Tfrmsetzazi& z) {
    // The page is asked for as "nfe" at the end of this test and is reported here as "NFE", so the
    // caller's case does not matter.
    EXPECT_EQ(z.paginaAtual(), "NFE");
    EXPECT_EQ(z.controle<QComboBox>("cbxcdformaemissaonfe")->currentText(), QStringLiteral("Normal"));
    EXPECT_EQ(z.controle<QComboBox>("cbxcdformaemissaonfce")->currentText(), QStringLiteral("Normal"));
    // The layout in force, and the authority's test environment until the
    // company chooses production.
    EXPECT_EQ(z.controle<QComboBox>("cbxcdversaodfnfe")->currentText(), QStringLiteral("4.00"));
    EXPECT_EQ(z.controle<QComboBox>("rgcdambiente")->currentText(), QStringLiteral("Homologação"));
    EXPECT_TRUE(z.controle<QCheckBox>("ckbnfeboatualizarxml")->isChecked());
    EXPECT_EQ(z.controle<QLineEdit>("edtnfedspathschemas")->text().toStdString(),
              dfe::nfe::defaultSchemaFolder().string());
    // Where a list shows words but stores a code, currentData gives the code; the checks on
    // currentText pin the words the person reads.
    EXPECT_EQ(z.controle<QComboBox>("cbxcdtpimpressaodanfe")->currentData().toInt(), 1);
    EXPECT_EQ(z.controle<QComboBox>("cbxcduf")->currentData().toInt(), 35);
    EXPECT_EQ(z.controle<QLineEdit>("edttimeout")->text(), QStringLiteral("5000"));
    EXPECT_EQ(z.controle<QLineEdit>("edtnutentativa")->text(), QStringLiteral("5"));
    EXPECT_EQ(z.controle<QComboBox>("cbxcdssltype")->currentData().toInt(), 1);
    // Its choices read as the person names them, never the library's identifiers.
    QStringList tipos;
    // Blank items are passed over. Joining the rest into one string checks wording, order and
    // number of choices in a single comparison.
    for (int i = 0; i < z.controle<QComboBox>("cbxcdssltype")->count(); ++i)
      if (!z.controle<QComboBox>("cbxcdssltype")->itemText(i).isEmpty())
        tipos << z.controle<QComboBox>("cbxcdssltype")->itemText(i);
    EXPECT_EQ(tipos.join('|'), QString::fromUtf8("Todas as versões|SSL 2|SSL 3|TLS 1.0|TLS 1.1|TLS 1.2|SSH 2"));
    EXPECT_EQ(z.controle<QComboBox>("cbSSLLib")->currentData().toInt(), 4);
    // The certificate page offers only what this system has.
    for (const char* lista : {"cbSSLLib", "cbCryptLib", "cbHttpLib", "cbXmlSignLib"}) {
      // The search is for a part of the text and respects case, so an item with "Win" anywhere in
      // it fails. The message names the list and the item, as one loop covers four lists.
      QComboBox* c = z.controle<QComboBox>(lista);
      for (int i = 0; i < c->count(); ++i)
        for (const char* windows : {"Win", "Capicom", "MsXml", "CNG", "Indy", "None", "Custom"})
          EXPECT_FALSE(c->itemText(i).contains(QString::fromUtf8(windows))) << lista << " " << c->itemText(i).toStdString();
    }
    EXPECT_EQ(z.controle<QComboBox>("cbxcdVERSAODFCTE")->currentData().toInt(), 400);
    EXPECT_EQ(z.controle<QLineEdit>("edtctedspathschemas")->text().toStdString(),
              dfe::cte::defaultSchemaFolder().string());
    EXPECT_EQ(z.controle<QComboBox>("cbxCDCIOTINTEGRADORA")->currentText(), QStringLiteral("e-Frete"));
    EXPECT_EQ(z.controle<QLineEdit>("edtIdToken")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(z.controle<QLineEdit>("edtdspassword")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(z.controle<QLineEdit>("edtnfsewebfrasesecr")->echoMode(), QLineEdit::Password);
    QLineEdit* frase = z.controle<QLineEdit>("edtnfsewebfrasesecr");
    // The caption is reached through the form layout that holds the field, which ties the label to
    // this very field and not to one that happens to have the same text. Either cast gives null if
    // the page is built another way, hence the two assertions.
    auto* linhas = qobject_cast<QFormLayout*>(frase->parentWidget()->layout());
    ASSERT_NE(linhas, nullptr);
    auto* rotulo = qobject_cast<QLabel*>(linhas->labelForField(frase));
    ASSERT_NE(rotulo, nullptr);
    EXPECT_EQ(rotulo->text(), QStringLiteral("Frase Secreta"));
    z.mostrarPagina("NFSE");
    orvane::uitest::fotografar(z, "zazi-nfse", false);
    // This page also has to be in front for the width check below, which measures one of its
    // buttons.
    z.mostrarPagina("Certificado");
    orvane::uitest::fotografar(z, "zazi-certificado", false);
    // The certificate's buttons fit the page at the dialog's own size, with no
    // sideways scrolling.
    {
      auto* issuer = z.findChild<QPushButton*>("btnissuername");
      ASSERT_NE(issuer, nullptr);
      QScrollArea* area = nullptr;
      // Climbs from the button's parent until the first scroll area is met, or until there are no
      // parents left, in which case area stays null and the assertion stops the step.
      for (QWidget* w = issuer->parentWidget(); w && !area; w = w->parentWidget()) area = qobject_cast<QScrollArea*>(w);
      ASSERT_NE(area, nullptr);
      // Lets pending layout events run first; without them the button and the viewport could still
      // have their earlier sizes.
      QApplication::processEvents();
      // Compares the button's right edge, in viewport coordinates, with the viewport's width. A
      // button starting at x = 400 and 120 wide ends at 520, so it would need a viewport at least
      // 520 wide.
      EXPECT_LE(issuer->mapTo(area->viewport(), QPoint(issuer->width(), 0)).x(), area->viewport()->width());
    }
    z.mostrarPagina("WebService");
    orvane::uitest::fotografar(z, "zazi-webservice", false);
    z.mostrarPagina("NFE");
    // "Outlook": the desktop client's account, no login of the company's.
    EXPECT_FALSE(z.controle<QLineEdit>("edtsmtpuser")->isEnabled());
    EXPECT_FALSE(z.controle<QLineEdit>("edtsmtppass")->isEnabled());
    // Cancelling leaves the result other than accepted, which is why the call below returns false.
    z.botao("btncancelar")->click();
  };
  EXPECT_FALSE(Tfrmsetzazi::dlgsetNFEZazi("nfe"));
  // Cancelled: only the NFS-e and insurance rows the pages need exist.
  EXPECT_EQ(getInt("select count(*) from empresanfe where cdempresa = 1"), 0);
  EXPECT_EQ(getInt("select count(*) from empresanfse where cdempresa = 1"), 1);
  EXPECT_EQ(getInt("select count(*) from empresaaverbacao where cdempresa = 1"), 1);
}

// On a company without settings the folders of the NF-e page take what is
// typed and what their folder dialog chooses; a folder for the documents
// saves them in folders from then on.
TEST_F(PaginasConfiguracao, TheFoldersOfANewCompanyTakeTypingAndTheFolderDialog) {
  // Queued before the dialog opens; the click on btnnfedspathinu inside the step is what takes
  // this answer.
  person.answerPath("/tmp/orvane-inutilizacao");
  passo.passo = [](Tfrmsetzazi& z) {
    auto* salvar = z.controle<QCheckBox>("ckbnfebosalvar");
    ASSERT_FALSE(salvar->isChecked());
    EXPECT_FALSE(z.controle<QCheckBox>("ckbnfebopastamensal")->isEnabled());
    for (const char* nome : {"edtnfedspathsalvar", "edtnfedspathnfe", "edtnfedspathinu", "edtnfedspathevento"}) {
      EXPECT_TRUE(z.controle<QLineEdit>(nome)->isEnabled()) << nome;
      // Skipping three characters drops "edt", so "edtnfedspathinu" leads to the button
      // "btnnfedspathinu". Field and button have to keep the same ending for this to find it.
      EXPECT_TRUE(z.findChild<QPushButton*>(QStringLiteral("btn") + QString::fromUtf8(nome + 3))->isEnabled()) << nome;
    }
    // Keys are sent one by one, as a person would type, because setText does not emit textEdited
    // and would pass by a handler that listens for typing.
    QTest::keyClicks(z.controle<QLineEdit>("edtnfedspathsalvar"), "/tmp/orvane-logs");
    EXPECT_FALSE(salvar->isChecked()) << "the log folder is no folder of documents";
    QTest::keyClicks(z.controle<QLineEdit>("edtnfedspathnfe"), "/tmp/orvane-nfe");
    // Nobody ticked the box: typing a folder for the documents did it, and that in turn opened the
    // monthly-folder box that was disabled at the start.
    EXPECT_TRUE(salvar->isChecked());
    EXPECT_TRUE(z.controle<QCheckBox>("ckbnfebopastamensal")->isEnabled());
    z.findChild<QPushButton*>(QStringLiteral("btnnfedspathinu"))->click();
    EXPECT_EQ(z.controle<QLineEdit>("edtnfedspathinu")->text(), QStringLiteral("/tmp/orvane-inutilizacao"));
    z.actsalvar()->trigger();
  };
  ASSERT_TRUE(Tfrmsetzazi::dlgsetNFEZazi("nfe")) << ultima();
  // The columns are joined with bars so that one comparison covers them. The layout that the page
  // shows as "4.00" is stored as the number 400.
  EXPECT_EQ(getStr("select dspathsalvar || '|' || dspathnfe || '|' || dspathinu || '|' || bosalvar || '|' || "
                   "cdversaodfnfe from empresanfe where cdempresa = 1"),
            "/tmp/orvane-logs|/tmp/orvane-nfe|/tmp/orvane-inutilizacao|S|400");
  // The environment was never touched in the step, so this is the page's default, "Homologação",
  // being saved as code 1 along with the rest.
  EXPECT_EQ(getInt("select cdambiente from empresawebservice where cdempresa = 1"), 1);
}

// The cases run in order against the same company. The first two are refused and the last two are
// saved, so the row read at the end is the one left by the fourth.
TEST_F(PaginasConfiguracao, ContingencyFormsNeedAJustificationOfFifteenCharacters) {
  struct Caso {
    const char* forma;
    const char* justificativa;
    const char* mensagem;  // empty: saved
  };
  // "Sem conexao ja" has 14 characters, one short of the minimum of 15, while the text for SVC-RS
  // has 27. SCAN is saved with no justification at all, so the rule does not reach that form.
  for (const Caso c : {Caso{"Contingência FS-IA", "",
                            "Justificativa de Contingência é um campo obrigatório\rquando forma de emissão for "
                            "Contingência FS-IA."},
                       Caso{"SVC-AN", "Sem conexao ja",
                            "Justificativa de Contingência deve ter no mínimo 15 caracteres.\rPreencha para poder "
                            "continuar."},
                       Caso{"SCAN", "", ""}, Caso{"SVC-RS", "Sem comunicacao com a SEFAZ", ""}}) {
    // Without this, ultima() could return the message of the previous case and hide that the
    // present one said nothing.
    person.clear();
    bool focada = false;
    passo.passo = [&](Tfrmsetzazi& z) {
      escolher(z.controle<QComboBox>("cbxcdformaemissaonfe"), c.forma);
      z.controle<QPlainTextEdit>("memdscontingencia")->setPlainText(QString::fromUtf8(c.justificativa));
      z.actsalvar()->trigger();
      // The focus is noted while the dialog is still there to be asked, and judged after it has
      // closed.
      focada = z.focusWidget() == z.controle<QPlainTextEdit>("memdscontingencia");
    };
    const bool salvo = Tfrmsetzazi::dlgsetNFEZazi("NFE");
    EXPECT_EQ(salvo, std::string(c.mensagem).empty()) << c.forma;
    if (!salvo) {
      EXPECT_EQ(ultima(), c.mensagem);
      EXPECT_TRUE(focada) << c.forma;
    }
  }
  // Code 7 belongs to SVC-RS, the last form saved, which replaced the one written for SCAN.
  EXPECT_EQ(getInt("select cdformaemissaonfe from empresanfe where cdempresa = 1"), 7);
  EXPECT_EQ(getStr("select dscontingencia from empresanfe where cdempresa = 1"), "Sem comunicacao com a SEFAZ");
}

// One opening goes through three attempts to save: "dez" is refused as no number, then 500 as out
// of range, and the third goes through. The values typed along the way are then looked up in three
// tables and on a second opening.
TEST_F(PaginasConfiguracao, GmailFillsItsPortAndServerAndABadNumberKeepsTheDialogOpen) {
  // Kept in the installation's settings before the dialog opens, so that the host seen after
  // choosing Gmail can be told apart from a built-in one.
  platform::os::SettingsStore(persistence::kInstallationScope)
      .setValue(persistence::kInstallationKey, messaging::kSettingEmailServidorGmail, "smtp.primeiro.test");
  passo.passo = [&](Tfrmsetzazi& z) {
    escolher(z.controle<QComboBox>("rgtpenvio"), "Gmail");
    EXPECT_EQ(z.controle<QLineEdit>("edtsmtpport")->text(), QStringLiteral("465"));
    EXPECT_EQ(z.controle<QLineEdit>("edtsmtphost")->text(), QStringLiteral("smtp.primeiro.test"));
    // With Gmail the port and host are filled in and locked, while the login stays open because it
    // is the company's own.
    EXPECT_FALSE(z.controle<QLineEdit>("edtsmtpport")->isEnabled());
    EXPECT_FALSE(z.controle<QLineEdit>("edtsmtphost")->isEnabled());
    EXPECT_TRUE(z.controle<QLineEdit>("edtsmtpuser")->isEnabled());
    escolher(z.controle<QComboBox>("rgtpenvio"), "Outro");
    EXPECT_TRUE(z.controle<QLineEdit>("edtsmtphost")->isEnabled());
    // Gmail is chosen again after "Outro", so the row saved at the end must hold its code, 1, and
    // its port, 465.
    escolher(z.controle<QComboBox>("rgtpenvio"), "Gmail");
    z.controle<QLineEdit>("edtsmtppass")->setText(QStringLiteral("Senha-SMTP-7"));

    // "Aguardar" that is no number: refused with the field focused, nothing written.
    z.mostrarPagina("WebService");
    z.controle<QLineEdit>("edtnuaguardar")->setText(QStringLiteral("dez"));
    z.actsalvar()->trigger();
    EXPECT_EQ(ultima(), "\"dez\" não é um número válido para \"Aguardar\".");
    EXPECT_NE(z.result(), QDialog::Accepted);
    EXPECT_EQ(z.focusWidget(), z.controle<QLineEdit>("edtnuaguardar"));
    // The bad number is on the web service page, yet the e-mail row is missing too: a refused save
    // writes no part of the dialog, whichever page is at fault.
    EXPECT_EQ(getInt("select count(*) from empresaemail where cdempresa = 1"), 0);
    // "Aguardar" is now good, so the refusal moves on to the next bad field: 500 is below the
    // lower limit of 1000. The 8000 set afterwards lies within the range.
    z.controle<QLineEdit>("edttimeout")->setText(QStringLiteral("500"));
    z.controle<QLineEdit>("edtnuaguardar")->setText(QStringLiteral("3"));
    z.actsalvar()->trigger();
    EXPECT_EQ(ultima(), "\"TimeOut\" deve estar entre 1000 e 999999.");
    z.controle<QLineEdit>("edttimeout")->setText(QStringLiteral("8000"));
    z.controle<QLineEdit>("edtdspassword")->setText(QStringLiteral("senha-do-proxy"));
    z.mostrarPagina("NFE");
    // Fields are found by name. This long value is later looked for in dsidtoken and the short one
    // in dstoken; "000001" is compared as text, leading zeros included.
    z.controle<QLineEdit>("edtIdToken")->setText(QStringLiteral("0123456789ABCDEF0123456789ABCDEF0123"));
    z.controle<QLineEdit>("edtToken")->setText(QStringLiteral("000001"));
    z.actsalvar()->trigger();
  };
  ASSERT_TRUE(Tfrmsetzazi::dlgsetNFEZazi("Email"));
  EXPECT_EQ(getInt("select tpenvio from empresaemail where cdempresa = 1"), 1);
  EXPECT_EQ(getStr("select smtpport from empresaemail where cdempresa = 1"), "465");
  EXPECT_EQ(getInt("select nuaguardar from empresawebservice where cdempresa = 1"), 3);
  EXPECT_EQ(getInt("select timeout from empresawebservice where cdempresa = 1"), 8000);
  // Every secret is kept protected.
  for (const auto& [sql, claro] :
       {std::pair{"select smtppass from empresaemail where cdempresa = 1", "Senha-SMTP-7"},
        std::pair{"select dspassword from empresawebservice where cdempresa = 1", "senha-do-proxy"},
        std::pair{"select dsidtoken from empresanfe where cdempresa = 1", "0123456789ABCDEF0123456789ABCDEF0123"},
        std::pair{"select dstoken from empresanfe where cdempresa = 1", "000001"}}) {
    // The emptiness check comes first because an empty column would also pass the search below it.
    // The search looks for the clear text anywhere in the stored value, not just for an equal one.
    const std::string guardado = getStr(sql);
    EXPECT_FALSE(guardado.empty()) << sql;
    EXPECT_EQ(guardado.find(claro), std::string::npos) << sql;
  }
  // Opened again, the page shows them (masked).
  passo.passo = [](Tfrmsetzazi& z) {
    // text() returns the real content even when the field shows dots, so this proves that the
    // stored value can be turned back into what was typed.
    EXPECT_EQ(z.controle<QLineEdit>("edtIdToken")->text(), QStringLiteral("0123456789ABCDEF0123456789ABCDEF0123"));
    EXPECT_EQ(z.controle<QComboBox>("rgtpenvio")->currentText(), QStringLiteral("Gmail"));
    z.botao("btncancelar")->click();
  };
  Tfrmsetzazi::dlgsetNFEZazi("nfe");
}

// The tree and the page in front are separate matters: a page can be missing from the tree and
// still be the one shown, when the caller asks for it by name.
TEST_F(PaginasConfiguracao, ThePagesOfTheDocumentsTheCompanyDoesNotIssueAreLeftOutOfTheTree) {
  exec("update empresa set bocte = 'N', bomdfe = 'N' where cdempresa = 1");
  passo.passo = [](Tfrmsetzazi& z) {
    EXPECT_FALSE(z.paginaNaArvore("CTE"));
    EXPECT_FALSE(z.paginaNaArvore("Averbação"));
    EXPECT_FALSE(z.paginaNaArvore("MDFE"));
    EXPECT_TRUE(z.paginaNaArvore("NFE"));
    EXPECT_EQ(z.paginaAtual(), "CTE") << "asked for by its caller";
    // Unticking "Salvar Arquivos em Pastas Separadas" empties the NF-e folders.
    z.mostrarPagina("NFE");
    // The box is ticked and a folder filled in first, so that there is something to lose when it
    // is unticked three lines further on.
    z.controle<QCheckBox>("ckbnfebosalvar")->setChecked(true);
    z.controle<QLineEdit>("edtnfedspathnfe")->setText(QStringLiteral("/tmp/nfe"));
    EXPECT_TRUE(z.controle<QLineEdit>("edtnfedspathnfe")->isEnabled());
    z.controle<QCheckBox>("ckbnfebosalvar")->setChecked(false);
    EXPECT_TRUE(z.controle<QLineEdit>("edtnfedspathnfe")->text().isEmpty());
    EXPECT_FALSE(z.controle<QCheckBox>("ckbnfebopastamensal")->isEnabled());
    z.botao("btncancelar")->click();
  };
  Tfrmsetzazi::dlgsetNFEZazi("cte");
}

}  // namespace
}  // namespace orvane::einvoicetest
