// The composer and the template editor offscreen: the required fields (also
// for a direct send), the clean-up when the composer closes unsent, the
// formatted body sent as plain paragraphs to the local SMTP server, and a
// word processor's RTF template loaded, saved and read back, or left as it
// was when the person answers "No".
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTreeWidget>

#include <QFocusEvent>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "core/errors.h"
#include "messaging/email/classe/rtf.h"
#include "messaging/email/controller/richedit.h"
#include "messaging/email/view/dialogo_richedit.h"
#include "tests/messaging/email/fixture.h"
#include "tests/ui/foto.h"
#include "ui/dialogs/controller/arquivo.h"
#include "ui/dialogs/view/dialogo.h"

namespace {

namespace core = orvane::core;
namespace msg = orvane::messaging;
using orvane::emailtest::EmailFixture;
using orvane::messaging::view::Tfrmdlgrichedit;
using orvane::testkit::SmtpServer;
using Mode = orvane::testkit::SmtpServerOptions::Mode;

// Runs a dialog without a modal loop: the test's steps drive it.
class Roteiro : public orvane::ui::view::ExecucaoDialogo {
 public:
  // Set by each test before it opens a dialog; the number it returns becomes the dialog's result.
  std::function<int(QDialog&)> passos;
  // show() returns at once, so the steps find a visible dialog and act on it within this call.
  // Without steps the dialog counts as rejected.
  int executar(QDialog& d) override {
    d.show();
    return passos ? passos(d) : QDialog::Rejected;
  }
};

// A letter as a word processor saves it: font and colour tables, a style
// sheet, the generator and document information, \'hh and \uN characters,
// bold and italic groups, a centred title.
const char* kCartaRtf =
    "{\\rtf1\\ansi\\deff0\\adeflang1025\n"
    "{\\fonttbl{\\f0\\froman\\fprq2\\fcharset0 Times New Roman;}{\\f1\\fswiss\\fprq2\\fcharset0 Arial;}}\n"
    "{\\colortbl;\\red0\\green0\\blue0;\\red204\\green0\\blue0;}\n"
    "{\\stylesheet{\\s0\\snext0\\nowidctlpar\\hyphpar0\\cf0\\kerning1\\dbch\\af5\\langfe2052\\dbch\\af6\\afs24"
    "\\alang1081\\loch\\f3\\hich\\af3\\fs24\\lang1046 Default Paragraph Style;}}\n"
    "{\\*\\generator LibreOffice/7.4.7.2$Linux_X86_64 LibreOffice_project/40$Build-2}\n"
    "{\\info{\\creatim\\yr2026\\mo12\\dy17\\hr10\\min4}{\\revtim\\yr2026\\mo12\\dy17\\hr10\\min5}}\n"
    "\\deftab709\\viewscale100\\paperh16838\\paperw11906\\margl1134\\margr1134\\margt1134\\margb1134\n"
    "\\pard\\plain \\s0\\qc\\f1\\fs28{\\b\\cf2 Or\\'e7amento \\u8211\\'96 Janeiro}\\par\n"
    "\\pard\\plain \\s0\\ql\\f0\\fs24 Prezado cliente, segue a {\\i proposta} com a\\u231\\'e7\\u227\\'e3o.\\par\n"
    "}";

// Puts the scripted runner in place of the modal loop for the length of a test. A test sets
// roteiro.passos, queues the person's answers in person, and then calls the dialog's entry point,
// which runs the steps before it returns.
class ComposerTest : public EmailFixture {
 protected:
  void SetUp() override {
    EmailFixture::SetUp();
    orvane::ui::view::setExecucaoDialogo(&roteiro);
  }
  void TearDown() override {
    // The runner is a member of this fixture, so the global pointer to it is withdrawn before the
    // object is destroyed.
    orvane::ui::view::setExecucaoDialogo(nullptr);
    EmailFixture::TearDown();
  }
  // A request of the company's "Z" account on the local server.
  msg::TPFormatarEmail pedido(int porta, const std::vector<std::filesystem::path>& arquivos, bool ssl = false) {
    // Exactly one flag is set: ssl=false stores SSL "N" and TLS "S" for a StartTls server,
    // ssl=true the reverse for an ImplicitTls one. The server's mode has to match.
    contaZ(porta, ssl, !ssl);
    msg::TPFormatarEmail p;
    p.inicializar(true);
    p.dstitulo = "Nota fiscal 77";
    p.email = "cliente@exemplo.test";
    p.dsassunto = "Segue a nota.";
    // Paths are separated by CR LF with none after the last, so two files give "a\r\nb" and an
    // empty list adds nothing.
    for (const auto& a : arquivos) p.listfile += (p.listfile.empty() ? "" : "\r\n") + a.string();
    return p;
  }
  // Empty when nothing was said, so a comparison fails with a readable text instead of reading the
  // back of an empty list.
  std::string ultima() const { return person.messages().empty() ? "" : person.messages().back().text; }
  Roteiro roteiro;
};

// The same two omissions are tried both ways: the shown composer reports the text to the person
// and puts the focus on the missing field, while the direct send has no window and raises the text
// as a ValidationError.
TEST_F(ComposerTest, AnEmptyTitleOrRecipientIsRefusedAlsoForADirectSend) {
  SmtpServer server(servidor(Mode::StartTls));
  struct Caso {
    const char* nome;
    bool direto;
    // Spoils one field of an otherwise complete request, so the refusal can only come from that
    // field.
    std::function<void(msg::TPFormatarEmail&)> ajuste;
    const char* texto;
    const char* foco;
  };
  const Caso casos[] = {
      {"shown, no title", false, [](auto& p) { p.dstitulo.clear(); }, "título é um campo obrigatório.", "edttitulo"},
      {"shown, no recipient", false, [](auto& p) { p.email.clear(); }, "destinatário é um campo obrigatório.",
       "edtdestinatario"},
      {"direct, no title", true, [](auto& p) { p.dstitulo.clear(); }, "título é um campo obrigatório.", ""},
      {"direct, no recipient", true, [](auto& p) { p.email.clear(); }, "destinatário é um campo obrigatório.", ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // Written again in each round, since a composer that closes unsent deletes the files of its
    // request.
    const auto gerado = arquivo("boleto.pdf", "%PDF boleto");
    auto p = pedido(server.port(), {gerado});
    c.ajuste(p);
    if (c.direto) {
      p.bodireto = true;
      try {
        Tfrmdlgrichedit::Formatar_Email(p, person);
        // Reached only if the call returned normally, which would mean that the missing field was
        // accepted.
        ADD_FAILURE() << "sent";
      } catch (const core::ValidationError& e) {
        EXPECT_STREQ(e.what(), c.texto);
      }
    } else {
      bool visto = false;
      roteiro.passos = [&](QDialog& d) {
        auto& f = static_cast<Tfrmdlgrichedit&>(d);
        // Drops messages of earlier rounds, so that ultima() can only be the text this attempt
        // produced.
        person.clear();
        f.actEnviar()->trigger();
        EXPECT_EQ(ultima(), c.texto);
        EXPECT_TRUE(f.isVisible()) << "the composer stays open with its contents";
        // focusWidget() names the child that holds the focus within the window even if the window
        // itself is not active, which cannot be relied on offscreen.
        EXPECT_EQ(f.focusWidget() ? f.focusWidget()->objectName().toStdString() : "", c.foco);
        visto = true;
        return QDialog::Rejected;
      };
      Tfrmdlgrichedit::Formatar_Email(p, person);
      // The expectations above live inside the steps; if the dialog never ran, they would be
      // skipped and the case would pass without checking anything.
      EXPECT_TRUE(visto);
    }
    // A refusal must come before any side effect: no message at the server and no row in the log.
    EXPECT_TRUE(server.received().empty());
    EXPECT_EQ(contar("select count(*) from logemail"), 0);
  }
}

// Ownership is kept per attachment: a file that came with the request is deleted with the
// composer, and one the person added from disk is left alone, even though both stand in the same
// list.
TEST_F(ComposerTest, ClosingUnsentDeletesTheRequestsFilesAndNeverThePersons) {
  SmtpServer server(servidor(Mode::StartTls));
  const auto gerado = arquivo("pedido.pdf", "%PDF pedido");
  const auto proprio = arquivo("planilha.xlsx", "PK planilha");
  auto p = pedido(server.port(), {gerado});
  // Queued now and consumed when actNovoAnexo asks for a file inside the steps.
  person.answerPath(proprio);
  roteiro.passos = [&](QDialog& d) {
    auto& f = static_cast<Tfrmdlgrichedit&>(d);
    EXPECT_EQ(f.windowTitle().toStdString(), "Envio de email - cliente@exemplo.test");
    f.actNovoAnexo()->trigger();
    QTreeWidget* l = f.lsvAnexo();
    EXPECT_EQ(l->topLevelItemCount(), 2);
    // The second column tells whose file it is: "sim" for the one the request brought, which is
    // gone after closing, and "não" for the person's, which stays.
    EXPECT_EQ(l->topLevelItem(0)->text(1).toStdString(), "sim");
    EXPECT_EQ(l->topLevelItem(1)->text(0).toStdString(), proprio.string());
    EXPECT_EQ(l->topLevelItem(1)->text(1).toStdString(), "não");
    f.actSair()->trigger();
    return f.result();
  };
  // The result is true although nothing was sent, so a caller cannot take it as proof of delivery.
  EXPECT_TRUE(Tfrmdlgrichedit::Formatar_Email(p, person));
  EXPECT_FALSE(std::filesystem::exists(gerado)) << "made for this e-mail";
  EXPECT_TRUE(std::filesystem::exists(proprio)) << "the person's own file";
  EXPECT_TRUE(server.received().empty());

  // A request whose files are not its own keeps them.
  const auto guardado = arquivo("contrato.pdf", "%PDF contrato");
  p = pedido(server.port(), {guardado});
  // The one difference from the first half, which kept the value inicializar gave and lost its
  // file.
  p.bodeletefile = false;
  roteiro.passos = [](QDialog&) { return QDialog::Rejected; };
  Tfrmdlgrichedit::Formatar_Email(p, person);
  EXPECT_TRUE(std::filesystem::exists(guardado));
}

// "Novo" takes several files at once; the body is searched from the cursor
// and from its start, and a text is replaced everywhere; what is not there is said.
TEST_F(ComposerTest, SeveralFilesAtOnceAndTheBodyIsSearchedAndReplaced) {
  const auto um = arquivo("um.txt", "um");
  const auto dois = arquivo("dois.txt", "dois");
  // No server listens for this test; the port merely completes the account, because nothing is
  // sent.
  auto p = pedido(2525, {});
  p.dsassunto = "Segue a nota. A nota vence hoje.";
  person.answerPaths({um, dois});
  roteiro.passos = [&](QDialog& d) {
    auto& f = static_cast<Tfrmdlgrichedit&>(d);
    f.actNovoAnexo()->trigger();
    QTreeWidget* l = f.lsvAnexo();
    EXPECT_EQ(l->topLevelItemCount(), 2);
    EXPECT_EQ(l->topLevelItem(1)->text(0).toStdString(), dois.string());
    EXPECT_EQ(l->topLevelItem(1)->text(1).toStdString(), "não");
    auto acao = [&](const char* nome) {
      auto* a = f.findChild<QAction*>(nome);
      EXPECT_NE(a, nullptr) << nome;
      if (a) a->trigger();
    };
    person.answerText("nota");
    acao("actlocalizar");
    // The cursor ends behind the match: "Segue a " takes 8 characters, so the first "nota" covers
    // 8 to 12 and the second, after ". A ", covers 16 to 20.
    EXPECT_EQ(f.editor()->textCursor().position(), 12);
    acao("actlocalizarproximo");
    EXPECT_EQ(f.editor()->textCursor().position(), 20);
    // Searches from the start of the body again, so the cursor returns from 20 to 12 and not to a
    // later match.
    acao("actlocalizarprimeiro");
    EXPECT_EQ(f.editor()->textCursor().position(), 12);
    person.clear();
    acao("actlocalizarproximo");
    // From 12 the first step finds the match ending at 20 and this one finds none. The search does
    // not wrap round; it says so and names the text.
    acao("actlocalizarproximo");
    EXPECT_EQ(ultima(), "\"nota\" não encontrado.");
    person.clear();
    person.answerText("nota");
    // The first answer is the text sought, the second its replacement. The replacement contains
    // the sought text, so a search that resumed inside what it had just inserted would never
    // finish or would give "fatura fatura nota".
    person.answerText("fatura nota");
    acao("actsubstituir");
    EXPECT_EQ(f.editor()->toPlainText().toStdString(), "Segue a fatura nota. A fatura nota vence hoje.");
    EXPECT_TRUE(person.messages().empty()) << ultima();
    // A picture is saved only when the variable names a folder; an ordinary run writes none.
    if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR")) f.grab().save(QString::fromUtf8(dir) + "/composer.png");
    return QDialog::Rejected;
  };
  EXPECT_TRUE(Tfrmdlgrichedit::Formatar_Email(p, person));
  EXPECT_TRUE(std::filesystem::exists(um)) << "the person's own files stay";
}

// Three places hold the file: the person's original, the stored one in the client folder, and a
// copy made for the e-mail. Only the last may disappear with the composer, whether it was sent or
// not.
TEST_F(ComposerTest, TheFilesDialogsEmailSendsCopiesFromAFolderOfItsOwnRemovedWhenTheComposerCloses) {
  orvane::messaging::view::registerForms();
  SmtpServer server(servidor(Mode::StartTls));
  contaZ(server.port(), false, true);
  const auto guardados = pasta.path() / "clientes";
  std::filesystem::create_directories(guardados);
  exec("update empresa set dspathcliente=:p where cdempresa=1", {{"p", guardados.string()}});
  orvane::ui::TArquivosRegistro registro("cliente", "15", "arquivo");
  ASSERT_EQ(registro.Adicionar({arquivo("proposta.pdf", "%PDF proposta")}), 1);
  const auto itens = registro.Ler();
  ASSERT_EQ(itens.size(), 1u);

  // The unsent round comes first, so the second also shows that closing left the stored file fit
  // to be sent. Both rounds share one server, which must end with a single message.
  for (bool envia : {false, true}) {
    SCOPED_TRACE(envia ? "sent" : "closed unsent");
    // Declared outside the steps so that the path can still be checked after the dialog has
    // closed.
    std::filesystem::path copia;
    roteiro.passos = [&](QDialog& d) {
      auto& f = static_cast<Tfrmdlgrichedit&>(d);
      EXPECT_EQ(f.lsvAnexo()->topLevelItemCount(), 1);
      copia = f.lsvAnexo()->topLevelItem(0)->text(0).toStdString();
      // Storage names the file by its code, such as "15.pdf" for code 15, so the copy has to get
      // the original name back or the recipient would see the number.
      EXPECT_EQ(copia.filename(), "proposta.pdf") << "under the name it was added with";
      EXPECT_NE(copia.parent_path(), guardados);
      EXPECT_TRUE(std::filesystem::exists(copia));
      if (!envia) {
        f.actSair()->trigger();
        return f.result();
      }
      // Title and recipient are required, and this request arrives without them; typing them is
      // what lets actEnviar go through.
      QTest::keyClicks(f.findChild<QLineEdit*>("edttitulo"), "Proposta");
      QTest::keyClicks(f.findChild<QLineEdit*>("edtdestinatario"), "ana@orvane.test");
      f.actEnviar()->trigger();
      EXPECT_EQ(f.result(), QDialog::Accepted) << ultima();
      return f.result();
    };
    orvane::ui::EnviarArquivosPorEmail(registro, itens);
    // An empty path has an empty parent, which does not exist either, so the next check would pass
    // even if no attachment had been seen.
    ASSERT_FALSE(copia.empty());
    EXPECT_FALSE(std::filesystem::exists(copia.parent_path())) << "the e-mail's folder is gone";
    EXPECT_EQ(registro.Ler().size(), 1u);
    // "%PDF proposta" is 4 + 1 + 8 = 13 bytes; the size shows that the stored file was neither
    // emptied nor replaced.
    EXPECT_EQ(std::filesystem::file_size(guardados / (std::to_string(itens[0].codigo) + ".pdf")), 13u)
        << "the stored file stays";
  }
  const auto recebidos = server.received();
  ASSERT_EQ(recebidos.size(), 1u);
  ASSERT_EQ(recebidos[0].attachments.size(), 1u);
  EXPECT_EQ(recebidos[0].attachments[0].filename, "proposta.pdf");
  EXPECT_EQ(recebidos[0].attachments[0].bytes, "%PDF proposta");
}

// Follows a body from the editor's blocks to the received message: each block becomes one
// paragraph, its characters are escaped for HTML and the character format is left behind.
TEST_F(ComposerTest, BoldTextGoesAsPlainEscapedParagraphs) {
  SmtpServer server(servidor(Mode::ImplicitTls));
  const auto gerado = arquivo("nota.xml", "<nfe/>");
  auto p = pedido(server.port(), {gerado}, true);
  roteiro.passos = [&](QDialog& d) {
    auto& f = static_cast<Tfrmdlgrichedit&>(d);
    QTextEdit* e = f.editor();
    // Removes the request's own text, so the body consists of the two blocks inserted below.
    e->clear();
    QTextCursor c(e->document());
    QTextCharFormat negrito;
    negrito.setFontWeight(QFont::Bold);
    c.insertText("Valor <total> & impostos", negrito);
    c.insertBlock();
    // The explicit empty format ends the bold; otherwise the new block would go on with the format
    // of the text before it.
    c.insertText("Atenciosamente,", QTextCharFormat());
    QTest::keyClicks(f.edtCc(), "FINANCEIRO@Exemplo.test");
    f.actEnviar()->trigger();
    EXPECT_EQ(f.result(), QDialog::Accepted) << ultima();
    return f.result();
  };
  Tfrmdlgrichedit::Formatar_Email(p, person);
  const auto recebidos = server.received();
  ASSERT_EQ(recebidos.size(), 1u);
  const auto& m = recebidos[0];
  EXPECT_EQ(m.subject, "Nota fiscal 77");
  EXPECT_EQ(m.cc, std::vector<std::string>{"financeiro@exemplo.test"}) << "typed in lower case";
  EXPECT_EQ(m.bodyType, "text/html");
  // The angle brackets and the ampersand are typed text and must arrive as entities; unescaped,
  // "<total>" would be read as a tag and vanish from the message.
  EXPECT_NE(m.body.find("<p>Valor &lt;total&gt; &amp; impostos</p>"), std::string::npos) << m.body;
  EXPECT_NE(m.body.find("<p>Atenciosamente,</p>"), std::string::npos) << m.body;
  EXPECT_EQ(m.body.find("<b>"), std::string::npos) << "the formatting stays in the editor";
  ASSERT_EQ(m.attachments.size(), 1u);
  EXPECT_EQ(m.attachments[0].bytes, "<nfe/>");
  // A sent request gives up its files just as an unsent one does.
  EXPECT_FALSE(std::filesystem::exists(gerado));
  // A message sent from the composer leaves one log row, unlike the refused attempts, which leave
  // none.
  EXPECT_EQ(contar("select count(*) from logemail"), 1);
}

// One template row goes through each way of leaving the editor. FormatarRichEdit returns true when
// the row was saved and false when it stayed as it was, and each step compares the stored text as
// well, so neither can be wrong unnoticed.
TEST_F(ComposerTest, AWordProcessorTemplateLoadsSavesAndReadsBack) {
  exec("insert into eventoemail (cdempresa, cdeventoemail, nmeventoemail, dsassunto) values (1, 3, 'NOTA', :t)",
       {{"t", std::string(kCartaRtf)}});
  // Reads the column straight from the database, apart from what the editor shows.
  auto texto = [&] { return orvane::persistence::TGetSQL::getStr("select dsassunto from eventoemail where cdempresa=1 and cdeventoemail=3"); };

  // "Sair" and "No": the row and the editor as they were.
  roteiro.passos = [&](QDialog& d) {
    auto& f = static_cast<Tfrmdlgrichedit&>(d);
    EXPECT_FALSE(f.painelEmail()->isVisible()) << "no e-mail fields for a template";
    const QString lido = f.editor()->toPlainText();
    EXPECT_EQ(lido.toStdString(), "Orçamento – Janeiro\nPrezado cliente, segue a proposta com ação.");
    QTextCursor c(f.editor()->document());
    // charFormat() describes the character before the cursor, so the cursor first steps past the
    // opening letter.
    c.movePosition(QTextCursor::NextCharacter);
    EXPECT_TRUE(c.charFormat().fontWeight() >= QFont::Bold) << "the title is bold";
    // The mask drops the vertical bits, leaving only the horizontal alignment that \qc sets.
    EXPECT_EQ(f.editor()->document()->firstBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignHCenter);
    f.editor()->append("linha nova");
    // The answer is queued before the trigger, because the question is asked and answered while
    // actSair runs.
    person.answer(core::ButtonNo);
    f.actSair()->trigger();
    EXPECT_EQ(f.editor()->toPlainText(), lido) << "the editor shows the template again";
    EXPECT_TRUE(f.isVisible()) << "a dialog left with Sair stays open";
    return QDialog::Rejected;
  };
  EXPECT_FALSE(Tfrmdlgrichedit::FormatarRichEdit("3", person));
  EXPECT_EQ(texto(), kCartaRtf);

  // Esc with a change asks too: "No" closes and the row stays as it was.
  roteiro.passos = [&](QDialog& d) {
    auto& f = static_cast<Tfrmdlgrichedit&>(d);
    f.editor()->append("linha nova");
    orvane::uitest::fotografar(f, "modelo-email", false);
    // Empties the list of messages, so that the single one counted after Esc is the question about
    // the change.
    person.clear();
    person.answer(core::ButtonNo);
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_EQ(person.messages().size(), 1u);
    EXPECT_FALSE(f.isVisible());
    return f.result();
  };
  EXPECT_FALSE(Tfrmdlgrichedit::FormatarRichEdit("3", person));
  EXPECT_EQ(texto(), kCartaRtf);

  // The window's close button with a change and "Yes" saves.
  roteiro.passos = [&](QDialog& d) {
    auto& f = static_cast<Tfrmdlgrichedit&>(d);
    f.editor()->append("fechada pela janela");
    person.answer(core::ButtonYes);
    // Takes the same path as the window's close button; with "Yes" waiting, the change is saved
    // before the window goes.
    f.close();
    EXPECT_FALSE(f.isVisible());
    return f.result();
  };
  EXPECT_TRUE(Tfrmdlgrichedit::FormatarRichEdit("3", person));
  EXPECT_NE(texto().find("fechada pela janela"), std::string::npos);
  // Puts the original letter back, since the previous step saved an extra line and the paragraph
  // count below expects three.
  exec("update eventoemail set dsassunto=:t where cdempresa=1 and cdeventoemail=3", {{"t", std::string(kCartaRtf)}});

  // "Sair e Salvar": written as rich text that reads back alike.
  roteiro.passos = [&](QDialog& d) {
    auto& f = static_cast<Tfrmdlgrichedit&>(d);
    f.editor()->append("Assinado: ação fiscal");
    f.actSairSalvar()->trigger();
    return f.result();
  };
  EXPECT_TRUE(Tfrmdlgrichedit::FormatarRichEdit("3", person));
  const std::string salvo = texto();
  // rfind from position 0 can match only at the start, so this tests that the stored text opens as
  // RTF.
  EXPECT_EQ(salvo.rfind("{\\rtf1", 0), 0u) << salvo;
  const msg::DocumentoRtf doc = msg::lerRtf(salvo);
  // Two paragraphs of the letter and the one appended; the final \par must not add an empty
  // fourth.
  ASSERT_EQ(doc.paragrafos.size(), 3u);
  EXPECT_EQ(doc.linhas(), (std::vector<std::string>{"Orçamento – Janeiro",
                                                     "Prezado cliente, segue a proposta com ação.",
                                                     "Assinado: ação fiscal"}));
  ASSERT_FALSE(doc.paragrafos[0].trechos.empty());
  EXPECT_TRUE(doc.paragrafos[0].trechos[0].formato.negrito);
  // The title uses \cf2. The colour table's entry 0 is empty, 1 is black and 2 is red 204, green
  // 0, blue 0, hence 0xcc0000. The value survives a load, a save and a second read.
  EXPECT_EQ(doc.paragrafos[0].trechos[0].formato.cor, 0xcc0000u);
  // The save also records who made it: user 1, the one SetUp put in the session.
  EXPECT_EQ(contar("select count(*) from eventoemail where cdeventoemail=3 and cdusuarioa=1"), 1);

  // Loaded again, then "Sair" without a change asks nothing.
  roteiro.passos = [&](QDialog& d) {
    auto& f = static_cast<Tfrmdlgrichedit&>(d);
    EXPECT_EQ(f.editor()->toPlainText().toStdString(),
              "Orçamento – Janeiro\nPrezado cliente, segue a proposta com ação.\nAssinado: ação fiscal");
    person.clear();
    f.actSair()->trigger();
    EXPECT_TRUE(person.messages().empty());
    EXPECT_TRUE(f.isVisible()) << "Sair without changes does nothing";
    return f.result();
  };
  EXPECT_FALSE(Tfrmdlgrichedit::FormatarRichEdit("3", person));
  // Opening and leaving must not rewrite the row, not even with equivalent RTF, so the text is
  // compared whole.
  EXPECT_EQ(texto(), salvo);
  // This test inserted no number 4; an unknown template raises an error instead of opening an
  // empty editor.
  EXPECT_THROW(Tfrmdlgrichedit::FormatarRichEdit("4", person), core::ValidationError);
}

// "&Abrir..." reads a chosen file into the editor; a file larger than the
// editor takes is refused whole, naming it, and the editor keeps its text.
TEST_F(ComposerTest, AbrirReadsAFileAndRefusesAHugeOneNamingIt) {
  const auto texto = arquivo("aviso.txt", "Reunião às 9h");
  // One byte above the limit, the smallest size that has to be refused.
  const auto grande = arquivo("grande.rtf", std::string(static_cast<std::size_t>(Tfrmdlgrichedit::kMaxArquivo) + 1, 'a'));
  // Built directly and never shown; triggering the action is enough, so no steps are needed here.
  Tfrmdlgrichedit f(person);
  auto* abrir = f.findChild<QAction*>("actabrir");
  ASSERT_NE(abrir, nullptr);
  person.answerPath(texto);
  abrir->trigger();
  EXPECT_EQ(f.editor()->toPlainText().toStdString(), "Reunião às 9h");
  person.clear();
  person.answerPath(grande);
  abrir->trigger();
  // The refusal comes before the editor is touched, so the text opened earlier is still there.
  EXPECT_EQ(f.editor()->toPlainText().toStdString(), "Reunião às 9h");
  EXPECT_EQ(ultima(), "O arquivo " + grande.string() + " é grande demais para o editor (até 4 MB).");
}

// The field with the focus is light yellow and white again when left: the
// subject and the character format's font and size alike.
TEST_F(ComposerTest, TheFocusedFieldIsLightYellow) {
  Tfrmdlgrichedit f(person);
  for (const char* nome : {"edttitulo", "cbxfonte", "cbxtamanho"}) {
    SCOPED_TRACE(nome);
    auto* w = f.findChild<QWidget*>(nome);
    ASSERT_NE(w, nullptr);
    // The events are made by hand and sent straight to the widget, so the colour change does not
    // depend on the window being active or even visible.
    QFocusEvent entra(QEvent::FocusIn), sai(QEvent::FocusOut);
    QApplication::sendEvent(w, &entra);
    EXPECT_EQ(w->palette().color(QPalette::Base), QColor(255, 255, 147));
    QApplication::sendEvent(w, &sai);
    EXPECT_EQ(w->palette().color(QPalette::Base), QColor(Qt::white));
  }
}

// Damaged rich text (a stored body, a file a person opens) reads as far as it
// goes: a broken escape is text, a cut one is dropped, absurd numbers are no
// format, and nothing is raised.
TEST(TextoRico, DamagedRichTextReadsAsFarAsItGoes) {
  const std::pair<std::string, std::string> casos[] = {
      {"{\\rtf1 a\\'zzb}", "azzb"},
      {"{\\rtf1 a\\'e9\\'4", "aé4"},
      {"{\\rtf1 a\\'", "a"},
      {"{\\rtf1\\cf99999 x\\f-7 y\\u-9999999 ?z\\uc99999\\u66 w}", "xyzB"},
      {"{\\rtf1 {{{a}}}}}}} b", "a"},  // nothing after the document's end
  };
  for (const auto& [rtf, texto] : casos) {
    SCOPED_TRACE(rtf);
    msg::DocumentoRtf d;
    ASSERT_NO_THROW(d = msg::lerRtf(rtf));
    std::string lido;
    // Lines are joined without a separator, so the table checks the characters and not the
    // paragraph breaks.
    for (const std::string& l : d.linhas()) lido += l;
    EXPECT_EQ(lido, texto);
  }
  // A size past the format's numbers is the editor's size, and writes back as one.
  const msg::DocumentoRtf d = msg::lerRtf("{\\rtf1\\fs4666666666 x\\fs-4 y\\fs48 z}");
  ASSERT_EQ(d.paragrafos.size(), 1u);
  const auto& t = d.paragrafos[0].trechos;
  // \fs4666666666 and \fs-4 both fall back to size 0, so "x" and "y" share one format and merge
  // into a single run; "z" makes the second.
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[0].texto, "xy");
  EXPECT_EQ(t[0].formato.tamanho, 0);
  // RTF counts font sizes in half points, so \fs48 is 24.
  EXPECT_EQ(t[1].formato.tamanho, 24);
  // Writing and reading again must give an equal document, including the size 0, which must not
  // come back as a real size.
  EXPECT_EQ(msg::lerRtf(msg::escreverRtf(d)), d);
}

}  // namespace
