#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/datetime.h"
#include "ui/record/view/record_form_window.h"

class QAction;
class QDateEdit;
class QGridLayout;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace orvane::ui::view {
class CriterioLista;
}

namespace orvane::ui::view::registro {

// The report screen every report form of the system is built on: the tree of
// report nodes on the left; on the right the header "pnl" with the path of the
// chosen node, the date pairs (a label, the start, "&Até", the end; an empty
// editor shows blank), the form's own option controls, and the page control of
// filter tabs, each a code list with its bar (CriterioLista). "Gerar" runs the
// chosen node, "Fechar" (Ctrl+F4) closes. While a node runs the tree, panels,
// page control and actions are disabled, and enabled again after, also when
// it fails.
class TelaRelatorio : public RecordFormWindow {
  Q_OBJECT
 public:
  TelaRelatorio(QWidget* owner, const char* nome, const char* titulo);
  ~TelaRelatorio() override;

  struct No {
    std::string texto;
    std::vector<No> filhos;
  };

  QTreeWidget* trv() const { return trv_; }
  QLabel* pnl() const { return pnl_; }
  QAction* actGerar() const { return actGerar_; }
  QAction* actfechar() const { return actfechar_; }

  // The node with this path of texts from its root becomes the chosen one.
  bool escolher(const std::vector<std::string>& caminho);
  // "Gerar" on the chosen node.
  void actGerarExecute();

  // A date pair by filter name, and its editors by name.
  QDateEdit* data(const std::string& nome) const;
  std::optional<core::Date> lerData(const std::string& nome) const;
  QLabel* rotuloPar(const std::string& filtro) const;
  QLabel* rotuloAte(const std::string& filtro) const;
  // The filter tab of that name (null when it was not added) and its page.
  CriterioLista* aba(const std::string& filtro) const;
  QWidget* pagina(const std::string& filtro) const;
  // The tabs and pairs shown now, in the order they were added and shown.
  const std::vector<std::string>& abasVisiveis() const { return abasVisiveis_; }
  const std::vector<std::string>& paresVisiveis() const { return paresVisiveis_; }
  // The codes of a tab's list, in order; none for a tab the chosen node does not
  // show: a list left on a tab an earlier node showed is not seen, so it does not
  // narrow the report.
  std::vector<std::string> codigos(const std::string& filtro) const;

 protected:
  // Building, in the form's constructor.
  void carregarArvore(const std::vector<No>& raizes);
  // `rotuloFim`: the caption of the second date ("&Até" unless the form names it).
  void adicionarPar(const std::string& filtro, const std::string& rotulo, const char* edti, const char* edtf,
                    const std::string& rotuloFim = "&Até");
  // `busca`: the table the tab's lookups search ("" for free text).
  CriterioLista* adicionarAba(const std::string& caption, const std::string& filtro, const std::string& busca);
  // The grid under the date pairs where a form adds its own controls.
  QGridLayout* opcoes() const { return opcoes_; }

  // Showing the filters of a node: only these pairs and tabs (a tab the
  // rights hide stays hidden); the first tab shown becomes the current one.
  void mostrarPares(const std::vector<std::string>& filtros);
  void mostrarAbas(const std::vector<std::string>& filtros);

  // The chosen node changed; the run of a node.
  virtual void aoEscolher(const std::vector<std::string>& caminho) = 0;
  virtual void aoGerar(const std::vector<std::string>& caminho) = 0;

 private:
  std::vector<std::string> caminho(QTreeWidgetItem* item) const;

  QTreeWidget* trv_ = nullptr;
  QLabel* pnl_ = nullptr;
  QAction* actGerar_ = nullptr;
  QAction* actfechar_ = nullptr;
  QGridLayout* datas_ = nullptr;
  QGridLayout* opcoes_ = nullptr;
  int linhasDatas_ = 0;
  std::map<std::string, QDateEdit*> editores_;
  struct Par {
    QLabel* rotulo;
    QDateEdit* inicio;
    QLabel* ate;
    QDateEdit* fim;
  };
  std::map<std::string, Par> pares_;
  std::map<std::string, CriterioLista*> abas_;
  std::map<std::string, QWidget*> paginas_;
  std::vector<std::string> abasVisiveis_;
  bool abasMostradas_ = false;
  std::vector<std::string> paresVisiveis_;
};

}  // namespace orvane::ui::view::registro
