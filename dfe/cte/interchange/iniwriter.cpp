// The CT-e INI writer: the sections of each group in the layout's order.
#include "dfe/cte/interchange/iniwriter.h"

#include <algorithm>
#include <cctype>

#include "core/text.h"
#include "dfe/common/inifile.h"
#include "dfe/cte/interchange/ini_impl.h"

namespace orvane::dfe::cte {

namespace it = interchange;
using namespace interchange::ini;
using orvane::dfe::interchange::Table;

namespace {

// The comparison is exact: 3 gives "3.00" and 4 gives "4.00", while every other value, such as 0
// or 3.1, falls through to "2.00".
std::string versaoText(double v) {
  if (v == 3) return "3.00";
  if (v == 4) return "4.00";
  return "2.00";
}

// Builds the INI text of one CT-e in memory. run checks the key, writes the identification, picks
// the groups by model and CT-e type and turns the collected sections into text at the very end, so
// an exception from any step leaves the caller with no partial text. The group methods share only
// the document and the section store, and may add to a section another step has begun, as "ide",
// "compl" and "tomaICMS" show. An instance is meant for a single run, because the store is not
// emptied.
class Writer {
 public:
  explicit Writer(const TCTe& c) : c_(c) {}
  std::string run();

 private:
  template <class T>
  void all(const std::string& section, const Table<T>& table, const T& obj) {
    writeAll(ini_, section, table, obj);
  }
  // Every item of a list in its numbered section. The reader ends a list at the first
  // member whose `endKey` is empty or "FIM": such a member would be lost, and the ones
  // after it make the text refused, so the document is refused here, naming the member.
  template <class T, class L>
  void list(const std::string& prefix, int width, const Table<T>& table, const L& items,
            std::string_view endKey = {}) {
    // Numbers start at 1 because the counter is raised before use: at width 3 the second item of
    // "infQ" goes to section "infQ002".
    int i = 0;
    for (const auto& item : items) {
      const std::string sec = prefix + checked(prefix, ++i, width);
      all(sec, table, item);
      // The check comes after the write because it reads the marker back from the section, so it
      // judges the text that goes out and not the item's field. A list passed without an endKey
      // skips it.
      if (!endKey.empty()) marcado(sec, endKey);
    }
  }
  // Needs the section to be written already: a key that is absent reads as the empty default and
  // is refused just like an empty one. Loops that build their own section names call this
  // directly.
  void marcado(const std::string& sec, std::string_view endKey) const {
    if (ends(core::trimControl(ini_.ReadString(sec, std::string(endKey), ""))))
      throw EZAZiCTeException("CTe com o membro [" + sec + "] sem " + std::string(endKey) +
                              ", que marca os membros da lista: o layout INI não o comporta.");
  }
  void ide();
  void compl_();
  void parties();
  void taxes();
  void norm();
  void units(const std::string& kind, const std::string& d, const TinfUnidTranspCollection& transp,
             const TinfUnidCargaCollection& carga);
  void docAnt(const TDocAnt& d);
  void modes(const TInfCTeNorm& n);
  void aereo(const TAereo& a);
  void aquav(const TAquav& a);
  void ferrov(const TFerrov& f);
  void duto(const TDuto& d);
  void cobr(const TCobr& c);
  void sub(const TInfCteSub& s);
  void ibscbs();
  void pgtoVinc();
  void complemented();
  void annulled();
  void simplified();
  void gtve();
  void os();
  void rodo(const TRodo& r);
  void closing();
  void proc();

  // Held by reference, so the document must outlive the writer.
  const TCTe& c_;
  TIniFile ini_;
};

// The model decides the groups: 57 splits into the simplified form and the others, 64 and 67 have
// their own methods. A document of another model gets only the version, the identification and
// whatever annulled and proc add.
std::string Writer::run() {
  // The key is checked before anything is written; the version and identification follow whatever
  // the model.
  if (!validAccessKey(c_.infCTe.Id)) throw EZAZiCTeException("CTe Inconsistente para gerar INI. Chave Inválida.");
  ini_.WriteString("infCTe", "versao", versaoText(c_.infCTe.versao));
  ide();
  const TIde& e = c_.ide;
  bool simp = e.tpCTe == TpcteTipoCTe::tcCTeSimp || e.tpCTe == TpcteTipoCTe::tcSubstCTeSimpl;
  if (e.modelo == 57 && simp) {
    simplified();
  } else if (e.modelo == 57) {
    all("toma4", it::toma4Fields(), e.toma4);
    compl_();
    parties();
    all("vPrest", it::vPrestFields(), c_.vPrest);
    taxes();
    pgtoVinc();
    // The components of every kind, where the reader finds them whatever the kind.
    list("Comp", 3, it::compFields(), c_.vPrest.Comp, "xNome");
    // Only the normal and substitute types carry the cargo, documents and mode groups, and a
    // complement carries its keys instead. Other types of this branch get just the common groups
    // around this test.
    if (e.tpCTe == TpcteTipoCTe::tcNormal || e.tpCTe == TpcteTipoCTe::tcSubstituto) norm();
    else if (e.tpCTe == TpcteTipoCTe::tcComplemento) complemented();
    closing();
  } else if (e.modelo == 64) {
    gtve();
  } else if (e.modelo == 67) {
    os();
  }
  // Outside the model branches, since the method decides by the annulled key alone whether there
  // is something to write.
  annulled();
  proc();
  // Pairs of line ends are joined before the change to CRLF. In the reverse order nothing would be
  // joined, because two line ends would then read "\r\n\r\n", which has no "\n\n" in it.
  std::string text = core::replaceAll(ini_.toText(), "\n\n", "\n");
  return core::replaceAll(text, "\n", "\r\n");
}

void Writer::ide() {
  const TIde& e = c_.ide;
  // The simplified CT-e carries its municipalities in its items, and neither the
  // globalised nor the taker's registration indicator.
  bool simp = e.modelo == 57 && (e.tpCTe == TpcteTipoCTe::tcCTeSimp || e.tpCTe == TpcteTipoCTe::tcSubstCTeSimpl);
  // The fields are written one at a time here, instead of through all, so that single names can be
  // left out for the simplified types.
  for (const auto& f : it::ideFields()) {
    static const std::string_view skip[] = {"cMunIni", "xMunIni", "cMunFim", "xMunFim", "indGlobalizado", "indIEToma"};
    if (simp && std::find(std::begin(skip), std::end(skip), f.name) != std::end(skip)) continue;
    write(ini_, "ide", f, e);
  }
  // Model 64 adds its own fields to the same "ide" section.
  if (e.modelo == 64) all("ide", it::ideGtveFields(), e);
  // The reduction decides for the whole group: at zero neither its keys in "ide" nor the numbered
  // refDFe sections are written.
  if (e.gCompraGov.pRedutor > 0) {
    all("ide", it::compraGovFields(), e.gCompraGov);
    int i = 0;
    for (const auto& r : e.gCompraGov.refDFe)
      ini_.WriteString("refDFe" + checked("refDFe", ++i, 3), "refDFeAnt", escaped(r.refDFeAnt));
  }
  // The simplified types of model 57 pass this test too; the "toma4" section, by contrast, is
  // written only by the non-simplified branch of run.
  if (e.modelo != 64 && e.modelo != 67) ini_.WriteString("toma3", "toma", TomadorCTeToStr(e.toma03.Toma));
}

void Writer::compl_() {
  const TCompl& k = c_.Compl;
  all("compl", it::complFields(), k);
  const TEntrega& e = k.Entrega;
  // Writes the value without escaping, so it is for codes, dates and times only; free text such as
  // xPass goes through escaped.
  auto put = [&](const char* key, const std::string& v) { ini_.WriteString("compl", key, v); };
  // TipoData is the selector and goes out first. It also decides which of the three delivery
  // records supplies tpPer and the dates, so values left in the other two records are never
  // written.
  put("TipoData", TipoDataPeriodoCTeToStr(e.TipoData));
  switch (e.TipoData) {
    case TpcteTipoDataPeriodo::tdSemData:
      put("tpPer", TipoDataPeriodoCTeToStr(e.semData.tpPer));
      break;
    // These three kinds share comData and its single date; TipoData tells them apart in the text.
    case TpcteTipoDataPeriodo::tdNaData:
    case TpcteTipoDataPeriodo::tdAteData:
    case TpcteTipoDataPeriodo::tdApartirData:
      put("tpPer", TipoDataPeriodoCTeToStr(e.comData.tpPer));
      put("dProg", date(e.comData.dProg));
      break;
    case TpcteTipoDataPeriodo::tdNoPeriodo:
      put("tpPer", TipoDataPeriodoCTeToStr(e.noPeriodo.tpPer));
      put("dIni", date(e.noPeriodo.dIni));
      put("dFim", date(e.noPeriodo.dFim));
      break;
    // An unlisted kind leaves only the selector in the section.
    default:
      break;
  }
  put("TipoHora", TipoHorarioIntervaloCTeToStr(e.TipoHora));
  // Follows the pattern of the date: TipoHora selects the record, the three single-time kinds
  // share comHora, and an interval takes two times from noInter.
  switch (e.TipoHora) {
    case TpcteTipoHorarioIntervalo::thSemHorario:
      put("tpHor", TipoHorarioIntervaloCTeToStr(e.semHora.tpHor));
      break;
    case TpcteTipoHorarioIntervalo::thNoHorario:
    case TpcteTipoHorarioIntervalo::thAteHorario:
    case TpcteTipoHorarioIntervalo::thApartirHorario:
      put("tpHor", TipoHorarioIntervaloCTeToStr(e.comHora.tpHor));
      put("hProg", timeOfDay(e.comHora.hProg));
      break;
    case TpcteTipoHorarioIntervalo::thNoIntervalo:
      put("tpHor", TipoHorarioIntervaloCTeToStr(e.noInter.tpHor));
      put("hIni", timeOfDay(e.noInter.hIni));
      put("hFim", timeOfDay(e.noInter.hFim));
      break;
    default:
      break;
  }
  // These go into the section already begun above, after the delivery keys.
  all("compl", it::complTailFields(), k);
  int i = 0;
  for (const auto& p : k.fluxo.pass) ini_.WriteString("PASS" + checked("PASS", ++i, 3), "xPass", escaped(p.xPass));
  // Both observation lists use the same field table and name no end key, so their members are not
  // checked for a marker.
  list("ObsCont", 3, it::obsFields(), k.ObsCont);
  list("ObsFisco", 3, it::obsFields(), k.ObsFisco);
}

void Writer::parties() {
  all("emit", it::emitFields(), c_.emit);
  all("rem", it::remFields(), c_.rem);
  // The collection place belongs to the sender in the model but has a section of its own, as the
  // delivery place of the recipient has below; both use one field table.
  all("locColeta", it::locColetaFields(), c_.rem.locColeta);
  all("Exped", it::expedFields(), c_.exped);
  all("Receb", it::recebFields(), c_.receb);
  all("Dest", it::destFields(), c_.dest);
  all("locEnt", it::locColetaFields(), c_.dest.locEnt);
}

// Each ICMS group is tested on its own CST and independently of the others, so nothing here limits
// the output to one group. The value held in a group's CST is what brings it into the text, not
// SituTrib, except for ICMSSN.
void Writer::taxes() {
  const TImp& m = c_.imp;
  const TICMS& i = m.ICMS;
  all("Imp", it::impFields(), m);
  if (i.ICMS00.CST == TCSTIcms::cst00) all("ICMS00", it::icms00Fields(), i.ICMS00);
  if (i.ICMS20.CST == TCSTIcms::cst20) all("ICMS20", it::icms20Fields(), i.ICMS20);
  // The ICMS45 group carries the exempt, untaxed and deferred situations under their own CST.
  const TCSTIcms c45 = i.ICMS45.CST;
  if (c45 == TCSTIcms::cst45 || c45 == TCSTIcms::cst40 || c45 == TCSTIcms::cst41 || c45 == TCSTIcms::cst51)
    all("ICMS45", it::icms45Fields(), i.ICMS45);
  if (i.ICMS60.CST == TCSTIcms::cst60) all("ICMS60", it::icms60Fields(), i.ICMS60);
  if (i.ICMS90.CST == TCSTIcms::cst90) all("ICMS90", it::icms90Fields(), i.ICMS90);
  if (i.ICMSOutraUF.CST == TCSTIcms::cstICMSOutraUF) all("ICMSOutraUF", it::icmsOutraUFFields(), i.ICMSOutraUF);
  // This group is tested on its indicator and on SituTrib together; either one alone writes
  // nothing.
  if (i.ICMSSN.indSN == 1 && i.SituTrib == TCSTIcms::cstICMSSN) ini_.WriteString("ICMSSN", "indSN", "1");
  all("ICMSUFFim", it::icmsUFFimFields(), m.ICMSUFFim);
  all("infTribFed", it::infTribFedFields(), m.infTribFed);
  // Called from here so that every path that writes taxes also writes this group; the model 64
  // path calls neither.
  ibscbs();
}

// The unit and seal sections of one document; `kind` keeps those of a paper invoice
// ("NF") and of another document ("Outros") apart from those of the NF-e of the same
// index.
void Writer::units(const std::string& kind, const std::string& d, const TinfUnidTranspCollection& transp,
                   const TinfUnidCargaCollection& carga) {
  // Serves both the cargo units inside a transport unit and those directly under the document.
  // `base` is the chain of numbers down to the parent, and each level adds three digits to it.
  auto cargo = [&](const std::string& base, const TinfUnidCargaCollection& list) {
    int c = 0;
    for (const auto& u : list) {
      std::string ci = base + checked("infUnidCarga", ++c, 3);
      all("infUnidCarga" + kind + ci, it::unidCargaFields(), u);
      int s = 0;
      for (const auto& l : u.lacUnidCarga)
        all("lacUnidCarga" + kind + ci + checked("lacUnidCarga", ++s, 3), it::lacreFields(), l);
    }
  };
  int t = 0;
  // For the first paper invoice, its second transport unit and that unit's first cargo unit, the
  // numbers grow from "001" to "001002" to "001002001", giving "infUnidCargaNF001002001". A cargo
  // unit directly under the invoice gives "infUnidCargaNF001001"; the missing level keeps the two
  // apart.
  for (const auto& u : transp) {
    std::string ti = d + checked("infUnidTransp", ++t, 3);
    all("infUnidTransp" + kind + ti, it::unidTranspFields(), u);
    int s = 0;
    for (const auto& l : u.lacUnidTransp)
      all("lacUnidTransp" + kind + ti + checked("lacUnidTransp", ++s, 3), it::lacreFields(), l);
    cargo(ti, u.infUnidCarga);
  }
  // The cargo units outside any transport unit restart at 1 under the document's own number.
  cargo(d, carga);
}

void Writer::norm() {
  const TInfCTeNorm& n = c_.infCTeNorm;
  all("infCarga", it::infCargaFields(), n.infCarga);
  list("infQ", 3, it::infQFields(), n.infCarga.infQ, "cUnid");
  int d = 0;
  for (const auto& e : n.infDoc.infNF) {
    std::string di = checked("infNF", ++d, 3);
    all("infNF" + di, it::infNFFields(), e);
    units("NF", di, e.infUnidTransp, e.infUnidCarga);
  }
  // The counter is shared by the three kinds of document and must restart for each, since each
  // kind numbers its own sections from 1.
  d = 0;
  for (const auto& e : n.infDoc.infNFe) {
    ++d;
    all("infNFe" + nfeIndex(d), it::infNFeFields(), e);
    // The three-digit number is made only when there are units to write, so for an NF-e without
    // them nfeIndex alone governs the numbering.
    if (!e.infUnidTransp.empty() || !e.infUnidCarga.empty()) {
      // The unit sections carry the NF-e's index in three digits.
      std::string di = checked(e.infUnidTransp.empty() ? "infUnidCarga" : "infUnidTransp", d, 3);
      units("", di, e.infUnidTransp, e.infUnidCarga);
    }
  }
  d = 0;
  for (const auto& e : n.infDoc.infOutros) {
    std::string di = checked("infOutros", ++d, 3);
    all("infOutros" + di, it::infOutrosFields(), e);
    units("Outros", di, e.infUnidTransp, e.infUnidCarga);
  }
  list("infDCe", 3, it::infDCeFields(), n.infDoc.infDCe, "chave");
  docAnt(n.docAnt);
  // Takes the whole group, because the mode to write is chosen from the identification and not
  // from which mode holds data.
  modes(n);
  list("veicNovos", 3, it::veicNovosFields(), n.veicNovos, "chassi");
  cobr(n.cobr);
  sub(n.infCteSub);
  ini_.WriteString("infGlobalizado", "xObs", escaped(n.infGlobalizado.xObs));
  int m = 0;
  for (const auto& x : n.infServVinc.infCTeMultimodal)
    ini_.WriteString("infCTeMultimodal" + checked("infCTeMultimodal", ++m, 3), "chCTeMultimodal",
                     escaped(x.chCTeMultimodal));
}

// Each issuer's paper references and electronic references, numbered within the
// issuer; the reader gives the paper ones one group and the electronic ones another,
// so a second group of either kind cannot be told apart and is refused.
void Writer::docAnt(const TDocAnt& d) {
  int a = 0;
  for (const auto& emi : d.emiDocAnt) {
    std::string ai = checked("emiDocAnt", ++a, 3);
    all("emiDocAnt" + ai, it::emiDocAntFields(), emi);
    // The two running numbers live outside the group loop, so they count within the issuer and not
    // within a group.
    int pap = 0, ele = 0, papGroups = 0, eleGroups = 0;
    // Groups are counted before any reference is written. A group with an empty list does not
    // count for that kind: one group of paper references beside one of electronic references
    // passes, while two groups with paper references are refused.
    for (const auto& g : emi.idDocAnt) {
      papGroups += g.idDocAntPap.empty() ? 0 : 1;
      eleGroups += g.idDocAntEle.empty() ? 0 : 1;
    }
    if (papGroups > 1 || eleGroups > 1)
      throw EZAZiCTeException("CTe com mais de um grupo idDocAnt de documentos " +
                              std::string(papGroups > 1 ? "em papel" : "eletrônicos") + " no grupo emiDocAnt" + ai +
                              ": o layout INI não os comporta.");
    for (const auto& g : emi.idDocAnt) {
      for (const auto& p : g.idDocAntPap)
        all("idDocAntPap" + ai + checked("idDocAntPap", ++pap, 3), it::idDocAntPapFields(), p);
      for (const auto& e : g.idDocAntEle)
        ini_.WriteString("idDocAntEle" + ai + checked("idDocAntEle", ++ele, 3), "chCTe", escaped(e.chCTe));
    }
  }
}

// Only the mode the identification names.
void Writer::modes(const TInfCTeNorm& n) {
  switch (c_.ide.modal) {
    case TModal::mdRodoviario:
      rodo(n.rodo);
      break;
    case TModal::mdAereo:
      aereo(n.aereo);
      break;
    case TModal::mdAquaviario:
      aquav(n.aquav);
      break;
    case TModal::mdFerroviario:
      ferrov(n.ferrov);
      break;
    case TModal::mdDutoviario:
      duto(n.duto);
      break;
    case TModal::mdMultimodal:
      all("multimodal", it::multimodalFields(), n.multimodal);
      break;
    default:
      break;
  }
}

void Writer::aereo(const TAereo& a) {
  all("aereo", it::aereoFields(), a);
  int i = 0;
  // The codes of the current layouts, which the reader knows.
  for (const auto& m : a.natCarga.cinfManu)
    ini_.WriteString("aereo", "cInfManu" + checked("cInfManu", ++i, 3), TpInfManuCTeV3ToStr(m.nInfManu));
  // Restarts the counter that numbered the cInfManu keys, as the items below are a separate
  // sequence.
  i = 0;
  for (const auto& p : a.peri) {
    // One item fills two sections under the same number, so "peri001" and "infTotAP001" describe
    // the same goods and must stay in step.
    std::string pi = checked("peri", ++i, 3);
    all("peri" + pi, it::periFields(), p);
    all("infTotAP" + pi, it::infTotAPFields(), p);
  }
}

void Writer::aquav(const TAquav& a) {
  all("aquav", it::aquavFields(), a);
  list("balsa", 3, it::balsaFields(), a.balsa, "xBalsa");
  // Each container with its seals and the documents it carries, their sections
  // numbered under the container's.
  int i = 0;
  for (const auto& d : a.detCont) {
    const std::string ci = checked("detCont", ++i, 3);
    all("detCont" + ci, it::detContFields(), d);
    int k = 0;
    for (const auto& l : d.Lacre) ini_.WriteString("detContLacre" + ci + checked("detContLacre", ++k, 3), "nLacre", l.nLacre);
    // The container's number becomes part of the prefix, so the third invoice of the second
    // container goes to "detContInfNF002003" and the count restarts for each container.
    list("detContInfNF" + ci, 3, it::detContNFFields(), d.infDoc.infNF, "nDoc");
    list("detContInfNFe" + ci, 3, it::detContNFeFields(), d.infDoc.infNFe, "chave");
  }
}

void Writer::ferrov(const TFerrov& f) {
  // From 3.00 on the mutual traffic holds the freight; the one key carries it.
  if (c_.infCTe.versao >= 3.0) {
    // The document is const, so the freight is replaced in a copy; the lists below still come from
    // the original.
    TFerrov g = f;
    g.vFrete = f.trafMut.vFrete;
    all("ferrov", it::ferrovFields(), g);
  } else {
    all("ferrov", it::ferrovFields(), f);
  }
  list("ferroEnv", 3, it::ferroEnvFields(), f.ferroEnv, "CNPJ");
  list("detVag", 3, it::detVagFields(), f.detVag, "nVag");
}

void Writer::duto(const TDuto& d) { all("duto", it::dutoFields(), d); }

void Writer::cobr(const TCobr& c) {
  all("cobr", it::fatFields(), c.fat);
  list("dup", 3, it::dupFields(), c.dup, "nDup");
}

void Writer::sub(const TInfCteSub& s) {
  // The key decides for the whole group: without it neither section is written, even if the
  // references are filled.
  if (s.chCte.empty()) return;
  all("infCTeSub", it::infCteSubFields(), s);
  const TTomaICMS& t = s.tomaICMS;
  // One filled reference is enough to write the section. refCteAnu is kept in another record but
  // counts here, because it goes out in the same "tomaICMS" section.
  bool any = !t.refNFe.empty() || !t.refCte.empty() || !t.refNF.CNPJCPF.empty() || !t.refNF.modelo.empty() ||
             t.refNF.nro != 0 || !s.tomaNaoICMS.refCteAnu.empty();
  if (!any) return;
  all("tomaICMS", it::tomaICMSFields(), t);
  ini_.WriteString("tomaICMS", "refCteAnu", escaped(s.tomaNaoICMS.refCteAnu));
}

void Writer::ibscbs() {
  const TIBSCBS& b = c_.imp.IBSCBS;
  const TgIBSCBS& g = b.gIBSCBS;
  // Without a positive base nothing of the group goes out, the reversal amounts at the end
  // included.
  if (!(g.vBC > 0)) return;
  all("IBSCBS", it::ibscbsFields(), b);
  using C = TCSTIBSCBS;
  int mod = c_.ide.modelo;
  // The detailed groups depend on model and CST together: CST 200 has them in model 57 but not in
  // model 67, and CST 000 has them in both. Any other pair writes the "IBSCBS" section without
  // them.
  bool withGroup = (mod == 57 && (b.CST == C::cst000 || b.CST == C::cst200 || b.CST == C::cst400)) ||
                   (mod == 67 && (b.CST == C::cst000 || b.CST == C::cst222 || b.CST == C::cst410));
  if (withGroup) {
    all("gIBSCBS", it::gIBSCBSFields(), g);
    all("gIBSUF", it::gIBSUFFields(), g.gIBSUF);
    all("gIBSMun", it::gIBSMunFields(), g.gIBSMun);
    all("gCBS", it::gCBSFields(), g.gCBS);
    if (g.gTribRegular.pAliqEfetRegIBSUF > 0) all("gTribRegular", it::gTribRegularFields(), g.gTribRegular);
    if (g.gTribCompraGov.pAliqIBSUF > 0) all("gTribCompraGov", it::gTribCompraGovFields(), g.gTribCompraGov);
  }
  // Tested on its own amounts and outside the CST condition, so it can accompany a CST that has no
  // detailed groups.
  if (b.gEstornoCred.vIBSEstCred > 0 || b.gEstornoCred.vCBSEstCred > 0)
    all("gEstornoCred", it::gEstornoCredFields(), b.gEstornoCred);
}

// Numbered in two digits, so the first payment is "pgtoVinc01".
void Writer::pgtoVinc() { list("pgtoVinc", 2, it::pgtoFields(), c_.pgtoVinc.pgto); }

// The complemented CT-e: its key in "chave" of infCteComp01, and the list of keys
// in "chCTe" of infCteComp01, infCteComp02 and so on (the first shares the section).
void Writer::complemented() {
  ini_.WriteString("infCteComp01", "chave", escaped(c_.infCteComp.chave));
  int i = 0;
  for (const auto& k : c_.infCteComp10)
    ini_.WriteString("infCteComp" + checked("infCteComp", ++i, 2), "chCTe", escaped(k.chCTe));
}

// The annulled CT-e of an annulment, which the reader reads after every sequence.
void Writer::annulled() {
  const TInfCteAnu& a = c_.infCteAnu;
  if (a.chCTe.empty()) return;
  ini_.WriteString("infCteAnu", "chCte", escaped(a.chCTe));
  ini_.WriteString("infCteAnu", "dEmi", dateTime(a.dEmi, false));
}

// Items take the place of the single list of documents: each one numbers its components, NF-e and
// earlier documents from 1 again, under its own three digits.
void Writer::simplified() {
  compl_();
  all("emit", it::emitFields(), c_.emit);
  all("toma", it::tomaFields(), c_.toma);
  all("infCarga", it::infCargaFields(), c_.infCarga);
  list("infQ", 3, it::infQFields(), c_.infCarga.infQ, "cUnid");
  int d = 0;
  for (const auto& det : c_.det) {
    std::string di = checked("det", ++d, 3);
    all("det" + di, it::detFields(), det);
    int k = 0;
    for (const auto& comp : det.Comp) {
      const std::string sec = "Comp" + di + checked("Comp", ++k, 3);
      all(sec, it::compFields(), comp);
      // These loops build the section name themselves, so they must make the marker check that
      // list would have made.
      marcado(sec, "xNome");
    }
    k = 0;
    for (const auto& nfe : det.infNFe) {
      // The item's number comes first, then the NF-e's in three digits: the second NF-e of the
      // first item is "infNFe001002". units receives the same pair as its base, so its sections
      // have one level more than in norm.
      std::string ni = di + checked("infNFe", ++k, 3);
      all("infNFe" + ni, it::infNFeFields(), nfe);
      units("", ni, nfe.infUnidTransp, nfe.infUnidCarga);
    }
    k = 0;
    for (const auto& ant : det.infdocAnt) {
      std::string ai = di + checked("infDocAnt", ++k, 3);
      all("infDocAnt" + ai, it::infDocAntFields(), ant);
      int p = 0;
      for (const auto& nf : ant.infNFeTranspParcial)
        ini_.WriteString("infNFeTranspParcial" + ai + checked("infNFeTranspParcial", ++p, 3), "chNFe",
                         escaped(nf.chNFe));
    }
  }
  // The modes are not chosen by the identification here, as they are in modes. For air and water
  // only the field tables are written, without the lists that aereo and aquav add.
  const TinfModal& m = c_.infModal;
  rodo(m.rodo);
  all("aereo", it::aereoFields(), m.aereo);
  all("aquav", it::aquavFields(), m.aquav);
  cobr(c_.cobr);
  sub(c_.infCteSub);
  taxes();
  pgtoVinc();
  all("total", it::totalFields(), c_.total);
  closing();
}

void Writer::gtve() {
  compl_();
  all("emit", it::emitFields(), c_.emit);
  all("rem", it::remFields(), c_.rem);
  all("Dest", it::destFields(), c_.dest);
  all("locEnt", it::locColetaFields(), c_.dest.locEnt);
  all("origem", it::enderGtveFields(), c_.origem);
  all("destino", it::enderGtveFields(), c_.destino);
  // The load and the cash amounts go out as money: four decimal places.
  auto comoMoeda = [](double v) { return decimal(dec4::fromDouble(v).toDouble()); };
  ini_.WriteString("detGTV", "qCarga", comoMoeda(c_.detGTV.qCarga));
  list("infEspecie", 3, it::infEspecieFields(), c_.detGTV.infEspecie, "vEspecie");
  // A second pass over the same items replaces the vEspecie that list has just written with its
  // money form. The counter must start again at 0 so that each amount falls in its own item's
  // section.
  int especie = 0;
  for (const auto& e : c_.detGTV.infEspecie)
    ini_.WriteString("infEspecie" + idx(++especie, 3), "vEspecie", comoMoeda(e.vEspecie));
  list("infVeiculo", 3, it::infVeiculoFields(), c_.detGTV.infVeiculo, "placa");
  closing();
}

void Writer::os() {
  const TIde& e = c_.ide;
  int i = 0;
  for (const auto& p : e.infPercurso)
    ini_.WriteString("infPercurso" + checked("infPercurso", ++i, 3), "UFPer", escaped(p.UFPer));
  compl_();
  all("emit", it::emitFields(), c_.emit);
  all("toma", it::tomaFields(), c_.toma);
  all("vPrest", it::vPrestFields(), c_.vPrest);
  list("Comp", 3, it::compFields(), c_.vPrest.Comp, "xNome");
  taxes();
  pgtoVinc();
  const TInfCTeNorm& n = c_.infCTeNorm;
  // Written for every type of model 67, before the type is looked at.
  ini_.WriteString("infCTeNorm", "refCTeCanc", escaped(n.refCTeCanc));
  if (e.tpCTe == TpcteTipoCTe::tcNormal || e.tpCTe == TpcteTipoCTe::tcSubstituto) {
    all("infServico", it::infServicoFields(), n.infServico);
    list("infDocRef", 3, it::infDocRefFields(), n.infDocRef);
    list("seg", 3, it::segFields(), n.seg);
    const TRodoOS& r = n.rodoOS;
    // Either registration brings in the road group; with both empty, the vehicle, its owner and
    // the charter data are left out as well.
    if (!r.TAF.empty() || !r.NroRegEstadual.empty()) {
      ini_.WriteString("RodoOS", "TAF", escaped(r.TAF));
      ini_.WriteString("RodoOS", "NroRegEstadual", escaped(r.NroRegEstadual));
      // There is a single vehicle, so its section and its owner's have the fixed number 001, and
      // the plate decides for both.
      if (!r.veic.placa.empty()) {
        all("veic001", it::veicOSFields(), r.veic);
        all("prop001", it::propOSFields(), r.veic.prop);
      }
      all("infFretamento", it::infFretamentoFields(), r.infFretamento);
    }
    // Only the key of the substituted document is written here, under "infCteSub"; the fuller
    // group that sub writes uses "infCTeSub".
    ini_.WriteString("infCteSub", "chCte", escaped(n.infCteSub.chCte));
    cobr(n.cobr);
    int g = 0;
    for (const auto& v : n.infGTVe) {
      std::string gi = checked("infGTVe", ++g, 3);
      ini_.WriteString("infGTVe" + gi, "chCTe", escaped(v.chCTe));
      int k = 0;
      // Components are numbered within their GTV-e, so the second component of the first one is
      // "infGTVeComp001002". The check after the write uses vComp as the marker.
      for (const auto& comp : v.Comp) {
        const std::string sec = "infGTVeComp" + gi + checked("infGTVeComp", ++k, 3);
        all(sec, it::infGTVeCompFields(), comp);
        marcado(sec, "vComp");
      }
    }
  } else if (e.tpCTe == TpcteTipoCTe::tcComplemento) {
    complemented();
  }
  closing();
}

void Writer::proc() {
  const TProcCTe& p = c_.procCTe;
  // A zero status is taken as no protocol, and the section is left out.
  if (p.cStat == 0) return;
  all("procCTe", it::procCTeFields(), p);
}

// Shared ending of the four forms, called last in each. The autXML sections have two-digit
// numbers, the first being "autXML01".
void Writer::closing() {
  int i = 0;
  for (const auto& a : c_.autXML) ini_.WriteString("autXML" + checked("autXML", ++i, 2), "CNPJCPF", escaped(a.CNPJCPF));
  all("infRespTec", it::infRespTecFields(), c_.infRespTec);
  ini_.WriteString("infCTeSupl", "qrCodCTe", escaped(c_.infCTeSupl.qrCodCTe));
}

void Writer::rodo(const TRodo& r) {
  // The reader reads nothing of the road mode without RNTRC.
  if (r.RNTRC.empty()) return;
  all("Rodo", it::rodoFields(), r);
  list("occ", 3, it::occFields(), r.occ, "nOcc");
  list("valePed", 3, it::valePedFields(), r.valePed, "CNPJForn");
  // The only list of the road group without an end key, so a vehicle with empty fields is not
  // refused.
  list("veic", 3, it::veicFields(), r.veic);
  list("lacre", 3, it::lacreFields(), r.lacRodo, "nLacre");
  list("moto", 3, it::motoFields(), r.moto, "xNome");
}

}  // namespace

namespace interchange::ini {

std::string timeOfDay(DateTime t) { return core::displayTime(core::Time(t)); }

// Gives the time as a DateTime. Blank text and a lone "0" mean no time and return the default
// value; other text that does not parse raises, quoting the trimmed text.
DateTime readTime(std::string_view text) {
  std::string t = core::trimControl(text);
  // Must come before the parse, so that an absent time is not reported as an invalid one.
  if (t.empty() || t == "0") return {};
  core::Time tm;
  if (!core::parseTimeText(t, tm)) throw EZAZiException("'" + t + "' não é um horário válido");
  return tm.dateTime();
}

}  // namespace interchange::ini

// Each call makes a new Writer, so repeated calls start from an empty set of sections and follow
// the current state of the document.
std::string TCTeIniWriter::GravarIni() const { return Writer(CTe).run(); }

}  // namespace orvane::dfe::cte
