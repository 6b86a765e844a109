// ISS Natal: the escaped pair under "wsn", declared for the municipal service's address;
// the header carries versao "1" and versaoDados "2"; no SOAP action. Its RPS carries,
// inside "Servico", the NBS code and the IBS/CBS group in the national form with a
// summary of the reform values.
#include "dfe/common/xmlwriter.h"
#include "dfe/nfse/providers/comum/familias_v1.h"

namespace orvane::dfe::nfse {

// The table is a static built on the first call and shared afterwards, so the reference stays
// valid however long a provider keeps it. Between its rows only the method, the request element
// and the second answer name change; the body form and the empty fourth field are the same
// throughout.
const TFamiliaSoap& FamiliaISSNatal() {
  using M = TMetodo;
  const auto F = TFormaCorpo::EscapadoPar;
  static const TFamiliaSoap f{
      "ISSNatal",
      false,
      "wsn",
      {
          {M::tmRecepcionar, "wsn:RecepcionarLoteRpsRequest", F, "", {"outputXML", "EnviarLoteRpsResposta"}},
          {M::tmConsultarLote, "wsn:ConsultarLoteRpsRequest", F, "", {"outputXML", "ConsultarLoteRpsResposta"}},
          {M::tmConsultarSituacao, "wsn:ConsultarSituacaoLoteRpsRequest", F, "", {"outputXML", "ConsultarSituacaoLoteRpsResposta"}},
          {M::tmConsultarNFSePorRps, "wsn:ConsultarNfsePorRpsRequest", F, "", {"outputXML", "ConsultarNfseRpsResposta"}},
          {M::tmConsultarNFSe, "wsn:ConsultarNfseRequest", F, "", {"outputXML", "ConsultarNfseResposta"}},
          {M::tmCancelarNFSe, "wsn:CancelarNfseRequest", F, "", {"outputXML", "CancelarNfseResposta"}},
      },
      {tratamento::DecodificarEntidades}};
  return f;
}

namespace {

// The reform data is added by extension: each override calls the ABRASF generator first and
// appends to the element it returned, so the additions come after the common children.
class TNFSeW_ISSNatal : public TNFSeW_ABRASFv1 {
 public:
  using TNFSeW_ABRASFv1::TNFSeW_ABRASFv1;
  std::string NomeClasse() const override { return "TNFSeW_ISSNatal"; }

 protected:
  // The NBS code always; the IBS/CBS group unless the document holds no IBS/CBS data.
  XmlElement GerarServico() override {
    // The order of the calls is the order of the children: the base's fields, then CodigoNbs, then
    // the IBS/CBS group.
    XmlElement e = TNFSeW_ABRASFv1::GerarServico();
    campo(e, TZAZiTipoCampo::tcStr, "#1", "CodigoNbs", 1, 9, 1, digitsOf(NFSe.Servico.CodigoNBS), "Código NBS");
    const TIBSCBSDPS& g = NFSe.IBSCBS;
    // Only these five fields decide. One that is filled is enough: with the four texts empty but a
    // CST other than cstNenhum, semDados is false and the group is written.
    const bool semDados = g.dest.xNome.empty() && g.imovel.cCIB.empty() && g.imovel.ender.CEP.empty() &&
                          g.imovel.ender.endExt.cEndPost.empty() &&
                          g.valores.trib.gIBSCBS.CST == TCSTIBSCBS::cstNenhum;
    if (!semDados) Anexar(e, GerarIBSCBSNacional(g));
    return e;
  }
  // The national group, its last child the summary of the NFS-e part, every value written.
  XmlElement GerarIBSCBSNacional(const TIBSCBSDPS& ibscbs) override {
    using K = TZAZiTipoCampo;
    XmlElement e = TNFSeW_ABRASFv1::GerarIBSCBSNacional(ibscbs);
    // Without a national group there is nothing to hang the summary on, so the empty element goes
    // back as it came.
    if (!e) return e;
    // The figures come from the NFS-e part of the same note, not from the parameter, and nothing
    // is calculated here: they must be filled in before the XML is generated.
    const TIBSCBSNfse& n = NFSe.infNFSe.IBSCBS;
    // The new element is attached to its parent at once and filled later through the returned
    // handle, so the order of the calls fixes the order of the groups.
    auto grupo = [this](XmlElement pai, const char* nome) {
      XmlElement g = CriarElemento(nome);
      pai.append(g);
      return g;
    };
    // The limit follows the kind of value: 7 for the percentages ("p..."), 15 for the amounts
    // ("v...").
    auto valor = [this](XmlElement pai, const char* nome, int max, double v) {
      campo(pai, K::tcDe2, "#1", nome, 1, max, 1, v);
    };
    XmlElement r = CriarElemento("resumo");
    campo(r, K::tcInt, "#1", "cLocalidadeIncid", 7, 7, 1, n.cLocalidadeIncid);
    campo(r, K::tcStr, "#1", "xLocalidadeIncid", 1, 150, 1, n.xLocalidadeIncid);
    valor(r, "pRedutor", 7, n.pRedutor);
    XmlElement v = grupo(r, "valores");
    valor(v, "vBC", 15, n.valores.vBC);
    XmlElement uf = grupo(v, "uf");
    valor(uf, "pIBSUF", 7, n.valores.uf.pIBSUF);
    valor(uf, "pRedAliqUF", 7, n.valores.uf.pRedAliqUF);
    valor(uf, "pAliqEfetUF", 7, n.valores.uf.pAliqEfetUF);
    XmlElement mun = grupo(v, "mun");
    valor(mun, "pIBSMun", 7, n.valores.mun.pIBSMun);
    valor(mun, "pRedAliqMun", 7, n.valores.mun.pRedAliqMun);
    valor(mun, "pAliqEfetMun", 7, n.valores.mun.pAliqEfetMun);
    XmlElement fed = grupo(v, "fed");
    valor(fed, "pCBS", 7, n.valores.fed.pCBS);
    valor(fed, "pRedAliqCBS", 7, n.valores.fed.pRedAliqCBS);
    valor(fed, "pAliqEfetCBS", 7, n.valores.fed.pAliqEfetCBS);
    XmlElement tot = grupo(r, "totCIBS");
    valor(tot, "vTotNF", 15, n.totCIBS.vTotNF);
    XmlElement ibs = grupo(tot, "gIBS");
    valor(ibs, "vIBSTot", 15, n.totCIBS.gIBS.vIBSTot);
    XmlElement ufTot = grupo(ibs, "gIBSUFTot");
    valor(ufTot, "vDifUF", 15, n.totCIBS.gIBS.gIBSUFTot.vDifUF);
    valor(ufTot, "vIBSUF", 15, n.totCIBS.gIBS.gIBSUFTot.vIBSUF);
    XmlElement munTot = grupo(ibs, "gIBSMunTot");
    valor(munTot, "vDifMun", 15, n.totCIBS.gIBS.gIBSMunTot.vDifMun);
    valor(munTot, "vIBSMun", 15, n.totCIBS.gIBS.gIBSMunTot.vIBSMun);
    XmlElement cbs = grupo(tot, "gCBS");
    valor(cbs, "vDifCBS", 15, n.totCIBS.gCBS.vDifCBS);
    valor(cbs, "vCBS", 15, n.totCIBS.gCBS.vCBS);
    e.append(r);
    return e;
  }
};

class TZAZiNFSeProviderISSNatal : public TZAZiNFSeProviderFamiliaV1 {
 public:
  explicit TZAZiNFSeProviderISSNatal(TZAZiNFSeX& c) : TZAZiNFSeProviderFamiliaV1(c, FamiliaISSNatal()) {}

 protected:
  void Configuracao() override {
    // The base runs first, since the lines below replace some of its settings. The header is a
    // text stored here once, so it is built after the two versions it carries.
    TZAZiNFSeProviderFamiliaV1::Configuracao();
    ConfigWebServices().VersaoDados = "2";
    ConfigWebServices().VersaoAtrib = "1";
    ConfigMsgDados().DadosCabecalho = GerarDadosCabecalho("");
    TConfigAssinar& a = ConfigAssinar();
    a.Rps = a.LoteRps = a.CancelarNFSe = true;
  }
  // The "wsn" prefix names the service's address of the environment in use.
  std::string ServicoNamespace() override {
    const bool producao = ConfigGeral().Ambiente == TZAZiTipoAmbiente::taProducao;
    const TWebserviceInfo& w = producao ? ConfigWebServices().Producao : ConfigWebServices().Homologacao;
    // The city table's NameSpace wins. Without it the Recepcionar address of the chosen
    // environment serves every operation, the queries and the cancellation included.
    return w.NameSpace.empty() ? w.Recepcionar : w.NameSpace;
  }
  void ConfigurarGerador(TNFSeW_ABRASFv1& w) override {
    w.NrOcorrBaseCalc = 1;
    w.DivAliq100 = true;
  }
  // This creation replaces the base's, so the settings of ConfigurarGerador have to be applied
  // here, before the generator is handed out.
  std::unique_ptr<TNFSeWClass> CriarGeradorXml(TNFSe& nfse) override {
    auto w = TNFSeWClass::Criar<TNFSeW_ISSNatal>(*this, nfse);
    ConfigurarGerador(*w);
    return w;
  }
};

}  // namespace

// The provider class is local to this file; outside code gets it through this function, as the
// base type.
std::shared_ptr<TZAZiNFSeXProvider> criarProviderISSNatal(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderISSNatal>(c);
}

}  // namespace orvane::dfe::nfse
