#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/record/view/record_form_window.h"

namespace orvane::platform::db {
class Dataset;
class Query;
}

namespace orvane::masterdata::view {

// The employee form ("Funcionário", Cadastro): the record-form controller
// over the employee row with its save checks, the phone masks of the state,
// the municipalities of the state chosen, the cost centre by its level code,
// the code change and the employee's detail tables under "Opções".
class TfrmFuncionario : public ui::view::registro::RecordFormWindow {
  Q_OBJECT
 public:
  explicit TfrmFuncionario(QWidget* owner = nullptr);
  ~TfrmFuncionario() override;
  platform::db::Query& qry() const { return *qry_; }
  bool Abrir(std::int64_t codigo);
  // "Salvar": the name, then the record-form save (the row checks before the post).
  void actSalvarExecute();
  // "Alterar Código" on the employee shown.
  void AlterarCodigo();
  static TfrmFuncionario*& ativo();

 protected:
  // The company's options, the caption.
  void aoMostrar() override;

 private:
  void criarCampos();
  void aplicarOpcoes();
  void filtrarMunicipios(bool filtrar);
  void mascarasFone();
  std::int64_t codigo() const;

  std::unique_ptr<platform::db::Query> qry_;
  platform::db::Dataset* municipios_ = nullptr;
  QTabWidget* pgc_ = nullptr;
  // The detail tables this database has, and the employee being deleted.
  std::vector<std::string> detalhes_;
  std::int64_t excluido_ = 0;
};

// Cadastro > "Funcionário", the employee opener and the employee search.
void registerEmployeeForms();

}  // namespace orvane::masterdata::view
