/*
 * Replaces the stock entries of a period's orders with new ones computed from their invoices, in
 * one transaction that is run again on a conflict. The order of the steps matters: the old entries
 * are found and deleted while the orders still carry the product they were entered with, then the
 * procedure may change that product, and only then are the invoice items read by it. The new
 * moves, their items and the totals per order are prepared in memory and written at the end.
 */
#include "production/orders/classe/gerar_estoque_faturado.h"

#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "core/interaction.h"
#include "persistence/classe/gerar.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/retry.h"
#include "stock/moves/orm/comandos.h"
#include "stock/moves/orm/movto.h"
#include "production/orders/orm/ordproducao.h"

namespace orvane::production {

namespace db = platform::db;
using persistence::session;

namespace {

// One invoice item matched to its order; an order invoiced in several parts has several of these.
struct LinhaFaturada {
  std::int32_t cdordproducao = 0;
  std::int32_t cdproduto = 0;
  double qtitem = 0;
  core::Date dtemissao;
  bool servico = false;  // a service product enters no stock
};


}  // namespace

void TGerarEstoqueFaturado::Executar(core::Date fim, core::Date inicio, std::int64_t cdempresa) {
  std::unique_ptr<core::Progress> progresso = session().interaction().startProgress("Entrada de estoque", 1);
  db::retryOnConflict([&] {
    // The transaction and all the lists below live inside the retried lambda, so a new attempt
    // starts from fresh reads and carries nothing over from the failed one.
    db::Transaction tr(session().confire());
    const db::Params periodo{{"e", cdempresa}, {"i", inicio}, {"f", fim}};
    // The earlier entries of the period's orders that carry the order's product.
    std::vector<std::int32_t> antigas;
    {
      // An entry is matched by product as well as by order, so this has to run before
      // fixprodutoopdiferentepedido: once an order has taken another product, its old entry would
      // no longer be found.
      db::Statement st(tr,
                       "select distinct ordproducao.cdordproducao, movto.cdmovto from ordproducao inner join movto on movto.cdempresa = "
                       "ordproducao.cdempresa and movto.cdordproducao = ordproducao.cdordproducao inner join tpmovto "
                       "on tpmovto.cdempresa = movto.cdempresa and tpmovto.cdtpmovto = movto.cdtpmovto inner join "
                       "itmovto on itmovto.cdempresa = movto.cdempresa and itmovto.cdmovto = movto.cdmovto and "
                       "ordproducao.cdproduto = itmovto.cdproduto where ordproducao.cdproduto is not null and "
                       "tpmovto.tpmovto = 'E' and ordproducao.cdempresa = :e and ordproducao.dtemissao between :i "
                       "and :f order by movto.cdmovto, ordproducao.cdordproducao");
      st.setAll(periodo);
      st.execute();
      std::vector<std::int32_t> ordens;
      while (st.fetch()) {
        ordens.push_back(static_cast<std::int32_t>(codigoDoValor(st.value(0))));
        const auto cdmovto = static_cast<std::int32_t>(codigoDoValor(st.value(1)));
        // Comparing with the last code alone is enough because the rows are sorted by cdmovto: 7,
        // 7, 9 becomes 7, 9.
        if (antigas.empty() || antigas.back() != cdmovto) antigas.push_back(cdmovto);
      }
      st.closeCursor();
      progresso->setMax(0, static_cast<double>(ordens.size()));
      for (std::int32_t cd : ordens) progresso->step(0, "Ordem Produção " + std::to_string(cd));
    }
    progresso->setText(0, "Excluir entrada de estoque de servico");
    // The items go before the move they refer to, and the whole move goes, with any items of other
    // products in it.
    for (std::int32_t cdmovto : antigas) {
      tr.execute("delete from itmovto where cdempresa = :e and cdmovto = :m", {{"e", cdempresa}, {"m", cdmovto}});
      tr.execute("delete from movto where cdempresa = :e and cdmovto = :m", {{"e", cdempresa}, {"m", cdmovto}});
    }
    // Orders whose sales-order item now sells another product take it.
    tr.execute("execute procedure fixprodutoopdiferentepedido (:e, :i, :f)", periodo);

    // One row per invoice item of each order's sales-order item with the order's product.
    std::vector<LinhaFaturada> linhas;
    {
      // The sales-order item and the invoice item must both carry the order's current product. An
      // order with two such invoice items gives two rows, and one with none gives no row and so no
      // entry.
      db::Statement st(tr,
                       "select ordproducao.cdordproducao, ordproducao.cdproduto, tpproduto.boservico, itsaida.qtitem, "
                       "saida.dtemissao from ordproducao inner join produto on produto.cdempresa = "
                       "ordproducao.cdempresa and produto.cdproduto = ordproducao.cdproduto inner join tpproduto on "
                       "tpproduto.cdempresa = produto.cdempresa and tpproduto.cdtpproduto = produto.cdtpproduto inner "
                       "join itpedido on itpedido.cditpedido = ordproducao.cditpedido and itpedido.cdempresa = "
                       "ordproducao.cdempresa and itpedido.cdproduto = ordproducao.cdproduto inner join itsaida on "
                       "itsaida.cditpedido = itpedido.cditpedido and itsaida.cdempresa = itpedido.cdempresa and "
                       "itsaida.cdproduto = ordproducao.cdproduto inner join saida on saida.cdsaida = itsaida.cdsaida "
                       "and saida.cdempresa = itsaida.cdempresa where ordproducao.cdempresa = :e and "
                       "ordproducao.dtemissao between :i and :f order by ordproducao.cdordproducao, saida.dtemissao, "
                       "itsaida.cditsaida");
      st.setAll(periodo);
      st.execute();
      while (st.fetch()) {
        const core::Value servico = st.value(2);
        // A null flag holds no string, so get_if gives a null pointer and the product counts as a
        // stock product.
        const std::string* s = std::get_if<std::string>(&servico);
        LinhaFaturada l;
        l.servico = s && *s == "S";
        l.cdordproducao = static_cast<std::int32_t>(codigoDoValor(st.value(0)));
        l.cdproduto = static_cast<std::int32_t>(codigoDoValor(st.value(1)));
        l.qtitem = st.isNull(3) ? 0 : st.asDouble(3);
        l.dtemissao = std::get<core::Date>(st.value(4));
        linhas.push_back(l);
      }
      st.closeCursor();
    }
    // The time comes from the database server, and one reading stamps every new row.
    const core::DateTime agora = std::get<core::DateTime>(tr.scalar("select current_timestamp from rdb$database"));
    progresso->setMax(0, static_cast<double>(linhas.size()));
    for (const LinhaFaturada& l : linhas) progresso->step(0, "Ordem Produção " + std::to_string(l.cdordproducao));
    // Done after the progress display, which counts service orders too, and before the codes are
    // reserved, so that each remaining line gets exactly one move code and one item code at its
    // own index.
    std::erase_if(linhas, [](const LinhaFaturada& l) { return l.servico; });
    const std::vector<std::int32_t> movtos =
        persistence::TGerar::GerarCodigos("movto", static_cast<std::int32_t>(linhas.size()));
    const std::vector<std::int32_t> itens =
        persistence::TGerar::GerarCodigos("itmovto", static_cast<std::int32_t>(linhas.size()));
    std::map<std::int32_t, double> producao;
    std::vector<stock::TMovto> entradas(linhas.size());
    std::vector<stock::TItmovto> itensEntrada(linhas.size());
    for (std::size_t k = 0; k < linhas.size(); ++k) {
      const LinhaFaturada& l = linhas[k];
      stock::TMovto& m = entradas[k];
      m.cdempresa = cdempresa;
      m.cdmovto = movtos[k];
      m.cdtpmovto = 2;
      m.cdordproducao = l.cdordproducao;
      m.dtemissao = l.dtemissao;
      m.tsinclusao = m.tsalteracao = agora;
      stock::TItmovto& i = itensEntrada[k];
      i.cdempresa = cdempresa;
      i.cditmovto = itens[k];
      i.cdmovto = m.cdmovto;
      i.cdproduto = l.cdproduto;
      i.qtitem = l.qtitem;
      i.cddigitado = std::to_string(l.cdproduto);
      i.tsinclusao = i.tsalteracao = agora;
      // An order invoiced as 10 and then 5 gets two entries, but a single total of 15.
      producao[l.cdordproducao] += l.qtitem;
    }
    // The writes, the person seeing each of the three.
    progresso->setMax(0, 4);
    progresso->step(0, "Inserir entrada de estoque");
    // Moves first, since each item refers to its move by cdmovto.
    for (stock::TMovto& m : entradas) {
      const persistence::SqlCommand cm = stock::comandoInsert(m);
      tr.execute(cm.sql, cm.params);
    }
    progresso->step(0, "Inserir itens da entrada de estoque");
    for (stock::TItmovto& i : itensEntrada) {
      const persistence::SqlCommand ci = stock::comandoInsert(i);
      tr.execute(ci.sql, ci.params);
    }
    progresso->step(0, "Atualizar Ordem de Producao");
    // The map holds just the orders that gave an entry; the update leaves the quantity of the
    // others as it was.
    for (const auto& [cd, qt] : producao)
      tr.execute("update ordproducao set qtproducao = :q where cdempresa = :e and cdordproducao = :o",
                 {{"q", qt}, {"e", cdempresa}, {"o", cd}});
    // The deletions, the procedure's changes and the new entries become visible to others
    // together.
    tr.commit();
    return 0;
  });
}

}  // namespace orvane::production
