// The certificate page of "Configuração" and the certificate chooser offscreen on
// a real session: the page read from and written to the company's row, a PFX file
// stored in the database, the chooser opened from the serial-number buttons over
// the file, the stored file and the SoftHSM2 tokens, its columns and row colours,
// an expired certificate refused, another CNPJ warned, and the rights of the
// dialogs' runner.
#include <gtest/gtest.h>

#include <QAction>
#include <QBrush>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QFont>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <fstream>
#include <functional>
#include <iterator>

#include "einvoice/settings/controller/certificado.h"
#include "einvoice/settings/view/selecionar_certificado.h"
#include "einvoice/settings/view/zazi.h"
#include "platform/db/dataset.h"
#include "dfe/nfe/component.h"
#include "persistence/model/instalacao.h"
#include "platform/dfe/certificate.h"
#include "platform/os/settings.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/datasetmodel.h"
#include "tests/einvoice/settings/tokens.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/ui/fixture.h"
#include "ui/dialogs/view/dialogo.h"

namespace orvane::einvoicetest {
namespace {

using einvoice::view::TfrmSelecionarCertificado;
using einvoice::view::Tfrmsetzazi;

// Shows each dialog without a modal loop; the steps play the person.
class Passos : public ui::view::ExecucaoDialogo {
 public:
  // The script for the settings dialog. It may click a button that opens the chooser, in which
  // case seletor runs nested inside it and ends before the click returns.
  std::function<void(Tfrmsetzazi&)> configuracao;
  std::function<void(TfrmSelecionarCertificado&)> seletor;
  // Counts each opening of the chooser, even one without a script, so a test can tell that a
  // button really opened it.
  int seletores = 0;
  // One runner serves both dialogs and picks the script by the dialog's actual type. The result is
  // read after the script ends, so it is whatever the script's clicks left there.
  int executar(QDialog& d) override {
    d.show();
    if (auto* s = dynamic_cast<TfrmSelecionarCertificado*>(&d)) {
      ++seletores;
      if (seletor) seletor(*s);
    } else if (auto* z = dynamic_cast<Tfrmsetzazi*>(&d)) {
      if (configuracao) configuracao(*z);
    }
    d.hide();
    return d.result();
  }
};

// Reads the file byte by byte, with no line-ending translation and no skipping of white space, so
// the result can be compared exactly with what the database holds. A file that cannot be opened
// gives an empty string.
std::string bytesOfViewTest(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class Certificados : public uitest::SessionFixture {
 protected:
  void SetUp() override {
    // Called for its effect alone: the first call creates all three tokens, and that has to happen
    // before anything in the session loads the token module.
    token("ESCOLHA-A");
    uitest::SessionFixture::SetUp();
    ui::view::setExecucaoDialogo(&passos);
    exec("update empresa set nucnpj='12.345.678/0001-95' where cdempresa=1");
    // The CNPJ is set in the row and again in the open session, because changing the row does not
    // change the copy the session already holds in memory.
    sessao->empresa.nucnpj = "12.345.678/0001-95";
    // Workstation 7 is the one picked by name on the page and later expected as the number in the
    // company's row.
    exec("insert into computador (cdcomputador, nmcomputador) values (7, 'CAIXA 2')");
  }
  void TearDown() override {
    // The dialogs keep the runner's address, so it is withdrawn before the fixture that owns it
    // goes away.
    ui::view::setExecucaoDialogo(nullptr);
    uitest::SessionFixture::TearDown();
  }
  // Puts the chooser's cursor on the certificate with that serial number.
  static void escolher(TfrmSelecionarCertificado& s, const std::string& serie) {
    // Moves the dataset's cursor, which is what the OK button then acts on. If the serial number
    // is missing, the assertion leaves this helper but not the script that called it.
    ASSERT_TRUE(s.cds().locate("nuserie", serie)) << serie;
  }
  // Searches the first column, the serial number, from top to bottom and gives the row in the
  // grid's model, or -1 when the certificate is not listed. Callers check the sign before they use
  // the row.
  static int linhaDe(TfrmSelecionarCertificado& s, const std::string& serie) {
    auto& m = s.grade()->model();
    for (int r = 0; r < m.rowCount(); ++r)
      if (m.data(m.index(r, 0), Qt::DisplayRole).toString().toStdString() == serie) return r;
    return -1;
  }
  Passos passos;
};

// The settings script clicks two serial-number buttons and each click runs the chooser script
// once. The first choice is the other company's token and the second the company's own, so the two
// fields and the messages must differ.
TEST_F(Certificados, TheSerialButtonListsFileStoredAndTokenCertificatesAndPutsTheChosenOneInTheField) {
  const testdfe::TestToken& a = token("ESCOLHA-A");
  const testdfe::TestToken& b = token("ESCOLHA-B");
  const auto& certs = testdfe::testCertificates();
  // The serial numbers are read straight from the files, so the rows can be looked up by a value
  // that does not come from the dialog being tested.
  const std::string expired =
      platform::dfe::Certificate::fromPkcs12File(testdfe::moreCertificates().expiredP12, certs.password).serialNumber();
  const std::string fileSerial = platform::dfe::Certificate::fromPkcs12File(certs.otherP12, certs.password).serialNumber();
  // A file that is no certificate is refused by name and stores nothing; then the
  // expired certificate is the one stored in the database.
  const std::filesystem::path lixo = std::filesystem::temp_directory_path() / "orvane-nao-certificado.pfx";
  // The stream is a temporary that closes at the end of this statement, so the text is on disk
  // before the dialog tries to read it.
  std::ofstream(lixo, std::ios::binary) << "isto não é um certificado";
  // Paths are answered in the order they are queued: the first click on the add button gets the
  // bad file, the second the expired certificate.
  person.answerPath(lixo);
  person.answerPath(testdfe::moreCertificates().expiredP12);

  passos.configuracao = [&](Tfrmsetzazi& z) {
    EXPECT_EQ(z.windowTitle(), QStringLiteral("Configuração"));
    EXPECT_EQ(z.paginaAtual(), "Certificado");
    // The stored file is added while "Usar arquivo certificado anexado" is ticked.
    EXPECT_FALSE(z.botao("btnadicionarcertificado")->isEnabled());
    // Ticking the box switches the page from a file on disk to the stored one: the add button
    // opens up while the path and the serial-number button are locked.
    z.controle<QCheckBox>("ckbboanexar")->setChecked(true);
    EXPECT_FALSE(z.edtcaminho()->isEnabled());
    EXPECT_FALSE(z.botao("btnNumSerie")->isEnabled());
    z.botao("btnadicionarcertificado")->click();
    ASSERT_FALSE(person.messages().empty());
    EXPECT_EQ(person.messages().back().text,
              "O arquivo " + lixo.string() + " não é um certificado PFX (PKCS#12) válido.");
    // Read through the controller and not from the page, to show that the refused file never
    // reached the database.
    EXPECT_EQ(einvoice::TControllerCertificadoEmpresa::ObterCertificado(), "");
    std::filesystem::remove(lixo);
    z.botao("btnadicionarcertificado")->click();
    // Unticking gives the serial-number button back but does not remove the stored file, which the
    // chooser still lists as the expired row.
    z.controle<QCheckBox>("ckbboanexar")->setChecked(false);
    EXPECT_TRUE(z.botao("btnNumSerie")->isEnabled());
    ASSERT_FALSE(person.messages().empty());
    EXPECT_EQ(person.messages().back().text, "Arquivo salvo com sucesso.");
    EXPECT_EQ(einvoice::TControllerCertificadoEmpresa::ObterCertificado(), bytesOfViewTest(testdfe::moreCertificates().expiredP12));
    // Path and password are filled in before the button is clicked, since the chooser lists the
    // certificate of this file too.
    z.edtcaminho()->setText(QString::fromStdString(certs.otherP12.string()));
    z.edtSenha()->setText(QString::fromStdString(certs.password));
    // The chooser script expects exactly one message, so those about the stored file must be gone
    // before it starts.
    person.clear();
    // By the time click() returns, the chooser has been opened, scripted and closed, so the field
    // can be checked on the next line.
    z.botao("btnNumSerie")->click();
    EXPECT_EQ(z.edtNumSerie()->text().toStdString(), b.certificateSerial);
    z.botao("btnnuserie2")->click();
    EXPECT_EQ(z.edtnuserie2()->text().toStdString(), a.certificateSerial);
    // A name that is not in the list would give index -1 and clear the choice; the check for
    // workstation 7 after saving would then fail.
    z.cbxcdcomputador()->setCurrentIndex(z.cbxcdcomputador()->findText("CAIXA 2"));
    z.actsalvar()->trigger();
  };
  int escolha = 0;
  passos.seletor = [&](TfrmSelecionarCertificado& s) {
    auto& m = s.grade()->model();
    EXPECT_EQ(m.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Nº Série"));
    EXPECT_EQ(m.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Validade"));
    EXPECT_EQ(m.headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Razão Social"));
    EXPECT_EQ(m.headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("CNPJ"));
    EXPECT_EQ(m.headerData(4, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Certificadora"));
    EXPECT_TRUE(s.grade()->view()->isColumnHidden(5)) << "the status column is hidden";
    // The rows are looked up before the script moves the cursor. The names say where each
    // certificate comes from: the database, the file on disk and a token.
    const int rowExpired = linhaDe(s, expired), rowFile = linhaDe(s, fileSerial), rowB = linhaDe(s, b.certificateSerial);
    ASSERT_GE(rowExpired, 0) << "the stored file";
    ASSERT_GE(rowFile, 0) << "the file";
    ASSERT_GE(rowB, 0) << "the token";
    ASSERT_GE(linhaDe(s, a.certificateSerial), 0) << "the other token";
    EXPECT_LT(linhaDe(s, token("SEM-CNPJ").certificateSerial), 0) << "no CNPJ, not listed";
    EXPECT_EQ(m.data(m.index(rowFile, 2), Qt::DisplayRole).toString(), QStringLiteral("OUTRA EMPRESA"));
    // The CNPJ is shown with its punctuation: the digits 11222333000181 become 11.222.333/0001-81.
    EXPECT_EQ(m.data(m.index(rowFile, 3), Qt::DisplayRole).toString(), QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(m.data(m.index(rowExpired, 1), Qt::DisplayRole).toString(), QStringLiteral("01/01/2021"));
    // Valid rows blue and bold, expired ones red, bold and struck out.
    const QFont valid = m.data(m.index(rowB, 2), Qt::FontRole).value<QFont>();
    const QFont old = m.data(m.index(rowExpired, 2), Qt::FontRole).value<QFont>();
    EXPECT_TRUE(valid.bold());
    EXPECT_FALSE(valid.strikeOut());
    EXPECT_TRUE(old.bold() && old.strikeOut());
    EXPECT_EQ(m.data(m.index(rowB, 2), Qt::ForegroundRole).value<QBrush>().color(), QColor(0, 0, 255));
    EXPECT_EQ(m.data(m.index(rowExpired, 2), Qt::ForegroundRole).value<QBrush>().color(), QColor(255, 0, 0));

    // The same script serves both openings. The counter reaches 1 for the first button, which
    // tries the expired certificate and then token B; the second button takes the other branch.
    if (++escolha == 1) {
      // The expired one is refused and the dialog stays open.
      escolher(s, expired);
      s.btnok()->click();
      // An assertion and not an expectation, because the next line reads element 0 and there might
      // be none.
      ASSERT_EQ(person.messages().size(), 1u);
      EXPECT_EQ(person.messages()[0].text, "Certificado está vencido.");
      EXPECT_NE(s.result(), QDialog::Accepted);
      // Another company's: warned, and chosen with a double click.
      person.clear();
      escolher(s, b.certificateSerial);
      // The signal is sent by hand, with an index from the view's own model as a real double click
      // would carry. The cursor was already placed on the same certificate above.
      emit s.grade()->view()->doubleClicked(s.grade()->view()->model()->index(rowB, 2));
      ASSERT_EQ(person.messages().size(), 1u);
      EXPECT_EQ(person.messages()[0].text,
                "CNPJ (11.222.333/0001-81) do Certificado é diferente do\rCNPJ (12.345.678/0001-95) da empresa.");
      // Unlike an expired certificate, a different CNPJ does not stop the choice: the warning is
      // shown and the dialog is accepted all the same.
      EXPECT_EQ(s.result(), QDialog::Accepted);
    } else {
      // Removes the warning left by the first opening, so that an empty list here really means
      // that the company's own certificate raised none.
      person.clear();
      escolher(s, a.certificateSerial);
      s.btnok()->click();
      EXPECT_TRUE(person.messages().empty()) << "the company's own CNPJ";
      EXPECT_EQ(s.result(), QDialog::Accepted);
    }
  };
  ASSERT_TRUE(Tfrmsetzazi::dlgsetNFEZazi("certificado"));
  EXPECT_EQ(passos.seletores, 2);

  // The company's row, with the password kept protected.
  EXPECT_EQ(getStr("select nuserie from empresacertificado where cdempresa=1"), b.certificateSerial);
  EXPECT_EQ(getStr("select nuserie2 from empresacertificado where cdempresa=1"), a.certificateSerial);
  EXPECT_EQ(getInt("select cdcomputador from empresacertificado where cdempresa=1"), 7);
  EXPECT_EQ(getStr("select dscaminho from empresacertificado where cdempresa=1"), certs.otherP12.string());
  // Checked for content first, since an empty value would also pass the search for the clear
  // password.
  const std::string kept = getStr("select dssenha from empresacertificado where cdempresa=1");
  EXPECT_FALSE(kept.empty());
  EXPECT_EQ(kept.find(certs.password), std::string::npos) << "never in clear";

  // Opened again, the page shows the row; "&Cancelar" writes nothing.
  passos.configuracao = [&](Tfrmsetzazi& z) {
    EXPECT_EQ(z.edtNumSerie()->text().toStdString(), b.certificateSerial);
    EXPECT_EQ(z.edtnuserie2()->text().toStdString(), a.certificateSerial);
    // The password comes back readable on the page although the row does not hold it in clear, so
    // it is protected in a reversible way.
    EXPECT_EQ(z.edtSenha()->text().toStdString(), certs.password);
    EXPECT_EQ(z.cbxcdcomputador()->currentText(), QStringLiteral("CAIXA 2"));
    // Changes a field on purpose before cancelling. The row must still hold token B's serial
    // number afterwards.
    z.edtNumSerie()->setText("123");
    z.botao("btncancelar")->click();
  };
  EXPECT_FALSE(Tfrmsetzazi::dlgsetNFEZazi(""));
  EXPECT_EQ(getStr("select nuserie from empresacertificado where cdempresa=1"), b.certificateSerial);
}

// The four buttons under the certificate tell what the certificate of the page holds:
// its expiry date, its subject with the holder, its CNPJ, its issuer with the authority.
TEST_F(Certificados, TheCertificateButtonsTellItsDateSubjectCnpjAndIssuer) {
  const auto& certs = testdfe::testCertificates();
  const platform::dfe::Certificate c = platform::dfe::Certificate::fromPkcs12File(certs.otherP12, certs.password);
  // The expected texts are worked out here from the same file the page will read, so the test does
  // not depend on the certificate's actual dates or names.
  const platform::dfe::CertificateSummary r = c.summary();
  const core::CivilDateTime v = r.notAfter.civil();
  // A date such as 05/03/2030 takes 10 characters and the terminator, 11 in all, which fits in the
  // 16 available.
  char validade[16];
  std::snprintf(validade, sizeof validade, "%02d/%02d/%04d", v.day, v.month, v.year);
  passos.configuracao = [&](Tfrmsetzazi& z) {
    z.edtcaminho()->setText(QString::fromStdString(certs.otherP12.string()));
    z.edtSenha()->setText(QString::fromStdString(certs.password));
    // Both serial numbers are emptied so that the file and its password are what identifies the
    // certificate on the page.
    z.edtNumSerie()->clear();
    z.edtnuserie2()->clear();
    struct Caso {
      const char* botao;
      const char* legenda;
      std::string texto;
    };
    // Each case gives a button, its caption and the full message. The two carriage returns leave a
    // blank line between the certificate's raw name and the readable line about the holder or the
    // authority.
    for (const Caso& k : {Caso{"btndatavalidade", "Data Validade", validade},
                          Caso{"btnsubjectname", "Subject Name", c.subjectName() + "\r\rRazão Social: " + r.holderName},
                          Caso{"btncnpj", "CNPJ", r.cnpj},
                          Caso{"btnissuername", "Issuer Name", c.issuerName() + "\r\rCertificadora: " + r.authority}}) {
      QPushButton* b = z.botao(k.botao);
      ASSERT_NE(b, nullptr) << k.botao;
      EXPECT_EQ(b->text().toStdString(), k.legenda);
      // Cleared before each click; otherwise a button that did nothing would be judged by the
      // message of the one before it.
      person.clear();
      b->click();
      ASSERT_FALSE(person.messages().empty()) << k.botao;
      EXPECT_EQ(person.messages().back().text, k.texto) << k.botao;
    }
  };
  EXPECT_FALSE(Tfrmsetzazi::dlgsetNFEZazi(""));
}

// Works on the controller without a dialog: the page's values are filled in by hand and applied to
// a component for a given workstation number.
TEST_F(Certificados, TheSecondSerialNumberIsTheComponentsOnlyOnItsWorkstationAndNoneForTheFileOnlyLibrary) {
  const testdfe::TestToken& a = token("ESCOLHA-A");
  const testdfe::TestToken& b = token("ESCOLHA-B");
  einvoice::PaginaCertificado p;
  p.nuserie = a.certificateSerial;
  p.nuserie2 = b.certificateSerial;
  p.cdcomputador = 7;
  dfe::nfe::TZAZiNFe c;
  // Workstation 1 is not the 7 named in the page, so the first serial number is used. Applied next
  // for workstation 7, the same component must have it replaced by the second.
  einvoice::TControllerCertificadoEmpresa::Aplicar(p, {}, 1, c);
  EXPECT_EQ(c.Configuracoes.Certificados.NumeroSerie, a.certificateSerial);
  einvoice::TControllerCertificadoEmpresa::Aplicar(p, {}, 7, c);
  EXPECT_EQ(c.Configuracoes.Certificados.NumeroSerie, b.certificateSerial);
  // The file-only library takes no serial number, on any workstation.
  p.ssllib = 1;
  for (const std::int32_t estacao : {1, 7}) {
    einvoice::TControllerCertificadoEmpresa::Aplicar(p, {}, estacao, c);
    EXPECT_EQ(c.Configuracoes.Certificados.NumeroSerie, "") << estacao;
  }
}

// The token's module is chosen on the certificate page and kept for this
// workstation; the components then take it, and the page's own field, even
// emptied, wins over what is kept.
TEST_F(Certificados, TheTokenModuleIsChosenOnThePageAndKeptForTheWorkstation) {
  const std::string modulo = testdfe::softHsm().module().string();
  passos.configuracao = [&](Tfrmsetzazi& z) {
    EXPECT_TRUE(z.edtmodulopkcs11()->text().isEmpty());
    // The answer is queued right before the click that opens the file dialog and uses it.
    person.answerPath(modulo);
    z.botao("btnmodulopkcs11")->click();
    EXPECT_EQ(z.edtmodulopkcs11()->text().toStdString(), modulo);
    z.actsalvar()->trigger();
  };
  // Removes the kept module when the test ends, even when a failed assertion returns early. The
  // setting lives in the installation's store, so it would otherwise stay behind for whatever
  // reads that store next. It is declared before the dialog opens, so it covers the save.
  struct Volta {
    ~Volta() {
      platform::os::SettingsStore(persistence::kInstallationScope)
          .remove(persistence::kInstallationKey, einvoice::kSettingModuloPKCS11);
    }
  } volta;
  ASSERT_TRUE(Tfrmsetzazi::dlgsetNFEZazi("Certificado")) << (person.messages().empty() ? "" : person.messages().back().text);
  // A fresh page whose module field has not been set: what reaches the component below can then
  // only come from the value kept for the workstation.
  einvoice::PaginaCertificado p;
  dfe::nfe::TZAZiNFe nfe;
  einvoice::TControllerCertificadoEmpresa::Aplicar(p, {}, 1, nfe);
  EXPECT_EQ(nfe.Configuracoes.Certificados.ModuloPKCS11.string(), modulo);
  // Assigning the field, even with an empty text, counts as the page having its say. The
  // component, which held the path a moment ago, must lose it.
  p.modulopkcs11 = "";
  einvoice::TControllerCertificadoEmpresa::Aplicar(p, {}, 1, nfe);
  EXPECT_TRUE(nfe.Configuracoes.Certificados.ModuloPKCS11.empty());
  passos.configuracao = [&](Tfrmsetzazi& z) {
    // The field was emptied in p alone and never saved, so the dialog opened again still shows the
    // kept path.
    EXPECT_EQ(z.edtmodulopkcs11()->text().toStdString(), modulo);
    z.botao("btncancelar")->click();
  };
  EXPECT_FALSE(Tfrmsetzazi::dlgsetNFEZazi("Certificado"));
}

TEST_F(Certificados, TheRightsOfTheUserHoldOnTheSettingsForm) {
  token("ESCOLHA-A");
  // Set before the dialog opens. As the checks below show, the third value governs whether the
  // control is enabled and the fourth whether it is visible: "N", "S" leaves the save action
  // visible but disabled, and "S", "N" hides the button.
  direitos({{"frmsetzazi", "actsalvar", "N", "S"}, {"frmsetzazi", "btnNumSerie", "S", "N"}});
  passos.configuracao = [&](Tfrmsetzazi& z) {
    EXPECT_FALSE(z.actsalvar()->isEnabled());
    EXPECT_FALSE(z.botao("btnNumSerie")->isVisible());
    // This button has no entry in the rights and stays visible, which shows that the neighbour was
    // hidden by its own entry and not because the page is out of sight.
    EXPECT_TRUE(z.botao("btnnuserie2")->isVisible());
  };
  // The script neither saves nor cancels, so the dialog is never accepted and the call returns
  // false.
  EXPECT_FALSE(Tfrmsetzazi::dlgsetNFEZazi("Certificado"));
}

}  // namespace
}  // namespace orvane::einvoicetest
