/*
 * Computes a material's weight from its shape name and dimensions, and rounds weights to three
 * decimals. get_calculo_peso picks one formula by nmforma, writes the display texts beside it and
 * applies the multiplier last, without rounding. theoreticalWeight fills a fresh TCalculoPeso and
 * passes its result through roundWeight, which works on decimal digits so that ties are decided on
 * the printed number, not the binary one.
 */
#include "stock/weight/classe/calculo_peso.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "session/rotina/numbermask.h"
#include "core/text.h"

namespace orvane::stock {

namespace {

// The fixed factor of the flanged bushes: pi as 3.1416 times 8.86.
constexpr double kFlange = 27.834576;
// The same four-decimal pi that is inside kFlange; a finer value here would shift the round
// shapes' weights and part them from the flanged ones.
constexpr double kPi = 3.1416;

// A number in the texts: general format with the program's decimal comma.
std::string n(double v) { return core::formatDouble(v, app::kDecimalSeparator); }

bool is(std::string_view nome, std::string_view forma) { return core::equalsIgnoreCase(nome, forma); }

double q(double v) { return v * v; }

}  // namespace

// Whole names are compared, so "tubo" here does not catch "tubo retangular", which has its own
// branch in get_calculo_peso.
bool TCalculoPeso::forma_outros() const {
  static constexpr std::string_view kPerfis[] = {
      "perfil",       "perfil U",     "perfil I", "perfil T", "perfil U ENRIJECIDO", "perfil H",
      "tubo quadrado", "tubo redondo", "tubo",     "viga",     "cantoneira",          "barra retangular"};
  for (std::string_view p : kPerfis)
    if (is(nmforma, p)) return true;
  return false;
}

double TCalculoPeso::get_calculo_peso() {
  const std::string& f = nmforma;
  double peso = 0;
  if (is(f, "barra chata")) {
    peso = diametro * (comprimento * largura) * qtpesoespecifico / 1000000;
    dsformula = "# " + n(diametro) + "x" + n(largura) + "x" + n(comprimento) + "mm";
    dscalculo = "(Diam X Larg X Comp X Peso Esp)/1000000";
  } else if (is(f, "barra redonda") || is(f, "tarugo")) {
    // The 4000000 joins the 4 of the circle's area to the 1000000 that turns cubic millimetres
    // times g/cm3 into kilograms: diameter 100, length 1000 at 7.85 gives 61.6539.
    peso = q(diametro) * kPi * qtpesoespecifico / 4000000 * comprimento;
    dsformula = "Ø " + n(diametro) + "x" + n(comprimento) + "mm";
    dscalculo = "((Ø X Ø X Pi X Peso Esp)/4000000) X Comp";
  } else if (is(f, "barra quadrada")) {
    peso = q(diametro) * qtpesoespecifico / 1000000 * comprimento;
    dsformula = "Ø:" + n(diametro) + "XCo:" + n(comprimento) + "mm";
    dscalculo = "((Ø X Ø X Peso Esp)/1000000) X Comp";
  } else if (is(f, "barra sextavada")) {
    peso = q(diametro) * 3 * qtpesoespecifico / 3460000 * comprimento;
    dsformula = n(diametro) + "x" + n(comprimento) + "mm";
    dscalculo = "(Ø X Ø X 3 X Peso Esp)/3460000 X Comp";
  } else if (is(f, "chapa")) {
    peso = espessura * (comprimento * largura) * qtpesoespecifico / 1000000;
    dsformula = "# " + n(espessura) + "x" + n(largura) + "x" + n(comprimento) + "mm";
    dscalculo = "(Esp X Larg X Comp X Peso Esp)/1000000";
  } else if (is(f, "bobina")) {
    // The weight per metre of coil: divided by 1000 although the text, as it
    // has always been shown, reads 1000000.
    peso = largura * espessura * qtpesoespecifico / 1000;
    dsformula = "La:" + n(largura) + "XEs:" + n(espessura) + "mm";
    dscalculo = "(Larg X Esp X Peso Esp)/1000000";
  } else if (is(f, "tubo retangular")) {
    peso = (lado1 + lado2 - 2 * espessura) * (2 * espessura) * comprimento * qtpesoespecifico / 1000;
    dsformula = "Es:" + n(espessura) + "XCo:" + n(comprimento) + "X(L1:" + n(lado1) + "+L2:" + n(lado2) + "mm";
    dscalculo = "(2 X Esp X (L1 + L2 - (2 X Esp)) * Comp X Peso Esp)/1000";
  } else if (forma_outros()) {
    peso = kilo * metro;
    dsformula = n(kilo) + " kg/m x " + n(metro) + "m";
    dscalculo = "Kg/m X Metro";
  } else if (is(f, "bucha") || is(f, "anel chapa")) {
    peso = (q(diametroexterno) - q(diametrointerno)) * kPi / 4 * (comprimento / 1000000) * qtpesoespecifico;
    dsformula = "Ø " + n(diametroexterno) + "xØ " + n(diametrointerno) + "x" + n(comprimento) + "mm";
    dscalculo = "(((ØExt X ØExt)-(ØInt X ØInt))X Pi/4)X(Comp/1000000)X Peso Esp";
  } else if (is(f, "disco chapa")) {
    peso = q(diametro) * espessura * qtpesoespecifico / 1000000;
    dsformula = "Ø " + n(diametro) + "XEs:" + n(espessura) + "mm";
    dscalculo = "((Ø X Ø) X Esp X Peso Esp)/1000000";
  } else if (is(f, "bucha flangeada")) {
    // Flanged bushes are steel: the fixed factor stands for the specific weight.
    const double furo = q(diametrofuro);
    // Two rings around one bore, each with its own length. qtpesoespecifico is not read, and
    // kFlange already holds pi, so only the area's division by 4 remains.
    peso = ((q(diametroexterno) - furo) * kFlange * comprimento / 4 +
            (q(diametrocorpo) - furo) * kFlange * comprimento2 / 4) /
           1000000;
    dsformula = "Ø" + n(diametroexterno) + "x" + n(comprimento) + "x" + "Ø" + n(diametrocorpo) + "x" +
                n(comprimento2) + "xØ" + n(diametrofuro) + "mm";
    dscalculo = " ";
  } else if (is(f, "bucha 2 flanges")) {
    const double furo = q(diametrofuro);
    // Each diameter must stay with its length: diametroexterno2 goes with comprimento3 and
    // diametrocorpo with comprimento2.
    peso = ((q(diametroexterno) - furo) * kFlange * comprimento / 4 +
            (q(diametroexterno2) - furo) * kFlange * comprimento3 / 4 +
            (q(diametrocorpo) - furo) * kFlange * comprimento2 / 4) /
           1000000;
    dsformula = "Ø" + n(diametroexterno) + "x" + n(comprimento) + "x" + "Ø" + n(diametrocorpo) + "x" +
                n(comprimento2) + "x" + n(diametroexterno2) + "x" + "Ø" + n(comprimento3) + "x" + n(diametrofuro) +
                "mm";
    dscalculo = " ";
  }
  // A multiplier left at 0 means none, so it does not wipe out the weight; the display texts do
  // not show it.
  if (numultiplicar != 0) peso *= numultiplicar;
  return peso;
}

double theoreticalWeight(const std::string& nmforma, double qtlargura, double qtespessura, double qtcomprimento,
                         double qtpesoespecifico, double numultiplicar) {
  // Diameters, sides, kilo and metro keep their 0 defaults, so barra redonda gives 0 through this
  // call.
  TCalculoPeso calculo;
  calculo.nmforma = nmforma;
  calculo.largura = qtlargura;
  calculo.espessura = qtespessura;
  calculo.comprimento = qtcomprimento;
  calculo.qtpesoespecifico = qtpesoespecifico;
  calculo.numultiplicar = numultiplicar;
  return roundWeight(calculo.get_calculo_peso());
}

double roundWeight(double peso) {
  // Infinity and NaN have no exponent to parse below, so they leave here unchanged.
  if (!std::isfinite(peso) || peso == 0) return peso;
  // Fifteen significant digits d.dddddddddddddd and the power of ten of the first.
  char buf[48];
  // The sign comes off first so that index 0 is a digit and index 1 the point; it is put back at
  // the return.
  auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(peso), std::chars_format::scientific, 14);
  const std::string texto(buf, r.ptr);
  const std::size_t e = texto.find('e');
  const int expoente = std::stoi(texto.substr(e + 1));
  const std::string digitos = texto.substr(0, 1) + texto.substr(2, e - 2);
  // Digits kept: the integer ones and three decimals.
  const int manter = expoente + 1 + 3;
  // From 1e11 upwards the fifteen digits end at or before the third decimal, leaving nothing to
  // round.
  if (manter >= static_cast<int>(digitos.size())) return peso;
  // Below 0.0001 the result is 0. With manter at exactly 0 the loop is skipped and the first digit
  // decides: 0.0006 gives 0.001, 0.0004 gives 0.
  if (manter < 0) return 0;
  std::int64_t milesimos = 0;
  for (int i = 0; i < manter; ++i) milesimos = milesimos * 10 + (digitos[i] - '0');
  const char seguinte = digitos[manter];
  const bool resto = digitos.find_first_not_of('0', manter + 1) != std::string::npos;
  // 2.0625 splits into 2062 and 5: even, so it stays. 2.0635 has the odd 2063 and rises to 2064,
  // while 2.06251 rises because of its trailing 1. Carries work by themselves: 9.9996 becomes
  // 10000, that is 10.
  if (seguinte > '5' || (seguinte == '5' && (resto || milesimos % 2 != 0))) ++milesimos;
  const double v = static_cast<double>(milesimos) / 1000;
  return peso < 0 ? -v : v;
}

}  // namespace orvane::stock
