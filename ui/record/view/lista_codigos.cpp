/*
 * A widget in which the user builds a list of codes and names by typing, searching or deleting.
 * The entries live in lista_, and the tree is only a picture of them that mostrar() redraws, so
 * every change to lista_ has to be followed by that call. Most additions go through the TFrm
 * routines, which get the component names built from tabela_. Company lists have a path of their
 * own, adicionarEmpresas, which admits only companies the user has access to. The keyboard is
 * handled in eventFilter for the two editors and the tree.
 */
#include "ui/record/view/lista_codigos.h"
#include "platform/widgets/qtext.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

#include <algorithm>
#include <optional>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QTreeWidget>

#include "core/errors.h"
#include "core/text.h"
#include "persistence/rotina/empresas_usuario.h"
#include "persistence/sessioncontext.h"
#include "platform/widgets/editors.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/search/classe/localizar.h"
#include "ui/search/controller/pesquisas.h"

namespace orvane::ui::view {

namespace {
using orvane::platform::widgets::qs;

bool deEmpresas(const std::string& tabela, const std::string& busca) {
  // The search table decides when there is one, and the criterion's own table otherwise; blanks
  // around it and case do not matter.
  return core::lowerAscii(core::trimBlanks(busca.empty() ? tabela : busca)) == "empresa";
}
}  // namespace

CriterioLista::CriterioLista(const std::string& tabela, QWidget* parent) : CriterioLista(tabela, {}, false, parent) {}

CriterioLista::CriterioLista(const std::string& tabela, const std::string& busca, bool barra, QWidget* parent)
    : QWidget(parent), tabela_(tabela), busca_(busca), empresas_(deEmpresas(tabela, busca)) {
  setObjectName(qs("crt" + tabela));
  auto* g = new QGridLayout(this);
  g->setContentsMargins(0, 0, 0, 0);
  edtcd_ = new QLineEdit(this);
  edtcd_->setObjectName(qs("edtcd" + tabela));
  edtcd_->setMaximumWidth(90);
  edtnm_ = new QLineEdit(this);
  edtnm_->setObjectName(qs("edtnm" + tabela));
  btn_ = new QToolButton(this);
  btn_->setObjectName(qs("btn" + tabela));
  btn_->setText(QStringLiteral("..."));
  lsv_ = new QTreeWidget(this);
  lsv_->setObjectName(qs("lsv" + tabela));
  lsv_->setRootIsDecorated(false);
  lsv_->setHeaderLabels({QStringLiteral("Código"), QStringLiteral("Nome")});
  // Without `barra` the editors, button and list form a compact block; with it there are labels, a
  // row of buttons and a list that allows several selected rows.
  if (!barra) {
    lsv_->setMaximumHeight(90);
    g->addWidget(edtcd_, 0, 0);
    g->addWidget(edtnm_, 0, 1);
    g->addWidget(btn_, 0, 2);
    g->addWidget(lsv_, 1, 0, 1, 3);
  } else {
    lsv_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lsv_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lsv_->setColumnWidth(0, 100);
    edtnm_->setMinimumWidth(300);
    btn_->setText(QStringLiteral("Adicionar"));
    auto* lblcd = new QLabel(QStringLiteral("Código"), this);
    lblcd->setBuddy(edtcd_);
    auto* lblnm = new QLabel(QStringLiteral("Nome"), this);
    lblnm->setBuddy(edtnm_);
    auto* excluir = new QToolButton(this);
    excluir->setObjectName(qs("btnexcluir" + tabela));
    excluir->setText(QStringLiteral("Excluir"));
    auto* todas = new QToolButton(this);
    todas->setObjectName(qs("btnexcluirtodas" + tabela));
    todas->setText(QStringLiteral("Excluir Todas"));
    g->addWidget(lblcd, 0, 0);
    g->addWidget(lblnm, 0, 1);
    g->addWidget(edtcd_, 1, 0);
    g->addWidget(edtnm_, 1, 1);
    auto* bar = new QHBoxLayout;
    bar->addWidget(btn_);
    bar->addWidget(excluir);
    bar->addWidget(todas);
    bar->addStretch();
    g->addLayout(bar, 2, 0, 1, 3);
    g->addWidget(lsv_, 3, 0, 1, 3);
    // The name editor is in upper case and completes the first name of the
    // table that begins with what was typed, the completed part selected.
    if (!busca_.empty())
      connect(edtnm_, &QLineEdit::textEdited, this, [this](const QString& texto) {
        const QString maiusculo = texto.toUpper();
        acao(this, [&] {
          auto c = TFrm::PreencherNomeListView(maiusculo.toStdString(), "edtnm" + tabela_, busca_);
          if (!c) {
            // setText moves the cursor to the end, so the text is replaced only when upper case
            // changes it. It does not emit textEdited, so this handler does not call itself.
            if (maiusculo != texto) edtnm_->setText(maiusculo);
            return;
          }
          edtnm_->setText(qs(c->texto));
          // Typing "pa" with "PARAFUSO" found selects 8 - 2 = 6 characters from position 2, so the
          // next key typed replaces the completed part.
          edtnm_->setSelection(maiusculo.size(), qs(c->texto).size() - maiusculo.size());
        });
      });
    connect(excluir, &QToolButton::clicked, this, [this] { excluirSelecionados(); });
    connect(todas, &QToolButton::clicked, this, [this] {
      TFrm::ExcluirListView(lista_, true);
      mostrar();
    });
  }
  for (QWidget* w : std::initializer_list<QWidget*>{edtcd_, edtnm_, lsv_}) {
    w->installEventFilter(this);
    if (w != lsv_) platform::widgets::installFocusColors(w);
  }
  connect(btn_, &QToolButton::clicked, this, [this, barra] {
    acao(this, [this, barra] {
      const std::string t = busca_.empty() ? TFrm::TabelaDoComponente("lsv" + tabela_, true) : busca_;
      // A report screen's tab takes the table's own search where its module
      // installed one, and the generic multi-selection otherwise.
      if (empresas_) {
        // The search returns one code per line. adicionarEmpresas redraws the list itself, hence
        // the return before mostrar().
        adicionarEmpresas(core::split(pesquisas().LocalizarMultiSelect(t, false, ""), '\n'));
        return;
      }
      // The direct route needs `barra`, no multiple search for the table, and either one of the
      // four named tables or a search of its own without a table search. Everything else takes the
      // generic selection.
      if (barra && !pesquisaMultipla(t) &&
          (t == "cliente" || t == "fornecedor" || t == "produto" || t == "ordproducao" ||
           (temPesquisaPropria(t) && !pesquisaTabela(t))))
        TFrm::Adicionardireto(t, pesquisas().LocalizarMultiSelect(t, false, ""), lista_);
      else
        TFrm::AdicionarListView(lista_, "lsv" + tabela_, busca_);
      mostrar();
    });
  });
}

namespace {

std::optional<std::int64_t> codigoEmpresa(const std::string& texto) {
  const std::string t = core::trimBlanks(core::replaceAll(texto, "\r", ""));
  // Only digits pass, so "-3" and "1 2" are refused while "12\r" gives 12. At most 18 digits are
  // taken because any such number fits in 64 signed bits, which some 19-digit numbers do not.
  if (t.empty() || t.size() > 18 || t.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  return core::parseInt64(t);
}

}  // namespace

// Adds the companies that can be added and returns whether nothing was turned away; blank texts
// and companies already listed do not count against it. Companies without access are gathered and
// reported together by an exception after the others are in.
bool CriterioLista::adicionarEmpresas(const std::vector<std::string>& codigos) {
  const persistence::EmpresasDoUsuario permitidas;
  const std::int64_t sessao = persistence::session().cdempresa();
  std::vector<std::int64_t> fora;
  bool todas = true;
  for (const std::string& texto : codigos) {
    const std::optional<std::int64_t> c = codigoEmpresa(texto);
    if (!c) {
      todas = todas && core::trimBlanks(texto).empty();
      continue;
    }
    // Writing the code back from the number makes "007" and "7" the same entry, so the second is
    // found as a duplicate.
    const std::string codigo = core::formatInt(*c);
    if (lista_.tem(codigo)) continue;
    // With outras_ set, the session's own company is left out without an error; the false result
    // keeps a typed code in the editor.
    if (outras_ && *c == sessao) {
      todas = false;
      continue;
    }
    if (const std::optional<std::string> nome = permitidas.nome(*c)) lista_.itens.push_back({codigo, *nome});
    else fora.push_back(*c);
  }
  // The list is redrawn before the throw, so the accepted companies show even when others are
  // refused.
  mostrar();
  if (!fora.empty()) throw core::ValidationError(persistence::MensagemSemAcesso(fora));
  return todas;
}

// Puts the present entries through adicionarEmpresas again: names are read anew, and companies
// without access drop out and raise its exception. The codes are copied first because the list
// must be empty, or each would be skipped as a duplicate.
void CriterioLista::conferirEmpresas() {
  if (!empresas_ || lista_.itens.empty()) return;
  std::vector<std::string> codigos;
  for (const ListaCodigos::Item& i : lista_.itens) codigos.push_back(i.codigo);
  lista_.itens.clear();
  adicionarEmpresas(codigos);
}

void CriterioLista::limpar() {
  lista_.itens.clear();
  mostrar();
}

void CriterioLista::excluirSelecionados() {
  std::vector<int> linhas;
  for (QTreeWidgetItem* i : lsv_->selectedItems()) linhas.push_back(lsv_->indexOfTopLevelItem(i));
  // Highest row first, so an erase does not move the rows still to go: with 1 and 3 selected,
  // erasing 1 first would make 3 point at the old row 4. Tree rows and entries share the same
  // index because mostrar() draws them in list order.
  std::sort(linhas.rbegin(), linhas.rend());
  for (int l : linhas)
    if (l >= 0 && l < static_cast<int>(lista_.itens.size())) lista_.itens.erase(lista_.itens.begin() + l);
  mostrar();
}

void CriterioLista::adicionar(const std::string& codigos) {
  TFrm::Adicionardireto(busca_.empty() ? tabela_ : busca_, codigos, lista_);
  mostrar();
}

void CriterioLista::mostrar() {
  // Clearing deletes the items, and with them the selection and the current row, so code that
  // needs these reads them before redrawing.
  lsv_->clear();
  for (const auto& i : lista_.itens) new QTreeWidgetItem(lsv_, {qs(i.codigo), qs(i.nome)});
}

// Mode 0 takes codes, 1 a CNPJ and 2 a CPF. What was typed is dropped, since it does not fit the
// next mask. Text read under a mask keeps its dots, slash and hyphen.
void CriterioLista::mudarModoDocumento(int modo) {
  modoDocumento_ = modo;
  edtcd_->clear();
  edtcd_->setInputMask(modo == 1   ? QStringLiteral("99.999.999/9999-99;_")
                       : modo == 2 ? QStringLiteral("999.999.999-99;_")
                                   : QString());
  edtcd_->setPlaceholderText(modo == 1   ? QStringLiteral("CNPJ")
                             : modo == 2 ? QStringLiteral("CPF")
                                         : QStringLiteral("Código"));
}

// Returning true consumes the key, so the editor or tree does not see it; other keys go on to the
// base class.
bool CriterioLista::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
  auto* k = static_cast<QKeyEvent*>(event);
  const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
  if (watched == edtcd_ && acharPorDocumento_) {
    if (k->key() == Qt::Key_F8) {
      // F8 goes round the modes 0, 1, 2 and back to 0.
      mudarModoDocumento((modoDocumento_ + 1) % 3);
      return true;
    }
    if (modoDocumento_ != 0 && enter) {
      acao(this, [this] {
        const std::string cd = acharPorDocumento_(modoDocumento_, edtcd_->text().toStdString());
        if (!cd.empty()) adicionar(cd);
      });
      // Comes after the lookup because it clears the editor the lookup reads. The mode returns to
      // codes even when no document was found.
      mudarModoDocumento(0);
      return true;
    }
  }
  if (watched == edtcd_) {
    if (enter) {
      acao(this, [this] {
        std::string texto = edtcd_->text().toStdString();
        if (empresas_) {
          // A company the user may not work in is refused as typed, and stays typed.
          if (adicionarEmpresas({texto})) edtcd_->clear();
          return;
        }
        char32_t key = 13;
        TFrm::AdicionarCodigoListView(lista_, "lsv" + tabela_, texto, key, busca_);
        // The editor takes back `texto` after the call, so whatever the routine leaves in it is
        // what the user sees.
        edtcd_->setText(qs(texto));
        mostrar();
      });
      return true;
    }
    const QString t = k->text();
    // Ctrl combinations and keys without a printable character, such as the arrows or Backspace,
    // skip the character check.
    if (!t.isEmpty() && t.at(0).isPrint() && !(k->modifiers() & Qt::ControlModifier)) {
      char32_t key = t.at(0).unicode();
      TLocalizar::KeyPressControl(key);
      // A key that the check turned into 0 is swallowed and does not reach the editor.
      if (key == 0) return true;
    }
  } else if (watched == edtnm_ && enter) {
    acao(this, [this] {
      std::string texto = edtnm_->text().toStdString();
      char32_t key = 13;
      TFrm::AdicionarNomeListView(lista_, "edtnm" + tabela_, texto, key, busca_);
      edtnm_->setText(qs(texto));
      mostrar();
      // The name route fills lista_ without passing through adicionarEmpresas, so the entries are
      // checked afterwards; for other tables this does nothing.
      conferirEmpresas();
    });
    return true;
  } else if (watched == lsv_ && k->key() == Qt::Key_Delete) {
    // The focus is taken from the tree just before deleting, with -1 for no current row.
    // Ctrl+Delete passes the same true flag as the "Excluir Todas" button.
    lista_.foco = lsv_->currentItem() ? lsv_->indexOfTopLevelItem(lsv_->currentItem()) : -1;
    TFrm::ExcluirListView(lista_, k->modifiers() & Qt::ControlModifier);
    mostrar();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace orvane::ui::view
