#include "dfe/nfse/providers/isscambe/ler_xml.h"

#include <cstdlib>

#include "core/currency.h"
#include "core/text.h"
#include "dfe/common/errors.h"
#include "dfe/common/xmlwriter.h"
#include "dfe/nfse/model/dinheiro.h"
#include "dfe/nfse/provider/provider.h"

namespace orvane::dfe::nfse {

namespace {

using CB = platform::dfe::XmlElement;

CB cbFilho(CB e, std::string_view nome) {
  if (!e) return {};
  for (CB c = e.firstChild(); c; c = c.nextSibling()) {
    std::string n = c.name();
    if (n.find(':') != std::string::npos) n = n.substr(n.find(':') + 1);
    if (n == nome) return c;
  }
  return {};
}

// A group the mirror gives once, given twice, is two readings of one NFS-e (two
// amounts, two takers): which one the city meant cannot be told, so the mirror is
// refused naming the group rather than its first copy being read.
CB cbGrupo(CB e, std::string_view nome) {
  CB achado;
  if (!e) return achado;
  for (CB c = e.firstChild(); c; c = c.nextSibling()) {
    std::string n = c.name();
    if (n.find(':') != std::string::npos) n = n.substr(n.find(':') + 1);
    if (n != nome) continue;
    if (achado)
      throw EZAZiException("O grupo " + std::string(nome) + " de " + e.name() +
                           " aparece mais de uma vez; o leiaute o admite uma só vez.");
    achado = c;
  }
  return achado;
}

}  // namespace

std::string TNFSeR_ISSCambe::quebras(const std::string& s) const {
  return FpQuebradeLinha.empty() ? s : core::replaceAll(s, FpQuebradeLinha, "\r\n");
}

void TNFSeR_ISSCambe::municipio(TEndereco& e) {
  const std::string d = digitsOf(e.CodigoMunicipio);
  std::string uf;
  ObterNomeMunicipio(d.empty() || d.size() > 7 ? 0 : std::atoi(d.c_str()), uf, e.xMunicipio);
  if (e.UF.empty()) e.UF = uf;
}

bool TNFSeR_ISSCambe::LerXml() {
  FpQuebradeLinha = provider_.ConfigGeral().QuebradeLinha;
  if (core::trimControl(Arquivo).empty()) throw EZAZiDFeException("Arquivo xml não carregado.");
  CarregarIniParamsTab();
  const TtpXML tipo = Arquivo.find("DadosNFSe") != std::string::npos ? TtpXML::txmlNFSe : TtpXML::txmlRPS;
  platform::dfe::XmlDocument d = CarregarDocumento();
  tpXML = tipo;
  NFSe.tpXML = tipo;
  if (!d.root()) throw EZAZiDFeException("Arquivo xml vazio.");
  const bool r = tipo == TtpXML::txmlNFSe ? LerXmlNfse(d.root()) : LerXmlRps(d.root());
  LerItensDaDiscriminacao(NFSe.Servico.Discriminacao);
  return r;
}

bool TNFSeR_ISSCambe::LerXmlRps(XmlElement) { return true; }

bool TNFSeR_ISSCambe::LerXmlNfse(XmlElement raiz) {
  CB nfse = cbFilho(cbFilho(cbFilho(cbFilho(raiz, "ListaDadosNFSeInfo"), "DadosNFSe"), "EspelhoXML"), "NFSe");
  if (!nfse) return true;
  // Every group is looked up before any is read, so a refused mirror changes nothing.
  const CB identificacao = cbGrupo(nfse, "identificacaoNFSe"), substituicao = cbGrupo(nfse, "substituicaoNFSe");
  const CB dados = cbGrupo(nfse, "dadosNFSe"), demais = cbGrupo(nfse, "demaisDados");
  const CB prestador = cbGrupo(dados, "dadosPrestador"), tomador = cbGrupo(dados, "dadosTomador");
  if (identificacao) LerIdentificacao(identificacao);
  if (substituicao) {
    NFSe.NfseSubstituidora = Texto(substituicao, "NFSeSubstituta");
    NFSe.NfseSubstituida = Texto(substituicao, "NFSeSubstituida");
  }
  if (prestador) LerPrestador(prestador);
  if (tomador) LerTomador(tomador);
  if (demais) LerDemaisDados(demais);
  return true;
}

void TNFSeR_ISSCambe::LerIdentificacao(XmlElement g) {
  TNFSe& n = NFSe;
  n.Numero = Texto(g, "numero");
  n.CodigoVerificacao = Texto(g, "codigoVerificacao");
  n.Link = core::replaceAll(Texto(g, "linkImpressao"), "&amp;", "&");
  n.DataEmissao = DataHora(g, "dataEmissao");
  // The month of competence from the year and the month: both absent give none; a text
  // that is no year or no month refuses the document naming the element.
  const int ano = Inteiro(g, "anoCompetencia"), mes = Inteiro(g, "mesCompetencia");
  if (ano != 0 || mes != 0) {
    if (ano < 1 || ano > 9999) throw EZAZiException("Conteúdo inválido para ano em anoCompetencia: \"" + Texto(g, "anoCompetencia") + "\"");
    if (mes < 1 || mes > 12) throw EZAZiException("Conteúdo inválido para mês em mesCompetencia: \"" + Texto(g, "mesCompetencia") + "\"");
  }
  n.Competencia = ano != 0 ? core::DateTime::fromCivil(ano, mes, 1) : core::DateTime();
  n.dhRecebimento = Relogio.agora();
  n.SituacaoNfse = Texto(g, "statusNFSe") == "CANCELADA" ? TStatusNFSe::snCancelado : TStatusNFSe::snNormal;
}

void TNFSeR_ISSCambe::LerPrestador(XmlElement g) {
  TDadosPrestador& p = NFSe.Prestador;
  p.IdentificacaoPrestador.InscricaoMunicipal = Texto(g, "prestadorCMC");
  p.IdentificacaoPrestador.CpfCnpj = Texto(g, "prestadorCNPJ");
  p.RazaoSocial = Texto(g, "prestadorRazaoSocial");
  p.NomeFantasia = Texto(g, "prestadorNomeFantasia");
  TEndereco& e = p.Endereco;
  e.Endereco = Texto(g, "prestadorLogradouro");
  e.Numero = Texto(g, "prestadorNumero");
  e.Complemento = Texto(g, "prestadorComplemento");
  e.Bairro = Texto(g, "prestadorBairro");
  e.CEP = Texto(g, "prestadorCEP");
  e.CodigoMunicipio = Texto(g, "prestadorMunicipio");
  e.UF = Texto(g, "prestadorUF");
  municipio(e);
  p.Contato.Telefone = Texto(g, "prestadorTelefone");
  p.Contato.Email = Texto(g, "prestadorEmail");
}

void TNFSeR_ISSCambe::LerTomador(XmlElement g) {
  TDadosTomador& t = NFSe.Tomador;
  bool ok = true;
  t.IdentificacaoTomador.Tipo = provider_.StrToTipoPessoa(ok, Texto(g, "tipoTomador"));
  t.IdentificacaoTomador.CpfCnpj = Texto(g, "tomadorCPFCNPJ");
  t.IdentificacaoTomador.InscricaoEstadual = Texto(g, "tomadorInscricaoEstadual");
  t.IdentificacaoTomador.InscricaoMunicipal = Texto(g, "tomadorCMC");
  t.RazaoSocial = Texto(g, "tomadorRazaoSocial");
  TEndereco& e = t.Endereco;
  e.Endereco = Texto(g, "tomadorLogradouro");
  e.Numero = Texto(g, "tomadorNumero");
  e.Complemento = Texto(g, "tomadorComplemento");
  e.Bairro = Texto(g, "tomadorBairro");
  e.CEP = Texto(g, "tomadorCEP");
  e.CodigoMunicipio = Texto(g, "tomadorMunicipio");
  e.UF = Texto(g, "tomadorUF");
  e.CodigoPais = Inteiro(g, "tomadorPais");
  municipio(e);
  t.Contato.Email = Texto(g, "tomadorEmail");
}

void TNFSeR_ISSCambe::LerDemaisDados(XmlElement g) {
  TNFSe& n = NFSe;
  TValores& v = n.Servico.Valores;
  n.OptanteSimplesNacional = Texto(g, "optanteSimplesNacional") == "true" ? TnfseSimNao::snSim : TnfseSimNao::snNao;
  n.IncentivadorCultural = Texto(g, "incentivoFiscal") == "true" ? TnfseSimNao::snSim : TnfseSimNao::snNao;
  n.Servico.ItemListaServico = NormatizarItemListaServico(Texto(g, "servicoISS"));
  n.Servico.xItemListaServico = ObterDescricaoServico(n.Servico.ItemListaServico);
  n.Servico.Discriminacao = quebras(Texto(g, "servicoDiscriminacao"));
  n.ValoresNfse.ValorLiquidoNfse = Decimal(g, "servicoValor");
  n.ValoresNfse.BaseCalculo = Decimal(g, "valorBaseCalculo");
  n.ValoresNfse.Aliquota = Decimal(g, "aliquota") * 100;
  n.ValoresNfse.ValorIss = Decimal(g, "valorISS");
  v.ValorDeducoes = Decimal(g, "valorDeducao");
  v.ValorServicos = n.ValoresNfse.ValorLiquidoNfse;
  v.BaseCalculo = n.ValoresNfse.BaseCalculo;
  v.Aliquota = n.ValoresNfse.Aliquota;
  v.ValorIss = n.ValoresNfse.ValorIss;
  v.ValorIr = Decimal(g, "valorIR");
  v.ValorPis = Decimal(g, "valorPIS");
  v.ValorCofins = Decimal(g, "valorCOFINS");
  v.ValorCsll = Decimal(g, "valorCSLL");
  v.ValorInss = Decimal(g, "valorINSS");
  // Only "false" says not withheld: the flag left out is a withheld ISS, as the city reads it.
  const std::string retido = Texto(g, "ISSRetido");
  v.IssRetido = retido == "false" ? TnfseSituacaoTributaria::stNormal : TnfseSituacaoTributaria::stRetencao;
  // Read into the note that sent its RPS withheld, an NFS-e the city did not withhold
  // keeps no withheld ISS of the note's.
  if (v.IssRetido == TnfseSituacaoTributaria::stNormal) v.ValorIssRetido = 0;
  // The derived amounts are worked in money, not in binary fractions.
  using core::Currency;
  auto m = [](double x) { return dinheiro(x); };
  v.RetencoesFederais = (m(v.ValorPis) + m(v.ValorCofins) + m(v.ValorInss) + m(v.ValorIr) + m(v.ValorCsll)).toDouble();
  v.ValorLiquidoNfse = Decimal(g, "valorLiquidoNFSe");
  v.ValorTotalNotaFiscal = (m(v.ValorServicos) - m(v.DescontoCondicionado) - m(v.DescontoIncondicionado)).toDouble();
  n.Servico.CodigoMunicipio = Texto(g, "municipioPrestacao");
  n.Servico.MunicipioIncidencia = Inteiro(g, "municipioIncidencia");
  n.OutrasInformacoes = quebras(Texto(g, "outrasInformacoes"));
  bool ok = true;
  n.SituacaoTrib = provider_.StrToSituacaoTrib(ok, Texto(g, "ISSDevido"));
  n.OrgaoGerador.CodigoMunicipio = Texto(g, "municipioOrgaoGerador");
  n.OrgaoGerador.Uf = Texto(g, "UFOrgaoGerador");
}

}  // namespace orvane::dfe::nfse
