#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "ui/record/view/record_form_window.h"

namespace orvane::platform::db {
class Dataset;
}
namespace orvane::platform::widgets {
class TreeList;
}
namespace orvane::accounting {
class TControllerGerenciador;
}

namespace orvane::accounting::view {

// The tree manager of the chart of accounts ("frmmanagerplconta") or of the
// cost centres ("frmmanagercntcusto"): the tree under the table's display
// name, and the actions Atualizar, Novo, Recortar, Colar, Renomear, Excluir,
// Propriedades, Transferir, Transferir CSV, Exportar, Importar (accounts) and
// Fechar. It opens maximised; each action run is logged.
class TfrmManager : public ui::view::registro::RecordFormWindow {
  Q_OBJECT
 public:
  // `tbl` "plconta" or "cntcusto".
  TfrmManager(QWidget* owner, const std::string& tbl);
  ~TfrmManager() override;

  TControllerGerenciador& controller() const { return *ctl_; }
  platform::widgets::TreeList& trv() const { return *trv_; }
  // The tree rows (codigo, pai, texto), one per node, the top node's code 0.
  platform::db::Dataset& arvore() const { return *arvore_; }
  // Makes the node of that code the current one (0: the top node).
  bool selecionar(std::int64_t codigo);

 protected:
  void aoMostrar() override;

 private:
  void executar(const char* acao, void (TControllerGerenciador::*f)());
  void exibir();

  std::string tbl_;
  std::unique_ptr<platform::db::Dataset> arvore_;
  std::unique_ptr<TControllerGerenciador> ctl_;
  platform::widgets::TreeList* trv_ = nullptr;
  int versao_ = -1;
  bool carregando_ = false;
};

// Registers the two tree managers as the main window's "actmanagerplconta"
// and "actmanagercntcusto".
void registerForms();

}  // namespace orvane::accounting::view
