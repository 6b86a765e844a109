// Outside XML reaching the CT-e reader: anything is read or refused with a message;
// what was read writes out, the writer's text always reads back, and from the second
// round on reading and writing again changes nothing; no crashes, hangs or leaks. (The
// first round may still change the text: a value the layout does not carry, such as
// the 2.00 taker's registration indicator that decides ICMSUFFim, is lost once.) The
// same text goes to the CT-e event and answer readers, which never raise, and to the
// request writer over the event they read.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "dfe/cte/events/eventocte.h"
#include "dfe/cte/events/retevento.h"
#include "dfe/cte/interchange/inireader.h"
#include "dfe/cte/interchange/iniwriter.h"
#include "dfe/cte/xml/reader.h"
#include "dfe/cte/xml/writer.h"
#include "platform/dfe/checks.h"

namespace cte = orvane::dfe::cte;

namespace {

// Reads the text; false when it is refused (with a message, as it must be).
bool ler(cte::TCTe& doc, const std::string& text) {
  cte::TCTeXmlReader r(&doc);
  r.Arquivo = text;
  try {
    return r.LerXml();
  } catch (const std::exception& e) {
    if (std::string_view(e.what()).empty()) __builtin_trap();
    return false;
  }
}

std::string escrever(cte::TCTe& doc) {
  cte::TCTeXmlWriter w(doc);
  w.GerarXml();
  return w.XmlText();
}

}  // namespace

// The event and answer readers never raise; an event read writes out as a request.
void eventos(const std::string& input) {
  cte::TRetEventoCTe r;
  r.XmlRetorno = input;
  r.LerXml();
  cte::TRetConsSitCTe s("4.00");
  s.XmlRetorno = input;
  s.LerXml();
  cte::TEventoCTe ev;
  ev.LerXMLFromString(input);
  ev.GerarXml();
  // INI text only: anything else would be taken as a path.
  if (input.find('[') != std::string::npos && input.find(']') != std::string::npos &&
      input.find('=') != std::string::npos) {
    cte::TEventoCTe ini;
    try {
      ini.LerFromIni(input);
    } catch (const std::exception& e) {
      if (std::string_view(e.what()).empty()) __builtin_trap();
    }
    ini.GerarXml();
  }
}

// INI text reaching the CT-e INI reader: read or refused with a message; what was read
// writes out (under a valid key, which the layout does not carry), and from the second
// round on reading and writing again changes nothing.
bool lerIni(cte::TCTe& doc, const std::string& text) {
  cte::TCTeIniReader r(doc);
  try {
    return r.LerIni(text);
  } catch (const std::exception& e) {
    if (std::string_view(e.what()).empty()) __builtin_trap();
    return false;
  }
}

std::string gravarIni(cte::TCTe& doc) {
  static const std::string id =
      "CTe" + orvane::platform::dfe::montarChaveAcesso(35, 24, 5, "12345678000195", 57, 1, 1, 1, 10000007);
  doc.infCTe.Id = id;
  try {
    return cte::TCTeIniWriter(doc).GravarIni();
  } catch (const std::exception& e) {
    // Only a list longer than its index is refused.
    if (std::string_view(e.what()).find("membros no grupo") == std::string_view::npos) __builtin_trap();
    return {};
  }
}

void ini(const std::string& input) {
  cte::TCTe first;
  if (!lerIni(first, input)) return;
  std::string once = gravarIni(first);
  if (once.empty()) return;
  cte::TCTe second;
  if (!lerIni(second, once)) __builtin_trap();
  std::string twice = gravarIni(second);
  cte::TCTe third;
  if (!lerIni(third, twice)) __builtin_trap();
  if (gravarIni(third) != twice) __builtin_trap();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string input(reinterpret_cast<const char*>(data), size);
  eventos(input);
  ini(input);
  cte::TCTe first;
  if (!ler(first, input)) return 0;
  std::string once = escrever(first);
  cte::TCTe second;
  // The writer's own text is always read.
  if (!ler(second, once)) __builtin_trap();
  std::string twice = escrever(second);
  cte::TCTe third;
  if (!ler(third, twice)) __builtin_trap();
  if (escrever(third) != twice) __builtin_trap();
  return 0;
}
