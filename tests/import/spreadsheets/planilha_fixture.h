#pragma once
// Workbooks the import tests write: cells by address in native types, a date
// as a date cell or as a day number under another format, strings shared.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/value.h"
#include "platform/office/workbook.h"

namespace orvane::importtest {

struct Celula {
  std::string endereco;  // "B3", "AC1"
  core::Value valor;
  std::string formato = {};
};

inline void gravarPlanilha(const std::filesystem::path& p, const std::vector<Celula>& celulas) {
  platform::office::Workbook wb(p);
  wb.addSheet("Planilha");
  for (const Celula& c : celulas) {
    int coluna = 0;
    std::size_t i = 0;
    while (i < c.endereco.size() && c.endereco[i] >= 'A' && c.endereco[i] <= 'Z')
      coluna = coluna * 26 + (c.endereco[i++] - 'A' + 1);
    const int linha = std::stoi(c.endereco.substr(i));
    wb.write(linha - 1, coluna - 1, c.valor, c.formato);
  }
  wb.close();
}

}  // namespace orvane::importtest
