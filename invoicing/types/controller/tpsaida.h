#pragma once

namespace orvane::invoicing {

class TTpSaida;

// The checks the invoice-type form runs before saving, on the type as it is
// being edited; each raises core::ValidationError with its message and the
// field to focus. `Consistir` runs them in the form's order and stops at the
// first refusal. (The form itself belongs to the invoice screens.)
class TControllerFaturamentoTpSaida {
 public:
  static void Consistir(const TTpSaida& t);
  static void CheckNomeObrigatorio(const TTpSaida& t);
  static void CheckNmReduzidoObrigatorio(const TTpSaida& t);
  static void CheckSerie(const TTpSaida& t);
  static void CheckSeriePdv(const TTpSaida& t);
  static void CheckAutpagtoFornecedor(const TTpSaida& t);
  static void CheckICMSISS(const TTpSaida& t);
  static void CheckIPIISS(const TTpSaida& t);
  static void CheckCFOPdentroUF(const TTpSaida& t);
  static void CheckCFOPDentroUFSubtrib(const TTpSaida& t);
  static void CheckCFOPForaUF(const TTpSaida& t);
  static void CheckCFOPForaUFSubtrib(const TTpSaida& t);
  // The in-state and out-of-state CFOPs go in pairs, plain and substitution.
  static void CheckCFOPPares(const TTpSaida& t);
  // Payables come only from entry types.
  static void CheckAutpagtoEntrada(const TTpSaida& t);
  // As the row is written: the plain CFOPs are no substitution CFOPs and the
  // substitution ones carry or accept substitution (the session's CFOP list).
  static void CheckCFOPSubstituicao(const TTpSaida& t);
};

}  // namespace orvane::invoicing
