#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace orvane::services {

// The operations of a billing run the form calls that do not depend on it.
class TControllerFaturamento {
 public:
  // Sends one invoice as NFS-e, recording the provider's answer on it. The
  // NFS-e module registers it at start-up; until it does, the run's NFS-e
  // are not sent.
  using EnvioNFSE = std::function<void(std::int32_t cdsaida)>;
  static void RegistrarEnvioNFSE(EnvioNFSE envio);
  static bool EnvioNFSEDisponivel();
  // One invoice sent as NFS-e (silently, its answer recorded), and one
  // invoice's NFS-e asked for by its RPS (with `enviar`, sent again when the
  // provider does not know it): registered by the NFS-e module with the above.
  using EnvioNota = std::function<bool(std::int32_t cdsaida)>;
  using ConsultaNota = std::function<bool(std::int32_t cdsaida, bool enviar)>;
  static void RegistrarNotaNFSE(EnvioNota enviar, ConsultaNota consultar);
  // One invoice's NFS-e (XML and DANFSe) with its receivables' slips in the
  // slip setting's template `layout`, e-mailed to `enderecos` (";"-separated)
  // as a billing run's e-mails send it: registered by the NFS-e module with
  // the above; until it does, it refuses.
  using EmailNFSE = std::function<void(const std::string& enderecos, std::int32_t cdsaida, std::int32_t cdsetboleto,
                                       const std::string& layout)>;
  static void RegistrarEmailNFSE(EmailNFSE email);
  static void EnviarEmailNFSE(const std::string& enderecos, std::int32_t cdsaida, std::int32_t cdsetboleto,
                              const std::string& layout);
  // The invoice tab's "Enviar" and "Consultar NFSE" ("... e Enviar"): each
  // invoice in turn, under a progress window; an error of one stops the others.
  static void EnviarNotasNFSE(const std::vector<std::int32_t>& notas);
  static void ConsultarNotasNFSE(const std::vector<std::int32_t>& notas, bool enviar);

  // The run's invoices that "Enviar NFSE" sends, in code order: those not
  // authorised yet ("98", "99") whose authorised document is not stored and
  // whose customer is not marked to go without NFS-e; with the type's
  // `bonfsenenviarsedebito` "S", also not of a customer with an overdue
  // receivable. Empty when the run does not exist.
  static std::vector<std::int32_t> NotasEnviarNFSE(std::int32_t cdfaturamento);
  // Sends those invoices; false when the run does not exist or has no invoice
  // waiting. An error of one send stops the others.
  static bool EnviarNFSE(std::int32_t cdfaturamento);

  // "Importar Faturamento recebido": in run `destino`, one order of its type's
  // file order type per invoice of run `origem` whose receivables are all paid
  // (at least one, none open or partly received), for the invoice's customer,
  // dated the run's start, with one item of the product at its sale price;
  // all in one write that refuses a billed target run and skips an invoice
  // whose order is in the target run already (the order's observation names
  // the source run and the invoice). False when one of the runs or the
  // product does not exist. The source run is not changed.
  static bool ImportarFaturamentoRecebido(std::int32_t origem, std::int32_t destino, std::int32_t cdproduto);
};

}  // namespace orvane::services
