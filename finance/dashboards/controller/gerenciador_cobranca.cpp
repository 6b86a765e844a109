/*
 * Reads and changes the collection state of receivables, which lives in two places: the status on
 * the duplicata row and the regcobranca records behind it. StatusSelecionado reduces a tree node
 * to a key, and Duplicatas turns that key into a statement for the caller to run.
 * RegistrarCobranca writes a record and the status together, and SalvarContato hangs contacts on
 * the latest record, so a receivable must be placed before a contact can be saved. Statements are
 * limited to the session company, and each writing method commits its own transaction before it
 * announces the changed table.
 */
#include "finance/dashboards/controller/gerenciador_cobranca.h"

#include <algorithm>
#include <cmath>

#include "session/classe/sessao.h"
#include "core/arredondamento.h"
#include "core/errors.h"
#include "core/text.h"
#include "finance/bank/moves/controller/movbancario.h"
#include "session/reference/orm/tabelas.h"
#include "persistence/classe/aviso_tabela.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"

namespace orvane::accounting::dashboards {

namespace db = platform::db;
using core::Currency;
using core::Date;
using persistence::session;
using C = TControllerGerenciadorCobranca;

namespace {

// Uses the holidays held by the running session object. Without one, a list is filled for this
// call alone, so DiaUtilAnterior then pays for a load on each day it tests.
bool feriadoCb(const Date& d) {
  if (app::TSessao* s = app::TSessao::instance()) return s->feriado.VerificarFeriado(d.dateTime());
  masterdata::TFeriadoList lista;
  lista.Ler("", false);
  return lista.VerificarFeriado(d.dateTime());
}

// Saturday or Sunday (day 0, 30/12/1899, was a Saturday).
bool fimDeSemana(const Date& d) {
  // The second modulo keeps the result in 0..6 for days before day 0, where % gives a negative
  // number: day -1 gives -1, then 6, a Friday.
  const std::int64_t n = ((d.dateTime().dayNumber() % 7) + 7) % 7;
  return n == 0 || n == 1;
}

std::int64_t empresaCb() { return session().cdempresa(); }

}  // namespace

std::vector<C::Status> C::Statuses() {
  std::vector<Status> r;
  db::Query q(session().confire());
  q.setSql("select nmstregcobranca, cdstregcobranca from stregcobranca where cdempresa=:e");
  q.setParam("e", empresaCb());
  q.open();
  for (q.first(); !q.eof(); q.next())
    r.push_back({static_cast<std::int32_t>(q.field("cdstregcobranca").asInt64()),
                 core::trimBlanks(q.field("nmstregcobranca").asString())});
  return r;
}

// Names are matched in ASCII capitals and the key comes back in capitals, the form Duplicatas
// compares with. A node without a parent skips the name search, so its text can only lead to
// "ATRASADO" or "ABERTA".
std::string C::StatusSelecionado(const std::string& texto, bool temPai, const std::vector<Status>& statuses) {
  const std::string t = core::trimBlanks(texto);
  if (temPai)
    for (const Status& s : statuses)
      if (core::upperAscii(s.nmstregcobranca) == core::upperAscii(t)) return core::upperAscii(t);
  // This comparison is exact: "Atrasado" in mixed case falls through to "ABERTA".
  return t == "ATRASADO" ? "ATRASADO" : "ABERTA";
}

Date C::DiaUtilAnterior(const Date& hoje) {
  // Starts at the day before, so `hoje` itself is never the answer. With no holidays, a Monday
  // steps over Sunday and Saturday to Friday; if that Friday is a holiday, it goes on to Thursday.
  Date d(hoje.dateTime().addDays(-1));
  while (feriadoCb(d) || fimDeSemana(d)) d = Date(d.dateTime().addDays(-1));
  return d;
}

Consulta C::Duplicatas(const std::string& chave, const Date& hoje, std::int64_t cdcliente,
                       const std::vector<Status>& statuses) {
  Consulta c;
  // The text ends in an open "and", so each branch below must append at least one condition. The
  // joins are left joins, which keep a receivable listed when its customer, representative or
  // status row is missing.
  c.sql =
      "select d.cdduplicata, d.nuduplicata, d.dtemissao, d.dtprorrogacao, d.prmoradiaria, d.vlduplicata, d.vlsaldo, "
      "d.vlbaixa, d.vlmulta, d.prmulta, d.vljuros, d.vldesconto, d.vldevolucao, d.vlabatimento, d.vlrecebido, "
      "d.cdempresa, d.cdcliente, c.rzsocial, c.nmcliente, c.nufone1cbrnc, r.nmrepresentante, s.nmstduplicata "
      "from duplicata d "
      "left join cliente c on c.cdcliente=d.cdcliente and c.cdempresa=d.cdempresa "
      "left join representante r on r.cdrepresentante=d.cdrepresentante and r.cdempresa=d.cdempresa "
      "left join stduplicata s on s.cdstduplicata=d.cdstduplicata "
      "where d.cdempresa=:e and ";
  c.params = {{"e", empresaCb()}};
  if (chave == "ATRASADO") {
    // The limit is the last business day, not yesterday. On a Monday after a normal Friday, a
    // receivable due on Friday is listed, while one due on Saturday waits until Tuesday, when the
    // limit has moved to Monday.
    c.sql += "d.cdstregcobranca is null and d.cdstduplicata in (1,4) and d.dtprorrogacao<=:dia";
    c.params.add("dia", DiaUtilAnterior(hoje));
  } else if (chave == "ABERTA") {
    c.sql += "d.cdstregcobranca is null and d.cdstduplicata in (1,4)";
  } else {
    // The key carries the status name, so its code is looked up again here. If two statuses share
    // a name the last one wins, and a name not found leaves 0 as the code searched for.
    std::int32_t cd = 0;
    for (const Status& s : statuses)
      if (core::upperAscii(s.nmstregcobranca) == chave) cd = s.cdstregcobranca;
    // Only this branch uses the customer; the other two list receivables of all the company's
    // customers and ignore `cdcliente`.
    c.sql += "d.cdcliente=:c and d.cdstregcobranca=:s";
    c.params.add("c", cdcliente);
    c.params.add("s", cd);
  }
  c.sql += " order by d.dtprorrogacao, d.nuduplicata";
  return c;
}

// The grouping names every selected column, so a customer with several receivables in the status
// appears once.
Consulta C::Clientes(std::int32_t cdstregcobranca) {
  return {"select c.cdempresa, c.cdcliente, c.rzsocial, c.nmcliente, c.nufone1cbrnc, c.bopendentecobranca "
          "from cliente c inner join duplicata d on d.cdempresa=c.cdempresa and d.cdcliente=c.cdcliente "
          "where c.cdempresa=:e and d.cdstregcobranca=:s "
          "group by c.cdempresa, c.cdcliente, c.rzsocial, c.nmcliente, c.nufone1cbrnc, c.bopendentecobranca",
          {{"e", empresaCb()}, {"s", cdstregcobranca}}};
}

// Goes through the collection records to reach the receivable, so contacts written under earlier
// records are listed with those of the latest. The left join keeps a contact whose user row no
// longer exists.
Consulta C::Contatos(std::int32_t cdduplicata) {
  return {"select itregcobranca.*, usuario.nmusuario from itregcobranca inner join regcobranca on "
          "itregcobranca.cdregcobranca=regcobranca.cdregcobranca and regcobranca.cdempresa=itregcobranca.cdempresa "
          "left join usuario on usuario.cdusuario=itregcobranca.cdusuario "
          "where regcobranca.cdempresa=:e and regcobranca.cdduplicata=:d order by itregcobranca.cditregcobranca",
          {{"e", empresaCb()}, {"d", cdduplicata}}};
}

// Both joins are inner: a record shows only while its status and its user still exist. Ordering by
// the record key lists the moves in the order of their codes.
Consulta C::Historico(std::int32_t cdduplicata) {
  return {"select regcobranca.cdstregcobranca, stregcobranca.nmstregcobranca, regcobranca.dtemissao, "
          "regcobranca.cdusuario, usuario.nmusuario from regcobranca inner join stregcobranca on "
          "stregcobranca.cdstregcobranca=regcobranca.cdstregcobranca and regcobranca.cdempresa=stregcobranca.cdempresa "
          "inner join usuario on usuario.cdusuario=regcobranca.cdusuario "
          "where regcobranca.cdempresa=:e and regcobranca.cdduplicata=:d order by regcobranca.cdregcobranca",
          {{"e", empresaCb()}, {"d", cdduplicata}}};
}

Currency C::JurosDia(const Date& hoje, const Date& dtprorrogacao, const Currency& prmoradiaria, const Currency& vlsaldo) {
  // Without a positive daily rate the result is zero and the interest rule is not consulted.
  if (prmoradiaria.raw() <= 0) return {};
  return finance::TControllerMovbancario::JuroDocumento(hoje.dateTime(), dtprorrogacao, prmoradiaria, vlsaldo);
}

Currency C::MultaDia(const Date& hoje, const Date& dtprorrogacao, const Currency& vlsaldo, double prmulta) {
  // The due day itself carries no fine: `hoje` must be later than the due date. A zero or negative
  // balance gives zero as well.
  if (vlsaldo.raw() <= 0 || !(hoje > dtprorrogacao)) return {};
  // The balance times the rate at four decimals, then the nearest cent with halves
  // to even, in decimal: 57.50 at 1 % is 0.575, which is 0.58 (as a binary double
  // it would be 0.57499... and round down).
  return core::arredondarPar(vlsaldo.times(prmulta / 100.0));
}

std::string C::Pergunta(const std::vector<std::string>& numeros, const std::string& origem, const std::string& destino) {
  // Only a single receivable is named in the question; any other count, an empty list included,
  // gets the plural text without numbers.
  if (numeros.size() == 1)
    return "Deseja realmente mudar a \rDuplicata : " + numeros.front() + "\rdo status de cobrança : " + origem +
           "\rpara o status de cobrança: " + destino + "?";
  return "Deseja realmente mudar as duplicatas \rdo status de cobrança : " + origem + "\rpara o status de cobrança: " +
         destino + "?";
}

// Reads the statuses from the database on each call and takes the first match, ignoring ASCII case
// and outer blanks. The 0 for an unknown name fits RegistrarCobranca, which does nothing for
// status 0.
std::int32_t C::CodigoStatus(const std::string& destino) {
  for (const Status& s : Statuses())
    if (core::upperAscii(s.nmstregcobranca) == core::upperAscii(core::trimBlanks(destino))) return s.cdstregcobranca;
  return 0;
}

int C::RegistrarCobranca(const std::vector<std::int32_t>& cdduplicatas, std::int32_t cdstregcobranca,
                         const std::function<void()>& passo) {
  if (cdstregcobranca == 0) return 0;
  // Taken once before the loop, so all records of one call carry the same server date.
  const core::Date hoje(session().serverTimestamp());
  db::Transaction tr(session().confire());
  int n = 0;
  for (std::int32_t cd : cdduplicatas) {
    // Runs before the check that may skip the receivable, so the progress advances once per listed
    // key. With three keys, one of them already in the status, it runs three times and the method
    // returns 2.
    if (passo) passo();
    const db::Params chave{{"e", empresaCb()}, {"d", cd}};
    // Every move is a record of its own: the history keeps each status with
    // the day and the user that gave it. A receivable already in the status
    // does not move.
    const core::Value atual =
        tr.scalar("select cdstregcobranca from duplicata where cdempresa=:e and cdduplicata=:d", chave);
    // A null status does not hold an int32, so a receivable outside collection goes on to be
    // placed. A key listed twice is read again through the same transaction, where the first pass
    // has already set the status, and is skipped.
    if (const auto* s = std::get_if<std::int32_t>(&atual); s && *s == cdstregcobranca) continue;
    const std::int32_t codigo = persistence::TGerar::GerarCodigo(tr, "regcobranca");
    tr.execute("insert into regcobranca (cdempresa, cdregcobranca, cdduplicata, cdstregcobranca, cdusuario, dtemissao) "
               "values (:e, :r, :d, :s, :u, :h)",
               {{"e", empresaCb()}, {"r", codigo}, {"d", cd}, {"s", cdstregcobranca}, {"u", session().cdusuario()},
                {"h", hoje}});
    // Duplicatas and Clientes filter on this column and not on the records, so it has to change
    // together with the insert above.
    tr.execute("update duplicata set cdstregcobranca=:s where cdempresa=:e and cdduplicata=:d",
               {{"e", empresaCb()}, {"d", cd}, {"s", cdstregcobranca}});
    ++n;
  }
  tr.commit();
  // Comes after the commit, so whoever rereads the table because of it finds the new status.
  persistence::avisarTabela("duplicata");
  return n;
}

// If records 10 and 11 exist and 11 has no contacts, 11 is deleted and 10 remains. If 11 has
// contacts, both remain and only the status is cleared.
void C::RetirarCobranca(std::int32_t cdduplicata) {
  db::Transaction tr(session().confire());
  const db::Params chave{{"e", empresaCb()}, {"d", cdduplicata}};
  // Only the receivable's current collection record goes (its latest); the earlier
  // ones stay as its history. A record under which someone wrote contacts stays
  // too: the contacts are read through it, and nothing a person wrote is lost.
  tr.execute("delete from regcobranca r where r.cdempresa=:e and r.cdregcobranca=(select max(x.cdregcobranca) from "
             "regcobranca x where x.cdempresa=:e and x.cdduplicata=:d) and not exists (select 1 from itregcobranca i "
             "where i.cdempresa=r.cdempresa and i.cdregcobranca=r.cdregcobranca)",
             chave);
  // The null puts the receivable back within reach of the "ABERTA" and "ATRASADO" lists, which ask
  // for a null status.
  tr.execute("update duplicata set cdstregcobranca=null where cdempresa=:e and cdduplicata=:d", chave);
  tr.commit();
  persistence::avisarTabela("duplicata");
}

// The maximum over no rows is null; SalvarContato depends on that arriving here as 0 to refuse a
// receivable that was never placed.
std::int32_t C::UltimaRegCobranca(std::int32_t cdduplicata) {
  return static_cast<std::int32_t>(persistence::TGetSQL::getInt(
      "select max(cdregcobranca) from regcobranca where cdempresa=:e and cdduplicata=:d",
      {{"e", empresaCb()}, {"d", cdduplicata}}));
}

void C::SalvarContato(const Contato& c, std::int32_t cdduplicata, std::int32_t cdstregcobranca, bool todos,
                      const std::vector<std::int32_t>& outras) {
  // Checked before the transaction opens, so a missing contact date costs no database work.
  if (c.dtcontato.isEmpty()) throw core::ValidationError("Dt Contato é um campo obrigatório.", "edtdtcontato");
  std::vector<std::int32_t> alvos{cdduplicata};
  // The other receivables join only for a new contact. The search drops repeated keys, and
  // `cdduplicata` itself if it is among them, so each receivable gets one contact.
  if (c.cditregcobranca == 0 && todos)
    for (std::int32_t d : outras)
      if (std::find(alvos.begin(), alvos.end(), d) == alvos.end()) alvos.push_back(d);
  db::Transaction tr(session().confire());
  for (std::int32_t d : alvos) {
    // The balance is stored with the contact as it stands at saving. An edit reads it again and
    // replaces the earlier figure.
    const Currency saldo = persistence::TGetSQL::getCurr(
        "select vlsaldo from duplicata where cdempresa=:e and cdduplicata=:d", {{"e", empresaCb()}, {"d", d}});
    const core::Value agendamento = c.dtagendamento.isEmpty() ? core::Value() : core::Value(c.dtagendamento);
    // An edit finds its row by the contact's own key and leaves its collection record and status
    // as they were; `cdduplicata` serves only to fetch the balance. The user becomes the one who
    // edits.
    if (c.cditregcobranca != 0) {
      tr.execute("update itregcobranca set dtcontato=:c, dtagendamento=:a, dscontato=:t, vlsaldo=:v, cdusuario=:u "
                 "where cdempresa=:e and cditregcobranca=:i",
                 {{"c", c.dtcontato}, {"a", agendamento}, {"t", c.dscontato}, {"v", saldo},
                  {"u", session().cdusuario()}, {"e", empresaCb()}, {"i", c.cditregcobranca}});
      break;
    }
    const std::int32_t reg = UltimaRegCobranca(d);
    if (reg == 0) {
      const std::string nu = persistence::TGetSQL::getStr(
          "select nuduplicata from duplicata where cdempresa=:e and cdduplicata=:d", {{"e", empresaCb()}, {"d", d}});
      // The exception leaves before the commit, so one receivable without a record stops the
      // contact for the whole group, including those already inserted in this loop.
      throw core::ValidationError("O contas a receber " + core::trimBlanks(nu) + " não está em cobrança.");
    }
    const std::int32_t codigo = persistence::TGerar::GerarCodigo(tr, "itregcobranca");
    tr.execute("insert into itregcobranca (cdempresa, cditregcobranca, cdregcobranca, cdusuario, cdstregcobranca, "
               "dtcontato, dtagendamento, vlsaldo, dscontato) values (:e, :i, :r, :u, :s, :c, :a, :v, :t)",
               {{"e", empresaCb()}, {"i", codigo}, {"r", reg}, {"u", session().cdusuario()}, {"s", cdstregcobranca},
                {"c", c.dtcontato}, {"a", agendamento}, {"v", saldo}, {"t", c.dscontato}});
  }
  tr.commit();
  persistence::avisarTabela("itregcobranca");
}

// The collection record above the contact stays. Once its last contact is gone, RetirarCobranca is
// free to delete it.
void C::ExcluirContato(std::int32_t cditregcobranca) {
  db::Transaction tr(session().confire());
  tr.execute("delete from itregcobranca where cdempresa=:e and cditregcobranca=:i",
             {{"e", empresaCb()}, {"i", cditregcobranca}});
  tr.commit();
  persistence::avisarTabela("itregcobranca");
}

}  // namespace orvane::accounting::dashboards
