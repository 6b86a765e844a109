/*
 * Runs the modal dialogs of a customer: a read-only financial summary, two editors of settings
 * kept one row per company and customer, and a picker of delivery addresses. Both editors take
 * their row from linhaDoCliente, bind widgets straight to its fields and write to the database
 * only after the dialog is accepted; any other ending drops the row and its cached updates. Where
 * a query is used it is declared before the dialog, so the bound widgets are destroyed while the
 * query still exists.
 */
#include "masterdata/customers/view/dialogos_cliente.h"

#include <QCheckBox>
#include <QDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/errors.h"
#include "masterdata/customers/controller/dialogos_cliente.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/editors.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/classe/registro.h"

namespace orvane::masterdata::view {

namespace db = platform::db;
namespace widgets = platform::widgets;

namespace {

// The customer's one row of a settings table, in edit (a new row with the
// customer's keys when there is none), stamped on post; written by
// db::applyUpdates.
void linhaDoCliente(db::Query& q, const char* tabela, std::int64_t cdempresa, std::int64_t cdcliente) {
  // A table name cannot be a bound parameter, so it is joined into the text; both callers pass a
  // literal. The keys do go in as parameters.
  q.setSql(std::string("select * from ") + tabela + " where cdempresa=:cdempresa and cdcliente=:cdcliente");
  q.setUpdateTable(tabela);
  q.setCachedUpdates(true);
  q.setParam("cdempresa", cdempresa);
  q.setParam("cdcliente", cdcliente);
  q.open();
  if (q.recordCount() == 1) {
    q.edit();
  } else {
    // A new row starts without keys, so they are set here; an existing row already matches them
    // through the where clause.
    q.insert();
    q.field("cdempresa").setInt64(cdempresa);
    q.field("cdcliente").setInt64(cdcliente);
  }
  // Runs when the caller posts, after the dialog was accepted, so the stamp belongs to the save
  // and not to the opening of the row.
  q.beforePost = [](db::Dataset& ds) { ui::TRegistro::set_update(ds); };
}

// "&Ok" (accepts) and "&Cancelar" (rejects) at the right of the dialog's
// layout; answers the Ok button.
QPushButton* okCancelar(QDialog& d, QBoxLayout& l) {
  // Both buttons are children of the dialog, which deletes them; the returned pointer is for the
  // caller to make Ok the default or to disable it, and must not outlive the dialog.
  auto* ok = new QPushButton("&Ok", &d);
  ok->setObjectName("btnok");
  auto* cancelar = new QPushButton("&Cancelar", &d);
  cancelar->setObjectName("btncancelar");
  auto* b = new QHBoxLayout;
  b->addStretch(1);
  b->addWidget(ok);
  b->addWidget(cancelar);
  l.addLayout(b);
  QObject::connect(ok, &QPushButton::clicked, &d, &QDialog::accept);
  QObject::connect(cancelar, &QPushButton::clicked, &d, &QDialog::reject);
  return ok;
}

}  // namespace

void dlgclientefinanceiro(std::int64_t cdcliente, QWidget* parent) {
  const EstatisticaFinanceira e = TControllerClienteDialogos::Financeiro(cdcliente);
  QDialog d(parent);
  d.setObjectName("frmdlgclientefinanceiro");
  d.setWindowTitle(QString::fromUtf8("Estatística Financeira do Cliente"));
  auto* l = new QVBoxLayout(&d);
  auto* grade = new QTreeWidget(&d);
  grade->setObjectName("vgd");
  grade->setColumnCount(2);
  grade->setHeaderHidden(true);
  // One colour serves the whole grid: green when the customer is up to date, red otherwise,
  // whatever the single line says.
  const QColor cor = e.emDia ? QColor(0, 128, 0) : QColor(255, 0, 0);
  QTreeWidgetItem* categoria = nullptr;
  std::string atual;
  for (const auto& linha : e.linhas) {
    // A category node opens whenever the category differs from the line before, so the lines must
    // arrive grouped: A, A, B gives two nodes, while A, B, A would give three.
    if (linha.categoria != atual) {
      atual = linha.categoria;
      categoria = new QTreeWidgetItem(grade, {QString::fromStdString(atual)});
      categoria->setExpanded(true);
    }
    auto* it = new QTreeWidgetItem(categoria, {QString::fromStdString(linha.rotulo), QString::fromStdString(linha.valor)});
    it->setForeground(0, cor);
    it->setForeground(1, cor);
  }
  grade->expandAll();
  grade->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  l->addWidget(grade, 1);
  auto* obs = new QGroupBox(QString::fromUtf8("Observação Financeiro"), &d);
  auto* lo = new QVBoxLayout(obs);
  auto* texto = new QPlainTextEdit(QString::fromStdString(e.observacao), obs);
  texto->setReadOnly(true);
  lo->addWidget(texto);
  l->addWidget(obs);
  auto* fechar = new QPushButton("&Fechar", &d);
  fechar->setObjectName("btnfechar");
  QObject::connect(fechar, &QPushButton::clicked, &d, &QDialog::accept);
  l->addWidget(fechar, 0, Qt::AlignRight);
  d.resize(560, 560);
  ui::view::executarDialogo(d);
}

// Answers true only once the row has been written. The customer comes first here, but
// linhaDoCliente takes the company first; both are 64-bit integers, so the compiler would not
// notice a swap.
bool ConfigurarClienteCTE(std::int64_t cdcliente, std::int64_t cdempresa, QWidget* parent) {
  db::Query q(persistence::session().confire());
  linhaDoCliente(q, "clientecte", cdempresa, cdcliente);
  // An emptied field reaches the controller as code 0, so its checks have to cope with 0 as
  // "nothing chosen".
  q.onValidate("cdfornecedor", [](db::Field& f) {
    TControllerClienteDialogos::Seguradora(f.isNull() ? 0 : f.asInt64());
  });
  q.onValidate("cdcondpagto", [](db::Field& f) { TControllerClienteDialogos::CondicaoCTE(f.isNull() ? 0 : f.asInt64()); });

  QDialog d(parent);
  d.setObjectName("frmclientecte");
  d.setWindowTitle(QString::fromUtf8("Configuração CTE"));
  auto* l = new QFormLayout(&d);
  // The field name doubles as the widget's object name, so renaming a column also changes the name
  // by which the editor is found.
  auto campo = [&](const char* nome, const char* rotulo) {
    auto* e = new widgets::DbEdit(q, nome, &d);
    e->setObjectName(nome);
    l->addRow(QString::fromUtf8(rotulo), e);
  };
  campo("cdfornecedor", "Seguradora");
  campo("nuapolice", "Apolice");
  campo("cdcondpagto", "Cond Pagto");
  campo("cdtpcobranca", "Cobrança");
  campo("pricmsduplicata", "% Acréscimo do ICMS no contas a receber do CTE");
  campo("nucontrato", "Nº Contrato");
  auto* obs = new widgets::DbMemo(q, "dsobservacaoremetente", &d);
  obs->setObjectName("dsobservacaoremetente");
  l->addRow(QString::fromUtf8("Observação Remetente"), obs);
  auto* traco = new widgets::DbCheckBox(q, "botraco", QString::fromUtf8("Substituir quebra de linha da observação por traço"), &d);
  traco->setObjectName("botraco");
  l->addRow(traco);
  auto* salvar = new QPushButton("&Salvar", &d);
  salvar->setObjectName("btnsalvar");
  auto* cancelar = new QPushButton("Cancelar", &d);
  cancelar->setObjectName("btncancelar");
  auto* b = new QHBoxLayout;
  b->addStretch(1);
  b->addWidget(salvar);
  b->addWidget(cancelar);
  l->addRow(b);
  QObject::connect(salvar, &QPushButton::clicked, &d, [&d, &q] {
    ui::view::acao(&d, [&] {
      // Takes the focus from the editor still being typed in, so that whatever it does on losing
      // focus happens before VerificarCTE reads the row.
      if (QWidget* w = d.focusWidget()) w->clearFocus();
      TControllerClienteDialogos::VerificarCTE(q);
      // Reached only if VerificarCTE returns normally; when it throws, the dialog is not accepted
      // and nothing is posted.
      d.accept();
    });
  });
  QObject::connect(cancelar, &QPushButton::clicked, &d, &QDialog::reject);
  if (ui::view::executarDialogo(d) != QDialog::Accepted) {
    // Two steps are needed: cancel leaves the edit or insert in progress, and cancelUpdates
    // discards what the query holds in its cache.
    q.cancel();
    q.cancelUpdates();
    return false;
  }
  // With cached updates on, post only completes the row in memory, after the stamp; applyUpdates
  // then sends it to the database, so the order cannot be reversed.
  q.post();
  db::applyUpdates(q.connection(), {&q});
  return true;
}

// Takes the company from the session, unlike ConfigurarClienteCTE, which is told it by the caller.
bool ConfigurarRetencao(std::int64_t cdcliente, QWidget* parent) {
  const std::int64_t cdempresa = persistence::session().cdempresa();
  db::Query q(persistence::session().confire());
  linhaDoCliente(q, "clienteretencao", cdempresa, cdcliente);

  QDialog d(parent);
  d.setObjectName("frmClienteRetencao");
  d.setWindowTitle(QString::fromUtf8("Configuração Retenção de Impostos"));
  auto* l = new QVBoxLayout(&d);
  // The first pair is spelled out because it gives the list its element type; the braces that
  // follow are converted to it.
  for (auto [nome, texto] : {std::pair{"boiss", "ISS"}, {"bopis", "PIS"}, {"bocofins", "COFINS"}, {"bocsll", "CSLL"}}) {
    auto* c = new widgets::DbCheckBox(q, nome, texto, &d);
    c->setObjectName(nome);
    l->addWidget(c);
  }
  okCancelar(d, *l)->setDefault(true);
  if (ui::view::executarDialogo(d) != QDialog::Accepted) {
    q.cancel();
    q.cancelUpdates();
    return false;
  }
  // An untouched box is stored as "N", as the box shows it.
  for (const char* nome : {"boiss", "bopis", "bocofins", "bocsll"})
    if (q.field(nome).isNull()) q.field(nome).setString("N");
  q.post();
  db::applyUpdates(q.connection(), {&q});
  return true;
}

// Takes the code as text and answers the chosen address code, also as text. Empty means no choice:
// a blank code, one with any non-digit such as "12a" or "-5", a cancelled dialog or a customer
// with no addresses.
std::string SelecionarEnderecoEntrega(const std::string& cdcliente, QWidget* parent) {
  if (cdcliente.empty() || cdcliente.find_first_not_of("0123456789") != std::string::npos) return {};
  db::Query q(persistence::session().confire());
  // The controller's select must supply the grid's columns below and also CDCLIENTEENTREGA, which
  // is not shown but is the value returned.
  q.open(TControllerClienteDialogos::SqlEnderecosEntrega(std::stoll(cdcliente)));
  QDialog d(parent);
  d.setObjectName("frmSelecionarEndereco");
  d.setWindowTitle(QString::fromUtf8("Selecionar Endereço"));
  auto* l = new QVBoxLayout(&d);
  auto* grade = new widgets::DataGrid(q, &d);
  grade->setObjectName("grd");
  grade->setReadOnly(true);
  std::vector<widgets::Column> cols;
  for (auto [f, c] : {std::pair{"NUFONE", "Fone"}, {"DSENDERECO", "Endereço"}, {"DSNUMERO", "Nº"},
                      {"NMBAIRRO", "Bairro"}, {"NMMUNICIPIO", "Município"}, {"SGUF", "UF"}, {"NUCEP", "CEP"}}) {
    widgets::Column col;
    col.field = f;
    col.caption = c;
    cols.push_back(col);
  }
  grade->setColumns(cols);
  l->addWidget(grade, 1);
  QPushButton* ok = okCancelar(d, *l);
  // With no addresses there is nothing to accept, so Ok is disabled; the row handler below checks
  // the same button and so follows the same rule.
  ok->setEnabled(!q.isEmpty());
  QObject::connect(grade, &widgets::DataGrid::rowActivated, &d, [&d, ok](db::Bookmark) {
    if (ok->isEnabled()) d.accept();
  });
  d.resize(720, 360);
  if (ui::view::executarDialogo(d) != QDialog::Accepted || q.isEmpty()) return {};
  // Read from the row the query stands on when the dialog closes, so nothing may move or close the
  // query between acceptance and this line.
  return q.field("CDCLIENTEENTREGA").asString();
}

}  // namespace orvane::masterdata::view
