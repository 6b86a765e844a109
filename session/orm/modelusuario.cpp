// The user model: access, rights, password checks and changes.
#include <stdexcept>

#include "session/classe/senha.h"
#include "session/orm/usuario.h"
#include "session/orm/login.h"
#include "core/errors.h"
#include "core/text.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/os/secret.h"

namespace orvane::app {

namespace db = platform::db;
using persistence::TGetSQL;
using persistence::session;

// Blanks around the stored value are ignored, while the typed password is taken exactly as
// entered. An empty text on either side does not match, so a blank entry cannot pass for a user
// who has no password stored. A stored value that is not a hash gives FormaAntiga, which
// AlterarSenha answers with a message of its own.
ConferenciaSenha TModelUsuario::ConferirSenha(const std::string& digitada, const std::string& armazenada) {
  const std::string stored = core::trimBlanks(armazenada);
  if (stored.empty() || digitada.empty()) return ConferenciaSenha::NaoConfere;
  if (TSenha::ehHash(stored)) return TSenha::confere(digitada, stored) ? ConferenciaSenha::Confere
                                                                       : ConferenciaSenha::NaoConfere;
  // Earlier versions kept the password enciphered with a cipher whose key and
  // padding this program does not have; such a value cannot be checked, and it
  // is never taken as a plain password.
  return ConferenciaSenha::FormaAntiga;
}

std::string TModelUsuario::MensagemSenhaAntiga(const std::string& usulogin) {
  return "A senha do usuário " + usulogin +
         " foi gravada por uma versão anterior e não pode ser verificada.\r"
         "Peça ao Administrador do Sistema que cadastre uma nova senha para este usuário.";
}

void carregarFuncionarioDoUsuario(std::int32_t cdusuario, TFuncionarioUsuario& funcionario);

// Fills one TUsuario from several tables. The user's own row has to come first: the mail settings
// are taken from its fields, and CarregarPermissoes finds the rights by usulogin, not by codigo.
void TModelUsuario::SetUser(std::int32_t codigo, TUsuario& usuario) {
  usuario.Select(std::int64_t{codigo});
  carregarFuncionarioDoUsuario(codigo, usuario.funcionario);
  usuario.email_.SmtpUser = usuario.email;
  // A mail password this workstation cannot read (another installation's key,
  // a damaged value) is left out: it never keeps the user from working, and a
  // mail sent with it is refused by the server, not sent with a wrong one.
  try {
    usuario.email_.SmtpPass = usuario.SenhaEmail();
  } catch (const platform::os::SecretError&) {
    usuario.email_.SmtpPass.clear();
  }
  usuario.grpusu.LerSql("select * from grpusu where cdusuario = :c", {{"c", codigo}});
  usuario.usuarioempresa.LerSql("select * from usuarioempresa where cdusuario = :c", {{"c", codigo}});
  usuario.UsuarioVersao.LerSql("select * from usuarioversao where cdusuario = :c", {{"c", codigo}});
  CarregarPermissoes(usuario);
}

namespace {

// One row of rights. linhasDireitos fills the fields by position, not by column name, so the order
// of a query's select list decides what lands where.
struct Entrada {
  std::string form, comp, desc, enabled, visible;
};

// Runs a rights query in a read-only transaction and hands each row, its texts trimmed, to the
// callback. The callback runs while the cursor is still open, and an exception from it skips the
// commit.
template <class F>
void linhasDireitos(const std::string& sql, const db::Params& params, F&& each) {
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  db::Statement st(tr, sql);
  st.setAll(params);
  st.execute();
  while (st.fetch()) {
    Entrada e{core::trimBlanks(st.asString(0)), core::trimBlanks(st.asString(1)), core::trimBlanks(st.asString(2)),
              core::trimBlanks(st.asString(3)), core::trimBlanks(st.asString(4))};
    each(e);
  }
  tr.commit();
}

// The five vectors are parallel: index i describes the same right in each. They have to be cleared
// and extended together, or a flag would land on another component.
void limpar(TUsuario& u) {
  u.Formulario.clear();
  u.Componente.clear();
  u.comdesc.clear();
  u.Ativar.clear();
  u.visivel.clear();
}

void acrescentar(TUsuario& u, const Entrada& e) {
  u.Formulario.push_back(e.form);
  u.Componente.push_back(e.comp);
  u.comdesc.push_back(e.desc);
  u.Ativar.push_back(e.enabled);
  u.visivel.push_back(e.visible);
}

// Accepts a 64-bit, a 32-bit or a text value, with null counting as 0. Any other held type raises
// logic_error.
std::int64_t inteiro(const core::Value& v) {
  if (core::isNull(v)) return 0;
  if (auto* x = std::get_if<std::int64_t>(&v)) return *x;
  if (auto* x = std::get_if<std::int32_t>(&v)) return *x;
  if (auto* s = std::get_if<std::string>(&v)) return core::parseInt64(core::trimBlanks(*s));
  throw std::logic_error("valor inteiro esperado");
}

// Null becomes an empty text, which AcessaAplicacao tests for. Strings lose their trailing blanks
// only, and other values go through inteiro.
std::string texto(const core::Value& v) {
  if (core::isNull(v)) return {};
  if (auto* s = std::get_if<std::string>(&v)) return core::trimRight(*s);
  return core::formatInt(inteiro(v));
}

}  // namespace

// Replaces the user's rights with those of the roles held through their groups for one
// application. A component reached through several roles is merged into one entry in which "S"
// wins, so a further role can add a right but not take one away. Example: one role gives enabled
// "N" and visible "S", another "S" and "N"; the entry ends with "S" in both.
void TModelUsuario::CarregarPermissoes(TUsuario& usuario, const std::string& aplexe) {
  limpar(usuario);
  std::vector<std::string> chaves;
  linhasDireitos(
      "select comform,comnome,comdesc,comenabled,comvisible,u.tppermissao from usuario u inner join grpusu gu on "
      "u.cdusuario=gu.cdusuario inner join grppapel gp on gu.cdgrupos=gp.cdgrupos inner join comatrib ca on "
      "gp.cdpapel=ca.cdpapel inner join comreg cr on ca.comcod=cr.comcod inner join aplicacao a on "
      "cr.cdaplicacao=a.cdaplicacao where usulogin=:login and aplexe=:aplexe order by comform,comnome",
      {{"login", usuario.usulogin}, {"aplexe", core::upperAscii(aplexe)}}, [&](const Entrada& e) {
        // chaves grows in step with the five vectors, so the index of a key found here is also the
        // index of its entry. This holds only because limpar emptied them first and every new key
        // is pushed along with its entry.
        const std::string chave = e.form + e.comp;
        // "TRV" components skip the merge: each of their rows is kept as an entry of its own, even
        // under a repeated key.
        if (core::upperAscii(e.comp) != "TRV") {
          for (std::size_t i = 0; i < chaves.size(); ++i) {
            if (chaves[i] != chave) continue;
            if (e.enabled == "S") usuario.Ativar[i] = "S";
            if (e.visible == "S") usuario.visivel[i] = "S";
            // Leaves the callback only; the next row is still read.
            return;
          }
        }
        chaves.push_back(chave);
        acrescentar(usuario, e);
      });
}

// Adds to what the lists already hold, unlike CarregarPermissoes, so a caller who wants these
// rights alone must start with empty lists.
void TModelUsuario::Permissao_(TUsuario& usuario, const std::string& aplexe) {
  linhasDireitos(
      "SELECT cr.comform,cr.comnome,cr.comdesc,ca.comenabled,ca.comvisible from comreg cr inner join comatrib ca on "
      "ca.comcod=cr.comcod inner join papel p on p.cdpapel=ca.cdpapel inner join aplicacao a on "
      "a.cdaplicacao=p.cdaplicacao inner join grppapel gp on gp.cdpapel=p.cdpapel inner join grpusu gu on "
      "gp.cdgrupos=gu.cdgrupos inner join usuario u on u.cdusuario=gu.cdusuario where a.aplexe=:aplexe and "
      "u.cdusuario=:cdusuario GROUP BY COMFORM,COMNOME,COMDESC,COMENABLED,COMVISIBLE ORDER BY "
      "COMFORM,COMNOME,COMDESC,COMENABLED,COMVISIBLE",
      {{"aplexe", core::upperAscii(aplexe)}, {"cdusuario", usuario.cdusuario}},
      // The select list gives visible before enabled.
      [&](const Entrada& e) { acrescentar(usuario, Entrada{e.form, e.comp, e.desc, e.visible, e.enabled}); });
}

// Tells whether any of four routes links the user to the application: directly, through a group,
// through a role of the user's own, or through a role of one of their groups. The queries run in
// that order and stop at the first count above 0. A login without a code is refused before any of
// them.
bool TModelUsuario::AcessaAplicacao(const std::string& usuario, const std::string& dsAplicacao) {
  const std::string u = CodigoUsuarioLogin(usuario);
  if (u.empty()) return false;
  const std::string exe = core::upperAscii(dsAplicacao);
  auto codigo = [&] { return texto(TGetSQL::scalar("select cdaplicacao from aplicacao where aplexe=:e", {{"e", exe}})); };
  std::string a = codigo();
  // Only when this program has no row of its own: a row under the other executable name is renamed
  // to it and the code is read again. Without such a row the update changes nothing.
  if (a.empty() && exe == kAplicacaoOrvane) {
    session().confire().execute("update aplicacao set aplexe=:e where aplexe='TURNSTILE.EXE'", {{"e", exe}});
    a = codigo();
  }
  if (a.empty()) a = "1";
  const db::Params p{{"u", core::parseInt64(u)}, {"a", core::parseInt64(a)}};
  for (const char* sql :
       {"select count(*) from aplusu where cdusuario=:u and cdaplicacao=:a",
        "select count(*) from grpusu where cdusuario=:u and cdgrupos in (select cdgrupos from aplgr where "
        "cdaplicacao=:a)",
        "select count(*) from usupapel where cdusuario=:u and cdpapel in (select cdpapel from papel where "
        "cdaplicacao=:a)",
        "select count(*) from grppapel where cdgrupos in (select cdgrupos from grpusu where cdusuario=:u) and "
        "cdpapel in (select cdpapel from papel where cdaplicacao=:a)"})
    if (TGetSQL::getInt(sql, p) > 0) return true;
  return false;
}

// Every check comes before the first write, so a refusal leaves the database as it was. The user's
// row receives the new password and the history the one being given up, in one transaction, so
// that neither is stored without the other.
void TModelUsuario::AlterarSenha(const std::string& usulogin, const std::string& senha, const std::string& novasenha,
                                 const std::string& confirmasenha) {
  TUsuario u;
  // SelectWhere takes the condition as text without parameters, so the login has to go through
  // quoteSql; an apostrophe in it would otherwise end the literal.
  if (!u.SelectWhere("usulogin=" + core::quoteSql(usulogin)))
    throw core::ValidationError("Usuário " + usulogin + " não cadastrado.");
  switch (ConferirSenha(senha, u.ususenha)) {
    case ConferenciaSenha::Confere: break;
    case ConferenciaSenha::FormaAntiga: throw core::ValidationError(MensagemSenhaAntiga(usulogin));
    case ConferenciaSenha::NaoConfere:
      throw core::ValidationError("Senha do Usuário não confere.\rTroque a senha e tente novamente.");
  }
  if (novasenha.empty()) throw core::ValidationError("A nova senha não pode ficar em branco.", "edtnovasenha");
  if (novasenha != confirmasenha)
    throw core::ValidationError("A nova senha e a senha confirmada não coincidem. Digite-as novamente.");
  THUsuarioSenhaList historico;
  historico.LerSql("select * from husuariosenha where cdusuario = :c", {{"c", u.cdusuario}});
  // The password being given up counts as used too: an expired password cannot
  // be "changed" to itself.
  if (novasenha == senha || historico.SenhaRepetida(novasenha))
    throw core::ValidationError("A nova senha já foi usada. Altere por favor.");

  const std::string novo = TSenha::encriptarsenha(novasenha);
  // Encoded again from the typed text, which ConferirSenha has just matched, rather than copied
  // from the stored value.
  const std::string antigo = TSenha::encriptarsenha(senha);
  const std::int32_t cdh = persistence::TGerar::Gerar_Codigo("husuariosenha");
  auto& s = session();
  // The history code and the server time are fetched before the transaction opens, so the user's
  // row is held only for the two statements and the commit.
  const core::DateTime agora = s.serverTimestamp();
  db::Transaction tr(s.confire());
  // Besides the password, this stamps the server's date and returns the wrong-password count to 0.
  tr.execute("update usuario set ususenha=:s, dtsenha=:d, qtsenhaerrada=0 where cdusuario=:c",
             {{"s", novo}, {"d", core::Date(agora)}, {"c", u.cdusuario}});
  tr.execute(
      "insert into husuariosenha (cdhusuariosenha, cdusuario, cdcomputador, ususenha, tsinclusao) values (:h, :c, "
      ":comp, :s, :ts)",
      {{"h", cdh}, {"c", u.cdusuario}, {"comp", s.cdcomputador()}, {"s", antigo}, {"ts", agora}});
  tr.commit();
}

// An unknown login and a password in the old form give false just as a wrong password does. A
// caller who must tell them apart needs ConferirSenha.
bool TModelUsuario::SenhaCorreta(const std::string& ausulogin, const std::string& aususenha) {
  TUsuario u;
  if (!u.SelectWhere("usulogin=" + core::quoteSql(ausulogin))) return false;
  return ConferirSenha(aususenha, u.ususenha) == ConferenciaSenha::Confere;
}

// Only "A" counts as active; the "D" written by BloquearUsuario gives false, and so does a null
// status.
bool TModelUsuario::Ativado(const std::string& usuario) {
  return core::trimBlanks(texto(TGetSQL::scalar("select usustatus from usuario where usulogin=:l", {{"l", usuario}}))) ==
         "A";
}

// Answers 0 for an unknown login, whereas CodigoUsuarioLogin gives the code as text.
std::int32_t TModelUsuario::CodigoUsuario(const std::string& ausulogin) {
  TUsuario u;
  if (!u.SelectWhere("usulogin=" + core::quoteSql(ausulogin))) return 0;
  return u.cdusuario;
}

std::string TModelUsuario::CodigoUsuarioLogin(const std::string& login) {
  return texto(TGetSQL::scalar("select cdusuario from usuario where usulogin=:l", {{"l", login}}));
}

bool TModelUsuario::ExisteUsuario(const std::string& usuario) {
  return TGetSQL::getInt("select count(*) from usuario where usulogin=:l", {{"l", usuario}}) > 0;
}

std::string TModelUsuario::getcdempresa(const std::string& login) {
  return texto(TGetSQL::scalar("select cdempresa from usuario where usulogin=:l", {{"l", login}}));
}

// Goes from the workstation to the code of its user, and from there to the login. A code of 0 ends
// with an empty text, without the second query.
std::string TModelUsuario::getlogincomputador(std::int32_t cdcomputador) {
  std::int64_t u =
      TGetSQL::getInt("select cdusuario from computador where cdcomputador=:c", {{"c", cdcomputador}});
  if (u == 0) return {};
  return core::trimBlanks(texto(TGetSQL::scalar("select usulogin from usuario where cdusuario=:u", {{"u", u}})));
}

// Gives the same update in two forms: finished text with the numbers in it, and a statement with
// parameters and their values, which setempresa runs. The finished text needs no quoting because
// both values are integers.
persistence::SqlCommand TModelUsuario::ComandoSetEmpresa(std::int64_t cdempresa, std::int32_t cdusuario) {
  return {"update usuario set cdempresa=" + std::to_string(cdempresa) + " where cdusuario=" + std::to_string(cdusuario),
          "update usuario set cdempresa=:e where cdusuario=:u",
          {{"e", cdempresa}, {"u", cdusuario}}};
}

void TModelUsuario::setempresa(std::int64_t cdempresa, std::int32_t cdusuario) {
  const persistence::SqlCommand c = ComandoSetEmpresa(cdempresa, cdusuario);
  session().confire().execute(c.sql, c.params);
}

// Writes the aplusu row that the first query of AcessaAplicacao counts, which gives the user
// direct access.
void TModelUsuario::AdicionarUsuarioAoOrvane(std::int32_t acdusuario) {
  std::int64_t c = TGetSQL::getInt("select cdaplicacao from aplicacao where aplexe=:e",
                                   {{"e", std::string(kAplicacaoOrvane)}});
  session().confire().execute("insert into aplusu(cdusuario,cdaplicacao)values(:u,:a)", {{"u", acdusuario}, {"a", c}});
}

// Searches by name within the session's company only, so a namesake in another company is not
// returned. The code is the employee's, not the user's.
std::string TModelUsuario::UsuarioConectado(const std::string& anmusuario) {
  return TGetSQL::getStr("select cdfuncionario from funcionario where cdempresa=:e and nmfuncionario=:n",
                         {{"e", session().cdempresa()}, {"n", anmusuario}});
}

std::string TModelUsuario::Nucpffuncionariologado(const std::string& anmusuario) {
  return TGetSQL::getStr("select nucpf from funcionario where cdempresa=:e and nmfuncionario=:n",
                         {{"e", session().cdempresa()}, {"n", anmusuario}});
}

// A password set on day 100 with nudias 30 still holds on day 130 and has expired on day 131. A
// limit of 0 or less switches expiry off; as that is tested first, an empty date counts as expired
// only where a limit is set.
bool TModelUsuario::SenhaExpirada(core::Date dtsenha, std::int32_t nudias, core::Date hoje) {
  if (nudias <= 0) return false;
  if (dtsenha.isEmpty()) return true;
  return hoje.dateTime().dayNumber() - dtsenha.dateTime().dayNumber() > nudias;
}

std::int32_t TModelUsuario::ContarSenhaErrada(std::int32_t cdusuario) {
  // Raised, then read in the same transaction, which holds the row from the
  // update on (an UPDATE ... RETURNING restarted after a concurrent commit may
  // answer without the row).
  db::Transaction tr(session().confire());
  // coalesce lets a null count start at 1; null + 1 would stay null.
  db::Statement st(tr, "update usuario set qtsenhaerrada = coalesce(qtsenhaerrada, 0) + 1 where cdusuario = :c");
  st.set("c", cdusuario);
  // No row changed means no such user. Leaving here keeps the scalar below from looking for a row
  // that does not exist.
  if (st.execute() == 0) return 0;
  // std::get needs the column to arrive as a 32-bit integer and raises bad_variant_access for any
  // other type.
  const std::int32_t n = static_cast<std::int32_t>(
      std::get<std::int32_t>(tr.scalar("select qtsenhaerrada from usuario where cdusuario = :c", {{"c", cdusuario}})));
  tr.commit();
  return n;
}

// The condition spares a write when the count is already 0. A null count is not matched either,
// and ContarSenhaErrada treats it as 0.
void TModelUsuario::ZerarSenhaErrada(std::int32_t cdusuario) {
  session().confire().execute("update usuario set qtsenhaerrada = 0 where cdusuario = :c and qtsenhaerrada <> 0",
                              {{"c", cdusuario}});
}

// Status and count change in one statement. With the count at 0, a user made active again has the
// full number of tries.
void TModelUsuario::BloquearUsuario(std::int32_t cdusuario) {
  session().confire().execute("update usuario set usustatus = 'D', qtsenhaerrada = 0 where cdusuario = :c",
                              {{"c", cdusuario}});
}

// Counts one wrong password and returns true only when this call blocked the user. The
// ADMINISTRADOR login, in upper or lower case, is left out before counting, so wrong tries cannot
// lock it. With a limit of 3, the first miss returns false, the second shows the notice and
// returns false, and the third blocks and returns true.
bool TModelUsuario::SenhaErrada(core::Interaction& person, const TParametro& p, std::int32_t cdusuario,
                                const std::string& usulogin) {
  if (p.bobloqueiousuariosenhaerrada != "S" || core::upperLatin(usulogin) == "ADMINISTRADOR") return false;
  // The count lives in the user's row, so neither closing the dialog nor
  // restarting the program starts it again; a good password does.
  const std::int32_t n = ContarSenhaErrada(cdusuario);
  if (n == 2) person.inform(kAvisoBloqueio);
  // A limit of 0 or less blocks nobody, though the misses have been counted by then.
  if (p.qterrosenhaerrada <= 0 || n < p.qterrosenhaerrada) return false;
  BloquearUsuario(cdusuario);
  person.inform("Usuario " + usulogin + " bloqueado.");
  return true;
}

// Finds the workstation's code by name and creates its row when there is none. If several rows
// share the name, the ordering picks the lowest code, so the answer stays the same from call to
// call. A code of 0 is read as not found.
std::int32_t TModelComputador::Codigo_Computador(const std::string& anmcomputador) {
  std::int64_t c = TGetSQL::getInt("select first 1 cdcomputador from computador where nmcomputador=:n order by 1",
                                   {{"n", anmcomputador}});
  if (c != 0) return static_cast<std::int32_t>(c);
  TComputador r;
  r.cdcomputador = persistence::TGerar::GerarCodigo("computador");
  r.nmcomputador = anmcomputador;
  db::Transaction tr(session().confire());
  tr.execute(r.SQLInsert(), r.AllParams());
  tr.commit();
  return r.cdcomputador;
}

// Both arguments are 32-bit integers, so the compiler does not catch a swap: workstation first,
// then user. The column set here is the one getlogincomputador reads.
persistence::SqlCommand TModelComputador::ComandoSetComputador(std::int32_t cdcomputador, std::int32_t cdusuario) {
  return {"update computador set cdusuario=" + std::to_string(cdusuario) + " where cdcomputador=" +
              std::to_string(cdcomputador),
          "update computador set cdusuario=:u where cdcomputador=:c",
          {{"u", cdusuario}, {"c", cdcomputador}}};
}

void TModelComputador::setcomputador(std::int32_t cdcomputador, std::int32_t cdusuario) {
  const persistence::SqlCommand c = ComandoSetComputador(cdcomputador, cdusuario);
  session().confire().execute(c.sql, c.params);
}

}  // namespace orvane::app
