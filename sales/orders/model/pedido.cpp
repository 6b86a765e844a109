/*
 * Changes the status of orders, copies them, builds their payment lines and derives their status
 * from their items, keeping the products' commitment counters in step. Several operations come in
 * two forms: one opens a transaction through emTransacao and calls the other, which works inside
 * the transaction it is given. Where a status changes or an order is created, the commitments
 * before and after go to moveCommitments in the same transaction as the order's own rows. The
 * remaining methods rebuild the counters from the items, update the order's patient and answer
 * questions about single items.
 */
#include "sales/orders/model/pedido.h"

#include <algorithm>
#include <map>
#include <memory>

#include "session/rotina/rotinas.h"
#include "session/rotina/strings.h"
#include "core/errors.h"
#include "core/text.h"
#include "session/payment/orm/condpagto.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/arraywrite.h"
#include "platform/db/retry.h"
#include "sales/orders/model/aprovacao.h"
#include "sales/orders/model/compromisso.h"
#include "sales/orders/orm/itpedido.h"
#include "sales/orders/orm/pedido.h"
#include "sales/orders/orm/transacao.h"
#include "stock/moves/orm/saldo_documento.h"

namespace orvane::sales {

namespace db = platform::db;
using persistence::session;
using persistence::TGerar;

namespace {

db::Params chave(std::int32_t cdpedido) { return {{"e", session().cdempresa()}, {"p", cdpedido}}; }

// The order as stored, its row locked until the transaction ends, with its items.
bool lerPedido(db::Transaction& tr, TPedido& p, std::int32_t cdpedido) {
  if (!lerRegistro(tr, p, "select * from pedido where cdempresa=:e and cdpedido=:p with lock", chave(cdpedido)))
    return false;
  lerLista(tr, p.itpedido, "select * from itpedido where cdempresa=:e and cdpedido=:p order by cditpedido",
           chave(cdpedido));
  return true;
}

bool lerStatus(db::Transaction& tr, Tstpedido& s, std::int32_t cdstpedido) {
  return lerRegistro(tr, s, "select * from stpedido where cdempresa=:e and cdstpedido=:s",
                     {{"e", session().cdempresa()}, {"s", cdstpedido}});
}

bool simplesNacional(db::Transaction& tr) {
  core::Value v = tr.scalar("select cdtpregime from empresa where cdempresa=:e", {{"e", session().cdempresa()}});
  std::int64_t r = inteiroDe(v);
  return r == 1 || r == 2;
}

template <class F>
auto emTransacao(F&& f) {
  // The function may run more than once, each time in a new transaction, so it must read what it
  // needs through tr and leave nothing behind outside it. An exception skips the commit.
  db::RetryPolicy politica;
  politica.attempts = 5;
  return db::retryOnConflict(
      [&] {
        db::Transaction tr(session().confire());
        auto r = f(tr);
        tr.commit();
        return r;
      },
      politica);
}

// The lines of the items whose open quantity passes what their product has
// left for shipping (read in the transaction).
std::string faltaParaTransporte(db::Transaction& tr, const TITPedidoList& itens) {
  std::string msg;
  std::map<std::int32_t, double> usado;
  db::Statement st(tr, "select qttransportedisponivel, nmproduto from produto where cdempresa=:e and cdproduto=:c");
  for (const auto& i : itens.items) {
    double aberto = openQuantity(i->qtitem, i->qtatendida, i->cdstitpedido);
    if (aberto <= 0) continue;
    st.set("e", session().cdempresa());
    st.set("c", i->cdproduto);
    st.execute();
    // A product that is not found, or has a null quantity, counts as having nothing available.
    double disponivel = 0;
    std::string nome;
    if (st.fetch()) {
      disponivel = st.isNull(0) ? 0 : st.asDouble(0);
      nome = st.isNull(1) ? std::string() : st.asString(1);
    }
    st.closeCursor();
    // Items of the same product share what is available. With 10 available and two items of 6
    // open, the first passes and the second is reported, because 6 + 6 is more than 10.
    double& u = usado[i->cdproduto];
    if (aberto + u > disponivel) {
      if (!msg.empty()) msg += "\r";
      msg += "Quantidade disponível " + core::formatDouble(aberto) + " " + "insuficiente para o produto " +
             i->cddigitado + " - " + nome;
    }
    // Reported items are added too, so in that example a third item of 1 would also be reported.
    u += aberto;
  }
  return msg;
}

}  // namespace

// ------------------------------------------------------------------ SetStatus

bool TModelPedido::SetStatus(std::int32_t cdpedido, std::int32_t cdstpedido) {
  TPedido p;
  Tstpedido atual, alvo;
  const std::int64_t e = session().cdempresa();
  if (!p.Select(e, cdpedido) || !atual.Select(e, p.cdstpedido) || !alvo.Select(e, cdstpedido)) return false;
  // The signature is asked before the transaction opens, so no row stays locked while the person
  // types and a retry does not ask again. The overload that takes a transaction asks for no
  // approval.
  if (!aprovarMudancaStatus(p.cdstpedido, cdstpedido)) return false;
  return emTransacao([&](db::Transaction& tr) { return SetStatus(tr, cdpedido, cdstpedido); });
}

bool TModelPedido::SetStatus(db::Transaction& tr, std::int32_t cdpedido, std::int32_t cdstpedido) {
  TPedido p;
  Tstpedido atual, alvo;
  // Order and statuses are read again here, since they may have changed after the reads made
  // outside the transaction. A missing record gives false, while a refused change throws.
  if (!lerPedido(tr, p, cdpedido) || !lerStatus(tr, atual, p.cdstpedido) || !lerStatus(tr, alvo, cdstpedido))
    return false;
  const core::DateTime agora = agoraEm(tr);
  const bool reservava = atual.boestoquedisponivel == "S";
  const bool reserva = alvo.boestoquedisponivel == "S";
  // Taken before the cancellation below overwrites the item statuses, which would make the items
  // hold nothing.
  const Commitments antes = commitmentsOf(p.itpedido, reservava);
  if (cdstpedido != 4) {
    // A target status with this switch accepts the order only when every item that is not
    // cancelled has been fully served.
    if (alvo.bobloquearqtitemqtatendida == "S") {
      for (const auto& i : p.itpedido.items)
        if (!i->cancelado() && i->qtatendida < i->qtitem)
          throw core::ValidationError(
              "Existe(m) item(s) com quantidade atendida menor a quantidade solicitada.\r"
              "Alteração de status não será possível.");
    }
    // Checked only on entering a reserving status. When both statuses reserve, the shipping
    // quantity does not change.
    if (!reservava && reserva) {
      std::string msg = faltaParaTransporte(tr, p.itpedido);
      if (!msg.empty()) throw core::ValidationError(msg + "\r" + "Alteração de status não será possível.");
    }
    // The items are unchanged, so the ordered side cancels out. An item with 4 open entering a
    // reserving status moves ordered by 0 and shipping by 4.
    moveCommitments(tr, antes, commitmentsOf(p.itpedido, reserva));
  } else {
    // An order cancelled already stays as it is.
    if (p.cdstpedido == 4) return true;
    for (auto& i : p.itpedido.items) {
      i->cdstitpedido = 4;
      atualizarEm(tr, *i, agora);
    }
    // An empty after state gives back everything the order held, including shipping if the old
    // status reserved it.
    moveCommitments(tr, antes, {});
  }
  p.cdstpedido = cdstpedido;
  atualizarEm(tr, p, agora);
  return true;
}

// ------------------------------------------------------------------ copiar

std::int32_t TModelPedido::copiar(std::int32_t cdpedido, const std::string& nupedido) {
  return emTransacao([&](db::Transaction& tr) { return copiar(tr, cdpedido, nupedido); });
}

std::int32_t TModelPedido::copiar(db::Transaction& tr, std::int32_t cdpedido, const std::string& nupedido) {
  TPedido fonte;
  // Read without a lock, because the source order is not changed.
  if (!lerRegistro(tr, fonte, "select * from pedido where cdempresa=:e and cdpedido=:p", chave(cdpedido))) return 0;
  lerLista(tr, fonte.itpedido, "select * from itpedido where cdempresa=:e and cdpedido=:p order by cditpedido",
           chave(cdpedido));
  const core::DateTime agora = agoraEm(tr);
  const core::Date hoje(agora);
  const std::int64_t e = session().cdempresa();

  TPedido novo(fonte);
  // The type is loaded because its switches decide below whether payment terms and quotation
  // numbers go into the copy.
  lerRegistro(tr, novo.tppedido, "select * from tppedido where cdempresa=:e and cdtppedido=:t",
              {{"e", e}, {"t", novo.cdtppedido}});
  const bool semCotacao = novo.tppedido.bocotacaoncopiar == "S";
  if (novo.tppedido.bocondpagto != "S") {
    novo.cdcondpagto = 0;
    novo.cdtpcobranca = 0;
    novo.cdtpag = 0;
  }
  if (semCotacao) novo.nucotacao.clear();
  // The lowest code among the statuses marked as new; a company without one gets status 1.
  core::Value novoStatus =
      tr.scalar("select first 1 cdstpedido from stpedido where cdempresa=:e and bonovo='S' order by cdstpedido",
                {{"e", e}});
  novo.cdstpedido = core::isNull(novoStatus) ? 1 : static_cast<std::int32_t>(inteiroDe(novoStatus));
  // Moves a date by the days between the source's issue and today. An order issued on 1 March for
  // delivery on 11 March and copied on 20 March is due on 30 March. Empty dates stay empty.
  auto desloca = [&](core::Date d) {
    return d.isEmpty() ? d
                       : core::Date(d.dateTime().addDays(hoje.dateTime().dayNumber() -
                                                         fonte.dtemissao.dateTime().dayNumber()));
  };
  novo.dtemissao = hoje;
  novo.dtprventrega = desloca(fonte.dtprventrega);
  novo.dtfechamento = core::Date();
  novo.cdfaturamento = 0;
  // Discounts and surcharges are dropped here and on each item below, so the copy starts without
  // them.
  novo.prdesconto = 0;
  novo.vldesconto = core::Currency();
  novo.pracrescimo = 0;
  novo.vlacrescimo = core::Currency();
  novo.cdusuarioi = novo.cdusuarioa = 0;
  novo.cdcomputadori = novo.cdcomputadora = 0;
  novo.tsinclusao = novo.tsalteracao = agora;

  novo.cdpedido = TGerar::GerarCodigo(tr, "pedido");
  novo.nupedido = nupedido.empty() ? TGerar::GerarCodigo("nupedido", "nupedido", "pedido") : nupedido;

  // Emptied first so that the copy ends with exactly one item for each source item, whatever the
  // copy construction brought along.
  novo.itpedido.Clear();
  for (const auto& f : fonte.itpedido.items) {
    TITPedido* i = novo.itpedido.New();
    *i = *f;
    if (semCotacao) {
      i->nucotacao.clear();
      i->nuitem.clear();
    }
    i->cdpedido = novo.cdpedido;
    i->cditpedido = TGerar::GerarCodigo(tr, "itpedido");
    i->dtprventrega = desloca(f->dtprventrega);
    // The approved rate goes as well, so an approval given for the source does not count for the
    // copy.
    i->prdesconto = i->prdescontoaprovado = 0;
    i->vldesconto = core::Currency();
    i->pracrescimo = 0;
    i->vlacrescimo = core::Currency();
    // Nothing of the copy is served yet. An item of 10 with 7 served held 3 in the source, and in
    // status 1 or 3 it holds all 10 here.
    i->qtatendida = 0;
    i->qtconferencia = 0;
    // The string is built with an explicit length because the literal "\0" alone would convert to
    // an empty string.
    i->dsobservacao = app::TXStr::RemoverChar(i->dsobservacao, std::string(1, '\0'));
    i->cdusuarioi = i->cdusuarioa = 0;
    i->cdcomputadori = i->cdcomputadora = 0;
    i->tsinclusao = i->tsalteracao = agora;
  }

  const bool reserva = statusReservesShipping(tr, novo.cdstpedido);
  const Commitments depois = commitmentsOf(novo.itpedido, reserva);
  if (reserva) {
    db::Statement st(tr,
                     "select qttransportedisponivel, nmproduto from produto where cdempresa=:e and cdproduto=:c");
    // The commitments are already summed by product, so items of 6 and 5 are tested as 11 and
    // refused when 10 are available. This runs before the inserts, so a refusal comes before any
    // order row is written.
    for (const auto& [produto, k] : depois) {
      st.set("e", e);
      st.set("c", produto);
      st.execute();
      // A product without a row is passed over, not refused.
      if (!st.fetch()) {
        st.closeCursor();
        continue;
      }
      double disponivel = st.isNull(0) ? 0 : st.asDouble(0);
      std::string nome = st.isNull(1) ? std::string() : st.asString(1);
      st.closeCursor();
      if (disponivel - k.shipping < 0)
        throw core::ValidationError("Não foi possível copiar o pedido.\rProduto " + std::to_string(produto) + " - " +
                                    nome + "\r" + "não tem estoque disponível para transporte (" +
                                    core::formatDouble(disponivel) + ") \r" +
                                    "menor do qua quantidade do item do pedido (" + core::formatDouble(k.shipping) +
                                    ").");
    }
  }

  // Runs once the items are reset, so that it works on the copy's own values, and before the
  // insert that stores the result.
  novo.Calcular(simplesNacional(tr));
  inserirEm(tr, novo, agora);
  for (auto& i : novo.itpedido.items) inserirEm(tr, *i, agora);
  // The new order held nothing before, so its whole commitment is added.
  moveCommitments(tr, {}, depois);
  return novo.cdpedido;
}

// ------------------------------------------------------------------ payment lines

bool TModelPedido::GerarDuplicata(TPedido& p) {
  // Cleared first so that a second call replaces the lines instead of doubling them. Without a
  // payment condition the list stays empty and the result is false.
  p.pedidotpag.Clear();
  if (p.cdcondpagto == 0) return false;
  masterdata::TCondpagto& c = p.condpagto();
  c.Select(session().cdempresa(), p.cdcondpagto);
  // The condition's items, ordered by days, are loaded before GerarParcela is called.
  c.itcondpagto.Ler("cdcondpagto=" + std::to_string(p.cdcondpagto), "nudias");
  masterdata::TRecParcela r;
  r.dtemissao = p.dtemissao;
  r.valor = p.vltotal;
  // Takes the issue date and the total from r; the instalments are then read from c.parcela.
  c.GerarParcela(r);
  for (const auto& parcela : c.parcela.items) {
    TPedidoTPag* l = p.pedidotpag.New();
    l->cdpedidotpag = TGerar::GerarCodigo("pedidotpag");
    l->cdpedido = p.cdpedido;
    l->cdtpag = p.cdtpag;
    l->cdtband = p.cdtband;
    l->cdtpcobranca = p.cdtpcobranca;
    l->dtprorrogacao = parcela->dtvencimento;
    l->vlpedidotpag = parcela->valor;
  }
  return true;
}

// ------------------------------------------------------------------ maintenance

void TModelPedido::ajustarqtpedido() {
  core::Interaction& pessoa = session().interaction();
  {
    // The inner block ends the progress display before the closing message is shown.
    auto progresso = pessoa.startProgress("Ajustando a quantidade de pedido", 1);
    emTransacao([&](db::Transaction& tr) {
      const db::Params e{{"e", session().cdempresa()}};
      // The sums below return only products with something open, so without this reset a product
      // with nothing left would keep its old counter.
      tr.execute("update produto set qtpedido=0,qttransporte=0 where cdempresa=:e", e);
      // Applies in SQL the rule of openQuantity and commitmentsOf: item status 1 or 3 and less
      // served than ordered, plus the status switch for shipping. The two must change together, or
      // a rebuild would disagree with the moves made order by order.
      auto somas = [&](bool transporte) {
        std::string sql =
            "SELECT itpedido.cdproduto,SUM(Itpedido.qtitem-Itpedido.qtatendida) qtitem FROM PEDIDO LEFT JOIN ITPEDIDO "
            "ON ItPEDIDO.CDPEDIDO=PEDIDO.CDPEDIDO and itPEDIDO.cdempresa=PEDIDO.cdempresa left join stpedido on "
            "stpedido.cdstpedido=PEDIDO.cdstpedido and stpedido.cdempresa=PEDIDO.cdempresa WHERE "
            "Itpedido.qtatendida<Itpedido.QTITEM ";
        if (transporte) sql += "and stpedido.boestoquedisponivel='S' ";
        sql += "AND itpedido.cdstitpedido in (1, 3) and PEDIDO.cdempresa=:e group by itpedido.cdproduto";
        // The rows are collected before the updates, so no cursor is open on the sums while
        // products are written.
        std::vector<std::pair<std::int32_t, double>> r;
        db::Statement st(tr, sql);
        st.setAll(e);
        st.execute();
        while (st.fetch()) r.emplace_back(static_cast<std::int32_t>(st.asInt64(0)), st.asDouble(1));
        return r;
      };
      for (auto [produto, q] : somas(false))
        tr.execute("update produto set qtpedido=:q where cdproduto=:c and cdempresa=:e",
                   {{"q", q}, {"c", produto}, {"e", session().cdempresa()}});
      for (auto [produto, q] : somas(true))
        tr.execute("update produto set qttransporte=:q where cdproduto=:c and cdempresa=:e",
                   {{"q", q}, {"c", produto}, {"e", session().cdempresa()}});
      // What is available follows, through the stock module.
      stock::AjustarDisponivel(tr, session().cdempresa(), 0);
      // emTransacao keeps the function's result in a variable, so the function has to return a
      // value.
      return true;
    });
  }
  pessoa.ask(core::MessageKind::Information, "Quantidade de Pedido no produto ajustado.", core::ButtonOk);
}

void TModelPedido::AtualizarQtPedido(const TparamQtpedido& param) {
  // Moves only the counters for a status change given by the caller; the order's own status is not
  // written here.
  if (param.cdstpedidonew == param.cdstpedidoold) return;
  emTransacao([&](db::Transaction& tr) {
    bool antes = statusReservesShipping(tr, param.cdstpedidoold);
    bool depois = statusReservesShipping(tr, param.cdstpedidonew);
    // The items are the same on both sides, so only the shipping quantity could differ, and it
    // does not when both statuses reserve alike.
    if (antes == depois) return false;
    TITPedidoList itens;
    lerLista(tr, itens, "select * from itpedido where cdempresa=:e and cdpedido=:p", chave(param.cdpedido));
    moveCommitments(tr, commitmentsOf(itens, antes), commitmentsOf(itens, depois));
    return true;
  });
}

// ------------------------------------------------------------------ status update

bool TModelPedidoUpdateStatus::Executar(std::int32_t cdpedido) {
  return emTransacao([&](db::Transaction& tr) { return Executar(tr, cdpedido); });
}

bool TModelPedidoUpdateStatus::Executar(db::Transaction& tr, std::int32_t cdpedido) {
  // True when the order exists and has items, even if its status was already right.
  return Executar(tr, std::vector<std::int32_t>{cdpedido}) > 0;
}

namespace {

// The status the items give their order, and whether it closes the order.
std::int32_t statusDosItens(const TITPedidoList& itens, bool& fecha) {
  // Each item counts in exactly one group, the first test that matches, so the four counts add up
  // to n.
  int abertos = 0, parciais = 0, cancelados = 0, atendidos = 0;
  for (const auto& i : itens.items) {
    if (i->cancelado())
      ++cancelados;
    else if (i->ItemAberto())
      ++abertos;
    else if (i->itemparcial())
      ++parciais;
    else
      ++atendidos;
  }
  const int n = itens.Count();
  fecha = false;
  // An empty list would also land here, as 0 equals 0; the caller passes over orders without items
  // before asking.
  if (cancelados == n) return 4;
  // Two open items and one cancelled give 1: cancelled items do not keep an order from being open.
  if (abertos + cancelados == n) return 1;
  if (parciais > 0) return 3;
  // Two served items and one cancelled give 2 and close the order.
  if (atendidos + cancelados == n) {
    fecha = true;
    return 2;
  }
  // Some items open and others served, with none partial: one open and two served also give 3.
  return 3;
}

// Limits how many changed orders wait in memory for one array write.
constexpr std::size_t kPedidosPorGravacao = 500;

}  // namespace

int TModelPedidoUpdateStatus::Executar(db::Transaction& tr, std::vector<std::int32_t> cdpedidos) {
  // Sorted so that concurrent runs lock orders in the same sequence and do not block each other
  // crosswise. Duplicates must go: a repeated order could be read again before its batch is
  // written, and its commitments would count twice.
  std::sort(cdpedidos.begin(), cdpedidos.end());
  cdpedidos.erase(std::unique(cdpedidos.begin(), cdpedidos.end()), cdpedidos.end());
  if (cdpedidos.empty()) return 0;
  // Whether each status holds stock for shipping, as stored now, asked once.
  std::map<std::int32_t, bool> reserva;
  auto reservaDe = [&](std::int32_t st) {
    auto it = reserva.find(st);
    if (it == reserva.end()) it = reserva.emplace(st, statusReservesShipping(tr, st)).first;
    return it->second;
  };
  // Each order locked and read, in code order, by statements prepared once.
  db::Statement lePedido(tr, "select * from pedido where cdempresa=:e and cdpedido=:p with lock");
  db::Statement leItens(tr, "select * from itpedido where cdempresa=:e and cdpedido=:p order by cditpedido");
  persistence::StatementRow linhaPedido(lePedido), linhaItem(leItens);
  std::vector<int> mapaPedido, mapaItem;
  core::DateTime agora;
  Commitments antes, depois;
  // The changed orders, each written whole as read and stamped, a few hundred
  // to one array write.
  std::unique_ptr<db::ArrayWriter> w;
  std::vector<std::vector<core::Value>> linhas;
  auto gravar = [&] {
    // The writer is created with the first changed order, so with no rows it may still be null.
    if (!linhas.empty()) w->execute(linhas);
    linhas.clear();
  };
  int encontrados = 0;
  for (const std::int32_t cdpedido : cdpedidos) {
    lePedido.setAll(chave(cdpedido));
    lePedido.execute();
    if (!lePedido.fetch()) {
      lePedido.closeCursor();
      continue;
    }
    auto p = std::make_unique<TPedido>();
    // The columns are the same at each execution of the statement, so the map made from the first
    // row serves all later orders.
    if (mapaPedido.empty()) mapaPedido = p->columnMap(linhaPedido);
    p->fill(linhaPedido, mapaPedido);
    lePedido.closeCursor();
    leItens.setAll(chave(cdpedido));
    leItens.execute();
    while (leItens.fetch()) {
      TITPedido* i = p->itpedido.New();
      if (mapaItem.empty()) mapaItem = i->columnMap(linhaItem);
      i->fill(linhaItem, mapaItem);
    }
    leItens.closeCursor();
    // An order without items keeps its status and is not counted.
    if (p->itpedido.empty()) continue;
    // Counts orders found with items, not orders changed, which is why it comes before the status
    // comparison.
    ++encontrados;
    bool fecha = false;
    const std::int32_t status = statusDosItens(p->itpedido, fecha);
    if (status == p->cdstpedido) continue;
    // Read at the first change only, so all orders changed in one call carry the same time.
    if (agora.isEmpty()) agora = agoraEm(tr);
    // Commitments add up over all changed orders. Two orders with 3 and 4 open of one product,
    // both entering a reserving status, become a single shipping move of 7.
    for (const auto& [produto, k] : commitmentsOf(p->itpedido, reservaDe(p->cdstpedido))) {
      antes[produto].ordered += k.ordered;
      antes[produto].shipping += k.shipping;
    }
    for (const auto& [produto, k] : commitmentsOf(p->itpedido, reservaDe(status))) {
      depois[produto].ordered += k.ordered;
      depois[produto].shipping += k.shipping;
    }
    // Set only after the commitments above, which still need the old status.
    p->cdstpedido = status;
    // Any status that does not close the order empties the closing date, so a reopened order loses
    // it.
    p->dtfechamento = fecha ? core::Date(agora) : core::Date();
    p->Update(true, agora);
    // The statement of the first changed order is used for all the rows that follow.
    if (!w) w = std::make_unique<db::ArrayWriter>(tr, p->SQLUpdate());
    const db::Params valores = p->AllParams();
    std::vector<core::Value> linha;
    // Rows are positional, so the values are put in the order of the writer's parameter names, and
    // AllParams has to supply each of those names.
    for (const std::string& nome : w->paramNames())
      for (const auto& [n, v] : valores.items())
        if (n == nome) {
          linha.push_back(v);
          break;
        }
    linhas.push_back(std::move(linha));
    if (linhas.size() >= kPedidosPorGravacao) gravar();
  }
  // Writes the last partial batch: 1200 changed orders go as 500, 500 and 200.
  gravar();
  moveCommitments(tr, antes, depois);
  return encontrados;
}

void TPedidoList::AtualizarStatus() {
  // Each order gets its own transaction, so a failure leaves the orders before it updated.
  for (auto& p : items) TModelPedidoUpdateStatus::Executar(p->cdpedido);
}

// The patient of the order, as the order was saved: its dismissal date and
// the status the order type gives it.
void TModelPedido::EmitirPaciente(db::Transaction& tr, const TPedido& pedido) {
  if (pedido.cdpaciente == 0) return;
  // The order's issue date becomes the dismissal date. An empty date or a type without a patient
  // status is written as null, clearing what the patient had. The caller must have tppedido
  // loaded.
  tr.execute("update paciente set dtdemissao=:d, cdstpaciente=:s where cdempresa=:e and cdpaciente=:p",
             {{"d", pedido.dtemissao.isEmpty() ? core::Value() : core::Value(pedido.dtemissao)},
              {"s", pedido.tppedido.cdstpaciente == 0 ? core::Value() : core::Value(std::int64_t{pedido.tppedido.cdstpaciente})},
              {"e", session().cdempresa()},
              {"p", std::int64_t{pedido.cdpaciente}}});
}

void TModelPedido::AlterarProfissaoPaciente(db::Transaction& tr, const TPedido& pedido, std::int32_t cdprofissao,
                                            std::int32_t cdsetor) {
  // With neither code given the SET list would be empty and the statement invalid.
  if (pedido.cdpaciente == 0 || (cdprofissao == 0 && cdsetor == 0)) return;
  std::string colunas;
  db::Params p{{"e", session().cdempresa()}, {"p", std::int64_t{pedido.cdpaciente}}};
  if (cdprofissao != 0) {
    colunas = "cdprofissao=:f";
    p.add("f", std::int64_t{cdprofissao});
  }
  if (cdsetor != 0) {
    // The comma is added only after a first column, so the sector alone gives "cdsetor=:s" and
    // both give "cdprofissao=:f, cdsetor=:s".
    colunas += std::string(colunas.empty() ? "" : ", ") + "cdsetor=:s";
    p.add("s", std::int64_t{cdsetor});
  }
  tr.execute("update paciente set " + colunas + " where cdempresa=:e and cdpaciente=:p", p);
}

// ------------------------------------------------------------------ items

void TModelItPedido::get_madeira(const TITPedido& item, std::string& texto) {
  // Cleared first, so a product in any unit other than the three below yields an empty text
  // instead of the caller's old one.
  texto.clear();
  const std::string unidade = persistence::TGetSQL::getStr(
      "select u.nmunidade from produto p join unidade u on u.cdempresa=p.cdempresa and u.cdunidade=p.cdunidade "
      "where p.cdempresa=:e and p.cdproduto=:p",
      {{"e", session().cdempresa()}, {"p", item.cdproduto}});
  const char separador = app::TXRotinas::SetDecimalSeparator()[0];
  auto n = [separador](double v) { return core::formatDouble(v, separador); };
  if (unidade == "M3")
    texto = n(item.qtlargura) + "x" + n(item.qtcomprimento) + "x" + n(item.qtaltura);
  else if (unidade == "M2")
    texto = n(item.qtlargura) + "x" + n(item.qtcomprimento);
  else if (unidade == "ML")
    texto = n(item.qtpeca) + " peça(s) de " + n(item.qtcomprimento) + " comprimento";
}

bool TModelItPedido::NaoPodeFaturarRequisicaoNaoBaixada(std::int64_t cditpedido) {
  // True when the order type requires it and a production order of the item has a requisition
  // whose status is not 2. A null status counts as 0 and so gives true; an item without
  // requisitions gives false.
  return persistence::TGetSQL::getInt(
             "select count(*) from itpedido ip join pedido p on p.cdempresa=ip.cdempresa and p.cdpedido=ip.cdpedido "
             "join tppedido tp on tp.cdempresa=p.cdempresa and tp.cdtppedido=p.cdtppedido where ip.cdempresa=:e and "
             "ip.cditpedido=:i and tp.borequisicaobaixada='S' and exists (select 1 from ordproducao o join "
             "itrequisicao ir on ir.cdempresa=o.cdempresa and ir.cdordproducao=o.cdordproducao join requisicao r on "
             "r.cdempresa=ir.cdempresa and r.cdrequisicao=ir.cdrequisicao where o.cdempresa=ip.cdempresa and "
             "o.cditpedido=ip.cditpedido and coalesce(r.cdstrequisicao,0)<>2)",
             {{"e", session().cdempresa()}, {"i", cditpedido}}) > 0;
}

bool TModelItPedido::NaoPodeFaturarOrdemProducaoNaoConcluido(std::int64_t cditpedido) {
  // Every production order of the item counts, not only the first one read.
  return persistence::TGetSQL::getInt(
             "select count(*) from ordproducao o left join stordproducao s on s.cdstordproducao=o.cdstordproducao "
             "where o.cdempresa=:e and o.cditpedido=:i and coalesce(s.bosaida,'N')<>'S' and "
             "coalesce(o.cdstordproducao,0) not in (0, 7)",
             {{"e", session().cdempresa()}, {"i", cditpedido}}) > 0;
}

}  // namespace orvane::sales
