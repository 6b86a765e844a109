// orvane-report-designer TEMPLATE [ELEMENT]: the designer on a template with
// the sample dataset "Amostra" (CODIGO, NOME, VALOR, DATA, GRUPO), the element
// named selected, for a developer to look at it (scripts/screenshot-designer
// photographs it).
#include <QApplication>

#include <clocale>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "core/text.h"
#include "platform/db/dataset.h"
#include "platform/report/designer/designer.h"
#include "platform/report/engine.h"

using namespace orvane;

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "uso: %s modelo.rpt [elemento]\n", argv[0]);
    return 2;
  }
  QApplication app(argc, argv);
  // On Unix the QApplication constructor adopts the user's locale, so this has to follow it: the C
  // number functions then keep the point as decimal separator.
  std::setlocale(LC_NUMERIC, "C");
  platform::db::Dataset amostra;
  using platform::db::FieldDef;
  using platform::db::FieldType;
  amostra.defineFields({FieldDef::of("CODIGO", FieldType::Integer), FieldDef::text("NOME", 60),
                        FieldDef::of("VALOR", FieldType::Numeric), FieldDef::of("DATA", FieldType::Date),
                        FieldDef::text("GRUPO", 20)});
  amostra.open();
  // Row 1 is code 1, value 17.35, 2024-02-02, NORTE. Row 12 wraps to January: value 208.20,
  // 2024-01-13, SUL. The modulos keep month and day valid for each row.
  for (int i = 1; i <= 12; ++i)
    amostra.appendValues({std::int32_t{i}, "CLIENTE EXEMPLO " + std::to_string(i), core::Currency::fromDouble(i * 17.35),
                          core::Date::fromCivil(2024, 1 + i % 12, 1 + i % 28), std::string(i % 2 ? "NORTE" : "SUL")});
  platform::report::FunctionSet funcoes;
  // Returns the text of its second argument and ignores the first, so no mask is applied. With
  // fewer than two arguments the result is empty.
  funcoes.add("FormatFloat", [](const std::vector<core::Value>& a) -> core::Value {
    return a.size() > 1 ? core::displayText(a[1]) : std::string();
  });
  std::ifstream in(argv[1], std::ios::binary);
  const std::string texto((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Declared after the dataset and the function set, whose addresses it receives, so it is
  // destroyed before them.
  platform::report::designer::ReportDesigner d;
  d.setDatasets({{"Amostra", &amostra}});
  d.setVariables({{"vTitulo", std::string("Etiquetas")}});
  d.setFunctions(&funcoes);
  try {
    d.load(texto, argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  d.setWindowTitle(QString::fromUtf8("Designer: ") + QString::fromLocal8Bit(argv[1]));
  d.resize(1380, 960);
  d.show();
  // Selection follows load, which brings in the element to be named.
  if (argc > 2) d.select({argv[2]});
  return app.exec();
}
