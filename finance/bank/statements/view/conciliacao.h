#pragma once
#include <QWidget>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "finance/bank/statements/controller/conciliacao.h"

class QAction;
class QLabel;
class QToolBar;

namespace orvane::platform::db {
class Query;
}
namespace orvane::platform::widgets {
class DataGrid;
}

namespace orvane::finance::view {

class Tfrmcaixafinanceiro;

// The "Conciliação" page of the cash box over TControllerConciliacao: the
// account's statement lines of the period beside its bank moves (the cash
// box's own rows), the running comparison of a selection, reconciling,
// undoing, deleting lines, a move or an expense made from a line, the OFX
// import, the pre-reconciliation, the filters and "Sincronizar".
class TfrmConciliacao : public QWidget {
  Q_OBJECT
 public:
  TfrmConciliacao(Tfrmcaixafinanceiro& caixa, QWidget* parent = nullptr);
  ~TfrmConciliacao() override;

  // The statement query of the screen's account and period, opened again.
  void Carregar();
  QAction* acao(const std::string& nome) const { return acoes_.at(nome); }
  QLabel* lblcomparacao() const { return comparacao_; }
  platform::db::Query& qryextrato() const { return *qry_; }
  platform::widgets::DataGrid* grdextrato() const { return extrato_; }
  platform::widgets::DataGrid* grdmovimento() const { return movimentos_; }
  // The selection of either grid changed (also reached by tests).
  void compararSelecao(bool noExtrato);
  void atualizarAcoes();

 private:
  QAction* criar(const std::string& nome, const QString& caption, std::function<void()> fazer, bool marcavel = false);
  void montar();
  void aplicarFiltro();
  void sincronizar();
  void depois(bool recarregarCaixa);
  // The focused rows and the selections as the rules read them.
  bool linhaFocada(TControllerConciliacao::Item& i) const;
  bool movimentoFocado(TControllerConciliacao::Item& i) const;
  std::vector<TControllerConciliacao::Item> linhasSelecionadas() const;
  std::vector<TControllerConciliacao::Item> movimentosSelecionados() const;
  std::vector<std::int32_t> codigosSelecionados() const;
  void preConciliar(const std::string& tipo);

  Tfrmcaixafinanceiro& caixa_;
  std::map<std::string, QAction*> acoes_;
  QToolBar* barra_ = nullptr;
  QLabel* comparacao_ = nullptr;
  std::unique_ptr<platform::db::Query> qry_;
  platform::widgets::DataGrid* extrato_ = nullptr;
  platform::widgets::DataGrid* movimentos_ = nullptr;
  int filtroConciliacao_ = 2, filtroValor_ = 2;
  bool carregando_ = false;
};

}  // namespace orvane::finance::view
