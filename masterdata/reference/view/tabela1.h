#pragma once
#include <memory>
#include <string>

#include <QWidget>

class QAction;

namespace orvane::masterdata {
class TRegrasTabela1;
}
namespace orvane::ui::view {
class TabelaGrade;
}

namespace orvane::masterdata::view {

// The simple-table form: the rows of one catalogued code table in an editable
// grid, with the rights of the catalogue and of the user, and the rules of
// the tables that have their own (series, seals, quotation statuses,
// collection types, E111 adjustment codes, money movements). The seal table
// also generates ranges of seals ("Gerar Lacre").
class TfrmTabela1 : public QWidget {
  Q_OBJECT
 public:
  // Raises when the table is not catalogued.
  TfrmTabela1(QWidget* panel, const std::string& tabela);
  ~TfrmTabela1() override;
  ui::view::TabelaGrade& grade() const { return *grade_; }
  QAction* acao(const std::string& nome) const;
  // "Gerar Lacre": the range asked of the person, then the grid read again.
  void actGerarLacreExecute();
  // The colour dialog for the current row's colour column.
  void EscolherCor();

 private:
  std::unique_ptr<TRegrasTabela1> regras_;
  ui::view::TabelaGrade* grade_ = nullptr;
};

// The main window's table form for `tabela`, embedded into `panel`; null,
// after telling the person, when the table cannot be shown.
QWidget* AbrirFrmTabela1(QWidget* panel, const std::string& tabela);

}  // namespace orvane::masterdata::view
