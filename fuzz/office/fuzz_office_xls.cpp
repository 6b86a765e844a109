// .xls workbooks a person chooses, reaching the reader through libfreexl in its
// child process: any bytes are read or refused with OfficeError, however the
// library fares with them in the child; every cell of what was read answers its
// text, number and date questions. The seed is a workbook of the tests' writer.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/office/leitor.h"

namespace fs = std::filesystem;
namespace office = orvane::platform::office;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The library opens a path: the bytes go to a file of this process, removed after.
  static const fs::path arquivo = fs::temp_directory_path() / ("orvane_fuzz_xls_" + std::to_string(::getpid()) + ".xls");
  {
    std::ofstream out(arquivo, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  try {
    const office::WorkbookReader r(arquivo);
    for (int linha = 1; linha <= 4; ++linha)
      for (const char* coluna : {"A", "B", "C", "IV"}) {
        const std::string a = coluna + std::to_string(linha);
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
  std::error_code ec;
  fs::remove(arquivo, ec);
  return 0;
}
