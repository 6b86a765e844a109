/*
 * Builds the XML of one RPS from the note the writer holds, group by group, in the order GerarXml
 * appends them. Each group method creates its own element and returns it, and GerarXml places it
 * under the root. The service lines also leave their sum in FpValorTotalDosServicos, which the
 * values group then writes, so the lines must be generated first. Amounts and address texts come
 * mostly from constant tables whose row order is the order of the elements.
 */
#include "dfe/nfse/providers/cta/gravar_xml.h"

#include <cmath>
#include <cstdio>

#include "core/currency.h"
#include "core/text.h"
#include "dfe/nfse/provider/provider.h"

namespace orvane::dfe::nfse {

namespace {

using K = TZAZiTipoCampo;

// The decimal elements of a group: tag, maximum size and field.
struct CtaValor {
  const char* tag;
  int max;
  // A pointer to a member, not a value, so that one constant table serves any note; it is applied
  // to the note's TValores when the group is written.
  double TValores::*campo;
};
// Written by GerarValores between the services' total and the tax burden, in row order; moving a
// row moves its element in the file.
const CtaValor kCtaValores[] = {
    {"ValorDeducoes", 15, &TValores::ValorDeducoes},
    {"DescontoIncondicionado", 15, &TValores::DescontoIncondicionado},
    {"DescontoCondicionado", 15, &TValores::DescontoCondicionado},
    {"BaseDeCalculoDoISS", 15, &TValores::BaseCalculo},
    {"Aliquota", 5, &TValores::Aliquota},
    {"ValorIss", 15, &TValores::ValorIss},
    {"ValorLiquidoNota", 15, &TValores::ValorLiquidoNfse},
};
// Each tax has its rate before its amount, and INSS also has a base, taken from the same
// BaseCalculo field that fills BaseDeCalculoDoISS.
const CtaValor kCtaRetencoes[] = {
    {"AliquotaPIS", 15, &TValores::AliquotaPis},     {"ValorPIS", 15, &TValores::ValorPis},
    {"AliquotaCOFINS", 15, &TValores::AliquotaCofins}, {"ValorCOFINS", 15, &TValores::ValorCofins},
    {"AliquotaCSLL", 15, &TValores::AliquotaCsll},   {"ValorCSLL", 15, &TValores::ValorCsll},
    {"BaseCalculoINSS", 15, &TValores::BaseCalculo}, {"AliquotaINSS", 15, &TValores::AliquotaInss},
    {"ValorINSS", 15, &TValores::ValorInss},         {"AliquotaIR", 15, &TValores::AliquotaIr},
    {"ValorIR", 15, &TValores::ValorIr},
};

// The text elements of the taker's address: tag, sizes and value.
struct CtaEndereco {
  const char* tag;
  int min, max;
  // A plain function pointer, so the lambda of a row can't capture anything and must take all it
  // needs from the taker.
  std::string (*valor)(const TDadosTomador&);
};
// Only the texts that open the address group; GerarEnderecoTomador adds the country, postal code,
// phone and e-mail after them. The municipality code is the one row reduced to its digits.
const CtaEndereco kCtaEndereco[] = {
    {"TipoLogradouro", 1, 50, [](const TDadosTomador& t) { return t.Endereco.TipoLogradouro; }},
    {"Logradouro", 1, 125, [](const TDadosTomador& t) { return t.Endereco.Endereco; }},
    {"Numero", 1, 10, [](const TDadosTomador& t) { return t.Endereco.Numero; }},
    {"Complemento", 1, 60, [](const TDadosTomador& t) { return t.Endereco.Complemento; }},
    {"Bairro", 1, 60, [](const TDadosTomador& t) { return t.Endereco.Bairro; }},
    {"CodigoMunicipio", 7, 7, [](const TDadosTomador& t) { return digitsOf(t.Endereco.CodigoMunicipio); }},
    {"Uf", 2, 2, [](const TDadosTomador& t) { return t.Endereco.UF; }},
};

}  // namespace

// A day number of 0 counts as no date. March 2024 gives "03-2024", the seven characters the
// Competencia field asks for.
std::string TNFSeW_CTA200::Competencia(const core::DateTime& d) {
  if (d.dayNumber() == 0) return {};
  const core::CivilDateTime c = d.civil();
  char b[16];
  std::snprintf(b, sizeof b, "%02d-%04d", c.month, c.year);
  return b;
}

// Starts by clearing the alerts and the document, so the same writer can be run again without
// keeping what an earlier run left. The result is true in every case and therefore tells nothing
// about the alerts.
bool TNFSeW_CTA200::GerarXml() {
  Configuracao();
  clearAlerts();
  document_.clear();
  XmlElement raiz = document_.createRoot("Rps", "");
  raiz.append(GerarIdentificacaoRps());
  // Must stay ahead of GerarValores, which reads the total computed here.
  for (XmlElement l : GerarServicos()) raiz.append(l);
  raiz.append(GerarValores());
  raiz.append(GerarInformacoes());
  raiz.append(GerarValoresRetencoes());
  campo(raiz, K::tcStr, "#10", "Observacoes", 1, 190, 1, NFSe.OutrasInformacoes);
  raiz.append(GerarTomador());
  raiz.append(GerarEnderecoTomador());
  return true;
}

ZERUdOveRuzize::XmlElement TNFSeW_CTA200::GerarIdentificacaoRps() {
  XmlElement e = CriarElemento("IdentificacaoRps");
  campo(e, K::tcStr, "#1", "Numero", 1, 15, 1, digitsOf(NFSe.IdentificacaoRps.Numero));
  campo(e, K::tcDatHor, "#1", "DataDeEmissao", 19, 19, 1, NFSe.DataEmissaoRps);
  campo(e, K::tcStr, "#1", "Competencia", 7, 7, 1, Competencia(NFSe.Competencia));
  campo(e, K::tcStr, "#1", "LocalDaPrestacao", 7, 7, 1, NFSe.Servico.CodigoMunicipio);
  campo(e, K::tcInt, "#1", "LocalDoRecolhimento", 7, 7, 1, NFSe.Servico.MunicipioIncidencia);
  campo(e, K::tcStr, "#1", "CodigoDaObra", 6, 6, 1, NFSe.ConstrucaoCivil.CodigoObra);
  campo(e, K::tcStr, "#1", "TipoDeTributacao", 1, 1, 1, provider_.TipoTributacaoRPSToStr(NFSe.TipoTributacaoRPS));
  return e;
}

// Returns kLinhas elements whatever the note holds, Servico1 to Servico5. A note with two items
// gets three more lines with zero amounts and an empty description; items after the fifth are
// neither written nor added to the total.
std::vector<ZERUdOveRuzize::XmlElement> TNFSeW_CTA200::GerarServicos() {
  std::vector<XmlElement> linhas;
  FpValorTotalDosServicos = 0;
  core::Currency soma;
  const TItemServicoCollection& itens = NFSe.Servico.ItemServico;
  for (int n = 0; n < kLinhas; ++n) {
    XmlElement e = CriarElemento("Servico" + std::to_string(n + 1));
    // Guards each read of itens[n] below, since n runs to kLinhas and not to the number of items.
    const bool tem = static_cast<std::size_t>(n) < itens.Count();
    const double quantidade = tem ? itens[n].Quantidade : 0;
    const double unitario = tem ? itens[n].ValorUnitario : 0;
    // Each line's total in cents, as it is written, so that the services' total is the
    // sum of the lines the file shows.
    const std::int64_t raw = core::Currency::fromDouble(unitario).times(quantidade).raw();
    // The raw value counts ten-thousandths, so dividing by 100 gives cents, with halves rounded
    // away from zero. 10.333 times 2.5 is raw 258325, which gives 2583 cents, or 25.83; raw 258350
    // would give 2584. Integer division truncates towards zero, so a negative value is rounded by
    // its magnitude and the sign put back.
    const std::int64_t cents = raw >= 0 ? (raw + 50) / 100 : -((-raw + 50) / 100);
    const double total = core::Currency::fromRaw(cents * 100).toDouble();
    campo(e, K::tcInt, "#2", "QuantidadeDoItem", 1, 10, 1, static_cast<std::int64_t>(std::llround(quantidade)));
    campo(e, K::tcStr, "#2", "DescritivoDoItem", 1, 60, 1, tem ? itens[n].Descricao : std::string());
    campo(e, K::tcDe2, "#2", "ValorUnitarioDoItem", 1, 15, 1, unitario);
    campo(e, K::tcDe2, "#2", "ValorTotalDoItem", 1, 15, 1, total);
    // Added up as Currency from the rounded cents, so no binary fraction error builds up between
    // the lines.
    soma += core::Currency::fromRaw(cents * 100);
    linhas.push_back(e);
  }
  FpValorTotalDosServicos = soma.toDouble();
  // Passes the real number of items beside the room available, as the loop itself drops the
  // surplus silently.
  limite("#2", "Servico", "", itens.Count(), kLinhas);
  return linhas;
}

// The services' total comes from the field GerarServicos fills, not from the note's values;
// without that call first it would be 0 or the total of an earlier run.
ZERUdOveRuzize::XmlElement TNFSeW_CTA200::GerarValores() {
  XmlElement e = CriarElemento("Valores");
  const TValores& v = NFSe.Servico.Valores;
  campo(e, K::tcDe2, "#7", "ValorTotalDosServicos", 1, 15, 1, FpValorTotalDosServicos);
  for (const CtaValor& l : kCtaValores) campo(e, K::tcDe2, "#7", l.tag, 1, l.max, 1, v.*l.campo);
  // Total taxes as a percentage of the net value: 150 on a net 1000 gives 15. A net value of zero
  // or less gives 0, which also avoids the division by zero.
  const double carga = v.ValorLiquidoNfse <= 0 ? 0 : v.ValorTotalTributos / v.ValorLiquidoNfse * 100;
  campo(e, K::tcDe2, "#7", "CargaTributariaTotal", 1, 15, 1, carga);
  campo(e, K::tcDe2, "#7", "ValorCargaTributariaTotal", 1, 15, 1, v.ValorTotalTributos);
  return e;
}

// The withholding and responsible codes come from the provider's conversions, so a change in its
// mapping changes what is written here.
ZERUdOveRuzize::XmlElement TNFSeW_CTA200::GerarInformacoes() {
  XmlElement e = CriarElemento("Informacoes");
  const TDadosServico& s = NFSe.Servico;
  campo(e, K::tcStr, "#8", "IssRetido", 1, 1, 1, provider_.SituacaoTributariaToStr(s.Valores.IssRetido));
  campo(e, K::tcStr, "#8", "ResponsavelRecolhimento", 1, 1, 1, provider_.ResponsavelRetencaoToStr(s.ResponsavelRetencao));
  campo(e, K::tcStr, "#8", "ItemListaServico", 1, 8, 1, FormatarItemServico(s.ItemListaServico, FormatoItemListaServico));
  campo(e, K::tcStr, "#8", "ClassificacaoCNAE", 1, 9, 1, digitsOf(s.CodigoCnae));
  campo(e, K::tcStr, "#8", "CodigoTributacaoMunicipio", 1, 20, 1, s.CodigoTributacaoMunicipio);
  return e;
}

// A further withholding needs only a row in kCtaRetencoes, at the place its element has in the
// layout.
ZERUdOveRuzize::XmlElement TNFSeW_CTA200::GerarValoresRetencoes() {
  XmlElement e = CriarElemento("ValoresRetencoes");
  for (const CtaValor& l : kCtaRetencoes) campo(e, K::tcDe2, "#9", l.tag, 1, l.max, 1, NFSe.Servico.Valores.*l.campo);
  return e;
}

ZERUdOveRuzize::XmlElement TNFSeW_CTA200::GerarTomador() {
  XmlElement e = CriarElemento("Tomador");
  const TDadosTomador& t = NFSe.Tomador;
  // Stays empty for a kind of person the switch doesn't list, so Tipo then gets no code. Companies
  // share "1" whether they are in the municipality, outside it or abroad.
  std::string tipo;
  switch (t.IdentificacaoTomador.Tipo) {
    case TTipoPessoa::tpPJdoMunicipio:
    case TTipoPessoa::tpPJforaMunicipio:
    case TTipoPessoa::tpPJforaPais: tipo = "1"; break;
    case TTipoPessoa::tpPF: tipo = "2"; break;
    default: break;
  }
  campo(e, K::tcStr, "#11", "Tipo", 1, 1, 1, tipo);
  campo(e, K::tcStr, "#11", "CpfCnpj", 1, 14, 1, t.IdentificacaoTomador.CpfCnpj);
  campo(e, K::tcStr, "#11", "InscricaoMunicipal", 1, 15, 1, t.IdentificacaoTomador.InscricaoMunicipal);
  campo(e, K::tcStr, "#11", "InscricaoEstadual", 1, 20, 1, t.IdentificacaoTomador.InscricaoEstadual);
  campo(e, K::tcStr, "#11", "RazaoSocial", 1, 115, 0, t.RazaoSocial);
  return e;
}

// GerarXml appends this group to the root, not to Tomador. The phone and e-mail are written here
// too, though they come from the taker's contact data.
ZERUdOveRuzize::XmlElement TNFSeW_CTA200::GerarEnderecoTomador() {
  XmlElement e = CriarElemento("Endereco");
  const TDadosTomador& t = NFSe.Tomador;
  for (const CtaEndereco& l : kCtaEndereco) campo(e, K::tcStr, "#12", l.tag, l.min, l.max, 1, l.valor(t));
  campo(e, K::tcInt, "#12", "CodigoPais", 4, 4, 1, t.Endereco.CodigoPais);
  campo(e, K::tcStr, "#12", "Cep", 8, 8, 1, digitsOf(t.Endereco.CEP));
  campo(e, K::tcStr, "#12", "TelefoneContatoTomador", 1, 11, 1, digitsOf(t.Contato.Telefone));
  campo(e, K::tcStr, "#12", "EmailTomador", 1, 80, 1, t.Contato.Email);
  return e;
}

}  // namespace orvane::dfe::nfse
