#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ui/record/view/record_form_window.h"

namespace orvane::platform::db {
class Query;
}

namespace orvane::platform::widgets {
class DataGrid;
}
namespace orvane::services {
class TControllerEquipamento;
}

class QGridLayout;

namespace orvane::services::view {

// "Equipamento": the company's and the customers' equipment. The type decides
// which fields and pages show; saving refuses a company-owned equipment
// without its own patrimony number, keeps the type counters and moves the
// balance with every change of quantity, never below the units rented out.
// The page "Consulta" lists, by the view pressed on its bar, the rentals of
// the equipment or the invoices of its rental items. The notes are rich text.
class Tfrmequipamento : public ui::view::registro::RecordFormWindow {
  Q_OBJECT
 public:
  explicit Tfrmequipamento(QWidget* owner = nullptr);
  ~Tfrmequipamento() override;

  bool Abrir(std::int64_t codigo);
  void actSalvarExecute();
  // "Ajustar Saldo": the balance restored from the rental items.
  void actAjustarSaldoExecute();
  // "Arquivo(s)": the files attached to the equipment.
  void actArquivosExecute();
  // "Km/Horímetro": the equipment's odometer and hour-meter readings.
  void actKmHorimetroExecute();
  // The quick add of a brand or model ("marca", "modelo"), chosen in its list.
  void NovoRegistro(const std::string& tabela, const std::string& titulo);
  // A status that takes no equipment out asks, on types that keep it, a
  // justification of at least 15 characters.
  void ValidarJustificativaStatus();
  // Shows and hides the controls by the type's flags and the company flag.
  void ConfigurarTipoEquipamento(std::int32_t cdtpequipamento);
  // The consultation view of that action ("actconsultalocacao",
  // "actconsultanotafiscal"; none with an empty name) for the record shown.
  void AbrirConsulta(const std::string& nome);
  platform::db::Query& qryconsulta() const { return *qryconsulta_; }
  // The control of a column (the tests look through it).
  QWidget* controle(const std::string& coluna) const;

  platform::db::Query& qry() const { return *qry_; }
  static Tfrmequipamento*& ativo();

 protected:
  void aoMostrar() override;

 private:
  std::unique_ptr<TControllerEquipamento> controller_;
  std::unique_ptr<platform::db::Query> qry_;
  std::unique_ptr<platform::db::Query> qryconsulta_;
  std::unique_ptr<platform::db::Query> qrytipos_;
  struct Consulta {
    const char* nome;
    const char* texto;
    const char* sql;
    struct Coluna {
      const char* campo;
      const char* titulo;
      bool soma;
    };
    std::vector<Coluna> colunas;
  };
  static const std::vector<Consulta>& consultas();
  void abrirTabela(const std::string& tabela, std::int64_t codigo);
  void reorganizarCadastro();
  void regraAjustarSaldo();
  bool comSaldo_ = false;
  bool comKm_ = false;  // the type keeps odometer and hour-meter readings
  QGridLayout* gradeCadastro_ = nullptr;
  std::vector<QWidget*> ordemCadastro_;

  std::map<std::string, QWidget*> controles_;
  platform::widgets::DataGrid* grdconsulta_ = nullptr;
  std::string consultaAtual_;
  std::int32_t qtitemAntigo_ = 0;
  // While a save writes and reopens the record, the equipment as it was before
  // the change stays: the type counters compare the two afterwards.
  bool salvando_ = false;
};

}  // namespace orvane::services::view
