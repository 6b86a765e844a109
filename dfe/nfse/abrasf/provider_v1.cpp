/*
 * Builds the request XML for the NFS-e operations of this layout (batch send, batch status, batch
 * query, query by RPS, NFS-e query and cancellation) and reads the answers back. For each
 * operation a Preparar method checks the input and writes the message into ArquivoEnvio, an
 * Assinar method replaces that text with its signed form when the configuration asks for it, and a
 * Tratar method parses ArquivoRetorno. Business refusals and missing input are collected in the
 * response's Erros, while a tag repeated where the layout admits one is thrown as an exception.
 * NFS-e found in answers go into the owner's NotasFiscais, which the batch send also reads its RPS
 * from. Configuracao has to run first, because namespaces, versions and prefixes all come from the
 * configuration it fills.
 */
#include "dfe/nfse/abrasf/provider_v1.h"

#include <cstdio>

#include "core/text.h"
#include "dfe/common/errors.h"
#include "dfe/common/leitura.h"
#include "dfe/nfse/core/componente.h"

namespace orvane::dfe::nfse {

namespace {

// Drops the namespace prefix so that elements can be compared whatever prefix a service uses:
// "ns2:Numero" gives "Numero", and a name without a colon comes back whole.
std::string localAbrasf1(std::string_view n) {
  const std::size_t c = n.find(':');
  return std::string(c == std::string_view::npos ? n : n.substr(c + 1));
}

// The status goes back to idle before the throw, since nothing after the throw runs and the
// component would otherwise keep the status it had on entry.
[[noreturn]] void recusarAbrasf1(TZAZiNFSeX& c, const std::string& passo) {
  c.SetStatus(TStatusZAZiNFSe::stNFSeIdle);
  throw EZAZiDFeException("Serviço " + passo + " não implementado para este provedor.");
}

std::string dataAbrasf1(core::DateTime d) {
  core::CivilDateTime c = d.civil();
  // A date such as 2024-03-05 takes ten characters and the terminator; for anything longer
  // snprintf cuts the text at the buffer size instead of writing past it.
  char b[16];
  std::snprintf(b, sizeof b, "%04d-%02d-%02d", c.year, c.month, c.day);
  return b;
}

}  // namespace

// ---------------- the message writer ----------------

std::string MensagemXml::escapar(const std::string& v) {
  // One pass over the input, so the ampersand of an entity just written is not escaped again. Text
  // that arrives already escaped is, however: "&lt;" becomes "&amp;lt;", so a value must be
  // escaped exactly once on its way into the message.
  std::string r;
  r.reserve(v.size());
  for (char c : v) {
    switch (c) {
      case '&': r += "&amp;"; break;
      case '<': r += "&lt;"; break;
      case '>': r += "&gt;"; break;
      case '"': r += "&quot;"; break;
      default: r += c;
    }
  }
  return r;
}

// The attributes are appended as they come: the caller supplies the leading space and escapes the
// values. That is why NameSpace, IdAttr and Versao are built before they reach this point.
MensagemXml& MensagemXml::abrir(const std::string& nome, const std::string& atributos) {
  s_ += "<" + nome + atributos + ">";
  return *this;
}
MensagemXml& MensagemXml::fechar(const std::string& nome) {
  s_ += "</" + nome + ">";
  return *this;
}
// The value is escaped here, so callers pass plain text. The name is written untouched, prefix
// included.
MensagemXml& MensagemXml::elemento(const std::string& nome, const std::string& valor) {
  s_ += "<" + nome + ">" + escapar(valor) + "</" + nome + ">";
  return *this;
}
// For XML that is already complete, such as the RPS list or the cancellation reason. Plain text
// must go through elemento instead, because a "<" or "&" in it would break the message here.
MensagemXml& MensagemXml::bruto(const std::string& xml) {
  s_ += xml;
  return *this;
}

// ---------------- helpers ----------------

std::string TZAZiNFSeProviderABRASFv1::Digitos(const std::string& s) {
  // Keeps ASCII digits only, so "12.345.678/0001-90" gives "12345678000190"; text without digits
  // gives an empty string.
  std::string r;
  for (char c : s)
    if (c >= '0' && c <= '9') r += c;
  return r;
}

// Strict form: what the readers in leitura throw reaches the caller. The Tratar methods use this
// one, so such an exception ends the handling of the answer.
core::DateTime TZAZiNFSeProviderABRASFv1::LerDataHora(const std::string& s, std::string_view nome) {
  // Year first, as the layout writes it: a day-first date is no date of this layout.
  const std::string t = core::trimControl(s);
  // Blank, or only zeros and a date's separators, is no date.
  if (t.find_first_not_of("0 /-:.T") == std::string::npos) return {};
  // Length picks the reader: "2024-03-05" has exactly ten characters and is read as a date, while
  // "2024-03-05T10:20:30" has nineteen and is read as date and time.
  return t.size() > 10 ? leitura::DataHora(t, nome) : leitura::Data(t, nome);
}

// Lenient form: a value the strict form rejects by throwing gives an empty date, the same result
// as a blank one, so the caller cannot tell the two apart.
core::DateTime TZAZiNFSeProviderABRASFv1::LerDataHora(const std::string& s) {
  try {
    return LerDataHora(s, "data");
  } catch (const std::exception&) {
    return {};
  }
}

// Looks at direct children only and returns the first match, ignoring prefixes but not letter
// case. A null element gives a null one. Unlike FilhoUnico it does not notice a second match.
pd_xml::XmlElement TZAZiNFSeProviderABRASFv1::Filho(pd_xml::XmlElement e, const std::string& nome) {
  if (!e) return {};
  for (pd_xml::XmlElement c = e.firstChild(); c; c = c.nextSibling())
    if (localAbrasf1(c.name()) == nome) return c;
  return {};
}

// Gives all matching direct children in document order. A null parent gives an empty list, and
// Texto and FilhoUnico depend on that to accept null elements.
std::vector<pd_xml::XmlElement> TZAZiNFSeProviderABRASFv1::Filhos(pd_xml::XmlElement e, const std::string& nome) {
  std::vector<pd_xml::XmlElement> v;
  if (!e) return v;
  for (pd_xml::XmlElement c = e.firstChild(); c; c = c.nextSibling())
    if (localAbrasf1(c.name()) == nome) v.push_back(c);
  return v;
}

std::string TZAZiNFSeProviderABRASFv1::Texto(pd_xml::XmlElement e, const std::string& nome) {
  // A value the layout gives once (a protocol, a status, a note's number or date) given
  // twice refuses the answer naming it: which copy the municipality meant is not known.
  const std::vector<pd_xml::XmlElement> v = Filhos(e, nome);
  // More than one match is possible only with a real parent, so e.name() is never asked of a null
  // element.
  if (v.size() > 1)
    throw EZAZiException("A tag " + nome + " de " + e.name() + " aparece " + std::to_string(v.size()) +
                         " vezes; o leiaute admite uma só.");
  // An absent tag and a blank one both give an empty string; callers that need the difference must
  // look for the element itself.
  return v.empty() ? std::string() : core::trimControl(v.front().text());
}

// Absence is no error here, only repetition is. Null in gives null out, so calls can be nested, as
// in the search for Nfse and then InfNfse, with a single test at the end.
pd_xml::XmlElement TZAZiNFSeProviderABRASFv1::FilhoUnico(pd_xml::XmlElement e, const std::string& nome) {
  const std::vector<pd_xml::XmlElement> v = Filhos(e, nome);
  if (v.size() > 1)
    throw EZAZiException("A tag " + nome + " de " + e.name() + " aparece " + std::to_string(v.size()) +
                         " vezes; o leiaute admite uma só.");
  return v.empty() ? pd_xml::XmlElement() : v.front();
}

// Fourteen digits choose Cnpj and any other length chooses Cpf, so an eleven-digit document is
// written as Cpf. The length is not validated, and a document without digits writes nothing.
void TZAZiNFSeProviderABRASFv1::GetCpfCnpj(MensagemXml& m, const std::string& documento, const std::string& prefixo) {
  const std::string d = Digitos(documento);
  if (d.empty()) return;
  m.elemento(prefixo + (d.size() == 14 ? "Cnpj" : "Cpf"), d);
}

// A blank registration leaves the element out altogether rather than writing an empty one.
void TZAZiNFSeProviderABRASFv1::GetInscMunicipal(MensagemXml& m, const std::string& im, const std::string& prefixo) {
  if (core::trimControl(im).empty()) return;
  m.elemento(prefixo + "InscricaoMunicipal", core::trimControl(im));
}

// Gives one namespace to the RPS, the batch and every service entry listed, overwriting what they
// had. DadosCabecalho is not among them: it is text built earlier or later from XmlRps.xmlns, so
// changing the namespace afterwards calls for generating the header again.
void TZAZiNFSeProviderABRASFv1::SetXmlNameSpace(const std::string& ns) {
  TConfigMsgDados& m = ConfigMsgDados();
  for (TDocElement* e :
       {&m.XmlRps, &m.LoteRps, &m.LoteRpsSincrono, &m.ConsultarSituacao, &m.ConsultarLote, &m.ConsultarNFSeRps,
        &m.ConsultarNFSe, &m.ConsultarNFSePorChave, &m.ConsultarNFSePorFaixa, &m.ConsultarNFSeServicoPrestado,
        &m.ConsultarNFSeServicoTomado, &m.ConsultarLinkNFSe, &m.CancelarNFSe, &m.GerarNFSe, &m.SubstituirNFSe,
        &m.AbrirSessao, &m.FecharSessao, &m.GerarToken, &m.EnviarEvento, &m.ConsultarEvento, &m.ConsultarDFe,
        &m.ConsultarParam, &m.ConsultarSeqRps, &m.ObterDANFSE})
    e->xmlns = ns;
}

std::string TZAZiNFSeProviderABRASFv1::GerarDadosCabecalho(const std::string& ns) const {
  // The cast is there to reach the configuration accessors from a const method; nothing is written
  // through it.
  auto& self = const_cast<TZAZiNFSeProviderABRASFv1&>(*this);
  // An empty argument means the RPS namespace. When that is empty too, the header is written
  // without an xmlns attribute.
  const std::string n = ns.empty() ? self.ConfigMsgDados().XmlRps.xmlns : ns;
  MensagemXml m;
  m.abrir("cabecalho", " versao=\"" + MensagemXml::escapar(self.ConfigWebServices().VersaoAtrib) + "\"" +
                           (n.empty() ? std::string() : " xmlns=\"" + MensagemXml::escapar(n) + "\""));
  m.elemento("versaoDados", self.ConfigWebServices().VersaoDados).fechar("cabecalho");
  return m.texto();
}

// Turns the configured prefixes into declarations for the root tag and prefixes for the names
// below it. With Prefixo "a", PrefixoTS "b", service namespace X and RPS namespace Y, NameSpace
// declares a as X and b as Y, Prefixo is "a:" and Prefixo2 is "b:". With neither prefix set, only
// the default namespace X is declared and names stay bare.
void TZAZiNFSeProviderABRASFv1::AplicarNamespace(const TDocElement& e, TNFSeParamsResponse& p) const {
  auto& self = const_cast<TZAZiNFSeProviderABRASFv1&>(*this);
  const TConfigMsgDados& m = self.ConfigMsgDados();
  // Cleared first because the second declaration is appended to NameSpace further down, and
  // leftovers would end up in the root tag.
  p.NameSpace.clear();
  p.Prefixo.clear();
  p.Prefixo2.clear();
  if (!e.xmlns.empty()) {
    if (!m.Prefixo.empty()) {
      p.NameSpace = " xmlns:" + m.Prefixo + "=\"" + MensagemXml::escapar(e.xmlns) + "\"";
      p.Prefixo = m.Prefixo + ":";
    } else {
      p.NameSpace = " xmlns=\"" + MensagemXml::escapar(e.xmlns) + "\"";
    }
  }
  // Without an RPS namespace there is nothing more to declare, and Prefixo2 stays empty even if
  // PrefixoTS is set.
  if (m.XmlRps.xmlns.empty()) return;
  // A second declaration is needed only when the two namespaces differ, and at least one prefix
  // must exist for it. With both prefixes empty it would be a second plain xmlns on the same tag,
  // which is not well-formed XML.
  if (m.XmlRps.xmlns != e.xmlns && (!m.Prefixo.empty() || !m.PrefixoTS.empty())) {
    if (!m.PrefixoTS.empty()) {
      p.NameSpace += " xmlns:" + m.PrefixoTS + "=\"" + MensagemXml::escapar(m.XmlRps.xmlns) + "\"";
      p.Prefixo2 = m.PrefixoTS + ":";
    } else {
      // Prefixo is set in this branch, so the service namespace is bound to it and the default one
      // is free for the RPS types, which therefore stay without a prefix.
      p.NameSpace += " xmlns=\"" + MensagemXml::escapar(m.XmlRps.xmlns) + "\"";
    }
  } else if (!m.PrefixoTS.empty()) {
    // Here the RPS and service namespaces are equal, so no declaration is added and only the
    // prefix is set.
    p.Prefixo2 = m.PrefixoTS + ":";
  }
}

// Rewrites the first tag of an RPS for use inside the batch: its attributes are dropped and the
// prefix may change. With PrefixoTS "tc", an opening Rps tag carrying an xmlns attribute becomes a
// plain tc:Rps and its closing tag follows. Inner elements are left as they are.
std::string TZAZiNFSeProviderABRASFv1::AjustarTagRps(const std::string& rps) const {
  auto& self = const_cast<TZAZiNFSeProviderABRASFv1&>(*this);
  const std::string& pts = self.ConfigMsgDados().PrefixoTS;
  const std::size_t ini = rps.find('<');
  const std::size_t fim = rps.find('>', ini);
  // Text without a complete first tag is returned unchanged. The search for ">" from a missing "<"
  // also finds nothing, so both cases end here.
  if (ini == std::string::npos || fim == std::string::npos) return rps;
  const std::string tag = rps.substr(ini + 1, fim - ini - 1);
  // The name ends at the first blank, tab or slash, so attributes do not become part of it.
  const std::string nome = tag.substr(0, tag.find_first_of(" \t/"));
  // The RPS element keeps its own prefix; a bare one gains PrefixoTS when that is set.
  std::string novo = nome.find(':') != std::string::npos || pts.empty() ? nome : pts + ":" + nome;
  std::string r = rps.substr(0, ini) + "<" + novo + ">" + rps.substr(fim + 1);
  if (novo != nome) {
    // Searched from the end, because the closing tag of the outer element is the last one of that
    // name. The three extra characters are "</" and ">"; for "Rps" six are replaced.
    const std::size_t f = r.rfind("</" + nome + ">");
    if (f != std::string::npos) r.replace(f, nome.size() + 3, "</" + novo + ">");
  }
  return r;
}

// ---------------- configuration ----------------

void TZAZiNFSeProviderABRASFv1::Configuracao() {
  // The base configuration comes first so that the values below override it.
  TZAZiNFSeXProvider::Configuracao();
  TConfigGeral& g = ConfigGeral();
  g.Layout = TLayout::loABRASF;
  g.ModoEnvio = TmodoEnvio::meLoteAssincrono;
  g.ConsultaSitLote = true;
  g.ConsultaPorFaixa = false;
  TZAZiVOZuZOzadevarDispobilizados& s = g.ServicosDisponibilizados;
  // The services switched on are the ones that have a Preparar method writing a message here.
  // AssinarEmitir also checks EnviarLoteAssincrono before it signs the batch.
  s.EnviarLoteAssincrono = s.ConsultarSituacao = s.ConsultarLote = s.ConsultarRps = s.ConsultarNfse =
      s.CancelarNfse = true;
  // Has to come before the header is generated below, which takes its namespace from XmlRps.
  SetXmlNameSpace(kNamespaceAbrasf1);
  ConfigWebServices().VersaoDados = "1.00";
  ConfigWebServices().VersaoAtrib = "1.00";
  ConfigMsgDados().ConsultarNFSePorFaixa.InfElemento.clear();
  // AssinarConsultaNFSe uses this entry for queries by period as well, while the message's root
  // tag comes from ConsultarNFSe.DocElemento. Signing looks for the element by this name, so a
  // provider that changes one has to consider the other.
  ConfigMsgDados().ConsultarNFSePorFaixa.DocElemento = "ConsultarNfseEnvio";
  // Last on purpose: the header copies the versions and the namespace as they are now, and later
  // changes to them do not reach the stored text.
  ConfigMsgDados().DadosCabecalho = GerarDadosCabecalho("");
}

// ---------------- batch send ----------------

void TZAZiNFSeProviderABRASFv1::PrepararEmitir(TNFSeEmiteResponse& r) {
  // The checks do not stop at the first failure, so the caller gets all problems in one go. With
  // no notes and a MinRps of 1, both X002 and X005 are reported.
  TNotasFiscais& notas = owner_.NotasFiscais;
  if (r.ModoEnvio == TmodoEnvio::meLoteSincrono || r.ModoEnvio == TmodoEnvio::meUnitario ||
      r.ModoEnvio == TmodoEnvio::meTeste)
    AdicionarErro(r, "X001", "Serviço não implementado pelo Provedor.");
  if (core::trimControl(r.NumeroLote).empty()) AdicionarErro(r, "X111", "Número do Lote não informado.");
  const int n = static_cast<int>(notas.Count());
  if (n == 0) AdicionarErro(r, "X002", "Nenhum RPS adicionado ao componente.");
  if (n > r.MaxRps)
    AdicionarErro(r, "X003", "Conjunto de RPS transmitidos (máximo de " + std::to_string(r.MaxRps) +
                                 " RPS) excedido. Quantidade atual: " + std::to_string(n));
  if (n < r.MinRps)
    AdicionarErro(r, "X005", "Conjunto de RPS transmitidos (mínimo de " + std::to_string(r.MinRps) +
                                 " RPS). Quantidade atual: " + std::to_string(n));
  // Any error, including one already in the response on entry, ends the work before a note is
  // touched or a message built.
  if (r.Erros.Count() > 0) return;

  TNFSeParamsResponse p;
  p.TagEnvio = ConfigMsgDados().LoteRps.DocElemento;
  AplicarNamespace(ConfigMsgDados().LoteRps, p);
  std::string lista;
  // Each RPS is signed while the list is built, before the batch exists, so that a batch signature
  // made later covers the RPS signatures too. On false the reason is already in Erros.
  if (!MontarListaRps(r, ConfigAssinar().Rps, lista)) return;
  // The LoteRps tag repeats the root's namespace declarations only when the configuration asks for
  // it.
  p.NameSpace2 = ConfigMsgDados().GerarNSLoteRps ? p.NameSpace : std::string();
  const std::string& av = ConfigWebServices().AtribVerLote;
  // The attribute name comes from the configuration: "versao" with VersaoDados "1.00" gives
  // versao="1.00" with a space in front, because abrir adds no separator. No name means no
  // attribute.
  p.Versao = av.empty() ? std::string() : " " + av + "=\"" + MensagemXml::escapar(ConfigWebServices().VersaoDados) + "\"";
  // The lot number is escaped here because IdAttr goes into the tag unprocessed; NumeroLote as an
  // element is escaped by the writer instead.
  p.IdAttr = DefinirIDLote(MensagemXml::escapar(core::trimControl(r.NumeroLote)));
  p.Xml = lista;
  GerarMsgDadosEmitir(r, p);
  // Keeps the batch as built at this point; AssinarEmitir later changes ArquivoEnvio only, not
  // this copy.
  notas.XMLLoteOriginal = r.ArquivoEnvio;
}

void TZAZiNFSeProviderABRASFv1::GerarMsgDadosEmitir(TNFSeEmiteResponse& r, TNFSeParamsResponse& p) {
  const TEmitenteConfNFSe& e = owner_.Configuracoes.Geral.Emitente;
  MensagemXml m;
  m.abrir(p.Prefixo + p.TagEnvio, p.NameSpace);
  // Only the asynchronous batch has the LoteRps wrapper with number, issuer and count. In other
  // modes the RPS go directly under the root.
  if (r.ModoEnvio == TmodoEnvio::meLoteAssincrono) {
    m.abrir(p.Prefixo + "LoteRps", p.NameSpace2 + p.IdAttr + p.Versao)
        .elemento(p.Prefixo2 + "NumeroLote", core::trimControl(r.NumeroLote))
        .elemento(p.Prefixo2 + "Cnpj", Digitos(e.CNPJ));
    GetInscMunicipal(m, e.InscMun, p.Prefixo2);
    // The count is taken from the notes, not from p.Xml. The two agree because MontarListaRps adds
    // one RPS per note, so the notes must not change between the two calls.
    m.elemento(p.Prefixo2 + "QuantidadeRps", std::to_string(owner_.NotasFiscais.Count()))
        .abrir(p.Prefixo2 + "ListaRps")
        .bruto(p.Xml)
        .fechar(p.Prefixo2 + "ListaRps")
        .fechar(p.Prefixo + "LoteRps");
  } else {
    m.bruto(p.Xml);
  }
  m.fechar(p.Prefixo + p.TagEnvio);
  r.ArquivoEnvio = m.texto();
}

// Generates, optionally signs and saves each note's RPS, appending it to lista. PrepararEmitir
// calls this with Erros empty, so an error found after signing comes from the signing. Notes
// handled before a failure keep their new XmlRps and saved file.
bool TZAZiNFSeProviderABRASFv1::MontarListaRps(TNFSeWebserviceResponse& r, bool assinar, std::string& lista) {
  // Name of the id attribute handed to the signer: the configured Identificador when the signature
  // includes a URI, otherwise "ID".
  const std::string idAttr = ConfigAssinar().IncluirURI ? ConfigGeral().Identificador : std::string("ID");
  TNotasFiscais& notas = owner_.NotasFiscais;
  for (std::size_t i = 0; i < notas.Count(); ++i) {
    TNotaFiscal& nota = notas[i];
    std::string xml = nota.GerarXML();
    // An XML declaration may stand only at the start of a document, and this text will be placed
    // inside the batch.
    if (xml.rfind("<?xml", 0) == 0) xml = xml.substr(xml.find("?>") + 2);
    // Line breaks go before signing, because a signature covers the text between the tags and
    // removing characters afterwards would invalidate it.
    xml = core::replaceAll(core::replaceAll(xml, "\r", ""), "\n", "");
    if (assinar) {
      xml = Assinar(r, xml, ConfigMsgDados().XmlRps.DocElemento, ConfigMsgDados().XmlRps.InfElemento, idAttr);
      if (r.Erros.Count() > 0) return false;
    }
    // The note keeps its RPS as a document of its own, declaration restored and root attributes
    // intact; only the copy in the list passes through AjustarTagRps.
    nota.XmlRps = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + xml;
    SalvarXmlRps(nota);
    lista += AjustarTagRps(xml);
  }
  return true;
}

void TZAZiNFSeProviderABRASFv1::AssinarEmitir(TNFSeEmiteResponse& r) {
  const bool lote = r.ModoEnvio == TmodoEnvio::meLoteAssincrono;
  // Modes without the LoteRps wrapper are left to the base class.
  if (!lote) return TZAZiNFSeXProvider::AssinarEmitir(r);
  // Both the service and the batch signature must be switched on; otherwise ArquivoEnvio goes on
  // as it is, possibly with signed RPS inside.
  if (!ConfigGeral().ServicosDisponibilizados.EnviarLoteAssincrono || !ConfigAssinar().LoteRps) return;
  const std::string idAttr = ConfigAssinar().IncluirURI ? ConfigGeral().Identificador : std::string("ID");
  const TDocElement& e = ConfigMsgDados().LoteRps;
  r.ArquivoEnvio = Assinar(r, r.ArquivoEnvio, e.DocElemento, e.InfElemento, idAttr);
}

// Common path of the query and cancellation signatures: the signed text replaces ArquivoEnvio, so
// the message must have been generated already. With the switch off nothing changes.
void TZAZiNFSeProviderABRASFv1::AssinarMensagem(TNFSeWebserviceResponse& r, bool ligado, const TDocElement& e) {
  if (!ligado) return;
  const std::string idAttr = ConfigAssinar().IncluirURI ? ConfigGeral().Identificador : std::string("ID");
  r.ArquivoEnvio = Assinar(r, r.ArquivoEnvio, e.DocElemento, e.InfElemento, idAttr);
}

void TZAZiNFSeProviderABRASFv1::AssinarCancelaNFSe(TNFSeCancelaNFSeResponse& r) {
  AssinarMensagem(r, ConfigAssinar().CancelarNFSe, ConfigMsgDados().CancelarNFSe);
}
void TZAZiNFSeProviderABRASFv1::AssinarConsultaSituacao(TNFSeConsultaSituacaoResponse& r) {
  AssinarMensagem(r, ConfigAssinar().ConsultarSituacao, ConfigMsgDados().ConsultarSituacao);
}
void TZAZiNFSeProviderABRASFv1::AssinarConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r) {
  AssinarMensagem(r, ConfigAssinar().ConsultarLote, ConfigMsgDados().ConsultarLote);
}
void TZAZiNFSeProviderABRASFv1::AssinarConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) {
  AssinarMensagem(r, ConfigAssinar().ConsultarNFSeRps, ConfigMsgDados().ConsultarNFSeRps);
}
void TZAZiNFSeProviderABRASFv1::AssinarConsultaNFSe(TNFSeConsultaNFSeResponse& r) {
  const TConfigAssinar& a = ConfigAssinar();
  const TConfigMsgDados& m = ConfigMsgDados();
  // The query type selects both the signature switch and the element names, which must belong to
  // the same service. Queries by number take the default branch.
  switch (r.InfConsultaNFSe.tpConsulta) {
    case TtpConsulta::tcPorFaixa:
    case TtpConsulta::tcPorPeriodo: AssinarMensagem(r, a.ConsultarNFSePorFaixa, m.ConsultarNFSePorFaixa); break;
    case TtpConsulta::tcServicoPrestado:
      AssinarMensagem(r, a.ConsultarNFSeServicoPrestado, m.ConsultarNFSeServicoPrestado);
      break;
    case TtpConsulta::tcServicoTomado:
      AssinarMensagem(r, a.ConsultarNFSeServicoTomado, m.ConsultarNFSeServicoTomado);
      break;
    default: AssinarMensagem(r, a.ConsultarNFSe, m.ConsultarNFSe); break;
  }
}

// Gives an empty document when the answer is blank or cannot be parsed, with X201 already
// recorded. Callers therefore test only d.empty() and return without adding an error of their own.
pd_xml::XmlDocument TZAZiNFSeProviderABRASFv1::LerResposta(TNFSeWebserviceResponse& r) {
  if (core::trimControl(r.ArquivoRetorno).empty()) {
    AdicionarErro(r, "X201", "WebService retornou um XML vazio.");
    return {};
  }
  try {
    return pd_xml::XmlDocument::parseUntrusted(r.ArquivoRetorno);
  } catch (const std::exception& ex) {
    // A parse failure becomes a response error rather than an exception. The advice to query first
    // is there because an unreadable answer does not show whether the service processed the
    // request, and sending again could duplicate it.
    AdicionarErro(r, "X201", std::string("Resposta do webservice não pôde ser lida: ") + ex.what(),
                  "Consulte o lote ou o RPS antes de reenviar.");
    return {};
  }
}

// Copies the service's refusals into Erros, where callers count them to decide on success. It adds
// to what is there and clears nothing.
void TZAZiNFSeProviderABRASFv1::ProcessarMensagemErros(pd_xml::XmlElement raiz, TNFSeWebserviceResponse& r,
                                                       const std::string& lista, const std::string& mensagem) {
  if (!raiz) return;
  // Every list of the name, never only the first: a refusal in a second list is as much
  // the service's word as one in the first (an empty first list would make it a success).
  std::vector<pd_xml::XmlElement> listas = Filhos(raiz, lista);
  // The other list names are tried only when the one before has no match. The variant that differs
  // in case needs its own attempt because Filhos compares case exactly.
  if (listas.empty()) listas = Filhos(raiz, "ListaMensagemRetornoLote");
  if (listas.empty()) listas = Filhos(raiz, "Listamensagemretorno");
  // Some answers may carry messages with no list around them, so the root itself then serves as
  // the list.
  if (listas.empty()) listas = {raiz};
  for (pd_xml::XmlElement l : listas) {
    std::vector<pd_xml::XmlElement> ms = Filhos(l, mensagem);
    if (ms.empty()) ms = Filhos(l, "tcMensagemRetorno");
    for (pd_xml::XmlElement m : ms) {
      const std::string texto = Texto(m, "Mensagem");
      // An entry without text is skipped even if it has a code, so it does not count as a refusal.
      if (texto.empty()) continue;
      AdicionarErro(r, Texto(m, "Codigo"), texto, Texto(m, "Correcao"));
    }
  }
}

void TZAZiNFSeProviderABRASFv1::TratarRetornoEmitir(TNFSeEmiteResponse& r) {
  pd_xml::XmlDocument d = LerResposta(r);
  if (d.empty()) return;
  pd_xml::XmlElement raiz = d.root();
  ProcessarMensagemErros(raiz, r);
  // Date and protocol are read even when there are refusals, so whatever the service did send
  // stays available in the response.
  r.Data = LerDataHora(Texto(raiz, "DataRecebimento"), "DataRecebimento");
  r.Protocolo = Texto(raiz, "Protocolo");
  // Without refusals and without a protocol the service received nothing that could be queried.
  if (r.Erros.Count() == 0 && core::trimControl(r.Protocolo).empty())
    AdicionarErro(r, "X101", "Número do Protocolo não informado.", "Consulte o lote ou o RPS antes de reenviar.");
}

// ---------------- batch status and batch query ----------------

void TZAZiNFSeProviderABRASFv1::PrepararConsultaSituacao(TNFSeConsultaSituacaoResponse& r) {
  if (core::trimControl(r.Protocolo).empty()) {
    AdicionarErro(r, "X101", "Número do Protocolo não informado.");
    return;
  }
  TNFSeParamsResponse p;
  AplicarNamespace(ConfigMsgDados().ConsultarSituacao, p);
  GerarMsgDadosConsultaSituacao(r, p);
}

namespace {
// Shared by the query messages. The group takes the service prefix and its contents the RPS type
// prefix; a blank municipal registration is left out, but Cnpj is always written.
void prestadorAbrasf1(MensagemXml& m, const TEmitenteConfNFSe& e, const TNFSeParamsResponse& p) {
  std::string cnpj;
  for (char c : e.CNPJ)
    if (c >= '0' && c <= '9') cnpj += c;
  m.abrir(p.Prefixo + "Prestador").elemento(p.Prefixo2 + "Cnpj", cnpj);
  if (!core::trimControl(e.InscMun).empty()) m.elemento(p.Prefixo2 + "InscricaoMunicipal", core::trimControl(e.InscMun));
  m.fechar(p.Prefixo + "Prestador");
}
}  // namespace

void TZAZiNFSeProviderABRASFv1::GerarMsgDadosConsultaSituacao(TNFSeConsultaSituacaoResponse& r,
                                                              TNFSeParamsResponse& p) {
  MensagemXml m;
  m.abrir(p.Prefixo + "ConsultarSituacaoLoteRpsEnvio", p.NameSpace);
  prestadorAbrasf1(m, owner_.Configuracoes.Geral.Emitente, p);
  m.elemento(p.Prefixo + "Protocolo", core::trimControl(r.Protocolo)).fechar(p.Prefixo + "ConsultarSituacaoLoteRpsEnvio");
  r.ArquivoEnvio = m.texto();
}

void TZAZiNFSeProviderABRASFv1::TratarRetornoConsultaSituacao(TNFSeConsultaSituacaoResponse& r) {
  pd_xml::XmlDocument d = LerResposta(r);
  if (d.empty()) return;
  pd_xml::XmlElement raiz = d.root();
  ProcessarMensagemErros(raiz, r);
  // Set before the situation is examined, because the unknown-situation check applies only to
  // answers without refusals.
  r.Sucesso = r.Erros.Count() == 0;
  const std::string situacao = Texto(raiz, "Situacao");
  bool conhecida = false;
  // Only the flag matters in this call; the converted value is looked up again below, after
  // Situacao may have been replaced.
  StrToSituacaoLoteRps(conhecida, situacao);
  // A situation outside the table says nothing of the batch: no success, nothing of
  // the answer taken, and the situation is asked again.
  if (r.Sucesso && !conhecida && !situacao.empty()) {
    AdicionarErro(r, "X201", "Situação do lote desconhecida na resposta: \"" + situacao + "\".");
    r.Sucesso = false;
    return;
  }
  r.NumeroLote = Texto(raiz, "NumeroLote");
  // An empty situation is not refused above, so it can arrive here and be stored empty.
  r.Situacao = situacao;
  // Refusals win over whatever situation the answer carries: an answer with "4" and an error
  // message ends as "3", and the description below follows that value.
  if (!r.Sucesso) r.Situacao = "3";
  bool ok = false;
  r.DescSituacao = SituacaoLoteRpsToDescr(StrToSituacaoLoteRps(ok, r.Situacao));
}

void TZAZiNFSeProviderABRASFv1::PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r) {
  if (core::trimControl(r.Protocolo).empty()) {
    AdicionarErro(r, "X101", "Número do Protocolo não informado.");
    return;
  }
  TNFSeParamsResponse p;
  AplicarNamespace(ConfigMsgDados().ConsultarLote, p);
  GerarMsgDadosConsultaLoteRps(r, p);
}

void TZAZiNFSeProviderABRASFv1::GerarMsgDadosConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r, TNFSeParamsResponse& p) {
  MensagemXml m;
  m.abrir(p.Prefixo + "ConsultarLoteRpsEnvio", p.NameSpace);
  prestadorAbrasf1(m, owner_.Configuracoes.Geral.Emitente, p);
  m.elemento(p.Prefixo + "Protocolo", core::trimControl(r.Protocolo)).fechar(p.Prefixo + "ConsultarLoteRpsEnvio");
  r.ArquivoEnvio = m.texto();
}

// Records one returned NFS-e in the summary list, the response and a note. nfse is the element the
// fields are read from, while comp is the whole group kept as the note's XML. False means there is
// no InfNfse and nothing was changed.
bool TZAZiNFSeProviderABRASFv1::PreencherNotaRetornada(pd_xml::XmlElement nfse, pd_xml::XmlElement comp,
                                                       TNFSeWebserviceResponse& r, std::string& codigoVerificacao) {
  pd_xml::XmlElement inf = FilhoUnico(nfse, "InfNfse");
  if (!nfse || !inf) return false;
  const std::string numero = Texto(inf, "Numero"), codigo = Texto(inf, "CodigoVerificacao");
  pd_xml::XmlElement ident = FilhoUnico(inf, "IdentificacaoRps");
  // The RPS number in its group, or alone where a layout writes it so.
  const std::string numRps = ident ? Texto(ident, "Numero") : Texto(inf, "NumeroRps"), serieRps = Texto(ident, "Serie");
  // All texts are read before the summary entry is created, so a repeated tag, which throws,
  // leaves no half-filled entry behind.
  TNFSeResumoCollectionItem& item = r.Resumos.New();
  item.NumeroNota = numero;
  item.CodigoVerificacao = codigo;
  item.NumeroRps = numRps;
  item.SerieRps = serieRps;
  // The response has room for one note only, so after a list these fields describe the last one;
  // the full set is in Resumos.
  r.NumeroNota = numero;
  codigoVerificacao = codigo;
  r.NumeroRps = numRps;
  r.SerieRps = serieRps;
  TNotasFiscais& notas = owner_.NotasFiscais;
  long long n = 0;
  // The RPS number is used for the search only if it is a positive integer. At most 17 digits
  // pass, which fit in a long long, so stoll cannot overflow. "15" searches by RPS; "000", "A15"
  // or an empty number searches by NFS-e number.
  const bool inteiro = !numRps.empty() && numRps.find_first_not_of("0123456789") == std::string::npos &&
                       numRps.size() < 18 && (n = std::stoll(numRps)) >= 1;
  TNotaFiscal* nota = inteiro ? notas.FindByRps(numRps) : notas.FindByNFSe(numero);
  // If the chosen search finds nothing a note is added; the other key is not tried, unlike in the
  // query by RPS.
  if (!nota) nota = &notas.New();
  // The NFS-e is kept as the service wrote it; the model is read from it.
  nota->SetXmlNfse(comp.standaloneXml());
  SalvarXmlNfse(*nota);
  item.NomeArq = nota->NomeArq;
  return true;
}

// Trial read of one group that changes no note: each inner NFS-e must have its InfNfse, and the
// whole must load into a model. The only trace of a failure is the error in the response.
bool TZAZiNFSeProviderABRASFv1::ConferirNfse(pd_xml::XmlElement comp, TNFSeWebserviceResponse& r) {
  std::vector<pd_xml::XmlElement> internos = Filhos(comp, "tcCompNfse");
  // The tcCompNfse level is optional; without it the group itself plays that part. LerListaNfse
  // does the same, so both passes see the same notes.
  if (internos.empty()) internos.push_back(comp);
  for (pd_xml::XmlElement c : internos)
    if (!FilhoUnico(FilhoUnico(c, "Nfse"), "InfNfse")) {
      AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
      return false;
    }
  try {
    // A throwaway model takes the data, so a read that fails halfway leaves the real notes as they
    // were.
    TNFSe prova;
    TtpXML tipo = TtpXML::txmlNFSe;
    std::string tratado;
    LerXML(comp.standaloneXml(), prova, tipo, tratado);
  } catch (const std::exception& e) {
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
    return false;
  }
  return true;
}

bool TZAZiNFSeProviderABRASFv1::ConferirListaNfse(pd_xml::XmlElement lista, TNFSeWebserviceResponse& r) {
  std::vector<pd_xml::XmlElement> nos = Filhos(lista, "CompNfse");
  if (nos.empty()) nos = Filhos(lista, "ComplNfse");
  if (nos.empty()) {
    AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
    return false;
  }
  // Stops at the first group that fails, so one error is reported for the list and not one per bad
  // NFS-e.
  for (pd_xml::XmlElement no : nos)
    if (!ConferirNfse(no, r)) return false;
  return true;
}

bool TZAZiNFSeProviderABRASFv1::LerListaNfse(pd_xml::XmlElement lista, TNFSeWebserviceResponse& r,
                                             std::string& codigoVerificacao) {
  // The element name is accepted in two spellings; the second is tried only when the first is
  // absent, and the two are not mixed.
  std::vector<pd_xml::XmlElement> nos = Filhos(lista, "CompNfse");
  if (nos.empty()) nos = Filhos(lista, "ComplNfse");
  if (nos.empty()) {
    AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
    return false;
  }
  // Every NFS-e of the list is read before any goes into a note: a list with one that
  // cannot be read is refused whole, and no note or file changes.
  if (!ConferirListaNfse(lista, r)) return false;
  for (pd_xml::XmlElement no : nos) {
    std::vector<pd_xml::XmlElement> internos = Filhos(no, "tcCompNfse");
    if (internos.empty()) internos.push_back(no);
    for (pd_xml::XmlElement c : internos) {
      // Cancellation comes before substitution because both write DescSituacao, and for a note
      // that has both the later one is to remain.
      LerNfseCancelamento(c, r);
      LerNfseSubstituidora(c, r);
      if (!PreencherNotaRetornada(FilhoUnico(c, "Nfse"), no, r, codigoVerificacao)) {
        AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
        return false;
      }
      // Set once a note has been stored, replacing the situation read from the answer.
      r.Situacao = "4";
    }
  }
  return true;
}

void TZAZiNFSeProviderABRASFv1::TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r) {
  // Starting value for the early exits: an empty, unreadable or refused answer leaves "3" in
  // place.
  r.Situacao = "3";
  pd_xml::XmlDocument d = LerResposta(r);
  if (d.empty()) return;
  pd_xml::XmlElement raiz = d.root();
  ProcessarMensagemErros(raiz, r);
  r.Sucesso = r.Erros.Count() == 0;
  if (!r.Sucesso) return;
  // Provisional: LerListaNfse changes it to "4" as soon as one NFS-e is stored, so this value
  // remains only when none is.
  r.Situacao = Texto(raiz, "SituacaoLoteRps");
  pd_xml::XmlElement lista = FilhoUnico(raiz, "ListaNfse");
  if (!lista) {
    AdicionarErro(r, "X202", "Lista de NFSe não encontrada! (ListaNfse)");
    return;
  }
  LerListaNfse(lista, r, r.CodigoVerificacao);
}

// ---------------- query by RPS ----------------

void TZAZiNFSeProviderABRASFv1::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) {
  if (core::trimControl(r.NumeroRps).empty()) {
    AdicionarErro(r, "X102", "Número do RPS/DPS não informado.");
    return;
  }
  TNFSeParamsResponse p;
  // This message takes its root tag from the configuration, so a provider can rename it, whereas
  // the two batch queries write theirs literally.
  p.TagEnvio = ConfigMsgDados().ConsultarNFSeRps.DocElemento;
  AplicarNamespace(ConfigMsgDados().ConsultarNFSeRps, p);
  GerarMsgDadosConsultaNFSeporRps(r, p);
}

void TZAZiNFSeProviderABRASFv1::GerarMsgDadosConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r,
                                                                TNFSeParamsResponse& p) {
  MensagemXml m;
  m.abrir(p.Prefixo + p.TagEnvio, p.NameSpace)
      .abrir(p.Prefixo + "IdentificacaoRps")
      .elemento(p.Prefixo2 + "Numero", core::trimControl(r.NumeroRps))
      .elemento(p.Prefixo2 + "Serie", core::trimControl(r.SerieRps))
      .elemento(p.Prefixo2 + "Tipo", core::trimControl(r.TipoRps))
      .fechar(p.Prefixo + "IdentificacaoRps");
  prestadorAbrasf1(m, owner_.Configuracoes.Geral.Emitente, p);
  m.fechar(p.Prefixo + p.TagEnvio);
  r.ArquivoEnvio = m.texto();
}

// The queries add what they find to the result list and to the notes (found by their
// number, else new); the caller's notes are never dropped.
void TZAZiNFSeProviderABRASFv1::TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) {
  pd_xml::XmlDocument d = LerResposta(r);
  if (d.empty()) return;
  pd_xml::XmlElement raiz = d.root();
  ProcessarMensagemErros(raiz, r);
  r.Sucesso = r.Erros.Count() == 0;
  if (!r.Sucesso) return;
  pd_xml::XmlElement comp = FilhoUnico(raiz, "CompNfse");
  // The second spelling is tried only if the first is missing.
  if (!comp) comp = FilhoUnico(raiz, "ComplNfse");
  if (!comp) {
    AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
    return;
  }
  // The inner level, where present, holds the NFS-e and its cancellation; comp is kept as well
  // because the note stores the whole group.
  pd_xml::XmlElement c = FilhoUnico(comp, "tcCompNfse");
  if (!c) c = comp;
  LerNfseCancelamento(c, r);
  LerNfseSubstituidora(c, r);
  pd_xml::XmlElement inf = FilhoUnico(FilhoUnico(c, "Nfse"), "InfNfse");
  if (!inf) return;
  r.idNota = inf.attribute("Id");
  r.NumeroNota = Texto(inf, "Numero");
  r.CodigoVerificacao = Texto(inf, "CodigoVerificacao");
  r.Data = LerDataHora(Texto(inf, "DataEmissao"), "DataEmissao");
  pd_xml::XmlElement ident = FilhoUnico(inf, "IdentificacaoRps");
  TNFSeResumoCollectionItem& item = r.Resumos.New();
  item.NumeroNota = r.NumeroNota;
  item.CodigoVerificacao = r.CodigoVerificacao;
  // An answer without IdentificacaoRps gives a null element here, and Texto turns that into empty
  // strings.
  item.NumeroRps = Texto(ident, "Numero");
  item.SerieRps = Texto(ident, "Serie");
  item.idNota = r.idNota;
  // Search order is RPS number, then NFS-e number, then a new note. An empty RPS number is not
  // searched for, since it identifies nothing.
  TNotaFiscal* nota = item.NumeroRps.empty() ? nullptr : owner_.NotasFiscais.FindByRps(item.NumeroRps);
  if (!nota) nota = owner_.NotasFiscais.FindByNFSe(r.NumeroNota);
  if (!nota) nota = &owner_.NotasFiscais.New();
  nota->SetXmlNfse(comp.standaloneXml());
  SalvarXmlNfse(*nota);
  item.NomeArq = nota->NomeArq;
}

// ---------------- NFS-e query ----------------

void TZAZiNFSeProviderABRASFv1::PrepararConsultaNFSe(TNFSeConsultaNFSeResponse& r) {
  // Metodo is filled before the type is refused, so the response names the service even when it
  // ends with X001.
  const TInfConsultaNFSe& i = r.InfConsultaNFSe;
  switch (i.tpConsulta) {
    case TtpConsulta::tcPorFaixa: r.Metodo = TMetodo::tmConsultarNFSePorFaixa; break;
    case TtpConsulta::tcServicoPrestado: r.Metodo = TMetodo::tmConsultarNFSeServicoPrestado; break;
    case TtpConsulta::tcServicoTomado: r.Metodo = TMetodo::tmConsultarNFSeServicoTomado; break;
    case TtpConsulta::tcPorChave: r.Metodo = TMetodo::tmConsultarNFSePorChave; break;
    default: r.Metodo = TMetodo::tmConsultarNFSe; break;
  }
  // Only queries by number and by period produce a message; the others return with ArquivoEnvio
  // untouched.
  if (i.tpConsulta != TtpConsulta::tcPorNumero && i.tpConsulta != TtpConsulta::tcPorPeriodo) {
    AdicionarErro(r, "X001", "Serviço não implementado pelo Provedor.");
    return;
  }
  TNFSeParamsResponse p;
  p.TagEnvio = ConfigMsgDados().ConsultarNFSe.DocElemento;
  AplicarNamespace(ConfigMsgDados().ConsultarNFSe, p);
  GerarMsgDadosConsultaNFSe(r, p);
}

void TZAZiNFSeProviderABRASFv1::GerarMsgDadosConsultaNFSe(TNFSeConsultaNFSeResponse& r, TNFSeParamsResponse& p) {
  const TInfConsultaNFSe& i = r.InfConsultaNFSe;
  MensagemXml m;
  m.abrir(p.Prefixo + p.TagEnvio, p.NameSpace);
  prestadorAbrasf1(m, owner_.Configuracoes.Geral.Emitente, p);
  // Only the initial number of the range is used, reduced to digits; without digits the filter is
  // left out.
  const std::string numero = Digitos(i.NumeroIniNFSe);
  if (!numero.empty()) m.elemento(p.Prefixo + "NumeroNfse", numero);
  // The period needs both ends. A single date is ignored, since an empty DateTime is not greater
  // than the default one.
  if (i.DataInicial > core::DateTime() && i.DataFinal > core::DateTime())
    m.abrir(p.Prefixo + "PeriodoEmissao")
        .elemento(p.Prefixo + "DataInicial", dataAbrasf1(i.DataInicial))
        .elemento(p.Prefixo + "DataFinal", dataAbrasf1(i.DataFinal))
        .fechar(p.Prefixo + "PeriodoEmissao");
  if (!i.CNPJTomador.empty()) {
    // CpfCnpj is a group here, and GetCpfCnpj writes the Cnpj or Cpf element inside it according
    // to the number of digits.
    m.abrir(p.Prefixo + "Tomador").abrir(p.Prefixo2 + "CpfCnpj");
    GetCpfCnpj(m, i.CNPJTomador, p.Prefixo2);
    m.fechar(p.Prefixo2 + "CpfCnpj");
    GetInscMunicipal(m, i.IMTomador, p.Prefixo2);
    m.fechar(p.Prefixo + "Tomador");
  }
  if (!i.CNPJInter.empty()) {
    m.abrir(p.Prefixo + "IntermediarioServico");
    if (!i.RazaoInter.empty()) m.elemento(p.Prefixo2 + "RazaoSocial", i.RazaoInter);
    m.abrir(p.Prefixo2 + "CpfCnpj");
    GetCpfCnpj(m, i.CNPJInter, p.Prefixo2);
    m.fechar(p.Prefixo2 + "CpfCnpj");
    GetInscMunicipal(m, i.IMInter, p.Prefixo2);
    m.fechar(p.Prefixo + "IntermediarioServico");
  }
  m.fechar(p.Prefixo + p.TagEnvio);
  r.ArquivoEnvio = m.texto();
}

void TZAZiNFSeProviderABRASFv1::TratarRetornoConsultaNFSe(TNFSeConsultaNFSeResponse& r) {
  pd_xml::XmlDocument d = LerResposta(r);
  if (d.empty()) return;
  pd_xml::XmlElement raiz = d.root();
  // Refusals do not end this method, unlike in the batch query: the list is still sought, so a
  // refusal without a list is reported together with X202.
  ProcessarMensagemErros(raiz, r);
  pd_xml::XmlElement lista = FilhoUnico(raiz, "ListaNfse");
  if (!lista) {
    AdicionarErro(r, "X202", "Lista de NFSe não encontrada! (ListaNfse)");
    return;
  }
  LerListaNfse(lista, r, r.CodigoVerificacao);
}

// ---------------- cancellation ----------------

void TZAZiNFSeProviderABRASFv1::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& r) {
  // Here the first missing value ends the method, so errors come one at a time, and ArquivoEnvio
  // is written only when all checks pass.
  const TInfCancelamento& i = r.InfCancelamento;
  if (core::trimControl(i.NumeroNFSe).empty()) {
    AdicionarErro(r, "X108", "Número da NFSe não informado.");
    return;
  }
  if (core::trimControl(i.CodCancelamento).empty()) {
    AdicionarErro(r, "X109", "Código de Cancelamento não informado.");
    return;
  }
  TNFSeParamsResponse p;
  AplicarNamespace(ConfigMsgDados().CancelarNFSe, p);
  const TEmitenteConfNFSe& e = owner_.Configuracoes.Geral.Emitente;
  // The parts of the id are escaped because the result is placed in the tag as it is, without
  // passing through elemento.
  p.IdAttr = DefinirIDCancelamento(Digitos(e.CNPJ), MensagemXml::escapar(Digitos(e.InscMun)),
                                   MensagemXml::escapar(core::trimControl(i.NumeroNFSe)));
  if (ConfigGeral().CancPreencherMotivo) {
    if (core::trimControl(i.MotCancelamento).empty()) {
      AdicionarErro(r, "X110", "Motivo do Cancelamento não informado.");
      return;
    }
    // The reason is escaped by a small writer of its own, so that GerarMsgDadosCancelaNFSe can
    // insert it raw. When the option is off, Motivo stays empty and nothing is inserted.
    MensagemXml mot;
    mot.elemento(p.Prefixo2 + "MotivoCancelamento", core::trimControl(i.MotCancelamento));
    p.Motivo = mot.texto();
  }
  GerarMsgDadosCancelaNFSe(r, p);
}

void TZAZiNFSeProviderABRASFv1::GerarMsgDadosCancelaNFSe(TNFSeCancelaNFSeResponse& r, TNFSeParamsResponse& p) {
  const TInfCancelamento& i = r.InfCancelamento;
  const TEmitenteConfNFSe& e = owner_.Configuracoes.Geral.Emitente;
  MensagemXml m;
  m.abrir(p.Prefixo + "CancelarNfseEnvio", p.NameSpace)
      .abrir(p.Prefixo + "Pedido")
      .abrir(p.Prefixo2 + "InfPedidoCancelamento", p.IdAttr)
      .abrir(p.Prefixo2 + "IdentificacaoNfse")
      .elemento(p.Prefixo2 + "Numero", core::trimControl(i.NumeroNFSe))
      .elemento(p.Prefixo2 + "Cnpj", Digitos(e.CNPJ));
  GetInscMunicipal(m, e.InscMun, p.Prefixo2);
  m.elemento(p.Prefixo2 + "CodigoMunicipio", ConfigGeral().CodIBGE)
      .fechar(p.Prefixo2 + "IdentificacaoNfse")
      .elemento(p.Prefixo2 + "CodigoCancelamento", core::trimControl(i.CodCancelamento))
      .bruto(p.Motivo)
      .fechar(p.Prefixo2 + "InfPedidoCancelamento")
      .fechar(p.Prefixo + "Pedido")
      .fechar(p.Prefixo + "CancelarNfseEnvio");
  r.ArquivoEnvio = m.texto();
}

namespace {
// The element named `nome` (any prefix, letter case aside) of `xml`, tags included.
std::string extrairElementoAbrasf1(const std::string& xml, const std::string& nome) {
  // The search runs on a lowercased copy and the result is cut from the original. This works
  // because ASCII lowering changes no length, so positions in one are valid in the other.
  const std::string baixo = core::lowerAscii(xml), n = core::lowerAscii(nome);
  std::size_t ini = std::string::npos;
  for (std::size_t pos = baixo.find('<'); pos != std::string::npos; pos = baixo.find('<', pos + 1)) {
    std::size_t fimNome = baixo.find_first_of(" >/", pos);
    if (fimNome == std::string::npos) break;
    std::string tag = baixo.substr(pos + 1, fimNome - pos - 1);
    // For a closing tag the name search stops at its slash at once and gives an empty name, so
    // this line skips it.
    if (tag.empty() || tag[0] == '/') continue;
    // The whole local name must match: looking for "Pedido" finds "ns:Pedido" but passes over
    // "InfPedidoCancelamento".
    if (localAbrasf1(tag) == n) {
      ini = pos;
      break;
    }
  }
  if (ini == std::string::npos) return {};
  for (std::size_t pos = baixo.find("</", ini); pos != std::string::npos; pos = baixo.find("</", pos + 2)) {
    const std::size_t fim = baixo.find('>', pos);
    if (fim == std::string::npos) break;
    // The first closing tag of that name ends the cut, so the function suits elements that do not
    // contain another of the same name. Without a closing tag the result is empty.
    if (localAbrasf1(baixo.substr(pos + 2, fim - pos - 2)) == n) return xml.substr(ini, fim + 1 - ini);
  }
  return {};
}
}  // namespace

void TZAZiNFSeProviderABRASFv1::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& r) {
  pd_xml::XmlDocument d = LerResposta(r);
  if (d.empty()) return;
  pd_xml::XmlElement raiz = d.root();
  ProcessarMensagemErros(raiz, r);
  pd_xml::XmlElement canc = FilhoUnico(raiz, "Cancelamento");
  if (!canc) canc = FilhoUnico(raiz, "RetCancelamento");
  if (!canc) {
    AdicionarErro(r, "X209", "Retorno do Cancelamento não encontrado.");
    return;
  }
  // The NfseCancelamento level is optional; without it Confirmacao is looked for directly under
  // the cancellation.
  pd_xml::XmlElement base = FilhoUnico(canc, "NfseCancelamento");
  pd_xml::XmlElement conf = FilhoUnico(base ? base : canc, "Confirmacao");
  if (!conf) {
    AdicionarErro(r, "X204", "Confirmação do Cancelamento não encontrada.");
    return;
  }
  TRetCancelamento& rc = r.RetCancelamento;
  rc.DataHora = LerDataHora(Texto(conf, "DataHoraCancelamento"), "DataHoraCancelamento");
  // DataHoraCancelamento has priority; DataHora is read only if the first gave no date.
  if (rc.DataHora.isEmpty()) rc.DataHora = LerDataHora(Texto(conf, "DataHora"), "DataHora");
  // A date alone is no confirmation: "Cancelado" needs the service's InfConfirmacaoCancelamento.
  rc.Situacao.clear();
  pd_xml::XmlElement inf = FilhoUnico(FilhoUnico(conf, "Pedido"), "InfPedidoCancelamento");
  if (inf) {
    // Read under the same attribute name that is used for signing, because the id is the one the
    // request carried.
    rc.Pedido.InfID.ID = inf.attribute(ConfigAssinar().IncluirURI ? ConfigGeral().Identificador : std::string("ID"));
    rc.Pedido.CodigoCancelamento = Texto(inf, "CodigoCancelamento");
    pd_xml::XmlElement id = FilhoUnico(inf, "IdentificacaoNfse");
    if (id) {
      rc.Pedido.IdentificacaoNfse.Numero = Texto(id, "Numero");
      rc.Pedido.IdentificacaoNfse.Cnpj = Texto(id, "Cnpj");
      rc.Pedido.IdentificacaoNfse.InscricaoMunicipal = Texto(id, "InscricaoMunicipal");
      rc.Pedido.IdentificacaoNfse.CodigoMunicipio = Texto(id, "CodigoMunicipio");
    }
  }
  pd_xml::XmlElement ic = FilhoUnico(conf, "InfConfirmacaoCancelamento");
  if (!ic) {
    // A date without the confirmation gives an alert and not an error, and Situacao stays empty,
    // so callers must test Situacao rather than the date.
    if (rc.DataHora > core::DateTime())
      r.Alertas.New() = {"X204", "Data do cancelamento sem a confirmação do serviço: a NFS-e não foi dada por cancelada.", ""};
    return;
  }
  rc.Sucesso = Texto(ic, "Sucesso");
  const core::DateTime dh = LerDataHora(Texto(ic, "DataHora"), "DataHora");
  // The date inside the confirmation replaces the one found earlier, but only when present, so a
  // missing one does not erase it.
  if (dh > core::DateTime()) rc.DataHora = dh;
  // Only an explicit "false" or "0" counts as a denial; a missing Sucesso passes.
  // LerNfseCancelamento is stricter and requires "true" or "1".
  const bool confirmado = core::lowerAscii(rc.Sucesso) != "false" && rc.Sucesso != "0";
  if (!confirmado) {
    // The service's own confirmation says no: whatever date it carries, that is no
    // cancellation, and the answer is no success.
    AdicionarErro(r, "X204", "O serviço não confirmou o cancelamento (Sucesso " + rc.Sucesso + ").");
    return;
  }
  // Even a confirmed cancellation needs a date to be marked as cancelled and saved.
  if (!(rc.DataHora > core::DateTime())) return;
  rc.Situacao = "Cancelado";
  // The processed cancellation: the sent request's attributes, the sent Pedido and the
  // service's confirmation.
  const std::string env = r.ArquivoEnvio;
  std::string atributos;
  const std::size_t ini = env.find("CancelarNfseEnvio");
  if (ini != std::string::npos) {
    const std::size_t fim = env.find('>', ini);
    // 17 is the length of "CancelarNfseEnvio", so the cut holds what follows the name up to ">".
    // These attributes carry the namespace declarations, and the copied Pedido may use prefixes
    // that would be undeclared without them.
    atributos = core::trimControl(env.substr(ini + 17, fim - ini - 17));
  }
  const std::string proc = "<Cancelamento" + (atributos.empty() ? std::string() : " " + atributos) + ">" +
                           extrairElementoAbrasf1(env, "Pedido") + ic.standaloneXml() + "</Cancelamento>";
  // The file name is built from the request id, so an id of "C15" gives "C15-procCancNFSe";
  // without an id nothing is saved.
  if (!rc.Pedido.InfID.ID.empty()) r.PathNome = SalvarXmlCancelamento(rc.Pedido.InfID.ID + "-procCancNFSe", proc);
}

// Reads the cancellation attached to a returned NFS-e, as opposed to the answer of a cancellation
// request. Without that group the response is left untouched.
void TZAZiNFSeProviderABRASFv1::LerNfseCancelamento(pd_xml::XmlElement no, TNFSeWebserviceResponse& r) {
  pd_xml::XmlElement nc = FilhoUnico(no, "NfseCancelamento");
  if (!nc) return;
  pd_xml::XmlElement conf = FilhoUnico(nc, "Confirmacao");
  if (!conf) conf = FilhoUnico(nc, "ConfirmacaoCancelamento");
  pd_xml::XmlElement inf = FilhoUnico(conf, "InfConfirmacaoCancelamento");
  if (inf) {
    r.DataCanc = LerDataHora(Texto(inf, "DataHora"), "DataHora");
    if (r.DataCanc.isEmpty()) r.DataCanc = LerDataHora(Texto(inf, "DataHoraCancelamento"), "DataHoraCancelamento");
    const std::string s = core::lowerAscii(Texto(inf, "Sucesso"));
    // Anything other than "true" or "1", including an absent tag, counts as not cancelled.
    r.SucessoCanc = s == "true" || s == "1";
  }
  // Cleared first, so that the description appears only when both the date and the success are
  // there.
  r.DescSituacao.clear();
  if (r.DataCanc > core::DateTime() && r.SucessoCanc) r.DescSituacao = "Nota Cancelada";
}

void TZAZiNFSeProviderABRASFv1::LerNfseSubstituidora(pd_xml::XmlElement no, TNFSeWebserviceResponse& r) {
  pd_xml::XmlElement ns = FilhoUnico(no, "NfseSubstituicao");
  if (!ns) return;
  r.NumNotaSubstituidora = Texto(FilhoUnico(ns, "SubstituicaoNfse"), "NfseSubstituidora");
  // Both callers run this after LerNfseCancelamento, so a note that is cancelled and replaced ends
  // up as "Nota Substituida".
  if (!r.NumNotaSubstituidora.empty()) r.DescSituacao = "Nota Substituida";
}

// ---------------- services this layout does not have ----------------

void TZAZiNFSeProviderABRASFv1::PrepararConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse&) {
  // The refusals from here on always throw, so the caller gets an exception instead of an entry in
  // Erros, and no message is written.
  recusarAbrasf1(owner_, "Preparar Consulta Link NFSe");
}
void TZAZiNFSeProviderABRASFv1::PrepararSubstituiNFSe(TNFSeSubstituiNFSeResponse& r) {
  // Here the error is also recorded in the response before the exception, so code that catches it
  // still finds X001 there.
  AdicionarErro(r, "X001", "Serviço não implementado pelo Provedor.");
  recusarAbrasf1(owner_, "Preparar Substituir NFSe");
}
void TZAZiNFSeProviderABRASFv1::PrepararGerarToken(TNFSeGerarTokenResponse&) {
  recusarAbrasf1(owner_, "Preparar Gerar Token");
}
void TZAZiNFSeProviderABRASFv1::PrepararEnviarEvento(TNFSeEnviarEventoResponse&) {
  recusarAbrasf1(owner_, "Preparar Enviar Evento");
}
void TZAZiNFSeProviderABRASFv1::PrepararConsultarEvento(TNFSeConsultarEventoResponse&) {
  recusarAbrasf1(owner_, "Preparar Consultar Evento");
}
void TZAZiNFSeProviderABRASFv1::PrepararConsultarDFe(TNFSeConsultarDFeResponse&) {
  recusarAbrasf1(owner_, "Preparar Consultar DFe");
}
void TZAZiNFSeProviderABRASFv1::PrepararConsultarParam(TNFSeConsultarParamResponse&) {
  recusarAbrasf1(owner_, "Preparar Consultar Param");
}
void TZAZiNFSeProviderABRASFv1::PrepararConsultarSeqRps(TNFSeConsultarSeqRpsResponse&) {
  recusarAbrasf1(owner_, "Preparar Consultar Seq RPS");
}
void TZAZiNFSeProviderABRASFv1::PrepararObterDANFSE(TNFSeObterDANFSEResponse&) {
  recusarAbrasf1(owner_, "Preparar Obter Danfse");
}

}  // namespace orvane::dfe::nfse
