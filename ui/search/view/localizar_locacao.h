#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/search/controller/localizar_locacao.h"
#include "ui/search/view/localizar_base.h"

class QAction;

namespace orvane::platform::widgets {
class DataGrid;
}

namespace orvane::ui::view {

// "Localizar Locação": one rental contract is chosen, or, for the outgoing
// invoice, rental items; "Mudar Status" moves the chosen contracts or items
// of one status to another through rental's operations (installed by rental).
class TfrmLocalizarLocacao : public TfrmLocalizarBase {
  Q_OBJECT
 public:
  explicit TfrmLocalizarLocacao(QWidget* parent = nullptr);
  ~TfrmLocalizarLocacao() override;

  std::int64_t Localizar(std::int64_t cdcliente);
  // The chosen items' codes, one per line; empty when cancelled.
  std::string LocalizarItem(std::int64_t cdcliente);

  void escolherItens(bool itens);
  // The chosen rows of the view shown, with their statuses.
  std::vector<TLocalizarLocacao::Escolhido> Escolhidos();
  void actMudarStatusExecute();
  TLocalizarLocacao& modeloLocacao() const { return *modelo_; }
  platform::widgets::DataGrid* gradeItens() const { return itens_; }

  struct Operacoes {
    std::function<bool(std::int32_t codigo, std::int32_t status, const std::string& justificativa)> contrato, item;
  };
  static void InstalarOperacoes(Operacoes o);

 protected:
  void LerCriterios() override;

 private:
  TfrmLocalizarLocacao(std::unique_ptr<TLocalizarLocacao> modelo, QWidget* parent);
  void preparar(std::int64_t cdcliente);
  std::unique_ptr<TLocalizarLocacao> modelo_;
  platform::widgets::DataGrid* itens_ = nullptr;
  QAction* visoes_[2] = {};
  // The customer the last call fixed (0: none).
  std::int64_t clienteFixo_ = 0;
};

std::int64_t LocalizarLocacao(std::int64_t cdcliente = 0);
std::string LocalizarItemLocacao(std::int64_t cdcliente);
void registrarPesquisaLocacao();

}  // namespace orvane::ui::view
