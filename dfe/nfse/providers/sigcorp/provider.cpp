// SigCorp (ABRASF 2.03 and 2.04 on SOAP 1.1, the DANFSE over a plain GET): every XML
// service goes under the "ws" prefix of the city's namespace with the action made of
// the city's SoapAction (its namespace when empty), "#" and the operation. With the city
// parameter "SubVersao" 1 the header and the message travel escaped in
// "ws:<op>Request" and the answer comes in "<op>Response"/"outputXML"; otherwise the
// message alone goes as CDATA in "xml" of "ws:<op>" and comes back in "<op>Result".
// The DANFSE of key K is a GET of the DANFSE URL + "/danfse/" + K; only an answer that
// starts as a PDF is saved (as K + "-nfse.pdf"), anything else is an error.
#include <cctype>
#include <cstdio>
#include <optional>
#include <nlohmann/json.hpp>

#include "core/text.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/model/dinheiro.h"
#include "dfe/nfse/providers/comum/familias_v2.h"
#include "dfe/nfse/providers/comum/resposta.h"

namespace orvane::dfe::nfse {

namespace {

using JsonSigCorp = nlohmann::json;

std::string digitosSigCorp(const std::string& s) {
  std::string r;
  for (char c : s)
    if (c >= '0' && c <= '9') r += c;
  return r;
}

// A date and time written as numbers in the order of the city's "FormatoData": year
// first (the default), day first or month first; no date when fewer than three numbers
// or an impossible date.
enum class TOrdemDataSigCorp { AnoMesDia, DiaMesAno, MesDiaAno };
// A date of the answer in the order the city names; empty is no date, anything else that
// is no date refuses the answer, naming the element.
core::DateTime dataSigCorp(const std::string& texto, TOrdemDataSigCorp ordem, const std::string& lugar) {
  auto recusar = [&]() -> core::DateTime {
    throw EZAZiDFeException("Conteúdo inválido para uma data em " + lugar + ": \"" + texto + "\"");
  };
  if (core::trimControl(texto).empty()) return {};
  int v[6] = {0, 0, 0, 0, 0, 0};
  int n = 0;
  for (std::size_t i = 0; i < texto.size() && n < 6;) {
    if (!std::isdigit(static_cast<unsigned char>(texto[i]))) {
      ++i;
      continue;
    }
    std::size_t f = i;
    while (f < texto.size() && f - i < 4 && std::isdigit(static_cast<unsigned char>(texto[f]))) ++f;
    v[n++] = std::stoi(texto.substr(i, f - i));
    i = f;
  }
  if (n < 3) return recusar();
  int a = v[0], m = v[1], d = v[2];
  if (ordem == TOrdemDataSigCorp::DiaMesAno) a = v[2], m = v[1], d = v[0];
  if (ordem == TOrdemDataSigCorp::MesDiaAno) a = v[2], m = v[0], d = v[1];
  if (!core::isValidDate(a, m, d) || v[3] > 23 || v[4] > 59 || v[5] > 59) return recusar();
  return core::DateTime::fromCivil(a, m, d, v[3], v[4], v[5]);
}

// The order "FormatoData" gives a group ("Canc", "NFSe", "Rps"): month first wins over
// day first; neither named, none.
std::optional<TOrdemDataSigCorp> ordemSigCorp(const std::string& formato, const std::string& grupo) {
  if (formato.find(grupo + "MMDDAAAA") != std::string::npos) return TOrdemDataSigCorp::MesDiaAno;
  if (formato.find(grupo + "DDMMAAAA") != std::string::npos) return TOrdemDataSigCorp::DiaMesAno;
  return std::nullopt;
}

// The city's "SubVersao" as the number it is ("01" is 1); 0 when absent or no number.
std::int64_t subVersaoSigCorp(const std::string& texto) {
  try {
    return core::parseInt64(texto);
  } catch (const std::exception&) {
    return 0;
  }
}

std::string limparRespostaSigCorp(const std::string& t) {
  if (t.find("%PDF-") != std::string::npos) return t;
  return tratamento::Limpar(tratamento::RemoverDeclaracao(tratamento::DecodificarEntidades(t)));
}

class TNFSeW_SigCorp203 : public TNFSeW_ABRASFv2 {
 public:
  using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;
  std::string NomeClasse() const override { return "TNFSeW_SigCorp203"; }
  void Configuracao() override {
    TNFSeW_ABRASFv2::Configuracao();
    using W = TNFSeW_ABRASFv2;
    static const TOcorrenciaEscritor k[] = {
        {&W::NrOcorrValorPis, 1},        {&W::NrOcorrValorCofins, 1},   {&W::NrOcorrValorInss, 1},
        {&W::NrOcorrValorIr, 1},         {&W::NrOcorrValorCsll, 1},     {&W::NrOcorrValorIss, 1},
        {&W::NrOcorrDescIncond, 1},      {&W::NrOcorrDescCond, 1},      {&W::NrOcorrDiscriminacao_1, -1},
        {&W::NrOcorrCodigoMunic_1, -1},  {&W::NrOcorrDiscriminacao_2, 1}, {&W::NrOcorrCodigoMunic_2, 1}};
    AplicarOcorrencias(*this, k, std::size(k));
    FormatoAliq = K::tcDe2;
  }
};

// 2.03 reads three dates in the order the city's "FormatoData" names: day first
// (xxxDDMMAAAA) or month first (xxxMMDDAAAA, which wins when both are given); without
// either, the layout's own date-time.
class TNFSeR_SigCorp203 : public TNFSeR_ABRASFv2 {
 public:
  using TNFSeR_ABRASFv2::TNFSeR_ABRASFv2;
  std::string NomeClasse() const override { return "TNFSeR_SigCorp203"; }

 protected:
  core::DateTime LerDataHora(XmlElement no) override {
    return data(no, "DataHoraCancelamento", "Canc", [this](XmlElement n) { return TNFSeR_ABRASFv2::LerDataHora(n); });
  }
  core::DateTime LerDataEmissao(XmlElement no) override {
    return data(no, "DataEmissao", "NFSe", [this](XmlElement n) { return TNFSeR_ABRASFv2::LerDataEmissao(n); });
  }
  core::DateTime LerDataEmissaoRps(XmlElement no) override {
    return data(no, "DataEmissao", "Rps", [this](XmlElement n) { return TNFSeR_ABRASFv2::LerDataEmissaoRps(n); });
  }

 private:
  template <class F>
  core::DateTime data(XmlElement no, const char* elemento, const std::string& grupo, F base) {
    const std::optional<TOrdemDataSigCorp> ordem =
        ordemSigCorp(provider_.ConfigGeral().Params.ValorParametro("FormatoData"), grupo);
    if (ordem) return dataSigCorp(Texto(no, elemento), *ordem, elemento);
    // The cancellation's own element, year first; the emission dates as the layout has them.
    if (grupo == "Canc" && no && no.child(elemento)) return dataSigCorp(Texto(no, elemento), TOrdemDataSigCorp::AnoMesDia, elemento);
    return base(no);
  }
};

// 2.04: a service group of its own (the retention flags of PIS, COFINS and CSLL, the NBS
// code twice), the construction site as "Obra" (its code alone, else its address) and
// the IBS/CBS group closing the declaration.
class TNFSeW_SigCorp204 : public TNFSeW_ABRASFv2 {
 public:
  using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;
  std::string NomeClasse() const override { return "TNFSeW_SigCorp204"; }
  void Configuracao() override {
    TNFSeW_ABRASFv2::Configuracao();
    using W = TNFSeW_ABRASFv2;
    static const TOcorrenciaEscritor k[] = {
        {&W::NrOcorrDiscriminacao_1, -1}, {&W::NrOcorrCodigoMunic_1, -1}, {&W::NrOcorrDiscriminacao_2, 1},
        {&W::NrOcorrCodigoMunic_2, 1},    {&W::NrOcorrInformacoesComplemetares, 0}, {&W::NrOcorrCepTomador, 1},
        {&W::NrOcorrAliquota, 1},         {&W::NrOcorrCodigoPaisTomador, -1}, {&W::NrOcorrCodigoNBS, -1}};
    AplicarOcorrencias(*this, k, std::size(k));
    FormatoAliq = K::tcDe2;
    TagTomador = "TomadorServico";
  }

 protected:
  XmlElement GerarInfDeclaracaoPrestacaoServico() override {
    XmlElement e = TNFSeW_ABRASFv2::GerarInfDeclaracaoPrestacaoServico();
    const TIBSCBSDPS& i = NFSe.IBSCBS;
    const bool vazio = i.dest.xNome.empty() && i.imovel.cCIB.empty() && i.imovel.ender.CEP.empty() &&
                       i.imovel.ender.endExt.cEndPost.empty() && i.valores.trib.gIBSCBS.CST == TCSTIBSCBS::cstNenhum;
    if (!vazio) Anexar(e, GerarIBSCBSNacional(i));
    return e;
  }
  XmlElement GerarServico() override {
    XmlElement e = CriarElemento("Servico");
    Anexar(e, GerarValores());
    const TDadosServico& s = NFSe.Servico;
    campo(e, K::tcStr, "#20", "IssRetido", 1, 1, 1, provider_.SituacaoTributariaToStr(s.Valores.IssRetido),
          "Indicador de ISS Retido");
    campo(e, K::tcStr, "#21", "PisRetido", 1, 1, 0, provider_.SimNaoToStr(s.Valores.RetidoPis), "PIS Retido");
    campo(e, K::tcStr, "#21", "CofinsRetido", 1, 1, 0, provider_.SimNaoToStr(s.Valores.RetidoCofins), "COFINS Retido");
    campo(e, K::tcStr, "#21", "CsllRetido", 1, 1, 0, provider_.SimNaoToStr(s.Valores.RetidoCsll), "CSLL Retido");
    campo(e, K::tcStr, "#21", "ResponsavelRetencao", 1, 1, 0, provider_.ResponsavelRetencaoToStr(s.ResponsavelRetencao),
          "Indicador de Responsável pela Retenção");
    campo(e, K::tcStr, "#29", "ItemListaServico", 1, 8, 1, FormatarItemServico(s.ItemListaServico, FormatoItemListaServico),
          "Código do Item da Lista Prestação de Serviços");
    campo(e, K::tcStr, "#30", "CodigoCnae", 1, 9, 0, digitosSigCorp(s.CodigoCnae),
          "Classificação Nacional de Atividades Econômicas");
    campo(e, K::tcStr, "#31", "CodigoTributacaoMunicipio", 1, 20, 0, s.CodigoTributacaoMunicipio,
          "Codigo de tributação pelo ISSQN do municipio");
    campo(e, K::tcStr, "#32", "CodigoNbs", 1, 9, 0, s.CodigoNBS);
    campo(e, K::tcStr, "#33", "Discriminacao", 1, 2000, 1, TrocarQuebraLinha(s.Discriminacao), "Discriminação do Serviço");
    campo(e, K::tcStr, "#34", "CodigoMunicipio", 1, 7, 1, digitosSigCorp(s.CodigoMunicipio), "Código IBGE do município");
    GerarCodigoPaisServico(e);
    // The enforceability is an integer of the provider's table: a code that is no
    // number stops the writing.
    const std::string exig = provider_.ExigibilidadeISSToStr(s.ExigibilidadeISS);
    if (exig.empty() || exig.find_first_not_of("0123456789") != std::string::npos)
      throw EZAZiDFeException("'" + exig + "' não é um valor inteiro válido");
    campo(e, K::tcInt, "#36", "ExigibilidadeISS", NrMinExigISS, NrMaxExigISS, 1, static_cast<std::int64_t>(std::stoll(exig)),
          "Indicador da Exigibilidade do ISS");
    campo(e, K::tcInt, "#37", "MunicipioIncidencia", 7, 7, 0, static_cast<std::int64_t>(s.MunicipioIncidencia),
          "Municipio de Incidencia");
    campo(e, K::tcStr, "#38", "NumeroProcesso", 1, 30, 0, s.NumeroProcesso, "Número do Processo");
    campo(e, K::tcStr, "#39", "cNBS", 1, 9, 0, s.CodigoNBS, "Código NBS");
    return e;
  }
  XmlElement GerarConstrucaoCivil() override {
    const TDadosConstrucaoCivil& c = NFSe.ConstrucaoCivil;
    if (!c.CodigoObra.empty()) {
      XmlElement e = CriarElemento("Obra");
      campo(e, K::tcStr, "#51", "CodigoObra", 1, 15, 1, c.CodigoObra, "Código da Obra");
      return e;
    }
    if (c.Endereco.Endereco.empty()) return {};
    XmlElement e = CriarElemento("Obra");
    XmlElement d = CriarElemento("EnderecoObra");
    campo(d, K::tcStr, "#52", "Logradouro", 1, 100, 1, c.Endereco.Endereco, "Logradouro da obra");
    campo(d, K::tcStr, "#53", "Numero", 1, 10, 0, c.Endereco.Numero, "Número da obra");
    campo(d, K::tcStr, "#54", "Bairro", 1, 100, 1, c.Endereco.Bairro, "Bairro da obra");
    campo(d, K::tcStr, "#55", "Cep", 1, 10, 1, c.Endereco.CEP, "CEP da obra");
    Anexar(e, d);
    return e;
  }
};

class TNFSeR_SigCorp204 : public TNFSeR_ABRASFv2 {
 public:
  using TNFSeR_ABRASFv2::TNFSeR_ABRASFv2;
  std::string NomeClasse() const override { return "TNFSeR_SigCorp204"; }

 protected:
  // The key is the "ChaveAcesso" beside "InfNfse"; without that element the note has no
  // key (the NFS-e's Id is no access key, and the DANFSE asked by it would be another's
  // or none).
  void LerInfNfse(XmlElement no) override {
    TNFSeR_ABRASFv2::LerInfNfse(no);
    // Given twice, the key refuses the note: a DANFSE asked by either could be another's.
    NFSe.ChaveAcesso = Texto(no, "ChaveAcesso");
  }
  // The service group as 2.04 writes it, then the values recomputed: a retained ISS
  // moves into ValorIssRetido, the federal retentions summed, the net value taken from
  // the amounts when the answer's is zero or above them, and the total.
  void LerServico(XmlElement no) override {
    XmlElement g = no ? Grupo(no, "Servico") : XmlElement();
    if (!g) return;
    if (XmlElement t = Grupo(g, "tcDadosServico")) g = t;
    bool ok = true;
    TDadosServico& s = NFSe.Servico;
    TValores& v = s.Valores;
    LerValores(g);
    // A code the layout does not know refuses the document, never read as the first value.
    if (v.IssRetido == TnfseSituacaoTributaria::stNenhum && g.child("IssRetido"))
      v.IssRetido = Codigo(g, "IssRetido", &IZAZiNFSeXProvider::StrToSituacaoTributaria);
    if (g.child("PisRetido")) v.RetidoPis = Codigo(g, "PisRetido", &IZAZiNFSeXProvider::StrToSimNao);
    if (g.child("CofinsRetido")) v.RetidoCofins = Codigo(g, "CofinsRetido", &IZAZiNFSeXProvider::StrToSimNao);
    const std::string resp = Texto(g, "ResponsavelRetencao");
    s.ResponsavelRetencao = resp.empty() ? TnfseResponsavelRetencao::rtNenhum
                                         : Codigo(g, "ResponsavelRetencao", &IZAZiNFSeXProvider::StrToResponsavelRetencao);
    s.ItemListaServico = NormatizarItemListaServico(Texto(g, "ItemListaServico"));
    s.xItemListaServico = ObterDescricaoServico(s.ItemListaServico);
    s.CodigoCnae = Texto(g, "CodigoCnae");
    s.CodigoTributacaoMunicipio = Texto(g, "CodigoTributacaoMunicipio");
    s.Discriminacao = core::replaceAll(Texto(g, "Discriminacao"), "|", "\r\n");
    s.CodigoMunicipio = Texto(g, "CodigoMunicipio");
    LerLocalExigibilidade(g, ok);
    s.CodigoNBS = Texto(g, "cNBS");
    if (v.IssRetido == TnfseSituacaoTributaria::stRetencao) {
      v.ValorIssRetido = v.ValorIss;
      v.ValorIss = 0;
    } else {
      v.ValorIssRetido = 0;
    }
    v.RetencoesFederais = somaDinheiro({v.ValorPis, v.ValorCofins, v.ValorInss, v.ValorIr, v.ValorCsll, v.ValorCpp});
    const double liquido = restoDinheiro(v.ValorServicos, {v.RetencoesFederais, v.OutrasRetencoes, v.ValorIssRetido,
                                                           v.DescontoIncondicionado, v.DescontoCondicionado});
    if (v.ValorLiquidoNfse == 0 || v.ValorLiquidoNfse > liquido) v.ValorLiquidoNfse = liquido;
    v.ValorTotalNotaFiscal = somaDinheiro(
        {restoDinheiro(v.ValorServicos, {v.DescontoCondicionado, v.DescontoIncondicionado}), v.ValorTaxaTurismo});
  }
  void LerInfDeclaracaoPrestacaoServico(XmlElement no) override {
    TNFSeR_ABRASFv2::LerInfDeclaracaoPrestacaoServico(no);
    XmlElement d = no && Grupo(no, "InfDeclaracaoPrestacaoServico") ? Grupo(no, "InfDeclaracaoPrestacaoServico") : no;
    if (d) LerIBSCBSDPS(d, NFSe.IBSCBS);
  }
  void LerConstrucaoCivil(XmlElement no) override {
    XmlElement o = no ? Grupo(no, "Obra") : XmlElement();
    if (!o) return;
    TDadosConstrucaoCivil& c = NFSe.ConstrucaoCivil;
    c.CodigoObra = Texto(o, "CodigoObra");
    c.Art = Texto(o, "Art");
    if (XmlElement d = Grupo(o, "EnderecoObra")) {
      c.Endereco.Endereco = Texto(d, "Logradouro");
      c.Endereco.Numero = Texto(d, "Numero");
      c.Endereco.Bairro = Texto(d, "Bairro");
      c.Endereco.CEP = Texto(d, "Cep");
    }
  }
};

// The DANFSE as it comes: a GET without envelope, the answer untouched.
class TZAZiNFSeXWebserviceSigCorpDanfse : public TZAZiNFSeXWebserviceRest {
 public:
  using TZAZiNFSeXWebserviceRest::TZAZiNFSeXWebserviceRest;
  std::string ObterDANFSE(const std::string&, const std::string& m) override {
    msgOrig_ = m;
    return Executar("", m, {}, {});
  }

 protected:
  std::string TratarXmlRetornado(const std::string& resposta) override { return resposta; }
  // The JSON refusals of the DANFSE are the service's answer, for the answer step.
  bool RespostaDeServico(const std::string& corpo) override {
    const std::string t = core::trimControl(corpo);
    return !t.empty() && t.front() == '{';
  }
};

class TZAZiNFSeProviderSigCorp : public TZAZiNFSeProviderFamiliaV2 {
 public:
  TZAZiNFSeProviderSigCorp(TZAZiNFSeX& c, bool v204)
      : TZAZiNFSeProviderFamiliaV2(c, FamiliaSigCorp(false), v204 ? "TZAZiNFSeProviderSigCorp204" : "TZAZiNFSeProviderSigCorp203"),
        v204_(v204) {}

 protected:
  void Configuracao() override {
    TZAZiNFSeProviderFamiliaV2::Configuracao();
    TConfigGeral& g = ConfigGeral();
    g.QuebradeLinha = "|";
    using A = TConfigAssinar;
    TConfigWebServices& w = ConfigWebServices();
    if (v204_) {
      g.ConsultaPorFaixaPreencherNumNfseFinal = g.CancPreencherMotivo = true;
      g.ServicosDisponibilizados.ObterDANFSE = true;
      static const TChaveAssinatura k[] = {&A::Rps, &A::LoteRps, &A::CancelarNFSe, &A::RpsGerarNFSe, &A::SubstituirNFSe};
      LigarAssinaturas(ConfigAssinar(), k, std::size(k));
      w.VersaoDados = w.VersaoAtrib = "2.04";
      ConfigMsgDados().GerarPrestadorLoteRps = true;
      ConfigSchemas().Validar = false;
    } else {
      g.UseCertificateHTTP = false;
      static const TChaveAssinatura k[] = {&A::Rps, &A::CancelarNFSe, &A::RpsGerarNFSe};
      LigarAssinaturas(ConfigAssinar(), k, std::size(k));
      w.VersaoDados = w.VersaoAtrib = "2.03";
    }
    ConfigMsgDados().DadosCabecalho = CabecalhoPadrao("");
  }

  std::unique_ptr<TNFSeW_ABRASFv2> CriarGerador(TNFSe& nfse) override {
    if (v204_) return TNFSeWClass::Criar<TNFSeW_SigCorp204>(*this, nfse);
    return TNFSeWClass::Criar<TNFSeW_SigCorp203>(*this, nfse);
  }
  std::unique_ptr<TNFSeRClass> CriarLeitorXml(TNFSe& nfse) override {
    if (v204_) return TNFSeRClass::Criar<TNFSeR_SigCorp204>(*this, nfse);
    return TNFSeRClass::Criar<TNFSeR_SigCorp203>(*this, nfse);
  }

  std::unique_ptr<TZAZiNFSeXWebservice> CriarServiceClient(TMetodo metodo) override {
    ConferirUrlFamilia(ConfigWebServices(), ConfigGeral().Ambiente, metodo);
    std::string url = EnderecoDoServico(metodo);
    if (metodo == TMetodo::tmObterDANFSE) {
      while (!url.empty() && url.back() == '/') url.pop_back();
      return std::make_unique<TZAZiNFSeXWebserviceSigCorpDanfse>(owner_, metodo, url + caminho_, "GET", "application/json");
    }
    const TWebserviceInfo& i = Producao() ? ConfigWebServices().Producao : ConfigWebServices().Homologacao;
    const std::string acao = core::trimControl(i.SoapAction).empty() ? i.NameSpace : i.SoapAction;
    const bool sub1 = subVersaoSigCorp(ConfigGeral().Params.ValorParametro("SubVersao")) == 1;
    return CriarTransporteFamilia(owner_, metodo, url, FamiliaSigCorp(sub1), i.NameSpace, acao);
  }
  void ValidarSchema(TNFSeWebserviceResponse& r, TMetodo metodo) override {
    if (metodo != TMetodo::tmObterDANFSE) TZAZiNFSeProviderFamiliaV2::ValidarSchema(r, metodo);
  }

  // 2.03 answers its cancellation in "NfseCancelamento" > "Cancelamento" > "Confirmacao",
  // dated in "DataHoraCancelamento" in the order the city's "FormatoData" names: year
  // first, else day first (CancDDMMAAAA), else month first (CancMMDDAAAA, which wins).
  platform::dfe::XmlElement ConfirmacaoDoCancelamento(platform::dfe::XmlElement canc,
                                                      TNFSeCancelaNFSeResponse& r) override {
    if (v204_) return TZAZiNFSeProviderFamiliaV2::ConfirmacaoDoCancelamento(canc, r);
    // Each given once: a second copy refuses the answer, never read for the first.
    platform::dfe::XmlElement c = comum::FilhoUnico(canc, "Cancelamento");
    platform::dfe::XmlElement conf = comum::FilhoUnico(c, "Confirmacao");
    if (!conf) AdicionarErro(r, "X204", "Confirmação do Cancelamento não encontrada.");
    return conf;
  }
  core::DateTime DataHoraDoCancelamento(platform::dfe::XmlElement conf, std::string& texto) override {
    if (v204_) return TZAZiNFSeProviderFamiliaV2::DataHoraDoCancelamento(conf, texto);
    texto = comum::TextoUnico(conf, "DataHoraCancelamento");
    return dataSigCorp(texto, ordemSigCorp(ConfigGeral().Params.ValorParametro("FormatoData"), "Canc")
                                  .value_or(TOrdemDataSigCorp::AnoMesDia),
                       "DataHoraCancelamento");
  }

  // The dates of 2.03's answers: the batch's receipt month first, the issue and the
  // cancellation as date-times unless the city's "FormatoData" names their order. A date
  // written year first says its own order; one that is no date refuses the answer.
  core::DateTime LerDataResposta(const std::string& texto, std::string_view nome) const override {
    const std::string t = core::trimControl(texto);
    if (v204_ || (t.size() > 4 && t[4] == '-') || t.find_first_not_of("0 /-:.T") == std::string::npos)
      return TZAZiNFSeProviderFamiliaV2::LerDataResposta(t, nome);
    std::optional<TOrdemDataSigCorp> ordem;
    const std::string formato =
        owner_.Provider() ? owner_.Provider()->ConfigGeral().Params.ValorParametro("FormatoData") : std::string();
    if (nome == "DataRecebimento") ordem = TOrdemDataSigCorp::MesDiaAno;
    else if (nome == "DataHora") ordem = ordemSigCorp(formato, "Canc");
    else if (nome == "DataEmissao") ordem = ordemSigCorp(formato, "NFSe");
    if (!ordem) return TZAZiNFSeProviderFamiliaV2::LerDataResposta(t, nome);
    return dataSigCorp(t, *ordem, std::string(nome));
  }

  // The key goes in the path: digits only.
  void PrepararObterDANFSE(TNFSeObterDANFSEResponse& r) override {
    const std::string chave = core::trimControl(r.ChaveNFSe);
    if (chave.empty()) return AdicionarErro(r, "X118", "Chave da NFSe não informada.");
    for (char c : chave)
      if (!std::isdigit(static_cast<unsigned char>(c))) return AdicionarErro(r, "X118", "Chave da NFSe inválida: " + chave);
    caminho_ = "/danfse/" + chave;
    r.Metodo = TMetodo::tmObterDANFSE;
    r.ArquivoEnvio = caminho_;
  }
  void TratarRetornoObterDANFSE(TNFSeObterDANFSEResponse& r) override {
    const std::string& t = r.ArquivoRetorno;
    if (core::trimControl(t).empty()) return AdicionarErro(r, "X201", "WebService retornou um XML vazio.");
    if (const std::string_view pdf = PdfDaResposta(t); !pdf.empty()) {
      try {
        r.PathNome = SalvarPDFNfse(core::trimControl(r.ChaveNFSe), std::string(pdf));
        r.Sucesso = true;
      } catch (const std::exception& e) {
        AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
      }
      return;
    }
    const std::string erroNaoEncontrado =
        "Não foi retornado nenhum DANFSE, chave/ambiente pode estar errado.";
    if (t.find("\"title\":\"Not Found\",\"status\":404") != std::string::npos) return AdicionarErro(r, "X214", erroNaoEncontrado);
    try {
      const JsonSigCorp j = JsonSigCorp::parse(t);
      lerErrosJson(j, r);
    } catch (const std::exception& e) {
      AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
    }
    // Whatever else came is no DANFSE: nothing is saved.
    if (r.Erros.Count() == 0) AdicionarErro(r, "X214", erroNaoEncontrado);
    r.Sucesso = false;
  }

 private:
  static std::string textoSigCorp(const JsonSigCorp& o, const char* nome) {
    auto it = o.find(nome);
    if (it == o.end() || it->is_null()) return {};
    return it->is_string() ? it->get<std::string>() : it->dump();
  }
  void lerErrosJson(const JsonSigCorp& j, TNFSeWebserviceResponse& r) {
    if (!j.is_object()) return;
    auto entrada = [](const JsonSigCorp& e, TNFSeEventoCollection& destino) {
      if (!e.is_object()) return;
      const char* const chaves[2][3] = {{"Codigo", "Descricao", "Complemento"}, {"codigo", "descricao", "complemento"}};
      for (const auto& k : chaves) {
        if (textoSigCorp(e, k[0]).empty()) continue;
        TNFSeEventoCollectionItem& i = destino.New();
        i.Codigo = textoSigCorp(e, k[0]);
        i.Descricao = textoSigCorp(e, k[1]);
        i.Correcao = textoSigCorp(e, k[2]);
        return;
      }
    };
    auto membro = [&](const char* nome, TNFSeEventoCollection& destino) {
      auto it = j.find(nome);
      if (it == j.end()) return;
      if (it->is_array())
        for (const JsonSigCorp& e : *it) entrada(e, destino);
      else entrada(*it, destino);
    };
    for (const char* n : {"Erros", "erros", "erro"}) membro(n, r.Erros);
    for (const char* n : {"Alertas", "alertas"}) membro(n, r.Alertas);
  }

  bool v204_;
  std::string caminho_;
};

}  // namespace

const TFamiliaSoap& FamiliaSigCorp(bool subVersao1) {
  using M = TMetodo;
  struct Linha {
    M metodo;
    const char* acao;
    const char* resposta;
  };
  static const Linha k[] = {{M::tmRecepcionar, "RecepcionarLoteRps", "EnviarLoteRpsResposta"},
                            {M::tmRecepcionarSincrono, "RecepcionarLoteRpsSincrono", "EnviarLoteRpsSincronoResposta"},
                            {M::tmGerar, "GerarNfse", "GerarNfseResposta"},
                            {M::tmConsultarLote, "ConsultarLoteRps", "ConsultarLoteRpsResposta"},
                            {M::tmConsultarNFSePorRps, "ConsultarNfsePorRps", "ConsultarNfseRpsResposta"},
                            {M::tmConsultarNFSePorFaixa, "ConsultarNfseFaixa", "ConsultarNfseFaixaResposta"},
                            {M::tmConsultarNFSeServicoPrestado, "ConsultarNfseServicoPrestado",
                             "ConsultarNfseServicoPrestadoResposta"},
                            {M::tmConsultarNFSeServicoTomado, "ConsultarNfseServicoTomado", "ConsultarNfseServicoTomadoResposta"},
                            {M::tmCancelarNFSe, "CancelarNfse", "CancelarNfseResposta"},
                            {M::tmSubstituirNFSe, "SubstituirNfse", "SubstituirNfseResposta"}};
  auto tabela = [](bool sub1) {
    std::vector<TOperacaoSoap> ops;
    for (const Linha& l : k) {
      const std::string a = l.acao;
      if (sub1)
        ops.push_back(TOperacaoSoap{l.metodo, "ws:" + a + "Request", TFormaCorpo::EscapadoPar, "{sa}#" + a,
                                    {a + "Response", "outputXML", l.resposta}});
      else
        ops.push_back(TOperacaoSoap{l.metodo, "ws:" + a, TFormaCorpo::CdataUnico, "{sa}#" + a, {a + "Result", l.resposta}, "xml"});
    }
    return ops;
  };
  static const TFamiliaSoap simples{"SigCorp", false, "ws", tabela(false), {tratamento::CorpoSoap, limparRespostaSigCorp}};
  static const TFamiliaSoap sub1{"SigCorp", false, "ws", tabela(true), {tratamento::CorpoSoap, limparRespostaSigCorp}};
  return subVersao1 ? sub1 : simples;
}

std::shared_ptr<TZAZiNFSeXProvider> criarProviderSigCorp203(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderSigCorp>(c, false);
}
std::shared_ptr<TZAZiNFSeXProvider> criarProviderSigCorp204(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderSigCorp>(c, true);
}

}  // namespace orvane::dfe::nfse
