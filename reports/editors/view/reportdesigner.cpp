/*
 * Opens the template designer on a report's own data and returns the text the person saved there,
 * or an empty string. AbrirReportDesigner takes link fields and commands from the definition's SQL
 * text, opens up to five queries, and offers them to the designer as frxDBDataset1 to
 * frxDBDataset5 before loading the template. The queries belong to the dialog object and the
 * designer receives plain pointers to them. The definition row is not written here: storing the
 * returned text is up to the caller.
 */
#include "reports/editors/view/reportdesigner.h"

#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QVBoxLayout>

#include "session/classe/sessao.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "platform/db/sqltext.h"
#include "platform/report/designer/designer.h"
#include "platform/report/engine.h"
#include "reports/editors/controller/editor_report.h"
#include "reports/functions/classe/fast_functions.h"
#include "reports/runner/classe/imp_repor.h"
#include "ui/dialogs/view/dialogo.h"

namespace orvane::reports::view {

namespace db = platform::db;
namespace designer = platform::report::designer;
using persistence::session;

// Points to a dialog on the stack of AbrirReportDesigner, so it is valid only while that call
// runs; the destructor sets it back to null.
Tfrmreportdesigner* frmreportdesigner = nullptr;

namespace {

// The report variables the print form gives every template, as a template
// reads them here.
std::vector<std::pair<std::string, core::Value>> variaveis() {
  const app::TSessao* s = app::TSessao::instance();
  const std::string empresa = s ? s->empresa.nmempresa : std::string();
  std::vector<std::pair<std::string, core::Value>> v;
  // These names have no value at design time. They are still declared, as empty strings, so a
  // template that mentions them finds them.
  for (const char* n : {"vTitulo", "vWhere", "vWhere2", "vWhere3", "vcdempresa", "vcodigo", "vfieldquebra",
                        "vCriterio", "vdti", "vdtf"})
    v.emplace_back(n, std::string());
  v.emplace_back("vNMEmpresa", empresa);
  v.emplace_back("vOrvane", std::string("Orvane"));
  v.emplace_back("vnmusuario", s ? core::trimBlanks(s->usuario.nmusuario) : std::string());
  v.emplace_back("vdatei", core::Value(core::Null{}));
  return v;
}

}  // namespace

Tfrmreportdesigner::Tfrmreportdesigner(QWidget* parent) : QDialog(parent) {
  setObjectName("frmreportdesigner");
  setWindowTitle(QString::fromUtf8("Designer de Relatório"));
  for (auto& q : qry_) q = std::make_unique<db::Query>(session().confire());
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(2, 2, 2, 2);
  designer_ = new designer::ReportDesigner(this);
  l->addWidget(designer_, 1);
  auto* botoes = new QDialogButtonBox(QDialogButtonBox::Close, this);
  botoes->setObjectName("btnfechar");
  // The Close button arrives at the overridden reject, so it asks about unsaved changes before the
  // dialog goes away.
  connect(botoes, &QDialogButtonBox::rejected, this, &Tfrmreportdesigner::reject);
  l->addWidget(botoes);
  designer_->setMessenger([](const std::string& m) { session().interaction().error(m); });
  designer_->setVariables(variaveis());
  designer_->setFunctions(&TFastFunctions::funcoes());
  resize(1280, 860);
}

Tfrmreportdesigner::~Tfrmreportdesigner() {
  if (frmreportdesigner == this) frmreportdesigner = nullptr;
}

// Returns the last saved text, not what is on screen. Someone who saves, edits further and then
// answers No still hands back the earlier save.
std::string Tfrmreportdesigner::modeloSalvo() const {
  return designer_->hasSaved() ? designer_->savedText() : std::string();
}

// True means the dialog may close: nothing changed, the person chose No, or Yes led to a
// successful save. A failed save keeps it open, so the work is not lost.
bool Tfrmreportdesigner::podeFechar() {
  if (!designer_->modified()) return true;
  const core::Button b = session().interaction().ask(core::MessageKind::Confirmation,
                                                     "Deseja salvar as alterações do modelo?",
                                                     core::ButtonYes | core::ButtonNo | core::ButtonCancel);
  if (b == core::ButtonCancel) return false;
  if (b == core::ButtonYes) return designer_->save();
  return true;
}

void Tfrmreportdesigner::closeEvent(QCloseEvent* event) {
  if (!podeFechar()) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

void Tfrmreportdesigner::reject() {
  if (podeFechar()) QDialog::reject();
}

std::string AbrirReportDesigner(std::int64_t codigo, const std::string& dsscript, const std::string& dsrelatorio,
                                const std::string& nmcampo) {
  Tfrmreportdesigner form;
  frmreportdesigner = &form;
  form.setWindowTitle(QString::fromStdString("Designer de Relatório - " + nmcampo + " " + core::formatInt(codigo)));
  std::vector<std::string> ligacao, comandos;
  persistence::XRegistro::obter_campo_conexao(dsrelatorio, ligacao);
  persistence::XRegistro::getsqlcommandText(dsrelatorio, comandos);
  for (int i = 0; i < 5; ++i) {
    form.qry(i).close();
    if (i > 0) form.qry(i).clearParams();
  }
  // Blank entries are dropped, which closes the gaps in the order used for pairing. With no field
  // left, every command is opened on its own, like the first.
  std::vector<std::string> campos;
  for (const std::string& f : ligacao)
    if (!core::trimBlanks(f).empty()) campos.push_back(core::upperAscii(core::trimBlanks(f)));
  // Command k feeds dataset k + 1, and commands after the fifth are ignored.
  for (std::size_t k = 0; k < comandos.size() && k < 5; ++k) {
    db::Query& q = form.qry(static_cast<int>(k));
    // The first, fourth and fifth open as they can: the designer shows what could be read.
    const bool ignorar = k == 0 || k >= 3;
    try {
      if (k == 0 || campos.empty()) {
        const auto sql = TEditorReport::PrepararComando(comandos[k], static_cast<int>(k));
        // An empty answer calls off the whole designer, not just this query. Abort has its own
        // handler below, so the tolerance for the first, fourth and fifth commands cannot swallow
        // it.
        if (!sql) throw core::Abort();
        TImp_repor::abrirConsulta(q, *sql);
      } else {
        // Detail queries of the first, their parameters taking its link fields in order.
        TImp_repor::checarConsulta(comandos[k]);
        q.setSql(comandos[k]);
        const std::vector<std::string> marcas = db::parseNamedParams(comandos[k]).markers;
        std::vector<std::pair<std::string, std::string>> pares;
        // Pairs by position until the shorter list ends: markers p1 and p2 with the fields
        // CDPEDIDO and CDITEM give p1 from CDPEDIDO and p2 from CDITEM. With a single field, p2
        // stays unpaired.
        for (std::size_t i = 0; i < marcas.size() && i < campos.size(); ++i) pares.emplace_back(marcas[i], campos[i]);
        // The detail is tied to the first query before it opens, so its parameters have a source
        // by then.
        q.setMaster(&form.qry(0), pares);
        q.open();
      }
    } catch (const core::Abort&) {
      throw;
    } catch (const std::exception&) {
      // Only a failure of the second or third command gets out here and stops the designer.
      if (!ignorar) throw;
    }
  }
  std::vector<std::pair<std::string, db::Dataset*>> dados;
  // All five names are registered even when there are fewer commands, so a band on frxDBDataset4
  // still finds its dataset.
  for (int i = 0; i < 5; ++i) dados.emplace_back("frxDBDataset" + std::to_string(i + 1), &form.qry(i));
  form.designer().setDatasets(dados);
  try {
    // A blank definition starts from the empty template, whose master band uses frxDBDataset1; the
    // datasets are therefore set before the load.
    form.designer().load(core::trimBlanks(dsscript).empty() ? TEditorReport::ModeloNovo() : dsscript,
                         "relatório " + core::formatInt(codigo));
  } catch (const platform::report::ReportError& e) {
    throw core::ValidationError(e.what());
  }
  ui::view::executarDialogo(form);
  return form.modeloSalvo();
}

}  // namespace orvane::reports::view
