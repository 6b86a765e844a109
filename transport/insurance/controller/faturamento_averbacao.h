#pragma once
// The cargo-insurance endorsement of an authorised CT-e (or MDF-e): its stored
// document sent to the company's insurer through the endorsement component
// configured from the DF-e settings, with the taker's insurer account when it has
// one, on the issuing road (einvoice/issue/controller/issue_road.h): the row of
// averbacao kept with "99" and the document before it goes, the answer recorded with
// "00" and its insurance data, information and errors in one transaction, a refusal
// recording nothing, an outcome not known settled by what the insurer holds of the
// key before anything goes again. A document already endorsed is sent again only
// when the person agrees.
#include <cstdint>
#include <memory>
#include <string>

namespace orvane::platform::db {
class Transaction;
}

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
  class Estrada;
  bool enviar(std::int32_t acdcte);
  bool enviarMDFE(std::int32_t acdmdfe);
  // The document on the road; false when it was not endorsed (or the person declined
  // a new endorsement of an endorsed document).
  bool endossar(Estrada& estrada, const std::string& documento);
  // The insurer's answer of the send into the row, in `tr`.
  void gravarResposta(platform::db::Transaction& tr, std::int32_t cdaverbacao);
};

}  // namespace orvane::transport
