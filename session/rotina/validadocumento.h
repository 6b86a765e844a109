#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace orvane::app {

// Display formats of CNPJ and CPF, the empty CPF box, the e-mail check and the
// PIS/PASEP check digit. A CNPJ may hold upper-case letters in its first twelve
// characters (the alphanumeric CNPJ); a CPF is digits only.
class TCheckDocument {
 public:
  TCheckDocument() = delete;

  static bool CPFVazio(std::string_view anucpf);
  // NN.NNN.NNN/NNNN-NN of the letters (upper-cased) and digits, padded with zeros.
  static std::string Formatacnpj(std::string_view nu);
  static std::string Formatacpf(std::string_view nu);   // NNN.NNN.NNN-NN
  // The CNPJ root (8 characters) followed by the last two of the branch number.
  static std::string formatarcnpjcpf(std::string_view nucnpjcpf);
  // The characters of a document without its mask: ASCII letters upper-cased
  // and digits; punctuation, blanks and anything else are left out.
  static std::string SemMascara(std::string_view documento);
  // A person's code made of its document: the digits of a CPF or of a numeric
  // CNPJ read as one number. 0 (the generator gives the code) when the document
  // has no digits, holds a letter (an alphanumeric CNPJ would lose its letters
  // and meet other documents' codes) or has more digits than a code takes.
  static std::int64_t CodigoDoDocumento(std::string_view documento);
  // name@domain.tld with a top-level domain of two letters or more; an empty or
  // blank text is accepted (the field is optional).
  static bool IsValidEmail(std::string_view AEmail);
  // Exactly eleven digits (surrounding blanks aside) whose last is the check digit.
  static bool ValidaPis(std::string_view PIS);
};

}  // namespace orvane::app
