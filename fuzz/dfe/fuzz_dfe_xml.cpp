// Outside XML reaching the schema check and the protocol join: anything is refused
// with a message or accepted, and nothing crashes, hangs or leaks.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "dfe/nfe/xml/procnfe.h"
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
  return 0;
}
