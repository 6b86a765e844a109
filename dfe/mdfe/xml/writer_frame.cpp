/*
 * Runs one generation of the MDF-e XML, from the access key to the protocol, and holds the field
 * rules the groups share. GerarXml builds a MDFeWriterImpl whose run() first computes the key and
 * stores it in the writer and in the model, then creates the root and calls the group methods in
 * document order. The key has to come first because ide writes cMDF and cDV, infRespTec hashes the
 * key and the signature refers to it. The document, the alerts and the key live in the writer, so
 * they remain after the impl is gone.
 */
#include "core/text.h"
#include "dfe/common/municipios.h"
#include "dfe/mdfe/xml/writer_impl.h"
#include "platform/dfe/checks.h"
#include "platform/dfe/crypto.h"
#include "platform/dfe/inscricaoestadual.h"
#include "platform/os/random.h"

namespace orvane::dfe::mdfe {

namespace pd = platform::dfe;

namespace {


}  // namespace

// Draws again until validarCodigoNumerico accepts the code for this nMDF. The bound keeps a code
// within the eight digits that cMDF has in the key, and well inside the range of int.
int SortearCodigoMDFe(int nMDF) {
  for (;;) {
    int c = static_cast<int>(platform::os::randomUpTo(99999998));
    if (pd::validarCodigoNumerico(c, nMDF)) return c;
  }
}

// ---- TMDFeXmlWriter ----

TMDFeXmlWriter::TMDFeXmlWriter(TMDFe& mdfe) : MDFe(mdfe) {
  // Done in the body because Opcoes is a member of this class and is not yet constructed while the
  // base constructor runs. The writer keeps a reference to the caller's TMDFe, which must outlive
  // it.
  usarOpcoes(&Opcoes);
  RegistrarMDFe();
}
TMDFeXmlWriter::~TMDFeXmlWriter() = default;

// The old code is cleared before anything can return or throw, so a code from earlier settings
// never stays paired with a new identifier. An identifier of 0 returns without asking the
// resolver. If resolving fails, IdCSRT is set but CSRT is empty, and infRespTec then leaves both
// hash fields out.
void TMDFeXmlWriter::UsarRespTec(const TRespTecConf& conf, const pd::SecretResolver& segredos) {
  IdCSRT = conf.IdCSRT;
  CSRT.clear();
  if (IdCSRT == 0) return;
  try {
    CSRT = pd::resolveSecret(segredos, conf.CSRT, "o código de segurança do responsável técnico");
  } catch (const pd::DfeError& e) {
    throw EZAZiException(e.what());
  }
}

// The result is true whenever run() returns; content problems have to be read from the alerts, and
// hard failures arrive as exceptions. Each call uses a fresh impl.
bool TMDFeXmlWriter::GerarXml() {
  MDFeWriterImpl impl(*this);
  impl.run();
  return true;
}

std::string TMDFeXmlWriter::XmlText() const { return document_.toString(true, false); }

// Taking the digits drops the "MDFe" prefix of the Id. run() sets the Id, so with a blank Id
// before the first run the name is just "-MDFe.xml".
std::string TMDFeXmlWriter::ObterNomeArquivo() const { return pd::onlyDigits(MDFe.infMDFe.Id) + "-MDFe.xml"; }

// ---- one run ----

MDFeWriterImpl::MDFeWriterImpl(TMDFeXmlWriter& w) : w_(w), mdfe_(w.MDFe), o_(w.Opcoes) {}

std::string MDFeWriterImpl::versaoTexto() const { return decimalFixo(mdfe_.infMDFe.versao, 2); }

// Layout 1.00 takes the local time without offset, 19 characters as in 2024-05-10T08:30:00. Layout
// 3.00 appends the offset for the issuer's state, such as -03:00, which makes 25. ide passes these
// same lengths to campo.
std::string MDFeWriterImpl::dataHora(DateTime dt) const {
  if (!v3()) return pd::formatDateTimeT(dt);
  return pd::formatDateTimeWithZone(dt, CUFtoUF(mdfe_.Ide.cUF), w_.TimeZone);
}

void MDFeWriterImpl::run() {
  w_.alerts_.clear();
  bool ok = false;
  versao_ = DblToVersaoMDFe(ok, mdfe_.infMDFe.versao);
  w_.VersaoDF = versao_;

  // Access key; a model that is not a number stops here, before the document is touched.
  TIde& id = mdfe_.Ide;
  // The whole trimmed text must be a number: " 58 " gives 58, but "58a" stops after two of three
  // characters and raises. Empty or overflowing text makes stoi throw, which ends in the same
  // exception. The previous XML is still in place at this point, though the alerts are already
  // cleared.
  int modelo = 0;
  {
    std::string t = trimmed(id.modelo);
    std::size_t fim = 0;
    try {
      modelo = std::stoi(t, &fim);
    } catch (const std::exception&) {
      fim = 0;
    }
    if (t.empty() || fim != t.size()) throw EZAZiException("Valor inválido em mod: \"" + t + "\"");
  }
  int cMDF = id.cMDF;
  // 0 and -1 both mean that no code was chosen and lead to a draw. Any other negative, such as -5,
  // is passed on as 0 without a draw, and a positive code is kept.
  if (cMDF == 0 || cMDF == -1) cMDF = SortearCodigoMDFe(id.nMDF);
  else if (cMDF < 0) cMDF = 0;
  core::CivilDateTime emi = id.dhEmi.civil();
  std::string te = tpEmisToStr(id.tpEmis);
  // stoi throws on empty text, so an emission type without a code counts as 0.
  int tpEmisCode = te.empty() ? 0 : std::stoi(te);
  w_.chave_ = pd::montarChaveAcesso(id.cUF, emi.year % 100, emi.month, mdfe_.emit.CNPJCPF, modelo, id.serie, id.nMDF,
                                    tpEmisCode, cMDF);
  const std::string& key = w_.chave_;
  mdfe_.infMDFe.Id = "MDFe" + key;
  // The key's 44 digits are cUF 2, year and month 4, CNPJ or CPF 14, model 2, series 3, number 9,
  // emission type 1, cMDF 8 and check digit 1. cMDF therefore starts at index 35 and the check
  // digit sits at 43. Both are read back from the key so that ide writes exactly what the key
  // contains; "00012345" becomes 12345.
  id.cDV = key[43] - '0';
  id.cMDF = std::stoi(key.substr(35, 8));

  pd::XmlDocument& d = w_.document_;
  d.clear();
  // A protocol number decides the shape. With one, mdfeProc is the root and MDFe its child;
  // without one, root and doc are the same element. The groups below hang on doc, and only the
  // protocol hangs on root.
  bool processed = !mdfe_.procMDFe.nProt.empty();
  XmlElement root, doc;
  if (processed) {
    root = d.createRoot("mdfeProc", kMDFeNamespace);
    root.setAttribute("versao", versaoTexto());
    doc = root.addChildNs("MDFe", kMDFeNamespace);
  } else {
    root = doc = d.createRoot("MDFe", kMDFeNamespace);
  }

  XmlElement inf = doc.addChild("infMDFe");
  inf.setAttribute("Id", mdfe_.infMDFe.Id);
  inf.setAttribute("versao", versaoTexto());
  ide(inf);
  emit(inf);
  infModal(inf);
  infDoc(inf);
  if (v3()) {
    seg(inf);
    if (!mdfe_.prodPred.xProd.empty()) prodPred(inf);
  }
  tot(inf);
  lacres(inf);
  autXML(inf);
  infAdic(inf);
  // Needs chave_ from this run, as the hash inside covers it. A blank CNPJ means there is no
  // technical responsible, and the group is left out.
  if (v3() && !mdfe_.infRespTec.CNPJ.empty()) infRespTec(inf);

  // infMDFeSupl sits beside infMDFe, not inside it. The text given to campo already includes the
  // 12 characters of the CDATA markers.
  if (!mdfe_.infMDFeSupl.qrCodMDFe.empty()) {
    XmlElement supl = doc.addChild("infMDFeSupl");
    campo(supl, K::tcStr, "#318", "qrCodMDFe", 50, 1000, 1, "<![CDATA[" + mdfe_.infMDFeSupl.qrCodMDFe + "]]>",
          "Texto do QR-Code para consulta", false);
  }

  // The URI must equal "#" plus the Id set above, or the signature would point at nothing. It is
  // stored in the model before assinatura() runs, because that method converts the signature again
  // and picks the URI up from there.
  if (escreverAssinatura(o_.GerarTagAssinatura, assinaturaDe(mdfe_.signature))) {
    mdfe_.signature.URI = "#MDFe" + key;
    assinatura(doc);
  }
  if (processed) protMDFe(root);
}

// Relies on run() having already put the final cMDF and cDV into the model. Codes for states are
// checked twice: campo gets the length, and validarCodigoUF or uf() tests whether the state
// exists. Optional indicators are written as "1" or not at all.
void MDFeWriterImpl::ide(XmlElement inf) {
  const TIde& i = mdfe_.Ide;
  XmlElement g = inf.addChild("ide");
  campo(g, K::tcInt, "#5", "cUF", 2, 2, 1, i.cUF, "Código IBGE da UF");
  if (!pd::validarCodigoUF(i.cUF)) alerta("#5", "cUF", "Código IBGE da UF", "Conteúdo inválido");
  campo(g, K::tcStr, "#6", "tpAmb", 1, 1, 1, tpAmbToStr(i.tpAmb), "Identificação do Ambiente");
  campo(g, K::tcStr, "#7", "tpEmit", 1, 1, 1, TpEmitenteMDFeToStr(i.tpEmit), "Tipo do Emitente");
  if (v3() && i.tpTransp != TTransportadorMDFe::ttNenhum)
    campo(g, K::tcStr, "#7", "tpTransp", 1, 1, 1, TransportadorMDFeToStr(i.tpTransp), "Tipo de Transportador");
  campo(g, K::tcInt, "#7", "mod", 2, 2, 1, i.modelo, "Modelo do Documento Fiscal");
  campo(g, K::tcInt, "#8", "serie", 1, 3, 1, i.serie, "Série do Documento Fiscal");
  campo(g, K::tcInt, "#9", "nMDF", 1, 9, 1, i.nMDF, "Numero do Documento Fiscal");
  campo(g, K::tcInt, "#10", "cMDF", 8, 8, 1, i.cMDF, "Código do Documento Fiscal");
  campo(g, K::tcInt, "#11", "cDV", 1, 1, 1, i.cDV, "Digito Verificador");
  campo(g, K::tcStr, "#12", "modal", 1, 1, 1, ModalMDFeToStr(i.modal), "Tipo de Modal");
  int lenDh = v3() ? 25 : 19;
  campo(g, K::tcStr, "#13", "dhEmi", lenDh, lenDh, 1, dataHora(i.dhEmi), "Data de emissão");
  campo(g, K::tcStr, "#14", "tpEmis", 1, 1, 1, tpEmisToStr(i.tpEmis), "Tipo de Emissão");
  campo(g, K::tcStr, "#16", "procEmi", 1, 1, 1, procEmiToStr(i.procEmi), "Processo de emissão do DF-e");
  campo(g, K::tcStr, "#17", "verProc", 1, 20, 1, i.verProc, "Versão do processo de emissão");
  campo(g, K::tcStr, "#18", "UFIni", 2, 2, 1, i.UFIni, "Sigla da UF");
  uf("#018", i.UFIni);
  campo(g, K::tcStr, "#19", "UFFim", 2, 2, 1, i.UFFim, "Sigla da UF");
  uf("#019", i.UFFim);
  for (const auto& m : i.infMunCarrega) {
    XmlElement e = g.addChild("infMunCarrega");
    campo(e, K::tcInt, "#21", "cMunCarrega", 7, 7, 1, m.cMunCarrega, "Código do Município de Carregamento");
    campo(e, K::tcStr, "#22", "xMunCarrega", 2, 60, 1, m.xMunCarrega, "Nome do Município de Carregamento");
  }
  limite("#20", "infMunCarrega", i.infMunCarrega.Count(), 50);
  if (i.infMunCarrega.Count() == 0)
    alerta("#20", "infMunCarrega", "Informações dos Municípios de Carregamento", "Nenhum valor informado");
  for (const auto& p : i.infPercurso)
    campo(g.addChild("infPercurso"), K::tcStr, "#24", "UFPer", 2, 2, 1, p.UFPer, "Sigla da UF do percurso do veículo");
  limite("#24", "infPercurso", i.infPercurso.Count(), 25);
  // A date that was never set has a day count of 0 and is skipped, so no meaningless start of
  // journey is written.
  if (i.dhIniViagem.toDays() > 0)
    campo(g, K::tcStr, "#024a", "dhIniViagem", lenDh, lenDh, 1, dataHora(i.dhIniViagem),
          "Data e Hora previstas de Inicio da Viagem");
  if (versao3mais() && i.indCanalVerde == TIndicador::tiSim)
    campo(g, K::tcStr, "#27", "indCanalVerde", 1, 1, 0, "1", "Indicador de Canal Verde");
  if (versao3mais() && i.indCarregaPosterior == TIndicador::tiSim)
    campo(g, K::tcStr, "#27", "indCarregaPosterior", 1, 1, 0, "1", "Indicador de Carregamento Posterior");
}

void MDFeWriterImpl::emit(XmlElement inf) {
  const Temit& e = mdfe_.emit;
  XmlElement g = inf.addChild("emit");
  cnpjCpf(g, "#26", "#26a", e.CNPJCPF);
  campo(g, K::tcStr, "#26", "IE", 2, 14, 1, pd::onlyDigits(e.IE), "Inscrição Estadual");
  // The state registration is written either way; this option only controls its checks. Blank and
  // invalid values get different alerts, and the state whose rule applies comes from ide.cUF, not
  // from the address.
  if (o_.ValidarInscricoes) {
    if (trimmed(e.IE).empty())
      alerta("#26", "IE", "Inscrição Estadual", "Nenhum valor informado");
    else if (!pd::inscricaoEstadualValida(pd::onlyDigits(e.IE), CUFtoUF(mdfe_.Ide.cUF)))
      alerta("#26", "IE", "Inscrição Estadual", "Conteúdo inválido");
  }
  campo(g, K::tcStr, "#22", "xNome", 2, 60, 1, e.xNome, "Razão social ou Nome");
  campo(g, K::tcStr, "#23", "xFant", 1, 60, 0, e.xFant, "Nome fantasia");

  const TenderEmit& a = e.enderEmit;
  XmlElement end = g.addChild("enderEmit");
  // Code, name and state of the municipality are taken from the normalised copy n from here on,
  // both for writing and for checking, while the rest of the address comes from the model. Mixing
  // a and n would let the alerts judge values other than those written.
  Endereco n = normalizarMunicipio(o_, 1058, a.cMun, a.xMun, a.UF);
  campo(end, K::tcStr, "#34", "xLgr", 2, 60, 1, a.xLgr, "Logradouro");
  campo(end, K::tcStr, "#35", "nro", 1, 60, 1, numeroLogradouro(o_, a.nro), "Número do Logradouro");
  campo(end, K::tcStr, "#36", "xCpl", 1, 60, 0, a.xCpl, "Complemento");
  campo(end, K::tcStr, "#37", "xBairro", 2, 60, 1, a.xBairro, "Bairro");
  campo(end, K::tcInt, "#38", "cMun", 7, 7, 1, n.cMun, "Código IBGE do município");
  if (!pd::validarCodigoMunicipio(n.cMun)) alerta("#29", "cMun", "Código IBGE do município", "Conteúdo inválido");
  campo(end, K::tcStr, "#39", "xMun", 2, 60, 1, n.xMun, "Nome do município");
  campo(end, K::tcInt, "#40", "CEP", 8, 8, 1, a.CEP, "CEP");
  campo(end, K::tcStr, "#41", "UF", 2, 2, 1, n.UF, "Sigla da UF");
  uf("#32", n.UF);
  campo(end, K::tcStr, "#42", "fone", 7, 12, 0, pd::onlyDigits(a.fone), "Telefone");
  campo(end, K::tcStr, "#43", "email", 1, 60, 0, a.email, "Endereço de E-mail");
}

// Writes the modal's layout version and then exactly one modal group. The switch has no default,
// so a new modal value would leave infModal with its attribute alone until a case is added.
void MDFeWriterImpl::infModal(XmlElement inf) {
  XmlElement g = inf.addChild("infModal");
  g.setAttribute("versaoModal", GetVersaoModalMDFe(versao_, mdfe_.Ide.modal));
  switch (mdfe_.Ide.modal) {
    case TModalMDFe::moRodoviario: rodo(g); break;
    case TModalMDFe::moAereo: aereo(g); break;
    case TModalMDFe::moAquaviario: aquav(g); break;
    case TModalMDFe::moFerroviario: ferrov(g); break;
  }
}

// The totals are copied from the model, not counted from the lists infDoc writes, so the caller
// must keep the two in step.
void MDFeWriterImpl::tot(XmlElement inf) {
  const Ttot& t = mdfe_.tot;
  XmlElement g = inf.addChild("tot");
  campo(g, K::tcInt, "#069", "qCTe", 1, 4, 0, t.qCTe, "Quantidade total de CTe relacionados no Manifesto");
  // The counts of paper documents belong to layout 1.00 only, like the documents.
  if (!v3()) campo(g, K::tcInt, "#070", "qCT", 1, 4, 0, t.qCT, "Quantidade total de CT relacionados no Manifesto");
  campo(g, K::tcInt, "#071", "qNFe", 1, 4, 0, t.qNFe, "Quantidade total de NFe relacionados no Manifesto");
  if (!v3()) campo(g, K::tcInt, "#072", "qNF", 1, 4, 0, t.qNF, "Quantidade total de NF relacionados no Manifesto");
  campo(g, K::tcInt, "#073", "qMDFe", 1, 4, 0, t.qMDFe, "Quantidade total de NF relacionados no Manifesto");
  campo(g, K::tcDe2, "#074", "vCarga", 1, 15, 1, t.vCarga, "Valor do documento");
  campo(g, K::tcStr, "#075", "cUnid", 2, 2, 1, cUnidToStr(t.cUnid), "Código da unidade de medida");
  campo(g, K::tcDe4, "#076", "qCarga", 1, 15, 1, t.qCarga, "Peso Bruto Total da Carga / Mercadoria Transportada");
}

void MDFeWriterImpl::infAdic(XmlElement inf) {
  const TinfAdic& a = mdfe_.infAdic;
  // Text of spaces alone counts as blank. The element is created only if one of the two texts has
  // content, which avoids an empty infAdic.
  if (trimmed(a.infAdFisco).empty() && trimmed(a.infCpl).empty()) return;
  XmlElement g = inf.addChild("infAdic");
  campo(g, K::tcStr, "#308", "infAdFisco", 1, 2000, 0, a.infAdFisco, "Informações adicionais de interesse do Fisco");
  campo(g, K::tcStr, "#309", "infCpl", 1, 5000, 0, a.infCpl, "Informações complementares de interesse do Contribuinte");
}

void MDFeWriterImpl::infRespTec(XmlElement inf) {
  const TinfRespTec& r = mdfe_.infRespTec;
  XmlElement g = inf.addChild("infRespTec");
  w_.cnpj(g, "#311", r.CNPJ, true, 1058);
  campo(g, K::tcStr, "#312", "xContato", 2, 60, 1, r.xContato, "Nome da pessoa a ser contatada");
  campo(g, K::tcStr, "#313", "email", 6, 60, 1, r.email, "Endereço de E-mail");
  campo(g, K::tcStr, "#314", "fone", 7, 12, 1, r.fone, "Telefone");
  // Identifier and code go together: if either is missing, neither idCSRT nor the hash is written.
  // The code is converted to CP-1252 first, so an accented letter enters the hash as one byte
  // instead of two and changes the result. SHA-1 gives 20 bytes, which Base64 turns into 7 groups
  // of 4, hence the fixed length of 28.
  if (w_.IdCSRT != 0 && !w_.CSRT.empty()) {
    campo(g, K::tcInt, "#315", "idCSRT", 3, 3, 1, w_.IdCSRT,
          "Identificador do código de segurança do responsável técnico");
    // SHA-1 of the code followed by the access key, in Base64 (28 characters).
    std::string hash = pd::base64Encode(pd::sha1(core::utf8ToCp1252(w_.CSRT) + w_.chave_));
    campo(g, K::tcStr, "#316", "hashCSRT", 28, 28, 1, hash,
          "Hash do token do código de segurança do responsável técnico", false);
  }
}

void MDFeWriterImpl::assinatura(XmlElement doc) {
  const TSignature& s = mdfe_.signature;
  blocoAssinatura(doc, assinaturaDe(s));
}

// Copies the protocol with plain addChild calls, so no length or content rule applies and no alert
// arises from it. The receipt time carries its offset in both layouts, unlike the dates that go
// through dataHora.
void MDFeWriterImpl::protMDFe(XmlElement root) {
  const TProcDFe& p = mdfe_.procMDFe;
  XmlElement g = root.addChild("protMDFe");
  g.setAttribute("versao", versaoTexto());
  XmlElement i = g.addChild("infProt");
  i.addChild("tpAmb", TipoAmbienteToStr(p.tpAmb));
  i.addChild("verAplic", p.verAplic);
  i.addChild("chMDFe", p.chDFe);
  i.addChild("dhRecbto", pd::formatDateTimeWithZone(p.dhRecbto, CUFtoUF(mdfe_.Ide.cUF), w_.TimeZone));
  i.addChild("nProt", p.nProt);
  i.addChild("digVal", p.digVal);
  i.addChild("cStat", std::to_string(p.cStat));
  i.addChild("xMotivo", p.xMotivo);
}

// ---- field rules ----

void MDFeWriterImpl::cnpjCpf(XmlElement parent, std::string_view idCnpj, std::string_view idCpf,
                             std::string_view value, bool obrigatorio) {
  // The length left after removing punctuation decides the tag: 1 to 11 characters are a CPF,
  // anything else a CNPJ. Letters are kept. Short values are filled with zeros on the left, so
  // 1234567890 is written as CPF 01234567890.
  std::string v = pd::lettersAndDigits(trimmed(value));
  std::size_t n = v.size();
  int occ = obrigatorio ? 1 : 0;
  if (n >= 1 && n <= 11) {
    if (n < 11) v.insert(0, 11 - n, '0');
    campo(parent, K::tcStr, idCpf, "CPF", 0, 11, occ, v);
    if (!pd::validarCPF(v)) alerta(idCpf, "CPF", "CPF", "Conteúdo inválido");
  } else {
    // Twelve characters get two leading zeros, and more than 14 are cut to the first 14. A blank
    // required value becomes 14 zeros, whereas a blank optional one stays empty and skips the
    // check below.
    if (obrigatorio || !v.empty()) {
      if (v.size() > 14) v.resize(14);
      else if (v.size() < 14) v.insert(0, 14 - v.size(), '0');
    }
    campo(parent, K::tcStr, idCnpj, "CNPJ", 0, 14, occ, v);
    if (!v.empty() && !pd::validarCNPJ(v)) alerta(idCnpj, "CNPJ", "CNPJ", "Conteúdo inválido");
  }
  if (v.size() != 0 && v.size() != 11 && v.size() != 14)
    alerta(std::string(idCnpj) + "-" + std::string(idCpf), "CNPJ-CPF", "CNPJ/CPF", "Conteúdo inválido");
}

// Tests the trimmed value while campo is given the text as it stands, so surrounding spaces alone
// do not cause an alert here.
void MDFeWriterImpl::uf(std::string_view id, std::string_view value, std::string_view desc) {
  if (!pd::validarUF(trimmed(value))) alerta(id, "UF", desc, "Conteúdo inválido");
}

}  // namespace orvane::dfe::mdfe
