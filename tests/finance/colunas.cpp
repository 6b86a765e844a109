/*
 * Builds the lines of a bank's return file column by column and joins them into the file's text. A
 * line starts as blanks of a fixed width; num, alfa and valor pad a value to its field and pass it
 * to gravar, which alone changes the line. Columns count from 1, both ends included, and a wrong
 * field throws std::logic_error naming its columns.
 */
#include "tests/finance/colunas.h"

#include <stdexcept>

namespace orvane::finance::bankslips::testing {
namespace {

// Splits UTF-8 text by the lead byte of each character, so an accented letter fills one column
// although it takes two bytes: "ção" gives three entries from five bytes.
std::vector<std::string> caracteresDe(std::string_view texto) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < texto.size();) {
    std::size_t n = 1;
    const unsigned char c = static_cast<unsigned char>(texto[i]);
    if (c >= 0xF0) n = 4;
    else if (c >= 0xE0) n = 3;
    else if (c >= 0xC0) n = 2;
    out.emplace_back(texto.substr(i, n));
    i += n;
  }
  return out;
}

std::string campo(int de, int ate) { return "colunas " + std::to_string(de) + "-" + std::to_string(ate); }

}  // namespace

LinhaRetorno::LinhaRetorno(std::size_t largura) : caracteres_(largura, " "), escrito_(largura, false) {}

// A column can be written only once, so two fields that overlap are caught, even where the first
// wrote blanks or zeros.
void LinhaRetorno::gravar(int de, int ate, const std::vector<std::string>& c) {
  if (de < 1 || ate < de || static_cast<std::size_t>(ate) > caracteres_.size())
    throw std::logic_error(campo(de, ate) + ": fora da linha de " + std::to_string(caracteres_.size()));
  if (c.size() != static_cast<std::size_t>(ate - de + 1)) throw std::logic_error(campo(de, ate) + ": largura");
  for (int col = de; col <= ate; ++col) {
    if (escrito_[col - 1]) throw std::logic_error(campo(de, ate) + ": a coluna " + std::to_string(col) + " já foi escrita");
    escrito_[col - 1] = true;
    caracteres_[col - 1] = c[col - de];
  }
}

LinhaRetorno& LinhaRetorno::num(int de, int ate, std::string_view digitos) {
  const std::size_t largura = static_cast<std::size_t>(ate - de + 1);
  for (char ch : digitos)
    if (ch < '0' || ch > '9') throw std::logic_error(campo(de, ate) + ": \"" + std::string(digitos) + "\" não é numérico");
  if (digitos.size() > largura) throw std::logic_error(campo(de, ate) + ": \"" + std::string(digitos) + "\" não cabe");
  std::vector<std::string> c(largura - digitos.size(), "0");
  for (char ch : digitos) c.emplace_back(1, ch);
  gravar(de, ate, c);
  return *this;
}

// Goes through the digits' check as text, so a negative number is refused for its sign.
LinhaRetorno& LinhaRetorno::num(int de, int ate, std::int64_t numero) { return num(de, ate, std::to_string(numero)); }

LinhaRetorno& LinhaRetorno::alfa(int de, int ate, std::string_view texto) {
  std::vector<std::string> c = caracteresDe(texto);
  const std::size_t largura = static_cast<std::size_t>(ate - de + 1);
  if (c.size() > largura) throw std::logic_error(campo(de, ate) + ": \"" + std::string(texto) + "\" não cabe");
  c.resize(largura, " ");
  gravar(de, ate, c);
  return *this;
}

// Writes an amount in cents without the point: "1.5" becomes 150 and "0.05" becomes 5, then num
// fills with zeros on the left. More than two decimals are refused, not rounded.
LinhaRetorno& LinhaRetorno::valor(int de, int ate, std::string_view reais) {
  const std::size_t ponto = reais.find('.');
  std::string centavos = std::string(reais.substr(0, ponto));
  std::string fracao = ponto == std::string_view::npos ? std::string() : std::string(reais.substr(ponto + 1));
  if (fracao.size() > 2) throw std::logic_error(campo(de, ate) + ": centavos de \"" + std::string(reais) + "\"");
  fracao.resize(2, '0');
  centavos += fracao;
  while (centavos.size() > 1 && centavos[0] == '0') centavos.erase(0, 1);
  return num(de, ate, centavos);
}

std::string LinhaRetorno::texto() const {
  std::string out;
  for (const std::string& c : caracteres_) out += c;
  return out;
}

// Every line gets its CRLF, the last one too.
std::string arquivoRetorno(const std::vector<std::string>& linhas) {
  std::string out;
  for (const std::string& l : linhas) out += l + "\r\n";
  return out;
}

std::string arquivoRetorno(std::initializer_list<std::string> linhas) {
  return arquivoRetorno(std::vector<std::string>(linhas));
}

}  // namespace orvane::finance::bankslips::testing
