#include "sales/orders/controller/impressao_pedido.h"

#include <cstdint>
#include <string>

#include "core/interaction.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "sales/orders/controller/form_pedido.h"
#include "sales/orders/controller/form_pedido_campos.h"
#include "sales/apporders/model/pedido_nuvem.h"

namespace orvane::sales {

using persistence::session;
using persistence::TGetSQL;

namespace {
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
  p.sqlwhere = cdreport == 550 ? "where pedido.cdempresa=" + std::to_string(session().cdempresa()) + " " +
                                     "and pedido.cdpedido=" + std::to_string(cdpedido)
                               : std::to_string(cdpedido);
  if (cdreport != 550) p.sqlwhere2 = std::to_string(session().cdempresa());
  return p;
}

bool ImprimirPedido(std::int32_t cdreport, std::int64_t cdpedido, bool preview) {
  const ExecutorRelatorio& e = executorRelatorio();
  if (!e) {
    session().interaction().inform("A impressão não está disponível.");
    return false;
  }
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

bool TControllerFormPedido::Imprimir(std::int32_t cdreport) { return Executar(RequisicaoImpressao(cdreport)); }
bool TControllerFormPedido::EnviarEmail(std::int32_t cdreport) { return Executar(RequisicaoEmail(cdreport)); }

}  // namespace orvane::sales
