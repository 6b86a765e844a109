/*
 * Rewrites a dashed phone number with its area code in parentheses.
 */
#include "import/spreadsheets/controller/importacao.h"

#include "core/text.h"

namespace orvane::import {

std::string TControllerImportacao::TratarFone(const std::string& nufone) {
  std::size_t i = 0, f = nufone.size();
  while (i < f && static_cast<unsigned char>(nufone[i]) <= ' ') ++i;
  while (f > i && static_cast<unsigned char>(nufone[f - 1]) <= ' ') --f;
  const std::string t = nufone.substr(i, f - i);
  // Only length and dash positions are tested, not the digits; the next line takes the form with
  // one digit more.
  if (t.size() == 12 && t[2] == '-' && t[7] == '-') return "(" + t.substr(0, 2) + ")" + t.substr(3);
  if (t.size() == 13 && t[2] == '-' && t[8] == '-') return "(" + t.substr(0, 2) + ")" + t.substr(3);
  return t;
}

}  // namespace orvane::import
