#include "invoicing/dialogs/view/profissao_setor.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/errors.h"
#include "core/text.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "platform/widgets/editors.h"
#include "sales/orders/controller/documentos_pedido.h"
#include "ui/dialogs/view/dialogo.h"

namespace orvane::invoicing::view {

namespace {

// The rows of a company table by name, each keyed by its code.
QComboBox* lista(QWidget* pai, const char* nome, const std::string& tabela) {
  auto* c = new QComboBox(pai);
  c->setObjectName(QString::fromUtf8(nome));
  platform::db::Query q(persistence::session().confire());
  q.setSql("select cd" + tabela + ", nm" + tabela + " from " + tabela + " where cdempresa=:e order by nm" + tabela);
  q.setParam("e", persistence::session().cdempresa());
  q.open();
  for (q.first(); !q.eof(); q.next())
    c->addItem(QString::fromStdString(q.field(1).asString()), QVariant::fromValue<qlonglong>(q.field(0).asInt64()));
  c->setCurrentIndex(-1);
  platform::widgets::installFocusColors(c);
  return c;
}

std::string codigo(const QComboBox* c) {
  return c->currentIndex() < 0 ? std::string() : std::to_string(c->currentData().toLongLong());
}

}  // namespace

Tfrmdglgerardevolucaosaida::Tfrmdglgerardevolucaosaida(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmdglgerardevolucaosaida"));
  setWindowTitle(QString::fromUtf8("Alterar profissão e setor"));
  auto* raiz = new QVBoxLayout(this);
  auto* campos = new QFormLayout;
  profissao_ = lista(this, "cbxcdprofissao", "profissao");
  setor_ = lista(this, "cbxcdsetor", "setor");
  campos->addRow(QString::fromUtf8("Profissão"), profissao_);
  campos->addRow(QStringLiteral("Setor"), setor_);
  raiz->addLayout(campos);
  auto* botoes = new QHBoxLayout;
  auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
  ok->setObjectName(QStringLiteral("btnok"));
  ok->setDefault(true);
  auto* cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
  cancelar->setObjectName(QStringLiteral("btncancelar"));
  botoes->addStretch(1);
  botoes->addWidget(ok);
  botoes->addWidget(cancelar);
  raiz->addLayout(botoes);
  connect(ok, &QPushButton::clicked, this, [this] { btnOkClick(); });
  connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void Tfrmdglgerardevolucaosaida::btnOkClick() {
  ui::view::acao(this, [this] {
    for (QComboBox* c : {profissao_, setor_}) {
      if (c->currentIndex() >= 0) continue;
      c->setFocus();
      throw core::ValidationError((c == profissao_ ? std::string("Profissão") : std::string("Setor")) +
                                  " é um campo obrigatório.");
    }
    accept();
  });
}

bool Tfrmdglgerardevolucaosaida::Executar(std::string& cdprofissao, std::string& cdsetor) {
  Tfrmdglgerardevolucaosaida d;
  if (ui::view::executarDialogo(d) != QDialog::Accepted) return false;
  cdprofissao = codigo(d.profissao_);
  cdsetor = codigo(d.setor_);
  return true;
}

void registrarDialogosPedido() {
  sales::documentosPedido().profissaoSetor = [](std::string& cdprofissao, std::string& cdsetor) {
    return Tfrmdglgerardevolucaosaida::Executar(cdprofissao, cdsetor);
  };
}

}  // namespace orvane::invoicing::view
