/*
 * Turns the text in Arquivo into the fields of the NFSe model. LerXml settles the kind of document
 * and the starting element; an NFS-e goes to LerXmlNfse, which takes the note's own fields and
 * passes the same element on to LerXmlRps, while an RPS goes to LerXmlRps directly. There the
 * order of steps matters: the service list replaces totals read before it, and the net value is
 * worked out from the results. TrocarQuebra depends on the separator that LerXml copies from the
 * provider's configuration, so LerXml has to run first.
 */
#include "dfe/nfse/providers/equiplano/ler_xml.h"
#include "dfe/nfse/providers/comum/resposta.h"

#include <cstdlib>

#include "core/currency.h"
#include "core/text.h"
#include "dfe/common/errors.h"
#include "dfe/common/xmlwriter.h"
#include "dfe/nfse/codes/conversao.h"
#include "dfe/nfse/model/dinheiro.h"
#include "dfe/nfse/provider/provider.h"

namespace orvane::dfe::nfse {

namespace {

using EX = platform::dfe::XmlElement;
using core::Currency;

// Amounts are added and subtracted as Currency in this file and turned back into double only when
// stored in the model.
Currency eqMoeda(double v) { return dinheiro(v); }

// A number text left-padded with "0" to `n` characters, longer ones cut to their first n.
std::string eqPreencher(const std::string& t, std::size_t n) {
  // With n at 2, "7" gives "07", "123" gives "12" and an empty text gives "00", which
  // LerListaServicos relies on to notice a missing code.
  if (t.size() >= n) return t.substr(0, n);
  return std::string(n - t.size(), '0') + t;
}

// The address and registrations both parties share, read from `no`; the document
// numbers from `doc` (the taker's "documento" group, else the party itself).
void eqLerEndereco(EX no, TEndereco& e) {
  auto t = [&](const char* n) { return comum::TextoUnico(no, n); };
  e.Endereco = t("dsEndereco");
  e.Numero = t("nrEndereco");
  e.Complemento = t("dsComplemento");
  e.Bairro = t("nmBairro");
  e.CodigoMunicipio = t("nrCidadeIbge");
  e.UF = t("nmUf");
  e.xPais = t("nmPais");
  e.CEP = t("nrCep");
}

}  // namespace

std::string TNFSeR_Equiplano::TrocarQuebra(const std::string& s) const {
  // With ";" as the separator, "a;b" becomes two lines joined by CR LF; without a separator the
  // text stays as it is.
  return quebraLinha_.empty() ? s : core::replaceAll(s, quebraLinha_, "\r\n");
}

bool TNFSeR_Equiplano::LerXml() {
  // Copied before any element is read, because the service descriptions pass through TrocarQuebra.
  quebraLinha_ = provider_.ConfigGeral().QuebradeLinha;
  if (core::trimControl(Arquivo).empty()) throw EZAZiDFeException("Arquivo xml não carregado.");
  CarregarIniParamsTab();
  platform::dfe::XmlDocument d = CarregarDocumento();
  if (!d.root()) throw EZAZiDFeException("Arquivo xml vazio.");
  // The kind comes from the raw text: the search is case sensitive and finds a tag starting with
  // nfse at any depth, so a compNfse document counts through its inner element.
  tpXML = Arquivo.find("<nfse") != std::string::npos ? TtpXML::txmlNFSe : TtpXML::txmlRPS;
  NFSe.tpXML = tpXML;
  // A listed NFS-e ("listaNfs" > "nfs") is read from its "nfs" element; the root
  // element decides, not the word inside some text.
  XmlElement inicio = d.root();
  // A list without an nfs child leaves inicio null, and the check that follows raises.
  if (inicio.name() == "listaNfs") inicio = inicio.child("nfs");
  if (!inicio) throw EZAZiDFeException("Arquivo xml vazio.");
  const bool r = tpXML == TtpXML::txmlNFSe ? LerXmlNfse(inicio) : LerXmlRps(inicio);
  // Has to come after the reading, since Discriminacao is put together from the items of the
  // service list.
  LerItensDaDiscriminacao(NFSe.Servico.Discriminacao);
  return r;
}

bool TNFSeR_Equiplano::LerXmlNfse(XmlElement no) {
  // Only the starting value: LerCancelamento, called last, replaces it when the note carries a
  // cancellation.
  NFSe.SituacaoNfse = TStatusNFSe::snNormal;
  // The NFS-e element under the node (a stored or listed document), or the node itself
  // when it is the returned "nfse" kept as received.
  XmlElement nfse = Grupo(no, "nfse");
  if (!nfse && no.name() == "nfse") nfse = no;
  if (nfse) {
    NFSe.Numero = Texto(nfse, "nrNfse");
    NFSe.CodigoVerificacao = Texto(nfse, "cdAutenticacao");
    NFSe.DataEmissao = DataHora(nfse, "dtEmissaoNfs");
    // LerXmlRps writes this ID only for a plain RPS, so the digits of the NFS-e number stay in
    // place here.
    NFSe.InfID.ID = digitsOf(NFSe.Numero);
    LerXmlRps(nfse);
    LerCancelamento(nfse);
  }
  LerCampoLink();
  return true;
}

bool TNFSeR_Equiplano::LerXmlRps(XmlElement no) {
  TValores& v = NFSe.Servico.Valores;
  bool ok = true;
  NFSe.IdentificacaoRps.Numero = Texto(no, "nrRps");
  NFSe.IdentificacaoRps.Serie = Texto(no, "nrEmissorRps");
  NFSe.DataEmissaoRps = DataHora(no, "dtEmissaoRps");
  // An RPS is identified by the digits of its number followed by its series, so number 12 of
  // series 1 gives "121". An ID already present is kept.
  if (tpXML == TtpXML::txmlRPS && NFSe.InfID.ID.empty())
    NFSe.InfID.ID = digitsOf(NFSe.IdentificacaoRps.Numero) + NFSe.IdentificacaoRps.Serie;
  const std::string trib = Texto(no, "tpTributacao");
  NFSe.NaturezaOperacao = trib.empty() ? TnfseNaturezaOperacao::noNenhum : StrToNaturezaOperacao(trib);
  // A withholding code outside the table is not taken for a withheld ISS.
  const std::string retido = Texto(no, "isIssRetido");
  v.IssRetido = provider_.StrToSituacaoTributaria(ok, retido);
  if (!ok) RecusarCodigo(retido, "isIssRetido");
  // The stated total survives only in a document without a service list; otherwise
  // LerListaServicos overwrites it with the sum of the items.
  v.ValorServicos = Decimal(no, "vlTotalRps");
  v.ValorLiquidoNfse = Decimal(no, "vlLiquidoRps");
  XmlElement tom = Grupo(no, "tomador");
  if (!tom) tom = Grupo(no, "tomadorServico");
  if (tom) LerTomador(tom);
  XmlElement pre = Grupo(no, "prestador");
  if (!pre) pre = Grupo(no, "prestadorServico");
  if (pre) LerPrestador(pre);
  LerListaServicos(no);
  LerRetencoes(no);
  v.DescontoIncondicionado = Decimal(no, "vlDesconto");
  v.dsImpostos = Texto(no, "dsImpostos");
  const Currency servicos = eqMoeda(v.ValorServicos);
  const Currency descontos = eqMoeda(v.DescontoCondicionado) + eqMoeda(v.DescontoIncondicionado);
  // A net value of exactly zero counts as not stated and is derived. Services of 1000.00 with
  // federal withholdings of 61.50, withheld ISS of 50.00 and nothing else to deduct give 888.50.
  if (v.ValorLiquidoNfse == 0)
    v.ValorLiquidoNfse = (servicos - eqMoeda(v.RetencoesFederais) - eqMoeda(v.OutrasRetencoes) -
                          eqMoeda(v.ValorIssRetido) - descontos)
                             .toDouble();
  // Withholdings do not lower the note's total, only discounts do: 1000.00 with a discount of
  // 100.00 gives 900.00 whatever was withheld.
  v.ValorTotalNotaFiscal = (servicos - descontos).toDouble();
  return true;
}

void TNFSeR_Equiplano::LerTomador(XmlElement no) {
  TDadosTomador& t = NFSe.Tomador;
  t.RazaoSocial = Texto(no, "nmTomador");
  t.Contato.Email = Texto(no, "dsEmail");
  t.Contato.Telefone = Texto(no, "nrTelefone");
  t.IdentificacaoTomador.InscricaoEstadual = Texto(no, "nrInscricaoEstadual");
  t.IdentificacaoTomador.InscricaoMunicipal = Texto(no, "nrInscricaoMunicipal");
  eqLerEndereco(no, t.Endereco);
  XmlElement doc = FilhoOuProprio(no, "documento");
  t.IdentificacaoTomador.CpfCnpj = Texto(doc, "nrDocumento");
  t.IdentificacaoTomador.DocEstrangeiro = Texto(doc, "dsDocumentoEstrangeiro");
  std::string uf, nome;
  // The municipality is a code of digits; any other text makes the document unreadable.
  ObterNomeMunicipio(Inteiro(no, "nrCidadeIbge"), uf, nome);
  // The city name is taken from the lookup by code, whereas the state found there only fills a UF
  // the document left empty.
  t.Endereco.xMunicipio = nome;
  if (t.Endereco.UF.empty()) t.Endereco.UF = uf;
}

// Differs from the taker in that the document numbers sit directly in the party's element, without
// a group of their own.
void TNFSeR_Equiplano::LerPrestador(XmlElement no) {
  TDadosPrestador& p = NFSe.Prestador;
  p.RazaoSocial = Texto(no, "nmPrestador");
  p.IdentificacaoPrestador.CpfCnpj = Texto(no, "nrDocumento");
  p.IdentificacaoPrestador.DocEstrangeiro = Texto(no, "dsDocumentoEstrangeiro");
  p.IdentificacaoPrestador.InscricaoEstadual = Texto(no, "nrInscricaoEstadual");
  p.IdentificacaoPrestador.InscricaoMunicipal = Texto(no, "nrInscricaoMunicipal");
  eqLerEndereco(no, p.Endereco);
  std::string uf, nome;
  ObterNomeMunicipio(Inteiro(no, "nrCidadeIbge"), uf, nome);
  p.Endereco.xMunicipio = nome;
  if (p.Endereco.UF.empty()) p.Endereco.UF = uf;
}

void TNFSeR_Equiplano::LerListaServicos(XmlElement no) {
  XmlElement lista = Grupo(no, "listaServicos");
  if (!lista) lista = Grupo(no, "servicos");
  // Without either group the totals already read, and any items in the model, are left alone.
  if (!lista) return;
  TDadosServico& s = NFSe.Servico;
  // The list is the document's whole: a note read again does not keep its items twice.
  // A list longer than a note holds is refused, not kept item by item.
  const std::vector<XmlElement> lidos = Repetidos(lista, "servico", kMaxItensServico);
  s.ItemServico.Clear();
  for (XmlElement x : lidos) {
    TItemServicoCollectionItem& it = s.ItemServico.New();
    // No quantity is read from the document, so every item counts as one unit and its total equals
    // its unit value.
    it.Quantidade = 1;
    // Item 1 and sub-item 7 become "01.07".
    std::string codigo = eqPreencher(Texto(x, "nrServicoItem"), 2) + "." + eqPreencher(Texto(x, "nrServicoSubItem"), 2);
    const std::string nacional = Texto(x, "nrServico");
    // "00.00" means both numbers were absent or zero; nrServico then takes over, padded to five
    // characters, so "107" becomes "00107".
    if (codigo == "00.00" && !nacional.empty()) codigo = eqPreencher(nacional, 5);
    it.ItemListaServico = codigo;
    it.xItemListaServico = ObterDescricaoServico(codigo);
    it.ValorUnitario = Decimal(x, "vlServico");
    it.Aliquota = Decimal(x, "vlAliquota");
    if (XmlElement d = Grupo(x, "deducao")) {
      it.ValorDeducoes = Decimal(d, "vlDeducao");
      it.xJustDeducao = Texto(d, "dsJustificativaDeducao");
    }
    it.BaseCalculo = Decimal(x, "vlBaseCalculo");
    it.ValorISS = Decimal(x, "vlIssServico");
    it.Descricao = TrocarQuebra(Texto(x, "dsDiscriminacaoServico"));
    it.ValorTotal = (eqMoeda(it.ValorUnitario).times(it.Quantidade)).toDouble();
  }
  TValores& v = s.Valores;
  Currency servicos, base, iss;
  s.Discriminacao.clear();
  for (std::size_t i = 0; i < s.ItemServico.Count(); ++i) {
    const TItemServicoCollectionItem& it = s.ItemServico[i];
    // The first item lends its service code to the whole note, and its rate as well after the
    // loop.
    if (i == 0) {
      s.ItemListaServico = it.ItemListaServico;
      s.xItemListaServico = it.xItemListaServico;
    }
    servicos += eqMoeda(it.ValorUnitario).times(it.Quantidade);
    base += eqMoeda(it.BaseCalculo);
    iss += eqMoeda(it.ValorISS);
    // Descriptions are joined with nothing between them.
    s.Discriminacao += it.Descricao;
  }
  v.Aliquota = s.ItemServico.Count() > 0 ? s.ItemServico[0].Aliquota : 0;
  v.ValorServicos = servicos.toDouble();
  v.BaseCalculo = base.toDouble();
  v.ValorIss = iss.toDouble();
  s.Discriminacao = TrocarQuebra(s.Discriminacao);
}

void TNFSeR_Equiplano::LerRetencoes(XmlElement no) {
  XmlElement r = Grupo(no, "retencoes");
  // Returning here leaves the withholding fields, the federal sum included, as they were.
  if (!r) return;
  TValores& v = NFSe.Servico.Valores;
  v.ValorCofins = Decimal(r, "vlCofins");
  v.ValorCsll = Decimal(r, "vlCsll");
  v.ValorInss = Decimal(r, "vlInss");
  v.ValorIr = Decimal(r, "vlIrrf");
  v.ValorPis = Decimal(r, "vlPis");
  v.ValorIssRetido = Decimal(r, "vlIss");
  v.AliquotaCofins = Decimal(r, "vlAliquotaCofins");
  v.AliquotaCsll = Decimal(r, "vlAliquotaCsll");
  v.AliquotaInss = Decimal(r, "vlAliquotaInss");
  v.AliquotaIr = Decimal(r, "vlAliquotaIrrf");
  v.AliquotaPis = Decimal(r, "vlAliquotaPis");
  // The withheld ISS stays out of this sum because LerXmlRps subtracts it separately; adding it
  // here would deduct it twice. PIS 6.50, COFINS 30.00, IR 15.00 and CSLL 10.00 give 61.50.
  v.RetencoesFederais = (eqMoeda(v.ValorPis) + eqMoeda(v.ValorCofins) + eqMoeda(v.ValorInss) + eqMoeda(v.ValorIr) +
                         eqMoeda(v.ValorCsll))
                            .toDouble();
}

void TNFSeR_Equiplano::LerCancelamento(XmlElement no) {
  XmlElement c = Grupo(no, "cancelamento");
  // The presence of the group is what marks the note as cancelled; the status does not depend on
  // the reason's text.
  if (!c) return;
  NFSe.NfseCancelamento.DataHora = DataHora(c, "dtCancelamento");
  NFSe.MotivoCancelamento = Texto(c, "dsCancelamento");
  NFSe.SituacaoNfse = TStatusNFSe::snCancelado;
}

}  // namespace orvane::dfe::nfse
