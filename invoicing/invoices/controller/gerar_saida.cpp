/*
 * Turns a source document (an order, a service order, a transport, a rental, a purchase order or
 * an earlier invoice to be returned) into the header fields and item grid of a new invoice, then
 * carries the chosen rows forward. A Preparar method comes first: it records the source in fonte_,
 * presets campos and estado, and for every source but the transport list fills the in-memory
 * dataset mtb_. EscolherTipo then loads the invoice type into saida_->tpsaida and narrows the grid
 * to it, Ok refuses incomplete choices, and Concluir trims the source object to the chosen rows
 * and generates the invoice or calls a callback held in aberturas. Grid rows are tied to their
 * source items by cdittabela.
 */
#include "invoicing/invoices/controller/gerar_saida.h"

#include <map>

#include "core/datetime.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "invoicing/invoices/controller/entrada_devolucao.h"
#include "invoicing/invoices/controller/saida.h"
#include "invoicing/invoices/controller/saida_insert_pedido.h"
#include "invoicing/invoices/controller/saida_novopedido.h"
#include "invoicing/invoices/controller/saida_novolocacao.h"
#include "invoicing/invoices/orm/saida.h"
#include "invoicing/invoices/orm/session_lists.h"
#include "invoicing/types/orm/tpsaida.h"
#include "session/company/orm/empresa.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "purchasing/orders/orm/ordcompra.h"
#include "sales/orders/model/pedido.h"
#include "sales/orders/orm/pedido.h"
#include "stock/products/orm/produto.h"
#include "services/orders/orm/ordserv.h"
#include "services/rental/orm/locacao.h"
#include "ui/record/classe/cadastro_faltante.h"

namespace orvane::invoicing {

namespace db = platform::db;
using persistence::session;
using persistence::TGetSQL;

namespace {

// Names of the validation groups the two quantity rules are registered under. A rule suspends the
// other's group while it writes the other's field, so qtitem and qtpeca do not keep setting each
// other.
constexpr const char* kGrupoQuantidade = "qtgerar";
constexpr const char* kGrupoPeca = "pcgerar";

// Null is read as an empty string, so a missing flag compares as different from "S" instead of
// raising a case of its own.
std::string sn(const db::Dataset& d, const char* c) { return d.field(c).isNull() ? std::string() : d.field(c).asString(); }
// Null is read as 0, which is why the measures are tested against 0 before they are used as
// divisors.
double num(const db::Dataset& d, const char* c) { return d.field(c).isNull() ? 0 : d.field(c).asDouble(); }

// Reads one setting of the session's company. The column name goes into the SQL as text, so pass
// only names written in the code; the company code is bound as a parameter.
std::string empresa(const char* coluna) {
  return TGetSQL::getStr(std::string("select ") + coluna + " from empresa where cdempresa=:e",
                         {{"e", session().cdempresa()}});
}

std::string obrigatorio(const char* nome) { return std::string(nome) + " é um campo obrigatório."; }

}  // namespace

// Every source object is created up front, though a run fills only the ones its Preparar method
// needs, so the other methods can dereference these pointers without testing them.
TControllerGerarSaida::TControllerGerarSaida()
    : mtb_(std::make_unique<db::Dataset>()),
      saida_(std::make_unique<TSaida>()),
      pedido_(std::make_unique<sales::TPedido>()),
      locacao_(std::make_unique<services::TLocacao>()),
      entrada_(std::make_unique<EntradaDevolucao>()),
      ordcompra_(std::make_unique<purchasing::TOrdCompra>()),
      ordserv_(std::make_unique<services::TOrdServ>()) {
  // The columns are the union of what the different sources need. Each source fills its own and
  // leaves the rest null, so read them through sn and num.
  mtb_->defineFields({db::FieldDef::text("boativar", 1), db::FieldDef::text("cddigitado", 60),
                      db::FieldDef::text("nmproduto", 100), db::FieldDef::of("qtitem", db::FieldType::Double),
                      db::FieldDef::of("qtestoque", db::FieldType::Double),
                      db::FieldDef::of("cdittabela", db::FieldType::Integer), db::FieldDef::text("boservico", 1),
                      db::FieldDef::of("qtpeca", db::FieldType::Double), db::FieldDef::text("nmunidade", 100),
                      db::FieldDef::of("qtlargura", db::FieldType::Double),
                      db::FieldDef::of("qtcomprimento", db::FieldType::Double),
                      db::FieldDef::of("qtaltura", db::FieldType::Double), db::FieldDef::numeric("VLUNITARIO", 2),
                      db::FieldDef::numeric("VLTOTAL", 2), db::FieldDef::of("qtentrada", db::FieldType::Double),
                      db::FieldDef::text("nuserie", 100), db::FieldDef::text("nupatrimonio", 100),
                      db::FieldDef::text("nmstatus", 100), db::FieldDef::of("dtprevista", db::FieldType::Date),
                      db::FieldDef::of("dtinicio", db::FieldType::Date),
                      db::FieldDef::of("nudias", db::FieldType::Integer), db::FieldDef::text("NUSTICMS", 3),
                      db::FieldDef::text("NUCLFISCAL", 8), db::FieldDef::text("nmtpitpedido", 100),
                      db::FieldDef::text("nmtpitem", 100), db::FieldDef::text("boestoque", 1),
                      db::FieldDef::of("cdproduto", db::FieldType::Integer)});
  mtb_->open();
  // The last row stays: an invoice needs an item.
  mtb_->beforeDelete = [this](db::Dataset& d) {
    // The count is taken before the row goes: with two rows the first delete passes and the second
    // is refused.
    if (d.recordCount() <= 1)
      throw core::ValidationError("É necessário que exista ao menos um ítem para gerar a nota fiscal.");
  };
  // The rules are attached to fields by name, so the fields must have been defined by now.
  regraQuantidade();
}

TControllerGerarSaida::~TControllerGerarSaida() = default;

// One set of callbacks shared by all instances, created on first use. Concluir tests each one
// before calling it, so an unset callback means that nothing is opened.
TControllerGerarSaida::Aberturas& TControllerGerarSaida::aberturas() {
  static Aberturas a;
  return a;
}

// The reference points into saida_, so what it shows changes with each EscolherTipo.
const TTpSaida& TControllerGerarSaida::tipo() const { return saida_->tpsaida; }

// Appends a row already marked as chosen and leaves it open; the caller fills the other fields and
// posts it.
void TControllerGerarSaida::novaLinha() {
  mtb_->append();
  mtb_->field("boativar").setString("S");
}

// Quantity and pieces of a sales-order row follow the unit (square, cubic
// and linear metres), each written with the other's rule suspended; then
// the stock rule.
// What the other chosen rows of the current row's product take.
double TControllerGerarSaida::outrasLinhasDoProduto(db::Dataset& d) const {
  // A row without a product has no stock to share, so it takes nothing into account.
  if (d.field("cdproduto").isNull()) return 0;
  const std::int64_t produto = d.field("cdproduto").asInt64(), item = d.field("cdittabela").asInt64();
  double q = 0;
  // A separate cursor walks the rows, because moving mtb_ itself would leave the row that is being
  // validated.
  std::unique_ptr<db::Dataset> outras = mtb_->cloneCursor();
  // The current row is left out by its item key, not its product. With chosen rows of 5, 3 and 2
  // for one product, validating the row of 5 returns 3 + 2 = 5.
  for (outras->first(); !outras->eof(); outras->next())
    if (!outras->field("cdproduto").isNull() && outras->field("cdproduto").asInt64() == produto &&
        outras->field("cdittabela").asInt64() != item && sn(*outras, "boativar") == "S")
      q += num(*outras, "qtitem");
  return q;
}

// Registers the rules that run when a quantity or a piece count is written. They act for sales
// orders and, for the quantity alone, purchase orders; with the other sources a typed quantity
// changes no other field.
void TControllerGerarSaida::regraQuantidade() {
  mtb_->onValidate(
      "qtitem",
      [this](db::Field& f) {
        // Loading writes the row field by field with values already worked out. Without this test,
        // writing qtitem would overwrite the qtpeca just read from the order and run the stock
        // rule on a half-built grid.
        if (carregando_) return;
        db::Dataset& d = *mtb_;
        // The stock limit below applies only to rows that are not services and whose product type
        // keeps stock. With a stock of 10 and another chosen row of the product taking 4, a
        // quantity of 6 passes and 7 is refused.
        if (fonte_ == Fonte::Pedido) {
          const std::string un = core::upperAscii(sn(d, "nmunidade"));
          const double q = f.isNull() ? 0 : f.asDouble(), l = num(d, "qtlargura"), c = num(d, "qtcomprimento"),
                       a = num(d, "qtaltura");
          // Writes the piece count with its own rule switched off, so the count does not come back
          // as a new quantity.
          auto pecas = [&](double v) {
            d.suspendGroup(kGrupoPeca);
            try {
              d.field("qtpeca").setDouble(v);
            } catch (...) {
              // The group is resumed on the error path too, otherwise the piece rule would stay
              // off for every later edit.
              d.resumeGroup(kGrupoPeca);
              throw;
            }
            d.resumeGroup(kGrupoPeca);
          };
          // Divides the quantity by the measures the unit uses: 12 M2 with a width of 2 and a
          // length of 3 gives 12 / 2 / 3 = 2 pieces, and 12 ML with a length of 3 gives 4. A
          // measure of 0 gives 0 pieces instead of a division by zero. Units outside these three
          // leave the pieces as they are.
          if (un == "M3") pecas(l == 0 || c == 0 || a == 0 ? 0 : q / l / c / a);
          else if (un == "M2") pecas(l == 0 || c == 0 ? 0 : q / l / c);
          else if (un == "ML") pecas(c == 0 ? 0 : q / c);
          // The product's stock is shared with the other chosen rows of the
          // same product (an order may hold it in more than one item).
          if (fboestoquecfop && sn(d, "boservico") != "S" && sn(d, "boestoque") == "S" &&
              q > num(d, "qtestoque") - outrasLinhasDoProduto(d))
            throw core::ValidationError(
                "Quantidade acima do estoque do produto (" + core::formatDouble(num(d, "qtestoque"), ',') + ").",
                "qtitem");
        } else if (fonte_ == Fonte::OrdCompra) {
          // A purchase row keeps its unit price and recomputes the total: 2.50 with a quantity of
          // 4 gives 10.00, and an emptied quantity gives 0.
          d.field("VLTOTAL").setCurrency(
              core::Currency::fromDouble(d.field("VLUNITARIO").asCurrency().toDouble() * (f.isNull() ? 0 : f.asDouble())));
        }
      },
      kGrupoQuantidade);
  // The opposite direction of the rule above: pieces typed in a sales-order row produce the
  // quantity.
  mtb_->onValidate(
      "qtpeca",
      [this](db::Field& f) {
        if (carregando_ || fonte_ != Fonte::Pedido) return;
        db::Dataset& d = *mtb_;
        const std::string un = core::upperAscii(sn(d, "nmunidade"));
        const double p = f.isNull() ? 0 : f.asDouble(), l = num(d, "qtlargura"), c = num(d, "qtcomprimento"),
                     a = num(d, "qtaltura");
        double q;
        // Three M2 pieces of 2 by 1.5 give 3 * 2 * 1.5 = 9. A missing measure counts as 0 and
        // makes the quantity 0; a unit outside these three returns before q is used and leaves the
        // quantity untouched.
        if (un == "M3") q = p * l * c * a;
        else if (un == "M2") q = p * l * c;
        else if (un == "ML") q = p * c;
        else return;
        // A quantity made of pieces does not go through the stock rule.
        d.suspendGroup(kGrupoQuantidade);
        try {
          d.field("qtitem").setDouble(q);
        } catch (...) {
          d.resumeGroup(kGrupoQuantidade);
          throw;
        }
        d.resumeGroup(kGrupoQuantidade);
      },
      kGrupoPeca);
}

// Builds the grid from the open items of a sales order, leaves out those that cannot be invoiced
// yet and tells which they were, then loads the order itself and works out which invoice types
// Tipos may offer.
void TControllerGerarSaida::PrepararPedido(const TparamPedido& param) {
  fonte_ = Fonte::Pedido;
  campos.cdcliente = param.cdcliente;
  campos.cdcondpagto = param.cdcondpagto;
  campos.cdtpag = param.cdtpag;
  campos.cdtpcobranca = param.cdtpcobranca;
  estado.pessoaTravada = true;
  // The order's payment terms are the invoice's; an order without them leaves
  // them to be chosen (or made) here, or a type with receivables could not
  // invoice it.
  estado.pagamentoTravado = param.cdcondpagto != 0;
  // Whether stock limits the quantities depends on the CFOP of the type passed in. A company with
  // this setting at "S" skips the question and the flag keeps its earlier value.
  if (empresa("bopedidoncheckestoque") != "S") {
    TTpSaida t;
    fboestoquecfop = t.cfopboestoque(param.cdtpsaida);
  }
  const std::int64_t e = session().cdempresa();
  db::Query q(session().confire());
  // Left joins keep an item even when its product, product type, unit or item type is absent;
  // those columns then come back null. Items of status 2 or 4 are left out. The pieces are those
  // still open, with null counted as 0. The order by item key matters, since earlier rows take the
  // shared stock first.
  q.setSql(
      "select itpedido.cditpedido,itpedido.cdproduto,itpedido.cddigitado,itpedido.qtitem,itpedido.qtatendida,itpedido.qtlargura,"
      "itpedido.qtaltura,itpedido.qtcomprimento,itpedido.qtitem,COALESCE(itpedido.qtpeca,0)-COALESCE(itpedido."
      "qtpecaatendida,0) qtpeca,produto.nmproduto,produto.qtestoque,tpproduto.boservico,tpproduto.boestoque,unidade."
      "nmunidade,tpitpedido.nmtpitpedido,tpitem.nmtpitem from itpedido left join tpitpedido on tpitpedido.cdtpitpedido="
      "itpedido.cdtpitpedido and tpitpedido.cdempresa=itpedido.cdempresa left join produto on produto.cdproduto="
      "itpedido.cdproduto and itpedido.cdempresa=produto.cdempresa left join tpitem on tpitem.cdtpitem=produto."
      "cdtpitem left join tpproduto on tpproduto.cdempresa=produto.cdempresa and tpproduto.cdtpproduto=produto."
      "cdtpproduto left join unidade on unidade.cdempresa=produto.cdempresa and unidade.cdunidade=produto.cdunidade "
      "where itpedido.cdempresa=" +
      core::formatInt(e) + " and itpedido.cdpedido=" + core::formatInt(param.cdpedido) +
      " and itpedido.cdstitpedido<>4 and itpedido.cdstitpedido<>2 order by itpedido.cditpedido");
  q.open();
  // When this is "S", items already served in full are kept as well instead of being skipped in
  // the loop.
  const bool entregueGera =
      TGetSQL::getStr("select bogerarsaida from stpedido where cdempresa=:e and cdstpedido=2", {{"e", e}}) == "S";
  std::vector<std::string> requisicoes, ordens, semEstoque;
  std::map<std::int64_t, double> tomado;  // stock of a product given to earlier rows
  carregando_ = true;
  int linhas = 0;
  // The counter is raised in the loop header so that items skipped with continue are counted too;
  // the test after the loop needs the number of items read, not of rows added.
  for (q.first(); !q.eof(); q.next(), ++linhas) {
    const double qt = num(q, "qtitem"), atendida = num(q, "qtatendida"), estoque = num(q, "qtestoque");
    // Only a product whose type is not a service and keeps stock is limited by it. Without a
    // product type both flags read as empty and the item is not limited.
    const bool movimenta = sn(q, "boservico") != "S" && sn(q, "boestoque") == "S";
    const std::int64_t item = q.field("cditpedido").asInt64();
    if (!(atendida < qt) && !entregueGera) continue;
    // The checks run in a fixed order and each ends with continue, so an item is reported under
    // one reason only, the first that applies.
    if (sales::TModelItPedido::NaoPodeFaturarRequisicaoNaoBaixada(item)) {
      requisicoes.push_back(sn(q, "nmproduto"));
      continue;
    }
    if (sales::TModelItPedido::NaoPodeFaturarOrdemProducaoNaoConcluido(item)) {
      ordens.push_back(sn(q, "nmproduto"));
      continue;
    }
    // Earlier items of the same product have taken their share of its stock.
    const std::int64_t produto = q.field("cdproduto").isNull() ? 0 : q.field("cdproduto").asInt64();
    // With a stock of 10 and three items of one product open for 7, 6 and 2, the first takes 7,
    // the second sees 3 free and is cut to 3, and the third sees 0 and goes to the out-of-stock
    // list. The map starts a product it has not met at 0.
    const double livre = estoque - tomado[produto];
    if (fboestoquecfop && movimenta && livre <= 0) {
      semEstoque.push_back(sn(q, "nmproduto"));
      continue;
    }
    novaLinha();
    db::Dataset& d = *mtb_;
    for (const char* c : {"cddigitado", "nmproduto", "nmunidade", "boservico", "boestoque", "nmtpitpedido", "nmtpitem"})
      d.field(c).setString(sn(q, c));
    // qtestoque receives the product's full stock, not what is left of it, because the quantity
    // rule subtracts the other chosen rows itself; storing the remainder would subtract them
    // twice.
    for (const char* c : {"qtlargura", "qtcomprimento", "qtaltura", "qtpeca", "qtestoque"}) d.field(c).setDouble(num(q, c));
    d.field("cdittabela").setInt64(item);
    // One row with an item type is enough to set this flag for the whole grid.
    if (!sn(q, "nmtpitpedido").empty()) estado.tipoItem = true;
    double resto = qt - atendida;
    // The open quantity is cut to the free stock before it is added to tomado, so later rows see
    // only what this one really takes.
    if (fboestoquecfop && movimenta && livre < resto) resto = livre;
    if (fboestoquecfop && movimenta) tomado[produto] += resto;
    // An item without a product keeps a null code here, which is what outrasLinhasDoProduto tests
    // for.
    if (produto != 0) d.field("cdproduto").setInt64(produto);
    d.field("qtitem").setDouble(resto);
    d.post();
  }
  carregando_ = false;
  // Joins a heading and the product names into one message, a name per line.
  auto lista = [](const char* titulo, const std::vector<std::string>& nomes) {
    std::string t = titulo;
    for (const std::string& n : nomes) t += "\r" + n;
    return t;
  };
  std::vector<std::string> mensagens;
  if (!ordens.empty()) mensagens.push_back(lista("Os produtos abaixo possuem ordem de produção não concluída:", ordens));
  if (!requisicoes.empty())
    mensagens.push_back(lista("Os produtos abaixo possuem requisição não baixada:", requisicoes));
  if (!semEstoque.empty())
    mensagens.push_back(lista("Os produtos abaixo estão sem estoque e ficam fora da nota fiscal:", semEstoque));
  // With the order's only item left out, the list is the refusal.
  if (linhas == 1 && !mensagens.empty()) throw core::ValidationError(mensagens.front());
  // With more than one item in the order the lists do not stop the work: they are kept in avisos_,
  // shown, and the remaining rows go on.
  for (const std::string& m : mensagens) {
    avisos_.push_back(m);
    session().interaction().inform(m);
  }
  // Reached when the order has no item left to invoice, or when each of several items was left out
  // above.
  if (mtb_->isEmpty()) throw core::ValidationError("Não existens itens para gerar a nota fiscal.");

  // The order is kept in pedido_ because Ok checks its items and Concluir finds it again by its
  // key.
  if (!pedido_->Select(e, param.cdpedido)) throw core::ValidationError("Pedido inexistente.");
  pedido_->itpedido.Ler(param.cdpedido);
  const std::string bocondpagto = TGetSQL::getStr(
      "select bocondpagto from tppedido where cdempresa=:e and cdtppedido=:t", {{"e", e}, {"t", pedido_->cdtppedido}});
  const std::string cntcustoTipo = TGetSQL::getStr(
      "select bocntcusto from tppedido where cdempresa=:e and cdtppedido=:t", {{"e", e}, {"t", pedido_->cdtppedido}});
  const std::string plcontaTipo = TGetSQL::getStr(
      "select boplconta from tppedido where cdempresa=:e and cdtppedido=:t", {{"e", e}, {"t", pedido_->cdtppedido}});
  // This text becomes the where clause in Tipos. The types offered must agree with the order's
  // type on boduplicata: a bocondpagto of "S" asks for boduplicata='S', anything else for a
  // different value.
  filtro_ = "bopedido='S'" + TTpSaida::get_cdtpsaida(param.cdpedido) + " and boduplicata" +
            (bocondpagto == "S" ? "='S'" : "<>'S'");
  // This condition and the next are added only when both the order's type and the company ask for
  // them, so a company that does not use the feature still sees all its types.
  if (cntcustoTipo == "S" && empresa("bocntcusto") == "S") filtro_ += " and bocntcusto='S'";
  if (plcontaTipo == "S" && empresa("boplconta") == "S") filtro_ += " and boplconta='S'";
  // A type decided by the caller is preset and locked. Only its code is set here; the record
  // itself is loaded by EscolherTipo, and Ok relies on that record.
  if (param.cdtpsaida != 0) {
    campos.cdtpsaida = param.cdtpsaida;
    estado.tipoTravado = true;
  }
}

// The rows of an order's items (service order or sales order): code, name,
// unit, service flag and the item's whole quantity.
void TControllerGerarSaida::linhasItens(const char* tabela, std::int32_t codigo, bool atendida) {
  // The suffix forms the table and column names: "ordserv" gives itordserv, cditordserv and
  // cdordserv. It goes into the SQL as text, so it must be a name written in the code; the company
  // and the document code are bound.
  const std::string t = tabela;
  db::Query q(session().confire());
  q.setSql("select i.cdit" + t + ",i.cddigitado,t.boservico,u.nmunidade,p.nmproduto,i.qtitem" +
           (atendida ? ",i.qtatendida" : "") + " from it" + t +
           " i left join produto p on p.cdempresa=i.cdempresa and p.cdproduto=i.cdproduto left join tpproduto t on "
           "t.cdempresa=p.cdempresa and t.cdtpproduto=p.cdtpproduto left join unidade u on u.cdempresa=p.cdempresa "
           "and u.cdunidade=p.cdunidade where i.cdempresa=:e and i.cd" +
           t + "=:c order by i.cdit" + t);
  q.setParam("e", session().cdempresa());
  q.setParam("c", codigo);
  q.open();
  // Keeps the quantity rules from running while the rows are being written.
  carregando_ = true;
  for (q.first(); !q.eof(); q.next()) {
    novaLinha();
    db::Dataset& d = *mtb_;
    for (const char* c : {"cddigitado", "nmproduto", "nmunidade", "boservico"}) d.field(c).setString(sn(q, c));
    d.field("qtitem").setDouble(num(q, "qtitem"));
    // The key's column name changes with the table, so it is read by position and must stay first
    // in the select list.
    d.field("cdittabela").setInt64(q.field(0).asInt64());
    d.post();
  }
  carregando_ = false;
}

// Loads the rows of a service order and then the order itself. The whole quantity of each item is
// proposed, and estado.selecao is turned off.
void TControllerGerarSaida::PrepararOrdServ(std::int32_t codigo, const std::string& cdcliente,
                                            std::int32_t cdcondpagto, std::int32_t acdtpcobranca,
                                            std::int32_t acdtpag) {
  fonte_ = Fonte::OrdServ;
  estado.selecao = false;
  linhasItens("ordserv", codigo, false);
  campos.cdcliente = cdcliente;
  campos.cdcondpagto = cdcondpagto;
  campos.cdtpcobranca = acdtpcobranca;
  campos.cdtpag = acdtpag;
  if (!ordserv_->Select(session().cdempresa(), codigo))
    throw core::ValidationError("Ordem de serviço inexistente.");
  // The customer and payment terms stored in the service order replace the ones passed in;
  // cdtpcobranca and cdtpag stay as the caller gave them.
  campos.cdcliente = core::formatInt(ordserv_->cdcliente);
  campos.cdcondpagto = ordserv_->cdcondpagto;
  // nudocfiscalicms comes from the type's series through a left join in Tipos. For a type without
  // a series it is null, the comparison is not true, and the type is not offered.
  filtro_ = "boduplicata='S' AND nudocfiscalicms<>'2D'";
}

// Prepares the invoice of one transport item. The order behind it is looked up to fill a read-only
// grid, with the party and payment terms locked to the values passed in. The rows serve for
// display and for the checks in Ok: Concluir hands over transportes_, not the rows.
void TControllerGerarSaida::PrepararTransporte(std::int32_t cdittransporte, const std::string& cdcliente,
                                               std::int32_t cdcondpagto) {
  fonte_ = Fonte::Transporte;
  transportes_ = {cdittransporte};
  campos.cdcliente = cdcliente;
  campos.cdcondpagto = cdcondpagto;
  estado.pessoaTravada = true;
  estado.pagamentoTravado = true;
  estado.gradeSomenteLeitura = true;
  estado.quantidadeEditavel = false;
  const std::int32_t cdpedido = static_cast<std::int32_t>(
      TGetSQL::getInt("select cdpedido from ittransporte where cdempresa=:e and cdittransporte=:i",
                      {{"e", session().cdempresa()}, {"i", cdittransporte}}));
  linhasItens("pedido", cdpedido, true);
  if (mtb_->isEmpty()) throw core::ValidationError("Não existens itens para gerar a nota fiscal.");
}

// Several transport items at once have no single party or item list to show, so the grid is off
// and stays empty. With estado.grade false, Ok skips its checks on chosen rows.
void TControllerGerarSaida::PrepararTransporte(const std::vector<std::int32_t>& cdittransporte) {
  fonte_ = Fonte::TransporteLista;
  transportes_ = cdittransporte;
  estado.pessoaVisivel = false;
  estado.grade = false;
  estado.selecao = false;
}

// Prepares the invoice of a rental from the items that still have a quantity to go out. It refuses
// early when the rental does not exist, when no invoice type fits or when no item is left.
void TControllerGerarSaida::PrepararLocacao(std::int32_t cdlocacao) {
  fonte_ = Fonte::Locacao;
  const std::int64_t e = session().cdempresa();
  if (!locacao_->Select(e, cdlocacao)) throw core::ValidationError("Locação inexistente.");
  campos.cdcliente = core::formatInt(locacao_->cdcliente);
  estado.pessoaTravada = true;
  estado.quantidadeEditavel = false;
  // Must be set before the call to Tipos on the next line, which builds its query from this text.
  filtro_ = "bolocacao='S' AND nudocfiscalicms<>'2D'";
  if (Tipos().empty()) throw core::ValidationError("Não há tipo de nota fiscal com o parâmetro \"Locação\" ativado.");
  db::Query q(session().confire());
  q.setSql("select i.*, s.nmstitlocacao from itlocacao i left join stitlocacao s on s.cdstitlocacao=i.cdstitlocacao "
           "where i.cdempresa=:e and i.cdlocacao=:l order by i.cditlocacao");
  q.setParam("e", e);
  q.setParam("l", cdlocacao);
  q.open();
  carregando_ = true;
  for (q.first(); !q.eof(); q.next()) {
    const std::int64_t st = q.field("cdstitlocacao").isNull() ? 0 : q.field("cdstitlocacao").asInt64();
    const double qt = num(q, "qtitem"), saida = num(q, "qtsaida");
    // Items of status 1 or 2 produce no row, and neither do items whose whole quantity has already
    // gone out.
    if (st == 1 || st == 2 || qt == saida) continue;
    novaLinha();
    db::Dataset& d = *mtb_;
    d.field("cddigitado").setString(sn(q, "cddigitado"));
    d.field("cdittabela").setInt64(q.field("cditlocacao").asInt64());
    // The row takes what remains: 5 rented with 2 already out gives 3.
    d.field("qtitem").setDouble(qt - saida);
    // A date is copied only when present, so a missing one stays null in the grid.
    for (const char* c : {"dtprevista", "dtinicio"})
      if (!q.field(c).isNull()) d.field(c).setValue(q.field(c).value());
    d.field("VLUNITARIO").setCurrency(q.field("vlunitario").asCurrency());
    d.field("VLTOTAL").setCurrency(q.field("vltotal").asCurrency());
    d.field("nudias").setInt64(static_cast<std::int64_t>(num(q, "nudias")));
    d.field("nmstatus").setString(sn(q, "nmstitlocacao"));
    d.post();
  }
  carregando_ = false;
  if (mtb_->isEmpty())
    throw core::ValidationError(
        "Não há itens de locação para serem gerados.\rVerifique o status ou a quantidade faturada do item da "
        "locação.\rStatus ABERTO ou FECHADO não geram nota fiscal.");
}

// Loads a purchase order and proposes what is still open in each item. The party is a supplier
// here, so both the label and the table that NomePessoa searches are switched.
void TControllerGerarSaida::PrepararOrdCompra(std::int32_t cdordcompra) {
  fonte_ = Fonte::OrdCompra;
  const std::int64_t e = session().cdempresa();
  filtro_ = "tpforncliente='F' AND BOAUTPAGTO='S'";
  if (!ordcompra_->Select(e, cdordcompra)) throw core::ValidationError("Ordem de compra inexistente.");
  estado.rotuloPessoa = "Fornecedor";
  estado.tabelaPessoa = "fornecedor";
  estado.pessoaTravada = false;
  campos.cdcliente = core::formatInt(ordcompra_->cdfornecedor);
  campos.cdcondpagto = ordcompra_->cdcondpagto;
  db::Query q(session().confire());
  // Only items with an open quantity come back, and a null served quantity counts as 0 both in the
  // test and in qtaberta.
  q.setSql("select itordcompra.*,itordcompra.qtitem-coalesce(itordcompra.qtatendida,0) qtaberta,unidade.nmunidade,"
           "tpproduto.boservico,produto.nmproduto from itordcompra left join produto on produto.cdempresa="
           "itordcompra.cdempresa and produto.cdproduto=itordcompra.cdproduto left join unidade on unidade.cdempresa="
           "produto.cdempresa and unidade.cdunidade=produto.cdunidade left join tpproduto on tpproduto.cdempresa="
           "produto.cdempresa and tpproduto.cdtpproduto=produto.cdtpproduto where itordcompra.qtitem>"
           "coalesce(itordcompra.qtatendida,0) and itordcompra.cdempresa=:e and itordcompra.cdordcompra=:o order by "
           "itordcompra.cditordcompra");
  q.setParam("e", e);
  q.setParam("o", cdordcompra);
  q.open();
  carregando_ = true;
  // The item list is rebuilt from this query so that it matches the grid row for row; Concluir
  // looks its items up there by key.
  ordcompra_->ItOrdCompra.Clear();
  for (q.first(); !q.eof(); q.next()) {
    purchasing::TITordcompra* item = ordcompra_->ItOrdCompra.New();
    item->Select(q);
    // Replaces the ordered quantity just read with the open one: 10 ordered and 4 served gives 6.
    // Concluir compares against this value, so choosing 6 counts as taking the item whole.
    item->qtitem = num(q, "qtaberta");
    novaLinha();
    db::Dataset& d = *mtb_;
    d.field("cddigitado").setString(item->cddigitado);
    d.field("nmproduto").setString(sn(q, "nmproduto"));
    d.field("nmunidade").setString(sn(q, "nmunidade"));
    d.field("boservico").setString(sn(q, "boservico"));
    d.field("VLUNITARIO").setCurrency(core::Currency::fromDouble(item->vlunitario));
    d.field("qtitem").setDouble(item->qtitem);
    d.field("VLTOTAL").setCurrency(core::Currency::fromDouble(item->vlunitario * item->qtitem));
    d.field("cdittabela").setInt64(item->cditordcompra);
    d.post();
  }
  carregando_ = false;
}

// Loads an issued invoice and proposes the part of each item not yet returned. saida_ keeps the
// original invoice, and its items are trimmed later in Concluir.
void TControllerGerarSaida::PrepararDevolucaoSaida(std::int32_t cdsaida) {
  fonte_ = Fonte::DevolucaoSaida;
  if (!saida_->LerDados(cdsaida)) throw core::ValidationError("Nota fiscal inexistente.");
  // A supplier on the invoice takes precedence over a customer, and only then are the label and
  // lookup table changed.
  if (saida_->cdfornecedor != 0) {
    estado.rotuloPessoa = "Fornecedor";
    estado.tabelaPessoa = "fornecedor";
    campos.cdcliente = core::formatInt(saida_->cdfornecedor);
  } else if (saida_->cdcliente != 0) {
    campos.cdcliente = core::formatInt(saida_->cdcliente);
  }
  estado.pessoaTravada = true;
  carregando_ = true;
  for (const auto& it : saida_->itsaida.items) {
    // An item already returned in full gives no row.
    if (!(it->qtitem > it->qtentrada)) continue;
    novaLinha();
    db::Dataset& d = *mtb_;
    // With 10 invoiced and 4 returned, the row proposes 6, and the total is worked out for those 6
    // and not for the original 10.
    const double q = it->qtitem - it->qtentrada;
    d.field("cddigitado").setString(it->cddigitado);
    d.field("nmproduto").setString(it->Lerproduto().nmproduto);
    d.field("qtitem").setDouble(q);
    d.field("qtentrada").setDouble(q);
    d.field("cdittabela").setInt64(it->cditsaida);
    d.field("VLUNITARIO").setCurrency(core::Currency::fromDouble(it->vlunitario));
    d.field("VLTOTAL").setCurrency(core::Currency::fromDouble(it->vlunitario * q));
    d.field("NUCLFISCAL").setString(it->Lerproduto().nuclfiscal);
    d.field("NUSTICMS").setString(it->nusticms);
    d.post();
  }
  carregando_ = false;
  // A return runs in the opposite direction, so an outgoing invoice ("S") lists incoming types
  // ("E") and any other lists outgoing ones.
  filtro_ = saida_->tpentsai == "S" ? "tpentsai='E'" : "tpentsai='S'";
}

// Counterpart of PrepararDevolucaoSaida for a purchase: the rows propose what was bought less what
// has already gone back. entrada_ is replaced by a new object first, so a second call starts
// without the earlier data.
void TControllerGerarSaida::PrepararDevolucaoEntrada(std::int32_t cdentrada) {
  fonte_ = Fonte::DevolucaoEntrada;
  *entrada_ = EntradaDevolucao();
  if (!lerEntradaDevolucao(cdentrada, *entrada_)) throw core::ValidationError("Compra inexistente.");
  if (entrada_->cdfornecedor != 0) {
    estado.rotuloPessoa = "Fornecedor";
    estado.tabelaPessoa = "fornecedor";
    campos.cdcliente = core::formatInt(entrada_->cdfornecedor);
  } else if (entrada_->cdcliente != 0) {
    campos.cdcliente = core::formatInt(entrada_->cdcliente);
  }
  estado.pessoaTravada = true;
  carregando_ = true;
  for (const auto& it : entrada_->itens) {
    // These items are generic persistent objects, so their values are read by column name and the
    // requested type has to suit the column.
    const double qtitem = valorItemEntrada<double>(*it, "qtitem");
    const double qtsaida = valorItemEntrada<double>(*it, "qtsaida");
    // An item whose whole quantity has already gone back gives no row; with 8 bought and 3
    // returned the row below gets 5.
    if (!(qtitem > qtsaida)) continue;
    novaLinha();
    db::Dataset& d = *mtb_;
    const double q = qtitem - qtsaida;
    const double vlunitario = valorItemEntrada<double>(*it, "vlunitario");
    d.field("cddigitado").setString(valorItemEntrada<std::string>(*it, "cddigitado"));
    d.field("qtitem").setDouble(q);
    d.field("qtentrada").setDouble(q);
    d.field("cdittabela").setInt64(valorItemEntrada<std::int32_t>(*it, "cditentrada"));
    d.field("VLUNITARIO").setCurrency(core::Currency::fromDouble(vlunitario));
    d.field("VLTOTAL").setCurrency(core::Currency::fromDouble(vlunitario * q));
    d.post();
  }
  carregando_ = false;
  // No condition is set, so Tipos lists every type of the company.
  filtro_.clear();
}

// Lists code and name of the invoice types allowed for the current source. It reads the database
// on each call, so call it only after a Preparar method has set filtro_.
std::vector<std::pair<std::int32_t, std::string>> TControllerGerarSaida::Tipos() const {
  // The company's whole list of types every time, then this source's filter.
  std::string sql =
      "select cdtpsaida, nmtpsaida from (select t.*, s.nudocfiscalicms from tpsaida t left join serie s on "
      "s.cdempresa=t.cdempresa and s.cdserie=t.cdserie where t.cdempresa=:e) x";
  // The types and their series are joined in a subquery so that the filter can name columns of
  // either without a table prefix.
  if (!filtro_.empty()) sql += " where " + filtro_;
  sql += " order by nmtpsaida";
  db::Query q(session().confire());
  q.setSql(sql);
  q.setParam("e", session().cdempresa());
  q.open();
  std::vector<std::pair<std::int32_t, std::string>> r;
  for (q.first(); !q.eof(); q.next())
    r.emplace_back(static_cast<std::int32_t>(q.field(0).asInt64()), sn(q, "nmtpsaida"));
  return r;
}

// Hides the rows that do not fit the chosen invoice type or item type; both conditions hold
// together, and with neither chosen the filter is switched off. Rental rows are left alone because
// they carry no service flag.
void TControllerGerarSaida::filtrarServico() {
  if (fonte_ == Fonte::Locacao) return;
  const bool porTipo = campos.cdtpsaida != 0, porTipoItem = campos.cdtpitpedido != 0;
  if (!porTipo && !porTipoItem) {
    mtb_->setFiltered(false);
    return;
  }
  // Reads the type already loaded in saida_, so EscolherTipo has to load it before calling here.
  const bool servico = saida_->tpsaida.boiss == "S";
  const std::string tipoItem =
      porTipoItem ? TGetSQL::getStr("select nmtpitpedido from tpitpedido where cdempresa=:e and cdtpitpedido=:c",
                                    {{"e", session().cdempresa()}, {"c", std::int64_t{campos.cdtpitpedido}}})
                  : std::string();
  // The values are captured by copy because the dataset keeps the predicate after this method has
  // returned.
  mtb_->setFilterPredicate([porTipo, porTipoItem, servico, tipoItem](const db::Dataset& d) {
    if (porTipo) {
      // A service type (boiss "S") keeps only rows flagged "S"; another type keeps those flagged
      // "N" or with no flag, such as an item whose product type is absent.
      const std::string s = sn(d, "boservico");
      if (servico ? s != "S" : !(s == "N" || s.empty())) return false;
    }
    // Rows hold the item type's name and not its code, which is why the chosen code was turned
    // into a name before the predicate was built.
    return !porTipoItem || sn(d, "nmtpitpedido") == tipoItem;
  });
  mtb_->setFiltered(true);
}

// A code of 0 lifts this condition and leaves the one for the invoice type in place.
void TControllerGerarSaida::EscolherTipoItem(std::int32_t cdtpitpedido) {
  campos.cdtpitpedido = cdtpitpedido;
  filtrarServico();
}

// Makes a type current: loads it, filters the grid by it, checks that it suits the source and
// takes over its payment settings. On a refusal the code and the grid filter have already changed.
void TControllerGerarSaida::EscolherTipo(std::int32_t cdtpsaida) {
  campos.cdtpsaida = cdtpsaida;
  TTpSaida& t = saida_->tpsaida;
  // With code 0 or a type that cannot be read, the filter is still refreshed but no other setting
  // is touched.
  const bool carregado = cdtpsaida != 0 && t.Select(session().cdempresa(), cdtpsaida);
  filtrarServico();
  if (!carregado) return;
  // A rental type is refused at this point, before payment settings change, if its CFOPs are
  // missing or if it pays commission and the rental has no representative.
  if (fonte_ == Fonte::Locacao) {
    if (t.CFOPNaoPreenchido())
      throw core::MissingSetting("As configurações de CFOP do tipo de nota fiscal não estão preenchidas.", "tpsaida",
                                 "cdtpsaida", cdtpsaida, "cdcfopduf");
    if (t.bocomissao == "S" && locacao_->cdrepresentante == 0)
      throw core::ValidationError(
          "O tipo de nota fiscal está configurado com comissão mas não está preenchido o representante na locação.",
          "cdtpsaida");
  }
  // The direction of a return: the opposite of the invoice returned.
  if (fonte_ == Fonte::DevolucaoSaida) {
    if (saida_->tpentsai == "S" && t.tpentsai == "S")
      throw core::ValidationError("Selecione um tipo de nota fiscal de entrada. A nota é de saída.", "cdtpsaida");
    if (saida_->tpentsai == "E" && t.tpentsai == "E")
      throw core::ValidationError("Selecione um tipo de nota fiscal de saída. A nota é de entrada.", "cdtpsaida");
  }
  estado.pagamentoVisivel = t.boduplicata == "S";
  if (estado.pagamentoVisivel) {
    // A setting of the type replaces the current value only when it is filled in; otherwise what
    // came from the source document stays.
    if (t.cdcondpagto > 0) campos.cdcondpagto = t.cdcondpagto;
    if (t.cdtpag > 0) campos.cdtpag = t.cdtpag;
    if (t.cdtpcobranca > 0) campos.cdtpcobranca = t.cdtpcobranca;
  } else {
    // A type without receivables clears the payment fields and the history, so values from a type
    // chosen earlier do not reach Concluir.
    campos.cdcondpagto = 0;
    campos.cdtpag = 0;
    campos.cdtpcobranca = 0;
    campos.dshistorico.clear();
  }
  // The party can be typed only for a consumer document (model 65).
  masterdata::TSerie serie;
  // The series is tested only if it could be read, so a type without a valid one keeps the party
  // locked.
  const bool nfce = serie.Select(session().cdempresa(), t.cdserie) && serie.nudocfiscalicms == "65";
  estado.pessoaTravada = !nfce;
}

// Returns the name for a typed party code, searching the table the source selected in
// estado.tabelaPessoa. A blank code gives an empty name without an error; a code that is not a
// number or does not exist is refused with the same message.
std::string TControllerGerarSaida::NomePessoa(const std::string& codigo) const {
  const std::string cd = core::trimBlanks(codigo);
  if (cd.empty()) return {};
  const std::string& tabela = estado.tabelaPessoa;
  // Eighteen digits always fit in a 64-bit integer, whose largest value has nineteen, so the
  // conversion below cannot overflow.
  const bool numero = cd.size() <= 18 && cd.find_first_not_of("0123456789") == std::string::npos;
  const std::string inexistente = "Código " + cd + " inexistente na tabela " + tabela + ".";
  if (!numero) throw core::ValidationError(inexistente, "edtcdcliente");
  const db::Params p{{"e", session().cdempresa()}, {"c", core::parseInt64(cd)}};
  // Existence is tested apart from the name, so a party with an empty name is not reported as
  // missing.
  if (TGetSQL::getInt("select count(*) from " + tabela + " where cdempresa=:e and cd" + tabela + "=:c", p) == 0)
    throw core::ValidationError(inexistente, "edtcdcliente");
  return TGetSQL::getStr("select rzsocial from " + tabela + " where cdempresa=:e and cd" + tabela + "=:c", p);
}

// Checks everything Concluir depends on and throws at the first problem, naming the field where it
// can. A normal return means the invoice may go ahead; nothing is generated here.
void TControllerGerarSaida::Ok() {
  // A row still being edited is posted first, so the checks below see the value just typed.
  if (mtb_->editing()) mtb_->post();
  const TTpSaida& t = saida_->tpsaida;
  if (campos.cdtpsaida == 0) {
    // No type the source may use yet: the refusal names the type's form.
    if (Tipos().empty())
      throw core::MissingSetting(obrigatorio("tipo") + "\rAinda não há cadastro de Tipo de Nota Fiscal.", "tpsaida",
                                 "cdtpsaida");
    // Types exist but none was chosen, so this is a plain refusal and not a missing setting.
    throw core::ValidationError(obrigatorio("tipo"), "cdtpsaida");
  }
  if (estado.pagamentoVisivel && t.boduplicata == "S" && campos.cdcondpagto == 0)
    ui::recusarCadastro(obrigatorio("condição de pagamento"), "cdcondpagto", "condpagto");
  if (fonte_ == Fonte::Pedido) {
    // What the order's invoice takes from its type: the series' document
    // model and the CFOPs. A type without them is opened to be completed.
    masterdata::TSerie serie;
    // The tests run from left to right: the series is read only when the type has one, and its
    // document model is looked at only after a successful read.
    if (t.cdserie == 0 || !serie.Select(session().cdempresa(), t.cdserie) || serie.nudocfiscalicms.empty())
      throw core::MissingSetting("Documento Fiscal não está configurado no tipo de documento.", "tpsaida", "cdtpsaida",
                                 campos.cdtpsaida, "cdserie");
    if (t.CFOPNaoPreenchido())
      throw core::MissingSetting("As configurações de CFOP do tipo de nota fiscal não estão preenchidas.", "tpsaida",
                                 "cdtpsaida", campos.cdtpsaida, "cdcfopduf");
  }
  // The history is demanded only while the payment fields are visible, since EscolherTipo clears
  // it otherwise.
  if (estado.pagamentoVisivel && campos.dshistorico.empty() && t.bodshistoricoobrigatorio == "S")
    throw core::ValidationError(obrigatorio("histórico"), "dshistorico");
  // At least one row must be chosen and at least one chosen row must have a quantity above 0.
  // Chosen rows of 5 and 0 pass, and Concluir then leaves the 0 out.
  if (estado.grade) {
    bool escolhido = false, quantidade = false;
    auto c = mtb_->cloneCursor();
    for (c->first(); !c->eof(); c->next()) {
      if (sn(*c, "boativar") != "S") continue;
      escolhido = true;
      if (num(*c, "qtitem") > 0) quantidade = true;
    }
    if (!escolhido) throw core::ValidationError("Seleção de algum produto é obrigatório!");
    if (!quantidade) throw core::ValidationError("O produto selecionado deve ter a quantidade maior do que zero!");
  }
  if (fonte_ == Fonte::Pedido) {
    // A cost centre in the order's items is required only when both the type and the company ask
    // for it; the next check does the same for the chart of accounts.
    if (t.bocntcusto == "S" && empresa("bocntcusto") == "S" && !pedido_->itpedido.cntcustopreenchido())
      throw core::ValidationError("Tipo de nota fiscal obriga o preenchimento do Centro de Custo no pedido.");
    if (t.boplconta == "S" && empresa("boplconta") == "S" && !pedido_->itpedido.plcontapreenchido())
      throw core::ValidationError("Tipo de nota fiscal obriga o preenchimento do Plano de Contas no pedido.");
    // The chosen items the type cannot invoice: with none left the dialog
    // stays open with the reasons; otherwise they are told at the hand-over.
    sales::TPedido escolhido;
    // The check works on a temporary order so that pedido_ is not altered if the user stays in the
    // dialog. A customer typed here takes the place of the order's.
    escolhido.cdcliente = campos.cdcliente.empty() ? pedido_->cdcliente : core::parseInt64(campos.cdcliente);
    const std::int64_t e = session().cdempresa();
    auto c = mtb_->cloneCursor();
    for (c->first(); !c->eof(); c->next())
      if (sn(*c, "boativar") == "S" && num(*c, "qtitem") > 0) {
        sales::TITPedido* it = escolhido.itpedido.New();
        it->Select(e, c->field("cdittabela").asInt64());
      }
    // Only when every chosen item falls out does the call below run at this stage. With two of
    // three out, Ok passes and Concluir removes the two from the order.
    const std::vector<ItemForaDaNota> fora = ItensForaDaNota(escolhido, campos.cdtpsaida);
    if (!fora.empty() && fora.size() == escolhido.itpedido.items.size()) RetirarItensForaDaNota(escolhido, campos.cdtpsaida);
  }
}

// Hands the chosen rows to whatever creates the invoice for this source. It returns the generated
// invoice's code where one is created directly, and 0 when a callback takes over or nothing is
// left to invoice. Ok is expected to have passed first, since the choices are not checked again.
std::int32_t TControllerGerarSaida::Concluir() {
  const std::int64_t e = session().cdempresa();
  // The chosen rows with a quantity, in grid order.
  std::vector<std::pair<std::int64_t, std::pair<double, double>>> escolhidos;
  {
    // Each entry holds the source item's key followed by its quantity and pieces, so the cases
    // below can reload or find the item without the grid.
    auto c = mtb_->cloneCursor();
    for (c->first(); !c->eof(); c->next())
      if (sn(*c, "boativar") == "S" && num(*c, "qtitem") > 0)
        escolhidos.push_back({c->field("cdittabela").asInt64(), {num(*c, "qtitem"), num(*c, "qtpeca")}});
  }
  switch (fonte_) {
    case Fonte::Pedido: {
      sales::TPedido& p = *pedido_;
      // The order is read again by its own key before the dialog's choices are applied on top of
      // it.
      p.Select(e, p.cdpedido);
      // Without payment terms, or with a type that has no receivables, any terms stored in the
      // order are dropped.
      if (campos.cdcondpagto == 0 || saida_->tpsaida.boduplicata != "S") {
        p.cdcondpagto = 0;
        p.cdtpag = 90;
      } else {
        p.cdcondpagto = campos.cdcondpagto;
      }
      // The item list is emptied and rebuilt, so rows that were not chosen are absent from the
      // order handed over.
      p.itpedido.Clear();
      for (const auto& [cd, qt] : escolhidos) {
        sales::TITPedido* it = p.itpedido.New();
        if (!it->Select(e, cd)) continue;
        // The stored quantity has to be saved before the next line replaces it. For an item of 10
        // with 6 chosen, qtatendida becomes 10 and qtitem 6.
        it->qtatendida = it->qtitem;
        it->qtitem = qt.first;
        it->qtpeca = qt.second;
      }
      // An empty field leaves the order's own history, and likewise its customer below, unchanged.
      if (!campos.dshistorico.empty()) p.dshistorico = campos.dshistorico;
      if (!campos.cdcliente.empty()) p.cdcliente = core::parseInt64(campos.cdcliente);
      RetirarItensForaDaNota(p, campos.cdtpsaida);
      // A type with this flag creates the invoice at once and returns its code; otherwise the
      // order goes to a callback and the result is 0.
      if (saida_->tpsaida.bogerarpedidodireto == "S") return TControllerSaidaInsertPedido::Executar(campos.cdtpsaida, p);
      if (aberturas().novaVendaPedido) aberturas().novaVendaPedido(p, campos.cdtpsaida);
      return 0;
    }
    case Fonte::OrdServ: {
      services::TOrdServ& o = *ordserv_;
      // The service order is read again and its items rebuilt from the chosen keys, with only the
      // quantity taken from the grid.
      o.Select(e, o.cdordserv);
      o.itordserv.Clear();
      for (const auto& [cd, qt] : escolhidos) {
        services::TItOrdserv* it = o.itordserv.New();
        if (!it->Select(e, cd)) continue;
        it->qtitem = qt.first;
      }
      o.cdcondpagto = campos.cdcondpagto;
      if (aberturas().novaVendaOrdServ)
        aberturas().novaVendaOrdServ(o, campos.cdtpsaida, campos.dshistorico, campos.cdtpcobranca, campos.cdtpag);
      return 0;
    }
    case Fonte::Transporte:
    case Fonte::TransporteLista:
      // Both transport sources meet here, since a single item is kept as a list of one. The date
      // comes from the server and not from the local clock.
      if (aberturas().novaVendaTransporte)
        aberturas().novaVendaTransporte(transportes_, campos.cdtpsaida, core::Date(session().serverTimestamp()));
      return 0;
    case Fonte::Locacao: {
      services::TLocacao& l = *locacao_;
      l.ItLocacao.Clear();
      for (const auto& [cd, qt] : escolhidos) {
        services::TItLocacao* it = l.ItLocacao.New();
        if (!it->Select(e, cd)) continue;
        // A rental item counts whole units, so a fraction is cut off: 2.5 becomes 2.
        it->qtitem = static_cast<std::int32_t>(qt.first);
      }
      const std::int32_t cd = TControllerSaidaNovoLocacao::Novo(l, campos.cdtpsaida, campos.dshistorico,
                                                                campos.cdtpcobranca, campos.cdtpag, campos.cdcondpagto);
      // The invoice is opened only if one was created, which a code other than 0 shows.
      if (cd != 0 && aberturas().abrirNota) aberturas().abrirNota(cd);
      return cd;
    }
    case Fonte::OrdCompra: {
      purchasing::TOrdCompra& o = *ordcompra_;
      o.cdcondpagto = campos.cdcondpagto;
      if (!campos.cdcliente.empty()) o.cdfornecedor = core::parseInt64(campos.cdcliente);
      // Every item invoiced whole fulfils the order; anything less leaves it partly received.
      o.cdstordcompra = 2;
      // Collects the items that stay; each is moved here from the order, so it has one owner at a
      // time.
      purchasing::TitordcompraList ficam;
      auto c = mtb_->cloneCursor();
      // Rows hidden by the type filter must be visited too, or an item left out that way would not
      // mark the order as partly received.
      c->setFiltered(false);
      for (c->first(); !c->eof(); c->next()) {
        const std::int64_t cd = c->field("cdittabela").asInt64();
        for (auto& item : o.ItOrdCompra.items) {
          // An item moved in an earlier pass leaves a null pointer behind, so the pointer is
          // tested before it is read.
          if (!item || item->cditordcompra != cd) continue;
          const double qt = num(*c, "qtitem");
          if (sn(*c, "boativar") != "S" || qt <= 0) {
            o.cdstordcompra = 3;
          } else {
            // With 6 open, choosing 6 leaves the status at 2 and choosing 4 sets it to 3. The
            // comparison must come before the chosen quantity overwrites the open one.
            if (qt < item->qtitem) o.cdstordcompra = 3;
            item->qtitem = qt;
            ficam.items.push_back(std::move(item));
          }
        }
      }
      // The items that were not moved are destroyed here, when the list is replaced.
      o.ItOrdCompra.items = std::move(ficam.items);
      // With no item left no callback is called.
      if (o.ItOrdCompra.empty()) return 0;
      if (aberturas().novaVendaOrdCompra) aberturas().novaVendaOrdCompra(o, campos.cdtpsaida);
      return 0;
    }
    case Fonte::DevolucaoSaida: {
      TSaida& s = *saida_;
      TItsaidaList escolhidas;
      // The outer loop follows the grid, so the returned items keep the grid's order. Moved items
      // leave null pointers, which the inner test skips.
      for (const auto& [cd, qt] : escolhidos)
        for (auto& it : s.itsaida.items)
          if (it && it->cditsaida == cd) {
            it->qtitem = qt.first;
            escolhidas.items.push_back(std::move(it));
          }
      s.itsaida.items = std::move(escolhidas.items);
      TControllerSaida c;
      // The chosen type is not passed separately because EscolherTipo already stored it in
      // saida_->tpsaida.
      return c.gerarDevolucao(s);
    }
    case Fonte::DevolucaoEntrada: {
      EntradaDevolucao& en = *entrada_;
      std::vector<std::unique_ptr<persistence::TPersistentObject>> escolhidas;
      for (const auto& [cd, qt] : escolhidos)
        for (auto& it : en.itens)
          if (it && valorItemEntrada<std::int32_t>(*it, "cditentrada") == cd) {
            // The chosen quantity is written through the column's descriptor, in line with how
            // these generic items are read.
            colunaItemEntrada(*it, "qtitem").set(*it, qt.first);
            escolhidas.push_back(std::move(it));
          }
      // Items that were not chosen are released here, so the return is generated from the chosen
      // ones alone.
      en.itens = std::move(escolhidas);
      TControllerSaida c;
      // Unlike an outgoing invoice, the purchase object does not hold the chosen type, so its code
      // goes along.
      return c.gerarDevolucao(en, campos.cdtpsaida);
    }
    // A source without a case of its own generates nothing.
    default: return 0;
  }
}

}  // namespace orvane::invoicing
