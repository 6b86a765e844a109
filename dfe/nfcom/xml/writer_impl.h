#pragma once
// Private to the writer sources: one run of the NFCom writer.
#include <string>
#include <string_view>

#include "core/text.h"
#include "dfe/nfcom/xml/writer.h"

namespace orvane::dfe::nfcom {

using platform::dfe::XmlElement;
using K = TZAZiTipoCampo;

class NFComWriterImpl {
 public:
  explicit NFComWriterImpl(TNFComXmlWriter& w);
  void run();

  XmlElement campo(XmlElement parent, K kind, std::string_view id, std::string_view tag, int min, int max, int occ,
                   const Val& value, std::string_view desc = {}, bool process = true) {
    return w_.campo(parent, kind, id, tag, min, max, occ, value, desc, process);
  }
  void alerta(std::string_view id, std::string_view tag, std::string_view desc, std::string_view msg) {
    w_.alerta(id, tag, desc, msg);
  }
  void limite(std::string_view id, std::string_view tag, std::size_t count, std::size_t max) {
    w_.limite(id, tag, "", count, max);
  }
  std::string dataHora(DateTime dt) const;
  std::string versaoTexto() const;
  // CNPJ or CPF of a party (1 to 11 characters a CPF); an empty one is an alert and
  // writes no zeros.
  void cnpjCpf(XmlElement parent, std::string_view idCnpj, std::string_view idCpf, std::string_view value);
  void endereco(XmlElement g, const TEndereco& a, const char* const* ids, bool pais, int minBairro);
  std::string ie(const std::string& v) const;

  // ---- frame, key, ide, parties ----
  void ide(XmlElement inf);
  void emit(XmlElement inf);
  void dest(XmlElement inf);
  void assinante(XmlElement inf);
  void gSub(XmlElement inf);
  void gCofat(XmlElement inf);
  void gNF(XmlElement parent, const TgNF& n);
  void protNFCom(XmlElement root);
  // ---- items ----
  void det(XmlElement inf);
  void prod(XmlElement det, const TProd& p);
  void imposto(XmlElement det, const TImposto& i);
  void icms(XmlElement imp, const TICMS& c);
  void ibscbs(XmlElement imp, const TIBSCBS& t);
  void gProcRef(XmlElement det, const TgProcRef& r);
  void gRessarc(XmlElement det, const TgRessarc& r);
  // ---- totals, billing and closing ----
  void pgtoVinc(XmlElement inf);
  void total(XmlElement inf);
  void gFidelidade(XmlElement inf);
  void gFat(XmlElement inf);
  void gFatCentral(XmlElement inf);
  void autXML(XmlElement inf);
  void infAdic(XmlElement inf);
  void gRespTec(XmlElement inf);

  TNFComXmlWriter& w_;
  TNFCom& nf_;
  const TNFComXmlWriterOptions& o_;
};

inline std::string trimmed(std::string_view s) { return core::trimControl(s); }
// YYYYMM of a competence date.
std::string competencia(DateTime d);

}  // namespace orvane::dfe::nfcom
