#pragma once
// The NF-e and NFC-e operations on an outgoing invoice. Each class operation
// makes a worker with its own component configured from the company's
// settings, runs one step and frees it.
//
// The issue road: the document filled, signed and validated, the invoice put in
// "99" with the signed text kept as kind 3 in one transaction before it is sent,
// the authority's answer judged by how far the send got and recorded on the
// invoice. Only an answer that refuses the document itself (the authority's
// code for it) takes the invoice back to "98"; any other failure once the batch
// may have reached the authority (no answer, a dropped or failed receipt query,
// a digest that differs, the record refused by the database) leaves it in "99"
// as it was, and the next send or query asks the authority for the key first
// and records what it holds, so a document is never issued twice. The
// authorisation (status, key, protocol, kind 1 and the nfeProc) and the denial
// are each written in one transaction. One workstation sends an invoice at a
// time. After the authorisation the DANFE is printed and the document
// e-mailed; a failure there leaves the authorisation recorded.
//
// The back office: the protocol query that reconciles the invoice with what
// the authority holds, cancellation and correction letters, the service
// status, the local validation, the taxpayer-register and public portal
// queries, number voiding, the recipient's manifestation and the distribution
// entry; printing, PDF, XML export and e-mail of the stored documents.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/datetime.h"
#include "einvoice/issue/controller/issue_road.h"
#include "invoicing/invoices/orm/saida.h"

namespace orvane::dfe::nfe {
class TZAZiNFe;
class NotaFiscal;
}  // namespace orvane::dfe::nfe

namespace orvane::platform::db {
class Connection;
class Dataset;
class Transaction;
}

namespace orvane::printforms {
class TZAZiNFeDANFEFR;
class TZAZiNFeDANFCEFR;
}

namespace orvane::einvoice {

struct TRecordManifestarDFE;

class TControllerFaturamentoNFE {
 public:
  // A worker with its own component configured from the company's settings;
  // it warns when the certificate is about to expire and in homologation.
  TControllerFaturamentoNFE();
  ~TControllerFaturamentoNFE();
  TControllerFaturamentoNFE(const TControllerFaturamentoNFE&) = delete;
  TControllerFaturamentoNFE& operator=(const TControllerFaturamentoNFE&) = delete;

  // ---- the issue road
  // Sends the invoice; `aboautomatico` answers the questions that have an
  // automatic answer and prints and mails nothing. True when this call recorded
  // an authorisation or put an NFC-e offline. Refused while another workstation
  // sends or queries the invoice.
  static bool Enviar(std::int32_t acdsaida, bool aboautomatico);
  // Refuses deleting an invoice whose document went to the authority in production.
  static void verificarSeNotaJaFoiEnviada(std::int32_t acdsaida);

  // ---- the stored documents
  // The invoice's authorised text (kind 1) loaded into the component; also true
  // without one while the invoice is in "99".
  static bool CarregarXML(invoicing::TSaida& asaida, dfe::nfe::TZAZiNFe& anfe);
  // The offline NFC-e ("96") as signed (kind 3); false for another status,
  // "Não xml offline para a nota <number>" without a stored text.
  static bool CarregarXMLofflINE(invoicing::TSaida& asaida, dfe::nfe::TZAZiNFe& anfe);
  static bool carregarxml(dfe::nfe::TZAZiNFe& anfe, const std::string& xml);

  // ---- queries and events
  // The protocol query: records what the authority holds (authorised, denied,
  // cancelled, not there, under another key). With `amensagem` the notices go
  // into the list instead of message boxes; `aboexibirchave` shows the key and
  // makes the query interactive. Refused while another workstation sends or
  // queries the invoice.
  static void Consulta(std::int32_t acdsaida, std::vector<std::string>* amensagem, bool aboexibirchave);
  // The cancellation event with a justification asked in the event-text dialog;
  // true when the authority registered it (135, or 155 out of time).
  static bool cancelar_nfe(std::int32_t acdsaida);
  // A correction letter: asked, sent, recorded, printed and offered by e-mail.
  static void CartaCorrecao(std::int32_t acdsaida);
  // Offers to e-mail the letter `acdcartacorrecao` of the invoice with its PDF.
  static void EnviarEmailCartaCorrecao(std::int32_t acdsaida, std::int32_t acdcartacorrecao);
  static void Enviar_emailcartacorrecao(std::int64_t anusaida, const std::vector<std::string>& filename,
                                        const std::string& email1);
  static void StatusServico();
  // Fills, signs and validates the document, shows its key and previews it.
  static void Validar(std::int32_t acdsaida);
  // The taxpayer register query for the recipient (state and document asked).
  static void ConsultaCadastro(std::int32_t acdsaida);
  // The key to the clipboard and the public NF-e query page in the browser.
  static void ConsultarReceita(std::int32_t acdsaida);
  // The recipient's manifestation on a received key, on the event road: the event
  // recorded with the answer and the key's status moved when the national
  // environment registered it (135, 136, or 573 for the one it holds); a refusal is
  // recorded and raised ("Evento não registrado."), an answer not known raised with
  // the signed event kept for the next manifestation of the key. True once recorded.
  static bool ManifestarDFE(TRecordManifestarDFE& registro);
  static void Ciencia(std::int32_t acdchavedfe);
  // One query of the distribution service, its packets stored.
  static void DistribuicaoDFE();

  // ---- printing
  // The authorised document of the invoice (cancelled mark for "02"); true.
  static bool ImprimirDanfe(const std::string& cdsaida, bool boshowdialog, bool bomostrarview);
  // The invoice's document, its offline document, or the invoice report.
  static void ImprimirSaida(std::int32_t acdsaida);
  // The DANFE PDF of the invoice into a folder the person chooses.
  static void GerarPDF(std::int32_t acdsaida);
  // The letter's event form, previewed and printed, or as PDF into a chosen folder.
  static void ImprimirCartaCorrecao(std::int32_t acdsaida, const std::string& dsxml);
  static void GerarPDFCartaCorrecao(std::int32_t acdsaida, const std::string& adsxml);
  // The PDFs of the listed invoices that are authorised, read in blocks of at
  // most 1,500 codes (their sizes appended to `blocos` when given).
  // The DANFE (model 55) or DACTE (57) PDF of a received document's stored text; its file, empty when none.
  static std::string pdfRecebido(const std::filesystem::path& path, const std::string& modelo, const std::string& xml);
  static bool exportarpdf(const std::filesystem::path& path, const std::vector<std::int64_t>& lista,
                          std::vector<std::size_t>* blocos = nullptr);
  // The PDF of one NF-e text into the folder; the file's path.
  static std::string exportarpdf(const std::filesystem::path& path, const std::string& adsxml);
  // The DANFE PDFs of the NF-e received with the purchases entered in the
  // period (`dtsaida`) whose document is authorised ("00", or not recorded);
  // true when one was written. Received CT-e (model "57") are left out: their
  // DACTE is not built.
  static bool exportarentradapdf(const std::filesystem::path& path, core::Date dti, core::Date dtf);
  // The printed form of the stored document of each listed receipt as a PDF into
  // the folder (the DANFE of an NF-e, the DACTE of a CT-e), read in blocks of at
  // most 1,500 codes under the progress form; true when one was written.
  static bool exportarEntradapdf(const std::filesystem::path& path, const std::vector<std::int64_t>& lista,
                                 std::vector<std::size_t>* blocos = nullptr);
  // The PDFs of the period's authorised and cancelled invoices (of one customer).
  static bool exportarpdfNFE(const std::filesystem::path& path, core::Date dti, core::Date dtf,
                             const std::string& cdcliente);
  // The DANFE PDF to attach to an e-mail, in the user's temporary folder: only
  // when the company sends PDFs and the recipient takes them; empty otherwise.
  static std::string CaminhaoArquivoPDF(invoicing::TSaida& asaida, dfe::nfe::TZAZiNFe& anfe, bool boquebra);

  // ---- export and e-mail
  static void ExportarXML(std::int32_t acdsaida);
  static void ExportarXMLCancel(std::int32_t acdsaida);
  // The XML of the listed invoices (the cancellation answer where there is one).
  static bool Exportarxml(const std::filesystem::path& path, const std::vector<std::int64_t>& lista);
  // The invoice's document as the component holds it.
  static std::string ExibirXML(std::int32_t acdsaida);
  // The NF-e and its PDF to an address the person types.
  static void EnviarEmail(std::int32_t acdsaida);
  // The NF-e and its PDF to the recipient (with the type's copy address) and to the carrier.
  static void EnviarEmailDestinatario(std::int32_t acdsaida);
  // The NF-e's XML and PDF in the e-mail composer, addressed to the invoice's
  // parties with the type's copy address, under the invoice type's e-mail
  // title and subject, their placeholders filled from `qry`'s current row.
  static void EnviarEmailNFE(std::int32_t acdsaida, const platform::db::Dataset& qry);
  // The same with the slip PDF of every receivable of the invoice attached
  // and the company's send kind.
  static void EnviarEmailNFEBoleto(std::int32_t acdsaida, const platform::db::Dataset& qry);

  // The invoice's document on the issuing road (issue_road.h,
  // faturamento_nfe_estrada.h).
  class Estrada;
  // The correction letter on the event road (issue_road.h).
  class Carta;

  std::string fexibe;
  std::unique_ptr<invoicing::TSaida> fsaida;
  std::unique_ptr<dfe::nfe::TZAZiNFe> fZAZiNFe;
  std::unique_ptr<printforms::TZAZiNFeDANFEFR> fdanfe;
  std::unique_ptr<printforms::TZAZiNFeDANFCEFR> fdanfce;

 private:
  static void emailNFE(std::int32_t acdsaida, const platform::db::Dataset& qry, bool boletos);
  void carregar(std::int32_t acdsaida);
  void posEnvio(bool automatico);
  // The document filled, signed and validated; with `ensaio` (a validation, the XML
  // shown) nothing is written: the receivables are not adjusted. `envio`: for a send,
  // which an invoice whose type makes receivables and that has none is refused.
  void preparar(bool automatico, bool ensaio = false, bool envio = false);
  // The query's document was built again from the invoice (no copy kept).
  bool reconstruida_ = false;
  void reconciliarDuplicatas(bool automatico);
  void regerarDuplicatas();
  // The query step of Consulta on the loaded document.
  void consultarNota(bool interativo, std::vector<std::string>* mensagens);
  // The authorisation in one transaction: "00", key, numeric code, protocol and
  // its time, the nfeProc on the invoice and as kind 1.
  void gravarAutorizacao(dfe::nfe::NotaFiscal& nota);
  // The denial in one transaction: the invoice cancelled in the system as "04"
  // with the key and the document as kind 1.
  void gravarDenegacao(const std::string& chave, const std::string& xml);
  void recarregar();
  // The DANFE of the loaded document: its PDF "<key>-nfe.pdf" in the user's
  // temporary folder, then the preview or the printer.
  void imprimir();
  // The document e-mail of the loaded document (the company's sender).
  bool enviarEmailDocumento(bool semPdf, const std::vector<std::string>& extras, const std::string& principal);
  // The loaded invoice's document to its recipient and carrier.
  void emailDestinatario();
  void cartaCorrecao();
  // What the authority holds of the key, with its events (the event road's query).
  einvoice::EventAnswer consultarEventos(const std::string& chave);
  void emailCartaCorrecao(std::int32_t acdcartacorrecao);
  bool cancelar();
};

// The 44 digits of the key the authority names after "NF-e" in a reason
// ("... da NF-e [chNFe:3525...]"); empty when it names none.
std::string ChaveDoMotivo(const std::string& motivo);


}  // namespace orvane::einvoice
