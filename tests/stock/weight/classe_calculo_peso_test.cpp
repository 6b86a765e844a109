// The weight engine: every shape's weight and texts with the figures worked by
// hand from the shop formulas, the multiplier, the coil's text that does not
// match its divisor, the profiles weighed by kilograms per metre and the names
// that weigh nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stock/weight/classe/calculo_peso.h"

namespace orvane::stock {
namespace {

// Runs TCalculoPeso and the two free functions built around it, roundWeight and theoreticalWeight,
// against tables of expected figures. A test fills the measures, sets nmforma to pick the formula,
// then calls get_calculo_peso, which returns the weight and writes the texts into the same object.
// Texts are therefore read only after the call, and table rows are copied before it. The last two
// tests cover rounding to three decimals and the route from plain arguments to a rounded weight.
struct Caso {
  const char* forma;
  TCalculoPeso medidas;
  double peso;
  // The engine puts the measures in dsformula, such as "# 10x50x1000mm", and the symbolic formula
  // in dscalculo; swapping the two columns would fail the rows.
  const char* dsformula;
  const char* dscalculo;
};

// Builds a calculation from up to four member-pointer and value pairs, so a row names only the
// measures its shape needs. The first pointer must be valid because it is dereferenced unchecked;
// a null later one skips its value.
TCalculoPeso com(double TCalculoPeso::*a, double va, double TCalculoPeso::*b = nullptr, double vb = 0,
                 double TCalculoPeso::*c = nullptr, double vc = 0, double TCalculoPeso::*d = nullptr, double vd = 0) {
  // Members not set here keep the type's own defaults. The shape table relies on this for
  // numultiplicar, whose default has to leave the weight unscaled.
  TCalculoPeso m;
  m.qtpesoespecifico = 7.85;
  m.*a = va;
  if (b) m.*b = vb;
  if (c) m.*c = vc;
  if (d) m.*d = vd;
  return m;
}

using P = TCalculoPeso;

TEST(CalculoPeso, EveryShapeGivesItsWeightAndTexts) {
  TCalculoPeso flangeada = com(&P::diametroexterno, 100, &P::comprimento, 20, &P::diametrocorpo, 60,
                               &P::comprimento2, 80);
  // com takes four pairs at most, so the bore and the other remaining measures are assigned by
  // hand.
  flangeada.diametrofuro = 40;
  flangeada.qtpesoespecifico = 2.7;  // not used: flanged bushes are weighed as steel
  TCalculoPeso duas = com(&P::diametroexterno, 100, &P::comprimento, 20, &P::diametrocorpo, 90, &P::comprimento2, 15);
  duas.diametrofuro = 40;
  duas.diametroexterno2 = 60;
  duas.comprimento3 = 80;
  // A zero here still has to give 2.960903022, because this shape does not read the specific
  // weight either.
  duas.qtpesoespecifico = 0;

  // The round figures depend on Pi being 3.1416: 50 x 50 x 3.1416 x 7.85 / 4000000 x 1000 =
  // 15.413475, while a fuller Pi gives about 15.413439 and fails the 1e-9 tolerance. The texts use
  // a decimal comma and drop trailing zeros, so 25.4 prints as 25,4.
  const std::vector<Caso> casos = {
      {"barra chata", com(&P::diametro, 10, &P::largura, 50, &P::comprimento, 1000), 3.925, "# 10x50x1000mm",
       "(Diam X Larg X Comp X Peso Esp)/1000000"},
      {"barra redonda", com(&P::diametro, 50, &P::comprimento, 1000), 15.413475, "Ø 50x1000mm",
       "((Ø X Ø X Pi X Peso Esp)/4000000) X Comp"},
      {"tarugo", com(&P::diametro, 25.4, &P::comprimento, 100), 0.39776630124, "Ø 25,4x100mm",
       "((Ø X Ø X Pi X Peso Esp)/4000000) X Comp"},
      {"barra quadrada", com(&P::diametro, 20, &P::comprimento, 500), 1.57, "Ø:20XCo:500mm",
       "((Ø X Ø X Peso Esp)/1000000) X Comp"},
      {"barra sextavada", com(&P::diametro, 20, &P::comprimento, 1000), 2.722543352601156, "20x1000mm",
       "(Ø X Ø X 3 X Peso Esp)/3460000 X Comp"},
      {"chapa", com(&P::espessura, 2, &P::largura, 1000, &P::comprimento, 2000), 31.4, "# 2x1000x2000mm",
       "(Esp X Larg X Comp X Peso Esp)/1000000"},
      // The coil divides by 1000 while its text says 1000000.
      {"bobina", com(&P::largura, 1200, &P::espessura, 0.5), 4.71, "La:1200XEs:0,5mm",
       "(Larg X Esp X Peso Esp)/1000000"},
      {"tubo retangular", com(&P::lado1, 50, &P::lado2, 30, &P::espessura, 2, &P::comprimento, 6000), 14318.4,
       "Es:2XCo:6000X(L1:50+L2:30mm", "(2 X Esp X (L1 + L2 - (2 X Esp)) * Comp X Peso Esp)/1000"},
      {"cantoneira", com(&P::kilo, 4.5, &P::metro, 6), 27, "4,5 kg/m x 6m", "Kg/m X Metro"},
      {"bucha", com(&P::diametroexterno, 60, &P::diametrointerno, 40, &P::comprimento, 100), 1.233078,
       "Ø 60xØ 40x100mm", "(((ØExt X ØExt)-(ØInt X ØInt))X Pi/4)X(Comp/1000000)X Peso Esp"},
      {"anel chapa", com(&P::diametroexterno, 60, &P::diametrointerno, 40, &P::comprimento, 100), 1.233078,
       "Ø 60xØ 40x100mm", "(((ØExt X ØExt)-(ØInt X ØInt))X Pi/4)X(Comp/1000000)X Peso Esp"},
      {"disco chapa", com(&P::diametro, 300, &P::espessura, 10), 7.065, "Ø 300XEs:10mm",
       "((Ø X Ø) X Esp X Peso Esp)/1000000"},
      {"bucha flangeada", flangeada, 2.282435232, "Ø100x20xØ60x80xØ40mm", " "},
      {"bucha 2 flanges", duas, 2.960903022, "Ø100x20xØ90x15x60xØ80x40mm", " "},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.forma);
    TCalculoPeso calculo = c.medidas;
    calculo.nmforma = c.forma;
    EXPECT_NEAR(calculo.get_calculo_peso(), c.peso, 1e-9);
    EXPECT_EQ(calculo.dsformula, c.dsformula);
    EXPECT_EQ(calculo.dscalculo, c.dscalculo);
  }
}

TEST(CalculoPeso, TheMultiplierScalesTheWeightUnlessItIsZero) {
  const struct {
    double multiplicar, peso;
  } casos[] = {{0, 31.4}, {2, 62.8}, {0.5, 15.7}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.multiplicar);
    TCalculoPeso calculo = com(&P::espessura, 2, &P::largura, 1000, &P::comprimento, 2000);
    calculo.nmforma = "chapa";
    calculo.numultiplicar = c.multiplicar;
    EXPECT_NEAR(calculo.get_calculo_peso(), c.peso, 1e-9);
  }
}

TEST(CalculoPeso, ProfilesAreWeighedByKilogramsPerMetreWhateverTheCaseOfTheirName) {
  // The profile names carry capitals while the dialog hands the engine lower
  // case: both spellings are the same profile.
  for (const char* nome : {"perfil", "perfil U", "perfil u", "perfil I", "perfil i", "perfil T", "perfil t",
                           "perfil U ENRIJECIDO", "perfil u enrijecido", "perfil H", "perfil h", "tubo quadrado",
                           "tubo redondo", "tubo", "viga", "cantoneira", "barra retangular"}) {
    SCOPED_TRACE(nome);
    // com also sets a specific weight of 7.85, yet the result is 2.5 x 4 = 10, so profiles must
    // ignore it.
    TCalculoPeso calculo = com(&P::kilo, 2.5, &P::metro, 4);
    calculo.nmforma = nome;
    EXPECT_TRUE(calculo.forma_outros());
    EXPECT_DOUBLE_EQ(calculo.get_calculo_peso(), 10);
  }
  // Names match whole, not by prefix: "perfilado" and "barra" are rejected although "perfil" and
  // "barra retangular" are accepted. "tubo retangular" stays out because it has a formula of its
  // own.
  for (const char* nome : {"", "chapa", "perfilado", "tubo retangular", "barra"}) {
    TCalculoPeso calculo;
    calculo.nmforma = nome;
    EXPECT_FALSE(calculo.forma_outros()) << nome;
  }
}

TEST(CalculoPeso, AShapeNoFormulaCoversWeighsNothingAndKeepsItsTexts) {
  for (const char* nome : {"", "triangulo", "barra"}) {
    SCOPED_TRACE(nome);
    // The measures, kilo, metro and multiplier are all non-zero, so a zero result can only come
    // from the unmatched name.
    TCalculoPeso calculo = com(&P::diametro, 10, &P::comprimento, 100, &P::largura, 10, &P::espessura, 1);
    calculo.numultiplicar = 3;
    calculo.kilo = calculo.metro = 5;
    calculo.nmforma = nome;
    // Marker texts show that an unmatched shape leaves both strings untouched instead of clearing
    // them; a caller reusing one object would still see the previous shape's texts.
    calculo.dsformula = "anterior";
    calculo.dscalculo = "anterior";
    EXPECT_EQ(calculo.get_calculo_peso(), 0);
    EXPECT_EQ(calculo.dsformula, "anterior");
    EXPECT_EQ(calculo.dscalculo, "anterior");
  }
}

TEST(CalculoPeso, WithoutASpecificWeightOnlyProfilesAndFlangedBushesWeighSomething) {
  // Built without com, which would set 7.85; here the specific weight keeps its default, and the
  // zeros below need that default to be 0.
  TCalculoPeso m;
  m.diametro = m.comprimento = m.largura = m.espessura = m.lado1 = m.lado2 = 10;
  m.diametroexterno = m.diametroexterno2 = m.diametrocorpo = 50;
  // Bores are smaller than the outer diameters, so the flanged bushes keep a positive section to
  // weigh.
  m.diametrointerno = m.diametrofuro = 20;
  m.comprimento2 = m.comprimento3 = 10;
  m.kilo = m.metro = 2;
  for (const char* nome : {"barra chata", "barra redonda", "barra quadrada", "barra sextavada", "chapa", "bobina",
                           "tubo retangular", "bucha", "disco chapa"}) {
    TCalculoPeso c = m;
    c.nmforma = nome;
    EXPECT_EQ(c.get_calculo_peso(), 0) << nome;
  }
  for (const char* nome : {"viga", "bucha flangeada", "bucha 2 flanges"}) {
    TCalculoPeso c = m;
    c.nmforma = nome;
    EXPECT_GT(c.get_calculo_peso(), 0) << nome;
  }
}

}  // namespace
}  // namespace orvane::stock

namespace orvane::stock {
namespace {

TEST(PesoTeorico, RoundsToThreeDecimalsWithTiesToTheEvenDigit) {
  const struct {
    double peso, arredondado;
  } casos[] = {{2.0625, 2.062}, {2.0635, 2.064}, {2.0645, 2.064}, {2.06451, 2.065}, {1.2344, 1.234},
               {1.2346, 1.235}, {0.0005, 0},     {0.0015, 0.002}, {0.00049, 0},     {0.0006, 0.001},
               {3.925, 3.925},  {15.413475, 15.413}, {2.9995, 3},    {1234567.8885, 1234567.888},
               {-2.0635, -2.064}, {0, 0}};
  for (const auto& c : casos) EXPECT_DOUBLE_EQ(roundWeight(c.peso), c.arredondado) << c.peso;
}

// Checks the argument order as well as the rounding: width comes before thickness, then length,
// specific weight and multiplier. The coil row passes a length of 0 and still weighs 1200 x 0.5 x
// 7.85 / 1000 = 4.71, since its formula has no length. An empty shape name gives 0.
TEST(PesoTeorico, FeedsWidthThicknessAndLengthToTheShapeAndRoundsTheWeight) {
  const struct {
    const char* forma;
    double largura, espessura, comprimento, pesoespecifico, multiplicar, peso;
  } casos[] = {
      // 1 x 1000 x 1000 at 0,0025 and 0,0035: exact ties at the fourth decimal.
      {"chapa", 1000, 1, 1000, 0.0025, 0, 0.002},
      {"chapa", 1000, 1, 1000, 0.0035, 0, 0.004},
      {"chapa", 1000, 2, 2000, 7.85, 0, 31.4},
      {"chapa", 1000, 2, 2000, 7.85, 2, 62.8},
      {"bobina", 1200, 0.5, 0, 7.85, 0, 4.71},
      // The flat bar's thickness is its diameter, which the product does not pass.
      {"barra chata", 50, 10, 1000, 7.85, 0, 0},
      {"", 1000, 2, 2000, 7.85, 0, 0},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.forma);
    EXPECT_DOUBLE_EQ(theoreticalWeight(c.forma, c.largura, c.espessura, c.comprimento, c.pesoespecifico, c.multiplicar),
                     c.peso);
  }
}

}  // namespace
}  // namespace orvane::stock
