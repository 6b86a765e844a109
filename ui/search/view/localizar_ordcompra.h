#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/search/controller/localizar_ordcompra.h"
#include "ui/search/view/localizar_base.h"

class QAction;

namespace orvane::ui::view {

class SeletorItens;

// "Localizar Ordem de Compra": one purchase order is chosen, or, for the
// goods-receipt form, order items are dragged into the list of chosen items
// (only items still to receive, each once). "Opções" approves, disapproves
// and rates the suppliers of the chosen orders through purchasing's
// operations, installed by purchasing.
class TfrmLocalizarOrdCompra : public TfrmLocalizarBase {
  Q_OBJECT
 public:
  explicit TfrmLocalizarOrdCompra(QWidget* parent = nullptr);
  ~TfrmLocalizarOrdCompra() override;

  // The plain search: the chosen order, 0 when cancelled. A supplier given is
  // written into its edit and kept.
  std::int64_t Localizar(const std::string& cdfornecedor);
  // The item picker: the chosen order ("" when cancelled); on Ok `itens` gets
  // the chosen items' codes. A result of another supplier is closed first.
  std::string Localizar(const std::string& cdfornecedor, std::vector<std::string>& itens);

  void escolherVisao(TLocalizarOrdCompra::Visao v);
  void SoltarOrdCompra();
  void SoltarItem();
  // The codes of the chosen rows (the current one when none is marked).
  std::vector<std::int64_t> Selecionados();
  // "Aprovação", "Desaprovação" and "Avaliar IQF como aprovado" on the chosen rows.
  void actAprovacaoExecute();
  void actDesaprovacaoExecute();
  void actAvaliacaoIqfAprovadoExecute();
  TLocalizarOrdCompra& modeloOrdCompra() const { return *modelo_; }
  SeletorItens& seletor() const { return *seletor_; }

  // What purchasing does with the orders: approve or disapprove a list (true
  // when the search should run again) and rate a received order's supplier.
  struct Operacoes {
    std::function<bool(const std::vector<std::int64_t>&)> aprovar, desaprovar;
    std::function<void(std::int64_t)> avaliarIqf;
  };
  static void InstalarOperacoes(Operacoes operacoes);

 protected:
  void LerCriterios() override;
  void Localizado() override;

 private:
  TfrmLocalizarOrdCompra(std::unique_ptr<TLocalizarOrdCompra> modelo, QWidget* parent);
  void preparar(const std::string& cdfornecedor);
  std::unique_ptr<TLocalizarOrdCompra> modelo_;
  SeletorItens* seletor_ = nullptr;
  QAction* visoes_[3] = {};
  bool semFornecedor_ = false;
  // The supplier of the call that left items chosen.
  std::string fornecedorEscolhidos_;
};

std::int64_t LocalizarOrdCompra(const std::string& cdfornecedor = {});
std::string LocalizarItensOrdCompra(const std::string& cdfornecedor, std::vector<std::string>& itens);
void registrarPesquisaOrdCompra();

}  // namespace orvane::ui::view
