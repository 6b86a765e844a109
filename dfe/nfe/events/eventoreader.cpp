#include <fstream>
#include <iterator>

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
  TInfEvento& ev = item.InfEvento;
  const TInfEvento& src = r.InfEvento;
  ev.id = src.id;
  ev.setcOrgao(src.cOrgao());
  ev.tpAmb = src.tpAmb;
  ev.CNPJ = src.CNPJ;
  ev.chNFe = src.chNFe;
  ev.dhEvento = src.dhEvento;
  ev.dhEventoOffset = src.dhEventoOffset;
  ev.tpEvento = src.tpEvento;
  ev.nSeqEvento = src.nSeqEvento;
  ev.versaoEvento = src.versaoEvento;

  TDetEvento& d = ev.detEvento;
  const TDetEvento& s = src.detEvento;
  d.descEvento = s.descEvento;
  d.xCorrecao = s.xCorrecao;
  d.setxCondUso(s.xCondUso());
  d.nProt = s.nProt;
  d.xJust = s.xJust;
  d.chNFeRef = s.chNFeRef;
  d.cOrgaoAutor = s.cOrgaoAutor;
  d.tpAutor = s.tpAutor;
  d.verAplic = s.verAplic;
  d.dhEmi = s.dhEmi;
  d.tpNF = s.tpNF;
  d.IE = s.IE;
  d.dest = s.dest;
  d.vNF = s.vNF;
  d.vICMS = s.vICMS;
  d.vST = s.vST;
  d.itemPedido = s.itemPedido;
  d.idPedidoCancelado = s.idPedidoCancelado;
  d.dhEntrega = s.dhEntrega;
  d.nDoc = s.nDoc;
  d.xNome = s.xNome;
  d.latGPS = s.latGPS;
  d.longGPS = s.longGPS;
  d.hashComprovante = s.hashComprovante;
  d.dhHashComprovante = s.dhHashComprovante;
  d.nProtEvento = s.nProtEvento;
  d.tpAutorizacao = s.tpAutorizacao;
  if (!s.autXML.empty()) d.autXML.New() = s.autXML[0];
  d.dhTentativaEntrega = s.dhTentativaEntrega;
  d.nTentativa = s.nTentativa;
  d.tpMotivo = s.tpMotivo;
  d.xJustMotivo = s.xJustMotivo;
  d.hashTentativaEntrega = s.hashTentativaEntrega;
  d.dhHashTentativaEntrega = s.dhHashTentativaEntrega;
  d.UF = s.UF;
  d.detPag = s.detPag;
  d.dhEmiOffset = s.dhEmiOffset;
  d.dhEntregaOffset = s.dhEntregaOffset;
  d.dhHashComprovanteOffset = s.dhHashComprovanteOffset;
  d.dhTentativaEntregaOffset = s.dhTentativaEntregaOffset;
  d.dhHashTentativaEntregaOffset = s.dhHashTentativaEntregaOffset;
  using E = TZAZiTipoEvento;
  switch (src.tpEvento) {
    case E::teCancGenerico:
      d.tpEventoAut = s.tpEventoAut;
      break;
    case E::teImporALCZFM: d.gConsumoZFM = s.gConsumoZFM; break;
    case E::tePerecPerdaRouboFurtoTranspContratFornec: d.gPerecimentoForn = s.gPerecimentoForn; break;
    case E::teFornecNaoRealizPagAntec: d.gItemNaoFornecido = s.gItemNaoFornecido; break;
    case E::teSolicApropCredPres: d.gCredPres = s.gCredPres; break;
    case E::teDestItemConsPessoal: d.gConsumo = s.gConsumo; break;
    case E::tePerecPerdaRouboFurtoTranspContratAqu: d.gPerecimento = s.gPerecimento; break;
    case E::teImobilizacaoItem: d.gImobilizacao = s.gImobilizacao; break;
    case E::teSolicApropCredCombustivel: d.gConsumoComb = s.gConsumoComb; break;
    case E::teSolicApropCredBensServicos: d.gCredito = s.gCredito; break;
    case E::teAceiteDebitoApuracaoNotaCredito:
    case E::teManifPedTransfCredIBSSucessao:
    case E::teManifPedTransfCredCBSSucessao: d.indAceitacao = s.indAceitacao; break;
    case E::teAtualizacaoDataPrevisaoEntrega: d.dPrevEntrega = s.dPrevEntrega; break;
    default: break;
  }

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
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return LerXMLFromString(text);
}

}  // namespace orvane::dfe::nfe
