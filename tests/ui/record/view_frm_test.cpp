// Screen look-ups of the shared form helpers: bands of a banded grid, nodes
// of a tree and the report title of a node.
#include <gtest/gtest.h>

#include <QTreeWidget>

#include "platform/db/dataset.h"
#include "platform/widgets/datagrid.h"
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
