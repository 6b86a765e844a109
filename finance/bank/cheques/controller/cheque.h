#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/datetime.h"

namespace orvane::finance {

// The rules of the cheque record form ("Cheque", Tfrmcheque) without widgets.
class TControllerCheque {
 public:
  // What the save checks.
  struct Dados {
    core::Date dtemissao, dtvencimento, dtprorrogacao;
    bool temBanco = false, temValor = false, temSaldo = false;
    std::string tppessoa, nucpfcnpj, nucpfcnpj2;
  };
  // The status marked as new for cheques (0 when none).
  static std::int32_t StatusNovo();
  // The save's checks, in their fixed order; refusals name the field. The two
  // documents come back as their digits (empty when they hold none).
  static void Validar(Dados& d);
  // The customer's name; "" for an empty code; an unknown code raises
  // "Código X inexistente na tabela Cliente".
  static std::string NomeCliente(const std::string& codigo);
  // The document mask of the person type.
  static std::string Mascara(const std::string& tppessoa);
};

// The cheque reports screen ("Consulta Cheque"): its twelve report nodes and
// the filter text of "Gerar".
class TControllerConsultaCheque {
 public:
  static constexpr const char* kForm = "frmconsultacheque";
  static const std::vector<std::string>& nos();
  // The report number that starts the node's text (0 for another node).
  static std::int32_t relatorio(const std::string& no);
  // The report "Gerar" prints for the node (0 for another node); a node the
  // user's rights take is refused.
  static std::int32_t Gerar(const std::string& no);
  struct Filtro {
    core::Date emissaoi, emissaof, entradai, entradaf, vencimentoi, vencimentof, prorrogacaoi, prorrogacaof;
    std::vector<std::string> bancos, clientes, status;
  };
  static std::string Where(const Filtro& f);
};

}  // namespace orvane::finance
