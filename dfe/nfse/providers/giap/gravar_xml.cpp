#include "dfe/nfse/providers/giap/gravar_xml.h"

#include <cstdlib>

#include "core/text.h"
#include "dfe/nfse/provider/provider.h"

namespace orvane::dfe::nfse {

namespace {

using K = TZAZiTipoCampo;

// One text element of an address group: tag, sizes, occurrence and its field.
struct GiapEndereco {
  const char* tag;
  int min, max, occ;
  std::string TEndereco::*campo;
};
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
const GiapValor kGiapValores[] = {{"cofins", &TValores::ValorCofins},
                                  {"csll", &TValores::ValorCsll},
                                  {"deducaoMaterial", &TValores::ValorDeducoes},
                                  {"descontoIncondicional", &TValores::DescontoIncondicionado},
                                  {"inss", &TValores::ValorInss},
                                  {"ir", &TValores::ValorIr}};

std::int64_t giapInteiro(const std::string& s) {
  const std::string d = digitsOf(s);
  return d.empty() ? 0 : std::strtoll(d.substr(0, 18).c_str(), nullptr, 10);
}

}  // namespace

void TNFSeW_Giap::Configuracao() {
  TNFSeWClass::Configuracao();
  FormatoAliq = provider_.ConfigGeral().Params.TemParametro("Aliquota4Casas") ? K::tcDe4 : K::tcDe2;
}

bool TNFSeW_Giap::GerarXml() {
  Configuracao();
  Opcoes.DecimalChar = '.';
  clearAlerts();
  document_.clear();
  XmlElement raiz = document_.createRoot("notaFiscal", "");
  NFSe.InfID.ID = digitsOf(NFSe.IdentificacaoRps.Numero) + NFSe.IdentificacaoRps.Serie;
  raiz.append(GerarDadosPrestador());
  raiz.append(GerarDadosServico());
  raiz.append(GerarDadosTomador());
  raiz.append(GerarDetalheServico());
  return true;
}

ZERUdOveRuzize::XmlElement TNFSeW_Giap::GerarDadosPrestador() {
  XmlElement e = CriarElemento("dadosPrestador");
  // The RPS's date, else the note's.
  const core::DateTime data = NFSe.DataEmissaoRps.dayNumber() != 0 ? NFSe.DataEmissaoRps : NFSe.DataEmissao;
  campo(e, K::tcDatVcto, "#1", "dataEmissao", 1, 21, 1, data);
  campo(e, K::tcStr, "#2", "im", 1, 11, 1, NFSe.Prestador.IdentificacaoPrestador.InscricaoMunicipal);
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
  for (const GiapEndereco& l : kGiapServico) campo(e, K::tcStr, "#8", l.tag, l.min, l.max, l.occ, en.*l.campo);
  return e;
}

ZERUdOveRuzize::XmlElement TNFSeW_Giap::GerarDadosTomador() {
  XmlElement e = CriarElemento("dadosTomador");
  const TDadosTomador& t = NFSe.Tomador;
  const TEndereco& en = t.Endereco;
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
  campo(e, K::tcStr, "#9", "tipoDoc", 1, 1, 1, std::string(doc.size() == 11 ? "F" : "J"));
  campo(e, K::tcStr, "#9", "uf", 1, 2, 1, en.UF);
  return e;
}

ZERUdOveRuzize::XmlElement TNFSeW_Giap::GerarDetalheServico() {
  XmlElement e = CriarElemento("detalheServico");
  const TValores& v = NFSe.Servico.Valores;
  for (const GiapValor& l : kGiapValores) campo(e, K::tcDe2, "#10", l.tag, 1, 15, 1, v.*l.campo);
  campo(e, K::tcStr, "#10", "issRetido", 1, 1, 1, provider_.SituacaoTributariaToStr(v.IssRetido));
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
  campo(e, K::tcInt, "#11", "codigo", 1, 4, 1, giapInteiro(s.ItemListaServico));
  campo(e, K::tcStr, "#11", "descricao", 1, 4000, 1, TrocarQuebraLinha(s.Discriminacao), "", false);
  campo(e, K::tcDe2, "#11", "valor", 1, 15, 1, s.Valores.ValorServicos);
  return e;
}

}  // namespace orvane::dfe::nfse
