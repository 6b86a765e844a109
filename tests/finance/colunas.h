#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// Return lines of the banks' CNAB files written column by column, as a return
// manual lists them: every field names its first and last column and its kind,
// and the columns left unwritten are blanks. The columns come from the bank's
// record tables, never from the readers under test. A field that overlaps
// another, runs past the line, or gets a value wider than itself or digits with
// other characters raises, so that a fixture cannot shift a column unnoticed.
namespace orvane::finance::bankslips::testing {

class LinhaRetorno {
 public:
  explicit LinhaRetorno(std::size_t largura);

  // Digits, zero-filled on the left.
  LinhaRetorno& num(int de, int ate, std::string_view digitos);
  LinhaRetorno& num(int de, int ate, std::int64_t numero);
  // Text, blank-filled on the right (UTF-8; widths count characters).
  LinhaRetorno& alfa(int de, int ate, std::string_view texto);
  // An amount given in reais ("1234.56"), written in cents, zero-filled on the left.
  LinhaRetorno& valor(int de, int ate, std::string_view reais);

  std::string texto() const;
  operator std::string() const { return texto(); }

 private:
  void gravar(int de, int ate, const std::vector<std::string>& caracteres);
  std::vector<std::string> caracteres_;
  std::vector<bool> escrito_;
};

// The lines joined into a file, each followed by CR LF.
std::string arquivoRetorno(std::initializer_list<std::string> linhas);
std::string arquivoRetorno(const std::vector<std::string>& linhas);

}  // namespace orvane::finance::bankslips::testing
