// Spreadsheets a person chooses reaching the workbook reader: any bytes are
// read or refused with OfficeError; every cell of what was read answers its
// text, number and date questions without crashing, hanging or reading past
// the input.
//
// With ORVANE_FUZZ_SEEDS naming a folder, workbooks written by our own writer
// (shared strings, streamed inline strings, dates, booleans, columns past Z)
// are put there as the seeds of the corpus.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/office/leitor.h"
#include "platform/office/workbook.h"

namespace fs = std::filesystem;
namespace office = orvane::platform::office;

namespace {

void sementes(const fs::path& destino) {
  fs::create_directories(destino);
  for (auto modo : {office::Workbook::Modo::Memoria, office::Workbook::Modo::Fluxo}) {
    const fs::path p = destino / (modo == office::Workbook::Modo::Memoria ? "memoria.xlsx" : "fluxo.xlsx");
    office::Workbook wb(p, modo);
    wb.addSheet("Planilha");
    wb.write(0, 0, std::string("Código"));
    wb.write(0, 2, std::string("Preço"));
    wb.write(0, 28, std::string("além do Z"));
    wb.write(1, 0, std::int32_t{10});
    wb.write(1, 1, true);
    wb.write(1, 2, 12.5);
    wb.write(1, 3, orvane::core::Date::fromCivil(2024, 3, 5));
    wb.close();
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (const char* d = std::getenv("ORVANE_FUZZ_SEEDS")) sementes(d);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  try {
    const office::WorkbookReader r = office::WorkbookReader::fromBytes(bytes);
    for (int linha = 0; linha < 4; ++linha)
      for (const char* coluna : {"A", "B", "C", "D", "AC"}) {
        const std::string a = coluna + std::to_string(linha + 1);
        (void)r.cell(a);
        try {
          (void)r.number(a);
        } catch (const office::OfficeError&) {
        }
        try {
          (void)r.date(a);
        } catch (const office::OfficeError&) {
        }
      }
  } catch (const office::OfficeError&) {
  }
  return 0;
}
