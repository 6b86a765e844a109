/*
 * Fills the closing groups of the document model: linked payments, autXML entries, technical
 * contact and protocol. Three of the methods take their own group and return at once when it is
 * null, so run() passes an absent group straight in; autXML takes the parent infCte and gathers
 * the repeated children itself.
 */
#include "dfe/cte/xml/reader_impl.h"

namespace orvane::dfe::cte {

void CTeReaderImpl::pgtoVinc(XmlElement g) {
  if (!g) return;
  for (XmlElement p : repetidos(g, "pgto", 99)) {
    auto& item = cte_.pgtoVinc.pgto.New();
    // The number is required: a missing attribute is refused like a malformed one.
    if (!p.hasAttribute("nPag")) leitura::Inteiro("-", "nPag");
    item.nPag = leitura::Inteiro(p.attribute("nPag"), "nPag");
    item.idTransacao = p.attribute("idTransacao");
    item.tpMeioPgto = S(p, "tpMeioPgto");
    item.CNPJReceb = S(p, "CNPJReceb");
    item.CNPJBasePSP = S(p, "CNPJBasePSP");
  }
}

void CTeReaderImpl::autXML(XmlElement inf) {
  cte_.autXML.Clear();
  for (XmlElement a : repetidos(inf, "autXML", 10)) cte_.autXML.New().CNPJCPF = CnpjCpf(a);
}

void CTeReaderImpl::infRespTec(XmlElement g) {
  if (!g) return;
  TinfRespTec& r = cte_.infRespTec;
  r.CNPJ = S(g, "CNPJ");
  r.xContato = S(g, "xContato");
  r.email = S(g, "email");
  r.fone = S(g, "fone");
  r.idCSRT = I(g, "idCSRT");
  r.hashCSRT = S(g, "hashCSRT");
}

void CTeReaderImpl::protCTe(XmlElement prot) {
  if (!prot) return;
  // A protocol without infProt leaves procCTe untouched, Versao included.
  XmlElement i = CTeReaderImpl::unico(prot, "infProt");
  if (!i) return;
  TProcCTe& p = cte_.procCTe;
  p.Versao = prot.attribute("versao");
  p.Id = i.attribute("Id");
  p.tpAmb = StrToTipoAmbiente(S(i, "tpAmb"));
  p.verAplic = S(i, "verAplic");
  p.chCTe = S(i, "chCTe");
  p.dhRecbto = DH(i, "dhRecbto");
  p.nProt = S(i, "nProt");
  p.digVal = S(i, "digVal");
  p.cStat = I(i, "cStat");
  p.xMotivo = S(i, "xMotivo");
  XmlElement f = CTeReaderImpl::unico(prot, "infFisco");
  // cMsg and xMsg come from infFisco when the protocol has that group and otherwise from infProt
  // itself.
  XmlElement from = f ? f : i;
  p.cMsg = I(from, "cMsg");
  p.xMsg = S(from, "xMsg");
}

}  // namespace orvane::dfe::cte
