/*
 * Issues national DPS documents through the Fiorilli service and reads back the NFS-e, using SOAP
 * for some operations and JSON over REST for the others. A Preparar method builds the message in
 * ArquivoEnvio and sets FPath and FMethod; CriarServiceClient then picks the transport from
 * MetodoSoap, and the client wraps and sends the message. The answer is stripped of its prefixes
 * before a reading method takes messages and notes from it. FPath and FMethod are shared between
 * requests, so they must be set before the client is created. Version 1.01 changes the DPS
 * namespaces and moves two queries to SOAP.
 */
#include "dfe/nfse/providers/fiorilli/apipropria.h"

#include "core/text.h"
#include "dfe/common/errors.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/resposta.h"
#include "dfe/nfse/providers/padraonacional/apipropria.h"
#include "dfe/nfse/providers/padraonacional/gravar_xml.h"
#include "dfe/nfse/providers/padraonacional/ler_xml.h"
#include "platform/dfe/checks.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::nfse {

namespace {

namespace pfi = orvane::platform::dfe;
namespace an = orvane::dfe::nfse::apinacional;

// The first namespace is that of the service's own messages, the second that of the DPS and the
// events. Both appear in one request, so exchanging them changes the meaning of the elements.
const char* const kNsFiorilli = "http://www.fiorilli.com.br/nfse-nacional";
const char* const kNsNacionalFiorilli = "http://www.sped.fazenda.gov.br/nfse";

// The national DPS with the family's differences: "dhEmi" always from the issue date,
// "nDPS" of at most 14 digits, and the namespaces of the version: 1.00 the family's on
// the root and the national one declared on "infDPS"; 1.01 the national on the root.
class TNFSeW_FiorilliAPIPropria : public TNFSeW_PadraoNacional {
 public:
  using TNFSeW_PadraoNacional::TNFSeW_PadraoNacional;
  std::string NomeClasse() const override { return "TNFSeW_FiorilliAPIPropria"; }
  bool GerarXml() override {
    // The base writer runs with the issue date in the place of the RPS date, and the invoice gets
    // its own RPS date back afterwards, so the change does not reach the caller.
    const core::DateTime rps = NFSe.DataEmissaoRps;
    NFSe.DataEmissaoRps = NFSe.DataEmissao;
    const bool ok = TNFSeW_PadraoNacional::GerarXml();
    NFSe.DataEmissaoRps = rps;
    const std::string numero = core::trimControl(NFSe.IdentificacaoRps.Numero);
    // A number of 15 characters is refused; one of 14 passes. The count is taken after trimming,
    // so blanks around the number do not matter.
    if (numero.size() > 14) Recusar("nDPS", "Número da DPS deve ter de 1 a 14 dígitos [" + numero + "]");
    // Comes last because it works on the finished document.
    DefinirNamespaces();
    return ok;
  }

 protected:
  // The two hooks by which 1.01 changes the namespaces without repeating DefinirNamespaces.
  virtual const char* NamespaceRaiz() const { return kNsFiorilli; }
  virtual bool NamespaceNoInfDPS() const { return true; }

 private:
  void DefinirNamespaces() {
    // The namespaces are changed in the text of the document, which is then parsed again. When
    // there is no "<DPS" tag, or it is not closed, the document stays as the base wrote it.
    std::string t = document_.toString(false, false);
    const std::size_t a = t.find("<DPS");
    // A missing tag is carried over into f, so the single test below covers both cases.
    const std::size_t f = a == std::string::npos ? a : t.find('>', a);
    if (f == std::string::npos) return;
    std::string tag = t.substr(a, f - a);
    const std::size_t x = tag.find(" xmlns=\"");
    // Removes the default namespace the base wrote, since an attribute may not appear twice in a
    // tag. The 8 is the length of the text searched for, so the second search starts inside the
    // value and finds its closing quote.
    if (x != std::string::npos) tag.erase(x, tag.find('"', x + 8) + 1 - x);
    // The 4 skips "<DPS", and the other attributes follow the new namespace: <DPS xmlns="old"
    // versao="1.00" becomes <DPS xmlns="new" versao="1.00".
    tag = std::string("<DPS xmlns=\"") + NamespaceRaiz() + "\"" + tag.substr(4);
    t.replace(a, f - a, tag);
    if (NamespaceNoInfDPS()) {
      const std::size_t i = t.find("<infDPS");
      // The 7 is the length of "<infDPS", so the declaration lands right after the element's name.
      // From there inward the elements are in the national namespace, while the root stays in the
      // family's.
      if (i != std::string::npos) t.insert(i + 7, std::string(" xmlns=\"") + kNsNacionalFiorilli + "\"");
    }
    // Replaces the document, so that later uses of document_ see the new namespaces.
    document_ = pfi::XmlDocument::parseUntrusted(t);
  }
};

class TNFSeW_FiorilliAPIPropria101 : public TNFSeW_FiorilliAPIPropria {
 public:
  using TNFSeW_FiorilliAPIPropria::TNFSeW_FiorilliAPIPropria;
  std::string NomeClasse() const override { return "TNFSeW_FiorilliAPIPropria101"; }

 protected:
  // With the national namespace on the root, "infDPS" inherits it and needs no declaration of its
  // own.
  const char* NamespaceRaiz() const override { return kNsNacionalFiorilli; }
  bool NamespaceNoInfDPS() const override { return false; }
};

class TNFSeR_FiorilliAPIPropria : public TNFSeR_PadraoNacional {
 public:
  using TNFSeR_PadraoNacional::TNFSeR_PadraoNacional;
  std::string NomeClasse() const override { return "TNFSeR_FiorilliAPIPropria"; }
};

class TNFSeR_FiorilliAPIPropria101 : public TNFSeR_FiorilliAPIPropria {
 public:
  using TNFSeR_FiorilliAPIPropria::TNFSeR_FiorilliAPIPropria;
  std::string NomeClasse() const override { return "TNFSeR_FiorilliAPIPropria101"; }
};

// Declares the "fio" prefix for the envelope. The wrappers written as text below use the prefix
// without declaring it, and would not be well-formed XML without this.
std::string fioDeclaracao() { return std::string("xmlns:fio=\"") + kNsFiorilli + "\""; }

// Looks at the first character after trimming and does not check the rest: a text starting with
// "{" or "[" counts as JSON, an empty one does not.
bool fioJson(const std::string& t) {
  const std::string a = core::trimControl(t);
  return !a.empty() && (a.front() == '{' || a.front() == '[');
}

// The service's messages: "Codigo"/"Mensagem", the correction followed by the DPS Id.
void fioMensagens(pfi::XmlElement raiz, TNFSeWebserviceResponse& r, const char* item) {
  // The element holding one message has a different name in some operations, so the caller passes
  // it as item: the batch query uses "Mensagem" and the 1.01 queries "mensagem". The alert list
  // has lower-case field names of its own.
  const an::TRegraMensagens g = {"ListaMensagens", item, "Codigo", "Mensagem", "", "Correcao", "IdDPS", false,
                                 "ListaMensagemAlertaRetorno", "codigo", "mensagem", "correcao"};
  an::LerMensagens(raiz, r, g);
}

}  // namespace

// ---------------- transport ----------------

std::string TZAZiNFSeXWebserviceFiorilliAPIPropria::GerarNFSe(const std::string&, const std::string& m) {
  msgOrig_ = m;
  // The DPS goes inside the family's element, and an XML declaration may stand only at the start
  // of a document, so it is removed before wrapping.
  return Executar("recepcionarDPS", "<fio:RecepcionarDpsEnvio>" + an::SemDeclaracao(m) + "</fio:RecepcionarDpsEnvio>", {},
                  {fioDeclaracao()});
}
std::string TZAZiNFSeXWebserviceFiorilliAPIPropria::Recepcionar(const std::string&, const std::string& m) {
  msgOrig_ = an::SemDeclaracao(m);
  // The message is the "LoteDps" built in PrepararEmitir; what is kept in msgOrig_ here is the
  // text without its declaration.
  return Executar("recepcionarLoteDps", "<fio:RecepcionarLoteDpsEnvio>" + msgOrig_ + "</fio:RecepcionarLoteDpsEnvio>", {},
                  {fioDeclaracao()});
}
std::string TZAZiNFSeXWebserviceFiorilliAPIPropria::RecepcionarSincrono(const std::string&, const std::string& m) {
  msgOrig_ = an::SemDeclaracao(m);
  return Executar("recepcionarLoteDpsSincrono",
                  "<fio:RecepcionarLoteDpsSincronoEnvio>" + msgOrig_ + "</fio:RecepcionarLoteDpsSincronoEnvio>", {},
                  {fioDeclaracao()});
}
std::string TZAZiNFSeXWebserviceFiorilliAPIPropria::ConsultarLote(const std::string&, const std::string& m) {
  msgOrig_ = m;
  // PrepararConsultaLoteRps already gives the message its "fio" root, so it goes into the body
  // without another wrapper.
  return Executar("consultarLoteDps", an::SemDeclaracao(m), {}, {fioDeclaracao()});
}
std::string TZAZiNFSeXWebserviceFiorilliAPIPropria::ConsultarNFSePorRps(const std::string&, const std::string& m) {
  msgOrig_ = m;
  // The content type chosen in CriarServiceClient tells which way the query goes. Version 1.00 has
  // this query on the REST side and 1.01 on SOAP, with one client class for both.
  if (mimeType_ == "application/json") return Executar("", m, {}, {});
  // The root of the message declares "fio" itself, so the envelope does not have to.
  return Executar("consultarNfse", an::SemDeclaracao(m), {}, {});
}
std::string TZAZiNFSeXWebserviceFiorilliAPIPropria::ConsultarNFSePorChave(const std::string& c, const std::string& m) {
  // The same operation answers both queries; the message says whether the DPS or the key is given.
  return ConsultarNFSePorRps(c, m);
}
// The event goes through the REST side, to the path the provider set.
std::string TZAZiNFSeXWebserviceFiorilliAPIPropria::EnviarEvento(const std::string&, const std::string& m) {
  msgOrig_ = m;
  return Executar("", m, {}, {});
}
// This and the three requests after it follow the event's way: no SOAP operation, and the message
// passed on as it is. MetodoSoap answers false for them in both versions, so the client carries
// the JSON content type.
std::string TZAZiNFSeXWebserviceFiorilliAPIPropria::ConsultarEvento(const std::string&, const std::string& m) {
  msgOrig_ = m;
  return Executar("", m, {}, {});
}
std::string TZAZiNFSeXWebserviceFiorilliAPIPropria::ConsultarDFe(const std::string&, const std::string& m) {
  msgOrig_ = m;
  return Executar("", m, {}, {});
}
std::string TZAZiNFSeXWebserviceFiorilliAPIPropria::ConsultarParam(const std::string&, const std::string& m) {
  msgOrig_ = m;
  return Executar("", m, {}, {});
}
std::string TZAZiNFSeXWebserviceFiorilliAPIPropria::ObterDANFSE(const std::string&, const std::string& m) {
  msgOrig_ = m;
  return Executar("", m, {}, {});
}

std::string TZAZiNFSeXWebserviceFiorilliAPIPropria::TratarXmlRetornado(const std::string& resposta) {
  // A PDF or a JSON text is handed back untouched, because the XML clean-up below would damage it.
  if (resposta.find("%PDF-") != std::string::npos || fioJson(resposta)) return resposta;
  std::string t = TZAZiNFSeXWebserviceMisto1::TratarXmlRetornado(resposta);
  // Tested again, since the base may have taken a PDF or a JSON text out of an envelope.
  if (t.find("%PDF-") != std::string::npos || fioJson(t)) return t;
  // Without prefixes the readers can look elements up by plain names such as "ListaNfse", whatever
  // prefix the service used.
  return an::SemPrefixos(an::SemBrancosEntreTags(an::SemDeclaracao(t)));
}

bool TZAZiNFSeXWebserviceFiorilliAPIPropria::RespostaDeServico(const std::string& corpo) {
  // On the REST side any body is taken as the service's answer, so an error described in JSON
  // reaches the reading methods. For SOAP the base decides.
  return mimeType_ == "application/json" || TZAZiNFSeXWebserviceMisto1::RespostaDeServico(corpo);
}

// ---------------- provider ----------------

std::shared_ptr<TZAZiNFSeXProvider> criarProviderFiorilliAPIPropria(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderFiorilliAPIPropria>(c);
}
std::shared_ptr<TZAZiNFSeXProvider> criarProviderFiorilliAPIPropria101(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderFiorilliAPIPropria101>(c);
}

const char* TZAZiNFSeProviderFiorilliAPIPropria::NamespaceFamilia() { return kNsFiorilli; }

void TZAZiNFSeProviderFiorilliAPIPropria::Configuracao() {
  // The national setup runs first; the lines below replace the parts where the family differs.
  TZAZiNFSeProviderPadraoNacional::Configuracao();
  TConfigGeral& g = ConfigGeral();
  g.QuebradeLinha = "|";
  // Files are XML here. PrepararEnviarEvento changes these four formats to JSON for the event and
  // sets them back to XML.
  g.FormatoArqEnvio = g.FormatoArqRetorno = g.FormatoArqEnvioSoap = g.FormatoArqRetornoSoap = TFormatoArq::tfaXml;
  TZAZiVOZuZOzadevarDispobilizados& s = g.ServicosDisponibilizados;
  s.EnviarLoteAssincrono = s.EnviarLoteSincrono = s.ConsultarLote = true;
  TConfigMsgDados& m = ConfigMsgDados();
  // The loop goes over the addresses of the settings, so the assignment changes the settings
  // themselves and not copies.
  for (TDocElement* e : {&m.LoteRps, &m.LoteRpsSincrono, &m.ConsultarSituacao, &m.ConsultarLote, &m.ConsultarNFSeRps,
                         &m.ConsultarNFSe, &m.ConsultarNFSePorChave, &m.CancelarNFSe, &m.GerarNFSe, &m.SubstituirNFSe})
    e->xmlns = kNsFiorilli;
  // The DPS and the event keep the national namespace even when they travel inside the family's
  // messages.
  m.XmlRps.xmlns = m.EnviarEvento.xmlns = kNsNacionalFiorilli;
  // Concerns the DPS sent in a batch; for one sent alone PrepararEmitir looks at RpsGerarNFSe.
  ConfigAssinar().Rps = true;
  ConfigSchemas().Validar = false;
}

std::unique_ptr<TNFSeWClass> TZAZiNFSeProviderFiorilliAPIPropria::CriarGeradorXml(TNFSe& nfse) {
  auto w = TNFSeWClass::Criar<TNFSeW_FiorilliAPIPropria>(*this, nfse);
  // The time zone comes from the component's configuration and has to be in place before the
  // writer generates the XML.
  w->FusoHorario = owner_.Configuracoes.WebServices.TimeZoneConf;
  return w;
}
std::unique_ptr<TNFSeRClass> TZAZiNFSeProviderFiorilliAPIPropria::CriarLeitorXml(TNFSe& nfse) {
  auto r = TNFSeRClass::Criar<TNFSeR_FiorilliAPIPropria>(*this, nfse);
  // The reader takes the component's clock, so both work with the same notion of the current time.
  r->Relogio = owner_.Relogio;
  return r;
}
std::unique_ptr<TNFSeWClass> TZAZiNFSeProviderFiorilliAPIPropria101::CriarGeradorXml(TNFSe& nfse) {
  // Repeated from 1.00 because Criar needs the concrete class; a setting added to one version's
  // writer or reader has to be added to the other's too.
  auto w = TNFSeWClass::Criar<TNFSeW_FiorilliAPIPropria101>(*this, nfse);
  w->FusoHorario = owner_.Configuracoes.WebServices.TimeZoneConf;
  return w;
}
std::unique_ptr<TNFSeRClass> TZAZiNFSeProviderFiorilliAPIPropria101::CriarLeitorXml(TNFSe& nfse) {
  auto r = TNFSeRClass::Criar<TNFSeR_FiorilliAPIPropria101>(*this, nfse);
  r->Relogio = owner_.Relogio;
  return r;
}

bool TZAZiNFSeProviderFiorilliAPIPropria::MetodoSoap(TMetodo m) const {
  // The operations listed go by SOAP and whatever is not listed goes by REST, so a new operation
  // lands on REST until it is added here.
  return m == TMetodo::tmRecepcionar || m == TMetodo::tmConsultarLote || m == TMetodo::tmGerar ||
         m == TMetodo::tmRecepcionarSincrono;
}
bool TZAZiNFSeProviderFiorilliAPIPropria101::MetodoSoap(TMetodo m) const {
  // Keeps the SOAP operations of 1.00 and adds the queries by DPS and by key.
  return TZAZiNFSeProviderFiorilliAPIPropria::MetodoSoap(m) || m == TMetodo::tmConsultarNFSePorRps ||
         m == TMetodo::tmConsultarNFSePorChave;
}

std::unique_ptr<TZAZiNFSeXWebservice> TZAZiNFSeProviderFiorilliAPIPropria::CriarServiceClient(TMetodo metodo) {
  const std::string url = EnderecoDoServico(metodo);
  const bool soap = MetodoSoap(metodo);
  // A SOAP call uses the bare address and POST, whatever FPath and FMethod hold. A REST call for
  // the event of key K goes to the address followed by "/nfse/K/eventos", so path, method and key
  // must be ready before this runs.
  return std::make_unique<TZAZiNFSeXWebserviceFiorilliAPIPropria>(
      owner_, metodo, soap ? url : url + FPath, soap ? std::string("POST") : FMethod,
      soap ? "text/xml; charset=utf-8" : "application/json");
}

std::string TZAZiNFSeProviderFiorilliAPIPropria::AjustarDadosEnvio(const std::string& mensagem, TMetodo metodo) {
  // Only the event changes the route here, and FChave must hold the key of the NFS-e by then,
  // since it becomes part of the path.
  if (metodo == TMetodo::tmEnviarEvento) {
    FPath = "/nfse/" + FChave + "/eventos";
    FMethod = "POST";
    // The request as UTF-8 text, gzipped and encoded as the national interface takes it.
    return CorpoJson("pedidoRegistroEventoXmlGZipB64", FormaUtf8(mensagem));
  }
  // A blank message is returned as it came; from the others the line breaks are removed.
  return core::trimControl(mensagem).empty() ? mensagem : an::SemQuebras(mensagem);
}

std::string TZAZiNFSeProviderFiorilliAPIPropria::IdentificacaoEmitente() const {
  // Letters and digits only: nothing to escape.
  const TEmitenteConfNFSe& e = owner_.Configuracoes.Geral.Emitente;
  // The length after clean-up chooses the element: "12.345.678/0001-95" leaves 14 characters and
  // goes as CNPJ, and a document of any other length goes as CPF.
  const std::string doc = pfi::lettersAndDigits(e.CNPJ);
  const std::string tag = doc.size() == 14 ? "CNPJ" : "CPF";
  // Plain text meant to be inserted into a message whose root declares the "fio" prefix, as the
  // two callers do.
  return "<fio:" + tag + ">" + doc + "</fio:" + tag + "><fio:IM>" + pfi::lettersAndDigits(e.InscMun) + "</fio:IM>";
}

void TZAZiNFSeProviderFiorilliAPIPropria::PrepararEmitir(TNFSeEmiteResponse& r) {
  TNotasFiscais& notas = owner_.NotasFiscais;
  if (notas.Count() == 0) return AdicionarErro(r, "X002", "Nenhum RPS adicionado ao componente.");
  // The limit itself is accepted: with MaxRps at 50, fifty DPS pass and the fifty-first brings
  // X003.
  if (static_cast<int>(notas.Count()) > r.MaxRps)
    return AdicionarErro(r, "X003", "Conjunto de DPS transmitidos (máximo de " + std::to_string(r.MaxRps) + " DPS)" +
                                        " excedido. Quantidade atual: " + std::to_string(notas.Count()));
  const TGeralConfNFSe& geral = owner_.Configuracoes.Geral;
  // Either the city's parameter or the user's configuration is enough to send unsigned.
  const bool naoAssinar = ConfigGeral().Params.ParamTemValor("Assinar", "NaoAssinar") ||
                          geral.Assinaturas == TAssinaturas::taNaoAssinar;
  const bool lote = r.ModoEnvio == TmodoEnvio::meLoteAssincrono || r.ModoEnvio == TmodoEnvio::meLoteSincrono;
  // Two settings decide, according to the way of sending: Rps for the batches and RpsGerarNFSe for
  // a DPS sent alone.
  const bool assinar = !naoAssinar && ((ConfigAssinar().Rps && lote) || (ConfigAssinar().RpsGerarNFSe && !lote));
  const std::string idAttr = ConfigAssinar().IncluirURI ? ConfigGeral().Identificador : std::string("ID");
  // 1.00 signs the DPS with exclusive canonicalisation; the setting comes back after.
  struct Restaurar {
    bool& chave;
    bool antes;
    // Done in a destructor so that the setting is also put back by the returns inside the loop and
    // when signing throws.
    ~Restaurar() { chave = antes; }
  } restaurar{ConfigAssinar().C14NExclusiva, ConfigAssinar().C14NExclusiva};
  // Only ever turned on here; where C14NExclusivaDps is false, the configured value applies.
  if (C14NExclusivaDps()) ConfigAssinar().C14NExclusiva = true;
  std::string lista;
  for (std::size_t i = 0; i < notas.Count(); ++i) {
    TNotaFiscal& n = notas[i];
    n.GerarXML();
    // The refusals of this DPS are reported together, but the loop ends at the first DPS that has
    // any, and nothing is sent.
    for (const std::string& x : recusas_) AdicionarErro(r, "X800", "Erro de Validação: " + x);
    if (r.Erros.Count() > 0) return;
    // Encoding and line breaks are settled before signing, because the signature is calculated
    // over the text as it is at that moment.
    std::string xml = an::SemQuebras(FormaUtf8(n.XmlRps));
    if (assinar) {
      xml = Assinar(r, xml, ConfigMsgDados().XmlRps.DocElemento, ConfigMsgDados().XmlRps.InfElemento, idAttr);
      if (r.Erros.Count() > 0) return;
    }
    n.XmlRps = an::SemQuebras(FormaUtf8(xml));
    SalvarXmlRps(n);
    // The signed texts are joined without their declarations, as a document can have just one.
    lista += an::SemDeclaracao(n.XmlRps);
  }
  if (lote) {
    const TEmitenteConfNFSe& e = geral.Emitente;
    pfi::XmlDocument d;
    pfi::XmlElement l = d.createRoot("LoteDps", kNsFiorilli, "nfse");
    l.addChild("NumeroLote", r.NumeroLote);
    l.addChild("CNPJ", pfi::lettersAndDigits(e.CNPJ));
    l.addChild("IM", pfi::lettersAndDigits(e.InscMun));
    l.addChild("QuantidadeDps", std::to_string(notas.Count()));
    // A placeholder keeps the position of the DPS. They are put in as text afterwards, so the
    // signed content is not parsed and written again, which could alter it and spoil the
    // signatures.
    l.addChild("ListaDps", "@DPS@");
    std::string t = d.toString(false, false);
    // The 5 is the length of "@DPS@".
    t.replace(t.find("@DPS@"), 5, lista);
    lista = t;
  }
  r.ArquivoEnvio = lista;
  // Clears a path left by an earlier REST request, such as an event.
  FPath.clear();
  FMethod = "POST";
}

bool TZAZiNFSeProviderFiorilliAPIPropria::LerNFSeRetornadas(TNFSeWebserviceResponse& r, pfi::XmlElement no) {
  // A null node counts as an answer without notes and ends in X203.
  std::vector<pfi::XmlElement> nfses = no ? no.children("NFSe") : std::vector<pfi::XmlElement>();
  if (nfses.empty()) {
    AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
    return false;
  }
  // Every NFS-e of the answer read before any note takes one: one that is missing or
  // cannot be read refuses the answer whole, and no note or file changes.
  std::vector<std::string> xmls;
  for (pfi::XmlElement e : nfses) {
    pfi::XmlElement inf = comum::FilhoUnico(e, "infNFSe");
    if (!inf) {
      AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
      return false;
    }
    const std::string dh = an::Texto(inf, "dhProc");
    try {
      // The date is parsed here just to see whether it can be; the result is dropped and the
      // second pass parses it again.
      if (!dh.empty()) an::DataHora(dh, "dhProc");
    } catch (const std::exception& x) {
      // The notes already accepted give the position: after two good ones the message names NFS-e
      // 3. The exception ends in the caller's catch and becomes an X999 error.
      throw EZAZiDFeException("A NFS-e " + std::to_string(xmls.size() + 1) + " da resposta não pôde ser lida: " +
                              x.what());
    }
    xmls.push_back(e.standaloneXml());
  }
  // A trial reading of the whole set, placed before the loop that stores notes.
  comum::LerNotasAntes(*this, xmls);
  // The second pass stores. The fields of r are overwritten on each turn and end with the last
  // NFS-e; Resumos keeps an entry for each.
  for (pfi::XmlElement e : nfses) {
    pfi::XmlElement inf = comum::FilhoUnico(e, "infNFSe");
    pfi::XmlElement infDps = comum::FilhoUnico(comum::FilhoUnico(inf, "DPS"), "infDPS");
    // The key is the Id without its letters.
    const std::string chave = an::Digitos(inf.attribute("Id"));
    r.NumeroNota = an::Texto(inf, "nNFSe");
    r.CodigoVerificacao = chave;
    r.NumeroRps = an::Texto(infDps, "nDPS");
    r.SerieRps = an::Texto(infDps, "serie");
    const std::string dh = an::Texto(inf, "dhProc");
    if (!dh.empty()) r.Data = an::DataHora(dh, "dhProc");
    // The number of the DPS goes along with the XML, and the note returned supplies the file name
    // for the summary.
    TNotaFiscal& nota = GuardarNFSe(e.standaloneXml(), r.NumeroRps);
    TNFSeResumoCollectionItem& s = r.Resumos.New();
    s.NumeroNota = r.NumeroNota;
    s.CodigoVerificacao = chave;
    s.NumeroRps = r.NumeroRps;
    s.SerieRps = r.SerieRps;
    s.Data = r.Data;
    s.NomeArq = nota.NomeArq;
    // Callers take the key from Link and copy it to the CodigoVerificacao of their own response
    // type.
    r.Link = chave;
  }
  return true;
}

void TZAZiNFSeProviderFiorilliAPIPropria::TratarRetornoEmitir(TNFSeEmiteResponse& r) {
  // Whatever is thrown while reading, from a bad date to an unreadable NFS-e, is turned into an
  // X999 error and does not reach the caller as an exception.
  try {
    pfi::XmlDocument d;
    if (!an::AbrirRespostaComRaiz(r, d)) return;
    pfi::XmlElement raiz = d.root();
    // The messages are read first, because the errors they add decide below whether notes are
    // looked for at all.
    fioMensagens(raiz, r, TagMensagem());
    r.Data = an::DataHora(an::Texto(raiz, "DataRecebimento"), "DataRecebimento");
    r.Protocolo = an::Texto(raiz, "protocolo");
    // The protocol is accepted in either spelling.
    if (r.Protocolo.empty()) r.Protocolo = an::Texto(raiz, "Protocolo");
    r.Situacao = an::Texto(raiz, "Status");
    if (r.Erros.Count() > 0) return;
    // An asynchronous batch is answered with its protocol; its NFS-e come with the query.
    // Without the protocol the answer must carry the NFS-e, or nothing was received.
    if (r.ModoEnvio == TmodoEnvio::meLoteAssincrono && !r.Protocolo.empty()) return;
    pfi::XmlElement lista = comum::FilhoUnico(raiz, "ListaNfse");
    // The notes may come in "ListaNfse" or directly under the root.
    if (LerNFSeRetornadas(r, lista ? lista : raiz)) r.CodigoVerificacao = r.Link;
  } catch (const std::exception& e) {
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
  }
}

void TZAZiNFSeProviderFiorilliAPIPropria::PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r) {
  if (r.Protocolo.empty()) return AdicionarErro(r, "X101", "Número do Protocolo não informado.");
  pfi::XmlDocument d;
  pfi::XmlElement c = d.createRoot("ConsultarLoteDpsEnvio", kNsFiorilli, "fio");
  c.addChild("Protocolo", r.Protocolo);
  std::string t = d.toString(false, false);
  // Puts the issuer's identification ahead of the protocol. The search relies on the "fio" prefix
  // given to the root above; with another prefix the element would not be found.
  t.insert(t.find("<fio:Protocolo>"), IdentificacaoEmitente());
  r.ArquivoEnvio = t;
  FPath.clear();
  FMethod = "POST";
}

void TZAZiNFSeProviderFiorilliAPIPropria::TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r) {
  try {
    pfi::XmlDocument d;
    if (!an::AbrirRespostaComRaiz(r, d)) return;
    pfi::XmlElement raiz = d.root();
    fioMensagens(raiz, r, "Mensagem");
    r.Situacao = an::Texto(raiz, "Situacao");
    // Success is decided by the messages alone, and an answer with errors is not searched for
    // notes.
    r.Sucesso = r.Erros.Count() == 0;
    if (!r.Sucesso) return;
    pfi::XmlElement lista = comum::FilhoUnico(raiz, "ListaNfse");
    if (!lista) return AdicionarErro(r, "X202", "Lista de NFSe não encontrada! (ListaNfse)");
    if (LerNFSeRetornadas(r, lista)) {
      // The service's own situation is replaced once the notes have been read and stored;
      // otherwise the value it sent stays.
      r.Situacao = "4";
      r.CodigoVerificacao = r.Link;
    }
  } catch (const std::exception& e) {
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
  }
}

void TZAZiNFSeProviderFiorilliAPIPropria::PrepararEnviarEvento(TNFSeEnviarEventoResponse& r) {
  // The event request goes in the national version, the configured one coming back
  // right after; the files of the event are JSON.
  TConfigGeral& g = ConfigGeral();
  g.FormatoArqEnvio = g.FormatoArqRetorno = g.FormatoArqEnvioSoap = g.FormatoArqRetornoSoap = TFormatoArq::tfaJson;
  TConfigWebServices& w = ConfigWebServices();
  // The version is saved because the base reads it while building the event, and the configured
  // one has to be there for the next message.
  const std::string versao = w.VersaoAtrib;
  w.VersaoAtrib = "1.01";
  TZAZiNFSeProviderPadraoNacional::PrepararEnviarEvento(r);
  w.VersaoAtrib = versao;
  g.FormatoArqEnvio = g.FormatoArqRetorno = g.FormatoArqEnvioSoap = g.FormatoArqRetornoSoap = TFormatoArq::tfaXml;
}

// ---- 1.01: the NFS-e by DPS and by key through the family's query ----

void TZAZiNFSeProviderFiorilliAPIPropria101::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) {
  if (r.idRps.empty() && r.NumeroRps.empty()) return AdicionarErro(r, "X126", "Chave da DPS não informada.");
  if (r.NumeroRps.empty() && r.SerieRps.empty()) {
    AdicionarErro(r, "X102", "Número do RPS/DPS não informado.");
    return AdicionarErro(r, "X103", "Série do Rps não informada.");
  }
  pfi::XmlDocument d;
  pfi::XmlElement c = d.createRoot("ConsultarNfseEnvio", kNsFiorilli, "fio");
  // The Id takes precedence: when it is filled, number and series are not sent, and the municipal
  // registration alone goes with it.
  if (!r.idRps.empty()) {
    c.addChild("IM", pfi::lettersAndDigits(owner_.Configuracoes.Geral.Emitente.InscMun));
    c.addChild("IdDPS", r.idRps);
    r.ArquivoEnvio = d.toString(false, false);
  } else {
    c.addChild("NumeroDPS", r.NumeroRps);
    // The series is optional and is left out when empty, so no empty element is sent.
    if (!r.SerieRps.empty()) c.addChild("SerieDPS", r.SerieRps);
    std::string t = d.toString(false, false);
    // The query by number needs the issuer's document as well, inserted as text before the number.
    t.insert(t.find("<fio:NumeroDPS>"), IdentificacaoEmitente());
    r.ArquivoEnvio = t;
  }
  FPath.clear();
  FMethod = "POST";
}

void TZAZiNFSeProviderFiorilliAPIPropria101::PrepararConsultaNFSe(TNFSeConsultaNFSeResponse& r) {
  const std::string& k = r.InfConsultaNFSe.ChaveNFSe;
  if (k.empty()) return AdicionarErro(r, "X118", "Chave da NFSe não informada.");
  pfi::XmlDocument d;
  pfi::XmlElement c = d.createRoot("ConsultarNfseEnvio", kNsFiorilli, "fio");
  c.addChild("IM", pfi::lettersAndDigits(owner_.Configuracoes.Geral.Emitente.InscMun));
  c.addChild("ChaveNFSe", k);
  r.ArquivoEnvio = d.toString(false, false);
  // Turns the general query into the one by key, which MetodoSoap of this version sends by SOAP.
  r.Metodo = TMetodo::tmConsultarNFSePorChave;
  FPath.clear();
  FMethod = "POST";
}

// Shared by both queries of 1.01 through the common response type, so what it fills are the fields
// of that base.
void TZAZiNFSeProviderFiorilliAPIPropria101::LerConsultaNFSe(TNFSeWebserviceResponse& r) {
  try {
    pfi::XmlDocument d;
    if (!an::AbrirRespostaComRaiz(r, d)) return;
    pfi::XmlElement raiz = d.root();
    fioMensagens(raiz, r, "mensagem");
    r.Sucesso = r.Erros.Count() == 0;
    if (!r.Sucesso) return;
    // Here the list is called "ListaNFSe", while the batch answer has "ListaNfse"; names in XML
    // are case-sensitive, so the two cannot be exchanged.
    pfi::XmlElement lista = comum::FilhoUnico(raiz, "ListaNFSe");
    if (!lista) return AdicionarErro(r, "X202", "Lista de NFSe não encontrada! (ListaNfse)");
    LerNFSeRetornadas(r, lista);
  } catch (const std::exception& e) {
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
  }
}

void TZAZiNFSeProviderFiorilliAPIPropria101::TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) {
  LerConsultaNFSe(r);
  // This response type has a CodigoVerificacao of its own that hides the base's. The shared reader
  // fills the base's, so the key is copied over.
  r.CodigoVerificacao = r.TNFSeWebserviceResponse::CodigoVerificacao;
}

void TZAZiNFSeProviderFiorilliAPIPropria101::TratarRetornoConsultaNFSe(TNFSeConsultaNFSeResponse& r) {
  LerConsultaNFSe(r);
}

}  // namespace orvane::dfe::nfse
