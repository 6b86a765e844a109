#include "invoicing/invoices/controller/saida_novoordserv.h"

#include <cmath>

#include "core/currency.h"
#include "core/errors.h"
#include "fiscal/taxrules/orm/listas_fiscais.h"
#include "invoicing/invoices/controller/frm_saida.h"
#include "invoicing/invoices/controller/tela_nota.h"
#include "invoicing/invoices/model/saida.h"
#include "invoicing/invoices/orm/session_lists.h"
#include "masterdata/company/orm/empresa.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "purchasing/orders/orm/ordcompra.h"
#include "stock/products/orm/listas_produtos.h"
#include "stock/products/orm/produto.h"

namespace orvane::invoicing {

namespace db = platform::db;
using persistence::session;

namespace {

// One assignment with every rule of the form suspended.
template <class F>
void semRegra(TControllerFrmSaida& r, F&& f) {
  TControllerFrmSaida::Suspensao s(r);
  f();
}

// The item's CFOP by the recipient's state and the product's ICMS situation.
std::int32_t cfopItem(const TTpSaida& t, std::int32_t ufDestino, const std::string& nusticms) {
  const bool mesma = ufDestino == sessionLists().Empresa().cduf;
  const bool st = fiscal::listasFiscais().sticms.boicmssubtrib(nusticms);
  if (mesma) return st ? t.cdcfopdufsubtrib : t.cdcfopduf;
  return st ? t.cdcfopfufsubtrib : t.cdcfopfuf;
}

// The screen's state of a builder: `fbonovo` on while it fills the screen.
struct Construindo {
  TControllerFrmSaida& r;
  explicit Construindo(TControllerFrmSaida& rr) : r(rr) { r.fbonovo = true; }
  ~Construindo() { r.fbonovo = false; }
};

}  // namespace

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
  const std::int32_t ufFornecedor = static_cast<std::int32_t>(persistence::TGetSQL::getInt(
      "select coalesce(cduf,0) from fornecedor where cdempresa=:e and cdfornecedor=:f", {{"e", e}, {"f", o.cdfornecedor}}));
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
    if (p.cdmodbcicms > 0) it.field("cdmodbcicms").setInt64(p.cdmodbcicms);
    if (p.cdmodbcsticms > 0) it.field("cdmodbcsticms").setInt64(p.cdmodbcsticms);
    if (p.cdmodbcsticms == 5) it.field("prmrgvladicionadoicmssubtrib").setDouble(std::round(p.almva * 10000) / 10000);
    if (p.alicms > 0) it.field("alicms").setDouble(p.alicms);
    if (!stock::listasProdutos().tpproduto.boservico(p.cdtpproduto)) {
      it.field("psbruto").setDouble(p.psbruto * i.qtitem);
      it.field("psliquido").setDouble(p.psliquido * i.qtitem);
    }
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
  r.passoAdicional = [cdordcompra, status, e](db::Transaction& tr) {
    tr.execute("update ordcompra set cdstordcompra=:s where cdempresa=:e and cdordcompra=:o",
               {{"s", status}, {"e", e}, {"o", cdordcompra}});
  };
  r.actSalvarExecute();
  r.passoAdicional = nullptr;
  if (q.editing()) return 0;
  tela.AplicarGradeItem();
  tela.Abrir(cdsaida);
  return cdsaida;
}

}  // namespace orvane::invoicing
