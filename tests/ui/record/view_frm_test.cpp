// Screen look-ups of the shared form helpers: bands of a banded grid, nodes
// of a tree and the report title of a node.
#include <gtest/gtest.h>

#include <QGridLayout>
#include <QLineEdit>
#include <QTreeWidget>

#include "platform/db/dataset.h"
#include "platform/widgets/datagrid.h"
#include "ui/record/view/campos_documento.h"
#include "ui/record/view/frm.h"

namespace orvane::uitest {
namespace {

namespace db = platform::db;
namespace widgets = platform::widgets;

TEST(FrmTela, BandsAreFoundByCaptionInColumnOrder) {
  db::Dataset ds;
  ds.defineFields({db::FieldDef::of("a", db::FieldType::Integer), db::FieldDef::of("b", db::FieldType::Integer),
                   db::FieldDef::of("c", db::FieldType::Integer), db::FieldDef::of("d", db::FieldType::Integer)});
  ds.open();
  widgets::DataGrid grid(ds);
  std::vector<widgets::Column> colunas(4);
  const char* campos[] = {"a", "b", "c", "d"};
  const char* bandas[] = {"Pedido", "Pedido", "", "Entrega"};
  for (int i = 0; i < 4; ++i) {
    colunas[i].field = campos[i];
    colunas[i].band = bandas[i];
  }
  grid.setColumns(colunas);
  for (auto [nome, indice] : {std::pair{"Pedido", 0}, {"ENTREGA", 1}, {"", -1}, {"Cliente", -1}}) {
    EXPECT_EQ(ui::view::IndexTView(nome, grid), indice) << nome;
    EXPECT_EQ(ui::view::get_index(nome, grid), indice) << nome;
  }
}

// A caption with a box and a box beside it (a code and its name): Tab goes
// from the box to the one beside it and on to the next pair, as a person reads
// them, also where the box beside was made first.
TEST(FrmTela, TheBoxBesideAPairsBoxFollowsItInTheFocusOrder) {
  QWidget form;
  auto* g = new QGridLayout(&form);
  sales::view::documento::Pares p{g, &form, 2};
  auto caixa = [&form](const char* nome) {
    auto* e = new QLineEdit(&form);
    e->setObjectName(nome);
    return e;
  };
  QLineEdit* antes = caixa("antes");
  QLineEdit* nome = caixa("nome");  // made before its code box
  QLineEdit* codigo = caixa("codigo");
  QLineEdit* depois = caixa("depois");
  p.par("lblantes", "Antes", antes);
  p.par("lblcodigo", "Código", codigo, nome);
  p.par("lbldepois", "Depois", depois);
  std::vector<QString> ordem;
  for (QWidget* w = antes; ordem.size() < 4; w = w->nextInFocusChain())
    if (qobject_cast<QLineEdit*>(w)) ordem.push_back(w->objectName());
  EXPECT_EQ(ordem, (std::vector<QString>{"antes", "codigo", "nome", "depois"}));
}

TEST(FrmTela, NodesOfATextAreDeletedAtEveryLevelAndANodeNamesItsReport) {
  QTreeWidget arvore;
  auto* vendas = new QTreeWidgetItem(&arvore, QStringList{"Vendas"});
  auto* mensal = new QTreeWidgetItem(vendas, QStringList{"Mensal"});
  auto* clientes = new QTreeWidgetItem(mensal, QStringList{"Clientes"});
  auto* fundo = new QTreeWidgetItem(clientes, QStringList{"Detalhe"});
  new QTreeWidgetItem(vendas, QStringList{"Apagar"});
  new QTreeWidgetItem(mensal, QStringList{"Apagar"});
  new QTreeWidgetItem(&arvore, QStringList{"Apagar"});

  QTreeWidgetItem* itens[] = {vendas, mensal, clientes, fundo};
  const char* titulos[] = {"Consulta \\ Vendas", "Consulta \\ Vendas \\ Mensal",
                           "Consulta \\ Vendas \\ Mensal \\ Clientes", ""};
  for (int i = 0; i < 4; ++i) {
    const QModelIndex no = arvore.indexFromItem(itens[i]);
    EXPECT_EQ(ui::view::NomeRelatorioDaConsulta("Consulta", no), titulos[i]) << i;
  }

  ui::view::ExcluirItemTreeview(&arvore, "Apagar");
  EXPECT_EQ(arvore.topLevelItemCount(), 1);
  EXPECT_EQ(vendas->childCount(), 1);
  EXPECT_EQ(mensal->childCount(), 1);
  EXPECT_EQ(arvore.findItems("Apagar", Qt::MatchExactly | Qt::MatchRecursive).size(), 0);
  ui::view::ExcluirItemTreeview(nullptr, "Apagar");
}

}  // namespace
}  // namespace orvane::uitest
