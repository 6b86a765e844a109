// Stores a built book in one transaction. The generator numbers every row in
// memory; here each table gets one block of its generator for the whole run
// and the rows take their codes from it (with the references between them).
#include <map>

#include "fiscal/books/classe/livrofiscal.h"
#include "persistence/classe/aviso_tabela.h"
#include "persistence/classe/gerar.h"
#include "persistence/model/firedacarraydml.h"
#include "persistence/sessioncontext.h"

namespace orvane::fiscal {

namespace {

using persistence::TModelFiredacArrayDML;

// Replaces the in-memory codes of a list with reserved ones, the i-th row taking the i-th code,
// and returns the old-to-new pairs: rows 1, 2, 3 given 501, 502, 503 yield {1:501, 2:502, 3:503}.
// The rows are changed in place, so anything that copies a code from them must run afterwards.
template <class List, class Member>
std::map<std::int32_t, std::int32_t> renumerar(List& lista, const std::string& tabela, Member membro) {
  std::map<std::int32_t, std::int32_t> de;
  // An empty list leaves here, so no block is requested for zero rows.
  if (lista.empty()) return de;
  const std::vector<std::int32_t> codigos =
      persistence::TGerar::GerarCodigos(tabela, static_cast<std::int32_t>(lista.Count()));
  for (std::size_t i = 0; i < lista.items.size(); ++i) {
    auto& r = *lista.items[i];
    de[r.*membro] = codigos[i];
    r.*membro = codigos[i];
  }
  return de;
}

// Presents a flat pointer vector as a record set, a count plus an accessor by index. The accessor
// holds the vector by reference, so the vector must outlive the write that uses it.
TModelFiredacArrayDML::Records registros(const std::vector<const persistence::TPersistentObject*>& v) {
  return {v.size(), [&v](std::size_t i) -> const persistence::TPersistentObject& { return *v[i]; }};
}

// Skips the array write when a list has no rows, which is ordinary for a month without, say, CIAP
// or K230 rows.
template <class List>
void inserir(platform::db::Transaction& tr, const List& lista) {
  if (!lista.empty()) TModelFiredacArrayDML::Insert(tr, lista);
}

}  // namespace

// Works in two stages: first every code and reference is settled in memory, then one transaction
// writes it all. The rows keep their new codes even if the writes fail later.
void TLivroFiscalArrayDML::InserirBanco(TLp1a& l) {
  renumerar(l.itlp1a, "itlp1a", &TItLp1a::cditlp1a);
  renumerar(l.itapuracao, "itapuracao", &TItApuracao::cditapuracao);
  renumerar(l.ItApuf, "itapuf", &TItApuf::cditapuf);
  renumerar(l.ItUfp1a, "itufp1a", &TItUfp1a::cditufp1a);
  // Must precede the E111 loop below, which copies each line's final code into its adjustments.
  const auto linhas = renumerar(l.itregapuracao, "itregapuracao", &TItRegApuracao::cditregapuracao);
  renumerar(l.Lp1aAtivoPisCofins, "lp1aativopiscofins", &TLp1aAtivoPisCofins::cdlp1aativopiscofins);
  renumerar(l.lp1aciapi, "lp1aciapi", &TLp1aCiapi::cdlp1aciapi);
  renumerar(l.k200, "k200", &TK200::cdk200);
  const auto k230 = renumerar(l.k230, "k230", &TK230::cdk230);
  renumerar(l.sped1400, "sped1400", &TSped1400::cdsped1400);
  renumerar(l.r1601, "r1601", &TR1601::cdr1601);

  // Flat lists of the rows nested under K230 and the assessment lines. They only borrow the rows,
  // which stay owned by their parents, so those lists must not change before the writes.
  std::vector<const persistence::TPersistentObject*> k235, e111;
  std::size_t nk235 = 0;
  // The children of all parents are counted first so that a single block covers them: parents with
  // 2 and 3 children reserve 5 codes.
  for (auto& k : l.k230) nk235 += k->k235.items.size();
  const std::vector<std::int32_t> cdk235 =
      nk235 ? persistence::TGerar::GerarCodigos("k235", static_cast<std::int32_t>(nk235)) : std::vector<std::int32_t>();
  for (auto& k : l.k230)
    for (auto& r : k->k235) {
      r->cdk230 = k->cdk230;
      // The size before the push is the running index across parents. With 2 and 3 children, the
      // first parent uses positions 0 and 1 and the second starts at 2.
      r->cdk235 = cdk235[k235.size()];
      k235.push_back(r.get());
    }
  for (auto& linha : l.itregapuracao)
    for (auto& a : linha->e111ajuste) {
      // The adjustments take the parent's final code, then the book's company and audit stamps.
      a->cditregapuracao = linha->cditregapuracao;
      a->cdempresa = l.cdempresa;
      a->cdusuarioi = l.cdusuarioi;
      a->cdusuarioa = l.cdusuarioa;
      a->cdcomputadori = l.cdcomputadori;
      a->cdcomputadora = l.cdcomputadora;
      a->tsinclusao = l.tsinclusao;
      a->tsalteracao = l.tsalteracao;
      e111.push_back(a.get());
    }
  for (auto& c : l.lp1aciapi) {
    c->cdempresa = l.cdempresa;
    c->cdusuarioi = l.cdusuarioi;
    c->cdusuarioa = l.cdusuarioa;
    c->cdcomputadori = l.cdcomputadori;
    c->cdcomputadora = l.cdcomputadora;
    c->tsinclusao = l.tsinclusao;
    c->tsalteracao = l.tsalteracao;
  }

  // Everything from here to the commit stands or falls together, including the updates of
  // purchases, invoices and assets.
  platform::db::Transaction tr(persistence::session().confire());
  TModelFiredacArrayDML::write(persistence::BatchOperation::Insert, TModelFiredacArrayDML::record(l),
                               persistence::batchOptionsFor(persistence::BatchOperation::Insert, "lp1a"), &tr);
  inserir(tr, l.ItApuf);
  inserir(tr, l.itapuracao);
  inserir(tr, l.itlp1a);
  inserir(tr, l.itregapuracao);
  inserir(tr, l.ItUfp1a);
  inserir(tr, l.Lp1aAtivoPisCofins);
  inserir(tr, l.lp1aciapi);
  inserir(tr, l.k200);
  inserir(tr, l.k230);
  inserir(tr, l.sped1400);
  inserir(tr, l.r1601);
  if (!k235.empty())
    TModelFiredacArrayDML::write(persistence::BatchOperation::Insert, registros(k235),
                                 persistence::batchOptionsFor(persistence::BatchOperation::Insert, "k235"), &tr);
  // The item code was kept in `cditem` when the purchase was read; company and item code together
  // select the row to mark.
  for (const TItemAjusteICMS& i : l.itentrada.items)
    tr.execute("update itentrada set cdlp1a=:l where cdempresa=:e and cditentrada=:i",
               {{"l", l.cdlp1a}, {"e", l.cdempresa}, {"i", i.cditem}});
  for (const auto& a : l.entradaAjusteICMS)
    tr.execute("update entradaajusteicms set cdlp1a=:l where cdempresa=:e and cdentradaajusteicms=:i",
               {{"l", l.cdlp1a}, {"e", l.cdempresa}, {"i", a->cdentradaajusteicms}});
  for (const TItemAjusteICMS& i : l.itsaida.items)
    tr.execute("update itsaida set cdlp1a=:l where cdempresa=:e and cditsaida=:i",
               {{"l", l.cdlp1a}, {"e", l.cdempresa}, {"i", i.cditem}});
  // The update is relative to the stored values: instalment 4 with balance 1000 and a deduction of
  // 50 becomes instalment 5 with 950. Applying it twice would deduct twice, so it must share the
  // transaction with the book's own row.
  for (const auto& a : l.Lp1aAtivoPisCofins)
    tr.execute(
        "update ativopiscofins set nuparcela=nuparcela+1, vlsaldo=vlsaldo-:d where cdempresa=:e and "
        "cdativopiscofins=:a",
        {{"d", a->vldeducao}, {"e", l.cdempresa}, {"a", a->cdativopiscofins}});
  if (!e111.empty())
    TModelFiredacArrayDML::write(persistence::BatchOperation::Insert, registros(e111),
                                 persistence::batchOptionsFor(persistence::BatchOperation::Insert, "e111ajuste"), &tr);
  tr.commit();
  // Placed after the commit, so the notice is not sent for a book whose storing failed.
  persistence::avisarTabela("lp1a");
}

}  // namespace orvane::fiscal
