#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

#include "dfe/common/xmlwriter.h"
#include "dfe/cte/events/evento.h"
#include "platform/dfe/timezone.h"

namespace orvane::platform::dfe {
class XmlSigner;
}

namespace orvane::dfe::cte {

struct TInfEventoCollectionItem {
  TInfEvento InfEvento;
  TSignature signature;
  TRetInfEvento RetInfEvento;
  std::string XML;
};
using TInfEventoCollection = TZAZiObjectList<TInfEventoCollectionItem>;

// A batch of CT-e events: writes the request document eventoCTe of the first event
// (with the detail group of its kind), signs it, names its file, and loads events back
// from stored XML and from the INI description of a batch. Content problems never stop
// the writing: they become alert lines.
class TEventoCTe : public ZERUdOveRuzize {
 public:
  TEventoCTe();

  std::int64_t idLote = 0;
  TInfEventoCollection Evento;
  std::string Versao = "4.00";
  TVersaoCTe VersaoDF = TVersaoCTe::ve400;
  ZERUdOveRuzizeOptions Opcoes;
  platform::dfe::TimeZoneConf TimeZone;
  std::string XmlEnvio;

  // Replaces the batch with copies of the given events.
  void setEvento(const TInfEventoCollection& l) { Evento = l; }
  // Writes the first event into XmlEnvio (no line breaks) and stores its Id; true.
  bool GerarXml();
  // Signs infEvento of the last document (URI "#" + Id), keeps the values in the first
  // event's signature and rewrites XmlEnvio. Raises platform::dfe::DfeError.
  void Assinar(const platform::dfe::XmlSigner& signer);
  // The file name of an event document of the kind; raises EventoException for kinds a
  // CT-e event never has.
  std::string ObterNomeArquivo(TZAZiTipoEvento tpEvento) const;

  // Appends one event read from an eventoCTe, evento or procEventoCTe text (also when
  // the reading fails) and returns whether it was read.
  bool LerXMLFromString(const std::string& xml);
  // The same from a file; a missing file raises.
  bool LerXML(const std::filesystem::path& caminhoArquivo);
  // Clears the batch and fills it from an INI text or the path of an INI file.
  bool LerFromIni(const std::string& iniTextoOuArquivo);

 private:
  friend class EventoCTeWriterImpl;
  // The text without its line breaks.
  static std::string semQuebras(const std::string& text);
};

}  // namespace orvane::dfe::cte
