#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "core/currency.h"

namespace orvane::purchasing {

// The approval signature of an internal process: the person signs with a
// login and password, and the approval rule decides whether the signer may
// approve the value. The signer's code; 0 when the signature was cancelled or
// the signer may not approve (the person was told "Usuário não pode aprovar
// <process>."). The screen library installs the dialog; without it the login
// and the password are asked as texts, with the dialog's three attempts.
using AssinaturaProcesso = std::function<std::int32_t(std::int32_t processo, core::Currency valor)>;
void instalarAssinaturaProcesso(AssinaturaProcesso assinatura);
std::int32_t AssinaturaAprovacaoProcesso(std::int32_t processo, core::Currency valor);

// A signature asked with a text of its own (no approval rule decides here):
// the signer's code, 0 when the person cancelled. The screen library installs
// the dialog; without it the login and the password are asked as texts.
using AssinaturaTexto = std::function<std::int32_t(const std::string& texto)>;
void instalarAssinaturaTexto(AssinaturaTexto assinatura);
std::int32_t AssinaturaComTexto(const std::string& texto);

}  // namespace orvane::purchasing
