#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "ui/record/view/record_form_window.h"

namespace orvane::platform::db {
class Query;
}

namespace orvane::services::view {

// "Novo Equipamento": one equipment registered without leaving the screen the
// person is in (the equipment search's "&Novo"). It starts on a new row with
// what was typed there, shows the fields the chosen type asks for, and gives
// back the code of the equipment it saved.
class TfrmNovoEquipamento : public ui::view::registro::RecordFormWindow {
  Q_OBJECT
 public:
  // The values typed where the form was asked for, as texts.
  struct Valores {
    std::string cdcliente, nuserie, cdcor, cdmodelo, cdmarca, cdtpequipamento, nupatrimonio;
  };
  explicit TfrmNovoEquipamento(QWidget* owner = nullptr, Valores valores = {});
  ~TfrmNovoEquipamento() override;

  // Shows the form modally over the active window; the new code when it was
  // saved, 0 otherwise.
  static std::int32_t equipamento_novo(const std::string& cdcliente, const std::string& nuserie,
                                       const std::string& cdcor, const std::string& cdmodelo,
                                       const std::string& cdmarca, const std::string& cdtpequipamento,
                                       const std::string& nupatrimonio);

  void actSalvarExecute();
  // Shows and hides the controls by the type's flags and the company's contract flag.
  void ConfigurarTipoEquipamento(std::int32_t cdtpequipamento);
  // The quick insert of the table behind a lookup column ("cdmarca" and the
  // like); the code made there goes into the column.
  void NovoRegistro(const std::string& coluna);
  // The control of a column (the tests look through it).
  QWidget* controle(const std::string& coluna) const;
  platform::db::Query& qry() const { return *qry_; }

 protected:
  void aoMostrar() override;

 private:
  Valores valores_;
  std::unique_ptr<platform::db::Query> qry_;
  std::map<std::string, QWidget*> controles_;
  QWidget* autorizada_ = nullptr;
};

}  // namespace orvane::services::view
