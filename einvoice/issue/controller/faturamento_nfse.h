#pragma once
// The NFS-e operations on a service invoice (model "98"): each class operation makes
// a worker with its own NFS-e component and DANFSe configured from the company's
// settings, runs one step and frees it.
//
// The send, the query and the cancellation go through the issuing road
// (faturamento_nfse_estrada.h): the RPS (or national DPS) message as it goes is kept
// with the invoice in "99" before it is sent; the NFS-e the municipality returned is
// recorded (its number and key on the invoice, the document as kind 1 of the XML
// store, exactly as received) in one transaction; an answer that says nothing (lost,
// empty, unreadable, a batch still being processed) leaves "99", and the next send or
// query asks the municipality by the RPS, the batch's protocol or the note's code
// first, so nothing is issued twice.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "core/datetime.h"
#include "invoicing/invoices/orm/saida.h"

namespace orvane::dfe::nfse {
enum class TMetodo : std::uint8_t;
class TZAZiNFSeX;
class TNFSeWebserviceResponse;
}  // namespace orvane::dfe::nfse
namespace orvane::printforms {
class TZAZiNFSeXDANFSeFR;
}
namespace orvane::platform::db {
class Dataset;
}

namespace orvane::einvoice {

class TControllerFaturamentoNFSE {
 public:
  // Sends the invoice and records its NFS-e; true when one was recorded. With
  // `silencioso` nothing is printed and neither the answer nor a notice is shown. A
  // note in "99" is asked for at the municipality first and its kept RPS goes again
  // only when the municipality has no record of it; a lost connection asks whether to
  // try again (asking first again). A note recorded or cancelled is refused. The third
  // argument is kept for the callers: a pending note is always asked for first.
  static bool Enviar(std::int32_t cdsaida, bool silencioso = false, bool consultarFalha = false);
  // The same without questions: the billing run sends its invoices so. Always false.
  static bool EnviarSomente(std::int32_t cdsaida, bool silencioso);
  // Asks the municipality for the invoice's NFS-e and records what it holds: a note in
  // "99" by its kept RPS (by the batch's protocol while it waits for one), any other by
  // its RPS. Not found, a note in "99" goes back to not sent ("98") and, with
  // `reenviar`, the person is asked whether to send it again; a failed query changes
  // nothing.
  static bool ConsultarNFSEporRPS(std::int32_t cdsaida, bool silencioso = false, bool reenviar = false);
  // Asks the municipality to cancel the invoice's NFS-e with what its family needs
  // (taken from the NFS-e as returned; a field it lacks is named before anything goes):
  // the national standard registers the cancellation event, a municipal family
  // answers; the invoice becomes cancelled ("02") with that answer (kind 2) in one
  // transaction. An answer lost is settled by the query of the note.
  static bool Cancelar(std::int32_t cdsaida);
  // The DANFSe of the stored NFS-e: printed, or written as "<key>-nfse.pdf" into the
  // folder (the user's own temporary folder when empty); the file written. Where the
  // municipality hands out the DANFSE itself (SigCorp, IPM) it is fetched from it by
  // the NFS-e's key instead, and opened in the desktop's viewer or copied into the
  // folder (the e-mail attaches that file); an answer that is no PDF is an error and no
  // file.
  static void Imprimir(std::int32_t cdsaida);
  static std::string ImprimirPDF(std::int32_t cdsaida, const std::filesystem::path& pasta = {});
  // The stored NFS-e as "<key>-nfse.xml" in the folder (the user's own temporary folder
  // when empty).
  static std::string ExportarXML(std::int32_t cdsaida, const std::filesystem::path& pasta = {});
  // The DANFSe PDF of every authorised service invoice of the company issued in the
  // period (of one customer when `cdcliente` is not empty), in code order, into the
  // folder; true when one was written.
  static bool exportarpdfnfse(const std::filesystem::path& pasta, const std::string& cdcliente, core::Date dti,
                              core::Date dtf);
  // The DANFSe PDF of the invoice into the folder when it is an authorised service
  // invoice; true when written.
  static bool exportarpdfnfse(const std::filesystem::path& pasta, std::int32_t cdsaida);
  // The e-mail composer with the invoice's parties, the type's title and subject
  // filled from `qry` (the invoice's row), the XML and the DANFSe PDF attached, and the
  // receivables' bank slips too with `boletos`. Without a stored NFS-e the person is
  // told (the bank-slip variant refuses) and nothing is composed.
  static bool EnviarEmailNFSE(std::int32_t cdsaida, const platform::db::Dataset& qry);
  static bool EnviarEmailNFSEBoleto(std::int32_t cdsaida, const platform::db::Dataset& qry);
  // The bank-slip variant as a billing run's e-mails send it: to `enderecos`
  // (";"-separated) instead of the invoice's parties when given, the slips in
  // the template `layout` of the settings, a receivable without a setting
  // taking `cdsetboleto`; sent at once with `direto`. The placeholders come
  // from the invoice's row.
  static bool EnviarEmailNFSEBoleto(const std::string& enderecos, std::int32_t cdsaida, bool direto,
                                    std::int32_t cdsetboleto, const std::string& layout);

  // A service invoice's XML text read into the component with the company's DF-e
  // settings applied (the list emptied first); false when the text could not be read
  // or holds no note, the caller telling the person.
  static bool CarregarXMLNFSE(const std::string& xml, dfe::nfse::TZAZiNFSeX& componente);
  // A municipal answer file read so: the lines that hold only a wrapper of the query
  // and synchronous-send answers are left out, the rest read into the component; the
  // text read, which is what gets stored. A text that cannot be read raises.
  static std::string CarregarXMLNFSEFileName(const std::filesystem::path& arquivo,
                                             dfe::nfse::TZAZiNFSeX& componente);

  TControllerFaturamentoNFSE();
  ~TControllerFaturamentoNFSE();
  TControllerFaturamentoNFSE(const TControllerFaturamentoNFSE&) = delete;
  TControllerFaturamentoNFSE& operator=(const TControllerFaturamentoNFSE&) = delete;

  dfe::nfse::TZAZiNFSeX& Componente() { return *fnfse; }

  // The invoice's NFS-e on the issuing road (faturamento_nfse_estrada.h).
  class Estrada;

 private:
  bool enviar(std::int32_t cdsaida, bool silencioso, bool oferecer);
  // The stored NFS-e printed after it was recorded: a failure is told, not raised.
  void imprimirRegistrada();
  // Refuses, naming it as the provider does, a credential the provider reads that the
  // company's settings leave empty.
  void exigirCredenciais();
  // The session token of a family that asks for one, when none is held; false (with the
  // answer shown) when the municipality gives none.
  bool obterToken(bool silencioso);
  // The NFS-e number of the family that hands it out before the send (Prescon) put on
  // the note; false (with the answer shown) when the municipality gives none.
  bool obterProximoNumero(bool silencioso);
  // Whether the city's provider carries the national documents (the national standard
  // or a provider's own interface on them): queried by the DPS id, cancelled by event.
  bool documentoNacional() const;
  // The answer report: the method, the request and answer values, the errors and
  // alerts and each note with its file. Shown to the person unless silent, a note's
  // file was saved, or the first error is one the caller asks about or expects.
  void mostrar(const dfe::nfse::TNFSeWebserviceResponse& r, dfe::nfse::TMetodo metodo, bool silencioso);
  void prepararDANFSe(const std::filesystem::path& pastaPdf);
  // Whether the city's provider gives the DANFSE of its NFS-e (SigCorp, IPM): a
  // municipal family that offers the DANFSE service.
  bool danfseDaPrefeitura() const;
  // The key of the stored NFS-e that DANFSE is asked by; empty when it carries none
  // (its DANFSe is then the program's own).
  std::string chaveDANFSEPrefeitura();
  // That DANFSE fetched by the key and saved by the component; the file saved.
  std::string obterDANFSEPrefeitura(const std::string& chave);
  // That DANFSE opened in the desktop's viewer (the file named when none opens).
  void abrirDANFSEPrefeitura(const std::string& chave);
  // The same after a send or query recorded the NFS-e: a refusal is told, not raised.
  void imprimirDaPrefeitura();
  // What the bank-slip variant adds to the NFS-e e-mail.
  struct EmailBoletos {
    std::string enderecos;
    bool direto = false;
    std::int32_t cdsetboleto = 0;
    std::string layout = "dsboleto";
  };
  static bool email(std::int32_t cdsaida, const platform::db::Dataset& qry, const EmailBoletos* boletos);

  std::unique_ptr<invoicing::TSaida> fsaida;
  std::unique_ptr<dfe::nfse::TZAZiNFSeX> fnfse;
  std::unique_ptr<printforms::TZAZiNFSeXDANFSeFR> fdanfse;
};

}  // namespace orvane::einvoice
