/*
 * Cuts texts by character and takes the area code and number out of a phone by fixed positions, as
 * in "(11)5555-0100". Whatever does not fit those positions ends in inteiro, which throws.
 */
#include "import/legacy/shared/classe/telefone.h"

#include <stdexcept>

#include "core/text.h"

namespace orvane::import {

std::string esquerda(std::string_view texto, std::size_t n) {
  std::size_t i = 0;
  std::size_t vistos = 0;
  while (i < texto.size() && vistos < n) {
    const unsigned char c = static_cast<unsigned char>(texto[i]);
    // The lead byte gives the length of the UTF-8 character; a stray byte counts as one. With n =
    // 2, "ção" yields "çã", four bytes.
    std::size_t largura = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    i += largura;
    ++vistos;
  }
  // A character cut short at the end can push i past the size, hence the min.
  return std::string(texto.substr(0, std::min(i, texto.size())));
}

std::string TTelefone::formartarTelefone(std::string_view fone) { return esquerda(fone, 14); }

namespace {

std::int64_t inteiro(std::string_view digitos, std::string_view fone) {
  // Empty digits are refused too, which callers use to reject a phone of the wrong shape.
  bool ok = !digitos.empty();
  for (char c : digitos) ok = ok && c >= '0' && c <= '9';
  if (!ok) throw std::invalid_argument("'" + std::string(fone) + "' não é um telefone válido.");
  return core::parseInt64(digitos);
}

}  // namespace

std::int32_t TTelefone::DDD(std::string_view fone) {
  return static_cast<std::int32_t>(inteiro(fone.size() >= 3 ? fone.substr(1, 2) : std::string_view{}, fone));
}

std::int64_t TTelefone::Numero(std::string_view fone) {
  // "(11)5555-0100" has its hyphen at index 8 and gives 55550100; with nine digits it moves to
  // index 9.
  if (fone.size() >= 13 && fone[8] == '-')
    return inteiro(std::string(fone.substr(4, 4)) + std::string(fone.substr(9, 4)), fone);
  if (fone.size() >= 14 && fone[9] == '-')
    return inteiro(std::string(fone.substr(4, 5)) + std::string(fone.substr(10, 4)), fone);
  return inteiro({}, fone);
}

}  // namespace orvane::import
