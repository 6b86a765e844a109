#include "app/classe/login.h"

#include "app/classe/controllermain.h"
#include "app/classe/erros.h"
#include "app/classe/security.h"
#include "app/classe/sessao.h"
#include "app/classe/turno.h"
#include "app/classe/zvversao.h"
#include "app/rotina/datahora.h"
#include "core/errors.h"
#include "core/text.h"
#include "persistence/rotina/retornasql.h"
#include "platform/db/errors.h"
#include "platform/os/system.h"

namespace orvane::app {

namespace db = platform::db;

namespace {
// The login of the administrator every database starts with.
constexpr const char* kAdministrador = "ADMINISTRADOR";
}  // namespace

LoginController::LoginController(TSessao& sessao, core::Interaction& person) : sessao_(sessao), person_(person) {}

void LoginController::log(const char* action) { TControllerMain::LogSiteAction(kNomeForm, action); }

void LoginController::abrir() {
  if (sessao_.Tabela.empty()) sessao_.Tabela.Ler("", false);
  fcdempresa_ = 0;
  modoTroca_ = false;
  caption = "Login - " + TControllerZVVersao::GetBuildInfo(4);
  // An embedded database has no server: only its path.
  servidor = sessao_.conexao.embedded() ? sessao_.conexao.Caminho()
                                        : sessao_.conexao.Servidor() + ":" + sessao_.conexao.Caminho();
  sessao_.cdcomputadorValue = TModelComputador::Codigo_Computador(sessao_.zv_nmcomputador);

  std::string preselecionada;
  usuarioInicial.clear();
  focoSenha = selecionarUsuario = false;
  std::string flag = core::trimBlanks(persistence::TGetSQL::getStr(
      "select boexibirusuariologin from aplicacao where cdaplicacao = 1"));
  if (flag == "S") {
    std::string ultimo = TModelUsuario::getlogincomputador(sessao_.cdcomputadorValue);
    if (!ultimo.empty()) {
      usuarioInicial = ultimo;
      preselecionada = TModelUsuario::getcdempresa(ultimo);
      focoSenha = true;
    } else {
      // Nobody logged in here yet: the system's user when the database has a
      // user of that login, else the administrator (on a new database the
      // only user there is).
      usuarioInicial = core::upperLatin(platform::os::userName());
      if (usuarioInicial.empty()) usuarioInicial = "GUEST";
      if (!TModelUsuario::ExisteUsuario(usuarioInicial) && TModelUsuario::ExisteUsuario(kAdministrador))
        usuarioInicial = kAdministrador;
      selecionarUsuario = true;
    }
  }

  empresas.clear();
  {
    db::Transaction tr(sessao_.confire(), db::Transaction::Mode::ReadOnly);
    db::Statement st(tr, "select cdempresa, nmempresa from empresa order by cdempresa");
    st.execute();
    while (st.fetch())
      empresas.push_back({st.asInt64(0), core::formatInt(st.asInt64(0)) + " - " + core::upperLatin(st.asString(1))});
    tr.commit();
  }
  empresaInicial = empresas.empty() ? -1 : 0;
  if (!preselecionada.empty()) {
    for (std::size_t i = 0; i < empresas.size(); ++i)
      if (core::formatInt(empresas[i].codigo) == preselecionada) empresaInicial = static_cast<int>(i);
  }
}

void LoginController::ErroLogin(const std::string& mensagem, Campo campo, const std::string& login) {
  person_.ask(core::MessageKind::Error, mensagem, core::ButtonOk);
  campoErro_ = campo;
  const TParametro& p = sessao_.parametro;
  if (p.bobloqueiousuariosenhaerrada == "S" && mensagem == "Senha incorreta." &&
      core::upperLatin(login) != kAdministrador) {
    // The count lives in the user's row, so neither closing the form nor
    // restarting the program starts it again; a good password does.
    const std::int32_t n = TModelUsuario::ContarSenhaErrada(sessao_.usuario.cdusuario);
    if (n == 2) person_.inform(kAvisoBloqueio);
    if (p.qterrosenhaerrada > 0 && n >= p.qterrosenhaerrada) {
      TModelUsuario::BloquearUsuario(sessao_.usuario.cdusuario);
      sessao_.usuario.usustatus = "D";
      person_.inform("Usuario " + login + " bloqueado.");
    }
  }
}

bool LoginController::ValidarUsuario(const std::string& login, const std::string& senha) {
  campoErro_ = Campo::Nenhum;
  if (login.empty()) {
    ErroLogin("Nome do Usuário em branco.", Campo::Usuario, login);
    return false;
  }
  if (senha.empty()) {
    ErroLogin("Senha do usuário obrigatório.", Campo::Senha, login);
    return false;
  }
  TUsuario& u = sessao_.usuario;
  if (!u.SelectWhere("usulogin=" + core::quoteSql(login))) {
    u.ZerarVariaveisConexao();
    ErroLogin("Usuário " + login + " não cadastrado.", Campo::Usuario, login);
    return false;
  }
  if (core::trimBlanks(u.usustatus) != "A") {
    ErroLogin("Usuário " + login + " não está ativado.", Campo::Usuario, login);
    return false;
  }
  switch (TModelUsuario::ConferirSenha(senha, u.ususenha)) {
    case ConferenciaSenha::Confere:
      if (u.qtsenhaerrada != 0) TModelUsuario::ZerarSenhaErrada(u.cdusuario);
      u.qtsenhaerrada = 0;
      break;
    case ConferenciaSenha::NaoConfere: ErroLogin("Senha incorreta.", Campo::Senha, login); return false;
    case ConferenciaSenha::FormaAntiga:
      ErroLogin(TModelUsuario::MensagemSenhaAntiga(login), Campo::Senha, login);
      return false;
  }
  if (!TModelUsuario::AcessaAplicacao(login, kAplicacaoOrvane)) {
    ErroLogin("Usuário " + login + " não pode acessar esta aplicação.\rEntre em contato com o Administrador do Sistema.",
              Campo::Usuario, login);
    return false;
  }
  u.usuarioempresa.LerSql("select * from usuarioempresa where cdusuario = :c", {{"c", u.cdusuario}});
  return true;
}

void LoginController::ConectarUsuarioBanco(const std::string& login) {
  db::Connection& con = sessao_.confire();
  // The embedded engine has no security service: the file's account stays.
  if (con.settings().embedded) return;
  const std::string conta = TControllerSecurity::NomeConta(login);
  const std::string senha = TControllerSecurity::SenhaConta(login);
  try {
    if (!TControllerSecurity::UsuarioExiste(con, conta)) TControllerSecurity::AdicionarUsuario(con, conta, senha);
    TControllerSecurity::ConcederAdmin(con, conta);
  } catch (const db::DbError& e) {
    AnotarLog("Não foi possível preparar a conta " + conta + " no servidor de banco de dados: " + e.what());
    return;
  }
  // The same database with the user's own account; when that does not open,
  // the account it had.
  const db::ConnectionSettings antes = con.settings();
  db::ConnectionSettings s = antes;
  s.user = conta;
  s.password = senha;
  s.role = "RDB$ADMIN";
  con.close();
  try {
    con.open(s);
    sessao_.conexao.setusuario(conta);
    sessao_.conexao.setsenha(senha);
  } catch (const db::DbError& e) {
    AnotarLog("A conta " + conta + " não abriu o banco de dados: " + e.what());
    con.open(antes);
  }
}

LoginController::Resultado LoginController::ok(const std::string& login, const std::string& senha,
                                               int indiceEmpresa) {
  log("actOk");
  if (!ValidarUsuario(login, senha)) return Resultado::Ficar;
  if (indiceEmpresa < 0 || indiceEmpresa >= static_cast<int>(empresas.size())) {
    person_.error("Selecione a empresa.");
    campoErro_ = Campo::Empresa;
    return Resultado::Ficar;
  }
  TUsuario& u = sessao_.usuario;
  u.usulogin = login;
  u.cdusuario = TModelUsuario::CodigoUsuario(login);
  TModelUsuario::Permissao_(u, kAplicacaoOrvane);
  ConectarUsuarioBanco(login);
  const std::int64_t cd = empresas[static_cast<std::size_t>(indiceEmpresa)].codigo;
  if (sessao_.empresa.cdempresa != 0 && sessao_.empresa.cdempresa != cd) EncerrarTurno();
  sessao_.empresa.CarregarEmpresa(cd);
  const std::int32_t dias = sessao_.empresa.nudiasvalidadesenha;
  if (TModelUsuario::SenhaExpirada(u.dtsenha, dias, TXDataHora::DtBanco())) {
    person_.inform("Número de dias (" + core::formatInt(dias) +
                   ") de validade da senha expirada.\rFavor alterar a sua senha.");
    modoTroca_ = true;
    return Resultado::TrocarSenha;
  }
  fcdempresa_ = cd;
  return Resultado::Fechar;
}

bool LoginController::iniciarTroca(const std::string& login, const std::string& senha) {
  log("actAlterarSenha");
  if (!ValidarUsuario(login, senha)) return false;
  modoTroca_ = true;
  return true;
}

bool LoginController::trocarSenha(const std::string& login, const std::string& senha, const std::string& nova,
                                  const std::string& confirma) {
  log("actAlterarSenha");
  try {
    TModelUsuario::AlterarSenha(login, senha, nova, confirma);
  } catch (const core::ValidationError& e) {
    person_.error(e.what());
    campoErro_ = Campo::NovaSenha;
    return false;
  }
  modoTroca_ = false;
  person_.inform("Senha alterada com sucesso.");
  return true;
}

bool LoginController::cancelar() {
  log("actCancelar");
  if (modoTroca_) {
    modoTroca_ = false;
    return false;
  }
  fcdempresa_ = 0;
  return true;
}

void LoginController::configurar() {
  log("actConfigurar");
  fcdempresa_ = -1;
}

}  // namespace orvane::app
