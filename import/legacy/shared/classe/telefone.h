#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace orvane::import {

// The phone text of the legacy imports: "(dd)" with the area code, then the
// subscriber number with a dash before its last four digits ("(11)3456-7890",
// "(11)93456-7890").
class TTelefone {
 public:
  TTelefone() = delete;
  // The first 14 characters, otherwise unchanged (what every importer stores).
  static std::string formartarTelefone(std::string_view fone);
  // The area code, characters 2 and 3. Raises when they are not a number.
  static std::int32_t DDD(std::string_view fone);
  // The subscriber number without its dash (dash at character 9: eight digits;
  // at 10: nine). Raises for any other text.
  static std::int64_t Numero(std::string_view fone);
};

// The first `n` characters of a UTF-8 text (the whole text when shorter).
std::string esquerda(std::string_view texto, std::size_t n);

}  // namespace orvane::import
