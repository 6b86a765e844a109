#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "ui/record/view/record_form_window.h"

namespace orvane::transport {
struct ConsultasCte;
class TControllerFormCte;
}  // namespace orvane::transport

namespace orvane::transport::view {

// "Conhecimento Transporte Eletrônico": the CT-e (model 57) and the CT-e OS
// (67) with their parties, places, documents carried, values, taxes,
// receivables, carriers, insurance lines and previous documents. The rules
// are TControllerFormCte's; the form lays out the controls and runs the save.
// The issuing actions of the "CT-e" menu follow the status; those the issuing
// road runs are wired in cte_emissao.cpp.
class TfrmCTE : public ui::view::registro::RecordFormWindow {
  Q_OBJECT
 public:
  explicit TfrmCTE(QWidget* owner = nullptr);
  ~TfrmCTE() override;

  bool Abrir(std::int64_t cdcte);
  // Enter in the code box: the CT-e of the typed number (a choice when
  // several series hold it), or the question to insert one.
  void AbrirPeloNumero();
  // The related record (a party, the type, the MDF-e, the insurer of the
  // insurance line, the vehicle of the carrier line) in its own form.
  void AbrirRelacionado(const std::string& tabela, std::int64_t codigo);
  // The search of a carrier-line column (carrier, plates, supplier advance)
  // into the focused line, while the CT-e is edited.
  void BuscarFrete(const std::string& coluna);
  void actSalvarExecute();
  void actNovoExecute();
  void actCancelarExecute();
  void actExcluirExecute();
  // The money actions: the titles of an authorised CT-e, the payable of the
  // focused carrier line, its settlement, the receipt and its editor, the
  // carriers' observation lines and the copy.
  void actGerarParcelasExecute();
  void actGerarAutpagtoExecute();
  void actBaixarAutpagtoExecute();
  void actEditarRpaExecute();
  void actRpaExecute();
  void actAdicionarRodoviarioExecute();
  void actAdicionarSubcontratadoExecute();
  void actCopiarExecute();

  // A CT-e from shipment item `cditembarque` (an open item of the company), or
  // one from each open item of shipment `cdembarque`; the item is marked with
  // its CT-e in the save's transaction. 1 in both cases.
  int Novo(const std::string& cditembarque);
  int Gerar_CTE(const std::string& cdembarque);
  // The payment terms given to a CT-e made from a shipment item.
  static constexpr std::int32_t kCondpagtoEmbarque = 8;
  // The CT-e form's number in the form register (its user reports).
  static constexpr std::int32_t kFormularioRelatorios = 23;

  TControllerFormCte& regras() const { return *ctl_; }
  ConsultasCte& consultas() const { return *c_; }

  static TfrmCTE*& ativo();

 protected:
  void aoMostrar() override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void criarCabecalho();
  void criarPaginas();
  void criarAberturas();
  std::unique_ptr<ConsultasCte> c_;
  std::unique_ptr<TControllerFormCte> ctl_;
  bool fboinsert_ = false;
  std::int64_t itemEmbarque_ = 0;  // the shipment item the CT-e being saved comes from
  int gerarDeItens(const std::string& filtro, std::int64_t codigo);
};

}  // namespace orvane::transport::view
