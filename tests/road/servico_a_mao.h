#pragma once
// The month's service by hand on a company the first day made (its customer
// and its group): the service in the product form, its invoice, the NFS-e
// invoice type made where the invoice refuses a service on an NF-e type, the
// NFS-e settings of the company's city (its test address the national
// interface given) and "NFSE" > "Enviar", then "Gerar PDF". The service road
// runs these steps in the program built here; the package test runs them in
// the installed program.
#include <QString>

#include <filesystem>
#include <string>

#include "tests/road/robo.h"

namespace orvane::roadtest {

struct ServicoPassos {
  Robo& robo;
  std::filesystem::path certificado;  // the company's A1 certificate (PKCS#12)
  std::string senhaCertificado;
  std::filesystem::path confiaveis;   // the roots the national interface's TLS certificate chains to
  std::string urlNacional;            // its address, the NFS-e settings' test address
  std::filesystem::path pasta;        // where the XML files and the pictures go
  QString codigoCliente, nivelGrupo;  // the customer and the group the service goes with
  // What the person reads off the screens: the service's code and where the
  // DANFSe was written.
  QString codigoServico;
  std::string pdf;

  void todos();
  void servico();
  void nota();
  void configuracao();
  void enviar();
  std::filesystem::path fotos() const;
};

}  // namespace orvane::roadtest
