#pragma once
#include <string>

// Records of bank-999 return files, in the columns the template readers use (the
// bank's side of the return tests and benchmarks).
namespace orvane::finance::bankslips::testing {

struct Detalhe400 {
  std::string ocorrencia = "06", seuNumero = "DUP-NF123", documento = "NF123", nossoNumero = "68013579";
  std::string dataOcorrencia = "160326", vencimento = "150326", valor = "123456", pago = "123456";
  std::string juros = "0", desconto = "0", abatimento = "0", tarifa = "250", motivos, aceite = " ";
  std::string credito = "170326", conta = "3344556", digito = "8", cnpj = "11222333000181";
};

std::string header400(const std::string& banco = "999", const std::string& codigo = "6770");
std::string detalhe400(const Detalhe400& d, int seq);
std::string trailer400(int seq);

std::string header240(const std::string& cnpj = "11222333000181", const std::string& conta = "3344556");
std::string segmentoT(int seq, const std::string& ocorrencia, const std::string& nossoNumero,
                      const std::string& documento, const std::string& motivos, const std::string& carac = "1",
                      const std::string& conta = "3344556");
std::string segmentoU(int seq, const std::string& pago, const std::string& juros);
// A detail record of another segment: `sequencia` holds columns 9-14 (sequence and segment).
std::string outroSegmento240(const std::string& sequencia, const std::string& resto);

}  // namespace orvane::finance::bankslips::testing
