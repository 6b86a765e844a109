#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "ui/record/view/record_form_window.h"

class QToolBar;

namespace orvane::platform::db {
class Query;
}
namespace orvane::platform::widgets {
class DataGrid;
}
namespace orvane::purchasing {
class TOrdCompra;
}
namespace orvane::receipts {
class TControllerFormEntrada;
class TEntrada;
}

namespace orvane::receipts::view {

// "Compra": a goods receipt on screen, its header with the document, the
// issuer, the freight and the payables with their grid, the totals, and the
// tabs of items (with the lot rows of a medicine item), taxes, notes,
// additional information and the stored XML. The rules (the screen by entry
// type, the field and row rules, the totals, the payables, the save with its
// checks and the delete) are the controller's
// (receipts/entries/controller/form_entrada.h); this form builds the
// controls and forwards its actions.
class Tfrmentrada : public ui::view::registro::RecordFormWindow {
  Q_OBJECT
 public:
  explicit Tfrmentrada(QWidget* owner = nullptr);
  ~Tfrmentrada() override;

  bool Abrir(std::int64_t cdentrada);
  // A new entry, in "Novo".
  bool Novo();
  // A new entry from a purchase order and the document data typed for it,
  // saved at once (the generate-entry dialog's road).
  bool Novo(const purchasing::TOrdCompra& ordem, const TEntrada& entrada, const std::string& dsxml = {});
  void actSalvarExecute();

  platform::db::Query& qry() const { return *qry_; }
  platform::db::Query& qryitentrada() const { return *qryitentrada_; }
  platform::db::Query& qryitloteentrada() const { return *qryitloteentrada_; }
  platform::db::Query& qryautpagto() const { return *qryautpagto_; }
  platform::db::Query& qryconsulta() const { return *qryconsulta_; }
  platform::db::Query& qryentradaefd0450() const { return *qryentradaefd0450_; }
  platform::db::Query& qryentradac111() const { return *qryentradac111_; }
  platform::db::Query& qryentradaajusteicms() const { return *qryentradaajusteicms_; }
  platform::db::Query& qryentradarelacionada() const { return *qryentradarelacionada_; }
  // The "Consulta" tab with the rows of a table tied to the entry shown
  // ("saida": the outgoing invoices of its items); it follows the entry
  // until another is asked for.
  void AtualizarConsulta(const std::string& tabela);
  platform::widgets::DataGrid& tbv() const { return *tbv_; }
  platform::widgets::DataGrid& grdautpagto() const { return *grdautpagto_; }
  TControllerFormEntrada& regras() const { return *regras_; }

  static Tfrmentrada*& ativo();

 protected:
  void aoMostrar() override;

 private:
  class Colunas;
  void criarCampos();
  void criarPaginas();
  void criarAcoes();
  void criarExibir(QToolBar* barra);
  void criarCamposItem(QToolBar* barra);
  void exibirCampos();
  void abrirXml();
  void criarConsulta(QWidget* pagina);
  void criarInformacoesComplementares(QWidget* pagina);
  void criarCompraRelacionada(QWidget* pagina);
  void postarCabecalhoNovo();
  void ligarAberturas();
  // The record named by `campo` of the row of `ds` opened in the form of
  // `tabela`, while the entry is not being typed; false when none.
  bool abrirRelacionado(const platform::db::Dataset& ds, const std::string& tabela, const std::string& campo);

  std::unique_ptr<platform::db::Query> qry_;
  std::unique_ptr<platform::db::Query> qryitentrada_;
  std::unique_ptr<platform::db::Query> qryitloteentrada_;
  std::unique_ptr<platform::db::Query> qryautpagto_;
  std::unique_ptr<platform::db::Query> qryentradaxml_;
  std::unique_ptr<platform::db::Query> qryentradaefd0450_;
  std::unique_ptr<platform::db::Query> qryentradac111_;
  std::unique_ptr<platform::db::Query> qryentradaajusteicms_;
  std::unique_ptr<platform::db::Query> qryentradarelacionada_;
  std::unique_ptr<platform::db::Query> qryconsulta_;
  platform::widgets::DataGrid* grdentradac111_ = nullptr;
  platform::widgets::DataGrid* grdconsulta_ = nullptr;
  std::string ftbl_consulta_;
  platform::widgets::DataGrid* tbv_ = nullptr;
  platform::widgets::DataGrid* grdlote_ = nullptr;
  platform::widgets::DataGrid* grdautpagto_ = nullptr;
  std::unique_ptr<Colunas> colunas_;
  std::unique_ptr<TControllerFormEntrada> regras_;
};

}  // namespace orvane::receipts::view
