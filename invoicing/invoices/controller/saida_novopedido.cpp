/*
 * Builds an invoice from a sales order by filling the invoice screen's own datasets, and works out
 * beforehand which order items the invoice type cannot take. ItensForaDaNota only reads;
 * RetirarItensForaDaNota uses its answer to shorten the order's list; NovaNotaDoPedido then
 * invoices whatever the list still holds. NovaNotaDoPedido calls neither of the other two and
 * repeats the product check by exception, so the list has to be filtered before it runs. Inside it
 * the order is header, items, number, commissions, totals, receivables and save, each step reading
 * what the earlier ones left in the datasets or in the screen's invoice object.
 */
#include "invoicing/invoices/controller/saida_novopedido.h"

#include "session/rotina/rotinas.h"
#include "core/currency.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "fiscal/taxrules/orm/listas_fiscais.h"
#include "invoicing/invoices/controller/frm_saida.h"
#include "invoicing/invoices/controller/saida_insert_pedido.h"
#include "invoicing/invoices/controller/tela_nota.h"
#include "invoicing/invoices/model/saida.h"
#include "invoicing/invoices/orm/arredondamento.h"
#include "invoicing/invoices/orm/session_lists.h"
#include "invoicing/types/orm/tpsaida.h"
#include "session/company/orm/empresa.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "sales/orders/orm/itpedido.h"
#include "sales/orders/orm/pedido.h"
#include "sales/orders/orm/transacao.h"
#include "stock/lots/orm/itlote.h"
#include "stock/products/controller/produto.h"
#include "stock/products/orm/lista.h"
#include "stock/products/orm/listas_produtos.h"
#include "stock/products/orm/produto.h"

namespace orvane::invoicing {

namespace db = platform::db;
using core::Currency;
using persistence::session;

namespace {

// Gives 0 both for no customer and for a customer whose state is null, so 0 means "state unknown"
// to the caller.
std::int32_t ufCliente(std::int64_t cdcliente) {
  if (cdcliente == 0) return 0;
  return static_cast<std::int32_t>(persistence::TGetSQL::getInt(
      "select coalesce(cduf, 0) from cliente where cdempresa=:e and cdcliente=:c",
      {{"e", session().cdempresa()}, {"c", cdcliente}}));
}

// Which of the type's CFOP the operation needs, in the words of the type form.
std::string operacao(bool mesmaUF, bool substituicao) {
  // For example, another state with substitution gives "fora do estado com substituição
  // tributária".
  std::string t = mesmaUF ? "dentro do estado" : "fora do estado";
  if (substituicao) t += " com substituição tributária";
  return t;
}

// Holds fbonovo on while the invoice is being built. The destructor clears it on every way out,
// exceptions and early returns included; it sets false and does not restore an earlier value, so
// two of these must not be nested.
struct ConstruindoNotaPedido {
  TControllerFrmSaida& r;
  explicit ConstruindoNotaPedido(TControllerFrmSaida& rr) : r(rr) { r.fbonovo = true; }
  ~ConstruindoNotaPedido() { r.fbonovo = false; }
};

// Runs f while a Suspensao of the screen's controller is alive; its scope ends with f, also when f
// throws. Keep the lambda down to the field writes that need it, since plain writes outside it are
// meant to go through the screen's rules.
template <class F>
void semRegraPedido(TControllerFrmSaida& r, F&& f) {
  TControllerFrmSaida::Suspensao s(r);
  f();
}

// Reads null and empty text alike, which lets the callers test "still blank" with a single
// empty().
std::string textoCampo(const db::Dataset& d, const char* campo) {
  const db::Field f = d.field(campo);
  return f.isNull() ? std::string() : f.asString();
}

}  // namespace

// An invoice type that cannot be loaded gives an empty list, the same answer as "every item fits",
// so the caller cannot tell the two apart from the result.
std::vector<ItemForaDaNota> ItensForaDaNota(const sales::TPedido& pedido, std::int32_t cdtpsaida) {
  std::vector<ItemForaDaNota> fora;
  const std::int64_t e = session().cdempresa();
  TTpSaida tipo;
  if (!tipo.Select(e, cdtpsaida)) return fora;
  const std::int32_t uf = ufCliente(pedido.cdcliente);
  const std::int32_t ufEmpresa = sessionLists().Empresa().cduf;
  // An unknown state counts as the company's own, so the sale is treated as one inside the state.
  const std::int32_t destino = uf == 0 ? ufEmpresa : uf;
  const auto& sticms = fiscal::listasFiscais().sticms;
  for (const auto& pi : pedido.itpedido) {
    const sales::TITPedido& i = *pi;
    stock::TProduto p;
    ItemForaDaNota f;
    f.cditpedido = i.cditpedido;
    // With no product row there is no name to show, so the code typed on the order identifies the
    // item. The checks below need the product and are skipped.
    if (!p.Select(e, i.cdproduto)) {
      f.produto = i.cddigitado;
      f.motivo = "o produto não existe mais";
      fora.push_back(f);
      continue;
    }
    f.produto = core::formatInt(p.cdproduto) + " - " + p.nmproduto;
    // Only a ValidationError becomes a reason for leaving the item out; another kind of failure
    // leaves the function. The arguments match the CheckDados call in NovaNotaDoPedido, where the
    // same refusal would stop the whole invoice, so keep the two calls alike.
    try {
      stock::TControllerProduto::CheckDados(p, "saida", true);
    } catch (const core::ValidationError& erro) {
      f.motivo = erro.what();
      fora.push_back(f);
      continue;
    }
    const std::string tabela = pedido.cdcliente != 0 ? "cliente" : "";
    // A CFOP of 0 means the type has none for this product's tax situation, item type and
    // destination.
    if (tipo.ObterCFOPDestinatario(p.nusticms, p.cdtpitem, destino, tabela) == 0) {
      f.motivo = "o tipo de nota fiscal " + tipo.nmtpsaida + " não tem CFOP para a venda " +
                 operacao(destino == ufEmpresa, sticms.boicmssubtrib(p.nusticms));
      // The item type is named only when the type distinguishes two of them and the product is not
      // of the first, because only then does it help to explain the missing CFOP.
      if (!tipo.cdtpitem.empty() && !tipo.cdtpitemoutro.empty() && p.cdtpitem != tipo.cdtpitem)
        f.motivo += " de produtos do tipo de item " + p.cdtpitem;
      fora.push_back(f);
    }
  }
  return fora;
}

void RetirarItensForaDaNota(sales::TPedido& pedido, std::int32_t cdtpsaida) {
  const std::vector<ItemForaDaNota> fora = ItensForaDaNota(pedido, cdtpsaida);
  if (fora.empty()) return;
  std::string lista;
  for (const ItemForaDaNota& f : fora) lista += "\r" + f.produto + ": " + f.motivo + ".";
  // Each item adds at most one entry, so equal counts mean nothing is left to invoice. The refusal
  // comes before the first removal, so the order's list is still whole when it is thrown. An order
  // without items never gets here, as its list of exclusions is empty.
  if (fora.size() == pedido.itpedido.items.size())
    throw core::ValidationError("Nenhum item do pedido pode entrar nesta nota fiscal:" + lista +
                                    "\rCorrija o tipo de nota fiscal (Tabelas > Tipo > Nota Fiscal) ou o produto.",
                                "cdtpsaida");
  session().interaction().inform("Os itens abaixo ficam fora da nota fiscal:" + lista);
  // Items are found again by cditpedido because each removal shifts the positions after it: once
  // index 0 is gone, the item that was at 1 is at 0.
  for (const ItemForaDaNota& f : fora) {
    const int i = pedido.itpedido.indiceDe(&sales::TITPedido::cditpedido, f.cditpedido);
    if (i >= 0) pedido.itpedido.Remover(i);
  }
}

std::int32_t NovaNotaDoPedido(TelaNota& tela, sales::TPedido& pedido, std::int32_t cdtpsaida, bool& enviarNFCe) {
  // Cleared first, so that each early return and each exception leaves it false.
  enviarNFCe = false;
  TControllerFrmSaida& r = tela.regras();
  db::Query& q = r.qry();
  db::Query& it = r.qryitsaida();
  const std::int64_t e = session().cdempresa();
  // The order type is loaded only when the caller has not done so. `tp` refers to the order's own
  // member, so it sees the loaded values.
  if (pedido.tppedido.cdtppedido == 0 && pedido.cdtppedido != 0) pedido.tppedido.Select(e, pedido.cdtppedido);
  const sales::TTPPedido& tp = pedido.tppedido;

  r.fcodigoinsercao = 0;
  tela.LimparCodigo();
  auto progresso = session().interaction().startProgress("Inserindo nota", 1);
  r.actNovoExecute();
  // Without a record being inserted there is nothing to fill, so the function ends before writing
  // a field and before fbonovo is raised.
  if (q.state() != db::Dataset::State::Insert) return 0;
  ConstruindoNotaPedido construindo(r);
  progresso->setText(0, "Inserindo nota");

  // The header from the type and the order.
  q.field("cdtpsaida").setInt64(cdtpsaida);
  // The type was written first, with the rules active, because the code further down reads the
  // type's settings from tela_.tpsaida and never loads them itself.
  if (!pedido.nmredespacho.empty()) q.field("nmredespacho").setString(pedido.nmredespacho);
  // The registered name of the cdtpespecie code wins over the order's free text; the text stays
  // when there is no code or the lookup gives no name.
  std::string especie = pedido.dsespecie;
  if (pedido.cdtpespecie != 0) {
    const std::string nome = persistence::XRegistro::CodeToName("tpespecie", pedido.cdtpespecie);
    if (!nome.empty()) especie = nome;
  }
  if (!especie.empty()) q.field("dsespecie").setString(especie);
  if (pedido.qtvolume != 0) q.field("qtvolume").setInt64(pedido.qtvolume);
  q.field("boitemdesconto").setString(pedido.bodescontoitem == "S" ? "S" : "N");
  if (pedido.vlacrescimo > Currency()) q.field("booutdespesaitem").setString("S");
  if (!pedido.cdtpfrete.empty()) semRegraPedido(r, [&] { q.field("cdtpfrete").setString(pedido.cdtpfrete); });
  if (pedido.cdtpag == 99)
    q.field("xpag").setString(persistence::TGetSQL::getStr(
        "select nmtpcobranca from tpcobranca where cdempresa=:e and cdtpcobranca=:c",
        {{"e", e}, {"c", pedido.cdtpcobranca}}));
  if (pedido.cdtband > 0) q.field("cdtband").setInt64(pedido.cdtband);
  if (!pedido.dshistorico.empty()) q.field("dshistorico").setString(pedido.dshistorico);
  // One server timestamp feeds all four fields, so date and time of issue and departure agree even
  // around midnight.
  const core::DateTime agora = session().serverTimestamp();
  q.field("dtemissao").setDate(core::Date(agora));
  q.field("dtsaida").setDate(core::Date(agora));
  q.field("hremissao").setValue(core::Time(agora));
  q.field("hrsaida").setValue(core::Time(agora));
  q.field("bofreteitem").setString(pedido.bofreteitem == "S" ? "S" : "N");
  if (pedido.cdcliente != 0) q.field("cdcliente").setInt64(pedido.cdcliente);
  semRegraPedido(r, [&] {
    if (pedido.cdtpcobranca > 0) q.field("cdtpcobranca").setInt64(pedido.cdtpcobranca);
    if (pedido.cdtpag > 0) q.field("cdtpag").setInt64(pedido.cdtpag);
    if (pedido.cdcondpagto >= 1) q.field("cdcondpagto").setInt64(pedido.cdcondpagto);
  });
  // The payment terms also go into the screen's invoice object, from which the receivables are
  // generated later. Here zeros are copied too, while the dataset fields above are written only
  // for codes above zero.
  TSaida& tela_ = r.ftela().tela;
  tela_.cdtpcobranca = pedido.cdtpcobranca;
  tela_.cdtpag = pedido.cdtpag;
  tela_.cdcondpagto = pedido.cdcondpagto;
  if (pedido.cdrepresentante != 0) {
    q.field("cdrepresentante").setInt64(pedido.cdrepresentante);
    q.field("prcomissao").setDouble(pedido.prcomissao);
  }
  if (pedido.cdtransportadora != 0) q.field("cdtransportadora").setInt64(pedido.cdtransportadora);
  semRegraPedido(r, [&] { q.field("vlfrete").setCurrency(pedido.vlfrete); });
  const TTpSaida& tipo = tela_.tpsaida;
  // The type's note comes first and the order's follows after a "\r" when the order type copies
  // it. With neither, the field is set to null instead of to empty text.
  std::string observacao = tipo.boobservacaotpsaida == "S" ? tipo.dsobservacao : std::string();
  if (tp.boobservacaocopiarsaida == "S" && !pedido.dsobservacao.empty())
    observacao += (observacao.empty() ? "" : "\r") + pedido.dsobservacao;
  if (observacao.empty())
    q.field("dsobservacao").setNull();
  else
    q.field("dsobservacao").setString(observacao);
  // This has to come before the item commissions, which read the header's percentage. A customer
  // whose status does not generate commission has it zeroed, with a notice; when no status name is
  // found the percentage stays. Trailing blanks in the flag are dropped before it is compared with
  // "S".
  if (pedido.cdcliente != 0 && q.field("prcomissao").asDouble() != 0) {
    const std::string gera = persistence::TGetSQL::getStr(
        "select st.bogerarcomissao from cliente c join stcliente st on st.cdempresa=c.cdempresa and "
        "st.cdstcliente=c.cdstcliente where c.cdempresa=:e and c.cdcliente=:c",
        {{"e", e}, {"c", pedido.cdcliente}});
    const std::string nome = persistence::TGetSQL::getStr(
        "select st.nmstcliente from cliente c join stcliente st on st.cdempresa=c.cdempresa and "
        "st.cdstcliente=c.cdstcliente where c.cdempresa=:e and c.cdcliente=:c",
        {{"e", e}, {"c", pedido.cdcliente}});
    if (!nome.empty() && core::trimRight(gera) != "S") {
      session().interaction().inform("Status " + nome + " " + "do cliente não está configurado para gerar comissão.\r" +
                                     "A comissão será zerada.");
      q.field("prcomissao").setDouble(0);
    }
  }
  // The first item lends its ledger account and cost centre to a header that has none. The item
  // loop repeats the test, so if the first item has no account and the second does, the header
  // takes the second's; a value already there is never replaced.
  if (!pedido.itpedido.empty()) {
    const sales::TITPedido& primeiro = *pedido.itpedido.items.front();
    if (!primeiro.nuplconta.empty() && textoCampo(q, "nuplconta").empty()) {
      q.field("nuplconta").setString(primeiro.nuplconta);
      q.field("cdplconta").setInt64(primeiro.cdplconta);
    }
    if (!primeiro.nucntcusto.empty() && textoCampo(q, "nucntcusto").empty()) {
      q.field("nucntcusto").setString(primeiro.nucntcusto);
      q.field("cdcntcusto").setInt64(primeiro.cdcntcusto);
    }
  }
  q.field("cdtpregimeicms").setInt64(sessionLists().Empresa().get_cdtpregimeicms());
  semRegraPedido(r, [&] { q.field("vltroco").setCurrency(pedido.vltroco); });

  // One item per order item, through the screen's item rules.
  progresso->setText(0, "Inserindo itens");
  Currency descontos;
  // A positive sum of item discounts turns item discounting on even when the order's own flag put
  // "N" above.
  for (const auto& i : pedido.itpedido) descontos += i->vldesconto;
  if (descontos > Currency()) q.field("boitemdesconto").setString("S");
  const bool producao = sessionLists().Empresa().boordproducao == "S";
  for (const auto& pi : pedido.itpedido) {
    const sales::TITPedido& o = *pi;
    progresso->setText(0, "Inserindo item");
    stock::TProduto p;
    p.Select(e, o.cdproduto);
    // A refusal here leaves by exception with the invoice half built on the screen, which is why
    // unsuitable items are taken out beforehand.
    stock::TControllerProduto::CheckDados(p, "saida", true);
    it.append();
    it.field("cdpedido").setInt64(o.cdpedido);
    it.field("cditpedido").setInt64(o.cditpedido);
    if (producao) {
      // One production order is linked, even when several point to the same order item.
      const std::int64_t ordem = persistence::TGetSQL::getInt(
          "select first 1 cdordproducao from ordproducao where cdempresa=:e and cditpedido=:i",
          {{"e", e}, {"i", o.cditpedido}});
      if (ordem != 0) it.field("cdordproducao").setInt64(ordem);
    }
    if (!pedido.nupedido.empty()) semRegraPedido(r, [&] { it.field("nupedido").setString(pedido.nupedido); });
    if (!o.dsobservacaointerna.empty()) it.field("dsobservacao").setString(o.dsobservacaointerna);
    // Falls back to the product's number when the order kept no typed code: product 1520 is
    // entered as "1520".
    it.field("cddigitado").setString(o.cddigitado.empty() ? std::to_string(o.cdproduto) : o.cddigitado);
    if (!o.nucotacao.empty()) it.field("nucotacao").setString(o.nucotacao);
    if (!o.boipibcicms.empty()) it.field("boipibcicms").setString(o.boipibcicms);
    if (!o.nuitem.empty()) it.field("nuitem").setString(o.nuitem);
    if (o.bocomissao == "S") {
      it.field("bocomissao").setString("S");
      it.field("prcomissao").setDouble(o.prcomissao);
    }
    if (!o.nuplconta.empty()) {
      it.field("nuplconta").setString(o.nuplconta);
      it.field("cdplconta").setInt64(o.cdplconta);
      if (textoCampo(q, "nuplconta").empty()) {
        q.field("nuplconta").setString(o.nuplconta);
        q.field("cdplconta").setInt64(o.cdplconta);
      }
    }
    if (!o.nucntcusto.empty()) {
      it.field("nucntcusto").setString(o.nucntcusto);
      it.field("cdcntcusto").setInt64(o.cdcntcusto);
      if (textoCampo(q, "nucntcusto").empty()) {
        q.field("nucntcusto").setString(o.nucntcusto);
        q.field("cdcntcusto").setInt64(o.cdcntcusto);
      }
    }
    const std::string info = InfAdicionalItemPedido(tp, o);
    if (!info.empty()) it.field("dsinfadicional").setString(info);
    // The product's tax rule for this customer over the type's CFOP.
    r.AplicarRegraItemNovo();
    // Written after the tax rule, so the product's own calculation modes, when set, win over what
    // the rule chose. The order item's rates follow for the same reason, and those that are zero
    // leave the rule's result alone.
    if (p.cdmodbcicms > 0) it.field("cdmodbcicms").setInt64(p.cdmodbcicms);
    if (p.cdmodbcsticms > 0) it.field("cdmodbcsticms").setInt64(p.cdmodbcsticms);
    if (p.cdmodbcsticms == 5) {
      it.field("prmrgvladicionadoicmssubtrib").setDouble(o.almva);
      it.field("alicmssubtrib").setDouble(o.alicmssubtrib);
    }
    if (o.alicms > 0) it.field("alicms").setDouble(o.alicms);
    if (o.alicmsred > 0) {
      // A reduced rate on the order item forces the tax situation to "20", whatever the rule had
      // set; the change is made with the rules suspended.
      if (textoCampo(it, "nusticms") != "20") semRegraPedido(r, [&] { it.field("nusticms").setString("20"); });
      it.field("alicmsred").setDouble(o.alicmsred);
    }
    // Quantity and price in the stock unit; a commercial unit converted as
    // the product defines it, the line's total kept.
    double qt = o.qtitem, vl = o.vlunitario.toDouble();
    // Say 2 boxes at 60.00 convert to 24 units: the unit price becomes 2 * 60 / 24 = 5.00 and the
    // line still totals 120.00. A zero factor is refused before the conversion, and a converted
    // quantity of 0 gives price 0 instead of a division by zero.
    if (o.cdunidade != 0) {
      if (p.prunidade == 0) throw core::ValidationError("A porcentagem da segunda unidade está zerada.");
      it.field("cdunidadecomercial").setInt64(o.cdunidade);
      it.field("qtcomercial").setDouble(o.qtitem);
      it.field("vlcomercial").setDouble(o.vlunitario.toDouble());
      qt = stock::TControllerProduto::CalcularQtitem(p.bodividir, o.qtitem, p.prunidade);
      vl = qt != 0 ? o.qtitem * o.vlunitario.toDouble() / qt : 0;
    }
    it.field("qtitem").setDouble(qt);
    it.field("vlunitario").setDouble(vl);
    if (!o.vlfrete.isZero()) semRegraPedido(r, [&] { it.field("vlfrete").setCurrency(o.vlfrete); });
    // The order item's share being invoiced, both quantities in the order's
    // unit: the converted quantity would scale the discount by the factor.
    if (o.qtatendida != 0) {
      // With 10 ordered, a discount of 5.00 and 4 being invoiced, the share is 4 * 5 / 10 = 2.00.
      // An ordered quantity of 0 skips both shares, which also avoids dividing by it.
      const Currency desconto = moeda(o.qtitem * o.vldesconto.toDouble() / o.qtatendida);
      const Currency acrescimo = moeda(o.qtitem * o.vlacrescimo.toDouble() / o.qtatendida);
      semRegraPedido(r, [&] {
        if (!desconto.isZero()) it.field("vldesconto").setCurrency(desconto);
        if (!acrescimo.isZero()) it.field("vloutdespesa").setCurrency(acrescimo);
      });
    }
    if (o.qtpeca != 0) it.field("qtpeca").setDouble(o.qtpeca);
    // This total is before the discount; the commission step below subtracts vldesconto itself.
    semRegraPedido(r, [&] { it.field("vltotal").setCurrency(moeda(qt * vl)); });
    if (!stock::listasProdutos().tpproduto.boservico(p.cdtpproduto)) {
      it.field("psbruto").setDouble(p.psbruto * o.qtitem);
      it.field("psliquido").setDouble(p.psliquido * o.qtitem);
    }
    if (o.alipi > 0) it.field("alipi").setDouble(o.alipi);
    if (o.pfcpst != 0) it.field("pfcpst").setCurrency(Currency::fromDouble(o.pfcpst));
    if (!o.nulote.empty()) semRegraPedido(r, [&] { it.field("nulote").setString(o.nulote); });
    if (tipo.tpentsai != "E") {
      it.field("borecuperaicms").setString(p.borecuperaicms.empty() ? "N" : p.borecuperaicms);
      it.field("borecuperaipi").setString(p.borecuperaipi.empty() ? "N" : p.borecuperaipi);
      it.field("borecuperacofins").setString(p.borecuperacofins.empty() ? "N" : p.borecuperacofins);
      it.field("borecuperapis").setString(p.borecuperapis.empty() ? "N" : p.borecuperapis);
    }
    // The header takes the CFOP of the first item that has one, and later items do not change it.
    if (q.field("cdcfop").isNull() && !it.field("cdcfop").isNull())
      q.field("cdcfop").setInt64(it.field("cdcfop").asInt64());
    it.post();
    // The lots of a medicine go with its item.
    if (stock::listasProdutos().tpproduto.bomedicamento(p.cdtpproduto)) {
      stock::TListaEstoque<stock::TItLotepedido> lotes;
      lotes.Ler(o.cditpedido, "cditpedido");
      db::Query& l = r.qryitlotesaida();
      for (const auto& lote : lotes) {
        l.append();
        semRegraPedido(r, [&] {
          l.field("cditlote").setInt64(lote->cditlote);
          l.field("nulote").setString(lote->nulote);
          l.field("qtitem").setDouble(lote->qtitem);
        });
        l.post();
      }
    }
  }

  r.GerarNumeroNotaFiscal();
  // The item commissions, each once.
  progresso->setText(0, "Calculando desconto");
  {
    const bool arredonda = tipo.boarredondar == "S";
    const double prcabecalho = q.field("prcomissao").isNull() ? 0 : q.field("prcomissao").asDouble();
    for (it.first(); !it.eof(); it.next()) {
      const double base = ((it.field("vltotal").isNull() ? Currency() : it.field("vltotal").asCurrency()) -
                           (it.field("vldesconto").isNull() ? Currency() : it.field("vldesconto").asCurrency()))
                              .toDouble();
      const double pr = it.field("prcomissao").isNull() ? 0 : it.field("prcomissao").asDouble();
      // -1 means that no percentage applies, and the item's vlcomissao is then left as it is. A
      // commission that works out at 0 is still written.
      double valor = -1;
      if (pr > 0) valor = app::TXRotinas::roundzv(base * pr / 100, arredonda, false);
      // For an item flagged for commission the header's percentage replaces the item's own. With a
      // total of 200.00 and a discount of 20.00 the base is 180.00: an item rate of 3 gives 5.40,
      // but a header rate of 2 on a flagged item makes it 3.60.
      if (textoCampo(it, "bocomissao") == "S" && prcabecalho > 0)
        valor = app::TXRotinas::roundzv(base * prcabecalho / 100, arredonda, false);
      if (valor >= 0) {
        it.edit();
        semRegraPedido(r, [&] { it.field("vlcomissao").setCurrency(Currency::fromDouble(valor)); });
        it.post();
      }
    }
  }
  // Totals have to be current here, because the receivables are generated from the invoice object
  // that this call leaves behind.
  r.Calcular();
  // Receivables: the order's payment rows when it was issued today, else its
  // payment terms.
  {
    TSaida& t = r.ftela().tela;  // the screen's invoice as Calcular left it
    sales::TPedidoTPagList linhas;
    linhas.Ler(pedido.cdpedido);
    // Both conditions together choose the order's payment rows: an order from yesterday with two
    // rows still falls back to the terms. The date compared is the invoice's issue date, set above
    // from the server's clock.
    const bool gerou = linhas.Count() > 0 && pedido.dtemissao == t.dtemissao ? TModelSaida::GerarDuplicata(t, linhas)
                                                                               : TModelSaida::GerarDuplicata(t);
    if (gerou) r.AtualizarDuplicata();
  }
  // Calculated again so that the save works on totals that follow the receivables.
  r.Calcular();
  r.actSalvarExecute();
  // A dataset still in edit means the save did not go through. The record stays on the screen, and
  // nothing below may run, as there is no saved invoice to open.
  if (q.editing()) return 0;
  const std::int32_t cdsaida = static_cast<std::int32_t>(q.field("cdsaida").asInt64());
  tela.AplicarGradeItem();
  tela.Abrir(cdsaida);
  // Read after Abrir, so the document model is that of the reopened invoice. The order type's flag
  // alone is not enough; the model must also be "65".
  enviarNFCe = tp.bonfceenviarautomaticamente == "S" && textoCampo(q, "nudocfiscalicms") == "65";
  return cdsaida;
}

}  // namespace orvane::invoicing
