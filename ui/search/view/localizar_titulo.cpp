/*
 * Holds what the title search dialogs share: column building, field reading, toolbar actions and
 * the change of account on selected titles. prepararTitulo sets the dialog up for a caller, fixing
 * the person and status and remembering both, so that the next call can tell whether an open
 * result still suits it. Actions made by botao run through acao.
 */
#include "ui/search/view/localizar_titulo.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QToolBar>

#include "core/errors.h"
#include "core/text.h"
#include "platform/db/campo_vazio.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/search/classe/localizar.h"
#include "ui/search/controller/pesquisas.h"

namespace orvane::ui::view {

namespace db = platform::db;
namespace widgets = platform::widgets;

widgets::Column TfrmLocalizarTitulo::coluna(const char* campo, const char* caption, bool soma, bool visivel) {
  widgets::Column c;
  c.field = campo;
  c.caption = caption;
  c.visible = visivel;
  if (soma) {
    c.mask = "R$ ,0.00;-R$ ,0.00";
    c.footer = widgets::Summary::Sum;
    c.width = 110;  // room for the sum under it, rows read or not
  }
  return c;
}

// An empty field gives 0, so the caller can't tell it from a stored 0.
std::int64_t TfrmLocalizarTitulo::inteiro(const db::Dataset& d, const char* c) {
  return db::campoVazio(d, c) ? 0 : d.field(c).asInt64();
}

std::string TfrmLocalizarTitulo::texto(const db::Dataset& d, const char* c) {
  return db::campoVazio(d, c) ? std::string() : core::trimRight(d.field(c).asString());
}

// Never returns normally, so code after a call to it is not reached.
void TfrmLocalizarTitulo::semAcao() { throw core::ValidationError("Esta ação ainda não está disponível."); }

// An empty `pessoa` or `status` means free choice. A call with both empty keeps the open result
// but still overwrites the remembered pair: after "12", then "", a call with "12" again counts as
// different and closes the query.
void TfrmLocalizarTitulo::prepararTitulo(const char* edtPessoa, const std::string& pessoa, const std::string& status) {
  // What the last call found for another person or status is not this
  // caller's to choose from: it is put away, and "&Ok" waits for a new search.
  if ((!pessoa.empty() || !status.empty()) && (pessoa != pessoaFixa_ || status != statusFixo_) &&
      modelo().query().active())
    modelo().query().close();
  pessoaFixa_ = pessoa;
  statusFixo_ = status;
  if (auto* e = findChild<QLineEdit*>(QString::fromLatin1(edtPessoa))) {
    e->setEnabled(pessoa.empty());
    if (!pessoa.empty()) {
      e->setText(QString::fromStdString(pessoa));
      // Its name is shown as when the code is typed and left ("edtcd" + table).
      const std::string tabela = std::string(edtPessoa).substr(5);
      // The table name is what follows the first five characters, so "edtcdcliente" gives
      // "cliente"; `edtPessoa` must have that prefix.
      acao(this, [this, tabela] { TLocalizar::EditLocalizarExit(surface(), tabela, "", "cd"); });
    }
  }
  if (auto* c = findChild<QComboBox*>("cbxstatus")) {
    c->setEnabled(status.empty());
    if (!status.empty()) {
      // The status arrives as text but is matched as a 64-bit number against the items' data; -1
      // means no item carries it.
      const int i = c->findData(QVariant::fromValue<qlonglong>(core::parseInt64(status)));
      if (i >= 0) c->setCurrentIndex(i);
    }
  }
}

// The action is added to the dialog itself as well as to the toolbar, so it belongs to the dialog
// even when no toolbar named "bar" is found.
QAction* TfrmLocalizarTitulo::botao(const char* nome, const char* texto, std::function<void()> f) {
  auto* a = new QAction(QString::fromUtf8(texto), this);
  a->setObjectName(nome);
  connect(a, &QAction::triggered, this, [this, f = std::move(f)] { acao(this, f); });
  if (auto* tb = findChild<QToolBar*>("bar")) tb->addAction(a);
  addAction(a);
  return a;
}

// The checks run in order: no codes ends quietly, a missing `alterar` throws before the user is
// asked for an account, and a blank choice changes nothing. The query is refreshed only when
// `alterar` reports at least one changed title.
void TfrmLocalizarTitulo::alterarPlconta(
    const std::vector<std::int32_t>& codigos,
    const std::function<int(const std::vector<std::int32_t>&, const std::string&)>& alterar) {
  if (codigos.empty()) return;
  if (!alterar) semAcao();
  const std::string nivel = pesquisas().Pesquisar("plconta", 0);
  if (core::trimBlanks(nivel).empty()) return;
  if (alterar(codigos, nivel) > 0) modelo().query().refresh();
}

// The carriage return stands between codes only, and an empty list gives an empty string.
std::string TfrmLocalizarTitulo::textoDosCodigos(const std::vector<std::int32_t>& codigos) {
  std::vector<std::string> textos;
  for (std::int32_t c : codigos) textos.push_back(core::formatInt(c));
  return core::join(textos, "\r");
}

std::vector<db::Bookmark> TfrmLocalizarTitulo::marcadas() { return grd()->selectedBookmarks(); }

}  // namespace orvane::ui::view
