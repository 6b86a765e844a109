// Built while the approval types are not part of the program: no approval
// type exists, so no order operation asks for one.
#include "sales/orders/model/regra_aprovacao.h"

namespace orvane::sales::regra {

bool existeProcesso(std::int32_t, std::int64_t) { return false; }
std::int32_t existeStPedido(std::int32_t, std::int32_t, std::int64_t) { return 0; }
std::int32_t origem(std::int32_t, std::int64_t) { return 0; }
bool usuarioPodeAprovar(std::int32_t, std::int32_t, core::Currency, std::int64_t) { return false; }

}  // namespace orvane::sales::regra
