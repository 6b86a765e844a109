// Outside XML reaching the NFCom reader and the NFCom answer readers: anything is read
// or refused with a message; what was read writes out, the writer's text always reads
// back, and from the second round on reading and writing again changes nothing; the
// answer readers return true or false and never raise; no crashes, hangs or leaks. INI
// text reaching the NFCom INI reader is read or refused with a message; what was read
// writes out (under a valid key, which the layout does not read), and from the second
// round on reading and writing again changes nothing.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "dfe/nfcom/events/evento.h"
#include "dfe/nfcom/interchange/ini.h"
#include "dfe/nfcom/xml/reader.h"
#include "dfe/nfcom/xml/writer.h"
#include "platform/dfe/checks.h"

namespace nfcom = orvane::dfe::nfcom;

namespace {

bool ler(nfcom::TNFCom& doc, const std::string& text) {
  nfcom::TNFComXmlReader r(&doc);
  r.Arquivo = text;
  try {
    return r.LerXml();
  } catch (const std::exception& e) {
    if (std::string_view(e.what()).empty()) __builtin_trap();
    return false;
  }
}

std::string escrever(nfcom::TNFCom& doc) {
  nfcom::TNFComXmlWriter w(doc);
  // A drawn code would change the key between rounds.
  if (doc.Ide.cNF == 0 || doc.Ide.cNF == -1) doc.Ide.cNF = 1234568;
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

bool lerIni(nfcom::TNFCom& doc, const std::string& text) {
  nfcom::TNFComIniReader r(doc);
  try {
    return r.LerIni(text);
  } catch (const std::exception& e) {
    if (std::string_view(e.what()).empty()) __builtin_trap();
    return false;
  }
}

std::string gravarIni(nfcom::TNFCom& doc) {
  static const std::string id =
      "NFCom" + orvane::platform::dfe::montarChaveAcesso(35, 25, 3, "12345678000195", 62, 1, 1, 1, 1234568);
  doc.infNFCom.ID = id;
  try {
    return nfcom::TNFComIniWriter(doc).GravarIni();
  } catch (const std::exception& e) {
    // Only a list longer than its index and a version other than 1.00 are refused.
    std::string_view m = e.what();
    if (m.find("membros no grupo") == std::string_view::npos && m.find("TVersaoNFCom") == std::string_view::npos)
      __builtin_trap();
    return {};
  }
}

void ini(const std::string& input) {
  nfcom::TNFCom first;
  if (!lerIni(first, input)) return;
  std::string once = gravarIni(first);
  if (once.empty()) return;
  nfcom::TNFCom second;
  if (!lerIni(second, once)) __builtin_trap();
  std::string twice = gravarIni(second);
  nfcom::TNFCom third;
  if (!lerIni(third, twice)) __builtin_trap();
  if (gravarIni(third) != twice) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string input(reinterpret_cast<const char*>(data), size);
  if (input.find('[') != std::string::npos && input.find(']') != std::string::npos &&
      input.find('=') != std::string::npos)
    ini(input);
  resposta<nfcom::TRetEventoNFCom>(input);
  resposta<nfcom::TRetConsSitNFCom>(input);
  {
    nfcom::TEventoNFCom h;
    try {
      h.LerXMLFromString(input);
    } catch (...) {
      __builtin_trap();
    }
    if (h.Evento.Count() != 1) __builtin_trap();
  }

  nfcom::TNFCom first;
  if (!ler(first, input)) return 0;
  std::string once = escrever(first);
  nfcom::TNFCom second;
  if (!ler(second, once)) __builtin_trap();
  std::string twice = escrever(second);
  nfcom::TNFCom third;
  if (!ler(third, twice)) __builtin_trap();
  if (escrever(third) != twice) __builtin_trap();
  return 0;
}
