#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/currency.h"
#include "core/datetime.h"
#include "ui/search/controller/localizar_base.h"

// The receivables search, a member of the search-dialog family, and the
// checks of its actions. The dialog is ui/search/view/localizar_duplicata.h.
namespace orvane::ui {

// What the search does to the chosen receivables through the finance screens
// (installed by them at start-up); an action without its function tells the
// person it is not available.
struct AcoesDuplicata {
  // Late interest on `saldo` at `prmoradiaria` a month for a title due on `vencimento`, paid `hoje`.
  std::function<core::Currency(core::Currency saldo, double prmoradiaria, core::Date vencimento, core::Date hoje)> juro;
  // Settles the current title (the others of the selection go with it); true when rows were written.
  std::function<bool(std::int32_t cdduplicata, const std::vector<std::int32_t>& selecao)> baixar;
  std::function<void(const std::vector<std::int32_t>& cdduplicatas)> imprimirBoleto;
  std::function<void(const std::vector<std::int32_t>& cdduplicatas)> imprimirCarne;
  // The stored report over one title.
  std::function<void(std::int32_t cdreport, std::int32_t cdduplicata)> imprimir;
  // Deletes a manual title of company `cdempresa`; true when deleted.
  std::function<bool(std::int64_t cdempresa, std::int32_t cdduplicata)> excluir;
  // The slips, or the carnet, of the titles e-mailed to their customer.
  std::function<void(const std::vector<std::int32_t>& cdduplicatas)> emailBoleto;
  std::function<void(const std::vector<std::int32_t>& cdduplicatas)> emailCarne;
  // The account of level `nuplconta` on every title, in one transaction; the number changed.
  std::function<int(const std::vector<std::int32_t>& cdduplicatas, const std::string& nuplconta)> alterarPlconta;
};
AcoesDuplicata& acoesDuplicata();

// The criteria typed in "Localizar Contas a Receber"; the lookups
// `cdsetboleto`, `cdtpcobranca`, `cdtpag`, `cdstduplicata`, the periods of
// issue, settlement, due and prorogation dates and the ranges of value and
// commission are declared criteria. "Saldo em aberto" alone is a criterion.
class TLocalizarDuplicata : public TLocalizarBase {
 public:
  struct Textos {
    bool saldoAberto = false;
    std::string tppessoa;  // "F", "J" or empty
    std::string nuduplicata, dshistorico, nunossonumero, cdrepresentante, cdcliente, nuplconta, nucntcusto;
  };
  explicit TLocalizarDuplicata(platform::db::Connection& connection);
  std::string SelectBase() const override;
  std::string OrderBy() const override;
  void Criterios(std::string& where) const override;
  Textos textos;

  // The fine and the day's interest of a row: nothing on a settled balance;
  // both count from the prorogation date, else the due date; the fine only
  // once that date is past.
  static core::Currency MultaDia(core::Currency saldo, double prmulta, core::Date prorrogacao, core::Date vencimento,
                                 core::Date hoje);
  static core::Date DataDeAtraso(core::Date prorrogacao, core::Date vencimento);

  // A row of the selection as the action checks read it.
  struct Linha {
    std::int32_t cdduplicata = 0;
    std::int64_t cdempresa = 0;
    std::string nuduplicata;
    std::int64_t cdstduplicata = 0, cdsaida = 0, cdcte = 0, cdcliente = 0;
    std::int32_t cdsetboleto = 0;
    std::string nudocfiscalicms, nuchavenfe55, nuchavenfe57;
  };
  // "Baixar": only open or partly received titles (status 1 or 4), none of an
  // NF-e or a CT-e not sent yet.
  static void ConferirBaixa(const std::vector<Linha>& linhas);
  // Slips and carnets of one setting (titles without one mix with any); the
  // setting used, 0 for none. With `carne` the titles must share one customer.
  static std::int32_t ConferirBoletos(const std::vector<Linha>& linhas, bool carne);
  // Settling and the slips work in the session company: a title of another
  // company is refused with its number (`acao`: "baixar", "emitir boleto de").
  static void ConferirEmpresaDaSessao(const std::vector<Linha>& linhas, const std::string& acao);
  // "Excluir" is offered on a manual title with nothing settled.
  static bool PodeExcluir(const platform::db::Dataset& linha);
};

}  // namespace orvane::ui
