#pragma once
// The NF-e and NFC-e issue road of a saved outgoing invoice: the document
// filled, signed and validated, the signed text kept as kind 3 before it is
// sent, the authority's answer judged and recorded on the invoice. A send
// whose outcome is unknown (time-out, dropped connection, batch still in
// process) leaves the invoice in "99"; the next send asks the authority for
// the key first and records what it holds, so a document is never issued
// twice.
#include <cstdint>
#include <memory>
#include <string>

#include "invoicing/invoices/orm/saida.h"

namespace orvane::dfe::nfe {
class TZAZiNFe;
class NotaFiscal;
}  // namespace orvane::dfe::nfe

namespace orvane::printforms {
class TZAZiNFeDANFEFR;
class TZAZiNFeDANFCEFR;
}

namespace orvane::einvoice {

class TControllerFaturamentoNFE {
 public:
  // A worker with its own component configured from the company's settings;
  // it warns when the certificate is about to expire and in homologation.
  TControllerFaturamentoNFE();
  ~TControllerFaturamentoNFE();
  TControllerFaturamentoNFE(const TControllerFaturamentoNFE&) = delete;
  TControllerFaturamentoNFE& operator=(const TControllerFaturamentoNFE&) = delete;

  // Sends the invoice; `aboautomatico` answers the questions that have an
  // automatic answer. True when this call recorded an authorisation.
  static bool Enviar(std::int32_t acdsaida, bool aboautomatico);

  std::string fexibe;
  std::unique_ptr<invoicing::TSaida> fsaida;
  std::unique_ptr<dfe::nfe::TZAZiNFe> fZAZiNFe;
  std::unique_ptr<printforms::TZAZiNFeDANFEFR> fdanfe;
  std::unique_ptr<printforms::TZAZiNFeDANFCEFR> fdanfce;

 private:
  // The send step; `reenvios` counts the resends the person confirmed.
  bool enviar(int reenvios, bool automatico);
  void preparar(bool automatico);
  void reconciliarDuplicatas(bool automatico);
  void regerarDuplicatas();
  // Asks the authority for the loaded document's key: true when it holds the
  // document (authorised or denied, and recorded), false when it has no record
  // (217). Any other answer raises.
  bool consultar();
  void gravarAutorizacao(dfe::nfe::NotaFiscal& nota);
  void gravarDenegacao(const std::string& chave, const std::string& xml);
  // Whether the person wants the document sent again after `erro`.
  bool perguntarReenvio(const std::string& erro);
  void recarregar();
  // The DANFE of the authorised document: its PDF "<key>-nfe.pdf" in the
  // user's temporary folder, then the preview or the printer.
  void imprimir();
};

}  // namespace orvane::einvoice
