// GovDigital (ABRASF 2.00 and 2.01): the escaped pair in the "nfse" request elements;
// rates as fractions; the place of service, NBS, operation indicator and tax
// classification added to Servico, the PIS situation to Valores; the cancellation's
// code as CMotivo (2.01: after CodigoCancelamento) and its reason as XMotivo; 2.01 adds
// the event activity after IncentivoFiscal.
#include "core/text.h"
#include "dfe/common/xmlwriter.h"
#include "dfe/nfse/codes/conversao.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familias_v2.h"

namespace orvane::dfe::nfse {

namespace {

// Serves both as the namespace the provider reports and as the start of each SOAP action, so a
// change here moves both.
const char* const kServicoGovDigital = "http://nfse.abrasf.org.br";

// Extends the ABRASF 2 writer by letting the base build each group and then appending to it, which
// keeps the added elements behind the base's own. The 2.01 writer inherits all of this.
class TNFSeW_GovDigital200 : public TNFSeW_ABRASFv2 {
 public:
  using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;
  std::string NomeClasse() const override { return "TNFSeW_GovDigital200"; }
  void Configuracao() override {
    TNFSeW_ABRASFv2::Configuracao();
    // The base's own NBS occurrence is set to -1 here, while GerarServico writes CodigoNBS itself
    // at the place this layout wants. It comes after the base configuration so that the base can't
    // put its value back.
    static const TOcorrenciaEscritor k[] = {{&TNFSeW_ABRASFv2::NrOcorrCodigoNBS, -1}};
    AplicarOcorrencias(*this, k, std::size(k));
    // The two flags go together: one position for the event group is switched off as the other is
    // switched on.
    GerarAtividadeEventoAposConstrucaoCivil = false;
    GerarAtividadeEventoAposIncentivoFiscal = true;
    // Rates are divided by 100, so 5 becomes 0.05, unless the configuration carries the
    // NaoDividir100 parameter.
    DivAliq100 = !provider_.ConfigGeral().Params.TemParametro("NaoDividir100");
  }

 protected:
  XmlElement GerarServico() override {
    XmlElement e = TNFSeW_ABRASFv2::GerarServico();
    const TDadosServico& s = NFSe.Servico;
    // 1058 is the country code of Brazil. A code left at 0 counts as not Brazil, so the
    // municipality then becomes optional and CClassTribReg is left out.
    const bool brasil = s.CodigoPais == 1058;
    // The occurrence is 1 within Brazil, which makes the municipality required, and 0 for a
    // service abroad.
    campo(e, K::tcInt, "#1", "MunicipioPrestacao", 7, 7, brasil ? 1 : 0, std::int64_t(s.CodigoMunicipioLocalPrestacao),
          "Município da prestação do serviço");
    campo(e, K::tcInt, "#2", "PaisPrestacao", 4, 4, 0, std::int64_t(s.CodigoPais), "País da prestação do serviço");
    campo(e, K::tcStr, "#3", "CodigoNBS", 1, 9, 0, s.CodigoNBS, "Código NBS");
    campo(e, K::tcStr, "#4", "CIndOp", 6, 6, 0, s.INDOP, "Indicador da operação");
    if (brasil) campo(e, K::tcStr, "#5", "CClassTribReg", 6, 6, 0, s.cClassTrib, "Classificação tributária");
    return e;
  }
  XmlElement GerarValores() override {
    XmlElement e = TNFSeW_ABRASFv2::GerarValores();
    const TValores& v = NFSe.Servico.Valores;
    // One positive amount is enough to go on: PIS 0 with COFINS 3.00 still writes the CST, while
    // both at zero or below leave the base group as it is.
    if (v.ValorPis <= 0 && v.ValorCofins <= 0) return e;
    const std::string cst = CSTPisToStr(v.CSTPis);
    campo(e, K::tcStr, "#6", "CST", 2, 2, 0, cst, "Situação tributária do PIS/COFINS");
    // Comparing as a number drops leading zeros, so "08" is tested as 8, and a text without digits
    // gives 0. The withholding type is skipped for 0, 8 and 9; a CST of "01" gets it.
    const int n = std::atoi(cst.c_str());
    if (n != 0 && n != 8 && n != 9)
      campo(e, K::tcStr, "#7", "TpRetPisCofins", 1, 1, 0, tpRetPisCofinsToStr(v.tpRetPisCofins),
            "Tipo de retenção do PIS/COFINS");
    return e;
  }
};

// Differs from the 2.00 writer in its class name and in the event group; the Servico and Valores
// additions are inherited unchanged.
class TNFSeW_GovDigital201 : public TNFSeW_GovDigital200 {
 public:
  using TNFSeW_GovDigital200::TNFSeW_GovDigital200;
  std::string NomeClasse() const override { return "TNFSeW_GovDigital201"; }

 protected:
  XmlElement GerarAtividadeEvento() override {
    const TEvento& ev = NFSe.Servico.Evento;
    // The name decides whether the group exists. If nothing is left of it after trimming, an empty
    // element is returned, even when dates or an address are filled in.
    if (core::trimControl(ev.xNome).empty()) return {};
    XmlElement e = CriarElemento("AtvEvento");
    campo(e, K::tcStr, "#8", "Nome", 1, 255, 1, ev.xNome, "Nome do evento");
    campo(e, K::tcDat, "#9", "DataInicio", 10, 10, 1, ev.dtIni, "Data de início do evento");
    campo(e, K::tcDat, "#10", "DataFim", 10, 10, 1, ev.dtFim, "Data de fim do evento");
    // The identification and the address are alternatives: a filled idAtvEvt wins and the address
    // is then not written, even if present.
    if (!ev.idAtvEvt.empty()) campo(e, K::tcStr, "#11", "IdAtvEv", 1, 30, 1, ev.idAtvEvt, "Identificação do evento");
    else Anexar(e, GerarEnderecoEvento());
    return e;
  }
  XmlElement GerarEnderecoEvento() {
    const TEndereco& d = NFSe.Servico.Evento.Endereco;
    XmlElement e = CriarElemento("Endereco");
    campo(e, K::tcStr, "#12", "Endereco", 1, 255, 1, d.Endereco);
    campo(e, K::tcStr, "#13", "Numero", 1, 60, 1, d.Numero);
    campo(e, K::tcStr, "#14", "Complemento", 1, 60, 0, d.Complemento);
    campo(e, K::tcStr, "#15", "Bairro", 1, 60, 1, d.Bairro);
    campo(e, K::tcStr, "#16", "CodigoMunicipio", 1, 7, 1, d.CodigoMunicipio);
    campo(e, K::tcStr, "#17", "Uf", 1, 60, 1, d.UF);
    // The number is turned into text, so an unset country goes out as "0" rather than as an empty
    // field. Such an address then takes the Cep branch, as 1058 does; another code, say 249, takes
    // the EndExt group.
    campo(e, K::tcStr, "#18", "CodigoPais", 1, 4, 1, std::to_string(d.CodigoPais));
    // The group of an address abroad only for a country other than Brazil: a Brazilian
    // address always has its state, and goes with its CEP.
    if (d.CodigoPais != 0 && d.CodigoPais != 1058) Anexar(e, GerarEnderecoExteriorEvento());
    else campo(e, K::tcStr, "#19", "Cep", 8, 8, 1, d.CEP);
    return e;
  }
  // Reuses the fields of the national address: CEP carries the foreign postal code, here up to 11
  // characters instead of exactly 8, and UF the state or province. UF has by then also been
  // written as Uf in the parent group.
  XmlElement GerarEnderecoExteriorEvento() {
    const TEndereco& d = NFSe.Servico.Evento.Endereco;
    XmlElement e = CriarElemento("EndExt");
    campo(e, K::tcStr, "#20", "CodigoEndPost", 1, 11, 1, d.CEP);
    campo(e, K::tcStr, "#21", "CidadeExterior", 1, 60, 1, d.xMunicipio);
    campo(e, K::tcStr, "#22", "EstProvRegExterior", 1, 60, 1, d.UF);
    return e;
  }
};

// One class covers both versions; v201_ picks the writer and the cancellation layout, and the rest
// is common to the two.
class TZAZiNFSeProviderGovDigital : public TZAZiNFSeProviderFamiliaV2 {
 public:
  // The base is constructed before v201_ is set, so the version name is worked out from the
  // parameter and not from the member.
  TZAZiNFSeProviderGovDigital(TZAZiNFSeX& c, bool v201)
      : TZAZiNFSeProviderFamiliaV2(c, FamiliaGovDigital(),
                                   v201 ? "TZAZiNFSeProviderGovDigital201" : "TZAZiNFSeProviderGovDigital200"),
        v201_(v201) {}

 protected:
  // The base configuration comes first, so the query, cancellation and signing settings below are
  // applied over it.
  void Configuracao() override {
    TZAZiNFSeProviderFamiliaV2::Configuracao();
    TConfigGeral& g = ConfigGeral();
    g.ConsultaPorFaixaPreencherNumNfseFinal = true;
    g.CancPreencherMotivo = true;
    using A = TConfigAssinar;
    static const TChaveAssinatura k[] = {&A::Rps, &A::LoteRps, &A::CancelarNFSe, &A::RpsGerarNFSe,
                                         &A::RpsSubstituirNFSe};
    LigarAssinaturas(ConfigAssinar(), k, std::size(k));
  }
  std::unique_ptr<TNFSeW_ABRASFv2> CriarGerador(TNFSe& nfse) override {
    if (v201_) return TNFSeWClass::Criar<TNFSeW_GovDigital201>(*this, nfse);
    return TNFSeWClass::Criar<TNFSeW_GovDigital200>(*this, nfse);
  }
  std::string ServicoNamespace() override { return kServicoGovDigital; }
  // The code as CMotivo (2.01: after CodigoCancelamento), the reason as XMotivo.
  void GerarMsgDadosCancelaNFSe(TNFSeCancelaNFSeResponse& r, TNFSeParamsResponse& p) override {
    const TInfCancelamento& i = r.InfCancelamento;
    // Two prefixes are in play: m for the outer message and for XMotivo, t for the elements inside
    // the request, CMotivo included.
    const std::string& m = p.Prefixo;
    const std::string& t = p.Prefixo2;
    // Code, reason and note number are escaped because the message is joined as plain text, where
    // a bare "&" or "<" would break the XML. Serie and CodigoVerificacao are inserted as they
    // stand, so they must arrive as finished fragments.
    const std::string codigo = Escapar(i.CodCancelamento);
    const std::string motivo =
        "<" + m + "XMotivo>" + Escapar(core::trimControl(i.MotCancelamento)) + "</" + m + "XMotivo>";
    // With code 1, version 2.01 writes CodigoCancelamento 1, then CMotivo 1, then XMotivo; version
    // 2.00 starts at CMotivo. The element order is fixed by this concatenation.
    r.ArquivoEnvio = "<" + m + "CancelarNfseEnvio" + p.NameSpace + "><" + t + "Pedido><" + t + "InfPedidoCancelamento" +
                     p.IdAttr + p.NameSpace2 + "><" + t + "IdentificacaoNfse><" + t + "Numero>" + Escapar(i.NumeroNFSe) +
                     "</" + t + "Numero>" + p.Serie + "<" + t + "CpfCnpj>" + GetCpfCnpj(CNPJ(), t) + "</" + t +
                     "CpfCnpj>" + GetInscMunicipal(IM(), t) + "<" + t + "CodigoMunicipio>" +
                     std::to_string(i.CodMunicipio) + "</" + t + "CodigoMunicipio>" + p.CodigoVerificacao + "</" + t +
                     "IdentificacaoNfse>" +
                     (v201_ ? "<" + t + "CodigoCancelamento>" + codigo + "</" + t + "CodigoCancelamento>" : std::string()) +
                     "<" + t + "CMotivo>" + codigo + "</" + t + "CMotivo>" + motivo + "</" + t +
                     "InfPedidoCancelamento></" + t + "Pedido></" + m + "CancelarNfseEnvio>";
  }

 private:
  bool v201_;
};

}  // namespace

const TFamiliaSoap& FamiliaGovDigital() {
  using M = TMetodo;
  // Derives the names from the action: GerarNfse gives the element nfse:GerarNfseRequest and a
  // SOAP action ending in /GerarNfse. The response is passed separately because it can't be
  // derived: ConsultarNfsePorFaixa answers with ConsultarNfseFaixaResposta.
  auto o = [](M m, const char* acao, const char* resposta) {
    return TOperacaoSoap{m, std::string("nfse:") + acao + "Request", TFormaCorpo::EscapadoPar,
                         std::string(kServicoGovDigital) + "/" + acao, {"outputXML", resposta}};
  };
  // Built once and shared by both versions. In the list of response treatments, entity decoding
  // stands ahead of prefix removal, since tags held in escaped text become tags only after
  // decoding.
  static const TFamiliaSoap f{
      "GovDigital",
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
       o(M::tmCancelarNFSe, "CancelarNfse", "CancelarNfseResposta"),
       o(M::tmSubstituirNFSe, "SubstituirNfse", "SubstituirNfseResposta")},
      {tratamento::CorpoSoap, tratamento::DecodificarEntidades, tratamento::Limpar, tratamento::RemoverPrefixos,
       tratamento::RemoverDeclaracao}};
  return f;
}

// The flag is what selects the version: false gives the 2.00 writer and cancellation, true the
// 2.01 ones.
std::shared_ptr<TZAZiNFSeXProvider> criarProviderGovDigital200(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderGovDigital>(c, false);
}
std::shared_ptr<TZAZiNFSeXProvider> criarProviderGovDigital201(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderGovDigital>(c, true);
}

}  // namespace orvane::dfe::nfse
