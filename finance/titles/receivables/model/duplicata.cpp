/*
 * Runs receivable title operations directly as SQL for the session's database. The methods that
 * open their own transaction commit it before returning, while the overload that takes one leaves
 * the commit to its caller. Cutting a nosso número into number and digit is left to
 * TControllerDuplicata, so the single update and the bulk correction split it the same way. The
 * free text comes from one function shared by the whole process, and GerarTextoLivre does nothing
 * until it is installed.
 */
#include "finance/titles/receivables/model/duplicata.h"

#include <utility>

#include "core/errors.h"
#include "core/text.h"
#include "finance/titles/payables/orm/valores.h"
#include "finance/titles/receivables/controller/duplicata.h"
#include "finance/titles/receivables/orm/duplicata.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"

namespace orvane::finance {

namespace db = platform::db;
using persistence::session;
using persistence::TGetSQL;

// The comparison comes first so that an unchanged number costs no transaction.
void TModelDuplicata::AtualizarNossoNumero(std::int32_t acdduplicata, const std::string& nunossonumero,
                                           const std::string& nunossonumeronovo) {
  if (nunossonumeronovo == nunossonumero) return;
  db::Transaction tr(session().confire());
  AtualizarNossoNumero(tr, acdduplicata, nunossonumero, nunossonumeronovo);
  tr.commit();
}

// Repeats the comparison because callers with their own transaction enter here directly. Nothing
// is committed here: the new number lasts only if the caller commits.
bool TModelDuplicata::AtualizarNossoNumero(db::Transaction& tr, std::int32_t acdduplicata,
                                           const std::string& nunossonumero, const std::string& nunossonumeronovo) {
  if (nunossonumeronovo == nunossonumero) return false;
  tr.execute("update duplicata set nunossonumero=:n, nunossonumerodigitoverificador=:d, tsalteracao=:ts, "
             "cdusuarioa=:u, cdcomputadora=:c where cdempresa=:e and cdduplicata=:k",
             {{"n", TControllerDuplicata::ObterNossoNumeroSemDigitoVerificador(nunossonumeronovo)},
              {"d", TControllerDuplicata::ObterNossoNumeroDigitoVerificador(nunossonumeronovo)},
              {"ts", session().serverTimestamp()},
              {"u", session().cdusuario()},
              {"c", session().cdcomputador()},
              {"e", session().cdempresa()},
              {"k", acdduplicata}});
  return true;
}

// Ordering by cditcobranca makes the answer repeatable when a title sits in several collections:
// the earliest item wins.
std::int32_t TModelDuplicata::CheckCobranca(std::int32_t acdduplicata, bool aboretorno) {
  const auto cd = static_cast<std::int32_t>(TGetSQL::getInt(
      "select first 1 cdcobranca from itcobranca where cdduplicata=:d order by cditcobranca", {{"d", acdduplicata}}));
  if (cd != 0 && aboretorno)
    throw core::ValidationError("Não pode excluir contas a receber que faz parte da cobrança " + core::formatInt(cd) +
                                ".");
  return cd;
}

// Works in two phases: it first reads every candidate into memory, then updates them in a single
// transaction. Nothing is committed unless the whole loop finishes.
int TModelDuplicata::CorrigirNossonumero() {
  struct Antigo {
    std::int32_t cd;
    std::string numero;
  };
  // The block below ends the read-only transaction and its progress display before the writing
  // ones start.
  std::vector<Antigo> antigos;
  {
    auto progresso = session().interaction().startProgress("Lendo registros. Aguarde...", 1);
    db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
    db::Statement st(tr,
                     "select cdduplicata, nunossonumero from duplicata where nunossonumero like '%-%' and "
                     "cdstduplicata in (1,4) and cdempresa=:e order by cdduplicata");
    st.set("e", session().cdempresa());
    st.execute();
    while (st.fetch()) antigos.push_back({static_cast<std::int32_t>(st.asInt64(0)), st.asString(1)});
    st.closeCursor();
    tr.commit();
  }
  if (antigos.empty()) return 0;
  auto progresso = session().interaction().startProgress("Alterando nosso número do contas a receber", 1);
  progresso->setMax(0, static_cast<double>(antigos.size()));
  // Only the two columns change, and only while the title still holds the
  // number read: the rest of the row stays as other workstations left it.
  db::Transaction tr(session().confire());
  db::Statement up(tr,
                   "update duplicata set nunossonumero=:n, nunossonumerodigitoverificador=:d where cdduplicata=:c "
                   "and nunossonumero=:antigo");
  // Adds up the rows really updated, not the titles read. If 10 were read and another workstation
  // changed one number meanwhile, that update matches no row and the result is 9.
  int n = 0;
  for (const Antigo& a : antigos) {
    progresso->step(0, "Alterando nosso número do contas a receber");
    up.set("n", TControllerDuplicata::ObterNossoNumeroSemDigitoVerificador(a.numero));
    up.set("d", TControllerDuplicata::ObterNossoNumeroDigitoVerificador(a.numero));
    up.set("c", a.cd);
    up.set("antigo", a.numero);
    n += static_cast<int>(up.execute());
  }
  tr.commit();
  return n;
}

// One row in baixa is enough, so a partly settled title also answers true.
bool TModelDuplicata::ExisteBaixaConta(std::int32_t acdduplicata) {
  return TGetSQL::getInt("select count(*) from baixa where cdduplicata=:d", {{"d", acdduplicata}}) > 0;
}

namespace {
// A static inside a function is built on first use, so installing the text does not depend on the
// initialisation order of other source files.
TModelDuplicata::TextoLivreSaida& textoLivreSaida() {
  static TModelDuplicata::TextoLivreSaida t;
  return t;
}
}  // namespace

// Replaces whatever was installed before; an empty function switches the generation off again.
void TModelDuplicata::instalarTextoLivreSaida(TextoLivreSaida texto) { textoLivreSaida() = std::move(texto); }

// Blanks alone count as no text. The title must already be stored, since the update finds it by
// cdduplicata and inserts nothing.
void TModelDuplicata::GerarTextoLivre(TDuplicata& duplicata) {
  if (duplicata.cdsaida == 0 || !core::trimBlanks(duplicata.dstextolivre).empty() || !textoLivreSaida()) return;
  duplicata.dstextolivre = textoLivreSaida()(duplicata.cdsaida);
  db::Transaction tr(session().confire());
  tr.execute("update duplicata set dstextolivre=:t where cdduplicata=:d",
             {{"t", duplicata.dstextolivre}, {"d", duplicata.cdduplicata}});
  tr.commit();
}

}  // namespace orvane::finance
