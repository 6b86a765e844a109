#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ui/search/controller/localizar_entrada.h"
#include "ui/search/view/localizar_base.h"

class QAction;

namespace orvane::platform::widgets {
class DataGrid;
}

namespace orvane::ui::view {

class SeletorItens;

// "Localizar Compra": one goods receipt is chosen; or, for the outgoing-invoice
// form, received items are dragged into the list of items to return; or one
// receipt item of a product is chosen. "Visualizar" switches between the
// receipts, the receipts with their items and the return control; the chosen
// receipts' stored XML or printed PDF go into a folder (through the receipts'
// operations, installed by receipts).
class TfrmLocalizarEntrada : public TfrmLocalizarBase {
  Q_OBJECT
 public:
  explicit TfrmLocalizarEntrada(QWidget* parent = nullptr);
  ~TfrmLocalizarEntrada() override;

  std::int64_t Localizar(std::int64_t cdfornecedor);
  // The picker: the chosen receipt (0 when cancelled); on Ok `itens` gets the
  // chosen item codes.
  std::int64_t LocalizarItEntrada(std::int64_t cdfornecedor, std::int64_t cdcliente, std::vector<std::int64_t>& itens);
  // One item of the product: its code, 0 when cancelled.
  std::int64_t LocalizarFornecedorCliente(std::int64_t cdfornecedor, std::int64_t cdcliente, std::int64_t cdproduto);

  void escolherVisao(TLocalizarEntrada::Visao v);
  void SoltarEntrada();
  std::vector<std::int64_t> Selecionados();
  void actExportarXmlExecute();
  void actExportarPdfExecute();
  TLocalizarEntrada& modeloEntrada() const { return *modelo_; }
  platform::widgets::DataGrid* gradeDevolucao() const { return devolucao_; }
  SeletorItens& seletor() const { return *seletor_; }

  // What receipts do with the chosen ones: their XML or PDF into a folder
  // (true when something was written).
  struct Exportacoes {
    std::function<bool(const std::filesystem::path&, const std::vector<std::int64_t>&)> xml, pdf;
  };
  static void InstalarExportacoes(Exportacoes e);

 protected:
  void LerCriterios() override;
  void Localizado() override;

 private:
  TfrmLocalizarEntrada(std::unique_ptr<TLocalizarEntrada> modelo, QWidget* parent);
  void preparar(std::int64_t cdfornecedor, std::int64_t cdcliente, std::int64_t cdproduto);
  void configurarColunasProduto();
  std::unique_ptr<TLocalizarEntrada> modelo_;
  SeletorItens* seletor_ = nullptr;
  platform::widgets::DataGrid* devolucao_ = nullptr;
  QAction* visoes_[3] = {};
  // The supplier and customer of the call that left items chosen.
  std::pair<std::int64_t, std::int64_t> partesEscolhidos_{-1, -1};
};

std::int64_t LocalizarEntrada(std::int64_t cdfornecedor = 0);
std::int64_t LocalizarItEntrada(std::int64_t cdfornecedor, std::int64_t cdcliente, std::vector<std::int64_t>& itens);
std::int64_t LocalizarEntradaProduto(std::int64_t cdfornecedor, std::int64_t cdcliente, std::int64_t cdproduto);
void registrarPesquisaEntrada();

}  // namespace orvane::ui::view
