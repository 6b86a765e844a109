/*
 * Undoes steps of a billing: one function deletes its invoices and winds back the number series,
 * the other deletes its orders of one type. Both take the company from the session, do their
 * deletions and status change in one transaction, and return how many records were removed. Early
 * returns and exceptions leave before the commit.
 */
#include "services/billing/model/excluir_saida.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "core/errors.h"
#include "core/text.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "services/billing/orm/faturamento.h"

namespace orvane::services {

namespace db = platform::db;
using persistence::session;

namespace {
// Reads a number whatever integer or floating type the column arrives in. A double is truncated
// (7.9 gives 7), and null or text gives 0.
std::int64_t inteiro(const core::Value& v) {
  if (const auto* i = std::get_if<std::int64_t>(&v)) return *i;
  if (const auto* i = std::get_if<std::int32_t>(&v)) return *i;
  if (const auto* d = std::get_if<double>(&v)) return static_cast<std::int64_t>(*d);
  return 0;
}
}  // namespace

// A null list means every invoice of the billing, while an empty list selects none and the result
// is 0.
int excluirsaida(std::int32_t cdfaturamento, const std::vector<std::int64_t>* selecionadas) {
  const std::int64_t e = session().cdempresa();
  db::Transaction tr(session().confire());
  struct Nota {
    std::int64_t cdsaida, nusaida, cdserie;
  };
  auto tomada = [selecionadas](std::int64_t cdsaida) {
    return !selecionadas || std::find(selecionadas->begin(), selecionadas->end(), cdsaida) != selecionadas->end();
  };
  {
    // A receivable in a bank collection stays with its invoice: the collection
    // has to give it up first.
    db::Statement st(tr,
                     "select s.cdsaida, s.nusaida, i.cdcobranca from saida s inner join duplicata d on "
                     "d.cdempresa=s.cdempresa and d.cdsaida=s.cdsaida inner join itcobranca i on "
                     "i.cdempresa=d.cdempresa and i.cdduplicata=d.cdduplicata where s.cdempresa=:e and "
                     "s.cdfaturamento=:f order by s.nusaida, i.cdcobranca");
    st.setAll({{"e", e}, {"f", cdfaturamento}});
    st.execute();
    // This check runs before any deletion, so one blocked invoice stops the whole call. Invoices
    // outside the selection do not block it.
    while (st.fetch()) {
      if (!tomada(inteiro(st.value(0)))) continue;
      const std::string nota = core::formatInt(inteiro(st.value(1)));
      const std::string cobranca = core::formatInt(inteiro(st.value(2)));
      st.closeCursor();
      throw core::ValidationError("Não é possível excluir a nota fiscal " + nota +
                                  " porque suas contas a receber estão na cobrança " + cobranca +
                                  ".\rRetire-as da cobrança antes de excluir a nota.");
    }
    st.closeCursor();
  }
  std::vector<Nota> notas;
  {
    // Invoices with another nustdocumento, or with a receivable that has a row in baixa, are
    // passed over without an error. The returned count can therefore be smaller than the
    // selection.
    db::Statement st(tr,
                     "select s.cdsaida, s.nusaida, s.cdserie from saida s where s.cdempresa=:e and "
                     "s.cdfaturamento=:f and s.nustdocumento='98' and not exists (select 1 from duplicata d "
                     "inner join baixa b on b.cdempresa=d.cdempresa and b.cdduplicata=d.cdduplicata where "
                     "d.cdempresa=s.cdempresa and d.cdsaida=s.cdsaida) order by s.cdsaida");
    st.setAll({{"e", e}, {"f", cdfaturamento}});
    st.execute();
    while (st.fetch())
      if (tomada(inteiro(st.value(0))))
        notas.push_back({inteiro(st.value(0)), inteiro(st.value(1)), inteiro(st.value(2))});
    st.closeCursor();
  }
  if (notas.empty()) return 0;
  std::map<std::int64_t, std::pair<std::int64_t, std::int64_t>> faixas;  // series → smallest, largest number
  for (const Nota& n : notas) {
    // Items and receivables go before the invoice they refer to.
    for (const char* sql : {"delete from itsaida where cdempresa=:e and cdsaida=:s",
                            "delete from duplicata where cdempresa=:e and cdsaida=:s",
                            "delete from saida where cdempresa=:e and cdsaida=:s"})
      tr.execute(sql, {{"e", e}, {"s", n.cdsaida}});
    // An invoice without a series or a positive number is deleted but does not touch any counter.
    if (n.cdserie == 0 || n.nusaida <= 0) continue;
    // The first invoice sets both ends of the range and later ones widen it: 102, 101, 105 give
    // 101 to 105.
    auto [it, novo] = faixas.try_emplace(n.cdserie, n.nusaida, n.nusaida);
    if (!novo) {
      it->second.first = std::min(it->second.first, n.nusaida);
      it->second.second = std::max(it->second.second, n.nusaida);
    }
  }
  for (const auto& [serie, faixa] : faixas) {
    const auto [menor, maior] = faixa;
    // Numbers of the series still held between the two stay below the counter.
    const std::int64_t mantido = inteiro(tr.scalar(
        "select coalesce(max(nusaida), 0) from saida where cdempresa=:e and cdserie=:s and nusaida between :a and :b",
        {{"e", e}, {"s", serie}, {"a", menor}, {"b", maior}}));
    // Runs after the deletions, so only surviving invoices count. With 101 to 105 deleted except
    // 103, the counter goes to max(100, 103) = 103; with none left it goes to 100.
    const std::int64_t volta = std::max(menor - 1, mantido);
    // The counter moves only if it still equals the largest deleted number. If it has already
    // reached 110, it stays there.
    tr.execute("update serie set nusequencia=:v where cdempresa=:e and cdserie=:s and nusequencia=:m",
               {{"v", volta}, {"e", e}, {"s", serie}, {"m", maior}});
  }
  // The status goes back only when no invoice at all remains, including those not selected or
  // passed over.
  if (inteiro(tr.scalar("select count(*) from saida where cdempresa=:e and cdfaturamento=:f",
                        {{"e", e}, {"f", cdfaturamento}})) == 0)
    tr.execute("update faturamento set cdstfaturamento=:st where cdempresa=:e and cdfaturamento=:f",
               {{"st", kStFaturamentoPedidos}, {"e", e}, {"f", cdfaturamento}});
  tr.commit();
  return static_cast<int>(notas.size());
}

int excluirpedidopelotipo(std::int32_t cdfaturamento, std::int32_t cdtppedido) {
  TFaturamento f;
  if (!f.Carregar(cdfaturamento)) return 0;
  const std::int64_t e = session().cdempresa();
  db::Transaction tr(session().confire());
  const db::Params p = {{"e", e}, {"f", cdfaturamento}, {"t", cdtppedido}};
  // Counted before the deletions, since the rows are gone afterwards.
  const int n = static_cast<int>(inteiro(
      tr.scalar("select count(*) from pedido where cdempresa=:e and cdfaturamento=:f and cdtppedido=:t", p)));
  // Items are found through their orders, so they must go first; once the orders are deleted the
  // subquery would match nothing.
  tr.execute(
      "delete from itpedido where cdempresa=:e and cdpedido in (select cdpedido from pedido where cdempresa=:e and "
      "cdfaturamento=:f and cdtppedido=:t)",
      p);
  tr.execute("delete from pedido where cdempresa=:e and cdfaturamento=:f and cdtppedido=:t", p);
  // The billing reopens only for the order type configured in cdtppedidoarquivo. The zero test
  // keeps an unset configuration from matching type 0.
  if (f.tpfaturamento.cdtppedidoarquivo != 0 && f.tpfaturamento.cdtppedidoarquivo == cdtppedido)
    tr.execute("update faturamento set cdstfaturamento=:st where cdempresa=:e and cdfaturamento=:f",
               {{"st", kStFaturamentoAberto}, {"e", e}, {"f", cdfaturamento}});
  tr.commit();
  return n;
}

}  // namespace orvane::services
