/*
 * Fills an NFSe object from the Prescon page. LerXml checks that there is text, parses it and
 * hands the root to LerXmlNfse, which copies the header, provider, taker, service and totals
 * groups into the shared NFSe member. A group that is absent is skipped and leaves its fields as
 * they were. Child lookup ignores namespace prefixes, and free texts pass through quebras, which
 * depends on the line break marker LerXml loads first. The service description is split into items
 * last, once it has been read.
 */
#include "dfe/nfse/providers/prescon/ler_xml.h"

#include <cstdlib>

#include "core/text.h"
#include "dfe/common/errors.h"
#include "dfe/common/leitura.h"
#include "dfe/nfse/model/dinheiro.h"
#include "dfe/nfse/provider/provider.h"

namespace orvane::dfe::nfse {

namespace {
using PC = platform::dfe::XmlElement;
// Looks at direct children, not deeper ones, and returns the first whose name matches after any
// prefix is cut, so "ns:Totais" matches "Totais". A null element gives a null element, so a
// missing group can be tested with a plain if.
PC pcFilho(PC e, std::string_view nome) {
  if (!e) return {};
  for (PC c = e.firstChild(); c; c = c.nextSibling()) {
    std::string n = c.name();
    if (n.find(':') != std::string::npos) n = n.substr(n.find(':') + 1);
    if (n == nome) return c;
  }
  return {};
}
}  // namespace

// The second trim is needed because removing the sign can leave a blank behind: "2,5 %" becomes
// "2,5 " and then "2,5" before it is read as a decimal.
double TNFSeR_Prescon::AliquotaPrescon(const std::string& texto) {
  const std::string t = core::trimControl(core::replaceAll(core::trimControl(texto), "%", ""));
  return leitura::Decimal(t, "aliquota");
}

// Turns the configured line break marker into CR LF. With no marker configured the text comes back
// unchanged.
std::string TNFSeR_Prescon::quebras(const std::string& s) const {
  return FpQuebradeLinha.empty() ? s : core::replaceAll(s, FpQuebradeLinha, "\r\n");
}

bool TNFSeR_Prescon::LerXml() {
  // Must be set before LerXmlNfse runs, since quebras reads it for the description and the
  // remarks.
  FpQuebradeLinha = provider_.ConfigGeral().QuebradeLinha;
  if (core::trimControl(Arquivo).empty()) throw EZAZiDFeException("Arquivo xml não carregado.");
  CarregarIniParamsTab();
  platform::dfe::XmlDocument d = CarregarDocumento();
  tpXML = NFSe.tpXML = TtpXML::txmlNFSe;
  if (!d.root()) throw EZAZiDFeException("Arquivo xml vazio.");
  const bool r = LerXmlNfse(d.root());
  LerItensDaDiscriminacao(NFSe.Servico.Discriminacao);
  return r;
}

bool TNFSeR_Prescon::LerXmlNfse(XmlElement raiz) {
  // The page is accepted under either spelling of its header element. With neither, no field is
  // filled and the result is still true.
  PC cab = pcFilho(raiz, "NfeCabecario");
  if (!cab) cab = pcFilho(raiz, "NfeCabecalho");
  if (!raiz || !cab) return true;
  TNFSe& n = NFSe;
  n.Numero = Texto(cab, "numeroNota");
  // The page's issue date also serves as the period of the service.
  n.DataEmissao = n.Competencia = DataDiaMesAno(cab, "dataEmissao");
  n.CodigoVerificacao = Texto(cab, "codigoAutenticacao");
  // Any value other than "1" leaves the status as it was before the read.
  if (Texto(cab, "notacancelada") == "1") n.SituacaoNfse = TStatusNFSe::snCancelado;
  if (PC p = pcFilho(raiz, "DadosPrestador")) {
    TDadosPrestador& x = n.Prestador;
    x.RazaoSocial = x.NomeFantasia = Texto(p, "razaoSocial");
    x.IdentificacaoPrestador.CpfCnpj = Texto(p, "documento");
    x.IdentificacaoPrestador.InscricaoMunicipal = Texto(p, "im");
    x.Endereco.Endereco = Texto(p, "endereco");
    x.Endereco.Numero = Texto(p, "numero");
    x.Endereco.Complemento = Texto(p, "complemento");
    x.Endereco.Bairro = Texto(p, "bairro");
    x.Endereco.xMunicipio = Texto(p, "municipio");
    x.Endereco.UF = Texto(p, "uf");
    x.Endereco.CEP = Texto(p, "cep");
    x.Contato.Telefone = Texto(p, "tel");
    // The place of the service comes in the same group.
    TEndereco& o = n.ConstrucaoCivil.Endereco;
    // Number, complement, district, state and postal code come from the same tags as the
    // provider's address above; street, city and country have tags of their own here.
    o.Endereco = Texto(p, "logradouro");
    o.Numero = Texto(p, "numero");
    o.Complemento = Texto(p, "complemento");
    o.Bairro = Texto(p, "bairro");
    o.xMunicipio = Texto(p, "cidade");
    o.UF = Texto(p, "uf");
    o.CEP = Texto(p, "cep");
    o.xPais = Texto(p, "pais");
  }
  if (PC t = pcFilho(raiz, "DadosTomador")) {
    TDadosTomador& x = n.Tomador;
    x.RazaoSocial = x.NomeFantasia = Texto(t, "razaoSocial");
    x.IdentificacaoTomador.CpfCnpj = Texto(t, "documento");
    x.IdentificacaoTomador.InscricaoEstadual = Texto(t, "ie");
    x.Endereco.Endereco = Texto(t, "logradouro");
    x.Endereco.Numero = Texto(t, "numero");
    x.Endereco.Complemento = Texto(t, "complemento");
    x.Endereco.Bairro = Texto(t, "bairro");
    x.Endereco.xMunicipio = Texto(t, "cidade");
    x.Endereco.UF = Texto(t, "uf");
    x.Endereco.CEP = Texto(t, "cep");
    x.Contato.Email = Texto(t, "email");
  }
  TValores& v = n.Servico.Valores;
  if (PC s = pcFilho(raiz, "DetalhesServico")) {
    n.Servico.ItemListaServico = Texto(s, "codigo");
    // Looks up the code read just above, so the two assignments must keep this order.
    n.Servico.xItemListaServico = ObterDescricaoServico(n.Servico.ItemListaServico);
    n.Servico.Discriminacao = quebras(Texto(s, "descricao"));
    v.ValorServicos = Decimal(s, "valorServico");
    v.Aliquota = AliquotaPrescon(Texto(s, "aliquota"));
    v.ValorInss = Decimal(s, "inss");
    v.ValorIr = Decimal(s, "ir");
    v.ValorCsll = Decimal(s, "csll");
    v.ValorCofins = Decimal(s, "cofins");
    v.ValorPis = Decimal(s, "pispasep");
    // Summed in money, not in binary fractions.
    auto m = [](double x) { return dinheiro(x); };
    v.RetencoesFederais = (m(v.ValorPis) + m(v.ValorCofins) + m(v.ValorInss) + m(v.ValorIr) + m(v.ValorCsll)).toDouble();
    // An absent flag means not withheld.
    const std::string retido = Texto(s, "issretido");
    // Every text other than "0" and the empty one counts as withheld, so "1" gives stRetencao.
    v.IssRetido = retido.empty() || retido == "0" ? TnfseSituacaoTributaria::stNormal : TnfseSituacaoTributaria::stRetencao;
    n.OutrasInformacoes = quebras(Texto(s, "obs"));
  }
  if (PC t = pcFilho(raiz, "Totais")) {
    v.DescontoCondicionado = Decimal(t, "descontoCondicional");
    v.DescontoIncondicionado = Decimal(t, "descontoIncondicional");
    v.ValorDeducoes = Decimal(t, "valorDeducao");
    v.BaseCalculo = Decimal(t, "BaseCalculo");
    v.ValorIss = Decimal(t, "valorIss");
    v.ValorServicos = Decimal(t, "valorLiquidoNota");
    // A positive material deduction also becomes an item of its own in the deduction list, besides
    // the total in ValorDeducoes; zero adds no item.
    const double material = Decimal(t, "deducaoMaterial");
    if (material > 0) {
      auto& d = n.Servico.Deducao.New();
      d.TipoDeducao = TTipoDeducao::tdMateriais;
      d.ValorDeduzir = material;
    }
  }
  LerCampoLink();
  return true;
}

}  // namespace orvane::dfe::nfse
