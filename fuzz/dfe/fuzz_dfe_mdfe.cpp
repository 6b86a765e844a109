// Outside XML reaching the MDF-e reader and the MDF-e answer readers: anything is read
// or refused with a message; what was read writes out, the writer's text always reads
// back, and from the second round on reading and writing again changes nothing; the
// answer readers return true or false and never raise; no crashes, hangs or leaks. INI
// text reaching the MDF-e INI reader is read or refused with a message; what was read
// writes out (under a valid key, which the layout does not read), and from the second
// round on reading and writing again changes nothing.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "dfe/mdfe/events/evento.h"
#include "dfe/mdfe/interchange/inireader.h"
#include "dfe/mdfe/interchange/iniwriter.h"
#include "dfe/mdfe/messages/respostas.h"
#include "dfe/mdfe/xml/reader.h"
#include "dfe/mdfe/xml/writer.h"
#include "platform/dfe/checks.h"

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

bool lerIni(mdfe::TMDFe& doc, const std::string& text) {
  mdfe::TMDFeIniReader r(doc);
  try {
    return r.LerIni(text);
  } catch (const std::exception& e) {
    if (std::string_view(e.what()).empty()) __builtin_trap();
    return false;
  }
}

std::string gravarIni(mdfe::TMDFe& doc) {
  static const std::string id =
      "MDFe" + orvane::platform::dfe::montarChaveAcesso(35, 26, 3, "12345678000195", 58, 1, 1, 1, 10000007);
  doc.infMDFe.Id = id;
  try {
    return mdfe::TMDFeIniWriter(doc).GravarIni();
  } catch (const std::exception& e) {
    // Only a list longer than its index is refused.
    if (std::string_view(e.what()).find("membros no grupo") == std::string_view::npos) __builtin_trap();
    return {};
  }
}

void ini(const std::string& input) {
  mdfe::TMDFe first;
  if (!lerIni(first, input)) return;
  std::string once = gravarIni(first);
  if (once.empty()) return;
  mdfe::TMDFe second;
  if (!lerIni(second, once)) __builtin_trap();
  std::string twice = gravarIni(second);
  mdfe::TMDFe third;
  if (!lerIni(third, twice)) __builtin_trap();
  if (gravarIni(third) != twice) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string input(reinterpret_cast<const char*>(data), size);
  if (input.find('[') != std::string::npos && input.find(']') != std::string::npos &&
      input.find('=') != std::string::npos)
    ini(input);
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
