#pragma once
#include <map>
#include <string>
#include <memory>
#include <optional>
#include <vector>

#include "services/orders/model/filtro.h"
#include "platform/widgets/column.h"
#include "services/orders/model/workbox.h"
#include "ui/record/view/record_form_window.h"

class QTabWidget;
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
// to the previous or next stage, to a chosen one or to the stage node it is
// dropped on, is taken into the personal box or sent back to the general one.
// Below the list, the current order's products, accessories, defects,
// remarks and notes.
// The priority cell in the priority's colour (0x00BBGGRR): black regular,
// red bold and struck out, any other colour bold.
platform::widgets::RowStyle EstiloPrioridade(unsigned nucor);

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
  // "Editar": the order's remark and solution typed in place; "Salvar" writes
  // them with the order's total recomputed; "Cancelar" drops what was typed.
  // The products are typed in place too, and "Novo" of an internal note
  // appends an annotation written with the rest.
  void Editar();
  void Salvar();
  void Cancelar();
  void NovaAnotacao(const std::string& campo);
  // An order row dropped on a node: moved to the node's stage when it names
  // one other than the order's.
  void Soltar(QTreeWidgetItem* alvo);
  // A double click on a list cell: the order or the customer form at its record.
  void AbrirCelula(const std::string& coluna);

  QTreeWidget& arvore() const { return *arvore_; }
  platform::db::Query& lista() const { return *lista_; }
  const TNoWorkbox* noAtual() const;
  static TfrmWorkBox*& ativo();

 protected:
  void aoMostrar() override;

 private:
  void reabrir();
  // After a move: the list read again and the node's count made its rows.
  void recontar();
  // The selected node's count set to the quantity given.
  void contar(std::int64_t quantidade);
  void sairEdicao();
  void estadoEdicao();
  bool editando_ = false;
  TConfigWorkbox config_;
  std::vector<std::unique_ptr<TNoWorkbox>> nos_;
  std::map<QTreeWidgetItem*, const TNoWorkbox*> porItem_;
  QTreeWidget* arvore_ = nullptr;
  std::unique_ptr<platform::db::Query> lista_;
  platform::widgets::DataGrid* grade_ = nullptr;
  QTabWidget* paginas_ = nullptr;               // the selected order's pages
  std::unique_ptr<platform::db::Query> produtos_;  // its products
  platform::widgets::DataGrid* gradeProdutos_ = nullptr;
  // Its accessories and the defects claimed and found, with their grids.
  std::vector<std::unique_ptr<platform::db::Query>> detalhes_;
  std::vector<platform::widgets::DataGrid*> gradesDetalhe_;
  // The products first, then the other detail lists.
  std::vector<platform::db::Query*> detalhes() const;
  std::map<std::string, std::string> notas_;  // the internal notes annotated while editing
  std::optional<TCondicaoOrdserv> filtro_;  // the filter confirmed for the node shown
};

}  // namespace orvane::services::view
