#include "invoicing/billing/view/registro.h"

#include <QWidget>

#include "session/classe/catalogo.h"
#include "session/view/formularios.h"
#include "einvoice/issue/controller/faturamento_nfse.h"
#include "invoicing/billing/controller/faturamento.h"
#include "invoicing/billing/view/faturamento.h"
#include "invoicing/billing/view/tpfaturamento.h"
#include "ui/search/view/localizar_faturamento.h"

namespace orvane::services::view {

void registerBillingForms() {
  app::view::registerModuleForm("actFaturamento", [](QWidget* owner) -> QWidget* { return new TfrmFaturamento(owner); });
  app::view::registerModuleForm("acttpfaturamento",
                                [](QWidget* owner) -> QWidget* { return new Tfrmtpfaturamento(owner); });
  app::registerOpener("tpfaturamento", [](std::int64_t codigo) {
    if (Tfrmtpfaturamento* f = Tfrmtpfaturamento::ativo()) f->Abrir(codigo);
  });
  ui::view::registrarPesquisaFaturamento();
  app::registerOpener("faturamento", [](std::int64_t codigo) {
    if (TfrmFaturamento* f = TfrmFaturamento::ativo()) f->Abrir(codigo);
  });
  // "Enviar NFSE" of the run sends each invoice's NFS-e, silently; the answers
  // are fetched later by the query by RPS. The invoice tab sends one invoice
  // with its answer recorded, and asks for one by its RPS.
  TControllerFaturamento::RegistrarEnvioNFSE(
      [](std::int32_t cdsaida) { einvoice::TControllerFaturamentoNFSE::EnviarSomente(cdsaida, true); });
  TControllerFaturamento::RegistrarNotaNFSE(
      [](std::int32_t cdsaida) { return einvoice::TControllerFaturamentoNFSE::Enviar(cdsaida, true, false); },
      [](std::int32_t cdsaida, bool enviar) {
        return einvoice::TControllerFaturamentoNFSE::ConsultarNFSEporRPS(cdsaida, true, enviar);
      });
}

}  // namespace orvane::services::view
