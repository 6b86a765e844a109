#pragma once
// Private to the writer sources: one run of the CT-e writer.
#include <string>
#include <string_view>

#include "core/text.h"
#include "dfe/cte/xml/writer.h"

namespace orvane::dfe::cte {

using platform::dfe::XmlElement;
using K = TZAZiTipoCampo;

class CTeWriterImpl {
 public:
  explicit CTeWriterImpl(TCTeXmlWriter& w);
  void run();

  // ---- field routines of the writer base ----
  XmlElement campo(XmlElement parent, K kind, std::string_view id, std::string_view tag, int min, int max, int occ,
                   const Val& value, std::string_view desc = {}, bool process = true, std::string_view attr = {}) {
    return w_.campo(parent, kind, id, tag, min, max, occ, value, desc, process, attr);
  }
  void alerta(std::string_view id, std::string_view tag, std::string_view desc, std::string_view msg) {
    w_.alerta(id, tag, desc, msg);
  }
  void limite(std::string_view id, std::string_view tag, std::string_view desc, std::size_t count, std::size_t max,
              std::string_view maxText = {}) {
    w_.limite(id, tag, desc, count, max, maxText.empty() ? std::to_string(max) : std::string(maxText));
  }

  // ---- CT-e field rules ----
  // CNPJ or CPF of a party; cPais other than 1058 gives fourteen zeros (-1: no
  // country rule, for authorised readers).
  void cnpjCpf(XmlElement parent, std::string_view idCnpj, std::string_view idCpf, std::string_view value, int cPais);
  // The CNPJ of the issuer, of the technical responsible and of an order issuer.
  void cnpj(XmlElement parent, std::string_view id, std::string_view value);
  // The state registration: "ISENTO" as written, otherwise its digits (left out when
  // there are none).
  void ie(XmlElement parent, std::string_view value, std::string_view uf);
  // An access key written as its digits (its letters upper-cased) with the key check.
  void chave(XmlElement parent, std::string_view id, std::string_view tag, std::string_view value, int occ,
             std::string_view desc, std::string_view checkDesc);
  void uf(std::string_view id, std::string_view value, std::string_view desc = "Sigla da UF");
  // A date-time with the offset of the document's state (without it in layout 2.00).
  std::string dataHoraZona(DateTime dt) const;
  std::string versaoTexto() const;

  bool v2() const { return versao_ == TVersaoCTe::ve200; }
  bool v3mais() const { return versao_ != TVersaoCTe::ve200; }
  bool v4() const { return versao_ == TVersaoCTe::ve400; }
  bool isCTe() const { return modelo_ == TModeloCTe::moCTe; }
  bool isOS() const { return modelo_ == TModeloCTe::moCTeOS; }
  bool isSimp() const { return modelo_ == TModeloCTe::moCTeSimp; }
  bool isGTVe() const { return modelo_ == TModeloCTe::moGTVe; }

  // ---- groups: identification and complement ----
  void ide(XmlElement inf);
  void compl_(XmlElement inf);
  void entrega(XmlElement complEl);
  void gCompraGov(XmlElement ide);
  // ---- parties ----
  void emit(XmlElement inf);
  void endereco(XmlElement g, std::string_view tag, TEndereco& e);
  void enderEmit(XmlElement g, std::string_view tag, const TEnderEmit& e, std::string_view foneId);
  void rem(XmlElement inf);
  void exped(XmlElement inf);
  void receb(XmlElement inf);
  void dest(XmlElement inf);
  void tomadores(XmlElement ide);
  void toma(XmlElement inf);
  void origemDestino(XmlElement inf);
  std::string nomeParte(const std::string& xNome) const;
  // ---- values and taxes ----
  void vPrest(XmlElement inf);
  void imp(XmlElement inf);
  void icms(XmlElement imp);
  void total(XmlElement inf);
  void ibscbs(XmlElement imp);
  // ---- closing groups ----
  void pgtoVinc(XmlElement inf);
  void autXML(XmlElement inf);
  void infRespTec(XmlElement inf);
  void protCTe(XmlElement root);
  void assinatura(XmlElement root);
  // ---- normal CT-e ----
  void infCTeNorm(XmlElement inf);
  void infCarga(XmlElement parent, const TInfCarga& c);
  void infDoc(XmlElement norm);
  void infNFe(XmlElement parent, const TInfNFeCollection& l);
  void unidades(XmlElement parent, const TinfUnidCargaCollection& carga, const TinfUnidTranspCollection& transp);
  void unidCarga(XmlElement parent, const TinfUnidCargaCollection& l);
  void docAnt(XmlElement norm);
  // ---- modal ----
  void infModal(XmlElement parent, const TRodo& rodo, bool simplificado);
  void rodo(XmlElement modal, const TRodo& r);
  void rodoOS(XmlElement modal);
  void aereo(XmlElement modal, const TAereo& a);
  void tarifa(XmlElement parent, const TTarifa& t);
  void natCarga(XmlElement parent, const TNatCarga& n);
  void aquav(XmlElement modal, const TAquav& a);
  void ferrov(XmlElement modal, const TFerrov& f);
  void ferroEnv(XmlElement parent, const TFerroEnvCollectionItem& f);
  void duto(XmlElement modal, const TDuto& d);
  void multimodal(XmlElement modal);
  // ---- insurance, dangerous goods, new vehicles, billing, substitution ----
  void seg(XmlElement norm);
  void peri(XmlElement parent, const TPeriCollection& l);
  void veicNovos(XmlElement norm);
  void cobr(XmlElement parent, const TCobr& c);
  void infCteSub(XmlElement parent, const TInfCteSub& s);
  void infGlobalizado(XmlElement norm);
  void infServVinc(XmlElement norm);
  void infGTVe(XmlElement norm);
  // ---- contents of the other kinds ----
  void infCteComp(XmlElement inf);
  void infCteAnu(XmlElement inf);
  void det(XmlElement inf);
  void detGTV(XmlElement inf);
  void infServico(XmlElement norm);
  void infDocRef(XmlElement norm);
  void refCTeCanc(XmlElement norm);

  TCTeXmlWriter& w_;
  TCTe& cte_;
  const TCTeXmlWriterOptions& o_;
  TVersaoCTe versao_ = TVersaoCTe::ve400;
  TModeloCTe modelo_ = TModeloCTe::moCTe;
};

inline std::string trimmed(std::string_view s) { return core::trimControl(s); }
inline bool positive(const core::Currency& c) { return c.raw() > 0; }
inline bool zero(const core::Currency& c) { return c.raw() == 0; }

}  // namespace orvane::dfe::cte
