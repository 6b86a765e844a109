/*
 * Writes a service note as XML in two separate shapes: the city's own "notaFiscal" document and an
 * ABRASF 1 document. For the first, GerarXml configures the writer, clears the previous result and
 * appends four groups, the last of which holds the item. For the second, GerarXml leaves an RPS to
 * the ABRASF base class and builds the "CompNfse" here when the note is marked as an NFS-e. Both
 * read the shared NFSe object and add elements in call order, so moving a statement or a table row
 * moves the element in the document.
 */
#include "dfe/nfse/providers/giap/gravar_xml.h"

#include <cstdlib>

#include "core/text.h"
#include "dfe/nfse/codes/conversao.h"
#include "dfe/nfse/provider/provider.h"

namespace orvane::dfe::nfse {

namespace {

using K = TZAZiTipoCampo;

// One text element of an address group: tag, sizes, occurrence and its field.
struct GiapEndereco {
  const char* tag;
  int min, max, occ;
  // A pointer to member, so that one loop can read a different address field for each row.
  std::string TEndereco::*campo;
};
// Rows are written from top to bottom, so their order is the order of the elements. An occurrence
// of 1 marks a mandatory element and 0 an optional one; here just "complemento" is optional.
const GiapEndereco kGiapServico[] = {
    {"bairro", 1, 25, 1, &TEndereco::Bairro},        {"cep", 1, 9, 1, &TEndereco::CEP},
    {"cidade", 1, 30, 1, &TEndereco::xMunicipio},    {"complemento", 1, 30, 0, &TEndereco::Complemento},
    {"logradouro", 1, 50, 1, &TEndereco::Endereco},  {"numero", 1, 10, 1, &TEndereco::Numero},
    {"pais", 1, 9, 1, &TEndereco::xPais},            {"uf", 1, 2, 1, &TEndereco::UF},
};

// The values of "detalheServico" before its item, in the group's order.
struct GiapValor {
  const char* tag;
  double TValores::*campo;
};
// PIS is not in this table because "pisPasep" comes after the item and the remarks;
// GerarDetalheServico writes it separately.
const GiapValor kGiapValores[] = {{"cofins", &TValores::ValorCofins},
                                  {"csll", &TValores::ValorCsll},
                                  {"deducaoMaterial", &TValores::ValorDeducoes},
                                  {"descontoIncondicional", &TValores::DescontoIncondicionado},
                                  {"inss", &TValores::ValorInss},
                                  {"ir", &TValores::ValorIr}};

// Turns a formatted code into a number by keeping its digits: "14.01" becomes 1401 and "000123"
// becomes 123. Text without digits gives 0. The cut at 18 digits keeps the value inside 64 bits,
// whose maximum has 19 digits, so a longer text yields its first 18 digits.
std::int64_t giapInteiro(const std::string& s) {
  const std::string d = digitsOf(s);
  return d.empty() ? 0 : std::strtoll(d.substr(0, 18).c_str(), nullptr, 10);
}

}  // namespace

void TNFSeW_Giap::Configuracao() {
  TNFSeWClass::Configuracao();
  // The rate has two decimals unless the city has the "Aliquota4Casas" parameter. GerarItem uses
  // this format for "aliquota"; the money values stay at two decimals either way.
  FormatoAliq = provider_.ConfigGeral().Params.TemParametro("Aliquota4Casas") ? K::tcDe4 : K::tcDe2;
}

bool TNFSeW_Giap::GerarXml() {
  Configuracao();
  // Set after Configuracao, so that the decimal point holds whatever separator the configuration
  // chose.
  Opcoes.DecimalChar = '.';
  clearAlerts();
  document_.clear();
  XmlElement raiz = document_.createRoot("notaFiscal", "");
  // Changes the note itself, not just the document: the RPS number's digits followed by the
  // series, so number "12" and series "A1" give "12A1".
  NFSe.InfID.ID = digitsOf(NFSe.IdentificacaoRps.Numero) + NFSe.IdentificacaoRps.Serie;
  raiz.append(GerarDadosPrestador());
  raiz.append(GerarDadosServico());
  raiz.append(GerarDadosTomador());
  raiz.append(GerarDetalheServico());
  // Returns true even when fields raised alerts, so a caller has to look at the alerts to learn of
  // invalid content.
  return true;
}

ZERUdOveRuzize::XmlElement TNFSeW_Giap::GerarDadosPrestador() {
  XmlElement e = CriarElemento("dadosPrestador");
  // The RPS's date, else the note's.
  const core::DateTime data = NFSe.DataEmissaoRps.dayNumber() != 0 ? NFSe.DataEmissaoRps : NFSe.DataEmissao;
  campo(e, K::tcDatVcto, "#1", "dataEmissao", 1, 21, 1, data);
  campo(e, K::tcStr, "#2", "im", 1, 11, 1, NFSe.Prestador.IdentificacaoPrestador.InscricaoMunicipal);
  // Written as a number, so leading zeros are lost, and a number without digits goes as 0.
  campo(e, K::tcInt, "#3", "numeroRps", 1, 11, 1, giapInteiro(NFSe.IdentificacaoRps.Numero));
  campo(e, K::tcStr, "#4", "loteRps", 1, 11, 0, NFSe.NumeroLote);
  campo(e, K::tcStr, "#5", "numeroNota", 1, 11, 0, NFSe.Numero);
  campo(e, K::tcStr, "#6", "codigoVerificacao", 1, 11, 0, NFSe.CodigoVerificacao);
  campo(e, K::tcStr, "#7", "link", 1, 11, 0, NFSe.Link);
  return e;
}

ZERUdOveRuzize::XmlElement TNFSeW_Giap::GerarDadosServico() {
  XmlElement e = CriarElemento("dadosServico");
  const TEndereco& en = NFSe.Servico.Endereco;
  // The address is that of the service, not the taker's, which GerarDadosTomador writes with its
  // own sizes: "cidade" allows 30 characters here and 50 there.
  for (const GiapEndereco& l : kGiapServico) campo(e, K::tcStr, "#8", l.tag, l.min, l.max, l.occ, en.*l.campo);
  return e;
}

ZERUdOveRuzize::XmlElement TNFSeW_Giap::GerarDadosTomador() {
  XmlElement e = CriarElemento("dadosTomador");
  const TDadosTomador& t = NFSe.Tomador;
  const TEndereco& en = t.Endereco;
  // Reduced to digits once, because both "documento" and the person type below depend on it.
  const std::string doc = digitsOf(t.IdentificacaoTomador.CpfCnpj);
  campo(e, K::tcStr, "#9", "bairro", 1, 25, 1, en.Bairro);
  campo(e, K::tcStr, "#9", "cep", 1, 9, 1, en.CEP);
  campo(e, K::tcStr, "#9", "cidade", 1, 50, 1, en.xMunicipio);
  campo(e, K::tcStr, "#9", "complemento", 1, 30, 0, en.Complemento);
  campo(e, K::tcStr, "#9", "documento", 1, 14, 1, doc);
  campo(e, K::tcStr, "#9", "email", 1, 14, 1, t.Contato.Email);
  campo(e, K::tcStr, "#9", "ie", 1, 14, 0, digitsOf(t.IdentificacaoTomador.InscricaoEstadual));
  campo(e, K::tcStr, "#9", "logradouro", 1, 50, 1, en.Endereco);
  campo(e, K::tcStr, "#9", "nomeTomador", 1, 120, 1, t.RazaoSocial);
  campo(e, K::tcStr, "#9", "numero", 1, 10, 1, en.Numero);
  campo(e, K::tcStr, "#9", "pais", 1, 9, 1, en.xPais);
  // The type follows from the length alone: 11 digits give "F", and any other length, an empty
  // document included, gives "J".
  campo(e, K::tcStr, "#9", "tipoDoc", 1, 1, 1, std::string(doc.size() == 11 ? "F" : "J"));
  campo(e, K::tcStr, "#9", "uf", 1, 2, 1, en.UF);
  return e;
}

ZERUdOveRuzize::XmlElement TNFSeW_Giap::GerarDetalheServico() {
  XmlElement e = CriarElemento("detalheServico");
  const TValores& v = NFSe.Servico.Valores;
  for (const GiapValor& l : kGiapValores) campo(e, K::tcDe2, "#10", l.tag, 1, 15, 1, v.*l.campo);
  campo(e, K::tcStr, "#10", "issRetido", 1, 1, 1, provider_.SituacaoTributariaToStr(v.IssRetido));
  // The item sits between "issRetido" and "obs", so it must be appended at this point and not
  // after the simple fields.
  e.append(GerarItem());
  campo(e, K::tcStr, "#10", "obs", 1, 4000, 1, TrocarQuebraLinha(NFSe.OutrasInformacoes), "", false);
  campo(e, K::tcDe2, "#10", "pisPasep", 1, 15, 1, v.ValorPis);
  return e;
}

ZERUdOveRuzize::XmlElement TNFSeW_Giap::GerarItem() {
  XmlElement e = CriarElemento("item");
  const TDadosServico& s = NFSe.Servico;
  campo(e, FormatoAliq, "#11", "aliquota", 1, 15, 1, s.Valores.Aliquota);
  campo(e, K::tcInt, "#11", "cnae", 1, 8, 0, giapInteiro(s.CodigoCnae));
  campo(e, K::tcInt, "#11", "nbs", 1, 9, 0, giapInteiro(s.CodigoNBS));
  // The dot has to go for the code to fit its four positions: "14.01" is written as 1401.
  campo(e, K::tcInt, "#11", "codigo", 1, 4, 1, giapInteiro(s.ItemListaServico));
  campo(e, K::tcStr, "#11", "descricao", 1, 4000, 1, TrocarQuebraLinha(s.Discriminacao), "", false);
  campo(e, K::tcDe2, "#11", "valor", 1, 15, 1, s.Valores.ValorServicos);
  return e;
}

// ---------------- 1.01 (ABRASF 1.00) ----------------

void TNFSeW_Giap101::Configuracao() {
  TNFSeW_ABRASFv1::Configuracao();
  // An occurrence of 1 makes these tax elements mandatory, so they appear even with a zero value.
  NrOcorrValorPis = NrOcorrValorCofins = NrOcorrValorInss = NrOcorrValorIr = NrOcorrValorCsll = NrOcorrValorIss = 1;
  DivAliq100 = !provider_.ConfigGeral().Params.TemParametro("NaoDividir100");
  // The methods below spell "ns4:" out in their field names, so a change of prefix must be made
  // there as well.
  PrefixoPadrao = "ns4";
  GerarTagTomadorMesmoVazia = true;
}

bool TNFSeW_Giap101::GerarXml() {
  if (NFSe.OptanteSimplesNacional == TnfseSimNao::snSim) NrOcorrAliquota = 1;
  // An RPS goes to the base class. The NFS-e path below does not call Configuracao, so the prefix,
  // date format and occurrences must already be set when it runs.
  if (NFSe.tpXML != TtpXML::txmlNFSe) return TNFSeW_ABRASFv1::GerarXml();
  clearAlerts();
  document_.clear();
  XmlElement raiz = document_.createRoot("ns4:CompNfse", "");
  XmlElement nfse = CriarElemento("Nfse");
  raiz.append(nfse);
  nfse.append(GerarInfNfse());
  return true;
}

ZERUdOveRuzize::XmlElement TNFSeW_Giap101::GerarInfNfse() {
  XmlElement e = CriarElemento("InfNfse");
  const std::string p = "ns4:";
  campo(e, K::tcStr, "#1", p + "Numero", 1, 15, 1, NFSe.Numero);
  campo(e, K::tcStr, "#2", p + "CodigoVerificacao", 1, 15, 1, NFSe.CodigoVerificacao);
  campo(e, FormatoEmissao, "#3", p + "DataEmissao", 19, 19, 1, NFSe.DataEmissao);
  Anexar(e, GerarIdentificacaoRps());
  // The RPS's own date, else the note's.
  const core::DateTime rps = NFSe.DataEmissaoRps.dayNumber() != 0 ? NFSe.DataEmissaoRps : NFSe.DataEmissao;
  campo(e, FormatoEmissao, "#4", p + "DataEmissaoRps", 19, 19, 1, rps);
  campo(e, K::tcStr, "#5", p + "NaturezaOperacao", 1, 3, NrOcorrNaturezaOperacao, NaturezaOperacaoToStr(NFSe.NaturezaOperacao));
  campo(e, K::tcStr, "#6", p + "OptanteSimplesNacional", 1, 1, NrOcorrOptanteSN,
        provider_.SimNaoToStr(NFSe.OptanteSimplesNacional));
  campo(e, K::tcStr, "#7", p + "IncentivadorCultural", 1, 1, NrOcorrIncentCult,
        provider_.SimNaoToStr(NFSe.IncentivadorCultural));
  campo(e, FormatoEmissao, "#8", p + "Competencia", 19, 19, 1, NFSe.Competencia);
  Anexar(e, GerarServico());
  Anexar(e, GerarPrestadorServico());
  Anexar(e, GerarTomador());
  // GerarOrgaoGerador may return an empty element, which is why its result goes through Anexar and
  // not straight to append.
  Anexar(e, GerarOrgaoGerador());
  if (!NFSe.ConstrucaoCivil.CodigoObra.empty()) Anexar(e, GerarConstrucaoCivil());
  return e;
}

ZERUdOveRuzize::XmlElement TNFSeW_Giap101::GerarPrestadorServico() {
  const std::string p = "ns4:";
  const TDadosPrestador& pr = NFSe.Prestador;
  XmlElement e = CriarElemento("PrestadorServico");
  XmlElement id = CriarElemento("IdentificacaoPrestador");
  if (!pr.IdentificacaoPrestador.CpfCnpj.empty()) {
    XmlElement doc = CriarElemento("CpfCnpj");
    const std::string d = digitsOf(pr.IdentificacaoPrestador.CpfCnpj);
    // More than 11 digits selects "Cnpj" with a fixed size of 14; otherwise it is "Cpf" with a
    // fixed size of 11. A 14-digit document therefore goes as "Cnpj" and an 11-digit one as "Cpf".
    campo(doc, K::tcStr, "#9", p + (d.size() > 11 ? "Cnpj" : "Cpf"), d.size() > 11 ? 14 : 11, d.size() > 11 ? 14 : 11, 1, d);
    id.append(doc);
  }
  // The provider group borrows the taker's occurrence settings for the municipal registration,
  // complement, phone and e-mail. Changing one of them for the taker changes this group too.
  campo(id, K::tcStr, "#9", p + "InscricaoMunicipal", 1, 15, NrOcorrInscMunTomador, pr.IdentificacaoPrestador.InscricaoMunicipal);
  e.append(id);
  campo(e, K::tcStr, "#9", p + "RazaoSocial", 1, 60, 1, pr.RazaoSocial);
  campo(e, K::tcStr, "#9", p + "NomeFantasia", 1, 60, 1, pr.NomeFantasia);
  XmlElement en = CriarElemento("Endereco");
  campo(en, K::tcStr, "#9", p + "Endereco", 1, 125, 0, pr.Endereco.Endereco);
  campo(en, K::tcStr, "#9", p + "Numero", 1, 10, 0, pr.Endereco.Numero);
  campo(en, K::tcStr, "#9", p + "Complemento", 1, 60, NrOcorrComplTomador, pr.Endereco.Complemento);
  campo(en, K::tcStr, "#9", p + "Bairro", 1, 60, 0, pr.Endereco.Bairro);
  campo(en, K::tcStr, "#9", p + "CodigoMunicipio", 7, 7, 0, digitsOf(pr.Endereco.CodigoMunicipio));
  campo(en, K::tcStr, "#9", p + "Uf", 2, 2, 0, pr.Endereco.UF);
  campo(en, K::tcStr, "#9", p + "Cep", 8, 8, 0, digitsOf(pr.Endereco.CEP));
  e.append(en);
  // One of the two contacts is enough to write the group; with both empty no "Contato" element is
  // left behind.
  if (!pr.Contato.Telefone.empty() || !pr.Contato.Email.empty()) {
    XmlElement c = CriarElemento("Contato");
    campo(c, K::tcStr, "#9", p + "Telefone", 1, 11, NrOcorrFoneTomador, digitsOf(pr.Contato.Telefone));
    campo(c, K::tcStr, "#9", p + "Email", 1, 80, NrOcorrEmailTomador, pr.Contato.Email);
    e.append(c);
  }
  return e;
}

ZERUdOveRuzize::XmlElement TNFSeW_Giap101::GerarOrgaoGerador() {
  const TIdentificacaoOrgaoGerador& o = NFSe.OrgaoGerador;
  // The group is dropped when both fields are empty. With just one filled it is written, and both
  // elements are then treated as mandatory.
  if (o.CodigoMunicipio.empty() && o.Uf.empty()) return {};
  XmlElement e = CriarElemento("OrgaoGerador");
  campo(e, K::tcStr, "#10", "ns4:CodigoMunicipio", 7, 7, 1, o.CodigoMunicipio);
  campo(e, K::tcStr, "#10", "ns4:Uf", 2, 2, 1, o.Uf);
  return e;
}

}  // namespace orvane::dfe::nfse
