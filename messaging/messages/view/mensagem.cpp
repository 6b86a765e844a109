/*
 * Holds the three dialogs of internal messaging: an editor that also serves as reader, a picker of
 * users, and the inbox that starts the other two. The editor only turns the typed names into user
 * codes and closes as accepted; the inbox then writes the message through TModelMensagem and
 * reloads. The picker hands back names joined by ";", the same form the editor's recipient line
 * takes. Opening or deleting a message changes the state of the user's own delivery. The
 * registration function connects the inbox and the count of new messages to the main window.
 */
#include "messaging/messages/view/mensagem.h"
#include "platform/widgets/qtext.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QFontComboBox>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextList>
#include <QToolBar>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include "session/classe/catalogo.h"
#include "session/classe/principal.h"
#include "session/classe/sessao.h"
#include "core/errors.h"
#include "core/text.h"
#include "messaging/email/classe/rtf.h"
#include "messaging/messages/model/mensagem.h"
#include "persistence/sessioncontext.h"
#include "platform/db/dataset.h"
#include "platform/db/query.h"
#include "platform/os/system.h"
#include "platform/report/engine.h"
#include "ui/dialogs/view/dialogo.h"

namespace orvane::messaging::view {

namespace {

using orvane::platform::widgets::qs;

// Loaded on first need and kept in the session object, so picker and sending check names against
// the same list. A user added to the table later is not seen while the list is filled.
const app::TUsuarioList& usuarios() {
  app::TSessao* s = app::TSessao::instance();
  if (!s) throw core::ValidationError("Sessão não iniciada.");
  if (s->usuarios.empty()) s->usuarios.LerSql("SELECT * FROM USUARIO");
  return s->usuarios;
}

// Questions and file choices go through the session's interaction; the font dialog below is Qt's
// own.
core::Interaction& pessoa() { return persistence::session().interaction(); }

}  // namespace

// ---------------------------------------------------------------------------- new message

TfrmNovaMensagem::TfrmNovaMensagem(bool leitura, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmnovamensagem"));
  setAcceptDrops(true);
  auto* raiz = new QVBoxLayout(this);
  auto* menu = new QMenuBar(this);
  QMenu* arquivo = menu->addMenu(QStringLiteral("&Arquivo"));
  QMenu* editar = menu->addMenu(QStringLiteral("&Editar"));
  raiz->setMenuBar(menu);
  auto* tb = new QToolBar(this);
  tb->setObjectName(QStringLiteral("tlbeditor"));
  raiz->addWidget(tb);
  // The order of these calls is the order of the buttons on the bar. Those given no bar are
  // reached through the menus.
  QAction* enviar = novaAcao("actenviar", "Enviar", tb);
  QAction* novo = novaAcao("actnovo", "&Novo", tb);
  QAction* abrir = novaAcao("actabrir", "&Abrir...", tb);
  QAction* salvar = novaAcao("actsalvar", "&Salvar", tb);
  QAction* salvarComo = novaAcao("actsalvarcomo", "Salvar &Como...", nullptr);
  QAction* imprimir = novaAcao("actimprimir", "Im&primir", tb);
  QAction* sair = novaAcao("actsair", "Sai&r", nullptr);
  for (QAction* a : {novo, abrir, salvar, salvarComo, imprimir, sair}) arquivo->addAction(a);
  tb->addSeparator();
  QAction* recortar = novaAcao("actrecortar", "Recortar", tb);
  QAction* copiar = novaAcao("actcopiar", "Copiar", tb);
  QAction* colar = novaAcao("actcolar", "Colar", tb);
  QAction* desfazer = novaAcao("actdesfazer", "Desfazer", tb);
  QAction* fontes = novaAcao("actfontes", "&Fontes...", nullptr);
  for (QAction* a : {desfazer, recortar, copiar, colar, fontes}) editar->addAction(a);
  // The formatting on a row of its own, so no button hides behind the
  // toolbar's overflow at the dialog's size.
  tb = new QToolBar(this);
  tb->setObjectName(QStringLiteral("tlbformatar"));
  raiz->addWidget(tb);
  auto* fonte = new QFontComboBox(this);
  fonte->setObjectName(QStringLiteral("cbxfonte"));
  tb->addWidget(fonte);
  auto* tamanho = new QComboBox(this);
  tamanho->setObjectName(QStringLiteral("cbxtamanho"));
  for (int t : {8, 9, 10, 11, 12, 14, 16, 18, 20, 24, 28, 36}) tamanho->addItem(QString::number(t));
  // Matches the editor's default of 10 points set below. It is set before the signal is connected,
  // so it formats nothing.
  tamanho->setCurrentText(QStringLiteral("10"));
  tb->addWidget(tamanho);
  QAction* negrito = novaAcao("actnegrito", "N", tb);
  QAction* italico = novaAcao("actitalico", "I", tb);
  QAction* sublinhado = novaAcao("actsublinhado", "S", tb);
  QAction* esquerda = novaAcao("actesquerda", "Esquerda", tb);
  QAction* centro = novaAcao("actcentro", "Centro", tb);
  QAction* direita = novaAcao("actdireita", "Direita", tb);
  QAction* marcadores = novaAcao("actmarcadores", "Marcadores", tb);
  // Checkable, so that triggered passes the new on or off state to the slots below.
  for (QAction* a : {negrito, italico, sublinhado}) a->setCheckable(true);

  auto* linhaPara = new QHBoxLayout;
  auto* btnpara = new QPushButton(QStringLiteral("&Para..."), this);
  btnpara->setObjectName(QStringLiteral("btnpara"));
  edtpara_ = new QLineEdit(this);
  edtpara_->setObjectName(QStringLiteral("edtpara"));
  linhaPara->addWidget(btnpara);
  linhaPara->addWidget(edtpara_, 1);
  raiz->addLayout(linhaPara);
  auto* linhaAssunto = new QHBoxLayout;
  linhaAssunto->addWidget(new QLabel(QStringLiteral("Assunto:"), this));
  edtassunto_ = new QLineEdit(this);
  edtassunto_->setObjectName(QStringLiteral("edtassunto"));
  linhaAssunto->addWidget(edtassunto_, 1);
  raiz->addLayout(linhaAssunto);
  editor_ = new QTextEdit(this);
  editor_->setObjectName(QStringLiteral("redmensagem"));
  // Formatting lives in the editor only: sending, saving and printing all take the plain text.
  editor_->setAcceptRichText(true);
  QFont base = editor_->font();
  base.setPointSize(10);
  editor_->document()->setDefaultFont(base);
  raiz->addWidget(editor_, 1);
  // Qt delivers drag and drop to the viewport of a scrolling widget, so the filter has to watch it
  // as well as the editor.
  editor_->installEventFilter(this);
  editor_->viewport()->installEventFilter(this);
  resize(640, 460);

  // Formatting goes to the selection, or to what is typed next.
  auto formatar = [this](const std::function<void(QTextCharFormat&)>& f) {
    // Starts empty and receives just the property being changed, so merging bold, for instance,
    // leaves font family and size alone.
    QTextCharFormat fmt;
    f(fmt);
    QTextCursor c = editor_->textCursor();
    if (c.hasSelection()) c.mergeCharFormat(fmt);
    editor_->mergeCurrentCharFormat(fmt);
  };
  connect(negrito, &QAction::triggered, this,
          [=](bool on) { formatar([on](QTextCharFormat& f) { f.setFontWeight(on ? QFont::Bold : QFont::Normal); }); });
  connect(italico, &QAction::triggered, this, [=](bool on) { formatar([on](QTextCharFormat& f) { f.setFontItalic(on); }); });
  connect(sublinhado, &QAction::triggered, this,
          [=](bool on) { formatar([on](QTextCharFormat& f) { f.setFontUnderline(on); }); });
  connect(fonte, &QFontComboBox::currentFontChanged, this,
          [=](const QFont& ft) { formatar([&ft](QTextCharFormat& f) { f.setFontFamilies({ft.family()}); }); });
  connect(tamanho, &QComboBox::currentTextChanged, this, [=](const QString& t) {
    // Text that is not a number converts to 0 and is skipped.
    if (t.toInt() > 0) formatar([&t](QTextCharFormat& f) { f.setFontPointSize(t.toInt()); });
  });
  connect(esquerda, &QAction::triggered, this, [this] { editor_->setAlignment(Qt::AlignLeft); });
  connect(centro, &QAction::triggered, this, [this] { editor_->setAlignment(Qt::AlignHCenter); });
  connect(direita, &QAction::triggered, this, [this] { editor_->setAlignment(Qt::AlignRight); });
  connect(marcadores, &QAction::triggered, this, [this] {
    QTextCursor c = editor_->textCursor();
    // Text already in a list stays as it is; this action adds bullets and does not remove them.
    if (c.currentList()) return;
    c.createList(QTextListFormat::ListDisc);
  });
  connect(fontes, &QAction::triggered, this, [=, this] {
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, editor_->currentFont(), this);
    // A cancelled font dialog also returns a font, so ok has to be tested.
    if (ok) formatar([&f](QTextCharFormat& c) { c.setFont(f); });
  });
  connect(recortar, &QAction::triggered, editor_, &QTextEdit::cut);
  connect(copiar, &QAction::triggered, editor_, &QTextEdit::copy);
  connect(colar, &QAction::triggered, editor_, &QTextEdit::paste);
  connect(desfazer, &QAction::triggered, editor_, &QTextEdit::undo);
  // The signals connected below report changes only, so the initial state, with nothing selected
  // and nothing to undo, must be set by hand.
  recortar->setEnabled(false);
  copiar->setEnabled(false);
  desfazer->setEnabled(false);
  connect(editor_, &QTextEdit::copyAvailable, recortar, &QAction::setEnabled);
  connect(editor_, &QTextEdit::copyAvailable, copiar, &QAction::setEnabled);
  connect(editor_, &QTextEdit::undoAvailable, desfazer, &QAction::setEnabled);
  connect(editor_->document(), &QTextDocument::modificationChanged, this, [this] { atualizarTitulo(); });
  connect(novo, &QAction::triggered, this, [this] {
    editor_->clear();
    // With the file name forgotten, the next save asks for one instead of overwriting the file
    // that was open before.
    arquivo_.clear();
    atualizarTitulo();
  });
  connect(abrir, &QAction::triggered, this, [this] {
    ui::view::acao(this, [this] {
      // Cancel in the question ends the action before a file is even chosen.
      if (!salvarAlteracoes()) return;
      const auto a = pessoa().chooseOpenFile("Abrir", "Rich Text Files (*.RTF)|*.RTF|Text Files (*.TXT)|*.TXT");
      if (a) abrirArquivo(QString::fromStdString(a->string()));
    });
  });
  connect(salvar, &QAction::triggered, this, [this, salvarComo] {
    ui::view::acao(this, [this, salvarComo] {
      // Text that has no file yet takes the way of "Salvar Como", with its question about
      // overwriting.
      if (arquivo_.isEmpty()) salvarComo->trigger();
      else salvarEm(arquivo_);
    });
  });
  connect(salvarComo, &QAction::triggered, this, [this] {
    ui::view::acao(this, [this] {
      const auto a = pessoa().chooseSaveFile("Salvar Como", "Rich Text Files (*.RTF)|*.RTF", "");
      if (!a) return;
      const QString nome = QString::fromStdString(a->string());
      // An existing file needs an explicit Yes; any other answer leaves it untouched.
      if (QFileInfo::exists(nome) &&
          pessoa().ask(core::MessageKind::Confirmation, "OK para Sobrescrever " + nome.toStdString(),
                       core::ButtonYes | core::ButtonNo) != core::ButtonYes)
        return;
      salvarEm(nome);
    });
  });
  connect(imprimir, &QAction::triggered, this, [this] { ui::view::acao(this, [this] { actImprimirExecute(); }); });
  connect(sair, &QAction::triggered, this, &QDialog::reject);
  connect(enviar, &QAction::triggered, this, [this] { ui::view::acao(this, [this] { actEnviarExecute(); }); });
  connect(btnpara, &QPushButton::clicked, this, [this] { ui::view::acao(this, [this] { actParaExecute(); }); });

  // In reading mode recipients and sending disappear and the text is locked, while copying and
  // printing remain available.
  if (leitura) {
    edtassunto_->setEnabled(false);
    edtassunto_->setFrame(false);
    edtpara_->hide();
    btnpara->hide();
    enviar->setVisible(false);
    editor_->setReadOnly(true);
  }
  atualizarTitulo();
}

// The action is a child of the dialog whether or not it gets a bar, and that is what lets acao
// find it by object name. Captions are read as UTF-8 because of their accents; names are plain
// identifiers.
QAction* TfrmNovaMensagem::novaAcao(const char* nome, const char* texto, QWidget* barra) {
  auto* a = new QAction(QString::fromUtf8(texto), this);
  a->setObjectName(QString::fromLatin1(nome));
  if (barra) barra->addAction(a);
  else addAction(a);
  return a;
}

// An unknown name gives a null pointer.
QAction* TfrmNovaMensagem::acao(const char* nome) const { return findChild<QAction*>(QString::fromLatin1(nome)); }

void TfrmNovaMensagem::atualizarTitulo() {
  // Only the last part of the path is shown: "/docs/carta.rtf" puts "carta.rtf" in front of the
  // dash.
  const QString nome = arquivo_.isEmpty() ? QStringLiteral("Nova Mensagem") : QFileInfo(arquivo_).fileName();
  setWindowTitle(QStringLiteral("%1 - %2").arg(nome, QStringLiteral("Orvane")));
}

// False only when the user cancels, which tells the caller to leave the current text in place. An
// unmodified text is not asked about.
bool TfrmNovaMensagem::salvarAlteracoes() {
  if (!editor_->document()->isModified()) return true;
  const core::Button b =
      pessoa().ask(core::MessageKind::Confirmation,
                   "Salvar alterações para " + (arquivo_.isEmpty() ? std::string("Nova Mensagem") : arquivo_.toStdString()) + "?",
                   core::ButtonYes | core::ButtonNo | core::ButtonCancel);
  if (b == core::ButtonCancel) return false;
  if (b == core::ButtonYes && !arquivo_.isEmpty()) salvarEm(arquivo_);
  return true;
}

// Takes the first local file among the dropped addresses and ignores the rest; web links do not
// count. An empty string means there is nothing to open.
QString TfrmNovaMensagem::arquivoSolto(const QMimeData* dados) {
  if (!dados || !dados->hasUrls()) return {};
  for (const QUrl& u : dados->urls())
    if (u.isLocalFile()) return u.toLocalFile();
  return {};
}

// Both drop paths end here, the dialog's own and the editor's through the event filter, so the
// question about unsaved text is the same in each.
void TfrmNovaMensagem::abrirSolto(const QString& arquivo) {
  ui::view::acao(this, [this, arquivo] {
    if (salvarAlteracoes()) abrirArquivo(arquivo);
  });
}

void TfrmNovaMensagem::dragEnterEvent(QDragEnterEvent* e) {
  // An enter event that is not accepted makes Qt refuse the drop, so text dragged over the
  // dialog's frame is turned away.
  if (!arquivoSolto(e->mimeData()).isEmpty()) e->acceptProposedAction();
}

void TfrmNovaMensagem::dropEvent(QDropEvent* e) {
  const QString arquivo = arquivoSolto(e->mimeData());
  if (arquivo.isEmpty()) return;
  e->acceptProposedAction();
  abrirSolto(arquivo);
}

// Catches files before the editor handles them as content to insert. Returning true ends the event
// here; dragged text, and anything else without a local file, goes on to the editor as usual.
bool TfrmNovaMensagem::eventFilter(QObject* o, QEvent* e) {
  if (o == editor_ || o == editor_->viewport()) {
    if (e->type() == QEvent::DragEnter || e->type() == QEvent::DragMove) {
      // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both types. Moves are
      // accepted as well as the entry, since Qt asks again while the pointer travels.
      auto* d = static_cast<QDragMoveEvent*>(e);
      if (!arquivoSolto(d->mimeData()).isEmpty()) {
        d->acceptProposedAction();
        return true;
      }
    } else if (e->type() == QEvent::Drop) {
      auto* d = static_cast<QDropEvent*>(e);
      const QString arquivo = arquivoSolto(d->mimeData());
      if (!arquivo.isEmpty()) {
        d->acceptProposedAction();
        abrirSolto(arquivo);
        return true;
      }
    }
  }
  return QDialog::eventFilter(o, e);
}

void TfrmNovaMensagem::abrirArquivo(const QString& arquivo) {
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly)) throw core::ValidationError("Não foi possível abrir " + arquivo.toStdString() + ".");
  // Rich text or plain text through the e-mail editor's reader; the message
  // keeps its text only. One byte past the limit is read, so that a larger
  // file (or a device with no size) is refused without being read whole.
  const QByteArray dados = f.read(kMaxArquivo + 1);
  // A file of exactly kMaxArquivo bytes still passes; the extra byte read above is what gives a
  // larger one away.
  if (dados.size() > kMaxArquivo)
    throw core::ValidationError("O arquivo " + arquivo.toStdString() + " é grande demais para uma mensagem (até " +
                                std::to_string(kMaxArquivo / (1024 * 1024)) + " MB).");
  std::string texto;
  for (const std::string& linha : lerCorpo(dados.toStdString()).linhas()) texto += linha + "\n";
  // The loop ends every line with a break, so the last one is taken off again: the lines "a" and
  // "b" make "a\nb\n" and then "a\nb".
  if (!texto.empty()) texto.pop_back();
  editor_->setPlainText(QString::fromStdString(texto));
  // Changed only after everything above succeeded: a file that cannot be opened or is too large
  // leaves text, name and title as they were.
  arquivo_ = arquivo;
  editor_->document()->setModified(false);
  atualizarTitulo();
}

// Failure to open the file is reported by the exception and not by the result, which is true
// whenever the function returns.
bool TfrmNovaMensagem::salvarEm(const QString& arquivo) {
  QFile f(arquivo);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
    throw core::ValidationError("Não foi possível gravar " + arquivo.toStdString() + ".");
  // The plain text is parsed into the e-mail editor's document form and written out as rich text.
  f.write(QByteArray::fromStdString(escreverRtf(lerTextoSimples(editor_->toPlainText().toStdString()))));
  arquivo_ = arquivo;
  // From here on the text counts as saved, and salvarAlteracoes stays silent until the next edit.
  editor_->document()->setModified(false);
  atualizarTitulo();
  return true;
}

void TfrmNovaMensagem::actImprimirExecute() {
  namespace report = platform::report;
  // One row per line of the text, so that a long message runs over pages.
  platform::db::Dataset linhas;
  linhas.name = "Mensagem";
  linhas.defineFields({platform::db::FieldDef::of("DSLINHA", platform::db::FieldType::TextBlob)});
  linhas.open();
  // Blank lines become rows too: "a\n\nb" gives three, and the gap shows on paper.
  for (const QString& l : editor_->toPlainText().split(QLatin1Char('\n'))) {
    linhas.append();
    linhas.field("DSLINHA").setString(l.toStdString());
    linhas.post();
  }
  // The template is read from the program's own folder, so it has to be installed beside the
  // executable.
  report::Report r(report::Template::load(platform::os::executableDir() / "mensagem.rpt"));
  // The name given here and the field DSLINHA are how the template finds its data; renaming either
  // means changing the template as well.
  r.bind("Mensagem", linhas);
  const std::string para = core::trimBlanks(edtpara_->text().toStdString());
  r.setVariable("vAssunto", edtassunto_->text().toStdString());
  r.setVariable("vPara", para);
  // Without recipients the "Para" object is hidden. That is the case for a message opened for
  // reading, whose recipient line is never filled.
  r.onBeforePrint("Para", [para](report::ObjectState& o) { o.visible = !para.empty(); });
  const report::Document doc = r.prepare();
  // The preview's print button asks for the printer.
  const std::string titulo = edtassunto_->text().trimmed().isEmpty() ? std::string("Nova Mensagem")
                                                                      : edtassunto_->text().trimmed().toStdString();
  report::preview(doc, {titulo, 1, true});
}

void TfrmNovaMensagem::actEnviarExecute() {
  edtpara_->setText(edtpara_->text().toUpper());
  // An unknown name throws before accept, so the dialog stays open with the text intact. Nothing
  // is written here: Novo reads destinatarios_ after the dialog closes and stores the message.
  destinatarios_ = TModelMensagem::Destinatarios(edtpara_->text().toStdString(), usuarios());
  accept();
}

void TfrmNovaMensagem::actParaExecute() {
  std::string para = edtpara_->text().toStdString();
  // The picker does not start from the current line, and its answer replaces that line as a whole.
  // On cancel the line stays.
  if (Tfrmpara::Exibir(para, this)) edtpara_->setText(qs(para));
}

// ---------------------------------------------------------------------------- picker

Tfrmpara::Tfrmpara(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmpara"));
  setWindowTitle(QStringLiteral("Lista de Usuários"));
  auto* raiz = new QVBoxLayout(this);
  edtnome_ = new QLineEdit(this);
  edtnome_->setObjectName(QStringLiteral("edtnome"));
  raiz->addWidget(edtnome_);
  lista_ = new QListWidget(this);
  lista_->setObjectName(QStringLiteral("lstusuario"));
  for (const std::string& nome : core::split(usuarios().listaPeloNome(), '\n')) {
    // Strips control characters left over from splitting the list text, such as a CR; entries that
    // end up empty get no row.
    const std::string n = core::trimControl(nome);
    if (n.empty()) continue;
    auto* item = new QListWidgetItem(qs(n), lista_);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // Needed even for "unchecked": Qt draws the box only for an item that has a check state.
    item->setCheckState(Qt::Unchecked);
  }
  raiz->addWidget(lista_, 1);
  auto* botoes = new QHBoxLayout;
  auto* inverso = new QPushButton(QStringLiteral("Seleção inversa"), this);
  inverso->setObjectName(QStringLiteral("btninverso"));
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(QStringLiteral("btnok"));
  ok->setDefault(true);
  auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
  cancelar->setObjectName(QStringLiteral("btncancelar"));
  botoes->addWidget(inverso);
  botoes->addStretch(1);
  botoes->addWidget(ok);
  botoes->addWidget(cancelar);
  raiz->addLayout(botoes);
  connect(inverso, &QPushButton::clicked, this, [this] { inverter(); });
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
  // textEdited fires for typing only and not for setText; with textChanged, the text that
  // completar sets would call it again.
  connect(edtnome_, &QLineEdit::textEdited, this, [this](const QString& t) { completar(t); });
  resize(320, 420);
}

void Tfrmpara::inverter() {
  for (int i = 0; i < lista_->count(); ++i) {
    QListWidgetItem* it = lista_->item(i);
    // Flips every box of the list; the name typed above it is not affected.
    it->setCheckState(it->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
  }
}

void Tfrmpara::completar(const QString& digitado) {
  const QString prefixo = digitado.toUpper();
  // Every name starts with an empty prefix, so without this test clearing the field would fill in
  // the first user.
  if (prefixo.isEmpty()) return;
  platform::db::Query q(persistence::session().confire());
  q.setSql("select first 1 nmusuario from usuario where nmusuario starting with :prefixo order by nmusuario");
  q.setParam("prefixo", prefixo.toStdString());
  q.open();
  if (q.isEmpty() || q.field(0).isNull()) {
    // With no match the typed text stays, in upper case.
    edtnome_->setText(prefixo);
    return;
  }
  const QString nome = qs(q.field(0).asString());
  edtnome_->setText(nome);
  // The completed part is selected so that the next key replaces it: typing "al" gives the prefix
  // "AL", and if "ALMOX" is found, the selection starts at 2 with length 3 and covers "MOX".
  edtnome_->setSelection(static_cast<int>(prefixo.size()), static_cast<int>(nome.size() - prefixo.size()));
}

// Joins the checked names in list order and puts the typed name last. With "COMPRAS" and "FISCAL"
// checked and "FISCAL" typed the result is "COMPRAS;FISCAL".
std::string Tfrmpara::destinatarios() const {
  const std::string nome = core::trimBlanks(edtnome_->text().toStdString());
  std::vector<std::string> nomes;
  for (int i = 0; i < lista_->count(); ++i) {
    const QListWidgetItem* it = lista_->item(i);
    const std::string n = it->text().toStdString();
    // A checked row equal to the typed name is skipped here because that name is added below;
    // otherwise the user would receive the message twice.
    if (it->checkState() == Qt::Checked && n != nome) nomes.push_back(n);
  }
  if (!nome.empty()) nomes.push_back(nome);
  return core::join(nomes, ";");
}

bool Tfrmpara::Exibir(std::string& para, QWidget* parent) {
  Tfrmpara f(parent);
  // On cancel the caller's string is left untouched.
  if (ui::view::executarDialogo(f) != QDialog::Accepted) return false;
  para = f.destinatarios();
  return true;
}

// ---------------------------------------------------------------------------- window

Tfrmmensagem::Tfrmmensagem(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmmensagem"));
  setWindowTitle(QStringLiteral("Mensagem"));
  auto* raiz = new QVBoxLayout(this);
  auto* tb = new QToolBar(this);
  tb->setObjectName(QStringLiteral("tlbmensagem"));
  tb->setToolButtonStyle(Qt::ToolButtonTextOnly);
  raiz->addWidget(tb);
  // The slot runs long after this helper has returned, so it holds its own copy of fazer.
  auto nova = [&](const char* nome, const char* texto, std::function<void()> fazer) {
    auto* a = new QAction(QString::fromUtf8(texto), this);
    a->setObjectName(QString::fromLatin1(nome));
    a->setIconText(a->text());  // the button keeps the caption's "..."
    tb->addAction(a);
    connect(a, &QAction::triggered, this, [this, fazer] { ui::view::acao(this, fazer); });
    return a;
  };
  nova("actnovamensagem", "Nova Mensagem...", [this] { Novo(); });
  nova("actabrirmensagem", "Abrir Mensagem", [this] { Abrir(); });
  nova("actexcluirmensagem", "Excluir Mensagem", [this] { Excluir(); });
  nova("actatualizar", "Atualizar", [this] { Carregar(); });
  lsv_ = new QTreeWidget(this);
  lsv_->setObjectName(QStringLiteral("lsv"));
  lsv_->setRootIsDecorated(false);
  lsv_->setHeaderLabels({QStringLiteral("Mensagem"), QStringLiteral("Remetente")});
  lsv_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  raiz->addWidget(lsv_, 1);
  // Opening and deleting need a row, so their actions follow the selection.
  connect(lsv_, &QTreeWidget::itemSelectionChanged, this, [this] { habilitar(!lsv_->selectedItems().isEmpty()); });
  connect(lsv_, &QTreeWidget::itemDoubleClicked, this, [this] { ui::view::acao(this, [this] { Abrir(); }); });
  habilitar(false);
  resize(560, 380);
}

QAction* Tfrmmensagem::acao(const char* nome) const { return findChild<QAction*>(QString::fromLatin1(nome)); }

void Tfrmmensagem::habilitar(bool ligado) {
  // The result of acao is used without a null test, so these names must match those given to nova
  // in the constructor.
  acao("actabrirmensagem")->setEnabled(ligado);
  acao("actexcluirmensagem")->setEnabled(ligado);
}

// Fills cdlink_ and the tree side by side, so that row i belongs to cdlink_[i]. Abrir and Excluir
// find the delivery by row position, so sorting or filtering the tree on its own would make them
// act on the wrong message.
void Tfrmmensagem::Carregar() {
  cdlink_.clear();
  lsv_->clear();
  const persistence::SessionContext& s = persistence::session();
  for (const TModelMensagem::Entrega& e : TModelMensagem::Caixa(s.cdempresa(), s.cdusuario())) {
    cdlink_.push_back(e.cdlink);
    auto* it = new QTreeWidgetItem(lsv_, {qs(e.nmmensagem), qs(e.nmremetente)});
    // New and read deliveries each get an icon; any other state is listed without one.
    if (e.cdstlink == 1) it->setIcon(0, style()->standardIcon(QStyle::SP_MessageBoxInformation));
    else if (e.cdstlink == 2) it->setIcon(0, style()->standardIcon(QStyle::SP_DialogApplyButton));
    it->setData(0, Qt::UserRole, e.cdstlink);
  }
  // The rebuilt list has no selection, whatever was selected before.
  habilitar(false);
}

void Tfrmmensagem::Abrir() {
  const int i = lsv_->indexOfTopLevelItem(lsv_->currentItem());
  // Without a current row the index is -1. The upper bound keeps the lookup inside cdlink_.
  if (i < 0 || i >= static_cast<int>(cdlink_.size())) return;
  const std::int32_t cdlink = cdlink_[static_cast<std::size_t>(i)];
  std::string titulo, texto;
  // The delivery may have gone since the list was loaded; then nothing is shown and no state
  // changes.
  if (!TModelMensagem::Ler(cdlink, titulo, texto)) return;
  TfrmNovaMensagem d(true, this);
  d.edtassunto()->setText(qs(titulo));
  d.editor()->setPlainText(qs(texto));
  // Text put there by the program is not the user's edit, so it should not lead to a question
  // about saving.
  d.editor()->document()->setModified(false);
  ui::view::executarDialogo(d);
  // Marked as read once the dialog is closed, however it was closed; the reload then shows the new
  // icon.
  TModelMensagem::MudarEstado(cdlink, 2);
  Carregar();
}

void Tfrmmensagem::Excluir() {
  const int i = lsv_->indexOfTopLevelItem(lsv_->currentItem());
  if (i < 0 || i >= static_cast<int>(cdlink_.size())) return;
  // Deleting only sets the state of this user's delivery; the message and the other recipients'
  // deliveries remain.
  TModelMensagem::MudarEstado(cdlink_[static_cast<std::size_t>(i)], 3);
  Carregar();
}

void Tfrmmensagem::Novo() {
  TfrmNovaMensagem d(false, this);
  d.edtpara()->setFocus();
  // The editor accepts only after all names were found, so destinatarios() is complete here. The
  // status is left to Escrever's default of 1, the value for a message written in the window.
  if (ui::view::executarDialogo(d) == QDialog::Accepted)
    TModelMensagem::Escrever(persistence::session().cdusuario(), d.destinatarios(), d.edtassunto()->text().toStdString(),
                             d.editor()->toPlainText().toStdString());
  // Reloads after a cancel too; after sending, a message addressed to oneself appears at once.
  Carregar();
}

void Tfrmmensagem::Exibir() {
  Tfrmmensagem f(QApplication::activeWindow());
  // The constructor leaves the list empty, so it is loaded before the window is shown.
  f.Carregar();
  ui::view::executarDialogo(f);
}

void registrarMensagens() {
  // The main window gets the count of new messages through this hook and so need not know the
  // messaging model. Until this registration has run, neither the hook nor the action below comes
  // from here.
  app::servicosPrincipal().quantidadeAviso = [](std::int64_t cdempresa, std::int32_t cdusuario) {
    return TModelMensagem::QuantidadeAviso(cdempresa, cdusuario);
  };
  app::registerAction("actmensagem", [] { Tfrmmensagem::Exibir(); });
}

}  // namespace orvane::messaging::view
