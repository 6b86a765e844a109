/*
 * Sends CIOT requests to the freight operators over SOAP 1.1 and turns the answers into a success
 * flag and a message in Msg. TCIOTWebService builds the envelope and reports the component's
 * status around a call. TCIOTEnviar derives address, action and namespaces from the configured
 * operator and the first contract's operation, while TCIOTEnvioWebService sends a text, action and
 * address given by the caller. Both leave a refusal in Msg and return false, but throw when the
 * answer is not readable XML. TWebServices holds one of each, and its Envia raises the refusal
 * through the component.
 */
#include "dfe/ciot/webservices/webservices.h"

#include <fstream>
#include <functional>

#include "core/text.h"
#include "dfe/ciot/component.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::ciot {

namespace pd = platform::dfe;

namespace {

// Builds one namespace declaration: ns("web", "u") gives xmlns:web="u". The URI is inserted
// without escaping, so it must not contain quotes or ampersands.
std::string ns(const std::string& prefixo, const std::string& uri) { return "xmlns:" + prefixo + "=\"" + uri + "\""; }

struct Rotulos {
  const char* pedido;
  const char* resposta;
};

// Gives the request and response labels that DefinirServicoEAction stores in ArqEnv and ArqResp.
// An operation without a case, such as opLogin, gets the bare prefixes "ped-" and "res-".
Rotulos rotulosPamcard(TpOperacao op) {
  switch (op) {
    case TpOperacao::opAdicionar: return {"ped-InserirContratoFrete", "res-InserirContratoFrete"};
    case TpOperacao::opAdicionarViagem: return {"ped-InsertTrip", "res-InsertTrip"};
    case TpOperacao::opAdicionarPagamento: return {"ped-PayParcel", "res-PayParcel"};
    case TpOperacao::opObterCodigoIOT: return {"ped-FindFreightContract", "res-FindFreightContract"};
    case TpOperacao::opCancelar: return {"ped-CancelTrip", "res-CancelTrip"};
    case TpOperacao::opEncerrar: return {"ped-CloseFreightContract", "res-CloseFreightContract"};
    case TpOperacao::opIncluirRota: return {"ped-InsertRoute", "res-InsertRoute"};
    case TpOperacao::opRoteirizar: return {"ped-Router", "res-Router"};
    case TpOperacao::opIncluirCartaoPortador: return {"ped-InsertCardFreight", "res-InsertCardFreight"};
    case TpOperacao::opConsultaViagem: return {"ped-FindTrip", "res-FindTrip"};
    case TpOperacao::opConsultaParcela: return {"ped-FindParcelStatus", "res-FindParcelStatus"};
    case TpOperacao::opConsultarCartao: return {"ped-FindCard", "res-FindCard"};
    case TpOperacao::opConsultarConta: return {"ped-FindFavoredAccount", "res-FindFavoredAccount"};
    case TpOperacao::opConsultarFavorecido: return {"ped-FindFavored", "res-FindFavored"};
    case TpOperacao::opConsultarFrota: return {"ped-FindFleet", "res-FindFleet"};
    case TpOperacao::opConsultarRNTRC: return {"ped-FindRNTRC", "res-FindRNTRC"};
    case TpOperacao::opConsultarTAG: return {"ped-FindTag", "res-FindTag"};
    case TpOperacao::opPagamentoPedagio: return {"ped-PayToll", "res-PayToll"};
    default: return {"ped-", "res-"};
  }
}

// The inner text of the first element with this local name (letter case ignored).
pd::XmlElement procurar(pd::XmlElement e, std::string_view nome) {
  if (!e) return {};
  // Only the local name is compared, because the operator is free to choose its prefixes:
  // "soap:Body" has its colon at 4 and is compared from 5, while "Body" is compared whole.
  if (core::equalsIgnoreCase(e.name().substr(e.name().find(':') == std::string::npos ? 0 : e.name().find(':') + 1),
                             nome))
    return e;
  // Depth first, after the element itself has been tested, so the match returned is the first in
  // document order. An empty element means that nothing matched.
  for (pd::XmlElement c = e.firstChild(); c; c = c.nextSibling())
    if (pd::XmlElement f = procurar(c, nome)) return f;
  return {};
}

// Joins the XML of the children without the element's own tags. An element without children gives
// an empty string.
std::string conteudo(pd::XmlElement e) {
  std::string s;
  for (pd::XmlElement c = e.firstChild(); c; c = c.nextSibling()) s += c.standaloneXml();
  return s;
}

}  // namespace

// ---- TCIOTWebService

TCIOTWebService::TCIOTWebService(TZAZiCIOT& owner) : TDFeWebService(owner), ciot_(owner) {
  // MontarEnvelope writes its own Header and Body and reads neither of these names.
  HeaderElement.clear();
  BodyElement.clear();
  // SOAP 1.1: text/xml with the SOAPAction header.
  MimeType.clear();
  Soap11 = true;
  SoapVersion = "soap";
  // Faults come back with their own status; the answer is read either way.
  ValidateReturnCode = false;
}

// A derived Clear has to set its own status after calling this one, or stCIOTIdle would replace
// it.
void TCIOTWebService::Clear() {
  TDFeWebService::Clear();
  status_ = TStatusZAZiCIOT::stCIOTIdle;
}

// Publishes the status chosen in Clear once the base has prepared the call; EncerrarServico puts
// the component back to idle.
void TCIOTWebService::PrepararServico() {
  TDFeWebService::PrepararServico();
  ciot_.SetStatus(status_);
}

void TCIOTWebService::DefinirURL() {
  double versao = 0;
  // layout_ selects the service entry, so a derived class has to set it before calling this
  // method. The address goes straight into URL, and the version is kept as text with decimalFixo.
  ciot_.LerServicoDeParams(layout_, versao, URL);
  VersaoServico = decimalFixo(versao, 2);
}

std::string TCIOTWebService::GerarVersaoDadosSoap() {
  // DefinirURL normally fills the version. The lookup by layout_ serves a call made before that.
  if (VersaoServico.empty()) VersaoServico = ciot_.LerVersaoDeParams(layout_);
  return "<versaoDados>" + VersaoServico + "</versaoDados>";
}

void TCIOTWebService::MontarEnvelope() {
  std::string corpo = DadosMsg;
  // An XML declaration may stand only at the very start of a document, so it has to go before the
  // text is nested in the Body: <?xml version="1.0"?><a/> becomes <a/>.
  if (corpo.rfind("<?xml", 0) == 0) corpo = corpo.substr(corpo.find("?>") + 2);
  // This prefix must be the one declared in SoapEnvelopeAtributtes, and web:execute needs the web
  // prefix declared there too. DefinirServicoEAction sets both, so it has to run before the
  // envelope is built.
  const std::string& p = SoapVersion;
  const bool pamcard = ciot_.Configuracoes.Geral.Integradora == TCIOTIntegradora::iPamcard;
  EnvelopeSoap = "<" + p + ":Envelope " + SoapEnvelopeAtributtes + "><" + p + ":Header/><" + p + ":Body>" +
                 (pamcard ? "<web:execute>" : "") + corpo + (pamcard ? "</web:execute>" : "") + "</" + p +
                 ":Body></" + p + ":Envelope>";
}

void TCIOTWebService::EncerrarServico() { ciot_.SetStatus(TStatusZAZiCIOT::stCIOTIdle); }

// ---- TCIOTEnviar

TCIOTEnviar::TCIOTEnviar(TZAZiCIOT& owner, TContratos& contratos) : TCIOTWebService(owner), contratos_(contratos) {}

void TCIOTEnviar::Clear() {
  TCIOTWebService::Clear();
  // Set after the base's Clear, which resets the status to idle.
  status_ = TStatusZAZiCIOT::stCIOTEnviar;
  CodRetorno = 0;
  // A fresh object keeps fields of an earlier answer out of the next one. TratarResposta
  // dereferences it without a check, so Clear must have run before an answer is handled.
  retorno_ = std::make_unique<TRetornoEnvio>();
}

// With iPamcard one layout serves all operations; otherwise the operation decides. Logon, owners,
// vehicles and drivers have layouts of their own, and the rest, opAdicionar for example, fall to
// LayeFreteOperacaoTransporte. Without a contract the call counts as a login.
void TCIOTEnviar::DefinirURL() {
  if (ciot_.Configuracoes.Geral.Integradora == TCIOTIntegradora::iPamcard) {
    layout_ = TLayOutCIOT::LayPamcard;
  } else {
    switch (contratos_.Count() ? contratos_.Items(0).CIOT().Integradora.Operacao : TpOperacao::opLogin) {
      case TpOperacao::opLogin:
      case TpOperacao::opLogout: layout_ = TLayOutCIOT::LayeFreteLogon; break;
      case TpOperacao::opGravarProprietario: layout_ = TLayOutCIOT::layeFreteProprietarios; break;
      case TpOperacao::opGravarVeiculo: layout_ = TLayOutCIOT::LayeFreteVeiculos; break;
      case TpOperacao::opGravarMotorista: layout_ = TLayOutCIOT::LayeFreteMotoristas; break;
      default: layout_ = TLayOutCIOT::LayeFreteOperacaoTransporte; break;
    }
  }
  TCIOTWebService::DefinirURL();
}

// Sets the action, the envelope's namespaces and the file labels for one operation. The prefixes
// declared here are part of the contract with the XML generator: a prefix that the contract's XML
// uses without declaring resolves against them, so renaming one here breaks the message.
void TCIOTEnviar::DefinirServicoEAction() {
  const TpOperacao op = contratos_.Count() ? contratos_.Items(0).CIOT().Integradora.Operacao : TpOperacao::opLogin;
  const std::string S = kSoapEnvelope, E = kRaizEFrete, P = kRaizPamcard;
  if (ciot_.Configuracoes.Geral.Integradora == TCIOTIntegradora::iPamcard) {
    SoapVersion = "soapenv";
    SoapEnvelopeAtributtes = ns("soapenv", S) + " " + ns("web", P);
    const std::string M = "executeRequest";
    Servico = SoapAction = P + "/WSTransacional/" + M;
    Rotulos r = rotulosPamcard(op);
    ArqEnv = r.pedido;
    ArqResp = r.resposta;
    return;
  }
  // The prefix the attributes below declare, also after a Pamcard send on this service.
  SoapVersion = "soap";
  // acao is the path in front of the method name in SoapAction. The logon and Gravar cases replace
  // it; the other cases keep the pefV2 path.
  std::string M, acao = E + "/efrete/pefV2/";
  const std::string pef = ns("pef", E + "/efrete/pefV2");
  std::string attrs;
  // Both stay null for an operation without a case, and ArqEnv and ArqResp are then left
  // untouched.
  const char* pedido = nullptr;
  const char* resposta = nullptr;
  // Assigns attrs rather than appending, so a case that adds a namespace of its own has to call
  // this first and use += afterwards.
  auto padrao = [&](const std::string& obj) { attrs = pef + " " + ns("obj", obj) + " " + ns("obj1", E + "/efrete/objects"); };
  switch (op) {
    case TpOperacao::opLogin:
      M = "Login", acao = E + "/efrete/logon/";
      attrs = ns("log", E + "/efrete/logon") + " " + ns("obj", E + "/efrete/logon/objects");
      pedido = "ped-Login", resposta = "res-Login";
      break;
    case TpOperacao::opLogout:
      M = "Logout", acao = E + "/efrete/logon/";
      attrs = ns("log", E + "/efrete/logon") + " " + ns("obj", E + "/efrete/logon/objects") + " " +
              ns("obj1", E + "/efrete/objects");
      pedido = "ped-Logout", resposta = "res-Logout";
      break;
    // The three registrations share the method name Gravar and differ in the path. For
    // opGravarVeiculo acao ends in /efrete/veiculos/, so SoapAction ends in
    // /efrete/veiculos/Gravar, and the prefix is veic.
    case TpOperacao::opGravarProprietario:
    case TpOperacao::opGravarVeiculo:
    case TpOperacao::opGravarMotorista: {
      const char* servico = op == TpOperacao::opGravarProprietario ? "proprietarios"
                            : op == TpOperacao::opGravarVeiculo    ? "veiculos"
                                                                   : "motoristas";
      const char* prefixo = op == TpOperacao::opGravarProprietario ? "prop"
                            : op == TpOperacao::opGravarVeiculo    ? "veic"
                                                                   : "mot";
      M = "Gravar", acao = E + "/efrete/" + servico + "/";
      attrs = ns(prefixo, E + "/efrete/" + servico) + " " + ns("obj", E + "/efrete/" + servico + "/objects") + " " +
              ns("obj1", E + "/efrete/objects");
      pedido = op == TpOperacao::opGravarProprietario ? "ped-GravarProp"
               : op == TpOperacao::opGravarVeiculo    ? "ped-GravarVeic"
                                                      : "ped-GravarMot";
      resposta = op == TpOperacao::opGravarProprietario ? "res-GravarProp"
                 : op == TpOperacao::opGravarVeiculo    ? "res-GravarVeic"
                                                        : "res-GravarMot";
      break;
    }
    case TpOperacao::opAdicionar:
      M = "AdicionarOperacaoTransporte";
      // Here obj is the common objects namespace and obj1 the pefV2 one, the reverse of what
      // padrao declares. Replacing this with padrao would bind both prefixes to the wrong
      // namespaces.
      attrs = pef + " " + ns("obj", E + "/efrete/objects") + " " + ns("obj1", E + "/efrete/pefV2/objects") + " " +
              ns("obj2", E + "/efrete/pef/objects") + " " + ns("adic", E + "/efrete/pefV2/" + M) + " " +
              ns("adic1", E + "/efrete/pef/" + M);
      pedido = "ped-AdicOperTransp", resposta = "res-AdicOperTransp";
      break;
    case TpOperacao::opAdicionarViagem:
    case TpOperacao::opAdicionarPagamento:
      M = op == TpOperacao::opAdicionarViagem ? "AdicionarViagem" : "AdicionarPagamento";
      padrao(E + "/efrete/pefV2/objects");
      attrs += " " + ns("adic", E + "/efrete/pefV2/" + M);
      pedido = op == TpOperacao::opAdicionarViagem ? "ped-AdicViagem" : "ped-AdicPag";
      resposta = op == TpOperacao::opAdicionarViagem ? "res-AdicViagem" : "res-AdicPag";
      break;
    case TpOperacao::opObterCodigoIOT:
      M = "ObterCodigoIdentificacaoOperacaoTransportePorIdOperacaoCliente";
      // obj points under pef here, as it does for opObterPdf and opCancelar; the other callers of
      // padrao use pefV2.
      padrao(E + "/efrete/pef/objects");
      pedido = "ped-ObterCodigoIOT", resposta = "res-ObterCodigoIOT";
      break;
    case TpOperacao::opObterPdf:
      M = "ObterOperacaoTransportePdf";
      padrao(E + "/efrete/pef/objects");
      pedido = "ped-ObterOperTranspPDF", resposta = "res-ObterOperTranspPDF";
      break;
    case TpOperacao::opRetificar:
      M = "RetificarOperacaoTransporte";
      padrao(E + "/efrete/pefV2/objects");
      attrs += " " + ns("ret", E + "/efrete/pefV2/" + M);
      pedido = "ped-RetifOperTransp", resposta = "res-RetifOperTransp";
      break;
    case TpOperacao::opCancelar:
      M = "CancelarOperacaoTransporte";
      padrao(E + "/efrete/pef/objects");
      pedido = "ped-CancOperTransp", resposta = "res-CancOperTransp";
      break;
    case TpOperacao::opCancelarPagamento:
      M = "CancelarPagamento";
      padrao(E + "/efrete/pefV2/objects");
      pedido = "ped-CancPag", resposta = "res-CancPag";
      break;
    case TpOperacao::opEncerrar:
      M = "EncerrarOperacaoTransporte";
      padrao(E + "/efrete/pefV2/objects");
      attrs += " " + ns("enc", E + "/efrete/pefV2/" + M);
      pedido = "ped-EncerOperTransp", resposta = "res-EncerOperTransp";
      break;
    case TpOperacao::opConsultarTipoCarga:
      M = "ConsultarTipoCarga";
      padrao(E + "/efrete/pefV2/objects");
      pedido = "ped-ConsultarTipoCarga", resposta = "res-ConsultarTipoCarga";
      break;
    case TpOperacao::opAlterarDataLiberacaoPagamento:
      M = "AlterarDataLiberacaoPagamento";
      padrao(E + "/efrete/pefV2/objects");
      pedido = "ped-AlterarDataLiberacaoPagamento", resposta = "res-AlterarDataLiberacaoPagamento";
      break;
    case TpOperacao::opRegistrarQtdeMercadoriaDesembarque:
    case TpOperacao::opRegistrarPagamentoQuitacao:
      M = op == TpOperacao::opRegistrarPagamentoQuitacao ? "RegistrarPagamentoQuitacao"
                                                          : "RegistrarQuantidadeDaMercadoriaNoDesembarque";
      padrao(E + "/efrete/pefV2/objects");
      // The reg namespace lies below pefV2/objects, whereas adic, ret and enc lie directly below
      // pefV2.
      attrs += " " + ns("reg", E + "/efrete/pefV2/objects/" + M);
      pedido = op == TpOperacao::opRegistrarPagamentoQuitacao ? "ped-RegistrarPagamentoQuitacao"
                                                               : "ped-RegistrarQtdeMercadoriaDesembarque";
      resposta = op == TpOperacao::opRegistrarPagamentoQuitacao ? "res-RegistrarPagamentoQuitacao"
                                                                 : "res-RegistrarQtdeMercadoriaDesembarque";
      break;
    default:
      padrao(E + "/efrete/pefV2/objects");
      break;
  }
  SoapEnvelopeAtributtes = ns("soap", S) + " " + attrs;
  // Servico has the pefV2 path for each operation; only SoapAction follows acao.
  Servico = E + "/efrete/pefV2/" + M;
  SoapAction = acao + M;
  if (pedido) {
    ArqEnv = pedido;
    ArqResp = resposta;
  }
}

// One call sends one contract, the first of the list; with no contract the message is empty.
void TCIOTEnviar::DefinirDadosMsg() { DadosMsg = contratos_.Count() ? contratos_.Items(0).XMLAssinado() : std::string(); }

// Saved copies never carry the password or the token.
void TCIOTEnviar::GravarPedido() {
  // The base method takes no arguments and works on these fields, so they are masked just for its
  // run. The originals come back on both ways out, because a masked text left behind would go on
  // as the message itself.
  const std::string dados = DadosMsg, envelope = EnvelopeSoap;
  DadosMsg = MascararCredenciais(dados);
  EnvelopeSoap = MascararCredenciais(envelope);
  try {
    TCIOTWebService::GravarPedido();
  } catch (...) {
    DadosMsg = dados;
    EnvelopeSoap = envelope;
    throw;
  }
  DadosMsg = dados;
  EnvelopeSoap = envelope;
}

void TCIOTEnviar::GravarResposta() {
  // Same exchange as in GravarPedido: the unmasked answer returns to RetWS and RetornoWS after the
  // base call, for the callers that read it.
  const std::string corpo = RetWS, bruto = RetornoWS;
  RetWS = MascararCredenciais(corpo);
  RetornoWS = MascararCredenciais(bruto);
  TCIOTWebService::GravarResposta();
  RetWS = corpo;
  RetornoWS = bruto;
}

bool TCIOTEnviar::TratarResposta() {
  const bool pamcard = ciot_.Configuracoes.Geral.Integradora == TCIOTIntegradora::iPamcard;
  pd::XmlDocument doc;
  try {
    doc = pd::XmlDocument::parseUntrusted(RetornoWS);
  } catch (const std::exception& e) {
    // An error status explains more than the parse error does: a 503 with a plain HTML page is
    // reported as "HTTP 503".
    if (HttpResultCode >= 400) throw EZAZiDFeException("HTTP " + std::to_string(HttpResultCode));
    throw EZAZiDFeException(std::string("Resposta inválida: ") + e.what());
  }
  pd::XmlElement corpo = procurar(doc.root(), "Body");
  // Filled before the refusal checks, so the caller finds the body there after a fault as well.
  // Without a Body it is empty and no fault is looked for.
  RetWS = corpo ? conteudo(corpo) : std::string();
  // A SOAP fault is the operator's refusal: its text is the outcome.
  if (pd::XmlElement falha = corpo ? procurar(corpo, "Fault") : pd::XmlElement()) {
    // A fault without faultstring gives its whole text instead, and one without any text gives the
    // HTTP status, so Msg is not left empty.
    pd::XmlElement texto = procurar(falha, "faultstring");
    Msg = core::trimBlanks(texto ? texto.text() : falha.text());
    if (Msg.empty()) Msg = "HTTP " + std::to_string(HttpResultCode);
    return false;
  }
  // Must come after the fault check: SOAP 1.1 sends faults with status 500, and testing the status
  // first would hide the operator's text behind "HTTP 500".
  if (HttpResultCode >= 400) {
    Msg = "HTTP " + std::to_string(HttpResultCode);
    return false;
  }
  auto& r = *retorno_;
  // LerXml takes no arguments, so operator, operation and body must be in the object before it
  // runs.
  r.Integradora = ciot_.Configuracoes.Geral.Integradora;
  if (contratos_.Count()) r.Operacao = contratos_.Items(0).CIOT().Integradora.Operacao;
  r.Arquivo = RetWS;
  r.LerXml();
  // A reading error is logged but does not end the method: what was read still decides the result,
  // and the error text goes into Msg below.
  if (!r.ErroLeitura.empty()) {
    bool tratado = false;
    ciot_.FazerLog("Resposta da operadora não aceita: " + r.ErroLeitura, tratado);
  }
  TRetEnvio& ret = r.RetEnvio;
  // A PDF that cannot be written throws here, before Msg is set.
  if (!ret.PDF.empty()) SalvarPDF(ret);
  // With iPamcard the message is built from the code: code "0" with text "OK" gives "0 - OK".
  // Without a code there is nothing to show but the reading error.
  if (pamcard && ret.Codigo.empty()) {
    Msg = "Resposta inválida da operadora: " + r.ErroLeitura;
  } else if (pamcard) {
    Msg = ret.Codigo + " - " + ret.Mensagem;
    // A code of success whose answer lacked what the operation needs says what it lacked.
    if (ret.Sucesso != "true" && ret.Codigo == "0" && !r.ErroLeitura.empty())
      Msg += "\r\nResposta incompleta da operadora: " + r.ErroLeitura;
  }
  else if (!r.ErroLeitura.empty()) Msg = "Resposta inválida da operadora: " + r.ErroLeitura;
  else if (!ret.Mensagem.empty()) Msg = ret.Mensagem + "\r\n" + ret.Codigo;
  else Msg = ret.Sucesso + "\r\n" + ret.ProtocoloServico;
  // The comparison is exact: "True" or "1" would count as a refusal.
  return ret.Sucesso == "true";
}

void TCIOTEnviar::SalvarPDF(TRetEnvio& r) {
  const auto& cfg = ciot_.Configuracoes;
  // The folder comes from the settings, the name from digits only: nothing the operator
  // sends can point the file anywhere else.
  std::filesystem::path pasta =
      cfg.Arquivos.GetPath({}, "Down", cfg.Geral.CNPJEmitente, "", ciot_.Relogio.agora(), "CIOT");
  // filename() drops directories, so "../x/nota" leaves "nota". The names "." and ".." survive it
  // and a trailing slash leaves nothing; these cases fall back to the protocol's digits, then to
  // the contract's NumID or, without a contract, a time stamp.
  std::string nome = std::filesystem::path(NomePDF).filename().string();
  if (nome.empty() || nome == "." || nome == "..") nome = digitsOf(r.ProtocoloServico);
  if (nome.empty()) nome = contratos_.Count() ? contratos_.Items(0).NumID() : CarimboDeTempo();
  std::error_code ec;
  // A failure here is not reported at once: the file then cannot be opened, and the stream check
  // below throws.
  std::filesystem::create_directories(pasta, ec);
  // The extension is always appended, so NomePDF is expected without one: "nota" gives "nota.pdf".
  // An existing file of that name is replaced.
  std::filesystem::path arquivo = pasta / (nome + ".pdf");
  std::ofstream out(arquivo, std::ios::binary | std::ios::trunc);
  out.write(r.PDF.data(), static_cast<std::streamsize>(r.PDF.size()));
  if (!out) throw EZAZiDFeException("Não foi possível gravar o PDF: " + arquivo.string());
  r.PDFNomeArquivo = arquivo.string();
}

std::string TCIOTEnviar::TextoDeLog() {
  // Zero is the value Clear sets, and it yields no log text.
  if (CodRetorno == 0) return {};
  return "Controle Negocial:\r\n Codigo Retorno: " + std::to_string(CodRetorno) + " \r\n Mensagem: " + Msg + " \r\n";
}

std::string TCIOTEnviar::TextoDeFalha(const std::exception&) {
  return "WebService Enviar Documento:\r\n- Inativo ou Inoperante tente novamente.";
}

// ---- TCIOTEnvioWebService

TCIOTEnvioWebService::TCIOTEnvioWebService(TZAZiCIOT& owner) : TCIOTWebService(owner) {
  // Virtual dispatch inside a constructor stops at this class; the qualified name makes that
  // visible.
  TCIOTEnvioWebService::Clear();
}

void TCIOTEnvioWebService::Clear() {
  TCIOTWebService::Clear();
  // What the component shows while this sender works.
  status_ = TStatusZAZiCIOT::stCIOTEnvioWebService;
  versao_.clear();
}

void TCIOTEnvioWebService::DefinirServicoEAction() {
  // The action is the caller's own, trimmed of control characters, and also names the service in
  // TextoDeFalha.
  Servico = SoapAction = core::trimControl(SoapActionEnvio);
  // The envelope declares its own prefixes: Pamcard's wraps the text in web:execute.
  if (ciot_.Configuracoes.Geral.Integradora == TCIOTIntegradora::iPamcard) {
    SoapVersion = "soapenv";
    SoapEnvelopeAtributtes = ns("soapenv", kSoapEnvelope) + " " + ns("web", kRaizPamcard);
  } else {
    SoapVersion = "soap";
    SoapEnvelopeAtributtes = ns("soap", kSoapEnvelope);
  }
}

// Replaces the table lookup of the base class without calling it. layout_ is therefore not needed,
// and VersaoServico is not filled; the version comes from the XML through versao_.
void TCIOTEnvioWebService::DefinirURL() {
  // The text goes with the company's certificate: only to the operators' own hosts.
  if (!ciot_.HostDaTabela(URLEnvio))
    LevantarErro("Endereço de envio recusado: \"" + URLEnvio +
                 "\" não é um endereço https de um servidor da tabela de serviços do CIOT.");
  URL = core::trimControl(URLEnvio);
}

// The XML is parsed just to reject malformed text and to find the version. What is sent is
// XMLEnvio exactly as given, since writing it out again could change the bytes a signature covers.
void TCIOTEnvioWebService::DefinirDadosMsg() {
  pd::XmlDocument doc;
  try {
    doc = pd::XmlDocument::parseUntrusted(XMLEnvio);
  } catch (const std::exception& e) {
    LevantarErro(std::string("XML de envio inválido: ") + e.what());
  }
  // The first element, in document order, that carries the attribute.
  std::function<std::string(pd::XmlElement)> versao = [&](pd::XmlElement e) -> std::string {
    // An empty versao on a nested element does not end the search: its siblings are tried next,
    // but its own children are skipped. For <a><b versao=""/><c versao="5.00"/></a> the result is
    // "5.00".
    if (e.hasAttribute("versao")) return core::trimControl(e.attribute("versao"));
    for (pd::XmlElement c = e.firstChild(); c; c = c.nextSibling())
      if (std::string v = versao(c); !v.empty()) return v;
    return {};
  };
  versao_ = versao(doc.root());
  DadosMsg = XMLEnvio;
}

bool TCIOTEnvioWebService::TratarResposta() {
  LerResultado({"Body"});
  // Comes before the parse below, which is not guarded: an answer that is not XML leaves this
  // method as an exception.
  ExigirResposta();
  // The operator's refusal (a SOAP fault, or an error status) is no success: its text
  // is the outcome and the body stays in RetWS for the caller.
  pd::XmlDocument doc = pd::XmlDocument::parseUntrusted(RetornoWS);
  // The search starts at the root, and the status is tested afterwards for the same reason as in
  // TCIOTEnviar: a fault's text says more than its HTTP code.
  if (pd::XmlElement falha = procurar(doc.root(), "Fault")) {
    pd::XmlElement texto = procurar(falha, "faultstring");
    Msg = core::trimBlanks(texto ? texto.text() : falha.text());
    if (Msg.empty()) Msg = "HTTP " + std::to_string(HttpResultCode);
    return false;
  }
  if (HttpResultCode >= 400) {
    Msg = "HTTP " + std::to_string(HttpResultCode);
    return false;
  }
  return true;
}

std::string TCIOTEnvioWebService::TextoDeFalha(const std::exception&) {
  return "WebService: " + Servico + "\r\n- Inativo ou Inoperante tente novamente.";
}

// Without a versao attribute in the XML the element is written empty.
std::string TCIOTEnvioWebService::GerarVersaoDadosSoap() { return "<versaoDados>" + versao_ + "</versaoDados>"; }

// ---- TWebServices

TWebServices::TWebServices(TZAZiCIOT& owner)
    : CIOTEnviar(owner, owner.Contratos), EnvioWebService(owner), owner_(owner) {}

bool TWebServices::Envia(const std::string& nomePDF) {
  // Stored before Executar because SalvarPDF reads it while the answer is being handled. An empty
  // name selects the fallback names there.
  CIOTEnviar.NomePDF = nomePDF;
  if (!CIOTEnviar.Executar()) {
    // Normally leaves by exception with the operator's text; the false below is reached only when
    // GerarException returns.
    owner_.GerarException(CIOTEnviar.Msg);
    return false;  // the log handler took the refusal
  }
  return true;
}

}  // namespace orvane::dfe::ciot
