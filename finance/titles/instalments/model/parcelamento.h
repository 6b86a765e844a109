#pragma once
#include <cstdint>
#include <string>

#include "core/currency.h"
#include "core/datetime.h"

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

// A payable entering a plan, as the entering row takes it.
struct TituloEntrada {
  std::int32_t cdautpagto = 0;
  std::string nuautpagto, nucntcusto, nuplconta;
  core::Currency vlsaldo;
  core::Date dtemissao, dtprorrogacao;
  std::int32_t cdtpag = 0;
};
// The checks of a title typed into the entering rows, in order: listed
// already (`repetido`), not open or partly paid, another supplier than the
// row's.
TituloEntrada ConferirEntrada(std::int32_t cdautpagto, std::int64_t cdfornecedor, bool repetido);
// Undo is offered for a processed plan whose new titles are all open or
// partly paid.
bool PodeDesfazer(std::int32_t cdparcelamento);

}  // namespace plano
}  // namespace orvane::finance
