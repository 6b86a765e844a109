/*
 * Runs a rich-text dialog that works in one of two modes: composing an e-mail with attachments, or
 * editing the body of a stored e-mail event. Formatar_Email enters the first through
 * prepararEmail, which creates composer_; FormatarRichEdit enters the second through setdados,
 * which creates modelo_. Which of the two pointers is set decides what closing, asking and
 * finishing do. After the window closes, finalizar does the work left for that mode. registerForms
 * installs the composer as callbacks for the other modules and registers the messaging forms.
 */
#include "messaging/email/view/dialogo_richedit.h"
#include "platform/widgets/qtext.h"

#include "messaging/email/view/eventoemail.h"
#include "messaging/email/view/texto_rico.h"
#include "messaging/messages/view/aviso.h"
#include "messaging/messages/view/mensagem.h"
#include "messaging/tasks/view/gerenciador_tarefa.h"
#include "messaging/tasks/view/aviso_tarefa.h"

#include <QAction>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QFontComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextList>
#include <QToolBar>
#include <QToolButton>
#include <QMenu>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <fstream>

#include "session/view/estilo.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "messaging/email/controller/richedit.h"
#include "ui/dialogs/controller/arquivo.h"
#include "persistence/sessioncontext.h"
#include "ui/dialogs/view/dialogo.h"

namespace orvane::messaging::view {

namespace {

using orvane::platform::widgets::qs;
std::string s(const QString& t) { return t.toStdString(); }

QLineEdit* edit(QWidget* pai, const char* nome) {
  auto* e = new QLineEdit(pai);
  e->setObjectName(QString::fromLatin1(nome));
  app::view::corDeFoco(e);
  return e;
}

// Addresses as the person types them, in lower case.
void minusculas(QLineEdit* e) {
  // textEdited is emitted for typing but not for setText, so the call below does not enter this
  // handler again, and addresses filled in by prepararEmail keep their case. setText moves the
  // cursor to the end, hence the saved position; without it, typing in the middle of an address
  // would jump.
  QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
    const int pos = e->cursorPosition();
    e->setText(t.toLower());
    e->setCursorPosition(pos);
  });
}

// One byte past the limit is read, so that a larger file (or a device with
// no size) is refused without being read whole.
std::string lerArquivo(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) throw core::ValidationError("Não foi possível ler o arquivo " + p.string() + ".");
  std::string dados(static_cast<std::size_t>(Tfrmdlgrichedit::kMaxArquivo) + 1, '\0');
  in.read(dados.data(), static_cast<std::streamsize>(dados.size()));
  // Reading a file shorter than the buffer sets the end and fail flags, which is the normal case
  // here. Only bad() tells a real read error.
  if (in.bad()) throw core::ValidationError("Não foi possível ler o arquivo " + p.string() + ".");
  dados.resize(static_cast<std::size_t>(in.gcount()));
  // A file of exactly kMaxArquivo bytes passes; one byte more fills the buffer and is refused.
  if (dados.size() > static_cast<std::size_t>(Tfrmdlgrichedit::kMaxArquivo))
    throw core::ValidationError("O arquivo " + p.string() + " é grande demais para o editor (até " +
                                std::to_string(Tfrmdlgrichedit::kMaxArquivo / (1024 * 1024)) + " MB).");
  return dados;
}

}  // namespace

// Builds the widgets of both modes; prepararEmail or setdados later shows or hides what its mode
// needs. Until then composer_ and modelo_ are null, so one of them must run before the dialog is
// used.
Tfrmdlgrichedit::Tfrmdlgrichedit(core::Interaction& person, QWidget* parent) : QDialog(parent), person_(person) {
  setObjectName(QStringLiteral("frmdlgrichedit"));
  setWindowTitle(QStringLiteral("Formatar Texto"));
  resize(1100, 640);
  auto* raiz = new QVBoxLayout(this);
  auto* barra = new QToolBar(QStringLiteral("Principal"), this);
  raiz->addWidget(barra);

  painelEmail_ = new QWidget(this);
  painelEmail_->setObjectName(QStringLiteral("pnlemail"));
  auto* grade = new QGridLayout(painelEmail_);
  grade->setContentsMargins(0, 0, 0, 0);
  titulo_ = edit(painelEmail_, "edttitulo");
  destinatario_ = edit(painelEmail_, "edtdestinatario");
  cc_ = edit(painelEmail_, "edtcc");
  minusculas(destinatario_);
  minusculas(cc_);
  grade->addWidget(new QLabel(QStringLiteral("Título"), painelEmail_), 0, 0);
  grade->addWidget(titulo_, 0, 1);
  grade->addWidget(new QLabel(QStringLiteral("Destinatário"), painelEmail_), 1, 0);
  grade->addWidget(destinatario_, 1, 1);
  grade->addWidget(new QLabel(QStringLiteral("Cc"), painelEmail_), 2, 0);
  grade->addWidget(cc_, 2, 1);
  btnEnviar_ = new QPushButton(QStringLiteral("Enviar"), painelEmail_);
  btnEnviar_->setObjectName(QStringLiteral("btnenviar"));
  grade->addWidget(btnEnviar_, 0, 2, 3, 1);
  raiz->addWidget(painelEmail_);

  auto* formato = new QToolBar(QStringLiteral("Formatação"), this);
  fonte_ = new QFontComboBox(formato);
  fonte_->setObjectName(QStringLiteral("cbxfonte"));
  fonte_->setToolTip(QStringLiteral("Fonte"));
  tamanho_ = new QComboBox(formato);
  tamanho_->setObjectName(QStringLiteral("cbxtamanho"));
  tamanho_->setToolTip(QStringLiteral("Tamanho"));
  // Sizes outside the list can be typed, so the handler in criarAcoes has to check the text.
  tamanho_->setEditable(true);
  for (QWidget* w : std::initializer_list<QWidget*>{fonte_, tamanho_}) app::view::corDeFoco(w);
  for (int t : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72}) tamanho_->addItem(QString::number(t));
  formato->addWidget(fonte_);
  formato->addWidget(tamanho_);
  raiz->addWidget(formato);

  paginas_ = new QTabWidget(this);
  paginas_->setObjectName(QStringLiteral("pgc"));
  editor_ = new QTextEdit(paginas_);
  editor_->setObjectName(QStringLiteral("redt"));
  editor_->setAcceptRichText(true);
  paginas_->addTab(editor_, QStringLiteral("Texto"));
  paginaAnexo_ = new QWidget(paginas_);
  auto* anexoLayout = new QVBoxLayout(paginaAnexo_);
  auto* barraAnexo = new QToolBar(QStringLiteral("Anexo"), paginaAnexo_);
  anexoLayout->addWidget(barraAnexo);
  anexos_ = new QTreeWidget(paginaAnexo_);
  anexos_->setObjectName(QStringLiteral("lsvanexo"));
  anexos_->setRootIsDecorated(false);
  anexos_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  anexos_->setHeaderLabels({QStringLiteral("Arquivo"), QStringLiteral("Excluir")});
  anexos_->header()->resizeSection(0, 600);
  anexoLayout->addWidget(anexos_);
  paginas_->addTab(paginaAnexo_, QStringLiteral("Anexo"));
  raiz->addWidget(paginas_, 1);

  auto nova = [this](QToolBar* b, const char* nome, const QString& texto) {
    auto* a = new QAction(texto, this);
    a->setObjectName(QString::fromLatin1(nome));
    b->addAction(a);
    return a;
  };
  novoAnexo_ = nova(barraAnexo, "actnovoanexo", QStringLiteral("Novo"));
  excluirAnexo_ = nova(barraAnexo, "actexcluiranexo", QStringLiteral("Excluir"));
  excluirTodos_ = nova(barraAnexo, "actexcluirtodos", QStringLiteral("Excluir todos"));

  abrir_ = nova(barra, "actabrir", QStringLiteral("&Abrir..."));
  salvarComo_ = nova(barra, "actsalvarcomo", QStringLiteral("Salvar &Como..."));
  barra->addSeparator();
  for (auto [nome, texto, fazer] :
       {std::tuple{"actrecortar", "Recortar", &QTextEdit::cut}, std::tuple{"actcopiar", "Copiar", &QTextEdit::copy},
        std::tuple{"actcolar", "Colar", &QTextEdit::paste}, std::tuple{"actdesfazer", "Desfazer", &QTextEdit::undo},
        std::tuple{"actselecionartudo", "Selecionar tudo", &QTextEdit::selectAll}}) {
    QAction* a = nova(barra, nome, QString::fromUtf8(texto));
    connect(a, &QAction::triggered, editor_, fazer);
  }
  QAction* apagar = nova(barra, "actexcluir", QStringLiteral("Excluir"));
  // textCursor() returns a copy, but the copy edits the same document, so the selected text does
  // go.
  connect(apagar, &QAction::triggered, this, [this] { editor_->textCursor().removeSelectedText(); });
  barra->addSeparator();
  // Find from the cursor, find the next one, find the first one, replace:
  // one drop-down button on the bar.
  auto* menuLocalizar = new QMenu(this);
  auto item = [this, menuLocalizar](const char* nome, const QString& texto) {
    auto* a = new QAction(texto, this);
    a->setObjectName(QString::fromLatin1(nome));
    menuLocalizar->addAction(a);
    return a;
  };
  connect(item("actlocalizar", QStringLiteral("Localizar...")), &QAction::triggered, this, [this] {
    ui::view::acao(this, [this] {
      // A cancelled or empty answer leaves procurado_ as it was, so the find-next and find-first
      // items go on with the previous text.
      if (auto t = person_.askText("Localizar", "Texto", false); t && !t->empty()) {
        procurado_ = *t;
        localizar(false);
      }
    });
  });
  connect(item("actlocalizarproximo", QStringLiteral("Localizar próximo")), &QAction::triggered, this,
          [this] { ui::view::acao(this, [this] { localizar(false); }); });
  connect(item("actlocalizarprimeiro", QStringLiteral("Localizar primeiro")), &QAction::triggered, this,
          [this] { ui::view::acao(this, [this] { localizar(true); }); });
  connect(item("actsubstituir", QStringLiteral("Substituir...")), &QAction::triggered, this, [this] {
    ui::view::acao(this, [this] {
      auto de = person_.askText("Substituir", "Localizar", false);
      if (!de || de->empty()) return;
      auto por = person_.askText("Substituir", "Substituir por", false);
      // Only a cancelled question stops here. An empty replacement is accepted and deletes the
      // matches. procurado_ changes only after both answers are in.
      if (!por) return;
      procurado_ = *de;
      substituir(*por);
    });
  });
  auto* btnLocalizar = new QToolButton(barra);
  btnLocalizar->setObjectName(QStringLiteral("btnlocalizar"));
  btnLocalizar->setText(QStringLiteral("Localizar"));
  btnLocalizar->setMenu(menuLocalizar);
  btnLocalizar->setPopupMode(QToolButton::InstantPopup);
  barra->addWidget(btnLocalizar);
  barra->addSeparator();
  sairSalvar_ = nova(barra, "actsairsalvar", QStringLiteral("Sair e Salvar"));
  sair_ = nova(barra, "actsair", QStringLiteral("Sair"));
  // The send action sits on no toolbar; it is added to the dialog itself, and the button's click
  // triggers it, so both ways run the same handler.
  enviar_ = new QAction(QStringLiteral("Enviar"), this);
  enviar_->setObjectName(QStringLiteral("actenviar"));
  addAction(enviar_);
  criarAcoes(formato);

  connect(btnEnviar_, &QPushButton::clicked, enviar_, &QAction::trigger);
  connect(enviar_, &QAction::triggered, this, [this] { ui::view::acao(this, [this] { actEnviarExecute(); }); });
  connect(sairSalvar_, &QAction::triggered, this, [this] { ui::view::acao(this, [this] { actSairSalvarExecute(); }); });
  connect(sair_, &QAction::triggered, this, [this] { ui::view::acao(this, [this] { actSairExecute(); }); });
  connect(novoAnexo_, &QAction::triggered, this, [this] {
    ui::view::acao(this, [this] {
      const std::vector<std::filesystem::path> f = person_.chooseOpenFiles("Anexo", "Todos os arquivos (*)");
      if (f.empty()) return;
      // The composer's list is first rebuilt from the tree, then extended, and the tree is redrawn
      // from the result. All attachment changes that depend on the rows follow this order.
      lerAnexos();
      composer_->Adicionar(f);
      preencherAnexos();
    });
  });
  connect(excluirAnexo_, &QAction::triggered, this, [this] {
    // After this call, entry i of the composer's list is row i of the tree, which is what makes
    // the row numbers collected below valid for Excluir.
    lerAnexos();
    std::vector<int> linhas;
    for (int i = 0; i < anexos_->topLevelItemCount(); ++i)
      if (anexos_->topLevelItem(i)->isSelected()) linhas.push_back(i);
    composer_->Excluir(linhas);
    preencherAnexos();
  });
  connect(excluirTodos_, &QAction::triggered, this, [this] {
    composer_->ExcluirTodos();
    preencherAnexos();
  });
  connect(abrir_, &QAction::triggered, this, [this] {
    ui::view::acao(this, [this] {
      auto f = person_.chooseOpenFile("Abrir", "Texto formatado (*.rtf);;Texto (*.txt);;Todos os arquivos (*)");
      if (f) carregar(lerCorpo(lerArquivo(*f)));
    });
  });
  connect(salvarComo_, &QAction::triggered, this, [this] {
    ui::view::acao(this, [this] {
      auto f = person_.chooseSaveFile("Salvar Como", "Texto formatado (*.rtf)", "texto.rtf");
      if (!f) return;
      std::ofstream out(*f, std::ios::binary);
      out << escreverRtf(documento());
      // A stream that could not be opened refuses the output as well, so this one test after
      // writing also covers a failed open.
      if (!out) throw core::ValidationError("Não foi possível gravar o arquivo " + f->string() + ".");
    });
  });
  // carregar fills the editor too, and that must not count as a change by the person; otherwise
  // closing an untouched template would ask whether to save it.
  connect(editor_, &QTextEdit::textChanged, this, [this] {
    if (!carregando_) modificado_ = true;
  });
}

Tfrmdlgrichedit::~Tfrmdlgrichedit() = default;

// The argument must be a QToolBar, since the cast is not checked at run time; the constructor
// passes its formatting bar.
void Tfrmdlgrichedit::criarAcoes(QWidget* barraFormato) {
  auto* b = static_cast<QToolBar*>(barraFormato);
  // Makes a checkable action whose handler sets a single property on an empty format. Merging that
  // format changes the one property and keeps the rest, so bold text in two fonts keeps both fonts
  // when italics are switched on.
  auto alternar = [this, b](const char* nome, const QString& texto, auto aplicar) {
    auto* a = new QAction(texto, this);
    a->setObjectName(QString::fromLatin1(nome));
    a->setCheckable(true);
    b->addAction(a);
    connect(a, &QAction::triggered, this, [this, aplicar](bool on) {
      QTextCharFormat f;
      aplicar(f, on);
      editor_->mergeCurrentCharFormat(f);
    });
    return a;
  };
  negrito_ = alternar("actnegrito", QStringLiteral("Negrito"),
                      [](QTextCharFormat& f, bool on) { f.setFontWeight(on ? QFont::Bold : QFont::Normal); });
  italico_ = alternar("actitalico", QStringLiteral("Itálico"), [](QTextCharFormat& f, bool on) { f.setFontItalic(on); });
  sublinhado_ =
      alternar("actsublinhado", QStringLiteral("Sublinhado"), [](QTextCharFormat& f, bool on) { f.setFontUnderline(on); });
  tachado_ = alternar("acttachado", QStringLiteral("Tachado"), [](QTextCharFormat& f, bool on) { f.setFontStrikeOut(on); });
  auto alinhar = [this, b](const char* nome, const QString& texto, Qt::Alignment a) {
    auto* act = new QAction(texto, this);
    act->setObjectName(QString::fromLatin1(nome));
    b->addAction(act);
    connect(act, &QAction::triggered, this, [this, a] { editor_->setAlignment(a); });
    return act;
  };
  esquerda_ = alinhar("actesquerda", QStringLiteral("Alinhar à esquerda"), Qt::AlignLeft);
  centro_ = alinhar("actcentro", QStringLiteral("Centralizar"), Qt::AlignHCenter);
  direita_ = alinhar("actdireita", QStringLiteral("Alinhar à direita"), Qt::AlignRight);
  marcadores_ = new QAction(QStringLiteral("Marcadores"), this);
  marcadores_->setObjectName(QStringLiteral("actmarcadores"));
  b->addAction(marcadores_);
  // Works as a switch: a paragraph already in a list leaves it, and only the cursor's own block is
  // removed; elsewhere a new bulleted list is started.
  connect(marcadores_, &QAction::triggered, this, [this] {
    QTextCursor c = editor_->textCursor();
    if (c.currentList())
      c.currentList()->remove(c.block());
    else
      c.createList(QTextListFormat::ListDisc);
  });
  cor_ = new QAction(QStringLiteral("Cor"), this);
  cor_->setObjectName(QStringLiteral("actcor"));
  b->addAction(cor_);
  connect(cor_, &QAction::triggered, this, [this] {
    const QColor c = QColorDialog::getColor(editor_->textColor(), this);
    // The colour is invalid when the colour dialog was cancelled, and the text then keeps its own.
    if (c.isValid()) editor_->setTextColor(c);
  });
  connect(fonte_, &QFontComboBox::currentFontChanged, this, [this](const QFont& f) {
    QTextCharFormat cf;
    // Only the family is merged, so picking a font leaves size, weight and colour alone.
    cf.setFontFamilies({f.family()});
    editor_->mergeCurrentCharFormat(cf);
  });
  connect(tamanho_, &QComboBox::textActivated, this, [this](const QString& t) {
    ui::view::acao(this, [&] {
      bool ok = false;
      const int v = t.toInt(&ok);
      // Accepts whole numbers above zero: "13" sets 13 points, while "0", "10.5" and "abc" are
      // refused before the format is touched.
      if (!ok || v <= 0) throw core::ValidationError("'" + s(t) + "' não é um número inteiro válido.");
      QTextCharFormat cf;
      cf.setFontPointSize(v);
      editor_->mergeCurrentCharFormat(cf);
    });
  });
}

// Searches forward from the cursor, or from the top with doInicio, ignoring case as QTextEdit does
// by default. A hit becomes the selection, so the next call carries on behind it. There is no wrap
// to the start: past the last match the person is told the text was not found. Without a search
// text it returns false silently.
bool Tfrmdlgrichedit::localizar(bool doInicio) {
  if (procurado_.empty()) return false;
  if (doInicio) editor_->moveCursor(QTextCursor::Start);
  if (editor_->find(qs(procurado_))) return true;
  person_.inform("\"" + procurado_ + "\" não encontrado.");
  return false;
}

// Replaces the matches of procurado_ in the whole document, wherever the editor's cursor is, and
// returns their number. The caller sets procurado_ first.
int Tfrmdlgrichedit::substituir(const std::string& por) {
  int n = 0;
  QTextCursor c(editor_->document());
  // The edit block belongs to the document, so the changes made through the other cursor fall
  // inside it and one undo reverts them all.
  c.beginEditBlock();
  for (QTextCursor achado = editor_->document()->find(qs(procurado_), c); !achado.isNull();
       achado = editor_->document()->find(qs(procurado_), achado)) {
    // Afterwards the cursor stands behind the inserted text and the next search starts there, so a
    // replacement containing the search text is not found again. Replacing "a" by "aa" in "aba"
    // gives "aabaa" with n = 2, and the loop ends.
    achado.insertText(qs(por));
    ++n;
  }
  c.endEditBlock();
  if (n == 0) person_.inform("\"" + procurado_ + "\" não encontrado.");
  return n;
}

DocumentoRtf Tfrmdlgrichedit::documento() const { return documentoDe(*editor_->document()); }

// Replaces the editor's content and makes it the new unchanged state. The flag has to cover both
// the clearing and the filling, as each can emit textChanged.
void Tfrmdlgrichedit::carregar(const DocumentoRtf& doc) {
  carregando_ = true;
  editor_->clear();
  carregarDocumento(*editor_->document(), doc);
  // Leaves the cursor at the top, so that a first search covers the whole text.
  editor_->moveCursor(QTextCursor::Start);
  editor_->document()->setModified(false);
  carregando_ = false;
  modificado_ = false;
}

void Tfrmdlgrichedit::prepararEmail(const TPFormatarEmail& p) {
  // The composer comes first because the caption, the body and the attachments below are taken
  // from it.
  composer_ = std::make_unique<TControllerRichEdit>(p);
  setWindowTitle(qs(composer_->Caption()));
  painelEmail_->show();
  sairSalvar_->setVisible(false);
  titulo_->setText(qs(p.dstitulo));
  carregar(composer_->Corpo());
  paginas_->setTabVisible(1, true);
  destinatario_->setText(qs(p.email));
  cc_->setText(qs(p.listaemail));
  preencherAnexos();
}

// Prepares the template mode: no address panel and no attachment page (tab 1). When the event
// cannot be loaded it returns false with the editor still empty, and the dialog must not be shown.
bool Tfrmdlgrichedit::setdados(std::int32_t cdeventoemail) {
  modelo_ = std::make_unique<TControllerTemplateEmail>();
  painelEmail_->hide();
  paginas_->setTabVisible(1, false);
  if (!modelo_->setdados(cdeventoemail)) return false;
  carregar(modelo_->Corpo());
  return true;
}

void Tfrmdlgrichedit::preencherAnexos() {
  anexos_->clear();
  if (!composer_) return;
  for (const auto& a : composer_->anexos()) new QTreeWidgetItem(anexos_, {qs(a.arquivo), qs(a.excluir)});
}

// Takes the tree as the truth: the composer's list is emptied and refilled from the rows, column 0
// as the file and column 1 as its deletion mark. In template mode there is no composer and nothing
// happens.
void Tfrmdlgrichedit::lerAnexos() {
  if (!composer_) return;
  auto& lista = composer_->anexos();
  lista.clear();
  for (int i = 0; i < anexos_->topLevelItemCount(); ++i)
    lista.push_back({s(anexos_->topLevelItem(i)->text(0)), s(anexos_->topLevelItem(i)->text(1))});
}

void Tfrmdlgrichedit::actEnviarExecute() {
  if (!composer_) return;
  if (titulo_->text().isEmpty()) titulo_->setFocus();
  else if (destinatario_->text().isEmpty()) destinatario_->setFocus();
  lerAnexos();
  // When sending raises, accept() is not reached and the dialog stays open with what was typed.
  composer_->Enviar(s(titulo_->text()), s(destinatario_->text()), s(cc_->text()), documento().linhas());
  accept();
}

// Only closes with the result Accepted; the writing itself happens in finalizar once the window is
// gone.
void Tfrmdlgrichedit::actSairSalvarExecute() { accept(); }

// Returns true when it has closed the dialog itself by accepting. It asks only for a template with
// changes, and not once the result is already Accepted.
bool Tfrmdlgrichedit::perguntarSalvar() {
  if (!modelo_ || !modificado_ || result() == QDialog::Accepted) return false;
  if (person_.confirm("Deseja salvar as alterações?")) {
    accept();
    return true;
  }
  // Answering No brings back the body held by the model and clears the change flag, so leaving
  // again does not repeat the question.
  carregar(modelo_->Corpo());
  return false;
}

void Tfrmdlgrichedit::actSairExecute() {
  // "Sair" without changes does nothing; with them, No stays open.
  if (!modelo_) reject();
  else perguntarSalvar();
}

void Tfrmdlgrichedit::reject() {
  // The window's close button ends here too (QDialog::closeEvent rejects).
  if (!perguntarSalvar()) QDialog::reject();
}

// Must run after the dialog has closed. For an e-mail, AoFechar is called whichever way the window
// was left; a template is stored only on Accepted. The return value tells whether that mode's work
// was done, so it is false for a template left without saving.
bool Tfrmdlgrichedit::finalizar(int resultado) {
  if (composer_) {
    composer_->AoFechar();
    return true;
  }
  if (modelo_ && resultado == QDialog::Accepted) {
    modelo_->Gravar(documento());
    return true;
  }
  return false;
}

// With bodireto the dialog serves only as a container: its fields are filled as usual and sent at
// once, without being shown. The return value is true in both cases, even if the person closes the
// window without sending; a caller that needs more passes manterArquivos, which receives the
// composer's entregue().
bool Tfrmdlgrichedit::Formatar_Email(const TPFormatarEmail& p, core::Interaction& person, QWidget* parent,
                                     bool* manterArquivos) {
  Tfrmdlgrichedit d(person, parent);
  d.prepararEmail(p);
  if (p.bodireto) {
    // Never shown, so never closed: nothing is cleaned up.
    d.lerAnexos();
    d.composer_->Enviar(s(d.titulo_->text()), s(d.destinatario_->text()), s(d.cc_->text()), d.documento().linhas());
    if (manterArquivos) *manterArquivos = d.composer_->entregue();
    return true;
  }
  d.finalizar(ui::view::executarDialogo(d));
  if (manterArquivos) *manterArquivos = d.composer_->entregue();
  return true;
}

bool Tfrmdlgrichedit::FormatarRichEdit(const std::string& cdfield, core::Interaction& person, QWidget* parent) {
  Tfrmdlgrichedit d(person, parent);
  std::int64_t codigo = 0;
  try {
    codigo = core::parseInt64(cdfield);
  } catch (const std::invalid_argument&) {
    // A code that is not a number is reported as a validation error naming the text received.
    throw core::ValidationError("Código do evento de e-mail inválido: " + cdfield);
  }
  if (!d.setdados(static_cast<std::int32_t>(codigo)))
    throw core::ValidationError("Evento de e-mail " + cdfield + " não encontrado.");
  // True only when the changed template was saved.
  return d.finalizar(ui::view::executarDialogo(d));
}

void registerForms() {
  // The session's interaction is fetched on each call, not when the callback is installed.
  instalarComposerEmail([](const TPFormatarEmail& p) {
    return Tfrmdlgrichedit::Formatar_Email(p, persistence::session().interaction());
  });
  ui::instalarComposerArquivos([](const std::vector<std::filesystem::path>& arquivos) {
    TPFormatarEmail p;
    p.inicializar(false);
    // The texts are emptied after inicializar, so this composer opens with the files as its only
    // content whatever defaults were set.
    p.dstitulo.clear();
    p.dsassunto.clear();
    p.email.clear();
    p.listaemail.clear();
    p.bodireto = false;
    // The paths travel as one text separated by CR LF: "a.pdf" and "b.pdf" become
    // "a.pdf\r\nb.pdf".
    for (const auto& a : arquivos) p.listfile += (p.listfile.empty() ? "" : "\r\n") + a.string();
    bool manter = false;
    Tfrmdlgrichedit::Formatar_Email(p, persistence::session().interaction(), nullptr, &manter);
    // Passes the composer's entregue() value on to whoever handed over the files.
    return manter;
  });
  // The task reminders the record forms show when a customer is chosen.
  registrarAvisoTarefa();
  // The message window on the status bar's "Aviso" and its unread count.
  registrarMensagens();
  // The notices form (Cadastro > Aviso).
  registrarAviso();
  // The e-mail event form and the company's event e-mail account.
  registrarEventoEmail();
  // The task manager (Gerenciador > Tarefa) and the opener of a task by code.
  registrarGerenciadorTarefa();
}

}  // namespace orvane::messaging::view
