/*
 * Hooks the billing windows into the application by name: two factories build a form for the owner
 * they are given, and two openers load a record's code into the form that ativo() holds. While
 * ativo() is null an opener does nothing; it doesn't create the window itself.
 */
#include "invoicing/billing/view/registro.h"

#include <QWidget>

#include "session/classe/catalogo.h"
#include "session/view/formularios.h"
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
}

}  // namespace orvane::services::view
