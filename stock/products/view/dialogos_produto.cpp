/*
 * Runs small modal dialogs that edit the one row a product has in a side table, keyed by company
 * and product. The base constructor opens that row, or appends one with its keys filled in, so the
 * derived constructors can bind their editors to a dataset that already accepts input. The derived
 * classes only fill the body widget and set up its keys and focus colours. Storing happens in the
 * base's OK handler while the dialog is still open, and executar() drops whatever was not stored.
 */
#include "stock/products/view/dialogos_produto.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/text.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/widgets/editors.h"
#include "stock/products/view/produto_campos.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/classe/registro.h"
#include "ui/record/view/form_registro.h"

namespace orvane::stock::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using namespace ui::view::registro;
using persistence::session;

TfrmProdutoLinha::TfrmProdutoLinha(const std::string& tabela, std::int32_t cdproduto, const char* titulo,
                                   QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(QString::fromUtf8(titulo));
  qry_ = std::make_unique<db::Query>(session().confire());
  // A table name cannot be bound as a parameter, so it is joined into the text after
  // checkSqlIdentifier; the two keys are bound below.
  qry_->setSql("SELECT * FROM " + core::checkSqlIdentifier(tabela) + " WHERE cdempresa=:cdempresa AND cdproduto=:cdproduto");
  qry_->setUpdateTable(tabela);
  qry_->setParam("cdempresa", session().cdempresa());
  qry_->setParam("cdproduto", std::int64_t{cdproduto});
  qry_->open();
  // Any count other than one takes the append branch. The new row gets both keys here because the
  // derived dialogs have no editor for them.
  if (qry_->recordCount() == 1) {
    qry_->edit();
  } else {
    qry_->append();
    qry_->field("cdempresa").setInt64(session().cdempresa());
    qry_->field("cdproduto").setInteger(cdproduto);
  }
  auto* l = new QVBoxLayout(this);
  corpo_ = new QWidget(this);
  l->addWidget(corpo_);
  auto* botoes = new QHBoxLayout;
  botoes->addStretch(1);
  ok_ = new QPushButton(QStringLiteral("&Ok"), this);
  ok_->setObjectName("btnok");
  ok_->setDefault(true);
  cancelar_ = new QPushButton(QStringLiteral("&Cancelar"), this);
  cancelar_->setObjectName("btncancelar");
  botoes->addWidget(ok_);
  botoes->addWidget(cancelar_);
  l->addLayout(botoes);
  // The stamp comes before post() so that it goes out in the same write. accept() comes last: when
  // post() throws it is not reached, and the dialog stays open with what was typed.
  connect(ok_, &QPushButton::clicked, this, [this] {
    ui::view::acao(this, [this] {
      ui::TRegistro::set_update(*qry_);
      qry_->post();
      accept();
    });
  });
  connect(cancelar_, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmProdutoLinha::~TfrmProdutoLinha() = default;

bool TfrmProdutoLinha::executar() {
  // Accepted already means stored, since the OK handler posts before it accepts. Every other way
  // of closing ends in the cancel below.
  const bool ok = ui::view::executarDialogo(*this) == QDialog::Accepted;
  // Closing without "&Ok" leaves nothing behind.
  if (!ok && qry_->editing()) qry_->cancel();
  return ok;
}

TfrmProdutoCombustivel::TfrmProdutoCombustivel(std::int32_t cdproduto, QWidget* parent)
    : TfrmProdutoLinha("produtocombustivel", cdproduto, "Configuração do Combustível", parent) {
  setObjectName("frmprodutocombustivel");
  db::Dataset& ds = qry();
  Grade g{new QGridLayout(corpo()), corpo()};
  g.par("Código", campo(ds, "cdanp", corpo()));
  g.par("UF Consumo", lookup(ds, "cduf", "uf", corpo(), "sguf"));
  g.par("Descr.", campo(ds, "descanp", corpo()), 2);
  for (auto [rotulo, c] : {std::pair{"% Gás", "pmixgn"}, std::pair{"% GLP", "pglp"}, std::pair{"% GNN", "pgnn"},
                           std::pair{"% GNI", "pgni"}})
    g.par(rotulo, campos::numero(ds, c, corpo(), ""));
  g.par("Vl Partida", campos::numero(ds, "vpart", corpo(), "###,###,##0.00"));
  // The editors are looked up by object name, here the column name; a name without a widget is
  // passed over.
  for (const char* c : {"cdanp", "descanp", "pmixgn", "pglp", "pgnn", "pgni", "vpart"})
    if (QWidget* w = findChild<QWidget*>(c)) widgets::installFocusColors(w);
  enterComoTab(this);
}

// The result of executar() is not needed: by then the row is either posted or cancelled.
void TfrmProdutoCombustivel::Exibir(std::int32_t cdproduto) {
  TfrmProdutoCombustivel f(cdproduto);
  f.executar();
}

TfrmProdutoEquipamento::TfrmProdutoEquipamento(std::int32_t cdproduto, QWidget* parent)
    : TfrmProdutoLinha("produtoequipamento", cdproduto, "Configuiração do Equipamento", parent) {
  setObjectName("frmprodutoequipamento");
  db::Dataset& ds = qry();
  Grade g{new QGridLayout(corpo()), corpo()};
  g.par("Marca", lookup(ds, "cdmarca", "marca", corpo()));
  g.par("Modelo", lookup(ds, "cdmodelo", "modelo", corpo()));
  g.par("Part Number", campo(ds, "dspartnumber", corpo()), 2);
  g.par("Grau Proteção (IP)", lookup(ds, "cdgrauprotecao", "grauprotecao", corpo()));
  QWidget* garantia = campos::numero(ds, "qtgarantia", corpo(), "");
  g.par("Garantia", garantia);
  if (QWidget* w = findChild<QWidget*>("dspartnumber")) widgets::installFocusColors(w);
  enterComoTab(this);
  // Enter in "Garantia" stays there.
  aoEvento(garantia, [](QEvent* e) {
    if (e->type() != QEvent::KeyPress) return false;
    // Qt reports the main key as Key_Return and the keypad key as Key_Enter, so both are tested;
    // other keys return false and go on as usual.
    const int k = static_cast<QKeyEvent*>(e)->key();
    return k == Qt::Key_Return || k == Qt::Key_Enter;
  });
}

void TfrmProdutoEquipamento::Exibir(std::int32_t cdproduto) {
  TfrmProdutoEquipamento f(cdproduto);
  f.executar();
}

}  // namespace orvane::stock::view
