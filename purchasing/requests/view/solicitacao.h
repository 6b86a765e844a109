#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "purchasing/requests/controller/solicitacao.h"
#include "ui/record/view/record_form_window.h"

class QGridLayout;
class QLabel;
class QToolBar;

namespace orvane::platform::db {
class Query;
}
namespace orvane::platform::widgets {
class DataGrid;
class DbLookupCombo;
}

namespace orvane::purchasing::view {

// "Solicitação de Compras": a purchase request with its header and items (one
// or two units, pieces and unit weight, value, account and cost centre, the
// requisition, production order, quotation and purchase order that serve
// each item). From it a request is copied, its items declined or reopened,
// turned into a quotation or a purchase order (the move generation dialog's
// purchase modes), and its revisions shown. Each save raises the revision
// number and writes one revision row.
class TfrmSolicitacao : public ui::view::registro::RecordFormWindow {
  Q_OBJECT
 public:
  explicit TfrmSolicitacao(QWidget* owner = nullptr);
  ~TfrmSolicitacao() override;
  bool Abrir(std::int32_t codigo);
  static TfrmSolicitacao*& ativo();

  platform::db::Query& qry() const { return *qry_; }
  platform::db::Query& qrydetail() const { return *qryit_; }
  platform::widgets::DataGrid& gradeItens() const { return *gradeit_; }
  TControllersolicitacao& controller() { return c_; }

  void actSalvarExecute();
  void actExcluirExecute();
  void actCopiarExecute();
  void actGerarCotacaoExecute();
  void actGerarOrdCompraExecute();
  // "Declinar" (status 4) and "Reabrir" (status 1) of the focused item, saved at once.
  void MudarStatusItem(std::int32_t cdstitsolicitacao);
  void NovoItem();
  // "Centro Custo" / "Plano Contas": the chosen level number into every item.
  void PreencherItens(const std::string& campo, const std::string& tabela);
  // The requisition-item search; each item chosen becomes an item of the
  // request with the requisition's product, quantities, formula, note,
  // account and production order.
  void ImportarRequisicao();
  // Shows or hides the item columns of one "Exibir" option (all when empty)
  // by its check.
  void AplicarExibicao(const std::string& opcao);

 protected:
  void aoMostrar() override;

 private:
  void regrasItens();
  void criarExibir(QToolBar* barra);
  void abrirItens(std::int64_t cdsolicitacao);
  void registroMudou();
  void lerSolicitacao(TSolicitacao& s);
  void tipoMudou();
  void atualizarAcoes();
  void reabrir();
  std::int64_t codigoAtual() const;
  void abrirTabela(const std::string& tabela, std::int64_t codigo);
  void salvar();

  std::unique_ptr<platform::db::Query> qry_;
  std::unique_ptr<platform::db::Query> qryit_;
  platform::widgets::DataGrid* gradeit_ = nullptr;
  QWidget* dtprevista_ = nullptr;
  QWidget* revisao_ = nullptr;  // "Nº Revisão", in the forecast's place when the type hides it
  QGridLayout* cabecalho_ = nullptr;
  QLabel* nmfuncionario_ = nullptr;
  bool duasUnidades_ = false;
  platform::widgets::DbLookupCombo* aplicacao_ = nullptr;
  bool aplicacoesAtivas_ = false;
  TControllersolicitacao c_;
  bool salvando_ = false;
  bool excluindo_ = false;
  bool convertendo_ = false;
  bool atualizando_ = false;
};

}  // namespace orvane::purchasing::view
