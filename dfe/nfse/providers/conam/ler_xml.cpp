#include "dfe/nfse/providers/conam/ler_xml.h"

#include <cstdio>

#include "core/currency.h"
#include "core/text.h"
#include "dfe/common/errors.h"
#include "dfe/common/xmlwriter.h"
#include "dfe/nfse/provider/provider.h"

namespace orvane::dfe::nfse {

namespace {
using core::Currency;
Currency conamMoeda(double v) { return Currency::fromDouble(v); }
}  // namespace

std::string TNFSeR_Conam::TrocarQuebra(const std::string& s) const {
  return quebraLinha_.empty() ? s : core::replaceAll(s, quebraLinha_, "\r\n");
}

bool TNFSeR_Conam::LerXml() {
  quebraLinha_ = provider_.ConfigGeral().QuebradeLinha;
  if (core::trimControl(Arquivo).empty()) throw EZAZiDFeException("Arquivo xml não carregado.");
  CarregarIniParamsTab();
  platform::dfe::XmlDocument d = CarregarDocumento();
  if (!d.root()) throw EZAZiDFeException("Arquivo xml vazio.");
  // The returned NFS-e comes inside "Reg20"; the writer's RPS is the "Reg20Item" itself.
  const bool nfse = d.root().name() == "Reg20";
  tpXML = nfse ? TtpXML::txmlNFSe : TtpXML::txmlRPS;
  NFSe.tpXML = tpXML;
  const bool r = nfse ? LerXmlNfse(d.root()) : LerXmlRps(d.root());
  LerItensDaDiscriminacao(NFSe.Servico.Discriminacao);
  return r;
}

bool TNFSeR_Conam::LerXmlNfse(XmlElement raiz) {
  NFSe.SituacaoNfse = TStatusNFSe::snNormal;
  XmlElement n = raiz.child("Reg20Item");
  if (!n) n = raiz.child("CompNfse");
  if (!n) return true;
  TValores& v = NFSe.Servico.Valores;
  NFSe.Numero = Texto(n, "NumNf");
  NFSe.SeriePrestacao = Texto(n, "SerNf");
  if (Texto(n, "SitNf") == "2") NFSe.SituacaoNfse = TStatusNFSe::snCancelado;
  NFSe.MotivoCancelamento = Texto(n, "MotivoCncNf");
  std::string emissao = Texto(n, "DtEmi");
  if (emissao.empty()) emissao = Texto(n, "DtEmiNf");
  if (!emissao.empty()) NFSe.DataEmissao = NFSe.Competencia = DataDiaMesAno(emissao);
  NFSe.DataEmissaoRps = DataDiaMesAno(Texto(n, "DtEmiRps"));
  // An unreadable time stays empty: the reading never makes one up.
  NFSe.dhRecebimento = DataDiaMesAno(Texto(n, "DtHrGerNf"));
  NFSe.IdentificacaoRps.Numero = Texto(n, "NumRps");
  NFSe.IdentificacaoRps.Serie = Texto(n, "SerRps");
  NFSe.InfID.ID = digitsOf(NFSe.IdentificacaoRps.Numero) + NFSe.IdentificacaoRps.Serie;
  NFSe.CodigoVerificacao = Texto(n, "CodVernf");
  NFSe.OptanteSimplesNacional = Texto(n, "TipoTribPre") == "SN" ? TnfseSimNao::snSim : TnfseSimNao::snNao;
  NFSe.Prestador.RazaoSocial = Texto(n, "RazSocPre");
  NFSe.Prestador.IdentificacaoPrestador.CpfCnpj = Texto(n, "CpfCnpjPre");
  NFSe.Servico.Discriminacao = TrocarQuebra(Texto(n, "DiscrSrv"));
  NFSe.Servico.ItemListaServico = Texto(n, "CodSrv");
  NFSe.Servico.xItemListaServico = ObterDescricaoServico(NFSe.Servico.ItemListaServico);
  v.ValorIssRetido = Decimal(n, "VlIssRet");
  Currency liquido = conamMoeda(Decimal(n, "VlNFS"));
  if (v.ValorIssRetido > 0) liquido -= conamMoeda(v.ValorIssRetido);
  v.ValorLiquidoNfse = liquido.toDouble();
  v.ValorServicos = Decimal(n, "VlNFS");
  v.BaseCalculo = Decimal(n, "VlBasCalc");
  v.Aliquota = Decimal(n, "AlqIss");
  v.ValorDeducoes = Decimal(n, "VlDed");
  v.JustificativaDeducao = Texto(n, "DiscrDed");
  if (v.ValorIssRetido <= 0) {
    v.IssRetido = TnfseSituacaoTributaria::stNormal;
    v.ValorIss = Decimal(n, "VlIss");
  } else {
    v.IssRetido = TnfseSituacaoTributaria::stRetencao;
    v.ValorIss = 0;
  }
  TDadosTomador& t = NFSe.Tomador;
  t.RazaoSocial = Texto(n, "RazSocTom");
  t.IdentificacaoTomador.CpfCnpj = Texto(n, "CpfCnpjTom");
  t.Endereco.Endereco = Texto(n, "LogTom");
  t.Endereco.Numero = Texto(n, "NumEndTom");
  t.Endereco.Complemento = Texto(n, "ComplEndTom");
  t.Endereco.Bairro = Texto(n, "BairroTom");
  t.Endereco.xMunicipio = Texto(n, "MunTom");
  t.Endereco.UF = Texto(n, "SiglaUFTom");
  t.Endereco.CEP = Texto(n, "CepTom");
  v.ValorTotalNotaFiscal =
      (conamMoeda(v.ValorServicos) - conamMoeda(v.DescontoCondicionado) - conamMoeda(v.DescontoIncondicionado)).toDouble();
  LerReg30(n);
  LerCampoLink();
  return true;
}

bool TNFSeR_Conam::LerXmlRps(XmlElement raiz) {
  XmlElement n = raiz.name() == "Reg20Item" ? raiz : raiz.child("Reg20Item");
  if (!n) return true;
  TValores& v = NFSe.Servico.Valores;
  NFSe.IdentificacaoRps.Tipo = Texto(n, "TipoNFS") == "RPS" ? TTipoRPS::trRPS : TTipoRPS::trNone;
  NFSe.IdentificacaoRps.Numero = Texto(n, "NumRps");
  NFSe.IdentificacaoRps.Serie = Texto(n, "SerRps");
  if (n.child("DtEmi")) NFSe.DataEmissaoRps = DataDiaMesAno(Texto(n, "DtEmi"));
  NFSe.Servico.ItemListaServico = Texto(n, "CodSrv");
  NFSe.Servico.Discriminacao = TrocarQuebra(Texto(n, "DiscrSrv"));
  v.IssRetido = Texto(n, "RetFonte") == "NAO" ? TnfseSituacaoTributaria::stNormal : TnfseSituacaoTributaria::stRetencao;
  v.ValorServicos = Decimal(n, "VlNFS");
  v.ValorDeducoes = Decimal(n, "VlDed");
  v.BaseCalculo = Decimal(n, "VlBasCalc");
  v.Aliquota = Decimal(n, "AlqIss");
  v.ValorIss = Decimal(n, "VlIss");
  v.ValorIssRetido = Decimal(n, "VlIssRet");
  v.JustificativaDeducao = Texto(n, "DiscrDed");
  TDadosTomador& t = NFSe.Tomador;
  t.RazaoSocial = Texto(n, "RazSocTom");
  t.IdentificacaoTomador.CpfCnpj = Texto(n, "CpfCnpTom");
  t.IdentificacaoTomador.InscricaoMunicipal = Texto(n, "InscricaoMunicipal");
  t.Endereco.TipoLogradouro = Texto(n, "TipoLogtom");
  t.Endereco.Endereco = Texto(n, "LogTom");
  t.Endereco.Numero = Texto(n, "NumEndTom");
  t.Endereco.Complemento = Texto(n, "ComplEndTom");
  t.Endereco.Bairro = Texto(n, "BairroTom");
  t.Endereco.xMunicipio = Texto(n, "MunTom");
  t.Endereco.UF = Texto(n, "SiglaUFTom");
  t.Endereco.CEP = Texto(n, "CepTom");
  t.Contato.Telefone = Texto(n, "Telefone");
  t.Contato.Email = Texto(n, "Email1");
  const std::string local = Texto(n, "LogLocPre");
  NFSe.LogradouroLocalPrestacaoServico = local != t.Endereco.Endereco ? TLogradouroLocalPrestacaoServico::llpPrestador
                                                                      : TLogradouroLocalPrestacaoServico::llpTomador;
  for (const char* tag : {"Email2", "Email3"})
    if (!Texto(n, tag).empty()) NFSe.email.New().emailCC = Texto(n, tag);
  v.ValorTotalNotaFiscal =
      (conamMoeda(v.ValorServicos) - conamMoeda(v.DescontoCondicionado) - conamMoeda(v.DescontoIncondicionado)).toDouble();
  LerReg30(n);
  return true;
}

void TNFSeR_Conam::LerReg30(XmlElement no) {
  XmlElement r = no.child("Reg30");
  if (!r) return;
  TValores& v = NFSe.Servico.Valores;
  struct Tributo {
    const char* sigla;
    double TValores::*aliquota;
    double TValores::*valor;
  };
  static const Tributo k[] = {{"IR", &TValores::AliquotaIr, &TValores::ValorIr},
                              {"PIS", &TValores::AliquotaPis, &TValores::ValorPis},
                              {"COFINS", &TValores::AliquotaCofins, &TValores::ValorCofins},
                              {"CSLL", &TValores::AliquotaCsll, &TValores::ValorCsll},
                              {"INSS", &TValores::AliquotaInss, &TValores::ValorInss}};
  for (XmlElement i : r.children("Reg30Item")) {
    const std::string sigla = Texto(i, "TributoSigla");
    for (const Tributo& x : k)
      if (sigla == x.sigla) {
        v.*x.aliquota = Decimal(i, "TributoAliquota");
        v.*x.valor = Decimal(i, "TributoValor");
      }
    v.RetencoesFederais = (conamMoeda(v.ValorPis) + conamMoeda(v.ValorCofins) + conamMoeda(v.ValorInss) +
                           conamMoeda(v.ValorIr) + conamMoeda(v.ValorCsll))
                              .toDouble();
  }
}

}  // namespace orvane::dfe::nfse
