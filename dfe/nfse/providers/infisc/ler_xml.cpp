/*
 * Reads an Infisc NFS-e back into the note, accepting tags of both layout versions. LerXml checks
 * and parses the text, LerXmlNfse finds the element that holds the groups and passes each to its
 * reader, and all of them fill the shared NFSe. Most readers return at once when their group is
 * absent, leaving the fields as they were, while unreadable numbers, flags and hours raise an
 * error naming the element. LerXml loads quebraLinha_ beforehand because LerResto needs it for the
 * additional information.
 */
#include "dfe/nfse/providers/infisc/ler_xml.h"

#include <cstdlib>

#include "core/text.h"
#include "dfe/common/errors.h"
#include "dfe/common/interchange/inivalues.h"
#include "dfe/common/leitura.h"
#include "dfe/common/xmlwriter.h"
#include "dfe/nfse/codes/conversao.h"
#include "dfe/nfse/model/dinheiro.h"
#include "dfe/nfse/provider/provider.h"

namespace orvane::dfe::nfse {

namespace {

// A whole number of the document, never made of the digits it happens to contain: a
// text that is none raises naming its element (empty reads 0).
int infiscInteiroR(const std::string& t, std::string_view elemento) { return leitura::Inteiro(t, elemento); }

// A flag of the layout, `sim` or `nao` as the writer puts it: true only for `sim`, an
// empty one reads as `nao`, any other text refuses the document naming the element.
bool infiscFlag(const std::string& t, std::string_view elemento, std::string_view sim, std::string_view nao) {
  // With "S" and "N" as the pair, "S" gives true, "N" and an empty text give false, and "s" is
  // refused because the comparison is exact.
  if (t == sim) return true;
  if (!t.empty() && t != nao) interchange::ini::unreadableCode(t, elemento);
  return false;
}

// The layout numbers services, expenses and instalments with three digits.
constexpr std::size_t kInfiscMaxOcorrencias = 999;

}  // namespace

// A blank text is refused before parsing and a document without a root after it, each with its own
// message, so the readers below start from a real element.
bool TNFSeR_Infisc::LerXml() {
  quebraLinha_ = provider_.ConfigGeral().QuebradeLinha;
  if (core::trimControl(Arquivo).empty()) throw EZAZiDFeException("Arquivo xml não carregado.");
  CarregarIniParamsTab();
  platform::dfe::XmlDocument d = CarregarDocumento();
  // The search runs over the raw text and not over the root's name. A document rooted at infNFSe
  // therefore still counts as an NFS-e through tags such as nNFS-e.
  tpXML = Arquivo.find("NFS-e") != std::string::npos ? TtpXML::txmlNFSe : TtpXML::txmlRPS;
  NFSe.tpXML = tpXML;
  if (!d.root()) throw EZAZiDFeException("Arquivo xml vazio.");
  LerXmlNfse(d.root());
  LerItensDaDiscriminacao(NFSe.Servico.Discriminacao);
  return true;
}

// Returns true also when no note element was found, so the result does not tell whether anything
// was read.
bool TNFSeR_Infisc::LerXmlNfse(XmlElement raiz) {
  if (!raiz) return true;
  // One note per text: the answers hand their notes over one by one.
  XmlElement no = Grupo(raiz, "NFS-e");
  // The places are tried from the outside in: an NFS-e child of an envelope, an infNFSe child, and
  // last the root itself when it is infNFSe. The descent below then covers an envelope whose NFS-e
  // holds an infNFSe.
  if (!no) no = Grupo(raiz, "infNFSe");
  if (!no && raiz.name() == "infNFSe") no = raiz;
  if (!no) return true;
  // A root "NFS-e" holding "infNFSe" reads from "infNFSe".
  if (XmlElement inf = Grupo(no, "infNFSe")) no = inf;
  LerIdentificacao(Grupo(no, "Id"));
  LerPrestador(Grupo(no, "emit") ? Grupo(no, "emit") : Grupo(no, "prest"));
  LerTomador(Grupo(no, "TomS"));
  if (XmlElement o = Grupo(no, "dadosDaObra")) {
    TDadosConstrucaoCivil& c = NFSe.ConstrucaoCivil;
    c.Endereco.Endereco = Texto(o, "xLogObra");
    c.Endereco.Complemento = Texto(o, "xComplObra");
    c.Endereco.Numero = Texto(o, "vNumeroObra");
    c.Endereco.Bairro = Texto(o, "xBairroObra");
    c.Endereco.CEP = Texto(o, "xCepObra");
    c.Endereco.CodigoMunicipio = Texto(o, "cCidadeObra");
    c.Endereco.xMunicipio = Texto(o, "xCidadeObra");
    c.Endereco.UF = Texto(o, "xUfObra");
    c.Endereco.CodigoPais = infiscInteiroR(Texto(o, "cPaisObra"), "cPaisObra");
    c.Endereco.xPais = Texto(o, "xPaisObra");
    c.Art = Texto(o, "numeroArt");
    c.nCei = Texto(o, "numeroCei");
    c.nProj = Texto(o, "numeroProj");
    c.nMatri = Texto(o, "numeroMatri");
  }
  LerItens(no);
  LerTotal(Grupo(no, "total"));
  LerResto(no);
  LerCampoLink();
  return true;
}

// The numeric code doubles as the verification code and, reduced to digits, as the identifier of
// the note. It passes through an integer, so leading zeros are lost: "00001234" becomes "1234",
// and an empty element gives "0".
void TNFSeR_Infisc::LerIdentificacao(XmlElement no) {
  if (!no) return;
  NFSe.cNFSe = infiscInteiroR(Texto(no, "cNFS-e"), "cNFS-e");
  NFSe.CodigoVerificacao = std::to_string(NFSe.cNFSe);
  const std::string nat = Texto(no, "natOp");
  // The conversion error is caught only to be raised again with the name of the element. An empty
  // natOp, as in 1.01 where the writer does not put it, reads as noNenhum.
  try {
    NFSe.NaturezaOperacao = nat.empty() ? TnfseNaturezaOperacao::noNenhum : StrToNaturezaOperacao(nat);
  } catch (const std::exception& e) {
    interchange::ini::refusedAt(e, "natOp");
  }
  NFSe.SeriePrestacao = Texto(no, "serie");
  NFSe.Numero = Texto(no, "nNFS-e");
  NFSe.Competencia = Data(no, "dEmi");
  NFSe.refNF = Texto(no, "refNF");
  NFSe.infNFSe.ID = digitsOf(NFSe.CodigoVerificacao);
  // The hour as "hh:mm" (seconds, when given, are not kept); a cut one is no hour.
  const std::string h = Texto(no, "hEmi");
  // The length is tested first, so h[2] and the two substr calls stay within the text. "14:35:20"
  // passes and gives 14 and 35, while "9:05" has four characters and is refused.
  if (!h.empty() && (h.size() < 5 || h[2] != ':')) throw EZAZiDFeException("Hora de emissão inválida em hEmi: " + h);
  const int hora = h.empty() ? 0 : infiscInteiroR(h.substr(0, 2), "hEmi");
  const int minuto = h.empty() ? 0 : infiscInteiroR(h.substr(3, 2), "hEmi");
  // An hour or minute out of range is an error of the document, not a time.
  if (hora > 23 || minuto > 59) throw EZAZiDFeException("Hora de emissão inválida em hEmi: " + h);
  // The date of dEmi goes to Competencia, and DataEmissao joins it with the hour: 2024-03-05 and
  // 14:35 give 14:35:00 of that day. Without a date, DataEmissao keeps its earlier value and the
  // hour is not used.
  if (NFSe.Competencia.dayNumber() != 0) {
    const auto c = NFSe.Competencia.civil();
    NFSe.DataEmissao = core::DateTime::fromCivil(c.year, c.month, c.day, hora, minuto, 0);
  }
  NFSe.Servico.CodigoMunicipio = Texto(no, "cMunFG");
  NFSe.ModeloNFSe = Texto(no, "mod");
  // 1.00 does not carry cancelada, ambienteEmi or empreitadaGlobal, and an empty flag reads as its
  // negative side: a normal note, snNao for Producao and EgOutros.
  NFSe.SituacaoNfse = infiscFlag(Texto(no, "cancelada"), "cancelada", "S", "N") ? TStatusNFSe::snCancelado
                                                                                 : TStatusNFSe::snNormal;
  NFSe.MotivoCancelamento = Texto(no, "motCanc");
  NFSe.Producao = infiscFlag(Texto(no, "ambienteEmi"), "ambienteEmi", "1", "2") ? TnfseSimNao::snSim : TnfseSimNao::snNao;
  NFSe.EmpreitadaGlobal = infiscFlag(Texto(no, "empreitadaGlobal"), "empreitadaGlobal", "1", "2")
                              ? TEmpreitadaGlobal::EgConstrucaoCivil
                              : TEmpreitadaGlobal::EgOutros;
  // Number and series of the RPS are replaced only when the document brings them, so a note that
  // was sent keeps those it went out with.
  if (!Texto(no, "rps").empty()) NFSe.IdentificacaoRps.Numero = Texto(no, "rps");
  if (!Texto(no, "serierps").empty()) NFSe.IdentificacaoRps.Serie = Texto(no, "serierps");
}

// Fills the address of provider or taker. An absent group leaves it untouched; a present one
// overwrites each field, with an empty text where the element is missing.
void TNFSeR_Infisc::LerEndereco(XmlElement no, TEndereco& e) {
  if (!no) return;
  e.Endereco = Texto(no, "xLgr");
  e.Numero = Texto(no, "nro");
  e.Complemento = Texto(no, "xCpl");
  e.Bairro = Texto(no, "xBairro");
  e.CodigoMunicipio = Texto(no, "cMun");
  e.xMunicipio = Texto(no, "xMun");
  e.UF = Texto(no, "UF");
  e.CEP = Texto(no, "CEP");
  // A missing city name is completed from the municipality code. The state found by the lookup is
  // used only when the document gave none, so the document's own UF prevails.
  if (e.xMunicipio.empty()) {
    std::string uf, nome;
    ObterNomeMunicipio(infiscInteiroR(e.CodigoMunicipio, "cMun"), uf, nome);
    e.xMunicipio = nome;
    if (e.UF.empty()) e.UF = uf;
  }
  e.CodigoPais = infiscInteiroR(Texto(no, "cPais"), "cPais");
  e.xPais = Texto(no, "xPais");
}

void TNFSeR_Infisc::LerPrestador(XmlElement no) {
  if (!no) return;
  TDadosPrestador& p = NFSe.Prestador;
  p.RazaoSocial = Texto(no, "xNome");
  p.NomeFantasia = Texto(no, "xFant");
  p.IdentificacaoPrestador.CpfCnpj = Texto(no, "CNPJ");
  p.IdentificacaoPrestador.InscricaoMunicipal = Texto(no, "IM");
  p.IdentificacaoPrestador.InscricaoEstadual = Texto(no, "IE");
  LerEndereco(Grupo(no, "end"), p.Endereco);
  const std::string r = Texto(no, "regimeTrib");
  // A missing regime counts as 1. Numbers other than 1 and 2 read as retLucroReal, not just 3, but
  // text that is no number raises an error.
  const int regime = r.empty() ? 1 : infiscInteiroR(r, "regimeTrib");
  NFSe.RegimeEspecialTributacao = regime == 1   ? TnfseRegimeEspecialTributacao::retSimplesNacional
                                  : regime == 2 ? TnfseRegimeEspecialTributacao::retMicroempresarioEmpresaPP
                                                : TnfseRegimeEspecialTributacao::retLucroReal;
  p.Contato.Telefone = Texto(no, "fone");
  p.Contato.Email = Texto(no, "xEmail");
  p.Contato.xSite = Texto(no, "xSite");
}

void TNFSeR_Infisc::LerTomador(XmlElement no) {
  if (!no) return;
  TDadosTomador& t = NFSe.Tomador;
  t.RazaoSocial = Texto(no, "xNome");
  // The writer puts either CNPJ or CPF, so the CPF is consulted only when the CNPJ is empty.
  t.IdentificacaoTomador.CpfCnpj = Texto(no, "CNPJ").empty() ? Texto(no, "CPF") : Texto(no, "CNPJ");
  t.IdentificacaoTomador.InscricaoMunicipal = Texto(no, "IM");
  t.IdentificacaoTomador.InscricaoEstadual = Texto(no, "IE");
  LerEndereco(Grupo(no, "ender"), t.Endereco);
  t.Contato.Telefone = Texto(no, "fone");
  t.Contato.Email = Texto(no, "xEmail");
}

void TNFSeR_Infisc::LerItens(XmlElement no) {
  // Zero marks the municipality as not yet found. The loop below fills it from the first item that
  // has one, and without this reset a value from before the reading would block that.
  NFSe.Servico.MunicipioIncidencia = 0;
  const std::vector<XmlElement> dets = Repetidos(no, "det", kInfiscMaxOcorrencias);
  // The document's lists are the note's whole: a sent note that reads its NFS-e back
  // keeps no service, expense or instalment twice.
  for (XmlElement det : dets)
    if (Grupo(det, "serv")) {
      // Clearing waits until some det is known to hold a serv, so a document without services
      // leaves the items already in the note.
      NFSe.Servico.ItemServico.Clear();
      break;
    }
  for (XmlElement det : dets) {
    // Read before the test for serv, so a det without a service still delivers its group. The
    // target is the note's single IBSCBS, whichever det it comes from.
    if (XmlElement ib = Grupo(det, "IBSCBS")) LerIBSCBSDPS(ib, NFSe.IBSCBS);
    XmlElement s = Grupo(det, "serv");
    if (!s) continue;
    TItemServicoCollectionItem& it = NFSe.Servico.ItemServico.New();
    it.CodServ = Texto(s, "cServ");
    // The code is placed before the text: "101" and "Consultoria" become "101 - Consultoria".
    it.Descricao = it.CodServ + " - " + Texto(s, "xServ");
    it.Quantidade = Decimal(s, "qTrib");
    it.ValorUnitario = Decimal(s, "vUnit");
    it.ValorTotal = Decimal(s, "vServ");
    it.DescontoIncondicionado = Decimal(s, "vDesc");
    it.Aliquota = Decimal(s, "pISS");
    it.ValorISS = Decimal(s, "vISS");
    it.BaseCalculo = Decimal(s, "vBCISS");
    it.ValorReducao = Decimal(s, "vRed");
    it.ValorIRRF = Decimal(s, "vRetIR");
    // The versions name this amount differently, so the second tag is read when the first gives
    // zero. PIS, COFINS and CSLL follow the same pattern with the 1.00 name first; INSS has one
    // name in both.
    if (it.ValorIRRF == 0) it.ValorIRRF = Decimal(s, "vRetIRF");
    it.AliqRetIRRF = Decimal(s, "pRetIR");
    it.ValorBCRetIRRF = Decimal(s, "vBCRetIR");
    it.ValorPIS = Decimal(s, "vRetLei10833-PIS-PASEP");
    if (it.ValorPIS == 0) it.ValorPIS = Decimal(s, "vRetPISPASEP");
    it.AliqRetPIS = Decimal(s, "pRetPISPASEP");
    it.ValorBCPIS = Decimal(s, "vBCPISPASEP");
    it.ValorCOFINS = Decimal(s, "vRetLei10833-COFINS");
    if (it.ValorCOFINS == 0) it.ValorCOFINS = Decimal(s, "vRetCOFINS");
    it.AliqRetCOFINS = Decimal(s, "pRetCOFINS");
    it.ValorBCCOFINS = Decimal(s, "vBCCOFINS");
    it.ValorCSLL = Decimal(s, "vRetLei10833-CSLL");
    if (it.ValorCSLL == 0) it.ValorCSLL = Decimal(s, "vRetCSLL");
    it.AliqRetCSLL = Decimal(s, "pRetCSLL");
    it.ValorBCCSLL = Decimal(s, "vBCCSLL");
    it.ValorINSS = Decimal(s, "vRetINSS");
    it.AliqRetINSS = Decimal(s, "pRetINSS");
    it.ValorBCINSS = Decimal(s, "vBCINSS");
    it.CodLCServ = Texto(s, "cLCServ");
    // Substituted ISS has its own group beside serv. In 1.01 the writer puts the base there and
    // leaves vBCISS out, so the base is taken from vBCST and replaces the one read above.
    if (XmlElement st = Grupo(det, "ISSST")) {
      it.AliqISSST = Decimal(st, "pISSST");
      it.ValorISSST = Decimal(st, "vISSST");
      it.BaseCalculo = Decimal(st, "vBCST");
    }
    it.totalAproxTribServ = Decimal(s, "totalAproxTribServ");
    // The municipality and the NBS code belong to the note but are repeated in each item, and the
    // first value found is kept. For tpRetPisCofins it is the last non-empty one that stays.
    if (NFSe.Servico.MunicipioIncidencia == 0) NFSe.Servico.MunicipioIncidencia = infiscInteiroR(Texto(s, "localTributacao"), "localTributacao");
    if (NFSe.Servico.CodigoNBS.empty()) NFSe.Servico.CodigoNBS = Texto(s, "cNBS");
    if (!Texto(s, "tpRetPisCofins").empty())
      NFSe.Servico.Valores.tribFed.tpRetPisCofins = Codigo(s, "tpRetPisCofins", &StrTotpRetPisCofins);
  }
}

void TNFSeR_Infisc::LerTotal(XmlElement no) {
  if (!no) return;
  TValores& v = NFSe.Servico.Valores;
  v.ValorServicos = Decimal(no, "vServ");
  v.DescontoIncondicionado = Decimal(no, "vDesc");
  v.ValorLiquidoNfse = Decimal(no, "vtLiq");
  // The derived amounts are worked in money, not in binary fractions.
  auto m = [](double x) { return dinheiro(x); };
  // Services of 1000.00 with an unconditional discount of 50.00 and no conditional one give
  // 950.00. The conditional discount is not read from this group; the value the note already holds
  // is used.
  v.ValorTotalNotaFiscal = (m(v.ValorServicos) - m(v.DescontoCondicionado) - m(v.DescontoIncondicionado)).toDouble();
  v.ValorDespesasNaoTributaveis = Decimal(no, "vtDespesas");
  v.totalAproxTrib = Decimal(no, "totalAproxTrib");
  if (XmlElement iss = Grupo(no, "ISS")) {
    v.BaseCalculo = Decimal(iss, "vBCISS");
    v.ValorIss = Decimal(iss, "vISS");
    v.ValorIssRetido = Decimal(iss, "vSTISS");
    // A positive withheld amount marks the ISS as withheld. Zero leaves IssRetido as it was and
    // does not set it back to normal.
    if (v.ValorIssRetido > 0) v.IssRetido = TnfseSituacaoTributaria::stRetencao;
  }
  if (XmlElement r = Grupo(no, "Ret")) {
    v.ValorIr = Decimal(r, "vRetIR");
    v.ValorPis = Decimal(r, "vRetPISPASEP");
    v.ValorCofins = Decimal(r, "vRetCOFINS");
    v.ValorCsll = Decimal(r, "vRetCSLL");
    v.ValorInss = Decimal(r, "vRetINSS");
    // Adds the five amounts just read: 6.50, 30.00, 0.00, 15.00 and 10.00 give 61.50. Without a
    // Ret group the former sum remains.
    v.RetencoesFederais =
        (m(v.ValorPis) + m(v.ValorCofins) + m(v.ValorInss) + m(v.ValorIr) + m(v.ValorCsll)).toDouble();
  }
}

void TNFSeR_Infisc::LerResto(XmlElement no) {
  // The writer's nesting: one "despesa" per expense inside "despesas". The expenses of
  // every "despesas" count together against the layout's numbering.
  std::vector<XmlElement> lidas;
  for (XmlElement ds : Repetidos(no, "despesas", kInfiscMaxOcorrencias)) {
    const std::vector<XmlElement> v = Repetidos(ds, "despesa", kInfiscMaxOcorrencias);
    lidas.insert(lidas.end(), v.begin(), v.end());
    // Repetidos is given the limit for one group at a time; this test applies it to all of them
    // together. Two groups of 600 expenses stay within it separately and are refused here with
    // 1200.
    if (lidas.size() > kInfiscMaxOcorrencias)
      throw EZAZiDFeException("O grupo despesa de despesas se repete mais de " +
                              std::to_string(kInfiscMaxOcorrencias) + " vezes; o leiaute admite até " +
                              std::to_string(kInfiscMaxOcorrencias) + ".");
  }
  // The list is emptied when the document has the group, even one without expenses, and kept when
  // it has none. This comes after the limit test, so a refused document does not cost the note its
  // expenses.
  if (no.child("despesas")) NFSe.Despesa.Clear();
  for (XmlElement d : lidas) {
    TDespesaCollectionItem& x = NFSe.Despesa.New();
    x.nItemDesp = Texto(d, "nItemDesp");
    x.xDesp = Texto(d, "xDesp");
    x.dDesp = Data(d, "dDesp");
    x.vDesp = Decimal(d, "vDesp");
  }
  if (XmlElement t = Grupo(no, "transportadora")) {
    TDadosTransportadora& r = NFSe.Transportadora;
    r.xNomeTrans = Texto(t, "xNomeTrans");
    r.xCpfCnpjTrans = Texto(t, "xCpfCnpjTrans");
    r.xInscEstTrans = Texto(t, "xInscEstTrans");
    r.xPlacaTrans = Texto(t, "xPlacaTrans");
    r.xEndTrans = Texto(t, "xEndTrans");
    r.cMunTrans = infiscInteiroR(Texto(t, "cMunTrans"), "cMunTrans");
    r.xMunTrans = Texto(t, "xMunTrans");
    r.xUFTrans = Texto(t, "xUfTrans");
    r.cPaisTrans = infiscInteiroR(Texto(t, "cPaisTrans"), "cPaisTrans");
    r.xPaisTrans = Texto(t, "xPaisTrans");
    r.vTipoFreteTrans = Codigo(t, "vTipoFreteTrans", &StrToFrete);
  }
  if (XmlElement f = Grupo(no, "faturas")) {
    // The instalments are collected before the list is cleared, so an error while collecting them
    // leaves the existing ones in place.
    const std::vector<XmlElement> faturas = Repetidos(f, "fat", kInfiscMaxOcorrencias);
    NFSe.CondicaoPagamento.Parcelas.Clear();
    for (XmlElement fat : faturas) {
      TParcelasCollectionItem& p = NFSe.CondicaoPagamento.Parcelas.New();
      p.Parcela = Texto(fat, "nFat");
      p.DataVencimento = Data(fat, "dVenc");
      p.Valor = Decimal(fat, "vFat");
    }
  }
  // 1.01 carries the information in "infAdic" pieces; 1.00 in "Observacoes" ("xinf"
  // as written, "xInf" as some cities send it).
  std::string info;
  // The pieces are joined in document order with nothing between them, which undoes the writer's
  // cut every 250 characters. Observacoes is consulted only if they yield no text.
  for (XmlElement a : no.children("infAdic")) info += a.text();
  if (info.empty())
    if (XmlElement o = Grupo(no, "Observacoes")) info = Grupo(o, "xinf") ? Texto(o, "xinf") : Texto(o, "xInf");
  // The configured line-break mark is turned into CR LF: with ";" as the mark, "a;b" becomes two
  // lines. With no mark configured the text is kept as it came.
  NFSe.OutrasInformacoes = quebraLinha_.empty() ? info : core::replaceAll(info, quebraLinha_, "\r\n");
  NFSe.infAdicAT = infiscFlag(Texto(no, "infAdicAT"), "infAdicAT", "1", "0") ? TnfseSimNao::snSim : TnfseSimNao::snNao;
}

}  // namespace orvane::dfe::nfse
