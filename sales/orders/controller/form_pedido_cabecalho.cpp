// The header rules of the sales-order form: the customer (its blocking
// flags, the release of an overdue customer by signature, the defaults it
// brings), the order type (taxes the items may not carry, payment terms),
// the payment terms with their interest or discount, the header discount and
// surcharge, the freight and the payment lines rebuilt from the terms.
#include <cmath>
#include <string>

#include "session/rotina/datahora.h"
#include "session/rotina/numbermask.h"
#include "session/rotina/rotinas.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "masterdata/customers/model/cliente.h"
#include "masterdata/payment/model/condpagto.h"
#include "messaging/tasks/model/aviso_tarefa.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/validacao.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "sales/orders/controller/form_pedido.h"
#include "sales/orders/controller/form_pedido_campos.h"
#include "sales/orders/model/aprovacao.h"
#include "sales/orders/model/pedido.h"
#include "sales/orders/model/regra_aprovacao.h"
#include "ui/record/classe/registro.h"

namespace orvane::sales {

namespace db = platform::db;
using core::Currency;
using persistence::session;
using persistence::TGetSQL;

using campos::inteiro;
using campos::moeda;
using campos::num;
using campos::vazio;

namespace {


}  // namespace

void TControllerFormPedido::Habilitar(const std::string& combo, const std::string& bloqueio) {
  const bool bloqueado = !bloqueio.empty() && bloqueio != "N";
  habilitar(combo, !bloqueado);
  // The unit price follows the price list: a customer held to its list may
  // not type another price, whatever the order type allows.
  if (combo == "cbxcdlistapreco" && colunas_)
    colunas_->setColumnReadOnly("vlunitario", bloqueado || ftela.ftela.tppedido.boalterarvaloritem != "S");
}

// A customer whose overdue debt must be released by an approver's signature
// (internal process 5). The signature covers the customer the approver saw
// and the debt he was allowed to release: another customer chosen on the
// order is asked again.
void TControllerFormPedido::liberarClienteAtrasado(std::int64_t cdcliente) {
  const TTPPedido& t = ftela.ftela.tppedido;
  if (t.boclienteatraso != "S") return;
  if (inteiro(ds_.qry, "cdusuariol") != 0) {
    const std::int64_t pedido = inteiro(ds_.qry, "cdpedido");
    // A release stored with the order is the stored customer's.
    const std::int64_t liberado = pedidoLiberado_ == pedido && pedido != 0 ? clienteLiberado_ : ftela.fdado.cdcliente;
    if (liberado == cdcliente) return;
  }
  const Currency atraso = masterdata::TModelCliente::VlAtrasado(cdcliente);
  if (!(atraso > Currency())) return;
  auto limpar = [this] {
    {
      db::SuspendHandlers s(ds_.qry, kGrupoPedido);
      ds_.qry.field("cdcliente").setNull();
    }
    if (tela_.has("edtCDCLIENTE")) tela_.setFocus("edtCDCLIENTE");
    throw core::Abort();
  };
  if (session().interaction().ask(core::MessageKind::Information,
                                  "Cliente possui " + app::formatNumber("###,###,##0.00", atraso) + " em atraso!\r" +
                                      "Liberar " + fExibe + " através de assinatura digital?",
                                  core::ButtonYes | core::ButtonNo) != core::ButtonYes)
    limpar();
  app::TRAssinaturaDigital pedido;
  pedido.inicializar("Liberar " + fExibe + " de cliente em atraso");
  pedido.cdusuario = 0;
  if (!regra::existeProcesso(5, session().cdempresa()) || !solicitarAssinatura(pedido) ||
      !regra::usuarioPodeAprovar(5, pedido.cdusuario, atraso, session().cdempresa()))
    limpar();
  ds_.qry.field("cdusuariol").setInt64(pedido.cdusuario);
  ds_.qry.field("cdcomputadorl").setInt64(session().cdcomputador());
  ds_.qry.field("tsliberado").setDateTime(app::TXDataHora::tsBanco());
  pedidoLiberado_ = inteiro(ds_.qry, "cdpedido");
  clienteLiberado_ = cdcliente;
}

void TControllerFormPedido::cabecalhoCliente(db::Field& f) {
  if (f.isNull() || f.asInt64() == 0) {
    if (listasCliente) listasCliente(0, false, false);
    if (ds_.qry.hasField("nmcliente")) ds_.qry.field("nmcliente").setNull();
    return;
  }
  masterdata::TCliente& c = ftela.ftela.cliente();
  if (!c.Select(session().cdempresa(), f.asInt64()))
    recusar("edtCDCLIENTE", "Código " + f.asString() + " inexistente na tabela cliente");
  carregarTela(ftela.ftela);
  ftela.ftela.ConsistirClienteOrcamento(f.asInt64());
  if (tela_.has("edtCDCLIENTE") && tela_.isVisible("edtCDCLIENTE")) tela_.setFocus("edtCDCLIENTE");
  // A customer without status (none recorded) is not held back, as on the invoice form.
  if (c.cdstcliente != 0) persistence::ValidarStatusCliente(ds_.qry, "cdcliente", fExibe, "pedido", c.cdstcliente);
  liberarClienteAtrasado(f.asInt64());
  const TTPPedido& t = ftela.ftela.tppedido;
  if (t.boclienteconsistir == "S") c.Consistir_dados_nfe();
  // The customer's pending tasks the type's notices name.
  if (t.boavisotarefa == "S") messaging::VerificarAvisoTarefa("pedido", ds_.qry);
  // A customer with payment terms or collection types of its own is offered those only.
  if (listasCliente)
    listasCliente(f.asInt64(), masterdata::TModelCliente::setrestricao(c, "condpagto"),
                  masterdata::TModelCliente::setrestricao(c, "tpcobranca"));
  // The customer's defaults, each only when it has one.
  if (c.cdtpcobranca != 0) {
    ds_.qry.field("cdtpcobranca").setInt64(c.cdtpcobranca);
    Habilitar("cbxcdtpcobranca", c.botpcobrancaalterar);
  }
  if (c.cdtpag != 0) {
    ds_.qry.field("cdtpag").setInt64(c.cdtpag);
    Habilitar("cbxcdtpag", c.botpagalterar);
  }
  if (c.cdrepresentante != 0) ds_.qry.field("cdrepresentante").setInt64(c.cdrepresentante);
  if (abrirContatos) abrirContatos(f.asInt64());
  if (ds_.qry.hasField("nmcliente")) ds_.qry.field("nmcliente").setString(c.nmcliente);
  if (c.cdtppedido != 0) {
    ds_.qry.field("cdtppedido").setInt64(c.cdtppedido);
    Habilitar("cbxcdtppedido", c.botppedidoalterar);
  }
  if (c.cdlistapreco != 0) {
    ds_.qry.field("cdlistapreco").setInt64(c.cdlistapreco);
    Habilitar("cbxcdlistapreco", c.bolistaprecoalterar);
  }
  if (c.cdcondpagto != 0) {
    ds_.qry.field("cdcondpagto").setInt64(c.cdcondpagto);
    Habilitar("cbxcdcondpagto", c.bocondpagtoalterar);
  }
  ExibirSituacaoCliente(f.asInt64());
}

// The blocking flags of the customer on the four combo boxes, as a header row is shown.
void TControllerFormPedido::bloqueiosCliente() {
  for (const char* c : {"cbxcdtppedido", "cbxcdlistapreco", "cbxcdcondpagto", "cbxcdtpcobranca"}) Habilitar(c, "N");
  const std::int64_t cd = inteiro(ds_.qry, "cdcliente");
  if (cd == 0) return;
  masterdata::TCliente& c = ftela.ftela.cliente();
  if (c.cdcliente != cd && !c.Select(session().cdempresa(), cd)) return;
  Habilitar("cbxcdtppedido", c.botppedidoalterar);
  Habilitar("cbxcdlistapreco", c.bolistaprecoalterar);
  Habilitar("cbxcdcondpagto", c.bocondpagtoalterar);
  Habilitar("cbxcdtpcobranca", c.botpcobrancaalterar);
}

void TControllerFormPedido::cabecalhoTipo(db::Field& f) {
  if (f.isNull()) return;
  setrecord(static_cast<std::int32_t>(f.asInt64()));
  const TTPPedido& t = ftela.ftela.tppedido;
  if (t.cdtpcobranca != 0) ds_.qry.field("cdtpcobranca").setInt64(t.cdtpcobranca);
  if (!t.cdtpfrete.empty()) ds_.qry.field("cdtpfrete").setString(t.cdtpfrete);
  if (!t.nucntcusto.empty()) ds_.qry.field("nucntcusto").setString(t.nucntcusto);
  if (!t.nuplconta.empty()) ds_.qry.field("nuplconta").setString(t.nuplconta);
  // The taxes the type does not carry leave every item.
  db::Query& it = ds_.qryitpedido;
  for (auto [flag, aliquota] : {std::pair{&TTPPedido::boicms, "alicms"}, std::pair{&TTPPedido::boipi, "alipi"},
                                std::pair{&TTPPedido::boiss, "aliss"}}) {
    if (t.*flag == "S" || !it.active() || it.isEmpty()) continue;
    db::DatasetPositionGuard g(it);
    for (it.first(); !it.eof(); it.next()) {
      it.edit();
      it.field(aliquota).setNull();
      it.post();
    }
  }
  // A type without payment terms clears them and the payment lines.
  if (t.bocondpagto != "S") {
    for (const char* c : {"cdcondpagto", "cdtpcobranca", "cdtpag"}) ds_.qry.field(c).setNull();
    db::Query& pg = ds_.qrypedidotpag;
    if (pg.active())
      while (!pg.isEmpty()) {
        pg.first();
        pg.deleteRecord();
      }
  }
}

void TControllerFormPedido::cabecalhoCondpagto(db::Field& f) {
  if (f.isNull() || f.asInt64() == 0) return;
  TPedido& o = ftela.ftela;
  masterdata::TCondpagto& c = o.condpagto();
  if (!c.Select(session().cdempresa(), f.asInt64()))
    recusar("cbxcdcondpagto", "Código " + f.asString() + " inexistente na tabela condpagto");
  c.itcondpagto.Ler("cdcondpagto=" + std::to_string(c.cdcondpagto), "nudias", false);
  o.cdcondpagto = c.cdcondpagto;
  const std::string status = TGetSQL::getStr(
      "select bogerarpedido from stcondpagto where cdstcondpagto=:s", {{"s", c.cdstcondpagto}});
  if (status == "N")
    recusar("cbxcdcondpagto",
            "Condição de Pagamento está no status " +
                TGetSQL::getStr("select nmstcondpagto from stcondpagto where cdstcondpagto=:s",
                                {{"s", c.cdstcondpagto}}) +
                "\r" + "que não permite ser inserido no Pedido.");
  const TTPPedido& t = o.tppedido;
  db::Query& q = ds_.qry;
  if (c.prjurosdesconto != 0) {
    q.field("boacrescimocondpagto").setString("N");
    q.field("bodescontocondpagto").setString("N");
    if (c.prjurosdesconto > 0) {
      if (t.boacrescimo != "S")
        recusar("cbxcdcondpagto", "Não pode usar esta condição de pagamento.\rEstá configurado % de acréscimo mas não "
                                  "está ativado no tipo de pedido.");
      q.field("pracrescimo").setDouble(c.prjurosdesconto);
      q.field("bodescontoitem").setString("N");
      q.field("boacrescimocondpagto").setString("S");
      q.field("prdesconto").setDouble(0);
    } else {
      if (t.bodesconto != "S")
        recusar("cbxcdcondpagto", "Não pode usar esta condição de pagamento.\rEstá configurado % de desconto mas não "
                                  "está ativado no tipo de pedido.");
      q.field("prdesconto").setDouble(-c.prjurosdesconto);
      q.field("pracrescimo").setDouble(0);
      q.field("bodescontocondpagto").setString("S");
      q.field("bodescontoitem").setNull();
    }
  } else {
    if (q.field("boacrescimocondpagto").asString() == "S") q.field("pracrescimo").setDouble(0);
    if (q.field("bodescontocondpagto").asString() == "S") q.field("prdesconto").setDouble(0);
    q.field("boacrescimocondpagto").setString("N");
    q.field("bodescontocondpagto").setString("N");
  }
  GerarPagamentos();
}

void TControllerFormPedido::cabecalhoTpag(db::Field& f) {
  if (f.isNull() || f.asInt64() == 0) return;
  const db::Params c{{"c", f.asInt64()}};
  if (TGetSQL::getInt("select count(*) from tpag where cdtpag=:c", c) == 0) return;
  const double pr = TGetSQL::getDouble("select coalesce(prjurosdesconto, 0) from tpag where cdtpag=:c", c);
  const TTPPedido& t = ftela.ftela.tppedido;
  db::Query& q = ds_.qry;
  q.field("boacrescimotpag").setString("N");
  q.field("bodescontotpag").setString("N");
  if (pr > 0) {
    if (t.boacrescimo != "S")
      recusar("cbxcdtpag", "Não pode usar ese tipo de pagamento.\rEstá configurado % de acréscimo mas não está "
                           "ativado no tipo de pedido.");
    q.field("pracrescimo").setDouble(pr);
    q.field("bodescontoitem").setString("N");
    q.field("boacrescimotpag").setString("S");
    q.field("prdesconto").setDouble(0);
  } else if (pr < 0) {
    if (t.bodesconto != "S")
      recusar("cbxcdtpag", "Não pode usar este tipo de pagamento.\rEstá configurado % de desconto mas não está "
                           "ativado no tipo de pedido.");
    q.field("prdesconto").setDouble(-pr);
    q.field("pracrescimo").setDouble(0);
    q.field("bodescontotpag").setString("S");
    q.field("bodescontoitem").setNull();
  }
  GerarPagamentos();
}

namespace {

// The payment means, card brand and cash mark of one of the company's collection types.
struct CobrancaDoTipo {
  std::int64_t cdtpag = 0, cdtband = 0;
  bool avista = false;
};
CobrancaDoTipo cobrancaDoTipo(std::int64_t cdtpcobranca) {
  CobrancaDoTipo c;
  if (cdtpcobranca == 0) return c;
  const db::Params p{{"e", session().cdempresa()}, {"c", cdtpcobranca}};
  c.cdtpag = TGetSQL::getInt("select coalesce(cdtpag, 0) from tpcobranca where cdempresa=:e and cdtpcobranca=:c", p);
  c.cdtband = TGetSQL::getInt("select coalesce(cdtband, 0) from tpcobranca where cdempresa=:e and cdtpcobranca=:c", p);
  c.avista = TGetSQL::getStr("select boavista from tpcobranca where cdempresa=:e and cdtpcobranca=:c", p) == "S";
  return c;
}

}  // namespace

void TControllerFormPedido::cabecalhoTpcobranca(db::Field& f) {
  db::Query& q = ds_.qry;
  const std::int64_t cd = f.isNull() ? 0 : f.asInt64();
  const CobrancaDoTipo nova = cobrancaDoTipo(cd);
  TPedido& o = ftela.ftela;
  // The screen order still holds the collection type it was priced by (the
  // payment lines below read the header again).
  const bool antes = cobrancaDoTipo(o.cdtpcobranca).avista;
  if (nova.cdtpag > 0) q.field("cdtpag").setInt64(nova.cdtpag);
  if (nova.cdtband > 0 && q.hasField("cdtband")) q.field("cdtband").setInt64(nova.cdtband);
  if (o.tppedido.boitemvlunitariotpcobranca != "S") return;
  o.cdtpcobranca = static_cast<std::int32_t>(cd);
  if (antes != nova.avista && cd != 0) AtualizarPrecoTpCobranca(nova.avista);
}

// Every item takes its product's cash or term price; each row is edited and
// posted, so its price rules, total and checks run.
void TControllerFormPedido::AtualizarPrecoTpCobranca(bool avista) {
  persistence::AtualizarPrecoProdutos(ds_.qryitpedido, avista ? "vlvenda" : "vlprazo");
}

void TControllerFormPedido::HabilitarDesconto(bool habilitado) {
  for (const char* c : {"edtprdesconto", "edtvldesconto", "chkbodescontoitem"}) habilitar(c, habilitado);
}

void TControllerFormPedido::HabilitarAcrescimo(bool habilitado) {
  // A surcharge typed per item keeps the header's edits off whatever its source.
  habilitado = habilitado && ftela.ftela.tppedido.boitemacrescimo != "S";
  for (const char* c : {"edtpracrescimo", "edtvlacrescimo"}) habilitar(c, habilitado);
}

void TControllerFormPedido::HabilitarDescontoItem() {
  HabilitarPelasOrigens();
  if (ds_.qry.field("bodescontoitem").asString() == "S" && exibirDescontoItem) exibirDescontoItem();
}

void TControllerFormPedido::HabilitarPelasOrigens() {
  const db::Query& q = ds_.qry;
  HabilitarDesconto(q.field("bodescontocondpagto").asString() != "S" || q.field("bodescontotpag").asString() != "S");
  // A discount typed on the items is not typed on the header too, whichever
  // rule ran last.
  if (q.field("bodescontoitem").asString() == "S") {
    habilitar("edtvldesconto", false);
    habilitar("edtprdesconto", false);
  }
  HabilitarAcrescimo(q.field("boacrescimocondpagto").asString() != "S" ||
                     q.field("boacrescimotpag").asString() != "S");
}

void TControllerFormPedido::GerarPagamentos() {
  db::Query& q = ds_.qry;
  if (inteiro(q, "cdcondpagto") == 0 || (inteiro(q, "cdtpag") == 0 && inteiro(q, "cdtpcobranca") == 0)) return;
  TPedido& o = ftela.ftela;
  carregarTela(o);
  if (o.vltotal.isZero()) return;
  TModelPedido::GerarDuplicata(o);
  db::Query& pg = ds_.qrypedidotpag;
  db::SuspendHandlers s(pg, kGrupoTpag);
  while (!pg.isEmpty()) {
    pg.first();
    pg.deleteRecord();
  }
  for (const auto& l : o.pedidotpag.items) {
    pg.append();
    pg.field("cdpedidotpag").setInt64(l->cdpedidotpag);
    pg.field("cdtpag").setInt64(l->cdtpag);
    if (l->cdtband != 0) pg.field("cdtband").setInt64(l->cdtband);
    if (l->cdtpcobranca != 0) pg.field("cdtpcobranca").setInt64(l->cdtpcobranca);
    pg.field("dtprorrogacao").setDate(l->dtprorrogacao);
    pg.field("vlpedidotpag").setCurrency(l->vlpedidotpag);
    pg.post();
  }
}

// The header discount percentage: its value by the cents rounding that
// rounds a third decimal of 5 down, then the whole order recomputed.
void TControllerFormPedido::cabecalhoPrDesconto(db::Field& f) {
  db::Query& q = ds_.qry;
  if (ds_.qryitpedido.active() && ds_.qryitpedido.editing()) ds_.qryitpedido.post();
  const double pr = f.isNull() ? 0 : f.asDouble();
  {
    Silencio s(*this, "vldesconto");
    q.field("vldesconto").setCurrency(
        Currency::fromDouble(app::TXRotinas::roundzv(moeda(q, "vlproduto").toDouble() * pr / 100.0, true, true)));
  }
  Calcular();
}

void TControllerFormPedido::cabecalhoVlDesconto(db::Field& f) {
  db::Query& q = ds_.qry;
  if (ds_.qryitpedido.active() && ds_.qryitpedido.editing()) ds_.qryitpedido.post();
  const Currency produto = moeda(q, "vlproduto");
  const Currency v = f.isNull() ? Currency() : f.asCurrency();
  {
    Silencio s(*this, "prdesconto");
    const double pr =
        produto.isZero() ? 0 : std::round(v.toDouble() * 100.0 / produto.toDouble() * 10000.0) / 10000.0;
    if (pr != num(q, "prdesconto")) q.field("prdesconto").setDouble(pr);
  }
  Calcular();
}

void TControllerFormPedido::cabecalhoPrAcrescimo(db::Field& f) {
  db::Query& q = ds_.qry;
  const double pr = f.isNull() ? 0 : f.asDouble();
  q.field("vlacrescimo").setCurrency(Currency::fromDouble(moeda(q, "vlproduto").toDouble() * pr / 100.0));
}

void TControllerFormPedido::cabecalhoVlAcrescimo(db::Field& f) {
  db::Query& q = ds_.qry;
  const Currency v = f.isNull() ? Currency() : f.asCurrency();
  if (v < Currency()) recusar("edtvlacrescimo", "Valor de acréscimo não pode ser negativo.");
  if (v > moeda(q, "vltotal")) recusar("edtvlacrescimo", "Valor de acréscimo não pode ser maior do que o valor total.");
  const Currency produto = moeda(q, "vlproduto");
  if (!produto.isZero()) {
    Silencio s(*this, "pracrescimo");
    const double pr = v.toDouble() * 100.0 / produto.toDouble();
    if (pr != num(q, "pracrescimo")) q.field("pracrescimo").setDouble(pr);
  }
  Calcular();
}

void TControllerFormPedido::instalarRegrasCabecalho() {
  db::Query& q = ds_.qry;
  auto regra = [this, &q](const char* campo, void (TControllerFormPedido::*metodo)(db::Field&)) {
    const std::string nome(campo);
    q.onValidate(
        campo,
        [this, nome, metodo](db::Field& f) {
          if (!calado(nome)) (this->*metodo)(f);
        },
        kGrupoPedido);
  };
  regra("cdcliente", &TControllerFormPedido::cabecalhoCliente);
  regra("cdtppedido", &TControllerFormPedido::cabecalhoTipo);
  regra("cdcondpagto", &TControllerFormPedido::cabecalhoCondpagto);
  // The items already on the order keep their prices; the list applies to
  // products typed or quantities changed afterwards.
  q.onValidate(
      "cdlistapreco",
      [this](db::Field& f) {
        if (!calado("cdlistapreco")) carregarListaPreco(ftela.ftela, f.isNull() ? 0 : f.asInt64());
      },
      kGrupoPedido);
  // The price type reprices every item from its product: each row is edited
  // and posted, so its price and post rules run.
  q.onValidate(
      "cdtppreco",
      [this](db::Field& f) {
        if (calado("cdtppreco")) return;
        const std::int64_t t = f.isNull() ? 0 : f.asInt64();
        const char* coluna = t == 1 ? "vlvenda" : t == 2 ? "vlatacado" : t == 3 ? "vlprazo" : nullptr;
        if (coluna) persistence::AtualizarPrecoProdutos(ds_.qryitpedido, coluna);
      },
      kGrupoPedido);
  regra("prdesconto", &TControllerFormPedido::cabecalhoPrDesconto);
  regra("vldesconto", &TControllerFormPedido::cabecalhoVlDesconto);
  regra("pracrescimo", &TControllerFormPedido::cabecalhoPrAcrescimo);
  regra("vlacrescimo", &TControllerFormPedido::cabecalhoVlAcrescimo);
  q.onValidate(
      "vlfrete", [this](db::Field&) { Calcular(); }, kGrupoPedido);
  // A payment means must be in use, and offered to the sales-force
  // application where the company integrates it.
  auto tpagEmUso = [](db::Field& f) {
    masterdata::TControllerTpag::ConsistirBoAtivar(f);
    if (masterdata::opcaoEmpresa("boappintegracao") == "S") masterdata::TControllerTpag::ConsistirBoApp(f);
  };
  // On the header, for a company integrated with the sales-force application,
  // the means' interest or discount becomes the order's surcharge or discount.
  q.onValidate(
      "cdtpag",
      [this, tpagEmUso](db::Field& f) {
        tpagEmUso(f);
        // Elsewhere the means alone neither prices the order nor rebuilds its payment lines.
        if (masterdata::opcaoEmpresa("boappintegracao") != "S") return;
        if (!calado("cdtpag")) cabecalhoTpag(f);
      },
      kGrupoPedido);
  regra("cdtpcobranca", &TControllerFormPedido::cabecalhoTpcobranca);
  // Where the header percentage came from decides whether it may be typed.
  for (const char* c : {"bodescontocondpagto", "bodescontotpag", "boacrescimocondpagto", "boacrescimotpag"})
    q.onValidate(
        c, [this](db::Field&) { HabilitarPelasOrigens(); }, kGrupoPedido);
  q.onValidate(
      "bodescontoitem", [this](db::Field&) { HabilitarDescontoItem(); }, kGrupoPedido);
  for (const char* c : {"cdtband", "cdtpcobranca"})
    q.onValidate(
        c, [this](db::Field&) { GerarPagamentos(); }, kGrupoPedido);
  db::Query& pg = ds_.qrypedidotpag;
  pg.onValidate("cdtpag", tpagEmUso, kGrupoTpag);
  // A line's collection type gives the line its payment means and card brand.
  pg.onValidate(
      "cdtpcobranca",
      [&pg](db::Field& f) {
        const CobrancaDoTipo c = cobrancaDoTipo(f.isNull() ? 0 : f.asInt64());
        if (c.cdtpag > 0) pg.field("cdtpag").setInt64(c.cdtpag);
        if (c.cdtband > 0 && pg.hasField("cdtband")) pg.field("cdtband").setInt64(c.cdtband);
      },
      kGrupoTpag);
  pg.onValidate(
      "vlpedidotpag",
      [](db::Field& f) {
        if (!f.isNull() && f.asCurrency() < Currency())
          throw core::ValidationError("Valor da baixa não pode ser negativo.");
      },
      kGrupoTpag);
  pg.beforePost = [this](db::Dataset& d) {
    if (d.field("cdtpag").isNull() || d.field("cdtpag").asInt64() == 0)
      recusar("tbsPagamento", "Tipo de Pagamento é um campo obrigatório.");
    ui::TRegistro::set_update(d);
  };
}

}  // namespace orvane::sales
