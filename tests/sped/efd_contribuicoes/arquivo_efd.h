/*
 * Saves a component's declaration to disk and reads the result back, so a test checks the text
 * that was really written. The fixture prepares an empty folder and a default period before each
 * test; the test then fills the blocks and calls its save helper, which returns the decoded lines.
 * Lookups on those lines go by register code, and index 0 of a split line is the code itself.
 */
#pragma once
// What the EFD-Contribuições tests share: a component over a file of its own in
// the run's folder, the clock fixed, and the written file read back as lines
// and fields.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/text.h"
#include "sped/efd_contribuicoes/classe/zazi_sped_piscofins.h"
#include "tests/support/testkit.h"

namespace orvane::sped::contribuicoes::teste {

inline core::Date data(int a, int m, int d) { return core::Date::fromCivil(a, m, d); }

// The file's lines: ISO-8859-1 bytes, each line ended by CR LF.
inline std::vector<std::string> lerLinhas(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> r;
  std::size_t i = 0;
  while (i < bytes.size()) {
    const std::size_t f = bytes.find("\r\n", i);
    EXPECT_NE(f, std::string::npos) << "line without CR LF at byte " << i;
    // The expectation above doesn't stop the loop. Without this break, npos + 2 would wrap round
    // to 1 and the reading would start over near the beginning.
    if (f == std::string::npos) break;
    r.push_back(core::cp1252ToUtf8(bytes.substr(i, f - i)));
    i = f + 2;
  }
  return r;
}

// "|A|B|" gives {"A", "B"}.
inline std::vector<std::string> campos(const std::string& linha) {
  std::vector<std::string> c = core::split(linha, '|');
  // The outer bars leave an empty piece at each end. Only those two go; empty fields between bars
  // stay, so an index keeps matching its position in the line.
  if (!c.empty()) c.erase(c.begin());
  if (!c.empty()) c.pop_back();
  return c;
}

struct Arquivo {
  std::vector<std::string> linhas;
  // The prefix holds both bars and must sit at the start, so "|9900|1101|8|" isn't taken for an
  // 1101 line.
  std::vector<std::vector<std::string>> de(const std::string& reg) const {
    std::vector<std::vector<std::string>> r;
    for (const std::string& l : linhas)
      if (l.rfind("|" + reg + "|", 0) == 0) r.push_back(campos(l));
    return r;
  }
  std::vector<std::string> primeira(const std::string& reg) const {
    auto r = de(reg);
    EXPECT_FALSE(r.empty()) << reg << " not in the file";
    // An absent register has already failed the test; the empty result makes a caller's at(1)
    // throw.
    return r.empty() ? std::vector<std::string>{} : r.front();
  }
  int quantas(const std::string& reg) const { return static_cast<int>(de(reg).size()); }
  // The 9900 count of a register, -1 when it has no entry.
  int bloco9(const std::string& reg) const {
    for (const auto& c : de("9900"))
      if (c.size() == 3 && c[1] == reg) return std::stoi(c[2]);
    return -1;
  }
  std::vector<std::string> codigos() const {
    std::vector<std::string> r;
    for (const std::string& l : linhas) r.push_back(campos(l).at(0));
    return r;
  }
};

// The IBGE municipality codes of the master data, and 9999999 (abroad).
inline const std::set<int>& municipios() {
  static const std::set<int> codigos = [] {
    std::set<int> s{9999999};
    const char* raiz = std::getenv("ORVANE_SOURCE_DIR");
    std::ifstream in(std::filesystem::path(raiz ? raiz : ".") / "database/data/04_masterdata/13_municipio.csv");
    std::string l;
    // The first line is the column header. Each later line gives its code before the first
    // semicolon.
    std::getline(in, l);
    while (std::getline(in, l))
      if (!l.empty()) s.insert(std::stoi(l.substr(0, l.find(';'))));
    return s;
  }();
  return codigos;
}

class ComponenteEfd : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Suite and test name together keep two tests from writing the same file.
    pasta = testkit::testDir() / (std::string("efdpc_") + info->test_suite_name() + "_" + info->name());
    std::filesystem::remove_all(pasta);
    std::filesystem::create_directories(pasta);
    arquivo = pasta / "efd.txt";
    c.Hoje = [] { return data(2026, 1, 15); };
    c.setArquivo(arquivo.string());
    periodo(2024, 5);
    c.Bloco_0().MunicipioValido = [](int m) { return municipios().count(m) > 0; };
  }
  void periodo(int ano, int mes, int diaInicial = 1) {
    c.setDT_INI(data(ano, mes, diaInicial));
    // The last day is the day before the next month's first: for December 2024, 2025-01-01 less
    // one day.
    core::Date fim = data(mes == 12 ? ano + 1 : ano, mes == 12 ? 1 : mes + 1, 1);
    c.setDT_FIN(core::Date(fim.dateTime().addDays(-1)));
  }
  // A valid header and a company with one establishment.
  void empresa() {
    TRegistro0000& h = c.Bloco_0().Registro0000New();
    h.NOME = "EMPRESA TESTE LTDA";
    h.CNPJ = "11222333000181";
    h.UF = "SP";
    h.COD_MUN = 3550308;
    c.Bloco_0().Registro0140New().CNPJ = "11222333000181";
  }
  Arquivo salvar() {
    c.SaveFileTXT();
    return Arquivo{lerLinhas(arquivo)};
  }

  std::filesystem::path pasta, arquivo;
  TZAZiSPEDPisCofins c;
};

}  // namespace orvane::sped::contribuicoes::teste
