/*
 * Carries a login from the data the form shows to a session with a user, a company and, on a
 * server database, a connection under the user's own account. DadosLogin::Ler gathers the initial
 * data and abrir copies it into the controller; ok then validates the user, switches the account,
 * loads the company and checks the password's age, in that order. The session object is shared and
 * filled along the way, so later steps rely on what earlier ones loaded. Refusals are shown to the
 * person and leave the field to correct in campoErro_.
 */
#include "app/classe/login.h"

#include "session/classe/controllermain.h"
#include "session/classe/erros.h"
#include "app/classe/security.h"
#include "session/classe/sessao.h"
#include "session/classe/turno.h"
#include "session/classe/zvversao.h"
#include "session/rotina/datahora.h"
#include "core/errors.h"
#include "core/text.h"
#include "persistence/rotina/retornasql.h"
#include "platform/db/errors.h"
#include "platform/os/system.h"
#include "platform/os/trace.h"

namespace orvane::app {

namespace db = platform::db;

namespace {
// The login of the administrator every database starts with.
constexpr const char* kAdministrador = "ADMINISTRADOR";
}  // namespace

// Both are kept as references, so the session and the person must outlive the controller.
LoginController::LoginController(TSessao& sessao, core::Interaction& person) : sessao_(sessao), person_(person) {}

void LoginController::log(const char* action) { TControllerMain::LogSiteAction(kNomeForm, action); }

std::string DadosLogin::Titulo() { return "Login - " + TControllerZVVersao::GetBuildInfo(4); }

std::string DadosLogin::Servidor(const persistence::TConexaoClientServer& conexao) {
  // An embedded database has no server: only its path.
  return conexao.embedded() ? conexao.Caminho() : conexao.Servidor() + ":" + conexao.Caminho();
}

// The workstation code has to be stored in the session before the login proposal, which looks up
// the last login by that code.
DadosLogin DadosLogin::Ler(TSessao& sessao) {
  DadosLogin d;
  if (sessao.Tabela.empty()) sessao.Tabela.Ler("", false);
  d.caption = Titulo();
  d.servidor = Servidor(sessao.conexao);
  sessao.cdcomputadorValue = TModelComputador::Codigo_Computador(sessao.zv_nmcomputador);

  std::string preselecionada;
  std::string flag = core::trimBlanks(persistence::TGetSQL::getStr(
      "select boexibirusuariologin from aplicacao where cdaplicacao = 1"));
  if (flag == "S") {
    std::string ultimo = TModelUsuario::getlogincomputador(sessao.cdcomputadorValue);
    if (!ultimo.empty()) {
      d.usuarioInicial = ultimo;
      preselecionada = TModelUsuario::getcdempresa(ultimo);
      d.focoSenha = true;
    } else {
      // Nobody logged in here yet: the system's user when the database has a
      // user of that login, else the administrator (on a new database the
      // only user there is).
      d.usuarioInicial = core::upperLatin(platform::os::userName());
      // "GUEST" stands in when the system gives no user name. The next test still applies to it:
      // if no such user exists but ADMINISTRADOR does, the administrator is proposed.
      if (d.usuarioInicial.empty()) d.usuarioInicial = "GUEST";
      if (!TModelUsuario::ExisteUsuario(d.usuarioInicial) && TModelUsuario::ExisteUsuario(kAdministrador))
        d.usuarioInicial = kAdministrador;
      d.selecionarUsuario = true;
    }
  }

  {
    // The block ends the statement and its read-only transaction as soon as the list is read.
    db::Transaction tr(sessao.confire(), db::Transaction::Mode::ReadOnly);
    db::Statement st(tr, "select cdempresa, nmempresa from empresa order by cdempresa");
    st.execute();
    while (st.fetch())
      d.empresas.push_back({st.asInt64(0), core::formatInt(st.asInt64(0)) + " - " + core::upperLatin(st.asString(1))});
    tr.commit();
  }
  // -1 means nothing is selected, which entrar refuses with "Selecione a empresa.".
  d.empresaInicial = d.empresas.empty() ? -1 : 0;
  // Compared as text because getcdempresa returns a string. If the user's company is not in the
  // list, the first one stays selected.
  if (!preselecionada.empty()) {
    for (std::size_t i = 0; i < d.empresas.size(); ++i)
      if (core::formatInt(d.empresas[i].codigo) == preselecionada) d.empresaInicial = static_cast<int>(i);
  }
  platform::os::traceStep("login-dados");
  return d;
}

void LoginController::abrir() { abrir(DadosLogin::Ler(sessao_)); }

void LoginController::abrir(const DadosLogin& dados) {
  // Assigns only the DadosLogin part of the controller; its session, person and login state are
  // not touched by the copy, so the two fields below are reset by hand.
  static_cast<DadosLogin&>(*this) = dados;
  fcdempresa_ = 0;
  modoTroca_ = false;
}

// The message text itself decides whether the attempt counts as a wrong password. Rewording "Senha
// incorreta." in ValidarUsuario without changing it here would stop SenhaErrada from being called.
// When that call returns true, the status in the session becomes "D" too.
void LoginController::ErroLogin(const std::string& mensagem, Campo campo, const std::string& login) {
  person_.ask(core::MessageKind::Error, mensagem, core::ButtonOk);
  campoErro_ = campo;
  if (mensagem == "Senha incorreta." &&
      TModelUsuario::SenhaErrada(person_, sessao_.parametro, sessao_.usuario.cdusuario, login))
    sessao_.usuario.usustatus = "D";
}

// The checks run from the cheapest to the most specific and stop at the first refusal. SelectWhere
// fills the session's user, and the status, password and wrong-password steps after it all read
// that row.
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
  // Trimmed so that a status padded with blanks still compares equal to "A".
  if (core::trimBlanks(u.usustatus) != "A") {
    ErroLogin("Usuário " + login + " não está ativado.", Campo::Usuario, login);
    return false;
  }
  switch (TModelUsuario::ConferirSenha(senha, u.ususenha)) {
    case ConferenciaSenha::Confere:
      // The stored counter is written only when it is not already zero, which spares a database
      // write on an ordinary login.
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
  // Loaded last, so the user's company rows are read only for a login that passed every check.
  u.usuarioempresa.LerSql("select * from usuarioempresa where cdusuario = :c", {{"c", u.cdusuario}});
  return true;
}

// Errors of type DbError while preparing or opening the account are logged and the login goes on
// with the previous account.
void LoginController::ConectarUsuarioBanco(const std::string& login) {
  db::Connection& con = sessao_.confire();
  // The embedded engine has no security service: the file's account stays.
  if (con.settings().embedded) return;
  const std::string conta = TControllerSecurity::NomeConta(login);
  const std::string senha = TControllerSecurity::SenhaConta(login);
  try {
    // Runs on the connection still open under the previous account. A missing account is created
    // first, since the grant that follows needs it to exist.
    if (!TControllerSecurity::UsuarioExiste(con, conta)) TControllerSecurity::AdicionarUsuario(con, conta, senha);
    TControllerSecurity::ConcederAdmin(con, conta);
  } catch (const db::DbError& e) {
    AnotarLog("Não foi possível preparar a conta " + conta + " no servidor de banco de dados: " + e.what());
    return;
  }
  // The same database with the user's own account; when that does not open,
  // the account it had.
  const db::ConnectionSettings antes = con.settings();
  // Starts from the full current settings so that only user, password and role differ; the
  // untouched copy in antes is what the fallback opens.
  db::ConnectionSettings s = antes;
  s.user = conta;
  s.password = senha;
  // Firebird applies the rights of RDB$ADMIN only to a connection that names the role when it
  // attaches.
  s.role = "RDB$ADMIN";
  con.close();
  try {
    con.open(s);
    // Updated only after open succeeded, so after a failure the session still names the account
    // that is really in use.
    sessao_.conexao.setusuario(conta);
    sessao_.conexao.setsenha(senha);
  } catch (const db::DbError& e) {
    AnotarLog("A conta " + conta + " não abriu o banco de dados: " + e.what());
    // This open is outside the protection of the try block: if the old account fails as well, the
    // exception reaches the caller.
    con.open(antes);
  }
}

LoginController::Resultado LoginController::ok(const std::string& login, const std::string& senha,
                                               int indiceEmpresa) {
  platform::os::traceStep("ok");
  // The usage row of "&Ok" is written with the login's own rows when the
  // login goes on (one write through to the disk less); at once otherwise.
  persistence::SqlCommand registro = TControllerMain::ComandoLogSiteAction(kNomeForm, "actOk");
  // entrar may close and reopen the connection, so the command is built as a value beforehand and
  // confire() is asked for again afterwards.
  const Resultado r = entrar(login, senha, indiceEmpresa);
  if (r == Resultado::Fechar)
    sessao_.AdiarRegistro(std::move(registro));
  else
    sessao_.confire().execute(registro.sql, registro.params);
  return r;
}

LoginController::Resultado LoginController::entrar(const std::string& login, const std::string& senha,
                                                   int indiceEmpresa) {
  if (!ValidarUsuario(login, senha)) return Resultado::Ficar;
  platform::os::traceStep("usuario-validado");
  // Covers -1 from an empty selection as well as an index past the list. With 3 companies, 0 to 2
  // pass and 3 is refused.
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
  platform::os::traceStep("usuario-banco");
  const std::int64_t cd = empresas[static_cast<std::size_t>(indiceEmpresa)].codigo;
  // The shift is closed before CarregarEmpresa replaces the company in the session. Going from
  // company 3 to 5 closes it; choosing 3 again, or having none loaded (0), does not.
  if (sessao_.empresa.cdempresa != 0 && sessao_.empresa.cdempresa != cd) EncerrarTurno();
  sessao_.empresa.CarregarEmpresa(cd);
  // The validity period belongs to the company, so this check can only follow its loading. On
  // expiry fcdempresa_ is not set, and the form does not yet have a chosen company to report.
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

// Only a ValidationError is turned into a message; other exceptions pass through. After a refusal
// modoTroca_ is left as it was, so the person can try again in the same layout.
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

// In the change layout the first cancel only leaves that layout; a second one, now in the plain
// layout, closes the form.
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
