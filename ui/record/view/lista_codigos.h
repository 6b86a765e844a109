#pragma once
#include <QWidget>

#include <functional>
#include <optional>
#include <string>

#include "ui/record/classe/lista_codigos.h"

class QLineEdit;
class QToolButton;
class QTreeWidget;

namespace orvane::ui::view {

// A multi-value criterion of a search dialog: the code edit "edtcd" + table
// and the name edit "edtnm" + table add on Enter, the button adds the codes
// chosen in the table's search, the list "lsv" + table shows code and name;
// Delete removes the focused item, Ctrl+Delete every item.
//
// A filter tab of a report screen takes the wider form (`barra`): the labels
// "Código" and "Nome" and a bar "Adicionar", "Excluir" (the selected items)
// and "Excluir Todas"; its lookups may search another table than its name
// says (`busca`: "uf" for "ufinicio", "responsavel" for "tecnico").
class CriterioLista : public QWidget {
  Q_OBJECT
 public:
  explicit CriterioLista(const std::string& tabela, QWidget* parent = nullptr);
  CriterioLista(const std::string& tabela, const std::string& busca, bool barra, QWidget* parent = nullptr);

  const ListaCodigos& lista() const { return lista_; }
  // The chosen codes, one per line (what the filter builders take).
  std::string codigos() const { return lista_.codigos(); }
  void limpar();
  // Codes one per line, each with its name, once (a code already listed is not added again).
  void adicionar(const std::string& codigos);
  // A tab whose table needs a rule of its own (a company other than the
  // logged-in one): the name of an accepted code, nothing to refuse it. The
  // code editor and "Adicionar" then take codes through it.
  using Conferir = std::function<std::optional<std::string>(const std::string& codigo)>;
  void conferirCom(Conferir conferir) { conferir_ = std::move(conferir); }

  QLineEdit* edtcd() const { return edtcd_; }
  QLineEdit* edtnm() const { return edtnm_; }
  QToolButton* btnadicionar() const { return btn_; }
  QTreeWidget* lsv() const { return lsv_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void mostrar();
  void excluirSelecionados();
  std::string tabela_;
  std::string busca_;
  Conferir conferir_;
  ListaCodigos lista_;
  QLineEdit* edtcd_;
  QLineEdit* edtnm_;
  QToolButton* btn_;
  QTreeWidget* lsv_;
};

}  // namespace orvane::ui::view
