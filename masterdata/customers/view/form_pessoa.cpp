#include "masterdata/customers/view/form_pessoa.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "masterdata/customers/model/cliente.h"

namespace orvane::masterdata::view::pessoa {

namespace db = platform::db;
using ui::view::registro::campo;
using ui::view::registro::escolha;

QLabel* cabecalho(QWidget* form, QGridLayout* grade, QLineEdit* edtcodigo, db::Dataset& ds, const char* campoNome,
                  QWidget* tipoPessoa) {
  grade->addWidget(new QLabel("Nome Fantasia", form), 1, 2);
  QWidget* nome = campo(ds, campoNome, form);
  grade->addWidget(nome, 1, 3);
  grade->addWidget(new QLabel("Tipo Pessoal", form), 1, 4);
  grade->addWidget(tipoPessoa, 1, 5);
  auto* lblrzsocial = new QLabel(QString::fromUtf8("Razão Social"), form);
  lblrzsocial->setObjectName("lblrzsocial");
  grade->addWidget(lblrzsocial, 2, 2);
  QWidget* rz = campo(ds, "rzsocial", form);
  grade->addWidget(rz, 2, 3, 1, 3);
  QWidget::setTabOrder(edtcodigo, nome);
  QWidget::setTabOrder(nome, tipoPessoa);
  QWidget::setTabOrder(tipoPessoa, rz);
  grade->setColumnStretch(3, 1);
  return lblrzsocial;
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
