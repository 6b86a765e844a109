/*
 * Turns a sales order into a saved outgoing invoice. Each run uses its own object, which fills the
 * header and adds one item per order item; then, in a single transaction, it takes the series
 * number, works out commissions, totals, titles and DIFAL, and writes the rows. The steps share
 * one invoice, the order and one insertion timestamp, and their order matters: the items use the
 * tax record prepared with the header, and totals are calculated both before and after the titles.
 * Header and items are built before that transaction opens, so an error there takes no series
 * number.
 */
#include "invoicing/invoices/controller/saida_insert_pedido.h"

#include "session/rotina/rotinas.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "fiscal/taxrules/model/regrast.h"
#include "fiscal/taxrules/orm/listas_fiscais.h"
#include "invoicing/invoices/controller/saida_regrast.h"
#include "invoicing/invoices/model/saida.h"
#include "invoicing/invoices/orm/arredondamento.h"
#include "invoicing/invoices/orm/session_lists.h"
#include "invoicing/series/model/serie.h"
#include "session/company/orm/empresa.h"
#include "session/reference/orm/cfop.h"
#include "persistence/classe/gerar.h"
#include "persistence/model/firedacarraydml.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "sales/orders/model/pedido.h"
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
using persistence::TGerar;

namespace {



// Whole days from `a` to `b`.
std::int64_t dias(core::Date a, core::Date b) {
  // Negative when `b` is the earlier date: from 4 March to 1 March gives -3.
  return (b.dateTime().ms() - a.dateTime().ms()) / (24LL * 60 * 60 * 1000);
}

// The break goes only between parts. An empty part would still add one, so callers test for that
// first.
void anexar(std::string& texto, const std::string& parte) {
  if (!texto.empty()) texto += "\r";
  texto += parte;
}

}  // namespace

// Gathers the text in a fixed order: observation, purchase order, formula, drawing, pieces. The
// order counts, because the formula step can replace what came before it, while drawing and pieces
// are added after it and survive.
std::string InfAdicionalItemPedido(const sales::TTPPedido& tp, const sales::TITPedido& o) {
  std::string info;
  if (tp.boitemobservacaoinfadicional == "S" && !o.dsobservacao.empty()) anexar(info, o.dsobservacao);
  // With nucotacao "4500" and nuitem "10" this adds "O.C. 4500 - 10".
  if (tp.boinfadicionalordcompra == "S" && !o.nucotacao.empty())
    info += (info.empty() ? "" : "\r") + std::string("O.C. ") + o.nucotacao + " - " + o.nuitem;
  if (tp.boinfadicionalformula == "S" && !o.dsformula.empty()) {
    // A timber order describes the item by its measures instead, in place
    // of everything gathered so far.
    if (tp.bomadeira == "S") {
      // get_madeira starts from the formula text and leaves the description in the same variable.
      std::string madeira = o.dsformula;
      sales::TModelItPedido::get_madeira(o, madeira);
      info = madeira;
    } else if (tp.boinfadicionalordcompra != "S") {
      // Without the purchase-order flag the formula stands alone, in place of an observation
      // gathered above; with the flag it goes on a new line after the text so far.
      info = o.dsformula;
    } else {
      info += "\r" + o.dsformula;
    }
  }
  if (tp.boitemdesenhoinfadicional == "S" && !o.dsdesenho.empty()) anexar(info, o.dsdesenho);
  if (tp.boinfadicionalmadeira == "S" && o.qtpeca > 0) {
    // With the purchase-order flag the break is added even when the text is still empty; without
    // flag or formula it is added only after existing text.
    const bool forcar =
        tp.boinfadicionalordcompra == "S" || (tp.boinfadicionalformula == "S" && !o.dsformula.empty());
    if (forcar || !info.empty()) info += "\r";
    info += core::formatDouble(o.qtpeca, ',') + " Peça(s)";
  }
  return info;
}

TControllerSaidaInsertPedido::TControllerSaidaInsertPedido(std::int32_t acdtpsaida, sales::TPedido& apedido)
    : fcdtpsaida(acdtpsaida), fpedido(apedido) {
  // Read once, so that the header, items, lot allocations and titles carry the same insertion
  // time.
  ftsinclusao = session().serverTimestamp();
}

TControllerSaidaInsertPedido::~TControllerSaidaInsertPedido() = default;

std::int32_t TControllerSaidaInsertPedido::Executar(std::int32_t acdtpsaida, sales::TPedido& apedido) {
  TControllerSaidaInsertPedido w(acdtpsaida, apedido);
  return w.executar();
}

std::int32_t TControllerSaidaInsertPedido::executar() {
  TSaida& s = saida();
  // Stays 0 until numerar() has a number that no other invoice uses.
  fcodigoinsercao = 0;
  auto progresso = session().interaction().startProgress("Inserindo nota", 1);
  progresso->setText(0, "Inserindo nota");
  cabecalho();
  progresso->setText(0, "Inserindo itens");
  itens(*progresso);
  // Whether each item counts in the net value (and so in the receivables)
  // follows its CFOP, as on the invoice form.
  s.itsaida.ConfigurarBoGerarFinanceiro();

  db::Transaction tr(session().confire());
  // Taken in the transaction that writes the rows, so number and invoice are kept or dropped
  // together.
  numerar(tr);
  progresso->setText(0, "Calculando desconto");
  // Needs the item totals and discounts from itens() and the header rate from cabecalho().
  comissao();
  auto calcular = [&] {
    s.Calcular();
    // Clears the receipt links unless the type says boentrada "S". It is part of the lambda so
    // that both calculations leave the items in the same state.
    if (s.tpsaida.boentrada != "S")
      for (auto& it : s.itsaida) {
        it->nuentrada = 0;
        it->cdentrada = 0;
        it->cditentrada = 0;
      }
  };
  calcular();

  sales::TPedidoTPagList linhas;
  linhas.Ler(fpedido.cdpedido);
  // The order's own payment rows are used only when the invoice is issued on the order's day. An
  // order from yesterday gets its titles generated without them, even if it has rows.
  if (linhas.Count() > 0 && fpedido.dtemissao == s.dtemissao)
    TModelSaida::GerarDuplicata(s, linhas);
  else
    TModelSaida::GerarDuplicata(s);
  for (auto& d : s.duplicata) {
    d->AtribuirInsercao(ftsinclusao);
  }
  // Repeated now that the titles exist. DIFAL comes afterwards, so the amounts it puts on the
  // header are the ones saved.
  calcular();
  difal();
  // The type's text has priority. This waits until after the items because the header CFOP may
  // come from the first of them.
  if (s.dsnaturezaoperacao.empty())
    s.dsnaturezaoperacao =
        persistence::TGetSQL::getStr("select nmcfop from cfop where cdcfop = :c", {{"c", s.cdcfop}});
  gravar(tr);
  tr.commit();
  return s.cdsaida;
}

// ---------------------------------------------------------------- header

void TControllerSaidaInsertPedido::cabecalho() {
  TSaida& s = saida();
  const std::int64_t e = session().cdempresa();
  // Loads the order type if the order came without it; its flags decide here on the observation
  // and later on each item's additional information.
  if (fpedido.tppedido.cdtppedido == 0 && fpedido.cdtppedido != 0) fpedido.tppedido.Select(e, fpedido.cdtppedido);

  s.cdempresa = e;
  s.AtribuirInsercao(ftsinclusao);
  s.cdsaida = TGerar::GerarCodigo("saida");
  s.cdtpsaida = fcdtpsaida;
  s.tpsaida.Select(e, fcdtpsaida);
  s.serie = masterdata::TSerie();
  if (s.tpsaida.cdserie != 0) s.serie.Select(e, s.tpsaida.cdserie);
  s.tpforncliente = s.tpsaida.tpforncliente;
  // Both checks throw before a series number is drawn.
  if (s.serie.boativar != "S") throw core::ValidationError("Série " + s.serie.nmserie + " desativada.");
  if (s.serie.nudocfiscalicms.empty())
    throw core::ValidationError("Documento Fiscal não está configurado no tipo de documento.");
  if (!s.tpsaida.dsnaturezaoperacao.empty()) s.dsnaturezaoperacao = s.tpsaida.dsnaturezaoperacao;
  s.nudocfiscalicms = s.serie.nudocfiscalicms;
  s.nustdocumento = TModelDocFiscalICMS::NotaEnvio(s.nudocfiscalicms) ? "98" : "00";
  s.cdserie = s.tpsaida.cdserie;
  s.dsmarca = s.tpsaida.dsmarca;
  s.dsespecie = s.tpsaida.dsespecie;
  s.tpentsai = s.tpsaida.tpentsai;
  // A normal invoice, as the invoice form's new invoice starts.
  s.cdnfefinalidade = 1;
  s.boimportacao = s.tpsaida.boimportacao == "S" ? "S" : "N";
  if (s.tpsaida.bodescontocomissao == "S") s.bodescontocomissao = "S";

  // From here on the order's values replace the type's, mostly just where the order has one, so
  // these lines must follow the type's defaults.
  if (!fpedido.nmredespacho.empty()) s.nmredespacho = fpedido.nmredespacho;
  if (!fpedido.dsespecie.empty()) s.dsespecie = fpedido.dsespecie;
  // The last source to have a value wins: the type's text, then the order's text, then the name
  // behind cdtpespecie.
  if (fpedido.cdtpespecie != 0) s.dsespecie = persistence::XRegistro::CodeToName("tpespecie", fpedido.cdtpespecie);
  if (fpedido.qtvolume != 0) s.qtvolume = static_cast<std::int32_t>(fpedido.qtvolume);
  s.boitemdesconto = fpedido.bodescontoitem;
  if (fpedido.vlacrescimo > Currency()) s.booutdespesaitem = "S";
  if (!fpedido.cdtpfrete.empty()) s.cdtpfrete = fpedido.cdtpfrete;
  if (fpedido.cdtpag == 99)
    s.xpag = persistence::TGetSQL::getStr(
        "select nmtpcobranca from tpcobranca where cdempresa = :e and cdtpcobranca = :c",
        {{"e", e}, {"c", fpedido.cdtpcobranca}});
  if (fpedido.cdtband != 0) s.cdtband = fpedido.cdtband;
  if (!fpedido.dshistorico.empty()) s.dshistorico = fpedido.dshistorico;
  s.bofreteitem = fpedido.bofreteitem;

  const core::DateTime agora = session().serverTimestamp();
  s.dtemissao = s.dtsaida = core::Date(agora);
  s.hremissao = s.hrsaida = core::Time(agora);

  if (fpedido.cdcliente != 0) {
    s.cdcliente = fpedido.cdcliente;
    // A result of 0 or less leaves the header CFOP open, and the first item with a CFOP fills it.
    const std::int32_t cfop = s.tpsaida.ObterCFOPDestinatario(s.cdufdestinatario());
    if (cfop > 0) s.cdcfop = cfop;
  }
  s.cdtpcobranca = fpedido.cdtpcobranca;
  s.cdtpag = fpedido.cdtpag;
  s.cdcondpagto = fpedido.cdcondpagto;
  if (fpedido.cdrepresentante != 0) {
    s.cdrepresentante = fpedido.cdrepresentante;
    s.prcomissao = fpedido.prcomissao;
  }
  if (fpedido.cdtransportadora != 0) s.cdtransportadora = fpedido.cdtransportadora;
  s.vlfrete = fpedido.vlfrete;

  // Emptied first, then built from the type's text and the order's, each under its own flag;
  // anexar() puts the break between them when both are present.
  s.dsobservacao.clear();
  if (s.tpsaida.boobservacaotpsaida == "S") s.dsobservacao = s.tpsaida.dsobservacao;
  if (fpedido.tppedido.boobservacaocopiarsaida == "S" && !fpedido.dsobservacao.empty())
    anexar(s.dsobservacao, fpedido.dsobservacao);

  // The status is looked up only when there is a rate to withhold. It has a read-only transaction
  // of its own, since the one that writes the invoice is not open yet. If the query finds no row,
  // the rate stays.
  if (s.cdcliente != 0 && s.prcomissao != 0) {
    db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
    db::Statement st(tr,
                     "select st.nmstcliente, st.bogerarcomissao from cliente c join stcliente st on st.cdempresa = "
                     "c.cdempresa and st.cdstcliente = c.cdstcliente where c.cdempresa = :e and c.cdcliente = :c");
    st.setAll({{"e", e}, {"c", s.cdcliente}});
    st.execute();
    if (st.fetch()) {
      // A null or non-text column reads as an empty string, so a status with no bogerarcomissao
      // counts as not generating commission.
      auto texto = [](const core::Value& v) {
        const auto* t = std::get_if<std::string>(&v);
        return t ? *t : std::string();
      };
      const std::string nome = texto(st.value(0));
      const bool gera = texto(st.value(1)) == "S";
      // Closed before the message is shown, so the cursor is not held while the user reads it;
      // name and flag have already been copied.
      st.closeCursor();
      if (!gera) {
        session().interaction().inform("Status " + nome + " " + "do cliente não está configurado para gerar comissão.\r" +
                                       "A comissão será zerada.");
        s.prcomissao = 0;
      }
    }
  }
  // The first order item supplies the header's account and cost centre. If it has none, item()
  // takes them from the first later item that does.
  if (!fpedido.itpedido.empty()) {
    const sales::TITPedido& primeiro = *fpedido.itpedido.items.front();
    if (!primeiro.nuplconta.empty() && s.nuplconta.empty()) {
      s.nuplconta = primeiro.nuplconta;
      s.cdplconta = primeiro.cdplconta;
    }
    if (!primeiro.nucntcusto.empty() && s.nucntcusto.empty()) {
      s.nucntcusto = primeiro.nucntcusto;
      s.cdcntcusto = primeiro.cdcntcusto;
    }
  }
  s.cdtpregimeicms = sessionLists().Empresa().get_cdtpregimeicms();
  s.vltroco = fpedido.vltroco;
  // Left to the end because the tax record is drawn from the finished header; item() passes the
  // kept record to each rule lookup.
  s.ConfigurarRegistro();
  fRegraSTRecord = s.registro;
}

// ---------------------------------------------------------------- items

void TControllerSaidaInsertPedido::itens(core::Progress& progresso) {
  TSaida& s = saida();
  Currency descontos;
  // Summed before the items are built. One discount of 5.00 is enough to turn the flag to "S",
  // whatever the order said; with no discounts the order's flag stands.
  for (const auto& i : fpedido.itpedido) descontos += i->vldesconto;
  if (descontos > Currency()) s.boitemdesconto = "S";
  for (const auto& i : fpedido.itpedido) {
    progresso.setText(0, "Inserindo item");
    item(*i);
  }
}

// Chooses among the type's four CFOPs by two questions: same state or not, ICMS substitution or
// not. Same state with substitution gives cdcfopdufsubtrib, another state without it gives
// cdcfopfuf. The const_cast only reaches the non-const accessor; nothing is changed through it.
std::int32_t TControllerSaidaInsertPedido::cfopQuadro(bool mesmaUF, const std::string& nusticms) const {
  const TTpSaida& t = const_cast<TControllerSaidaInsertPedido*>(this)->saida().tpsaida;
  const bool st = fiscal::listasFiscais().sticms.boicmssubtrib(nusticms);
  if (mesmaUF) return st ? t.cdcfopdufsubtrib : t.cdcfopduf;
  return st ? t.cdcfopfufsubtrib : t.cdcfopfuf;
}

void TControllerSaidaInsertPedido::item(const sales::TITPedido& o) {
  TSaida& s = saida();
  const std::int64_t e = s.cdempresa;
  const sales::TTPPedido& tp = fpedido.tppedido;
  auto produto = std::make_unique<stock::TProduto>();
  produto->Select(e, o.cdproduto);
  // Checked before New(), so a product that is refused here leaves no half-filled item on the
  // invoice.
  stock::TControllerProduto::CheckDados(*produto, "saida", true);

  TITSaida& it = *s.itsaida.New();
  // The invoice's defaults go in first, so that the order's values assigned below prevail.
  s.ConfigurarItSaida(it);
  it.AtribuirInsercao(ftsinclusao);
  it.cdempresa = e;
  it.cditsaida = TGerar::GerarCodigo("itsaida");
  it.cdsaida = s.cdsaida;
  it.cdpedido = o.cdpedido;
  it.cditpedido = o.cditpedido;
  if (sessionLists().Empresa().boordproducao == "S")
    it.cdordproducao = static_cast<std::int32_t>(persistence::TGetSQL::getInt(
        "select first 1 cdordproducao from ordproducao where cdempresa = :e and cditpedido = :i",
        {{"e", e}, {"i", o.cditpedido}}));
  it.nupedido = fpedido.nupedido;
  it.dsobservacao = o.dsobservacaointerna;
  it.cddigitado = o.cddigitado;
  it.cdproduto = o.cdproduto;
  it.nucotacao = o.nucotacao;
  it.boipibcicms = o.boipibcicms;
  it.nuitem = o.nuitem;
  if (o.bocomissao == "S") {
    it.bocomissao = "S";
    it.prcomissao = o.prcomissao;
  }
  if (!o.nuplconta.empty()) {
    it.nuplconta = o.nuplconta;
    it.cdplconta = o.cdplconta;
    // Reached with an empty header account only if no earlier item had one; the first item that
    // has it sets the header.
    if (s.nuplconta.empty()) {
      s.nuplconta = o.nuplconta;
      s.cdplconta = o.cdplconta;
    }
  }
  if (!o.nucntcusto.empty()) {
    it.nucntcusto = o.nucntcusto;
    it.cdcntcusto = o.cdcntcusto;
    if (s.nucntcusto.empty()) {
      s.nucntcusto = o.nucntcusto;
      s.cdcntcusto = o.cdcntcusto;
    }
  }

  it.dsinfadicional = InfAdicionalItemPedido(tp, o);

  // CFOP: the type's by state and substitution, then the tax rules.
  const std::int32_t ufCliente = s.cdufdestinatario();
  const bool mesmaUF = ufCliente == sessionLists().Empresa().cduf;
  // A starting value chosen by the product's ICMS code, in place before the item is handed to the
  // rule lookup.
  it.cdcfop = cfopQuadro(mesmaUF, produto->nusticms);
  fiscal::TaxItem t;
  ItemParaRegraST(it, t);
  const bool regra = fiscal::TModelRegraSt::GetRegraST(s.boconsumidorfinal == "S", t, fRegraSTRecord, produto->nusticms);
  RegraSTParaItem(t, it);
  if (!regra) {
    TControllerSaida::setst(it);
    // Chosen again, since setst() may have given the item a different ICMS code from the
    // product's, and with it the other side of the substitution choice.
    it.cdcfop = cfopQuadro(mesmaUF, it.nusticms);
  }
  if (s.cdcfop == 0) s.cdcfop = it.cdcfop;

  if (produto->cdmodbcicms != 0) it.cdmodbcicms = produto->cdmodbcicms;
  if (produto->cdmodbcsticms != 0) it.cdmodbcsticms = produto->cdmodbcsticms;
  if (produto->cdmodbcsticms == 5) {
    it.prmrgvladicionadoicmssubtrib = o.almva;
    it.alicmssubtrib = o.alicmssubtrib;
  }
  // The order's rate replaces the one from the rule, so this has to stay below RegraSTParaItem.
  it.alicms = o.alicms;
  // A reduced rate on the order forces code "20" over whatever the rule or setst() chose: an item
  // with "00" and alicmsred 33.33 ends up as "20".
  if (o.alicmsred > 0 && it.nusticms != "20") it.nusticms = "20";
  it.alicmsred = o.alicmsred;
  // Depends on the CFOP, so it waits until that is settled.
  it.prtotaltributo = stock::TControllerProduto::ObterPrtotaltributo(it.cdcfop, produto->nuclfiscal, produto->cdorigem);

  // Quantity and price; a commercial unit is converted to the stock unit as
  // the product defines it, keeping the line's total.
  if (o.cdunidade == 0) {
    it.qtitem = o.qtitem;
    it.vlunitario = o.vlunitario.toDouble();
  } else {
    it.cdunidadecomercial = o.cdunidade;
    it.qtcomercial = o.qtitem;
    it.vlcomercial = o.vlunitario.toDouble();
    // Stops the whole invoice, as no stock quantity can be worked out without the factor.
    if (produto->prunidade == 0) throw core::ValidationError("A porcentagem da segunda unidade está zerada.");
    it.qtitem = stock::TControllerProduto::CalcularQtitem(produto->bodividir, it.qtcomercial, produto->prunidade);
    // The price is derived from the line's total: 10 boxes at 24.00 that convert to 120 units give
    // 10 * 24 / 120 = 2.00 each, still 240.00 in all. A converted quantity of 0 gives price 0
    // instead of a division by zero.
    it.vlunitario = it.qtitem != 0 ? it.qtcomercial * it.vlcomercial / it.qtitem : 0;
  }
  it.vlfrete = o.vlfrete;
  // The order item's share being invoiced, both quantities in the order's unit:
  // the product's quantity after a unit conversion would scale the discount.
  if (o.qtatendida != 0) {
    // Invoicing 4 of 10 units with a discount of 5.00 gives 4 * 5.00 / 10 = 2.00. A zero
    // qtatendida skips both lines, which avoids the division.
    it.vldesconto = moeda(o.qtitem * o.vldesconto.toDouble() / o.qtatendida);
    it.vloutdespesa = moeda(o.qtitem * o.vlacrescimo.toDouble() / o.qtatendida);
  }
  it.qtpeca = o.qtpeca;
  // The total before discount; comissao() takes the discount off itself.
  it.vltotal = moeda(it.qtitem * it.vlunitario);
  if (!stock::listasProdutos().tpproduto.boservico(produto->cdtpproduto)) {
    it.psbruto = produto->psbruto * o.qtitem;
    it.psliquido = produto->psliquido * o.qtitem;
  }
  it.alipi = o.alipi;
  it.pfcpst = Currency::fromDouble(o.pfcpst);
  if (!o.nulote.empty()) it.nulote = o.nulote;
  // Recovery flags come from the product for inbound types only.
  if (s.tpsaida.tpentsai == "E") {
    it.borecuperaicms = produto->borecuperaicms;
    it.borecuperaipi = produto->borecuperaipi;
    it.borecuperacofins = produto->borecuperacofins;
    it.borecuperapis = produto->borecuperapis;
  }
  if (s.cdcfop == 0 && it.cdcfop != 0) s.cdcfop = it.cdcfop;

  // Lots of medicines go with the item as its lot allocations.
  if (stock::listasProdutos().tpproduto.bomedicamento(produto->cdtpproduto)) {
    stock::TListaEstoque<stock::TItLotepedido> lotes;
    lotes.Ler(o.cditpedido, "cditpedido");
    for (const auto& l : lotes) {
      // The order's allocations are copied one to one and tied to the new item. Their own key is
      // left for gravar().
      stock::TItLoteSaida* a = it.itlotesaida.New();
      a->cdempresa = e;
      a->AtribuirInsercao(ftsinclusao);
      a->cditsaida = it.cditsaida;
      a->cditlote = l->cditlote;
      a->nulote = l->nulote;
      a->qtitem = l->qtitem;
    }
  }
  // Last on purpose: the local pointer is null after the move, and the lines above still read
  // through it.
  it.produto = std::move(produto);
}

// ---------------------------------------------------------------- number

void TControllerSaidaInsertPedido::numerar(db::Transaction& tr) {
  TSaida& s = saida();
  // An invoice that already has a number keeps it, with no draw and no question.
  if (s.nusaida != 0) return;
  core::Interaction& pessoa = session().interaction();
  const std::int64_t e = s.cdempresa;
  const std::string cdserie = std::to_string(s.cdserie);
  for (;;) {
    if (s.serie.boignoraravisosequencia != "S") {
      db::Statement st(tr,
                       "select first 1 nusaida, dtemissao from saida where cdempresa = :e and cdserie = :s order by "
                       "nusaida desc");
      st.setAll({{"e", e}, {"s", s.cdserie}});
      st.execute();
      std::int64_t maior = 0;
      core::Date data;
      if (st.fetch()) {
        maior = sales::inteiroDe(st.value(0));
        const core::Value v = st.value(1);
        if (const auto* d = std::get_if<core::Date>(&v)) data = *d;
      }
      st.closeCursor();
      const core::Date hoje(sales::agoraEm(tr));
      // The sequence is questioned only if the series has a dated invoice less than 365 days old;
      // a highest number older than that is ignored.
      if (maior != 0 && !data.isEmpty() && dias(data, hoje) < 365) {
        // Reads the series again, as its sequence may have moved since the header was filled.
        s.serie.Select(e, s.cdserie);
        if (s.serie.nusequencia < maior) {
          // True means going on from the highest number. With sequence 100 and highest 150, a "no"
          // to the first question, or to the second, moves the sequence to 150. Only two "yes"
          // answers leave it at 100, so the gap is reused.
          bool manter = true;
          if (pessoa.confirm("A última nota emitida (" + core::formatInt(maior) + ") " + "é maior do que a sequência (" +
                             core::formatInt(s.serie.nusequencia) + ") " + "da série.\r" +
                             "Reaproveitar número da série?")) {
            // Finds the first invoice after the sequence, to show the user how far back in time
            // the reused number would fall.
            db::Statement p(tr,
                            "select first 1 nusaida, dtemissao from saida where cdempresa = :e and cdserie = :s and "
                            "nusaida > :n order by nusaida");
            p.setAll({{"e", e}, {"s", s.cdserie}, {"n", s.serie.nusequencia}});
            p.execute();
            core::Date proxima;
            if (p.fetch()) {
              const core::Value v = p.value(1);
              if (const auto* d = std::get_if<core::Date>(&v)) proxima = *d;
            }
            p.closeCursor();
            // Without a date on that invoice the difference is shown as 0.
            const std::int64_t diferenca = proxima.isEmpty() ? 0 : dias(proxima, hoje);
            manter = !pessoa.confirm("A data de emissão da próxima nota fora da sequência é de " +
                                     core::displayDate(proxima) + ".\r" + "Tem ==>>" + core::formatInt(diferenca) +
                                     "<<== DIA(S) de diferença.\r" + "Tem certeza que deseja reaproveitar o número?");
          }
          if (manter) {
            // Advanced inside the transaction, so a failure later on undoes it too. The copy in
            // memory is updated to match.
            TModelSerie::Avancar_Numero_Serie(tr, s.cdserie, maior);
            s.serie.nusequencia = maior;
          }
        }
      }
    }
    const std::int32_t numero = TGerar::GerarCodigo(tr, "serie", cdserie);
    // A number already in use sends the loop round again, check included, so the question can
    // return while the sequence is still below the highest number.
    if (TControllerSaida::CodigoNotaFiscal(tr, numero, s.cdserie) == 0) {
      s.nusaida = numero;
      fcodigoinsercao = numero;
      return;
    }
  }
}

// ---------------------------------------------------------------- commission and DIFAL

void TControllerSaidaInsertPedido::comissao() {
  TSaida& s = saida();
  const bool arredondar = s.tpsaida.boarredondar == "S";
  // Rounds or truncates as the type's boarredondar flag tells roundzv.
  auto R = [&](double v) { return Currency::fromDouble(app::TXRotinas::roundzv(v, arredondar, false)); };
  for (auto& p : s.itsaida) {
    TITSaida& it = *p;
    const double base = (it.vltotal - it.vldesconto).toDouble();
    if (it.prcomissao > 0) it.vlcomissao = R(base * it.prcomissao / 100);
    // Comes second so that the header's rate beats the item's own. Total 200.00 less discount
    // 20.00 gives a base of 180.00: 5% on the item makes 9.00, but with bocomissao "S" and 3% on
    // the header the result is 5.40. A header rate of 0 leaves the item's figure.
    if (it.bocomissao == "S" && s.prcomissao > 0) it.vlcomissao = R(base * s.prcomissao / 100);
  }
}

void TControllerSaidaInsertPedido::difal() {
  TSaida& s = saida();
  if (s.cdcliente == 0) return;
  // The items are worked on only if the invoice qualifies, as && stops at the first false. The
  // header then takes the sums of what ProcessarDifal left on them; otherwise its three amounts
  // stay untouched.
  if (s.aNotaEDifal() && s.itsaida.ProcessarDifal(s.cdtpregimeicms, s.cdufdestinatario(), s.dtemissao)) {
    s.vfcpufdest = s.itsaida.ObterValor("vfcpufdest");
    s.vicmsufdest = s.itsaida.ObterValor("vicmsufdest");
    s.vicmsufremet = s.itsaida.ObterValor("vicmsufremet");
  }
}

// ---------------------------------------------------------------- persist

void TControllerSaidaInsertPedido::gravar(db::Transaction& tr) {
  TSaida& s = saida();
  // Header first, since items and titles belong to it, and items before the lot allocations that
  // point to them.
  sales::inserirEm(tr, s, ftsinclusao);
  inserirEmLote(tr, s.itsaida);
  stock::TitlotesaidaList lotes;
  for (auto& it : s.itsaida)
    for (auto& l : it->itlotesaida) {
      // The key is given before the copy, so the item's allocation and the one written share it.
      // The allocations of all items are gathered in one list and inserted in a single batch.
      l->cditlotesaida = TGerar::GerarCodigo("itlotesaida");
      lotes.New()->CopiarObjeto(*l);
    }
  if (lotes.Count() > 0) inserirEmLote(tr, lotes);
  if (s.duplicata.Count() > 0) inserirEmLote(tr, s.duplicata);
  // Last, so that the controller's save finds the rows in place; it runs in the same transaction,
  // and its failure undoes them.
  fcontroller.salvar(tr);
}

}  // namespace orvane::invoicing
