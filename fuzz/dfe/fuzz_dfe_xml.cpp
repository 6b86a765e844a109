// Outside XML reaching the schema check, the protocol join, the NF-e reader and the
// answer readers: anything is refused with a message or accepted, and nothing
// crashes, hangs or leaks.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "dfe/common/messages.h"
#include "dfe/common/retconsreci.h"
#include "dfe/nfe/events/retevento.h"
#include "dfe/nfe/messages/admcsc.h"
#include "dfe/nfe/messages/conssit.h"
#include "dfe/nfe/messages/inut.h"
#include "dfe/nfe/xml/procnfe.h"
#include "dfe/nfe/xml/reader.h"
#include "platform/dfe/schema.h"
#include "platform/dfe/xml.h"

namespace pd = orvane::platform::dfe;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static auto schema = pd::XmlSchema::load(std::string(ORVANE_SCHEMA_DIR) + "/nfe_v4.00.xsd");
  std::string_view input(reinterpret_cast<const char*>(data), size);
  // The first NUL splits the input into a document and a protocol.
  std::size_t cut = input.find('\0');
  std::string first(input.substr(0, cut));
  std::string second = cut == std::string_view::npos ? first : std::string(input.substr(cut + 1));

  pd::SchemaCheck check = schema->validate(first);
  if (!check.valid && check.message.empty()) __builtin_trap();

  try {
    auto doc = pd::XmlDocument::parseUntrusted(second);
    (void)doc.root().find("infProt").outerXml();
  } catch (const pd::XmlParseError&) {
  }

  orvane::dfe::nfe::TProcNFe proc;
  proc.XML_NFe = first;
  proc.XML_prot = second;
  proc.Versao = "4.00";
  bool joined = proc.GerarXML();
  if (joined == proc.Gerador.ArquivoFormatoXML.empty()) __builtin_trap();

  namespace nfe = orvane::dfe::nfe;
  // The reader either reads or raises with a message.
  nfe::TNFe model;
  nfe::TNFeXmlReader reader(&model);
  reader.Arquivo = first;
  try {
    reader.LerXml();
  } catch (const std::exception& e) {
    if (std::string_view(e.what()).empty()) __builtin_trap();
  }
  // The answer readers give true or false and raise nothing.
  nfe::TRetEventoNFe evento;
  evento.XmlRetorno = second;
  (void)evento.LerXml();
  nfe::TRetConsSitNFe sit("4.00");
  sit.XmlRetorno = second;
  (void)sit.LerXml();
  nfe::TinutNFe inut;
  (void)inut.LerXMLFromString(second);
  nfe::TRetAdmCSCNFCe csc;
  csc.XmlRetorno = second;
  (void)csc.LerXml();
  (void)nfe::TRetAdmCSCNFCe::MascararCSC(second);
  orvane::dfe::TRetConsReciDFe reci("NFe");
  reci.Leitor.Arquivo = second;
  (void)reci.LerXML();
  nfe::TRetInutNFe retInut;
  retInut.XmlRetorno = second;
  (void)retInut.LerXml();
  orvane::dfe::TRetConsStatServ status;
  status.XmlRetorno = second;
  (void)status.LerXml();
  orvane::dfe::TretEnvDFe envio;
  envio.XmlRetorno = second;
  (void)envio.LerXml();
  orvane::dfe::TRetConsCad cad;
  cad.XmlRetorno = second;
  (void)cad.LerXML();
  return 0;
}
