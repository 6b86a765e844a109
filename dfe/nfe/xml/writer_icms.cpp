/*
 * Writes the ICMS part of an invoice item as XML: icms() opens the ICMS element, picks the group
 * from the issuer's regime and the tax code, writes the origin and code fields, then hands the
 * group element to icmsCst or icmsSn. Those two switch on the code and call the field runs in
 * IcmsBlocks, which take their values from one TICMS and end in NFeWriterImpl::campo. The order of
 * the calls is the order in which fields are handed to the writer, so it is part of the layout.
 * Layout version tests (ver) and the two forced-tag options decide which runs take part. Values
 * that a group has no field for raise an alert through semLugar instead of being written.
 */
#include <map>

#include "dfe/nfe/xml/writer_impl.h"

namespace orvane::dfe::nfe {

namespace {

const std::map<std::string_view, std::string_view>& descriptions() {
  // Built once, on the first call, and shared afterwards. Keys and texts are views of string
  // literals, so they stay valid for the whole run; an entry built from a temporary string would
  // dangle.
  static const std::map<std::string_view, std::string_view> d = {
      {"orig", "Origem da mercadoria"},
      {"CST", "Código da situação tributária "},
      {"CSOSN", "Código de Situação da Operação – Simples Nacional"},
      {"modBC", "Modalidade de determinação da BC do ICMS"},
      {"pRedBC", "Percentual da Redução de BC"},
      {"cBenefRBC", "Código de Benefício Fiscal na UF aplicado ao item quando houver RBC."},
      {"vBC", "Valor da BC do ICMS"},
      {"pICMS", "Alíquota do imposto"},
      {"vICMS", "Valor do ICMS"},
      {"vICMSOp", "Valor do ICMS"},
      {"vICMSDif", "Valor do ICMS"},
      {"pDif", "Percentual do diferimento"},
      {"vBCFCP", "Valor da Base de Cálculo do FCP"},
      {"pFCP", "Percentual do ICMS relativo ao Fundo de Combate à Pobreza (FCP)"},
      {"vFCP", "Valor do ICMS relativo ao Fundo de Combate à Pobreza (FCP)"},
      {"pFCPDif", "Percentual do diferimento do ICMS relativo ao Fundo de Combate à Pobreza (FCP)"},
      {"vFCPDif", "Valor do ICMS relativo ao Fundo de Combate à Pobreza (FCP) diferido"},
      {"vFCPEfet", "Valor efetivo do ICMS relativo ao Fundo de Combate à Pobreza (FCP)"},
      {"modBCST", "Modalidade de determinação da BC do ICMS ST"},
      {"pMVAST", "Percentual da margem de valor Adicionado do ICMS ST"},
      {"pRedBCST", "Percentual da Redução de BC do ICMS ST"},
      {"vBCST", "Valor da BC do ICMS ST"},
      {"pICMSST", "Alíquota do imposto do ICMS ST"},
      {"vICMSST", "Valor do ICMS Substituição Tributaria"},
      {"vBCFCPST", "Valor da Base de Cálculo do FCP por Substituição Tributária"},
      {"vBCFCPSTRet", "Valor da Base de Cálculo do FCP por Substituição Tributária"},
      {"pFCPST", "Percentual do FCP retido por Substituição Tributária"},
      {"vFCPST", "Valor do FCP retido por Substituição Tributária"},
      {"vFCPSTRet", "Valor do FCP retido por Substituição Tributária"},
      {"pFCPSTRet", "Percentual do FCP retido anteriormente por Substituição Tributária"},
      {"UFST", "UF para qual é devido o ICMS ST"},
      {"pBCOp", "Percentual da BC operação própria"},
      {"vBCSTRet", "Valor da BC do ICMS ST Retido"},
      {"pST", "Alíquota suportada pelo Consumidor Final"},
      {"vICMSSubstituto", "Valor do ICMS Substituto"},
      {"vICMSSTRet", "Valor do ICMS Substituição Tributaria Retido"},
      {"vICMSDeson", "Valor do ICMS Desoneração"},
      {"motDesICMS", "Motivo da desoneração do ICMS"},
      {"vICMSSTDeson", "Valor do ICMS- ST desonerado"},
      {"motDesICMSST", "Motivo da desoneração do ICMS- ST"},
      {"pCredSN", "Alíquota aplicável de cálculo do crédito (Simples Nacional)."},
      {"vCredICMSSN",
       "Valor crédito do ICMS que pode ser aproveitado nos termos do art. 23 da LC 123 (Simples Nacional)"},
      {"vBCSTDest", "BC do ICMS ST da UF de destino"},
      {"vICMSSTDest", "BC do ICMS ST da UF de destino"},
      {"pRedBCEfet", "Percentual de redução da base de cálculo efetiva"},
      {"vBCEfet", "Valor da base de cálculo efetiva"},
      {"pICMSEfet", "Alíquota do ICMS efetiva"},
      {"vICMSEfet", "Valor do ICMS efetivo"},
      {"qBCMono", "Quantidade tributada"},
      {"adRemICMS", "Alíquota ad rem do imposto"},
      {"vICMSMono", "Valor do ICMS próprio"},
      {"qBCMonoReten", "Quantidade tributada sujeita a retenção"},
      {"adRemICMSReten", "Alíquota ad rem do imposto com retenção "},
      {"vICMSMonoReten", "Valor do ICMS com retenção"},
      {"pRedAdRem", "Percentual de redução do valor da alíquota adrem do ICMS"},
      {"motRedAdRem", "Motivo da redução do adrem"},
      {"vICMSMonoOp", "Valor do ICMS da operação"},
      {"vICMSMonoDif", "Valor do ICMS diferido"},
      {"qBCMonoRet", "Quantidade tributada retida anteriormente"},
      {"adRemICMSRet", "Alíquota ad rem do imposto retido anteriormente"},
      {"vICMSMonoRet", "Valor do ICMS retido anteriormente"},
  };
  return d;
}

// A tag without an entry yields an empty view, not an error, so a new field missing from the table
// is still written, but without its description.
std::string_view descOf(std::string_view tag) {
  auto it = descriptions().find(tag);
  return it == descriptions().end() ? std::string_view() : it->second;
}

// Decides whether an optional run of fields is written at all. Zero and negative values do not
// count: {0, 0, 2.00} gives true, {0, -5.00} gives false.
bool anyPositive(std::initializer_list<dec4> v) {
  for (const auto& x : v)
    if (x.raw() > 0) return true;
  return false;
}

// Turns a "force this tag" option into yes or no for the environment of this document. With
// fgtSomenteProducao a production invoice gives true and a homologation one false; an option
// outside the three listed gives false.
bool forced(TForcarGeracaoTag f, TZAZiTipoAmbiente amb) {
  switch (f) {
    case TForcarGeracaoTag::fgtSempre: return true;
    case TForcarGeracaoTag::fgtSomenteProducao: return amb == TZAZiTipoAmbiente::taProducao;
    case TForcarGeracaoTag::fgtSomenteHomologacao: return amb == TZAZiTipoAmbiente::taHomologacao;
    default: return false;
  }
}

// Gives the ending of the group's element name, which is not the same as the CST code written
// inside it. Codes 40, 41 and 50 share ICMS40, and the two Part codes share ICMSPart, so icmsCst
// has to tell them apart by i.CST again.
std::string suffixOf(TCSTIcms cst, bool v4) {
  using enum TCSTIcms;
  switch (cst) {
    case cst00: return "00";
    case cst10: return "10";
    case cst20: return "20";
    case cst30: return "30";
    case cst51: return "51";
    case cst60: return "60";
    case cst70: return "70";
    case cst80: return "80";
    case cst81: return "81";
    case cst90: return "90";
    case cst40:
    case cst41:
    case cst50: return "40";
    case cstPart10:
    case cstPart90: return "Part";
    case cstRep41: return "ST";
    // The group's name depends on the layout: ICMSST from 4.00 on, ICMS60 before. The body does
    // not follow this choice, since icmsCst handles cstRep60 together with cstRep41 in both
    // layouts.
    case cstRep60: return v4 ? "ST" : "60";
    case cst02: return "02";
    case cst15: return "15";
    case cst53: return "53";
    case cst61: return "61";
    // Its body is that of ICMS20 and its code "20": written under that group's name.
    case cstPart20: return "20";
    default: return "";
  }
}

}  // namespace

// One writer call per item; the group element holds one ICMS group.
void NFeWriterImpl::icms(XmlElement imposto, std::size_t index) {
  const TICMS& i = nfe_.Det[index].Imposto.ICMS;
  XmlElement icmsEl = imposto.addChild("ICMS");
  using enum TCSTIcms;
  // These four codes go to the CST branch whatever the issuer's regime is. An issuer outside the
  // two regimes tested below gets ICMS61 for cst61, but for cst00 gets an ICMSSN group chosen by
  // CSOSN, and the CST is not written.
  bool mono = i.CST == cst02 || i.CST == cst15 || i.CST == cst53 || i.CST == cst61;
  TpcnCRT crt = nfe_.Emit.CRT;
  if (mono || crt == TpcnCRT::crtSimplesExcessoReceita || crt == TpcnCRT::crtRegimeNormal) {
    // The name and the body are chosen separately, by suffixOf and by the switch in icmsCst. A new
    // CST needs a case in both, or its group carries just orig and CST.
    XmlElement g = icmsEl.addChild("ICMS" + suffixOf(i.CST, ver(4.00)));
    campo(g, K::tcStr, "N11", "orig", 1, 1, 1, OrigemToStr(i.orig), descOf("orig"));
    campo(g, K::tcStr, "N12", "CST", 2, 2, 1, CSTICMSToStr(i.CST), descOf("CST"));
    icmsCst(g, i);
  } else {
    XmlElement g = icmsEl.addChild("ICMSSN" + CSOSNToGrupoICMSSN(i.CSOSN));
    using enum TCSOSNIcms;
    // For these five codes orig is passed with occurrence 0 instead of 1; the remaining CSOSN
    // codes keep it required.
    bool origOpt = i.CSOSN == csosn102 || i.CSOSN == csosn103 || i.CSOSN == csosn300 || i.CSOSN == csosn400 ||
                   i.CSOSN == csosn900;
    campo(g, K::tcStr, "N11", "orig", 1, 1, origOpt ? 0 : 1, OrigemToStr(i.orig), descOf("orig"));
    campo(g, K::tcStr, "N12a", "CSOSN", 3, 3, 1, CSOSNToStr(i.CSOSN), descOf("CSOSN"));
    icmsSn(g, i);
  }
}

namespace {

// The field runs shared by several groups.
struct IcmsBlocks {
  // The members are filled by position in icmsCst and icmsSn, so their order must match those
  // initialisers. w and i are references: a block object must not outlive the writer call that
  // made it.
  NFeWriterImpl& w;
  XmlElement g;
  const TICMS& i;
  bool rule938;
  bool rule906;

  // Common exit of the helpers below. A caller's own desc wins; otherwise the text is looked up by
  // tag, so the tag must be spelled as in descriptions() to get one.
  void f(K kind, const char* id, const char* tag, int min, int max, int occ, const Val& v,
         std::string_view desc = {}) {
    w.campo(g, kind, id, tag, min, max, occ, v, desc.empty() ? descOf(tag) : desc);
  }
  // Percentages do not fix their decimals here: both the field kind (p4ou2) and the maximum length
  // (pMax) come from the writer. They belong together, so a percentage with a fixed format has to
  // go through f() instead.
  void p(const char* id, const char* tag, int occ, const dec4& v, std::string_view desc = {}) {
    f(w.p4ou2(), id, tag, 1, w.pMax(), occ, v, desc);
  }
  void d2(const char* id, const char* tag, int occ, const dec4& v, std::string_view desc = {}) {
    f(K::tcDe2, id, tag, 1, 15, occ, v, desc);
  }
  void modBC() { f(K::tcStr, "N13", "modBC", 1, 1, 1, modBCToStr(i.modBC)); }
  // All or nothing: one positive value of the three brings in the whole run. With vFCP 2.00 and
  // the other two at zero, vBCFCP and pFCP are handed over as well. The ids are parameters because
  // the ICMS70 case numbers the same fields differently, and occ lets ICMS90 pass them as
  // optional.
  void fcp(const char* a = "N17a", const char* b = "N17b", const char* c = "N17c", int occ = 1) {
    if (!anyPositive({i.vBCFCP, i.pFCP, i.vFCP})) return;
    d2(a, "vBCFCP", occ, i.vBCFCP);
    p(b, "pFCP", occ, i.pFCP);
    d2(c, "vFCP", occ, i.vFCP);
  }
  // Has no test of its own, so callers whose ST part is optional must check first, as the 90 and
  // 900 cases do. mvaAsD2 writes pMVAST with the fixed two-decimal kind and length 5 in place of
  // the writer's percentage format.
  void st(bool mvaAsD2 = false) {
    f(K::tcStr, "N18", "modBCST", 1, 1, 1, modBCSTToStr(i.modBCST));
    if (mvaAsD2) f(K::tcDe2, "N19", "pMVAST", 1, 5, 0, i.pMVAST);
    else p("N19", "pMVAST", 0, i.pMVAST);
    p("N20", "pRedBCST", 0, i.pRedBCST);
    d2("N21", "vBCST", 1, i.vBCST);
    p("N22", "pICMSST", 1, i.pICMSST);
    d2("N23", "vICMSST", 1, i.vICMSST);
  }
  // Tests its own three values and not those of st(), so it can be called unconditionally and
  // writes nothing when they are all zero or less.
  void fcpst(int occ = 1) {
    if (!anyPositive({i.vBCFCPST, i.pFCPST, i.vFCPST})) return;
    d2("N23a", "vBCFCPST", occ, i.vBCFCPST);
    p("N23b", "pFCPST", occ, i.pFCPST);
    d2("N23d", "vFCPST", occ, i.vFCPST);
  }
  // The caller must have checked that vICMSDeson is positive, because both fields go out as
  // required. v4 adds indDeduzDeson. The ids are parameters since the ICMS40 group numbers these
  // fields N13a to N13c.
  void deson(bool v4, const char* a = "N27a", const char* b = "N28", const char* c = "N28b") {
    d2(a, "vICMSDeson", 1, i.vICMSDeson);
    f(K::tcStr, b, "motDesICMS", 1, 2, 1, motDesICMSToStr(i.motDesICMS));
    if (v4) w.campo(g, K::tcStr, c, "indDeduzDeson", 1, 1, 0, IndicadorExToStr(i.indDeduzDeson));
  }
  void stDeson() {
    d2("N33a", "vICMSSTDeson", 1, i.vICMSSTDeson);
    f(K::tcStr, "N33b", "motDesICMSST", 1, 2, 1, motDesICMSToStr(i.motDesICMSST));
  }
  // rule906 opens the run even when all four values are zero, so that the fields are present in
  // the document. Without it, one positive value is enough to write all four.
  void efet() {
    if (!anyPositive({i.pRedBCEfet, i.vBCEfet, i.pICMSEfet, i.vICMSEfet}) && !rule906) return;
    p("N34", "pRedBCEfet", 1, i.pRedBCEfet);
    d2("N35", "vBCEfet", 1, i.vBCEfet);
    p("N36", "pICMSEfet", 1, i.pICMSEfet);
    d2("N37", "vICMSEfet", 1, i.vICMSEfet);
  }
  // vFCPEfet takes part in the test but is passed as optional, unlike the two fields before it.
  void fcpDif() {
    if (!anyPositive({i.pFCPDif, i.vFCPDif, i.vFCPEfet})) return;
    p("N17d", "pFCPDif", 1, i.pFCPDif);
    d2("N17e", "vFCPDif", 1, i.vFCPDif);
    d2("N17f", "vFCPEfet", 0, i.vFCPEfet);
  }
  // A value the group of the layout has no field for is left out, so the document stays
  // one the authority accepts, and the person is told which value went unsent.
  void semLugar(const char* id, const char* tag, bool informado) {
    if (informado) w.alerta(id, tag, descOf(tag), "Campo não previsto neste grupo do leiaute");
  }
  // ICMS60 and ICMSSN500: the ST retained before.
  void retido(bool v4, const char* idBaseFcpRet) {
    // rule938 forces this run in with zero values too, and also turns vICMSSubstituto from
    // optional to required. With every value at zero and the rule off, neither vBCSTRet nor
    // vICMSSTRet is written.
    if (anyPositive({i.vBCSTRet, i.pST, i.vICMSSubstituto, i.vICMSSTRet}) || rule938) {
      d2("N26", "vBCSTRet", 1, i.vBCSTRet);
      if (v4) {
        p("N26.1", "pST", 1, i.pST);
        d2("N26b", "vICMSSubstituto", rule938 ? 1 : 0, i.vICMSSubstituto);
      }
      d2("N27", "vICMSSTRet", 1, i.vICMSSTRet);
    }
    // Before layout 4.00 the group ends here; the FCP retained earlier and the effective-rate
    // fields belong to 4.00.
    if (!v4) return;
    if (anyPositive({i.vBCFCPSTRet, i.pFCPSTRet, i.vFCPSTRet})) {
      // The id of this base is a parameter because the two callers number it differently: N23a for
      // ICMS60, N27a for ICMSSN500.
      d2(idBaseFcpRet, "vBCFCPSTRet", 1, i.vBCFCPSTRet);
      p("N27b", "pFCPSTRet", 1, i.pFCPSTRet);
      d2("N27d", "vFCPSTRet", 1, i.vFCPSTRet);
    }
    efet();
  }
};

}  // namespace

void NFeWriterImpl::icmsCst(XmlElement g, const TICMS& i) {
  using enum TCSTIcms;
  const TIde& ide = nfe_.Ide;
  bool r938 = forced(o_.ForcarGerarTagRejeicao938, ide.tpAmb);
  // Two conditions must hold: the sale is to a final consumer and the option covers the current
  // environment. For any other buyer the effective-rate fields depend on their values alone.
  bool r906 = ide.indFinal == TpcnConsumidorFinal::cfConsumidorFinal && forced(o_.ForcarGerarTagRejeicao906, ide.tpAmb);
  IcmsBlocks b{*this, g, i, r938, r906};
  bool v4 = ver(4.00);
  switch (i.CST) {
    case cst00:
      b.modBC();
      b.d2("N15", "vBC", 1, i.vBC);
      b.p("N16", "pICMS", 1, i.pICMS);
      b.d2("N17", "vICMS", 1, i.vICMS);
      // This group has no vBCFCP field, so fcp() cannot be used: it would write the base as well.
      // The test likewise leaves the base out.
      if (v4 && anyPositive({i.pFCP, i.vFCP})) {
        b.p("N17b", "pFCP", 1, i.pFCP);
        b.d2("N17c", "vFCP", 1, i.vFCP);
      }
      break;
    case cst10:
    case cstPart10: {
      // The share between states (pRedBC, pBCOp, UFST) has its fields in ICMSPart
      // only: ICMS10 has no place for them.
      bool grupoPart = i.CST == cstPart10;
      // Any sign of a share between states counts here, even under plain cst10. It feeds the
      // pRedBC alert below: cst10 with UFST filled and pRedBC 20 writes ICMS10 without pRedBC and
      // raises an alert for it.
      bool part = !i.UFST.empty() || !isZero(i.pBCOp) || grupoPart;
      b.modBC();
      b.d2("N15", "vBC", 1, i.vBC);
      if (grupoPart) b.f(K::tcDe2, "N14", "pRedBC", 1, 5, 0, i.pRedBC);
      b.semLugar("N14", "pRedBC", !grupoPart && part && !isZero(i.pRedBC));
      b.p("N16", "pICMS", 1, i.pICMS);
      b.d2("N17", "vICMS", 1, i.vICMS);
      // ICMSPart carries neither the FCP nor any relief.
      if (v4 && !grupoPart) b.fcp();
      // One alert stands for the three FCP values, reported under the tag of the base.
      if (v4 && grupoPart) b.semLugar("N17a", "vBCFCP", anyPositive({i.vBCFCP, i.pFCP, i.vFCP}));
      b.st();
      if (v4) b.fcpst();
      if (grupoPart) {
        b.p("N25", "pBCOp", 1, i.pBCOp);
        b.f(K::tcStr, "N24", "UFST", 2, 2, 1, i.UFST);
      }
      b.semLugar("N25", "pBCOp", !grupoPart && !isZero(i.pBCOp));
      b.semLugar("N24", "UFST", !grupoPart && !i.UFST.empty());
      if (v4 && positive(i.vICMSSTDeson) && !grupoPart) b.stDeson();
      b.semLugar("N33a", "vICMSSTDeson", grupoPart && positive(i.vICMSSTDeson));
      b.semLugar("N27a", "vICMSDeson", grupoPart && positive(i.vICMSDeson));
      break;
    }
    case cst20:
    case cstPart20:
      b.modBC();
      b.p("N14", "pRedBC", 1, i.pRedBC);
      b.d2("N15", "vBC", 1, i.vBC);
      b.p("N16", "pICMS", 1, i.pICMS);
      b.d2("N17", "vICMS", 1, i.vICMS);
      if (v4) b.fcp();
      // The relief fields start at different layouts for the two codes: 3.10 for cst20, 4.00 for
      // cstPart20. A 3.10 document with cstPart20 therefore leaves them out.
      if (positive(i.vICMSDeson) && ((i.CST == cst20 && ver(3.10)) || (i.CST == cstPart20 && v4))) b.deson(v4);
      break;
    case cst30:
      b.st();
      if (v4) b.fcpst();
      if (ver(3.10) && positive(i.vICMSDeson)) b.deson(v4);
      break;
    case cst40:
    case cst41:
    case cst50:
      // Before 3.10 the relieved value travels in vICMS itself, with the reason beside it when the
      // value is positive. From 3.10 on it has fields of its own, read from vICMSDeson, and vICMS
      // is not written.
      if (!ver(3.10)) {
        b.f(K::tcDe2, "N17", "vICMS", 1, 15, 0, i.vICMS);
        if (positive(i.vICMS)) b.f(K::tcStr, "N28", "motDesICMS", 1, 1, 0, motDesICMSToStr(i.motDesICMS));
      } else if (positive(i.vICMSDeson)) {
        b.deson(v4, "N13a", "N13b", "N13c");
      }
      break;
    case cst51: {
      // For the state codes 33, 35 and 41 the calculation fields are required, elsewhere optional.
      // The state is the one in the ide group, not the buyer's. cBenefRBC stays optional in every
      // state.
      int uf = (ide.cUF == 33 || ide.cUF == 35 || ide.cUF == 41) ? 1 : 0;
      // With dbiNenhum there is no code to write, so modBC is skipped even in the three states
      // where it is otherwise required.
      if (i.modBC != TpcnDeterminacaoBaseIcms::dbiNenhum)
        b.f(K::tcStr, "N13", "modBC", 1, 1, uf, modBCToStr(i.modBC));
      b.p("N14", "pRedBC", uf, i.pRedBC);
      b.f(K::tcStr, "N14a", "cBenefRBC", 8, 10, 0, i.cBenefRBC);
      b.d2("N15", "vBC", uf, i.vBC);
      b.p("N16", "pICMS", uf, i.pICMS);
      b.d2("N16a", "vICMSOp", uf, i.vICMSOp);
      b.p("N16b", "pDif", uf, i.pDif);
      b.d2("N16c", "vICMSDif", uf, i.vICMSDif);
      b.d2("N17", "vICMS", uf, i.vICMS);
      if (v4) {
        b.fcp();
        b.fcpDif();
      }
      break;
    }
    case cst60:
      // Layouts before 2.00 put the retained values in the ordinary ST fields, without a test for
      // zero; later ones use the "Ret" fields through retido().
      if (!ver(2.00)) {
        b.d2("N21", "vBCST", 1, i.vBCST);
        b.d2("N23", "vICMSST", 1, i.vICMSST);
      } else {
        b.retido(v4, "N23a");
      }
      break;
    case cst70:
      b.modBC();
      b.p("N14", "pRedBC", 1, i.pRedBC);
      b.d2("N15", "vBC", 1, i.vBC);
      b.p("N16", "pICMS", 1, i.pICMS);
      b.d2("N17", "vICMS", 1, i.vICMS);
      // The FCP run takes the N23 ids here instead of its defaults; the tags and the
      // all-or-nothing test are unchanged.
      if (v4) b.fcp("N23a", "N23b", "N23d");
      b.st();
      if (v4) b.fcpst();
      if (ver(3.00) && positive(i.vICMSDeson)) b.deson(v4);
      if (v4 && positive(i.vICMSSTDeson)) b.stDeson();
      break;
    case cst90:
    case cstPart90: {
      bool c90 = i.CST == cst90;
      // The own-operation fields appear when the base or the tax is positive; a rate alone does
      // not bring them in. Note the order inside: vBC comes before pRedBC here, the reverse of
      // ICMS20 and ICMS70.
      if (anyPositive({i.vBC, i.vICMS})) {
        b.modBC();
        b.d2("N15", "vBC", 1, i.vBC);
        b.p("N14", "pRedBC", 0, i.pRedBC);
        b.p("N16", "pICMS", 1, i.pICMS);
        b.d2("N17", "vICMS", 1, i.vICMS);
      }
      // ICMS90 and ICMSPart have no benefit code, operation or deferral fields (those are ICMS51's).
      b.semLugar("N14a", "cBenefRBC", !i.cBenefRBC.empty());
      b.semLugar("N16b", "vICMSOp", anyPositive({i.vICMSOp, i.pDif, i.vICMSDif}));
      b.semLugar("N17d", "pFCPDif", anyPositive({i.pFCPDif, i.vFCPDif, i.vFCPEfet}));
      if (v4 && c90) b.fcp("N17a", "N17b", "N17c", 0);
      // A positive rate is enough to open the ST fields here, as pICMSST is among the tested
      // values; ICMSSN900 tests just the base and the tax.
      if (anyPositive({i.vBCST, i.vICMSST, i.pICMSST})) b.st(true);
      // The FCP withheld by substitution has its own test, with or without the ST fields.
      if (v4 && c90) b.fcpst(0);
      if (ver(3.10) && positive(i.vICMSDeson) && c90) b.deson(v4);
      b.semLugar("N27a", "vICMSDeson", !c90 && positive(i.vICMSDeson));
      // pBCOp and UFST are ICMSPart's; ICMS90 has no place for them.
      if (!c90) {
        b.p("N25", "pBCOp", 1, i.pBCOp);
        b.f(K::tcStr, "N24", "UFST", 2, 2, 1, i.UFST);
      }
      b.semLugar("N25", "pBCOp", c90 && !isZero(i.pBCOp));
      b.semLugar("N24", "UFST", c90 && !i.UFST.empty());
      if (v4 && c90 && positive(i.vICMSSTDeson)) b.stDeson();
      break;
    }
    case cstRep41:
    case cstRep60:
      // The descriptions given in this case replace the table's texts for the same tags, which
      // serve ICMS60 and ICMSSN500.
      b.f(K::tcDe2, "N26", "vBCSTRet", 1, 15, 1, i.vBCSTRet, "BC do ICMS ST retido");
      if (v4) {
        // r938 makes pST and vICMSSubstituto required; vBCSTRet and vICMSSTRet are required with
        // or without it.
        b.p("N26a", "pST", r938 ? 1 : 0, i.pST);
        b.d2("N26b", "vICMSSubstituto", r938 ? 1 : 0, i.vICMSSubstituto);
      }
      b.d2("N27", "vICMSSTRet", 1, i.vICMSSTRet);
      if (anyPositive({i.vBCFCPSTRet, i.pFCPSTRet, i.vFCPSTRet})) {
        b.d2("N27a", "vBCFCPSTRet", 0, i.vBCFCPSTRet, "Valor da Base de Cálculo do FCP");
        b.p("N27b", "pFCPSTRet", 0, i.pFCPSTRet, "Percentual do ICMS relativo ao Fundo de Combate à Pobreza (FCP)");
        b.d2("N27c", "vFCPSTRet", 0, i.vFCPSTRet, "Valor do ICMS relativo ao Fundo de Combate à Pobreza (FCP)");
      }
      b.d2("N31", "vBCSTDest", 1, i.vBCSTDest);
      b.d2("N32", "vICMSSTDest", 1, i.vICMSSTDest);
      b.efet();
      break;
    case cst02:
      b.f(K::tcDe4, "N15", "qBCMono", 1, 15, 1, i.qBCMono);
      b.f(K::tcDe4, "N15", "adRemICMS", 1, 5, 1, i.adRemICMS);
      b.d2("N17", "vICMSMono", 1, i.vICMSMono);
      break;
    case cst15:
      b.f(K::tcDe4, "N15", "qBCMono", 1, 15, 1, i.qBCMono);
      b.f(K::tcDe4, "N15", "adRemICMS", 1, 5, 1, i.adRemICMS);
      b.d2("N17", "vICMSMono", 1, i.vICMSMono);
      b.f(K::tcDe4, "N15", "qBCMonoReten", 1, 15, 1, i.qBCMonoReten);
      b.f(K::tcDe4, "N15", "adRemICMSReten", 1, 5, 1, i.adRemICMSReten);
      b.d2("N17", "vICMSMonoReten", 1, i.vICMSMonoReten);
      // The reduction and its reason go together: a zero percentage leaves out motRedAdRem too,
      // even if a reason is set.
      if (!isZero(i.pRedAdRem)) {
        b.f(K::tcDe2, "N15", "pRedAdRem", 1, 5, 1, i.pRedAdRem);
        b.f(K::tcStr, "N33b", "motRedAdRem", 1, 1, 1, motRedAdRemToStr(i.motRedAdRem));
      }
      break;
    case cst53:
      b.f(K::tcDe4, "N15", "qBCMono", 1, 15, 1, i.qBCMono);
      b.f(K::tcDe4, "N15", "adRemICMS", 1, 5, 0, i.adRemICMS);
      b.f(K::tcDe2, "N15", "vICMSMonoOp", 1, 15, 0, i.vICMSMonoOp);
      // A deferral of exactly 100 is written with the two-decimal kind; any other value, such as
      // 50 or 33.3333, takes four decimals.
      b.f(i.pDif == dec4::fromUnits(100) ? K::tcDe2 : K::tcDe4, "N15", "pDif", 1, 5, 0, i.pDif);
      b.f(K::tcDe2, "N43", "vICMSMonoDif", 1, 15, 0, i.vICMSMonoDif);
      b.f(K::tcDe2, "N39", "vICMSMono", 1, 15, 0, i.vICMSMono);
      break;
    case cst61:
      b.f(K::tcDe4, "N15", "qBCMonoRet", 1, 15, 1, i.qBCMonoRet);
      b.f(K::tcDe4, "N15", "adRemICMSRet", 1, 5, 1, i.adRemICMSRet);
      b.d2("N17", "vICMSMonoRet", 1, i.vICMSMonoRet);
      break;
    default:
      break;  // cst80, cst81 and the codes without a group: orig and CST only
  }
}

void NFeWriterImpl::icmsSn(XmlElement g, const TICMS& i) {
  using enum TCSOSNIcms;
  const TIde& ide = nfe_.Ide;
  bool r938 = forced(o_.ForcarGerarTagRejeicao938, ide.tpAmb);
  bool r906 = ide.indFinal == TpcnConsumidorFinal::cfConsumidorFinal && forced(o_.ForcarGerarTagRejeicao906, ide.tpAmb);
  IcmsBlocks b{*this, g, i, r938, r906};
  bool v4 = ver(4.00);
  // Shared by codes 101, 201 and 900. It does no test itself: 101 and 201 write the credit even at
  // zero, while 900 asks for a positive pCredSN first.
  auto credito = [&] {
    b.p("N29", "pCredSN", 1, i.pCredSN);
    b.d2("N30", "vCredICMSSN", 1, i.vCredICMSSN);
  };
  switch (i.CSOSN) {
    case csosn101: credito(); break;
    case csosn201:
      b.st();
      if (v4) b.fcpst();
      credito();
      break;
    case csosn202:
    case csosn203:
      b.st();
      if (v4) b.fcpst();
      break;
    case csosn500: b.retido(v4, "N27a"); break;
    case csosn900:
      // Same test and field order as in ICMS90: the base or the tax must be positive, and pRedBC
      // follows vBC.
      if (anyPositive({i.vBC, i.vICMS})) {
        b.modBC();
        b.d2("N15", "vBC", 1, i.vBC);
        b.p("N14", "pRedBC", 0, i.pRedBC);
        b.p("N16", "pICMS", 1, i.pICMS);
        b.d2("N17", "vICMS", 1, i.vICMS);
      }
      if (anyPositive({i.vBCST, i.vICMSST})) b.st();
      // Called outside the ST test above, so FCP withheld by substitution is written even when
      // vBCST and vICMSST are zero.
      if (v4) b.fcpst();
      if (positive(i.pCredSN)) credito();
      break;
    default: break;  // 102, 103, 300, 400 and an empty code: orig and CSOSN only
  }
}

}  // namespace orvane::dfe::nfe
