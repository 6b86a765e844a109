/*
 * Edits the import declaration of one invoice item in a modal dialog. The controller owns two
 * datasets: one feeds the fields in the three upper boxes, the other the grid of additions below
 * them. Executar builds and runs the dialog, and OK has the controller check the data and then
 * write it. The dialog closes as accepted only when both steps succeed; any error leaves it open
 * with the typed values. With editar false the same dialog serves for reading only.
 */
#include "invoicing/invoices/view/itsaidaimportacao.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

#include "session/rotina/datahora.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "invoicing/invoices/controller/itsaidaimportacao.h"
#include "persistence/rotina/erro_banco.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/editors.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/view/campos_valor.h"
#include "ui/record/view/exportar.h"
#include "ui/record/view/form_registro.h"
#include "ui/record/view/frm.h"

namespace orvane::invoicing::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using namespace ui::view::registro;
using persistence::session;

namespace {

// Adds the OK and Cancel buttons to the bottom of a dialog. Only Cancel is connected here; OK is
// returned to the caller, which must connect it, because it may close the dialog only after its
// own checks.
QPushButton* botoes(QDialog* d, QVBoxLayout* l, const char* ok) {
  auto* caixa = new QDialogButtonBox(d);
  QPushButton* b = caixa->addButton(QString::fromUtf8(ok), QDialogButtonBox::AcceptRole);
  b->setObjectName("btnok");
  b->setDefault(true);
  QPushButton* c = caixa->addButton(QStringLiteral("&Cancelar"), QDialogButtonBox::RejectRole);
  c->setObjectName("btncancelar");
  QObject::connect(c, &QPushButton::clicked, d, &QDialog::reject);
  l->addWidget(caixa);
  return b;
}

}  // namespace

// ================================================================ import declaration

Tfrmdlgitsaidaimportacao::Tfrmdlgitsaidaimportacao(std::int32_t cditsaida, bool editar, std::int64_t cdempresa,
                                                   QWidget* parent)
    : QDialog(parent), ctl_(std::make_unique<TControllerItsaidaImportacao>(cditsaida, cdempresa)) {
  setObjectName("frmdlgitsaidaimportacao");
  setWindowTitle(QString::fromUtf8("Importação"));
  // The datasets are opened before any editor is built, since the editors and the grid below are
  // bound to them.
  ctl_->Abrir();
  db::Query& q = ctl_->qry();
  auto* l = new QVBoxLayout(this);
  // Names the editor and sets its focus colors. The name is more than a label: btnOkClick finds
  // the field at fault by it, so "edt" plus the dataset field must be kept.
  auto nomear = [](QWidget* w, const char* nome) {
    w->setObjectName(nome);
    widgets::installFocusColors(w);
    return w;
  };
  Grade g = grupo("Documento", "gbxdocumento", this);
  g.par("Dt Documento", nomear(dataEdit(q, "dtdocimportacao", g.dono), "edtdtdocimportacao"));
  g.par("Documento", nomear(campo(q, "nudocimportacao", g.dono), "edtnudocimportacao"));
  g.par("Cód Exportador", nomear(campo(q, "cdexportador", g.dono), "edtcdexportador"));
  g.par("Dt Desembaraço", nomear(dataEdit(q, "dtdesembaraco", g.dono), "edtdtdesembaraco"));
  g.par("Valor da AFRMM", nomear(valor(q, "vafrmm", g.dono), "edtvafrmm"));
  l->addWidget(g.g->parentWidget());
  Grade v = grupo("Valores", "gbxvalores", this);
  v.par("Base", nomear(valor(q, "vlbaseii", v.dono), "edtvlbaseii"));
  v.par("Imposto", nomear(valor(q, "vlii", v.dono), "edtvlii"));
  v.par("Desp Aduan", nomear(valor(q, "vldespesaaduaneira", v.dono), "edtvldespesaaduaneira"));
  v.par("IOF", nomear(valor(q, "vliof", v.dono), "edtvliof"));
  l->addWidget(v.g->parentWidget());
  Grade d = grupo("Desembaraço Aduaneiro", "gbxdesembaraco", this);
  d.par("UF", nomear(lookup(q, "cduf", "uf", d.dono, "sguf", "cbxcduf"), "cbxcduf"));
  d.par("Cidade", nomear(lookup(q, "cdmunicipio", "municipio", d.dono, "nmmunicipio", "cbxcdmunicipio"),
                         "cbxcdmunicipio"));
  l->addWidget(d.g->parentWidget());
  auto* banda = new QGroupBox(QString::fromUtf8("Adição Importação"), this);
  auto* lb = new QVBoxLayout(banda);
  tbv_ = new widgets::DataGrid(ctl_->qrydetail(), banda);
  tbv_->setObjectName("tbv");
  tbv_->setInteraction(&session().interaction());
  tbv_->setColumns({coluna("nuadicao", "Número"), coluna("nusequencia", "Sequência"),
                    coluna("cdfabricante", "Cód Fabricante"), coluna("vldesconto", "Desconto")});
  // When only reading, the grid is set read-only instead of disabled, so it can still be scrolled.
  tbv_->setReadOnly(!editar);
  lb->addWidget(ui::view::Navegador(*tbv_, banda, "nvgtbv"));
  ui::view::LigarExportacao(*tbv_);
  lb->addWidget(tbv_, 1);
  l->addWidget(banda, 1);
  QPushButton* ok = botoes(this, l, "&OK");
  ok->setEnabled(editar);
  connect(ok, &QPushButton::clicked, this, [this] { btnOkClick(); });
  // The boxes are disabled whole, which covers every editor inside them.
  for (QWidget* w : {g.g->parentWidget(), v.g->parentWidget(), d.g->parentWidget()}) w->setEnabled(editar);
  resize(640, 520);
}

Tfrmdlgitsaidaimportacao::~Tfrmdlgitsaidaimportacao() = default;

void Tfrmdlgitsaidaimportacao::btnOkClick() {
  try {
    // The check comes before the write, so an exception here means that Aplicar has not been
    // called.
    ctl_->Consistir(app::TXDataHora::DtBanco());
    ctl_->Aplicar();
  } catch (const core::ValidationError& e) {
    // The error names the field at fault. "tbv" stands for the grid; otherwise "vafrmm", for
    // example, leads to the editor edtvafrmm. A name with no such editor leaves the focus alone,
    // and the message is shown all the same.
    const std::string campo = e.field();
    if (campo == "tbv") tbv_->setFocus();
    else if (QWidget* w = findChild<QWidget*>(QString::fromStdString("edt" + campo))) w->setFocus();
    session().interaction().error(e.what());
    // Returning here skips accept(), so the dialog stays open for the correction.
    return;
  } catch (const std::exception& e) {
    // A failed write keeps what was typed for another try.
    session().interaction().error(persistence::MensagemErro(e));
    return;
  }
  accept();
}

bool Tfrmdlgitsaidaimportacao::Executar(std::int32_t cditsaida, bool editar, std::int64_t cdempresa, QWidget* parent) {
  Tfrmdlgitsaidaimportacao d(cditsaida, editar, cdempresa, parent);
  // True means that the declaration was written, so a dialog opened for reading gives false
  // however it was closed.
  return ui::view::executarDialogo(d) == QDialog::Accepted && editar;
}

}  // namespace orvane::invoicing::view
