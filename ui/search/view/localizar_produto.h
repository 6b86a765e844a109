#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "ui/search/controller/localizar_produto.h"
#include "ui/search/view/localizar_base.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QAction;
class QMenu;
class QTimer;

namespace orvane::ui::view {

// "Localizar Produto", the product lookup of the whole system: no
// "&Localizar" button, the list refreshes itself 500 ms after the last
// keystroke of a typed criterion, at once after a lookup, a dimension or
// "Ativado". Rows not active are red, bold and struck out; the stock cells
// show zero, negative and below-minimum stock. "&Novo" opens the quick
// new-product form. It lives once, so criteria stay between calls.
class TfrmLocalizarProduto : public TfrmLocalizarBase {
  Q_OBJECT
 public:
  using Texto = TLocalizarProduto::Texto;
  explicit TfrmLocalizarProduto(QWidget* parent = nullptr);
  ~TfrmLocalizarProduto() override;

  // The delay of every typed criterion (500 ms; tests shorten it).
  static int& intervalo();

  // The supplier's hint text (name, address, documents) on the supplier label,
  // from the supplier record; master data installs it with its forms. Without
  // one the label shows none.
  using DicaFornecedor = std::function<std::string(std::int64_t cdfornecedor)>;
  static void instalarDicaFornecedor(DicaFornecedor dica);
  // The code of the unit of that name, registered when it does not exist yet;
  // master data installs it. A caller's unit then narrows the list to it.
  using UnidadeDoNome = std::function<std::int32_t(const std::string& nmunidade)>;
  static void instalarUnidadeDoNome(UnidadeDoNome unidade);

  // ---- the entry routines' work
  std::int64_t LocalizarParametros(const TParametroLocalizarProduto& p);
  std::int64_t Localizar();
  std::string LocalizarMultiplos(const std::string& tblorigem, bool bonovo);

  // ---- reached by the dialog's handlers and by tests
  // The list searched again off the screen thread (a newer search breaks off
  // an older one), waiting for its rows while the window takes events.
  void FiltrarProdutos();
  // The delay of `t` ran out: its filter text, then the search (or, for a
  // criterion in "Início" mode, the cursor on the first row beginning with it),
  // waited for unless `aguardar` is false (the typing's own timers).
  void disparar(Texto t, bool aguardar = true);
  void novo();
  QTimer* timer(Texto t) const { return timers_.at(t); }
  QLineEdit* edit(Texto t) const { return edits_.at(t); }
  QCheckBox* inicio(Texto t) const;
  QLineEdit* edtcdproduto() const { return edtcdproduto_; }
  QCheckBox* ckbboativar() const { return ckbboativar_; }
  QDoubleSpinBox* edtqtespessura() const { return espessura_; }
  QPushButton* btnNovo() const { return btnNovo_; }
  QMenu* exibir() const { return exibir_; }
  QLineEdit* edtnmfornecedor() const { return edtnmfornecedor_; }
  QLabel* lblfornecedor() const { return lblfornecedor_; }
  QComboBox* lookupTexto(const std::string& coluna) const { return textos_.at(coluna); }
  platform::widgets::DataGrid* grdsimilar() const { return grdsimilar_; }
  int consultas() const { return consultas_; }
  TLocalizarProduto& modeloProduto() const { return *modelo_; }

  // The row and stock colours of the list.
  static platform::widgets::RowStyle EstiloLinha(const platform::db::Dataset& row);
  static platform::widgets::RowStyle EstiloCelula(const platform::db::Dataset& row, const std::string& campo,
                                                  platform::widgets::RowStyle linha);

 protected:
  void LerCriterios() override;
  void ResultadoMostrado() override;
  void showEvent(QShowEvent* event) override;

 private:
  TfrmLocalizarProduto(std::unique_ptr<TLocalizarProduto> modelo, QWidget* parent);
  QLineEdit* texto(Texto t, const char* nome, const char* rotulo, QGridLayout* g, int linha, int coluna,
                   const char* nomeInicio = nullptr, QLineEdit* pronto = nullptr);
  void colunas();
  // The list searched again off the screen thread, not waited for.
  void requery();
  // The criteria controls and tabs that follow the "Exibir" toggles.
  void ExibirCriterios();
  void textoLookup(const std::string& coluna, const char* nome, const char* rotulo, const std::string& tabela,
                   QGridLayout* g, int linha, int col);
  void buscarGrupo();
  void grupoSaiu();
  std::int64_t codigoFornecedor() const;
  void buscarFornecedor();
  void ExibirNomeCodigo();
  void completarFornecedor(const QString& texto);
  void AtualizarDicaFornecedor();
  // Stores the person's choice of an "Exibir" toggle for the user.
  void SalvarAcaoUsuario(QAction* a);
  void localizarInicio(Texto t);
  std::int64_t resultado(int r);

  std::unique_ptr<TLocalizarProduto> modelo_;
  std::map<Texto, QTimer*> timers_;
  std::map<Texto, QLineEdit*> edits_;
  std::map<Texto, QCheckBox*> inicios_;
  QLineEdit* edtcdproduto_ = nullptr;
  QLineEdit* edtdsdesenho_ = nullptr;
  QLabel* lblnmgrupo_ = nullptr;
  QLabel* lblfornecedor_ = nullptr;
  QLineEdit* edtnmfornecedor_ = nullptr;
  QCheckBox* ckbboativar_ = nullptr;
  QDoubleSpinBox* espessura_ = nullptr;
  QDoubleSpinBox* largura_ = nullptr;
  QDoubleSpinBox* comprimento_ = nullptr;
  QPushButton* btnNovo_ = nullptr;
  QMenu* exibir_ = nullptr;
  QTabWidget* pgc_ = nullptr;
  std::map<std::string, QAction*> toggles_;
  // The lists the code columns show their names from (type, item type,
  // material, shape, standard), taken once from the main data module.
  std::map<std::string, platform::db::Dataset*> listas_;
  bool listasLidas_ = false;
  std::map<std::string, QComboBox*> textos_;
  platform::widgets::DataGrid* grdsimilar_ = nullptr;
  TParametroLocalizarProduto presets_;
  std::int64_t codigoNovo_ = 0;
  bool boinsert_ = false;
  int consultas_ = 0;
};

// The entry routines: the chosen (or new) product, 0 when cancelled; the codes
// of the chosen rows one a line, empty when cancelled.
std::int64_t LocalizarProdutoParametros(const TParametroLocalizarProduto& p);
std::int64_t LocalizarProduto();
std::string LocalizarProdutosMultiplos(const std::string& tblorigem, bool bonovo);

}  // namespace orvane::ui::view
