/*
 * Builds the RPS of the ABRASF 1.00 layout from the NFSe model, as an Rps root around one InfRps
 * element. GerarXml resets the writer's state and starts the tree; GerarInfRps then calls one
 * generator per group and appends what each returns, an empty element meaning that the group is
 * left out. Simple fields are written either by direct calls to campo or from static tables of
 * rows handed to Escrever. The tables are shared by all writers of this class, so a row reaches
 * the current note and switches only through the writer passed to it. Call order is element order,
 * which the layout fixes.
 */
#include "dfe/nfse/abrasf/writer_v1.h"

#include <cstdint>

#include "core/text.h"
#include "dfe/nfse/codes/conversao.h"
#include "dfe/nfse/provider/provider.h"

namespace orvane::dfe::nfse {

namespace {

using W = TNFSeW_ABRASFv1;
using K = TZAZiTipoCampo;
using L = TNFSeW_ABRASFv1::Linha;
using Valor = L::Valor;

// Row whose occurrence rule is a switch of the writer, held as a pointer to member so that the
// shared table follows the setting of whichever writer is being walked. A literal nullptr also
// selects this overload.
L linha(const char* tag, K tipo, int min, int max, int W::*occ, const char* ref, const char* desc,
        std::function<Valor(W&)> valor) {
  return L{tag, tipo, nullptr, min, max, occ, 0, ref, desc, std::move(valor), {}};
}
// Row with a fixed occurrence. A literal 0 or 1 lands here and not in the overload above, because
// an exact int match beats the conversion of 0 to a null member pointer.
L linha(const char* tag, K tipo, int min, int max, int fixo, const char* ref, const char* desc,
        std::function<Valor(W&)> valor) {
  return L{tag, tipo, nullptr, min, max, nullptr, fixo, ref, desc, std::move(valor), {}};
}

}  // namespace

void TNFSeW_ABRASFv1::Configuracao() { TNFSeWClass::Configuracao(); }

bool TNFSeW_ABRASFv1::GerarXml() {
  // Alerts and tree are emptied first, so one writer can produce several documents in a row
  // without carrying anything over.
  clearAlerts();
  document_.clear();
  // With a default prefix the layout's namespace is declared under it, and every element
  // of the RPS is written in it.
  const std::string& ns = provider_.ConfigMsgDados().XmlRps.xmlns;
  if (!PrefixoPadrao.empty() && !ns.empty()) document_.createRoot("Rps", ns, PrefixoPadrao);
  else document_.createRoot(PrefixoPadrao.empty() ? "Rps" : PrefixoPadrao + ":Rps", ns);
  // Has to run before the tree is built, because GerarServico and GerarValores read NFSe.Servico
  // while they write.
  if (FormatoDiscriminacao != TFormatoDiscriminacao::fdNenhum) ConsolidarServicos();
  Anexar(document_.root(), GerarInfRps());
  return true;
}

ZERUdOveRuzize::XmlElement TNFSeW_ABRASFv1::GerarInfRps() {
  // Comes first because the identifier attribute set below is read from NFSe.InfID.ID.
  GerarIdRps();
  XmlElement e = CriarElemento("InfRps");
  const std::string& id = provider_.ConfigGeral().Identificador;
  // The attribute's name is the provider's choice; an empty name means that InfRps carries no
  // identifier.
  if (!id.empty()) e.setAttribute(id, NFSe.InfID.ID);
  Anexar(e, GerarIdentificacaoRps());
  // Built on the first call and kept for the life of the program. The rows must therefore not
  // capture this or anything of the current note. DataEmissao is spelled out in full because its
  // type comes from the writer's FormatoEmissao, which the helpers above cannot express.
  static const std::vector<Linha> cabecalho = {
      L{"DataEmissao", K::tcDatHor, &TNFSeWClass::FormatoEmissao, 19, 19, nullptr, 1, "#4", "Data e Hora de Emissão",
        [](W& w) -> Valor { return w.NFSe.DataEmissao; }, {}},
      linha("NaturezaOperacao", K::tcStr, 1, 3, &W::NrOcorrNaturezaOperacao, "#5", "Indicador de Natureza de Operação",
            [](W& w) -> Valor { return NaturezaOperacaoToStr(w.NFSe.NaturezaOperacao); }),
      linha("RegimeEspecialTributacao", K::tcStr, 1, 1, &W::NrOcorrRegimeEspecialTributacao, "#6",
            "Regime Especial de Tributação do ISSQN",
            [](W& w) -> Valor {
              // No special regime gives an empty text, so under the default switch of 0 the
              // element is left out instead of being sent with a code for "none".
              const auto r = w.NFSe.RegimeEspecialTributacao;
              return r == TnfseRegimeEspecialTributacao::retNenhum ? std::string()
                                                                  : w.provider_.RegimeEspecialTributacaoToStr(r);
            }),
      linha("OptanteSimplesNacional", K::tcStr, 1, 1, &W::NrOcorrOptanteSN, "#7",
            "Indicador do Optante pelo Simples Nacional",
            [](W& w) -> Valor { return w.provider_.SimNaoToStr(w.NFSe.OptanteSimplesNacional); }),
      linha("IncentivadorCultural", K::tcStr, 1, 1, &W::NrOcorrIncentCult, "#8", "Indicador de Incentivador Cultural",
            [](W& w) -> Valor { return w.provider_.SimNaoToStr(w.NFSe.IncentivadorCultural); }),
      linha("Status", K::tcStr, 1, 1, &W::NrOcorrStatus, "#9", "Indicador de Status",
            [](W& w) -> Valor { return w.provider_.StatusRPSToStr(w.NFSe.StatusRps); }),
      linha("OutrasInformacoes", K::tcStr, 1, 255, &W::NrOcorrOutrasInformacoes, "#11", "Outras Informações",
            [](W& w) -> Valor { return w.TrocarQuebraLinha(w.NFSe.OutrasInformacoes); }),
  };
  Escrever(e, cabecalho);
  // From here on the order of the calls is the order of the groups in InfRps. GerarDestinatario,
  // GerarImovelRps, GerarCondicaoPagamento, GerarAtividadeEvento and GerarExportacao return
  // nothing in this class; they mark the places where a family can insert its own groups.
  Anexar(e, GerarRpsSubstituido());
  Anexar(e, GerarServico());
  Anexar(e, GerarPrestador());
  Anexar(e, GerarTomador());
  Anexar(e, GerarIntermediarioServico());
  Anexar(e, GerarDestinatario());
  Anexar(e, GerarImovelRps());
  Anexar(e, GerarCondicaoPagamento());
  Anexar(e, GerarConstrucaoCivil());
  if (GerarAtividadeEventoAposConstrucaoCivil) Anexar(e, GerarAtividadeEvento());
  Anexar(e, GerarExportacao());
  return e;
}

ZERUdOveRuzize::XmlElement TNFSeW_ABRASFv1::GerarIdentificacaoRps() {
  XmlElement e = CriarElemento("IdentificacaoRps");
  // Only the digits of the number are sent: "A-120" goes out as "120". The series keeps its
  // letters.
  campo(e, K::tcStr, "#1", "Numero", 1, 15, 1, digitsOf(NFSe.IdentificacaoRps.Numero), "Numero do RPS");
  campo(e, K::tcStr, "#2", "Serie", 1, 5, 1, NFSe.IdentificacaoRps.Serie, "Serie do RPS");
  campo(e, K::tcStr, "#3", "Tipo", 1, 1, 1, provider_.TipoRPSToStr(NFSe.IdentificacaoRps.Tipo), "Tipo do RPS");
  return e;
}

ZERUdOveRuzize::XmlElement TNFSeW_ABRASFv1::GerarRpsSubstituido() {
  const TIdentificacaoRps& s = NFSe.RpsSubstituido;
  // The number alone decides whether a replaced RPS exists; a series or type without it is
  // ignored. Once it is there, the three elements are written with occurrence 1.
  if (s.Numero.empty()) return {};
  XmlElement e = CriarElemento("RpsSubstituido");
  campo(e, K::tcStr, "#1", "Numero", 1, 15, 1, digitsOf(s.Numero), "Numero do RPS Substituido");
  campo(e, K::tcStr, "#2", "Serie", 1, 5, 1, s.Serie, "Serie do RPS Substituido");
  campo(e, K::tcStr, "#3", "Tipo", 1, 1, 1, provider_.TipoRPSToStr(s.Tipo), "Tipo do RPS Substituido");
  return e;
}

ZERUdOveRuzize::XmlElement TNFSeW_ABRASFv1::GerarServico() {
  XmlElement e = CriarElemento("Servico");
  Anexar(e, GerarValores());
  // The first row must stay the item code, since the code below patches it by index.
  static const std::vector<Linha> linhas = {
      linha("ItemListaServico", K::tcStr, 1, 5, nullptr, "#29", "Código do Item da Lista Prestação de Serviços",
            [](W& w) -> Valor { return FormatarItemServico(w.NFSe.Servico.ItemListaServico, w.FormatoItemListaServico); }),
      linha("CodigoCnae", K::tcStr, 1, 7, &W::NrOcorrCodigoCnae, "#30", "Classificação Nacional de Atividades Econômicas",
            [](W& w) -> Valor { return digitsOf(w.NFSe.Servico.CodigoCnae); }),
      linha("CodigoTributacaoMunicipio", K::tcStr, 1, 20, &W::NrOcorrCodTribMun, "#31",
            "Codigo de tributação pelo ISSQN do municipio",
            [](W& w) -> Valor { return w.NFSe.Servico.CodigoTributacaoMunicipio; }),
      linha("Discriminacao", K::tcStr, 1, 2000, 1, "#32", "Discriminação do Serviço",
            [](W& w) -> Valor { return w.TrocarQuebraLinha(w.NFSe.Servico.Discriminacao); }),
      linha("InformacoesComplementares", K::tcStr, 1, 255, &W::NrOcorrInformacoesComplemetares, "#", "",
            [](W& w) -> Valor { return w.TrocarQuebraLinha(w.NFSe.InformacoesComplementares); }),
  };
  // The item code's rule is the base's switch.
  std::vector<Linha> l = linhas;
  // The pointer is cleared together with setting the fixed value, leaving the row with one source
  // for its rule.
  l[0].ocorrencia = nullptr;
  l[0].fixo = NrOcorrItemListaServico;
  Escrever(e, l);
  // Kept out of the table so that a family can replace this single element, or write several in
  // its place, without restating the rows above.
  GerarMunicipioServico(e);
  // The base class returns no items, so the loop does nothing unless a family overrides
  // GerarItensServico.
  for (XmlElement i : GerarItensServico()) Anexar(e, i);
  return e;
}

// Written with occurrence 1, after reducing the code to its digits; a family that names the
// municipality otherwise overrides this method.
void TNFSeW_ABRASFv1::GerarMunicipioServico(XmlElement pai) {
  campo(pai, K::tcStr, "#33", "CodigoMunicipio", 1, 7, 1, digitsOf(NFSe.Servico.CodigoMunicipio),
        "Código IBGE do município");
}

ZERUdOveRuzize::XmlElement TNFSeW_ABRASFv1::GerarValores() {
  XmlElement e = CriarElemento("Valores");
  // Makes a row reader for one amount of TValores. The returned lambda holds its own copy of the
  // member pointer, so it stays valid in the static table after this local helper is gone.
  auto v = [](double TValores::*c) { return [c](W& w) -> Valor { return w.NFSe.Servico.Valores.*c; }; };
  // ValorIssRetido appears twice because families place it differently: before OutrasRetencoes
  // through NrOcorrValorISSRetido_1, which defaults to 0, or after ValorLiquidoNfse through
  // NrOcorrValorISSRetido_2, which defaults to -1. A family that moves the element has to change
  // both switches. The rate row is written out in full because it takes its number format from
  // FormatoAliq, and its value passes through NormatizarAliquota with the writer's DivAliq100.
  static const std::vector<Linha> linhas = {
      linha("ValorServicos", K::tcDe2, 1, 15, 1, "#13", "Valor do Serviço", v(&TValores::ValorServicos)),
      linha("ValorDeducoes", K::tcDe2, 1, 15, &W::NrOcorrValorDeducoes, "#14", "Valor das deduções para ISSQN",
            v(&TValores::ValorDeducoes)),
      linha("ValorTotalRecebido", K::tcDe2, 1, 15, &W::NrOcorrValorTotalRecebido, "#14", "Valor Total Recebido",
            v(&TValores::ValorTotalRecebido)),
      linha("ValorPis", K::tcDe2, 1, 15, &W::NrOcorrValorPis, "#15", "Valor do PIS", v(&TValores::ValorPis)),
      linha("ValorCofins", K::tcDe2, 1, 15, &W::NrOcorrValorCofins, "#16", "Valor do COFINS", v(&TValores::ValorCofins)),
      linha("ValorInss", K::tcDe2, 1, 15, &W::NrOcorrValorInss, "#17", "Valor do INSS", v(&TValores::ValorInss)),
      linha("ValorIr", K::tcDe2, 1, 15, &W::NrOcorrValorIr, "#18", "Valor do IR", v(&TValores::ValorIr)),
      linha("ValorCsll", K::tcDe2, 1, 15, &W::NrOcorrValorCsll, "#19", "Valor do CSLL", v(&TValores::ValorCsll)),
      linha("IssRetido", K::tcStr, 1, 1, 1, "#20", "Indicador de ISS Retido",
            [](W& w) -> Valor { return w.provider_.SituacaoTributariaToStr(w.NFSe.Servico.Valores.IssRetido); }),
      linha("ValorIss", K::tcDe2, 1, 15, &W::NrOcorrValorIss, "#21", "Valor do Imposto sobre Serviço",
            v(&TValores::ValorIss)),
      linha("ValorIssRetido", K::tcDe2, 1, 15, &W::NrOcorrValorISSRetido_1, "#22", "", v(&TValores::ValorIssRetido)),
      linha("OutrasRetencoes", K::tcDe2, 1, 15, &W::NrOcorrOutrasRet, "#23", "Valor de Outras Retenções",
            v(&TValores::OutrasRetencoes)),
      linha("BaseCalculo", K::tcDe2, 1, 15, &W::NrOcorrBaseCalc, "#24", "Valor da Base de Cálculo do ISSQN",
            v(&TValores::BaseCalculo)),
      L{"Aliquota", K::tcDe4, &TNFSeWClass::FormatoAliq, 1, 5, &W::NrOcorrAliquota, 0, "#25", "Alíquota",
        [](W& w) -> Valor { return NormatizarAliquota(w.NFSe.Servico.Valores.Aliquota, w.DivAliq100); }, {}},
      linha("ValorLiquidoNfse", K::tcDe2, 1, 15, &W::NrOcorrValLiq, "#26", "Valor Liquido da NFS-e",
            v(&TValores::ValorLiquidoNfse)),
      linha("ValorIssRetido", K::tcDe2, 1, 15, &W::NrOcorrValorISSRetido_2, "#22", "", v(&TValores::ValorIssRetido)),
      linha("DescontoIncondicionado", K::tcDe2, 1, 15, &W::NrOcorrDescIncond, "#27", "Valor Desconto Incondicionado",
            v(&TValores::DescontoIncondicionado)),
      linha("DescontoCondicionado", K::tcDe2, 1, 15, &W::NrOcorrDescCond, "#28", "Valor Desconto Condicionado",
            v(&TValores::DescontoCondicionado)),
  };
  Escrever(e, linhas);
  return e;
}

ZERUdOveRuzize::XmlElement TNFSeW_ABRASFv1::GerarPrestador() {
  XmlElement e = CriarElemento("Prestador");
  // The provider is identified by a 14-digit Cnpj written directly, not through GerarCpfCnpj as
  // the taker is. The group is written for every note.
  campo(e, K::tcStr, "#34", "Cnpj", 14, 14, 1, digitsOf(NFSe.Prestador.IdentificacaoPrestador.CpfCnpj), "CNPJ(MF)");
  campo(e, K::tcStr, "#35", "InscricaoMunicipal", 1, 15, 0, NFSe.Prestador.IdentificacaoPrestador.InscricaoMunicipal,
        "Inscrição Municipal");
  return e;
}

ZERUdOveRuzize::XmlElement TNFSeW_ABRASFv1::GerarTomador() {
  const TDadosTomador& t = NFSe.Tomador;
  // Any one of document, name, street, telephone or e-mail makes a taker. Other data, such as a
  // municipal registration alone, does not.
  const bool algum = !t.IdentificacaoTomador.CpfCnpj.empty() || !t.RazaoSocial.empty() ||
                     !t.Endereco.Endereco.empty() || !t.Contato.Telefone.empty() || !t.Contato.Email.empty();
  if (!algum && !GerarTagTomadorMesmoVazia) return {};
  XmlElement e = CriarElemento("Tomador");
  // With GerarTagTomadorMesmoVazia set and no taker data, a bare Tomador element is returned.
  if (!algum) return e;
  Anexar(e, GerarIdentificacaoTomador());
  campo(e, K::tcStr, "#38", "RazaoSocial", 1, 115, 0, t.RazaoSocial, "Razão social ou Nome");
  Anexar(e, GerarEnderecoTomador());
  Anexar(e, GerarContatoTomador());
  return e;
}

ZERUdOveRuzize::XmlElement TNFSeW_ABRASFv1::GerarIdentificacaoTomador() {
  const TIdentificacao& i = NFSe.Tomador.IdentificacaoTomador;
  // Needs a document or a municipal registration. With only the registration the group is written
  // without a CPF or CNPJ element.
  if (i.CpfCnpj.empty() && i.InscricaoMunicipal.empty()) return {};
  XmlElement e = CriarElemento("IdentificacaoTomador");
  if (!i.CpfCnpj.empty()) Anexar(e, GerarCpfCnpj(i.CpfCnpj));
  campo(e, K::tcStr, "#37", "InscricaoMunicipal", 1, 15, NrOcorrInscMunTomador, i.InscricaoMunicipal,
        "Inscrição Municipal");
  campo(e, K::tcStr, "#38", "InscricaoEstadual", 1, 20, NrOcorrInscEstTomador, i.InscricaoEstadual, "Inscrição Estadual");
  campo(e, K::tcStr, "#39", "Nif", 1, 40, 0, i.Nif, "NIF");
  return e;
}

ZERUdOveRuzize::XmlElement TNFSeW_ABRASFv1::GerarEnderecoTomador() {
  const TEndereco& a = NFSe.Tomador.Endereco;
  // A complement or a country code alone does not open the address group; one of the six fields
  // tested here must be present.
  if (a.Endereco.empty() && a.Numero.empty() && a.Bairro.empty() && a.CodigoMunicipio.empty() && a.UF.empty() &&
      a.CEP.empty())
    return {};
  XmlElement e = CriarElemento("Endereco");
  campo(e, K::tcStr, "#39", "Endereco", 1, 125, 0, a.Endereco, "Logradouro");
  campo(e, K::tcStr, "#40", "Numero", 1, 10, 0, a.Numero, "Número do Logradouro");
  campo(e, K::tcStr, "#41", "Complemento", 1, 60, NrOcorrComplTomador, a.Complemento, "Complemento");
  campo(e, K::tcStr, "#42", "Bairro", 1, 60, 0, a.Bairro, "Bairro");
  // The municipality elements sit between Bairro and Cep, so an override of this method must
  // append only what belongs there.
  GerarMunicipioTomador(e);
  campo(e, K::tcStr, "#45", "Cep", 8, 8, 0, digitsOf(a.CEP), "CEP");
  return e;
}

void TNFSeW_ABRASFv1::GerarMunicipioTomador(XmlElement pai) {
  const TEndereco& a = NFSe.Tomador.Endereco;
  campo(pai, K::tcStr, "#43", "CodigoMunicipio", 7, 7, 0, digitsOf(a.CodigoMunicipio), "Código IBGE do município");
  campo(pai, K::tcStr, "#44", "Uf", 2, 2, 0, a.UF, "Sigla da UF");
  // The country goes out for the municipality code 9999999, or for any address when the switch is
  // 1. With the default 0, code 3550308 gives no CodigoPais, while 9999999 gives one if there is a
  // value. With -1 campo receives "never", so even 9999999 writes nothing.
  if (digitsOf(a.CodigoMunicipio) == "9999999" || NrOcorrCodigoPaisTomador == 1)
    campo(pai, K::tcInt, "#45", "CodigoPais", 4, 4, NrOcorrCodigoPaisTomador, static_cast<std::int64_t>(a.CodigoPais),
          "Código do País");
}

ZERUdOveRuzize::XmlElement TNFSeW_ABRASFv1::GerarContatoTomador() {
  const TContato& c = NFSe.Tomador.Contato;
  if (c.Telefone.empty() && c.Email.empty()) return {};
  XmlElement e = CriarElemento("Contato");
  // Punctuation is dropped before the length limit applies: a two-digit area code and a nine-digit
  // number make exactly the 11 characters allowed.
  campo(e, K::tcStr, "#46", "Telefone", 1, 11, NrOcorrFoneTomador, digitsOf(c.Telefone), "Telefone");
  campo(e, K::tcStr, "#47", "Email", 1, 80, NrOcorrEmailTomador, c.Email, "Endereço de E-mail");
  return e;
}

ZERUdOveRuzize::XmlElement TNFSeW_ABRASFv1::GerarIntermediarioServico() {
  const TDadosIntermediario& i = NFSe.Intermediario;
  // A name or a document is enough to open the group; a municipal registration alone is not.
  if (i.RazaoSocial.empty() && i.Identificacao.CpfCnpj.empty()) return {};
  XmlElement e = CriarElemento("IntermediarioServico");
  campo(e, K::tcStr, "#48", "RazaoSocial", 1, 115, 1, i.RazaoSocial, "Razão social ou Nome");
  Anexar(e, GerarCpfCnpj(i.Identificacao.CpfCnpj));
  campo(e, K::tcStr, "#50", "InscricaoMunicipal", 1, 15, 0, i.Identificacao.InscricaoMunicipal, "Inscrição Municipal");
  return e;
}

ZERUdOveRuzize::XmlElement TNFSeW_ABRASFv1::GerarConstrucaoCivil() {
  const TDadosConstrucaoCivil& c = NFSe.ConstrucaoCivil;
  // The work's code decides: without it the group is left out even if Art is filled, and with it
  // both elements are written with occurrence 1.
  if (c.CodigoObra.empty()) return {};
  XmlElement e = CriarElemento("ConstrucaoCivil");
  campo(e, K::tcStr, "#51", "CodigoObra", 1, 15, 1, c.CodigoObra, "Código da Obra");
  campo(e, K::tcStr, "#52", "Art", 1, 15, 1, c.Art, "Arte");
  return e;
}

}  // namespace orvane::dfe::nfse
