/*
 * Builds, signs and reads the messages of São Paulo's NFS-e service. Configuracao and AlteraVersao
 * fix the layout version in versaoDFe_, which then decides message roots, signature widths, header
 * totals and the production address. For each operation a Preparar method writes ArquivoEnvio, the
 * matching Assinar method signs it, the web service class wraps it in SOAP, and a Tratar method
 * reads the answer. Errors gather in the response object, and a request that fails its checks
 * leaves ArquivoEnvio unset. An RPS and a cancellation also carry a signature of their own over a
 * short text, apart from the signature of the document.
 */
#include "dfe/nfse/providers/isssaopaulo/provider.h"

#include <cstdio>

#include "core/text.h"
#include "dfe/common/leitura.h"
#include "dfe/common/errors.h"
#include "dfe/common/xmlwriter.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familia_soap.h"
#include "dfe/nfse/providers/isssaopaulo/gravar_xml.h"
#include "dfe/nfse/providers/isssaopaulo/ler_xml.h"
#include "dfe/nfse/providers/comum/resposta.h"
#include "platform/dfe/crypto.h"
#include "platform/dfe/signer.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::nfse {

namespace {

namespace pd = orvane::platform::dfe;
using SE = pd::XmlElement;

// Used by NameSpace() when the configuration leaves the namespace blank.
constexpr const char* kSpNamespace = "http://www.prefeitura.sp.gov.br/nfe";

// The operations of the service: request element, answer element, action name.
struct SpOperacao {
  // Has to end in "Request": chamar cuts that suffix and puts "Response" in its place to name the
  // answer's wrapper, so EnvioLoteRPSRequest is answered in EnvioLoteRPSResponse.
  const char* requisicao;
  // The root of the document carried inside RetornoXML. Several operations share one, since the
  // test answers like the real batch and the queries all return RetornoConsulta.
  const char* resposta;
  // Last part of the SOAP action, joined by chamar after the namespace and "/ws/".
  const char* acao;
};
// Each value is the index of its row in kSpOperacoes, so a new operation must go in the same
// position in both lists.
enum SpOp { spRecepcionar, spTeste, spGerar, spSituacao, spLote, spConsulta, spEmitidas, spRecebidas, spCancelar };
const SpOperacao kSpOperacoes[] = {
    {"EnvioLoteRPSRequest", "RetornoEnvioLoteRPS", "envioLoteRPS"},
    {"TesteEnvioLoteRPSRequest", "RetornoEnvioLoteRPS", "testeenvio"},
    {"EnvioRPSRequest", "RetornoEnvioRPS", "envioRPS"},
    {"ConsultaInformacoesLoteRequest", "RetornoInformacoesLote", "consultaInformacoesLote"},
    {"ConsultaLoteRequest", "RetornoConsulta", "consultaLote"},
    {"ConsultaNFeRequest", "RetornoConsulta", "consultaNFe"},
    {"ConsultaNFeEmitidasRequest", "RetornoConsulta", "consultaNFeEmitidas"},
    {"ConsultaNFeRecebidasRequest", "RetornoConsulta", "consultaNFeRecebidas"},
    {"CancelamentoNFeRequest", "RetornoCancelamentoNFe", "cancelamentoNFe"},
};

// Text of a direct child, trimmed. A null parent, a missing child and an empty child all give "",
// so callers can chain lookups without testing each level but cannot tell the three apart.
std::string spTexto(SE no, std::string_view nome) {
  // A value the answer gives once, given twice, refuses the answer naming it.
  leitura::Unicos(no, {nome});
  SE c = no ? no.child(nome) : SE();
  return c ? core::trimControl(c.text()) : std::string();
}

// Left-padded with zeros to n; false when the value is longer.
bool spZeros(const std::string& valor, std::size_t n, std::string& saida) {
  // The length is measured after trimming, and the result is appended to saida, not assigned.
  // "123" with n 8 adds "00000123", and an empty value adds eight zeros. On false nothing has been
  // appended.
  const std::string t = core::trimControl(valor);
  if (t.size() > n) return false;
  saida += std::string(n - t.size(), '0') + t;
  return true;
}

// Right-padded with spaces to n, a longer value cut to n.
void spEspacos(const std::string& valor, std::size_t n, std::string& saida) {
  // The cut comes first, so n - t.size() cannot wrap below zero. Nothing is trimmed: "A" with n 5
  // becomes "A" and four spaces, and an empty value becomes five spaces.
  std::string t = valor.substr(0, n);
  saida += t + std::string(n - t.size(), ' ');
}

// A money value as its digits with two places (1500.5 gives 150050).
std::string spDigitosValor(double v) {
  char b[48];
  // The sign is dropped, because the field holds digits only. Two places are always printed, so
  // the last two digits are always cents: 0.5 gives "0.50" and then "050".
  std::snprintf(b, sizeof b, "%.2f", v < 0 ? -v : v);
  return digitsOf(b);
}

// Only stRetencao counts as withheld; every other value of the enum gives "N".
std::string spRetido(TnfseSituacaoTributaria t) { return t == TnfseSituacaoTributaria::stRetencao ? "S" : "N"; }

// The kind and the 14 digits of a CPF or CNPJ; false when it has more than 14 digits.
bool spDocumento(const std::string& doc, std::string& saida) {
  // The digit count picks the kind: none gives "3", up to 11 gives "1" and 12 to 14 gives "2".
  // With the padding the field is always 15 characters, so an 11-digit CPF becomes "1", three
  // zeros and the number, and a missing document becomes "3" and fourteen zeros. The size test
  // runs before anything is appended, which leaves saida untouched on false.
  const std::string d = digitsOf(doc);
  if (d.size() > 14) return false;
  saida += d.empty() ? "3" : d.size() <= 11 ? "1" : "2";
  return spZeros(d, 14, saida);
}

// Year, month and day with dashes, as the request elements take it. The signature text prints the
// same date without dashes, so the two formats must not be swapped.
std::string spDataXml(const core::DateTime& d) {
  const core::CivilDateTime c = d.civil();
  char b[16];
  std::snprintf(b, sizeof b, "%04d-%02d-%02d", c.year, c.month, c.day);
  return b;
}

std::string spTotal(double v) {
  char b[48];
  std::snprintf(b, sizeof b, "%.2f", v);
  std::string s = b;
  const std::size_t p = s.find(".00");
  if (p != std::string::npos) s.erase(p, 3);
  return s;
}

// Escapes the value but not the tag, so callers pass plain text; text escaped beforehand would be
// escaped twice.
std::string spE(const std::string& tag, const std::string& valor) {
  return "<" + tag + ">" + pd::escapeXml(valor) + "</" + tag + ">";
}

// The breaks are removed without a space in their place, so text on either side of one is joined.
std::string spSemQuebras(std::string s) {
  std::string r;
  for (char c : s)
    if (c != '\r' && c != '\n') r += c;
  return r;
}

}  // namespace

// ---------------- transport ----------------

TZAZiNFSeXWebserviceISSSaoPaulo::TZAZiNFSeXWebserviceISSSaoPaulo(TZAZiNFSeX& owner, TMetodo metodo, std::string url,
                                                                 std::string nameSpace)
    : TZAZiNFSeXWebserviceSoap11(owner, metodo, std::move(url), "POST", "text/xml"), ns_(std::move(nameSpace)) {}

// The message travels as escaped text inside MensagemXML, not as child elements, so the signed
// document reaches the service as one string. The answer comes back the same way in RetornoXML.
std::string TZAZiNFSeXWebserviceISSSaoPaulo::CorpoSoap(const std::string& requisicao, const std::string& versao,
                                                       const std::string& msg) {
  return "<nfe:" + requisicao + "><nfe:VersaoSchema>" + pd::escapeXml(versao) + "</nfe:VersaoSchema><nfe:MensagemXML>" +
         Escapar(msg) + "</nfe:MensagemXML></nfe:" + requisicao + ">";
}

// Common path of every operation: operacao is an SpOp value that selects the names, cabecalho goes
// out as VersaoSchema and msg as MensagemXML.
std::string TZAZiNFSeXWebserviceISSSaoPaulo::chamar(int operacao, const std::string& cabecalho, const std::string& msg) {
  const SpOperacao& op = kSpOperacoes[operacao];
  // Keeps the message as it was before escaping and wrapping.
  msgOrig_ = msg;
  std::string req = op.requisicao;
  const std::string wrapper = req.substr(0, req.size() - std::string_view("Request").size()) + "Response";
  const std::string corpo = Executar(ns_ + "/ws/" + op.acao, CorpoSoap(req, cabecalho, msg), {wrapper},
                                     {"xmlns:nfe=\"" + ns_ + "\""});
  // The answer document, escaped in "RetornoXML", parsed once.
  return CaminharResposta(corpo, {wrapper, "RetornoXML", op.resposta});
}

std::string TZAZiNFSeXWebserviceISSSaoPaulo::Recepcionar(const std::string& c, const std::string& m) { return chamar(spRecepcionar, c, m); }
// Same service operation as Recepcionar; the layout names one batch request for both sending
// modes.
std::string TZAZiNFSeXWebserviceISSSaoPaulo::RecepcionarSincrono(const std::string& c, const std::string& m) {
  return chamar(spRecepcionar, c, m);
}
std::string TZAZiNFSeXWebserviceISSSaoPaulo::TesteEnvio(const std::string& c, const std::string& m) { return chamar(spTeste, c, m); }
std::string TZAZiNFSeXWebserviceISSSaoPaulo::GerarNFSe(const std::string& c, const std::string& m) { return chamar(spGerar, c, m); }
std::string TZAZiNFSeXWebserviceISSSaoPaulo::ConsultarSituacao(const std::string& c, const std::string& m) {
  return chamar(spSituacao, c, m);
}
std::string TZAZiNFSeXWebserviceISSSaoPaulo::ConsultarLote(const std::string& c, const std::string& m) { return chamar(spLote, c, m); }
// Shares consultaNFe with ConsultarNFSe. The service tells the two apart by the key inside the
// message, ChaveRPS here and ChaveNFe there.
std::string TZAZiNFSeXWebserviceISSSaoPaulo::ConsultarNFSePorRps(const std::string& c, const std::string& m) {
  return chamar(spConsulta, c, m);
}
std::string TZAZiNFSeXWebserviceISSSaoPaulo::ConsultarNFSe(const std::string& c, const std::string& m) {
  return chamar(spConsulta, c, m);
}
std::string TZAZiNFSeXWebserviceISSSaoPaulo::ConsultarNFSeServicoPrestado(const std::string& c, const std::string& m) {
  return chamar(spEmitidas, c, m);
}
std::string TZAZiNFSeXWebserviceISSSaoPaulo::ConsultarNFSeServicoTomado(const std::string& c, const std::string& m) {
  return chamar(spRecebidas, c, m);
}
std::string TZAZiNFSeXWebserviceISSSaoPaulo::Cancelar(const std::string& c, const std::string& m) { return chamar(spCancelar, c, m); }

// ---------------- provider ----------------

std::shared_ptr<TZAZiNFSeXProvider> criarProviderISSSaoPaulo(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderISSSaoPaulo>(c);
}

// The production entry is read in both environments, so a namespace set there also applies to
// homologation. The cast is needed because this method is const, and the value is only read.
std::string TZAZiNFSeProviderISSSaoPaulo::NameSpace() const {
  const std::string& n = const_cast<TZAZiNFSeProviderISSSaoPaulo*>(this)->ConfigWebServices().Producao.NameSpace;
  return core::trimControl(n).empty() ? std::string(kSpNamespace) : core::trimControl(n);
}

// Trailing slashes are dropped so that exactly one separates host and path, however HostVersao2
// was typed.
std::string TZAZiNFSeProviderISSSaoPaulo::EnderecoVersao2() const {
  std::string h = core::trimControl(HostVersao2);
  while (!h.empty() && h.back() == '/') h.pop_back();
  return h + "/lotenfe.asmx";
}

void TZAZiNFSeProviderISSSaoPaulo::Configuracao() {
  // The base class sets its defaults first, and everything below overrides them.
  TZAZiNFSeProviderProprio::Configuracao();
  TConfigGeral& g = ConfigGeral();
  g.Identificador.clear();
  // The layout writes a line break in a text as "|"; the reader turns it back into CR LF.
  g.QuebradeLinha = "|";
  g.ModoEnvio = TmodoEnvio::meLoteAssincrono;
  g.UseCertificateHTTP = true;
  TZAZiVOZuZOzadevarDispobilizados& s = g.ServicosDisponibilizados;
  s.EnviarLoteAssincrono = s.EnviarLoteSincrono = s.EnviarUnitario = s.TestarEnvio = s.ConsultarSituacao =
      s.ConsultarLote = s.ConsultarRps = s.ConsultarNfse = s.ConsultarServicoPrestado = s.ConsultarServicoTomado =
          s.CancelarNfse = true;
  // These switches are what the Assinar methods pass to assinarDocumento. Turning one off sends
  // that request without a document signature, while the signatures of the RPS and of the
  // cancellation text do not depend on them.
  TConfigAssinar& a = ConfigAssinar();
  a.LoteRps = a.ConsultarSituacao = a.ConsultarLote = a.ConsultarNFSeRps = a.ConsultarNFSe =
      a.ConsultarNFSeServicoPrestado = a.ConsultarNFSeServicoTomado = a.CancelarNFSe = a.LoteGerarNFSe = true;
  a.IncluirURI = false;
  // No schema of the layout ships with the program: the city refuses what does not fit.
  ConfigSchemas().Validar = false;
  // Runs last, as it derives the version, message roots and schema names from the settings made
  // above.
  AlteraVersao(owner_.Configuracoes.Geral.Versao());
}

void TZAZiNFSeProviderISSSaoPaulo::AlteraVersao(TVersaoNFSe v) {
  TZAZiNFSeProviderProprio::AlteraVersao(v);
  // Every version other than ve200 is treated as layout 1. The value has to be set before
  // definirMensagens, which copies it into the header data and the schema names.
  versaoDFe_ = v == TVersaoNFSe::ve200 ? "2" : "1";
  if (v == TVersaoNFSe::ve200) ConfigGeral().Particularidades.AtendeReformaTributaria = true;
  definirMensagens();
}

// Everything here depends on versaoDFe_ and NameSpace(), so it has to run again whenever either
// changes. The root names must stay equal to the ones the Preparar methods pass to abrir.
void TZAZiNFSeProviderISSSaoPaulo::definirMensagens() {
  TConfigMsgDados& m = ConfigMsgDados();
  const std::string ns = NameSpace();
  m.DadosCabecalho = versaoDFe_;
  m.XmlRps = {ns, "RPS", "RPS"};
  m.LoteRps = {ns, "RPS", "PedidoEnvioLoteRPS"};
  // Both batch modes send the same document.
  m.LoteRpsSincrono = {ns, "RPS", "PedidoEnvioLoteRPS"};
  m.GerarNFSe = {ns, "", "PedidoEnvioRPS"};
  m.ConsultarSituacao = {ns, "", "PedidoInformacoesLote"};
  m.ConsultarLote = {ns, "", "PedidoConsultaLote"};
  m.ConsultarNFSeRps = {ns, "", "PedidoConsultaNFe"};
  m.ConsultarNFSe = {ns, "", "PedidoConsultaNFe"};
  m.ConsultarNFSeServicoPrestado = {ns, "", "PedidoConsultaNFePeriodo"};
  m.ConsultarNFSeServicoTomado = {ns, "", "PedidoConsultaNFePeriodo"};
  m.CancelarNFSe = {ns, "", "PedidoCancelamentoNFe"};
  TConfigSchemas& sc = ConfigSchemas();
  // For layout 2 the suffix is "_v02.xsd", giving for example PedidoEnvioLoteRPS_v02.xsd.
  const std::string v = "_v0" + versaoDFe_ + ".xsd";
  sc.Recepcionar = sc.Teste = sc.RecepcionarSincrono = "PedidoEnvioLoteRPS" + v;
  sc.GerarNFSe = "PedidoEnvioRPS" + v;
  sc.ConsultarSituacao = "PedidoInformacoesLote" + v;
  sc.ConsultarLote = "PedidoConsultaLote" + v;
  sc.ConsultarNFSeRps = sc.ConsultarNFSe = "PedidoConsultaNFe" + v;
  sc.ConsultarNFSeServicoPrestado = sc.ConsultarNFSeServicoTomado = "PedidoConsultaNFePeriodo" + v;
  sc.CancelarNFSe = "PedidoCancelamentoNFe" + v;
}

std::unique_ptr<TNFSeWClass> TZAZiNFSeProviderISSSaoPaulo::CriarGeradorXml(TNFSe& nfse) {
  return TNFSeWClass::Criar<TNFSeW_ISSSaoPaulo>(*this, nfse);
}
std::unique_ptr<TNFSeRClass> TZAZiNFSeProviderISSSaoPaulo::CriarLeitorXml(TNFSe& nfse) {
  auto r = TNFSeRClass::Criar<TNFSeR_ISSSaoPaulo>(*this, nfse);
  // The clock is a public field of the reader and is not passed to Criar, so each new reader is
  // given the component's own here.
  r->Relogio = owner_.Relogio;
  return r;
}

std::unique_ptr<TZAZiNFSeXWebservice> TZAZiNFSeProviderISSSaoPaulo::CriarServiceClient(TMetodo metodo) {
  const bool producao = ConfigGeral().Ambiente == TZAZiTipoAmbiente::taProducao;
  const TWebserviceInfo& info = producao ? ConfigWebServices().Producao : ConfigWebServices().Homologacao;
  std::string url = core::trimControl(info.Endereco(metodo));
  // Layout 2 in production replaces the configured address with the one built from HostVersao2,
  // whatever the method. Homologation keeps its configured address in both layouts.
  if (versaoDFe_ == "2" && producao) url = EnderecoVersao2();
  if (url.empty())
    throw EZAZiDFeException(producao ? "Não informado a URL de Produção, favor entrar em contato com a Prefeitura ou "
                                       "Provedor."
                                     : "Não informado a URL de Homologação, favor entrar em contato com a Prefeitura ou "
                                       "Provedor.");
  return std::make_unique<TZAZiNFSeXWebserviceISSSaoPaulo>(owner_, metodo, url, NameSpace());
}

// ---------------- codes ----------------

std::string TZAZiNFSeProviderISSSaoPaulo::SituacaoLoteRpsToStr(TSituacaoLoteRps t) const {
  // Only the two processed states have a text in this layout; every other state gives "".
  return t == TSituacaoLoteRps::sLoteProcessadoSucesso ? "true" : t == TSituacaoLoteRps::sLoteProcessadoErro ? "false" : "";
}
TSituacaoLoteRps TZAZiNFSeProviderISSSaoPaulo::StrToSituacaoLoteRps(bool& ok, std::string_view s) const {
  // Case and surrounding blanks are ignored, so " True " is accepted. For any other text ok is
  // false, and callers should test it before trusting the result.
  const std::string t = core::lowerAscii(core::trimControl(s));
  ok = t == "true" || t == "false";
  // A text the layout does not know is no success: the batch's fate is unknown.
  return t == "true" ? TSituacaoLoteRps::sLoteProcessadoSucesso
         : t == "false" ? TSituacaoLoteRps::sLoteProcessadoErro
                        : TSituacaoLoteRps::sLoteNaoRecibo;
}
std::string TZAZiNFSeProviderISSSaoPaulo::SituacaoLoteRpsToDescr(TSituacaoLoteRps t) const {
  return t == TSituacaoLoteRps::sLoteProcessadoSucesso ? "Lote Processado com Sucesso"
         : t == TSituacaoLoteRps::sLoteProcessadoErro  ? "Lote Processado com Erro"
                                                       : "";
}

// ---------------- signature texts ----------------

std::string TZAZiNFSeProviderISSSaoPaulo::TextoAssinatura(const TNFSe& n, bool v2, std::string& erro) {
  // Builds the text the RPS signature covers: fields of fixed width joined without separators, so
  // order and widths are part of the format. Layout 1 gives 86 characters with a taxation letter
  // and no intermediary: 8 registration, 5 series, 12 number, 8 date, 3 letters, 15 services, 15
  // deductions, 5 service code and 15 buyer. Layout 2 widens the registration to 12, giving 90. A
  // value too long for its field sets erro and returns an empty text instead of being cut; the
  // series alone is shortened.
  erro.clear();
  std::string t;
  if (!spZeros(n.Prestador.IdentificacaoPrestador.InscricaoMunicipal, v2 ? 12 : 8, t)) {
    erro = std::string("Inscrição Municipal do prestador com mais de ") + (v2 ? "12" : "8") + " caracteres.";
    return {};
  }
  // The series is text and is padded with spaces on the right, unlike the numbers, which take
  // zeros on the left.
  spEspacos(n.IdentificacaoRps.Serie, 5, t);
  if (!spZeros(n.IdentificacaoRps.Numero, 12, t)) {
    erro = "Número do RPS com mais de 12 caracteres.";
    return {};
  }
  const core::CivilDateTime d = n.DataEmissao.civil();
  char b[16];
  std::snprintf(b, sizeof b, "%04d%02d%02d", d.year, d.month, d.day);
  t += b;
  // The taxation letter of the layout (the base's codes).
  static const char* const kLetras = "TFABMNXVP";
  // The enum's position picks the letter, 0 giving "T" and 8 giving "P", so reordering
  // TipoTributacaoRPS would change what is signed. A value of 9 or more adds no letter.
  const int tt = static_cast<int>(n.TipoTributacaoRPS);
  t += tt < 9 ? std::string(1, kLetras[tt]) : std::string();
  // The RPS's own status, the one its StatusRPS element states: the city checks the
  // signature against that element.
  t += n.StatusRps == TStatusRPS::srCancelado ? "C" : "N";
  const TValores& v = n.Servico.Valores;
  t += spRetido(v.IssRetido);
  // Layout 1 signs ValorServicos. Layout 2 signs the initial amount charged when it is above zero
  // and otherwise the final one: with an initial of 0 and a final of 1500.5 the field is
  // "000000000150050".
  const double servicos = !v2 ? v.ValorServicos : v.ValorInicialCobrado > 0 ? v.ValorInicialCobrado : v.ValorFinalCobrado;
  if (!spZeros(spDigitosValor(servicos), 15, t) || !spZeros(spDigitosValor(v.ValorDeducoes), 15, t)) {
    erro = "Valor do RPS com mais de 15 dígitos.";
    return {};
  }
  // Punctuation is dropped before padding, so "07.02" becomes "0702" and then "00702".
  if (!spZeros(digitsOf(n.Servico.ItemListaServico), 5, t)) {
    erro = "Código do serviço com mais de 5 dígitos.";
    return {};
  }
  // This field is always present; a buyer without a document still fills its 15 characters, with
  // kind "3" and zeros.
  if (!spDocumento(n.Tomador.IdentificacaoTomador.CpfCnpj, t)) {
    erro = "CPF/CNPJ do tomador com mais de 14 dígitos.";
    return {};
  }
  const TDadosIntermediario& i = n.Intermediario;
  // Unlike the buyer, an intermediary without a document adds nothing at all. With one, the text
  // grows by 16 characters: the 15 of the document and the "S" or "N" of the withholding.
  if (!digitsOf(i.Identificacao.CpfCnpj).empty()) {
    if (!spDocumento(i.Identificacao.CpfCnpj, t)) {
      erro = "CPF/CNPJ do intermediário com mais de 14 dígitos.";
      return {};
    }
    t += spRetido(i.IssRetido);
    // Goes in without padding, so in layout 2 this last part has no fixed length.
    if (v2) t += core::trimControl(i.Identificacao.Nif);
  }
  return t;
}

std::string TZAZiNFSeProviderISSSaoPaulo::TextoAssinaturaCancelamento(const std::string& inscMun,
                                                                      const std::string& numeroNFSe, std::string& erro) {
  // Always 20 characters, 8 for the registration and 12 for the note number: "12345678" and "4021"
  // give "12345678000000004021". As in TextoAssinatura, a failure sets erro and returns an empty
  // text.
  erro.clear();
  std::string t;
  if (!spZeros(digitsOf(inscMun), 8, t)) {
    erro = "Inscrição Municipal do prestador com mais de 8 dígitos.";
    return {};
  }
  if (!spZeros(digitsOf(numeroNFSe), 12, t)) {
    erro = "Número da NFSe com mais de 12 dígitos.";
    return {};
  }
  return t;
}

// Leaves the signature in the note itself, so it has to run before GerarRps writes that note's
// XML. On false the reason is already in r.
bool TZAZiNFSeProviderISSSaoPaulo::GerarAssinatura(TNotaFiscal& nota, TNFSeWebserviceResponse& r) {
  std::string erro;
  const std::string texto = TextoAssinatura(nota.NFSe(), versaoDFe_ == "2", erro);
  if (!erro.empty()) {
    AdicionarErro(r, "X801", "Erro ao Assinar: " + erro, "RPS " + nota.NFSe().IdentificacaoRps.Numero);
    return false;
  }
  // A certificate that cannot be used or a failed signature throws; here it becomes an X801 error,
  // so the caller only has to test the result.
  try {
    // The text is ASCII: digits, letters of the codes and the series.
    nota.NFSe().Assinatura = pd::base64Encode(owner_.Certificado()->signSha1(texto));
  } catch (const std::exception& e) {
    AdicionarErro(r, "X801", std::string("Erro ao Assinar: ") + e.what());
    return false;
  }
  return true;
}

// ---------------- requests ----------------

std::string TZAZiNFSeProviderISSSaoPaulo::remetente() const {
  // Exactly 14 digits make the sender a CNPJ; any other count is written as a CPF.
  const std::string d = digitsOf(owner_.Configuracoes.Geral.Emitente.CNPJ);
  return "<CPFCNPJRemetente>" + spE(d.size() == 14 ? "CNPJ" : "CPF", d) + "</CPFCNPJRemetente>";
}

// Opens the request and its header but closes neither: callers add their header fields and then
// write the closing tags of Cabecalho and of the root. The empty xmlns takes the header out of the
// root's namespace, and the Detalhe and RPS elements do the same for themselves.
std::string TZAZiNFSeProviderISSSaoPaulo::abrir(const std::string& elemento, bool) const {
  const std::string ns = NameSpace();
  return "<" + elemento + (ns.empty() ? "" : " xmlns=\"" + pd::escapeXml(ns) + "\"") + "><Cabecalho xmlns=\"\" Versao=\"" +
         versaoDFe_ + "\">" + remetente();
}

std::string TZAZiNFSeProviderISSSaoPaulo::GerarRps(TNotaFiscal& nota) { return nota.GerarXML(); }

void TZAZiNFSeProviderISSSaoPaulo::PrepararEmitir(TNFSeEmiteResponse& r) {
  TNotasFiscais& notas = owner_.NotasFiscais;
  // Both count checks run before the return below, so their errors are reported together.
  if (notas.Count() == 0) AdicionarErro(r, "X002", "Nenhum RPS adicionado ao componente.");
  if (static_cast<int>(notas.Count()) > r.MaxRps)
    AdicionarErro(r, "X003",
                  "Conjunto de RPS transmitidos (máximo de " + std::to_string(r.MaxRps) +
                      " RPS) excedido. Quantidade atual: " + std::to_string(notas.Count()));
  if (r.Erros.Count() > 0) return;
  std::string lista;
  for (std::size_t i = 0; i < notas.Count(); ++i) {
    TNotaFiscal& n = notas[i];
    // The order matters: sign, write the XML, save it, then take it into the batch. The first note
    // that fails ends the whole send with no ArquivoEnvio, though the notes before it have already
    // been signed and saved.
    if (!GerarAssinatura(n, r)) return;
    n.XmlRps = spSemQuebras(GerarRps(n));
    SalvarXmlRps(n);
    // The RPS's children under an RPS of no namespace, as the requests carry them.
    const std::string& x = n.XmlRps;
    // Cuts out what lies between the end of the opening RPS tag and the last closing one, which
    // drops the attributes the writer put on that tag. If either end is missing, or they come in
    // the wrong order, the note is reported as not generated.
    const std::size_t ini = x.find("<RPS");
    const std::size_t abre = ini == std::string::npos ? ini : x.find('>', ini);
    const std::size_t fim = x.rfind("</RPS>");
    if (abre == std::string::npos || fim == std::string::npos || fim < abre) {
      AdicionarErro(r, "X999", "Erro de Conexão: RPS " + n.NFSe().IdentificacaoRps.Numero + " não gerado.");
      return;
    }
    lista += "<RPS xmlns=\"\">" + x.substr(abre + 1, fim - abre - 1) + "</RPS>";
  }
  r.ArquivoEnvio = GerarMsgDadosEmitir(r, lista);
  // A copy taken before signing: AssinarEmitir later changes only ArquivoEnvio.
  notas.XMLLoteOriginal = r.ArquivoEnvio;
}

std::string TZAZiNFSeProviderISSSaoPaulo::GerarMsgDadosEmitir(TNFSeEmiteResponse& r, const std::string& lista) {
  TNotasFiscais& notas = owner_.NotasFiscais;
  // A single send has only the sender in its header, so it returns before the period and totals
  // are worked out.
  if (r.ModoEnvio == TmodoEnvio::meUnitario) return abrir("PedidoEnvioRPS") + "</Cabecalho>" + lista + "</PedidoEnvioRPS>";
  core::DateTime inicio, fim;
  double servicos = 0, deducoes = 0;
  for (std::size_t i = 0; i < notas.Count(); ++i) {
    const TNFSe& n = notas[i].NFSe();
    // The first note seeds both dates, since an unset date would otherwise win the comparison.
    // Notes of the 5th, the 3rd and the 9th give a period from the 3rd to the 9th.
    if (i == 0 || n.DataEmissao < inicio) inicio = n.DataEmissao;
    if (i == 0 || fim < n.DataEmissao) fim = n.DataEmissao;
    servicos += n.Servico.Valores.ValorServicos;
    deducoes += n.Servico.Valores.ValorDeducoes;
  }
  // The first note decides for the whole batch. Index 0 exists because PrepararEmitir has already
  // refused an empty list.
  const bool transacao = notas[0].NFSe().Transacao == TnfseSimNao::snSim;
  std::string c = abrir("PedidoEnvioLoteRPS") + spE("transacao", transacao ? "true" : "false") +
                  spE("dtInicio", spDataXml(inicio)) + spE("dtFim", spDataXml(fim)) +
                  spE("QtdRPS", std::to_string(notas.Count()));
  // Only the layout 1 header carries the totals of services and deductions.
  if (versaoDFe_ == "1") c += spE("ValorTotalServicos", spTotal(servicos)) + spE("ValorTotalDeducoes", spTotal(deducoes));
  return c + "</Cabecalho>" + lista + "</PedidoEnvioLoteRPS>";
}

// Signs the whole request at its root and puts the result back in ArquivoEnvio. It does nothing
// when the switch is off or when a failed preparation left no text. A failure is recorded as X801
// and ArquivoEnvio keeps its earlier content.
void TZAZiNFSeProviderISSSaoPaulo::assinarDocumento(TNFSeWebserviceResponse& r, bool ligado) {
  if (!ligado || r.ArquivoEnvio.empty()) return;
  try {
    pd::SignatureOptions o;
    // The request root carries no Id, so the signature refers to the whole document through an
    // empty URI.
    o.emptyUriWithoutId = true;
    o.exclusiveC14n = ConfigAssinar().C14NExclusiva;
    // Parsed only to learn the root's name, which lets one method serve every request type.
    pd::XmlDocument d = pd::XmlDocument::parseUntrusted(r.ArquivoEnvio);
    const std::string raiz = d.root().name();
    std::string assinado = owner_.Assinador().signText(r.ArquivoEnvio, raiz, raiz, nullptr, o);
    // Any XML declaration is cut off, so that the text placed in the SOAP message starts at the
    // root element.
    if (assinado.rfind("<?xml", 0) == 0) assinado = assinado.substr(assinado.find("?>") + 2);
    r.ArquivoEnvio = core::trimControl(assinado);
  } catch (const std::exception& e) {
    AdicionarErro(r, "X801", std::string("Erro ao Assinar: ") + e.what());
  }
}

void TZAZiNFSeProviderISSSaoPaulo::AssinarEmitir(TNFSeEmiteResponse& r) {
  // Single and batch sends have separate switches, matching the two roots GerarMsgDadosEmitir can
  // write.
  assinarDocumento(r, r.ModoEnvio == TmodoEnvio::meUnitario ? ConfigAssinar().LoteGerarNFSe : ConfigAssinar().LoteRps);
}
void TZAZiNFSeProviderISSSaoPaulo::AssinarConsultaSituacao(TNFSeConsultaSituacaoResponse& r) {
  assinarDocumento(r, ConfigAssinar().ConsultarSituacao);
}
void TZAZiNFSeProviderISSSaoPaulo::AssinarConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r) {
  assinarDocumento(r, ConfigAssinar().ConsultarLote);
}
void TZAZiNFSeProviderISSSaoPaulo::AssinarConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) {
  assinarDocumento(r, ConfigAssinar().ConsultarNFSeRps);
}
void TZAZiNFSeProviderISSSaoPaulo::AssinarConsultaNFSe(TNFSeConsultaNFSeResponse& r) {
  const TConfigAssinar& a = ConfigAssinar();
  // Depends on r.Metodo, which PrepararConsultaNFSe sets, so preparation has to come first.
  assinarDocumento(r, r.Metodo == TMetodo::tmConsultarNFSeServicoPrestado ? a.ConsultarNFSeServicoPrestado
                      : r.Metodo == TMetodo::tmConsultarNFSeServicoTomado ? a.ConsultarNFSeServicoTomado
                                                                           : a.ConsultarNFSe);
}
void TZAZiNFSeProviderISSSaoPaulo::AssinarCancelaNFSe(TNFSeCancelaNFSeResponse& r) {
  assinarDocumento(r, ConfigAssinar().CancelarNFSe);
}

void TZAZiNFSeProviderISSSaoPaulo::PrepararConsultaSituacao(TNFSeConsultaSituacaoResponse& r) {
  // A blank number ends the method here, leaving ArquivoEnvio empty so that nothing is signed.
  if (core::trimControl(r.NumeroLote).empty()) return AdicionarErro(r, "X111", "Número do Lote não informado.");
  r.ArquivoEnvio = abrir("PedidoInformacoesLote") + spE("NumeroLote", r.NumeroLote) +
                   spE("InscricaoPrestador", digitsOf(owner_.Configuracoes.Geral.Emitente.InscMun)) +
                   "</Cabecalho></PedidoInformacoesLote>";
}

void TZAZiNFSeProviderISSSaoPaulo::PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r) {
  if (core::trimControl(r.NumeroLote).empty()) return AdicionarErro(r, "X111", "Número do Lote não informado.");
  r.ArquivoEnvio = abrir("PedidoConsultaLote") + spE("NumeroLote", r.NumeroLote) + "</Cabecalho></PedidoConsultaLote>";
}

void TZAZiNFSeProviderISSSaoPaulo::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) {
  // The RPS key needs both number and series. The registration, its third part, comes from the
  // configured issuer and not from the response object.
  if (core::trimControl(r.NumeroRps).empty()) return AdicionarErro(r, "X102", "Número do RPS/DPS não informado.");
  if (core::trimControl(r.SerieRps).empty()) return AdicionarErro(r, "X103", "Série do Rps não informada.");
  r.ArquivoEnvio = abrir("PedidoConsultaNFe") + "</Cabecalho><Detalhe xmlns=\"\"><ChaveRPS>" +
                   spE("InscricaoPrestador", digitsOf(owner_.Configuracoes.Geral.Emitente.InscMun)) +
                   spE("SerieRPS", r.SerieRps) + spE("NumeroRPS", r.NumeroRps) + "</ChaveRPS></Detalhe></PedidoConsultaNFe>";
}

void TZAZiNFSeProviderISSSaoPaulo::PrepararConsultaNFSe(TNFSeConsultaNFSeResponse& r) {
  const TInfConsultaNFSe& i = r.InfConsultaNFSe;
  // Two different requests start here: services provided or taken are searched by period, and any
  // other kind of query looks up one note by its number.
  const bool prestado = i.tpConsulta == TtpConsulta::tcServicoPrestado;
  if (prestado || i.tpConsulta == TtpConsulta::tcServicoTomado) {
    const std::string& cnpj = prestado ? i.CNPJPrestador : i.CNPJTomador;
    if (core::trimControl(cnpj).empty())
      return prestado ? AdicionarErro(r, "X137", "CNPJ do Prestador não informado.")
                      : AdicionarErro(r, "X127", "CNPJ do Tomador não informado.");
    // Day number 0 means that the date was never filled in.
    if (i.DataInicial.dayNumber() == 0) return AdicionarErro(r, "X115", "Data Inicial não informada.");
    if (i.DataFinal.dayNumber() == 0) return AdicionarErro(r, "X116", "Data Final não informada.");
    // Records which query was chosen; AssinarConsultaNFSe reads it to pick the signing switch.
    r.Metodo = prestado ? TMetodo::tmConsultarNFSeServicoPrestado : TMetodo::tmConsultarNFSeServicoTomado;
    const std::string d = digitsOf(cnpj);
    const std::string im = digitsOf(prestado ? i.IMPrestador : i.IMTomador);
    // For services provided, Inscricao is always written. For services taken it is left out when
    // the buyer's registration has no digits.
    r.ArquivoEnvio = abrir("PedidoConsultaNFePeriodo") + "<CPFCNPJ>" + spE(d.size() == 14 ? "CNPJ" : "CPF", d) +
                     "</CPFCNPJ>" + (prestado || !im.empty() ? spE("Inscricao", im) : std::string()) +
                     spE("dtInicio", spDataXml(i.DataInicial)) + spE("dtFim", spDataXml(i.DataFinal)) +
                     spE("NumeroPagina", std::to_string(i.Pagina)) + "</Cabecalho></PedidoConsultaNFePeriodo>";
    return;
  }
  // Only the first number of the range is used, so this query asks for a single note.
  if (core::trimControl(i.NumeroIniNFSe).empty()) return AdicionarErro(r, "X108", "Número da NFSe não informado.");
  r.Metodo = TMetodo::tmConsultarNFSe;
  r.ArquivoEnvio = abrir("PedidoConsultaNFe") + "</Cabecalho><Detalhe xmlns=\"\"><ChaveNFe>" +
                   spE("InscricaoPrestador", digitsOf(owner_.Configuracoes.Geral.Emitente.InscMun)) +
                   spE("NumeroNFe", i.NumeroIniNFSe) + "</ChaveNFe></Detalhe></PedidoConsultaNFe>";
}

void TZAZiNFSeProviderISSSaoPaulo::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& r) {
  const TInfCancelamento& i = r.InfCancelamento;
  if (core::trimControl(i.NumeroNFSe).empty()) return AdicionarErro(r, "X108", "Número da NFSe não informado.");
  const std::string im = digitsOf(owner_.Configuracoes.Geral.Emitente.InscMun);
  std::string erro;
  // The signed text pads the number with zeros, while NumeroNFe below carries its plain digits.
  // Both take the registration from the same im.
  const std::string texto = TextoAssinaturaCancelamento(im, i.NumeroNFSe, erro);
  if (!erro.empty()) return AdicionarErro(r, "X801", "Erro ao Assinar: " + erro);
  std::string assinatura;
  try {
    assinatura = pd::base64Encode(owner_.Certificado()->signSha1(texto));
  } catch (const std::exception& e) {
    return AdicionarErro(r, "X801", std::string("Erro ao Assinar: ") + e.what());
  }
  // AssinaturaCancelamento covers only the short text; AssinarCancelaNFSe then signs the whole
  // document, so that element must already be in place.
  r.ArquivoEnvio = abrir("PedidoCancelamentoNFe") + spE("transacao", "false") + "</Cabecalho><Detalhe xmlns=\"\"><ChaveNFe>" +
                   spE("InscricaoPrestador", im) + spE("NumeroNFe", digitsOf(i.NumeroNFSe)) + "</ChaveNFe>" +
                   spE("AssinaturaCancelamento", assinatura) + "</Detalhe></PedidoCancelamentoNFe>";
}

// ---------------- answers ----------------

void TZAZiNFSeProviderISSSaoPaulo::ProcessarMensagemErros(SE raiz, TNFSeWebserviceResponse& r, const std::string& tag) {
  // Looks only at the direct children of the root. A prefix is cut from the name before comparing,
  // so "ns1:Erro" matches "Erro".
  for (SE c = raiz.firstChild(); c; c = c.nextSibling()) {
    std::string nome = c.name();
    const std::size_t p = nome.find(':');
    if (p != std::string::npos) nome = nome.substr(p + 1);
    const bool erro = nome == tag;
    if (!erro && nome != "Alerta") continue;
    TNFSeEventoCollectionItem item;
    item.Codigo = spTexto(c, "Codigo");
    item.Descricao = spTexto(c, "Descricao");
    // When the message names an RPS, its number and series go into Correcao, so that the user can
    // find which one of a batch was refused.
    if (SE k = c.child("ChaveRPS")) item.Correcao = "Numero/Série Rps: " + spTexto(k, "NumeroRPS") + "/" + spTexto(k, "SerieRPS");
    // An error is kept even without a description, because its presence alone makes the answer a
    // failure. An alert without one tells nothing and is dropped.
    if (erro)
      r.Erros.New() = item;
    else if (!item.Descricao.empty())
      r.Alertas.New() = item;
  }
}

bool TZAZiNFSeProviderISSSaoPaulo::lerResposta(TNFSeWebserviceResponse& r, pd::XmlDocument& d) {
  // False means there is no document to read. True only means that it was loaded: the city may
  // still have refused the request, so callers go on to read the header and check Erros
  // themselves. The document belongs to the caller, which reads its root afterwards.
  if (!comum::CarregarResposta(r, d, comum::TSemRaiz::ErroVazio)) return false;
  ProcessarMensagemErros(d.root(), r, "Erro");
  r.Sucesso = r.Erros.Count() == 0;
  return true;
}

void TZAZiNFSeProviderISSSaoPaulo::TratarRetornoEmitir(TNFSeEmiteResponse& r) {
  pd::XmlDocument d;
  if (!lerResposta(r, d)) return;
  SE raiz = d.root();
  // The header and each key's RPS and NFS-e come once: a second copy refuses the answer.
  leitura::Unicos(raiz, {"Cabecalho"});
  SE cab = raiz.child("Cabecalho");
  leitura::Unicos(cab, {"InformacoesLote"});
  r.Situacao = spTexto(cab, "Sucesso");
  // A missing header is passed on as a null element, for which spTexto gives "".
  r.NumeroLote = spTexto(cab ? cab.child("InformacoesLote") : SE(), "NumeroLote");
  // The response has room for one key, so only the first ChaveNFeRPS is read, even when a batch
  // returns several.
  if (SE c = raiz.child("ChaveNFeRPS")) {
    leitura::Unicos(c, {"ChaveRPS", "ChaveNFe"});
    SE rps = c.child("ChaveRPS");
    r.SerieRps = spTexto(rps, "SerieRPS");
    r.NumeroRps = spTexto(rps, "NumeroRPS");
    SE nfe = c.child("ChaveNFe");
    r.NumeroNota = spTexto(nfe, "NumeroNFe");
    r.CodigoVerificacao = spTexto(nfe, "CodigoVerificacao");
    r.ChaveNotaNacional = spTexto(nfe, "ChaveNotaNacional");
  }
  // A refusal the city gives without any message is still a refusal.
  if (r.Erros.Count() == 0 && core::lowerAscii(core::trimControl(r.Situacao)) == "false")
    AdicionarErro(r, "X204",
                  "Erro retornado sem código: " + SituacaoLoteRpsToDescr(TSituacaoLoteRps::sLoteProcessadoErro));
}

void TZAZiNFSeProviderISSSaoPaulo::TratarRetornoConsultaSituacao(TNFSeConsultaSituacaoResponse& r) {
  pd::XmlDocument d;
  if (!lerResposta(r, d)) return;
  SE cab = d.root().child("Cabecalho");
  r.Situacao = spTexto(cab, "Sucesso");
  bool ok = true;
  const TSituacaoLoteRps s = StrToSituacaoLoteRps(ok, r.Situacao);
  // A text other than true or false is shown as an unknown state with the text itself, not taken
  // as success or failure.
  r.DescSituacao = ok ? SituacaoLoteRpsToDescr(s) : "Situação do lote desconhecida: " + r.Situacao;
  r.NumeroLote = spTexto(cab ? cab.child("InformacoesLote") : SE(), "NumeroLote");
}

// Shared by the batch, RPS and note queries, whose answers all list NFe elements under the root.
// Each one updates the note already in the component or is loaded as a new one.
void TZAZiNFSeProviderISSSaoPaulo::lerListaNFSe(TNFSeWebserviceResponse& r) {
  pd::XmlDocument d;
  if (!lerResposta(r, d)) return;
  SE raiz = d.root();
  r.Situacao = spTexto(raiz.child("Cabecalho"), "Sucesso");
  std::vector<SE> lista;
  for (SE c = raiz.firstChild(); c; c = c.nextSibling()) {
    std::string nome = c.name();
    const std::size_t p = nome.find(':');
    // Compared without its prefix, as in ProcessarMensagemErros.
    if ((p == std::string::npos ? nome : nome.substr(p + 1)) == "NFe") lista.push_back(c);
  }
  // Reported in addition to any error the city sent, since lerResposta returns true in that case
  // too.
  if (lista.empty()) return AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
  // Every returned NFS-e is read before any note takes one: a damaged one refuses the
  // whole answer.
  std::vector<std::string> xmls;
  // Each element becomes a document of its own, since it has to be readable outside the answer.
  for (SE nfe : lista) xmls.push_back(nfe.standaloneXml());
  comum::LerNotasAntes(*this, xmls);
  TNotasFiscais& notas = owner_.NotasFiscais;
  for (SE nfe : lista) {
    const std::string numero = spTexto(nfe.child("ChaveNFe"), "NumeroNFe");
    const std::string rps = spTexto(nfe.child("ChaveRPS"), "NumeroRPS");
    const std::string xml = nfe.standaloneXml();
    // The NFS-e number is tried first. The RPS number is the fallback for a note that was sent but
    // does not know its NFS-e number yet.
    TNotaFiscal* n = numero.empty() ? nullptr : notas.FindByNFSe(numero);
    if (!n && !rps.empty()) n = notas.FindByRps(rps);
    if (n) {
      n->SetXmlNfse(xml);
    } else {
      notas.LoadFromString(xml);
      // A newly loaded note is taken from the end of the list. The count is tested first, because
      // an empty list has no last element.
      n = notas.Count() > 0 ? &notas[notas.Count() - 1] : nullptr;
    }
    if (n) SalvarXmlNfse(*n);
    // Overwritten on each pass, so after several notes it holds the number of the last one.
    r.NumeroNota = numero;
  }
}

void TZAZiNFSeProviderISSSaoPaulo::TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r) { lerListaNFSe(r); }
void TZAZiNFSeProviderISSSaoPaulo::TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) { lerListaNFSe(r); }
void TZAZiNFSeProviderISSSaoPaulo::TratarRetornoConsultaNFSe(TNFSeConsultaNFSeResponse& r) { lerListaNFSe(r); }

void TZAZiNFSeProviderISSSaoPaulo::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& r) {
  pd::XmlDocument d;
  if (!lerResposta(r, d)) return;
  r.Situacao = spTexto(d.root().child("Cabecalho"), "Sucesso");
  // Only "Sucesso" true confirms the cancellation; "false" without a message is none.
  r.SucessoCanc = r.Erros.Count() == 0 && core::lowerAscii(core::trimControl(r.Situacao)) == "true";
  // lerResposta has already set Sucesso to true when no error came, so it has to be taken back
  // here.
  if (r.Erros.Count() == 0 && !r.SucessoCanc) {
    AdicionarErro(r, "X204", "Confirmação do Cancelamento não encontrada.");
    r.Sucesso = false;
  }
}

}  // namespace orvane::dfe::nfse
