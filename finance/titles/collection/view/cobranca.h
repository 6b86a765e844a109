#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "finance/titles/collection/controller/cobranca.h"
#include "ui/record/view/record_form_window.h"

class QLabel;

namespace orvane::platform::db {
class Dataset;
class Query;
}
namespace orvane::platform::widgets {
class DataGrid;
}

namespace orvane::finance::view {

// "Cobrança Bancária": a collection for one bank-slip setting with its
// receivables and, for automatic debit, the customers to take out,
// re-identify and enrol; it fills itself from billing runs, receivables
// without a slip, slips not yet sent or another collection, writes the
// remittance, prints the remittance report and the slips.
class TfrmCobranca : public ui::view::registro::RecordFormWindow {
  Q_OBJECT
 public:
  explicit TfrmCobranca(QWidget* owner = nullptr);
  ~TfrmCobranca() override;
  static TfrmCobranca*& ativo();
  bool Abrir(std::int64_t codigo);

  platform::db::Query& qry() const { return *qry_; }
  platform::db::Query& qryitcobranca() const { return *qryit_; }
  platform::db::Query& qryexclusao() const { return *qryexclusao_; }
  platform::db::Query& qryidentificacao() const { return *qryidentificacao_; }
  platform::db::Query& qryadesao() const { return *qryadesao_; }
  platform::widgets::DataGrid* grdduplicata() const { return grdit_; }
  TControllerCobranca& controller() { return c_; }

  void actSalvarExecute();
  void actGerarRemessaExecute();
  void actAdicionarFaturamentoExecute();
  void actAdicionarSemBoletoExecute();
  void actAdicionarBoletoSemRemessaExecute();
  void actAdicionarOutraCobrancaExecute();
  void actImprimirRemessaExecute();
  void actImprimirBoletoExecute();
  void actEmailBoletoExecute();
  // The receivable search with several rows chosen, each a new row.
  void actLocalizarDuplicatasExecute();
  // The customer search with several rows chosen into an automatic-debit grid.
  void actLocalizarClientesExecute(platform::db::Dataset& grade);

 private:
  void abrirDetalhes(std::int64_t cdcobranca);
  void regrasDetalhes();
  void registroMudou();
  void tipoMudou();
  void atualizarAcoes();
  void lerTela();
  bool temRegistro() const;
  std::int64_t codigoAtual() const;
  std::int32_t setboletoAtual() const;
  // Steps 2 to 4 of a receivable entered in the grid: other collections,
  // this collection, the row filled.
  bool aceitarDuplicata(std::int64_t cdduplicata, const std::string& nuduplicata, bool perguntar);
  void preencherDuplicata(std::int64_t cdduplicata);
  // Adds a filled row per code not listed yet (and, with `outras`, held by no
  // other collection).
  int adicionarDuplicatas(const std::vector<std::int64_t>& codigos, bool outras);
  bool listada(std::int64_t cdduplicata) const;
  std::vector<std::int32_t> selecionadas() const;
  void abrirTabela(const std::string& tabela, std::int64_t codigo);

  std::unique_ptr<platform::db::Query> qry_, qryit_, qryexclusao_, qryidentificacao_, qryadesao_;
  platform::widgets::DataGrid *grdit_ = nullptr, *grdexclusao_ = nullptr, *grdidentificacao_ = nullptr,
                              *grdadesao_ = nullptr;
  QLabel* lblboleto_ = nullptr;
  TControllerCobranca c_;
  bool validarNumero_ = true;
};

// Registers the collection form with the main window ("Movimentação >
// Cobrança Bancária") and installs the screens the collection rules ask for
// (the setting choice, the return's confirmation dialog).
void registerCollectionForms();

// The bank slips of an invoice (report 643) after its stored query, as the
// print form prints it; part of registerCollectionForms.
void registrarFaturaBoleto();

}  // namespace orvane::finance::view
