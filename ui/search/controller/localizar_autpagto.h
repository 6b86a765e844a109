#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ui/search/controller/localizar_base.h"

// The payables search, a member of the search-dialog family, and the checks
// and prints of its actions. The dialog is ui/search/view/localizar_autpagto.h.
namespace orvane::ui {

// What the search does to the chosen payables through the finance screens
// (installed by them at start-up).
struct AcoesAutpagto {
  // Settles the current title (the others of the selection go with it); true when rows were written.
  std::function<bool(std::int32_t cdautpagto, const std::vector<std::int32_t>& selecao)> baixar;
  // Deletes a manual open title; true when deleted.
  std::function<bool(std::int32_t cdautpagto)> excluir;
  // A stored report over the WHERE text.
  std::function<void(std::int32_t cdreport, const std::string& where)> imprimir;
};
AcoesAutpagto& acoesAutpagto();

// The criteria typed in "Localizar Contas a Pagar"; the lookups
// `cdtpcobranca`, `cdtpag`, `cdtpentrada`, `cdstautpagto`, the five date
// periods and the value range are declared criteria.
class TLocalizarAutpagto : public TLocalizarBase {
 public:
  struct Textos {
    bool saldoAberto = false, quitadoParcial = false;
    std::string cdfornecedor, dshistorico, dsobservacao, nuautpagto, nuentrada, cdcondpagto, nucntcusto, nuplconta;
  };
  explicit TLocalizarAutpagto(platform::db::Connection& connection);
  std::string SelectBase() const override;
  std::string OrderBy() const override;
  void Criterios(std::string& where) const override;
  Textos textos;

  struct Linha {
    std::int32_t cdautpagto = 0;
    std::int64_t cdstautpagto = 0;
  };
  // "Baixa": only open or partly paid titles (status 1 or 4).
  static void ConferirBaixa(const std::vector<Linha>& linhas);
  enum class Impressao { Matricial, Recibo, Autorizacao };
  // The reports a print runs over the selection of company `cdempresa`: the
  // dot-matrix voucher once per title, the receipt (542) and the payment
  // authorisation (500) once over all of them.
  static std::vector<std::pair<std::int32_t, std::string>> Impressoes(Impressao tipo, const std::vector<Linha>& linhas,
                                                                      std::int64_t cdempresa);
};

}  // namespace orvane::ui
