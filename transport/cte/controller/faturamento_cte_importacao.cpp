// An authorised CT-e attached to its record from an XML file.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/arquivo.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "dfe/cte/component.h"
#include "session/company/orm/empresa.h"
#include "persistence/sessioncontext.h"
#include "platform/dfe/xml.h"
#include "transport/cte/controller/faturamento_cte.h"
#include "transport/cte/orm/cte.h"

namespace orvane::transport {

namespace c = ::orvane::dfe::cte;
using persistence::session;

namespace {

// Keeps digits and capital letters, so "12.AB/3-4" compares as "12AB34". Lower-case letters are
// dropped like punctuation, which is why the company's number is raised to capitals before it gets
// here.
std::string importacaoCnpj(const std::string& t) {
  std::string r;
  for (char ch : t)
    if ((ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z')) r += ch;
  return r;
}

}  // namespace

bool TControllerFaturamentoCTe::ImportarXML(std::int32_t acdcte) {
  TControllerFaturamentoCTe w;
  const auto arquivo = session().interaction().chooseOpenFile("Importar XML", "XML (*.xml)");
  if (!arquivo) throw core::ValidationError("Não foi possível realizar a leitura do arquivo.");
  if (arquivo->empty()) return false;
  w.carregar(acdcte);
  TCte& t = *w.fcte;
  if (!t.nuchavenfe.empty()) throw core::ValidationError("Conhecimento já foi enviad0.");
  // A file larger than any CT-e is not read into memory.
  std::error_code ec;
  // The error_code form does not throw when the size cannot be read. The import then goes on, and
  // the bounded read below still enforces the same limit.
  const std::uintmax_t tamanho = std::filesystem::file_size(*arquivo, ec);
  if (!ec && tamanho > platform::dfe::ParseLimits{}.maxBytes)
    throw core::ValidationError("O arquivo tem " + std::to_string(tamanho) + " bytes, mais do que um CT-e.");
  std::ifstream in(*arquivo, std::ios::binary);
  std::string texto;
  if (!core::lerFluxoAte(in, platform::dfe::ParseLimits{}.maxBytes, texto))
    throw core::ValidationError("O arquivo tem mais de " + std::to_string(platform::dfe::ParseLimits{}.maxBytes) +
                                " bytes, mais do que um CT-e.");
  if (!in.good() && !in.eof()) throw core::ValidationError("Não foi possível carregar o arquivo xml.");
  w.FZAZiCTe->Conhecimentos.Clear();
  try {
    // The text search turns away a file without the cteProc wrapper before it is parsed. The empty
    // message thrown here is never shown: the catch below replaces it, and whatever the parser
    // throws, with one message for the user.
    if (texto.find("cteProc") == std::string::npos || !w.FZAZiCTe->Conhecimentos.LoadFromString(texto))
      throw core::ValidationError("");
  } catch (const std::exception&) {
    throw core::ValidationError("O arquivo não é um CT-e autorizado (cteProc).");
  }
  if (w.FZAZiCTe->Conhecimentos.Count() != 1) throw core::ValidationError("O arquivo deve conter um só CT-e.");
  c::Conhecimento& doc = w.FZAZiCTe->Conhecimentos.Items(0);
  const c::TCTe& x = doc.CTe();
  const c::TProcCTe& p = x.procCTe;
  if (!doc.Confirmado() || p.nProt.empty())
    throw core::ValidationError("O arquivo não traz a autorização do CT-e (protocolo com situação 100 ou 150).");
  // The protocol may carry the key with the "CTe" prefix. The prefix is cut before the comparison,
  // and the bare key is also what gets stored.
  std::string chave = p.chCTe;
  if (core::startsWithIgnoreCase(chave, "cte")) chave = chave.substr(3);
  if (chave != doc.NumID()) throw core::ValidationError("O protocolo do arquivo é de outro CT-e.");
  // The digests are compared when both are present; a file that lacks one of them goes on to the
  // signature check.
  if (!p.digVal.empty() && !x.signature.DigestValue.empty() && !core::equalsIgnoreCase(p.digVal, x.signature.DigestValue))
    throw core::ValidationError("O protocolo do arquivo não é o deste documento (DigestValue não confere).");
  if (!doc.VerificarAssinatura())
    throw core::ValidationError("A assinatura do CT-e do arquivo não confere.\r" + doc.ErroValidacao());
  if (importacaoCnpj(x.emit.CNPJ) != importacaoCnpj(core::upperAscii(sessaoCte().Empresa().nucnpj)))
    throw core::ValidationError("O CT-e do arquivo não foi emitido pela empresa.");
  // The series row is loaded first because the document is compared with the series' printed
  // number, not with its code. That number is text, so "001" is read as 1 and matches series 1 in
  // the file.
  if (t.cdserie != 0) t.serie.Select(t.cdserie);
  if (x.ide.nCT != t.nucte || x.ide.serie != std::atoi(t.serie.nuserie.c_str()))
    throw core::ValidationError("O CT-e do arquivo (número " + std::to_string(x.ide.nCT) + ", série " +
                                std::to_string(x.ide.serie) + ") não é o CT-e " + std::to_string(t.nucte) +
                                " da série " + t.serie.nuserie + ".");
  // Reached once the checks above have passed. XML, key, protocol and status "00" are written by a
  // single statement, so the record cannot end up with some of them and not the others. The key
  // stored here is what makes a second import stop at the nuchavenfe test.
  session().confire().execute(
      "update cte set dsxml = :x, nuchavenfe = :k, nuprotocolo = :p, nustdocumento = '00' where cdempresa = :e and "
      "cdcte = :c",
      {{"x", TratarXML(doc.XMLOriginal())}, {"k", chave}, {"p", p.nProt}, {"e", t.cdempresa}, {"c", t.cdcte}});
  return true;
}

}  // namespace orvane::transport
