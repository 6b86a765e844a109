#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "ui/search/controller/localizar_requisicao.h"
#include "ui/search/view/localizar_base.h"

class QLineEdit;

namespace orvane::ui::view {

class SeletorItens;

// "Localizar Requisição de Materiais", a member of the search-dialog family
// over the material requisitions. In item picking (the view
// "Requisição+Itens") requisitions and items are dragged into the list of
// chosen items below the results, each item once; the list is emptied on
// every entry. It lives once, so criteria stay between calls.
class TfrmLocalizarRequisicao : public TfrmLocalizarBase {
  Q_OBJECT
 public:
  explicit TfrmLocalizarRequisicao(QWidget* parent = nullptr);
  ~TfrmLocalizarRequisicao() override;

  std::int64_t Localizar();
  // The chosen requisition (0 when cancelled); `itens` gets the codes of the
  // chosen items on Ok.
  std::int64_t LocalizarItens(std::vector<std::int64_t>& itens);

  // ---- reached by the dialog's handlers and by tests
  void SelecionarItens();
  // A drop on the chosen items: the current requisition row or the current item row.
  void SoltarRequisicao();
  void SoltarItem();
  TLocalizarRequisicao& modeloRequisicao() const { return *modelo_; }
  platform::widgets::DataGrid* gradeItens() const;
  platform::widgets::DataGrid* gradeEscolhidos() const;
  QLineEdit* edtcdrequisicao() const { return edtcdrequisicao_; }

 protected:
  void LerCriterios() override;
  void Localizado() override;

 private:
  TfrmLocalizarRequisicao(std::unique_ptr<TLocalizarRequisicao> modelo, QWidget* parent);
  std::unique_ptr<TLocalizarRequisicao> modelo_;
  QLineEdit* edtcdrequisicao_ = nullptr;
  QLineEdit* edtcdproduto_ = nullptr;
  QLineEdit* edtcdfuncionario_ = nullptr;
  QLineEdit* edtcdordproducao_ = nullptr;
  SeletorItens* seletor_ = nullptr;
};

std::int64_t LocalizarRequisicao();
std::int64_t LocalizarItensRequisicao(std::vector<std::int64_t>& itens);

}  // namespace orvane::ui::view
