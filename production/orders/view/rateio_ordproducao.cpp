/*
 * Builds a modal dialog over the rows of a rateio controller and saves them on OK. The constructor
 * opens the controller and binds the grid to its query, so the grid, the search and Confirmar all
 * work on the same dataset. RateioQtitem runs one dialog per call and turns its result into a
 * bool, and Instalar hands that call to the purchase-order form as a callback.
 */
#include "production/orders/view/rateio_ordproducao.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/errors.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/numberformat.h"
#include "purchasing/orders/view/ordcompra.h"
#include "ui/record/view/campos_documento.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/view/frm.h"
#include "ui/search/view/localizar_ordproducao.h"

namespace orvane::production::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using persistence::session;
using namespace sales::view::documento;

TfrmRateioOrdproducao::TfrmRateioOrdproducao(const TrateioParametro& parametro, QWidget* parent)
    : QDialog(parent), ctl_(std::make_unique<TControllerRateioOrdproducao>(parametro)) {
  setObjectName("frmrateioordproducao");
  setWindowTitle(QString::fromUtf8("Rateio da Ordem de Produção"));
  ctl_->Abrir();
  auto* l = new QVBoxLayout(this);
  auto* cab = new QFormLayout;
  // The mask keeps four decimals, so 2.5 is shown with 5000 after the decimal separator.
  auto* qt = new QLineEdit(QString::fromStdString(widgets::formatMask("#,##0.0000", parametro.qtitem)), this);
  qt->setObjectName("edtqtitem");
  qt->setReadOnly(true);
  qt->setAlignment(Qt::AlignRight);
  cab->addRow("Quantidade", qt);
  l->addLayout(cab);
  db::Query& r = ctl_->rateio();
  grade_ = new widgets::DataGrid(r, this);
  grade_->setObjectName("grdrateio");
  grade_->setInteraction(&session().interaction());
  grade_->setColumns({col("cdordproducao", "Cód Ordem Produção", false, true, 140),
                      soma(col("qtitem", "Quantidade", false, true, 120))});
  grade_->setFooterVisible(true);
  // F11 or the cell's button: the production-order search into the order.
  connect(grade_, &widgets::DataGrid::searchRequested, this, [this] {
    ui::view::acao(this, [this] {
      const std::int64_t cd = ui::view::LocalizarOrdProducao("");
      // A 0 means no order was chosen, and the current row stays as it was.
      if (cd == 0) return;
      db::Query& q = ctl_->rateio();
      // Only a dataset at rest needs opening for change: an empty one gets a new row, otherwise
      // the current row goes into edit. A row already being typed skips this and receives the code
      // directly.
      if (q.state() == db::Dataset::State::Browse) q.isEmpty() ? q.append() : q.edit();
      q.field("cdordproducao").setInt64(cd);
    });
  });
  l->addWidget(ui::view::Navegador(*grade_, this, "tlbrateio"));
  l->addWidget(grade_, 1);
  auto* caixa = new QDialogButtonBox(this);
  QPushButton* ok = caixa->addButton("&OK", QDialogButtonBox::AcceptRole);
  ok->setObjectName("btnok");
  ok->setDefault(true);
  QPushButton* cancelar = caixa->addButton("&Cancelar", QDialogButtonBox::RejectRole);
  cancelar->setObjectName("btncancelar");
  // OK goes through btnOkClick instead of straight to accept, so the dialog closes only after
  // Confirmar has returned.
  connect(ok, &QPushButton::clicked, this, [this] { btnOkClick(); });
  connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
  l->addWidget(caixa);
  resize(420, 360);
}

TfrmRateioOrdproducao::~TfrmRateioOrdproducao() = default;

void TfrmRateioOrdproducao::btnOkClick() {
  // Set only once Confirmar returns; an exception from it leaves the flag false and accept() is
  // not reached.
  bool gravou = false;
  // A refusal shows its reason and keeps the dialog with what was typed.
  ui::view::acao(this, [this, &gravou] {
    ctl_->Confirmar();
    gravou = true;
  });
  if (gravou) accept();
}

bool TfrmRateioOrdproducao::RateioQtitem(const TrateioParametro& parametro) {
  TfrmRateioOrdproducao d(parametro);
  return ui::view::executarDialogo(d) == QDialog::Accepted;
}

void TfrmRateioOrdproducao::Instalar() {
  purchasing::view::TfrmOrdCompra::instalarRateio([](std::int32_t cditordcompra, double qtitem) {
    // The item's code travels with its table name, which tells the controller what kind of row the
    // quantity belongs to.
    return RateioQtitem(TrateioParametro{"itordcompra", cditordcompra, qtitem});
  });
}

}  // namespace orvane::production::view
