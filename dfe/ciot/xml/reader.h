#pragma once
// Reading back: the contract-XML reader (it fills nothing) and the answer dispatcher,
// which hands the answer body to the reader of the operator it was sent to.
#include <string>

#include "dfe/ciot/model/ciot.h"

namespace orvane::dfe::ciot {

class TCIOTR {
 public:
  explicit TCIOTR(TCIOT& ciot) : CIOT(ciot) {}
  // Takes the whole text as its group; fills nothing in the model.
  bool LerXml() {
    Grupo = Arquivo;
    return true;
  }
  std::string Arquivo;
  std::string Grupo;
  TCIOT& CIOT;
};

class TRetornoEnvio {
 public:
  TCIOTIntegradora Integradora = TCIOTIntegradora::iNone;
  TpOperacao Operacao = TpOperacao::opLogin;
  // The answer body (the content of the SOAP body).
  std::string Arquivo;
  TRetEnvio RetEnvio;
  // Why the reading stopped part-way, kept apart from the operator's own message;
  // empty when everything was read.
  std::string ErroLeitura;

  // Reads Arquivo with the operator's reader; false for REPOM and no operator.
  bool LerXml();
  bool LerRetorno_eFrete();
  bool LerRetorno_Pamcard();
};

}  // namespace orvane::dfe::ciot
