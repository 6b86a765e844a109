/*
 * Registers factories for the contract, contract type and correction type windows under their
 * action names, then the contract search and one record opener for each window. No window is
 * created here: the lambdas run when they are called later.
 */
#include "services/contracts/view/registro.h"

#include <QWidget>

#include "session/classe/catalogo.h"
#include "session/view/formularios.h"
#include "services/contracts/view/contrato.h"
#include "services/contracts/view/tpcontrato.h"
#include "ui/search/view/localizar_contrato.h"
#include "services/contracts/view/tpcorrecao.h"

namespace orvane::services::view {

void registerContractForms() {
  app::view::registerModuleForm("actcontrato", [](QWidget* owner) -> QWidget* { return new TfrmContrato(owner); });
  app::view::registerModuleForm("acttpcontrato", [](QWidget* owner) -> QWidget* { return new Tfrmtpcontrato(owner); });
  app::view::registerModuleForm("acttpcorrecao", [](QWidget* owner) -> QWidget* { return new Tfrmtpcorrecao(owner); });
  ui::view::registrarPesquisaContrato();
  // The openers act on the window ativo() gives; when it is null, the code is ignored and no
  // window is created.
  app::registerOpener("contrato", [](std::int64_t codigo) {
    if (TfrmContrato* f = TfrmContrato::ativo()) f->Abrir(codigo);
  });
  app::registerOpener("tpcontrato", [](std::int64_t codigo) {
    if (Tfrmtpcontrato* f = Tfrmtpcontrato::ativo()) f->Abrir(codigo);
  });
  app::registerOpener("tpcorrecao", [](std::int64_t codigo) {
    if (Tfrmtpcorrecao* f = Tfrmtpcorrecao::ativo()) f->Abrir(codigo);
  });
}

}  // namespace orvane::services::view
