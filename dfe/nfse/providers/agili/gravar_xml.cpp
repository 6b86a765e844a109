/*
 * Turns the NFSe model into the XML of one RPS, appending elements in the order the layout
 * expects. GerarXml drives it: it loads the city's options with Configuracao, empties the previous
 * result, creates the root and appends the groups that the Gerar methods return.
 * GerarAtividadeEconomica differs in that it writes straight into the element it receives. Simple
 * values go through campo together with a kind, a size range and an occurrence number, where -1
 * leaves the tag out. The order of the calls in GerarXml and of the rows in the tables is the
 * order of the elements, so moving one changes the document.
 */
#include "dfe/nfse/providers/agili/gravar_xml.h"

#include <cstdint>
#include <cstdlib>
#include <stdexcept>

#include "core/text.h"
#include "dfe/nfse/provider/provider.h"

namespace orvane::dfe::nfse {

namespace {

using W = TNFSeW_Agili;
using K = TZAZiTipoCampo;

// One decimal element of the declaration: tag, places (kind), sizes, occurrence and
// where the value comes from.
struct AgiliValor {
  const char* tag;
  K tipo;
  // The three numbers reach campo as they stand: smallest size, largest size and occurrence.
  int min, max, occ;
  // A plain function pointer, so a row takes a named function or a lambda without captures; all it
  // needs must come from the writer it receives.
  double (*valor)(const W&);
  // Null means the row has no condition; otherwise the element is skipped when this returns false.
  bool (*quando)(const W&);
};

// The base shared by the IBS and CBS rows: the service value less ISS, unconditional discount, PIS
// and COFINS. With 1000.00 of services, 50.00 of ISS, 100.00 of discount, 6.50 of PIS and 30.00 of
// COFINS it gives 813.50, and a CBS rate of 0.90 then yields 813.50 * 0.90 / 100 = 7.3215, which
// is handed to campo unrounded.
double agiliBaseIbsCbs(const W& w) {
  const TValores& v = w.NFSe.Servico.Valores;
  return v.ValorServicos - v.ValorIss - v.DescontoIncondicionado - v.ValorPis - v.ValorCofins;
}
// Needs at least one item. GerarXml throws on an empty list before the table is walked, and that
// check is what allows the index 0 here.
const TItemServicoCollectionItem& agiliPrimeiroItem(const W& w) { return w.NFSe.Servico.ItemServico[0]; }
// Both options must be an explicit no: an issuer under either regime gets no ValorISSQNRecolher.
bool agiliSemSimples(const W& w) {
  return w.NFSe.OptanteSimplesNacional == TnfseSimNao::snNao && w.NFSe.OptanteMEISimei == TnfseSimNao::snNao;
}

// Wraps one field of Valores in a captureless lambda, which converts to the pointer type of valor.
// It is undefined right after the table, so the short name does not leak into other code.
#define AGILI_V(campo) [](const W& w) { return w.NFSe.Servico.Valores.campo; }
// Walked from top to bottom by GerarXml. ValorIss feeds two rows, the calculated ISSQN and the
// ISSQN to pay, and the second depends on agiliSemSimples. ValorDescontos carries the
// unconditional discount alone, and ValorDeducaoConstCivil is a constant zero.
const AgiliValor kAgiliValores[] = {
    {"ValorServicos", K::tcDe2, 1, 15, 1, AGILI_V(ValorServicos), nullptr},
    {"ValorDescontos", K::tcDe2, 1, 15, 1, AGILI_V(DescontoIncondicionado), nullptr},
    {"ValorPis", K::tcDe2, 1, 15, 1, AGILI_V(ValorPis), nullptr},
    {"ValorCofins", K::tcDe2, 1, 15, 1, AGILI_V(ValorCofins), nullptr},
    {"ValorInss", K::tcDe2, 1, 15, 1, AGILI_V(ValorInss), nullptr},
    {"ValorIrrf", K::tcDe2, 1, 15, 1, AGILI_V(ValorIr), nullptr},
    {"ValorCsll", K::tcDe2, 1, 15, 1, AGILI_V(ValorCsll), nullptr},
    {"ValorOutrasRetencoes", K::tcDe2, 1, 15, 1, AGILI_V(OutrasRetencoes), nullptr},
    {"ValorIBS", K::tcDe2, 1, 15, 1, [](const W& w) { return agiliBaseIbsCbs(w) * agiliPrimeiroItem(w).AliqIBS / 100; },
     nullptr},
    {"AliquotaIBS", K::tcDe2, 1, 15, 1, [](const W& w) { return agiliPrimeiroItem(w).AliqIBS; }, nullptr},
    {"ValorCBS", K::tcDe2, 1, 15, 1, [](const W& w) { return agiliBaseIbsCbs(w) * agiliPrimeiroItem(w).AliqCBS / 100; },
     nullptr},
    {"AliquotaCBS", K::tcDe2, 1, 15, 1, [](const W& w) { return agiliPrimeiroItem(w).AliqCBS; }, nullptr},
    {"ValorBaseIBSeCBS", K::tcDe2, 1, 15, 1, agiliBaseIbsCbs, nullptr},
    {"ValorBaseCalculoISSQN", K::tcDe2, 1, 15, 0, AGILI_V(BaseCalculo), nullptr},
    {"AliquotaISSQN", K::tcDe2, 1, 5, 0, AGILI_V(Aliquota), nullptr},
    {"ValorISSQNCalculado", K::tcDe2, 1, 15, 0, AGILI_V(ValorIss), nullptr},
    {"ValorISSQNRecolher", K::tcDe2, 1, 15, 0, AGILI_V(ValorIss), agiliSemSimples},
    {"ValorDeducaoConstCivil", K::tcDe2, 1, 15, 1, [](const W&) { return 0.0; }, nullptr},
    {"ValorLiquido", K::tcDe2, 1, 15, 1, AGILI_V(ValorLiquidoNfse), nullptr},
};
#undef AGILI_V

// One text element of the taker's domestic address.
struct AgiliEndereco {
  const char* tag;
  int min, max, occ;
  // Returns by value so that a row can give a field as it is or a text made on the spot, as
  // digitsOf does for the city code.
  std::string (*valor)(const TEndereco&);
};
// Kept apart from kAgiliMunicipio because those rows go inside a nested "Municipio" group, which
// follows Bairro.
const AgiliEndereco kAgiliEnderecoInicio[] = {
    {"TipoLogradouro", 1, 120, 1, [](const TEndereco& e) { return e.TipoLogradouro; }},
    {"Logradouro", 1, 120, 1, [](const TEndereco& e) { return e.Endereco; }},
    {"Numero", 1, 10, 1, [](const TEndereco& e) { return e.Numero; }},
    {"Complemento", 1, 300, 0, [](const TEndereco& e) { return e.Complemento; }},
    {"Bairro", 1, 120, 0, [](const TEndereco& e) { return e.Bairro; }},
};
const AgiliEndereco kAgiliMunicipio[] = {
    {"CodigoMunicipioIBGE", 7, 7, 0, [](const TEndereco& e) { return digitsOf(e.CodigoMunicipio); }},
    {"Descricao", 1, 300, 0, [](const TEndereco& e) { return e.xMunicipio; }},
    {"Uf", 2, 2, 0, [](const TEndereco& e) { return e.UF; }},
};

}  // namespace

std::string TNFSeW_Agili::FormatarCnae(const std::string& cnae) {
  const std::string d = digitsOf(cnae);
  // The fixed offsets below need exactly seven digits. As the punctuation is dropped first, a code
  // that is already formatted comes out the same.
  if (d.size() != 7) return d;
  // 4711302 is cut into 47, 1, 1, 3 and 02 and gives 47.1.1-3.02.
  return d.substr(0, 2) + "." + d.substr(2, 1) + "." + d.substr(3, 1) + "-" + d.substr(4, 1) + "." + d.substr(5, 2);
}

std::string TNFSeW_Agili::CodigoItemLei116(const std::string& codServ) {
  std::string d = digitsOf(codServ);
  // Leading zeros go before the point is placed, so "0107" becomes 107 and then 1.07, not 01.07.
  const std::size_t p = d.find_first_not_of('0');
  // A text with no digits or with zeros alone finds no such position and becomes "0", so the
  // result is never empty.
  d = p == std::string::npos ? "0" : d.substr(p);
  if (d.size() > 2) d.insert(d.size() - 2, ".");
  return d;
}

// Runs at the start of each GerarXml, so the three Fp fields are set again from the city's Params
// and a value assigned to them by hand before that call is lost.
void TNFSeW_Agili::Configuracao() {
  TNFSeWClass::Configuracao();
  const TZAZiNFSeXConfigParams& p = provider_.ConfigGeral().Params;
  FpAtividadeEconomica = core::trimControl(p.ValorParametro("NomeTagAtividadeEconomica"));
  // A city that names no element, or gives blanks, gets the CNAE one.
  if (FpAtividadeEconomica.empty()) FpAtividadeEconomica = "CodigoCnaeAtividadeEconomica";
  // Both outcomes are assigned, so a writer used again does not keep the -1 of an earlier
  // configuration. GerarListaServico passes these numbers to campo as the occurrence.
  FpNrOcorrCodigoCnae = p.ParamTemValor("NaoGerarTag", "CodigoCnae") ? -1 : 1;
  FpNrOcorrItemLei116 = p.ParamTemValor("NaoGerarTag", "ItemLei116") ? -1 : 1;
}

// Configuracao comes first because the groups below depend on its fields. The alerts and the
// document are emptied before the check for items, so a refused note leaves nothing of an earlier
// run behind.
bool TNFSeW_Agili::GerarXml() {
  Configuracao();
  clearAlerts();
  document_.clear();
  // The IBS and CBS rates are the first item's: a note without items has no document.
  if (NFSe.Servico.ItemServico.Count() == 0)
    throw std::out_of_range("O RPS não tem itens de serviço: o documento Agili exige ao menos um.");
  XmlElement raiz = document_.createRoot("Rps", provider_.ConfigMsgDados().XmlRps.xmlns);
  // Changes the model itself: number "123" and series "A" leave the ID "123A". The reader composes
  // the ID in the same way.
  NFSe.InfID.ID = digitsOf(NFSe.IdentificacaoRps.Numero) + NFSe.IdentificacaoRps.Serie;
  XmlElement inf = CriarElemento("InfDeclaracaoPrestacaoServico");
  // The element is attached while still empty. XmlElement acts as a handle to the node, so what is
  // appended to inf from here on lands in the document; GerarAtividadeEconomica relies on the same
  // when it takes its parent by value.
  raiz.append(inf);

  const TDadosServico& s = NFSe.Servico;
  const TValores& v = s.Valores;
  inf.append(GerarIdentificacaoPrestador());
  campo(inf, K::tcStr, "#2", "NfseSubstituida", 1, 15, 0, digitsOf(NFSe.NfseSubstituida));
  inf.append(GerarRps());
  // Appended without a condition, so a note without taker data still carries an empty
  // "DadosTomador". The intermediary and the construction work are left out entirely when not
  // informed.
  inf.append(GerarDadosTomador());
  if (NFSe.Intermediario.Informado()) inf.append(GerarIntermediario());
  if (!NFSe.ConstrucaoCivil.CodigoObra.empty()) inf.append(GerarConstrucaoCivil());
  // A regime with no text in the provider's table drops the whole group instead of writing an
  // empty code.
  const std::string regime = provider_.RegimeEspecialTributacaoToStr(NFSe.RegimeEspecialTributacao);
  if (!regime.empty()) inf.append(GerarCodigo("RegimeEspecialTributacao", regime));
  campo(inf, K::tcStr, "#8", "OptanteSimplesNacional", 1, 1, 1, provider_.SimNaoToStr(NFSe.OptanteSimplesNacional));
  campo(inf, K::tcStr, "#9", "OptanteMEISimei", 1, 1, 1, provider_.SimNaoToStr(NFSe.OptanteMEISimei));
  // Withheld is reported for stRetencao alone; every other state is written as no.
  campo(inf, K::tcStr, "#10", "ISSQNRetido", 1, 1, 1,
        provider_.SimNaoToStr(v.IssRetido == TnfseSituacaoTributaria::stRetencao ? TnfseSimNao::snSim : TnfseSimNao::snNao));
  // This test is wider than the one above: any state other than stNormal brings the responsible
  // party.
  if (v.IssRetido != TnfseSituacaoTributaria::stNormal)
    inf.append(GerarCodigo("ResponsavelISSQN", provider_.ResponsavelRetencaoToStr(s.ResponsavelRetencao)));
  GerarAtividadeEconomica(inf);
  campo(inf, K::tcStr, "#13", "CodigoNBS", 4, 12, 0, s.CodigoNBS);
  inf.append(GerarCodigo("ExigibilidadeISSQN", provider_.ExigibilidadeISSToStr(s.ExigibilidadeISS)));
  campo(inf, K::tcStr, "#15", "BeneficioProcesso", 1, 30, 0, s.NumeroProcesso);
  // The city of incidence is left out for a MEI issuer and for an exempt service.
  if (NFSe.OptanteMEISimei == TnfseSimNao::snNao && s.ExigibilidadeISS != TnfseExigibilidadeISS::exiIsencao)
    inf.append(GerarMunicipioIncidencia());
  for (const AgiliValor& l : kAgiliValores) {
    // The pointer is tested before the call, since most rows leave it null.
    if (l.quando && !l.quando(*this)) continue;
    campo(inf, l.tipo, "#17", l.tag, l.min, l.max, l.occ, l.valor(*this));
  }
  campo(inf, K::tcStr, "#36", "Observacao", 1, 4000, 0, NFSe.OutrasInformacoes);
  // The items come after the totals, near the end of the declaration.
  inf.append(GerarListaServico());
  campo(inf, K::tcStr, "#38", "Versao", 4, 4, 1, std::string("1.00"));
  return true;
}

ZERUdOveRuzize::XmlElement TNFSeW_Agili::GerarIdentificacaoPrestador() {
  XmlElement e = CriarElemento("IdentificacaoPrestador");
  const TIdentificacao& p = NFSe.Prestador.IdentificacaoPrestador;
  // The smallest and largest sizes are equal, so the key is expected with exactly 32 characters.
  campo(e, K::tcStr, "#1", "ChaveDigital", 32, 32, 1, ChaveAcesso);
  e.append(GerarCpfCnpj(p.CpfCnpj));
  campo(e, K::tcStr, "#1", "InscricaoMunicipal", 1, 15, 0, p.InscricaoMunicipal);
  return e;
}

// This "Rps" sits inside the declaration and is not the root of the same name. It holds the
// identification group followed by the issue date.
ZERUdOveRuzize::XmlElement TNFSeW_Agili::GerarRps() {
  XmlElement e = CriarElemento("Rps");
  XmlElement id = CriarElemento("IdentificacaoRps");
  e.append(id);
  const TIdentificacaoRps& r = NFSe.IdentificacaoRps;
  campo(id, K::tcStr, "#3", "Numero", 1, 15, 1, digitsOf(r.Numero), "Numero do RPS");
  campo(id, K::tcStr, "#3", "Serie", 1, 5, 1, r.Serie, "Serie do RPS");
  campo(id, K::tcStr, "#3", "Tipo", 1, 1, 1, provider_.TipoRPSToStr(r.Tipo), "Tipo do RPS");
  // A size of exactly ten leaves room for the date and none for a time of day.
  campo(e, K::tcDat, "#3", "DataEmissao", 10, 10, 1, NFSe.DataEmissao, "Data e Hora de Emissão");
  return e;
}

// Reads the taker's address and serves both branches of GerarDadosTomador, the domestic and the
// foreign one.
ZERUdOveRuzize::XmlElement TNFSeW_Agili::GerarPais() {
  const TEndereco& en = NFSe.Tomador.Endereco;
  XmlElement pais = CriarElemento("Pais");
  campo(pais, K::tcInt, "#4", "CodigoPaisBacen", 4, 4, 1, en.CodigoPais);
  campo(pais, K::tcStr, "#4", "Descricao", 1, 300, 0, en.xPais);
  return pais;
}

ZERUdOveRuzize::XmlElement TNFSeW_Agili::GerarDadosTomador() {
  XmlElement e = CriarElemento("DadosTomador");
  const TDadosTomador& t = NFSe.Tomador;
  const TEndereco& en = t.Endereco;
  // One filled field among these five is enough to write the whole group. The registrations are
  // not looked at, so a taker with nothing but an InscricaoMunicipal counts as absent.
  if (t.IdentificacaoTomador.CpfCnpj.empty() && t.RazaoSocial.empty() && en.Endereco.empty() &&
      t.Contato.Telefone.empty() && t.Contato.Email.empty())
    return e;
  // The state "EX", in capitals, is the sole mark of a foreign taker; the country code plays no
  // part.
  const bool exterior = en.UF == "EX";
  // A taker abroad goes without the identification group, so its document number is not written.
  if (!exterior) {
    XmlElement id = CriarElemento("IdentificacaoTomador");
    id.append(GerarCpfCnpj(t.IdentificacaoTomador.CpfCnpj));
    campo(id, K::tcStr, "#4", "InscricaoMunicipal", 1, 15, 0, t.IdentificacaoTomador.InscricaoMunicipal);
    e.append(id);
  }
  campo(e, K::tcStr, "#4", "RazaoSocial", 1, 115, 0, t.RazaoSocial);
  // 1 marks an address in the country and 2 one abroad, matching the group written next.
  campo(e, K::tcStr, "#4", "LocalEndereco", 1, 1, 1, std::string(exterior ? "2" : "1"));
  if (exterior) {
    XmlElement ext = CriarElemento("EnderecoExterior");
    // The street line alone describes a foreign address; number, district and postal code are not
    // written.
    campo(ext, K::tcStr, "#4", "Descricao", 1, 125, 0, en.Endereco);
    ext.append(GerarPais());
    e.append(ext);
  } else {
    XmlElement end = CriarElemento("Endereco");
    for (const AgiliEndereco& l : kAgiliEnderecoInicio) campo(end, K::tcStr, "#4", l.tag, l.min, l.max, l.occ, l.valor(en));
    XmlElement mun = CriarElemento("Municipio");
    for (const AgiliEndereco& l : kAgiliMunicipio) campo(mun, K::tcStr, "#4", l.tag, l.min, l.max, l.occ, l.valor(en));
    // "Municipio" is appended once complete, between Bairro and "Pais", with Cep closing the
    // group.
    end.append(mun);
    end.append(GerarPais());
    campo(end, K::tcStr, "#4", "Cep", 8, 8, 0, digitsOf(en.CEP));
    e.append(end);
  }
  if (!t.Contato.Telefone.empty() || !t.Contato.Email.empty()) {
    XmlElement c = CriarElemento("Contato");
    campo(c, K::tcStr, "#4", "Telefone", 1, 14, 0, digitsOf(t.Contato.Telefone));
    campo(c, K::tcStr, "#4", "Email", 1, 300, 0, t.Contato.Email);
    e.append(c);
  }
  // The state registration belongs to the taker's group itself, after the contact, and is written
  // for a foreign taker too.
  campo(e, K::tcStr, "#4", "InscricaoEstadual", 1, 20, 0, t.IdentificacaoTomador.InscricaoEstadual);
  return e;
}

ZERUdOveRuzize::XmlElement TNFSeW_Agili::GerarIntermediario() {
  XmlElement e = CriarElemento("Intermediario");
  XmlElement id = CriarElemento("IdentificacaoIntermediario");
  id.append(GerarCpfCnpj(NFSe.Intermediario.Identificacao.CpfCnpj));
  campo(id, K::tcStr, "#5", "InscricaoMunicipal", 1, 15, 0, NFSe.Intermediario.Identificacao.InscricaoMunicipal);
  e.append(id);
  campo(e, K::tcStr, "#5", "RazaoSocial", 1, 115, 0, NFSe.Intermediario.RazaoSocial);
  return e;
}

// Reached only with a CodigoObra, so a work known by its Art alone is not written.
ZERUdOveRuzize::XmlElement TNFSeW_Agili::GerarConstrucaoCivil() {
  XmlElement e = CriarElemento("ConstrucaoCivil");
  campo(e, K::tcStr, "#6", "CodigoObra", 1, 15, 1, NFSe.ConstrucaoCivil.CodigoObra);
  campo(e, K::tcStr, "#6", "Art", 1, 15, 1, NFSe.ConstrucaoCivil.Art);
  return e;
}

// The code groups of the layout: "Codigo" (declared one character; the family's codes
// have two and are written whole, with the size alert).
ZERUdOveRuzize::XmlElement TNFSeW_Agili::GerarCodigo(const char* grupo, const std::string& codigo) {
  XmlElement e = CriarElemento(grupo);
  campo(e, K::tcStr, "#7", "Codigo", 1, 1, 1, codigo);
  return e;
}

// Version 1.00 writes one element, the one the city's Params name; a name that is neither of the
// first two falls to the item of the service list. Version 1.01 ignores that choice and writes the
// municipal code and the CNAE side by side. Under another version nothing is written.
void TNFSeW_Agili::GerarAtividadeEconomica(XmlElement pai) {
  const TDadosServico& s = NFSe.Servico;
  if (VersaoNFSe == TVersaoNFSe::ve100) {
    if (FpAtividadeEconomica == "CodigoAtividadeEconomica")
      campo(pai, K::tcStr, "#12", "CodigoAtividadeEconomica", 1, 140, 0, s.CodigoTributacaoMunicipio);
    else if (FpAtividadeEconomica == "CodigoCnaeAtividadeEconomica")
      campo(pai, K::tcStr, "#12", "CodigoCnaeAtividadeEconomica", 1, 140, 0, FormatarCnae(s.CodigoCnae));
    else
      campo(pai, K::tcStr, "#12", "ItemLei116AtividadeEconomica", 1, 140, 0,
            FormatarItemServico(s.ItemListaServico, FormatoItemListaServico));
  } else if (VersaoNFSe == TVersaoNFSe::ve101) {
    campo(pai, K::tcStr, "#12", "CodigoAtividadeEconomica", 1, 140, 1, s.CodigoTributacaoMunicipio);
    campo(pai, K::tcStr, "#12", "CodigoCnae", 7, 15, 0, FormatarCnae(s.CodigoCnae));
  }
}

ZERUdOveRuzize::XmlElement TNFSeW_Agili::GerarMunicipioIncidencia() {
  XmlElement e = CriarElemento("MunicipioIncidencia");
  // The number is not padded: 0 becomes the one-character text "0" against the seven declared.
  campo(e, K::tcStr, "#16", "CodigoMunicipioIBGE", 7, 7, 1, std::to_string(NFSe.Servico.MunicipioIncidencia));
  return e;
}

ZERUdOveRuzize::XmlElement TNFSeW_Agili::GerarListaServico() {
  XmlElement lista = CriarElemento("ListaServico");
  const TItemServicoCollection& itens = NFSe.Servico.ItemServico;
  for (std::size_t i = 0; i < itens.Count(); ++i) {
    const TItemServicoCollectionItem& it = itens[i];
    XmlElement d = CriarElemento("DadosServico");
    // Line breaks are exchanged for the form configured by the provider, so a description of
    // several lines stays in one element.
    campo(d, K::tcStr, "#37", "Discriminacao", 1, 2000, 1, TrocarQuebraLinha(it.Descricao));
    campo(d, K::tcStr, "#37", "CodigoCnae", 1, 7, FpNrOcorrCodigoCnae, FormatarCnae(it.CodigoCnae));
    campo(d, K::tcStr, "#37", "ItemLei116", 1, 140, FpNrOcorrItemLei116, CodigoItemLei116(it.CodServ));
    campo(d, K::tcDe4, "#37", "Quantidade", 1, 17, 1, it.Quantidade);
    // The unit price goes here, not the line total; the quantity stands beside it.
    campo(d, K::tcDe2, "#37", "ValorServico", 1, 15, 1, it.ValorUnitario);
    campo(d, K::tcDe2, "#37", "ValorDesconto", 1, 15, 1, it.DescontoIncondicionado);
    const TDadosProfissionalParceiro& pp = it.DadosProfissionalParceiro;
    // The partner's document decides alone: blanks count as none, and a name or percentage without
    // it is not written.
    if (!core::trimControl(pp.IdentificacaoParceiro.CpfCnpj).empty()) {
      XmlElement g = CriarElemento("DadosProfissionalParceiro");
      XmlElement id = CriarElemento("IdentificacaoProfissionalParceiro");
      id.append(GerarCpfCnpj(pp.IdentificacaoParceiro.CpfCnpj));
      campo(id, K::tcStr, "#37", "InscricaoMunicipal", 1, 100, 1, pp.IdentificacaoParceiro.InscricaoMunicipal);
      g.append(id);
      campo(g, K::tcStr, "#37", "RazaoSocial", 1, 120, 1, pp.RazaoSocial);
      campo(g, K::tcDe2, "#37", "PercentualProfissionalParceiro", 1, 5, 1, pp.PercentualProfissionalParceiro);
      d.append(g);
    }
    lista.append(d);
  }
  // Checked after the loop, which writes every item; the limit of ten does not cut the list.
  limite("#37", "DadosServico", "", itens.Count(), 10);
  return lista;
}

}  // namespace orvane::dfe::nfse
