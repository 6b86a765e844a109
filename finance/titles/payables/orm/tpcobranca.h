#pragma once
#include <cstdint>
#include <string>

#include "finance/titles/payables/orm/lista.h"
#include "persistence/orm/registro.h"

namespace orvane::finance {

// A payment means of the company ("tipo de cobrança"): how a title is paid or
// received, with the NF-e payment code and card brand it stands for.
class TTpCobranca : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TTpCobranca)
 public:
  std::int32_t cdtpcobranca = 0;
  std::int32_t cdconta = 0;
  std::int32_t cdtpag = 0;
  std::int32_t cdtband = 0;
  std::int32_t cdmovimentacao = 0;
  std::string nmtpcobranca;
  std::string bobaixarpdv;
  std::string boavista;
  std::string dsobservacao;};

// The company's payment means, looked up in memory in load order.
class TtpcobrancaList : public TListaFinanceira<TTpCobranca, &TTpCobranca::cdtpcobranca> {
 public:
  std::int32_t cdtpag(std::int32_t acdtpcobranca) const;
  std::int32_t cdtband(std::int32_t acdtpcobranca) const;
  void PreencherTpag(std::int32_t acdtpcobranca, std::int32_t& acdtpag, std::int32_t& acdtband) const;
  std::string nmtpcobranca(std::int32_t acdtpcobranca) const;
  std::int32_t cdtpcobranca(std::int32_t acdtpag) const;
  int indicetpag(std::int32_t acdtpag) const;
};

}  // namespace orvane::finance
