/*
 * Configures two variants of an ABRASF v2 provider, the second built on the first and replacing
 * its versions, header, schema names and XML writer. Configuracao loads the city's table, then
 * spreads its XML namespace over the documents and the message header. CriarServiceClient takes
 * the service namespace and SOAP action from the same environment's entry and gives them to the
 * web-service object. That object's Chamar wraps each message for Executar, and TratarXmlRetornado
 * unwraps the answer.
 */
#include "dfe/nfse/providers/actcon/provider.h"

#include "core/text.h"
#include "dfe/nfse/abrasf/writer_v2.h"
#include "dfe/nfse/core/componente.h"

namespace orvane::dfe::nfse {

namespace {

// The header of the Actcon messages, for the versions and namespace in force.
std::string actconCabecalho(const TConfigWebServices& w, const std::string& ns) {
  // With an empty ns the xmlns attribute is left out altogether: versions 1.00 and 2.01 then give
  // <cabecalho versao="1.00"><versaoDados>2.01</versaoDados></cabecalho>.
  return "<cabecalho versao=\"" + w.VersaoAtrib + "\"" + (ns.empty() ? std::string() : " xmlns=\"" + ns + "\"") +
         "><versaoDados>" + w.VersaoDados + "</versaoDados></cabecalho>";
}

class TNFSeW_Actcon201 : public TNFSeW_ABRASFv2 {
 public:
  using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;
  std::string NomeClasse() const override { return "TNFSeW_Actcon201"; }
  void Configuracao() override {
    // The base settings go in first, so that the assignments below have the last word.
    TNFSeW_ABRASFv2::Configuracao();
    FormatoEmissao = FormatoCompetencia = orvane::dfe::TZAZiTipoCampo::tcDat;
    TagTomador = "TomadorServico";
  }
};

class TNFSeW_Actcon202 : public TNFSeW_ABRASFv2 {
 public:
  using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;
  std::string NomeClasse() const override { return "TNFSeW_Actcon202"; }
  void Configuracao() override {
    TNFSeW_ABRASFv2::Configuracao();
    const TZAZiNFSeXConfigParams& p = provider_.ConfigGeral().Params;
    // This is a substring test on the lower-cased value: "Date" selects tcDat, while a value
    // without "date", an empty one included, selects tcDatHor.
    const bool data = core::lowerAscii(p.ValorParametro("DataEmissao")).find("date") != std::string::npos;
    FormatoEmissao = data ? orvane::dfe::TZAZiTipoCampo::tcDat : orvane::dfe::TZAZiTipoCampo::tcDatHor;
    FormatoCompetencia = orvane::dfe::TZAZiTipoCampo::tcDat;
    // The presence of the parameter alone turns the division off; its value is not read here.
    DivAliq100 = !p.TemParametro("NaoDividir100");
    TagTomador = "Tomador";
  }
};

}  // namespace

TZAZiNFSeXWebserviceActcon200::TZAZiNFSeXWebserviceActcon200(TZAZiNFSeX& owner, TMetodo metodo, std::string url,
                                                             std::string nameSpace, std::string soapAction)
    : TZAZiNFSeXWebserviceABRASFv2(owner, metodo, std::move(url), "POST", "text/xml"),
      nameSpace_(std::move(nameSpace)),
      soapAction_(std::move(soapAction)) {}

// For an action "X" the request element is nfse:XRequest and the SOAP action is soapAction_
// followed directly by "X". No separator is added, so the table's value has to end with whatever
// the service expects between the two. Header and message are escaped because they travel as text
// inside their elements, not as child XML.
std::string TZAZiNFSeXWebserviceActcon200::Chamar(TOperacaoABRASFv2 op, const std::string& cabecalho,
                                                  const std::string& mensagem) {
  const std::string acao = NomeAcao(op);
  // The RPS query's request is named "...PorRps" in the service, its answer "...Rps".
  const std::string pedido = acao + "Request";
  const std::string corpo = "<nfse:" + pedido + " xmlns:nfse=\"" + nameSpace_ + "\"><nfseCabecMsg>" +
                            EscaparMensagemABRASFv2(cabecalho) + "</nfseCabecMsg><nfseDadosMsg>" +
                            EscaparMensagemABRASFv2(mensagem) + "</nfseDadosMsg></nfse:" + pedido + ">";
  return Executar(soapAction_ + acao, corpo, {"outputXML", ElementoResposta(op)}, {});
}

// The SOAP envelope comes off before the ABRASF cleaning. The declaration is searched for in the
// whole text, so one found anywhere prevents a second; an empty result becomes the declaration
// alone.
std::string TZAZiNFSeXWebserviceActcon200::TratarXmlRetornado(const std::string& resposta) {
  std::string t = TratarRetornoABRASFv2(ExtrairCorpoSoap(resposta));
  if (t.find("<?xml") == std::string::npos) t = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + t;
  return t;
}

std::shared_ptr<TZAZiNFSeXProvider> criarProviderActcon201(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderActcon201>(c);
}
std::shared_ptr<TZAZiNFSeXProvider> criarProviderActcon202(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderActcon202>(c);
}

// Returns a reference into the provider's own configuration, not a copy. The const_cast lets this
// const method call the configuration accessors on a non-const object; nothing is changed through
// it. An environment other than taHomologacao gets the Producao set.
const TWebserviceInfo& TZAZiNFSeProviderActcon201::Servicos() const {
  auto& self = const_cast<TZAZiNFSeProviderActcon201&>(*this);
  return self.ConfigGeral().Ambiente == TZAZiTipoAmbiente::taHomologacao ? self.ConfigWebServices().Homologacao
                                                                          : self.ConfigWebServices().Producao;
}

void TZAZiNFSeProviderActcon201::Configuracao() {
  TZAZiNFSeProviderABRASFv2::Configuracao();
  // The namespaces and actions are the city's: its table is read first.
  CarregarURL();
  ConfigGeral().ModoEnvio = TmodoEnvio::meLoteAssincrono;
  TConfigWebServices& w = ConfigWebServices();
  w.VersaoDados = "2.01";
  w.VersaoAtrib = "1.00";
  const std::string ns = Servicos().XMLNameSpace;
  TConfigMsgDados& m = ConfigMsgDados();
  // One namespace serves all the documents, so this must come after CarregarURL, which supplies
  // it.
  for (TDocElement* e : {&m.XmlRps, &m.LoteRps, &m.LoteRpsSincrono, &m.ConsultarLote, &m.ConsultarNFSeRps,
                         &m.ConsultarNFSePorFaixa, &m.ConsultarNFSeServicoPrestado, &m.ConsultarNFSeServicoTomado,
                         &m.CancelarNFSe, &m.GerarNFSe, &m.SubstituirNFSe})
    e->xmlns = ns;
  // Built from w, so both versions have to be set before this line.
  m.DadosCabecalho = actconCabecalho(w, ns);
  TConfigAssinar& a = ConfigAssinar();
  // Rps is not assigned here and keeps what the base configuration gave it.
  a.LoteRps = a.CancelarNFSe = a.RpsGerarNFSe = a.RpsSubstituirNFSe = a.SubstituirNFSe = true;
  TConfigSchemas& s = ConfigSchemas();
  for (std::string* n : {&s.Recepcionar, &s.ConsultarLote, &s.ConsultarNFSeRps, &s.ConsultarNFSePorFaixa,
                         &s.ConsultarNFSeServicoPrestado, &s.ConsultarNFSeServicoTomado, &s.CancelarNFSe,
                         &s.GerarNFSe, &s.RecepcionarSincrono, &s.SubstituirNFSe})
    *n = "nfse_v201.xsd";
  s.Validar = true;
}

std::unique_ptr<TNFSeWClass> TZAZiNFSeProviderActcon201::CriarGeradorXml(TNFSe& nfse) {
  return TNFSeWClass::Criar<TNFSeW_Actcon201>(*this, nfse);
}

// NameSpace, used for the request element, is a separate table entry from XMLNameSpace, which
// Configuracao puts on the messages.
std::unique_ptr<TZAZiNFSeXWebservice> TZAZiNFSeProviderActcon201::CriarServiceClient(TMetodo metodo) {
  const TWebserviceInfo& w = Servicos();
  return std::make_unique<TZAZiNFSeXWebserviceActcon200>(owner_, metodo, EnderecoDoServico(metodo), w.NameSpace,
                                                         w.SoapAction);
}

std::filesystem::path TZAZiNFSeProviderActcon201::GetSchemaPath() {
  return TZAZiNFSeProviderABRASFv2::GetSchemaPath() /
         (ConfigGeral().Ambiente == TZAZiTipoAmbiente::taHomologacao ? "Homologacao" : "Producao");
}

// Runs the whole 2.01 setup, table loading included, and then overrides it; the namespaces,
// signing flags and schema validation are kept from there.
void TZAZiNFSeProviderActcon202::Configuracao() {
  TZAZiNFSeProviderActcon201::Configuracao();
  TConfigWebServices& w = ConfigWebServices();
  w.VersaoDados = "2.02";
  w.VersaoAtrib = "1.00";
  // The header is a finished string with 2.01 already written into it, so changing w.VersaoDados
  // alone would not reach it and it is built again.
  ConfigMsgDados().DadosCabecalho = actconCabecalho(w, Servicos().XMLNameSpace);
  TConfigSchemas& s = ConfigSchemas();
  for (std::string* n : {&s.Recepcionar, &s.ConsultarLote, &s.ConsultarNFSeRps, &s.ConsultarNFSePorFaixa,
                         &s.ConsultarNFSeServicoPrestado, &s.ConsultarNFSeServicoTomado, &s.CancelarNFSe,
                         &s.GerarNFSe, &s.RecepcionarSincrono, &s.SubstituirNFSe})
    *n = "nfse_v202.xsd";
}

// Without this override the inherited method would create the 2.01 writer, with its TomadorServico
// tag and date-only emission.
std::unique_ptr<TNFSeWClass> TZAZiNFSeProviderActcon202::CriarGeradorXml(TNFSe& nfse) {
  return TNFSeWClass::Criar<TNFSeW_Actcon202>(*this, nfse);
}

}  // namespace orvane::dfe::nfse
