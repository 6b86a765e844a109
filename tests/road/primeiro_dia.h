#pragma once
// The first day by hand as a person does it, step by step on the robot: the
// first start, the login, the company, its NF-e settings naming a local tax
// authority, a product with its opening stock, a customer, a sales order, its
// invoice and the NF-e sent and printed. The hand road runs these steps in the
// program built here; the package test runs them in the installed program.
#include <QString>

#include <filesystem>
#include <string>

#include "tests/road/robo.h"

namespace orvane::roadtest {

struct PrimeiroDiaPassos {
  Robo& robo;
  QString senha;                          // the administrator's, chosen at the first start
  std::filesystem::path certificado;      // the company's A1 certificate (PKCS#12)
  std::string senhaCertificado;
  std::filesystem::path servicos;         // the local authority's services address file
  std::filesystem::path confiaveis;       // the roots its TLS certificate chains to
  std::filesystem::path pasta;            // where the XML files and the DANFE go
  // What the person reads off the screens as the road goes (the codes the
  // forms gave their records, the product's group).
  QString codigoProduto, codigoCliente, nivelGrupo;

  // Every step, from the first start to the program closed.
  void todos();
  // The notices of this installation the person answers whenever they show.
  void avisos();
  void primeiroInicio();
  void entrar();
  void empresa();
  void configuracaoNFe();
  void produto();
  void estoque();
  void cliente();
  void pedido();
  void gerarNota();
  void enviarNFe();
  void sair();
  // The folder of the road's pictures, else the road's own.
  std::filesystem::path fotos() const;
};

}  // namespace orvane::roadtest
