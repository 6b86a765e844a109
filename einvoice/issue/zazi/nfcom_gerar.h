#pragma once
// The NFCom filler: one saved outgoing invoice of model 62 turned into one NFCom of
// layout 1.00 inside an NFCom component: issuer, recipient, identification,
// authorised downloaders, totals, additional information, items with their taxes,
// technical contact, billing and subscriber.
#include <cstdint>
#include <memory>

#include "invoicing/invoices/orm/saida.h"

namespace orvane::dfe::nfcom {
class TZAZiNFCom;
struct TNFCom;
}  // namespace orvane::dfe::nfcom

namespace orvane::finance {
class TDuplicata;
}

namespace orvane::einvoice::nfcom {

using ::orvane::dfe::nfcom::TZAZiNFCom;
using ::orvane::dfe::nfcom::TNFCom;

// The digits of the slip line (linha digitável) of a receivable through its bank-slip
// setting: the NFCom bill's bar code. A receivable without a slip setting is refused
// with a message naming it. `provisoria` (a validation) takes no slip number: a
// receivable without one shows the next number the setting would give.
std::string LinhaDigitavelDuplicata(finance::TDuplicata& duplicata, bool provisoria = false);

class TNFComGerar {
 public:
  // Fills the component with the invoice `cdsaida`; an invoice in "99" or "96" whose
  // signed document is stored (kind 3) gets that text loaded unchanged. True; a
  // refusal raises its message. With `ensaio` (a validation, the XML shown) nothing
  // is written but a numeric code drawn now (so that the key shown is the key sent).
  static bool Executar(std::int32_t cdsaida, TZAZiNFCom& ZAZiNFCom, bool ensaio = false);

  explicit TNFComGerar(TZAZiNFCom& nfcom);
  ~TNFComGerar();
  TNFComGerar(const TNFComGerar&) = delete;
  TNFComGerar& operator=(const TNFComGerar&) = delete;

 private:
  bool gerar(std::int32_t cdsaida);
  bool ensaio_ = false;
  void emitente(TNFCom& n);
  void destinatario(TNFCom& n);
  void identificacao(TNFCom& n);
  void autorizados(TNFCom& n);
  void totais(TNFCom& n);
  void informacaoAdicional(TNFCom& n);
  void itens(TNFCom& n);
  void responsavelTecnico(TNFCom& n);
  void fatura(TNFCom& n);
  void assinante(TNFCom& n);

  TZAZiNFCom& nfcom;
  std::unique_ptr<invoicing::TSaida> fsaida;
};

}  // namespace orvane::einvoice::nfcom
