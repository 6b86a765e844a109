/*
 * Builds the parts that record forms are assembled from: captioned boxes bound to a dataset field,
 * grid columns, master and detail wiring, toolbars and key handling. A form lays its pairs out
 * through Grade, creates the bar with barra and then calls ligarAcoes, which finds the actions by
 * object name. User commands run through acao, and the usage log hooks the same triggers, so it
 * has to be connected before their handlers. Apart from one application-wide filter, the event
 * filters belong to a widget or layout of the form; datasets and TRegistro are held by reference
 * and must outlive the handlers.
 */
#include "ui/record/view/form_registro.h"
#include "ui/record/view/campos_valor.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QActionEvent>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRect>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>
#include <set>
#include <tuple>
#include <vector>

#include "session/classe/controllermain.h"
#include "session/classe/sessao.h"
#include "core/errors.h"
#include "core/text.h"
#include "persistence/classe/gerar.h"
#include "persistence/model/main.h"
#include "persistence/rotina/interbase.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/datasetlink.h"
#include "platform/widgets/datasetmodel.h"
#include "platform/widgets/editors.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/classe/registro.h"
#include "ui/record/view/frm.h"

namespace orvane::ui::view::registro {

namespace db = platform::db;
namespace widgets = platform::widgets;

// Pairs are counted two to a row, while the layout counts cells: pair column col puts its caption
// in cell col * 2 and its box in the next one. A box of largura 1 spans one cell and one of
// largura 2 spans three, reaching the end of the row. With col at 1 and largura 2 the sum is 3, so
// the pair starts a new row.
void Grade::par(const char* rotulo, QWidget* w, int largura) {
  if (col + largura > 2) {
    ++linha;
    col = 0;
  }
  auto* l = new QLabel(QString::fromUtf8(rotulo), dono);
  l->setBuddy(w);
  // As wide as its text: the caption's column never takes the width the boxes leave.
  l->setSizePolicy(QSizePolicy::Maximum, l->sizePolicy().verticalPolicy());
  g->addWidget(l, linha, col * 2);
  g->addWidget(w, linha, col * 2 + 1, 1, largura * 2 - 1);
  // An empty column after the pairs takes the width the boxes leave, so that
  // the pairs start at the left under the group's caption; a box that grows
  // without bound takes the most of it.
  g->setColumnStretch(4, 1);
  // Buttons, boxes that cannot grow and boxes with a maximum width get no stretch. For the rest, 4
  // against the 1 of the empty column gives the box about four fifths of the spare width when it
  // is the sole growing column.
  if (!qobject_cast<QAbstractButton*>(w) && (w->sizePolicy().horizontalPolicy() & QSizePolicy::GrowFlag) &&
      w->maximumWidth() >= QWIDGETSIZE_MAX)
    g->setColumnStretch(col * 2 + 1, 4);
  col += largura;
  if (col >= 2) {
    ++linha;
    col = 0;
  }
}

Grade grupo(const char* titulo, const char* nome, QWidget* pai) {
  auto* b = new QGroupBox(QString::fromUtf8(titulo), pai);
  b->setObjectName(nome);
  return Grade{new QGridLayout(b), b};
}

namespace {

// Lays the pairs of one grid out again without gaps whenever a caption or box is shown or hidden.
// It belongs to the layout and holds bare pointers to the widgets, so a caption or box must not be
// deleted on its own while the form is in use.
class PacotePares : public QObject {
 public:
  struct Par {
    QLabel* rotulo;
    QWidget* campo;
    int largura;
  };
  PacotePares(QGridLayout* g, std::vector<Par> pares) : QObject(g), g_(g), pares_(std::move(pares)) {
    for (const Par& p : pares_) {
      p.rotulo->installEventFilter(this);
      p.campo->installEventFilter(this);
    }
  }
  // A pair stands while its caption does (hidden with its box by the forms'
  // rule); a blank caption stands only with its box.
  static bool mostrado(const Par& p) {
    // isHidden tells of the widget's own state, so a pair on a page that is merely not in front
    // still counts as shown.
    return !p.rotulo->isHidden() && (!p.campo->isHidden() || !p.rotulo->text().isEmpty());
  }
  // The pairs are all taken out first and added back after, since a shown pair moves into the
  // place a hidden one left. With three narrow pairs and the second hidden, the third goes from
  // the start of row 1 to cell 2 of row 0. Leaving the layout changes neither a widget's parent
  // nor its hidden state.
  void arrumar() {
    for (const Par& p : pares_) {
      g_->removeWidget(p.rotulo);
      g_->removeWidget(p.campo);
    }
    int linha = 0, col = 0;
    for (const Par& p : pares_) {
      if (!mostrado(p)) {
        // Out of the grid, what still shows of it takes no room nor clicks.
        p.rotulo->setGeometry(QRect());
        p.campo->setGeometry(QRect());
        continue;
      }
      if (col + p.largura > 2) {
        ++linha;
        col = 0;
      }
      g_->addWidget(p.rotulo, linha, col * 2);
      g_->addWidget(p.campo, linha, col * 2 + 1, 1, p.largura * 2 - 1);
      col += p.largura;
      if (col >= 2) {
        ++linha;
        col = 0;
      }
    }
  }
  bool eventFilter(QObject* o, QEvent* e) override {
    // These two events tell of the widget's own change, so showing or hiding the whole form does
    // not lay the pairs out again.
    if (e->type() == QEvent::ShowToParent || e->type() == QEvent::HideToParent) arrumar();
    return QObject::eventFilter(o, e);
  }

 private:
  QGridLayout* g_;
  std::vector<Par> pares_;
};

}  // namespace

// To be called once the grid is complete, because pairs added later are not packed. The pairs are
// recovered from the captions' buddies: a label without a buddy, or one whose box is outside this
// grid, stays where it is.
void fecharBuracos(Grade& g) {
  struct Achado {
    int linha, coluna;
    PacotePares::Par par;
  };
  std::vector<Achado> achados;
  for (int i = 0; i < g.g->count(); ++i) {
    auto* r = qobject_cast<QLabel*>(g.g->itemAt(i)->widget());
    if (!r || !r->buddy()) continue;
    // A caption may point at a box inside the pair's own row of boxes.
    QWidget* campo = r->buddy();
    while (campo && g.g->indexOf(campo) < 0) campo = campo->parentWidget();
    if (!campo || campo == g.dono) continue;
    const int j = g.g->indexOf(campo);
    int linha = 0, coluna = 0, linhas = 0, colunas = 0;
    g.g->getItemPosition(j, &linha, &coluna, &linhas, &colunas);
    // Undoes the span sum of par: one cell gives (1 + 1) / 2 = 1 and three cells give (3 + 1) / 2
    // = 2.
    achados.push_back({linha, coluna, {r, campo, (colunas + 1) / 2}});
  }
  // Layout items come in the order they were added, which need not be the reading order, so the
  // pairs are sorted by row and then by column before packing.
  std::sort(achados.begin(), achados.end(),
            [](const Achado& a, const Achado& b) { return std::tie(a.linha, a.coluna) < std::tie(b.linha, b.coluna); });
  std::vector<PacotePares::Par> pares;
  for (const Achado& a : achados) pares.push_back(a.par);
  (new PacotePares(g.g, std::move(pares)))->arrumar();
}

namespace {

struct Acao {
  const char* nome;
  const char* texto;
  const char* atalho;
};
// The object names are the keys by which ligarAcoes finds these actions, so a name changed here
// has to change there too. The order is that of the buttons on the bar.
const Acao kAcoes[] = {{"actnovo", "Novo", "Ctrl+N"},         {"actabrir", "Abrir", "Ctrl+A"},
                       {"acteditar", "Editar", "Ctrl+E"},     {"actsalvar", "Salvar", "Ctrl+S"},
                       {"actcancelar", "Cancelar", "Ctrl+Z"}, {"actexcluir", "Excluir", "Ctrl+X"},
                       {"actprimeiro", "Primeiro", "Ctrl+F"}, {"actanterior", "Anterior", "Ctrl+T"},
                       {"actproximo", "Próximo", "Ctrl+P"},   {"actultimo", "Último", "Ctrl+U"},
                       {"actfechar", "Fechar", "Ctrl+F4"}};

// Passes Enter to the control (an edit writes its field on it), then moves on
// as Tab does.
class EnterTab : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::KeyPress) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    auto* w = qobject_cast<QWidget*>(o);
    // Enter with Shift, Ctrl or Alt is left to the control. The keypad flag is masked out so that
    // the keypad's Enter counts too.
    if ((k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) || k->modifiers() & ~Qt::KeypadModifier)
      return false;
    // With the list open, Enter belongs to the list, and the focus stays on the box.
    if (auto* c = qobject_cast<QComboBox*>(w); c && c->view() && c->view()->isVisible()) return false;
    QPointer<QWidget> alvo(w);
    // The Tab waits for the next turn of the event loop, after the control has handled Enter. By
    // then that handling may have moved the focus or destroyed the box, so the Tab is sent if the
    // box still exists and still has the focus, itself or through a child.
    QTimer::singleShot(0, w, [alvo] {
      if (!alvo || !(alvo->hasFocus() || alvo->isAncestorOf(QApplication::focusWidget()))) return;
      QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
      QCoreApplication::sendEvent(alvo, &tab);
    });
    return false;
  }
};

// Drops every key but digits, Backspace, Enter and Ctrl+V (cursor movement
// and Tab still pass, so the edit can be left and walked).
class SoDigitos : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::KeyPress) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->matches(QKeySequence::Paste)) return false;
    // Key combinations are not typing, so keys with Ctrl, Alt or Meta go on to whoever handles
    // them.
    if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    switch (k->key()) {
      case Qt::Key_Backspace:
      case Qt::Key_Return:
      case Qt::Key_Enter:
      case Qt::Key_Tab:
      case Qt::Key_Backtab:
      case Qt::Key_Left:
      case Qt::Key_Right:
      case Qt::Key_Home:
      case Qt::Key_End:
      case Qt::Key_Delete:
      case Qt::Key_Escape:
      case Qt::Key_F11:
        return false;
      default:
        break;
    }
    const QString t = k->text();
    if (t.isEmpty()) return false;  // function keys and lone modifiers
    // True drops the key. A single digit passes, while "a", "-" or a text of several characters
    // does not.
    return !(t.size() == 1 && t[0].isDigit());
  }
};

}  // namespace

void somenteDigitos(QWidget* edit) { edit->installEventFilter(new SoDigitos(edit)); }

// The search button is answered while the dataset is being edited and the box is not read-only; at
// other times a click does nothing. nome serves as both field and object name, and ds must outlive
// the box.
QWidget* codigoBusca(db::Dataset& ds, const char* nome, QWidget* pai, std::function<void()> buscar) {
  auto* e = new widgets::DbButtonEdit(ds, nome, pai);
  e->setObjectName(nome);
  somenteDigitos(e);
  QObject::connect(e, &widgets::DbButtonEdit::searchRequested, e, [e, &ds, buscar = std::move(buscar)] {
    if (!ds.editing() || e->isReadOnly()) return;
    ui::view::acao(e->window(), buscar);
  });
  return e;
}

// The dataset is captured by reference and the names by value, so the returned function may
// outlive the caller's strings but not the dataset.
std::function<void()> buscaTabela(db::Dataset& ds, const std::string& tabela, const std::string& sufixo) {
  return [&ds, tabela, sufixo] { ui::TRegistro::ButtonEditTela(ds, tabela, sufixo); };
}

namespace {

constexpr const char* kAtalhosDoRegistro = "orvaneAtalhosDoRegistro";

// The record actions' keys Ctrl+A "Abrir", Ctrl+X "Excluir", Ctrl+E "Editar" and
// Ctrl+U "Último" are also editing keys of the text boxes and lists, which would
// take them first: while the form's action of the key is enabled the key is the
// action's; while it is disabled the box keeps it. Ctrl+Z stays the box's undo of
// what was just typed there: taken as "Cancelar" it would drop the whole record's
// typing; outside a text box it cancels.
class AtalhosDoRegistro : public QObject {
 public:
  using QObject::QObject;
  // Qt offers a key to the focused widget as ShortcutOverride first, and a widget that accepts it
  // gets the key as typing. Ignoring the event and stopping it here keeps the box from accepting
  // it, so the action's shortcut fires. Returning false lets the box decide as usual.
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::ShortcutOverride || !o->isWidgetType()) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    if (!edicao(k)) return false;
    const QKeySequence tecla(k->keyCombination());
    // Climbs to the nearest marked form and stops there, so a form placed inside another answers
    // with its own actions. A window without the mark ends the search.
    for (auto* w = static_cast<QWidget*>(o); w; w = w->parentWidget()) {
      if (w->property(kAtalhosDoRegistro).toBool()) {
        for (QAction* a : w->actions())
          if (a->isEnabled() && a->isVisible() && a->shortcut() == tecla) {
            e->ignore();
            return true;
          }
        return false;
      }
      if (w->isWindow()) return false;
    }
    return false;
  }

 private:
  // Picks out the editing keys that may compete with the record actions; other keys are left alone
  // without the climb. Undo is not in the list, which is what leaves Ctrl+Z to the box.
  static bool edicao(const QKeyEvent* k) {
    for (QKeySequence::StandardKey c : {QKeySequence::SelectAll, QKeySequence::Cut,
                                        QKeySequence::DeleteCompleteLine, QKeySequence::MoveToEndOfLine,
                                        QKeySequence::MoveToStartOfLine, QKeySequence::Redo})
      if (k->matches(c)) return true;
    return false;
  }
};

void instalarAtalhos(QWidget* form) {
  form->setProperty(kAtalhosDoRegistro, true);
  // The static makes one filter serve the whole application, however many forms are marked. The
  // application object must exist before the first call, as it owns the filter.
  static AtalhosDoRegistro* filtro = [] {
    auto* f = new AtalhosDoRegistro(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(f);
    return f;
  }();
  (void)filtro;
}

}  // namespace

QToolBar* barra(QWidget* form) {
  instalarAtalhos(form);
  auto* tb = new QToolBar(form);
  tb->setObjectName("tlb");
  tb->setToolButtonStyle(Qt::ToolButtonTextOnly);
  for (const Acao& a : kAcoes) {
    auto* act = new QAction(QString::fromUtf8(a.texto), form);
    act->setObjectName(a.nome);
    act->setShortcut(QKeySequence(a.atalho));
    // The shortcut works while the focus is in the form or one of its children, so two open record
    // forms with the same keys do not clash. This needs the action on the form itself, not just on
    // the bar.
    act->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    form->addAction(act);
    tb->addAction(act);
  }
  return tb;
}

// barra must have run on this form first, since the actions are looked up by name. reg is held by
// reference and has to outlive the form's connections, while salvar is copied. Saving comes from
// the caller, so a form can put its own steps around it; the other record actions go straight to
// reg.
void ligarAcoes(QWidget* form, ui::TRegistro& reg, QLineEdit* edtcodigo, const std::function<void()>& salvar) {
  auto ligar = [form](const char* nome, std::function<void()> f) {
    QAction* a = form->findChild<QAction*>(nome);
    QObject::connect(a, &QAction::triggered, form, [form, f] { ui::view::acao(form, f); });
  };
  ligar("actnovo", [&reg] { reg.Novo(); });
  ligar("actabrir", [&reg] { reg.Abrir(); });
  ligar("acteditar", [&reg] { reg.Editar(); });
  ligar("actsalvar", salvar);
  ligar("actcancelar", [&reg] { reg.Cancelar(true); });
  ligar("actexcluir", [&reg] { reg.Excluir(); });
  ligar("actprimeiro", [&reg] { reg.Primeiro(); });
  ligar("actanterior", [&reg] { reg.Anterior(); });
  ligar("actproximo", [&reg] { reg.Proximo(); });
  ligar("actultimo", [&reg] { reg.Ultimo(); });
  ligar("actfechar", [form] { form->close(); });
  // Enter in the code edit opens the typed record; a code without a record
  // offers a new one with it while "Novo" is enabled, and otherwise is refused
  // with the open record's code put back.
  QObject::connect(edtcodigo, &QLineEdit::returnPressed, form, [form, &reg] {
    // Looked up on the key press and not beforehand, so the answer follows the action's state at
    // that moment.
    QAction* novo = form->findChild<QAction*>("actnovo");
    const bool novoHabilitado = novo && novo->isEnabled();
    ui::view::acao(form, [&] {
      char32_t tecla = 13;
      reg.CodigoKeyPress(tecla, novoHabilitado);
    });
  });
}

QWidget* campo(db::Dataset& ds, const char* nome, QWidget* pai, bool maiusculo) {
  auto* e = new widgets::DbEdit(ds, nome, pai);
  e->setObjectName(nome);
  e->setUpperCase(maiusculo);
  return e;
}
QWidget* valor(db::Dataset& ds, const char* nome, QWidget* pai, std::string_view mascara) {
  auto* e = new widgets::DbNumberEdit(ds, nome, pai);
  e->setObjectName(nome);
  e->setMask(std::string(mascara));
  return e;
}
namespace {
// Shared by the four mask boxes below, which differ in the mask kind alone.
QWidget* mascara(db::Dataset& ds, const char* nome, widgets::MaskKind k, QWidget* pai) {
  auto* e = new widgets::DbMaskEdit(ds, nome, k, pai);
  e->setObjectName(nome);
  return e;
}
}  // namespace
QWidget* mascaraCnpj(db::Dataset& ds, const char* nome, QWidget* pai) {
  return mascara(ds, nome, widgets::MaskKind::Cnpj, pai);
}
QWidget* mascaraCpf(db::Dataset& ds, const char* nome, QWidget* pai) {
  return mascara(ds, nome, widgets::MaskKind::Cpf, pai);
}
QWidget* mascaraCep(db::Dataset& ds, const char* nome, QWidget* pai) {
  return mascara(ds, nome, widgets::MaskKind::Cep, pai);
}
QWidget* mascaraFone(db::Dataset& ds, const char* nome, QWidget* pai) {
  return mascara(ds, nome, widgets::MaskKind::Phone, pai);
}
// A read-only box painted in the colour its number stands for. The number holds red in the lowest
// byte, then green, then blue: 33023 is 128 * 256 + 255, which gives red 255, green 128 and blue
// 0.
QWidget* caixaCor(db::Dataset& ds, const char* nome, QWidget* pai) {
  auto* e = new widgets::DbButtonEdit(ds, nome, pai);
  e->setObjectName(nome);
  e->setReadOnly(true);
  const std::string campo = nome;
  const auto pintar = [e, &ds, campo] {
    // The field is read when there is a row to read it from: the dataset is active and either in
    // edit or not empty. A null, like a missing row, becomes -1, and a negative number clears the
    // style.
    const bool tem = ds.active() && (ds.editing() || !ds.isEmpty()) && !ds.field(campo).isNull();
    const std::int64_t c = tem ? ds.field(campo).asInt64() : -1;
    if (c < 0) {
      e->setStyleSheet(QString());
      return;
    }
    const QColor fundo(static_cast<int>(c & 0xff), static_cast<int>((c >> 8) & 0xff), static_cast<int>((c >> 16) & 0xff));
    // The number stays readable on a dark colour.
    const bool escuro = fundo.lightness() < 128;
    e->setStyleSheet(QStringLiteral("QLineEdit { background: rgb(%1,%2,%3); color: %4; }")
                         .arg(fundo.red())
                         .arg(fundo.green())
                         .arg(fundo.blue())
                         .arg(escuro ? QStringLiteral("white") : QStringLiteral("black")));
  };
  QObject::connect(e, &QLineEdit::textChanged, e, [pintar](const QString&) { pintar(); });
  // Without an edit under way the button does nothing. A null field opens the dialog on black, and
  // cancelling leaves the field as it was, null included. The choice goes into the field and is
  // not posted here.
  QObject::connect(e, &widgets::DbButtonEdit::searchRequested, e, [e, &ds, campo, pintar] {
    if (!ds.editing()) return;
    const std::int64_t c = ds.field(campo).isNull() ? 0 : ds.field(campo).asInt64();
    QColorDialog d(QColor(static_cast<int>(c & 0xff), static_cast<int>((c >> 8) & 0xff),
                          static_cast<int>((c >> 16) & 0xff)),
                   e);
    d.setObjectName(QStringLiteral("dlgcor"));
    if (executarDialogo(d) != QDialog::Accepted) return;
    const QColor k = d.currentColor();
    ds.field(campo).setInt64(std::int64_t{k.red()} + std::int64_t{k.green()} * 256 + std::int64_t{k.blue()} * 65536);
    pintar();
  });
  // Paints the colour of a row that is already loaded, for which no text change may follow.
  pintar();
  return e;
}
QWidget* mascaraDdg(db::Dataset& ds, const char* nome, QWidget* pai) {
  auto* e = new widgets::DbEdit(ds, nome, pai);
  e->setObjectName(nome);
  e->setPlaceholderText(QStringLiteral("9999-9999999"));
  // The counts start at zero so that the text matches at each point of typing: "0800", "0800-" and
  // "0800-1234567" all pass, as do the eleven digits without the hyphen.
  e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^[0-9]{0,4}-?[0-9]{0,7}$")), e));
  return e;
}
QWidget* dataEdit(db::Dataset& ds, const char* nome, QWidget* pai) {
  auto* e = new widgets::DbDateEdit(ds, nome, false, pai);
  e->setObjectName(nome);
  return e;
}
QWidget* memo(db::Dataset& ds, const char* nome, QWidget* pai) {
  auto* e = new widgets::DbMemo(ds, nome, pai);
  e->setObjectName(nome);
  return e;
}
QWidget* marca(db::Dataset& ds, const char* nome, const char* texto, QWidget* pai) {
  auto* e = new widgets::DbCheckBox(ds, nome, QString::fromUtf8(texto), pai);
  e->setObjectName(nome);
  return e;
}
// objeto gives the box an object name other than its field, which keeps two boxes over one field
// apart when they are looked up by name.
QWidget* escolha(db::Dataset& ds, const char* nome, const std::vector<std::pair<std::string, std::string>>& itens,
                 QWidget* pai, const char* objeto) {
  auto* c = new widgets::DbComboBox(ds, nome, pai);
  c->setObjectName(objeto ? objeto : nome);
  for (const auto& [v, t] : itens) c->addValue(v, QString::fromStdString(t));
  return c;
}

widgets::Column coluna(const char* campo, const char* titulo, bool somenteLeitura) {
  widgets::Column c;
  c.field = campo;
  c.caption = titulo;
  c.readOnly = somenteLeitura;
  return c;
}

widgets::Column colunaValor(const char* campo, const char* titulo, bool somenteLeitura, std::string_view mascara) {
  return comoValor(coluna(campo, titulo, somenteLeitura), mascara);
}

widgets::Column comoValor(widgets::Column c, std::string_view mascara) {
  c.mask = std::string(mascara);
  return c;
}

// Falls back to a plain column when the table is missing or its list cannot be had, so the grid
// can still be built. With tabela "uf" and no names given, the key is "cduf" and the listed field
// "nmuf".
widgets::Column colunaLista(const char* campo, const char* titulo, const std::string& tabela,
                            const std::string& lista, const std::string& chave) {
  widgets::Column c = coluna(campo, titulo);
  if (!tabelaExiste(tabela)) return c;
  try {
    c.lookup = &persistence::dtmmain().RetornarDataSourceTabela(tabela);
    c.lookupKey = chave.empty() ? "cd" + tabela : chave;
    c.lookupList = lista.empty() ? "nm" + tabela : lista;
  } catch (const std::exception&) {
    c.lookup = nullptr;
  }
  return c;
}

// Both buttons do nothing unless the master is being edited. antesDeExcluir runs before the row
// goes, and an exception from it leaves the row in place.
void acoesDetalhe(QToolBar* tb, const char* nome, db::Dataset& mestre, db::Dataset& detalhe, QWidget* form,
                  std::function<void()> antesDeExcluir) {
  QAction* inserir = tb->addAction("Inserir");
  inserir->setObjectName(QString::fromUtf8(nome) + "inserir");
  QObject::connect(inserir, &QAction::triggered, form, [form, &mestre, &detalhe] {
    ui::view::acao(form, [&] {
      if (mestre.editing()) detalhe.append();
    });
  });
  QAction* excluir = tb->addAction("Excluir");
  excluir->setObjectName(QString::fromUtf8(nome) + "excluir");
  QObject::connect(excluir, &QAction::triggered, form, [form, &mestre, &detalhe, antesDeExcluir] {
    ui::view::acao(form, [&] {
      // A first row still being typed may not count as a record yet, so an empty detail is refused
      // only when it is not in edit either.
      if (!mestre.editing() || (!detalhe.editing() && detalhe.isEmpty())) return;
      if (antesDeExcluir) antesDeExcluir();
      // A row not yet posted is dropped by cancelling, as there is no stored record to delete.
      if (detalhe.state() == db::Dataset::State::Insert) detalhe.cancel();
      else detalhe.deleteRecord();
    });
  });
}

void ligarDetalhe(db::Dataset& mestre, db::Dataset& detalhe, const RegrasDetalhe& regras) {
  // The master is posted before a detail row is made, so that the row's key refers to a stored
  // record. The state is read before post, which changes it: a master that was new is put back in
  // edit if seguirEditando asks for it, while one that was merely being edited is not reopened
  // here.
  detalhe.beforeInsert = [&mestre, seguir = regras.seguirEditando](db::Dataset&) {
    if (!mestre.editing()) return;
    const bool novo = mestre.state() == db::Dataset::State::Insert;
    mestre.post();
    if (seguir && novo) mestre.edit();
  };
  // Fills the links of the new row: the company where the rules ask for it, the master's key under
  // the same field name, and a newly generated code of its own. For tabela "contato" that code
  // goes into "cdcontato".
  detalhe.onNewRecord = [&mestre, regras](db::Dataset& ds) {
    if (regras.empresa) ds.field("cdempresa").setInt64(persistence::session().cdempresa());
    ds.field(regras.chave).setValue(mestre.field(regras.chave).value());
    ds.field("cd" + regras.tabela).setInt64(persistence::TGerar::GerarCodigo(regras.tabela));
    ui::TRegistro::set_insert(ds);
  };
  detalhe.beforePost = [](db::Dataset& ds) { ui::TRegistro::set_update(ds); };
}

// corpo is an output: the caller receives the panel that holds bar and grid and places it in the
// form. nome feeds the object names, so "item" gives "grditem", "tlbitem", "actiteminserir" and
// "actitemexcluir".
widgets::DataGrid* gradeDetalhe(QWidget* form, QWidget*& corpo, db::Dataset& mestre, db::Dataset& detalhe,
                                const std::string& nome, std::vector<widgets::Column> colunas) {
  corpo = new QWidget(form);
  auto* cl = new QVBoxLayout(corpo);
  auto* grade = new widgets::DataGrid(detalhe, corpo);
  grade->setObjectName(QString::fromStdString("grd" + nome));
  grade->setInteraction(&persistence::session().interaction());
  grade->setColumns(std::move(colunas));
  QToolBar* tb = Navegador(*grade, corpo, QString::fromStdString("tlb" + nome));
  // The pointer from c_str() lasts until this call ends, which is enough because acoesDetalhe
  // copies the name into its own strings.
  acoesDetalhe(tb, ("act" + nome).c_str(), mestre, detalhe, form);
  cl->addWidget(tb);
  cl->addWidget(grade, 1);
  return grade;
}

// Has to be called again whenever the master moves, since the key is read now and copied into the
// filter. Without a master row or key cd is -1, which matches no detail with a positive code, so
// the list comes out empty rather than full.
void filtrarDetalhe(db::Dataset& mestre, db::Dataset& detalhe, widgets::DataGrid* grade, const std::string& campo) {
  if (!detalhe.active()) return;
  const bool tem = mestre.active() && (!mestre.isEmpty() || mestre.editing()) && !mestre.field(campo).isNull();
  const std::int64_t cd = tem ? mestre.field(campo).asInt64() : -1;
  // Posted before the filter changes, because a row in edit could fall outside the new filter with
  // its typing unsaved.
  if (detalhe.editing()) detalhe.post();
  auto daLinha = [cd, campo](const db::Dataset& d) {
    const db::Field f = d.field(campo);
    return !f.isNull() && f.asInt64() == cd;
  };
  detalhe.setFilterPredicate(daLinha);
  detalhe.setFiltered(true);
  // The grid's model gets the same test, so that grid and dataset agree on the rows. A null grade
  // filters the dataset alone.
  if (grade) grade->model().setBaseFilter(daLinha);
}

namespace {
// Turns a function into an event filter: a true result stops the event and false lets it go on.
// The object name is the mark by which soltarEventos finds it.
class Filtro : public QObject {
 public:
  Filtro(QObject* dono, std::function<bool(QEvent*)> f) : QObject(dono), f_(std::move(f)) {
    setObjectName(QStringLiteral("orvane_aoEvento"));
  }
  bool eventFilter(QObject*, QEvent* e) override { return f_(e); }

 private:
  std::function<bool(QEvent*)> f_;
};
}  // namespace

// Calls add up: a second handler on the same widget joins the first instead of replacing it, and
// Qt runs the newest first. The filter belongs to w and goes with it.
void aoEvento(QWidget* w, std::function<bool(QEvent*)> f) { w->installEventFilter(new Filtro(w, std::move(f))); }

// Handlers may hold datasets by reference, as the one in informacaoRegistroF12 does, so they have
// to be let go before those datasets are destroyed. The search covers the form's whole tree.
void soltarEventos(QWidget* form) {
  for (QObject* f : form->findChildren<QObject*>(QStringLiteral("orvane_aoEvento"))) delete f;
}

namespace {
constexpr const char* kUsoRecusado = "orvaneUsoRecusado";
constexpr const char* kUsoLigado = "orvaneUsoLigado";

// The run of `a` goes to the usage log from the first handler of its trigger,
// ahead of the action's own (connected after this one). A log that cannot be
// written is shown as any error and the action does not run: the form's
// action wrapper refuses to run while the refusal stands, which lasts for the
// handlers of this trigger.
// The usage log's connection of an action lives on an object of the action's
// own, not on the form: a form that takes the handlers it connected away to give
// the action its own leaves the log in place, still ahead of them.
class LigacaoUso : public QObject {
 public:
  explicit LigacaoUso(QAction* a) : QObject(a) { setObjectName(QStringLiteral("orvaneLigacaoUso")); }
  QMetaObject::Connection ligacao;
};

// Qt runs handlers in the order they were connected, so this must come before the action's own
// connect. A live connection is left as it is. One that was cut tests false and is made anew on
// the same LigacaoUso.
void registrarAntes(QWidget* form, QAction* a) {
  if (!a) return;
  auto* uso = a->findChild<LigacaoUso*>(QStringLiteral("orvaneLigacaoUso"), Qt::FindDirectChildrenOnly);
  if (uso && uso->ligacao) return;
  if (!uso) uso = new LigacaoUso(a);
  // The form is watched through a QPointer because the action may outlive it; a trigger after that
  // logs nothing.
  uso->ligacao = QObject::connect(a, &QAction::triggered, uso, [dono = QPointer<QWidget>(form), a] {
    QWidget* form = dono.data();
    if (!form) return;
    // Clears a refusal left by an earlier trigger before this one is judged.
    form->setProperty(kUsoRecusado, false);
    if (!a->objectName().startsWith("act")) return;
    // Without a company database (no one logged in yet) there is no log to write.
    app::TSessao* sessao = app::TSessao::instance();
    if (!sessao || !sessao->confire().isOpen()) return;
    std::exception_ptr falha;
    try {
      app::TControllerMain::LogSiteAction(form->objectName().toStdString(), a->objectName().toStdString());
    } catch (...) {
      falha = std::current_exception();
    }
    if (!falha) return;
    // The error is rethrown inside acao so that it is shown as others are. It goes with a null
    // form, for which usoRecusado is false, and the form is marked after it, so the refusal cannot
    // hold back its own message.
    ui::view::acao(nullptr, [&] { std::rethrow_exception(falha); });
    form->setProperty(kUsoRecusado, true);
    QTimer::singleShot(0, form, [f = QPointer<QWidget>(form)] {
      if (f) f->setProperty(kUsoRecusado, false);
    });
  });
}
}  // namespace

// For an action that is not among the form's own, such as one added to a bar alone, which neither
// registrarUso nor acompanharUso sees.
void registrarAcao(QWidget* form, QAction* a) { registrarAntes(form, a); }

bool usoRecusado(const QWidget* form) { return form && form->property(kUsoRecusado).toBool(); }

// Actions added later are caught as they arrive. addAction sends ActionAdded at once, so code that
// adds an action to the form and then connects its handler, as opcoes does, gets the log in front.
// The property keeps a second call from installing a second filter.
void acompanharUso(QWidget* form) {
  if (form->property(kUsoLigado).toBool()) return;
  form->setProperty(kUsoLigado, true);
  aoEvento(form, [form](QEvent* e) {
    if (e->type() == QEvent::ActionAdded) registrarAntes(form, static_cast<QActionEvent*>(e)->action());
    return false;
  });
}

// Takes the actions already on the form, then those to come. Call it before ligarAcoes, or the
// handlers connected there run ahead of the log.
void registrarUso(QWidget* form) {
  for (QAction* a : form->actions()) registrarAntes(form, a);
  acompanharUso(form);
}

namespace {
// Blanks, brackets and hyphens may stand anywhere and are not counted; digits are, up to 11 or 10.
// So "(11)98765-4321", with its 11 digits, passes the first pattern and fails the second.
const char* padraoFone(bool noveDigitos) {
  return noveDigitos ? "^[() -]*([0-9][() -]*){0,11}$" : "^[() -]*([0-9][() -]*){0,10}$";
}
}  // namespace

// The mask in force is kept as a property, so a call with the same choice leaves the box alone,
// and a change replaces hint and validator together. A name that finds no line edit does nothing.
void mascaraFone(QWidget* form, const char* nome, bool noveDigitos) {
  auto* e = form->findChild<QLineEdit*>(QString::fromUtf8(nome));
  const QString mascara = noveDigitos ? QStringLiteral("(99)99999-9999") : QStringLiteral("(99)9999-9999");
  if (!e || e->property("mascara").toString() == mascara) return;
  e->setProperty("mascara", mascara);
  e->setPlaceholderText(mascara);
  e->setValidator(new QRegularExpressionValidator(QRegularExpression(QString::fromUtf8(padraoFone(noveDigitos))), e));
}

void mascaraFone(widgets::DataGrid& grade, const char* coluna, bool noveDigitos) {
  grade.setColumnInputPattern(coluna, padraoFone(noveDigitos));
}

// The line edit inside a combo or date box is passed over, as it is a part of that control; the
// date box is taken whole instead, and combo boxes get no focus colours here. Controls created
// after the call are not reached.
void coresDeFoco(QWidget* form) {
  for (QWidget* w : form->findChildren<QWidget*>()) {
    const bool edit = qobject_cast<QLineEdit*>(w) && !qobject_cast<QComboBox*>(w->parentWidget()) &&
                      !qobject_cast<QDateTimeEdit*>(w->parentWidget());
    if (edit || qobject_cast<QDateTimeEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w))
      widgets::installFocusColors(w);
  }
}

// The key is watched, not taken: false lets F12 go on to the widget.
void informacaoRegistroF12(QWidget* w, db::Dataset& ds, const std::string& tabela) {
  aoEvento(w, [&ds, tabela](QEvent* e) {
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F12)
      TRegistro::ExibirInformacaoRegistro(ds, 123, tabela);
    return false;
  });
}

// A failed check counts as a missing table, so that a form can still be built with a plain box or
// column in place of the list.
bool tabelaExiste(const std::string& tabela) {
  try {
    return persistence::TInterbase::ExisteTabela(tabela);
  } catch (const std::exception&) {
    return false;
  }
}

// Gives a DbLookupCombo when the table and its list can be had, and otherwise a plain edit over
// the same field. Callers that need the combo must test the type, as ativosAoEditar and
// cidadeDoEstado do.
QWidget* lookup(db::Dataset& ds, const char* nome, const std::string& tabela, QWidget* pai, const std::string& lista,
                const char* objeto) {
  db::Query* l = nullptr;
  if (tabelaExiste(tabela)) {
    try {
      l = &persistence::dtmmain().RetornarDataSourceTabela(tabela);
    } catch (const std::exception&) {
      l = nullptr;
    }
  }
  if (!l) {
    QWidget* e = campo(ds, nome, pai);
    if (objeto) e->setObjectName(objeto);
    return e;
  }
  // The list's key is its table's code, or, for a table keyed by a number of
  // its own (the tax situations' "nusticms"), the field the box edits, else
  // that number (a field "nusticmssimples" over the list of "sticms").
  std::string chave = "cd" + tabela;
  // Other keys are tried in an active list alone; with an inactive one the "cd" name stands
  // untested.
  if (l->active() && !l->hasField(chave)) {
    if (l->hasField(nome))
      chave = nome;
    else if (l->hasField("nu" + tabela))
      chave = "nu" + tabela;
  }
  auto* c = new widgets::DbLookupCombo(ds, nome, *l, chave, lista.empty() ? "nm" + tabela : lista, pai);
  c->setObjectName(objeto ? objeto : nome);
  return c;
}

// The table needs the fields "cd" + tabela, cdempresa and boativar. The codes are read once into a
// set that the filter copies, so a record made active later appears after the next call and not
// before. With ativos false the filter stays empty and the whole list shows.
void listarSoAtivos(widgets::DbLookupCombo& caixa, const std::string& tabela, bool ativos) {
  widgets::DatasetModel::RowPredicate filtro;
  if (ativos) {
    const std::string chave = "cd" + tabela;
    std::set<std::int64_t> codigos;
    db::Transaction tr(persistence::session().confire(), db::Transaction::Mode::ReadOnly);
    db::Statement st(tr, "select " + chave + " from " + tabela + " where cdempresa=:e and boativar='S'");
    st.set("e", persistence::session().cdempresa());
    st.execute();
    while (st.fetch()) codigos.insert(st.asInt64(0));
    tr.commit();
    filtro = [codigos, chave](const db::Dataset& m) {
      return m.hasField(chave) && !m.field(chave).isNull() && codigos.count(m.field(chave).asInt64()) > 0;
    };
  }
  caixa.listModel().setBaseFilter(std::move(filtro));
}

// In edit the list offers the active entries; while browsing it offers them all, so an old record
// can still show the name of an entry since made inactive.
QWidget* ativosAoEditar(db::Dataset& ds, QWidget* caixa, const std::string& tabela) {
  auto* c = qobject_cast<widgets::DbLookupCombo*>(caixa);
  if (!c) return caixa;
  // Shared because seguir is copied into both connections, and separate flags would drift apart.
  // The flag also spares a query on signals that do not switch between editing and browsing.
  auto ativos = std::make_shared<bool>(false);
  auto seguir = [&ds, c, tabela, ativos] {
    const bool editando = ds.active() && ds.editing();
    if (editando == *ativos) return;
    *ativos = editando;
    listarSoAtivos(*c, tabela, editando);
  };
  auto* vinculo = new widgets::DatasetLink(ds, c->link().fieldName(), c);
  QObject::connect(vinculo, &widgets::DatasetLink::stateChanged, c, seguir);
  QObject::connect(vinculo, &widgets::DatasetLink::structureChanged, c, seguir);
  return caixa;
}

// Narrows the city list to the state of the current row. Type-ahead is set even where there is no
// state field to follow, while a box that is not a lookup combo comes back untouched.
QWidget* cidadeDoEstado(db::Dataset& ds, const char* uf, QWidget* cidade) {
  auto* c = qobject_cast<widgets::DbLookupCombo*>(cidade);
  if (!c) return cidade;
  c->setTypeAhead();
  if (!uf || !ds.hasField(uf)) return cidade;
  const std::string campoUf = uf;
  const std::string campoCidade = c->link().fieldName();
  // The cities of the state in the current row (every city while none is chosen).
  auto filtrar = [&ds, c, campoUf] {
    // The row is tested before the field is read: with the dataset closed, no row or a null state,
    // the list is left whole. Otherwise a city's cduf must equal the state, so cities without one
    // drop out.
    const bool todas = !ds.active() || (!ds.editing() && ds.isEmpty()) || ds.field(campoUf).isNull();
    const std::int64_t estado = todas ? 0 : ds.field(campoUf).asInt64();
    c->listModel().setBaseFilter(todas ? widgets::DatasetModel::RowPredicate()
                                       : [estado](const db::Dataset& m) {
                                           return m.hasField("cduf") && !m.field("cduf").isNull() &&
                                                  m.field("cduf").asInt64() == estado;
                                         });
  };
  auto* vinculo = new widgets::DatasetLink(ds, campoUf, c);
  QObject::connect(vinculo, &widgets::DatasetLink::scrolled, c, filtrar);
  QObject::connect(vinculo, &widgets::DatasetLink::stateChanged, c, filtrar);
  QObject::connect(vinculo, &widgets::DatasetLink::structureChanged, c, filtrar);
  // A change to another field is ignored, while a negative index names no single field and so
  // filters again. Once the list is narrowed, a current index below zero means the city is not in
  // it, and the field is emptied. That is done in edit alone, so browsing leaves stored cities as
  // they are.
  QObject::connect(vinculo, &widgets::DatasetLink::fieldChanged, c, [&ds, c, campoUf, campoCidade, filtrar](int i) {
    if (i >= 0 && ds.fieldIndex(campoUf) != i) return;
    filtrar();
    // A city the new state does not list goes.
    if (ds.editing() && c->currentIndex() < 0 && ds.hasField(campoCidade) && !ds.field(campoCidade).isNull())
      ds.field(campoCidade).setNull();
  });
  // Filters for the row already current, since the signals tell of later changes.
  filtrar();
  return cidade;
}

// Call it once the form's controls exist, as those added later get no filter. edtcodigo is left
// out because Enter there opens a record through ligarAcoes. For combo and date boxes the filter
// goes on the box itself and not on its inner edit, whose focus Qt hands to the box.
void enterComoTab(QWidget* form) {
  auto* filtro = new EnterTab(form);
  for (QWidget* w : form->findChildren<QWidget*>()) {
    if (w->objectName() == "edtcodigo") continue;
    if (qobject_cast<QLineEdit*>(w) && !qobject_cast<QComboBox*>(w->parentWidget()) &&
        !qobject_cast<QDateTimeEdit*>(w->parentWidget()))
      w->installEventFilter(filtro);
    else if (qobject_cast<QComboBox*>(w) || qobject_cast<QDateTimeEdit*>(w))
      w->installEventFilter(filtro);
  }
}

QAction* opcoes(QWidget* form, QToolBar* tb, const std::vector<Opcao>& entradas) {
  auto* menu = new QMenu(form);
  menu->setObjectName("pmopcoes");
  for (const Opcao& o : entradas) {
    auto* a = new QAction(QString::fromStdString(o.texto), form);
    a->setObjectName(QString::fromStdString(o.nome));
    a->setProperty("tag", 2);
    // The entry goes on the form before its handler is connected, which puts the usage log in
    // front where acompanharUso is watching.
    form->addAction(a);
    menu->addAction(a);
    // Copied out, since entradas may be gone by the time the entry is chosen.
    auto fazer = o.fazer;
    QObject::connect(a, &QAction::triggered, form, [form, fazer] { ui::view::acao(form, fazer); });
  }
  auto* act = new QAction(QString::fromUtf8("Opções"), form);
  act->setObjectName("actopcoes");
  act->setShortcut(QKeySequence("Ctrl+O"));
  act->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  act->setMenu(menu);
  form->addAction(act);
  tb->addAction(act);
  if (auto* b = qobject_cast<QToolButton*>(tb->widgetForAction(act))) b->setPopupMode(QToolButton::InstantPopup);
  // A click opens the menu through InstantPopup, but Ctrl+O triggers the action instead, and this
  // handler then opens the same menu from the button.
  QObject::connect(act, &QAction::triggered, form, [tb, act] {
    if (auto* b = qobject_cast<QToolButton*>(tb->widgetForAction(act))) b->showMenu();
  });
  return act;
}

// The columns are made from the dataset's field definitions, so ds needs its fields before the
// call. They replace whatever columns the grid had.
void colunasSomadas(platform::widgets::DataGrid& grid, platform::db::Dataset& ds) {
  std::vector<platform::widgets::Column> cols;
  for (int i = 0; i < ds.fieldCount(); ++i) {
    platform::widgets::Column c;
    c.field = core::lowerAscii(ds.fieldDef(i).name);
    if (c.field == "nucor") c.visible = false;
    // rfind at position 0 tests the start of the name: "VLTOTAL" is lowered to "vltotal" and
    // summed, "CDPRODUTO" is not. vlunitario is left out, because a sum of unit prices has no
    // meaning.
    if ((c.field.rfind("vl", 0) == 0 || c.field.rfind("qt", 0) == 0) && c.field != "vlunitario")
      c.footer = platform::widgets::Summary::Sum;
    cols.push_back(std::move(c));
  }
  grid.setColumns(std::move(cols));
  grid.setFooterVisible(true);
}

}  // namespace orvane::ui::view::registro
