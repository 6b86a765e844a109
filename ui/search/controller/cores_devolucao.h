#pragma once
#include <optional>

// The colours of the return-control columns the invoice and goods-receipt
// searches share (0x00BBGGRR; empty when the cell keeps its colour).
namespace orvane::ui::devolucao {

// Days left of the return window: below 0 red, 0 blue, under 16 green, else orange.
std::optional<unsigned> CorDias(double nudias);
// The quantity returned of the return-control view: all of it blue, none green.
std::optional<unsigned> CorDevolucao(double devolvida, double qtitem);
// The balance left to return: above 0 blue, none green.
std::optional<unsigned> CorSaldo(double qtsaldo);
// The quantity returned beside an item: all of it blue, some green.
std::optional<unsigned> CorQtDevolvida(double devolvida, double qtitem);

}  // namespace orvane::ui::devolucao
