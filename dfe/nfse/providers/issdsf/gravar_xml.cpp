/*
 * Writes one note as an "RPS" element in the DSF layout and computes the hash that goes into it.
 * GerarXml drives the work: it resets the writer, hashes the text from TextoAssinatura, writes the
 * fields in layout order and finally appends the groups from GerarDeducoes and GerarItens. The
 * small dsf helpers bring values to fixed width for the hashed text, and some of them also shape
 * the written fields, so changing one can alter both. The Campinas variant differs only in the
 * wording of the deduction types, supplied through a virtual method. The reader of this layout
 * expects the same tags, codes and texts.
 */
#include "dfe/nfse/providers/issdsf/gravar_xml.h"

#include <cstdio>
#include <cstdlib>

#include "core/text.h"
#include "dfe/nfse/codes/conversao.h"
#include "dfe/nfse/codes/municipios.h"
#include "dfe/nfse/provider/provider.h"
#include "platform/dfe/crypto.h"

namespace orvane::dfe::nfse {

namespace {

using K = TZAZiTipoCampo;

// Right-aligns the trimmed value in n characters: "42" with n 12 and '0' gives "000000000042". A
// longer value keeps its first n characters, so the result is exactly n wide in either case.
std::string dsfEsquerda(const std::string& v, std::size_t n, char c) {
  const std::string t = core::trimControl(v);
  return t.size() >= n ? t.substr(0, n) : std::string(n - t.size(), c) + t;
}
// Left-aligns in n characters: "NF" with n 5 and a space gives "NF" and three spaces. Unlike
// dsfEsquerda it does not trim, so leading spaces count towards the width.
std::string dsfDireita(const std::string& v, std::size_t n, char c) {
  return v.size() >= n ? v.substr(0, n) : v + std::string(n - v.size(), c);
}
// Writes an amount in cents without sign or separator: 1234.5 becomes "1234.50" and then "123450".
// Since only digits survive, the decimal character of the current locale does not matter.
std::string dsfValor(double v) {
  char b[48];
  std::snprintf(b, sizeof b, "%.2f", v < 0 ? -v : v);
  return digitsOf(b);
}
// Looks up the TOM code of an IBGE code. A blank value, or one with anything but digits, is looked
// up as 0. The cut to nine digits keeps the number within an int, whose limit has ten digits.
std::string dsfTom(const std::string& ibge) {
  const std::string d = digitsOf(ibge);
  return CodIBGEToCodTOM(d.empty() || d != core::trimControl(ibge) ? 0 : std::atoi(d.substr(0, 9).c_str()));
}

// The deduction texts of the Campinas writer.
struct DsfDeducaoTexto {
  TTipoDeducao tipo;
  const char* texto;
};
// A type without a row here is written as empty text. The reader recognises these texts by
// comparing them without regard to case, so a new wording must be added there too.
const DsfDeducaoTexto kDsfDeducoesCampinas[] = {{TTipoDeducao::tdMateriais, "Despesas com Materiais"},
                                                {TTipoDeducao::tdSubEmpreitada, "Despesas com Subempreitada"},
                                                {TTipoDeducao::tdValor, "Deducao de Valor"},
                                                {TTipoDeducao::tdVeiculacao, "Servicos de Veiculacao e Divulgacao"}};

}  // namespace

std::string TNFSeW_ISSDSF::HashAssinatura(const std::string& texto) {
  // The hash covers the exact bytes of the text, so one padding character more or less gives a
  // different value.
  return platform::dfe::hexLower(platform::dfe::sha1(texto));
}

// Works on the digits alone, so "(11) 3333-4444" is ten digits and gives "11" and "33334444", and
// "01133334444" gives "011" and the same number. Eight digits or fewer are all taken as the
// number, with an empty area code.
void TNFSeW_ISSDSF::DividirTelefone(const std::string& telefone, std::string& ddd, std::string& numero) {
  const std::string d = digitsOf(telefone);
  ddd = d.size() == 11 ? d.substr(0, 3) : d.size() == 10 ? d.substr(0, 2) : std::string();
  numero = d.size() > 8 ? d.substr(d.size() - 8) : d;
}

std::string TNFSeW_ISSDSF::TextoAssinatura() const {
  const TNFSe& n = NFSe;
  const TValores& v = n.Servico.Valores;
  // Any status other than normal is signed as "C", the same rule GerarXml uses for SituacaoRPS.
  const std::string situacao = n.StatusRps == TStatusRPS::srNormal ? "N" : "C";
  const std::string retido = v.IssRetido == TnfseSituacaoTributaria::stRetencao ? "S"
                             : v.IssRetido == TnfseSituacaoTributaria::stNormal ? "N"
                                                                                 : "";
  const core::CivilDateTime d = n.DataEmissaoRps.civil();
  // Year, month and day without separators: 5 March 2024 becomes "20240305". The time of day is
  // not part of the text.
  char data[16];
  std::snprintf(data, sizeof data, "%04d%02d%02d", d.year, d.month, d.day);
  // The order and widths are fixed, because the hash changes with a single moved character.
  // Amounts are in cents padded to 15: services of 1000.00 less deductions of 200.50 give
  // "000000000079950", then "000000000020050". The activity code is filled twice, to nine digits
  // on the right and then to ten on the left, so "6201501" becomes "620150100" and then
  // "0620150100".
  return dsfEsquerda(n.Prestador.IdentificacaoPrestador.InscricaoMunicipal, 11, '0') +
         dsfDireita(n.IdentificacaoRps.Serie, 5, ' ') + dsfEsquerda(n.IdentificacaoRps.Numero, 12, '0') + data +
         provider_.TributacaoToStr(n.Servico.Tributacao) + " " + situacao + retido +
         dsfEsquerda(dsfValor(v.ValorServicos - v.ValorDeducoes), 15, '0') + dsfEsquerda(dsfValor(v.ValorDeducoes), 15, '0') +
         dsfEsquerda(digitsOf(dsfDireita(n.Servico.CodigoCnae, 9, '0')), 10, '0') +
         dsfEsquerda(digitsOf(n.Tomador.IdentificacaoTomador.CpfCnpj), 14, '0');
}

std::string TNFSeW_ISSDSF::TipoDeducaoTexto(TTipoDeducao t) const { return provider_.TipoDeducaoToStr(t); }

// Replaces the provider's own conversion with the fixed table above; GerarDeducoes picks up the
// difference through the virtual call.
std::string TNFSeW_ISSCampinas::TipoDeducaoTexto(TTipoDeducao t) const {
  for (const DsfDeducaoTexto& d : kDsfDeducoesCampinas)
    if (d.tipo == t) return d.texto;
  return {};
}

// The result is always true; too many deductions or items are reported as alerts and do not stop
// the writing.
bool TNFSeW_ISSDSF::GerarXml() {
  Configuracao();
  // Set after Configuracao so that these number options hold whatever it chose.
  Opcoes.SuprimirDecimais = true;
  Opcoes.DecimalChar = '.';
  // Alerts and document are emptied first, so a writer used again does not mix two notes.
  clearAlerts();
  document_.clear();
  const TNFSe& n = NFSe;
  const TValores& v = n.Servico.Valores;
  FPSituacao = n.StatusRps == TStatusRPS::srNormal ? "N" : "C";
  FPTipoRecolhimento = v.IssRetido == TnfseSituacaoTributaria::stNormal     ? "A"
                       : v.IssRetido == TnfseSituacaoTributaria::stRetencao ? "R"
                                                                            : "";
  const std::string assinatura = HashAssinatura(TextoAssinatura());
  XmlElement r = document_.createRoot("RPS", "");
  // The attribute's name comes from the configuration and falls back to "Id".
  std::string id = provider_.ConfigGeral().Identificador;
  if (id.empty()) id = "Id";
  // This changes the note itself, not only the XML: number 42 leaves "Rps_42" in InfID.ID. n is a
  // reference to the same note and sees the new value.
  NFSe.InfID.ID = "Rps_" + n.IdentificacaoRps.Numero;
  r.setAttribute(id, NFSe.InfID.ID);
  const TDadosTomador& t = n.Tomador;
  campo(r, K::tcStr, "#1", "Assinatura", 1, 2000, 1, assinatura);
  campo(r, K::tcStr, "#2", "InscricaoMunicipalPrestador", 1, 11, 1, n.Prestador.IdentificacaoPrestador.InscricaoMunicipal);
  campo(r, K::tcStr, "#3", "RazaoSocialPrestador", 1, 120, 1, n.Prestador.RazaoSocial);
  campo(r, K::tcStr, "#4", "TipoRPS", 1, 3, 1, "RPS");
  campo(r, K::tcStr, "#5", "SerieRPS", 1, 2, 1, n.IdentificacaoRps.Serie.empty() ? std::string("NF") : n.IdentificacaoRps.Serie);
  campo(r, K::tcStr, "#6", "NumeroRPS", 1, 12, 1, n.IdentificacaoRps.Numero);
  campo(r, K::tcDatHor, "#7", "DataEmissaoRPS", 1, 21, 1, n.DataEmissaoRps);
  campo(r, K::tcStr, "#8", "SituacaoRPS", 1, 1, 1, FPSituacao);
  // The number of the replaced RPS decides for the whole group; without it, the replaced NFS-e
  // number is not written either.
  if (!n.RpsSubstituido.Numero.empty()) {
    campo(r, K::tcStr, "#9", "SerieRPSSubstituido", 0, 2, 1,
          n.RpsSubstituido.Serie.empty() ? std::string("NF") : n.RpsSubstituido.Serie);
    campo(r, K::tcStr, "#10", "NumeroNFSeSubstituida", 0, 12, 1, n.NfseSubstituida);
    campo(r, K::tcStr, "#11", "NumeroRPSSubstituido", 0, 12, 1, n.RpsSubstituido.Numero);
  }
  campo(r, K::tcStr, "#12", "SeriePrestacao", 1, 2, 1, n.SeriePrestacao.empty() ? std::string("99") : n.SeriePrestacao);
  campo(r, K::tcStr, "#13", "InscricaoMunicipalTomador", 1, 11, 1, t.IdentificacaoTomador.InscricaoMunicipal);
  campo(r, K::tcStr, "#14", "CPFCNPJTomador", 1, 14, 1, digitsOf(t.IdentificacaoTomador.CpfCnpj));
  campo(r, K::tcStr, "#15", "RazaoSocialTomador", 1, 120, 1, t.RazaoSocial);
  campo(r, K::tcStr, "#16", "DocTomadorEstrangeiro", 0, 20, 0, t.IdentificacaoTomador.DocEstrangeiro);
  campo(r, K::tcStr, "#17", "TipoLogradouroTomador", 0, 10, 1, t.Endereco.TipoLogradouro);
  campo(r, K::tcStr, "#18", "LogradouroTomador", 1, 50, 1, t.Endereco.Endereco);
  campo(r, K::tcStr, "#19", "NumeroEnderecoTomador", 1, 9, 1, t.Endereco.Numero);
  campo(r, K::tcStr, "#20", "ComplementoEnderecoTomador", 1, 30, 0, t.Endereco.Complemento);
  campo(r, K::tcStr, "#21", "TipoBairroTomador", 0, 10, 1, t.Endereco.TipoBairro);
  campo(r, K::tcStr, "#22", "BairroTomador", 1, 50, 1, t.Endereco.Bairro);
  // The layout wants the TOM code here, while the model keeps the IBGE code; the reader converts
  // back.
  campo(r, K::tcStr, "#23", "CidadeTomador", 1, 10, 0, dsfTom(t.Endereco.CodigoMunicipio));
  campo(r, K::tcStr, "#24", "CidadeTomadorDescricao", 1, 50, 1, t.Endereco.xMunicipio);
  campo(r, K::tcStr, "#25", "CEPTomador", 1, 8, 1, digitsOf(t.Endereco.CEP));
  campo(r, K::tcStr, "#26", "EmailTomador", 1, 60, 1, t.Contato.Email);
  // The model field is a municipality code although the tag names a registration. The reader
  // stores this tag in the same field, so both sides have to change together.
  campo(r, K::tcStr, "#27", "InscricaoMunicipalObra", 1, 11, 0, n.ConstrucaoCivil.Endereco.CodigoMunicipio);
  campo(r, K::tcStr, "#28", "ServicoObra", 1, 2, 0, n.ConstrucaoCivil.CodigoObra);
  // Filled with zeros on the right to nine characters, as in the signed text.
  campo(r, K::tcStr, "#29", "CodigoAtividade", 1, 9, 1, dsfDireita(n.Servico.CodigoCnae, 9, '0'));
  // Only version 1.01 of the layout carries the service code.
  if (VersaoNFSe == TVersaoNFSe::ve101)
    campo(r, K::tcStr, "#30", "CodigoServico", 4, 5, 0, digitsOf(n.Servico.ItemListaServico));
  campo(r, K::tcDe4, "#31", "AliquotaAtividade", 1, 11, 1, v.Aliquota);
  campo(r, K::tcStr, "#32", "TipoRecolhimento", 1, 1, 1, FPTipoRecolhimento);
  campo(r, K::tcStr, "#33", "MunicipioPrestacao", 1, 10, 1, dsfTom(n.Servico.CodigoMunicipio));
  campo(r, K::tcStr, "#34", "MunicipioPrestacaoDescricao", 1, 30, 1, n.Prestador.Endereco.xMunicipio);
  campo(r, K::tcStr, "#35", "Operacao", 1, 1, 1, OperacaoToStr(n.Servico.Operacao));
  campo(r, K::tcStr, "#36", "Tributacao", 1, 1, 1, provider_.TributacaoToStr(n.Servico.Tributacao));
  const std::pair<const char*, double> impostos[] = {{"ValorPIS", v.ValorPis},   {"ValorCOFINS", v.ValorCofins},
                                                     {"ValorINSS", v.ValorInss}, {"ValorIR", v.ValorIr},
                                                     {"ValorCSLL", v.ValorCsll}};
  // The five amounts share one field id, as do the five rates below, so the tag is what tells them
  // apart.
  for (const auto& [tag, valor] : impostos) campo(r, K::tcDe2, "#37", tag, 1, 15, 1, valor);
  const std::pair<const char*, double> aliquotas[] = {{"AliquotaPIS", v.AliquotaPis},   {"AliquotaCOFINS", v.AliquotaCofins},
                                                      {"AliquotaINSS", v.AliquotaInss}, {"AliquotaIR", v.AliquotaIr},
                                                      {"AliquotaCSLL", v.AliquotaCsll}};
  for (const auto& [tag, valor] : aliquotas) campo(r, K::tcDe4, "#42", tag, 1, 6, 1, valor);
  campo(r, K::tcStr, "#47", "DescricaoRPS", 1, 1500, 1, n.OutrasInformacoes);
  std::string ddd, fone;
  // Both output strings are assigned on each call, so reusing them for the taker below carries
  // nothing over from the provider.
  DividirTelefone(n.Prestador.Contato.Telefone, ddd, fone);
  campo(r, K::tcStr, "#48", "DDDPrestador", 0, 3, 1, ddd);
  campo(r, K::tcStr, "#49", "TelefonePrestador", 0, 8, 1, fone);
  DividirTelefone(t.Contato.Telefone, ddd, fone);
  campo(r, K::tcStr, "#50", "DDDTomador", 0, 3, 1, ddd);
  campo(r, K::tcStr, "#51", "TelefoneTomador", 0, 8, 1, fone);
  // The reason is mandatory for a cancelled RPS and optional otherwise, hence the same tag with
  // different limits.
  if (n.StatusRps == TStatusRPS::srCancelado)
    campo(r, K::tcStr, "#52", "MotCancelamento", 1, 80, 1, n.MotivoCancelamento);
  else
    campo(r, K::tcStr, "#52", "MotCancelamento", 0, 80, 0, n.MotivoCancelamento);
  campo(r, K::tcStr, "#53", "CPFCNPJIntermediario", 0, 14, 0, digitsOf(n.Intermediario.Identificacao.CpfCnpj));
  // A note without deductions or items yields a null element here, so its group is left out.
  Anexar(r, GerarDeducoes());
  Anexar(r, GerarItens());
  return true;
}

ZERUdOveRuzize::XmlElement TNFSeW_ISSDSF::GerarDeducoes() {
  const TDeducaoCollection& l = NFSe.Servico.Deducao;
  if (l.Count() == 0) return {};
  XmlElement e = CriarElemento("Deducoes");
  for (std::size_t i = 0; i < l.Count(); ++i) {
    const TDeducaoCollectionItem& d = l[i];
    XmlElement x = CriarElemento("Deducao");
    campo(x, K::tcStr, "#54", "DeducaoPor", 1, 20, 1, provider_.DeducaoPorToStr(d.DeducaoPor));
    // Goes through the virtual method, so the Campinas writer puts its own wording here.
    campo(x, K::tcStr, "#54", "TipoDeducao", 0, 30, 1, TipoDeducaoTexto(d.TipoDeducao));
    campo(x, K::tcStr, "#54", "CPFCNPJReferencia", 0, 14, 0, digitsOf(d.CpfCnpjReferencia));
    campo(x, K::tcStr, "#54", "NumeroNFReferencia", 0, 10, 0, d.NumeroNFReferencia);
    campo(x, K::tcDe2, "#54", "ValorTotalReferencia", 0, 18, 0, d.ValorTotalReferencia);
    campo(x, K::tcDe2, "#54", "PercentualDeduzir", 0, 18, 1, d.PercentualDeduzir);
    campo(x, K::tcDe2, "#54", "ValorDeduzir", 0, 18, 1, d.ValorDeduzir);
    e.append(x);
  }
  // The check comes after the loop: an eleventh deduction is still written, and one alert is
  // raised for the whole list.
  if (l.Count() > 10)
    alerta("#54", "Deducao", "", "Número de ocorrências maior que o máximo permitido - Máximo 10");
  return e;
}

ZERUdOveRuzize::XmlElement TNFSeW_ISSDSF::GerarItens() {
  const TItemServicoCollection& l = NFSe.Servico.ItemServico;
  if (l.Count() == 0) return {};
  XmlElement e = CriarElemento("Itens");
  for (std::size_t i = 0; i < l.Count(); ++i) {
    const TItemServicoCollectionItem& it = l[i];
    XmlElement x = CriarElemento("Item");
    campo(x, K::tcStr, "#55", "DiscriminacaoServico", 1, 80, 1, it.Descricao);
    // Quantity and unit value carry four places and the total two; the reader takes them back as
    // written.
    campo(x, K::tcDe4, "#55", "Quantidade", 1, 15, 1, it.Quantidade);
    campo(x, K::tcDe4, "#55", "ValorUnitario", 1, 20, 1, it.ValorUnitario);
    campo(x, K::tcDe2, "#55", "ValorTotal", 1, 18, 1, it.ValorTotal);
    // A value that is neither yes nor no produces empty text instead of a guess.
    campo(x, K::tcStr, "#55", "Tributavel", 1, 1, 0,
          std::string(it.Tributavel == TnfseSimNao::snSim ? "S" : it.Tributavel == TnfseSimNao::snNao ? "N" : ""));
    e.append(x);
  }
  if (l.Count() > 10) alerta("#55", "Item", "", "Número de ocorrências maior que o máximo permitido - Máximo 10");
  return e;
}

}  // namespace orvane::dfe::nfse
