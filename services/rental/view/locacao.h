#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/currency.h"
#include "ui/record/view/record_form_window.h"

namespace orvane::platform::db {
class Query;
}
namespace orvane::platform::widgets {
class DataGrid;
}
class QLabel;
class QTabWidget;
class QToolBar;

namespace orvane::services {
class TControllerLocacao;
}

namespace orvane::services::view {

// "Locação": the rental contract with its items, one per rented equipment,
// and what happened to the focused item (returns, status history) and to the
// contract (return documents). Header and items are cached and saved
// together; the equipment balances move in the save's own transaction
// (TControllerLocacao), and the revision row follows a save with a new
// revision number. The item bar returns, renews, undoes renewals and reopens
// the selected items through the item controller, then reopens the contract.
class Tfrmlocacao : public ui::view::registro::RecordFormWindow {
  Q_OBJECT
 public:
  explicit Tfrmlocacao(QWidget* owner = nullptr);
  ~Tfrmlocacao() override;

  bool Abrir(std::int64_t codigo);
  void actSalvarExecute();
  void actExcluirExecute();
  // Report 198 of the contract; the open items go under contract (1 → 4).
  void actImprimirExecute();
  void actDevolverExecute();
  void actRenovarExecute();
  void actDesfazerRenovacaoExecute();
  void actReabrirExecute();
  void actCopiarExecute();
  // "Baixar" and "Entrada" of the accessories: the stock dialog for the
  // rental (issue, entry), then the rental reopened.
  void actBaixarExecute();
  // "Mudar Status" of the selected items (the focused one without a
  // selection) and "Trocar" of the focused item's equipment, only while the
  // rental is browsed; the rental reopened after.
  void actMudarStatusExecute();
  void actTrocarExecute();
  // The corrections of the focused stored item through the item controller
  // ("qtdevolvido", "qtsaida", "qtsaldo"; the unit value or the total), only
  // while the rental is browsed.
  void AlterarQuantidadeItem(const char* campo, const char* titulo);
  void AlterarValorItem(bool total);
  void actEntradaExecute();
  // The return "Excluir" of the item tab: the focused return of the focused
  // item undone through the item controller, the rental reopened on that item.
  void actExcluirDevolucaoExecute();
  // "524 - Contrato" of the focused item, which then goes under contract.
  void actImprimirContratoExecute();
  // "Aplicar Plano Contas" / "Aplicar Centro Custo": the chosen number into
  // every item row of the edited rental (its check fills code and name).
  void AplicarConta(bool centroCusto);
  // The columns of one "Exibir" option (all of them with an empty name) by its check.
  void AplicarExibicao(const std::string& opcao);
  // The contact list of the header's customer.
  void AbrirContatos();
  // The grid rows copied into `tela`, its totals computed and written back.
  void RecalcularTotais();
  // A new item row (the header posted first when it is new).
  void NovoItem();

  // "Opções": the attached files, the invoice of the rental, the rental's
  // status change (only while browsed) and its revision log.
  void actArquivosExecute();
  void actGerarNotaExecute();
  void actMudarStatusLocacaoExecute();
  void actRevisaoExecute();
  // "Inserir" of the contact: a new contact of the header's customer, chosen.
  void actInserirContatoExecute();
  // F11 on the items' equipment code: the equipments chosen, one item each.
  void BuscarEquipamentos();
  // F11 in an item cell: the equipments of the code, the cost centre or the
  // account of their columns.
  void BuscarNaCelula();
  // F11 on an accessory's code: the product chosen.
  void BuscarProduto();
  // The screen shaped by the rental type's flags.
  void ConfigurarTipoLocacao();

  platform::db::Query& qry() const { return *qry_; }
  platform::db::Query& qryitlocacao() const { return *qryit_; }
  platform::widgets::DataGrid& grade() const { return *grade_; }
  platform::widgets::DataGrid& gradeAcessorio() const { return *gradeAcessorio_; }
  // A dataset of the form by its name ("qryitlocacaoacessorio", "qryperiodo", ...), or null.
  platform::db::Query* conjunto(const std::string& nome) const {
    const auto i = conjuntos_.find(nome);
    return i == conjuntos_.end() ? nullptr : i->second;
  }
  QTabWidget* paginasItem() const { return pgcitem_; }
  TControllerLocacao& controle() const { return *ftela_; }
  static Tfrmlocacao*& ativo();

 protected:
  void aoMostrar() override;

 private:
  void criarItens(QWidget* pagina);
  void criarObraOutros(QTabWidget* pgc);
  void criarTotais();
  void mostrarTotais();
  void regrasCabecalho();
  // What the items total before their discount: the base of the header's.
  core::Currency baseDesconto();
  bool colunaVisivel(const char* campo) const;
  static std::string colunaAtual(const platform::widgets::DataGrid& g);
  bool podeTrocar() const;
  void buscarPessoa(const std::string& tabela, const char* campoCodigo);
  // A double click on `w` opens the record of `tabela` whose code the header's `campoCodigo` holds.
  void duploClique(QWidget* w, std::string tabela, std::string campoCodigo);
  void abrirTabela(const std::string& tabela, std::int64_t codigo);
  void regrasItens();
  void regrasAcessorios();
  void criarExibir(QToolBar* barra);
  void regraExcluirDevolucao();
  void abrirDetalhes();
  void movimentarAcessorios(std::int32_t tpmovimento);
  void reabrir();
  std::int32_t codigo() const;
  std::int32_t itemFocado() const;
  std::string flagTipo(const char* coluna) const;
  std::vector<std::int32_t> itensSelecionados() const;

  std::unique_ptr<TControllerLocacao> ftela_;
  std::unique_ptr<platform::db::Query> qry_;
  std::unique_ptr<platform::db::Query> qryit_;
  std::unique_ptr<platform::db::Query> qrydevolucao_;
  std::unique_ptr<platform::db::Query> qryrenovacao_;
  std::unique_ptr<platform::db::Query> qryhlocacaoequipamento_;
  std::unique_ptr<platform::db::Query> qryitsaida_;
  std::unique_ptr<platform::db::Query> qryperiodo_;
  std::unique_ptr<platform::db::Query> qryhstitlocacao_;
  std::unique_ptr<platform::db::Query> qryhstlocacao_;
  std::unique_ptr<platform::db::Query> qrydevolucaolocacao_;
  std::unique_ptr<platform::db::Query> qrylocacaodevolucao_;
  std::unique_ptr<platform::db::Query> qryitcontcliente_;
  std::unique_ptr<platform::db::Query> qryitlocacaoacessorio_;
  std::map<std::string, platform::db::Query*> conjuntos_;
  // The item whose accessories the accessory grid shows.
  std::int64_t itemAcessorios_ = -1;
  bool layoutAplicado_ = false;
  std::map<std::string, QWidget*> controles_;
  std::map<std::string, QLabel*> totais_;
  QLabel* lblanterior_ = nullptr;
  QLabel* lblrevisao_ = nullptr;
  bool recalculando_ = false;
  QTabWidget* pgcitem_ = nullptr;
  platform::widgets::DataGrid* gradeAcessorio_ = nullptr;
  platform::widgets::DataGrid* grade_ = nullptr;
};

}  // namespace orvane::services::view
