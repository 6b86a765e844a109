#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/db/query.h"
#include "platform/db/retry.h"
#include "platform/widgets/formsurface.h"

// The record-form controller: the one record a master-data or document form
// shows. The form hands over its record query (one row of one table by key,
// with `cdempresa` for tables kept per company), the surface of its controls
// and the name of its code edit; the controller opens rows by code or number,
// creates, edits, saves, deletes and browses them, stamps the audit columns,
// and after every change of state enables and hides the form's actions and
// controls by their names and tags. It talks to the person only through the
// session's core::Interaction and to the form only through its FormSurface,
// so it runs without widgets.
//
// For the main window's list of open forms a form answers with Status_cds()
// (browse, edit or insert), Cancelar(true) and RegistroAbrir(code).
namespace orvane::ui {

enum tstateregistro { srnovo, sreditar, srexcluir, srnavegar, srvazio };

using DsState = platform::db::Dataset::State;

// What record forms reach in subsystems built later. Each hook has a default.
struct ServicosRegistro {
  // The name of an electronic-document status (`nustdocumento`) for the panel of
  // outgoing invoices and CT-e; by default the status code itself.
  std::function<std::string(const std::string& nustdocumento)> nomeStdocumento;
  // The next product code of a product group when the company numbers products
  // by group; 0 (the default) takes a generator code.
  std::function<std::int64_t(std::int64_t cdgrupo)> nucdproduto;
  // The product a code typed into an item row names (its reference, its code,
  // its alternative code), checked for use in a document of `tblorigem`: a
  // text no product has, or a product that may not be used there, raises; 0
  // for an empty text. Unset, a typed code cannot be read.
  std::function<std::int64_t(const std::string& digitado, const std::string& tblorigem)> ProdutoDigitado;
  // A product code typed into an item row's `cdproduto`: written there when
  // the product exists, else raises "Código … inexistente na tabela Produto.".
  std::function<bool(std::int64_t cdproduto, platform::db::Dataset& dataset)> ConfigurarDatasetProduto;
};
ServicosRegistro& servicosRegistro();

class TRegistro {
 public:
  // `form` may be null (a controller over a dialog without controls of its
  // own); `edtcodigo` names the code edit on the surface (empty: none). With
  // `bonu` the code edit shows the number column instead of the key. Unless
  // the query has its own, the controller installs its OnNewRecord (NewRecord)
  // and BeforePost (set_update) handlers.
  TRegistro(platform::widgets::FormSurface* form, std::string tabela, std::string exibe, std::string artigoI,
            platform::db::Query& qry, std::string edtcodigo, bool bonu = false);
  ~TRegistro();
  TRegistro(const TRegistro&) = delete;
  TRegistro& operator=(const TRegistro&) = delete;

  // ---- what the form declares
  // The form's queries in cached updates (the record query first, details
  // after their masters): saving applies them together in one transaction.
  // Without them every post writes at once.
  void setSchemaAdapter(std::vector<platform::db::Query*> queries);
  bool hasSchemaAdapter() const { return !adapter_.empty(); }
  // Further datasets of the form, read-only and writable with the record query.
  void addDataset(platform::db::Dataset& dataset);
  // How a write is retried on a lock conflict (3 attempts, 500 ms apart).
  void setRetryPolicy(platform::db::RetryPolicy policy) { retry_ = std::move(policy); }
  // An action the form withholds: the tag rule keeps it disabled and hidden.
  void reter(const std::string& action) { retidas_.insert(lower(action)); }
  bool retida(const std::string& action) const { return retidas_.count(lower(action)) > 0; }
  // Gives a withheld action back to the tag rule.
  void soltar(const std::string& action) { retidas_.erase(lower(action)); }
  // The control that edits the name column (default "edtnm" + table).
  void setControleNome(std::string name) { controleNome_ = std::move(name); }
  // Work that belongs to the record's own write: run inside the transaction
  // that applies the cached updates of a save (after the rows are written) or
  // of a delete (after the rows are deleted), before the commit. When it
  // raises nothing is written and every change stays pending.
  void setPassoGravacao(std::function<void(platform::db::Transaction&)> passo) { passoGravacao_ = std::move(passo); }
  void setPassoExclusao(std::function<void(platform::db::Transaction&)> passo) { passoExclusao_ = std::move(passo); }
  // The form's own rules for its actions, run after the controller's state
  // rules every time they are applied, so the form has the last word.
  void setRegrasForm(std::function<void()> regras) { regrasForm_ = std::move(regras); }

  // ---- opening and navigation
  bool Novo(bool doCodigo = false);
  bool Abrir();
  bool RegistroAbrir(std::int64_t codigo);
  bool Primeiro();
  bool Anterior();
  bool Proximo();
  bool Ultimo();
  bool Editar();
  bool Cancelar(bool abocancelamento);
  // Key filter of the code edit; Enter looks the typed code up. `key` becomes
  // 0 when the key was refused or handled.
  void CodigoKeyPress(char32_t& key, bool novoEnabled);
  void CodigoExit(bool novoEnabled);
  // A document form's number box: a number that names no record while "Novo"
  // is off tells "Digite outro número para continuar." (information) instead of
  // the plain error.
  void setPedirOutroNumero(bool v) { fpedirOutroNumero = v; }
  DsState Status_cds() const { return qry_.state(); }
  void SetState(DsState value);
  void set_readonly_dados(bool ativar);
  void desativar_actions();
  static bool existe_campo(const platform::db::Dataset& dataset, const std::string& nmfield);

  // ---- saving and deleting
  static void NewRecord(const std::string& atbl, const std::string& aexibe, const std::string& acd,
                        platform::widgets::FormSurface* aform, const std::string& edtcodigo,
                        platform::db::Dataset& dataset, std::int64_t& acodigoinsercao,
                        const std::string& controleNome = {});
  // After a save that wrote, the table is announced as changed
  // (persistence/classe/aviso_tabela.h), as after a delete.
  bool Salvar(bool boabrir);
  // How many saves wrote, and the key of the last one written (null before).
  std::uint64_t gravacoes() const { return gravacoes_; }
  const core::Value& chaveGravada() const { return chaveGravada_; }
  bool aplicar_atualizacao();
  static void set_insert(platform::db::Dataset& dataset);
  static void set_update(platform::db::Dataset& dataset);
  static void setUpdate(platform::db::Dataset& dataset);
  bool Excluir();
  bool Confirmar_Exclusao();
  bool Excluir_registro();
  static void voltar_codigo_excluido(const std::string& tbl, std::int64_t acodigo);
  static bool Lista_Tabela_menos_um(const std::string& atbl);
  // Tables whose deleted codes are never given back to their sequence.
  static bool MantemCodigoExcluido(const std::string& atbl);
  // The message the person reads for a database error.
  static std::string TraduzirErro(const std::string& mensagem);

  // ---- field checks (forms call them from their validation handlers)
  static void check_numero_telefone(platform::db::Field& field);
  static void check_numero_telefone(const std::string& texto);
  static void consistir_data_nascimento(platform::db::Field& field);
  static void consistir_data_nascimento(core::Date data);
  static bool consistir_numero_integer(platform::db::Field& field, const std::string& texto);
  // True when another row of the dataset holds `vlcampo` in `nmcampo`; read on a
  // clone, so the cursor does not move; the row being edited never counts.
  static bool existe_campo_repetido(platform::db::Dataset& c, const std::string& nmcampo, const std::string& vlcampo);

  // ---- screen rules
  void StateChange();
  void AtivarControles();
  void AtivarControles1(bool resultado);
  void AtivarControles2(bool resultado);
  void setStatus(const std::string& tbl);
  void ConfigurarAction2();
  void ConfigurarAbaConsulta();
  void Set_Edit(bool bostate);
  bool Editar_esta_ativo() const;
  void dados_atual();
  void CarregarTudo();
  void LimparTudo();
  static void ConfigurarPanel(const std::string& atbl, const std::string& aexibe, const std::string& acd,
                              platform::widgets::FormSurface* aform, platform::db::Dataset& adataset);
  static void set_grade_item(platform::widgets::FormSurface* form, bool ativar);
  // F12 (123) on an open dataset with rows shows the record's audit box.
  static void ExibirInformacaoRegistro(platform::db::Dataset& c, int key, const std::string& tabela);
  static std::string TextoInformacaoRegistro(platform::db::Dataset& c, const std::string& tabela);

  // ---- search queries and lookup fields
  // How a search query fetches: in steps of `linhas` rows (the company's
  // `nuallrecords`) when `abo` asks for it and the company's `boallrecords` is
  // not "S"; otherwise every row. The grid hides its footer and its Last
  // button while paging, and shows its page buttons.
  struct ModoBusca {
    bool paginado = false;
    int linhas = 0;
    bool rodape = true;
    bool botaoUltimo = true;
    bool botoesPagina = false;
  };
  static ModoBusca SetQueryLocalizar(platform::db::Query& q, bool abo);
  static void ConfigurarMestreDetalheFdQuery(const std::string& achave, platform::db::Dataset& master,
                                             platform::db::Query& detail);
  // The search of a table into a field of a dataset (level numbers for
  // accounts and cost centres); false when nothing was chosen.
  static bool ButtonEdit(platform::db::Dataset& c, const std::string& tabela, const std::string& cdfield,
                         bool bonovo, int acdnatureza = 0);
  // Only while inserting or editing: the generic search into "cd" + table + suffix.
  static bool ButtonEditTela(platform::db::Dataset& c, const std::string& tabela, const std::string& aAdicional);
  static bool ButtonEditTelaString(platform::db::Dataset& c, const std::string& tabela,
                                   const std::string& aAdicional);
  // The product search (no presets) into the field `nmcampo`: the chosen
  // product's code, the dataset put in edit when browsing; nothing when none
  // was chosen.
  static void ButtonEditcdProduto(platform::db::Dataset& c, const std::string& nmcampo);
  // The product search of an item row of the document table `tbl` (its
  // products only, "&Novo" with `bonovo`, services and stock limited as
  // given) into `cddigitado`: the product's reference code `cdcodfornecedor`
  // when it has one, so the row's own lookup finds that very product, else its
  // code. The text written, empty when nothing was chosen.
  static std::string ButtonEditProduto(const std::string& tbl, platform::db::Dataset& c, bool bonovo,
                                       const std::string& boservico = {}, const std::string& boestoque = {});
  // Several products of the product search in multi-select mode, one row
  // each (the current row first, a new row for each further one), into
  // "cddigitado" + `nome`.
  static void ButtonEditProdutoMultiSelect(const std::string& tbl, platform::db::Dataset& c, bool bonovo,
                                           const std::string& nome = {});
  // The chosen products' codes (one per line) into "cddigitado" + `nome` of
  // the current row and of a new row for each further code.
  static void PreencherProdutosDigitados(platform::db::Dataset& c, const std::string& codigos,
                                         const std::string& nome = {});
  // The equipment search (no customer) of an item row into `cddigitado`: the
  // chosen code as text, the dataset put in edit when browsing; empty, and
  // the row left alone, when nothing was chosen.
  static std::string ButtonEditEquipamento(platform::db::Dataset& c);
  // Several equipments of the search in multi-select mode, one row each (the
  // current row first, a new row for each further one), into `cddigitado`;
  // the chosen codes, one per line.
  static std::string ButtonEditEquipamentoMultiSelect(platform::db::Dataset& c);
  // What a chosen product writes into a typed-code column: its reference code
  // when it has one, else its code; with `multiplos` (several chosen at once)
  // its reference, else its alternative code, else its code, unless the
  // company returns the code itself ("Retornar o código reduzido no
  // localizar"). A candidate the row's lookup would read as another product
  // (the typed code is read as a reference, a code, an alternative code, in
  // that order) is passed over for the next one, the alternative code last.
  static std::string CodigoDigitadoDoProduto(std::int64_t cdproduto, bool multiplos = false);
  // The product the row's lookup reads from a typed code (reference, code,
  // alternative code, in that order); 0 for none.
  static std::int64_t ProdutoDoDigitado(const std::string& texto);

  // ---- small look-ups
  static std::string get_tbl_origem(const std::string& tbl);
  std::int64_t get_tipo_tabela_minumo() const;
  static std::int64_t RegistroAnterior(const std::string& atabela, std::int64_t codigoatual);

  // ---- state
  tstateregistro festado = srvazio;
  tstateregistro ftstateregistro = srvazio;
  DsState fState = DsState::Inactive;
  std::int64_t codigoinsercao = 0;

  const std::string& tabela() const { return ftbl; }
  const std::string& exibe() const { return fexibe; }
  const std::string& cd() const { return fcd; }
  bool boempresa() const { return fboempresa; }
  platform::db::Query& query() { return qry_; }
  platform::widgets::FormSurface* form() const { return form_; }

 private:
  static std::string lower(const std::string& s);
  std::string campoChave() const { return "cd" + ftbl; }
  std::string campoCodigo() const { return fcd + ftbl; }
  bool temEdit() const;
  std::string textoEdit() const;
  void setTextoEdit(const std::string& texto);
  std::string valorAberto() const;  // the open row's key or number, as text
  std::int64_t chaveAberta() const;
  bool empresaNaAbertura() const;
  bool empresaPermitida() const;
  bool empresaNaNavegacao() const;
  void abrirParametros(std::int64_t codigo);
  std::vector<std::string> acoes() const;
  bool acaoVisivel(const std::string& nome) const;
  void regrasDocumento(const std::string& acao);
  std::int64_t codigoDoNumero(const std::string& numero);
  std::int64_t novoCodigo() const;
  void postar();
  // The lock on every dataset, or on `so` only.
  void aplicarReadOnly(platform::db::Dataset* so = nullptr);
  [[noreturn]] void falhaGravacao(const std::exception& e);

  platform::widgets::FormSurface* form_;
  platform::db::Query& qry_;
  const std::string fcdtabela = "cd";
  const std::string ftbl;
  const std::string fexibe;
  bool fpedirOutroNumero = false;
  const std::string fartigoI;
  const std::string fcd;
  const std::string edtcodigo_;
  std::string controleNome_;
  bool fboempresa = false;
  std::vector<platform::db::Query*> adapter_;
  std::vector<platform::db::Dataset*> datasets_;
  std::vector<int> listeners_;
  std::map<const platform::db::Dataset*, std::set<std::string>> travados_;
  bool readOnly_ = true;
  std::set<std::string> retidas_;
  platform::db::RetryPolicy retry_;
  std::function<void(platform::db::Transaction&)> passoGravacao_;
  std::function<void(platform::db::Transaction&)> passoExclusao_;
  std::function<void()> regrasForm_;
  std::uint64_t gravacoes_ = 0;
  core::Value chaveGravada_;
  // Applies the cached updates with `passo` in the same transaction.
  void aplicarComPasso(const std::function<void(platform::db::Transaction&)>& passo);
};

}  // namespace orvane::ui
