#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "finance/titles/instalments/view/campos_plano.h"
#include "platform/db/query.h"
#include "ui/record/view/record_form_window.h"

class QAction;
class QTabWidget;

namespace orvane::platform::widgets {
class DataGrid;
}

namespace orvane::finance::view {

// The window the instalment-plan form and the renegotiation form share: the
// plan's row with its entering titles and its instalments, the header's
// totals from the two grids, the save that posts both grids first, the
// instalments written by "Gerar", and "Processar" and "Desfazer" run over
// the plan read again. Each form keeps its fields, grids' columns and rules
// (finance/titles/instalments/view/parcelamento.h,
// finance/titles/renegotiations/view/negociacao.h); the rights stay with
// RecordFormWindow.
class TfrmPlanoTitulos : public ui::view::registro::RecordFormWindow {
  Q_OBJECT
 public:
  bool Abrir(std::int64_t codigo);

  platform::db::Query& qry() const { return *qry_; }
  platform::db::Query& qryentrada() const { return *qryentrada_; }
  platform::db::Query& qrysaida() const { return *qrysaida_; }

  void actSalvarExecute();
  // vlentrada, vltotal and vlsaida of the header from the two grids.
  void AtualizarTotais();

 protected:
  // `chave` the plan's key column ("cdparcelamento"), `valorSaida` the value
  // column of its instalments.
  TfrmPlanoTitulos(QWidget* owner, const char* nome, const char* titulo, const char* chave, const char* valorSaida);

  // Each form's detail queries opened on the plan `cd` (-1: none), its rules
  // on their rows, and its actions after each state of the record.
  virtual void abrirDetalhes(std::int64_t cd) = 0;
  virtual void regrasDetalhes() = 0;
  virtual void atualizarAcoes() = 0;
  // The "Observação" page of the plan's memo on `pgc`, then the record-form
  // controller of `tabela` (shown as `exibe`, with its article) over the
  // plan's row read empty, with the detail queries and the form's rules.
  void montarRegistro(QTabWidget* pgc, const char* tabela, const char* exibe, const char* artigo);
  // A new plan's code, its status of a new record and today's issue date.
  void novoPlano(platform::db::Dataset& ds, const char* tabela, const char* exibe);

  std::int64_t codigoAtual() const;
  // "Gerar" starts here: both grids posted, the instalments cleared and the
  // totals written; false outside editing.
  bool limparSaidas();
  // The instalments `linhas` made by the plan's rules, each appended with
  // its due date, cost centre, account, collection type and history after
  // `proprios` wrote its key, value and own columns; then the totals.
  template <class Linhas, class Proprios>
  void gravarSaidas(const Linhas& linhas, Proprios proprios) {
    formplano::SemValidar s(validar_);
    platform::db::Dataset& m = *qrysaida_;
    for (const auto& r : linhas) {
      m.append();
      proprios(m, *r);
      m.field("dtvencimento").setDate(r->dtvencimento);
      if (r->cdcntcusto) {
        m.field("cdcntcusto").setInt64(r->cdcntcusto);
        m.field("nucntcusto").setString(r->nucntcusto);
      }
      if (r->cdplconta) {
        m.field("cdplconta").setInt64(r->cdplconta);
        m.field("nuplconta").setString(r->nuplconta);
      }
      if (r->cdtpcobranca) m.field("cdtpcobranca").setInt64(r->cdtpcobranca);
      m.field("dshistorico").setString(r->dshistorico);
      m.post();
    }
    validar_ = true;
    AtualizarTotais();
  }
  // "Processar" and "Desfazer": the plan shown, outside editing, read by
  // `ler` and given to `fazer`, then shown again.
  template <class Plano, class Ler, class Fazer>
  void rodarPlano(Ler ler, Fazer fazer) {
    const std::int64_t cd = codigoAtual();
    if (cd == 0 || qry_->editing()) return;
    Plano p;
    if (!ler(p, static_cast<std::int32_t>(cd))) return;
    fazer(p);
    Abrir(cd);
  }
  // "Processar" and "Desfazer" shown and enabled by the plan's state.
  void mostrarAcoesPlano(bool processar, bool desfazer, bool desfazerHabilitado);

  std::unique_ptr<platform::db::Query> qry_, qryentrada_, qrysaida_;
  platform::widgets::DataGrid *grdentrada_ = nullptr, *grdsaida_ = nullptr;
  QAction *actprocessar_ = nullptr, *actdesfazer_ = nullptr;
  bool validar_ = true;

 private:
  const char* chave_;
  const char* valorSaida_;
};

}  // namespace orvane::finance::view
