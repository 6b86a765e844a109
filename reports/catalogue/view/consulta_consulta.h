#pragma once
#include <memory>
#include <string>
#include <vector>

#include "ui/record/view/tela_relatorio.h"

class QCheckBox;
class QComboBox;

namespace orvane::reports {
class TConsulta;
}

namespace orvane::reports::view {

// The report catalogue (Consultas > Consulta) on the report screen: the tree
// of reports, functions, imports and exports; the path of the chosen node, its
// date pairs and the break of report 55, one tab per code filter. "Gerar"
// runs the chosen node with the filters on screen.
class Tfrmconsulta : public ui::view::registro::TelaRelatorio {
  Q_OBJECT
 public:
  explicit Tfrmconsulta(QWidget* owner = nullptr);
  ~Tfrmconsulta() override;

  TConsulta& controlador() const { return *ctl_; }
  QComboBox* cbxquebra() const { return cbxquebra_; }
  QCheckBox* ckbclienteinversa() const { return ckbclienteinversa_; }

 protected:
  void aoEscolher(const std::vector<std::string>& caminho) override;
  void aoGerar(const std::vector<std::string>& caminho) override;

 private:
  // The code lists and the dates: only the tabs and pairs on screen.
  void LerListas();

  std::unique_ptr<TConsulta> ctl_;
  QComboBox* cbxquebra_ = nullptr;
  QCheckBox* ckbclienteinversa_ = nullptr;
  QCheckBox* ckbprodutoinversa_ = nullptr;
};

// The forms of the reports library for the main window: Consultas > Consulta
// (actConsulta) with the catalogue's functions of the subsystems below reports,
// and the definition editors of Tabelas (actreport, actreportuser).
void registerForms();

}  // namespace orvane::reports::view
