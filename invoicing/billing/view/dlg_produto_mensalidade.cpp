/*
 * Collects the products and the customer filters for a monthly billing and copies them into a
 * TFaturamentoProdutoMensalidadeR. Four of its pages are alike and are built by pagina around a
 * list identified by a table name; the same name picks the search for new rows and lets lista,
 * adicionar and preencher find the list again. A further page takes a customer code range and a
 * date. Nothing is written to the database here: SelecionarProdutoMensalidade fills the request
 * after the dialog is accepted, and the caller acts on it.
 */
#include "invoicing/billing/view/dlg_produto_mensalidade.h"
#include "platform/widgets/qtext.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "persistence/rotina/xregistro.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/dialogs/view/dialogos.h"
#include "ui/search/view/localizar_produto.h"

namespace orvane::services::view {

namespace {
using orvane::platform::widgets::qs;
// Stands for "no date", because a QDateEdit cannot be empty. It is set as the edit's minimum and
// translated back in preencher.
const QDate kSemData(1900, 1, 1);
}  // namespace

Tfrmfaturamentodlggerarprodutomensalidade::Tfrmfaturamentodlggerarprodutomensalidade(QWidget* parent)
    : QDialog(parent) {
  setObjectName("frmfaturamentodlggerarprodutomensalidade");
  setWindowTitle("Gerar Produto Mensalidade");
  resize(560, 400);
  auto* raiz = new QVBoxLayout(this);
  pgc_ = new QTabWidget(this);
  raiz->addWidget(pgc_, 1);
  // The first argument is the key of the list. preencher asks for the lists by the same four
  // words, so both places must be spelled alike.
  pagina("produto", "Produto", "Produto");
  pagina("tpcliente", "Tipo Cliente", "Tipo Cliente");
  pagina("tpclientemensalidade", "Mensalidade", "Mensalidade");
  pagina("contrato", "Contrato", "Contrato");

  auto* cliente = new QWidget(pgc_);
  auto* g = new QGridLayout(cliente);
  cdclientei_ = new QSpinBox(cliente);
  cdclientei_->setObjectName("edtcdclientei");
  cdclientef_ = new QSpinBox(cliente);
  cdclientef_->setObjectName("edtcdclientef");
  // 0 counts as an empty end of the range. The upper bound still fits in the 32-bit int that a
  // QSpinBox holds, whose maximum is 2,147,483,647.
  for (QSpinBox* e : {cdclientei_, cdclientef_}) e->setRange(0, 2'000'000'000);
  socio_ = new QDateEdit(cliente);
  socio_->setObjectName("edtdtcadastrosocio");
  socio_->setCalendarPopup(true);
  socio_->setMinimumDate(kSemData);
  // Qt shows the special text while the date equals the minimum, so the edit looks blank. It is a
  // space because an empty string would switch the feature off and 1900 would appear.
  socio_->setSpecialValueText(" ");
  socio_->setDate(kSemData);
  auto* l1 = new QLabel("Cd. Cliente", cliente);
  l1->setBuddy(cdclientei_);
  auto* l2 = new QLabel("Até", cliente);
  l2->setBuddy(cdclientef_);
  auto* l3 = new QLabel("Sócio até a data ", cliente);
  l3->setBuddy(socio_);
  g->addWidget(l1, 0, 0);
  g->addWidget(cdclientei_, 0, 1);
  g->addWidget(l2, 0, 2);
  g->addWidget(cdclientef_, 0, 3);
  g->addWidget(l3, 1, 0);
  g->addWidget(socio_, 1, 1);
  g->setRowStretch(2, 1);
  g->setColumnStretch(4, 1);
  pgc_->addTab(cliente, "Cliente");
  // Leaving one end of the range filled and the other empty copies it over.
  connect(cdclientei_, &QSpinBox::editingFinished, this, [this] {
    // With 120 typed here and 0 in the other box the range becomes 120 to 120. setValue emits no
    // editingFinished, so the two handlers do not set each other off.
    if (cdclientei_->value() != 0 && cdclientef_->value() == 0) cdclientef_->setValue(cdclientei_->value());
  });
  connect(cdclientef_, &QSpinBox::editingFinished, this, [this] {
    if (cdclientef_->value() != 0 && cdclientei_->value() == 0) cdclientei_->setValue(cdclientef_->value());
  });

  auto* ok = new QPushButton("&Ok", this);
  ok->setObjectName("btnok");
  ok->setDefault(true);
  auto* cancelar = new QPushButton("&Cancelar", this);
  cancelar->setObjectName("btncancelar");
  auto* rodape = new QHBoxLayout;
  rodape->addStretch(1);
  rodape->addWidget(ok);
  rodape->addWidget(cancelar);
  raiz->addLayout(rodape);
  // Accepted without checks; whether the choices are enough to bill is decided by the caller.
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
}

// Builds one page with a toolbar and a two-column list of code and name. The table name goes into
// the object names of the list and its actions, for example lsvproduto and actadicionarproduto.
void Tfrmfaturamentodlggerarprodutomensalidade::pagina(const char* tabela, const char* titulo, const char* coluna) {
  auto* p = new QWidget(pgc_);
  auto* l = new QVBoxLayout(p);
  auto* tb = new QToolBar(p);
  auto* lista = new QTreeWidget(p);
  lista->setObjectName(QString("lsv") + tabela);
  lista->setRootIsDecorated(false);
  lista->setSelectionMode(QAbstractItemView::ExtendedSelection);
  lista->setHeaderLabels({"Código", QString::fromUtf8(coluna)});
  lista->header()->resizeSection(0, 90);
  // Copied into a string because the lambda runs long after this call and must not depend on the
  // caller's pointer.
  const std::string t = tabela;
  QAction* acao = tb->addAction("Adicionar", this, [this, t] {
    // Products have a search of their own; the other tables share one picker that takes the table
    // name. A result of 0 means nothing was chosen.
    const std::int64_t cd = t == "produto" ? ui::view::LocalizarProduto() : ui::view::SelecionarTipo(t);
    if (cd != 0) this->adicionar(t.c_str(), cd);
  });
  acao->setObjectName(QString("actadicionar") + tabela);
  // selectedItems returns a separate list, so deleting the items does not disturb the iteration,
  // and a deleted QTreeWidgetItem removes itself from its tree.
  tb->addAction("Excluir", this, [lista] { qDeleteAll(lista->selectedItems()); })
      ->setObjectName(QString("actexcluir") + tabela);
  tb->addAction("Excluir Todas", this, [lista] { lista->clear(); })->setObjectName(QString("actexcluirtodas") + tabela);
  l->addWidget(tb);
  l->addWidget(lista, 1);
  pgc_->addTab(p, QString::fromUtf8(titulo));
}

// Finds the list by its object name among the descendants of the dialog; a table name that pagina
// was not given yields null.
QTreeWidget* Tfrmfaturamentodlggerarprodutomensalidade::lista(const char* tabela) const {
  return findChild<QTreeWidget*>(QString("lsv") + tabela);
}

// Duplicates are found by comparing the text of the first column. That is exact, since the codes
// there are written by the same QString::number.
void Tfrmfaturamentodlggerarprodutomensalidade::adicionar(const char* tabela, std::int64_t codigo) {
  QTreeWidget* l = lista(tabela);
  const QString cd = QString::number(codigo);
  for (int i = 0; i < l->topLevelItemCount(); ++i)
    if (l->topLevelItem(i)->text(0) == cd) return;
  // The tree given to the constructor takes ownership of the item.
  new QTreeWidgetItem(l, {cd, qs(persistence::XRegistro::CodeToName(tabela, codigo))});
}

// Reads the codes back from the first column in the order shown. A list left empty gives an empty
// vector, and an untouched date gives a default core::Date instead of the year 1900.
void Tfrmfaturamentodlggerarprodutomensalidade::preencher(TFaturamentoProdutoMensalidadeR& r) const {
  auto codigos = [this](const char* tabela) {
    std::vector<std::int32_t> v;
    QTreeWidget* l = lista(tabela);
    for (int i = 0; i < l->topLevelItemCount(); ++i) v.push_back(l->topLevelItem(i)->text(0).toInt());
    return v;
  };
  r.produto = codigos("produto");
  r.cdtpcliente = codigos("tpcliente");
  r.cdtpclientemensalidade = codigos("tpclientemensalidade");
  r.cdcontrato = codigos("contrato");
  r.cdclientei = cdclientei_->value();
  r.cdclientef = cdclientef_->value();
  const QDate d = socio_->date();
  r.dtcadastrosocio = d == kSemData ? core::Date() : core::Date::fromCivil(d.year(), d.month(), d.day());
}

bool SelecionarProdutoMensalidade(TFaturamentoProdutoMensalidadeR& r, QWidget* parent) {
  Tfrmfaturamentodlggerarprodutomensalidade d(parent);
  // On cancel the request is left as the caller passed it.
  if (ui::view::executarDialogo(d) != QDialog::Accepted) return false;
  d.preencher(r);
  return true;
}

}  // namespace orvane::services::view
