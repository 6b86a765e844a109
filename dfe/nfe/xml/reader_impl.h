#pragma once
// Private to the reader sources: one run of the NF-e reader.
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dfe/common/leitura.h"
#include "dfe/nfe/xml/reader.h"

namespace orvane::dfe::nfe {

using platform::dfe::XmlElement;

template <class T, class C, class S, class I>
struct Contribuicao;

class NFeReaderImpl {
 public:
  explicit NFeReaderImpl(TNFeXmlReader& r) : r_(r), nfe_(*r.NFe) {}
  bool run();

  // ---- field kinds ----
  // Every field is a value its layout admits once: given twice (two nNF, two vNF) the
  // document is refused, naming it, rather than its first copy read as the value.
  static std::string S(XmlElement p, std::string_view tag) { return leitura::Texto(campoUnico(p, tag)); }
  static int I(XmlElement p, std::string_view tag) { return leitura::Inteiro(S(p, tag), tag); }
  static dec4 D(XmlElement p, std::string_view tag) { return leitura::Dec4(S(p, tag), tag); }
  static double F(XmlElement p, std::string_view tag) { return leitura::Decimal(S(p, tag), tag); }
  static DateTime Dt(XmlElement p, std::string_view tag) { return leitura::Data(S(p, tag), tag); }
  static DateTime H(XmlElement p, std::string_view tag) { return leitura::Hora(S(p, tag), tag); }
  static DateTime DH(XmlElement p, std::string_view tag, std::optional<int>* off = nullptr) {
    return leitura::DataHora(S(p, tag), tag, off);
  }
  static std::string CnpjCpf(XmlElement p) {
    const std::string v = S(p, "CNPJ");
    return v.empty() ? S(p, "CPF") : v;
  }
  static XmlElement campoUnico(XmlElement p, std::string_view tag) {
    if (!p) return XmlElement();
    XmlElement primeiro = p.child(tag);
    if (!primeiro) return primeiro;
    const std::size_t n = p.children(tag).size();
    if (n > 1)
      throw EZAZiException("O campo " + std::string(tag) + " de " + p.name() + " aparece " + std::to_string(n) +
                           " vezes; o leiaute admite um só.");
    return primeiro;
  }

  // A list conversion: an unknown code that is not empty is reported.
  template <class E>
  E code(XmlElement p, std::string_view tag, E (*conv)(bool&, std::string_view)) {
    return codeOf(p, tag, S(p, tag), conv);
  }
  template <class E>
  E codeOf(XmlElement p, std::string_view tag, const std::string& text, E (*conv)(bool&, std::string_view)) {
    bool ok = false;
    E v = conv(ok, text);
    if (!ok && !text.empty()) aviso(p, tag, text);
    return v;
  }
  // A code read as an integer and converted as the decimal text of that integer.
  template <class E>
  E intCode(XmlElement p, std::string_view tag, E (*conv)(bool&, std::string_view)) {
    std::string t = S(p, tag);
    if (t.empty()) {
      bool ok = false;
      return conv(ok, "0");
    }
    return codeOf(p, tag, std::to_string(leitura::Inteiro(t, tag)), conv);
  }
  // A raising conversion: the empty code is the enumeration's value for none.
  template <class E>
  static E raising(XmlElement p, std::string_view tag, E (*conv)(std::string_view), E none) {
    std::string t = S(p, tag);
    return t.empty() ? none : conv(t);
  }
  void aviso(XmlElement where, std::string_view tag, const std::string& text);
  // The children `tag` of `p`, in order. More than the layout admits refuses the
  // document, naming the group: a text of millions of empty groups would otherwise
  // hold a model item for each, gigabytes for one file.
  static std::vector<XmlElement> repetidos(XmlElement p, std::string_view tag, std::size_t max) {
    return leitura::Repetidos(p, tag, max);
  }
  // The child `tag` of `p` that the layout admits once: a second one refuses the
  // document, naming the group, rather than one of them being read as its data.
  static XmlElement unico(XmlElement p, std::string_view tag) {
    std::vector<XmlElement> v = p.children(tag);
    if (v.size() > 1)
      throw EZAZiException("O grupo " + std::string(tag) + " de " + p.name() + " aparece " + std::to_string(v.size()) +
                           " vezes; o leiaute admite um só.");
    return v.empty() ? XmlElement() : v.front();
  }

  // A tax whose layout takes one of several situation groups: two different ones
  // would be read one over the other (the same one twice is told by unico).
  static void umaSituacao(XmlElement p, const std::string& grupo, std::initializer_list<std::string> nomes) {
    std::size_t presentes = 0;
    for (const std::string& n : nomes) presentes += p.children(n).empty() ? 0 : 1;
    if (presentes > 1)
      throw EZAZiException("O grupo " + grupo + " de imposto traz " + std::to_string(presentes) +
                           " grupos de situação tributária; o leiaute admite um só.");
  }

  bool ver(double v) const { return versao_ >= v - 1e-9; }

  // ---- groups ----
  void protNFe(XmlElement prot);
  void ide(XmlElement g);
  void nfRef(XmlElement e);
  void emit(XmlElement g);
  void avulsa(XmlElement g);
  void dest(XmlElement g);
  void local(XmlElement g, TRetirada& l);
  void det(XmlElement g);
  void prod(XmlElement g, TProd& p);
  void comb(XmlElement g, TComb& c);
  void imposto(XmlElement g, TImposto& t);
  void icmsFields(XmlElement g, TICMS& i);
  template <class T, class C, class TS, class IS>
  void contribuicao(XmlElement imposto, T& p, TS& st, const Contribuicao<T, C, TS, IS>& k);
  void ibscbs(XmlElement g, TIBSCBS& t);
  void total(XmlElement g);
  void transp(XmlElement g);
  void cobrPag(XmlElement inf);
  void infAdic(XmlElement g);
  void cana(XmlElement g);
  void agropecuario(XmlElement g);
  void closing(XmlElement nfeEl);

  TNFeXmlReader& r_;
  TNFe& nfe_;
  double versao_ = 0;
};

}  // namespace orvane::dfe::nfe
