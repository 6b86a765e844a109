#pragma once
// The NFS-e operations on a service invoice (model "98"): each class operation makes
// a worker with its own NFS-e component and DANFSe configured from the company's
// settings, runs one step and frees it.
//
// The send fills the RPS (or national DPS) from the invoice, sends it to the
// municipality's provider and records the NFS-e it returned: its number and key on
// the invoice, the document as kind 1 of the XML store, exactly as received. An
// answer that could not be read leaves the invoice as it was; the next send asks the
// provider for the note first (the national provider does it by the DPS id). Where
// the provider gives only a protocol (the NFS-e coming from the return file the status
// query names), the protocol is kept on the invoice until the file is processed.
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
  // `silencioso` nothing is printed and the answer is not shown. A lost connection
  // asks whether to send again; a batch still being processed asks whether to query
  // it; any other refusal, with `consultarFalha`, asks the provider for the note by
  // its RPS before giving up.
  static bool Enviar(std::int32_t cdsaida, bool silencioso = false, bool consultarFalha = false);
  // Sends the invoice and shows the answer (unless silent), nothing more: no retry and
  // nothing recorded; the NFS-e is fetched later with ConsultarNFSEporRPS. The
  // billing run sends its invoices so. Always false.
  static bool EnviarSomente(std::int32_t cdsaida, bool silencioso);
  // Asks the provider for the invoice's NFS-e by its RPS and records it. Not found,
  // the invoice goes back to not sent ("98") and, with `reenviar`, the person is asked
  // whether to send it again.
  static bool ConsultarNFSEporRPS(std::int32_t cdsaida, bool silencioso = false, bool reenviar = false);
  // Asks the provider to cancel the invoice's NFS-e: the national standard registers
  // the cancellation event and the invoice becomes cancelled ("02"); a municipal
  // provider's answer does so only when it confirms the cancellation (its situation
  // "Cancelado"), else the record is left as it was.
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

 private:
  bool enviar(std::int32_t cdsaida, bool silencioso, bool consultarFalha);
  // The send itself, up to the answer shown; false when the invoice is missing.
  bool transmitir(std::int32_t cdsaida, bool silencioso);
  // Refuses, naming it as the provider does, a credential the provider reads that the
  // company's settings leave empty.
  void exigirCredenciais();
  // The session token of a family that asks for one, when none is held; false (with the
  // answer shown) when the municipality gives none.
  bool obterToken(bool silencioso);
  // The NFS-e number of the family that hands it out before the send (Prescon) put on
  // the note; false (with the answer shown) when the municipality gives none.
  bool obterProximoNumero(bool silencioso);
  // The NFS-e of a family whose send answers only its number and authentication code
  // (Prescon): the note takes both and the document comes from the query by that code;
  // true when the first note then holds the authorised NFS-e, else the code is kept.
  bool buscarPorCodigo(bool silencioso);
  // Whether the invoice keeps the authentication code of a Prescon send whose NFS-e page
  // was not had (in its receipt column): its query goes by that code.
  bool codigoGuardado() const;
  // The authorised NFS-e a query left among the component's notes moved to the first
  // note; false when there is none.
  bool adotarAutorizada();
  bool consultar(std::int32_t cdsaida, bool silencioso, bool reenviar);
  // Whether the city's provider reaches the NFS-e only from the send's protocol (status
  // query, then the download of the return file it names).
  bool retornoPorProtocolo() const;
  // That chain for the component's first note: the NFS-e recorded (true); a file not
  // processed yet keeps the protocol on the invoice, which waits for the next send or
  // query; a file with errors drops it, the invoice to be sent again.
  bool seguirProtocolo(const std::string& protocolo, bool silencioso);
  void guardarProtocolo(const std::string& protocolo);
  // The NFS-e of the component's first note recorded on the invoice.
  void gravar();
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
  static bool email(std::int32_t cdsaida, const platform::db::Dataset& qry, bool boletos);

  std::unique_ptr<invoicing::TSaida> fsaida;
  std::unique_ptr<dfe::nfse::TZAZiNFSeX> fnfse;
  std::unique_ptr<printforms::TZAZiNFSeXDANFSeFR> fdanfse;
};

}  // namespace orvane::einvoice
