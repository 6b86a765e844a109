#pragma once
#include <string>
#include <string_view>

// CPF and CNPJ check digits (the CNPJ in its numeric and its alphanumeric form:
// twelve letters or digits followed by two check digits) and their printed forms.
namespace orvane::finance::bankslips {

// `doc` holds exactly 11 digits with valid check digits (punctuation not allowed).
bool cpfValido(std::string_view doc);
// `doc` holds exactly 14 characters, the first 12 digits or upper-case letters and
// the last 2 digits, with valid check digits.
bool cnpjValido(std::string_view doc);
// 123.456.789-09 and 12.345.678/0001-95 (the argument is already reduced).
std::string formatarCPF(std::string_view cpf);
std::string formatarCNPJ(std::string_view cnpj);

// Validates the rightmost 11 characters as a CPF (`cpf` true) or the rightmost 14
// as a CNPJ, ignoring ".", "/" and "-", and returns the number in its printed form.
// Throws EZAZiBoleto ("CPF inválido: ..." / "CNPJ inválido: ...") otherwise.
std::string validarFormatarDocumento(std::string_view doc, bool cpf);

}  // namespace orvane::finance::bankslips
