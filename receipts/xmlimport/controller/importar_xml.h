#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "core/currency.h"
#include "core/datetime.h"
#include "masterdata/customers/orm/cliente.h"
#include "masterdata/suppliers/orm/fornecedor.h"
#include "fiscal/taxrules/model/registroregrast.h"
#include "receipts/entries/orm/entrada.h"

namespace orvane::dfe::nfe {
struct TNFe;
}
namespace orvane::dfe::cte {
struct TCTe;
class TZAZiCTe;
}
namespace orvane::einvoice {
class TNFEZazi;
}
namespace orvane::platform::dfe {
class XmlDocument;
}
namespace orvane::stock {
class TProduto;
}

namespace orvane::receipts {

// One supplier document, an authorised NF-e or a CT-e, made into an unsaved
// goods receipt: the header, the supplier or customer it names and the
// payables of its instalments (a CT-e's come from the import road). The
// document is accepted only as the authority processed it: its protocol
// names its own key and digest, and its signature verifies; a CT-e without
// protocol is taken with an empty key.
// Nothing is written; the caller saves the receipt with `dsxml`, the text as
// read. Every refusal raises a core::ValidationError with the person's text;
// an import the person stops raises core::Abort.
class TControllerImportarXML {
 public:
  TControllerImportarXML();
  ~TControllerImportarXML();
  TControllerImportarXML(const TControllerImportarXML&) = delete;
  TControllerImportarXML& operator=(const TControllerImportarXML&) = delete;

  // The receipt being built and the document's text as read.
  TEntrada fentrada;
  std::string dsxml;
  // The supplier or customer found for the issuer, or the supplier prepared
  // from the issuer for its registration (code 0).
  masterdata::TFornecedor ffornecedor;
  masterdata::TCliente fcliente;
  bool fboencontroucliente = false;
  fiscal::TRegistroRegraST fRegraSTRecord;

  // The quick new-supplier and new-customer forms, prepared from the issuer;
  // the code registered, 0 when the person gave up. Without them an issuer
  // not registered stops the import.
  std::function<std::int64_t(const masterdata::TFornecedor&)> novoFornecedor;
  std::function<std::int64_t(const masterdata::TCliente&)> novoCliente;

  // Reads the file and applies its document: 0 for an empty name, else 1.
  int CarregarXML(const std::filesystem::path& arquivo);
  // The text of a supplier's document file; a folder, a file that cannot be
  // read or one larger than any document is refused before it is read.
  static std::string LerArquivo(const std::filesystem::path& arquivo);
  // The same with the text already read.
  int CarregarTexto(const std::string& texto);
  // Reads one authorised supplier document into `nota` (true) or, for a
  // transport document, into `conhecimento` (false). A text that is not one
  // whole document is refused, naming the line or the field that does not fit.
  static bool LerDocumento(const std::string& texto, einvoice::TNFEZazi& nota, dfe::cte::TZAZiCTe& conhecimento);
  // The receipt from the NF-e: recipient, authorisation, header, issuer and
  // payables, in this order.
  void AtribuirNFEObjeto(const dfe::nfe::TNFe& nfe);
  void SetFornecedorXMLNFE(const dfe::nfe::TNFe& nfe);
  // One payable per instalment. An instalment without a due date falls due
  // on the issue date when the document is paid in cash (every payment of
  // its pag group "à vista"); otherwise it is refused naming the instalment.
  // Instalments that do not add up to the bill's net value (the document's
  // total without a bill) are refused.
  void SetAutpagtoXMLNFE(const dfe::nfe::TNFe& nfe);
  // The receipt from a CT-e: the company's entry type for transport
  // documents, the company as the service's taker, the header and the
  // issuer as supplier (found, or prepared for its registration). 1.
  int AtribuirCTEObjeto(const dfe::cte::TCTe& cte);
  void CheckTomador(const dfe::cte::TCTe& cte) const;
  void SetFornecedorXMLCTE(const dfe::cte::TCTe& cte);
  // The entry date against the issue date, the issuer's registration when
  // it is unknown (`bonovo`), and the duplicate check.
  void CheckCarregarNF(bool bonovo, core::Date dtentrada);
  // A receipt of the same supplier (or customer), number, series and issue date exists.
  bool notaExiste() const;

  // The document as read, for the completion of the items (one of the two).
  std::unique_ptr<dfe::nfe::TNFe> fnfe;
  std::unique_ptr<dfe::cte::TCTe> fcte;
  // The CT-e's service value (vPrest.vRec); 0 without a CT-e.
  core::Currency ValorServicoCTe() const;

  // The items the review put into the receipt, in the document's order,
  // completed from the document: values and taxes of each line, the flags of
  // the values the document carries against those computed, and the rules of
  // each item's product.
  void AjustarItEntrada();
  // What the document states that the receipt's calculation would work out
  // again otherwise, put back after it: the total and net value are the
  // document's vNF (with the desonerated ICMS deducted as its indDeduzDeson
  // says, less what the receipt withholds), and each item's IBS/CBS situation,
  // classification, base, rates and values are the document's.
  void ValoresDoDocumento();
  // A document line's quantity in the product's own unit: `qCom` of `uCom`
  // times the product's conversion factor when `uCom` is its second unit
  // ("CX" of 12: 3 boxes are 36), as written otherwise.
  static double QuantidadeNaUnidadeDoProduto(const stock::TProduto& produto, const std::string& uCom, double qCom);
  // The rules of the item's product: what the type and the model accept, its
  // origin and situations, the CFOP by the party's state, the tax rule, PIS
  // and COFINS, the chart account and cost centre.
  void ConfigurarItemProduto(TITentrada& item);
  void set_cfop_de_acordo_uf_destinatario_situacao_tributaria_produto(TITentrada& item);
  void set_dados_fiscais(TITentrada& item);
  void setst(TITentrada& item);
  void ConfigurarPISCOFINS(TITentrada& item);
  void CDDigitadoValidatePlconta(TITentrada& item);
  void CdDigitadoValidateCntCusto(TITentrada& item);
  // Chart accounts (cost centres) are in use for the entry type and the company.
  bool AtivarPlConta() const;
  bool AtivarCntCusto() const;

  // The authority's processing of an NF-e text: "XML não autorizado." without
  // a protocol key; refused with its reason when the protocol's key or digest
  // is not the document's, or the signature does not verify.
  static void ConferirAutorizacao(const std::string& xml);
  // The same on the document already parsed (nothing is parsed again).
  static void ConferirAutorizacao(const platform::dfe::XmlDocument& doc);
  // The same of a CT-e text with its protocol (procCTe): the protocol names
  // the document's key and digest, its status authorises it and the
  // signature verifies. A CT-e without protocol passes (its key stays empty).
  static void ConferirAutorizacaoCTe(const std::string& xml);
};

}  // namespace orvane::receipts
