/*
 * Writes an RPS as an "EnvNfe" document, one child element for each field, in version 1.00 or
 * 1.01. Escrever works out the shared values once into a WfCtx and then walks the kWf table, whose
 * rows name a tag, its sizes and the small functions that give its value in each version. Each
 * function reads the WfCtx and returns a WfV, which CampoWebFisco turns into an element. The
 * context must be complete, and the RPS must have at least one item, before the first function
 * runs. Version 1.00 follows the order of the table; 1.01 follows the position number in each row.
 */
#include "dfe/nfse/providers/webfisco/gravar_xml.h"

#include <cstdio>

#include "core/text.h"
#include "dfe/nfse/codes/conversao.h"
#include "dfe/common/errors.h"
#include "platform/dfe/checks.h"

namespace orvane::dfe::nfse {

namespace {

namespace pd = orvane::platform::dfe;

// The values worked out once per document.
struct WfCtx {
  // Borrowed from the writer, as is w below: a context is valid only during the Escrever call that
  // builds it.
  const TNFSe& n;
  // Needed for CNPJPrefeitura, which belongs to the writer and not to the RPS.
  const TNFSeW_WebFiscoComum& w;
  // pais is the customer's country, trimmed and in capitals. local is "BR", "EXTERIOR" or
  // "NAOINFORMADO". nifInf is "1" or "0" (a NIF given or not) for a customer abroad and stays
  // empty for the others.
  std::string pais, local, nifInf;
  bool optante = false, producao = false;
  // The number of a numbered field ("f3n", "item2"); 0 for the others.
  int i = 0;
  // With "NAOINFORMADO" both this test and brasil() are false, so fields of either kind come out
  // empty. Don't treat one as the negation of the other.
  bool exterior() const { return local == "EXTERIOR"; }
  bool brasil() const { return local == "BR"; }
};

// A field's value: a text, or a decimal written with two places.
struct WfV {
  // Chooses the CampoWebFisco overload: true sends d, false sends s, and the other member is
  // ignored.
  bool dec = false;
  std::string s;
  double d = 0;
};
WfV wfT(std::string s) { return {false, std::move(s), 0}; }
WfV wfD(double d) { return {true, {}, d}; }
// A decimal only when above zero, else the empty field.
WfV wfPos(double d) { return d > 0 ? wfD(d) : wfT(""); }
WfV wfI(long long v) { return wfT(std::to_string(v)); }

// Keeps the ASCII digits only, so "12.345-678" gives "12345678", which fits the eight places of
// the postal code fields. A text without digits gives an empty one.
std::string wfDigitos(const std::string& s) {
  std::string r;
  for (char c : s)
    if (c >= '0' && c <= '9') r += c;
  return r;
}
// Day, month and year, as in "05/03/2024". A day number of zero or less counts as a date not
// filled in and gives an empty text.
std::string wfData(const core::DateTime& t) {
  if (t.dayNumber() <= 0) return {};
  const core::CivilDateTime c = t.civil();
  char b[16];
  std::snprintf(b, sizeof b, "%02d/%02d/%04d", c.day, c.month, c.year);
  return b;
}
// Pads with zeros on the left up to the width: 5 in three places gives "005". A longer number is
// not cut, so 1234 in three places stays "1234".
std::string wfZeros(long long v, int digitos) {
  char b[32];
  std::snprintf(b, sizeof b, "%0*lld", digitos, v);
  return b;
}

using WfFn = WfV (*)(const WfCtx&);
// One field of the document: its tag, sizes, its value in version 1.00 and in 1.01
// (null: not in that version) and its place in the 1.01 order (1.00 follows the table).
// A tag with "#" is a run of numbered fields, from `de` to `ate`; a run heading
// `grupo` rows writes those rows together for each number ("f1n", "f1d", "f1v", "f2n"...).
struct WfLinha {
  // The same tag may stand in two rows, as "item1" and the run "item#" do, as long as no version
  // writes both.
  const char* tag;
  int min, max;
  // Within a group, every row needs its v100: Escrever tests only the heading row for null before
  // calling them all.
  WfFn v100, v101;
  // Counted from 1, and 0 where v101 is null. It must be unique among the 1.01 rows: with a
  // repeated number the later row silently takes the place of the earlier one.
  int ordem101;
  // A zero `de` marks a plain field. The rows that follow a group's heading leave these three at
  // their defaults, since the heading's numbers serve the whole group.
  int de = 0, ate = 0, grupo = 1;
};

const TDadosTomador& wfTom(const WfCtx& c) { return c.n.Tomador; }
const TValores& wfVal(const WfCtx& c) { return c.n.Servico.Valores; }
// Has no test for an empty list; it relies on Escrever refusing an RPS without items before any
// field is worked out.
const TItemServicoCollectionItem& wfItem0(const WfCtx& c) { return c.n.Servico.ItemServico[0]; }
const TEndereco& wfObra(const WfCtx& c) { return c.n.ConstrucaoCivil.Endereco; }
const TEndereco& wfEvt(const WfCtx& c) { return c.n.Servico.Evento.Endereco; }
const TComExterior& wfExt(const WfCtx& c) { return c.n.Servico.comExt; }

// Outside production the city's CNPJ is replaced by the all-zero one, whatever the configuration
// holds.
WfV wfPrf(const WfCtx& c) {
  return wfT(c.producao ? TNFSeW_WebFiscoComum::FormatarCnpj(c.w.CNPJPrefeitura) : "00.000.000/0000-00");
}
WfV wfUsr(const WfCtx& c) {
  return wfT(TNFSeW_WebFiscoComum::FormatarCpfCnpj(c.n.Prestador.IdentificacaoPrestador.CpfCnpj));
}
WfV wfCtr(const WfCtx& c) { return wfT(c.n.IdentificacaoRps.Numero); }
// A customer in Brazil is identified by the formatted CPF or CNPJ, one abroad by the NIF when
// there is one. A customer abroad without a NIF, or with no country given, leaves the field empty;
// for the former, wfNifMotivo gives the reason.
WfV wfCnpjCpfNif(const WfCtx& c) {
  const TIdentificacao& id = wfTom(c).IdentificacaoTomador;
  if (c.brasil()) return wfT(TNFSeW_WebFiscoComum::FormatarCpfCnpj(id.CpfCnpj));
  if (c.exterior() && c.nifInf == "1") return wfT(core::trimControl(id.Nif));
  return wfT("");
}
WfV wfNome(const WfCtx& c) { return wfT(wfTom(c).RazaoSocial); }
WfV wfIe(const WfCtx& c) { return wfT(wfTom(c).IdentificacaoTomador.InscricaoEstadual); }
WfV wfIm(const WfCtx& c) { return wfT(wfTom(c).IdentificacaoTomador.InscricaoMunicipal); }
WfV wfLgr(const WfCtx& c) { return wfT(wfTom(c).Endereco.Endereco); }
WfV wfNum(const WfCtx& c) { return wfT(wfTom(c).Endereco.Numero); }
WfV wfCpl(const WfCtx& c) { return wfT(wfTom(c).Endereco.Complemento); }
WfV wfBai(const WfCtx& c) { return wfT(wfTom(c).Endereco.Bairro); }
// Version 1.00 puts the name of the city in "cid", while 1.01 puts the code there through
// wfCidCodigo. Both are empty unless the customer is in Brazil.
WfV wfCidNome(const WfCtx& c) { return wfT(c.brasil() ? wfTom(c).Endereco.xMunicipio : ""); }
WfV wfCidCodigo(const WfCtx& c) { return wfT(c.brasil() ? wfTom(c).Endereco.CodigoMunicipio : ""); }
// The customer's UF goes out in one of two tags: "est" when in Brazil, "epr" (wfEpr) when abroad.
// With no country given it goes out in neither.
WfV wfEst(const WfCtx& c) { return wfT(c.brasil() ? wfTom(c).Endereco.UF : ""); }
WfV wfCep(const WfCtx& c) { return wfT(wfDigitos(wfTom(c).Endereco.CEP)); }
WfV wfFon(const WfCtx& c) { return wfT(wfTom(c).Contato.Telefone); }
WfV wfMail(const WfCtx& c) { return wfT(wfTom(c).Contato.Email); }
WfV wfEmissao(const WfCtx& c) { return wfT(wfData(c.n.DataEmissao)); }
WfV wfLocal(const WfCtx& c) { return wfT(c.local); }
WfV wfNifInf(const WfCtx& c) { return wfT(c.exterior() ? c.nifInf : ""); }
// Complements the NIF: filled only when the customer is abroad and nifInf is "0".
WfV wfNifMotivo(const WfCtx& c) {
  return wfT(c.exterior() && c.nifInf == "0" ? NaoNIFToStr(wfTom(c).IdentificacaoTomador.cNaoNIF) : "");
}
// Only a two-character country is written. "PT" goes out as it is, while "PORTUGAL" still makes
// the customer one from abroad but leaves this field empty.
WfV wfPais(const WfCtx& c) { return wfT(c.exterior() && c.pais.size() == 2 ? c.pais : ""); }
WfV wfEpr(const WfCtx& c) { return wfT(c.exterior() ? wfTom(c).Endereco.UF : ""); }
WfV wfNbs(const WfCtx& c) { return wfT(c.n.Servico.CodigoNBS); }
WfV wfClasTrib(const WfCtx& c) { return wfT(c.n.Servico.cClassTrib); }
// An empty code becomes "00", the value that wfComPis reads as no tax situation. Changing this
// default would also switch on the PIS/COFINS amounts.
std::string wfCstPis(const WfCtx& c) {
  const std::string s = core::trimControl(CSTPisToStr(wfVal(c).CSTPis));
  return s.empty() ? "00" : s;
}
WfV wfSitTrib(const WfCtx& c) { return wfT(wfCstPis(c)); }
WfV wfTipRet(const WfCtx& c) { return wfT(tpRetPisCofinsToStr(wfVal(c).tpRetPisCofins)); }
// "0000" stands for a service whose tax falls in the provider's own municipality. The comparison
// is between texts, so the provider's code must be written just as std::to_string writes the
// number, without spaces or leading zeros.
WfV wfLoc100(const WfCtx& c) {
  return wfT(c.n.Prestador.Endereco.CodigoMunicipio == std::to_string(c.n.Servico.MunicipioIncidencia)
                 ? "0000"
                 : c.n.Servico.CodigoMunicipio);
}
// Unlike wfLoc100, this doesn't compare municipalities: "0000" appears only when the service has
// no municipality code.
WfV wfLoc101(const WfCtx& c) {
  const std::string s = core::trimControl(c.n.Servico.CodigoMunicipio);
  return wfT(s.empty() ? "0000" : s);
}
WfV wfImpRet(const WfCtx& c) {
  return wfT(wfVal(c).IssRetido == TnfseSituacaoTributaria::stRetencao ? "SIM" : "NAO");
}
// Only the first item's description goes out, in both versions, even when the RPS has several
// items.
WfV wfTxt(const WfCtx& c) { return wfT(wfItem0(c).Descricao); }
// The three approximate tax fields of 1.00 share this function: empty for a Simples Nacional
// optant, zero for the others. In 1.01 it is the reverse: the optant gets zero and the others get
// the percentages of totTrib.
WfV wfImp100(const WfCtx& c) { return c.optante ? wfT("") : wfD(0); }
WfV wfImpFed101(const WfCtx& c) { return wfD(c.optante ? 0 : wfVal(c).totTrib.pTotTribFed); }
WfV wfImpEst101(const WfCtx& c) { return wfD(c.optante ? 0 : wfVal(c).totTrib.pTotTribEst); }
WfV wfImpMun101(const WfCtx& c) { return wfD(c.optante ? 0 : wfVal(c).totTrib.pTotTribMun); }
WfV wfItem1(const WfCtx& c) { return wfT(wfItem0(c).ItemListaServico); }
WfV wfAliq1(const WfCtx& c) { return wfD(wfItem0(c).Aliquota); }
WfV wfVal1(const WfCtx& c) { return wfD(wfItem0(c).ValorUnitario); }
WfV wfServicos(const WfCtx& c) { return wfD(wfVal(c).ValorServicos); }
WfV wfIss(const WfCtx& c) { return wfD(wfVal(c).ValorIss); }
WfV wfIssRet(const WfCtx& c) { return wfD(wfVal(c).ValorIssRetido); }
// The 1.01 form of wfIssRet: nothing withheld gives an empty field here, where 1.00 writes a zero.
// The discounts differ in the same way between wfDescI and wfDescIPos, and between wfDescO and
// wfDescOPos.
WfV wfIssRetPos(const WfCtx& c) { return wfPos(wfVal(c).ValorIssRetido); }
// The ISS left to pay after the withheld part: 50.00 of ISS with 20.00 withheld gives 30.00. The
// subtraction is done in Currency, and only the result goes back to double.
WfV wfIssRec(const WfCtx& c) {
  return wfD((core::Currency::fromDouble(wfVal(c).ValorIss) - core::Currency::fromDouble(wfVal(c).ValorIssRetido))
                 .toDouble());
}
// The services less the three kinds of discount and the withheld ISS: 1000.00 with 50.00 of
// unconditional discount and 20.00 of ISS withheld gives 930.00. The federal taxes take no part in
// this sum.
WfV wfLiqPag(const WfCtx& c) {
  const TValores& v = wfVal(c);
  using core::Currency;
  return wfD((Currency::fromDouble(v.ValorServicos) - Currency::fromDouble(v.DescontoIncondicionado) -
              Currency::fromDouble(v.DescontoCondicionado) - Currency::fromDouble(v.OutrosDescontos) -
              Currency::fromDouble(v.ValorIssRetido))
                 .toDouble());
}
WfV wfDescI(const WfCtx& c) { return wfD(wfVal(c).DescontoIncondicionado); }
WfV wfDescO(const WfCtx& c) { return wfD(wfVal(c).DescontoCondicionado); }
WfV wfDescIPos(const WfCtx& c) { return wfPos(wfVal(c).DescontoIncondicionado); }
WfV wfDescOPos(const WfCtx& c) { return wfPos(wfVal(c).DescontoCondicionado); }
WfV wfBInss(const WfCtx& c) { return wfPos(wfVal(c).tribFed.vBCPCP); }
WfV wfBIrrf(const WfCtx& c) { return wfPos(wfVal(c).tribFed.vBCPIRRF); }
WfV wfBCsll(const WfCtx& c) { return wfPos(wfVal(c).tribFed.vBCCSLL); }
WfV wfAIrrf(const WfCtx& c) { return wfPos(wfVal(c).AliquotaIr); }
WfV wfIrrf(const WfCtx& c) { return wfPos(wfVal(c).ValorIr); }
WfV wfACsll(const WfCtx& c) { return wfPos(wfVal(c).AliquotaCsll); }
WfV wfCsll(const WfCtx& c) { return wfPos(wfVal(c).ValorCsll); }
WfV wfAInss(const WfCtx& c) { return wfPos(wfVal(c).AliquotaInss); }
WfV wfInss(const WfCtx& c) { return wfPos(wfVal(c).ValorInss); }
// The PIS/COFINS fields only with a tax situation.
bool wfComPis(const WfCtx& c) { return wfCstPis(c) != "00"; }
// Serves both "bpis" and "bcofins" in 1.00: with a tax situation the base goes out as zero, while
// 1.01 sends the real one through wfBPis101.
WfV wfBPis100(const WfCtx& c) { return wfComPis(c) ? wfD(0) : wfT(""); }
WfV wfBPis101(const WfCtx& c) { return wfComPis(c) ? wfD(wfVal(c).BaseCalculoPisCofins) : wfT(""); }
WfV wfAPis(const WfCtx& c) { return wfComPis(c) ? wfD(wfVal(c).AliquotaPis) : wfT(""); }
WfV wfPis(const WfCtx& c) { return wfComPis(c) ? wfD(wfVal(c).ValorPis) : wfT(""); }
WfV wfACofins(const WfCtx& c) { return wfComPis(c) ? wfD(wfVal(c).AliquotaCofins) : wfT(""); }
WfV wfCofins(const WfCtx& c) { return wfComPis(c) ? wfD(wfVal(c).ValorCofins) : wfT(""); }
WfV wfVazio(const WfCtx&) { return wfT(""); }
WfV wfZero(const WfCtx&) { return wfD(0); }
WfV wfNao(const WfCtx&) { return wfT("NAO"); }
// The country where the service is provided. Anything that isn't two characters long after
// trimming, an empty text included, becomes "BR".
WfV wfPaisLoc(const WfCtx& c) {
  const std::string p = core::upperLatin(core::trimControl(c.n.Servico.xPais));
  return wfT(p.size() == 2 ? p : "BR");
}
WfV wfSsRecBr(const WfCtx& c) { return wfD(c.optante ? c.n.Prestador.ValorReceitaBruta : 0); }
WfV wfSsUsr(const WfCtx& c) { return wfT(c.optante ? "SIM" : "NAO"); }
WfV wfSsAnexo(const WfCtx& c) { return wfT(c.optante ? c.n.Prestador.Anexo : ""); }
// For a provider that isn't an optant this is one space, not an empty text. An optant without a
// start date does give an empty text, through wfData.
WfV wfSsDtIni(const WfCtx& c) { return wfT(c.optante ? wfData(c.n.Prestador.DataInicioAtividade) : " "); }
WfV wfPer2(const WfCtx& c) { return wfPos(wfVal(c).AliquotaDeducoes); }
// Version 1.00 writes the option number even when it is 0. In 1.01 a number below 1 means no
// construction work and leaves the field empty; the event option follows the same pattern.
WfV wfObraOpcao100(const WfCtx& c) { return wfI(c.n.ConstrucaoCivil.infobrasopcao); }
WfV wfObraOpcao101(const WfCtx& c) {
  return c.n.ConstrucaoCivil.infobrasopcao < 1 ? wfT("") : wfObraOpcao100(c);
}
WfV wfCodObra(const WfCtx& c) { return wfT(c.n.ConstrucaoCivil.CodigoObra); }
WfV wfObraIm(const WfCtx& c) { return wfT(c.n.ConstrucaoCivil.inscImobFisc); }
// Padded to eight places, so 123 gives "00000123" and an absent number gives "00000000". wfCib101
// avoids those zeros when no construction option is set.
WfV wfCib100(const WfCtx& c) { return wfT(wfZeros(c.n.ConstrucaoCivil.Cib, 8)); }
WfV wfCib101(const WfCtx& c) { return c.n.ConstrucaoCivil.infobrasopcao < 1 ? wfT("") : wfCib100(c); }
WfV wfObraCep(const WfCtx& c) { return wfT(wfDigitos(wfObra(c).CEP)); }
WfV wfObraMun(const WfCtx& c) { return wfT(wfObra(c).CodigoMunicipio); }
WfV wfObraUf(const WfCtx& c) { return wfT(wfObra(c).UF); }
WfV wfObraLgr(const WfCtx& c) { return wfT(wfObra(c).Endereco); }
WfV wfObraNum(const WfCtx& c) { return wfT(wfObra(c).Numero); }
WfV wfObraCpl(const WfCtx& c) { return wfT(wfObra(c).Complemento); }
WfV wfObraBai(const WfCtx& c) { return wfT(wfObra(c).Bairro); }
WfV wfEvtOpcao100(const WfCtx& c) { return wfI(c.n.Servico.Evento.infoatividadeeventoopcao); }
WfV wfEvtOpcao101(const WfCtx& c) {
  return c.n.Servico.Evento.infoatividadeeventoopcao < 1 ? wfT("") : wfEvtOpcao100(c);
}
WfV wfEvtIni(const WfCtx& c) { return wfT(wfData(c.n.Servico.Evento.dtIni)); }
WfV wfEvtFim(const WfCtx& c) { return wfT(wfData(c.n.Servico.Evento.dtFim)); }
WfV wfEvtNome(const WfCtx& c) { return wfT(c.n.Servico.Evento.xNome); }
WfV wfEvtId(const WfCtx& c) { return wfT(c.n.Servico.Evento.idAtvEvt); }
WfV wfEvtCep(const WfCtx& c) { return wfT(wfDigitos(wfEvt(c).CEP)); }
WfV wfEvtMun(const WfCtx& c) { return wfT(wfEvt(c).CodigoMunicipio); }
WfV wfEvtUf(const WfCtx& c) { return wfT(wfEvt(c).UF); }
WfV wfEvtLgr(const WfCtx& c) { return wfT(wfEvt(c).Endereco); }
WfV wfEvtNum(const WfCtx& c) { return wfT(wfEvt(c).Numero); }
WfV wfEvtCpl(const WfCtx& c) { return wfT(wfEvt(c).Complemento); }
WfV wfEvtBai(const WfCtx& c) { return wfT(wfEvt(c).Bairro); }
// The foreign trade fields of 1.00 write the position of the enum value as a number, so reordering
// those enums would change what is sent. In 1.01 the mode and the relationship go through the
// conversion functions instead.
WfV wfModo100(const WfCtx& c) { return wfI(static_cast<int>(wfExt(c).mdPrestacao)); }
WfV wfVinc100(const WfCtx& c) { return wfI(static_cast<int>(wfExt(c).vincPrest)); }
WfV wfMoeda100(const WfCtx& c) { return wfT(wfZeros(wfExt(c).tpMoeda, 3)); }
WfV wfVlrMoeda100(const WfCtx& c) { return wfD(wfExt(c).vServMoeda); }
WfV wfMecP100(const WfCtx& c) { return wfT(wfZeros(static_cast<int>(wfExt(c).mecAFComexP), 2)); }
WfV wfMecT100(const WfCtx& c) { return wfT(wfZeros(static_cast<int>(wfExt(c).mecAFComexT), 2)); }
WfV wfMovBens100(const WfCtx& c) { return wfI(static_cast<int>(wfExt(c).movTempBens)); }
WfV wfDi(const WfCtx& c) { return wfT(wfExt(c).nDI); }
WfV wfRe(const WfCtx& c) { return wfT(wfExt(c).nRE); }
WfV wfMdic100(const WfCtx& c) { return wfI(wfExt(c).mdic); }
WfV wfModo101(const WfCtx& c) { return wfT(mdPrestacaoToStr(wfExt(c).mdPrestacao)); }
// Code "9" is not sent in 1.01; the field is left empty in its place.
WfV wfVinc101(const WfCtx& c) {
  const std::string s = vincPrestToStr(wfExt(c).vincPrest);
  return wfT(s == "9" ? "" : s);
}
// Here 1.01 replaces the "000" that 1.00 writes for a missing currency with an empty field. The
// support mechanisms and the movement of goods below do the same with their zero value.
WfV wfMoeda101(const WfCtx& c) { return wfExt(c).tpMoeda < 1 ? wfT("") : wfMoeda100(c); }
WfV wfVlrMoeda101(const WfCtx& c) { return wfPos(wfExt(c).vServMoeda); }
WfV wfMecP101(const WfCtx& c) { return static_cast<int>(wfExt(c).mecAFComexP) == 0 ? wfT("") : wfMecP100(c); }
WfV wfMecT101(const WfCtx& c) { return static_cast<int>(wfExt(c).mecAFComexT) == 0 ? wfT("") : wfMecT100(c); }
WfV wfMovBens101(const WfCtx& c) {
  return static_cast<int>(wfExt(c).movTempBens) == 0 ? wfT("") : wfMovBens100(c);
}
// Only values below 2 are written; from 2 on the field is empty. Zero is a real answer here, so it
// isn't blanked as in the fields above.
WfV wfMdic101(const WfCtx& c) { return wfExt(c).mdic < 2 ? wfMdic100(c) : wfT(""); }
WfV wfDescOutros(const WfCtx& c) { return wfPos(wfVal(c).OutrosDescontos); }
// The numbered fields of version 1.00: the instalments, the item slots and the Simples
// Nacional service slots (the first with the document's service for an optant).
const TParcelasCollectionItem* wfParcela(const WfCtx& c) {
  // c.i counts from 1 and the list from 0. With two instalments, number 2 reads position 1 and
  // number 3 gives null, which the three functions below turn into empty fields.
  const TParcelasCollection& p = c.n.CondicaoPagamento.Parcelas;
  return p.Count() > static_cast<std::size_t>(c.i - 1) ? &p[c.i - 1] : nullptr;
}
WfV wfParcelaNumero(const WfCtx& c) {
  const TParcelasCollectionItem* p = wfParcela(c);
  return wfT(p ? p->Parcela : std::string());
}
WfV wfParcelaData(const WfCtx& c) {
  const TParcelasCollectionItem* p = wfParcela(c);
  return wfT(p && p->DataVencimento.dayNumber() > 0 ? wfData(p->DataVencimento) : std::string());
}
WfV wfParcelaValor(const WfCtx& c) {
  const TParcelasCollectionItem* p = wfParcela(c);
  return p && p->Valor > 0 ? wfD(p->Valor) : wfT("");
}
// Needs c.i to be at least 1: with 0 the count test would pass and the index would fall before the
// first item. Only rows with a numbered run may use it.
const TItemServicoCollectionItem* wfItemI(const WfCtx& c) {
  const TItemServicoCollection& itens = c.n.Servico.ItemServico;
  return itens.Count() >= static_cast<std::size_t>(c.i) ? &itens[c.i - 1] : nullptr;
}
WfV wfItemN(const WfCtx& c) { return wfT(wfItemI(c) ? wfItemI(c)->ItemListaServico : std::string()); }
// A slot without an item gets a zero rate and a zero value beside an empty code, so an RPS with
// two items still writes "item3", "aliq3" and "val3".
WfV wfAliqN(const WfCtx& c) { return wfD(wfItemI(c) ? wfItemI(c)->Aliquota : 0.0); }
WfV wfValN(const WfCtx& c) { return wfD(wfItemI(c) ? wfItemI(c)->ValorUnitario : 0.0); }
// Only slot 1 of an optant carries data. The other seven, and all eight of a provider that isn't
// an optant, go out with an empty code and zeros.
bool wfSlotSimples(const WfCtx& c) { return c.i == 1 && c.optante; }
WfV wfIteSer(const WfCtx& c) { return wfT(wfSlotSimples(c) ? c.n.Servico.ItemListaServico : std::string()); }
WfV wfAlqSer(const WfCtx& c) { return wfD(wfSlotSimples(c) ? wfVal(c).Aliquota : 0.0); }
WfV wfValSer(const WfCtx& c) { return wfD(wfSlotSimples(c) ? wfVal(c).ValorServicos : 0.0); }

// Both versions' fields, in the order of 1.00.
const WfLinha kWf[] = {
    {"prf", 1, 18, wfPrf, wfPrf, 1},
    {"usr", 1, 18, wfUsr, wfUsr, 2},
    {"ctr", 1, 8, wfCtr, wfCtr, 3},
    {"cnpjcpfnif", 9, 18, wfCnpjCpfNif, wfCnpjCpfNif, 8},
    {"cnpjcpfnifnome", 1, 60, wfNome, wfNome, 9},
    {"ie", 1, 20, wfIe, wfIe, 11},
    {"im", 1, 15, wfIm, wfIm, 10},
    {"lgr", 1, 60, wfLgr, wfLgr, 12},
    {"num", 1, 6, wfNum, wfNum, 13},
    {"cpl", 1, 20, wfCpl, wfCpl, 14},
    {"bai", 1, 40, wfBai, wfBai, 15},
    {"cid", 1, 4, wfCidNome, wfCidCodigo, 17},
    {"est", 1, 2, wfEst, wfEst, 18},
    {"cep", 1, 8, wfCep, wfCep, 16},
    {"fon", 1, 12, wfFon, nullptr, 0},
    {"fone", 1, 12, nullptr, wfFon, 21},
    {"mail", 1, 50, wfMail, wfMail, 22},
    {"dataemissao", 1, 10, wfEmissao, wfEmissao, 4},
    {"localestab", 2, 12, wfLocal, wfLocal, 5},
    {"nifinf", 1, 1, wfNifInf, wfNifInf, 6},
    {"nifmotivo", 1, 1, wfNifMotivo, wfNifMotivo, 7},
    {"pais", 1, 2, wfPais, wfPais, 19},
    {"epr", 1, 60, wfEpr, wfEpr, 20},
    {"f#n", 1, 15, wfParcelaNumero, nullptr, 0, 1, 6, 3},
    {"f#d", 1, 10, wfParcelaData, nullptr, 0},
    {"f#v", 1, 12, wfParcelaValor, nullptr, 0},
    {"item1", 1, 5, nullptr, wfItem1, 29},
    {"item#", 1, 5, wfItemN, nullptr, 0, 1, 3},
    {"aliq1", 1, 5, nullptr, wfAliq1, 30},
    {"aliq#", 1, 5, wfAliqN, nullptr, 0, 1, 3},
    {"val1", 1, 12, nullptr, wfVal1, 32},
    {"val#", 1, 12, wfValN, nullptr, 0, 1, 3},
    {"codnbs", 1, 9, wfNbs, wfNbs, 33},
    {"clatribscbs", 1, 6, wfClasTrib, wfClasTrib, 34},
    {"sittribpiscofins", 2, 2, wfSitTrib, wfSitTrib, 35},
    {"tipretpiscofins", 1, 1, wfTipRet, wfTipRet, 36},
    {"loc", 1, 4, wfLoc100, wfLoc101, 24},
    {"impret", 1, 3, wfImpRet, wfImpRet, 31},
    {"txt", 1, 720, wfTxt, wfTxt, 25},
    {"impfederal", 1, 4, wfImp100, wfImpFed101, 26},
    {"impestadual", 1, 4, wfImp100, wfImpEst101, 27},
    {"impmunicipal", 1, 4, wfImp100, wfImpMun101, 28},
    {"val", 1, 12, wfServicos, nullptr, 0},
    {"valtrib", 1, 12, wfServicos, wfServicos, 57},
    {"iss", 1, 12, wfIss, wfIss, 58},
    {"issret", 1, 12, wfIssRet, wfIssRetPos, 59},
    {"issrec", 1, 12, wfIssRec, wfIssRec, 60},
    {"liqpag", 1, 12, wfLiqPag, wfLiqPag, 61},
    {"desci", 1, 12, wfDescI, wfDescIPos, 52},
    {"desco", 1, 12, wfDescO, wfDescOPos, 53},
    {"binss", 1, 12, wfBInss, wfBInss, 49},
    {"birrf", 1, 12, wfBIrrf, wfBIrrf, 43},
    {"bcsll", 1, 12, wfBCsll, wfBCsll, 46},
    {"airrf", 1, 6, wfAIrrf, wfAIrrf, 44},
    {"irrf", 1, 12, wfIrrf, wfIrrf, 45},
    {"acsll", 1, 6, wfACsll, wfACsll, 47},
    {"csll", 1, 12, wfCsll, wfCsll, 48},
    {"ainss", 1, 6, wfAInss, wfAInss, 50},
    {"inss", 1, 12, wfInss, wfInss, 51},
    {"bpis", 1, 12, wfBPis100, wfBPis101, 37},
    {"apis", 1, 6, wfAPis, wfAPis, 38},
    {"pis", 1, 12, wfPis, wfPis, 39},
    {"bcofins", 1, 12, wfBPis100, wfBPis101, 40},
    {"acofins", 1, 6, wfACofins, wfACofins, 41},
    {"cofins", 1, 12, wfCofins, wfCofins, 42},
    {"item#", 1, 5, wfVazio, nullptr, 0, 4, 8},
    {"aliq#", 1, 5, wfZero, nullptr, 0, 4, 8},
    {"val#", 1, 5, wfZero, nullptr, 0, 4, 8},
    {"iteser#", 1, 5, wfIteSer, nullptr, 0, 1, 8},
    {"alqser#", 1, 5, wfAlqSer, nullptr, 0, 1, 8},
    {"valser#", 1, 12, wfValSer, nullptr, 0, 1, 8},
    {"paisloc", 1, 2, wfPaisLoc, wfPaisLoc, 23},
    {"ssrecbr", 1, 12, wfSsRecBr, nullptr, 0},
    {"ssusr", 1, 3, wfSsUsr, wfSsUsr, 62},
    {"ssanexo", 1, 15, wfSsAnexo, wfSsAnexo, 63},
    {"ssdtini", 1, 10, wfSsDtIni, wfSsDtIni, 64},
    {"percded", 1, 6, wfVazio, nullptr, 0},
    {"per", 1, 6, nullptr, wfVazio, 55},
    {"per2", 1, 5, wfPer2, wfPer2, 56},
    {"infobrasopcao", 1, 1, wfObraOpcao100, wfObraOpcao101, 65},
    {"infobrascodobra", 1, 30, wfCodObra, wfCodObra, 66},
    {"infobrasim", 1, 30, wfObraIm, wfObraIm, 67},
    {"ccib", 1, 8, wfCib100, wfCib101, 68},
    {"infobrascep", 1, 8, wfObraCep, wfObraCep, 69},
    {"infobrasmunicipio", 1, 4, wfObraMun, wfObraMun, 70},
    {"infobrasufproviciaregiao", 1, 60, wfObraUf, wfObraUf, 71},
    {"infobraslogradouro", 1, 60, wfObraLgr, wfObraLgr, 72},
    {"infobrasnumero", 1, 6, wfObraNum, wfObraNum, 73},
    {"infobrascomplemento", 1, 20, wfObraCpl, wfObraCpl, 74},
    {"infobrasbairro", 1, 40, wfObraBai, wfObraBai, 75},
    {"infoatividadeeventoopcao", 1, 1, wfEvtOpcao100, wfEvtOpcao101, 76},
    {"infoatividadeeventodatainicial", 1, 10, wfEvtIni, wfEvtIni, 77},
    {"infoatividadeeventodatafinal", 1, 10, wfEvtFim, wfEvtFim, 78},
    {"infoatividadeeventodescricao", 1, 255, wfEvtNome, wfEvtNome, 79},
    {"infoatividadeeventoidentificacao", 1, 30, wfEvtId, wfEvtId, 80},
    {"infoatividadeeventocep", 1, 8, wfEvtCep, wfEvtCep, 81},
    {"infoatividadeeventomunicipio", 1, 4, wfEvtMun, wfEvtMun, 82},
    {"infoatividadeeventoufregiaoestado", 1, 60, wfEvtUf, wfEvtUf, 83},
    {"infoatividadeeventologradouro", 1, 60, wfEvtLgr, wfEvtLgr, 84},
    {"infoatividadeeventonumero", 1, 6, wfEvtNum, wfEvtNum, 85},
    {"infoatividadeeventocomplemento", 1, 20, wfEvtCpl, wfEvtCpl, 86},
    {"infoatividadeeventobairro", 1, 40, wfEvtBai, wfEvtBai, 87},
    {"infocomextmodoprest", 1, 1, wfModo100, wfModo101, 88},
    {"infocomextvinculo", 1, 1, wfVinc100, wfVinc101, 89},
    {"infocomextmoeda_codigo", 1, 3, wfMoeda100, wfMoeda101, 90},
    {"infocomextvlrmoeda", 1, 12, wfVlrMoeda100, wfVlrMoeda101, 91},
    {"infocomextmecprest", 1, 2, wfMecP100, wfMecP101, 92},
    {"infocomextmectomador", 1, 2, wfMecT100, wfMecT101, 93},
    {"vincopemovtempbens", 1, 1, wfMovBens100, wfMovBens101, 94},
    {"didsidadri", 1, 12, wfDi, wfDi, 95},
    {"reaverb", 1, 12, wfRe, wfRe, 96},
    {"compartdpsmdic", 1, 1, wfMdic100, wfMdic101, 97},
    {"itemsac#", 1, 60, wfVazio, nullptr, 0, 1, 5, 4},
    {"itemsaq#", 1, 60, wfVazio, nullptr, 0},
    {"itemsav#", 1, 60, wfVazio, nullptr, 0},
    {"itemsat#", 1, 60, wfVazio, nullptr, 0},
    {"sslimite", 1, 6, wfNao, nullptr, 0},
    {"descoutros", 1, 12, wfDescOutros, wfDescOutros, 54},
    {"f#n", 1, 15, wfVazio, nullptr, 0, 7, 12, 3},
    {"f#d", 1, 10, wfVazio, nullptr, 0},
    {"f#v", 1, 12, wfVazio, nullptr, 0},
};
// Also the size of the position array in Escrever, so no ordem101 may be greater than the number
// of rows in the table.
constexpr std::size_t kWfLinhas = std::size(kWf);

}  // namespace

// Punctuation is dropped first, and then the length decides: 11 characters give "123.456.789-01"
// and 14 give "12.345.678/0001-95". Any other length returns the text exactly as received,
// punctuation included.
std::string TNFSeW_WebFiscoComum::FormatarCpfCnpj(const std::string& valor) {
  const std::string v = pd::lettersAndDigits(valor);
  if (v.size() == 11) return v.substr(0, 3) + "." + v.substr(3, 3) + "." + v.substr(6, 3) + "-" + v.substr(9, 2);
  if (v.size() == 14)
    return v.substr(0, 2) + "." + v.substr(2, 3) + "." + v.substr(5, 3) + "/" + v.substr(8, 4) + "-" + v.substr(12, 2);
  return valor;
}

// Forces 14 characters so that the CNPJ format always applies. A number that lost its leading zero
// is restored: "1234567000189" becomes "01.234.567/0001-89". An empty text gives all zeros, and
// anything beyond 14 characters is cut.
std::string TNFSeW_WebFiscoComum::FormatarCnpj(const std::string& valor) {
  std::string v = pd::lettersAndDigits(valor);
  if (v.size() < 14) v = std::string(14 - v.size(), '0') + v;
  return FormatarCpfCnpj(v.substr(0, 14));
}

ZERUdOveRuzize::XmlElement TNFSeW_WebFiscoComum::CampoWebFisco(XmlElement pai, const char* tag, int min, int max,
                                                                const std::string& texto) {
  XmlElement e = campo(pai, K::tcStr, "", tag, min, max, 1, texto);
  // Only an element that exists and has text receives the type; an empty field goes out without
  // the attribute.
  if (e && !e.text().empty()) e.setAttribute("xsi:type", "xsd:string");
  return e;
}

ZERUdOveRuzize::XmlElement TNFSeW_WebFiscoComum::CampoWebFisco(XmlElement pai, const char* tag, int min, int max,
                                                                double valor) {
  XmlElement e = campo(pai, K::tcDe2, "", tag, min, max, 1, valor);
  // Decimals are declared as strings too, like the texts; the two decimal places come from the
  // tcDe2 format.
  if (e && !e.text().empty()) e.setAttribute("xsi:type", "xsd:string");
  return e;
}

// Fills document_ with the whole RPS and returns true on both paths; an RPS without items leaves
// by exception instead. The values in c come first because the field functions read them without
// checking that they were set.
bool TNFSeW_WebFiscoComum::Escrever(bool versao101) {
  Configuracao();
  clearAlerts();
  WfCtx c{NFSe, *this, {}, {}, {}};
  c.optante = NFSe.OptanteSimplesNacional == TnfseSimNao::snSim;
  c.producao = Ambiente == TZAZiTipoAmbiente::taProducao;
  c.pais = core::upperLatin(core::trimControl(NFSe.Tomador.Endereco.xPais));
  // The country's spelling decides: "Brasil", "br" and "BRAZIL" all give "BR", an empty one gives
  // "NAOINFORMADO", and any other text counts as abroad.
  c.local = c.pais.empty() ? "NAOINFORMADO"
            : (c.pais == "BR" || c.pais == "BRASIL" || c.pais == "BRAZIL") ? "BR"
                                                                           : "EXTERIOR";
  if (c.exterior()) c.nifInf = core::trimControl(NFSe.Tomador.IdentificacaoTomador.Nif).empty() ? "0" : "1";
  // The first item is read without a test: a document without any item is not written.
  if (NFSe.Servico.ItemServico.Count() == 0) throw EZAZiDFeException("Nenhum item de serviço informado no RPS.");

  // Comes after the item test, so an RPS refused there doesn't reach this point and the earlier
  // content isn't cleared here.
  document_.clear();
  XmlElement raiz = document_.createRoot("EnvNfe", "");
  // Writes one row. The caller must make sure that the row has a function for the version being
  // written, since the pointer is called without a test.
  auto escrever = [&](const WfLinha& l, int numero) {
    std::string tag = l.tag;
    if (const std::size_t p = tag.find('#'); p != std::string::npos) tag.replace(p, 1, std::to_string(numero));
    // Must be set before the value is worked out, because the functions of the numbered fields
    // choose their instalment or item by it.
    c.i = numero;
    const WfV v = (versao101 ? l.v101 : l.v100)(c);
    if (v.dec) CampoWebFisco(raiz, tag.c_str(), l.min, l.max, v.d);
    else CampoWebFisco(raiz, tag.c_str(), l.min, l.max, v.s);
  };
  // The credentials go only in production, and ahead of every field of the table.
  if (c.producao) {
    CampoWebFisco(raiz, "usuario", 1, 6, Usuario);
    CampoWebFisco(raiz, "pass", 1, 6, Senha);
  }
  if (versao101) {
    // One slot for each position, all null at first. The table is in the 1.00 order, so the rows
    // are first placed by number ("prf", 1, in slot 0; "ctr", 3, in slot 2) and then written in
    // sequence. Positions that no row claims stay null and are skipped.
    const WfLinha* ordem[kWfLinhas] = {};
    for (const WfLinha& l : kWf)
      if (l.v101) ordem[l.ordem101 - 1] = &l;
    // The number is 0 because no 1.01 row is a run: its tags have no "#" and its functions don't
    // read c.i.
    for (const WfLinha* l : ordem)
      if (l) escrever(*l, 0);
    return true;
  }
  for (std::size_t r = 0; r < kWfLinhas;) {
    const WfLinha& l = kWf[r];
    // A row that exists only in 1.01, such as "fone", is passed over.
    if (!l.v100) {
      ++r;
    } else if (!l.de) {
      escrever(l, 0);
      ++r;
    } else {
      // The number is the outer loop and the group the inner one. "itemsac#", from 1 to 5 with
      // four rows, writes its four tags for 1, then for 2, twenty fields in all.
      for (int numero = l.de; numero <= l.ate; ++numero)
        for (int g = 0; g < l.grupo; ++g) escrever(kWf[r + g], numero);
      // Jumps the whole group. Moving one row at a time would reach "f#d" as if it were a plain
      // field and write it again as "f0d".
      r += l.grupo;
    }
  }
  return true;
}

}  // namespace orvane::dfe::nfse
