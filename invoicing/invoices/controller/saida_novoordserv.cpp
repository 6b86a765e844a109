/*
 * Fills the invoice screen from a service order or from a purchase order and saves it in two
 * passes. The first save stores the header and the rows; the invoice is then reopened, given the
 * order's discount and its receivables or payables, and saved again. Both builders work on the
 * form controller's queries, where assignments can set off field rules, so some values are written
 * with the rules suspended. Each returns the new code, or 0 when a save leaves the query in edit
 * state.
 */
#include "invoicing/invoices/controller/saida_novoordserv.h"

#include <cmath>

#include "core/currency.h"
#include "core/interaction.h"
#include "core/errors.h"
#include "fiscal/taxrules/orm/listas_fiscais.h"
#include "invoicing/invoices/controller/frm_saida.h"
#include "invoicing/invoices/controller/tela_nota.h"
#include "invoicing/invoices/model/saida.h"
#include "invoicing/invoices/orm/session_lists.h"
#include "session/company/orm/empresa.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "purchasing/orders/orm/ordcompra.h"
#include "services/orders/orm/ordserv.h"
#include "stock/products/orm/listas_produtos.h"
#include "stock/products/orm/produto.h"

namespace orvane::invoicing {

namespace db = platform::db;
using persistence::session;

namespace {

// One assignment with every rule of the form suspended.
template <class F>
void semRegra(TControllerFrmSaida& r, F&& f) {
  // The guard lasts until the function returns or throws, so the rules are suspended for exactly
  // that call.
  TControllerFrmSaida::Suspensao s(r);
  f();
}

// The item's CFOP by the recipient's state and the product's ICMS situation.
std::int32_t cfopItem(const TTpSaida& t, std::int32_t ufDestino, const std::string& nusticms) {
  // Two questions choose among four CFOPs of the type. A recipient in the company's state with a
  // product under tax substitution gets cdcfopdufsubtrib; the same product sent to another state
  // gets cdcfopfufsubtrib. Callers treat 0 as not configured and leave the row's CFOP alone.
  const bool mesma = ufDestino == sessionLists().Empresa().cduf;
  const bool st = fiscal::listasFiscais().sticms.boicmssubtrib(nusticms);
  if (mesma) return st ? t.cdcfopdufsubtrib : t.cdcfopduf;
  return st ? t.cdcfopfufsubtrib : t.cdcfopfuf;
}

// The screen's state of a builder: `fbonovo` on while it fills the screen.
struct Construindo {
  TControllerFrmSaida& r;
  explicit Construindo(TControllerFrmSaida& rr) : r(rr) { r.fbonovo = true; }
  // Restores the flag on the early returns too, such as a cancelled question or a failed save.
  ~Construindo() { r.fbonovo = false; }
};

// The weights of a goods row: the product's per unit times the quantity.
void pesos(db::Query& it, const stock::TProduto& p, double qt) {
  // Service products have no weights written. For goods, 2.5 per unit times 4 gives 10, so the
  // quantity passed in must be the row's final one.
  if (stock::listasProdutos().tpproduto.boservico(p.cdtpproduto)) return;
  it.field("psbruto").setDouble(p.psbruto * qt);
  it.field("psliquido").setDouble(p.psliquido * qt);
}

// The product's ICMS base modes, and the MVA and rate of a product whose
// substitution base is the added margin (mode 5).
void modosBase(db::Query& it, const stock::TProduto& p) {
  // A mode of 0 is not written, so the row keeps the mode it already has.
  if (p.cdmodbcicms > 0) it.field("cdmodbcicms").setInt64(p.cdmodbcicms);
  if (p.cdmodbcsticms > 0) it.field("cdmodbcsticms").setInt64(p.cdmodbcsticms);
  // Rounded to four decimals: 35.12345678 is stored as 35.1235.
  if (p.cdmodbcsticms == 5) it.field("prmrgvladicionadoicmssubtrib").setDouble(std::round(p.almva * 10000) / 10000);
}

std::int32_t ufDe(const char* tabela, const char* chave, std::int64_t codigo) {
  // Table and key names cannot be bound as parameters, so they are joined into the text and must
  // be literals, as both callers pass them. The code itself is bound. A null state reads as 0.
  return static_cast<std::int32_t>(persistence::TGetSQL::getInt(
      std::string("select coalesce(cduf,0) from ") + tabela + " where cdempresa=:e and " + chave + "=:c",
      {{"e", session().cdempresa()}, {"c", codigo}}));
}

}  // namespace

std::int32_t TControllerSaidaNovoOrdserv::Novo(TelaNota& tela, services::TOrdServ& o, const std::string& adshistorico,
                                               std::int32_t acdtpcobranca, std::int32_t cdtpag,
                                               std::int32_t cdtpsaida) {
  TControllerFrmSaida& r = tela.regras();
  db::Query& q = r.qry();
  db::Query& it = r.qryitsaida();
  const std::int64_t e = session().cdempresa();
  r.fcodigoinsercao = 0;
  tela.LimparCodigo();
  r.actNovoExecute();
  // Declared after the new invoice is opened, so the flag is on only while this function fills and
  // saves it.
  Construindo construindo(r);
  q.field("cdtpsaida").setInt64(cdtpsaida);
  if (acdtpcobranca != 0) q.field("cdtpcobranca").setInt64(acdtpcobranca);
  if (cdtpag > 0) q.field("cdtpag").setInt64(cdtpag);
  if (!o.cdtpfrete.empty()) q.field("cdtpfrete").setString(o.cdtpfrete);
  // The order's remark goes on when its type says so.
  if (o.tpordserv.Select(e, o.cdtpordserv) && o.tpordserv.boobservacaosaida == "S" && !o.dsobservacao.empty()) {
    // The remark already on the invoice stays first and the order's follows on a new line; the
    // order's does not replace it.
    const std::string antes = q.field("dsobservacao").isNull() ? std::string() : q.field("dsobservacao").asString();
    q.field("dsobservacao").setString(antes.empty() ? o.dsobservacao : antes + "\r" + o.dsobservacao);
  }
  const core::DateTime agora = session().serverTimestamp();
  q.field("dtemissao").setDate(core::Date(agora));
  q.field("dtsaida").setDate(core::Date(agora));
  q.field("hrsaida").setValue(core::Time(agora));
  q.field("dshistorico").setString(adshistorico);
  if (o.cdcondpagto > 0) semRegra(r, [&] { q.field("cdcondpagto").setInt64(o.cdcondpagto); });
  q.field("cdordserv").setInt64(o.cdordserv);
  q.field("cdcliente").setInt64(o.cdcliente);
  q.field("cdtpregimeicms").setInt64(sessionLists().Empresa().get_cdtpregimeicms());
  // Read once the type is set and kept to the end: model 98 asks the question below and also skips
  // the header discount in the second pass.
  const std::string modelo = q.field("nudocfiscalicms").isNull() ? std::string() : q.field("nudocfiscalicms").asString();
  if (o.vldesconto > core::Currency()) {
    // Cancelling returns 0 before a row is added or a save is tried; the new invoice stays open on
    // the screen.
    if (modelo == "98" &&
        session().interaction().ask(core::MessageKind::Confirmation,
                                    "Não pode gerar nota de serviço com desconto.\rO valor do desconto será ignorado.",
                                    core::ButtonOk | core::ButtonCancel) != core::ButtonOk)
      return 0;
    q.field("boitemdesconto").setString("S");
  }
  if (tela.Visivel("gbxrepresentante") && o.cdfuncionariovendedor != 0) {
    // The order names an employee, the invoice a representative. An employee linked to
    // representatives 4 and 9 gives 4, since the query sorts by code and takes the first; with no
    // link the field is not touched.
    const std::int64_t rep = persistence::TGetSQL::getInt(
        "select first 1 cdrepresentante from representante where cdempresa=:e and cdfuncionario=:f order by "
        "cdrepresentante",
        {{"e", e}, {"f", o.cdfuncionariovendedor}});
    if (rep != 0) q.field("cdrepresentante").setInt64(rep);
  }
  // Read once before the loop, as the recipient's state is the same for all rows.
  const std::int32_t ufCliente = ufDe("cliente", "cdcliente", o.cdcliente);
  const TTpSaida& tipo = r.ftela().tela.tpsaida;
  for (const auto& pi : o.itordserv.items) {
    const services::TItOrdserv& i = *pi;
    stock::TProduto p;
    p.Select(e, i.cdproduto);
    it.append();
    // A starting value only: it goes in before the tax rule is applied, so the rule can put its
    // own over it.
    const std::int32_t cfop = cfopItem(tipo, ufCliente, p.nusticms);
    if (cfop != 0) it.field("cdcfop").setInt64(cfop);
    it.field("cdordserv").setInt64(o.cdordserv);
    if (o.nuordserv != 0) it.field("nuordserv").setInt64(o.nuordserv);
    it.field("cditordserv").setInt64(i.cditordserv);
    // An item without a typed code falls back on its product code.
    it.field("cddigitado").setString(i.cddigitado.empty() ? std::to_string(i.cdproduto) : i.cddigitado);
    if (i.alicms > 0) it.field("alicms").setDouble(i.alicms);
    if (i.alipi > 0) it.field("alipi").setDouble(i.alipi);
    if (!i.dsobservacao.empty()) it.field("dsinfadicional").setString(i.dsobservacao);
    it.field("qtitem").setDouble(i.qtitem);
    // The product's tax rule for the customer over the type's CFOP.
    r.AplicarRegraItemNovo();
    // The header takes the CFOP of the first row that has one. With rows of 5102 and 5405 it stays
    // at 5102, because the field is no longer null at the second.
    if (q.field("cdcfop").isNull() && !it.field("cdcfop").isNull())
      q.field("cdcfop").setInt64(it.field("cdcfop").asInt64());
    modosBase(it, p);
    // Written after the tax rule, so for a mode 5 product with its own ICMS rate that rate
    // replaces the one set earlier.
    if (p.cdmodbcsticms == 5 && p.alicms > 0) it.field("alicms").setDouble(p.alicms);
    pesos(it, p, i.qtitem);
    it.field("vlunitario").setDouble(i.vlunitario.toDouble());
    if (i.vldesconto > core::Currency())
      semRegra(r, [&] {
        // Amount and percentage both go in as the order has them; with the rules suspended,
        // neither assignment recalculates the other.
        it.field("vldesconto").setCurrency(i.vldesconto);
        it.field("prdesconto").setDouble(i.prdesconto);
      });
    it.post();
  }
  r.GerarNumeroNotaFiscal();
  // The header's totals as the items give them, so that the save of a type
  // with receivables finds its total.
  r.Calcular();
  r.actSalvarExecute();
  if (q.editing()) return 0;
  const std::int32_t cdsaida = static_cast<std::int32_t>(q.field("cdsaida").asInt64());
  // The first save gave the invoice its code; it is opened by that code and put in edit for the
  // second pass.
  tela.Abrir(cdsaida);
  r.actEditarExecute();
  r.Calcular();
  // The discount goes in between two calculations: the first brings the totals up to date, the
  // second takes the discount into them.
  if (modelo != "98") semRegra(r, [&] { q.field("vldesconto").setCurrency(o.vldesconto); });
  r.Calcular();
  // Receivables made again from the final total, unless the order is in
  // status 2 (the screen keeps those its payment terms gave).
  if (o.cdstordserv != 2) {
    TSaida& t = r.ftela().tela;
    // Loaded from the query after the final calculation, so that the receivables add up from the
    // discounted total.
    t.Select(q);
    if (TModelSaida::GerarDuplicata(t)) r.AtualizarDuplicata();
  }
  r.actSalvarExecute();
  // A 0 here differs from the one above: the first save has already stored the invoice, and only
  // the second pass did not go through.
  if (q.editing()) return 0;
  tela.AplicarGradeItem();
  tela.Abrir(cdsaida);
  return cdsaida;
}

// Follows the service order's path with a supplier as the recipient. The product tax rule is not
// applied to the rows, which keep the type's CFOP and the product's rates, and the second pass
// generates payables instead of receivables.
std::int32_t TControllerSaidaNovoOrdserv::Novo(TelaNota& tela, purchasing::TOrdCompra& o, std::int32_t cdtpsaida) {
  TControllerFrmSaida& r = tela.regras();
  db::Query& q = r.qry();
  db::Query& it = r.qryitsaida();
  const std::int64_t e = session().cdempresa();
  r.fcodigoinsercao = 0;
  tela.LimparCodigo();
  r.actNovoExecute();
  Construindo construindo(r);
  q.field("cdtpsaida").setInt64(cdtpsaida);
  if (o.cdtpcobranca != 0) q.field("cdtpcobranca").setInt64(o.cdtpcobranca);
  const core::DateTime agora = session().serverTimestamp();
  q.field("dtemissao").setDate(core::Date(agora));
  q.field("dtsaida").setDate(core::Date(agora));
  q.field("hrsaida").setValue(core::Time(agora));
  q.field("cdtpregimeicms").setInt64(sessionLists().Empresa().get_cdtpregimeicms());
  if (o.cdcondpagto > 0) semRegra(r, [&] { q.field("cdcondpagto").setInt64(o.cdcondpagto); });
  q.field("cdfornecedor").setInt64(o.cdfornecedor);
  const std::int32_t ufFornecedor = ufDe("fornecedor", "cdfornecedor", o.cdfornecedor);
  const TTpSaida& tipo = r.ftela().tela.tpsaida;
  for (const auto& pi : o.ItOrdCompra.items) {
    const purchasing::TITordcompra& i = *pi;
    stock::TProduto p;
    p.Select(e, i.cdproduto);
    it.append();
    const std::int32_t cfop = cfopItem(tipo, ufFornecedor, p.nusticms);
    if (cfop != 0) it.field("cdcfop").setInt64(cfop);
    it.field("cdordcompra").setInt64(o.cdordcompra);
    it.field("cditordcompra").setInt64(i.cditordcompra);
    it.field("cddigitado").setString(i.cddigitado.empty() ? std::to_string(i.cdproduto) : i.cddigitado);
    it.field("qtitem").setDouble(i.qtitem);
    if (q.field("cdcfop").isNull() && !it.field("cdcfop").isNull())
      q.field("cdcfop").setInt64(it.field("cdcfop").asInt64());
    modosBase(it, p);
    // Unlike the service order's rows, a positive product rate is written whatever the
    // substitution mode.
    if (p.alicms > 0) it.field("alicms").setDouble(p.alicms);
    pesos(it, p, i.qtitem);
    it.field("vlunitario").setDouble(i.vlunitario);
    it.post();
  }
  r.GerarNumeroNotaFiscal();
  r.actSalvarExecute();
  if (q.editing()) return 0;
  const std::int32_t cdsaida = static_cast<std::int32_t>(q.field("cdsaida").asInt64());
  // Opened again, so that the second save compares with the invoice as stored
  // (the served quantities move once).
  tela.Abrir(cdsaida);
  // The order's discount shared by what this invoice carries, then the payables.
  r.actEditarExecute();
  r.Calcular();
  // The discount is shared in proportion to what this invoice carries, services plus products,
  // with null as 0. For an order of 1000 with a discount of 50, an invoice of 400 takes 400 * 50 /
  // 1000 = 20. An order total of 0 gives no discount, which avoids the division by zero.
  const double base = (q.field("vlservico").isNull() ? 0 : q.field("vlservico").asCurrency().toDouble()) +
                      (q.field("vlproduto").isNull() ? 0 : q.field("vlproduto").asCurrency().toDouble());
  const core::Currency desconto =
      o.vltotal.isZero() ? core::Currency()
                         : core::Currency::fromDouble(base * o.vldesconto.toDouble() / o.vltotal.toDouble());
  semRegra(r, [&] { q.field("vldesconto").setCurrency(desconto); });
  r.Calcular();
  TSaida& t = r.ftela().tela;
  t.Select(q);
  if (TModelSaida::Gerarautpagto(t)) r.Atualizarautpagto();
  // The order's status in the transaction of this save.
  const std::int32_t cdordcompra = o.cdordcompra, status = o.cdstordcompra;
  // Set only for the second save, so the first one does not touch the order. The values are
  // captured by copy, and the status is the one the caller left in the order object.
  r.passoAdicional = [cdordcompra, status, e](db::Transaction& tr) {
    tr.execute("update ordcompra set cdstordcompra=:s where cdempresa=:e and cdordcompra=:o",
               {{"s", status}, {"e", e}, {"o", cdordcompra}});
  };
  r.actSalvarExecute();
  // The controller outlives this call, so the step is removed; otherwise a later save on the same
  // screen would update this order again.
  r.passoAdicional = nullptr;
  if (q.editing()) return 0;
  tela.AplicarGradeItem();
  tela.Abrir(cdsaida);
  return cdsaida;
}

}  // namespace orvane::invoicing
