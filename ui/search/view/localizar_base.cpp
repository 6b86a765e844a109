/*
 * Builds and runs the common search dialog: a panel of criteria, a result grid bound to the
 * model's query, and "&Ok" to choose the current row. Derived dialogs add criteria with the
 * Adicionar methods and copy them to the model in LerCriterios; a search then runs either directly
 * or through a parallel query whose answer comes back by the event loop. After each search the
 * state of "&Ok" and the footer is worked out again from the model. One event filter on the
 * criteria and the grid drives Enter, the arrows, list reloading and the checks made when a code
 * loses focus. Kept instances sit in a shared list until the session's end deletes them.
 */
#include "ui/search/view/localizar_base.h"
#include "platform/widgets/qtext.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <map>

#include <algorithm>
#include <stdexcept>

#include "session/classe/sessao.h"
#include "session/classe/turno.h"
#include "core/text.h"
#include "persistence/rotina/xregistro.h"
#include "ui/record/classe/servicos_contabeis.h"
#include "persistence/sessioncontext.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/datasetlink.h"
#include "platform/widgets/editors.h"
#include "platform/widgets/widgetsurface.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/view/exportar.h"
#include "ui/record/view/frm.h"
#include "ui/record/view/record_form_window.h"
#include "ui/search/classe/localizar.h"
#include "ui/search/controller/pesquisas.h"
#include "ui/search/controller/consulta_paralela.h"

namespace orvane::ui::view {

namespace widgets = platform::widgets;

namespace {

using orvane::platform::widgets::qs;

// The slots of the kept instances, so the end of the session destroys them
// while the connection they read from is still open, and a logoff or a change
// of company drops them with their rows.
std::vector<TfrmLocalizarBase*>& vivas() {
  static std::vector<TfrmLocalizarBase*> v;
  // The initializer of this static runs once, on the first call, so the hooks exist from the
  // moment the first instance is kept and are not installed twice.
  static const bool ligado = [] {
    if (QCoreApplication* app = QCoreApplication::instance())
      QObject::connect(app, &QCoreApplication::aboutToQuit, [] { TfrmLocalizarBase::DescartarInstancias(); });
    app::aoEncerrarTurno("ui.localizar", [] { TfrmLocalizarBase::DescartarInstancias(); });
    return true;
  }();
  (void)ligado;
  return v;
}

}  // namespace

// ---------------------------------------------------------------- EdtCodigo

namespace {
// The search button inside a code edit shows three dots: an edit's action
// button draws only its icon, never its text.
QIcon iconeReticencias(const QColor& cor) {
  QPixmap p(16, 16);
  p.fill(Qt::transparent);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  g.setPen(Qt::NoPen);
  g.setBrush(cor);
  // Dots of radius 1.3 centred at x = 3, 8 and 13 and y = 11 on the 16 by 16 image, so they sit
  // low like an ellipsis.
  for (int x : {3, 8, 13}) g.drawEllipse(QPointF(x, 11), 1.3, 1.3);
  return QIcon(p);
}
}  // namespace

EdtCodigo::EdtCodigo(QWidget* parent) : QLineEdit(parent) {
  // The icon is painted once, with the text colour the palette has at construction; a later
  // palette change doesn't repaint it.
  botao_ = addAction(iconeReticencias(palette().color(QPalette::Text)), QLineEdit::TrailingPosition);
  botao_->setText("...");
  botao_->setToolTip("Localizar (F11)");
  connect(botao_, &QAction::triggered, this, &EdtCodigo::pesquisar);
  widgets::installFocusColors(this);
}

void EdtCodigo::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F11) {
    emit pesquisar();
    return;
  }
  // Tested before the digit filter, so a paste reaches the line edit whole instead of being judged
  // by its key's character.
  if (event->matches(QKeySequence::Paste)) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  const QString t = event->text();
  // Only printable characters are filtered. Backspace, Delete and the arrows carry no printable
  // text and go straight to the line edit, as do Ctrl combinations.
  if (somenteDigitos_ && !t.isEmpty() && t.at(0).isPrint() && !(event->modifiers() & Qt::ControlModifier)) {
    char32_t key = t.at(0).unicode();
    TLocalizar::KeyPressControl(key);
    // KeyPressControl sets the key to 0 to refuse it; returning here drops the character before
    // the line edit sees it.
    if (key == 0) return;
  }
  QLineEdit::keyPressEvent(event);
}

// ---------------------------------------------------------------- RadioSimNao

RadioSimNao::RadioSimNao(const QString& titulo, QWidget* parent) : QWidget(parent) {
  auto* l = new QHBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  grupo_ = new QGroupBox(titulo, this);
  auto* g = new QHBoxLayout(grupo_);
  const char* nomes[] = {"Sim", "Não", "Ambos"};
  for (int i = 0; i < 3; ++i) {
    itens_[i] = new QRadioButton(QString::fromUtf8(nomes[i]), grupo_);
    g->addWidget(itens_[i]);
  }
  // Starts on "Ambos", index 2; only setIndice with a value outside 0 to 2 leaves the three
  // unchecked.
  itens_[2]->setChecked(true);
  l->addWidget(grupo_);
}

int RadioSimNao::indice() const {
  for (int i = 0; i < 3; ++i)
    if (itens_[i]->isChecked()) return i;
  // No button checked, which is the state LimparCriterio leaves behind, so callers must be ready
  // for -1 besides 0, 1 and 2.
  return -1;
}

void RadioSimNao::setIndice(int i) {
  if (i >= 0 && i < 3) {
    itens_[i]->setChecked(true);
    return;
  }
  // Qt won't uncheck the checked button of an auto-exclusive set, so exclusivity is lifted from
  // each button while it is cleared and put back at once.
  for (QRadioButton* r : itens_) {
    r->setAutoExclusive(false);
    r->setChecked(false);
    r->setAutoExclusive(true);
  }
}

// ---------------------------------------------------------------- TfrmLocalizarBase

TfrmLocalizarBase::TfrmLocalizarBase(TLocalizarBase& modelo, const QString& caption, QWidget* parent)
    : QDialog(parent), modelo_(modelo) {
  setWindowTitle(caption);
  auto* externo = new QVBoxLayout(this);
  pagina_ = new QWidget(this);
  pagina_->setObjectName("tbsfamilia");
  externo->addWidget(pagina_);
  auto* raiz = new QVBoxLayout(pagina_);
  raiz->setContentsMargins(0, 0, 0, 0);

  auto* painel = new QWidget(this);
  painel->setObjectName("pnlcriterio");
  criterios_ = new QGridLayout(painel);
  raiz->addWidget(painel);

  auto* linhaBotoes = new QHBoxLayout;
  btnFind_ = new QPushButton("&Localizar", this);
  btnFind_->setObjectName("btnFind");
  // Push buttons in a dialog are auto-default and would take Enter over when focused. Switching
  // that off here and on btnCancelar_ leaves "&Ok" as the default button.
  btnFind_->setAutoDefault(false);
  ckballrecords_ = new QCheckBox("Todos os registros", this);
  ckballrecords_->setObjectName("ckballrecords");
  ckballrecords_->setVisible(TLocalizarBase::MostrarTodosRegistros());
  linhaBotoes->addWidget(btnFind_);
  linhaBotoes->addWidget(ckballrecords_);
  linhaBotoes->addStretch();
  raiz->addLayout(linhaBotoes);

  barra_ = new QToolBar(this);
  barra_->setObjectName("bar");
  actfiltro_ = barra_->addAction("Filtro");
  actfiltro_->setObjectName("actfiltro");
  actfiltro_->setCheckable(true);
  actagrupar_ = barra_->addAction("Agrupar");
  actagrupar_->setObjectName("actagrupar");
  actagrupar_->setCheckable(true);
  actexcel_ = barra_->addAction("Excel");
  actexcel_->setObjectName("actexcel");
  actlimparcriterio_ = barra_->addAction(QString::fromUtf8("Limpar Critério"));
  actlimparcriterio_->setObjectName("actlimparcriterio");
  raiz->addWidget(barra_);

  grd_ = new widgets::DataGrid(modelo_.query(), this);
  grd_->setObjectName("grd");
  grd_->setReadOnly(true);
  grd_->setGroupBoxVisible(false);
  // Without a session the grid gets a null interaction, so the dialog can still be built outside
  // one.
  grd_->setInteraction(persistence::hasSession() ? &persistence::session().interaction() : nullptr);
  raiz->addWidget(grd_, 1);
  raiz->addWidget(Navegador(*grd_, this, "navlocalizar"));

  auto* rodape = rodape_ = new QHBoxLayout;
  rodape->addStretch();
  btnOk_ = new QPushButton("&Ok", this);
  btnOk_->setObjectName("btnOk");
  btnOk_->setDefault(true);
  // Stays off until atualizarOk finds an active query and the model agrees.
  btnOk_->setEnabled(false);
  btnCancelar_ = new QPushButton("&Cancelar", this);
  btnCancelar_->setObjectName("btnCancelar");
  btnCancelar_->setAutoDefault(false);
  rodape->addWidget(btnOk_);
  rodape->addWidget(btnCancelar_);
  raiz->addLayout(rodape);

  // The surface reaches widgets by object name, as in setText("edtcdbanco", ...), so names given
  // to criteria are part of how searches and checks work, not mere labels.
  surface_ = std::make_unique<widgets::WidgetSurface>(this);

  connect(btnFind_, &QPushButton::clicked, this, [this] { btnFindClick(); });
  connect(btnOk_, &QPushButton::clicked, this, [this] {
    if (btnOk_->isEnabled()) accept();
  });
  connect(btnCancelar_, &QPushButton::clicked, this, &QDialog::reject);
  // Activating a row counts as pressing "&Ok", so it obeys the same enabled state; otherwise a row
  // could be chosen while the model refuses it.
  connect(grd_, &widgets::DataGrid::rowActivated, this, [this](platform::db::Bookmark) {
    if (btnOk_->isEnabled()) accept();
  });
  connect(actfiltro_, &QAction::toggled, this, [this](bool on) { grd_->setFilterRowVisible(on); });
  connect(actagrupar_, &QAction::toggled, this, [this](bool on) { grd_->setGroupBoxVisible(on); });
  connect(actexcel_, &QAction::triggered, this, [this] { acao(this, [this] { ExportarGradeExcel(*grd_); }); });
  connect(actlimparcriterio_, &QAction::triggered, this, [this] { LimparCriterio(); });
  connect(ckballrecords_, &QCheckBox::toggled, this, [this](bool on) {
    const TRegistro::ModoBusca m = modelo_.ConfigurarBusca(on);
    grd_->setFooterVisible(m.rodape);
  });
  grd_->setFooterVisible(modelo_.ConfigurarBusca(false).rodape);
  observarTeclas(grd_->view());
}

TfrmLocalizarBase::~TfrmLocalizarBase() {
  // A member that forgot PararParalelo: at least no answer comes any more.
  if (paralela_) paralela_->Parar();
  // esquecer_ is set only by guardarInstancia. A dialog that was not kept has no entry in vivas()
  // and nothing more to undo.
  if (!esquecer_) return;
  esquecer_();
  auto& v = vivas();
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

// From here on DescartarInstancias may delete this dialog, so it must be on the heap. The callback
// runs in the destructor and is the owner's chance to drop its pointer.
void TfrmLocalizarBase::guardarInstancia(std::function<void()> esquecer) {
  esquecer_ = std::move(esquecer);
  vivas().push_back(this);
}

void TfrmLocalizarBase::DescartarInstancias() {
  // Works on a copy because each deleted dialog erases itself from vivas() in its destructor,
  // which would invalidate an iterator over the list itself.
  const std::vector<TfrmLocalizarBase*> copia = vivas();
  for (TfrmLocalizarBase* f : copia) delete f;
}

void TfrmLocalizarBase::observarTeclas(QWidget* w) {
  // Makes eventFilter see the widget's keys and focus changes before the widget does. A criterion
  // added without this call gets no Enter handling, no arrows and no check on leaving.
  w->installEventFilter(this);
  if (w != grd_->view()) widgets::installFocusColors(w);
}

QLineEdit* TfrmLocalizarBase::AdicionarTexto(const QString& rotulo, const QString& nome, LugarCriterio lugar) {
  QWidget* pai = paiDe(lugar);
  auto* l = new QLabel(rotulo, pai);
  auto* e = new QLineEdit(pai);
  e->setObjectName(nome);
  l->setBuddy(e);
  // With a grid of its own the caller fixes the row and linha_ stays put; otherwise the criterion
  // takes the next free row of criterios_ and moves linha_ on.
  QGridLayout* g = lugar.grade ? lugar.grade : criterios_;
  const int linha = lugar.grade ? lugar.linha : linha_;
  g->addWidget(l, linha, lugar.coluna);
  // Spans two columns. At column 0 the label is in 0 and the edit covers 1 and 2, lining up with a
  // code criterion's edit in 1 and name in 2.
  g->addWidget(e, linha, lugar.coluna + 1, 1, 2);
  if (!lugar.grade) ++linha_;
  observarTeclas(e);
  return e;
}

EdtCodigo* TfrmLocalizarBase::AdicionarCodigo(const QString& rotulo, const std::string& tabela, LugarCriterio lugar,
                                              const std::string& componente) {
  // componente separates two criteria on one table. Table "banco" alone gives edtcdbanco and
  // lblnmbanco; with componente "banco2" the widgets are edtcdbanco2 and lblnmbanco2 while the
  // search still reads "banco".
  const std::string proprio = componente.empty() ? tabela : componente;
  QWidget* pai = paiDe(lugar);
  auto* l = new QLabel(rotulo, pai);
  auto* e = new EdtCodigo(pai);
  e->setObjectName(qs("edtcd" + proprio));
  auto* nome = new QLabel(pai);
  nome->setObjectName(qs("lblnm" + proprio));
  // Tag 2 marks a label that shows a looked-up name; LimparCriterio clears the labels that carry
  // it.
  nome->setProperty("tag", 2);
  l->setBuddy(e);
  QGridLayout* g = lugar.grade ? lugar.grade : criterios_;
  const int linha = lugar.grade ? lugar.linha : linha_;
  g->addWidget(l, linha, lugar.coluna);
  g->addWidget(e, linha, lugar.coluna + 1);
  g->addWidget(nome, linha, lugar.coluna + 2);
  if (!lugar.grade) ++linha_;
  observarTeclas(e);
  const std::string edt = "edtcd" + proprio;
  if (componente.empty())
    connect(e, &EdtCodigo::pesquisar, this, [this, edt] { acao(this, [&] { TLocalizar::PesquisarEdit(*surface_, edt); }); });
  else
    connect(e, &EdtCodigo::pesquisar, this, [this, edt, tabela, lbl = "lblnm" + proprio] {
      acao(this, [&] { TLocalizar::PesquisarEdit(*surface_, edt, tabela, lbl); });
    });
  // Read back by eventFilter when the edit loses focus, to run EditLocalizarExit with the right
  // table and component.
  e->setProperty("orvaneTabela", qs(tabela));
  if (!componente.empty()) e->setProperty("orvaneComponente", qs(componente));
  return e;
}

EdtCodigo* TfrmLocalizarBase::AdicionarBusca(const QString& rotulo, const QString& nome, LugarCriterio lugar,
                                             std::function<void()> pesquisar, std::function<void()> conferir) {
  QWidget* pai = paiDe(lugar);
  auto* l = new QLabel(rotulo, pai);
  auto* e = new EdtCodigo(pai);
  e->setObjectName(nome);
  l->setBuddy(e);
  // Drops the first three letters of the edit's name: "edtcdbanco" gives "lblcdbanco". The name
  // therefore needs a three-letter prefix.
  l->setObjectName("lbl" + nome.mid(3));
  QGridLayout* g = lugar.grade ? lugar.grade : criterios_;
  const int linha = lugar.grade ? lugar.linha : linha_;
  g->addWidget(l, linha, lugar.coluna);
  g->addWidget(e, linha, lugar.coluna + 1);
  if (!lugar.grade) ++linha_;
  observarTeclas(e);
  connect(e, &EdtCodigo::pesquisar, this, [this, pesquisar] { acao(this, pesquisar); });
  // Run by eventFilter when this edit loses focus. An empty function is allowed: it is tested
  // before the call.
  conferencias_.emplace_back(e, std::move(conferir));
  return e;
}

EdtCodigo* TfrmLocalizarBase::AdicionarCodigoConferido(const QString& rotulo, const std::string& tabela,
                                                       const std::string& palavra, LugarCriterio lugar) {
  const std::string edt = "edtcd" + tabela;
  // Both lambdas hold copies of the strings, since they run long after this method has returned.
  return AdicionarBusca(
      rotulo, QString::fromStdString(edt), lugar,
      [this, edt, tabela] {
        const std::int64_t c = PesquisarTabela(tabela);
        // A 0 means nothing was chosen, so the code already typed is left alone.
        if (c != 0) surface_->setText(edt, std::to_string(c));
      },
      [this, edt, tabela, palavra] {
        TLocalizar::ConferirExistente(*surface_, edt, tabela, "cd" + tabela, palavra, true);
      });
}

EdtCodigo* TfrmLocalizarBase::AdicionarNivel(const QString& rotulo, const std::string& tabela, int natureza,
                                             LugarCriterio lugar) {
  const std::string edt = "edtnu" + tabela, lbl = "lblnm" + tabela;
  EdtCodigo* e = AdicionarBusca(
      rotulo, QString::fromStdString(edt), lugar,
      [this, tabela, natureza, edt, lbl] {
        // natureza matters only for "plconta"; for another table the search ignores it.
        const std::string n = core::trimBlanks(tabela == "plconta" ? pesquisas().Pesquisar(tabela, natureza)
                                                                   : pesquisas().PesquisarSql(tabela, ""));
        // An empty level means no choice was made; both the edit and the name keep what they had.
        if (n.empty()) return;
        surface_->setText(edt, n);
        const ServicosContabeis& s = servicosContabeis();
        // "plconta" takes its name from the accounting service when that function is installed.
        // Other tables, or a missing function, fall back to looking the level up in nunivel as a
        // string.
        surface_->setText(lbl, tabela == "plconta" && s.NomedoNivelPlconta
                                   ? s.NomedoNivelPlconta(n)
                                   : persistence::XRegistro::NomedoCampo(tabela, n, "nunivel", "string"));
      },
      [this, tabela] { TLocalizar::EditLocalizarExit(*surface_, tabela, "", "nu"); });
  // A level isn't held to the digit filter of keyPressEvent, unlike a code.
  e->setSomenteDigitos(false);
  QGridLayout* g = lugar.grade ? lugar.grade : criterios_;
  int linha = 0, coluna = 0, linhas = 0, colunas = 0;
  // AdicionarBusca has already moved linha_ on when it used the common grid, so the edit's real
  // position is asked of the layout. The name label then goes one column to its right: edit in
  // column 1, name in 2.
  g->getItemPosition(g->indexOf(e), &linha, &coluna, &linhas, &colunas);
  auto* nome = new QLabel(e->parentWidget());
  nome->setObjectName(QString::fromStdString(lbl));
  nome->setProperty("tag", 2);
  g->addWidget(nome, linha, coluna + 1);
  return e;
}

RadioSimNao* TfrmLocalizarBase::AdicionarSimNao(const QString& titulo, const QString& nome) {
  auto* r = new RadioSimNao(titulo, this);
  r->setObjectName(nome);
  criterios_->addWidget(r, linha_, 0, 1, 3);
  ++linha_;
  return r;
}

namespace {

std::map<std::string, TfrmLocalizarBase::PreencherImpressao>& impressoes() {
  // Created on first use, so a filler may be installed from another unit's static initialization
  // without depending on the order of units.
  static std::map<std::string, TfrmLocalizarBase::PreencherImpressao> m;
  return m;
}

}  // namespace

void TfrmLocalizarBase::InstalarImpressao(const std::string& dialogo, PreencherImpressao preencher) {
  // Installing again for the same dialog name replaces the earlier filler.
  impressoes()[dialogo] = std::move(preencher);
}

QAction* TfrmLocalizarBase::AdicionarImpressao() {
  QMenu* menu = AdicionarMenu("mnuimprimir", QStringLiteral("Imprimir"));
  QAction* imprimir = menu->menuAction();
  imprimir->setObjectName("actimprimir");
  // The lookup goes by the dialog's object name, so that must be set before this method is called;
  // with no match the menu stays empty.
  const auto it = impressoes().find(objectName().toStdString());
  if (it != impressoes().end() && it->second) it->second(*this, imprimir);
  return imprimir;
}

QMenu* TfrmLocalizarBase::AdicionarMenu(const char* nome, const QString& titulo) {
  auto* m = new QMenu(titulo, this);
  m->setObjectName(QString::fromLatin1(nome));
  auto* b = new QToolButton(barra_);
  b->setText(titulo);
  b->setMenu(m);
  // The button has no action of its own, so a click opens the menu at once.
  b->setPopupMode(QToolButton::InstantPopup);
  barra_->addWidget(b);
  return m;
}

QAction* TfrmLocalizarBase::AdicionarEntrada(QMenu* menu, const char* nome, const QString& texto,
                                             std::function<void()> fazer) {
  QAction* a = menu->addAction(texto);
  a->setObjectName(QString::fromLatin1(nome));
  connect(a, &QAction::triggered, this, [this, fazer = std::move(fazer)] { acao(this, fazer); });
  return a;
}

void TfrmLocalizarBase::DefinirColunas(std::vector<widgets::Column> colunas) { grd_->setColumns(std::move(colunas)); }

void TfrmLocalizarBase::SalvarLayouts(const std::string& nomeFormulario, widgets::DataGrid* devolucao) {
  // User 0 stands for no session, which keeps such layouts apart from those of signed-in users.
  const std::int64_t usuario = persistence::hasSession() ? persistence::session().cdusuario() : 0;
  // The store and key must be set before restoreLayout, which needs them to find the layout. Both
  // grids share layouts_ and differ only in the last part of the key.
  grd_->setLayoutStore(&layouts_, widgets::LayoutKey{usuario, nomeFormulario, "tbv"});
  acao(this, [this] { grd_->restoreLayout(); });
  if (!devolucao) return;
  devolucao->setLayoutStore(&layouts_, widgets::LayoutKey{usuario, nomeFormulario, "tbvdevolucao"});
  // Restored in an acao of its own, so trouble with the first grid's layout doesn't keep the
  // second from being restored.
  acao(this, [devolucao] { devolucao->restoreLayout(); });
}

void TfrmLocalizarBase::ColorirPorNucor() { grd_->setRowStyle(&TControllerCxGrid::AplicarNucor); }

int TfrmLocalizarBase::ExecutarModal() {
  modelo_.NovaEntrada();
  // A kept dialog may come back with its earlier result still open, so "&Ok" is worked out anew
  // before it shows.
  atualizarOk();
  return executarDialogo(*this);
}

std::int64_t TfrmLocalizarBase::Executar() {
  // A cancelled call gives 0 even when a row is current.
  return ExecutarModal() == QDialog::Accepted ? modelo_.Codigo() : 0;
}

// Buttons are found by their text, because the object name may differ between dialogs, but the
// right is asked by object name. One refused "&Ok" is enough to give false.
bool okPermitido(const QDialog& dialogo) {
  const FormRights direitos = registro::direitosDe(&dialogo);
  for (const QPushButton* b : dialogo.findChildren<QPushButton*>())
    if (b->text() == QStringLiteral("&Ok") && !direitos.mayEnable(b->objectName().toStdString())) return false;
  return true;
}

// The button, an activated row and the counted Enter all end here, so the rights are checked
// whichever way the user confirms.
void TfrmLocalizarBase::accept() {
  if (okPermitido(*this)) QDialog::accept();
}

void TfrmLocalizarBase::atualizarOk() {
  btnOk_->setEnabled(modelo_.query().active() && modelo_.OkHabilitado());
  // The footer's sums would add up only the rows read so far while the result
  // comes in steps: it shows only while every row is read.
  grd_->setFooterVisible(modelo_.query().fetchMode() != platform::db::FetchMode::OnDemand);
}

void TfrmLocalizarBase::btnFindClick() {
  acao(this, [this] {
    // Criteria are read before the try block: if reading fails, the previous result and the state
    // of "&Ok" stay as they were.
    lerCriteriosPadrao();
    LerCriterios();
    try {
      modelo_.Localizar();
      Localizado();
    } catch (...) {
      // A failed search may have closed the query, so the button and the linked controls are
      // brought up to date before the exception goes on to acao.
      atualizarOk();
      widgets::DatasetLink::checkAll();
      throw;
    }
    atualizarOk();
    widgets::DatasetLink::checkAll();
  });
}

// Criteria are read and the SQL text is built here, in the dialog's thread; only the finished text
// goes to the parallel query. The method returns before the answer arrives, so code that needs the
// rows belongs in ResultadoMostrado or after AguardarLocalizar.
void TfrmLocalizarBase::LocalizarParalelo(Escolha escolher) {
  std::string sql;
  bool montada = false;
  acao(this, [&] {
    lerCriteriosPadrao();
    LerCriterios();
    sql = modelo_.MontarConsulta();
    montada = true;
  });
  // montada is still false when reading the criteria or building the SQL threw, so no query starts
  // and the current rows stay.
  if (!montada) return;
  // Created at the first parallel search and reused after that. The queued call makes answers run
  // in the dialog's own thread, where widgets may be touched.
  if (!paralela_) {
    paralela_ = std::make_unique<TConsultaParalela>(
        persistence::session().confire().settings(),
        [this](std::function<void()> tarefa) { QMetaObject::invokeMethod(this, std::move(tarefa), Qt::QueuedConnection); });
    // Later pages come from the requeries' connection, only while it runs nothing else.
    modelo_.lista().podeBuscar = [this] { return !paralela_ || !paralela_->Ocupada(); };
  }
  const platform::db::Query& q = modelo_.query();
  // In on-demand mode the first answer brings one rowset, for example 50 rows when rowsetSize is
  // 50; -1 asks for the whole result.
  const int linhas = q.fetchMode() == platform::db::FetchMode::OnDemand ? q.rowsetSize() : -1;
  TConsultaParalela::Preparo preparo = [sql](platform::db::Connection&) { return sql; };
  // With escolher, the statement is decided when the query is prepared: it receives the connection
  // and the built SQL and returns the text to run.
  if (escolher)
    preparo = [escolher = std::move(escolher), sql](platform::db::Connection& c) { return escolher(c, sql); };
  paralela_->Consultar(
      std::move(preparo), linhas,
      [this, linhas](TConsultaParalela::Rows rows) {
        // Set before the rows are shown, so AguardarLocalizar stops waiting even if showing them
        // fails.
        respondida_ = paralela_->Ultima();
        acao(this, [&] {
          // Mostrar returns the rows it replaced, if there were any, and these are handed back to
          // the parallel query to dispose of.
          if (TConsultaParalela::Rows antiga = modelo_.Mostrar(std::move(rows), linhas))
            paralela_->Descartar(std::move(antiga));
          ++respostas_;
          atualizarOk();
          widgets::DatasetLink::checkAll();
          ResultadoMostrado();
        });
      },
      [this](std::exception_ptr erro) {
        respondida_ = paralela_->Ultima();
        // As a failed search leaves it: no rows, "&Ok" off.
        if (TConsultaParalela::Rows antiga = modelo_.Fechar()) paralela_->Descartar(std::move(antiga));
        atualizarOk();
        widgets::DatasetLink::checkAll();
        // Rethrown inside acao so that a failed parallel search is handled like a failed direct
        // one.
        acao(this, [&] { std::rethrow_exception(erro); });
      });
}

void TfrmLocalizarBase::AguardarLocalizar() {
  if (!paralela_) return;
  // The target is fixed on entry, so a search asked for while waiting doesn't lengthen the wait.
  const std::uint64_t esperada = paralela_->Ultima();
  QElapsedTimer relogio;
  relogio.start();
  // Answers arrive as queued calls to this dialog, so events have to be processed for respondida_
  // to advance. After 60000 ms the wait ends without an error, and the answer may still be
  // outstanding.
  while (respondida_ < esperada && relogio.elapsed() < 60000)
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
}

// For the derived destructor, while its model still exists: this closes the model's query, which
// the base destructor can no longer reach. Answers are stopped first, then the query is closed,
// and the podeBuscar hook goes before the object it asks about.
void TfrmLocalizarBase::PararParalelo() {
  if (!paralela_) return;
  paralela_->Parar();
  modelo_.query().close();
  modelo_.lista().podeBuscar = nullptr;
  paralela_.reset();
}

void TfrmLocalizarBase::LimparCriterio() {
  // Editors inside the grids and the line edits of spin, date and combo boxes are not criteria.
  // A criterion the caller fixed (disabled, such as the document's supplier or
  // the open status) is not the user's to clear: it stays, with its name.
  auto criterio = [this](QWidget* w) {
    if (!w->isEnabled()) return false;
    for (widgets::DataGrid* g : findChildren<widgets::DataGrid*>())
      if (g->isAncestorOf(w)) return false;
    // Spin, date and combo boxes contain a line edit of their own; clearing that directly would
    // bypass the box, which is reset by its own loop below.
    QWidget* pai = w->parentWidget();
    return !qobject_cast<QAbstractSpinBox*>(pai) && !qobject_cast<QComboBox*>(pai);
  };
  for (QLineEdit* e : findChildren<QLineEdit*>())
    if (criterio(e)) e->clear();
  // A date has no empty state here, so the minimum date takes that role.
  for (QDateEdit* d : findChildren<QDateEdit*>())
    if (criterio(d)) d->setDate(d->minimumDate());
  for (QDoubleSpinBox* v : findChildren<QDoubleSpinBox*>())
    if (criterio(v)) v->setValue(0);
  auto lista = [this](QComboBox* c) {
    for (const ListaTexto& l : listasTexto_)
      if (l.combo == c) return true;
    return false;
  };
  // Lookup and text-list combos return to their first entry; other combos go to -1, no selection.
  for (QComboBox* c : findChildren<QComboBox*>())
    if (criterio(c)) c->setCurrentIndex(lookupDe(c) || lista(c) ? 0 : -1);
  for (QCheckBox* c : findChildren<QCheckBox*>())
    if (c->isEnabled()) c->setChecked(false);
  for (RadioSimNao* r : findChildren<RadioSimNao*>())
    if (r->isEnabled()) r->setIndice(-1);
  for (QButtonGroup* g : grupos_)
    if (QAbstractButton* b = g->checkedButton()) {
      // A checked button of an exclusive group can't be unchecked, so exclusivity is off just for
      // the change.
      g->setExclusive(false);
      b->setChecked(false);
      g->setExclusive(true);
    }
  for (QLabel* l : findChildren<QLabel*>()) {
    if (l->property("tag").toInt() != 2) continue;
    // From "lblnmbanco", mid(5) gives "banco" and so the edit "edtcdbanco"; if that edit is
    // disabled, its name stays beside the code that stays.
    const QString nome = l->objectName();
    if (nome.startsWith(QStringLiteral("lblnm")))
      if (auto* codigo = findChild<QLineEdit*>(QStringLiteral("edtcd") + nome.mid(5)); codigo && !codigo->isEnabled())
        continue;
    l->clear();
  }
  // "Empresa" goes back to the session company.
  if (empresa_ && persistence::hasSession())
    empresa_->setCurrentIndex(empresa_->findData(QVariant::fromValue<qlonglong>(persistence::session().cdempresa())));
}

// Returning true consumes a key. Focus events are acted on but still passed along, so the widget
// gets its normal focus handling.
bool TfrmLocalizarBase::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(event);
    const bool naGrade = watched == grd_->view();
    // Moving on with Enter comes before counting it, so with enterProximo_ set ContarEnter sees no
    // Enter from a field. Buttons are left out here so that Enter doesn't skip past them.
    if (enterProximo_ && !naGrade && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
        !qobject_cast<QAbstractButton*>(watched)) {
      focusNextChild();
      return true;
    }
    if (contarEnter_ && !naGrade) {
      // ContarEnter takes 13, 38 and 40 for Enter, Up and Down; both Enter keys become 13 and
      // other keys keep their Qt code.
      int tecla = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter ? 13
                  : k->key() == Qt::Key_Up                                ? 38
                  : k->key() == Qt::Key_Down                              ? 40
                                                                          : k->key();
      switch (modelo_.ContarEnter(tecla)) {
        case TLocalizarBase::AcaoEnter::Localizar:
          btnFindClick();
          return true;
        case TLocalizarBase::AcaoEnter::Ok:
          accept();
          return true;
        case TLocalizarBase::AcaoEnter::Nenhuma:
          // An Enter that leads to nothing is still consumed; passed on, it would reach the dialog
          // and press the default "&Ok".
          if (tecla == 13) return true;
          break;
      }
    }
    // Within the grid the arrows belong to the grid itself; from a criterion they go to the model,
    // and linked controls are refreshed if it handled them.
    if (!naGrade && (k->key() == Qt::Key_Up || k->key() == Qt::Key_Down)) {
      if (modelo_.Seta(k->key() == Qt::Key_Up ? 38 : 40)) {
        widgets::DatasetLink::checkAll();
        return true;
      }
    }
  } else if (event->type() == QEvent::FocusIn) {
    // A list that must be fresh is read again as its combo is entered.
    if (auto* combo = qobject_cast<QComboBox*>(watched)) {
      if (Lookup* l = lookupDe(combo); l && l->recarregar) acao(this, [&] { PreencherLookup(combo); });
      // Text lists are read again at every entry, while a lookup is read again only if it is
      // marked recarregar.
      for (const ListaTexto& l : listasTexto_)
        if (l.combo == combo) acao(this, [&] { preencherListaTexto(l); });
    }
  } else if (event->type() == QEvent::FocusOut) {
    auto* w = qobject_cast<QWidget*>(watched);
    // isVisible() skips the checks when focus is lost because the dialog is hidden, when a message
    // about a bad code would come too late.
    for (const auto& [edit, conferir] : conferencias_)
      if (edit == w && conferir && isVisible()) acao(this, conferir);
    // Only edits made by AdicionarCodigo carry this property; those from AdicionarBusca were
    // served by the loop above.
    const QString tabela = w ? w->property("orvaneTabela").toString() : QString();
    if (!tabela.isEmpty() && isVisible()) {
      const std::string t = tabela.toStdString();
      const std::string componente = w->property("orvaneComponente").toString().toStdString();
      acao(this, [&] { TLocalizar::EditLocalizarExit(*surface_, t, componente, "cd"); });
    }
  }
  return QDialog::eventFilter(watched, event);
}

// On its first showing a search opens at least at a working size within the
// screen, not at the least its layout accepts, where the criteria and the
// grid's columns are squeezed together; a larger size of its own, or a search
// opened maximized, is kept.
void TfrmLocalizarBase::showEvent(QShowEvent* event) {
  if (!mostrada_) {
    mostrada_ = true;
    const QRect tela = screen() ? screen()->availableGeometry() : QRect(0, 0, 1366, 768);
    // On a 1366 by 768 area this gives 1100 by 650, as nine tenths (1229 by 691) is larger; on
    // 1024 by 600 it gives 921 by 540.
    const QSize trabalho(std::min(1100, tela.width() * 9 / 10), std::min(650, tela.height() * 9 / 10));
    const bool cheia = windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
    // expandedTo takes the larger of each dimension: with a working size of 1100 by 650, a dialog
    // of 1200 by 400 becomes 1200 by 650.
    if (!cheia && (width() < trabalho.width() || height() < trabalho.height())) resize(size().expandedTo(trabalho));
  }
  QDialog::showEvent(event);
}

// Catches arrows that reach the dialog itself, for instance from a widget that eventFilter doesn't
// watch, so they have the same effect there.
void TfrmLocalizarBase::keyPressEvent(QKeyEvent* event) {
  if ((event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) &&
      modelo_.Seta(event->key() == Qt::Key_Up ? 38 : 40)) {
    widgets::DatasetLink::checkAll();
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace orvane::ui::view
