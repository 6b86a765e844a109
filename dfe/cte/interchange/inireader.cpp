// The CT-e INI reader: the same group tables as the writer, with the layout's stop
// tests, aliases and defaults.
#include "dfe/cte/interchange/inireader.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>

#include "core/text.h"
#include "dfe/common/inifile.h"
#include "dfe/common/leitura.h"
#include "dfe/cte/interchange/ini_impl.h"

namespace orvane::dfe::cte {

namespace it = interchange;
using namespace interchange::ini;
using orvane::dfe::interchange::Table;

namespace {

// 64 shifted left by 20 bits is 67,108,864 bytes. The same ceiling serves text handed in directly
// and the size of a file on disk, so both ways in refuse at one point.
constexpr std::size_t kMaxText = 64u << 20;

// Fills one TCTe from one parsed INI text. run() reads the identification first, because model and
// type decide which group methods follow. Each method pulls single keys through S() or whole
// sections through all(), and walks numbered sections until an end key stops it. A value or
// numbering that cannot be honoured raises an exception, so a Reader may leave its TCTe half
// filled and the caller has to give it a disposable one.
class Reader {
 public:
  // Both the document and the INI are held by reference and must outlive the Reader; only the
  // context is owned.
  Reader(TCTe& c, const TIniFile& ini, Context ctx) : c_(c), ini_(ini), ctx_(std::move(ctx)) {}
  void run();

 private:
  // The key may be several names joined by "|", for a value known under more than one name.
  // Callers pass "FIM" as the default where an absent key has to end a list, and leave it empty
  // where absence simply means no value.
  std::string S(const std::string& section, std::string_view key, std::string def = {}) const {
    return chain(ini_, section, key, std::move(def));
  }
  template <class T>
  void all(const std::string& section, const Table<T>& table, T& obj) {
    readAll(ini_, section, table, obj, ctx_);
  }
  // Reads numbered sections from 1 until the end key's value is empty or "FIM" (an
  // absent key counting as "FIM").
  template <class T, class L>
  void list(const std::string& prefix, std::string_view endKey, const Table<T>& table, L& items) {
    // With infQ001 and infQ002 present and no infQ003, i reaches 3, the end key reads as the
    // default "FIM", and the search for stray later members starts from 3. The new item is created
    // only after both tests, so a list that ends or is refused never gains a blank entry.
    for (int i = 1;; ++i) {
      std::string sec = prefix + idx(i, 3);
      if (ends(S(sec, endKey, "FIM"))) return seguida(prefix, 3, i, endKey);
      alem(prefix, i, 3);
      all(sec, table, items.New());
    }
  }
  void ide();
  void compl_();
  void parties();
  void taxes();
  void norm();
  void units(const std::string& kind, const std::string& d, TinfUnidTranspCollection& transp,
             TinfUnidCargaCollection& carga);
  // Unit and seal sections name their document by its index; one naming a document the
  // text does not hold would be passed over and the document sent short of it.
  void unitsOfNoDocument(int nf, int shared, int outros) const;
  void docAnt(TDocAnt& d);
  void modes(TInfCTeNorm& n);
  bool aereo(TAereo& a, bool lists);
  bool aquav(TAquav& a, bool lists);
  void ferrov(TFerrov& f);
  void duto(TDuto& d);
  void cobr(TCobr& c);
  void sub(TInfCteSub& s);
  void ibscbs();
  void pgtoVinc();
  void complemented();
  void simplified();
  void gtve();
  void os();
  void rodo(TRodo& r);
  void closing();
  void proc();
  // A code read outside the tables: empty takes `def`; a text outside its table refuses
  // the text, naming the key, as the tables' codes do.
  template <class E>
  E code(const std::string& section, std::string_view key, const std::string& def,
         E (*conv)(bool&, std::string_view)) const {
    // The conversion is tried on the text first and on the default second. A text equal to the
    // default is not refused even when the table does not know it, which lets callers pass "-1"
    // for a key that may be missing. With def "0", an absent key converts "0", while an unknown
    // non-empty value is refused with its section and key.
    const std::string v = core::trimControl(S(section, key, def));
    bool ok = false;
    E r = conv(ok, v);
    if (!ok && !v.empty() && v != def) unreadableCode(v, place(section, key));
    if (!ok) r = conv(ok, def);
    return r;
  }
  // A date, date-time or time read outside the tables, refused naming the key.
  DateTime date(const std::string& section, std::string_view key, bool withTime) const {
    try {
      // An absent key is read as "0", not as an empty text. The handler must leave by throwing,
      // since nothing is returned after it; it adds the section and key that the date parser does
      // not know.
      return readDate(S(section, key, "0"), withTime);
    } catch (const std::exception& e) {
      refusedAt(e, place(section, key));
    }
  }
  DateTime time(const std::string& section, std::string_view key) const {
    try {
      return readTime(S(section, key, "0"));
    } catch (const std::exception& e) {
      refusedAt(e, place(section, key));
    }
  }
  // Builds the location shown in refusals, for example "[compl] dProg".
  static std::string place(const std::string& section, std::string_view key) {
    return "[" + section + "] " + std::string(key);
  }
  // A member numbered past what its index width holds (1000 at three digits, 100 at
  // two) is no section of the layout: the writer could not give it a name of its own,
  // and under a parent's index it would read as another parent's member. The text is
  // refused whole, naming the group, as the writer refuses such a list.
  void alem(std::string_view group, int i, int width) const { (void)checked(group, i, width); }
  // A list ends at its first gap or "FIM"; a member numbered past that would be dropped
  // without a word and the document sent short of it, so the text is refused, naming the
  // member and the gap. `membro` tells a section holding a member.
  template <class M>
  void seguidaSe(const std::string& prefix, int width, int fim, M membro, std::string lacuna = {}) const {
    // The gap normally carries the list's own prefix and width. A caller passes `lacuna` when the
    // two differ, as the NF-e list does when its index grows from three digits to four.
    if (lacuna.empty()) lacuna = prefix + idx(fim, width);
    // A later section is refused only if it really holds a member: with a gap at 003, a section
    // 005 whose end key is empty or "FIM" passes, while one with a value stops the reading.
    for (const std::string& nome : numeradas_.after(prefix, width, fim))
      if (membro(nome))
        throw EZAZiCTeException("A seção [" + nome + "] vem depois do fim da lista em [" + lacuna +
                                "]; o grupo " + prefix + " do texto não segue em sequência.");
  }
  // Uses the same stop test as the reading loops, so a section counts as a stray member exactly
  // when the loop would have taken it. Pass the same end key, aliases included, that ended the
  // loop.
  void seguida(const std::string& prefix, int width, int fim, std::string_view endKey) const {
    seguidaSe(prefix, width, fim, [&](const std::string& sec) { return !ends(S(sec, endKey, "FIM")); });
  }
  // Whether the section exists and the key's value is not empty.
  bool filled(const std::string& section, std::string_view key) const { return !S(section, key).empty(); }

  TCTe& c_;
  const TIniFile& ini_;
  Context ctx_;
  // Built from ini_, so it has to stay declared after it: members are initialised in declaration
  // order.
  NumberedSections numeradas_{ini_};
};

// ide() has to come before the dispatch, because modelo and tpCTe select the branch. Model 57
// splits into the simplified form and the ordinary one, 64 goes to gtve() and 67 to os(). Another
// model gets only the identification, the state code, the annulment and the protocol groups.
void Reader::run() {
  c_.infCTe.versao = number(S("infCTe", "versao", ctx_.versao), 0, "[infCTe] versao");
  ide();
  const TIde& e = c_.ide;
  // The two simplified types count only together with model 57; a model 67 text with such a type
  // still goes to os().
  bool simp = e.tpCTe == TpcteTipoCTe::tcCTeSimp || e.tpCTe == TpcteTipoCTe::tcSubstCTeSimpl;
  if (e.modelo == 57 && simp) {
    simplified();
  } else if (e.modelo == 57) {
    if (!S("toma4", "xNome").empty()) all("toma4", it::toma4Fields(), c_.ide.toma4);
    compl_();
    parties();
    all("vPrest", it::vPrestFields(), c_.vPrest);
    list("Comp", "xNome", it::compFields(), c_.vPrest.Comp);
    taxes();
    pgtoVinc();
    // norm() and complemented() exclude each other by type. A model 57 text of another type that
    // is not simplified gets neither and goes straight on to closing().
    if (e.tpCTe == TpcteTipoCTe::tcNormal || e.tpCTe == TpcteTipoCTe::tcSubstituto) norm();
    else if (e.tpCTe == TpcteTipoCTe::tcComplemento) complemented();
    closing();
  } else if (e.modelo == 64) {
    gtve();
  } else if (e.modelo == 67) {
    os();
  }
  // A text without cUF takes the state of the issuer's address.
  int uf = UFtoCUF(c_.emit.enderEmit.UF);
  bool ok = false;
  int cuf = integer(S("ide", "cUF"), ok);
  c_.ide.cUF = ok ? cuf : (uf < 0 ? 0 : uf);
  // The annulment group exists only when its key is filled, so a lone dEmi is ignored.
  if (!S("infCteAnu", "chCte").empty()) {
    c_.infCteAnu.chCTe = S("infCteAnu", "chCte");
    c_.infCteAnu.dEmi = date("infCteAnu", "dEmi", true);
  }
  proc();
}

void Reader::ide() {
  TIde& e = c_.ide;
  // Two tables read the same [ide] section into the same object: the common fields, then those of
  // the GTV-e.
  all("ide", it::ideFields(), e);
  all("ide", it::ideGtveFields(), e);
  // The reduction is read ahead of its group because it decides whether the group exists. At zero
  // or below, the government purchase fields and the refDFe references are not read.
  e.gCompraGov.pRedutor = number(S("ide", "pRedutor"), 0, "[ide] pRedutor");
  if (e.gCompraGov.pRedutor > 0) {
    all("ide", it::compraGovFields(), e.gCompraGov);
    // These end only at "FIM": a present but empty reference is an item.
    for (int i = 1;; ++i) {
      // The comparison is with "FIM" itself instead of ends(), and the stray test below uses the
      // same comparison. With refDFe001 filled, refDFe002 present but empty and no refDFe003, the
      // loop creates two items and stops at i = 3.
      std::string v = S("refDFe" + idx(i, 3), "refDFeAnt", "FIM");
      if (v == "FIM") {
        seguidaSe("refDFe", 3, i, [&](const std::string& sec) { return S(sec, "refDFeAnt", "FIM") != "FIM"; });
        break;
      }
      alem("refDFe", i, 3);
      e.gCompraGov.refDFe.New().refDFeAnt = v;
    }
  }
  e.toma03.Toma = code("toma3", "toma", "0", &StrToTomadorCTe);
}

void Reader::compl_() {
  TCompl& k = c_.Compl;
  all("compl", it::complFields(), k);
  TEntrega& e = k.Entrega;
  // One tpPer key serves all the delivery date forms, and one tpHor key all the time forms; these
  // helpers put the code into whichever form the switch selected.
  auto per = [&](TpcteTipoDataPeriodo& into) { into = code("compl", "tpPer", "0", &StrToTipoDataPeriodoCTe); };
  auto hor = [&](TpcteTipoHorarioIntervalo& into) {
    into = code("compl", "tpHor", "0", &StrToTipoHorarioIntervaloCTe);
  };
  // TipoData chooses which of the three date groups is filled, and only that group's keys are
  // read. A dIni given with a "no date" type is therefore ignored. The "-1" default keeps a
  // missing key from being taken as one of the written codes.
  e.TipoData = code("compl", "TipoData", "-1", &StrToTipoDataPeriodoCTe);
  switch (e.TipoData) {
    case TpcteTipoDataPeriodo::tdSemData:
      per(e.semData.tpPer);
      break;
    case TpcteTipoDataPeriodo::tdNaData:
    case TpcteTipoDataPeriodo::tdAteData:
    case TpcteTipoDataPeriodo::tdApartirData:
      per(e.comData.tpPer);
      e.comData.dProg = date("compl", "dProg", true);
      break;
    case TpcteTipoDataPeriodo::tdNoPeriodo:
      per(e.noPeriodo.tpPer);
      e.noPeriodo.dIni = date("compl", "dIni", true);
      e.noPeriodo.dFim = date("compl", "dFim", true);
      break;
    default:
      break;
  }
  // Chosen independently of the date above, so a delivery may combine a date range with a single
  // hour. Only the keys of the selected form are read.
  e.TipoHora = code("compl", "TipoHora", "-1", &StrToTipoHorarioIntervaloCTe);
  switch (e.TipoHora) {
    case TpcteTipoHorarioIntervalo::thSemHorario:
      hor(e.semHora.tpHor);
      break;
    case TpcteTipoHorarioIntervalo::thNoHorario:
    case TpcteTipoHorarioIntervalo::thAteHorario:
    case TpcteTipoHorarioIntervalo::thApartirHorario:
      hor(e.comHora.tpHor);
      e.comHora.hProg = time("compl", "hProg");
      break;
    case TpcteTipoHorarioIntervalo::thNoIntervalo:
      hor(e.noInter.tpHor);
      e.noInter.hIni = time("compl", "hIni");
      e.noInter.hFim = time("compl", "hFim");
      break;
    default:
      break;
  }
  all("compl", it::complTailFields(), k);
  for (int i = 1;; ++i) {
    std::string v = S("PASS" + idx(i, 3), "xPass", "FIM");
    if (ends(v)) {
      seguida("PASS", 3, i, "xPass");
      break;
    }
    alem("PASS", i, 3);
    k.fluxo.pass.New().xPass = v;
  }
  // "Campo" and "Texto" are the older names, and win when both are present.
  for (auto* obs : {&k.ObsCont, &k.ObsFisco}) {
    std::string prefix = obs == &k.ObsCont ? "ObsCont" : "ObsFisco";
    for (int i = 1;; ++i) {
      std::string sec = prefix + idx(i, 3);
      if (ends(S(sec, "xCampo|Campo", "FIM"))) {
        seguida(prefix, 3, i, "xCampo|Campo");
        break;
      }
      alem(prefix, i, 3);
      all(sec, it::obsFields(), obs->New());
    }
  }
}

// These sections are read without a presence test of their own. The collection place hangs from
// the sender and the delivery place from the recipient, though each has its own top-level section.
void Reader::parties() {
  all("emit", it::emitFields(), c_.emit);
  all("rem", it::remFields(), c_.rem);
  all("locColeta", it::locColetaFields(), c_.rem.locColeta);
  all("Exped", it::expedFields(), c_.exped);
  all("Receb", it::recebFields(), c_.receb);
  all("Dest", it::destFields(), c_.dest);
  all("locEnt", it::locColetaFields(), c_.dest.locEnt);
}

void Reader::taxes() {
  TImp& m = c_.imp;
  TICMS& i = m.ICMS;
  // "ICMS" is the older home of the two keys.
  m.vTotTrib = money(S("Imp", "vTotTrib", S("ICMS", "vTotTrib")), {}, "[Imp] vTotTrib");
  m.infAdFisco = S("Imp", "infAdFisco", S("ICMS", "infAdFisco"));
  // A group counts as present when its CST is filled. Each present group also sets SituTrib, so
  // with ICMS00 and ICMS90 both filled both are read and the last one read, ICMS90, names the
  // situation. The order of the calls below therefore matters.
  auto group = [&](const char* sec, const auto& table, auto& g) {
    if (S(sec, "CST").empty()) return false;
    all(sec, table, g);
    i.SituTrib = g.CST;
    return true;
  };
  group("ICMS00", it::icms00Fields(), i.ICMS00);
  group("ICMS20", it::icms20Fields(), i.ICMS20);
  group("ICMS45", it::icms45Fields(), i.ICMS45);
  group("ICMS60", it::icms60Fields(), i.ICMS60);
  group("ICMS90", it::icms90Fields(), i.ICMS90);
  // Its CST reads "90"; the section itself names the group.
  if (group("ICMSOutraUF", it::icmsOutraUFFields(), i.ICMSOutraUF))
    i.SituTrib = i.ICMSOutraUF.CST = TCSTIcms::cstICMSOutraUF;
  // Tested after the CST groups so that the simplified regime overrides a situation they set. Any
  // indSN other than 1 leaves SituTrib alone.
  if (integerAt(ini_, "ICMSSN", "indSN", 0) == 1) {
    i.SituTrib = TCSTIcms::cstICMSSN;
    i.ICMSSN.indSN = 1;
  }
  // A section made only of zeros or blanks is treated as absent. Each key of the table is
  // converted first, and a single nonzero amount or rate is enough to have the whole group read.
  bool any = false;
  for (const auto& f : it::icmsUFFimFields())
    if (money(S("ICMSUFFim", f.iniKey()), {}, "[ICMSUFFim] " + std::string(f.iniKey())) != dec4()) any = true;
  if (any) all("ICMSUFFim", it::icmsUFFimFields(), m.ICMSUFFim);
  all("infTribFed", it::infTribFedFields(), m.infTribFed);
  ibscbs();
  m.vTotDFe = money(S("Imp", "vTotDFe"), {}, "[Imp] vTotDFe");
}

// Section names are the base name, the kind, the document index and then three digits per level.
// For invoice 001 with kind "NF", its second transport unit is infUnidTranspNF001002, that unit's
// third cargo unit is infUnidCargaNF001002003, and the first seal there is
// lacUnidCargaNF001002003001. In the simplified form `d` already holds six digits, item and NF-e.
void Reader::units(const std::string& own, const std::string& d, TinfUnidTranspCollection& transp,
                   TinfUnidCargaCollection& carga) {
  // A paper invoice or another document keeps its units in sections of its own kind.
  // A text in the published form has only the shared sections: they belong to the
  // document of that index when no NF-e of the same index claims them.
  std::string kind = own;
  // The choice is made once for the whole document, by looking for a first unit under its own
  // kind. With infUnidTranspNF001001 absent, infUnidCargaNF001001 absent and no NF-e 001, invoice
  // 001 reads infUnidTransp001001. If NF-e 001 exists, the kind stays "NF" and the shared sections
  // are left to that NF-e.
  if (!kind.empty() && !ini_.HasSection("infUnidTransp" + kind + d + "001") &&
      !ini_.HasSection("infUnidCarga" + kind + d + "001") && ends(S("infNFe" + d, "chave", "FIM")))
    kind.clear();
  // Seals are numbered under their unit's full index, so the prefix must already contain it; the
  // count restarts at 001 for each unit.
  auto seals = [&](const std::string& prefix, TLacreCollection& list) {
    for (int s = 1;; ++s) {
      std::string v = S(prefix + idx(s, 3), "nLacre", "FIM");
      if (ends(v)) {
        seguida(prefix, 3, s, "nLacre");
        break;
      }
      alem(prefix, s, 3);
      list.New().nLacre = v;
    }
  };
  // Serves two levels: cargo inside a transport unit, where `base` is document plus unit index,
  // and cargo tied straight to the document, where it is the document index alone.
  auto cargo = [&](const std::string& base, TinfUnidCargaCollection& list) {
    for (int c = 1;; ++c) {
      std::string ci = kind + base + idx(c, 3);
      if (ends(S("infUnidCarga" + ci, "idUnidCarga", "FIM"))) {
        seguida("infUnidCarga" + kind + base, 3, c, "idUnidCarga");
        break;
      }
      alem("infUnidCarga", c, 3);
      auto& u = list.New();
      all("infUnidCarga" + ci, it::unidCargaFields(), u);
      seals("lacUnidCarga" + ci, u.lacUnidCarga);
    }
  };
  for (int t = 1;; ++t) {
    std::string ti = d + idx(t, 3);
    if (ends(S("infUnidTransp" + kind + ti, "idUnidTransp", "FIM"))) {
      seguida("infUnidTransp" + kind + d, 3, t, "idUnidTransp");
      break;
    }
    alem("infUnidTransp", t, 3);
    auto& u = transp.New();
    all("infUnidTransp" + kind + ti, it::unidTranspFields(), u);
    seals("lacUnidTransp" + kind + ti, u.lacUnidTransp);
    cargo(ti, u.infUnidCarga);
  }
  // The document's own cargo units, those outside a transport unit, go to a separate collection.
  cargo(d, carga);
}

// Walks all the section names, since units of a document that does not exist are never asked for
// by the reading loops. The three arguments are the highest index allowed for each kind of name; a
// negative one switches the test off for that kind. It must run after the documents have been read
// and counted.
void Reader::unitsOfNoDocument(int nf, int shared, int outros) const {
  for (const std::string& nome : ini_.Sections()) {
    std::string resto;
    for (const char* base : {"infUnidTransp", "lacUnidTransp", "infUnidCarga", "lacUnidCarga"})
      if (core::startsWithIgnoreCase(nome, base)) resto = nome.substr(std::string_view(base).size());
    if (resto.empty()) continue;
    int limite = shared;
    std::string kind;
    // The digit after the kind is what tells a kind from other text. "NF005001" becomes kind "NF"
    // with "005001" left over; a name such as "NFX001" keeps its letters and is dropped by the
    // digits test below.
    for (const char* k : {"NF", "Outros"})
      if (core::startsWithIgnoreCase(resto, k) && resto.size() > std::string_view(k).size() &&
          std::isdigit(static_cast<unsigned char>(resto[std::string_view(k).size()]))) {
        kind = k;
        limite = kind == "NF" ? nf : outros;
        resto = resto.substr(kind.size());
      }
    // A unit needs at least a document index and its own, hence six digits, and the rest comes in
    // threes. Names of another shape are not units and are passed over. This test also guarantees
    // that the conversion below sees exactly three digits.
    if (limite < 0 || resto.size() < 6 || resto.size() % 3 != 0 ||
        resto.find_first_not_of("0123456789") != std::string::npos)
      continue;
    // With three invoices in the text, infUnidTranspNF005001 gives d = 5 against a limit of 3 and
    // is refused; infUnidTranspNF003001 passes.
    const int d = std::stoi(resto.substr(0, 3));
    if (d > limite)
      throw EZAZiCTeException("A seção [" + nome + "] é de um documento " + resto.substr(0, 3) +
                              " que o texto não traz; suas unidades ficariam de fora do CT-e.");
  }
}

// Reads the cargo, then the three families of documents with their units, and only then checks for
// units left without a document. The remaining groups do not depend on that order among
// themselves.
void Reader::norm() {
  TInfCTeNorm& n = c_.infCTeNorm;
  all("infCarga", it::infCargaFields(), n.infCarga);
  list("infQ", "cUnid", it::infQFields(), n.infCarga.infQ);
  for (int d = 1;; ++d) {
    std::string sec = "infNF" + idx(d, 3);
    if (ends(S(sec, "mod", "FIM"))) {
      seguida("infNF", 3, d, "mod");
      break;
    }
    alem("infNF", d, 3);
    auto& e = n.infDoc.infNF.New();
    all(sec, it::infNFFields(), e);
    units("NF", idx(d, 3), e.infUnidTransp, e.infUnidCarga);
  }
  for (int d = 1;; ++d) {
    // The index widens at the thousandth: infNFe999 is followed by infNFe1000. Both the stop test
    // and the fields must use this same name.
    std::string sec = "infNFe" + (d <= 999 ? idx(d, 3) : idx(d, 4));
    if (ends(S(sec, "chave", "FIM"))) {
      seguida("infNFe", 3, d, "chave");
      // The second pass looks for four-digit members. If the list ends at 005, starting from 999
      // makes any filled infNFe1000 or later a stray, reported against the gap infNFe005. If it
      // ends at 1003, only members after 1003 are strays.
      seguidaSe("infNFe", 4, d < 1000 ? 999 : d, [&](const std::string& s) { return !ends(S(s, "chave", "FIM")); },
                sec);
      break;
    }
    alem("infNFe", d, 4);
    auto& e = n.infDoc.infNFe.New();
    all(sec, it::infNFeFields(), e);
    // From the 1000th on the writer refuses units, so none are read for them.
    if (d <= 999) units("", idx(d, 3), e.infUnidTransp, e.infUnidCarga);
  }
  for (int d = 1;; ++d) {
    std::string sec = "infOutros" + idx(d, 3);
    if (ends(S(sec, "tpDoc", "FIM"))) {
      seguida("infOutros", 3, d, "tpDoc");
      break;
    }
    alem("infOutros", d, 3);
    auto& e = n.infDoc.infOutros.New();
    all(sec, it::infOutrosFields(), e);
    units("Outros", idx(d, 3), e.infUnidTransp, e.infUnidCarga);
  }
  {
    const TInfDoc& docs = n.infDoc;
    const int nf = static_cast<int>(docs.infNF.Count()), outros = static_cast<int>(docs.infOutros.Count());
    // Units address an NF-e by three digits, so NF-e past the 999th cannot raise the limit. The
    // shared limit is the largest of the three counts, because an unqualified unit section may
    // belong to any of the three families: with 2 invoices, 5 NF-e and 1 other document, indices
    // up to 005 are accepted.
    const int nfe = std::min(static_cast<int>(docs.infNFe.Count()), 999);
    unitsOfNoDocument(nf, std::max({nf, nfe, outros}), outros);
  }
  list("infDCe", "chave", it::infDCeFields(), n.infDoc.infDCe);
  docAnt(n.docAnt);
  modes(n);
  list("veicNovos", "chassi", it::veicNovosFields(), n.veicNovos);
  cobr(n.cobr);
  sub(n.infCteSub);
  if (ini_.HasSection("infGlobalizado")) n.infGlobalizado.xObs = S("infGlobalizado", "xObs");
  for (int i = 1;; ++i) {
    std::string v = S("infCTeMultimodal" + idx(i, 3), "chCTeMultimodal", "FIM");
    if (ends(v)) {
      seguida("infCTeMultimodal", 3, i, "chCTeMultimodal");
      break;
    }
    alem("infCTeMultimodal", i, 3);
    n.infServVinc.infCTeMultimodal.New().chCTeMultimodal = v;
  }
}

void Reader::docAnt(TDocAnt& d) {
  for (int a = 1;; ++a) {
    std::string ai = idx(a, 3);
    // The name is chosen again for each index, so a text may mix emiDocAnt001 with DocAnt002. That
    // is why both prefixes are searched for strays when the list ends.
    std::string sec = ini_.HasSection("emiDocAnt" + ai) ? "emiDocAnt" + ai : "DocAnt" + ai;
    if (ends(S(sec, "xNome", "FIM"))) {
      seguida("emiDocAnt", 3, a, "xNome");
      seguida("DocAnt", 3, a, "xNome");
      break;
    }
    alem("emiDocAnt", a, 3);
    auto& emi = d.emiDocAnt.New();
    all(sec, it::emiDocAntFields(), emi);
    // Paper references under their own name or the older "idDocAnt".
    auto paper = [&](int p) {
      std::string own = "idDocAntPap" + ai + idx(p, 3);
      return ini_.HasSection(own) ? own : "idDocAnt" + ai + idx(p, 3);
    };
    // Paper and electronic references go into separate idDocAnt entries, paper first. The first
    // member is probed before New() so that an issuer without paper references gets no empty
    // entry; the electronic ones below follow the same pattern.
    if (S(paper(1), "nDoc", "FIM") == "FIM") {
      seguida("idDocAntPap" + ai, 3, 1, "nDoc");
      seguida("idDocAnt" + ai, 3, 1, "nDoc");
    } else {
      auto& g = emi.idDocAnt.New();
      for (int p = 1;; ++p) {
        std::string ps = paper(p);
        if (ends(S(ps, "nDoc", "FIM"))) {
          seguida("idDocAntPap" + ai, 3, p, "nDoc");
          seguida("idDocAnt" + ai, 3, p, "nDoc");
          break;
        }
        alem("idDocAntPap", p, 3);
        all(ps, it::idDocAntPapFields(), g.idDocAntPap.New());
      }
    }
    if (S("idDocAntEle" + ai + "001", "chCTe", "FIM") == "FIM") {
      seguida("idDocAntEle" + ai, 3, 1, "chCTe");
    } else {
      auto& g = emi.idDocAnt.New();
      for (int p = 1;; ++p) {
        std::string v = S("idDocAntEle" + ai + idx(p, 3), "chCTe", "FIM");
        if (ends(v)) {
          seguida("idDocAntEle" + ai, 3, p, "chCTe");
          break;
        }
        alem("idDocAntEle", p, 3);
        g.idDocAntEle.New().chCTe = v;
      }
    }
  }
}

// Every mode the text holds, whatever the identification names.
void Reader::modes(TInfCTeNorm& n) {
  rodo(n.rodo);
  aereo(n.aereo, true);
  aquav(n.aquav, true);
  ferrov(n.ferrov);
  duto(n.duto);
  if (filled("multimodal", "COTM")) all("multimodal", it::multimodalFields(), n.multimodal);
}

// CL decides whether the air mode is present at all. With `lists` false only the [aereo] fields
// are read, and the handling codes and dangerous goods are left out; that is how the simplified
// form calls it.
bool Reader::aereo(TAereo& a, bool lists) {
  if (!filled("aereo", "CL")) return false;
  all("aereo", it::aereoFields(), a);
  if (!lists) return true;
  for (int i = 1;; ++i) {
    std::string v = S("aereo", "cInfManu" + idx(i, 3), "FIM");
    if (ends(v)) {
      // These are keys of one section: one numbered past the gap is refused as a section is.
      for (const std::string& k : ini_.Keys("aereo")) {
        // A handling key is eight letters plus three digits, eleven characters in all. With
        // cInfManu001 and cInfManu003 the loop stops at 2, and 003 is refused as coming after the
        // gap. The emptiness and digit tests must precede the conversion, which would throw on
        // anything else.
        const std::string n = k.size() == 11 ? k.substr(8) : std::string();
        if (core::lowerAscii(k.substr(0, 8)) == "cinfmanu" && n.find_first_not_of("0123456789") == std::string::npos &&
            !n.empty() && std::stoi(n) > i && !ends(S("aereo", k, "FIM")))
          throw EZAZiCTeException("A chave " + k + " de [aereo] vem depois do fim da lista em cInfManu" + idx(i, 3) +
                                  "; o grupo cInfManu do texto não segue em sequência.");
      }
      break;
    }
    alem("cInfManu", i, 3);
    // The codes of the current layouts, and the one-digit codes of the first.
    bool ok = false;
    // The current code set is tried first, so a text valid in both sets takes its current meaning.
    // The fallback compares the older text of each enumerator from 0 to imOUTRO, which relies on
    // the values being contiguous with imOUTRO the last.
    TpInfManu m = StrToTpInfManuCTeV3(ok, v);
    if (!ok)
      for (int k = 0; k <= static_cast<int>(TpInfManu::imOUTRO); ++k)
        if (TpInfManuCTeToStr(static_cast<TpInfManu>(k)) == v) {
          m = static_cast<TpInfManu>(k);
          break;
        }
    a.natCarga.cinfManu.New().nInfManu = m;
  }
  for (int i = 1;; ++i) {
    std::string pi = idx(i, 3);
    if (ends(S("peri" + pi, "nONU", "FIM"))) {
      seguida("peri", 3, i, "nONU");
      break;
    }
    alem("peri", i, 3);
    auto& p = a.peri.New();
    all("peri" + pi, it::periFields(), p);
    // The total quantity and its unit in a section of their own.
    if (ini_.HasSection("infTotAP" + pi)) all("infTotAP" + pi, it::infTotAPFields(), p);
  }
  return true;
}

// Present when the ship's name is filled. `lists` has the same role as in aereo(). Container
// details carry the container's index in front of their own: the second seal of container 003 is
// detContLacre003002.
bool Reader::aquav(TAquav& a, bool lists) {
  if (!filled("aquav", "xNavio")) return false;
  all("aquav", it::aquavFields(), a);
  if (!lists) return true;
  list("balsa", "xBalsa", it::balsaFields(), a.balsa);
  for (int i = 1;; ++i) {
    const std::string ci = idx(i, 3);
    if (ends(S("detCont" + ci, "nCont", "FIM"))) {
      seguida("detCont", 3, i, "nCont");
      break;
    }
    alem("detCont", i, 3);
    auto& d = a.detCont.New();
    all("detCont" + ci, it::detContFields(), d);
    for (int k = 1;; ++k) {
      std::string v = S("detContLacre" + ci + idx(k, 3), "nLacre", "FIM");
      if (ends(v)) {
        seguida("detContLacre" + ci, 3, k, "nLacre");
        break;
      }
      alem("detContLacre", k, 3);
      d.Lacre.New().nLacre = v;
    }
    list("detContInfNF" + ci, "nDoc", it::detContNFFields(), d.infDoc.infNF);
    list("detContInfNFe" + ci, "chave", it::detContNFeFields(), d.infDoc.infNFe);
  }
  return true;
}

void Reader::ferrov(TFerrov& f) {
  if (!filled("ferrov", "tpTraf")) return;
  all("ferrov", it::ferrovFields(), f);
  // The freight of the layouts from 3.00 on lives in the mutual traffic.
  f.trafMut.vFrete = f.vFrete;
  list("ferroEnv", "CNPJ", it::ferroEnvFields(), f.ferroEnv);
  list("detVag", "nVag", it::detVagFields(), f.detVag);
}

void Reader::duto(TDuto& d) {
  if (!filled("duto", "dIni")) return;
  all("duto", it::dutoFields(), d);
}

// The target is a parameter because the charge sits inside the normal group in ordinary and OS
// documents, but directly under the document in the simplified form.
void Reader::cobr(TCobr& c) {
  all("cobr", it::fatFields(), c.fat);
  list("dup", "nDup", it::dupFields(), c.dup);
}

void Reader::sub(TInfCteSub& s) {
  if (!filled("infCteSub", "chCte")) return;
  // Kept aside because it has two uses: the fallback for infCteSub below, and the value of
  // tomaNaoICMS at the end.
  std::string anu = S("tomaICMS", "refCteAnu");
  // A text without refCteAnu in infCteSub takes the one of tomaICMS, as older texts
  // carried it.
  std::string own = S("infCteSub", "refCteAnu", anu);
  all("infCteSub", it::infCteSubFields(), s);
  // Assigned after the table read so that the value with its fallback is the one that stays; moved
  // above it, the table could replace it.
  s.refCteAnu = own;
  if (ini_.HasSection("tomaICMS")) {
    all("tomaICMS", it::tomaICMSFields(), s.tomaICMS);
    s.tomaNaoICMS.refCteAnu = anu;
  }
}

void Reader::ibscbs() {
  TIBSCBS& b = c_.imp.IBSCBS;
  // The sections are nested by tests, not by name. The five subgroups count only when [gIBSCBS]
  // exists, whereas the credit reversal needs only [IBSCBS].
  if (!ini_.HasSection("IBSCBS")) return;
  all("IBSCBS", it::ibscbsFields(), b);
  TgIBSCBS& g = b.gIBSCBS;
  if (ini_.HasSection("gIBSCBS")) {
    all("gIBSCBS", it::gIBSCBSFields(), g);
    if (ini_.HasSection("gIBSUF")) all("gIBSUF", it::gIBSUFFields(), g.gIBSUF);
    if (ini_.HasSection("gIBSMun")) all("gIBSMun", it::gIBSMunFields(), g.gIBSMun);
    if (ini_.HasSection("gCBS")) all("gCBS", it::gCBSFields(), g.gCBS);
    if (ini_.HasSection("gTribRegular")) all("gTribRegular", it::gTribRegularFields(), g.gTribRegular);
    if (ini_.HasSection("gTribCompraGov")) all("gTribCompraGov", it::gTribCompraGovFields(), g.gTribCompraGov);
  }
  if (ini_.HasSection("gEstornoCred")) all("gEstornoCred", it::gEstornoCredFields(), b.gEstornoCred);
}

// Two-digit index: pgtoVinc99 is the last the layout can name, and a filled pgtoVinc100 is
// refused.
void Reader::pgtoVinc() {
  for (int i = 1;; ++i) {
    std::string sec = "pgtoVinc" + idx(i, 2);
    if (ends(S(sec, "nPag", "FIM"))) {
      seguida("pgtoVinc", 2, i, "nPag");
      break;
    }
    alem("pgtoVinc", i, 2);
    all(sec, it::pgtoFields(), c_.pgtoVinc.pgto.New());
  }
}

// The complemented CT-e's key is "chave" of infCteComp01 ("chCte" in texts without
// it); the list of keys is "chCTe" of infCteComp01, infCteComp02 and so on.
void Reader::complemented() {
  if (ini_.HasSection("infCteComp01")) c_.infCteComp.chave = S("infCteComp01", "chCte|chave");
  for (int i = 1;; ++i) {
    std::string v = S("infCteComp" + idx(i, 2), "chCte", "FIM");
    if (ends(v)) {
      seguida("infCteComp", 2, i, "chCte");
      break;
    }
    alem("infCteComp", i, 2);
    // Section 01 feeds both places: its key goes to infCteComp and also opens this list.
    c_.infCteComp10.New().chCTe = v;
  }
}

// The simplified form repeats an item, det, with its own charges, NF-e and previous documents.
// Item indices prefix everything below them: the third NF-e of item 002 is infNFe002003, and a
// partial NF-e of its first previous document is infNFeTranspParcial002001001. Modes, charge and
// substitution go to the document's own members, not to infCTeNorm.
void Reader::simplified() {
  compl_();
  all("emit", it::emitFields(), c_.emit);
  if (filled("toma", "CNPJCPF")) all("toma", it::tomaFields(), c_.toma);
  all("infCarga", it::infCargaFields(), c_.infCarga);
  list("infQ", "cUnid", it::infQFields(), c_.infCarga.infQ);
  for (int d = 1;; ++d) {
    std::string di = idx(d, 3);
    if (ends(S("det" + di, "cMunIni", "FIM"))) {
      seguida("det", 3, d, "cMunIni");
      break;
    }
    alem("det", d, 3);
    auto& det = c_.det.New();
    all("det" + di, it::detFields(), det);
    list("Comp" + di, "xNome", it::compFields(), det.Comp);
    for (int k = 1;; ++k) {
      std::string ni = di + idx(k, 3);
      std::string v = S("infNFe" + ni, "chave", "FIM");
      // chNFe is tried only when chave is missing or says "FIM". The stray test below accepts
      // either key for the same reason.
      if (v == "FIM") v = S("infNFe" + ni, "chNFe", "FIM");
      if (ends(v)) {
        seguidaSe("infNFe" + di, 3, k, [&](const std::string& sec) {
          return !ends(S(sec, "chave", "FIM")) || !ends(S(sec, "chNFe", "FIM"));
        });
        break;
      }
      alem("infNFe", k, 3);
      auto& nfe = det.infNFe.New();
      all("infNFe" + ni, it::infNFeFields(), nfe);
      // Passes six digits as the document index, so a transport unit of that NF-e is
      // infUnidTransp002003001.
      units("", ni, nfe.infUnidTransp, nfe.infUnidCarga);
    }
    for (int k = 1;; ++k) {
      std::string ai = di + idx(k, 3);
      if (ends(S("infDocAnt" + ai, "chCTe", "FIM"))) {
        seguida("infDocAnt" + di, 3, k, "chCTe");
        break;
      }
      alem("infDocAnt", k, 3);
      auto& ant = det.infdocAnt.New();
      all("infDocAnt" + ai, it::infDocAntFields(), ant);
      for (int p = 1;; ++p) {
        std::string v = S("infNFeTranspParcial" + ai + idx(p, 3), "chNFe", "FIM");
        if (ends(v)) {
          seguida("infNFeTranspParcial" + ai, 3, p, "chNFe");
          break;
        }
        alem("infNFeTranspParcial", p, 3);
        ant.infNFeTranspParcial.New().chNFe = v;
      }
    }
  }
  // Here the first three digits of a unit section are the item's index, so the limit is the number
  // of items. The "NF" and "Outros" kinds do not occur in this form, and -1 leaves such sections
  // untested.
  unitsOfNoDocument(-1, static_cast<int>(c_.det.Count()), -1);
  TinfModal& m = c_.infModal;
  rodo(m.rodo);
  aereo(m.aereo, false);
  aquav(m.aquav, false);
  cobr(c_.cobr);
  sub(c_.infCteSub);
  taxes();
  pgtoVinc();
  all("total", it::totalFields(), c_.total);
  closing();
}

// The GTV-e has origin, destination and the values carried, but no service price, taxes or linked
// payments, so those groups are not read even if the text holds them.
void Reader::gtve() {
  compl_();
  all("emit", it::emitFields(), c_.emit);
  all("rem", it::remFields(), c_.rem);
  all("Dest", it::destFields(), c_.dest);
  all("locEnt", it::locColetaFields(), c_.dest.locEnt);
  all("origem", it::enderGtveFields(), c_.origem);
  all("destino", it::enderGtveFields(), c_.destino);
  c_.detGTV.qCarga = number(S("detGTV", "qCarga"), 0, "[detGTV] qCarga");
  list("infEspecie", "vEspecie", it::infEspecieFields(), c_.detGTV.infEspecie);
  list("infVeiculo", "placa", it::infVeiculoFields(), c_.detGTV.infVeiculo);
  closing();
}

// The route, parties, price and taxes are read for each type of CT-e OS; the service details only
// for normal and substitute ones, and the complemented keys only for complements.
void Reader::os() {
  TIde& e = c_.ide;
  for (int i = 1;; ++i) {
    std::string v = S("infPercurso" + idx(i, 3), "UFPer", "FIM");
    if (ends(v)) {
      seguida("infPercurso", 3, i, "UFPer");
      break;
    }
    alem("infPercurso", i, 3);
    e.infPercurso.New().UFPer = v;
  }
  compl_();
  all("emit", it::emitFields(), c_.emit);
  if (filled("toma", "CNPJCPF")) all("toma", it::tomaFields(), c_.toma);
  all("vPrest", it::vPrestFields(), c_.vPrest);
  list("Comp", "xNome", it::compFields(), c_.vPrest.Comp);
  taxes();
  pgtoVinc();
  TInfCTeNorm& n = c_.infCTeNorm;
  n.refCTeCanc = S("infCTeNorm", "refCTeCanc");
  if (e.tpCTe == TpcteTipoCTe::tcNormal || e.tpCTe == TpcteTipoCTe::tcSubstituto) {
    all("infServico", it::infServicoFields(), n.infServico);
    for (int i = 1;; ++i) {
      // A document by its number or a bus ticket by its key, whichever is given.
      std::string sec = "infDocRef" + idx(i, 3);
      // The list ends only when both keys end, so a reference with just a ticket key still counts,
      // and the stray test mirrors this.
      if (ends(S(sec, "nDoc", "FIM")) && ends(S(sec, "chBPe", "FIM"))) {
        seguidaSe("infDocRef", 3, i, [&](const std::string& s) {
          return !ends(S(s, "nDoc", "FIM")) || !ends(S(s, "chBPe", "FIM"));
        });
        break;
      }
      alem("infDocRef", i, 3);
      all(sec, it::infDocRefFields(), n.infDocRef.New());
    }
    // Insurance under its own name or the older "infSeg".
    for (int i = 1;; ++i) {
      // Chosen per index, like the previous documents, so both prefixes are searched for strays at
      // the end.
      std::string sec = ini_.HasSection("seg" + idx(i, 3)) ? "seg" + idx(i, 3) : "infSeg" + idx(i, 3);
      if (ends(S(sec, "respSeg", "FIM"))) {
        seguida("seg", 3, i, "respSeg");
        seguida("infSeg", 3, i, "respSeg");
        break;
      }
      alem("seg", i, 3);
      all(sec, it::segFields(), n.seg.New());
    }
    TRodoOS& r = n.rodoOS;
    // Either registration is enough to open the group; the vehicle and the charter data are read
    // only inside it.
    if (filled("RodoOS", "TAF") || filled("RodoOS", "NroRegEstadual")) {
      r.TAF = S("RodoOS", "TAF");
      r.NroRegEstadual = S("RodoOS", "NroRegEstadual");
      for (int v = 1;; ++v) {
        std::string sec = "veic" + idx(v, 3);
        if (ends(S(sec, "placa", "FIM"))) {
          seguida("veic", 3, v, "placa");
          break;
        }
        // The CT-e OS carries one vehicle: a second one would overwrite the first unsaid.
        if (v > 1) throw EZAZiCTeException("Seção [" + sec + "] a mais: o CT-e OS leva um só veículo.");
        alem("veic", v, 3);
        all(sec, it::veicOSFields(), r.veic);
        // Without a prop001 section the owner's fields are taken from the vehicle's own section.
        std::string prop = ini_.HasSection("prop" + idx(v, 3)) ? "prop" + idx(v, 3) : sec;
        all(prop, it::propOSFields(), r.veic.prop);
      }
      if (ini_.HasSection("infFretamento")) all("infFretamento", it::infFretamentoFields(), r.infFretamento);
    }
    n.infCteSub.chCte = S("infCteSub", "chCte");
    cobr(n.cobr);
    for (int g = 1;; ++g) {
      std::string gi = idx(g, 3);
      std::string v = S("infGTVe" + gi, "chCTe", "FIM");
      if (ends(v)) break;
      alem("infGTVe", g, 3);
      auto& gtv = n.infGTVe.New();
      gtv.chCTe = v;
      list("infGTVeComp" + gi, "vComp", it::infGTVeCompFields(), gtv.Comp);
    }
  } else if (e.tpCTe == TpcteTipoCTe::tcComplemento) {
    complemented();
  }
  closing();
}

void Reader::proc() {
  if (!ini_.HasSection("procCTe")) return;
  TProcCTe& p = c_.procCTe;
  all("procCTe", it::procCTeFields(), p);
  const std::string quando = S("procCTe", "dhRecbto");
  try {
    // The receipt moment is read apart from the table so that a refusal can quote both the key and
    // the text received.
    p.dhRecbto = readDate(quando, true);
  } catch (const std::exception&) {
    throw EZAZiException("Conteúdo inválido para data e hora em [procCTe] dhRecbto: \"" + quando + "\"");
  }
}

void Reader::closing() {
  // Only the digits count; a value without any ends the list.
  for (int i = 1;; ++i) {
    std::string digits;
    // A formatted number such as "11.222.333/0001-81" is stored as "11222333000181". The default
    // "FIM" has no digits, so an absent key ends the list by the same test as an empty one.
    for (char ch : S("autXML" + idx(i, 2), "CNPJCPF", "FIM"))
      if (ch >= '0' && ch <= '9') digits += ch;
    if (digits.empty()) {
      seguidaSe("autXML", 2, i, [&](const std::string& sec) {
        return S(sec, "CNPJCPF").find_first_of("0123456789") != std::string::npos;
      });
      break;
    }
    alem("autXML", i, 2);
    c_.autXML.New().CNPJCPF = digits;
  }
  if (ini_.HasSection("infRespTec")) all("infRespTec", it::infRespTecFields(), c_.infRespTec);
  if (ini_.HasSection("infCTeSupl")) c_.infCTeSupl.qrCodCTe = S("infCTeSupl", "qrCodCTe");
}

void Reader::rodo(TRodo& r) {
  // The carrier's registration decides whether the road mode exists; without it the vehicles,
  // seals, tolls and drivers are not read either.
  if (S("Rodo", "RNTRC").empty()) return;
  all("Rodo", it::rodoFields(), r);
  list("occ", "nOcc", it::occFields(), r.occ);
  list("valePed", "CNPJForn", it::valePedFields(), r.valePed);
  for (int i = 1;; ++i) {
    std::string sec = "veic" + idx(i, 3);
    if (ends(S(sec, "RENAVAM", "FIM"))) {
      seguida("veic", 3, i, "RENAVAM");
      break;
    }
    alem("veic", i, 3);
    auto& v = r.veic.New();
    // Has to come before the owner's section, whose keys use the values read here as defaults: a
    // prop001 with only xNome replaces the name and keeps the other owner data of veic001.
    all(sec, it::veicFields(), v);
    // The owner may have a section of its own.
    std::string prop = "prop" + idx(i, 3);
    if (ini_.HasSection(prop)) {
      v.Prop.CNPJCPF = S(prop, "CNPJ", v.Prop.CNPJCPF);
      v.Prop.RNTRC = S(prop, "RNTRC", v.Prop.RNTRC);
      v.Prop.xNome = S(prop, "xNome", v.Prop.xNome);
      v.Prop.IE = S(prop, "IE", v.Prop.IE);
      v.Prop.UF = S(prop, "PropUF", v.Prop.UF);
      std::string tp = S(prop, "ProptpProp");
      if (!tp.empty()) v.Prop.tpProp = StrToTipoProprietario(tp);
    }
  }
  list("lacre", "nLacre", it::lacreFields(), r.lacRodo);
  list("moto", "xNome", it::motoFields(), r.moto);
}

}  // namespace

// The common path for text and files. `decodeEscapes` is true only for text passed as a string,
// where line breaks may arrive as escape sequences; a file's content is taken as it is.
void TCTeIniReader::read(const std::string& text, bool decodeEscapes) {
  if (text.size() > kMaxText) throw EZAZiCTeException("Texto INI grande demais.");
  std::string t = core::decodeLegacyText(text);
  TIniFile ini = TIniFile::fromText(decodeEscapes ? unescape(t, false) : t, true);
  Context c;
  // These give the Reader the component's version, environment and emission type as context; the
  // version, for one, fills in when [infCTe] has none.
  c.versao = VersaoCTeToStr(VersaoDF);
  c.ambiente = std::to_string(Ambiente);
  c.tpEmis = std::to_string(tpEmis);
  // Read into a copy: a text refused halfway leaves the document as it was.
  TCTe lido = CTe;
  Reader(lido, ini, c).run();
  CTe = std::move(lido);
}

// Accepts either INI content or a file name and decides by the look of the string, content first.
// It returns true or throws; false is never a result.
bool TCTeIniReader::LerIni(const std::string& iniText) {
  if (looksLikeIni(iniText)) {
    read(iniText, true);
    return true;
  }
  // Otherwise a file name: never empty, a piece of XML, a JSON object or list, nor
  // longer than a path can be.
  const std::string t = core::trimControl(iniText);
  const bool xml = iniText.find('<') != std::string::npos && iniText.find('>') != std::string::npos;
  // This is tested on trimmed text, so blanks around a JSON value do not hide it. It comes after
  // the INI test, since INI text also begins with a bracket.
  const bool enclosed =
      t.size() >= 2 && ((t.front() == '{' && t.back() == '}') || (t.front() == '[' && t.back() == ']'));
  if (t.empty() || xml || enclosed || iniText.size() >= 255)
    throw EZAZiCTeException("String INI informada não é válida.");
  return LerIniArquivo(iniText);
}

bool TCTeIniReader::LerIniArquivo(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec))
    throw EZAZiCTeException("Arquivo: " + file.string() + " não encontrado.");
  // Checked before loading, so that an oversized file is not read into memory. If the size cannot
  // be obtained, the error form of file_size returns the largest unsigned value, which also ends
  // in this refusal.
  if (std::filesystem::file_size(file, ec) > kMaxText) throw EZAZiCTeException("Texto INI grande demais.");
  read(leitura::TextoDoArquivo<EZAZiCTeException>(file, kMaxText, "um texto INI"), false);
  return true;
}

}  // namespace orvane::dfe::cte
