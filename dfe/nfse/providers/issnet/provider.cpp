// ISSNet (ABRASF 2.04): "nfse:<Op>" elements with header and message as markup in
// nfseCabecMsg and nfseDadosMsg, actions the service's namespace + "/" + the operation,
// the answer element itself as the body; the queries by RPS, range and services, and the
// query of an NFS-e's link (ConsultarUrlNfse), inside "Pedido"; a cancellation outside
// production names the service's test city; signatures without URI on the RPS, the
// batch, the queries and the cancellation.
#include <cstdio>
#include <string_view>

#include "core/text.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familias_v2.h"
#include "dfe/nfse/providers/comum/resposta.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::nfse {

namespace {

// No slash at the end: the actions in FamiliaISSNet204 put one between the namespace and the
// operation, so one here would double it.
const char* const kServicoISSNet = "http://nfse.abrasf.org.br";
// The city every cancellation outside production names.
const char* const kCidadeHomologacaoISSNet = "5002704";

// Writes the RPS in two stages. Configuracao sets what holds for every note; GerarXml then looks
// at the note itself and raises a few occurrences before the base writes the text.
class TNFSeW_ISSNet204 : public TNFSeW_ABRASFv2 {
 public:
  using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;
  std::string NomeClasse() const override { return "TNFSeW_ISSNet204"; }
  // The base goes first, so that nothing it sets can replace the values given here.
  void Configuracao() override {
    TNFSeW_ABRASFv2::Configuracao();
    FormatoAliq = TZAZiTipoCampo::tcDe2;
    using W = TNFSeW_ABRASFv2;
    // Each pair is a field of the writer and the value AplicarOcorrencias gives it. The country
    // code of the service starts at -1, and GerarXml changes it to 1 for a customer abroad, so
    // this table has to be applied before the XML is generated.
    static const TOcorrenciaEscritor k[] = {{&W::NrOcorrInformacoesComplemetares, 0}, {&W::NrOcorrDiscriminacao_1, -1},
                                            {&W::NrOcorrCodigoMunic_1, -1},           {&W::NrOcorrDiscriminacao_2, 1},
                                            {&W::NrOcorrCodigoMunic_2, 1},            {&W::NrOcorrCodigoPaisServico, -1},
                                            {&W::NrOcorrCodigoPaisTomador, -1}};
    AplicarOcorrencias(*this, k, std::size(k));
    TagTomador = "TomadorServico";
  }
  // The occurrences are only raised here and never put back. A writer used again after a foreign
  // customer would keep the service's country code for the next note, so each note needs a writer
  // of its own, as CriarGerador makes.
  bool GerarXml() override {
    const TEndereco& t = NFSe.Tomador.Endereco;
    const TnfseExigibilidadeISS x = NFSe.Servico.ExigibilidadeISS;
    // Either sign of a foreign address is enough, the city code 9999999 or the state "EX", but the
    // ISS must also be due or the service an export. With "EX" and exiExigivel the country code
    // goes to 1; with "EX" and an immune service it stays at -1.
    if ((digitsOf(t.CodigoMunicipio) == "9999999" || core::trimControl(t.UF) == "EX") &&
        (x == TnfseExigibilidadeISS::exiExigivel || x == TnfseExigibilidadeISS::exiExportacao))
      NrOcorrCodigoPaisServico = 1;
    if (NFSe.OptanteSimplesNacional == TnfseSimNao::snSim ||
        NFSe.RegimeEspecialTributacao == TnfseRegimeEspecialTributacao::retMicroempresarioIndividual) {
      // The two parameters are asked about only for a company in the Simples Nacional or an
      // individual micro-entrepreneur. Their presence in the city's Params is what counts here; no
      // value is read from them.
      const TZAZiNFSeXConfigParams& p = provider_.ConfigGeral().Params;
      if (p.TemParametro("TagAliquotaObrigSN")) NrOcorrAliquota = 1;
      if (p.TemParametro("TagValorISSObrigSN")) NrOcorrValorIss = 1;
    }
    return TNFSeW_ABRASFv2::GerarXml();
  }
};

class TZAZiNFSeProviderISSNet204 : public TZAZiNFSeProviderFamiliaV2 {
 public:
  explicit TZAZiNFSeProviderISSNet204(TZAZiNFSeX& c)
      : TZAZiNFSeProviderFamiliaV2(c, FamiliaISSNet204(), "TZAZiNFSeProviderISSNet204") {}

  // Only the codes whose text differs for ISSNet are listed. Any other, no3 among them, gets the
  // family's description.
  std::string NaturezaOperacaoDescricao(TnfseNaturezaOperacao t) const override {
    using N = TnfseNaturezaOperacao;
    switch (t) {
      case N::no1: return "1 - Exigível";
      case N::no2: return "2 - Não Incidência";
      case N::no4: return "4 - Exportação";
      case N::no5: return "5 - Imunidade";
      case N::no6: return "6 - Exigibilidade Suspensa por Decisão Judicial";
      case N::no7: return "7 - Exigibilidade Suspensa por Processo Administrativo";
      default: return TZAZiNFSeProviderFamiliaV2::NaturezaOperacaoDescricao(t);
    }
  }

 protected:
  void Configuracao() override {
    TZAZiNFSeProviderFamiliaV2::Configuracao();
    TConfigGeral& g = ConfigGeral();
    g.QuebradeLinha = "\\s\\n";
    g.ConsultaPorFaixaPreencherNumNfseFinal = true;
    g.ServicosDisponibilizados.ConsultarLinkNfse = true;
    using A = TConfigAssinar;
    // The messages to be signed, as pointers to the switches of TConfigAssinar, so that one loop
    // can turn them on. The batch query is not among them and keeps whatever the family's
    // configuration gave it.
    static const TChaveAssinatura k[] = {&A::Rps,
                                         &A::LoteRps,
                                         &A::ConsultarNFSeRps,
                                         &A::ConsultarNFSePorFaixa,
                                         &A::ConsultarNFSeServicoPrestado,
                                         &A::ConsultarNFSeServicoTomado,
                                         &A::ConsultarLinkNFSe,
                                         &A::CancelarNFSe,
                                         &A::RpsGerarNFSe,
                                         &A::SubstituirNFSe};
    LigarAssinaturas(ConfigAssinar(), k, std::size(k));
    ConfigAssinar().IncluirURI = false;
    TConfigWebServices& w = ConfigWebServices();
    // The layout's version and the version attribute are two settings with different values here;
    // changing one does not call for changing the other.
    w.VersaoDados = "2.04";
    w.VersaoAtrib = "1.00";
    ConfigMsgDados().DadosCabecalho = CabecalhoPadrao(kNamespaceABRASF);
    ConfigMsgDados().GerarPrestadorLoteRps = true;
    // The link query's message, signed whole as the other queries are.
    ConfigMsgDados().ConsultarLinkNFSe.DocElemento = "ConsultarUrlNfseEnvio";
  }
  // The company's own identification under the tag asked for. The tag is the only thing that
  // varies: the query of services taken passes "Consulente" and still gets the issuer's CNPJ or
  // CPF and municipal registration. GetInscMunicipal brings its own element, so nothing is wrapped
  // around it.
  std::string Prestador(const char* tag = "Prestador") {
    return std::string("<") + tag + "><CpfCnpj>" + GetCpfCnpj(CNPJ(), "") + "</CpfCnpj>" + GetInscMunicipal(IM(), "") +
           "</" + tag + ">";
  }
  void GerarMsgDadosConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r, TNFSeParamsResponse& p) override {
    // The values the caller typed go through Escapar, since an "&" or "<" in a series would break
    // the message. Prestador() is already markup and must go in as it is.
    r.ArquivoEnvio = "<" + p.TagEnvio + p.NameSpace + "><Pedido><IdentificacaoRps><Numero>" + Escapar(r.NumeroRps) +
                     "</Numero><Serie>" + Escapar(r.SerieRps) + "</Serie><Tipo>" + Escapar(r.TipoRps) +
                     "</Tipo></IdentificacaoRps>" + Prestador() + "</Pedido></" + p.TagEnvio + ">";
  }
  // The shape the range query and the two service queries share: the party, then the filter, then
  // the page. The filter comes ready as markup in p.Xml and is not escaped here. `raiz` both opens
  // and closes the message, so the two ends cannot differ; the namespace goes on the opening one
  // only.
  std::string ConsultaEmPedido(const char* raiz, const char* parte, TNFSeConsultaNFSeResponse& r,
                               TNFSeParamsResponse& p) {
    return std::string("<") + raiz + p.NameSpace + "><Pedido>" + Prestador(parte) + p.Xml + "<Pagina>" +
           std::to_string(r.InfConsultaNFSe.Pagina) + "</Pagina></Pedido></" + raiz + ">";
  }
  void GerarMsgDadosConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse& r, TNFSeParamsResponse& p) override {
    r.ArquivoEnvio = ConsultaEmPedido("ConsultarNfseFaixaEnvio", "Prestador", r, p);
  }
  void GerarMsgDadosConsultaNFSeServicoPrestado(TNFSeConsultaNFSeResponse& r, TNFSeParamsResponse& p) override {
    r.ArquivoEnvio = ConsultaEmPedido("ConsultarNfseServicoPrestadoEnvio", "Prestador", r, p);
  }
  void GerarMsgDadosConsultaNFSeServicoTomado(TNFSeConsultaNFSeResponse& r, TNFSeParamsResponse& p) override {
    // In this query the company is the customer and not the provider, hence the other name for its
    // block.
    r.ArquivoEnvio = ConsultaEmPedido("ConsultarNfseServicoTomadoEnvio", "Consulente", r, p);
  }
  void GerarMsgDadosCancelaNFSe(TNFSeCancelaNFSeResponse& r, TNFSeParamsResponse& p) override {
    const TInfCancelamento& i = r.InfCancelamento;
    const std::string cidade =
        Producao() ? std::to_string(owner_.Configuracoes.Geral.CodigoMunicipio()) : kCidadeHomologacaoISSNet;
    // Only the NFS-e number and the cancellation code are escaped here. Serie, CodigoVerificacao
    // and Motivo of `p` go in as they stand, so they must arrive as whole elements or empty. The
    // Id attribute belongs on InfPedidoCancelamento, not on the root.
    r.ArquivoEnvio = "<CancelarNfseEnvio" + p.NameSpace + "><Pedido><InfPedidoCancelamento" + p.IdAttr + p.NameSpace2 +
                     "><IdentificacaoNfse><Numero>" + Escapar(i.NumeroNFSe) + "</Numero>" + p.Serie + "<CpfCnpj>" +
                     GetCpfCnpj(CNPJ(), "") + "</CpfCnpj>" + GetInscMunicipal(IM(), "") + "<CodigoMunicipio>" +
                     cidade + "</CodigoMunicipio>" + p.CodigoVerificacao +
                     "</IdentificacaoNfse><CodigoCancelamento>" + Escapar(i.CodCancelamento) +
                     "</CodigoCancelamento>" + p.Motivo + "</InfPedidoCancelamento></Pedido></CancelarNfseEnvio>";
  }
  // The links of the NFS-e: by its number, else by the RPS, else by the day issued or the
  // month of competence (up to today at most).
  void PrepararConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse& r) override {
    const TEmitenteConfNFSe& e = owner_.Configuracoes.Geral.Emitente;
    const TInfConsultaLinkNFSe& c = r.InfConsultaLinkNFSe;
    // Each check returns at its first failure, so a call reports one error and leaves no message
    // built.
    if (e.CNPJ.empty()) return AdicionarErro(r, "X130", "Emitente.CNPJ não informado.");
    if (e.InscMun.empty()) return AdicionarErro(r, "X129", "Emitente.InscMun não informada.");
    // With an NFS-e number the RPS fields and the dates are not looked at. Without it, one of RPS
    // number, competence or issue date must be given, a day number of 0 meaning no date. RPS 15
    // without a series stops at X103.
    if (c.NumeroNFSe.empty()) {
      if (c.NumeroRps == 0 && c.Competencia.dayNumber() == 0 && c.DtEmissao.dayNumber() == 0)
        return AdicionarErro(r, "X108", "Número da NFSe não informado.");
      if (c.NumeroRps != 0 && c.SerieRps.empty()) return AdicionarErro(r, "X103", "Série do Rps não informada.");
      if (c.NumeroRps != 0 && c.TipoRps.empty()) return AdicionarErro(r, "X104", "Tipo do Rps não informado.");
    }
    if (c.Pagina == 0) return AdicionarErro(r, "X132", "Página de retorno da consulta não informada.");
    TNFSeParamsResponse p;
    // The namespace must be in `p` before the message is generated, because the generator copies
    // it into the root element.
    RegraNameSpace(ConfigMsgDados().ConsultarLinkNFSe, p);
    p.TagEnvio = ConfigMsgDados().ConsultarLinkNFSe.DocElemento;
    GerarMsgDadosConsultaLinkNFSe(r, p);
  }
  // Sends a single filter, chosen in the order of the checks above: NFS-e number, RPS, issue date,
  // competence. When both an NFS-e number and an RPS are given, the RPS is left out of the
  // message.
  void GerarMsgDadosConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse& r, TNFSeParamsResponse& p) {
    const TInfConsultaLinkNFSe& c = r.InfConsultaLinkNFSe;
    auto dia = [](core::DateTime d) {
      const core::CivilDateTime x = d.civil();
      char b[16];
      // Month and day are padded with zeros: 5 March 2024 gives 2024-03-05, ten characters, within
      // the buffer of 16.
      std::snprintf(b, sizeof b, "%04d-%02d-%02d", x.year, x.month, x.day);
      return std::string(b);
    };
    auto periodo = [](const char* nome, const std::string& de, const std::string& ate) {
      return std::string("<") + nome + "><DataInicial>" + de + "</DataInicial><DataFinal>" + ate + "</DataFinal></" +
             nome + ">";
    };
    std::string filtro;
    if (!c.NumeroNFSe.empty()) {
      filtro = "<NumeroNfse>" + Escapar(c.NumeroNFSe) + "</NumeroNfse>";
    } else if (c.NumeroRps != 0) {
      filtro = "<IdentificacaoRps><Numero>" + std::to_string(c.NumeroRps) + "</Numero><Serie>" + Escapar(c.SerieRps) +
               "</Serie><Tipo>" + Escapar(c.TipoRps) + "</Tipo></IdentificacaoRps>";
    } else if (c.DtEmissao.dayNumber() != 0) {
      // A single day is sent as a period that begins and ends on it.
      filtro = periodo("PeriodoEmissao", dia(c.DtEmissao), dia(c.DtEmissao));
    } else if (c.Competencia.dayNumber() != 0) {
      // From the first day of the month to its last, or to today in the current month.
      const core::CivilDateTime m = c.Competencia.civil();
      const core::DateTime inicio = core::DateTime::fromCivil(m.year, m.month, 1);
      // The last day is found as the day before the first of the next month, which settles short
      // months and leap years. Competence in February 2024 gives 1 March less one day, 2024-02-29;
      // December 2024 moves to 1 January 2025 and back to 2024-12-31.
      core::DateTime fim = core::DateTime::fromCivil(m.month == 12 ? m.year + 1 : m.year, m.month == 12 ? 1 : m.month + 1, 1)
                               .addDays(-1);
      const core::DateTime hoje = owner_.Relogio.agora();
      // Whole days are compared, so the time of day plays no part. For competence March read on 10
      // March, the period ends on the 10th and not on the 31st.
      if (fim.dayNumber() > hoje.dayNumber()) fim = hoje;
      filtro = periodo("PeriodoCompetencia", dia(inicio), dia(fim));
    }
    // The root's name is written out here and must stay equal to the DocElemento that Configuracao
    // gives ConsultarLinkNFSe.
    r.ArquivoEnvio = "<ConsultarUrlNfseEnvio" + p.NameSpace + "><Pedido>" + Prestador() + filtro + "<Pagina>" +
                     std::to_string(c.Pagina) + "</Pagina></Pedido></ConsultarUrlNfseEnvio>";
  }
  // Each link of the answer a summary; the answer's fields those of the last one with a
  // visualisation link.
  void TratarRetornoConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse& r) override {
    platform::dfe::XmlDocument d;
    if (!AbrirResposta(r, d)) return;
    try {
      platform::dfe::XmlElement raiz = d.root();
      platform::dfe::XmlElement lista = comum::FilhoUnico(raiz, "ListaLinks");
      r.Sucesso = static_cast<bool>(lista);
      if (!lista) {
        ProcessarMensagemErros(raiz, r, "ListaMensagemRetorno", "MensagemRetorno");
        // Neither links nor a refusal: no link was found, whatever the error list says.
        if (r.Erros.Count() == 0) AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
        return;
      }
      // Each value and group of a link given once: a second copy refuses the answer.
      auto texto = [](platform::dfe::XmlElement e, std::string_view nome) { return comum::TextoUnico(e, nome); };
      std::size_t links = 0;
      for (platform::dfe::XmlElement l = lista.firstChild(); l; l = l.nextSibling()) {
        // The name without its prefix: in "ns2:Links" the colon is at 3, so the text from 4 on is
        // "Links". A name without a colon is taken from 0, whole.
        const std::string nome = l.name().substr(l.name().find(':') == std::string::npos ? 0 : l.name().find(':') + 1);
        if (nome != "Links") continue;
        ++links;
        platform::dfe::XmlElement nfse = comum::FilhoUnico(l, "IdentificacaoNfse");
        // An entry without its NFS-e ends the reading: the summaries before it stay and the
        // entries after it are not read. It has already been counted, so X203 is not added for it.
        if (!nfse) break;
        // An entry that names no RPS leaves its number and series empty.
        platform::dfe::XmlElement rps = comum::FilhoUnico(l, "IdentificacaoRps");
        TNFSeResumoCollectionItem& item = r.Resumos.New();
        item.NumeroNota = texto(nfse, "Numero");
        item.NumeroRps = texto(rps, "Numero");
        item.SerieRps = texto(rps, "Serie");
        item.Link = texto(l, "UrlVisualizacaoNfse");
        item.LinkVerificacao = texto(l, "UrlVerificaAutenticidade");
        // The entry stays as a summary even so. Of three entries where the last has only the
        // verification link, the answer's fields keep the second one's values.
        if (item.Link.empty()) continue;
        r.NumeroNota = item.NumeroNota;
        r.NumeroRps = item.NumeroRps;
        r.SerieRps = item.SerieRps;
        r.Link = item.Link;
        r.LinkVerificacao = item.LinkVerificacao;
      }
      if (links == 0) AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
    } catch (const std::exception& e) {
      // Whatever is thrown while reading ends here as one error. Summaries added before the
      // failure are not taken back.
      AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
    }
  }
  std::unique_ptr<TNFSeW_ABRASFv2> CriarGerador(TNFSe& nfse) override {
    return TNFSeWClass::Criar<TNFSeW_ISSNet204>(*this, nfse);
  }
  std::string ServicoNamespace() override { return kServicoISSNet; }
};

// A bare "&" of a decoded answer written as an entity; the entities already there kept.
std::string escaparEComercialISSNet(const std::string& t) {
  std::string s;
  s.reserve(t.size());
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (t[i] != '&') {
      s += t[i];
      continue;
    }
    // The name is what stands between "&" and the next ";", if that is at most 10 places on. In "A
    // & B; C" the ";" is 3 places on and the name is " B", which is no entity, so the "&" gets
    // escaped. With no ";" near enough the name is empty, with the same result.
    const std::size_t f = t.find(';', i);
    const std::string_view nome = f == std::string::npos || f - i > 10 ? std::string_view()
                                                                        : std::string_view(t).substr(i + 1, f - i - 1);
    // Besides numeric references, only the five names XML itself defines count. Any other, such as
    // nbsp, would be unknown to an XML parser without a DTD, so its "&" is escaped and it stays as
    // plain text.
    const bool entidade = !nome.empty() && (nome[0] == '#' || nome == "amp" || nome == "lt" || nome == "gt" ||
                                            nome == "quot" || nome == "apos");
    // Only the "&" is written here; the rest of the entity is copied by the next turns of the
    // loop.
    s += entidade ? "&" : "&amp;";
  }
  return s;
}

}  // namespace

const TFamiliaSoap& FamiliaISSNet204() {
  using M = TMetodo;
  // From "GerarNfse" come the element "nfse:GerarNfse" and the action "{ns}/GerarNfse". The
  // answer's name is passed apart because it does not always follow from the operation's:
  // ConsultarNfsePorFaixa is answered by ConsultarNfseFaixaResposta.
  auto o = [](M m, const char* op, const char* resposta) {
    return TOperacaoSoap{m, std::string("nfse:") + op, TFormaCorpo::BrutoPar, std::string("{ns}/") + op, {resposta}};
  };
  // The substitution's answer comes inside its result element.
  static const TFamiliaSoap f = [&] {
    // The order of the treatments matters: decoding can turn an escaped ampersand into a bare one,
    // so escaparEComercialISSNet has to come after it, and before the text is parsed.
    TFamiliaSoap x{
      "ISSNet204",
      false,
      "nfse",
      {o(M::tmRecepcionar, "RecepcionarLoteRps", "EnviarLoteRpsResposta"),
       o(M::tmRecepcionarSincrono, "RecepcionarLoteRpsSincrono", "EnviarLoteRpsSincronoResposta"),
       o(M::tmGerar, "GerarNfse", "GerarNfseResposta"),
       o(M::tmConsultarLote, "ConsultarLoteRps", "ConsultarLoteRpsResposta"),
       o(M::tmConsultarNFSePorFaixa, "ConsultarNfsePorFaixa", "ConsultarNfseFaixaResposta"),
       o(M::tmConsultarNFSePorRps, "ConsultarNfsePorRps", "ConsultarNfseRpsResposta"),
       o(M::tmConsultarNFSeServicoPrestado, "ConsultarNfseServicoPrestado", "ConsultarNfseServicoPrestadoResposta"),
       o(M::tmConsultarNFSeServicoTomado, "ConsultarNfseServicoTomado", "ConsultarNfseServicoTomadoResposta"),
       o(M::tmConsultarLinkNFSe, "ConsultarUrlNfse", "ConsultarUrlNfseResposta"),
       o(M::tmCancelarNFSe, "CancelarNfse", "CancelarNfseResposta"),
       o(M::tmSubstituirNFSe, "SubstituirNfse", "SubstituirNfseResult")},
      {tratamento::CorpoSoap, tratamento::DecodificarEntidades, escaparEComercialISSNet, tratamento::ApertarTags,
       tratamento::Limpar}};
    // back() is the substitution only while that operation is the last of the list; a new
    // operation must go in above it.
    x.operacoes.back().caminhos.push_back("SubstituirNfseResposta");
    return x;
  }();
  return f;
}

std::shared_ptr<TZAZiNFSeXProvider> criarProviderISSNet204(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderISSNet204>(c);
}

}  // namespace orvane::dfe::nfse
