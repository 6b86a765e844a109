/*
 * Builds the RPS of the ABRASF 2.0x layouts: an Rps root holding one
 * InfDeclaracaoPrestacaoServico, inside which the RPS proper is a smaller, optional group.
 * GerarXml sets the switches that depend on the layout version, then the declaration generator
 * calls the group generators in layout order and appends their results, an empty element adding
 * nothing. Most simple fields are rows of static tables walked by Escrever; elements that families
 * often change have small virtual methods instead. The tables are shared between writers, so rows
 * read the note and the settings only through the writer they are given. An enforceability code
 * that is not a number ends the writing with an exception.
 */
#include "dfe/nfse/abrasf/writer_v2.h"

#include <cstdint>
#include <functional>
#include <variant>

#include "core/text.h"
#include "dfe/common/errors.h"
#include "dfe/nfse/codes/conversao.h"
#include "dfe/nfse/provider/provider.h"

namespace orvane::dfe::nfse {

namespace {

using W = TNFSeW_ABRASFv2;
using K = TZAZiTipoCampo;
using L = TNFSeW_ABRASFv2::Linha;
using Valor = L::Valor;

// Row whose occurrence is read from a switch of the writer at the moment of writing, so one shared
// table serves families with different settings. The optional last argument is a further condition
// on the row; left empty, it sets none.
L linha(const char* tag, K tipo, int min, int max, int W::*occ, const char* ref, const char* desc,
        std::function<Valor(W&)> valor, std::function<bool(W&)> quando = {}) {
  return L{tag, tipo, nullptr, min, max, occ, 0, ref, desc, std::move(valor), std::move(quando)};
}
// Row with an occurrence that no family can switch. Passing a literal 0 selects this overload,
// since int is an exact match and a null member pointer needs a conversion.
L linha(const char* tag, K tipo, int min, int max, int fixo, const char* ref, const char* desc,
        std::function<Valor(W&)> valor, std::function<bool(W&)> quando = {}) {
  return L{tag, tipo, nullptr, min, max, nullptr, fixo, ref, desc, std::move(valor), std::move(quando)};
}
// Row whose data type is itself a setting of the writer, reached through tipoDe; tcStr only fills
// the slot of the fixed type. The rate rows use it so that a family's FormatoAliq takes effect
// although the table is static.
L linhaDe(const char* tag, K TNFSeWClass::*tipoDe, int min, int max, int W::*occ, int fixo, const char* ref,
          const char* desc, std::function<Valor(W&)> valor) {
  return L{tag, K::tcStr, tipoDe, min, max, occ, fixo, ref, desc, std::move(valor), {}};
}

std::string digitos(const std::string& s) { return digitsOf(s); }

// The tax-burden figures: a plain number text, always with a point.
std::string numeroTexto(double v) { return core::formatDouble(v, '.'); }

}  // namespace

void TNFSeW_ABRASFv2::Configuracao() {
  // The base settings come first because the next line replaces two of them; in the other order
  // the base could undo the change. A derived class that wants other date formats likewise sets
  // them after calling this method.
  TNFSeWClass::Configuracao();
  // Emission and competence are written as dates without a time, which agrees with the limits of
  // 10 characters given where they are written.
  FormatoEmissao = FormatoCompetencia = K::tcDat;
}

bool TNFSeW_ABRASFv2::GerarXml() {
  clearAlerts();
  // The three switches are assigned on every run, so a value set earlier, in Configuracao for
  // example, does not survive to the generators. For ve203 the taker's NIF is on, the
  // intermediary's municipality is 1 and the foreign address is off; ve204 turns on the foreign
  // address too; any other version gets off, -1 and off.
  if (VersaoNFSe == TVersaoNFSe::ve203 || VersaoNFSe == TVersaoNFSe::ve204) {
    GerarTagNifTomador = true;
    NrOcorrCodigoMunicInterm = 1;
    GerarEnderecoExterior = VersaoNFSe == TVersaoNFSe::ve204;
  } else {
    GerarTagNifTomador = GerarEnderecoExterior = false;
    NrOcorrCodigoMunicInterm = -1;
  }
  document_.clear();
  // The namespace is declared on the root only when GerarNSRps asks for it; otherwise the root is
  // created with an empty one.
  const std::string ns = GerarNSRps ? provider_.ConfigMsgDados().XmlRps.xmlns : std::string();
  XmlElement raiz = document_.createRoot(PrefixoPadrao.empty() ? "Rps" : PrefixoPadrao + ":Rps", ns);
  // Must precede the generators, which read the service data from NFSe.
  if (FormatoDiscriminacao != TFormatoDiscriminacao::fdNenhum) ConsolidarServicos();
  // The exception for a bad enforceability code passes through here uncaught, leaving document_
  // with its root but without the declaration.
  Anexar(raiz, GerarInfDeclaracaoPrestacaoServico());
  return true;
}

ZERUdOveRuzize::XmlElement TNFSeW_ABRASFv2::GerarInfDeclaracaoPrestacaoServico() {
  // The declaration and the RPS both take their identifier from NFSe.InfID.ID. This one is
  // generated and copied before GerarRps runs, because that method generates its own identifier
  // and then reads the same field.
  GerarIdDeclaracao();
  const std::string declaracao = NFSe.InfID.ID;
  const std::string ns = ObterNameSpaceDeclaracao();
  XmlElement e = CriarElemento("InfDeclaracaoPrestacaoServico");
  // The declaration can carry its own xmlns, apart from the one on the root; an empty text leaves
  // the attribute out.
  if (!ns.empty()) e.setAttribute("xmlns", ns);
  const std::string& id = provider_.ConfigGeral().Identificador;
  // Two conditions apply: the provider must name an identifier attribute, and the family must want
  // it on the declaration. GerarRps makes the same kind of test with GerarIDRps.
  if (!id.empty() && GerarIDDeclaracao) e.setAttribute(id, declaracao);
  // The same identifier can also be written as a child element; NrOcorrID rules this separately
  // from the attribute above.
  campo(e, K::tcStr, "#4", "Id", 1, 15, NrOcorrID, declaracao);
  // A declaration may go without an RPS: without a number, or with GerarTagRps off, the group is
  // skipped and GerarIdRps is not called.
  if (!NFSe.IdentificacaoRps.Numero.empty() && GerarTagRps) Anexar(e, GerarRps());
  // The service data has three places: this list before the competence, the single Servico after
  // it, and the repeated groups of GerarServicos. A family that uses another of them has to keep
  // GerarServico from repeating the same data.
  Anexar(e, GerarListaServicos());
  campo(e, FormatoCompetencia, "#4", "Competencia", 10, 10, NrOcorrCompetencia, NFSe.Competencia);
  Anexar(e, GerarServico());
  for (XmlElement s : GerarServicos()) Anexar(e, s);
  Anexar(e, GerarPrestador());
  Anexar(e, GerarTomador());
  Anexar(e, GerarIntermediarioServico());
  Anexar(e, GerarConstrucaoCivil());
  // The event group has two possible places, here and after IncentivoFiscal, each with its own
  // flag. The flags are tested independently, so setting both writes the group twice.
  if (GerarAtividadeEventoAposConstrucaoCivil) Anexar(e, GerarAtividadeEvento());
  // The remaining simple fields are split into two tables only because the event group may have to
  // stand between them. The special regime goes to the provider's conversion even when there is
  // none; the text that comes back then decides what is sent.
  static const std::vector<Linha> meio = {
      linha("RegimeEspecialTributacao", K::tcStr, 1, 2, &W::NrOcorrRegimeEspecialTributacao, "#6",
            "Regime Especial de Tributação do ISSQN",
            [](W& w) -> Valor { return w.provider_.RegimeEspecialTributacaoToStr(w.NFSe.RegimeEspecialTributacao); }),
      linha("NaturezaOperacao", K::tcStr, 1, 3, &W::NrOcorrNaturezaOperacao, "#7",
            "Indicador de Natureza de Operação",
            [](W& w) -> Valor { return NaturezaOperacaoToStr(w.NFSe.NaturezaOperacao); }),
      linha("OptanteSimplesNacional", K::tcStr, 1, 1, &W::NrOcorrOptanteSimplesNacional, "#7",
            "Indicador do Optante pelo Simples Nacional",
            [](W& w) -> Valor { return w.provider_.SimNaoToStr(w.NFSe.OptanteSimplesNacional); }),
      linha("IncentivoFiscal", K::tcStr, 1, 1, &W::NrOcorrIncentCultural, "#8", "Indicador de Incentivador Cultural",
            [](W& w) -> Valor { return w.provider_.SimNaoToStr(w.NFSe.IncentivadorCultural); }),
  };
  Escrever(e, meio);
  if (GerarAtividadeEventoAposIncentivoFiscal) Anexar(e, GerarAtividadeEvento());
  // The tax-burden figures are sent as text, not through a decimal type, so their limits count
  // characters: a percentage such as 13.45 fills the 5 allowed, point included. Integer fields are
  // widened to 64 bits because the row's value type holds integers in that form.
  static const std::vector<Linha> fim = {
      linha("PercentualCargaTributaria", K::tcStr, 1, 5, &W::NrOcorrPercCargaTrib, "#9", "",
            [](W& w) -> Valor { return numeroTexto(w.NFSe.PercentualCargaTributaria); }),
      linha("ValorCargaTributaria", K::tcStr, 1, 15, &W::NrOcorrValorCargaTrib, "#9", "",
            [](W& w) -> Valor { return numeroTexto(w.NFSe.ValorCargaTributaria); }),
      linha("PercentualCargaTributariaMunicipal", K::tcStr, 1, 5, &W::NrOcorrPercCargaTribMun, "#9", "",
            [](W& w) -> Valor { return numeroTexto(w.NFSe.PercentualCargaTributariaMunicipal); }),
      linha("ValorCargaTributariaMunicipal", K::tcStr, 1, 15, &W::NrOcorrValorCargaTribMun, "#9", "",
            [](W& w) -> Valor { return numeroTexto(w.NFSe.ValorCargaTributariaMunicipal); }),
      linha("PercentualCargaTributariaEstadual", K::tcStr, 1, 5, &W::NrOcorrPercCargaTribEst, "#9", "",
            [](W& w) -> Valor { return numeroTexto(w.NFSe.PercentualCargaTributariaEstadual); }),
      linha("ValorCargaTributariaEstadual", K::tcStr, 1, 15, &W::NrOcorrValorCargaTribEst, "#9", "",
            [](W& w) -> Valor { return numeroTexto(w.NFSe.ValorCargaTributariaEstadual); }),
      linha("OutrasInformacoes", K::tcStr, 0, 255, &W::NrOcorrOutrasInformacoes, "#9", "Outras Informações",
            [](W& w) -> Valor { return w.TrocarQuebraLinha(w.NFSe.OutrasInformacoes); }),
      linha("InformacoesComplementares", K::tcStr, 0, 2000, &W::NrOcorrInformacoesComplemetares, "#9", "",
            [](W& w) -> Valor { return w.TrocarQuebraLinha(w.NFSe.InformacoesComplementares); }),
      linha("TipoNota", K::tcInt, 1, 3, &W::NrOcorrTipoNota, "#9", "",
            [](W& w) -> Valor { return static_cast<std::int64_t>(w.NFSe.TipoNota); }),
      linha("SiglaUF", K::tcStr, 2, 2, &W::NrOcorrSiglaUF, "#9", "", [](W& w) -> Valor { return w.NFSe.SiglaUF; }),
      linha("IdCidade", K::tcStr, 7, 7, &W::NrOcorrIdCidade, "#9", "Código IBGE do município",
            [](W& w) -> Valor {
              // The provider's municipality is preferred and the service's stands in when it is
              // empty: with no provider code and a service in 3550308, IdCidade is 3550308. The
              // code is sent as stored, without reducing it to digits.
              const std::string& p = w.NFSe.Prestador.Endereco.CodigoMunicipio;
              return p.empty() ? w.NFSe.Servico.CodigoMunicipio : p;
            }),
      linha("EspecieDocumento", K::tcInt, 1, 3, &W::NrOcorrEspDoc, "#9", "",
            [](W& w) -> Valor { return static_cast<std::int64_t>(w.NFSe.EspecieDocumento); }),
      linha("SerieTalonario", K::tcInt, 1, 3, &W::NrOcorrSerieTal, "#9", "",
            [](W& w) -> Valor { return static_cast<std::int64_t>(w.NFSe.SerieTalonario); }),
      linha("FormaPagamento", K::tcInt, 1, 3, &W::NrOcorrFormaPag, "#9", "",
            [](W& w) -> Valor { return static_cast<std::int64_t>(w.NFSe.FormaPagamento); }),
      linha("NumeroParcelas", K::tcInt, 1, 3, &W::NrOcorrNumParcelas, "#9", "",
            [](W& w) -> Valor { return static_cast<std::int64_t>(w.NFSe.NumeroParcelas); }),
      linha("Producao", K::tcStr, 1, 1, &W::NrOcorrProducao, "#9", "Identificação do Ambiente",
            [](W& w) -> Valor { return w.provider_.SimNaoToStr(w.NFSe.Producao); }),
      linha("DataPagamento", K::tcDat, 10, 10, &W::NrOcorrDataPagamento, "#9", "",
            [](W& w) -> Valor { return w.NFSe.DataPagamento; }),
  };
  Escrever(e, fim);
  // These two groups close the declaration, after the last simple field; new simple fields belong
  // in the tables above them.
  Anexar(e, GerarValoresServico());
  Anexar(e, GerarQuartos());
  return e;
}

ZERUdOveRuzize::XmlElement TNFSeW_ABRASFv2::GerarRps() {
  // From this call on, NFSe.InfID.ID is meant for the RPS, so anything that needs the
  // declaration's identifier must have read it before.
  GerarIdRps();
  XmlElement e = CriarElemento("Rps");
  const std::string& id = provider_.ConfigGeral().Identificador;
  if (!id.empty() && GerarIDRps) e.setAttribute(id, NFSe.InfID.ID);
  Anexar(e, GerarIdentificacaoRps());
  // The emission date of the RPS is the note's when none is given.
  if (NFSe.DataEmissaoRps.isEmpty() || NFSe.DataEmissaoRps.dayNumber() == 0) NFSe.DataEmissaoRps = NFSe.DataEmissao;
  // The fallback date is stored in NFSe and not just used here. After the first run the model has
  // an RPS date of its own, and a later change of DataEmissao no longer alters what this line
  // writes.
  campo(e, FormatoEmissao, "#4", "DataEmissao", 10, 10, 1, NFSe.DataEmissaoRps, "Data e Hora de Emissão");
  // The status is a separate virtual method so that a family can drop or recode it without
  // rewriting the whole group.
  GerarStatus(e);
  Anexar(e, GerarRpsSubstituido());
  return e;
}

ZERUdOveRuzize::XmlElement TNFSeW_ABRASFv2::GerarIdentificacaoRps() {
  XmlElement e = CriarElemento("IdentificacaoRps");
  // The number loses everything but its digits, while the series goes out as given and may be made
  // optional through NrOcorrSerieRPS.
  campo(e, K::tcStr, "#1", "Numero", 1, 15, 1, digitos(NFSe.IdentificacaoRps.Numero), "Numero do RPS");
  campo(e, K::tcStr, "#2", "Serie", 1, 5, NrOcorrSerieRPS, NFSe.IdentificacaoRps.Serie, "Serie do RPS");
  GerarTipoRps(e);
  return e;
}

void TNFSeW_ABRASFv2::GerarTipoRps(XmlElement pai) {
  campo(pai, K::tcStr, "#3", "Tipo", 1, 1, NrOcorrTipoRPS, provider_.TipoRPSToStr(NFSe.IdentificacaoRps.Tipo),
        "Tipo do RPS");
}

void TNFSeW_ABRASFv2::GerarStatus(XmlElement pai) {
  campo(pai, K::tcStr, "#9", "Status", 1, 1, 1, provider_.StatusRPSToStr(NFSe.StatusRps), "Indicador de Status");
}

ZERUdOveRuzize::XmlElement TNFSeW_ABRASFv2::GerarRpsSubstituido() {
  const TIdentificacaoRps& s = NFSe.RpsSubstituido;
  // Presence is decided by the number alone. The replaced RPS always asks for series and type,
  // without the switches that govern them for the current RPS.
  if (s.Numero.empty()) return {};
  XmlElement e = CriarElemento("RpsSubstituido");
  campo(e, K::tcStr, "#1", "Numero", 1, 15, 1, digitos(s.Numero), "Numero do RPS Substituido");
  campo(e, K::tcStr, "#2", "Serie", 1, 5, 1, s.Serie, "Serie do RPS Substituido");
  campo(e, K::tcStr, "#3", "Tipo", 1, 1, 1, provider_.TipoRPSToStr(s.Tipo), "Tipo do RPS Substituido");
  return e;
}

ZERUdOveRuzize::XmlElement TNFSeW_ABRASFv2::GerarServico() {
  XmlElement e = CriarElemento("Servico");
  Anexar(e, GerarValores());
  // With GerarTagServicos off the group ends after Valores. The enforceability check further down
  // is then skipped too, so an invalid code does not stop such a layout.
  if (!GerarTagServicos) return e;
  // CodigoTributacaoMunicipio, Discriminacao and CodigoMunicipio each have two rows, because
  // layouts disagree on their position. The switches ending in _1 and _2 choose the earlier or the
  // later place; a family that moves an element must turn one off as it turns the other on, or the
  // element appears twice. CodigoServicoNacional has a fixed 0 and so depends only on having a
  // value.
  static const std::vector<Linha> antes = {
      linha("IssRetido", K::tcStr, 1, 1, &W::NrOcorrIssRetido, "#20", "Indicador de ISS Retido",
            [](W& w) -> Valor { return w.provider_.SituacaoTributariaToStr(w.NFSe.Servico.Valores.IssRetido); }),
      linha("ResponsavelRetencao", K::tcStr, 1, 1, &W::NrOcorrRespRetencao, "#21",
            "Indicador de Responsável pela Retenção",
            [](W& w) -> Valor { return w.provider_.ResponsavelRetencaoToStr(w.NFSe.Servico.ResponsavelRetencao); }),
      linha("ItemListaServico", K::tcStr, 1, 8, &W::NrOcorrItemListaServico, "#29",
            "Código do Item da Lista Prestação de Serviços",
            [](W& w) -> Valor { return FormatarItemServico(w.NFSe.Servico.ItemListaServico, w.FormatoItemListaServico); }),
      linha("CodigoCnae", K::tcStr, 1, 9, &W::NrOcorrCodigoCNAE, "#30",
            "Classificação Nacional de Atividades Econômicas",
            [](W& w) -> Valor { return digitos(w.NFSe.Servico.CodigoCnae); }),
      linha("CodigoTributacaoMunicipio", K::tcStr, 1, 20, &W::NrOcorrCodTribMun_1, "#31",
            "Codigo de tributação pelo ISSQN do municipio",
            [](W& w) -> Valor { return w.NFSe.Servico.CodigoTributacaoMunicipio; }),
      linha("Discriminacao", K::tcStr, 1, 2000, &W::NrOcorrDiscriminacao_1, "#32", "Discriminação do Serviço",
            [](W& w) -> Valor { return w.TrocarQuebraLinha(w.NFSe.Servico.Discriminacao); }),
      linha("CodigoMunicipio", K::tcStr, 1, 7, &W::NrOcorrCodigoMunic_1, "#33", "Código IBGE do município",
            [](W& w) -> Valor { return digitos(w.NFSe.Servico.CodigoMunicipio); }),
      linha("CodigoTributacaoMunicipio", K::tcStr, 1, 20, &W::NrOcorrCodTribMun_2, "#31",
            "Codigo de tributação pelo ISSQN do municipio",
            [](W& w) -> Valor { return w.NFSe.Servico.CodigoTributacaoMunicipio; }),
      linha("CodigoServicoNacional", K::tcStr, 1, 20, 0, "#31", "",
            [](W& w) -> Valor { return w.NFSe.Servico.CodigoServicoNacional; }),
      linha("CodigoNbs", K::tcStr, 1, 9, &W::NrOcorrCodigoNBS, "#32", "",
            [](W& w) -> Valor { return w.NFSe.Servico.CodigoNBS; }),
      linha("Discriminacao", K::tcStr, 1, 2000, &W::NrOcorrDiscriminacao_2, "#33", "Discriminação do Serviço",
            [](W& w) -> Valor { return w.TrocarQuebraLinha(w.NFSe.Servico.Discriminacao); }),
      linha("CodigoMunicipio", K::tcStr, 1, 7, &W::NrOcorrCodigoMunic_2, "#34", "Código IBGE do município",
            [](W& w) -> Valor { return digitos(w.NFSe.Servico.CodigoMunicipio); }),
  };
  Escrever(e, antes);
  // Stands between the two tables because the country precedes the enforceability code and
  // families may override how it is written.
  GerarCodigoPaisServico(e);
  // The enforceability code is an integer of the provider's table: a code that is no
  // number stops the writing.
  const std::string exig = provider_.ExigibilidadeISSToStr(NFSe.Servico.ExigibilidadeISS);
  // The empty text needs its own test, since a search for a non-digit finds nothing in it. "1"
  // passes; "" and "1a" throw, as would a signed number. The check runs whatever
  // NrOcorrExigibilidadeISS says, so even a provider that does not send the element must convert
  // the value to digits.
  if (exig.empty() || exig.find_first_not_of("0123456789") != std::string::npos)
    throw EZAZiDFeException("'" + exig + "' não é um valor inteiro válido");
  // The length limits are settings too, because the width of the code differs between providers.
  campo(e, K::tcInt, "#36", "ExigibilidadeISS", NrMinExigISS, NrMaxExigISS, NrOcorrExigibilidadeISS,
        static_cast<std::int64_t>(std::stoll(exig)), "Indicador da Exigibilidade do ISS");
  // OutrasInformacoes here carries the same note text as the row at the end of the declaration.
  // NrOcorrOutrasInformacoes_2 rules this copy and NrOcorrOutrasInformacoes the other, so a family
  // picks the level at which the text is sent.
  static const std::vector<Linha> depois = {
      linha("OutrasInformacoes", K::tcStr, 0, 255, &W::NrOcorrOutrasInformacoes_2, "#9", "Outras Informações",
            [](W& w) -> Valor { return w.TrocarQuebraLinha(w.NFSe.OutrasInformacoes); }),
      linha("MunicipioIncidencia", K::tcInt, 7, 7, &W::NrOcorrMunIncid, "#37", "Municipio de Incidencia",
            [](W& w) -> Valor { return static_cast<std::int64_t>(w.NFSe.Servico.MunicipioIncidencia); }),
      linha("NumeroProcesso", K::tcStr, 1, 30, &W::NrOcorrNumProcesso, "#38", "Número do Processo",
            [](W& w) -> Valor { return w.NFSe.Servico.NumeroProcesso; }),
      linha("InfAdicional", K::tcStr, 1, 255, &W::NrOcorrInfAdicional, "#39", "Informação Adicional",
            [](W& w) -> Valor { return w.NFSe.Servico.InfAdicional; }),
  };
  Escrever(e, depois);
  // Items come last inside Servico, after the simple fields.
  Anexar(e, GerarItensServico());
  return e;
}

// The country is a number, written under NrOcorrCodigoPaisServico whatever the municipality is;
// the taker's country, by contrast, depends on the municipality code.
void TNFSeW_ABRASFv2::GerarCodigoPaisServico(XmlElement pai) {
  campo(pai, K::tcInt, "#35", "CodigoPais", 4, 4, NrOcorrCodigoPaisServico,
        static_cast<std::int64_t>(NFSe.Servico.CodigoPais), "Código do País");
}

ZERUdOveRuzize::XmlElement TNFSeW_ABRASFv2::GerarValores() {
  XmlElement e = CriarElemento("Valores");
  // Makes a reader for one amount of TValores. The pointer to member is captured by value, which
  // lets the lambda outlive this function inside the static table. The parameter hides the method
  // campo within the helper.
  auto v = [](double TValores::*campo) {
    return [campo](W& w) -> Valor { return w.NFSe.Servico.Valores.*campo; };
  };
  // The same device for the yes/no fields, whose text is the provider's, because providers code
  // yes and no differently.
  auto sn = [](TnfseSimNao TValores::*campo) {
    return [campo](W& w) -> Valor { return w.provider_.SimNaoToStr(w.NFSe.Servico.Valores.*campo); };
  };
  // For PIS, COFINS, INSS, IR, CSLL and CPP the rows come in threes, rate, withheld flag and
  // amount, each with its own switch, so a layout can take the amount without the other two.
  // BaseCalculoCRS reads the ordinary BaseCalculo. Only the final Aliquota passes through
  // NormatizarAliquota with DivAliq100; the rates of the other taxes are written as the model
  // holds them. ValorServicos is the one row with a fixed occurrence of 1.
  static const std::vector<Linha> linhas = {
      linha("BaseCalculoCRS", K::tcDe2, 1, 15, &W::NrOcorrBaseCalcCRS, "#13", "", v(&TValores::BaseCalculo)),
      linha("IrrfIndenizacao", K::tcDe2, 1, 15, &W::NrOcorrIrrfInd, "#13", "", v(&TValores::IrrfIndenizacao)),
      linha("ValorServicos", K::tcDe2, 1, 15, 1, "#13", "Valor do Serviço", v(&TValores::ValorServicos)),
      linha("ValorDeducoes", K::tcDe2, 1, 15, &W::NrOcorrValorDeducoes, "#14", "Valor das deduções para ISSQN",
            v(&TValores::ValorDeducoes)),
      linhaDe("AliquotaPis", &W::FormatoAliq, 1, 15, &W::NrOcorrAliquotaPis, 0, "#15", "Alíquota",
              v(&TValores::AliquotaPis)),
      linha("RetidoPis", K::tcStr, 1, 1, &W::NrOcorrRetidoPis, "#15", "", sn(&TValores::RetidoPis)),
      linha("ValorPis", K::tcDe2, 1, 15, &W::NrOcorrValorPis, "#15", "Valor do PIS", v(&TValores::ValorPis)),
      linhaDe("AliquotaCofins", &W::FormatoAliq, 1, 15, &W::NrOcorrAliquotaCofins, 0, "#15", "Alíquota",
              v(&TValores::AliquotaCofins)),
      linha("RetidoCofins", K::tcStr, 1, 1, &W::NrOcorrRetidoCofins, "#15", "", sn(&TValores::RetidoCofins)),
      linha("ValorCofins", K::tcDe2, 1, 15, &W::NrOcorrValorCofins, "#16", "Valor do COFINS",
            v(&TValores::ValorCofins)),
      linhaDe("AliquotaInss", &W::FormatoAliq, 1, 15, &W::NrOcorrAliquotaInss, 0, "#15", "Alíquota",
              v(&TValores::AliquotaInss)),
      linha("RetidoInss", K::tcStr, 1, 1, &W::NrOcorrRetidoInss, "#15", "", sn(&TValores::RetidoInss)),
      linha("ValorInss", K::tcDe2, 1, 15, &W::NrOcorrValorInss, "#17", "Valor do INSS", v(&TValores::ValorInss)),
      linhaDe("AliquotaIr", &W::FormatoAliq, 1, 15, &W::NrOcorrAliquotaIr, 0, "#15", "Alíquota",
              v(&TValores::AliquotaIr)),
      linha("RetidoIr", K::tcStr, 1, 1, &W::NrOcorrRetidoIr, "#15", "", sn(&TValores::RetidoIr)),
      linha("ValorIr", K::tcDe2, 1, 15, &W::NrOcorrValorIr, "#18", "Valor do IR", v(&TValores::ValorIr)),
      linhaDe("AliquotaCsll", &W::FormatoAliq, 1, 15, &W::NrOcorrAliquotaCsll, 0, "#15", "Alíquota",
              v(&TValores::AliquotaCsll)),
      linha("RetidoCsll", K::tcStr, 1, 1, &W::NrOcorrRetidoCsll, "#15", "", sn(&TValores::RetidoCsll)),
      linha("ValorCsll", K::tcDe2, 1, 15, &W::NrOcorrValorCsll, "#19", "Valor do CSLL", v(&TValores::ValorCsll)),
      linhaDe("AliquotaCpp", &W::FormatoAliq, 1, 15, &W::NrOcorrAliquotaCpp, 0, "#15", "Alíquota",
              v(&TValores::AliquotaCpp)),
      linha("RetidoCpp", K::tcStr, 1, 1, &W::NrOcorrRetidoCpp, "#15", "", sn(&TValores::RetidoCpp)),
      linha("ValorCpp", K::tcDe2, 1, 15, &W::NrOcorrValorCpp, "#19", "", v(&TValores::ValorCpp)),
      linha("OutrasRetencoes", K::tcDe2, 1, 15, &W::NrOcorrOutrasRet, "#23", "Valor de Outras Retenções",
            v(&TValores::OutrasRetencoes)),
      linha("ValTotTributos", K::tcDe2, 1, 15, &W::NrOcorrValTotTrib, "#23", "", v(&TValores::ValorTotalTributos)),
      linha("ValorIss", K::tcDe2, 1, 15, &W::NrOcorrValorIss, "#21", "Valor do Imposto sobre Serviço",
            v(&TValores::ValorIss)),
      linha("ValorTTS", K::tcDe2, 1, 15, &W::NrOcorrValorTTS, "#21", "Valor Taxa Turismo",
            v(&TValores::ValorTaxaTurismo)),
      linha("QuantDiarias", K::tcDe2, 1, 15, &W::NrOcorrQuantDiarias, "#21", "Quantidade Diaria",
            v(&TValores::QtdeDiaria)),
      linhaDe("Aliquota", &W::FormatoAliq, 1, 5, &W::NrOcorrAliquota, 0, "#25", "Alíquota",
              [](W& w) -> Valor { return NormatizarAliquota(w.NFSe.Servico.Valores.Aliquota, w.DivAliq100); }),
      linha("DescontoIncondicionado", K::tcDe2, 1, 15, &W::NrOcorrDescIncond, "#27", "Valor Desconto Incondicionado",
            v(&TValores::DescontoIncondicionado)),
      linha("DescontoCondicionado", K::tcDe2, 1, 15, &W::NrOcorrDescCond, "#28", "Valor Desconto Condicionado",
            v(&TValores::DescontoCondicionado)),
  };
  Escrever(e, linhas);
  return e;
}

ZERUdOveRuzize::XmlElement TNFSeW_ABRASFv2::GerarPrestador() {
  XmlElement e = CriarElemento("Prestador");
  // The document is written for every note, before the table, because it is a group of its own and
  // not a simple row.
  Anexar(e, GerarCpfCnpj(NFSe.Prestador.IdentificacaoPrestador.CpfCnpj));
  // Token, Senha and FraseSecreta come from the writer's own fields, not from the note, so the
  // caller must fill them before GerarXml for a provider that expects credentials inside the RPS.
  static const std::vector<Linha> linhas = {
      linha("RazaoSocial", K::tcStr, 1, 115, &W::NrOcorrRazaoSocialPrest, "#48", "Razão social ou Nome",
            [](W& w) -> Valor { return w.NFSe.Prestador.RazaoSocial; }),
      linha("InscricaoMunicipal", K::tcStr, 1, 15, 0, "#35", "Inscrição Municipal",
            [](W& w) -> Valor { return w.NFSe.Prestador.IdentificacaoPrestador.InscricaoMunicipal; }),
      linha("Token", K::tcStr, 1, 255, &W::NrOcorrToken, "#35", "Chave de segurança",
            [](W& w) -> Valor { return w.ChaveAutoriz; }),
      linha("Senha", K::tcStr, 1, 255, &W::NrOcorrSenha, "#36", "Senha", [](W& w) -> Valor { return w.Senha; }),
      linha("FraseSecreta", K::tcStr, 1, 255, &W::NrOcorrFraseSecreta, "#37", "Frase Secreta",
            [](W& w) -> Valor { return w.FraseSecreta; }),
  };
  Escrever(e, linhas);
  return e;
}

ZERUdOveRuzize::XmlElement TNFSeW_ABRASFv2::GerarTomador() {
  const TDadosTomador& t = NFSe.Tomador;
  // The taker exists if it has a document, a name, a street, a telephone or an e-mail. A NIF or a
  // state registration alone leaves the group out.
  if (t.IdentificacaoTomador.CpfCnpj.empty() && t.RazaoSocial.empty() && t.Endereco.Endereco.empty() &&
      t.Contato.Telefone.empty() && t.Contato.Email.empty())
    return {};
  // The element's name is a setting, since families do not agree on it.
  XmlElement e = CriarElemento(TagTomador);
  Anexar(e, GerarIdentificacaoTomador());
  // The NIF needs three things at once: a version that has the element (ve203 or ve204), state
  // "EX" and a value. A NIF on an address in any other state is not written.
  if (GerarTagNifTomador && t.Endereco.UF == "EX" && !t.IdentificacaoTomador.Nif.empty())
    campo(e, K::tcStr, "#38", "NifTomador", 1, 40, 1, t.IdentificacaoTomador.Nif);
  campo(e, K::tcStr, "#38", "RazaoSocial", 1, 115, 0, t.RazaoSocial, "Razão social ou Nome");
  // The foreign form needs the ve204 switch, a street and a country code other than 1058; any
  // other number, 0 included, takes this branch. Exactly one of the two address forms is tried. In
  // the versions before, the taker's address always takes the national form.
  if (GerarEnderecoExterior && t.Endereco.CodigoPais != 1058 && !t.Endereco.Endereco.empty())
    Anexar(e, GerarEnderecoTomadorExterior());
  else
    Anexar(e, GerarEnderecoTomador());
  Anexar(e, GerarContatoTomador());
  // The state registration can stand here, at the end of the taker, or inside
  // IdentificacaoTomador; NrOcorrInscEstTomador_2 rules this place and NrOcorrInscEstTomador_1 the
  // other.
  static const std::vector<Linha> linhas = {
      linha("InscricaoEstadual", K::tcStr, 1, 20, &W::NrOcorrInscEstTomador_2, "#38", "Inscrição Estadual",
            [](W& w) -> Valor { return w.NFSe.Tomador.IdentificacaoTomador.InscricaoEstadual; }),
      linha("AtualizaTomador", K::tcStr, 1, 1, &W::NrOcorrAtualizaTomador, "#", "****",
            [](W& w) -> Valor { return w.provider_.SimNaoToStr(w.NFSe.Tomador.AtualizaTomador); }),
      linha("TomadorExterior", K::tcStr, 1, 1, &W::NrOcorrTomadorExterior, "#", "****",
            [](W& w) -> Valor { return w.provider_.SimNaoToStr(w.NFSe.Tomador.TomadorExterior); }),
  };
  Escrever(e, linhas);
  return e;
}

ZERUdOveRuzize::XmlElement TNFSeW_ABRASFv2::GerarIdentificacaoTomador() {
  const TIdentificacao& i = NFSe.Tomador.IdentificacaoTomador;
  // A taker known only by name, address or contact has no identification group. With a municipal
  // registration but no document, the group is written without the CPF or CNPJ element.
  if (i.CpfCnpj.empty() && i.InscricaoMunicipal.empty()) return {};
  XmlElement e = CriarElemento("IdentificacaoTomador");
  if (!i.CpfCnpj.empty()) Anexar(e, GerarCpfCnpj(i.CpfCnpj));
  campo(e, K::tcStr, "#37", "InscricaoMunicipal", 1, 15, NrOcorrInscMunTomador, i.InscricaoMunicipal,
        "Inscrição Municipal");
  campo(e, K::tcStr, "#38", "InscricaoEstadual", 1, 20, NrOcorrInscEstTomador_1, i.InscricaoEstadual,
        "Inscrição Estadual");
  return e;
}

ZERUdOveRuzize::XmlElement TNFSeW_ABRASFv2::GerarEnderecoTomadorExterior() {
  XmlElement e = CriarElemento("EnderecoExterior");
  // The country comes before the address text and is a separate method, so that a family can write
  // the code in another form.
  GerarCodigoPaisTomadorExterior(e);
  // The text is taken from the street field alone; number, district and the other parts of the
  // address are not added, so a foreign address has to be complete in that field.
  campo(e, K::tcStr, "#39", "EnderecoCompletoExterior", 1, 255, 0, NFSe.Tomador.Endereco.Endereco, "Logradouro");
  return e;
}

void TNFSeW_ABRASFv2::GerarCodigoPaisTomadorExterior(XmlElement pai) {
  campo(pai, K::tcInt, "#38", "CodigoPais", 4, 4, 0, static_cast<std::int64_t>(NFSe.Tomador.Endereco.CodigoPais),
        "Código do País");
}

ZERUdOveRuzize::XmlElement TNFSeW_ABRASFv2::GerarEnderecoTomador() {
  const TEndereco& a = NFSe.Tomador.Endereco;
  // The complement, the street type and the country do not count here: one of these six fields
  // must be filled for the group to exist.
  if (a.Endereco.empty() && a.Numero.empty() && a.Bairro.empty() && a.CodigoMunicipio.empty() && a.UF.empty() &&
      a.CEP.empty())
    return {};
  XmlElement e = CriarElemento("Endereco");
  // Endereco and Logradouro are two names for the same street text, each with its switch, so a
  // layout normally enables one of them. The postal code also has two places: NrOcorrCepTomador_2
  // puts it before the municipality, and NrOcorrCepTomador after the country, at the end of the
  // group.
  static const std::vector<Linha> antes = {
      linha("Endereco", K::tcStr, 1, 125, &W::NrOcorrEndereco, "#39", "Logradouro",
            [](W& w) -> Valor { return w.NFSe.Tomador.Endereco.Endereco; }),
      linha("TipoLogradouro", K::tcStr, 1, 50, &W::NrOcorrTipoLogradouro, "#39", "Logradouro",
            [](W& w) -> Valor { return w.NFSe.Tomador.Endereco.TipoLogradouro; }),
      linha("Logradouro", K::tcStr, 1, 125, &W::NrOcorrLogradouro, "#39", "Logradouro",
            [](W& w) -> Valor { return w.NFSe.Tomador.Endereco.Endereco; }),
      linha("Numero", K::tcStr, 1, 10, 0, "#40", "Número do Logradouro",
            [](W& w) -> Valor { return w.NFSe.Tomador.Endereco.Numero; }),
      linha("Complemento", K::tcStr, 1, 60, &W::NrOcorrComplTomador, "#41", "Complemento",
            [](W& w) -> Valor { return w.NFSe.Tomador.Endereco.Complemento; }),
      linha("Bairro", K::tcStr, 1, 60, 0, "#42", "Bairro", [](W& w) -> Valor { return w.NFSe.Tomador.Endereco.Bairro; }),
      linha("Cep", K::tcStr, 8, 8, &W::NrOcorrCepTomador_2, "#45", "CEP",
            [](W& w) -> Valor { return digitos(w.NFSe.Tomador.Endereco.CEP); }),
      linha("CodigoMunicipio", K::tcStr, 7, 7, 0, "#43", "Código IBGE do município",
            [](W& w) -> Valor { return digitos(w.NFSe.Tomador.Endereco.CodigoMunicipio); }),
      linha("CidadeNome", K::tcStr, 1, 50, &W::NrOcorrCidadeNome, "#46", "",
            [](W& w) -> Valor {
              // The name is looked up by number, so the digits are converted first. Nothing or
              // more than 9 digits becomes 0, because std::stoi throws on an empty text and on a
              // number too large for int; the greatest 9-digit number, 999999999, still fits. The
              // state that the lookup hands back in uf is not used, since the Uf row takes the
              // address's own.
              const std::string d = digitos(w.NFSe.Tomador.Endereco.CodigoMunicipio);
              std::string uf;
              return w.ObterNomeMunicipio(d.empty() || d.size() > 9 ? 0 : std::stoi(d), uf);
            }),
      linha("Uf", K::tcStr, 2, 2, &W::NrOcorrUFTomador, "#44", "Sigla da UF",
            [](W& w) -> Valor { return w.NFSe.Tomador.Endereco.UF; }),
  };
  Escrever(e, antes);
  // Must follow the table, whose last row is Uf, and precede the final postal code.
  GerarCodigoPaisTomador(e);
  campo(e, K::tcStr, "#45", "Cep", 8, 8, NrOcorrCepTomador, digitos(a.CEP), "CEP");
  return e;
}

void TNFSeW_ABRASFv2::GerarCodigoPaisTomador(XmlElement pai) {
  const TEndereco& a = NFSe.Tomador.Endereco;
  // The test is made on the digits, so punctuation in the stored code does not matter.
  // Municipality 9999999 opens the field and the switch then decides as usual: 0 writes the
  // country if it has a value, -1 suppresses it. A switch of 1 writes the country for every
  // address.
  if (digitos(a.CodigoMunicipio) == "9999999" || NrOcorrCodigoPaisTomador == 1)
    campo(pai, K::tcInt, "#44", "CodigoPais", 4, 4, NrOcorrCodigoPaisTomador, static_cast<std::int64_t>(a.CodigoPais),
          "Código do País");
}

ZERUdOveRuzize::XmlElement TNFSeW_ABRASFv2::GerarContatoTomador() {
  const TContato& c = NFSe.Tomador.Contato;
  // An area code or telephone type without a telephone or an e-mail does not open the group.
  if (c.Telefone.empty() && c.Email.empty()) return {};
  XmlElement e = CriarElemento("Contato");
  // The digits of the telephone are sent whole: an area code typed into this field stays in it,
  // and the Ddd element is filled from its own field, not split off from here.
  campo(e, K::tcStr, "#46", "Telefone", 1, 11, NrOcorrFoneTomador, digitos(c.Telefone), "Telefone");
  campo(e, K::tcStr, "#47", "Ddd", 1, 3, NrOcorrDDD, c.DDD, "DDD");
  campo(e, K::tcStr, "#48", "TipoTelefone", 1, 2, NrOcorrTipoTelefone, c.TipoTelefone, "Tipo Telefone");
  campo(e, K::tcStr, "#47", "Email", 1, 80, NrOcorrEmailTomador, c.Email, "Endereço de E-mail");
  return e;
}

ZERUdOveRuzize::XmlElement TNFSeW_ABRASFv2::GerarIntermediarioServico() {
  const TDadosIntermediario& i = NFSe.Intermediario;
  // A name or a document makes an intermediary; its municipality or registration alone does not.
  if (i.RazaoSocial.empty() && i.Identificacao.CpfCnpj.empty()) return {};
  XmlElement e = CriarElemento(TagIntermediario);
  Anexar(e, GerarIdentificacaoIntermediarioServico());
  campo(e, K::tcStr, "#48", "RazaoSocial", 1, 115, NrOcorrRazaoSocialInterm, i.RazaoSocial, "Razão social ou Nome");
  // The occurrence of the municipality follows the layout version, as GerarXml sets it: 1 for
  // ve203 and ve204, -1 for the rest. The code is sent as stored, not reduced to digits.
  campo(e, K::tcStr, "#49", "CodigoMunicipio", 7, 7, NrOcorrCodigoMunicInterm, i.CodigoMunicipio,
        "Código IBGE do município");
  return e;
}

ZERUdOveRuzize::XmlElement TNFSeW_ABRASFv2::GerarIdentificacaoIntermediarioServico() {
  const TIdentificacao& i = NFSe.Intermediario.Identificacao;
  // An intermediary with only a name keeps its outer group but gets no identification, and its
  // municipal registration is then not written.
  if (i.CpfCnpj.empty()) return {};
  XmlElement e = CriarElemento("IdentificacaoIntermediario");
  Anexar(e, GerarCpfCnpj(i.CpfCnpj));
  // The switch that governs this municipal registration is NrOcorrInscEstInter.
  campo(e, K::tcStr, "#50", "InscricaoMunicipal", 1, 15, NrOcorrInscEstInter, i.InscricaoMunicipal,
        "Inscrição Municipal");
  return e;
}

ZERUdOveRuzize::XmlElement TNFSeW_ABRASFv2::GerarConstrucaoCivil() {
  const TDadosConstrucaoCivil& c = NFSe.ConstrucaoCivil;
  // Either the work's code or Art is enough to open the group.
  if (c.CodigoObra.empty() && c.Art.empty()) return {};
  XmlElement e = CriarElemento("ConstrucaoCivil");
  // Makes exactly one of the two elements mandatory. With a code, CodigoObra gets 1 and Art gets
  // 0, so Art appears only if filled. With Art alone, CodigoObra gets 0 and is left out while Art
  // gets 1.
  const bool obra = !c.CodigoObra.empty();
  campo(e, K::tcStr, "#51", "CodigoObra", 1, 15, obra ? 1 : 0, c.CodigoObra, "Código da Obra");
  campo(e, K::tcStr, "#52", "Art", 1, 15, obra ? 0 : 1, c.Art, "Arte");
  return e;
}

}  // namespace orvane::dfe::nfse
