/*
 * Edits one company's F100 defaults in a modal dialog and hooks its two variants, payables and
 * receivables, into the company form's options. An option calls the static ExibirEmpresaF100,
 * which builds the dialog of its own class and hands over to Exibir. There the edit right is
 * checked, the query is reopened for the company, and its row is put in edit or appended. The
 * editors are bound to that same query, so what is typed lands in the pending row; btnOkClick
 * posts it, and closing any other way cancels it.
 */
#include "sped/ui/view/empresa_f100.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/errors.h"
#include "masterdata/company/model/empresa.h"
#include "persistence/sessioncontext.h"
#include "persistence/model/main.h"
#include "platform/db/query.h"
#include "platform/widgets/editors.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/classe/form_rights.h"
#include "ui/record/view/campos_valor.h"
#include "ui/record/view/form_registro.h"

namespace orvane::sped::view {

namespace db = platform::db;
using namespace ui::view::registro;
using persistence::session;

namespace {

// A tax-situation list keyed by its "nu" code (the generic lookup keys by "cd" + table).
QWidget* situacao(db::Dataset& ds, const char* campo, const std::string& tabela, QWidget* pai) {
  // The bound column and the list's key share the name campo, and the text shown comes from "nm"
  // plus the table: "nustpis" with "stpis" shows nmstpis.
  auto* c = new platform::widgets::DbLookupCombo(ds, campo, persistence::dtmmain().RetornarDataSourceTabela(tabela),
                                                 campo, "nm" + tabela, pai);
  c->setObjectName(QString::fromStdString(std::string("cbx") + campo));
  return c;
}

// A rate box of a rate's width: the situation above it takes the row.
QWidget* aliquota(QWidget* w) {
  // Measured from a ten-character sample in the widget's own font, so the limit follows the font
  // instead of being a fixed size.
  w->setMaximumWidth(w->fontMetrics().horizontalAdvance(QStringLiteral("0000000,00")) + 16);
  return w;
}

}  // namespace

Tfrmempresaf100::Tfrmempresaf100(const std::string& tabela, QWidget* parent)
    : QDialog(parent), tabela_(tabela), qry_(std::make_unique<db::Query>(session().confire())) {
  setObjectName(QString::fromStdString("frm" + tabela));
  setWindowTitle(QStringLiteral("Registro F100"));
  qry_->setSql("select * from " + tabela_ + " where cdempresa=:cdempresa");
  qry_->setUpdateTable(tabela_);
  // Opened for company -1 so that the query is already open when the editors below are bound to
  // it; Exibir sets the real company later.
  qry_->setParam("cdempresa", std::int64_t{-1});
  qry_->open();
  auto* raiz = new QVBoxLayout(this);
  Grade pis = grupo("PIS", "gbxpis", this);
  pis.par("Situação Tributária", situacao(*qry_, "nustpis", "stpis", this), 2);
  pis.par("Alíquota", aliquota(valor(*qry_, "alpis", this)));
  raiz->addWidget(pis.dono);
  Grade cofins = grupo("COFINS", "gbxcofins", this);
  cofins.par("Situação Tributária", situacao(*qry_, "nustcofins", "stcofins", this), 2);
  cofins.par("Alíquota", aliquota(valor(*qry_, "alcofins", this)));
  raiz->addWidget(cofins.dono);
  Grade outros = grupo("Outros", "gbxoutros", this);
  outros.par("Natureza Base de Cálculo", lookup(*qry_, "cdnat_bc_cred", "nat_bc_cred", this), 2);
  outros.par("Indicador de Origem de Crédito", lookup(*qry_, "cdind_orig_cred", "ind_orig_cred", this), 2);
  outros.par("Plano Contas 0500 PIS/COFINS", lookup(*qry_, "cdplcontabil0500", "plcontabil0500", this), 2);
  outros.par("Tipo de Data", escolha(*qry_, "tpdata", {{"B", "Baixa"}, {"E", "Entrada"}}, this, "cbxtpdata"), 2);
  raiz->addWidget(outros.dono);
  // The lists as wide as their longest name, so the chosen situation or
  // nature reads whole rather than cut at the list's first width.
  for (QComboBox* c : findChildren<QComboBox*>()) c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  // Edit boxes turn light yellow while focused.
  for (const char* c : {"alpis", "alcofins"})
    if (QWidget* w = findChild<QWidget*>(c)) platform::widgets::installFocusColors(w);
  auto* botoes = new QHBoxLayout;
  auto* ok = new QPushButton(QStringLiteral("&OK"), this);
  ok->setObjectName(QStringLiteral("btnok"));
  ok->setDefault(true);
  auto* cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
  cancelar->setObjectName(QStringLiteral("btncancelar"));
  // Without auto-default, focusing this button does not take the default role from OK, so Enter
  // still confirms.
  cancelar->setAutoDefault(false);
  botoes->addStretch(1);
  botoes->addWidget(ok);
  botoes->addWidget(cancelar);
  raiz->addLayout(botoes);
  connect(ok, &QPushButton::clicked, this, [this] { ui::view::acao(this, [this] { btnOkClick(); }); });
  connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
}

Tfrmempresaf100::~Tfrmempresaf100() = default;

void Tfrmempresaf100::btnOkClick() {
  // Posting comes before accept(): if post() throws, the dialog has not been accepted and stays
  // open.
  if (qry_->editing()) qry_->post();
  accept();
}

bool Tfrmempresaf100::Exibir(std::int64_t cdempresa) {
  // Checked before the query is touched, so a user without the right gets the error and no row is
  // opened or appended.
  const ui::FormRights direitos = ui::FormRights::ofSession("frmempresa");
  if (!direitos.mayEnable("acteditar") || !direitos.mayShow("acteditar"))
    throw core::ValidationError("Usuário sem permissão para alterar a empresa.");
  qry_->close();
  qry_->setParam("cdempresa", cdempresa);
  qry_->open();
  if (qry_->isEmpty()) {
    // The company has no row yet. Its key is set here because no editor shows it, and the date
    // type starts as "B", the list's "Baixa".
    qry_->append();
    qry_->field("cdempresa").setInt64(cdempresa);
    qry_->field("tpdata").setString("B");
  } else {
    qry_->edit();
  }
  const bool ok = ui::view::executarDialogo(*this) == QDialog::Accepted;
  // Drops the pending row, so a row appended for a company without one is not inserted when the
  // user gives up.
  if (!ok && qry_->editing()) qry_->cancel();
  return ok;
}

bool Tfrmempresaf100::ExibirEmpresaF100(std::int64_t cdempresa) {
  Tfrmempresaf100 d;
  return d.Exibir(cdempresa);
}

// Hides the base's static method of the same name. Building the derived class is what selects
// empresaf100duplicata; from there on the path is the shared Exibir.
bool Tfrmempresaf100Duplicata::ExibirEmpresaF100(std::int64_t cdempresa) {
  Tfrmempresaf100Duplicata d;
  return d.Exibir(cdempresa);
}

void registrarEmpresaF100() {
  masterdata::registrarOpcaoEmpresa("actf100", [](std::int64_t c) { return Tfrmempresaf100::ExibirEmpresaF100(c); });
  masterdata::registrarOpcaoEmpresa("actf100duplicata",
                                    [](std::int64_t c) { return Tfrmempresaf100Duplicata::ExibirEmpresaF100(c); });
}

}  // namespace orvane::sped::view
