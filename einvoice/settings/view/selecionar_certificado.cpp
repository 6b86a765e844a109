/*
 * Shows the certificates found in a grid and gives back the serial number of the chosen one.
 * SelecionarCertificado asks the controller for the rows, carregar copies them into the in-memory
 * table behind the grid, and confirmar lets the controller accept or refuse the current one. The
 * rows live twice: cds_ holds what the grid shows and sorts, linhas_ the full records, and the
 * serial number links them.
 */
#include "einvoice/settings/view/selecionar_certificado.h"

#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QToolBar>

#include "session/rotina/datahora.h"
#include "core/interaction.h"
#include "persistence/sessioncontext.h"
#include "platform/db/dataset.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/datasetmodel.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/view/frm.h"

namespace orvane::einvoice::view {

namespace db = platform::db;
namespace widgets = platform::widgets;

namespace {

// With red in the lowest byte, 0xFF0000 sets only the blue byte and 0x0000FF only the red one.
constexpr unsigned kAzul = 0xFF0000;     // 0x00BBGGRR
constexpr unsigned kVermelho = 0x0000FF;

}  // namespace

TfrmSelecionarCertificado::TfrmSelecionarCertificado(QWidget* parent)
    : QDialog(parent), cds_(std::make_unique<db::Dataset>()) {
  setObjectName(QStringLiteral("frmSelecionarCertificado"));
  setWindowTitle(QStringLiteral("Selecionar Certificado"));
  cds_->name = "cds";
  std::vector<db::FieldDef> campos = {db::FieldDef::text("nuserie", 100),  db::FieldDef::text("rzsocial", 100),
                                      db::FieldDef::text("nucnpj", 100),   db::FieldDef::text("nmcertificadora", 100),
                                      db::FieldDef::of("dtvalidade", db::FieldType::Date),
                                      db::FieldDef::text("status", 100)};
  cds_->defineFields(std::move(campos));
  cds_->open();

  auto* layout = new QVBoxLayout(this);
  grade_ = new widgets::DataGrid(*cds_, this);
  grade_->setObjectName(QStringLiteral("tbv"));
  grade_->setReadOnly(true);
  auto coluna = [](const char* campo, const char* titulo, int largura) {
    widgets::Column c;
    c.field = campo;
    c.caption = titulo;
    c.width = largura;
    c.readOnly = true;
    return c;
  };
  widgets::Column status = coluna("status", "Status", 0);
  status.visible = false;
  // Wide enough for a serial number of 20 bytes (the most a certificate has) and a
  // masked CNPJ, in bold.
  grade_->setColumns({coluna("nuserie", "Nº Série", 400), coluna("dtvalidade", "Validade", 90),
                      coluna("rzsocial", "Razão Social", 220), coluna("nucnpj", "CNPJ", 170),
                      coluna("nmcertificadora", "Certificadora", 180), status});
  grade_->setRowStyle([](const db::Dataset& row) {
    widgets::RowStyle s;
    s.bold = true;
    const bool vencido = row.field("status").asString() == "desativado";
    s.strikeOut = vencido;
    s.color = vencido ? kVermelho : kAzul;
    return s;
  });
  layout->addWidget(grade_, 1);
  layout->addWidget(ui::view::Navegador(*grade_, this, QStringLiteral("tbvnavegador")));

  auto* botoes = new QDialogButtonBox(this);
  ok_ = botoes->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  ok_->setObjectName(QStringLiteral("btnok"));
  cancelar_ = botoes->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
  cancelar_->setObjectName(QStringLiteral("btncancelar"));
  layout->addWidget(botoes);
  // OK closes only through confirmar, which may refuse the row.
  connect(ok_, &QPushButton::clicked, this, [this] { confirmar(); });
  connect(cancelar_, &QPushButton::clicked, this, &QDialog::reject);
  // A double click does not pass through the button, so it must check for itself that there is a
  // row to choose.
  connect(grade_->view(), &QAbstractItemView::doubleClicked, this, [this] {
    if (ok_->isEnabled()) confirmar();
  });
  resize(1100, 420);
}

// Defined here because the header only declares db::Dataset, and the unique_ptr needs the complete
// type to delete it.
TfrmSelecionarCertificado::~TfrmSelecionarCertificado() = default;

void TfrmSelecionarCertificado::carregar(std::vector<LinhaCertificado> linhas) {
  linhas_ = std::move(linhas);
  cds_->emptyDataset();
  for (const LinhaCertificado& l : linhas_)
    cds_->appendValues({l.nuserie, l.rzsocial, l.nucnpj, l.nmcertificadora, l.dtvalidade, l.status});
  // Sorting makes the table's order differ from that of linhas_, which is why atual searches by
  // serial number and not by position.
  cds_->setIndexFieldNames("nuserie");
  cds_->first();
  ok_->setEnabled(!linhas_.empty());
}

// The pointer leads into linhas_: it lasts until the next carregar or the end of the dialog.
const LinhaCertificado* TfrmSelecionarCertificado::atual() const {
  if (!cds_->active() || cds_->isEmpty()) return nullptr;
  const std::string serie = cds_->field("nuserie").asString();
  for (const LinhaCertificado& l : linhas_)
    if (l.nuserie == serie) return &l;
  return nullptr;
}

void TfrmSelecionarCertificado::confirmar() {
  ui::view::acao(this, [this] {
    const LinhaCertificado* l = atual();
    if (!l) return;
    // A refused certificate leaves by exception, so accept is reached only for a row that may be
    // chosen. A certificate of another CNPJ returns normally after the warning.
    TControllerSelecionarCertificado::Confirmar(*l, persistence::session().nucnpjEmpresa(),
                                                persistence::session().interaction());
    accept();
  });
}

bool TfrmSelecionarCertificado::SelecionarCertificado(dfe::nfe::TZAZiNFe& componente, std::string& serie) {
  TfrmSelecionarCertificado dialogo;
  const core::Date hoje = app::TXDataHora::DtBanco();
  dialogo.carregar(
      TControllerSelecionarCertificado::Ler(componente, hoje, persistence::session().interaction()));
  if (ui::view::executarDialogo(dialogo) != QDialog::Accepted) return false;
  const LinhaCertificado* l = dialogo.atual();
  if (!l) return false;
  // Written only after a confirmed choice; on cancel the caller's text stays as it was.
  serie = l->nuserie;
  return true;
}

}  // namespace orvane::einvoice::view
