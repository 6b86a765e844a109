#include "dfe/nfse/providers/giap/ler_xml.h"

#include "core/currency.h"
#include "core/text.h"
#include "dfe/common/errors.h"
#include "dfe/common/xmlwriter.h"
#include "dfe/nfse/codes/arquivos.h"
#include "dfe/nfse/model/dinheiro.h"
#include "dfe/nfse/provider/provider.h"

namespace orvane::dfe::nfse {

std::string TNFSeR_Giap::TrocarQuebra(const std::string& s) const {
  return quebraLinha_.empty() ? s : core::replaceAll(s, quebraLinha_, "\r\n");
}

bool TNFSeR_Giap::LerXml() {
  quebraLinha_ = provider_.ConfigGeral().QuebradeLinha;
  if (core::trimControl(Arquivo).empty()) throw EZAZiDFeException("Arquivo xml não carregado.");
  CarregarIniParamsTab();
  platform::dfe::XmlDocument d = CarregarDocumento();
  if (!d.root()) throw EZAZiDFeException("Arquivo xml vazio.");
  tpXML = Arquivo.find("notaFiscal") != std::string::npos ? TtpXML::txmlNFSe : TtpXML::txmlRPS;
  NFSe.tpXML = tpXML;
  const bool r = LerXmlNfse(d.root());
  LerItensDaDiscriminacao(NFSe.Servico.Discriminacao);
  return r;
}

bool TNFSeR_Giap::LerXmlNfse(XmlElement raiz) {
  NFSe.SituacaoNfse = TStatusNFSe::snNormal;
  if (XmlElement g = Grupo(raiz, "dadosPrestador")) LerDadosPrestador(g);
  NFSe.InfID.ID = digitsOf(NFSe.Numero);
  if (XmlElement g = Grupo(raiz, "dadosServico")) LerDadosServico(g);
  if (XmlElement g = Grupo(raiz, "dadosTomador")) LerDadosTomador(g);
  if (XmlElement g = Grupo(raiz, "detalheServico")) LerDetalheServico(g);
  return true;
}

void TNFSeR_Giap::LerDadosPrestador(XmlElement no) {
  NFSe.DataEmissao = NFSe.Competencia = DataDiaMesAno(no, "dataEmissao");
  NFSe.Numero = Texto(no, "numeroNota");
  NFSe.IdentificacaoRps.Numero = Texto(no, "numeroRps");
  NFSe.IdentificacaoRps.Serie.clear();
  NFSe.IdentificacaoRps.Tipo = TTipoRPS::trRPS;
  NFSe.CodigoVerificacao = Texto(no, "codigoVerificacao");
  NFSe.Link = Texto(no, "link");
  NFSe.Prestador.IdentificacaoPrestador.InscricaoMunicipal = Texto(no, "im");
}

void TNFSeR_Giap::LerDadosServico(XmlElement no) {
  TEndereco& e = NFSe.Servico.Endereco;
  e.Endereco = Texto(no, "logradouro");
  e.Numero = Texto(no, "numero");
  e.Bairro = Texto(no, "bairro");
  e.Complemento = Texto(no, "complemento");
  e.xMunicipio = Texto(no, "cidade");
  e.UF = Texto(no, "uf");
  e.CEP = Texto(no, "cep");
  e.xPais = Texto(no, "pais");
}

void TNFSeR_Giap::LerDadosTomador(XmlElement no) {
  TDadosTomador& t = NFSe.Tomador;
  t.RazaoSocial = Texto(no, "nomeTomador");
  t.IdentificacaoTomador.CpfCnpj = Texto(no, "documento");
  t.IdentificacaoTomador.InscricaoEstadual = Texto(no, "ie");
  t.IdentificacaoTomador.InscricaoMunicipal.clear();
  TEndereco& e = t.Endereco;
  e.Endereco = Texto(no, "logradouro");
  e.Numero = Texto(no, "numero");
  e.Complemento = Texto(no, "complemento");
  e.Bairro = Texto(no, "bairro");
  e.xMunicipio = Texto(no, "cidade");
  e.UF = Texto(no, "uf");
  e.CEP = Texto(no, "cep");
  e.TipoLogradouro.clear();
  e.TipoBairro.clear();
  e.CodigoMunicipio = "0";
  t.Contato.Email = Texto(no, "email");
  t.Contato.Telefone.clear();
}

void TNFSeR_Giap::LerDetalheServico(XmlElement no) {
  TValores& v = NFSe.Servico.Valores;
  bool ok = true;
  v.Aliquota = Decimal(no, "Aliquota");
  v.ValorPis = Decimal(no, "pisPasep");
  v.ValorCofins = Decimal(no, "cofins");
  v.ValorInss = Decimal(no, "inss");
  v.ValorIr = Decimal(no, "ir");
  v.ValorCsll = Decimal(no, "csll");
  v.ValorDeducoes = Decimal(no, "deducaoMaterial");
  v.DescontoIncondicionado = Decimal(no, "descontoIncondicional");
  v.IssRetido = provider_.StrToSituacaoTributaria(ok, Texto(no, "issRetido"));
  v.AliquotaPis = v.AliquotaCofins = v.AliquotaInss = v.AliquotaIr = v.AliquotaCsll = 0;
  // The derived amounts are worked in money, not in binary fractions.
  using core::Currency;
  auto m = [](double x) { return dinheiro(x); };
  v.RetencoesFederais = (m(v.ValorPis) + m(v.ValorCofins) + m(v.ValorInss) + m(v.ValorIr) + m(v.ValorCsll)).toDouble();
  NFSe.OutrasInformacoes = TrocarQuebra(Texto(no, "obs"));
  // The document carries the totals in one item: a second one refuses it.
  if (XmlElement i = Grupo(no, "item")) LerItem(i);
  const Currency servicos = m(v.ValorServicos);
  const Currency descontos = m(v.DescontoCondicionado) + m(v.DescontoIncondicionado);
  v.ValorIss = servicos.times(v.Aliquota / 100).toDouble();
  v.ValorLiquidoNfse = (servicos - (m(v.ValorDeducoes) + descontos + m(v.ValorIssRetido))).toDouble();
  v.BaseCalculo = v.ValorLiquidoNfse;
  v.ValorTotalNotaFiscal = (servicos - descontos).toDouble();
}

void TNFSeR_Giap::LerItem(XmlElement no) {
  TDadosServico& s = NFSe.Servico;
  s.CodigoCnae = Texto(no, "cnae");
  s.ItemListaServico = Texto(no, "codigo");
  // Giap's documents take their item description from the installation's own
  // service list file, whatever the component's setting, by the code as written.
  s.xItemListaServico = ObterDescricaoServicoArquivo(s.ItemListaServico);
  s.Discriminacao = TrocarQuebra(Texto(no, "descricao"));
  s.Valores.Aliquota = Decimal(no, "aliquota");
  s.Valores.ValorServicos = Decimal(no, "valor");
}

}  // namespace orvane::dfe::nfse
