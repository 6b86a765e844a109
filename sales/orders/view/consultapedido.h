#pragma once
#include <map>
#include <memory>
#include <string>

#include "platform/db/dataset.h"
#include "sales/orders/controller/consultapedido.h"
#include "ui/record/view/record_form_window.h"

class QLineEdit;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace orvane::ui::view {
class CriterioLista;
}

namespace orvane::sales::view {

// "Consultas > Pedido Venda": the sales-order reports and functions. The
// tree lists the reports, the dashboard and four maintenance functions; the
// "Filtro" tab holds date pairs and code lists; "Gerar" hands the report
// number and the WHERE text of its condition set to the report runner, shows
// the dashboard's four charts, or runs the function.
class TfrmConsultaPedido : public ui::view::registro::RecordFormWindow {
  Q_OBJECT
 public:
  explicit TfrmConsultaPedido(QWidget* owner = nullptr);
  ~TfrmConsultaPedido() override;

  // Chooses the tree node with this text (true when found).
  bool Escolher(const std::string& texto);
  void actGerarExecute();
  FiltroConsultaPedido filtro() const;
  // The codes of a list tab ("cdcliente", ...).
  void AdicionarCodigo(const std::string& lista, const std::string& codigo);
  // The list tab of a list ("cdgrupo", ...); null when there is none.
  ui::view::CriterioLista* lista(const std::string& chave) const;
  QLineEdit* data(const std::string& nome) const;

  platform::db::Dataset& status() { return status_; }
  platform::db::Dataset& meses() { return meses_; }
  QTabWidget* paginas() const { return pgc_; }

 protected:
  void aoMostrar() override;

 private:
  void montarArvore();
  void escolher(QTreeWidgetItem* item);
  void dashboard();

  QTreeWidget* arvore_ = nullptr;
  QTabWidget* pgc_ = nullptr;
  QTabWidget* listas_ = nullptr;
  std::map<std::string, ui::view::CriterioLista*> lista_;
  std::map<std::string, QLineEdit*> datas_;
  QLineEdit* desenho_ = nullptr;
  QWidget* graficos_ = nullptr;
  platform::db::Dataset status_;
  platform::db::Dataset meses_;
  bool mostrado_ = false;
};

}  // namespace orvane::sales::view
