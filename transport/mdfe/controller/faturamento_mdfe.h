#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace orvane::dfe::mdfe {
class TZAZiMDFe;
}

namespace orvane::transport {

class TMDFE;

// The stored text of an authorised document: the QR-code elements without their
// CDATA wrapper, their text escaped.
std::string SemCData(std::string xml);

// Issues the manifest of one record and keeps the record in step with the tax
// authority: send, query, cancel and close (events), import of an authorised
// XML, the service status and the check of manifests left open. Every class
// operation builds a worker that owns the record and one MDF-e component
// configured from the company's DF-e settings, runs one step and frees both.
//
// Results: true only when the authority authorised (100), or registered the
// cancellation or closing (135). A rejection whose motive starts "Rejeição"
// leaves status 1; a failure without a return code (time-out, dropped
// connection) leaves 99, and the next send queries the key first, so a manifest
// authorised meanwhile is stored instead of sent twice. Keys and protocols come
// from the answers' parsed fields.
class TControllerFaturamentoMDFE {
 public:
  TControllerFaturamentoMDFE();
  ~TControllerFaturamentoMDFE();

  static bool Enviar(std::int32_t cdmdfe);
  static bool Consultar(std::int32_t cdmdfe);
  static bool Cancelar(std::int32_t cdmdfe);
  static bool Encerrar(std::int32_t cdmdfe);
  // Reads an authorised MDF-e XML file chosen by the person into the record.
  static bool ImportarXML(std::int32_t cdmdfe);
  static bool ImportarXML(std::int32_t cdmdfe, const std::string& xml);
  static void StatusServico();
  // Fills, signs and validates the manifest, shows its key and offers the
  // DAMDFE of the validated document.
  static void Validar(std::int32_t cdmdfe);
  // The DAMDFE of the stored document, previewed.
  static void Imprimir(std::int32_t cdmdfe);
  // The DAMDFE of the stored document as PDF into a folder (asked when empty);
  // false when none was chosen.
  static bool GerarPDF(std::int32_t cdmdfe, const std::filesystem::path& pasta = {});
  // The stored document by e-mail to the addresses typed (one per line, or
  // separated by ";"; asked when empty), or to the senders of its CT-e.
  static void EnviarEmail(std::int32_t cdmdfe, const std::string& enderecos = {});
  static void EnviarEmailRemetente(std::int32_t cdmdfe);
  // The authorisation protocol of the stored document.
  static std::string NuprotocoloAautorizacaoFromXML(std::int32_t cdmdfe);
  // The manifest's own stored document (never its cancellation) into the folder,
  // named by its key, or by its number when it has none; false when it holds no
  // document. A file that cannot be written is refused with its name.
  static bool ExportarXML(std::int32_t cdmdfe, const std::filesystem::path& pasta);
  // The cancellation or closing event as stored, into the folder as "Cancelado"
  // or "Encerrado" and the key; false when the manifest holds none. A file that
  // cannot be written is refused with its name.
  static bool ExportarXMLCancelado(std::int32_t cdmdfe, const std::filesystem::path& pasta);
  static bool ExportarXMLEncerrado(std::int32_t cdmdfe, const std::filesystem::path& pasta);
  // Lists the authorised manifests 30 to 179 days old and offers to close them.
  static void VerificarMDFENaoEncerradoMais30Dias();

  // How a worker's component is configured; by default from the session's DF-e
  // settings. The program installs nothing else; a caller may add steps after it.
  using Configuracao = std::function<void(dfe::mdfe::TZAZiMDFe&)>;
  static void DefinirConfiguracao(Configuracao c);

 private:
  void ler(std::int32_t cdmdfe);
  bool carregarDocumento();
  // The stored document loaded for printing or mail ("MDF-e inexistente." with
  // `acao` when there is none).
  void carregarArmazenado(const std::string& acao);
  bool enviarEvento();
  bool enviar();
  bool passoConsulta(bool silencioso);
  bool cancelar();
  bool encerrar();
  // The manifest on the issuing road (einvoice/issue/controller/issue_road.h).
  class Estrada;
  // The closing on the event road.
  class Encerramento;
  void guardarAutorizacao(const std::string& chave);
  void guardarEncerramento(const std::string& protocolo, const std::string& xml);
  std::unique_ptr<TMDFE> mdfe_;
  std::unique_ptr<dfe::mdfe::TZAZiMDFe> comp_;
};

}  // namespace orvane::transport
