#pragma once
#include <cstdint>
#include <string>

#include "core/currency.h"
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

// The approval rule of the internal processes. The session subsystem only asks
// it; the purchasing subsystem, which owns the approval types, installs it at
// start-up.
class RegraAprovacao {
 public:
  virtual ~RegraAprovacao() = default;
  // Whether the user may approve the value in the process; raises when the
  // value is outside the deciding type's range.
  virtual bool UsuarioPodeAprovar(std::int32_t acdtpprocessointerno, std::int32_t acdusuario, core::Currency avalor,
                                  std::int64_t acdempresa) = 0;
};
void instalarRegraAprovacao(RegraAprovacao* regra);
// The installed rule; null when none is installed.
RegraAprovacao* regraAprovacao();

// What the approval signature does after the dialog: the name the memo shows,
// and the answer once a user has signed.
class AprovacaoProcesso {
 public:
  // The name of the internal process (`tpprocessointerno`); empty when unknown.
  static std::string NomeProcesso(std::int32_t acdtpprocessointerno);
  // The signer when the approval rule lets `cdusuario` approve the value in
  // the session's company; otherwise "Usuário não pode aprovar <process>." is
  // shown and the answer is 0. Errors of the rule reach the caller.
  static std::int32_t Decidir(core::Interaction& person, std::int32_t acdtpprocessointerno, std::int32_t cdusuario,
                              core::Currency avltotal);
};

}  // namespace orvane::app
