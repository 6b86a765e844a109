#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/currency.h"
#include "core/datetime.h"

namespace orvane::persistence {
class TDataClient;
}

namespace orvane::reports {

// One line of a product's movement card, in the order the card shows it.
struct LinhaFicha {
  std::int32_t cdproduto = 0;
  std::string nmproduto, nmunidade;  // cut and padded to 35 and 7 characters
  std::int64_t nudocumento = 0;
  core::Date dtemissao;
  std::string tpentsai;  // "Entrada", "Saída" (invoice) or "Saida" (stock move)
  std::string tipo;      // "COMPRA", "NF" or "MOVTO"
  std::string nmpessoa;
  std::string dsobservacao;
  double qtitem = 0;      // signed: exits negative
  double qtestoque = 0;   // the running quantity after the line, to four decimals
  double qtentrada = 0;   // the product's entries over the range
  double qtsaida = 0;     // the product's exits over the range (negative)
  core::Currency vltotal, vlsaldovalor, vlcustomedio;
  core::Currency vlcustomedioanterior;  // the opening average cost (0 without opening stock)
  double qtaberturaestoque = 0;         // the opening quantity
  core::Currency vlaberturasaldo;       // the opening value balance
};

// The request of a movement card: the product and group codes (one per
// line; a group brings its sub-groups), the range and the two flags.
struct PedidoFicha {
  std::string cdproduto, cdgrupo;
  bool bonegativo = false, bogrupo = false;
  core::Date dti, dtf;
  bool anterior = false;  // the older card's average cost of a stock move in
};

// The lines of the movement card: each product's goods receipts, invoices in,
// stock moves in, invoices out and stock moves out of each day, in this order
// within the day, read once per source over the whole range and merged in
// memory, the running quantity from the product's opening history. With
// `bonegativo` only products whose running quantity goes below zero stay.
std::vector<LinhaFicha> MontarFicha(const PedidoFicha& p);
// Only opens the card's source queries as MontarFicha does and returns the
// number of rows they read (what the card costs beyond them is its own).
std::size_t LerFontesFicha(const PedidoFicha& p);

// Report 246, "Ficha de Movimentação 2": the card's lines in the print form's
// memory table (with the partner's name, the running quantity and the value
// balance after each line).
class TImpressaoFichaMovimentacao2 {
 public:
  static void Executar(persistence::TDataClient& qt, const std::string& cdproduto, bool bonegativo, bool bogrupo,
                       core::Date dtf, core::Date dti, const std::string& cdgrupo);
};

}  // namespace orvane::reports
