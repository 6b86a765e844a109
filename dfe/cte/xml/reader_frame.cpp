/*
 * Runs the whole reading of a document. LerXml checks its inputs and hands over to run(), which
 * parses the text, steps inside a processed wrapper if there is one, and checks infCte and its
 * attributes. The ide group is read next because its tpCTe and modelo choose which other groups
 * are read. Closing groups, the supplement and the signature follow for every kind.
 */
#include "core/text.h"
#include "dfe/cte/xml/reader_impl.h"

namespace orvane::dfe::cte {

namespace pd = platform::dfe;

// The target is only pointed to and never freed here, so it must outlive the call to LerXml. A
// null pointer is accepted at this point and refused in LerXml.
TCTeXmlReader::TCTeXmlReader(TCTe* cte) : CTe(cte) { RegistrarCTe(); }

bool TCTeXmlReader::LerXml() {
  if (!CTe) throw EZAZiException("Destino não informado, informe a classe [TCTe] de destino.");
  if (Arquivo.empty()) throw EZAZiException("Arquivo Xml do CTe não carregado.");
  // Emptied before parsing so that a refused text does not leave the previous document behind in
  // Document().
  document_.clear();
  CTeReaderImpl impl(*this);
  return impl.run();
}

bool CTeReaderImpl::run() {
  r_.document_ = pd::XmlDocument::parseUntrusted(r_.Arquivo, r_.Limites);
  XmlElement root = r_.document_.root();
  std::string name = root.name();
  XmlElement doc = root;
  static constexpr std::pair<std::string_view, std::string_view> procs[] = {
      {"cteProc", "CTe"}, {"cteOSProc", "CTeOS"}, {"cteSimpProc", "CTeSimp"}, {"GTVeProc", "GTVe"}};
  // A bare document matches no pair and doc stays the root. For a cteOSProc root, the protocol is
  // read and doc moves to the inner CTeOS. A wrapper without its inner element leaves doc null,
  // which ends in the exception below with the protocol already stored.
  for (const auto& [proc, element] : procs)
    if (name == proc) {
      protCTe(unico(root, "protCTe"));
      doc = unico(root, element);
    }
  XmlElement inf = doc ? unico(doc, "infCte") : XmlElement();
  if (!inf) throw EZAZiException("Arquivo Xml incorreto.");
  if (!inf.hasAttribute("Id")) throw EZAZiException("Não encontrei o atributo: Id.");
  cte_.infCTe.Id = inf.attribute("Id");
  if (!inf.hasAttribute("versao")) throw EZAZiException("Não encontrei o atributo: versão.");
  cte_.infCTe.versao = leitura::NumeroObrigatorio(inf.attribute("versao"), "versao");

  // Must come before the branches, which test the values it stores.
  ide(unico(inf, "ide"));
  const TIde& i = cte_.ide;
  // The kind is tested before the model, so a model 57 document of a simplified kind takes the
  // simplified branch, not the model 57 one.
  if (i.tpCTe == TpcteTipoCTe::tcGTVe) {
    compl_(unico(inf, "compl"));
    emit(unico(inf, "emit"));
    rem(unico(inf, "rem"));
    dest(unico(inf, "dest"));
    if (XmlElement o = unico(inf, "origem")) enderEmit(o, cte_.origem);
    if (XmlElement o = unico(inf, "destino")) enderEmit(o, cte_.destino);
    if (XmlElement d = unico(inf, "detGTV")) detGTV(d);
  } else if (i.tpCTe == TpcteTipoCTe::tcCTeSimp || i.tpCTe == TpcteTipoCTe::tcSubstCTeSimpl) {
    compl_(unico(inf, "compl"));
    emit(unico(inf, "emit"));
    toma(unico(inf, "toma"));
    if (XmlElement c = unico(inf, "infCarga")) infCarga(c, cte_.infCarga);
    det(inf);
    if (XmlElement m = unico(inf, "infModal")) {
      if (XmlElement r = unico(m, "rodo")) rodo(r, cte_.infModal.rodo);
      if (XmlElement a = unico(m, "aereo")) aereo(a, cte_.infModal.aereo);
      if (XmlElement a = unico(m, "aquav")) aquav(a, cte_.infModal.aquav);
    }
    if (XmlElement c = unico(inf, "cobr")) cobr(c, cte_.cobr);
    if (XmlElement s = unico(inf, "infCteSub")) infCteSub(s, cte_.infCteSub);
    imp(unico(inf, "imp"));
    pgtoVinc(unico(inf, "pgtoVinc"));
    total(unico(inf, "total"));
  } else if (i.modelo == 57) {
    compl_(unico(inf, "compl"));
    emit(unico(inf, "emit"));
    rem(unico(inf, "rem"));
    exped(unico(inf, "exped"));
    receb(unico(inf, "receb"));
    dest(unico(inf, "dest"));
    vPrest(unico(inf, "vPrest"));
    imp(unico(inf, "imp"));
    pgtoVinc(unico(inf, "pgtoVinc"));
    infCTeNorm(unico(inf, "infCTeNorm"));
    infCteComp(inf);
    infCteAnu(inf);
  } else {
    // Reached by model 67, and by 64 or 0 when tpCTe selected no earlier branch. The customer
    // comes from a single toma group here.
    compl_(unico(inf, "compl"));
    emit(unico(inf, "emit"));
    toma(unico(inf, "toma"));
    vPrest(unico(inf, "vPrest"));
    imp(unico(inf, "imp"));
    pgtoVinc(unico(inf, "pgtoVinc"));
    infCTeNorm(unico(inf, "infCTeNorm"));
    infCteComp(inf);
  }
  autXML(inf);
  infRespTec(unico(inf, "infRespTec"));
  // The supplement and the signature are siblings of infCte, so they are looked up in doc rather
  // than in inf.
  infCTeSupl(unico(doc, "infCTeSupl"));
  assinatura(unico(doc, "Signature"));
  return true;
}

void CTeReaderImpl::infCTeSupl(XmlElement g) {
  if (!g) return;
  // A text written with the markers escaped carries them as characters; both forms give
  // the bare text.
  std::string q = S(g, "qrCodCTe");
  // The opening marker has 9 characters and the closing one 3. The second search runs on the
  // already shortened text: <![CDATA[abc]]> becomes abc]]>, the end marker is found at 3, and abc
  // remains.
  std::size_t a = q.find("<![CDATA[");
  if (a != std::string::npos) q.erase(a, 9);
  std::size_t b = q.find("]]>");
  if (b != std::string::npos) q.erase(b, 3);
  cte_.infCTeSupl.qrCodCTe = q;
}

void CTeReaderImpl::assinatura(XmlElement g) {
  if (!g) return;
  TSignature& s = cte_.signature;
  // URI and digest lie two levels down; if either level is missing both fields keep their values,
  // and the signature value and certificate are still read.
  if (XmlElement si = g.child("SignedInfo"))
    if (XmlElement ref = si.child("Reference")) {
      s.URI = ref.attribute("URI");
      s.DigestValue = S(ref, "DigestValue");
    }
  s.SignatureValue = S(g, "SignatureValue");
  if (XmlElement k = g.child("KeyInfo"))
    if (XmlElement x = k.child("X509Data")) s.X509Certificate = S(x, "X509Certificate");
}

}  // namespace orvane::dfe::cte
