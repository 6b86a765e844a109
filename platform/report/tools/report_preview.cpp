// orvane-report-preview TEMPLATE [ROWS]: shows a template in the print preview
// with the sample dataset "Amostra" (CODIGO, NOME, VALOR, DATA, GRUPO), for a
// developer to look at a template (scripts/report-preview-shot photographs it).
#include <QApplication>

#include <clocale>
#include <cstdio>
#include <cstdlib>

#include "platform/db/dataset.h"
#include "platform/report/engine.h"

using namespace orvane;

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "uso: %s modelo.rpt [linhas]\n", argv[0]);
    return 2;
  }
  QApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  const int linhas = argc > 2 ? std::atoi(argv[2]) : 120;
  platform::db::Dataset amostra;
  using platform::db::FieldDef;
  using platform::db::FieldType;
  amostra.defineFields({FieldDef::of("CODIGO", FieldType::Integer), FieldDef::text("NOME", 60),
                        FieldDef::of("VALOR", FieldType::Numeric), FieldDef::of("DATA", FieldType::Date),
                        FieldDef::text("GRUPO", 20)});
  amostra.open();
  const char* grupos[] = {"NORTE", "SUL", "LESTE"};
  for (int i = 1; i <= linhas; ++i)
    amostra.appendValues({std::int32_t{i}, "CLIENTE EXEMPLO " + std::to_string(i),
                          core::Currency::fromDouble(i * 17.35), core::Date::fromCivil(2024, 1 + i % 12, 1 + i % 28),
                          std::string(grupos[(i - 1) * 3 / linhas])});
  try {
    platform::report::Report r(platform::report::Template::load(argv[1]));
    r.bind("Amostra", amostra);
    platform::report::preview(r.prepare(), {"Visualizar: " + std::string(argv[1]), 1, true});
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
