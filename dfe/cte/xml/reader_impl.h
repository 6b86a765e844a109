#pragma once
// Private to the reader sources: one run of the CT-e reader.
#include <string>
#include <string_view>
#include <vector>

#include "dfe/common/leitura.h"
#include "dfe/cte/xml/reader.h"

namespace orvane::dfe::cte {

using platform::dfe::XmlElement;

class CTeReaderImpl {
 public:
  explicit CTeReaderImpl(TCTeXmlReader& r) : r_(r), cte_(*r.CTe) {}
  bool run();

  // ---- field kinds ----
  // Every value is one element its layout gives once: a second copy refuses the
  // document, naming it, rather than the first being taken for the document's.
  static std::string S(XmlElement p, std::string_view tag) {
    leitura::Unicos(p, {tag});
    return leitura::Texto(p, tag);
  }
  static int I(XmlElement p, std::string_view tag) { return leitura::Inteiro(S(p, tag), tag); }
  static dec4 D(XmlElement p, std::string_view tag) { return leitura::Dec4(S(p, tag), tag); }
  static double F(XmlElement p, std::string_view tag) { return leitura::Decimal(S(p, tag), tag); }
  static DateTime Dt(XmlElement p, std::string_view tag) { return leitura::Data(S(p, tag), tag); }
  static DateTime H(XmlElement p, std::string_view tag) { return leitura::Hora(S(p, tag), tag); }
  static DateTime DH(XmlElement p, std::string_view tag) { return leitura::DataHora(S(p, tag), tag); }
  static std::string CnpjCpf(XmlElement p) {
    leitura::Unicos(p, {"CNPJ", "CPF"});
    return leitura::CNPJCPF(p);
  }
  // A list conversion of this family. An absent or empty element gives the list's first
  // value; a code the list does not know refuses the document, naming the element, so
  // that a damaged code is never read as some other kind.
  template <class E>
  static E L(XmlElement p, std::string_view tag, E (*conv)(bool&, std::string_view)) {
    bool ok = false;
    std::string t = S(p, tag);
    E v = conv(ok, t);
    if (!ok && !t.empty()) throw EZAZiException("Valor string inválido para " + std::string(tag) + ": " + t);
    return v;
  }

  // The children `tag` of `p`, in order. More than the layout admits refuses the
  // document, naming the group: a text of millions of empty groups would otherwise
  // hold a model item for each, many times the size of the text itself.
  static std::vector<XmlElement> repetidos(XmlElement p, std::string_view tag, std::size_t max) {
    return leitura::Repetidos(p, tag, max);
  }

  // The child `tag` of `p` the layout admits once (none when absent). A second one
  // refuses the document, naming the group: which of two identification or value
  // groups is the document's cannot be told.
  static XmlElement unico(XmlElement p, std::string_view tag) {
    const std::vector<XmlElement> v = repetidos(p, tag, 1);
    return v.empty() ? XmlElement() : v.front();
  }

  // ---- groups ----
  void protCTe(XmlElement prot);
  void ide(XmlElement g);
  void gCompraGov(XmlElement g);
  void compl_(XmlElement g);
  void entrega(XmlElement g);
  void emit(XmlElement g);
  void endereco(XmlElement g, TEndereco& e);
  void enderEmit(XmlElement g, TEnderEmit& e);
  void rem(XmlElement g);
  void exped(XmlElement g);
  void receb(XmlElement g);
  void dest(XmlElement g);
  void tomadores(XmlElement ide);
  void toma(XmlElement g);
  void vPrest(XmlElement g);
  void imp(XmlElement g);
  void ibscbs(XmlElement g);
  void total(XmlElement g);
  void pgtoVinc(XmlElement g);
  void autXML(XmlElement inf);
  void infRespTec(XmlElement g);
  void infCTeSupl(XmlElement g);
  void assinatura(XmlElement g);
  void infCTeNorm(XmlElement g);
  void infCarga(XmlElement g, TInfCarga& c);
  void infNFe(XmlElement parent, TInfNFeCollection& l);
  void unidades(XmlElement parent, TinfUnidCargaCollection& carga, TinfUnidTranspCollection& transp);
  void unidCarga(XmlElement parent, TinfUnidCargaCollection& l);
  void infDoc(XmlElement g);
  void docAnt(XmlElement g);
  void infModal(XmlElement g);
  void rodo(XmlElement g, TRodo& r);
  void rodoOS(XmlElement g);
  void aereo(XmlElement g, TAereo& a);
  void aquav(XmlElement g, TAquav& a);
  void ferrov(XmlElement g);
  void ferroEnv(XmlElement parent, TList<TFerroEnvCollectionItem>& l);
  void duto(XmlElement g);
  void multimodal(XmlElement g);
  void seg(XmlElement norm);
  void peri(XmlElement parent, TPeriCollection& l);
  void veicNovos(XmlElement norm);
  void cobr(XmlElement g, TCobr& c);
  void infCteSub(XmlElement g, TInfCteSub& s);
  void infGlobalizado(XmlElement g);
  void infServVinc(XmlElement g);
  void infGTVe(XmlElement norm);
  void infCteComp(XmlElement inf);
  void infCteAnu(XmlElement inf);
  void det(XmlElement inf);
  void detGTV(XmlElement g);

  TCTeXmlReader& r_;
  TCTe& cte_;
};

}  // namespace orvane::dfe::cte
