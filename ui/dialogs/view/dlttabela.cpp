/*
 * Builds the editing grid for one catalogue table and shows it in a modal dialog or inside a panel
 * of the main window. A TabelaGrade owns its model and configures it before creating child
 * widgets, because columns, visible actions and read-only state are read from it. Toolbar,
 * keyboard filter and grid then work on the model's dataset, and a dataset listener carries row
 * changes back to the title, memo and tree. Actions that touch data run inside acao, which deals
 * with what they raise.
 */
#include "ui/dialogs/view/dlttabela.h"
#include "platform/widgets/qtext.h"

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "core/errors.h"
#include "persistence/sessioncontext.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/datasetmodel.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/classe/colunas.h"
#include "ui/record/classe/registro.h"
#include "ui/record/view/cadastro.h"
#include "ui/record/view/exportar.h"
#include "ui/record/view/record_form_window.h"

namespace orvane::ui::view {

namespace db = platform::db;
namespace widgets = platform::widgets;

namespace {

using orvane::platform::widgets::qs;

// Money columns without a display format of their own.
constexpr std::string_view kFormatoMoeda = "R$ ,0.00;-R$ ,0.00";

// Turns the catalogue's column settings into grid columns, in the same order. The editor branches
// are exclusive and the first match wins, so a colour column ignores its property class. A class
// that matches no branch, or a lookup without a list, leaves the column with just the Check or
// Auto kind.
std::vector<widgets::Column> colunas(TDltTabela& m) {
  std::vector<widgets::Column> out;
  for (const ColunaGrade& c : ConfigurarColunasGrade(m.tabela().nmtabela, m.dados())) {
    widgets::Column col;
    col.field = c.campo;
    col.caption = c.caption;
    col.width = c.width;
    col.visible = c.visivel;
    col.readOnly = c.somenteLeitura;
    col.focusable = c.focavel;
    col.kind = c.check ? widgets::ColumnKind::Check : widgets::ColumnKind::Auto;
    // The catalogue's editor classes: money and numbers take their display
    // format, dates a calendar, lookups the list's text and a drop-down.
    if (c.cor) {
      col.editor = widgets::Editor::Color;
      col.kind = widgets::ColumnKind::Text;
    } else if (c.propriedade == "TcxCurrencyEditProperties") {
      col.editor = widgets::Editor::Currency;
      // A catalogue format wins and the default mask fills in only for an empty one; the Calc
      // branch passes an empty mask on.
      col.mask = c.displayformat.empty() ? std::string(kFormatoMoeda) : c.displayformat;
    } else if (c.propriedade == "TcxCalcEditProperties") {
      col.editor = widgets::Editor::Calc;
      col.mask = c.displayformat;
    } else if (c.propriedade == "TcxDateEditProperties") {
      col.editor = widgets::Editor::Date;
    } else if (c.propriedade == "TcxBlobEditProperties") {
      col.kind = widgets::ColumnKind::Text;
    } else if (c.propriedade == "TcxLookupComboBoxProperties" && c.lista) {
      col.lookup = c.lista;
      col.lookupKey = c.listaChave;
      col.lookupList = c.listaCampo;
    } else if (!c.check && c.maiusculas && (c.propriedade.empty() || c.propriedade == "TcxTextEditProperties") &&
               m.dados().hasField(c.campo) && m.dados().field(c.campo).def().type == db::FieldType::Text) {
      // Text typed in upper case, as the catalogue asks of the column.
      col.editor = widgets::Editor::Upper;
    }
    out.push_back(std::move(col));
  }
  return out;
}

}  // namespace

// The steps depend on each other: the model is configured first, and the listener is registered
// only when every widget that AtualizarLinha writes to exists. If ConfigurarTabela throws, no
// child widget has been created yet and the destructor does not run.
TabelaGrade::TabelaGrade(std::unique_ptr<TDltTabela> modelo, QWidget* parent)
    : QWidget(parent), modelo_(std::move(modelo)) {
  modelo_->ConfigurarTabela();
  TDltTabela& m = *modelo_;

  auto* layout = new QVBoxLayout(this);
  pnl_ = new QLabel(this);
  pnl_->setObjectName(QStringLiteral("pnl"));
  QFont f(QStringLiteral("Arial"));
  f.setBold(true);
  f.setPixelSize(17);
  pnl_->setFont(f);
  pnl_->setFrameShape(QFrame::Box);
  layout->addWidget(pnl_);

  barra_ = new QToolBar(QStringLiteral("grade"), this);
  auto novaAcao = [this](const char* nome, const QString& texto, bool marcavel) {
    QAction* a = barra_->addAction(texto);
    a->setObjectName(QString::fromLatin1(nome));
    a->setToolTip(texto);
    a->setCheckable(marcavel);
    return a;
  };
  actfiltrar_ = novaAcao("actfiltrar", QStringLiteral("Filtrar"), true);
  actexportarexcel_ = novaAcao("actexportarexcel", QStringLiteral("Exportar Excel"), false);
  actagrupar_ = novaAcao("actagrupar", QStringLiteral("Agrupar"), true);
  actalterarcontador_ = novaAcao("actalterarcontador", QStringLiteral("Alterar Contador"), false);
  actalterarcontador_->setVisible(m.modoContador());
  barra_->addSeparator();
  actinserir_ = novaAcao("actinserir", QStringLiteral("Inserir"), false);
  actexcluir_ = novaAcao("actexcluir", QStringLiteral("Excluir"), false);
  actgravar_ = novaAcao("actgravar", QStringLiteral("Gravar"), false);
  actcancelar_ = novaAcao("actcancelar", QStringLiteral("Cancelar"), false);
  // In counter mode the four row actions are hidden and the grid is read-only, which leaves
  // "Alterar Contador" as the toolbar's way to change data.
  const bool memoria = m.modoContador();
  actinserir_->setVisible(m.podeInserir() && !memoria);
  actexcluir_->setVisible(m.podeExcluir() && !memoria);
  actgravar_->setVisible((m.podeInserir() || m.podeAlterar()) && !memoria);
  // QAction::isVisible returns the action's own flag, so it is already right here although nothing
  // is on screen yet; a widget's isVisible would still be false.
  actcancelar_->setVisible(actgravar_->isVisible());
  layout->addWidget(barra_);

  spl_ = new QSplitter(Qt::Horizontal, this);
  spl_->setObjectName(QStringLiteral("spl"));
  auto* esquerda = new QWidget(spl_);
  auto* le = new QVBoxLayout(esquerda);
  le->setContentsMargins(0, 0, 0, 0);
  grd_ = new widgets::DataGrid(m.dados(), esquerda);
  grd_->setObjectName(QStringLiteral("grd"));
  grd_->setInteraction(&persistence::session().interaction());
  std::vector<widgets::Column> cols = colunas(m);
  // A column at least as wide as its caption, which is read in full.
  QFont negrito = grd_->font();
  negrito.setBold(true);
  const QFontMetrics medida(negrito);
  // Measured in bold, plus 16 pixels: a width of 60 with a caption measuring 90 becomes 106, while
  // 150 stays 150. A width of zero or less is left alone.
  for (widgets::Column& c : cols)
    if (c.width > 0) c.width = std::max(c.width, medida.horizontalAdvance(qs(c.caption)) + 16);
  grd_->setColumns(std::move(cols));
  // Permission to insert is enough to keep the grid editable, since the cells of a new row have to
  // be typed in.
  grd_->setReadOnly(memoria || (!m.podeAlterar() && !m.podeInserir()));
  grd_->setGroupBoxVisible(false);
  // F2 on a list column makes the row it lacks, as in the record forms' grids.
  registro::ligarCadastros(this);
  le->addWidget(grd_, 1);
  memo_ = new QPlainTextEdit(esquerda);
  memo_->setObjectName(QStringLiteral("memdsrevisao"));
  memo_->setFixedHeight(124);
  memo_->setReadOnly(true);
  memo_->setVisible(!m.campoMemo().empty());
  le->addWidget(memo_);
  trv_ = new QTreeWidget(spl_);
  trv_->setObjectName(QStringLiteral("trv"));
  trv_->setHeaderHidden(true);
  trv_->setMinimumWidth(350);
  trv_->setVisible(m.mostraArvore());
  layout->addWidget(spl_, 1);

  LigarExportacao(*grd_);
  connect(actexportarexcel_, &QAction::triggered, this, [this] { acao(this, [this] { ExportarGradeExcel(*grd_); }); });
  connect(actfiltrar_, &QAction::toggled, this, [this](bool on) { grd_->setFilterRowVisible(on); });
  connect(actagrupar_, &QAction::toggled, this, [this](bool on) { grd_->setGroupBoxVisible(on); });
  connect(actalterarcontador_, &QAction::triggered, this, [this] {
    acao(this, [this] {
      modelo_->AlterarContador();
      AtualizarLinha();
    });
  });
  // The new row as the grid's own Insert makes it: the row being typed posted
  // first, then the new row's first cell the current one, where what is typed
  // next goes (not into the row that was current).
  connect(actinserir_, &QAction::triggered, this, [this] {
    acao(this, [this] {
      grd_->view()->setFocus();
      emit grd_->view()->appendRequested();
    });
  });
  connect(actexcluir_, &QAction::triggered, this, [this] {
    acao(this, [this] {
      db::Dataset& ds = modelo_->dados();
      if (ds.isEmpty()) return;
      if (!persistence::session().interaction().confirm("Deseja excluir o registro?")) return;
      ds.deleteRecord();
    });
  });
  connect(actgravar_, &QAction::triggered, this, [this] {
    acao(this, [this] {
      if (modelo_->dados().editing()) modelo_->dados().post();
    });
  });
  connect(actcancelar_, &QAction::triggered, this, [this] {
    acao(this, [this] {
      if (modelo_->dados().editing()) modelo_->dados().cancel();
    });
  });
  connect(grd_, &widgets::DataGrid::searchRequested, this, [this] { LocalizarColunaAtual(); });
  // The filter sits on the view, which takes the keyboard focus, so eventFilter gets F12 and
  // Insert before the view handles them.
  grd_->view()->installEventFilter(this);

  // The caption line, the memo and the log tree follow the current row.
  db::Dataset::Listener l;
  l.changed = [this] { AtualizarLinha(); };
  l.afterScroll = [this] { AtualizarLinha(); };
  ouvinte_ = m.dados().addListener(std::move(l));
  AtualizarLinha();
  grd_->view()->setFocus();
}

// modelo_ is destroyed after this body, so the dataset is still valid here. The listener captures
// this and has to go first, or a later notification would reach a widget being destroyed.
TabelaGrade::~TabelaGrade() {
  if (modelo_) modelo_->dados().removeListener(ouvinte_);
}

// Reads everything again from the model for the current row. The memo field is read only when the
// dataset has that field and holds a row.
void TabelaGrade::AtualizarLinha() {
  TDltTabela& m = *modelo_;
  pnl_->setText(qs(m.linhaTitulo()));
  const std::string memo = m.campoMemo();
  if (!memo.empty() && m.dados().hasField(memo) && !m.dados().isEmpty())
    memo_->setPlainText(qs(m.dados().field(memo).asString()));
  if (m.mostraArvore()) {
    // The old nodes are deleted first, so moving between rows does not pile them up; when arvore
    // gives nothing, the tree stays empty.
    trv_->clear();
    if (auto a = m.arvore()) {
      auto* raiz = new QTreeWidgetItem(trv_, QStringList{qs(a->raiz)});
      for (const std::string& item : a->itens) new QTreeWidgetItem(raiz, QStringList{qs(item)});
      raiz->setExpanded(true);
    }
  }
}

// Maps the current cell to its field name and hands that to the model's Localizar. Without a
// current cell, or with a column outside the model's range, nothing happens.
void TabelaGrade::LocalizarColunaAtual() {
  acao(this, [this] {
    const QModelIndex i = grd_->view()->currentIndex();
    if (!i.isValid()) return;
    if (i.column() < 0 || i.column() >= grd_->model().columnCount()) return;
    modelo_->Localizar(grd_->model().column(i.column()).field);
  });
}

bool TabelaGrade::eventFilter(QObject* watched, QEvent* event) {
  if (watched == grd_->view() && event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(event);
    // F12 is taken only when the dataset has cdusuarioi; otherwise the key goes on to the view.
    if (k->key() == Qt::Key_F12 && modelo_->dados().hasField("cdusuarioi")) {
      acao(this, [this] {
        TRegistro::ExibirInformacaoRegistro(modelo_->dados(), 123, modelo_->tabela().nmtabela);
      });
      return true;
    }
    // Plain Insert is consumed even when the insert action is hidden, so the view cannot act on it
    // where inserting is not offered. With a modifier, as in Ctrl+Insert, it passes through.
    if (k->key() == Qt::Key_Insert && k->modifiers() == Qt::NoModifier) {
      if (actinserir_->isVisible()) actinserir_->trigger();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

// ====================================================================== Tfrmdlttabela

Tfrmdlttabela::Tfrmdlttabela(const TRecTabela& rectabela, QWidget* parent) : QDialog(parent) {
  montar(std::make_unique<TDltTabela>(rectabela));
}

Tfrmdlttabela::Tfrmdlttabela(const TRecTabela& rectabela, TDltTabela::Regras regras, QWidget* parent)
    : QDialog(parent) {
  montar(std::make_unique<TDltTabela>(rectabela, std::move(regras)));
}

// Common to both constructors. The grid widget comes before the window title, which is read from
// the model once it has been configured; an exception there leaves through the dialog's
// constructor.
void Tfrmdlttabela::montar(std::unique_ptr<TDltTabela> modelo) {
  setObjectName(QStringLiteral("frmdlttabela"));
  resize(790, 701);
  auto* layout = new QVBoxLayout(this);
  grade_ = new TabelaGrade(std::move(modelo), this);
  layout->addWidget(grade_, 1);
  setWindowTitle(qs(grade_->modelo().titulo()));
  auto* baixo = new QHBoxLayout;
  baixo->addStretch();
  btnfechar_ = new QPushButton(QStringLiteral("&Fechar"), this);
  btnfechar_->setObjectName(QStringLiteral("btnfechar"));
  btnfechar_->setDefault(true);
  baixo->addWidget(btnfechar_);
  layout->addLayout(baixo);
  connect(btnfechar_, &QPushButton::clicked, this, [this] { btnfecharClick(); });
}

// Fechar comes before accept: if it raises, accept is skipped and the dialog stays open.
void Tfrmdlttabela::btnfecharClick() {
  acao(this, [this] {
    grade_->modelo().Fechar();
    accept();
  });
}

// The dialog lives on the stack, so its grid and model are gone when this returns. An exception
// raised while building it goes to the caller, unlike in AbrirFrmTabela.
void Tfrmdlttabela::Abrir_dlg_Tabela(const TRecTabela& rectabela) {
  Tfrmdlttabela d(rectabela, QApplication::activeWindow());
  executarDialogo(d);
}

void Tfrmdlttabela::Abrir_dlg_Tabela(const TRecTabela& rectabela, TDltTabela::Regras regras) {
  Tfrmdlttabela d(rectabela, std::move(regras), QApplication::activeWindow());
  executarDialogo(d);
}

// The key column is composed from the origin: "pedido" with code 15 asks for the rows whose
// cdpedido is 15. iniciar runs first so that it does not overwrite the fields set here.
void Tfrmdlttabela::ExibirTabela(const std::string& atblorigem, std::int64_t acodigo, const std::string& nmtabela) {
  TRecTabela r;
  r.iniciar();
  r.nmtabela = nmtabela;
  r.codigo = acodigo;
  r.nmcodigo = "cd" + atblorigem;
  Abrir_dlg_Tabela(r);
}

QWidget* AbrirFrmTabela(QWidget* panel, const std::string& tabela) {
  QWidget* resultado = nullptr;
  acao(panel, [&] {
    TRecTabela r;
    r.iniciar();
    r.nmtabela = tabela;
    auto m = std::make_unique<TDltTabela>(r);
    // Must be set before the TabelaGrade is built, because its constructor configures the model.
    m->setFormularioTabela(true);
    auto* f = new QWidget(panel);
    f->setObjectName(QStringLiteral("frmTabela1"));
    auto* layout = new QVBoxLayout(f);
    layout->setContentsMargins(0, 0, 0, 0);
    try {
      auto* grade = new TabelaGrade(std::move(m), f);
      // The form is named by its table, as the dialog of the same table is.
      f->setWindowTitle(qs(grade->modelo().titulo()));
      layout->addWidget(grade);
    } catch (...) {
      // f is already a child of panel, so without this delete a failed form would stay there
      // empty. The rethrow lets acao handle the error, and resultado is still null.
      delete f;
      throw;
    }
    registro::aplicarDireitos(f);
    resultado = f;
  });
  return resultado;
}

}  // namespace orvane::ui::view
