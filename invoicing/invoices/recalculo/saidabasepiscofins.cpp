/*
 * Recalculates PIS, COFINS and the IBS/CBS amounts for a period's invoices that have ICMS. For
 * each invoice it copies the company's base rules to the items, recomputes them, and queues one
 * update per item and one for the re-totalled header. The queued list is then executed invoice by
 * invoice.
 */
#include "invoicing/invoices/recalculo/saidabasepiscofins.h"

#include "core/interaction.h"
#include "core/text.h"
#include "invoicing/invoices/orm/saida_list.h"
#include "invoicing/invoices/orm/session_lists.h"
#include "invoicing/types/orm/tpsaida.h"
#include "session/company/orm/empresa.h"
#include "persistence/lista/comandosql.h"

namespace orvane::invoicing {

using namespace persistence;

namespace {
// The update of a row without audit columns, as a statement of a list.
SqlCommand semAuditoria(TPersistentObject& r) {
  // The qualified call picks the base class's Update even when the record's class overrides it.
  const std::string texto = r.TPersistentObject::Update(true);
  platform::db::Params p = r.NonKeyParams();
  const platform::db::Params chave = r.KeyParams();
  // The key values are added because the statement needs them to find the row, besides the columns
  // it sets.
  for (const auto& [n, v] : chave.items()) p.add(n, v);
  return SqlCommand{texto, r.SQLUpdate(), p};
}

// The statement binding `valor` for `coluna` as it is: the record layer drops
// every NUL of a text, and the recalculation removes only the first.
SqlCommand comTextoComoEsta(SqlCommand c, const std::string& coluna, const std::string& valor) {
  platform::db::Params p;
  // Parameters are copied into a new set, and only the named column is swapped; an empty text
  // keeps the value the record layer gave it.
  for (const auto& [n, v] : c.params.items())
    p.add(n, n == coluna && !valor.empty() ? core::Value(valor) : v);
  c.params = std::move(p);
  return c;
}
}  // namespace

TRecalculosaidabasepiscofins::TRecalculosaidabasepiscofins(core::Date dtinicio, core::Date dtfim)
    : dtinicio_(dtinicio), dtfim_(dtfim) {}

// Takes the end date first, while the constructor takes the start first; both are dates, so the
// compiler will not catch a swap.
bool TRecalculosaidabasepiscofins::Calcular(core::Date dtfim, core::Date dtinicio) {
  TRecalculosaidabasepiscofins r(dtinicio, dtfim);
  return r.Processar();
}

bool TRecalculosaidabasepiscofins::Processar() {
  TSaidaList notas;
  notas.LerSql("select * from saida where cdempresa = :e and dtemissao between :i and :f and vlicms > 0 "
               "order by dtemissao, cdsaida",
               {{"e", session().cdempresa()}, {"i", dtinicio_}, {"f", dtfim_}});
  TtpsaidaList tipos;
  const masterdata::TEmpresa& empresa = sessionLists().Empresa();
  auto progresso = session().interaction().startProgress("Recalcular base PIS e COFINS", 1);
  progresso->setMax(0, notas.Count());
  for (auto& nota : notas) {
    progresso->step(0, "Nota Fiscal " + core::formatInt(nota->nusaida));
    const TTpSaida* tipo = tipos.AdicionarSeNaoExistir(nota->cdtpsaida);
    const TTpSaida vazio;
    // An invoice whose type is not found is calculated with the flags of a blank type.
    const TTpSaida& t = tipo ? *tipo : vazio;
    nota->itsaida.Ler(nota->cdsaida, "cdsaida");
    TCmdSQLList lista;
    for (auto& it : nota->itsaida) {
      // The company's current choices overwrite those stored on the item, and must be in place
      // before the calculations read them.
      it->bobasesemicms = empresa.bobasesemicms;
      it->bobasesemipi = empresa.bobasesemipi;
      it->bobasesemiss = empresa.bobasesemiss;
      it->CalcularPis(t.boarredondar, t.bopis);
      it->CalcularCofins(t.boarredondar, t.bocofins);
      // The IBS/CBS base leaves PIS and COFINS out: it and its amounts follow them.
      it->calcularIBSCBS();
      const std::size_t nul = it->dsinfadicional.find('\0');
      if (nul != std::string::npos) it->dsinfadicional.erase(nul, 1);
      lista.Adicionar(comTextoComoEsta(semAuditoria(*it), "dsinfadicional", it->dsinfadicional));
    }
    // The totals are taken after the loop, when every item holds its new amounts.
    nota->vlbasecofins = nota->itsaida.vlbasecofins();
    nota->vlcofins = nota->itsaida.vlcofins();
    nota->vlbasepis = nota->itsaida.vlbasepis();
    nota->vlpis = nota->itsaida.vlpis();
    nota->vbcibscbs = nota->itsaida.vbcibscbs();
    nota->vcbs = nota->itsaida.vcbs();
    nota->vibsuf = nota->itsaida.vibsuf();
    nota->vibsmun = nota->itsaida.vibsmun();
    lista.Adicionar(semAuditoria(*nota));
    lista.ExecutaScript(false, true);
  }
  return true;
}

}  // namespace orvane::invoicing
