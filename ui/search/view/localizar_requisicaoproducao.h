#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "ui/search/controller/localizar_requisicaoproducao.h"
#include "ui/search/view/localizar_base.h"

class QAction;

namespace orvane::ui::view {

// "Localizar Requisição Produção": one production request is chosen; its
// code, 0 when cancelled. Rows take the colour of their status; "Imprimir"
// holds the user reports of the requests (installed by production for
// "frmLocalizarRequisicaoProducao").
class TfrmLocalizarRequisicaoProducao : public TfrmLocalizarBase {
  Q_OBJECT
 public:
  explicit TfrmLocalizarRequisicaoProducao(QWidget* parent = nullptr);
  ~TfrmLocalizarRequisicaoProducao() override;
  TLocalizarRequisicaoProducao& modeloRequisicao() { return *modelo_; }
  QAction* actimprimir() const { return actimprimir_; }

 protected:
  void LerCriterios() override;

 private:
  TfrmLocalizarRequisicaoProducao(std::unique_ptr<TLocalizarRequisicaoProducao> m, QWidget* parent);
  std::unique_ptr<TLocalizarRequisicaoProducao> modelo_;
  QAction* actimprimir_ = nullptr;
};

std::int64_t LocalizarRequisicaoProducao();
// Installs it for `requisicaoproducao` in the searches registry.
void registrarPesquisaRequisicaoProducao();

}  // namespace orvane::ui::view
