#pragma once
// The cargo-insurance endorsement of an authorised CT-e: its stored document
// sent to the company's insurer through the endorsement component configured
// from the DF-e settings, with the taker's insurer account when it has one, and
// the answer stored in averbacao ("99" while sending, "00" with the answer)
// with its insurance data, information and errors. A document already endorsed
// is sent again only when the person agrees.
#include <cstdint>
#include <memory>
#include <string>

namespace orvane::dfe::ane {
class TZAZiANe;
}

namespace orvane::transport {

class TCte;

class TControllerFaturamentoAverbacao {
 public:
  TControllerFaturamentoAverbacao();
  ~TControllerFaturamentoAverbacao();
  TControllerFaturamentoAverbacao(const TControllerFaturamentoAverbacao&) = delete;
  TControllerFaturamentoAverbacao& operator=(const TControllerFaturamentoAverbacao&) = delete;

  // True when the insurer's answer was stored.
  static bool Enviar(std::int32_t acdcte);

  const std::string fexibe = "Averbação Conhecimento Transporte Eletrônico";
  std::unique_ptr<TCte> fcte;
  std::unique_ptr<dfe::ane::TZAZiANe> fZAZiANe;

 private:
  bool enviar(std::int32_t acdcte);
  void gravarResposta(std::int32_t cdaverbacao);
};

}  // namespace orvane::transport
