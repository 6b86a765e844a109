// Outside XML reaching the MDF-e reader and the MDF-e answer readers: anything is read
// or refused with a message; what was read writes out, the writer's text always reads
// back, and from the second round on reading and writing again changes nothing; the
// answer readers return true or false and never raise; no crashes, hangs or leaks.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "dfe/mdfe/events/evento.h"
#include "dfe/mdfe/messages/respostas.h"
#include "dfe/mdfe/xml/reader.h"
#include "dfe/mdfe/xml/writer.h"

namespace mdfe = orvane::dfe::mdfe;

namespace {

bool ler(mdfe::TMDFe& doc, const std::string& text) {
  mdfe::TMDFeXmlReader r(&doc);
  r.Arquivo = text;
  try {
    return r.LerXml();
  } catch (const std::exception& e) {
    if (std::string_view(e.what()).empty()) __builtin_trap();
    return false;
  }
}

std::string escrever(mdfe::TMDFe& doc) {
  mdfe::TMDFeXmlWriter w(doc);
  // A drawn code would change the key between rounds.
  if (doc.Ide.cMDF == 0 || doc.Ide.cMDF == -1) doc.Ide.cMDF = 12345670;
  w.GerarXml();
  return w.XmlText();
}

template <class R>
void resposta(const std::string& input) {
  R r;
  r.XmlRetorno = input;
  try {
    r.LerXml();
  } catch (...) {
    __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string input(reinterpret_cast<const char*>(data), size);
  resposta<mdfe::TRetEventoMDFe>(input);
  resposta<mdfe::TRetConsSitMDFe>(input);
  resposta<mdfe::TRetConsMDFeNaoEnc>(input);
  {
    mdfe::TEventoMDFe h;
    std::size_t antes = h.Evento.Count();
    bool ok = false;
    try {
      ok = h.LerXMLFromString(input);
    } catch (...) {
      __builtin_trap();
    }
    if (!ok && h.Evento.Count() != antes) __builtin_trap();
  }

  mdfe::TMDFe first;
  if (!ler(first, input)) return 0;
  std::string once = escrever(first);
  mdfe::TMDFe second;
  if (!ler(second, once)) __builtin_trap();
  std::string twice = escrever(second);
  mdfe::TMDFe third;
  if (!ler(third, twice)) __builtin_trap();
  if (escrever(third) != twice) __builtin_trap();
  return 0;
}
