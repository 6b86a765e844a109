// What the sales-order form makes of an open order: the invoice through the
// invoice screens' dialog, the requisitions of its production orders, the
// production orders of its items, the stock entry of an item's finished
// product, and the status changes of the order and of its production orders.
#include <cmath>
#include <string>
#include <vector>

#include "session/classe/catalogo.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "masterdata/customers/controller/dialogos_cliente.h"
#include "masterdata/customers/orm/cliente.h"
#include "persistence/rotina/xregistro.h"
#include "production/orders/model/ordproducao.h"
#include "production/orders/orm/ordproducao.h"
#include "sales/orders/controller/documentos_pedido.h"
#include "sales/orders/controller/form_pedido.h"
#include "sales/orders/controller/form_pedido_campos.h"
#include "sales/apporders/model/pavo.h"
#include "sales/orders/model/pedido.h"
#include "stock/cost/recalculo/recalculo_custo_medio.h"

namespace orvane::sales {

namespace db = platform::db;
using persistence::session;
using persistence::TGetSQL;

using campos::inteiro;
using campos::vazio;

namespace {

std::int64_t codigoDoPedido(const db::Query& q) {
  return q.active() && !q.isEmpty() && !q.field("cdpedido").isNull() ? q.field("cdpedido").asInt64() : 0;
}

// Through the form's opener; without a form, to the record's form when open.
void abrirRegistro(const TControllerFormPedido& c, const char* tabela, std::int64_t codigo) {
  if (c.abrirDocumento) return c.abrirDocumento(tabela, codigo);
  if (const app::ActionCatalogue::Opener* o = app::ActionCatalogue::instance().opener(tabela); o && *o) (*o)(codigo);
}

// The invoice type moves stock by its CFOP: every CFOP it names (none
// counts) moves stock; a type that does not exist counts as moving stock.
bool tipoNotaMovimentaEstoque(std::int32_t cdtpsaida) {
  static const char* const colunas[] = {"cdcfopduf",      "cdcfopdufsubtrib",      "cdcfopfuf",
                                        "cdcfopfufsubtrib", "cdcfopeuf",          "cdcfopeufsubtrib",
                                        "cdcfopdufoutro", "cdcfopdufoutrosubtrib", "cdcfopfufoutro",
                                        "cdcfopfufoutrosubtrib", "cdcfopeufoutro", "cdcfopeufsubtriboutro"};
  db::Query q(session().confire());
  q.setSql("select * from tpsaida where cdempresa=:e and cdtpsaida=:t");
  q.setParam("e", session().cdempresa());
  q.setParam("t", std::int64_t{cdtpsaida});
  q.open();
  if (q.isEmpty()) return true;
  for (const char* c : colunas) {
    if (!q.hasField(c) || q.field(c).isNull() || q.field(c).asInt64() < 1) continue;
    if (TGetSQL::getStr("select boestoque from cfop where cdcfop=:c", {{"c", q.field(c).asInt64()}}) != "S")
      return false;
  }
  return true;
}

}  // namespace

bool TControllerFormPedido::GerarNotaDisponivel() const { return static_cast<bool>(documentosPedido().gerarNota); }

void TControllerFormPedido::GerarNota() {
  // 1.
  const std::int64_t cdpedido = codigoDoPedido(ds_.qry);
  if (cdpedido == 0) return;
  TPedido& p = ftela.ftela;
  const TTPPedido& t = p.tppedido;
  // 2. The customer's status must allow invoices.
  if (p.cdcliente != 0) {
    const std::int64_t st = TGetSQL::getInt("select cdstcliente from cliente where cdempresa=:e and cdcliente=:c",
                                            {{"e", session().cdempresa()}, {"c", p.cdcliente}});
    if (st != 0) masterdata::TStCliente::VerificarGerarNota(static_cast<std::int32_t>(st));
  }
  // 3.
  if (vazio(ds_.qry, "cdcondpagto") && t.bocondpagto == "S")
    recusar("cbxcdcondpagto", "condição de pagamento é um campo obrigatório.");
  // 4. Something still to invoice.
  bool aberto = false;
  for (const auto& i : p.itpedido.items)
    if (i->cdstitpedido != 2 && i->cdstitpedido != 4) aberto = true;
  if (!aberto) throw core::ValidationError("Todos os itens estão cancelados.");
  // 5. Stock for the open goods, unless the company invoices without it.
  if (TGetSQL::getStr("select bopedidoncheckestoque from empresa where cdempresa=:e", {{"e", session().cdempresa()}}) !=
      "S") {
    stock::TRecalculoCustoMedio::ExecutarDtEstoque();
    if (tipoNotaMovimentaEstoque(t.cdtpsaida)) {
      bool semEstoque = false, comEstoque = false;
      for (const auto& i : p.itpedido.items) {
        if (i->cdstitpedido == 2 || i->cdstitpedido == 4) continue;
        const db::Params pr{{"e", session().cdempresa()}, {"p", std::int64_t{i->cdproduto}}};
        const std::string servico = TGetSQL::getStr(
            "select t.boservico from produto p join tpproduto t on t.cdempresa=p.cdempresa and "
            "t.cdtpproduto=p.cdtpproduto where p.cdempresa=:e and p.cdproduto=:p",
            pr);
        const std::string estoque = TGetSQL::getStr(
            "select t.boestoque from produto p join tpproduto t on t.cdempresa=p.cdempresa and "
            "t.cdtpproduto=p.cdtpproduto where p.cdempresa=:e and p.cdproduto=:p",
            pr);
        if (servico == "S" || estoque != "S") continue;
        const double qt = TGetSQL::getDouble("select qtestoque from produto where cdempresa=:e and cdproduto=:p", pr);
        if (qt > 0) comEstoque = true;
        else semEstoque = true;
      }
      if (semEstoque && !comEstoque) throw core::ValidationError("Todos os itens estão sem estoques.");
    }
  }
  // 6-7. The invoice screens build the invoice; a stored one opens.
  if (!documentosPedido().gerarNota) throw core::ValidationError("A geração de nota fiscal não está disponível.");
  TparamPedido param;
  param.cdpedido = static_cast<std::int32_t>(cdpedido);
  param.cdcliente = vazio(ds_.qry, "cdcliente") ? std::string() : ds_.qry.field("cdcliente").asString();
  param.cdcondpagto = static_cast<std::int32_t>(inteiro(ds_.qry, "cdcondpagto"));
  param.cdtpag = static_cast<std::int32_t>(inteiro(ds_.qry, "cdtpag"));
  param.cdtpcobranca = static_cast<std::int32_t>(inteiro(ds_.qry, "cdtpcobranca"));
  param.cdtpsaida = t.cdtpsaida;
  const std::int32_t cdsaida = documentosPedido().gerarNota(param);
  if (cdsaida != 0) abrirRegistro(*this, "saida", cdsaida);
}

void TControllerFormPedido::GerarRequisicaoPedido() {
  const std::int64_t cdpedido = codigoDoPedido(ds_.qry);
  if (cdpedido == 0) return;
  const std::int32_t cd = TModelPedido::GerarRequisicao(static_cast<std::int32_t>(cdpedido));
  if (cd == 0) return;
  if (session().interaction().ask(core::MessageKind::Confirmation,
                                  "Requisição " + std::to_string(cd) + " gerada.\rAbrir a requisição?",
                                  core::ButtonYes | core::ButtonNo) == core::ButtonYes)
    abrirRegistro(*this, "requisicao", cd);
}

void TControllerFormPedido::GerarRequisicaoMaterial() {
  const std::int64_t cdpedido = codigoDoPedido(ds_.qry);
  if (cdpedido == 0) return;
  const std::int32_t r = TModelPedido::GerarRequisicaoMaterial(static_cast<std::int32_t>(cdpedido));
  if (r > 0) {
    session().interaction().inform("Requisição " + std::to_string(r) + " gerada.");
    Abrir(cdpedido);
  } else if (r == -1) {
    session().interaction().inform("Requisição já foi gerada.");
  } else if (r == -2) {
    session().interaction().inform("Não existe matéria-prima para gerar Requisição.");
  }
}

// The production orders of the items given (the grid's rows), each matched to
// the stored item of the same code; the orders made before a refusing item stay.
void TControllerFormPedido::GerarOrdemProducao(const std::vector<std::int64_t>& cditpedidos) {
  const std::int64_t cdpedido = codigoDoPedido(ds_.qry);
  if (cdpedido == 0) return;
  const TTPPedido& t = ftela.ftela.tppedido;
  if (t.cdtpordproducao == 0)
    throw core::ValidationError("Não está configurado o tipo de ordem de produção no tipo de pedido.");
  struct Reabrir {
    TControllerFormPedido& c;
    std::int64_t cd;
    ~Reabrir() {
      try {
        c.Abrir(cd);
      } catch (...) {
      }
    }
  } reabrir{*this, cdpedido};
  for (std::int64_t cd : cditpedidos) {
    TITPedido* item = nullptr;
    for (const auto& i : ftela.ftela.itpedido.items)
      if (i->cditpedido == cd) item = i.get();
    if (!item) continue;
    if (t.bocotacaogerarordproducao == "S" && core::trimBlanks(item->nucotacao).empty())
      throw core::ValidationError("O número da ordem de compra é obrigatório para gerar a ordem de produção.\r"
                                  "Favor preencher no item do pedido no produto " +
                                  item->cddigitado + ".");
    item->GerarOrdemProducao(t.cdtpordproducao);
  }
}

// The first production order of the current item, and what of it is left to
// enter stock; nothing when the item has none.
std::optional<TControllerFormPedido::EntradaProduto> TControllerFormPedido::PrepararEntradaProdutoAcabado() const {
  db::Query& i = ds_.qryitpedido;
  if (!i.active() || i.isEmpty() || !i.hasField("cdordproducao") || vazio(i, "cdordproducao")) return std::nullopt;
  production::TOrdProducao ordem;
  if (!ordem.Select(session().cdempresa(), i.field("cdordproducao").asInt64())) return std::nullopt;
  const std::string servico = TGetSQL::getStr(
      "select t.boservico from produto p join tpproduto t on t.cdempresa=p.cdempresa and t.cdtpproduto=p.cdtpproduto "
      "where p.cdempresa=:e and p.cdproduto=:p",
      {{"e", session().cdempresa()}, {"p", std::int64_t{ordem.cdproduto}}});
  if (servico == "S")
    throw core::ValidationError("Produto está configurado como serviço. Não é possível gerar entrada de estoque.");
  EntradaProduto e;
  e.cdordproducao = ordem.cdordproducao;
  e.qtitem = std::max(0.0, ordem.qtitem - ordem.qtproducao);
  return e;
}

bool TControllerFormPedido::GerarEntradaProdutoAcabado(const EntradaProduto& e, core::Date data, double qtitem,
                                                       core::Currency vlunitario, const std::string& observacao) {
  production::TOrdProducao ordem;
  if (!ordem.Select(session().cdempresa(), e.cdordproducao)) return false;
  if (!production::TModelOrdProducao::GerarEntradaEstoqueProdutoOP(ordem, observacao, true, vlunitario, qtitem, data))
    return false;
  session().interaction().inform("Entrada de Estoque de Produto realizado.");
  Abrir(codigoDoPedido(ds_.qry));
  return true;
}

// A status of the "Status" menu: the order moves to it (with the approval its
// type may ask for) and is shown again when it moved.
void TControllerFormPedido::MudarStatusPedido(std::int32_t cdstpedido) {
  const std::int64_t cdpedido = codigoDoPedido(ds_.qry);
  if (cdpedido == 0) return;
  if (TModelPedido::SetStatus(static_cast<std::int32_t>(cdpedido), cdstpedido)) Abrir(cdpedido);
}

// The production orders of the items given take the status; an item without
// one stops the walk (those before it keep their new status).
void TControllerFormPedido::MudarStatusOrdProducao(std::int32_t cdstordproducao,
                                                   const std::vector<std::int64_t>& cditpedidos) {
  const std::int64_t cdpedido = codigoDoPedido(ds_.qry);
  if (cdpedido == 0) return;
  struct Reabrir {
    TControllerFormPedido& c;
    std::int64_t cd;
    ~Reabrir() {
      try {
        c.Abrir(cd);
      } catch (...) {
      }
    }
  } reabrir{*this, cdpedido};
  for (std::int64_t cd : cditpedidos) {
    const db::Params p{{"e", session().cdempresa()}, {"i", cd}};
    const std::int64_t op = TGetSQL::getInt(
        "select first 1 cdordproducao from ordproducao where cdempresa=:e and cditpedido=:i order by cdordproducao", p);
    if (op == 0)
      throw core::ValidationError(
          "O produto " +
          TGetSQL::getStr("select p.nmproduto from itpedido i join produto p on p.cdempresa=i.cdempresa and "
                          "p.cdproduto=i.cdproduto where i.cdempresa=:e and i.cditpedido=:i",
                          p) +
          " " + "não tem uma ordem de produção gerada.");
    production::TModelOrdProducao::SetStatus(static_cast<std::int32_t>(op), cdstordproducao);
  }
}

// The Pavo order is the one whose code is the order's mobile code, or its
// number when it has none; a Pavo order of another customer is refused.
void TControllerFormPedido::ImportarItensPavo() {
  const std::int64_t cdpedido = codigoDoPedido(ds_.qry);
  if (cdpedido == 0 || ds_.qry.editing()) return;
  std::int64_t cdpavo = inteiro(ds_.qry, "cdpedidomobile");
  if (cdpavo == 0) {
    const std::string nu = core::trimBlanks(ds_.qry.field("nupedido").asString());
    if (nu.empty() || nu.find_first_not_of("0123456789") != std::string::npos || nu.size() > 9) return;
    cdpavo = std::stoll(nu);
  }
  const db::Params p{{"c", cdpavo}};
  if (TGetSQL::getInt("select count(*) from pavo_pedidos where codigo_pedido=:c", p) == 0) return;
  const std::int64_t cliente = TGetSQL::getInt("select codigo_cliente from pavo_pedidos where codigo_pedido=:c", p);
  if (cliente != inteiro(ds_.qry, "cdcliente"))
    throw core::ValidationError("O pedido " + std::to_string(cdpavo) + " da PAVO é de outro cliente.");
  TITPedidoList novos;
  if (TModelPedidoPavo::ImportarItPedidoPavo(static_cast<std::int32_t>(cdpavo), ftela.ftela, true, novos))
    Abrir(cdpedido);
}

// The header takes the address in edit (a browsed order is put in edit first).
void TControllerFormPedido::AtribuirEnderecoEntrega(std::int32_t cdclienteentrega) {
  if (cdclienteentrega == 0) return;
  if (!ds_.qry.editing() && !Editar()) return;
  masterdata::TModelClienteEntrega::AtribuirClienteEntrega(cdclienteentrega, ds_.qry);
}

void TControllerFormPedido::BuscarEnderecoCep() {
  if (vazio(ds_.qry, "nucep")) return;
  if (!ds_.qry.editing() && !Editar()) return;
  persistence::XRegistro::ConsistirCep(ds_.qry, "");
}

void TControllerFormPedido::InserirContato(const std::function<std::string(const std::string& cdcliente)>& novo) {
  if (vazio(ds_.qry, "cdcliente")) throw core::ValidationError("Preencha o cliente antes de inserir um contato.");
  const std::string cd = novo(ds_.qry.field("cdcliente").asString());
  if (cd.empty()) return;
  if (abrirContatos) abrirContatos(ds_.qry.field("cdcliente").asInt64());
  ds_.qry.field("cditcontcliente").setAsString(cd);
}

}  // namespace orvane::sales
