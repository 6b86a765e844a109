#pragma once
// The rules of the point of sale "PDV" (its screen is view/faturamento_nfce.h):
// one counter sale at a time, its items, the payments, discount and increase
// entries, and the NFC-e it issues. The sale lives in memory until it is
// issued; issuing writes the invoice with its items, titles and stock moves
// in one transaction and hands it to the NF-e issue road.
//
// Amounts of a cash payment above the amount due leave change: the title and
// the invoice total are the payment less the change, the NFC-e still declares
// what was tendered (the change as vTroco). "Outros" is a payment of means 99
// with its text; discount and increase entries have codes of their own that
// never become titles.
//
// Issuing saves the invoice ("98") with its items, titles and stock moves and
// sends it. A sale whose NFC-e is not issued stays on the screen: when nothing
// reached the authority (a rejection, a validation error, a send refused
// before it went) the saved invoice is taken back at once, its number given
// back to the series, so that no stock move or title stays for a document
// that does not exist; F7 saves and sends it again, F3 drops it. A document
// sent without an answer ("99") may be at the authority: it is kept, F7 asks
// the authority and sends it again (going offline, "96", after the series'
// number of confirmed resends), and F3 leaves it to the invoice's query and
// frees the cashier. Offline NFC-e of the series are sent again once the
// authority has authorised the next sale.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/currency.h"
#include "core/datetime.h"

namespace orvane::invoicing {
class TTpSaida;
}

namespace orvane::einvoice {

enum class TStatusPDV { stpdvfechado, stpdvvenda, stpdvcaixalivre, stpdvpagamento, stpdvfinalizar, stpdvconsulta };

// One row of the sale's items.
struct ItemPDV {
  int Item = 0;
  std::string Codigo;
  std::string Descricao;
  double Quantidade = 0;
  core::Currency ValorUnitario;
  core::Currency ValorTotal;
  core::Currency VLACRESCIMO;
  core::Currency VLDESCONTO;
  std::int32_t CDITLOTE = 0;
  std::string NUIMEI;
};

// One entry of the payment table.
struct PagamentoPDV {
  std::int32_t cdtpag = 0;
  core::Currency Valor;
  std::string nmtpag;
  core::Currency vltroco;
  std::int32_t cdtband = 0;
  std::string xpag;
};

// A payment action of the screen: its name, caption, means code and message;
// cards go on to a brand, the two "other" means ask a description first.
struct AcaoPagamentoPDV {
  const char* acao;
  const char* caption;
  std::int32_t cdtpag;
  const char* mensagem;
  bool cartao;
  bool descricao;
};
const std::vector<AcaoPagamentoPDV>& acoesPagamentoPDV();

struct BandeiraPDV {
  const char* caption;
  std::int32_t cdtband;
};
const std::vector<BandeiraPDV>& bandeirasPDV();

class TControllerFaturamentoNFCE {
 public:
  // The means codes of the entries that are not payments.
  static constexpr std::int32_t kDesconto = -1;
  static constexpr std::int32_t kAcrescimo = -2;
  static constexpr std::int32_t kDinheiro = 1;
  static constexpr std::int32_t kPixDinamico = 17;
  static constexpr std::int32_t kOutros = 99;

  // The company's NFC-e invoice type (the first of an active series of model
  // 65), or "Não está definido o tipo de nota fiscal para NFCE."; a free
  // cashier, or a closed one when the company's cash account is closed today.
  TControllerFaturamentoNFCE();
  ~TControllerFaturamentoNFCE();
  TControllerFaturamentoNFCE(const TControllerFaturamentoNFCE&) = delete;
  TControllerFaturamentoNFCE& operator=(const TControllerFaturamentoNFCE&) = delete;

  TStatusPDV status() const { return status_; }
  // The state's effects on the sale and its amounts (a new sale empties it,
  // a free cashier clears it).
  void setStatus(TStatusPDV status);
  bool caixaFechado() const { return fechado_; }
  const std::string& mensagem() const { return mensagem_; }
  const invoicing::TTpSaida& tipo() const { return *tipo_; }

  // ---- items (state stpdvvenda)
  // "*" after a number: the number is the quantity of the next item; false
  // (and nothing changed) when the text is not a decimal number.
  bool quantidade(const std::string& texto);
  double proximaQuantidade() const { return proximaQuantidade_; }
  // The product a code typed names (a lot item's IMEI first), checked and
  // added with the next quantity at its sale price.
  void adicionarProduto(const std::string& texto);
  void excluirItem(std::size_t i);
  // F8, F9, F10 on item `i`; values not above zero change nothing.
  void descontoItem(std::size_t i, core::Currency valor);
  void acrescimoItem(std::size_t i, core::Currency valor);
  void quantidadeItem(std::size_t i, double valor);
  const std::vector<ItemPDV>& itens() const { return itens_; }
  // Items total less item discounts plus item increases.
  core::Currency vlTotal() const { return vlTotal_; }

  // ---- customer (F6): refused without CEP, a person without CPF, or a
  // taxpayer with a state registration; 0 leaves the sale without one.
  void cliente(std::int64_t cdcliente);
  std::int64_t cdcliente() const { return cdcliente_; }

  // ---- payment
  // F4: "Venda algum produto antes de finalizar a venda." for a sale of 0.
  void pagamento();
  // A payment action chosen; a description for the means that ask one (an
  // empty one cancels the choice: false).
  bool escolherPagamento(std::int32_t cdtpag, const std::string& descricao = {});
  void escolherBandeira(std::int32_t cdtband, const std::string& caption);
  // Esc while paying: the choice dropped.
  void cancelarEscolha();
  // Enter in the value field: the entry registered; values not above zero do nothing.
  void registrarValor(core::Currency valor);
  bool acoesPagamentoAtivas() const { return acoesAtivas_; }
  bool bandeirasVisiveis() const { return bandeiras_; }
  bool valorAtivo() const { return valorAtivo_; }
  core::Currency valorSugerido() const { return vlapagar_; }
  std::int32_t cdtpagEscolhido() const { return cdtpag_; }
  const std::vector<PagamentoPDV>& pagamentos() const { return pagamentos_; }
  core::Currency subtotal() const { return subtotal_; }
  core::Currency descontos() const { return descontos_; }
  core::Currency acrescimos() const { return acrescimos_; }
  core::Currency totalPago() const { return pago_; }
  core::Currency troco() const { return troco_; }
  core::Currency vlapagar() const { return vlapagar_; }

  // ---- issue (F7, state stpdvfinalizar): the invoice saved and sent; its code
  // when the NFC-e was issued (authorised, offline or denied: a free cashier),
  // else 0 with the sale kept in stpdvfinalizar (what the send raised goes on
  // to the caller).
  std::int32_t emitir();
  // The invoice kept for a sale sent without an answer ("99"); 0 when none.
  std::int32_t notaPendente() const { return cdsaidaPendente_; }
  // F3 on a sale not issued: the sale dropped (nothing of it is stored), or,
  // with an invoice kept in "99", left to the invoice's query once the person
  // agrees; whether the cashier is free.
  bool cancelarVenda();
  // Sends the series' offline NFC-e ("96") again, without questions; how
  // many the authority authorised.
  int enviarContingencias();

  // ---- the CFOP of an item's product: fuel 5656, ICMS substitution 5405, an
  // item type other than "04" 5102, else the item type's CFOP.
  static std::int32_t cfopDoProduto(std::int32_t cdproduto);

  // ---- consultation of the NFC-e series between two dates: the statement and
  // its parameters.
  struct Consulta {
    std::string sql;
    std::vector<std::pair<std::string, core::Date>> datas;
    std::int64_t empresa = 0;
    std::int32_t serie = 0;
  };
  Consulta mapaResumo(core::Date inicio, core::Date fim) const;
  Consulta movimentacaoFinanceira(core::Date inicio, core::Date fim) const;

 private:
  void recalcularTotal();
  void recalcularValores(core::Currency entrada);
  std::int32_t salvar();
  // The invoice of a sale not issued, whose document reached no authority,
  // deleted with its titles, taking back its stock moves and giving its
  // number back to the series when it was the last one, in one transaction.
  static void desfazer(std::int32_t cdsaida);

  TStatusPDV status_ = TStatusPDV::stpdvcaixalivre;
  bool fechado_ = false;
  std::string mensagem_;
  std::unique_ptr<invoicing::TTpSaida> tipo_;
  std::vector<ItemPDV> itens_;
  std::vector<PagamentoPDV> pagamentos_;
  double proximaQuantidade_ = 1;
  std::int64_t cdcliente_ = 0;
  core::Currency vlTotal_, subtotal_, descontos_, acrescimos_, pago_, troco_, vlapagar_;
  std::int32_t cdtpag_ = 0;
  std::int32_t cdtband_ = 0;
  std::string descricao_;
  bool acoesAtivas_ = false;
  bool bandeiras_ = false;
  bool valorAtivo_ = false;
  std::int32_t cdsaidaPendente_ = 0;
};

}  // namespace orvane::einvoice
