#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/record/view/record_form_window.h"

class QMenu;
class QCheckBox;
class QDateEdit;

namespace orvane::platform::db {
class Dataset;
class Query;
}
namespace orvane::platform::widgets {
class DataGrid;
}
namespace orvane::fiscal {
class TLp1a;
}

namespace orvane::fiscal::view {

// The "Livro Fiscal" form: the company's monthly books with their items and
// assessments per tax, the assessment lines ("Saldo") recomputed as they are
// typed, the CIAP rows, the asset instalments, registers 1400 and 1601 and the
// options of the tax files. "Novo" builds the next book (TLivroFiscal), "Excluir"
// deletes the latest one with everything it holds. The rules without the
// screen are TControllerFrmLivro (fiscal/books/controller/frm_livro.h); the
// print, export and tax-file actions are in livro_acoes.cpp.
class Tfrmlivro : public ui::view::registro::RecordFormWindow {
  Q_OBJECT
 public:
  explicit Tfrmlivro(QWidget* owner = nullptr);
  ~Tfrmlivro() override;

  bool Abrir(std::int64_t codigo);
  void actNovoExecute();
  void actSalvarExecute();
  void actExcluirExecute();
  // Enter in the code box: opens the book, or offers to build it.
  void CodigoEnter();
  // "Outros Créditos" ("C") and "Estorno Débito" ("D"): the generic table
  // editor over the E111 adjustments of that nature of the ICMS line, which
  // takes their sum on every change; the book is shown again after it.
  void AjustesE111(const std::string& cdnatureza);

  platform::db::Query& qry() const { return *qry_; }
  // The assessment line of a tax kind (1 ICMS, 2 IPI, 3 PIS, 4 COFINS).
  platform::db::Query& qryregapuracao(int k) const { return *qryreg_[k - 1]; }
  platform::db::Query& qrysped1400() const { return *qry1400_; }
  platform::db::Query& qryciapi() const { return *qryciapi_; }
  platform::db::Query& qryativo() const { return *qryativo_; }
  TLp1a& livro() const { return *lp1a_; }

  static Tfrmlivro*& ativo();

  // ---- livro_acoes.cpp
  void Imprimir(int cdreport);
  void TermoAberturaEncerramento();
  void ExportarXmlNotaFiscal();
  void ExportarXmlCompra();
  void ExportarXmlCte();
  void ExportarPdfNotaFiscal();
  void ExportarPdfNFSe();
  void ExportarPdfCompra();
  void ExportarPdfCte();
  // "Série D": the company's Alterdata code first, then the period's file.
  void ExportarSerieD();
  // The tax-file buttons ("btnsintegra", "btnsped", "btnjuncaocte",
  // "btnpiscofins", "btnpiscofinscte", "btnpiscofinsfilial") on the shown book; an employee count
  // refused brings its tab and box to front.
  void ArquivoFiscal(const std::string& botao);

 private:
  platform::db::Query& detalhe(const std::string& sql, const char* tabela = nullptr);
  // A new row of a register of the shown book: its company, book and code from the table's generator.
  void novaLinhaRegistro(platform::db::Dataset& ds, const char* tabela);
  QWidget* paginaItens(int k);
  QWidget* paginaApuracao(int k);
  QWidget* paginaSaldo(int k);
  QWidget* paginaAjustes(bool compra);
  QWidget* paginaCiapi();
  QWidget* paginaAtivo();
  QWidget* pagina1400();
  QWidget* pagina1601();
  QWidget* paginaSintegra();
  QWidget* paginaEfd();
  QWidget* paginaPisCofins();
  void criarMenus();
  void aposMover();
  // The field of the grid's current column; empty when none.
  static std::string campoAtual(const platform::widgets::DataGrid& g);
  // Opens a record in its form through the main window, when the user may open that form.
  void AbrirRegistro(const std::string& tabela, std::int64_t codigo);
  platform::widgets::DataGrid* grade(platform::db::Query& q, QWidget* pai, const char* nome,
                                     std::vector<platform::widgets::Column> colunas, bool leitura);

  std::unique_ptr<platform::db::Query> qry_;
  std::vector<std::unique_ptr<platform::db::Query>> detalhes_;
  std::array<platform::db::Query*, 4> qryreg_{};
  platform::db::Query* qry1400_ = nullptr;
  platform::db::Query* qry1601_ = nullptr;
  platform::db::Query* qryciapi_ = nullptr;
  platform::db::Query* qryativo_ = nullptr;
  std::unique_ptr<TLp1a> lp1a_;
  std::string ultimoCodigo_;
  QCheckBox* ckbitem_ = nullptr;
  QCheckBox* ckbservico_ = nullptr;
  QCheckBox* ckbservicoapenas_ = nullptr;
  QCheckBox* ckbduplicata_ = nullptr;
  QCheckBox* ckbestoque_ = nullptr;
  QCheckBox* ckbtodasservico_ = nullptr;
  QDateEdit* edtestoque_ = nullptr;
  QDateEdit* edtestoque2_ = nullptr;
  QWidget* edtfuncionarios_ = nullptr;
  // The buttons of the tax files (text, name): each disabled while its writer
  // is not installed, and hidden where the company does not use it.
  struct BotaoArquivo {
    const char* texto;
    const char* nome;
    bool visivel = true;
  };
  void botoesArquivos(QWidget* pagina, const std::vector<BotaoArquivo>& botoes);
};

// The form's action and record opener, the asset form and its search, for the main window.
void registerBookForms();

}  // namespace orvane::fiscal::view
