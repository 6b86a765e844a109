#include "dfe/nfse/providers/softplan/gravar_xml.h"

#include "core/text.h"
#include "dfe/nfse/provider/provider.h"

namespace orvane::dfe::nfse {

namespace {
using K = TZAZiTipoCampo;
}  // namespace

bool TNFSeW_SoftPlan::GerarXml() {
  Configuracao();
  Opcoes.DecimalChar = '.';
  Opcoes.SuprimirDecimais = false;
  clearAlerts();
  document_.clear();
  NFSe.InfID.ID = NFSe.IdentificacaoRps.Numero;
  return NFSe.NfseSubstituida.empty() ? GerarXmlRps() : GerarXmlSubstituta();
}

void TNFSeW_SoftPlan::GerarItensServico(XmlElement raiz, bool curto) {
  XmlElement g = raiz.addChild("itensServico");
  const auto& itens = NFSe.Servico.ItemServico;
  for (std::size_t i = 0; i < itens.Count(); ++i) {
    const auto& it = itens[i];
    XmlElement e = g.addChild("itemServico");
    if (curto) {
      campo(e, K::tcStr, "#i4", "descricaoServico", 0, 1500, 1, it.Descricao);
      continue;
    }
    campo(e, K::tcDe4, "#i1", "aliquota", 1, 6, 1, it.Aliquota / 100);
    campo(e, K::tcDe4, "#i2", "baseCalculo", 1, 15, 1, it.BaseCalculo);
    campo(e, K::tcStr, "#i3", "cst", 1, 5, 1, it.CodServ);
    campo(e, K::tcStr, "#i4", "descricaoServico", 0, 1500, 1, it.Descricao);
    campo(e, K::tcStr, "#i5", "idCNAE", 0, 5, 1, it.idCnae.empty() ? it.CodigoCnae : it.idCnae);
    campo(e, K::tcDe2, "#i6", "quantidade", 1, 8, 1, it.Quantidade);
    campo(e, K::tcDe4, "#i7", "valorTotal", 1, 15, 1, it.ValorTotal);
    campo(e, K::tcDe4, "#i8", "valorUnitario", 1, 15, 1, it.ValorUnitario);
  }
}

bool TNFSeW_SoftPlan::GerarXmlRps() {
  XmlElement r = document_.createRoot("xmlProcessamentoNfpse", "");
  const TNFSe& n = NFSe;
  const TDadosTomador& t = n.Tomador;
  const TValores& v = n.Servico.Valores;
  campo(r, K::tcStr, "#1", "bairroTomador", 0, 60, 1, t.Endereco.Bairro);
  campo(r, K::tcDe2, "#2", "baseCalculo", 1, 15, 1, v.BaseCalculo);
  campo(r, K::tcStr, "#3", "cfps", 4, 4, 1, n.Servico.CFPS);
  campo(r, K::tcStr, "#4", "codigoMunicipioTomador", 7, 7, 0, t.Endereco.CodigoMunicipio);
  campo(r, K::tcStr, "#5", "codigoPostalTomador", 8, 8, 1, t.Endereco.CEP);
  campo(r, K::tcStr, "#6", "complementoEnderecoTomador", 1, 30, 0, t.Endereco.Complemento);
  campo(r, K::tcStr, "#7", "dadosAdicionais", 0, 600, 0, n.OutrasInformacoes);
  campo(r, K::tcDat, "#8", "dataEmissao", 1, 10, 1, n.DataEmissao);
  campo(r, K::tcStr, "#9", "emailTomador", 6, 500, 1, t.Contato.Email);
  campo(r, K::tcStr, "#10", "identificacao", 1, 10, 1, n.InfID.ID);
  campo(r, K::tcStr, "#11", "identificacaoTomador", 0, 20, 1, digitsOf(t.IdentificacaoTomador.CpfCnpj));
  campo(r, K::tcStr, "#12", "inscricaoMunicipalTomador", 0, 30, 0, t.IdentificacaoTomador.InscricaoMunicipal);
  GerarItensServico(r, false);
  campo(r, K::tcStr, "#13", "logradouroTomador", 0, 60, 1, t.Endereco.Endereco);
  campo(r, K::tcStr, "#14", "nomeMunicipioTomador", 0, 60, 0, t.Endereco.xMunicipio);
  campo(r, K::tcStr, "#15", "numeroAEDF", 6, 7, 1, ChaveAutoriz);
  campo(r, K::tcStr, "#16", "numeroEnderecoTomador", 0, 9, 0, t.Endereco.Numero);
  campo(r, K::tcInt, "#17", "paisTomador", 0, 9, 0, static_cast<std::int64_t>(t.Endereco.CodigoPais));
  campo(r, K::tcStr, "#18", "razaoSocialTomador", 0, 80, 1, t.RazaoSocial);
  campo(r, K::tcStr, "#19", "telefoneTomador", 0, 10, 0, digitsOf(t.Contato.Telefone));
  campo(r, K::tcStr, "#20", "ufTomador", 2, 2, 0, t.Endereco.UF);
  campo(r, K::tcDe2, "#21", "valorISSQN", 1, 15, 1, v.ValorIss);
  campo(r, K::tcDe2, "#22", "valorTotalServicos", 1, 15, 1, v.ValorServicos);
  return true;
}

bool TNFSeW_SoftPlan::GerarXmlSubstituta() {
  XmlElement r = document_.createRoot("xmlProcessamentoNfpseSubstituta", "");
  const TNFSe& n = NFSe;
  const TDadosTomador& t = n.Tomador;
  campo(r, K::tcStr, "#1", "bairroTomador", 0, 60, 1, t.Endereco.Bairro);
  campo(r, K::tcStr, "#5", "codigoPostalTomador", 8, 8, 1, t.Endereco.CEP);
  campo(r, K::tcStr, "#6", "complementoEnderecoTomador", 1, 30, 0, t.Endereco.Complemento);
  campo(r, K::tcStr, "#7", "dadosAdicionais", 0, 600, 0, n.OutrasInformacoes);
  campo(r, K::tcStr, "#9", "emailTomador", 6, 500, 1, t.Contato.Email);
  campo(r, K::tcStr, "#10", "identificacao", 1, 10, 1, n.InfID.ID);
  campo(r, K::tcStr, "#12", "inscricaoMunicipalTomador", 0, 30, 0, t.IdentificacaoTomador.InscricaoMunicipal);
  GerarItensServico(r, true);
  campo(r, K::tcStr, "#13", "logradouroTomador", 0, 60, 1, t.Endereco.Endereco);
  campo(r, K::tcStr, "#15", "numeroAEDF", 6, 7, 1, ChaveAutoriz);
  campo(r, K::tcStr, "#16", "numeroEnderecoTomador", 0, 9, 0, t.Endereco.Numero);
  const std::string sub = digitsOf(n.NfseSubstituida);
  campo(r, K::tcInt, "#23", "nuNotaFiscal", 0, 9, 1, static_cast<std::int64_t>(sub.empty() || sub.size() > 18 ? 0 : std::stoll(sub)));
  campo(r, K::tcStr, "#18", "razaoSocialTomador", 0, 80, 1, t.RazaoSocial);
  campo(r, K::tcStr, "#19", "telefoneTomador", 0, 10, 0, digitsOf(t.Contato.Telefone));
  return true;
}

}  // namespace orvane::dfe::nfse
