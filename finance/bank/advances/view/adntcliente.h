#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "finance/bank/advances/controller/adiantamentos.h"
#include "ui/record/view/record_form_window.h"

namespace orvane::platform::db {
class Query;
}
namespace orvane::platform::widgets {
class DataGrid;
}

namespace orvane::finance::view {

// The record forms of one advance ("Adiantamento Cliente", actadntcliente;
// "Adiantamento Fornecedor", actadntfornecedor): the advance, read-only, with
// the settlements that consumed it (MakesqlBaixa of the form's controller),
// the records it links to, the transfer of its balance and the undoing of a
// transfer. Advances are written by the advance, transfer and reversal
// dialogs, never here. `cliente` picks the twin.
class TfrmAdiantamento : public ui::view::registro::RecordFormWindow {
  Q_OBJECT
 public:
  TfrmAdiantamento(bool cliente, QWidget* owner = nullptr);
  ~TfrmAdiantamento() override;

  bool Abrir(std::int64_t codigo);
  platform::db::Query& qry() const { return *qry_; }
  platform::db::Query& qrybaixa() const { return *qrybaixa_; }
  platform::widgets::DataGrid* grdbaixa() const { return grade_; }
  // The live form of each twin (null while none is open).
  static TfrmAdiantamento*& ativo(bool cliente);

  // The actions of the form (also reached by tests).
  void Transferir();
  void ExcluirTransferencia();
  // The transferred advance, untouched: the transfer that made it is undone.
  void ExcluirTransferido();
  // Opens the record of `tabela` named by `campo` of the main or the
  // settlements query.
  void AbrirVinculo(const std::string& tabela, const std::string& campo, bool daBaixa);

 protected:
  void aoMostrar() override;

 private:
  void criarCampos();
  void aposRolar();
  void aposRolarBaixa();
  std::string tabela() const { return cliente_ ? "adntcliente" : "adntfornecedor"; }
  std::string pessoa() const { return cliente_ ? "cliente" : "fornecedor"; }

  bool cliente_;
  TControllerFinanceiroAdntCliente ccliente_;
  TControllerFinanceiroAdntfornecedor cfornecedor_;
  std::unique_ptr<platform::db::Query> qry_, qrybaixa_;
  platform::widgets::DataGrid* grade_ = nullptr;
};

}  // namespace orvane::finance::view
