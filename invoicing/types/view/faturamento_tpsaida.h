#pragma once
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ui/record/view/record_form_window.h"

namespace orvane::platform::db {
class Dataset;
class Query;
}
namespace orvane::platform::widgets {
class VerticalGrid;
}

namespace orvane::invoicing::view {

// "Tipo Nota Fiscal" (Tabelas > Tipo > Nota Fiscal): the invoice types. The
// header holds name, short name and series; every switch is a row of a
// vertical grid in the categories "Configuração", "Tributação", "CFOP" and
// "Itens". Saving runs the type checks (invoicing/types/controller/tpsaida.h)
// in order, and the row is refused as it is written when a plain CFOP field
// holds a substitution CFOP or the other way round. "Copiar" stores a copy of
// the open type and opens it.
class Tfrmtpsaida : public ui::view::registro::RecordFormWindow {
  Q_OBJECT
 public:
  explicit Tfrmtpsaida(QWidget* owner = nullptr);
  ~Tfrmtpsaida() override;

  bool Abrir(std::int64_t codigo);
  void actSalvarExecute();
  void actcopiarExecute();
  // The search button of "Código NBS" (`cdnbs`), "Lista de Serviço"
  // (`cdlistaservico`) or "Código Tributação Nacional" (`cdnfsetribnac`):
  // only while the type is edited; a search that returns nothing writes
  // nothing.
  void buscar(const std::string& campo);

  platform::db::Query& qry() const { return *qry_; }
  platform::widgets::VerticalGrid& grade() const { return *grade_; }
  // The row of the switch is not hidden by the company's settings.
  bool linhaDisponivel(const std::string& campo) const;

  static Tfrmtpsaida*& ativo();

 protected:
  void aoMostrar() override;

 private:
  void ocultar(const std::string& campo, bool ocultar);

  std::unique_ptr<platform::db::Query> qry_;
  // The lists of the two radio rows (stock direction, kind of party).
  std::unique_ptr<platform::db::Dataset> opcoesEntSai_, opcoesPessoa_;
  platform::widgets::VerticalGrid* grade_ = nullptr;
  std::vector<int> niveis_;  // per grid row: the switch's level
};

}  // namespace orvane::invoicing::view
