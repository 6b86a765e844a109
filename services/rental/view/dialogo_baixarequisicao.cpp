/*
 * Lets the user choose which accessories of a rental to move, then hands the choice to
 * TControllerBaixaRequisicao. The constructor fills a dataset with the rows the controller offers
 * for the contract and movement kind, and the grid works on that dataset directly. On confirmation
 * the rows are read back into plain structs and processed under the same movement kind, which is
 * kept from construction. ProcessarRequisicao runs this as one blocking call and reports whether
 * it was accepted.
 */
#include "services/rental/view/dialogo_baixarequisicao.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <vector>

#include "persistence/sessioncontext.h"
#include "platform/db/dataset.h"
#include "platform/db/fielddef.h"
#include "platform/widgets/datagrid.h"
#include "services/rental/controller/baixarequisicao.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/view/form_registro.h"

namespace orvane::services::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using persistence::session;

TfrmBaixaRequisicao::TfrmBaixaRequisicao(std::int32_t cdlocacao, std::int32_t tpmovimento, QWidget* parent)
    : QDialog(parent), tpmovimento_(tpmovimento), mtb_(std::make_unique<db::Dataset>()) {
  setObjectName("frmbaixarequisicao");
  setWindowTitle(QString::fromUtf8(tpmovimento == TControllerBaixaRequisicao::kBaixa ? "Baixa Requisição"
                                                                                      : "Entrada Requisição"));
  mtb_->defineFields({db::FieldDef::of("boativo", db::FieldType::Boolean),
                      db::FieldDef::of("cdproduto", db::FieldType::Integer), db::FieldDef::text("nmproduto", 100),
                      db::FieldDef::of("qtitem", db::FieldType::Double),
                      db::FieldDef::of("cditlocacaoacessorio", db::FieldType::Integer)});
  mtb_->open();
  // Each row starts checked, so confirming at once asks for all the accessories offered; the user
  // only unchecks what must stay.
  for (const AcessorioRequisicao& a : TControllerBaixaRequisicao::Acessorios(cdlocacao, tpmovimento))
    mtb_->appendValues({true, a.cdproduto, a.nmproduto, a.qtitem, a.cditlocacaoacessorio});
  mtb_->first();

  auto* l = new QVBoxLayout(this);
  using ui::view::registro::coluna;
  auto* grade = new widgets::DataGrid(*mtb_, this);
  grade->setObjectName("grd");
  grade->setInteraction(&session().interaction());
  grade->setFooterVisible(true);
  // cditlocacaoacessorio gets no column: it stays in the dataset as the hidden key that identifies
  // the accessory when the rows are read back.
  std::vector<widgets::Column> cols = {coluna("boativo", ""), coluna("cdproduto", "Código", true),
                                       coluna("nmproduto", "Produto", true), coluna("qtitem", "Quantidade", true)};
  cols[2].width = 260;
  cols[3].footer = widgets::Summary::Sum;
  grade->setColumns(std::move(cols));
  l->addWidget(grade, 1);

  auto* botoes = new QDialogButtonBox(this);
  QPushButton* ok = botoes->addButton("&Ok", QDialogButtonBox::AcceptRole);
  ok->setObjectName("btnok");
  QPushButton* cancelar = botoes->addButton("&Cancelar", QDialogButtonBox::RejectRole);
  cancelar->setObjectName("btncancelar");
  connect(ok, &QPushButton::clicked, this, [this] { ui::view::acao(this, [this] { btnokClick(); }); });
  connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
  l->addWidget(botoes);
  resize(620, 360);
}

// Defined here because the header only forward-declares Dataset, and unique_ptr needs the complete
// type to delete it.
TfrmBaixaRequisicao::~TfrmBaixaRequisicao() = default;

void TfrmBaixaRequisicao::btnokClick() {
  mtb_->checkBrowseMode();
  std::vector<AcessorioRequisicao> linhas;
  {
    db::DatasetPositionGuard guarda(*mtb_);
    // Unchecked rows are passed too, with boativo false, so Processar receives the full list and
    // does the selecting.
    for (mtb_->first(); !mtb_->eof(); mtb_->next()) {
      AcessorioRequisicao a;
      a.boativo = mtb_->field("boativo").asBoolean();
      a.cdproduto = mtb_->field("cdproduto").asInteger();
      a.nmproduto = mtb_->field("nmproduto").asString();
      a.qtitem = mtb_->field("qtitem").asDouble();
      a.cditlocacaoacessorio = mtb_->field("cditlocacaoacessorio").asInteger();
      linhas.push_back(std::move(a));
    }
  }
  // accept() comes after the moves, so an exception from Processar leaves the dialog unaccepted.
  TControllerBaixaRequisicao::Processar(linhas, tpmovimento_);
  accept();
}

bool TfrmBaixaRequisicao::ProcessarRequisicao(std::int32_t cdlocacao, std::int32_t tpmovimento, QWidget* parent) {
  TfrmBaixaRequisicao d(cdlocacao, tpmovimento, parent);
  return ui::view::executarDialogo(d) == QDialog::Accepted;
}

}  // namespace orvane::services::view
