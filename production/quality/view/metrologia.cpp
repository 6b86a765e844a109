/*
 * Builds the window of the metrology record: a header, a page with the instrument, maintenance and
 * calibration groups, and a page for notes. All widgets are bound to a single query, whose joins
 * bring the names shown beside the codes. What is typed lands in that dataset, where the rules
 * controller's handlers fill in names and next dates, and the widgets show the result. Saving goes
 * through the record controller and then opens the record again by its code.
 */
#include "production/quality/view/metrologia.h"

#include <QTabWidget>
#include <QVBoxLayout>

#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "production/quality/controller/metrologia.h"
#include "ui/record/view/campos_documento.h"
#include "ui/dialogs/view/arquivo.h"
#include "ui/record/classe/registro.h"
#include "ui/record/view/form_registro.h"
#include "ui/record/view/frm.h"

namespace orvane::production::view {

namespace db = platform::db;
using namespace ui::view::registro;
using namespace sales::view::documento;
using persistence::session;

// The reference lets the constructor and destructor change the one pointer kept here.
TfrmMetrologia*& TfrmMetrologia::ativo() {
  static TfrmMetrologia* f = nullptr;
  return f;
}

TfrmMetrologia::TfrmMetrologia(QWidget* owner) : RecordFormWindow(owner, "frmmetrologia", "Metrologia") {
  qry_ = std::make_unique<db::Query>(session().confire());
  // The left joins keep a record whose supplier, employee or equipment is empty. The three name
  // columns must stay in this SELECT, because the rules controller writes the looked-up names into
  // them and skips a field that is absent.
  qry_->setSql(
      "SELECT M.*,F.NMFORNECEDOR,FU.NMFUNCIONARIO,E.NMEQUIPAMENTO FROM METROLOGIA M LEFT JOIN FORNECEDOR F ON "
      "F.CDFORNECEDOR=M.CDFORNECEDOR AND F.CDEMPRESA=M.CDEMPRESA LEFT JOIN FUNCIONARIO FU ON "
      "FU.CDFUNCIONARIO=M.CDFUNCIONARIO AND FU.CDEMPRESA=M.CDEMPRESA LEFT JOIN EQUIPAMENTO E ON "
      "E.CDEMPRESA=M.CDEMPRESA AND E.CDEQUIPAMENTO=M.CDEQUIPAMENTO WHERE M.CDEMPRESA=:CDEMPRESA AND "
      "M.CDMETROLOGIA=:CDMETROLOGIA");
  // Edits are meant for this table alone; the joined names are for display.
  qry_->setUpdateTable("metrologia");
  db::Query& q = *qry_;
  const Cabecalho cab = criarCabecalho("Metrologia");
  Pares topo{cab.grade, this, 4};
  topo.linha = 1;
  topo.col = 3;
  topo.par("lbldtemissao", "Emissão", nomeado(dataEdit(q, "dtemissao", this), "edtdtemissao"));
  topo.par("lbldtprevisao", "Previsão", nomeado(dataEdit(q, "dtprevisao", this), "edtdtprevisao"));
  topo.par("lblcdstmetrologia", "Status", lookup(q, "cdstmetrologia", "stmetrologia", this, {}, "cbxcdstmetrologia"));

  QTabWidget* pgc = criarPaginas();
  QWidget* cadastro = pagina(pgc, "tbscadastro", "Cadastro");
  auto* cl = new QVBoxLayout(cadastro);
  Grade g = grupo("Instrumento", "gbxinstrumento", cadastro);
  Pares p{g.g, this, 2};
  // Makes the pair of widgets for a coded field: an edit box with a search in the given table, and
  // the read-only name beside it. For the supplier they are called "edtcdfornecedor" and
  // "txtnmfornecedor".
  auto codigo = [&](const char* campo, const char* tabela, const char* nome) {
    QWidget* w = codigoBusca(q, campo, cadastro, buscaTabela(q, tabela));
    w->setObjectName(QString("edt") + campo);
    QWidget* n = somenteLeitura(q, nome, cadastro, (std::string("txt") + nome).c_str());
    // A double click on the name opens the supplier's, employee's or equipment's form.
    const std::string t = tabela, c = campo;
    aoEvento(n, [this, t, c](QEvent* e) {
      // Returning false lets every other event follow its normal course. A double click is
      // consumed even when there is no code to open.
      if (e->type() != QEvent::MouseButtonDblClick) return false;
      ui::view::acao(this, [this, &t, &c] {
        // The code is read at the moment of the click, so the form opened is that of the current
        // record.
        if (qry_->active() && !qry_->isEmpty() && !qry_->field(c).isNull())
          ui::view::AbrirRegistro(this, t, qry_->field(c).asInt64());
      });
      return true;
    });
    return std::pair{w, n};
  };
  auto [equip, nmequip] = codigo("cdequipamento", "equipamento", "nmequipamento");
  p.par("lblcdequipamento", "Equipamento", equip, nmequip);
  p.par("lblcdsetor", "Setor", lookup(q, "cdsetor", "setor", cadastro, {}, "cbxcdsetor"));
  auto [forn, nmforn] = codigo("cdfornecedor", "fornecedor", "nmfornecedor");
  p.par("lblcdfornecedor", "Fornecedor", forn, nmforn);
  auto [func, nmfunc] = codigo("cdfuncionario", "funcionario", "nmfuncionario");
  p.par("lblcdfuncionario", "Funcionário", func, nmfunc);
  cl->addWidget(g.g->parentWidget());

  // Periodicity and days exclude each other: the rules controller empties one when the other is
  // filled in. The next date is an ordinary date box, so it can also be typed; it is worked out
  // again when the last date, the periodicity or the days change.
  Grade m = grupo("Manutenção", "gbxmanutencao", cadastro);
  Pares pm{m.g, this, 3};
  pm.par("lbldtultimamanutencao", "Data ùltima Manutenção",
         nomeado(dataEdit(q, "dtultimamanutencao", cadastro), "edtdtultimamanutencao"));
  pm.par("lblcdperiodicidade", "Periodicidade",
         lookup(q, "cdperiodicidade", "periodicidade", cadastro, {}, "cbxcdperiodicidade"));
  pm.par("lblnudiasfrequenciamanutencao", "Frequência de Manutenção em dias",
         nomeado(campo(q, "nudiasfrequenciamanutencao", cadastro), "edtnudiasfrequenciamanutencao"));
  pm.par("lbldtproximamanutencao", "Data próxima Manutenção",
         nomeado(dataEdit(q, "dtproximamanutencao", cadastro), "edtdtproximamanutencao"));
  // The date of corrective maintenance takes no part in working out the next one.
  pm.par("lbldtmanutencaocorretiva", "Data manutenção corretiva",
         nomeado(dataEdit(q, "dtmanutencaocorretiva", cadastro), "edtdtmanutencaocorretiva"));
  cl->addWidget(m.g->parentWidget());

  // The next calibration depends on the last calibration and the days between them. The separate
  // calibration date above those two has no handler in the rules controller and moves nothing.
  Grade c = grupo("Calibração", "gbxcalibracao", cadastro);
  Pares pc{c.g, this, 3};
  pc.par("lblqtcapacidadeinicial", "Capacidade", nomeado(campo(q, "qtcapacidadeinicial", cadastro), "edtqtcapacidadeinicial"));
  pc.par("lblqtcapacidadefinal", "Até", nomeado(campo(q, "qtcapacidadefinal", cadastro), "edtqtcapacidadefinal"));
  pc.par("lblqtlimiteerro", "Limite de erro", nomeado(campo(q, "qtlimiteerro", cadastro), "edtqtlimiteerro"));
  pc.par("lblqtfaixautilizacaoinicial", "Faixa de Utilização",
         nomeado(campo(q, "qtfaixautilizacaoinicial", cadastro), "edtqtfaixautilizacaoinicial"));
  pc.par("lblqtfaixautilizacaofinal", "Até",
         nomeado(campo(q, "qtfaixautilizacaofinal", cadastro), "edtqtfaixautilizacaofinal"));
  pc.par("lbldtcalibracao", "Calibração", nomeado(dataEdit(q, "dtcalibracao", cadastro), "edtdtcalibracao"));
  pc.par("lbldtultimacalibracao", "Data ùltima Calibração",
         nomeado(dataEdit(q, "dtultimacalibracao", cadastro), "edtdtultimacalibracao"));
  pc.par("lblnudiasfrequenciacalibracao", "Frequência de Calibração em dias",
         nomeado(campo(q, "nudiasfrequenciacalibracao", cadastro), "edtnudiasfrequenciacalibracao"));
  pc.par("lbldtproximacalibracao", "Data próxima Calibração",
         nomeado(dataEdit(q, "dtproximacalibracao", cadastro), "edtdtproximacalibracao"));
  cl->addWidget(c.g->parentWidget());
  // The stretch takes the spare height, so the three groups stay together at the top.
  cl->addStretch(1);
  paginaMemo(pgc, q, "tbsobservacao", "Observação", "dsobservacao");

  // Files are attached under the table name and the record's code, so a new record that has no
  // code yet opens no dialog.
  criarOpcoes({{"Arquivo(s)", "actarquivo", [this] {
                  if (qry_->active() && !qry_->isEmpty() && !qry_->field("cdmetrologia").isNull())
                    ui::view::Tfrmdlgarquivo::Executar("metrologia", qry_->field("cdmetrologia").asString(), "arquivo");
                }}});
  ui::TRegistro& reg = criarControlador("metrologia", "Metrologia", "a", *qry_);
  // There are no detail datasets here: the record is one row of one table.
  reg.setSchemaAdapter({qry_.get()});
  qry_->setParam("CDEMPRESA", session().cdempresa());
  // No record is meant by -1; the query opens empty, but with the fields the widgets and handlers
  // need.
  qry_->setParam("CDMETROLOGIA", std::int64_t{-1});
  qry_->open();
  // Created after the record controller, so that a new-row handler already on the query is kept
  // and runs before the rules' own defaults.
  ctl_ = std::make_unique<TControllerMetrologia>(*qry_);
  // A save that does not go through leaves the form untouched. After a good one the record is
  // opened again, so the names and values shown are those stored.
  ligarAcoes([this] {
    if (!controlador().Salvar(false)) return;
    if (qry_->active() && !qry_->isEmpty()) Abrir(qry_->field("cdmetrologia").asInt64());
  });
  registrarUso(this);
  concluir();
  // A second window leaves the first one registered.
  if (!ativo()) ativo() = this;
}

// The pointer is cleared only when it is this window's, so closing a second window does not
// unregister the first. Events are released while the query they use still exists.
TfrmMetrologia::~TfrmMetrologia() {
  if (ativo() == this) ativo() = nullptr;
  soltarEventos(this);
}

// Hands back the record controller's answer unchanged, for the caller to see whether the record
// was opened.
bool TfrmMetrologia::Abrir(std::int64_t cd) { return controlador().RegistroAbrir(cd); }

// On showing, the data is locked until the user acts, and the cursor waits in the code box of the
// first page.
void TfrmMetrologia::aoMostrar() {
  controlador().set_readonly_dados(true);
  paginas()->setCurrentIndex(0);
  edtcodigo()->setFocus();
}

}  // namespace orvane::production::view
