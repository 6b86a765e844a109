#pragma once
#include <cstdint>
#include <string>

#include "core/interaction.h"

namespace orvane::app {

// A request for a signature: what is to be signed and who may sign.
struct TRAssinaturaDigital {
  std::string texto;
  // On entry the user whose login fills the user field (0: none); on a valid
  // signature the user who signed.
  std::int32_t cdusuario = 0;
  bool boenabled = true;  // whether the user field can be changed
  std::string cdtpassinatura;
  void inicializar(const std::string& vtexto) {
    boenabled = true;
    cdtpassinatura.clear();
    texto = vtexto;
  }
};

// The rules of the signature dialog ("Assinatura Digital"): up to three
// attempts of login and password.
class SignatureController {
 public:
  enum class Campo { Nenhum, Usuario, Senha };
  enum class Resultado { Ficar, Assinado, Cancelado };

  explicit SignatureController(core::Interaction& person) : person_(person) {}

  // The login of a user (empty when there is none).
  static std::string LoginDoUsuario(std::int32_t cdusuario);

  // "&Ok": checks the signature; after the second failure a warning, after
  // the third the dialog closes as cancelled.
  Resultado ok(const std::string& usuario, const std::string& senha);
  int tentativas() const { return tentativas_; }
  Campo campoErro() const { return campoErro_; }
  // The code of the user who signed (after Assinado).
  std::int32_t cdusuario() const { return cdusuario_; }

 private:
  bool conferir(const std::string& usuario, const std::string& senha);

  core::Interaction& person_;
  int tentativas_ = 0;
  Campo campoErro_ = Campo::Nenhum;
  std::int32_t cdusuario_ = 0;
};

}  // namespace orvane::app
