/*
 * Reads DSF layout XML back into the note, either an RPS or an issued NFS-e. LerXml decides which
 * by searching the raw text for the note number tags, then hands the root to LerXmlRps or
 * LerXmlNfse. Both use lerTomador, LerDeducoes and LerItens, and the last two also set the
 * deduction and service totals. The NFS-e path goes on to derive the nature of the operation, the
 * ISS and the net, base and total amounts, so it needs the lists read first. FpQuebradeLinha has
 * to be set before any text passes through quebras, which LerXml does on its first line.
 */
#include "dfe/nfse/providers/issdsf/ler_xml.h"

#include "core/currency.h"
#include "core/text.h"
#include "dfe/common/errors.h"
#include "dfe/common/xmlwriter.h"
#include "dfe/nfse/codes/conversao.h"
#include "dfe/nfse/codes/municipios.h"
#include "dfe/nfse/model/dinheiro.h"
#include "dfe/nfse/provider/provider.h"

namespace orvane::dfe::nfse {

namespace {

// Turns a double from the model into Currency so that sums are made in money and go back to double
// only at the end.
core::Currency dsfMoeda(double v) { return dinheiro(v); }

// The deduction texts the reader knows (letter case aside); the writer's own
// "Despesas com Subempreitada" among them.
struct DsfLeituraDeducao {
  const char* texto;
  TTipoDeducao tipo;
};
// Two spellings lead to the same subcontracting type. The texts differ even without regard to
// case, so at most one row matches a given input.
const DsfLeituraDeducao kDsfLeituraDeducoes[] = {
    {"Despesas com Materiais", TTipoDeducao::tdMateriais},
    {"Despesas com Sub-empreitada", TTipoDeducao::tdSubEmpreitada},
    {"Despesas com Subempreitada", TTipoDeducao::tdSubEmpreitada},
    {"Deducao de Valor", TTipoDeducao::tdValor},
    {"Servicos de Veiculacao e Divulgacao", TTipoDeducao::tdVeiculacao},
};

}  // namespace

// Replaces the provider's line break marker with CRLF: with ";" as the marker, "a;b" becomes two
// lines.
std::string TNFSeR_ISSDSF::quebras(const std::string& s) const {
  return core::replaceAll(s, FpQuebradeLinha, "\r\n");
}

bool TNFSeR_ISSDSF::LerXml() {
  FpQuebradeLinha = provider_.ConfigGeral().QuebradeLinha;
  if (core::trimControl(Arquivo).empty()) throw EZAZiDFeException("Arquivo xml não carregado.");
  CarregarIniParamsTab();
  // A case-sensitive search in the raw text, made before parsing. The RPS tags
  // NumeroNFSeSubstituida and NumeroNFReferencia do not contain "NumeroNFe", so they do not turn
  // an RPS into an NFS-e.
  const bool nfse = Arquivo.find("NumeroNota") != std::string::npos || Arquivo.find("NumeroNFe") != std::string::npos;
  platform::dfe::XmlDocument d = CarregarDocumento();
  tpXML = nfse ? TtpXML::txmlNFSe : TtpXML::txmlRPS;
  // The kind is kept both in the reader and in the note, so it stays known after the reader is
  // gone.
  NFSe.tpXML = tpXML;
  if (!d.root()) throw EZAZiDFeException("Arquivo xml vazio.");
  const bool r = nfse ? LerXmlNfse(d.root()) : LerXmlRps(d.root());
  LerItensDaDiscriminacao(NFSe.Servico.Discriminacao);
  return r;
}

// Fills the taker for both document kinds. The name is left to the callers, because the NFS-e path
// uses it to decide whether there is a taker to read at all.
void TNFSeR_ISSDSF::lerTomador(XmlElement raiz) {
  TDadosTomador& t = NFSe.Tomador;
  t.IdentificacaoTomador.InscricaoMunicipal = Texto(raiz, "InscricaoMunicipalTomador");
  t.IdentificacaoTomador.CpfCnpj = Texto(raiz, "CPFCNPJTomador");
  t.IdentificacaoTomador.DocEstrangeiro = Texto(raiz, "DocTomadorEstrangeiro");
  t.Endereco.TipoLogradouro = Texto(raiz, "TipoLogradouroTomador");
  t.Endereco.Endereco = Texto(raiz, "LogradouroTomador");
  t.Endereco.Numero = Texto(raiz, "NumeroEnderecoTomador");
  t.Endereco.Complemento = Texto(raiz, "ComplementoEnderecoTomador");
  t.Endereco.TipoBairro = Texto(raiz, "TipoBairroTomador");
  t.Endereco.Bairro = Texto(raiz, "BairroTomador");
  const std::string cidade = Texto(raiz, "CidadeTomador");
  // The document holds a TOM code and the model an IBGE code. Without the tag, a code already in
  // the note stays and is used for the lookup below.
  if (!cidade.empty()) t.Endereco.CodigoMunicipio = CodTOMToCodIBGE(cidade);
  const std::string d = digitsOf(t.Endereco.CodigoMunicipio);
  // At most seven digits, the length of an IBGE code, so std::stoi cannot overflow or be given an
  // empty string.
  if (!d.empty() && d.size() <= 7) {
    std::string uf;
    // The city name comes from the municipality table and not from CidadeTomadorDescricao, which
    // is not read. The state is filled in only when the note has none.
    ObterNomeMunicipio(std::stoi(d), uf, t.Endereco.xMunicipio);
    if (t.Endereco.UF.empty()) t.Endereco.UF = uf;
  }
  t.Endereco.CEP = Texto(raiz, "CEPTomador");
  t.Contato.Email = Texto(raiz, "EmailTomador");
  // Undoes the writer's split: "11" and "33334444" give "1133334444", which DividirTelefone would
  // divide the same way again.
  t.Contato.Telefone = Texto(raiz, "DDDTomador") + Texto(raiz, "TelefoneTomador");
}

// Copies most fields even when their tag is blank, so the note ends up mirroring the RPS.
// LerXmlNfse, in contrast, guards many fields to keep what the note already had.
bool TNFSeR_ISSDSF::LerXmlRps(XmlElement raiz) {
  TNFSe& n = NFSe;
  n.Prestador.RazaoSocial = Texto(raiz, "RazaoSocialPrestador");
  n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = Texto(raiz, "InscricaoMunicipalPrestador");
  n.Prestador.Contato.Telefone = Texto(raiz, "DDDPrestador") + Texto(raiz, "TelefonePrestador");
  n.IdentificacaoRps.Serie = Texto(raiz, "SerieRPS");
  n.IdentificacaoRps.Numero = Texto(raiz, "NumeroRPS");
  n.DataEmissaoRps = DataHora(raiz, "DataEmissaoRPS");
  const std::string situacao = Texto(raiz, "SituacaoRPS");
  // An RPS without its situation is normal: only "C" cancels it. Another letter is no
  // situation of the layout.
  if (situacao.empty()) Alertas.push_back("SituacaoRPS ausente: RPS lido como normal.");
  else if (situacao != "N" && situacao != "C") RecusarCodigo(situacao, "SituacaoRPS");
  n.StatusRps = situacao == "C" ? TStatusRPS::srCancelado : TStatusRPS::srNormal;
  n.RpsSubstituido.Serie = Texto(raiz, "SerieRPSSubstituido");
  n.RpsSubstituido.Numero = Texto(raiz, "NumeroRPSSubstituido");
  n.NfseSubstituida = Texto(raiz, "NumeroNFSeSubstituida");
  n.SeriePrestacao = Texto(raiz, "SeriePrestacao");
  n.Tomador.RazaoSocial = Texto(raiz, "RazaoSocialTomador");
  lerTomador(raiz);
  n.TipoRecolhimento = core::upperAscii(Texto(raiz, "TipoRecolhimento"));
  TValores& v = n.Servico.Valores;
  // Only "A" means not withheld here, so a blank tag reads as withheld. LerXmlNfse tests for "R"
  // instead, and there a blank reads as normal.
  v.IssRetido = n.TipoRecolhimento == "A" ? TnfseSituacaoTributaria::stNormal : TnfseSituacaoTributaria::stRetencao;
  n.ConstrucaoCivil.Endereco.CodigoMunicipio = Texto(raiz, "InscricaoMunicipalObra");
  n.Servico.CodigoCnae = Texto(raiz, "CodigoAtividade");
  const std::string mun = Texto(raiz, "MunicipioPrestacao");
  // Converted from TOM to IBGE; a missing tag leaves the note's municipality alone.
  if (!mun.empty()) n.Servico.CodigoMunicipio = CodTOMToCodIBGE(mun);
  n.Servico.Operacao = Codigo(raiz, "Operacao", StrToOperacao);
  n.Servico.Tributacao = Codigo(raiz, "Tributacao", &IZAZiNFSeXProvider::StrToTributacao);
  v.Aliquota = Decimal(raiz, "AliquotaAtividade");
  v.ValorPis = Decimal(raiz, "ValorPIS");
  v.ValorCofins = Decimal(raiz, "ValorCOFINS");
  v.ValorInss = Decimal(raiz, "ValorINSS");
  v.ValorIr = Decimal(raiz, "ValorIR");
  v.ValorCsll = Decimal(raiz, "ValorCSLL");
  v.AliquotaPis = Decimal(raiz, "AliquotaPIS");
  v.AliquotaCofins = Decimal(raiz, "AliquotaCOFINS");
  v.AliquotaInss = Decimal(raiz, "AliquotaINSS");
  v.AliquotaIr = Decimal(raiz, "AliquotaIR");
  v.AliquotaCsll = Decimal(raiz, "AliquotaCSLL");
  n.OutrasInformacoes = quebras(Texto(raiz, "DescricaoRPS"));
  n.MotivoCancelamento = Texto(raiz, "MotCancelamento");
  n.Intermediario.Identificacao.CpfCnpj = Texto(raiz, "CPFCNPJIntermediario");
  // These calls set ValorDeducoes and ValorServicos from the lists. No further amounts are derived
  // for an RPS.
  LerDeducoes(raiz);
  LerItens(raiz);
  return true;
}

// Lays an issued note over whatever the object already holds: several blocks are taken only when
// their key tag has text, so a short reply does not wipe data filled in earlier.
bool TNFSeR_ISSDSF::LerXmlNfse(XmlElement raiz) {
  TNFSe& n = NFSe;
  n.Numero = Texto(raiz, "NumeroNota");
  // Number and verification code can each arrive under one of two tags; the second is tried only
  // when the first is blank.
  if (n.Numero.empty()) n.Numero = Texto(raiz, "NumeroNFe");
  n.NumeroLote = Texto(raiz, "NumeroLote");
  n.CodigoVerificacao = Texto(raiz, "CodigoVerificacao");
  if (n.CodigoVerificacao.empty()) n.CodigoVerificacao = Texto(raiz, "CodigoVerificao");
  n.DataEmissaoRps = Data(raiz, "DataEmissaoRPS");
  n.DataEmissao = DataHora(raiz, "DataProcessamento");
  // Day number 0 stands for no date, in which case the RPS date takes the place of the processing
  // date.
  if (n.DataEmissao.dayNumber() == 0) n.DataEmissao = n.DataEmissaoRps;
  n.Competencia = n.DataEmissaoRps;
  const std::string situacao = Texto(raiz, "SituacaoRPS");
  if (!situacao.empty()) n.StatusRps = situacao == "C" ? TStatusRPS::srCancelado : TStatusRPS::srNormal;
  // The provider's name is the key for this block: without it, name, registration and phone all
  // stay as they were.
  if (const std::string rs = Texto(raiz, "RazaoSocialPrestador"); !rs.empty()) {
    n.Prestador.RazaoSocial = rs;
    n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = Texto(raiz, "InscricaoMunicipalPrestador");
    n.Prestador.Contato.Telefone = Texto(raiz, "DDDPrestador") + Texto(raiz, "TelefonePrestador");
  }
  n.IdentificacaoRps.Numero = Texto(raiz, "NumeroRPS");
  n.IdentificacaoRps.Serie = Texto(raiz, "SerieRPS");
  // Falls back to the digits of the RPS number, which is why this stands after the number has been
  // read.
  if (n.InfID.ID.empty()) n.InfID.ID = digitsOf(n.IdentificacaoRps.Numero);
  if (const std::string sp = Texto(raiz, "SeriePrestacao"); !sp.empty()) n.SeriePrestacao = sp;
  if (const std::string rt = Texto(raiz, "RazaoSocialTomador"); !rt.empty()) {
    n.Tomador.RazaoSocial = rt;
    lerTomador(raiz);
  }
  n.TipoRecolhimento = core::upperAscii(Texto(raiz, "TipoRecolhimento"));
  TValores& v = n.Servico.Valores;
  // The activity code is the key for the whole tax block. If it is blank, rates, withholdings,
  // operation and regime keep their earlier values, and the derivations at the end work with
  // those.
  if (const std::string cnae = Texto(raiz, "CodigoAtividade"); !cnae.empty()) {
    n.Servico.CodigoCnae = n.Servico.CodigoTributacaoMunicipio = cnae;
    const std::string mun = Texto(raiz, "MunicipioPrestacao");
    if (!mun.empty()) n.Servico.CodigoMunicipio = CodTOMToCodIBGE(mun);
    v.Aliquota = Decimal(raiz, "AliquotaAtividade");
    v.ValorPis = Decimal(raiz, "ValorPIS");
    v.ValorCofins = Decimal(raiz, "ValorCOFINS");
    v.ValorInss = Decimal(raiz, "ValorINSS");
    v.ValorIr = Decimal(raiz, "ValorIR");
    v.ValorCsll = Decimal(raiz, "ValorCSLL");
    v.AliquotaPis = Decimal(raiz, "AliquotaPIS");
    v.AliquotaCofins = Decimal(raiz, "AliquotaCOFINS");
    v.AliquotaInss = Decimal(raiz, "AliquotaINSS");
    v.AliquotaIr = Decimal(raiz, "AliquotaIR");
    v.AliquotaCsll = Decimal(raiz, "AliquotaCSLL");
    v.IssRetido = n.TipoRecolhimento == "R" ? TnfseSituacaoTributaria::stRetencao : TnfseSituacaoTributaria::stNormal;
    // Added as Currency because binary fractions drift: 0.10 + 0.20 in doubles is not exactly
    // 0.30. The withheld ISS is not part of this sum and is subtracted on its own in the net
    // amount.
    v.RetencoesFederais = (dsfMoeda(v.ValorPis) + dsfMoeda(v.ValorCofins) + dsfMoeda(v.ValorInss) + dsfMoeda(v.ValorIr) +
                           dsfMoeda(v.ValorCsll))
                              .toDouble();
    const std::string op = Texto(raiz, "Operacao");
    n.Servico.Operacao = Codigo(raiz, "Operacao", StrToOperacao);
    // Compares the raw letter and not the converted code: "B" marks a deduction for materials.
    n.DeducaoMateriais = op == "B" ? TnfseSimNao::snSim : TnfseSimNao::snNao;
    const std::string trib = Texto(raiz, "Tributacao");
    n.Servico.Tributacao = Codigo(raiz, "Tributacao", &IZAZiNFSeXProvider::StrToTributacao);
    // A provisional value: the derivation further down replaces it when the operation is one it
    // covers.
    if (trib == "K") n.NaturezaOperacao = TnfseNaturezaOperacao::no5;
    n.OptanteSimplesNacional = trib == "H" ? TnfseSimNao::snSim : TnfseSimNao::snNao;
    n.RegimeEspecialTributacao = trib == "M" ? TnfseRegimeEspecialTributacao::retMicroempresarioIndividual
                                             : TnfseRegimeEspecialTributacao::retNenhum;
  }
  if (const std::string d = Texto(raiz, "DescricaoRPS"); !d.empty()) n.OutrasInformacoes = quebras(d);
  if (const std::string m = Texto(raiz, "MotCancelamento"); !m.empty()) n.MotivoCancelamento = m;
  if (const std::string i = Texto(raiz, "CPFCNPJIntermediario"); !i.empty()) n.Intermediario.Identificacao.CpfCnpj = i;
  // Parsing has already undone one level of escaping, so an "&amp;" still present was escaped
  // twice in the document.
  n.Link = core::replaceAll(Texto(raiz, "URLNotaFiscal"), "&amp;", "&");
  // Both lists must be read before the amounts below, which depend on the totals they set.
  LerDeducoes(raiz);
  LerItens(raiz);
  // The nature of the operation follows from the operation: taxed in the provider's own
  // municipality or outside it, exempt or immune; any other keeps what it had.
  using O = TOperacao;
  using N = TnfseNaturezaOperacao;
  // Compares converted codes, unlike the letters above. The provider's municipality is not read
  // from the document here, so the choice between no1 and no2 rests on what the note already held.
  const O op = n.Servico.Operacao;
  if (op == O::toSemDeducao || op == O::toComDeducaoMateriais)
    n.NaturezaOperacao = n.Servico.CodigoMunicipio == n.Prestador.Endereco.CodigoMunicipio ? N::no1 : N::no2;
  else if (op == O::toImuneIsenta && n.Servico.Tributacao == TTributacao::ttIsentaISS)
    n.NaturezaOperacao = N::no3;
  else if (op == O::toImuneIsenta && n.Servico.Tributacao == TTributacao::ttImune)
    n.NaturezaOperacao = N::no4;
  // The derived amounts are worked in money, not in binary fractions.
  const core::Currency servicos = dsfMoeda(v.ValorServicos);
  // Either amount being zero triggers the calculation, and then ValorIss is replaced even if it
  // had a value. With services of 1000.00 and a rate of 2, the ISS is 20.00; it is also stored as
  // withheld only when the tax is withheld.
  if (v.Aliquota > 0 && (v.ValorIssRetido == 0 || v.ValorIss == 0)) {
    const double iss = servicos.times(v.Aliquota / 100).toDouble();
    if (v.IssRetido == TnfseSituacaoTributaria::stRetencao) v.ValorIssRetido = iss;
    v.ValorIss = iss;
  }
  const core::Currency descontos = dsfMoeda(v.DescontoCondicionado) + dsfMoeda(v.DescontoIncondicionado);
  // With services of 1000.00, federal withholdings of 30.00, deductions of 100.00, discounts of
  // 10.00 conditional and 20.00 unconditional, and withheld ISS of 20.00, the net is 1000 - (30 +
  // 100 + 30 + 20) = 820.00.
  v.ValorLiquidoNfse = (servicos - (dsfMoeda(v.RetencoesFederais) + dsfMoeda(v.ValorDeducoes) + descontos +
                                    dsfMoeda(v.ValorIssRetido)))
                           .toDouble();
  // The conditional discount does not lower the base: the same figures give 1000 - (100 + 20) =
  // 880.00.
  v.BaseCalculo = (servicos - (dsfMoeda(v.ValorDeducoes) + dsfMoeda(v.DescontoIncondicionado))).toDouble();
  // Both discounts count here but deductions do not, so the same figures give 970.00.
  v.ValorTotalNotaFiscal = (servicos - descontos).toDouble();
  return true;
}

void TNFSeR_ISSDSF::LerDeducoes(XmlElement raiz) {
  XmlElement g = raiz.child("Deducoes");
  // A missing group, like an empty one below, leaves the note's deductions and their total as they
  // were.
  if (!g) return;
  // A list longer than a note holds refuses the text before any entry is taken.
  const std::vector<XmlElement> l = Repetidos(g, "Deducao", kMaxItensServico);
  if (l.empty()) return;
  TValores& v = NFSe.Servico.Valores;
  // The old list is dropped only once there are entries to replace it, so reading twice does not
  // double them.
  NFSe.Servico.Deducao.Clear();
  core::Currency total;
  for (XmlElement x : l) {
    TDeducaoCollectionItem& d = NFSe.Servico.Deducao.New();
    // A basis outside the table (neither percentage nor value) refuses the document:
    // the deduction cannot be worked without it.
    d.DeducaoPor = Codigo(x, "DeducaoPor", &IZAZiNFSeXProvider::StrToDeducaoPor);
    const std::string tipo = Texto(x, "TipoDeducao");
    // A text outside the table leaves the type at tdNenhum, and the entry is still kept and
    // counted.
    d.TipoDeducao = TTipoDeducao::tdNenhum;
    for (const DsfLeituraDeducao& k : kDsfLeituraDeducoes)
      if (core::equalsIgnoreCase(tipo, k.texto)) d.TipoDeducao = k.tipo;
    d.CpfCnpjReferencia = Texto(x, "CPFCNPJReferencia");
    d.NumeroNFReferencia = Texto(x, "NumeroNFReferencia");
    d.ValorTotalReferencia = Decimal(x, "ValorTotalReferencia");
    d.PercentualDeduzir = Decimal(x, "PercentualDeduzir");
    d.ValorDeduzir = Decimal(x, "ValorDeduzir");
    // The total adds each ValorDeduzir as written, for entries by percentage too; the percentage
    // itself is not applied here. Entries of 50.00 and 25.50 give 75.50.
    total += dsfMoeda(d.ValorDeduzir);
  }
  v.ValorDeducoes = total.toDouble();
}

// Works like LerDeducoes: without items, the note keeps its earlier list and its ValorServicos.
void TNFSeR_ISSDSF::LerItens(XmlElement raiz) {
  XmlElement g = raiz.child("Itens");
  if (!g) return;
  const std::vector<XmlElement> l = Repetidos(g, "Item", kMaxItensServico);
  if (l.empty()) return;
  TValores& v = NFSe.Servico.Valores;
  NFSe.Servico.ItemServico.Clear();
  core::Currency total;
  for (XmlElement x : l) {
    TItemServicoCollectionItem& it = NFSe.Servico.ItemServico.New();
    it.Descricao = quebras(Texto(x, "DiscriminacaoServico"));
    // As many places as the writer wrote (four for quantity and unit value).
    it.Quantidade = Decimal(x, "Quantidade");
    it.ValorUnitario = Decimal(x, "ValorUnitario");
    it.ValorTotal = Decimal(x, "ValorTotal");
    // Only an upper-case "S" counts as taxable; a missing tag reads as no.
    it.Tributavel = Texto(x, "Tributavel") == "S" ? TnfseSimNao::snSim : TnfseSimNao::snNao;
    // Takes the item's total as written and does not work it out again from quantity and unit
    // value.
    total += dsfMoeda(it.ValorTotal);
  }
  // The services total comes from the items alone, and LerXmlNfse builds its ISS, net, base and
  // total amounts on it.
  v.ValorServicos = total.toDouble();
}

}  // namespace orvane::dfe::nfse
