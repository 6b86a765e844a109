#pragma once
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "finance/titles/payables/controller/consulta_autpagto.h"
#include "ui/record/view/tela_relatorio.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace orvane::finance::view {

// The payables report screen ("Consulta Contas a Pagar",
// actconsultaautpagto) over TControllerConsultaAutpagto, on the frame of the
// report screens: the tree, the controls of the chosen node (a tab a node
// does not name keeps what the previous node left), and "Gerar".
class TfrmConsultaAutpagto : public ui::view::registro::TelaRelatorio {
  Q_OBJECT
 public:
  explicit TfrmConsultaAutpagto(QWidget* owner = nullptr);
  ~TfrmConsultaAutpagto() override;

  TControllerConsultaAutpagto::Selecao selecao() const;
  const std::optional<TControllerConsultaAutpagto::Pedido>& ultimoPedido() const { return ultimo_; }
  QLineEdit* edthistorico() const { return historico_; }
  QCheckBox* ckbsemnota() const { return semNota_; }
  QCheckBox* ckbinversa() const { return inversa_; }
  QComboBox* cbxpessoa() const { return pessoa_; }

 protected:
  void aoEscolher(const std::vector<std::string>& caminho) override;
  void aoGerar(const std::vector<std::string>& caminho) override;

 private:
  TControllerConsultaAutpagto::Config config_;
  std::optional<TControllerConsultaAutpagto::Pedido> ultimo_;
  std::set<std::string> abas_;
  QComboBox *tpdata_ = nullptr, *classificar_ = nullptr, *ordem_ = nullptr, *pessoa_ = nullptr;
  QLineEdit* historico_ = nullptr;
  QCheckBox *semNota_ = nullptr, *inversa_ = nullptr;
};

}  // namespace orvane::finance::view
