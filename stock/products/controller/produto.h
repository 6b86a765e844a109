#pragma once
#include <cstdint>
#include <string>

#include "core/currency.h"
#include "core/datetime.h"

namespace orvane::platform::db {
class Transaction;
}

namespace orvane::stock {

class TProduto;

// The product rules every document line calls: the typed code, the checks
// for a kind of document, the line price, commission and tax share, the two
// units, the fixed-asset data, the duplicate checks, a copy's price bands and the
// re-application of accounts and cost centres to a period. Everything reads
// the session company; typed texts reach SQL as bound values.
class TControllerProduto {
 public:
  // ---- checks of a document line
  // `atblorigem` is the document's table ("saida", "entrada", "pedido" ...);
  // another or an empty one skips the release check.
  static void CheckDados(TProduto& produto, const std::string& atblorigem, bool bonuclfiscal);
  static void Checkboativar(TProduto& produto);
  static void Checkcdtpitem(TProduto& produto);
  // Informs "Produto não está liberado para …" and gives false when the
  // product's flag for the table is not "S"; true for an empty table.
  static bool VerificarTblOrigem(std::int32_t codigo, const std::string& tblorigem);

  // The product of a code typed on a line: factory code, product code (digits
  // only), alternative code; 0 for an empty text; raises for no match.
  static std::int32_t CodigoProdutoDigitado(const std::string& codigo);

  // ---- prices and rates
  static core::Currency GetValorGrade(TProduto& aproduto, std::int32_t cdtpgradevalor, const std::string& cdcliente,
                                      double qtitem, std::int32_t acdunidade);
  static double VerificarComissao(std::int32_t acdproduto, double prcomissao);
  static double ObterPrtotaltributo(std::int32_t cdcfop, const std::string& nuclfiscal, const std::string& cdorigem);
  // The latest purchase item (purchase CFOP) of the product on or before the
  // date, within the session company.
  static core::Currency getVlUltimaCompra(std::int32_t codigo, core::Date data);
  static core::Currency getAlICMSUltimaCompra(std::int32_t codigo, core::Date data);

  // ---- stock and cost at a date, from the average-cost history (the latest
  // row on or before the day); cost and value read no row before 31/12/2003
  static core::Currency QtEstoqueNoDia(std::int32_t cdproduto, core::Date data);
  static double QtEstoqueNoDia(std::int32_t cdproduto, core::Date data, core::Date& dtestoque);
  static double QtEstoqueNaData(std::int32_t cdproduto, core::Date data, core::Date& dtestoque);
  static double QtEstoqueNaData(std::int32_t cdproduto, core::Date data);
  static core::Currency VLCustoMedioNaData(const std::string& cdproduto, core::Date data);
  static core::Currency CustoMedioNoDia(const std::string& cdproduto, core::Date data) {
    return VLCustoMedioNaData(cdproduto, data);
  }
  static core::Currency VlSaldoValorProdutoNaData(const std::string& cdproduto, core::Date data);
  static core::Currency SaldoValorNoDia(const std::string& cdproduto, core::Date data) {
    return VlSaldoValorProdutoNaData(cdproduto, data);
  }
  // The quantity of the product's items of the documents of `tbl` ("entrada"
  // or "saida", entry and exit invoices alike) dated from `dti` to `dtf`.
  static double qtmovimentacao(const std::string& cdproduto, const std::string& tbl, core::Date dti, core::Date dtf);
  // The history's stock on the day plus the stock documents dated after the
  // history row up to the day.
  static core::Currency EstoqueRealNaData(std::int32_t cdproduto, core::Date dtbaixa);
  // The stock an issue dated `dtbaixa` may take: the same sum up to the day
  // or to today, never more than the product's stock now.
  static core::Currency EstoqueRealParabaixa(std::int32_t cdproduto, core::Date dtbaixa);

  // ---- two units; a factor of 0 gives 0
  static double CalcularQtitem(const std::string& abodividir, double qtitem2, double prunidade);
  static double CalcularQtItem2(const std::string& abodividir, double qtitem, double prunidade);

  // ---- fixed assets: the missing data, one line each
  static std::string checkContaAtivo(TProduto& aproduto, bool bomensagem);

  // ---- duplicates
  static bool existeNomeProduto(const std::string& nome, const std::string& codigo);
  static bool RepeteCdDigitado(const std::string& cddigitado, const std::string& cdproduto, std::string& mensagem);
  static bool RepeteCdProdFabrica(const std::string& cdprodfabrica, const std::string& cdproduto,
                                  std::string& mensagem);
  static bool embalagemFazParteProduto(std::int32_t cdproduto, std::int32_t cdembalagem);

  // ---- maintenance
  // The price bands (`itgradevalor`) of product `origem` copied under new codes
  // for product `destino`, in the caller's transaction (a copy's first save).
  static void CopiarFaixas(std::int32_t origem, std::int32_t destino, platform::db::Transaction& tr);
  static void AplicarConfiguracaoGrupo(TProduto& aproduto);
  // Rebuilds the product's open production orders on which no work was
  // appointed from its current process method, one order at a time with a
  // progress step each; true when at least one was rebuilt.
  static bool RecriarOrdProducaoAberto(TProduto& aproduto);
  // The product's accounts or cost centres on the items of the period (both
  // ends included), one UPDATE per item table.
  static bool AplicarPlContaEntrada(TProduto& aproduto, core::Date dti, core::Date dtf);
  static bool AplicarCntCustoEntrada(TProduto& aproduto, core::Date dti, core::Date dtf);
  static bool AplicarPlContaSaida(TProduto& aproduto, core::Date dti, core::Date dtf);
  static bool AplicarCntCustoSaida(TProduto& aproduto, core::Date dti, core::Date dtf);
};

}  // namespace orvane::stock
