#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/record/view/form_tipo.h"

namespace orvane::platform::db {
class Dataset;
}

namespace orvane::invoicing::view {

// "Tipo Nota Fiscal" (Tabelas > Tipo > Nota Fiscal): the invoice types. The
// header holds name, short name and series; every switch is a row of a
// vertical grid in the categories "Configuração", "Tributação", "CFOP" and
// "Itens". Saving runs the type checks (invoicing/types/controller/tpsaida.h)
// in order, and the row is refused as it is written when a plain CFOP field
// holds a substitution CFOP or the other way round. "Copiar" stores a copy of
// the open type and opens it (ui/record/view/form_tipo.h).
class Tfrmtpsaida : public ui::view::registro::TipoFormWindow {
  Q_OBJECT
 public:
  explicit Tfrmtpsaida(QWidget* owner = nullptr);
  ~Tfrmtpsaida() override;

  void actSalvarExecute();
  // The search button of "Código NBS" (`cdnbs`), "Lista de Serviço"
  // (`cdlistaservico`) or "Código Tributação Nacional" (`cdnfsetribnac`):
  // only while the type is edited; a search that returns nothing writes
  // nothing.
  void buscar(const std::string& campo);

  static Tfrmtpsaida*& ativo();

 protected:
  void aoMostrar() override;

 private:
  // The lists of the two radio rows (stock direction, kind of party).
  std::unique_ptr<platform::db::Dataset> opcoesEntSai_, opcoesPessoa_;
};

}  // namespace orvane::invoicing::view
