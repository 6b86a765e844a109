// SiapNet (ABRASF 2.00): header and message escaped in "nfseCabecMsg" and "nfseDadosMsg"
// of "nfse:<Op>Request", the actions on the ABRASF service namespace, the answer under
// "outputXML" (the asynchronous batch's "RecepcionarLoteRpsResposta"). A returned NFS-e's
// municipality codes may lack their IBGE check digit and are completed; the addresses and
// the service block are read without the layout's fallbacks, and the tourism fee stays
// out of the invoice total.
#include "core/text.h"
#include "dfe/common/xmlwriter.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familias_v2.h"
#include "platform/dfe/checks.h"

namespace orvane::dfe::nfse {

namespace {

// Serves twice: ServicoNamespace returns it, and FamiliaSiapNet puts it before "/" and the
// operation name to form each action, so a change here moves both.
const char* const kServicoSiapNet = "http://nfse.abrasf.org.br";

// Replaces three reading steps of the ABRASF v2 reader: the provider's address, the taker's
// address and the service block. Both address readers go through enderecoSiapNet, and every
// municipality code is completed before its name is looked up, because the lookup takes the code
// as completed.
class TNFSeR_SiapNet200 : public TNFSeR_ABRASFv2 {
 public:
  using TNFSeR_ABRASFv2::TNFSeR_ABRASFv2;
  std::string NomeClasse() const override { return "TNFSeR_SiapNet200"; }

 protected:
  // The municipality of a completed code: "name/UF", "/" when it names none.
  std::string municipioSiapNet(const std::string& codigo, std::string* uf = nullptr) const {
    std::string u, nome;
    // std::stoi throws on text that does not start with a number, so an empty code or one with any
    // other character skips the lookup and leaves name and UF empty.
    if (!codigo.empty() && codigo.find_first_not_of("0123456789") == std::string::npos)
      ObterNomeMunicipio(std::stoi(codigo), u, nome);
    // Written even when the lookup was skipped, so the caller's string cannot keep the UF of an
    // earlier code.
    if (uf) *uf = u;
    return nome;
  }
  void enderecoSiapNet(XmlElement e, TEndereco& a) {
    a.Endereco = Texto(e, "Endereco");
    a.Numero = Texto(e, "Numero");
    a.Complemento = Texto(e, "Complemento");
    a.Bairro = Texto(e, "Bairro");
    // Completed before the lookup below uses it: 355030 lacks its check digit and stands for
    // 3550308.
    a.CodigoMunicipio = platform::dfe::completarCodigoMunicipio(Texto(e, "CodigoMunicipio"));
    a.UF = Texto(e, "Uf");
    a.CEP = Texto(e, "Cep");
    std::string uf;
    a.xMunicipio = municipioSiapNet(a.CodigoMunicipio, &uf);
    // The UF given in the answer wins; the one found through the municipality only fills a gap.
    if (a.UF.empty()) a.UF = uf;
  }
  void LerEnderecoPrestador(XmlElement no, const std::string& nome) override {
    XmlElement e = Grupo(no, nome);
    // Without the group the provider's address stays as it was.
    if (!e) return;
    enderecoSiapNet(e, NFSe.Prestador.Endereco);
    NFSe.Prestador.Endereco.CodigoPais = Inteiro(e, "CodigoPais");
  }
  void LerEnderecoTomador(XmlElement no) override {
    TEndereco& a = NFSe.Tomador.Endereco;
    if (XmlElement e = Grupo(no, "Endereco")) enderecoSiapNet(e, a);
    // Read after the national address because it overrides parts of it: a non-empty full address
    // replaces the street line, while number, district and postal code keep what the national
    // group gave.
    if (XmlElement x = Grupo(no, "EnderecoExterior")) {
      const std::string completo = Texto(x, "EnderecoCompletoExterior");
      if (!completo.empty()) a.Endereco = completo;
      a.CodigoPais = Inteiro(x, "CodigoPais");
      // Country 1058, or a code of zero or less, keeps the UF read above; another positive code
      // replaces it with "EX".
      if (a.CodigoPais > 0 && a.CodigoPais != 1058) a.UF = "EX";
    }
  }
  void LerServico(XmlElement no) override {
    XmlElement g = Grupo(no, "Servico");
    if (!g) return;
    bool ok = true;
    TDadosServico& s = NFSe.Servico;
    // Must run before the IssRetido test near the end, which looks at what the values have left in
    // that field.
    LerValores(g);
    s.ItemListaServico = NormatizarItemListaServico(Texto(g, "ItemListaServico"));
    // Looked up by the normalised item, so the line above has to come first.
    s.xItemListaServico = ObterDescricaoServico(s.ItemListaServico);
    const std::string resp = Texto(g, "ResponsavelRetencao");
    // Empty text means rtNenhum and never reaches the converter, so ok stays true; only text that
    // the converter rejects is passed to RecusarCodigo.
    s.ResponsavelRetencao =
        resp.empty() ? TnfseResponsavelRetencao::rtNenhum : provider_.StrToResponsavelRetencao(ok, resp);
    if (!ok) RecusarCodigo(resp, "ResponsavelRetencao");
    s.CodigoCnae = Texto(g, "CodigoCnae");
    s.CodigoTributacaoMunicipio = Texto(g, "CodigoTributacaoMunicipio");
    s.CodigoNBS = Texto(g, "CodigoNbs");
    s.Discriminacao = ComQuebras(Texto(g, "Discriminacao"));
    s.CodigoMunicipio = platform::dfe::completarCodigoMunicipio(Texto(g, "CodigoMunicipio"));
    std::string uf;
    const std::string nome = municipioSiapNet(s.CodigoMunicipio, &uf);
    // A name "São Paulo" with UF "SP" gives "São Paulo/SP"; a code that is not numeric leaves just
    // "/".
    s.MunicipioPrestacaoServico = nome + "/" + uf;
    s.CodigoPais = Inteiro(g, "CodigoPais");
    s.ExigibilidadeISS = Codigo(g, "ExigibilidadeISS", &IZAZiNFSeXProvider::StrToExigibilidadeISS);
    s.IdentifNaoExigibilidade = Texto(g, "IdentifNaoExigibilidade");
    const std::string incidencia = platform::dfe::completarCodigoMunicipio(Texto(g, "MunicipioIncidencia"));
    // The field is an integer, so 0 stands for a code that is missing or not numeric; the digit
    // test keeps such text away from std::stoi.
    s.MunicipioIncidencia =
        !incidencia.empty() && incidencia.find_first_not_of("0123456789") == std::string::npos ? std::stoi(incidencia) : 0;
    std::string ufI;
    const std::string nomeI = municipioSiapNet(incidencia, &ufI);
    s.xMunicipioIncidencia = nomeI + "/" + ufI;
    s.NumeroProcesso = Texto(g, "NumeroProcesso");
    // IssRetido may also stand directly under "Servico"; that one is used only when the values
    // gave none and the element exists.
    if (s.Valores.IssRetido == TnfseSituacaoTributaria::stNenhum && g.child("IssRetido"))
      s.Valores.IssRetido = Codigo(g, "IssRetido", &IZAZiNFSeXProvider::StrToSituacaoTributaria);
    // The tourism fee is no part of the invoice's total.
    Totalizar(false);
  }
};

// Joins the family's generic behaviour with the operation table of FamiliaSiapNet, and adds the
// signatures and the reader above.
class TZAZiNFSeProviderSiapNet200 : public TZAZiNFSeProviderFamiliaV2 {
 public:
  explicit TZAZiNFSeProviderSiapNet200(TZAZiNFSeX& c)
      : TZAZiNFSeProviderFamiliaV2(c, FamiliaSiapNet(), "TZAZiNFSeProviderSiapNet200") {}

 protected:
  void Configuracao() override {
    TZAZiNFSeProviderFamiliaV2::Configuracao();
    using A = TConfigAssinar;
    // Set after the inherited Configuracao, whose defaults could otherwise overwrite these three
    // signature options.
    static const TChaveAssinatura k[] = {&A::Rps, &A::LoteRps, &A::RpsGerarNFSe};
    LigarAssinaturas(ConfigAssinar(), k, std::size(k));
  }
  std::unique_ptr<TNFSeRClass> CriarLeitorXml(TNFSe& nfse) override {
    return TNFSeRClass::Criar<TNFSeR_SiapNet200>(*this, nfse);
  }
  std::string ServicoNamespace() override { return kServicoSiapNet; }
};

}  // namespace

const TFamiliaSoap& FamiliaSiapNet() {
  using M = TMetodo;
  // Builds a row from the operation name: "GerarNfse" gives the element "nfse:GerarNfseRequest"
  // and an action ending in "/GerarNfse". The answer's name is passed apart because it does not
  // always follow: "ConsultarNfsePorFaixa" is answered by "ConsultarNfseFaixaResposta".
  auto o = [](M m, const char* acao, const char* resposta) {
    return TOperacaoSoap{m, std::string("nfse:") + acao + "Request", TFormaCorpo::EscapadoPar,
                         std::string(kServicoSiapNet) + "/" + acao, {"outputXML", resposta}};
  };
  // Built once, on the first call, and shared by reference from then on, so it must stay constant.
  static const TFamiliaSoap f{
      "SiapNet200",
      false,
      "nfse",
      {o(M::tmRecepcionar, "RecepcionarLoteRps", "RecepcionarLoteRpsResposta"),
       o(M::tmRecepcionarSincrono, "RecepcionarLoteRpsSincrono", "EnviarLoteRpsSincronoResposta"),
       o(M::tmGerar, "GerarNfse", "GerarNfseResposta"),
       o(M::tmConsultarLote, "ConsultarLoteRps", "ConsultarLoteRpsResposta"),
       o(M::tmConsultarNFSePorFaixa, "ConsultarNfsePorFaixa", "ConsultarNfseFaixaResposta"),
       o(M::tmConsultarNFSePorRps, "ConsultarNfsePorRps", "ConsultarNfseRpsResposta"),
       o(M::tmConsultarNFSeServicoPrestado, "ConsultarNfseServicoPrestado", "ConsultarNfseServicoPrestadoResposta"),
       o(M::tmConsultarNFSeServicoTomado, "ConsultarNfseServicoTomado", "ConsultarNfseServicoTomadoResposta"),
       o(M::tmCancelarNFSe, "CancelarNfse", "CancelarNfseResposta"),
       o(M::tmSubstituirNFSe, "SubstituirNfse", "SubstituirNfseResposta")},
      {tratamento::CorpoSoap, tratamento::FormaUtf8, tratamento::DecodificarEntidades, tratamento::RemoverDeclaracao,
       tratamento::Limpar, tratamento::ApertarTags}};
  return f;
}

std::shared_ptr<TZAZiNFSeXProvider> criarProviderSiapNet200(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderSiapNet200>(c);
}

}  // namespace orvane::dfe::nfse
