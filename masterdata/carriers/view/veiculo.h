#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "ui/record/view/record_form_window.h"

namespace orvane::platform::db {
class Dataset;
class Query;
}

namespace orvane::masterdata::view {

// The vehicle form ("Veículo"): the record-form controller over the vehicle
// row with its owner carrier and employee, the CT-e settings and the plate and
// chassis checks.
class TfrmVeiculo : public ui::view::registro::RecordFormWindow {
  Q_OBJECT
 public:
  explicit TfrmVeiculo(QWidget* owner = nullptr);
  ~TfrmVeiculo() override;
  platform::db::Query& qry() const { return *qry_; }
  bool Abrir(std::int64_t codigo);
  // "Salvar": plate required, plate and chassis unique, the CT-e wheel rule, the save.
  void actSalvarExecute();
  static TfrmVeiculo*& ativo();

 private:
  void criarCampos();
  QWidget* comNovo(QWidget* combo, const char* tabela, const char* titulo);
  void novoCadastro(const std::string& tabela);
  void gruposDoTipo();
  // The name beside a code (the carrier's, the employee's).
  void mostrarNome(const char* nome, const std::string& texto);
  [[noreturn]] void recusar(const std::string& campo, const std::string& mensagem, const std::string& pagina = {});

  std::unique_ptr<platform::db::Query> qry_;
  QTabWidget* pgc_ = nullptr;
  QWidget* gbxplataforma_ = nullptr;
  QWidget* gbxmarcha_ = nullptr;
};

}  // namespace orvane::masterdata::view
