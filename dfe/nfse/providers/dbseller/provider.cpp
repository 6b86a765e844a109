#include "dfe/nfse/providers/dbseller/provider.h"

#include "core/text.h"
#include "dfe/common/conversions.h"
#include "dfe/nfse/abrasf/writer_v2.h"
#include "dfe/nfse/core/componente.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::nfse {

namespace pd = orvane::platform::dfe;

namespace {

using D = TtpDedRed;
const std::pair<D, const char*> kDeducoesDBSeller[] = {
    {D::drMateriais, "1"},          {D::drSubEmpreitada, "2"},        {D::drServicos, "3"},
    {D::drProducaoExt, "4"},        {D::drAlimentacao, "5"},          {D::drReembolso, "6"},
    {D::drRepasseConsorciado, "7"}, {D::drRepassePlanoSaude, "8"},    {D::drOutrasDeducoes, "99"},
};

class TNFSeW_DBSeller204 : public TNFSeW_ABRASFv2 {
 public:
  using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;
  std::string NomeClasse() const override { return "TNFSeW_DBSeller204"; }
  void Configuracao() override {
    TNFSeW_ABRASFv2::Configuracao();
    TagTomador = "TomadorServico";
    NrOcorrCodigoPaisTomador = -1;
    NrOcorrCodigoPaisServico = NrOcorrInformacoesComplemetares = 0;
    NrOcorrValorDeducoes = NrOcorrValorIss = NrOcorrAliquota = NrOcorrDescIncond = NrOcorrDescCond = NrOcorrOutrasRet =
        NrOcorrValTotTrib = NrOcorrValorPis = NrOcorrValorCofins = NrOcorrValorInss = NrOcorrValorIr =
            NrOcorrValorCsll = 1;
    NrOcorrDiscriminacao_1 = NrOcorrCodigoMunic_1 = -1;
    NrOcorrDiscriminacao_2 = NrOcorrCodigoMunic_2 = 1;
    GerarAtividadeEventoAposIncentivoFiscal = true;
  }

 protected:
  // The declaration, then one "Deducao" per deduction document, in list order.
  XmlElement GerarInfDeclaracaoPrestacaoServico() override {
    XmlElement e = TNFSeW_ABRASFv2::GerarInfDeclaracaoPrestacaoServico();
    const TDocDeducaoCollection& docs = NFSe.Servico.Valores.DocDeducao;
    for (std::size_t i = 0; i < docs.Count(); ++i) {
      const TDocDeducaoCollectionItem& d = docs[i];
      XmlElement x = CriarElemento("Deducao");
      campo(x, K::tcStr, "#1", "TipoDeducao", 1, 2, 0, provider_.tpDedRedToStr(d.tpDedRed), "Tipo de dedução");
      campo(x, K::tcStr, "#2", "DescricaoDeducao", 1, 150, 0, d.xDescOutDed, "Descrição da dedução");
      XmlElement id = CriarElemento("IdentificacaoDocumentoDeducao");
      if (!d.NFSeMun.cMunNFSeMun.empty()) {
        XmlElement n = CriarElemento("IdentificacaoNfse");
        campo(n, K::tcInt, "#3", "CodigoMunicipioGerador", 1, 7, 1, std::int64_t(std::atoll(d.NFSeMun.cMunNFSeMun.c_str())));
        campo(n, K::tcInt, "#4", "NumeroNfse", 1, 15, 1, std::int64_t(std::atoll(d.NFSeMun.nNFSeMun.c_str())));
        campo(n, K::tcStr, "#5", "CodigoVerificacao", 1, 9, 0, d.NFSeMun.cVerifNFSeMun);
        id.append(n);
      } else if (!d.chNFe.empty()) {
        XmlElement n = CriarElemento("IdentificacaoNfe");
        campo(n, K::tcInt, "#6", "NumeroNfe", 1, 9, 1, std::int64_t(std::atoll(d.nDocFisc.c_str())));
        campo(n, K::tcStr, "#7", "UfNfe", 2, 2, 1, d.chNFe.size() >= 2 ? CUFtoUF(std::atoi(d.chNFe.substr(0, 2).c_str())) : std::string());
        // The access key is its 44 digits, never a number (it would lose its zeros
        // and overflow).
        campo(n, K::tcStr, "#8", "ChaveAcessoNfe", 44, 44, 0, d.chNFe);
        id.append(n);
      } else {
        XmlElement n = CriarElemento("OutroDocumento");
        campo(n, K::tcStr, "#9", "IdentificacaoDocumento", 1, 255, 1, d.nDoc);
        id.append(n);
      }
      x.append(id);
      XmlElement f = CriarElemento("DadosFornecedor");
      const TIdentificacao& fi = d.fornec.Identificacao;
      if (!fi.Nif.empty()) {
        XmlElement ext = CriarElemento("FornecedorExterior");
        campo(ext, K::tcStr, "#10", "NifFornecedor", 1, 40, 0, fi.Nif);
        campo(ext, K::tcInt, "#11", "CodigoPais", 1, 4, 1, d.fornec.Endereco.CodigoPais);
        f.append(ext);
      } else {
        XmlElement nac = CriarElemento("IdentificacaoFornecedor");
        nac.append(GerarCpfCnpj(fi.CpfCnpj));
        f.append(nac);
      }
      x.append(f);
      e.append(x);
    }
    return e;
  }
  XmlElement GerarAtividadeEvento() override {
    const std::string nome = core::trimControl(NFSe.Servico.Evento.xNome);
    const std::string id = core::trimControl(NFSe.Servico.Evento.idAtvEvt);
    if (nome.empty() && id.empty()) return {};
    XmlElement e = CriarElemento("Evento");
    if (!nome.empty()) campo(e, K::tcStr, "#12", "DescricaoEvento", 1, 255, 1, nome);
    else campo(e, K::tcStr, "#13", "IdentificacaoEvento", 1, 255, 1, id);
    return e;
  }
};

}  // namespace

TZAZiNFSeXWebserviceDBSeller204::TZAZiNFSeXWebserviceDBSeller204(TZAZiNFSeX& owner, TMetodo metodo, std::string url,
                                                                 std::string nameSpace)
    : TZAZiNFSeXWebserviceABRASFv2(owner, metodo, std::move(url), "POST", "text/xml"),
      nameSpace_(std::move(nameSpace)) {}

std::string TZAZiNFSeXWebserviceDBSeller204::Chamar(TOperacaoABRASFv2 op, const std::string&,
                                                    const std::string& mensagem) {
  using O = TOperacaoABRASFv2;
  std::string acao;
  std::vector<std::string> caminho{"return"};
  switch (op) {
    case O::Recepcionar: acao = "RecepcionarLoteRps", caminho.push_back("EnviarLoteRpsResposta"); break;
    case O::ConsultarLote: acao = "ConsultarLoteRps", caminho.push_back("ConsultarLoteRpsResposta"); break;
    case O::ConsultarNFSePorRps: acao = "ConsultarNfsePorRps", caminho.push_back("ConsultarNfseRpsResposta"); break;
    // The answer element is sought below "return" for every operation: "return" alone
    // would hand its wrapper to the answer step, which finds no list there.
    case O::ConsultarNFSePorFaixa: acao = "ConsultarNfsePorFaixa", caminho.push_back("ConsultarNfseFaixaResposta"); break;
    case O::ConsultarNFSeServicoPrestado:
      acao = "ConsultarNfseServicoPrestado", caminho.push_back("ConsultarNfseServicoPrestadoResposta");
      break;
    case O::ConsultarNFSeServicoTomado:
      acao = "ConsultarNfseServicoTomado", caminho.push_back("ConsultarNfseServicoTomadoResposta");
      break;
    case O::Cancelar: acao = "CancelarNfse", caminho.push_back("CancelarNfseResposta"); break;
    case O::SubstituirNFSe: acao = "SubstituirNfse", caminho.push_back("SubstituirNfseResposta"); break;
    default: NaoImplementado(NomeAcao(op));
  }
  const std::string corpo = "<e:" + acao + "><xml>" + EscaparMensagemABRASFv2(mensagem) + "</xml></e:" + acao + ">";
  return Executar("", corpo, caminho, {"xmlns:e=\"" + nameSpace_ + "\""});
}

std::string TZAZiNFSeXWebserviceDBSeller204::TratarXmlRetornado(const std::string& resposta) {
  return TratarRetornoABRASFv2(ExtrairCorpoSoap(resposta), true);
}

std::shared_ptr<TZAZiNFSeXProvider> criarProviderDBSeller204(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderDBSeller204>(c);
}

void TZAZiNFSeProviderDBSeller204::Configuracao() {
  TZAZiNFSeProviderABRASFv2::Configuracao();
  TConfigGeral& g = ConfigGeral();
  // The batch is signed, and a signature names what it signs by its Id: the batch keeps
  // the Id attribute of the layout base.
  g.ConsultaPorFaixaPreencherNumNfseFinal = true;
  g.ModoEnvio = TmodoEnvio::meLoteAssincrono;
  TConfigWebServices& w = ConfigWebServices();
  w.VersaoDados = w.VersaoAtrib = "2.04";
  w.AtribVerLote = "versao";
  ConfigMsgDados().GerarPrestadorLoteRps = true;
  ConfigAssinar().LoteRps = true;
  ConfigSchemas().Validar = false;
}

std::unique_ptr<TNFSeWClass> TZAZiNFSeProviderDBSeller204::CriarGeradorXml(TNFSe& nfse) {
  return TNFSeWClass::Criar<TNFSeW_DBSeller204>(*this, nfse);
}

std::unique_ptr<TZAZiNFSeXWebservice> TZAZiNFSeProviderDBSeller204::CriarServiceClient(TMetodo metodo) {
  const TConfigWebServices& w = ConfigWebServices();
  const TWebserviceInfo& i = ConfigGeral().Ambiente == TZAZiTipoAmbiente::taProducao ? w.Producao : w.Homologacao;
  return std::make_unique<TZAZiNFSeXWebserviceDBSeller204>(owner_, metodo, EnderecoDoServico(metodo), i.NameSpace);
}

void TZAZiNFSeProviderDBSeller204::GerarMsgDadosConsultaNFSeServicoPrestado(TNFSeConsultaNFSeResponse& r,
                                                                           TNFSeParamsResponse& p) {
  const std::string& m = p.Prefixo;
  const std::string& t = p.Prefixo2;
  r.ArquivoEnvio = "<" + m + "ConsultarNfseServicoPrestadoEnvio" + p.NameSpace + "><ConsultarNfseEnvio><" + m +
                   "Prestador><" + t + "CpfCnpj>" + GetCpfCnpj(CNPJ(), t) + "</" + t + "CpfCnpj>" +
                   GetInscMunicipal(IM(), t) + "</" + m + "Prestador>" + p.Xml + "</ConsultarNfseEnvio></" + m +
                   "ConsultarNfseServicoPrestadoEnvio>";
}

void TZAZiNFSeProviderDBSeller204::ProcessarMensagemErros(pd::XmlElement raiz, TNFSeWebserviceResponse& r,
                                                         const std::string& lista, const std::string& mensagem) {
  if (!raiz) return;
  if (raiz.child(lista)) return TZAZiNFSeProviderABRASFv2::ProcessarMensagemErros(raiz, r, lista, mensagem);
  pd::XmlElement e = raiz.child("ErroWebServiceResposta");
  pd::XmlElement m = e ? e.child("MensagemErro") : pd::XmlElement();
  if (!m || core::trimControl(m.text()).empty()) return;
  TNFSeEventoCollectionItem& i = r.Erros.New();
  pd::XmlElement c = e.child("CodigoErro");
  i.Codigo = c ? core::trimControl(c.text()) : std::string();
  i.Descricao = core::trimControl(m.text());
}

std::string TZAZiNFSeProviderDBSeller204::tpDedRedToStr(TtpDedRed t) const {
  for (const auto& [d, c] : kDeducoesDBSeller)
    if (d == t) return c;
  return {};
}

TtpDedRed TZAZiNFSeProviderDBSeller204::StrTotpDedRed(bool& ok, std::string_view s) const {
  for (const auto& [d, c] : kDeducoesDBSeller)
    if (core::equalsIgnoreCase(s, c)) {
      ok = true;
      return d;
    }
  ok = false;
  return D::drMateriais;
}

}  // namespace orvane::dfe::nfse
