// The actions of the sales-order form on an open order: declining, reopening
// and serving an item, linking items to quotation items, taking quotation
// items into the order, copying the order, and the new order built from a
// quotation as a person would type it.
#include <cmath>
#include <string>

#include "session/rotina/datahora.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "sales/orders/controller/form_pedido.h"
#include "sales/orders/controller/form_pedido_campos.h"
#include "sales/orders/model/pedido.h"
#include "sales/quotations/orm/itorcamento.h"
#include "sales/quotations/orm/orcamento.h"
#include "ui/record/classe/registro.h"

namespace orvane::sales {

namespace db = platform::db;
using core::Currency;
using persistence::session;
using persistence::TGetSQL;

using campos::inteiro;
using campos::moeda;
using campos::num;
using campos::vazio;

namespace {

// Rounds to four decimals, with halves going away from zero: 1.23456 becomes 1.2346. It also
// removes the binary residue a subtraction of quantities leaves.
double quatro(double v) { return std::round(v * 10000.0) / 10000.0; }

// Reads the flag from the order status, not from the item status. Anything other than exactly "S"
// counts as off.
bool estoqueDisponivel(std::int64_t cdstpedido) {
  return TGetSQL::getStr("select boestoquedisponivel from stpedido where cdempresa=:e and cdstpedido=:s",
                         {{"e", session().cdempresa()}, {"s", cdstpedido}}) == "S";
}
std::string nomeStatus(std::int64_t cdstpedido) {
  return TGetSQL::getStr("select nmstpedido from stpedido where cdempresa=:e and cdstpedido=:s",
                         {{"e", session().cdempresa()}, {"s", cdstpedido}});
}

}  // namespace

// Decides which of the three item actions apply to the current row. The item status codes are the
// ones the actions below write: 1 by Reabrir, 2 by Atendido, 4 by Declinar. With status 1 and 10
// ordered, 0 served offers only declining, 3 served only Atendido, and 10 served offers nothing.
TControllerFormPedido::EstadoItem TControllerFormPedido::AcoesItem() const {
  EstadoItem e;
  const db::Query& i = ds_.qryitpedido;
  // While the header is being edited no action is offered: mudarItem puts the header into edit
  // itself, and on failure cancels that edit, which would take typed changes with it.
  if (!i.active() || i.isEmpty() || ds_.qry.editing()) return e;
  const std::int64_t st = inteiro(i, "cdstitpedido");
  const double at = num(i, "qtatendida"), qt = num(i, "qtitem");
  e.declinar = st != 2 && st != 4 && at == 0;
  e.reabrir = st == 2 || st == 4;
  // Both bounds are strict: an item with nothing served is declined instead, and one served in
  // full has no remainder to close.
  e.atendido = st == 1 && at > 0 && at < qt;
  return e;
}

void TControllerFormPedido::aplicarAcoesItem() {
  // A row with a production order keeps its quantity unless the type lets
  // it change (without production orders on the type: once the order is stored).
  if (colunas_) {
    const db::Query& i = ds_.qryitpedido;
    // The production order column is tested first because the item query need not carry it;
    // without the column the row counts as having no order.
    const bool comOrdem = i.active() && !i.isEmpty() && i.hasField("cdordproducao") && inteiro(i, "cdordproducao") != 0;
    colunas_->setColumnFocusable("qtitem", ftela.ftela.tppedido.boitemqtpecamultiplo != "S" &&
                                               !(comOrdem && !ftela.ftela.VisivelQtitem()));
  }
  const EstadoItem e = AcoesItem();
  // The same flag enables and shows an action, so one that does not apply disappears rather than
  // staying greyed.
  for (auto [nome, ligado] : {std::pair{"actitdeclinar", e.declinar}, std::pair{"actitreabrir", e.reabrir},
                              std::pair{"actitatendido", e.atendido}}) {
    habilitar(nome, ligado);
    mostrar(nome, ligado);
  }
}

// The header and the items go into edit for an item action; the row's
// change is posted and the order saved. A failed post cancels the edit the
// action entered, so nothing is saved and the form is back as it was.
bool TControllerFormPedido::mudarItem(const std::function<void(db::Dataset&)>& mudar) {
  // Shared path of Declinar, Reabrir and Atendido: `mudar` only sets fields on the row, while this
  // method handles the edit states, the post, the undo and the save. It returns true only when the
  // order was saved, and rethrows whatever the edit or post threw.
  db::Query& i = ds_.qryitpedido;
  const int linha = i.recNo();
  // Read before any state changes, because the undo below needs the code to open the order again
  // after the edits are cancelled.
  const std::int64_t cdpedido = inteiro(ds_.qry, "cdpedido");
  registro_.set_readonly_dados(false);
  ds_.qry.edit();
  registro_.SetState(db::Dataset::State::Edit);
  try {
    // Returns to the row the user chose before editing it, in case putting the header into edit
    // moved the item cursor.
    i.setRecNo(linha);
    i.edit();
    mudar(i);
    i.post();
  } catch (...) {
    // The undo goes from the inside out: the open row edit, then the pending changes of lots,
    // payment lines and items, then the header. Only after that is the record made read-only and
    // the stored order loaded again.
    if (i.editing()) i.cancel();
    for (db::Query* q : {&ds_.qryitlotepedido, &ds_.qrypedidotpag, &i}) q->cancelUpdates();
    if (ds_.qry.editing()) ds_.qry.cancel();
    registro_.SetState(ds_.qry.state());
    registro_.set_readonly_dados(true);
    Abrir(cdpedido);
    // Rethrown so the user sees the reason and the caller stops; Declinar must not go on to its
    // production orders after a failed post.
    throw;
  }
  // The save sits outside the try, so the undo above covers only the row's edit and post. A false
  // result goes to the caller as it is.
  const bool salvo = Salvar();
  if (!salvo) return false;
  // Saving can reload the items, so the position is restored only if that row number still exists.
  if (i.active() && linha <= i.recordCount()) i.setRecNo(linha);
  return true;
}

// Declines the current item. The refusals and both questions come before the first change, so
// backing out at the first question leaves the order as it was.
void TControllerFormPedido::Declinar() {
  db::Query& i = ds_.qryitpedido;
  if (!i.active() || i.isEmpty()) return;
  if (num(i, "qtatendida") > 0)
    throw core::ValidationError("Não é possível declinar porque a quantidade atendida é maior do que zero.");
  const std::int64_t st = inteiro(ds_.qry, "cdstpedido");
  // The test uses the status of the order header; Reabrir applies the same one.
  if (estoqueDisponivel(st))
    throw core::ValidationError("Não é permitido declinar porque o status do pedido " + nomeStatus(st) +
                                "\restá ativado o parâmetro controlar estoque disponível.");
  const std::int64_t cditpedido = inteiro(i, "cditpedido");
  // These parameters are built before the save and used again after it, so the production orders
  // touched are those of the item declined, wherever the cursor stands by then.
  const db::Params p{{"e", session().cdempresa()}, {"i", cditpedido}};
  const bool temOrdem = TGetSQL::getInt("select count(*) from ordproducao where cdempresa=:e and cditpedido=:i", p) > 0;
  bool excluirOrdens = false;
  // The two answers weigh differently: "no" to the first abandons the action, while "no" to the
  // second still declines the item and only keeps its production orders.
  if (temOrdem) {
    if (!session().interaction().confirm("Item do pedido possui ordem de produção.\rDeseja realmente declinar o item?"))
      return;
    excluirOrdens = session().interaction().confirm("Deseja excluir a ordem de produção?");
  }
  // A declined item gives up its quotation item along with taking status 4. The quotation code is
  // cleared only where the query has that column.
  const bool salvo = mudarItem([](db::Dataset& d) {
    d.field("cditorcamento").setNull();
    if (d.hasField("cdorcamento")) d.field("cdorcamento").setNull();
    d.field("cdstitpedido").setInt64(4);
  });
  // Without a saved order the item is not stored as declined, so its production orders must stay
  // untouched.
  if (!salvo) return;
  if (temOrdem) {
    db::Transaction tr(ds_.qry.connection());
    // Either way no production order points at the item afterwards: the rows are deleted, or they
    // stay with an empty item code.
    tr.execute(excluirOrdens ? "delete from ordproducao where cdempresa=:e and cditpedido=:i"
                             : "update ordproducao set cditpedido=null where cdempresa=:e and cditpedido=:i",
               p);
    tr.commit();
    // The item rows show their production order: opened again, the declined
    // item no longer offers the one it gave up.
    const int linha = i.recNo();
    Abrir(inteiro(ds_.qry, "cdpedido"));
    if (i.active() && linha <= i.recordCount()) i.setRecNo(linha);
  }
}

// Puts a declined (4) or served (2) item back to status 1, whichever it had before.
void TControllerFormPedido::Reabrir() {
  db::Query& i = ds_.qryitpedido;
  if (!i.active() || i.isEmpty()) return;
  const std::int64_t sti = inteiro(i, "cdstitpedido");
  if (sti != 4 && sti != 2) throw core::ValidationError("Status não está como cancelado ou atendido.");
  const std::int64_t st = inteiro(ds_.qry, "cdstpedido");
  if (estoqueDisponivel(st))
    throw core::ValidationError("Não é permitido reabrir porque o status do pedido " + nomeStatus(st) +
                                "\restá ativado o parâmetro controlar estoque disponível.");
  // The quotation link is cleared here too, so a reopened item that should count against a
  // quotation has to be linked again through VincularOrcamento.
  mudarItem([](db::Dataset& d) {
    d.field("cditorcamento").setNull();
    if (d.hasField("cdorcamento")) d.field("cdorcamento").setNull();
    d.field("cdstitpedido").setInt64(1);
  });
}

// Closes the item with the quantity served so far. The partly-served condition is tested in
// AcoesItem, not here, and unlike the other two actions this one keeps the quotation link.
void TControllerFormPedido::Atendido() {
  db::Query& i = ds_.qryitpedido;
  if (!i.active() || i.isEmpty()) return;
  mudarItem([](db::Dataset& d) { d.field("cdstitpedido").setInt64(2); });
}

// Links the current item to a quotation item directly in the database. Both records are read again
// from there, so the quantities compared are the stored ones and not those on the screen. A zero
// code, or a record that is not found, ends it without a change.
void TControllerFormPedido::VincularOrcamento(std::int32_t cditorcamento) {
  db::Query& i = ds_.qryitpedido;
  if (cditorcamento == 0 || !i.active() || i.isEmpty()) return;
  TITOrcamento orc;
  if (!orc.Select(session().cdempresa(), cditorcamento)) return;
  TITPedido item;
  if (!item.Select(session().cdempresa(), inteiro(i, "cditpedido"))) return;
  // What is still free is the quoted quantity less the approved one: with 100 quoted and 60
  // approved, an item of 40 passes and one of 50 is refused.
  const double livre = orc.qtitem - orc.qtaprovado;
  if (livre < item.qtitem)
    throw core::ValidationError("A quantidade do item do pedido (" + core::formatDouble(item.qtitem) + ") " +
                                "é maior do a quantidade disponível do orçamento (" + core::formatDouble(livre) + ").");
  item.cditorcamento = cditorcamento;
  // One transaction covers both updates, so the link and the stamp on the quotation item are
  // stored together or not at all.
  db::Transaction tr(ds_.qry.connection());
  tr.execute("update itpedido set cditorcamento=:o, tsalteracao=:t, cdusuarioa=:u where cdempresa=:e and "
             "cditpedido=:i",
             {{"o", cditorcamento}, {"t", app::TXDataHora::tsBanco()}, {"u", session().cdusuario()},
              {"e", session().cdempresa()}, {"i", item.cditpedido}});
  tr.execute("update itorcamento set tsalteracao=:t, cdusuarioa=:u where cdempresa=:e and cditorcamento=:o",
             {{"o", cditorcamento}, {"t", app::TXDataHora::tsBanco()}, {"u", session().cdusuario()},
              {"e", session().cdempresa()}});
  tr.commit();
  // The updates went past the form's datasets, so the order is opened again to show the link.
  Abrir(inteiro(ds_.qry, "cdpedido"));
}

void TControllerFormPedido::DesvincularOrcamento() {
  db::Query& i = ds_.qryitpedido;
  if (!i.active() || i.isEmpty()) return;
  const std::int64_t cditorcamento = inteiro(i, "cditorcamento");
  // An item without a link is left alone, so its change time and user are not stamped for nothing.
  if (cditorcamento == 0) return;
  db::Transaction tr(ds_.qry.connection());
  tr.execute("update itpedido set cditorcamento=null, tsalteracao=:t, cdusuarioa=:u where cdempresa=:e and "
             "cditpedido=:i",
             {{"t", app::TXDataHora::tsBanco()}, {"u", session().cdusuario()}, {"e", session().cdempresa()},
              {"i", inteiro(i, "cditpedido")}});
  tr.commit();
  Abrir(inteiro(ds_.qry, "cdpedido"));
}

// Adds the chosen quotation items as rows of the order on the screen; nothing is saved here. Codes
// not found are skipped. A quotation of another customer stops the import with an error, and rows
// posted before it remain in the dataset.
void TControllerFormPedido::ImportarItensOrcamento(const std::vector<std::int32_t>& itens) {
  db::Query& i = ds_.qryitpedido;
  for (std::int32_t cd : itens) {
    TITOrcamento orc;
    if (!orc.Select(session().cdempresa(), cd)) continue;
    const std::int64_t cliente = TGetSQL::getInt(
        "select cdcliente from orcamento where cdempresa=:e and cdorcamento=:o",
        {{"e", session().cdempresa()}, {"o", orc.cdorcamento}});
    if (cliente != inteiro(ds_.qry, "cdcliente"))
      throw core::ValidationError("O cliente do orçamento é diferente do pedido.");
    if (orc.vldesconto > Currency() && ds_.qry.field("bodescontoitem").asString() != "S" && !ds_.qry.editing()) {
      ds_.qry.edit();
      ds_.qry.field("bodescontoitem").setString("S");
      ds_.qry.post();
    }
    // A row already being inserted, such as the blank one on the grid, is filled instead of
    // leaving it behind and appending another.
    if (i.state() != db::Dataset::State::Insert) i.append();
    {
      // Silencio mutes the named field's rule until the end of the block, so writing the quotation
      // code does not set off what typing it would.
      Silencio s(*this, "cdorcamento");
      i.field("cditorcamento").setInt64(orc.cditorcamento);
      if (i.hasField("cdorcamento")) i.field("cdorcamento").setInt64(orc.cdorcamento);
    }
    // The product goes in before price and taxes, so the quotation's values are written last and
    // prevail over any the product's rule fills in.
    i.field("cdproduto").setInt64(orc.cdproduto);
    i.field("cddigitado").setString(orc.cddigitado);
    // Only the quantity not yet approved is taken. The rounding matters: 0.3 less 0.1 gives
    // 0.19999999999999998 in binary and is stored as 0.2.
    i.field("qtitem").setDouble(quatro(orc.qtitem - orc.qtaprovado));
    i.field("vlunitario").setCurrency(orc.vlunitario);
    i.field("alipi").setDouble(quatro(orc.alipi));
    i.field("alicms").setDouble(quatro(orc.alicms));
    i.field("alicmssubtrib").setDouble(quatro(orc.alicmssubtrib));
    i.field("almva").setDouble(quatro(orc.almva));
    {
      // Both discount rules are muted together, so the value and the percentage arrive as quoted
      // and neither is recalculated from the other.
      Silencio a(*this, "vldesconto"), b(*this, "prdesconto");
      i.field("vlfrete").setCurrency(orc.vlfrete);
      i.field("vldesconto").setCurrency(orc.vldesconto);
      i.field("prdesconto").setDouble(orc.prdesconto);
    }
    i.field("dsdesenho").setString(orc.dsdesenho);
    i.field("dsobservacao").setString(orc.dsobservacao);
    i.post();
  }
}

// Copies the open order and shows the copy. It returns the new order's code, or 0 when no order is
// open or the number question is cancelled or left empty.
std::int32_t TControllerFormPedido::Copiar() {
  if (!ds_.qry.active() || ds_.qry.isEmpty()) return 0;
  std::string numero;
  // Only companies that type their own order numbers are asked for one; for the others an empty
  // number goes to the model.
  if (TGetSQL::getStr("select bonupedido from empresa where cdempresa=:e", {{"e", session().cdempresa()}}) == "S") {
    const std::optional<std::string> r = session().interaction().askText("Copiar Pedido", "Novo Número do Pedido", false);
    if (!r || r->empty()) return 0;
    if (TGetSQL::getInt("select count(*) from pedido where cdempresa=:e and nupedido=:n",
                        {{"e", session().cdempresa()}, {"n", *r}}) > 0)
      throw core::ValidationError("Número do pedido já existe.");
    numero = *r;
  }
  const std::int64_t cliente = inteiro(ds_.qry, "cdcliente");
  if (cliente != 0) {
    const db::Params p{{"e", session().cdempresa()}, {"c", cliente}};
    const std::string gerar = TGetSQL::getStr(
        "select s.bogerarpedido from cliente c join stcliente s on s.cdempresa=c.cdempresa and "
        "s.cdstcliente=c.cdstcliente where c.cdempresa=:e and c.cdcliente=:c",
        p);
    // The inner join above finds nothing for a customer without a status, which looks the same as
    // a refusal. This count tells them apart: a customer without status may be copied, one whose
    // status lacks the "S" may not.
    if (gerar != "S" && TGetSQL::getInt("select count(*) from cliente where cdempresa=:e and cdcliente=:c and "
                                        "cdstcliente is not null",
                                        p) > 0)
      throw core::ValidationError(
          "Não pode copiar pedido com o cliente que está no status " +
          TGetSQL::getStr("select s.nmstcliente from cliente c join stcliente s on s.cdempresa=c.cdempresa and "
                          "s.cdstcliente=c.cdstcliente where c.cdempresa=:e and c.cdcliente=:c",
                          p) +
          ".");
  }
  const std::int32_t copia =
      TModelPedido::copiar(static_cast<std::int32_t>(inteiro(ds_.qry, "cdpedido")), numero);
  if (copia != 0) Abrir(copia);
  return copia;
}

// Builds the order on the screen by writing fields in order, so the header rules run as if typed.
// The sequence is part of the logic: header, address, items, totals, payment lines, then save.
void TControllerFormPedido::NovoOrcamento(std::int32_t cdorcamento, TitorcamentoList& itens, core::Date previsao,
                                          std::int32_t cdtppedido, const std::string& nucotacao) {
  registro_.codigoinsercao = 0;
  if (tela_.has("edtcodigo")) tela_.setText("edtcodigo", "");
  if (!Novo()) return;
  TOrcamento o;
  if (!o.Select(session().cdempresa(), cdorcamento)) return;
  o.tporcamento.Select(session().cdempresa(), o.cdtporcamento);
  db::Query& q = ds_.qry;
  // The header, as typed.
  q.field("cdtppedido").setInt64(cdtppedido);
  if (o.cdtppreco != 0) q.field("cdtppreco").setInt64(o.cdtppreco);
  if (o.cdcondpagto != 0) q.field("cdcondpagto").setInt64(o.cdcondpagto);
  q.field("cdorcamento").setInt64(cdorcamento);
  q.field("bofreteitem").setString(o.bofreteitem);
  if (o.cdorcamentoatravesde != 0) q.field("cdorcamentoatravesde").setInt64(o.cdorcamentoatravesde);
  if (!o.cdtpfrete.empty()) q.field("cdtpfrete").setString(o.cdtpfrete);
  // The customer's rule brings defaults of its own. Representative, collection type and payment
  // means are written below, so the quotation's prevail; an order type or payment terms set on the
  // customer replace those written above.
  if (o.cdcliente != 0) q.field("cdcliente").setInt64(o.cdcliente);
  if (o.cdrepresentante > 0) q.field("cdrepresentante").setInt64(o.cdrepresentante);
  if (o.cditcontcliente > 0) q.field("cditcontcliente").setInt64(o.cditcontcliente);
  if (!o.cddigitado.empty()) q.field("cddigitado").setString(o.cddigitado);
  if (!nucotacao.empty()) {
    Silencio s(*this, "nucotacao");
    q.field("nucotacao").setString(nucotacao);
  }
  q.field("nucotacaoorcamento").setString(o.nucotacao);
  if (o.cdtpcobranca > 0) q.field("cdtpcobranca").setInt64(o.cdtpcobranca);
  if (o.cdtpag != 0) q.field("cdtpag").setInt64(o.cdtpag);
  if (o.cdtband != 0) q.field("cdtband").setInt64(o.cdtband);
  q.field("dtemissao").setDate(app::TXDataHora::DtBanco());
  if (o.cdfuncionario > 0) q.field("cdfuncionario").setInt64(o.cdfuncionario);
  if (!previsao.isEmpty()) q.field("dtprventrega").setDate(previsao);
  {
    // These rules must stay quiet while there are no items: the surcharge rule refuses a value
    // above the order total, so a surcharge of 50.00 would be rejected against a total of zero.
    Silencio a(*this, "prdesconto"), b(*this, "vlacrescimo"), c(*this, "pracrescimo");
    q.field("prdesconto").setDouble(o.prdesconto);
    q.field("bodescontoitem").setString(o.bodescontoitem);
    q.field("vlacrescimo").setCurrency(o.vlacrescimo);
  }
  q.field("dsobservacao").setString(o.dsobservacao);
  q.field("dsobsinterna").setString(o.dsobsinterna);
  q.field("nudias").setInt64(o.nudias);
  q.field("qtpedido").setDouble(o.qtitem);
  q.field("qtcancelada").setDouble(o.qtcancelada);
  q.field("vltroco").setCurrency(o.vltroco);
  if (o.cdtransportadora != 0) q.field("cdtransportadora").setInt64(o.cdtransportadora);
  {
    Silencio s(*this, "vlfrete");
    q.field("vlfrete").setCurrency(o.vlfrete);
  }
  // The delivery address.
  TOrcamentoEntrega ent;
  // A quotation without a delivery record leaves the address fields as the rules above filled
  // them.
  if (ent.SelectWhere("cdorcamento=" + std::to_string(cdorcamento))) {
    q.field("cduf").setInt64(ent.cduf);
    q.field("cdmunicipio").setInt64(ent.cdmunicipio);
    for (auto [campo, valor] : {std::pair{"dsendereco", &ent.dsendereco}, std::pair{"dsnumero", &ent.dsnumero},
                                std::pair{"dscomplemento", &ent.dscomplemento}, std::pair{"nmbairro", &ent.nmbairro},
                                std::pair{"nucxpostal", &ent.nucxpostal}, std::pair{"nucep", &ent.nucep},
                                std::pair{"dsreferencia", &ent.dsreferencia}, std::pair{"nufax", &ent.nufax},
                                std::pair{"nufone", &ent.nufone}})
      q.field(campo).setString(*valor);
  }
  // The items, in their sequence.
  itens.ClassificarNusequencia();
  db::Query& i = ds_.qryitpedido;
  Currency descontos;
  // Posts a row with the dataset's afterPost handler taken off, since Calcular() runs once after
  // the loop. The handler is put back on both paths; otherwise one refused row would leave the
  // form without it.
  auto postar = [this, &i] {
    auto depois = std::exchange(i.afterPost, nullptr);
    try {
      i.post();
    } catch (...) {
      i.afterPost = depois;
      throw;
    }
    i.afterPost = depois;
  };
  const TTPOrcamento& tp = o.tporcamento;
  // One step a quotation item; the window closes with the items copied.
  std::unique_ptr<core::Progress> progresso = session().interaction().startProgress("Itens do orçamento", 1);
  progresso->setMax(0, static_cast<double>(itens.items.size()));
  for (const auto& it : itens.items) {
    progresso->step(0, it->cddigitado);
    if (tp.boitemmaterialmetodoprocesso == "S") {
      // The materials become the items, each row's quantity per unit of the
      // item times the item's quantity (once for a boiler-work type).
      TitorcamentomaterialList materiais;
      materiais.LerItem(it->cditorcamento);
      // With 2 of a material per unit and 5 units quoted, the row gets 10; for the "S" type the
      // factor is 1 and it gets 2.
      const double k = tp.bocaldeiraria == "S" ? 1.0 : it->qtitem;
      for (const auto& m : materiais.items) {
        i.append();
        // All material rows carry the code of the quotation item they came from, so several order
        // items can share one link.
        i.field("cditorcamento").setInt64(it->cditorcamento);
        i.field("cddigitado").setString(m->cddigitado);
        i.field("cdproduto").setInt64(m->cdproduto);
        i.field("qtitem").setDouble(m->qtitem * k);
        i.field("vlunitario").setCurrency(m->vlunitario);
        i.field("vltotal").setCurrency(m->vltotal);
        i.field("vlipi").setCurrency(m->vlipi);
        i.field("alipi").setDouble(m->alipi);
        i.field("alicms").setDouble(m->alicms);
        i.field("dsobservacao").setString(m->dsobservacao);
        i.field("qtpeca").setDouble(m->qtpeca);
        i.field("vlfrete").setCurrency(m->vlfrete);
        i.field("dsformula").setString(m->dsformula);
        i.field("vlicms").setCurrency(m->vlicms);
        postar();
      }
      // The quoted item itself is not added in this mode, so one without materials contributes no
      // row.
      continue;
    }
    i.append();
    i.field("cditorcamento").setInt64(it->cditorcamento);
    i.field("cddigitado").setString(it->cddigitado);
    i.field("cdproduto").setInt64(it->cdproduto);
    i.field("qtitem").setDouble(it->qtitem);
    i.field("vlunitario").setCurrency(it->vlunitario);
    i.field("vltotal").setCurrency(it->vltotal);
    i.field("dsformula").setString(it->dsformula);
    if (it->cdtpgradevalor != 0) i.field("cdtpgradevalor").setInt64(it->cdtpgradevalor);
    // An item with an ISS rate takes none of the quotation's IPI and ICMS figures.
    if (it->aliss == 0) {
      i.field("vlipi").setCurrency(it->vlipi);
      i.field("alipi").setDouble(it->alipi);
      double icms = it->alicms;
      // The type can replace one ICMS rate by another: with alicmsret 7 and alicmsretnormal 18, an
      // item quoted at 7 enters at 18 and one quoted at 12 stays at 12. A zero alicmsret turns
      // this off.
      if (tp.alicmsret > 0 && tp.alicmsret == it->alicms) icms = tp.alicmsretnormal;
      i.field("alicms").setDouble(icms);
      i.field("vlicms").setCurrency(it->vlicms);
      i.field("alicmsred").setDouble(it->alicmsred);
      i.field("alicmssubtrib").setDouble(it->alicmssubtrib);
      i.field("vlicmssubtrib").setCurrency(it->vlicmssubtrib);
      i.field("almva").setDouble(it->almva);
    }
    i.field("dsobservacao").setString(it->dsobservacao);
    i.field("qtpeca").setDouble(it->qtpeca);
    i.field("qtpeso").setDouble(it->qtpeso);
    i.field("vlfrete").setCurrency(it->vlfrete);
    i.field("dsdesenho").setString(it->dsdesenho);
    i.field("vltotalcipi").setCurrency(it->vltotalcipi);
    if (!it->dtprventrega.isEmpty()) i.field("dtprventrega").setDate(it->dtprventrega);
    i.field("qtlargura").setDouble(it->qtlargura1);
    i.field("qtaltura").setDouble(it->qtaltura1);
    i.field("qtcomprimento").setDouble(it->qtcomprimento1);
    if (it->cdtpitorcamento > 0) i.field("cdtpitpedido").setInt64(it->cdtpitorcamento);
    i.field("aliss").setDouble(it->aliss);
    // The item's line number and quotation number go in only when the caller gave a number.
    if (!nucotacao.empty()) {
      i.field("nuitem").setString(it->nuitem);
      i.field("nucotacao").setString(nucotacao);
    }
    if (it->cdusuariodesconto > 0) i.field("cdusuariodesconto").setInt64(it->cdusuariodesconto);
    if (it->cdcomputadordesconto > 0) i.field("cdcomputadordesconto").setInt64(it->cdcomputadordesconto);
    if (!it->tsdesconto.isEmpty()) i.field("tsdesconto").setDateTime(it->tsdesconto);
    i.field("prdescontoaprovado").setDouble(it->prdescontoaprovado);
    i.field("prdescontomaximo").setDouble(it->prdescontomaximo);
    {
      Silencio a(*this, "prdesconto"), b(*this, "vldesconto");
      // Adds up the item discounts for the header: 10.00 and 5.50 give 15.50 after the loop.
      descontos = descontos + it->vldesconto;
      i.field("vldesconto").setCurrency(it->vldesconto);
      i.field("prdesconto").setDouble(quatro(it->prdesconto));
    }
    i.field("vlacrescimo").setCurrency(it->vlacrescimo);
    i.field("pfcpst").setDouble(quatro(it->pfcpst));
    if (it->cdunidade != 0) {
      // The quotation's unit comes with the quotation's price.
      Silencio u(*this, "cdunidade");
      i.field("cdunidade").setInt64(it->cdunidade);
    }
    postar();
  }
  // Closed explicitly before the totals and the save, which may show messages of their own.
  progresso.reset();
  {
    // The header receives the sum with its rule muted, as that rule would derive a percentage and
    // recalculate; the single Calcular() below does the totals. Posting the items may have ended
    // the header's edit, hence the test.
    Silencio s(*this, "vldesconto");
    if (!q.editing()) q.edit();
    q.field("vldesconto").setCurrency(descontos);
  }
  Calcular();
  // Written with the rule active and after the totals, because the rule takes the percentage of
  // the product value: 10 on 200.00 sets a discount of 20.00, replacing the sum above.
  if (o.bodescontoitem == "N" && o.prdesconto > 0) q.field("prdesconto").setDouble(o.prdesconto);
  // The payment lines.
  TorcamentoTPagList linhas;
  linhas.Ler(cdorcamento);
  db::Query& pg = ds_.qrypedidotpag;
  for (const auto& l : linhas.items) {
    pg.append();
    // The collection type goes first: its rule fills the line's payment means and card brand,
    // which the quotation line's own values then replace.
    if (l->cdtpcobranca != 0) pg.field("cdtpcobranca").setInt64(l->cdtpcobranca);
    if (l->cdtpag != 0) pg.field("cdtpag").setInt64(l->cdtpag);
    if (l->cdtband != 0) pg.field("cdtband").setInt64(l->cdtband);
    pg.field("vlpedidotpag").setCurrency(l->vlorcamentotpag);
    if (!l->dtprorrogacao.isEmpty()) pg.field("dtprorrogacao").setDate(l->dtprorrogacao);
    // The dataset's beforePost refuses a line whose payment means is still empty or zero, so it
    // must come from the line or from its collection type.
    pg.post();
  }
  // Kept before the save, so the reopening does not depend on where the header dataset stands
  // afterwards.
  const std::int64_t cdpedido = inteiro(q, "cdpedido");
  // A save that stops after telling why (a medicine's lots to type) leaves the
  // order built on the screen, to be completed and saved, not thrown away.
  if (!Salvar()) return;
  Abrir(cdpedido);
  // The order type may make the production orders of every item at once.
  if (ftela.ftela.tppedido.boordproducaogerarautomatico == "S" && ftela.ftela.cdpedido != 0) {
    // The codes are collected before the call, so the list does not change under the loop if
    // making the orders reloads the items.
    std::vector<std::int64_t> itensPedido;
    for (const auto& i : ftela.ftela.itpedido.items) itensPedido.push_back(i->cditpedido);
    if (!itensPedido.empty()) GerarOrdemProducao(itensPedido);
  }
}

}  // namespace orvane::sales
