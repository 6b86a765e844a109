#pragma once
#include <cstdint>
#include <memory>

#include "ui/record/view/record_form_window.h"

namespace orvane::platform::db {
class Query;
}

namespace orvane::hr::view {

// The occurrence form ("RH Ocorrência"): day, time, employee, kind and note
// of one occurrence. A day before the current month needs the right to
// approve internal process 10.
class TfrmRHOcorrencia : public ui::view::registro::RecordFormWindow {
  Q_OBJECT
 public:
  explicit TfrmRHOcorrencia(QWidget* owner = nullptr);
  ~TfrmRHOcorrencia() override;
  platform::db::Query& qry() const { return *qry_; }
  bool Abrir(std::int64_t codigo);
  static TfrmRHOcorrencia*& ativo();

 private:
  std::unique_ptr<platform::db::Query> qry_;
};

// The employee's name of a code typed into `cdfuncionario` of a dataset:
// an empty code clears it, an unknown one is refused.
void NomeFuncionario(platform::db::Dataset& ds, const char* campoNome = "nmfuncionario",
                     const char* tabela = "Funcionário");

}  // namespace orvane::hr::view
