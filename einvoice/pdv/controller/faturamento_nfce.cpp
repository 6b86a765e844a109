/*
 * Runs the point-of-sale screen for the NFC-e as a state machine: free till, sale, payment,
 * finalising, with closed and consultation beside them. Items and payments are held in memory, and
 * totals are recomputed after each change. Nothing is written until emitir, which saves the
 * invoice through salvar and then has it sent. The situation stored in the database decides what
 * follows: the sale ends, the saved invoice is undone, or it is kept for another try. While
 * cdsaidaPendente_ is not zero, a saved invoice is waiting, and it must not be saved twice.
 */
#include "einvoice/pdv/controller/faturamento_nfce.h"

#include <cmath>

#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "einvoice/issue/controller/faturamento_nfe.h"
#include "finance/bank/accounts/model/conta.h"
#include "fiscal/taxrules/model/regrast.h"
#include "fiscal/taxrules/orm/listas_fiscais.h"
#include "invoicing/invoices/controller/saida.h"
#include "invoicing/invoices/model/saida.h"
#include "invoicing/invoices/orm/session_lists.h"
#include "invoicing/series/model/serie.h"
#include "session/company/orm/empresa.h"
#include "masterdata/customers/orm/cliente.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/erro_banco.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "sales/orders/orm/transacao.h"
#include "stock/products/controller/produto.h"
#include "stock/products/model/produto.h"
#include "stock/products/orm/listas_produtos.h"
#include "stock/products/orm/produto.h"

namespace orvane::einvoice {

namespace db = platform::db;
using core::Currency;
using core::ValidationError;
using persistence::session;
using persistence::TGetSQL;

// The payment table that drives the screen. Its two flags decide the step after a choice: cards go
// to the brand first, while PIX Dinâmico and Outros need a description. The last two rows are no
// payments: they change the amount due, and salvar makes no title of them. The table is static, so
// the pointers acao returns stay valid.
const std::vector<AcaoPagamentoPDV>& acoesPagamentoPDV() {
  static const std::vector<AcaoPagamentoPDV> t = {
      {"actdinheiro", "&Dinheiro", 1, "PAGAMENTO - DINHEIRO", false, false},
      {"actcheque", "Cheque", 2, "PAGAMENTO - Cheque", false, false},
      {"actcartaocredito", "Cartão Crédito", 3, "PAGAMENTO - CARTÃO CRÉDITO", true, false},
      {"actcartaodebito", "Cartão Débito", 4, "PAGAMENTO - CARTÃO DÉBITO", true, false},
      {"actcreditoloja", "Crédito Loja", 5, "PAGAMENTO - Crédito na Loja", false, false},
      {"actvalealimentacao", "Vale Alimentação", 10, "PAGAMENTO - Vale Alimentação", false, false},
      {"actvalerefeicao", "Vale Refeição", 11, "PAGAMENTO - Vale Refeição", false, false},
      {"actvalepresente", "Vale Presente", 12, "PAGAMENTO - Vale Presente", false, false},
      {"actvalecombustivel", "Vale Combustível", 13, "PAGAMENTO - Vale Combustível", false, false},
      {"actboletobancario", "Boleto Bancário", 15, "PAGAMENTO - Boleto Bancário", false, false},
      {"actdepositobancario", "Depósito Bancário", 16, "PAGAMENTO - Depósito Bancário", false, false},
      {"actpixruzavezo", "PIX Dinâmico", 17, "PAGAMENTO - PIX Dinâmico", false, true},
      {"acttransferenciabancaria", "Transferência Bancária", 18,
       "PAGAMENTO - Transferência Bancária, Carteira Digital", false, false},
      {"actprogramafidelidade", "Programa Fidelidade", 19, "PAGAMENTO - Programa de Fidelidade, Cashback, Crédito",
       false, false},
      {"actpixestatico", "Pix Estático", 20, "PAGAMENTO - PIX Estático", false, false},
      {"actoutros", "Outros", TControllerFaturamentoNFCE::kOutros, "PAGAMENTO - Outros", false, true},
      {"actacrescimo", "Acréscimo", TControllerFaturamentoNFCE::kAcrescimo, "PAGAMENTO - ACRÉSCIMO", false, false},
      {"actdesconto", "Desconto", TControllerFaturamentoNFCE::kDesconto, "PAGAMENTO - DESCONTO", false, false},
  };
  return t;
}

const std::vector<BandeiraPDV>& bandeirasPDV() {
  // Each button carries the code its brand has in the brands table (`tband`), the
  // code the NFC-e's card group takes.
  static const std::vector<BandeiraPDV> t = {{"Visa", 1},  {"Mastercard", 2}, {"American Express", 3},
                                             {"Hipercard", 7}, {"Dinners Club", 5}, {"Elo", 6},
                                             {"Cabal", 9}, {"Aura", 8},       {"Outro", 99}};
  return t;
}

namespace {

// Rounds to whole cents and scales to the raw unit of Currency, a ten-thousandth: 12.3456 gives
// 1235 cents, raw 123500, that is 12.35.
Currency centavos(double v) { return Currency::fromRaw(static_cast<std::int64_t>(std::llround(v * 100)) * 100); }

const AcaoPagamentoPDV* acao(std::int32_t cdtpag) {
  for (const auto& a : acoesPagamentoPDV())
    if (a.cdtpag == cdtpag) return &a;
  return nullptr;
}

// Discount and increase are named here without asking the payment table. Outros is looked up first
// and gets a fixed name only when the table has none for it.
std::string nomeMeio(std::int32_t cdtpag) {
  if (cdtpag == TControllerFaturamentoNFCE::kDesconto) return "DESCONTO";
  if (cdtpag == TControllerFaturamentoNFCE::kAcrescimo) return "ACRESCIMO";
  std::string n = TGetSQL::getStr("select nmtpag from tpag where cdtpag = :c", {{"c", cdtpag}});
  if (n.empty() && cdtpag == TControllerFaturamentoNFCE::kOutros) n = "OUTROS";
  return n;
}

}  // namespace

// ---------------------------------------------------------------- opening

TControllerFaturamentoNFCE::TControllerFaturamentoNFCE() : tipo_(std::make_unique<invoicing::TTpSaida>()) {
  const std::int64_t e = session().cdempresa();
  // Among the types whose series is active and of model 65, the lowest code is taken, so the
  // choice is the same each time the till opens. Without one the till cannot be used and the
  // constructor raises.
  const auto cd = static_cast<std::int32_t>(TGetSQL::getInt(
      "select first 1 tpsaida.cdtpsaida from tpsaida inner join serie on serie.cdempresa = tpsaida.cdempresa and "
      "serie.cdserie = tpsaida.cdserie where serie.cdempresa = :e and serie.nudocfiscalicms = '65' and "
      "serie.boativar = 'S' order by tpsaida.cdtpsaida",
      {{"e", e}}));
  if (cd == 0 || !tipo_->Select(e, cd)) throw ValidationError("Não está definido o tipo de nota fiscal para NFCE.");
  // The till counts as closed by the accounts the company's billing types point to; each account
  // is listed once, and types without an account are left out.
  std::vector<std::int32_t> contas;
  {
    db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
    db::Statement st(tr, "select distinct cdconta from tpcobranca where cdempresa = :e and cdconta is not null");
    st.set("e", e);
    st.execute();
    while (st.fetch()) contas.push_back(static_cast<std::int32_t>(st.asInt64(0)));
    tr.commit();
  }
  fechado_ = finance::TModelConta::CaixaFechado(contas);
  // The state is set before the message, so the screen is already in its closed state while the
  // person reads it.
  setStatus(fechado_ ? TStatusPDV::stpdvfechado : TStatusPDV::stpdvcaixalivre);
  if (fechado_) session().interaction().inform("A conta do pdv está fechada.");
}

TControllerFaturamentoNFCE::~TControllerFaturamentoNFCE() = default;

// ---------------------------------------------------------------- states

void TControllerFaturamentoNFCE::setStatus(TStatusPDV status) {
  status_ = status;
  switch (status) {
    case TStatusPDV::stpdvvenda:
      proximaQuantidade_ = 1;
      itens_.clear();
      pagamentos_.clear();
      cdcliente_ = 0;
      subtotal_ = descontos_ = acrescimos_ = pago_ = troco_ = vlapagar_ = Currency();
      acoesAtivas_ = bandeiras_ = valorAtivo_ = false;
      recalcularTotal();
      mensagem_ = "INFORME O PRODUTO";
      break;
    case TStatusPDV::stpdvcaixalivre:
      itens_.clear();
      pagamentos_.clear();
      cdcliente_ = 0;
      // Freeing the till forgets the pending invoice. It may therefore be called only when that
      // invoice is settled, undone or knowingly left as it is, as emitir and cancelarVenda do.
      cdsaidaPendente_ = 0;
      subtotal_ = descontos_ = acrescimos_ = pago_ = troco_ = vlapagar_ = Currency();
      acoesAtivas_ = bandeiras_ = valorAtivo_ = false;
      cdtpag_ = cdtband_ = 0;
      descricao_.clear();
      recalcularTotal();
      mensagem_ = "CAIXA LIVRE";
      break;
    case TStatusPDV::stpdvpagamento:
      // The items and the sums made by pagamento are kept; only the inputs change.
      acoesAtivas_ = true;
      bandeiras_ = valorAtivo_ = false;
      mensagem_ = "PAGAMENTO";
      break;
    case TStatusPDV::stpdvfinalizar:
      acoesAtivas_ = bandeiras_ = valorAtivo_ = false;
      mensagem_ = "Emitir NFC-e";
      break;
    case TStatusPDV::stpdvfechado:
    case TStatusPDV::stpdvconsulta:
      // These two states close the inputs but leave the message and whatever the sale holds.
      acoesAtivas_ = bandeiras_ = valorAtivo_ = false;
      break;
  }
}

// ---------------------------------------------------------------- items

void TControllerFaturamentoNFCE::recalcularTotal() {
  Currency t;
  for (const auto& i : itens_) t += i.ValorTotal - i.VLDESCONTO + i.VLACRESCIMO;
  vlTotal_ = t;
}

// The quantity holds for the next product only: adicionarProduto sets it back to 1 once the item
// is in, but keeps it when the product is refused. Unreadable text gives false and changes
// nothing.
bool TControllerFaturamentoNFCE::quantidade(const std::string& texto) {
  const std::string t = core::trimControl(texto);
  if (t.empty()) return false;
  double q = 0;
  try {
    q = core::parseDouble(t);
  } catch (const std::exception&) {
    return false;
  }
  // Written as a negation so that a value that is not a number is refused too, along with zero and
  // negatives.
  if (!(q > 0)) return false;
  proximaQuantidade_ = q;
  return true;
}

// The typed text is tried first as the IMEI of a lot and only then as a product code. All the
// checks come before the item is added, so a refusal leaves the sale as it was.
void TControllerFaturamentoNFCE::adicionarProduto(const std::string& texto) {
  const std::string t = core::trimControl(texto);
  if (t.empty() || status_ != TStatusPDV::stpdvvenda) return;
  const std::int64_t e = session().cdempresa();
  std::int32_t cdproduto = 0, cditlote = 0;
  double qtlote = 0;
  {
    db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
    db::Statement st(
        tr, "select first 1 cditlote, cdproduto, coalesce(qtestoque, 0) from itlote where cdempresa = :e and nuimei = :t");
    st.set("e", e);
    st.set("t", t);
    st.execute();
    // A lot found here settles the product as well; cditlote left at zero is what marks an
    // ordinary product in the rest of the method.
    if (st.fetch()) {
      cditlote = static_cast<std::int32_t>(st.asInt64(0));
      cdproduto = static_cast<std::int32_t>(st.asInt64(1));
      qtlote = st.asDouble(2);
    }
    tr.commit();
  }
  if (cditlote == 0) cdproduto = stock::TControllerProduto::CodigoProdutoDigitado(t);
  stock::TProduto p;
  if (!p.Select(e, cdproduto)) throw ValidationError("Código " + t + " inexistente na tabela Produto");
  const stock::TtpitemList& tipos = stock::listasProdutos().tpitem;
  if (!tipos.bonfce(p.cdtpitem))
    throw ValidationError("Não está habilitado venda de nfce para\rTipo de item " + tipos.nmtpitem(p.cdtpitem) +
                          " para o\rproduto " + t + " - " + p.nmproduto);
  // The stock is set against what the sale already holds of the product (and
  // a device, by its IMEI, against what it holds of that lot too).
  double doProduto = proximaQuantidade_, doLote = proximaQuantidade_;
  for (const auto& i : itens_) {
    if (i.Codigo == std::to_string(p.cdproduto)) doProduto += i.Quantidade;
    if (cditlote != 0 && i.CDITLOTE == cditlote) doLote += i.Quantidade;
  }
  // With 5 in stock and 3 already in the sale, 3 more make 6 and are refused. A device whose lot
  // holds 1 cannot be added twice, even if the product has other units in stock.
  if (p.qtestoque < doProduto || (cditlote != 0 && qtlote < doLote))
    throw ValidationError("Estoque insuficiente para o produto\r" + t + " - " + p.nmproduto, "edProduto");
  p.CheckCest();
  stock::TControllerProduto::CheckDados(p, "saida", true);
  stock::TModelProduto::CheckCestPreenchidoSubstituicaoTributaria(p);
  ItemPDV i;
  // Numbered from 1 in the order of entry, always the position plus one; excluirItem restores this
  // after a removal.
  i.Item = static_cast<int>(itens_.size()) + 1;
  i.Codigo = std::to_string(p.cdproduto);
  i.Descricao = p.nmproduto;
  if (cditlote != 0) {
    i.Descricao += " " + t;
    i.CDITLOTE = cditlote;
    i.NUIMEI = t;
  }
  i.Quantidade = proximaQuantidade_;
  i.ValorUnitario = p.vlvenda;
  // Rounded to cents per item, so the sum of the items matches what is shown: 0.333 at 10.00 gives
  // 3.33.
  i.ValorTotal = centavos(proximaQuantidade_ * p.vlvenda.toDouble());
  itens_.push_back(i);
  mensagem_ = i.Descricao;
  recalcularTotal();
  proximaQuantidade_ = 1;
}

void TControllerFaturamentoNFCE::excluirItem(std::size_t i) {
  if (status_ != TStatusPDV::stpdvvenda || i >= itens_.size()) return;
  itens_.erase(itens_.begin() + static_cast<std::ptrdiff_t>(i));
  // Renumbered so that no gap is left and the next product does not repeat a number.
  for (std::size_t k = 0; k < itens_.size(); ++k) itens_[k].Item = static_cast<int>(k) + 1;
  recalcularTotal();
}

namespace {

void verificarTotal(Currency total) {
  if (total < Currency()) throw ValidationError("Valor total negativo.\rFavor verificar o desconto.");
  if (total.isZero()) throw ValidationError("Valor total zerado.\rFavor verificar o desconto.");
}

}  // namespace

// The new discount replaces the item's earlier one, it does not add to it. It is tried on the sale
// and taken back if the total would fall below zero.
void TControllerFaturamentoNFCE::descontoItem(std::size_t i, Currency valor) {
  if (status_ != TStatusPDV::stpdvvenda || i >= itens_.size() || valor <= Currency()) return;
  const Currency antes = itens_[i].VLDESCONTO;
  itens_[i].VLDESCONTO = valor;
  recalcularTotal();
  if (vlTotal_ < Currency()) {
    itens_[i].VLDESCONTO = antes;
    recalcularTotal();
    // The total is already restored at this point, so a negative amount is passed in its place
    // only to raise the matching message.
    verificarTotal(Currency::fromUnits(-1));
  }
}

// Increases add up, unlike the discount: 1.00 and then 2.00 leave 3.00 on the item.
void TControllerFaturamentoNFCE::acrescimoItem(std::size_t i, Currency valor) {
  if (status_ != TStatusPDV::stpdvvenda || i >= itens_.size() || valor <= Currency()) return;
  itens_[i].VLACRESCIMO += valor;
  recalcularTotal();
}

void TControllerFaturamentoNFCE::quantidadeItem(std::size_t i, double valor) {
  if (status_ != TStatusPDV::stpdvvenda || i >= itens_.size() || !(valor > 0)) return;
  ItemPDV& it = itens_[i];
  // The whole item is kept because quantity and total change together and have to go back
  // together. A smaller quantity can bring the sale to zero or below when the item has a discount.
  const ItemPDV antes = it;
  it.Quantidade = valor;
  it.ValorTotal = centavos(valor * it.ValorUnitario.toDouble());
  recalcularTotal();
  if (vlTotal_ <= Currency()) {
    // Kept before the item is restored, because it decides between the message for a negative
    // total and the one for a zero total.
    const Currency total = vlTotal_;
    it = antes;
    recalcularTotal();
    verificarTotal(total);
  }
}

// ---------------------------------------------------------------- customer

void TControllerFaturamentoNFCE::cliente(std::int64_t cdcliente) {
  if (cdcliente != 0) {
    masterdata::TCliente c;
    if (!c.Select(session().cdempresa(), cdcliente)) throw ValidationError("Cliente inexistente.");
    if (core::trimControl(c.nucep).empty()) throw ValidationError("Nº CEP não preenchido no cadastro do cliente.");
    if (c.tppessoa == "F" && core::trimControl(c.nucpf).empty())
      throw ValidationError("Nº CPF não preenchido no cadastro do cliente.");
    if (c.cdindiedest == 1) throw ValidationError("Não é permitido nfce para quem possui inscrição estadual.");
  }
  cdcliente_ = cdcliente;
}

// ---------------------------------------------------------------- payment

void TControllerFaturamentoNFCE::recalcularValores(Currency entrada) {
  // The change is measured against what was due before this entry, so the old amount is read
  // before it is recomputed. With 50.00 due and 100.00 in cash the change is 50.00, and vlapagar_
  // becomes -50.00. The caller has already added the entry to pago_.
  const Currency devido = vlapagar_;
  subtotal_ = vlTotal_;
  troco_ = entrada > devido ? entrada - devido : Currency();
  vlapagar_ = subtotal_ - descontos_ - pago_ + acrescimos_;
}

void TControllerFaturamentoNFCE::pagamento() {
  if (status_ != TStatusPDV::stpdvvenda) return;
  // An empty sale is stopped here, before the state changes, so products can still be added.
  if (vlTotal_.isZero()) throw ValidationError("Venda algum produto antes de finalizar a venda.");
  subtotal_ = vlTotal_;
  vlapagar_ = subtotal_ - descontos_ - pago_ + acrescimos_;
  setStatus(TStatusPDV::stpdvpagamento);
}

// Returns false, with nothing changed, for an unknown method, outside the payment state, or when a
// needed description is blank. On success the actions close until the value is registered or the
// choice is cancelled.
bool TControllerFaturamentoNFCE::escolherPagamento(std::int32_t cdtpag, const std::string& descricao) {
  const AcaoPagamentoPDV* a = acao(cdtpag);
  if (!a || status_ != TStatusPDV::stpdvpagamento) return false;
  if (a->descricao) {
    if (core::trimControl(descricao).empty()) return false;
    descricao_ = core::trimControl(descricao);
  }
  cdtpag_ = cdtpag;
  cdtband_ = 0;
  mensagem_ = a->mensagem;
  acoesAtivas_ = false;
  bandeiras_ = a->cartao;
  // A card waits for its brand before the value field opens; escolherBandeira opens it then.
  valorAtivo_ = !a->cartao;
  return true;
}

void TControllerFaturamentoNFCE::escolherBandeira(std::int32_t cdtband, const std::string& caption) {
  if (!bandeiras_) return;
  cdtband_ = cdtband;
  mensagem_ = "PAGAMENTO - CARTÃO CRÉDITO - " + core::upperLatin(caption);
  bandeiras_ = false;
  valorAtivo_ = true;
}

// Drops only the choice in progress; the payments already registered stay and still count in what
// is due.
void TControllerFaturamentoNFCE::cancelarEscolha() {
  if (status_ != TStatusPDV::stpdvpagamento) return;
  acoesAtivas_ = true;
  bandeiras_ = valorAtivo_ = false;
  cdtpag_ = cdtband_ = 0;
  descricao_.clear();
  mensagem_ = "PAGAMENTO";
}

void TControllerFaturamentoNFCE::registrarValor(Currency valor) {
  if (!valorAtivo_ || valor <= Currency()) return;
  const bool desconto = cdtpag_ == kDesconto, acrescimo = cdtpag_ == kAcrescimo;
  if (acrescimo && valor > subtotal_) throw ValidationError("Desconto não pode ser maior do que o SUBTOTAL.");
  // Only cash may exceed what is due, because only cash gives change; a discount or any other
  // payment has to fit in the remaining amount.
  if (!acrescimo && cdtpag_ != kDinheiro && valor > vlapagar_)
    throw ValidationError("Desconto não pode ser maior do que o TOTAL A PAGAR.");
  if (desconto)
    descontos_ += valor;
  else if (acrescimo)
    acrescimos_ += valor;
  else
    pago_ += valor;
  // Only a payment leaves change; an increase raises what is due.
  recalcularValores(desconto || acrescimo ? Currency() : valor);
  PagamentoPDV p;
  p.cdtpag = cdtpag_;
  p.cdtband = cdtband_;
  p.Valor = valor;
  // The change is kept on the payment that caused it, so salvar can take it off that payment's own
  // title.
  p.vltroco = troco_;
  p.nmtpag = nomeMeio(cdtpag_);
  if (!descricao_.empty()) {
    // The description is cut to 60 characters of the stored text. The dynamic PIX, which passes no
    // brand choice, is given 99, the code of "Outro" in bandeirasPDV.
    p.xpag = descricao_.substr(0, 60);
    if (cdtpag_ == kPixDinamico) p.cdtband = 99;
  }
  pagamentos_.push_back(p);
  descricao_.clear();
  cdtpag_ = cdtband_ = 0;
  valorAtivo_ = false;
  // Several payments may follow one another. On a sale of 80.00, a card payment of 30.00 leaves
  // 50.00 and reopens the actions; 60.00 in cash then leaves -10.00, and the sale goes on to be
  // issued.
  if (vlapagar_ > Currency()) {
    acoesAtivas_ = true;
    mensagem_ = "PAGAMENTO";
  } else {
    setStatus(TStatusPDV::stpdvfinalizar);
  }
}

// ---------------------------------------------------------------- CFOP

std::int32_t TControllerFaturamentoNFCE::cfopDoProduto(std::int32_t cdproduto) {
  stock::TProduto p;
  p.Select(session().cdempresa(), cdproduto);
  if (p.bocombustivel == "S") return 5656;
  if (fiscal::listasFiscais().sticms.boicmssubtrib(p.nusticms)) return 5405;
  if (p.cdtpitem != "04") return 5102;
  const std::int32_t cfop = stock::listasProdutos().tpitem.cdcfop(p.cdtpitem);
  if (cfop == 0)
    throw ValidationError("Para o produto " + std::to_string(p.cdproduto) + " - " + p.nmproduto +
                          "\nNão está definido o cfop para o tipo de item " + p.cdtpitem + ".");
  return cfop;
}

// ---------------------------------------------------------------- issue

namespace {

std::string situacao(std::int32_t cdsaida) {
  // Read from the invoice's row at each call, because sending changes it in the database and this
  // object holds no copy.
  return core::trimBlanks(TGetSQL::getStr("select nustdocumento from saida where cdempresa = :e and cdsaida = :c",
                                          {{"e", session().cdempresa()}, {"c", cdsaida}}));
}

}  // namespace

std::int32_t TControllerFaturamentoNFCE::emitir() {
  if (status_ != TStatusPDV::stpdvfinalizar) return 0;
  // Saved only when no invoice is pending, so pressing issue again after an unanswered sending
  // sends the same invoice with the same number.
  if (cdsaidaPendente_ == 0) cdsaidaPendente_ = salvar();
  const std::int32_t cd = cdsaidaPendente_;
  std::exception_ptr falha;
  try {
    TControllerFaturamentoNFE::Enviar(cd, false);
  } catch (...) {
    // The error is held back because the sending may have changed the invoice before it failed.
    // The stored situation is dealt with first, and the error is raised again afterwards.
    falha = std::current_exception();
  }
  const std::string st = situacao(cd);
  // Authorised, offline or denied (the denial took back what the invoice moved):
  // the sale is over.
  if (st == "00" || st == "96" || st == "04") {
    setStatus(TStatusPDV::stpdvcaixalivre);
    if (st == "00") {
      try {
        // An authorisation shows that the authority answers again, so the invoices issued offline
        // are sent now. A failure there is shown but not raised, since the current sale is already
        // complete.
        enviarContingencias();
      } catch (const std::exception& e) {
        session().interaction().ask(core::MessageKind::Error, persistence::MensagemErro(e), core::ButtonOk);
      }
    }
    if (falha) std::rethrow_exception(falha);
    return cd;
  }
  // Nothing reached the authority: the saved invoice goes, the sale stays.
  if (st == "98" || st.empty()) {
    desfazer(cd);
    // With the pending code cleared, the next attempt saves the sale anew, with the items and
    // payments still in memory. In the other situations the code stays and the same invoice is
    // sent again.
    cdsaidaPendente_ = 0;
  }
  mensagem_ = "NFC-e NÃO EMITIDA (F7 EMITIR, F3 CANCELAR)";
  if (falha) std::rethrow_exception(falha);
  return 0;
}

bool TControllerFaturamentoNFCE::cancelarVenda() {
  // During sale and payment nothing has been saved yet, so clearing the memory is the whole
  // cancellation.
  if (status_ == TStatusPDV::stpdvvenda || status_ == TStatusPDV::stpdvpagamento || cdsaidaPendente_ == 0) {
    setStatus(TStatusPDV::stpdvcaixalivre);
    return true;
  }
  if (status_ != TStatusPDV::stpdvfinalizar) return false;
  const std::int32_t cd = cdsaidaPendente_;
  const std::string st = situacao(cd);
  // The invoice never left, so it can be removed together with what it moved.
  if (st == "98" || st.empty()) {
    desfazer(cd);
    setStatus(TStatusPDV::stpdvcaixalivre);
    return true;
  }
  const std::string numero = TGetSQL::getStr("select nusaida from saida where cdempresa = :e and cdsaida = :c",
                                             {{"e", session().cdempresa()}, {"c", cd}});
  // The authority may hold this invoice, so it is never removed here. Agreeing only frees the
  // till; refusing keeps the sale pending, and it can still be issued again.
  if (session().interaction().ask(
          core::MessageKind::Confirmation,
          "A NFC-e " + numero + " foi enviada e a SEFAZ não respondeu (situação " + st +
              "): a SEFAZ pode ter a nota, e a venda não pode ser cancelada.\rA nota fica com o que movimentou para "
              "ser consultada na nota fiscal (\"Consultar\").\rLiberar o caixa?",
          core::ButtonYes | core::ButtonNo) != core::ButtonYes)
    return false;
  setStatus(TStatusPDV::stpdvcaixalivre);
  return true;
}

int TControllerFaturamentoNFCE::enviarContingencias() {
  // The codes are collected and the reading transaction closed before the first sending, so none
  // is held open while the service answers.
  std::vector<std::int32_t> pendentes;
  {
    db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
    db::Statement st(tr, "select cdsaida from saida where cdempresa = :e and cdserie = :s and nudocfiscalicms = '65' "
                         "and nustdocumento = '96' order by cdsaida");
    st.setAll({{"e", session().cdempresa()}, {"s", tipo_->cdserie}});
    st.execute();
    while (st.fetch()) pendentes.push_back(static_cast<std::int32_t>(st.asInt64(0)));
    tr.commit();
  }
  int enviadas = 0;
  for (const std::int32_t cd : pendentes) {
    // The invoices go in the order of their codes. An error in one leaves the loop, and those
    // after it wait for the next call.
    TControllerFaturamentoNFE::Enviar(cd, true);
    // Only invoices that came out authorised are counted, by the situation stored after the
    // sending.
    enviadas += situacao(cd) == "00";
  }
  return enviadas;
}

// Removes a saved invoice that was never sent, in one transaction: either the series number, the
// movements and all the rows go back together, or nothing does.
void TControllerFaturamentoNFCE::desfazer(std::int32_t cdsaida) {
  const std::int64_t e = session().cdempresa();
  invoicing::TControllerSaida c;
  if (!c.tela.LerDados(cdsaida)) return;
  const db::Params k{{"e", e}, {"c", std::int64_t{cdsaida}}};
  db::Transaction tr(session().confire());
  // No workstation sends the invoice meanwhile: its sending mark is taken and
  // dropped here, and its state read again.
  TReservaEnvio::Conferir(tr, e, MarcaEnvio{"saida", cdsaida, "Nota fiscal sendo enviada por outra estação."},
                          session().cdcomputador());
  if (core::trimBlanks(core::displayText(
          tr.scalar("select nustdocumento from saida where cdempresa = :e and cdsaida = :c", k))) != "98")
    return;
  // The series is given the number before this invoice's: for invoice 121 it receives 120.
  invoicing::TModelSerie::Voltar_Numero_Serie(tr, c.tela.cdserie, c.tela.nusaida - 1);
  c.excluir(tr);
  // The lot and fuel-origin rows know only their item, so they are found through the invoice's
  // items and have to be deleted while those items still exist.
  const std::string itens = "(select i.cditsaida from itsaida i where i.cdempresa = :e and i.cdsaida = :c)";
  tr.execute("delete from itlotesaida where cdempresa = :e and cditsaida in " + itens, k);
  tr.execute("delete from origcomb where cdempresa = :e and cditsaida in " + itens, k);
  // The invoice itself comes last, after the rows that refer to it.
  for (const char* t : {"duplicata", "itsaida", "saidaxml", "saida"})
    tr.execute(std::string("delete from ") + t + " where cdempresa = :e and cdsaida = :c", k);
  tr.commit();
}

// Builds the complete invoice in memory from the sale, then writes it in one transaction and
// returns its code. It leaves the sale untouched, so a failure here lets the person try again.
std::int32_t TControllerFaturamentoNFCE::salvar() {
  const std::int64_t e = session().cdempresa();
  const masterdata::TEmpresa& empresa = invoicing::sessionLists().Empresa();
  invoicing::TControllerSaida controlador;
  invoicing::TSaida& s = controlador.tela;
  s.ConfigurarSaidaSemDtemissao();
  const core::DateTime agora = session().serverTimestamp();
  s.tsinclusao = s.tsalteracao = agora;
  s.cdindpres = "1";
  s.vltroco = troco_;
  Currency itensDesconto, itensAcrescimo;
  for (const auto& i : itens_) {
    itensDesconto += i.VLDESCONTO;
    itensAcrescimo += i.VLACRESCIMO;
  }
  // The invoice has one discount and one increase, so those of the whole sale and those of the
  // items are added: 3.00 on the sale and 2.00 on an item give 5.00.
  s.vldesconto = descontos_ + itensDesconto;
  s.vloutdespesa = acrescimos_ + itensAcrescimo;
  // What stays in the till: 90.00 received with 10.00 of change is a sale of 80.00.
  s.vltotal = s.vlliquido = pago_ - troco_;
  s.dtemissao = s.dtsaida = core::Date(agora);
  s.hremissao = s.hrsaida = core::Time(agora);
  s.cdtpsaida = tipo_->cdtpsaida;
  s.cdserie = tipo_->cdserie;
  s.tpentsai = tipo_->tpentsai.empty() ? "S" : tipo_->tpentsai;
  s.tpforncliente = "C";
  if (tipo_->borepresentanteusuario == "S")
    s.cdrepresentante = static_cast<std::int32_t>(TGetSQL::getInt(
        "select first 1 cdrepresentante from representante where cdempresa = :e and cdusuario = :u",
        {{"e", e}, {"u", session().cdusuario()}}));
  s.cdcliente = cdcliente_;
  s.cdcondpagto = static_cast<std::int32_t>(TGetSQL::getInt(
      "select first 1 cdcondpagto from condpagto where cdempresa = :e and nmcondpagto = 'A VISTA'", {{"e", e}}));

  // The items, their CFOP by the product and their taxes by its rule.
  const bool simples = s.cdtpregimeicms == 2;
  const bool semIcms = empresa.bobasesemicms == "S";
  for (const auto& row : itens_) {
    invoicing::TITSaida& it = *s.itsaida.New();
    s.ConfigurarItSaida(it);
    stock::TProduto p;
    p.Select(e, static_cast<std::int32_t>(core::parseInt64(row.Codigo)));
    it.cdproduto = p.cdproduto;
    it.cddigitado = row.Codigo;
    // A device sold by its IMEI leaves its lot with the sale: the lot's
    // stock goes down with the product's, and the IMEI is not sold again.
    it.cditlote = row.CDITLOTE;
    it.qtitem = row.Quantidade;
    it.vlunitario = row.ValorUnitario.toDouble();
    it.vltotal = row.ValorTotal;
    it.vldesconto = row.VLDESCONTO;
    it.vloutdespesa = row.VLACRESCIMO;
    it.bobasesemicms = empresa.bobasesemicms;
    it.vlcusto = p.vlcusto;
    it.nusticms = p.nusticms;
    it.cdmodbcicms = p.cdmodbcicms;
    it.cdmodbcsticms = p.cdmodbcsticms;
    it.cdcfop = cfopDoProduto(p.cdproduto);
    it.bogerafinanceiro =
        TGetSQL::getStr("select bogerafinanceiro from cfop where cdcfop = :c", {{"c", it.cdcfop}});
    it.nustipi = "99";
    // The tax base is the item's total less its own discount; the item's increase does not enter
    // it.
    const Currency base = it.vltotal - it.vldesconto;
    if (p.nusticms == "00") {
      it.alicms = p.alicms;
      it.vlbaseicms = base;
    } else {
      it.alicms = 0;
      it.vlbaseicms = Currency();
    }
    fiscal::TRegrastRecord regra;
    // A rule found for the product and this CFOP overrides the product's ICMS data set above, so
    // the CFOP has to be settled before this call.
    if (fiscal::TModelRegraSt::Set_RegraST(p.cdproduto, it.cdcfop, regra)) {
      it.nusticms = regra.nusticms;
      it.alicms = regra.alicms;
      it.vlbaseicms = regra.alicms != 0 ? base : Currency();
      if (regra.alicms == 0) it.vlicms = Currency();
      it.nustpis = regra.nustpis;
      it.alpis = regra.alpis;
      it.nustcofins = regra.nustcofins;
      it.alcofins = regra.alcofins;
      // When the company excludes ICMS from the base, PIS and COFINS fall on what is left: 100.00
      // at 18 percent gives 18.00 of ICMS and a base of 82.00. Otherwise the base stays 100.00.
      const Currency icms = semIcms ? centavos(it.vlbaseicms.toDouble() * it.alicms / 100) : Currency();
      it.vlbasepis = it.vlbasecofins = base - icms;
    } else {
      const bool st = fiscal::listasFiscais().sticms.boicmssubtrib(p.nusticms);
      // Without a rule the ICMS code follows tax substitution and the regime: the three-digit
      // codes are those of Simples Nacional, the two-digit ones those of the normal regime.
      it.nusticms = st ? (simples ? "500" : "60") : (simples ? "102" : "00");
      it.nustpis = it.nustcofins = "99";
      it.alpis = it.alcofins = 0;
      it.vlbasepis = it.vlbasecofins = it.vlpis = it.vlcofins = Currency();
    }
    s.vlproduto += it.vltotal;
    if (tipo_->boorigcomb == "S") {
      // Fuel origins are copied from the product into the invoice's own rows, so a later change to
      // the product does not alter what was issued.
      stock::TProdutoOrigcombList origens;
      origens.LerSql("select * from produtoorigcomb where cdempresa = :e and cdproduto = :p order by cdprodutoorigcomb",
                     {{"e", e}, {"p", p.cdproduto}});
      for (const auto& o : origens) {
        stock::TOrigComb& c = *it.origcomb.New();
        c.cdempresa = e;
        c.cdorigcomb = persistence::TGerar::GerarCodigo("origcomb");
        c.cditsaida = it.cditsaida;
        c.cduf = o->cduf;
        c.porig = o->porig;
        c.cdusuarioi = c.cdusuarioa = session().cdusuario();
        c.cdcomputadori = c.cdcomputadora = session().cdcomputador();
        c.tsinclusao = c.tsalteracao = agora;
      }
    }
  }

  // One title per payment; a cash payment above what was due holds what stays.
  for (const auto& pg : pagamentos_) {
    // These two entries are already in vldesconto and vloutdespesa; a title for them would count
    // them as money received.
    if (pg.cdtpag == kDesconto || pg.cdtpag == kAcrescimo) continue;
    finance::TDuplicata& d = *s.duplicata.New();
    d.cdempresa = e;
    d.cdusuarioi = d.cdusuarioa = session().cdusuario();
    d.cdcomputadori = d.cdcomputadora = session().cdcomputador();
    d.tsinclusao = d.tsalteracao = agora;
    d.cdsaida = s.cdsaida;
    d.cdcliente = s.cdcliente;
    d.cdduplicata = persistence::TGerar::GerarCodigo("duplicata");
    // A cash payment of 60.00 with 10.00 of change makes a title of 50.00, so the titles add up to
    // the invoice's total.
    d.vlduplicata = d.vlsaldo = pg.Valor - pg.vltroco;
    d.cdtpag = pg.cdtpag;
    d.cdtband = pg.cdtband;
    d.xpag = pg.xpag;
    d.dtvencimento = d.dtprorrogacao = d.dtentrada = d.dtemissao = s.dtemissao;
  }
  if (!s.itsaida.empty()) {
    // The invoice's own CFOP and the description of its operation are those of its first item,
    // even when the items differ.
    s.cdcfop = s.itsaida.begin()->get()->cdcfop;
    s.dsnaturezaoperacao =
        TGetSQL::getStr("select substring(nmcfop from 1 for 60) from cfop where cdcfop = :c", {{"c", s.cdcfop}});
  }
  s.cdtpag = s.duplicata.empty() ? 0 : s.duplicata.begin()->get()->cdtpag;
  s.cdtpfrete = "9";
  s.cdnfefinalidade = 1;
  s.Calcular();
  // The totals count what stayed; the change given back is the sale's own.
  s.vltroco = troco_;

  // The number, the rows and what they move, in one transaction.
  db::Transaction tr(session().confire());
  const std::string cdserie = std::to_string(s.cdserie);
  // Numbers are drawn until one is free: a number already used by an invoice of the series is
  // passed over, so the sale never repeats it.
  for (;;) {
    const std::int32_t n = persistence::TGerar::GerarCodigo(tr, "serie", cdserie);
    if (invoicing::TControllerSaida::CodigoNotaFiscal(tr, n, s.cdserie) == 0) {
      s.nusaida = n;
      break;
    }
  }
  // The titles can be numbered only now, since their numbers are built from the invoice's number,
  // the position counted from 1 and how many there are.
  const auto quantos = static_cast<std::int32_t>(s.duplicata.Count());
  std::int32_t i = 0;
  for (auto& d : s.duplicata)
    d->nuduplicata = invoicing::TModelSaida::NumeroTitulo(s.nusaida, empresa.tpsequencianuduplicata, quantos, ++i);
  // The invoice's row goes in before the items, and the items before their fuel origins, so each
  // row finds the one it refers to.
  sales::inserirEm(tr, s, agora);
  invoicing::inserirEmLote(tr, s.itsaida);
  // The origins of all items are gathered in one list to be inserted in a single batch; they are
  // copies, and the items keep their own.
  stock::TorigcombList origens;
  for (auto& it : s.itsaida)
    for (auto& o : it->origcomb) origens.New()->CopiarObjeto(*o);
  if (origens.Count() > 0) invoicing::inserirEmLote(tr, origens);
  if (s.duplicata.Count() > 0) invoicing::inserirEmLote(tr, s.duplicata);
  // What the invoice moves is recorded in the same transaction as its rows, so a failure leaves
  // neither an invoice without its movements nor movements without an invoice.
  controlador.salvar(tr);
  tr.commit();
  return s.cdsaida;
}

// ---------------------------------------------------------------- consultation

TControllerFaturamentoNFCE::Consulta TControllerFaturamentoNFCE::mapaResumo(core::Date inicio, core::Date fim) const {
  // Returns a query and its parameters without running it: company and series go in their own
  // fields, the dates under the names the text uses. Both ends of the period are included, and
  // there is one row per day of issue.
  Consulta c;
  c.empresa = session().cdempresa();
  c.serie = tipo_->cdserie;
  c.datas = {{"i", inicio}, {"f", fim}};
  c.sql =
      "select saida.dtemissao, sum(saida.vltotal) vltotal, sum(saida.vlcancelamento) vlcancelamento, "
      "sum(saida.vloutdespesa) vlacrescimo, sum(saida.vldesconto) vldesconto from saida where saida.cdempresa = :e "
      "and saida.cdserie = :s and saida.dtemissao between :i and :f group by saida.dtemissao";
  return c;
}

TControllerFaturamentoNFCE::Consulta TControllerFaturamentoNFCE::movimentacaoFinanceira(core::Date inicio,
                                                                                        core::Date fim) const {
  // Takes the parameters from mapaResumo and replaces only the text, so this query has to keep the
  // same parameter names.
  Consulta c = mapaResumo(inicio, fim);
  // The brand is joined loosely because payments other than cards usually have none, and an inner
  // join would drop them. The sums are of titles, so the change given back is not in them.
  c.sql =
      "select tpag.nmtpag, tband.nmtband, sum(duplicata.vlduplicata) vlduplicata from saida inner join duplicata on "
      "duplicata.cdempresa = saida.cdempresa and duplicata.cdsaida = saida.cdsaida inner join tpag on tpag.cdtpag = "
      "duplicata.cdtpag left join tband on tband.cdtband = duplicata.cdtband where saida.cdempresa = :e and "
      "saida.cdserie = :s and saida.dtemissao between :i and :f group by tpag.nmtpag, tband.nmtband";
  return c;
}

}  // namespace orvane::einvoice
