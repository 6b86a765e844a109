/*
 * Fills the note model from a Siappa document. LerXml refuses blank text, chooses the NFS-e or the
 * RPS path by looking for "NFS_E_XML" anywhere in the text, and afterwards derives the service
 * items from the description on both paths. It also loads quebraLinha_ from the configuration,
 * which TrocarQuebra needs, so LerXmlNfse relies on LerXml having run first.
 */
#include "dfe/nfse/providers/siappa/ler_xml.h"

#include "core/text.h"
#include "dfe/common/errors.h"
#include "dfe/nfse/model/dinheiro.h"
#include "dfe/nfse/provider/provider.h"

namespace orvane::dfe::nfse {

// With ";" as the mark, "a;b" becomes two lines; an empty mark returns the text unchanged.
std::string TNFSeR_Siappa::TrocarQuebra(const std::string& s) const {
  return quebraLinha_.empty() ? s : core::replaceAll(s, quebraLinha_, "\r\n");
}

bool TNFSeR_Siappa::LerXml() {
  quebraLinha_ = provider_.ConfigGeral().QuebradeLinha;
  if (core::trimControl(Arquivo).empty()) throw EZAZiDFeException("Arquivo xml não carregado.");
  CarregarIniParamsTab();
  platform::dfe::XmlDocument d = CarregarDocumento();
  if (!d.root()) throw EZAZiDFeException("Arquivo xml vazio.");
  const bool nfse = Arquivo.find("NFS_E_XML") != std::string::npos;
  tpXML = nfse ? TtpXML::txmlNFSe : TtpXML::txmlRPS;
  NFSe.tpXML = tpXML;
  const bool r = nfse ? LerXmlNfse(d.root()) : LerXmlRps(d.root());
  LerItensDaDiscriminacao(NFSe.Servico.Discriminacao);
  return r;
}

// Fills nothing and reports false, which LerXml passes on to its caller.
bool TNFSeR_Siappa::LerXmlRps(XmlElement) { return false; }

void TNFSeR_Siappa::LerTomador(XmlElement reg) {
  TDadosTomador& t = NFSe.Tomador;
  t.IdentificacaoTomador.CpfCnpj = Texto(reg, "NFS_E_TOM_CPF_CNPJ");
  t.RazaoSocial = Texto(reg, "NFS_E_TOM_NOME_RSO");
  t.Endereco.TipoLogradouro = Texto(reg, "NFS_E_TOM_END_TLG");
  t.Endereco.Endereco = Texto(reg, "NFS_E_TOM_END_LOG");
  t.Endereco.Numero = Texto(reg, "NFS_E_TOM_END_NRO");
  t.Endereco.Complemento = Texto(reg, "NFS_E_TOM_END_COM");
  t.Endereco.Bairro = Texto(reg, "NFS_E_TOM_END_BAI");
  t.Endereco.CEP = Texto(reg, "NFS_E_TOM_END_CEP");
  t.Endereco.xMunicipio = Texto(reg, "NFS_E_TOM_END_CID");
  t.Endereco.UF = Texto(reg, "NFS_E_TOM_END_UF");
  t.Endereco.xPais = Texto(reg, "NFS_E_TOM_PAIS_NOM");
}

bool TNFSeR_Siappa::LerXmlNfse(XmlElement raiz) {
  XmlElement cab = raiz.child("cabecalho");
  XmlElement det = raiz.child("Detalhes_NFS_e");
  XmlElement reg = det ? det.child("Reg_NFS_E") : XmlElement();
  // A document without the header or the record still returns true, with no field filled here, so
  // true alone does not prove that a note was read.
  if (!cab || !reg) return true;
  NFSe.Prestador.IdentificacaoPrestador.CpfCnpj = Texto(cab, "Cab_CNPJ");
  NFSe.DataEmissao = NFSe.Competencia = DataDiaMesAno(reg, "NFS_E_DATA_HORA_CAD");
  NFSe.Numero = Texto(reg, "NFS_E_NRO");
  NFSe.SeriePrestacao = Texto(reg, "NFS_E_SERIE");
  NFSe.CodigoVerificacao = Texto(reg, "NFS_E_COD_VALIDACAO");
  // Only an exact "C" cancels; an empty or different status reads as normal.
  NFSe.SituacaoNfse = Texto(reg, "NFS_E_STATUS") == "C" ? TStatusNFSe::snCancelado : TStatusNFSe::snNormal;
  LerTomador(reg);
  NFSe.Servico.Discriminacao = TrocarQuebra(Texto(reg, "NFS_E_DES_DET"));
  TValores& v = NFSe.Servico.Valores;
  v.ValorServicos = Decimal(reg, "NFS_E_VLR_BRUTO");
  v.ValorIss = Decimal(reg, "NFS_E_VLR_ISSQN");
  v.BaseCalculo = Decimal(reg, "NFS_E_VLR_BASE_CALC");
  v.Aliquota = Decimal(reg, "NFS_E_ALQ_APL");
  // The net value is the gross one: 100.00 with 5.00 of ISSQN stays 100.00.
  v.ValorLiquidoNfse = v.ValorServicos;
  v.ValorTotalNotaFiscal = restoDinheiro(v.ValorServicos, {v.DescontoCondicionado, v.DescontoIncondicionado});
  NFSe.OutrasInformacoes = TrocarQuebra(Texto(reg, "NFS_E_DES_RES"));
  LerCampoLink();
  return true;
}

}  // namespace orvane::dfe::nfse
