#include "masterdata/customers/view/form_pessoa.h"

#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

#include "masterdata/customers/model/cliente.h"

namespace orvane::masterdata::view::pessoa {

namespace db = platform::db;
using ui::view::registro::campo;
using ui::view::registro::escolha;

Cabecalho cabecalho(QWidget* form, QVBoxLayout* raiz, db::Dataset& ds, const char* titulo, const char* campoNome,
                    QWidget* tipoPessoa) {
  Cabecalho c{};
  auto* cab = new QGridLayout;
  c.pnl = new QLabel(QString::fromUtf8(titulo), form);
  c.pnl->setObjectName("pnlcabecalho");
  QFont negrito = c.pnl->font();
  negrito.setBold(true);
  negrito.setPointSize(negrito.pointSize() + 2);
  c.pnl->setFont(negrito);
  cab->addWidget(c.pnl, 0, 0, 1, 6);
  cab->addWidget(new QLabel(QString::fromUtf8("Código"), form), 1, 0);
  c.edtcodigo = new QLineEdit(form);
  c.edtcodigo->setObjectName("edtcodigo");
  c.edtcodigo->setMaximumWidth(160);
  cab->addWidget(c.edtcodigo, 1, 1);
  cab->addWidget(new QLabel("Nome Fantasia", form), 1, 2);
  QWidget* nome = campo(ds, campoNome, form);
  cab->addWidget(nome, 1, 3);
  cab->addWidget(new QLabel("Tipo Pessoal", form), 1, 4);
  cab->addWidget(tipoPessoa, 1, 5);
  c.lblrzsocial = new QLabel(QString::fromUtf8("Razão Social"), form);
  c.lblrzsocial->setObjectName("lblrzsocial");
  cab->addWidget(c.lblrzsocial, 2, 2);
  QWidget* rz = campo(ds, "rzsocial", form);
  cab->addWidget(rz, 2, 3, 1, 3);
  // Tab walks code, trade name, person type, corporate name.
  QWidget::setTabOrder(c.edtcodigo, nome);
  QWidget::setTabOrder(nome, tipoPessoa);
  QWidget::setTabOrder(tipoPessoa, rz);
  cab->setColumnStretch(3, 1);
  raiz->addLayout(cab);
  c.pgc = new QTabWidget(form);
  c.pgc->setObjectName("pgc");
  raiz->addWidget(c.pgc, 1);
  return c;
}

QWidget* indicadorIE(db::Dataset& ds, QWidget* pai, const char* objeto) {
  return escolha(ds, "cdindiedest",
                 {{"1", "1 - CONTRIBUINTE"}, {"2", "2 - CONTRIBUINTE ISENTO"}, {"9", "9 - NÃO CONTRIBUINTE"}}, pai,
                 objeto);
}

namespace {
std::string opcao(const char* coluna) {
  try {
    return opcaoSessao(coluna);
  } catch (const std::exception&) {
    return {};
  }
}
}  // namespace
bool opcaoSim(const char* coluna) { return opcao(coluna) == "S"; }
bool opcaoNao(const char* coluna) { return opcao(coluna) == "N"; }

}  // namespace orvane::masterdata::view::pessoa
