#include <fstream>

#include "dfe/common/leitura.h"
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
  // No stored event comes near what the XML reader takes: a larger file is refused
  // without being held.
  std::string text =
      leitura::TextoDoArquivo(caminhoArquivo, platform::dfe::ParseLimits{}.maxBytes, "um documento XML");
  return LerXMLFromString(text);
}

}  // namespace orvane::dfe::nfe
