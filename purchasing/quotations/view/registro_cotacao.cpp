#include "purchasing/quotations/view/registro_cotacao.h"

#include <QWidget>

#include "app/classe/catalogo.h"
#include "app/view/formularios.h"
#include "purchasing/quotations/view/pedidomaterial.h"
#include "purchasing/types/view/tpordcompra.h"
#include "purchasing/types/view/tppedidomaterial.h"
#include "purchasing/types/view/tpsolicitacao.h"

namespace orvane::purchasing::view {

namespace {

template <class F>
void formulario(const char* acao, const char* tabela) {
  app::view::registerModuleForm(acao, [](QWidget* owner) -> QWidget* { return new F(owner); });
  app::registerOpener(tabela, [](std::int64_t codigo) {
    if (F* f = F::ativo()) f->Abrir(codigo);
  });
}

}  // namespace

void registerQuotationForms() {
  formulario<TfrmPedidoMaterial>("actpedidomaterial", "pedidomaterial");
  formulario<Tfrmtpordcompra>("acttpordcompra", "tpordcompra");
  formulario<Tfrmtppedidomaterial>("acttppedidomaterial", "tppedidomaterial");
  formulario<Tfrmtpsolicitacao>("acttpsolicitacao", "tpsolicitacao");
}

}  // namespace orvane::purchasing::view
