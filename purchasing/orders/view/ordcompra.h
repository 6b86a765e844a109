#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "ui/record/view/record_form_window.h"

class QToolBar;

namespace orvane::platform::db {
class Query;
}
namespace orvane::platform::widgets {
class DataGrid;
}
namespace orvane::purchasing {
class TControllerFormOrdCompra;
}

namespace orvane::purchasing::view {

// "Ordem de Compra": the purchase order on screen, its header with the
// supplier, terms, freight and totals, the items grid and the tabs of
// payables, approval, bank data, delivery address, supplier advances, cargo
// endorsement, status history and receipts. The rules (the screen by order
// type, the field rules, the totals, the save with its checks and the
// actions by status) are the controller's
// (purchasing/orders/controller/form_ordcompra.h); this form builds the
// controls and forwards its actions.
class TfrmOrdCompra : public ui::view::registro::RecordFormWindow {
  Q_OBJECT
 public:
  explicit TfrmOrdCompra(QWidget* owner = nullptr);
  ~TfrmOrdCompra() override;

  bool Abrir(std::int64_t cdordcompra);
  // An order from a quotation's winning items of one supplier, or from a
  // purchase request, opened; false when none was created.
  bool Novo(std::int32_t cdpedidomaterial, std::int32_t cdtpordcompra, std::int64_t cdfornecedor);
  bool Novo(std::int32_t cdsolicitacao, std::int32_t cdtpordcompra, std::int64_t cdfornecedor,
            std::int32_t cdcondpagto);
  void actSalvarExecute();
  // "Revisão": the revisions of the order shown, read-only.
  void Revisao();
  // "Reabrir": a code typed into the code box other than the order shown
  // opens that order first, when the person wants it; then the order shown
  // is reopened.
  void Reabrir();
  // "Gerar adiantamento de Fornecedor": a new advance of the order's supplier
  // for the order's total.
  void GerarAdiantamento();

  platform::db::Query& qry() const { return *qry_; }
  platform::db::Query& qryitordcompra() const { return *qryitordcompra_; }
  platform::db::Query& qryordcompraautpagto() const { return *qryordcompraautpagto_; }
  platform::db::Query& qryordcompraadntfornecedor() const { return *qryordcompraadntfornecedor_; }
  platform::db::Query& qryordcompraconta() const { return *qryordcompraconta_; }
  platform::db::Query& qryordcompraentrega() const { return *qryordcompraentrega_; }
  platform::db::Query& qryhstordcompra() const { return *qryhstordcompra_; }
  platform::db::Query& qryentrada() const { return *qryentrada_; }
  platform::widgets::DataGrid& tbv() const { return *tbv_; }
  TControllerFormOrdCompra& regras() const { return *regras_; }

  static TfrmOrdCompra*& ativo();
  // "Rateio Ordem de Produção": the production module's apportionment of an
  // item's quantity among production orders (true when it was confirmed).
  using Rateio = std::function<bool(std::int32_t cditordcompra, double qtitem)>;
  static void instalarRateio(Rateio rateio);
  // "Gerar Nota Fiscal": the invoicing module's generate-invoice dialog on the
  // order (true when an invoice was made); installed by the module registration.
  using GerarSaida = std::function<bool(std::int32_t cdordcompra)>;
  static void instalarGerarSaida(GerarSaida gerar);
  // The apportionment of the current item; the order again when it was confirmed.
  void RateioOrdproducao();

 protected:
  void aoMostrar() override;

 private:
  class Colunas;
  void criarCampos();
  void criarPaginas();
  void criarAcoes();
  void criarExibir(QToolBar* barra);
  void abrirConsultas();
  // The header's names and captions, and the receipts list, open the records they name.
  void ligarAberturas();
  void ligarReleituras();
  bool abrirRelacionado(const std::string& tabela, const std::string& campo);
  // While the order is typed the application list offers the active ones only.
  void filtrarAplicacoes();
  bool aplicacoesAtivas_ = false;

  std::unique_ptr<platform::db::Query> qry_;
  std::unique_ptr<platform::db::Query> qryitordcompra_;
  std::unique_ptr<platform::db::Query> qryordcompraautpagto_;
  std::unique_ptr<platform::db::Query> qryordcompraadntfornecedor_;
  std::unique_ptr<platform::db::Query> qryordcompraconta_;
  std::unique_ptr<platform::db::Query> qryordcompraentrega_;
  std::unique_ptr<platform::db::Query> qryhstordcompra_;
  std::unique_ptr<platform::db::Query> qryentrada_;
  std::unique_ptr<platform::db::Query> qryitcontfornecedor_;
  platform::widgets::DataGrid* tbv_ = nullptr;
  std::unique_ptr<Colunas> colunas_;
  std::unique_ptr<TControllerFormOrdCompra> regras_;
};

}  // namespace orvane::purchasing::view
