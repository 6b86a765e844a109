/*
 * Starts a new invoice from the one shown on the screen, with a type, number and CFOP given by the
 * caller. The header values and items are first copied to memory, because the new record is filled
 * through the same datasets that hold the old one. Nothing is saved here: true means the new
 * invoice stands filled on the screen, still to be saved. On failure the insertion is cancelled
 * and the result is false.
 */
#include "invoicing/invoices/controller/saida_novosaida.h"

#include <exception>
#include <vector>

#include "core/currency.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "invoicing/invoices/controller/frm_saida.h"
#include "invoicing/invoices/controller/tela_nota.h"
#include "persistence/rotina/erro_banco.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "stock/products/orm/listas_produtos.h"
#include "stock/products/orm/produto.h"

namespace orvane::invoicing {

namespace db = platform::db;
using persistence::session;

namespace {

// An item of the invoice shown, as the new invoice takes it again.
struct ItemLembrado {
  std::int64_t cditpedido = 0, cdproduto = 0, cdmodbcicms = 0, cdmodbcsticms = 0;
  std::string cddigitado;
  double qtitem = 0, psliquido = 0, psbruto = 0, vlunitario = 0, alpis = 0, alicms = 0, alipi = 0, alcofins = 0,
         prmrg = 0;
  core::Currency vlfrete;
  // These tell a rate that was null from one that was 0, which dbl reads alike.
  bool temAlpis = false, temAlcofins = false;
};

// This reader and the two below accept a column that the dataset lacks as well as a null, giving 0
// or empty text, so callers treat those values as "nothing to copy".
double dbl(const db::Dataset& d, const char* c) {
  return d.hasField(c) && !d.field(c).isNull() ? d.field(c).asDouble() : 0;
}
std::int64_t inteiro(const db::Dataset& d, const char* c) {
  return d.hasField(c) && !d.field(c).isNull() ? d.field(c).asInt64() : 0;
}
std::string texto(const db::Dataset& d, const char* c) {
  return d.hasField(c) && !d.field(c).isNull() ? d.field(c).asString() : std::string();
}

}  // namespace

bool TControllerSaidaNovoSaida::Novo(TelaNota& tela, const std::string& cdtpsaida, const std::string& nusaida,
                                     const std::string& cdcfop) {
  TControllerFrmSaida& r = tela.regras();
  db::Query& q = r.qry();
  db::Query& it = r.qryitsaida();
  // Everything wanted from the old invoice has to be read before actNovoExecute, which moves these
  // datasets on to the new record.
  const std::int64_t cdcliente = inteiro(q, "cdcliente"), cdrepresentante = inteiro(q, "cdrepresentante");
  const std::string cdtpfrete = texto(q, "cdtpfrete");
  const core::Currency vlfrete = q.field("vlfrete").isNull() ? core::Currency() : q.field("vlfrete").asCurrency();
  std::vector<ItemLembrado> itens;
  if (it.active()) {
    // Walking a clone leaves the item dataset's own position alone. With the dataset inactive the
    // list stays empty, and only the header is carried over.
    auto c = it.cloneCursor();
    for (c->first(); !c->eof(); c->next()) {
      ItemLembrado i;
      i.cditpedido = inteiro(*c, "cditpedido");
      i.cdproduto = inteiro(*c, "cdproduto");
      i.cddigitado = texto(*c, "cddigitado");
      i.qtitem = dbl(*c, "qtitem");
      i.psliquido = dbl(*c, "psliquido");
      i.psbruto = dbl(*c, "psbruto");
      i.vlunitario = dbl(*c, "vlunitario");
      i.vlfrete = c->field("vlfrete").isNull() ? core::Currency() : c->field("vlfrete").asCurrency();
      i.temAlpis = !c->field("alpis").isNull();
      i.alpis = dbl(*c, "alpis");
      i.temAlcofins = !c->field("alcofins").isNull();
      i.alcofins = dbl(*c, "alcofins");
      i.alicms = dbl(*c, "alicms");
      i.alipi = dbl(*c, "alipi");
      i.cdmodbcicms = inteiro(*c, "cdmodbcicms");
      i.cdmodbcsticms = inteiro(*c, "cdmodbcsticms");
      i.prmrg = dbl(*c, "prmrgvladicionadoicmssubtrib");
      itens.push_back(i);
    }
  }
  bool ok = true;
  try {
    r.actNovoExecute();
    r.fbonovo = true;
    q.field("cdtpsaida").setAsString(cdtpsaida);
    // The CFOP is taken only when its edit is visible on the screen. It goes in before the items,
    // since each of them copies the header's CFOP.
    if (tela.Visivel("edtcdcfop") && !cdcfop.empty()) q.field("cdcfop").setAsString(cdcfop);
    if (!nusaida.empty()) q.field("nusaida").setAsString(nusaida);
    if (cdcliente != 0) q.field("cdcliente").setInt64(cdcliente);
    if (cdrepresentante != 0) q.field("cdrepresentante").setInt64(cdrepresentante);
    if (!cdtpfrete.empty()) q.field("cdtpfrete").setString(cdtpfrete);
    q.field("vlfrete").setCurrency(vlfrete);
    // Read after cdtpsaida is set, because it depends on the new type and not on the old
    // invoice's.
    const bool entrada = r.ftela().tela.tpsaida.tpentsai == "E";
    for (const ItemLembrado& i : itens) {
      it.append();
      if (i.cditpedido != 0) it.field("cditpedido").setInt64(i.cditpedido);
      if (!q.field("cdcfop").isNull()) it.field("cdcfop").setInt64(q.field("cdcfop").asInt64());
      // The product's code as typed loads the product and its tax situations.
      it.field("cddigitado").setString(i.cddigitado);
      // A rate stays only where the new situation takes one.
      const std::string pis = texto(it, "nustpis"), cofins = texto(it, "nustcofins");
      // Two conditions must hold, the new situation being "01" or "02" and the old item having had
      // a rate. A remembered 1.65 is kept under "01" but cleared under "06"; under "01" with no
      // remembered rate the field is cleared too, dropping whatever the product load put there.
      if ((pis == "01" || pis == "02") && i.temAlpis) it.field("alpis").setDouble(i.alpis);
      else it.field("alpis").setNull();
      if ((cofins == "01" || cofins == "02") && i.temAlcofins) it.field("alcofins").setDouble(i.alcofins);
      else it.field("alcofins").setNull();
      // The remembered values follow cddigitado so that they replace what loading the product
      // filled in; moved ahead of it, they could be overwritten.
      it.field("qtitem").setDouble(i.qtitem);
      stock::TProduto p;
      p.Select(session().cdempresa(), i.cdproduto);
      if (!stock::listasProdutos().tpproduto.boservico(p.cdtpproduto)) {
        it.field("psbruto").setDouble(i.psbruto);
        it.field("psliquido").setDouble(i.psliquido);
      }
      it.field("vlunitario").setDouble(i.vlunitario);
      it.field("vlfrete").setCurrency(i.vlfrete);
      if (entrada)
        for (const auto& [campo, valor] :
             {std::pair{"borecuperaicms", &p.borecuperaicms}, std::pair{"borecuperaipi", &p.borecuperaipi},
              std::pair{"borecuperapis", &p.borecuperapis}, std::pair{"borecuperacofins", &p.borecuperacofins}})
          it.field(campo).setString(valor->empty() ? "N" : *valor);
      // The modes are copied only when set, so an old item without one keeps what the product load
      // gave. The margin and the two rates below are written even when 0.
      if (i.cdmodbcicms > 0) it.field("cdmodbcicms").setInt64(i.cdmodbcicms);
      if (i.cdmodbcsticms > 0) it.field("cdmodbcsticms").setInt64(i.cdmodbcsticms);
      it.field("prmrgvladicionadoicmssubtrib").setDouble(i.prmrg);
      it.field("alicms").setDouble(i.alicms);
      it.field("alipi").setDouble(i.alipi);
    }
    // The loop never posts by itself, so the last item is still pending here. With no items there
    // is nothing to post.
    if (it.editing()) it.post();
  } catch (const core::Abort&) {
    // Caught ahead of std::exception so that an abort ends without a message; other failures are
    // shown to the person.
    ok = false;
  } catch (const std::exception& e) {
    ok = false;
    session().interaction().ask(core::MessageKind::Error, persistence::MensagemErro(e), core::ButtonOk);
  }
  if (!ok) {
    // A failure while cancelling is swallowed, so the result still reports the first failure and
    // the screen's clean-up below still runs.
    try {
      r.actCancelarExecute();
    } catch (...) {
    }
  }
  if (it.active() && !it.isEmpty()) it.first();
  tela.AplicarGradeItem();
  // Reached after success and after a handled failure alike, so the flag does not stay raised for
  // the next invoice.
  r.fbonovo = false;
  return ok;
}

}  // namespace orvane::invoicing
