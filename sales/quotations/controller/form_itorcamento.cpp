// The item rules of the quotation form: the product by its typed code with
// its price, the quantity with its multiple, the unit price's floors, the
// totals, discounts with their approval and promotional limit, surcharges,
// the ICMS value, the delivery date and lead time, the defaults of a new item
// and its checks at post; for production-cost types the product structure,
// the markup over the rows below the item and the weight of its drawings;
// and the price-list checks the save runs.
#include <cmath>
#include <memory>
#include <set>
#include <tuple>
#include <utility>
#include <variant>
#include <string>

#include "session/classe/sessao.h"
#include "session/rotina/datahora.h"
#include "session/rotina/numbermask.h"
#include "session/rotina/rotinas.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "fiscal/taxrules/model/regrast.h"
#include "masterdata/customers/orm/cliente.h"
#include "masterdata/representatives/orm/representante.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "sales/orders/controller/form_pedido_campos.h"
#include "sales/orders/model/aprovacao.h"
#include "sales/orders/orm/arredondamento.h"
#include "sales/pricelists/model/lista_preco.h"
#include "sales/pricelists/orm/listapreco.h"
#include "sales/quotations/controller/form_orcamento.h"
#include "sales/quotations/model/orcamento.h"
#include "stock/products/controller/produto.h"
#include "stock/products/model/produto.h"
#include "stock/products/orm/produto.h"
#include "ui/record/classe/registro.h"

namespace orvane::sales {

namespace db = platform::db;
using core::Currency;
using persistence::session;
using persistence::TGetSQL;

namespace {

// The state and tax-regime class of the quotation's customer `cd`, held in
// `c` (the screen quotation's customer, read again only when the header names
// another one); those of an empty customer when the header names none.
std::pair<std::int32_t, std::int32_t> ufRegimeDoCliente(masterdata::TCliente& c, std::int64_t cd) {
  // The comparison comes first so that a customer already held in `c` is not read again. A code
  // that Select does not find falls through to the empty customer, just like code zero.
  if (cd != 0 && (c.cdcliente == cd || c.Select(session().cdempresa(), cd))) return {c.cduf, c.obtertpregime()};
  const masterdata::TCliente nenhum;
  return {nenhum.cduf, nenhum.obtertpregime()};
}

}  // namespace

namespace {

// Used for messages and for the multiple check in itemQuantidade, which compares two quantities by
// their printed form.
std::string numeroTexto(double v) { return core::formatDouble(v); }

// Half to even at cents, on the amount as the decimal product of its factors:
// 4.10 at 15 % is 0.615 and goes to 0.62, though its double lies below the half.
Currency centavosPar(Currency base, double aliquota) {
  // The rate is brought back to four decimals before the product, so binary noise in the double
  // cannot move an amount off the exact half that the rounding to cents has to recognise.
  const long double al = std::round(static_cast<long double>(aliquota) * 10000.0L) / 10000.0L;
  return centavo(ld(base) * al / 100.0L);
}

// Parameters for the lookups keyed by company and one code: the SQL given with them must name its
// placeholders :e and :c.
db::Params empCodItem(std::int64_t codigo) { return {{"e", session().cdempresa()}, {"c", codigo}}; }

// Code zero means no product: it answers false without a query and leaves `p` as it was. Callers
// with a fresh `p` can therefore test p.cdproduto afterwards.
bool carregarProduto(stock::TProduto& p, std::int64_t cd) { return cd != 0 && p.Select(session().cdempresa(), cd); }

// Cut at the third decimal, then that digit rounded half up to cents.
double arredondarItem(double v) { return app::TXRotinas::roundzv(v, true, false); }

}  // namespace

// Wires the item dataset and the six datasets below it. The field rules go into the group
// kGrupoItem, so that itemNewRecord can suspend them as a whole; a single rule wrapped by `regra`
// is muted through Silencio instead.
void TControllerFormOrcamento::instalarRegrasItem() {
  db::Query& i = ds_.qrydetail;
  // Wraps a member function as a field rule. The name is copied into the closure, which outlives
  // this call, and calado is asked each time the rule fires: while a Silencio for that field is
  // alive the value is still written but the method does not run.
  auto regra = [this, &i](const char* campo, void (TControllerFormOrcamento::*metodo)(db::Field&)) {
    const std::string nome(campo);
    i.onValidate(
        campo,
        [this, nome, metodo](db::Field& f) {
          if (!calado(nome)) (this->*metodo)(f);
        },
        kGrupoItem);
  };
  regra("cddigitado", &TControllerFormOrcamento::itemProduto);
  regra("qtitem", &TControllerFormOrcamento::itemQuantidade);
  regra("vlunitario", &TControllerFormOrcamento::itemUnitario);
  regra("prdesconto", &TControllerFormOrcamento::itemPrDesconto);
  regra("vldesconto", &TControllerFormOrcamento::itemVlDesconto);
  regra("vlacrescimo", &TControllerFormOrcamento::itemVlAcrescimo);
  regra("dtprventrega", &TControllerFormOrcamento::itemEntrega);
  regra("nuprazoentrega", &TControllerFormOrcamento::itemPrazo);
  regra("dsdesenho", &TControllerFormOrcamento::itemDesenho);
  regra("cdunidade", &TControllerFormOrcamento::itemUnidade);
  // The grade value type must exist; its grade price (without the terms'
  // surcharge) becomes the unit price.
  i.onValidate(
      "cdtpgradevalor",
      [this, &i](db::Field& f) {
        // An empty code is refused before the count, so asInt64 is not reached for a null field.
        const std::string cd = f.isNull() ? std::string() : f.asString();
        if (cd.empty() ||
            TGetSQL::getInt("select count(*) from tpgradevalor where cdempresa=:e and cdtpgradevalor=:c",
                            empCodItem(f.asInt64())) == 0)
          recusar("tbv", "Código " + cd + " inexistente na tabela Tipo Grade Valor");
        // Without a product on the row there is nothing to price; the grade code is accepted and
        // the unit price stays.
        stock::TProduto p;
        if (!carregarProduto(p, campos::inteiro(i, "cdproduto"))) return;
        // No Silencio here on purpose of the flow: the write fires itemUnitario, which checks the
        // price floors and brings the totals up to date.
        i.field("vlunitario").setCurrency(stock::TControllerProduto::GetValorGrade(
            p, static_cast<std::int32_t>(f.asInt64()), std::to_string(campos::inteiro(ds_.qry, "cdcliente")),
            campos::num(i, "qtitem"), 0));
      },
      kGrupoItem);
  i.onValidate(
      "pracrescimo",
      [this, &i](db::Field& f) {
        // Muted so that itemVlAcrescimo does not derive the percentage again from the amount. A
        // total of 200.00 with 5 % gives 10.00.
        Silencio s(*this, "vlacrescimo");
        i.field("vlacrescimo").setCurrency(
            Currency::fromDouble(campos::moeda(i, "vltotal").toDouble() * (f.isNull() ? 0 : f.asDouble()) / 100.0));
      },
      kGrupoItem);
  // Rate and base reduction share one calculation, since either of them changes the ICMS value.
  for (const char* c : {"alicms", "alicmsred"})
    i.onValidate(
        c, [this](db::Field&) { CalcularVlicmsItem(); }, kGrupoItem);
  i.onValidate(
      "alipi",
      [this](db::Field&) {
        // Totals are calculated here as well as at the end of CalcularMarkupItem, because that
        // method returns at once for types without boitemcusto and vltotalcipi depends on the IPI
        // rate in any case.
        CalcularTotaisItem();
        CalcularMarkupItem("alipi");
      },
      kGrupoItem);
  i.onValidate(
      "aliss",
      [this, &i](db::Field& f) {
        // The production value is refreshed for every type, the ISS amount just for those with
        // boiss: 300.00 at 5 % gives 15.00. itemBeforePost calculates vliss once more at post with
        // its own rounding.
        setvlproducao();
        if (ligado("boiss"))
          i.field("vliss").setCurrency(
              Currency::fromDouble(campos::moeda(i, "vltotal").toDouble() * (f.isNull() ? 0 : f.asDouble()) / 100.0));
      },
      kGrupoItem);
  // A change to one of these fields reruns the markup. The field's own name goes along because
  // CalcularMarkup receives it as the sender, and the write-back of the two discount fields
  // depends on it.
  for (const char* c : {"cdtpicms", "cdtpipi", "alpis", "alcofins", "alirpj", "alcsll", "prlucro",
                        "prdespesaadministrativa", "prdespesafrete", "prdespesacomercial", "prdespesaembalagem",
                        "prdespesaseguro", "vlproducaop", "vldescontoproducao", "vldescontoitem"}) {
    const std::string nome(c);
    i.onValidate(
        c, [this, nome](db::Field&) { CalcularMarkupItem(nome); }, kGrupoItem);
  }
  // These reach the markup indirectly: setvlproducao writes vlproducaop, whose own rule calls
  // CalcularMarkupItem.
  for (const char* c : {"vlmaterial", "vlcusto", "alsimples"})
    i.onValidate(
        c, [this](db::Field&) { setvlproducao(); }, kGrupoItem);
  for (const char* c : {"qtaltura1", "qtlargura1", "qtcomprimento1"})
    i.onValidate(
        c,
        [this, &i](db::Field&) {
          // The dimensions matter to the calculation just for types with bomadeira; elsewhere they
          // are plain data.
          if (ligado("bomadeira")) TControllerComercialOrcamento::setCalculo(i);
        },
        kGrupoItem);
  i.onValidate(
      "qtpeca",
      [this, &i](db::Field&) {
        // Pieces times the multiple gives the quantity, 4 pieces of 2.5 giving 10. The write fires
        // itemQuantidade, so price and totals follow before setCalculo reads the row.
        if (ligado("boitemqtpecamultiplo")) i.field("qtitem").setDouble(campos::num(i, "qtmultiplo") * campos::num(i, "qtpeca"));
        if (ligado("bomadeira")) TControllerComercialOrcamento::setCalculo(i);
      },
      kGrupoItem);
  i.onValidate(
      "qtpeso",
      [&i](db::Field& f) {
        // A weight of zero or less skips the division and leaves vlunitariokg alone; the next
        // CalcularTotaisItem writes zero there.
        const double peso = f.isNull() ? 0 : f.asDouble();
        if (peso > 0) i.field("vlunitariokg").setCurrency(Currency::fromDouble(campos::moeda(i, "vltotal").toDouble() / peso));
      },
      kGrupoItem);

  i.onNewRecord = [this](db::Dataset& d) { itemNewRecord(d); };
  // The first item of a new quotation forces the header to be posted, so that the item hangs on an
  // existing row. Post leaves the header in browse state, hence the edit that lets the user go on
  // typing.
  i.beforeInsert = [this](db::Dataset&) {
    if (ds_.qry.state() != db::Dataset::State::Insert) return;
    ds_.qry.post();
    ds_.qry.edit();
  };
  i.beforePost = [this](db::Dataset& d) { itemBeforePost(d); };
  // Posting or deleting an item changes the quotation's sums. Types with bocalculo are left out of
  // this automatic recalculation, here and in afterDelete.
  i.afterPost = [this](db::Dataset&) {
    if (!ligado("bocalculo")) RecalcularOrcamento();
  };
  i.afterDelete = [this](db::Dataset&) {
    if (!ligado("bocalculo")) RecalcularOrcamento();
  };
  // The available actions and the periodicity rows depend on the current item, so both follow the
  // cursor.
  i.afterScroll = [this](db::Dataset&) {
    ConfigurarAcoesItem();
    FiltrarPeriodicidade();
  };

  // The rows below an item.
  struct Sub {
    // A dataset with its table name. The name also yields the key column and the code generator's
    // argument, so it has to match the table exactly.
    db::Query* q;
    const char* tabela;
  };
  // The same three events are set on all six datasets; differences between them hang on the table
  // name captured by the closure.
  for (Sub s : {Sub{&ds_.qryitorcamentomaterial, "itorcamentomaterial"}, Sub{&ds_.qryitorcamentocusto, "itorcamentocusto"},
                Sub{&ds_.qryitorcamentorecurso, "itorcamentorecurso"}, Sub{&ds_.qryitorcamentofrete, "itorcamentofrete"},
                Sub{&ds_.qryitorcamentodesenho, "itorcamentodesenho"},
                Sub{&ds_.qryitorcamentoperiodicidade, "itorcamentoperiodicidade"}}) {
    // Copied to a string that the closures capture by value, because `s` ends with the loop
    // iteration.
    const std::string tabela = s.tabela;
    s.q->onNewRecord = [this, tabela](db::Dataset& d) {
      d.field("cdempresa").setInt64(session().cdempresa());
      // The key column is "cd" plus the table name, so itorcamentofrete gets cditorcamentofrete.
      d.field("cd" + tabela).setInt64(persistence::TGerar::GerarCodigo(tabela));
      // The link to the parent item. CalcularMarkupItem and pesoDesenhos pick their rows by this
      // column, so a row without it would drop out of both.
      d.field("cditorcamento").setInt64(campos::inteiro(ds_.qrydetail, "cditorcamento"));
      if (tabela == "itorcamentoperiodicidade") TControllerComercialOrcamento::qryitorcamentoperiodicidadeNewRecord(d);
    };
    // A parent item still being inserted is posted before its first sub-row. That runs
    // itemBeforePost, so an item lacking its product code or quantity is stopped here and not
    // later.
    s.q->beforeInsert = [this](db::Dataset&) {
      if (ds_.qrydetail.state() == db::Dataset::State::Insert) ds_.qrydetail.post();
    };
    s.q->beforePost = [](db::Dataset& d) { ui::TRegistro::set_update(d); };
  }
  // The item's weight is derived from its drawings, so it is summed again after each drawing is
  // posted.
  ds_.qryitorcamentodesenho.afterPost = [this](db::Dataset&) { pesoDesenhos(); };
  // A periodicity row that goes changes its item.
  ds_.qryitorcamentoperiodicidade.beforeDelete = [this](db::Dataset&) {
    db::Query& i = ds_.qrydetail;
    if (i.active() && !i.isEmpty() && i.state() == db::Dataset::State::Browse) i.edit();
  };
}

// Defaults of a new item, written with the item rules suspended: otherwise the quantity of 1 would
// run itemQuantidade and the zero price itemUnitario on a row that has no product yet.
void TControllerFormOrcamento::itemNewRecord(db::Dataset& d) {
  db::SuspendHandlers s(d, kGrupoItem);
  d.field("cdempresa").setInt64(session().cdempresa());
  d.field("cditorcamento").setInt64(persistence::TGerar::GerarCodigo("itorcamento"));
  d.field("cdorcamento").setInt64(campos::inteiro(ds_.qry, "cdorcamento"));
  d.field("qtitem").setDouble(1);
  d.field("qtaprovado").setDouble(0);
  d.field("prlucro").setDouble(0);
  // Numbered after the rows present: with three items counted, the new one becomes 4.
  d.field("nusequencia").setInt64(ds_.qrydetail.recordCount() + 1);
  d.field("vlunitario").setCurrency({});
  d.field("vltotal").setCurrency({});
  ui::TRegistro::set_update(d);
  // The item statuses carry no mark for new rows: a new item is open.
  d.field("cdstitorcamento").setInt64(1);
  // The header's quotation number is inherited just when it is filled, so the column otherwise
  // stays null.
  if (!campos::vazio(ds_.qry, "nucotacao")) d.field("nucotacao").setString(ds_.qry.field("nucotacao").asString());
}

// Last check before an item is stored, followed by the amounts that must agree with the final
// total, freight and rates. Whatever it refuses stays unposted.
void TControllerFormOrcamento::itemBeforePost(db::Dataset& i) {
  // Brings the product tab to the front before refusing, so that the user sees the field at fault;
  // `has` covers screens without that tab.
  auto obrigatorio = [this](const char* nome) {
    if (tela_.has("tbsProduto")) tela_.setFocus("tbsProduto");
    recusar("tbv", std::string(nome) + " é um campo obrigatório.");
  };
  // Types with boitemdescricao accept items without a product code, so the code is not demanded
  // there.
  if (!ligado("boitemdescricao") && campos::vazio(i, "cddigitado")) obrigatorio("código do produto");
  // Zero and negative quantities are tested separately because they get different messages: the
  // first counts as not filled in.
  if (campos::num(i, "qtitem") == 0) obrigatorio("quantidade");
  if (campos::num(i, "qtitem") < 0) {
    if (tela_.has("tbsProduto")) tela_.setFocus("tbsProduto");
    recusar("tbv", "A quantidade do item não poder ser um valor negativo.");
  }
  // The header's date fills a gap but does not replace a date typed on the item.
  if (ligado("bodtprventregaitem") && i.field("dtprventrega").isNull() && !ds_.qry.field("dtprventrega").isNull())
    i.field("dtprventrega").setDate(ds_.qry.field("dtprventrega").asDate());
  const Currency total = campos::moeda(i, "vltotal");
  const Currency frete = campos::moeda(i, "vlfrete");
  // IPI is charged on total plus freight: 100.00 and 10.00 at 5 % give 5.50. With cdtpipi 1 the
  // total with IPI becomes 115.50; with another value it is 110.00, although vlipi still holds
  // 5.50.
  const Currency ipi = centavosPar(frete + total, campos::num(i, "alipi"));
  i.field("vlipi").setCurrency(ipi);
  i.field("vltotalcipi").setCurrency(campos::inteiro(i, "cdtpipi") == 1 ? total + ipi + frete : total + frete);
  if (ligado("boiss")) i.field("vliss").setCurrency(centavosPar(total, campos::num(i, "aliss")));
  ui::TRegistro::set_update(i);
}

// Derives the row's totals from quantity, unit price, unit cost, weight, freight and IPI rate. It
// must run after those fields are settled; callers that mute the vlunitario rule have to call it
// themselves.
void TControllerFormOrcamento::CalcularTotaisItem() {
  db::Query& i = ds_.qrydetail;
  const double qt = campos::num(i, "qtitem");
  i.field("vlcustototal").setCurrency(Currency::fromDouble(arredondarItem(campos::moeda(i, "vlcustoproduto").toDouble() * qt)));
  // Example: 12.50 times 3 gives 37.50, and with a weight of 15 the price per kilo below becomes
  // 2.50.
  const double total = arredondarItem(campos::moeda(i, "vlunitario").toDouble() * qt);
  i.field("vltotal").setCurrency(Currency::fromDouble(total));
  const double peso = campos::num(i, "qtpeso");
  // Without a weight the price per kilo is zero, which also avoids the division by zero.
  i.field("vlunitariokg").setCurrency(Currency::fromDouble(peso > 0 ? total / peso : 0));
  const double frete = campos::moeda(i, "vlfrete").toDouble();
  // IPI enters this total just when cdtpipi is 1. itemBeforePost writes the column again at post.
  i.field("vltotalcipi")
      .setCurrency(Currency::fromDouble(campos::inteiro(i, "cdtpipi") == 1 ? total * campos::num(i, "alipi") / 100.0 + total + frete
                                                                    : total + frete));
}

// ICMS value from the total, the base reduction and the rate, followed by the markup, which uses
// it. With a total of 200.00, a reduction of 25 and a rate of 18, the base is 150.00 and the value
// 27.00.
void TControllerFormOrcamento::CalcularVlicmsItem() {
  db::Query& i = ds_.qrydetail;
  const double total = campos::moeda(i, "vltotal").toDouble();
  double base = total;
  const double red = campos::num(i, "alicmsred");
  // The reduction is the percentage taken off the base, not the part that remains; zero or less
  // means the full total is taxed.
  if (red > 0) base = total - arredondarItem(red * total / 100.0);
  // Rate limited to four decimals, as in centavosPar, so stored noise does not reach the amount.
  const double al = std::round(campos::num(i, "alicms") * 10000.0) / 10000.0;
  i.field("vlicms").setCurrency(Currency::fromDouble(al * base / 100.0));
  CalcularMarkupItem("alicms");
}

// ---------------------------------------------------------------- product, quantity, price

// The sale unit of a row: one of the product's two units, priced for it
// (the wholesale price for the second one).
void TControllerFormOrcamento::itemUnidade(db::Field&) {
  // Row sets without the two unit columns have nothing to choose from, so the rule does nothing
  // for them.
  db::Query& i = ds_.qrydetail;
  if (!i.hasField("cdunidadeproduto") || !i.hasField("cdunidade2")) return;
  stock::TModelProduto::qrydetailCDUNIDADEValidate(i, "cdunidade");
}

// Order matters here: the product is checked first, then its data and price are copied, then
// cdproduto and quantity change, and the totals, markup and structure come last because they read
// all of these. A refusal in the checks happens before the row receives anything.
void TControllerFormOrcamento::itemProduto(db::Field& f) {
  db::Query& i = ds_.qrydetail;
  // A blank code, like one that resolves to zero below, ends in core::Abort and carries no
  // message. A code that resolves but has no product row gets a ValidationError with its text.
  if (f.isNull() || core::trimBlanks(f.asString()).empty()) throw core::Abort();
  const std::int32_t cd = stock::TControllerProduto::CodigoProdutoDigitado(f.asString());
  if (cd == 0) throw core::Abort();
  stock::TProduto p;
  if (!carregarProduto(p, cd)) throw core::ValidationError("Código " + f.asString() + " inexistente na tabela PRODUTO");
  // A repeated product is reported, not refused. The search walks a cloned cursor so that the row
  // being edited stays current, and recNo keeps that row from matching itself.
  if (ligado("boitemavisoprodutorepetido")) {
    std::unique_ptr<db::Dataset> c = i.cloneCursor();
    for (c->first(); !c->eof(); c->next())
      if (campos::inteiro(*c, "cdproduto") == cd && c->recNo() != i.recNo()) {
        session().interaction().inform("Produto " + p.nmproduto + " já faz parte do orçamento.");
        break;
      }
  }
  // A production-cost quotation makes what it sells: the product must keep
  // stock as its item type does, and its item type must go into production orders.
  if (ligado("bocalculo")) {
    // The item type's marks steer the two production checks that follow.
    db::Query t(session().confire());
    t.setSql("select nmtpitem, boestoque, boordproducao from tpitem where cdtpitem=:t");
    t.setParam("t", p.cdtpitem);
    t.open();
    // Anything but "S" counts as no, including a null mark and an item type that was not found.
    const auto marca = [&t](const char* c) { return !t.isEmpty() && !t.field(c).isNull() && t.field(c).asString() == "S"; };
    const std::string nmtpitem = t.isEmpty() ? std::string() : t.field("nmtpitem").asString();
    // Item type "09" is exempt. For the others, an item type marked for stock needs a product type
    // marked the same way.
    if (p.cdtpitem != "09" && marca("boestoque") &&
        TGetSQL::getStr("select boestoque from tpproduto where cdempresa=:e and cdtpproduto=:c",
                        empCodItem(p.cdtpproduto)) != "S")
      recusar("tbv", "Produto está configurado com o tipo " +
                         TGetSQL::getStr("select nmtpproduto from tpproduto where cdempresa=:e and cdtpproduto=:c",
                                         empCodItem(p.cdtpproduto)) +
                         "\r" + "como não controla estoque.");
    // Since `marca` is false for an absent item type, a product without a valid one is refused
    // here too.
    if (!marca("boordproducao"))
      recusar("tbv", "Produto está configurado com o tipo  de item " + nmtpitem + "\r" +
                         "que não pode ser usado na ordem de produção.");
  }
  stock::TControllerProduto::CheckDados(p, "orcamento", true);
  // A type with both boiss and boicms takes any product; with boiss alone it takes services, and
  // without boiss it takes everything but services.
  const bool servico = TGetSQL::getStr("select boservico from tpproduto where cdempresa=:e and cdtpproduto=:c",
                                       empCodItem(p.cdtpproduto)) == "S";
  if (!(ligado("boiss") && ligado("boicms"))) {
    if (ligado("boiss") && !servico) recusar("tbv", "Para este tipo de orçamento só é permitido lançar \"SERVIÇO\".");
    if (!ligado("boiss") && servico) recusar("tbv", "Para este tipo de orçamento não é permitido lançar \"SERVIÇO\".");
  }
  // The three dimensions are copied together, and just when the product has a thickness; otherwise
  // those already on the row remain.
  if (p.qtespessura > 0) {
    i.field("qtaltura1").setDouble(p.qtespessura);
    i.field("qtlargura1").setDouble(p.qtlargura);
    i.field("qtcomprimento1").setDouble(p.qtcomprimento);
  }
  // Kept on the row because the qtpeca rule multiplies by it.
  i.field("qtmultiplo").setDouble(p.qtmultiplo);
  i.field("vlcustoproduto").setCurrency(p.vlcusto);
  i.field("nmproduto").setString(p.nmproduto);
  i.field("dsproduto").setString(p.dsproduto);
  // The product's two units, which the row's sale unit must be one of.
  if (i.hasField("cdunidadeproduto")) i.field("cdunidadeproduto").setInt64(p.cdunidade);
  if (i.hasField("cdunidade2")) {
    // Zero stands for no second unit and is stored as null, which also clears the unit of a
    // product chosen earlier.
    if (p.cdunidade2 != 0)
      i.field("cdunidade2").setInt64(p.cdunidade2);
    else
      i.field("cdunidade2").setNull();
  }
  // The limit travels with the row: itemPrDesconto compares against this copy, not against the
  // product.
  i.field("prdescontomaximo").setDouble(p.prdescontomaximo);
  // What the row shows of its product: its tax situation, unit and type names.
  auto mostra = [&i](const char* c, const std::string& v) {
    if (i.hasField(c)) i.field(c).setString(v);
  };
  mostra("nusticmsproduto", p.nusticms);
  mostra("nmunidade", TGetSQL::getStr("select nmunidade from unidade where cdempresa=:e and cdunidade=:c",
                                      empCodItem(p.cdunidade)));
  if (i.hasField("cdtpproduto")) i.field("cdtpproduto").setInt64(p.cdtpproduto);
  mostra("nmtpproduto", TGetSQL::getStr("select nmtpproduto from tpproduto where cdempresa=:e and cdtpproduto=:c",
                                        empCodItem(p.cdtpproduto)));
  // The price: the header's price list, else the grade price with the
  // terms' surcharge, the billing type, the price type.
  if (!precoDaLista(p)) {
    // Used when precoDaLista answered false, because there is no list or the list did not price
    // the product. The sources below run in rising priority: a later one overwrites an earlier
    // one.
    const Currency grade = stock::TControllerProduto::GetValorGrade(
        p, static_cast<std::int32_t>(campos::inteiro(i, "cdtpgradevalor")), std::to_string(campos::inteiro(ds_.qry, "cdcliente")),
        campos::num(i, "qtitem"), 0);
    // No payment terms on the header means no surcharge.
    const double acrescimo =
        campos::vazio(ds_.qry, "cdcondpagto")
            ? 0
            : TGetSQL::getDouble("select pracrescimo from condpagto where cdempresa=:e and cdcondpagto=:c",
                                 empCodItem(campos::inteiro(ds_.qry, "cdcondpagto")));
    // Prices set by the system must not pass through itemUnitario, whose floors and
    // critical-analysis checks are meant for a changed price. The totals are therefore calculated
    // further down.
    Silencio s(*this, "vlunitario");
    // A grade price of 100.00 with a 5 % surcharge gives 105.00. A result of zero leaves the price
    // already on the row.
    const double v = grade.toDouble() + grade.toDouble() * acrescimo / 100.0;
    if (v > 0) i.field("vlunitario").setCurrency(Currency::fromDouble(v));
    // The billing type replaces the price just calculated: the grade price without surcharge when
    // it is marked boavista, the product's vlprazo otherwise.
    if (ligado("boitemvlunitariotpcobranca") && !campos::vazio(ds_.qry, "cdtpcobranca")) {
      const bool avista = TGetSQL::getStr("select boavista from tpcobranca where cdempresa=:e and cdtpcobranca=:c",
                                          empCodItem(campos::inteiro(ds_.qry, "cdtpcobranca"))) == "S";
      i.field("vlunitario").setCurrency(avista ? grade : p.vlprazo);
    }
    // The header's price type has the last word; values other than 1, 2 and 3 keep what the steps
    // above decided.
    switch (campos::inteiro(ds_.qry, "cdtppreco")) {
      case 1: i.field("vlunitario").setCurrency(grade); break;
      case 2: i.field("vlunitario").setCurrency(p.vlatacado); break;
      case 3: i.field("vlunitario").setCurrency(p.vlprazo); break;
      default: break;
    }
  }
  if (i.hasField("qtestoque")) i.field("qtestoque").setDouble(p.qtestoque);
  if (i.hasField("vlprazo")) i.field("vlprazo").setCurrency(p.vlprazo);
  // The margin is copied just for base mode 5; for other modes the row keeps its value.
  if (p.cdmodbcsticms == 5) i.field("almva").setDouble(std::round(p.almva * 10000.0) / 10000.0);
  // The ICMS rate of the customer's state (its internal rate in the company's
  // state, else the interstate one), written past the rate's own rule.
  const auto [uf, regime] = ufRegimeDoCliente(ftela.Ftela.cliente(), campos::inteiro(ds_.qry, "cdcliente"));
  // Without a session object there is no company to ask for the rate, so zero is written.
  if (ligado("boicms")) {
    Silencio a(*this, "alicms");
    const app::TSessao* sessao = app::TSessao::instance();
    i.field("alicms").setDouble(sessao ? sessao->empresa.get_aliquota_destino(uf, sessao->uf) : 0);
  }
  // Must be read before the next line overwrites cdproduto, or the change of product could no
  // longer be seen.
  const bool outro = p.cdproduto != campos::inteiro(i, "cdproduto");
  // Written before the quantity because itemQuantidade loads the product from this field to test
  // the multiple.
  i.field("cdproduto").setInt64(p.cdproduto);
  // A newly chosen product starts at one multiple. Typing the same code again keeps the quantity
  // the user entered.
  if (outro && p.qtmultiplo > 0) i.field("qtitem").setDouble(p.qtmultiplo);
  // Commercial types: the product's tax rule for that state and the customer's
  // tax regime gives the item its substitution data.
  if (!ligado("bocalculo") && !ligado("boiss")) {
    Silencio a(*this, "alicms");
    fiscal::TModelRegraSt::GetRegraSTPedidoOrcamento(i, uf, regime);
  }
  // Price and quantity are settled by now, and the price was written with its rule muted, so this
  // call brings the totals in line.
  CalcularTotaisItem();
  if (ligado("bocalculo")) {
    const TTPOrcamento& t = tipo();
    {
      Silencio a(*this, "prlucro");
      // A profit percentage already on the item is kept; zero counts as not given and takes the
      // type's. The other percentages below are taken from the type every time.
      if (campos::num(i, "prlucro") == 0) i.field("prlucro").setDouble(t.prmarkuplucro);
    }
    i.field("prdespesaadministrativa").setDouble(t.prmarkupdespesaadministrativa);
    i.field("prdespesafrete").setDouble(t.prmarkupfrete);
    i.field("prdespesacomercial").setDouble(t.prmarkupdespesacomercial);
    i.field("prdespesaembalagem").setDouble(t.prmarkupembalagem);
    i.field("prdespesaseguro").setDouble(t.prmarkupseguro);
    // The markup runs with the new percentages first; loading the structure afterwards adds the
    // rows below the item and may set the unit price from its materials.
    CalcularMarkupItem("cddigitado");
    CarregarEstruturaProdutoItem();
  }
}

// Prices the row from the header's price list. False means that no list is set or that
// AtribuirListaPreco did not assign a price; itemProduto then falls back to the grade price.
bool TControllerFormOrcamento::precoDaLista(stock::TProduto& p) {
  const std::int64_t lista = campos::inteiro(ds_.qry, "cdlistapreco");
  if (lista == 0) return false;
  // Loads the list named by the header before listapreco() is handed over below.
  carregarListaPreco(lista);
  // The parameter holds plain pointers to the form's datasets and to the caller's product, so it
  // must not outlive this call.
  TParamAtribuir param;
  param.qry = &ds_.qry;
  param.qrydetail = &ds_.qrydetail;
  param.produto = &p;
  param.listapreco = &listapreco();
  // Keeps itemUnitario out while the list writes the price, which leaves the totals to the caller.
  Silencio s(*this, "vlunitario");
  return TModelListaPreco::AtribuirListaPreco(param);
}

// Checks the new quantity, prices the item again for it and then recalculates totals and markup.
// The quantity comes from the field being validated and is handed to the pricing explicitly.
void TControllerFormOrcamento::itemQuantidade(db::Field& f) {
  db::Query& i = ds_.qrydetail;
  if (f.isNull()) recusar("tbv", "quantidade é um campo obrigatório.");
  const double qt = f.asDouble();
  if (qt < 0) {
    if (tela_.has("tbsProduto")) tela_.setFocus("tbsProduto");
    recusar("tbv", "Quantidade não pode ser NEGATIVO.");
  }
  stock::TProduto p;
  // The quantity must be a whole number of multiples. With a multiple of 2.5, 7 gives 2 whole
  // multiples, or 5, and is refused; 7.5 gives 3 and passes. A multiple of zero means no
  // restriction.
  if (carregarProduto(p, campos::inteiro(i, "cdproduto")) && p.qtmultiplo > 0) {
    const double quociente = std::trunc(qt / p.qtmultiplo);
    // Compared as printed text and not as raw doubles, whose last bits may differ after the
    // division and multiplication.
    if (numeroTexto(quociente * p.qtmultiplo) != numeroTexto(qt))
      recusar("tbv", "Prencher produto com quantidade de múltiplo de " + numeroTexto(p.qtmultiplo) + ".");
  }
  // p.cdproduto is zero when no product was loaded, so this also skips rows without a product.
  // Production-cost types and quotations with a price list do not take the grade price here.
  if (!ligado("bocalculo") && p.cdproduto != 0 && campos::inteiro(ds_.qry, "cdlistapreco") == 0) {
    const Currency grade = stock::TControllerProduto::GetValorGrade(
        p, static_cast<std::int32_t>(campos::inteiro(i, "cdtpgradevalor")), std::to_string(campos::inteiro(ds_.qry, "cdcliente")), qt,
        static_cast<std::int32_t>(campos::inteiro(i, "cdunidade")));
    const double acrescimo =
        campos::vazio(ds_.qry, "cdcondpagto")
            ? 0
            : TGetSQL::getDouble("select pracrescimo from condpagto where cdempresa=:e and cdcondpagto=:c",
                                 empCodItem(campos::inteiro(ds_.qry, "cdcondpagto")));
    const double v = grade.toDouble() + grade.toDouble() * acrescimo / 100.0;
    // A grade without a price must not wipe out the price already on the row.
    if (v > 0) {
      Silencio s(*this, "vlunitario");
      i.field("vlunitario").setCurrency(Currency::fromDouble(v));
    }
  }
  // The header's price list prices the new quantity, whatever the type.
  if (p.cdproduto != 0) precoDaLista(p);
  // Needed even when the price changed above, because itemUnitario was muted and did not calculate
  // the totals.
  CalcularTotaisItem();
  CalcularMarkupItem("qtitem");
}

// Guards a unit price that was typed or written by an unmuted step, then renews the totals. Rows
// without a product skip the two floors but not the critical analysis.
void TControllerFormOrcamento::itemUnitario(db::Field& f) {
  db::Query& i = ds_.qrydetail;
  if (f.isNull()) recusar("tbv", "valor unitário é um campo obrigatório.");
  const Currency v = f.asCurrency();
  stock::TProduto p;
  if (carregarProduto(p, campos::inteiro(i, "cdproduto"))) {
    // A minimum of zero means none is set. A price equal to the minimum passes.
    if (ligado("boitemvlminimo") && p.vlminimo > Currency() && p.vlminimo > v)
      recusar("tbv", "Valor unitário não pode ser menor que o valor mínimo de venda do produto.");
    // Here the product's selling price itself is the floor: equal is accepted, one step below is
    // refused.
    if (ligado("boitemvlunitariomaiorvenda") && v < p.vlvenda)
      recusar("tbv", "Valor unitário não pode ser menor que o valor de venda do produto.");
  }
  // A price of zero skips this, so an item can exist before its analysis. Any price above zero
  // needs an analysis that was made and that did not reject the item.
  if (v > Currency() && ligado("boitemanalisecritica")) {
    const std::string item = std::to_string(campos::inteiro(i, "cditorcamento"));
    if (!TModelOrcamento::AnaliseCriticaItemFoiFeito(item)) recusar("tbv", "Análise crítica do item não foi feita.");
    if (TModelOrcamento::AnaliseCriticaItemRestrita(item)) recusar("tbv", "Análise crítica do item foi reprovada.");
  }
  CalcularTotaisItem();
}

// ---------------------------------------------------------------- discount and surcharge

void TControllerFormOrcamento::AprovarDescontoItem() {
  // Asks for a user's approval of the percentage on the row and records it there. It comes back
  // with the approval fields filled; otherwise the discount is refused.
  db::Query& i = ds_.qrydetail;
  const double pr = campos::num(i, "prdesconto");
  const AprovacaoDesconto a =
      aprovarDescontoComTexto("Favor informar usuario e senha para aprovar desconto acima do permitido", pr);
  if (!a.aprovado) {
    // The approval's own reason takes precedence; the general message with the product's limit is
    // for when none was given.
    if (!a.recusa.empty()) recusar("tbv", a.recusa);
    recusar("tbv", "Valor do desconto não pode ser maior que a porcentagem de desconto permitido para o produto (" +
                       app::formatNumber("###,###,##0.000", campos::num(i, "prdescontomaximo")) + " %).");
  }
  // Who approved, on which computer, when and up to what percentage. prdescontoaprovado then acts
  // as the new ceiling, so itemPrDesconto does not ask again for the same or a smaller discount.
  i.field("cdusuariodesconto").setInt64(a.cdusuario);
  i.field("cdcomputadordesconto").setInt64(session().cdcomputador());
  i.field("tsdesconto").setDateTime(app::TXDataHora::tsBanco());
  i.field("prdescontoaprovado").setDouble(pr);
}

// Holds the percentage against the limits, then derives the amount. itemVlDesconto also passes
// through here by writing prdesconto, so a discount typed as an amount meets the same limits.
void TControllerFormOrcamento::itemPrDesconto(db::Field& f) {
  db::Query& i = ds_.qrydetail;
  const double pr = f.isNull() ? 0 : f.asDouble();
  const double aprovado = campos::num(i, "prdescontoaprovado");
  const double maximo = campos::num(i, "prdescontomaximo");
  // With a maximum of 5 and nothing approved, 8 needs approval; once 8 is approved, 7 passes and 9
  // asks again. A maximum of zero means no limit.
  if (ligado("boitemdescontomaximo") && pr > aprovado && maximo > 0 && maximo < pr) {
    stock::TProduto p;
    const bool promocional =
        carregarProduto(p, campos::inteiro(i, "cdproduto")) &&
        TGetSQL::getStr("select bodescontopromocional from tpproduto where cdempresa=:e and cdtpproduto=:c",
                        empCodItem(p.cdtpproduto)) == "S";
    if (promocional) {
      // The promotion is looked up for the quotation's issue date; DtBanco steps in while the
      // header has none.
      const core::Date emissao = ds_.qry.field("dtemissao").isNull() ? app::TXDataHora::DtBanco()
                                                                      : ds_.qry.field("dtemissao").asDate();
      const double promo = stock::TModelProduto::PorcentagemDescontoPromocional(p.cdproduto, emissao);
      // Without a promotion the usual approval applies. With one, its percentage is a hard limit
      // that no approval lifts: at 10, a discount of 8 passes without asking and 12 is refused.
      if (promo <= 0) AprovarDescontoItem();
      else if (promo < pr)
        recusar("tbv",
                "Valor do desconto não pode ser maior que a porcentagem de desconto PROMOCIONAL permitido para o "
                "produto (" +
                    app::formatNumber("###,###,##0.000", promo) + " %).");
    } else {
      AprovarDescontoItem();
    }
  }
  // Muted so that itemVlDesconto does not turn the amount back into a percentage. 10 % of 250.00
  // gives 25.00.
  Silencio s(*this, "vldesconto");
  i.field("vldesconto").setCurrency(Currency::fromDouble(pr * campos::moeda(i, "vltotal").toDouble() / 100.0));
}

// The reverse direction: the percentage follows from the typed amount, and the typed amount is
// kept exactly.
void TControllerFormOrcamento::itemVlDesconto(db::Field& f) {
  db::Query& i = ds_.qrydetail;
  const Currency v = f.isNull() ? Currency() : f.asCurrency();
  const Currency total = campos::moeda(i, "vltotal");
  if (v > total) {
    // With a negative total the comparison says nothing useful, so the value is accepted and no
    // percentage is derived.
    if (total < Currency()) return;
    recusar("tbv", "Valor do desconto não pode ser maior do que o valor total do item.");
  }
  if (!total.isZero()) {
    const double pr = v.toDouble() * 100.0 / total.toDouble();
    // The tolerance skips the write when the percentage already matches, which saves another round
    // through the limits.
    if (std::fabs(pr - campos::num(i, "prdesconto")) > 1e-9) {
      // Left unmuted so that itemPrDesconto checks the limits. That rule also writes vldesconto
      // from the percentage, so the typed amount is put back right after: 1.00 on 3.00 is 33.33...
      // %, and the field must still say 1.00.
      i.field("prdesconto").setDouble(pr);
      Silencio s(*this, "vldesconto");
      i.field("vldesconto").setCurrency(v);
    }
  } else {
    // No percentage can be derived from a total of zero, so it is set to zero without running its
    // rule.
    Silencio s(*this, "prdesconto");
    i.field("prdesconto").setDouble(0);
  }
  CalcularMarkupItem("vldesconto");
}

// Counterpart of itemVlDesconto for surcharges. It has no maximum to approve; the amount just may
// not exceed the item's total, and a negative total ends the rule early.
void TControllerFormOrcamento::itemVlAcrescimo(db::Field& f) {
  db::Query& i = ds_.qrydetail;
  const Currency v = f.isNull() ? Currency() : f.asCurrency();
  const Currency total = campos::moeda(i, "vltotal");
  if (v > total) {
    if (total < Currency()) return;
    recusar("tbv", "Valor do acrescimo não pode ser maior do que o valor total do item.");
  }
  Silencio s(*this, "pracrescimo");
  if (total.isZero()) i.field("pracrescimo").setDouble(0);
  else {
    // A surcharge of 15.00 on 300.00 gives 5 %. It is written just when it differs from the stored
    // one by more than the tolerance.
    const double pr = v.toDouble() * 100.0 / total.toDouble();
    if (std::fabs(pr - campos::num(i, "pracrescimo")) > 1e-9) i.field("pracrescimo").setDouble(pr);
  }
  CalcularMarkupItem("vlacrescimo");
}

// ---------------------------------------------------------------- delivery

void TControllerFormOrcamento::itemEntrega(db::Field& f) {
  db::Query& i = ds_.qrydetail;
  // Date and lead time derive each other, so the other field's rule is muted here and in
  // itemPrazo; without that each write would set off the opposite one.
  Silencio s(*this, "nuprazoentrega");
  // No delivery date, no issue date or a delivery before the issue all count as a lead time of
  // zero days.
  if (f.isNull() || ds_.qry.field("dtemissao").isNull() || f.asDate() < ds_.qry.field("dtemissao").asDate()) {
    i.field("nuprazoentrega").setInt64(0);
    return;
  }
  // Milliseconds divided by those of a day: issued on the 10th and due on the 25th of the same
  // month gives 15.
  const double d = static_cast<double>(f.asDate().dateTime().ms() - ds_.qry.field("dtemissao").asDate().dateTime().ms()) /
                   86400000.0;
  // Whole days, rounded down; the small addition keeps a quotient just under a whole number from
  // losing a day.
  i.field("nuprazoentrega").setInt64(static_cast<std::int64_t>(std::floor(d + 1e-9)));
}

// Delivery date from the lead time: 15 days on an issue date of the 10th gives the 25th. Negative
// values are refused.
void TControllerFormOrcamento::itemPrazo(db::Field& f) {
  db::Query& i = ds_.qrydetail;
  const std::int64_t dias = f.isNull() ? 0 : f.asInt64();
  if (dias < 0) recusar("tbv", "Prazo de entrega não pode ser negativo.");
  Silencio s(*this, "dtprventrega");
  // Zero days clears the date instead of setting it to the issue date, and without an issue date
  // there is nothing to count from.
  if (dias == 0 || ds_.qry.field("dtemissao").isNull()) i.field("dtprventrega").setNull();
  else i.field("dtprventrega").setDate(core::Date(ds_.qry.field("dtemissao").asDate().dateTime().addDays(dias)));
}

// ---------------------------------------------------------------- reuse by drawing

namespace {

// One dialog for the whole program, held in a function-local static that is created on first use.
// It stays empty until setDesenhoOrcamento installs one.
DesenhoOrcamento& desenhoDialogo() {
  static DesenhoOrcamento d;
  return d;
}

}  // namespace

// Replaces whatever dialog was installed before; passing an empty one switches the choice off.
void setDesenhoOrcamento(DesenhoOrcamento dialogo) { desenhoDialogo() = std::move(dialogo); }

// When the type allows reuse, a typed drawing offers the items that already carry it and copies
// the chosen item's rows. Zero from ItemDoDesenho means that the drawing is kept and nothing is
// copied.
void TControllerFormOrcamento::itemDesenho(db::Field& f) {
  if (f.isNull() || !ligado("boitemdesenhoanterior")) return;
  db::Query& i = ds_.qrydetail;
  const std::int32_t escolhido = ItemDoDesenho(static_cast<std::int32_t>(campos::inteiro(i, "cditorcamento")),
                                               f.asString(), campos::inteiro(i, "cdproduto"));
  if (escolhido != 0) CopiarDesenhoDataset(escolhido);
}

// Decides, with the user, which earlier item to copy for a drawing. It changes no data; zero
// covers a blank drawing, no match, a refusal, no choice and a source that cannot be read.
std::int32_t ItemDoDesenho(std::int32_t cditorcamento, const std::string& desenho, std::int64_t cdproduto) {
  if (core::trimBlanks(desenho).empty()) return 0;
  // Searches the whole company for the exact drawing text, leaving out the item being edited,
  // which would otherwise find itself.
  if (TGetSQL::getInt("select count(*) from itorcamento where cdempresa=:e and cditorcamento<>:i and dsdesenho=:d",
                      {{"e", session().cdempresa()}, {"i", cditorcamento}, {"d", desenho}}) == 0)
    return 0;
  core::Interaction& pessoa = session().interaction();
  if (!pessoa.confirm("Existem orçamentos com este desenho.\rDeseja visualizá-los?")) return 0;
  const std::int32_t escolhido = EscolherDesenhoOrcamento(cditorcamento, desenho, true);
  if (escolhido == 0) return 0;
  // Choosing an item in the dialog is not yet consent to copy, so this second question follows; an
  // answer of No ends with zero.
  if (pessoa.ask(core::MessageKind::Confirmation, "Deseja copiar os dados do item do orçamento selecionado?",
                 core::ButtonYes | core::ButtonNo) == core::ButtonNo)
    return 0;
  TITOrcamento origem;
  if (!origem.Select(session().cdempresa(), escolhido)) return 0;
  // The extra question arises when the current item already has a product and the source has
  // another one. An item without a product takes the copy without it.
  if (cdproduto != 0 && origem.cdproduto != cdproduto &&
      !pessoa.confirm("Este item do orçamento é de outro produto.\rDeseja copiar assim mesmo?"))
    return 0;
  return escolhido;
}

std::int32_t EscolherDesenhoOrcamento(std::int32_t cditorcamento, const std::string& dsdesenho, bool copiar) {
  // With no dialog installed the answer is zero, which callers read as nothing chosen.
  return desenhoDialogo() ? desenhoDialogo()(cditorcamento, dsdesenho, copiar) : 0;
}

// Copies the rows below the source item into the current one. False means that the source could
// not be read, and then the closing edit and post do not happen.
bool TControllerFormOrcamento::CopiarDesenhoDataset(std::int32_t cdorigem) {
  db::Query& i = ds_.qrydetail;
  // The item is posted first so that the copied rows have a stored parent to hang on.
  if (i.state() == db::Dataset::State::Insert) i.post();
  if (!CopiarLinhasDesenho(cdorigem, ds_.qryitorcamentomaterial, ds_.qryitorcamentocusto, ds_.qryitorcamentorecurso))
    return false;
  // Editing and posting the item runs its post rules over the new rows, including the quotation's
  // recalculation where the type calls for it.
  if (!i.editing()) i.edit();
  i.post();
  return true;
}

// Copies materials, costs and resources; freight and drawings stay behind. The target datasets are
// parameters, so callers outside the quotation form can use it with their own.
bool CopiarLinhasDesenho(std::int32_t cdorigem, db::Query& material, db::Query& custo, db::Query& recurso) {
  TITOrcamento origem;
  if (!origem.Select(session().cdempresa(), cdorigem)) return false;
  // Select brings the item alone; its detail lists are empty until this call.
  origem.LerDetalhes();
  // Appends one row and fills the named columns. Keys are left out of the lists on purpose of the
  // new row's own handler, which gives it a new key and the current parent.
  auto copiar = [](const persistence::TPersistentObject& r, db::Query& q, std::initializer_list<const char*> campos) {
    q.append();
    for (const char* c : campos) {
      const persistence::Column* col = r.meta().find(c);
      // A column unknown to the source or absent from the target is skipped, so the lists may name
      // more than a given dataset carries.
      if (!col || q.fieldIndex(c) < 0) continue;
      const core::Value v = r.SqlValue(*col);
      // Nulls are not written, so a default set on the new row survives.
      if (std::holds_alternative<core::Null>(v)) continue;
      q.field(c).setValue(v);
    }
    q.post();
  };
  for (const auto& m : origem.itorcamentomaterial.items)
    copiar(*m, material,
           {"cddigitado", "cdproduto", "dsposicao", "borecuperaicms", "borecuperaipi", "borecuperapis",
            "borecuperacofins", "dsformula", "dsobservacao", "cdmaterial", "cdforma", "qtitem", "qtpesounitario",
            "qtpeca", "alicms", "alipi", "alpis", "alcofins", "nufator", "vlunitario", "vltotal", "vlicms", "vlipi",
            "vlfrete", "vlfinal", "vlpis", "vlcofins", "vldiferencial", "nusequencia"});
  for (const auto& c : origem.itorcamentocusto.items)
    copiar(*c, custo,
           {"cddigitado", "cdproduto", "dsobservacao", "cdunidade", "qtdias", "qtitem", "nufator", "vlunitario",
            "vltotal", "vlfinal"});
  for (const auto& r : origem.itorcamentorecurso.items)
    copiar(*r, recurso,
           {"cdtpduracao", "cdtpequipamento", "qtpreparacao", "qtoperacao", "vlpreparacao", "vloperacao",
            "vltotaloperacao", "vltotalpreparacao", "vltotal", "dsobservacao", "nusequencia"});
  return true;
}

// ---------------------------------------------------------------- production cost

void TControllerFormOrcamento::setvlproducao() {
  // Two parallel sums over materials, costs, preparation and operation, one for the plain columns
  // and one for those ending in p. For example 100.00, 20.00, 5.00 and 15.00 give 140.00. Writing
  // vlproducaop fires its rule and with it the markup.
  db::Query& i = ds_.qrydetail;
  i.field("vlproducao").setCurrency(campos::moeda(i, "vlmaterial") + campos::moeda(i, "vlcusto") + campos::moeda(i, "vlpreparacao") +
                                    campos::moeda(i, "vloperacao"));
  i.field("vlproducaop").setCurrency(campos::moeda(i, "vlmaterialp") + campos::moeda(i, "vlcustop") + campos::moeda(i, "vlpreparacaop") +
                                     campos::moeda(i, "vloperacaop"));
}

// Rebuilds the item as an object from the current row and its sub-rows, lets it calculate the
// markup and writes the resulting values and rates back. `campo` names the field that started it.
// Types without boitemcusto are left untouched.
void TControllerFormOrcamento::CalcularMarkupItem(const std::string& campo) {
  if (!ligado("boitemcusto")) return;
  db::Query& i = ds_.qrydetail;
  // Many columns written back below have rules that call this method, so validation stays off for
  // the whole run; otherwise it would re-enter itself.
  DesligarValidacao();
  struct Fim {
    TControllerFormOrcamento& c;
    // The destructor turns validation back on however the method ends, including by an exception.
    ~Fim() { c.LigarValidacao(); }
  } fim{*this};
  TITOrcamento item;
  item.Select(i);
  const std::int64_t cd = item.cditorcamento;
  // The sub-row datasets may hold rows of several items, so each row is matched against this
  // item's code; a row without a code is ignored.
  auto doItem = [cd](const db::Dataset& d) { return !d.field("cditorcamento").isNull() && d.field("cditorcamento").asInt64() == cd; };
  // Reads through a cloned cursor, which leaves the visible position where the user had it. A
  // dataset that is not open contributes no rows.
  auto ler = [&](db::Query& q, auto& lista) {
    if (!q.active()) return;
    std::unique_ptr<db::Dataset> c = q.cloneCursor();
    for (c->first(); !c->eof(); c->next()) {
      if (!doItem(*c)) continue;
      auto* r = lista.New();
      r->Select(*c);
    }
  };
  ler(ds_.qryitorcamentorecurso, item.itorcamentorecurso);
  ler(ds_.qryitorcamentofrete, item.itorcamentofrete);
  ler(ds_.qryitorcamentocusto, item.itorcamentocusto);
  ler(ds_.qryitorcamentomaterial, item.itorcamentomaterial);
  MarkupOpcoes o = opcoesMarkup(tipo(), item.cdproduto);
  // Lower case, because the comparisons with the discount fields below are made against lower-case
  // names.
  o.anmsender = core::lowerAscii(campo);
  item.CalcularMarkup(o);
  // The calculation can start while the row is merely being browsed, and fields cannot be written
  // in that state.
  if (!i.editing()) i.edit();
  for (const persistence::Column* c : item.meta().columns()) {
    const std::string& n = c->name();
    if (c->has(persistence::Pk) || c->has(persistence::Ignore)) continue;
    // Value and rate columns that the prefix test would let through but that must keep what the
    // row holds, such as the material and cost sums that went into the calculation.
    static const std::set<std::string> fora = {"vlmaterial", "vlmaterialp", "vlcusto", "vlcustop", "vlrecurso",
                                               "vlrecursop", "vlpreparacao", "vlpreparacaop", "vloperacao",
                                               "vloperacaop", "qthora", "qthorap", "qtpreparacao", "qtpreparacaop",
                                               "qtoperacao", "qtoperacaop", "vlfreteitem", "vlfreteitemp",
                                               "alirpj2", "alcsll2", "vlirpjp2", "vlcsllp2"};
    // Results are the columns starting with vl or al. Quantities, percentages, codes and texts are
    // the user's input and are not written back.
    const bool escrito = n.rfind("vl", 0) == 0 || n.rfind("al", 0) == 0;
    if (!escrito || fora.count(n)) continue;
    // The two discount columns derive each other. When vldescontoitem was typed,
    // vldescontoproducao is written and the typed one kept, and the reverse; for any other sender
    // both stay as they are.
    if (n == "vldescontoproducao" && o.anmsender != "vldescontoitem") continue;
    if (n == "vldescontoitem" && o.anmsender != "vldescontoproducao") continue;
    const int idx = i.fieldIndex(n);
    if (idx < 0) continue;
    i.field(idx).setValue(item.SqlValue(*c));
  }
  // Still inside the guarded scope, so the totals follow the calculated unit price without firing
  // any field rule.
  CalcularTotaisItem();
}

// Materials, resources and costs of the product's structure, per unit of the
// markup multiplier: the structure's quantities as they are, or times the
// item's quantity when the item is priced as one piece.
void TControllerFormOrcamento::CarregarEstruturaProdutoItem() {
  // Appends the structure's rows below the item and derives a unit price from the materials. It
  // runs for types with bocalculo or boitemmaterialmetodoprocesso and relies on cdproduto and
  // qtitem being set already.
  if (!ligado("bocalculo") && !ligado("boitemmaterialmetodoprocesso")) return;
  db::Query& i = ds_.qrydetail;
  const bool peca = ligado("bocaldeiraria");
  const double qt = campos::num(i, "qtitem");
  // For an item of 4 and a structure quantity of 2.5, a bocaldeiraria type gets rows of 10, the
  // other types rows of 2.5.
  const double fator = peca ? qt : 1.0;
  // Appending a sub-row can post the item, so its post and scroll handlers are taken off
  // meanwhile; otherwise checks and recalculation would run on a half-loaded structure.
  auto eventos = std::make_tuple(std::exchange(i.afterPost, nullptr), std::exchange(i.beforePost, nullptr),
                                 std::exchange(i.afterScroll, nullptr));
  struct Fim {
    db::Query& i;
    decltype(eventos)& e;
    // Puts the handlers back on every way out. `fim` is declared after `eventos` and so is
    // destroyed first, while the saved handlers still exist.
    ~Fim() {
      i.afterPost = std::move(std::get<0>(e));
      i.beforePost = std::move(std::get<1>(e));
      i.afterScroll = std::move(std::get<2>(e));
    }
  } fim{i, eventos};
  const std::int64_t cdproduto = campos::inteiro(i, "cdproduto");
  db::Query m(session().confire());
  // The left join keeps a material whose product row is absent; it comes in without a selling
  // price. The order by key keeps the structure's own sequence.
  m.setSql(
      "select s.*, pm.vlvenda as vlvendamaterial from itprodutomaterial s left join produto pm on "
      "pm.cdempresa=s.cdempresa and pm.cdproduto=s.cdprodutomaterial where s.cdempresa=:e and s.cdproduto=:p "
      "order by s.cditprodutomaterial");
  m.setParam("e", session().cdempresa());
  m.setParam("p", cdproduto);
  m.open();
  double soma = 0;
  db::Query& mat = ds_.qryitorcamentomaterial;
  for (m.first(); !m.eof(); m.next()) {
    mat.append();
    mat.field("cddigitado").setString(m.field("cddigitado").asString());
    mat.field("cdproduto").setInt64(campos::inteiro(m, "cdprodutomaterial"));
    // Zero means no material or form, so the column is left unset; a zero code would point to
    // nothing.
    if (campos::inteiro(m, "cdmaterial") != 0) mat.field("cdmaterial").setInt64(campos::inteiro(m, "cdmaterial"));
    if (campos::inteiro(m, "cdforma") != 0) mat.field("cdforma").setInt64(campos::inteiro(m, "cdforma"));
    for (const char* c : {"dsposicao", "borecuperaicms", "borecuperaipi", "borecuperapis", "borecuperacofins",
                          "dsformula", "dsobservacao"})
      if (!m.field(c).isNull()) mat.field(c).setString(m.field(c).asString());
    for (const char* c : {"alicms", "alipi", "alpis", "alcofins"}) mat.field(c).setDouble(campos::num(m, c));
    // The three quantities scale by the same factor, which keeps them consistent with one another.
    const double q = fator * campos::num(m, "qtitem");
    mat.field("qtitem").setDouble(q);
    mat.field("qtpesounitario").setDouble(fator * campos::num(m, "qtpesounitario"));
    mat.field("qtpeca").setDouble(fator * campos::num(m, "qtpeca"));
    // Materials are valued at the current selling price of their own product, not at a price kept
    // in the structure.
    const Currency unitario = campos::moeda(m, "vlvendamaterial");
    mat.field("vlunitario").setCurrency(unitario);
    const Currency total = Currency::fromDouble(unitario.toDouble() * q);
    mat.field("vltotal").setCurrency(total);
    mat.post();
    // Adds up the row totals for the unit price at the end: per unit, or for the whole quantity
    // when the factor was the quantity.
    soma += total.toDouble();
  }
  db::Query r(session().confire());
  // Resources switched off in the structure are left out, and the rest arrive in working sequence.
  r.setSql("select * from itprodutorecurso where cdempresa=:e and cdproduto=:p and boativado='S' order by nusequencia");
  r.setParam("e", session().cdempresa());
  r.setParam("p", cdproduto);
  r.open();
  db::Query& rec = ds_.qryitorcamentorecurso;
  for (r.first(); !r.eof(); r.next()) {
    rec.append();
    rec.field("cdtpequipamento").setInt64(campos::inteiro(r, "cdtpequipamento"));
    if (campos::inteiro(r, "cdtpduracao") != 0) rec.field("cdtpduracao").setInt64(campos::inteiro(r, "cdtpduracao"));
    rec.field("qtpreparacao").setDouble(fator * campos::num(r, "qtpreparacao"));
    rec.field("qtoperacao").setDouble(fator * campos::num(r, "qtoperacao"));
    if (!r.field("dsobservacao").isNull()) rec.field("dsobservacao").setString(r.field("dsobservacao").asString());
    rec.field("nusequencia").setInt64(campos::inteiro(r, "nusequencia"));
    rec.field("vltotaloperacao").setCurrency({});
    rec.post();
  }
  db::Query c(session().confire());
  // As with the materials, price and unit come from the cost's own product through a left join. No
  // order is asked for, so none should be relied on.
  c.setSql(
      "select s.*, pc.vlvenda as vlvendacusto, pc.cdunidade as cdunidadecusto from itprodutocusto s left join produto "
      "pc on pc.cdempresa=s.cdempresa and pc.cdproduto=s.cdprodutocusto where s.cdempresa=:e and s.cdproduto=:p");
  c.setParam("e", session().cdempresa());
  c.setParam("p", cdproduto);
  c.open();
  db::Query& cus = ds_.qryitorcamentocusto;
  for (c.first(); !c.eof(); c.next()) {
    cus.append();
    cus.field("cdproduto").setInt64(campos::inteiro(c, "cdprodutocusto"));
    cus.field("cddigitado").setString(c.field("cddigitado").asString());
    cus.field("qtitem").setDouble(fator * campos::num(c, "qtitem"));
    cus.field("vlunitario").setCurrency(campos::moeda(c, "vlvendacusto"));
    if (campos::inteiro(c, "cdunidadecusto") != 0) cus.field("cdunidade").setInt64(campos::inteiro(c, "cdunidadecusto"));
    cus.field("vltotal").setCurrency({});
    cus.post();
  }
  // The unit price: the materials' total per unit of the multiplier, for the
  // whole item, divided by its quantity.
  if (soma > 0 && qt > 0) {
    // Reached when there is a material total and a positive quantity, so the division below is
    // sound and a structure without prices does not wipe out the item's price.
    if (!i.editing()) i.edit();
    // For a quantity of 4, rows already multiplied might sum to 100.00 and give 100.00 / 4 =
    // 25.00; rows per unit sum to 25.00 and give 25.00 * 4 / 4 = 25.00. Both routes end at the
    // price of one unit.
    const double multiplicador = peca ? 1.0 : qt;
    // Field rules are still active here, so itemUnitario applies the price floors and renews the
    // totals.
    i.field("vlunitario").setCurrency(Currency::fromDouble(soma * multiplicador / qt));
  }
}

// Drawing weights of 1.5 and 2.5 on an item of 3 give qtpesop 4 and qtpeso 12. The sum is taken
// through a cloned cursor and limited to the current item's rows; writing qtpeso also refreshes
// the price per kilo.
void TControllerFormOrcamento::pesoDesenhos() {
  db::Query& i = ds_.qrydetail;
  db::Query& d = ds_.qryitorcamentodesenho;
  const std::int64_t cd = campos::inteiro(i, "cditorcamento");
  double soma = 0;
  std::unique_ptr<db::Dataset> c = d.cloneCursor();
  for (c->first(); !c->eof(); c->next())
    if (campos::inteiro(*c, "cditorcamento") == cd) soma += campos::num(*c, "qtpeso");
  if (!i.editing()) i.edit();
  i.field("qtpesop").setDouble(soma);
  i.field("qtpeso").setDouble(campos::num(i, "qtitem") * soma);
}

// ---------------------------------------------------------------- price list at save

void TControllerFormOrcamento::ValidarListaPreco() {
  TOrcamento& o = ftela.Ftela;
  if (o.cdlistapreco == 0) return;
  const db::Params l = empCodItem(o.cdlistapreco);
  // A quotation exactly at the list's minimum passes; just a lower total is refused.
  const Currency minimo = TGetSQL::getCurr("select vlminimo from listapreco where cdempresa=:e and cdlistapreco=:c", l);
  if (minimo > o.vltotal)
    throw core::ValidationError("Valor do orcamento (R$ " + app::formatNumber("###,###,##0.00", o.vltotal) + ") " +
                                "não pode ser menor que o valor mínimo " + "R$" + " " +
                                app::formatNumber("###,###,##0.00", minimo) + " da lista de preço.");
  const std::string nmlista =
      TGetSQL::getStr("select nmlistapreco from listapreco where cdempresa=:e and cdlistapreco=:c", l);
  // The list's lines are read once, before the loop, and serve all items.
  TitlistaprecoList linhas;
  linhas.Ler(o.cdlistapreco, "cdlistapreco");
  for (const auto& it : o.itorcamento.items) {
    // Both checks answer zero when the item is within bounds; a positive answer is the limit that
    // was exceeded and goes into the message.
    const double dmax = linhas.CheckDescontoMaximo(it->cdproduto, it->prdesconto);
    const double amax = linhas.CheckAcrescimoMaximo(it->cdproduto, it->pracrescimo);
    const std::string produto =
        "Produto " + it->cddigitado + " - " +
        TGetSQL::getStr("select nmproduto from produto where cdempresa=:e and cdproduto=:c", empCodItem(it->cdproduto)) +
        "\r";
    const std::string lista = "\rda lista de preco " + std::to_string(o.cdlistapreco) + " - " + nmlista + ".";
    if (dmax > 0)
      throw core::ValidationError(produto + "está com a % de desconto acima do desconto máximo (" + numeroTexto(dmax) +
                                  ")" + lista);
    if (amax > 0)
      throw core::ValidationError(produto + "está com a % de desconto acima do acréscimo máximo (" + numeroTexto(amax) +
                                  ")" + lista);
  }
}

void TControllerFormOrcamento::ValidarListaPrecoRepresentante() {
  TOrcamento& o = ftela.Ftela;
  // Without a representative or a price list there is no pair to check, so the quotation passes.
  if (o.cdrepresentante == 0 || o.cdlistapreco == 0) return;
  if (masterdata::TrepresentantelistaprecoList::Permite(o.cdrepresentante, o.cdlistapreco)) return;
  // Needed just for the name in the message, so the lookup costs nothing when the list is
  // permitted.
  const db::Params r = empCodItem(o.cdrepresentante);
  throw core::ValidationError(
      "A lista preço " +
      TGetSQL::getStr("select nmlistapreco from listapreco where cdempresa=:e and cdlistapreco=:c",
                      empCodItem(o.cdlistapreco)) +
      " " + "não é permitido para o representante " +
      TGetSQL::getStr("select nmrepresentante from representante where cdempresa=:e and cdrepresentante=:c", r) + ".");
}

}  // namespace orvane::sales
