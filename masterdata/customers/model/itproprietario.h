#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/db/dataset.h"

namespace orvane::masterdata {

// The approval signature: shows the justification, asks for a user's
// signature and answers the code of the user who signed, 0 when not
// confirmed. The customer forms install the signature dialog; without it the
// person is asked for the login and the password as texts, under the
// dialog's rules and its three attempts.
using AprovacaoAssinatura = std::function<std::int32_t(const std::string& justificativa)>;
void setAprovacaoAssinatura(AprovacaoAssinatura aprovacao);

// The rules the customer form runs on a partner row (table itproprietario)
// before it is posted. Failures raise core::ValidationError naming the
// column; a refused question or signature stops with core::Abort.
class TModelItProprietario {
 public:
  TModelItProprietario() = delete;

  static void consisteobrigatoriedadeinterna(platform::db::Dataset& ds);
  static void formatardocumento(platform::db::Dataset& ds);
  static void ValidarCPF(platform::db::Dataset& ds);
  static void Validarcnpj(platform::db::Dataset& ds);
  // One line "code - company name" per other customer whose partners hold the document.
  static std::string ConsistirProprietarioEmOutroCadastro(const std::string& documento, std::int64_t cdcliente);
  // Another customer with overdue debt tied to the row's document; 0 when none.
  static std::int64_t ConsistirProprietarioEmDebito(platform::db::Dataset& ds);
  static void LiberarcomAssinatura(platform::db::Dataset& ds, const std::string& mensagem);
  static void Validarcpfproprietariodebito(platform::db::Dataset& ds);
  static void Validarcnpjproprietariodebito(platform::db::Dataset& ds);
};

}  // namespace orvane::masterdata
