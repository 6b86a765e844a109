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
  const TNFSe& n;
  const TNFSeW_WebFiscoComum& w;
  std::string pais, local, nifInf;
  bool optante = false, producao = false;
  bool exterior() const { return local == "EXTERIOR"; }
  bool brasil() const { return local == "BR"; }
};

// A field's value: a text, or a decimal written with two places.
struct WfV {
  bool dec = false;
  std::string s;
  double d = 0;
};
WfV wfT(std::string s) { return {false, std::move(s), 0}; }
WfV wfD(double d) { return {true, {}, d}; }
// A decimal only when above zero, else the empty field.
WfV wfPos(double d) { return d > 0 ? wfD(d) : wfT(""); }
WfV wfI(long long v) { return wfT(std::to_string(v)); }

std::string wfDigitos(const std::string& s) {
  std::string r;
  for (char c : s)
    if (c >= '0' && c <= '9') r += c;
  return r;
}
std::string wfData(const core::DateTime& t) {
  if (t.dayNumber() <= 0) return {};
  const core::CivilDateTime c = t.civil();
  char b[16];
  std::snprintf(b, sizeof b, "%02d/%02d/%04d", c.day, c.month, c.year);
  return b;
}
std::string wfZeros(long long v, int digitos) {
  char b[32];
  std::snprintf(b, sizeof b, "%0*lld", digitos, v);
  return b;
}

using WfFn = WfV (*)(const WfCtx&);
struct WfLinha {
  const char* tag;
  int min, max;
  WfFn valor;
};

const TDadosTomador& wfTom(const WfCtx& c) { return c.n.Tomador; }
const TValores& wfVal(const WfCtx& c) { return c.n.Servico.Valores; }
const TItemServicoCollectionItem& wfItem0(const WfCtx& c) { return c.n.Servico.ItemServico[0]; }
const TEndereco& wfObra(const WfCtx& c) { return c.n.ConstrucaoCivil.Endereco; }
const TEndereco& wfEvt(const WfCtx& c) { return c.n.Servico.Evento.Endereco; }
const TComExterior& wfExt(const WfCtx& c) { return c.n.Servico.comExt; }

WfV wfPrf(const WfCtx& c) {
  return wfT(c.producao ? TNFSeW_WebFiscoComum::FormatarCnpj(c.w.CNPJPrefeitura) : "00.000.000/0000-00");
}
WfV wfUsr(const WfCtx& c) {
  return wfT(TNFSeW_WebFiscoComum::FormatarCpfCnpj(c.n.Prestador.IdentificacaoPrestador.CpfCnpj));
}
WfV wfCtr(const WfCtx& c) { return wfT(c.n.IdentificacaoRps.Numero); }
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
WfV wfCidNome(const WfCtx& c) { return wfT(c.brasil() ? wfTom(c).Endereco.xMunicipio : ""); }
WfV wfCidCodigo(const WfCtx& c) { return wfT(c.brasil() ? wfTom(c).Endereco.CodigoMunicipio : ""); }
WfV wfEst(const WfCtx& c) { return wfT(c.brasil() ? wfTom(c).Endereco.UF : ""); }
WfV wfCep(const WfCtx& c) { return wfT(wfDigitos(wfTom(c).Endereco.CEP)); }
WfV wfFon(const WfCtx& c) { return wfT(wfTom(c).Contato.Telefone); }
WfV wfMail(const WfCtx& c) { return wfT(wfTom(c).Contato.Email); }
WfV wfEmissao(const WfCtx& c) { return wfT(wfData(c.n.DataEmissao)); }
WfV wfLocal(const WfCtx& c) { return wfT(c.local); }
WfV wfNifInf(const WfCtx& c) { return wfT(c.exterior() ? c.nifInf : ""); }
WfV wfNifMotivo(const WfCtx& c) {
  return wfT(c.exterior() && c.nifInf == "0" ? NaoNIFToStr(wfTom(c).IdentificacaoTomador.cNaoNIF) : "");
}
WfV wfPais(const WfCtx& c) { return wfT(c.exterior() && c.pais.size() == 2 ? c.pais : ""); }
WfV wfEpr(const WfCtx& c) { return wfT(c.exterior() ? wfTom(c).Endereco.UF : ""); }
WfV wfNbs(const WfCtx& c) { return wfT(c.n.Servico.CodigoNBS); }
WfV wfClasTrib(const WfCtx& c) { return wfT(c.n.Servico.cClassTrib); }
std::string wfCstPis(const WfCtx& c) {
  const std::string s = core::trimControl(CSTPisToStr(wfVal(c).CSTPis));
  return s.empty() ? "00" : s;
}
WfV wfSitTrib(const WfCtx& c) { return wfT(wfCstPis(c)); }
WfV wfTipRet(const WfCtx& c) { return wfT(tpRetPisCofinsToStr(wfVal(c).tpRetPisCofins)); }
WfV wfLoc100(const WfCtx& c) {
  return wfT(c.n.Prestador.Endereco.CodigoMunicipio == std::to_string(c.n.Servico.MunicipioIncidencia)
                 ? "0000"
                 : c.n.Servico.CodigoMunicipio);
}
WfV wfLoc101(const WfCtx& c) {
  const std::string s = core::trimControl(c.n.Servico.CodigoMunicipio);
  return wfT(s.empty() ? "0000" : s);
}
WfV wfImpRet(const WfCtx& c) {
  return wfT(wfVal(c).IssRetido == TnfseSituacaoTributaria::stRetencao ? "SIM" : "NAO");
}
WfV wfTxt(const WfCtx& c) { return wfT(wfItem0(c).Descricao); }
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
WfV wfIssRetPos(const WfCtx& c) { return wfPos(wfVal(c).ValorIssRetido); }
WfV wfIssRec(const WfCtx& c) {
  return wfD((core::Currency::fromDouble(wfVal(c).ValorIss) - core::Currency::fromDouble(wfVal(c).ValorIssRetido))
                 .toDouble());
}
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
WfV wfBPis100(const WfCtx& c) { return wfComPis(c) ? wfD(0) : wfT(""); }
WfV wfBPis101(const WfCtx& c) { return wfComPis(c) ? wfD(wfVal(c).BaseCalculoPisCofins) : wfT(""); }
WfV wfAPis(const WfCtx& c) { return wfComPis(c) ? wfD(wfVal(c).AliquotaPis) : wfT(""); }
WfV wfPis(const WfCtx& c) { return wfComPis(c) ? wfD(wfVal(c).ValorPis) : wfT(""); }
WfV wfACofins(const WfCtx& c) { return wfComPis(c) ? wfD(wfVal(c).AliquotaCofins) : wfT(""); }
WfV wfCofins(const WfCtx& c) { return wfComPis(c) ? wfD(wfVal(c).ValorCofins) : wfT(""); }
WfV wfVazio(const WfCtx&) { return wfT(""); }
WfV wfZero(const WfCtx&) { return wfD(0); }
WfV wfNao(const WfCtx&) { return wfT("NAO"); }
WfV wfPaisLoc(const WfCtx& c) {
  const std::string p = core::upperLatin(core::trimControl(c.n.Servico.xPais));
  return wfT(p.size() == 2 ? p : "BR");
}
WfV wfSsRecBr(const WfCtx& c) { return wfD(c.optante ? c.n.Prestador.ValorReceitaBruta : 0); }
WfV wfSsUsr(const WfCtx& c) { return wfT(c.optante ? "SIM" : "NAO"); }
WfV wfSsAnexo(const WfCtx& c) { return wfT(c.optante ? c.n.Prestador.Anexo : ""); }
WfV wfSsDtIni(const WfCtx& c) { return wfT(c.optante ? wfData(c.n.Prestador.DataInicioAtividade) : " "); }
WfV wfPer2(const WfCtx& c) { return wfPos(wfVal(c).AliquotaDeducoes); }
WfV wfObraOpcao100(const WfCtx& c) { return wfI(c.n.ConstrucaoCivil.infobrasopcao); }
WfV wfObraOpcao101(const WfCtx& c) {
  return c.n.ConstrucaoCivil.infobrasopcao < 1 ? wfT("") : wfObraOpcao100(c);
}
WfV wfCodObra(const WfCtx& c) { return wfT(c.n.ConstrucaoCivil.CodigoObra); }
WfV wfObraIm(const WfCtx& c) { return wfT(c.n.ConstrucaoCivil.inscImobFisc); }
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
WfV wfVinc101(const WfCtx& c) {
  const std::string s = vincPrestToStr(wfExt(c).vincPrest);
  return wfT(s == "9" ? "" : s);
}
WfV wfMoeda101(const WfCtx& c) { return wfExt(c).tpMoeda < 1 ? wfT("") : wfMoeda100(c); }
WfV wfVlrMoeda101(const WfCtx& c) { return wfPos(wfExt(c).vServMoeda); }
WfV wfMecP101(const WfCtx& c) { return static_cast<int>(wfExt(c).mecAFComexP) == 0 ? wfT("") : wfMecP100(c); }
WfV wfMecT101(const WfCtx& c) { return static_cast<int>(wfExt(c).mecAFComexT) == 0 ? wfT("") : wfMecT100(c); }
WfV wfMovBens101(const WfCtx& c) {
  return static_cast<int>(wfExt(c).movTempBens) == 0 ? wfT("") : wfMovBens100(c);
}
WfV wfMdic101(const WfCtx& c) { return wfExt(c).mdic < 2 ? wfMdic100(c) : wfT(""); }
WfV wfDescOutros(const WfCtx& c) { return wfPos(wfVal(c).OutrosDescontos); }

// Version 1.00, from the RPS number to the foreign state (the instalments follow).
const WfLinha kWf100Tomador[] = {
    {"prf", 1, 18, wfPrf},          {"usr", 1, 18, wfUsr},
    {"ctr", 1, 8, wfCtr},           {"cnpjcpfnif", 9, 18, wfCnpjCpfNif},
    {"cnpjcpfnifnome", 1, 60, wfNome}, {"ie", 1, 20, wfIe},
    {"im", 1, 15, wfIm},            {"lgr", 1, 60, wfLgr},
    {"num", 1, 6, wfNum},           {"cpl", 1, 20, wfCpl},
    {"bai", 1, 40, wfBai},          {"cid", 1, 4, wfCidNome},
    {"est", 1, 2, wfEst},           {"cep", 1, 8, wfCep},
    {"fon", 1, 12, wfFon},          {"mail", 1, 50, wfMail},
    {"dataemissao", 1, 10, wfEmissao}, {"localestab", 2, 12, wfLocal},
    {"nifinf", 1, 1, wfNifInf},     {"nifmotivo", 1, 1, wfNifMotivo},
    {"pais", 1, 2, wfPais},         {"epr", 1, 60, wfEpr},
};
// After the three item slots, up to the PIS/COFINS fields.
const WfLinha kWf100Tributos[] = {
    {"codnbs", 1, 9, wfNbs},        {"clatribscbs", 1, 6, wfClasTrib},
    {"sittribpiscofins", 2, 2, wfSitTrib}, {"tipretpiscofins", 1, 1, wfTipRet},
    {"loc", 1, 4, wfLoc100},        {"impret", 1, 3, wfImpRet},
    {"txt", 1, 720, wfTxt},         {"impfederal", 1, 4, wfImp100},
    {"impestadual", 1, 4, wfImp100}, {"impmunicipal", 1, 4, wfImp100},
    {"val", 1, 12, wfServicos},     {"valtrib", 1, 12, wfServicos},
    {"iss", 1, 12, wfIss},          {"issret", 1, 12, wfIssRet},
    {"issrec", 1, 12, wfIssRec},    {"liqpag", 1, 12, wfLiqPag},
    {"desci", 1, 12, wfDescI},      {"desco", 1, 12, wfDescO},
    {"binss", 1, 12, wfBInss},      {"birrf", 1, 12, wfBIrrf},
    {"bcsll", 1, 12, wfBCsll},      {"airrf", 1, 6, wfAIrrf},
    {"irrf", 1, 12, wfIrrf},        {"acsll", 1, 6, wfACsll},
    {"csll", 1, 12, wfCsll},        {"ainss", 1, 6, wfAInss},
    {"inss", 1, 12, wfInss},        {"bpis", 1, 12, wfBPis100},
    {"apis", 1, 6, wfAPis},         {"pis", 1, 12, wfPis},
    {"bcofins", 1, 12, wfBPis100},  {"acofins", 1, 6, wfACofins},
    {"cofins", 1, 12, wfCofins},
};
// From the country of the service to the comex fields (after the Simples items).
const WfLinha kWf100Final[] = {
    {"paisloc", 1, 2, wfPaisLoc},   {"ssrecbr", 1, 12, wfSsRecBr},
    {"ssusr", 1, 3, wfSsUsr},       {"ssanexo", 1, 15, wfSsAnexo},
    {"ssdtini", 1, 10, wfSsDtIni},  {"percded", 1, 6, wfVazio},
    {"per2", 1, 5, wfPer2},         {"infobrasopcao", 1, 1, wfObraOpcao100},
    {"infobrascodobra", 1, 30, wfCodObra}, {"infobrasim", 1, 30, wfObraIm},
    {"ccib", 1, 8, wfCib100},       {"infobrascep", 1, 8, wfObraCep},
    {"infobrasmunicipio", 1, 4, wfObraMun}, {"infobrasufproviciaregiao", 1, 60, wfObraUf},
    {"infobraslogradouro", 1, 60, wfObraLgr}, {"infobrasnumero", 1, 6, wfObraNum},
    {"infobrascomplemento", 1, 20, wfObraCpl}, {"infobrasbairro", 1, 40, wfObraBai},
    {"infoatividadeeventoopcao", 1, 1, wfEvtOpcao100},
    {"infoatividadeeventodatainicial", 1, 10, wfEvtIni},
    {"infoatividadeeventodatafinal", 1, 10, wfEvtFim},
    {"infoatividadeeventodescricao", 1, 255, wfEvtNome},
    {"infoatividadeeventoidentificacao", 1, 30, wfEvtId},
    {"infoatividadeeventocep", 1, 8, wfEvtCep},
    {"infoatividadeeventomunicipio", 1, 4, wfEvtMun},
    {"infoatividadeeventoufregiaoestado", 1, 60, wfEvtUf},
    {"infoatividadeeventologradouro", 1, 60, wfEvtLgr},
    {"infoatividadeeventonumero", 1, 6, wfEvtNum},
    {"infoatividadeeventocomplemento", 1, 20, wfEvtCpl},
    {"infoatividadeeventobairro", 1, 40, wfEvtBai},
    {"infocomextmodoprest", 1, 1, wfModo100}, {"infocomextvinculo", 1, 1, wfVinc100},
    {"infocomextmoeda_codigo", 1, 3, wfMoeda100}, {"infocomextvlrmoeda", 1, 12, wfVlrMoeda100},
    {"infocomextmecprest", 1, 2, wfMecP100}, {"infocomextmectomador", 1, 2, wfMecT100},
    {"vincopemovtempbens", 1, 1, wfMovBens100}, {"didsidadri", 1, 12, wfDi},
    {"reaverb", 1, 12, wfRe},       {"compartdpsmdic", 1, 1, wfMdic100},
};

// Version 1.01, after "usuario" and "pass", in its own order.
const WfLinha kWf101[] = {
    {"prf", 1, 18, wfPrf},          {"usr", 1, 18, wfUsr},
    {"ctr", 1, 8, wfCtr},           {"dataemissao", 1, 10, wfEmissao},
    {"localestab", 2, 12, wfLocal}, {"nifinf", 1, 1, wfNifInf},
    {"nifmotivo", 1, 1, wfNifMotivo}, {"cnpjcpfnif", 9, 18, wfCnpjCpfNif},
    {"cnpjcpfnifnome", 1, 60, wfNome}, {"im", 1, 15, wfIm},
    {"ie", 1, 20, wfIe},            {"lgr", 1, 60, wfLgr},
    {"num", 1, 6, wfNum},           {"cpl", 1, 20, wfCpl},
    {"bai", 1, 40, wfBai},          {"cep", 1, 8, wfCep},
    {"cid", 1, 4, wfCidCodigo},     {"est", 1, 2, wfEst},
    {"pais", 1, 2, wfPais},         {"epr", 1, 60, wfEpr},
    {"fone", 1, 12, wfFon},         {"mail", 1, 50, wfMail},
    {"paisloc", 1, 2, wfPaisLoc},   {"loc", 1, 4, wfLoc101},
    {"txt", 1, 720, wfTxt},         {"impfederal", 1, 4, wfImpFed101},
    {"impestadual", 1, 4, wfImpEst101}, {"impmunicipal", 1, 4, wfImpMun101},
    {"item1", 1, 5, wfItem1},       {"aliq1", 1, 5, wfAliq1},
    {"impret", 1, 3, wfImpRet},     {"val1", 1, 12, wfVal1},
    {"codnbs", 1, 9, wfNbs},        {"clatribscbs", 1, 6, wfClasTrib},
    {"sittribpiscofins", 2, 2, wfSitTrib}, {"tipretpiscofins", 1, 1, wfTipRet},
    {"bpis", 1, 12, wfBPis101},     {"apis", 1, 6, wfAPis},
    {"pis", 1, 12, wfPis},          {"bcofins", 1, 12, wfBPis101},
    {"acofins", 1, 6, wfACofins},   {"cofins", 1, 12, wfCofins},
    {"birrf", 1, 12, wfBIrrf},      {"airrf", 1, 6, wfAIrrf},
    {"irrf", 1, 12, wfIrrf},        {"bcsll", 1, 12, wfBCsll},
    {"acsll", 1, 6, wfACsll},       {"csll", 1, 12, wfCsll},
    {"binss", 1, 12, wfBInss},      {"ainss", 1, 6, wfAInss},
    {"inss", 1, 12, wfInss},        {"desci", 1, 12, wfDescIPos},
    {"desco", 1, 12, wfDescOPos},   {"descoutros", 1, 12, wfDescOutros},
    {"per", 1, 6, wfVazio},         {"per2", 1, 5, wfPer2},
    {"valtrib", 1, 12, wfServicos}, {"iss", 1, 12, wfIss},
    {"issret", 1, 12, wfIssRetPos}, {"issrec", 1, 12, wfIssRec},
    {"liqpag", 1, 12, wfLiqPag},    {"ssusr", 1, 3, wfSsUsr},
    {"ssanexo", 1, 15, wfSsAnexo},  {"ssdtini", 1, 10, wfSsDtIni},
    {"infobrasopcao", 1, 1, wfObraOpcao101}, {"infobrascodobra", 1, 30, wfCodObra},
    {"infobrasim", 1, 30, wfObraIm}, {"ccib", 1, 8, wfCib101},
    {"infobrascep", 1, 8, wfObraCep}, {"infobrasmunicipio", 1, 4, wfObraMun},
    {"infobrasufproviciaregiao", 1, 60, wfObraUf}, {"infobraslogradouro", 1, 60, wfObraLgr},
    {"infobrasnumero", 1, 6, wfObraNum}, {"infobrascomplemento", 1, 20, wfObraCpl},
    {"infobrasbairro", 1, 40, wfObraBai},
    {"infoatividadeeventoopcao", 1, 1, wfEvtOpcao101},
    {"infoatividadeeventodatainicial", 1, 10, wfEvtIni},
    {"infoatividadeeventodatafinal", 1, 10, wfEvtFim},
    {"infoatividadeeventodescricao", 1, 255, wfEvtNome},
    {"infoatividadeeventoidentificacao", 1, 30, wfEvtId},
    {"infoatividadeeventocep", 1, 8, wfEvtCep},
    {"infoatividadeeventomunicipio", 1, 4, wfEvtMun},
    {"infoatividadeeventoufregiaoestado", 1, 60, wfEvtUf},
    {"infoatividadeeventologradouro", 1, 60, wfEvtLgr},
    {"infoatividadeeventonumero", 1, 6, wfEvtNum},
    {"infoatividadeeventocomplemento", 1, 20, wfEvtCpl},
    {"infoatividadeeventobairro", 1, 40, wfEvtBai},
    {"infocomextmodoprest", 1, 1, wfModo101}, {"infocomextvinculo", 1, 1, wfVinc101},
    {"infocomextmoeda_codigo", 1, 3, wfMoeda101}, {"infocomextvlrmoeda", 1, 12, wfVlrMoeda101},
    {"infocomextmecprest", 1, 2, wfMecP101}, {"infocomextmectomador", 1, 2, wfMecT101},
    {"vincopemovtempbens", 1, 1, wfMovBens101}, {"didsidadri", 1, 12, wfDi},
    {"reaverb", 1, 12, wfRe},       {"compartdpsmdic", 1, 1, wfMdic101},
};

}  // namespace

std::string TNFSeW_WebFiscoComum::FormatarCpfCnpj(const std::string& valor) {
  const std::string v = pd::lettersAndDigits(valor);
  if (v.size() == 11) return v.substr(0, 3) + "." + v.substr(3, 3) + "." + v.substr(6, 3) + "-" + v.substr(9, 2);
  if (v.size() == 14)
    return v.substr(0, 2) + "." + v.substr(2, 3) + "." + v.substr(5, 3) + "/" + v.substr(8, 4) + "-" + v.substr(12, 2);
  return valor;
}

std::string TNFSeW_WebFiscoComum::FormatarCnpj(const std::string& valor) {
  std::string v = pd::lettersAndDigits(valor);
  if (v.size() < 14) v = std::string(14 - v.size(), '0') + v;
  return FormatarCpfCnpj(v.substr(0, 14));
}

ZERUdOveRuzize::XmlElement TNFSeW_WebFiscoComum::CampoWebFisco(XmlElement pai, const char* tag, int min, int max,
                                                                const std::string& texto) {
  XmlElement e = campo(pai, K::tcStr, "", tag, min, max, 1, texto);
  if (e && !e.text().empty()) e.setAttribute("xsi:type", "xsd:string");
  return e;
}

ZERUdOveRuzize::XmlElement TNFSeW_WebFiscoComum::CampoWebFisco(XmlElement pai, const char* tag, int min, int max,
                                                                double valor) {
  XmlElement e = campo(pai, K::tcDe2, "", tag, min, max, 1, valor);
  if (e && !e.text().empty()) e.setAttribute("xsi:type", "xsd:string");
  return e;
}

bool TNFSeW_WebFiscoComum::Escrever(bool versao101) {
  Configuracao();
  clearAlerts();
  WfCtx c{NFSe, *this};
  c.optante = NFSe.OptanteSimplesNacional == TnfseSimNao::snSim;
  c.producao = Ambiente == TZAZiTipoAmbiente::taProducao;
  c.pais = core::upperLatin(core::trimControl(NFSe.Tomador.Endereco.xPais));
  c.local = c.pais.empty() ? "NAOINFORMADO"
            : (c.pais == "BR" || c.pais == "BRASIL" || c.pais == "BRAZIL") ? "BR"
                                                                           : "EXTERIOR";
  if (c.exterior()) c.nifInf = core::trimControl(NFSe.Tomador.IdentificacaoTomador.Nif).empty() ? "0" : "1";
  // The first item is read without a test: a document without any item is not written.
  if (NFSe.Servico.ItemServico.Count() == 0) throw EZAZiDFeException("Nenhum item de serviço informado no RPS.");

  document_.clear();
  XmlElement raiz = document_.createRoot("EnvNfe", "");
  auto linhas = [&](const WfLinha* l, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
      const WfV v = l[i].valor(c);
      if (v.dec) CampoWebFisco(raiz, l[i].tag, l[i].min, l[i].max, v.d);
      else CampoWebFisco(raiz, l[i].tag, l[i].min, l[i].max, v.s);
    }
  };
  auto nome = [](const char* prefixo, int i, const char* sufixo = "") {
    return std::string(prefixo) + std::to_string(i) + sufixo;
  };
  if (c.producao) {
    CampoWebFisco(raiz, "usuario", 1, 6, Usuario);
    CampoWebFisco(raiz, "pass", 1, 6, Senha);
  }
  if (versao101) {
    linhas(kWf101, std::size(kWf101));
    return true;
  }
  linhas(kWf100Tomador, std::size(kWf100Tomador));
  const TParcelasCollection& parcelas = NFSe.CondicaoPagamento.Parcelas;
  for (int i = 1; i <= 6; ++i) {
    const bool tem = parcelas.Count() > static_cast<std::size_t>(i - 1);
    const TParcelasCollectionItem* p = tem ? &parcelas[i - 1] : nullptr;
    CampoWebFisco(raiz, nome("f", i, "n").c_str(), 1, 15, p ? p->Parcela : std::string());
    CampoWebFisco(raiz, nome("f", i, "d").c_str(), 1, 10,
                  p && p->DataVencimento.dayNumber() > 0 ? wfData(p->DataVencimento) : std::string());
    if (p && p->Valor > 0) CampoWebFisco(raiz, nome("f", i, "v").c_str(), 1, 12, p->Valor);
    else CampoWebFisco(raiz, nome("f", i, "v").c_str(), 1, 12, std::string());
  }
  const TItemServicoCollection& itens = NFSe.Servico.ItemServico;
  for (int i = 1; i <= 3; ++i)
    CampoWebFisco(raiz, nome("item", i).c_str(), 1, 5,
                  itens.Count() >= static_cast<std::size_t>(i) ? itens[i - 1].ItemListaServico : std::string());
  for (int i = 1; i <= 3; ++i)
    CampoWebFisco(raiz, nome("aliq", i).c_str(), 1, 5,
                  itens.Count() >= static_cast<std::size_t>(i) ? itens[i - 1].Aliquota : 0.0);
  for (int i = 1; i <= 3; ++i)
    CampoWebFisco(raiz, nome("val", i).c_str(), 1, 12,
                  itens.Count() >= static_cast<std::size_t>(i) ? itens[i - 1].ValorUnitario : 0.0);
  linhas(kWf100Tributos, std::size(kWf100Tributos));
  for (int i = 4; i <= 8; ++i) CampoWebFisco(raiz, nome("item", i).c_str(), 1, 5, std::string());
  for (int i = 4; i <= 8; ++i) CampoWebFisco(raiz, nome("aliq", i).c_str(), 1, 5, 0.0);
  for (int i = 4; i <= 8; ++i) CampoWebFisco(raiz, nome("val", i).c_str(), 1, 5, 0.0);
  const TValores& v = NFSe.Servico.Valores;
  for (int i = 1; i <= 8; ++i)
    CampoWebFisco(raiz, nome("iteser", i).c_str(), 1, 5,
                  i == 1 && c.optante ? NFSe.Servico.ItemListaServico : std::string());
  for (int i = 1; i <= 8; ++i)
    CampoWebFisco(raiz, nome("alqser", i).c_str(), 1, 5, i == 1 && c.optante ? v.Aliquota : 0.0);
  for (int i = 1; i <= 8; ++i)
    CampoWebFisco(raiz, nome("valser", i).c_str(), 1, 12, i == 1 && c.optante ? v.ValorServicos : 0.0);
  linhas(kWf100Final, std::size(kWf100Final));
  for (int i = 1; i <= 5; ++i)
    for (const char* p : {"itemsac", "itemsaq", "itemsav", "itemsat"})
      CampoWebFisco(raiz, nome(p, i).c_str(), 1, 60, std::string());
  CampoWebFisco(raiz, "sslimite", 1, 6, std::string("NAO"));
  const WfV outros = wfDescOutros(c);
  if (outros.dec) CampoWebFisco(raiz, "descoutros", 1, 12, outros.d);
  else CampoWebFisco(raiz, "descoutros", 1, 12, std::string());
  for (int i = 7; i <= 12; ++i) {
    CampoWebFisco(raiz, nome("f", i, "n").c_str(), 1, 15, std::string());
    CampoWebFisco(raiz, nome("f", i, "d").c_str(), 1, 10, std::string());
    CampoWebFisco(raiz, nome("f", i, "v").c_str(), 1, 12, std::string());
  }
  return true;
}

}  // namespace orvane::dfe::nfse
