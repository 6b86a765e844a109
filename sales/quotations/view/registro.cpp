#include "sales/quotations/view/registro.h"

#include <QWidget>

#include "app/classe/catalogo.h"
#include "app/view/formularios.h"
#include "sales/quotations/model/orcamento.h"
#include "sales/quotations/controller/form_orcamento.h"
#include "sales/quotations/view/analisecritica.h"
#include "sales/quotations/view/dialogos_orcamento.h"
#include "sales/quotations/view/orcamento.h"
#include "sales/quotations/view/tpcriterioorcamento.h"
#include "sales/quotations/view/tporcamento.h"
#include "ui/dialogs/view/dialogos.h"

namespace orvane::sales::view {

void registerQuotationForms() {
  app::view::registerModuleForm("actorcamento", [](QWidget* owner) -> QWidget* { return new TfrmOrcamento(owner); });
  app::registerOpener("orcamento", [](std::int64_t codigo) {
    if (TfrmOrcamento* f = TfrmOrcamento::ativo()) f->Abrir(codigo);
  });
  setDeclinarOrcamento([](std::int32_t cdorcamento, std::int32_t cdstorcamento, bool editar) {
    return Tfrmdlgdeclinarorcamento::Declinar(cdorcamento, cdstorcamento, editar);
  });
  app::view::registerModuleForm("acttporcamento",
                                [](QWidget* owner) -> QWidget* { return new Tfrmtporcamento(owner); });
  app::view::registerModuleForm("acttpcriterioorcamento",
                                [](QWidget* owner) -> QWidget* { return new Tfrmtpcriterioorcamento(owner); });
  app::registerOpener("tporcamento", [](std::int64_t codigo) {
    if (Tfrmtporcamento* f = Tfrmtporcamento::ativo()) f->Abrir(codigo);
  });
  app::registerOpener("tpcriterioorcamento", [](std::int64_t codigo) {
    if (Tfrmtpcriterioorcamento* f = Tfrmtpcriterioorcamento::ativo()) f->Abrir(codigo);
  });
  setAnaliseCritica([](const std::string& cdorcamento, const std::string& cditorcamento) {
    return Tfrmdlganalisecritica::ExecutarAnaliseCritica(cdorcamento, cditorcamento);
  });
  setJustificativa([](const std::string& titulo, std::string& texto) {
    return ui::view::Tfrmdlgjustificativa::DialogoJustificativa(titulo, texto, false);
  });
  instalarAprovacoesOrcamento();
}

}  // namespace orvane::sales::view
