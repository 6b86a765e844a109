#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/search/controller/localizar_saida.h"
#include "ui/search/view/localizar_base.h"

class QAction;
class QComboBox;
class QCheckBox;
class QLineEdit;

namespace orvane::platform::widgets {
class DataGrid;
}

namespace orvane::ui::view {

// "Localizar Nota Fiscal", a member of the search-dialog family over
// TLocalizarSaida: the criteria on twelve tabs, the three views
// ("Visualiazar": "Nota Fiscal", "Nota Fiscal+Itens", "Controle de
// Devolução"), the item level, the list of items chosen for a return (an
// invoice dropped on it gives its items still to return), and the actions on
// the selected invoices: XML and PDF export, the DANFE and the stored reports
// 548 and 325, the attachments, the NF-e send and query. It lives once.
class TfrmLocalizarSaida : public TfrmLocalizarBase {
  Q_OBJECT
 public:
  explicit TfrmLocalizarSaida(QWidget* parent = nullptr);
  ~TfrmLocalizarSaida() override;

  TLocalizarSaida& modeloSaida() const { return *modelo_; }
  // The view actions in menu order.
  QAction* acaoVisao(TLocalizarSaida::Visao v) const;
  void escolherVisao(TLocalizarSaida::Visao v);
  // The selected invoices' codes in row order (the current one when none is selected).
  std::vector<std::int64_t> selecionados() const;
  // The toolbar's actions on the selected invoices.
  void exportarXml();
  void exportarPdf();
  void imprimirDanfe(bool direto);
  // The DANFSe of each selected invoice's NFS-e.
  void imprimirNFSe();
  void imprimirRelatorio(std::int32_t cdreport, bool direto);
  void enviar();
  void consultar();
  // An invoice dropped on the chosen items (the current row of the result).
  void soltarNota();
  // Shows the chosen-items list and lets invoices be dragged onto it.
  void mostrarEscolhidos(bool on);

  QLineEdit* edtcdcliente() const { return cliente_; }
  QLineEdit* edtcdfornecedor() const { return fornecedor_; }
  QLineEdit* edtcdproduto() const { return produto_; }
  platform::widgets::DataGrid* grditens() const { return itens_; }
  platform::widgets::DataGrid* grddetail1() const { return escolhidos_; }
  platform::widgets::DataGrid* grddevolucao() const { return devolucao_; }

 protected:
  void LerCriterios() override;

 private:
  TfrmLocalizarSaida(std::unique_ptr<TLocalizarSaida> modelo, QWidget* parent);
  void colunasPorModo();
  QComboBox* comboTexto(const QString& rotulo, const char* nome, const char* sql, LugarCriterio lugar);
  std::unique_ptr<TLocalizarSaida> modelo_;
  QLineEdit *cliente_ = nullptr, *fornecedor_ = nullptr, *produto_ = nullptr, *transportadora_ = nullptr,
            *condpagto_ = nullptr, *cfop_ = nullptr, *observacao_ = nullptr, *especie_ = nullptr,
            *ncm_ = nullptr, *pedido_ = nullptr, *entrada_ = nullptr, *cntcusto_ = nullptr, *plconta_ = nullptr;
  std::vector<std::pair<std::string, RadioSimNao*>> simnao_;
  QComboBox *docfiscal_ = nullptr, *sticms_ = nullptr, *stipi_ = nullptr, *stpis_ = nullptr, *stcofins_ = nullptr,
            *stdocumento_ = nullptr, *entsai_ = nullptr, *consumidor_ = nullptr;
  QCheckBox* cartacorrecao_ = nullptr;
  platform::widgets::DataGrid* itens_ = nullptr;
  platform::widgets::DataGrid* escolhidos_ = nullptr;
  platform::widgets::DataGrid* devolucao_ = nullptr;
  QWidget* barraEscolhidos_ = nullptr;
  std::vector<QAction*> visoes_;
};

// The entry routines. `Localizar`: the chosen invoice (0 when cancelled),
// the customer preset and locked when not 0. `LocalizarItSaida`: the items to
// return chosen by dropping invoices, appended to `itens` as item codes; the
// current invoice's code (0 when cancelled). `LocalizarFornecedorCliente`:
// one item of the product for the customer or supplier, its item code.
std::int64_t LocalizarSaida(std::int64_t cdcliente);
std::int64_t LocalizarItSaida(std::int64_t cdfornecedor, std::int64_t cdcliente, std::vector<std::int64_t>& itens);
std::int64_t LocalizarFornecedorCliente(std::int64_t cdfornecedor, std::int64_t cdcliente, std::int64_t cdproduto);

// Registers the invoice search as the "saida" table's own search.
void registrarPesquisaSaida();

}  // namespace orvane::ui::view
