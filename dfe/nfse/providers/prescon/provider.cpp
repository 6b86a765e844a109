/*
 * Connects the invoice component to the Prescon service. For each operation a Preparar method
 * checks the settings and builds the message, CriarServiceClient picks the address and HTTP
 * method, the web service class sends it and normalises the answer, and a TratarRetorno method
 * turns that answer into response fields or errors. The SOAP answers are read through Retorno,
 * while the page query parses its XML directly. State carried between steps is the authorization
 * key in the settings, which the token request fills and later messages send, and codigoConsulta_,
 * which must be set before the page client is created.
 */
#include "dfe/nfse/providers/prescon/provider.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/text.h"
#include "dfe/common/errors.h"
#include "dfe/common/leitura.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familia_soap.h"
#include "dfe/nfse/providers/prescon/gravar_json.h"
#include "dfe/nfse/providers/prescon/ler_xml.h"

namespace orvane::dfe::nfse {

namespace {

namespace pd = orvane::platform::dfe;
using PR = pd::XmlElement;

// The SOAP 1.1 encoding identifier, written by prOperacao on each operation element.
constexpr const char* kPrEncoding = "http://schemas.xmlsoap.org/soap/encoding/";

// Pairs an answer code with a text. In kPrCodigos the text is the complete message; in kPrCampos
// it is just the JSON member's name, which ObterMensagemErro places inside a fixed sentence.
struct PrCodigo {
  const char* codigo;
  const char* descricao;
};
// The fixed texts; "Campo <member> não encontrado no arquivo JSON" codes follow.
const PrCodigo kPrCodigos[] = {
    {"L001", "Usuário ou senha inválidos. Verificar com o responsável do uso do sistema se os dados de usuário e senha "
             "estão corretos"},
    {"S000", "Erro na estrutura do JSON"},
    {"S025", "Campo observação não encontrado no arquivo JSON"},
    {"S033", "Campo descrição não encontrado no arquivo JSON"},
    {"S9999", "Erro no formato do arquivo enviado. Verificar se o JSON enviado está de acordo, com os campos definidos na "
              "documentação."},
    {"S045", "Consta numeração no arquivo enviado que já foi gravada no banco de dados. Verificar o arquivo enviado, se as "
             "numerações contidas no JSON enviado encontram-se gravadas no sistema"},
    {"ATV", "Consta no arquivo enviado notas onde o código de atividade mencionada não pertence a empresa. Verificar as "
            "atividades que podem ser utilizadas no envio, no menu->Relatórios->Minhas Atividades, do sistema Web."},
};
// S025 and S033 are in the table above because their messages are worded differently from the
// shared sentence. Codes in neither table, such as S024 and S036, get an empty description.
const PrCodigo kPrCampos[] = {
    {"S002", "NumeroNota"},        {"S003", "DataEmissao"},         {"S004", "NomeTomador"},
    {"S005", "tipoDocTomador"},    {"S006", "documentoTomador"},    {"S007", "InscricaoEstadualTomador"},
    {"S008", "logradouroTomador"}, {"S009", "numeroTomador"},       {"S010", "complementoTomador"},
    {"S011", "bairroTomador"},     {"S012", "cidadeTomador"},       {"S013", "ufTomador"},
    {"S014", "PAISTomador"},       {"S015", "emailTomador"},        {"S016", "logradouroServico"},
    {"S017", "CEPTomador"},        {"S018", "numeroServico"},       {"S019", "complementoServico"},
    {"S020", "bairroServico"},     {"S021", "cidadeServico"},       {"S022", "ufServico"},
    {"S023", "issRetido"},         {"S026", "INSS"},                {"S027", "IRPJ"},
    {"S028", "CSLL"},              {"S029", "COFINS"},              {"S030", "PISPASEP"},
    {"S031", "CEPServico"},        {"S032", "PAISServico"},         {"S034", "atividade"},
    {"S035", "valor"},             {"S037", "deducaoMaterial"},
};

// Finds the first direct child by its name without prefix; a null parent or no match gives a null
// element.
PR prFilho(PR e, std::string_view nome) {
  if (!e) return {};
  for (PR c = e.firstChild(); c; c = c.nextSibling()) {
    std::string n = c.name();
    if (n.find(':') != std::string::npos) n = n.substr(n.find(':') + 1);
    if (n == nome) return c;
  }
  return {};
}
// Accepts one to nine digits with a value above zero, blanks around them allowed. The length limit
// keeps the number within a 32-bit long for atol. "0012" passes; "000", "-5", "12a" and a
// ten-digit number do not.
bool prInteiroPositivo(const std::string& s) {
  const std::string t = core::trimControl(s);
  return !t.empty() && t.size() < 10 && t.find_first_not_of("0123456789") == std::string::npos && std::atol(t.c_str()) > 0;
}
// The value is escaped here, so callers pass it raw; the name is written as it stands.
// prNumerosDoLote and Mascarar search for this exact opening tag, attribute included: a change to
// its form must be made in those two as well, or they no longer find the parameter.
std::string prParametro(const std::string& nome, const std::string& valor) {
  return "<" + nome + " xsi:type=\"xsd:string\">" + pd::escapeXml(valor) + "</" + nome + ">";
}
// The parameters are inserted without escaping because prParametro has already built them as XML.
// The soapenv prefix must be the one the surrounding envelope declares.
std::string prOperacao(const std::string& nome, const std::string& parametros) {
  return "<" + nome + " soapenv:encodingStyle=\"" + kPrEncoding + "\">" + parametros + "</" + nome + ">";
}
// The NFS-e numbers the RPS of a setInvoice message carry (each RPS names the number
// the provider handed out for it), without the zeros before them.
std::vector<std::string> prNumerosDoLote(const std::string& mensagem) {
  // Reads the numbers by searching the text of the sent message instead of parsing it. A message
  // without a complete strJsonInvoice parameter yields an empty list, which TratarRetornoEmitir
  // takes as nothing to compare with. For example, &quot;NumeroNota&quot;:&quot;0012&quot; yields
  // "12".
  const std::string a = "<strJsonInvoice xsi:type=\"xsd:string\">", f = "</strJsonInvoice>";
  const std::size_t i = mensagem.find(a);
  const std::size_t j = i == std::string::npos ? i : mensagem.find(f, i + a.size());
  if (j == std::string::npos) return {};
  // The batch goes escaped as the parameter's text: its quotes are what is read here.
  const std::string lote =
      core::replaceAll(core::replaceAll(mensagem.substr(i + a.size(), j - i - a.size()), "&quot;", "\""), "&#34;", "\"");
  std::vector<std::string> numeros;
  const std::string chave = "\"NumeroNota\"";
  // A quotation of the key inside a free text does not match, since JSON puts a backslash before
  // the closing quote there.
  for (std::size_t p = lote.find(chave); p != std::string::npos; p = lote.find(chave, p)) {
    p = lote.find_first_not_of(" \t\r\n", p + chave.size());
    // A string value that happens to equal the key has no colon after it and is passed over. When
    // p is npos, the next find returns npos too and the loop ends.
    if (p == std::string::npos || lote[p] != ':') continue;
    p = lote.find_first_not_of(" \t\r\n", p + 1);
    // Just values in quotes are collected; a bare JSON number is passed over.
    if (p == std::string::npos || lote[p] != '"') continue;
    const std::size_t q = lote.find('"', p + 1);
    if (q == std::string::npos) break;
    std::string n = core::trimControl(lote.substr(p + 1, q - p - 1));
    // For a text of zeros alone find_first_not_of gives npos, and min reduces it to the length, so
    // the whole text is erased and an empty entry is stored.
    n.erase(0, std::min(n.find_first_not_of('0'), n.size()));
    numeros.push_back(n);
    // The search resumes at the closing quote, so the value itself is not scanned again for the
    // key.
    p = q;
  }
  return numeros;
}

}  // namespace

// ---------------- transport ----------------

std::string TZAZiNFSeXWebservicePrescon::chamar(const std::string& msg) {
  msgOrig_ = msg;
  // The xsi prefix has to be declared along with the message because prParametro writes xsi:type
  // on its elements.
  return Executar("", msg, {""}, {"xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""});
}
// The operation is named by the first element of the message, which prOperacao wrote, so these
// methods all send in the same way and ignore the header argument.
std::string TZAZiNFSeXWebservicePrescon::Recepcionar(const std::string&, const std::string& m) { return chamar(m); }
std::string TZAZiNFSeXWebservicePrescon::RecepcionarSincrono(const std::string&, const std::string& m) { return chamar(m); }
std::string TZAZiNFSeXWebservicePrescon::ConsultarNFSePorFaixa(const std::string&, const std::string& m) { return chamar(m); }
std::string TZAZiNFSeXWebservicePrescon::Cancelar(const std::string&, const std::string& m) { return chamar(m); }
std::string TZAZiNFSeXWebservicePrescon::GerarToken(const std::string&, const std::string& m) { return chamar(m); }
std::string TZAZiNFSeXWebservicePrescon::ConsultarNFSePorRps(const std::string&, const std::string& m) {
  msgOrig_ = m;
  // The authentication code of this query is already in the address built by CriarServiceClient,
  // and PrepararConsultaNFSeporRps leaves the message empty.
  return Executar("", m, {}, {});
}

std::string TZAZiNFSeXWebservicePrescon::MontarEnvelope(const std::string& message, const std::string& soapAction,
                                                        const std::string& soapHeader,
                                                        const std::vector<std::string>& namespaces) {
  // The NFS-e page is a plain GET: no envelope.
  if (method_ == "GET") {
    // Empties the headers collected so far, since a GET without an envelope has no SOAP content to
    // describe.
    headers_.clear();
    return message;
  }
  return TZAZiNFSeXWebserviceSoap11::MontarEnvelope(message, soapAction, soapHeader, namespaces);
}

std::string TZAZiNFSeXWebservicePrescon::TratarXmlRetornado(const std::string& resposta) {
  std::string t = resposta;
  // The page of the GET query comes without an envelope, so it skips the body extraction. It is
  // recognised by its header element in either spelling.
  if (t.find("<NfeCabecario>") == std::string::npos && t.find("<NfeCabecalho>") == std::string::npos)
    t = ExtrairCorpoSoap(t);
  // Must come before the marks and codes in the text are searched for. Text that is already UTF-8
  // is left alone, as a second conversion would garble its accents; otherwise a lone byte E7, for
  // instance, is read as Windows-1252 and becomes "ç".
  if (!core::isValidUtf8(t)) t = core::cp1252ToUtf8(t);
  t = tratamento::Limpar(tratamento::ApertarTags(t));
  return core::trimControl(tratamento::RemoverDeclaracao(tratamento::DecodificarEntidades(t)));
}

// Works on a copy of the text after the base class has masked its own part, so the message that is
// sent keeps its real values.
std::string TZAZiNFSeXWebservicePrescon::Mascarar(const std::string& texto) const {
  std::string t = TZAZiNFSeXWebserviceSoap11::Mascarar(texto);
  // The opening tag must equal the one prParametro writes. An empty parameter is left empty, so a
  // saved copy still shows that no value was given.
  for (const char* tag : {"strToken", "strSenha"}) {
    const std::string a = std::string("<") + tag + " xsi:type=\"xsd:string\">", f = std::string("</") + tag + ">";
    for (std::size_t p = 0; (p = t.find(a, p)) != std::string::npos;) {
      p += a.size();
      const std::size_t q = t.find(f, p);
      if (q == std::string::npos) break;
      if (q > p) t.replace(p, q - p, "********");
    }
  }
  // A token answer: its "retorno" of 32 characters.
  if (metodo_ == TMetodo::tmGerarToken)
    for (std::size_t p = 0; (p = t.find("<retorno", p)) != std::string::npos;) {
      const std::size_t a = t.find('>', p);
      const std::size_t f = a == std::string::npos ? a : t.find("</retorno>", a);
      if (f == std::string::npos) break;
      // The length tells a token from an error text: a code such as "L001" stays readable in the
      // saved copy. ProcessarMensagemErros uses the same 32 characters to recognise a token.
      if (f - a - 1 == 32) t.replace(a + 1, 32, "********");
      p = a + 1;
    }
  return t;
}

// ---------------- provider ----------------

std::shared_ptr<TZAZiNFSeXProvider> criarProviderPrescon(TZAZiNFSeX& c) { return std::make_shared<TZAZiNFSeProviderPrescon>(c); }

// The base configuration runs first because the lines below replace some of its values.
void TZAZiNFSeProviderPrescon::Configuracao() {
  TZAZiNFSeProviderProprio::Configuracao();
  TConfigGeral& g = ConfigGeral();
  g.ModoEnvio = TmodoEnvio::meLoteSincrono;
  g.ConsultaNFSe = g.ConsultaLote = false;
  g.CancPreencherMotivo = true;
  // The send answers the number and the authentication code; the page comes by the code.
  g.ConsultaRpsPorCodigo = true;
  g.FormatoArqRecibo = g.FormatoArqNota = TFormatoArq::tfaJson;
  g.Autenticacao.RequerLogin = g.Autenticacao.RequerChaveAutorizacao = true;
  // The password is what getToken sends to obtain a key; the authorization key is what the other
  // SOAP messages send.
  g.Autenticacao.Credenciais = {credencial::Senha()};
  TZAZiVOZuZOzadevarDispobilizados& s = g.ServicosDisponibilizados;
  s.EnviarLoteAssincrono = s.ConsultarRps = s.ConsultarFaixaNfse = s.CancelarNfse = s.GerarToken = true;
  TConfigMsgDados& m = ConfigMsgDados();
  // The messages are RPC parameters with JSON or plain text inside, so none of them is given a
  // document namespace.
  for (TDocElement* e : {&m.XmlRps, &m.LoteRps, &m.LoteRpsSincrono, &m.ConsultarNFSeRps, &m.ConsultarNFSePorFaixa,
                         &m.CancelarNFSe, &m.GerarToken})
    e->xmlns.clear();
  // The batch is JSON, which an XML schema cannot check.
  ConfigSchemas().Validar = false;
}

std::unique_ptr<TNFSeWClass> TZAZiNFSeProviderPrescon::CriarGeradorXml(TNFSe& n) {
  return TNFSeWClass::Criar<TNFSeW_Prescon>(*this, n);
}
std::unique_ptr<TNFSeRClass> TZAZiNFSeProviderPrescon::CriarLeitorXml(TNFSe& n) {
  return TNFSeRClass::Criar<TNFSeR_Prescon>(*this, n);
}

std::unique_ptr<TZAZiNFSeXWebservice> TZAZiNFSeProviderPrescon::CriarServiceClient(TMetodo metodo) {
  ConferirUrlFamilia(ConfigWebServices(), ConfigGeral().Ambiente, metodo);
  std::string url = EnderecoDoServico(metodo);
  if (metodo == TMetodo::tmConsultarNFSePorRps) {
    // codigoConsulta_ comes from PrepararConsultaNFSeporRps, which therefore has to run before the
    // client is created. The code is encoded so that a character such as "&" or "+" in it stays
    // part of the value.
    url += "?codigo=" + CodificarParametroUrl(codigoConsulta_) + "&nome=xml";
    return std::make_unique<TZAZiNFSeXWebservicePrescon>(owner_, metodo, url, "GET", "text/xml");
  }
  return std::make_unique<TZAZiNFSeXWebservicePrescon>(owner_, metodo, url, "POST", "text/xml");
}

// Writes each line break as &#10;. CR LF is reduced to LF first, so "a\r\nb" gives "a&#10;b" with
// one reference instead of two. The last replacement restores a reference whose "&" was escaped
// earlier. A second pass changes nothing, which matters because GerarRps and GerarMsgDadosEmitir
// both apply it. Text made of blanks alone is returned as it came.
std::string TZAZiNFSeProviderPrescon::TratarQuebraLinha(const std::string& texto) {
  if (core::trimControl(texto).empty()) return texto;
  std::string t = core::replaceAll(core::replaceAll(texto, "\r\n", "\n"), "\r", "\n");
  t = core::replaceAll(t, "\n", "&#10;");
  return core::replaceAll(t, "&amp;#10;", "&#10;");
}

std::string TZAZiNFSeProviderPrescon::GerarRps(TNotaFiscal& nota) { return TratarQuebraLinha(nota.GerarXML()); }

void TZAZiNFSeProviderPrescon::PrepararEmitir(TNFSeEmiteResponse& r) {
  // Every note needs the NFS-e number the provider gave (no RPS is written without it).
  TNotasFiscais& notas = owner_.NotasFiscais;
  // One note without a usable number stops the whole batch before the base class prepares
  // anything. Usable means what prInteiroPositivo accepts, so "0" is refused like an empty number.
  for (std::size_t i = 0; i < notas.Count(); ++i)
    if (!prInteiroPositivo(notas[i].NFSe().Numero))
      return AdicionarErro(r, "X999",
                           "Número da NFSe não informado. Utilize o ConsultarNFSePorFaixa para receber o próximo número "
                           "do provedor.");
  TZAZiNFSeProviderProprio::PrepararEmitir(r);
}

// Without a key the error is recorded and an empty message is returned. The key is tested trimmed
// but sent exactly as stored.
std::string TZAZiNFSeProviderPrescon::GerarMsgDadosEmitir(TNFSeEmiteResponse& r, const std::string& rps) {
  const std::string& token = owner_.Configuracoes.Geral.Emitente.WSChaveAutoriz;
  if (core::trimControl(token).empty()) {
    AdicionarErro(r, "X125", "Emitente.WSChaveAutoriz não informada.");
    return {};
  }
  // The order of the two steps matters: line breaks become &#10; first, then prParametro escapes
  // the whole JSON, so the receiver's XML parser gives back the reference as text and not as a raw
  // line break inside a JSON string.
  return prOperacao("setInvoice", prParametro("strJsonInvoice", TratarQuebraLinha(rps)) + prParametro("strToken", token));
}

// From "Sucesso Nota:123 cod.Autenticação:AB12" the mark "Nota:" gives "123". An absent mark, or
// one with nothing after it, gives an empty text; a repeated mark throws, which
// TratarRetornoEmitir records as an error.
std::string TZAZiNFSeProviderPrescon::PalavraApos(const std::string& texto, const std::string& marca) {
  const std::size_t p = texto.find(marca);
  if (p == std::string::npos) return {};
  // A number or code the answer gives twice is no answer: which of the two the city
  // meant cannot be told.
  if (texto.find(marca, p + marca.size()) != std::string::npos)
    throw EZAZiDFeException("A resposta traz \"" + marca + "\" mais de uma vez; o leiaute o traz uma só vez.");
  // Trimming before the cut lets "Nota: 123" give "123"; otherwise the blank right after the mark
  // would end the word at once.
  const std::string resto = core::trimControl(texto.substr(p + marca.size()));
  return resto.substr(0, resto.find(' '));
}

std::string TZAZiNFSeProviderPrescon::ObterMensagemErro(const std::string& texto) {
  // The code is what stands before the first hyphen, or the whole text when there is none:
  // "S005-texto" is looked up as "S005".
  std::string codigo = texto.substr(0, texto.find('-'));
  std::string numero;
  // DT and NF carry the invoice number right behind them, so "NF123" is split into "NF" and "123"
  // for the message. The rest must be digits or absent, which keeps a text that merely begins with
  // those letters from being read as a sequence error.
  const bool serie = codigo.rfind("DT", 0) == 0 || codigo.rfind("NF", 0) == 0;
  if (serie && (codigo.size() == 2 || codigo.substr(2).find_first_not_of("0123456789") == std::string::npos)) {
    numero = codigo.substr(2);
    codigo = codigo.substr(0, 2);
  }
  if (codigo == "DT")
    return "Erro na sequência das Data onde " + numero +
           " é o número da NF. Verificar com o responsável pela geração do arquivo JSON se data de emissão está de "
           "forma sequencial.";
  if (codigo == "NF")
    return "Erro na sequência das Notas Fiscais onde " + numero +
           " é o número da NF. Verificar com o responsável pela geração do  arquivo JSON se a numeração das notas "
           "fiscais estão de forma sequencial.";
  // Kept out of the table because its text includes a city parameter that is known only at run
  // time.
  if (codigo == "L002")
    return "Erro interno. Entrar em contato com o suporte da Prescon Informaática.(" +
           ConfigGeral().Params.ValorParametro("EmailSuporte") + ")";
  for (const PrCodigo& c : kPrCodigos)
    if (codigo == c.codigo) return c.descricao;
  for (const PrCodigo& c : kPrCampos)
    if (codigo == c.codigo) return std::string("Campo ") + c.descricao + " não encontrado no arquivo JSON";
  // Compared in upper case, so "Erro" and "erro" match as well; the codes above must match
  // exactly.
  if (core::upperAscii(codigo) == "ERRO")
    return "Ocorreu um erro no provedor, sem retorno do motivo. Entre em contato com o provedor.";
  // An unknown code has no description here, but ProcessarMensagemErros still keeps the full
  // answer text in Codigo.
  return {};
}

void TZAZiNFSeProviderPrescon::ProcessarMensagemErros(PR raiz, TNFSeWebserviceResponse& r,
                                                     const std::string& mensagem) {
  // Sorts the answer texts: the forms of success tested below are skipped and any other text
  // becomes an error. With "S003", Codigo is "S003" and Descricao names the DataEmissao member. An
  // empty "retorno" is no error here, so callers that need a value must test for it themselves.
  if (!raiz) return;
  for (PR m = raiz.firstChild(); m; m = m.nextSibling()) {
    std::string n = m.name();
    if (n.find(':') != std::string::npos) n = n.substr(n.find(':') + 1);
    if (n != mensagem) continue;
    PR ret = prFilho(m, "retorno");
    const std::string t = ret ? core::trimControl(ret.text()) : std::string();
    if (t.empty()) continue;
    if (t.rfind("Sucesso", 0) == 0 || t == "Notas canceladas com sucesso") continue;
    // A text that starts like a JSON array of objects or a JSON object is data, not an error code.
    if (t.rfind("[{", 0) == 0 || t.rfind("{\"", 0) == 0) continue;
    // The token and the next number are plain texts without a success word, so they are recognised
    // by their form, and just in the answer of their own operation. The same text in another
    // answer is an error.
    if (mensagem == "getTokenResponse" && t.size() == 32 && t.find(' ') == std::string::npos) continue;
    if (mensagem == "getNextInvoiceResponse" && prInteiroPositivo(t)) continue;
    TNFSeEventoCollectionItem& e = r.Erros.New();
    e.Codigo = t;
    e.Descricao = ObterMensagemErro(t);
  }
}

bool TZAZiNFSeProviderPrescon::Retorno(TNFSeWebserviceResponse& r, const std::string& elemento, const char* codigo,
                                       const char* faltando, std::string& retorno) {
  // Common entry of the SOAP answers. It returns true when the element exists and r holds no
  // error, counting errors recorded before the call. Parsing and the uniqueness checks can throw,
  // so callers keep it inside their try block.
  if (core::trimControl(r.ArquivoRetorno).empty()) {
    AdicionarErro(r, "X201", "WebService retornou um XML vazio.");
    return false;
  }
  // The added element gives the parser a single root even when the answer is bare text or several
  // elements. This relies on TratarXmlRetornado having removed the XML declaration, which is not
  // allowed inside an element.
  pd::XmlDocument d = pd::XmlDocument::parseUntrusted("<grupo>" + r.ArquivoRetorno + "</grupo>");
  // The answer element and its text come once: a second copy refuses the answer.
  leitura::Unicos(d.root(), {elemento});
  // Runs before the text is handed out, so the count at the end already includes the errors found
  // in this answer.
  ProcessarMensagemErros(d.root(), r, elemento);
  PR e = prFilho(d.root(), elemento);
  leitura::Unicos(e, {"retorno"});
  if (!e) {
    AdicionarErro(r, codigo, faltando);
    return false;
  }
  PR ret = prFilho(e, "retorno");
  // An element without "retorno", or with an empty one, gives an empty text and can still end in
  // true.
  retorno = ret ? core::trimControl(ret.text()) : std::string();
  return r.Erros.Count() == 0;
}

void TZAZiNFSeProviderPrescon::TratarRetornoEmitir(TNFSeEmiteResponse& r) {
  // Whatever throws inside, such as a malformed answer or a repeated mark, is recorded as X999 and
  // does not reach the caller.
  try {
    std::string t;
    if (!Retorno(r, "setInvoiceResponse", "X202", "Lista de NFSe não encontrada! (ListaNfse)", t)) return;
    const std::string numero = PalavraApos(t, "Nota:");
    // The answer names no RPS, but each RPS carries its NFS-e number: an answer of a
    // number the message did not carry is of another message (an earlier answer given
    // back), and nothing of it is this message's.
    if (prInteiroPositivo(numero)) {
      const std::vector<std::string> enviados = prNumerosDoLote(r.ArquivoEnvio);
      std::string seu = core::trimControl(numero);
      // Zeros are removed as in prNumerosDoLote, so an answer of "0012" matches a sent "12".
      seu.erase(0, std::min(seu.find_first_not_of('0'), seu.size()));
      // The comparison needs at least one number read from the message; with an empty list the
      // answered number is accepted without it.
      if (!enviados.empty() && std::find(enviados.begin(), enviados.end(), seu) == enviados.end()) {
        AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.",
                      "A resposta é da NFS-e " + core::trimControl(numero) + ", que o RPS enviado não leva (NFS-e " +
                          enviados.front() + ").");
        return;
      }
      // Stores the number as the answer wrote it; the form without zeros serves the comparison
      // alone.
      r.NumeroNota = numero;
    }
    // The mark has accented letters and is compared byte by byte, so it is found because
    // TratarXmlRetornado has already brought the answer to UTF-8.
    r.CodigoVerificacao = PalavraApos(t, "cod.Autenticação:");
    if (!r.NumeroNota.empty() && !r.CodigoVerificacao.empty())
      r.Link = owner_.LinkNFSe(r.NumeroNota, r.CodigoVerificacao, {}, {});
  } catch (const std::exception& e) {
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
  }
}

void TZAZiNFSeProviderPrescon::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) {
  if (core::trimControl(owner_.Configuracoes.Geral.Emitente.WSChaveAutoriz).empty())
    return AdicionarErro(r, "X125", "Emitente.WSChaveAutoriz não informada.");
  if (core::trimControl(r.CodigoVerificacao).empty())
    return AdicionarErro(r, "X117", "Código de Verificação/Validação não informado.");
  // Kept in a member because CriarServiceClient receives just the method and needs the code for
  // the address.
  codigoConsulta_ = core::trimControl(r.CodigoVerificacao);
  // The request is a GET, so no message text may be left over from the caller.
  r.ArquivoEnvio.clear();
}

void TZAZiNFSeProviderPrescon::TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) {
  if (core::trimControl(r.ArquivoRetorno).empty()) return AdicionarErro(r, "X201", "WebService retornou um XML vazio.");
  try {
    pd::XmlDocument d = pd::XmlDocument::parseUntrusted(r.ArquivoRetorno);
    if (!d.root()) return AdicionarErro(r, "X999", "Erro de Conexão: Webservice não retornou informações");
    PR cab = prFilho(d.root(), "NfeCabecario");
    // Tries the second spelling of the header, as the page reader does.
    if (!cab) cab = prFilho(d.root(), "NfeCabecalho");
    // A page that is no NFS-e (the city's page of a code it does not know) gives none.
    if (!cab) return AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
    const std::string numero = core::trimControl(prFilho(cab, "numeroNota").text());
    r.NumeroNota = numero;
    TNotasFiscais& notas = owner_.NotasFiscais;
    // The page gives the NFS-e number, yet the search by RPS fits because each RPS was written
    // with that same number. The pointer is null when the number is empty or no loaded note
    // matches.
    TNotaFiscal* n = numero.empty() ? nullptr : notas.FindByRps(numero);
    const std::string xml = d.root().standaloneXml();
    // Receives the note found or null and returns the note to work with, so n must be replaced by
    // the result before saving.
    n = CarregarXmlNFSe(n, xml);
    if (n) SalvarXmlNfse(*n);
  } catch (const std::exception& e) {
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
  }
}

void TZAZiNFSeProviderPrescon::PrepararConsultaNFSe(TNFSeConsultaNFSeResponse& r) {
  const std::string& token = owner_.Configuracoes.Geral.Emitente.WSChaveAutoriz;
  if (core::trimControl(token).empty()) return AdicionarErro(r, "X125", "Emitente.WSChaveAutoriz não informada.");
  // The next number has no method of its own, so the response is switched to the range query,
  // whose address and send method then carry getNextInvoice.
  r.Metodo = TMetodo::tmConsultarNFSePorFaixa;
  r.ArquivoEnvio = prOperacao("getNextInvoice", prParametro("strToken", token));
}

void TZAZiNFSeProviderPrescon::TratarRetornoConsultaNFSe(TNFSeConsultaNFSeResponse& r) {
  try {
    std::string t;
    if (!Retorno(r, "getNextInvoiceResponse", "X202", "Próximo número da NFSe não encontrado! (getNextInvoiceResponse)", t))
      return;
    r.NumeroNota = t;
    // Retorno lets an empty text through as no error, so a missing number is reported here.
    if (t.empty()) AdicionarErro(r, "X202", "Próximo número da NFSe não encontrado! (getNextInvoiceResponse)");
  } catch (const std::exception& e) {
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
  }
}

void TZAZiNFSeProviderPrescon::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& r) {
  const TInfCancelamento& i = r.InfCancelamento;
  const TEmitenteConfNFSe& e = owner_.Configuracoes.Geral.Emitente;
  // The checks stop at the first missing value, so one call records one error and builds no
  // message.
  if (core::trimControl(i.NumeroNFSe).empty()) return AdicionarErro(r, "X108", "Número da NFSe não informado.");
  if (core::trimControl(i.MotCancelamento).empty())
    return AdicionarErro(r, "X110", "Motivo do Cancelamento não informado.");
  if (core::trimControl(e.WSChaveAutoriz).empty()) return AdicionarErro(r, "X125", "Emitente.WSChaveAutoriz não informada.");
  if (core::trimControl(e.InscMun).empty()) return AdicionarErro(r, "X129", "Emitente.InscMun não informada.");
  // The ordered type keeps the members in the order they are added; the plain nlohmann object
  // would sort them by name.
  nlohmann::ordered_json o = nlohmann::ordered_json::object();
  o["im"] = e.InscMun;
  o["numeroNota"] = i.NumeroNFSe;
  o["motivoCancelamento"] = i.MotCancelamento;
  // The service takes an array even for one invoice, such as
  // [{"im":"123","numeroNota":"45","motivoCancelamento":"erro"}]. dump throws on text that is not
  // valid UTF-8, so the reason must already be in that encoding. prParametro then escapes the
  // quotes for the envelope.
  r.ArquivoEnvio = prOperacao("setCancelNfeOnly", prParametro("strJsonCancelInvoice", nlohmann::ordered_json::array({o}).dump()) +
                                                      prParametro("strToken", e.WSChaveAutoriz));
}

void TZAZiNFSeProviderPrescon::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& r) {
  try {
    std::string t;
    // On false the errors are already in r and RetCancelamento is left untouched.
    if (!Retorno(r, "setCancelNfeOnlyResponse", "X209", "Retorno do Cancelamento não encontrado.", t)) return;
    r.RetCancelamento.MsgCanc = t;
  } catch (const std::exception& e) {
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
    return;
  }
  // A cancellation the municipality confirmed: the invoice's caller marks it cancelled.
  if (r.Erros.Count() == 0) {
    r.RetCancelamento.Sucesso = "Sim";
    r.RetCancelamento.Situacao = "Cancelado";
    // The answer text is not searched for a date, so the time of cancellation comes from the
    // component's clock.
    r.RetCancelamento.DataHora = owner_.Relogio.agora();
  }
}

void TZAZiNFSeProviderPrescon::PrepararGerarToken(TNFSeGerarTokenResponse& r) {
  // Cleared before the checks, so a request that fails does not leave an earlier token in the
  // response.
  r.Token.clear();
  const TEmitenteConfNFSe& e = owner_.Configuracoes.Geral.Emitente;
  if (core::trimControl(e.InscMun).empty()) return AdicionarErro(r, "X129", "Emitente.InscMun não informada.");
  if (core::trimControl(e.WSSenha).empty()) return AdicionarErro(r, "X120", "Emitente.WSSenha não informada.");
  // The one message that carries the password. Both parameters are escaped, so a password with "&"
  // or "<" arrives whole.
  r.ArquivoEnvio = prOperacao("getToken", prParametro("strInscricaoMunicipal", e.InscMun) + prParametro("strSenha", e.WSSenha));
}

void TZAZiNFSeProviderPrescon::TratarRetornoGerarToken(TNFSeGerarTokenResponse& r) {
  try {
    std::string t;
    if (!Retorno(r, "getTokenResponse", "X213", "Não foi retornado nenhum Token.", t)) return;
    r.Token = t;
    // Tested before the key is stored, so an empty answer does not overwrite the key in use. After
    // a good answer the following messages read the new key from the same setting.
    if (t.empty()) return AdicionarErro(r, "X213", "Não foi retornado nenhum Token.");
    // The token is the issuer's authorization key from now on: it is kept with the
    // credentials, which the settings store only protected.
    owner_.Configuracoes.Geral.Emitente.WSChaveAutoriz = t;
  } catch (const std::exception& e) {
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
  }
}

}  // namespace orvane::dfe::nfse
