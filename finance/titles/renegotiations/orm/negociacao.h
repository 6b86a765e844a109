#pragma once
#include <cstdint>
#include <string>

#include "core/currency.h"
#include "core/datetime.h"
#include "finance/titles/payables/orm/lista.h"
#include "persistence/orm/registro.h"

namespace orvane::finance {

// A receivable entering a renegotiation: its open balance, interest and open
// commission when it entered.
class TNegociacaoEntrada : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TNegociacaoEntrada)
 public:
  std::int32_t cdnegociacaoentrada = 0;
  std::int32_t cdduplicata = 0;
  std::int32_t cdnegociacao = 0;
  core::Currency vlduplicata, vljuros;
  std::string nuduplicata;
  core::Currency vltotal, vlcomissao;
};

// An instalment of a renegotiation, with the receivable processing made of it.
class TNegociacaoSaida : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TNegociacaoSaida)
 public:
  std::int32_t cdnegociacaosaida = 0;
  std::int32_t cdduplicata = 0;
  std::int32_t cdnegociacao = 0;
  std::int32_t cdtpcobranca = 0;
  std::int32_t cdtpag = 0;
  std::int32_t cdrepresentante = 0;
  std::int32_t cdplconta = 0;
  std::int32_t cdcntcusto = 0;
  core::Currency vlduplicata;
  core::Date dtvencimento;
  double prmoradiaria = 0;
  core::Currency vlcomissao;
  std::string nuduplicata, nuplconta, nucntcusto, dshistorico;
};

class TnegociacaoentradaList
    : public TListaFinanceira<TNegociacaoEntrada, &TNegociacaoEntrada::cdnegociacaoentrada> {
 public:
  core::Currency vltotal() const;
  core::Currency vlcomissao() const;
};

class TnegociacaosaidaList : public TListaFinanceira<TNegociacaoSaida, &TNegociacaoSaida::cdnegociacaosaida> {
 public:
  core::Currency Vlduplicata() const;
};

// A renegotiation of receivables: open titles of one customer replaced by a
// new series of monthly titles. Status 1 not processed, 2 processed.
class TNegociacao : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TNegociacao)
 public:
  std::int32_t cdnegociacao = 0;
  std::int64_t cdcliente = 0;
  std::int32_t cdstnegociacao = 0;
  std::int32_t cdrepresentante = 0;
  std::int32_t cdcntcusto = 0;
  std::int32_t cdplconta = 0;
  std::int32_t cdtpcobranca = 0;
  std::int32_t cdtpag = 0;
  core::Date dtemissao;
  core::Currency vlentrada, vlsaida, vldesconto, vljuros, vlacrescimo, vlcomissao, vltotal;
  std::string dsobservacao, nucntcusto, nuplconta;
  std::int32_t nuparcela = 0;
  std::int32_t nudiavencimento = 0;
  std::string dshistorico;

  TnegociacaoentradaList negociacaoentrada;
  TnegociacaosaidaList negociacaoSaida;
};

}  // namespace orvane::finance
