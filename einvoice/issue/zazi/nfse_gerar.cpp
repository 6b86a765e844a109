/*
 * Turns one saved service invoice into the single RPS of an NFS-e component. Executar builds a
 * filler for one call, and gerar loads the invoice, empties the component's list, sets the city
 * and runs the section methods on the same TNFSe. Those methods read the loaded invoice, the
 * session's company and small lookup queries. Rates and tax codes come from the first item, while
 * the tax amounts come from the invoice's own totals. Missing or invalid data is refused with a
 * ValidationError, which can come after the component has already been cleared and partly filled.
 */
#include "einvoice/issue/zazi/nfse_gerar.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "session/classe/zvversao.h"
#include "session/rotina/numero.h"
#include "session/rotina/validadocumento.h"
#include "core/errors.h"
#include "core/text.h"
#include "dfe/nfse/codes/conversao.h"
#include "dfe/nfse/core/componente.h"
#include "invoicing/invoices/model/saida.h"
#include "invoicing/series/model/serie.h"
#include "invoicing/invoices/orm/session_lists.h"
#include "session/company/orm/empresa.h"
#include "masterdata/customers/orm/cliente.h"
#include "persistence/rotina/retornasql.h"
#include "printforms/common/rotina/formatos.h"
#include "stock/products/orm/produto.h"

namespace orvane::einvoice {

namespace nfse = ::orvane::dfe::nfse;
using namespace nfse;

namespace {

// The issuer is the company of the session lists, not one read from the invoice, so the invoice
// being issued has to belong to the session's company.
const masterdata::TEmpresa& empresaNFSe() { return invoicing::sessionLists().Empresa(); }

std::string sgufDe(std::int32_t cduf) {
  return persistence::TGetSQL::getStr("select sguf from uf where cduf = :c", {{"c", cduf}});
}
std::string municipioDe(std::int32_t cd) {
  return persistence::TGetSQL::getStr("select nmmunicipio from municipio where cdmunicipio = :c", {{"c", cd}});
}
std::string paisDe(std::int32_t cd) {
  return persistence::TGetSQL::getStr("select nmpais from pais where cdpais = :c", {{"c", cd}});
}

// The company's code counts from 1, so it is shifted by one to index the table: code 1 gives
// retNenhum and code 5 gives retCooperativa. The order of the entries is therefore the meaning of
// the stored codes and must not be rearranged. Codes outside 1 to 24, zero included, also give
// retNenhum.
TnfseRegimeEspecialTributacao regimeEspecial(std::int32_t c) {
  using R = TnfseRegimeEspecialTributacao;
  static const R k[] = {R::retNenhum, R::retMicroempresaMunicipal, R::retEstimativa, R::retSociedadeProfissionais,
                        R::retCooperativa, R::retMicroempresarioIndividual, R::retMicroempresarioEmpresaPP,
                        R::retLucroReal, R::retLucroPresumido, R::retSimplesNacional, R::retImune,
                        R::retEmpresaIndividualRELI, R::retEmpresaPP, R::retMicroEmpresario, R::retOutros,
                        R::retMovimentoMensal, R::retISSQNAutonomos, R::retISSQNSociedade, R::retNotarioRegistrador,
                        R::retTribFaturamentoVariavel, R::retFixo, R::retIsencao, R::retExigibSuspensaJudicial,
                        R::retExigibSuspensaAdm};
  return c >= 1 && c <= 24 ? k[c - 1] : R::retNenhum;
}

// An unknown or blank CST becomes cstVazio instead of stopping the issue, unlike cstIbsCbs below,
// which refuses it.
TCST cstPis(const std::string& c) {
  bool ok = true;
  const TCST v = StrToCST(ok, core::trimControl(c));
  return ok ? v : TCST::cstVazio;
}

// The text is checked against the accepted list before it is converted, so a mistyped code ends in
// a message that shows it and never reaches StrToCSTIBSCBS. A code added to the conversion has to
// be added here too, or it stays refused.
TCSTIBSCBS cstIbsCbs(const std::string& c) {
  static const char* const k[] = {"000", "010", "011", "200", "220", "221", "222", "400", "410",
                                  "510", "515", "550", "620", "800", "810", "811", "820", "830"};
  const std::string t = core::trimControl(c);
  if (t.empty()) throw core::ValidationError("CST IBS/CBS não está preenchido");
  for (const char* x : k)
    if (t == x) return dfe::StrToCSTIBSCBS(t);
  throw core::ValidationError("CST " + t + " inválido.");
}

// Only an exact "S" counts as withheld; an empty flag, or a lower-case one, means not withheld.
bool retido(const std::string& flag) { return flag == "S"; }

}  // namespace

// The component is kept by reference and has to outlive the filler; the invoice object is the
// filler's own and stays empty until gerar loads it.
TNFSEGerar::TNFSEGerar(nfse::TZAZiNFSeX& n) : fnfse(n), fsaida(std::make_unique<invoicing::TSaida>()) {}
TNFSEGerar::~TNFSEGerar() = default;

bool TNFSEGerar::Executar(std::int32_t cdsaida, nfse::TZAZiNFSeX& n) {
  TNFSEGerar g(n);
  return g.gerar(cdsaida);
}

double TNFSEGerar::ArredondarISS(double valor) {
  // Half up at the third decimal, on the value's decimal text.
  char b[64];
  // The third decimal is read from printed text because the binary value may lie just under it:
  // 10.005 prints as "10.005000", its third digit is 5, and the result is 10.01.
  std::snprintf(b, sizeof b, "%.6f", valor);
  // The small addition keeps whole cents from falling by one: 0.29 * 100 is 28.999999999999996 in
  // binary, and a bare floor would give 28 instead of 29. It is far too small to carry a real
  // third decimal over.
  const double centavos = std::floor(valor * 100 + 1e-7);
  const char* ponto = std::strchr(b, '.');
  const int terceiro = ponto && ponto[1] && ponto[2] && ponto[3] ? ponto[3] - '0' : 0;
  return (centavos + (terceiro >= 5 ? 1 : 0)) / 100.0;
}

// Both early exits come before the list is cleared, so an unknown invoice or one without items
// leaves the component as it was. Refusals raised by the later sections find it already cleared.
bool TNFSEGerar::gerar(std::int32_t cdsaida) {
  if (!fsaida->LerDados(cdsaida)) return false;
  // The RPS takes its rates, codes and discrimination from the items: without
  // one there is no service to declare.
  if (fsaida->itsaida.Count() == 0)
    throw core::ValidationError("Nota fiscal " + core::formatInt(fsaida->nusaida) + " não possui itens.");
  fnfse.NotasFiscais.Clear();
  // The document belongs to the component's list; every section below writes into it through this
  // reference.
  TNFSe& n = fnfse.NotasFiscais.New().NFSe();
  // The city is settled before the sections run because servico asks the component for its
  // provider, and the provider depends on the city. The setter is skipped when the city is already
  // the right one.
  if (fnfse.Configuracoes.Geral.CodigoMunicipio() != empresaNFSe().cdmunicipio)
    fnfse.Configuracoes.Geral.SetCodigoMunicipio(empresaNFSe().cdmunicipio);
  cabecalho(n);
  identificacao(n);
  itens(n);
  valores(n);
  servico(n);
  totais(n);
  ibscbs(n);
  prestador(n);
  tomador(n);
  obra(n);
  return true;
}

void TNFSEGerar::cabecalho(TNFSe& n) {
  const invoicing::TSaida& s = *fsaida;
  const masterdata::TEmpresa& e = empresaNFSe();
  n.verAplic = app::TControllerZVVersao::NuVersao();
  n.NumeroLote = std::to_string(s.nulote);
  // The invoice keeps date and time apart; the time is added to midnight of the date in
  // milliseconds, so 14:30 adds 52,200,000. The same moment serves for issue, RPS and competence.
  const core::DateTime emissao = s.dtemissao.dateTime().addMs(s.hremissao.msOfDay());
  n.DataEmissao = emissao;
  n.DataEmissaoRps = emissao;
  n.Competencia = emissao;
  // The due date of what the note charges: its first instalment's, or the issue date for
  // a sale paid at once (no instalments).
  n.Vencimento = emissao;
  // The instalments are not taken to be in date order: the earliest filled date wins, and
  // instalments without a date are skipped. If none has one, the issue moment set above stays.
  core::Date primeira;
  for (const auto& d : s.duplicata)
    if (!d->dtvencimento.isEmpty() && (primeira.isEmpty() || d->dtvencimento < primeira)) primeira = d->dtvencimento;
  if (!primeira.isEmpty()) n.Vencimento = primeira.dateTime();
  n.NaturezaOperacao = TnfseNaturezaOperacao::no1;
  // Codes 2 and 3 are the only ones told apart; any other value, an unset zero included, falls to
  // the last choice. OptanteSN below works the same way, with osnNaoOptante as its fallback.
  n.RegimeApuracaoSN = e.cdnfseregimeapuracaosn == 2   ? TRegimeApuracaoSN::raFederaisSN
                       : e.cdnfseregimeapuracaosn == 3 ? TRegimeApuracaoSN::raFederaisMunicipalforaSN
                                                       : TRegimeApuracaoSN::raFederaisMunicipalpeloSN;
  n.RegimeEspecialTributacao = regimeEspecial(e.cdnfseregimeespecialtributacao);
  n.OptanteSN = e.cdoptantesn == 2   ? TOptanteSN::osnOptanteMEI
                : e.cdoptantesn == 3 ? TOptanteSN::osnOptanteMEEPP
                                     : TOptanteSN::osnNaoOptante;
  n.OptanteSimplesNacional = e.bo_simples_nacional() ? TnfseSimNao::snSim : TnfseSimNao::snNao;
  n.IncentivadorCultural = TnfseSimNao::snNao;
  n.Producao = TnfseSimNao::snNao;
  n.StatusRps = TStatusRPS::srNormal;
  n.OutrasInformacoes = s.dsobservacao;
}

// The series is checked before it is copied, because the RPS carries it as text and nothing
// further down in this filler would notice a series that is not a whole number.
void TNFSEGerar::identificacao(TNFSe& n) {
  const invoicing::TSaida& s = *fsaida;
  if (invoicing::TModelDocFiscalICMS::CheckNuserieInteger("98", s.serie.nuserie))
    throw core::ValidationError("Nº Série deve ser Inteiro para o Documento Fiscal ICMS 98.");
  n.IdentificacaoRps.Numero = std::to_string(s.nusaida);
  n.IdentificacaoRps.Serie = s.serie.nuserie;
  n.IdentificacaoRps.Tipo = TTipoRPS::trRPS;
  // The fiscal document's model (the layouts that number the NFS-e as the issuer's own
  // document carry it).
  n.ModeloNFSe = core::trimControl(s.nudocfiscalicms);
}

namespace {

// A rental item names the equipment and the period billed: from the period's start to
// the delivery of its return, or to the period's expected date while nothing came back.
// Empty when the item is not a rental's or its rental item, period or equipment is gone.
std::string textoLocacao(const invoicing::TITSaida& item) {
  // Both the rental item and the period are needed; with either at zero the empty result makes
  // textoItem use the product's name.
  if (item.cditlocacao == 0 || item.cdlocacaoperiodo == 0) return {};
  const platform::db::Params chave{{"e", item.cdempresa}, {"i", item.cditlocacao}};
  const std::string equipamento = persistence::TGetSQL::getStr(
      "select e.nmequipamento from itlocacao i join equipamento e on e.cdempresa = i.cdempresa"
      " and e.cdequipamento = i.cdequipamento where i.cdempresa = :e and i.cditlocacao = :i",
      chave);
  const platform::db::Params periodo{{"e", item.cdempresa}, {"p", item.cdlocacaoperiodo}};
  // The count tells a missing period from one whose date is merely empty, which reading the date
  // alone could not do. An equipment without a name is treated like a missing one.
  if (equipamento.empty() ||
      persistence::TGetSQL::getInt("select count(*) from locacaoperiodo where cdempresa = :e and cdlocacaoperiodo = :p",
                                   periodo) == 0)
    return {};
  const core::Date inicio(persistence::TGetSQL::getTimeStamp(
      "select dtinicio from locacaoperiodo where cdempresa = :e and cdlocacaoperiodo = :p", periodo));
  core::Date fim;
  const platform::db::Params devolucao{{"e", item.cdempresa}, {"d", item.cdlocacaodevolucao}};
  // A return code alone is not enough: its row must still exist for the delivery date to close the
  // period, otherwise the expected date does.
  if (item.cdlocacaodevolucao != 0 &&
      persistence::TGetSQL::getInt(
          "select count(*) from locacaodevolucao where cdempresa = :e and cdlocacaodevolucao = :d", devolucao) > 0)
    fim = core::Date(persistence::TGetSQL::getTimeStamp(
        "select dtentrega from locacaodevolucao where cdempresa = :e and cdlocacaodevolucao = :d", devolucao));
  else
    fim = core::Date(persistence::TGetSQL::getTimeStamp(
        "select dtprevista from locacaoperiodo where cdempresa = :e and cdlocacaoperiodo = :p", periodo));
  return equipamento + " (PERIODO " + core::displayDate(inicio) + " A " + core::displayDate(fim) + ")";
}

}  // namespace

// Builds the text used twice: as the description of each listed item in itens and, joined for all
// items, as the discrimination in servico. Each part ends with a carriage return, which is why
// servico can join the items without adding a separator.
std::string TNFSEGerar::textoItem(invoicing::TITSaida& item) {
  stock::TProduto& p = item.Lerproduto();
  const std::string locacao = textoLocacao(item);
  std::string t = locacao.empty() ? p.nmproduto : locacao;
  // The quantity as the program shows numbers (decimal comma), like the total beside it.
  t += " Qtd " + core::formatDouble(item.qtitem, ',') + " Total R$ " + printforms::FormatarValorMascara(",0.00", item.vltotal.toDouble()) + "\r";
  if (!item.dsinfadicional.empty()) t += item.dsinfadicional + "\r";
  return t.empty() ? p.nmproduto : t;
}

void TNFSEGerar::itens(TNFSe& n) {
  for (std::size_t i = 0; i < static_cast<std::size_t>(fsaida->itsaida.Count()); ++i) {
    invoicing::TITSaida& it = fsaida->itsaida[i];
    TItemServicoCollectionItem& x = n.Servico.ItemServico.New();
    x.Descricao = textoItem(it);
    x.Quantidade = it.qtitem;
    x.ValorUnitario = it.vlunitario;
    x.ValorTotal = it.vltotal.toDouble();
    // Each item carries its service-list item, the product's (or a rented
    // equipment type's) else the type's (the layouts that list the items
    // require it of every one).
    std::int32_t lista = it.CodigoListaServico();
    if (lista == 0) lista = fsaida->tpsaida.cdlistaservico;
    // When neither the item nor the invoice type has a code the field is left untouched, so no "0"
    // is sent as if it were a service.
    if (lista != 0) x.ItemListaServico = std::to_string(lista);
  }
}

// Fills the values in dependency order: the withheld amounts and the service value come first,
// then the base, the ISS and the net value computed from them. Rates are those of the first item,
// so an invoice mixing rates is declared with the first one.
void TNFSEGerar::valores(TNFSe& n) {
  const invoicing::TSaida& s = *fsaida;
  const masterdata::TEmpresa& e = empresaNFSe();
  TValores& v = n.Servico.Valores;
  const bool temItem = s.itsaida.Count() > 0;
  const invoicing::TITSaida* primeiro = temItem ? &s.itsaida[0] : nullptr;
  const double aliss = primeiro ? primeiro->aliss : 0;
  if (e.bo_simples_nacional()) v.totTrib.pTotTribSN = aliss;
  v.totTrib.pTotTribFed = primeiro ? primeiro->alpis + primeiro->alcofins : 0;
  v.totTrib.pTotTribMun = aliss;
  v.tribMun.tribISSQN = TtribISSQN::tiOperacaoTributavel;
  v.tribMun.tpRetISSQN = s.cdresponsavelretencao == 1   ? TtpRetISSQN::trRetidoPeloTomador
                         : s.cdresponsavelretencao == 3 ? TtpRetISSQN::trRetidoPeloIntermediario
                                                        : TtpRetISSQN::trNaoRetido;
  v.tribMun.pAliq = aliss;
  TtribFed& f = v.tribFed;
  f.CST = primeiro ? cstPis(primeiro->nustpis) : TCST::cstVazio;
  f.vBCPisCofins = s.vlbasepis.toDouble();
  f.pAliqPis = primeiro ? primeiro->alpis : 0;
  f.pAliqCofins = primeiro ? primeiro->alcofins : 0;
  // These are the full PIS and COFINS of the invoice, whether withheld or not; ValorPis and
  // ValorCofins further down hold only what is withheld.
  f.vPis = s.vlpis.toDouble();
  f.vCofins = s.vlcofins.toDouble();
  f.tpRetPisCofins = TtpRetPisCofins::trpiscofinscsllNaoRetido;
  // A tax that is not withheld counts as zero, so the five amounts can be summed without further
  // tests in OutrasRetencoes and taken off the net value.
  const core::Currency pis = retido(s.boretencaopis) ? s.vlpis : core::Currency();
  const core::Currency cofins = retido(s.boretencaocofins) ? s.vlcofins : core::Currency();
  const core::Currency irrf = retido(s.boretencaoirrf) ? s.vlirrf : core::Currency();
  const core::Currency inss = retido(s.boretencaoinss) ? s.vlinss : core::Currency();
  const core::Currency csll = retido(s.boretencaocontribsocial) ? s.vlcontribsocial : core::Currency();
  f.vRetIRRF = irrf.toDouble();
  f.vRetCSLL = csll.toDouble();
  // An invoice without a separate service value is declared by its total. The test is on the raw
  // integer, so it is exact.
  v.ValorServicos = (s.vlservico.raw() != 0 ? s.vlservico : s.vltotal).toDouble();
  v.ValorDeducoes = 0;
  v.ValorPis = pis.toDouble();
  v.ValorCofins = cofins.toDouble();
  v.ValorInss = inss.toDouble();
  v.ValorIr = irrf.toDouble();
  v.ValorCsll = csll.toDouble();
  // Whether each federal tax is withheld, as the invoice says (it withholds no CPP); the
  // document's own start is "withheld".
  auto simNao = [](const std::string& flag) { return retido(flag) ? TnfseSimNao::snSim : TnfseSimNao::snNao; };
  v.RetidoPis = simNao(s.boretencaopis);
  v.RetidoCofins = simNao(s.boretencaocofins);
  v.RetidoInss = simNao(s.boretencaoinss);
  v.RetidoIr = simNao(s.boretencaoirrf);
  v.RetidoCsll = simNao(s.boretencaocontribsocial);
  v.RetidoCpp = TnfseSimNao::snNao;
  v.IssRetido = TnfseSituacaoTributaria::stNormal;
  if (retido(s.boretencaoiss)) {
    v.ValorIssRetido = s.vliss.toDouble();
    v.IssRetido = TnfseSituacaoTributaria::stRetencao;
  }
  // The withheld ISS is left out of this sum and taken off separately in the net value. For
  // services of 1000.00 with 36.50 of federal taxes and 50.00 of ISS withheld, this is 36.50 and
  // the net value 913.50.
  v.OutrasRetencoes = (pis + cofins + irrf + inss + csll).toDouble();
  v.DescontoIncondicionado = v.DescontoCondicionado = 0;
  v.BaseCalculo = v.ValorServicos - v.ValorDeducoes - v.DescontoIncondicionado;
  // This rate is a fraction, while pAliq and the pTotTrib fields above hold the percentage: an
  // aliss of 2 gives 0.02 here. On a base of 1000.25 the product is 20.005, which ArredondarISS
  // turns into 20.01.
  v.Aliquota = e.bo_simples_nacional() ? aliss / 100 : 0;
  v.ValorIss = ArredondarISS(v.BaseCalculo * v.Aliquota);
  v.ValorLiquidoNfse = v.ValorServicos - v.OutrasRetencoes - v.ValorIssRetido - v.DescontoIncondicionado -
                       v.DescontoCondicionado;
}

void TNFSEGerar::servico(TNFSe& n) {
  invoicing::TSaida& s = *fsaida;
  const masterdata::TEmpresa& e = empresaNFSe();
  TDadosServico& d = n.Servico;
  d.CodigoNBS = invoicing::TModelSaida::ObterItemNBS(s);
  d.ResponsavelRetencao = s.cdresponsavelretencao == 1   ? TnfseResponsavelRetencao::rtTomador
                          : s.cdresponsavelretencao == 2 ? TnfseResponsavelRetencao::rtPrestador
                          : s.cdresponsavelretencao == 3 ? TnfseResponsavelRetencao::rtIntermediario
                                                         : TnfseResponsavelRetencao::rtNenhum;
  d.ItemListaServico = invoicing::TModelSaida::ObterItemListaServico(s);
  // The national taxation code is the national DPS's (also on a provider's own interface
  // over the national documents); the municipal layouts carry the service-list item.
  IZAZiNFSeXProvider* provedor = fnfse.Provider();
  const bool nacional = fnfse.Configuracoes.Geral.Provedor == TnfseProvedor::proPadraoNacional ||
                        (provedor && provedor->ConfigGeral().Layout == TLayout::loPadraoNacional);
  if (s.cdnfsetribnac != 0 && nacional) {
    // Replaces the service-list item set above. The code is stored as a number and so loses its
    // leading zero: 10101 has to go out as "010101".
    d.ItemListaServico = std::to_string(s.cdnfsetribnac);
    if (d.ItemListaServico.size() < 6) d.ItemListaServico = "0" + d.ItemListaServico;
    // Its description, which the NFS-e document carries.
    d.xItemListaServico = persistence::TGetSQL::getStr(
        "select nmnfsetribnac from nfsetribnac where cdnfsetribnac = :c", {{"c", s.cdnfsetribnac}});
  }
  // The national taxation code in its own field too: the municipal layouts of the
  // reform (HM2's "cTribNac", the ABRASF 2.04 "CodigoTributacaoNacional") require it.
  if (s.cdnfsetribnac != 0) {
    d.CodigoTributacaoNacional = std::to_string(s.cdnfsetribnac);
    while (d.CodigoTributacaoNacional.size() < 6) d.CodigoTributacaoNacional = "0" + d.CodigoTributacaoNacional;
  }
  // The city's own code of the service (some municipal layouts always carry it).
  d.CodigoTributacaoMunicipio = core::trimBlanks(s.tpsaida.nutribmunicipio);
  // The city's code of how the service is rendered, which some layouts require: without
  // it nothing is sent, and the person is told where to type it.
  d.CFPS = core::trimBlanks(s.tpsaida.nucfps);
  // Stops before anything is sent, and only for providers whose configuration demands the code;
  // for the others an empty CFPS passes.
  if (d.CFPS.empty() && provedor && provedor->ConfigGeral().ExigeCFPS)
    throw core::ValidationError("A prefeitura exige o CFPS do serviço, que não está preenchido: informe o \"CFPS\" "
                                "(4 caracteres) no tipo de nota fiscal " + std::to_string(s.tpsaida.cdtpsaida) + " - " +
                                s.tpsaida.nmtpsaida + " (em Tributação > ISS, logo abaixo do "
                                "\"Código Tributação Municipal\") e envie a nota de novo.");
  d.CodigoCnae = s.nucnae.empty() ? e.nucnae : s.nucnae;
  std::string discr;
  // The items are joined in invoice order, and the invoice's remarks close the text between bars,
  // so they can be told from the items' own lines.
  for (std::size_t i = 0; i < static_cast<std::size_t>(s.itsaida.Count()); ++i) discr += textoItem(s.itsaida[i]);
  if (!s.dsobservacao.empty()) discr += "|" + s.dsobservacao + "|";
  d.Discriminacao = discr;
  d.ExigibilidadeISS = TnfseExigibilidadeISS::exiExigivel;
  d.CodigoPais = 1058;
  // The place of the service is the invoice's city, or the company's when the invoice names none;
  // the same city is then given as the one where the ISS falls due.
  const std::int32_t local = s.cdmunicipio != 0 ? s.cdmunicipio : e.cdmunicipio;
  d.CodigoMunicipio = std::to_string(local);
  d.MunicipioIncidencia = local;
}

// These totals are copied from the saved invoice, not from the values worked out in valores, and
// the rate here is the percentage, not the fraction.
void TNFSEGerar::totais(TNFSe& n) {
  const invoicing::TSaida& s = *fsaida;
  TValoresNfse& t = n.ValoresNfse;
  t.BaseCalculo = s.vltotal.toDouble();
  t.Aliquota = s.itsaida.Count() > 0 ? s.itsaida[0].aliss : 0;
  t.ValorIss = s.vliss.toDouble();
  t.ValorLiquidoNfse = s.vlliquido.toDouble();
  t.vTotalRet = s.fc_vlretencao().toDouble();
}

void TNFSEGerar::ibscbs(TNFSe& n) {
  invoicing::TSaida& s = *fsaida;
  // The group is filled only for invoice types that ask for it; otherwise it keeps the state of a
  // new document and none of the checks below apply.
  if (s.tpsaida.boibscbs != "S") return;
  TIBSCBSDPS& b = n.IBSCBS;
  b.finNFSe = TfinNFSe::fnfsRegular;
  b.indFinal = TindFinal::ifSim;
  b.tpEnteGov = dfe::TtpEnteGov::tcgNenhum;
  b.indDest = TindDest::idTomadorAdquirenteDestinatarioIguais;
  // The code is stored as a number, so its leading zero is put back: 50101 becomes "050101". Zero
  // means no code and gives an empty text.
  b.cIndOp = s.cdnfseindop != 0 ? "0" + std::to_string(s.cdnfseindop) : std::string();
  if (s.cliente) {
    b.dest.fone = app::TNumero::DDNumeroFone(s.cliente->nufone1);
    if (!app::TCheckDocument::IsValidEmail(s.cliente->email))
      throw core::ValidationError("email do cliente " + s.cliente->email + " inválido.");
    b.dest.email = s.cliente->email;
  }
  const invoicing::TITSaida* it = s.itsaida.Count() > 0 ? &s.itsaida[0] : nullptr;
  // An empty CST is refused here, so an invoice type that asks for the group needs the code on its
  // first item, the only item read for codes and rates.
  b.valores.trib.gIBSCBS.CST = cstIbsCbs(it ? it->nucstibscbs : std::string());
  b.valores.trib.gIBSCBS.cClassTrib = it ? it->nucclasstrib : std::string();
  b.valores.IbsMunicipal = it ? it->pibsmun : 0;
  b.valores.IbsEstadual = it ? it->pibsuf : 0;
  b.valores.Cbs = it ? it->pcbs : 0;
  b.valores.ValorIbsMunicipal = s.vibsmun.toDouble();
  b.valores.ValorIbsEstadual = s.vibsuf.toDouble();
  b.valores.ValorCbs = s.vcbs.toDouble();
}

// The issuer comes whole from the company's record. The document, postal code and phone pass
// through the number helpers, and the names of state, city and country are looked up from their
// codes.
void TNFSEGerar::prestador(TNFSe& n) {
  const masterdata::TEmpresa& e = empresaNFSe();
  TDadosPrestador& p = n.Prestador;
  p.IdentificacaoPrestador.CpfCnpj = app::TNumero::SomenteNumeros(e.nucnpj);
  p.IdentificacaoPrestador.InscricaoMunicipal = e.nuinscmunicipal;
  p.cUF = e.cduf;
  p.RazaoSocial = e.rzsocial;
  p.NomeFantasia = e.nmempresa;
  p.Endereco.Endereco = e.dsendereco;
  p.Endereco.Numero = e.dsnumero;
  p.Endereco.Complemento = e.dscomplemento;
  p.Endereco.Bairro = e.nmbairro;
  p.Endereco.CodigoMunicipio = std::to_string(e.cdmunicipio);
  p.Endereco.UF = sgufDe(e.cduf);
  p.Endereco.CEP = app::TNumero::Nucep(e.nucep);
  p.Endereco.xMunicipio = municipioDe(e.cdmunicipio);
  p.Endereco.CodigoPais = 1058;
  p.Endereco.xPais = paisDe(1058);
  p.Contato.Telefone = app::TNumero::DDNumeroFone(e.nufone1);
  p.Contato.Email = e.email;
}

void TNFSEGerar::tomador(TNFSe& n) {
  invoicing::TSaida& s = *fsaida;
  if (!s.cliente) return;
  const masterdata::TCliente& c = *s.cliente;
  // The customer is checked before any field is copied, so a refusal leaves the taker empty. An
  // invoice without a customer simply has no taker.
  c.CheckTomadorNFSE();
  const masterdata::TEmpresa& e = empresaNFSe();
  TDadosTomador& t = n.Tomador;
  t.IdentificacaoTomador.CpfCnpj = app::TNumero::SomenteNumeros(c.tppessoa == "J" ? c.nucnpj : c.nucpf);
  // The municipal registration goes only when the taker is in the company's own city; one given by
  // another city is left out.
  if (c.cdmunicipio == e.cdmunicipio) t.IdentificacaoTomador.InscricaoMunicipal = c.nuinscmunicipal;
  t.RazaoSocial = c.rzsocial;
  t.Endereco.Endereco = c.dsendereco;
  t.Endereco.Numero = c.dsnumero;
  t.Endereco.Complemento = c.dscomplemento;
  t.Endereco.Bairro = c.nmbairro;
  t.Endereco.CodigoMunicipio = c.cdmunicipio ? std::to_string(c.cdmunicipio) : std::string();
  t.Endereco.UF = sgufDe(c.cduf);
  t.Endereco.CodigoPais = c.cdpais;
  t.Endereco.CEP = app::TNumero::Nucep(c.nucep);
  t.Endereco.xPais = paisDe(c.cdpais);
  t.Endereco.xMunicipio = municipioDe(c.cdmunicipio);
  t.IdentificacaoTomador.InscricaoEstadual = c.nuinscest;
  t.Contato.Telefone = app::TNumero::DDNumeroFone(c.nufone1);
  t.Contato.Email = c.email;
}

void TNFSEGerar::obra(TNFSe& n) {
  const invoicing::TSaida& s = *fsaida;
  TEndereco& o = n.ConstrucaoCivil.Endereco;
  o.Endereco = s.dsenderecoobra;
  o.Numero = s.dsnumeroobra;
  o.Complemento = s.dscomplementoobra;
  o.Bairro = s.nmbairroobra;
  o.CodigoMunicipio = std::to_string(s.cdmunicipioobra);
  // The state is looked up only when the works site has one; invoices without works leave it empty
  // and spare the query.
  o.UF = s.cdufobra ? sgufDe(s.cdufobra) : std::string();
  o.CEP = s.nucepobra;
}

}  // namespace orvane::einvoice
