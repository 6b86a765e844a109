// The product form's history page "Consulta": one button per list, the grid
// the pressed button fills, and the records a double click opens.
#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QToolBar>
#include <QVBoxLayout>

#include "session/classe/abertura.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/datasetmodel.h"
#include "stock/products/controller/consulta_produto.h"
#include "stock/products/view/produto.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/controller/cxgrid.h"
#include "ui/record/view/exportar.h"
#include "ui/record/view/frm.h"

namespace orvane::stock::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using persistence::session;

namespace {
// One store serves the history grids of all product forms. As a function static it is built at the
// first call and outlives the forms, so the pointer a grid holds to it stays valid.
ui::TControllerCxGrid& layoutsConsulta() {
  static ui::TControllerCxGrid l;
  return l;
}
}  // namespace

void TfrmProduto::criarConsulta(QWidget* pagina) {
  auto* l = new QVBoxLayout(pagina);
  auto* tb = new QToolBar(pagina);
  tb->setObjectName("tlbconsulta");
  auto* grupo = new QActionGroup(this);
  // Checking one button unchecks the one before, so the checked button marks the list on show.
  grupo->setExclusive(true);
  for (const ListaConsultaProduto& lista : TControllerProdutoConsulta::Listas()) {
    auto* a = new QAction(QString::fromUtf8(lista.botao.c_str()), this);
    a->setObjectName(QString::fromStdString(lista.acao));
    a->setCheckable(true);
    grupo->addAction(a);
    addAction(a);
    tb->addAction(a);
    // The menu gets these same actions if it exists by now; one made after this call would stay
    // without them.
    if (consultaMenu_) consultaMenu_->addAction(a);
    const std::string chave = lista.chave;
    connect(a, &QAction::triggered, this, [this, chave] { ui::view::acao(this, [this, chave] { Consultar(chave); }); });
  }
  l->addWidget(tb);
  grdconsulta_ = new widgets::DataGrid(*qryconsulta_, pagina);
  grdconsulta_->setObjectName("grdconsulta");
  grdconsulta_->setReadOnly(true);
  grdconsulta_->setInteraction(&session().interaction());
  ui::view::LigarExportacao(*grdconsulta_);
  // A double click (or Enter) opens by the column of the current cell.
  connect(grdconsulta_, &widgets::DataGrid::rowActivated, this, [this](db::Bookmark) {
    const QModelIndex atual = grdconsulta_->view()->currentIndex();
    if (!atual.isValid()) return;
    // The cell knows just its column number, so it is turned back into a field name by asking the
    // model where each grid column stands. A cell that matches none opens nothing.
    for (const widgets::Column& c : grdconsulta_->columns())
      if (grdconsulta_->model().columnOf(c.field) == atual.column()) {
        ui::view::acao(this, [this, campo = c.field] { AbrirDaConsulta(campo); });
        return;
      }
  });
  l->addWidget(grdconsulta_, 1);
  l->addWidget(ui::view::Navegador(*grdconsulta_, pagina, "navconsulta"));
}

// The old rows are closed before anything else, so an unknown key, or a product without a code,
// never leaves another list's rows in the grid. An unknown key also keeps the former columns.
void TfrmProduto::Consultar(const std::string& chave) {
  consultaAtiva_ = chave;
  qryconsulta_->close();
  const ListaConsultaProduto* lista = TControllerProdutoConsulta::Lista(chave);
  if (!lista) return;
  std::vector<widgets::Column> colunas;
  for (const ColunaConsultaProduto& c : lista->colunas) {
    widgets::Column col;
    col.field = c.campo;
    col.caption = c.titulo;
    if (c.quatroCasas) col.mask = "###,###,##0.0000";
    colunas.push_back(col);
  }
  const std::int64_t codigo = codigoAberto();
  // A list whose tables this database lacks, or no product: an empty list.
  if (codigo > 0 && TControllerProdutoConsulta::Disponivel(chave)) {
    qryconsulta_->setSql(lista->sql);
    qryconsulta_->setParam("CDEMPRESA", session().cdempresa());
    qryconsulta_->setParam("CDPRODUTO", codigo);
    qryconsulta_->open();
  }
  // Set even when the query stayed closed, so an empty list still shows its own headings. The
  // saved layout comes after, since it is applied to these columns; the key "saida" is stored as
  // "tbvsaida".
  grdconsulta_->setColumns(std::move(colunas));
  // Each list keeps the user's own column layout, saved as its columns move.
  const std::int64_t usuario = persistence::hasSession() ? session().cdusuario() : 0;
  grdconsulta_->setLayoutStore(&layoutsConsulta(), widgets::LayoutKey{usuario, "frmproduto", "tbv" + chave});
  grdconsulta_->restoreLayout();
  // For calls that did not come from the button. setChecked emits toggled and not triggered, so
  // Consultar is not run again.
  if (QAction* a = acao(lista->acao); a && !a->isChecked()) a->setChecked(true);
}

void TfrmProduto::AbrirDaConsulta(const std::string& campo) {
  const auto abertura = TControllerProdutoConsulta::Abertura(consultaAtiva_, campo);
  if (!abertura || !qryconsulta_->active() || qryconsulta_->isEmpty()) return;
  if (!qryconsulta_->hasField(abertura->chave) || qryconsulta_->field(abertura->chave).isNull()) return;
  // No other record is opened while the product is being edited.
  if (qry_->editing()) return;
  abrirNoMain(abertura->tabela, qryconsulta_->field(abertura->chave).asInt64());
}

}  // namespace orvane::stock::view
