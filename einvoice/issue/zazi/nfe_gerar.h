#pragma once
// The NF-e filler: one saved outgoing invoice turned into one NF-e or NFC-e
// of layout 4.00 inside an NF-e component, in the order of the layout's
// groups: identification, issuer, recipient, references, downloaders, totals,
// export, transport, additional information, items and their taxes, billing
// and payment, process reference, NFC-e settings and the software house.
#include <cstdint>
#include <filesystem>
#include <memory>

#include "invoicing/invoices/orm/saida.h"

namespace orvane::dfe::nfe {
class TZAZiNFe;
struct TNFe;
}  // namespace orvane::dfe::nfe

namespace orvane::einvoice {

class TNFEGerar {
 public:
  // Fills the component with the invoice `cdsaida`; an invoice in "99" or "96"
  // whose signed document is stored (kind 3) gets that text loaded unchanged.
  // True when the component holds a document. A refusal raises its message. With
  // `ensaio` (a validation, the XML shown) nothing is written but a numeric code drawn
  // now, so that the key shown is the key sent.
  static bool Executar(std::int32_t cdsaida, dfe::nfe::TZAZiNFe& zazinfe1, bool ensaio = false);
  // The component set for the model ("65": the NFC-e settings) holding the signed
  // text `xml` unchanged, to be sent or queried as it was signed.
  static bool CarregarEnviado(const std::string& modelo, dfe::nfe::TZAZiNFe& zazinfe1, const std::string& xml);
  // The DANFE print type (tpImp) of key "DANFE" in section "Geral" of the INI
  // file `ini`: 0 without the file or the key; any other value must be one of
  // the layout's types, 0 to 5, or the fill is refused naming file and key.
  static int TipoImpressaoIni(const std::filesystem::path& ini);

  TNFEGerar(dfe::nfe::TZAZiNFe& nfea);
  ~TNFEGerar();
  TNFEGerar(const TNFEGerar&) = delete;
  TNFEGerar& operator=(const TNFEGerar&) = delete;

 private:
  bool gerar(std::int32_t cdsaida);
  bool ensaio_ = false;
  void emitente(dfe::nfe::TNFe& n);
  void destinatario(dfe::nfe::TNFe& n);
  void identificacao(dfe::nfe::TNFe& n);
  void referenciadas(dfe::nfe::TNFe& n);
  void autorizados(dfe::nfe::TNFe& n);
  void totais(dfe::nfe::TNFe& n);
  void exportacao(dfe::nfe::TNFe& n);
  void transporte(dfe::nfe::TNFe& n);
  void informacaoAdicional(dfe::nfe::TNFe& n);
  // The process reference (procRef) of an invoice that names a process.
  void processo(dfe::nfe::TNFe& n);
  void itens(dfe::nfe::TNFe& n);
  void cobrancaPagamento(dfe::nfe::TNFe& n);
  void nfce(dfe::nfe::TNFe& n);
  // The component's NFC-e settings: security code, saving, versions, normal form.
  void componenteNFCe();
  static void componenteNFCe(dfe::nfe::TZAZiNFe& n);
  void responsavelTecnico(dfe::nfe::TNFe& n);

  dfe::nfe::TZAZiNFe& nfea;
  std::unique_ptr<invoicing::TSaida> fsaida;
};

}  // namespace orvane::einvoice
