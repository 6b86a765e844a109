#pragma once
#include <cstdint>
#include <memory>

#include "ui/record/view/record_form_window.h"

namespace orvane::platform::db {
class Query;
}

namespace orvane::sales::view {

// "Conferência de Pedido": the picking check of a sales order. "Novo" opens a
// check for a typed order number and starts reading; "Inserir" confirms one
// unit per product read, "Remover" takes readings back
// (sales/orders/controller/conferenciapedido.h).
class TfrmConferenciaPedido : public ui::view::registro::RecordFormWindow {
  Q_OBJECT
 public:
  explicit TfrmConferenciaPedido(QWidget* owner = nullptr);
  ~TfrmConferenciaPedido() override;

  bool Abrir(std::int64_t cdconferenciapedido);
  void actNovoExecute();
  void actInserirExecute();
  void actRemoverExecute();
  void actExcluirExecute();

  platform::db::Query& qry() const { return *qry_; }
  platform::db::Query& qrydetail() const { return *qrydetail_; }
  static TfrmConferenciaPedido*& ativo();

 protected:
  void aoMostrar() override;

 private:
  std::int32_t codigo() const;
  void acoesLeitura();
  std::unique_ptr<platform::db::Query> qry_;
  std::unique_ptr<platform::db::Query> qrydetail_;
};

}  // namespace orvane::sales::view
