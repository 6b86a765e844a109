/*
 * Fills the document model from a stored XML. LerXml loads the text, tells a note object from any
 * other document by its root name, passes the root to LerXmlRps or LerXmlNfse and at the end looks
 * for items in the service description. LerXmlRps reads the note's values and goes on to
 * LerTomador and LerEnderecoTomador, which leave the model untouched when their group is absent.
 */
#include "dfe/nfse/providers/egoverneiss/ler_xml.h"

#include "core/text.h"
#include "dfe/common/errors.h"
#include "dfe/nfse/model/dinheiro.h"
#include "dfe/nfse/provider/provider.h"

namespace orvane::dfe::nfse {

bool TNFSeR_eGoverneISS::LerXml() {
  // Set before the root is read, because LerXmlRps needs it to restore line breaks.
  quebraLinha_ = provider_.ConfigGeral().QuebradeLinha;
  if (core::trimControl(Arquivo).empty()) throw EZAZiDFeException("Arquivo xml não carregado.");
  CarregarIniParamsTab();
  platform::dfe::XmlDocument d = CarregarDocumento();
  if (!d.root()) throw EZAZiDFeException("Arquivo xml vazio.");
  XmlElement raiz = d.root();
  // The note object under any of the names the messages give it is an RPS.
  const std::string nome = raiz.name();
  const bool rps = nome == "NotaFiscal" || nome == "NotaFiscal_RTC" || nome == "NotaFiscalLote_RTC_DTO";
  tpXML = rps ? TtpXML::txmlRPS : TtpXML::txmlNFSe;
  NFSe.tpXML = tpXML;
  const bool r = rps ? LerXmlRps(raiz) : LerXmlNfse(raiz);
  LerItensDaDiscriminacao(NFSe.Servico.Discriminacao);
  return r;
}

bool TNFSeR_eGoverneISS::LerXmlNfse(XmlElement) {
  LerCampoLink();
  return true;
}

bool TNFSeR_eGoverneISS::LerXmlRps(XmlElement r) {
  if (!r) return true;
  // "true" is the writer's homologation.
  NFSe.Producao = Texto(r, "Homologacao") == "true" ? TnfseSimNao::snNao : TnfseSimNao::snSim;
  const std::string info = Texto(r, "InformacoesAdicionais");
  // With "|" as the configured mark, "a|b" comes back as two lines; with no mark there is nothing
  // to look for and the text stays as read.
  NFSe.OutrasInformacoes = quebraLinha_.empty() ? info : core::replaceAll(info, quebraLinha_, "\r\n");
  TDadosServico& s = NFSe.Servico;
  TValores& v = s.Valores;
  s.CodigoTributacaoMunicipio = Texto(r, "Atividade");
  v.Aliquota = Decimal(r, "Aliquota");
  v.ValorServicos = Decimal(r, "Valor");
  v.ValorCsll = Decimal(r, "ValorCSLL");
  v.ValorCofins = Decimal(r, "ValorCOFINS");
  v.ValorDeducoes = Decimal(r, "ValorDeducao");
  v.ValorInss = Decimal(r, "ValorINSS");
  v.ValorIr = Decimal(r, "ValorIR");
  v.OutrasRetencoes = Decimal(r, "ValorOutrosImpostos");
  v.ValorPis = Decimal(r, "ValorPisPasep");
  // This total is computed, not read, so the five values must be set before it. PIS 6.50, COFINS
  // 30.00, INSS 0, IR 15.00 and CSLL 10.00 give 61.50; OutrasRetencoes stays out.
  v.RetencoesFederais = somaDinheiro({v.ValorPis, v.ValorCofins, v.ValorInss, v.ValorIr, v.ValorCsll});
  // The place of service is the service's address: the provider's own stays as it is.
  TEndereco& p = NFSe.Servico.Endereco;
  p.Endereco = Texto(r, "EnderecoPrestacaoServico");
  p.CEP = Texto(r, "CEPPrestacaoServico");
  p.xMunicipio = Texto(r, "CidadePrestacaoServico");
  p.UF = Texto(r, "EstadoPrestacaoServico");
  LerTomador(r);
  // Must follow LerTomador, whose address reading would otherwise overwrite the country.
  if (Texto(r, "TomadorEstrangeiro") == "false") NFSe.Tomador.Endereco.xPais = "BRASIL";
  return true;
}

void TNFSeR_eGoverneISS::LerTomador(XmlElement r) {
  XmlElement t = Grupo(r, "Tomador");
  if (!t) return;
  TDadosTomador& d = NFSe.Tomador;
  d.RazaoSocial = Texto(t, "Nome");
  d.IdentificacaoTomador.CpfCnpj = Texto(t, "CNPJ");
  // The writer emits one of the two tags, so CPF is tried when CNPJ is empty.
  if (d.IdentificacaoTomador.CpfCnpj.empty()) d.IdentificacaoTomador.CpfCnpj = Texto(t, "CPF");
  d.IdentificacaoTomador.InscricaoMunicipal = Texto(t, "InscricaoMunicipal");
  d.Contato.Email = Texto(t, "Email");
  // Joins what the writer cut: "11" and "33334444" give "1133334444".
  d.Contato.Telefone = Texto(t, "DDD") + Texto(t, "Telefone");
  LerEnderecoTomador(t);
}

void TNFSeR_eGoverneISS::LerEnderecoTomador(XmlElement t) {
  XmlElement e = Grupo(t, "Endereco");
  if (!e) return;
  TEndereco& d = NFSe.Tomador.Endereco;
  d.Bairro = Texto(e, "Bairro");
  d.CEP = Texto(e, "CEP");
  d.xMunicipio = Texto(e, "Cidade");
  d.Complemento = Texto(e, "Complemento");
  d.UF = Texto(e, "Estado");
  d.Endereco = Texto(e, "Logradouro");
  d.Numero = Texto(e, "Numero");
  d.xPais = Texto(e, "Pais");
  d.TipoLogradouro = Texto(e, "TipoLogradouro");
}

}  // namespace orvane::dfe::nfse
