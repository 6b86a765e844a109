/*
 * Zero-fills the numeric agency and account to the widths of the current bank and validates the
 * CPF or CNPJ, so the bank must be selected before either number is assigned.
 */
#include "finance/bankslips/core/cedente.h"

#include <algorithm>
#include <limits>

#include "core/text.h"
#include "finance/bankslips/core/banco.h"
#include "finance/bankslips/core/boleto.h"
#include "finance/bankslips/core/documento.h"
#include "finance/bankslips/template/cnabfield.h"

namespace orvane::finance::bankslips {
namespace {

// `v` zero-filled to `largura` when it holds a positive 32-bit number; else unchanged.
std::string preencherNumero(std::string_view v, int largura) {
  std::string t = core::trimBlanks(v);
  // Leading zeros do not count towards the 32-bit range ("000003344557" is 3344557).
  if (isAllDigits(t)) t.erase(0, std::min(t.find_first_not_of('0'), t.size()));
  if (isAllDigits(t) && t.size() <= 10) {
    std::int64_t n = toIntOr(t, 0);
    // With a width of 5, "0123" becomes 123 and then "00123"; text, zero and larger numbers are
    // returned as given.
    if (n > 0 && n <= std::numeric_limits<std::int32_t>::max()) return zeroFillCut(core::formatInt(n), largura);
  }
  return std::string(v);
}

}  // namespace

void TZAZiCedente::setAgencia(std::string_view v) {
  // Assigning the stored value again does nothing, even if the bank and its width have changed.
  if (v == agencia_) return;
  agencia_ = preencherNumero(v, boleto_->Banco().TamanhoAgencia());
}

void TZAZiCedente::setConta(std::string_view v) {
  if (v == conta_) return;
  conta_ = preencherNumero(v, boleto_->Banco().TamanhoConta());
}

void TZAZiCedente::setCNPJCPF(std::string_view v) {
  if (v == cnpjcpf_) return;
  const std::string numero = lettersAndDigits(v);
  if (numero.empty()) {
    cnpjcpf_.clear();
    return;
  }
  // TipoInscricao must be set first: pFisica forces the CPF rules even on a longer number.
  const bool cpf = TipoInscricao == pFisica || numero.size() == 11;
  cnpjcpf_ = validarFormatarDocumento(numero, cpf);
}

}  // namespace orvane::finance::bankslips
