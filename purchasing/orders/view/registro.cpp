/*
 * Connects the purchase-order and approval-type forms to the application: factories under action
 * names, openers that take a record code, the searches with their approval operations, and the
 * print and e-mail rules of the report menus. The lambdas installed here run later, when a form,
 * search or report asks for them. registerPurchaseOrderForms ends by calling
 * registerPurchaseOrderPrints, so one call to it installs both groups.
 */
#include "purchasing/orders/view/registro.h"

#include "session/classe/catalogo.h"
#include "session/view/formularios.h"
#include "messaging/email/model/eventoemail.h"
#include "persistence/sessioncontext.h"
#include "platform/db/dataset.h"
#include "purchasing/orders/orm/ordcompra.h"
#include "purchasing/orders/orm/tpordcompra.h"
#include "purchasing/approval/view/tpaprovacao.h"
#include "purchasing/orders/model/ordcompra.h"
#include "purchasing/orders/view/ordcompra.h"
#include "purchasing/rating/controller/avaliacaoiqf.h"
#include "reports/menu/view/menu_relat.h"
#include "ui/search/view/localizar_itordcompra.h"
#include "ui/search/view/localizar_ordcompra.h"

namespace orvane::purchasing::view {

void registerPurchaseOrderForms() {
  app::view::registerModuleForm("actOrdCompra", [](QWidget* owner) -> QWidget* { return new TfrmOrdCompra(owner); });
  app::registerOpener("ordcompra", [](std::int64_t codigo) {
    // The opener works on the form ativo() returns and creates none; without one the code is
    // dropped with no message.
    if (TfrmOrdCompra* f = TfrmOrdCompra::ativo()) f->Abrir(codigo);
  });
  // The purchase-order search and what its "Opções" do with the chosen orders.
  ui::view::registrarPesquisaOrdCompra();
  ui::view::registrarPesquisaItOrdCompra();
  auto lista = [](const std::vector<std::int64_t>& cds) {
    std::string texto;
    // The break goes before each code but the first: 12 and 15 become two lines with nothing after
    // the 15.
    for (std::int64_t cd : cds) texto += (texto.empty() ? "" : "\n") + std::to_string(cd);
    return texto;
  };
  // The entries go by position: approve, disapprove, direct rating approval. In the first two, an
  // empty selection answers false before the model is called, and an empty text from the model
  // also counts as false.
  ui::view::TfrmLocalizarOrdCompra::InstalarOperacoes(
      {[lista](const std::vector<std::int64_t>& cds) { return !cds.empty() && !TModelOrdCompra::Aprovar(lista(cds)).empty(); },
       [lista](const std::vector<std::int64_t>& cds) {
         return !cds.empty() && !TModelOrdCompra::Desaprovar(lista(cds)).empty();
       },
       [](std::int64_t cd) { TControllerAvaliacaoIQF::AprovarDireto(static_cast<std::int32_t>(cd)); }});
  app::view::registerModuleForm("acttpaprovacao",
                                [](QWidget* owner) -> QWidget* { return new Tfrmtpaprovacao(owner); });
  app::registerOpener("tpaprovacao", [](std::int64_t codigo) {
    if (Tfrmtpaprovacao* f = Tfrmtpaprovacao::ativo()) f->Abrir(codigo);
  });
  registerPurchaseOrderPrints();
}

void registerPurchaseOrderPrints() {
  // An order is printed from the report menus as its approval allows.
  reports::view::TDTModuleMenuRelat::instalarRegraImpressao("ordcompra", [](platform::db::Dataset& d) {
    // Without a row or an order code there is no approval to consult, so printing is allowed.
    if (!d.active() || d.isEmpty() || d.field("cdordcompra").isNull()) return true;
    return TModelOrdCompra::ImprimirAprovacao(static_cast<std::int32_t>(d.field("cdordcompra").asInt64()));
  });
  // An order's report sent by e-mail goes to the order's address, with the
  // copies, title and subject of its type.
  reports::view::TDTModuleMenuRelat::instalarEnderecoEmail("ordcompra", [](platform::db::Dataset& d) {
    reports::view::TDTModuleMenuRelat::DadosEmail e;
    if (!d.hasField("cdordcompra") || d.field("cdordcompra").isNull()) return e;
    TOrdCompra o;
    if (!o.Select(persistence::session().cdempresa(), d.field("cdordcompra").asInt64())) return e;
    e.email = o.ObterEmail();
    TTpOrdCompra t;
    // An order with no type, or whose type is not found, still gets its address; copies, title and
    // subject keep their defaults.
    if (o.cdtpordcompra != 0 && t.Select(persistence::session().cdempresa(), o.cdtpordcompra)) {
      e.listaemail = t.emailcopia;
      e.dstitulo = messaging::TModelEventoEmail::TratarTitulo(t.dstituloemail, d);
      e.dsassunto = messaging::TModelEventoEmail::TratarAssunto(t.dsassuntoemail, d);
    }
    return e;
  });
}

}  // namespace orvane::purchasing::view
