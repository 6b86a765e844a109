#include "receipts/entries/view/registro.h"

#include <QWidget>

#include "app/classe/catalogo.h"
#include "app/view/formularios.h"
#include "receipts/entries/view/aquisicao_tpentrada.h"
#include "receipts/entries/view/consulta_entrada.h"
#include "purchasing/orders/controller/form_ordcompra.h"
#include "receipts/entries/view/entrada.h"
#include "receipts/entries/view/gerar_entrada.h"

namespace orvane::receipts::view {

void registerForms() {
  app::view::registerModuleForm("acttpentrada", [](QWidget* owner) -> QWidget* { return new Tfrmtpentrada(owner); });
  app::registerOpener("tpentrada", [](std::int64_t codigo) {
    if (Tfrmtpentrada* f = Tfrmtpentrada::ativo()) f->Abrir(codigo);
  });
  app::view::registerModuleForm("actentrada", [](QWidget* owner) -> QWidget* { return new Tfrmentrada(owner); });
  app::registerOpener("entrada", [](std::int64_t codigo) {
    if (Tfrmentrada* f = Tfrmentrada::ativo()) f->Abrir(codigo);
  });
  // The purchase-order form's "Gerar compra".
  purchasing::TControllerFormOrdCompra::gerarCompra() = [](std::int32_t cdordcompra) {
    return TfrmgerarEntrada::Gerarentrada(cdordcompra) != 0;
  };
  app::view::registerModuleForm("actconsultaentrada",
                                [](QWidget* owner) -> QWidget* { return new TfrmConsultaEntrada(owner); });
}

}  // namespace orvane::receipts::view
