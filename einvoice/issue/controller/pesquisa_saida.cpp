/*
 * Fills the invoice search's action table with calls into the NF-e and NFS-e controllers. The
 * lambdas capture nothing and only adapt arguments, so they stay usable after this function
 * returns.
 */
#include "einvoice/issue/controller/pesquisa_saida.h"

#include <string>
#include <vector>

#include "einvoice/issue/controller/faturamento_nfe.h"
#include "einvoice/issue/controller/faturamento_nfse.h"
#include "ui/search/controller/localizar_saida.h"

namespace orvane::einvoice {

void InstalarAcoesPesquisaSaida() {
  ui::AcoesNotaFiscal& a = ui::acoesNotaFiscal();
  // Enviar takes 32 bits, so a code must not exceed 2147483647 to arrive unchanged; ImprimirDanfe
  // receives its code as text instead.
  a.enviar = [](std::int64_t cdsaida) { TControllerFaturamentoNFE::Enviar(static_cast<std::int32_t>(cdsaida), true); };
  a.exportarXml = [](const std::string& pasta, const std::vector<std::int64_t>& cdsaidas) {
    return TControllerFaturamentoNFE::Exportarxml(pasta, cdsaidas);
  };
  a.exportarPdf = [](const std::string& pasta, const std::vector<std::int64_t>& cdsaidas) {
    return TControllerFaturamentoNFE::exportarpdf(pasta, cdsaidas);
  };
  a.imprimirDanfe = [](std::int64_t cdsaida, bool dialogo, bool visualizar) {
    TControllerFaturamentoNFE::ImprimirDanfe(std::to_string(cdsaida), dialogo, visualizar);
  };
  a.imprimirNFSe = [](std::int64_t cdsaida) { TControllerFaturamentoNFSE::Imprimir(static_cast<std::int32_t>(cdsaida)); };
  // The list stays the caller's; its address is lent for the call.
  a.consultar = [](std::int64_t cdsaida, std::vector<std::string>& mensagens) {
    TControllerFaturamentoNFE::Consulta(static_cast<std::int32_t>(cdsaida), &mensagens, false);
  };
}

}  // namespace orvane::einvoice
