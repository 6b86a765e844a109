#pragma once
#include <cstdint>
#include <string>

#include "core/currency.h"
#include "core/datetime.h"
#include "finance/titles/payables/orm/lista.h"
#include "persistence/orm/registro.h"

namespace orvane::finance {

// A title entering an instalment plan: its open balance when it entered.
class TParcelamentoEntrada : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TParcelamentoEntrada)
 public:
  std::int32_t cdparcelamentoentrada = 0;
  std::int32_t cdautpagto = 0;
  std::int32_t cdparcelamento = 0;
  std::int64_t cdfornecedor = 0;
  core::Currency vlautpagto, vljuros;
  std::string nuautpagto;
  core::Currency vltotal;
};

// An instalment of a plan, with the payable title processing made of it.
class TParcelamentoSaida : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TParcelamentoSaida)
 public:
  std::int32_t cdparcelamentosaida = 0;
  std::int32_t cdautpagto = 0;
  std::int32_t cdtpcobranca = 0;
  std::int32_t cdtpag = 0;
  std::int32_t cdcntcusto = 0;
  std::int32_t cdplconta = 0;
  std::int32_t cdparcelamento = 0;
  core::Currency vlautpagto;
  core::Date dtvencimento;
  std::string nuautpagto, nucntcusto, nuplconta, dshistorico;
};

class TparcelamentoentradaList
    : public TListaFinanceira<TParcelamentoEntrada, &TParcelamentoEntrada::cdparcelamentoentrada> {
 public:
  core::Currency vltotal() const;
};

class TparcelamentosaidaList : public TListaFinanceira<TParcelamentoSaida, &TParcelamentoSaida::cdparcelamentosaida> {
 public:
  core::Currency Vlautpagto() const;
};

// An instalment plan of payables: open titles of suppliers replaced by a new
// series of monthly titles. Status 1 open, 2 processed.
class TParcelamento : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TParcelamento)
 public:
  std::int32_t cdparcelamento = 0;
  std::int64_t cdfornecedor = 0;
  std::int32_t cdstparcelamento = 0;
  std::int64_t cdfornecedor2 = 0;
  std::int32_t cdtpcobranca = 0;
  std::int32_t cdcntcusto = 0;
  std::int32_t cdplconta = 0;
  std::int32_t cdtpag = 0;
  core::Date dtemissao;
  core::Currency vlentrada, vlsaida, vldesconto, vljuros, vlacrescimo, vltotal;
  std::string dsobservacao, nucntcusto, nuplconta;
  std::int32_t nudiavencimento = 0;
  std::int32_t nuparcela = 0;
  std::string dshistorico;

  TparcelamentoentradaList parcelamentoentrada;
  TparcelamentosaidaList parcelamentosaida;
};

}  // namespace orvane::finance
