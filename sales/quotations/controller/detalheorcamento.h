#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/db/query.h"
#include "sales/quotations/orm/tporcamento.h"

namespace orvane::sales {

// What the quotation form hands to the item detail dialog.
struct TparamDetalheOrcamento {
  bool boeditar = false;
  std::int32_t cdstorcamento = 0;
  std::int32_t cditorcamento = 0;
  std::int32_t cdtporcamento = 0;
  std::string bonaceitaret = "N";
};

// The item detail dialog's rules without widgets: the item row and its
// materials, freight, outsourced services, resources and drawings in cached
// updates, the mode (edit or view-only), the field and row rules, the
// recalculation through the item's markup (the same computation as the
// quotation form's) and OK, which writes everything in one transaction.
class TControllerDetalheOrcamento {
 public:
  explicit TControllerDetalheOrcamento(const TparamDetalheOrcamento& p);
  ~TControllerDetalheOrcamento();

  // Opens the datasets and chooses the mode.
  void Abrir();
  bool editando() const { return editando_; }
  // The caption: " - CALDEIRARIA" for a boilermaking type.
  std::string Titulo() const;
  // The item from its rows through the markup; `campo` the field that asked (may be empty).
  void CalcularItem(const std::string& campo = {});
  // Checks the resources, then writes the item and its rows in one
  // transaction; false (everything kept as typed) when a check or the write
  // failed. A view-only dialog writes nothing and answers false.
  bool Confirmar();

  // The item's product is a service (its product type says so).
  bool servico() const;

  TTPOrcamento ftporcamento;
  std::int32_t fcdtpregime = 0;
  platform::db::Query qrydetail, qryitorcamentomaterial, qryitorcamentofrete, qryitorcamentocusto,
      qryitorcamentorecurso, qryitorcamentodesenho;
  // The equipment types the resources choose from: only the active ones
  // while editing where the type hides the others, else all.
  platform::db::Query qrytpequipamento;

 private:
  void instalarRegras();
  void AplicarImpostosTipo();
  void icms();
  TparamDetalheOrcamento p_;
  bool editando_ = false;
  int calado_ = 0;
};

}  // namespace orvane::sales
