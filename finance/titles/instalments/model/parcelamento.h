#pragma once
#include <cstdint>

namespace orvane::finance {

class TParcelamento;

// The operations of an instalment plan of payables. Refusals raise
// core::ValidationError; each write runs as one transaction.
namespace plano {

// Appends the instalment rows: the header checks, then `nuparcela` monthly
// rows on `nudiavencimento` from the plan date on (an equal day moves to the
// next month), the equal split of `vltotal`.
void Gerar(TParcelamento& p);
// vlentrada, vltotal and vlsaida from the rows and the header's adjustments.
void GravarTotais(TParcelamento& p);
// Reads the plan and its rows (false when it does not exist).
bool Ler(TParcelamento& p, std::int32_t cdparcelamento);
// Writes the header and replaces its rows, in one transaction.
void Gravar(TParcelamento& p);
// Settles every entering title through the balance service, creates one open
// payable per instalment row numbered after the plan, status 2.
void Processar(TParcelamento& p);
// Removes the new titles and the plan's settlements; the old titles reopen,
// status 1. Refused while a new title has a settlement of its own.
void Desfazer(TParcelamento& p);

}  // namespace plano
}  // namespace orvane::finance
