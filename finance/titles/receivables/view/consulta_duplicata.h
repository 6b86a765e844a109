#pragma once
#include <optional>
#include <string>
#include <vector>

#include "finance/titles/receivables/controller/consulta_duplicata.h"
#include "ui/record/view/tela_relatorio.h"

class QCheckBox;
class QComboBox;
class QWidget;

namespace orvane::finance::view {

// The title report screens' editors show a light yellow background while
// they have the focus and white again after.
void realcarFocoTitulos(QWidget* tela);

// The receivables report screen ("Consulta Contas a Receber",
// actconsultaduplicata) over TControllerConsultaDuplicata: the tree of
// reports and functions, the filters of the chosen node, and "Gerar" handing
// the node's request to the print form or running the bulk function.
class TfrmConsultaDuplicata : public ui::view::registro::TelaRelatorio {
  Q_OBJECT
 public:
  explicit TfrmConsultaDuplicata(QWidget* owner = nullptr);
  ~TfrmConsultaDuplicata() override;

  // What the screen holds now.
  TControllerConsultaDuplicata::Selecao selecao() const;
  // The request of the last "Gerar" on a report node.
  const std::optional<TControllerConsultaDuplicata::Pedido>& ultimoPedido() const { return ultimo_; }
  QComboBox* cbxtpdata() const { return tpdata_; }
  QComboBox* cbxclassificar() const { return classificar_; }
  QComboBox* cbxordem() const { return ordem_; }
  QCheckBox* ckbjuros() const { return juros_; }
  // The customer tab's code field: 0 "Código", 1 "CNPJ", 2 "CPF" (F8 cycles).
  int modoCliente() const;


 protected:
  void aoMostrar() override;
  void aoEscolher(const std::vector<std::string>& caminho) override;
  void aoGerar(const std::vector<std::string>& caminho) override;

 private:
  void mostrarOpcoes(const TControllerConsultaDuplicata::Filtros& f);
  TControllerConsultaDuplicata::Config config_;
  std::optional<TControllerConsultaDuplicata::Pedido> ultimo_;
  QComboBox *tpdata_ = nullptr, *classificar_ = nullptr, *ordem_ = nullptr;
  QCheckBox* juros_ = nullptr;
};

}  // namespace orvane::finance::view
