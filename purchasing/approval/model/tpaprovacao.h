#pragma once
#include <cstdint>
#include <string>

#include "core/currency.h"

namespace orvane::purchasing {

// The approval rule every internal process asks: may this user approve (for
// this value), may this user see, does a value fall in an approval band, which
// type governs a status change. It keeps no state: every question reads the
// tables again, so a change to the approval types counts at the next check.
// The types of a process are visited in `cdtpaprovacao` order.
class TModelTpAprovacao {
 public:
  TModelTpAprovacao() = delete;

  // The first type of the process that lists the user (directly or through one
  // of the user's groups) decides. For processes 1 and 2 a type with both
  // bounds non-zero requires vlinicio <= value <= vlfim, else raises "Valor da
  // ordem de compra excede a faixa de aprovação do usuário.".
  static bool UsuarioPodeAprovar(std::int32_t acdtpprocessointerno, std::int32_t acdusuario, core::Currency avalor,
                                 std::int64_t acdempresa);
  static bool UsuarioPodeExibir(std::int32_t acdtpprocessointerno, std::int32_t acdusuario, std::int64_t acdempresa);
  // True at the first type of the process with vlinicio <= value <= vlfim
  // (zero bounds are ordinary numbers here).
  static bool ValorAcima(std::int32_t acdtpprocessointerno, core::Currency avalor, std::int64_t acdempresa);
  // Whether the company has a type whose column ("cdtpaprovacao" or
  // "cdtpprocessointerno") holds the code; false for any other column.
  static bool Existe_inteiro(const std::string& nmcampo, std::int64_t codigo, std::int64_t acdempresa);
  // The type of the process with that destination code (and origin code); 0 when none.
  static std::int32_t ExisteStPedido(std::int32_t acdtpprocessointerno, std::int32_t acdcodigo, std::int64_t acdempresa);
  static std::int32_t ExisteStPedidoOrigemDestino(std::int32_t acdtpprocessointerno, std::int32_t acdcodigoorigem,
                                                  std::int32_t acdcodigo, std::int64_t acdempresa);
};

}  // namespace orvane::purchasing
