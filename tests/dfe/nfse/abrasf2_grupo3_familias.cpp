// The ABRASF 2.0x families of the third group as their municipalities publish them.
#include <cctype>

#include "tests/dfe/nfse/abrasf2_grupo2_familias.h"

namespace orvane::testnfse {

namespace tk = orvane::testkit;

namespace {

tk::OperacaoAbrasf2 opG3(const char* operacao, std::string elemento, std::string acao, std::vector<std::string> resposta) {
  return {operacao, std::move(elemento), std::move(acao), std::move(resposta), {}};
}

const char* const kNsSystemPro = "http://nfse.systempro.test/ws";
const char* const kNsTributus = "http://nfse.tributus.test/api";

// SystemPro: "ns2" elements without action, the sends as CDATA, the range query and the
// cancellation escaped, the answer escaped in "return".
tk::TabelaAbrasf2 tabelaSystemPro() {
  tk::TabelaAbrasf2 t;
  t.nsElemento = kNsSystemPro;
  t.corpo = tk::CorpoAbrasf2::CdataPar;
  t.cabecalhoCom = {"versao=\"2.01\"", "<versaoDados>2.01</versaoDados>"};
  const char* const k[][3] = {{"RecepcionarLoteRpsSincrono", "EnviarLoteRpsSincrono", ""},
                              {"GerarNfse", "GerarNfse", ""},
                              {"ConsultarNfsePorFaixa", "ConsultarNfseFaixa", "e"},
                              {"CancelarNfse", "CancelarNfse", "e"},
                              {"SubstituirNfse", "SubstituirNfse", ""}};
  for (const auto& x : k) {
    tk::OperacaoAbrasf2 o = opG3(x[0], x[1], "", {std::string(x[1]) + "Response", "return"});
    if (*x[2]) o.corpo = tk::CorpoAbrasf2::EscapadoPar;
    t.operacoes.push_back(o);
  }
  return t;
}

// SysISS: "ws.<OPERACAO>" in the "ws" namespace, the message alone escaped in its input
// child, actions "wsaction/AWS.<OPERACAO>".
tk::TabelaAbrasf2 tabelaSysISS() {
  tk::TabelaAbrasf2 t;
  t.nsElemento = "ws";
  t.cabecalho = false;
  const char* const k[][2] = {{"RecepcionarLoteRps", "ENVIARLOTERPS"},
                              {"RecepcionarLoteRpsSincrono", "ENVIARLOTERPSSINCRONO"},
                              {"GerarNfse", "GERARNFSE"},
                              {"ConsultarLoteRps", "CONSULTARLOTERPS"},
                              {"ConsultarNfsePorRps", "CONSULTARNFSERPS"},
                              {"ConsultarNfsePorFaixa", "CONSULTARNFSEFAIXA"},
                              {"CancelarNfse", "CANCELARNFSE"},
                              {"SubstituirNfse", "SUBSTITUIRNFSE"}};
  for (const auto& x : k) {
    std::string campo = x[1];
    for (std::size_t i = 1; i < campo.size(); ++i) campo[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(campo[i])));
    tk::OperacaoAbrasf2 o = opG3(x[0], std::string("ws.") + x[1], std::string("wsaction/AWS.") + x[1],
                                 {std::string("ws.") + x[1] + "Response", campo + "out"});
    o.campo = campo + "in";
    t.operacoes.push_back(o);
  }
  return t;
}

// TcheInfo: "NfseWebService.<OPERACAO>" with its own header (city, user, token), both
// escaped; the unit send, the query by RPS and the cancellation.
tk::TabelaAbrasf2 tabelaTcheInfo() {
  tk::TabelaAbrasf2 t;
  t.nsElemento = "http://www.abrasf.org.br/nfse.xsd";
  t.campoCabecalho = "Nfsecabecmsg";
  t.campoDados = "Nfsedadosmsg";
  t.cabecalhoCom = {"<cabecalho versao=\"1.00\"", "<versaoDados>2.04</versaoDados><CodigoIBGE>9999999</CodigoIBGE>"
                    "<CpfCnpj>usuario-prefeitura</CpfCnpj><Token>a&amp;b&lt;c</Token></cabecalho>"};
  for (const auto& [operacao, op] : std::vector<std::pair<const char*, const char*>>{
           {"GerarNfse", "GERARNFSE"}, {"ConsultarNfsePorRps", "CONSULTARNFSERPS"}, {"CancelarNfse", "CANCELARNFSE"}})
    t.operacoes.push_back(opG3(operacao, std::string("NfseWebService.") + op,
                               std::string("http://www.abrasf.org.br/nfse.xsdaction/ANFSEWEBSERVICE.") + op,
                               {std::string("NfseWebService.") + op + "Response", "Outputxml"}));
  return t;
}

// Tributus: "<Op>Request" with the CDATA pair, the key in the address's query, the
// signature namespace declared for the queries, the cancellation and the substitution.
tk::TabelaAbrasf2 tabelaTributus() {
  tk::TabelaAbrasf2 t;
  t.nsElemento = kNsTributus;
  t.corpo = tk::CorpoAbrasf2::CdataPar;
  t.consulta = "tokenAuth=chave-autoriz-456";
  const std::string api = std::string("xmlns:api=\"") + kNsTributus + "\"";
  for (const char* op : {"RecepcionarLoteRps", "RecepcionarLoteRpsSincrono", "GerarNfse", "ConsultarLoteRps",
                         "ConsultarNfsePorRps", "ConsultarNfsePorFaixa", "CancelarNfse", "SubstituirNfse"}) {
    tk::OperacaoAbrasf2 o = opG3(op, std::string(op) + "Request", kNsTributus + std::string(op),
                                 {std::string(op) + "Response", "outputXML"});
    o.nsEnvelope = {api};
    if (std::string(op).rfind("Consultar", 0) == 0 || std::string(op) == "CancelarNfse" ||
        std::string(op) == "SubstituirNfse")
      o.nsEnvelope.push_back("xmlns:xd=\"http://www.w3.org/2000/09/xmldsig#\"");
    t.operacoes.push_back(o);
  }
  return t;
}

// WebISS 2.02: as SH3's row with the answer in "outputXML", the actions "<ns>/<Op>", the
// sends as CDATA and the rest escaped.
tk::TabelaAbrasf2 tabelaWebISS() {
  tk::TabelaAbrasf2 t;
  t.nsElemento = "http://nfse.abrasf.org.br";
  t.corpo = tk::CorpoAbrasf2::EscapadoPar;
  for (const char* op : {"RecepcionarLoteRps", "RecepcionarLoteRpsSincrono", "GerarNfse", "ConsultarLoteRps",
                         "ConsultarNfsePorRps", "ConsultarNfsePorFaixa", "CancelarNfse", "SubstituirNfse"}) {
    tk::OperacaoAbrasf2 o = opG3(op, std::string(op) + "Request", std::string("http://nfse.abrasf.org.br/") + op,
                                 {std::string(op) + "Response", "outputXML"});
    const std::string s = op;
    if (s == "RecepcionarLoteRps" || s == "RecepcionarLoteRpsSincrono" || s == "GerarNfse")
      o.corpo = tk::CorpoAbrasf2::CdataPar;
    t.operacoes.push_back(o);
  }
  return t;
}

// Betha 2.02: "tns:<Op>" with the escaped pair, the bare operation of the message as
// action, the answer escaped in "return".
const char* const kNsBetha = "http://www.betha.com.br/e-nota-contribuinte-ws";
tk::TabelaAbrasf2 tabelaBetha() {
  tk::TabelaAbrasf2 t;
  t.nsElemento = kNsBetha;
  const char* const k[][3] = {{"RecepcionarLoteRps", "RecepcionarLoteRps", "RecepcionarLoteRpsEnvio"},
                              {"RecepcionarLoteRpsSincrono", "RecepcionarLoteRpsSincrono", "RecepcionarLoteRpsSincronoEnvio"},
                              {"GerarNfse", "GerarNfse", "GerarNfseEnvio"},
                              {"ConsultarLoteRps", "ConsultarLoteRps", "ConsultarLoteRpsEnvio"},
                              {"ConsultarNfsePorRps", "ConsultarNfsePorRps", "ConsultarNfseRpsEnvio"},
                              {"ConsultarNfsePorFaixa", "ConsultarNfseFaixa", "ConsultarNfseFaixaEnvio"},
                              {"CancelarNfse", "CancelarNfse", "CancelarNfseEnvio"},
                              {"SubstituirNfse", "SubstituirNfse", "SubstituirNfseEnvio"}};
  for (const auto& x : k) t.operacoes.push_back(opG3(x[0], x[1], x[2], {std::string(x[1]) + "Response", "return"}));
  return t;
}

// SilTecnologia 2.03: lower-case "nfse" elements with the message alone as CDATA in
// "xml", no action, the answer in "return".
tk::TabelaAbrasf2 tabelaSilTecnologia() {
  tk::TabelaAbrasf2 t;
  t.nsElemento = "http://nfse.abrasf.org.br";
  t.corpo = tk::CorpoAbrasf2::CdataPar;
  t.cabecalho = false;
  t.campoDados = "xml";
  const char* const k[][2] = {{"RecepcionarLoteRps", "recepcionarLoteRps"},
                              {"RecepcionarLoteRpsSincrono", "recepcionarLoteRpsSincrono"},
                              {"GerarNfse", "gerarNfse"},
                              {"ConsultarLoteRps", "consultarLoteRps"},
                              {"ConsultarNfsePorRps", "consultarNfsePorRps"},
                              {"ConsultarNfsePorFaixa", "consultarNfsePorFaixa"},
                              {"CancelarNfse", "cancelarNfse"},
                              {"SubstituirNfse", "substituirNfse"}};
  for (const auto& x : k) t.operacoes.push_back(opG3(x[0], x[1], "", {std::string(x[1]) + "Response", "return"}));
  return t;
}

// Pronim 2.0x: "tem:<Op>" with the message alone as CDATA in "xmlEnvio", the header in
// the SOAP Header, actions below the service's interfaces.
tk::TabelaAbrasf2 tabelaPronim(const char* versao, const char* dados) {
  tk::TabelaAbrasf2 t;
  t.nsElemento = "http://tempuri.org/";
  t.corpo = tk::CorpoAbrasf2::CdataPar;
  t.cabecalho = false;
  t.campoDados = "xmlEnvio";
  t.cabecalhoSoap = std::string("<tem:cabecalho versao=\"") + versao + "\"><tem:versaoDados>" + dados +
                    "</tem:versaoDados></tem:cabecalho>";
  const char* const k[][4] = {
      {"RecepcionarLoteRps", "RecepcionarLoteRps", "INFSEGeracao", "RecepcionarLoteRpsResult"},
      {"RecepcionarLoteRpsSincrono", "EnviarLoteRpsSincrono", "INFSEGeracao", "EnviarLoteRpsSincronoResult"},
      {"GerarNfse", "GerarNfse", "INFSEGeracao", "GerarNfseResponseResult"},
      {"ConsultarLoteRps", "ConsultarLoteRps", "INFSEConsultas", "ConsultarLoteRpsResult"},
      {"ConsultarNfsePorRps", "ConsultarNfsePorRps", "INFSEConsultas", "ConsultarNfsePorRpsResult"},
      {"ConsultarNfsePorFaixa", "ConsultarNfsePorFaixa", "INFSEConsultas", "ConsultarNfseResult"},
      {"CancelarNfse", "CancelarNfse", "INFSEGeracao", "CancelarNfseResult"},
      {"SubstituirNfse", "SubstituirNfse", "INFSEGeracao", "SubstituirNfseResult"}};
  for (const auto& x : k)
    t.operacoes.push_back(opG3(x[0], x[1], std::string("http://tempuri.org/") + x[2] + "/" + x[1],
                               {std::string(x[1]) + "Response", x[3]}));
  return t;
}
tk::TabelaAbrasf2 tabelaPronim202() { return tabelaPronim("202", "2.02"); }
tk::TabelaAbrasf2 tabelaPronim203() { return tabelaPronim("203", "2.03"); }

// EL 2.04: "nfse:<Op>" around "nfse:<Op>Request" with the CDATA pair, the action the
// ABRASF service namespace + "/" + the operation, the answer escaped in "outputXML".
tk::TabelaAbrasf2 tabelaEL204() {
  tk::TabelaAbrasf2 t;
  t.nsElemento = "http://nfse.abrasf.org.br";
  t.corpo = tk::CorpoAbrasf2::CdataPar;
  for (const char* op : {"RecepcionarLoteRps", "RecepcionarLoteRpsSincrono", "GerarNfse", "ConsultarLoteRps",
                         "ConsultarNfsePorRps", "ConsultarNfsePorFaixa", "CancelarNfse", "SubstituirNfse"}) {
    tk::OperacaoAbrasf2 o = opG3(op, std::string(op) + "Request", std::string("http://nfse.abrasf.org.br/") + op,
                                 {std::string(op) + "Response", "outputXML"});
    o.externo = op;
    t.operacoes.push_back(o);
  }
  return t;
}

// VersaTecnologia: "ns1:<Op>Request" with the escaped pair in the namespace of the city's
// host and the version's path, the actions below it, the answer in "outputXML".
tk::TabelaAbrasf2 tabelaVersa(const char* caminho, const char* acao, const char* versao, const char* dados) {
  tk::TabelaAbrasf2 t;
  const std::string base = std::string("http://nfse.versa.test") + caminho;
  t.nsElemento = base + "/nfse.wsdl";
  t.cabecalhoCom = {std::string("versao=\"") + versao + "\"", std::string("<versaoDados>") + dados + "</versaoDados>"};
  for (const char* op : {"RecepcionarLoteRps", "RecepcionarLoteRpsSincrono", "GerarNfse", "ConsultarLoteRps",
                         "ConsultarNfsePorRps", "ConsultarNfsePorFaixa", "CancelarNfse", "SubstituirNfse"})
    t.operacoes.push_back(opG3(op, std::string(op) + "Request", base + acao + op,
                               {std::string(op) + "Response", "outputXML"}));
  return t;
}
tk::TabelaAbrasf2 tabelaVersa201() { return tabelaVersa("/webservice", "/servicos#", "201", "2.01"); }
tk::TabelaAbrasf2 tabelaVersa202() { return tabelaVersa("/webservices/2.02", "/servicos#", "202", "2.02"); }
tk::TabelaAbrasf2 tabelaVersa204() { return tabelaVersa("/webservices/2.04", "/nfse.wsdl/", "204", "2.04"); }

// Abaco 2.04: "e:A24_<Op>.Execute" with the escaped pair in "Nfsecabecmsg" and
// "Nfsedadosmsg", actions the namespace + "action/AA24_<OP>.Execute", the answer in
// "Outputxml"; the range answer under its own name.
const char* const kNsAbaco = "http://nfse.abaco.test/";
tk::TabelaAbrasf2 tabelaAbaco204() {
  tk::TabelaAbrasf2 t;
  t.nsElemento = kNsAbaco;
  t.campoCabecalho = "Nfsecabecmsg";
  t.campoDados = "Nfsedadosmsg";
  t.cabecalhoCom = {"versao=\"201001\"", "<versaoDados>2.04</versaoDados>"};
  const char* const k[][2] = {{"RecepcionarLoteRps", "RecepcionarLoteRPS"},
                              {"ConsultarLoteRps", "ConsultarLoteRps"},
                              {"ConsultarNfsePorRps", "ConsultarNfsePorRps"},
                              {"ConsultarNfsePorFaixa", "ConsultarNfsePorFaixa"},
                              {"CancelarNfse", "CancelarNfse"},
                              {"SubstituirNfse", "SubstituirNfse"}};
  for (const auto& x : k) {
    std::string acao = x[1];
    for (char& c : acao) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const std::string el = std::string("A24_") + x[1] + ".Execute";
    tk::OperacaoAbrasf2 o =
        opG3(x[0], el, std::string(kNsAbaco) + "action/AA24_" + acao + ".Execute", {el + "Response", "Outputxml"});
    if (std::string(x[0]) == "ConsultarNfsePorFaixa") o.respostaAbrasf = "ConsultarNfsePorFaixaResposta";
    t.operacoes.push_back(o);
  }
  return t;
}

// Virtual 2.02: "<Op>Request" with the escaped pair, actions the namespace +
// "action/awsnfsebarradogarcas." + the operation in capitals (the range without "POR"),
// the answer escaped in "return" > "outputXML".
const char* const kNsVirtual = "http://nfse.virtual.test/";
tk::TabelaAbrasf2 tabelaVirtual() {
  tk::TabelaAbrasf2 t;
  t.nsElemento = kNsVirtual;
  t.cabecalhoCom = {"versao=\"2.02\"", "<versaoDados>2.02</versaoDados>"};
  const char* const k[][2] = {{"RecepcionarLoteRps", "RECEPCIONARLOTERPS"},
                              {"RecepcionarLoteRpsSincrono", "RECEPCIONARLOTERPSSINCRONO"},
                              {"GerarNfse", "GERARNFSE"},
                              {"ConsultarLoteRps", "CONSULTARLOTERPS"},
                              {"ConsultarNfsePorRps", "CONSULTARNFSEPORRPS"},
                              {"ConsultarNfsePorFaixa", "CONSULTARNFSEFAIXA"},
                              {"CancelarNfse", "CANCELARNFSE"},
                              {"SubstituirNfse", "SUBSTITUIRNFSE"}};
  for (const auto& x : k) {
    tk::OperacaoAbrasf2 o = opG3(x[0], std::string(x[0]) + "Request",
                                 std::string(kNsVirtual) + "action/awsnfsebarradogarcas." + x[1],
                                 {std::string(x[0]) + "Response", "return", "outputXML"});
    if (std::string(x[0]) == "ConsultarNfsePorFaixa") o.respostaAbrasf = "ConsultarNfsePorFaixaResposta";
    t.operacoes.push_back(o);
  }
  return t;
}

// ISSNet 2.04: "nfse:<Op>" with header and message as markup in their fields, actions
// "<ns>/<Op>", the answer element itself in the body (the substitution's inside its result).
tk::TabelaAbrasf2 tabelaISSNet204() {
  tk::TabelaAbrasf2 t;
  t.nsElemento = "http://nfse.abrasf.org.br";
  t.corpo = tk::CorpoAbrasf2::BrutoPar;
  t.respostaEscapada = false;
  t.cabecalhoCom = {"versao=\"1.00\"", "<versaoDados>2.04</versaoDados>"};
  for (const char* op : {"RecepcionarLoteRps", "RecepcionarLoteRpsSincrono", "GerarNfse", "ConsultarLoteRps",
                         "ConsultarNfsePorRps", "ConsultarNfsePorFaixa", "CancelarNfse", "SubstituirNfse",
                         "ConsultarUrlNfse"})
    t.operacoes.push_back(opG3(op, op, std::string("http://nfse.abrasf.org.br/") + op,
                               std::string(op) == "SubstituirNfse" ? std::vector<std::string>{"SubstituirNfseResult"}
                                                                   : std::vector<std::string>{}));
  // The link query goes signed whole.
  t.assinadas = {"ConsultarUrlNfse"};
  return t;
}

// Tecnos: unprefixed "m<Operação>" elements in the service's namespace, each holding
// "remessa" with the escaped message and no header, actions the namespace + the element,
// the answer escaped in "<elemento>Result"; the RPS and the NFS-e in Tecnos's wrappers.
tk::TabelaAbrasf2 tabelaTecnos() {
  tk::TabelaAbrasf2 t;
  t.nsElemento = "http://tempuri.org/";
  t.cabecalho = false;
  t.campoDados = "remessa";
  t.tecnos = true;
  const char* const k[][2] = {{"RecepcionarLoteRpsSincrono", "mEnvioLoteRPSSincronoComRetornoLista"},
                              {"ConsultarLoteRps", "mConsultaLoteRPS"},
                              {"ConsultarNfsePorRps", "mConsultaNFSePorRPS"},
                              {"ConsultarNfsePorFaixa", "mConsultaNFSePorFaixa"},
                              {"CancelarNfse", "mCancelamentoNFSe"}};
  for (const auto& x : k)
    t.operacoes.push_back(opG3(x[0], x[1], std::string("http://tempuri.org/") + x[1],
                               {std::string(x[1]) + "Response", std::string(x[1]) + "Result"}));
  return t;
}

// SmarAPD: the message alone as CDATA in "xml" of lower-case "nfse:<operacao>" elements,
// no header and no action, the answer in "return" (2.03, and 2.04 with "SubVersao" 1);
// 2.04 otherwise "nfse:<Op>Request" with the escaped pair, the action the service's
// namespace + "/" + the operation, the answer in "outputXML".
const char* const kNsSmarAPD = "http://nfse.smarapd.com.br/abrasf";
const char* const kOperacoesSmarAPD[][2] = {{"RecepcionarLoteRps", "recepcionarLoteRps"},
                                            {"RecepcionarLoteRpsSincrono", "recepcionarLoteRpsSincrono"},
                                            {"GerarNfse", "gerarNfse"},
                                            {"ConsultarLoteRps", "consultarLoteRps"},
                                            {"ConsultarNfsePorRps", "consultarNfsePorRps"},
                                            {"ConsultarNfsePorFaixa", "consultarNfsePorFaixa"},
                                            {"CancelarNfse", "cancelarNfse"},
                                            {"SubstituirNfse", "substituirNfse"}};
tk::TabelaAbrasf2 tabelaSmarAPDCdata() {
  tk::TabelaAbrasf2 t;
  t.nsElemento = kNsSmarAPD;
  t.corpo = tk::CorpoAbrasf2::CdataPar;
  t.cabecalho = false;
  t.campoDados = "xml";
  for (const auto& x : kOperacoesSmarAPD)
    t.operacoes.push_back(opG3(x[0], x[1], "", {std::string(x[1]) + "Response", "return"}));
  return t;
}
tk::TabelaAbrasf2 tabelaSmarAPD204() {
  tk::TabelaAbrasf2 t;
  t.nsElemento = kNsSmarAPD;
  t.cabecalhoCom = {"versao=\"2.04\"", "<versaoDados>2.04</versaoDados>"};
  for (const auto& x : kOperacoesSmarAPD)
    t.operacoes.push_back(opG3(x[0], std::string(x[0]) + "Request", std::string(kNsSmarAPD) + "/" + x[0],
                               {std::string(x[0]) + "Response", "outputXML"}));
  return t;
}

// SimplISS 2.03: "nfse:<Op>Request" with the escaped pair, actions "<ns>/INfseService/<Op>",
// the answer escaped in "outputXML"; no synchronous batch.
tk::TabelaAbrasf2 tabelaSimplISS203() {
  tk::TabelaAbrasf2 t;
  t.nsElemento = "http://nfse.abrasf.org.br";
  t.cabecalhoCom = {"versao=\"2.03\"", "<versaoDados>2.03</versaoDados>"};
  const char* const k[][2] = {{"RecepcionarLoteRps", "RecepcionarLoteRps"},
                              {"GerarNfse", "GerarNfse"},
                              {"ConsultarLoteRps", "ConsultarLoteRps"},
                              {"ConsultarNfsePorRps", "ConsultarNfseRps"},
                              {"ConsultarNfsePorFaixa", "ConsultarNfseFaixa"},
                              {"CancelarNfse", "CancelarNfse"},
                              {"SubstituirNfse", "SubstituirNfse"}};
  for (const auto& x : k)
    t.operacoes.push_back(opG3(x[0], std::string(x[1]) + "Request", std::string("http://nfse.abrasf.org.br/INfseService/") + x[1],
                               {std::string(x[1]) + "Response", "outputXML"}));
  return t;
}

// Tiplan 2.03: "nfse:<Op>Request" with the escaped pair, actions the namespace (with its
// final "/") + the operation, the answer escaped in "outputXML".
tk::TabelaAbrasf2 tabelaTiplan203() {
  tk::TabelaAbrasf2 t;
  t.nsElemento = "http://www.abrasf.org.br/";
  t.cabecalhoCom = {"versao=\"2.03\"", "<versaoDados>2.03</versaoDados>"};
  for (const char* op : {"RecepcionarLoteRps", "RecepcionarLoteRpsSincrono", "GerarNfse", "ConsultarLoteRps",
                         "ConsultarNfsePorRps", "ConsultarNfsePorFaixa", "CancelarNfse", "SubstituirNfse"})
    t.operacoes.push_back(opG3(op, std::string(op) + "Request", std::string("http://www.abrasf.org.br/") + op,
                               {std::string(op) + "Response", "outputXML"}));
  return t;
}

// Infisc 2.01 and 2.03: the header and the message as markup in the operation element
// without prefix, in the ABRASF namespace, an empty action, the answer as markup.
tk::TabelaAbrasf2 tabelaInfisc(const char* versao) {
  tk::TabelaAbrasf2 t;
  t.nsElemento = "http://www.abrasf.org.br/nfse.xsd";
  t.corpo = tk::CorpoAbrasf2::BrutoPar;
  t.respostaEscapada = false;
  t.cabecalhoCom = {std::string("versao=\"") + versao + "\"", std::string("<versaoDados>") + versao + "</versaoDados>"};
  const char* const k[][2] = {{"RecepcionarLoteRps", "RecepcionarLoteRps"},
                              {"RecepcionarLoteRpsSincrono", "RecepcionarLoteRpsSincrono"},
                              {"GerarNfse", "GerarNfse"},
                              {"ConsultarLoteRps", "ConsultarLoteRps"},
                              {"ConsultarNfsePorRps", "ConsultarNfsePorRps"},
                              {"ConsultarNfsePorFaixa", "ConsultarNfseFaixa"},
                              {"CancelarNfse", "CancelarNfse"},
                              {"SubstituirNfse", "SubstituirNfse"}};
  for (const auto& x : k) t.operacoes.push_back(opG3(x[0], x[1], "", {std::string(x[1]) + "Response"}));
  return t;
}
tk::TabelaAbrasf2 tabelaInfisc201() { return tabelaInfisc("2.01"); }
tk::TabelaAbrasf2 tabelaInfisc203() { return tabelaInfisc("2.03"); }

Grupo2 linhaG3(const char* nome, int cidade, const char* versao, const char* classe, tk::TabelaAbrasf2 (*tabela)(),
               bool substitui) {
  Grupo2 g{nome, cidade, nome, versao, classe, "", substitui, tabela};
  return g;
}

}  // namespace

const std::vector<Grupo2>& grupo3() {
  static const std::vector<Grupo2> k = [] {
    std::vector<Grupo2> v;
    Grupo2 s = linhaG3("SystemPro", 4314902, "2.01", "TZAZiNFSeProviderSystemPro201", tabelaSystemPro, true);
    s.nameSpace = kNsSystemPro;
    // A city that asks for the Rps group, which the answer's NFS-e is matched by.
    s.params = "GerarGrupoRps:";
    s.consultaRps = false;
    v.push_back(s);
    // Any version in the city table gives the one class.
    v.push_back(linhaG3("SysISS", 4317103, "1.00", "TZAZiNFSeProviderSysISS202", tabelaSysISS, true));
    Grupo2 c = linhaG3("TcheInfo", 4304606, "2.02", "TZAZiNFSeProviderTcheInfo204", tabelaTcheInfo, false);
    c.lote = false;
    v.push_back(c);
    Grupo2 r = linhaG3("Tributus", 3548500, "2.04", "TZAZiNFSeProviderTributus204", tabelaTributus, true);
    r.nameSpace = kNsTributus;
    v.push_back(r);
    v.push_back(linhaG3("WebISS", 3301009, "2.02", "TZAZiNFSeProviderWebISS202", tabelaWebISS, true));
    v.push_back(linhaG3("EL", 3201308, "2.04", "TZAZiNFSeProviderEL204", tabelaEL204, true));
    Grupo2 b = linhaG3("Betha", 4205902, "2.02", "TZAZiNFSeProviderBetha202", tabelaBetha, true);
    b.nsMensagens = kNsBetha;
    b.xsd = "nfse_v202.xsd";
    v.push_back(b);
    v.push_back(linhaG3("SilTecnologia", 3118601, "2.03", "TZAZiNFSeProviderSilTecnologia203", tabelaSilTecnologia,
                        true));
    Grupo2 p2 = linhaG3("Pronim 2.02", 3506003, "2.02", "TZAZiNFSeProviderPronim202", tabelaPronim202, true);
    Grupo2 p3 = linhaG3("Pronim 2.03", 3506003, "2.03", "TZAZiNFSeProviderPronim203", tabelaPronim203, true);
    for (Grupo2* p : {&p2, &p3}) {
      p->provedor = "Pronim";
      p->semNamespace = true;
      v.push_back(*p);
    }
    // Abaco 2.04 sends its batches only asynchronously (never the synchronous batch of the
    // repeated-number test).
    Grupo2 ab = linhaG3("Abaco 2.04", 3304557, "2.04", "TZAZiNFSeProviderAbaco204", tabelaAbaco204, true);
    ab.provedor = "Abaco";
    ab.nameSpace = kNsAbaco;
    ab.lote = false;
    v.push_back(ab);
    Grupo2 vi = linhaG3("Virtual", 5101803, "2.02", "TZAZiNFSeProviderVirtual202", tabelaVirtual, true);
    vi.nameSpace = kNsVirtual;
    vi.idTexto = true;
    v.push_back(vi);
    // SmarAPD's ABRASF 2 variants: 2.03, and 2.04 in the form its "SubVersao" chooses.
    struct Smar {
      const char *nome, *versao, *classe, *params;
      tk::TabelaAbrasf2 (*tabela)();
    };
    static const Smar kSmar[] = {
        {"SmarAPD 2.03", "2.03", "TZAZiNFSeProviderSmarAPD203", "", tabelaSmarAPDCdata},
        {"SmarAPD 2.04", "2.04", "TZAZiNFSeProviderSmarAPD204", "", tabelaSmarAPD204},
        {"SmarAPD 2.04 SubVersao 1", "2.04", "TZAZiNFSeProviderSmarAPD204", "SubVersao:1", tabelaSmarAPDCdata},
        {"SmarAPD 2.04 SubVersao 2", "2.04", "TZAZiNFSeProviderSmarAPD204", "SubVersao:2", tabelaSmarAPD204}};
    for (const Smar& y : kSmar) {
      Grupo2 g = linhaG3(y.nome, 3543402, y.versao, y.classe, y.tabela, true);
      g.provedor = "SmarAPD";
      g.params = y.params;
      v.push_back(g);
    }
    Grupo2 te = linhaG3("Tecnos", 4314407, "2.01", "TZAZiNFSeProviderTecnos201", tabelaTecnos, false);
    te.schemasTecnos = true;
    v.push_back(te);
    Grupo2 si = linhaG3("SimplISS 2.03", 3304557, "2.03", "TZAZiNFSeProviderSimplISS203", tabelaSimplISS203, true);
    si.provedor = "SimplISS";
    // Its batches go only asynchronously (never the synchronous batch of the repeated-number test).
    si.lote = false;
    v.push_back(si);
    Grupo2 tp = linhaG3("Tiplan 2.03", 3303500, "2.03", "TZAZiNFSeProviderTiplan203", tabelaTiplan203, true);
    tp.provedor = "Tiplan";
    v.push_back(tp);
    Grupo2 i1 = linhaG3("Infisc 2.01", 4305108, "2.01", "TZAZiNFSeProviderInfisc201", tabelaInfisc201, true);
    Grupo2 i3 = linhaG3("Infisc 2.03", 4305108, "2.03", "TZAZiNFSeProviderInfisc203", tabelaInfisc203, true);
    // 2.01's messages have no namespace: its schema neither.
    i1.semNamespace = true;
    i1.xmlNameSpace = "";
    // 2.03 names the NFS-e's series in the cancellation.
    i3.serieNfse = "1";
    for (Grupo2* i : {&i1, &i3}) {
      i->provedor = "Infisc";
      v.push_back(*i);
    }
    Grupo2 is = linhaG3("ISSNet 2.04", 5003702, "2.04", "TZAZiNFSeProviderISSNet204", tabelaISSNet204, true);
    is.provedor = "ISSNet";
    v.push_back(is);
    // The messages travel in the city's namespace (2.01: less its "/webservice") and are
    // checked against the schema in its XMLNameSpace, kept in the city's folder.
    struct Versa {
      const char *nome, *versao, *classe;
      tk::TabelaAbrasf2 (*tabela)();
      const char* xsd;
    };
    static const Versa kVersa[] = {
        {"VersaTecnologia 2.01", "2.01", "TZAZiNFSeProviderVersaTecnologia201", tabelaVersa201, "nfse_v201.xsd"},
        {"VersaTecnologia 2.02", "2.02", "TZAZiNFSeProviderVersaTecnologia202", tabelaVersa202, "nfse_v202.xsd"},
        {"VersaTecnologia 2.04", "2.04", "TZAZiNFSeProviderVersaTecnologia204", tabelaVersa204, "nfse_v204.xsd"}};
    for (const Versa& y : kVersa) {
      const char* versao = y.versao;
      const char* xsd = y.xsd;
      Grupo2 x = linhaG3(y.nome, 2927408, versao, y.classe, y.tabela, true);
      x.provedor = "VersaTecnologia";
      x.params = "URLHomologacao:nfse.versa.test|URLProducao:nfse.versa.test";
      x.nameSpace = "http://nfse.versa.test/webservice/nfse";
      x.nsMensagens = std::string(versao) == "2.01" ? "http://nfse.versa.test/nfse" : x.nameSpace;
      x.xmlNameSpace = "http://www.abrasf.org.br/nfse.xsd";
      x.schemaDaCidade = true;
      x.xsd = xsd;
      v.push_back(x);
    }
    return v;
  }();
  return k;
}

}  // namespace orvane::testnfse
