#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "core/datetime.h"
#include "ui/record/view/record_form_window.h"

class QComboBox;
class QDateEdit;
class QMenu;

namespace orvane::platform::db {
class Query;
}
namespace orvane::platform::widgets {
class DataGrid;
}
namespace orvane::hr {
class TControllerPontoTrabalho;
}

namespace orvane::hr::view {

// The time-clock screen ("Ponto Trabalho"): one employee's days of a period,
// one grid row per day with its shift, punches, totals, allowance kinds and
// note. Missing days are created as the period opens; "Editar" lets the
// punches be corrected, "Calcular" recomputes holidays and totals, "Salvar"
// writes them; the period moves by months; "Relogix" imports punches; the
// grid's menu turns selected punch cells into occurrences of a kind. Weekend
// and holiday rows are green, allowance cells take their kind's colour, the
// footer sums the totals as hours and minutes. The rules are
// hr/timeclock/controller/pessoal_pontotrabalho.h.
class Tfrmpontotrabalho : public ui::view::registro::RecordFormWindow {
  Q_OBJECT
 public:
  explicit Tfrmpontotrabalho(QWidget* owner = nullptr);
  ~Tfrmpontotrabalho() override;

  TControllerPontoTrabalho& controller() const { return *ctl_; }
  platform::db::Query& qry() const { return *qry_; }
  platform::widgets::DataGrid* grade() const { return grd_; }
  QDateEdit* dtinicio() const { return dti_; }
  QDateEdit* dttermino() const { return dtf_; }
  // The employee shown, as the code edit takes it.
  void setFuncionario(std::int32_t cdfuncionario);
  void setPeriodo(core::Date dti, core::Date dtf);
  // The employee box read again from the lookup list (which is refreshed),
  // keeping the employee chosen; entering the code edit or the box runs it.
  void carregarFuncionarios();
  // The actions, also reached by tests.
  void Atualizar();
  void Editar();
  void Calcular();
  void Salvar();
  void Cancelar();
  void Mover(const std::string& acao);
  void Importar();
  // The occurrence of the kind on every selected punch cell; the number made.
  int AdicionarOcorrencia(const std::string& tipo);
  // The grid menu's entries, one per occurrence kind of the company.
  QMenu* menuOcorrencias();
  void reconstruirMenu();
  static Tfrmpontotrabalho*& ativo();

 protected:
  void aoMostrar() override;

 private:
  void estado(bool editando);
  void executar(const char* nome, const std::function<void()>& fazer);
  core::Date data(QDateEdit* e) const;
  std::int32_t funcionario() const;

  std::unique_ptr<platform::db::Query> qry_;
  std::unique_ptr<TControllerPontoTrabalho> ctl_;
  platform::widgets::DataGrid* grd_ = nullptr;
  QLineEdit* edtcdfuncionario_ = nullptr;
  QComboBox* cbxfuncionario_ = nullptr;
  QDateEdit* dti_ = nullptr;
  QDateEdit* dtf_ = nullptr;
  QMenu* pum_ = nullptr;
  bool editando_ = false;
  bool carregando_ = false;
};

}  // namespace orvane::hr::view
