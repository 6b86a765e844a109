#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ui/search/controller/localizar_ordproducao.h"
#include "ui/search/view/localizar_base.h"

class QMenu;

namespace orvane::ui::view {

// "Localizar Ordem Producao", a member of the search-dialog family over table
// `ordproducao`. It lives once; criteria and results wait for the next call.
// The sales criteria and the customer column are offered only while some
// production type is sales based.
class TfrmLocalizarOrdProducao : public TfrmLocalizarBase {
  Q_OBJECT
 public:
  explicit TfrmLocalizarOrdProducao(QWidget* parent = nullptr);
  ~TfrmLocalizarOrdProducao() override;

  // The entry routine's work: a non-empty sales-order number fixes the
  // "Pedido" criterion (edit disabled); an empty one frees it and keeps the
  // text it had. The chosen `cdordproducao`, 0 when cancelled.
  std::int64_t Localizar(const std::string& nupedido);
  // The orders chosen for a criteria list: the codes of the selected rows, one
  // per line; empty when cancelled or none is selected.
  std::string LocalizarTexto();
  TLocalizarOrdProducao& modeloOrdProducao() { return *modelo_; }
  QLineEdit* edtnupedido() const { return edtnupedido_; }
  QLineEdit* edtcdorcamento() const { return edtcdorcamento_; }
  // The buttons beside "Orçamento" and "Pedido": the quotation's code, the
  // sales order's number.
  QAction* btnorcamento() const { return btnorcamento_; }
  QAction* btnpedido() const { return btnpedido_; }
  // "Opções": the goods bought for the orders and the raw material out of
  // stock, the finished product into it, the material requisition, and
  // the "Status" submenu (one entry per status), each over the selected rows.
  QAction* actentradaestoque() const { return actentradaestoque_; }
  QAction* actbaixamateriaprima() const { return actbaixamateriaprima_; }
  QAction* actbaixacompra() const { return actbaixacompra_; }
  QAction* actrequisicao() const { return actrequisicao_; }
  QMenu* mnustatus() const { return mnustatus_; }
  // "Exibir": one checkable action per optional column ("act" + the field in
  // lower case), its state kept for the user; the optional parts of the
  // statement and the "Nota Fiscal" criterion follow them.
  QMenu* mnuexibir() const { return mnuexibir_; }
  QAction* toggle(const char* campo) const;
  void GerarEntradaEstoque();
  void GerarBaixaMateriaPrima();
  void GerarBaixaCompra();
  void GerarRequisicao();
  void MudarStatus(std::int32_t cdstordproducao);

 protected:
  void LerCriterios() override;
  // Leaving "Orçamento" or "Pedido" with a value that does not exist is
  // refused, the edit keeping the focus.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TfrmLocalizarOrdProducao(std::unique_ptr<TLocalizarOrdProducao> modelo, QWidget* parent);
  QString texto(const char* nome) const;
  void criarOpcoes();
  void criarExibir(bool vendas);
  void seguirToggles();
  // The selected rows' order codes and issue dates, in grid order.
  std::vector<std::pair<std::int32_t, core::Date>> selecionadas() const;
  // The stock date of each order: its issue date when the person said so
  // for all, else the date dialog's (false when cancelled).
  bool dataEstoque(core::Date emissao, bool todasEmissao, core::Date& data);
  std::unique_ptr<TLocalizarOrdProducao> modelo_;
  QLineEdit* edtnupedido_ = nullptr;
  QLineEdit* edtcdorcamento_ = nullptr;
  QAction* btnorcamento_ = nullptr;
  QAction* btnpedido_ = nullptr;
  QAction* actentradaestoque_ = nullptr;
  QAction* actbaixamateriaprima_ = nullptr;
  QAction* actbaixacompra_ = nullptr;
  QAction* actrequisicao_ = nullptr;
  QMenu* mnustatus_ = nullptr;
  QMenu* mnuexibir_ = nullptr;
  std::vector<std::pair<std::string, QAction*>> toggles_;  // field, its action
  QLineEdit* edtnusaida_ = nullptr;
};

// The entry routine: the chosen production order, 0 when cancelled.
std::int64_t LocalizarOrdProducao(const std::string& nupedido);
// Installs it as the search of table "ordproducao" (F11 in production-order
// code edits and cells, "Abrir").
// The dialog for a criteria list of production orders: `saida` is cleared and,
// on Ok, receives the selected orders' codes one per line.
void LocalizarOrdProducoesTexto(std::string& saida);
void registrarPesquisaOrdProducao();

}  // namespace orvane::ui::view
