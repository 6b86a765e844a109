/*
 * Builds the header, pages and item grid options that sales document forms share. A Pares cursor
 * lays captions and controls into a grid and stamps each widget with its place; refluirPares later
 * reads those stamps, not the cursor, to close the gaps left by hidden pairs. The box and column
 * helpers hand back what they make for the caller to place, while the customer group, the pages
 * and the "Exibir" button are attached here. Form actions run their steps through ui::view::acao,
 * and a ticked option is stored through salvarMarcada when its view asks for it.
 */
#include "ui/record/view/campos_documento.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <map>

#include "session/classe/sessao.h"
#include "session/view/permissaoform.h"
#include "core/text.h"
#include "platform/db/dataset.h"
#include "platform/widgets/editors.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/view/form_registro.h"
#include "ui/record/view/record_form_window.h"

namespace orvane::sales::view::documento {

namespace db = platform::db;
namespace widgets = platform::widgets;
using namespace ui::view::registro;

// `col` counts grid cells, three to a pair, not pairs: with `colunas` 2 it goes 0, 3, then 6 wraps
// to 0 on the next row.
void Pares::avancar() {
  col += 3;
  if (col >= colunas * 3) {
    col = 0;
    ++linha;
  }
}

namespace {

// Where a pair was first placed (its place in the reading order) and which of
// its cells a widget fills: 0 the caption, 1 the control, 2 the box beside,
// 3 a control over the caption's and control's cells.
constexpr const char* kParOrdem = "orvanePar";
constexpr const char* kParCelula = "orvaneParCelula";
constexpr const char* kParColunas = "orvaneParColunas";

// The stamps travel on the widget itself, so a grid can be laid out again after the Pares that
// filled it is gone.
void marcar(QWidget* w, int ordem, int celula, int colunas) {
  w->setProperty(kParOrdem, ordem);
  w->setProperty(kParCelula, celula);
  w->setProperty(kParColunas, colunas);
}

// Works in two passes: the first only reads, so a grid that is turned down has had nothing moved;
// the second places the pairs again.
void refluir(QGridLayout* g) {
  struct Par {
    QWidget* celula[4] = {};
  };
  // Sorted by the stamped order, which a reflow does not rewrite, so a pair hidden now returns to
  // its original position once shown.
  std::map<int, Par> pares;
  int colunas = 0;
  for (int i = 0; i < g->count(); ++i) {
    QWidget* w = g->itemAt(i)->widget();
    // A grid that holds anything else keeps its own places.
    if (!w || !w->property(kParOrdem).isValid()) return;
    // An order must be unique within a grid: two widgets with the same order and cell would leave
    // just the later one here, and the other would not be moved.
    pares[w->property(kParOrdem).toInt()].celula[w->property(kParCelula).toInt()] = w;
    colunas = w->property(kParColunas).toInt();
  }
  if (pares.empty() || colunas < 1) return;
  int linha = 0, col = 0;
  for (auto& [ordem, p] : pares) {
    for (QWidget* w : p.celula)
      if (w) g->removeWidget(w);
    QWidget* controle = p.celula[1] ? p.celula[1] : p.celula[3];
    // A hidden pair keeps its place in the order, under the next one shown.
    if (p.celula[0]) g->addWidget(p.celula[0], linha, col);
    if (p.celula[1]) g->addWidget(p.celula[1], linha, col + 1);
    if (p.celula[2]) g->addWidget(p.celula[2], linha, col + 2);
    if (p.celula[3]) g->addWidget(p.celula[3], linha, col, 1, 2);
    // isHidden tests the control's own state, not whether it is on screen, so pairs on an
    // unselected tab still take their cells. With two pairs a row and the second hidden, the third
    // is placed at column 3 of the first row, over the hidden one.
    if (!controle || controle->isHidden()) continue;
    col += 3;
    if (col >= colunas * 3) {
      col = 0;
      ++linha;
    }
  }
}

}  // namespace

void refluirPares(QWidget* raiz) {
  for (QGridLayout* g : raiz->findChildren<QGridLayout*>()) refluir(g);
}

void Pares::par(const char* nome, const char* texto, QWidget* w, QWidget* extra) {
  auto* l = new QLabel(QString::fromUtf8(texto), dono);
  l->setObjectName(nome);
  l->setBuddy(w);
  // Row first, then column: the second pair of the second row gets 1003, after 1000 and before
  // 2000. This holds while a row has fewer than 1000 cells.
  const int ordem = linha * 1000 + col;
  marcar(l, ordem, 0, colunas);
  marcar(w, ordem, 1, colunas);
  g->addWidget(l, linha, col);
  g->addWidget(w, linha, col + 1);
  if (extra) {
    marcar(extra, ordem, 2, colunas);
    g->addWidget(extra, linha, col + 2);
    // The box beside comes after the box in the focus order, as a person reads
    // them, whichever of the two was made first (the arguments of one call
    // are made in no set order).
    for (QWidget* c = extra->nextInFocusChain(); c && c != extra; c = c->nextInFocusChain()) {
      if (c == dono) break;  // the form comes first, so the box beside was first
      // A control made of several widgets may have the focus on an inner one, so meeting a
      // descendant counts as meeting the control.
      if (c == w || w->isAncestorOf(c)) {
        // Reached when the control comes up before the owner, which means `extra` stood ahead of
        // it in the chain and has to move behind it.
        QWidget::setTabOrder(w, extra);
        break;
      }
    }
  }
  widgets::installFocusColors(w);
  avancar();
}

// Takes a whole pair's place in the order; the third cell stays empty.
void Pares::so(QWidget* w) {
  marcar(w, linha * 1000 + col, 3, colunas);
  g->addWidget(w, linha, col, 1, 2);
  avancar();
}

QWidget* nomeado(QWidget* w, const char* nome) {
  w->setObjectName(nome);
  return w;
}

QWidget* numero(db::Dataset& ds, const char* campoNome, QWidget* pai, const char* nome, const char* mascara,
                bool editavel) {
  auto* e = new widgets::DbNumberEdit(ds, campoNome, pai);
  e->setMask(mascara);
  e->setObjectName(nome);
  if (!editavel) e->setEnabled(false);
  return e;
}

widgets::Column oculta(widgets::Column c) {
  c.visible = false;
  return c;
}

QWidget* somenteLeitura(db::Dataset& ds, const char* campoNome, QWidget* pai, const char* nome) {
  QWidget* w = campo(ds, campoNome, pai, false);
  w->setObjectName(nome);
  w->setEnabled(false);
  return w;
}

widgets::Column col(const char* campo, const char* titulo, bool ro, bool visivel, int largura) {
  widgets::Column c = coluna(campo, titulo, ro);
  c.visible = visivel;
  if (largura > 0) c.width = largura;
  return c;
}

// The part of the mask after the semicolon is for negative amounts and puts the sign before "R$".
// Without `moeda` the column keeps the mask it came with.
widgets::Column soma(widgets::Column c, bool moeda) {
  c.footer = widgets::Summary::Sum;
  if (moeda) c.mask = "R$ ,0.00;-R$ ,0.00";
  return c;
}

// The returned `pares` stands after the two pairs placed here, at column 6 of 9, so the caller's
// next pair fills the third place of the first row. Go on with it rather than a new Pares on the
// same grid, which would start at 0 and repeat the orders.
GrupoCliente grupoCliente(RecordFormWindow& form, QVBoxLayout* raiz, db::Dataset& q, const char* titulo,
                          const char* nomeGrupo, const char* nomeCliente, db::Dataset& contatos) {
  Grade cli = grupo(titulo, nomeGrupo, &form);
  raiz->addWidget(cli.g->parentWidget());
  GrupoCliente r{Pares{cli.g, &form, 3}, nullptr};
  QWidget* cliente = codigoBusca(q, "cdcliente", &form, buscaTabela(q, "cliente"));
  cliente->setObjectName(nomeCliente);
  r.pares.par("lblcdcliente", "Cliente", cliente, somenteLeitura(q, "nmcliente", &form, "txtnmcliente"));
  // Nothing is connected to the action here; the caller receives it in `inserir`.
  r.inserir = new QAction("Inserir", &form);
  r.inserir->setObjectName("actinserircontato");
  auto* btn = new QToolBar(&form);
  btn->setObjectName("btninserircontato");
  btn->addAction(r.inserir);
  auto* contato =
      new widgets::DbLookupCombo(q, "cditcontcliente", contatos, "cditcontcliente", "nmitcontcliente", &form);
  contato->setObjectName("cbxcditcontcliente");
  r.pares.par("lblcditcontcliente", "Contato", contato, btn);
  return r;
}

QWidget* pagina(QTabWidget* pgc, const char* nome, const char* titulo) {
  auto* w = new QWidget(pgc);
  w->setObjectName(nome);
  pgc->addTab(w, QString::fromUtf8(titulo));
  return w;
}

void paginaMemo(QTabWidget* pgc, db::Dataset& q, const char* nome, const char* titulo, const char* campoNome) {
  QWidget* p = pagina(pgc, nome, titulo);
  auto* l = new QVBoxLayout(p);
  l->addWidget(memo(q, campoNome, p));
}

// Each connection holds its own copy of the step, and the form is its context, so it ends with the
// form. Whatever a step captures must live as long.
void ligarRegistro(RecordFormWindow& form, std::function<void()> novo, std::function<void()> cancelar,
                   std::function<void()> excluir) {
  QObject::connect(form.acao("actnovo"), &QAction::triggered, &form, [&form, novo] { ui::view::acao(&form, novo); });
  QObject::connect(form.acao("actcancelar"), &QAction::triggered, &form,
                   [&form, cancelar] { ui::view::acao(&form, cancelar); });
  QObject::connect(form.acao("actexcluir"), &QAction::triggered, &form,
                   [&form, excluir] { ui::view::acao(&form, excluir); });
}

void salvarMarcada(QWidget* form, QAction* a) {
  app::TSessao* s = app::TSessao::instance();
  // Without a session there is no user to store for, and the choice lasts only as long as the
  // form.
  if (!s) return;
  // The form's entry, under its object name in capitals, is ensured before the option's state is
  // saved.
  s->form.AdicionarSeNaoExistir(core::upperAscii(form->objectName().toStdString()));
  app::view::SalvarAcaoMarcada(form, a, s->usuario);
}

void menuExibir(QWidget* form, QToolBar* barra, platform::widgets::DataGrid& grade,
                const std::vector<VistaColunas>& vistas) {
  auto* menu = new QMenu(QStringLiteral("Exibir"), form);
  for (const VistaColunas& v : vistas) {
    QStringList cols;
    bool visivel = true;
    for (const char* c : v.colunas)
      for (const auto& k : grade.columns())
        if (k.key() == c) {
          // Only columns the grid has are kept, and one hidden among them clears the tick: of
          // three named, with one absent and one hidden, two are listed and the option starts
          // unticked.
          cols << c;
          visivel = visivel && k.visible;
        }
    if (cols.isEmpty()) continue;
    QAction* a = menu->addAction(QString::fromUtf8(v.texto));
    a->setObjectName(v.nome);
    a->setCheckable(true);
    // Setting the tick in code does not emit triggered, so the starting state neither changes the
    // grid nor gets stored.
    a->setChecked(visivel);
    a->setProperty("colunas", cols);
    form->addAction(a);
    // Copied because the handler runs long after `vistas` may be gone. The grid is captured by
    // reference and must outlive the option.
    const bool guardar = v.guardar;
    QObject::connect(a, &QAction::triggered, form, [form, &grade, a, guardar](bool ligado) {
      for (const QString& c : a->property("colunas").toStringList()) grade.setColumnVisible(c.toStdString(), ligado);
      // The columns have already changed by now, so a failure to store leaves the grid as the
      // person asked.
      if (guardar) ui::view::acao(form, [form, a] { salvarMarcada(form, a); });
    });
  }
  auto* b = new QToolButton(barra);
  b->setText(QStringLiteral("Exibir"));
  b->setObjectName("btnexibir");
  b->setMenu(menu);
  b->setPopupMode(QToolButton::InstantPopup);
  barra->addWidget(b);
}

}  // namespace orvane::sales::view::documento
