#include <fstream>

#include "dfe/nfe/events/eventonfe.h"
#include "dfe/nfe/events/retevento.h"

namespace orvane::dfe::nfe {

bool TEventoNFe::LerXMLFromString(const std::string& xml) {
  TRetEventoNFe r;
  r.XmlRetorno = xml;
  // Only an event that could be read joins the batch.
  if (!r.LerXml()) return false;
  TInfEventoCollectionItem& item = Evento.New();
  item.XML = xml;
  // The reader fills only what the event's type carries, so the whole event is taken.
  TInfEvento& ev = item.InfEvento;
  ev = r.InfEvento;
  ev.setcOrgao(r.InfEvento.cOrgao());
  ev.detEvento.setxCondUso(r.InfEvento.detEvento.xCondUso());  // also of an event read without its detail

  item.signature.URI = r.signature.URI;
  item.signature.DigestValue = r.signature.DigestValue;
  item.signature.SignatureValue = r.signature.SignatureValue;
  item.signature.X509Certificate = r.signature.X509Certificate;

  if (!r.retEvento.empty()) {
    const TRetInfEvento& a = r.retEvento[0].RetInfEvento;
    TRetInfEvento& b = item.RetInfEvento;
    b.Id = a.Id;
    b.tpAmb = a.tpAmb;
    b.verAplic = a.verAplic;
    b.cOrgao = a.cOrgao;
    b.cStat = a.cStat;
    b.xMotivo = a.xMotivo;
    b.chNFe = a.chNFe;
    b.tpEvento = a.tpEvento;
    b.xEvento = a.xEvento;
    b.nSeqEvento = a.nSeqEvento;
    b.cOrgaoAutor = a.cOrgaoAutor;
    b.CNPJDest = a.CNPJDest;
    b.emailDest = a.emailDest;
    b.dhRegEvento = a.dhRegEvento;
    b.nProt = a.nProt;
    b.XML = a.XML;
  }
  return true;
}

bool TEventoNFe::LerXML(const std::filesystem::path& caminhoArquivo) {
  std::ifstream in(caminhoArquivo, std::ios::binary);
  if (!in) throw EZAZiException("Arquivo não encontrado: " + caminhoArquivo.string());
  // No stored event comes near what the XML reader takes: a larger file is refused unread.
  std::error_code ec;
  if (const std::uintmax_t tamanho = std::filesystem::file_size(caminhoArquivo, ec);
      !ec && tamanho > platform::dfe::ParseLimits{}.maxBytes)
    throw EZAZiException("O arquivo " + caminhoArquivo.string() + " tem " + std::to_string(tamanho) +
                         " bytes, mais do que um documento XML.");
  // Read in pieces up to the same bound: a device or pipe has no size to check first
  // and may never end.
  const std::size_t maximo = platform::dfe::ParseLimits{}.maxBytes;
  std::string text;
  char pedaco[64 * 1024];
  while (in.read(pedaco, sizeof pedaco) || in.gcount() > 0) {
    text.append(pedaco, static_cast<std::size_t>(in.gcount()));
    if (text.size() > maximo)
      throw EZAZiException("O arquivo " + caminhoArquivo.string() + " tem mais de " + std::to_string(maximo) +
                           " bytes, mais do que um documento XML.");
  }
  return LerXMLFromString(text);
}

}  // namespace orvane::dfe::nfe
