#include "dfe/nfse/providers/issdigital/apipropria.h"

#include "core/text.h"
#include "dfe/nfse/codes/conversao.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/resposta.h"
#include "dfe/nfse/providers/padraonacional/apipropria.h"
#include "dfe/nfse/providers/padraonacional/gravar_xml.h"
#include "dfe/nfse/providers/padraonacional/ler_xml.h"
#include "platform/dfe/checks.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::nfse {

namespace {

namespace pid = orvane::platform::dfe;
namespace an = orvane::dfe::nfse::apinacional;

const char* const kNsIssDigital = "xmlns:ws=\"http://www.issdigital.com.br/ws/\"";
const char* const kNsNacionalIssDigital = "http://www.sped.fazenda.gov.br/nfse";

// The provider's name is always written; its address only when another party issues.
class TNFSeW_ISSDigitalAPIPropria : public TNFSeW_PadraoNacional {
 public:
  using TNFSeW_PadraoNacional::TNFSeW_PadraoNacional;
  std::string NomeClasse() const override { return "TNFSeW_ISSDigitalAPIPropria"; }

 protected:
  XmlElement GerarPrestador() override {
    const TDadosPrestador& p = NFSe.Prestador;
    XmlElement e = CriarElemento("prest");
    GerarIdentificacao(e, p.IdentificacaoPrestador);
    Campo(e, K::tcStr, "xNome", 1, 300, 0, p.RazaoSocial, "Razão Social");
    if (NFSe.tpEmit != TtpEmit::tePrestador && !p.Endereco.Endereco.empty())
      Anexar(e, GerarEnderecoParte(p.Endereco, true));
    Campo(e, K::tcStr, "fone", 6, 20, 0, an::Digitos(p.Contato.Telefone), "Telefone");
    Campo(e, K::tcStr, "email", 1, 80, 0, p.Contato.Email, "E-mail");
    e.append(GerarRegimeTributario());
    return e;
  }
};

class TNFSeR_ISSDigitalAPIPropria : public TNFSeR_PadraoNacional {
 public:
  using TNFSeR_PadraoNacional::TNFSeR_PadraoNacional;
  std::string NomeClasse() const override { return "TNFSeR_ISSDigitalAPIPropria"; }
};

// A message that gives its code without a text is still the service's refusal: the code
// names it (only an "L000" code is an alert).
const an::TRegraMensagens kMensagensIssDigitalEmissao = {"erros", "erro", "codigo", "descricao", "detalhe", "correcao", "",
                                                         false, "ListaMensagemAlertaRetorno", "codigo", "descricao",
                                                         "correcao"};
const an::TRegraMensagens kMensagensIssDigitalRtc = {"infRetorno", "erro", "codigo", "descricao", "detalhe", "correcao", "",
                                                     false, "ListaMensagemAlertaRetorno", "codigo", "descricao",
                                                     "correcao"};

bool issDigitalSoap(TMetodo m) {
  return m == TMetodo::tmGerar || m == TMetodo::tmConsultarSituacao || m == TMetodo::tmConsultarLote;
}

std::string issDigitalDecodificar(const std::string& s) {
  // Each entity in one pass over the text: an answer of many costs no more than its length.
  std::string t = s;
  for (auto [de, para] : {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&amp;", "&"}})
    t = core::replaceAll(std::move(t), de, para);
  return t;
}

}  // namespace

// ---------------- transport ----------------

std::string TZAZiNFSeXWebserviceISSDigitalAPIPropria::GerarNFSe(const std::string&, const std::string& m) {
  msgOrig_ = m;
  return Executar("", "<ws:RecepcionarDps><xml><![CDATA[" + an::SemDeclaracao(m) + "]]></xml></ws:RecepcionarDps>",
                  {"return", "retornoNFSe"}, {kNsIssDigital});
}

std::string TZAZiNFSeXWebserviceISSDigitalAPIPropria::ConsultarSituacao(const std::string&, const std::string& m) {
  msgOrig_ = m;
  return Executar("",
                  "<ws:ConsultarStatusDps><xml>" + an::EscaparMarcas(an::SemDeclaracao(m)) + "</xml></ws:ConsultarStatusDps>",
                  {"return", "retornoRTC"}, {kNsIssDigital});
}

std::string TZAZiNFSeXWebserviceISSDigitalAPIPropria::ConsultarLote(const std::string&, const std::string& m) {
  msgOrig_ = m;
  return Executar("", "<ws:ConsultarDps><xml>" + an::EscaparMarcas(an::SemDeclaracao(m)) + "</xml></ws:ConsultarDps>",
                  {"return", "retornoRTC"}, {kNsIssDigital});
}

std::string TZAZiNFSeXWebserviceISSDigitalAPIPropria::TratarXmlRetornado(const std::string& resposta) {
  std::string t = TZAZiNFSeXWebserviceSoap11::TratarXmlRetornado(resposta);
  // The answer travels escaped inside "return": decoded once, to its markup.
  t = issDigitalDecodificar(an::SemQuebras(t));
  return an::SemPrefixos(an::SemDeclaracao(t));
}

// ---------------- provider ----------------

std::shared_ptr<TZAZiNFSeXProvider> criarProviderISSDigitalAPIPropria(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderISSDigitalAPIPropria>(c);
}

void TZAZiNFSeProviderISSDigitalAPIPropria::Configuracao() {
  TZAZiNFSeProviderPadraoNacional::Configuracao();
  TConfigGeral& g = ConfigGeral();
  g.Identificador = "Id";
  g.QuebradeLinha = "|";
  g.FormatoArqEnvio = g.FormatoArqRetorno = g.FormatoArqEnvioSoap = g.FormatoArqRetornoSoap = TFormatoArq::tfaXml;
  g.ServicosDisponibilizados.ConsultarSituacao = g.ServicosDisponibilizados.ConsultarLote = true;
  TConfigMsgDados& m = ConfigMsgDados();
  m.ConsultarSituacao.InfElemento = m.ConsultarSituacao.DocElemento = "ConsultarStatusDps";
  m.ConsultarLote.InfElemento = m.ConsultarLote.DocElemento = "ConsultarDps";
  TConfigAssinar& a = ConfigAssinar();
  a.ConsultarSituacao = a.ConsultarLote = true;
}

std::unique_ptr<TNFSeWClass> TZAZiNFSeProviderISSDigitalAPIPropria::CriarGeradorXml(TNFSe& nfse) {
  auto w = TNFSeWClass::Criar<TNFSeW_ISSDigitalAPIPropria>(*this, nfse);
  w->FusoHorario = owner_.Configuracoes.WebServices.TimeZoneConf;
  return w;
}

std::unique_ptr<TNFSeRClass> TZAZiNFSeProviderISSDigitalAPIPropria::CriarLeitorXml(TNFSe& nfse) {
  auto r = TNFSeRClass::Criar<TNFSeR_ISSDigitalAPIPropria>(*this, nfse);
  r->Relogio = owner_.Relogio;
  return r;
}

std::unique_ptr<TZAZiNFSeXWebservice> TZAZiNFSeProviderISSDigitalAPIPropria::CriarServiceClient(TMetodo metodo) {
  const std::string url = EnderecoDoServico(metodo);
  if (issDigitalSoap(metodo))
    return std::make_unique<TZAZiNFSeXWebserviceISSDigitalAPIPropria>(owner_, metodo, url, "POST", "text/xml");
  // Events and the national queries as the national standard sends them: REST, JSON,
  // the event gzipped and encoded.
  return std::make_unique<TZAZiNFSeXWebservicePadraoNacional>(owner_, metodo, url + FPath, FMethod, "application/json");
}

std::string TZAZiNFSeProviderISSDigitalAPIPropria::AjustarDadosEnvio(const std::string& mensagem, TMetodo metodo) {
  if (metodo == TMetodo::tmGerar) {
    FPath.clear();
    FMethod = "POST";
    return an::SemQuebras(core::trimControl(mensagem));
  }
  return TZAZiNFSeProviderPadraoNacional::AjustarDadosEnvio(mensagem, metodo);
}

void TZAZiNFSeProviderISSDigitalAPIPropria::PrepararEmitir(TNFSeEmiteResponse& r) {
  TZAZiNFSeProviderPadraoNacional::PrepararEmitir(r);
  FPath.clear();
  FMethod = "POST";
}

void TZAZiNFSeProviderISSDigitalAPIPropria::TratarRetornoEmitir(TNFSeEmiteResponse& r) {
  try {
    pid::XmlDocument d;
    if (!an::AbrirRespostaComRaiz(r, d)) return;
    pid::XmlElement raiz = d.root();
    an::LerMensagens(raiz, r, kMensagensIssDigitalEmissao);
    r.Data = an::DataHora(an::Texto(raiz, "dhRecebimento"), "dhRecebimento");
    r.Protocolo = an::Texto(raiz, "protocolo");
    r.Situacao = an::Texto(raiz, "status");
    const pid::XmlElement e = comum::FilhoUnico(raiz, "emissao");
    if (e) {
      r.idRps = an::Texto(e, "idDps");
      r.idNota = an::Texto(e, "chaveAcesso");
      r.NumeroRps = an::Texto(e, "numeroDps");
      r.SerieRps = an::Texto(e, "serieDps");
      r.NumeroNota = an::Texto(e, "numeroNotaFiscal");
      r.Link = an::Texto(e, "linkPdf");
    }
    // Without errors, the protocol or the emission is the receipt of the DPS: an answer
    // with neither received nothing.
    if (r.Erros.Count() == 0 && r.Protocolo.empty() && !e)
      AdicionarErro(r, "X202", "Resposta sem \"protocolo\" nem \"emissao\": a DPS não foi recebida.",
                    "Consulte a situação da DPS antes de enviá-la de novo.");
  } catch (const std::exception& e) {
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
  }
}

std::string TZAZiNFSeProviderISSDigitalAPIPropria::PedidoDps(TNFSeWebserviceResponse& r, const char* raiz,
                                                              const std::string& chave, const std::string& protocolo) {
  if (protocolo.empty()) {
    AdicionarErro(r, "X101", "Número do Protocolo não informado.");
    return {};
  }
  if (chave.empty()) {
    AdicionarErro(r, "X126", "Chave da DPS não informada.");
    return {};
  }
  const TEmitenteConfNFSe& e = owner_.Configuracoes.Geral.Emitente;
  pid::XmlDocument d;
  pid::XmlElement root = d.createRoot(raiz, kNsNacionalIssDigital);
  root.setAttribute("Id", chave);
  root.addChild("CNPJ", pid::lettersAndDigits(e.CNPJ));
  root.addChild("IM", pid::lettersAndDigits(e.InscMun));
  root.addChild("Protocolo", protocolo);
  FPath.clear();
  FMethod = "POST";
  return d.toString(false, false);
}

void TZAZiNFSeProviderISSDigitalAPIPropria::LerRetornoRTC(TNFSeWebserviceResponse& r, std::string& situacao) {
  try {
    pid::XmlDocument d;
    if (!an::AbrirRespostaComRaiz(r, d)) return;
    pid::XmlElement raiz = d.root();
    an::LerMensagens(raiz, r, kMensagensIssDigitalRtc);
    if (pid::XmlElement i = comum::FilhoUnico(raiz, "infRetorno")) situacao = an::Texto(i, "status");
    // Without errors, the status is the answer: one without it tells nothing of the DPS.
    if (r.Erros.Count() == 0 && situacao.empty())
      AdicionarErro(r, "X202", "Resposta sem \"status\": a situação da DPS não foi informada.");
    r.Sucesso = r.Erros.Count() == 0;
  } catch (const std::exception& e) {
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
  }
}

void TZAZiNFSeProviderISSDigitalAPIPropria::PrepararConsultaSituacao(TNFSeConsultaSituacaoResponse& r) {
  r.ArquivoEnvio = PedidoDps(r, "ConsultarStatusDps", r.NumeroLote, r.Protocolo);
}

void TZAZiNFSeProviderISSDigitalAPIPropria::TratarRetornoConsultaSituacao(TNFSeConsultaSituacaoResponse& r) {
  LerRetornoRTC(r, r.Situacao);
}

void TZAZiNFSeProviderISSDigitalAPIPropria::PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r) {
  r.ArquivoEnvio = PedidoDps(r, "ConsultarDps", r.NumeroLote, r.Protocolo);
}

void TZAZiNFSeProviderISSDigitalAPIPropria::TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r) {
  LerRetornoRTC(r, r.Situacao);
}

}  // namespace orvane::dfe::nfse
