#include "invoicing/invoices/model/itsaida.h"

#include "core/errors.h"
#include "invoicing/invoices/orm/itsaida.h"
#include "persistence/rotina/retornasql.h"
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

namespace orvane::invoicing {

std::int32_t TModelItSaida::ConsistirNuPedido(const std::string& nupedido, std::int64_t cdcliente) {
  const std::int64_t empresa = persistence::session().cdempresa();
  const platform::db::Params p{{"e", empresa}, {"n", nupedido}};
  const std::int64_t cdpedido =
      persistence::TGetSQL::getInt("select cdpedido from pedido where cdempresa = :e and nupedido = :n", p);
  if (cdpedido == 0) throw core::ValidationError("Código " + nupedido + " inexistente na tabela PEDIDO");
  const platform::db::Params q{{"e", empresa}, {"c", cdpedido}};
  const std::string geraInfo = persistence::TGetSQL::getStr(
      "select st.bogerarinfo from pedido p join stpedido st on st.cdempresa = p.cdempresa and "
      "st.cdstpedido = p.cdstpedido where p.cdempresa = :e and p.cdpedido = :c", q);
  const std::string geraSaida = persistence::TGetSQL::getStr(
      "select st.bogerarsaida from pedido p join stpedido st on st.cdempresa = p.cdempresa and "
      "st.cdstpedido = p.cdstpedido where p.cdempresa = :e and p.cdpedido = :c", q);
  if (geraInfo != "S" || geraSaida != "S") {
    const std::string status = persistence::TGetSQL::getStr(
        "select st.nmstpedido from pedido p join stpedido st on st.cdempresa = p.cdempresa and "
        "st.cdstpedido = p.cdstpedido where p.cdempresa = :e and p.cdpedido = :c", q);
    throw core::ValidationError("Pedido " + nupedido + " não pode ser utilizado na Nota Fiscal.\rPedido se encontra no "
                                "status " + status + ".\rDigite outro número de pedido.");
  }
  if (persistence::TGetSQL::getInt("select cdcliente from pedido where cdempresa = :e and cdpedido = :c", q) !=
      cdcliente)
    throw core::ValidationError("Pedido " + nupedido +
                                " não pertence ao cliente da nota fiscal.\rDigite outro número de pedido.");
  return static_cast<std::int32_t>(cdpedido);
}

}  // namespace orvane::invoicing
