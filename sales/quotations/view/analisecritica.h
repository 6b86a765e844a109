#pragma once
#include <QDialog>

#include <memory>
#include <string>

class QPushButton;
class QTabWidget;

namespace orvane::platform::db {
class Query;
}
namespace orvane::platform::widgets {
class DataGrid;
}

namespace orvane::sales::view {

// "Análise Crítica": the critical analysis of a quotation or of one of its
// items. The first opening seeds one row per active criterion and one per
// active question; "&OK" writes the analysis, its criteria, answers and
// employees together, "&Cancelar" writes nothing.
class Tfrmdlganalisecritica : public QDialog {
  Q_OBJECT
 public:
  Tfrmdlganalisecritica(std::string cdorcamento, std::string cditorcamento, QWidget* parent = nullptr);
  ~Tfrmdlganalisecritica() override;

  // Runs the dialog; true when it ended with OK (the rows written and, for an
  // item, its surcharge recomputed from the answers).
  static bool ExecutarAnaliseCritica(const std::string& cdorcamento, const std::string& cditorcamento);

  // "&OK": refuses an analysis without a status.
  void btnokClick();
  // The answer search of the current question.
  void buscarResposta();
  // Writes the four tables in one transaction.
  void aplicar();

  platform::db::Query& qry() const { return *qry_; }
  platform::db::Query& qrycriterio() const { return *qryit_; }
  platform::db::Query& qryresposta() const { return *qryresp_; }
  platform::db::Query& qryfuncionario() const { return *qryfunc_; }
  QPushButton* btnok() const { return ok_; }
  QPushButton* btncancelar() const { return cancelar_; }

 private:
  void preparar();
  void semear();
  void filtrar();
  void regras();

  std::string cdorcamento_;
  std::string cditorcamento_;
  std::unique_ptr<platform::db::Query> qry_;
  std::unique_ptr<platform::db::Query> qryit_;
  std::unique_ptr<platform::db::Query> qryresp_;
  std::unique_ptr<platform::db::Query> qryfunc_;
  platform::widgets::DataGrid* grdcriterio_ = nullptr;
  platform::widgets::DataGrid* grdresposta_ = nullptr;
  platform::widgets::DataGrid* grdfuncionario_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancelar_ = nullptr;
};

}  // namespace orvane::sales::view
