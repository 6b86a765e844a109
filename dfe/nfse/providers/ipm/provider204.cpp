/*
 * Turns IPM 2.04 notes into ABRASF 2 messages and the service's answers back into notes, by
 * overriding steps of the shared ABRASF writer, reader, web service and provider. On the way out,
 * a message's content moves into a "net:" operation element and leaves with Basic credentials. On
 * the way back, the web service rewrites the service's own error texts as ABRASF message lists,
 * and the provider drops the "item" wrapper before the base class reads the answer. The DANFSE
 * takes another path: PrepararObterDANFSE leaves the path in FPath and CriarServiceClient appends
 * it to the address, so the preparation has to come first.
 */
#include "dfe/nfse/providers/ipm/provider204.h"
#include "dfe/common/json.h"

#include <cctype>
#include <nlohmann/json.hpp>

#include "core/text.h"
#include "dfe/nfse/abrasf/reader_v2.h"
#include "dfe/nfse/codes/arquivos.h"
#include "dfe/nfse/abrasf/writer_v2.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familia_soap.h"
#include "dfe/nfse/providers/ipm/gravar_xml.h"
#include "dfe/nfse/providers/ipm/provider.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::nfse {

namespace {

class TNFSeW_IPM204 : public TNFSeW_ABRASFv2 {
 public:
  using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;
  std::string NomeClasse() const override { return "TNFSeW_IPM204"; }
  void Configuracao() override {
    TNFSeW_ABRASFv2::Configuracao();
    FormatoAliq = K::tcDe2;
    NrOcorrInformacoesComplemetares = 0;
    NrOcorrCodigoPaisTomador = -1;
    TagTomador = "TomadorServico";
    NrOcorrtpOper = 0;
    NrOcorrindDest = -1;
    GerarDest = GerargReeRepRes = false;
  }
  bool GerarXml() override {
    // Runs before the occurrence settings below, so that nothing the base configuration sets can
    // overwrite them.
    Configuracao();
    // Version 2.04: the description, municipality and municipal code in their second
    // positions, written when they have a value.
    NrOcorrCodTribMun_1 = NrOcorrDiscriminacao_1 = NrOcorrCodigoMunic_1 = -1;
    NrOcorrCodTribMun_2 = NrOcorrDiscriminacao_2 = NrOcorrCodigoMunic_2 = 0;
    const bool r = TNFSeW_ABRASFv2::GerarXml();
    const TIBSCBSDPS& g = NFSe.IBSCBS;
    // The group is appended only when the declaration carries something for it: a recipient's
    // name, the property's cCIB, CEP or foreign postal code, or a CST other than cstNenhum. It
    // goes under the root after the base has built the document, so it comes after everything the
    // base wrote there.
    if (!g.dest.xNome.empty() || !g.imovel.cCIB.empty() || !g.imovel.ender.CEP.empty() ||
        !g.imovel.ender.endExt.cEndPost.empty() || g.valores.trib.gIBSCBS.CST != TCSTIBSCBS::cstNenhum)
      if (XmlElement raiz = Document().root()) Anexar(raiz, GerarIBSCBSNacional(g));
    return r;
  }

 protected:
  // The service closed by the IPM IBS/CBS group when the NFS-e part gives a reducer or a
  // base, or the RPS's IBS/CBS is classified (its own figures then fill the group).
  XmlElement GerarServico() override {
    XmlElement s = TNFSeW_ABRASFv2::GerarServico();
    const TIBSCBSNfse& f = NFSe.infNFSe.IBSCBS;
    if (s && (f.pRedutor > 0 || f.valores.vBC > 0 || TemGrupoIBSCBSIPM(NFSe))) {
      // The group builder is a free function that knows nothing of this writer, so it gets two
      // callbacks: one makes elements in this document, the other writes amounts through campo in
      // the tcDe2 format. Both capture this, and w lasts only for this call.
      TEscritaGrupoIPM w;
      w.elemento = [this](const char* nome) { return CriarElemento(nome); };
      w.de2 = [this](XmlElement pai, const char* tag, int max, double v) { campo(pai, K::tcDe2, "#1", tag, 1, max, 1, v); };
      Anexar(s, GerarGrupoIBSCBSIPM(NFSe, w));
    }
    return s;
  }
  // The base group, with indFinal "1" for a final consumer and "2" otherwise.
  XmlElement GerarIBSCBSNacional(const TIBSCBSDPS& ibscbs) override {
    XmlElement e = TNFSeW_ABRASFv2::GerarIBSCBSNacional(ibscbs);
    // The base may return no group, or one without indFinal. In either case f is null and nothing
    // is changed.
    if (XmlElement f = e ? e.child("indFinal") : XmlElement()) f.setText(ibscbs.indFinal == TindFinal::ifSim ? "1" : "2");
    return e;
  }
};

// An NFS-e the service wraps in "item" is read as the one it holds; its cancellation,
// substitution and link beside it. The service's escaped "&#13;" is a line break.
class TNFSeR_IPM204 : public TNFSeR_ABRASFv2 {
 public:
  using TNFSeR_ABRASFv2::TNFSeR_ABRASFv2;
  std::string NomeClasse() const override { return "TNFSeR_IPM204"; }
  bool LerXml() override {
    // Done on the raw text, before the parsing: there "a&amp;#13;b" would decode to the literal
    // characters "a&#13;b", and the line break would show up as text in the note.
    Arquivo = core::trimControl(core::replaceAll(Arquivo, "&amp;#13;", "\r\n"));
    return TNFSeR_ABRASFv2::LerXml();
  }
  bool LerXmlNfse(XmlElement raiz) override {
    // A missing element counts as read, not as a failure, and leaves the note as it was.
    if (!raiz) return true;
    // Reset before the reading, so that a withholding value already in NFSe is not taken for one
    // given by this answer.
    NFSe.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stNenhum;
    XmlElement no = raiz.child("item") ? raiz.child("item") : raiz;
    XmlElement nfse = no.child("Nfse");
    // The direct child is preferred, then a "Nfse" at any depth; when there is none, the element
    // itself is read as the note.
    if (!nfse) nfse = no.find("Nfse");
    LerInfNfse(nfse ? nfse : no);
    // Cancellation and substitution are looked up from raiz, not from no: they stand beside
    // "item", so a search inside it would miss them.
    LerNfseCancelamento(raiz);
    LerNfseSubstituicao(raiz);
    LerCampoLink();
    return true;
  }
};

// Makes a list with a single message, in the form the ABRASF answer steps read. An absent code or
// text arrives here as an empty string and still gets its element.
std::string ipm204Mensagem(const std::string& codigo, const std::string& texto) {
  platform::dfe::XmlDocument d;
  platform::dfe::XmlElement m = d.createRoot("ListaMensagemRetorno", "").addChild("MensagemRetorno");
  m.addChild("Codigo", codigo);
  m.addChild("Mensagem", texto);
  m.addChild("Correcao", "");
  return d.toString(false, false);
}

}  // namespace

std::string TZAZiNFSeXWebserviceIPM204::TratarRetornoIPM204(const std::string& resposta) {
  // Tested before any trimming or entity decoding, which would alter the bytes of the file.
  if (resposta.find("%PDF-") != std::string::npos) return resposta;
  const std::string t = core::trimControl(resposta);
  // After trimming, a leading brace selects the JSON path: {"retorno":{"code":12,"msg":"x"}}
  // becomes a message with Codigo 12 and Mensagem x. JSON that does not parse, or has no object
  // "retorno", gives an empty answer.
  if (!t.empty() && t.front() == '{') {
    try {
      const nlohmann::json o = leitura::Json(t);
      if (!o.contains("retorno") || !o["retorno"].is_object()) return {};
      const nlohmann::json& r = o["retorno"];
      auto texto = [&](const char* m) {
        if (!r.contains(m) || r[m].is_null()) return std::string();
        // A value that is not a string is written as its JSON text, so the number 12 gives "12"; a
        // missing or null member gives an empty string.
        return r[m].is_string() ? r[m].get<std::string>() : r[m].dump();
      };
      return ipm204Mensagem(texto("code"), texto("msg"));
    } catch (const std::exception&) {
      return {};
    }
  }
  // The accented letters' names decoded and every "&" that opens no reference escaped:
  // a raw "&" of a text (or one the decoding above left bare) would stop the reading.
  std::string x =
      tratamento::EscaparEComercialSolto(tratamento::DecodificarEntidades(TratarRetornoABRASFv2(resposta, true)));
  // Only a "msg" that directly follows the opening "retorno" marks the service's own error form.
  // Any other XML goes on as it is. If the parsing below fails, x keeps its text and is returned
  // too.
  if (x.find("<retorno><msg>") != std::string::npos) {
    try {
      platform::dfe::XmlDocument d = platform::dfe::XmlDocument::parseUntrusted(x);
      platform::dfe::XmlElement r = d.root().name() == "retorno" ? d.root() : d.root().find("retorno");
      auto texto = [&](const char* nome) {
        // Looks at direct children only, ignores case in their names and takes the first match, so
        // "code" may come before or after "msg".
        for (platform::dfe::XmlElement c = r ? r.firstChild() : platform::dfe::XmlElement(); c; c = c.nextSibling())
          if (core::equalsIgnoreCase(c.name(), nome)) return core::trimControl(c.text());
        return std::string();
      };
      x = ipm204Mensagem(texto("code"), texto("msg"));
    } catch (const std::exception&) {
    }
  }
  return core::trimControl(x);
}

std::string TZAZiNFSeXWebserviceIPM204::TratarXmlRetornado(const std::string& resposta) {
  // The SOAP envelope comes off first, so that the tests for a PDF, a brace or "retorno" see the
  // service's own text.
  return TratarRetornoIPM204(ExtrairCorpoSoap(resposta));
}

void TZAZiNFSeXWebserviceIPM204::DefinirCabecalhos(std::vector<std::pair<std::string, std::string>>& headers) {
  // The new header is appended, not replaced, so an Authorization already in the list, in whatever
  // case, is removed first; otherwise the request would carry two. erase returns the next
  // position, which is why the iterator advances only when nothing is erased.
  for (auto it = headers.begin(); it != headers.end();)
    it = core::equalsIgnoreCase(it->first, "Authorization") ? headers.erase(it) : it + 1;
  const TEmitenteConfNFSe& e = owner_.Configuracoes.Geral.Emitente;
  headers.emplace_back("Authorization", TZAZiNFSeXWebserviceIPM101::AutorizacaoBasic(e.WSUser, e.WSSenha));
}

std::string TZAZiNFSeXWebserviceIPM204::Chamar(TOperacaoABRASFv2 op, const std::string&, const std::string& mensagem) {
  using O = TOperacaoABRASFv2;
  // One row per operation: the element holding the content in the ABRASF message, which also names
  // the operation and the action; whether homologation adds the test mark; and the element
  // expected in the answer.
  struct Operacao {
    O op;
    const char* elemento;
    bool teste;
    const char* resposta;
  };
  // The test mark is on for the operations that issue or substitute notes. The queries and the
  // cancellation go without it, in homologation as well.
  static const Operacao kOperacoes[] = {
      {O::Recepcionar, "EnviarLoteRpsEnvio", true, "EnviarLoteRpsResposta"},
      {O::RecepcionarSincrono, "EnviarLoteRpsSincronoEnvio", true, "EnviarLoteRpsSincronoResposta"},
      {O::GerarNFSe, "GerarNfseEnvio", true, "GerarNfseResposta"},
      {O::ConsultarLote, "ConsultarLoteRpsEnvio", false, "ConsultarLoteRpsResposta"},
      {O::ConsultarNFSePorRps, "ConsultarNfseRpsEnvio", false, "ConsultarNFSePorRpsResposta"},
      {O::ConsultarNFSePorFaixa, "ConsultarNfseFaixaEnvio", false, "ConsultarNfseFaixaResposta"},
      {O::ConsultarNFSeServicoPrestado, "ConsultarNfseServicoPrestadoEnvio", false,
       "ConsultarNfseServicoPrestadoResposta"},
      {O::Cancelar, "CancelarNfseEnvio", false, "CancelarNfseResposta"},
      {O::SubstituirNFSe, "SubstituirNfseEnvio", true, "SubstituirNfseResposta"}};
  for (const Operacao& o : kOperacoes) {
    if (o.op != op) continue;
    // Only the content of the message's element is kept, as the "net:" element takes its place. In
    // homologation GerarNFSe thus sends
    // <net:GerarNfseEnvio><EnvioTeste>1</EnvioTeste>...</net:GerarNfseEnvio>.
    std::string conteudo = ExtrairConteudoTag(mensagem, o.elemento, false, false);
    if (o.teste && owner_.Configuracoes.WebServices.Ambiente == TZAZiTipoAmbiente::taHomologacao)
      conteudo = "<EnvioTeste>1</EnvioTeste>" + conteudo;
    const std::string corpo = std::string("<net:") + o.elemento + ">" + conteudo + "</net:" + o.elemento + ">";
    return Executar(std::string(kNamespaceServicoIPM) + "#" + o.elemento, corpo, {"return", o.resposta},
                    {std::string("xmlns:net=\"") + kNamespaceServicoIPM + "\""});
  }
  // Reached when the operation has no row in the table. The call must not return, since the
  // function has no value to give after it.
  NaoImplementado(NomeAcao(op));
}

std::shared_ptr<TZAZiNFSeXProvider> criarProviderIPM204(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderIPM204>(c);
}

void TZAZiNFSeProviderIPM204::Configuracao() {
  // The base settings come first, and the lines below change only what differs in 2.04.
  TZAZiNFSeProviderABRASFv2::Configuracao();
  TConfigGeral& g = ConfigGeral();
  g.UseCertificateHTTP = false;
  g.UseAuthorizationHeader = true;
  // Two characters, a backslash and the letter n, not a line break.
  g.QuebradeLinha = "\\n";
  g.Identificador.clear();
  g.ConsultaPorFaixaPreencherNumNfseFinal = true;
  g.Autenticacao.RequerLogin = true;
  g.Autenticacao.Credenciais = {credencial::Usuario(), credencial::Senha()};
  g.ServicosDisponibilizados.ConsultarServicoTomado = false;
  g.ServicosDisponibilizados.ObterDANFSE = true;
  TConfigWebServices& w = ConfigWebServices();
  w.VersaoDados = w.VersaoAtrib = "2.04";
  w.AtribVerLote.clear();
  ConfigMsgDados().GerarPrestadorLoteRps = true;
  TConfigSchemas& s = ConfigSchemas();
  // A single schema file covers the messages of all these operations, so each name points to it.
  for (std::string* n : {&s.Recepcionar, &s.ConsultarLote, &s.ConsultarNFSeRps, &s.ConsultarNFSePorFaixa,
                         &s.ConsultarNFSeServicoPrestado, &s.ConsultarNFSeServicoTomado, &s.CancelarNFSe,
                         &s.GerarNFSe, &s.RecepcionarSincrono, &s.SubstituirNFSe})
    *n = "nfse_rt.xsd";
  s.Validar = true;
}

std::unique_ptr<TNFSeWClass> TZAZiNFSeProviderIPM204::CriarGeradorXml(TNFSe& nfse) {
  return TNFSeWClass::Criar<TNFSeW_IPM204>(*this, nfse);
}

std::unique_ptr<TNFSeRClass> TZAZiNFSeProviderIPM204::CriarLeitorXml(TNFSe& nfse) {
  return TNFSeRClass::Criar<TNFSeR_IPM204>(*this, nfse);
}

std::unique_ptr<TZAZiNFSeXWebservice> TZAZiNFSeProviderIPM204::CriarServiceClient(TMetodo metodo) {
  TConfigGeral& g = ConfigGeral();
  const std::string url = EnderecoDoServico(metodo);
  // The DANFSE goes with the client certificate and without the credentials; the SOAP
  // services the other way round.
  const bool danfse = metodo == TMetodo::tmObterDANFSE;
  // These flags live in the provider's shared configuration and outlast the call. Both are
  // therefore set on every creation: set only for the DANFSE, they would still hold for the next
  // SOAP request.
  g.UseCertificateHTTP = danfse;
  g.UseAuthorizationHeader = !danfse;
  // FPath is the one PrepararObterDANFSE filled for the current key.
  if (danfse) return std::make_unique<TZAZiNFSeXWebserviceIPM>(owner_, metodo, url + FPath, "GET", "application/json");
  return std::make_unique<TZAZiNFSeXWebserviceIPM204>(owner_, metodo, url, "POST", "text/xml");
}

void TZAZiNFSeProviderIPM204::ValidarSchema(TNFSeWebserviceResponse& r, TMetodo metodo) {
  // A DANFSE request holds a URL path in place of an XML message, so there is nothing to check
  // against a schema.
  if (metodo != TMetodo::tmObterDANFSE) TZAZiNFSeProviderABRASFv2::ValidarSchema(r, metodo);
}

namespace {

bool brancoIPM204(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

// Every `primeira`, blanks, `segunda` of the text written as `resultado`: one pass over
// the text, however long the blanks between the tags.
std::string juntarTagsIPM204(const std::string& t, std::string_view primeira, std::string_view segunda,
                             std::string_view resultado) {
  std::string s;
  s.reserve(t.size());
  std::size_t i = 0;
  for (std::size_t p; (p = t.find(primeira, i)) != std::string::npos;) {
    // q skips the blanks after the first tag and stops at the end of the text at the latest, a
    // position compare still accepts. For example, "<CompNfse> <item><Nfse>" becomes
    // "<CompNfse><Nfse>".
    std::size_t q = p + primeira.size();
    while (q < t.size() && brancoIPM204(t[q])) ++q;
    if (t.compare(q, segunda.size(), segunda) == 0) {
      s.append(t, i, p - i).append(resultado);
      i = q + segunda.size();
    } else {
      // Without the second tag, the text is copied up to the end of the first one only. The blanks
      // after it stay for the next copy, so text that does not match comes out unchanged.
      s.append(t, i, p + primeira.size() - i);
      i = p + primeira.size();
    }
  }
  return s.append(t, i, std::string::npos);
}

// "<CompNfse><item>" ... "</item></CompNfse>" (blanks between the tags allowed) without the item.
std::string semItemIPM204(const std::string& t) {
  // The inner call joins the opening tags and the outer one the closing tags. Only bare tags
  // match, without prefix or attributes, and an answer without "item" passes through unchanged.
  return juntarTagsIPM204(juntarTagsIPM204(t, "<CompNfse>", "<item>", "<CompNfse>"), "</item>", "</CompNfse>",
                          "</CompNfse>");
}

}  // namespace

void TZAZiNFSeProviderIPM204::TratarRetornoEmitir(TNFSeEmiteResponse& r) {
  // Has to come before the base call, which reads the notes from ArquivoRetorno. The three query
  // answers below follow the same order.
  r.ArquivoRetorno = semItemIPM204(r.ArquivoRetorno);
  TZAZiNFSeProviderABRASFv2::TratarRetornoEmitir(r);
}
void TZAZiNFSeProviderIPM204::TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r) {
  r.ArquivoRetorno = semItemIPM204(r.ArquivoRetorno);
  TZAZiNFSeProviderABRASFv2::TratarRetornoConsultaLoteRps(r);
}
void TZAZiNFSeProviderIPM204::TratarRetornoConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse& r) {
  r.ArquivoRetorno = semItemIPM204(r.ArquivoRetorno);
  TZAZiNFSeProviderABRASFv2::TratarRetornoConsultaNFSeporFaixa(r);
}
void TZAZiNFSeProviderIPM204::TratarRetornoConsultaNFSeServicoPrestado(TNFSeConsultaNFSeResponse& r) {
  r.ArquivoRetorno = semItemIPM204(r.ArquivoRetorno);
  TZAZiNFSeProviderABRASFv2::TratarRetornoConsultaNFSeServicoPrestado(r);
}

void TZAZiNFSeProviderIPM204::PrepararObterDANFSE(TNFSeObterDANFSEResponse& r) {
  const std::string chave = core::trimControl(r.ChaveNFSe);
  if (chave.empty()) return AdicionarErro(r, "X118", "Chave da NFSe não informada.");
  // The key becomes part of the request's path, so only letters and digits are accepted: "12/3" or
  // "12?x" would change the address. The cast is needed because isalnum is undefined for negative
  // char values, such as the bytes of accented letters.
  for (char c : chave)
    if (!std::isalnum(static_cast<unsigned char>(c))) return AdicionarErro(r, "X118", "Chave da NFSe inválida: " + chave);
  FPath = "/danfse/" + chave;
  r.Metodo = TMetodo::tmObterDANFSE;
  // The GET has no body, so the path stands as the request's text: the key ABC123 gives
  // "/danfse/ABC123".
  r.ArquivoEnvio = FPath;
}

// The own layout's reading: the service's refusals reach the caller as it words them.
void TZAZiNFSeProviderIPM204::TratarRetornoObterDANFSE(TNFSeObterDANFSEResponse& r) {
  // This provider does not derive from the own layout's, so it calls the static reader and passes
  // itself as the provider that saves the PDF.
  TZAZiNFSeProviderIPM::LerRespostaDANFSE(*this, r);
}

void TZAZiNFSeProviderIPM204::PrepararEmitir(TNFSeEmiteResponse& r) {
  // The user and password go as Basic: nothing is sent without both.
  const TEmitenteConfNFSe& e = owner_.Configuracoes.Geral.Emitente;
  // A value made only of blanks counts as missing. Each refusal returns before the base
  // preparation, so the response holds the error and no message is built.
  if (core::trimControl(e.WSUser).empty()) return AdicionarErro(r, "X119", "Emitente.WSUser não informado.");
  if (core::trimControl(e.WSSenha).empty()) return AdicionarErro(r, "X120", "Emitente.WSSenha não informada.");
  TZAZiNFSeProviderABRASFv2::PrepararEmitir(r);
}

}  // namespace orvane::dfe::nfse
