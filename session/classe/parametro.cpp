/*
 * Moves the security parameters between the row with key 1 and the values the dialog edits.
 * carregar reads the row, validar rejects a checked option without a positive number, and salvar
 * writes the row back. salvar does not call validar, so the caller has to run it first.
 */
#include "session/classe/parametro.h"

#include "session/orm/login.h"
#include "core/errors.h"
#include "core/text.h"

namespace orvane::app {

ParametroEdits ParameterDialogRules::carregar(TParametro& p) {
  p.Select(std::int64_t{1});
  ParametroEdits e;
  e.minutos = p.qttempominutos;
  e.erros = p.qterrosenhaerrada;
  e.desativarPorFaltaDeUso = core::trimBlanks(p.bodesativaporfaltauso) == "S";
  e.bloquearSenhaErrada = core::trimBlanks(p.bobloqueiousuariosenhaerrada) == "S";
  return e;
}

void ParameterDialogRules::validar(const ParametroEdits& e) {
  // An exception ends the run, so when both options are wrong the user sees this message first.
  if (e.desativarPorFaltaDeUso && e.minutos <= 0)
    throw core::ValidationError(
        "\"Quantidade de tempo em minutos\" é um campo obrigatório quando estiver ativado \"Desativar por falta de "
        "uso\".",
        "edtqttempominutos");
  if (e.bloquearSenhaErrada && e.erros <= 0)
    throw core::ValidationError(
        "\"Quantidade de erros de senha\" é um campo obrigatório quando estiver ativado \"Bloquear usuário ao usar "
        "senha errada\".");
}

void ParameterDialogRules::salvar(TParametro& p, const ParametroEdits& e) {
  p.cdparametro = 1;
  // Unchecking loses the number: 30 minutes with the option off is stored as 0, and the next
  // carregar shows 0.
  p.qttempominutos = e.desativarPorFaltaDeUso ? e.minutos : 0;
  p.bodesativaporfaltauso = e.desativarPorFaltaDeUso ? "S" : "N";
  p.qterrosenhaerrada = e.bloquearSenhaErrada ? e.erros : 0;
  p.bobloqueiousuariosenhaerrada = e.bloquearSenhaErrada ? "S" : "N";
  p.Update();
}

}  // namespace orvane::app
