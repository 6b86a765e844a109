#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "stock/weight/classe/calculo_peso.h"

// The rules of the dialog "Cálculo do Peso" that do not depend on the screen:
// which page a shape opens, the boxes of each page and the engine field each
// one feeds, what the product fills in, and the recalculation after every
// change. The Qt dialog is stock/weight/view/calculo_peso.h.
namespace orvane::stock {

// A box of a page: its control name, its caption and the engine field it feeds.
struct CaixaPeso {
  std::string nome;
  std::string legenda;
  double TCalculoPeso::*campo;
};

// A page of the dialog: its name ("BARRA REDONDA"…), its boxes in screen
// order and the box that takes the focus when the dialog shows.
struct PaginaPeso {
  std::string nome;
  std::vector<CaixaPeso> caixas;
  std::string foco;
};

// Every page, in screen order.
const std::vector<PaginaPeso>& paginasPeso();
// The page a shape opens; a name no page covers (and "tarugo") opens "BARRA REDONDA".
const PaginaPeso& paginaDaForma(const std::string& nmforma);
// The caption of a box for the shape: a square bar measures its height where
// the round bar has its diameter.
std::string legendaCaixa(const CaixaPeso& caixa, const std::string& nmforma);

// What the dialog reads of a product in the logged-in company: its material's
// multiplier, name and specific weight, its shape's name and its dimensions.
// Material and shape are optional; an unknown product reads as all empty.
struct ProdutoPeso {
  bool encontrado = false;
  double numultiplicar = 0;
  std::string nmmaterial;
  double qtpesoespecifico = 0;
  std::string nmforma;
  double qtlargura = 0;
  double qtcomprimento = 0;
  double qtespessura = 0;
  double qtdiametro = 0;
  double qtkilometro = 0;
};
// `cdproduto` as the line holds it: a text that is not a product code reads
// as no product.
ProdutoPeso carregarProdutoPeso(const std::string& cdproduto);

// The boxes the product's dimensions fill, with their values.
std::vector<std::pair<std::string, double>> valoresDoProduto(const ProdutoPeso& produto);
// The boxes enabled only when the dialog is not read-only.
const std::vector<std::string>& caixasDoProduto();

// The engine as the dialog starts it for the product: specific weight,
// multiplier and the shape name in lower case.
void prepararCalculo(TCalculoPeso& calculo, const ProdutoPeso& produto);

// The value a box holds: a number in its text ("12,5" or "12.5"), nothing
// when it is empty or not a number.
std::optional<double> valorCaixa(const std::string& texto);

// One recalculation: the weight is 0 unless every box of the page has a
// value, in which case they are copied into the engine and its weight (and
// texts) taken. `valor` gives the value of a box by its name.
double recalcularPeso(TCalculoPeso& calculo, const PaginaPeso& pagina,
                      const std::function<std::optional<double>(const std::string&)>& valor);

}  // namespace orvane::stock
