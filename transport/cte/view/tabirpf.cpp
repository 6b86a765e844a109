/*
 * Builds a window around one editable table grid and adds a toolbar action that opens the child
 * rows of the focused record. The action reads the key straight from the grid's own dataset, so it
 * follows the grid's cursor and any edit still pending there.
 */
#include "transport/cte/view/tabirpf.h"

#include <QAction>
#include <QToolBar>
#include <QVBoxLayout>

#include "platform/db/dataset.h"
#include "ui/dialogs/controller/dlttabela.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/dialogs/view/dlttabela.h"
#include "ui/record/view/form_registro.h"

namespace orvane::transport::view {

Tfrmtabirpf::Tfrmtabirpf(QWidget* owner) : RecordFormWindow(owner, "frmtabirpf", "Tabela IRPF") {
  semRegistro();
  QToolBar* tb = barraRegistro();
  QAction* faixas = tb->addAction(QStringLiteral("Faixas"));
  faixas->setObjectName("actfaixas");
  connect(faixas, &QAction::triggered, this, [this] { ui::view::acao(this, [this] { actFaixasExecute(); }); });
  ui::TRecTabela r;
  r.iniciar();
  r.nmtabela = "tabirpf";
  auto m = std::make_unique<ui::TDltTabela>(r);
  m->setFormularioTabela(true);
  grade_ = new ui::view::TabelaGrade(std::move(m), this);
  raiz()->addWidget(grade_, 1);
  ui::view::registro::registrarUso(this);
}

void Tfrmtabirpf::actFaixasExecute() {
  platform::db::Dataset& d = grade_->modelo().dados();
  if (!d.active() || d.isEmpty()) return;
  // A pending edit is posted before the key is read; a key of 0 then opens nothing.
  if (d.editing()) d.post();
  const std::int64_t cd = d.field("cdtabirpf").asInt64();
  if (cd != 0) ui::view::Tfrmdlttabela::ExibirTabela("tabirpf", cd, "ittabirpf");
}

}  // namespace orvane::transport::view
