/*
 * Ties invoice items to purchase items, order items and production orders, and fills a new invoice
 * row from an order item. A link is more than its columns: quantities already returned, served or
 * committed move with it, by the same amount and in the same transaction. Linking and unlinking
 * therefore start from the stored item, give back what an earlier link had taken and only then
 * record the new state. Checks that can refuse a link come before the transaction opens.
 * PreencherItemPedido changes only the datasets it is given and moves no counters.
 */
#include "invoicing/invoices/controller/saida_vinculos.h"

#include <algorithm>
#include <cmath>

#include "core/currency.h"
#include "core/errors.h"
#include "core/text.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/db/query.h"
#include "core/interaction.h"
#include "sales/orders/model/pedido.h"
#include "sales/orders/orm/itpedido.h"
#include "sales/orders/orm/pedido.h"
#include "sales/orders/orm/stpedido.h"
#include "sales/orders/orm/transacao.h"
#include "sales/quotations/orm/orcamento.h"
#include "stock/moves/orm/saldo_documento.h"
#include "stock/products/orm/produto.h"

namespace orvane::invoicing {

namespace db = platform::db;
using persistence::session;
using persistence::TGetSQL;

namespace {

// The link columns of an invoice item as stored.
struct ItemNota {
  bool existe = false;
  // 0 means no link, since lerItem turns null into 0 and the callers test against 0.
  std::int64_t cditentrada = 0, cditpedido = 0, cdproduto = 0;
  double qtitem = 0;
  bool pedido = false;  // an order number, order or order item is named
};

// Reads the item as it stands in the database, not as it may appear on an open form. When the row
// is missing the defaults are returned with `existe` false, so callers must test that before using
// the rest.
ItemNota lerItem(std::int32_t cditsaida) {
  ItemNota i;
  db::Query q(session().confire());
  // `p` is wider than `cditpedido`: an item that carries only a typed order number also counts as
  // naming an order, which lets DesvincularPedido clear it.
  q.setSql("select coalesce(cditentrada,0) a, coalesce(cditpedido,0) b, coalesce(cdproduto,0) c, coalesce(qtitem,0) d, "
           "case when coalesce(cdpedido,0) > 0 or coalesce(cditpedido,0) > 0 or coalesce(nupedido,'') <> '' then 1 "
           "else 0 end p from itsaida where cdempresa=:e and cditsaida=:i");
  q.setParam("e", session().cdempresa());
  q.setParam("i", cditsaida);
  q.open();
  if (q.isEmpty()) return i;
  i.existe = true;
  i.cditentrada = q.field("a").asInt64();
  i.cditpedido = q.field("b").asInt64();
  i.cdproduto = q.field("c").asInt64();
  i.qtitem = q.field("d").asDouble();
  i.pedido = q.field("p").asInteger() != 0;
  return i;
}

// Adds a difference instead of storing a total, so the same update both links (+q) and unlinks
// (-q); a null quantity counts as 0. It runs in the caller's transaction and does not commit.
void somarQtSaida(db::Transaction& tr, std::int64_t cditentrada, double q) {
  tr.execute("update itentrada set qtsaida=coalesce(qtsaida,0)+:q where cdempresa=:e and cditentrada=:i",
             {{"q", q}, {"e", session().cdempresa()}, {"i", cditentrada}});
}

// What an order item serves, by `q` (negative to give back): the item's and
// its order's served quantities and the quotation's invoiced quantity, as an
// invoice save moves them, then the statuses of the order and the quotation.
void atenderPedido(db::Transaction& tr, std::int64_t cditpedido, double q) {
  const std::int64_t e = session().cdempresa();
  const db::Params item{{"e", e}, {"i", cditpedido}};
  // The counter of the order item moves even when the order or the quotation below turns out to be
  // 0 and is skipped.
  tr.execute("update itpedido set qtatendida=coalesce(qtatendida,0)+:q where cdempresa=:e and cditpedido=:i",
             {{"q", q}, {"e", e}, {"i", cditpedido}});
  const std::int64_t cdpedido = sales::inteiroDe(
      tr.scalar("select coalesce(cdpedido,0) from itpedido where cdempresa=:e and cditpedido=:i", item));
  // `max` makes the query return one row even when no quotation item is joined, and `coalesce`
  // turns its null into 0, the sign that there is no quotation to update.
  const std::int64_t cdorcamento = sales::inteiroDe(
      tr.scalar("select coalesce(max(io.cdorcamento),0) from itpedido ip join itorcamento io on io.cdempresa="
                "ip.cdempresa and io.cditorcamento=ip.cditorcamento where ip.cdempresa=:e and ip.cditpedido=:i",
                item));
  if (cdpedido != 0) {
    tr.execute("update pedido set qtatendida=coalesce(qtatendida,0)+:q where cdempresa=:e and cdpedido=:p",
               {{"q", q}, {"e", e}, {"p", cdpedido}});
    // Runs after both served quantities have changed and in the same transaction, so that the
    // status can follow the new figures.
    sales::TModelPedidoUpdateStatus::Executar(tr, static_cast<std::int32_t>(cdpedido));
  }
  if (cdorcamento != 0) {
    tr.execute("update orcamento set qtfaturada=coalesce(qtfaturada,0)+:q where cdempresa=:e and cdorcamento=:o",
               {{"q", q}, {"e", e}, {"o", cdorcamento}});
    // The list starts empty and receives this single quotation, so `back()` is the entry just
    // added; its company is set here before the status update.
    sales::TorcamentoList faturados;
    faturados.AdicionarCodigoSenaoExistir(static_cast<std::int32_t>(cdorcamento));
    faturados.items.back()->cdempresa = e;
    faturados.AtualizarStatus(tr);
  }
}

// The order counters of an order item: what it serves and the product's
// quantity held for orders, by `q` (negative to give back).
void somarPedido(db::Transaction& tr, std::int64_t cditpedido, std::int64_t cdproduto, double q) {
  // Served and committed quantities move in opposite directions: with `q` 10 the order item serves
  // 10 more and the product's commitment is moved by -10.
  atenderPedido(tr, cditpedido, q);
  stock::MoverCompromisso(tr, session().cdempresa(), static_cast<std::int32_t>(cdproduto), -q, 0);
}

// An invoice item leaves its order item: the order item serves the item's
// quantity less, and the product is committed again no more than the order
// item holds.
void liberarPedido(db::Transaction& tr, const ItemNota& item) {
  // Reads the ordered quantity, which caps only the commitment. An invoice item of 10 linked to an
  // order item of 8 lowers the served quantity by the full 10 but commits only min(10, 8) = 8
  // again.
  const std::int64_t e = session().cdempresa();
  const double qtpedido = TGetSQL::getDouble("select coalesce(qtitem,0) from itpedido where cdempresa=:e and cditpedido=:i",
                                             {{"e", e}, {"i", item.cditpedido}});
  atenderPedido(tr, item.cditpedido, -item.qtitem);
  stock::MoverCompromisso(tr, e, static_cast<std::int32_t>(item.cdproduto), std::min(item.qtitem, qtpedido), 0);
}

// Formats a quantity for messages with a decimal comma.
std::string numero(double v) { return core::formatDouble(v, ','); }

}  // namespace

void TControllerSaidaVinculos::VincularEntrada(std::int32_t cditsaida, std::int32_t cditentrada) {
  const ItemNota item = lerItem(cditsaida);
  if (!item.existe) throw core::ValidationError("Item da nota fiscal inexistente.");
  db::Query q(session().confire());
  q.setSql("select coalesce(i.qtitem,0) qtitem, coalesce(i.qtsaida,0) qtsaida, i.cdentrada, e.nuentrada from "
           "itentrada i join entrada e on e.cdempresa=i.cdempresa and e.cdentrada=i.cdentrada where i.cdempresa=:e "
           "and i.cditentrada=:i");
  q.setParam("e", session().cdempresa());
  q.setParam("i", cditentrada);
  q.open();
  if (q.isEmpty()) throw core::ValidationError("Item da compra inexistente.");
  const double qtcompra = q.field("qtitem").asDouble(), qtsaida = q.field("qtsaida").asDouble();
  const std::int64_t cdentrada = q.field("cdentrada").asInt64();
  const std::string nuentrada = q.field("nuentrada").isNull() ? std::string() : q.field("nuentrada").asString();
  // Re-linking to the same purchase item counts the item's quantity once.
  const double jaDesteItem = item.cditentrada == cditentrada ? item.qtitem : 0;
  const double aberto = qtcompra - (qtsaida - jaDesteItem);
  // An exact match is accepted; only a larger item quantity is refused, before anything has been
  // written.
  if (aberto < item.qtitem)
    throw core::ValidationError("A quantidade do item da nota (" + numero(item.qtitem) + ") " +
                                "é maior do a quantidade disponível de devolução da compra (" + numero(aberto) + ").");
  db::Transaction tr(session().confire());
  // An earlier link of the item is undone before the new one.
  if (item.cditentrada != 0) somarQtSaida(tr, item.cditentrada, -item.qtitem);
  somarQtSaida(tr, cditentrada, item.qtitem);
  // The number, the purchase and its item are written together so that they describe the same
  // purchase. An empty purchase number is stored as null, any other is parsed into an integer.
  tr.execute("update itsaida set nuentrada=:n, cdentrada=:c, cditentrada=:ie where cdempresa=:e and cditsaida=:i",
             {{"n", nuentrada.empty() ? core::Value{} : core::Value{core::parseInt64(nuentrada)}},
              {"c", cdentrada},
              {"ie", cditentrada},
              {"e", session().cdempresa()},
              {"i", cditsaida}});
  tr.commit();
}

bool TControllerSaidaVinculos::DesvincularEntrada(std::int32_t cditsaida) {
  const ItemNota item = lerItem(cditsaida);
  // Nothing to undo: a missing item and an item without a purchase link both give false, with no
  // transaction opened.
  if (!item.existe || item.cditentrada == 0) return false;
  db::Transaction tr(session().confire());
  // Uses the link read before the update below clears it; the column could not tell afterwards
  // which purchase item to credit.
  somarQtSaida(tr, item.cditentrada, -item.qtitem);
  tr.execute("update itsaida set nuentrada=null, cdentrada=null, cditentrada=null where cdempresa=:e and "
             "cditsaida=:i",
             {{"e", session().cdempresa()}, {"i", cditsaida}});
  tr.commit();
  return true;
}

bool TControllerSaidaVinculos::VincularPedido(std::int32_t cditsaida, std::int32_t cdpedido, std::int64_t cdcliente) {
  sales::TPedido pedido;
  // An unknown order gives false, whereas an order of another customer raises an error that the
  // caller must handle.
  if (!pedido.Select(session().cdempresa(), cdpedido)) return false;
  if (pedido.cdcliente != cdcliente)
    throw core::ValidationError("Pedido " + pedido.nupedido + " possui o cliente " + core::formatInt(pedido.cdcliente) +
                                " diferente da nota fiscal");
  const ItemNota item = lerItem(cditsaida);
  if (!item.existe) return false;
  // An order may hold the product in several items; the one with the lowest code is linked,
  // whatever its open quantity.
  const std::int64_t cditpedido = TGetSQL::getInt(
      "select first 1 cditpedido from itpedido where cdempresa=:e and cdpedido=:p and cdproduto=:c order by cditpedido",
      {{"e", session().cdempresa()}, {"p", cdpedido}, {"c", item.cdproduto}});
  if (cditpedido == 0) {
    // The user is told and the result is false; an earlier order link of the item remains as it
    // was, since nothing has been changed yet.
    session().interaction().inform("Não foi encontrado o produto no pedido " + pedido.nupedido + ".");
    return false;
  }
  db::Transaction tr(session().confire());
  // Linked to another order item before, the item first gives that one back.
  if (item.cditpedido != 0) liberarPedido(tr, item);
  tr.execute("update itsaida set nupedido=:n, cdpedido=:p, cditpedido=:ip where cdempresa=:e and cditsaida=:i",
             {{"n", pedido.nupedido}, {"p", cdpedido}, {"ip", cditpedido}, {"e", session().cdempresa()},
              {"i", cditsaida}});
  // Serves the new order item with the item's whole quantity; no check against what the order
  // still has open is made here.
  somarPedido(tr, cditpedido, item.cdproduto, item.qtitem);
  tr.commit();
  return true;
}

// Accepts any of the three order columns as a link, so an item with just a typed number is cleared
// too and the result is true.
bool TControllerSaidaVinculos::DesvincularPedido(std::int32_t cditsaida) {
  const ItemNota item = lerItem(cditsaida);
  if (!item.existe || !item.pedido) return false;
  const std::int64_t e = session().cdempresa();
  db::Transaction tr(session().confire());
  // An order number typed on the item names no order item: only the columns
  // are cleared.
  if (item.cditpedido != 0) liberarPedido(tr, item);
  tr.execute("update itsaida set nupedido=null, cdpedido=null, cditpedido=null where cdempresa=:e and cditsaida=:i",
             {{"e", e}, {"i", cditsaida}});
  tr.commit();
  return true;
}

void TControllerSaidaVinculos::VincularOrdProducao(std::int32_t cditsaida, std::int32_t cdordproducao,
                                                   std::int64_t cdcliente) {
  const std::int64_t e = session().cdempresa();
  // Checked separately so that an unknown production order gets its own message instead of the one
  // about a different customer.
  if (TGetSQL::getInt("select count(*) from ordproducao where cdempresa=:e and cdordproducao=:o",
                      {{"e", e}, {"o", cdordproducao}}) == 0)
    throw core::ValidationError("Código " + core::formatInt(cdordproducao) + " da ordem de produção não existe.");
  // The production order has no direct customer in these queries: it leads to the order item, that
  // to the order, and the order to the customer compared below.
  const std::int64_t cditpedido = TGetSQL::getInt(
      "select coalesce(cditpedido,0) from ordproducao where cdempresa=:e and cdordproducao=:o",
      {{"e", e}, {"o", cdordproducao}});
  const std::int64_t cdpedido = TGetSQL::getInt("select coalesce(cdpedido,0) from itpedido where cdempresa=:e and "
                                                "cditpedido=:i",
                                                {{"e", e}, {"i", cditpedido}});
  const std::int64_t cliente = TGetSQL::getInt(
      "select coalesce(cdcliente,0) from pedido where cdempresa=:e and cdpedido=:p", {{"e", e}, {"p", cdpedido}});
  // The order number is fetched only on a mismatch, as only the message needs it.
  if (cliente != cdcliente) {
    const std::string nupedido =
        TGetSQL::getStr("select nupedido from pedido where cdempresa=:e and cdpedido=:p", {{"e", e}, {"p", cdpedido}});
    throw core::ValidationError("Pedido " + nupedido + " da ordem de produção possui o cliente " +
                                core::formatInt(cliente) + " diferente da nota fiscal");
  }
  db::Transaction tr(session().confire());
  // Only this column is set. Unlike the order link, it moves no served or committed quantity, so
  // replacing an earlier production order needs nothing undone.
  tr.execute("update itsaida set cdordproducao=:o where cdempresa=:e and cditsaida=:i",
             {{"o", cdordproducao}, {"e", e}, {"i", cditsaida}});
  tr.commit();
}

void TControllerSaidaVinculos::PreencherItemPedido(db::Dataset& it, const sales::TITPedido& o,
                                                   const sales::TPedido& pedido, db::Dataset& cab) {
  it.field("cditpedido").setInt64(o.cditpedido);
  it.field("cdpedido").setInt64(o.cdpedido);
  it.field("nupedido").setString(pedido.nupedido);
  it.field("cdproduto").setInt64(o.cdproduto);
  it.field("cddigitado").setString(o.cddigitado);
  // Only what has not been served goes to the invoice: 10 ordered and 4 served give 6. Discount
  // and commercial quantity below start from this figure too.
  const double aberto = o.qtitem - o.qtatendida;
  it.field("qtitem").setDouble(aberto);
  it.field("vlunitario").setDouble(o.vlunitario.toDouble());
  // Some of the columns are optional in the dataset and are filled only where it has them; the
  // columns set without this test must exist.
  if (it.hasField("nucotacao")) it.field("nucotacao").setString(o.nucotacao);
  if (it.hasField("nuitem")) it.field("nuitem").setString(o.nuitem);
  if (it.hasField("boipibcicms") && !o.boipibcicms.empty()) it.field("boipibcicms").setString(o.boipibcicms);
  if (it.hasField("dsobservacao")) it.field("dsobservacao").setString(o.dsobservacaointerna);
  // The discount's share of the open quantity.
  if (o.qtitem != 0)
    it.field("vldesconto").setCurrency(core::Currency::fromDouble(aberto * o.vldesconto.toDouble() / o.qtitem));
  // The item takes its own account, while the invoice takes it only if it has none yet. Over
  // several items, the first one with an account decides the header and later ones leave it alone.
  // The cost centre below works the same way.
  if (!o.nuplconta.empty()) {
    it.field("nuplconta").setString(o.nuplconta);
    if (cab.field("nuplconta").isNull() || cab.field("nuplconta").asString().empty())
      cab.field("nuplconta").setString(o.nuplconta);
  }
  if (!o.nucntcusto.empty()) {
    it.field("nucntcusto").setString(o.nucntcusto);
    if (cab.field("nucntcusto").isNull() || cab.field("nucntcusto").asString().empty())
      cab.field("nucntcusto").setString(o.nucntcusto);
  }
  if (o.bocomissao == "S") {
    it.field("bocomissao").setString("S");
    it.field("prcomissao").setDouble(o.prcomissao);
  }
  // A rate of 0 is not copied, so a rate already in the row, for example from the tax rules,
  // stays.
  if (o.alicms > 0) it.field("alicms").setDouble(o.alicms);
  // A base reduction above 0 requires situation "20", so any other value in the row is replaced.
  if (o.alicmsred > 0 && (it.field("nusticms").isNull() || it.field("nusticms").asString() != "20"))
    it.field("nusticms").setString("20");
  // Written even when it is 0, unlike the other rates, so a reduction left in the row does not
  // survive an order item without one.
  it.field("alicmsred").setDouble(o.alicmsred);
  if (o.almva > 0) {
    it.field("prmrgvladicionadoicmssubtrib").setDouble(o.almva);
    it.field("alicmssubtrib").setDouble(o.alicmssubtrib);
  }
  if (o.alipi > 0) it.field("alipi").setDouble(o.alipi);
  // The order was made in a second unit: the commercial columns keep its quantity and price, while
  // `qtitem` and `vlunitario`, set above, are converted to the product's own unit. If the product
  // is not found, the unconverted figures stay.
  if (o.cdunidade != 0) {
    stock::TProduto p;
    if (p.Select(session().cdempresa(), o.cdproduto)) {
      it.field("cdunidadecomercial").setInt64(o.cdunidade);
      it.field("qtcomercial").setDouble(aberto);
      it.field("vlcomercial").setDouble(o.vlunitario.toDouble());
      // Tested before either branch because both divide by `prunidade`. The row is already partly
      // filled when this is thrown.
      if (p.prunidade == 0) throw core::ValidationError("A porcentagem da segunda unidade está zerada.");
      // Quantity and price are converted in opposite ways, so the total is unchanged. With 6 open
      // at 50 and `prunidade` 2, "S" gives 12 at 25 and any other value gives 3 at 100; both make
      // 300.
      if (p.bodividir == "S") {
        it.field("qtitem").setDouble(aberto * p.prunidade);
        it.field("vlunitario").setDouble(o.vlunitario.toDouble() / p.prunidade);
      } else {
        it.field("qtitem").setDouble(aberto / p.prunidade);
        it.field("vlunitario").setDouble(o.vlunitario.toDouble() * p.prunidade);
      }
    }
  }
  // The production order is looked up only when the company's setting is "S"; a result of 0 leaves
  // the column as it was.
  if (TGetSQL::getStr("select boordproducao from empresa where cdempresa=:e", {{"e", session().cdempresa()}}) == "S") {
    const std::int64_t op = TGetSQL::getInt("select first 1 cdordproducao from ordproducao where cdempresa=:e and "
                                            "cditpedido=:i",
                                            {{"e", session().cdempresa()}, {"i", o.cditpedido}});
    if (op != 0) it.field("cdordproducao").setInt64(op);
  }
  // The row's additional information as the order's type asks for it.
  sales::TTPPedido tp;
  // Without an order type, or with one that cannot be read, the row's additional information is
  // left untouched.
  if (pedido.cdtppedido != 0 && tp.Select(session().cdempresa(), pedido.cdtppedido)) {
    std::string info;
    const bool oc = tp.boinfadicionalordcompra == "S";
    if (oc) info = "O.C. " + o.nucotacao + " - " + o.nuitem;
    const bool formula = tp.boinfadicionalformula == "S" && !o.dsformula.empty();
    // The parts are joined by a carriage return, and only between parts that exist. With
    // `nucotacao` 45, `nuitem` 2 and a formula, the text is "O.C. 45 - 2", a break, then the
    // formula; without the first part the formula stands alone.
    if (formula) info = oc ? info + "\r" + o.dsformula : o.dsformula;
    // The piece count comes last and needs both the type's flag and a quantity above 0; it starts
    // a new line only if some text precedes it.
    if (tp.boinfadicionalmadeira == "S" && o.qtpeca > 0) {
      if (oc || formula || !info.empty()) info += "\r";
      info += core::formatDouble(o.qtpeca, ',') + " Peça(s)";
    }
    // An empty result does not overwrite text that the row may already hold.
    if (!info.empty()) it.field("dsinfadicional").setString(info);
  }
}

}  // namespace orvane::invoicing
