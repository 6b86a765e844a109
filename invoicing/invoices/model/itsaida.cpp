#include "invoicing/invoices/model/itsaida.h"

#include "invoicing/invoices/orm/itsaida.h"
#include "persistence/sessioncontext.h"
#include "stock/products/controller/produto.h"
#include "stock/products/orm/produto.h"

namespace orvane::invoicing {

void TModelItSaida::consistir(TITSaida& item, const std::string& bolocacao, std::string& nmcampo,
                              std::int32_t cdnfefinalidade) {
  item.Lerproduto();
  core::Interaction& pessoa = persistence::session().interaction();
  auto falha = [&](const std::string& texto, const char* campo) {
    pessoa.inform(texto);
    nmcampo = campo;
  };
  auto obrigatorio = [&](const char* nome, const char* campo) {
    falha(std::string(nome) + " é um campo obrigatório.", campo);
  };
  nmcampo.clear();
  if (bolocacao == "S" && item.cdlocacao == 0)
    obrigatorio("código da locação", "cdlocacao");
  else if (item.cdcfop == 0)
    obrigatorio("código do cfop", "cdcfop");
  else if (item.cddigitado.empty())
    obrigatorio("código do produto", "cddigitado");
  else if (item.qtitem == 0 && cdnfefinalidade != 3)
    obrigatorio("quantidade", "qtitem");
  if (item.vlunitario < 0) falha("Valor unitário negativo!", "vlunitario");
  if (item.vipidevol > core::Currency() && item.pdevol <= 0)
    falha("% de IPI Devolução não poder ser zero quando o valor do IPI Devolução estiver preenchido!", "vipidevol");
  if (item.nustpis != item.nustcofins) falha("Situação Tributária do PIS e COFINS estão diferentes.", "nustpis");
}

double TModelItSaida::ObterPrTotalTributo(TITSaida& item) {
  const stock::TProduto& p = item.Lerproduto();
  return stock::TControllerProduto::ObterPrtotaltributo(item.cdcfop, p.nuclfiscal, p.cdorigem);
}

}  // namespace orvane::invoicing
