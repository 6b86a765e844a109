/*
 * Guards the sequence of fiscal books of the session's company. It works out the period of the
 * next book, refuses periods that have not ended, deletes the latest book and tells whether a
 * document is locked by a book. Books follow one another: a new one starts the day after the last,
 * so deletion is limited to the latest. Document locks are decided by date range or, for
 * purchases, by the link rows in itlp1a, and some of them apply only when the company's
 * bolivrofiscal is "S".
 */
#include "fiscal/books/model/lp1a.h"

#include <vector>

#include "core/errors.h"
#include "persistence/classe/aviso_tabela.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "core/text.h"

namespace orvane::fiscal {

namespace {

using persistence::TGetSQL;
using persistence::session;

// The column name is joined into the SQL text because a parameter cannot stand for a column;
// callers pass fixed literals.
std::string empresaTexto(const char* coluna) {
  return TGetSQL::getStr(std::string("select ") + coluna + " from empresa where cdempresa=:e",
                         {{"e", session().cdempresa()}});
}

}  // namespace

core::Date TModelLp1a::dtfinal() {
  return core::Date(TGetSQL::getTimeStamp("select max(dtfinal) from lp1a where cdempresa=:e",
                                          {{"e", session().cdempresa()}}));
}

core::Date TModelLp1a::dtinicio() {
  return core::Date(TGetSQL::getTimeStamp("select max(dtinicio) from lp1a where cdempresa=:e",
                                          {{"e", session().cdempresa()}}));
}

// Undoes a book in one transaction: asset instalments are given back, dependent rows deleted,
// documents unlinked and the book itself removed last. Refusals are raised before the transaction
// starts.
bool TModelLp1a::Excluir(std::int32_t cdlp1a) {
  const std::int64_t e = session().cdempresa();
  const core::Date inicio(TGetSQL::getTimeStamp("select dtinicio from lp1a where cdempresa=:e and cdlp1a=:l",
                                                {{"e", e}, {"l", cdlp1a}}));
  // Tested ahead of the date comparison so that an unknown code gets its own message.
  if (TGetSQL::getInt("select count(*) from lp1a where cdempresa=:e and cdlp1a=:l", {{"e", e}, {"l", cdlp1a}}) == 0)
    throw core::ValidationError("Registro não existe.");
  // With books for January, February and March, only March passes. Removing an earlier one would
  // leave a gap, since new books continue from the end of the last.
  if (dtinicio() != inicio) throw core::ValidationError("Só é permitido excluir o último livro fiscal.");
  const platform::db::Params p = {{"e", e}, {"l", cdlp1a}};
  // The first update takes back one instalment and the book's deductions: an asset at instalment 5
  // with balance 900.00 and a deduction of 50.00 returns to 4 and 950.00. Its exists clause keeps
  // out assets without rows in this book, whose sum would be null and wipe the balance.
  platform::db::Transaction tr(session().confire());
  // The instalments go back to their assets before their rows go.
  tr.execute("update ativopiscofins a set a.nuparcela=a.nuparcela-1, a.vlsaldo=a.vlsaldo+(select sum(l.vldeducao) "
             "from lp1aativopiscofins l where l.cdempresa=a.cdempresa and l.cdativopiscofins=a.cdativopiscofins and "
             "l.cdlp1a=:l) where a.cdempresa=:e and exists (select 1 from lp1aativopiscofins l where "
             "l.cdempresa=a.cdempresa and l.cdativopiscofins=a.cdativopiscofins and l.cdlp1a=:l)",
             p);
  // The order matters: e111ajuste is found through itregapuracao and k235 through k230, so each
  // must go before the rows that locate it. Purchase and sale items and entradaajusteicms rows are
  // kept and merely lose their cdlp1a.
  for (const char* sql : {
           "delete from e111ajuste where cdempresa=:e and cditregapuracao in (select cditregapuracao from "
           "itregapuracao where cdempresa=:e and cdlp1a=:l)",
           "delete from k235 where cdempresa=:e and cdk230 in (select cdk230 from k230 where cdempresa=:e and "
           "cdlp1a=:l)",
           "delete from k230 where cdempresa=:e and cdlp1a=:l",
           "delete from k200 where cdempresa=:e and cdlp1a=:l",
           "delete from sped1400 where cdempresa=:e and cdlp1a=:l",
           "delete from r1601 where cdempresa=:e and cdlp1a=:l",
           "delete from itregapuracao where cdempresa=:e and cdlp1a=:l",
           "delete from itapuracao where cdempresa=:e and cdlp1a=:l",
           "delete from itapuf where cdempresa=:e and cdlp1a=:l",
           "delete from itufp1a where cdempresa=:e and cdlp1a=:l",
           "delete from itlp1a where cdempresa=:e and cdlp1a=:l",
           "delete from lp1aciapi where cdempresa=:e and cdlp1a=:l",
           "delete from lp1aativopiscofins where cdempresa=:e and cdlp1a=:l",
           "update itentrada set cdlp1a=null where cdempresa=:e and cdlp1a=:l",
           "update itsaida set cdlp1a=null where cdempresa=:e and cdlp1a=:l",
           "update entradaajusteicms set cdlp1a=null where cdempresa=:e and cdlp1a=:l",
           "delete from lp1a where cdempresa=:e and cdlp1a=:l",
       })
    tr.execute(sql, p);
  tr.commit();
  // Announced after the commit, when the deletion is already in the database.
  persistence::avisarTabela("lp1a");
  return true;
}

// Both ends of the period count: a book of 1 to 31 January locks the 31st and leaves 1 February
// free. The company's bolivrofiscal setting is not consulted here.
bool TControllerLp1a::PermiteAlterarNota(core::Date dtemissao) {
  return TGetSQL::getInt("select count(*) from lp1a where cdempresa=:e and :d between dtinicio and dtfinal",
                         {{"e", session().cdempresa()}, {"d", dtemissao}}) == 0;
}

// An empty answer means that no book covers the date, which RecusarSeLivroGerado relies on. If
// several books cover it, the one that starts first is named.
std::string TControllerLp1a::MensagemLivroGerado(core::Date data) {
  if (data.isEmpty()) return {};
  platform::db::Query q(session().confire());
  q.setSql("select first 1 cdlp1a, dtinicio, dtfinal from lp1a where cdempresa=:e and :d between dtinicio and dtfinal "
           "order by dtinicio");
  q.setParam("e", session().cdempresa());
  q.setParam("d", data);
  q.open();
  if (q.isEmpty()) return {};
  return "O documento está no livro fiscal " + std::to_string(q.field("cdlp1a").asInt64()) + " (" +
         core::displayDate(q.field("dtinicio").asDate()) + " a " + core::displayDate(q.field("dtfinal").asDate()) +
         "): só pode ser consultado.\rPara alterá-lo ou excluí-lo, exclua antes o livro fiscal.";
}

void TControllerLp1a::RecusarSeLivroGerado(core::Date data) {
  // Without "S" in bolivrofiscal nothing is refused, even for a date inside a book.
  if (data.isEmpty() || empresaTexto("bolivrofiscal") != "S") return;
  const std::string livro = MensagemLivroGerado(data);
  if (!livro.empty()) throw core::ValidationError(livro);
}

// Goes by the purchase's link in itlp1a, not by its date.
bool TControllerLp1a::PermiteAlterarCompra(std::int32_t acdentrada) {
  return TGetSQL::getInt("select count(*) from itlp1a where cdempresa=:e and cdentrada=:c",
                         {{"e", session().cdempresa()}, {"c", acdentrada}}) == 0;
}

// True means the date is on or before the last book day: with a last day of 31 March, 31 March
// answers true and 1 April false. The closing check looks at that last day, not at adtemissao.
bool TControllerLp1a::dtemissaoMaiorLivroFiscal(core::Date adtemissao) {
  if (empresaTexto("bolivrofiscal") != "S") return false;
  const core::Date ultimo = UltimoDia();
  if (ultimo.isEmpty() || adtemissao > ultimo) return false;
  return !PermiteAlterarNota(ultimo);
}

// Steps back one day from the first of the next month, so leap years need no special case:
// February 2024 gives 1 March minus a day, the 29th. December moves on to 1 January of the next
// year.
core::Date TControllerLp1a::UltimoDiaDoMes(core::Date data) {
  const core::CivilDateTime c = data.civil();
  const int ano = c.month == 12 ? c.year + 1 : c.year;
  const int mes = c.month == 12 ? 1 : c.month + 1;
  return core::Date(core::Date::fromCivil(ano, mes, 1).dateTime().addDays(-1));
}

// The company's start date serves for the first book; once a book exists, the day after the last
// one replaces it. The emptiness check comes after both, so it covers either source.
void TControllerLp1a::DefinirDtInicoFinal(core::Date& dtinicio, core::Date& dtfinal) {
  dtinicio = core::Date(TGetSQL::getTimeStamp("select dtiniciolivro from empresa where cdempresa=:e",
                                              {{"e", session().cdempresa()}}));
  if (TGetSQL::getInt("select max(cdlp1a) from lp1a where cdempresa=:e", {{"e", session().cdempresa()}}) != 0)
    dtinicio = core::Date(UltimoDia().dateTime().addDays(1));
  // The company's form is offered at its start date.
  if (dtinicio.isEmpty())
    throw core::MissingSetting("Data de início do livro fiscal não está definida no cadastro da empresa.", "empresa",
                               {}, session().cdempresa(), "dtiniciolivro");
  // A first book may start mid-month but still ends with it: 15 March gives 15 to 31 March, and
  // the next is 1 to 30 April.
  dtfinal = UltimoDiaDoMes(dtinicio);
}

// The last day itself is not enough: for 31 March, 1 April passes freely, while 31 March needs the
// company's "S".
void TControllerLp1a::VerificarDtFinal(core::Date dtf, core::Date hoje, const std::string& bolivrofiscalmesatual) {
  if (hoje > dtf) return;
  // The year is compared too, so the same month of a later year is not taken for the running one.
  const bool mesAtual = hoje.civil().year == dtf.civil().year && hoje.civil().month == dtf.civil().month;
  if (mesAtual && bolivrofiscalmesatual == "S") return;
  // The running month is a choice of the company: its form is offered at it.
  // A later month cannot be allowed.
  if (mesAtual)
    throw core::MissingSetting("Não pode gerar livro fiscal antes de terminar o mês vigente.", "empresa", {},
                               session().cdempresa(), "bolivrofiscalmesatual");
  throw core::ValidationError("Não pode gerar livro fiscal antes de terminar o mês vigente.");
}

// Today comes from the server's clock, so the workstation's date has no say.
void TControllerLp1a::VerificarDtFinal(core::Date dtf) {
  VerificarDtFinal(dtf, core::Date(session().serverTimestamp()), empresaTexto("bolivrofiscalmesatual"));
}

}  // namespace orvane::fiscal
