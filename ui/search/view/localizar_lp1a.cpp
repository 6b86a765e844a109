/*
 * Lets the user look up a tax book by its start and end periods, and lets three toolbar actions
 * work on the book under the cursor. The work behind those actions is installed from outside into
 * statics that belong to the whole program, not to one form. The constructor reads those statics
 * to enable or disable each action, so an operation must be installed before the form is built for
 * its button to be usable.
 */
#include "ui/search/view/localizar_lp1a.h"

#include <QAction>
#include <QToolBar>

#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "platform/widgets/column.h"
#include "platform/widgets/datagrid.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/search/controller/pesquisas.h"

namespace orvane::ui::view {

namespace widgets = platform::widgets;
using persistence::session;

namespace {

// A function-local static exists from its first use, so installing works whatever the order in
// which the program's globals are initialised.
TfrmLocalizarlp1a::AcaoLivro& exclusaoLivro() {
  static TfrmLocalizarlp1a::AcaoLivro f;
  return f;
}
TfrmLocalizarlp1a::AcaoLivro& sintegraLivro() {
  static TfrmLocalizarlp1a::AcaoLivro f;
  return f;
}
TfrmLocalizarlp1a::AcaoLivro& spedContribuicaoLivro() {
  static TfrmLocalizarlp1a::AcaoLivro f;
  return f;
}

widgets::Column colunaLivro(const char* campo, const char* caption) {
  widgets::Column c;
  c.field = campo;
  c.caption = caption;
  return c;
}

}  // namespace

void TfrmLocalizarlp1a::InstalarExclusao(AcaoLivro f) { exclusaoLivro() = std::move(f); }
void TfrmLocalizarlp1a::InstalarSintegra(AcaoLivro f) { sintegraLivro() = std::move(f); }
void TfrmLocalizarlp1a::InstalarSpedContribuicao(AcaoLivro f) { spedContribuicaoLivro() = std::move(f); }

TfrmLocalizarlp1a::TfrmLocalizarlp1a(QWidget* parent)
    : TfrmLocalizarlp1a(std::make_unique<TLocalizarLp1a>(session().confire()), parent) {}

// The base is built from *m before m is moved into modelo_. The move changes only the owner, so
// the model keeps its address.
TfrmLocalizarlp1a::TfrmLocalizarlp1a(std::unique_ptr<TLocalizarLp1a> m, QWidget* parent)
    : TfrmLocalizarBase(*m, QString::fromUtf8("Localizar Livro Fiscal"), parent), modelo_(std::move(m)) {
  setObjectName("frmLocalizarlp1a");
  AdicionarPeriodo(QStringLiteral("Inicio"), "dtinicio");
  AdicionarPeriodo(QString::fromUtf8("Término"), "dtfinal");
  DefinirColunas({colunaLivro("CDLP1A", "Código"), colunaLivro("DTINICIO", "Início"),
                  colunaLivro("DTFINAL", "Final")});
  grd()->setMultiSelect(false);
  btnOk()->setDefault(true);
  acaoLivro("actexcluir", QStringLiteral("Excluir"), &exclusaoLivro, true);
  acaoLivro("actsintegra", QStringLiteral("Sintegra"), &sintegraLivro, false);
  acaoLivro("actspedcontribuicao", QString::fromUtf8("Sped Contribuição"), &spedContribuicaoLivro, false);
}

TfrmLocalizarlp1a::~TfrmLocalizarlp1a() = default;

std::int32_t TfrmLocalizarlp1a::codigo() const {
  platform::db::Query& q = modelo_->query();
  if (!q.active() || q.isEmpty()) return 0;
  return static_cast<std::int32_t>(q.field("cdlp1a").asInt64());
}

// The hook is passed as a function returning a reference, so a click calls whatever is installed
// at that moment; only the enabled state is fixed here.
QAction* TfrmLocalizarlp1a::acaoLivro(const char* nome, const QString& texto, AcaoLivro& (*hook)(),
                                     bool relerResultado) {
  auto* barra = findChild<QToolBar*>("bar");
  QAction* a = barra->addAction(texto);
  a->setObjectName(QString::fromLatin1(nome));
  a->setEnabled(static_cast<bool>(hook()));
  connect(a, &QAction::triggered, this, [this, hook, relerResultado] {
    acao(this, [this, hook, relerResultado] {
      const std::int32_t cd = codigo();
      if (!hook() || cd == 0) return;
      // A false result leaves the list as it was, even for "Excluir".
      if (hook()(this, cd) && relerResultado) btnFindClick();
    });
  });
  return a;
}

std::int64_t LocalizarLivroFiscal() {
  auto& f = TfrmLocalizarBase::Instancia<TfrmLocalizarlp1a>();
  if (f.modelo().query().active()) f.btnFindClick();
  return f.Executar();
}

void registrarPesquisaLivroFiscal() {
  registrarPesquisaTabela("lp1a", [] { return LocalizarLivroFiscal(); });
}

}  // namespace orvane::ui::view
