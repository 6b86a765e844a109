#include "masterdata/customers/view/form_pessoa.h"

#include <QAction>
#include <QCursor>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include "core/text.h"
#include "masterdata/customers/model/cliente.h"
#include "reports/menu/controller/menu_relat.h"
#include "reports/menu/view/menu_relat.h"
#include "reports/print/classe/print.h"
#include "ui/dialogs/view/dialogo.h"

namespace orvane::masterdata::view::pessoa {

namespace db = platform::db;
using ui::view::registro::campo;
using ui::view::registro::escolha;

QLabel* cabecalho(QWidget* form, QGridLayout* grade, QLineEdit* edtcodigo, db::Dataset& ds, const char* campoNome,
                  QWidget* tipoPessoa, const char* rotuloNome) {
  auto* lblnome = new QLabel(QString::fromUtf8(rotuloNome), form);
  grade->addWidget(lblnome, 1, 2);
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
                 {{"1", "1 - CONTRIBUINTE"}, {"2", "2 - CONTRIBUINTE ISENTO"}, {"3", "3 - NÃO CONTRIBUINTE"}}, pai,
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

QAction* menuImprimir(QWidget* form, QToolBar* barra, db::Dataset& ds, const std::string& tabela,
                      const std::vector<Impressao>& impressoes, QAction* antes) {
  auto* act = new QAction(QStringLiteral("Imprimir"), form);
  act->setObjectName("actimprimir");
  act->setShortcut(QKeySequence(QStringLiteral("Ctrl+I")));
  act->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  auto* menu = new QMenu(form);
  menu->setObjectName("pumimprimir");
  const std::string chave = "cd" + tabela;
  for (const Impressao& i : impressoes) {
    QAction* a = menu->addAction(QString::fromStdString(i.texto));
    a->setObjectName(QString::fromStdString("actimprimir" + std::to_string(i.cdreport)));
    QObject::connect(a, &QAction::triggered, form, [form, &ds, chave, i] {
      ui::view::acao(form, [&ds, chave, i] {
        if (!ds.active() || ds.isEmpty() || ds.editing() || !ds.hasField(chave) || ds.field(chave).isNull()) return;
        reports::TfrmPrint::print(i.cdreport, i.condicao(ds.field(chave).asInt64()));
      });
    });
  }
  act->setMenu(menu);
  QObject::connect(act, &QAction::triggered, form, [menu] { menu->popup(QCursor::pos()); });
  form->addAction(act);
  if (barra) {
    if (antes && barra->actions().contains(antes)) barra->insertAction(antes, act);
    else barra->addAction(act);
    if (auto* b = qobject_cast<QToolButton*>(barra->widgetForAction(act))) b->setPopupMode(QToolButton::InstantPopup);
  }
  // The user reports of the form, on the record shown.
  reports::view::TDTModuleMenuRelat::NomearDados(form, "qry", ds);
  reports::view::TDTModuleMenuRelat::AdicionarRelatoriosUsuario(
      "", act, reports::TMenuRelat::CodigoFormulario(form->objectName().toStdString()), tabela, &ds);
  return act;
}

}  // namespace orvane::masterdata::view::pessoa
