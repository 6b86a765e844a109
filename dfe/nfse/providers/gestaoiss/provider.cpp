// GestaoISS (ABRASF 2.02): header and message escaped in "nfseCabecMsg" and "nfseDadosMsg"
// of the "nfse:<op>Request" elements, the actions on the ABRASF service namespace, the
// answer inside "outputXML". The item goes as digits, Discriminacao and CodigoMunicipio in
// their second places, the rate always for a provider in the Simples Nacional, and the
// national IBS/CBS group closes the declaration when the document carries one, and is read
// back from it.
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familias_v2.h"

namespace orvane::dfe::nfse {

namespace {

const char* const kServicoGestaoISS = "http://nfse.abrasf.org.br";

// Adapts the ABRASF 2 writer through three hooks: element places and item format in Configuracao,
// the rate in GerarXml, and the extra IBS/CBS group in the declaration. The rest of the document
// comes from the base class.
class TNFSeW_GestaoISS202 : public TNFSeW_ABRASFv2 {
 public:
  using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;
  std::string NomeClasse() const override { return "TNFSeW_GestaoISS202"; }
  void Configuracao() override {
    TNFSeW_ABRASFv2::Configuracao();
    using W = TNFSeW_ABRASFv2;
    // Discriminacao and CodigoMunicipio each have two possible places in the base layout. -1 turns
    // the first one off and 1 makes the second one mandatory, so the pairs must change together:
    // enabling both places would write the element twice.
    static const TOcorrenciaEscritor k[] = {{&W::NrOcorrDiscriminacao_1, -1},
                                            {&W::NrOcorrDiscriminacao_2, 1},
                                            {&W::NrOcorrCodigoMunic_1, -1},
                                            {&W::NrOcorrCodigoMunic_2, 1}};
    AplicarOcorrencias(*this, k, std::size(k));
    FormatoItemListaServico = TFormatoItemListaServico::filsSemFormatacao;
  }
  bool GerarXml() override {
    // The occurrence has to be set before the base class builds the document, since that is when
    // it is read. For a provider outside the Simples Nacional the configured occurrence is left
    // untouched.
    if (NFSe.OptanteSimplesNacional == TnfseSimNao::snSim) NrOcorrAliquota = 1;
    return TNFSeW_ABRASFv2::GerarXml();
  }

 protected:
  XmlElement GerarInfDeclaracaoPrestacaoServico() override {
    XmlElement e = TNFSeW_ABRASFv2::GerarInfDeclaracaoPrestacaoServico();
    const TIBSCBSDPS& i = NFSe.IBSCBS;
    // The group counts as empty when these five fields are all unset, and one filled field is
    // enough to write it. For example, a document with only a CST gets the group, while one with
    // other IBS/CBS data but none of these five gets no group. A new field that can stand alone
    // must join this test.
    const bool vazio = i.dest.xNome.empty() && i.imovel.cCIB.empty() && i.imovel.ender.CEP.empty() &&
                       i.imovel.ender.endExt.cEndPost.empty() && i.valores.trib.gIBSCBS.CST == TCSTIBSCBS::cstNenhum;
    // Appended after the base class has finished the declaration, which makes the group its last
    // child.
    if (!vazio) Anexar(e, GerarIBSCBSNacional(i));
    return e;
  }
};

// The ABRASF 2 reader, and the DPS's IBS/CBS group that closes the declaration, so that an
// RPS or an NFS-e read back keeps it.
class TNFSeR_GestaoISS202 : public TNFSeR_ABRASFv2 {
 public:
  using TNFSeR_ABRASFv2::TNFSeR_ABRASFv2;
  std::string NomeClasse() const override { return "TNFSeR_GestaoISS202"; }

 protected:
  void LerInfDeclaracaoPrestacaoServico(XmlElement no) override {
    TNFSeR_ABRASFv2::LerInfDeclaracaoPrestacaoServico(no);
    // The base class has already read the ordinary fields into the same NFSe. When the declaration
    // is not found the element tests false and NFSe.IBSCBS keeps what it had.
    if (XmlElement d = FilhoOuProprio(no, "InfDeclaracaoPrestacaoServico")) LerIBSCBSDPS(d, NFSe.IBSCBS);
  }
};

// Joins the SOAP table of FamiliaGestaoISS with this layout's writer and reader. The base class
// receives the table by reference at construction, and the two factory methods below supply the
// classes for each note.
class TZAZiNFSeProviderGestaoISS202 : public TZAZiNFSeProviderFamiliaV2 {
 public:
  explicit TZAZiNFSeProviderGestaoISS202(TZAZiNFSeX& c)
      : TZAZiNFSeProviderFamiliaV2(c, FamiliaGestaoISS(), "TZAZiNFSeProviderGestaoISS202") {}

 protected:
  void Configuracao() override {
    TZAZiNFSeProviderFamiliaV2::Configuracao();
    using A = TConfigAssinar;
    static const TChaveAssinatura k[] = {&A::Rps,          &A::LoteRps,           &A::CancelarNFSe,
                                         &A::RpsGerarNFSe, &A::RpsSubstituirNFSe, &A::SubstituirNFSe};
    // The keys are pointers to members of TConfigAssinar, so one call handles the six signatures;
    // a further signed message needs just one more entry in the list. It runs after the base
    // configuration so that its defaults do not replace these.
    LigarAssinaturas(ConfigAssinar(), k, std::size(k));
    TConfigWebServices& w = ConfigWebServices();
    w.VersaoDados = w.VersaoAtrib = "2.02";
    // The header is built with the ABRASF schema namespace, a separate constant from the service
    // namespace used for the SOAP actions.
    ConfigMsgDados().DadosCabecalho = CabecalhoPadrao(kNamespaceABRASF);
  }
  std::unique_ptr<TNFSeW_ABRASFv2> CriarGerador(TNFSe& nfse) override {
    return TNFSeWClass::Criar<TNFSeW_GestaoISS202>(*this, nfse);
  }
  std::unique_ptr<TNFSeRClass> CriarLeitorXml(TNFSe& nfse) override {
    return TNFSeRClass::Criar<TNFSeR_GestaoISS202>(*this, nfse);
  }
  std::string ServicoNamespace() override { return kServicoGestaoISS; }
};

}  // namespace

// Built once, on the first call, and shared from then on by reference.
const TFamiliaSoap& FamiliaGestaoISS() {
  using M = TMetodo;
  // Derives a table row from the operation's name. "GerarNfse" gives the element
  // "nfse:GerarNfseRequest", an action made of the service namespace plus "/GerarNfse", and an
  // answer looked for under "outputXML" and then "GerarNfseResposta". The answer's name is passed
  // separately because it does not always follow the operation: "ConsultarNfsePorFaixa" is
  // answered by "ConsultarNfseFaixaResposta".
  auto o = [](M m, const char* x, const char* resposta) {
    return TOperacaoSoap{m, std::string("nfse:") + x + "Request", TFormaCorpo::EscapadoPar,
                         std::string(kServicoGestaoISS) + "/" + x, {"outputXML", resposta}};
  };
  static const TFamiliaSoap f{
      "GestaoISS202",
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
      {tratamento::FormaUtf8, tratamento::CorpoSoap, tratamento::DecodificarEntidades, tratamento::RemoverDeclaracao, tratamento::ApertarTags,
       tratamento::Limpar}};
  return f;
}

std::shared_ptr<TZAZiNFSeXProvider> criarProviderGestaoISS202(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderGestaoISS202>(c);
}

}  // namespace orvane::dfe::nfse
