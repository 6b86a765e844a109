// A search window with a grouped result, as a person sees it: the developer
// check behind scripts/screenshot-grid (run under Xvfb; not a test).
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <clocale>
#include <cstdio>

#include "platform/db/dataset.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/gridmodel.h"

namespace db = orvane::platform::db;
namespace w = orvane::platform::widgets;
namespace core = orvane::core;

// Fills a dataset in memory, builds the window over it and saves one picture to the path in the
// first argument, or grid.png without one. Returns 0 when the picture was written and 1 when it
// was not.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // On Unix QApplication takes the locale from the environment, so this has to come after it;
  // otherwise the C number functions could expect a decimal comma.
  std::setlocale(LC_NUMERIC, "C");
  QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("grid.png");

  // Declared before the window, so the grid inside the window is destroyed first and never
  // outlives its data.
  db::Dataset ds;
  std::vector<db::FieldDef> defs = {
      db::FieldDef::of("nupedido", db::FieldType::Integer), db::FieldDef::text("nmcliente", 40),
      db::FieldDef::of("dtemissao", db::FieldType::Date),   db::FieldDef::text("nmvendedor", 30),
      db::FieldDef::of("qtitem", db::FieldType::Double),    db::FieldDef::numeric("vltotal", 4),
      db::FieldDef::text("boentregue", 1),                  db::FieldDef::of("nucor", db::FieldType::Integer)};
  const char* captions[] = {"Pedido", "Cliente", "Emissão", "Vendedor", "Qtde", "Total", "Entregue", "Cor"};
  // Captions are matched by position: a field added to defs needs its caption at the same place in
  // the array.
  for (std::size_t i = 0; i < defs.size(); ++i) defs[i].displayName = captions[i];
  ds.defineFields(defs);
  ds.open();
  // The total is kept as text so that Currency::parse reads it exactly, without passing through a
  // double. In cor, 0 means no colour and 255, 0x008000 and 0xFF0000 are red, green and blue.
  struct Row {
    int nu;
    const char* cliente;
    int day;
    const char* vendedor;
    double qt;
    const char* vl;
    const char* bo;
    int cor;
  } rows[] = {
      {1021, "Comercial Souza Ltda", 2, "Marina", 12, "1534.80", "S", 0},
      {1022, "Padaria Pão Dourado", 3, "Rafael", 3.5, "289.90", "N", 0},
      {1023, "Comercial Souza Ltda", 3, "Marina", 40, "7820.00", "N", 0x008000},
      {1024, "Metalúrgica Irmãos Prado", 4, "Joana", 150, "23450.75", "S", 0},
      {1025, "Padaria Pão Dourado", 6, "Rafael", 1, "45.00", "N", 255},
      {1026, "Metalúrgica Irmãos Prado", 9, "Joana", 8.25, "1980.10", "N", 0},
      {1027, "Comercial Souza Ltda", 10, "Rafael", 5, "612.40", "S", 0},
      {1028, "Farmácia Bem Estar", 11, "Marina", 22, "3105.00", "N", 0xFF0000},
      {1029, "Metalúrgica Irmãos Prado", 12, "Joana", 60, "9870.00", "S", 0},
      {1030, "Farmácia Bem Estar", 13, "Marina", 2, "118.30", "N", 0},
  };
  // The values must follow the order of defs, since appendValues receives no field names.
  for (const Row& r : rows)
    ds.appendValues({r.nu, std::string(r.cliente), core::Date::fromCivil(2026, 3, r.day), std::string(r.vendedor), r.qt,
                     core::Currency::parse(r.vl), std::string(r.bo), r.cor});
  ds.first();

  QDialog window;
  window.setWindowTitle(QStringLiteral("Localizar Pedido"));
  auto* layout = new QVBoxLayout(&window);
  auto* criteria = new QHBoxLayout;
  criteria->addWidget(new QLabel(QStringLiteral("Cliente")));
  auto* edit = new QLineEdit;
  criteria->addWidget(edit, 1);
  criteria->addWidget(new QCheckBox(QStringLiteral("Todos os registros")));
  criteria->addWidget(new QPushButton(QStringLiteral("&Localizar")));
  layout->addLayout(criteria);
  auto* grid = new w::DataGrid(ds);
  std::vector<w::Column> cols = w::columnsOf(ds);
  for (w::Column& c : cols) {
    // Totals are summed per group and overall, while order numbers are counted because their sum
    // means nothing. Over the ten rows that gives 10 orders, a quantity of 303.75 and a total of
    // 48826.25.
    if (c.field == "vltotal") c.footer = c.groupFooter = w::Summary::Sum;
    if (c.field == "nupedido") c.footer = c.groupFooter = w::Summary::Count;
    if (c.field == "qtitem") c.footer = w::Summary::Sum;
    if (c.field == "nucor") c.visible = false;
    if (c.field == "nmcliente") c.width = 210;
  }
  grid->setColumns(cols);
  grid->setReadOnly(true);
  grid->setGroupBoxVisible(true);
  grid->setFilterRowVisible(true);
  grid->setFooterVisible(true);
  grid->groupBy("nmcliente");
  // The row count is read again on each pass, because closing a group can change it.
  for (int r = 0; r < grid->rows().rowCount(); ++r)  // one group shown closed
    if (grid->rows().groupCaption(r).contains(QStringLiteral("Metalúrgica"))) grid->rows().setExpanded(r, false);
  layout->addWidget(grid, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  auto* ok = new QPushButton(QStringLiteral("&Ok"));
  ok->setDefault(true);
  buttons->addWidget(ok);
  buttons->addWidget(new QPushButton(QStringLiteral("&Cancelar")));
  layout->addLayout(buttons);
  window.resize(900, 560);
  // Puts the window in the corner of the screen, as the picture below takes the whole screen and
  // not just the window.
  window.move(0, 0);
  window.show();
  edit->setFocus();
  ds.setRecNo(3);

  // Waits 1.2 seconds inside the event loop so the window can be laid out and painted before it is
  // grabbed. The captured locals stay alive because main does not return until exec does.
  QTimer::singleShot(1200, &app, [&] {
    QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0);
    if (shot.isNull() || !shot.save(out)) {
      std::fprintf(stderr, "could not write %s\n", qPrintable(out));
      app.exit(1);
      // exit only asks the loop to stop, so without this return the success code below would
      // follow.
      return;
    }
    app.exit(0);
  });
  return app.exec();
}
