#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/record/view/record_form_window.h"

class QAction;
class QLabel;
class QTabWidget;

namespace orvane::platform::db {
class Dataset;
class Query;
}
namespace orvane::platform::widgets {
class DataGrid;
}
namespace orvane::masterdata {
class TFornecedor;
}
namespace orvane::ui {
class TControllerCxGrid;
}

namespace orvane::masterdata::view {

// The supplier form ("Fornecedor"): the record-form controller over the
// supplier row with its save and field rules, its rating page and the
// consultations of its business.
class TfrmFornecedor : public ui::view::registro::RecordFormWindow {
  Q_OBJECT
 public:
  explicit TfrmFornecedor(QWidget* owner = nullptr);
  ~TfrmFornecedor() override;
  platform::db::Query& qry() const { return *qry_; }
  bool Abrir(std::int64_t codigo);
  // "Salvar": the checks in order, the classification change, the save.
  void actSalvarExecute();
  // The row checks before the supplier row is posted.
  void qryBeforePost(platform::db::Dataset& ds);
  // Runs the consultation of that key ("entrada", "autpagto", ...) for the supplier shown.
  void SetQuery(const std::string& chave);
  platform::db::Query& qryconsulta() const { return *qryconsulta_; }
  platform::db::Query& qryitconsulta() const { return *qryitconsulta_; }
  // The rating history and the pre-selection reasons of the supplier shown.
  platform::db::Query& qryhclfornecedor() const { return *qryhclfornecedor_; }
  platform::db::Query& qryitpreselecaofornecedor() const { return *qryitpreselecaofornecedor_; }
  // The supplier shown, as a record (refreshed after every move).
  const TFornecedor* fornecedor() const { return ffornecedor_.get(); }
  static TfrmFornecedor*& ativo();
  // The readjustment of the markup consultation ("Reajustar" of its grid):
  // the percentage on the stored markups of those codes. The goods-receipt
  // module installs it; without it the entry is not offered.
  using ReajusteMarkup = std::function<void(const std::vector<std::int32_t>& cditentradamarkup, double prreajuste)>;
  static ReajusteMarkup& reajusteMarkup();
  // The reason of a change of the quality class ("Motivo de Alteração de
  // IQF"): the event-text dialog of the electronic-invoice module, which
  // installs it (true with the text typed); without it the person is asked
  // for a line of text.
  using MotivoAlteracaoIQF = std::function<bool(std::string& motivo)>;
  static MotivoAlteracaoIQF& motivoAlteracaoIQF();

 protected:
  // The record read again, the company's options, the caption.
  void aoMostrar() override;

 private:
  void criarCampos();
  void criarConsulta(QWidget* pagina);
  void reajustarMarkup();
  void documentosHabilitados();
  void atualizarCabecalho();
  [[noreturn]] void recusar(const std::string& campo, const std::string& mensagem, const std::string& pagina = {});
  void mudarClassificacao();
  void criarIqf(QWidget* pagina);
  // Opens the history and the reasons of that supplier (-1: none); a detail
  // with changes not saved yet keeps them.
  void abrirDetalhes(std::int64_t codigo);
  // The rows added while the supplier had no code yet take the code it got.
  void chaveNosDetalhes(platform::db::Dataset& ds);
  std::int64_t codigoDetalhe() const;
  // The company settings that show or hide fields and pages.
  void aplicarOpcoes();
  void filtrarMunicipios(bool filtrar);
  void mascarasFone();
  // After a save or a cancel: every municipality again, the consultation page
  // as the company allows it, the document of the person type editable.
  void aposGravar();

  std::unique_ptr<platform::db::Query> qry_;
  std::unique_ptr<platform::db::Query> qryhclfornecedor_;
  std::unique_ptr<platform::db::Query> qryitpreselecaofornecedor_;
  std::unique_ptr<TFornecedor> ffornecedor_;
  std::unique_ptr<platform::db::Query> qryconsulta_;
  std::unique_ptr<platform::db::Query> qryitconsulta_;
  std::unique_ptr<ui::TControllerCxGrid> layouts_;
  QTabWidget* pgc_ = nullptr;  // the base's page control
  QLabel* pnl_ = nullptr;
  QLabel* lblrzsocial_ = nullptr;
  QWidget* gbxjuridica_ = nullptr;
  QWidget* gbxfisica_ = nullptr;
  platform::widgets::DataGrid* grdconsulta_ = nullptr;
  QAction* reajustar_ = nullptr;
  platform::widgets::DataGrid* grditconsulta_ = nullptr;
  QWidget* itens_ = nullptr;  // the item level with its navigator
  platform::widgets::DataGrid* grdhclfornecedor_ = nullptr;
  platform::widgets::DataGrid* grdpreselecao_ = nullptr;
  platform::db::Dataset* municipios_ = nullptr;
  bool cepLigado_ = true;
  std::string consultaAtiva_;
  std::string fcdclfornecedor_;
  // The company name holds the trade name copied when the name box was left,
  // not typed yet by the person.
  bool rzsocialCopiada_ = false;
  bool escolherRzsocial_ = false;
};

}  // namespace orvane::masterdata::view
