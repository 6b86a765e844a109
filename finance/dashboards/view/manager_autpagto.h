#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "finance/dashboards/classe/manager_autpagto.h"
#include "core/datetime.h"
#include "ui/record/view/record_form_window.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QToolBox;
class QToolButton;
class QBarCategoryAxis;
class QChart;
class QChartView;
class QValueAxis;

namespace orvane::platform::db {
class Query;
}
namespace orvane::platform::widgets {
class DataGrid;
}

namespace orvane::accounting::dashboards::view {

// The financial dashboard ("Financeiro"): for a period and a date kind, the
// payables, receivables and the instalments of purchase and sales orders of
// the company, their settlement and payment authorisation, the period chart
// and the sixteen monthly charts.
class TfrmManagerAutPagto : public ui::view::registro::RecordFormWindow {
  Q_OBJECT
 public:
  explicit TfrmManagerAutPagto(QWidget* owner = nullptr);
  ~TfrmManagerAutPagto() override;

  // The day the dates start from (the database server's date).
  void setRelogio(std::function<core::Date()> relogio) { relogio_ = std::move(relogio); }

  // "Pagar", "Receber", "Ordem Compra", "Pedido": the listing of the table.
  void Listar(const std::string& tbl);
  // "Gráfico": the period chart.
  void Grafico();
  // The refresh every filter change runs.
  void AtualizarDados();
  // An item of "Gráficos".
  void GraficoMensal(const std::string& item);
  // "Baixa": the settlement of the focused (and selected) titles.
  void Baixar();
  // "500 - Autorização Pagamento".
  void ImprimirAutorizacao();
  std::string WhereAutorizacaoPagamento() const;

  platform::db::Query& qry() const { return *qry_; }
  platform::widgets::DataGrid& grade() const { return *grade_; }
  QChart* grafico() const { return chart_; }
  const TGerenciador& gerenciador() const { return g_; }
  const std::string& tabela() const { return g_.tbl; }
  // Whether the chart (and not a listing) is shown.
  bool graficoVisivel() const;
  QLabel* cabecalho() const { return lbl_; }

 protected:
  void aoMostrar() override;

 private:
  void CopiarFiltros();
  void AtualizarGrafico();
  void desenhar(const std::vector<std::string>& rotulos,
                const std::vector<std::pair<std::string, std::vector<double>>>& series,
                const std::vector<std::string>& estilos, const std::string& titulo);
  void colunas();
  void controlesDoModo();
  void abrir(const std::string& campo);
  // The selected rows' bookmarks, or the focused one.
  std::vector<std::int32_t> codigosSelecionados() const;
  QAction* acao(const char* nome, const char* texto, std::function<void()> f, const char* atalho = nullptr);

  TGerenciador g_;
  std::function<core::Date()> relogio_;
  std::unique_ptr<platform::db::Query> qry_;
  platform::widgets::DataGrid* grade_ = nullptr;
  QStackedWidget* area_ = nullptr;
  QWidget* listagem_ = nullptr;  // the grid with its navigator
  QChartView* view_ = nullptr;
  QChart* chart_ = nullptr;
  QBarCategoryAxis* x_ = nullptr;
  QValueAxis* y_ = nullptr;
  QLabel* lbl_ = nullptr;
  QToolBox* nvb_ = nullptr;
  QComboBox *cbxstatus_ = nullptr, *cbxtpdata_ = nullptr, *cbxgrafico_ = nullptr, *cbxfaixa_ = nullptr,
            *cbxvalor_ = nullptr;
  QLineEdit *edtdtinicio_ = nullptr, *edtdtfinal_ = nullptr;
  QCheckBox *ckbsaldoconta_ = nullptr, *ckbbopedidoordcompra_ = nullptr;
  QToolButton* btnimprimir_ = nullptr;
  bool mostrado_ = false;
  bool carregando_ = false;
};

}  // namespace orvane::accounting::dashboards::view
