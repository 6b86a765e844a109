/*
 * Fills the invoice screen from a dispatch item and saves it through the form's own controller, so
 * the form's field rules and save steps apply as the rows go in. Both public builders end in
 * construir; a flag tells it whether it serves a single item or a list. It reads the dispatch item
 * with its order and customer, sets the header, adds one row per loaded product, calculates,
 * generates receivables and saves. Only after the save does it ask whether the whole dispatch is
 * invoiced, since that query has to count the new invoice.
 */
#include "invoicing/invoices/controller/saida_novoittransporte.h"

#include <map>

#include "core/currency.h"
#include "core/errors.h"
#include "core/text.h"
#include "fiscal/taxrules/orm/listas_fiscais.h"
#include "invoicing/invoices/controller/frm_saida.h"
#include "invoicing/invoices/controller/tela_nota.h"
#include "invoicing/invoices/model/saida.h"
#include "invoicing/invoices/orm/session_lists.h"
#include "session/company/orm/empresa.h"
#include "session/company/orm/serie.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "sales/orders/orm/itpedido.h"
#include "stock/products/controller/produto.h"
#include "stock/products/orm/listas_produtos.h"
#include "stock/products/orm/produto.h"

namespace orvane::invoicing {

namespace db = platform::db;
using persistence::session;
using persistence::TGetSQL;

namespace {

// Null reads as 0, so one comparison with 0 covers both a missing code and a row that a left join
// did not find.
std::int64_t inteiroTr(const db::Dataset& d, const char* c) {
  return d.field(c).isNull() ? 0 : d.field(c).asInt64();
}

// Works on whole thousandths, rounded half away from zero, so the decimals cannot carry into the
// integer part later. 1234.5 becomes 1234500 and prints as "1.234,500"; -0.25 prints as "-0,250".
std::string quantidadeTr(double v) {
  // "###,###,##0.000"
  std::int64_t milesimos = static_cast<std::int64_t>(v * 1000 + (v < 0 ? -0.5 : 0.5));
  // The sign is taken after rounding, so -0.0001 rounds to 0 and prints without a minus.
  const bool negativo = milesimos < 0;
  if (negativo) milesimos = -milesimos;
  std::string inteiros = core::formatInt(milesimos / 1000), agrupado;
  for (std::size_t i = 0; i < inteiros.size(); ++i) {
    // A dot goes in wherever the digits still to come are a multiple of three: in "1234" that is
    // before the 2, with three left.
    if (i > 0 && (inteiros.size() - i) % 3 == 0) agrupado += '.';
    agrupado += inteiros[i];
  }
  std::string dec = core::formatInt(milesimos % 1000);
  while (dec.size() < 3) dec = "0" + dec;
  return (negativo ? "-" : "") + agrupado + "," + dec;
}

// One complete build of a dispatch item's invoice on the screen.
// The list builder takes each row's taxes and references from its order item
// (the item type is checked only when one dispatch item is invoiced).
std::int32_t construir(TelaNota& tela, std::int32_t cdittransporte, core::Date dtemissao, std::int32_t cdtpsaida,
                       bool lista) {
  // The queries are the ones behind the screen, so an assignment to a field can set off the form's
  // rules. The order of the assignments below therefore matters.
  TControllerFrmSaida& r = tela.regras();
  db::Query& q = r.qry();
  db::Query& it = r.qryitsaida();
  const std::int64_t e = session().cdempresa();
  db::Query d(session().confire());
  // The order, customer and customer status are left joins: a dispatch item without them still
  // gives a row, with nulls. The dispatch itself is an inner join, so an item whose dispatch is
  // absent ends in the same error as an unknown item.
  d.setSql("select i.cdtransporte, i.cdpedido, i.nupedido, t.cdtransportadora, p.cdcliente, p.cdcondpagto, "
           "p.cdrepresentante, p.vldesconto, p.prcomissao, s.bogerarcomissao from ittransporte i join transporte t on "
           "t.cdempresa=i.cdempresa and t.cdtransporte=i.cdtransporte left join pedido p on p.cdempresa=i.cdempresa and "
           "p.cdpedido=i.cdpedido left join cliente c on c.cdempresa=p.cdempresa and c.cdcliente=p.cdcliente left join "
           "stcliente s on s.cdempresa=c.cdempresa and s.cdstcliente=c.cdstcliente where i.cdempresa=:e and "
           "i.cdittransporte=:i");
  d.setParam("e", e);
  d.setParam("i", cdittransporte);
  d.open();
  if (d.isEmpty()) throw core::ValidationError("Item do transporte " + core::formatInt(cdittransporte) + " inexistente.");
  const std::int32_t cdtransporte = static_cast<std::int32_t>(inteiroTr(d, "cdtransporte"));

  // A list run uses the same screen for one invoice after another, so what identifies the previous
  // invoice is cleared before a new one is opened.
  r.fcodigoinsercao = 0;
  tela.LimparCodigo();
  r.actNovoExecute();
  struct Construindo {
    TControllerFrmSaida& r;
    // The destructor turns the flag off on each way out: the normal return, the 0 of a failed save
    // and the refusals thrown while rows are added.
    ~Construindo() { r.fbonovo = false; }
  } construindo{r};
  r.fbonovo = true;
  q.field("cdtpsaida").setInt64(cdtpsaida);
  q.field("dtemissao").setDate(dtemissao);
  q.field("dtsaida").setDate(dtemissao);
  q.field("cdtransporte").setInt64(cdtransporte);
  // Here and below a code of 0 is not written, which leaves whatever the new invoice already has
  // in that field.
  if (inteiroTr(d, "cdcliente") != 0) q.field("cdcliente").setInt64(inteiroTr(d, "cdcliente"));
  if (inteiroTr(d, "cdcondpagto") > 0) {
    // The guard lives only for this block, so the payment terms go in without the form's rules and
    // the next assignment has them again.
    TControllerFrmSaida::Suspensao s(r);
    q.field("cdcondpagto").setInt64(inteiroTr(d, "cdcondpagto"));
  }
  if (inteiroTr(d, "cdrepresentante") != 0) q.field("cdrepresentante").setInt64(inteiroTr(d, "cdrepresentante"));
  if (inteiroTr(d, "cdtransportadora") != 0) q.field("cdtransportadora").setInt64(inteiroTr(d, "cdtransportadora"));
  q.field("vlfrete").setCurrency(core::Currency());
  q.field("cdtpregimeicms").setInt64(sessionLists().Empresa().get_cdtpregimeicms());
  // The order's commission rate counts only when the customer's status has the flag "S". A rate of
  // 5 with the flag at "N", or with no status found, gives 0.
  const bool comissao = !d.field("bogerarcomissao").isNull() && d.field("bogerarcomissao").asString() == "S";
  q.field("prcomissao").setDouble(comissao && !d.field("prcomissao").isNull() ? d.field("prcomissao").asDouble() : 0);

  // A reference to the type held by the screen; this function does not load it, so it must come
  // after cdtpsaida is set above.
  const TTpSaida& tipo = r.ftela().tela.tpsaida;
  masterdata::TSerie serie;
  serie.Select(e, tipo.cdserie);
  db::Query linhas(session().confire());
  linhas.setSql("select cditpedido, cdproduto, cddigitado, qtitem, vlunitario from itittransporte where cdempresa=:e "
                "and cdittransporte=:i order by cditittransporte");
  linhas.setParam("e", e);
  linhas.setParam("i", cdittransporte);
  linhas.open();
  std::map<std::int32_t, double> levadoPorProduto;
  for (linhas.first(); !linhas.eof(); linhas.next()) {
    stock::TProduto p;
    p.Select(e, static_cast<std::int32_t>(inteiroTr(linhas, "cdproduto")));
    stock::TControllerProduto::CheckDados(p, "saida", true);
    if (!lista) {
      const std::string inicio = "O produto " + core::formatInt(p.cdproduto) + " " + p.nmproduto + "\rpossui o tipo de item " +
                                 p.cdtpitem;
      // Item type "09" and a service series must go together: "09" on another series is refused,
      // and so is a different type on a service series.
      if (serie.boservico == "S" && p.cdtpitem != "09")
        throw core::ValidationError(inicio + " que não permite ser lançado em uma nota de serviço.");
      if (p.cdtpitem == "09" && serie.boservico != "S")
        throw core::ValidationError(inicio + " que não permite ser lançado em uma nota que não seja de serviço.");
    }
    const double qt = linhas.field("qtitem").isNull() ? 0 : linhas.field("qtitem").asDouble();
    // Rows of one product take from the same stock: each is checked with the
    // rows of that product before it.
    double& levado = levadoPorProduto[p.cdproduto];
    levado += qt;
    // The stock read for each row does not yet reflect the rows before it, hence the running sum.
    // With 10 in stock, rows of 6 and 5 pass at 4 left and stop at -1; taking exactly 10 passes.
    // Product types without stock control and types other than "S" skip the test.
    if (stock::listasProdutos().tpproduto.boestoque(p.cdtpproduto) && tipo.tpentsai == "S" && p.qtestoque - levado < 0)
      throw core::ValidationError("Produto " + core::formatInt(p.cdproduto) + " - " + p.nmproduto + " com estoque " +
                                  quantidadeTr(p.qtestoque) +
                                  ".\rDigite um produto que tenha o estoque acima do pedido para continuar");
    it.append();
    it.field("cdpedido").setInt64(inteiroTr(d, "cdpedido"));
    if (!d.field("nupedido").isNull()) {
      TControllerFrmSaida::Suspensao s(r);
      it.field("nupedido").setString(d.field("nupedido").asString());
    }
    if (inteiroTr(linhas, "cditpedido") != 0) it.field("cditpedido").setInt64(inteiroTr(linhas, "cditpedido"));
    // The row gets its product through the typed code alone; cdproduto is not assigned here.
    it.field("cddigitado").setString(linhas.field("cddigitado").asString());
    // A list's rows take the product's tax rule for the customer.
    if (lista) r.AplicarRegraItemNovo();
    it.field("qtitem").setDouble(qt);
    it.field("vlunitario").setDouble(linhas.field("vlunitario").isNull() ? 0 : linhas.field("vlunitario").asCurrency().toDouble());
    sales::TITPedido o;
    // Comes after the tax rule so that the order's values replace the rule's. When the order item
    // is not found, the rule's values stay.
    if (lista && inteiroTr(linhas, "cditpedido") != 0 && o.Select(e, inteiroTr(linhas, "cditpedido"))) {
      // The order's references and the ICMS, substitution and IPI rates it was sold with.
      it.field("nucotacao").setString(o.nucotacao);
      it.field("nuitem").setString(o.nuitem);
      if (!o.boipibcicms.empty()) it.field("boipibcicms").setString(o.boipibcicms);
      // The added margin and the substitution rate are copied only for products whose substitution
      // base is mode 5.
      if (p.cdmodbcsticms == 5) {
        it.field("prmrgvladicionadoicmssubtrib").setDouble(o.almva);
        it.field("alicmssubtrib").setDouble(o.alicmssubtrib);
      }
      // As an invoice made from the order itself takes them, zero included.
      it.field("alicms").setDouble(o.alicms);
      // No test for zero: an order item sold at 0 overwrites a rate the tax rule may have set.
      it.field("alipi").setDouble(o.alipi);
    }
    if (p.bocomissao == "S") it.field("bocomissao").setString("S");
    // Taken before the post, while the row is the current one. Null becomes 0, which skips the
    // commission step below.
    const std::int64_t tipoComissao = it.field("cdtpcomissao").isNull() ? 0 : it.field("cdtpcomissao").asInt64();
    const double taxaComissao = it.field("prcomissao").isNull() ? 0 : it.field("prcomissao").asDouble();
    it.post();
    // A commission type of the row that the invoice does not list yet joins
    // the invoice's commission-type rows with the type's rate.
    if (lista && tipoComissao != 0) {
      db::Query& c = r.qrysaidatpcomissao();
      bool listado = false;
      {
        // The guard puts the cursor back after the search, and its block closes before the append
        // so that it does not move the cursor off the new row.
        db::DatasetPositionGuard g(c);
        for (c.first(); !c.eof() && !listado; c.next())
          listado = !c.field("cdtpcomissao").isNull() && c.field("cdtpcomissao").asInt64() == tipoComissao;
      }
      // Rows with types 2, 2 and 5 add 2 and 5 once each; type 2 keeps the rate of its first row.
      if (!listado) {
        c.append();
        c.field("cdtpcomissao").setInt64(tipoComissao);
        c.field("prcomissao").setDouble(taxaComissao);
        c.post();
      }
    }
  }
  // Totals must exist before the discount is set. It is written with the rules suspended, so the
  // second calculation is what carries it into the items.
  r.Calcular();
  // The order's discount spread over the items by their values.
  if (!d.field("vldesconto").isNull() && d.field("vldesconto").asCurrency() > core::Currency()) {
    TControllerFrmSaida::Suspensao s(r);
    q.field("vldesconto").setCurrency(d.field("vldesconto").asCurrency());
  }
  r.Calcular();
  TSaida& t = r.ftela().tela;
  // Loaded from the query after the last calculation, so the receivables start from the final
  // totals.
  t.Select(q);
  if (TModelSaida::GerarDuplicata(t)) r.AtualizarDuplicata();
  r.actSalvarExecute();
  // A query still in edit state means the save did not go through. The dispatch status is left
  // alone, and a list run stops at this 0.
  if (q.editing()) return 0;
  const std::int32_t cdsaida = static_cast<std::int32_t>(q.field("cdsaida").asInt64());
  if (TodosPedidosTransporteComNotaFiscal(cdtransporte)) {
    db::Transaction tr(session().confire());
    tr.execute("update transporte set cdsttransporte=2 where cdempresa=:e and cdtransporte=:t",
               {{"e", e}, {"t", cdtransporte}});
    tr.commit();
  }
  tela.AplicarGradeItem();
  tela.Abrir(cdsaida);
  return cdsaida;
}

}  // namespace

// Counts the dispatch items whose order has no item on an invoice carrying this dispatch; 0 means
// all are done. With orders 10, 11 and 12 and invoices for the first two, the count is 1 and the
// answer false. The match is by order, so one invoice covers two dispatch items of the same order.
// A dispatch without items counts 0 and gives true.
bool TodosPedidosTransporteComNotaFiscal(std::int32_t cdtransporte) {
  if (cdtransporte == 0) return false;
  return TGetSQL::getInt("select count(*) from ittransporte i where i.cdempresa=:e and i.cdtransporte=:t and not "
                         "exists (select 1 from itsaida x join saida s on s.cdempresa=x.cdempresa and s.cdsaida="
                         "x.cdsaida where x.cdempresa=i.cdempresa and x.cdpedido=i.cdpedido and s.cdtransporte=:t)",
                         {{"e", session().cdempresa()}, {"t", cdtransporte}}) == 0;
}

std::int32_t TControllerSaidaNovoItTransporte::Novo(TelaNota& tela, std::int32_t cdittransporte, core::Date dtemissao,
                                                    std::int32_t cdtpsaida) {
  // With the flag off, the item type is checked against the series, and neither the tax rule nor
  // the order's rates are applied here.
  return construir(tela, cdittransporte, dtemissao, cdtpsaida, false);
}

std::vector<std::int32_t> TConttrollerSaidaNovoItTransporteLista::Novo(TelaNota& tela,
                                                                       const std::vector<std::int32_t>& codigos,
                                                                       core::Date dtemissao, std::int32_t cdtpsaida) {
  std::vector<std::int32_t> feitas;
  for (std::int32_t cd : codigos) {
    const std::int32_t nota = construir(tela, cd, dtemissao, cdtpsaida, true);
    // A failed save ends the loop and returns the codes so far, while a refusal leaves as an
    // exception and returns no list.
    if (nota == 0) break;
    feitas.push_back(nota);
  }
  return feitas;
}

}  // namespace orvane::invoicing
