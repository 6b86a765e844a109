// The MDF-e INI writer: the sections of each group in the layout's order.
#include "dfe/mdfe/interchange/iniwriter.h"

#include "core/text.h"
#include "dfe/common/inifile.h"
#include "dfe/common/interchange/inivalues.h"
#include "dfe/mdfe/errors.h"
#include "dfe/mdfe/interchange/fields.h"

namespace orvane::dfe::mdfe {

namespace it = interchange;
using namespace orvane::dfe::interchange::ini;
using orvane::dfe::interchange::Table;

namespace {

// Turns an MDF-e into INI text in one pass. GravarIni builds a Writer, whose run checks the access
// key, sends the header, the group of the chosen modal, the carried documents and the closing
// groups into one shared ini_, and then renders it as text. Fields go out through the tables the
// reader also walks, or key by key with WriteString. Lists are numbered from 1 without gaps,
// because the reader stops at the first missing number; prefixes and index widths must therefore
// match the reader's. An index too large for its width raises an exception, and no text is
// returned.
std::string checked(std::string_view group, int n, int width) {
  return checkedIndex<EZAZiMDFeException>("MDFe", group, n, width);
}

// A carried document's own index: three digits up to 999, five from 1000 on.
std::string docIndex(std::string_view group, int n) { return n <= 999 ? idx(n, 3) : checked(group, n, 5); }

// Serves a single run: ini_ starts empty and gathers every section, while m_ is only a reference,
// so the manifest must outlive the Writer.
class Writer {
 public:
  explicit Writer(const TMDFe& m) : m_(m) {}
  std::string run();

 private:
  template <class T>
  void all(const std::string& section, const Table<T>& table, const T& obj) {
    writeAll(ini_, section, table, obj);
  }
  // `prefix` both starts the section name and names the group in the error for a list that is too
  // long. With prefix "Comp002" and width 3, the third item goes to [Comp002003].
  template <class T, class L>
  void list(const std::string& prefix, int width, const Table<T>& table, const L& items) {
    int i = 0;
    for (const auto& item : items) all(prefix + checked(prefix, ++i, width), table, item);
  }
  void rodo();
  void aquav();
  void docs();
  void units(const std::string& kind, const std::string& dk, const TinfUnidTranspCTeCollection& list);
  void closing();

  const TMDFe& m_;
  TIniFile ini_;
};

std::string Writer::run() {
  // Checked before the first section is written, so a manifest without a valid key yields no text
  // at all.
  if (!validAccessKey(m_.infMDFe.Id)) throw EZAZiMDFeException("MDFe Inconsistente para gerar INI. Chave Inválida.");
  ini_.WriteString("infMDFe", "ID", escaped(m_.infMDFe.Id));
  ini_.WriteString("infMDFe", "versao", decimal(m_.infMDFe.versao));
  const TIde& e = m_.Ide;
  // Written by hand because the "ide" table leaves it out; the reader takes it after "emit", with
  // the issuer's state as its default.
  ini_.WriteString("ide", "cUF", std::to_string(e.cUF));
  all("ide", it::ideFields(), e);
  list("CARR", 3, it::carrFields(), e.infMunCarrega);
  int i = 0;
  for (const auto& p : e.infPercurso) ini_.WriteString("PERC" + checked("PERC", ++i, 3), "UFPer", escaped(p.UFPer));
  all("emit", it::emitFields(), m_.emit);
  // The modal alone picks the transport group; data held in the groups of other modals are not
  // written.
  switch (e.modal) {
    case TModalMDFe::moRodoviario:
      rodo();
      break;
    case TModalMDFe::moAereo:
      all("aereo", it::aereoFields(), m_.aereo);
      break;
    case TModalMDFe::moAquaviario:
      aquav();
      break;
    case TModalMDFe::moFerroviario:
      all("ferrov", it::ferrovFields(), m_.ferrov);
      list("vag", 3, it::vagFields(), m_.ferrov.vag);
      break;
  }
  docs();
  closing();
  // Blank lines go first, while line ends are still single "\n". After the change to "\r\n" the
  // pair "\n\n" would no longer be found.
  std::string text = core::replaceAll(ini_.toText(), "\n\n", "\n");
  return core::replaceAll(text, "\n", "\r\n");
}

void Writer::rodo() {
  const Trodo& r = m_.rodo;
  const TinfANTT& a = r.infANTT;
  ini_.WriteString("Rodo", "codAgPorto", escaped(r.codAgPorto));
  ini_.WriteString("infANTT", "RNTRC", escaped(a.RNTRC));
  list("infCIOT", 3, it::ciotFields(), a.infCIOT);
  ini_.WriteString("valePed", "categCombVeic", CategCombVeicMDFeToStr(a.valePed.categCombVeic));
  // Devices go out under "disp" only; the numbered "valePed" form is something the reader accepts,
  // not something written here.
  list("disp", 3, it::dispFields(), a.valePed.disp);
  list("infContratante", 3, it::contratanteFields(), a.infContratante);
  // A second walk over the same contractors, counting again from 1 so that the contract keys land
  // in the sections list() has just written. Plain idx is enough, since list() has already refused
  // a 1000th contractor.
  int c = 0;
  for (const auto& ct : a.infContratante) {
    const std::string sec = "infContratante" + idx(++c, 3);
    // Number and value go together: a contract "77" with value 0 adds neither key here. The
    // counter has already moved on, so the next contractor keeps its own section.
    if (ct.infContrato.NroContrato.empty() || ct.infContrato.vContratoGlobal == 0) continue;
    ini_.WriteString(sec, "NroContrato", escaped(ct.infContrato.NroContrato));
    ini_.WriteString(sec, "vContratoGlobal", decimal(ct.infContrato.vContratoGlobal));
  }
  int p = 0;
  for (const auto& pag : a.infPag) {
    // The payment's number becomes part of the names of its component, instalment and bank
    // sections, which is how the reader ties them back to [infPag].
    std::string pi = checked("infPag", ++p, 3);
    all("infPag" + pi, it::pagFields(), pag);
    list("Comp" + pi, 3, it::compFields(), pag.Comp);
    // Instalments belong to a payment in instalments only.
    if (pag.indPag == TIndPag::ipPrazo) list("infPrazo" + pi, 3, it::prazoFields(), pag.infPrazo);
    // No choice is made here between PIX, CNPJIPEF and bank with branch; Reader::bank makes it, in
    // that order.
    all("infBanc" + pi, it::bancFields(), pag.infBanc);
  }
  const TveicTracao& v = r.veicTracao;
  // The plate gates the drivers too: with an empty placa, neither the owner nor any condutor entry
  // is written.
  if (!v.placa.empty()) {
    all("veicTracao", it::tracaoFields(), v);
    // The owner shares the vehicle's section, so a key name common to both tables would clash.
    all("veicTracao", it::propFields(), v.prop);
    list("moto", 3, it::motoFields(), v.condutor);
  }
  int b = 0;
  for (const auto& rb : r.veicReboque) {
    std::string sec = "reboque" + checked("reboque", ++b, 2);
    all(sec, it::reboqueFields(), rb);
    all(sec, it::propFields(), rb.prop);
  }
  int l = 0;
  for (const auto& s : r.lacRodo) ini_.WriteString("lacRodo" + checked("lacRodo", ++l, 3), "nLacre", escaped(s.nLacre));
}

void Writer::aquav() {
  const Taquav& a = m_.aquav;
  all("aquav", it::aquavFields(), a);
  // One digit leaves room for nine terminals of each sort; a tenth is refused.
  list("infTermCarreg", 1, it::termCarregFields(), a.infTermCarreg);
  list("infTermDescarreg", 1, it::termDescarregFields(), a.infTermDescarreg);
  list("infEmbComb", 2, it::embCombFields(), a.infEmbComb);
  list("infUnidCargaVazia", 3, it::cargaVaziaFields(), a.infUnidCargaVazia);
  list("infUnidTranspVazia", 3, it::transpVaziaFields(), a.infUnidTranspVazia);
}

// The transport units of one carried document with their seals and cargo units;
// `kind` keeps those of an NF-e, a paper NF, a CT and an MDF-e apart from those of the
// CT-e at the same position.
void Writer::units(const std::string& kind, const std::string& dk, const TinfUnidTranspCTeCollection& list) {
  int u = 0;
  for (const auto& t : list) {
    // Each level appends three digits to its parent's. For document 2 of municipality 1, dk is
    // "001002"; its first unit is "001002001", that unit's third cargo unit "001002001003", and
    // the first seal there "001002001003001".
    std::string ui = dk + checked("infUnidTransp", ++u, 3);
    all("infUnidTransp" + kind + ui, it::unidTranspFields(), t);
    int s = 0;
    for (const auto& l : t.lacUnidTransp)
      ini_.WriteString("lacUnidTransp" + kind + ui + checked("lacUnidTransp", ++s, 3), "nLacre", escaped(l.nLacre));
    int c = 0;
    for (const auto& g : t.infUnidCarga) {
      std::string ci = ui + checked("infUnidCarga", ++c, 3);
      all("infUnidCarga" + kind + ci, it::unidCargaFields(), g);
      int k = 0;
      for (const auto& l : g.lacUnidCarga)
        ini_.WriteString("lacUnidCarga" + kind + ci + checked("lacUnidCarga", ++k, 3), "nLacre", escaped(l.nLacre));
    }
  }
}

void Writer::docs() {
  int d = 0;
  for (const auto& mun : m_.infDoc.infMunDescarga) {
    std::string di = checked("DESC", ++d, 3);
    all("DESC" + di, it::descFields(), mun);
    // The nested sections carry the document's position in three digits.
    auto nested = [&](const char* group, int k, bool any) {
      // An empty result tells the caller that there is nothing nested to write. The three-digit
      // check runs only when there is, so a 1000th document passes without nested groups and is
      // refused with them.
      return any ? di + checked(group, k, 3) : std::string();
    };
    auto peri = [&](const std::string& kind, const std::string& dk, const TPeriCTeCollection& l) {
      int p = 0;
      for (const auto& x : l) all("peri" + kind + dk + checked("peri", ++p, 3), it::periFields(), x);
    };
    int k = 0;
    for (const auto& c : mun.infCTe) {
      ++k;
      // Document 999 of municipality 1 becomes [infCTe001999] and document 1000 becomes
      // [infCTe00101000], the widths docSection expects in the reader.
      all("infCTe" + di + docIndex("infCTe", k), it::infCTeFields(), c);
      // A partial delivery has no list to test, so either quantity being non-zero marks it as
      // given.
      bool any = !c.peri.empty() || !c.infNFePrestParcial.empty() || !c.infUnidTransp.empty() ||
                 c.infEntregaParcial.qtdTotal != 0 || c.infEntregaParcial.qtdParcial != 0;
      std::string dk = nested("infCTe", k, any);
      if (dk.empty()) continue;
      // The CT-e uses the names without a kind, which the reader may also assign to an NF-e or
      // MDF-e when no earlier kind stands at that position.
      peri("", dk, c.peri);
      int p = 0;
      for (const auto& n : c.infNFePrestParcial)
        ini_.WriteString("infNFePrestParcial" + dk + checked("infNFePrestParcial", ++p, 3), "chNFe", escaped(n.chNFe));
      all("infEntregaParcial" + dk, it::entregaParcialFields(), c.infEntregaParcial);
      units("", dk, c.infUnidTransp);
    }
    k = 0;
    for (const auto& c : mun.infCT) {
      ++k;
      all("infCT" + di + docIndex("infCT", k), it::infCTFields(), c);
      if (!c.infUnidTransp.empty()) units("CT", nested("infCT", k, true), c.infUnidTransp);
    }
    k = 0;
    for (const auto& n : mun.infNFe) {
      ++k;
      all("infNFe" + di + docIndex("infNFe", k), it::infNFeFields(), n);
      std::string dk = nested("infNFe", k, !n.peri.empty() || !n.infUnidTransp.empty());
      if (dk.empty()) continue;
      // With its own kind, [periNFe001002001] cannot be mixed up with the CT-e's [peri001002001];
      // the reader's kindOf looks for that first "001" section.
      peri("NFe", dk, n.peri);
      units("NFe", dk, n.infUnidTransp);
    }
    k = 0;
    for (const auto& n : mun.infNF) {
      ++k;
      all("infNF" + di + docIndex("infNF", k), it::infNFFields(), n);
      if (!n.infUnidTransp.empty()) units("NF", nested("infNF", k, true), n.infUnidTransp);
    }
    k = 0;
    for (const auto& t : mun.infMDFeTransp) {
      ++k;
      all("infMDFeTransp" + di + docIndex("infMDFeTransp", k), it::infMDFeTranspFields(), t);
      std::string dk = nested("infMDFeTransp", k, !t.peri.empty() || !t.infUnidTransp.empty());
      if (dk.empty()) continue;
      peri("MDFe", dk, t.peri);
      units("MDFe", dk, t.infUnidTransp);
    }
  }
}

void Writer::closing() {
  int s = 0;
  for (const auto& g : m_.seg) {
    // The endorsements carry this number as well: the second one of insurance 1 is [aver001002].
    std::string si = checked("seg", ++s, 3);
    all("seg" + si, it::segFields(), g);
    int a = 0;
    for (const auto& v : g.aver) ini_.WriteString("aver" + si + checked("aver", ++a, 3), "nAver", escaped(v.nAver));
  }
  all("prodPred", it::prodPredFields(), m_.prodPred);
  all("infLocalCarrega", it::localFields(), m_.prodPred.infLocalCarrega);
  all("infLocalDescarrega", it::localFields(), m_.prodPred.infLocalDescarrega);
  all("tot", it::totFields(), m_.tot);
  int l = 0;
  for (const auto& x : m_.lacres) ini_.WriteString("lacres" + checked("lacres", ++l, 3), "nLacre", escaped(x.nLacre));
  int a = 0;
  // Two digits allow 99 entries. The reader keeps only the digits of the value and ends the list
  // at an entry that has none.
  for (const auto& x : m_.autXML) ini_.WriteString("autXML" + checked("autXML", ++a, 2), "CNPJCPF", escaped(x.CNPJCPF));
  all("infAdic", it::infAdicFields(), m_.infAdic);
  all("infRespTec", it::infRespTecFields(), m_.infRespTec);
  all("procMDFe", it::procFields(), m_.procMDFe);
}

}  // namespace

// Each call starts a fresh Writer, so nothing carries over from an earlier text; exceptions from
// run reach the caller.
std::string TMDFeIniWriter::GravarIni() const { return Writer(MDFe).run(); }

}  // namespace orvane::dfe::mdfe
