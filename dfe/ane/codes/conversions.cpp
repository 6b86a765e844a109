/*
 * Converts the component's version and insurer to and from their texts and extracts the digits of
 * a string; an unknown text throws EZAZiException.
 */
#include "dfe/ane/codes/conversions.h"

namespace orvane::dfe::ane {

namespace {
// Being noreturn, it lets the parsers end with this call instead of a return.
[[noreturn]] void invalido(const char* tipo, const std::string& s) {
  throw EZAZiException(std::string("Valor string inválido para ") + tipo + ": " + s);
}
}  // namespace

std::string VersaoANeToStr(TVersaoANe) { return "2.00"; }

TVersaoANe StrToVersaoANe(const std::string& s) {
  if (s == "2.00") return TVersaoANe::ve200;
  invalido("TVersaoANe", s);
}

// An ordinal outside the enumeration also gives "Nenhum".
std::string SeguradoraToStr(TSeguradora v) {
  switch (v) {
    case TSeguradora::segATM: return "ATM";
    case TSeguradora::segELT: return "ELT";
    case TSeguradora::segPortoSeguro: return "PortoSeguro";
    case TSeguradora::segNenhum: break;
  }
  return "Nenhum";
}

// Compares with SeguradoraToStr, so each text is written once; a new insurer must join this list.
// Letter case counts: "atm" is refused.
TSeguradora StrToSeguradora(const std::string& s) {
  for (TSeguradora v : {TSeguradora::segNenhum, TSeguradora::segATM, TSeguradora::segELT, TSeguradora::segPortoSeguro})
    if (SeguradoraToStr(v) == s) return v;
  invalido("TSeguradora", s);
}

// "12.345-6" gives "123456"; a text without digits gives an empty one.
std::string SoDigitos(const std::string& s) {
  std::string r;
  for (char c : s)
    if (c >= '0' && c <= '9') r += c;
  return r;
}

}  // namespace orvane::dfe::ane
