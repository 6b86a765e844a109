// Answers of the distribution service: the answer text itself, and the same bytes as
// the compressed content of a docZip item (gzip, zlib, a zip archive or plain text).
// The reader gives true or false, every item keeps a name inside its folder or none,
// and nothing crashes, hangs or leaks.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "dfe/common/distdfe.h"
#include "platform/dfe/crypto.h"

namespace d = orvane::dfe;

namespace {

void ler(const std::string& texto) {
  d::TRetDistDFeInt r("NFe");
  r.PastaDoItem = [](const d::TdocZipCollectionItem&) { return std::filesystem::path("/pasta"); };
  r.XmlRetorno = texto;
  bool ok = r.LerXml();
  if (!ok && r.ErroLeitura.empty()) __builtin_trap();
  for (const auto& item : r.docZip) {
    if (item.NomeArq.empty()) continue;
    std::filesystem::path p(item.NomeArq);
    if (p.parent_path() != "/pasta" || p.filename().string().find("..") != std::string::npos) __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string input(reinterpret_cast<const char*>(data), size);
  ler(input);
  for (const char* schema : {"resNFe_v1.01.xsd", "procNFe_v4.00.xsd", "procEventoNFe_v1.00.xsd", "resEvento_1.01.xsd"})
    ler(std::string("<retDistDFeInt xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.01\"><tpAmb>2</tpAmb>"
                    "<verAplic>1</verAplic><cStat>138</cStat><xMotivo>x</xMotivo><dhResp>2026-12-18T10:00:00-03:00"
                    "</dhResp><ultNSU>000000000000001</ultNSU><maxNSU>000000000000001</maxNSU><loteDistDFeInt>"
                    "<docZip NSU=\"000000000000001\" schema=\"") +
        schema + "\">" + orvane::platform::dfe::base64Encode(input) + "</docZip></loteDistDFeInt></retDistDFeInt>");
  return 0;
}
