#pragma once
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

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
//
// A list of companies (table or search "empresa") takes what the person types
// or chooses only among the companies the user may work in, refusing the
// others with the message naming them (persistence::EmpresasDoUsuario).
class CriterioLista : public QWidget {
  Q_OBJECT
 public:
  explicit CriterioLista(const std::string& tabela, QWidget* parent = nullptr);
  CriterioLista(const std::string& tabela, const std::string& busca, bool barra, QWidget* parent = nullptr);

  const ListaCodigos& lista() const { return lista_; }
  // The chosen codes, one per line (what the filter builders take).
  std::string codigos() const { return lista_.codigos(); }
  void limpar();
  // Codes one per line, each with its name, once (a code already listed is
  // not added again), as the program puts them: the rules that take the codes
  // check them.
  void adicionar(const std::string& codigos);
  // A list of companies other than the session one (the copies from another
  // CNPJ): the session company is not taken.
  void somenteOutrasEmpresas() { outras_ = true; }

  // F8 on the code edit cycles "Código" (0), "CNPJ" (1), "CPF" (2), the edit
  // taking the document's mask; Enter on a document adds the code `achar`
  // gives for it (none: nothing) and goes back to "Código".
  using AcharPorDocumento = std::function<std::string(int modo, const std::string& documento)>;
  void porDocumento(AcharPorDocumento achar) { acharPorDocumento_ = std::move(achar); }
  int modoDocumento() const { return modoDocumento_; }

  QLineEdit* edtcd() const { return edtcd_; }
  QLineEdit* edtnm() const { return edtnm_; }
  QToolButton* btnadicionar() const { return btn_; }
  QTreeWidget* lsv() const { return lsv_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void mostrar();
  void excluirSelecionados();
  void mudarModoDocumento(int modo);
  // The companies' rule: the codes the user may work in join the list with
  // their names, the others are refused together; whether every code is
  // listed now. conferirEmpresas passes the list through it again (after a
  // name is typed).
  bool adicionarEmpresas(const std::vector<std::string>& codigos);
  void conferirEmpresas();
  std::string tabela_;
  std::string busca_;
  bool empresas_ = false;
  bool outras_ = false;
  AcharPorDocumento acharPorDocumento_;
  int modoDocumento_ = 0;
  ListaCodigos lista_;
  QLineEdit* edtcd_;
  QLineEdit* edtnm_;
  QToolButton* btn_;
  QTreeWidget* lsv_;
};

}  // namespace orvane::ui::view
