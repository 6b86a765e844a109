#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "hr/hourbank/orm/rhhora.h"
#include "hr/hourbank/orm/tphoraextra.h"

namespace orvane::hr {

// Rebuilds one employee's balances per overtime kind from every hour item of
// the session's company, each with the sign of its document's kind (exit
// hours lower the balance), in one transaction: the employee's balance rows of
// the company are deleted and one row per kind inserted under new codes. The
// employee's total is not touched. It takes its turn on the employee's row,
// as the hour documents' moves do.
class TRecalculoTpHHoraExtra {
 public:
  explicit TRecalculoTpHHoraExtra(std::int32_t cdfuncionario) : fcdfuncionario(cdfuncionario) {}
  static void Recalcular(std::int32_t acdfuncionario);

 private:
  void executar();
  void reconstruir();
  std::int32_t fcdfuncionario;
  TitrhhoraList fitrhhora;
  TfuncionariotphoraextraList ffuncionariotphoraextra;
};

// The catalogue's "Funcionário" > "Ajustar quantidade hora extra".
class TModelFuncionarioTpRHHora {
 public:
  // Recalculates each employee code in order; with at least one, tells the
  // person "Recálculo realizado.".
  static void Recalcular(const std::vector<std::string>& codigos);
};

// Registers the catalogue's function.
void registrarFuncoesHoraExtra();

}  // namespace orvane::hr
