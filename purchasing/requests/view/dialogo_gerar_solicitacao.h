#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include <QDialog>

class QLabel;
class QLineEdit;

namespace orvane::platform::db {
class Dataset;
}
namespace orvane::platform::widgets {
class DataGrid;
}

namespace orvane::purchasing::view {

// "Gerar Solicitação de Compra": the materials of a production order that no
// purchase request holds yet, ticked, with their quantities and forecast
// dates; the request's type, forecast date, application and requester. "&OK"
// stores the request of the ticked rows and opens it in the request form
// (the rules are purchasing/requests/controller/gerar_solicitacao.h).
class TfrmdlgGerarSolicitacao : public QDialog {
  Q_OBJECT
 public:
  TfrmdlgGerarSolicitacao(const std::string& tabela, std::int64_t codigo, QWidget* parent = nullptr);
  ~TfrmdlgGerarSolicitacao() override;

  // 1 when a request was made, 0 when the person cancelled; the refusal of a
  // source without materials left is raised before the dialog shows.
  static int GerarSolicitacao(const std::string& tabela, std::int64_t codigo);

  platform::db::Dataset& linhas() const { return *linhas_; }
  platform::db::Dataset& cabecalho() const { return *cab_; }
  std::int32_t solicitacao() const { return solicitacao_; }

  void Confirmar();
  // "Selecionar tudo", "Desmarcar tudo", "Inverter seleção".
  void Marcar(int modo);

 private:
  std::unique_ptr<platform::db::Dataset> linhas_;
  std::unique_ptr<platform::db::Dataset> cab_;
  platform::widgets::DataGrid* grade_ = nullptr;
  QLabel* nmfuncionario_ = nullptr;
  std::int32_t solicitacao_ = 0;
};

}  // namespace orvane::purchasing::view
