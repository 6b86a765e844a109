/*
 * Writes the linked payments, the authorised parties, the technical responsible and the
 * authorisation protocol. CTeWriterImpl::run calls these methods near the end of a run, once the
 * access key stands in w_.chave_, which the responsible's hash needs. The first three fill infCte,
 * while protCTe goes under the processed wrapper, beside the document itself.
 */
#include "core/text.h"
#include "dfe/cte/xml/writer_impl.h"
#include "platform/dfe/crypto.h"

namespace orvane::dfe::cte {

namespace pd = platform::dfe;

void CTeWriterImpl::pgtoVinc(XmlElement inf) {
  const auto& l = cte_.pgtoVinc.pgto;
  if (l.Count() == 0) return;
  XmlElement g = inf.addChild("pgtoVinc");
  for (const auto& p : l) {
    XmlElement e = g.addChild("pgto");
    // nPag and idTransacao are attributes set directly, without the length bounds that campo
    // receives for the child elements.
    e.setAttribute("nPag", std::to_string(p.nPag));
    e.setAttribute("idTransacao", p.idTransacao);
    campo(e, K::tcStr, "#44", "tpMeioPgto", 2, 2, 1, p.tpMeioPgto, "Meio de pagamento utilizado");
    campo(e, K::tcStr, "#44", "CNPJReceb", 14, 14, 1, p.CNPJReceb, "CNPJ do recebedor do pagamento");
    campo(e, K::tcStr, "#44", "CNPJBasePSP", 8, 8, 1, p.CNPJBasePSP, "CNPJ base da instituição financeira");
  }
  limite("#42", "pgto", "", l.Count(), 99);
}

void CTeWriterImpl::autXML(XmlElement inf) {
  for (const auto& a : cte_.autXML) {
    XmlElement e = inf.addChild("autXML");
    cnpjCpf(e, "F02", "F03", a.CNPJCPF, -1);
  }
  limite("F01", "autXML", "", cte_.autXML.Count(), 10);
}

void CTeWriterImpl::infRespTec(XmlElement inf) {
  const TinfRespTec& r = cte_.infRespTec;
  // The CNPJ decides alone: without it the group is dropped even when contact data is filled in.
  if (r.CNPJ.empty()) return;
  XmlElement g = inf.addChild("infRespTec");
  cnpj(g, "#82", r.CNPJ);
  campo(g, K::tcStr, "#083", "xContato", 2, 60, 1, r.xContato, "Nome da pessoa a ser contatada");
  campo(g, K::tcStr, "#084", "email", 6, 60, 1, r.email, "Endereço de E-mail");
  campo(g, K::tcStr, "#085", "fone", 7, 12, 1, r.fone, "Telefone");
  // UsarRespTec leaves the code empty when the identifier is 0 or its reference cannot be
  // resolved; then neither idCSRT nor hashCSRT is written.
  if (w_.IdCSRT != 0 && !w_.CSRT.empty()) {
    campo(g, K::tcInt, "#086", "idCSRT", 3, 3, 1, w_.IdCSRT,
          "Identificador do código de segurança do responsável técnico");
    // SHA-1 of the code followed by the access key, in Base64 (28 characters).
    std::string hash = pd::base64Encode(pd::sha1(core::utf8ToCp1252(w_.CSRT) + w_.chave_));
    campo(g, K::tcStr, "#087", "hashCSRT", 28, 28, 1, hash,
          "Hash do token do código de segurança do responsável técnico", false);
  }
}

void CTeWriterImpl::protCTe(XmlElement root) {
  const TProcCTe& p = cte_.procCTe;
  XmlElement g = root.addChild("protCTe");
  // The protocol is copied as held in procCTe, without campo's rules. Its chCTe is the stored one,
  // not the key this run has built.
  g.setAttribute("versao", versaoTexto());
  XmlElement i = g.addChild("infProt");
  i.addChild("tpAmb", tpAmbToStr(p.tpAmb));
  i.addChild("verAplic", p.verAplic);
  i.addChild("chCTe", p.chCTe);
  i.addChild("dhRecbto", pd::formatDateTimeWithZone(p.dhRecbto, CUFtoUF(cte_.ide.cUF), w_.TimeZone));
  i.addChild("nProt", p.nProt);
  i.addChild("digVal", p.digVal);
  i.addChild("cStat", std::to_string(p.cStat));
  i.addChild("xMotivo", p.xMotivo);
}

}  // namespace orvane::dfe::cte
