/*
 * Adds two grids below a search dialog's result grid, one with item rows and one with chosen rows,
 * and reports what is dropped on the second. A drop is told apart by the model it came from and
 * passed to one of two callbacks, which do the adding. The views can be switched from a toolbar
 * menu or by the owning search, and both ways go through the same private method.
 */
#include "ui/search/view/seletor_itens.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QBoxLayout>

#include "platform/widgets/datagrid.h"
#include "platform/widgets/datasetmodel.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/search/view/localizar_base.h"

namespace orvane::ui::view {

namespace widgets = platform::widgets;

namespace {

// The box layout that holds `w` directly, searched from `raiz` down, and its index there.
std::pair<QBoxLayout*, int> caixaDe(QLayout* raiz, QWidget* w) {
  // A spacer, or a widget without a layout, arrives here as null and ends that branch of the
  // search.
  if (!raiz) return {nullptr, -1};
  if (auto* caixa = qobject_cast<QBoxLayout*>(raiz))
    if (const int i = caixa->indexOf(w); i >= 0) return {caixa, i};
  for (int i = 0; i < raiz->count(); ++i) {
    QLayoutItem* item = raiz->itemAt(i);
    // Going into a widget's own layout finds a grid that sits inside a container panel.
    QLayout* filho = item->layout() ? item->layout() : item->widget() ? item->widget()->layout() : nullptr;
    if (auto r = caixaDe(filho, w); r.first) return r;
  }
  return {nullptr, -1};
}

}  // namespace

// The dialog is the QObject parent, so it deletes this object and the grids with it.
SeletorItens::SeletorItens(TfrmLocalizarBase& dialogo, platform::db::Dataset& itens,
                           platform::db::Dataset& escolhidos, std::vector<widgets::Column> colunasItens,
                           std::vector<widgets::Column> colunasEscolhidos, Textos textos,
                           std::function<void()> soltarCabecalho, std::function<void()> soltarItem)
    : QObject(&dialogo), dialogo_(dialogo) {
  itens_ = new widgets::DataGrid(itens, &dialogo);
  itens_->setObjectName("grditens");
  itens_->setReadOnly(true);
  itens_->setMultiSelect(true);
  itens_->setDragRows(true);
  itens_->setColumns(std::move(colunasItens));
  itens_->hide();
  escolhidos_ = new widgets::DataGrid(escolhidos, &dialogo);
  escolhidos_->setObjectName("grdescolhidos");
  escolhidos_->setReadOnly(true);
  escolhidos_->setAcceptRowDrops(true);
  escolhidos_->setFooterVisible(true);
  escolhidos_->setColumns(std::move(colunasEscolhidos));
  escolhidos_->hide();
  // Under the result grid, wherever the dialog keeps it.
  if (auto [caixa, i] = caixaDe(dialogo.layout(), dialogo.grd()); caixa) {
    // With the result grid at index 2, the items go to 3 and the chosen rows to 4.
    caixa->insertWidget(i + 1, itens_, 1);
    caixa->insertWidget(i + 2, escolhidos_, 1);
  }
  connect(escolhidos_, &widgets::DataGrid::rowsDropped, this,
          [this, soltarCabecalho, soltarItem](const widgets::RowsMimeData* rows) {
            // The source is compared by address; any source other than the item model counts as a
            // header drop.
            const bool item = rows && rows->source == &itens_->model();
            acao(&dialogo_, [&] {
              if (item) soltarItem();
              else soltarCabecalho();
            });
          });
  if (auto* barra = dialogo.findChild<QToolBar*>("bar"); barra && textos.nomeVisao) {
    auto* menu = new QMenu("Visualizar", &dialogo);
    actcabecalho_ = menu->addAction(textos.visao);
    actcabecalho_->setObjectName(textos.nomeVisao);
    actcabecalho_->setCheckable(true);
    // Matches the starting state: the item grid hidden and `mostrando_` false.
    actcabecalho_->setChecked(true);
    actitens_ = menu->addAction(textos.visaoItens);
    actitens_->setObjectName(textos.nomeVisaoItens);
    actitens_->setCheckable(true);
    // `triggered` is not emitted by setChecked, so the calls in `visao` do not come back here.
    // Clicking the entry already checked unchecks it first, and `visao` checks it again.
    connect(actcabecalho_, &QAction::triggered, this, [this] { visao(false); });
    connect(actitens_, &QAction::triggered, this, [this] { visao(true); });
    auto* b = new QToolButton(barra);
    b->setText("Visualizar");
    b->setMenu(menu);
    b->setPopupMode(QToolButton::InstantPopup);
    barra->addWidget(b);
  }
  dialogo.grd()->setDragRows(true);
}

// The actions are null when no menu was built, yet the switch still works. The flag is kept apart
// because a widget's isVisible stays false until its dialog is shown.
void SeletorItens::visao(bool itens) {
  if (actcabecalho_) actcabecalho_->setChecked(!itens);
  if (actitens_) actitens_->setChecked(itens);
  mostrando_ = itens;
  itens_->setVisible(itens);
}

// Switching the view later hides only the item grid; the chosen list stays on screen.
void SeletorItens::Selecionar() {
  visao(true);
  escolhidos_->show();
}

}  // namespace orvane::ui::view
