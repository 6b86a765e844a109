// The detail rules of the service-order form: the items' product, price,
// cost and markup, taxes and discounts, the outside services, the accessories
// and defects, and the header totals recomputed from the lists.
#include "core/errors.h"
#include "core/text.h"
#include "persistence/rotina/xregistro.h"
#include "platform/db/query.h"
#include "services/orders/controller/form_ordserv.h"
#include "services/orders/controller/ordserv.h"
#include "services/orders/orm/ordserv.h"
#include "stock/products/controller/produto.h"
#include "stock/products/orm/produto.h"

namespace orvane::services {

namespace db = platform::db;
using core::Currency;

namespace {

// Attaches the rules of the detail lists and works the header totals out from them. A typed
// product code is resolved and priced, a change of quantity, cost or markup can reprice the row,
// and the handler before posting settles its total and taxes. RecalcularTotais reads the header
// and both priced lists into a TOrdServ, lets it calculate and writes the results back to the
// datasets. Many of these writes land on fields that other rules watch, so the handlers sit in
// separate groups that are suspended around them.
constexpr const char* kRegrasItens = TControllerFormOrdserv::kGrupoItens;
constexpr const char* kCustoItem = "custo-itordserv";
// Apart from the product group, so a discount rule can write its partner field silently while the
// product and tax rules stay attached.
constexpr const char* kDescontoItem = "desconto-itordserv";

// A column the dataset lacks counts as null, so the two readers below give zero for a missing,
// null or blank field alike.
bool nuloOs(const db::Dataset& ds, const char* c) {
  return !ds.hasField(c) || ds.field(c).isNull() || core::trimBlanks(ds.field(c).asString()).empty();
}
double numeroOs(const db::Dataset& ds, const char* c) { return nuloOs(ds, c) ? 0 : ds.field(c).asDouble(); }
Currency moedaOs(const db::Dataset& ds, const char* c) { return nuloOs(ds, c) ? Currency() : ds.field(c).asCurrency(); }

// A new row's defaults after the row rules its screen installed.
void depoisDaNovaLinha(db::Dataset& ds, std::function<void(db::Dataset&)> novo) {
  // Copied before the handler is replaced. The earlier handler runs first, so the defaults given
  // here win where both set a field.
  auto anterior = ds.onNewRecord;
  ds.onNewRecord = [anterior, novo](db::Dataset& d) {
    if (anterior) anterior(d);
    novo(d);
  };
}
void antesDePostar(db::Dataset& ds, std::function<void(db::Dataset&)> regra) {
  // The order is the reverse of the new-row chain: the rule runs first, so the earlier handler
  // sees the computed amounts and is not reached when the rule throws.
  auto anterior = ds.beforePost;
  ds.beforePost = [anterior, regra](db::Dataset& d) {
    regra(d);
    if (anterior) anterior(d);
  };
}

}  // namespace

void TControllerFormOrdserv::instalarItens() {
  db::Query& it = d_.itens;
  depoisDaNovaLinha(it, [](db::Dataset& ds) { NovoItem(ds); });
  antesDePostar(it, [this](db::Dataset& ds) {
    // The type is read at each post, not at installation, so a type changed meanwhile counts. Zero
    // stands for no type and turns the required-product test off.
    PostarItem(ds, nuloOs(d_.qry, "cdtpordserv") ? 0 : d_.qry.field("cdtpordserv").asInt64());
  });
  it.onValidate("cddigitado", [this](db::Field& f) { ProdutoDigitado(d_.itens, f, cliente(), true); }, kRegrasItens);
  it.onChange(
      "qtitem",
      [this](db::Field&) {
        // Without a product there is no price to look up, and the unit value in the row must stay.
        if (nuloOs(d_.itens, "cdproduto") || d_.itens.field("cdproduto").asInt64() == 0) return;
        // The grade price takes the quantity into account, so it is fetched again. itemCusto has
        // to come second: when cost and markup are both given, their price replaces the grade
        // price.
        PrecoDoItem(d_.itens, cliente());
        itemCusto();
      },
      kRegrasItens);
  for (const char* c : {"vlcusto", "prlucro"})
    it.onChange(c, [this](db::Field&) { itemCusto(); }, kCustoItem);
  it.onValidate("alicms", [this](db::Field& f) { itemAliquota(f, "ICMS"); }, kRegrasItens);
  it.onValidate("alipi", [this](db::Field& f) { itemAliquota(f, "IPI"); }, kRegrasItens);
  // The percentage is handled after it is taken, while the amount is validated because it can be
  // refused for exceeding the line.
  it.onChange("prdesconto", [this](db::Field& f) { itemDescontoPercentual(f); }, kDescontoItem);
  it.onValidate("vldesconto", [this](db::Field& f) { itemDescontoValor(f); }, kDescontoItem);

  db::Query& ex = d_.externos;
  depoisDaNovaLinha(ex, [](db::Dataset& ds) {
    ds.field("qtitem").setDouble(1);
    ds.field("vlunitario").setCurrency({});
    ds.field("vltotal").setCurrency({});
  });
  antesDePostar(ex, [](db::Dataset& ds) {
    // A quantity of 3 at 12.50 posts 37.50; a missing quantity or value posts zero.
    ds.field("vltotal").setCurrency(moedaOs(ds, "vlunitario").times(numeroOs(ds, "qtitem")));
  });
  ex.onValidate("cddigitado", [this](db::Field& f) { externoProduto(f); }, kRegrasItens);

  depoisDaNovaLinha(d_.acessorios, [](db::Dataset& ds) { ds.field("qtitem").setInteger(1); });
  d_.acessorios.onValidate(
      "cdacessorio", [this](db::Field& f) { CodigoDaTabela(d_.acessorios, f, "acessorio", "Acessório"); },
      kRegrasItens);
  // The list's pointer is captured by value, so each handler writes the name into its own list.
  for (db::Query* q : {&d_.defapr, &d_.defenc})
    q->onValidate("cddefeito", [this, q](db::Field& f) { CodigoDaTabela(*q, f, "defeito", "Defeito"); }, kRegrasItens);
}

void TControllerFormOrdserv::ProdutoDigitado(db::Dataset& it, db::Field& f, const std::string& cdcliente,
                                             bool conferir) {
  if (f.isNull() || core::trimBlanks(f.asString()).empty()) return;
  const std::int32_t cd = stock::TControllerProduto::CodigoProdutoDigitado(f.asString());
  // A code that resolves to no product ends the entry here, before the row is touched.
  if (cd == 0) throw core::Abort();
  stock::TProduto p;
  p.Select(empresaOrdserv(), cd);
  // An inactive product is refused in the order's own words, before the
  // product's checks for a service order.
  if (p.boativar != "S")
    throw core::ValidationError("Produto " + f.asString() + " - " + p.nmproduto + "\r" + "está desativado.",
                                "cddigitado");
  if (conferir) stock::TControllerProduto::CheckDados(p, "ordserv", false);
  escreverJuntado(it, "cdalternativo", p.cdalternativo);
  escreverJuntado(it, "nmproduto", p.nmproduto);
  escreverJuntado(it, "dslocalizacao", p.dslocalizacao);
  // Has to precede PrecoDoItem, which reads the product back from the row.
  it.field("cdproduto").setInteger(cd);
  // A product without a unit clears the row's unit, so that of a product typed earlier does not
  // linger.
  if (p.cdunidade != 0) it.field("cdunidade").setInteger(p.cdunidade);
  else it.field("cdunidade").setNull();
  escreverJuntado(it, "cdtpproduto", p.cdtpproduto == 0 ? core::Value(core::Null{}) : core::Value(p.cdtpproduto));
  PrecoDoItem(it, cdcliente);
}

void TControllerFormOrdserv::PrecoDoItem(db::Dataset& it, const std::string& cdcliente) {
  stock::TProduto p;
  // The product is read again because the quantity rule calls this with nothing but the row.
  p.Select(empresaOrdserv(), it.field("cdproduto").asInt64());
  it.field("vlunitario")
      .setCurrency(stock::TControllerProduto::GetValorGrade(
          p, static_cast<std::int32_t>(nuloOs(it, "cdtpgradevalor") ? 0 : it.field("cdtpgradevalor").asInt64()),
          cdcliente, numeroOs(it, "qtitem"), p.cdunidade));
}

void TControllerFormOrdserv::NovoItem(db::Dataset& ds) {
  // Keeps the quantity below from starting the repricing rule on a row to which an earlier new-row
  // handler already gave a product.
  db::SuspendHandlers calar(ds, kRegrasItens);
  ds.field("qtitem").setDouble(1);
  ds.field("vlunitario").setCurrency({});
  ds.field("vltotal").setCurrency({});
}

void TControllerFormOrdserv::PostarItem(db::Dataset& ds, std::int64_t cdtpordserv) {
  // A scratch item carries the four inputs through CalcularItem, and only the results go back to
  // the row. A tax column the dataset lacks counts as a zero rate and gets no value written.
  TItOrdserv it;
  it.qtitem = numeroOs(ds, "qtitem");
  it.vlunitario = moedaOs(ds, "vlunitario");
  it.alicms = ds.hasField("alicms") ? numeroOs(ds, "alicms") : 0;
  it.alipi = ds.hasField("alipi") ? numeroOs(ds, "alipi") : 0;
  TControllerOrdserv::CalcularItem(it);
  ds.field("vltotal").setCurrency(it.vltotal);
  if (ds.hasField("vlicms")) ds.field("vlicms").setCurrency(it.vlicms);
  if (ds.hasField("vlipi")) ds.field("vlipi").setCurrency(it.vlipi);
  // A throw here comes from the handler before posting, so the row is not posted, although its
  // amounts have already been worked out.
  if (nuloOs(ds, "cdproduto") && cdtpordserv != 0 &&
      persistence::XRegistro::CodeToBool("tpordserv", "boprodutoobrigatorio", cdtpordserv))
    throw core::ValidationError("produto é um campo obrigatório.", "cddigitado");
}

std::string TControllerFormOrdserv::cliente() const {
  return nuloOs(d_.qry, "cdcliente") ? std::string() : d_.qry.field("cdcliente").asString();
}

// Cost and markup both given: the unit value is the cost plus the markup.
void TControllerFormOrdserv::itemCusto() {
  db::Query& it = d_.itens;
  const Currency custo = moedaOs(it, "vlcusto");
  const double lucro = numeroOs(it, "prlucro");
  // With either one missing or zero, the unit value stays as it is.
  if (custo.isZero() || lucro == 0) return;
  db::SuspendHandlers calar(it, kCustoItem);
  // The markup is taken on the cost, not on the final price: 80.00 with 25 gives 20.00 + 80.00 =
  // 100.00.
  it.field("vlunitario").setCurrency(custo.times(lucro / 100) + custo);
}

void TControllerFormOrdserv::itemAliquota(db::Field& f, const char* imposto) {
  // A zero rate is accepted even for a service, and a row without a product has nothing to test
  // against.
  if (f.isNull() || f.asDouble() == 0 || nuloOs(d_.itens, "cdproduto")) return;
  TItOrdserv item;
  item.cdproduto = static_cast<std::int32_t>(d_.itens.field("cdproduto").asInt64());
  if (item.servico())
    throw core::ValidationError(std::string("Serviço não pode ter ") + imposto + ".", f.name());
}

void TControllerFormOrdserv::itemDescontoPercentual(db::Field& f) {
  db::Query& it = d_.itens;
  // The amount's rule would otherwise check this value and rewrite the percentage just typed. For
  // a line of 80.00, 5 percent gives 4.00.
  db::SuspendHandlers calar(it, kDescontoItem);
  it.field("vldesconto").setCurrency(moedaOs(it, "vltotal").times((f.isNull() ? 0 : f.asDouble()) / 100));
}

// A line's discount: not above its total (a negative total takes any), its
// rate following it.
void TControllerFormOrdserv::itemDescontoValor(db::Field& f) {
  db::Query& it = d_.itens;
  const Currency v = f.isNull() ? Currency() : f.asCurrency();
  const Currency total = moedaOs(it, "vltotal");
  const bool porItem = !nuloOs(d_.qry, "boitemdesconto") && d_.qry.field("boitemdesconto").asString() == "S";
  // The limit holds only when discounts are given per item; in the other mode the amount is the
  // line's share of the order's discount.
  if (porItem && v > total) {
    if (total < Currency()) return;
    throw core::ValidationError(
        "Valor do desconto não pode ser maior do que o valor total do item.\rAltere o valor para poder continuar.",
        "vldesconto");
  }
  db::SuspendHandlers calar(it, kDescontoItem);
  // A zero total cannot be divided by, so the rate is set to 0, and only if it is not 0 already.
  if (total.isZero()) {
    if (numeroOs(it, "prdesconto") != 0) it.field("prdesconto").setDouble(0);
    return;
  }
  if (!porItem) return;
  // A discount of 12.00 on 80.00 gives 15. The rate goes through Currency for rounding and is
  // written only when it differs.
  const double pr = Currency::fromDouble(v.toDouble() * 100 / total.toDouble()).toDouble();
  if (numeroOs(it, "prdesconto") != pr) it.field("prdesconto").setDouble(pr);
}

// An outside service's product: its unit and sale price (no active check).
void TControllerFormOrdserv::externoProduto(db::Field& f) {
  if (f.isNull() || core::trimBlanks(f.asString()).empty()) return;
  const std::int32_t cd = stock::TControllerProduto::CodigoProdutoDigitado(f.asString());
  if (cd == 0) throw core::Abort();
  stock::TProduto p;
  p.Select(empresaOrdserv(), cd);
  stock::TControllerProduto::CheckDados(p, "ordserv", false);
  db::Query& ex = d_.externos;
  ex.field("cdproduto").setInteger(cd);
  escreverJuntado(ex, "nmproduto", p.nmproduto);
  if (p.cdunidade != 0) ex.field("cdunidade").setInteger(p.cdunidade);
  else ex.field("cdunidade").setNull();
  // The product's plain sale price: neither customer nor quantity enters, unlike in PrecoDoItem.
  ex.field("vlunitario").setCurrency(p.vlvenda);
}

void TControllerFormOrdserv::CodigoDaTabela(db::Dataset& ds, db::Field& f, const char* tabela, const char* exibe) {
  // The name column follows from the table, as in "defeito" and nmdefeito, so a new table must
  // keep to that naming.
  const std::string nome = std::string("nm") + tabela;
  if (f.isNull()) {
    escreverJuntado(ds, nome.c_str(), core::Null{});
    return;
  }
  if (!persistence::XRegistro::CodigoExiste(tabela, f.asInt64()))
    throw core::ValidationError("Código " + f.asString() + " inexistente na tabela " + exibe, f.name());
  escreverJuntado(ds, nome.c_str(), persistence::XRegistro::CodeToName(tabela, f.asInt64()));
}

void TControllerFormOrdserv::RecalcularTotais() {
  db::Query& q = d_.qry;
  db::Query& it = d_.itens;
  // Rows still being typed are posted first, so that their totals are settled before the lists are
  // read. If a post is refused, the exception leaves the header totals unchanged.
  if (it.editing()) it.post();
  if (d_.externos.editing()) d_.externos.post();
  // The write-back below moves through the items, so the current row is remembered; 0 means there
  // is none to return to.
  const int linha = it.active() && !it.isEmpty() ? it.recNo() : 0;
  // Held until the method returns. Without it, the discounts written below would set off the
  // discount rules, and those of the header call this method again.
  db::SuspendHandlers a(q, TControllerFormOrdserv::kGrupoDescontos), b(it, kDescontoItem), c(it, kRegrasItens);
  TOrdServ tela;
  tela.Select(q);
  tela.itordserv.Ler(it);
  tela.itordservexterno.Ler(d_.externos);
  // Discounts typed per item take their rate over the products as last
  // worked out: an order whose products were never summed takes them now.
  if (tela.boitemdesconto == "S" && tela.vlproduto.isZero()) tela.vlproduto = tela.itordserv.vlproduto();
  // Works on the copy alone; the datasets change only in the block below.
  tela.Calcular();
  // An order of outside services only still takes their value into its total;
  // an order with neither list keeps the totals it was stored with, unless its
  // last lines were taken out in this edit: then it is worth nothing.
  auto tirou = [](const db::Dataset& ds) {
    // Pending deletions tell an order emptied in this edit from one that had no lines to begin
    // with.
    for (const db::PendingChange& c : ds.pendingChanges())
      if (c.status == db::RowStatus::Deleted) return true;
    return false;
  };
  if (!tela.itordserv.empty() || !tela.itordservexterno.empty() || tirou(it) || tirou(d_.externos)) {
    // Edit mode is opened only when there are totals to write, so an order that keeps its stored
    // ones is not put into edit for nothing.
    if (!q.editing()) q.edit();
    q.field("vlproduto").setCurrency(tela.vlproduto);
    q.field("qtitem").setDouble(tela.qtitem);
    q.field("vlservico").setCurrency(tela.vlservico);
    q.field("vlservicoterceiro").setCurrency(tela.vlservicoterceiro);
    q.field("vltotal").setCurrency(tela.vltotal);
    q.field("vldesconto").setCurrency(tela.vldesconto);
    q.field("prdesconto").setDouble(tela.prdesconto);
    // With a discount per item the rows already hold their own values; only the order's discount
    // has shares to hand out.
    if (tela.boitemdesconto != "S") {
      std::size_t i = 0;
      // Rows and calculated items are matched by position, so the list must not be sorted or
      // filtered between the reading above and this loop. The index test stops the loop if the
      // rows outnumber the items.
      for (it.first(); !it.eof() && i < tela.itordserv.items.size(); it.next(), ++i) {
        it.edit();
        it.field("prdesconto").setDouble(tela.itordserv.items[i]->prdesconto);
        it.field("vldesconto").setCurrency(tela.itordserv.items[i]->vldesconto);
        it.post();
      }
    }
  }
  // The loop leaves the cursor at the end of the list, so the person is put back on the row they
  // were on.
  if (linha > 0) it.setRecNo(linha);
}

}  // namespace orvane::services
