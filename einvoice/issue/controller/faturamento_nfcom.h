#pragma once
// The NFCom (model 62) operations on an outgoing invoice. Each class operation makes a
// worker with its own NFCom component configured from the company's settings (the
// NF-e row NFCom shares), runs one step and frees it.
//
// The issue road: the document filled, signed and validated, the invoice put in "99"
// with the signed text kept as kind 3 in one transaction before it is sent, the
// authority's synchronous answer judged by its code (never by its text) and recorded
// on the invoice. Only an answer that refuses the document itself takes the invoice
// back to "98"; a failure once the document may have reached the authority (no
// answer, a dropped connection, a record the database refused) leaves it in "99" as it
// was, and the next send or query asks the authority for the key first and records
// what it holds, so a document is never issued twice. The authorisation (status, key,
// protocol, kind 1 and dsxml) and the denial (kind 1, the invoice cancelled as "04")
// are each written in one transaction. One workstation sends an invoice at a time.
// After the authorisation the DANFCom is printed and the document e-mailed; a failure
// there leaves the authorisation recorded.
//
// The back office: the query that reconciles the invoice with the authority, the
// cancellation (kind 2, the cancellation data and "02" in one transaction), the
// service status, the local validation, printing, PDF and XML exports and e-mail of
// the stored documents, and the events every invoice's document offers: the
// correction letter (on the event road, as the NF-e's) with its print, PDF and e-mail,
// and the recipient's manifestation. The NFCom layout has neither of these two
// events: the component refuses them before anything is signed, and nothing is
// recorded.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/datetime.h"
#include "invoicing/invoices/orm/saida.h"

namespace orvane::dfe::nfcom {
class TZAZiNFCom;
class TNotaFiscal;
}  // namespace orvane::dfe::nfcom

namespace orvane::platform::db {
class Dataset;
}

namespace orvane::einvoice {
struct TRecordManifestarDFE;
}

namespace orvane::einvoice::nfcom {

using ::orvane::dfe::nfcom::TZAZiNFCom;
using ::orvane::dfe::nfcom::TNotaFiscal;

class TControllerFaturamentoNFCOM {
 public:
  // A worker with its own component configured from the company's settings; it warns
  // when the certificate is about to expire and in homologation.
  TControllerFaturamentoNFCOM();
  ~TControllerFaturamentoNFCOM();
  TControllerFaturamentoNFCOM(const TControllerFaturamentoNFCOM&) = delete;
  TControllerFaturamentoNFCOM& operator=(const TControllerFaturamentoNFCOM&) = delete;

  // ---- the issue road
  // Fills, signs and validates the document, shows its key and previews it.
  static void Validar(std::int32_t acdsaida);
  // Sends the invoice; `aboautomatico` adjusts differing receivables without asking
  // and prints and mails nothing. True when this call recorded an authorisation.
  // Refused while another workstation sends or queries the invoice.
  static bool Enviar(std::int32_t acdsaida, bool aboautomatico);
  // The query that records what the authority holds (authorised, denied, cancelled,
  // not there, under another key). With `amensagem` the notices go into the list;
  // `aboexibirchave` shows the key and the answer and asks before recording.
  static void Consulta(std::int32_t acdsaida, std::vector<std::string>* amensagem, bool aboexibirchave);
  // The invoice's document as the component holds it.
  static std::string ExibirXML(std::int32_t acdsaida);
  static void StatusServico();
  // Refuses deleting an invoice whose document went to the authority in production.
  static void verificarSeNotaJaFoiEnviada(std::int32_t acdsaida);

  // ---- the stored documents
  // The invoice's authorised text (kind 1) loaded into the component; also true
  // without one while the invoice is in "99".
  static bool CarregarXML(invoicing::TSaida& asaida, TZAZiNFCom& anfcom);
  // The offline document ("96") as signed (kind 3); false for another status.
  static bool CarregarXMLofflINE(invoicing::TSaida& asaida, TZAZiNFCom& anfcom);
  static bool carregarxml(TZAZiNFCom& anfcom, const std::string& xml);

  // ---- cancellation, prints, exports and e-mail
  // The cancellation event with a justification asked in the event-text dialog; on
  // 135 the answer (kind 2), the cancellation data and "02" are recorded together.
  // True when the authority registered it.
  static bool cancelar_nfcom(std::int32_t acdsaida);
  // The invoice's DANFCom, its offline document, or the invoice report.
  static void ImprimirSaida(std::int32_t acdsaida);
  // The DANFCom PDF into a folder the person chooses.
  static void GerarPDF(std::int32_t acdsaida);
  static void ExportarXML(std::int32_t acdsaida);
  static void ExportarXMLCancel(std::int32_t acdsaida);
  // The XML of the listed invoices (the cancellation answer where there is one),
  // read in blocks of at most 1,500 codes (their sizes appended to `blocos`).
  static bool Exportarxml(const std::filesystem::path& path, const std::vector<std::int64_t>& lista,
                          std::vector<std::size_t>* blocos = nullptr);
  // The PDFs of the listed authorised invoices, in blocks of at most 1,500 codes.
  static bool exportarpdf(const std::filesystem::path& path, const std::vector<std::int64_t>& lista,
                          std::vector<std::size_t>* blocos = nullptr);
  // Sends nothing for model 62 (the road of the NF-e entry of the same name).
  static void EnviarEmail(std::int32_t acdsaida);
  // The NFCom's XML (and its PDF when the company sends PDFs) to the recipient.
  static void EnviarEmailDestinatario(std::int32_t acdsaida);
  // The NFCom's XML and PDF in the e-mail composer, under the invoice type's title
  // and subject filled from `qry`'s current row.
  static void EnviarEmailNFE(std::int32_t acdsaida, const platform::db::Dataset& qry);
  // The same with the slip PDF of every receivable of the invoice attached.
  static void EnviarEmailNFEBoleto(std::int32_t acdsaida, const platform::db::Dataset& qry);
  // The DANFCom PDF to attach to an e-mail, in the user's temporary folder: only when
  // the company sends PDFs, the recipient takes them and the DANFCom can be printed.
  static std::string CaminhaoArquivoPDF(invoicing::TSaida& asaida, TZAZiNFCom& anfcom, bool boquebra);

  // ---- correction letters, the portal and the recipient's manifestation
  // A correction letter: asked, sent on the event road, recorded, printed and
  // offered by e-mail; a tenth letter is refused.
  static void CartaCorrecao(std::int32_t acdsaida);
  // Offers to e-mail the letter `acdcartacorrecao` of the invoice.
  static void EnviarEmailCartaCorrecao(std::int32_t acdsaida, std::int32_t acdcartacorrecao);
  static void Enviar_emailcartacorrecao(std::int64_t anusaida, const std::vector<std::string>& filename,
                                        const std::string& email1);
  // The letter's event form, previewed and printed, or as PDF into a chosen folder.
  static void ImprimirCartaCorrecao(std::int32_t acdsaida, const std::string& dsxml);
  static void GerarPDFCartaCorrecao(std::int32_t acdsaida, const std::string& adsxml);
  // The key to the clipboard and the public consultation page in the browser.
  static void ConsultarReceita(std::int32_t acdsaida);
  // The recipient's manifestation on a received key: the event recorded with the
  // answer and the key's status moved when the authority registered it.
  static bool ManifestarDFE(TRecordManifestarDFE& registro);

  // ---- printing and PDF without a worker
  // The authorised document of the invoice (cancelled mark for "02"); true.
  static bool ImprimirDanfe(const std::string& cdsaida, bool boshowdialog, bool bomostrarview);
  // The PDF of one NFCom text into the folder; true.
  static bool exportarpdf(const std::filesystem::path& path, const std::string& adsxml);
  // The PDFs of the authorised NFCom issued in the period (of the customer when
  // given); true.
  static bool exportarpdfNFE(const std::filesystem::path& path, core::Date dti, core::Date dtf,
                             const std::string& cdcliente);

  // The invoice's NFCom on the issuing road (issue_road.h).
  class Estrada;
  // A correction letter of the invoice's NFCom on the event road.
  class Carta;

  std::string fexibe;
  std::unique_ptr<invoicing::TSaida> fsaida;
  std::unique_ptr<TZAZiNFCom> fZAZiNFCOM;

 private:
  void carregar(std::int32_t acdsaida);
  void recarregar();
  // The document filled from the invoice; with `ensaio` (a validation, the XML shown)
  // nothing is written: the receivables are not adjusted, no bank-slip number is taken.
  void prepararNFCom(bool automatico, bool ensaio = false);
  void conferirDuplicatas(bool automatico);
  void refazerDuplicatas();
  void regerarNFCom(bool automatico, bool ensaio = false);
  void posEnvio(bool automatico);
  void consultarNota(bool interativo, std::vector<std::string>* mensagens);
  // The authorisation in one transaction.
  void gravarAutorizacao(TNotaFiscal& nota);
  // The denial in one transaction: the invoice cancelled in the system as "04" with
  // the key and the document with its protocol as kind 1.
  void gravarDenegacao(TNotaFiscal& nota);
  void imprimir(bool previa);
  void emailDestinatario();
  bool cancelar();
  void cartaCorrecao();
  void emailCartaCorrecao(std::int32_t acdcartacorrecao);
  void carregarCarta(const std::string& dsxml);
  static void emailNFE(std::int32_t acdsaida, const platform::db::Dataset& qry, bool boletos);
};

// The 44 digits of a valid access key named in a reason ("[chNFCom:3525...]");
// empty when it names none.
std::string ChaveNFComDoMotivo(const std::string& motivo);

}  // namespace orvane::einvoice::nfcom
