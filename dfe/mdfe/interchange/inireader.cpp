// The MDF-e INI reader: the same group tables as the writer, with the layout's loop
// keys, gates and defaults.
#include "dfe/mdfe/interchange/inireader.h"

#include <fstream>
#include <iterator>

#include "core/text.h"
#include "dfe/common/inifile.h"
#include "dfe/common/interchange/inivalues.h"
#include "dfe/common/leitura.h"
#include "dfe/mdfe/errors.h"
#include "dfe/mdfe/interchange/fields.h"

namespace orvane::dfe::mdfe {

namespace it = interchange;
using namespace orvane::dfe::interchange::ini;
using orvane::dfe::interchange::Table;

namespace {

constexpr std::size_t kMaxText = 64u << 20;

class Reader {
 public:
  Reader(TMDFe& m, const TIniFile& ini, Context ctx) : m_(m), ini_(ini), ctx_(std::move(ctx)) {}
  void run();

 private:
  std::string S(const std::string& section, std::string_view key, std::string def = {}) const {
    return chain(ini_, section, key, std::move(def));
  }
  template <class T>
  void all(const std::string& section, const Table<T>& table, T& obj) {
    readAll(ini_, section, table, obj, ctx_);
  }
  // Numbered sections from 1 until the loop key reads "FIM" (a missing section or key
  // included), or also an empty value when `emptyEnds`.
  template <class T, class L>
  void list(const std::string& prefix, int width, std::string_view loopKey, const Table<T>& table, L& items,
            bool emptyEnds = false) {
    for (int i = 1;; ++i) {
      std::string sec = prefix + idx(i, width);
      if (!more(S(sec, loopKey, "FIM"), emptyEnds)) return seguida(prefix, width, i, loopKey);
      alem(prefix, i, width);
      all(sec, table, items.New());
    }
  }
  // A member numbered past what its index width holds (1000 at three digits, 100 at
  // two, 100000 for a carried document) is no section of the layout: the writer refuses
  // such a list, so the text is refused whole, naming the group, instead of reading the
  // members up to the width and dropping the rest without a word.
  static void alem(std::string_view group, int i, int width) {
    (void)checkedIndex<EZAZiMDFeException>("MDFe", group, i, width);
  }
  // A list ends at its loop key's "FIM" or a missing section; a member numbered past that
  // would be dropped without a word and the manifest sent short of it, so the text is
  // refused, naming the member and where the list ended. `membro` tells a section holding
  // a member; `lacuna` names the end when it is not the prefix's own `fim`.
  template <class M>
  void seguidaSe(const std::string& prefix, int width, int fim, M membro, std::string lacuna = {}) const {
    if (lacuna.empty()) lacuna = prefix + idx(fim, width);
    for (const std::string& nome : numeradas_.after(prefix, width, fim))
      if (membro(nome))
        throw EZAZiMDFeException("A seção [" + nome + "] vem depois do fim da lista em [" + lacuna + "]; o grupo " +
                                 prefix + " do texto não segue em sequência.");
  }
  void seguida(const std::string& prefix, int width, int fim, std::string_view key, std::string lacuna = {}) const {
    seguidaSe(prefix, width, fim, [&](const std::string& sec) { return more(S(sec, key, "FIM"), true); },
              std::move(lacuna));
  }
  // A carried document's list, under three digits and from the 1000th on under five.
  void seguidaDoc(const std::string& prefix, const std::string& di, int k, std::string_view key) const {
    seguida(prefix + di, 3, k, key);
    seguida(prefix + di, 5, k < 1000 ? 999 : k, key, docSection(prefix, di, k));
  }
  // A section counts only when it holds a key: "[seg001]" alone names no entry.
  bool present(const std::string& section) const { return !ini_.Keys(section).empty(); }
  static bool more(const std::string& v, bool emptyEnds) {
    std::string t = core::trimControl(v);
    return t != "FIM" && !(emptyEnds && t.empty());
  }
  // A carried document's own section: three digits up to 999, five from 1000 on.
  static std::string docSection(const std::string& prefix, const std::string& di, int k) {
    return prefix + di + (k <= 999 ? idx(k, 3) : idx(k, 5));
  }
  void rodo();
  void bank(const std::string& sec, TinfBanc& b);
  void aquav();
  void docs();
  void units(const std::string& kind, const std::string& dk, TinfUnidTranspCTeCollection& list);
  void seals(const std::string& prefix, TlacresCollection& list);
  void closing();

  TMDFe& m_;
  const TIniFile& ini_;
  Context ctx_;
  NumberedSections numeradas_{ini_};
};

void Reader::run() {
  m_.infMDFe.versao = number(S("infMDFe", "versao", ctx_.versao), 0, "[infMDFe] versao");
  TIde& e = m_.Ide;
  all("ide", it::ideFields(), e);
  list("CARR", 3, "xMunCarrega", it::carrFields(), e.infMunCarrega, true);
  for (int i = 1;; ++i) {
    std::string v = S("PERC" + idx(i, 3), "UFPer", "FIM");
    if (!more(v, true)) {
      seguida("PERC", 3, i, "UFPer");
      break;
    }
    alem("PERC", i, 3);
    e.infPercurso.New().UFPer = v;
  }
  all("emit", it::emitFields(), m_.emit);
  // A text without cUF takes the state of the issuer's address.
  int uf = UFtoCUF(m_.emit.enderEmit.UF);
  e.cUF = integerAt(ini_, "ide", "cUF", uf < 0 ? 0 : uf);
  switch (e.modal) {
    case TModalMDFe::moRodoviario:
      rodo();
      break;
    case TModalMDFe::moAereo:
      if (!S("aereo", "nac").empty()) all("aereo", it::aereoFields(), m_.aereo);
      break;
    case TModalMDFe::moAquaviario:
      aquav();
      break;
    case TModalMDFe::moFerroviario:
      if (!S("ferrov", "xPref").empty()) {
        all("ferrov", it::ferrovFields(), m_.ferrov);
        list("vag", 3, "serie", it::vagFields(), m_.ferrov.vag);
      }
      break;
  }
  docs();
  closing();
}

void Reader::rodo() {
  Trodo& r = m_.rodo;
  TinfANTT& a = r.infANTT;
  r.codAgPorto = S("Rodo", "codAgPorto");
  a.RNTRC = S("infANTT", "RNTRC");
  list("infCIOT", 3, "CNPJCPF", it::ciotFields(), a.infCIOT);
  bool ok = false;
  const std::string categ = S("valePed", "categCombVeic");
  a.valePed.categCombVeic = StrToCategCombVeicMDFe(ok, categ);
  if (!ok && !emptyValue(categ)) unreadableCode(categ, "[valePed] categCombVeic");
  // Devices under "disp", or under "valePed" with the same number in older texts.
  for (int i = 1;; ++i) {
    std::string sec = present("disp" + idx(i, 3)) ? "disp" + idx(i, 3) : "valePed" + idx(i, 3);
    if (!more(S(sec, "CNPJForn", "FIM"), false)) {
      seguida("disp", 3, i, "CNPJForn");
      seguida("valePed", 3, i, "CNPJForn");
      break;
    }
    alem("disp", i, 3);
    all(sec, it::dispFields(), a.valePed.disp.New());
  }
  // Contractors and payees end when neither CNPJCPF nor idEstrangeiro is given.
  auto party = [&](const std::string& sec) { return more(S(sec, "idEstrangeiro|CNPJCPF", "FIM"), false); };
  for (int i = 1;; ++i) {
    std::string sec = "infContratante" + idx(i, 3);
    if (!party(sec)) {
      seguida("infContratante", 3, i, "idEstrangeiro|CNPJCPF");
      break;
    }
    alem("infContratante", i, 3);
    all(sec, it::contratanteFields(), a.infContratante.New());
  }
  if (!present("infPag001")) seguida("infPag", 3, 1, "idEstrangeiro|CNPJCPF");
  if (present("infPag001")) {
    for (int p = 1;; ++p) {
      std::string pi = idx(p, 3);
      if (!party("infPag" + pi)) {
        seguida("infPag", 3, p, "idEstrangeiro|CNPJCPF");
        break;
      }
      alem("infPag", p, 3);
      auto& pag = a.infPag.New();
      all("infPag" + pi, it::pagFields(), pag);
      list("Comp" + pi, 3, "vComp", it::compFields(), pag.Comp);
      if (pag.indPag == TIndPag::ipPrazo) list("infPrazo" + pi, 3, "vParcela", it::prazoFields(), pag.infPrazo);
      if (present("infBanc" + pi)) bank("infBanc" + pi, pag.infBanc);
    }
  }
  TveicTracao& v = r.veicTracao;
  if (!S("veicTracao", "placa").empty()) {
    all("veicTracao", it::tracaoFields(), v);
    // A tractor with a plate and no type of wheels is a truck.
    if (!ini_.HasKey("veicTracao", "tpRod")) v.tpRod = TTipoRodado::trTruck;
  }
  if (!S("veicTracao", "CNPJCPF").empty()) {
    all("veicTracao", it::propFields(), v.prop);
    // The tractor's owner without a registration is exempt; a trailer's owner stays without one.
    if (!ini_.HasKey("veicTracao", "IE")) v.prop.IE = "ISENTO";
  }
  list("moto", 3, "xNome", it::motoFields(), v.condutor);
  for (int b = 1;; ++b) {
    std::string sec = "reboque" + idx(b, 2);
    if (!more(S(sec, "placa", "FIM"), false)) {
      seguida("reboque", 2, b, "placa");
      break;
    }
    alem("reboque", b, 2);
    auto& rb = r.veicReboque.New();
    all(sec, it::reboqueFields(), rb);
    if (!S(sec, "CNPJCPF").empty()) all(sec, it::propFields(), rb.prop);
  }
  seals("lacRodo", r.lacRodo);
}

// The bank data are one of three: the PIX key, else the payment institution's CNPJ, else
// the bank and its branch; the keys of the others are not taken.
void Reader::bank(const std::string& sec, TinfBanc& b) {
  b.PIX = S(sec, "PIX");
  b.CNPJIPEF.clear();
  b.codBanco.clear();
  b.codAgencia.clear();
  if (!b.PIX.empty()) return;
  b.CNPJIPEF = S(sec, "CNPJIPEF");
  if (!b.CNPJIPEF.empty()) return;
  b.codBanco = S(sec, "codBanco");
  b.codAgencia = S(sec, "codAgencia");
}

void Reader::aquav() {
  Taquav& a = m_.aquav;
  if (S("aquav", "CNPJAgeNav").empty() && S("aquav", "irin").empty()) return;
  all("aquav", it::aquavFields(), a);
  list("infTermCarreg", 1, "cTermCarreg", it::termCarregFields(), a.infTermCarreg);
  list("infTermDescarreg", 1, "cTermDescarreg", it::termDescarregFields(), a.infTermDescarreg);
  list("infEmbComb", 2, "cEmbComb", it::embCombFields(), a.infEmbComb);
  list("infUnidCargaVazia", 3, "idUnidCargaVazia", it::cargaVaziaFields(), a.infUnidCargaVazia);
  list("infUnidTranspVazia", 3, "idUnidTranspVazia", it::transpVaziaFields(), a.infUnidTranspVazia);
}

void Reader::seals(const std::string& prefix, TlacresCollection& list) {
  for (int s = 1;; ++s) {
    std::string v = S(prefix + idx(s, 3), "nLacre", "FIM");
    if (!more(v, false)) {
      seguida(prefix, 3, s, "nLacre");
      break;
    }
    alem(prefix, s, 3);
    list.New().nLacre = v;
  }
}

void Reader::units(const std::string& kind, const std::string& dk, TinfUnidTranspCTeCollection& list) {
  for (int u = 1;; ++u) {
    std::string ui = dk + idx(u, 3);
    if (!more(S("infUnidTransp" + kind + ui, "idUnidTransp", "FIM"), false)) {
      seguida("infUnidTransp" + kind + dk, 3, u, "idUnidTransp");
      break;
    }
    alem("infUnidTransp", u, 3);
    auto& t = list.New();
    all("infUnidTransp" + kind + ui, it::unidTranspFields(), t);
    seals("lacUnidTransp" + kind + ui, t.lacUnidTransp);
    for (int c = 1;; ++c) {
      std::string ci = ui + idx(c, 3);
      if (!more(S("infUnidCarga" + kind + ci, "idUnidCarga", "FIM"), false)) {
        seguida("infUnidCarga" + kind + ui, 3, c, "idUnidCarga");
        break;
      }
      alem("infUnidCarga", c, 3);
      auto& g = t.infUnidCarga.New();
      all("infUnidCarga" + kind + ci, it::unidCargaFields(), g);
      seals("lacUnidCarga" + kind + ci, g.lacUnidCarga);
    }
  }
}

void Reader::docs() {
  for (int d = 1;; ++d) {
    std::string di = idx(d, 3);
    if (!more(S("DESC" + di, "xMunDescarga", "FIM"), true)) {
      seguida("DESC", 3, d, "xMunDescarga");
      // Nor do documents of the municipality that ends the list go unread.
      for (auto [prefixo, chave] : {std::pair{"infCTe", "chCTe"}, {"infNFe", "chNFe"}, {"infMDFeTransp", "chMDFe"}}) {
        seguida(prefixo + di, 3, 0, chave, "DESC" + di);
        seguida(prefixo + di, 5, 0, chave, "DESC" + di);
      }
      break;
    }
    alem("DESC", d, 3);
    auto& mun = m_.infDoc.infMunDescarga.New();
    all("DESC" + di, it::descFields(), mun);
    auto peri = [&](const std::string& kind, const std::string& dk, TPeriCTeCollection& l) {
      list("peri" + kind + dk, 3, "nONU", it::periFields(), l);
    };
    // Nested sections exist only for the first 999 documents of each list.
    for (int k = 1;; ++k) {
      std::string sec = docSection("infCTe", di, k);
      if (!more(S(sec, "chCTe", "FIM"), false)) {
        seguidaDoc("infCTe", di, k, "chCTe");
        break;
      }
      alem("infCTe", k, 5);
      auto& c = mun.infCTe.New();
      all(sec, it::infCTeFields(), c);
      if (k > 999) continue;
      std::string dk = di + idx(k, 3);
      peri("", dk, c.peri);
      for (int p = 1;; ++p) {
        std::string v = S("infNFePrestParcial" + dk + idx(p, 3), "chNFe", "FIM");
        if (!more(v, false)) {
          seguida("infNFePrestParcial" + dk, 3, p, "chNFe");
          break;
        }
        alem("infNFePrestParcial", p, 3);
        c.infNFePrestParcial.New().chNFe = v;
      }
      if (present("infEntregaParcial" + dk))
        all("infEntregaParcial" + dk, it::entregaParcialFields(), c.infEntregaParcial);
      units("", dk, c.infUnidTransp);
    }
    for (int k = 1;; ++k) {
      std::string sec = docSection("infCT", di, k);
      if (!more(S(sec, "nCT", "FIM"), false)) {
        seguidaDoc("infCT", di, k, "nCT");
        break;
      }
      alem("infCT", k, 5);
      auto& c = mun.infCT.New();
      all(sec, it::infCTFields(), c);
      if (k <= 999) units("CT", di + idx(k, 3), c.infUnidTransp);
    }
    // An NF-e or an MDF-e keeps its nested groups in sections of its own kind. A text
    // in the published form has only the shared sections: they are the document's when
    // no document of a kind written before it stands at the same position.
    auto carried = [&](const std::string& prefix, int k) {
      return more(S(docSection(prefix, di, k), prefix == "infCTe" ? "chCTe" : "chNFe", "FIM"), false);
    };
    auto kindOf = [&](const std::string& kind, const std::string& dk, bool claimed) {
      bool own = present("peri" + kind + dk + "001") || present("infUnidTransp" + kind + dk + "001");
      return own || claimed ? kind : std::string();
    };
    for (int k = 1;; ++k) {
      std::string sec = docSection("infNFe", di, k);
      if (!more(S(sec, "chNFe", "FIM"), false)) {
        seguidaDoc("infNFe", di, k, "chNFe");
        break;
      }
      alem("infNFe", k, 5);
      auto& n = mun.infNFe.New();
      all(sec, it::infNFeFields(), n);
      if (k > 999) continue;
      std::string dk = di + idx(k, 3);
      std::string kind = kindOf("NFe", dk, carried("infCTe", k));
      peri(kind, dk, n.peri);
      units(kind, dk, n.infUnidTransp);
    }
    for (int k = 1;; ++k) {
      std::string sec = docSection("infNF", di, k);
      if (!more(S(sec, "nNF", "FIM"), false)) {
        seguidaDoc("infNF", di, k, "nNF");
        break;
      }
      alem("infNF", k, 5);
      auto& n = mun.infNF.New();
      all(sec, it::infNFFields(), n);
      if (k <= 999) units("NF", di + idx(k, 3), n.infUnidTransp);
    }
    for (int k = 1;; ++k) {
      std::string sec = docSection("infMDFeTransp", di, k);
      if (!more(S(sec, "chMDFe", "FIM"), false)) {
        seguidaDoc("infMDFeTransp", di, k, "chMDFe");
        break;
      }
      alem("infMDFeTransp", k, 5);
      auto& t = mun.infMDFeTransp.New();
      all(sec, it::infMDFeTranspFields(), t);
      if (k > 999) continue;
      std::string dk = di + idx(k, 3);
      std::string kind = kindOf("MDFe", dk, carried("infCTe", k) || carried("infNFe", k));
      peri(kind, dk, t.peri);
      units(kind, dk, t.infUnidTransp);
    }
  }
}

void Reader::closing() {
  // An insurance entry is any numbered section, or the endorsements of one.
  for (int s = 1;; ++s) {
    std::string si = idx(s, 3);
    if (!present("seg" + si) && !present("aver" + si + "001")) {
      seguidaSe("seg", 3, s, [&](const std::string& sec) { return present(sec); });
      break;
    }
    alem("seg", s, 3);
    auto& g = m_.seg.New();
    all("seg" + si, it::segFields(), g);
    for (int a = 1;; ++a) {
      std::string v = S("aver" + si + idx(a, 3), "nAver", "FIM");
      if (!more(v, false)) {
        seguida("aver" + si, 3, a, "nAver");
        break;
      }
      alem("aver", a, 3);
      g.aver.New().nAver = v;
    }
  }
  if (present("prodPred")) {
    all("prodPred", it::prodPredFields(), m_.prodPred);
    if (present("infLocalCarrega"))
      all("infLocalCarrega", it::localFields(), m_.prodPred.infLocalCarrega);
    if (present("infLocalDescarrega"))
      all("infLocalDescarrega", it::localFields(), m_.prodPred.infLocalDescarrega);
  }
  all("tot", it::totFields(), m_.tot);
  seals("lacres", m_.lacres);
  // Only the digits count; a value without any ends the list.
  for (int i = 1;; ++i) {
    std::string digits;
    for (char ch : S("autXML" + idx(i, 2), "CNPJCPF", "FIM"))
      if (ch >= '0' && ch <= '9') digits += ch;
    if (digits.empty()) {
      seguidaSe("autXML", 2, i, [&](const std::string& sec) {
        return S(sec, "CNPJCPF").find_first_of("0123456789") != std::string::npos;
      });
      break;
    }
    alem("autXML", i, 2);
    m_.autXML.New().CNPJCPF = digits;
  }
  all("infAdic", it::infAdicFields(), m_.infAdic);
  if (present("infRespTec")) all("infRespTec", it::infRespTecFields(), m_.infRespTec);
  // The protocol is written for the reader's information only: a text handed in never
  // makes a manifest look authorised.
}

}  // namespace

void TMDFeIniReader::read(const std::string& text, bool decodeEscapes) {
  if (text.size() > kMaxText) throw EZAZiMDFeException("Texto INI grande demais.");
  std::string t = core::decodeLegacyText(text);
  TIniFile ini = TIniFile::fromText(decodeEscapes ? unescape(t, false) : t, true);
  Context c;
  c.versao = VersaoMDFeToStr(VersaoDF);
  c.ambiente = std::to_string(Ambiente);
  c.tpEmis = std::to_string(tpEmis);
  // Read into a copy: a text refused halfway leaves the document as it was.
  TMDFe lido = MDFe;
  Reader(lido, ini, c).run();
  MDFe = std::move(lido);
}

bool TMDFeIniReader::LerIni(const std::string& iniText) {
  if (looksLikeIni(iniText)) {
    read(iniText, true);
    return true;
  }
  // Otherwise the name of an INI file.
  if (!possibleIniFileName(iniText)) throw EZAZiMDFeException("String INI informada não é válida.");
  return LerIniArquivo(iniText);
}

bool TMDFeIniReader::LerIniArquivo(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec))
    throw EZAZiMDFeException("Arquivo: " + file.string() + " não encontrado.");
  if (std::filesystem::file_size(file, ec) > kMaxText) throw EZAZiMDFeException("Texto INI grande demais.");
  read(leitura::TextoDoArquivo<EZAZiMDFeException>(file, kMaxText, "um texto INI"), false);
  return true;
}

}  // namespace orvane::dfe::mdfe
