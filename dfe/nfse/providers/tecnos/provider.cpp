// Tecnos (ABRASF 2.01 variant, "20.01"): each operation element in the service's namespace
// holding "remessa" with the escaped message, the action the namespace + the operation,
// no header; batch Ids of the year and the CNPJ, the cancellation's Id of the CNPJ and the
// NFS-e number; the company name placed before the registration in the batch and RPS
// queries. The RPS wraps its declaration in "tcDeclaracaoPrestacaoServico" and its service
// data in "tcDadosServico"; each NFS-e of an answer comes in "tcCompNfse" inside CompNfse.
#include <cstdint>
#include <cstdlib>

#include "core/text.h"
#include "dfe/common/leitura.h"
#include "dfe/nfse/codes/conversao.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familias_v2.h"
#include "dfe/common/interchange/inivalues.h"

namespace orvane::dfe::nfse {

namespace {

// Serves as the service namespace and as the one given to the standard header.
const char* const kServicoTecnos = "http://tempuri.org/";

using KT = TZAZiTipoCampo;
using RE = TnfseRegimeEspecialTributacao;
using RR = TnfseResponsavelRetencao;

// One row of a code table. The enum value is kept as an int so that the same struct and the same
// two lookups serve both the special regimes and the retention codes.
struct CodigoTecnos {
  int valor;
  const char* codigo;
  const char* descricao;
};
// The first row is also the value returned for an unknown code, so retNenhum must stay first.
const CodigoTecnos kRegimesTecnos[] = {
    {static_cast<int>(RE::retNenhum), "0", "0 - Nenhum"},
    {static_cast<int>(RE::retMicroempresaMunicipal), "1", "1 - Microempresa municipal"},
    {static_cast<int>(RE::retEstimativa), "2", "2 - Estimativa"},
    {static_cast<int>(RE::retSociedadeProfissionais), "3", "3 - Sociedade de profissionais"},
    {static_cast<int>(RE::retCooperativa), "4", "4 - Cooperativa"},
    {static_cast<int>(RE::retMicroempresarioIndividual), "5", "5 - Microempresário Individual (MEI)"},
    {static_cast<int>(RE::retMicroempresarioEmpresaPP), "6", "6 - Microempresário e Empresa de Pequeno Porte (ME EPP)"}};
// Here too the first row is the fallback: an unknown text reads as rtNenhum, whose code is "1" and
// not "0".
const CodigoTecnos kRetencoesTecnos[] = {{static_cast<int>(RR::rtNenhum), "1", "1 - Nenhum"},
                                         {static_cast<int>(RR::rtTomador), "2", "2 - Tomador"},
                                         {static_cast<int>(RR::rtIntermediario), "3", "3 - Intermediário"}};

// The array size is deduced, so a row added to a table is searched without further change. Null
// means that the value has no row, and the callers turn that into an empty text.
template <std::size_t N>
const CodigoTecnos* porValorTecnos(const CodigoTecnos (&t)[N], int v) {
  for (const CodigoTecnos& c : t)
    if (c.valor == v) return &c;
  return nullptr;
}
// A code outside the table reads as the table's first value, not found.
template <std::size_t N>
int porCodigoTecnos(const CodigoTecnos (&t)[N], bool& ok, std::string_view s) {
  // Blanks around the code are dropped first, so " 2 " finds the row "2". For a text such as "9"
  // in the retention table the result is rtNenhum with ok false; only the flag tells it from a
  // real "1".
  const std::string x = core::trimControl(std::string(s));
  for (const CodigoTecnos& c : t)
    if (core::equalsIgnoreCase(x, c.codigo)) {
      ok = true;
      return c.valor;
    }
  ok = false;
  return t[0].valor;
}

// Pads on the left and never cuts: "123" with 9 gives "000000123", while a text already longer
// than n comes back whole and makes the Id longer.
std::string zerosTecnos(const std::string& digitos, std::size_t n) {
  return digitos.size() >= n ? digitos : std::string(n - digitos.size(), '0') + digitos;
}

// The synchronous batch's answer found under either of its names.
std::string respostaSincronaTecnos(const std::string& t) {
  // Opening and closing tags are renamed together, as the bare name is replaced. An answer that
  // already has the longer name is unchanged, since the shorter one does not occur inside it.
  // FamiliaTecnos then needs to look for the longer name only.
  return core::replaceAll(t, "EnviarLoteRpsSincronoResposta", "EnviarLoteRpsSincronoComDadosResposta");
}

// The accented letters as their plain ones; any other character outside printable ASCII a blank.
std::string semAcentosTecnos(const std::string& s) {
  // The keys are compared byte by byte with the input, so this source and the text must both be
  // UTF-8. Upper and lower case have separate entries and the case is kept.
  static const std::pair<const char*, char> k[] = {
      {"á", 'a'}, {"à", 'a'}, {"â", 'a'}, {"ã", 'a'}, {"ä", 'a'}, {"é", 'e'}, {"è", 'e'}, {"ê", 'e'}, {"ë", 'e'},
      {"í", 'i'}, {"ì", 'i'}, {"î", 'i'}, {"ï", 'i'}, {"ó", 'o'}, {"ò", 'o'}, {"ô", 'o'}, {"õ", 'o'}, {"ö", 'o'},
      {"ú", 'u'}, {"ù", 'u'}, {"û", 'u'}, {"ü", 'u'}, {"ç", 'c'}, {"ñ", 'n'}, {"Á", 'A'}, {"À", 'A'}, {"Â", 'A'},
      {"Ã", 'A'}, {"Ä", 'A'}, {"É", 'E'}, {"È", 'E'}, {"Ê", 'E'}, {"Ë", 'E'}, {"Í", 'I'}, {"Ì", 'I'}, {"Î", 'I'},
      {"Ï", 'I'}, {"Ó", 'O'}, {"Ò", 'O'}, {"Ô", 'O'}, {"Õ", 'O'}, {"Ö", 'O'}, {"Ú", 'U'}, {"Ù", 'U'}, {"Û", 'U'},
      {"Ü", 'U'}, {"Ç", 'C'}, {"Ñ", 'N'}};
  std::string r;
  // The loop header does not advance i; every branch must move it past what it has read, or the
  // loop would not end.
  for (std::size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c >= 0x20 && c < 0x7f) {
      r += s[i++];
      continue;
    }
    bool achou = false;
    // The comparison covers all the bytes of the key, so two letters that share the first byte are
    // not confused. The index then moves by the key's length and not by one.
    for (const auto& [de, para] : k)
      if (s.compare(i, std::char_traits<char>::length(de), de) == 0) {
        r += para;
        i += std::char_traits<char>::length(de);
        achou = true;
        break;
      }
    if (achou) continue;
    // One blank for the whole character.
    std::size_t n = c >= 0xf0 ? 4 : c >= 0xe0 ? 3 : c >= 0xc0 ? 2 : 1;
    // The length comes from the lead byte: a dash starting with 0xE2 is skipped as three bytes and
    // leaves one blank, while a control character or a lone continuation byte counts as one. A
    // sequence cut at the end may take i beyond the size, which the loop test allows for. So "São"
    // becomes "Sao".
    r += ' ';
    i += n;
  }
  return r;
}

class TNFSeW_Tecnos201 : public TNFSeW_ABRASFv2 {
 public:
  using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;
  std::string NomeClasse() const override { return "TNFSeW_Tecnos201"; }
  void Configuracao() override {
    TNFSeW_ABRASFv2::Configuracao();
    // Both dates carry the time in this layout; GerarInfDeclaracaoPrestacaoServico hands
    // FormatoCompetencia to the competence field.
    FormatoEmissao = FormatoCompetencia = KT::tcDatHor;
    FormatoItemListaServico = TFormatoItemListaServico::filsComFormatacaoSemZeroEsquerda;
    FormatoAliq = KT::tcDe2;
    GerarTagServicos = false;
    NrOcorrInscEstTomador_1 = 0;
    using W = TNFSeW_ABRASFv2;
    // Pointers to the occurrence counters that get the value 1, meaning the element is written
    // even when its value is zero or empty. A counter missing from this list, such as
    // NrOcorrMunIncid, keeps what the base gave it.
    static int W::*const sempre[] = {
        &W::NrOcorrValorPis, &W::NrOcorrValorCofins, &W::NrOcorrValorInss, &W::NrOcorrValorIr,
        &W::NrOcorrValorCsll, &W::NrOcorrValorIss, &W::NrOcorrAliquota, &W::NrOcorrTipoNota, &W::NrOcorrSiglaUF,
        &W::NrOcorrIdCidade, &W::NrOcorrEspDoc, &W::NrOcorrSerieTal, &W::NrOcorrFormaPag,
        &W::NrOcorrCodigoPaisServico, &W::NrOcorrCodigoPaisTomador, &W::NrOcorrDescIncond, &W::NrOcorrDescCond,
        &W::NrOcorrComplTomador, &W::NrOcorrNaturezaOperacao, &W::NrOcorrBaseCalcCRS, &W::NrOcorrIrrfInd,
        &W::NrOcorrValorDeducoes, &W::NrOcorrOutrasRet, &W::NrOcorrRespRetencao, &W::NrOcorrNumParcelas,
        &W::NrOcorrRazaoSocialPrest, &W::NrOcorrPercCargaTrib, &W::NrOcorrValorCargaTrib,
        &W::NrOcorrPercCargaTribMun, &W::NrOcorrValorCargaTribMun, &W::NrOcorrPercCargaTribEst,
        &W::NrOcorrValorCargaTribEst, &W::NrOcorrOutrasInformacoes, &W::NrOcorrRegimeEspecialTributacao,
        &W::NrOcorrRazaoSocialInterm, &W::NrOcorrInscEstInter, &W::NrOcorrInscMunTomador};
    // Runs after the base configuration, which would otherwise put its own counts back.
    for (int W::*c : sempre) this->*c = 1;
  }

 protected:
  // The Id is "1", the digits of the provider's CNPJ and the RPS number padded to 16. CNPJ
  // 12345678000195 and number 42 give "1", "12345678000195" and "0000000000000042" joined, 31
  // characters. The value is stored in the document itself, where the declaration picks it up.
  void GerarIdDeclaracao() override {
    NFSe.InfID.ID = "1" + digitsOf(NFSe.Prestador.IdentificacaoPrestador.CpfCnpj) +
                    zerosTecnos(digitsOf(NFSe.IdentificacaoRps.Numero), 16);
  }
  std::string ObterNameSpaceDeclaracao() override { return kNamespaceABRASF; }

  XmlElement GerarInfDeclaracaoPrestacaoServico() override {
    // Must come before the attribute is written below, because that line reads the Id this call
    // stores.
    GerarIdDeclaracao();
    // The outer wrapper and the inner group are the DocElemento and InfElemento that the
    // provider's Configuracao gives for the RPS and the batch. Renaming one of them here requires
    // the same change there.
    XmlElement t = CriarElemento("tcDeclaracaoPrestacaoServico");
    XmlElement e = CriarElemento("InfDeclaracaoPrestacaoServico");
    e.setAttribute("xmlns", ObterNameSpaceDeclaracao());
    const std::string& id = provider_.ConfigGeral().Identificador;
    // Two conditions apply: an attribute name must be configured and the declaration's Id must be
    // switched on. With an empty name there would be no valid attribute to write.
    if (!id.empty() && GerarIDDeclaracao) e.setAttribute(id, NFSe.InfID.ID);
    // A declaration without an RPS number goes out without the RPS group.
    if (!NFSe.IdentificacaoRps.Numero.empty() && GerarTagRps) Anexar(e, GerarRps());
    campo(e, FormatoCompetencia, "#4", "Competencia", 10, 10, 1, NFSe.Competencia);
    Anexar(e, GerarServico());
    Anexar(e, GerarPrestador());
    Anexar(e, GerarTomador());
    campo(e, KT::tcDatHor, "#4", "DataFatoGerador", 10, 10, 0, NFSe.DataFatoGerador);
    Anexar(e, GerarIntermediarioServico());
    Anexar(e, GerarConstrucaoCivil());
    // The figures are sent as text, so the decimal point is fixed here; 13.45 becomes "13.45".
    auto numero = [](double v) { return core::formatDouble(v, '.'); };
    auto inteiro = [](int v) { return static_cast<std::int64_t>(v); };
    campo(e, KT::tcStr, "#6", "RegimeEspecialTributacao", 1, 2, 1,
          provider_.RegimeEspecialTributacaoToStr(NFSe.RegimeEspecialTributacao), "Regime Especial de Tributação");
    campo(e, KT::tcStr, "#7", "NaturezaOperacao", 1, 3, 1, NaturezaOperacaoToStr(NFSe.NaturezaOperacao),
          "Natureza da Operação");
    campo(e, KT::tcStr, "#7", "OptanteSimplesNacional", 1, 1, 1, provider_.SimNaoToStr(NFSe.OptanteSimplesNacional),
          "Optante pelo Simples Nacional");
    campo(e, KT::tcStr, "#8", "IncentivoFiscal", 1, 1, 1, provider_.SimNaoToStr(NFSe.IncentivadorCultural),
          "Incentivo Fiscal");
    const std::pair<const char*, double> carga[] = {
        {"PercentualCargaTributaria", NFSe.PercentualCargaTributaria},
        {"ValorCargaTributaria", NFSe.ValorCargaTributaria},
        {"PercentualCargaTributariaMunicipal", NFSe.PercentualCargaTributariaMunicipal},
        {"ValorCargaTributariaMunicipal", NFSe.ValorCargaTributariaMunicipal},
        {"PercentualCargaTributariaEstadual", NFSe.PercentualCargaTributariaEstadual},
        {"ValorCargaTributariaEstadual", NFSe.ValorCargaTributariaEstadual}};
    // The tag itself picks the maximum length: a name that starts with "Percentual" gets 5
    // positions and the others get 15. A new tag must follow that naming to receive the right
    // limit. The minimum occurrence of 1 applies to all six.
    for (const auto& [tag, v] : carga) {
      const bool percentual = std::string_view(tag).rfind("Percentual", 0) == 0;
      campo(e, KT::tcStr, "#9", tag, 1, percentual ? 5 : 15, 1, numero(v));
    }
    campo(e, KT::tcStr, "#9", "OutrasInformacoes", 0, 255, 1, TrocarQuebraLinha(NFSe.OutrasInformacoes),
          "Outras Informações");
    campo(e, KT::tcInt, "#9", "TipoNota", 1, 3, 1, inteiro(NFSe.TipoNota));
    campo(e, KT::tcStr, "#9", "SiglaUF", 2, 2, 1, NFSe.SiglaUF);
    const std::string& cidade = NFSe.Prestador.Endereco.CodigoMunicipio;
    // The provider's city comes first, and the city of the service stands in only when the former
    // is empty.
    campo(e, KT::tcStr, "#9", "IdCidade", 7, 7, 1, cidade.empty() ? NFSe.Servico.CodigoMunicipio : cidade,
          "Código IBGE do município");
    campo(e, KT::tcInt, "#9", "EspecieDocumento", 1, 3, 1, inteiro(NFSe.EspecieDocumento));
    campo(e, KT::tcInt, "#9", "SerieTalonario", 1, 3, 1, inteiro(NFSe.SerieTalonario));
    campo(e, KT::tcInt, "#9", "FormaPagamento", 1, 3, 1, inteiro(NFSe.FormaPagamento));
    campo(e, KT::tcInt, "#9", "NumeroParcelas", 1, 3, 1, inteiro(NFSe.NumeroParcelas));
    // The inner group is attached once it is complete, and the wrapper is what the caller
    // receives.
    t.append(e);
    return t;
  }

  // The service group holds the service data group alone.
  XmlElement GerarServico() override {
    const TDadosServico& s = NFSe.Servico;
    XmlElement e = CriarElemento("Servico");
    XmlElement d = CriarElemento("tcDadosServico");
    // The values come first in the service data; everything after them follows in the order of the
    // calls.
    Anexar(d, GerarValores());
    campo(d, KT::tcStr, "#20", "IssRetido", 1, 1, 1, provider_.SituacaoTributariaToStr(s.Valores.IssRetido),
          "Indicador de ISS Retido");
    campo(d, KT::tcStr, "#21", "ResponsavelRetencao", 1, 1, 1, provider_.ResponsavelRetencaoToStr(s.ResponsavelRetencao),
          "Responsável pela Retenção");
    campo(d, KT::tcStr, "#29", "ItemListaServico", 1, 5, 1, FormatarItemServico(s.ItemListaServico, FormatoItemListaServico),
          "Item da Lista de Serviços");
    campo(d, KT::tcStr, "#30", "CodigoCnae", 1, 7, 1, digitsOf(s.CodigoCnae), "Código CNAE");
    campo(d, KT::tcStr, "#31", "CodigoTributacaoMunicipio", 1, 20, 0, s.CodigoTributacaoMunicipio);
    campo(d, KT::tcStr, "#32", "Discriminacao", 1, 2000, 1, TrocarQuebraLinha(s.Discriminacao), "Discriminação");
    campo(d, KT::tcStr, "#33", "CodigoMunicipio", 1, 7, 1, digitsOf(s.CodigoMunicipio), "Código IBGE do município");
    campo(d, KT::tcInt, "#35", "CodigoPais", 4, 4, 1, static_cast<std::int64_t>(s.CodigoPais), "Código do País");
    // CodigoPais is written in either case, and the same value is repeated in CodigoPaisPrestacao
    // unless it is 1058. With 1058 one element goes out, with 2496 two.
    if (s.CodigoPais != 1058)
      campo(d, KT::tcInt, "#35", "CodigoPaisPrestacao", 4, 4, 1, static_cast<std::int64_t>(s.CodigoPais));
    campo(d, KT::tcStr, "#36", "ExigibilidadeISS", 1, 1, 1, provider_.ExigibilidadeISSToStr(s.ExigibilidadeISS),
          "Exigibilidade do ISS");
    // The inherited counter decides here, unlike the neighbouring elements, whose counts are fixed
    // in the call.
    campo(d, KT::tcInt, "#37", "MunicipioIncidencia", 7, 7, NrOcorrMunIncid, static_cast<std::int64_t>(s.MunicipioIncidencia));
    campo(d, KT::tcStr, "#38", "NumeroProcesso", 1, 30, 1, s.NumeroProcesso);
    campo(d, KT::tcStr, "#39", "xPed", 1, 999, 0, s.xPed);
    campo(d, KT::tcStr, "#39", "nItemPed", 1, 999, 0, s.nItemPed);
    campo(d, KT::tcStr, "#39", "CodigoNBS", 1, 30, 0, s.CodigoNBS);
    campo(d, KT::tcStr, "#39", "CodigoServicoNacional", 1, 30, 0, s.CodigoServicoNacional);
    const TComExterior& c = s.comExt;
    // The currency decides on the whole group: with tpMoeda at 0 nothing of it is written, even if
    // the other foreign-trade fields are filled.
    if (c.tpMoeda >= 1) {
      XmlElement x = CriarElemento("ComercioExterior");
      campo(x, KT::tcStr, "#40", "ModoPrestacao", 1, 1, 1, mdPrestacaoToStr(c.mdPrestacao));
      campo(x, KT::tcStr, "#40", "VinculoPrestacao", 1, 1, 1, vincPrestToStr(c.vincPrest));
      campo(x, KT::tcInt, "#40", "TipoMoeda", 3, 3, 1, static_cast<std::int64_t>(c.tpMoeda));
      campo(x, KT::tcDe2, "#40", "ValorServicoMoeda", 1, 15, 1, c.vServMoeda);
      campo(x, KT::tcStr, "#40", "MecanismoApoioPrestador", 2, 2, 1, mecAFComexPToStr(c.mecAFComexP));
      campo(x, KT::tcStr, "#40", "MecanismoApoioTomador", 2, 2, 1, mecAFComexTToStr(c.mecAFComexT));
      campo(x, KT::tcStr, "#40", "MovimentacaoTemporariaBens", 1, 1, 1, MovTempBensToStr(c.movTempBens));
      campo(x, KT::tcStr, "#40", "NumeroDeclaracaoImportacao", 1, 12, 0, c.nDI);
      campo(x, KT::tcStr, "#40", "NumeroRegistroExportacao", 1, 12, 0, c.nRE);
      campo(x, KT::tcInt, "#40", "EnviarMdic", 1, 1, 1, static_cast<std::int64_t>(c.mdic));
      d.append(x);
    }
    e.append(d);
    return e;
  }

  // The layout's values with the IBS/CBS figures at their end.
  XmlElement GerarValores() override {
    // The base builds the whole group and the six figures are appended to it, so they stay last
    // whatever the base writes.
    XmlElement e = TNFSeW_ABRASFv2::GerarValores();
    const Tvalorestrib& v = NFSe.IBSCBS.valores;
    const std::pair<const char*, double> k[] = {{"IbsMunicipal", v.IbsMunicipal}, {"ValorIbsMunicipal", v.ValorIbsMunicipal},
                                                {"IbsEstadual", v.IbsEstadual},   {"ValorIbsEstadual", v.ValorIbsEstadual},
                                                {"Cbs", v.Cbs},                   {"ValorCbs", v.ValorCbs}};
    // Names that start with "Valor" get 15 positions and the rates get 5. The minimum occurrence
    // is 0, so these figures are optional, unlike the tax burden ones. The names must match those
    // of kFigurasTecnos, from which the reader works.
    for (const auto& [tag, x] : k) {
      const bool valor = std::string_view(tag).rfind("Valor", 0) == 0;
      campo(e, KT::tcDe2, "#19", tag, 1, valor ? 15 : 5, 0, x);
    }
    return e;
  }

  XmlElement GerarEnderecoTomador() override {
    const TEndereco& a = NFSe.Tomador.Endereco;
    // An empty element stands for no address group. Six fields are tested, so a complement, a
    // street type or a country code alone does not produce the group.
    if (a.Endereco.empty() && a.Numero.empty() && a.Bairro.empty() && a.CodigoMunicipio.empty() && a.UF.empty() &&
        a.CEP.empty())
      return {};
    XmlElement e = CriarElemento("Endereco");
    campo(e, KT::tcStr, "#39", "Endereco", 1, 125, NrOcorrEndereco, a.Endereco);
    campo(e, KT::tcStr, "#39", "TipoLogradouro", 1, 50, NrOcorrTipoLogradouro, a.TipoLogradouro);
    // The same street text is offered under two names, "Endereco" above and "Logradouro" here,
    // each governed by its own occurrence counter.
    campo(e, KT::tcStr, "#39", "Logradouro", 1, 125, NrOcorrLogradouro, a.Endereco);
    campo(e, KT::tcStr, "#40", "Numero", 1, 10, 0, a.Numero);
    campo(e, KT::tcStr, "#41", "Complemento", 1, 60, NrOcorrComplTomador, a.Complemento);
    campo(e, KT::tcStr, "#42", "Bairro", 1, 60, 0, a.Bairro);
    campo(e, KT::tcStr, "#43", "CodigoMunicipio", 7, 7, 0, digitsOf(a.CodigoMunicipio));
    campo(e, KT::tcStr, "#44", "Uf", 2, 2, NrOcorrUFTomador, a.UF);
    campo(e, KT::tcInt, "#44", "CodigoPais", 4, 4, NrOcorrCodigoPaisTomador, static_cast<std::int64_t>(a.CodigoPais));
    campo(e, KT::tcStr, "#45", "Cep", 8, 8, NrOcorrCepTomador, digitsOf(a.CEP));
    return e;
  }

  // The postal code of the work as its eight digits of text (a hyphen never turns it into 0).
  XmlElement GerarConstrucaoCivil() override {
    const TDadosConstrucaoCivil& c = NFSe.ConstrucaoCivil;
    // The group depends on the three texts that identify the work; blanks count as empty, and an
    // address alone does not bring it out. GerarIni applies the same test, so the XML and the INI
    // agree on when a work exists.
    if (core::trimBlanks(c.LocalConstrucao).empty() && core::trimBlanks(c.CodigoObra).empty() &&
        core::trimBlanks(c.Art).empty())
      return {};
    const TEndereco& a = c.Endereco;
    XmlElement e = CriarElemento("ConstrucaoCivil");
    campo(e, KT::tcStr, "#51", "LocalConstrucao", 1, 50, 1, c.LocalConstrucao);
    campo(e, KT::tcStr, "#51", "CodigoObra", 1, 15, 1, c.CodigoObra);
    campo(e, KT::tcStr, "#52", "Art", 1, 15, 1, c.Art);
    // The yes/no code is a text in the provider's table and an integer in this element, hence the
    // conversion; "1" becomes 1.
    campo(e, KT::tcInt, "#52", "ReformaCivil", 1, 1, 1,
          static_cast<std::int64_t>(std::atoi(provider_.SimNaoToStr(c.ReformaCivil).c_str())));
    campo(e, KT::tcInt, "#52", "Cib", 1, 8, 0, static_cast<std::int64_t>(c.Cib));
    campo(e, KT::tcStr, "#52", "EstadoObra", 1, 2, 1, a.UF);
    campo(e, KT::tcStr, "#52", "CidadeObra", 1, 7, 1, a.CodigoMunicipio);
    campo(e, KT::tcStr, "#52", "EnderecoObra", 1, 125, 0, a.Endereco);
    campo(e, KT::tcInt, "#52", "NumeroObra", 1, 10, 1, static_cast<std::int64_t>(std::atoll(a.Numero.c_str())));
    campo(e, KT::tcStr, "#52", "BairroObra", 1, 60, 1, a.Bairro);
    campo(e, KT::tcStr, "#52", "CepObra", 8, 8, 1, digitsOf(a.CEP));
    campo(e, KT::tcStr, "#52", "ComplementoObra", 1, 60, 1, a.Complemento);
    return e;
  }
};

// The Tecnos wrappers taken off, so the layout's reading applies; an NFS-e's Simples
// Nacional flag means the opposite of the layout's.
std::string semEmbrulhosTecnos(std::string t) {
  // The tags are matched literally and only they are removed; what they enclosed moves up one
  // level. Opening and closing tags must both be listed, or the text would no longer be well
  // formed.
  for (const char* x : {"<tcCompNfse>", "</tcCompNfse>", "<tcDeclaracaoPrestacaoServico>",
                        "</tcDeclaracaoPrestacaoServico>", "<tcDadosServico>", "</tcDadosServico>"})
    t = core::replaceAll(t, x, "");
  return t;
}

// The lighter form, used on a whole answer before the base treats it. The declaration and service
// wrappers stay in place and come off in LerXml, which strips all three pairs.
std::string semCompTecnos(const std::string& t) {
  return core::replaceAll(core::replaceAll(t, "<tcCompNfse>", ""), "</tcCompNfse>", "");
}

// The six IBS/CBS figures of the values group, the names the writer gives them.
struct FiguraTecnos {
  // The same text serves as XML tag and as INI key, so renaming it affects both formats.
  const char* chave;
  // Points at the member of the values record, which lets one loop read or write all six figures.
  double Tvalorestrib::*campo;
};
// Shared by LerXml, GerarIni and LerIni. A figure added here must also be added to the writer's
// own table in GerarValores.
const FiguraTecnos kFigurasTecnos[] = {{"IbsMunicipal", &Tvalorestrib::IbsMunicipal},
                                       {"ValorIbsMunicipal", &Tvalorestrib::ValorIbsMunicipal},
                                       {"IbsEstadual", &Tvalorestrib::IbsEstadual},
                                       {"ValorIbsEstadual", &Tvalorestrib::ValorIbsEstadual},
                                       {"Cbs", &Tvalorestrib::Cbs},
                                       {"ValorCbs", &Tvalorestrib::ValorCbs}};

// Empty reads 0; a text that is no number makes the document unreadable.
double decimalTecnos(const std::string& t, std::string_view nome) { return leitura::Decimal(core::trimBlanks(t), nome); }

// A code of the foreign-trade tables: empty reads as the table gives it, any other text
// outside the table refuses the document naming the element.
template <class R>
R codigoTecnos(const std::string& texto, std::string_view nome, R (*conv)(bool&, std::string_view)) {
  // The conversion runs on empty texts as well, because its result is wanted even when it reports
  // failure; only a failure with a text present is refused.
  bool ok = true;
  const R v = conv(ok, texto);
  if (!ok && !texto.empty()) interchange::ini::unreadableCode(texto, nome);
  return v;
}

class TNFSeR_Tecnos201 : public TNFSeR_ABRASFv2 {
 public:
  using TNFSeR_ABRASFv2::TNFSeR_ABRASFv2;
  std::string NomeClasse() const override { return "TNFSeR_Tecnos201"; }
  bool LerXml() override {
    // The wrappers must go before the base reads, as it looks for the groups of the standard
    // layout. The stripped text replaces Arquivo, and the second parse below works on it too.
    Arquivo = semEmbrulhosTecnos(Arquivo);
    // The result is kept and returned at the end; the groups below are read whether it is true or
    // false.
    const bool ok = TNFSeR_ABRASFv2::LerXml();
    // What the layout's reading does not know: the IBS/CBS figures, the foreign trade and
    // the work's group under Tecnos's names.
    platform::dfe::XmlDocument d = platform::dfe::XmlDocument::parseUntrusted(Arquivo);
    // A figure is assigned only if its tag is present, so one that the document lacks keeps its
    // value. A tag that is present but empty reads as 0.
    if (XmlElement v = d.root().find("Valores"))
      for (const FiguraTecnos& f : kFigurasTecnos)
        if (v.child(f.chave)) NFSe.IBSCBS.valores.*(f.campo) = decimalTecnos(Texto(v, f.chave), f.chave);
    // The pairs of tag and member work like the figures above: present tags are converted and
    // assigned, absent ones leave the object untouched.
    if (XmlElement decl = d.root().find("InfDeclaracaoPrestacaoServico")) {
      const std::pair<const char*, double TNFSe::*> cargas[] = {
          {"PercentualCargaTributaria", &TNFSe::PercentualCargaTributaria},
          {"ValorCargaTributaria", &TNFSe::ValorCargaTributaria},
          {"PercentualCargaTributariaMunicipal", &TNFSe::PercentualCargaTributariaMunicipal},
          {"ValorCargaTributariaMunicipal", &TNFSe::ValorCargaTributariaMunicipal},
          {"PercentualCargaTributariaEstadual", &TNFSe::PercentualCargaTributariaEstadual},
          {"ValorCargaTributariaEstadual", &TNFSe::ValorCargaTributariaEstadual}};
      for (const auto& [tag, campo] : cargas)
        if (decl.child(tag)) NFSe.*campo = decimalTecnos(Texto(decl, tag), tag);
      const std::pair<const char*, int TNFSe::*> inteiros[] = {{"TipoNota", &TNFSe::TipoNota},
                                                               {"EspecieDocumento", &TNFSe::EspecieDocumento},
                                                               {"SerieTalonario", &TNFSe::SerieTalonario},
                                                               {"FormaPagamento", &TNFSe::FormaPagamento},
                                                               {"NumeroParcelas", &TNFSe::NumeroParcelas}};
      // The integers follow the same rule of presence, with the tag passed along so that a failed
      // conversion can name it.
      for (const auto& [tag, campo] : inteiros)
        if (decl.child(tag)) NFSe.*campo = leitura::Inteiro(Texto(decl, tag), tag);
      if (decl.child("SiglaUF")) NFSe.SiglaUF = Texto(decl, "SiglaUF");
    }
    // The foreign-trade group closes the declaration's service data, once: a second copy
    // refuses the document rather than being dropped for the first.
    XmlElement declaracao = d.root().find("InfDeclaracaoPrestacaoServico");
    // With a declaration the group is looked for inside its service data only; without one, the
    // first group of that name in the document is taken.
    XmlElement comex = declaracao ? Grupo(Grupo(declaracao, "Servico"), "ComercioExterior") : d.root().find("ComercioExterior");
    if (XmlElement x = comex) {
      TComExterior& c = NFSe.Servico.comExt;
      auto t = [&](const char* n) { return Texto(x, n); };
      // Inside this group every field is assigned, with no test of presence. A missing element
      // therefore arrives as an empty text, and a code then takes the value its table gives for
      // empty.
      c.mdPrestacao = codigoTecnos(t("ModoPrestacao"), "ModoPrestacao", StrTomdPrestacao);
      c.vincPrest = codigoTecnos(t("VinculoPrestacao"), "VinculoPrestacao", StrTovincPrest);
      // This is the field the writer tests: a document read with a currency below 1 would be
      // written again without the group.
      c.tpMoeda = leitura::Inteiro(t("TipoMoeda"), "TipoMoeda");
      c.vServMoeda = decimalTecnos(t("ValorServicoMoeda"), "ValorServicoMoeda");
      c.mecAFComexP = codigoTecnos(t("MecanismoApoioPrestador"), "MecanismoApoioPrestador", StrTomecAFComexP);
      c.mecAFComexT = codigoTecnos(t("MecanismoApoioTomador"), "MecanismoApoioTomador", StrTomecAFComexT);
      c.movTempBens = codigoTecnos(t("MovimentacaoTemporariaBens"), "MovimentacaoTemporariaBens", StrToMovTempBens);
      c.nDI = t("NumeroDeclaracaoImportacao");
      c.nRE = t("NumeroRegistroExportacao");
      c.mdic = leitura::Inteiro(t("EnviarMdic"), "EnviarMdic");
    }
    if (XmlElement x = d.root().find("ConstrucaoCivil")) {
      // The mirror of the writer's GerarConstrucaoCivil: "EstadoObra", "CidadeObra" and the others
      // return to the ordinary address fields. All texts are assigned, so a missing tag clears its
      // field.
      TDadosConstrucaoCivil& c = NFSe.ConstrucaoCivil;
      auto t = [&](const char* n) { return Texto(x, n); };
      c.LocalConstrucao = t("LocalConstrucao");
      c.CodigoObra = t("CodigoObra");
      c.Art = t("Art");
      // The exception in this group: without a text the flag keeps its earlier value, since there
      // is no code to convert.
      if (!t("ReformaCivil").empty())
        c.ReformaCivil = Codigo(x, "ReformaCivil", &IZAZiNFSeXProvider::StrToSimNao);
      c.Cib = leitura::Inteiro(t("Cib"), "Cib");
      c.Endereco.UF = t("EstadoObra");
      c.Endereco.CodigoMunicipio = t("CidadeObra");
      c.Endereco.Endereco = t("EnderecoObra");
      c.Endereco.Numero = t("NumeroObra");
      c.Endereco.Bairro = t("BairroObra");
      c.Endereco.CEP = t("CepObra");
      c.Endereco.Complemento = t("ComplementoObra");
    }
    if (NFSe.tpXML == TtpXML::txmlNFSe) {
      // Swapped after the base has read the flag, and for an NFS-e only; an RPS keeps it as read.
      // The "else" is essential because o is a reference: two separate tests would turn snSim into
      // snNao and straight back.
      TnfseSimNao& o = NFSe.OptanteSimplesNacional;
      if (o == TnfseSimNao::snSim) o = TnfseSimNao::snNao;
      else if (o == TnfseSimNao::snNao) o = TnfseSimNao::snSim;
    }
    return ok;
  }
};

class TZAZiNFSeProviderTecnos201 : public TZAZiNFSeProviderFamiliaV2 {
 public:
  explicit TZAZiNFSeProviderTecnos201(TZAZiNFSeX& c)
      : TZAZiNFSeProviderFamiliaV2(c, FamiliaTecnos(), "TZAZiNFSeProviderTecnos201") {}

  // Replaces the layout's table with the Tecnos one for everything that asks the provider, the
  // writer's declaration included. A regime without a row gives an empty text.
  std::string RegimeEspecialTributacaoToStr(RE t) const override {
    const CodigoTecnos* c = porValorTecnos(kRegimesTecnos, static_cast<int>(t));
    return c ? c->codigo : "";
  }
  // The cast is valid because the table rows were filled from the same enum. On an unknown code
  // the result is retNenhum, so a caller has to look at ok.
  RE StrToRegimeEspecialTributacao(bool& ok, std::string_view s) const override {
    return static_cast<RE>(porCodigoTecnos(kRegimesTecnos, ok, s));
  }
  std::string RegimeEspecialTributacaoDescricao(RE t) const override {
    const CodigoTecnos* c = porValorTecnos(kRegimesTecnos, static_cast<int>(t));
    return c ? c->descricao : "";
  }
  // GerarServico and GerarIni both take the code from here, so the XML and the INI show the same
  // digit.
  std::string ResponsavelRetencaoToStr(RR t) const override {
    const CodigoTecnos* c = porValorTecnos(kRetencoesTecnos, static_cast<int>(t));
    return c ? c->codigo : "";
  }
  RR StrToResponsavelRetencao(bool& ok, std::string_view s) const override {
    return static_cast<RR>(porCodigoTecnos(kRetencoesTecnos, ok, s));
  }
  std::string ResponsavelRetencaoDescricao(RR t) const override {
    const CodigoTecnos* c = porValorTecnos(kRetencoesTecnos, static_cast<int>(t));
    return c ? c->descricao : "";
  }

 protected:
  void Configuracao() override {
    TZAZiNFSeProviderFamiliaV2::Configuracao();
    TConfigGeral& g = ConfigGeral();
    g.CancPreencherMotivo = true;
    g.ConsultaPorFaixaPreencherNumNfseFinal = true;
    // Both are off because FamiliaTecnos has no operation for the single send or for the
    // substitution.
    g.ServicosDisponibilizados.EnviarUnitario = g.ServicosDisponibilizados.SubstituirNfse = false;
    g.Particularidades.PermiteTagOutrasInformacoes = true;
    using A = TConfigAssinar;
    static const TChaveAssinatura k[] = {&A::Rps, &A::RpsGerarNFSe, &A::CancelarNFSe};
    LigarAssinaturas(ConfigAssinar(), k, std::size(k));
    TConfigWebServices& w = ConfigWebServices();
    w.VersaoDados = w.VersaoAtrib = "20.01";
    TConfigMsgDados& m = ConfigMsgDados();
    // Both entries name the elements that the writer produces around the declaration, so the RPS
    // alone and the batch are treated alike.
    for (TDocElement* d : {&m.XmlRps, &m.LoteRps}) {
      d->InfElemento = "InfDeclaracaoPrestacaoServico";
      d->DocElemento = "tcDeclaracaoPrestacaoServico";
    }
    // Comes after the versions, which the standard header takes from the configuration.
    m.DadosCabecalho = CabecalhoPadrao(kServicoTecnos);
    TConfigSchemas& s = ConfigSchemas();
    // Every schema name is first set to "***" and the known ones are assigned afterwards, so this
    // loop must stay ahead of them. The names left at "***" are Recepcionar, ConsultarSituacao,
    // ConsultarNFSe, ConsultarNFSePorChave and ConsultarNFSeServicoTomado.
    for (std::string* n : {&s.Recepcionar, &s.ConsultarSituacao, &s.ConsultarLote, &s.ConsultarNFSeRps, &s.ConsultarNFSe,
                           &s.ConsultarNFSePorChave, &s.ConsultarNFSePorFaixa, &s.ConsultarNFSeServicoPrestado,
                           &s.ConsultarNFSeServicoTomado, &s.CancelarNFSe, &s.GerarNFSe, &s.RecepcionarSincrono,
                           &s.SubstituirNFSe})
      *n = "***";
    s.ConsultarLote = "ConsultarLoteRpsEnvio.xsd";
    s.ConsultarNFSeRps = "ConsultarNfseRpsEnvio.xsd";
    s.ConsultarNFSePorFaixa = "ConsultarNfseFaixaEnvio.xsd";
    s.ConsultarNFSeServicoPrestado = "ConsultarNfseServicoPrestadoEnvio.xsd";
    s.CancelarNFSe = "CancelarNfseEnvio.xsd";
    s.GerarNFSe = "GeracaoNFSe.xsd";
    s.RecepcionarSincrono = "EnviarLoteRpsSincronoEnvio.xsd";
    s.SubstituirNFSe = "SubstituicaoNFSe.xsd";
  }
  std::string ServicoNamespace() override { return kServicoTecnos; }

  // Returns a whole attribute with a leading blank, ready to follow a tag name, or nothing when no
  // Id name is configured. In 2025, with CNPJ 12345678000195 and batch 7, the value joins "1",
  // "2025", the CNPJ and "0000000000000007", 35 characters.
  std::string DefinirIDLote(const std::string& numeroLote) override {
    const std::string& id = ConfigGeral().Identificador;
    if (id.empty()) return {};
    // The year comes from the component's clock and not from the document, so the same batch built
    // in another year gets another Id.
    const int ano = owner_.Relogio.agora().civil().year;
    return " " + id + "=\"1" + std::to_string(ano) + digitsOf(CNPJ()) + zerosTecnos(digitsOf(numeroLote), 16) + "\"";
  }
  // Here the number is padded to 9 and there is neither a leading "1" nor a year: CNPJ
  // 12345678000195 and NFS-e 1234 give "12345678000195000001234". The second parameter is not
  // used.
  std::string DefinirIDCancelamento(const std::string& cnpj, const std::string&, const std::string& numero) override {
    const std::string& id = ConfigGeral().Identificador;
    if (id.empty()) return {};
    return " " + id + "=\"" + digitsOf(cnpj) + zerosTecnos(digitsOf(numero), 9) + "\"";
  }
  // The layout's request with the component's city and no second namespace.
  void GerarMsgDadosCancelaNFSe(TNFSeCancelaNFSeResponse& r, TNFSeParamsResponse& p) override {
    const TInfCancelamento& i = r.InfCancelamento;
    const std::string& m = p.Prefixo;
    const std::string& t = p.Prefixo2;
    // Two prefixes are in play: m for the outer request and t for everything inside it. NameSpace,
    // IdAttr, Serie, CodigoVerificacao and Motivo are inserted as they are, so they must arrive as
    // finished XML or empty; the NFS-e number and the cancellation code are plain texts and are
    // escaped here.
    r.ArquivoEnvio = "<" + m + "CancelarNfseEnvio" + p.NameSpace + "><" + t + "Pedido><" + t + "InfPedidoCancelamento" +
                     p.IdAttr + "><" + t + "IdentificacaoNfse><" + t + "Numero>" + Escapar(i.NumeroNFSe) + "</" + t +
                     "Numero>" + p.Serie + "<" + t + "CpfCnpj>" + GetCpfCnpj(CNPJ(), t) + "</" + t + "CpfCnpj>" +
                     GetInscMunicipal(IM(), t) + "<" + t + "CodigoMunicipio>" +
                     std::to_string(owner_.Configuracoes.Geral.CodigoMunicipio()) + "</" + t + "CodigoMunicipio>" +
                     p.CodigoVerificacao + "</" + t + "IdentificacaoNfse><" + t + "CodigoCancelamento>" +
                     Escapar(i.CodCancelamento) + "</" + t + "CodigoCancelamento>" + p.Motivo + "</" + t +
                     "InfPedidoCancelamento></" + t + "Pedido></" + m + "CancelarNfseEnvio>";
  }
  void AssinarConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r) override {
    // The name goes in before the base does its work; text inserted after a signature would no
    // longer match it.
    InserirRazaoSocial(r);
    TZAZiNFSeProviderFamiliaV2::AssinarConsultaLoteRps(r);
  }
  void AssinarConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) override {
    // The same order as in the batch query, for the same reason.
    InserirRazaoSocial(r);
    TZAZiNFSeProviderFamiliaV2::AssinarConsultaNFSeporRps(r);
  }
  // Each NFS-e of an answer in its "tcCompNfse": read as the layout's CompNfse.
  void TratarRetornoEmitir(TNFSeEmiteResponse& r) override {
    // The answer is changed in the response itself before the base looks for the notes, and this
    // also alters the stored text. The three overrides below do the same for the queries.
    r.ArquivoRetorno = semCompTecnos(r.ArquivoRetorno);
    TZAZiNFSeProviderFamiliaV2::TratarRetornoEmitir(r);
  }
  void TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r) override {
    r.ArquivoRetorno = semCompTecnos(r.ArquivoRetorno);
    TZAZiNFSeProviderFamiliaV2::TratarRetornoConsultaLoteRps(r);
  }
  void TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) override {
    r.ArquivoRetorno = semCompTecnos(r.ArquivoRetorno);
    TZAZiNFSeProviderFamiliaV2::TratarRetornoConsultaNFSeporRps(r);
  }
  void TratarRetornoConsultaNFSe(TNFSeConsultaNFSeResponse& r) override {
    r.ArquivoRetorno = semCompTecnos(r.ArquivoRetorno);
    TZAZiNFSeProviderFamiliaV2::TratarRetornoConsultaNFSe(r);
  }
  // The code "A0000" is an alert.
  void ProcessarMensagemErros(platform::dfe::XmlElement raiz, TNFSeWebserviceResponse& r, const std::string& lista,
                              const std::string& mensagem) override {
    // The response may already hold errors from an earlier step. The count taken here separates
    // them from the ones the base adds, and only the added ones can become alerts.
    const std::size_t antes = r.Erros.Count();
    TZAZiNFSeProviderFamiliaV2::ProcessarMensagemErros(raiz, r, lista, mensagem);
    std::vector<TNFSeEventoCollectionItem> erros;
    bool mudou = false;
    for (std::size_t i = 0; i < r.Erros.Count(); ++i) {
      // With E1 already present, and A0000 and E5 added by the base, Erros ends as E1, E5 and
      // Alertas receives A0000.
      if (i >= antes && r.Erros[i].Codigo == "A0000") {
        TNFSeEventoCollectionItem& a = r.Alertas.New();
        a = r.Erros[i];
        mudou = true;
      } else {
        erros.push_back(r.Erros[i]);
      }
    }
    // Without an alert the collection stays as it is and nothing is rebuilt.
    if (!mudou) return;
    // The kept entries were copied to a separate list first, so the collection can be emptied and
    // filled again in the same order.
    r.Erros.Clear();
    for (const TNFSeEventoCollectionItem& e : erros) r.Erros.New() = e;
  }
  // The INI interchange: the IBS/CBS figures in "IBSCBSValores" (when any is above zero),
  // the work's group under Tecnos's keys, the order keys of the service.
  std::string GerarIni(TNFSe& nfse) override {
    // The base's INI text is parsed again, completed and turned back into text. The keys written
    // below are therefore added to what the base produced.
    TIniFile ini = TIniFile::fromText(TZAZiNFSeProviderFamiliaV2::GerarIni(nfse));
    const Tvalorestrib& v = nfse.IBSCBS.valores;
    bool algum = false;
    // One figure above zero is enough for all six to be written, zeros included. LerIni depends on
    // that, since it reads a missing key of this section as 0.
    for (const FiguraTecnos& f : kFigurasTecnos) algum = algum || v.*(f.campo) > 0;
    if (algum)
      for (const FiguraTecnos& f : kFigurasTecnos) ini.WriteString("IBSCBSValores", f.chave, core::formatDouble(v.*(f.campo), ','));
    const TDadosConstrucaoCivil& c = nfse.ConstrucaoCivil;
    // The same three texts decide here as in the XML writer; a work with only an address is not
    // exported by this block.
    if (!core::trimBlanks(c.CodigoObra).empty() || !core::trimBlanks(c.Art).empty() ||
        !core::trimBlanks(c.LocalConstrucao).empty()) {
      const char* s = "ConstrucaoCivil";
      // The address keys are the ordinary ones, "UF" or "Logradouro", and not the XML names
      // "EstadoObra" or "EnderecoObra". LerIni reads these same keys, so the two lists must change
      // together.
      const std::pair<const char*, std::string> k[] = {
          {"LocalConstrucao", c.LocalConstrucao}, {"CodigoObra", c.CodigoObra},
          {"Art", c.Art},                         {"ReformaCivil", SimNaoToStr(c.ReformaCivil)},
          {"Cib", std::to_string(c.Cib)},         {"UF", c.Endereco.UF},
          {"CodigoMunicipio", c.Endereco.CodigoMunicipio}, {"Logradouro", c.Endereco.Endereco},
          {"Numero", c.Endereco.Numero},          {"Bairro", c.Endereco.Bairro},
          {"CEP", c.Endereco.CEP},                {"Complemento", c.Endereco.Complemento}};
      for (const auto& [chave, valor] : k) ini.WriteString(s, chave, valor);
    }
    // The declaration's own tax burden beside the municipal and state ones.
    ini.WriteString("IdentificacaoRps", "PercentualCargaTributaria", core::formatDouble(nfse.PercentualCargaTributaria, ','));
    ini.WriteString("IdentificacaoRps", "ValorCargaTributaria", core::formatDouble(nfse.ValorCargaTributaria, ','));
    const TDadosServico& sv = nfse.Servico;
    // In the description "\r\n" is replaced before the single "\n"; the other way round, a stray
    // "\r" would remain before each mark. With ";" as the configured mark, "a\r\nb\nc" becomes
    // "a;b;c".
    const std::pair<const char*, std::string> servico[] = {
        {"ResponsavelRetencao", ResponsavelRetencaoToStr(sv.ResponsavelRetencao)},
        {"ItemListaServico", sv.ItemListaServico},
        {"xItemListaServico", sv.xItemListaServico},
        {"CodigoCnae", sv.CodigoCnae},
        {"CodigoTributacaoMunicipio", sv.CodigoTributacaoMunicipio},
        {"xCodigoTributacaoMunicipio", sv.xCodigoTributacaoMunicipio},
        {"Discriminacao", core::replaceAll(core::replaceAll(sv.Discriminacao, "\r\n", ConfigGeral().QuebradeLinha), "\n",
                                           ConfigGeral().QuebradeLinha)},
        {"CodigoMunicipio", sv.CodigoMunicipio},
        {"CodigoPais", std::to_string(sv.CodigoPais)},
        {"ExigibilidadeISS", ExigibilidadeISSToStr(sv.ExigibilidadeISS)},
        {"MunicipioIncidencia", std::to_string(sv.MunicipioIncidencia)},
        {"xMunicipioIncidencia", sv.xMunicipioIncidencia},
        {"NumeroProcesso", sv.NumeroProcesso},
        {"xPed", sv.xPed},
        {"nItemPed", sv.nItemPed},
        {"CodigoNBS", sv.CodigoNBS},
        {"CodigoServicoNacional", sv.CodigoServicoNacional}};
    for (const auto& [chave, valor] : servico) ini.WriteString("Servico", chave, valor);
    return ini.toText();
  }
  bool LerIni(const std::string& texto, TNFSe& nfse) override {
    // The base fills the document first and the blocks below overwrite it from the same text, so
    // their order after this call matters. Its result is returned unchanged at the end.
    const bool ok = TZAZiNFSeProviderFamiliaV2::LerIni(texto, nfse);
    const TIniFile ini = TIniFile::fromText(texto);
    // With the section present all six figures are assigned and a missing key gives 0; without the
    // section they keep their values. The section name goes into the field name, so an unreadable
    // number can be located.
    if (ini.HasSection("IBSCBSValores"))
      for (const FiguraTecnos& f : kFigurasTecnos)
        nfse.IBSCBS.valores.*(f.campo) = decimalTecnos(ini.ReadString("IBSCBSValores", f.chave, ""), "[IBSCBSValores] " + std::string(f.chave));
    if (const char* s = "ConstrucaoCivil"; ini.HasSection(s)) {
      // Every text of the group is replaced once the section exists, a missing key giving an empty
      // text, or "0" for the number.
      TDadosConstrucaoCivil& c = nfse.ConstrucaoCivil;
      c.LocalConstrucao = ini.ReadString(s, "LocalConstrucao", "");
      c.CodigoObra = ini.ReadString(s, "CodigoObra", "");
      c.Art = ini.ReadString(s, "Art", "");
      // An empty or missing key leaves the flag alone. Any other text must be a known yes/no code;
      // if it is not, it is reported with its section and key.
      if (const std::string r = core::trimControl(ini.ReadString(s, "ReformaCivil", "")); !r.empty()) {
        bool lido = true;
        c.ReformaCivil = StrToSimNao(lido, r);
        if (!lido) interchange::ini::unreadableCode(r, "[ConstrucaoCivil] ReformaCivil");
      }
      c.Cib = interchange::ini::integerAt(ini, s, "Cib", 0);
      c.Endereco.UF = ini.ReadString(s, "UF", "");
      c.Endereco.CodigoMunicipio = ini.ReadString(s, "CodigoMunicipio", "");
      c.Endereco.Endereco = ini.ReadString(s, "Logradouro", "");
      c.Endereco.Numero = ini.ReadString(s, "Numero", "0");
      c.Endereco.Bairro = ini.ReadString(s, "Bairro", "");
      c.Endereco.CEP = ini.ReadString(s, "CEP", "");
      c.Endereco.Complemento = ini.ReadString(s, "Complemento", "");
    }
    if (const char* s = "IdentificacaoRps"; ini.HasSection(s)) {
      // Once the section exists, a missing key sets the figure to 0 and does not keep the earlier
      // value.
      nfse.PercentualCargaTributaria = decimalTecnos(ini.ReadString(s, "PercentualCargaTributaria", ""), "[" + std::string(s) + "] PercentualCargaTributaria");
      nfse.ValorCargaTributaria = decimalTecnos(ini.ReadString(s, "ValorCargaTributaria", ""), "[" + std::string(s) + "] ValorCargaTributaria");
    }
    // Each key of the service section present replaces the value read so far.
    if (const char* s = "Servico"; ini.HasSection(s)) {
      TDadosServico& sv = nfse.Servico;
      bool b = true;
      // Tells an absent key from an empty one: an absent key keeps what the base read, and an
      // empty one replaces it with an empty text.
      auto tem = [&](const char* k) { return ini.HasKey(s, k); };
      auto txt = [&](const char* k) { return ini.ReadString(s, k, ""); };
      if (tem("ResponsavelRetencao")) sv.ResponsavelRetencao = StrToResponsavelRetencao(b, txt("ResponsavelRetencao"));
      const std::pair<const char*, std::string TDadosServico::*> textos[] = {
          {"ItemListaServico", &TDadosServico::ItemListaServico},
          {"xItemListaServico", &TDadosServico::xItemListaServico},
          {"CodigoCnae", &TDadosServico::CodigoCnae},
          {"CodigoTributacaoMunicipio", &TDadosServico::CodigoTributacaoMunicipio},
          {"xCodigoTributacaoMunicipio", &TDadosServico::xCodigoTributacaoMunicipio},
          {"CodigoMunicipio", &TDadosServico::CodigoMunicipio},
          {"xMunicipioIncidencia", &TDadosServico::xMunicipioIncidencia},
          {"NumeroProcesso", &TDadosServico::NumeroProcesso},
          {"xPed", &TDadosServico::xPed},
          {"nItemPed", &TDadosServico::nItemPed},
          {"CodigoNBS", &TDadosServico::CodigoNBS},
          {"CodigoServicoNacional", &TDadosServico::CodigoServicoNacional}};
      for (const auto& [k, campo] : textos)
        if (tem(k)) sv.*campo = txt(k);
      if (tem("Discriminacao")) {
        const std::string& q = ConfigGeral().QuebradeLinha;
        // The reverse of GerarIni, with every mark becoming "\r\n", so a line break that was a
        // single "\n" comes back as two characters. An empty mark is tested first because there
        // would be nothing to search for.
        sv.Discriminacao = q.empty() ? txt("Discriminacao") : core::replaceAll(txt("Discriminacao"), q, "\r\n");
      }
      if (tem("CodigoPais")) sv.CodigoPais = interchange::ini::integerAt(ini, s, "CodigoPais", 0);
      if (tem("ExigibilidadeISS")) sv.ExigibilidadeISS = StrToExigibilidadeISS(b, txt("ExigibilidadeISS"));
      if (tem("MunicipioIncidencia"))
        sv.MunicipioIncidencia = interchange::ini::integerAt(ini, s, "MunicipioIncidencia", 0);
    }
    return ok;
  }
  // Makes the component use the Tecnos writer, which produces the wrappers that the signing setup
  // names.
  std::unique_ptr<TNFSeW_ABRASFv2> CriarGerador(TNFSe& nfse) override {
    return TNFSeWClass::Criar<TNFSeW_Tecnos201>(*this, nfse);
  }
  // Without this override the standard reader would be created, and the wrappers, the extra groups
  // and the reversed Simples Nacional flag would go untreated.
  std::unique_ptr<TNFSeRClass> CriarLeitorXml(TNFSe& nfse) override {
    return TNFSeRClass::Criar<TNFSeR_Tecnos201>(*this, nfse);
  }

 private:
  // The company name without accents before the first registration; a message without
  // one is left as built.
  void InserirRazaoSocial(TNFSeWebserviceResponse& r) {
    // A reference, so the insertion changes the request held in the response. It must happen while
    // the message is still unsigned, which is why both callers run it first.
    std::string& x = r.ArquivoEnvio;
    // Only the first occurrence is used, and the name lands right before it, in the position the
    // queries expect.
    const std::size_t p = x.find("<InscricaoMunicipal>");
    if (p == std::string::npos) return;
    const std::string nome = semAcentosTecnos(owner_.Configuracoes.Geral.Emitente.RazSocial);
    // The accents are gone by now, so "Construções" is inserted as "Construcoes"; escaping is
    // still needed for characters such as an ampersand, which semAcentosTecnos keeps.
    x.insert(p, "<RazaoSocial>" + Escapar(nome) + "</RazaoSocial>");
  }
};

}  // namespace

const TFamiliaSoap& FamiliaTecnos() {
  using M = TMetodo;
  // The result element is passed by hand because it is not always the operation name plus
  // "Result". The action of "mCancelamentoNFSe" is the service namespace followed directly by that
  // name, without a slash of its own, as the namespace already ends in one.
  auto o = [](M m, const char* op, const char* resultado, const char* resposta) {
    TOperacaoSoap x{m, op, TFormaCorpo::EscapadoUnico, std::string("{ns}") + op, {resultado, resposta}, "remessa"};
    // The operation elements have no prefix, so the namespace has to be declared on the element
    // itself.
    x.nsNoElemento = true;
    return x;
  };
  // Built once on the first call and then shared. The provider switches off the two services that
  // have no entry here, so adding an operation also means enabling its service in Configuracao.
  static const TFamiliaSoap f{
      "Tecnos201",
      false,
      "",
      {o(M::tmRecepcionar, "mRecepcaoLoteRPS", "mRecepcaoLoteRPSResult", "RecepcaoLoteRPSResposta"),
       o(M::tmRecepcionarSincrono, "mEnvioLoteRPSSincronoComRetornoLista", "mEnvioLoteRPSSincronoComRetornoListaResult",
         "EnviarLoteRpsSincronoComDadosResposta"),
       o(M::tmConsultarLote, "mConsultaLoteRPS", "mConsultaLoteRPSResult", "ConsultarLoteRpsResposta"),
       o(M::tmConsultarNFSePorFaixa, "mConsultaNFSePorFaixa", "mConsultaNFSePorFaixaResult", "ConsultarNfseFaixaResposta"),
       o(M::tmConsultarNFSePorRps, "mConsultaNFSePorRPS", "mConsultaNFSePorRPSResult", "ConsultarNfseRpsResposta"),
       o(M::tmConsultarNFSeServicoPrestado, "mConsultaNFSeServicosPrestados", "mConsultaNFSeServicoPrestadosResult",
         "ConsultarNfseServicoPrestadosResposta"),
       o(M::tmConsultarNFSeServicoTomado, "mConsultaNFSeServicosTomadosIntermediados",
         "mConsultaNFSeServicosTomadosIntermediadosResult", "ConsultaNFSeServicosTomadosIntermediadosResposta"),
       o(M::tmCancelarNFSe, "mCancelamentoNFSe", "mCancelamentoNFSeResult", "CancelarNfseResposta")},
      {tratamento::CorpoSoap, tratamento::DecodificarEntidades, tratamento::RemoverDeclaracao, respostaSincronaTecnos}};
  return f;
}

std::shared_ptr<TZAZiNFSeXProvider> criarProviderTecnos201(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderTecnos201>(c);
}

}  // namespace orvane::dfe::nfse
