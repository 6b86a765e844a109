// The maintenance functions of customers, suppliers and carriers that the
// report catalogue runs.
#include "masterdata/customers/view/funcoes_catalogo.h"

#include <string>

#include "masterdata/carriers/model/transportadora.h"
#include "masterdata/carriers/orm/transportadora.h"
#include "masterdata/customers/model/codigo_cliente.h"
#include "masterdata/suppliers/model/fornecedor.h"
#include "reports/catalogue/controller/consulta.h"
#include "reports/catalogue/controller/funcoes.h"

namespace orvane::masterdata {

void registrarFuncoesCatalogo() {
  using reports::TConsulta;
  using reports::funcoes::kAplicarCodigoContabil;
  using reports::funcoes::registrar;
  registrar("Cliente", "Importar Cliente de outro CNPJ", [](TConsulta& c) {
    TModelClienteCodigo::ImportarOutroCNPJ(c.ValidarEmpresaUnica());
    return std::string();
  });
  // The rating and the bank-account import show their own message when done.
  registrar("Fornecedor", "Calcular IQF", [](TConsulta&) {
    TModelFornecedor::CalcularIQF();
    return std::string();
  }, {"ordcompra", "avaliacaoiqf"});
  registrar("Fornecedor", "Gerar código reduzido", [](TConsulta&) {
    TModelFornecedor::GerarCodigoReduzido();
    return std::string();
  });
  registrar("Fornecedor", "Importar Conta", [](TConsulta&) {
    TModelFornecedor::ImportarITFORNECEDORCONTA();
    return std::string();
  });
  registrar("Ordem Compra", "Gerar Avaliação do Histórico IQF", [](TConsulta&) {
    TModelFornecedor::GerarAvaliacaoHistorico();
    return std::string();
  }, {"ordcompra", "avaliacaoiqf"});
  registrar("Transportadora", "Gerar código reduzido", [](TConsulta&) {
    TModelTransportadora::GerarCodigoReduzido();
    return std::string();
  });
  registrar("Transportadora", "Gerar código CNPJ/CPF", [](TConsulta&) {
    TModelTransportadora::GerarCodigoCNPJCPF();
    return std::string();
  });
  registrar("Transportadora", "Importar Transportadora de outro CNPJ", [](TConsulta& c) {
    TModelTransportadora::ImportarOutroCNPJ(c.ValidarEmpresaUnica());
    return std::string();
  });
  registrar("Transportadora", "Importar código negativo", [](TConsulta&) {
    TModelTransportadora::ImportarCodigoNegativo();
    return std::string();
  });
  // It tells its end itself, and only when the update went through.
  registrar("Transportadora", kAplicarCodigoContabil, [](TConsulta&) {
    TTransportadora::AplicarCodigoContabildaEmpresa();
    return std::string();
  });
}

}  // namespace orvane::masterdata
