// The NF-e JSON writer: the groups in the layout's order, each from its field table,
// with the group conditions and sub-objects of the layout.
#include "dfe/nfe/interchange/jsonwriter.h"

#include <initializer_list>
#include <type_traits>
#include <nlohmann/json.hpp>

#include "core/text.h"
#include "dfe/nfe/interchange/fields.h"
#include "dfe/nfe/interchange/json_values.h"

namespace orvane::dfe::nfe {

namespace it = interchange;
namespace js = interchange::json;
using J = nlohmann::ordered_json;
using Names = std::initializer_list<std::string_view>;

namespace {

// A text that trimControl reduces to nothing counts as absent, so a member holding only such
// characters does not open an optional group.
bool filled(const std::string& s) { return !core::trimControl(s).empty(); }
// nz lets a negative amount through and pos does not: for -1.00, nz is true and pos is false. A
// group guarded by one behaves differently if moved to the other.
bool nz(dec4 v) { return !v.isZero(); }
bool pos(dec4 v) { return v.raw() > 0; }

// The compact text: members in insertion order, numbers and strings in the layout's
// own forms.
void render(const J& v, std::string& out) {
  // Walks the tree depth first and appends to one shared buffer, so a nested group is written in
  // place without building partial strings. The library's own dump is not used because numbers and
  // strings must go through js::number and js::quoted.
  switch (v.type()) {
    case J::value_t::object: {
      out += '{';
      bool first = true;
      // The iterator hides the namespace alias of the same name inside this loop. ordered_json
      // iterates in insertion order, so the order in which the Writer adds members is the order of
      // the text.
      for (auto it = v.begin(); it != v.end(); ++it) {
        if (!first) out += ',';
        first = false;
        out += js::quoted(it.key());
        out += ':';
        render(*it, out);
      }
      out += '}';
      break;
    }
    case J::value_t::array: {
      out += '[';
      bool first = true;
      for (const auto& e : v) {
        if (!first) out += ',';
        first = false;
        render(e, out);
      }
      out += ']';
      break;
    }
    case J::value_t::string:
      out += js::quoted(v.get_ref<const std::string&>());
      break;
    case J::value_t::number_integer:
      out += std::to_string(v.get<std::int64_t>());
      break;
    case J::value_t::number_unsigned:
      out += std::to_string(v.get<std::uint64_t>());
      break;
    // Amounts arrive here as doubles, both from Float fields and from Dec4 fields that value()
    // converted, so js::number alone decides how they look.
    case J::value_t::number_float:
      out += js::number(v.get<double>());
      break;
    case J::value_t::boolean:
      out += v.get<bool>() ? "true" : "false";
      break;
    // Null lands here, as does any type without a case above, so the text stays well formed.
    default:
      out += "null";
  }
}

// Turns one field of an object into a JSON value through the accessor that matches the field's
// kind. The accessor and the kind must agree, since the switch picks the accessor from the kind
// alone.
template <class T>
J value(const it::Field<T>& f, const T& o) {
  const it::Member<T>& m = f.member;
  // The two date flags are tested before the kind because they override it: a field flagged
  // JsonDate is written as a date even when its kind is DateTime.
  if (f.has(it::JsonDate)) return js::date(m.date(o));
  if (f.has(it::JsonDateTime)) return js::dateTime(m.date(o));
  switch (f.kind()) {
    case it::Kind::Text:
      return m.text(o);
    case it::Kind::Int:
      return m.integer(o);
    case it::Kind::Dec4:
      return m.money(o).toDouble();
    case it::Kind::Float:
      return m.number(o);
    case it::Kind::Date:
      return js::date(m.date(o));
    case it::Kind::DateTime:
    case it::Kind::DateTimeFull:
      return js::dateTime(m.date(o));
    case it::Kind::Code:
      return m.getCode(o);
  }
  // Reached only by a kind without a case in the switch; the member is then written as null rather
  // than dropped.
  return nullptr;
}

// Looks the field up by its table name but writes it under jsonKey(), which may differ. Assigning
// a key that is already there replaces the value and keeps its first position, so a repeated name
// does not produce a second member.
template <class T>
void put(J& j, const it::Table<T>& t, const T& o, std::string_view name) {
  const auto& f = t[name];
  j[std::string(f.jsonKey())] = value(f, o);
}

// The listed fields, in that order.
template <class T>
void put(J& j, const it::Table<T>& t, const T& o, Names names) {
  // The sequence of names is the sequence of members in the text. Reordering a caller's list
  // changes the output even though the same fields are written.
  for (std::string_view n : names) put(j, t, o, n);
}

// Every field the layout carries, in the table's order, except those named.
template <class T>
J all(const it::Table<T>& t, const T& o, Names except = {}) {
  // The result holds the flat fields of the table only. Callers add nested objects and lists
  // afterwards, so those follow the flat fields unless the caller builds the object first and
  // merges this one in with update.
  J j = J::object();
  for (const auto& f : t) {
    if (f.has(it::NoJson)) continue;
    bool skip = false;
    // The exceptions are compared with the table name, not with the JSON key, so a caller must
    // pass "CNPJCPF" and not "CNPJ".
    for (std::string_view e : except) skip = skip || e == f.name;
    if (!skip) j[std::string(f.jsonKey())] = value(f, o);
  }
  return j;
}

// 14 characters "CNPJ", 11 "CPF", any other length neither.
void document(J& j, const std::string& number) {
  // No single length meets both tests, so at most one member is added. For an empty number the
  // object is left untouched, and a caller that needs a member in that case adds it itself.
  if (number.size() == 14) j["CNPJ"] = number;
  if (number.size() == 11) j["CPF"] = number;
}

// Builds the array first and attaches it last, so an empty list leaves no key at all instead of an
// empty array. The element callback receives the array and does its own push_back, which lets it
// shape each entry freely.
template <class L, class F>
void list(J& parent, const char* key, const L& items, F&& element) {
  if (items.empty()) return;
  J a = J::array();
  for (const auto& i : items) element(a, i);
  parent[key] = std::move(a);
}

// The row type is taken from the table, and the items must be of that type. It suits lists whose
// rows are flat; a row with nested groups needs list() and its own callback.
template <class L, class T>
void tableList(J& parent, const char* key, const L& items, const it::Table<T>& t) {
  list(parent, key, items, [&](J& a, const T& i) { a.push_back(all(t, i)); });
}

// Reads the document through a reference and changes nothing in it, so the document must outlive
// the Writer. Methods returning J build one group for the caller to attach; parties and closing
// take the infNFe object instead, because they add several members, some only under a condition.
class Writer {
 public:
  explicit Writer(const TNFe& n) : n_(n) {}
  std::string run();

 private:
  J ide();
  void parties(J& inf);
  J det(const TDetCollectionItem& d);
  J prod(const TProd& p);
  J imposto(const TImposto& t);
  J icms(const TICMS& i);
  J ibscbs(const TIBSCBS& g);
  J total();
  J transp();
  void closing(J& inf);

  const TNFe& n_;
};

// Builds the whole tree first and renders it once at the end. The calls run in the order the
// groups must appear, so a new group has to be inserted at its place here, not appended at the
// end.
std::string Writer::run() {
  J inf = J::object();
  inf["Id"] = n_.infNFe.ID;
  // The version goes out as text with a comma, because formatDouble yields a string; it is quoted
  // in the result, unlike the amounts.
  inf["versao"] = core::formatDouble(n_.infNFe.Versao, ',');
  inf["ide"] = ide();
  parties(inf);
  list(inf, "det", n_.Det, [&](J& a, const TDetCollectionItem& d) { a.push_back(det(d)); });
  inf["total"] = total();
  inf["transp"] = transp();
  closing(inf);
  J nfe = J::object();
  nfe["infNFe"] = std::move(inf);
  // The supplement is a sibling of infNFe, not a member of it, and depends on the QR code alone:
  // its other fields are not written without one.
  if (filled(n_.infNFeSupl.qrCode)) nfe["infNFeSupl"] = all(it::infNFeSuplFields(), n_.infNFeSupl);
  J root = J::object();
  root["NFe"] = std::move(nfe);
  std::string out;
  render(root, out);
  return out;
}

// The identification fields are listed by name rather than taken with all(), which fixes their
// order here independently of the table.
J Writer::ide() {
  const TIde& e = n_.Ide;
  J j = J::object();
  put(j, it::ideFields(), e,
      {"cUF", "cNF", "natOp", "indPag", "modelo", "serie", "nNF", "dEmi", "dSaiEnt", "tpNF", "idDest", "cMunFG",
       "cMunFGIBS", "tpImp", "tpEmis", "cDV", "tpAmb", "finNFe", "tpNFDebito", "tpNFCredito", "indFinal", "indPres",
       "indIntermed", "procEmi", "verProc", "dhCont", "xJust"});
  if (!e.NFref.empty()) {
    J a = J::array();
    // Each reference gives at most one entry, of the first kind found filled in the order of these
    // tests. One that carries both refNFe and refCTe is written as refNFe, and one with no kind
    // filled adds nothing.
    for (const auto& r : e.NFref) {
      if (filled(r.refNFe)) {
        // The double braces matter: nlohmann reads a list of name and value pairs as an object,
        // giving {"refNFe": "..."}, while a single pair of braces would mean a two-element array.
        a.push_back({{"refNFe", r.refNFe}});
      } else if (filled(r.refNFeSig)) {
        a.push_back({{"refNFeSig", r.refNFeSig}});
      } else if (filled(r.refCTe)) {
        a.push_back({{"refCTe", r.refCTe}});
      } else if (r.RefNF.nNF >= 1 && r.RefNF.cUF >= 1) {
        const TRefNF& f = r.RefNF;
        J o = J::object();
        o["AAMM"] = f.AAMM, o["CNPJ"] = f.CNPJ, o["cUF"] = f.cUF, o["modelo"] = f.modelo, o["nNF"] = f.nNF,
        o["serie"] = f.serie;
        a.push_back({{"refNF", std::move(o)}});
      } else if (r.RefNFP.nNF >= 1 && r.RefNFP.cUF >= 1) {
        const TRefNFP& f = r.RefNFP;
        J o = J::object();
        o["nNF"] = f.nNF, o["modelo"] = f.modelo, o["cUF"] = f.cUF, o["AAMM"] = f.AAMM, o["CNPJCPF"] = f.CNPJCPF,
        o["IE"] = f.IE, o["serie"] = f.serie;
        a.push_back({{"refNFP", std::move(o)}});
      } else if (filled(r.RefECF.nECF)) {
        J o = J::object();
        o["modelo"] = ECFModRefToStr(r.RefECF.modelo), o["nCOO"] = r.RefECF.nCOO, o["nECF"] = r.RefECF.nECF;
        a.push_back({{"refECF", std::move(o)}});
      }
    }
    j["NFref"] = std::move(a);
  }
  if (e.gCompraGov.tpEnteGov != TtpEnteGov::tcgNenhum) j["gCompraGov"] = all(it::compraGovFields(), e.gCompraGov);
  // Entries here are the bare refNFe values, not objects with a member of that name as in NFref.
  list(j, "gPagAntecipado", e.gPagAntecipado, [](J& a, const auto& g) { a.push_back(g.refNFe); });
  return j;
}

void Writer::parties(J& inf) {
  const TEmit& e = n_.Emit;
  J emit = J::object();
  // The document number goes in before the table's fields so that CNPJ or CPF leads the object.
  // CNPJCPF is then excluded from the table pass, otherwise the same number would appear twice.
  // The recipient, the places and the carrier follow the same pattern.
  document(emit, e.CNPJCPF);
  emit.update(all(it::emitFields(), e, {"CNPJCPF"}));
  emit["enderEmit"] = all(it::enderEmitFields(), e.EnderEmit);
  inf["emit"] = std::move(emit);
  if (filled(n_.Avulsa.CNPJ)) inf["avulsa"] = all(it::avulsaFields(), n_.Avulsa);
  // The recipient by its name or its document: a consumer of an NFC-e is often given by
  // the CPF alone.
  const TDest& d = n_.Dest;
  if (filled(d.xNome) || filled(d.CNPJCPF) || filled(d.idEstrangeiro)) {
    J dest = J::object();
    document(dest, d.CNPJCPF);
    dest.update(all(it::destFields(), d, {"CNPJCPF"}));
    dest["enderDest"] = all(it::enderDestFields(), d.EnderDest);
    inf["dest"] = std::move(dest);
  }
  // A place by its street or its document, as the INI layout keeps it.
  auto local = [&](const char* key, const TRetirada& l) {
    if (!filled(l.xLgr) && !filled(l.CNPJCPF)) return;
    J j = J::object();
    // A place known by its street alone still gets an empty CNPJ member; document() would add none
    // for an empty number.
    if (l.CNPJCPF.empty())
      j["CNPJ"] = "";
    else
      document(j, l.CNPJCPF);
    j.update(all(it::localFields(), l, {"CNPJCPF"}));
    inf[key] = std::move(j);
  };
  local("retirada", n_.Retirada);
  local("entrega", n_.Entrega);
  // Each authorised party becomes an object holding just its document member.
  list(inf, "autXML", n_.autXML, [](J& a, const TautXMLCollectionItem& x) {
    J o = J::object();
    document(o, x.CNPJCPF);
    a.push_back(std::move(o));
  });
}

// The item number comes from the product record, not from the position in the list, so the list
// order and nItem are independent.
J Writer::det(const TDetCollectionItem& d) {
  J j = J::object();
  j["nItem"] = d.Prod.nItem;
  j["prod"] = prod(d.Prod);
  j["imposto"] = imposto(d.Imposto);
  j["infAdProd"] = d.infAdProd;
  // The returned IPI amount is nested under the returned percentage: with pDevol at zero,
  // vIPIDevol is not written even if it has a value.
  if (pos(d.pDevol)) {
    J dev = J::object();
    dev["pDevol"] = d.pDevol.toDouble();
    if (pos(d.vIPIDevol)) dev["IPI"] = {{"vIPIDevol", d.vIPIDevol.toDouble()}};
    j["impostoDevol"] = std::move(dev);
  }
  // Either note is enough to open obsItem, and each is then written on its own condition.
  if (!d.obsCont.xCampo.empty() || !d.obsFisco.xCampo.empty()) {
    J obs = J::object();
    if (filled(d.obsCont.xCampo)) obs["obsCont"] = {{"xCampo", d.obsCont.xCampo}, {"xTexto", d.obsCont.xTexto}};
    if (filled(d.obsFisco.xCampo)) obs["obsFisco"] = {{"xCampo", d.obsFisco.xCampo}, {"xTexto", d.obsFisco.xTexto}};
    j["obsItem"] = std::move(obs);
  }
  if (pos(d.vItem)) j["vItem"] = d.vItem.toDouble();
  if (filled(d.DFeReferenciado.chaveAcesso))
    j["DFeReferenciado"] = {{"chaveAcesso", d.DFeReferenciado.chaveAcesso}, {"nItem", d.DFeReferenciado.nItem}};
  return j;
}

// The product fields are split over several put calls because optional members sit between
// mandatory ones. Merging the calls would either lose the conditions or move those members.
J Writer::prod(const TProd& p) {
  const auto& t = it::prodFields();
  J j = J::object();
  put(j, t, p, {"cProd", "cEAN", "cBarra", "xProd", "NCM", "CEST"});
  // The "none" value of this enumeration means the member is left out, not written with an empty
  // code.
  if (p.indEscala != TpcnIndEscala::ieNenhum) put(j, t, p, "indEscala");
  put(j, t, p, {"CNPJFab", "cBenef"});
  // The item's class for the presumed IBS credit of the Manaus free-trade zone, where
  // it has one (the document carries it beside cBenef).
  if (p.tpCredPresIBSZFM != TTpCredPresIBSZFM::tcpNenhum) put(j, t, p, "tpCredPresIBSZFM");
  put(j, t, p,
      {"EXTIPI", "CFOP", "uCom", "qCom", "vUnCom", "vProd", "cEANTrib", "cBarraTrib", "uTrib",
       "qTrib", "vUnTrib", "vFrete", "vSeg", "vDesc", "vOutro", "IndTot", "xPed", "nItemPed", "nRECOPI", "nFCI",
       "indBemMovelUsado"});
  tableList(j, "gCred", p.CredPresumido, it::gCredFields());
  // Each code is wrapped in an object that repeats the key, giving {"NVE": [{"NVE": "..."}]}.
  list(j, "NVE", p.NVE, [](J& a, const TNVECollectionItem& v) { a.push_back({{"NVE", v.NVE}}); });
  list(j, "DI", p.DI, [](J& a, const TDICollectionItem& di) {
    const auto& dt = it::diFields();
    J o = J::object();
    put(o, dt, di, {"nDi", "dDi", "xLocDesemb", "UFDesemb", "dDesemb", "tpViaTransp", "vAFRMM", "tpIntermedio"});
    // The importer's document stands between tpIntermedio and UFTerceiro, which is why the
    // declaration's fields are written in two calls around it.
    document(o, di.CNPJ);
    put(o, dt, di, {"UFTerceiro", "cExportador"});
    tableList(o, "adi", di.adi, it::adiFields());
    a.push_back(std::move(o));
  });
  list(j, "detExport", p.detExport, [](J& a, const TdetExportCollectionItem& e) {
    // nDraw is written for each entry. The nested exportInd appears when at least one of its three
    // values is present, and leaves nDraw out since it is already on the outer object.
    J o = {{"nDraw", e.nDraw}};
    if (!e.nRE.empty() || !e.chNFe.empty() || pos(e.qExport))
      o["exportInd"] = all(it::detExportFields(), e, {"nDraw"});
    a.push_back(std::move(o));
  });
  tableList(j, "rastro", p.rastro, it::rastroFields());
  if (filled(p.veicProd.chassi)) j["veicProd"] = all(it::veicFields(), p.veicProd);
  // med is one object rather than an array and is taken from the first entry. The emptiness test
  // must come before the index.
  if (!p.med.empty()) j["med"] = all(it::medFields(), p.med[0]);
  tableList(j, "arma", p.arma, it::armaFields());
  const TComb& c = p.comb;
  // The product code opens the fuel group and each subgroup then depends on its own base or
  // number. With cProdANP at zero nothing of the group is written, even if CIDE or the pump data
  // are filled.
  if (c.cProdANP != 0) {
    J o = all(it::combFields(), c);
    if (nz(c.CIDE.qBCProd)) o["CIDE"] = all(it::cideFields(), c.CIDE);
    if (c.encerrante.nBico != 0) o["encerrante"] = all(it::encerranteFields(), c.encerrante);
    tableList(o, "origComb", c.origComb, it::origCombFields());
    if (nz(c.ICMS.vBCICMS)) o["ICMSComb"] = all(it::icmsCombFields(), c.ICMS);
    if (nz(c.ICMSInter.vBCICMSSTDest)) o["ICMSInter"] = all(it::icmsInterFields(), c.ICMSInter);
    if (nz(c.ICMSCons.vBCICMSSTCons)) o["ICMSCons"] = all(it::icmsConsFields(), c.ICMSCons);
    j["comb"] = std::move(o);
  }
  return j;
}

J Writer::imposto(const TImposto& t) {
  J j = J::object();
  // The approximate tax total is written for every item, zero included.
  j["vTotTrib"] = t.vTotTrib.toDouble();
  // Either code is enough to write the group. Which of the two is actually used is settled inside
  // icms(), mainly by the issuer's tax regime.
  if (t.ICMS.CST != TCSTIcms::cstVazio || t.ICMS.CSOSN != TCSOSNIcms::csosnVazio) j["ICMS"] = icms(t.ICMS);
  // As in the XML, the partition rate alone calls for the group: an exempt item of a sale
  // to a consumer of another state has it with a zero base, and without it is refused.
  if (nz(t.ICMSUFDest.vBCUFDest) || t.ICMSUFDest.pICMSInterPart.raw() > 0)
    put(j["ICMSUFDest"] = J::object(), it::icmsUFDestFields(), t.ICMSUFDest,
        {"vBCUFDest", "vBCFCPUFDest", "pFCPUFDest", "pICMSUFDest", "pICMSInter", "pICMSInterPart", "vFCPUFDest",
         "vICMSUFDest", "vICMSUFRemet"});

  const TIPI& ipi = t.IPI;
  // The IPI object is attached whatever the CST, so its four general fields appear even when
  // neither IPITrib nor IPINT follows.
  J ij = J::object();
  put(ij, it::ipiFields(), ipi, {"CNPJProd", "cSelo", "qSelo", "cEnq"});
  std::string ipiCst = CSTIPIToStr(ipi.CST);
  auto in = [](const std::string& code, Names codes) {
    for (std::string_view c : codes)
      if (code == c) return true;
    return false;
  };
  // These four codes carry amounts in IPITrib; any other non-empty code goes to IPINT with the
  // code alone.
  if (in(ipiCst, {"00", "49", "50", "99"})) {
    J trib = J::object();
    put(trib, it::ipiFields(), ipi, "CST");
    // Chooses between percentage and quantity taxation. With qUnid 10 and vUnid 0.50 the sum is
    // 10.50, so the quantity pair is written; with both at zero, vBC and pIPI are.
    if ((ipi.qUnid + ipi.vUnid).raw() <= 0)
      put(trib, it::ipiFields(), ipi, {"vBC", "pIPI"});
    else
      put(trib, it::ipiFields(), ipi, {"qUnid", "vUnid"});
    put(trib, it::ipiFields(), ipi, "vIPI");
    ij["IPITrib"] = std::move(trib);
  } else if (!ipiCst.empty()) {
    ij["IPINT"] = {{"CST", ipiCst}};
  }
  j["IPI"] = std::move(ij);
  // By any of its amounts: customs expenses or IOF on a zero base are not lost.
  if (nz(t.II.vBc) || nz(t.II.vDespAdu) || nz(t.II.vII) || nz(t.II.vIOF)) j["II"] = all(it::iiFields(), t.II);

  // PIS and COFINS: one sub-object chosen by the CST.
  auto contribution = [&](const char* tax, const std::string& cst, const auto& table, const auto& g) {
    constexpr bool cofins = std::is_same_v<std::decay_t<decltype(g)>, TCOFINS>;
    J o = J::object();
    std::string rate = std::string("p") + tax, value = std::string("v") + tax;
    // atoi gives 0 for an empty code, which matches no range below. The sub-object is then dropped
    // and an empty object is returned, so PIS and COFINS are present in every item.
    int code = std::atoi(cst.c_str());
    J sub = J::object();
    put(sub, table, g, "CST");
    std::string name;
    if (cst == "01" || cst == "02") {
      name = "Aliq";
      // rate and value are strings local to this call; the views over them are valid because put
      // finishes before they go out of scope.
      put(sub, table, g, {std::string_view("vBC"), std::string_view(rate), std::string_view(value)});
    } else if (cst == "03") {
      name = "Qtde";
      put(sub, table, g, {std::string_view("qBCProd"), std::string_view("vAliqProd"), std::string_view(value)});
    } else if (code >= 4 && code <= 9) {
      name = "NT";
    } else if (code >= 49 && code <= 99) {
      name = "Outr";
      // The choice must be made at compile time, because vCOFINS exists only in the COFINS record
      // and the other branch would not compile for PIS.
      if constexpr (!cofins) {
        put(sub, table, g, {std::string_view("vBC"), std::string_view(rate), std::string_view(value)});
      } else {
        // For COFINS the two parts are independent. With a base of 100.00 and an amount of 7.60
        // both lines write, so the percentage pair is followed by the quantity pair and vCOFINS.
        if (pos(g.vBC)) put(sub, table, g, {std::string_view("vBC"), std::string_view(rate)});
        if (pos(g.vCOFINS)) put(sub, table, g, {"qBCProd", "vAliqProd", "vCOFINS"});
      }
    }
    if (!name.empty()) o[tax + name] = std::move(sub);
    return o;
  };
  j["PIS"] = contribution("PIS", CSTPISToStr(t.PIS.CST), it::pisFields(), t.PIS);
  // Shared by PISST and COFINSST. The base and rate names are parameters because the two tables
  // spell them differently: vBc and pPis against vBC and pCOFINS.
  auto st = [&](const auto& table, const auto& g, dec4 base, dec4 rate, dec4 qty, const char* baseName,
                const char* rateName, const char* value, const char* indName, const std::string& ind) {
    // A null result means "no group"; the callers test is_null() before attaching, so no null
    // member reaches the text.
    if (!nz(base) && !nz(qty)) return J();
    J o = J::object();
    // The base is looked at together with the rate: base 0, rate 0 and quantity 5 give qBCProd and
    // vAliqProd, while a base of 100.00 gives the percentage pair. The amount follows in both
    // forms.
    if ((base + rate).raw() <= 0)
      put(o, table, g, {"qBCProd", "vAliqProd"});
    else
      put(o, table, g, {std::string_view(baseName), std::string_view(rateName)});
    put(o, table, g, value);
    if (!ind.empty()) o[indName] = ind;
    return o;
  };
  J pisst = st(it::pisstFields(), t.PISST, t.PISST.vBc, t.PISST.pPis, t.PISST.qBCProd, "vBc", "pPis", "vPIS",
               "indSomaPISST", indSomaPISSTToStr(t.PISST.indSomaPISST));
  if (!pisst.is_null()) j["PISST"] = std::move(pisst);
  j["COFINS"] = contribution("COFINS", CSTCOFINSToStr(t.COFINS.CST), it::cofinsFields(), t.COFINS);
  J cofinsst = st(it::cofinsstFields(), t.COFINSST, t.COFINSST.vBC, t.COFINSST.pCOFINS, t.COFINSST.qBCProd, "vBC",
                  "pCOFINS", "vCOFINS", "indSomaCOFINSST", indSomaCOFINSSTToStr(t.COFINSST.indSomaCOFINSST));
  if (!cofinsst.is_null()) j["COFINSST"] = std::move(cofinsst);
  // A service item is one by its service code, whatever its base (see the INI writer).
  if (nz(t.ISSQN.vBC) || !core::trimControl(t.ISSQN.cListServ).empty())
    j["ISSQN"] = all(it::issqnFields(), t.ISSQN);
  if (t.ISel.vBCIS != 0) j["IS"] = all(it::isFields(), t.ISel);
  // The CST alone decides whether the group exists; ibscbs() then decides which subgroup goes with
  // it.
  if (t.IBSCBS.CST != TCSTIBSCBS::cstNenhum) j["IBSCBS"] = ibscbs(t.IBSCBS);
  return j;
}

// Writes one sub-object whose key names the tax situation. The origin comes first, then the CST or
// CSOSN, then the members that situation calls for. The small lambdas below write into g at once,
// so the order of the calls is the order of the members.
J Writer::icms(const TICMS& i) {
  const auto& t = it::icmsFields();
  J g = J::object();
  put(g, t, i, "orig");
  auto m = [&](Names names) { put(g, t, i, names); };
  // Reads each name through the money accessor, so only amount or rate fields belong in its list.
  // Lists that contain a code, such as deson with motDesICMS or st with modBCST, are therefore
  // tested through a separate guard name.
  auto any = [&](Names names) {
    for (std::string_view n : names)
      if (pos(t[n].member.money(i))) return true;
    return false;
  };
  // Tests one field and writes a possibly different list: when("vBCFCP", fcp) writes base, rate
  // and amount once the base is above zero.
  auto when = [&](std::string_view guard, Names names) {
    if (any({guard})) m(names);
  };
  // Tests every field of the list and, if one is above zero, writes them all, zeros included:
  // vICMSSTRet at 12.00 with a zero vBCSTRet still brings the four members of stRet.
  auto anyOf = [&](Names names) {
    if (any(names)) m(names);
  };
  // The arrays behind these named lists live until icms() returns, so passing the lists to the
  // lambdas by value is enough; they must not be kept beyond the call.
  const Names deson{"vICMSDeson", "motDesICMS", "indDeduzDeson"};
  const Names st{"modBCST", "pMVAST", "pRedBCST", "vBCST", "pICMSST", "vICMSST"};
  const Names fcp{"vBCFCP", "pFCP", "vFCP"};
  const Names fcpst{"vBCFCPST", "pFCPST", "vFCPST"};
  const Names fcpstRet{"vBCFCPSTRet", "pFCPSTRet", "vFCPSTRet"};
  const Names efet{"pRedBCEfet", "vBCEfet", "pICMSEfet", "vICMSEfet"};
  const Names stRet{"vBCSTRet", "pST", "vICMSSubstituto", "vICMSSTRet"};
  using C = TCSTIcms;
  std::string name;
  TpcnCRT crt = n_.Emit.CRT;
  // The four single-phase fuel codes 02, 15, 53 and 61 use the CST form under any regime. For the
  // others the regime decides: normal and Simples above the revenue limit use the CST, the rest
  // the CSOSN.
  if (i.CST == C::cst02 || i.CST == C::cst15 || i.CST == C::cst53 || i.CST == C::cst61 ||
      crt == TpcnCRT::crtSimplesExcessoReceita || crt == TpcnCRT::crtRegimeNormal) {
    put(g, t, i, "CST");
    switch (i.CST) {
      case C::cst00:
        // The comma operator runs its operands from left to right, so these chains write their
        // members strictly in the order shown.
        name = "ICMS00", m({"modBC", "vBC", "pICMS", "vICMS"}), when("pFCP", {"pFCP", "vFCP"});
        break;
      case C::cst10:
        name = "ICMS10", m({"modBC", "vBC", "pICMS", "vICMS"}), when("vBCFCP", fcp), m(st), when("vBCFCPST", fcpst),
        m({"vICMSSTDeson", "motDesICMSST"});
        break;
      case C::cst20:
        name = "ICMS20", m({"modBC", "pRedBC", "vBC", "pICMS", "vICMS"}), when("vBCFCP", fcp),
        when("vICMSDeson", deson);
        break;
      case C::cst30:
        name = "ICMS30", m(st), when("vBCFCPST", fcpst), when("vICMSDeson", deson);
        break;
      case C::cst40:
      case C::cst41:
      case C::cst50:
        // Codes 40, 41 and 50 share one object name; the CST member written above tells them
        // apart.
        name = "ICMS40", m(deson);
        break;
      case C::cst51:
        name = "ICMS51", m({"modBC", "pRedBC", "cBenefRBC", "vBC", "pICMS", "vICMSOp", "pDif", "vICMSDif", "vICMS"}),
        when("vBCFCP", fcp), when("pFCPDif", {"pFCPDif", "vFCPDif", "vFCPEfet"});
        break;
      case C::cst60:
        name = "ICMS60", when("vBCSTRet", stRet), when("vBCFCPSTRet", fcpstRet), when("pRedBCEfet", efet);
        break;
      case C::cst70:
        name = "ICMS70", m({"modBC", "pRedBC", "vBC", "pICMS", "vICMS"}), when("vBCFCP", fcp), m(st),
        when("vBCFCPST", fcpst), when("vICMSDeson", deson), when("vICMSSTDeson", {"vICMSSTDeson", "motDesICMSST"});
        break;
      case C::cst90:
        name = "ICMS90";
        // Code 90 may carry own tax, substitution tax, both or neither, so each block depends on
        // its own base. The FCP members are nested in these conditions and do not appear without
        // the matching base.
        if (any({"vBC"})) m({"modBC", "pRedBC", "vBC", "pICMS", "vICMS"}), when("vBCFCP", fcp);
        if (any({"vBCST"})) m(st), when("vFCPST", fcpst);
        when("vICMSDeson", deson), when("vICMSSTDeson", {"vICMSSTDeson", "motDesICMSST"});
        break;
      case C::cstPart10:
      case C::cstPart90:
        name = "ICMSPart", m({"modBC", "vBC", "pRedBC", "pICMS", "vICMS"}), m(st), m({"pBCOp", "UFST"});
        break;
      case C::cstRep41:
      case C::cstRep60:
        // The retained and destination amounts are written even at zero, while the FCP and
        // effective-rate groups need at least one value.
        name = "ICMSST", m(stRet), anyOf(fcpstRet), m({"vBCSTDest", "vICMSSTDest"}), anyOf(efet);
        break;
      case C::cst02:
        name = "ICMS02", m({"qBCMono", "adRemICMS", "vICMSMono"});
        break;
      case C::cst15:
        name = "ICMS15", m({"qBCMono", "adRemICMS", "vICMSMono", "qBCMonoReten", "adRemICMSReten", "vICMSMonoReten"}),
        when("pRedAdRem", {"pRedAdRem", "motRedAdRem"});
        break;
      case C::cst53:
        name = "ICMS53", m({"qBCMono", "adRemICMS", "vICMSMonoOp", "pDif", "vICMSMonoDif", "vICMSMono"});
        break;
      case C::cst61:
        name = "ICMS61", m({"qBCMonoRet", "adRemICMSRet", "vICMSMonoRet"});
        break;
      default:
        break;
    }
  } else {
    put(g, t, i, "CSOSN");
    using S = TCSOSNIcms;
    switch (i.CSOSN) {
      case S::csosn101:
        name = "ICMSSN101", m({"pCredSN", "vCredICMSSN"});
        break;
      case S::csosn102:
      case S::csosn103:
      case S::csosn300:
      case S::csosn400:
        // These four codes add nothing beyond the origin and the CSOSN.
        name = "ICMSSN102";
        break;
      case S::csosn201:
        name = "ICMSSN201", m(st), anyOf(fcpst), m({"pCredSN", "vCredICMSSN"});
        break;
      case S::csosn202:
      case S::csosn203:
        name = "ICMSSN202", m(st), anyOf(fcpst);
        break;
      case S::csosn500:
        name = "ICMSSN500", anyOf(stRet), anyOf(fcpstRet), anyOf(efet);
        break;
      case S::csosn900:
        name = "ICMSSN900";
        // Here an amount without a base also opens the block, unlike code 90 above, which looks at
        // the base alone.
        if (any({"vBC", "vICMS"})) m({"modBC", "vBC", "pRedBC", "pICMS", "vICMS"});
        if (any({"vBCST", "vICMSST"})) m(st);
        anyOf(fcpst), when("pCredSN", {"pCredSN", "vCredICMSSN"});
        break;
      default:
        break;
    }
  }
  J o = J::object();
  o[name] = std::move(g);
  return o;
}

namespace {

// A state, municipal or federal rate group with its optional deferral, returned tax
// and reduction.
template <class T>
J rateGroup(const it::Table<T>& t, const T& g, std::string_view p, std::string_view v) {
  // The member order is rate, deferral, returned tax, reduction, amount, so the amount is written
  // last. p and v are the names of the rate and amount fields, for example pIBSUF and vIBSUF.
  J j = J::object();
  put(j, t, g, p);
  // The assignment returns a reference to the new member, so put fills the object in place inside
  // j. The deferral, return and reduction fields are looked up in the same table as the rate,
  // which must therefore hold them.
  if (g.gDif.pDif != 0) put(j["gDif"] = J::object(), t, g, {"pDif", "vDif"});
  if (g.gDevTrib.vDevTrib != 0) put(j["gDevTrib"] = J::object(), t, g, "vDevTrib");
  if (g.gRed.pRedAliq != 0) put(j["gRed"] = J::object(), t, g, {"pRedAliq", "pAliqEfet"});
  put(j, t, g, v);
  return j;
}

}  // namespace

// Writes the classification for every item with a CST, then at most one subgroup chosen by the
// code. A code that meets no branch leaves just CST and cClassTrib.
J Writer::ibscbs(const TIBSCBS& g) {
  J j = J::object();
  put(j, it::ibscbsFields(), g, {"CST", "cClassTrib"});
  std::string cst = CSTIBSCBSToStr(g.CST);
  bool m55 = n_.Ide.modelo == 55;
  const TgIBSCBS& v = g.gIBSCBS;
  // Code 550 needs model 55 as well, and the base must not be zero. The same item in a model 65
  // document fails this test and the later ones, so it gets no subgroup.
  if (((cst == "000" || cst == "200" || cst == "220" || cst == "510") || (cst == "550" && m55)) && v.vBC != 0) {
    // The flat fields go in first and the state, municipal and federal groups after them, each
    // only if its own rate is not zero.
    J o = all(it::gIBSCBSFields(), v);
    if (v.gIBSUF.pIBSUF != 0) o["gIBSUF"] = rateGroup(it::gIBSUFFields(), v.gIBSUF, "pIBSUF", "vIBSUF");
    if (v.gIBSMun.pIBSMun != 0) o["gIBSMun"] = rateGroup(it::gIBSMunFields(), v.gIBSMun, "pIBSMun", "vIBSMun");
    if (v.gCBS.pCBS != 0) o["gCBS"] = rateGroup(it::gCBSFields(), v.gCBS, "pCBS", "vCBS");
    if (v.gTribRegular.CSTReg != TCSTIBSCBS::cstNenhum)
      o["gTribRegular"] = all(it::gTribRegularFields(), v.gTribRegular);
    if (v.gTribCompraGov.pAliqIBSUF != 0) o["gTribCompraGov"] = all(it::gTribCompraGovFields(), v.gTribCompraGov);
    j["gIBSCBS"] = std::move(o);
  } else if (cst == "620") {
    const TgIBSCBSMono& m = g.gIBSCBSMono;
    // Each of the four flags is true when one of its group's rates or amounts is above zero, so a
    // group is written whole or not at all.
    bool padrao = m.gMonoPadrao.adRemIBS > 0 || m.gMonoPadrao.adRemCBS > 0 || m.gMonoPadrao.vIBSMono > 0 ||
                  m.gMonoPadrao.vCBSMono > 0;
    bool reten = m.gMonoReten.adRemIBSReten > 0 || m.gMonoReten.vIBSMonoReten > 0 || m.gMonoReten.adRemCBSReten > 0 ||
                 m.gMonoReten.vCBSMonoReten > 0;
    bool ret = m.gMonoRet.adRemIBSRet > 0 || m.gMonoRet.vIBSMonoRet > 0 || m.gMonoRet.adRemCBSRet > 0 ||
               m.gMonoRet.vCBSMonoRet > 0;
    bool dif = m.gMonoDif.pDifIBS > 0 || m.gMonoDif.vIBSMonoDif > 0 || m.gMonoDif.pDifCBS > 0 ||
               m.gMonoDif.vCBSMonoDif > 0;
    // An item total alone is enough to open the single-phase group, even when none of the four
    // parts is present.
    if (padrao || reten || ret || dif || m.vTotIBSMonoItem > 0 || m.vTotCBSMonoItem > 0) {
      J o = J::object();
      if (padrao) o["gMonoPadrao"] = all(it::gMonoPadraoFields(), m.gMonoPadrao);
      if (reten) o["gMonoReten"] = all(it::gMonoRetenFields(), m.gMonoReten);
      if (ret) o["gMonoRet"] = all(it::gMonoRetFields(), m.gMonoRet);
      if (dif) o["gMonoDif"] = all(it::gMonoDifFields(), m.gMonoDif);
      // Merged last so that the item totals follow the parts they sum up.
      o.update(all(it::gIBSCBSMonoFields(), m));
      j["gIBSCBSMono"] = std::move(o);
    }
  } else if (cst == "800" && m55) {
    if (g.gTransfCred.vIBS != 0 || g.gTransfCred.vCBS != 0) j["gTransfCred"] = all(it::gTransfCredFields(), g.gTransfCred);
  } else if (cst == "810" && m55 && g.gCredPresIBSZFM.tpCredPresIBSZFM != TTpCredPresIBSZFM::tcpNenhum) {
    if (g.gCredPresIBSZFM.vCredPresIBSZFM != 0)
      j["gCredPresIBSZFM"] = all(it::gCredPresIBSZFMFields(), g.gCredPresIBSZFM);
  }
  return j;
}

J Writer::total() {
  const TTotal& t = n_.Total;
  J j = J::object();
  // An adjustment or a complement of tax may total nothing and still carry its
  // ICMS amounts: the group goes whenever it holds a value.
  if (nz(t.ICMSTot.vNF) || !(t.ICMSTot == TICMSTot{}))
    put(j["ICMSTot"] = J::object(), it::icmsTotFields(), t.ICMSTot,
        {"vBC",          "vICMS",     "vICMSDeson", "vFCPUFDest", "vICMSUFDest", "vICMSUFRemet", "vFCP",
         "vBCST",        "vST",       "vFCPST",     "vFCPSTRet",  "qBCMono",     "vICMSMono",    "qBCMonoReten",
         "vICMSMonoReten", "qBCMonoRet", "vICMSMonoRet", "vProd",   "vFrete",      "vSeg",         "vDesc",
         "vII",          "vIPI",      "vIPIDevol",  "vPIS",       "vCOFINS",     "vOutro",       "vNF",
         "vTotTrib"});
  // The service regime is excluded when it is the "none" value, so no empty code is written for
  // it.
  if (nz(t.ISSQNtot.vServ))
    j["ISSQNtot"] = all(it::issqnTotFields(), t.ISSQNtot,
                        t.ISSQNtot.cRegTrib == TRegTribISSQN::RTISSNenhum ? Names{"cRegTrib"} : Names{});
  const TretTrib& r = t.retTrib;
  if (nz(r.vRetPIS) || nz(r.vRetCOFINS) || nz(r.vRetCSLL) || nz(r.vBCIRRF) || nz(r.vIRRF) || nz(r.vBCRetPrev) ||
      nz(r.vRetPrev))
    j["retTrib"] = all(it::retTribFields(), r);
  // The totals table is rooted at the whole TTotal, which is why t is passed here and not t.ISTot;
  // the same holds for vBCIBSCBS and vNFTot below.
  if (t.ISTot.vIS != 0) put(j["ISTot"] = J::object(), it::totalFields(), t, "vIS");
  const TIBSCBSTot& b = t.IBSCBSTot;
  // The base opens the whole group: the IBS, CBS and single-phase totals inside are looked at only
  // when it is not zero.
  if (b.vBCIBSCBS != 0) {
    J o = J::object();
    put(o, it::totalFields(), t, "vBCIBSCBS");
    if (b.gIBS.vIBS != 0) {
      J g = J::object();
      if (b.gIBS.gIBSUFTot.vIBSUF != 0) g["gIBSUFTot"] = all(it::gIBSUFTotFields(), b.gIBS.gIBSUFTot);
      if (b.gIBS.gIBSMunTot.vIBSMun != 0) g["gIBSMunTot"] = all(it::gIBSMunTotFields(), b.gIBS.gIBSMunTot);
      // The state and municipal totals are placed ahead of the IBS group's own fields, hence the
      // merge after them.
      g.update(all(it::gIBSTotFields(), b.gIBS));
      o["gIBS"] = std::move(g);
    }
    if (b.gCBS.vCBS != 0) o["gCBS"] = all(it::gCBSTotFields(), b.gCBS);
    if (b.gMono.vIBSMono != 0 || b.gMono.vCBSMono != 0) o["gMono"] = all(it::gMonoFields(), b.gMono);
    j["IBSCBSTot"] = std::move(o);
  }
  put(j, it::totalFields(), t, "vNFTot");
  return j;
}

J Writer::transp() {
  const TTransp& t = n_.Transp;
  J j = J::object();
  // modFrete is written for every document, so the transport group is present even without a
  // carrier, vehicle or volumes.
  put(j, it::transpFields(), t, "modFrete");
  const TTransporta& c = t.Transporta;
  // A name without a document is enough for the carrier, which then has no CNPJ or CPF member.
  if (filled(c.CNPJCPF) || filled(c.xNome)) {
    J o = J::object();
    document(o, c.CNPJCPF);
    o.update(all(it::transportaFields(), c, {"CNPJCPF"}));
    j["transporta"] = std::move(o);
  }
  if (nz(t.retTransp.vServ)) j["retTransp"] = all(it::retTranspFields(), t.retTransp);
  if (filled(t.veicTransp.placa)) j["veicTransp"] = all(it::veicTranspFields(), t.veicTransp);
  tableList(j, "reboque", t.Reboque, it::reboqueFields());
  // Written without a condition and after the trailers, so both members appear even when empty.
  put(j, it::transpFields(), t, {"vagao", "balsa"});
  list(j, "vol", t.Vol, [](J& a, const TVolCollectionItem& v) {
    J o = all(it::volFields(), v);
    // Seals are nested per volume, each as an object with nLacre; a volume without seals has no
    // lacres key.
    list(o, "lacres", v.Lacres, [](J& l, const TLacresCollectionItem& s) { l.push_back({{"nLacre", s.nLacre}}); });
    a.push_back(std::move(o));
  });
  return j;
}

void Writer::closing(J& inf) {
  const TCobr& c = n_.Cobr;
  // Instalments may stand without an invoice number: the group then holds dup alone.
  if (filled(c.Fat.nFat) || !c.Dup.empty()) {
    J o = J::object();
    if (filled(c.Fat.nFat)) o["fat"] = all(it::fatFields(), c.Fat);
    tableList(o, "dup", c.Dup, it::dupFields());
    inf["cobr"] = std::move(o);
  }
  // pag is both the list of payments and the holder of the change amount, so without payments
  // vTroco is not written either.
  if (!n_.pag.empty()) {
    J o = J::object();
    o["vTroco"] = n_.pag.vTroco.toDouble();
    list(o, "detPag", n_.pag, [](J& a, const TpagCollectionItem& p) {
      const auto& t = it::pagFields();
      J e = J::object();
      put(e, t, p, {"indPag", "tPag"});
      if (filled(p.xPag)) put(e, t, p, "xPag");
      put(e, t, p, "vPag");
      // A date whose ms() is not above zero is left out.
      if (p.dPag.ms() > 0) put(e, t, p, "dPag");
      put(e, t, p, {"CNPJPag", "UFPag"});
      // The card data depend on the integration type alone: an authorisation code without it is
      // not written.
      if (p.tpIntegra != TtpIntegra::tiNaoInformado)
        put(e["card"] = J::object(), t, p, {"tpIntegra", "CNPJ", "tBand", "cAut", "CNPJReceb", "idTermPag"});
      a.push_back(std::move(e));
    });
    inf["pag"] = std::move(o);
  }
  if (filled(n_.infIntermed.CNPJ)) inf["infIntermed"] = all(it::infIntermedFields(), n_.infIntermed);
  const TInfAdic& a = n_.InfAdic;
  // A text or any one of the three lists opens the group; the flat fields then come along even
  // when empty.
  if (filled(a.infAdFisco) || filled(a.infCpl) || !a.obsCont.empty() || !a.obsFisco.empty() || !a.procRef.empty()) {
    J o = all(it::infAdicFields(), a);
    tableList(o, "obsCont", a.obsCont, it::obsContFields());
    tableList(o, "obsFisco", a.obsFisco, it::obsFiscoFields());
    tableList(o, "procRef", a.procRef, it::procRefFields());
    inf["infAdic"] = std::move(o);
  }
  // The export group of the layout 4.00 (state and place of exit, place of dispatch)
  // beside the older shipment members, each by its state: a document of 4.00 keeps
  // its export data.
  const TExporta& x = n_.exporta;
  if (filled(x.UFembarq) || filled(x.UFSaidaPais)) {
    J o = J::object();
    // Each state brings its own place, so the two pairs can appear together or singly. The
    // dispatch place is tied to the exit state.
    if (filled(x.UFembarq)) put(o, it::exportaFields(), x, {"UFembarq", "xLocEmbarq"});
    if (filled(x.UFSaidaPais)) {
      put(o, it::exportaFields(), x, {"UFSaidaPais", "xLocExporta"});
      if (filled(x.xLocDespacho)) put(o, it::exportaFields(), x, "xLocDespacho");
    }
    inf["exporta"] = std::move(o);
  }
  if (filled(n_.compra.xNEmp) || filled(n_.compra.xPed) || filled(n_.compra.xCont))
    inf["compra"] = all(it::compraFields(), n_.compra);
  // The harvest opens the sugar cane group; daily supplies and deductions are not looked at
  // without it.
  if (filled(n_.cana.safra)) {
    J o = all(it::canaFields(), n_.cana);
    tableList(o, "forDia", n_.cana.fordia, it::forDiaFields());
    tableList(o, "deduc", n_.cana.deduc, it::deducFields());
    inf["cana"] = std::move(o);
  }
  if (filled(n_.infRespTec.CNPJ)) inf["infRespTec"] = all(it::infRespTecFields(), n_.infRespTec);
  const Tagropecuario& g = n_.agropecuario;
  // Pesticide entries and the transit guide are independent, and either one opens the group.
  if (!g.defensivo.empty() || filled(g.guiaTransito.nGuia)) {
    J o = J::object();
    tableList(o, "defensivo", g.defensivo, it::defensivoFields());
    if (filled(g.guiaTransito.nGuia)) o["guiaTransito"] = all(it::guiaTransitoFields(), g.guiaTransito);
    inf["agropecuario"] = std::move(o);
  }
}

}  // namespace

// A fresh Writer is made for each call and nothing is cached, so the text reflects the document as
// it stands at that moment.
std::string TNFeJSONWriter::GerarJSON() const { return Writer(NFe).run(); }

}  // namespace orvane::dfe::nfe
