#pragma once
#include <cstdint>

namespace orvane::app {

class TParametro;

// The security parameters as the dialog ("Parâmetro") shows them.
struct ParametroEdits {
  bool desativarPorFaltaDeUso = false;
  std::int32_t minutos = 0;
  bool bloquearSenhaErrada = false;
  std::int32_t erros = 0;
};

// The rules of the security-parameter dialog.
class ParameterDialogRules {
 public:
  // Reads the row with key 1.
  static ParametroEdits carregar(TParametro& parametro);
  // Raises core::ValidationError (field "edtqttempominutos" for the first
  // check) when a checked option has the value 0.
  static void validar(const ParametroEdits& e);
  // Writes the row: an unchecked option saves its number as 0.
  static void salvar(TParametro& parametro, const ParametroEdits& e);
};

}  // namespace orvane::app
