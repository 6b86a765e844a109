/*
 * Holds the state of one MDF-e writing pass and declares the steps that build its XML tree. The
 * group methods receive a parent element, add their own group beneath it and send their fields
 * through the small wrappers to the writer object. They share the document, the options and the
 * layout version through members instead of passing them along.
 */
#pragma once
// Private to the writer sources: one run of the MDF-e writer.
#include <string>
#include <string_view>

#include "core/text.h"
#include "dfe/mdfe/xml/writer.h"

namespace orvane::dfe::mdfe {

using platform::dfe::XmlElement;
using K = TZAZiTipoCampo;

// It keeps references and owns neither the writer, the document nor the options, so all three must
// outlive the run.
class MDFeWriterImpl {
 public:
  explicit MDFeWriterImpl(TMDFeXmlWriter& w);
  void run();

  // Callers pass occ as 1 for a required field and 0 for an optional one; min and max bound the
  // length of the text.
  XmlElement campo(XmlElement parent, K kind, std::string_view id, std::string_view tag, int min, int max, int occ,
                   const Val& value, std::string_view desc = {}, bool process = true) {
    return w_.campo(parent, kind, id, tag, min, max, occ, value, desc, process);
  }
  void alerta(std::string_view id, std::string_view tag, std::string_view desc, std::string_view msg) {
    w_.alerta(id, tag, desc, msg);
  }
  // Passes an empty description on to the writer, so the tag and the id are what identify the
  // group.
  void limite(std::string_view id, std::string_view tag, std::size_t count, std::size_t max) {
    w_.limite(id, tag, "", count, max);
  }
  // CNPJ (more than 11 characters or none) or CPF of a party, zero-filled.
  void cnpjCpf(XmlElement parent, std::string_view idCnpj, std::string_view idCpf, std::string_view value,
               bool obrigatorio = true);
  // A state abbreviation or "EX", else the validity alert.
  void uf(std::string_view id, std::string_view value, std::string_view desc = "Sigla da UF");
  // A date-time of the identification group: with the state's offset in 3.00.
  std::string dataHora(DateTime dt) const;
  std::string versaoTexto() const;
  // Tests the layout enumeration held by this run, whereas versao3mais reads the number stored in
  // the document. The two have separate sources, so one can't simply replace the other.
  bool v3() const { return versao_ == TVersaoMDFe::ve300; }
  bool versao3mais() const { return mdfe_.infMDFe.versao >= 3; }

  // ---- frame ----
  void ide(XmlElement inf);
  void emit(XmlElement inf);
  void infModal(XmlElement inf);
  void tot(XmlElement inf);
  void infAdic(XmlElement inf);
  void infRespTec(XmlElement inf);
  void assinatura(XmlElement doc);
  void protMDFe(XmlElement root);
  // ---- modes ----
  void rodo(XmlElement modal);
  void infANTT(XmlElement rodo);
  // With layout3 set, the group also carries the voucher value, its type and the vehicle
  // combination category.
  void valePed(XmlElement parent, const TvalePed& v, bool layout3);
  void infPag(XmlElement parent, const TinfPagCollectionItem& p);
  // reboque marks a trailer, for which capKG becomes required.
  void veiculo(XmlElement g, const std::string& cInt, const std::string& placa, const std::string& renavam, int tara,
               int capKG, int capM3, const Tprop& prop, bool reboque);
  void prop(XmlElement parent, const Tprop& p);
  void aereo(XmlElement modal);
  void aquav(XmlElement modal);
  void ferrov(XmlElement modal);
  // ---- documents, insurance, product, seals ----
  void infDoc(XmlElement inf);
  void unidTransp(XmlElement parent, const TinfUnidTranspCTeCollection& l);
  void peri(XmlElement parent, const TPeriCTeCollection& l);
  void chaveDoc(XmlElement parent, std::string_view tag, std::string_view value, std::string_view desc);
  void seg(XmlElement inf);
  void prodPred(XmlElement inf);
  void lacres(XmlElement inf);
  void autXML(XmlElement inf);

  TMDFeXmlWriter& w_;
  // The reference isn't const, so a step can change the caller's document.
  TMDFe& mdfe_;
  const TMDFeXmlWriterOptions& o_;
  // v3() answers true until another version is assigned here.
  TVersaoMDFe versao_ = TVersaoMDFe::ve300;
};

// Returns a string of its own, so the result stays valid after the viewed text is gone.
inline std::string trimmed(std::string_view s) { return core::trimControl(s); }

}  // namespace orvane::dfe::mdfe
