#pragma once
#include <string>
#include <string_view>

namespace orvane::app {

// Display formats of CNPJ and CPF, the empty CPF box, the e-mail check and the
// PIS/PASEP check digit.
class TCheckDocument {
 public:
  TCheckDocument() = delete;

  static bool CPFVazio(std::string_view anucpf);
  static std::string Formatacnpj(std::string_view nu);  // NN.NNN.NNN/NNNN-NN
  static std::string Formatacpf(std::string_view nu);   // NNN.NNN.NNN-NN
  // The CNPJ root (8 digits) followed by the last two digits of the branch number.
  static std::string formatarcnpjcpf(std::string_view nucnpjcpf);
  // name@domain.tld with a top-level domain of two letters or more; an empty or
  // blank text is accepted (the field is optional).
  static bool IsValidEmail(std::string_view AEmail);
  // Exactly eleven digits (surrounding blanks aside) whose last is the check digit.
  static bool ValidaPis(std::string_view PIS);
};

}  // namespace orvane::app
