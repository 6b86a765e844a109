#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Check digits and format checks of the document identifiers: access keys, CNPJ (also
// in its alphanumeric form), CPF, GTIN, IBGE state, municipality and country codes,
// and the smaller registration numbers the layouts name.
namespace orvane::platform::dfe {

std::string onlyDigits(std::string_view s);
// Letters and digits, letters upper-cased.
std::string lettersAndDigits(std::string_view s);
// The access key a typed or stored text holds: its letters and digits, letters
// upper-cased, without the letters before its first digit (a "NFe" or "CTe"
// in front of the key), so the letters of an alphanumeric CNPJ inside it stay.
std::string chaveDoTexto(std::string_view s);

// Modulo 11 with weights 2 to 9 from the right; characters count as (ASCII - 48), so an
// alphanumeric CNPJ inside a key takes part too; 0 when the remainder is below 2.
int modulo11(std::string_view s);

// CNPJ of 14 characters: twelve letters or digits and two check digits.
bool validarCNPJ(std::string_view cnpj);
bool validarCPF(std::string_view cpf);
// A CNPJ of 14 or a CPF of 11 characters (punctuation ignored).
bool validarCNPJouCPF(std::string_view doc);

// The 44-character access key: state (2), year and month (4), CNPJ/CPF left-padded with
// zeros to 14, model (2), series (3), number (9), emission form (1), numeric code (8)
// and its check digit.
std::string montarChaveAcesso(int cUF, int ano2, int mes, std::string_view cnpjCpf, int modelo, int serie,
                              std::int64_t numero, int tpEmis, int cNF);
// 44 characters, digits except the CNPJ part, a valid state code and the right check digit.
bool validarChaveAcesso(std::string_view chave);

// The IBGE codes of the 27 states, 90 (national environment) and 91.
bool validarCodigoUF(int cUF);
// The 27 abbreviations and "EX".
bool validarUF(std::string_view uf);
// Seven digits of a state with the IBGE check digit (the few municipalities created
// with a non-conforming digit are accepted); 9999999 (abroad) is accepted.
bool validarCodigoMunicipio(int cMun);
// The IBGE code of a municipality completed from what an answer gave: "9999999" stays;
// one of the non-conforming municipalities, or the beginning of one, becomes its code;
// fewer than six digits, a state that does not exist or "0000" in digits three to six
// give "Codigo Invalido"; any other code its first six digits and the check digit.
std::string completarCodigoMunicipio(std::string_view codigo);
// The four-digit central-bank country code with its check digit.
bool validarCodigoPais(int cPais);
// Empty text when the GTIN-8/12/13/14 is right; otherwise the reason.
std::string validarGTIN(std::string_view gtin);
// The GS1 prefix of a GTIN (its first three digits after the indicator of a GTIN-14 or
// the leading zero of a UPC-A) is one the GS1 allocates to products: restricted
// circulation (020-029, 040-049, 200-299), coupons and unassigned ranges are refused.
bool validarPrefixoGTIN(std::string_view gtin);
// The numeric code of an access key: it differs from the document number and is none
// of the codes the layout forbids (00000000, repeated digits, the runs 12345678...).
bool validarCodigoNumerico(int cNF, std::int64_t nNF);
// Eight or nine digits.
bool validarSUFRAMA(std::string_view isuf);
// Two capital letters and four digits.
bool validarNVE(std::string_view nve);
// The drawback act: 9 or 11 digits.
bool validarDrawback(std::string_view nDraw);
// Export registration: 12 digits.
bool validarRE(std::string_view nRE);
// RECOPI: 20 digits.
bool validarRECOPI(std::string_view nRECOPI);
// An item of the federal service list (LC 116/2003) given as an integer such as 1401.
bool validarItemListaServico(int item);

}  // namespace orvane::platform::dfe
