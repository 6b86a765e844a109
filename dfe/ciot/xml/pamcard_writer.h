#pragma once
// The Pamcard request writer: the flat arg0/context/fields{key,value} message of the
// operator's transactional service, in the key order of each operation.
#include <string_view>

#include "dfe/ciot/xml/writer.h"

namespace orvane::dfe::ciot {

class TCIOTW_Pamcard : public TCIOTWClass {
 public:
  using TCIOTWClass::TCIOTWClass;
  bool GerarXml() override;
  std::string NomeClasse() const override { return "TCIOTW_Pamcard"; }

  TVersaoCIOT VersaoDF = TVersaoCIOT::ve500;
  int FIndiceFavorecido = 0;
  int FIndicePessoaFiscal = 0;

  // The value kinds of the Pamcard fields.
  enum class Tipo { T, I, D2, D3, DT, F };
  // One field: nothing for an optional absent value (blank-only texts included),
  // else fields{key,value}; a mandatory absent value is written empty with an alert.
  void GerarCampo(Tipo tipo, std::string_view chave, int min, int max, bool obrigatorio, const Val& valor);

 private:
  friend class PamcardEscritor;  // writes context straight under arg0
  platform::dfe::XmlElement arg0_;
};

}  // namespace orvane::dfe::ciot
