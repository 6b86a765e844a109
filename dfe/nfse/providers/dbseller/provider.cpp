/*
 * Speaks DBSeller's dialect of the ABRASF 2.04 layout. The provider sets version and signing, and
 * hands out the writer for the note's XML and the SOAP client for the chosen environment. The
 * writer takes much from its ABRASF base but builds the service and value groups itself, asking
 * the provider for coded values such as the deduction type. The client wraps each message in the
 * operation's element and names the path where the answer is found. ProcessarMensagemErros then
 * reads either the usual message list or the service's own error element.
 */
#include "dfe/nfse/providers/dbseller/provider.h"

#include <tuple>

#include "core/text.h"
#include "dfe/common/conversions.h"
#include "dfe/nfse/abrasf/writer_v2.h"
#include "dfe/nfse/codes/conversao.h"
#include "dfe/nfse/codes/paises.h"
#include "dfe/nfse/core/componente.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::nfse {

namespace pd = orvane::platform::dfe;

namespace {

using D = TtpDedRed;
// Read in both directions by tpDedRedToStr and StrTotpDedRed. Each type and each code must stay
// unique, since both searches stop at the first match and would otherwise no longer be inverse to
// each other.
const std::pair<D, const char*> kDeducoesDBSeller[] = {
    {D::drMateriais, "1"},          {D::drSubEmpreitada, "2"},        {D::drServicos, "3"},
    {D::drProducaoExt, "4"},        {D::drAlimentacao, "5"},          {D::drReembolso, "6"},
    {D::drRepasseConsorciado, "7"}, {D::drRepassePlanoSaude, "8"},    {D::drOutrasDeducoes, "99"},
};

// GerarServico and GerarValores replace the base's groups completely, so a tag added to those
// groups in the base does not appear here. The declaration and the intermediary start from the
// base's element and append to it.
class TNFSeW_DBSeller204 : public TNFSeW_ABRASFv2 {
 public:
  using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;
  std::string NomeClasse() const override { return "TNFSeW_DBSeller204"; }
  void Configuracao() override {
    // The base's settings come first, so that the values below replace them.
    TNFSeW_ABRASFv2::Configuracao();
    TagTomador = "TomadorServico";
    NrOcorrCodigoPaisTomador = -1;
    NrOcorrCodigoPaisServico = NrOcorrInformacoesComplemetares = 0;
    // GerarValores passes these settings to campo, one for each optional amount or rate.
    NrOcorrValorDeducoes = NrOcorrValorIss = NrOcorrAliquota = NrOcorrDescIncond = NrOcorrDescCond = NrOcorrOutrasRet =
        NrOcorrValTotTrib = NrOcorrValorPis = NrOcorrValorCofins = NrOcorrValorInss = NrOcorrValorIr =
            NrOcorrValorCsll = 1;
    // Discriminacao and CodigoMunicipio each have two settings in the base. GerarServico below
    // writes each tag once and reads only the _2 setting, so the _1 pair is set apart from it.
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
      // The code comes from this provider's own deduction table; a type that is not in the table
      // gives an empty text.
      campo(x, K::tcStr, "#1", "TipoDeducao", 1, 2, 0, provider_.tpDedRedToStr(d.tpDedRed), "Tipo de dedução");
      campo(x, K::tcStr, "#2", "DescricaoDeducao", 1, 150, 0, d.xDescOutDed, "Descrição da dedução");
      XmlElement id = CriarElemento("IdentificacaoDocumentoDeducao");
      // Exactly one kind of document is written for each deduction. When several are filled in,
      // the municipal NFS-e wins over the NF-e key, and the free document number is used only when
      // both are empty.
      if (!d.NFSeMun.cMunNFSeMun.empty()) {
        XmlElement n = CriarElemento("IdentificacaoNfse");
        // The numbers as the document holds them: one that is not a number is reported,
        // never sent as the digits it happens to begin with.
        campo(n, K::tcInt, "#3", "CodigoMunicipioGerador", 1, 7, 1, d.NFSeMun.cMunNFSeMun);
        campo(n, K::tcInt, "#4", "NumeroNfse", 1, 15, 1, d.NFSeMun.nNFSeMun);
        campo(n, K::tcStr, "#5", "CodigoVerificacao", 1, 9, 0, d.NFSeMun.cVerifNFSeMun);
        id.append(n);
      } else if (!d.chNFe.empty()) {
        XmlElement n = CriarElemento("IdentificacaoNfe");
        campo(n, K::tcInt, "#6", "NumeroNfe", 1, 9, 1, d.nDocFisc);
        // The first two digits of an NF-e key are the IBGE code of the issuing state: a key
        // beginning with 35 gives SP. The size test keeps a shorter key from being cut and leaves
        // the state empty.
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
      // A filled Nif alone makes the supplier foreign; its CPF or CNPJ is then not written, even
      // when present.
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
  XmlElement GerarServico() override {
    XmlElement e = CriarElemento("Servico");
    Anexar(e, GerarValores());
    // With GerarTagServicos off, the group holds only the values.
    if (!GerarTagServicos) return e;
    const TDadosServico& s = NFSe.Servico;
    // Keeps the digits and drops punctuation, so a CNAE typed as 6201-5/01 is sent as 6201501.
    auto digitosDe = [](const std::string& t) {
      std::string r;
      for (char c : t)
        if (c >= '0' && c <= '9') r += c;
      return r;
    };
    campo(e, K::tcStr, "#20", "IssRetido", 1, 1, NrOcorrIssRetido, provider_.SituacaoTributariaToStr(s.Valores.IssRetido),
          "Indicador de ISS Retido");
    campo(e, K::tcStr, "#21", "ResponsavelRetencao", 1, 1, NrOcorrRespRetencao,
          provider_.ResponsavelRetencaoToStr(s.ResponsavelRetencao), "Indicador de Responsável pela Retenção");
    campo(e, K::tcStr, "#29", "ItemListaServico", 1, 8, NrOcorrItemListaServico,
          FormatarItemServico(s.ItemListaServico, FormatoItemListaServico),
          "Código do Item da Lista Prestação de Serviços");
    campo(e, K::tcStr, "#30", "CodigoCnae", 1, 9, NrOcorrCodigoCNAE, digitosDe(s.CodigoCnae),
          "Classificação Nacional de Atividades Econômicas");
    campo(e, K::tcStr, "#31", "CodigoTributacaoMunicipio", 1, 20, NrOcorrCodTribMun_1, s.CodigoTributacaoMunicipio,
          "Codigo de tributação pelo ISSQN do municipio");
    campo(e, K::tcStr, "#32", "CodigoNbs", 1, 9, NrOcorrCodigoNBS, s.CodigoNBS, "Código IBGE do município");
    // The reform's operation and classification codes: the document's group, else the service's.
    std::string indOp = core::trimControl(NFSe.IBSCBS.cIndOp);
    // The fallback is chosen for each code on its own: cIndOp may come from the document's group
    // while cClassTrib comes from the service.
    if (indOp.empty()) indOp = s.INDOP;
    std::string classTrib = core::trimControl(NFSe.IBSCBS.valores.trib.gIBSCBS.cClassTrib);
    if (classTrib.empty()) classTrib = s.cClassTrib;
    campo(e, K::tcStr, "#32", "cIndOp", 6, 6, 1, indOp);
    campo(e, K::tcStr, "#32", "cClassTrib", 6, 6, 1, classTrib);
    campo(e, K::tcStr, "#32", "Discriminacao", 1, 2000, NrOcorrDiscriminacao_2, TrocarQuebraLinha(s.Discriminacao),
          "Discriminação do Serviço");
    campo(e, K::tcStr, "#33", "CodigoMunicipio", 1, 7, NrOcorrCodigoMunic_2, digitosDe(s.CodigoMunicipio),
          "Código IBGE do município");
    GerarCodigoPaisServico(e);
    const std::string exig = provider_.ExigibilidadeISSToStr(s.ExigibilidadeISS);
    // stoll would accept "1x" as 1 and would fail on an empty text with an error that names no
    // value. Checking that there are only digits stops both cases with a message that shows the
    // offending code.
    if (exig.empty() || exig.find_first_not_of("0123456789") != std::string::npos)
      throw EZAZiDFeException("'" + exig + "' não é um valor inteiro válido");
    campo(e, K::tcInt, "#36", "ExigibilidadeISS", NrMinExigISS, NrMaxExigISS, NrOcorrExigibilidadeISS,
          static_cast<std::int64_t>(std::stoll(exig)), "Indicador da Exigibilidade do ISS");
    const std::string nao = digitosDe(s.IdentifNaoExigibilidade);
    // An absent code is written as 0. More than nine digits also become 0, which keeps stoll
    // within its range: "12" gives 12, while a ten-digit text gives 0.
    campo(e, K::tcInt, "#36", "IdentifNaoExigibilidade", 1, 4, 1,
          static_cast<std::int64_t>(nao.empty() || nao.size() > 9 ? 0 : std::stoll(nao)),
          "Indicador da não Exigibilidade do ISS");
    campo(e, K::tcInt, "#37", "MunicipioIncidencia", 7, 7, NrOcorrMunIncid, std::int64_t(s.MunicipioIncidencia),
          "Municipio de Incidencia");
    campo(e, K::tcStr, "#38", "NumeroProcesso", 1, 30, NrOcorrNumProcesso, s.NumeroProcesso, "Número do Processo");
    return e;
  }
  // The order of the calls is the order of the tags in the document, so a new amount has to be
  // inserted at its place in the layout.
  XmlElement GerarValores() override {
    XmlElement e = CriarElemento("Valores");
    const TValores& v = NFSe.Servico.Valores;
    campo(e, K::tcDe2, "#13", "ValorServicos", 1, 15, 1, v.ValorServicos, "Valor do Serviço");
    campo(e, K::tcDe2, "#14", "ValorDeducoes", 1, 15, NrOcorrValorDeducoes, v.ValorDeducoes,
          "Valor das deduções para ISSQN");
    // Each row ties a tag to the amount and to the occurrence setting that belong to it. The row
    // order is the order in the XML. The table can be static because it holds pointers to members,
    // not values: the loop below applies them to the current note and writer.
    static const std::tuple<const char*, double TValores::*, int TNFSeW_DBSeller204::*, const char*> kFederais[] = {
        {"ValorPis", &TValores::ValorPis, &TNFSeW_DBSeller204::NrOcorrValorPis, "Valor do PIS"},
        {"ValorCofins", &TValores::ValorCofins, &TNFSeW_DBSeller204::NrOcorrValorCofins, "Valor do COFINS"},
        {"ValorInss", &TValores::ValorInss, &TNFSeW_DBSeller204::NrOcorrValorInss, "Valor do INSS"},
        {"ValorIr", &TValores::ValorIr, &TNFSeW_DBSeller204::NrOcorrValorIr, "Valor do IR"},
        {"ValorCsll", &TValores::ValorCsll, &TNFSeW_DBSeller204::NrOcorrValorCsll, "Valor do CSLL"}};
    for (const auto& [tag, valor, occ, desc] : kFederais) campo(e, K::tcDe2, "#15", tag, 1, 15, this->*occ, v.*valor, desc);
    // The PIS/COFINS situation, of the values or else of the federal taxes, only when known.
    std::string cst, ret;
    // Situation and withholding are taken from the same source, so a CST of the values is never
    // paired with the withholding type of the federal taxes. The values win when both are filled
    // in.
    if (v.CSTPis != TCSTPis::cstPisVazio) {
      cst = CSTPisToStr(v.CSTPis);
      ret = tpRetPisCofinsToStr(v.tpRetPisCofins);
    } else if (v.tribFed.CST != TCST::cstVazio) {
      cst = CSTToStr(v.tribFed.CST);
      ret = tpRetPisCofinsToStr(v.tribFed.tpRetPisCofins);
    }
    // Both tags depend on the situation: when neither source has one, the withholding type is left
    // out as well.
    if (!cst.empty()) {
      campo(e, K::tcStr, "#15", "CSTPisCofins", 2, 2, 1, cst);
      campo(e, K::tcStr, "#15", "TpRetPisCofins", 1, 1, 1, ret);
    }
    campo(e, K::tcDe2, "#20", "OutrasRetencoes", 1, 15, NrOcorrOutrasRet, v.OutrasRetencoes, "Valor de Outras Retenções");
    campo(e, K::tcDe2, "#20", "ValTotTributos", 1, 15, NrOcorrValTotTrib, v.ValorTotalTributos);
    campo(e, K::tcDe2, "#21", "ValorIss", 1, 15, NrOcorrValorIss, v.ValorIss, "Valor do Imposto sobre Serviço");
    campo(e, FormatoAliq, "#25", "Aliquota", 1, 5, NrOcorrAliquota, NormatizarAliquota(v.Aliquota, DivAliq100), "Alíquota");
    campo(e, K::tcDe2, "#27", "DescontoIncondicionado", 1, 15, NrOcorrDescIncond, v.DescontoIncondicionado,
          "Valor Desconto Incondicionado");
    campo(e, K::tcDe2, "#28", "DescontoCondicionado", 1, 15, NrOcorrDescCond, v.DescontoCondicionado,
          "Valor Desconto Condicionado");
    campo(e, K::tcDe2, "#28", "vReceb", 1, 15, 0, v.ValorRecebido);
    return e;
  }
  // The base's intermediary, then its postal code and its domestic or foreign address,
  // phone and e-mail.
  XmlElement GerarIntermediarioServico() override {
    XmlElement e = TNFSeW_ABRASFv2::GerarIntermediarioServico();
    // The base returns an empty element when it has no intermediary to write, and then there is
    // nothing to append to.
    if (!e) return e;
    const TDadosIntermediario& i = NFSe.Intermediario;
    const TEndereco& a = i.Endereco;
    campo(e, K::tcStr, "#50", "Cep", 1, 8, 0, a.CEP);
    // The municipality code 9999999 stands for an address abroad. Any other content, an empty code
    // included, takes the domestic branch. In the foreign branch the postal code is written a
    // second time, as cEndPost.
    if (i.CodigoMunicipio != "9999999") {
      campo(e, K::tcStr, "#51", "xLgr", 1, 255, 0, a.Endereco);
      campo(e, K::tcStr, "#52", "nro", 1, 60, 0, a.Numero);
      campo(e, K::tcStr, "#53", "xCpl", 1, 156, 0, a.Complemento);
      campo(e, K::tcStr, "#54", "xBairro", 1, 60, 0, a.Bairro);
    } else {
      campo(e, K::tcStr, "#51", "NIF", 1, 40, 0, i.Identificacao.Nif);
      campo(e, K::tcInt, "#52", "cPais", 1, 4, 0, static_cast<std::int64_t>(a.CodigoPais));
      campo(e, K::tcStr, "#53", "cEndPost", 1, 11, 0, a.CEP);
      campo(e, K::tcStr, "#54", "xCidade", 1, 60, 0, a.xMunicipio);
      campo(e, K::tcStr, "#55", "xEstProvReg", 1, 60, 0, a.UF);
    }
    campo(e, K::tcStr, "#56", "fone", 6, 20, 0, i.Contato.Telefone);
    campo(e, K::tcStr, "#57", "email", 1, 80, 0, i.Contato.Email);
    return e;
  }
  XmlElement GerarEnderecoTomadorExterior() override {
    XmlElement e = CriarElemento("EnderecoExterior");
    const TEndereco& a = NFSe.Tomador.Endereco;
    // The taker's country goes out as its two-letter ISO code, while the intermediary's cPais
    // above is the numeric code.
    campo(e, K::tcStr, "#38", "CodigoPais", 2, 2, 0, CodPaisToSiglaISO2(a.CodigoPais));
    campo(e, K::tcStr, "#39", "cEndPost", 1, 11, 0, a.CEP);
    campo(e, K::tcStr, "#39", "xCidade", 1, 60, 0, a.xMunicipio);
    campo(e, K::tcStr, "#39", "xEstProvReg", 1, 60, 0, a.UF);
    campo(e, K::tcStr, "#39", "xLgr", 1, 255, 0, a.Endereco);
    campo(e, K::tcStr, "#39", "nro", 1, 60, 0, a.Numero);
    campo(e, K::tcStr, "#39", "xBairro", 1, 60, 0, a.Bairro);
    return e;
  }
  XmlElement GerarAtividadeEvento() override {
    const std::string nome = core::trimControl(NFSe.Servico.Evento.xNome);
    const std::string id = core::trimControl(NFSe.Servico.Evento.idAtvEvt);
    // An event without name and identification gives an empty element, so no Evento group is
    // built.
    if (nome.empty() && id.empty()) return {};
    XmlElement e = CriarElemento("Evento");
    // The two tags exclude each other: the name is preferred, and the identification is sent only
    // when the name is blank.
    if (!nome.empty()) campo(e, K::tcStr, "#12", "DescricaoEvento", 1, 255, 1, nome);
    else campo(e, K::tcStr, "#13", "IdentificacaoEvento", 1, 255, 1, id);
    return e;
  }
};

}  // namespace

// The namespace is kept in the client because Chamar declares it on each request; it depends on
// the environment and cannot be a constant here.
TZAZiNFSeXWebserviceDBSeller204::TZAZiNFSeXWebserviceDBSeller204(TZAZiNFSeX& owner, TMetodo metodo, std::string url,
                                                                 std::string nameSpace)
    : TZAZiNFSeXWebserviceABRASFv2(owner, metodo, std::move(url), "POST", "text/xml"),
      nameSpace_(std::move(nameSpace)) {}

// The header argument is not used: the operation element carries only the message. The switch
// settles two things at once, the operation's name and the path to its answer below the SOAP body.
std::string TZAZiNFSeXWebserviceDBSeller204::Chamar(TOperacaoABRASFv2 op, const std::string&,
                                                    const std::string& mensagem) {
  using O = TOperacaoABRASFv2;
  std::string acao;
  std::vector<std::string> caminho{"return"};
  switch (op) {
    case O::Recepcionar: acao = "RecepcionarLoteRps", caminho.push_back("EnviarLoteRpsResposta"); break;
    case O::ConsultarLote: acao = "ConsultarLoteRps", caminho.push_back("ConsultarLoteRpsResposta"); break;
    // The answer's name cannot be derived from the operation's: ConsultarNfsePorRps answers with
    // ConsultarNfseRpsResposta, without the "Por". The same holds for the query by range.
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
    // acao is still empty here, so the request below would have no operation name if
    // NaoImplementado came back.
    default: NaoImplementado(NomeAcao(op));
  }
  // The message travels as escaped text inside the xml element, not as child elements of the
  // envelope. The prefix e used here must match the xmlns:e declared in the next statement.
  const std::string corpo = "<e:" + acao + "><xml>" + EscaparMensagemABRASFv2(mensagem) + "</xml></e:" + acao + ">";
  return Executar("", corpo, caminho, {"xmlns:e=\"" + nameSpace_ + "\""});
}

std::string TZAZiNFSeXWebserviceDBSeller204::TratarXmlRetornado(const std::string& resposta) {
  // The SOAP envelope has to come off first, since the ABRASF step works on the answer inside it.
  return TratarRetornoABRASFv2(ExtrairCorpoSoap(resposta), true);
}

std::shared_ptr<TZAZiNFSeXProvider> criarProviderDBSeller204(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderDBSeller204>(c);
}

void TZAZiNFSeProviderDBSeller204::Configuracao() {
  // Runs first, as the settings below are changes to the ABRASF 2 defaults.
  TZAZiNFSeProviderABRASFv2::Configuracao();
  TConfigGeral& g = ConfigGeral();
  // The batch is signed, and a signature names what it signs by its Id: the batch keeps
  // the Id attribute of the layout base.
  g.ConsultaPorFaixaPreencherNumNfseFinal = true;
  g.ModoEnvio = TmodoEnvio::meLoteAssincrono;
  TConfigWebServices& w = ConfigWebServices();
  // Data version and version attribute are set together, so that a message cannot announce one
  // version and carry another.
  w.VersaoDados = w.VersaoAtrib = "2.04";
  w.AtribVerLote = "versao";
  ConfigMsgDados().GerarPrestadorLoteRps = true;
  ConfigAssinar().LoteRps = true;
  // No schema check is made before sending, so a tag the writer puts in the wrong place is not
  // caught by one.
  ConfigSchemas().Validar = false;
}

std::unique_ptr<TNFSeWClass> TZAZiNFSeProviderDBSeller204::CriarGeradorXml(TNFSe& nfse) {
  return TNFSeWClass::Criar<TNFSeW_DBSeller204>(*this, nfse);
}

std::unique_ptr<TZAZiNFSeXWebservice> TZAZiNFSeProviderDBSeller204::CriarServiceClient(TMetodo metodo) {
  const TConfigWebServices& w = ConfigWebServices();
  // Only taProducao selects the production entry; any other environment value uses the
  // homologation one. The namespace must belong to the same environment as the address.
  const TWebserviceInfo& i = ConfigGeral().Ambiente == TZAZiTipoAmbiente::taProducao ? w.Producao : w.Homologacao;
  return std::make_unique<TZAZiNFSeXWebserviceDBSeller204>(owner_, metodo, EnderecoDoServico(metodo), i.NameSpace);
}

// Here the query sits in an extra ConsultarNfseEnvio element without prefix, inside the prefixed
// root. NameSpace is joined directly to the root's name, so it must bring its own leading space
// when it is not empty. Xml is inserted as it stands after the provider's identification, and has
// to be well formed already.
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
  // The base knows how to read the message list. Only an answer without that list is searched for
  // the service's own error, so the two are not mixed.
  if (raiz.child(lista)) return TZAZiNFSeProviderABRASFv2::ProcessarMensagemErros(raiz, r, lista, mensagem);
  pd::XmlElement e = raiz.child("ErroWebServiceResposta");
  pd::XmlElement m = e ? e.child("MensagemErro") : pd::XmlElement();
  // An error element without a text adds nothing. The check comes before New, which would
  // otherwise leave a blank entry among the errors.
  if (!m || core::trimControl(m.text()).empty()) return;
  TNFSeEventoCollectionItem& i = r.Erros.New();
  pd::XmlElement c = e.child("CodigoErro");
  // The code is optional: without CodigoErro the error is still reported, with an empty code.
  i.Codigo = c ? core::trimControl(c.text()) : std::string();
  i.Descricao = core::trimControl(m.text());
}

// Overrides the deduction codes for this service; the writer reaches it through provider_. A type
// outside the table gives an empty text instead of an exception.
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
  // The type returned here is only a filler, and callers must test ok before using it: "99" gives
  // drOutrasDeducoes with ok true, while "9" gives drMateriais with ok false.
  return D::drMateriais;
}

}  // namespace orvane::dfe::nfse
