#pragma once
#include <string>

// The weight of raw material bought or consumed by weight (bars, sheets, coils,
// tubes, profiles, bushes, discs), from its shape, its dimensions in
// millimetres and its material's specific weight. The product record uses it
// for its theoretical weight; the dialog that lets a person compute a line's
// unit weight is stock/weight/view/calculo_peso.h.
namespace orvane::stock {

// One calculation: the caller sets the shape name, the dimensions the shape
// uses, the specific weight and the multiplier, and get_calculo_peso gives the
// kilograms with the two display texts. Shape names are compared without
// regard to case.
class TCalculoPeso {
 public:
  // The formula used, for display.
  std::string dscalculo;
  // Shape name (column `nmforma` of table `forma`), given in lower case.
  std::string nmforma;
  // The dimensions written out, for display.
  std::string dsformula;
  // The material's multiplier: the weight is multiplied by it when it is not 0.
  double numultiplicar = 0;
  // The material's specific weight (g/cm3).
  double qtpesoespecifico = 0;
  // Kilograms per metre and metres (profiles).
  double kilo = 0;
  double metro = 0;
  // Inner diameter (bush, plate ring).
  double diametrointerno = 0;
  // Outer diameter (bush); the first flange's diameter (flanged bushes).
  double diametroexterno = 0;
  // Bore diameter (flanged bushes).
  double diametrofuro = 0;
  // Second length (flanged bushes).
  double comprimento2 = 0;
  // Body diameter and body length of the two-flange bush.
  double diametroexterno2 = 0;
  double comprimento3 = 0;
  // Body diameter of the flanged bush; the second flange's diameter of the
  // two-flange bush.
  double diametrocorpo = 0;
  double espessura = 0;
  // Sides of the rectangular tube.
  double lado1 = 0;
  double lado2 = 0;
  // Length (the first flange's length for flanged bushes).
  double comprimento = 0;
  double largura = 0;
  // Diameter (round, square and hexagonal bars, disc); the thickness of the flat bar.
  double diametro = 0;

  // The weight in kilograms by `nmforma`, with `dsformula` and `dscalculo`
  // set; a shape it does not know weighs 0 and leaves both texts as they were.
  double get_calculo_peso();
  // Whether `nmforma` is one of the profiles weighed by kilograms per metre.
  bool forma_outros() const;
};

// The theoretical weight of a sheet or bar product: the engine given the
// product's width, thickness and length, its material's specific weight and
// multiplier and its shape name, rounded to three decimals, ties to the even
// digit. Whether the product has a material at all is the record's question.
double theoreticalWeight(const std::string& nmforma, double qtlargura, double qtespessura, double qtcomprimento,
                         double qtpesoespecifico, double numultiplicar);

// A weight to three decimals, ties to the even digit, taken on its decimal
// value of fifteen significant digits (2,0625 gives 2,062 and 2,0635 gives 2,064).
double roundWeight(double peso);

}  // namespace orvane::stock
