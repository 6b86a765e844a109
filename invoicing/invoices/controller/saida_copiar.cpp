/*
 * Copies a stored invoice into a new one, with its items, referenced documents, titles and stock
 * moves. The source is read into `lorigem` and the copy is built in `ldestino`, while the item
 * loop adds up tax totals and a list of stock movements for later steps. The items are checked and
 * prepared before the transaction opens. The number, the rows and the stock then go through that
 * one transaction, so a refused item leaves no part of the copy written.
 */
#include "invoicing/invoices/controller/saida_copiar.h"

#include "core/errors.h"
#include "core/text.h"
#include "fiscal/taxrules/model/regrast.h"
#include "invoicing/invoices/controller/saida.h"
#include "invoicing/invoices/controller/saida_regrast.h"
#include "invoicing/invoices/model/itsaida.h"
#include "invoicing/invoices/model/saida.h"
#include "invoicing/invoices/orm/session_lists.h"
#include "invoicing/series/model/serie.h"
#include "session/company/orm/empresa.h"
#include "session/reference/orm/cfop.h"
#include "persistence/classe/gerar.h"
#include "persistence/model/firedacarraydml.h"
#include "persistence/sessioncontext.h"
#include "sales/orders/orm/transacao.h"
#include "stock/moves/orm/saldo_documento.h"
#include "stock/products/orm/listas_produtos.h"
#include "stock/products/orm/produto.h"

namespace orvane::invoicing {

namespace db = platform::db;
using core::Currency;
using persistence::session;
using persistence::TGerar;

// Each call works on a fresh controller, so no items or totals carry over from an earlier copy.
std::int32_t TControllerSaidaCopiar::Executar(std::int32_t acdsaida) {
  TControllerSaidaCopiar c;
  return c.executar(acdsaida);
}

std::int32_t TControllerSaidaCopiar::executar(std::int32_t acdsaida) {
  const std::int64_t e = session().cdempresa();
  TSaida& o = lorigem;
  TSaida& d = ldestino;
  if (!o.LerDados(acdsaida)) throw core::ValidationError("Não foi possível copiar. Nota fiscal inexistente.");
  if (o.itsaida.empty()) throw core::ValidationError("Não é possível copiar uma nota que não possui itens.");

  // ---- header
  d.CopiarObjeto(o);
  if (d.tpentsai.empty()) d.AtribuirTpEntSai();
  const core::DateTime agora = session().serverTimestamp();
  // One server timestamp serves the whole copy: audit fields, issue and exit dates, titles and the
  // stock date all derive from `agora`.
  d.cdusuarioi = d.cdusuarioa = session().cdusuario();
  d.cdcomputadori = d.cdcomputadora = session().cdcomputador();
  d.tsinclusao = d.tsalteracao = agora;
  d.tpsaida.CopiarObjeto(o.tpsaida);
  // An invoice naming both a customer and a supplier keeps the one its type calls for: "F" drops
  // the customer, "C" the supplier, and another value leaves both.
  if (d.cdcliente != 0 && o.cdfornecedor != 0) {
    if (o.tpsaida.tpforncliente == "F") d.cdcliente = 0;
    if (o.tpsaida.tpforncliente == "C") d.cdfornecedor = 0;
  }
  if (!o.tpsaida.dsnaturezaoperacao.empty()) d.dsnaturezaoperacao = o.tpsaida.dsnaturezaoperacao;
  d.cdsaida = TGerar::GerarCodigo("saida");
  d.ZerarCamposNFE();
  d.dtemissao = d.dtsaida = core::Date(agora);
  d.hremissao = d.hrsaida = core::Time(agora);
  // `CopiarObjeto` brings over what identifies the source's own issue and billing, so these fields
  // are reset for the copy.
  d.nuchavenfse.clear();
  d.nunfse = 0;
  d.cdfaturamento = 0;
  d.nurps = 0;
  d.nulote = 0;
  d.boemailenviado = "N";
  d.ConfigurarRetencao();
  if (d.cdindpres.empty()) d.cdindpres = "0";
  if (d.boconsumidorfinal.empty()) d.boconsumidorfinal = "N";
  // The key is tested on the source because the copy's electronic fields were already reset by
  // `ZerarCamposNFE`. A model "98" invoice whose source has no key gets "00".
  d.nustdocumento = TModelDocFiscalICMS::NotaEnvio(d.nudocfiscalicms) ||
                            (d.nudocfiscalicms == "98" && !o.nuchavenfe.empty())
                        ? "98"
                        : "00";
  vltotaltributoInterno = vl_a_tributar = Currency();
  // Must come before the item loop, which passes `d.registro` to the tax rule lookup.
  d.ConfigurarRegistro();

  // ---- items
  struct Movimento {
    // The quantity is signed: negative leaves stock, positive enters it.
    std::int32_t cdproduto;
    double quantidade;
  };
  std::vector<Movimento> estoque;
  const std::string& bobasesemicms = sessionLists().Empresa().bobasesemicms;
  for (const auto& p : o.itsaida) {
    const TITSaida& oi = *p;
    TITSaida& it = *d.itsaida.New();
    it.CopiarObjeto(oi);
    it.cdusuarioi = it.cdusuarioa = d.cdusuarioi;
    it.cdcomputadori = it.cdcomputadora = d.cdcomputadori;
    it.tsinclusao = it.tsalteracao = d.tsinclusao;
    it.bobasesemicms = bobasesemicms;
    auto produto = std::make_unique<stock::TProduto>();
    if (it.cdproduto != 0) produto->Select(e, it.cdproduto);
    // Stock moves only when both the item's CFOP and the product's type say so; other items are
    // copied without a balance check.
    const bool move = sessionLists().Cfop().boestoque(it.cdcfop) &&
                      stock::listasProdutos().tpproduto.boestoque(produto->cdtpproduto);
    if (move) {
      // CFOPs above 5000 are outgoing: 3 units under 5102 are recorded as -3, under 1202 as +3.
      // Only outgoing items need a balance.
      const bool saida = it.cdcfop > 5000;
      if (saida && produto->qtestoque < it.qtitem)
        throw core::ValidationError("Produto " + it.cddigitado + " - " + produto->nmproduto + "\r" +
                                    "não tem estoque (" + core::formatDouble(produto->qtestoque, ',') + ") " +
                                    "disponível para a quantidade " + core::formatDouble(it.qtitem, ',') + ".");
      estoque.push_back({it.cdproduto, saida ? -it.qtitem : it.qtitem});
    }
    it.qtentrada = 0;
    it.bogerafinanceiro = sessionLists().Cfop().bogerafinanceiro(it.cdcfop);
    it.cdsaida = d.cdsaida;
    it.cditsaida = TGerar::GerarCodigo("itsaida");
    // The links to orders, receipts, rentals, service orders, lots and returns belong to the
    // source's items. Left in place, they would tie the copy to records it did not serve.
    it.cdpedido = it.cditpedido = it.cditentrada = it.cdentrada = 0;
    it.nuentrada = 0;
    it.cdlocacao = it.cdordserv = it.cdlocacaodevolucao = it.cdlocacaoperiodo = 0;
    it.nuordserv = 0;
    it.nupedido.clear();
    it.cditlocacao = it.cditordcompra = it.cditlote = it.cditsaidadevolucao = it.cdsaidadevolucao = 0;
    it.cdordproducao = 0;
    for (std::string* f : {&it.boajustetotal, &it.boicmsajuste, &it.bobasepisajuste, &it.bobaseipiajuste,
                           &it.bobaseicmsajuste, &it.bobasecofinsajuste, &it.boicmscreditoajuste,
                           &it.boicmssubtribajuste, &it.bobaseicmssubtribajuste})
      *f = "N";
    if (o.tpsaida.boipibcicms == "S") it.boipibcicms = "S";
    // `produto` is null after this move; the rule lookup below must read `it.produto`.
    it.produto = std::move(produto);
    // The tax figures come from the source item, before a tax rule can change the copy's
    // situations.
    it.prtotaltributo = TModelItSaida::ObterPrTotalTributo(const_cast<TITSaida&>(oi));
    it.vltotaltributo = oi.CalcularVlTotalTributo();
    vltotaltributoInterno += it.vltotaltributo;
    vl_a_tributar += oi.CalcularVlATributar();
    fiscal::TaxItem t;
    ItemParaRegraST(it, t);
    // Without a matching rule the item keeps the situations copied from the source.
    if (fiscal::TModelRegraSt::GetRegraST(it.cdcfop, it.produto->nusticms, d.registro, t)) RegraSTParaItem(t, it);
  }

  db::Transaction tr(session().confire());
  // ---- number, in the transaction that writes the copy
  const std::string cdserie = std::to_string(o.tpsaida.cdserie != 0 ? o.tpsaida.cdserie : d.cdserie);
  // `CodigoNotaFiscal` returns 0 for a free number, so another is drawn while the last one is
  // already taken.
  do {
    d.nusaida = TGerar::GerarCodigo(tr, "serie", cdserie);
  } while (TControllerSaida::CodigoNotaFiscal(tr, d.nusaida, d.cdserie) != 0);

  // ---- totals
  d.vltotaltributo = vltotaltributoInterno;
  d.prtotaltributo = 0;
  // The rate is weighted over the whole invoice: 30 of tax on a taxable 200 gives 15. A zero base
  // keeps the rate at 0 and avoids the division.
  if (!vl_a_tributar.isZero()) d.prtotaltributo = vltotaltributoInterno.toDouble() * 100 / vl_a_tributar.toDouble();
  d.Calcular();

  // ---- referenced documents
  for (const auto& r : o.SaidaReferenciada) {
    TSaidaReferenciada* n = d.SaidaReferenciada.New();
    n->CopiarObjeto(*r);
    n->cdusuarioi = n->cdusuarioa = d.cdusuarioi;
    n->cdcomputadori = n->cdcomputadora = d.cdcomputadori;
    n->tsinclusao = n->tsalteracao = d.tsinclusao;
    n->cdsaida = d.cdsaida;
    n->cdsaidareferenciada = TGerar::GerarCodigo("saidareferenciada");
  }

  // ---- titles
  d.duplicata.Clear();
  d.autpagto.Clear();
  if (d.cdcondpagto != 0) {
    if (o.tpsaida.boduplicata == "S") TModelSaida::GerarDuplicata(d);
    if (o.tpsaida.boautpagto == "S") TModelSaida::Gerarautpagto(d);
  }
  for (auto& t : d.duplicata) t->AtribuirInsercao(agora);
  for (auto& t : d.autpagto) t->AtribuirInsercao(agora);

  // ---- write
  sales::inserirEm(tr, d, agora);
  inserirEmLote(tr, d.itsaida);
  if (d.duplicata.Count() > 0) inserirEmLote(tr, d.duplicata);
  if (d.autpagto.Count() > 0) inserirEmLote(tr, d.autpagto);
  if (d.SaidaReferenciada.Count() > 0) inserirEmLote(tr, d.SaidaReferenciada);
  // The copy's stock, through the stock module, the available quantities after it.
  stock::SaldoDocumentoEstoque saldo;
  // Movements are summed under the copy's issue date with a zero value, so only quantities are
  // passed on.
  for (const Movimento& m : estoque) saldo.somar(m.cdproduto, d.dtemissao, m.quantidade, core::Currency());
  saldo.gravar(tr, e, "Operação de cópia da nota fiscal " + std::to_string(d.nusaida) + "\r");
  for (std::int32_t p : saldo.produtos()) stock::AjustarDisponivel(tr, e, p);
  // Header, items, titles, references and stock become permanent together here; an exception
  // earlier skips this commit.
  tr.commit();
  return d.cdsaida;
}

}  // namespace orvane::invoicing
