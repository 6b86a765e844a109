/*
 * Most setters of a title check or normalise a value against the slip's bank facade, its
 * beneficiary or its print layout before storing it, so the result depends on what those hold at
 * that moment. Protest and negativation each keep a date, a day count and a day type; their
 * setters mark one of date or days as the source and recalcularPrazo derives the other from the
 * due date. The three date helpers supply the business-day arithmetic for this.
 */
#include "finance/bankslips/core/titulo.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <stdexcept>

#include "core/text.h"
#include "finance/bankslips/core/banco.h"
#include "finance/bankslips/core/boleto.h"
#include "finance/bankslips/core/cedente.h"
#include "finance/bankslips/core/errors.h"
#include "finance/bankslips/print/boletofc.h"
#include "finance/bankslips/template/cnabfield.h"

namespace orvane::finance::bankslips {

std::string TZAZiOcorrencia::Descricao() const {
  return titulo_->ZAZiBoleto().Banco().TipoOcorrenciaToDescricao(Tipo);
}

std::string TZAZiOcorrencia::CodigoBanco() const { return titulo_->ZAZiBoleto().Banco().TipoOcorrenciaToCod(Tipo); }

int TZAZiListadeNFes::Add(TZAZiDadosNFe nfe) {
  items_.push_back(std::move(nfe));
  return Count() - 1;
}

// The reference points into the vector, so a later Add may invalidate it.
TZAZiDadosNFe& TZAZiListadeNFes::GetObject(int index) {
  if (index < 0 || index >= Count()) throw std::out_of_range("Índice fora da lista de NF-e: " + std::to_string(index));
  return items_[static_cast<std::size_t>(index)];
}

const TZAZiDadosNFe& TZAZiListadeNFes::GetObject(int index) const {
  // The cast only borrows the range check of the other overload, which changes nothing in the
  // list.
  return const_cast<TZAZiListadeNFes*>(this)->GetObject(index);
}

core::Date proximoDiaUtil(core::Date d) {
  while (!isBusinessDay(d)) d = addDays(d, 1);
  return d;
}

// Counting starts on the day after `d`: Friday plus 1 gives Monday, and so does Saturday plus 1.
// With n of 0 or less, `d` comes back unchanged, even on a weekend.
core::Date somarDiasUteis(core::Date d, int n) {
  for (int i = 0; i < n; ++i) {
    d = addDays(d, 1);
    while (!isBusinessDay(d)) d = addDays(d, 1);
  }
  return d;
}

// Leaves out the due date and includes `data`, which makes it the inverse of somarDiasUteis:
// Friday to Monday is 1. The same day or an earlier one gives 0.
int diasUteisEntre(core::Date vencimento, core::Date data) {
  const std::int64_t total = daysBetween(vencimento, data);
  if (total <= 0) return 0;
  // Whole weeks hold five business days; the rest is counted day by day.
  std::int64_t semanas = total / 7;
  int dias = static_cast<int>(semanas * 5);
  // Jumping whole weeks keeps the weekday, so the loop has at most six days left. Wednesday to
  // Friday of the next week is 9 days: 5 for the week, then Thursday and Friday, 7 in all.
  core::Date d = addDays(vencimento, semanas * 7);
  for (std::int64_t i = semanas * 7; i < total; ++i) {
    d = addDays(d, 1);
    if (isBusinessDay(d)) ++dias;
  }
  return dias;
}

TZAZiTitulo::TZAZiTitulo(TZAZiBoleto& boleto) : boleto_(&boleto) {
  // These are copies taken at creation; a bank or beneficiary changed later does not update them.
  // The title keeps a pointer to `boleto`, which must outlive it.
  LocalPagamento = boleto.Banco().LocalPagamento();
  DataProcessamento = boleto.Agora();
  const TZAZiCedente& cedente = boleto.Cedente();
  CaracTitulo = cedente.CaracTitulo;
  CarteiraEnvio = cedente.ResponEmissao != tbCliEmite ? tceBanco : tceCedente;
}

void TZAZiTitulo::setNossoNumero(std::string_view v) {
  std::string digitos = digitsOnly(v);
  // The width can depend on the portfolio and the agreement, so set those first: changing them
  // later does not pad the stored number again. With a width of 8, "12-345" is stored as
  // "00012345".
  const int largura = boleto_->Banco().CalcularTamMaximoNossoNumero(carteira_, digitos, boleto_->Cedente().Convenio);
  if (static_cast<int>(digitos.size()) > largura)
    throw EZAZiBoleto("Tamanho Máximo do Nosso Número é: " + std::to_string(largura));
  nossoNumero_ = zeroFillCut(digitos, largura);
}

namespace {

// The positive 32-bit number a text holds (blanks around it allowed), or 0.
std::int64_t inteiroPositivo(std::string_view v) {
  std::string t = core::trimBlanks(v);
  if (!isAllDigits(t)) return 0;
  // Leading zeros do not count towards the 32-bit range.
  t.erase(0, std::min(t.find_first_not_of('0'), t.size()));
  // The 32-bit maximum, 2147483647, has ten digits, so longer text cannot fit; ten digits can
  // still exceed it, which the last test catches.
  if (t.empty() || t.size() > 10) return 0;
  std::int64_t n = toIntOr(t, 0);
  return n > 0 && n <= std::numeric_limits<std::int32_t>::max() ? n : 0;
}

}  // namespace

void TZAZiTitulo::setCarteira(std::string_view v) {
  if (v == carteira_) return;
  // The text is stored as given first and stays so when it is no positive number, such as letters
  // or "0". With a width of 3, "17" becomes "017".
  carteira_ = v;
  if (std::int64_t n = inteiroPositivo(v))
    carteira_ = zeroFillCut(core::formatInt(n), boleto_->Banco().TamanhoCarteira());
}

void TZAZiTitulo::setValorDocumento(core::Currency v) { valorDocumento_ = roundAbnt2(v); }

void TZAZiTitulo::setParcela(int v) {
  const TZAZiBoletoFCClass* fc = boleto_->ZAZiBoletoFC();
  // Both numbers start at 1, so in a booklet the total must be raised first: instalment 3 against
  // a total of 1 raises.
  if (fc && fc->LayOut == lCarne && v > totalParcelas_)
    throw EZAZiBoleto("Numero da Parcela Atual deve ser menor que o Total de Parcelas do Carnê");
  parcela_ = v;
}

void TZAZiTitulo::setTotalParcelas(int v) {
  const TZAZiBoletoFCClass* fc = boleto_->ZAZiBoletoFC();
  // To shrink a booklet from 5 of 10 to 1 of 3, set the instalment before the total.
  if (fc && fc->LayOut == lCarne && v < parcela_)
    throw EZAZiBoleto("Numero da Parcela Atual deve ser menor ou igual o Total de Parcelas do Carnê");
  totalParcelas_ = v;
}

void TZAZiTitulo::setCodigoMora(std::string_view v) {
  if (v == codigoMora_) return;
  // Empty text is tested apart because find reports it as present at position 0.
  if (v.empty() || boleto_->Banco().CodigosMoraAceitos().find(v) == std::string::npos)
    throw EZAZiBoleto("Código de Mora/Juros informado não é permitido para este banco!");
  codigoMora_ = v;
}

void TZAZiTitulo::setCodigoGeracao(std::string_view v) {
  if (v == codigoGeracao_) return;
  // When the bank issues the slip, a code of three characters passes without being in the bank's
  // list.
  const bool doBanco = core::utf8Length(v) == 3 && boleto_->Cedente().ResponEmissao == tbBancoEmite;
  const bool aceito = !v.empty() && boleto_->Banco().CodigosGeracaoAceitos().find(v) != std::string::npos;
  if (!doBanco && !aceito) throw EZAZiBoleto("Código de Geração Inválido!");
  codigoGeracao_ = v;
}

// Without a due date the pair stays as set, until setVencimento comes here again. A date that is
// present wins over the days; the days produce a date only when it is empty.
void TZAZiTitulo::recalcularPrazo(Prazo p) {
  if (vencimento_.isEmpty()) return;
  if (p.data->isEmpty() && *p.dias > 0)
    *p.data = *p.tipo == diUteis ? somarDiasUteis(vencimento_, *p.dias) : addDays(vencimento_, *p.dias);
  // This also runs after the date was just derived. When the due date moves from the 10th to the
  // 15th and the protest date is the 20th, the date stays and the calendar days go from 10 to 5.
  if (!p.data->isEmpty())
    *p.dias = *p.tipo == diUteis ? diasUteisEntre(vencimento_, *p.data)
                                 : static_cast<int>(std::llabs(daysBetween(vencimento_, *p.data)));
}

void TZAZiTitulo::recalcularPrazos() {
  recalcularPrazo({&dataProtesto_, &diasDeProtesto_, &tipoDiasProtesto_});
  recalcularPrazo({&dataNegativacao_, &diasDeNegativacao_, &tipoDiasNegativacao_});
}

void TZAZiTitulo::setVencimento(core::Date v) {
  if (v == vencimento_) return;
  vencimento_ = v;
  recalcularPrazos();
}

void TZAZiTitulo::setDataProtesto(core::Date v) {
  if (v == dataProtesto_) return;
  // In business days a Saturday or Sunday moves to Monday. An empty date is kept empty, which
  // clears the deadline.
  dataProtesto_ = tipoDiasProtesto_ == diUteis && !v.isEmpty() ? proximoDiaUtil(v) : v;
  // Without this reset, an empty date would be rebuilt at once from the old day count.
  diasDeProtesto_ = 0;
  recalcularPrazo({&dataProtesto_, &diasDeProtesto_, &tipoDiasProtesto_});
}

void TZAZiTitulo::setDiasDeProtesto(int v) {
  if (v == diasDeProtesto_) return;
  diasDeProtesto_ = v;
  // Emptying the date makes the new count the source; a count of 0 therefore removes the deadline.
  dataProtesto_ = core::Date();
  recalcularPrazo({&dataProtesto_, &diasDeProtesto_, &tipoDiasProtesto_});
}

void TZAZiTitulo::setTipoDiasProtesto(TZAZiTipoDiasIntrucao v) {
  if (v == tipoDiasProtesto_) return;
  tipoDiasProtesto_ = v;
  // A known count is kept and its date derived again: due on Friday, 3 calendar days fall on
  // Monday, 3 business days on Wednesday. With a count of 0 the date stays and only the days are
  // recalculated.
  if (diasDeProtesto_ > 0) dataProtesto_ = core::Date();
  recalcularPrazo({&dataProtesto_, &diasDeProtesto_, &tipoDiasProtesto_});
}

void TZAZiTitulo::setDataNegativacao(core::Date v) {
  if (v == dataNegativacao_) return;
  // Same rules as for protest, on separate fields: the date is rolled forward, then the days are
  // counted from it.
  dataNegativacao_ = tipoDiasNegativacao_ == diUteis && !v.isEmpty() ? proximoDiaUtil(v) : v;
  diasDeNegativacao_ = 0;
  recalcularPrazo({&dataNegativacao_, &diasDeNegativacao_, &tipoDiasNegativacao_});
}

void TZAZiTitulo::setDiasDeNegativacao(int v) {
  if (v == diasDeNegativacao_) return;
  diasDeNegativacao_ = v;
  dataNegativacao_ = core::Date();
  recalcularPrazo({&dataNegativacao_, &diasDeNegativacao_, &tipoDiasNegativacao_});
}

void TZAZiTitulo::setTipoDiasNegativacao(TZAZiTipoDiasIntrucao v) {
  if (v == tipoDiasNegativacao_) return;
  tipoDiasNegativacao_ = v;
  if (diasDeNegativacao_ > 0) dataNegativacao_ = core::Date();
  recalcularPrazo({&dataNegativacao_, &diasDeNegativacao_, &tipoDiasNegativacao_});
}

}  // namespace orvane::finance::bankslips
