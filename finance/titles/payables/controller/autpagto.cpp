/*
 * Each operation here opens its own transaction on the session's connection, so none of them takes
 * part in work the caller has pending elsewhere. The copy reads a whole title, clears what belongs
 * to that title's own history and inserts the result under a new code. The two checks use
 * read-only transactions and answer from counts and linked documents, reading every column through
 * helpers that turn null into 0 or an empty string.
 */
#include "finance/titles/payables/controller/autpagto.h"

#include <variant>

#include "core/text.h"
#include "finance/titles/payables/orm/autpagto.h"
#include "finance/titles/payables/orm/valores.h"
#include "persistence/classe/gerar.h"
#include "persistence/sessioncontext.h"

namespace orvane::finance {

namespace db = platform::db;
using core::Currency;

namespace {

// Accepts both integer widths a value may hold. Null or another type gives 0, so a null link and a
// zero link read alike below.
std::int64_t inteiroDe(const core::Value& v) {
  if (const auto* i = std::get_if<std::int64_t>(&v)) return *i;
  if (const auto* i = std::get_if<std::int32_t>(&v)) return *i;
  return 0;
}

// Trailing blanks go, so a padded "55  " still equals "55"; null gives an empty string, which the
// callers read as "no key".
std::string textoDe(const core::Value& v) {
  if (const auto* s = std::get_if<std::string>(&v)) return core::trimRight(*s);
  return {};
}

}  // namespace

std::int32_t TControllerautpagto::Copiar(std::int32_t acodigo) {
  TAutPagto a;
  db::Transaction tr(persistence::session().confire());
  if (!carregarRegistro(tr, a, "select * from autpagto where cdautpagto=:a", {{"a", acodigo}})) return 0;
  a.cdautpagto = persistence::TGerar::GerarCodigo(tr, "autpagto");
  a.nuautpagto = core::formatInt(a.cdautpagto);
  a.cdstautpagto = 1;
  a.cdentrada = a.cdsaida = a.cdfuncionario = a.cdconta = a.cdusuariobaixa = a.cdparcelamentosaida = 0;
  a.cdusuarioaprovacao = a.cdcomputadoraprovacao = a.cdusuarioautpagto = a.cdcomputadorautpagto = 0;
  a.cdusuarioaprovacaofinanceiro = a.cdcomputadoraprovacaofinanceiro = 0;
  a.cdusuariodesaprovacao = a.cdcomputadordesaprovacao = 0;
  a.tsaprovacao = a.tsautpagto = a.tsaprovacaofinanceiro = {};
  a.dtbaixa = {};
  a.vlbaixa = a.vldesconto = a.vlmulta = a.vldevolucao = a.vlabatimento = a.vldeducao = a.vlacrescimo = a.vljuros =
      a.vlrecebido = Currency();
  // The balance restarts at the full value because the settled amounts were just zeroed: a title
  // of 100.00 with 40.00 settled is copied with a balance of 100.00.
  a.vlsaldo = a.vlautpagto;
  a.boenviado = a.boimpressa = a.borateio = "N";
  // A new insertion: this workstation, this user, now.
  a.cdusuarioi = a.cdusuarioa = a.cdcomputadori = a.cdcomputadora = 0;
  // The stamps are blanked before Insert runs and before the parameters are read, so the source
  // title's user, workstation and times are not carried into the new row.
  a.tsinclusao = a.tsalteracao = {};
  a.persistence::TRegistroID::Insert(true);
  tr.execute(a.SQLInsert(), a.AllParams());
  tr.commit();
  return a.cdautpagto;
}

bool TControllerautpagto::ExisteBaixaConta(std::int32_t codigo) {
  db::Transaction tr(persistence::session().confire(), db::Transaction::Mode::ReadOnly);
  const std::int64_t n = inteiroDe(tr.scalar("select count(*) from baixa where cdautpagto=:a", {{"a", codigo}}));
  tr.commit();
  return n > 0;
}

bool TControllerautpagto::verificarSeNota55JaFoiEnviada(std::int32_t acdautpagto) {
  db::Transaction tr(persistence::session().confire(), db::Transaction::Mode::ReadOnly);
  db::Statement t(tr, "select cdempresa, cdsaida, cdcte from autpagto where cdautpagto=:a");
  t.set("a", acdautpagto);
  t.execute();
  // A title that does not exist answers true, so this result alone does not prove the title is
  // there.
  if (!t.fetch()) return true;
  const std::int64_t e = inteiroDe(t.value(0));
  const std::int64_t cdsaida = inteiroDe(t.value(1));
  const std::int64_t cdcte = inteiroDe(t.value(2));
  t.closeCursor();
  bool enviado = cdsaida == 0 && cdcte == 0;  // no document to send
  if (cdsaida != 0) {
    db::Statement s(tr, "select nudocfiscalicms, nuchavenfe from saida where cdempresa=:e and cdsaida=:s");
    s.setAll({{"e", e}, {"s", cdsaida}});
    s.execute();
    if (s.fetch()) {
      // A model "55" invoice with an empty key leaves the answer false; the same invoice with a
      // key, or one of another model, makes it true.
      if (textoDe(s.value(0)) != "55" || !textoDe(s.value(1)).empty()) enviado = true;
    } else {
      enviado = true;  // the invoice is gone: nothing waits to be sent
    }
    s.closeCursor();
  }
  // The freight document is looked up only while the invoice has not settled the answer. Unlike a
  // missing invoice, a missing cte row leaves it false.
  if (!enviado && cdcte != 0) {
    db::Statement c(tr, "select nuchavenfe from cte where cdempresa=:e and cdcte=:c");
    c.setAll({{"e", e}, {"c", cdcte}});
    c.execute();
    if (c.fetch() && !textoDe(c.value(0)).empty()) enviado = true;
    c.closeCursor();
  }
  tr.commit();
  return enviado;
}

}  // namespace orvane::finance
