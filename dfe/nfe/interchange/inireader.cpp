// The NF-e INI reader: the groups in the layout's reading order, each from its field
// table, with the stop tests, the second section prefixes and the reader's defaults.
#include "dfe/nfe/interchange/inireader.h"

#include "core/text.h"
#include "dfe/common/leitura.h"
#include "dfe/nfe/interchange/ini_impl.h"
#include "dfe/nfe/interchange/textfile.h"
#include "dfe/nfe/notafiscal.h"
#include "platform/dfe/checks.h"

namespace orvane::dfe::nfe {

namespace it = interchange;
using namespace interchange::ini;

namespace {

// Larger texts are refused before parsing: no document comes near it.
constexpr std::size_t kMaxText = 64u * 1024u * 1024u;

class Reader {
 public:
  Reader(TNFe& n, const TIniFile& ini, Context c) : n_(n), ini_(ini), c_(std::move(c)) {}
  void run();

 private:
  std::string S(const std::string& sec, std::string_view key, std::string def = {}) const {
    return chain(ini_, sec, key, std::move(def));
  }
  // The section of the first prefix when it exists, else of the second.
  std::string either(const std::string& first, const std::string& second) const {
    return ini_.HasSection(first) ? first : second;
  }
  template <class T>
  void all(const std::string& sec, const it::Table<T>& t, T& o) {
    readAll(ini_, sec, t, o, c_);
  }
  template <class T>
  bool one(const std::string& sec, const it::Table<T>& t, T& o, std::string_view name) {
    return read(ini_, sec, t[name], o, t, c_);
  }
  // A repeated group: index 1, 2, ... until `next` returns false. A text that numbers
  // the group `tag` of `parent` past the `max` of the layout is refused whole, naming
  // both: it could never be sent, and a text of many small sections would otherwise
  // hold a model item for each.
  template <class F>
  static void each(std::string_view tag, std::string_view parent, std::size_t max, F&& next) {
    for (std::size_t i = 1; next(static_cast<int>(i)); ++i) leitura::Repetidos(i, tag, parent, max);
  }

  // A numbered group ends at the first index `fim` whose member is missing; a member
  // numbered past that gap would be dropped without a word (an item, an instalment, a
  // payment the document then lacks), so it refuses the text, naming its section.
  // `membro(j)` gives the section of member j when it holds one, else empty.
  template <class F>
  static void semLacuna(const std::string& prefixo, int fim, int max, F&& membro) {
    for (int j = fim + 1; j <= max; ++j)
      if (const std::string sec = membro(j); !sec.empty())
        throw EZAZiNFeException("A seção [" + sec + "] vem depois da falta de [" + prefixo + idx(fim, 3) +
                                "]; os membros do grupo não seguem em sequência.");
  }

  void ide();
  void nfRef();
  void parties();
  void items();
  void item(const std::string& ix, int i);
  void fuel(TComb& c, const std::string& ix);
  void taxes(TImposto& t, const std::string& ix);
  void ibscbs(TIBSCBS& g, const std::string& ix);
  void totals();
  void transport();
  void closing();

  TNFe& n_;
  const TIniFile& ini_;
  Context c_;
};

void Reader::run() {
  n_.infNFe.Versao = number(S("infNFe", "versao", c_.versao), 0, "[infNFe] versao");
  ide();
  nfRef();
  parties();
  items();
  totals();
  transport();
  closing();
}

void Reader::ide() {
  std::string sec = either("Identificacao", "ide");
  TIde& e = n_.Ide;
  all(sec, it::ideFields(), e);
  all(sec, it::compraGovFields(), e.gCompraGov);
  each("refNFe", "gPagAntecipado", 99, [&](int i) {
    std::string ref = S("gPagAntecipado" + idx(i, 2), "refNFe", "FIM");
    if (ends(ref)) return false;
    e.gPagAntecipado.New().refNFe = ref;
    return true;
  });
}

void Reader::nfRef() {
  each("NFref", "ide", 999, [&](int i) {
    std::string sec = "NFref" + idx(i, 3);
    std::string presence = S(sec, "Tipo", "FIM");
    std::string kind = core::upperAscii(S(sec, "Tipo", "NFe"));
    if (ends(presence)) {
      kind.clear();
      const std::pair<const char*, const char*> infer[] = {{"refNFe", "NFE"}, {"refNFeSig", "NFE"}, {"refCTe", "CTE"},
                                                           {"nECF", "ECF"},   {"IE", "NFP"},        {"CNPJ", "NF"}};
      for (const auto& [key, k] : infer)
        if (!S(sec, key).empty()) {
          kind = k;
          break;
        }
      if (kind.empty()) return false;
    }
    TNFrefCollectionItem& r = n_.Ide.NFref.New();
    // A number that is none refuses the text, naming the key that gave it (the last
    // present of the chain).
    auto I = [&](std::string_view keys) {
      std::string_view chave = keys;
      for (std::size_t pos = 0; pos <= keys.size();) {
        const std::size_t bar = keys.find('|', pos);
        const std::string_view k = keys.substr(pos, bar == std::string_view::npos ? std::string_view::npos : bar - pos);
        if (ini_.HasKey(sec, k)) chave = k;
        if (bar == std::string_view::npos) break;
        pos = bar + 1;
      }
      const std::string v = chain(ini_, sec, keys, "");
      if (emptyValue(v)) return 0;
      bool ok = false;
      const int n = integer(v, ok);
      if (!ok) unreadableInteger(v, "[" + sec + "] " + std::string(chave));
      return n;
    };
    if (kind == "NFE" || kind == "SAT") {
      r.refNFe = S(sec, "refNFe");
      r.refNFeSig = S(sec, "refNFeSig");
    } else if (kind == "NF") {
      r.RefNF.cUF = I("cUF");
      r.RefNF.AAMM = S(sec, "AAMM");
      r.RefNF.CNPJ = S(sec, "CNPJ");
      r.RefNF.modelo = I("Modelo|mod");
      r.RefNF.serie = I("Serie");
      r.RefNF.nNF = I("nNF");
    } else if (kind == "NFP") {
      r.RefNFP.cUF = I("cUF");
      r.RefNFP.AAMM = S(sec, "AAMM");
      r.RefNFP.CNPJCPF = chain(ini_, sec, "CNPJCPF|CPF|CNPJ", "");
      r.RefNFP.IE = S(sec, "IE");
      r.RefNFP.modelo = chain(ini_, sec, "Modelo|mod", "");
      r.RefNFP.serie = I("Serie");
      r.RefNFP.nNF = I("nNF");
    } else if (kind == "CTE") {
      r.refCTe = S(sec, "refCTe");
    } else if (kind == "ECF") {
      bool ok = false;
      // The writer's key "modelo" serves when neither "mod" nor its older "ModECF" is there;
      // a model outside its list refuses the text, as the other codes do.
      const std::string modelo = chain(ini_, sec, "modelo|ModECF|mod", "");
      r.RefECF.modelo = StrToECFModRef(ok, modelo);
      if (!ok && !emptyValue(modelo)) unreadableCode(modelo, "[" + sec + "] modelo");
      r.RefECF.nECF = S(sec, "nECF");
      r.RefECF.nCOO = S(sec, "nCOO");
    }
    return true;
  });
}

void Reader::parties() {
  std::string sec = either("Emitente", "emit");
  TEmit& e = n_.Emit;
  all(sec, it::emitFields(), e);
  all(sec, it::enderEmitFields(), e.EnderEmit);
  // The issuer's state and town codes: a text that is no number is refused, never read as 0.
  bool ok = false;
  const std::string uf = S(sec, "cUF", std::to_string(UFtoCUF(e.EnderEmit.UF)));
  n_.Ide.cUF = integer(uf, ok);
  if (!ok && !emptyValue(uf)) unreadableInteger(uf, "[" + sec + "] cUF");
  if (n_.Ide.cMunFG == 0) {
    const std::string mun = chain(ini_, sec, "CidadeCod|cMunFG", std::to_string(e.EnderEmit.cMun));
    n_.Ide.cMunFG = integer(mun, ok);
    if (!ok && !emptyValue(mun))
      unreadableInteger(mun, "[" + sec + "] " + (S(sec, "CidadeCod").empty() ? "cMunFG" : "CidadeCod"));
  }

  if (!S("Avulsa", "CNPJ").empty()) all("Avulsa", it::avulsaFields(), n_.Avulsa);

  sec = either("Destinatario", "dest");
  all(sec, it::destFields(), n_.Dest);
  all(sec, it::enderDestFields(), n_.Dest.EnderDest);

  // A place is read by its street or its document, as the writer writes it: a place
  // given only by its document is not dropped.
  auto local = [&](const std::string& sec) {
    return !S(sec, "xLgr").empty() || !chain(ini_, sec, "CNPJCPF|CPF|CNPJ", "").empty();
  };
  if (local("Retirada")) all("Retirada", it::localFields(), n_.Retirada);
  if (local("Entrega")) all("Entrega", it::localFields(), static_cast<TRetirada&>(n_.Entrega));

  each("autXML", "infNFe", 10, [&](int i) {
    std::string digits;
    for (int width : {3, 2}) {
      digits = platform::dfe::onlyDigits(chain(ini_, "autXML" + idx(i, width), "CNPJCPF|CPF|CNPJ", "FIM"));
      if (!digits.empty()) break;
    }
    if (digits.empty()) return false;
    n_.autXML.New().CNPJCPF = digits;
    return true;
  });
}

void Reader::items() {
  int fim = 1;
  each("det", "infNFe", 990, [&](int i) {
    std::string ix = idx(i, 3);
    std::string sec = either("Produto" + ix, "det" + ix);
    fim = i;
    if (chain(ini_, sec, "cProd|Codigo", "FIM") == "FIM") return false;
    item(ix, i);
    return true;
  });
  semLacuna("Produto", fim, 990, [&](int j) {
    const std::string sec = either("Produto" + idx(j, 3), "det" + idx(j, 3));
    return chain(ini_, sec, "cProd|Codigo", "FIM") != "FIM" ? sec : std::string();
  });
}

void Reader::item(const std::string& ix, int i) {
  TDetCollectionItem& d = n_.Det.New();
  TProd& p = d.Prod;
  std::string sec = either("Produto" + ix, "det" + ix);
  p.nItem = i;
  all(sec, it::prodFields(), p);
  all(sec, it::detFields(), d);

  each("gCred", "prod", 4, [&](int n) {
    std::string s = "gCred" + ix + idx(n, 1);
    if (S(s, "cCredPresumido").empty()) return false;
    all(s, it::gCredFields(), p.CredPresumido.New());
    return true;
  });
  each("NVE", "prod", 8, [&](int n) {
    std::string v = S("NVE" + ix + idx(n, 3), "NVE");
    if (v.empty()) return false;
    p.NVE.New().NVE = v;
    return true;
  });
  each("rastro", "prod", 500, [&](int n) {
    std::string s = "rastro" + ix + idx(n, 3);
    if (S(s, "nLote").empty()) return false;
    all(s, it::rastroFields(), p.rastro.New());
    return true;
  });
  each("DI", "prod", 100, [&](int n) {
    std::string dix = idx(n, 3);
    std::string s = "DI" + ix + dix;
    if (chain(ini_, s, "nDi|NumeroDI", "").empty()) return false;
    TDICollectionItem& di = p.DI.New();
    all(s, it::diFields(), di);
    each("adi", "DI", 999, [&](int a) {
      std::string ax = ix + dix + idx(a, 3);
      std::string as = either("LADI" + ax, "adi" + ax);
      if (ends(chain(ini_, as, "NumeroAdicao|nAdicao", "FIM"))) return false;
      c_.index = std::to_string(a);
      all(as, it::adiFields(), di.adi.New());
      return true;
    });
    return true;
  });
  each("detExport", "prod", 500, [&](int n) {
    std::string s = "detExport" + ix + idx(n, 3);
    if (ends(S(s, "nRE", "FIM")) && ends(S(s, "chNFe", "FIM")) && ends(S(s, "nDraw", "FIM"))) return false;
    all(s, it::detExportFields(), p.detExport.New());
    return true;
  });
  if (!S("impostoDevol" + ix, "pDevol").empty()) {
    one("impostoDevol" + ix, it::detFields(), d, "pDevol");
    one("impostoDevol" + ix, it::detFields(), d, "vIPIDevol");
  }
  std::string veic = either("Veiculo" + ix, "veicProd" + ix);
  if (!S(veic, "Chassi").empty()) all(veic, it::veicFields(), p.veicProd);
  each("med", "prod", 500, [&](int n) {
    std::string s = either("Medicamento" + ix + idx(n, 3), "med" + ix + idx(n, 3));
    // A medicine of a layout before 4.00 has no ANVISA code: its lot marks it instead,
    // or every medicine of such a document would be lost on reading.
    if (ends(S(s, "cProdANVISA", "FIM")) && ends(S(s, "nLote", "FIM"))) return false;
    all(s, it::medFields(), p.med.New());
    return true;
  });
  each("arma", "prod", 500, [&](int n) {
    std::string s = "Arma" + ix + idx(n, 3);
    if (ends(S(s, "nSerie", "FIM"))) return false;
    all(s, it::armaFields(), p.arma.New());
    return true;
  });
  fuel(p.comb, ix);
  taxes(d.Imposto, ix);
  d.obsCont.xCampo = S("obsContItem" + ix, "xCampo");
  d.obsCont.xTexto = S("obsContItem" + ix, "xTexto");
  d.obsFisco.xCampo = S("obsFiscoItem" + ix, "xCampo");
  d.obsFisco.xTexto = S("obsFiscoItem" + ix, "xTexto");
  if (ini_.HasSection("DFeReferenciado" + ix)) {
    d.DFeReferenciado.chaveAcesso = S("DFeReferenciado" + ix, "chaveAcesso");
    // An item number that is no number is a damaged text, not item 0.
    d.DFeReferenciado.nItem = integerAt(ini_, "DFeReferenciado" + ix, "nItem");
  }
}

void Reader::fuel(TComb& c, const std::string& ix) {
  std::string sec = either("Combustivel" + ix, "comb" + ix);
  if (S(sec, "cProdANP").empty()) return;
  all(sec, it::combFields(), c);
  each("origComb", "comb", 30, [&](int n) {
    std::string s = "origComb" + ix + idx(n, 2);
    if (ends(S(s, "cUFOrig", "FIM"))) return false;
    all(s, it::origCombFields(), c.origComb.New());
    return true;
  });
  all("CIDE" + ix, it::cideFields(), c.CIDE);
  all("encerrante" + ix, it::encerranteFields(), c.encerrante);
  all("ICMSComb" + ix, it::icmsCombFields(), c.ICMS);
  if (!S("ICMSInter" + ix, "vBCICMSSTDest").empty()) all("ICMSInter" + ix, it::icmsInterFields(), c.ICMSInter);
  if (!S("ICMSCons" + ix, "vBCICMSSTCons").empty()) all("ICMSCons" + ix, it::icmsConsFields(), c.ICMSCons);
}

void Reader::taxes(TImposto& t, const std::string& ix) {
  std::string sec = "ICMS" + ix;
  if (!S(sec, "CST").empty() || !S(sec, "CSOSN").empty()) {
    all(sec, it::icmsFields(), t.ICMS);
    // The layout writes the partition with its plain CST; its own fields tell it
    // apart, as they do in the XML: the state of substitution and the share of the
    // operation, which the plain situations do not carry.
    using enum TCSTIcms;
    TICMS& i = t.ICMS;
    const bool particao = !core::trimControl(i.UFST).empty() || !i.pBCOp.isZero();
    if (i.CST == cst10 && particao) i.CST = cstPart10;
    else if (i.CST == cst90 && particao) i.CST = cstPart90;
  }
  sec = "ICMSUFDest" + ix;
  if (!S(sec, "vBCUFDest").empty()) all(sec, it::icmsUFDestFields(), t.ICMSUFDest);

  // IPI, PIS and COFINS: the other values only when the CST is one of the list.
  auto byCst = [&](const std::string& s, const auto& table, auto& g) {
    if (S(s, "CST").empty()) return;
    if (!one(s, table, g, "CST")) return;
    for (const auto& f : table)
      if (f.name != "CST") read(ini_, s, f, g, table, c_);
  };
  byCst("IPI" + ix, it::ipiFields(), t.IPI);
  sec = "II" + ix;
  if (!chain(ini_, sec, "ValorBase|vBC", "").empty()) all(sec, it::iiFields(), t.II);
  byCst("PIS" + ix, it::pisFields(), t.PIS);

  // The substitution groups: "ValorBase" and "Quantidade" taken together, else
  // "vBC" and "qBCProd".
  auto stPresent = [&](const std::string& s) {
    std::string v = S(s, "ValorBase", "F") + S(s, "Quantidade", "IM");
    if (v == "FIM") v = S(s, "vBC", "F") + S(s, "qBCProd", "IM");
    return v != "FIM" && !v.empty();
  };
  if (stPresent("PISST" + ix)) all("PISST" + ix, it::pisstFields(), t.PISST);
  byCst("COFINS" + ix, it::cofinsFields(), t.COFINS);
  if (stPresent("COFINSST" + ix)) all("COFINSST" + ix, it::cofinsstFields(), t.COFINSST);

  sec = "ISSQN" + ix;
  std::string base = chain(ini_, sec, "vBC|ValorBase", "FIM");
  if (base == "FIM") base = S(sec, "vBC", "FIM");
  if (base != "FIM" && !base.empty()) {
    // A zero base is read too when the section names its service (a service not
    // subject to the tax).
    const bool positiva = number(base, 0, "[" + sec + "] vBC") > 0;
    if (positiva || !S(sec, "cListServ", "").empty() || !S(sec, "CodigoServico", "").empty())
      all(sec, it::issqnFields(), t.ISSQN);
  }

  if (ini_.HasSection("IS" + ix)) all("IS" + ix, it::isFields(), t.ISel);
  if (ini_.HasSection("IBSCBS" + ix)) ibscbs(t.IBSCBS, ix);
}

void Reader::ibscbs(TIBSCBS& g, const std::string& ix) {
  all("IBSCBS" + ix, it::ibscbsFields(), g);
  auto has = [&](const char* prefix) { return ini_.HasSection(prefix + ix); };
  if (has("gIBSCBS")) {
    TgIBSCBS& v = g.gIBSCBS;
    all("gIBSCBS" + ix, it::gIBSCBSFields(), v);
    if (has("gIBSUF")) all("gIBSUF" + ix, it::gIBSUFFields(), v.gIBSUF);
    if (has("gIBSMun")) all("gIBSMun" + ix, it::gIBSMunFields(), v.gIBSMun);
    if (has("gCBS")) all("gCBS" + ix, it::gCBSFields(), v.gCBS);
    if (has("gTribRegular")) all("gTribRegular" + ix, it::gTribRegularFields(), v.gTribRegular);
    if (has("gTribCompraGov")) all("gTribCompraGov" + ix, it::gTribCompraGovFields(), v.gTribCompraGov);
  }
  if (has("gIBSCBSMono")) {
    TgIBSCBSMono& m = g.gIBSCBSMono;
    all("gIBSCBSMono" + ix, it::gIBSCBSMonoFields(), m);
    if (has("gMonoPadrao")) all("gMonoPadrao" + ix, it::gMonoPadraoFields(), m.gMonoPadrao);
    if (has("gMonoReten")) all("gMonoReten" + ix, it::gMonoRetenFields(), m.gMonoReten);
    if (has("gMonoRet")) all("gMonoRet" + ix, it::gMonoRetFields(), m.gMonoRet);
    if (has("gMonoDif")) all("gMonoDif" + ix, it::gMonoDifFields(), m.gMonoDif);
  }
  if (has("gTransfCred")) all("gTransfCred" + ix, it::gTransfCredFields(), g.gTransfCred);
  if (has("gAjusteCompet")) all("gAjusteCompet" + ix, it::gAjusteCompetFields(), g.gAjusteCompet);
  if (has("gEstornoCred")) all("gEstornoCred" + ix, it::gEstornoCredFields(), g.gEstornoCred);
  if (has("gCredPresOper")) {
    TgCredPresOper& cp = g.gCredPresOper;
    all("gCredPresOper" + ix, it::gCredPresOperFields(), cp);
    if (has("gIBSCredPres")) all("gIBSCredPres" + ix, it::gCredPresFields(), cp.gIBSCredPres);
    if (has("gCBSCredPres")) all("gCBSCredPres" + ix, it::gCredPresFields(), cp.gCBSCredPres);
  }
  if (has("gCredPresIBSZFM")) all("gCredPresIBSZFM" + ix, it::gCredPresIBSZFMFields(), g.gCredPresIBSZFM);
}

void Reader::totals() {
  TTotal& t = n_.Total;
  all("Total", it::icmsTotFields(), t.ICMSTot);
  one("Total", it::totalFields(), t, "vNFTot");
  if (ini_.HasSection("ISTot")) one("ISTot", it::totalFields(), t, "vIS");
  if (ini_.HasSection("IBSCBSTot")) {
    TIBSCBSTot& b = t.IBSCBSTot;
    one("IBSCBSTot", it::totalFields(), t, "vBCIBSCBS");
    if (ini_.HasSection("gIBS")) {
      all("gIBS", it::gIBSTotFields(), b.gIBS);
      if (ini_.HasSection("gIBSUFTot")) all("gIBSUFTot", it::gIBSUFTotFields(), b.gIBS.gIBSUFTot);
      if (ini_.HasSection("gIBSMunTot")) all("gIBSMunTot", it::gIBSMunTotFields(), b.gIBS.gIBSMunTot);
    }
    if (ini_.HasSection("gCBSTot")) all("gCBSTot", it::gCBSTotFields(), b.gCBS);
    if (ini_.HasSection("gMono")) all("gMono", it::gMonoFields(), b.gMono);
    if (ini_.HasSection("gEstornoCredTot")) all("gEstornoCredTot", it::gEstornoCredFields(), b.gEstornoCred);
  }
  TISSQNtot& s = t.ISSQNtot;
  all("ISSQNtot", it::issqnTotFields(), s);
  if (S("ISSQNtot", "cRegTrib", "0").empty()) s.cRegTrib = TRegTribISSQN::RTISSNenhum;
  all("retTrib", it::retTribFields(), t.retTrib);
}

void Reader::transport() {
  TTransp& t = n_.Transp;
  std::string sec = either("Transportador", "transp");
  all(sec, it::transpFields(), t);
  all(sec, it::transportaFields(), t.Transporta);
  all(sec, it::retTranspFields(), t.retTransp);
  all(sec, it::veicTranspFields(), t.veicTransp);
  each("reboque", "transp", 5, [&](int i) {
    std::string s = "Reboque" + idx(i, 3);
    if (ends(S(s, "placa", "FIM"))) return false;
    all(s, it::reboqueFields(), t.Reboque.New());
    return true;
  });
  each("vol", "transp", 5000, [&](int i) {
    std::string vix = idx(i, 3);
    std::string s = either("Volume" + vix, "vol" + vix);
    bool any = false;
    for (const auto& f : it::volFields())
      if (!chain(ini_, s, f.iniRead.empty() ? f.iniKey() : f.iniRead, "").empty()) any = true;
    if (!any) return false;
    TVolCollectionItem& v = t.Vol.New();
    all(s, it::volFields(), v);
    each("lacres", "vol", 5000, [&](int n) {
      std::string lx = vix + idx(n, 3);
      std::string ls = either("lacres" + lx, "Lacre" + lx);
      std::string l = S(ls, "nLacre", "FIM");
      if (ends(l)) return false;
      v.Lacres.New().nLacre = l;
      return true;
    });
    return true;
  });
  all(either("Fatura", "fat"), it::fatFields(), n_.Cobr.Fat);
  // The instalment's number is optional in the document: one without it but with its
  // due date or amount is still an instalment, and those after it are read too.
  auto parcela = [&](int i) {
    std::string s = either("Duplicata" + idx(i, 3), "dup" + idx(i, 3));
    const bool vazia = ends(chain(ini_, s, "Numero|nDup", "FIM")) && chain(ini_, s, "DataVencimento|dVenc", "").empty() &&
                       chain(ini_, s, "Valor|vDup", "").empty();
    return vazia ? std::string() : s;
  };
  int fim = 1;
  each("dup", "cobr", 120, [&](int i) {
    fim = i;
    const std::string s = parcela(i);
    if (s.empty()) return false;
    all(s, it::dupFields(), n_.Cobr.Dup.New());
    return true;
  });
  semLacuna("Duplicata", fim, 120, parcela);
  auto pagamento = [&](int i) {
    const std::string s = "pag" + idx(i, 3);
    return ends(S(s, "tPag", "FIM")) ? std::string() : s;
  };
  each("detPag", "pag", 100, [&](int i) {
    fim = i;
    std::string s = "pag" + idx(i, 3);
    if (ends(S(s, "tPag", "FIM"))) return false;
    all(s, it::pagFields(), n_.pag.New());
    dec4 troco = money(S(s, "vTroco"), {}, "[" + std::string(s) + "] vTroco");
    if (troco.raw() > 0) n_.pag.vTroco = troco;
    return true;
  });
  semLacuna("pag", fim, 100, pagamento);
  all("infIntermed", it::infIntermedFields(), n_.infIntermed);
}

void Reader::closing() {
  TInfAdic& a = n_.InfAdic;
  all(either("DadosAdicionais", "infAdic"), it::infAdicFields(), a);
  auto list = [&](const char* tag, const char* parent, std::size_t max, auto&& section, const char* stopKeys,
                  const auto& table, auto& target) {
    each(tag, parent, max, [&](int i) {
      std::string s = section(idx(i, 3));
      if (ends(chain(ini_, s, stopKeys, "FIM"))) return false;
      all(s, table, target.New());
      return true;
    });
  };
  list("obsCont", "infAdic", 10, [&](const std::string& n) { return either("obsCont" + n, "InfAdic" + n); },
       "Campo|xCampo", it::obsContFields(), a.obsCont);
  list("obsFisco", "infAdic", 10, [&](const std::string& n) { return "obsFisco" + n; }, "Campo|xCampo",
       it::obsFiscoFields(), a.obsFisco);
  list("procRef", "infAdic", 100, [&](const std::string& n) { return "procRef" + n; }, "nProc", it::procRefFields(),
       a.procRef);
  // The export data is there when either state of shipping is: the writer writes an
  // empty UFembarq beside the UFSaidaPais of layout 3.10 and later.
  if (!ends(S("exporta", "UFembarq", "FIM")) || !ends(S("exporta", "UFSaidaPais", "FIM")))
    all("exporta", it::exportaFields(), n_.exporta);
  if (!S("compra", "xNEmp").empty() || !S("compra", "xPed").empty() || !S("compra", "xCont").empty())
    all("compra", it::compraFields(), n_.compra);
  all("cana", it::canaFields(), n_.cana);
  list("forDia", "cana", 31, [&](const std::string& n) { return "forDia" + n; }, "dia", it::forDiaFields(),
       n_.cana.fordia);
  list("deduc", "cana", 10, [&](const std::string& n) { return "deduc" + n; }, "xDed", it::deducFields(),
       n_.cana.deduc);
  if (ini_.HasSection("infNFeSupl")) all("infNFeSupl", it::infNFeSuplFields(), n_.infNFeSupl);
  if (ini_.HasSection("infRespTec")) all("infRespTec", it::infRespTecFields(), n_.infRespTec);
  each("defensivo", "agropecuario", 20, [&](int i) {
    std::string s = "defensivo" + idx(i, 2);
    if (ends(S(s, "nReceituario", "FIM"))) return false;
    all(s, it::defensivoFields(), n_.agropecuario.defensivo.New());
    return true;
  });
  if (ini_.HasSection("guiaTransito")) all("guiaTransito", it::guiaTransitoFields(), n_.agropecuario.guiaTransito);
}

}  // namespace

void TNFeIniReader::read(const std::string& text) {
  if (text.size() > kMaxText) throw EZAZiNFeException("Texto INI grande demais.");
  TIniFile ini = TIniFile::fromText(unescape(core::decodeLegacyText(text), false), true);
  Context c;
  c.versao = VersaoDFToStr(VersaoDF);
  c.ambiente = std::to_string(Ambiente);
  c.tpEmis = std::to_string(tpEmis);
  // Read into a copy, taken only when the whole text fits the layout: a refused text
  // leaves the document as it was.
  TNFe lido = NFe;
  Reader(lido, ini, c).run();
  NFe = std::move(lido);
}

bool TNFeIniReader::LerIni(const std::string& iniText) {
  bool isIni = iniText.find('[') != std::string::npos && iniText.find(']') != std::string::npos &&
               iniText.find('=') != std::string::npos;
  if (isIni) {
    read(iniText);
    return true;
  }
  // Otherwise a file name: never a piece of XML, a JSON object or list, nor longer than
  // a path can be.
  bool xml = iniText.find('<') != std::string::npos && iniText.find('>') != std::string::npos;
  std::string t = core::trimControl(iniText);
  bool enclosed = t.size() >= 2 && ((t.front() == '{' && t.back() == '}') || (t.front() == '[' && t.back() == ']'));
  if (xml || enclosed || iniText.size() >= 255) throw EZAZiNFeException("String INI informada não é válida.");
  return LerIniArquivo(iniText);
}

bool TNFeIniReader::LerIniArquivo(const std::filesystem::path& file) {
  read(it::readTextFile(file, kMaxText, "Texto INI grande demais."));
  return true;
}

}  // namespace orvane::dfe::nfe
