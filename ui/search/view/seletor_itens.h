#pragma once
#include <QObject>
#include <QString>

#include <functional>
#include <vector>

#include "platform/widgets/column.h"

class QAction;

namespace orvane::platform::db {
class Dataset;
}
namespace orvane::platform::widgets {
class DataGrid;
}

namespace orvane::ui::view {

class TfrmLocalizarBase;

// The item picker of a search over headers and their items (requisitions,
// purchase requests, purchase orders): under the result, the item rows of the
// listed headers (shown by the "Visualizar" entry with items) and the list of
// chosen items, onto which headers and items are dragged. The search decides
// what a drop adds.
class SeletorItens : public QObject {
  Q_OBJECT
 public:
  // The two entries of "Visualizar"; a search with views of its own leaves
  // them empty and calls MostrarItens.
  struct Textos {
    QString visao;       // the view of the headers alone ("Requisição")
    QString visaoItens;  // the view with their items ("Requisição+Itens")
    const char* nomeVisao = nullptr;
    const char* nomeVisaoItens = nullptr;
  };
  // `soltarCabecalho` runs for a header row dropped, `soltarItem` for an item row.
  SeletorItens(TfrmLocalizarBase& dialogo, platform::db::Dataset& itens, platform::db::Dataset& escolhidos,
               std::vector<platform::widgets::Column> colunasItens,
               std::vector<platform::widgets::Column> colunasEscolhidos, Textos textos,
               std::function<void()> soltarCabecalho, std::function<void()> soltarItem);

  // Whether the item rows are shown (the view with items is chosen).
  bool mostrandoItens() const { return mostrando_; }
  // Item picking: the view with items, and the chosen list shown.
  void Selecionar();
  void MostrarItens(bool itens) { visao(itens); }
  platform::widgets::DataGrid* gradeItens() const { return itens_; }
  platform::widgets::DataGrid* gradeEscolhidos() const { return escolhidos_; }

 private:
  void visao(bool itens);
  TfrmLocalizarBase& dialogo_;
  platform::widgets::DataGrid* itens_ = nullptr;
  platform::widgets::DataGrid* escolhidos_ = nullptr;
  QAction* actcabecalho_ = nullptr;
  QAction* actitens_ = nullptr;
  bool mostrando_ = false;
};

}  // namespace orvane::ui::view
