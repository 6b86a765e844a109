#pragma once
#include <QDialog>

#include <cstdint>
#include <string>
#include <vector>

#include "transport/cte/controller/faturamento_cte.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

// "Carta Correção CTE": the corrections of a letter, one row per corrected
// field (group, field of that group, new value, item number), typed in the
// editors under the grid and kept with "&Salvar"; "&OK" (only with rows) hands
// them to the issuing controller, which sends the letter.
namespace orvane::transport::view {

class Tfrmcartacorrecaocte : public QDialog {
  Q_OBJECT
 public:
  explicit Tfrmcartacorrecaocte(QWidget* parent = nullptr);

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
  QTableWidget* grdcorrecoes() const { return grade_; }
  QPushButton* btnok() const { return ok_; }

 private:
  void filtrarCampos();
  void mostrarLinhas();
  void atualizarBotoes();
  QTableWidget* grade_;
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
