#pragma once
#include "ui/record/view/form_tipo.h"

namespace orvane::production::view {

// "Tipo Ordem de Produção": the production-order types. The header holds the
// name; every setting (the pages, fields and columns the production-order
// form shows, the rules of its lines, the statuses that move stock or send
// e-mail) is a row of a vertical grid in collapsible groups. "Copiar" stores
// a copy of the open type with every setting and opens it; "Opções" › "Meta"
// edits the type's goals.
class Tfrmtpordproducao : public ui::view::registro::TipoFormWindow {
  Q_OBJECT
 public:
  explicit Tfrmtpordproducao(QWidget* owner = nullptr);
  ~Tfrmtpordproducao() override;

  void actSalvarExecute();
  void actmetaExecute();

  static Tfrmtpordproducao*& ativo();

 protected:
  void aoMostrar() override;
};

// The settings of the grid, in screen order (for the tests).
const std::vector<ui::view::LinhaConfig>& linhasTpOrdproducao();

}  // namespace orvane::production::view
