#include "dfe/nfse/providers/giap/provider.h"

#include <cstdlib>

#include "core/text.h"
#include "dfe/common/errors.h"
#include "dfe/common/xmlwriter.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familia_soap.h"
#include "dfe/nfse/providers/giap/gravar_xml.h"
#include "dfe/nfse/providers/giap/ler_xml.h"
#include "dfe/nfse/providers/comum/resposta.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::nfse {

namespace {

namespace pd = orvane::platform::dfe;
using GE = pd::XmlElement;

// The family's chain of steps over an XML answer, in order.
using GiapPasso = std::string (*)(const std::string&);
const GiapPasso kGiapLimpeza[] = {tratamento::DecodificarEntidades, tratamento::RemoverDeclaracao,
                                  tratamento::ApertarTags, tratamento::Limpar};

std::string giapTexto(GE no, std::string_view nome) { return comum::TextoUnico(no, nome); }

std::string giapDigitosSemZeros(const std::string& s) {
  const std::string d = digitsOf(s);
  const std::size_t p = d.find_first_not_of('0');
  return p == std::string::npos ? (d.empty() ? d : "0") : d.substr(p);
}

}  // namespace

// ---------------- transport ----------------

std::string TZAZiNFSeXWebserviceGiap::postar(const std::string& msg) {
  msgOrig_ = msg;
  return Executar("", msg, {}, {});
}
std::string TZAZiNFSeXWebserviceGiap::Recepcionar(const std::string&, const std::string& m) { return postar(m); }
std::string TZAZiNFSeXWebserviceGiap::ConsultarNFSePorRps(const std::string&, const std::string& m) { return postar(m); }
std::string TZAZiNFSeXWebserviceGiap::Cancelar(const std::string&, const std::string& m) { return postar(m); }

std::vector<std::pair<std::string, std::string>> TZAZiNFSeXWebserviceGiap::Cabecalhos(const std::string& inscMun,
                                                                                     const std::string& chave) {
  return {{"Authorization", inscMun + "-" + chave}, {"postman-token", chave}};
}

void TZAZiNFSeXWebserviceGiap::DefinirCabecalhos(std::vector<std::pair<std::string, std::string>>& headers) {
  for (auto it = headers.begin(); it != headers.end();)
    it = core::equalsIgnoreCase(it->first, "Authorization") || core::equalsIgnoreCase(it->first, "postman-token")
             ? headers.erase(it)
             : it + 1;
  const TEmitenteConfNFSe& e = owner_.Configuracoes.Geral.Emitente;
  for (auto& h : Cabecalhos(e.InscMun, e.WSChaveAutoriz)) headers.push_back(std::move(h));
}

bool TZAZiNFSeXWebserviceGiap::RespostaDeServico(const std::string& corpo) {
  return !core::trimControl(corpo).empty() && core::lowerAscii(corpo).find("<html") == std::string::npos;
}

std::string TZAZiNFSeXWebserviceGiap::TratarRetornoGiap(const std::string& resposta) {
  if (resposta.find('<') == std::string::npos || resposta.find('>') == std::string::npos) {
    // A text without markup is the service's message.
    pd::XmlDocument d;
    GE m = d.createRoot("nfeReposta", "").addChild("notaFiscal").addChild("messages");
    m.addChild("code", "");
    m.addChild("message", core::trimControl(resposta));
    m.addChild("Correcao", "");
    return d.toString(false);
  }
  std::string t = resposta;
  for (GiapPasso passo : kGiapLimpeza) t = passo(t);
  return core::trimControl(t);
}

// ---------------- provider ----------------

std::shared_ptr<TZAZiNFSeXProvider> criarProviderGiap(TZAZiNFSeX& c) { return std::make_shared<TZAZiNFSeProviderGiap>(c); }
std::shared_ptr<TZAZiNFSeXProvider> criarProviderIntertec(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderIntertec>(c);
}

void TZAZiNFSeProviderGiap::Configuracao() {
  TZAZiNFSeProviderProprio::Configuracao();
  TConfigGeral& g = ConfigGeral();
  g.Identificador.clear();
  g.QuebradeLinha = "\r\n";
  g.UseCertificateHTTP = false;
  g.UseAuthorizationHeader = true;
  g.ModoEnvio = TmodoEnvio::meLoteAssincrono;
  g.ConsultaLote = g.ConsultaNFSe = false;
  g.Autenticacao.RequerCertificado = false;
  g.Autenticacao.RequerChaveAutorizacao = true;
  g.Autenticacao.Credenciais = {credencial::ChaveAutorizacao()};
  TZAZiVOZuZOzadevarDispobilizados& s = g.ServicosDisponibilizados;
  s.EnviarLoteAssincrono = s.ConsultarRps = s.CancelarNfse = true;
  g.Particularidades.PermiteTagOutrasInformacoes = true;
  TConfigMsgDados& m = ConfigMsgDados();
  for (TDocElement* e : {&m.XmlRps, &m.LoteRps, &m.LoteRpsSincrono, &m.ConsultarSituacao, &m.ConsultarLote,
                         &m.ConsultarNFSeRps, &m.ConsultarNFSe, &m.ConsultarNFSePorChave, &m.ConsultarNFSePorFaixa,
                         &m.ConsultarNFSeServicoPrestado, &m.ConsultarNFSeServicoTomado, &m.ConsultarLinkNFSe,
                         &m.CancelarNFSe, &m.GerarNFSe, &m.SubstituirNFSe})
    e->xmlns.clear();
  m.XmlRps = {"", "notaFiscal", "nfe"};
  m.LoteRps = {"", "notaFiscal", "nfe"};
  ConfigSchemas().Validar = false;
  // Refused, the cancellation answer brings errors; taken, it brings none.
  ConfigGeral().CancelamentoSemErrosConfirma = true;
}

std::unique_ptr<TNFSeWClass> TZAZiNFSeProviderGiap::CriarGeradorXml(TNFSe& nfse) {
  return TNFSeWClass::Criar<TNFSeW_Giap>(*this, nfse);
}
std::unique_ptr<TNFSeRClass> TZAZiNFSeProviderGiap::CriarLeitorXml(TNFSe& nfse) {
  return TNFSeRClass::Criar<TNFSeR_Giap>(*this, nfse);
}
std::unique_ptr<TNFSeWClass> TZAZiNFSeProviderIntertec::CriarGeradorXml(TNFSe& nfse) {
  return TNFSeWClass::Criar<TNFSeW_Intertec>(*this, nfse);
}
std::unique_ptr<TNFSeRClass> TZAZiNFSeProviderIntertec::CriarLeitorXml(TNFSe& nfse) {
  return TNFSeRClass::Criar<TNFSeR_Intertec>(*this, nfse);
}

std::unique_ptr<TZAZiNFSeXWebservice> TZAZiNFSeProviderGiap::CriarServiceClient(TMetodo metodo) {
  ConferirUrlFamilia(ConfigWebServices(), ConfigGeral().Ambiente, metodo);
  return std::make_unique<TZAZiNFSeXWebserviceGiap>(owner_, metodo, EnderecoDoServico(metodo), "POST",
                                                    "application/xml");
}

// ---------------- codes ----------------

std::string TZAZiNFSeProviderGiap::SituacaoTributariaToStr(TnfseSituacaoTributaria t) const {
  return t == TnfseSituacaoTributaria::stRetencao ? "1" : t == TnfseSituacaoTributaria::stNormal ? "0" : "";
}
TnfseSituacaoTributaria TZAZiNFSeProviderGiap::StrToSituacaoTributaria(bool& ok, std::string_view s) const {
  const std::string t = core::trimControl(s);
  ok = t == "0" || t == "1";
  return t == "1" ? TnfseSituacaoTributaria::stRetencao : TnfseSituacaoTributaria::stNormal;
}
std::string TZAZiNFSeProviderGiap::SituacaoTributariaDescricao(TnfseSituacaoTributaria t) const {
  return t == TnfseSituacaoTributaria::stRetencao ? "1 - Sim" : t == TnfseSituacaoTributaria::stNormal ? "0 - Não" : "";
}

// ---------------- requests ----------------

std::string TZAZiNFSeProviderGiap::GerarRps(TNotaFiscal& nota) {
  if (nota.NFSe().NumeroLote.empty()) nota.NFSe().NumeroLote = owner_.WebService.Emite.NumeroLote;
  return nota.GerarXML();
}

std::string TZAZiNFSeProviderGiap::GerarMsgDadosEmitir(TNFSeEmiteResponse&, const std::string& rpsDoLote) {
  // The documents the writer made, one after the other inside "nfe".
  std::string lista;
  for (std::size_t i = 0; i < owner_.NotasFiscais.Count(); ++i)
    lista += tratamento::RemoverDeclaracao(owner_.NotasFiscais[i].XmlRps);
  (void)rpsDoLote;
  return "<nfe>" + lista + "</nfe>";
}

void TZAZiNFSeProviderGiap::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) {
  TRespostasGiap::MensagemConsulta(owner_, r);
}
void TZAZiNFSeProviderGiap::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& r) { TRespostasGiap::MensagemCancelamento(r); }
void TZAZiNFSeProviderGiap::TratarRetornoEmitir(TNFSeEmiteResponse& r) { TRespostasGiap::Emissao(*this, owner_, r, false); }
void TZAZiNFSeProviderGiap::TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) {
  TRespostasGiap::Consulta(r, false);
}
void TZAZiNFSeProviderGiap::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& r) {
  TRespostasGiap::Cancelamento(r, false);
}

// ---------------- 1.01 ----------------

std::shared_ptr<TZAZiNFSeXProvider> criarProviderGiap101(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderGiap101>(c);
}

void TZAZiNFSeProviderGiap101::Configuracao() {
  TZAZiNFSeProviderABRASFv1::Configuracao();
  TConfigGeral& g = ConfigGeral();
  g.QuebradeLinha = "\\n";
  g.Autenticacao.RequerChaveAutorizacao = true;
  g.Autenticacao.Credenciais = {credencial::ChaveAutorizacao()};
  // The family's transport authenticates by its two headers: the certificate signs the
  // batch and goes on no connection.
  g.UseCertificateHTTP = false;
  g.ConsultaSitLote = g.ConsultaLote = g.ConsultaNFSe = false;
  TZAZiVOZuZOzadevarDispobilizados& s = g.ServicosDisponibilizados;
  s.EnviarLoteAssincrono = s.ConsultarRps = s.CancelarNfse = true;
  s.ConsultarSituacao = s.ConsultarLote = s.ConsultarNfse = false;
  TConfigMsgDados& m = ConfigMsgDados();
  m.Prefixo = "ns3";
  m.PrefixoTS = "ns4";
  m.ConsultarNFSePorFaixa.DocElemento = "ConsultarNfseEnvio";
  const std::string site = "http://www.giap.com.br/nfse";
  m.DadosCabecalho = "<ns2:cabecalho versao=\"3\" xmlns:ns2=\"" + site + "/cabecalho_v03.xsd\"><versaoDados>3</versaoDados></ns2:cabecalho>";
  m.XmlRps.xmlns = site + "/tipos_v03.xsd";
  m.LoteRps.xmlns = site + "/servico_enviar_lote_rps_envio_v03.xsd";
  ConfigAssinar().LoteRps = true;
  TConfigSchemas& sc = ConfigSchemas();
  for (std::string* n : {&sc.ConsultarSituacao, &sc.ConsultarLote, &sc.ConsultarNFSeRps, &sc.ConsultarNFSe,
                         &sc.ConsultarNFSePorChave, &sc.ConsultarNFSePorFaixa, &sc.ConsultarNFSeServicoPrestado,
                         &sc.ConsultarNFSeServicoTomado, &sc.CancelarNFSe, &sc.GerarNFSe, &sc.RecepcionarSincrono,
                         &sc.SubstituirNFSe, &sc.AbrirSessao, &sc.FecharSessao, &sc.Teste, &sc.GerarToken,
                         &sc.EnviarEvento, &sc.ConsultarEvento, &sc.ConsultarDFe, &sc.ConsultarParam,
                         &sc.ConsultarSeqRps, &sc.ConsultarLinkNFSe, &sc.ObterDANFSE})
    *n = "***";
  sc.Recepcionar = "servico_enviar_lote_rps_envio_v03.xsd";
  sc.Validar = false;
  // Refused, the cancellation answer brings errors; taken, it brings none.
  ConfigGeral().CancelamentoSemErrosConfirma = true;
}

std::unique_ptr<TNFSeWClass> TZAZiNFSeProviderGiap101::CriarGeradorXml(TNFSe& nfse) {
  return TNFSeWClass::Criar<TNFSeW_Giap101>(*this, nfse);
}
std::unique_ptr<TNFSeRClass> TZAZiNFSeProviderGiap101::CriarLeitorXml(TNFSe& nfse) {
  return TNFSeRClass::Criar<TNFSeR_Giap101>(*this, nfse);
}

std::unique_ptr<TZAZiNFSeXWebservice> TZAZiNFSeProviderGiap101::CriarServiceClient(TMetodo metodo) {
  ConferirUrlFamilia(ConfigWebServices(), ConfigGeral().Ambiente, metodo);
  return std::make_unique<TZAZiNFSeXWebserviceGiap101>(owner_, metodo, EnderecoDoServico(metodo), "POST",
                                                       "application/xml");
}

void TZAZiNFSeProviderGiap101::TratarRetornoEmitir(TNFSeEmiteResponse& r) { TRespostasGiap::Emissao(*this, owner_, r, true); }
void TZAZiNFSeProviderGiap101::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) {
  TRespostasGiap::MensagemConsulta(owner_, r);
}
void TZAZiNFSeProviderGiap101::TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) {
  TRespostasGiap::Consulta(r, true);
}
void TZAZiNFSeProviderGiap101::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& r) { TRespostasGiap::MensagemCancelamento(r); }
void TZAZiNFSeProviderGiap101::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& r) {
  TRespostasGiap::Cancelamento(r, true);
}

// ---------------- messages and answers of the family ----------------

void TRespostasGiap::MensagemConsulta(TZAZiNFSeX& owner, TNFSeConsultaNFSeporRpsResponse& r) {
  if (core::trimControl(r.CodigoVerificacao).empty())
    return TZAZiNFSeXProvider::AdicionarErro(r, "X117", "Código de Verificação/Validação não informado.");
  pd::XmlDocument d;
  GE raiz = d.createRoot("consulta", "");
  raiz.addChild("inscricaoMunicipal", digitsOf(owner.Configuracoes.Geral.Emitente.InscMun));
  raiz.addChild("codigoVerificacao", r.CodigoVerificacao);
  r.ArquivoEnvio = d.toString(false);
}

void TRespostasGiap::MensagemCancelamento(TNFSeCancelaNFSeResponse& r) {
  const TInfCancelamento& i = r.InfCancelamento;
  if (core::trimControl(i.CodCancelamento).empty())
    return TZAZiNFSeXProvider::AdicionarErro(r, "X109", "Código de Cancelamento não informado.");
  if (core::trimControl(i.NumeroNFSe).empty())
    return TZAZiNFSeXProvider::AdicionarErro(r, "X108", "Número da NFSe não informado.");
  pd::XmlDocument d;
  GE c = d.createRoot("nfe", "").addChild("cancelaNota");
  c.addChild("codigoMotivo", i.CodCancelamento);
  c.addChild("numeroNota", i.NumeroNFSe);
  r.ArquivoEnvio = d.toString(false);
}

std::string TRespostasGiap::ObterValorAtributoOuTag(GE no, const std::string& nome) {
  if (!no) return {};
  if (no.hasAttribute(nome)) return core::trimControl(no.attribute(nome));
  return giapTexto(no, nome);
}

void TRespostasGiap::ProcessarMensagemErros(GE raiz, TNFSeWebserviceResponse& r, bool v101) {
  if (!raiz) return;
  GE no = raiz.child("notaFiscal");
  if (!no) no = raiz;
  // The messages are a list (1.01 gives one element each); the status is given once.
  GE primeira = no.child("messages");
  const std::string mensagens = primeira ? core::trimControl(primeira.text()) : std::string();
  GE status = comum::FilhoUnico(no, "statusEmissao");
  const std::string texto = status ? core::trimControl(status.text()) : std::string();
  const bool numerico = !texto.empty() && texto.find_first_not_of("0123456789") == std::string::npos && texto.size() < 10;
  const int codigo = numerico ? std::atoi(texto.c_str()) : 0;
  // A status other than 200 is a refusal, with or without a message; an answer without
  // a status that carries messages is one too.
  if (!(status && codigo != 200) && !(!status && !mensagens.empty())) return;
  if (mensagens.empty() && v101) {
    // 1.01 codes its messages in attributes, one element each.
    bool algum = false;
    for (GE m : no.children("messages")) {
      TNFSeEventoCollectionItem& e = r.Erros.New();
      e.Codigo = ObterValorAtributoOuTag(m, "code");
      e.Descricao = ObterValorAtributoOuTag(m, "message");
      algum = true;
    }
    if (algum) return;
  }
  TNFSeEventoCollectionItem& e = r.Erros.New();
  e.Codigo = v101 && status ? texto : std::to_string(codigo);
  e.Descricao = mensagens.empty() && status ? "O webservice recusou o pedido sem mensagem." : mensagens;
}

bool TRespostasGiap::Ler(TNFSeWebserviceResponse& r, pd::XmlDocument& d, bool v101) {
  if (!comum::CarregarResposta(r, d, comum::TSemRaiz::ErroVazio)) return false;
  ProcessarMensagemErros(d.root(), r, v101);
  r.Sucesso = r.Erros.Count() == 0;
  return true;
}

namespace {
// The note of an RPS number as the service writes it (without leading zeros).
TNotaFiscal* giapNotaDoRps(TNotasFiscais& notas, const std::string& numeroRps) {
  if (TNotaFiscal* n = notas.FindByRps(numeroRps)) return n;
  const std::string alvo = giapDigitosSemZeros(numeroRps);
  if (alvo.empty()) return nullptr;
  for (std::size_t i = 0; i < notas.Count(); ++i)
    if (giapDigitosSemZeros(notas[i].NFSe().IdentificacaoRps.Numero) == alvo) return &notas[i];
  return nullptr;
}
}  // namespace

void TRespostasGiap::Emissao(TZAZiNFSeXProvider& p, TZAZiNFSeX& owner, TNFSeEmiteResponse& r, bool v101) {
  pd::XmlDocument d;
  if (!Ler(r, d, v101) || !r.Sucesso) return;
  try {
    const std::vector<GE> notas = d.root().children("notaFiscal");
    if (notas.empty()) return TZAZiNFSeXProvider::AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
    // Every returned note is looked at before any takes its number: one without a number,
    // or with a status other than issued, refuses the answer whole.
    for (std::size_t i = 0; i < notas.size(); ++i) {
      const std::string lugar = "A NFS-e " + std::to_string(i + 1) + " da resposta";
      const std::string status = giapTexto(notas[i], "statusEmissao");
      if (giapTexto(notas[i], "numeroNota").empty()) throw EZAZiDFeException(lugar + " não tem o elemento numeroNota.");
      if (!status.empty() && status != "200")
        throw EZAZiDFeException(lugar + " tem o statusEmissao " + status + ", não o de nota emitida.");
      // The other values the note takes are read here too: one given twice refuses the
      // answer before any note has taken the one before it.
      for (const char* tag : {"codigoVerificacao", "link", "numeroRps"}) giapTexto(notas[i], tag);
      // A document that will be read into a note is read aside first: one that does not
      // read refuses the answer before any note has taken the one before it.
      if (!v101 || !giapNotaDoRps(owner.NotasFiscais, giapTexto(notas[i], "numeroRps"))) {
        TNFSe prova;
        TtpXML tipo = TtpXML::txmlNFSe;
        std::string tratado;
        p.LerXML(notas[i].standaloneXml(), prova, tipo, tratado);
      }
    }
    for (GE n : notas) {
      r.NumeroNota = giapTexto(n, "numeroNota");
      r.CodigoVerificacao = giapTexto(n, "codigoVerificacao");
      r.Situacao = giapTexto(n, "statusEmissao");
      r.Link = core::replaceAll(giapTexto(n, "link"), "&amp;", "&");
      r.NumeroRps = giapTexto(n, "numeroRps");
      TNFSeResumoCollectionItem& s = r.Resumos.New();
      s.NumeroNota = r.NumeroNota;
      s.CodigoVerificacao = r.CodigoVerificacao;
      s.Situacao = r.Situacao;
      s.Link = r.Link;
      s.NumeroRps = r.NumeroRps;
      // The NFS-e is kept as the service returned it; the note takes its number, code
      // and link.
      const std::string xml = n.standaloneXml();
      TNotaFiscal* nota = giapNotaDoRps(owner.NotasFiscais, r.NumeroRps);
      if (!nota) {
        owner.NotasFiscais.LoadFromString(xml);
        if (owner.NotasFiscais.Count() == 0) continue;
        nota = &owner.NotasFiscais[owner.NotasFiscais.Count() - 1];
      } else if (v101) {
        // The ABRASF reader does not know the family's answer: the text is kept as it is.
        nota->XmlNfse = xml;
      } else {
        nota->SetXmlNfse(xml);
      }
      TNFSe& f = nota->NFSe();
      f.Numero = r.NumeroNota;
      f.CodigoVerificacao = r.CodigoVerificacao;
      f.Link = r.Link;
      if (!r.NumeroRps.empty()) f.IdentificacaoRps.Numero = r.NumeroRps;
      f.tpXML = TtpXML::txmlNFSe;
      if (nota->XmlNfse.empty()) nota->XmlNfse = xml;
      p.SalvarXmlNfse(*nota);
      s.NomeArq = nota->NomeArq;
    }
  } catch (const std::exception& e) {
    TZAZiNFSeXProvider::AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
  }
}

void TRespostasGiap::Consulta(TNFSeConsultaNFSeporRpsResponse& r, bool v101) {
  pd::XmlDocument d;
  if (!Ler(r, d, v101)) return;
  try {
    GE raiz = d.root();
    const std::string existe = giapTexto(raiz, "notaExiste");
    // The service answers "Sim", "Cancelada" or "Nao": anything else, or no answer at all
    // where the service refused nothing, says nothing of the note.
    const bool naoExiste = existe == "Nao" || existe == "Não";
    if (existe != "Sim" && existe != "Cancelada" && !naoExiste) {
      if (existe.empty() && r.Erros.Count() > 0) return;
      throw EZAZiDFeException(existe.empty() ? std::string("A resposta não tem o elemento notaExiste.")
                                             : "O elemento notaExiste da resposta tem o valor desconhecido \"" + existe +
                                                   "\".");
    }
    core::DateTime cancelada, emissao;
    if (existe == "Cancelada")
      cancelada = TNFSeRClass::DataDiaMesAno(giapTexto(raiz, "dataCancelamento"), "dataCancelamento");
    const std::string data = giapTexto(raiz, "dataEmissao");
    if (!v101 && !data.empty()) emissao = TNFSeRClass::DataDiaMesAno(data, "dataEmissao");
    r.CodigoVerificacao = giapTexto(raiz, v101 ? "codigoVerificacao" : "codVerificacao");
    if (existe == "Sim") {
      r.DescSituacao = "Nota Autorizada";
    } else if (existe == "Cancelada") {
      r.DescSituacao = "Nota Cancelada";
      r.Cancelamento.DataHora = cancelada;
      r.Cancelamento.Motivo = "Nota Cancelada";
    } else {
      r.DescSituacao = "Nota não Encontrada";
    }
    r.NumeroNota = giapTexto(raiz, "numeroNota");
    r.Link = giapTexto(raiz, "wsLink");
    if (!v101 && !data.empty()) r.Data = emissao;
  } catch (const std::exception& e) {
    TZAZiNFSeXProvider::AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
  }
}

void TRespostasGiap::Cancelamento(TNFSeCancelaNFSeResponse& r, bool v101) {
  pd::XmlDocument d;
  if (!Ler(r, d, v101)) return;
  try {
    r.NumeroLote = giapTexto(d.root(), "NumeroLote");
    if (!d.root().child("notaFiscal")) TZAZiNFSeXProvider::AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
  } catch (const std::exception& e) {
    TZAZiNFSeXProvider::AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
  }
}

}  // namespace orvane::dfe::nfse
