/*
 * Stores internal messages and reads them back: one row in mensagem per message and one row in
 * link per addressee. A user's message and a document notice take the same path: a code is drawn,
 * the message row is inserted, and a shared helper then writes the links. Functions that receive a
 * transaction leave the commit to their caller, while those without one work on the session's own
 * connection. Company, user, computer and clock for the audit columns come from the session, so it
 * has to be in place before anything is written here.
 */
#include "messaging/messages/model/mensagem.h"

#include "session/orm/usuario.h"
#include "session/rotina/datahora.h"
#include "core/errors.h"
#include "core/text.h"
#include "persistence/classe/gerar.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"

namespace orvane::messaging {

namespace db = platform::db;
using persistence::session;

namespace {

// Cuts at CR and at LF alike and drops blank pieces: "12\r\n7" closes "12", an empty piece between
// the two characters, and "7", which gives {12, 7}. Order and repeated codes are kept.
std::vector<std::int32_t> codigosPorLinha(const std::string& texto) {
  std::vector<std::int32_t> codigos;
  std::string linha;
  auto fechar = [&] {
    const std::string t = core::trimBlanks(linha);
    // Cleared before the blank test, so that a line of blanks leaves nothing in front of the next
    // code.
    linha.clear();
    if (!t.empty()) codigos.push_back(static_cast<std::int32_t>(core::parseInt64(t)));
  };
  for (char c : texto) {
    if (c == '\r' || c == '\n') fechar();
    else linha += c;
  }
  // The last line usually has no line break after it; without this call its code would be lost.
  fechar();
  return codigos;
}

// The parameters shared by the inserts. The SQL uses :u, :c and :ts twice each, for the "included"
// and the "changed" columns, so a new row starts with both stamps equal. Callers add their own
// values under other names.
db::Params auditoria(std::int64_t empresa) {
  const core::DateTime agora = session().serverTimestamp();
  return {{"cdempresa", empresa},
          {"u", static_cast<std::int64_t>(session().cdusuario())},
          {"c", static_cast<std::int64_t>(session().cdcomputador())},
          {"ts", agora}};
}

// Accepts an integer of either width and widens it. Null or any other type gives 0, so a caller
// that must tell "no row" from a real 0 has to test for null first.
std::int64_t inteiroDe(const core::Value& v) {
  if (const auto* i = std::get_if<std::int64_t>(&v)) return *i;
  if (const auto* i = std::get_if<std::int32_t>(&v)) return *i;
  return 0;
}

// One unread link of the message for each addressee.
void entregar(db::Transaction& tr, std::int64_t empresa, std::int32_t cdmensagem,
              const std::vector<std::int32_t>& destinatarios) {
  for (std::int32_t cdusuario : destinatarios) {
    // Built anew on each pass, so that one addressee's link code and user cannot carry over into
    // the next insert. An empty list writes no link at all.
    db::Params l = auditoria(empresa);
    l.add("cdlink", static_cast<std::int64_t>(persistence::TGerar::GerarCodigo(tr, "link")));
    l.add("cdmensagem", static_cast<std::int64_t>(cdmensagem));
    l.add("cdusuario", static_cast<std::int64_t>(cdusuario));
    tr.execute(
        "insert into link (cdempresa, cdlink, cdmensagem, cdusuario, cdstlink, cdusuarioi, cdusuarioa, cdcomputadori, "
        "cdcomputadora, tsinclusao, tsalteracao) values (:cdempresa, :cdlink, :cdmensagem, :cdusuario, 1, :u, :u, :c, "
        ":c, :ts, :ts)",
        l);
  }
}

}  // namespace

std::int32_t TModelMensagem::EnviarMensagem(std::int32_t acdusuarioemitente, const std::string& acdusuariodestinario,
                                            const std::string& atitulo, const std::string& amensagem) {
  // The explicit 0 overrides the status 1 that Escrever takes by default.
  return Escrever(acdusuarioemitente, codigosPorLinha(acdusuariodestinario), atitulo, amensagem, 0);
}

std::int32_t TModelMensagem::Escrever(std::int32_t acdusuarioemitente, const std::vector<std::int32_t>& destinatarios,
                                      const std::string& atitulo, const std::string& amensagem,
                                      std::int32_t cdstmensagem) {
  const std::int64_t empresa = session().cdempresa();
  const core::Date dt = app::TXDataHora::DtBanco();
  const core::Time hr = app::TXDataHora::HrBanco();
  // Opened before the code is drawn, because the generator works inside this transaction. Message
  // and links become visible together at the commit below.
  db::Transaction tr(session().confire());
  const std::int32_t cdmensagem = persistence::TGerar::GerarCodigo(tr, "mensagem");
  db::Params p = auditoria(empresa);
  p.add("cdmensagem", static_cast<std::int64_t>(cdmensagem));
  p.add("cdusuario", static_cast<std::int64_t>(acdusuarioemitente));
  p.add("nmmensagem", atitulo);
  p.add("dsmensagem", amensagem);
  p.add("dtenvio", dt);
  p.add("hrenvio", hr);
  p.add("cdstmensagem", static_cast<std::int64_t>(cdstmensagem));
  tr.execute(
      "insert into mensagem (cdempresa, cdmensagem, cdusuario, nmmensagem, dsmensagem, dtenvio, hrenvio, cdstmensagem, "
      "cdusuarioi, cdusuarioa, cdcomputadori, cdcomputadora, tsinclusao, tsalteracao) values (:cdempresa, :cdmensagem, "
      ":cdusuario, :nmmensagem, :dsmensagem, :dtenvio, :hrenvio, :cdstmensagem, :u, :u, :c, :c, :ts, :ts)",
      p);
  // Runs after the message insert, since each link carries the code of that row.
  entregar(tr, empresa, cdmensagem, destinatarios);
  tr.commit();
  return cdmensagem;
}

void TModelMensagem::ExcluirMensagem(std::int64_t acdempresa, std::int32_t acdordcompra) {
  db::Transaction tr(session().confire());
  // When the order has no message the overload just returns, and the commit then closes a
  // transaction that changed nothing.
  ExcluirMensagem(tr, acdempresa, acdordcompra);
  tr.commit();
}

void TModelMensagem::ExcluirMensagem(db::Transaction& tr, std::int64_t acdempresa, std::int32_t acdordcompra) {
  const db::Params p{{"cdempresa", acdempresa}, {"cdordcompra", static_cast<std::int64_t>(acdordcompra)}};
  const core::Value v = tr.scalar(
      "select first 1 cdmensagem from mensagem where cdempresa=:cdempresa and cdordcompra=:cdordcompra", p);
  // An order without a message is a normal case and not an error.
  if (core::isNull(v)) return;
  const db::Params m{{"cdempresa", acdempresa}, {"cdmensagem", inteiroDe(v)}};
  // Links go before the message they point to, so that no step leaves a link whose message is
  // gone.
  tr.execute("delete from link where cdempresa=:cdempresa and cdmensagem=:cdmensagem", m);
  tr.execute("delete from mensagem where cdempresa=:cdempresa and cdmensagem=:cdmensagem", m);
}

namespace {

// A column name cannot be bound as a parameter and is joined into the SQL text, so only these
// three exact spellings pass; "CDORDCOMPRA" would throw. The reference returned is to the static
// array and not to the argument, so it stays valid after the call.
const std::string& colunaDocumento(const std::string& coluna) {
  static const std::string colunas[] = {"cdordcompra", "cdpedidomaterial", "cdsolicitacao"};
  for (const std::string& c : colunas)
    if (c == coluna) return c;
  throw core::ValidationError("Coluna " + coluna + " não identifica documento de mensagem.");
}

}  // namespace

std::int32_t TModelMensagem::MensagemDoDocumento(db::Transaction& tr, const std::string& coluna, std::int32_t codigo) {
  // Code 0 stands for "no document" and is answered without a query, before the column name is
  // even checked.
  if (codigo == 0) return 0;
  const core::Value v = tr.scalar("select first 1 cdmensagem from mensagem where cdempresa=:e and " +
                                      colunaDocumento(coluna) + "=:c",
                                  {{"e", session().cdempresa()}, {"c", static_cast<std::int64_t>(codigo)}});
  return core::isNull(v) ? 0 : static_cast<std::int32_t>(inteiroDe(v));
}

std::int32_t TModelMensagem::Avisar(db::Transaction& tr, const std::string& coluna, std::int32_t codigo,
                                    const std::string& atitulo, const std::string& amensagem,
                                    const std::vector<std::int32_t>& destinatarios) {
  // Checked before a code is drawn, so a wrong column throws with nothing written.
  const std::string& documento = colunaDocumento(coluna);
  const std::int64_t empresa = session().cdempresa();
  const core::DateTime agora = session().serverTimestamp();
  const std::int32_t cdmensagem = persistence::TGerar::GerarCodigo(tr, "mensagem");
  db::Params p = auditoria(empresa);
  p.add("cdmensagem", static_cast<std::int64_t>(cdmensagem));
  // The value is bound as :documento whichever column was chosen; only the column name in the SQL
  // changes.
  p.add("documento", static_cast<std::int64_t>(codigo));
  p.add("nmmensagem", atitulo);
  p.add("dsmensagem", amensagem);
  // Date and time are both cut from one timestamp, so they always describe the same instant.
  p.add("dtenvio", core::Date(agora));
  p.add("hrenvio", core::Time(agora));
  // The insert names no cdusuario: a notice has no sender, and Caixa returns an empty sender name
  // for it.
  tr.execute("insert into mensagem (cdempresa, cdmensagem, " + documento +
                 ", nmmensagem, dsmensagem, dtenvio, hrenvio, cdstmensagem, cdusuarioi, cdusuarioa, cdcomputadori, "
                 "cdcomputadora, tsinclusao, tsalteracao) values (:cdempresa, :cdmensagem, :documento, :nmmensagem, "
                 ":dsmensagem, :dtenvio, :hrenvio, 1, :u, :u, :c, :c, :ts, :ts)",
             p);
  // There is no commit here: the notice and its links stand or fall with the work of the caller.
  entregar(tr, empresa, cdmensagem, destinatarios);
  return cdmensagem;
}

int TModelMensagem::QuantidadeAviso(std::int64_t acdempresa, std::int32_t acdusuario) {
  // Looks at link alone, so the count falls as soon as MudarEstado moves a delivery out of state
  // 1.
  const core::Value v = session().confire().scalar(
      "select count(*) from link where cdstlink=1 and cdempresa=:cdempresa and cdusuario=:cdusuario",
      {{"cdempresa", acdempresa}, {"cdusuario", static_cast<std::int64_t>(acdusuario)}});
  return core::isNull(v) ? 0 : static_cast<int>(inteiroDe(v));
}

std::vector<std::int32_t> TModelMensagem::Destinatarios(const std::string& texto, const app::TUsuarioList& usuarios) {
  std::vector<std::int32_t> codigos;
  for (const std::string& peca : core::split(core::upperLatin(texto), ';')) {
    const std::string nome = core::trimBlanks(peca);
    const std::int32_t cd = usuarios.codigodoNome(nome);
    // A negative code is the list's answer for an unknown name; the blank piece is tested apart.
    // The first bad piece ends the whole call, so the caller never gets a partial list.
    if (cd < 0 || nome.empty()) throw core::ValidationError("Usuário " + nome + " não encontrado.");
    codigos.push_back(cd);
  }
  return codigos;
}

std::vector<TModelMensagem::Entrega> TModelMensagem::Caixa(std::int64_t acdempresa, std::int32_t acdusuario) {
  db::Query q(session().confire());
  // Whether a state belongs in the inbox is decided by the inbox flag of its stlink row, not by
  // this code. The left join keeps messages without a sender; an inner join would hide the
  // notices. Newest first relies on the message code, not on the sending date.
  q.setSql(
      "select l.cdlink, m.nmmensagem, u.nmusuario, l.cdstlink from mensagem m "
      "inner join link l on l.cdmensagem=m.cdmensagem and l.cdempresa=m.cdempresa "
      "left join usuario u on u.cdusuario=m.cdusuario "
      "inner join stlink s on s.cdstlink=l.cdstlink "
      "where s.inbox='S' and l.cdempresa=:cdempresa and l.cdusuario=:cdusuario order by m.cdmensagem desc");
  q.setParam("cdempresa", acdempresa);
  q.setParam("cdusuario", static_cast<std::int64_t>(acdusuario));
  q.open();
  std::vector<Entrega> caixa;
  for (q.first(); !q.eof(); q.next()) {
    Entrega e;
    e.cdlink = static_cast<std::int32_t>(q.field(0).asInt64());
    // Title and sender may be null and then become empty strings.
    e.nmmensagem = q.field(1).isNull() ? std::string() : q.field(1).asString();
    e.nmremetente = q.field(2).isNull() ? std::string() : q.field(2).asString();
    e.cdstlink = static_cast<std::int32_t>(q.field(3).asInt64());
    caixa.push_back(std::move(e));
  }
  return caixa;
}

bool TModelMensagem::Ler(std::int32_t cdlink, std::string& titulo, std::string& texto) {
  db::Query q(session().confire());
  q.setSql(
      "select m.nmmensagem, m.dsmensagem from mensagem m inner join link l on l.cdmensagem=m.cdmensagem and "
      "l.cdempresa=m.cdempresa where l.cdempresa=:cdempresa and l.cdlink=:cdlink");
  q.setParam("cdempresa", session().cdempresa());
  q.setParam("cdlink", static_cast<std::int64_t>(cdlink));
  q.open();
  // On false both output strings keep what the caller had in them.
  if (q.isEmpty()) return false;
  titulo = q.field(0).isNull() ? std::string() : q.field(0).asString();
  texto = q.field(1).isNull() ? std::string() : q.field(1).asString();
  return true;
}

void TModelMensagem::MudarEstado(std::int32_t cdlink, std::int32_t cdstlink) {
  // Touches a single delivery: the message row and the other addressees' states stay as they are,
  // even for state 3. An unknown cdlink updates no row and raises nothing.
  session().confire().execute(
      "update link set cdstlink=:cdstlink where cdempresa=:cdempresa and cdlink=:cdlink",
      {{"cdstlink", static_cast<std::int64_t>(cdstlink)},
       {"cdempresa", session().cdempresa()},
       {"cdlink", static_cast<std::int64_t>(cdlink)}});
}

}  // namespace orvane::messaging
