// SimplISS on its ABRASF services. 1.00: the provider's own SOAP contract, every message
// validated in its "nfse" form and sent with its root in "sis", followed by the issuer's
// web-service user and password; the RPS's service items as "ItensServico". 2.03: the
// ABRASF web-service contract with the escaped pair, batches only asynchronous, the RPS
// sent as written (its Id kept). Both share the family's special-regime codes.
#include "dfe/nfse/providers/simpliss/provider.h"

#include <cctype>
#include <cstdio>

#include "core/text.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/resposta.h"
#include "dfe/nfse/providers/comum/familias_v1.h"
#include "dfe/nfse/providers/comum/familias_v2.h"

namespace orvane::dfe::nfse {

namespace {

// The layout of the 1.00 messages, the service and its data contract (P1, P2).
const char* const kLayoutSimplISS = "http://www.sistema.com.br/Nfse/arquivos/nfse_3.xsd";
const char* const kServicoSimplISS = "http://www.sistema.com.br/Sistema.Ws.Nfse";
const char* const kContratoSimplISS = "http://www.sistema.com.br/Sistema.Ws.Nfse.Cn";
// The ABRASF web-service contract of 2.03.
const char* const kServicoSimplISS203 = "http://nfse.abrasf.org.br";

using RS = TnfseRegimeEspecialTributacao;
// One row ties a regime to the code sent and to the text shown, which begins with that same code.
struct RegimeSimplISS {
  RS regime;
  const char* codigo;
  const char* descricao;
};
// Shared by 1.00 and 2.03 and searched in both directions, so a regime and a code may each appear
// only once: the first match wins. retNenhum has no row on purpose of the lookup below, which
// gives it an empty code.
const RegimeSimplISS kRegimesSimplISS[] = {
    {RS::retMicroempresaMunicipal, "1", "1 - Microempresa municipal"},
    {RS::retEstimativa, "2", "2 - Estimativa"},
    {RS::retSociedadeProfissionais, "3", "3 - Sociedade de profissionais"},
    {RS::retCooperativa, "4", "4 - Cooperativa"},
    {RS::retMicroempresarioIndividual, "5", "5 - Microempresário Individual (MEI)"},
    {RS::retMicroempresarioEmpresaPP, "6", "6 - Microempresário e Empresa de Pequeno Porte (ME EPP)"},
    {RS::retTribFaturamentoVariavel, "7", "7 - Tributação por Faturamento (Variável)"},
    {RS::retFixo, "8", "8 - Fixo"},
    {RS::retIsencao, "9", "9 - Isenção"},
    {RS::retImune, "10", "10 - Imune"},
    {RS::retExigibSuspensaJudicial, "11", "11 - Exigibilidade suspensa por decisão judicial"},
    {RS::retExigibSuspensaAdm, "12", "12 - Exigibilidade suspensa por procedimento administrativo"}};

// A regime without a row gives an empty string, which codigoParaRegimeSimplISS reads back as
// retNenhum with ok true; the round trip therefore holds for "none" as well.
std::string regimeParaCodigoSimplISS(RS t, bool descricao) {
  for (const RegimeSimplISS& r : kRegimesSimplISS)
    if (r.regime == t) return descricao ? r.descricao : r.codigo;
  return {};
}
// Empty is none, and succeeds; any other code outside the table is none, and fails.
RS codigoParaRegimeSimplISS(bool& ok, std::string_view s) {
  // Codes are compared as text, not as numbers: "10" gives retImune, while "01" and "13" match no
  // row and leave ok false. The caller has to look at ok, since retNenhum is returned both for an
  // empty code and for an unknown one.
  const std::string t = core::trimControl(std::string(s));
  ok = true;
  if (t.empty()) return RS::retNenhum;
  for (const RegimeSimplISS& r : kRegimesSimplISS)
    if (core::equalsIgnoreCase(t, r.codigo)) return r.regime;
  ok = false;
  return RS::retNenhum;
}

// ---------------- 1.00 ----------------

using KS = TZAZiTipoCampo;

// The 1.00 writer: the ABRASF 1 layout with the "nfse" prefix on its elements and the service
// items listed one by one.
class TNFSeW_SimplISS : public TNFSeW_ABRASFv1 {
 public:
  using TNFSeW_ABRASFv1::TNFSeW_ABRASFv1;
  std::string NomeClasse() const override { return "TNFSeW_SimplISS"; }
  void Configuracao() override {
    TNFSeW_ABRASFv1::Configuracao();
    // These assignments follow the base call because they replace values the family configures.
    FormatoItemListaServico = TFormatoItemListaServico::filsComFormatacaoSemZeroEsquerda;
    NrOcorrOutrasInformacoes = 0;
    NrOcorrInscEstTomador = 0;
    PrefixoPadrao = "nfse";
  }

 protected:
  // Every item written, in order; above 999 the writer says so once, after them all.
  std::vector<XmlElement> GerarItensServico() override {
    // The items are returned as separate elements, in the order of the note; an empty collection
    // returns an empty vector and no alert.
    std::vector<XmlElement> v;
    const TItemServicoCollection& itens = NFSe.Servico.ItemServico;
    for (std::size_t i = 0; i < itens.Count(); ++i) {
      const TItemServicoCollectionItem& it = itens[i];
      XmlElement x = CriarElemento("ItensServico");
      campo(x, KS::tcStr, "#51", "Descricao", 1, 100, 1, it.Descricao, "Descrição do item");
      campo(x, KS::tcDe2, "#52", "Quantidade", 1, 15, 1, it.Quantidade, "Quantidade do item");
      campo(x, KS::tcDe2, "#53", "ValorUnitario", 1, 15, 1, it.ValorUnitario, "Valor unitário do item");
      v.push_back(x);
    }
    if (itens.Count() > 999)
      alerta("#54", "ItensServico", "", "Número de ocorrências maior que o máximo permitido - Máximo 999");
    return v;
  }
};

// The user block that follows every 1.00 message, the password escaped for XML.
std::string escaparSimplISS(const std::string& s) {
  // Goes through the input once, character by character, so an ampersand that the function itself
  // writes is not escaped again. The five characters handled are ASCII, so the bytes of accented
  // UTF-8 letters pass unchanged.
  std::string r;
  for (char c : s) {
    switch (c) {
      case '&': r += "&amp;"; break;
      case '<': r += "&lt;"; break;
      case '>': r += "&gt;"; break;
      case '"': r += "&quot;"; break;
      case '\'': r += "&#39;"; break;
      default: r += c;
    }
  }
  return r;
}
// The block is assembled as plain text, so both values are escaped, the user as well as the
// password; a raw "&" in either would break the envelope. Its "sis1" prefix is declared by
// declaracoesSimplISS, and the two must stay in step.
std::string dadosUsuarioSimplISS(const TContextoChamada& ctx) {
  return "<sis:pParam><sis1:P1>" + escaparSimplISS(ctx.usuario) + "</sis1:P1><sis1:P2>" + escaparSimplISS(ctx.senha) +
         "</sis1:P2></sis:pParam>";
}
// Both prefixes have to be declared outside the message. "sis1" serves the user block, and "nfse"
// serves the message content, whose own declaration is lost when MensagemEmSisSimplISS replaces
// the root that carried it. The flag makes no difference here.
std::vector<std::string> declaracoesSimplISS(bool) {
  return {std::string("xmlns:sis1=\"") + kContratoSimplISS + "\"", std::string("xmlns:nfse=\"") + kLayoutSimplISS + "\""};
}

// The messages whose root goes in "sis" once validated, and that root.
struct RaizSimplISS {
  TMetodo metodo;
  const char* elemento;
};
// The same six methods that FamiliaSimplISS offers. An operation added there needs its row here as
// well, or its message would travel with the root still in "nfse".
const RaizSimplISS kRaizesSimplISS[] = {{TMetodo::tmRecepcionar, "EnviarLoteRpsEnvio"},
                                        {TMetodo::tmConsultarSituacao, "ConsultarSituacaoLoteRpsEnvio"},
                                        {TMetodo::tmConsultarLote, "ConsultarLoteRpsEnvio"},
                                        {TMetodo::tmConsultarNFSePorRps, "ConsultarNfseRpsEnvio"},
                                        {TMetodo::tmConsultarNFSe, "ConsultarNfseEnvio"},
                                        {TMetodo::tmCancelarNFSe, "CancelarNfseEnvio"}};

// The 1.00 provider. Configuracao fixes the "nfse" prefix and the layout, the writer produces the
// message, ValidarSchema checks it and changes its root, and the client made by CriarServiceClient
// sends it with the user block.
class TZAZiNFSeProviderSimplISS : public TZAZiNFSeProviderFamiliaV1 {
 public:
  explicit TZAZiNFSeProviderSimplISS(TZAZiNFSeX& c) : TZAZiNFSeProviderFamiliaV1(c, FamiliaSimplISS()) {}

  std::string RegimeEspecialTributacaoToStr(RS t) const override { return regimeParaCodigoSimplISS(t, false); }
  RS StrToRegimeEspecialTributacao(bool& ok, std::string_view s) const override {
    return codigoParaRegimeSimplISS(ok, s);
  }
  std::string RegimeEspecialTributacaoDescricao(RS t) const override { return regimeParaCodigoSimplISS(t, true); }

  // The items of the INI form are what the service knows of them: one section each with
  // the description, quantity and unit value; none when the note has no items.
  std::string GerarIni(TNFSe& nfse) override {
    // The base writes the complete INI, and the loop below only filters its lines, so the other
    // sections come out exactly as the base wrote them.
    const std::string t = TZAZiNFSeProviderFamiliaV1::GerarIni(nfse);
    const bool semItens = nfse.Servico.ItemServico.Count() == 0;
    std::string r;
    bool emItens = false;
    // Each line is taken with its line break, so kept lines are copied byte for byte. A last line
    // without a break is also handled: i then jumps to the end of the text and the loop stops.
    for (std::size_t i = 0; i < t.size();) {
      const std::size_t f = t.find('\n', i);
      const std::string linha = t.substr(i, f == std::string::npos ? std::string::npos : f - i + 1);
      i = f == std::string::npos ? t.size() : f + 1;
      // Only a section header changes the state. "[Itens001]" turns it on, because the character
      // at index 6, right after "[Itens", is a digit; a section such as "[ItensX]" turns it off,
      // like any other. The size test comes first so that index 6 exists.
      if (!linha.empty() && linha[0] == '[')
        emItens = linha.size() > 7 && linha.rfind("[Itens", 0) == 0 && std::isdigit(static_cast<unsigned char>(linha[6]));
      // With items, the header and the three known keys survive, while any other key and blank
      // lines inside the section are dropped. Without items, the header goes too, so no empty
      // section is left behind.
      if (emItens && (semItens || (linha[0] != '[' && linha.rfind("Descricao=", 0) != 0 &&
                                   linha.rfind("Quantidade=", 0) != 0 && linha.rfind("ValorUnitario=", 0) != 0)))
        continue;
      r += linha;
    }
    return r;
  }
  bool LerIni(const std::string& ini, TNFSe& nfse) override {
    // A failed read is passed on at once, before any item is touched.
    if (!TZAZiNFSeProviderFamiliaV1::LerIni(ini, nfse)) return false;
    for (std::size_t i = 0; i < nfse.Servico.ItemServico.Count(); ++i) {
      TItemServicoCollectionItem& it = nfse.Servico.ItemServico[i];
      // Starting from a fresh item resets every field that is not copied. The three copied are the
      // same keys GerarIni keeps, so an INI carrying extra item data gives the same note as one
      // written here.
      TItemServicoCollectionItem so;
      so.Descricao = it.Descricao;
      so.Quantidade = it.Quantidade;
      so.ValorUnitario = it.ValorUnitario;
      it = so;
    }
    return true;
  }

 protected:
  void Configuracao() override {
    // The base goes first; what follows overrides its defaults.
    TZAZiNFSeProviderFamiliaV1::Configuracao();
    TConfigGeral& g = ConfigGeral();
    g.Identificador = "id";
    g.UseCertificateHTTP = false;
    g.DetalharServico = true;
    // The two credentials required are the ones dadosUsuarioSimplISS places in P1 and P2.
    g.Autenticacao.RequerLogin = true;
    g.Autenticacao.Credenciais = {credencial::Usuario(), credencial::Senha()};
    g.Particularidades.PermiteMaisDeUmServico = true;
    g.Particularidades.PermiteTagOutrasInformacoes = true;
    // This namespace and the "nfse" prefix set next form the exact start tag that
    // MensagemEmSisSimplISS searches for. Changing either one alone would make each message of
    // kRaizesSimplISS stop with X999.
    SetXmlNameSpace(kLayoutSimplISS);
    ConfigMsgDados().Prefixo = ConfigMsgDados().PrefixoTS = "nfse";
    ConfigMsgDados().DadosCabecalho = GerarDadosCabecalho("");
    TConfigSchemas& s = ConfigSchemas();
    // The list holds pointers to the configuration's own fields, so the assignment in the loop
    // changes the configuration itself. One schema file describes all the messages of this
    // version.
    for (std::string* n : {&s.Recepcionar, &s.ConsultarSituacao, &s.ConsultarLote, &s.ConsultarNFSeRps, &s.ConsultarNFSe,
                           &s.ConsultarNFSePorChave, &s.ConsultarNFSePorFaixa, &s.ConsultarNFSeServicoPrestado,
                           &s.ConsultarNFSeServicoTomado, &s.CancelarNFSe, &s.GerarNFSe, &s.RecepcionarSincrono,
                           &s.SubstituirNFSe})
      *n = "nfse_3.xsd";
    s.Validar = true;
  }
  std::string ServicoNamespace() override { return kServicoSimplISS; }

  // Validated as written; then the root goes in "sis" around the same content. A message
  // whose start or end tag is not where it should be stops here: nothing is sent without it.
  void ValidarSchema(TNFSeWebserviceResponse& r, TMetodo metodo) override {
    // The order matters: the schema describes the "nfse" form, so validation has to see the
    // message before its root changes.
    TZAZiNFSeProviderFamiliaV1::ValidarSchema(r, metodo);
    // A rejected message keeps its original root, and the error already recorded is the one
    // reported.
    if (r.Erros.Count() > 0) return;
    for (const RaizSimplISS& x : kRaizesSimplISS) {
      // Each method has a single row, so the root is replaced at most once; a method without a row
      // leaves the message as validated.
      if (x.metodo != metodo) continue;
      try {
        // If this raises, the assignment does not take place: ArquivoEnvio keeps the validated
        // text, and the failure is recorded as X999 instead of leaving this method.
        r.ArquivoEnvio = MensagemEmSisSimplISS(r.ArquivoEnvio, x.elemento);
      } catch (const std::exception& e) {
        AdicionarErro(r, "X999", e.what());
      }
    }
  }

  std::unique_ptr<TNFSeWClass> CriarGeradorXml(TNFSe& nfse) override {
    return TNFSeWClass::Criar<TNFSeW_SimplISS>(*this, nfse);
  }
  std::unique_ptr<TZAZiNFSeXWebservice> CriarServiceClient(TMetodo metodo) override {
    return CriarTransporteFamilia(owner_, metodo, UrlDoServico(metodo), FamiliaSimplISS(), kServicoSimplISS, "");
  }
};

// ---------------- 2.03 ----------------

class TNFSeW_SimplISS203 : public TNFSeW_ABRASFv2 {
 public:
  using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;
  std::string NomeClasse() const override { return "TNFSeW_SimplISS203"; }
  void Configuracao() override {
    TNFSeW_ABRASFv2::Configuracao();
    // The city's Params choose the decimals of the rate: 2.5 is written 2.5000 with
    // "Aliquota4Casas" and 2.50 without it.
    FormatoAliq = provider_.ConfigGeral().Params.TemParametro("Aliquota4Casas") ? KS::tcDe4 : KS::tcDe2;
    // The table names fields of the writer, not values of one instance, so it can be static and
    // shared; AplicarOcorrencias applies it to this writer, after the base has set its own
    // numbers.
    static const TOcorrenciaEscritor k[] = {
        {&TNFSeW_ABRASFv2::NrOcorrOutrasInformacoes_2, 0}, {&TNFSeW_ABRASFv2::NrOcorrValorDeducoes, 1},
        {&TNFSeW_ABRASFv2::NrOcorrValorPis, 1},            {&TNFSeW_ABRASFv2::NrOcorrValorCofins, 1},
        {&TNFSeW_ABRASFv2::NrOcorrValorInss, 1},           {&TNFSeW_ABRASFv2::NrOcorrValorIr, 1},
        {&TNFSeW_ABRASFv2::NrOcorrValorCsll, 1},           {&TNFSeW_ABRASFv2::NrOcorrValorIss, 1},
        {&TNFSeW_ABRASFv2::NrOcorrOutrasRet, 1},           {&TNFSeW_ABRASFv2::NrOcorrValTotTrib, 1},
        {&TNFSeW_ABRASFv2::NrOcorrAliquota, 1},            {&TNFSeW_ABRASFv2::NrOcorrDescIncond, 1},
        {&TNFSeW_ABRASFv2::NrOcorrDescCond, 1},            {&TNFSeW_ABRASFv2::NrOcorrCodigoPaisServico, 1}};
    AplicarOcorrencias(*this, k, std::size(k));
    // Goes with AjustarTagRps in the provider, which returns the RPS unchanged and so keeps the Id
    // generated here.
    GerarIDRps = true;
  }
};

class TNFSeR_SimplISS203 : public TNFSeR_ABRASFv2 {
 public:
  using TNFSeR_ABRASFv2::TNFSeR_ABRASFv2;
  std::string NomeClasse() const override { return "TNFSeR_SimplISS203"; }

 protected:
  // The service's other information, with its "<br>" marks as line breaks.
  void LerServico(XmlElement no) override {
    // The base reads first, and its result has priority: the text is taken from "Servico" only
    // when OutrasInformacoes is still empty.
    TNFSeR_ABRASFv2::LerServico(no);
    // A null node gives a null element, which the next line turns into a plain return.
    XmlElement s = no ? no.child("Servico") : XmlElement();
    if (!s || !NFSe.OutrasInformacoes.empty()) return;
    const std::string& q = provider_.ConfigGeral().QuebradeLinha;
    // Two steps: the escaped "br" marks become the configured line-break mark, then every such
    // mark becomes CR LF. Marks the service itself wrote in that configured form are therefore
    // converted as well. With no mark configured, the "br" marks are simply removed, and the guard
    // avoids a search for an empty string.
    std::string t = core::replaceAll(Texto(s, "OutrasInformacoes"), "&lt;br&gt;", q);
    if (!q.empty()) t = core::replaceAll(t, q, "\r\n");
    NFSe.OutrasInformacoes = t;
  }
};

// The 2.03 provider. It takes its operations from FamiliaSimplISS203 and uses its own writer and
// reader; only the regime codes are shared with 1.00.
class TZAZiNFSeProviderSimplISS203 : public TZAZiNFSeProviderFamiliaV2 {
 public:
  explicit TZAZiNFSeProviderSimplISS203(TZAZiNFSeX& c)
      : TZAZiNFSeProviderFamiliaV2(c, FamiliaSimplISS203(), "TZAZiNFSeProviderSimplISS203") {}

  std::string RegimeEspecialTributacaoToStr(RS t) const override { return regimeParaCodigoSimplISS(t, false); }
  RS StrToRegimeEspecialTributacao(bool& ok, std::string_view s) const override {
    return codigoParaRegimeSimplISS(ok, s);
  }
  std::string RegimeEspecialTributacaoDescricao(RS t) const override { return regimeParaCodigoSimplISS(t, true); }

 protected:
  void Configuracao() override {
    TZAZiNFSeProviderFamiliaV2::Configuracao();
    TConfigGeral& g = ConfigGeral();
    // Agrees with FamiliaSimplISS203, which has no synchronous batch operation; enabling that
    // service below would offer a call with no entry in the table.
    g.ModoEnvio = TmodoEnvio::meLoteAssincrono;
    // The mark that TNFSeR_SimplISS203::LerServico turns into CR LF when it reads a note back.
    g.QuebradeLinha = "&#xD;&#xA;";
    g.ServicosDisponibilizados.EnviarLoteSincrono = false;
    g.Particularidades.PermiteTagOutrasInformacoes = true;
    using A = TConfigAssinar;
    // The RPS, the batch and the RPS of the single-note call are the documents whose signature is
    // switched on; cancellation is not in this list.
    static const TChaveAssinatura k[] = {&A::Rps, &A::LoteRps, &A::RpsGerarNFSe};
    LigarAssinaturas(ConfigAssinar(), k, std::size(k));
    TConfigWebServices& w = ConfigWebServices();
    w.VersaoDados = w.VersaoAtrib = "2.03";
    ConfigMsgDados().DadosCabecalho = CabecalhoPadrao(kNamespaceABRASF);
    ConfigMsgDados().GerarNSLoteRps = true;
  }
  std::string ServicoNamespace() override { return kServicoSimplISS203; }
  // The RPS goes into the batch as written: its start tag keeps the Id.
  std::string AjustarTagRps(const std::string& rps) override { return rps; }
  // The cancellation as this service writes it: "Confirmacao" and its "DataHoraCancelamento".
  void LerNfseCancelamento(platform::dfe::XmlElement no, TNFSeWebserviceResponse& r) override {
    // Each level is tested before the next one is read, so an answer without "Confirmacao" returns
    // with the response's cancellation fields untouched.
    platform::dfe::XmlElement canc = no ? no.child("NfseCancelamento") : platform::dfe::XmlElement();
    platform::dfe::XmlElement conf = canc ? canc.child("Confirmacao") : platform::dfe::XmlElement();
    if (!conf) return;
    platform::dfe::XmlElement d = conf.child("DataHoraCancelamento");
    r.DataCanc = d ? LerDataResposta(core::trimControl(d.text()), "DataHoraCancelamento") : core::DateTime();
    // The date is the proof of cancellation. A "Confirmacao" without "DataHoraCancelamento" gets
    // the default date, fails this test and leaves SucessoCanc false, with no description set.
    r.SucessoCanc = !r.DataCanc.isEmpty() && r.DataCanc > core::DateTime();
    if (r.SucessoCanc) r.DescSituacao = "Nota Cancelada";
  }
  std::unique_ptr<TNFSeW_ABRASFv2> CriarGerador(TNFSe& nfse) override {
    return TNFSeWClass::Criar<TNFSeW_SimplISS203>(*this, nfse);
  }
  std::unique_ptr<TNFSeRClass> CriarLeitorXml(TNFSe& nfse) override {
    return TNFSeRClass::Criar<TNFSeR_SimplISS203>(*this, nfse);
  }
};

}  // namespace

std::string MensagemEmSisSimplISS(const std::string& mensagem, const std::string& elemento) {
  // The start tag is matched literally, so another attribute, another quote style or another order
  // of attributes counts as not found.
  const std::string abre = "<nfse:" + elemento + " xmlns:nfse=\"" + kLayoutSimplISS + "\">";
  const std::string fecha = "</nfse:" + elemento + ">";
  const std::size_t a = mensagem.find(abre);
  // The end tag is searched only after the start tag. When the start is missing, f takes the same
  // npos, so the single test below covers both cases.
  const std::size_t f = a == std::string::npos ? a : mensagem.find(fecha, a + abre.size());
  if (f == std::string::npos) throw EZAZiDFeException("Mensagem sem o elemento " + elemento + " esperado pelo provedor.");
  // With the start tag at 0 and 80 characters long, and the end tag at 200, 120 characters are
  // copied. Text before the start tag or after the end tag, such as an XML declaration, does not
  // travel.
  return "<sis:" + elemento + ">" + mensagem.substr(a + abre.size(), f - a - abre.size()) + "</sis:" + elemento + ">";
}

// The table of 1.00: for each method, the request element, the SOAP action and the element that
// holds the answer, plus the two functions that add the declarations and the user block.
const TFamiliaSoap& FamiliaSimplISS() {
  using M = TMetodo;
  // The operation's name gives all three texts: "ConsultarNfse" yields the element
  // "sis:ConsultarNfse", an action ending in "/INfseService/ConsultarNfse" and the answer
  // "ConsultarNfseResult".
  auto o = [](M m, const char* op) {
    return TOperacaoSoap{m, std::string("sis:") + op, TFormaCorpo::BrutoDadosUsuario,
                         std::string("{ns}/INfseService/") + op, {std::string(op) + "Result"}};
  };
  // The lambda runs once, on the first call, because the two functions are assigned after the
  // aggregate is built. Later calls return the same object.
  static const TFamiliaSoap f = [&] {
    TFamiliaSoap x{"SimplISS",
                   false,
                   "sis",
                   {o(M::tmRecepcionar, "RecepcionarLoteRps"), o(M::tmConsultarSituacao, "ConsultarSituacaoLoteRps"),
                    o(M::tmConsultarLote, "ConsultarLoteRps"), o(M::tmConsultarNFSePorRps, "ConsultarNfsePorRps"),
                    o(M::tmConsultarNFSe, "ConsultarNfse"), o(M::tmCancelarNFSe, "CancelarNfse")},
                   {tratamento::CorpoSoap, tratamento::RemoverPrefixos}};
    x.declaracoes = declaracoesSimplISS;
    x.cabecalhoDados = dadosUsuarioSimplISS;
    return x;
  }();
  return f;
}

// The table of 2.03. The order of its cleaning steps matters: stray ampersands are repaired before
// the SOAP body is extracted, and the entities are decoded before the steps that work on the
// embedded document's declaration, tags and prefixes, which are still escaped text until then.
const TFamiliaSoap& FamiliaSimplISS203() {
  using M = TMetodo;
  // "ConsultarNfseRps" yields the request element "nfse:ConsultarNfseRpsRequest" and an action
  // ending in "/INfseService/ConsultarNfseRps". The answer's path has two levels: "outputXML",
  // then the response element inside it.
  auto o = [](M m, const char* op, const char* elemento, const char* resposta) {
    return TOperacaoSoap{m, std::string("nfse:") + elemento + "Request", TFormaCorpo::EscapadoPar,
                         std::string("{ns}/INfseService/") + op, {"outputXML", resposta}};
  };
  // The embedded answer is parsed once, where "outputXML" is read: an "&" stays a character,
  // also where the service left it unescaped.
  static const TFamiliaSoap f{
      "SimplISS203",
      false,
      "nfse",
      {o(M::tmRecepcionar, "RecepcionarLoteRps", "RecepcionarLoteRps", "EnviarLoteRpsResposta"),
       o(M::tmGerar, "GerarNfse", "GerarNfse", "GerarNfseResposta"),
       o(M::tmConsultarLote, "ConsultarLoteRps", "ConsultarLoteRps", "ConsultarLoteRpsResposta"),
       o(M::tmConsultarNFSePorFaixa, "ConsultarNfseFaixa", "ConsultarNfseFaixa", "ConsultarNfseFaixaResposta"),
       o(M::tmConsultarNFSePorRps, "ConsultarNfseRps", "ConsultarNfseRps", "ConsultarNfseRpsResposta"),
       o(M::tmConsultarNFSeServicoPrestado, "ConsultarNfseServicoPrestado", "ConsultarNfseServicoPrestado",
         "ConsultarNfseServicoPrestadoResposta"),
       o(M::tmConsultarNFSeServicoTomado, "ConsultarNfseServicoTomado", "ConsultarNfseServicoTomado",
         "ConsultarNfseServicoTomadoResposta"),
       o(M::tmCancelarNFSe, "CancelarNfse", "CancelarNfse", "CancelarNfseResposta"),
       o(M::tmSubstituirNFSe, "SubstituirNfse", "SubstituirNfse", "SubstituirNfseResposta")},
      {tratamento::RepararEComercial, tratamento::CorpoSoap, tratamento::DecodificarEntidades,
       tratamento::RemoverDeclaracao, tratamento::ApertarTags, tratamento::Limpar, tratamento::RemoverPrefixos}};
  return f;
}

std::shared_ptr<TZAZiNFSeXProvider> criarProviderSimplISS(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderSimplISS>(c);
}
std::shared_ptr<TZAZiNFSeXProvider> criarProviderSimplISS203(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderSimplISS203>(c);
}

}  // namespace orvane::dfe::nfse
