/*
 * Asks for a profession and a sector in a small modal dialog, both boxes filled from lists of the
 * main data module. btnOkClick() refuses an empty choice and keeps the dialog open, so Executar()
 * writes to the caller's strings only when both codes are there.
 */
#include "invoicing/invoices/view/dialogo_gerardevolucaosaida.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/interaction.h"
#include "persistence/model/main.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "platform/widgets/editors.h"
#include "ui/dialogs/view/dialogo.h"

namespace orvane::invoicing::view {

namespace db = platform::db;

// Defined here so the header needs no combo box type; the destructor is defaulted in this file
// because unique_ptr needs the complete struct to delete it.
struct Tfrmdglgerardevolucaosaida::Caixas {
  QComboBox* profissao = nullptr;
  QComboBox* setor = nullptr;
};

namespace {

// A box listing a table's names by code (the main data module's list), empty first.
QComboBox* caixaLista(const std::string& tabela, const char* nome, QWidget* pai) {
  auto* c = new QComboBox(pai);
  c->setObjectName(nome);
  // The query belongs to the data module and is only borrowed: the walk leaves its cursor at the
  // end.
  db::Query& lista = persistence::dtmmain().RetornarDataSourceTabela(tabela);
  // The empty entry carries an empty code, which is what btnOkClick() recognises as not chosen.
  c->addItem(QString(), QString());
  for (lista.first(); !lista.eof(); lista.next())
    c->addItem(QString::fromStdString(lista.field("nm" + tabela).asString()),
               QString::fromStdString(lista.field("cd" + tabela).asString()));
  c->setCurrentIndex(0);
  platform::widgets::installFocusColors(c);
  return c;
}

// The code is kept and returned as text, unlike a numeric code where 0 would mean none.
std::string codigo(const QComboBox* c) { return c->currentData().toString().toStdString(); }

}  // namespace

Tfrmdglgerardevolucaosaida::Tfrmdglgerardevolucaosaida(QWidget* parent)
    : QDialog(parent), caixas_(std::make_unique<Caixas>()) {
  setObjectName("frmdglgerardevolucaosaida");
  setWindowTitle(QString::fromUtf8("Alterar profissão e setor"));
  auto* l = new QVBoxLayout(this);
  auto* g = new QGridLayout;
  caixas_->profissao = caixaLista("profissao", "cbxcdprofissao", this);
  caixas_->setor = caixaLista("setor", "cbxcdsetor", this);
  g->addWidget(new QLabel(QString::fromUtf8("Profissão"), this), 0, 0);
  g->addWidget(caixas_->profissao, 0, 1);
  g->addWidget(new QLabel(QStringLiteral("Setor"), this), 1, 0);
  g->addWidget(caixas_->setor, 1, 1);
  l->addLayout(g);
  auto* caixa = new QDialogButtonBox(this);
  QPushButton* ok = caixa->addButton(QStringLiteral("&Ok"), QDialogButtonBox::AcceptRole);
  ok->setObjectName("btnok");
  ok->setDefault(true);
  caixa->addButton(QStringLiteral("&Cancelar"), QDialogButtonBox::RejectRole)->setObjectName("btncancelar");
  connect(caixa, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(ok, &QPushButton::clicked, this, [this] { btnOkClick(); });
  l->addWidget(caixa);
}

Tfrmdglgerardevolucaosaida::~Tfrmdglgerardevolucaosaida() = default;

std::string Tfrmdglgerardevolucaosaida::profissao() const { return codigo(caixas_->profissao); }
std::string Tfrmdglgerardevolucaosaida::setor() const { return codigo(caixas_->setor); }

void Tfrmdglgerardevolucaosaida::btnOkClick() {
  // The boxes are checked in screen order and the first empty one ends the check, so the person
  // gets one message at a time with the focus already on the box to fill.
  for (auto [caixa, nome] : {std::pair{caixas_->profissao, "Profissão"}, std::pair{caixas_->setor, "Setor"}})
    if (codigo(caixa).empty()) {
      caixa->setFocus();
      persistence::session().interaction().error(std::string(nome) + " é um campo obrigatório.");
      return;
    }
  accept();
}

bool Tfrmdglgerardevolucaosaida::Executar(std::string& cdprofissao, std::string& cdsetor, QWidget* parent) {
  Tfrmdglgerardevolucaosaida d(parent);
  // Both strings are written after this test, so closing the dialog in any way but OK leaves them
  // untouched.
  if (ui::view::executarDialogo(d) != QDialog::Accepted) return false;
  cdprofissao = d.profissao();
  cdsetor = d.setor();
  return true;
}

}  // namespace orvane::invoicing::view
