// NFSeBrasil: an RPC-encoded SOAP service ("tm_lote_rps_service") that knows the emitter
// by municipality, CNPJ and a validation hash instead of a client certificate; the batch
// goes as CDATA (escaped in the test send), the queries and the cancellation as a bare
// number, each beside "DadosUsuario"; the answers in its own "RespostaLoteRps" (status,
// protocol, errors, warnings, the NFS-e). The RPS has no namespace, the taker's contact in
// the taker and the observations in the service; the NFS-e comes with Brazilian numbers,
// day-first dates and a year-month competence.
#include <cmath>

#include "core/text.h"
#include "dfe/common/errors.h"
#include "dfe/common/leitura.h"
#include "dfe/nfse/codes/conversao.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/model/dinheiro.h"
#include "dfe/nfse/providers/comum/familias_v1.h"

namespace orvane::dfe::nfse {

namespace {

using KB = TZAZiTipoCampo;

// Used in two places that must agree: the envelope attributes built in chamar, which the xsi:type
// attributes of the call rely on, and the batch namespace that PrepararEmitir extends.
constexpr const char* kXsiBrasil = "http://www.w3.org/2001/XMLSchema-instance";
constexpr const char* kXsdBrasil = "http://www.w3.org/2001/XMLSchema";
constexpr const char* kSoapEncBrasil = "http://schemas.xmlsoap.org/soap/encoding/";

// ---------------- the RPS ----------------

class TNFSeW_NFSeBrasil : public TNFSeW_ABRASFv1 {
 public:
  using TNFSeW_ABRASFv1::TNFSeW_ABRASFv1;
  std::string NomeClasse() const override { return "TNFSeW_NFSeBrasil"; }
  // The base settings are applied first so that the assignments below win. Most of these values
  // act only later: GerarTomador, for one, hands NrOcorrEmailTomador and NrOcorrFoneTomador to
  // campo when it writes those fields.
  void Configuracao() override {
    TNFSeW_ABRASFv1::Configuracao();
    FormatoAliq = KB::tcDe2;
    NrOcorrInscEstTomador = 0;
    NrOcorrComplTomador = NrOcorrFoneTomador = NrOcorrEmailTomador = 1;
    NrOcorrAliquota = NrOcorrValorDeducoes = NrOcorrValorPis = NrOcorrValorCofins = NrOcorrValorInss = NrOcorrValorIr =
        NrOcorrValorCsll = NrOcorrValorIss = NrOcorrOutrasRet = NrOcorrDescIncond = NrOcorrDescCond = 1;
    NrOcorrBaseCalc = NrOcorrValLiq = NrOcorrOptanteSN = NrOcorrIncentCult = NrOcorrValorISSRetido_1 =
        NrOcorrValorISSRetido_2 = -1;
  }
  // "Rps" without namespace or prefix; the items are not folded into the description.
  bool GerarXml() override {
    // Alerts and document are emptied before building, so one writer can run twice without mixing
    // the second RPS with what the first left behind.
    clearAlerts();
    document_.clear();
    document_.createRoot("Rps", "");
    Anexar(document_.root(), GerarInfRps());
    // The result is true on every path that returns, so it tells the caller nothing about alerts
    // raised while the fields were written.
    return true;
  }

 protected:
  // The RPS Id is its number as written.
  void GerarIdRps() override { NFSe.InfID.ID = NFSe.IdentificacaoRps.Numero; }

  // Children come out in call order: the values group first, then the table rows from top to
  // bottom, then the municipality of the service. Moving a row moves its element in the XML.
  XmlElement GerarServico() override {
    XmlElement e = CriarElemento("Servico");
    Anexar(e, GerarValores());
    using L = TLinhaXml<TNFSeW_NFSeBrasil>;
    using V = L::Valor;
    using W = TNFSeW_NFSeBrasil;
    // The table is static and shared by every writer, so the lambdas capture nothing and receive
    // the writer as w. A row that captured this would keep pointing at the first instance. The
    // observations are the note's OutrasInformacoes, which the reader's LerServico fills back from
    // the same tag.
    static const std::vector<L> linhas = {
        {"ItemListaServico", KB::tcStr, nullptr, 1, 5, &W::NrOcorrItemListaServico, 0, "#29", "",
         [](W& w) -> V { return FormatarItemServico(w.NFSe.Servico.ItemListaServico, w.FormatoItemListaServico); }, {}},
        {"CodigoTributacaoMunicipio", KB::tcStr, nullptr, 1, 20, nullptr, 0, "#31", "",
         [](W& w) -> V { return w.NFSe.Servico.CodigoTributacaoMunicipio; }, {}},
        {"CodigoCnae", KB::tcStr, nullptr, 1, 7, nullptr, 1, "#30", "", [](W& w) -> V { return digitsOf(w.NFSe.Servico.CodigoCnae); }, {}},
        {"Discriminacao", KB::tcStr, nullptr, 1, 2000, nullptr, 1, "#32", "",
         [](W& w) -> V { return w.TrocarQuebraLinha(w.NFSe.Servico.Discriminacao); }, {}},
        {"Observacoes", KB::tcStr, nullptr, 1, 2000, nullptr, 0, "#33", "",
         [](W& w) -> V { return w.TrocarQuebraLinha(w.NFSe.OutrasInformacoes); }, {}},
    };
    Escrever(e, linhas);
    GerarMunicipioServico(e);
    return e;
  }

  XmlElement GerarTomador() override {
    const TDadosTomador& t = NFSe.Tomador;
    // The group is left out only when document, name, street, phone and e-mail are all empty. A
    // taker known by nothing but a municipal registration therefore gets no Tomador element.
    if (t.IdentificacaoTomador.CpfCnpj.empty() && t.RazaoSocial.empty() && t.Endereco.Endereco.empty() &&
        t.Contato.Telefone.empty() && t.Contato.Email.empty())
      return {};
    XmlElement e = CriarElemento("Tomador");
    // A foreign taker (UF "EX") is written without the identification group even if a document is
    // filled in. For the others, either the document or the municipal registration is enough to
    // bring it.
    if (t.Endereco.UF != "EX" &&
        (!t.IdentificacaoTomador.CpfCnpj.empty() || !t.IdentificacaoTomador.InscricaoMunicipal.empty()))
      Anexar(e, GerarIdentificacaoTomador());
    campo(e, KB::tcStr, "#38", "RazaoSocial", 1, 115, 0, t.RazaoSocial, "Razão social ou Nome");
    Anexar(e, GerarEnderecoTomador());
    campo(e, KB::tcStr, "#47", "Email", 1, 80, NrOcorrEmailTomador, t.Contato.Email, "Endereço de E-mail");
    // Punctuation is dropped before the length check: "(11) 98765-4321" becomes "11987654321",
    // which just fits the limit of 11.
    campo(e, KB::tcStr, "#46", "Telefone", 1, 11, NrOcorrFoneTomador, digitsOf(t.Contato.Telefone), "Telefone");
    return e;
  }

  XmlElement GerarEnderecoTomador() override {
    const TEndereco& a = NFSe.Tomador.Endereco;
    // Complemento takes no part in this test, so an address holding nothing but a complement is
    // treated as empty and no Endereco is written.
    if (a.Endereco.empty() && a.Numero.empty() && a.Bairro.empty() && a.CodigoMunicipio.empty() && a.UF.empty() &&
        a.CEP.empty())
      return {};
    XmlElement e = CriarElemento("Endereco");
    campo(e, KB::tcStr, "#39", "Endereco", 1, 125, 0, a.Endereco, "Logradouro");
    campo(e, KB::tcStr, "#40", "Numero", 1, 10, 0, a.Numero, "Número do Logradouro");
    campo(e, KB::tcStr, "#41", "Complemento", 1, 60, NrOcorrComplTomador, a.Complemento, "Complemento");
    campo(e, KB::tcStr, "#42", "Bairro", 1, 60, 0, a.Bairro, "Bairro");
    campo(e, KB::tcStr, "#43", "CodigoMunicipio", 1, 7, 0, a.CodigoMunicipio, "Código IBGE do município");
    campo(e, KB::tcStr, "#44", "Uf", 1, 2, 0, a.UF, "Sigla da UF");
    // The field takes exactly 8 characters, so the hyphen has to go first: "01310-100" becomes
    // "01310100".
    campo(e, KB::tcStr, "#45", "Cep", 8, 8, 0, digitsOf(a.CEP), "CEP");
    return e;
  }
};

// ---------------- the reader ----------------

// A Brazilian amount: with a comma, the dots are thousands separators and the comma the
// decimal point; without one, "." is the decimal point. A currency sign in front is no
// part of the number. Empty reads 0; a text that is no number makes the answer unreadable.
double NumeroBrasil(std::string t, std::string_view nome) {
  t = core::trimControl(t);
  if (t.rfind("R$", 0) == 0) t = core::trimControl(t.substr(2));
  // With a comma, "R$ 1.234,56" loses its sign above, then its dot, and reaches the parser as
  // "1234.56". Without a comma nothing is rewritten, so "1.234" reads as a little over one, not as
  // one thousand two hundred and thirty-four.
  if (t.find(',') != std::string::npos) {
    std::string s;
    for (char c : t)
      if (c != '.') s += c == ',' ? '.' : c;
    t = s;
  }
  return leitura::Decimal(t, nome);
}

// "DD/MM/YYYY" (a time after it allowed); the ISO form is read too. Blank or all-zero text
// reads the empty date; any other text that is no date makes the document or the answer
// unreadable, the element named.
core::DateTime DataBrasilLida(const std::string& texto, std::string_view nome) { return leitura::DataResposta(texto, nome); }

// A code of the document: empty gives the table's value for it, a text outside the table
// makes the document unreadable.
template <class F>
auto CodigoLido(const std::string& texto, std::string_view nome, F conv) {
  bool ok = false;
  const auto v = conv(ok, texto);
  // Both conditions are needed: an unknown but blank text passes with whatever conv returned,
  // while an unknown text with content is refused and quoted in the message.
  if (!ok && !core::trimControl(texto).empty())
    throw EZAZiDFeException("Conteúdo inválido para um código em " + std::string(nome) + ": " + core::trimControl(texto));
  return v;
}

// LerXml prepares the state and picks the path by document type. For an NFS-e, lerNfseBrasil finds
// the Nfse group and LerInfNfse fills the note, calling LerServico (which calls LerValores) and
// LerTomador on the way. All of them write into the shared NFSe, so their order decides which
// value stays when two elements feed one field.
class TNFSeR_NFSeBrasil : public TNFSeR_ABRASFv1 {
 public:
  using TNFSeR_ABRASFv1::TNFSeR_ABRASFv1;
  std::string NomeClasse() const override { return "TNFSeR_NFSeBrasil"; }

  bool LerXml() override {
    // Set before any reading, because linhas uses it for each multi-line text.
    quebraLinha_ = provider_.ConfigGeral().QuebradeLinha;
    if (core::trimControl(Arquivo).empty()) throw EZAZiDFeException("Arquivo xml não carregado.");
    CarregarIniParamsTab(true);
    platform::dfe::XmlDocument d = CarregarDocumento();
    if (!d.root()) throw EZAZiDFeException("Arquivo xml vazio.");
    tpXML = DefinirTipoXml(Arquivo);
    // The note is emptied before it is filled, since several readers below leave a field alone
    // when its element is missing and an older value would survive there. The document type is
    // stored after the clearing for the same reason.
    NFSe.Clear();
    Alertas.clear();
    NFSe.tpXML = tpXML;
    const bool r = tpXML == TtpXML::txmlNFSe ? lerNfseBrasil(d.root()) : LerXmlRps(d.root());
    // Has to follow the reading above, as it works on the description that was just loaded.
    LerItensDaDiscriminacao(NFSe.Servico.Discriminacao);
    return r;
  }

 protected:
  void LerInfNfse(XmlElement no) override {
    XmlElement g = Grupo(no, "InfNfse");
    // Without an InfNfse group the note stays as LerXml cleared it and no error is raised here.
    if (!g) return;
    NFSe.Numero = Texto(g, "Numero");
    NFSe.CodigoVerificacao = Texto(g, "CodigoVerificacao");
    NFSe.DataEmissao = DataBrasilLida(Texto(g, "DataEmissao"), "DataEmissao");
    NFSe.NfseSubstituida = Texto(g, "NfseSubstituida");
    NFSe.IdentificacaoRps.Numero = Texto(g, "NumeroRps");
    // The answer gives only the RPS number, so series and type are fixed: any NFS-e read through
    // here gets series "1" and type RPS, whatever the RPS was sent with.
    NFSe.IdentificacaoRps.Serie = "1";
    NFSe.IdentificacaoRps.Tipo = TTipoRPS::trRPS;
    NFSe.DataEmissaoRps = DataBrasilLida(Texto(g, "DataEmissaoRps"), "DataEmissaoRps");
    const std::string natureza = Texto(g, "NaturezaOperacao");
    // An absent code skips the conversion, leaving the field at the value it had after clearing.
    if (!natureza.empty()) NFSe.NaturezaOperacao = StrToNaturezaOperacao(natureza);
    // Joins a tag to one of the provider's own conversions, passed as a pointer to member. The tag
    // serves both to find the text and to name the element if CodigoLido refuses it.
    auto codigo = [&](const char* nome, auto conv) {
      return CodigoLido(Texto(g, nome), nome, [&](bool& k, const std::string& t) { return (provider_.*conv)(k, t); });
    };
    NFSe.RegimeEspecialTributacao =
        codigo("RegimeEspecialTributacao", &IZAZiNFSeXProvider::StrToRegimeEspecialTributacao);
    NFSe.OptanteSimplesNacional = codigo("OptanteSimplesNacional", &IZAZiNFSeXProvider::StrToSimNao);
    NFSe.IncentivadorCultural = codigo("IncentivadorCultural", &IZAZiNFSeXProvider::StrToSimNao);
    // A year and a month ("202403"): the month's first day; any other text makes the
    // document unreadable.
    // Blank or all zeros leaves the competence out.
    const std::string comp = Texto(g, "Competencia");
    // "202403" gives year 2024 and month 3, stored as 1 March 2024. "2024-03" contains a
    // non-digit, so the year becomes 0 and the text is refused, as is "202413" for its month.
    // Digits after the sixth are ignored: "20240315" also gives 1 March.
    if (comp.find_first_not_of('0') != std::string::npos) {
      const int ano = comp.size() >= 6 && comp.find_first_not_of("0123456789") == std::string::npos
                          ? leitura::Inteiro(comp.substr(0, 4), "Competencia")
                          : 0;
      // The month is cut out only once the year was accepted. On a text shorter than four
      // characters substr(4, 2) would throw its own out-of-range error instead of the message
      // below.
      const int mes = ano ? leitura::Inteiro(comp.substr(4, 2), "Competencia") : 0;
      if (ano <= 1900 || mes < 1 || mes > 12)
        throw EZAZiDFeException("Conteúdo inválido para uma competência em Competencia: \"" + comp + "\"");
      NFSe.Competencia = core::DateTime::fromCivil(ano, mes, 1);
    }
    // Read before LerServico on purpose of order: an Observacoes element inside the service
    // replaces this value, and swapping the two calls would reverse which one stays.
    NFSe.OutrasInformacoes = linhas(Texto(g, "OutrasInformacoes"));
    LerServico(g);
    NFSe.ValorCredito = NumeroBrasil(Texto(g, "ValorCredito"), "ValorCredito");
    if (XmlElement p = Grupo(g, "PrestadorServico")) {
      if (XmlElement i = Grupo(p, "IdentificacaoPrestador")) {
        // The tag is looked for as "CNPJ" first and as "Cnpj" when that one is missing or empty.
        NFSe.Prestador.IdentificacaoPrestador.CpfCnpj = Documento(Texto(i, "CNPJ").empty() ? Texto(i, "Cnpj") : Texto(i, "CNPJ"));
        NFSe.Prestador.IdentificacaoPrestador.InscricaoMunicipal = Texto(i, "InscricaoMunicipal");
      }
      NFSe.Prestador.RazaoSocial = Texto(p, "RazaoSocial");
      NFSe.Prestador.NomeFantasia = Texto(p, "NomeFantasia");
      LerEnderecoPrestador(p, "Endereco");
      if (XmlElement c = Grupo(p, "Contato")) {
        NFSe.Prestador.Contato.Telefone = Texto(c, "Telefone");
        NFSe.Prestador.Contato.Email = Texto(c, "Email");
      }
    }
    LerTomador(g);
    LerIntermediarioServico(g);
    LerOrgaoGerador(g);
    LerConstrucaoCivil(g);
  }

  void LerServico(XmlElement no) override {
    XmlElement g = Grupo(no, "Servico");
    if (!g) return;
    TDadosServico& s = NFSe.Servico;
    LerValores(g);
    s.ItemListaServico = NormatizarItemListaServico(Texto(g, "ItemListaServico"));
    // The description from the component's own list has priority, looked up with the normalised
    // item code. The text in the document is used only when that list has nothing for the code.
    s.xItemListaServico = ObterDescricaoServico(s.ItemListaServico);
    if (s.xItemListaServico.empty()) s.xItemListaServico = Texto(g, "DescricaoItemListaServico");
    s.CodigoCnae = Texto(g, "CodigoCnae");
    s.CodigoTributacaoMunicipio = Texto(g, "CodigoTributacaoMunicipio");
    s.Discriminacao = linhas(Texto(g, "Discriminacao"));
    // The test is for the element, not for its text, so even an empty Observacoes overwrites the
    // observations read earlier in LerInfNfse.
    if (g.child("Observacoes")) NFSe.OutrasInformacoes = linhas(Texto(g, "Observacoes"));
    s.CodigoMunicipio = Texto(g, "CodigoMunicipio");
    const int mun = Inteiro(g, "MunicipioPrestacaoServico");
    // Zero, which also covers a missing code, leaves the municipality's name untouched. The state
    // returned by the lookup is not kept.
    if (mun > 0) {
      std::string uf, nome;
      ObterNomeMunicipio(mun, uf, nome);
      s.MunicipioPrestacaoServico = nome;
    }
  }

  void LerValores(XmlElement no) override {
    XmlElement g = Grupo(no, "Valores");
    if (!g) return;
    TValores& v = NFSe.Servico.Valores;
    struct Campo {
      const char* tag;
      double TValores::*campo;
    };
    // Pairs each tag with the field it fills, because the spellings differ: "ValorPIS" goes to
    // ValorPis and "AliquotaServicos" to Aliquota. A new amount needs only a new row.
    static const Campo campos[] = {
        {"ValorServicos", &TValores::ValorServicos},
        {"ValorDeducoes", &TValores::ValorDeducoes},
        {"ValorPIS", &TValores::ValorPis},
        {"ValorCOFINS", &TValores::ValorCofins},
        {"ValorINSS", &TValores::ValorInss},
        {"ValorIR", &TValores::ValorIr},
        {"ValorCSLL", &TValores::ValorCsll},
        {"ValorISS", &TValores::ValorIss},
        {"OutrasRetencoes", &TValores::OutrasRetencoes},
        {"BaseCalculo", &TValores::BaseCalculo},
        {"AliquotaServicos", &TValores::Aliquota},
        {"ValorISSRetido", &TValores::ValorIssRetido},
        {"ValorDescontoCondicionado", &TValores::DescontoCondicionado},
        {"ValorDescontoIncondicionado", &TValores::DescontoIncondicionado},
    };
    // A missing tag gives empty text, which NumeroBrasil reads as 0, so each field of the table is
    // assigned and none keeps an old amount.
    for (const Campo& c : campos) v.*c.campo = NumeroBrasil(Texto(g, c.tag), c.tag);
    v.IssRetido = CodigoLido(Texto(g, "ISSRetido"), "ISSRetido",
                             [&](bool& k, const std::string& t) { return provider_.StrToSituacaoTributaria(k, t); });
    // Rounded to four decimals: 1234.56789 becomes 1234.5679. A result of zero, be it absent or
    // too small to survive the rounding, does not overwrite ValorLiquidoNfse.
    const double liquido = std::round(NumeroBrasil(Texto(g, "ValorLiquidoNFSe"), "ValorLiquidoNFSe") * 10000) / 10000;
    if (liquido != 0) v.ValorLiquidoNfse = liquido;
    // Computed here from the amounts just read, so this must stay below the loop. Only the five
    // federal withholdings count; ISS and OutrasRetencoes are not part of it.
    v.RetencoesFederais = somaDinheiro({v.ValorPis, v.ValorCofins, v.ValorInss, v.ValorIr, v.ValorCsll});
    // Only the two discounts come off the service value: 1000 with discounts of 50 and 20 gives
    // 930. The deductions are not subtracted.
    v.ValorTotalNotaFiscal = restoDinheiro(v.ValorServicos, {v.DescontoCondicionado, v.DescontoIncondicionado});
  }

  void LerTomador(XmlElement no) override {
    XmlElement t = Grupo(no, "TomadorServico");
    if (!t) return;
    if (XmlElement i = Grupo(t, "IdentificacaoTomador")) {
      XmlElement cc = Grupo(i, "CpfCnpj");
      std::string doc = Texto(cc, "Cpf");
      // The CPF has priority, and the CNPJ is used only when no CPF text was found. Both end in
      // the same CpfCnpj field.
      if (doc.empty()) doc = Texto(cc, "Cnpj");
      NFSe.Tomador.IdentificacaoTomador.CpfCnpj = Documento(doc);
      NFSe.Tomador.IdentificacaoTomador.InscricaoMunicipal = Texto(i, "InscricaoMunicipal");
      NFSe.Tomador.IdentificacaoTomador.InscricaoEstadual = Texto(i, "InscricaoEstadual");
    }
    NFSe.Tomador.RazaoSocial = Texto(t, "RazaoSocial");
    LerEnderecoTomador(t);
    XmlElement c = Grupo(t, "Contato");
    // Without a Contato group, phone and e-mail are looked for directly in the taker, which is
    // where GerarTomador writes them in the RPS.
    if (!c) c = t;
    NFSe.Tomador.Contato.Telefone = Texto(c, "Telefone");
    NFSe.Tomador.Contato.Email = Texto(c, "Email");
  }

 private:
  std::string linhas(const std::string& t) const {
    // With no line-break mark configured the text is returned unchanged; otherwise each mark
    // becomes a CR LF pair.
    return quebraLinha_.empty() ? t : core::replaceAll(t, quebraLinha_, "\r\n");
  }
  // The CompNfse child, else the root; its Nfse; the cancellation and substitution
  // beside it even without one.
  bool lerNfseBrasil(XmlElement raiz) {
    XmlElement comp = Grupo(raiz, "CompNfse");
    XmlElement inicio = comp ? comp : raiz;
    if (XmlElement nfse = Grupo(inicio, "Nfse")) LerInfNfse(nfse);
    LerNfseCancelamento(inicio);
    LerNfseSubstituicao(inicio);
    LerCampoLink();
    // True even when no Nfse was found, so a caller that needs a note has to look at the fields
    // themselves, such as the number.
    return true;
  }
};

// ---------------- the transport ----------------

struct TOperacaoBrasil {
  // The key of the table. chamar searches by it, and a method without a row is refused before
  // anything is sent.
  TMetodo metodo;
  // Written with its "urn:" prefix, which chamar binds on the envelope. It need not match the end
  // of acao: the test send has testarLoteRPSRequest here and testarLoteRPS there.
  const char* elemento;
  const char* campo;
  bool tipado;  // the field carries xsi:type="xsd:string"
  bool cdata;   // the message as CDATA, else escaped
  const char* acao;
  const char* caminho;  // the answer's element under "return" (empty: "return" itself)
};

// The emission answers are taken from "return" by the provider, which makes a plain text
// there an error instead of a success.
const TOperacaoBrasil kOperacoesBrasil[] = {
    {TMetodo::tmRecepcionar, "urn:tm_lote_rps_service.importarLoteRPS", "xml", true, true,
     "urn:loterpswsdl#tm_lote_rps_service.importarLoteRPS", ""},
    {TMetodo::tmTeste, "urn:tm_lote_rps_service.testarLoteRPSRequest", "xml", true, false,
     "urn:loterpswsdl#tm_lote_rps_service.testarLoteRPS", ""},
    {TMetodo::tmConsultarLote, "urn:tm_lote_rps_service.consultarLoteRPS", "protocolo", false, false,
     "urn:loterpswsdl#tm_lote_rps_service.consultarLoteRPS", ""},
    {TMetodo::tmConsultarNFSePorRps, "urn:tm_lote_rps_service.consultarRPS", "numeroRPS", false, false,
     "urn:loterpswsdl#tm_lote_rps_service.consultarRPS", ""},
    {TMetodo::tmConsultarNFSe, "urn:tm_lote_rps_service.consultarNFSE", "numeroNFSE", false, false,
     "urn:loterpswsdl#tm_lote_rps_service.consultarNFSE", "ConsultarNfseResposta"},
    {TMetodo::tmCancelarNFSe, "urn:tm_lote_rps_service.cancelarNFSE", "numeroNFSE", false, false,
     "urn:loterpswsdl#tm_lote_rps_service.cancelarNFSE", "ConsultarNfseResposta"},
};

// Every "&" that starts no entity becomes "&amp;"; the entities stay as written.
std::string EscaparEComercialBrasil(const std::string& t) {
  std::string r;
  r.reserve(t.size());
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (t[i] != '&') {
      r += t[i];
      continue;
    }
    std::size_t j = i + 1;
    if (j < t.size() && t[j] == '#') ++j;
    while (j < t.size() && std::isalnum(static_cast<unsigned char>(t[j]))) ++j;
    // What follows the "&" must be letters or digits, optionally after a "#", up to a ";". So
    // "&lt;" and "&#233;" stay, while "A&B", "&;" and "&#;" get their "&" escaped. Only the form
    // counts: "&foo;" passes as an entity too.
    const bool entidade = j < t.size() && t[j] == ';' && j > i + 1 && !(j == i + 2 && t[i + 1] == '#');
    // Just the "&" is consumed here. The characters examined with j are copied by the next turns
    // of the loop.
    r += entidade ? "&" : "&amp;";
  }
  return r;
}

// The public methods ignore their first argument and differ only in the TMetodo they hand to
// chamar, where the call is built, sent and unpacked. What varies between operations lives in
// kOperacoesBrasil, so a change to one of them usually belongs there.
class TZAZiNFSeXWebserviceNFSeBrasil : public TZAZiNFSeXWebserviceSoap11 {
 public:
  TZAZiNFSeXWebserviceNFSeBrasil(TZAZiNFSeX& owner, TMetodo metodo, std::string url)
      : TZAZiNFSeXWebserviceSoap11(owner, metodo, std::move(url), "POST", "text/xml") {}

  std::string Recepcionar(const std::string&, const std::string& m) override { return chamar(TMetodo::tmRecepcionar, m); }
  std::string TesteEnvio(const std::string&, const std::string& m) override { return chamar(TMetodo::tmTeste, m); }
  // For the queries and the cancellation, m is no XML but the bare number that the provider's
  // Preparar methods put in ArquivoEnvio.
  std::string ConsultarLote(const std::string&, const std::string& m) override { return chamar(TMetodo::tmConsultarLote, m); }
  std::string ConsultarNFSePorRps(const std::string&, const std::string& m) override {
    return chamar(TMetodo::tmConsultarNFSePorRps, m);
  }
  std::string ConsultarNFSe(const std::string&, const std::string& m) override { return chamar(TMetodo::tmConsultarNFSe, m); }
  std::string Cancelar(const std::string&, const std::string& m) override { return chamar(TMetodo::tmCancelarNFSe, m); }

  // Who sends: the municipality, the emitter's CNPJ and its validation hash.
  std::string DadosUsuario() const {
    const TGeralConfNFSe& g = owner_.Configuracoes.Geral;
    std::string cnpj;
    // Keeps the digits only, so "12.345.678/0001-90" is sent as "12345678000190".
    for (char c : g.Emitente.CNPJ)
      if (c >= '0' && c <= '9') cnpj += c;
    // Values are escaped because this text is joined straight into the SOAP body. The xsi and xsd
    // prefixes it uses are declared by chamar, so the fragment is not valid alone.
    auto campo = [](const char* n, const std::string& v) {
      return std::string("<") + n + " xsi:type=\"xsd:string\">" + Escapar(v) + "</" + n + ">";
    };
    return "<DadosUsuario>" + campo("codMunicipio", std::to_string(g.CodigoMunicipio())) + campo("cnpjPrestador", cnpj) +
           campo("hashValidador", core::lowerAscii(g.Emitente.WSChaveAcesso)) + "</DadosUsuario>";
  }

 protected:
  std::string TratarXmlRetornado(const std::string& resposta) override {
    std::string t = ExtrairCorpoSoap(tratamento::FormaUtf8(resposta));
    // Decoding turns a document that came as escaped text into real markup. The steps below depend
    // on it: an inner XML declaration, CDATA mark or prefix could not be found while still
    // escaped.
    t = tratamento::DecodificarEntidades(t);
    t = tratamento::RemoverDeclaracao(tratamento::RemoverDeclaracao(t));
    t = tratamento::RemoverCdata(t);
    t = tratamento::ApertarTags(t);
    t = tratamento::RemoverPrefixos(t);
    return tratamento::Limpar(t);
  }
  // The hash goes in lower case: masked in that form too.
  std::string Mascarar(const std::string& texto) const override {
    std::string t = TZAZiNFSeXWebserviceSoap11::Mascarar(texto);
    const std::string h = core::lowerAscii(core::trimControl(owner_.Configuracoes.Geral.Emitente.WSChaveAcesso));
    // Texts under three characters are skipped, which covers a hash that is not set; replacing so
    // short a text would blot out unrelated parts of the log.
    if (h.size() >= 3) t = core::replaceAll(t, h, "********");
    return t;
  }

 private:
  // Builds the RPC call from the operation's row, sends it and returns the document held in the
  // answer's "return". The result is either XML or a plain text wrapped in "return" again, a form
  // that AjustarRespostaLote later turns into an error.
  std::string chamar(TMetodo m, const std::string& mensagem) {
    const TOperacaoBrasil* op = nullptr;
    for (const TOperacaoBrasil& o : kOperacoesBrasil)
      if (o.metodo == m) op = &o;
    if (!op) throw EZAZiDFeException("Serviço não implementado para este provedor.");
    msgOrig_ = mensagem;
    const std::string campo = op->campo;
    // For a batch query with protocol 123, the operation element holds a "protocolo" field with
    // 123, followed by DadosUsuario as its sibling. The field must be closed before DadosUsuario,
    // which is an argument of its own.
    const std::string corpo = std::string("<") + op->elemento + " soapenv:encodingStyle=\"" + kSoapEncBrasil + "\"><" +
                              campo + (op->tipado ? " xsi:type=\"xsd:string\">" : ">") +
                              (op->cdata ? Cdata(mensagem) : Escapar(mensagem)) + "</" + campo + ">" + DadosUsuario() +
                              "</" + op->elemento + ">";
    // Binds the prefixes used inside the body: urn for the operation element, xsi and xsd for the
    // typed fields. The body names them without declaring them, so dropping one breaks the
    // message.
    const std::vector<std::string> ns{"xmlns:urn=\"urn:loterpswsdl\"", std::string("xmlns:xsi=\"") + kXsiBrasil + "\"",
                                      std::string("xmlns:xsd=\"") + kXsdBrasil + "\""};
    std::string t = Executar(op->acao, corpo, {}, ns);
    // Checked before the content is taken out, so that a SOAP fault is reported as such and not as
    // an answer lacking its "return".
    VerificarFalhaSoap(t);
    // The document the service wrote in "return" (its text, or its markup), with every
    // bare "&" of it escaped; a plain text stays in its "return".
    std::string doc = conteudoRetorno(t);
    doc = EscaparEComercialBrasil(doc);
    // The first non-blank character decides: anything but "<" counts as a plain message, and so
    // does an empty answer, which comes back as an empty "return".
    if (core::trimControl(doc).empty() || core::trimControl(doc).front() != '<') return "<return>" + doc + "</return>";
    // Only the operations with a path in the table go one level deeper; the others return the
    // document whole.
    return *op->caminho ? CaminharResposta(doc, {op->caminho}) : doc;
  }
  static std::string conteudoRetorno(const std::string& t) {
    pd_xml::XmlDocument d;
    try {
      // Text that cannot be parsed is reported with the same exception type as an answer without
      // "return", so callers can treat both as an unreadable answer.
      d = pd_xml::XmlDocument::parseUntrusted(t);
    } catch (const std::exception& e) {
      throw EZAZiNFSeRespostaIlegivel(std::string("Resposta do webservice recusada: ") + e.what());
    }
    std::vector<pd_xml::XmlElement> pilha{d.root()};
    while (!pilha.empty()) {
      pd_xml::XmlElement e = pilha.back();
      pilha.pop_back();
      const std::string n = e.name();
      // Accepts "return" with or without a prefix. The 7 is the length of ":return", and asking
      // for more than 7 characters makes sure there is a prefix: "ns1:return" matches, "noreturn"
      // does not.
      if (n == "return" || (n.size() > 7 && n.compare(n.size() - 7, 7, ":return") == 0)) {
        // Without child elements the content is the text itself; otherwise the children are
        // serialised one after another and joined, without the "return" around them.
        if (!e.firstChild()) return e.text();
        std::string r;
        for (pd_xml::XmlElement c = e.firstChild(); c; c = c.nextSibling()) r += c.standaloneXml();
        return r;
      }
      // The stack hands back the last child first, so among sibling branches the later one is
      // searched first. This matters only if an answer held more than one "return".
      for (pd_xml::XmlElement c = e.firstChild(); c; c = c.nextSibling()) pilha.push_back(c);
    }
    throw EZAZiNFSeRespostaIlegivel("A resposta do webservice não tem o elemento return.");
  }
};

// ---------------- the provider ----------------

class TZAZiNFSeProviderNFSeBrasil : public TZAZiNFSeProviderFamiliaV1 {
 public:
  explicit TZAZiNFSeProviderNFSeBrasil(TZAZiNFSeX& c) : TZAZiNFSeProviderFamiliaV1(c, FamiliaNFSeBrasil()) {}

 protected:
  void Configuracao() override {
    TZAZiNFSeProviderFamiliaV1::Configuracao();
    TConfigGeral& g = ConfigGeral();
    // Certificate use is switched off both for the connection and as a requirement. The credential
    // asked for instead is the access key, the WSChaveAcesso that DadosUsuario sends as
    // hashValidador.
    g.UseCertificateHTTP = false;
    g.ConsultaSitLote = false;
    g.Autenticacao.RequerCertificado = false;
    g.Autenticacao.RequerChaveAcesso = true;
    g.Autenticacao.Credenciais = {credencial::ChaveAcesso("Chave hash")};
    g.ServicosDisponibilizados.ConsultarSituacao = false;
    g.ServicosDisponibilizados.TestarEnvio = true;
    ConfigMsgDados().Prefixo = "xs";
    ConfigMsgDados().ConsultarNFSe.DocElemento = "ConsultarNfsePorRpsEnvio";
    ConfigWebServices().AtribVerLote = "versao=\"1\"";
    // The queries and the cancellation send a bare number, which is no XML document that a schema
    // could check.
    ConfigSchemas().Validar = false;
  }
  // The schema address of the environment: the city table's XMLNameSpace, else the
  // provider's address of that environment.
  void AposCarregarURL() override {
    const bool producao = ConfigGeral().Ambiente == TZAZiTipoAmbiente::taProducao;
    std::string ns = (producao ? ConfigWebServices().Producao : ConfigWebServices().Homologacao).XMLNameSpace;
    if (ns.empty())
      ns = producao ? "http://www.nfsebrasil.net.br/nfse/rps/xsd/rps.xsd"
                    : "http://homologacao.nfsebrasil.net.br/nfse/rps/xsd/rps.xsd";
    SetXmlNameSpace(ns);
  }
  std::unique_ptr<TNFSeWClass> CriarGeradorXml(TNFSe& nfse) override {
    return TNFSeWClass::Criar<TNFSeW_NFSeBrasil>(*this, nfse);
  }
  std::unique_ptr<TNFSeRClass> CriarLeitorXml(TNFSe& nfse) override {
    return TNFSeRClass::Criar<TNFSeR_NFSeBrasil>(*this, nfse);
  }
  std::unique_ptr<TZAZiNFSeXWebservice> CriarServiceClient(TMetodo metodo) override {
    return std::make_unique<TZAZiNFSeXWebserviceNFSeBrasil>(owner_, metodo, UrlDoServico(metodo));
  }

  void PrepararEmitir(TNFSeEmiteResponse& r) override {
    // Synchronous and single sending are refused here, before any message is built. Refusals are
    // collected rather than returned one at a time, so the caller may get several from one call.
    if (r.ModoEnvio == TmodoEnvio::meLoteSincrono || r.ModoEnvio == TmodoEnvio::meUnitario)
      AdicionarErro(r, "X001", "Serviço não implementado pelo Provedor.");
    const int n = static_cast<int>(owner_.NotasFiscais.Count());
    if (n == 0) AdicionarErro(r, "X002", "Nenhum RPS adicionado ao componente.");
    if (n > r.MaxRps)
      AdicionarErro(r, "X003", "Conjunto de RPS transmitidos (máximo de " + std::to_string(r.MaxRps) +
                                   " RPS) excedido. Quantidade atual: " + std::to_string(n));
    // The one exit for the checks above: 60 RPS against a MaxRps of 50 stop here with X003, and no
    // request is generated.
    if (r.Erros.Count() > 0) return;
    TNFSeParamsResponse p;
    p.TagEnvio = ConfigMsgDados().LoteRps.DocElemento;
    AplicarNamespace(ConfigMsgDados().LoteRps, p);
    // Wherever the namespace is declared, the schema instance's is too.
    if (!p.NameSpace.empty()) p.NameSpace += std::string(" xmlns:xsi=\"") + kXsiBrasil + "\"";
    std::string lista;
    if (!MontarListaRps(r, ConfigAssinar().Rps, lista)) return;
    p.Xml = lista;
    // Taken after the schema instance was appended to NameSpace, so that LoteRps declares both.
    // Copied earlier, it would lack xmlns:xsi.
    p.NameSpace2 = ConfigMsgDados().GerarNSLoteRps ? p.NameSpace : std::string();
    // This literal is what LoteRps carries, not the "1" of AtribVerLote set in Configuracao. The
    // leading space is required, because the attributes are simply joined one after another.
    p.Versao = " versao=\"1.00\"";
    const std::string& id = ConfigGeral().Identificador;
    // The Id attribute appears only if an identifier name is configured: with "Id" and batch 15 it
    // reads Id="15". The batch number is escaped by hand since it goes into raw attribute text.
    p.IdAttr = id.empty() ? std::string() : " " + id + "=\"" + MensagemXml::escapar(core::trimControl(r.NumeroLote)) + "\"";
    GerarMsgDadosEmitir(r, p);
    // Must follow GerarMsgDadosEmitir, which is what fills ArquivoEnvio.
    owner_.NotasFiscais.XMLLoteOriginal = r.ArquivoEnvio;
  }

  void GerarMsgDadosEmitir(TNFSeEmiteResponse& r, TNFSeParamsResponse& p) override {
    MensagemXml m;
    // The test send puts the RPS list straight under the root, with no LoteRps, number or count,
    // and declares the namespace on that root. The asynchronous batch leaves the root bare and
    // declares it on LoteRps through NameSpace2.
    if (r.ModoEnvio != TmodoEnvio::meLoteAssincrono) {
      m.abrir(p.Prefixo + p.TagEnvio, p.NameSpace).bruto(p.Xml).fechar(p.Prefixo + p.TagEnvio);
      r.ArquivoEnvio = m.texto();
      return;
    }
    const TEmitenteConfNFSe& e = owner_.Configuracoes.Geral.Emitente;
    m.abrir(p.TagEnvio)
        .abrir("LoteRps", " codMunicipio=\"" + std::to_string(owner_.Configuracoes.Geral.CodigoMunicipio()) + "\"" +
                              p.Versao + p.NameSpace2 + p.IdAttr)
        .elemento(p.Prefixo2 + "NumeroLote", core::trimControl(r.NumeroLote))
        .elemento(p.Prefixo2 + "Cnpj", Digitos(e.CNPJ));
    // Called between the two chains because it takes the builder as an argument. Its place keeps
    // the municipal registration after Cnpj and before QuantidadeRps.
    GetInscMunicipal(m, e.InscMun, p.Prefixo2);
    m.elemento(p.Prefixo2 + "QuantidadeRps", std::to_string(owner_.NotasFiscais.Count()))
        .abrir(p.Prefixo2 + "ListaRps")
        .bruto(p.Xml)
        .fechar(p.Prefixo2 + "ListaRps")
        .fechar("LoteRps")
        .fechar(p.TagEnvio);
    r.ArquivoEnvio = m.texto();
  }

  // The batch's receipt; an answer that is no RespostaLoteRps is the service's error.
  void TratarRetornoEmitir(TNFSeEmiteResponse& r) override {
    if (core::trimControl(r.ArquivoRetorno).empty()) {
      AdicionarErro(r, "X201", "WebService retornou um XML vazio.");
      return;
    }
    // After this step a refusal in plain text has the same shape as a regular receipt, so the code
    // below needs one path for both.
    r.ArquivoRetorno = AjustarRespostaLote(r.ArquivoRetorno);
    pd_xml::XmlDocument d = LerResposta(r);
    if (d.empty()) return;
    pd_xml::XmlElement resp = respostaLote(d.root());
    ProcessarMensagemErros(resp, r, "erros", "erro");
    r.Situacao = Texto(resp, "status");
    r.Protocolo = Texto(resp, "protocolo");
    // A protocol without a single digit counts as none. Cleared here, it then triggers X101 below
    // for a real batch.
    if (Digitos(r.Protocolo).empty()) r.Protocolo.clear();
    // A batch received without refusals carries its protocol; without one nothing could be
    // queried. The test send issues nothing and has none.
    if (r.ModoEnvio != TmodoEnvio::meTeste && r.Erros.Count() == 0 && r.Protocolo.empty())
      AdicionarErro(r, "X101", "Número do Protocolo não informado.", "Consulte o lote ou o RPS antes de reenviar.");
    // Set last, after X101 may have been added; computed earlier it would report success for a
    // batch without a protocol.
    r.Sucesso = r.Erros.Count() == 0;
  }

  void PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r) override { r.ArquivoEnvio = r.Protocolo; }
  void TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r) override { lerNotas(r, false); }
  void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) override { r.ArquivoEnvio = r.NumeroRps; }
  void TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) override { lerNotas(r, true); }
  void PrepararConsultaNFSe(TNFSeConsultaNFSeResponse& r) override {
    r.Metodo = TMetodo::tmConsultarNFSe;
    r.ArquivoEnvio = r.InfConsultaNFSe.NumeroIniNFSe;
  }
  void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& r) override { r.ArquivoEnvio = r.InfCancelamento.NumeroNFSe; }

  // Each list element gives one error: the text of its first message (code and
  // correction joined in it); each "avisos" one alert.
  void ProcessarMensagemErros(pd_xml::XmlElement raiz, TNFSeWebserviceResponse& r, const std::string& lista,
                              const std::string& mensagem) override {
    if (!raiz) return;
    for (pd_xml::XmlElement l : Filhos(raiz, lista)) {
      const std::string t = core::trimControl(Filho(l, mensagem) ? Filho(l, mensagem).text() : std::string());
      // Blank messages add nothing, so an answer with an empty "erros" element still counts as a
      // success.
      if (!t.empty()) AdicionarErro(r, "", t, "");
    }
    for (pd_xml::XmlElement l : Filhos(raiz, "avisos")) {
      const std::string t = Texto(l, "aviso");
      // Warnings go to Alertas, and Sucesso counts Erros only, so an answer with nothing but
      // warnings succeeds.
      if (!t.empty()) r.Alertas.New() = {"", t, ""};
    }
  }

 private:
  // An answer without RespostaLoteRps: its "return" text as the one error of one.
  static std::string AjustarRespostaLote(const std::string& t) {
    // A plain text search, so it holds for any prefix and needs no parsing. If the name occurs
    // anywhere, the answer is passed on untouched.
    if (t.find("RespostaLoteRps") != std::string::npos) return t;
    std::string conteudo;
    try {
      conteudo = ConteudoDoElemento(t, "return");
    } catch (const std::exception&) {
      conteudo = Escapar(t);
    }
    // The extra root "a" makes RespostaLoteRps a child, the second of the two forms that
    // respostaLote accepts.
    return tratamento::DecodificarEntidades("<a><RespostaLoteRps><erros><erro>" + conteudo +
                                            "</erro></erros></RespostaLoteRps></a>");
  }
  static pd_xml::XmlElement respostaLote(pd_xml::XmlElement raiz) {
    // The 15 is the length of "RespostaLoteRps". Comparing the end of the name lets a prefixed
    // root pass; any other root is searched for a child of that name.
    if (raiz && raiz.name().size() >= 15 && raiz.name().compare(raiz.name().size() - 15, 15, "RespostaLoteRps") == 0)
      return raiz;
    return FilhoUnico(raiz, "RespostaLoteRps");
  }

  // Shared by the batch query and the query by RPS. Errors from the service end it early;
  // otherwise the list is checked in one pass and stored in a second. With porRps the single-note
  // fields of the response are filled as well.
  void lerNotas(TNFSeWebserviceResponse& r, bool porRps) {
    if (core::trimControl(r.ArquivoRetorno).empty()) {
      AdicionarErro(r, "X201", "WebService retornou um XML vazio.");
      return;
    }
    // A starting value: the service's status replaces it if one came, and "4" replaces either once
    // a note has been stored.
    r.Situacao = "3";
    r.ArquivoRetorno = AjustarRespostaLote(r.ArquivoRetorno);
    pd_xml::XmlDocument d = LerResposta(r);
    if (d.empty()) return;
    pd_xml::XmlElement resp = respostaLote(d.root());
    if (!resp) {
      if (porRps) AdicionarErro(r, "X202", "Lista de NFSe não encontrada! (ListaNfse)");
      else AdicionarErro(r, "X201", "WebService retornou um XML vazio.");
      return;
    }
    ProcessarMensagemErros(resp, r, "erros", "erro");
    r.Sucesso = r.Erros.Count() == 0;
    if (!Texto(resp, "status").empty()) r.Situacao = Texto(resp, "status");
    if (porRps) r.Protocolo = Texto(resp, "protocolo");
    // The service's errors are the answer: no list is looked for beside them.
    if (!r.Sucesso) return;
    pd_xml::XmlElement notas = FilhoUnico(resp, "notas");
    if (!notas) {
      AdicionarErro(r, "X202", "Lista de NFSe não encontrada! (ListaNfse)");
      return;
    }
    const std::vector<pd_xml::XmlElement> lista = Filhos(notas, "nota");
    if (lista.empty()) {
      AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
      return;
    }
    // Every NFS-e is read before any goes into a note: a list with one missing or
    // unreadable is refused whole (a reader's failure becomes the pipeline's X201).
    for (pd_xml::XmlElement nota : lista) {
      pd_xml::XmlElement xml = FilhoUnico(nota, "xml");
      if (!xml) {
        AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
        return;
      }
      // A throwaway note: the reading is done only to see whether it fails, and its result is
      // discarded. The component's notes are not touched until the whole list has passed.
      TNFSe prova;
      TtpXML tipo = TtpXML::txmlNFSe;
      std::string tratado;
      LerXML(xml.standaloneXml(), prova, tipo, tratado);
    }
    for (pd_xml::XmlElement nota : lista) {
      pd_xml::XmlElement xml = Filho(nota, "xml");
      pd_xml::XmlElement inf = Filho(Filho(Filho(xml, "CompNfse"), "Nfse"), "InfNfse");
      const std::string numero = Texto(inf, "Numero"), numeroRps = Texto(inf, "NumeroRps");
      if (porRps) {
        r.NumeroNota = numero;
        r.idNota = inf ? inf.attribute("Id") : std::string();
        // The cast is valid only because TratarRetornoConsultaNFSeporRps is the one caller passing
        // porRps as true. Passing true with another response type would be undefined behaviour.
        static_cast<TNFSeConsultaNFSeporRpsResponse&>(r).CodigoVerificacao = Texto(inf, "CodigoVerificacao");
        // These fields hold one note, so if the list has several the values of the last one
        // remain; Resumos keeps an entry for each.
        r.Data = DataBrasilLida(Texto(inf, "DataEmissao"), "DataEmissao");
      }
      TNFSeResumoCollectionItem& item = r.Resumos.New();
      item.NumeroNota = numero;
      item.NumeroRps = numeroRps;
      // The RPS's own note takes its NFS-e; else the note of that number, else a new one.
      TNotaFiscal* n = numeroRps.empty() ? nullptr : owner_.NotasFiscais.FindByRps(numeroRps);
      // Tried only if the RPS number led nowhere. An NFS-e that is already in the component is
      // updated this way instead of being added a second time.
      if (!n && !numero.empty()) n = owner_.NotasFiscais.FindByNFSe(numero);
      if (!n) n = &owner_.NotasFiscais.New();
      // The XML is set before saving, and NomeArq is read after it, so the summary takes the file
      // name the note has once saved.
      n->SetXmlNfse(xml.standaloneXml());
      SalvarXmlNfse(*n);
      item.NomeArq = n->NomeArq;
      r.Situacao = "4";
    }
  }
};

}  // namespace

// The static is built on the first call, so the provider's constructor can use it whatever the
// initialisation order of other files, and the reference stays valid until the program ends.
const TFamiliaSoap& FamiliaNFSeBrasil() {
  // Its operations are RPC-encoded and have a table of their own (above); the family's
  // table names it.
  static const TFamiliaSoap f{"NFSeBrasil", false, "urn", {}, {}};
  return f;
}

// The classes above are in an unnamed namespace, so other files cannot name them and get this
// provider through its base interface.
std::shared_ptr<TZAZiNFSeXProvider> criarProviderNFSeBrasil(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderNFSeBrasil>(c);
}

}  // namespace orvane::dfe::nfse
