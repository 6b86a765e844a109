// VersaTecnologia (ABRASF 2.00, 2.01, 2.02 and 2.04): one transport whose "ns1" namespace and
// SOAP actions come from the city's host ("URLProducao"/"URLHomologacao" of its Params)
// and the version's path; the escaped pair in "ns1:<Op>Request", the answer in
// "outputXML". The messages travel in the city's service namespace and are checked
// against the schema in its XMLNameSpace: they are built and signed as they travel, and
// the schema sees a copy in the other namespace, so what leaves is what was signed.
#include <cmath>

#include "core/text.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familias_v2.h"

namespace orvane::dfe::nfse {

namespace {

// One writer for the four versions. Configuracao settles the version once, and the overridden
// steps test it to decide whether to add to the base's XML or leave it alone.
class TNFSeW_VersaTecnologia200 : public TNFSeW_ABRASFv2 {
 public:
  using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;
  // The name depends on Configuracao having run: until then the version is "200" whatever the
  // provider serves.
  std::string NomeClasse() const override { return "TNFSeW_VersaTecnologia" + versao_; }
  void Configuracao() override {
    TNFSeW_ABRASFv2::Configuracao();
    // The version comes from the provider's dotted number, so "2.02" becomes "202". Any number
    // other than these three is treated as 2.00.
    versao_ = provider_.ConfigWebServices().VersaoDados == "2.01"   ? "201"
              : provider_.ConfigWebServices().VersaoDados == "2.02" ? "202"
              : provider_.ConfigWebServices().VersaoDados == "2.04" ? "204"
                                                                   : "200";
    using W = TNFSeW_ABRASFv2;
    // Who withholds goes out whenever it has a code: the layout has one only for the taker
    // and the provider, and an empty element (nobody withholds) is a file the city's
    // schema refuses.
    static const TOcorrenciaEscritor k[] = {
        {&W::NrOcorrValorPis, 1},  {&W::NrOcorrValorCofins, 1}, {&W::NrOcorrValorInss, 1},
        {&W::NrOcorrValorIr, 1},   {&W::NrOcorrValorCsll, 1},   {&W::NrOcorrValorIss, 1},
        {&W::NrOcorrOutrasRet, 1}, {&W::NrOcorrDescIncond, 1},  {&W::NrOcorrDescCond, 1},
        {&W::NrOcorrRazaoSocialInterm, 1}, {&W::NrOcorrRespRetencao, 0}, {&W::NrOcorrCodigoPaisServico, 1}};
    // These are the values common to all versions, applied before the branches below so that a
    // version can replace them: 2.04 turns NrOcorrCodigoPaisServico from 1 into -1.
    AplicarOcorrencias(*this, k, std::size(k));
    // On by default, and a city turns it off by having NaoDividir100 in its Params. For 2.04 the
    // branch below turns it off whatever the Params hold.
    DivAliq100 = !provider_.ConfigGeral().Params.TemParametro("NaoDividir100");
    if (versao_ == "201") {
      NrOcorrRespRetencao = 0;
      NrOcorrValorDeducoes = 1;
      TagTomador = "TomadorServico";
    } else if (versao_ == "204") {
      DivAliq100 = false;
      NrOcorrCodigoPaisServico = -1;
      TagTomador = "TomadorServico";
      NrOcorrNumProcesso = 0;
      NrOcorrValTotTrib = 1;
      FormatoAliq = TZAZiTipoCampo::tcDe4;
      // Written by the country hook, with the non-enforceability identifier after it.
      NrOcorrExigibilidadeISS = -1;
      // Each of these two elements has two switches for two places in the layout. They change as
      // pairs, the first place off and the second on, so that neither element is lost or written
      // twice.
      NrOcorrDiscriminacao_1 = NrOcorrCodigoMunic_1 = -1;
      NrOcorrDiscriminacao_2 = NrOcorrCodigoMunic_2 = 1;
    }
  }

 protected:
  // 2.01: a zero ISS value with a withheld one writes the withheld value; the document
  // keeps its own.
  XmlElement GerarValores() override {
    // A reference to the note itself, because the base reads the value from there. With an ISS of
    // 0 and 50.00 withheld, the base sees 50.00, and the 0 is put back once the group is built.
    TValores& v = NFSe.Servico.Valores;
    const double iss = v.ValorIss;
    if (versao_ == "201" && iss == 0 && v.ValorIssRetido > 0) v.ValorIss = v.ValorIssRetido;
    XmlElement e = TNFSeW_ABRASFv2::GerarValores();
    v.ValorIss = iss;
    return e;
  }
  void GerarCodigoPaisServico(XmlElement pai) override {
    if (versao_ != "204") return TNFSeW_ABRASFv2::GerarCodigoPaisServico(pai);
    const std::string exig = provider_.ExigibilidadeISSToStr(NFSe.Servico.ExigibilidadeISS);
    // Checked before the conversion because std::stoll would accept "12a" as 12. An empty or
    // non-numeric code raises the error and stops the writing of the note.
    if (exig.empty() || exig.find_first_not_of("0123456789") != std::string::npos)
      throw EZAZiDFeException("'" + exig + "' não é um valor inteiro válido");
    campo(pai, TZAZiTipoCampo::tcInt, "#36", "ExigibilidadeISS", NrMinExigISS, NrMaxExigISS, 1,
          static_cast<std::int64_t>(std::stoll(exig)), "Indicador da Exigibilidade do ISS");
    // A number as it is (a longer one only alerts); anything else is 0.
    const std::string nao = core::trimControl(NFSe.Servico.IdentifNaoExigibilidade);
    // Up to 18 digits fit in 64 bits, so the conversion cannot overflow. "123" goes as 123, while
    // "12-3", an empty text or 19 digits go as 0.
    const bool numero = !nao.empty() && nao.size() <= 18 && nao.find_first_not_of("0123456789") == std::string::npos;
    campo(pai, TZAZiTipoCampo::tcInt, "#36", "IdentifNaoExigibilidade", 1, 4, 1,
          static_cast<std::int64_t>(numero ? std::stoll(nao) : 0), "Indicador da não Exigibilidade do ISS");
  }
  XmlElement GerarInfDeclaracaoPrestacaoServico() override {
    XmlElement e = TNFSeW_ABRASFv2::GerarInfDeclaracaoPrestacaoServico();
    if (versao_ != "204" || !provider_.ConfigGeral().Params.TemParametro("GerarGrupoIBSCBS")) return e;
    const TIBSCBSDPS& i = NFSe.IBSCBS;
    // The group counts as empty when all five of these are missing: the recipient's name, the
    // property's CIB, its postal code, its foreign postal code and the tax situation. One of them
    // filled is enough to write it.
    const bool vazio = i.dest.xNome.empty() && i.imovel.cCIB.empty() && i.imovel.ender.CEP.empty() &&
                       i.imovel.ender.endExt.cEndPost.empty() && i.valores.trib.gIBSCBS.CST == TCSTIBSCBS::cstNenhum;
    if (!vazio) Anexar(e, GerarIBSCBSNacional(i));
    return e;
  }

 private:
  std::string versao_ = "200";
};

// One provider for the four versions, told apart by the text given to the constructor. 2.00 keeps
// most of the family's behaviour, and the later versions change the schemas, the namespaces and,
// in 2.01 and 2.04, the cancellation.
class TZAZiNFSeProviderVersaTecnologia200 : public TZAZiNFSeProviderFamiliaV2 {
 public:
  // The base is constructed before versao_ has its value, so nothing that depends on the version
  // may run until construction has ended.
  explicit TZAZiNFSeProviderVersaTecnologia200(TZAZiNFSeX& c, const char* versao = "200")
      : TZAZiNFSeProviderFamiliaV2(c, FamiliaVersaTecnologia(), std::string("TZAZiNFSeProviderVersaTecnologia") + versao),
        versao_(versao) {}

  // Anyone other than the taker or the provider gives an empty text, which together with an
  // occurrence of 0 in the writer lets the element be left out.
  std::string ResponsavelRetencaoToStr(TnfseResponsavelRetencao t) const override {
    return t == TnfseResponsavelRetencao::rtTomador ? "1" : t == TnfseResponsavelRetencao::rtPrestador ? "2" : "";
  }
  std::string ResponsavelRetencaoDescricao(TnfseResponsavelRetencao t) const override {
    return t == TnfseResponsavelRetencao::rtTomador     ? "1 - Tomador"
           : t == TnfseResponsavelRetencao::rtPrestador ? "2 - Prestador"
                                                        : "";
  }
  // The reverse of ResponsavelRetencaoToStr, with blanks around the code tolerated. An empty text
  // is valid and means nobody withholds. An unknown code such as "3" clears ok and still returns
  // rtTomador, so the caller must look at ok before using the result.
  TnfseResponsavelRetencao StrToResponsavelRetencao(bool& ok, std::string_view s) const override {
    const std::string c = core::trimControl(s);
    ok = true;
    if (c == "1") return TnfseResponsavelRetencao::rtTomador;
    if (c == "2") return TnfseResponsavelRetencao::rtPrestador;
    if (c.empty()) return TnfseResponsavelRetencao::rtNenhum;
    ok = false;
    return TnfseResponsavelRetencao::rtTomador;
  }

 protected:
  void Configuracao() override {
    TZAZiNFSeProviderFamiliaV2::Configuracao();
    ConfigGeral().UseCertificateHTTP = false;
    using A = TConfigAssinar;
    static const TChaveAssinatura k[] = {&A::Rps, &A::LoteRps, &A::CancelarNFSe, &A::RpsGerarNFSe};
    LigarAssinaturas(ConfigAssinar(), k, std::size(k));
    // 2.00 shares the settings above and keeps the family's version numbers and schemas.
    if (versao_ == "200") return;
    TConfigWebServices& w = ConfigWebServices();
    w.VersaoDados = versao_ == "201" ? "2.01" : versao_ == "202" ? "2.02" : "2.04";
    // The attribute carries the version without the dot, "202" beside the "2.02" of VersaoDados.
    // The writer recognises the version by the dotted form, so the two must not be swapped.
    w.VersaoAtrib = versao_;
    if (versao_ == "204") {
      // Undoes for 2.04 what the shared list above has just switched on, and therefore has to come
      // after it.
      ConfigAssinar().CancelarNFSe = false;
      ConfigMsgDados().GerarPrestadorLoteRps = true;
    }
    TConfigSchemas& e = ConfigSchemas();
    const char* schema = versao_ == "201" ? "nfse_v201.xsd" : versao_ == "202" ? "nfse_v202.xsd"
                         : ComGrupoIBSCBS()                 ? "nfse.xsd"
                                                            : "nfse_v204.xsd";
    SchemaUnico(e, schema);
  }
  // The messages in the namespace they travel in; the header in the service's.
  void AposCarregarURL() override {
    TZAZiNFSeProviderFamiliaV2::AposCarregarURL();
    if (versao_ == "200") return;
    // Worked out here and not in Configuracao because it is read from the city's addresses, which
    // are in place by the time this step runs.
    const std::string ns = NamespaceEnviado();
    TConfigMsgDados& m = ConfigMsgDados();
    MensagensNoNamespace(m, ns);
    // The header and the messages differ in 2.01 alone, where the messages use the shortened
    // namespace and the header the full one.
    m.DadosCabecalho = CabecalhoPadrao(ComGrupoIBSCBS() ? kNamespaceABRASF : ServicoDaCidade());
  }
  // The schema sees the message in the namespace it is checked in; the signed text is
  // sent as it is. A message without the declaration it travels with is not sent.
  void ValidarSchema(TNFSeWebserviceResponse& r, TMetodo metodo) override {
    if (versao_ == "200" || !ConfigSchemas().Validar) return TZAZiNFSeProviderFamiliaV2::ValidarSchema(r, metodo);
    // Kept by value, since the base validates whatever ArquivoEnvio holds and the field is lent to
    // the converted copy during that call.
    const std::string enviado = r.ArquivoEnvio;
    const std::string de = "xmlns=\"" + NamespaceEnviado() + "\"";
    const std::string para = "xmlns=\"" + NamespaceValidado() + "\"";
    // The comparison is textual, double quotes included. A message that fails it gets the error
    // X800 and does not reach the schema.
    if (enviado.find(de) == std::string::npos) {
      AdicionarErro(r, "X800", "Erro de Validação: a mensagem não tem a declaração " + de + ".");
      return;
    }
    std::string copia = enviado;
    // The search resumes after the text just written. When both namespaces are the same, as with
    // the IBS/CBS group, searching again from the same position would find the replacement and
    // loop forever.
    for (std::size_t p = copia.find(de); p != std::string::npos; p = copia.find(de, p + para.size()))
      copia.replace(p, de.size(), para);
    r.ArquivoEnvio = copia;
    TZAZiNFSeProviderFamiliaV2::ValidarSchema(r, metodo);
    // Puts the signed text back whatever the validation found, so the converted copy does not
    // leave this method.
    r.ArquivoEnvio = enviado;
  }
  std::filesystem::path GetSchemaPath() override {
    const std::filesystem::path raiz = TZAZiNFSeProviderFamiliaV2::GetSchemaPath();
    // 2.00 and the layout with the IBS/CBS group use the common folder. The others look in a
    // subfolder named after the city's IBGE code, so each city needs its own set of schemas there.
    if (versao_ == "200" || ComGrupoIBSCBS()) return raiz;
    return raiz / ConfigGeral().CodIBGE;
  }
  // The cancellation with the component's city; 2.04's request without attributes.
  void GerarMsgDadosCancelaNFSe(TNFSeCancelaNFSeResponse& r, TNFSeParamsResponse& p) override {
    // 2.00 and 2.02 use the family's request unchanged.
    if (versao_ != "201" && versao_ != "204") return TZAZiNFSeProviderFamiliaV2::GerarMsgDadosCancelaNFSe(r, p);
    const TInfCancelamento& i = r.InfCancelamento;
    const std::string& m = p.Prefixo;
    const std::string& t = p.Prefixo2;
    const std::string id = versao_ == "201" ? p.IdAttr : std::string();
    // The note's number and the cancellation code are plain text and are escaped here. Serie,
    // CodigoVerificacao and Motivo go in without tags around them, so each must arrive as finished
    // XML or empty. The order of the elements is part of the layout and has to be kept.
    r.ArquivoEnvio = "<" + m + "CancelarNfseEnvio" + p.NameSpace + "><" + t + "Pedido><" + t + "InfPedidoCancelamento" +
                     id + "><" + t + "IdentificacaoNfse><" + t + "Numero>" + Escapar(i.NumeroNFSe) + "</" + t +
                     "Numero>" + p.Serie + "<" + t + "CpfCnpj>" + GetCpfCnpj(CNPJ(), t) + "</" + t + "CpfCnpj>" +
                     GetInscMunicipal(IM(), t) + "<" + t + "CodigoMunicipio>" +
                     std::to_string(owner_.Configuracoes.Geral.CodigoMunicipio()) + "</" + t + "CodigoMunicipio>" +
                     p.CodigoVerificacao + "</" + t + "IdentificacaoNfse><" + t + "CodigoCancelamento>" +
                     Escapar(i.CodCancelamento) + "</" + t + "CodigoCancelamento>" + p.Motivo + "</" + t +
                     "InfPedidoCancelamento></" + t + "Pedido></" + m + "CancelarNfseEnvio>";
  }
  std::unique_ptr<TNFSeW_ABRASFv2> CriarGerador(TNFSe& nfse) override {
    return TNFSeWClass::Criar<TNFSeW_VersaTecnologia200>(*this, nfse);
  }
  // The transport's namespace and action base from the city's host and the version's path.
  std::unique_ptr<TZAZiNFSeXWebservice> CriarServiceClient(TMetodo metodo) override {
    ConferirUrlFamilia(ConfigWebServices(), ConfigGeral().Ambiente, metodo);
    const std::string chave = Producao() ? "URLProducao" : "URLHomologacao";
    const std::string host = core::trimControl(ConfigGeral().Params.ValorParametro(chave));
    // Stops before a transport exists: with no host, the namespace and the actions would be built
    // from the path alone.
    if (host.empty())
      throw EZAZiDFeException(std::string("Não informado a URL de ") + (Producao() ? "Produção" : "Homologação") +
                              ", favor entrar em contato com a Prefeitura ou Provedor.");
    const std::string url = host + (versao_ == "201"   ? "/webservice"
                                    : versao_ == "202" ? "/webservices/2.02"
                                    : versao_ == "204" ? "/webservices/2.04"
                                                       : "");
    const std::string acao = "http://" + url + (versao_ == "204" ? "/nfse.wsdl/" : "/servicos#");
    // The connection goes to the configured service address; the host from the Params serves just
    // the namespace and the actions.
    return CriarTransporteFamilia(owner_, metodo, EnderecoDoServico(metodo), Familia(), "http://" + url + "/nfse.wsdl",
                                  acao);
  }

 private:
  // The presence of the parameter decides, not its value. The schema, its folder and both
  // namespaces depend on this one test, which keeps them in agreement.
  bool ComGrupoIBSCBS() { return versao_ == "204" && ConfigGeral().Params.TemParametro("GerarGrupoIBSCBS"); }
  std::string ServicoDaCidade() {
    return (Producao() ? ConfigWebServices().Producao : ConfigWebServices().Homologacao).NameSpace;
  }
  // The namespace the messages travel in: the service's (2.01: less its first "/webservice").
  std::string NamespaceEnviado() {
    if (ComGrupoIBSCBS()) return kNamespaceABRASF;
    std::string ns = ServicoDaCidade();
    if (versao_ == "201") {
      const std::size_t p = ns.find("/webservice");
      // 11 is the length of "/webservice": H/webservice/nfse.wsdl becomes H/nfse.wsdl. A namespace
      // without that part stays as it is.
      if (p != std::string::npos) ns.erase(p, 11);
    }
    return ns;
  }
  std::string NamespaceValidado() {
    // Read from the production entry in both environments, while the namespace that travels
    // follows the current one.
    return ComGrupoIBSCBS() ? kNamespaceABRASF : ConfigWebServices().Producao.XMLNameSpace;
  }
  std::string versao_;
};

}  // namespace

const TFamiliaSoap& FamiliaVersaTecnologia() {
  using M = TMetodo;
  // The action starts from "{sa}", the base that CriarServiceClient builds for the city and
  // version, and not from the namespace. That lets one table serve the four versions.
  auto o = [](M m, const char* op, const char* resposta) {
    return TOperacaoSoap{m, std::string("ns1:") + op + "Request", TFormaCorpo::EscapadoPar, std::string("{sa}") + op,
                         {"outputXML", resposta}};
  };
  // The entities are decoded before the XML declaration is removed, because in an escaped answer
  // the declaration is not recognisable until then.
  static const TFamiliaSoap f{
      "VersaTecnologia",
      false,
      "ns1",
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
      {tratamento::CorpoSoap, tratamento::Limpar, tratamento::DecodificarEntidades, tratamento::RemoverDeclaracao}};
  return f;
}

// The version tests compare this text exactly, so it must be one of "200", "201", "202" and "204",
// as these four functions pass.
std::shared_ptr<TZAZiNFSeXProvider> criarProviderVersaTecnologia200(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderVersaTecnologia200>(c, "200");
}
std::shared_ptr<TZAZiNFSeXProvider> criarProviderVersaTecnologia201(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderVersaTecnologia200>(c, "201");
}
std::shared_ptr<TZAZiNFSeXProvider> criarProviderVersaTecnologia202(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderVersaTecnologia200>(c, "202");
}
std::shared_ptr<TZAZiNFSeXProvider> criarProviderVersaTecnologia204(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderVersaTecnologia200>(c, "204");
}

}  // namespace orvane::dfe::nfse
