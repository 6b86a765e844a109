/*
 * Deletes the invoices of a billing run, or its orders of one type, and sets the run's status back
 * when the conditions for it are met. excluirsaida first checks and sorts the invoices, then
 * deletes them one by one, gives their numbers back to the series and commits once at the end, so
 * an exception on the way leaves nothing committed. ExclusaoSaidas carries the count deleted and
 * the numbers kept, which mensagem turns into the text for the person.
 */
#include "invoicing/billing/model/excluir_saida.h"

#include <algorithm>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "core/errors.h"
#include "core/text.h"
#include "invoicing/invoices/controller/saida.h"
#include "invoicing/series/model/serie.h"
#include "persistence/classe/aviso_tabela.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "invoicing/billing/model/gerar_faturamento.h"
#include "services/billing/orm/faturamento.h"
#include "stock/lots/orm/itlote.h"

namespace orvane::services {

namespace db = platform::db;
using persistence::session;

namespace {
// Reads a database value as a whole number whichever numeric type it arrived in; a double loses
// its fraction, and null or text gives 0.
std::int64_t inteiro(const core::Value& v) {
  if (const auto* i = std::get_if<std::int64_t>(&v)) return *i;
  if (const auto* i = std::get_if<std::int32_t>(&v)) return *i;
  if (const auto* d = std::get_if<double>(&v)) return static_cast<std::int64_t>(*d);
  return 0;
}
}  // namespace

std::string ExclusaoSaidas::mensagem() const {
  // Joins the numbers with ", ": 12 and 15 give "12, 15".
  const auto lista = [](const std::vector<std::int64_t>& v) {
    std::string t;
    for (std::int64_t n : v) t += (t.empty() ? "" : ", ") + core::formatInt(n);
    return t;
  };
  std::string m = excluidas > 0 ? "Notas fiscais excluídas: " + core::formatInt(excluidas) + "."
                                : std::string("Nenhuma nota fiscal foi excluída.");
  if (!enviadas.empty()) m += "\rNão foram excluídas as notas fiscais já enviadas: " + lista(enviadas) + ".";
  if (!comBaixa.empty())
    m += "\rNão foram excluídas as notas fiscais com baixa de contas a receber: " + lista(comBaixa) + ".";
  return m;
}

ExclusaoSaidas excluirsaida(std::int32_t cdfaturamento, const std::vector<std::int64_t>* selecionadas) {
  const std::int64_t e = session().cdempresa();
  db::Transaction tr(session().confire());
  struct Nota {
    std::int64_t cdsaida, nusaida, cdserie;
  };
  // A null pointer takes the whole run, while a pointer to an empty vector takes no invoice.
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
    // The query does not leave out sent or settled invoices, so one of those in a collection also
    // stops the deletion. Invoices outside the selection are passed over.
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
  ExclusaoSaidas r;
  std::vector<Nota> notas;
  {
    db::Statement st(
        tr,
        "select s.cdsaida, s.nusaida, s.cdserie, case when coalesce(s.nustdocumento, '98') not in ('00', '98') or "
        "(coalesce(s.nustdocumento, '98') = '00' and coalesce(s.nudocfiscalicms, '') in ('55', '57', '62', '65')) or "
        "coalesce(s.nuchavenfe, '') <> '' or coalesce(s.nuchavenfse, '') <> '' or coalesce(s.nunfse, 0) <> 0 or "
        "coalesce(s.nuprotocoloautorizacao, '') <> '' or coalesce(s.nurecibonfe, '') <> '' or exists (select 1 from "
        "saidaxml x where x.cdempresa=s.cdempresa and x.cdsaida=s.cdsaida) then 1 else 0 end, case when exists "
        "(select 1 from duplicata d inner join baixa b on b.cdempresa=d.cdempresa and b.cdduplicata=d.cdduplicata "
        "where d.cdempresa=s.cdempresa and d.cdsaida=s.cdsaida) then 1 else 0 end from saida s where "
        "s.cdempresa=:e and s.cdfaturamento=:f order by s.nusaida, s.cdsaida");
    st.setAll({{"e", e}, {"f", cdfaturamento}});
    st.execute();
    while (st.fetch()) {
      const std::int64_t cd = inteiro(st.value(0)), nu = inteiro(st.value(1));
      if (!tomada(cd)) continue;
      // The sent test goes first: an invoice both sent and settled is listed under `enviadas`
      // alone.
      if (inteiro(st.value(3)) != 0)
        r.enviadas.push_back(nu);
      else if (inteiro(st.value(4)) != 0)
        r.comBaixa.push_back(nu);
      else
        notas.push_back({cd, nu, inteiro(st.value(2))});
    }
    st.closeCursor();
  }
  // Nothing has been written yet, so the result goes back with a count of 0 and the kept numbers.
  if (notas.empty()) return r;
  // A receivable whose status forbids its deletion keeps its invoice, as the
  // invoice form's delete refuses it: the run's deletion stops before anything goes.
  {
    db::Statement st(tr,
                     "select first 1 d.nuduplicata from duplicata d left join stduplicata sd on "
                     "sd.cdstduplicata=d.cdstduplicata where d.cdempresa=:e and d.cdsaida=:s and "
                     "coalesce(sd.boexcluir, 'N')<>'S' order by d.cdduplicata");
    // The statement is prepared once and run again for each invoice. A receivable without a status
    // row counts as not deletable, through the left join and the default 'N'. The loop finishes
    // over the whole list before the first delete.
    for (const Nota& n : notas) {
      st.setAll({{"e", e}, {"s", n.cdsaida}});
      st.execute();
      if (st.fetch()) {
        const std::string nuduplicata = st.isNull(0) ? std::string() : st.asString(0);
        st.closeCursor();
        throw core::ValidationError(std::string("Nota Fiscal não pode ser excluída.") + "\r" +
                                    "O status da Duplicata " + nuduplicata + " " + "não permite a sua exclusão.");
      }
      st.closeCursor();
    }
  }
  std::map<std::int32_t, std::vector<std::int64_t>> numeros;  // the numbers freed in each series
  for (const Nota& n : notas) {
    // The invoice as stored, with its items and their lots: what the
    // controller takes back.
    invoicing::TSaida nota;
    nota.Select(tr, e, n.cdsaida);
    const db::Params p{{"e", e}, {"s", n.cdsaida}};
    nota.itsaida.LerSql(tr, "select * from itsaida where cdempresa=:e and cdsaida=:s order by cditsaida", p);
    stock::TitlotesaidaList lotes;
    lotes.LerSql(tr,
                 "select l.* from itlotesaida l inner join itsaida i on i.cdempresa=l.cdempresa and "
                 "i.cditsaida=l.cditsaida where i.cdempresa=:e and i.cdsaida=:s order by l.cditlotesaida",
                 p);
    // Hands each lot to the item it belongs to. The break is needed: once moved, `l` no longer
    // holds the lot, and comparing it with the next item would read through an empty pointer.
    for (auto& l : lotes.items)
      for (auto& it : nota.itsaida.items)
        if (it->cditsaida == l->cditsaida) {
          it->itlotesaida.items.push_back(std::move(l));
          break;
        }
    invoicing::TControllerSaida::excluirNota(tr, nota);
    // Works from the invoice still held in memory, after excluirNota has dealt with the stored
    // one.
    compensarPedidos(tr, nota, -1);
    // An invoice without a series or a number has nothing to give back.
    if (n.cdserie == 0 || n.nusaida <= 0) continue;
    numeros[static_cast<std::int32_t>(n.cdserie)].push_back(n.nusaida);
  }
  // From the highest down, each number goes back while it is the series' last:
  // the first number held by another invoice or workstation stops the series.
  for (auto& [serie, lista] : numeros) {
    // With 10, 11 and 12 deleted, the calls pass 11, 10 and 9, the last number left in use after
    // each one. Ascending order would begin with a number that is not the last.
    std::sort(lista.begin(), lista.end(), std::greater<>());
    for (const std::int64_t n : lista) invoicing::TModelSerie::Voltar_Numero_Serie(tr, serie, n - 1);
  }
  // Counted in the same transaction, so the deletes above are already seen; invoices kept or not
  // selected leave the run's status alone.
  if (inteiro(tr.scalar("select count(*) from saida where cdempresa=:e and cdfaturamento=:f",
                        {{"e", e}, {"f", cdfaturamento}})) == 0)
    tr.execute("update faturamento set cdstfaturamento=:st where cdempresa=:e and cdfaturamento=:f",
               {{"st", kStFaturamentoPedidos}, {"e", e}, {"f", cdfaturamento}});
  tr.commit();
  r.excluidas = static_cast<int>(notas.size());
  // Told after the commit, so whoever reloads the table on this notice finds the rows gone.
  persistence::avisarTabela("saida");
  return r;
}

int excluirpedidopelotipo(std::int32_t cdfaturamento, std::int32_t cdtppedido) {
  TFaturamento f;
  if (!f.Carregar(cdfaturamento)) return 0;
  const std::int64_t e = session().cdempresa();
  db::Transaction tr(session().confire());
  const db::Params p = {{"e", e}, {"f", cdfaturamento}, {"t", cdtppedido}};
  // Counted before the deletes, which would leave nothing to count.
  const int n = static_cast<int>(inteiro(
      tr.scalar("select count(*) from pedido where cdempresa=:e and cdfaturamento=:f and cdtppedido=:t", p)));
  // The items go first because the subquery finds them through their orders.
  tr.execute(
      "delete from itpedido where cdempresa=:e and cdpedido in (select cdpedido from pedido where cdempresa=:e and "
      "cdfaturamento=:f and cdtppedido=:t)",
      p);
  tr.execute("delete from pedido where cdempresa=:e and cdfaturamento=:f and cdtppedido=:t", p);
  // The test for 0 keeps a billing type without a file order type from matching a `cdtppedido` of
  // 0.
  if (f.tpfaturamento.cdtppedidoarquivo != 0 && f.tpfaturamento.cdtppedidoarquivo == cdtppedido)
    tr.execute("update faturamento set cdstfaturamento=:st where cdempresa=:e and cdfaturamento=:f",
               {{"st", kStFaturamentoAberto}, {"e", e}, {"f", cdfaturamento}});
  tr.commit();
  return n;
}

}  // namespace orvane::services
