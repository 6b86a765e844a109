#pragma once
#include <QDialog>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "transport/cte/controller/faturamento_cte.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace orvane::platform::db {
class Dataset;
}
namespace orvane::platform::widgets {
class DataGrid;
}

// "Carta Correção CTE": the corrections of a letter, one row per corrected
// field (group, field of that group, new value, item number), typed in the
// editors under the grid and kept with "&Salvar"; the grid's navigator filters
// and exports the rows; "&OK" (only with rows) hands them to the issuing
// controller, which sends the letter.
namespace orvane::transport::view {

class Tfrmcartacorrecaocte : public QDialog {
  Q_OBJECT
 public:
  explicit Tfrmcartacorrecaocte(QWidget* parent = nullptr);
  ~Tfrmcartacorrecaocte() override;

  // True with the rows typed when the person pressed OK.
  static bool Executar(std::int32_t cdcte, std::int32_t nucte, const std::string& chave,
                       std::vector<TCorrecaoCte>& correcoes);

  void actNovoExecute();
  void actEditarExecute();
  void actExcluirExecute();
  void actSalvarExecute();
  const std::vector<TCorrecaoCte>& correcoes() const { return linhas_; }

  QComboBox* cbxgrupo() const { return grupo_; }
  QComboBox* cbxitem() const { return item_; }
  QLineEdit* edtvalor() const { return valor_; }
  QSpinBox* spnitem() const { return nuitem_; }
  platform::widgets::DataGrid* grdcorrecoes() const { return grade_; }
  // The rows as the grid shows them (one per correction, in typing order).
  platform::db::Dataset& tabela() const { return *tabela_; }
  QPushButton* btnok() const { return ok_; }

 private:
  void filtrarCampos();
  // Fills the grid from `linhas_`, with row `atual` (or the nearest) current.
  void mostrarLinhas(int atual);
  void atualizarBotoes();
  void mostrarAtual();
  // The position in `linhas_` of the grid's current row; -1 without one.
  int linhaAtual() const;
  std::unique_ptr<platform::db::Dataset> tabela_;
  platform::widgets::DataGrid* grade_;
  QComboBox* grupo_;
  QComboBox* item_;
  QLineEdit* valor_;
  QSpinBox* nuitem_;
  QPushButton* novo_;
  QPushButton* editar_;
  QPushButton* excluir_;
  QPushButton* salvar_;
  QPushButton* ok_;
  QPushButton* cancelar_;
  std::vector<TCorrecaoCte> linhas_;
  // The row being typed: -1 none, linhas_.size() a new one.
  int editando_ = -1;
};

}  // namespace orvane::transport::view
