// The message window offscreen: the unread count the main window shows, a
// message opened and deleted for its recipient only, a new message refused
// for an unknown name with nothing written and sent as plain text, and the
// recipient picker's list; "Imprimir" lays the message out on pages.
#include <QAction>
#include <QApplication>
#include <QToolBar>
#include <QToolButton>
#include <QDialog>
#include <QLineEdit>
#include <QMimeData>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QUrl>
#include <QListWidget>
#include <QTextCursor>
#include <QTextEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "session/classe/principal.h"
#include "messaging/email/classe/rtf.h"
#include "messaging/messages/model/mensagem.h"
#include "messaging/messages/view/mensagem.h"
#include "platform/report/engine.h"
#include "tests/ui/foto.h"
#include "tests/messaging/email/fixture.h"
#include "tests/platform/report/reading.h"
#include "ui/dialogs/view/dialogo.h"

namespace {

namespace msg = orvane::messaging;
using msg::TModelMensagem;
using msg::view::TfrmNovaMensagem;
using msg::view::Tfrmmensagem;
using msg::view::Tfrmpara;

// Runs the message window, the message dialog and the recipient picker with nobody at the screen.
// Modal dialogs go through a scripted executor that shows them, runs the function the test stored
// and returns its result, while questions and file choices are answered by the fixture's person,
// whose answers are set before the action that asks. The fixture prepares three users, and the box
// shown is that of user 1. Results are checked in the widgets, in the rows of mensagem and link,
// and in files written to the test directory, including a PDF that stands for the print preview.
class Roteiro : public orvane::ui::view::ExecucaoDialogo {
 public:
  // Runs while the dialog is alive, so whatever a test wants to know about the dialog's widgets is
  // copied out to its own variables here.
  std::function<int(QDialog&)> passos;
  int executar(QDialog& d) override {
    d.show();
    return passos ? passos(d) : QDialog::Rejected;
  }
};

class JanelaMensagem : public orvane::emailtest::EmailFixture {
 protected:
  void SetUp() override {
    EmailFixture::SetUp();
    orvane::ui::view::setExecucaoDialogo(&roteiro);
    // User 1 already exists, so it is renamed rather than inserted; "EU" is the name the picker
    // test expects for it.
    exec("update usuario set nmusuario='EU' where cdusuario=1");
    exec("insert into usuario (cdusuario, usulogin, nmusuario) values (2, 'ANA', 'ANA')");
    exec("insert into usuario (cdusuario, usulogin, nmusuario) values (3, 'BETO', 'BETO')");
    // Loaded again after the inserts, since names are resolved against this list in the session;
    // without it "ana" and "beto" could not be found.
    sessao->usuarios.LerSql("select * from usuario");
    msg::view::registrarMensagens();
  }
  void TearDown() override {
    // The executor points at a member of this fixture and must not stay installed after it is
    // gone.
    orvane::ui::view::setExecucaoDialogo(nullptr);
    EmailFixture::TearDown();
  }
  Roteiro roteiro;
};

TEST_F(JanelaMensagem, TheCountFallsAsAMessageIsOpenedAndADeleteIsTheRecipientsOwn) {
  // User 2 sends both messages. This one makes a delivery for user 1 and another for user 3, so
  // user 1 has two unread in total and user 3 has one.
  TModelMensagem::Escrever(2, {1, 3}, "Reunião", "Às 10h");
  TModelMensagem::Escrever(2, {1}, "Pauta", "Itens");
  EXPECT_EQ(orvane::app::QuantidadeAviso(*sessao), 2);
  Tfrmmensagem f;
  f.Carregar();
  ASSERT_EQ(f.lsv()->topLevelItemCount(), 2);
  if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR"); dir && *dir) {
    f.show();
    f.grab().save(QString::fromUtf8(dir) + "/mensagem-caixa.png");
  }
  // "Pauta" was written last and comes first: the newest message is on top, with the subject in
  // column 0 and the sender's name in column 1.
  EXPECT_EQ(f.lsv()->topLevelItem(0)->text(0), QStringLiteral("Pauta"));
  EXPECT_EQ(f.lsv()->topLevelItem(0)->text(1), QStringLiteral("ANA"));
  // Opening works on the current row, so the action stays disabled until one is chosen.
  EXPECT_FALSE(f.acao("actabrirmensagem")->isEnabled());
  {
    QStringList botoes;
    for (const QToolButton* b : f.findChildren<QToolButton*>())
      if (b->defaultAction()) botoes << b->text();
    EXPECT_TRUE(botoes.contains(QStringLiteral("Nova Mensagem..."))) << botoes.join(QLatin1Char('|')).toStdString();
  }
  f.lsv()->setCurrentItem(f.lsv()->topLevelItem(0));
  EXPECT_TRUE(f.acao("actabrirmensagem")->isEnabled());
  QString lido;
  roteiro.passos = [&](QDialog& d) {
    auto& m = dynamic_cast<TfrmNovaMensagem&>(d);
    lido = m.edtassunto()->text() + "|" + m.editor()->toPlainText();
    // For reading, the same dialog hides the recipients' field.
    EXPECT_FALSE(m.edtpara()->isVisible());
    return QDialog::Accepted;
  };
  f.acao("actabrirmensagem")->trigger();
  EXPECT_EQ(lido, QStringLiteral("Pauta|Itens"));
  EXPECT_EQ(orvane::app::QuantidadeAviso(*sessao), 1);
  f.lsv()->setCurrentItem(f.lsv()->topLevelItem(1));
  f.acao("actexcluirmensagem")->trigger();
  EXPECT_EQ(f.lsv()->topLevelItemCount(), 1);
  // A message is still listed, but another delete needs a new choice of row first.
  EXPECT_FALSE(f.acao("actexcluirmensagem")->isEnabled());
  EXPECT_EQ(TModelMensagem::QuantidadeAviso(1, 1), 0);
  // User 3 received the same "Reunião" that user 1 has just deleted and still has it unread: a
  // delete touches one delivery, not the message.
  EXPECT_EQ(TModelMensagem::QuantidadeAviso(1, 3), 1);
}

TEST_F(JanelaMensagem, ANewMessageChecksItsNamesAndKeepsPlainText) {
  Tfrmmensagem f;
  f.Carregar();
  roteiro.passos = [&](QDialog& d) {
    auto& m = dynamic_cast<TfrmNovaMensagem&>(d);
    // At the dialog's own size every toolbar button is on show, none behind the overflow.
    QApplication::processEvents();
    orvane::uitest::fotografar(m, "nova-mensagem", false);
    for (QToolBar* tb : m.findChildren<QToolBar*>()) {
      for (QAction* a : tb->actions()) {
        QWidget* w = tb->widgetForAction(a);
        if (!w || a->isSeparator()) continue;
        // A button pushed into the overflow is hidden or lies outside the toolbar's rectangle, so
        // both are checked.
        EXPECT_TRUE(w->isVisible() && tb->rect().contains(w->geometry())) << a->text().toStdString();
      }
    }
    // One bad name is enough to refuse the whole list, even though "ana" exists; the dialog stays
    // open and the same text is sent again with the names corrected.
    m.edtpara()->setText("x;ana");
    m.edtassunto()->setText("Aviso");
    m.editor()->setHtml("<p><b>Entrega</b> amanhã</p>");
    m.acao("actenviar")->trigger();
    EXPECT_TRUE(m.isVisible());
    EXPECT_EQ(person.messages().back().text, "Usuário X não encontrado.");
    m.edtpara()->setText("ana;beto");
    m.acao("actenviar")->trigger();
    return m.result();
  };
  f.acao("actnovamensagem")->trigger();
  // Both attempts carry the subject "Aviso", so a count of 1 also shows that the refused one wrote
  // no such message; the bold markup is gone from the stored text.
  EXPECT_EQ(contar("select count(*) from mensagem where cdstmensagem=1 and cdusuario=1 and nmmensagem='Aviso' and "
                   "cast(dsmensagem as varchar(100))='Entrega amanhã'"),
            1);
  EXPECT_EQ(contar("select count(*) from link where cdusuario in (2, 3) and cdstlink=1"), 2);
}

TEST_F(JanelaMensagem, TheEditorSavesAndOpensRichText) {
  // The process id in the name keeps test runs going on at the same time out of each other's
  // files.
  const std::filesystem::path dir = orvane::testkit::testDir() / ("rtf-mensagem-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::filesystem::path salvo = dir / "salvo.rtf", feito = dir / "feito.rtf";
  {
    std::ofstream out(feito, std::ios::binary);
    // In code page 1252 \'e3 is "ã" and \par ends the paragraph, which gives the two lines
    // "Entrega amanhã" and "fim" expected below.
    out << "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Arial;}}{\\b Entrega} amanh\\'e3\\par fim}";
  }
  Tfrmmensagem f;
  f.Carregar();
  std::string lido;
  roteiro.passos = [&](QDialog& d) {
    auto& m = dynamic_cast<TfrmNovaMensagem&>(d);
    m.editor()->setPlainText(QStringLiteral("Olá\nmundo"));
    // The path is given before the trigger because the action asks for it while it runs.
    person.answerPath(salvo);
    m.acao("actsalvarcomo")->trigger();
    person.answerPath(feito);
    m.acao("actabrir")->trigger();
    lido = m.editor()->toPlainText().toStdString();
    return static_cast<int>(QDialog::Rejected);
  };
  f.acao("actnovamensagem")->trigger();
  std::ifstream in(salvo, std::ios::binary);
  const std::string rtf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_TRUE(orvane::messaging::ehRtf(rtf)) << rtf;
  // The saved file is read back into lines instead of being compared byte by byte, so the RTF may
  // be written differently as long as its text survives.
  EXPECT_EQ(orvane::messaging::lerRtf(rtf).linhas(), (std::vector<std::string>{"Olá", "mundo"}));
  EXPECT_EQ(lido, "Entrega amanhã\nfim");
  std::filesystem::remove_all(dir);
}

// A file dropped on the editor opens as "&Abrir..." opens one (the changed
// text asked about first); a file larger than a message may be is refused
// whole, naming it, and the editor keeps what it had.
TEST_F(JanelaMensagem, AFileDroppedOnTheEditorOpensAndAHugeOneIsRefused) {
  const std::filesystem::path dir = orvane::testkit::testDir() / ("solto-mensagem-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::filesystem::path texto = dir / "aviso.txt", grande = dir / "grande.txt";
  std::ofstream(texto, std::ios::binary) << "Reunião às 9h\nsala 2";
  {
    std::ofstream out(grande, std::ios::binary);
    // One byte over the limit, the smallest size that must be refused. The enclosing block closes
    // the file, so all of it is on disk before the drop.
    out << std::string(static_cast<std::size_t>(TfrmNovaMensagem::kMaxArquivo) + 1, 'a');
  }
  auto soltar = [](QWidget* alvo, const std::filesystem::path& arquivo) {
    // The events keep only a pointer to this data, so it has to outlive both sendEvent calls.
    QMimeData dados;
    dados.setUrls({QUrl::fromLocalFile(QString::fromStdString(arquivo.string()))});
    QDragEnterEvent entrada(QPoint(5, 5), Qt::CopyAction, &dados, Qt::LeftButton, Qt::NoModifier);
    // Qt announces a drag with an enter event before the drop, and the same order is kept here.
    QApplication::sendEvent(alvo, &entrada);
    QDropEvent e(QPointF(5, 5), Qt::CopyAction, &dados, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(alvo, &e);
  };
  Tfrmmensagem f;
  f.Carregar();
  std::string aberto, mantido, titulo;
  roteiro.passos = [&](QDialog& d) {
    auto& m = dynamic_cast<TfrmNovaMensagem&>(d);
    m.editor()->setPlainText(QStringLiteral("rascunho"));
    person.answer(orvane::core::ButtonNo);  // "Salvar alterações para Nova Mensagem?"
    // The viewport is the target because a scrolling editor receives its drag and drop events
    // there, not on its frame.
    soltar(m.editor()->viewport(), texto);
    aberto = m.editor()->toPlainText().toStdString();
    titulo = m.windowTitle().toStdString();
    soltar(m.editor()->viewport(), grande);
    mantido = m.editor()->toPlainText().toStdString();
    return static_cast<int>(QDialog::Rejected);
  };
  f.acao("actnovamensagem")->trigger();
  EXPECT_EQ(aberto, "Reunião às 9h\nsala 2");
  EXPECT_EQ(titulo, "aviso.txt - Orvane");
  EXPECT_EQ(mantido, aberto);
  ASSERT_FALSE(person.messages().empty());
  EXPECT_EQ(person.messages().back().text, "O arquivo " + grande.string() + " é grande demais para uma mensagem (até 4 MB).");
  std::filesystem::remove_all(dir);
}

// The preview as a reader sees it: the pages written to a PDF.
class LeitorMensagem : public orvane::platform::report::Previewer {
 public:
  explicit LeitorMensagem(std::filesystem::path arquivo) : arquivo_(std::move(arquivo)) {}
  // Called in place of a preview window when the message is printed; the PDF has to be written
  // here, before texto() can read it.
  void preview(const orvane::platform::report::Document& d, const orvane::platform::report::PreviewOptions&) override {
    d.writePdf(arquivo_, {});
    paginas = d.pageCount();
    // With ORVANE_SCREENSHOT_DIR set, the first page is kept there as a picture.
    if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR"); dir && *dir) {
      const std::vector<unsigned char> png = d.pagePng(0, 90);
      std::ofstream(std::filesystem::path(dir) / "mensagem-impressa.png", std::ios::binary)
          .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
  }
  std::string texto() const { return orvane::testreport::pdfText(arquivo_); }
  int paginas = 0;

 private:
  std::filesystem::path arquivo_;
};

// Writing, the subject, the recipients and every line print, a long message
// over more than one page; reading, the recipients' line is left out.
TEST_F(JanelaMensagem, ImprimirLaysTheMessageOutOnPages) {
  const std::filesystem::path pdf =
      orvane::testkit::testDir() / ("mensagem-" + std::to_string(::getpid()) + ".pdf");
  LeitorMensagem leitor(pdf);
  orvane::platform::report::setPreviewer(&leitor);
  struct Caso {
    bool leitura;
    int linhas;
    bool comPara;
    int paginasMinimas;
  };
  // A short message being written prints its recipients, the same message opened for reading does
  // not, and 120 lines must need at least two pages.
  for (const Caso c : {Caso{false, 3, true, 1}, Caso{true, 3, false, 1}, Caso{false, 120, true, 2}}) {
    SCOPED_TRACE(c.linhas);
    TfrmNovaMensagem m(c.leitura);
    m.edtassunto()->setText("Entrega de sexta");
    if (!c.leitura) m.edtpara()->setText("ANA;BETO");
    QStringList texto{QStringLiteral("Olá, equipe."), QString(), QStringLiteral("Caminhão às 10h – doca 2.")};
    // The three fixed lines count too: with 120 the loop adds "Linha 4" to "Linha 120", and with 3
    // it adds nothing.
    for (int i = 3; i < c.linhas; ++i) texto << QStringLiteral("Linha %1").arg(i + 1);
    // The separator closes one bold paragraph and opens the next, so each line, even the empty
    // one, becomes a paragraph of its own.
    m.editor()->setHtml("<p><b>" + texto.join("</b></p><p>") + "</p>");
    // Cleared for each case, so that a print that never reaches the preview cannot pass on the
    // page count of the case before.
    leitor.paginas = 0;
    if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR"); dir && *dir && !c.leitura && c.linhas == 3) {
      m.resize(900, 600);
      m.show();
      QApplication::processEvents();
      m.grab().save(QString::fromUtf8(dir) + "/mensagem-editor.png");
    }
    m.acao("actimprimir")->trigger();
    ASSERT_GE(leitor.paginas, c.paginasMinimas) << (person.messages().empty() ? "" : person.messages().back().text);
    const std::string lido = leitor.texto();
    EXPECT_NE(lido.find("Entrega de sexta"), std::string::npos) << lido;
    EXPECT_EQ(lido.find("Para: ANA;BETO") != std::string::npos, c.comPara) << lido;
    // The bare label is looked for as well, to catch a "Para:" printed with nothing after it when
    // reading.
    EXPECT_EQ(lido.find("Para:") != std::string::npos, c.comPara) << lido;
    EXPECT_NE(lido.find("Olá, equipe."), std::string::npos) << lido;
    EXPECT_NE(lido.find("Caminhão às 10h – doca 2."), std::string::npos) << lido;
    if (c.linhas > 3) {
      // Finding the last line, "Linha 120", shows that the text goes on over the page break
      // instead of being cut there.
      EXPECT_NE(lido.find("Linha " + std::to_string(c.linhas)), std::string::npos) << lido;
    }
    // The footer on page 1 already carries the total, so it must agree with the page count of the
    // finished document.
    EXPECT_NE(lido.find("Página 1 de " + std::to_string(leitor.paginas)), std::string::npos) << lido;
  }
  // The previewer is a local object of this test, so it is withdrawn before it goes out of scope.
  orvane::platform::report::setPreviewer(nullptr);
  std::filesystem::remove(pdf);
}

TEST_F(JanelaMensagem, ThePickerRebuildsTheRecipients) {
  Tfrmpara p;
  ASSERT_EQ(p.lista()->count(), 3);
  EXPECT_EQ(p.lista()->item(0)->text(), QStringLiteral("ANA"));
  p.inverter();
  // Two lower-case letters are enough to complete to "BETO", so the match ignores case.
  p.completar("be");
  EXPECT_EQ(p.edtnome()->text(), QStringLiteral("BETO"));
  // Each of the three users appears once, with the completed "BETO" last and not in its
  // alphabetical place.
  EXPECT_EQ(p.destinatarios(), "ANA;EU;BETO");
}

}  // namespace
