#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ui/record/view/record_form_window.h"

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace orvane::ui::view {
class CriterioLista;
}
namespace orvane::reports {
class TConsulta;
}

namespace orvane::reports::view {

// The report catalogue (Consultas > Consulta): the tree of reports,
// functions, imports and exports on the left; on the right the path of the
// chosen node, its date pairs and the break, and one tab per code filter.
// "Gerar" runs the chosen node with the filters on screen; "Fechar" closes.
class Tfrmconsulta : public ui::view::registro::RecordFormWindow {
  Q_OBJECT
 public:
  explicit Tfrmconsulta(QWidget* owner = nullptr);
  ~Tfrmconsulta() override;

  TConsulta& controlador() const { return *ctl_; }
  QTreeWidget* trv() const { return trv_; }
  QLabel* pnl() const { return pnl_; }
  QAction* actGerar() const { return actGerar_; }
  QAction* actfechar() const { return actfechar_; }
  QComboBox* cbxquebra() const { return cbxquebra_; }
  QCheckBox* ckbclienteinversa() const { return ckbclienteinversa_; }
  // The tab of a filter name ("cliente"), or null when its table is not here.
  ui::view::CriterioLista* aba(const std::string& filtro) const;
  // A date editor by name ("edtdtemissaoi"); an empty editor shows blank.
  QDateEdit* data(const std::string& nome) const;
  // The tabs shown now, by filter name, in page order.
  std::vector<std::string> abasVisiveis() const;

  // The node with this path of texts becomes the chosen one (trvChange).
  bool escolher(const std::vector<std::string>& caminho);
  // "Gerar" (actGerarExecute); errors reach the person through the action wrapper.
  void actGerarExecute();

 private:
  void trvChange(QTreeWidgetItem* item);
  void lerTela();
  std::vector<std::string> caminho(QTreeWidgetItem* item) const;

  std::unique_ptr<TConsulta> ctl_;
  QTreeWidget* trv_ = nullptr;
  QLabel* pnl_ = nullptr;
  QAction* actGerar_ = nullptr;
  QAction* actfechar_ = nullptr;
  QComboBox* cbxquebra_ = nullptr;
  QCheckBox* ckbclienteinversa_ = nullptr;
  QCheckBox* ckbprodutoinversa_ = nullptr;
  std::map<std::string, ui::view::CriterioLista*> abas_;
  std::map<std::string, QWidget*> paginas_;
  std::map<std::string, QDateEdit*> datas_;
  std::map<std::string, std::vector<QWidget*>> pares_;
  QLabel* lbldti_ = nullptr;
  QLabel* lbldtf_ = nullptr;
  std::vector<std::string> visiveis_;
  std::vector<std::string> paresVisiveis_;
};

// The form of Consultas > Consulta (actConsulta) and the catalogue's functions
// of the subsystems below reports, for the main window.
void registerForms();

}  // namespace orvane::reports::view
