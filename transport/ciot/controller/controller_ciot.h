#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace orvane::dfe::ciot {
class TZAZiCIOT;
}

namespace orvane::transport {

// Registers the company's freight-payment operations at its CIOT operator: each
// operation code fills one contract of the CIOT component from the CIOT record and
// sends it. What the operator registers (the operation, a trip, a payment, the
// cancellation, the closing) goes on the issuing road (einvoice/issue/controller/
// issue_road.h): the request kept before it is sent, a send judged by how far it
// got, an outcome not known settled by the operator's query of the record's id (code
// 7) before anything goes again, each answer recorded with what it changed in one
// transaction, under the record's sending mark. A trip or a payment the operator took
// is never sent again. Operations whose data the record does not hold yet (codes 8,
// 9, 11, 15, 16 and 17) are refused before anything is sent; a missing carrier,
// vehicle, driver, trip or payment stops the request naming it.
class TControllerCiot {
 public:
  enum Operacao {
    Login = 0, GravarProprietario = 1, GravarVeiculo = 2, GravarMotorista = 3, Adicionar = 4,
    AdicionarViagem = 5, AdicionarPagamento = 6, ObterCodigo = 7, ObterPdf = 8, Retificar = 9,
    Cancelar = 10, CancelarPagamento = 11, Encerrar = 12, Logout = 13, ConsultarTipoCarga = 14,
    AlterarDataLiberacao = 15, RegistrarDesembarque = 16, RegistrarQuitacao = 17
  };

  TControllerCiot();
  ~TControllerCiot();

  // True when the operator answered with success ("true" in any letter case).
  static bool Enviar(std::int32_t acdtpoperacao, std::int32_t acdciotdoc, std::int32_t acdciotviagem = 0,
                     std::int32_t acdciotpagto = 0, const std::string& adsjustificativa = {});
  // eFrete's "Enviar": the owner, the vehicle and the driver, then the operation;
  // a refused step stops the sequence.
  static bool EnviarEFrete(std::int32_t acdciotdoc);
  // "Consultar": what the operator holds for a record without its code (typed, or
  // sent and its outcome not known), asked by the record's id; the operation and its
  // code recorded when it holds one. True when something was recorded.
  static bool Consultar(std::int32_t acdciotdoc);

 private:
  class EstradaRegistro;
  class EstradaLinha;
  class EstradaEvento;
  bool enviar(std::int32_t op, std::int32_t cdciotdoc, std::int32_t cdciotviagem, std::int32_t cdciotpagto,
              const std::string& justificativa);
  std::unique_ptr<dfe::ciot::TZAZiCIOT> comp_;
};

// The operator's success text, compared without regard to ASCII letter case.
bool SucessoCiot(const std::string& sucesso);

}  // namespace orvane::transport
