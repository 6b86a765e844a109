/*
 * Registers each form of the quotation and request area twice: under an action name that creates
 * it, and under a table name that opens one record by its code. The two record searches are
 * registered in the same pass, and the request side receives a callback through which it can
 * generate purchase orders.
 */
#include "purchasing/quotations/view/registro_cotacao.h"

#include <QWidget>

#include "session/classe/catalogo.h"
#include "session/view/formularios.h"
#include "purchasing/orders/model/ordcompra.h"
#include "purchasing/quotations/view/pedidomaterial.h"
#include "purchasing/requests/controller/servicos_estoque.h"
#include "purchasing/requests/view/solicitacao.h"
#include "purchasing/types/view/tpordcompra.h"
#include "purchasing/types/view/tppedidomaterial.h"
#include "purchasing/types/view/tpsolicitacao.h"
#include "ui/search/view/localizar_pedidomaterial.h"
#include "ui/search/view/localizar_solicitacao.h"

namespace orvane::purchasing::view {

namespace {

// F needs a constructor taking the owner widget, a static ativo() and an Abrir that accepts the
// record code.
template <class F>
void formulario(const char* acao, const char* tabela) {
  app::view::registerModuleForm(acao, [](QWidget* owner) -> QWidget* { return new F(owner); });
  app::registerOpener(tabela, [](std::int64_t codigo) {
    // The opener does not create the form: when ativo() gives null, the code is dropped silently.
    if (F* f = F::ativo()) f->Abrir(codigo);
  });
}

}  // namespace

void registerQuotationForms() {
  formulario<TfrmPedidoMaterial>("actpedidomaterial", "pedidomaterial");
  formulario<TfrmSolicitacao>("actsolicitacao", "solicitacao");
  ui::view::registrarPesquisaPedidoMaterial();
  ui::view::registrarPesquisaSolicitacao();
  // The request form's "Gerar Ord Compra" (the move generation dialog's
  // purchase-order mode) makes its order through the purchase orders' model.
  instalarGeradorOrdCompra([](std::int32_t tipo, std::int32_t condpagto, std::int64_t fornecedor,
                              TSolicitacao& solicitacao) {
    // The supplier is the callback's third argument but the model's last, so the two argument
    // lists do not line up.
    return TModelOrdCompra::GerarOrdCompra(tipo, condpagto, solicitacao, fornecedor);
  });
  formulario<Tfrmtpordcompra>("acttpordcompra", "tpordcompra");
  formulario<Tfrmtppedidomaterial>("acttppedidomaterial", "tppedidomaterial");
  formulario<Tfrmtpsolicitacao>("acttpsolicitacao", "tpsolicitacao");
}

}  // namespace orvane::purchasing::view
