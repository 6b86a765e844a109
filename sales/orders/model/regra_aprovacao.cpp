/*
 * Answers an order's questions about approval types: three go straight to purchasing's
 * TModelTpAprovacao, the origin code is read by a query of its own, and nothing is kept between
 * calls.
 */
#include "sales/orders/model/regra_aprovacao.h"

#include "persistence/rotina/retornasql.h"
#include "purchasing/approval/model/tpaprovacao.h"

namespace orvane::sales::regra {

using purchasing::TModelTpAprovacao;

bool existeProcesso(std::int32_t processo, std::int64_t e) {
  return TModelTpAprovacao::Existe_inteiro("cdtpprocessointerno", processo, e);
}

std::int32_t existeStPedido(std::int32_t processo, std::int32_t destino, std::int64_t e) {
  return TModelTpAprovacao::ExisteStPedido(processo, destino, e);
}

// Reads the table on each call, with the company and the type's code together as the key.
std::int32_t origem(std::int32_t cdtpaprovacao, std::int64_t e) {
  return static_cast<std::int32_t>(persistence::TGetSQL::getInt(
      "select cdcodigoorigem from tpaprovacao where cdempresa=:e and cdtpaprovacao=:t", {{"e", e}, {"t", cdtpaprovacao}}));
}

bool usuarioPodeAprovar(std::int32_t processo, std::int32_t cdusuario, core::Currency valor, std::int64_t e) {
  return TModelTpAprovacao::UsuarioPodeAprovar(processo, cdusuario, valor, e);
}

}  // namespace orvane::sales::regra
