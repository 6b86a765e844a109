// The NF-e JSON reader: the groups in the layout's order, each from its field table;
// a member that is missing or null reads as empty, zero or no date.
#include "dfe/nfe/interchange/jsonreader.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <vector>
#include <nlohmann/json.hpp>

#include "core/text.h"
#include "dfe/common/json.h"
#include "dfe/common/leitura.h"
#include "dfe/nfe/interchange/fields.h"
#include "dfe/nfe/interchange/json_values.h"
#include "dfe/nfe/interchange/textfile.h"
#include "dfe/nfe/notafiscal.h"

namespace orvane::dfe::nfe {

namespace it = interchange;
namespace js = interchange::json;
using J = nlohmann::ordered_json;

namespace {

constexpr std::size_t kMaxText = 64u * 1024u * 1024u;
constexpr int kMaxDepth = 64;

bool blank(const std::string& s) { return core::trimControl(s).empty(); }

const J* member(const J& o, std::string_view key) {
  if (!o.is_object()) return nullptr;
  auto f = o.find(std::string(key));
  if (f == o.end() || f->is_null()) return nullptr;
  return &*f;
}

// A value as an error message shows it (texts quoted, cut short when long).
std::string shown(const J& m) { return leitura::ValorMostrado(m); }

// A member of the wrong shape (a text where a group or a list goes) refuses the whole
// text, naming the member.
[[noreturn]] void notAGroup(std::string_view what, std::string_view key, const J& m) {
  throw EZAZiException("Conteúdo inválido para " + std::string(what) + " em " + std::string(key) + ": " + shown(m));
}

// A tax that holds one situation group at most, as the layout's choice does: a text
// with two of them is refused, naming both, not read as the last one.
template <class Nomes>
void umaSituacao(const J& o, std::string_view grupo, const Nomes& nomes) {
  std::string primeiro;
  for (const auto& n : nomes) {
    const std::string nome{std::string_view(n)};
    if (!member(o, nome)) continue;
    if (primeiro.empty()) {
      primeiro = nome;
      continue;
    }
    throw EZAZiException("Objeto JSON incorreto: o grupo \"" + std::string(grupo) + "\" traz mais de uma situação (\"" +
                         primeiro + "\" e \"" + nome + "\").");
  }
}

// A tax whose object holds nothing but its situation groups: a member that is none of
// them ("ICMSXX") is refused, naming it, rather than the tax read as if it were absent.
template <class Nomes>
void soSituacoes(const J& o, std::string_view grupo, const Nomes& nomes) {
  for (auto it = o.begin(); it != o.end(); ++it) {
    if (it->is_null()) continue;
    bool conhecido = false;
    for (const auto& n : nomes) conhecido = conhecido || it.key() == std::string_view(n);
    if (!conhecido)
      throw EZAZiException("Objeto JSON incorreto: o grupo \"" + std::string(grupo) + "\" traz \"" +
                           leitura::ValorMostrado(it.key()) + "\", que não é uma de suas situações.");
  }
}

// A group object, or none when missing or null.
const J* object(const J& o, std::string_view key) {
  const J* m = member(o, key);
  if (m && !m->is_object()) notAGroup("um grupo", key, *m);
  return m;
}

// A list, empty when missing or null.
const J& array(const J& o, std::string_view key) {
  static const J empty = J::array();
  const J* m = member(o, key);
  if (m && !m->is_array()) notAGroup("uma lista", key, *m);
  return m ? *m : empty;
}

std::string text(const J& o, std::string_view key) {
  const J* m = member(o, key);
  if (!m) return {};
  // A group or a list where a text, a code or a date goes is no value of it.
  if (m->is_structured()) notAGroup("um texto", key, *m);
  if (m->is_string()) return m->get<std::string>();
  if (m->is_number_integer()) return std::to_string(m->get<std::int64_t>());
  if (m->is_number_unsigned()) return std::to_string(m->get<std::uint64_t>());
  if (m->is_number_float()) return js::number(m->get<double>());
  if (m->is_boolean()) return m->get<bool>() ? "true" : "false";
  return {};
}

// A member that is no value of its kind (letters, "nan", a boolean, an object) refuses
// the text, naming the member; absent, null or an empty text reads 0.
[[noreturn]] void notANumber(std::string_view what, std::string_view key, const J& m) {
  throw EZAZiException("Conteúdo inválido para " + std::string(what) + " em " + std::string(key) + ": " + shown(m));
}

double floating(const J& o, std::string_view key) {
  const J* m = member(o, key);
  if (!m || m->is_null()) return 0;
  if (m->is_number()) {
    const double d = m->get<double>();
    if (!std::isfinite(d)) notANumber("um número", key, *m);
    return d;
  }
  if (m->is_string()) {
    std::string s = core::trimControl(m->get<std::string>());
    if (s.empty()) return 0;
    try {
      if (s.find(',') == std::string::npos) return core::parseDouble(s);
    } catch (const std::exception&) {
    }
  }
  notANumber("um número", key, *m);
}

int integer(const J& o, std::string_view key) {
  const J* m = member(o, key);
  if (!m || m->is_null()) return 0;
  if (m->is_number_unsigned()) {
    const std::uint64_t v = m->get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(INT32_MAX)) notANumber("um número inteiro", key, *m);
    return static_cast<int>(v);
  }
  if (m->is_number_integer()) {
    std::int64_t v = m->get<std::int64_t>();
    if (v > INT32_MAX || v < INT32_MIN) notANumber("um número inteiro", key, *m);
    return static_cast<int>(v);
  }
  if (m->is_number_float()) {
    // A fraction is no whole number: 1.5 items or a town 3550308.9 is refused, not cut.
    double d = m->get<double>();
    if (!std::isfinite(d) || std::fabs(d) >= 2147483647.0 || d != std::trunc(d))
      notANumber("um número inteiro", key, *m);
    return static_cast<int>(d);
  }
  if (m->is_string()) {
    const std::string s = core::trimControl(m->get<std::string>());
    if (s.empty()) return 0;
    try {
      std::int64_t v = core::parseInt64(s);
      if (v <= INT32_MAX && v >= INT32_MIN) return static_cast<int>(v);
    } catch (const std::exception&) {
    }
  }
  notANumber("um número inteiro", key, *m);
}

// Four places, ties to even.
dec4 money(const J& o, std::string_view key) {
  double v = floating(o, key) * 10000.0;
  if (!std::isfinite(v) || std::fabs(v) > 9.2e18) notANumber("um valor", key, *member(o, key));
  return dec4::fromRaw(static_cast<std::int64_t>(std::nearbyint(v)));
}

template <class T>
void readValue(const J& o, const it::Field<T>& f, T& obj);

// A code outside its list or an impossible date refuses the text naming the member.
template <class T>
void read(const J& o, const it::Field<T>& f, T& obj) {
  try {
    readValue(o, f, obj);
  } catch (const EZAZiException& e) {
    const std::string m = e.what();
    if (m.find(" em ") != std::string::npos) throw;
    throw EZAZiException(m + " em " + std::string(f.jsonKey()));
  }
}

template <class T>
void readValue(const J& o, const it::Field<T>& f, T& obj) {
  const it::Member<T>& m = f.member;
  std::string_view key = f.jsonKey();
  if (f.has(it::JsonDate)) {
    m.date(obj) = js::readDate(text(o, key));
    return;
  }
  if (f.has(it::JsonDateTime)) {
    m.date(obj) = js::readDateTime(text(o, key));
    return;
  }
  switch (f.kind()) {
    case it::Kind::Text:
      m.text(obj) = text(o, key);
      break;
    case it::Kind::Int:
      m.integer(obj) = integer(o, key);
      break;
    case it::Kind::Dec4:
      m.money(obj) = money(o, key);
      break;
    case it::Kind::Float:
      m.number(obj) = floating(o, key);
      break;
    case it::Kind::Date:
      m.date(obj) = js::readDate(text(o, key));
      break;
    case it::Kind::DateTime:
    case it::Kind::DateTimeFull:
      m.date(obj) = js::readDateTime(text(o, key));
      break;
    case it::Kind::Code: {
      // A code outside its table refuses the text; an absent or empty one keeps what
      // the conversion gives for nothing.
      const std::string t = core::trimControl(text(o, key));
      if (!m.setCode(obj, t) && !t.empty())
        throw EZAZiException("Conteúdo inválido para um código da tabela em " + std::string(key) + ": \"" + t + "\"");
      break;
    }
  }
}

template <class T>
void read(const J& o, const it::Table<T>& t, T& obj, std::string_view name) {
  read(o, t[name], obj);
}

// Every field the layout carries, except those named.
template <class T>
void all(const J& o, const it::Table<T>& t, T& obj, std::initializer_list<std::string_view> except = {}) {
  for (const auto& f : t) {
    if (f.has(it::NoJson)) continue;
    bool skip = false;
    for (std::string_view e : except) skip = skip || e == f.name;
    if (!skip) read(o, f, obj);
  }
}

// "CNPJ" when present, else "CPF"; else the field keeps its value.
void document(const J& o, std::string& target) {
  if (member(o, "CNPJ"))
    target = text(o, "CNPJ");
  else if (member(o, "CPF"))
    target = text(o, "CPF");
}

// Each element of the array adds one entry filled by `fill`; an element that is no
// group (a number, a text) refuses the whole text rather than dropping the entry, and so
// does a list longer than the layout's `max` of the group, naming it and its `parent`,
// before any entry is made.
template <class L, class F>
void each(const J& o, std::string_view parent, std::string_view key, std::size_t max, L& list, F&& fill) {
  const J& a = array(o, key);
  leitura::Repetidos(a.size(), key, parent, max);
  for (const auto& e : a) {
    if (!e.is_object()) notAGroup("um grupo", key, e);
    fill(e, list.New());
  }
}

template <class L, class T>
void tableList(const J& o, std::string_view parent, std::string_view key, std::size_t max, L& list,
               const it::Table<T>& t) {
  each(o, parent, key, max, list, [&](const J& e, T& item) { all(e, t, item); });
}

class Reader {
 public:
  explicit Reader(TNFe& n) : n_(n) {}
  void run(const J& root);

 private:
  void ide(const J& g);
  void parties(const J& inf);
  void det(const J& e);
  void prod(const J& g, TProd& p);
  void imposto(const J& g, TImposto& t);
  void ibscbs(const J& g, TIBSCBS& t);
  void total(const J& g);
  void transp(const J& g);
  void closing(const J& inf);

  TNFe& n_;
};

void Reader::run(const J& root) {
  if (!root.is_object()) throw EZAZiException("Objeto JSON incorreto ou inválido");
  const J* nfe = object(root, "NFe");
  if (!nfe) throw EZAZiException("Objeto JSON incorreto. Chave \"NFe\" não encontrada");
  const J* inf = object(*nfe, "infNFe");
  if (!inf) throw EZAZiException("Objeto JSON incorreto. Chave \"infNFe\" não encontrada");
  std::string id = text(*inf, "Id");
  n_.infNFe.ID = core::startsWith(id, "NFe") ? id.substr(3) : id;
  double versao = leitura::Decimal(text(*inf, "versao"), "versao");
  n_.infNFe.Versao = versao == 0 ? 4 : versao;
  if (const J* g = object(*inf, "ide")) ide(*g);
  parties(*inf);
  each(*inf, "infNFe", "det", 990, n_.Det, [&](const J& e, TDetCollectionItem&) { det(e); });
  if (const J* g = object(*inf, "total")) total(*g);
  if (const J* g = object(*inf, "transp")) transp(*g);
  closing(*inf);
  if (const J* g = object(*nfe, "infNFeSupl")) all(*g, it::infNFeSuplFields(), n_.infNFeSupl);
}

void Reader::ide(const J& g) {
  TIde& e = n_.Ide;
  all(g, it::ideFields(), e);
  if (e.cNF == 0) e.cNF = -2;
  e.NFref.Clear();
  each(g, "ide", "NFref", 999, e.NFref, [](const J& o, TNFrefCollectionItem& r) {
    r.refNFe = text(o, "refNFe");
    if (blank(r.refNFe)) r.refNFeSig = text(o, "refNFeSig");
    if (blank(r.refNFe) && blank(r.refNFeSig)) r.refCTe = text(o, "refCTe");
    if (!blank(r.refNFe) || !blank(r.refNFeSig) || !blank(r.refCTe)) return;
    if (const J* f = object(o, "refNF")) {
      r.RefNF.AAMM = text(*f, "AAMM"), r.RefNF.CNPJ = text(*f, "CNPJ"), r.RefNF.cUF = integer(*f, "cUF");
      r.RefNF.modelo = integer(*f, "modelo"), r.RefNF.nNF = integer(*f, "nNF"), r.RefNF.serie = integer(*f, "serie");
    } else if (const J* p = object(o, "refNFP")) {
      r.RefNFP.nNF = integer(*p, "nNF"), r.RefNFP.modelo = text(*p, "modelo"), r.RefNFP.cUF = integer(*p, "cUF");
      r.RefNFP.AAMM = text(*p, "AAMM"), r.RefNFP.CNPJCPF = text(*p, "CNPJCPF"), r.RefNFP.IE = text(*p, "IE");
      r.RefNFP.serie = integer(*p, "serie");
    } else if (const J* c = object(o, "refECF")) {
      // A model outside its list refuses the text, as the other codes do.
      bool ok = false;
      const std::string modelo = core::trimControl(text(*c, "modelo"));
      r.RefECF.modelo = StrToECFModRef(ok, modelo);
      if (!ok && !modelo.empty())
        throw EZAZiException("Conteúdo inválido para um código da tabela em modelo: \"" + modelo + "\"");
      r.RefECF.nCOO = text(*c, "nCOO"), r.RefECF.nECF = text(*c, "nECF");
    }
  });
  if (const J* c = object(g, "gCompraGov")) all(*c, it::compraGovFields(), e.gCompraGov);
  // Each element is the key of one document; a group, a list, a boolean or a null among
  // them is no key, and an entry without one would be written as an empty reference.
  const J& antecipados = array(g, "gPagAntecipado");
  leitura::Repetidos(antecipados.size(), "refNFe", "gPagAntecipado", 99);
  for (const auto& a : antecipados) {
    if (!a.is_string() && !a.is_number()) notAGroup("um texto", "gPagAntecipado", a);
    std::string ref = a.is_string() ? a.get<std::string>() : js::number(a.get<double>());
    e.gPagAntecipado.New().refNFe = ref;
  }
}

// A party with its document number and its address, whose country defaults to Brazil.
template <class P, class A>
void party(const J& g, const it::Table<P>& t, P& p, const char* addressKey, const it::Table<A>& at, A& address) {
  document(g, p.CNPJCPF);
  all(g, t, p, {"CNPJCPF"});
  if (const J* a = object(g, addressKey)) {
    all(*a, at, address);
    if (address.cPais == 0) address.cPais = 1058;
    if (address.xPais.empty()) address.xPais = "BRASIL";
  }
}

void Reader::parties(const J& inf) {
  if (const J* g = object(inf, "emit")) party(*g, it::emitFields(), n_.Emit, "enderEmit", it::enderEmitFields(), n_.Emit.EnderEmit);
  if (const J* g = object(inf, "avulsa")) all(*g, it::avulsaFields(), n_.Avulsa);
  if (const J* g = object(inf, "dest")) {
    party(*g, it::destFields(), n_.Dest, "enderDest", it::enderDestFields(), n_.Dest.EnderDest);
  } else {
    bool ok = false;
    n_.Dest.indIEDest = StrToIndIEDestLista(ok, "9");
  }
  auto local = [&](const char* key, TRetirada& l) {
    if (const J* g = object(inf, key)) {
      document(*g, l.CNPJCPF);
      all(*g, it::localFields(), l, {"CNPJCPF"});
    }
  };
  local("retirada", n_.Retirada);
  local("entrega", n_.Entrega);
  n_.autXML.Clear();
  each(inf, "infNFe", "autXML", 10, n_.autXML, [](const J& o, TautXMLCollectionItem& a) { document(o, a.CNPJCPF); });
}

void Reader::det(const J& e) {
  TDetCollectionItem& d = n_.Det[n_.Det.Count() - 1];
  d.Prod.nItem = integer(e, "nItem");
  d.infAdProd = text(e, "infAdProd");
  if (const J* g = object(e, "prod")) prod(*g, d.Prod);
  if (const J* g = object(e, "imposto")) imposto(*g, d.Imposto);
  if (const J* g = object(e, "impostoDevol")) {
    d.pDevol = money(*g, "pDevol");
    if (const J* i = object(*g, "IPI")) d.vIPIDevol = money(*i, "vIPIDevol");
  }
  if (const J* g = object(e, "obsItem")) {
    if (const J* o = object(*g, "obsCont")) d.obsCont.xCampo = text(*o, "xCampo"), d.obsCont.xTexto = text(*o, "xTexto");
    if (const J* o = object(*g, "obsFisco"))
      d.obsFisco.xCampo = text(*o, "xCampo"), d.obsFisco.xTexto = text(*o, "xTexto");
  }
  d.vItem = money(e, "vItem");
  if (const J* g = object(e, "DFeReferenciado")) {
    d.DFeReferenciado.chaveAcesso = text(*g, "chaveAcesso");
    d.DFeReferenciado.nItem = integer(*g, "nItem");
  }
}

void Reader::prod(const J& g, TProd& p) {
  all(g, it::prodFields(), p);
  p.CredPresumido.Clear();
  tableList(g, "prod", "gCred", 4, p.CredPresumido, it::gCredFields());
  p.NVE.Clear();
  each(g, "prod", "NVE", 8, p.NVE, [](const J& o, TNVECollectionItem& v) { v.NVE = text(o, "NVE"); });
  p.DI.Clear();
  each(g, "prod", "DI", 100, p.DI, [](const J& o, TDICollectionItem& di) {
    all(o, it::diFields(), di, {"CNPJ"});
    document(o, di.CNPJ);
    tableList(o, "DI", "adi", 999, di.adi, it::adiFields());
  });
  p.detExport.Clear();
  each(g, "prod", "detExport", 500, p.detExport, [](const J& o, TdetExportCollectionItem& e) {
    e.nDraw = text(o, "nDraw");
    if (const J* x = object(o, "exportInd")) all(*x, it::detExportFields(), e, {"nDraw"});
  });
  p.rastro.Clear();
  tableList(g, "prod", "rastro", 500, p.rastro, it::rastroFields());
  if (const J* v = object(g, "veicProd")) all(*v, it::veicFields(), p.veicProd);
  if (const J* m = object(g, "med")) {
    p.med.New();
    all(*m, it::medFields(), p.med[0]);
  }
  p.arma.Clear();
  each(g, "prod", "arma", 500, p.arma, [](const J& e, TArmaCollectionItem& a) { all(e, it::armaFields(), a); });
  if (const J* c = object(g, "comb")) {
    TComb& f = p.comb;
    all(*c, it::combFields(), f);
    if (member(*c, "UFcons")) f.ICMSCons.UFcons = text(*c, "UFcons");
    if (const J* x = object(*c, "CIDE")) all(*x, it::cideFields(), f.CIDE);
    if (const J* x = object(*c, "encerrante")) all(*x, it::encerranteFields(), f.encerrante);
    f.origComb.Clear();
    tableList(*c, "comb", "origComb", 30, f.origComb, it::origCombFields());
    if (const J* x = object(*c, "ICMSComb")) all(*x, it::icmsCombFields(), f.ICMS);
    if (const J* x = object(*c, "ICMSInter")) all(*x, it::icmsInterFields(), f.ICMSInter);
    if (const J* x = object(*c, "ICMSCons")) all(*x, it::icmsConsFields(), f.ICMSCons);
  }
}

void Reader::imposto(const J& g, TImposto& t) {
  t.vTotTrib = money(g, "vTotTrib");
  if (const J* icms = object(g, "ICMS")) {
    static const char* const groups[] = {"ICMS00",    "ICMS02",    "ICMS10",    "ICMS15",    "ICMS20",   "ICMS30",
                                         "ICMS40",    "ICMS51",    "ICMS53",    "ICMS60",    "ICMS61",   "ICMS70",
                                         "ICMS90",    "ICMSSN101", "ICMSSN102", "ICMSSN201", "ICMSSN202", "ICMSSN500",
                                         "ICMSSN900", "ICMSPart",  "ICMSST"};
    soSituacoes(*icms, "ICMS", groups);
    umaSituacao(*icms, "ICMS", groups);
    for (const char* name : groups)
      if (const J* x = object(*icms, name)) {
        TmotRedAdRem reason = t.ICMS.motRedAdRem;
        all(*x, it::icmsFields(), t.ICMS);
        if (t.ICMS.pRedAdRem.isZero()) t.ICMS.motRedAdRem = reason;
      }
    // The partition and the retained-tax transfer are told by their group, as in the
    // XML: their CST alone reads as the plain situation.
    using enum TCSTIcms;
    TCSTIcms& cst = t.ICMS.CST;
    if (object(*icms, "ICMSPart")) {
      if (cst == cst10) cst = cstPart10;
      else if (cst == cst90) cst = cstPart90;
    } else if (object(*icms, "ICMSST")) {
      if (cst == cst41) cst = cstRep41;
      else if (cst == cst60) cst = cstRep60;
    }
  }
  if (const J* x = object(g, "ICMSUFDest")) all(*x, it::icmsUFDestFields(), t.ICMSUFDest);
  if (const J* x = object(g, "IPI")) {
    TIPI& i = t.IPI;
    const auto& tb = it::ipiFields();
    for (const char* k : {"CNPJProd", "cSelo", "qSelo", "cEnq"}) read(*x, tb, i, k);
    if (n_.Ide.tpNF == TTipoNFe::tnEntrada) i.CST = TpcnCstIpi::ipi53;
    if (n_.Ide.tpNF == TTipoNFe::tnSaida) i.CST = TpcnCstIpi::ipi03;
    umaSituacao(*x, "IPI", std::initializer_list<const char*>{"IPITrib", "IPINT"});
    if (const J* trib = object(*x, "IPITrib")) {
      for (const char* k : {"CST", "vBC", "qUnid", "vUnid", "pIPI", "vIPI"}) read(*trib, tb, i, k);
    } else if (const J* nt = object(*x, "IPINT")) {
      read(*nt, tb, i, "CST");
    }
  }
  if (const J* x = object(g, "II")) all(*x, it::iiFields(), t.II);
  auto contribution = [](const J& o, const char* tax, const auto& table, auto& target) {
    std::string rate = std::string("p") + tax, value = std::string("v") + tax;
    const std::pair<const char*, std::vector<std::string_view>> subs[] = {
        {"Aliq", {"CST", "vBC", rate, value}},
        {"Qtde", {"CST", "qBCProd", "vAliqProd", value}},
        {"NT", {"CST"}},
        {"Outr", {"CST", "vBC", rate, "qBCProd", "vAliqProd", value}}};
    std::vector<std::string> nomes;
    for (const auto& [name, keys] : subs) nomes.push_back(tax + std::string(name));
    soSituacoes(o, tax, nomes);
    umaSituacao(o, tax, nomes);
    for (const auto& [name, keys] : subs)
      if (const J* s = object(o, tax + std::string(name)))
        for (std::string_view k : keys) read(*s, table, target, k);
  };
  if (const J* x = object(g, "PIS")) contribution(*x, "PIS", it::pisFields(), t.PIS);
  if (const J* x = object(g, "PISST")) all(*x, it::pisstFields(), t.PISST);
  if (const J* x = object(g, "COFINS")) contribution(*x, "COFINS", it::cofinsFields(), t.COFINS);
  if (const J* x = object(g, "COFINSST")) all(*x, it::cofinsstFields(), t.COFINSST);
  if (const J* x = object(g, "ISSQN")) all(*x, it::issqnFields(), t.ISSQN);
  if (const J* x = object(g, "IS")) all(*x, it::isFields(), t.ISel);
  if (const J* x = object(g, "IBSCBS")) ibscbs(*x, t.IBSCBS);
}

template <class T>
void rateGroup(const J& o, const it::Table<T>& t, T& g, std::string_view p, std::string_view v) {
  read(o, t, g, p);
  read(o, t, g, v);
  if (const J* x = object(o, "gDif")) read(*x, t, g, "pDif"), read(*x, t, g, "vDif");
  if (const J* x = object(o, "gDevTrib")) read(*x, t, g, "vDevTrib");
  if (const J* x = object(o, "gRed")) read(*x, t, g, "pRedAliq"), read(*x, t, g, "pAliqEfet");
}

void Reader::ibscbs(const J& g, TIBSCBS& t) {
  read(g, it::ibscbsFields(), t, "CST");
  read(g, it::ibscbsFields(), t, "cClassTrib");
  if (const J* x = object(g, "gIBSCBS")) {
    TgIBSCBS& v = t.gIBSCBS;
    all(*x, it::gIBSCBSFields(), v);
    if (const J* r = object(*x, "gIBSUF")) rateGroup(*r, it::gIBSUFFields(), v.gIBSUF, "pIBSUF", "vIBSUF");
    if (const J* r = object(*x, "gIBSMun")) rateGroup(*r, it::gIBSMunFields(), v.gIBSMun, "pIBSMun", "vIBSMun");
    if (const J* r = object(*x, "gCBS")) rateGroup(*r, it::gCBSFields(), v.gCBS, "pCBS", "vCBS");
    if (const J* r = object(*x, "gTribRegular")) all(*r, it::gTribRegularFields(), v.gTribRegular);
    if (const J* r = object(*x, "gTribCompraGov")) all(*r, it::gTribCompraGovFields(), v.gTribCompraGov);
  }
  if (const J* x = object(g, "gIBSCBSMono")) {
    TgIBSCBSMono& m = t.gIBSCBSMono;
    if (const J* r = object(*x, "gMonoPadrao")) all(*r, it::gMonoPadraoFields(), m.gMonoPadrao);
    if (const J* r = object(*x, "gMonoReten")) all(*r, it::gMonoRetenFields(), m.gMonoReten);
    if (const J* r = object(*x, "gMonoRet")) all(*r, it::gMonoRetFields(), m.gMonoRet);
    if (const J* r = object(*x, "gMonoDif")) all(*r, it::gMonoDifFields(), m.gMonoDif);
    all(*x, it::gIBSCBSMonoFields(), m);
  }
  if (const J* x = object(g, "gTransfCred")) all(*x, it::gTransfCredFields(), t.gTransfCred);
  if (const J* x = object(g, "gCredPresIBSZFM")) all(*x, it::gCredPresIBSZFMFields(), t.gCredPresIBSZFM);
}

void Reader::total(const J& g) {
  TTotal& t = n_.Total;
  if (const J* x = object(g, "ICMSTot")) all(*x, it::icmsTotFields(), t.ICMSTot);
  if (const J* x = object(g, "ISSQNtot")) {
    all(*x, it::issqnTotFields(), t.ISSQNtot);
    if (!member(*x, "cRegTrib")) t.ISSQNtot.cRegTrib = TRegTribISSQN::RTISSNenhum;
  }
  if (const J* x = object(g, "retTrib")) all(*x, it::retTribFields(), t.retTrib);
  if (const J* x = object(g, "ISTot")) read(*x, it::totalFields(), t, "vIS");
  if (const J* x = object(g, "IBSCBSTot")) {
    TIBSCBSTot& b = t.IBSCBSTot;
    read(*x, it::totalFields(), t, "vBCIBSCBS");
    if (const J* i = object(*x, "gIBS")) {
      if (const J* u = object(*i, "gIBSUFTot")) all(*u, it::gIBSUFTotFields(), b.gIBS.gIBSUFTot);
      if (const J* m = object(*i, "gIBSMunTot")) all(*m, it::gIBSMunTotFields(), b.gIBS.gIBSMunTot);
      all(*i, it::gIBSTotFields(), b.gIBS);
    }
    if (const J* c = object(*x, "gCBS")) all(*c, it::gCBSTotFields(), b.gCBS);
    if (const J* m = object(*x, "gMono")) all(*m, it::gMonoFields(), b.gMono);
  }
  read(g, it::totalFields(), t, "vNFTot");
}

void Reader::transp(const J& g) {
  TTransp& t = n_.Transp;
  all(g, it::transpFields(), t);
  if (const J* x = object(g, "transporta")) {
    document(*x, t.Transporta.CNPJCPF);
    all(*x, it::transportaFields(), t.Transporta, {"CNPJCPF"});
  }
  if (const J* x = object(g, "retTransp")) all(*x, it::retTranspFields(), t.retTransp);
  if (const J* x = object(g, "veicTransp")) all(*x, it::veicTranspFields(), t.veicTransp);
  t.Reboque.Clear();
  tableList(g, "transp", "reboque", 5, t.Reboque, it::reboqueFields());
  t.Vol.Clear();
  each(g, "transp", "vol", 5000, t.Vol, [](const J& o, TVolCollectionItem& v) {
    all(o, it::volFields(), v);
    v.Lacres.Clear();
    each(o, "vol", "lacres", 5000, v.Lacres, [](const J& l, TLacresCollectionItem& s) { s.nLacre = text(l, "nLacre"); });
  });
}

void Reader::closing(const J& inf) {
  if (const J* c = object(inf, "cobr")) {
    if (const J* f = object(*c, "fat")) all(*f, it::fatFields(), n_.Cobr.Fat);
    n_.Cobr.Dup.Clear();
    tableList(*c, "cobr", "dup", 120, n_.Cobr.Dup, it::dupFields());
  }
  if (const J* p = object(inf, "pag")) {
    n_.pag.Clear();
    n_.pag.vTroco = money(*p, "vTroco");
    each(*p, "pag", "detPag", 100, n_.pag, [](const J& o, TpagCollectionItem& e) {
      const auto& t = it::pagFields();
      for (const char* k : {"indPag", "tPag", "xPag", "vPag", "dPag", "CNPJPag", "UFPag"}) read(o, t, e, k);
      if (const J* card = object(o, "card"))
        for (const char* k : {"tpIntegra", "CNPJ", "tBand", "cAut", "CNPJReceb", "idTermPag"}) read(*card, t, e, k);
    });
  }
  if (const J* x = object(inf, "infIntermed")) all(*x, it::infIntermedFields(), n_.infIntermed);
  if (const J* x = object(inf, "infAdic")) {
    TInfAdic& a = n_.InfAdic;
    all(*x, it::infAdicFields(), a);
    tableList(*x, "infAdic", "obsCont", 10, a.obsCont, it::obsContFields());
    tableList(*x, "infAdic", "obsFisco", 10, a.obsFisco, it::obsFiscoFields());
    a.procRef.Clear();
    tableList(*x, "infAdic", "procRef", 100, a.procRef, it::procRefFields());
  }
  if (const J* x = object(inf, "exporta")) all(*x, it::exportaFields(), n_.exporta);
  if (const J* x = object(inf, "compra")) all(*x, it::compraFields(), n_.compra);
  if (const J* x = object(inf, "cana")) {
    all(*x, it::canaFields(), n_.cana);
    n_.cana.fordia.Clear();
    tableList(*x, "cana", "forDia", 31, n_.cana.fordia, it::forDiaFields());
    n_.cana.deduc.Clear();
    tableList(*x, "cana", "deduc", 10, n_.cana.deduc, it::deducFields());
  }
  if (const J* x = object(inf, "infRespTec")) all(*x, it::infRespTecFields(), n_.infRespTec);
  if (const J* x = object(inf, "agropecuario")) {
    tableList(*x, "agropecuario", "defensivo", 20, n_.agropecuario.defensivo, it::defensivoFields());
    if (const J* gt = object(*x, "guiaTransito")) all(*gt, it::guiaTransitoFields(), n_.agropecuario.guiaTransito);
  }
}

// Whether a number past the range of a double is too large (rather than too close to
// zero, which reads as zero): its decimal magnitude, digits before the point less the
// zeros after it, plus its exponent.
bool grandeDemais(std::string_view n) {
  std::size_t i = n.empty() || n[0] != '-' ? 0 : 1;
  long long magnitude = 0;
  while (i < n.size() && n[i] == '0') ++i;
  for (; i < n.size() && std::isdigit(static_cast<unsigned char>(n[i])); ++i) ++magnitude;
  if (i < n.size() && n[i] == '.') {
    ++i;
    if (magnitude == 0)
      for (; i < n.size() && n[i] == '0'; ++i) --magnitude;
    while (i < n.size() && std::isdigit(static_cast<unsigned char>(n[i]))) ++i;
  }
  long long expoente = 0;
  if (i < n.size() && (n[i] == 'e' || n[i] == 'E')) {
    ++i;
    const bool negativo = i < n.size() && n[i] == '-';
    if (i < n.size() && (n[i] == '-' || n[i] == '+')) ++i;
    for (; i < n.size() && std::isdigit(static_cast<unsigned char>(n[i])); ++i)
      if (expoente < 100000) expoente = expoente * 10 + (n[i] - '0');
    if (negativo) expoente = -expoente;
  }
  return magnitude + expoente > 0;
}

// Before parsing, the text is walked once for what the parser would take badly or
// tell in its own words: groups nested past any document's depth, and numbers past
// the range of a double. Either refuses the text at its position (counted from 1).
void conferirAninhamentoENumeros(const std::string& t) {
  int depth = 0;
  for (std::size_t i = 0; i < t.size(); ++i) {
    const char c = t[i];
    if (c == '"') {
      for (++i; i < t.size() && t[i] != '"'; ++i)
        if (t[i] == '\\') ++i;
    } else if (c == '{' || c == '[') {
      if (++depth > kMaxDepth)
        throw EZAZiException("Objeto JSON incorreto ou inválido na posição " + std::to_string(i + 1) +
                             ": grupos aninhados demais.");
    } else if (c == '}' || c == ']') {
      --depth;
    } else if (c == '-' || (c >= '0' && c <= '9')) {
      std::size_t j = i;
      while (j < t.size() && (std::isdigit(static_cast<unsigned char>(t[j])) || t[j] == '-' || t[j] == '+' ||
                              t[j] == '.' || t[j] == 'e' || t[j] == 'E'))
        ++j;
      double v = 0;
      if (std::from_chars(t.data() + i, t.data() + j, v).ec == std::errc::result_out_of_range &&
          grandeDemais(std::string_view(t).substr(i, j - i)))
        throw EZAZiException("Objeto JSON incorreto ou inválido na posição " + std::to_string(i + 1) +
                             ": número fora do intervalo.");
      i = j - 1;
    }
  }
}

void parseAndRead(TNFe& n, const std::string& input) {
  if (input.size() > kMaxText) throw EZAZiException("Texto JSON grande demais.");
  std::string t = core::trimControl(input);
  bool framed = t.size() >= 2 && ((t.front() == '{' && t.back() == '}') || (t.front() == '[' && t.back() == ']'));
  if (!framed) throw EZAZiException("String JSON informada não é válida");
  conferirAninhamentoENumeros(t);
  J root;
  try {
    leitura::ChavesUnicasJson chaves;
    root = J::parse(t, [&chaves](int depth, J::parse_event_t evento, J& lido) {
      if (depth > kMaxDepth) throw EZAZiException("Objeto JSON incorreto ou inválido");
      chaves(depth, evento, lido);
      return true;
    });
  } catch (const J::parse_error& e) {
    // The parser's own text is not the person's: the place is told in ours.
    throw EZAZiException("Objeto JSON incorreto ou inválido na posição " + std::to_string(e.byte) + ".");
  } catch (const J::exception&) {
    throw EZAZiException("Objeto JSON incorreto ou inválido");
  }
  if (root.is_discarded() || root.is_null()) throw EZAZiException("Objeto JSON incorreto ou inválido");
  // Read into a copy, taken only when the whole text fits the layout: a refused text
  // leaves the document as it was.
  TNFe lido = n;
  Reader(lido).run(root);
  n = std::move(lido);
}

}  // namespace

namespace {

// The text names a file when it is short and looks like none of the texts the
// component reads: no XML, no INI section with its keys, no JSON object or list.
bool nomeDeArquivo(const std::string& s) {
  if (s.size() >= 255) return false;
  if (std::size_t lt = s.find('<'); lt != std::string::npos && s.find('>', lt) != std::string::npos) return false;
  if (std::size_t ab = s.find('['); ab != std::string::npos && s.find(']', ab) != std::string::npos &&
                                    s.find('=') != std::string::npos)
    return false;
  std::string t = core::trimControl(s);
  return !(t.size() >= 2 && ((t.front() == '{' && t.back() == '}') || (t.front() == '[' && t.back() == ']')));
}

}  // namespace

bool TNFeJSONReader::LerJSON(const std::string& jsonText) {
  if (!nomeDeArquivo(jsonText)) {
    parseAndRead(NFe, jsonText);
    return true;
  }
  // A name of a file that does not exist reads as an empty text, which is no JSON.
  std::error_code ec;
  std::string texto;
  if (!jsonText.empty() && std::filesystem::is_regular_file(jsonText, ec))
    texto = it::readTextFile(jsonText, kMaxText, "Texto JSON grande demais.");
  parseAndRead(NFe, texto);
  return true;
}

bool TNFeJSONReader::LerJSONArquivo(const std::filesystem::path& file) {
  parseAndRead(NFe, it::readTextFile(file, kMaxText, "Texto JSON grande demais."));
  return true;
}

}  // namespace orvane::dfe::nfe
