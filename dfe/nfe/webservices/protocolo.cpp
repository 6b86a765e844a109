/*
 * Ties an authorization protocol to a loaded document: find the document by its key, check the
 * digest, copy the protocol's fields, build the processed XML and save it. The functions share no
 * state of their own; what they produce stays in the NotaFiscal they are given.
 */
#include "dfe/nfe/webservices/protocolo.h"

#include <fstream>

#include "core/text.h"
#include "dfe/nfe/component.h"
#include "platform/dfe/checks.h"

namespace orvane::dfe::nfe {

namespace pd = platform::dfe;

// The key may carry punctuation, which is dropped before comparing. The pointer refers to an item
// inside notas and must not be used once that item is gone; null means an empty key or no match.
NotaFiscal* NotaDaChave(TNotasFiscais& notas, const std::string& chave) {
  std::string digits = pd::lettersAndDigits(chave);
  if (digits.empty()) return nullptr;
  for (std::size_t i = 0; i < notas.Count(); ++i)
    if (notas.Items(i).NumID() == digits) return &notas.Items(i);
  return nullptr;
}

void ConferirDigest(const TZAZiNFe& nfe, const NotaFiscal& nota, const std::string& digVal) {
  // Without a digest in the protocol there is nothing to compare, so that case passes.
  if (!nfe.Configuracoes.Geral.ValidarDigest || digVal.empty()) return;
  if (!core::equalsIgnoreCase(digVal, nota.NFe().signature.DigestValue))
    throw EZAZiNFeException("DigestValue do documento " + nota.NumID() + " não confere.");
}

void CopiarProtocolo(NotaFiscal& nota, const ProtocoloNFe& p) {
  TProcNFe& d = nota.NFe().procNFe;
  d.tpAmb = p.tpAmb;
  d.verAplic = p.verAplic;
  d.chNFe = p.chNFe;
  d.dhRecbto = p.dhRecbto;
  // Cleared so that an offset from an earlier protocol does not stay beside the new time.
  d.dhRecbtoOffset.reset();
  d.nProt = p.nProt;
  d.digVal = p.digVal;
  d.cStat = p.cStat;
  d.xMotivo = p.xMotivo;
  d.cMsg = p.cMsg;
  d.xMsg = p.xMsg;
  d.XML_prot = p.xml;
}

void GerarNFeProc(TZAZiNFe& nfe, NotaFiscal& nota, const std::string& protocolo, const std::string& versao,
                  bool aspas) {
  std::string signedXml = nota.XMLAssinado();
  // The signed document goes inside another one, where an XML declaration is not allowed.
  if (std::size_t start = signedXml.find_first_not_of(" \t\r\n");
      start != std::string::npos && signedXml.compare(start, 5, "<?xml") == 0)
    signedXml = signedXml.substr(signedXml.find("?>", start) + 2);
  TProcNFe proc;
  proc.Gerador.FormatoAlerta = nfe.Configuracoes.Geral.FormatoAlerta;
  proc.TimeZone = nfe.Configuracoes.WebServices.TimeZoneConf;
  proc.XML_NFe = signedXml;
  // With aspas set, versao='4.00' becomes versao="4.00"; apostrophes inside values are replaced as
  // well.
  proc.XML_prot = aspas ? core::replaceAll(protocolo, "'", "\"") : protocolo;
  proc.Versao = versao;
  if (!proc.GerarXML()) {
    std::string why;
    for (const auto& a : proc.Gerador.ListaDeAlertas) why += "\n" + a;
    throw EZAZiNFeException("Não foi possível montar a NF-e processada " + nota.NumID() + "." + why);
  }
  // Reached only when the XML was built, so a failure leaves the document's XML as it was.
  nota.SetXMLOriginal(proc.Gerador.ArquivoFormatoXML);
}

void SalvarNFeProcessada(TZAZiNFe& nfe, NotaFiscal& nota) {
  const TArquivosConfNFe& a = nfe.Configuracoes.Arquivos;
  if (!a.Salvar || (a.SalvarApenasNFeProcessadas && !nota.Processada())) return;
  std::error_code ec;
  std::string loaded = nota.NomeArq;
  if (!loaded.empty() && std::filesystem::is_regular_file(loaded, ec)) {
    std::ofstream out(loaded, std::ios::binary | std::ios::trunc);
    out << nota.XMLOriginal();
    // Flushing here brings out a failed open or write as an error instead of losing it in the
    // destructor.
    if (!out.flush()) throw EZAZiNFeException("Não foi possível gravar o arquivo " + loaded);
  }
  std::string standard = nota.CalcularNomeArquivoCompleto("", "");
  if (standard != loaded && !nota.GravarXML()) throw EZAZiNFeException("Não foi possível gravar o arquivo " + standard);
  // Puts back the path the document was loaded from, so a later save updates that same file.
  if (!loaded.empty()) nota.NomeArq = loaded;
}

}  // namespace orvane::dfe::nfe
