/*
 * Carries one run over a note: it holds references to the writer, the note and the options, plus
 * the layout version and the decimal formats that the groups consult. Each group method takes the
 * XML parent it adds to and finds its data in the note, by item index where the group belongs to
 * an item, or in a structure passed in. The field routines forward to the writer, so alerts raised
 * by the groups gather there. Version and formats have to be set before a group runs, since the
 * groups branch on them.
 */
#pragma once
// Private to the writer sources: one run of the NF-e writer and the field routines
// every group applies.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "dfe/nfe/xml/writer.h"

namespace orvane::dfe::nfe {

using platform::dfe::XmlElement;
using K = TZAZiTipoCampo;

class NFeWriterImpl {
 public:
  explicit NFeWriterImpl(TNFeXmlWriter& w);
  void run();
  // The other writers of these documents (events) use the field routines alone.
  void clearAlerts() { w_.clearAlerts(); }

  // ---- field routines (of the writer base) ----
  XmlElement campo(XmlElement parent, K kind, std::string_view id, std::string_view tag, int min, int max, int occ,
                   const Val& value, std::string_view desc = {}, bool processText = true, std::string_view attr = {}) {
    // In this body processText is the bool parameter, which hides the method of the same name.
    return w_.campo(parent, kind, id, tag, min, max, occ, value, desc, processText, attr);
  }
  void cnpjCpf(XmlElement parent, std::string_view idCnpj, std::string_view idCpf, std::string_view value, int occ,
               bool zeroFill) {
    w_.cnpjCpf(parent, idCnpj, idCpf, value, occ, zeroFill);
  }
  void cnpj(XmlElement parent, std::string_view id, std::string_view value, bool required, int cPais) {
    w_.cnpj(parent, id, value, required, cPais);
  }
  void alerta(std::string_view id, std::string_view tag, std::string_view desc, std::string_view msg) {
    w_.alerta(id, tag, desc, msg);
  }
  void limite(std::string_view id, std::string_view tag, std::string_view desc, std::size_t count, std::size_t max) {
    w_.limite(id, tag, desc, count, max);
  }
  // The date-time with the UTC offset the document carries, else the settings' offset.
  std::string dataHoraZona(DateTime dt, const std::optional<int>& offset = {}) const;
  std::string processText(std::string_view text) const { return w_.processText(text); }

  // The slack absorbs binary rounding: a stored 3.0999999999 still passes ver(3.10), while 3.00
  // does not.
  bool ver(double v) const { return versao_ >= v - 1e-9; }  // layout version at least v
  bool modelo55() const { return nfe_.Ide.modelo == 55; }

  // ---- groups ----
  void infNFe(XmlElement nfe);
  void ide(XmlElement inf);
  void nfRef(XmlElement ide);
  void gCompraGov(XmlElement ide);
  void gPagAntecipado(XmlElement ide);
  void emit(XmlElement inf);
  void avulsa(XmlElement inf);
  void dest(XmlElement inf);
  // True writes the entrega group, false the retirada group.
  void local(XmlElement inf, bool entrega);
  void autXML(XmlElement inf);
  void agropecuario(XmlElement inf);
  void det(XmlElement inf);
  // index is the zero-based position in nfe_.Det, not the nItem number that goes into the
  // document.
  void prod(XmlElement det, std::size_t index);
  void veicProd(XmlElement prod, const TveicProd& v);
  void comb(XmlElement prod, const TComb& c);
  void imposto(XmlElement det, std::size_t index);
  void icms(XmlElement imposto, std::size_t index);
  void icmsCst(XmlElement g, const TICMS& icms);
  void icmsSn(XmlElement g, const TICMS& icms);
  void ipi(XmlElement imposto, std::size_t index);
  void ii(XmlElement imposto, std::size_t index);
  void pis(XmlElement imposto, std::size_t index);
  void pisst(XmlElement imposto, std::size_t index);
  void cofins(XmlElement imposto, std::size_t index);
  void cofinsst(XmlElement imposto, std::size_t index);
  void issqn(XmlElement imposto, std::size_t index);
  void icmsUFDest(XmlElement imposto, std::size_t index);
  void impostoDevol(XmlElement det, std::size_t index);
  void gCred(XmlElement prod, std::size_t index);
  void obsItem(XmlElement det, std::size_t index);
  void ibscbs(XmlElement imposto, const TIBSCBS& g);
  void dfeReferenciado(XmlElement det, const TDFeReferenciado& r);
  void total(XmlElement inf);
  void transp(XmlElement inf);
  void cobr(XmlElement inf);
  void pag(XmlElement inf);
  void infIntermed(XmlElement inf);
  void infAdic(XmlElement inf);
  void exporta(XmlElement inf);
  void compra(XmlElement inf);
  void cana(XmlElement inf);
  void infRespTec(XmlElement inf);
  void protNFe(XmlElement root);
  void assinatura(XmlElement nfe);

  // The kind of every percentage: tcDe4 from 3.10, else tcDe2, with its size.
  K p4ou2() const { return usarDe4_ ? K::tcDe4 : K::tcDe2; }
  // Has to follow the same flag as p4ou2: 99.9999 takes 7 characters and 99.99 takes 5.
  int pMax() const { return usarDe4_ ? 7 : 5; }

  // The three references own nothing, so the objects behind them must outlive this one.
  TNFeXmlWriter& w_;
  // Not const because the groups change the note while writing it, for example the recipient name
  // in the test environment; the caller sees those changes afterwards.
  TNFe& nfe_;
  const TNFeXmlWriterOptions& o_;
  // Until it is set, ver() is false for every real layout version and the groups take their oldest
  // branches.
  double versao_ = 0;
  bool usarDe4_ = false;
  // Kind of the unit prices vUnCom and vUnTrib.
  K valor10ou4_ = K::tcDe10;
  std::string chave_;
  bool gerarIBSCBSTot_ = false;
};

// Shared helpers of the group writers.
bool isZero(const core::Currency& c);
bool positive(const core::Currency& c);

}  // namespace orvane::dfe::nfe
