/*
 * Edits a single occurrence through one query that also brings the employee's name from a join.
 * Field handlers do the checking while the user types: a new date goes to the controller's month
 * rule, and a new employee code goes to NomeFuncionario, which fills in the name or refuses the
 * code. The constructor wires all of this, and saving goes through the record controller.
 */
#include "hr/occurrences/view/rhocorrencia.h"

#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "session/classe/abertura.h"
#include "core/errors.h"
#include "core/text.h"
#include "hr/occurrences/controller/rhocorrencia.h"
#include "hr/timeclock/view/formularios.h"
#include "persistence/model/main.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/classe/registro.h"

namespace orvane::hr::view {

namespace db = platform::db;
using namespace ui::view::registro;
using persistence::session;

// Blanks around the code are ignored, and both an empty code and "0" count as no employee: the
// name is cleared and nothing is refused. The name is set to null only when it holds something,
// which avoids a needless change to the dataset.
void NomeFuncionario(db::Dataset& ds, const char* campoNome, const char* tabela) {
  db::Field f = ds.field("cdfuncionario");
  const std::string cd = f.isNull() ? std::string() : core::trimBlanks(f.asString());
  if (cd.empty() || cd == "0") {
    if (!ds.field(campoNome).isNull()) ds.field(campoNome).setNull();
    return;
  }
  const std::int64_t codigo = core::parseInt64(cd);
  if (!persistence::XRegistro::CodigoExiste("funcionario", codigo)) {
    // The name is cleared before the error is thrown, so the previous employee's name does not
    // stay beside a code that does not exist.
    if (!ds.field(campoNome).isNull()) ds.field(campoNome).setNull();
    throw core::ValidationError("Código " + cd + " inexistente na tabela " + tabela, "cdfuncionario");
  }
  ds.field(campoNome).setString(persistence::XRegistro::CodeToName("funcionario", codigo));
}

TfrmRHOcorrencia*& TfrmRHOcorrencia::ativo() {
  static TfrmRHOcorrencia* f = nullptr;
  return f;
}

TfrmRHOcorrencia::TfrmRHOcorrencia(QWidget* owner) : RecordFormWindow(owner, "frmrhocorrencia", "RH Ocorrência") {
  db::Connection& con = session().confire();
  qry_ = std::make_unique<db::Query>(con);
  // The left join keeps an occurrence visible even when its employee is missing, with an empty
  // name.
  qry_->setSql(
      "SELECT O.*, F.NMFUNCIONARIO FROM RHOCORRENCIA O LEFT JOIN FUNCIONARIO F ON F.CDEMPRESA=O.CDEMPRESA AND "
      "F.CDFUNCIONARIO=O.CDFUNCIONARIO WHERE O.CDEMPRESA=:CDEMPRESA AND O.CDRHOCORRENCIA=:CDRHOCORRENCIA");
  // The query reads two tables, so the one to write and its key columns are named explicitly; the
  // name belongs to funcionario and is only shown.
  qry_->setUpdateTable("rhocorrencia", "cdempresa;cdrhocorrencia");

  const Cabecalho cab = criarCabecalho("RH Ocorrência");
  auto rotulo = [&](const char* texto, QWidget* w, int linha, int coluna, int colunas = 1) {
    auto* l = new QLabel(QString::fromUtf8(texto), this);
    l->setBuddy(w);
    cab.grade->addWidget(l, linha, coluna);
    cab.grade->addWidget(w, linha, coluna + 1, 1, colunas);
  };
  rotulo("Emissão", dataEdit(*qry_, "dtemissao", this), 1, 2);
  rotulo("Hora", campo(*qry_, "hremissao", this), 1, 4);
  rotulo("Funcionário", codigoBusca(*qry_, "cdfuncionario", this, buscaTabela(*qry_, "funcionario")), 2, 0);
  QWidget* nome = campo(*qry_, "nmfuncionario", this);
  cab.grade->addWidget(nome, 2, 2, 1, 4);
  QWidget* tipo = lookup(*qry_, "cdtprhocorrencia", "tprhocorrencia", this);
  rotulo("Tipo", tipo, 3, 0, 5);
  // Entering the box reads the kinds again: one saved elsewhere meanwhile is
  // there to be chosen (not when the box's own list closes).
  aoEvento(tipo, [this](QEvent* e) {
    // The kinds come from a shared table source, so reading them again refreshes the list this box
    // offers.
    if (e->type() == QEvent::FocusIn && static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason)
      ui::view::acao(this, [] { persistence::dtmmain().RetornarDataSourceTabela("tprhocorrencia"); });
    return false;
  });
  auto* obs = new QGroupBox(QString::fromUtf8("Observação"), this);
  obs->setObjectName("gbxobservacao");
  auto* ol = new QVBoxLayout(obs);
  ol->addWidget(memo(*qry_, "dsobservacao", obs));
  raiz()->addWidget(obs, 1);

  // The form's user reports, on the record shown.
  botaoImprimir(this, barraRegistro(), "rhocorrencia", *qry_);
  ui::TRegistro& reg = criarControlador("rhocorrencia", "RH Ocorrência", "a", *qry_);
  qry_->setParam("CDEMPRESA", session().cdempresa());
  qry_->setParam("CDRHOCORRENCIA", std::int64_t{-1});
  qry_->open();
  qry_->setDisplayName("dtemissao", "Emissão");
  qry_->setDisplayName("cdtprhocorrencia", "Tipo");
  qry_->setDisplayName("cdfuncionario", "Funcionário");
  reg.setSchemaAdapter({qry_.get()});
  {
    auto novo = qry_->onNewRecord;
    // The date is set before the earlier handler runs, so that handler can still replace it. It
    // comes from the server's clock, the same one ValidarEmissao compares with, so the default
    // falls in the current month whatever the workstation's date is.
    qry_->onNewRecord = [novo](db::Dataset& ds) {
      ds.field("dtemissao").setDate(core::Date(session().serverTimestamp()));
      if (novo) novo(ds);
    };
  }
  qry_->onValidate("dtemissao", [](db::Field& f) {
    if (!f.isNull()) TControllerRHOcorrencia::ValidarEmissao(f.asDate());
  });
  // The handler writes only the name field, so it does not set off its own change event again.
  qry_->onChange("cdfuncionario", [this](db::Field&) { NomeFuncionario(*qry_, "nmfuncionario", "Funcionario"); });
  qry_->beforePost = [](db::Dataset& ds) { ui::TRegistro::set_update(ds); };
  if (QWidget* w = findChild<QWidget*>("nmfuncionario")) {
    // The name follows from the code, so it cannot be typed over.
    w->setEnabled(false);
    // A double click on the employee's name opens the employee form on it.
    aoEvento(w, [this](QEvent* e) {
      if (e->type() != QEvent::MouseButtonDblClick) return false;
      db::Field f = qry_->field("cdfuncionario");
      // An empty or zero code opens nothing. The employee form also needs the main window as host:
      // when this form sits in another kind of window the cast gives null and the double click has
      // no effect.
      if (!f.isNull() && f.asInt64() != 0)
        if (auto* j = dynamic_cast<app::JanelaPrincipal*>(window())) app::Abrirformulario(*j, "funcionario", f.asInt64());
      return true;
    });
  }

  // Clearing the focus lets a value still being typed reach its field, and its checks, before the
  // save. The record is not opened again afterwards.
  ligarAcoes([this] {
    if (QWidget* w = focusWidget()) w->clearFocus();
    controlador().Salvar(true);
  });
  registrarUso(this);
  concluir();
  if (!ativo()) ativo() = this;
}

// The slot is emptied only by the form that holds it, so it does not keep pointing to a destroyed
// window.
TfrmRHOcorrencia::~TfrmRHOcorrencia() {
  if (ativo() == this) ativo() = nullptr;
}

bool TfrmRHOcorrencia::Abrir(std::int64_t codigo) { return controlador().RegistroAbrir(codigo); }

}  // namespace orvane::hr::view
