#pragma once
#include <cstdint>
#include <string>

namespace orvane::app {

class FormComponents;

// A form and its actions: `anmform` the form's name, `act` its components
// (the actions among them).
struct TControllerUsuarioActionParametro {
  std::string anmform;
  FormComponents* act = nullptr;
};

// A form and one of its actions: `act` the action's name in `form`.
struct TControllerUsuarioActionActionParametro {
  std::string anmform;
  const FormComponents* form = nullptr;
  std::string act;
};

// Remembers per user and form the checked state of the form's option actions
// (table `usuarioaction`) and restores it when the form is created again. The
// form is looked up in the registry of forms (`form`, by `nmcomponente`); one
// that is not there raises "Formulário <name> não cadastrado.".
class TControllerUsuarioAction {
 public:
  // Checks or unchecks the form's actions as the user left them; names that
  // match no action are skipped, and nothing changes without a saved row.
  // Checking an action does not run it.
  static void AplicarAction(const TControllerUsuarioActionParametro& parametro);
  static void AplicarAction(const TControllerUsuarioActionParametro& parametro, std::int32_t cdusuario);
  // Stores the checked state of one action: every line naming it is updated,
  // a new name is appended; a form without a row gets one.
  static void SalvarAction(const TControllerUsuarioActionActionParametro& parametro);
  static void SalvarAction(const TControllerUsuarioActionActionParametro& parametro, std::int32_t cdusuario);

  // The form's code in `form`, 0 when it is not listed.
  static std::int32_t CodigoListado(const std::string& anmform);
};

}  // namespace orvane::app
