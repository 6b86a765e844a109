/*
 * Turns the text in Arquivo into a filled TNFe. LerXml checks its inputs, resets the reader's
 * results and hands over to run, which parses the document, finds infNFe and dispatches its groups
 * to the other methods. These write straight into the model through nfe_, so an exception halfway
 * leaves the groups read before it already filled. Id and versao come first, because the group
 * methods ask ver() which layout applies. Unknown list codes do not stop the reading: aviso
 * collects them in avisos_, while structural errors are thrown.
 */
#include "core/text.h"
#include "dfe/nfe/xml/reader_impl.h"

namespace orvane::dfe::nfe {

namespace pd = platform::dfe;

// Replaces the named and numeric references still present as text in a value that S has already
// returned. Only the listed ones are known; other references stay as they are. The callers use it
// for names of people and companies, not for codes or numbers.
std::string DecodificarReferencias(std::string s) {
  // Without an ampersand there is nothing to replace, so the common case skips the passes over the
  // whole table.
  if (s.find('&') == std::string::npos) return s;
  static constexpr std::pair<std::string_view, std::string_view> refs[] = {
      {"&amp;", "&"},        {"&lt;", "<"},         {"&gt;", ">"},         {"&quot;", "\""},      {"&#39;", "'"},
      {"&#45;", "-"},        {"&aacute;", "á"},     {"&Aacute;", "Á"},     {"&acirc;", "â"},      {"&Acirc;", "Â"},
      {"&atilde;", "ã"},     {"&Atilde;", "Ã"},     {"&agrave;", "à"},     {"&Agrave;", "À"},     {"&eacute;", "é"},
      {"&Eacute;", "É"},     {"&ecirc;", "ê"},      {"&Ecirc;", "Ê"},      {"&iacute;", "í"},     {"&Iacute;", "Í"},
      {"&oacute;", "ó"},     {"&Oacute;", "Ó"},     {"&otilde;", "õ"},     {"&Otilde;", "Õ"},     {"&ocirc;", "ô"},
      {"&Ocirc;", "Ô"},      {"&uacute;", "ú"},     {"&Uacute;", "Ú"},     {"&uuml;", "ü"},       {"&Uuml;", "Ü"},
      {"&ccedil;", "ç"},     {"&Ccedil;", "Ç"},     {"&apos;", "'"}};
  for (const auto& [from, to] : refs) s = core::replaceAll(std::move(s), from, to);
  return s;
}

void NFeReaderImpl::aviso(XmlElement where, std::string_view tag, const std::string& text) {
  // The path from infNFe down, with the item number of a det.
  std::string path(tag);
  // Climbs from the group to infNFe, putting each name in front. For tag indTot inside the prod of
  // a det with nItem 3 the path grows from indTot to prod/indTot to det[3]/prod/indTot. A group
  // outside infNFe, such as infProt, has no such ancestor, so the climb ends when there is no
  // parent left.
  for (XmlElement e = where; e && e.name() != "infNFe"; e = e.parent()) {
    std::string n = e.name();
    if (n == "det" && e.hasAttribute("nItem")) n += "[" + e.attribute("nItem") + "]";
    path = n + "/" + path;
  }
  r_.avisos_.push_back("Código desconhecido em " + path + ": \"" + text + "\"; lido como o valor padrão");
}

bool TNFeXmlReader::LerXml() {
  // This check must stay ahead of the NFeReaderImpl below, whose constructor dereferences NFe to
  // bind nfe_.
  if (!NFe) throw EZAZiException("Destino não informado, informe a classe [TNFe] de destino.");
  if (Arquivo.empty()) throw EZAZiException("Arquivo xml da Nfe não carregado.");
  // Warnings and document of an earlier call are dropped before parsing, so a parse that throws
  // does not leave them looking like results of this one.
  avisos_.clear();
  document_.clear();
  NFeReaderImpl impl(*this);
  return impl.run();
}

bool NFeReaderImpl::run() {
  r_.document_ = pd::XmlDocument::parseUntrusted(r_.Arquivo, r_.Limites);
  XmlElement root = r_.document_.root();
  std::string name = root.name();
  XmlElement nfeEl = root;
  // Both wrapper names carry the protocol next to the note, and the protocol is read first. With
  // any other root name the root itself is taken as the parent of infNFe, and a wrong document is
  // then told by the missing infNFe. A wrapper without NFe ends with success and only the protocol
  // read.
  if (name == "nfeProc" || name == "procNFe") {
    protNFe(unico(root, "protNFe"));
    nfeEl = unico(root, "NFe");
    if (!nfeEl) return true;
  }
  XmlElement inf = unico(nfeEl, "infNFe");
  if (!inf) throw EZAZiException("Arquivo xml incorreto.");
  if (!inf.hasAttribute("Id")) throw EZAZiException("Não encontrei o atributo: Id");
  nfe_.infNFe.ID = inf.attribute("Id");
  if (!inf.hasAttribute("versao")) throw EZAZiException("Não encontrei o atributo: versao");
  nfe_.infNFe.Versao = leitura::NumeroObrigatorio(inf.attribute("versao"), "versao");
  // Must be set before the first group method runs: until then versao_ is 0 and ver() would answer
  // as for the oldest layout. With versao 3.10, ver(3.00) is true and ver(4.00) is false.
  versao_ = nfe_.infNFe.Versao;

  if (XmlElement e = unico(inf, "ide")) ide(e);
  if (XmlElement e = unico(inf, "emit")) emit(e);
  if (XmlElement e = unico(inf, "avulsa")) avulsa(e);
  // Called even when the group is absent, unlike its neighbours, because dest has a value to set
  // for a note without recipient.
  dest(unico(inf, "dest"));
  if (XmlElement e = unico(inf, "retirada")) local(e, nfe_.Retirada);
  if (XmlElement e = unico(inf, "entrega")) local(e, nfe_.Entrega);
  for (XmlElement a : repetidos(inf, "autXML", 10)) nfe_.autXML.New().CNPJCPF = CnpjCpf(a);
  for (XmlElement d : repetidos(inf, "det", 990)) det(d);
  if (XmlElement e = unico(inf, "total")) total(e);
  if (XmlElement e = unico(inf, "transp")) transp(e);
  cobrPag(inf);
  if (XmlElement e = unico(inf, "infIntermed")) {
    nfe_.infIntermed.CNPJ = S(e, "CNPJ");
    nfe_.infIntermed.idCadIntTran = S(e, "idCadIntTran");
  }
  if (XmlElement e = unico(inf, "infAdic")) infAdic(e);
  if (XmlElement e = unico(inf, "exporta")) {
    TExporta& x = nfe_.exporta;
    x.UFembarq = S(e, "UFEmbarq");
    x.xLocEmbarq = S(e, "xLocEmbarq");
    x.UFSaidaPais = S(e, "UFSaidaPais");
    x.xLocExporta = S(e, "xLocExporta");
    x.xLocDespacho = S(e, "xLocDespacho");
  }
  if (XmlElement e = unico(inf, "compra")) {
    nfe_.compra.xNEmp = S(e, "xNEmp");
    nfe_.compra.xPed = S(e, "xPed");
    nfe_.compra.xCont = S(e, "xCont");
  }
  if (XmlElement e = unico(inf, "cana")) cana(e);
  if (XmlElement e = unico(inf, "infRespTec")) {
    TinfRespTec& t = nfe_.infRespTec;
    t.CNPJ = S(e, "CNPJ");
    t.xContato = S(e, "xContato");
    t.email = S(e, "email");
    t.fone = S(e, "fone");
    t.idCSRT = I(e, "idCSRT");
    t.hashCSRT = S(e, "hashCSRT");
  }
  if (XmlElement e = unico(inf, "agropecuario")) agropecuario(e);
  // Takes the parent element, not inf: the supplement, the PAA data and the signature are siblings
  // of infNFe.
  closing(nfeEl);
  return true;
}

void NFeReaderImpl::protNFe(XmlElement prot) {
  XmlElement inf = unico(prot, "infProt");
  if (!inf) return;
  TProcNFe& p = nfe_.procNFe;
  p.tpAmb = code(inf, "tpAmb", &StrTotpAmb);
  p.verAplic = S(inf, "verAplic");
  p.chNFe = S(inf, "chNFe");
  p.dhRecbto = DH(inf, "dhRecbto", &p.dhRecbtoOffset);
  p.nProt = S(inf, "nProt");
  p.digVal = S(inf, "digVal");
  p.cStat = I(inf, "cStat");
  p.xMotivo = S(inf, "xMotivo");
  p.cMsg = I(inf, "cMsg");
  p.xMsg = S(inf, "xMsg");
}

void NFeReaderImpl::closing(XmlElement nfeEl) {
  if (XmlElement e = unico(nfeEl, "infNFeSupl")) {
    std::string qr = S(e, "qrCode");
    // Drops CDATA markers that are part of the text itself, the 9 characters of the opening one
    // and the 3 of the closing one. Each is looked for separately and only its first occurrence
    // goes, so a value without markers passes unchanged.
    if (std::size_t a = qr.find("<![CDATA["); a != std::string::npos) qr.erase(a, 9);
    if (std::size_t b = qr.find("]]>"); b != std::string::npos) qr.erase(b, 3);
    nfe_.infNFeSupl.qrCode = qr;
    nfe_.infNFeSupl.urlChave = S(e, "urlChave");
  }
  if (XmlElement e = unico(nfeEl, "infPAA")) {
    nfe_.infPAA.CNPJPAA = S(e, "CNPJPAA");
    if (XmlElement s = unico(e, "PAASignature")) {
      nfe_.infPAA.SignatureValue = S(s, "SignatureValue");
      if (XmlElement k = unico(s, "RSAKeyValue")) {
        nfe_.infPAA.Modulus = S(k, "Modulus");
        nfe_.infPAA.Exponent = S(k, "Exponent");
      }
    }
  }
  if (XmlElement s = unico(nfeEl, "Signature")) {
    leitura::ValoresAssinatura v = leitura::Assinatura(s);
    nfe_.signature.URI = v.URI;
    nfe_.signature.DigestValue = v.DigestValue;
    nfe_.signature.SignatureValue = v.SignatureValue;
    nfe_.signature.X509Certificate = v.X509Certificate;
  }
}

}  // namespace orvane::dfe::nfe
