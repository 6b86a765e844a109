/*
 * Writes one RPS as XML in the EL own layout, from the NFSe model into document_. GerarXml is the
 * entry: it reloads the city's settings, starts a fresh document and appends the groups in a fixed
 * order, each built by its own method as a detached element. Values go through campo, which gets
 * the tag, the length limits and the occurrence, while several codes are turned into text by the
 * provider's tables. TNFSeR_EL reads this layout back, so a tag renamed here has to be followed
 * there.
 */
#include "dfe/nfse/providers/el/gravar_xml.h"

#include "core/text.h"
#include "dfe/nfse/codes/conversao.h"
#include "dfe/nfse/provider/provider.h"

namespace orvane::dfe::nfse {

namespace {

using K = TZAZiTipoCampo;

// "2" for more than 11 digits (a CNPJ), "1" otherwise.
std::string elIndicacao(const std::string& digitos) { return digitos.size() > 11 ? "2" : "1"; }

}  // namespace

// The 15 zeros in front guarantee at least 15 characters, so the substr stays in range even with
// both parts empty. Number "123" and series "A1" give 20 characters, cut to "0000000000123A1";
// when number and series together pass 15, the front is what is lost.
std::string TNFSeW_EL::IdRps(const std::string& numero, const std::string& serie) {
  const std::string id = std::string(15, '0') + digitsOf(numero) + serie;
  return id.substr(id.size() - 15);
}

void TNFSeW_EL::Configuracao() {
  TNFSeWClass::Configuracao();
  const TZAZiNFSeXConfigParams& p = provider_.ConfigGeral().Params;
  FormatoItemListaServico = p.TemParametro("NaoFormatarItemServico")
                                ? TFormatoItemListaServico::filsComFormatacaoSemZeroEsquerda
                                : TFormatoItemListaServico::filsNaoSeAplica;
  // On unless the city's params hold "NaoDividir100". GerarServicos hands the flag to
  // NormatizarAliquota, so that a rate of 5 goes out as the fraction 0.05.
  DivAliq100 = !p.TemParametro("NaoDividir100");
}

bool TNFSeW_EL::GerarXml() {
  // Run on every call, so params changed between two notes take effect. The alerts and the
  // document are then emptied, so that a writer used twice carries nothing over from the first
  // note.
  Configuracao();
  clearAlerts();
  Opcoes.DecimalChar = '.';
  document_.clear();
  XmlElement raiz = document_.createRoot("Rps", "");
  // Stored in the model as well as written: after GerarXml the note's InfID.ID holds this Id,
  // replacing whatever it had.
  NFSe.InfID.ID = IdRps(NFSe.IdentificacaoRps.Numero, NFSe.IdentificacaoRps.Serie);
  campo(raiz, K::tcStr, "#1", "Id", 1, 15, 1, NFSe.InfID.ID);
  // "2" stands for a service in the provider's own city, "1" for one elsewhere. The codes are
  // compared as plain text, so two empty ones count as the same city.
  const bool mesmaCidade = NFSe.Prestador.Endereco.CodigoMunicipio == NFSe.Servico.CodigoMunicipio;
  campo(raiz, K::tcStr, "#2", "LocalPrestacao", 1, 1, 1, std::string(mesmaCidade ? "2" : "1"));
  campo(raiz, K::tcStr, "#3", "IssRetido", 1, 1, 1, provider_.SituacaoTributariaToStr(NFSe.Servico.Valores.IssRetido));
  campo(raiz, K::tcDatHor, "#4", "DataEmissao", 19, 19, 1, NFSe.DataEmissao, "Data e Hora de Emissão");
  Anexar(raiz, GerarIdentificacaoRps());
  Anexar(raiz, GerarDadosPrestador());
  Anexar(raiz, GerarDadosTomador());
  Anexar(raiz, GerarIntermediarioServico());
  Anexar(raiz, GerarServicos());
  Anexar(raiz, GerarValores());
  Anexar(raiz, GerarRpsSubstituido());
  campo(raiz, K::tcStr, "#5", "Observacao", 1, 255, 0, NFSe.OutrasInformacoes);
  campo(raiz, K::tcStr, "#6", "Status", 1, 1, 1, provider_.StatusRPSToStr(NFSe.StatusRps));
  campo(raiz, K::tcStr, "#7", "CodigoMunicipioPrestacao", 7, 7, 0, digitsOf(NFSe.Servico.CodigoMunicipio));
  // Only an alert: with 51 items all 51 have already been written by GerarServicos, and the method
  // still returns true.
  if (NFSe.Servico.ItemServico.Count() > 50)
    alerta("#8", "Servico", "", "Número de ocorrências maior que o máximo permitido - Máximo 50");
  return true;
}

ZERUdOveRuzize::XmlElement TNFSeW_EL::GerarIdentificacaoRps() {
  XmlElement e = CriarElemento("IdentificacaoRps");
  campo(e, K::tcStr, "#1", "Numero", 1, 15, 1, digitsOf(NFSe.IdentificacaoRps.Numero), "Numero do RPS");
  campo(e, K::tcStr, "#2", "Serie", 1, 5, 1, NFSe.IdentificacaoRps.Serie, "Serie do RPS");
  campo(e, K::tcStr, "#3", "Tipo", 1, 1, 1, provider_.TipoRPSToStr(NFSe.IdentificacaoRps.Tipo), "Tipo do RPS");
  return e;
}

// Shared by provider and customer, with the group's tag as argument. The digits are extracted once
// and serve both the number and its kind: a formatted CNPJ goes out as 14 bare digits with kind
// "2", a CPF as 11 with "1", and an empty one also gets "1".
ZERUdOveRuzize::XmlElement TNFSeW_EL::GerarIdentificacao(const char* nome, const std::string& cpfCnpj,
                                                         const std::string& im) {
  XmlElement e = CriarElemento(nome);
  const std::string d = digitsOf(cpfCnpj);
  campo(e, K::tcStr, "#1", "CpfCnpj", 11, 14, 1, d);
  campo(e, K::tcStr, "#2", "IndicacaoCpfCnpj", 1, 1, 1, elIndicacao(d));
  campo(e, K::tcStr, "#3", "InscricaoMunicipal", 1, 15, 0, im);
  return e;
}

ZERUdOveRuzize::XmlElement TNFSeW_EL::GerarEndereco(const TEndereco& d) {
  XmlElement e = CriarElemento("Endereco");
  campo(e, K::tcStr, "#1", "LogradouroTipo", 1, 125, 0, d.TipoLogradouro);
  campo(e, K::tcStr, "#2", "Logradouro", 1, 125, 0, d.Endereco);
  campo(e, K::tcStr, "#3", "LogradouroNumero", 1, 10, 0, d.Numero);
  campo(e, K::tcStr, "#4", "LogradouroComplemento", 1, 60, 0, d.Complemento);
  campo(e, K::tcStr, "#5", "Bairro", 1, 60, 0, d.Bairro);
  campo(e, K::tcStr, "#6", "CodigoMunicipio", 7, 7, 0, digitsOf(d.CodigoMunicipio));
  campo(e, K::tcStr, "#7", "Municipio", 1, 100, 0, d.xMunicipio);
  campo(e, K::tcStr, "#8", "Uf", 2, 2, 1, d.UF);
  campo(e, K::tcStr, "#9", "Cep", 8, 8, 0, digitsOf(d.CEP));
  return e;
}

ZERUdOveRuzize::XmlElement TNFSeW_EL::GerarContato(const TContato& c) {
  XmlElement e = CriarElemento("Contato");
  campo(e, K::tcStr, "#1", "Telefone", 1, 11, 0, digitsOf(c.Telefone));
  campo(e, K::tcStr, "#2", "Email", 1, 80, 1, c.Email);
  return e;
}

ZERUdOveRuzize::XmlElement TNFSeW_EL::GerarDadosPrestador() {
  const TDadosPrestador& p = NFSe.Prestador;
  XmlElement e = CriarElemento("DadosPrestador");
  Anexar(e, GerarIdentificacao("IdentificacaoPrestador", p.IdentificacaoPrestador.CpfCnpj,
                               p.IdentificacaoPrestador.InscricaoMunicipal));
  campo(e, K::tcStr, "#1", "RazaoSocial", 1, 115, 0, p.RazaoSocial);
  campo(e, K::tcStr, "#2", "NomeFantasia", 1, 115, 0, p.NomeFantasia);
  campo(e, K::tcStr, "#3", "IncentivadorCultural", 1, 1, 1, provider_.SimNaoToStr(NFSe.IncentivadorCultural));
  campo(e, K::tcStr, "#4", "OptanteSimplesNacional", 1, 1, 1, provider_.SimNaoToStr(NFSe.OptanteSimplesNacional));
  campo(e, K::tcStr, "#5", "NaturezaOperacao", 1, 1, 1, NaturezaOperacaoToStr(NFSe.NaturezaOperacao));
  // A regime outside the family's table is written as the integer kind writes nothing: 0.
  const std::string regime = provider_.RegimeEspecialTributacaoToStr(NFSe.RegimeEspecialTributacao);
  campo(e, K::tcStr, "#6", "RegimeEspecialTributacao", 1, 1, 1, regime.empty() ? std::string("0") : regime);
  Anexar(e, GerarEndereco(p.Endereco));
  Anexar(e, GerarContato(p.Contato));
  return e;
}

ZERUdOveRuzize::XmlElement TNFSeW_EL::GerarDadosTomador() {
  const TDadosTomador& t = NFSe.Tomador;
  XmlElement e = CriarElemento("DadosTomador");
  Anexar(e, GerarIdentificacao("IdentificacaoTomador", t.IdentificacaoTomador.CpfCnpj,
                               t.IdentificacaoTomador.InscricaoMunicipal));
  campo(e, K::tcStr, "#1", "RazaoSocial", 1, 115, 0, t.RazaoSocial);
  campo(e, K::tcStr, "#2", "NomeFantasia", 1, 115, 0, t.NomeFantasia);
  Anexar(e, GerarEndereco(t.Endereco));
  Anexar(e, GerarContato(t.Contato));
  return e;
}

ZERUdOveRuzize::XmlElement TNFSeW_EL::GerarIntermediarioServico() {
  const TDadosIntermediario& i = NFSe.Intermediario;
  // The intermediary is optional: with neither a name nor a document an empty element is returned
  // instead of a group of blanks. Either one alone is enough to build the group.
  if (i.RazaoSocial.empty() && i.Identificacao.CpfCnpj.empty()) return {};
  XmlElement e = CriarElemento("IntermediarioServico");
  const std::string d = digitsOf(i.Identificacao.CpfCnpj);
  campo(e, K::tcStr, "#1", "RazaoSocial", 1, 115, 0, i.RazaoSocial);
  campo(e, K::tcStr, "#2", "CpfCnpj", 14, 14, 1, d);
  campo(e, K::tcStr, "#3", "IndicacaoCpfCnpj", 1, 1, 1, elIndicacao(d));
  campo(e, K::tcStr, "#4", "InscricaoMunicipal", 1, 15, 0, i.Identificacao.InscricaoMunicipal);
  return e;
}

ZERUdOveRuzize::XmlElement TNFSeW_EL::GerarServicos() {
  XmlElement e = CriarElemento("Servicos");
  for (std::size_t k = 0; k < NFSe.Servico.ItemServico.Count(); ++k) {
    const TItemServicoCollectionItem& it = NFSe.Servico.ItemServico[k];
    XmlElement s = CriarElemento("Servico");
    campo(s, K::tcStr, "#1", "CodigoCnae", 1, 7, 0, it.CodigoCnae);
    campo(s, K::tcStr, "#2", "CodigoServico116", 1, 5, 1, FormatarItemServico(it.CodLCServ, FormatoItemListaServico));
    campo(s, K::tcStr, "#3", "CodigoServicoMunicipal", 1, 20, 1, it.CodServ);
    campo(s, K::tcDe2, "#4", "Quantidade", 1, 5, 1, it.Quantidade);
    campo(s, K::tcStr, "#5", "Unidade", 1, 20, 1, it.Unidade);
    campo(s, K::tcStr, "#6", "Descricao", 1, 255, 1, it.Descricao);
    campo(s, FormatoAliq, "#7", "Aliquota", 1, 5, 1, NormatizarAliquota(it.Aliquota, DivAliq100));
    // The unit price, not the line's total: the reader puts it back into ValorUnitario and works
    // out the total as quantity times this value, so 2 units at 10.50 are written as 10.50.
    campo(s, K::tcDe4, "#8", "ValorServico", 1, 15, 1, it.ValorUnitario);
    campo(s, K::tcDe4, "#9", "ValorIssqn", 1, 15, 1, it.ValorISS);
    campo(s, K::tcDe2, "#10", "ValorDesconto", 1, 15, 0, it.ValorDeducoes);
    e.append(s);
  }
  return e;
}

ZERUdOveRuzize::XmlElement TNFSeW_EL::GerarValores() {
  const TValores& v = NFSe.Servico.Valores;
  XmlElement e = CriarElemento("Valores");
  // One row per total: the tag, a pointer to the TValores member that holds it, and the occurrence
  // handed to campo. The loop writes them in table order, so a row's place is its place in the
  // XML; only ValorServicos has occurrence 1.
  struct ElValor {
    const char* tag;
    double TValores::*campo;
    int occ;
  };
  static const ElValor kValores[] = {
      {"ValorServicos", &TValores::ValorServicos, 1},     {"ValorDeducoes", &TValores::ValorDeducoes, 0},
      {"ValorPis", &TValores::ValorPis, 0},               {"ValorCofins", &TValores::ValorCofins, 0},
      {"ValorInss", &TValores::ValorInss, 0},             {"ValorIr", &TValores::ValorIr, 0},
      {"ValorCsll", &TValores::ValorCsll, 0},             {"ValorIss", &TValores::ValorIss, 0},
      {"ValorOutrasRetencoes", &TValores::OutrasRetencoes, 0}, {"ValorLiquidoNfse", &TValores::ValorLiquidoNfse, 0},
      {"ValorIssRetido", &TValores::ValorIssRetido, 0},   {"OutrosDescontos", &TValores::OutrosDescontos, 0},
  };
  // v.*x.campo reads the member the row points to, so a new total needs a new row and no change
  // here.
  for (const ElValor& x : kValores) campo(e, K::tcDe4, "#1", x.tag, 1, 15, x.occ, v.*x.campo);
  return e;
}

ZERUdOveRuzize::XmlElement TNFSeW_EL::GerarRpsSubstituido() {
  // Without a replaced RPS number no group is built; a series alone is not enough.
  if (NFSe.RpsSubstituido.Numero.empty()) return {};
  XmlElement e = CriarElemento("RpsSubstituido");
  std::string id = core::trimControl(digitsOf(NFSe.RpsSubstituido.Numero) + NFSe.RpsSubstituido.Serie);
  // Brought to exactly 15 characters: number "45" with series "E" becomes twelve zeros and "45E",
  // and a longer text keeps its first 15.
  id = id.size() >= 15 ? id.substr(0, 15) : std::string(15 - id.size(), '0') + id;
  campo(e, K::tcStr, "#1", "Id", 1, 15, 1, id);
  return e;
}

}  // namespace orvane::dfe::nfse
