// The workbook reader: a sheet written by the workbook writer (shared strings
// in memory mode, inline strings when streamed) read back by cell address,
// numbers and dates as their stored values, an .xls workbook made by xlwt, and
// files that are not workbooks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/datetime.h"
#include "platform/office/leitor.h"
#include "platform/office/workbook.h"
#include "tests/support/xls.h"

namespace fs = std::filesystem;
using namespace orvane;
using platform::office::OfficeError;
using platform::office::Workbook;
using platform::office::WorkbookReader;

namespace {

fs::path arquivo(const char* nome) { return fs::temp_directory_path() / (std::string("orvane_leitor_") + nome); }

void escrever(const fs::path& p, Workbook::Modo modo) {
  Workbook wb(p, modo);
  wb.addSheet("Cotação");
  wb.write(0, 0, std::string("Solicitação de Cotação Nº"));
  wb.write(0, 1, std::int32_t{42});
  wb.write(1, 1, 1.5);
  wb.write(2, 1, core::Date::fromCivil(2026, 3, 1));
  wb.write(3, 27, std::string("além do Z"));
  wb.write(4, 0, 150.0);
  wb.addSheet("Outra");
  wb.write(0, 1, std::string("não lida"));
  wb.close();
}

}  // namespace

TEST(WorkbookReader, ReadsTheFirstSheetsValuesByAddressWhateverWayTheStringsWereStored) {
  for (Workbook::Modo modo : {Workbook::Modo::Memoria, Workbook::Modo::Fluxo}) {
    SCOPED_TRACE(modo == Workbook::Modo::Memoria ? "shared strings" : "inline strings");
    const fs::path p = arquivo("valores.xlsx");
    escrever(p, modo);
    WorkbookReader r(p);
    EXPECT_EQ(r.cell("A1"), "Solicitação de Cotação Nº");
    EXPECT_EQ(r.cell("B1"), "42");
    EXPECT_EQ(r.cell("b2"), "1.5");
    // A date is its day number counted from 30/12/1899.
    EXPECT_EQ(r.cell("B3"), "46082");
    EXPECT_EQ(r.cell("AB4"), "além do Z");
    EXPECT_EQ(r.cell(4, 0), "150");
    EXPECT_EQ(r.cell("C1"), "");
    EXPECT_EQ(r.cell("Z999"), "");
    EXPECT_THROW(r.cell("12"), OfficeError);
    fs::remove(p);
  }
}

TEST(WorkbookReader, RefusesWhatIsNotAnXlsxWorkbook) {
  const fs::path texto = arquivo("texto.xlsx");
  std::ofstream(texto) << "Item;Descrição\n1;PARAFUSO\n";
  const fs::path ausente = arquivo("ausente.xlsx");
  for (const fs::path& p : {texto, ausente}) {
    try {
      WorkbookReader r(p);
      ADD_FAILURE() << p << " was read";
    } catch (const OfficeError& e) {
      EXPECT_STREQ(e.what(), "Arquivo não é uma planilha .xlsx.");
    }
  }
  fs::remove(texto);
}

TEST(WorkbookReader, ReadsTheFirstSheetOfAnXlsWorkbookAsTheXlsxOnes) {
  const fs::path p = arquivo("valores.xls");
  std::string quarta = "[";
  for (int c = 0; c < 27; ++c) quarta += "None, ";
  quarta += "\"além do Z\"]";
  testkit::escreverXls(p, R"([["Solicitação de Cotação Nº", 42], [None, 1.5], [None, ("date", 2026, 3, 1)], )" + quarta +
                              ", [150.0]]",
                       R"([[None, "não lida"]])");
  WorkbookReader r(p);
  EXPECT_EQ(r.cell("A1"), "Solicitação de Cotação Nº");
  EXPECT_EQ(r.cell("B1"), "42");
  EXPECT_EQ(r.cell("B2"), "1.5");
  EXPECT_EQ(r.cell("B3"), "2026-03-01");
  EXPECT_EQ(r.cell("AB4"), "além do Z");
  EXPECT_EQ(r.cell(4, 0), "150");
  EXPECT_EQ(r.cell("B5"), "");
  EXPECT_EQ(r.cell("Z999"), "");
  fs::remove(p);
  // A compound document that holds no workbook.
  const fs::path falso = arquivo("falso.xls");
  std::ofstream(falso, std::ios::binary) << std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) << std::string(600, '\0');
  try {
    WorkbookReader x(falso);
    ADD_FAILURE() << "read";
  } catch (const OfficeError& e) {
    EXPECT_STREQ(e.what(), "Arquivo não é uma planilha .xls.");
  }
  fs::remove(falso);
}
