#include "finance/titles/instalments/view/parcelamento.h"
#include "finance/titles/payables/view/autpagto.h"
#include "finance/titles/receivables/view/duplicata.h"
#include "finance/titles/renegotiations/view/negociacao.h"

#include "app/classe/catalogo.h"
#include "app/view/formularios.h"
#include "ui/search/view/localizar_negociacao.h"

namespace orvane::finance::view {

void registerTitleForms() {
  ui::view::registrarPesquisasNegociacao();
  app::view::registerModuleForm("actDuplicata", [](QWidget* owner) -> QWidget* { return new TfrmDuplicata(owner); });
  app::registerOpener("duplicata", [](std::int64_t codigo) {
    if (TfrmDuplicata* f = TfrmDuplicata::ativo()) f->Abrir(codigo);
  });
  app::view::registerModuleForm("actAutpagto", [](QWidget* owner) -> QWidget* { return new TfrmAutPagto(owner); });
  app::registerOpener("autpagto", [](std::int64_t codigo) {
    if (TfrmAutPagto* f = TfrmAutPagto::ativo()) f->Abrir(codigo);
  });
  app::view::registerModuleForm("actparcelamento", [](QWidget* owner) -> QWidget* { return new Tfrmparcelamento(owner); });
  app::registerOpener("parcelamento", [](std::int64_t codigo) {
    if (Tfrmparcelamento* f = Tfrmparcelamento::ativo()) f->Abrir(codigo);
  });
  app::view::registerModuleForm("actnegociacao", [](QWidget* owner) -> QWidget* { return new Tfrmnegociacao(owner); });
  app::registerOpener("negociacao", [](std::int64_t codigo) {
    if (Tfrmnegociacao* f = Tfrmnegociacao::ativo()) f->Abrir(codigo);
  });
}

}  // namespace orvane::finance::view
