#pragma once
#include <cstdint>
#include <string>

#include "core/currency.h"
#include "core/datetime.h"
#include "invoicing/invoices/orm/itsaida.h"
#include "persistence/lista/comandosql.h"
#include "persistence/lista/recordlist.h"

namespace orvane::platform::db {
class Dataset;
}

namespace orvane::invoicing {

// The items of one outgoing invoice, in list order (the order rows were read
// or items added; "the last item" is the last in this order): loading and
// writing them, the sums the invoice totals copy, the spreads of the invoice's
// discount, freight, other expenses, insurance and weights (each share
// rounded, the last item taking the difference), the interstate difference of
// all items and the questions the invoice asks about its items.
class TItsaidaList : public persistence::TRecordList<TITSaida> {
 public:
  using TRecordList::Ler;
  // The company's rows whose column (normally "cdsaida") equals the code.
  bool Ler(std::int64_t codigo, const std::string& nmcampo);
  bool Ler(const std::string& sqlwhere, const std::string& sqlorderby, bool boselect);
  // The items of an item dataset and, for each, its lots from the lot dataset.
  bool Ler(platform::db::Dataset& itens, platform::db::Dataset& lotes);
  // Every item's product, in one query.
  void LerProdutos();
  int indice(std::int32_t acditsaida) const;
  void ExcluirItem(std::int32_t acditsaida);
  void Insert();
  void update();
  void Excluir(persistence::TCmdSQLList& lista, bool boscript);
  // The insert of every item; with `boestoque` each followed by the update of
  // the item's product record.
  void SQLInsert(bool boestoque, persistence::TCmdSQLList& lista, bool boscript);

  // ---- sums (money at four decimals; weights and quantities as floats)
  core::Currency soma(core::Currency TITSaida::*campo) const;
  core::Currency vlcomissao() const { return soma(&TITSaida::vlcomissao); }
  core::Currency vldesconto() const { return soma(&TITSaida::vldesconto); }
  core::Currency vllucro() const { return soma(&TITSaida::vllucro); }
  core::Currency vloutdespesa() const { return soma(&TITSaida::vloutdespesa); }
  core::Currency vlfrete() const { return soma(&TITSaida::vlfrete); }
  core::Currency vltotaltributo() const { return soma(&TITSaida::vltotaltributo); }
  core::Currency vliss() const { return soma(&TITSaida::vliss); }
  core::Currency vlbaseiss() const { return soma(&TITSaida::vlbaseiss); }
  core::Currency vlirrf() const { return soma(&TITSaida::vlirrf); }
  core::Currency vlbaseirrf() const { return soma(&TITSaida::vlbaseirrf); }
  core::Currency vlinss() const { return soma(&TITSaida::vlinss); }
  core::Currency vlbaseinss() const { return soma(&TITSaida::vlbaseinss); }
  core::Currency vlicms() const { return soma(&TITSaida::vlicms); }
  core::Currency vlbaseicms() const { return soma(&TITSaida::vlbaseicms); }
  core::Currency vlicmssubtrib() const { return soma(&TITSaida::vlicmssubtrib); }
  core::Currency vlbaseicmssubtrib() const { return soma(&TITSaida::vlbaseicmssubtrib); }
  core::Currency vlicmsaproveitamento() const { return soma(&TITSaida::vlicmsaproveitamento); }
  core::Currency vlbaseicmsaproveitamento() const { return soma(&TITSaida::vlbaseicmsaproveitamento); }
  core::Currency vlicmsajuste() const { return soma(&TITSaida::vlicmsajuste); }
  core::Currency vlbaseicmsajuste() const { return soma(&TITSaida::vlbaseicmsajuste); }
  core::Currency vlipi() const { return soma(&TITSaida::vlipi); }
  core::Currency vlbaseipi() const { return soma(&TITSaida::vlbaseipi); }
  core::Currency vlpis() const { return soma(&TITSaida::vlpis); }
  core::Currency vlbasepis() const { return soma(&TITSaida::vlbasepis); }
  core::Currency vlcofins() const { return soma(&TITSaida::vlcofins); }
  core::Currency vlbasecofins() const { return soma(&TITSaida::vlbasecofins); }
  core::Currency vipidevol() const { return soma(&TITSaida::vipidevol); }
  core::Currency vfcpst() const { return soma(&TITSaida::vfcpst); }
  core::Currency vICMSDeson() const { return soma(&TITSaida::vicmsdeson); }
  core::Currency vbcibscbs() const { return soma(&TITSaida::vbcibscbs); }
  core::Currency vibsuf() const { return soma(&TITSaida::vibsuf); }
  core::Currency vibsmun() const { return soma(&TITSaida::vibsmun); }
  core::Currency vcbs() const { return soma(&TITSaida::vcbs); }
  core::Currency vis() const { return soma(&TITSaida::vis); }
  core::Currency vibsmono() const { return soma(&TITSaida::vibsmono); }
  core::Currency vcbsmono() const { return soma(&TITSaida::vcbsmono); }
  core::Currency vibsmonoreten() const { return soma(&TITSaida::vibsmonoreten); }
  core::Currency vcbsmonoreten() const { return soma(&TITSaida::vcbsmonoreten); }
  core::Currency vibsmonoret() const { return soma(&TITSaida::vibsmonoret); }
  core::Currency vcbsmonoret() const { return soma(&TITSaida::vcbsmonoret); }
  core::Currency vcredpresibs() const { return soma(&TITSaida::vcredpresibs); }
  core::Currency vcredprescbs() const { return soma(&TITSaida::vcredprescbs); }
  core::Currency vcredprescondsusibs() const { return soma(&TITSaida::vcredprescondsusibs); }
  core::Currency vcredprescondsuscbs() const { return soma(&TITSaida::vcredprescondsuscbs); }
  core::Currency vdevtribibsuf() const { return soma(&TITSaida::vdevtribibsuf); }
  core::Currency vdevtribibsmun() const { return soma(&TITSaida::vdevtribibsmun); }
  core::Currency vdevtribcbs() const { return soma(&TITSaida::vdevtribcbs); }
  core::Currency vdifibsmun() const { return soma(&TITSaida::vdifibsmun); }
  core::Currency vdifcbs() const { return soma(&TITSaida::vdifcbs); }
  // The ISS bases (the service value of the invoice).
  core::Currency vlservico() const { return vlbaseiss(); }
  // `vltotal` of the items without ISS base.
  core::Currency vlproduto() const;
  // `vlicms` of the items whose CFOP adds the ICMS to the invoice total.
  core::Currency vlicmstotal() const;
  // `vlcontabil` of the items that generate no receivables.
  core::Currency NgerarFinanceiro() const;
  double psbruto() const;
  double psliquido() const;
  double qtitem() const;
  core::Currency VlProdutoEspecifico(std::int32_t acdproduto, std::int32_t acdsaida) const;
  // "vltotal", "vfcpufdest", "vicmsufdest", "vicmsufremet", "vlproduto" (goods
  // by product type), "vlservico" (services by product type); 0 for any other.
  core::Currency ObterValor(const std::string& nmcampo);

  // ---- spreads
  void DistribuicaoDescontoItem(core::Currency vlservico, core::Currency vlproduto, core::Currency vltotal,
                                core::Currency vldesconto);
  void DistribuicaoFreteItem(const std::string& boarredondar, core::Currency vlfrete, core::Currency vlproduto);
  void distribuicaooutdespesaitem(const std::string& boarredondar, core::Currency vloutdespesa,
                                  core::Currency vlservico, core::Currency vlproduto, core::Currency vltotal);
  void distribuicaoSeguroitem(const std::string& boarredondar, core::Currency vlseguro, core::Currency vlservico,
                              core::Currency vlproduto, core::Currency vltotal);
  void DistribuicaoPSBruto(double psbruto);
  void DistribuicaoPsLiquido(double psliquido);

  // ---- computations and questions
  void CalcularBaseICMS(const std::string& boicms, const std::string& boicmsoutdespesareembolso,
                        std::int32_t regime, const std::string& boarredondar);
  void CalcularCustoReal();
  // The interstate difference of the items whose CFOP carries it (regime 1
  // only); items without destination rate are collected into one error.
  bool ProcessarDifal(std::int32_t regime, std::int32_t acduf, core::Date dtemissao);
  void LimparDifal();
  void atualizarDifal(platform::db::Dataset& itens) const;
  // Return control: empty, "S" or "N".
  std::string boretorno() const;
  void ConfigurarBoGerarFinanceiro();
  bool CfopCabecalhoInexistenteNosItens(std::int32_t acdcfop) const;
  bool PesoPreenchido() const;
  std::int32_t cdlocacaocomperiodoposterior() const;
  std::string gerarTextoLivre();
  void alisspreenchida() const {}

 private:
  void distribuirPorValor(core::Currency TITSaida::*campo, const std::string& boarredondar, core::Currency valor,
                          core::Currency vlservico, core::Currency vlproduto, core::Currency vltotal);
  void distribuirPeso(double TITSaida::*campo, double peso);
};

}  // namespace orvane::invoicing
