/*
 * Shows one simple table in a grid with a small toolbar and connects that table's rules to the
 * grid's model. The constructor wraps the rules object in callbacks, gives them to the model and
 * passes the model to the grid, which is the way to the query from then on. Two extras depend on
 * the table: seal generation for "lacrebalanca" and a colour picker for a "nucor" column.
 * AbrirFrmTabela1 builds the form and then applies the user's rights.
 */
#include "masterdata/reference/view/tabela1.h"

#include <QAbstractItemView>
#include <QAction>
#include <QColorDialog>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "masterdata/reference/model/tabela1.h"
#include "persistence/orm/tabela.h"
#include "persistence/sessioncontext.h"
#include "reports/dialogs/view/dlgsequenciaimpressao.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/datasetmodel.h"
#include "ui/dialogs/controller/dlttabela.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/dialogs/view/dlttabela.h"
#include "ui/record/view/form_registro.h"
#include "ui/record/view/record_form_window.h"

namespace orvane::masterdata::view {

namespace db = platform::db;
using persistence::session;

TfrmTabela1::TfrmTabela1(QWidget* panel, const std::string& tabela)
    : QWidget(panel), regras_(std::make_unique<TRegrasTabela1>(tabela)) {
  setObjectName(QStringLiteral("frmTabela1"));
  ui::view::registro::acompanharUso(this);  // each action logged before it runs
  ui::TRecTabela rec;
  rec.iniciar();
  rec.nmtabela = tabela;
  // The callbacks below hold this bare pointer, so they may run only while regras_ is alive.
  TRegrasTabela1* r = regras_.get();
  ui::TDltTabela::Regras regras;
  regras.direitos = [r](const persistence::TTabela& t, bool temEmpresa, bool& inserir, bool& alterar, bool& excluir) {
    r->Direitos(temEmpresa, t.boinsert, t.boupdate, t.bodelete, inserir, alterar, excluir);
  };
  regras.novoRegistro = [r](db::Dataset& ds) { r->NovoRegistro(ds); };
  regras.antesPostar = [r](db::Dataset& ds) { r->AntesPostar(ds); };
  regras.antesExcluir = [r](db::Dataset& ds) { r->AntesExcluir(ds); };
  // These hooks need the query itself, so they are set through this callback. The write hook
  // passes on the transaction in which AntesGravar clears the references confirmed earlier.
  regras.aberta = [r](db::Query& q) {
    q.beforeWriteThrough = [r](db::Transaction& tr, db::RowStatus st) { r->AntesGravar(tr, st); };
    if (q.hasField("nudocfiscalicms")) q.onChange("nudocfiscalicms", [r, &q](db::Field&) { r->ModeloAlterado(q); });
  };
  auto modelo = std::make_unique<ui::TDltTabela>(rec, std::move(regras));
  modelo->setFormularioTabela(true);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* tb = new QToolBar(this);
  tb->setObjectName(QStringLiteral("tlb"));
  tb->setToolButtonStyle(Qt::ToolButtonTextOnly);
  QAction* lacre = tb->addAction(QStringLiteral("Gerar Lacre"));
  lacre->setObjectName(QStringLiteral("actgerarlacre"));
  addAction(lacre);
  QAction* fechar = tb->addAction(QStringLiteral("Fechar"));
  fechar->setObjectName(QStringLiteral("actfechar"));
  fechar->setShortcut(QKeySequence(QStringLiteral("Ctrl+F4")));
  fechar->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  addAction(fechar);
  layout->addWidget(tb);
  // The model moves into the grid here, leaving modelo empty; later code must go through
  // grade_->modelo().
  grade_ = new ui::view::TabelaGrade(std::move(modelo), this);
  layout->addWidget(grade_, 1);
  // The form is named by its table, as the dialog of the same table is.
  setWindowTitle(QString::fromStdString(grade_->modelo().titulo()));
  // The scale-seal table only.
  lacre->setVisible(core::lowerAscii(tabela) == "lacrebalanca");
  connect(lacre, &QAction::triggered, this, [this] { ui::view::acao(this, [this] { actGerarLacreExecute(); }); });
  connect(fechar, &QAction::triggered, this, [this] { close(); });
  // A double click on the colour column asks for the colour.
  connect(grade_->grd()->view(), &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) {
    // The signal comes for every column, so the clicked one is matched by field name, whatever its
    // position.
    if (!i.isValid() || core::lowerAscii(grade_->grd()->model().column(i.column()).field) != "nucor") return;
    ui::view::acao(this, [this] { EscolherCor(); });
  });
  ui::view::registro::registrarUso(this);
}

// The current row's colour from the colour dialog; the cell keeps it as the
// system stores colours, red + green * 256 + blue * 65536.
void TfrmTabela1::EscolherCor() {
  db::Query& q = grade_->modelo().query();
  if (!q.active() || !q.hasField("nucor")) return;
  // A row already being edited may take a colour even without the right to change, which covers a
  // new row where only inserting is allowed.
  if (!q.editing() && !grade_->modelo().podeAlterar()) return;
  if (q.isEmpty() && !q.editing()) return;
  // A null colour opens the dialog on black. The bytes are taken apart lowest first: 33023 gives
  // red 255, green 128 and blue 0.
  const std::int64_t atual = q.field("nucor").isNull() ? 0 : q.field("nucor").asInt64();
  QColorDialog dialogo(QColor(static_cast<int>(atual & 0xff), static_cast<int>((atual >> 8) & 0xff),
                              static_cast<int>((atual >> 16) & 0xff)),
                       this);
  dialogo.setObjectName(QStringLiteral("dlgcor"));
  if (ui::view::executarDialogo(dialogo) != QDialog::Accepted) return;
  const QColor c = dialogo.currentColor();
  // Editing starts only after the dialog is accepted, so cancelling leaves the row untouched.
  if (!q.editing()) q.edit();
  q.field("nucor").setInt64(std::int64_t{c.red()} + std::int64_t{c.green()} * 256 + std::int64_t{c.blue()} * 65536);
}

// Defined here, where TRegrasTabela1 is complete, as the unique_ptr needs in order to delete it.
TfrmTabela1::~TfrmTabela1() = default;

// Looks through the form's own actions first, then those of its descendants. Names must match
// exactly, and the result is null when none does.
QAction* TfrmTabela1::acao(const std::string& nome) const {
  for (QAction* a : actions())
    if (a->objectName().toStdString() == nome) return a;
  for (QAction* a : findChildren<QAction*>())
    if (a->objectName().toStdString() == nome) return a;
  return nullptr;
}

void TfrmTabela1::actGerarLacreExecute() {
  std::int64_t inicio = 0, termino = 0;
  if (!reports::view::Tfrmdlgsequenciaimpressao::ObterSequenciaImpressao("Gerar Lacre", inicio, termino)) return;
  TModelLacreBalanca::GerarNumero(static_cast<std::int32_t>(inicio), static_cast<std::int32_t>(termino));
  // The seals are inserted outside the grid's query, so it has to be read again to show them. A
  // refused range throws before this point.
  grade_->modelo().query().refresh();
}

QWidget* AbrirFrmTabela1(QWidget* panel, const std::string& tabela) {
  QWidget* resultado = nullptr;
  ui::view::acao(panel, [&] {
    auto* f = new TfrmTabela1(panel, tabela);
    ui::view::registro::aplicarDireitos(f);
    // Assigned last, so the caller gets null if building the form or applying the rights throws
    // and acao still returns.
    resultado = f;
  });
  return resultado;
}

}  // namespace orvane::masterdata::view
