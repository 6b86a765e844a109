/*
 * Connects the ISSMap and Smart4 municipal services to the common NFS-e provider flow. Each has a
 * transport class, which sends a message and cleans the answer, and a provider class, which sets
 * the options, builds the requests and turns answers into errors, a protocol, notes or a
 * cancellation result. ISSMap tells its requests apart by HTTP verb and path: the Preparar methods
 * leave them in FpMethod and FpPath, and CriarServiceClient reads them, so preparing comes first.
 * Smart4 posts one SOAP request with an operation number and carries its XML as escaped text. Both
 * report failures through the response's Erros list.
 */
#include "dfe/nfse/providers/issmap/provider.h"

#include <algorithm>
#include <cstdlib>

#include "core/text.h"
#include "dfe/common/leitura.h"
#include "dfe/common/errors.h"
#include "dfe/common/xmlwriter.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familia_soap.h"
#include "dfe/nfse/providers/comum/resposta.h"
#include "dfe/nfse/providers/issmap/cifra.h"
#include "dfe/nfse/providers/issmap/gravar_xml.h"
#include "dfe/nfse/providers/issmap/ler_xml.h"
#include "platform/dfe/crypto.h"

namespace orvane::dfe::nfse {

namespace {

namespace pd = orvane::platform::dfe;

// The CNPJ (or CPF) as the layout wants it: its letters and digits, without the mask.
std::string cnpjSemMascara(const std::string& t) {
  // Letters are kept as well as digits, so an identifier containing letters survives: "12.AB/34-5"
  // becomes "12AB345".
  std::string r;
  for (char c : t)
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) r += c;
  return r;
}

using MP = pd::XmlElement;

// One row of the message table. The text points at a string literal, so nothing has to be freed.
struct MpCodigo {
  int codigo;
  const char* mensagem;
};
// Searched from top to bottom by MensagemCodigoISSMap, so a code should appear once: a second row
// with the same number would never be reached. The numbering has gaps, and a code in a gap, such
// as 211, gets the fallback text.
const MpCodigo kMpCodigos[] = {
    {100, "Processo concluído com sucesso"},
    {200, "Erro no recebimento dos dados"},
    {201, "Código da chave de criptografia (campo Key) Inválida"},
    {202, "Erro de criptografia"},
    {203, "Cadastro Contribuinte Mobiliário (CCM) não existe"},
    {204, "CNPJ/CPF do prestador não é a mesma do CCM dono da chave"},
    {205, "Senha Incorreta ou Inválida"},
    {206, "RPS Inválida (Não encontrou a RPS)"},
    {207, "RPS foi cancelada"},
    {208, "RPS possui uma solicitação de cancelamento"},
    {209, "O prazo para cancelamento da nota expirou"},
    {210, "Bloqueio de Competencia - Notas em aberto para geração de guia de ISSQN"},
    {212, "Contribuinte não liberado para emitir de RPS"},
    {213, "Contribuinte está bloqueado no sistema IssMap"},
    {221, "Erro na validação do campo Número da RPS"},
    {222, "Erro na validação do campo Data/Hora de Emissão da Nota"},
    {223, "Erro na validação do campo Descrição do Serviço da Nota"},
    {224, "Erro na validação do campo Flag de Cancelamento da Nota"},
    {225, "Erro na validação do campo Motivo do Cancelamento da Nota"},
    {226, "Erro na validação do campo Flag Retido na Fonte"},
    {227, "Erro na validação do campo Local de Execução"},
    {228, "Erro na validação do campo Código do Serviço Prestado"},
    {229, "Erro na validação do campo Serviço Prestado"},
    {230, "Erro na validação do campo Valor da Nota"},
    {231, "Erro na validação do campo Valor das Deduções"},
    {232, "Erro na validação do campo Valor da Base de Cálculo"},
    {233, "Erro na validação do campo Alíquota"},
    {234, "Erro na validação do campo Valor do ISS"},
    {235, "Retenção não permitida"},
    {236, "Retenção não permitida para pessoa física"},
    {237, "E-mail Tomador Obrigatório em retenções"},
    {241, "Erro na validação do campo CPF/CNPJ do Prestador"},
    {242, "Erro na validação do campo Nome/Razão do Prestador"},
    {243, "Erro na validação do campo Endereço do Prestador"},
    {244, "Erro na validação do campo Cidade do Prestador"},
    {245, "Erro na validação do campo de Inscrição Municipal do Prestador"},
    {246, "Erro na validação do campo Inscrição Estadual/Registro Geral do Prestador"},
    {247, "Erro na validação do campo Estado do Prestador"},
    {248, "Erro na validação do campo CEP do Prestador"},
    {249, "Erro na validação do campo Email do Prestador"},
    {251, "Erro na validação do campo CPF/CNPJ do Tomador"},
    {252, "Erro na validação do campo Nome/Razão do Tomador"},
    {253, "Erro na validação do campo Endereço do Tomador"},
    {254, "Erro na validação do campo Cidade do Tomador"},
    {255, "Erro na validação do campo Inscrição Municipal do Tomador"},
    {256, "Erro na validação do campo Inscrição Estadual/Registro Geral do Tomador"},
    {257, "Erro na validação do campo Estado do Tomador"},
    {258, "Erro na validação do campo CEP do Tomador"},
    {259, "Erro na validação do campo Email do Tomador"},
    {261, "Erro na validação da Pass"},
    {262, "Erro na validação da Key"},
    {271, "Erro de validação na porcentagem do campo porcentagemPIS"},
    {272, "Erro de validação na porcentagem do campo porcentagemCOFINS"},
    {273, "Erro de validação na porcentagem do campo porcentagemCSLL"},
    {274, "Erro de validação na porcentagem do campo porcentagemIRRF"},
    {275, "Erro de validação na porcentagem do campo porcentagemINSS"},
    {276, "Erro de validação na porcentagem do campo porcentagemOutros"},
    {281, "Erro de validação no valor do campo valorPIS"},
    {282, "Erro de validação no valor do campo valorCOFINS"},
    {283, "Erro de validação no valor do campo valorCSLL"},
    {284, "Erro de validação no valor do campo valorIRRF"},
    {285, "Erro de validação no valor do campo valorINSS"},
    {286, "Erro de validação no valor do campo valorOutros"},
    {290, "Erro na validação do serviço"},
    {294, "Sua cidade não permite este serviço"},
    {295, "Solicitação de Integração Pendente"},
    {296, "Solicitação Indeferida"},
    {297, "Integração Bloqueada"},
    {298, "Emissão de RPS não permitida em Homologação"},
    {299, "Sua cidade não possui emissão de RPS"},
};

// First direct child with this name, whatever its namespace prefix. Null in gives null out, which
// lets callers pass d.root() or an earlier result without testing it.
MP mpFilho(MP e, std::string_view nome) {
  if (!e) return {};
  for (MP c = e.firstChild(); c; c = c.nextSibling()) {
    std::string n = c.name();
    if (n.find(':') != std::string::npos) n = n.substr(n.find(':') + 1);
    if (n == nome) return c;
  }
  return {};
}
// A missing element and an empty one both give an empty string, so callers test only for empty.
std::string mpTexto(MP e, std::string_view nome) {
  // A value the answer gives once, given twice, refuses the answer naming it.
  leitura::Unicos(e, {nome});
  MP c = mpFilho(e, nome);
  return c ? core::trimControl(c.text()) : std::string();
}
// Only the value is escaped: "A & B" is written as "A &amp; B". The tag goes in as given and must
// already be a valid element name.
std::string mpElemento(const std::string& tag, const std::string& valor) {
  return "<" + tag + ">" + pd::escapeXml(valor) + "</" + tag + ">";
}
// Breaks are removed, not replaced by a space, and this includes breaks inside values: "a", line
// feed, "b" becomes "ab".
std::string mpSemQuebras(std::string t) {
  t.erase(std::remove_if(t.begin(), t.end(), [](char c) { return c == '\r' || c == '\n'; }), t.end());
  return t;
}
// The cleaning both clients share.
std::string mpTratar(const std::string& corpo) {
  // The steps depend on their order. The service's document can arrive as escaped text inside the
  // body, so it is unescaped before its XML declarations are looked for. Bytes that are not valid
  // UTF-8 are taken as Windows-1252, for instance a lone E7 for "ç", and converted before the
  // later steps and the parser see them.
  std::string t = tratamento::Desescapar(corpo);
  if (!core::isValidUtf8(t)) t = core::cp1252ToUtf8(t);
  t = tratamento::RemoverDeclaracoes(tratamento::RemoverDeclaracao(t));
  return core::trimControl(tratamento::ApertarTags(tratamento::DecodificarEntidades(t)));
}
// Used on text meant for display or logs, not on the message being sent. The mask has a fixed
// length, so "<Key>abc</Key>" and a longer key look the same afterwards. The opening tag must
// match exactly, prefix included and without attributes.
std::string mpMascararElemento(std::string t, const std::string& tag) {
  const std::string a = "<" + tag + ">", f = "</" + tag + ">";
  // The position moves past each opening tag before the next search, so the loop ends and handles
  // repeated elements. An empty element is left empty.
  for (std::size_t p = 0; (p = t.find(a, p)) != std::string::npos;) {
    p += a.size();
    const std::size_t q = t.find(f, p);
    if (q == std::string::npos) break;
    if (q > p) t.replace(p, q - p, "********");
  }
  return t;
}

}  // namespace

// Never fails: a number that is not in the table, 0 included, gives the fallback text.
std::string MensagemCodigoISSMap(int codigo) {
  for (const MpCodigo& c : kMpCodigos)
    if (c.codigo == codigo) return c.mensagem;
  return "Código de erro não catalogado";
}

// Gives 32 lowercase hex digits. The conversion comes before the hash because the digest depends
// on the bytes: "ç" is one byte in Windows-1252 and two in UTF-8, so hashing the UTF-8 text would
// give a different value for an accented password.
std::string SenhaSmart4(const std::string& senha) { return pd::hexLower(pd::md5(core::utf8ToCp1252(senha))); }

// ---------------- ISSMap transport ----------------

std::string TZAZiNFSeXWebserviceISSMap::chamar(const std::string& msg) {
  // The operations below all send in this one way, because the address and verb given at
  // construction already say which request it is. For the two queries the message is empty and
  // everything travels in the path.
  msgOrig_ = msg;
  return Executar("", msg, {}, {});
}
std::string TZAZiNFSeXWebserviceISSMap::GerarNFSe(const std::string&, const std::string& m) { return chamar(m); }
std::string TZAZiNFSeXWebserviceISSMap::ConsultarNFSePorRps(const std::string&, const std::string& m) { return chamar(m); }
std::string TZAZiNFSeXWebserviceISSMap::ConsultarLinkNFSe(const std::string&, const std::string& m) { return chamar(m); }
std::string TZAZiNFSeXWebserviceISSMap::Cancelar(const std::string&, const std::string& m) { return chamar(m); }
std::string TZAZiNFSeXWebserviceISSMap::TratarXmlRetornado(const std::string& resposta) {
  return mpTratar(ExtrairCorpoSoap(resposta));
}
// The cancellation message carries the access key in the Key element, so that is hidden on top of
// what the base class masks.
std::string TZAZiNFSeXWebserviceISSMap::Mascarar(const std::string& texto) const {
  return mpMascararElemento(TZAZiNFSeXWebserviceNoSoap::Mascarar(texto), "Key");
}

// ---------------- Smart4 transport ----------------

TZAZiNFSeXWebserviceSmart4::TZAZiNFSeXWebserviceSmart4(TZAZiNFSeX& owner, TMetodo metodo, std::string url, std::string ns)
    : TZAZiNFSeXWebserviceSoap11(owner, metodo, std::move(url), "POST", "text/xml"), ns_(std::move(ns)) {}

// The user name is free text and must be escaped. The password goes as the hex digest from
// SenhaSmart4, which has no character that needs escaping.
std::string TZAZiNFSeXWebserviceSmart4::DadosUsuario() const {
  const TEmitenteConfNFSe& e = owner_.Configuracoes.Geral.Emitente;
  return "<nfse:Usuario>" + pd::escapeXml(e.WSUser) + "</nfse:Usuario><nfse:Senha>" + SenhaSmart4(e.WSSenha) +
         "</nfse:Senha>";
}

// The service has a single request, ExecuteRequest, and the number selects the action: 1 sends a
// batch, 2 cancels, 3 queries.
std::string TZAZiNFSeXWebserviceSmart4::chamar(int operacao, const std::string& msg) {
  msgOrig_ = msg;
  // The message goes as the text of one element: "&" first, so a value's "&amp;" stays one.
  std::string xml = core::replaceAll(core::replaceAll(core::replaceAll(msg, "&", "&amp;"), "<", "&lt;"), ">", "&gt;");
  // In the Webxml text a message value "A &amp; B" has become "A &amp;amp; B", so one unescape at
  // the other end restores the message exactly. The credentials stay outside that text, as
  // elements of their own.
  const std::string corpo = "<nfse:ExecuteRequest><nfse:Operacao>" + std::to_string(operacao) + "</nfse:Operacao>" +
                            DadosUsuario() + "<nfse:Webxml>" + xml + "</nfse:Webxml></nfse:ExecuteRequest>";
  // The body uses the nfse prefix throughout, so its declaration has to go along with the request.
  // The namespace is escaped because it sits inside an attribute.
  return Executar("", corpo, {}, {"xmlns:nfse=\"" + pd::escapeXml(ns_) + "\""});
}
std::string TZAZiNFSeXWebserviceSmart4::RecepcionarSincrono(const std::string&, const std::string& m) { return chamar(1, m); }
std::string TZAZiNFSeXWebserviceSmart4::Cancelar(const std::string&, const std::string& m) { return chamar(2, m); }
// A batch query and an RPS query share operation 3. What separates them is the RPS element that
// PrepararConsultaNFSeporRps adds to the message.
std::string TZAZiNFSeXWebserviceSmart4::ConsultarLote(const std::string&, const std::string& m) { return chamar(3, m); }
std::string TZAZiNFSeXWebserviceSmart4::ConsultarNFSePorRps(const std::string&, const std::string& m) { return chamar(3, m); }
std::string TZAZiNFSeXWebserviceSmart4::TratarXmlRetornado(const std::string& resposta) {
  return mpTratar(ExtrairCorpoSoap(resposta));
}
// The tag must stay spelled as DadosUsuario writes it, prefix included, or the password digest
// would show in the masked text.
std::string TZAZiNFSeXWebserviceSmart4::Mascarar(const std::string& texto) const {
  return mpMascararElemento(TZAZiNFSeXWebserviceSoap11::Mascarar(texto), "nfse:Senha");
}

// ---------------- ISSMap provider ----------------

std::shared_ptr<TZAZiNFSeXProvider> criarProviderISSMap(TZAZiNFSeX& c) { return std::make_shared<TZAZiNFSeProviderISSMap>(c); }

// The base settings are applied first, so that the values below replace them.
void TZAZiNFSeProviderISSMap::Configuracao() {
  TZAZiNFSeProviderProprio::Configuracao();
  TConfigGeral& g = ConfigGeral();
  g.UseCertificateHTTP = false;
  g.ModoEnvio = TmodoEnvio::meUnitario;
  // No NFS-e query: a cancellation is not followed by one.
  g.ConsultaNFSe = false;
  g.Autenticacao.RequerCertificado = false;
  // All three secrets are used by the cancellation: WSSenha as the "pass" field, WSChaveAcesso as
  // "Key", and WSChaveAutoriz as the key that ciphers the other fields.
  g.Autenticacao.RequerLogin = g.Autenticacao.RequerChaveAcesso = g.Autenticacao.RequerChaveAutorizacao = true;
  g.Autenticacao.Credenciais = {credencial::Senha(), credencial::ChaveAcesso("Chave (Key)"),
                                credencial::ChaveAutorizacao("Chave de criptografia")};
  TZAZiVOZuZOzadevarDispobilizados& s = g.ServicosDisponibilizados;
  s.EnviarUnitario = s.ConsultarRps = s.ConsultarLinkNfse = s.CancelarNfse = true;
  TConfigMsgDados& m = ConfigMsgDados();
  // Goes through pointers so that the configuration itself is changed and not copies of it. With
  // no namespace set, the messages are configured to go without an xmlns.
  for (TDocElement* e : {&m.XmlRps, &m.GerarNFSe, &m.ConsultarNFSeRps, &m.ConsultarLinkNFSe, &m.CancelarNFSe}) e->xmlns.clear();
  ConfigSchemas().Validar = false;
}

// Runs once the city's parameters are available. Every ISSMap path below ends in or contains this
// code, so it must be set before a Preparar method is called.
void TZAZiNFSeProviderISSMap::AposCarregarURL() { FpCodigoCidade = ConfigGeral().Params.ValorParametro("CodigoCidade"); }

std::unique_ptr<TNFSeWClass> TZAZiNFSeProviderISSMap::CriarGeradorXml(TNFSe& n) {
  return TNFSeWClass::Criar<TNFSeW_ISSMap>(*this, n);
}
std::unique_ptr<TNFSeRClass> TZAZiNFSeProviderISSMap::CriarLeitorXml(TNFSe& n) {
  return TNFSeRClass::Criar<TNFSeR_ISSMap>(*this, n);
}

// Reads the FpPath and FpMethod left by the last Preparar call. A client created before preparing
// would carry the path and verb of an earlier request.
std::unique_ptr<TZAZiNFSeXWebservice> TZAZiNFSeProviderISSMap::CriarServiceClient(TMetodo metodo) {
  ConferirUrlFamilia(ConfigWebServices(), ConfigGeral().Ambiente, metodo);
  return std::make_unique<TZAZiNFSeXWebserviceISSMap>(owner_, metodo, EnderecoDoServico(metodo) + FpPath, FpMethod,
                                                      "application/xml");
}

// Whatever declaration the generator wrote is taken off and a fixed UTF-8 one is put in front, so
// that each RPS has exactly one.
std::string TZAZiNFSeProviderISSMap::GerarRps(TNotaFiscal& nota) {
  std::string t = tratamento::RemoverDeclaracao(nota.GerarXML());
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + mpSemQuebras(t);
}
std::string TZAZiNFSeProviderISSMap::GerarMsgDadosEmitir(TNFSeEmiteResponse&, const std::string& rps) { return rps; }

// Works in two stages: the count checks come first and stop everything on an error, then each note
// is generated, signed if configured, saved and appended. With MaxRps at 1 and three notes loaded,
// X003 is recorded and no RPS is generated.
void TZAZiNFSeProviderISSMap::PrepararEmitir(TNFSeEmiteResponse& r) {
  TNotasFiscais& notas = owner_.NotasFiscais;
  if (notas.Count() == 0) AdicionarErro(r, "X002", "Nenhum RPS adicionado ao componente.");
  if (static_cast<int>(notas.Count()) > r.MaxRps)
    AdicionarErro(r, "X003",
                  "Conjunto de DPS transmitidos (máximo de " + std::to_string(r.MaxRps) +
                      " DPS) excedido. Quantidade atual: " + std::to_string(notas.Count()));
  if (r.Erros.Count() > 0) return;
  std::string msg;
  for (std::size_t i = 0; i < notas.Count(); ++i) {
    TNotaFiscal& n = notas[i];
    n.XmlRps = GerarRps(n);
    if (ConfigAssinar().RpsGerarNFSe) {
      // Signing replaces XmlRps, so it has to come before the save and the append; both then hold
      // the signed text.
      n.XmlRps = Assinar(r, n.XmlRps, ConfigMsgDados().XmlRps.DocElemento, ConfigMsgDados().XmlRps.InfElemento,
                         ConfigAssinar().IncluirURI ? ConfigGeral().Identificador : "ID");
      // Leaves before ArquivoEnvio is assigned, so a partly built message is not stored for
      // sending. Notes handled earlier in the loop keep their generated XmlRps.
      if (r.Erros.Count() > 0) return;
    }
    SalvarXmlRps(n);
    msg += n.XmlRps;
  }
  r.ArquivoEnvio = msg;
  notas.XMLLoteOriginal = msg;
  FpMethod = "POST";
  const bool producao = ConfigGeral().Ambiente == TZAZiTipoAmbiente::taProducao;
  // The environment is chosen by the path: a city code of 123 gives "/novo/enviar/123" in
  // production and "/teste/enviar/123" otherwise. The query and cancellation paths are the same
  // for both environments.
  FpPath = (producao ? "/novo/enviar/" : "/teste/enviar/") + CodificarParametroUrl(FpCodigoCidade);
}

// Only the exact text "100" means success. An answer without a code is therefore an error too,
// with an empty Codigo and the fallback description.
void TZAZiNFSeProviderISSMap::ProcessarMensagemErros(MP raiz, TNFSeWebserviceResponse& r) {
  const std::string codigo = mpTexto(raiz, "codigo");
  if (codigo == "100") return;
  // The length limit keeps atoi within the range of int: at most eight digits, so 99999999 at the
  // highest. "205" finds its message, while "E5" is looked up as 0 and gets the fallback; Codigo
  // still shows the text as received.
  const bool numero = !codigo.empty() && codigo.find_first_not_of("0123456789") == std::string::npos && codigo.size() < 9;
  TNFSeEventoCollectionItem& e = r.Erros.New();
  e.Codigo = codigo;
  e.Descricao = MensagemCodigoISSMap(numero ? std::atoi(codigo.c_str()) : 0);
}

// Shared by the four ISSMap answers. An exception from the parser or from the reading of the code
// is turned into an X999 error, so callers judge the outcome by Erros alone.
void TZAZiNFSeProviderISSMap::TratarRetorno(TNFSeWebserviceResponse& r) {
  if (core::trimControl(r.ArquivoRetorno).empty()) return AdicionarErro(r, "X201", "WebService retornou um XML vazio.");
  try {
    pd::XmlDocument d = pd::XmlDocument::parseUntrusted(r.ArquivoRetorno);
    ProcessarMensagemErros(d.root(), r);
  } catch (const std::exception& e) {
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
  }
}

void TZAZiNFSeProviderISSMap::TratarRetornoEmitir(TNFSeEmiteResponse& r) { TratarRetorno(r); }
void TZAZiNFSeProviderISSMap::TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) { TratarRetorno(r); }
void TZAZiNFSeProviderISSMap::TratarRetornoConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse& r) { TratarRetorno(r); }
void TZAZiNFSeProviderISSMap::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& r) {
  // Must follow TratarRetorno, since an empty Erros list is the only sign of success. The time
  // recorded is that of the component's clock, not one taken from the answer.
  TratarRetorno(r);
  // A cancellation the municipality confirmed: the invoice's caller marks it cancelled.
  if (r.Erros.Count() == 0) {
    r.RetCancelamento.Sucesso = "Sim";
    r.RetCancelamento.Situacao = "Cancelado";
    r.RetCancelamento.DataHora = owner_.Relogio.agora();
  }
}

// The checks return before the verb and path are touched. The query has no body: city, issuer,
// customer and RPS number go in the path in that order, each encoded on its own so that a slash
// inside a value cannot split a segment.
void TZAZiNFSeProviderISSMap::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) {
  if (core::trimControl(r.NumeroRps).empty()) return AdicionarErro(r, "X102", "Número do RPS/DPS não informado.");
  if (core::trimControl(r.CNPJCPFTomador).empty()) return AdicionarErro(r, "X127", "CNPJ do Tomador não informado.");
  r.ArquivoEnvio.clear();
  FpMethod = "GET";
  FpPath = "/consulta/" + CodificarParametroUrl(FpCodigoCidade) + "/" +
           CodificarParametroUrl(cnpjSemMascara(owner_.Configuracoes.Geral.Emitente.CNPJ)) + "/" +
           CodificarParametroUrl(cnpjSemMascara(r.CNPJCPFTomador)) + "/" + CodificarParametroUrl(r.NumeroRps);
}

// Same pattern as the RPS query, but the path has no customer segment, so the customer's document
// is not required.
void TZAZiNFSeProviderISSMap::PrepararConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse& r) {
  if (core::trimControl(r.NumeroRps).empty()) return AdicionarErro(r, "X102", "Número do RPS/DPS não informado.");
  r.ArquivoEnvio.clear();
  FpMethod = "GET";
  FpPath = "/QRCode/" + CodificarParametroUrl(FpCodigoCidade) + "/" +
           CodificarParametroUrl(cnpjSemMascara(owner_.Configuracoes.Geral.Emitente.CNPJ)) + "/" + CodificarParametroUrl(r.NumeroRps);
}

void TZAZiNFSeProviderISSMap::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& r) {
  const TInfCancelamento& i = r.InfCancelamento;
  // The RPS number is numeric here, with 0 meaning not given; in the queries it is text and is
  // tested for being empty.
  if (i.NumeroRps == 0) return AdicionarErro(r, "X102", "Número do RPS/DPS não informado.");
  if (core::trimControl(i.CNPJCPFTomador).empty()) return AdicionarErro(r, "X127", "CNPJ do Tomador não informado.");
  if (core::trimControl(i.MotCancelamento).empty())
    return AdicionarErro(r, "X110", "Motivo do Cancelamento não informado.");
  const TEmitenteConfNFSe& e = owner_.Configuracoes.Geral.Emitente;
  const std::string& k = e.WSChaveAutoriz;
  // Each field is ciphered separately with WSChaveAutoriz and then escaped by mpElemento. Key is
  // the exception and goes as configured.
  r.ArquivoEnvio = "<cartaCancelamento>" + mpElemento("cpf_cnpj_pre", CifrarCampoISSMap(k, e.CNPJ)) +
                   mpElemento("cpf_cnpj_tom", CifrarCampoISSMap(k, i.CNPJCPFTomador)) +
                   mpElemento("Key", e.WSChaveAcesso) +
                   mpElemento("motivoCancelamento", CifrarCampoISSMap(k, i.MotCancelamento)) +
                   mpElemento("num_RPS", CifrarCampoISSMap(k, std::to_string(i.NumeroRps))) +
                   mpElemento("pass", CifrarCampoISSMap(k, e.WSSenha)) + "</cartaCancelamento>";
  FpMethod = "POST";
  FpPath = "/cancela/" + CodificarParametroUrl(FpCodigoCidade);
}

// ---------------- Smart4 provider ----------------

std::shared_ptr<TZAZiNFSeXProvider> criarProviderSmart4(TZAZiNFSeX& c) { return std::make_shared<TZAZiNFSeProviderSmart4>(c); }

// Unlike ISSMap, Smart4 sends a synchronous batch, signs in with user and password only, and
// accepts several services in one note.
void TZAZiNFSeProviderSmart4::Configuracao() {
  TZAZiNFSeProviderProprio::Configuracao();
  TConfigGeral& g = ConfigGeral();
  g.UseCertificateHTTP = false;
  g.ModoEnvio = TmodoEnvio::meLoteSincrono;
  g.ConsultaNFSe = false;
  g.DetalharServico = true;
  // TNFSeR_ISSMap::LerXml takes its line-break mark from here. With CR LF as the mark, quebras
  // replaces it by itself and texts stay unchanged.
  g.QuebradeLinha = "\r\n";
  g.Autenticacao.RequerCertificado = false;
  g.Autenticacao.RequerLogin = true;
  g.Autenticacao.Credenciais = {credencial::Usuario(), credencial::Senha()};
  TZAZiVOZuZOzadevarDispobilizados& s = g.ServicosDisponibilizados;
  s.EnviarLoteSincrono = s.ConsultarLote = s.ConsultarRps = s.CancelarNfse = true;
  g.Particularidades.PermiteMaisDeUmServico = true;
  TConfigMsgDados& m = ConfigMsgDados();
  // Goes with PrepararConsultaLoteRps, which looks a batch up by its number and does not ask for
  // the protocol.
  m.UsarNumLoteConsLote = true;
  for (TDocElement* e : {&m.XmlRps, &m.LoteRpsSincrono, &m.ConsultarLote, &m.ConsultarNFSeRps, &m.CancelarNFSe})
    e->xmlns.clear();
  ConfigSchemas().Validar = false;
}

std::unique_ptr<TNFSeWClass> TZAZiNFSeProviderSmart4::CriarGeradorXml(TNFSe& n) {
  return TNFSeWClass::Criar<TNFSeW_Smart4>(*this, n);
}
std::unique_ptr<TNFSeRClass> TZAZiNFSeProviderSmart4::CriarLeitorXml(TNFSe& n) {
  return TNFSeRClass::Criar<TNFSeR_Smart4>(*this, n);
}

std::unique_ptr<TZAZiNFSeXWebservice> TZAZiNFSeProviderSmart4::CriarServiceClient(TMetodo metodo) {
  ConferirUrlFamilia(ConfigWebServices(), ConfigGeral().Ambiente, metodo);
  const std::string url = EnderecoDoServico(metodo);
  const bool producao = ConfigGeral().Ambiente == TZAZiTipoAmbiente::taProducao;
  const TWebserviceInfo& info = producao ? ConfigWebServices().Producao : ConfigWebServices().Homologacao;
  // A configured namespace wins over a derived one.
  std::string ns = core::trimControl(info.NameSpace);
  if (ns.empty()) {
    const std::size_t s = url.find("://");
    ns = url.substr(0, s == std::string::npos ? std::string::npos : url.find('/', s + 3)) + "/nfse";
  }
  return std::make_unique<TZAZiNFSeXWebserviceSmart4>(owner_, metodo, url, ns);
}

// Takes the inside of the generated NOTA and wraps it in a bare tag, so the opening tag is always
// plain "<NOTA>" whatever the generator put on it.
std::string TZAZiNFSeProviderSmart4::GerarRps(TNotaFiscal& nota) {
  const std::string t = mpSemQuebras(tratamento::RemoverDeclaracao(nota.GerarXML()));
  return "<NOTA>" + ConteudoDoElemento(t, "NOTA") + "</NOTA>";
}

std::string TZAZiNFSeProviderSmart4::GerarMsgDadosEmitir(TNFSeEmiteResponse&, const std::string& rps) {
  // The competence of the first RPS's emission date (dd/mm/yyyy).
  std::string data;
  const std::size_t a = rps.find("<DATAEMISSAO>");
  // "<DATAEMISSAO>" is 13 characters long, and the next 10 are the date. Without the element the
  // text stays empty, and the month and year come out as zeros.
  if (a != std::string::npos) data = rps.substr(a + 13, 10);
  // Reads a number at a fixed place and pads it again, because the conversion drops leading zeros.
  // From "15/03/2024", position 3 gives "03" and position 6 gives "2024". A text that is too short
  // or not numeric gives "00" and "0000".
  auto numero = [&](std::size_t de, std::size_t n, int largura) {
    const int v = data.size() >= de + n ? std::atoi(data.substr(de, n).c_str()) : 0;
    std::string s = std::to_string(v);
    return std::string(s.size() < static_cast<std::size_t>(largura) ? largura - s.size() : 0, '0') + s;
  };
  const std::string& im = owner_.Configuracoes.Geral.Emitente.InscMun;
  // The registration is a plain value and is escaped; the RPS text is already XML and goes in
  // unchanged.
  return "<NFSE><IDENTIFICACAO><MESCOMP>" + numero(3, 2, 2) + "</MESCOMP><ANOCOMP>" + numero(6, 4, 4) +
         "</ANOCOMP><INSCRICAO>" + pd::escapeXml(im) + "</INSCRICAO><VERSAO>1.00</VERSAO></IDENTIFICACAO><NOTAS>" + rps +
         "</NOTAS></NFSE>";
}

// The errors may sit inside NFSE or directly under the given element, so the latter is searched
// when there is no NFSE. Each INCONSISTENCIA adds one error that has a description but no code.
void TZAZiNFSeProviderSmart4::ProcessarMensagemErros(MP no, TNFSeWebserviceResponse& r) {
  if (!no) return;
  MP lista = mpFilho(no, "NFSE");
  // Remembered before the fallback below replaces lista. Plain text counts as an error only inside
  // a real NFSE, because text directly in Mensagem is what TratarRetornoEmitir takes as the
  // protocol.
  const bool temLista = static_cast<bool>(lista);
  if (!lista) lista = no;
  bool algum = false;
  for (MP c = lista.firstChild(); c; c = c.nextSibling())
    if (c.name() == "INCONSISTENCIA") {
      algum = true;
      r.Erros.New().Descricao = mpTexto(c, "ERRO");
    }
  // A plain message in "NFSE" (one without returned notes) is the one error.
  if (!algum && temLista && !mpFilho(lista, "NOTA") && !core::trimControl(lista.text()).empty())
    r.Erros.New().Descricao = core::trimControl(lista.text());
}

// Returns false with the error already recorded, so callers just leave. The document is handed out
// together with the element so that both live in the caller while the answer is read. Parsing can
// throw, which is why the callers have this call inside their try blocks.
bool TZAZiNFSeProviderSmart4::Mensagem(TNFSeWebserviceResponse& r, pd::XmlDocument& d, MP& m) {
  if (core::trimControl(r.ArquivoRetorno).empty()) {
    AdicionarErro(r, "X201", "WebService retornou um XML vazio.");
    return false;
  }
  d = pd::XmlDocument::parseUntrusted(r.ArquivoRetorno);
  // Accepts Mensagem as the root or as a direct child of it; deeper ones are not looked for.
  m = d.root() && d.root().name() == "Mensagem" ? d.root() : mpFilho(d.root(), "Mensagem");
  if (!m) {
    AdicionarErro(r, "X202", "WebService retornou um XML sem o elemento Mensagem.",
                  "Consulte o lote antes de reenviar.");
    return false;
  }
  return true;
}

// The same element carries either outcome: inconsistencies, or the batch protocol as its plain
// text. The outcome is decided by searching the answer's text for the tag, before the protocol is
// read.
void TZAZiNFSeProviderSmart4::TratarRetornoEmitir(TNFSeEmiteResponse& r) {
  try {
    pd::XmlDocument d;
    MP m;
    if (!Mensagem(r, d, m)) return;
    if (r.ArquivoRetorno.find("<INCONSISTENCIA>") != std::string::npos) {
      ProcessarMensagemErros(m, r);
    } else {
      r.Protocolo = core::trimControl(m.text());
      // Without a protocol the batch cannot be looked up again: no receipt.
      if (r.Protocolo.empty())
        AdicionarErro(r, "X202", "WebService retornou a Mensagem sem o protocolo do lote.",
                      "Consulte o lote antes de reenviar.");
    }
  } catch (const std::exception& e) {
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
  }
}

// Common to the batch and RPS queries. Inconsistencies are recorded first, but notes in the same
// answer are still stored. An answer with one INCONSISTENCIA and no note ends with two errors,
// that one and X203.
void TZAZiNFSeProviderSmart4::GuardarNotas(TNFSeWebserviceResponse& r) {
  try {
    pd::XmlDocument d;
    MP m;
    if (!Mensagem(r, d, m)) return;
    ProcessarMensagemErros(m, r);
    MP nfse = mpFilho(m, "NFSE");
    std::vector<MP> lidas;
    for (MP n = nfse ? nfse.firstChild() : MP(); n; n = n.nextSibling())
      if (n.name() == "NOTA") lidas.push_back(n);
    // Every returned NFS-e is read before any note takes one: a damaged one refuses the
    // whole answer.
    std::vector<std::string> xmls;
    // Each note is turned into a document of its own, since the reader and the stored note both
    // work on one note at a time.
    for (MP n : lidas) xmls.push_back(n.standaloneXml());
    comum::LerNotasAntes(*this, xmls);
    const bool alguma = !lidas.empty();
    TNotasFiscais& notas = owner_.NotasFiscais;
    for (MP n : lidas) {
      const std::string xml = n.standaloneXml();
      const std::string cod = mpTexto(n, "COD");
      // Matches by the number in COD. If the list holds 12 and the answer brings 12 and 13, the
      // first is updated and the second is added. A note without a number is not searched for and
      // is added as new.
      TNotaFiscal* nota = cod.empty() ? nullptr : notas.FindByNFSe(cod);
      if (nota) {
        nota->SetXmlNfse(xml);
      } else {
        notas.LoadFromString(xml);
        // Looks the note up again after loading, taking the last entry as the one just added. The
        // pointer is fetched anew in each pass because loading can grow the list.
        nota = notas.Count() > 0 ? &notas[notas.Count() - 1] : nullptr;
      }
      if (nota) SalvarXmlNfse(*nota);
    }
    if (!alguma) AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
  } catch (const std::exception& e) {
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
  }
}

// A batch is identified by the issuer's municipal registration and the batch number, and the
// latter is the only input checked here.
void TZAZiNFSeProviderSmart4::PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r) {
  if (core::trimControl(r.NumeroLote).empty()) return AdicionarErro(r, "X111", "Número do Lote não informado.");
  r.ArquivoEnvio = "<NFSE><IDENTIFICACAO>" + mpElemento("INSCRICAO", owner_.Configuracoes.Geral.Emitente.InscMun) +
                   mpElemento("LOTE", r.NumeroLote) + "</IDENTIFICACAO></NFSE>";
}
void TZAZiNFSeProviderSmart4::TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r) { GuardarNotas(r); }

// The batch query with an RPS element added. The batch number is still required, as the RPS is
// identified within its batch.
void TZAZiNFSeProviderSmart4::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) {
  if (core::trimControl(r.NumeroLote).empty()) return AdicionarErro(r, "X111", "Número do Lote não informado.");
  if (core::trimControl(r.NumeroRps).empty()) return AdicionarErro(r, "X102", "Número do RPS/DPS não informado.");
  r.ArquivoEnvio = "<NFSE><IDENTIFICACAO>" + mpElemento("INSCRICAO", owner_.Configuracoes.Geral.Emitente.InscMun) +
                   mpElemento("LOTE", r.NumeroLote) + mpElemento("RPS", r.NumeroRps) + "</IDENTIFICACAO></NFSE>";
}
void TZAZiNFSeProviderSmart4::TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) { GuardarNotas(r); }

// Smart4 needs the batch and RPS numbers, and the message carries neither a reason nor the
// customer's document, both of which ISSMap requires.
void TZAZiNFSeProviderSmart4::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& r) {
  const TInfCancelamento& i = r.InfCancelamento;
  if (i.NumeroRps == 0) return AdicionarErro(r, "X102", "Número do RPS/DPS não informado.");
  if (core::trimControl(i.NumeroLote).empty()) return AdicionarErro(r, "X111", "Número do Lote não informado.");
  r.ArquivoEnvio = "<NFSE><IDENTIFICACAO>" + mpElemento("INSCRICAO", owner_.Configuracoes.Geral.Emitente.InscMun) +
                   mpElemento("LOTE", i.NumeroLote) + mpElemento("RPS", std::to_string(i.NumeroRps)) +
                   "</IDENTIFICACAO></NFSE>";
}

void TZAZiNFSeProviderSmart4::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& r) {
  try {
    pd::XmlDocument d;
    MP m;
    if (!Mensagem(r, d, m)) return;
    ProcessarMensagemErros(m, r);
  } catch (const std::exception& e) {
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
    // Leaving here keeps an answer that could not be read from reaching the success step below.
    return;
  }
  // A cancellation the municipality confirmed: the invoice's caller marks it cancelled.
  if (r.Erros.Count() == 0) {
    // Reached only when no error was recorded. An INCONSISTENCIA, or a plain message inside an
    // NFSE without notes, makes the count 1 and leaves RetCancelamento untouched.
    r.RetCancelamento.Sucesso = "Sim";
    r.RetCancelamento.Situacao = "Cancelado";
    r.RetCancelamento.DataHora = owner_.Relogio.agora();
  }
}

}  // namespace orvane::dfe::nfse
