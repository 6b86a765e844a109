/*
 * Edits one account or cost centre in a form whose fields are bound to the query of a
 * TPropriedadesPlconta. The constructor creates that record first, because the caption, the
 * editors and the choice of rows are read from it. dlgPlconta runs the dialog and then confirms or
 * cancels the record, so the two buttons themselves only end the dialog.
 */
#include "accounting/manager/view/financeiro_plconta.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "accounting/manager/controller/propriedades.h"
#include "platform/db/query.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/view/form_registro.h"

namespace orvane::accounting::view {

namespace reg = ui::view::registro;

Tfrmplconta::Tfrmplconta(const std::string& atbl, std::int64_t acodigo, QWidget* parent)
    : QDialog(parent), reg_(std::make_unique<TPropriedadesPlconta>(atbl, acodigo)) {
  setObjectName("frmplconta");
  setWindowTitle(QString::fromStdString(reg_->caption()));
  platform::db::Query& q = reg_->qry();
  auto* grade = new QGridLayout(this);
  // Adds a label and its editor as one grid row; the label is returned so that the nature row can
  // be hidden whole.
  auto par = [&](int r, const char* titulo, QWidget* w, const char* nome, const char* rotulo = nullptr) {
    w->setObjectName(nome);
    auto* l = new QLabel(QString::fromUtf8(titulo), this);
    if (rotulo) l->setObjectName(rotulo);
    l->setBuddy(w);
    grade->addWidget(l, r, 0);
    grade->addWidget(w, r, 1);
    return l;
  };
  // The field names follow the table, "nmcntcusto" for "cntcusto", while the widget names stay
  // those of "plconta" for both tables.
  par(0, "Nome", reg::campo(q, ("nm" + atbl).c_str(), this, true), "edtnmplconta");
  par(1, "Descrição", reg::memo(q, ("ds" + atbl).c_str(), this), "memdsplconta");
  QWidget* natureza = nullptr;
  QLabel* lblnatureza = nullptr;
  if (reg_->contas()) {
    natureza = reg::lookup(q, "cdnatureza", "natureza", this, "nmnatureza", "cbxcdnatureza");
    lblnatureza = par(2, "Natureza", natureza, "cbxcdnatureza", "lblcdnatureza");
  }
  auto* ativar = reg::marca(q, "boativar", "Ativar", this);
  ativar->setObjectName("ckbBOATIVAR");
  grade->addWidget(ativar, 3, 1);
  if (reg_->contas()) {
    auto* dre = reg::marca(q, "bodre", "Considerar na DRE", this);
    dre->setObjectName("ckbbodre");
    grade->addWidget(dre, 4, 1);
    dre->setVisible(reg_->mostraDre());
  }
  // Null for cost centres, which get no nature row. For an account that is not a root the row is
  // built but hidden.
  if (natureza) {
    natureza->setVisible(reg_->mostraNatureza());
    lblnatureza->setVisible(reg_->mostraNatureza());
  }
  auto* ok = new QPushButton(QString::fromUtf8("&Ok"), this);
  ok->setObjectName("btnok");
  ok->setDefault(true);
  auto* cancelar = new QPushButton(QString::fromUtf8("&Cancelar"), this);
  cancelar->setObjectName("btncancelar");
  grade->addWidget(ok, 5, 0);
  grade->addWidget(cancelar, 5, 1);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
}

Tfrmplconta::~Tfrmplconta() = default;

std::int64_t Tfrmplconta::dlgPlconta(const std::string& atbl, std::int64_t acodigo, QWidget* parent) {
  Tfrmplconta d(atbl, acodigo, parent);
  if (ui::view::executarDialogo(d) == QDialog::Accepted) return d.registro().Confirmar();
  d.registro().Cancelar();
  // A cancelled new root gives back the 0 it came with, which registerForms reads as nothing
  // created.
  return acodigo;
}

}  // namespace orvane::accounting::view
