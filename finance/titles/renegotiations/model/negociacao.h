#pragma once
#include <cstdint>
#include <string>

#include "core/currency.h"
#include "core/datetime.h"

namespace orvane::finance {

class BalanceService;
class TNegociacao;

// The operations of a renegotiation of receivables. Refusals raise
// core::ValidationError; each write runs as one transaction.
namespace negociacao {

// Appends the exit rows: the header checks, then `nuparcela` monthly rows on
// `nudiavencimento` from the renegotiation date on, the equal split of `vltotal`.
void Gerar(TNegociacao& n);
// vlentrada, vltotal and vlsaida from the rows and the header's adjustments.
void GravarTotais(TNegociacao& n);
// The entry rows' commission spread over the exit rows by value, in memory;
// the last row takes what rounding leaves.
void CalcularComissao(TNegociacao& n);
bool Ler(TNegociacao& n, std::int32_t cdnegociacao);
// Writes the header and replaces its rows, in one transaction.
void Gravar(TNegociacao& n);
// Settles every entered title through the balance service and creates one
// open receivable per exit row carrying its commission share; status 2.
void Processar(TNegociacao& n);
// Removes the new titles and the renegotiation's settlements; status 1.
// Refused while a new title is in a bank collection or has a settlement.
void Desfazer(TNegociacao& n);
// After the commission of title `cdduplicata` was recomputed: when the title
// entered a renegotiation, the entry row, the header and the exit rows and
// their titles (with their settlements' shares) follow, written through the
// caller's transaction. False when the title entered none.
bool RecalcularComissao(BalanceService& servico, std::int32_t cdduplicata);
// The renegotiations of the session company dated within the period: each
// entry row takes its title's current commission, spread again over the exit
// rows and their titles; one transaction.
bool RecalcularComissaoPeriodo(core::Date inicio, core::Date fim);

// A receivable entering a renegotiation, as the entry row takes it.
struct TituloEntrada {
  std::int32_t cdduplicata = 0;
  std::string nuduplicata;
  core::Currency vlsaldo, vljuros, vlcomissaoaberta;
  core::Date dtemissao, dtprorrogacao;
  std::int32_t cdrepresentante = 0;
};
// The checks of a title typed into the entry rows, in order: listed already
// (`repetido`), not open or partly received.
TituloEntrada ConferirEntrada(std::int32_t cdduplicata, bool repetido);
// Undo is offered for a processed renegotiation whose new titles are all open
// or partly received.
bool PodeDesfazer(std::int32_t cdnegociacao);

}  // namespace negociacao
}  // namespace orvane::finance
