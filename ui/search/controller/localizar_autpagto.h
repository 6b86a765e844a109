#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/datetime.h"
#include "ui/search/controller/localizar_base.h"

// The payables search, a member of the search-dialog family, and the checks
// and prints of its actions. The dialog is ui/search/view/localizar_autpagto.h.
namespace orvane::ui {

// What the search does to the chosen payables through the finance screens
// (installed by them at start-up).
struct AcoesAutpagto {
  // Settles the current title (the others of the selection go with it); true when rows were written.
  std::function<bool(std::int32_t cdautpagto, const std::vector<std::int32_t>& selecao)> baixar;
  // Deletes a manual open title of company `cdempresa`; true when deleted.
  std::function<bool(std::int64_t cdempresa, std::int32_t cdautpagto)> excluir;
  // "Alterar": the dates of the titles (0 due and prorogation dates = `data`,
  // 1 issue and entry dates = `data`, 2 issue and entry dates = the due date)
  // and the account of level `nuplconta`, each in one transaction; the number changed.
  std::function<int(int tipo, const std::vector<std::int32_t>& cdautpagtos, core::Date data)> alterarDatas;
  std::function<int(const std::vector<std::int32_t>& cdautpagtos, const std::string& nuplconta)> alterarPlconta;
  // A stored report over the WHERE text.
  std::function<void(std::int32_t cdreport, const std::string& where)> imprimir;
};
AcoesAutpagto& acoesAutpagto();

// The criteria typed in "Localizar Contas a Pagar"; the lookups
// `cdtpcobranca`, `cdtpag`, `cdtpentrada`, `cdstautpagto`, the five date
// periods, the value range and the PIS and COFINS rate, base and value
// ranges are declared criteria.
class TLocalizarAutpagto : public TLocalizarBase {
 public:
  struct Textos {
    bool saldoAberto = false, quitadoParcial = false;
    std::string cdfornecedor, dshistorico, dsobservacao, nuautpagto, nuentrada, cdcondpagto, nucntcusto, nuplconta;
    std::string nustpis, nustcofins;  // the tax situations chosen, empty for none
  };
  explicit TLocalizarAutpagto(platform::db::Connection& connection);
  std::string SelectBase() const override;
  std::string OrderBy() const override;
  void Criterios(std::string& where) const override;
  Textos textos;

  // The PIS and COFINS criteria and columns are offered only to a company
  // with EFD-Contribuições F100 settings for payables.
  static bool TemF100(std::int64_t cdempresa);

  struct Linha {
    std::int32_t cdautpagto = 0;
    std::int64_t cdstautpagto = 0;
    std::int64_t cdempresa = 0;
    std::string nuautpagto;
  };
  // Settling works in the session company: a title of another company is refused with its number.
  static void ConferirEmpresaDaSessao(const std::vector<Linha>& linhas);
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
