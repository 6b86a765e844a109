#pragma once
// What the sources of the tax-rule engine (regrast.cpp, regrast_aplicacao.cpp,
// regrast_escrita.cpp) share: the session, the reading of a product's rule,
// the fit of a line to a request, and the writers that copy a line into each
// kind of item.
#include <cstdint>
#include <functional>
#include <string>

#include "fiscal/taxrules/model/registroregrast.h"
#include "fiscal/taxrules/orm/regrast.h"

namespace orvane::app {
class TSessao;
}
namespace orvane::platform::db {
class Dataset;
}

namespace orvane::fiscal::regra {

// The session the engine works for; std::logic_error when there is none.
app::TSessao& sessao();
std::int32_t ufEmpresa();

// The lines of a rule in key order, with all their ST rows (one query for the
// lines, one for the rows) or without them.
void lerLinhas(std::int32_t cdregrast, bool comST, TitregrastList& linhas);

// A line fits a request when its CFOP is of the request's kind (entry or
// exit), suits the resolved destination state `s`, and its regime is any or
// the request's.
bool cabe(const TItRegraST& linha, const TRegistroRegraST& r, std::int32_t s);

// Where a scan writes: the line's codes and rates, and the ST data of the
// line's row for the destination state.
struct Destino {
  std::function<void(const TItRegraST&)> linha;
  std::function<void(const TItRegraStMVA&)> st;
};

// W1: an invoice or entry item row. `devolvido` is the ICMS code ObterCFOP
// handed back (empty: none).
Destino linhaDataset(platform::db::Dataset& ds, bool consumidorFinal, std::string devolvido);
// W2 and W3 (with the final-consumer rules), outgoing invoice item.
Destino itemSaida(TaxItem& item);
Destino itemSaidaConsumidor(TaxItem& item, bool consumidorFinal);
// W4 and W5 (with the final-consumer rules and a handed-back code), purchase
// entry item.
Destino itemEntrada(TaxItem& item);
Destino itemEntradaConsumidor(TaxItem& item, bool consumidorFinal, std::string devolvido);
// W6 and W7: sales-order or quotation row, order item.
Destino pedidoDataset(platform::db::Dataset& ds);
Destino itemPedido(TaxItem& item);

}  // namespace orvane::fiscal::regra
