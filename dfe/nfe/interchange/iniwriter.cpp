// The NF-e INI writer: the sections in the layout's order, each from its field table.
#include "dfe/nfe/interchange/iniwriter.h"

#include <cctype>

#include "core/text.h"
#include "dfe/nfe/interchange/ini_impl.h"
#include "dfe/nfe/notafiscal.h"
#include "platform/dfe/checks.h"

namespace orvane::dfe::nfe {

namespace it = interchange;
using namespace interchange::ini;

namespace {

bool preenchidoIni(const std::string& s) { return !core::trimBlanks(s).empty(); }

// The identifier from its first pair of consecutive digits on.
std::string keyOf(const std::string& id) {
  for (std::size_t i = 0; i + 1 < id.size(); ++i)
    if (std::isdigit(static_cast<unsigned char>(id[i])) && std::isdigit(static_cast<unsigned char>(id[i + 1])))
      return id.substr(i);
  return {};
}

// 44 characters with their check digit, a state code, a month and the issuer's CNPJ
// (or CPF, left-padded with zeros) with valid check digits.
bool validKey(const std::string& key) {
  if (!platform::dfe::validarChaveAcesso(key)) return false;
  int month = (key[4] - '0') * 10 + (key[5] - '0');
  if (key[2] < '0' || key[2] > '9' || key[3] < '0' || key[3] > '9' || month < 1 || month > 12) return false;
  std::string doc = key.substr(6, 14);
  return platform::dfe::validarCNPJ(doc) || (doc.compare(0, 3, "000") == 0 && platform::dfe::validarCPF(doc.substr(3)));
}

class Writer {
 public:
  explicit Writer(const TNFe& n) : n_(n) {}
  std::string run();

 private:
  template <class T>
  void all(const std::string& sec, const it::Table<T>& t, const T& o) {
    writeAll(ini_, sec, t, o);
  }
  template <class T>
  void one(const std::string& sec, const it::Table<T>& t, const T& o, std::string_view name) {
    write(ini_, sec, t[name], o);
  }
  void put(const std::string& sec, std::string_view key, const std::string& v) { ini_.WriteString(sec, key, escaped(v)); }

  void ide();
  void nfRef();
  void parties();
  void item(const TDetCollectionItem& d, int i);
  void fuel(const TComb& c, const std::string& ix);
  void taxes(const TImposto& t, const std::string& ix);
  void ibscbs(const TIBSCBS& g, const std::string& ix);
  void totals();
  void transport();
  void closing();

  const TNFe& n_;
  TIniFile ini_;
};

std::string Writer::run() {
  std::string key = keyOf(n_.infNFe.ID);
  if (!validKey(key)) throw EZAZiNFeException("NFe Inconsistente para gerar INI. Chave Inválida.");
  put("infNFe", "ID", n_.infNFe.ID);
  put("infNFe", "Versao", decimal(n_.infNFe.Versao));
  ide();
  nfRef();
  parties();
  int i = 0;
  for (const auto& d : n_.Det) item(d, ++i);
  totals();
  transport();
  closing();
  std::string text = core::replaceAll(ini_.toText(), "\n\n", "\n");
  return core::replaceAll(text, "\n", "\r\n");
}

void Writer::ide() {
  const TIde& e = n_.Ide;
  all("Identificacao", it::ideFields(), e);
  if (e.gCompraGov.tpEnteGov != TtpEnteGov::tcgNenhum) all("Identificacao", it::compraGovFields(), e.gCompraGov);
  int i = 0;
  for (const auto& g : e.gPagAntecipado) put(indexed("gPagAntecipado", ++i, 2), "refNFe", g.refNFe);
}

void Writer::nfRef() {
  int i = 0;
  for (const auto& r : n_.Ide.NFref) {
    // A reference that identifies nothing writes no section and takes no index: the
    // reader stops at the first missing index, and would lose the ones after it.
    if (!preenchidoIni(r.refNFe) && !preenchidoIni(r.refNFeSig) && !preenchidoIni(r.RefNF.CNPJ) &&
        !preenchidoIni(r.RefNFP.CNPJCPF) && !preenchidoIni(r.refCTe) && !preenchidoIni(r.RefECF.nCOO))
      continue;
    std::string sec = indexed("NFRef", ++i, 3);
    if (preenchidoIni(r.refNFe)) {
      put(sec, "Tipo", "NFe");
      put(sec, "refNFe", r.refNFe);
    } else if (preenchidoIni(r.refNFeSig)) {
      put(sec, "Tipo", "NFe");
      put(sec, "refNFeSig", r.refNFeSig);
    } else if (preenchidoIni(r.RefNF.CNPJ)) {
      const TRefNF& f = r.RefNF;
      put(sec, "Tipo", "NF");
      put(sec, "cUF", std::to_string(f.cUF));
      put(sec, "AAMM", f.AAMM);
      put(sec, "CNPJ", f.CNPJ);
      put(sec, "Modelo", std::to_string(f.modelo));
      put(sec, "Serie", std::to_string(f.serie));
      put(sec, "nNF", std::to_string(f.nNF));
    } else if (preenchidoIni(r.RefNFP.CNPJCPF)) {
      const TRefNFP& f = r.RefNFP;
      put(sec, "Tipo", "NFP");
      put(sec, "cUF", std::to_string(f.cUF));
      put(sec, "AAMM", f.AAMM);
      put(sec, "CNPJ", f.CNPJCPF);
      put(sec, "IE", f.IE);
      put(sec, "Modelo", f.modelo);
      put(sec, "Serie", std::to_string(f.serie));
      put(sec, "nNF", std::to_string(f.nNF));
    } else if (preenchidoIni(r.refCTe)) {
      put(sec, "Tipo", "CTe");
      put(sec, "refCTe", r.refCTe);
    } else if (preenchidoIni(r.RefECF.nCOO)) {
      put(sec, "Tipo", "ECF");
      put(sec, "modelo", ECFModRefToStr(r.RefECF.modelo));
      put(sec, "nECF", r.RefECF.nECF);
      put(sec, "nCOO", r.RefECF.nCOO);
    }
  }
}

void Writer::parties() {
  all("Emitente", it::emitFields(), n_.Emit);
  all("Emitente", it::enderEmitFields(), n_.Emit.EnderEmit);
  if (!n_.Avulsa.CNPJ.empty()) all("Avulsa", it::avulsaFields(), n_.Avulsa);
  const TDest& d = n_.Dest;
  for (const auto& f : it::destFields())
    if (f.name != "idEstrangeiro" || !d.idEstrangeiro.empty()) write(ini_, "Destinatario", f, d);
  all("Destinatario", it::enderDestFields(), d.EnderDest);
  // A place is written by its document or by its street: the reader takes it by the
  // street, and a place of a street alone would otherwise not come back.
  auto local = [](const TRetirada& l) { return !l.CNPJCPF.empty() || !core::trimControl(l.xLgr).empty(); };
  if (local(n_.Retirada)) all("Retirada", it::localFields(), n_.Retirada);
  if (local(n_.Entrega)) all("Entrega", it::localFields(), static_cast<const TRetirada&>(n_.Entrega));
}

void Writer::item(const TDetCollectionItem& d, int i) {
  const TProd& p = d.Prod;
  std::string ix = checkedIndex("Produto", i, 3);
  all("Produto" + ix, it::prodFields(), p);
  all("Produto" + ix, it::detFields(), d);
  // A member without its key (no NVE code, no lot, no import declaration number) would
  // end the reader's group where it stands; it takes no index, so the members after it
  // still come back.
  int n = 0;
  for (const auto& v : p.NVE) {
    if (v.NVE.empty()) continue;
    put(indexed("NVE" + ix, ++n, 3), "NVE", v.NVE);
  }
  n = 0;
  for (const auto& r : p.rastro) {
    if (r.nLote.empty()) continue;
    all(indexed("Rastro" + ix, ++n, 3), it::rastroFields(), r);
  }
  n = 0;
  for (const auto& di : p.DI) {
    if (di.nDi.empty()) continue;
    std::string dix = checkedIndex("DI", ++n, 3);
    std::string sec = "DI" + ix + dix;
    for (const auto& f : it::diFields()) {
      if (f.name == "tpViaTransp" && tpViaTranspToStr(di.tpViaTransp).empty()) continue;
      if (f.name == "vAFRMM" && di.tpViaTransp != TpcnTipoViaTransp::tvMaritima) continue;
      if (f.name == "tpIntermedio" && tpIntermedioToStr(di.tpIntermedio).empty()) continue;
      if ((f.name == "CNPJ" || f.name == "UFTerceiro") && di.tpIntermedio == TpcnTipoIntermedio::tiContaPropria)
        continue;
      write(ini_, sec, f, di);
    }
    int a = 0;
    for (const auto& adi : di.adi) all(indexed("LADI" + ix + dix, ++a, 3), it::adiFields(), adi);
  }
  n = 0;
  // Every member the reader's stop test sees (a drawback, an export registration or
  // an exported key) is written under consecutive indexes; an empty one takes none,
  // as an index left out would end the reading there.
  for (const auto& e : p.detExport) {
    if (e.nDraw.empty() && e.nRE.empty() && e.chNFe.empty()) continue;
    all(indexed("detExport" + ix, ++n, 3), it::detExportFields(), e);
  }
  if (d.pDevol.raw() > 0) {
    one("impostoDevol" + ix, it::detFields(), d, "pDevol");
    one("impostoDevol" + ix, it::detFields(), d, "vIPIDevol");
  }
  if (!p.veicProd.chassi.empty()) all("Veiculo" + ix, it::veicFields(), p.veicProd);
  n = 0;
  bool v4 = n_.infNFe.Versao >= 4;
  for (const auto& m : p.med) {
    std::string sec = indexed("Medicamento" + ix, ++n, 3);
    for (const auto& f : it::medFields()) {
      bool new4 = f.name == "cProdANVISA" || f.name == "xMotivoIsencao";
      bool old = f.name == "nLote" || f.name == "qLote" || f.name == "dFab" || f.name == "dVal";
      if ((new4 && !v4) || (old && v4)) continue;
      write(ini_, sec, f, m);
    }
  }
  n = 0;
  for (const auto& a : p.arma) all(indexed("Arma" + ix, ++n, 3), it::armaFields(), a);
  fuel(p.comb, ix);
  n = 0;
  for (const auto& c : p.CredPresumido) all(indexed("gCred" + ix, ++n, 1), it::gCredFields(), c);
  taxes(d.Imposto, ix);
  if (!d.obsCont.xTexto.empty()) {
    put("obsContItem" + ix, "xCampo", d.obsCont.xCampo);
    put("obsContItem" + ix, "xTexto", d.obsCont.xTexto);
  }
  if (!d.obsFisco.xTexto.empty()) {
    put("obsFiscoItem" + ix, "xCampo", d.obsFisco.xCampo);
    put("obsFiscoItem" + ix, "xTexto", d.obsFisco.xTexto);
  }
  put("DFeReferenciado" + ix, "chaveAcesso", d.DFeReferenciado.chaveAcesso);
  put("DFeReferenciado" + ix, "nItem", std::to_string(d.DFeReferenciado.nItem));
}

void Writer::fuel(const TComb& c, const std::string& ix) {
  if (c.cProdANP > 0) all("Combustivel" + ix, it::combFields(), c);
  int n = 0;
  for (const auto& o : c.origComb) all(indexed("origComb" + ix, ++n, 2), it::origCombFields(), o);
  all("CIDE" + ix, it::cideFields(), c.CIDE);
  all("encerrante" + ix, it::encerranteFields(), c.encerrante);
  all("ICMSComb" + ix, it::icmsCombFields(), c.ICMS);
  if (c.ICMSInter.vBCICMSSTDest.raw() > 0) all("ICMSInter" + ix, it::icmsInterFields(), c.ICMSInter);
  if (c.ICMSCons.vBCICMSSTCons.raw() > 0) all("ICMSCons" + ix, it::icmsConsFields(), c.ICMSCons);
}

void Writer::taxes(const TImposto& t, const std::string& ix) {
  all("ICMS" + ix, it::icmsFields(), t.ICMS);
  // The retained-tax transfer keeps its own codes of the list ("41rep", "60rep"),
  // which the reader takes back; the plain "41" and "60" would lose it.
  if (t.ICMS.CST == TCSTIcms::cstRep41 || t.ICMS.CST == TCSTIcms::cstRep60)
    put("ICMS" + ix, "CST", t.ICMS.CST == TCSTIcms::cstRep41 ? "41rep" : "60rep");
  all("ICMSUFDEST" + ix, it::icmsUFDestFields(), t.ICMSUFDest);
  // The IPI group unless it holds only the model's defaults: an empty framing code
  // (the XML writer fills in 999 only as it writes) must not lose the situation and
  // the amounts.
  const TIPI& ipi = t.IPI;
  if (!ipi.cEnq.empty() || ipi.CST != TpcnCstIpi::ipi00 || ipi.vBC.raw() != 0 || ipi.qUnid.raw() != 0 ||
      ipi.vUnid.raw() != 0 || ipi.pIPI.raw() != 0 || ipi.vIPI.raw() != 0)
    all("IPI" + ix, it::ipiFields(), ipi);
  // II by any of its amounts: customs expenses or IOF on a zero base are not lost.
  if (t.II.vBc.raw() != 0 || t.II.vDespAdu.raw() != 0 || t.II.vII.raw() != 0 || t.II.vIOF.raw() != 0)
    all("II" + ix, it::iiFields(), t.II);

  // PIS and COFINS carry the values of their CST only: a rate for 01 and 02, a quantity
  // for 03, nothing for the untaxed 04 to 09, and both for the other operations (49 to
  // 99), whose amounts the document sends as well.
  auto byCst = [&](const std::string& sec, const std::string& cst, auto& table, const auto& g,
                   std::string_view rate, std::string_view value) {
    one(sec, table, g, "CST");
    auto w = [&](std::string_view name) { one(sec, table, g, name); };
    const bool outras = cst.size() == 2 && cst >= "49" && cst <= "99";
    if (cst == "01" || cst == "02") {
      w("vBC"), w(rate), w(value);
    } else if (cst == "03") {
      w("qBCProd"), w("vAliqProd"), w(value);
    } else if (outras) {
      w("vBC"), w(rate), w("qBCProd"), w("vAliqProd"), w(value);
    }
  };
  // The substitution groups by any of their amounts: one taxed by quantity has no base.
  auto st = [](const auto& base, const auto& rate, const auto& qty, const auto& perUnit, const auto& value) {
    return base.raw() != 0 || rate.raw() != 0 || qty.raw() != 0 || perUnit.raw() != 0 || value.raw() != 0;
  };
  byCst("PIS" + ix, CSTPISToStr(t.PIS.CST), it::pisFields(), t.PIS, "pPIS", "vPIS");
  const TPISST& pisst = t.PISST;
  if (st(pisst.vBc, pisst.pPis, pisst.qBCProd, pisst.vAliqProd, pisst.vPIS))
    all("PISST" + ix, it::pisstFields(), pisst);
  byCst("COFINS" + ix, CSTCOFINSToStr(t.COFINS.CST), it::cofinsFields(), t.COFINS, "pCOFINS", "vCOFINS");
  const TCOFINSST& cofinsst = t.COFINSST;
  if (st(cofinsst.vBC, cofinsst.pCOFINS, cofinsst.qBCProd, cofinsst.vAliqProd, cofinsst.vCOFINS))
    all("COFINSST" + ix, it::cofinsstFields(), cofinsst);
  // A service item is one by its service code, whatever its base: one not subject to
  // the tax has a zero base and, left out here, would come back as goods under ICMS.
  if (t.ISSQN.vBC.raw() > 0 || !core::trimControl(t.ISSQN.cListServ).empty())
    all("ISSQN" + ix, it::issqnFields(), t.ISSQN);
  if (!t.ISel.CSTIS.empty()) all("IS" + ix, it::isFields(), t.ISel);
  if (t.IBSCBS.CST != TCSTIBSCBS::cstNenhum && !t.IBSCBS.cClassTrib.empty()) ibscbs(t.IBSCBS, ix);
}

void Writer::ibscbs(const TIBSCBS& g, const std::string& ix) {
  all("IBSCBS" + ix, it::ibscbsFields(), g);
  std::string cst = CSTIBSCBSToStr(g.CST);
  bool m55 = n_.Ide.modelo == 55;
  auto in = [&](std::initializer_list<const char*> codes) {
    for (const char* c : codes)
      if (cst == c) return true;
    return false;
  };
  if (in({"000", "200", "220", "510"}) || (in({"515", "550", "830"}) && m55)) {
    const TgIBSCBS& v = g.gIBSCBS;
    all("gIBSCBS" + ix, it::gIBSCBSFields(), v);
    all("gIBSUF" + ix, it::gIBSUFFields(), v.gIBSUF);
    all("gIBSMun" + ix, it::gIBSMunFields(), v.gIBSMun);
    all("gCBS" + ix, it::gCBSFields(), v.gCBS);
    if (v.gTribRegular.pAliqEfetRegIBSUF > 0) all("gTribRegular" + ix, it::gTribRegularFields(), v.gTribRegular);
    const TgTribCompraGov& cg = v.gTribCompraGov;
    if (cg.pAliqIBSUF > 0 || cg.pAliqIBSMun > 0 || cg.pAliqCBS > 0)
      all("gTribCompraGov" + ix, it::gTribCompraGovFields(), cg);
  } else if (cst == "620") {
    const TgIBSCBSMono& m = g.gIBSCBSMono;
    all("gIBSCBSMono" + ix, it::gIBSCBSMonoFields(), m);
    all("gMonoPadrao" + ix, it::gMonoPadraoFields(), m.gMonoPadrao);
    all("gMonoReten" + ix, it::gMonoRetenFields(), m.gMonoReten);
    all("gMonoRet" + ix, it::gMonoRetFields(), m.gMonoRet);
    all("gMonoDif" + ix, it::gMonoDifFields(), m.gMonoDif);
  } else if (cst == "800" && m55) {
    all("gTransfCred" + ix, it::gTransfCredFields(), g.gTransfCred);
  } else if (cst == "811" && m55) {
    all("gAjusteCompet" + ix, it::gAjusteCompetFields(), g.gAjusteCompet);
  }
  if (g.gEstornoCred.vIBSEstCred > 0 || g.gEstornoCred.vCBSEstCred > 0)
    all("gEstornoCred" + ix, it::gEstornoCredFields(), g.gEstornoCred);
  const TgCredPresOper& cp = g.gCredPresOper;
  if (cp.cCredPres != TcCredPres::cpNenhum) {
    all("gCredPresOper" + ix, it::gCredPresOperFields(), cp);
    auto credPres = [&](const std::string& sec, const TgIBSCBSCredPres& c) {
      if (c.pCredPres <= 0) return;
      one(sec, it::gCredPresFields(), c, "pCredPres");
      one(sec, it::gCredPresFields(), c, c.vCredPres > 0 ? "vCredPres" : "vCredPresCondSus");
    };
    credPres("gIBSCredPres" + ix, cp.gIBSCredPres);
    credPres("gCBSCredPres" + ix, cp.gCBSCredPres);
  } else {
    all("gCredPresIBSZFM" + ix, it::gCredPresIBSZFMFields(), g.gCredPresIBSZFM);
  }
}

void Writer::totals() {
  const TTotal& t = n_.Total;
  all("Total", it::icmsTotFields(), t.ICMSTot);
  one("Total", it::totalFields(), t, "vNFTot");
  if (t.ISTot.vIS > 0) one("ISTot", it::totalFields(), t, "vIS");
  const TIBSCBSTot& b = t.IBSCBSTot;
  if (b.vBCIBSCBS > 0) {
    one("IBSCBSTot", it::totalFields(), t, "vBCIBSCBS");
    const TgIBSTot& g = b.gIBS;
    if (g.vIBS > 0 || g.gIBSUFTot.vDif > 0 || g.gIBSMunTot.vDif > 0) {
      all("gIBS", it::gIBSTotFields(), g);
      all("gIBSUFTot", it::gIBSUFTotFields(), g.gIBSUFTot);
      all("gIBSMunTot", it::gIBSMunTotFields(), g.gIBSMunTot);
    }
    if (b.gCBS.vCBS > 0 || b.gCBS.vDif > 0) all("gCBSTot", it::gCBSTotFields(), b.gCBS);
    const TgMono& m = b.gMono;
    if (m.vIBSMono > 0 || m.vCBSMono > 0 || m.vIBSMonoReten > 0 || m.vCBSMonoReten > 0 || m.vIBSMonoRet > 0 ||
        m.vCBSMonoRet > 0)
      all("gMono", it::gMonoFields(), m);
    if (b.gEstornoCred.vIBSEstCred > 0 || b.gEstornoCred.vCBSEstCred > 0)
      all("gEstornoCredTot", it::gEstornoCredFields(), b.gEstornoCred);
  }
  all("ISSQNtot", it::issqnTotFields(), t.ISSQNtot);
  all("retTrib", it::retTribFields(), t.retTrib);
  int i = 0;
  for (const auto& a : n_.autXML) put(indexed("autXML", ++i, 2), "CNPJCPF", a.CNPJCPF);
}

void Writer::transport() {
  const TTransp& t = n_.Transp;
  one("Transportador", it::transpFields(), t, "modFrete");
  all("Transportador", it::transportaFields(), t.Transporta);
  all("Transportador", it::retTranspFields(), t.retTransp);
  all("Transportador", it::veicTranspFields(), t.veicTransp);
  one("Transportador", it::transpFields(), t, "vagao");
  one("Transportador", it::transpFields(), t, "balsa");
  int i = 0;
  for (const auto& r : t.Reboque) all(indexed("Reboque", ++i, 3), it::reboqueFields(), r);
  i = 0;
  for (const auto& v : t.Vol) {
    std::string vix = checkedIndex("Volume", ++i, 3);
    all("Volume" + vix, it::volFields(), v);
    int s = 0;
    for (const auto& l : v.Lacres) put(indexed("Lacre" + vix, ++s, 3), "nLacre", l.nLacre);
  }
  all("Fatura", it::fatFields(), n_.Cobr.Fat);
  i = 0;
  for (const auto& d : n_.Cobr.Dup) all(indexed("Duplicata", ++i, 3), it::dupFields(), d);
  i = 0;
  std::string last;
  for (const auto& p : n_.pag) {
    last = indexed("pag", ++i, 3);
    all(last, it::pagFields(), p);
  }
  if (!last.empty()) put(last, "vTroco", decimal(n_.pag.vTroco.toDouble()));
  all("infIntermed", it::infIntermedFields(), n_.infIntermed);
}

void Writer::closing() {
  const TInfAdic& a = n_.InfAdic;
  all("DadosAdicionais", it::infAdicFields(), a);
  int i = 0;
  for (const auto& o : a.obsCont) all(indexed("InfAdic", ++i, 3), it::obsContFields(), o);
  i = 0;
  for (const auto& o : a.obsFisco) all(indexed("ObsFisco", ++i, 3), it::obsFiscoFields(), o);
  i = 0;
  for (const auto& p : a.procRef) all(indexed("procRef", ++i, 3), it::procRefFields(), p);
  if (!n_.exporta.UFembarq.empty() || !n_.exporta.UFSaidaPais.empty())
    all("Exporta", it::exportaFields(), n_.exporta);
  if (!n_.compra.xNEmp.empty() || !n_.compra.xPed.empty() || !n_.compra.xCont.empty())
    all("Compra", it::compraFields(), n_.compra);
  all("cana", it::canaFields(), n_.cana);
  i = 0;
  for (const auto& f : n_.cana.fordia) all(indexed("forDia", ++i, 3), it::forDiaFields(), f);
  i = 0;
  for (const auto& d : n_.cana.deduc) all(indexed("deduc", ++i, 3), it::deducFields(), d);
  all("infNFeSupl", it::infNFeSuplFields(), n_.infNFeSupl);
  all("infRespTec", it::infRespTecFields(), n_.infRespTec);
  i = 0;
  for (const auto& d : n_.agropecuario.defensivo) all(indexed("defensivo", ++i, 2), it::defensivoFields(), d);
  if (n_.agropecuario.guiaTransito.tpGuia != TtpGuia::tpgNenhum)
    all("guiaTransito", it::guiaTransitoFields(), n_.agropecuario.guiaTransito);
  const TProcNFe& p = n_.procNFe;
  if (!p.nProt.empty()) {
    put("procNFe", "tpAmb", tpAmbToStr(p.tpAmb));
    put("procNFe", "verAplic", p.verAplic);
    put("procNFe", "chNFe", p.chNFe);
    put("procNFe", "dhRecbto", dateTime(p.dhRecbto, false));
    put("procNFe", "nProt", p.nProt);
    put("procNFe", "digVal", p.digVal);
    put("procNFe", "cStat", std::to_string(p.cStat));
    put("procNFe", "xMotivo", p.xMotivo);
  }
}

}  // namespace

std::string TNFeIniWriter::GravarIni() const { return Writer(NFe).run(); }

}  // namespace orvane::dfe::nfe
