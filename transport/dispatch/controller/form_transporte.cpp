/*
 * Keeps a dispatch, its order rows and their products consistent while they are edited, mostly
 * through dataset events set up in LigarCampos, which must run before editing starts. A typed
 * order number is checked against the database and its items are copied in as product rows; a
 * typed product code is matched to an item of that order. Each product row posted or deleted then
 * sums the visible rows into the order row. The product dataset holds the whole dispatch and is
 * filtered to the current order row, so these steps depend on the cursor of the orders. The
 * invoice and status methods also query stored orders and invoices directly.
 */
#include "transport/dispatch/controller/form_transporte.h"

#include "core/arredondamento.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "persistence/classe/gerar.h"
#include "persistence/lista/comandosql.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/widgets/formsurface.h"
#include "ui/record/classe/registro.h"

namespace orvane::transport {

namespace db = platform::db;
using namespace persistence;
using core::Currency;

namespace {
// Works in long double so that products and shares keep their fraction until money() turns the
// result back into Currency.
long double ldv(Currency c) { return static_cast<long double>(c.raw()) / Currency::kScale; }
Currency money(long double v) { return core::moeda(static_cast<double>(v)); }
std::int64_t cdEmpresaTransporte() { return session().cdempresa(); }
}  // namespace

ConsultasTransporte::ConsultasTransporte() {
  db::Connection& con = session().confire();
  qry = std::make_unique<db::Query>(con);
  qry->setSql(
      "SELECT T.*, R.NMTRANSPORTADORA FROM TRANSPORTE T LEFT JOIN TRANSPORTADORA R ON R.CDEMPRESA=T.CDEMPRESA AND "
      "R.CDTRANSPORTADORA=T.CDTRANSPORTADORA WHERE T.CDEMPRESA=:CDEMPRESA AND T.CDTRANSPORTE=:CDTRANSPORTE");
  // The select joins in the carrier's name, so the table that receives the updates is named
  // explicitly; the two queries below do the same.
  qry->setUpdateTable("transporte");
  pedidos = std::make_unique<db::Query>(con);
  // The left joins keep an order row in the result even when its order, or a name belonging to it,
  // is not found.
  pedidos->setSql(
      "SELECT I.*, P.DTEMISSAO, C.RZSOCIAL, CP.NMCONDPAGTO, S.NMSTPEDIDO, RP.NMREPRESENTANTE, "
      // The first invoice of the dispatch with an item of the row's order.
      "(SELECT FIRST 1 N.NUSAIDA FROM SAIDA N WHERE N.CDEMPRESA=I.CDEMPRESA AND N.CDTRANSPORTE=I.CDTRANSPORTE AND "
      "EXISTS (SELECT 1 FROM ITSAIDA X WHERE X.CDEMPRESA=N.CDEMPRESA AND X.CDSAIDA=N.CDSAIDA AND "
      "X.CDPEDIDO=I.CDPEDIDO) ORDER BY N.CDSAIDA) NUSAIDA, "
      "(SELECT FIRST 1 N.CDSAIDA FROM SAIDA N WHERE N.CDEMPRESA=I.CDEMPRESA AND N.CDTRANSPORTE=I.CDTRANSPORTE AND "
      "EXISTS (SELECT 1 FROM ITSAIDA X WHERE X.CDEMPRESA=N.CDEMPRESA AND X.CDSAIDA=N.CDSAIDA AND "
      "X.CDPEDIDO=I.CDPEDIDO) ORDER BY N.CDSAIDA) CDSAIDA "
      "FROM ITTRANSPORTE I "
      "LEFT JOIN PEDIDO P ON P.CDEMPRESA=I.CDEMPRESA AND P.CDPEDIDO=I.CDPEDIDO "
      "LEFT JOIN CLIENTE C ON C.CDEMPRESA=P.CDEMPRESA AND C.CDCLIENTE=P.CDCLIENTE "
      "LEFT JOIN CONDPAGTO CP ON CP.CDEMPRESA=P.CDEMPRESA AND CP.CDCONDPAGTO=P.CDCONDPAGTO "
      "LEFT JOIN STPEDIDO S ON S.CDEMPRESA=P.CDEMPRESA AND S.CDSTPEDIDO=P.CDSTPEDIDO "
      "LEFT JOIN REPRESENTANTE RP ON RP.CDEMPRESA=P.CDEMPRESA AND RP.CDREPRESENTANTE=P.CDREPRESENTANTE "
      "WHERE I.CDEMPRESA=:CDEMPRESA AND I.CDTRANSPORTE=:CDTRANSPORTE ORDER BY I.CDITTRANSPORTE");
  pedidos->setUpdateTable("ittransporte");
  pedidos->setMaster(qry.get());
  itens = std::make_unique<db::Query>(con);
  itens->setSql(
      "SELECT I.*, P.NMPRODUTO, U.NMUNIDADE FROM ITITTRANSPORTE I LEFT JOIN PRODUTO P ON P.CDEMPRESA=I.CDEMPRESA AND "
      "P.CDPRODUTO=I.CDPRODUTO LEFT JOIN UNIDADE U ON U.CDEMPRESA=P.CDEMPRESA AND U.CDUNIDADE=P.CDUNIDADE "
      "WHERE I.CDEMPRESA=:CDEMPRESA AND I.CDITTRANSPORTE IN (SELECT CDITTRANSPORTE FROM ITTRANSPORTE WHERE "
      "CDEMPRESA=:CDEMPRESA AND CDTRANSPORTE=:CDTRANSPORTE) ORDER BY I.CDITITTRANSPORTE");
  itens->setUpdateTable("itittransporte");
  // Every product of the dispatch, shown by the order row they belong to (filtrarItens).
  itens->setMaster(qry.get());
  qry->setParam("CDEMPRESA", cdEmpresaTransporte());
  // Gives the query a key before a dispatch is chosen; reading a stored dispatch needs its own
  // code set here.
  qry->setParam("CDTRANSPORTE", std::int64_t{-1});
}

ConsultasTransporte::~ConsultasTransporte() = default;

// Listed parent before child: dispatch, order rows, products.
std::vector<db::Query*> ConsultasTransporte::todas() const { return {qry.get(), pedidos.get(), itens.get()}; }

TControllerFormTransporte::TControllerFormTransporte(ConsultasTransporte& c, platform::widgets::FormSurface& tela)
    : c_(c), tela_(tela) {}

// Always throws, and callers rely on that: the code after a failed check takes the value as
// present and valid. The focus moves only if the form has the named control.
void TControllerFormTransporte::falhar(const std::string& controle, const std::string& mensagem) {
  if (tela_.has(controle)) tela_.setFocus(controle);
  throw core::ValidationError(mensagem);
}

// With several invoices the one with the lowest cdsaida wins. PedidosParaNota takes an empty
// result to mean that the order has no invoice in this dispatch yet.
std::string TControllerFormTransporte::nusaida(std::int32_t cdtransporte, std::int32_t cdpedido) {
  return TGetSQL::getStr(
      "select first 1 s.nusaida from saida s where s.cdempresa=:e and s.cdtransporte=:t and exists (select 1 from "
      "itsaida i where i.cdempresa=s.cdempresa and i.cdsaida=s.cdsaida and i.cdpedido=:p) order by s.cdsaida",
      {{"e", cdEmpresaTransporte()}, {"t", cdtransporte}, {"p", cdpedido}});
}

void TControllerFormTransporte::NovoRegistro() {
  db::Dataset& d = *c_.qry;
  // One reading of the server clock feeds all the date and time fields, so they agree even when
  // the call runs across midnight.
  const core::DateTime agora = session().serverTimestamp();
  if (d.field("cdempresa").isNull()) d.field("cdempresa").setInt64(cdEmpresaTransporte());
  // The keys and the status are filled only when null, so a second call keeps the code already
  // generated; the dates and the time below are overwritten on each call.
  if (d.field("cdtransporte").isNull()) d.field("cdtransporte").setInteger(TGerar::GerarCodigo("transporte"));
  if (d.field("cdsttransporte").isNull()) d.field("cdsttransporte").setInteger(1);
  d.field("dtemissao").setDate(core::Date(agora));
  d.field("hrsaida").setValue(core::Time(agora));
  d.field("dtsaida").setDate(core::Date(agora));
}

void TControllerFormTransporte::ConsistirTransporte() {
  db::Dataset& d = *c_.qry;
  if (d.field("dtemissao").isNull()) falhar("edtdtemissao", "data de emissao é um campo obrigatório.");
  const core::CivilDateTime h = core::Date(session().serverTimestamp()).civil();
  // There is no month 13, so December moves on to 1 January of the next year: a server date in
  // December 2030 gives 1 January 2031.
  const core::Date proximoMes =
      h.month == 12 ? core::Date::fromCivil(h.year + 1, 1, 1) : core::Date::fromCivil(h.year, h.month + 1, 1);
  if (d.field("dtemissao").asDate() > proximoMes)
    falhar("edtdtemissao", "Data de Emissão inválida!\rDigite uma nota dentro do mês corrente para continuar!");
  if (d.field("dtsaida").isNull()) falhar("edtdtsaida", "data de saída é um campo obrigatório.");
  // Both dates are known to be filled by now. Leaving on the day of issue is accepted.
  if (d.field("dtsaida").asDate() < d.field("dtemissao").asDate())
    falhar("edtdtsaida", "Data de Saída inválida!\rData de Saída não pode ser menor do que a Data de Emissão!");
  if (d.field("hrsaida").isNull()) falhar("edthrsaida", "hora da saída é um campo obrigatório.");
}

// The handlers capture this and reach the datasets through c_, so the controller and the datasets
// must both live as long as the handlers can fire.
void TControllerFormTransporte::LigarCampos() {
  db::Dataset& d = *c_.qry;
  // The dispatch, its orders and their products carry who last changed them and when.
  d.beforePost = [this](db::Dataset& x) {
    // The check comes first: when it throws, the row is neither stamped nor posted.
    ConsistirTransporte();
    ui::TRegistro::set_update(x);
  };
  d.onValidate("cdtransportadora", [this](db::Field& f) {
    db::Dataset& x = *c_.qry;
    // Clearing the code, or typing 0, is allowed and only empties the displayed name.
    if (f.isNull() || f.asInt64() == 0) {
      x.field("nmtransportadora").setNull();
      return;
    }
    const std::string nome = XRegistro::CodeToName("transportadora", f.asInt64());
    if (nome.empty()) falhar("edtcdtransportadora", "Código " + f.asString() + " inexistente na tabela Transportadora");
    const std::int64_t st = TGetSQL::getInt(
        "select cdsttransportadora from transportadora where cdempresa=:e and cdtransportadora=:t",
        {{"e", cdEmpresaTransporte()}, {"t", f.asInt64()}});
    // The carrier's status decides whether it may be used, through the bogerarinfo flag of that
    // status.
    if (!XRegistro::CodeToBool("sttransportadora", "bogerarinfo", st))
      falhar("edtcdtransportadora", "Transportadora está no status " + XRegistro::CodeToName("sttransportadora", st) +
                                        "\rque não permite ser inserido no Transporte.");
    // Written only after both checks, so a refused code does not bring its name into the row.
    x.field("nmtransportadora").setString(nome);
  });
  db::Dataset& p = *c_.pedidos;
  p.onNewRecord = [this](db::Dataset& r) {
    r.field("cdempresa").setInt64(cdEmpresaTransporte());
    // The link is copied from the dispatch, whose own code must therefore be set before an order
    // row is created.
    r.field("cdtransporte").setInteger(c_.qry->field("cdtransporte").asInteger());
    r.field("cdittransporte").setInteger(TGerar::GerarCodigo("ittransporte"));
    r.field("psbruto").setDouble(0);
    r.field("vltotal").setCurrency(Currency());
  };
  p.beforeInsert = [this](db::Dataset&) {
    db::Dataset& m = *c_.qry;
    // A new dispatch is posted before it receives its first order, which runs ConsistirTransporte;
    // bad dates thus come up here and not only at the save. The next line puts the dispatch back
    // in edit.
    if (m.state() == db::Dataset::State::Insert) m.post();
    if (!m.editing()) m.edit();
  };
  p.beforePost = [](db::Dataset& r) { ui::TRegistro::set_update(r); };
  p.onValidate("nupedido", [this](db::Field&) { validarPedido(); });
  db::Dataset& i = *c_.itens;
  i.onNewRecord = [this](db::Dataset& r) {
    r.field("cdempresa").setInt64(cdEmpresaTransporte());
    // The product belongs to whichever order row is current at this moment.
    r.field("cdittransporte").setInteger(c_.pedidos->field("cdittransporte").asInteger());
    r.field("cditittransporte").setInteger(TGerar::GerarCodigo("itittransporte"));
    for (const char* f : {"vlunitario", "vltotal", "vldesconto", "vlfrete", "vlicmssubtrib"})
      r.field(f).setCurrency(Currency());
    r.field("qtitem").setDouble(0);
    r.field("psbruto").setDouble(0);
  };
  i.beforeInsert = [this](db::Dataset&) {
    db::Dataset& m = *c_.pedidos;
    if (m.state() == db::Dataset::State::Insert) m.post();
    // The same rule one level down: a new order row is posted before its products. With no order
    // row there is nothing to edit, hence the test for empty.
    if (!m.editing() && !m.isEmpty()) m.edit();
  };
  i.beforePost = [](db::Dataset& r) { ui::TRegistro::set_update(r); };
  i.onValidate("cddigitado", [this](db::Field&) { validarProduto(); });
  // Quantity times unit price only: 3 at 2.50 gives 7.50. Discount, freight and tax stay out of
  // the row's total and are added in totalizarPedido.
  auto total = [this](db::Field&) {
    db::Dataset& r = *c_.itens;
    r.field("vltotal").setCurrency(money(r.field("qtitem").asDouble() * ldv(r.field("vlunitario").asCurrency())));
  };
  i.onValidate("qtitem", total);
  i.onValidate("vlunitario", total);
  i.afterPost = [this](db::Dataset&) { totalizarPedido(); };
  // The products shown are those of the current order row, pending rows included.
  filtrarItens();
  // A handler already set on the orders is kept and called first, so this one adds to it instead
  // of replacing it.
  auto rolar = p.afterScroll;
  p.afterScroll = [this, rolar](db::Dataset& ds) {
    if (rolar) rolar(ds);
    filtrarItens();
  };
  i.afterDelete = [this](db::Dataset&) { totalizarPedido(); };
}

void TControllerFormTransporte::filtrarItens() {
  // While gravando is set, moving through the orders must neither post products nor change which
  // ones are visible.
  if (gravando) return;
  db::Dataset& it = *c_.itens;
  // A row still in edit is posted before the filter changes under it.
  if (it.editing()) it.post();
  // Without a current order row the filter looks for -1, so products of an earlier row do not stay
  // on display.
  const std::int32_t atual =
      c_.pedidos->active() && !c_.pedidos->isEmpty() ? c_.pedidos->field("cdittransporte").asInteger() : -1;
  // The predicate holds a copy of the code, not a link to the orders' cursor, so it has to be set
  // again whenever the current order row changes.
  it.setFilterPredicate([atual](const db::Dataset& r) {
    return const_cast<db::Dataset&>(r).field("cdittransporte").asInteger() == atual;
  });
  it.setFiltered(true);
}

// Runs when nupedido changes: finds the order, checks its status, asks if nothing is pending,
// fills in the names and then loads the items. The checks come before the first write to cdpedido,
// so an exception leaves the earlier order code in place.
void TControllerFormTransporte::validarPedido() {
  db::Dataset& p = *c_.pedidos;
  const std::string numero = p.field("nupedido").asString();
  if (numero.empty()) return;
  const db::Params chave{{"e", cdEmpresaTransporte()}, {"n", numero}};
  const std::int64_t cd = TGetSQL::getInt("select first 1 cdpedido from pedido where cdempresa=:e and nupedido=:n", chave);
  if (cd == 0) throw core::ValidationError("Código " + numero + " inexistente na tabela Pedido");
  const std::int64_t st = TGetSQL::getInt("select cdstpedido from pedido where cdempresa=:e and cdpedido=:p",
                                          {{"e", cdEmpresaTransporte()}, {"p", cd}});
  const std::string nome = XRegistro::CodeToName("stpedido", st);
  // Only an "N" refuses the order. The column names come from this fixed list, since a column
  // cannot be a parameter; the values are still bound as parameters.
  for (const char* flag : {"bogerarinfo", "bogerartransporte"})
    if (TGetSQL::getStr(std::string("select ") + flag + " from stpedido where cdempresa=:e and cdstpedido=:s",
                        {{"e", cdEmpresaTransporte()}, {"s", st}}) == "N")
      throw core::ValidationError("Pedido " + numero + " não pode ser utilizado no Transporte.\rPedido se encontra no status " +
                                  nome + ".\rDigite outro número de pedido.");
  // Ordered minus served over all items: 10 ordered and 4 served leave 6. The outer coalesce makes
  // the sum over no rows 0, so an order without items also counts as served and leads to the
  // question.
  const double pendente = TGetSQL::getDouble(
      "select coalesce(sum(coalesce(qtitem, 0) - coalesce(qtatendida, 0)), 0) from itpedido where cdempresa=:e and "
      "cdpedido=:p",
      {{"e", cdEmpresaTransporte()}, {"p", cd}});
  const bool todos = pendente <= 0;
  // The confirmar callback, when set, answers in place of the session's own prompt.
  if (todos && !(confirmar ? confirmar("Pedido " + numero + " já foi atendido.\rDeseja inserí-lo assim mesmo?")
                           : session().interaction().confirm("Pedido " + numero +
                                                             " já foi atendido.\rDeseja inserí-lo assim mesmo?")))
    return;
  p.field("cdpedido").setInteger(static_cast<std::int32_t>(cd));
  platform::db::Query dados(session().confire());
  dados.setSql(
      "select p.dtemissao, c.rzsocial, cp.nmcondpagto, s.nmstpedido, r.nmrepresentante from pedido p left join "
      "cliente c on c.cdempresa=p.cdempresa and c.cdcliente=p.cdcliente left join condpagto cp on "
      "cp.cdempresa=p.cdempresa and cp.cdcondpagto=p.cdcondpagto left join stpedido s on s.cdempresa=p.cdempresa and "
      "s.cdstpedido=p.cdstpedido left join representante r on r.cdempresa=p.cdempresa and "
      "r.cdrepresentante=p.cdrepresentante where p.cdempresa=:e and p.cdpedido=:p");
  dados.setParam("e", cdEmpresaTransporte());
  dados.setParam("p", cd);
  dados.open();
  // The row is still being edited, so the names its select would join in are copied by hand. The
  // index test passes over columns the dataset does not have.
  for (const char* f : {"dtemissao", "rzsocial", "nmcondpagto", "nmstpedido", "nmrepresentante"})
    if (p.fieldIndex(f) >= 0) p.field(f).setValue(dados.field(f).value());
  dados.close();
  // The flag goes along because it decides between full and pending quantities.
  carregarItens(static_cast<std::int32_t>(cd), todos);
}

void TControllerFormTransporte::carregarItens(std::int32_t cdpedido, bool todos) {
  db::Dataset& p = *c_.pedidos;
  // The order row is posted and the filter set to its code before anything is appended, so the new
  // products are linked to this row and stay visible for totalling.
  if (p.state() == db::Dataset::State::Insert || p.state() == db::Dataset::State::Edit) p.post();
  filtrarItens();
  platform::db::Query q(session().confire());
  q.setSql(
      "select i.cditpedido, i.cdproduto, i.cddigitado, i.qtitem, coalesce(i.qtatendida, 0) qtatendida, i.vlunitario, "
      "i.vldesconto, i.vlfrete, i.vlicmssubtrib, p.nmproduto, p.psbruto, u.nmunidade from itpedido i join produto p "
      "on p.cdempresa=i.cdempresa and p.cdproduto=i.cdproduto left join unidade u on u.cdempresa=p.cdempresa and "
      "u.cdunidade=p.cdunidade where i.cdempresa=:e and i.cdpedido=:p order by i.cditpedido");
  q.setParam("e", cdEmpresaTransporte());
  q.setParam("p", cdpedido);
  q.open();
  db::Dataset& it = *c_.itens;
  for (q.first(); !q.eof(); q.next()) {
    const double pedida = q.field("qtitem").asDouble();
    const double pendente = pedida - q.field("qtatendida").asDouble();
    // In a partly served order, items with nothing left are passed over; in a fully served order
    // the person has agreed to load them all.
    if (!todos && pendente <= 0) continue;
    // With 10 ordered and 4 served this is 6; if the whole order counts as served, each item comes
    // with its full ordered quantity.
    const double qt = todos ? pedida : pendente;
    it.append();
    it.field("cditpedido").setInteger(q.field("cditpedido").asInteger());
    it.field("cdproduto").setInteger(q.field("cdproduto").asInteger());
    // cddigitado, vlunitario and qtitem have onValidate rules meant for typed input. Here the
    // values come ready from the order item, so everything up to resumeGroup is set directly, the
    // row total included.
    it.suspendGroup("");
    // An item without a typed code shows its product code instead.
    it.field("cddigitado").setString(q.field("cddigitado").isNull() ? q.field("cdproduto").asString()
                                                                     : q.field("cddigitado").asString());
    if (it.fieldIndex("nmproduto") >= 0) it.field("nmproduto").setValue(q.field("nmproduto").value());
    if (it.fieldIndex("nmunidade") >= 0) it.field("nmunidade").setValue(q.field("nmunidade").value());
    const Currency unit = q.field("vlunitario").asCurrency();
    it.field("vlunitario").setCurrency(unit);
    it.field("qtitem").setDouble(qt);
    // Takes the share of an item's amount that matches the quantity loaded: a discount of 5.00 on
    // 10 ordered, with 6 loaded, gives 5.00 / 10 * 6 = 3.00. An ordered quantity of 0 gives zero
    // instead of a division by zero.
    auto parte = [&](const char* f) {
      return pedida == 0 ? Currency() : money(ldv(q.field(f).asCurrency()) / pedida * qt);
    };
    it.field("vldesconto").setCurrency(parte("vldesconto"));
    it.field("vlfrete").setCurrency(parte("vlfrete"));
    it.field("vlicmssubtrib").setCurrency(parte("vlicmssubtrib"));
    it.field("vltotal").setCurrency(money(qt * ldv(unit)));
    // The product's weight is per unit: 2.5 for each of 6 units makes 15.
    it.field("psbruto").setDouble(q.field("psbruto").asDouble() * qt);
    it.resumeGroup("");
    // Each post runs totalizarPedido, so the order's totals grow row by row.
    it.post();
  }
  q.close();
}

// Resolves a typed code in steps: the alternative code, then the supplier's code, then the number
// itself as cdproduto. The result is then looked up among the items of the current order, which
// alone decides whether the code is accepted.
void TControllerFormTransporte::validarProduto() {
  db::Dataset& it = *c_.itens;
  const std::string cod = it.field("cddigitado").asString();
  if (cod.empty()) return;
  const std::int32_t cdpedido = c_.pedidos->field("cdpedido").asInteger();
  std::int64_t produto = TGetSQL::getInt(
      "select first 1 cdproduto from produto where cdempresa=:e and cdalternativo=:c", {{"e", cdEmpresaTransporte()}, {"c", cod}});
  if (produto == 0)
    produto = TGetSQL::getInt("select first 1 cdproduto from produto where cdempresa=:e and cdcodfornecedor=:c",
                              {{"e", cdEmpresaTransporte()}, {"c", cod}});
  // Only digits, and at most nine of them, so the value parses and cannot exceed 999999999, which
  // still fits a 32-bit code.
  if (produto == 0 && cod.size() < 10 && cod.find_first_not_of("0123456789") == std::string::npos)
    produto = core::parseInt64(cod);
  platform::db::Query q(session().confire());
  // An item matches by the code typed in the order or by the product found above, so a code
  // unknown to the product table can still be accepted. If several items match, the one with the
  // lowest cditpedido is taken.
  q.setSql(
      "select first 1 i.cditpedido, i.cdproduto, i.qtitem, coalesce(i.qtatendida, 0) qtatendida, i.vlunitario, "
      "p.nmproduto, u.nmunidade from itpedido i join produto p on p.cdempresa=i.cdempresa and p.cdproduto=i.cdproduto "
      "left join unidade u on u.cdempresa=p.cdempresa and u.cdunidade=p.cdunidade where i.cdempresa=:e and "
      "i.cdpedido=:p and (i.cddigitado=:c or i.cdproduto=:d) order by i.cditpedido");
  q.setParam("e", cdEmpresaTransporte());
  q.setParam("p", cdpedido);
  q.setParam("c", cod);
  q.setParam("d", produto);
  q.open();
  if (q.isEmpty()) {
    q.close();
    throw core::ValidationError("Codigo " + cod + " inexistente no pedido " + c_.pedidos->field("nupedido").asString() +
                                "!");
  }
  it.field("cditpedido").setInteger(q.field("cditpedido").asInteger());
  it.field("cdproduto").setInteger(q.field("cdproduto").asInteger());
  if (it.fieldIndex("nmproduto") >= 0) it.field("nmproduto").setValue(q.field("nmproduto").value());
  if (it.fieldIndex("nmunidade") >= 0) it.field("nmunidade").setValue(q.field("nmunidade").value());
  // A price or quantity already in the row is kept; only a zero is filled in from the order.
  if (it.field("vlunitario").asCurrency().isZero()) it.field("vlunitario").setCurrency(q.field("vlunitario").asCurrency());
  if (it.field("qtitem").asDouble() == 0) {
    const double pend = q.field("qtitem").asDouble() - q.field("qtatendida").asDouble();
    // An item served beyond its order, such as 12 of 10, would give -2 and is entered as 0.
    it.field("qtitem").setDouble(pend < 0 ? 0 : pend);
  }
  // If price and quantity were both already filled, neither assignment above has run, so the total
  // is set here in every case.
  it.field("vltotal").setCurrency(money(it.field("qtitem").asDouble() * ldv(it.field("vlunitario").asCurrency())));
  q.close();
}

void TControllerFormTransporte::totalizarPedido() {
  // The flag stops the method from entering itself again through events raised while it walks the
  // rows and edits the order.
  if (totalizando_ || gravando) return;
  totalizando_ = true;
  db::Dataset& it = *c_.itens;
  db::Dataset& p = *c_.pedidos;
  long double total = 0, peso = 0;
  // The loop moves the cursor of the products shown on the form, so the position is kept and
  // restored; a dataset without a current row is left as it is.
  const int atual = it.recNo();
  for (it.first(); !it.eof(); it.next()) {
    // The filter limits the loop to the current order. A row of 100.00 with 5.00 discount, 10.00
    // freight and 3.00 tax adds 108.00.
    total += ldv(it.field("vltotal").asCurrency()) - ldv(it.field("vldesconto").asCurrency()) +
             ldv(it.field("vlfrete").asCurrency()) + ldv(it.field("vlicmssubtrib").asCurrency());
    peso += it.field("psbruto").asDouble();
  }
  if (atual > 0) it.setRecNo(atual);
  // Only a change of the totals edits the order row (the save stamps the rows again).
  const Currency vltotal = money(total);
  if (!p.isEmpty() && (p.field("vltotal").asCurrency() != vltotal ||
                       p.field("psbruto").asDouble() != static_cast<double>(peso))) {
    // The order row is left in edit afterwards; nothing in this method posts it.
    if (!p.editing()) p.edit();
    p.field("vltotal").setCurrency(vltotal);
    p.field("psbruto").setDouble(static_cast<double>(peso));
  }
  totalizando_ = false;
}

// Returns the codes of the order rows (cdittransporte), not of the orders, in the order in which
// the rows are shown.
std::vector<std::int32_t> TControllerFormTransporte::PedidosParaNota() {
  std::vector<std::int32_t> r;
  db::Dataset& p = *c_.pedidos;
  const std::int32_t cdtransporte = c_.qry->field("cdtransporte").asInteger();
  const int atual = p.recNo();
  for (p.first(); !p.eof(); p.next()) {
    const std::int32_t cdpedido = p.field("cdpedido").asInteger();
    if (cdtransporte == 0 || cdpedido == 0) continue;
    const std::int64_t st = TGetSQL::getInt("select cdstpedido from pedido where cdempresa=:e and cdpedido=:p",
                                            {{"e", cdEmpresaTransporte()}, {"p", cdpedido}});
    const db::Params ps{{"e", cdEmpresaTransporte()}, {"s", st}};
    // Both flags must be exactly "S". This is stricter than ConsistirPedidoNota, which refuses
    // only an "N".
    if (TGetSQL::getStr("select bogerarinfo from stpedido where cdempresa=:e and cdstpedido=:s", ps) != "S" ||
        TGetSQL::getStr("select bogerarsaida from stpedido where cdempresa=:e and cdstpedido=:s", ps) != "S")
      continue;
    // An order already invoiced in this dispatch is left out, so running the batch again does not
    // select it a second time.
    if (!nusaida(cdtransporte, cdpedido).empty()) continue;
    r.push_back(p.field("cdittransporte").asInteger());
  }
  // Goes back to the row that was current, because the product filter and the other methods work
  // on that row.
  if (atual > 0) p.setRecNo(atual);
  return r;
}

// Works on the current order row, so the caller must place the cursor first. The two results are
// written only after the checks pass; on an exception they keep the caller's values.
void TControllerFormTransporte::ConsistirPedidoNota(std::string& cdcliente, std::int32_t& cdcondpagto) {
  db::Dataset& p = *c_.pedidos;
  const std::int32_t cdpedido = p.field("cdpedido").asInteger();
  if (c_.qry->field("cdtransporte").asInteger() == 0 || cdpedido == 0)
    throw core::ValidationError("Pedido é um campo obrigatório.");
  const std::int64_t st = TGetSQL::getInt("select cdstpedido from pedido where cdempresa=:e and cdpedido=:p",
                                          {{"e", cdEmpresaTransporte()}, {"p", cdpedido}});
  for (const char* flag : {"bogerarinfo", "bogerarsaida"})
    if (TGetSQL::getStr(std::string("select ") + flag + " from stpedido where cdempresa=:e and cdstpedido=:s",
                        {{"e", cdEmpresaTransporte()}, {"s", st}}) == "N")
      throw core::ValidationError("Pedido " + p.field("nupedido").asString() +
                                  " não pode ser utilizado na Nota Fiscal.\rPedido se encontra no status " +
                                  XRegistro::CodeToName("stpedido", st) + ".\rDigite outro número de pedido.");
  cdcliente = TGetSQL::getStr("select cdcliente from pedido where cdempresa=:e and cdpedido=:p",
                              {{"e", cdEmpresaTransporte()}, {"p", cdpedido}});
  cdcondpagto = static_cast<std::int32_t>(TGetSQL::getInt(
      "select cdcondpagto from pedido where cdempresa=:e and cdpedido=:p", {{"e", cdEmpresaTransporte()}, {"p", cdpedido}}));
}

void TControllerFormTransporte::AtualizarStatus(std::int32_t cdtransporte) {
  // Counts stored rows instead of reading the form's datasets, so it has to run after the save has
  // written them.
  const db::Params p{{"e", cdEmpresaTransporte()}, {"t", cdtransporte}};
  const std::int64_t st = TGetSQL::getInt("select cdsttransporte from transporte where cdempresa=:e and cdtransporte=:t", p);
  // Distinct counts an order entered twice in the dispatch once, and rows without an order are not
  // counted. The count of invoiced orders follows the same rule, so the two can be compared.
  const std::int64_t pedidos = TGetSQL::getInt(
      "select count(distinct cdpedido) from ittransporte where cdempresa=:e and cdtransporte=:t", p);
  const std::int64_t faturados = TGetSQL::getInt(
      "select count(distinct i.cdpedido) from ittransporte i where i.cdempresa=:e and i.cdtransporte=:t and exists "
      "(select 1 from saida s join itsaida x on x.cdempresa=s.cdempresa and x.cdsaida=s.cdsaida where "
      "s.cdempresa=i.cdempresa and s.cdtransporte=i.cdtransporte and x.cdpedido=i.cdpedido)",
      p);
  // Without the test for more than zero, an empty dispatch would count as invoiced, since 0 equals
  // 0. With 3 orders and 2 invoiced the result is false.
  const bool faturado = pedidos > 0 && faturados == pedidos;
  std::int64_t novo = st;
  // Only statuses 1 and 2 are exchanged; a dispatch in another status keeps it. Both tests look at
  // the stored status, so the second cannot undo the first.
  if (st == 1 && faturado) novo = 2;
  if (st == 2 && !faturado) novo = 1;
  // An unchanged status causes no update.
  if (novo == st) return;
  try {
    TCmdSQLList::Exec(SqlCommand{"update transporte set cdsttransporte=" + std::to_string(novo) +
                                     " where cdtransporte=" + std::to_string(cdtransporte),
                                 "update transporte set cdsttransporte=:n where cdempresa=:e and cdtransporte=:t",
                                 {{"n", novo}, {"e", cdEmpresaTransporte()}, {"t", cdtransporte}}});
  } catch (const std::exception&) {
    // The status is computed again at the next save.
  }
}

}  // namespace orvane::transport
