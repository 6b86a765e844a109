/*
 * Connects the order screens to the application by name. Window factories are registered under
 * action names and build a form with the owner they are given. Openers are registered under table
 * names and hand a record code to the window that ativo() returns, so the window has to exist
 * first; with no such window the opener does nothing. The check-list hook lets the order model
 * show its dialog through a callback instead of calling the view itself.
 */
#include "services/orders/view/registro.h"

#include <QWidget>

#include "session/classe/catalogo.h"
#include "session/view/formularios.h"
#include "services/orders/model/ordserv.h"
#include "services/orders/view/ordserv.h"
#include "services/orders/view/tipos.h"
#include "services/orders/view/workbox.h"
#include "ui/dialogs/view/dlttabela.h"
#include "ui/record/classe/registro.h"
#include "ui/search/view/localizar_ordserv.h"

namespace orvane::services::view {

void registerOrderForms() {
  // "Abrir" of the order form and the order code edits search in the order search.
  ui::view::registrarPesquisaOrdserv();
  app::view::registerModuleForm("actordserv", [](QWidget* owner) -> QWidget* { return new TfrmOrdServ(owner); });
  app::registerOpener("ordserv", [](std::int64_t codigo) {
    // The order form opens a record through its controller, while the type and stage forms are
    // called directly through their own Abrir.
    if (TfrmOrdServ* f = TfrmOrdServ::ativo()) f->controlador().RegistroAbrir(codigo);
  });
  app::view::registerModuleForm("actworkbox", [](QWidget* owner) -> QWidget* { return new TfrmWorkBox(owner); });
  app::view::registerModuleForm("acttpordserv", [](QWidget* owner) -> QWidget* { return new Tfrmtpordserv(owner); });
  app::view::registerModuleForm("acttpanotacao", [](QWidget* owner) -> QWidget* { return new Tfrmtpanotacao(owner); });
  app::view::registerModuleForm("actetapa", [](QWidget* owner) -> QWidget* { return new TfrmEtapa(owner); });
  app::registerOpener("tpordserv", [](std::int64_t codigo) {
    if (Tfrmtpordserv* f = Tfrmtpordserv::ativo()) f->Abrir(codigo);
  });
  app::registerOpener("tpanotacao", [](std::int64_t codigo) {
    if (Tfrmtpanotacao* f = Tfrmtpanotacao::ativo()) f->Abrir(codigo);
  });
  app::registerOpener("etapa", [](std::int64_t codigo) {
    if (TfrmEtapa* f = TfrmEtapa::ativo()) f->Abrir(codigo);
  });
  // The answers of a check-list are picked in the generic table dialog.
  TModelOrdserv::dialogoCheckListHook() = [](const std::string& tabela, std::int32_t cdordserv, bool editar) {
    ui::TRecTabela r;
    r.iniciar();
    r.nmtabela = tabela;
    r.codigo = cdordserv;
    r.nmcodigo = "cdordserv";
    // Check-list rows are neither added nor removed in this dialog; editar decides whether their
    // answers can be changed or just read.
    r.boinserir = r.boexcluir = false;
    r.boalterar = editar;
    ui::view::Tfrmdlttabela::Abrir_dlg_Tabela(r);
  };
}

}  // namespace orvane::services::view
