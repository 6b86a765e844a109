/*
 * Checks a signer's login and password against the user table, and puts approval questions to a
 * rule plugged in from outside. Each call of ok uses up one attempt and runs conferir, which tells
 * the person the first failing check and marks the field at fault. The approval half shares one
 * process-wide rule pointer, which has to be installed before Decidir is called.
 */
#include "session/classe/assinatura.h"

#include "session/classe/sessao.h"
#include "session/orm/login.h"
#include "session/orm/usuario.h"
#include "core/errors.h"
#include "core/text.h"
#include "persistence/sessioncontext.h"
#include "persistence/rotina/retornasql.h"

namespace orvane::app {

std::string SignatureController::LoginDoUsuario(std::int32_t cdusuario) {
  // Code 0 stands for no user and is answered without a query.
  if (cdusuario == 0) return {};
  return core::trimBlanks(
      persistence::TGetSQL::getStr("select usulogin from usuario where cdusuario = :c", {{"c", cdusuario}}));
}

bool SignatureController::conferir(const std::string& usuario, const std::string& senha) {
  auto erro = [&](const std::string& m, Campo c) {
    person_.error(m);
    campoErro_ = c;
    return false;
  };
  // The checks stop at the first failure, so the user row is read only for an existing, active
  // login that came with a password.
  if (usuario.empty()) return erro("Nome do Usuário em branco.\rDigite o nome do usuário.", Campo::Usuario);
  if (!TModelUsuario::ExisteUsuario(usuario))
    return erro("Usuário " + usuario + " não cadastrado.\rDigite outro nome e tente novamente.", Campo::Usuario);
  if (!TModelUsuario::Ativado(usuario)) return erro("Usuário " + usuario + " não está ativado.", Campo::Usuario);
  if (senha.empty()) return erro("Senha do usuário obrigatório.\rDigite sua senha.", Campo::Senha);
  TUsuario u;
  u.SelectWhere("usulogin=" + core::quoteSql(usuario));
  // A password stored in the old form is refused without being counted as wrong; only NaoConfere
  // reaches the counter.
  switch (TModelUsuario::ConferirSenha(senha, u.ususenha)) {
    case ConferenciaSenha::Confere:
      if (u.qtsenhaerrada != 0) TModelUsuario::ZerarSenhaErrada(u.cdusuario);
      break;
    case ConferenciaSenha::FormaAntiga: return erro(TModelUsuario::MensagemSenhaAntiga(usuario), Campo::Senha);
    case ConferenciaSenha::NaoConfere:
      erro("Senha incorreta.\rMude sua senha e tente novamente.", Campo::Senha);
      // A signature is a login by another name: its wrong passwords count
      // toward the same lock as the login's, or reopening the dialog would
      // give endless guesses at another user's password.
      if (const TSessao* s = TSessao::instance())
        TModelUsuario::SenhaErrada(person_, s->parametro, u.cdusuario, usuario);
      return false;
  }
  // Set only on success, so a failed attempt leaves the previous value.
  cdusuario_ = u.cdusuario;
  return true;
}

SignatureController::Resultado SignatureController::ok(const std::string& usuario, const std::string& senha) {
  // Counted before the check, so even a blank login uses an attempt. A second failure warns and
  // returns Ficar, a third returns Cancelado, while a correct third attempt still returns
  // Assinado.
  ++tentativas_;
  campoErro_ = Campo::Nenhum;
  if (conferir(usuario, senha)) return Resultado::Assinado;
  if (tentativas_ == 2) person_.inform("Se na terceira vez o login falhar a tela será fechada e as modificações perdidas!");
  if (tentativas_ >= 3) return Resultado::Cancelado;
  return Resultado::Ficar;
}

namespace {
RegraAprovacao* regraInstalada = nullptr;
}  // namespace

// Only the pointer is kept: the rule must outlive its use here, and passing null uninstalls it.
void instalarRegraAprovacao(RegraAprovacao* regra) { regraInstalada = regra; }
RegraAprovacao* regraAprovacao() { return regraInstalada; }

std::string AprovacaoProcesso::NomeProcesso(std::int32_t processo) {
  return core::trimBlanks(persistence::TGetSQL::getStr(
      "select nmtpprocessointerno from tpprocessointerno where cdtpprocessointerno=:p", {{"p", processo}}));
}

std::int32_t AprovacaoProcesso::Decidir(core::Interaction& person, std::int32_t processo, std::int32_t cdusuario,
                                        core::Currency valor) {
  // Without the rule nothing could be approved: an error, never a silent yes or no.
  if (!regraInstalada) throw core::ValidationError("A regra de aprovação dos processos não está disponível.");
  if (regraInstalada->UsuarioPodeAprovar(processo, cdusuario, valor, persistence::session().cdempresa()))
    return cdusuario;
  person.inform("Usuário não pode aprovar " + NomeProcesso(processo) + ".");
  return 0;
}

}  // namespace orvane::app
