#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "dfe/nfe/events/evento.h"
#include "dfe/nfe/xml/writer.h"
#include "platform/dfe/timezone.h"
#include "platform/dfe/xml.h"

namespace orvane::platform::dfe {
class XmlSigner;
}

namespace orvane::dfe::nfe {

// One batch of NF-e events: writes the envEvento message (one evento per event, with
// the detail group of its type), reads stored events back (evento, envEvento,
// procEventoNFe, NFeDFe) and fills a batch from the INI or JSON interchange forms.
// The writer never refuses data: problems become alerts and the message is written.
class TEventoNFe {
 public:
  TEventoNFe();
  ~TEventoNFe();
  TEventoNFe(const TEventoNFe&) = delete;
  TEventoNFe& operator=(const TEventoNFe&) = delete;

  std::int64_t idLote = 0;
  TInfEventoCollection Evento;
  std::string Versao = "1.00";
  TNFeXmlWriterOptions Opcoes;
  platform::dfe::TimeZoneConf TimeZone;
  std::string XmlEnvio;

  // Builds the message into XmlEnvio (line breaks removed) and stores each event's
  // computed Id in its `id`; always true. The alerts of the run are in ListaDeAlertas.
  bool GerarXml();
  const std::vector<std::string>& ListaDeAlertas() const;
  // The message of the last GerarXml, for signing in place.
  platform::dfe::XmlDocument& Document() { return document_; }
  // Signs every evento of the last message on its infEvento, copies the signature
  // values into the events and rewrites XmlEnvio. Raises platform::dfe::DfeError.
  void Assinar(const platform::dfe::XmlSigner& signer);
  // The file name of a batch of the type; raises EventoException for other types.
  std::string ObterNomeArquivo(TZAZiTipoEvento tpEvento) const;

  // Appends one event read from the text (also when reading fails) and returns whether
  // the text could be read.
  bool LerXMLFromString(const std::string& xml);
  // The same from a file; a file that cannot be opened raises before anything is added.
  bool LerXML(const std::filesystem::path& caminhoArquivo);

  // Clear the batch and fill it from an INI text or an INI file; with `cce` every event
  // is a correction letter. Raise EZAZiException on a text or file that cannot be read;
  // a refused text leaves the batch as it was.
  bool LerFromIni(const std::string& iniText, bool cce = false);
  bool LerFromIniArquivo(const std::filesystem::path& file, bool cce = false);
  // Fill the batch from a JSON text or a JSON file; raise EZAZiException on a text that
  // is no JSON object holding envEvento and its evento array, or whose values do not fit
  // (the batch is then left as it was).
  bool LerFromJSON(const std::string& jsonText);
  bool LerFromJSONArquivo(const std::filesystem::path& file);

 private:
  friend class EventoWriterImpl;
  TNFe fieldsModel_;
  std::unique_ptr<TNFeXmlWriter> fields_;
  platform::dfe::XmlDocument document_;
};

}  // namespace orvane::dfe::nfe
