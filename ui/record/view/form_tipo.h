#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/widgets/datagrid.h"
#include "ui/record/view/linhas_config.h"
#include "ui/record/view/record_form_window.h"

namespace orvane::platform::db {
class Dataset;
class Query;
}
namespace orvane::platform::widgets {
class VerticalGrid;
}

namespace orvane::ui::view::registro {

// What a document type form is over: its table ("tppedido"), its caption
// ("Tipo Pedido Venda"), the statement of its one row (by company and code),
// the name column its header shows ("nmtppedido") and the article the shared
// messages give the caption ("o", or "a" for a feminine one).
struct DefinicaoTipo {
  const char* tabela;
  const char* titulo;
  const char* sql;
  const char* nome;
  const char* artigo = "o";
};

// The form of a document type (order, quotation, invoice and the types to
// come): the header with the code and "Nome", one row of the type's table
// whose settings are rows of a vertical grid (ui/record/view/linhas_config.h),
// the caption "<título> <código> - <nome>", "Copiar" on the record toolbar.
// The form builds itself in this order: criarTipo, its own header fields,
// ligarTipo, criarGradeTipo and its own grid rules, ligarAcoes, criarCopiar,
// concluirTipo. The rights are the base's (RecordFormWindow).
class TipoFormWindow : public RecordFormWindow {
  Q_OBJECT
 public:
  bool Abrir(std::int64_t codigo);
  // Stores a copy of the open type (not while it is edited) and opens it.
  void actcopiarExecute();

  platform::db::Query& qry() const { return *qry_; }
  platform::widgets::VerticalGrid& grade() const { return *grade_; }
  // The row of the setting exists and shows.
  bool linhaVisivel(const std::string& campo) const;
  // The row of the setting exists and the company's settings leave it shown
  // (a closed row above it may hold it out of sight).
  bool linhaDisponivel(const std::string& campo) const;
  // Opens or closes a group row or a row with rows under it.
  void alternar(int linha);

 protected:
  TipoFormWindow(QWidget* owner, const char* nomeForm, const DefinicaoTipo& definicao);
  ~TipoFormWindow() override;

  // The query over the type's row and the header with "Nome" in row 1 from
  // column 2; the boxes of columns 3 and 5 take the width left over, two to one.
  Cabecalho criarTipo();
  // The company's column of the session's company, as text.
  static std::string empresa(const char* coluna);
  // Puts caption `texto` and box `w` in the header at row `linha`, column `coluna`.
  void rotular(const Cabecalho& cab, const char* texto, QWidget* w, int linha, int coluna, int colunas = 1);
  QWidget* campoNome() const { return nome_; }
  // The controller; a new row takes its code and then `padroes`; opens the
  // query on no row and keeps the caption with the name.
  void ligarTipo(const std::function<void(platform::db::Dataset&)>& padroes);
  // The grid of the settings in `linhas`, in the columns `colunas`.
  void criarGradeTipo(const std::vector<LinhaConfig>& linhas, std::vector<platform::widgets::Column> colunas);
  // The row of `campo` and the rows indented under it; empty when it has no row.
  std::vector<int> linhasDe(const std::string& campo) const;
  // Per grid row: -1 a group row, else the setting's level.
  const std::vector<int>& niveis() const { return niveis_; }
  // Hides (or shows again) the row of `campo` and the rows under it, for what
  // the company does not use; their values are kept.
  void ocultar(const std::string& campo, bool ocultar);
  // Clicking a group row (or the caption of a row with rows under it) opens
  // or closes it.
  void alternarAoClicar();
  // Closes every group and every row with rows under it but the first group.
  void fecharGrupos();
  bool temFilhos(int linha) const;
  // "Copiar": `copiar` receives the open type's code and returns the copy's, or none.
  void criarCopiar(std::function<std::int64_t(std::int64_t)> copiar, std::int64_t nenhum = 0);
  // Registers the form's use and completes it; with `semImprimir` "Imprimir" is off.
  void concluirTipo(bool semImprimir);

  // The first of the form's own show: the data are read-only, the caption is the title.
  void mostrarTipo();
  // Saving: `consistir` runs on an edited row first; a saved row goes back to the code.
  void salvarTipo(const std::function<void()>& consistir);

 private:
  DefinicaoTipo def_;
  std::unique_ptr<platform::db::Query> qry_;
  platform::widgets::VerticalGrid* grade_ = nullptr;
  QWidget* nome_ = nullptr;
  std::vector<int> niveis_;
  // Shows every row unless the company hides it or a closed row above it holds it.
  void aplicarAbertura();
  std::set<int> ocultas_;   // rows the company's settings hide
  std::set<int> fechadas_;  // group rows and rows with children that are closed
  std::function<std::int64_t(std::int64_t)> copiar_;
  std::int64_t nenhum_ = 0;
};

}  // namespace orvane::ui::view::registro
