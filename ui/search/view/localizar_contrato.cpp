/*
 * Builds the contract search dialog and returns the code that Executar gives for the chosen row.
 * The constructor creates the criteria edits under fixed object names; LerCriterios later finds
 * them by those names and copies their text into the TLocalizarContrato model. The patients entry
 * in the options menu works on the current row of that same model's query.
 */
#include "ui/search/view/localizar_contrato.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>

#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "platform/widgets/column.h"
#include "platform/widgets/datagrid.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/dialogs/view/dlttabela.h"
#include "ui/search/controller/pesquisas.h"

namespace orvane::ui::view {

namespace widgets = platform::widgets;
using persistence::session;

namespace {

widgets::Column colunaContrato(const char* campo, const char* titulo) {
  widgets::Column c;
  c.field = campo;
  c.caption = titulo;
  return c;
}

}  // namespace

TfrmLocalizarContrato::TfrmLocalizarContrato(QWidget* parent)
    : TfrmLocalizarContrato(std::make_unique<TLocalizarContrato>(session().confire()), parent) {}

// The base is built before modelo_, so it takes *modelo while the parameter still owns the object.
// The move that follows transfers only the pointer; the model keeps its address, and a reference
// to it stays valid.
TfrmLocalizarContrato::TfrmLocalizarContrato(std::unique_ptr<TLocalizarContrato> modelo, QWidget* parent)
    : TfrmLocalizarBase(*modelo, QStringLiteral("Localizar Contrato"), parent), modelo_(std::move(modelo)) {
  setObjectName("frmLocalizarContrato");
  ckballrecords()->hide();
  AdicionarTexto("Nome", "edtnmcontrato");
  AdicionarCodigo("Cliente", "cliente");
  AdicionarLookup("Status", "cdstcontrato", "nmstcontrato");
  AdicionarPeriodo(QString::fromUtf8("Início"), "dtinicio");
  AdicionarPeriodo("Final", "dtfinal");
  DefinirColunas({colunaContrato("CDCONTRATO", "Código"), colunaContrato("NMCONTRATO", "Contrato"),
                  colunaContrato("NMCLIENTE", "Cliente"), colunaContrato("DTINICIO", "Início"),
                  colunaContrato("DTFINAL", "Final"), colunaContrato("NMSTCONTRATO", "Status")});
  grd()->setMultiSelect(false);
  QMenu* opcoes = AdicionarMenu("mnuopcoes", QString::fromUtf8("Opções"));
  pacientes_ = AdicionarEntrada(opcoes, "actpacientes", QString::fromUtf8("Nº de Pacientes por Data"),
                                [this] { actPacientesExecute(); });
  // Decided once, while the dialog is built: a tpcontrato row with bopaciente='S' added later does
  // not show the entry in this instance.
  pacientes_->setVisible(persistence::XRegistro::RegistroExiste("tpcontrato", "bopaciente='S'"));
}

TfrmLocalizarContrato::~TfrmLocalizarContrato() = default;

void TfrmLocalizarContrato::actPacientesExecute() {
  platform::db::Query& q = modelo_->query();
  // Reading cdcontrato below needs a current row, so the entry does nothing before a search or
  // after one without results.
  if (!q.active() || q.isEmpty()) return;
  TRecTabela r;
  r.iniciar();
  r.nmtabela = "itcontratopaciente";
  r.nmcodigo = "cdcontrato";
  r.codigo = q.field("cdcontrato").asInt64();
  Tfrmdlttabela::Abrir_dlg_Tabela(r);
}

void TfrmLocalizarContrato::LerCriterios() {
  // A name that matches no edit gives an empty string, so a misspelt name silently drops its
  // criterion.
  auto texto = [this](const char* nome) {
    const auto* e = findChild<QLineEdit*>(QString::fromLatin1(nome));
    return e ? e->text().trimmed().toUpper().toStdString() : std::string();
  };
  modelo_->nmcontrato = texto("edtnmcontrato");
  modelo_->cdcliente = texto("edtcdcliente");
}

std::int64_t LocalizarContrato() { return TfrmLocalizarBase::Instancia<TfrmLocalizarContrato>().Executar(); }

void registrarPesquisaContrato() {
  registrarPesquisaTabela("contrato", [] { return LocalizarContrato(); });
}

}  // namespace orvane::ui::view
