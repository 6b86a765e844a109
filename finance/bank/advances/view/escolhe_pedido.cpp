/*
 * Shows a modal grid and hands back the code of the row the user picks. The static entry points
 * build the dialog on the stack, hide the columns they have no use for, fill the rows, run the
 * dialog and turn the outcome into a return value. Advances come from a list the caller already
 * holds, bank-slip settings from a query made here. The code travels as Qt::UserRole data in
 * column 0, so it can be read back as a number even while that column is hidden.
 */
#include "finance/bank/advances/view/escolhe_pedido.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "session/rotina/numbermask.h"
#include "core/text.h"
#include "finance/bank/advances/orm/adntcliente.h"
#include "finance/bank/advances/orm/adntfornecedor.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "ui/dialogs/view/dialogo.h"

namespace orvane::finance::view {

namespace db = platform::db;

TfrmdlgEscolhePedido::TfrmdlgEscolhePedido(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmdlgEscolhePedido"));
  setWindowTitle(QStringLiteral("Escolha o Pedido"));
  auto* raiz = new QVBoxLayout(this);
  grade_ = new QTableWidget(0, 3, this);
  grade_->setObjectName(QStringLiteral("grd"));
  grade_->setHorizontalHeaderLabels({QStringLiteral("Adiantamento"), QStringLiteral("Valor"), QStringLiteral("Conta")});
  grade_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grade_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grade_->setSelectionMode(QAbstractItemView::SingleSelection);
  grade_->horizontalHeader()->setStretchLastSection(true);
  grade_->verticalHeader()->hide();
  raiz->addWidget(grade_, 1);
  auto* b = new QHBoxLayout;
  b->addStretch();
  auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
  ok->setObjectName(QStringLiteral("btnok"));
  ok->setDefault(true);
  auto* cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
  cancelar->setObjectName(QStringLiteral("btncancelar"));
  b->addWidget(ok);
  b->addWidget(cancelar);
  raiz->addLayout(b);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
  // A double click ends the dialog as Ok does; the row is read afterwards from the grid's current
  // row, which the click has set.
  connect(grade_, &QTableWidget::cellDoubleClicked, this, &QDialog::accept);
}

void TfrmdlgEscolhePedido::linha(std::int64_t codigo, const QString& valor, const QString& nome) {
  const int r = grade_->rowCount();
  grade_->insertRow(r);
  auto* c = new QTableWidgetItem(QString::number(codigo));
  // escolhido() reads this number, not the cell's text; the cast gives QVariant a 64-bit type it
  // stores directly.
  c->setData(Qt::UserRole, static_cast<qlonglong>(codigo));
  grade_->setItem(r, 0, c);
  grade_->setItem(r, 1, new QTableWidgetItem(valor));
  grade_->setItem(r, 2, new QTableWidgetItem(nome));
  // Preselecting the first row lets Ok without a click return a code instead of 0.
  if (r == 0) grade_->selectRow(0);
}

std::int64_t TfrmdlgEscolhePedido::escolhido() const {
  const int r = grade_->currentRow();
  // An empty grid has current row -1, which gives 0 like a row without a code cell.
  if (r < 0 || !grade_->item(r, 0)) return 0;
  return grade_->item(r, 0)->data(Qt::UserRole).toLongLong();
}

namespace {

// Shared by both advance overloads. The record types name their code differently, so the caller
// passes a pointer to that member, while vlsaldo is read by the same name from either type.
template <class Lista, class Registro>
std::string escolherAdiantamento(const std::string& atitulo, const Lista& lista, std::int32_t Registro::*codigo) {
  TfrmdlgEscolhePedido d;
  d.setWindowTitle(QString::fromStdString(atitulo.empty() ? std::string("Escolha o Adiantamento") : atitulo));
  // Advances fill two columns, so the third is hidden and its cells are never created.
  d.grade()->setColumnHidden(2, true);
  int r = 0;
  for (const auto& a : lista) {
    d.grade()->insertRow(r);
    auto* c = new QTableWidgetItem(QString::number((*a).*codigo));
    c->setData(Qt::UserRole, static_cast<qlonglong>((*a).*codigo));
    d.grade()->setItem(r, 0, c);
    // Money reads from the right, as in every grid.
    auto* v = new QTableWidgetItem(QString::fromStdString(app::formatNumber("###,###,##0.00", a->vlsaldo)));
    v->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    d.grade()->setItem(r, 1, v);
    ++r;
  }
  if (r > 0) d.grade()->selectRow(0);
  if (ui::view::executarDialogo(d) != QDialog::Accepted) return {};
  const int atual = d.grade()->currentRow();
  if (atual < 0) return {};
  const qlonglong cd = d.grade()->item(atual, 0)->data(Qt::UserRole).toLongLong();
  // A code below 1 returns the same empty text as a cancel; code 37 returns "37".
  return cd >= 1 ? std::to_string(cd) : std::string();
}

}  // namespace

std::string TfrmdlgEscolhePedido::dlgescolheadiantamento(const std::string& atitulo, const TadntclienteList& adiantamento) {
  return escolherAdiantamento(atitulo, adiantamento, &TAdntCliente::cdadntcliente);
}

std::string TfrmdlgEscolhePedido::dlgescolheadiantamento(const std::string& atitulo,
                                                         const TAdntFornecedorList& adiantamento) {
  return escolherAdiantamento(atitulo, adiantamento, &TAdntFornecedor::cdadntfornecedor);
}

std::int32_t TfrmdlgEscolhePedido::dlgescolhesetboleto(std::int32_t acdconta) {
  TfrmdlgEscolhePedido d;
  d.setWindowTitle(QStringLiteral("Escolha a conta"));
  // Just the name is shown; the hidden column 0 still carries the code for escolhido().
  d.grade_->setColumnHidden(0, true);
  d.grade_->setColumnHidden(1, true);
  {
    // This block ends the read-only transaction before the dialog opens, so none stays open while
    // the user decides.
    db::Transaction tr(persistence::session().confire(), db::Transaction::Mode::ReadOnly);
    std::string sql =
        "select setboleto.cdsetboleto, setboleto.nmsetboleto from setboleto inner join conta on "
        "conta.cdconta=setboleto.cdconta and conta.cdempresa=setboleto.cdempresa where setboleto.cdempresa=:e and "
        "conta.cdstconta=1 ";
    // The :c condition and its binding below depend on the same test and must change together.
    if (acdconta != 0) sql += "and setboleto.cdconta=:c ";
    sql += "order by setboleto.cdsetboleto";
    db::Statement st(tr, sql);
    st.set("e", persistence::session().cdempresa());
    if (acdconta != 0) st.set("c", acdconta);
    st.execute();
    while (st.fetch())
      d.linha(st.asInt64(0), {}, QString::fromStdString(st.isNull(1) ? std::string() : core::trimRight(st.asString(1))));
    st.closeCursor();
    tr.commit();
  }
  if (ui::view::executarDialogo(d) != QDialog::Accepted) return 0;
  // The chosen row's own code: two settings of one name stay apart.
  return static_cast<std::int32_t>(d.escolhido());
}

}  // namespace orvane::finance::view
