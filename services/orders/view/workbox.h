#pragma once
#include <map>
#include <memory>
#include <vector>

#include "services/orders/model/workbox.h"
#include "ui/record/view/record_form_window.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace orvane::platform::db {
class Query;
}
namespace orvane::platform::widgets {
class DataGrid;
}

namespace orvane::services::view {

// "Caixa de Trabalho": the stages with their counts in the general and
// personal boxes (and every responsible employee's for managers) on the left,
// the open orders of the chosen node on the right; the current order moves
// to the previous or next stage or to a chosen one, is taken into the
// personal box or sent back to the general one.
class TfrmWorkBox : public ui::view::registro::RecordFormWindow {
  Q_OBJECT
 public:
  explicit TfrmWorkBox(QWidget* owner = nullptr);
  ~TfrmWorkBox() override;

  void Atualizar();
  void Selecionar(QTreeWidgetItem* item);
  void EtapaVizinha(bool proxima);
  void EtapaEscolhida();
  void CaixaPessoal();
  void CaixaGeral();
  void AplicarLinha();

  QTreeWidget& arvore() const { return *arvore_; }
  platform::db::Query& lista() const { return *lista_; }
  const TNoWorkbox* noAtual() const;
  static TfrmWorkBox*& ativo();

 protected:
  void aoMostrar() override;

 private:
  void reabrir();
  TConfigWorkbox config_;
  std::vector<std::unique_ptr<TNoWorkbox>> nos_;
  std::map<QTreeWidgetItem*, const TNoWorkbox*> porItem_;
  QTreeWidget* arvore_ = nullptr;
  std::unique_ptr<platform::db::Query> lista_;
  platform::widgets::DataGrid* grade_ = nullptr;
};

}  // namespace orvane::services::view
