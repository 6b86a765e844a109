/*
 * Fills the NFSe model from an EL document, either an RPS or an assembled NFS-e. LerXml checks the
 * text, loads it, decides which of the two it is and hands the root to LerXmlRps or LerXmlNfse;
 * both share the readers for the parties, the services and the totals. Those readers leave the
 * model as it was when their group is absent, so a note read twice can keep values of the first
 * reading.
 */
#include "dfe/nfse/providers/el/ler_xml.h"

#include "core/arredondamento.h"
#include "core/text.h"
#include "dfe/common/errors.h"
#include "dfe/common/xmlwriter.h"
#include "dfe/nfse/codes/conversao.h"
#include "dfe/nfse/model/dinheiro.h"
#include "dfe/nfse/provider/provider.h"

namespace orvane::dfe::nfse {

void TNFSeR_EL::LerIdentificacao(XmlElement no, TIdentificacao& id) {
  if (!no) return;
  id.CpfCnpj = TNFSeRClass::Texto(no, "CpfCnpj");
  id.InscricaoMunicipal = TNFSeRClass::Texto(no, "InscricaoMunicipal");
  id.InscricaoEstadual = TNFSeRClass::Texto(no, "InscricaoEstadual");
}

void TNFSeR_EL::LerEndereco(XmlElement no, TEndereco& e) {
  if (!no) return;
  e.Endereco = TNFSeRClass::Texto(no, "Logradouro");
  e.Numero = TNFSeRClass::Texto(no, "LogradouroNumero");
  e.Complemento = TNFSeRClass::Texto(no, "LogradouroComplemento");
  e.Bairro = TNFSeRClass::Texto(no, "Bairro");
  e.CodigoMunicipio = TNFSeRClass::Texto(no, "CodigoMunicipio");
  e.UF = TNFSeRClass::Texto(no, "Uf");
  e.CEP = TNFSeRClass::Texto(no, "Cep");
  e.xMunicipio = TNFSeRClass::Texto(no, "Municipio");
}

void TNFSeR_EL::LerContato(XmlElement no, TContato& c) {
  if (!no) return;
  c.Telefone = TNFSeRClass::Texto(no, "Telefone");
  c.Email = TNFSeRClass::Texto(no, "Email");
}

// Turns the configured line-break mark back into real line breaks: with "|" configured, "a|b"
// becomes two lines. An empty mark skips the replacement, since there is nothing to search for.
// LerXml loads the mark before any text is read.
std::string TNFSeR_EL::TrocarQuebra(const std::string& s) const {
  return quebraLinha_.empty() ? s : core::replaceAll(s, quebraLinha_, "\r\n");
}

bool TNFSeR_EL::LerXml() {
  quebraLinha_ = provider_.ConfigGeral().QuebradeLinha;
  // Blank text is refused before parsing, so that the caller gets this message and not a parser
  // error.
  if (core::trimControl(Arquivo).empty()) throw EZAZiDFeException("Arquivo xml não carregado.");
  CarregarIniParamsTab();
  platform::dfe::XmlDocument d = CarregarDocumento();
  // The kind is decided on the raw text: an opening "Nfse" tag anywhere makes it an NFS-e, which
  // holds for a "notasFiscais" root as well as for a bare "Nfse" one. Otherwise it is read as an
  // RPS.
  tpXML = Arquivo.find("<Nfse") != std::string::npos ? TtpXML::txmlNFSe : TtpXML::txmlRPS;
  NFSe.tpXML = tpXML;
  if (!d.root()) throw EZAZiDFeException("Arquivo xml vazio.");
  const bool r = tpXML == TtpXML::txmlNFSe ? LerXmlNfse(d.root()) : LerXmlRps(d.root());
  LerItensDaDiscriminacao(NFSe.Servico.Discriminacao);
  return r;
}

// The status of the document: empty is a normal one; a code outside the table refuses the
// document, naming the element, instead of reading as normal.
TStatusNFSe TNFSeR_EL::LerStatus(XmlElement no) const {
  const std::string t = Texto(no, "Status");
  bool ok = true;
  const TStatusNFSe v = StrToStatusNFSe(ok, t);
  // Tested before ok, so that a missing Status reads as normal and never reaches RecusarCodigo.
  if (t.empty()) return TStatusNFSe::snNormal;
  if (!ok) RecusarCodigo(t, "Status");
  return v;
}

bool TNFSeR_EL::LerXmlRps(XmlElement no) {
  NFSe.CodigoVerificacao = Texto(no, "Id");
  NFSe.DataEmissao = DataHora(no, "DataEmissao");
  NFSe.OutrasInformacoes = TrocarQuebra(Texto(no, "Observacao"));
  NFSe.SituacaoNfse = LerStatus(no);
  // The pointer names a virtual member, so the call lands in the provider's own table: "2" reads
  // as stRetencao, "1" as stNormal.
  NFSe.Servico.Valores.IssRetido = Codigo(no, "IssRetido", &IZAZiNFSeXProvider::StrToSituacaoTributaria);
  LerIdentificacaoRps(Grupo(no, "IdentificacaoRps"));
  LerDadosPrestador(Grupo(no, "DadosPrestador"));
  LerDadosTomador(Grupo(no, "DadosTomador"));
  LerServicos(no);
  LerValores(Grupo(no, "Valores"));
  return true;
}

bool TNFSeR_EL::LerXmlNfse(XmlElement no) {
  NFSe.SituacaoNfse = TStatusNFSe::snNormal;
  XmlElement entrada = Grupo(no, "notasFiscais");
  if (!entrada) entrada = Grupo(no, "nfeRpsNotaFiscal");
  // These two are a first reading from the answer's entry; the IdentificacaoNfse group, when
  // present, overwrites both further down. An NFS-e put together by MontarXmlNFSe carries its
  // numbers in that group.
  if (entrada) {
    NFSe.Numero = Texto(entrada, "numero");
    NFSe.IdentificacaoRps.Numero = Texto(entrada, "rpsNumero");
  }
  // The root may be the Nfse element itself or the group holding it; either way nfse is the
  // element whose children are read from here on.
  XmlElement nfse = FilhoOuProprio(no, "Nfse");
  NFSe.CodigoVerificacao = Texto(nfse, "Id");
  // The note's Id doubles as its link, with escaped ampersands turned back into plain ones.
  NFSe.Link = core::replaceAll(NFSe.CodigoVerificacao, "&amp;", "&");
  NFSe.DataEmissao = DataHora(nfse, "DataEmissao");
  NFSe.SituacaoNfse = LerStatus(nfse);
  NFSe.Servico.Valores.IssRetido = Codigo(nfse, "IssRetido", &IZAZiNFSeXProvider::StrToSituacaoTributaria);
  if (XmlElement id = Grupo(nfse, "IdentificacaoNfse")) {
    NFSe.Numero = Texto(id, "Numero");
    NFSe.InfID.ID = NFSe.Numero;
    NFSe.IdentificacaoRps.Numero = Texto(id, "NumeroRps");
    NFSe.IdentificacaoRps.Serie = Texto(id, "Serie");
    NFSe.IdentificacaoRps.Tipo = Codigo(id, "Tipo", &IZAZiNFSeXProvider::StrToTipoRPS);
  }
  LerDadosPrestador(Grupo(nfse, "DadosPrestador"));
  LerDadosTomador(Grupo(nfse, "DadosTomador"));
  LerServicos(nfse);
  LerValores(Grupo(nfse, "Valores"));
  XmlElement obs = Grupo(nfse, "Observacao");
  // In an NFS-e the remarks sit one level deeper than in an RPS, in an Observacao inside
  // Observacao. Without the group the field is emptied, not kept.
  NFSe.OutrasInformacoes = obs ? TrocarQuebra(Texto(obs, "Observacao")) : std::string();
  return true;
}

void TNFSeR_EL::LerIdentificacaoRps(XmlElement no) {
  if (!no) return;
  NFSe.IdentificacaoRps.Numero = Texto(no, "Numero");
  NFSe.IdentificacaoRps.Serie = Texto(no, "Serie");
  NFSe.IdentificacaoRps.Tipo = Codigo(no, "Tipo", &IZAZiNFSeXProvider::StrToTipoRPS);
}

void TNFSeR_EL::LerDadosPrestador(XmlElement no) {
  if (!no) return;
  // An empty nature is none; an unknown one raises, and the answer step reports it.
  const std::string natureza = Texto(no, "NaturezaOperacao");
  NFSe.NaturezaOperacao = natureza.empty() ? TnfseNaturezaOperacao::noNenhum : StrToNaturezaOperacao(natureza);
  NFSe.RegimeEspecialTributacao =
      Codigo(no, "RegimeEspecialTributacao", &IZAZiNFSeXProvider::StrToRegimeEspecialTributacao);
  NFSe.OptanteSimplesNacional = Codigo(no, "OptanteSimplesNacional", &IZAZiNFSeXProvider::StrToSimNao);
  NFSe.IncentivadorCultural = Codigo(no, "IncentivadorCultural", &IZAZiNFSeXProvider::StrToSimNao);
  TDadosPrestador& p = NFSe.Prestador;
  p.RazaoSocial = Texto(no, "RazaoSocial");
  p.NomeFantasia = Texto(no, "NomeFantasia");
  LerIdentificacao(Grupo(no, "IdentificacaoPrestador"), p.IdentificacaoPrestador);
  LerEndereco(Grupo(no, "Endereco"), p.Endereco);
  LerContato(Grupo(no, "Contato"), p.Contato);
}

void TNFSeR_EL::LerDadosTomador(XmlElement no) {
  if (!no) return;
  TDadosTomador& t = NFSe.Tomador;
  t.RazaoSocial = Texto(no, "RazaoSocial");
  t.NomeFantasia = Texto(no, "NomeFantasia");
  LerIdentificacao(Grupo(no, "IdentificacaoTomador"), t.IdentificacaoTomador);
  LerEndereco(Grupo(no, "Endereco"), t.Endereco);
  LerContato(Grupo(no, "Contato"), t.Contato);
}

void TNFSeR_EL::LerServicos(XmlElement pai) {
  XmlElement servicos = pai.child("Servicos");
  if (!servicos) return;
  // A list past a note's items is refused whole, not kept item by item.
  std::vector<XmlElement> itens = Repetidos(servicos, "Servico", kMaxItensServico);
  // When Servicos holds no Servico, each Servicos element of the parent is itself taken as an
  // item.
  if (itens.empty()) itens = Repetidos(pai, "Servicos", kMaxItensServico);
  // The document's list is the note's whole: a sent note that reads its NFS-e back does
  // not keep its services twice.
  NFSe.Servico.ItemServico.Clear();
  for (XmlElement s : itens) {
    const std::string codigo = Texto(s, "CodigoServico116");
    // Set on each pass, so with several items the note's own list code, description and CNAE are
    // those of the last one. The item keeps its code as written in CodLCServ; here it is reduced
    // to digits first.
    NFSe.Servico.ItemListaServico = NormatizarItemListaServico(digitsOf(codigo));
    NFSe.Servico.xItemListaServico = ObterDescricaoServico(NFSe.Servico.ItemListaServico);
    NFSe.Servico.CodigoCnae = Texto(s, "CodigoCnae");
    TItemServicoCollectionItem& it = NFSe.Servico.ItemServico.New();
    it.CodLCServ = codigo;
    it.CodServ = Texto(s, "CodigoServicoMunicipal");
    it.CodigoCnae = NFSe.Servico.CodigoCnae;
    it.Quantidade = Decimal(s, "Quantidade");
    it.Unidade = Texto(s, "Unidade");
    it.ValorUnitario = Decimal(s, "ValorServico");
    it.Descricao = TrocarQuebra(Texto(s, "Descricao"));
    it.Aliquota = Decimal(s, "Aliquota");
    it.ValorISS = Decimal(s, "ValorIssqn");
    // The line total is worked out, not read: 2 units at 10.50 give 21.00. The product is rounded
    // as a money amount before it goes back to double.
    it.ValorTotal = core::arredondarPar(core::moeda(it.Quantidade * it.ValorUnitario)).toDouble();
  }
}

void TNFSeR_EL::LerValores(XmlElement no) {
  if (!no) return;
  TValores& v = NFSe.Servico.Valores;
  v.ValorServicos = Decimal(no, "ValorServicos");
  v.ValorIss = Decimal(no, "ValorIss");
  v.ValorLiquidoNfse = Decimal(no, "ValorLiquidoNfse");
  v.ValorDeducoes = Decimal(no, "ValorDeducoes");
  v.ValorPis = Decimal(no, "ValorPis");
  v.ValorCofins = Decimal(no, "ValorCofins");
  v.ValorInss = Decimal(no, "ValorInss");
  v.ValorIr = Decimal(no, "ValorIr");
  v.ValorCsll = Decimal(no, "ValorCsll");
  v.ValorIssRetido = Decimal(no, "ValorIssRetido");
  v.OutrosDescontos = Decimal(no, "OutrosDescontos");
  // The writer's name for the other withholdings, and the older one.
  v.OutrasRetencoes = no.child("ValorOutrasRetencoes") ? Decimal(no, "ValorOutrasRetencoes")
                                                       : Decimal(no, "OutrasRetencoes");
  // The derived amounts are worked in money, not in binary fractions.
  auto m = [](double x) { return dinheiro(x); };
  // 1000.00 less deductions of 100.00 gives a base of 900.00. The derived amounts need the values
  // read above, so they stay last.
  v.BaseCalculo = (m(v.ValorServicos) - m(v.ValorDeducoes)).toDouble();
  // PIS 6.50, COFINS 30.00, IR 15.00 and CSLL 10.00 with no INSS give 61.50. The withheld ISS is a
  // municipal tax and stays out of this sum.
  v.RetencoesFederais =
      (m(v.ValorPis) + m(v.ValorCofins) + m(v.ValorInss) + m(v.ValorIr) + m(v.ValorCsll)).toDouble();
  v.ValorTotalNotaFiscal =
      (m(v.ValorServicos) - m(v.DescontoCondicionado) - m(v.DescontoIncondicionado)).toDouble();
}

}  // namespace orvane::dfe::nfse
