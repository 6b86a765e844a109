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
  // The same for an authorised MDF-e, always with the company's account; the
  // insurer's stamp date goes to `dtchancela`.
  static bool EnviarMDFE(std::int32_t acdmdfe);

  const std::string fexibe = "Averbação Conhecimento Transporte Eletrônico";
  std::unique_ptr<TCte> fcte;
  std::unique_ptr<dfe::ane::TZAZiANe> fZAZiANe;

 private:
  bool enviar(std::int32_t acdcte);
  bool enviarMDFE(std::int32_t acdmdfe);
  // The document's endorsement row (created at its first endorsement); 0 when
  // the person declined a new endorsement of an endorsed document.
  std::int32_t linhaAverbacao(const char* coluna, std::int32_t codigo, const char* colunaNumero,
                              const std::string& numero, const std::string& documento);
  // Sends the component's document and stores the answer in the row.
  bool enviarDocumento(std::int32_t cdaverbacao);
  void gravarResposta(std::int32_t cdaverbacao);
};

}  // namespace orvane::transport
