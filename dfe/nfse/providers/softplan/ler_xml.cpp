#include "dfe/nfse/providers/softplan/ler_xml.h"

#include <cmath>

#include "core/text.h"
#include "dfe/common/errors.h"
#include "dfe/nfse/model/dinheiro.h"
#include "dfe/nfse/provider/provider.h"

namespace orvane::dfe::nfse {

namespace {
using SO = platform::dfe::XmlElement;
SO soFilho(SO e, std::string_view nome) {
  if (!e) return {};
  for (SO c = e.firstChild(); c; c = c.nextSibling()) {
    std::string n = c.name();
    if (n.find(':') != std::string::npos) n = n.substr(n.find(':') + 1);
    if (n == nome) return c;
  }
  return {};
}
}  // namespace

std::string TNFSeR_SoftPlan::quebras(const std::string& s) const {
  return FpQuebradeLinha.empty() ? s : core::replaceAll(s, FpQuebradeLinha, "\r\n");
}

bool TNFSeR_SoftPlan::LerXml() {
  FpQuebradeLinha = provider_.ConfigGeral().QuebradeLinha;
  if (core::trimControl(Arquivo).empty()) throw EZAZiDFeException("Arquivo xml não carregado.");
  CarregarIniParamsTab();
  const TtpXML tipo = Arquivo.find("xmlNfpse") != std::string::npos ? TtpXML::txmlNFSe : TtpXML::txmlRPS;
  platform::dfe::XmlDocument d = CarregarDocumento();
  tpXML = NFSe.tpXML = tipo;
  if (!d.root()) throw EZAZiDFeException("Arquivo xml vazio.");
  const bool r = tipo == TtpXML::txmlNFSe ? LerXmlNfse(d.root()) : LerXmlRps(d.root());
  LerItensDaDiscriminacao(NFSe.Servico.Discriminacao);
  return r;
}

void TNFSeR_SoftPlan::LerItensServico(XmlElement raiz) {
  SO g = soFilho(raiz, "itensServico");
  if (!g) return;
  // More items than a note holds refuse the text before any is taken.
  const std::vector<SO> lidos = Repetidos(g, "itemServico", kMaxItensServico);
  auto& itens = NFSe.Servico.ItemServico;
  itens.Clear();
  for (SO e : lidos) {
    auto& it = itens.New();
    // The document carries the rate as a fraction (0.0250); the note holds it in per cent,
    // as the writer takes it (2.5).
    it.Aliquota = std::round(Decimal(e, "aliquota") * 1e6) / 1e4;
    it.BaseCalculo = Decimal(e, "baseCalculo");
    it.CodigoCnae = Texto(e, "codigoCNAE");
    it.CodServ = Texto(e, "cst");
    it.idCnae = Texto(e, "idCNAE");
    it.Quantidade = Decimal(e, "quantidade");
    it.ValorTotal = Decimal(e, "valorTotal");
    it.ValorUnitario = Decimal(e, "valorUnitario");
    const std::string cnae = Texto(e, "descricaoCNAE");
    const std::string servico = Texto(e, "descricaoServico");
    it.Descricao = cnae.empty() && it.CodigoCnae.empty()
                       ? quebras(servico)
                       : quebras("(" + it.CodigoCnae + " - " + cnae + ")" + FpQuebradeLinha + servico);
  }
}

bool TNFSeR_SoftPlan::LerXmlNfse(XmlElement r) {
  TNFSe& n = NFSe;
  TValores& v = n.Servico.Valores;
  n.Numero = Texto(r, "numeroSerie");
  n.CodigoVerificacao = Texto(r, "codigoVerificacao");
  n.DataEmissao = Data(r, "dataEmissao");
  n.NfseCancelamento.DataHora = Data(r, "dataCancelamento");
  n.MotivoCancelamento = Texto(r, "motivoCancelamento");
  if (n.NfseCancelamento.DataHora.dayNumber() != 0) n.SituacaoNfse = TStatusNFSe::snCancelado;
  n.Servico.CFPS = Texto(r, "cfps");
  n.Situacao = Inteiro(r, "statusNFPSe");
  v.BaseCalculo = Decimal(r, "baseCalculo");
  v.ValorIss = Decimal(r, "valorISSQN");
  v.ValorServicos = Decimal(r, "valorTotalServicos");
  TDadosPrestador& p = n.Prestador;
  p.IdentificacaoPrestador.CpfCnpj = Texto(r, "cnpjPrestador");
  p.IdentificacaoPrestador.InscricaoMunicipal = Texto(r, "inscricaoMunicipalPrestador");
  p.RazaoSocial = Texto(r, "razaoSocialPrestador");
  p.Endereco.Endereco = Texto(r, "logradouroPrestador");
  p.Endereco.Bairro = Texto(r, "bairroPrestador");
  p.Endereco.xMunicipio = Texto(r, "nomeMunicipioPrestador");
  p.Endereco.CEP = Texto(r, "codigoPostalPrestador");
  p.Endereco.UF = Texto(r, "ufPrestador");
  p.Contato.Email = Texto(r, "emailPrestador");
  p.Contato.Telefone = Texto(r, "telefonePrestador");
  n.IdentificacaoRps.Numero = Texto(r, "identificacao");
  TDadosTomador& t = n.Tomador;
  t.IdentificacaoTomador.CpfCnpj = Texto(r, "identificacaoTomador");
  t.IdentificacaoTomador.InscricaoMunicipal = Texto(r, "inscricaoMunicipalTomador");
  t.RazaoSocial = Texto(r, "razaoSocialTomador");
  t.Endereco.Endereco = Texto(r, "logradouroTomador");
  t.Endereco.Numero = Texto(r, "numeroEnderecoTomador");
  t.Endereco.Complemento = Texto(r, "complementoEnderecoTomador");
  t.Endereco.Bairro = Texto(r, "bairroTomador");
  t.Endereco.CodigoMunicipio = Texto(r, "codigoMunicipioTomador");
  t.Endereco.xMunicipio = Texto(r, "nomeMunicipioTomador");
  t.Endereco.CEP = Texto(r, "codigoPostalTomador");
  t.Endereco.UF = Texto(r, "ufTomador");
  t.Endereco.CodigoPais = Inteiro(r, "paisTomador");
  t.Contato.Email = Texto(r, "emailTomador");
  t.Contato.Telefone = Texto(r, "telefoneTomador");
  // An XML boolean; absent is production. Another text is no environment: taken for
  // production it would pass a test note for a valid one.
  const std::string homologacao = core::lowerAscii(Texto(r, "homologacao"));
  if (!homologacao.empty() && homologacao != "true" && homologacao != "false" && homologacao != "1" &&
      homologacao != "0")
    RecusarCodigo(Texto(r, "homologacao"), "homologacao");
  n.Producao = homologacao == "true" || homologacao == "1" ? TnfseSimNao::snNao : TnfseSimNao::snSim;
  LerItensServico(r);
  n.OutrasInformacoes = quebras(Texto(r, "dadosAdicionais"));
  // The ISS counts as withheld only when the note says it is.
  v.ValorIssRetido = v.IssRetido == TnfseSituacaoTributaria::stRetencao ? v.ValorIss : 0;
  // Worked in money, not in binary fractions.
  v.ValorLiquidoNfse = restoDinheiro(v.ValorServicos, {v.ValorIssRetido});
  v.ValorTotalNotaFiscal = v.ValorServicos;
  LerCampoLink();
  return true;
}

bool TNFSeR_SoftPlan::LerXmlRps(XmlElement r) {
  TNFSe& n = NFSe;
  TValores& v = n.Servico.Valores;
  TDadosTomador& t = n.Tomador;
  t.Endereco.Bairro = Texto(r, "bairroTomador");
  v.BaseCalculo = Decimal(r, "baseCalculo");
  n.Servico.CFPS = Texto(r, "cfps");
  t.Endereco.CodigoMunicipio = Texto(r, "codigoMunicipioTomador");
  t.Endereco.CEP = Texto(r, "codigoPostalTomador");
  t.Endereco.Complemento = Texto(r, "complementoEnderecoTomador");
  n.OutrasInformacoes = quebras(Texto(r, "dadosAdicionais"));
  n.DataEmissao = Data(r, "dataEmissao");
  t.Contato.Email = Texto(r, "emailTomador");
  n.IdentificacaoRps.Numero = Texto(r, "identificacao");
  t.IdentificacaoTomador.CpfCnpj = Texto(r, "identificacaoTomador");
  t.IdentificacaoTomador.InscricaoMunicipal = Texto(r, "inscricaoMunicipalTomador");
  LerItensServico(r);
  t.Endereco.Endereco = Texto(r, "logradouroTomador");
  t.Endereco.xMunicipio = Texto(r, "nomeMunicipioTomador");
  t.Endereco.Numero = Texto(r, "numeroEnderecoTomador");
  t.Endereco.xPais = Texto(r, "paisTomador");
  t.RazaoSocial = Texto(r, "razaoSocialTomador");
  t.Contato.Telefone = Texto(r, "telefoneTomador");
  t.Endereco.UF = Texto(r, "ufTomador");
  v.ValorIss = Decimal(r, "valorISSQN");
  v.ValorServicos = Decimal(r, "valorTotalServicos");
  return true;
}

}  // namespace orvane::dfe::nfse
