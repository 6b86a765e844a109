#include "tests/dfe/nfse/abrasf2_grupo2_familias.h"

#include <cctype>
#include <stdexcept>

namespace orvane::testnfse {

namespace tk = orvane::testkit;
using namespace orvane::dfe::nfse;

namespace {



tk::OperacaoAbrasf2 opr(const char* operacao, std::string elemento, std::string acao, std::vector<std::string> resposta) {
  return {operacao, std::move(elemento), std::move(acao), std::move(resposta), {}};
}

// Fiorilli: the message as markup in a lower-case element, user and password after it.
tk::TabelaAbrasf2 tabelaFiorilli() {
  tk::TabelaAbrasf2 t;
  t.nsElemento = "http://ws.issweb.fiorilli.com.br/";
  t.corpo = tk::CorpoAbrasf2::Credenciais;
  t.cabecalho = false;
  t.usuario = "usuario-prefeitura";
  t.senha = "a&b<c";
  t.respostaEscapada = false;
  for (const auto& [operacao, el] : std::vector<std::pair<const char*, const char*>>{
           {"RecepcionarLoteRps", "recepcionarLoteRps"},
           {"RecepcionarLoteRpsSincrono", "recepcionarLoteRpsSincrono"},
           {"GerarNfse", "gerarNfse"},
           {"ConsultarLoteRps", "consultarLoteRps"},
           {"ConsultarNfsePorRps", "consultarNfsePorRps"},
           {"ConsultarNfsePorFaixa", "consultarNfsePorFaixa"},
           {"CancelarNfse", "cancelarNfse"},
           {"SubstituirNfse", "substituirNfse"}})
    t.operacoes.push_back(opr(operacao, el, el, {std::string(el) + "Response"}));
  return t;
}

// The ABRASF operations, their action names and answer elements.
const std::pair<const char*, const char*> kOperacoesG2[] = {
    {"RecepcionarLoteRps", "RecepcionarLoteRps"},         {"RecepcionarLoteRpsSincrono", "RecepcionarLoteRpsSincrono"},
    {"GerarNfse", "GerarNfse"},                           {"ConsultarLoteRps", "ConsultarLoteRps"},
    {"ConsultarNfsePorRps", "ConsultarNfsePorRps"},       {"ConsultarNfsePorFaixa", "ConsultarNfsePorFaixa"},
    {"CancelarNfse", "CancelarNfse"},                     {"SubstituirNfse", "SubstituirNfse"}};

// SH3: "nfse:<Op>Request" with the escaped pair, the answer below the city's ResponseTag.
tk::TabelaAbrasf2 tabelaSH3() {
  tk::TabelaAbrasf2 t;
  t.nsElemento = "http://nfse.abrasf.org.br";
  for (const auto& [operacao, acao] : kOperacoesG2)
    t.operacoes.push_back(opr(operacao, std::string(acao) + "Request", std::string("http://nfse.abrasf.org.br/") + acao,
                              {std::string(acao) + "Response", "outputXML"}));
  return t;
}

// Giss: SH3's operations, and its queries signed whole.
tk::TabelaAbrasf2 tabelaGiss() {
  tk::TabelaAbrasf2 t = tabelaSH3();
  t.assinadas = {"ConsultarLoteRps", "ConsultarNfsePorRps", "ConsultarNfsePorFaixa", "ConsultarNfseServicoPrestado",
                 "ConsultarNfseServicoTomado"};
  return t;
}

// Sintese: the request element named as the message's root, actions on the city's base.
tk::TabelaAbrasf2 tabelaSintese() {
  tk::TabelaAbrasf2 t;
  t.nsElemento = "http://nfse.abrasf.org.br";
  const std::pair<const char*, const char*> raizes[] = {
      {"RecepcionarLoteRps", "EnviarLoteRpsEnvio"}, {"RecepcionarLoteRpsSincrono", "EnviarLoteRpsSincronoEnvio"},
      {"GerarNfse", "GerarNfseEnvio"},               {"ConsultarLoteRps", "ConsultarLoteRpsEnvio"},
      {"ConsultarNfsePorRps", "ConsultarNfseRpsEnvio"}, {"ConsultarNfsePorFaixa", "ConsultarNfseFaixaEnvio"},
      {"CancelarNfse", "CancelarNfseEnvio"},         {"SubstituirNfse", "SubstituirNfseEnvio"}};
  for (const auto& [operacao, raiz] : raizes) {
    std::string acao = operacao;
    if (acao == "ConsultarNfsePorRps") acao = "ConsultarNfseRps";
    if (acao == "ConsultarNfsePorFaixa") acao = "ConsultarNfseFaixa";
    t.operacoes.push_back(opr(operacao, raiz, "http://nfse.sintese.test/ws/" + acao, {acao + "Response", "outputXML"}));
  }
  return t;
}

// ModernizacaoPublica: the escaped pair in "Nfsecabecmsg"/"Nfsedadosmsg", an empty
// action, the answer under the operation's "Return".
tk::TabelaAbrasf2 tabelaModernizacaoPublica() {
  tk::TabelaAbrasf2 t;
  t.nsElemento = "http://ws";
  t.campoCabecalho = "Nfsecabecmsg";
  t.campoDados = "Nfsedadosmsg";
  t.errosComoErro = true;
  for (const auto& [operacao, acao] : kOperacoesG2)
    t.operacoes.push_back(opr(operacao, acao, "", {std::string(acao) + "Return"}));
  return t;
}

// ISSDigital: the message escaped in "xml", no header, an empty action, the answer
// escaped in "return".
tk::TabelaAbrasf2 tabelaISSDigital() {
  tk::TabelaAbrasf2 t;
  t.nsElemento = "http://www.issdigital.com.br/ws/";
  t.cabecalho = false;
  t.campoDados = "xml";
  for (const auto& [operacao, acao] : kOperacoesG2) {
    const std::string el = std::string(operacao) == "ConsultarNfsePorFaixa" ? "ConsultarNfseFaixa" : acao;
    tk::OperacaoAbrasf2 o = opr(operacao, el, "", {el + "Response", "return"});
    if (el == "ConsultarNfseFaixa") o.respostaAbrasf = "ConsultarNfsePorFaixaResposta";
    t.operacoes.push_back(o);
  }
  return t;
}

// Coplan: the CDATA pair inside two operation elements under "Tributario", the answer in
// "outputXML" as CDATA.
tk::TabelaAbrasf2 tabelaCoplan() {
  tk::TabelaAbrasf2 t;
  t.nsElemento = "Tributario";
  t.nsEnvelope = {"xmlns:trib=\"Tributario\"", "xmlns:trib1=\"TributarioGx16New\""};
  t.corpo = tk::CorpoAbrasf2::CdataPar;
  t.respostaCdata = true;
  const char* const k[][3] = {{"RecepcionarLoteRps", "RECEPCIONARLOTERPS", "Recepcionarloterps"},
                              {"RecepcionarLoteRpsSincrono", "RECEPCIONARLOTERPSSINCRONO", "Recepcionarloterpssincrono"},
                              {"GerarNfse", "GERARNFSE", "Gerarnfse"},
                              {"ConsultarLoteRps", "CONSULTARLOTERPS", "Consultarloterps"},
                              {"ConsultarNfsePorRps", "CONSULTARNFSEPORRPS", "Consultarnfseporrps"},
                              {"ConsultarNfsePorFaixa", "CONSULTARNFSEFAIXA", "Consultarnfseporfaixa"},
                              {"CancelarNfse", "CANCELARNFSE", "Cancelarnfse"},
                              {"SubstituirNfse", "SUBSTITUIRNFSE", "Substituirnfse"}};
  for (const auto& x : k) {
    tk::OperacaoAbrasf2 o = opr(x[0], std::string(x[2]) + "request", std::string("Tributarioaction/ANFSE_WEB_SERVICE.") + x[1],
                                {std::string(x[2]) + "response", "outputXML"});
    o.externo = std::string("nfse_web_service.") + x[1];
    t.operacoes.push_back(o);
  }
  return t;
}

// Saatri: the escaped pair, actions below "/Infse", a UsernameToken in the header.
tk::TabelaAbrasf2 tabelaSaatri() {
  tk::TabelaAbrasf2 t = tabelaSH3();
  t.wsSecurity = true;
  t.usuario = "usuario-prefeitura";
  t.senha = "a&b<c";
  for (tk::OperacaoAbrasf2& o : t.operacoes) {
    o.acao = "http://nfse.abrasf.org.br/Infse/" + o.acao.substr(std::string("http://nfse.abrasf.org.br/").size());
    o.resposta = {o.operacao + "Response", "outputXML"};
    if (o.operacao == "RecepcionarLoteRpsSincrono") o.respostaAbrasf = "EnviarLoteRpsResposta";
    if (o.operacao == "ConsultarNfsePorFaixa") o.respostaAbrasf = "ConsultarNfsePorFaixaResposta";
  }
  return t;
}

// Fisco: SOAP 1.2, the message alone as CDATA in "xml", the answer escaped in "<op>Result".
}  // namespace
const char* const kNsFiscoHom = "http://www.fisco.net.br/wsnfseabrasf/ServicosNFSEAbrasfHomologacao.asmx";
const char* const kNsMitra = "https://www.mitra.com.br/cruzeiro/nfse/xsd/rps_importacao_manual.xsd";
const char* const kNsNotaInteligente = "http://nfse.notainteligente.test/ws";
const char* const kNsDeISS = "http://nfse.deiss.test/ws";
const char* const kNsISSe = "http://nfse.isse.test/ws";
const char* const kNsEtherium = "http://nfse.etherium.test/ws";
const char* const kNsLibre = "http://nfse.libre.test/ws";
namespace {
tk::TabelaAbrasf2 tabelaFisco() {
  tk::TabelaAbrasf2 t;
  t.soap12 = true;
  t.nsElemento = kNsFiscoHom;
  t.corpo = tk::CorpoAbrasf2::CdataPar;
  t.cabecalho = false;
  t.campoDados = "xml";
  t.datasDMA = true;
  for (const auto& [operacao, acao] : kOperacoesG2) {
    std::string op = acao;
    op[0] = static_cast<char>(op[0] - 'A' + 'a');
    tk::OperacaoAbrasf2 o = opr(operacao, op, std::string(kNsFiscoHom) + "/" + op, {op + "Response", op + "Result"});
    if (o.operacao == "RecepcionarLoteRpsSincrono") o.respostaAbrasf = "EnviarLoteRpsResposta";
    t.operacoes.push_back(o);
  }
  return t;
}

// Futurize: as SH3's row with the answer in "outputXML" and one answer element for both batches.
tk::TabelaAbrasf2 tabelaFuturize() {
  tk::TabelaAbrasf2 t = tabelaSH3();
  for (tk::OperacaoAbrasf2& o : t.operacoes)
    if (o.operacao == "RecepcionarLoteRpsSincrono") o.respostaAbrasf = "EnviarLoteRpsResposta";
  return t;
}
void rpsFuturize(TNFSe& n) {
  n.Servico.ItemListaServico = "010700";
  n.Servico.CodigoNBS = "115011000";
}

void rpsGovDigital(TNFSe& n) {
  n.Servico.CodigoPais = 1058;
  n.Servico.CodigoMunicipioLocalPrestacao = 3550308;
  n.Servico.INDOP = "100301";
  n.Servico.cClassTrib = "000001";
  n.Servico.Valores.ValorPis = 10;
  n.Servico.Valores.CSTPis = TCSTPis::cstPis01;
  n.Servico.Valores.tpRetPisCofins = TtpRetPisCofins::trpcRetido;
}

// Sigep: the message escaped in an element named as its root, no action, the issuer's
// credentials first in the message.
tk::TabelaAbrasf2 tabelaSigep() {
  tk::TabelaAbrasf2 t;
  t.nsElemento = "http://ws.integration.pathfind.com.br/";
  t.cabecalho = false;
  t.credenciaisNaMensagem = true;
  t.usuario = "usuario-prefeitura";
  t.senha = "a&b<c";
  t.chave = "chave-acesso-123";
  const char* const k[][4] = {
      {"RecepcionarLoteRpsSincrono", "enviarLoteRpsSincrono", "EnviarLoteRpsSincronoEnvio", "EnviarLoteRpsSincronoResposta"},
      {"GerarNfse", "gerarNfse", "GerarNfseEnvio", "GerarNfseRetorno"},
      {"ConsultarLoteRps", "consultarLoteRps", "ConsultarLoteRpsEnvio", "ConsultarLoteRpsResposta"},
      {"ConsultarNfsePorRps", "consultarNfseRps", "ConsultarNfseRpsEnvio", "ConsultarNfseRpsResposta"},
      {"CancelarNfse", "cancelarNfse", "CancelarNfseEnvio", "CancelarNfseResposta"}};
  for (const auto& x : k) {
    tk::OperacaoAbrasf2 o = opr(x[0], x[1], "", {x[3]});
    o.campo = x[2];
    if (o.operacao == "ConsultarLoteRps") o.respostaAbrasf = "EnviarLoteRpsSincronoResposta";
    t.operacoes.push_back(o);
  }
  return t;
}

// MegaSoft: the send as CDATA, the query escaped, both answered in "outputXML".
tk::TabelaAbrasf2 tabelaMegaSoft() {
  tk::TabelaAbrasf2 t;
  t.nsElemento = "http://ws.megasoftarrecadanet.com.br";
  t.corpo = tk::CorpoAbrasf2::CdataPar;
  tk::OperacaoAbrasf2 g = opr("GerarNfse", "GerarNfseRequest", "http://ws.megasoftarrecadanet.com.br/GerarNfse",
                              {"GerarNfseResponse", "outputXML"});
  tk::OperacaoAbrasf2 q = opr("ConsultarNfsePorRps", "ConsultarNfsePorRpsRequest",
                              "http://ws.megasoftarrecadanet.com.br/ConsultarNfsePorRps",
                              {"ConsultarNfsePorRpsResponse", "outputXML"});
  q.corpo = tk::CorpoAbrasf2::EscapadoPar;
  t.operacoes = {g, q};
  return t;
}

// EloTech: the message itself is the body, no action; the answer as markup in the body.
tk::TabelaAbrasf2 tabelaEloTech() {
  tk::TabelaAbrasf2 t;
  t.corpo = tk::CorpoAbrasf2::Direto;
  t.respostaEscapada = false;
  t.requerente = true;
  t.cancelamentoEloTech = true;
  t.senha = "a&b<c";
  const char* const k[][2] = {{"RecepcionarLoteRps", "EnviarLoteRpsEnvio"},
                              {"RecepcionarLoteRpsSincrono", "EnviarLoteRpsSincronoEnvio"},
                              {"ConsultarLoteRps", "ConsultarLoteRpsEnvio"},
                              {"ConsultarNfsePorRps", "ConsultarNfseRpsEnvio"},
                              {"ConsultarNfsePorFaixa", "ConsultarNfseFaixaEnvio"},
                              {"CancelarNfse", "CancelarNfseEnvio"},
                              {"SubstituirNfse", "SubstituirNfseEnvio"}};
  for (const auto& x : k) t.operacoes.push_back(opr(x[0], x[1], "", {}));
  return t;
}

// Prodata: "ser:<op>Request" with the escaped pair, the action the vendor's namespace and
// the operation, the answer in "outputXML".
tk::TabelaAbrasf2 tabelaProdata() {
  tk::TabelaAbrasf2 t;
  t.nsElemento = "http://services.nfse";
  for (const auto& [operacao, acao] : kOperacoesG2) {
    tk::OperacaoAbrasf2 o = opr(operacao, std::string(acao) + "Request", std::string("http://services.nfse/") + acao,
                                {std::string(acao) + "Response", "outputXML"});
    if (o.operacao == "ConsultarNfsePorFaixa") o.respostaAbrasf = "ConsultarNfsePorFaixaResposta";
    t.operacoes.push_back(o);
  }
  return t;
}

}  // namespace
// eReceita's homologation namespace and action base.
const char* const kNsEReceitaHom = "http://homologacao.nfse.ereceita.net.br/soap/NfseWebService";
const char* const kAcaoEReceitaHom = "https://homologacao.ws.ereceita.net.br/";
namespace {

// eReceita: "nfs:<op>Request" with the escaped pair, the range query "ConsultarNfseFaixa".
tk::TabelaAbrasf2 tabelaEReceita() {
  tk::TabelaAbrasf2 t;
  t.nsElemento = kNsEReceitaHom;
  for (const auto& [operacao, acao] : kOperacoesG2) {
    std::string a = acao;
    if (a == "ConsultarNfsePorFaixa") a = "ConsultarNfseFaixa";
    t.operacoes.push_back(opr(operacao, a + "Request", kAcaoEReceitaHom + a, {a + "Response", "outputXML"}));
  }
  return t;
}
void rpsEReceita(TNFSe& n) { n.Servico.ItemListaServico = "01.05"; }

// Desenvolve: the message alone, escaped, in "xml" of a lower-case element; no action,
// no header; the answer in "return".
tk::TabelaAbrasf2 tabelaDesenvolve() {
  tk::TabelaAbrasf2 t;
  t.nsElemento = "http://ws.desenvolve.net.br/";
  t.cabecalho = false;
  t.campoDados = "xml";
  const char* const k[][2] = {{"RecepcionarLoteRps", "enviarLoteRpsEnvio"},
                              {"RecepcionarLoteRpsSincrono", "enviarLoteRpsSincronoEnvio"},
                              {"GerarNfse", "gerarNfseEnvio"},
                              {"ConsultarLoteRps", "consultarLoteRpsEnvio"},
                              {"ConsultarNfsePorRps", "consultarNfseRpsEnvio"},
                              {"CancelarNfse", "cancelarNfseEnvio"}};
  for (const auto& x : k) t.operacoes.push_back(opr(x[0], x[1], "", {std::string(x[1]) + "Response", "return"}));
  return t;
}
// ISSLegal: SH3's row with the authorization key in every request's header.
tk::TabelaAbrasf2 tabelaISSLegal() {
  tk::TabelaAbrasf2 t = tabelaSH3();
  t.autorizacao = "chave-autoriz-456";
  return t;
}

// Sudoeste: the escaped pair in "Nfsecabecmsg"/"Nfsedadosmsg" of the bare operation
// element, no action, the answer in the operation's "Return".
tk::TabelaAbrasf2 tabelaSudoeste() {
  tk::TabelaAbrasf2 t;
  t.nsElemento = "http://sudoeste";
  t.campoCabecalho = "Nfsecabecmsg";
  t.campoDados = "Nfsedadosmsg";
  t.errosComoErro = true;
  for (const auto& [operacao, acao] : kOperacoesG2)
    t.operacoes.push_back(opr(operacao, acao, "", {std::string(acao) + "Response", std::string(acao) + "Return"}));
  return t;
}

// fintelISS 2.00: the escaped pair in "web:cabecalho"/"web:xml" of "web:<Op>", the action
// the service namespace + "/" + Op, the answer in the operation's "Result"; the range
// query as "ConsultarNfseFaixa".
tk::TabelaAbrasf2 tabelaFintelISS200() {
  tk::TabelaAbrasf2 t;
  t.nsElemento = "http://www.fintelISS.com.br/WebService";
  t.campoCabecalho = "cabecalho";
  t.campoDados = "xml";
  for (const auto& [operacao, acao] : kOperacoesG2) {
    const std::string el = std::string(operacao) == "ConsultarNfsePorFaixa" ? "ConsultarNfseFaixa" : acao;
    tk::OperacaoAbrasf2 o = opr(operacao, el, t.nsElemento + "/" + el, {el + "Response", el + "Result"});
    if (el == "ConsultarNfseFaixa") o.respostaAbrasf = "ConsultarNfseFaixaResposta";
    t.operacoes.push_back(o);
  }
  return t;
}

// fintelISS 2.04: "nfse:<Op>" with the escaped pair on the ABRASF service, "outputXML".
tk::TabelaAbrasf2 tabelaFintelISS204() {
  tk::TabelaAbrasf2 t;
  t.nsElemento = "http://www.abrasf.org.br";
  for (const auto& [operacao, acao] : kOperacoesG2) {
    const std::string el = std::string(operacao) == "ConsultarNfsePorFaixa" ? "ConsultarNfseFaixa" : acao;
    tk::OperacaoAbrasf2 o = opr(operacao, el, t.nsElemento + "/" + el, {el + "Response", "outputXML"});
    if (el == "ConsultarNfseFaixa") o.respostaAbrasf = "ConsultarNfseFaixaResposta";
    if (el == "RecepcionarLoteRps") o.respostaAbrasf = "RecepcionarLoteRpsResposta";
    t.operacoes.push_back(o);
  }
  return t;
}

// DSF 2.00/2.03: the message as markup alone in "nfse:<Op>", no header, no action, the
// answer directly in the body; the range query as "ConsultarNfseFaixa".
tk::TabelaAbrasf2 tabelaDSF200() {
  tk::TabelaAbrasf2 t;
  t.nsElemento = "http://www.abrasf.org.br";
  t.corpo = tk::CorpoAbrasf2::Bruto;
  t.cabecalho = false;
  t.respostaEscapada = false;
  for (const auto& [operacao, acao] : kOperacoesG2) {
    const std::string el = std::string(operacao) == "ConsultarNfsePorFaixa" ? "ConsultarNfseFaixa" : acao;
    tk::OperacaoAbrasf2 o = opr(operacao, el, "", {});
    if (el == "ConsultarNfseFaixa") o.respostaAbrasf = "ConsultarNfseFaixaResposta";
    t.operacoes.push_back(o);
  }
  return t;
}

void rpsDesenvolve(TNFSe& n) { n.Servico.CodigoCnae = "6201501"; }


// NEAInformatica: the message as CDATA in an element named after the request document,
// inside the operation element; no header, no action; the answer under "outputXML".
tk::TabelaAbrasf2 tabelaNEAInformatica() {
  tk::TabelaAbrasf2 t;
  t.nsElemento = "http://nfse.abrasf.org.br";
  t.corpo = tk::CorpoAbrasf2::CdataPar;
  t.cabecalho = false;
  const char* const k[][3] = {{"RecepcionarLoteRps", "RecepcionarLoteRps", "EnviarLoteRpsEnvio"},
                              {"RecepcionarLoteRpsSincrono", "RecepcionarLoteRpsSincrono", "EnviarLoteRpsSincronoEnvio"},
                              {"GerarNfse", "GerarNfse", "GerarNfseEnvio"},
                              {"ConsultarLoteRps", "ConsultarLoteRps", "ConsultarLoteRpsEnvio"},
                              {"ConsultarNfsePorRps", "ConsultarNfsePorRps", "ConsultarNfsePorRpsEnvio"},
                              {"ConsultarNfsePorFaixa", "ConsultarNfsePorFaixa", "ConsultarNfsePorFaixaEnvio"},
                              {"CancelarNfse", "CancelarNfse", "CancelarNfseEnvio"},
                              {"SubstituirNfse", "SubstituirNfse", "SubstituirNfseEnvio"}};
  for (const auto& x : k) {
    tk::OperacaoAbrasf2 o = opr(x[0], x[1], "", {"outputXML", std::string(x[1]) + "Response"});
    o.campo = x[2];
    t.operacoes.push_back(o);
  }
  return t;
}

// Siam: the escaped message alone in "param", actions below "/INfse", the answer under
// "return" and "outputXML"; the synchronous batch, the batch query and the cancellation.
tk::TabelaAbrasf2 tabelaSiam() {
  tk::TabelaAbrasf2 t;
  t.nsElemento = "http://siam.com.br/";
  t.cabecalho = false;
  t.campoDados = "param";
  const char* const k[][2] = {{"RecepcionarLoteRpsSincrono", "EnviarLoteRpsSincronoEnvio"},
                              {"ConsultarLoteRps", "ConsultarLoteRpsEnvio"},
                              {"CancelarNfse", "CancelarNfseEnvio"}};
  for (const auto& x : k)
    t.operacoes.push_back(opr(x[0], x[1], std::string("http://siam.com.br/INfse/") + x[1], {"return", "outputXML"}));
  return t;
}

// Mitra: the escaped pair in "<Op>Request" of the vendor's namespace, no action, the
// answer under "return" and "outputXML".
tk::TabelaAbrasf2 tabelaMitra() {
  tk::TabelaAbrasf2 t;
  t.nsElemento = kNsMitra;
  for (const auto& [operacao, acao] : kOperacoesG2) {
    tk::OperacaoAbrasf2 o = opr(operacao, std::string(acao) + "Request", "", {"return", "outputXML"});
    if (o.operacao == "ConsultarNfsePorFaixa") o.respostaAbrasf = "ConsultarNfsePorFaixaResposta";
    t.operacoes.push_back(o);
  }
  return t;
}

// NotaInteligente: the escaped message in "Body" of the operation element in the city's
// namespace, the operation's name as action, the answer as markup in the SOAP body.
tk::TabelaAbrasf2 tabelaNotaInteligente() {
  tk::TabelaAbrasf2 t;
  t.nsElemento = kNsNotaInteligente;
  t.cabecalho = false;
  t.campoDados = "Body";
  t.respostaEscapada = false;
  for (const char* x : {"RecepcionarLoteRps", "GerarNfse", "ConsultarLoteRps", "CancelarNfse", "SubstituirNfse"})
    t.operacoes.push_back(opr(x, x, x, {}));
  return t;
}

// ISSVitoria: the request element in the ABRASF schema namespace with the escaped message
// in "mensagemXML", no header; the answer in "<Op>Result".
tk::TabelaAbrasf2 tabelaISSVitoria() {
  tk::TabelaAbrasf2 t;
  t.nsElemento = "http://www.abrasf.org.br/nfse.xsd";
  t.cabecalho = false;
  t.campoDados = "mensagemXML";
  for (const auto& [operacao, acao] : kOperacoesG2) {
    const std::string x = std::string(operacao) == "ConsultarNfsePorFaixa" ? "ConsultarNfseFaixa" : acao;
    t.operacoes.push_back(opr(operacao, x, t.nsElemento + "/" + x, {x + "Response", x + "Result"}));
  }
  return t;
}

// DeISS: "tns:<Op>Request" in the city's namespace, the action's name right after the
// city's SoapAction.
tk::TabelaAbrasf2 tabelaDeISS() {
  tk::TabelaAbrasf2 t;
  t.nsElemento = kNsDeISS;
  for (const auto& [operacao, acao] : kOperacoesG2)
    t.operacoes.push_back(opr(operacao, std::string(acao) + "Request", std::string(kNsDeISS) + "#" + acao,
                              {std::string(acao) + "Response", "outputXML"}));
  return t;
}

// Link3: the escaped message as the whole content of the lower-case operation element,
// the operation's name as action; the answer under "return" and "outputXML".
tk::TabelaAbrasf2 tabelaLink3() {
  tk::TabelaAbrasf2 t;
  t.nsElemento = "http://nfse.link3.com.br/";
  t.corpo = tk::CorpoAbrasf2::Escapado;
  for (const auto& [operacao, acao] : kOperacoesG2) {
    std::string x = acao;
    x[0] = static_cast<char>(x[0] - 'A' + 'a');
    tk::OperacaoAbrasf2 o = opr(operacao, x, x, {"return", "outputXML"});
    if (o.operacao == "ConsultarNfsePorFaixa") o.respostaAbrasf = "ConsultarNfsePorFaixaResposta";
    t.operacoes.push_back(o);
  }
  return t;
}

// Sistemas4R in homologation: the escaped message alone in "Entrada" of the "h" element,
// which declares the service's namespace of that operation; the answer under "Resposta".
tk::TabelaAbrasf2 tabelaSistemas4R() {
  tk::TabelaAbrasf2 t;
  t.cabecalho = false;
  t.campoDados = "Entrada";
  const char* const k[][4] = {
      {"RecepcionarLoteRpsSincrono", "hRecepcionarLoteRpsSincrono.Execute", "Abrasf2",
       "Abrasf2action/AHRECEPCIONARLOTERPSSINCRONO.Execute"},
      {"ConsultarLoteRps", "hConsultarLoteRps.Execute", "AbrasfNFSe", "AbrasfNFSeactionAHCONSULTARLOTERPS.Execute"},
      {"ConsultarNfsePorRps", "hConsultarNfsePorRps.Execute", "Abrasf2", "Abrasf2action/AHCONSULTARNFSEPORRPS.Execute"},
      {"CancelarNfse", "hCancelarNfse.Execute", "Abrasf2", "Abrasf2action/AHCANCELARNFSE.Execute"}};
  for (const auto& x : k) {
    tk::OperacaoAbrasf2 o = opr(x[0], x[1], x[3], {std::string(x[1]) + "Response", "Resposta"});
    o.ns = x[2];
    t.operacoes.push_back(o);
  }
  return t;
}

// Isaneto: "nfse:<Op>Request" holding the message root's content, the layout's namespace
// declared on the envelope (the batch: on its element, the envelope with "nfse1" and "xd");
// no header, no action; the answer as markup in the SOAP body.
tk::TabelaAbrasf2 tabelaIsaneto() {
  tk::TabelaAbrasf2 t;
  t.nsElemento = "http://nfse.abrasf.org.br";
  t.nsEnvelope = {"xmlns:nfse=\"http://nfse.abrasf.org.br\""};
  t.corpo = tk::CorpoAbrasf2::Conteudo;
  t.cabecalho = false;
  t.respostaEscapada = false;
  const char* const k[][2] = {{"RecepcionarLoteRps", "EnviarLoteRpsEnvio"},
                              {"RecepcionarLoteRpsSincrono", "EnviarLoteRpsSincronoEnvio"},
                              {"GerarNfse", "GerarNfseEnvio"},
                              {"ConsultarLoteRps", "ConsultarLoteRpsEnvio"},
                              {"ConsultarNfsePorRps", "ConsultarNfseRpsEnvio"},
                              {"ConsultarNfsePorFaixa", "ConsultarNfseFaixaEnvio"},
                              {"CancelarNfse", "CancelarNfseEnvio"},
                              {"SubstituirNfse", "SubstituirNfseEnvio"}};
  for (const auto& x : k) {
    tk::OperacaoAbrasf2 o = opr(x[0], std::string(x[0]) + "Request", "", {});
    o.campo = x[1];
    o.nsEnvelope = {std::string(x[0]) == "RecepcionarLoteRps"
                        ? std::string("xmlns:nfse1=\"http://www.abrasf.org.br/nfse.xsd\"")
                        : std::string("xmlns=\"http://www.abrasf.org.br/nfse.xsd\"")};
    t.operacoes.push_back(o);
  }
  return t;
}

// SafeWeb: the bare operation element in SafeWeb's namespace holding "cabecalho" with the
// escaped CabecalhoEnvio (homologation, the city) and the request's own lower-case field.
tk::TabelaAbrasf2 tabelaSafeWeb() {
  tk::TabelaAbrasf2 t;
  t.nsElemento = "http://www.safeweb.com.br/nfse/";
  t.campoCabecalho = "cabecalho";
  t.raizCabecalho = "<CabecalhoEnvio versao=\"2\" xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><versaoDados>2</versaoDados>";
  t.cabecalhoCom = {"<TpAmb>2</TpAmb>", "<CodigoIbge>4314902</CodigoIbge>"};
  const char* const k[][4] = {
      {"RecepcionarLoteRps", "RecepcionarLoteRps", "enviarLoteRpsEnvio", "RecepcionarLoteRpsResult"},
      {"ConsultarLoteRps", "ConsultarLoteRps", "consultarLoteRpsEnvio", "ConsultarLoteRpsResult"},
      {"ConsultarNfsePorFaixa", "ConsultarNfseFaixa", "consultarNfseFaixaEnvio", "ConsultarNfseFaixaResult"},
      {"ConsultarNfsePorRps", "ConsultarNfsePorRps", "consultarNfseRpsEnvio", "ConsultarNfsePorRpsResult"},
      {"CancelarNfse", "CancelarNfse", "cancelarNfseEnvio", "CancelarNfseResult"},
      {"SubstituirNfse", "SubstituirNfse", "substituirNfseEnvio", "SubstituirNfseResult"}};
  for (const auto& x : k) {
    tk::OperacaoAbrasf2 o = opr(x[0], x[1], std::string("http://www.safeweb.com.br/nfse/") + x[1],
                                {std::string(x[1]) + "Response", x[3]});
    o.campo = x[2];
    t.operacoes.push_back(o);
  }
  return t;
}

// ISSJoinville in homologation: the message itself as the body, the envelope's default
// namespace the service's host, the action that and the message's root; the answer as
// markup in the body; the NFS-e's InfNfse names its RPS number.
tk::TabelaAbrasf2 tabelaISSJoinville() {
  tk::TabelaAbrasf2 t;
  t.corpo = tk::CorpoAbrasf2::Direto;
  t.nsEnvelope = {"xmlns=\"https://nfsewshml.joinville.sc.gov.br/\""};
  t.respostaEscapada = false;
  t.numeroRpsNaNfse = true;
  const char* const k[][2] = {{"RecepcionarLoteRps", "EnviarLoteRpsEnvio"},
                              {"ConsultarLoteRps", "ConsultarLoteRpsEnvio"},
                              {"ConsultarNfsePorRps", "ConsultarNfseRpsEnvio"},
                              {"CancelarNfse", "CancelarNfseEnvio"}};
  for (const auto& x : k)
    t.operacoes.push_back(opr(x[0], x[1], std::string("https://nfsewshml.joinville.sc.gov.br/") + x[1], {}));
  return t;
}

// ISSGoiania: "ws:<Op>" in its service namespace with the escaped message alone in
// "ArquivoXML", no header; the action that namespace and the element; the answer
// escaped under "<Op>Result", the query's CompNfse directly under its root.
const char* const kNsGoiania = "http://nfse.goiania.go.gov.br/xsd/nfse_gyn_v02.xsd";
tk::TabelaAbrasf2 tabelaISSGoiania() {
  tk::TabelaAbrasf2 t;
  t.nsElemento = "http://nfse.goiania.go.gov.br/ws/";
  t.cabecalho = false;
  t.campoDados = "ArquivoXML";
  t.compNfseNaRaiz = true;
  const char* const k[][2] = {{"GerarNfse", "GerarNfse"}, {"ConsultarNfsePorRps", "ConsultarNfseRps"}};
  for (const auto& x : k)
    t.operacoes.push_back(opr(x[0], x[1], t.nsElemento + x[1], {std::string(x[1]) + "Response", std::string(x[1]) + "Result"}));
  return t;
}
// SiapSistemas of the alias "CidadeTeste": "nfse:<Op>.Execute" in the alias's "RPS"
// namespace holding the header's markup and then the message's, whose roots have only
// their first letter in capitals; the action that namespace, "action/A", the operation
// in capitals and ".Execute"; the answer as markup below "<Op>.ExecuteResponse".
tk::TabelaAbrasf2 tabelaSiapSistemas() {
  tk::TabelaAbrasf2 t;
  t.nsElemento = "CidadeTesteRPS";
  t.corpo = tk::CorpoAbrasf2::BrutoCabecalho;
  t.campoCabecalho = "Cabecalho";
  t.cabecalhoCom = {"<Versao>1.0</Versao><versaoDados>2.03</versaoDados>"};
  t.respostaEscapada = false;
  t.raizesCapitalizadas = true;
  const char* const k[][3] = {{"RecepcionarLoteRps", "RecepcionarLoteRps", "Enviarloterpsresposta"},
                              {"RecepcionarLoteRpsSincrono", "RecepcionarLoteRpsSincrono", "Enviarloterpssincronoresposta"},
                              {"GerarNfse", "GerarNfse", "Gerarnfseresposta"},
                              {"ConsultarLoteRps", "ConsultarLoteRps", "Consultarloterpsresposta"},
                              {"CancelarNfse", "CancelarNfse", "Cancelarnfseresposta"}};
  for (const auto& x : k) {
    std::string maiusculas = x[1];
    for (char& c : maiusculas) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const std::string el = std::string(x[1]) + ".Execute";
    tk::OperacaoAbrasf2 o = opr(x[0], el, t.nsElemento + "action/A" + maiusculas + ".Execute", {el + "Response"});
    o.respostaAbrasf = x[2];
    t.operacoes.push_back(o);
  }
  return t;
}

// Its RPS always carries the municipal tax code.
void rpsISSGoiania(TNFSe& n) { n.Servico.CodigoTributacaoMunicipio = "010700188"; }

// ISSe: the message alone in "xml" of the operation element in the city's SoapAction
// namespace, the sends as CDATA, the rest escaped; the action that, "#" and the
// operation; the answer under "return".
tk::TabelaAbrasf2 tabelaISSe() {
  tk::TabelaAbrasf2 t;
  t.nsElemento = kNsISSe;
  t.cabecalho = false;
  t.campoDados = "xml";
  const char* const k[][2] = {{"RecepcionarLoteRps", "EnviarLoteRps"},
                              {"RecepcionarLoteRpsSincrono", "EnviarLoteRpsSincrono"},
                              {"GerarNfse", "GerarNfse"},
                              {"ConsultarLoteRps", "ConsultarLoteRps"},
                              {"ConsultarNfsePorRps", "ConsultarNfseRps"},
                              {"ConsultarNfsePorFaixa", "ConsultarNfseFaixa"},
                              {"CancelarNfse", "CancelarNfse"},
                              {"SubstituirNfse", "SubstituirNfse"}};
  for (const auto& x : k) {
    tk::OperacaoAbrasf2 o = opr(x[0], x[1], std::string(kNsISSe) + "#" + x[1], {std::string(x[1]) + "Response", "return"});
    const std::string op = x[0];
    if (op == "RecepcionarLoteRps" || op == "RecepcionarLoteRpsSincrono" || op == "GerarNfse")
      o.corpo = tk::CorpoAbrasf2::CdataPar;
    t.operacoes.push_back(o);
  }
  return t;
}

// Etherium 2.03: the bare operation element in Etherium's namespace (the envelope's
// default) with the escaped pair, the action that namespace and the element; the answer
// under "<Op>Result", the synchronous batch's and the range query's named after their
// operation, dates month first.
tk::TabelaAbrasf2 tabelaEtherium203() {
  tk::TabelaAbrasf2 t;
  t.nsElemento = "http://www.etherium.com.br/nfse/";
  t.nsEnvelope = {"xmlns=\"http://www.etherium.com.br/nfse/\""};
  t.datasMDA = true;
  for (const auto& [operacao, acao] : kOperacoesG2) {
    tk::OperacaoAbrasf2 o = opr(operacao, acao, t.nsElemento + acao,
                                {std::string(acao) + "Response", std::string(acao) + "Result"});
    if (o.operacao == "RecepcionarLoteRpsSincrono") o.respostaAbrasf = "EnviarLoteRpsResposta";
    if (o.operacao == "ConsultarNfsePorFaixa") o.respostaAbrasf = "ConsultarNfsePorFaixa";
    t.operacoes.push_back(o);
  }
  return t;
}

// Etherium 2.04: "ws:<Op>" in the city's NameSpace with the escaped message alone in
// "xml"; the action that, "#" and the operation; the answer under "<Op>Result".
tk::TabelaAbrasf2 tabelaEtherium204() {
  tk::TabelaAbrasf2 t;
  t.nsElemento = kNsEtherium;
  t.cabecalho = false;
  t.campoDados = "xml";
  for (const auto& [operacao, acao] : kOperacoesG2) {
    const std::string x = std::string(operacao) == "ConsultarNfsePorFaixa" ? "ConsultarNfseFaixa" : acao;
    t.operacoes.push_back(opr(operacao, x, std::string(kNsEtherium) + "#" + x, {x + "Response", x + "Result"}));
  }
  return t;
}

// Libre: the escaped message alone in "xml" of "nfse:<Op>" in the city's NameSpace, no
// action; the answer under "return".
tk::TabelaAbrasf2 tabelaLibre() {
  tk::TabelaAbrasf2 t;
  t.nsElemento = kNsLibre;
  t.cabecalho = false;
  t.campoDados = "xml";
  for (const auto& [operacao, acao] : kOperacoesG2) {
    if (std::string(operacao) == "RecepcionarLoteRpsSincrono" || std::string(operacao) == "GerarNfse") continue;
    t.operacoes.push_back(opr(operacao, acao, "", {std::string(acao) + "Response", "return"}));
  }
  return t;
}

// SSInformatica: SH3's row with a UsernameToken of the issuer's CNPJ in Base64 as
// password, its nonce, creation time in São Paulo's offset and Id recomputed; the
// generation's answer also under "nfseDadosMsg".
tk::TabelaAbrasf2 tabelaSSInformatica() {
  tk::TabelaAbrasf2 t = tabelaSH3();
  t.wsSecurity = true;
  t.usuario = "usuario-prefeitura";
  t.senha = "MTIzNDU2NzgwMDAxOTU=";  // Base64 of the test issuer's CNPJ 12345678000195
  t.tokenCriadoCom = "-03:00";
  for (tk::OperacaoAbrasf2& o : t.operacoes) {
    o.resposta = {o.operacao + "Response", "outputXML"};
    if (o.operacao == "GerarNfse") o.resposta.push_back("nfseDadosMsg");
  }
  return t;
}

// SiapNet: SH3's row, the asynchronous batch answered as "RecepcionarLoteRpsResposta".
tk::TabelaAbrasf2 tabelaSiapNet() {
  tk::TabelaAbrasf2 t = tabelaSH3();
  for (tk::OperacaoAbrasf2& o : t.operacoes) {
    o.resposta = {o.operacao + "Response", "outputXML"};
    if (o.operacao == "RecepcionarLoteRps") o.respostaAbrasf = "RecepcionarLoteRpsResposta";
  }
  return t;
}

// fintelISS 2.02 lists the services by item: the invoice's service as its one item.
void rpsFintelISS202(TNFSe& n) {
  TItemServicoCollectionItem& it = n.Servico.ItemServico.New();
  it.Descricao = n.Servico.Discriminacao;
  it.ValorTotal = n.Servico.Valores.ValorServicos;
  it.BaseCalculo = n.Servico.Valores.ValorServicos;
  it.Aliquota = n.Servico.Valores.Aliquota;
  it.ValorISS = n.Servico.Valores.ValorIss;
}

// ISSPortoVelho's RPS carries a regime in the city's own code (Microempresário Individual).
void rpsISSPortoVelho(TNFSe& n) { n.RegimeEspecialTributacao = TnfseRegimeEspecialTributacao::retMicroempresarioIndividual; }

}  // namespace

const std::vector<Grupo2>& grupo2() {
  static const std::vector<Grupo2> k = {
    {.nome = "DSF 2.00", .cidade = 3552205, .provedor = "DSF", .versao = "2.00", .classe = "TZAZiNFSeProviderDSF200",
     .params = "", .substitui = true, .tabela = tabelaDSF200, .semNamespace = true},
    {.nome = "DSF 2.03", .cidade = 3552205, .provedor = "DSF", .versao = "2.03", .classe = "TZAZiNFSeProviderDSF203",
     .params = "", .substitui = true, .tabela = tabelaDSF200, .semNamespace = true, .xmlNameSpace = ""},
    {.nome = "fintelISS 2.00", .cidade = 3131703, .provedor = "fintelISS", .versao = "2.00",
     .classe = "TZAZiNFSeProviderfintelISS200", .params = "", .substitui = true, .tabela = tabelaFintelISS200,
     .xsd = "nfseV202.xsd", .schemaDaCidade = true},
    {.nome = "fintelISS 2.02", .cidade = 3131703, .provedor = "fintelISS", .versao = "2.02",
     .classe = "TZAZiNFSeProviderfintelISS202", .params = "", .substitui = true, .tabela = tabelaFintelISS200,
     .ajustarRps = rpsFintelISS202, .nsMensagens = "http://www.fintel.test/nfse", .xsd = "nfseV202.xsd",
     .xmlNameSpace = "http://www.fintel.test/nfse", .schemaDaCidade = true, .listaServicos = true},
    {.nome = "fintelISS 2.04", .cidade = 3131703, .provedor = "fintelISS", .versao = "2.04",
     .classe = "TZAZiNFSeProviderfintelISS204", .params = "", .substitui = true, .tabela = tabelaFintelISS204,
     .xsd = "nfseV204.xsd"},
    {.nome = "SiapNet", .cidade = 3526902, .provedor = "SiapNet", .versao = "2.00", .classe = "TZAZiNFSeProviderSiapNet200",
     .params = "", .substitui = true, .tabela = tabelaSiapNet},
    {.nome = "SSInformatica", .cidade = 3541406, .provedor = "SSInformatica", .versao = "2.03",
     .classe = "TZAZiNFSeProviderSSInformatica203", .params = "", .substitui = true, .tabela = tabelaSSInformatica},
    {.nome = "Libre", .cidade = 2611606, .provedor = "Libre", .versao = "2.04", .classe = "TZAZiNFSeProviderLibre204",
     .params = "", .substitui = true, .tabela = tabelaLibre, .lote = false,
     .nsMensagens = "http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd", .nameSpace = kNsLibre},
    {.nome = "Etherium 2.03", .cidade = 3170206, .provedor = "Etherium", .versao = "2.03",
     .classe = "TZAZiNFSeProviderEtherium203", .params = "", .substitui = true, .tabela = tabelaEtherium203},
    {.nome = "Etherium 2.04", .cidade = 3170206, .provedor = "Etherium", .versao = "2.04",
     .classe = "TZAZiNFSeProviderEtherium204", .params = "", .substitui = true, .tabela = tabelaEtherium204,
     .nameSpace = kNsEtherium},
    {.nome = "ISSe", .cidade = 3543402, .provedor = "ISSe", .versao = "2.01", .classe = "TZAZiNFSeProviderISSe201",
     .params = "", .substitui = true, .tabela = tabelaISSe, .soapAction = kNsISSe},
    {.nome = "ISSJoinville", .cidade = 4209102, .provedor = "ISSJoinville", .versao = "2.04",
     .classe = "TZAZiNFSeProviderISSJoinville204", .params = "", .substitui = false, .tabela = tabelaISSJoinville,
     .lote = false, .nsMensagens = "http://nfsewshml.joinville.sc.gov.br", .xsd = "Homologacao/nfse_v2-04.xsd"},
    {.nome = "ISSGoiania", .cidade = 5208707, .provedor = "ISSGoiania", .versao = "2.00",
     .classe = "TZAZiNFSeProviderISSGoiania200", .params = "", .substitui = false, .tabela = tabelaISSGoiania,
     .ajustarRps = rpsISSGoiania, .cancela = false, .lote = false, .nsMensagens = kNsGoiania,
     .xsd = "nfse_gyn_v02.xsd"},
    {.nome = "SiapSistemas", .cidade = 4205407, .provedor = "SiapSistemas", .versao = "2.00",
     .classe = "TZAZiNFSeProviderSiapSistemas203", .params = "AliasCidade:CidadeTeste", .substitui = false,
     .tabela = tabelaSiapSistemas, .consultaRps = false},
    {.nome = "SafeWeb", .cidade = 4314902, .provedor = "SafeWeb", .versao = "2.00",
     .classe = "TZAZiNFSeProviderSafeWeb200", .params = "", .substitui = true, .tabela = tabelaSafeWeb, .lote = false},
    {.nome = "Isaneto", .cidade = 1500107, .provedor = "Isaneto", .versao = "2.03",
     .classe = "TZAZiNFSeProviderIsaneto203", .params = "", .substitui = true, .tabela = tabelaIsaneto},
    {.nome = "Sistemas4R", .cidade = 3534401, .provedor = "Sistemas4R", .versao = "2.00",
     .classe = "TZAZiNFSeProvider4R200", .params = "", .substitui = false, .tabela = tabelaSistemas4R},
    {.nome = "PRODAUB", .cidade = 3302007, .provedor = "PRODAUB", .versao = "2.04", .classe = "TZAZiNFSeProviderPRODAUB204",
     .params = "", .substitui = true, .tabela = tabelaSH3},
    {.nome = "Link3", .cidade = 4119905, .provedor = "Link3", .versao = "2.00", .classe = "TZAZiNFSeProviderLink3200",
     .params = "", .substitui = true, .tabela = tabelaLink3},
    {.nome = "DeISS", .cidade = 3303302, .provedor = "DeISS", .versao = "2.03", .classe = "TZAZiNFSeProviderDeISS203",
     .params = "", .substitui = true, .tabela = tabelaDeISS, .soapAction = "http://nfse.deiss.test/ws#",
     .nameSpace = kNsDeISS},
    {.nome = "SisPMJP", .cidade = 2507507, .provedor = "SisPMJP", .versao = "2.02", .classe = "TZAZiNFSeProviderSisPMJP202",
     .params = "", .substitui = true, .tabela = tabelaSH3},
    {.nome = "ISSVitoria", .cidade = 3205309, .provedor = "ISSVitoria", .versao = "2.00",
     .classe = "TZAZiNFSeProviderISSVitoria200", .params = "", .substitui = true, .tabela = tabelaISSVitoria},
    {.nome = "ISSPortoVelho", .cidade = 1100205, .provedor = "ISSPortoVelho", .versao = "2.00",
     .classe = "TZAZiNFSeProviderISSPortoVelho200", .params = "", .substitui = true, .tabela = tabelaSH3,
     .ajustarRps = rpsISSPortoVelho},
    {.nome = "ISSCamacari", .cidade = 2905701, .provedor = "ISSCamacari", .versao = "2.01",
     .classe = "TZAZiNFSeProviderISSCamacari201", .params = "", .substitui = true, .tabela = tabelaSH3},
    {.nome = "NotaInteligente", .cidade = 5003702, .provedor = "NotaInteligente", .versao = "2.00",
     .classe = "TZAZiNFSeProviderNotaInteligente200", .params = "", .substitui = true, .tabela = tabelaNotaInteligente,
     .lote = false, .consultaRps = false, .nameSpace = kNsNotaInteligente},
    {.nome = "Mitra", .cidade = 3513306, .provedor = "Mitra", .versao = "2.00", .classe = "TZAZiNFSeProviderMitra200",
     .params = "", .substitui = true, .tabela = tabelaMitra, .nsMensagens = kNsMitra,
     .xsd = "rps_importacao_manual.xsd"},
    {.nome = "Siam", .cidade = 2105302, .provedor = "Siam", .versao = "2.00", .classe = "TZAZiNFSeProviderSiam200",
     .params = "", .substitui = false, .tabela = tabelaSiam, .nsMensagens = "http://siam.com.br/siam/nfse.xsd",
     .consultaRps = false},
    {.nome = "NEAInformatica", .cidade = 5002100, .provedor = "NEAInformatica", .versao = "2.00",
     .classe = "TZAZiNFSeProviderNEAInformatica200", .params = "", .substitui = true, .tabela = tabelaNEAInformatica},
    {"Sudoeste 2.02", 4106902, "Sudoeste", "2.02", "TZAZiNFSeProviderSudoeste202", "", true, tabelaSudoeste},
    {"Sudoeste 3.02", 4106902, "Sudoeste", "3.02", "TZAZiNFSeProviderSudoeste302", "", true, tabelaSudoeste},
    {"GestaoISS", 3131307, "GestaoISS", "2.02", "TZAZiNFSeProviderGestaoISS202", "", true, tabelaSH3},
    {"ISSLegal", 3154408, "ISSLegal", "2.03", "TZAZiNFSeProviderISSLegal203", "", true, tabelaISSLegal},
    {"Prodata", 5205109, "Prodata", "2.01", "TZAZiNFSeProviderProdata201", "", true, tabelaProdata},
    {"eReceita", 3119401, "eReceita", "2.02", "TZAZiNFSeProvidereReceita202", "", true, tabelaEReceita, "", false,
     rpsEReceita},
    {"Desenvolve", 2704302, "Desenvolve", "2.03", "TZAZiNFSeProviderDesenvolve203", "", false, tabelaDesenvolve, "",
     false, rpsDesenvolve},
    {"Giss", 3552205, "Giss", "2.04", "TZAZiNFSeProviderGiss204", "", true, tabelaGiss, "", false, nullptr, true, true,
     "http://www.giss.com.br/tipos-v2_04.xsd", false, false, true},
    {"EloTech", 4115200, "EloTech", "2.03", "TZAZiNFSeProviderEloTech203", "", true, tabelaEloTech, "", false, nullptr,
     true, true, "http://shad.elotech.com.br/schemas/iss/nfse_v2_03.xsd", false, true},
    {"MegaSoft", 1702109, "MegaSoft", "2.00", "TZAZiNFSeProviderMegaSoft200", "", false, tabelaMegaSoft, "", false,
     nullptr, false, false, "http://megasoftarrecadanet.com.br/xsd/nfse_v01.xsd", true},
    {"Sigep", 4104808, "Sigep", "2.00", "TZAZiNFSeProviderSigep200", "", false, tabelaSigep},
    {"GovDigital 2.00", 2919207, "GovDigital", "2.00", "TZAZiNFSeProviderGovDigital200", "", true, tabelaSH3, "",
     false, rpsGovDigital},
    {"GovDigital 2.01", 2919207, "GovDigital", "2.01", "TZAZiNFSeProviderGovDigital201", "", true, tabelaSH3, "",
     false, rpsGovDigital},
    {"Futurize", 4205407, "Futurize", "2.02", "TZAZiNFSeProviderFuturize202", "", true, tabelaFuturize, "", false,
     rpsFuturize},
    {"Fisco", 3170107, "Fisco", "2.03", "TZAZiNFSeProviderFisco203", "", true, tabelaFisco, "", true},
    {"Saatri 2.01", 2211001, "Saatri", "2.01", "TZAZiNFSeProviderSaatri201", "", true, tabelaSaatri},
    {"Saatri 2.03", 2211001, "Saatri", "2.03", "TZAZiNFSeProviderSaatri203", "", true, tabelaSaatri},
    {"Coplan", 3518800, "Coplan", "2.01", "TZAZiNFSeProviderCoplan201", "", true, tabelaCoplan},
    {"Fiorilli", 3550308, "Fiorilli", "2.00", "TZAZiNFSeProviderFiorilli200", "", true, tabelaFiorilli},
    {"SH3", 3106200, "SH3", "2.00", "TZAZiNFSeProviderSH3200", "ResponseTag:outputXML", true, tabelaSH3},
    {.nome = "ModernizacaoPublica", .cidade = 3300456, .provedor = "ModernizacaoPublica", .versao = "2.02",
     .classe = "TZAZiNFSeProviderModernizacaoPublica202", .params = "", .substitui = true,
     .tabela = tabelaModernizacaoPublica, .xsd = "nfse_v202.xsd"},
    {"ISSDigital", 3509502, "ISSDigital", "2.00", "TZAZiNFSeProviderISSDigital200", "", true, tabelaISSDigital},
    {"Digifred", 4314902, "Digifred", "2.00", "TZAZiNFSeProviderDigifred200", "", true, tabelaSH3},
    {"RLZ 2.03", 3304557, "RLZ", "2.03", "TZAZiNFSeProviderRLZ203", "", true, tabelaSH3},
    {"Sintese", 2927408, "Sintese", "2.04", "TZAZiNFSeProviderSintese204", "", true, tabelaSintese,
     "http://nfse.sintese.test/ws"},
};
  return k;
}



const std::vector<Grupo2>& familiasSoap() {
  static const std::vector<Grupo2> k = [] {
    std::vector<Grupo2> v = grupo2();
    v.insert(v.end(), grupo3().begin(), grupo3().end());
    return v;
  }();
  return k;
}

const Grupo2& familiaGrupo2(const std::string& nome) {
  for (const Grupo2& g : familiasSoap())
    if (nome == g.nome) return g;
  throw std::runtime_error(nome);
}

}  // namespace orvane::testnfse
