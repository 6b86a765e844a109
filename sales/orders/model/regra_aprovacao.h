#pragma once
#include <cstdint>

#include "core/currency.h"

// What the order asks of the company's approval types (purchasing owns them).
namespace orvane::sales::regra {

bool existeProcesso(std::int32_t processo, std::int64_t cdempresa);
// The approval type of the process with that destination code; 0 when none.
std::int32_t existeStPedido(std::int32_t processo, std::int32_t destino, std::int64_t cdempresa);
// The origin code of an approval type (0: any origin).
std::int32_t origem(std::int32_t cdtpaprovacao, std::int64_t cdempresa);
bool usuarioPodeAprovar(std::int32_t processo, std::int32_t cdusuario, core::Currency valor, std::int64_t cdempresa);

}  // namespace orvane::sales::regra
