// The period maintenance routines of the invoice model that the
// built records carry: the returned quantities of an invoice's items, the
// return control and the real cost over a period. Each invoice in one
// transaction of its own.
#include <utility>
#include <vector>

#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "invoicing/invoices/model/saida.h"
#include "invoicing/invoices/orm/itsaida_list.h"
#include "invoicing/invoices/orm/session_lists.h"
#include "persistence/classe/gerar.h"
#include "persistence/sessioncontext.h"
#include "sales/orders/orm/transacao.h"
#include "session/reference/orm/cfop.h"
#include "stock/moves/orm/saldo_documento.h"

namespace orvane::invoicing {

namespace db = platform::db;
using persistence::session;

// The quantity is summed afresh from the receipts and replaces the stored one, so running this
// again gives the same result. Item quantities and the invoice's flag are committed together.
bool TModelSaida::AjustarQtEntrada(std::int32_t acdsaida) {
  const std::int64_t e = session().cdempresa();
  db::Transaction tr(session().confire());
  TSaida s;
  // A missing invoice returns before anything is written, and the transaction ends without a
  // commit.
  if (!sales::lerRegistro(tr, s, "select * from saida where cdempresa = :e and cdsaida = :s", {{"e", e}, {"s", acdsaida}}))
    return false;
  sales::lerLista(tr, s.itsaida, "select * from itsaida where cdempresa = :e and cdsaida = :s order by cditsaida",
                  {{"e", e}, {"s", acdsaida}});
  for (auto& p : s.itsaida) {
    TITSaida& it = *p;
    db::Statement st(tr, "select sum(qtitem) from itentrada where cdempresa = :e and cditsaida = :i");
    st.setAll({{"e", e}, {"i", it.cditsaida}});
    st.execute();
    // The sum over no receipt items is NULL, which holds no double, so an item without receipts
    // gets 0 and not its old quantity.
    double q = 0;
    if (st.fetch()) {
      const core::Value v = st.value(0);
      if (const auto* d = std::get_if<double>(&v)) q = *d;
    }
    // The object is updated along with the row because `boretorno` below is worked out from the
    // items in memory.
    it.qtentrada = q;
    tr.execute("update itsaida set qtentrada = :q where cdempresa = :e and cditsaida = :i",
               {{"q", q}, {"e", e}, {"i", it.cditsaida}});
  }
  s.boretorno = s.itsaida.boretorno();
  // An empty flag is stored as NULL rather than as an empty text.
  tr.execute("update saida set boretorno = :b where cdempresa = :e and cdsaida = :s",
             {{"b", s.boretorno.empty() ? core::Value() : core::Value(s.boretorno)}, {"e", e}, {"s", acdsaida}});
  tr.commit();
  return true;
}

// Collects the period's invoices first and then adjusts them one by one, each committing on its
// own. If one fails, the invoices before it stay adjusted, and the run can simply be repeated.
bool TModelSaida::AjustarControleRetorno(core::Date fim, core::Date inicio) {
  if (inicio.isEmpty()) throw core::ValidationError("Data inicial é um campo obrigatório.");
  if (fim.isEmpty()) throw core::ValidationError("Data final é um campo obrigatório.");
  struct Nota {
    std::int32_t cdsaida;
    std::int64_t nusaida;
    std::string nustdocumento;
  };
  std::vector<Nota> notas;
  {
    // The list is read completely and this transaction closed before the loop, as
    // `AjustarQtEntrada` opens a transaction of its own for each invoice.
    db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
    db::Statement st(tr, "select cdsaida, nusaida, nustdocumento from saida where cdempresa = :e and "
                         "nudocfiscalicms = '55' and dtemissao between :i and :f order by cdsaida");
    st.setAll({{"e", session().cdempresa()}, {"i", inicio}, {"f", fim}});
    st.execute();
    while (st.fetch()) {
      // A NULL status becomes an empty text, which differs from "05", so such an invoice is
      // adjusted too.
      const core::Value d = st.value(2);
      notas.push_back({static_cast<std::int32_t>(sales::inteiroDe(st.value(0))), sales::inteiroDe(st.value(1)),
                       std::get_if<std::string>(&d) ? *std::get_if<std::string>(&d) : std::string()});
    }
  }
  auto progresso = session().interaction().startProgress("Ajustando controle de retorno", 1);
  progresso->setMax(0, static_cast<double>(notas.size()));
  for (const Nota& n : notas) {
    progresso->step(0, "Nota Fiscal " + core::formatInt(n.nusaida));
    // The result is not needed: an invoice deleted since the list was read gives false and the
    // loop goes on.
    if (n.nustdocumento != "05") AjustarQtEntrada(n.cdsaida);
  }
  return true;
}

// Recomputes the cost of every item in the period and writes only those that differ. All invoices
// share one transaction, so a failure at any of them undoes the whole run, including the replay
// marks already recorded.
bool TModelSaida::AjustarCustoReal(core::Date fim, core::Date inicio) {
  if (inicio.isEmpty()) throw core::ValidationError("Data inicial é um campo obrigatório.");
  if (fim.isEmpty()) throw core::ValidationError("Data final é um campo obrigatório.");
  const std::int64_t e = session().cdempresa();
  // The whole run in one transaction: every invoice of the period or none (a
  // booked month refuses it in the database).
  db::Transaction tr(session().confire());
  struct NotaCusto {
    std::int32_t cdsaida;
    std::int64_t nusaida;
    core::Date dtemissao;
  };
  std::vector<NotaCusto> notas;
  {
    // The period is matched against `dtsaida`, both ends included; `dtemissao` is read along
    // because it is the date the replay marks use.
    db::Statement st(tr, "select cdsaida, nusaida, dtemissao from saida where cdempresa = :e and dtsaida between :i "
                         "and :f order by cdsaida");
    st.setAll({{"e", e}, {"i", inicio}, {"f", fim}});
    st.execute();
    while (st.fetch()) {
      // A NULL issue date becomes an empty date instead of failing the read.
      const core::Value d = st.value(2);
      notas.push_back({static_cast<std::int32_t>(sales::inteiroDe(st.value(0))), sales::inteiroDe(st.value(1)),
                       std::get_if<core::Date>(&d) ? *std::get_if<core::Date>(&d) : core::Date()});
    }
  }
  auto progresso = session().interaction().startProgress("Ajustando custo real", 1);
  progresso->setMax(0, static_cast<double>(notas.size()));
  for (const NotaCusto& n : notas) {
    progresso->step(0, "Nota Fiscal " + core::formatInt(n.nusaida));
    // The items' real cost from their stored values; a changed cost marks its
    // product for the average-cost replay from the invoice's date.
    TItsaidaList itens;
    sales::lerLista(tr, itens, "select * from itsaida where cdempresa = :e and cdsaida = :s order by cditsaida",
                    {{"e", e}, {"s", n.cdsaida}});
    // One collector per invoice, so the text recorded with its marks names the invoice that caused
    // them.
    stock::SaldoDocumentoEstoque replay;
    for (auto& p : itens) {
      const core::Currency novo = p->CalcularVlCustoReal();
      // An unchanged cost causes neither an update nor a replay mark, so a second run over the
      // same data writes no item.
      if (novo == p->vlcustoreal) continue;
      tr.execute("update itsaida set vlcustoreal = :v where cdempresa = :e and cditsaida = :i",
                 {{"v", novo}, {"e", e}, {"i", p->cditsaida}});
      // Only an item with a product and a CFOP that moves stock can affect the average cost; the
      // others have their cost updated without a mark.
      if (p->cdproduto != 0 && sessionLists().Cfop().boestoque(p->cdcfop)) replay.marcar(p->cdproduto, n.dtemissao);
    }
    // Written through the same transaction, so the marks and the new costs are kept or dropped
    // together.
    replay.gravar(tr, e, "Operação de ajuste do custo real da nota fiscal " + std::to_string(n.nusaida) + "\r");
  }
  tr.commit();
  return true;
}

}  // namespace orvane::invoicing

namespace orvane::invoicing {

// Works in two phases: a read-only pass lists the copies to make, then each copy is inserted and
// committed by itself. A run that stops midway can be repeated, because the conditions of the
// queries leave out what was already copied.
bool TModelSaida::AtualizarXML(core::Date fim, core::Date inicio) {
  const std::int64_t e = session().cdempresa();
  // Kind 1: invoices with dsxml and no stored row; kind 2: with dsxmlcancel
  // and no kind-2 row.
  struct Copia {
    std::int32_t cdsaida;
    std::int32_t tipo;
  };
  std::vector<Copia> copias;
  {
    db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
    // Runs one of the two queries below, which share the same three parameters, and adds its
    // invoices to the list under the given kind.
    auto ler = [&](const char* sql, std::int32_t tipo) {
      db::Statement st(tr, sql);
      st.setAll({{"e", e}, {"i", inicio}, {"f", fim}});
      st.execute();
      while (st.fetch()) copias.push_back({static_cast<std::int32_t>(sales::inteiroDe(st.value(0))), tipo});
    };
    // Any stored row excludes the invoice here, whatever its kind. Both queries finish before the
    // first insert, so an invoice with both texts and no rows enters the list twice and gets a row
    // of each kind.
    ler("select s.cdsaida from saida s where s.cdempresa = :e and s.dtemissao between :i and :f and s.dsxml is not "
        "null and not exists (select 1 from saidaxml x where x.cdempresa = s.cdempresa and x.cdsaida = s.cdsaida) "
        "order by s.cdsaida",
        1);
    // Only a stored row of kind 2 excludes the invoice here, so one whose authorised XML was
    // copied earlier still gets its cancellation XML.
    ler("select s.cdsaida from saida s where s.cdempresa = :e and s.dtemissao between :i and :f and s.dsxmlcancel is "
        "not null and not exists (select 1 from saidaxml x where x.cdempresa = s.cdempresa and x.cdsaida = s.cdsaida "
        "and x.cdtpsaidaxml = 2) order by s.cdsaida",
        2);
  }
  auto progresso = session().interaction().startProgress("Transferindo xml", 1);
  progresso->setMax(0, static_cast<double>(copias.size()));
  for (const Copia& c : copias) {
    progresso->step(0, c.tipo == 1 ? "Transferindo xml da nota fiscal..."
                                    : "Transferindo xml de cancelamento da nota fiscal...");
    // One transaction per copy: an invoice listed for both kinds takes two.
    db::Transaction tr(session().confire());
    // The text goes from column to column inside the statement and is not fetched by the program.
    // User, computer and time come from the invoice's own insertion data, with the session's user
    // and computer and the current time standing in for NULLs. The source column is joined into
    // the text because a column name cannot be a parameter.
    tr.execute(std::string("insert into saidaxml (cdempresa, cdsaidaxml, cdtpsaidaxml, cdsaida, cdusuario, "
                           "cdcomputador, tsinclusao, dsxml) select cdempresa, :c, :t, cdsaida, coalesce(cdusuarioi, "
                           ":u), coalesce(cdcomputadori, :w), coalesce(tsinclusao, current_timestamp), ") +
                   (c.tipo == 1 ? "dsxml" : "dsxmlcancel") + " from saida where cdempresa = :e and cdsaida = :s",
               {{"c", persistence::TGerar::GerarCodigo("saidaxml")},
                {"t", c.tipo},
                {"u", session().cdusuario()},
                {"w", session().cdcomputador()},
                {"e", e},
                {"s", c.cdsaida}});
    tr.commit();
  }
  return true;
}

// Lists the invoices that lack receivables, then builds and inserts the titles of each through
// `GerarDuplicata`. The listing skips invoices that already have a title, so repeating the run
// does not double them.
bool TModelSaida::GerarContasAReceber(core::Date fim, core::Date inicio) {
  if (inicio.isEmpty()) throw core::ValidationError("Data inicial é um campo obrigatório.");
  if (fim.isEmpty()) throw core::ValidationError("Data final é um campo obrigatório.");
  const std::int64_t e = session().cdempresa();
  std::vector<std::int32_t> notas;
  {
    db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
    // The `coalesce` on the status matters: NULL compared by `not in` is not true, and invoices
    // without a status would drop out of the list.
    db::Statement st(tr,
                     "select s.cdsaida from saida s join tpsaida t on t.cdempresa = s.cdempresa and t.cdtpsaida = "
                     "s.cdtpsaida where s.cdempresa = :e and s.dtemissao between :i and :f and coalesce(s.cdcondpagto, "
                     "0) <> 0 and t.boduplicata = 'S' and coalesce(s.nustdocumento, '') not in ('02', '03', '04', "
                     "'05') and not exists (select 1 from duplicata d where d.cdempresa = s.cdempresa and d.cdsaida = "
                     "s.cdsaida) order by s.cdsaida");
    st.setAll({{"e", e}, {"i", inicio}, {"f", fim}});
    st.execute();
    while (st.fetch()) notas.push_back(static_cast<std::int32_t>(sales::inteiroDe(st.value(0))));
  }
  auto progresso = session().interaction().startProgress("Gerando contas a receber", 1);
  progresso->setMax(0, static_cast<double>(notas.size()));
  for (const std::int32_t cdsaida : notas) {
    TSaida s;
    // The invoice is read again in full, since the builder needs its values and terms; one that no
    // longer exists is skipped.
    if (!s.LerDados(cdsaida)) continue;
    progresso->step(0, "Nota: " + core::formatInt(s.nusaida));
    // The titles are built in memory before the transaction opens, so it covers just the inserts.
    if (!GerarDuplicata(s)) continue;
    db::Transaction tr(session().confire());
    // All titles of an invoice are committed together. A failure leaves this invoice without any,
    // so a later run finds it again, while the earlier invoices keep theirs.
    for (auto& d : s.duplicata) {
      d->cdempresa = e;
      tr.execute(d->SQLInsert(), d->AllParams());
    }
    tr.commit();
  }
  return true;
}

}  // namespace orvane::invoicing
