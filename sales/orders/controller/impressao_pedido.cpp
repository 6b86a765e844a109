/*
 * Builds the print and e-mail requests of sales orders and hands them to one runner kept in a
 * function-local static. ImprimirPedido sends report 503 through a loop over the order's items and
 * turns the other reports into a single request. The order form's controller builds its requests
 * from its own datasets and shown order, then passes them to Executar. Both paths test the runner
 * before calling it and return its answer, so a runner has to be registered before anything
 * prints.
 */
#include "sales/orders/controller/impressao_pedido.h"

#include <cstdint>
#include <string>

#include "core/errors.h"
#include "core/interaction.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "sales/orders/controller/form_pedido.h"
#include "sales/orders/controller/form_pedido_campos.h"
#include "sales/orders/orm/itpedido.h"
#include "sales/apporders/model/pedido_nuvem.h"

namespace orvane::sales {

using persistence::session;
using persistence::TGetSQL;

namespace {
// Created on first use, so a runner can be registered from another file's static initialiser
// whatever the start-up order. A later registration replaces the content in place, and references
// already handed out see the new runner.
ExecutorRelatorio& executor() {
  static ExecutorRelatorio e;
  return e;
}
// A new request with the runner's defaults (preview on).
reports::TParamReport nova() {
  reports::TParamReport p;
  p.bomostrarpreview = true;
  return p;
}
}  // namespace

void registrarExecutorRelatorio(ExecutorRelatorio e) { executor() = std::move(e); }
const ExecutorRelatorio& executorRelatorio() { return executor(); }

reports::TParamReport RequisicaoImpressaoPedido(std::int32_t cdreport, std::int64_t cdpedido, bool preview) {
  reports::TParamReport p = nova();
  p.cdreport = cdreport;
  p.bomostrarpreview = preview;
  // Order 120 of company 1 gives "where pedido.cdempresa=1 and pedido.cdpedido=120" for report
  // 550; another report gets "120" here and "1" in sqlwhere2.
  p.sqlwhere = cdreport == 550 ? "where pedido.cdempresa=" + std::to_string(session().cdempresa()) + " " +
                                     "and pedido.cdpedido=" + std::to_string(cdpedido)
                               : std::to_string(cdpedido);
  if (cdreport != 550) p.sqlwhere2 = std::to_string(session().cdempresa());
  return p;
}

namespace {

// Report 503 prints production orders: one print per item of the order, of
// the item's production order, which is made first (with the production type
// of the order's type) when the item has none.
bool ImprimirOrdensProducaoDoPedido(const ExecutorRelatorio& e, std::int64_t cdpedido, bool preview) {
  const std::int64_t empresa = session().cdempresa();
  TITPedidoList itens;
  if (!itens.Ler(static_cast<std::int32_t>(cdpedido))) return true;
  const std::int64_t cdtpordproducao = TGetSQL::getInt(
      "select t.cdtpordproducao from pedido p join tppedido t on t.cdempresa=p.cdempresa and t.cdtppedido=p.cdtppedido "
      "where p.cdempresa=:e and p.cdpedido=:p",
      {{"e", empresa}, {"p", cdpedido}});
  for (const auto& item : itens.items) {
    // The ordering makes the choice stable: an item with production orders 31 and 45 prints 31.
    std::int64_t cdordproducao = TGetSQL::getInt(
        "select first 1 cdordproducao from ordproducao where cdempresa=:e and cditpedido=:i order by cdordproducao",
        {{"e", empresa}, {"i", std::int64_t{item->cditpedido}}});
    if (cdordproducao == 0) {
      // Tested only when an item needs a production order made, so an order whose items all have
      // one prints even if its type sets none.
      if (cdtpordproducao == 0)
        throw core::ValidationError("Não está configurado o tipo de ordem de produção no tipo de pedido.");
      cdordproducao = item->GerarOrdemProducao(static_cast<std::int32_t>(cdtpordproducao));
    }
    if (cdordproducao == 0) continue;
    reports::TParamReport p = nova();
    p.cdreport = 503;
    p.bomostrarpreview = preview;
    p.sqlwhere = "where ordproducao.cdempresa=" + std::to_string(empresa) + " " +
                 "and ordproducao.cdordproducao=" + std::to_string(cdordproducao);
    // The first false from the runner ends the loop, so later items are neither printed nor given
    // a production order.
    if (!e(p)) return false;
  }
  return true;
}

}  // namespace

bool ImprimirPedido(std::int32_t cdreport, std::int64_t cdpedido, bool preview) {
  const ExecutorRelatorio& e = executorRelatorio();
  // Calling an empty std::function throws std::bad_function_call, hence the test before either
  // path below.
  if (!e) {
    session().interaction().inform("A impressão não está disponível.");
    return false;
  }
  // Has to come before the general request, which would key the report by the order's code instead
  // of by production orders.
  if (cdreport == 503) return ImprimirOrdensProducaoDoPedido(e, cdpedido, preview);
  return e(RequisicaoImpressaoPedido(cdreport, cdpedido, preview));
}

reports::TParamReport TControllerFormPedido::RequisicaoImpressao(std::int32_t cdreport) const {
  reports::TParamReport p = nova();
  p.cdreport = cdreport;
  const std::string empresa = std::to_string(session().cdempresa());
  const std::int64_t cdpedido = campos::inteiro(ds_.qry, "cdpedido");
  if (cdreport == 550) {
    p.sqlwhere = "where pedido.cdempresa=" + empresa + " " + "and pedido.cdpedido=" + std::to_string(cdpedido);
  } else if (cdreport == 503) {
    // Takes the production order of the current item row, or 0 when the item dataset is closed or
    // lacks the column. Unlike ImprimirPedido, this makes no production order.
    p.sqlwhere = "where ordproducao.cdempresa=" + empresa + " " + "and ordproducao.cdordproducao=" +
                 std::to_string(ds_.qryitpedido.active() && ds_.qryitpedido.hasField("cdordproducao")
                                    ? campos::inteiro(ds_.qryitpedido, "cdordproducao")
                                    : 0);
  } else {
    // The order's code, and its company in the second condition.
    p.sqlwhere = std::to_string(cdpedido);
    p.sqlwhere2 = empresa;
  }
  return p;
}

reports::TParamReport TControllerFormPedido::RequisicaoEmail(std::int32_t cdreport) const {
  reports::TParamReport p = nova();
  p.cdreport = cdreport;
  p.sqlwhere = std::to_string(campos::inteiro(ds_.qry, "cdpedido"));
  p.sqlwhere2 = std::to_string(session().cdempresa());
  p.dssaida = "email";
  const std::int64_t cliente = campos::inteiro(ds_.qry, "cdcliente");
  // Without a customer no address is looked up and p.email keeps its default; the order type's
  // copy list is still filled in below.
  if (cliente != 0)
    p.email = TGetSQL::getStr("select email from cliente where cdempresa=:e and cdcliente=:c",
                              {{"e", session().cdempresa()}, {"c", cliente}});
  const TTPPedido& t = ftela.ftela.tppedido;
  p.listaemail = t.emailcopia;
  p.dstitulo = t.dstituloemail;
  p.dsassunto = t.dsassuntoemail;
  return p;
}

bool TControllerFormPedido::Executar(const reports::TParamReport& p) {
  const ExecutorRelatorio& e = executorRelatorio();
  if (!e) {
    session().interaction().inform("A impressão não está disponível.");
    return false;
  }
  return e(p);
}

void TControllerFormPedido::Distribuir() { TModelPedidoNuvem::DistribuirSaida(ftela.ftela); }

// The request is built before Executar tests the runner, so for an e-mail the customer's address
// is queried even when no runner is registered.
bool TControllerFormPedido::Imprimir(std::int32_t cdreport) { return Executar(RequisicaoImpressao(cdreport)); }
bool TControllerFormPedido::EnviarEmail(std::int32_t cdreport) { return Executar(RequisicaoEmail(cdreport)); }

}  // namespace orvane::sales
