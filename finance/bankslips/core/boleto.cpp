/*
 * Holds together what a slip needs: its list of titles, its bank, its beneficiary and a link to
 * the printing component. Titles are created inside the list, which owns them, while mandatory
 * data checks go to the bank's current layout and printing goes to the linked component once those
 * checks have passed. The rest turns the terms of a title (protest, discounts, interest, fine,
 * payment limit) into the Portuguese instruction lines of the slip, and may settle the title's
 * interest kind while doing so.
 */
#include "finance/bankslips/core/boleto.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <stdexcept>

#include "session/rotina/numbermask.h"
#include "core/text.h"
#include "finance/bankslips/core/errors.h"
#include "finance/bankslips/print/boletofc.h"
#include "finance/bankslips/template/bancoclass.h"
#include "finance/bankslips/template/cnabfield.h"

namespace orvane::finance::bankslips {

// Local wall-clock time. The calendar fields come from `time_t`, which has whole seconds, so the
// milliseconds are taken separately from the same clock reading and the two always match.
core::DateTime relogioDoSistema() {
  const auto agora = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(agora);
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(agora.time_since_epoch()).count() % 1000;
  std::tm local{};
#if defined(_WIN32)
  localtime_s(&local, &t);
#else
  localtime_r(&t, &local);
#endif
  // `std::tm` counts years from 1900 and months from 0, hence the two additions. Its seconds may
  // reach 60 on a leap second, which is brought down to 59.
  return core::DateTime::fromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                                   local.tm_sec > 59 ? 59 : local.tm_sec, static_cast<int>(ms));
}

// Takes ownership and returns the index of the new title, which stays valid for `GetObject` as
// long as the list is not emptied or reordered.
int TListadeBoletos::Add(std::unique_ptr<TZAZiTitulo> titulo) {
  items_.push_back(std::move(titulo));
  return Count() - 1;
}

TZAZiTitulo& TListadeBoletos::GetObject(int index) const {
  if (index < 0 || index >= Count())
    throw std::out_of_range("Índice fora da lista de boletos: " + std::to_string(index));
  // The list stores pointers, so a reference handed out here survives later additions; it dies
  // with the title.
  return *items_[static_cast<std::size_t>(index)];
}

TZAZiBoleto::TZAZiBoleto()
    : banco_(std::make_unique<TZAZiBanco>(*this)), cedente_(std::make_unique<TZAZiCedente>(*this)) {}

TZAZiBoleto::~TZAZiBoleto() {
  // The printing component is not owned, only unlinked, and only if it still points to this slip.
  // Without this it would keep a dangling pointer.
  if (fc_ && fc_->boleto_ == this) fc_->boleto_ = nullptr;
  // Members are destroyed after this body, so the list is emptied while the bank and the
  // beneficiary still exist.
  lista_.Clear();
}

core::DateTime TZAZiBoleto::Agora() const { return relogio_ ? relogio_() : relogioDoSistema(); }

// Keeps the link two-way and exclusive: a component serves one slip and a slip has one component.
// Null just detaches the current one.
void TZAZiBoleto::setZAZiBoletoFC(TZAZiBoletoFCClass* fc) {
  if (fc == fc_) return;
  if (fc_ && fc_->boleto_ == this) fc_->boleto_ = nullptr;
  fc_ = fc;
  if (fc) {
    // If the component belonged to another slip, that slip lets go first. With F linked to slip A,
    // calling this on B with F leaves A without a component and F pointing to B.
    if (fc->boleto_ && fc->boleto_ != this && fc->boleto_->fc_ == fc) fc->boleto_->fc_ = nullptr;
    fc->boleto_ = this;
  }
}

TZAZiTitulo& TZAZiBoleto::CriarTituloNaLista() {
  int i = lista_.Add(std::make_unique<TZAZiTitulo>(*this));
  return lista_.GetObject(i);
}

// The checks run in this order and a throw from one skips the rest. Each one asks the bank's
// current layout, so the bank must be selected before printing.
void TZAZiBoleto::ChecarDadosObrigatorios() {
  EhObrigatorioNomeBeneficiario();
  EhObrigatorioConta();
  EhObrigatorioContaDV();
  EhObrigatorioAgencia();
  EhObrigatorioAgenciaDV();
}

void TZAZiBoleto::EhObrigatorioNomeBeneficiario() { banco_->BancoClass().EhObrigatorioNomeBeneficiario(); }
void TZAZiBoleto::EhObrigatorioConta() { banco_->BancoClass().EhObrigatorioConta(); }
void TZAZiBoleto::EhObrigatorioContaDV() { banco_->BancoClass().EhObrigatorioContaDV(); }
void TZAZiBoleto::EhObrigatorioAgencia() { banco_->BancoClass().EhObrigatorioAgencia(); }
void TZAZiBoleto::EhObrigatorioAgenciaDV() { banco_->BancoClass().EhObrigatorioAgenciaDV(); }

void TZAZiBoleto::Imprimir() {
  if (!fc_) throw EZAZiBoleto("Nenhum componente \"ZAZiBoletoFC\" associado");
  // Number 0 is taken as no bank chosen, and it is tested before the data checks because those
  // depend on the layout.
  if (banco_->Numero() == 0) throw EZAZiBoleto("Banco não definido, impossivel listar boleto");
  ChecarDadosObrigatorios();
  fc_->Imprimir();
}

std::string TZAZiBoleto::GerarPDF() {
  if (!fc_) throw EZAZiBoleto("Nenhum componente \"ZAZiBoletoFC\" associado");
  ChecarDadosObrigatorios();
  return fc_->GerarPDF();
}

// --- standard messages ------------------------------------------------------------

namespace {

// The slip's money mask ("1.234,50"): the shared number masks with the Brazilian
// separators, so no line depends on the machine's locale.
constexpr std::string_view kMascaraDinheiro = "#,##0.00";

std::string dinheiro(core::Currency v) { return "R$ " + app::formatNumber(kMascaraDinheiro, v); }
std::string data(core::Date d) { return core::displayDate(d); }

// `percentual` % of `base`, rounded to 2 decimals by the ABNT rule.
core::Currency percentualDe(core::Currency base, core::Currency percentual) {
  // Both factors carry 4 decimals and the percentage adds a division by 100, hence 10^-10. For
  // 100.00 at 2.5%, 1000000 x 25000 = 25000000000, and dividing by 100000000 gives 250 cents. The
  // 128-bit type holds the product of any two 64-bit values.
  const __int128 produto = static_cast<__int128>(base.raw()) * percentual.raw();  // 10^-10 units
  const bool negativo = produto < 0;
  const __int128 a = negativo ? -produto : produto;
  const __int128 escala = 100000000;  // to cents
  __int128 q = a / escala, r = a % escala;
  // An exact half goes to the even cent: 10% of 0.25 is 2.5 cents and gives 0.02, while 10% of
  // 0.35 is 3.5 cents and gives 0.04. The sign was set aside above, so negative values round the
  // same way.
  if (r * 2 > escala || (r * 2 == escala && q % 2 != 0)) ++q;
  std::int64_t centavos = static_cast<std::int64_t>(negativo ? -q : q);
  // Back from cents to the 4-decimal raw unit.
  return core::Currency::fromRaw(centavos * 100);
}

// Business days print the stored count, raised to at least 1. Otherwise the count comes from the
// two dates and `dias` is ignored: due on the 10th with a deadline on the 15th prints 5.
std::string linhaPrazo(const char* verbo, core::Date dataPrazo, int dias, TZAZiTipoDiasIntrucao tipo,
                       core::Date vencimento) {
  if (tipo == diUteis)
    return std::string(verbo) + " no " + std::to_string(dias > 1 ? dias : 1) + "º dia útil após o vencimento";
  return std::string(verbo) + " em " + std::to_string(std::llabs(daysBetween(vencimento, dataPrazo))) +
         " dias corridos após o vencimento";
}

// Percentage kinds are turned into money first, so the line shows an amount in each case: 2% of
// 1000.00 reads as 20.00. Kinds tied to a date give an empty string when the date is missing.
std::string linhaDesconto(TZAZiTipoDesconto tipo, core::Date d, core::Currency v, core::Currency valorDocumento) {
  if (tipo == tdPercentualAteDataInformada || tipo == tdPercentualSobreValorNominalDiaCorrido ||
      tipo == tdPercentualSobreValorNominalDiaUtil)
    v = percentualDe(valorDocumento, v);
  const std::string p = "Conceder desconto de " + dinheiro(v);
  switch (tipo) {
    // A title marked as having no discount can still carry a value. A date then makes it a
    // discount until that day; without one, a positive value reads as an amount per calendar day
    // of early payment.
    case tdNaoConcederDesconto:
      if (!d.isEmpty()) return p + " para pagamento até " + data(d);
      if (v.raw() > 0) return p + " por dia de antecipaçao corrido.";
      return {};
    case tdValorFixoAteDataInformada:
    case tdPercentualAteDataInformada:
      return d.isEmpty() ? std::string() : p + " para pagamento até " + data(d);
    case tdValorAntecipacaoDiaCorrido:
    case tdPercentualSobreValorNominalDiaCorrido:
      return p + " por dia de antecipaçao corrido.";
    case tdValorAntecipacaoDiaUtil:
    case tdPercentualSobreValorNominalDiaUtil:
      return p + " por dia de antecipaçao útil.";
    case tdCancelamentoDesconto:
      return {};
  }
  return {};
}

}  // namespace

// Appends to `linhas` without clearing it, in a fixed order. The title is not read-only here: its
// interest kind may be filled in below.
void TZAZiBoleto::AdicionarMensagensPadroes(TZAZiTitulo& t, TStringList& linhas) {
  if (!ImprimirMensagemPadrao) return;
  const core::Date venc = t.Vencimento();

  if (!t.DataProtesto().isEmpty())
    linhas.push_back(linhaPrazo("Protestar", t.DataProtesto(), t.DiasDeProtesto(), t.TipoDiasProtesto(), venc));
  if (!t.DataNegativacao().isEmpty())
    linhas.push_back(
        linhaPrazo("Negativar", t.DataNegativacao(), t.DiasDeNegativacao(), t.TipoDiasNegativacao(), venc));

  if (!t.ValorAbatimento.isZero()) {
    std::string l = "Conceder abatimento de " + dinheiro(t.ValorAbatimento);
    if (!t.DataAbatimento.isEmpty()) l += " para pagamento ate " + data(t.DataAbatimento);
    linhas.push_back(std::move(l));
  }

  // The three discounts share one table so that they are worded alike and keep their order; those
  // with a zero value are skipped.
  const struct {
    TZAZiTipoDesconto tipo;
    core::Date data;
    core::Currency valor;
  } descontos[] = {{t.TipoDesconto, t.DataDesconto, t.ValorDesconto},
                   {t.TipoDesconto2, t.DataDesconto2, t.ValorDesconto2},
                   {t.TipoDesconto3, t.DataDesconto3, t.ValorDesconto3}};
  for (const auto& d : descontos)
    if (!d.valor.isZero()) linhas.push_back(linhaDesconto(d.tipo, d.data, d.valor, t.ValorDocumento()));

  if (t.ValorMoraJuros != 0) {
    // A title with a positive interest value but an exempt kind gets its kind from the mora code:
    // "2" or "B" means a monthly rate, "1" a daily amount. The result is stored in the title, so
    // later readers see it too. Any other code leaves it exempt, and no interest line is written.
    if (!t.CodigoMora().empty() && t.CodigoMoraJuros == cjIsento && t.ValorMoraJuros > 0) {
      if (t.CodigoMora() == "2" || t.CodigoMora() == "B") t.CodigoMoraJuros = cjTaxaMensal;
      else if (t.CodigoMora() == "1") t.CodigoMoraJuros = cjValorDia;
    }
    std::string valor;
    switch (t.CodigoMoraJuros) {
      case cjValorDia: valor = "R$ " + app::formatNumber(kMascaraDinheiro, t.ValorMoraJuros) + " por dia"; break;
      case cjTaxaMensal: valor = core::formatDouble(t.ValorMoraJuros, app::kDecimalSeparator) + "% ao mês"; break;
      case cjValorMensal: valor = "R$ " + app::formatNumber(kMascaraDinheiro, t.ValorMoraJuros) + " por mês"; break;
      case cjTaxaDiaria: valor = core::formatDouble(t.ValorMoraJuros, app::kDecimalSeparator) + "% ao dia"; break;
      case cjIsento: break;
    }
    std::string quando;
    if (t.DataMoraJuros.isEmpty()) quando.clear();
    else if (t.DataMoraJuros == venc) quando = "após o vencimento";
    else quando = "a partir de " + data(t.DataMoraJuros);
    // An exempt title charges no interest: a line without its value would tell the payer nothing.
    if (!valor.empty()) linhas.push_back("Cobrar juros de " + valor + " de atraso para pagamento " + quando + ".");
  }

  if (t.PercentualMulta != 0) {
    // The date is printed only when it falls after the due date; a missing, equal or earlier one
    // reads as "after the due date".
    const std::string quando = !t.DataMulta.isEmpty() && t.DataMulta > venc ? "a partir de " + data(t.DataMulta)
                                                                            : std::string("após o vencimento");
    // Rounded to 4 decimals before the two-decimal mask is applied, so 2.00004 becomes 2. The same
    // field holds an amount or a percentage, and `MultaValorFixo` decides which one the line
    // states.
    const double arredondado = std::round(t.PercentualMulta * 10000.0) / 10000.0;
    const std::string numero = app::formatNumber(kMascaraDinheiro, arredondado);
    if (t.MultaValorFixo) linhas.push_back("Cobrar multa de R$ " + numero + " para pagamento " + quando + ".");
    else linhas.push_back("Cobrar multa de " + numero + "%  para pagamento " + quando + ".");
  }

  if (!t.DataLimitePagto.isEmpty()) {
    // A limit later than the due date is given as a number of days after it. One on or before the
    // due date means no payment once the title is overdue.
    if (t.DataLimitePagto > venc)
      linhas.push_back("Não Receber após " + std::to_string(daysBetween(venc, t.DataLimitePagto)) +
                       " dias do vencimento.");
    else
      linhas.push_back("Não Receber após o Vencimento.");
  }
}

}  // namespace orvane::finance::bankslips
