#include "dfe/nfse/providers/smarapd/provider.h"

#include <cstdio>

#include "core/text.h"
#include "dfe/common/errors.h"
#include "dfe/common/leitura.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familia_soap.h"
#include "dfe/nfse/providers/smarapd/gravar_xml.h"
#include "dfe/nfse/providers/smarapd/ler_xml.h"
#include "platform/dfe/crypto.h"

namespace orvane::dfe::nfse {

namespace {

namespace pd = orvane::platform::dfe;
using SMX = pd::XmlElement;

// A group or value the answer gives once; given twice it refuses the answer, naming it,
// rather than the first copy being taken as what the city said.
SMX smFilho(SMX no, std::string_view nome) {
  if (!no) return {};
  leitura::Unicos(no, {nome});
  return no.child(nome);
}

std::string smTexto(SMX no, std::string_view nome) {
  SMX c = smFilho(no, nome);
  return c ? core::trimControl(c.text()) : std::string();
}

std::string smEscapar(const std::string& s) {
  std::string r;
  for (char c : s) {
    if (c == '&') r += "&amp;";
    else if (c == '<') r += "&lt;";
    else if (c == '>') r += "&gt;";
    else r += c;
  }
  return r;
}

// The markup the service sends escaped inside "return", as markup ("&amp;" last).
std::string smDecodificar(std::string s) {
  for (const auto& [de, para] : {std::pair<const char*, const char*>{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""},
                                 {"&apos;", "'"}, {"&amp;", "&"}})
    s = core::replaceAll(s, de, para);
  return s;
}

}  // namespace

const char* const TZAZiNFSeProviderSmarAPD::kNamespaceServico = "http://webservice.sil.smarapd.com.br/";

// ---------------- transport ----------------

TZAZiNFSeXWebserviceSmarAPD::TZAZiNFSeXWebserviceSmarAPD(TZAZiNFSeX& owner, TMetodo metodo, std::string url)
    : TZAZiNFSeXWebserviceSoap11(owner, metodo, std::move(url), "POST", "text/xml") {}

std::string TZAZiNFSeXWebserviceSmarAPD::HashSenha(const std::string& senha) {
  // The peer digests the upper-cased password in its own code page.
  return pd::base64Encode(pd::sha1(core::utf8ToCp1252(core::upperLatin(senha))));
}

// The digest stands for the password: the copies kept or shown carry it masked.
std::string TZAZiNFSeXWebserviceSmarAPD::Mascarar(const std::string& texto) const {
  std::string t = TZAZiNFSeXWebserviceSoap11::Mascarar(texto);
  const std::string& senha = owner_.Configuracoes.Geral.Emitente.WSSenha;
  if (!senha.empty()) t = core::replaceAll(t, HashSenha(senha), "********");
  return t;
}

std::string TZAZiNFSeXWebserviceSmarAPD::DadosUsuario() const {
  const TEmitenteConfNFSe& e = owner_.Configuracoes.Geral.Emitente;
  return "<cpfUsuario>" + smEscapar(e.WSUser) + "</cpfUsuario><hashSenha>" + HashSenha(e.WSSenha) + "</hashSenha>";
}

std::string TZAZiNFSeXWebserviceSmarAPD::chamar(const std::string& corpo, const std::string& msg) {
  msgOrig_ = msg;
  return Executar("", corpo, {}, {});
}

std::string TZAZiNFSeXWebserviceSmarAPD::TratarXmlRetornado(const std::string& resposta) {
  std::string t = ExtrairCorpoSoap(resposta);
  t = core::replaceAll(core::replaceAll(t, "\r", ""), "\n", "");
  if (t.find("tag &lt;") != std::string::npos) t = core::replaceAll(core::replaceAll(t, "tag &lt;", "tag ["), "&gt;", "]");
  t = tratamento::RemoverDeclaracao(smDecodificar(tratamento::DecodificarEntidades(t)));
  return core::trimControl(t);
}

std::string TZAZiNFSeXWebserviceSmarAPD::Recepcionar(const std::string&, const std::string& m) {
  return chamar(std::string("<sil:nfdEntrada xmlns:sil=\"") + TZAZiNFSeProviderSmarAPD::kNamespaceServico + "\">" +
                    DadosUsuario() + "<nfd>" + smEscapar(m) + "</nfd></sil:nfdEntrada>",
                m);
}
std::string TZAZiNFSeXWebserviceSmarAPD::ConsultarLote(const std::string&, const std::string& m) {
  const TEmitenteConfNFSe& e = owner_.Configuracoes.Geral.Emitente;
  return chamar(std::string("<sil:nfdSaida xmlns:sil=\"") + TZAZiNFSeProviderSmarAPD::kNamespaceServico + "\">" +
                    DadosUsuario() + "<inscricaoMunicipal>" + smEscapar(e.InscMun) + "</inscricaoMunicipal><recibo>" +
                    smEscapar(m) + "</recibo></sil:nfdSaida>",
                m);
}
std::string TZAZiNFSeXWebserviceSmarAPD::ConsultarLinkNFSe(const std::string&, const std::string& m) {
  return chamar(std::string("<sil:urlNfd xmlns:sil=\"") + TZAZiNFSeProviderSmarAPD::kNamespaceServico + "\">" + m +
                    "</sil:urlNfd>",
                m);
}
std::string TZAZiNFSeXWebserviceSmarAPD::Cancelar(const std::string&, const std::string& m) {
  return chamar(std::string("<sil:nfdEntradaCancelar xmlns:sil=\"") + TZAZiNFSeProviderSmarAPD::kNamespaceServico +
                    "\">" + DadosUsuario() + "<nfd>" + smEscapar(m) + "</nfd></sil:nfdEntradaCancelar>",
                m);
}

// ---------------- provider ----------------

std::shared_ptr<TZAZiNFSeXProvider> criarProviderSmarAPD(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderSmarAPD>(c);
}

void TZAZiNFSeProviderSmarAPD::Configuracao() {
  TZAZiNFSeProviderProprio::Configuracao();
  TConfigGeral& g = ConfigGeral();
  g.Identificador = "id";
  g.ModoEnvio = TmodoEnvio::meLoteAssincrono;
  g.ConsultaNFSe = false;
  g.DetalharServico = true;
  g.Autenticacao.RequerLogin = true;
  g.Autenticacao.Credenciais = {credencial::Usuario("CPF do usuário"), credencial::Senha()};
  TZAZiVOZuZOzadevarDispobilizados& s = g.ServicosDisponibilizados;
  s.EnviarLoteAssincrono = s.ConsultarLote = s.ConsultarLinkNfse = s.CancelarNfse = true;
  g.Particularidades.PermiteTagOutrasInformacoes = g.Particularidades.PermiteMaisDeUmServico = true;
  TConfigAssinar& a = ConfigAssinar();
  a.LoteRps = a.CancelarNFSe = true;
  a.IncluirURI = false;
  TConfigMsgDados& m = ConfigMsgDados();
  for (TDocElement* e : {&m.XmlRps, &m.LoteRps, &m.ConsultarLote, &m.ConsultarLinkNFSe, &m.CancelarNFSe})
    e->xmlns = kNamespaceServico;
  m.LoteRps.InfElemento = "nfd";
  m.LoteRps.DocElemento = "tbnfd";
  m.CancelarNFSe.xmlns.clear();
  // The cancellation message is "nfd" itself (its request element is the transport's):
  // the signature covers it.
  m.CancelarNFSe.InfElemento = "nfd";
  m.CancelarNFSe.DocElemento = "nfd";
  TConfigSchemas& sc = ConfigSchemas();
  sc.Recepcionar = "WSEntradaNfd.xsd";
  sc.ConsultarLote = "WSSaidaNfd.xsd";
  sc.CancelarNFSe = "WSEntradaCancelar.xsd";
  sc.ConsultarLinkNFSe = "WSUtil.xsd";
  sc.Validar = false;
  // The cancellation's answer gives no situation: refused it brings errors, taken none.
  g.CancelamentoSemErrosConfirma = true;
}

std::unique_ptr<TNFSeWClass> TZAZiNFSeProviderSmarAPD::CriarGeradorXml(TNFSe& nfse) {
  return TNFSeWClass::Criar<TNFSeW_SmarAPD>(*this, nfse);
}
std::unique_ptr<TNFSeRClass> TZAZiNFSeProviderSmarAPD::CriarLeitorXml(TNFSe& nfse) {
  return TNFSeRClass::Criar<TNFSeR_SmarAPD>(*this, nfse);
}
std::unique_ptr<TZAZiNFSeXWebservice> TZAZiNFSeProviderSmarAPD::CriarServiceClient(TMetodo metodo) {
  ConferirUrlFamilia(ConfigWebServices(), ConfigGeral().Ambiente, metodo);
  const std::string url = EnderecoDoServico(metodo);
  // The user and the password digest go in every request but the link query.
  if (metodo != TMetodo::tmConsultarLinkNFSe && core::lowerAscii(url.substr(0, 8)) != "https://")
    throw EZAZiDFeException("O endereço do serviço não é https: as credenciais do emitente não são enviadas a " + url);
  return std::make_unique<TZAZiNFSeXWebserviceSmarAPD>(owner_, metodo, url);
}

void TZAZiNFSeProviderSmarAPD::ProcessarMensagemErros(SMX raiz, TNFSeWebserviceResponse& r) {
  if (!raiz) return;
  for (SMX m : raiz.children("return")) {
    const std::string texto = core::trimControl(m.text());
    if (texto.find("Erro:") == std::string::npos) {
      const std::string codigo = smTexto(m, "Codigo"), desc = smTexto(m, "Descricao");
      if (codigo.empty() || desc.empty()) continue;
      TNFSeEventoCollectionItem& e = r.Erros.New();
      e.Codigo = codigo;
      e.Descricao = desc;
      continue;
    }
    TNFSeEventoCollectionItem& e = r.Erros.New();
    const std::string interno = smTexto(m, "return");
    e.Descricao = interno.empty() ? texto : interno;
  }
}

bool TZAZiNFSeProviderSmarAPD::LerResposta(TNFSeWebserviceResponse& r, pd::XmlDocument& d) {
  if (core::trimControl(r.ArquivoRetorno).empty()) {
    AdicionarErro(r, "X201", "WebService retornou um XML vazio.");
    return false;
  }
  try {
    d = pd::XmlDocument::parseUntrusted(r.ArquivoRetorno);
  } catch (const std::exception& e) {
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
    return false;
  }
  if (!d.root()) {
    AdicionarErro(r, "X201", "WebService retornou um XML vazio.");
    return false;
  }
  ProcessarMensagemErros(d.root(), r);
  r.Sucesso = r.Erros.Count() == 0;
  return true;
}

std::string TZAZiNFSeProviderSmarAPD::GerarRps(TNotaFiscal& nota) {
  std::string t = nota.GerarXML();
  t = core::replaceAll(core::replaceAll(t, "\r", ""), "\n", "");
  return "<nfd>" + ConteudoDoElemento(t, "nfd") + "</nfd>";
}

std::string TZAZiNFSeProviderSmarAPD::GerarMsgDadosEmitir(TNFSeEmiteResponse&, const std::string& rpsDoLote) {
  return "<tbnfd>" + rpsDoLote + "</tbnfd>";
}

void TZAZiNFSeProviderSmarAPD::TratarRetornoEmitir(TNFSeEmiteResponse& r) {
  pd::XmlDocument d;
  if (!LerResposta(r, d)) return;
  // Message "return" elements may repeat; the receipt comes in one of them only. A second
  // one is refused rather than the first taken as the batch received.
  SMX nfd;
  for (SMX ret : d.root().children("return")) {
    SMX n = smFilho(ret, "nfd");
    if (!n) continue;
    if (nfd) throw EZAZiException("O recibo (return/nfd) aparece mais de uma vez na resposta; o leiaute admite um só.");
    nfd = n;
  }
  SMX recibo = nfd ? smFilho(nfd, "recibo") : SMX();
  if (recibo) {
    // A receipt time that is no date refuses the answer before any of it is taken.
    const core::DateTime recebido = TNFSeRClass::DataDiaMesAno(smTexto(recibo, "datahora"), "datahora");
    const std::string protocolo = smTexto(recibo, "codrecibo");
    const bool aceito = smTexto(recibo, "Sucesso") != "N";
    r.Protocolo = protocolo;
    r.Data = recebido;
    // A receipt is a success only without errors and with a flag other than "N". The
    // flag alone says the batch was refused: it is an error, for the service step sets
    // success from the error list.
    r.Sucesso = r.Erros.Count() == 0 && aceito;
    if (r.Erros.Count() == 0 && !aceito)
      AdicionarErro(r, "X202", "O recibo " + protocolo + " traz Sucesso \"N\": o lote não foi aceito.");
  }
  // Without the receipt's number the batch was not received.
  if (r.Sucesso && r.Protocolo.empty()) {
    AdicionarErro(r, "X202", "Resposta sem o número do protocolo.");
    r.Sucesso = false;
  }
}

void TZAZiNFSeProviderSmarAPD::PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r) {
  if (core::trimControl(r.Protocolo).empty()) return AdicionarErro(r, "X101", "Número do Protocolo não informado.");
  r.ArquivoEnvio = "<recibo><codrecibo>" + smEscapar(core::trimControl(r.Protocolo)) + "</codrecibo></recibo>";
}

void TZAZiNFSeProviderSmarAPD::TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r) {
  pd::XmlDocument d;
  if (!LerResposta(r, d)) return;
  try {
    SMX ret = d.root().child("return");
    const std::vector<SMX> notas = ret ? ret.children("tbnfd") : std::vector<SMX>();
    if (notas.empty()) return AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
    struct Lida {
      std::string xml, numero, rps;
    };
    std::vector<Lida> lidas;
    for (SMX t : notas) {
      SMX ok = smFilho(t, "nfdok");
      SMX ds = ok ? smFilho(ok, "NewDataSet") : SMX();
      SMX nf = ds ? smFilho(ds, "NOTA_FISCAL") : SMX();
      if (!nf) continue;
      lidas.push_back({t.standaloneXml(), smTexto(nf, "NumeroNota"), smTexto(nf, "NumeroRps")});
    }
    // Every NFS-e of the answer is read before any is taken: one that does not read
    // changes no note and writes no file.
    for (const Lida& l : lidas) ConferirXmlNFSe(l.xml);
    for (const Lida& l : lidas) {
      r.NumeroNota = l.numero;
      if (TNotaFiscal* nota = CarregarXmlNFSe(owner_.NotasFiscais.FindByRps(l.rps), l.xml)) SalvarXmlNfse(*nota);
    }
  } catch (const std::exception& e) {
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
  }
}

void TZAZiNFSeProviderSmarAPD::PrepararConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse& r) {
  const TInfConsultaLinkNFSe& i = r.InfConsultaLinkNFSe;
  if (core::trimControl(i.NumeroNFSe).empty()) return AdicionarErro(r, "X108", "Número da NFSe não informado.");
  if (core::trimControl(i.SerieNFSe).empty()) return AdicionarErro(r, "X112", "Série da NFSe não informada.");
  r.ArquivoEnvio = "<codigoMunicipio>" + std::to_string(owner_.Configuracoes.Geral.CodigoMunicipio()) +
                   "</codigoMunicipio><numeroNfd>" + smEscapar(i.NumeroNFSe) + "</numeroNfd><serieNfd>" +
                   smEscapar(i.SerieNFSe) + "</serieNfd><inscricaoMunicipal>" +
                   digitsOf(owner_.Configuracoes.Geral.Emitente.InscMun) + "</inscricaoMunicipal>";
}

void TZAZiNFSeProviderSmarAPD::TratarRetornoConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse& r) {
  pd::XmlDocument d;
  if (!LerResposta(r, d)) return;
  SMX ret = d.root().child("return");
  SMX util = ret ? smFilho(ret, "util") : SMX();
  if (!util) return AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
  r.Link = smTexto(util, "urlAutenticidade");
  r.Protocolo.clear();
  const std::size_t p = core::upperAscii(r.Link).find("&CHAVE=");
  if (p != std::string::npos) r.Protocolo = core::trimControl(r.Link.substr(p + 7, 12));
}

void TZAZiNFSeProviderSmarAPD::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& r) {
  const TInfCancelamento& i = r.InfCancelamento;
  if (core::trimControl(i.NumeroNFSe).empty()) return AdicionarErro(r, "X108", "Número da NFSe não informado.");
  if (core::trimControl(i.MotCancelamento).empty())
    return AdicionarErro(r, "X110", "Motivo do Cancelamento não informado.");
  const auto c = owner_.Relogio.agora().civil();
  char hoje[16];
  std::snprintf(hoje, sizeof hoje, "%02d/%02d/%04d", c.day, c.month, c.year);
  r.ArquivoEnvio = "<nfd><inscricaomunicipalemissor>" + digitsOf(owner_.Configuracoes.Geral.Emitente.InscMun) +
                   "</inscricaomunicipalemissor><numeronf>" + smEscapar(i.NumeroNFSe) + "</numeronf><motivocancelamento>" +
                   smEscapar(i.MotCancelamento) + "</motivocancelamento><datacancelamento>" + hoje +
                   "</datacancelamento></nfd>";
}

void TZAZiNFSeProviderSmarAPD::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& r) {
  pd::XmlDocument d;
  LerResposta(r, d);
}

}  // namespace orvane::dfe::nfse
