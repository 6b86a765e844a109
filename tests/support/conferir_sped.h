#pragma once
// A reader of the tax files as the authority's validator reads them, written
// from the public guides (Guia Prático da EFD ICMS/IPI, Guia Prático da
// EFD-Contribuições, the Sintegra records of Convênio ICMS 57/95), never from
// what the program writes: every line's register and field count for the
// layout of the file's year, the blocks opened and closed in their order with
// their line counts, 9900 against the lines present, 9990 and 9999, and the
// rules a validator applies to the figures (obligations against the amounts
// to pay, documents against their analytic totals, block M against the
// documents, each document once, every participant declared, the registers
// of a layout only in it, M200 and M600 in every EFD-Contribuições file).
// Each function gives the problems found, one text each; none means the file
// passes.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace orvane::testkit::sped {

enum class LeiauteSped { IcmsIpi, Contribuicoes };

// The file's lines without their ends.
inline std::vector<std::string> linhasDoArquivo(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  const std::string t((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> r;
  std::size_t i = 0;
  while (i < t.size()) {
    std::size_t k = t.find('\n', i);
    if (k == std::string::npos) k = t.size();
    std::string l = t.substr(i, k - i);
    if (!l.empty() && l.back() == '\r') l.pop_back();
    r.push_back(std::move(l));
    i = k + 1;
  }
  return r;
}

// "|A|B|" as {"A", "B"}; a line not framed by bars gives nothing.
inline std::vector<std::string> camposSped(const std::string& l) {
  std::vector<std::string> r;
  if (l.size() < 2 || l.front() != '|' || l.back() != '|') return r;
  std::size_t i = 1;
  while (i < l.size()) {
    const std::size_t j = l.find('|', i);
    r.push_back(l.substr(i, j - i));
    i = j + 1;
  }
  return r;
}

// An amount of the file ("1.234,56" is not a form the guides allow: no thousands).
inline double valorSped(const std::string& v) {
  std::string t = v;
  for (char& c : t)
    if (c == ',') c = '.';
  return t.empty() ? 0.0 : std::strtod(t.c_str(), nullptr);
}

namespace detalhe {

// The fields of each register, REG included, as the guides list them; a
// register whose count changed gives the count of the layout of `ano`.
inline int camposIcmsIpi(const std::string& reg, int ano) {
  static const std::map<std::string, int> fixos = {
      {"0000", 15}, {"0001", 2},  {"0002", 2},  {"0005", 10}, {"0015", 3},  {"0100", 14}, {"0150", 13},
      {"0175", 4},  {"0190", 3},  {"0205", 5},  {"0206", 2},  {"0210", 4},  {"0300", 7},  {"0305", 4},
      {"0400", 3},  {"0450", 3},  {"0460", 3},  {"0500", 7},  {"0600", 4},  {"0990", 2},  {"B001", 2},
      {"B990", 2},  {"C001", 2},  {"C100", 29}, {"C101", 4},  {"C105", 3},  {"C110", 3},  {"C111", 3},
      {"C113", 10}, {"C140", 7},  {"C141", 4},  {"C160", 7},  {"C190", 12}, {"C195", 3},  {"C197", 8},
      {"C300", 11}, {"C310", 2},  {"C320", 9},  {"C321", 10}, {"C350", 12}, {"C370", 7},
      {"C390", 9},  {"C400", 5},  {"C405", 7},  {"C410", 3},  {"C420", 5},  {"C425", 7},  {"C460", 10}, {"C470", 11},
      {"C490", 8},  {"C590", 11}, {"C990", 2},  {"D001", 2},  {"D190", 9},  {"D195", 3},  {"D197", 8},
      {"D500", 24}, {"D590", 11}, {"D700", 32}, {"D730", 9},  {"D990", 2},  {"E001", 2},  {"E100", 3},  {"E110", 15},
      {"E111", 4},  {"E112", 5},  {"E115", 4},  {"E200", 4},  {"E210", 15}, {"E220", 4},
      {"E250", 10}, {"E300", 4},  {"E500", 4},  {"E510", 6},  {"E520", 8},  {"E990", 2},  {"G001", 2},
      {"G110", 10}, {"G125", 10}, {"G130", 9},  {"G140", 9},  {"G990", 2},  {"H001", 2},  {"H010", 11},
      {"H020", 4},  {"H990", 2},
      {"K001", 2},  {"K010", 2},  {"K100", 3},  {"K200", 6},  {"K230", 6},  {"K235", 5},  {"K990", 2},
      {"1001", 2},  {"1400", 4},  {"1601", 6},  {"1990", 2},  {"9001", 2},  {"9900", 3},  {"9990", 2},
      {"9999", 2}};
  if (reg == "0200") return ano >= 2017 ? 13 : 12;
  if (reg == "0220") return ano >= 2023 ? 4 : 3;
  if (reg == "C170") return ano >= 2019 ? 38 : 37;
  if (reg == "E116") return ano >= 2011 ? 10 : 9;
  if (reg == "D100") return ano >= 2018 ? 25 : 23;
  if (reg == "1010") return ano >= 2020 ? 14 : ano >= 2019 ? 13 : 10;
  // NF3e from 2020 (the key, purpose, destination), its compensated energy from 2022.
  if (reg == "C500") return ano >= 2022 ? 40 : ano >= 2020 ? 33 : 27;
  // MOT_INV from 2013.
  if (reg == "H005") return ano >= 2013 ? 4 : 3;
  const auto i = fixos.find(reg);
  return i == fixos.end() ? -1 : i->second;
}

// `mes` is the month of DT_INI: D500 took CHV_DOCe with the periods from
// April 2025; C500 took it with the layout 006 (COD_VER of 0000, `versao`).
inline int camposContribuicoes(const std::string& reg, int ano, int mes, int versao) {
  static const std::map<std::string, int> fixos = {
      {"0000", 14}, {"0001", 2},  {"0035", 4},  {"0100", 14}, {"0110", 5},  {"0111", 6},  {"0120", 3},
      {"0140", 9},  {"0145", 6},  {"0150", 13}, {"0190", 3},  {"0200", 12}, {"0205", 5},  {"0206", 2},
      {"0208", 4},  {"0400", 3},  {"0450", 3},  {"0500", 9},  {"0600", 4},  {"0900", 15}, {"0990", 2},
      {"A001", 2},  {"A010", 2},  {"A100", 21}, {"A110", 3},  {"A111", 3},  {"A120", 9},  {"A170", 18},
      {"A990", 2},  {"C001", 2},  {"C010", 3},  {"C100", 29}, {"C110", 3},  {"C111", 3},  {"C120", 6},
      {"C170", 37}, {"C175", 18}, {"C180", 8},  {"C181", 11}, {"C185", 11}, {"C188", 3},  {"C190", 8},
      {"C191", 12}, {"C195", 12}, {"C198", 3},  {"C199", 6},  {"C380", 8},  {"C381", 10}, {"C385", 10},
      {"C395", 8},  {"C396", 14}, {"C400", 5},  {"C405", 7},  {"C481", 10}, {"C485", 10}, {"C489", 3},
      {"C490", 4},  {"C491", 11}, {"C495", 11}, {"C499", 3},  {"C501", 8},  {"C505", 8},
      {"C509", 3},  {"C800", 17}, {"C810", 13}, {"C820", 13}, {"C830", 3},  {"C860", 6},  {"C870", 14},
      {"C890", 3},  {"D300", 19}, {"D309", 3},  {"D350", 23}, {"D359", 3},  {"D600", 19}, {"D601", 9},
      {"D605", 9},  {"D609", 3},  {"F130", 21}, {"F139", 3},  {"F150", 14}, {"F200", 22}, {"F205", 18},
      {"F210", 11}, {"F211", 3},  {"F510", 16}, {"F519", 3},  {"F560", 16}, {"F569", 3},  {"F700", 8},
      {"F800", 9},  {"I010", 4},  {"I100", 12}, {"I199", 3},  {"I200", 6},  {"I299", 3},  {"I300", 5},
      {"I399", 3},  {"M115", 9},  {"M215", 10}, {"M220", 7},  {"M225", 9},  {"M300", 8},  {"M515", 9},
      {"M615", 10}, {"M620", 7},  {"M625", 9},  {"M630", 7},  {"M700", 8},  {"P110", 5},  {"P210", 7},
      {"1020", 4},  {"1100", 18}, {"1101", 22}, {"1102", 4},  {"1200", 11}, {"1210", 11}, {"1220", 5},
      {"1500", 18}, {"1501", 22}, {"1502", 4},  {"1600", 11}, {"1610", 11}, {"1620", 5},  {"1800", 9},
      {"1809", 3},
      {"C600", 22}, {"C601", 7},  {"C605", 7},  {"C609", 3},  {"C990", 2},  {"D001", 2},  {"D010", 2},
      {"D100", 23}, {"D101", 9},  {"D105", 9},  {"D111", 3},  {"D200", 11}, {"D201", 7},  {"D205", 7},  {"D209", 3},
      {"D501", 8},  {"D505", 8},  {"D509", 3},  {"D990", 2},  {"F001", 2},  {"F010", 2},
      {"F100", 19}, {"F111", 3},  {"F120", 18}, {"F129", 3},  {"F500", 16}, {"F509", 3},  {"F525", 11},
      {"F550", 16}, {"F559", 3},  {"F600", 11}, {"F990", 2},  {"I001", 2},  {"I990", 2},  {"M001", 2},
      {"M100", 15}, {"M105", 10}, {"M110", 7},  {"M200", 13}, {"M205", 4},  {"M211", 6},  {"M230", 7},
      {"M350", 6},  {"M400", 5},  {"M410", 5},  {"M500", 15}, {"M505", 10}, {"M510", 7},  {"M600", 13},
      {"M605", 4},  {"M611", 6},  {"M800", 5},  {"M810", 5},  {"M990", 2},  {"P001", 2},  {"P010", 2},
      {"P100", 12}, {"P199", 3},  {"P200", 7},  {"P990", 2},  {"1001", 2},  {"1010", 7},  {"1011", 26},
      {"1050", 19}, {"1300", 8},
      {"1700", 8},  {"1900", 13}, {"1990", 2},  {"9001", 2},  {"9900", 3},  {"9990", 2},  {"9999", 2}};
  if (reg == "M210" || reg == "M610") return ano >= 2019 ? 16 : 13;
  if (reg == "D500") return ano * 100 + mes >= 202504 ? 23 : 22;
  if (reg == "C500") return versao >= 6 ? 15 : 14;
  const auto i = fixos.find(reg);
  return i == fixos.end() ? -1 : i->second;
}

inline std::string moeda(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.2f", v);
  return b;
}

}  // namespace detalhe

// The problems a validator finds in an EFD file of either layout.
inline std::vector<std::string> conferirSped(const std::vector<std::string>& linhas, LeiauteSped leiaute) {
  std::vector<std::string> p;
  const bool contrib = leiaute == LeiauteSped::Contribuicoes;
  std::vector<std::vector<std::string>> c;
  for (std::size_t i = 0; i < linhas.size(); ++i) {
    auto f = camposSped(linhas[i]);
    if (f.empty() || f[0].size() != 4) {
      p.push_back("line " + std::to_string(i + 1) + " is not a register: " + linhas[i]);
      f = {"????"};
    }
    c.push_back(std::move(f));
  }
  if (c.empty() || c.front()[0] != "0000") return {"the file does not open with 0000"};
  if (c.back()[0] != "9999") p.push_back("the file does not close with 9999");
  const std::size_t campoInicio = contrib ? 5 : 3;  // DT_INI
  const std::string ini = c.front().size() > campoInicio ? c.front()[campoInicio] : std::string();
  const int ano = ini.size() == 8 ? std::atoi(ini.substr(4).c_str()) : 0;
  const int mes = ini.size() == 8 ? std::atoi(ini.substr(2, 2).c_str()) : 0;
  const int versao = contrib && c.front().size() > 1 ? std::atoi(c.front()[1].c_str()) : 0;

  // Every line's field count.
  for (const auto& f : c) {
    const int n = contrib ? detalhe::camposContribuicoes(f[0], ano, mes, versao) : detalhe::camposIcmsIpi(f[0], ano);
    if (n > 0 && static_cast<int>(f.size()) != n)
      p.push_back(f[0] + " has " + std::to_string(f.size()) + " fields, the layout " + std::to_string(n));
  }
  // The blocks in their order, each opened and closed with its line count.
  std::string ordem = contrib ? (ano >= 2014 ? "0ACDFIMP19" : "0ACDFMP19")
                              : std::string("0") + (ano >= 2019 ? "B" : "") + "CDE" + (ano >= 2011 ? "G" : "") + "H" +
                                    (ano >= 2017 ? "K" : "") + "19";
  std::string vistos;
  std::map<char, int> porBloco;
  for (const auto& f : c) ++porBloco[f[0][0]];
  for (std::size_t i = 0; i < c.size(); ++i) {
    const char b = c[i][0][0];
    if (vistos.empty() || vistos.back() != b) {
      if (vistos.find(b) != std::string::npos) p.push_back(std::string("block ") + b + " comes back after another");
      vistos += b;
      if (b != '0' || i != 0) {
        if (c[i][0] != std::string(1, b) + "001" && b != '9')
          p.push_back(std::string("block ") + b + " opens with " + c[i][0]);
      }
    }
  }
  if (vistos != ordem) p.push_back("blocks " + vistos + ", the layout " + ordem);
  for (std::size_t i = 0; i < c.size(); ++i) {
    const std::string& r = c[i][0];
    if (r.size() == 4 && r.substr(1) == "990") {
      const int esperado = porBloco[r[0]];
      if (c[i].size() < 2 || c[i][1] != std::to_string(esperado))
        p.push_back(r + " counts " + (c[i].size() > 1 ? c[i][1] : "") + ", the block has " +
                    std::to_string(esperado));
      if (i + 1 < c.size() && c[i + 1][0][0] == r[0] && c[i + 1][0] != "9999")
        p.push_back(r + " is not its block's last line");
    }
  }
  // Block 9 against the lines present.
  std::map<std::string, int> presentes, declarados;
  for (const auto& f : c) ++presentes[f[0]];
  for (const auto& f : c)
    if (f[0] == "9900" && f.size() == 3) {
      if (declarados.count(f[1])) p.push_back("9900 of " + f[1] + " twice");
      declarados[f[1]] = std::atoi(f[2].c_str());
    }
  for (const auto& [r, n] : presentes)
    if (!declarados.count(r) || declarados[r] != n)
      p.push_back("9900 of " + r + " says " + (declarados.count(r) ? std::to_string(declarados[r]) : "nothing") +
                  ", the file has " + std::to_string(n));
  for (const auto& [r, n] : declarados)
    if (!presentes.count(r)) p.push_back("9900 of " + r + ", which the file lacks");
  if (c.back().size() < 2 || c.back()[1] != std::to_string(c.size()))
    p.push_back("9999 counts " + (c.back().size() > 1 ? c.back()[1] : "") + ", the file has " +
                std::to_string(c.size()));

  // Each document once: the keys of goods and transport documents, and the
  // D200 groups of one establishment that cover the same numbers.
  std::set<std::string> chaves;
  for (const auto& f : c) {
    std::string chave;
    if (f[0] == "C100" && f.size() > 8) chave = f[8];
    if (f[0] == "D100" && f.size() > 9) chave = f[9];
    if (!chave.empty() && !chaves.insert(f[0] + chave).second) p.push_back(f[0] + " of key " + chave + " twice");
  }
  struct Faixa {
    std::string mod, ser;
    long ini, fim;
  };
  std::vector<Faixa> faixas;
  for (const auto& f : c) {
    if (f[0] == "D010") faixas.clear();
    if (f[0] != "D200" || f.size() < 8) continue;
    const Faixa a{f[1], f[3], std::atol(f[5].c_str()), std::atol(f[6].c_str())};
    for (const Faixa& b : faixas)
      if (a.mod == b.mod && a.ser == b.ser && a.ini <= b.fim && b.ini <= a.fim)
        p.push_back("D200 of documents " + f[5] + " to " + f[6] + " declared twice");
    faixas.push_back(a);
  }

  if (!contrib) {
    // Every participant a line names is declared in 0150.
    std::set<std::string> participantes;
    for (const auto& f : c)
      if (f[0] == "0150" && f.size() > 1) participantes.insert(f[1]);
    static const std::map<std::string, std::vector<std::size_t>> codPart = {
        {"C100", {3}}, {"C113", {3}}, {"C500", {3}}, {"D100", {3}}, {"D500", {3}},
        {"D700", {3}}, {"G130", {2}}, {"H010", {7}}, {"1601", {1, 2}}};
    for (const auto& f : c)
      if (const auto r = codPart.find(f[0]); r != codPart.end())
        for (std::size_t n : r->second)
          if (n < f.size() && !f[n].empty() && !participantes.count(f[n]))
            p.push_back(f[0] + " names participant " + f[n] + ", which 0150 does not declare");
    // The document's value against its analytic totals (C190 under C100, D190
    // under D100), for the documents that carry them.
    for (std::size_t i = 0; i < c.size(); ++i) {
      const auto& f = c[i];
      const bool c100 = f[0] == "C100" && f.size() == 29, d100 = f[0] == "D100" && f.size() >= 23;
      if (!c100 && !d100) continue;
      const std::string filho = c100 ? "C190" : "D190";
      const std::string& doc = c100 ? f[11] : f[14];
      double opr = 0;
      bool tem = false;
      for (std::size_t k = i + 1;
           k < c.size() && c[k][0] != f[0] && c[k][0][0] == f[0][0] && c[k][0].substr(1) != "990"; ++k)
        if (c[k][0] == filho && c[k].size() > 4) {
          opr += valorSped(c[k][4]);
          tem = true;
        }
      if (tem && std::fabs(opr - valorSped(doc)) > 0.005)
        p.push_back(f[0] + " " + (c100 ? f[7] : f[8]) + ": VL_DOC " + doc + ", its " + filho + " VL_OPR add up to " +
                    detalhe::moeda(opr));
    }
    // The obligations of the own operations against VL_ICMS_RECOLHER + DEB_ESP.
    for (std::size_t i = 0; i < c.size(); ++i) {
      const auto& f = c[i];
      if (f[0] != "E110" || f.size() != 15) continue;
      double e116 = 0;
      for (std::size_t k = i + 1; k < c.size() && c[k][0] != "E110" && c[k][0][0] == 'E' && c[k][0] != "E200" &&
                                  c[k][0] != "E300" && c[k][0] != "E500" && c[k][0] != "E990";
           ++k)
        if (c[k][0] == "E116" && c[k].size() > 2) e116 += valorSped(c[k][2]);
      const double devido = valorSped(f[12]) + valorSped(f[14]);
      if (std::fabs(e116 - devido) > 0.005)
        p.push_back("E116 add up to " + detalhe::moeda(e116) + ", E110 VL_ICMS_RECOLHER + DEB_ESP " +
                    detalhe::moeda(devido));
      for (std::size_t n = 1; n < f.size(); ++n)
        if (valorSped(f[n]) < 0) p.push_back("E110 field " + std::to_string(n + 1) + " is negative: " + f[n]);
    }
    // Block 1: 1601 from the layout of 2020, and the indicators of 1010
    // (IND_VA, IND_CART) saying whether 1400 and 1601 are present.
    if (presentes.count("1601") && ano < 2020) p.push_back("1601 in a layout of " + std::to_string(ano));
    for (const auto& f : c)
      if (f[0] == "1010" && f.size() >= 8) {
        if ((f[5] == "S") != (presentes.count("1400") > 0))
          p.push_back("1010 IND_VA " + f[5] + " against the 1400 lines");
        if ((f[7] == "S") != (presentes.count("1601") > 0))
          p.push_back("1010 IND_CART " + f[7] + " against the 1601 lines");
      }
    // The IPI assessment: every field obligatory; the situation of an E510
    // total is one of entries (00 to 49) for a CFOP of entry (1, 2, 3) and one
    // of exits (50 to 99) otherwise.
    for (const auto& f : c)
      if (f[0] == "E520")
        for (std::size_t n = 1; n < f.size(); ++n)
          if (f[n].empty()) p.push_back("E520 field " + std::to_string(n + 1) + " is empty");
    for (const auto& f : c)
      if (f[0] == "E510" && f.size() == 6) {
        const bool entrada = !f[1].empty() && f[1][0] >= '1' && f[1][0] <= '3';
        const bool numero = f[2].size() == 2 && std::isdigit(static_cast<unsigned char>(f[2][0])) &&
                            std::isdigit(static_cast<unsigned char>(f[2][1]));
        if (!numero || (std::atoi(f[2].c_str()) < 50) != entrada)
          p.push_back("E510 CFOP " + f[1] + ": CST_IPI \"" + f[2] + "\" is no situation of its direction");
      }
    // The ST obligations against the ST to pay.
    for (std::size_t i = 0; i < c.size(); ++i) {
      const auto& f = c[i];
      if (f[0] == "E210" && f.size() == 15) {
        double e250 = 0;
        for (std::size_t k = i + 1; k < c.size() && (c[k][0] == "E220" || c[k][0] == "E230" || c[k][0] == "E240" ||
                                                    c[k][0] == "E250" || c[k][0] == "E260");
             ++k)
          if (c[k][0] == "E250" && c[k].size() > 2) e250 += valorSped(c[k][2]);
        const double devido = valorSped(f[12]) + valorSped(f[14]);
        if (std::fabs(e250 - devido) > 0.005)
          p.push_back("E250 add up to " + detalhe::moeda(e250) + ", E210 VL_ICMS_RECOL_ST + DEB_ESP_ST " +
                      detalhe::moeda(devido));
      }
    }
    return p;
  }

  // The PIS and COFINS situation of every item line, obligatory, a code of the
  // tables 4.3.3 and 4.3.4 (A170 fields 9 and 13, C170 25 and 31, C175 5
  // and 11, C181 and C185 2).
  static const std::set<std::string> situacoes{"01", "02", "03", "04", "05", "06", "07", "08", "09", "49", "50",
                                               "51", "52", "53", "54", "55", "56", "60", "61", "62", "63", "64",
                                               "65", "66", "67", "70", "71", "72", "73", "74", "75", "98", "99"};
  static const std::map<std::string, std::vector<std::size_t>> cstItens = {
      {"A170", {8, 12}}, {"C170", {24, 30}}, {"C175", {4, 10}}, {"C181", {1}}, {"C185", {1}}};
  for (const auto& f : c)
    if (const auto r = cstItens.find(f[0]); r != cstItens.end())
      for (std::size_t n : r->second)
        if (n < f.size() && !situacoes.count(f[n]))
          p.push_back(f[0] + " field " + std::to_string(n + 1) + " is no PIS/COFINS situation: \"" + f[n] + "\"");

  // Block M: M200 and M600 in every file, once, with zeros when nothing is
  // due; M001 then says the block has data.
  for (const char* r : {"M200", "M600"})
    if (presentes.count(r) == 0 || presentes.at(r) != 1)
      p.push_back(std::string(r) + " " + std::to_string(presentes.count(r) ? presentes.at(r) : 0) +
                  " times, the guide asks for one in every file");
  for (const auto& f : c)
    if (f[0] == "M001" && (f.size() < 2 || f[1] != "0")) p.push_back("M001 says block M has no data");

  // Block M: the totals from their details, the details from their bases, and
  // the contribution the documents carry.
  const bool caixa = presentes.count("F500") > 0;
  const std::set<std::string> tributadas{"01", "02", "03", "05"};
  for (const bool cofins : {false, true}) {
    const std::string m200 = cofins ? "M600" : "M200", m210 = cofins ? "M610" : "M210",
                      nome = cofins ? "COFINS" : "PIS";
    double naoCum = 0, cum = 0;
    for (const auto& f : c) {
      if (f[0] != m210 || f.size() < 13) continue;
      const std::string& cod = f[1];
      const double per = valorSped(f.back());
      const bool cumulativa = cod == "31" || cod == "32" || cod == "51" || cod == "52" || cod == "53" ||
                              cod == "54" || cod == "72";
      (cumulativa ? cum : naoCum) += per;
      const std::size_t base = f.size() == 16 ? 6 : 3, aliq = base + 1, apur = f.size() == 16 ? 10 : 7;
      if (!f[aliq].empty() && std::fabs(valorSped(f[apur]) - valorSped(f[base]) * valorSped(f[aliq]) / 100) > 0.0051)
        p.push_back(m210 + " " + cod + ": VL_CONT_APUR " + f[apur] + " is not its base " + f[base] +
                    " at " + f[aliq] + " %");
    }
    for (const auto& f : c) {
      if (f[0] != m200 || f.size() != 13) continue;
      if (std::fabs(valorSped(f[1]) - naoCum) > 0.005 || std::fabs(valorSped(f[8]) - cum) > 0.005)
        p.push_back(m200 + " totals " + f[1] + " and " + f[8] + ", its details " + detalhe::moeda(naoCum) +
                    " and " + detalhe::moeda(cum));
      if (caixa) continue;
      // The documents' contribution: the revenue lines of taxed situations.
      double documentos = 0;
      int n = 0;
      bool receitaA = false, receitaC = false, receitaF = false;
      for (const auto& g : c) {
        if (g[0] == "A100" && g.size() > 1) receitaA = g[1] == "1";
        if (g[0] == "C100" && g.size() > 1) receitaC = g[1] == "1";
        auto somar = [&](std::size_t pc, std::size_t vc) {
          if (g.size() > std::max(pc, vc) && tributadas.count(g[pc])) {
            documentos += valorSped(g[vc]);
            ++n;
          }
        };
        if (g[0] == "A170" && receitaA) somar(cofins ? 12 : 8, cofins ? 15 : 11);
        if (g[0] == "C170" && receitaC) somar(cofins ? 30 : 24, cofins ? 35 : 29);
        if (g[0] == "C175") somar(cofins ? 10 : 4, cofins ? 15 : 9);
        if (g[0] == (cofins ? "C185" : "C181")) somar(1, 9);
        if (g[0] == (cofins ? "D205" : "D201")) somar(1, 5);
        if (g[0] == "F100" && g.size() > 1) {
          receitaF = g[1] != "0";
          if (receitaF) somar(cofins ? 10 : 6, cofins ? 13 : 9);
        }
      }
      const double declarado = valorSped(f[1]) + valorSped(f[8]);
      if (std::fabs(declarado - documentos) > 0.005 * n + 0.005)
        p.push_back(m200 + " declares " + detalhe::moeda(declarado) + " of " + nome +
                    ", the documents carry " + detalhe::moeda(documentos));
    }
  }
  return p;
}

// The problems of a Sintegra file: every line 126 characters, 10 and 11
// first, the 90 lines last with the count of every type, the numeric
// positions of the records digits only, and each state registration its
// digits or "ISENTO".
inline std::vector<std::string> conferirSintegra(const std::vector<std::string>& linhas) {
  std::vector<std::string> p;
  // (start, width) of the numeric fields of each record, from position 1.
  static const std::map<std::string, std::vector<std::pair<int, int>>> numericos = {
      {"10", {{1, 2}, {3, 14}, {98, 10}, {108, 8}, {116, 8}}},
      {"11", {{1, 2}, {37, 5}, {79, 8}, {115, 12}}},
      {"50", {{1, 2}, {3, 14}, {31, 8}, {41, 2}, {46, 6}, {52, 4}, {57, 13}, {70, 13}, {83, 13}, {96, 13}, {109, 13},
              {122, 4}}},
      {"51", {{1, 2}, {3, 14}, {31, 8}, {44, 6}, {50, 4}, {54, 13}, {67, 13}, {80, 13}, {93, 13}}},
      {"53", {{1, 2}, {3, 14}, {31, 8}, {41, 2}, {46, 6}, {52, 4}, {57, 13}, {70, 13}, {83, 13}}},
      {"70", {{1, 2}, {3, 14}, {31, 8}, {41, 2}, {46, 6}, {52, 4}, {56, 13}, {69, 14}, {83, 14}, {97, 14}, {111, 14},
              {125, 1}}},
      {"71", {{1, 2}, {3, 14}, {31, 8}, {41, 2}, {46, 6}, {54, 14}, {82, 8}, {95, 6}, {101, 14}}}};
  static const std::map<std::string, std::vector<int>> inscricoes = {
      {"50", {17}}, {"51", {17}}, {"53", {17}}, {"70", {17}}, {"71", {17, 68}}};
  std::map<std::string, int> tipos;
  for (std::size_t i = 0; i < linhas.size(); ++i) {
    const std::string& l = linhas[i];
    if (l.size() != 126) {
      p.push_back("line " + std::to_string(i + 1) + " has " + std::to_string(l.size()) + " characters");
      continue;
    }
    const std::string t = l.substr(0, 2);
    ++tipos[t];
    if (const auto n = numericos.find(t); n != numericos.end())
      for (const auto& [ini, larg] : n->second) {
        const std::string v = l.substr(ini - 1, larg);
        if (v.find_first_not_of("0123456789") != std::string::npos)
          p.push_back("record " + t + " position " + std::to_string(ini) + " not numeric: \"" + v + "\"");
      }
    if (const auto n = inscricoes.find(t); n != inscricoes.end())
      for (int ini : n->second) {
        std::string v = l.substr(ini - 1, 14);
        while (!v.empty() && v.back() == ' ') v.pop_back();
        if (v != "ISENTO" && (v.empty() || v.find_first_not_of("0123456789") != std::string::npos))
          p.push_back("record " + t + " registration at " + std::to_string(ini) + " is \"" + v + "\"");
      }
  }
  if (linhas.size() < 3 || linhas[0].substr(0, 2) != "10" || linhas[1].substr(0, 2) != "11")
    p.push_back("the file does not open with records 10 and 11");
  std::size_t primeiro90 = linhas.size();
  for (std::size_t i = 0; i < linhas.size(); ++i)
    if (linhas[i].substr(0, 2) == "90") {
      primeiro90 = i;
      break;
    }
  std::map<std::string, int> totais;
  for (std::size_t i = primeiro90; i < linhas.size(); ++i) {
    const std::string& l = linhas[i];
    if (l.substr(0, 2) != "90" || l.size() != 126) {
      p.push_back("a record other than 90 after the first 90");
      continue;
    }
    if (l.substr(125, 1) != std::to_string(linhas.size() - primeiro90)) p.push_back("record 90's count of 90 lines");
    for (std::size_t k = 30; k + 10 <= 125; k += 10) {
      const std::string t = l.substr(k, 2);
      if (t == "  ") break;
      totais[t] = std::atoi(l.substr(k + 2, 8).c_str());
    }
  }
  for (const auto& [t, n] : tipos)
    if (t != "10" && t != "11" && t != "90" && totais[t] != n)
      p.push_back("record 90 counts " + std::to_string(totais[t]) + " of " + t + ", the file has " + std::to_string(n));
  if (totais["99"] != static_cast<int>(linhas.size()))
    p.push_back("record 90's total " + std::to_string(totais["99"]) + ", the file has " + std::to_string(linhas.size()));
  return p;
}

}  // namespace orvane::testkit::sped
