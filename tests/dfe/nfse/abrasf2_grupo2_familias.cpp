#include "tests/dfe/nfse/abrasf2_grupo2_familias.h"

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

}  // namespace

const std::vector<Grupo2>& grupo2() {
  static const std::vector<Grupo2> k = {
    {"Giss", 3552205, "Giss", "2.04", "TZAZiNFSeProviderGiss204", "", true, tabelaSH3, "", false, nullptr, true, true,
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
