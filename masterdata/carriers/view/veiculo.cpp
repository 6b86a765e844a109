/*
 * Builds the vehicle record form around one query on VEICULO, keyed by company and vehicle code,
 * and saves the row after its checks. The constructor makes the header, pages and controller,
 * opens the query, attaches the dataset handlers and then builds the field widgets, which its
 * later steps look up by object name. From then on the dataset drives the screen: a scroll or a
 * new vehicle type refreshes the optional groups, and a field handler may throw
 * core::ValidationError to refuse a value. Saving runs through actSalvarExecute, which cleans the
 * plate and checks the row before the controller writes it.
 */
#include "masterdata/carriers/view/veiculo.h"

#include <QAction>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include "session/classe/abertura.h"
#include "core/errors.h"
#include "core/text.h"
#include "masterdata/carriers/orm/veiculo.h"
#include "masterdata/customers/orm/pessoa.h"
#include "persistence/model/main.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/widgets/editors.h"
#include "platform/widgets/widgetsurface.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/dialogs/view/novo_tabela.h"
#include "ui/record/classe/registro.h"
#include "ui/record/view/form_registro.h"
#include "ui/search/view/localizar_transportadora.h"

namespace orvane::masterdata::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using namespace ui::view::registro;
using persistence::session;

namespace {

// The name of a row of `tabela` in the session company; `existe` tells a row
// without name from no row.
std::string nomeNaEmpresa(const std::string& tabela, std::int64_t codigo, bool& existe) {
  // Both statements below share these parameters. The table name becomes part of the SQL text and
  // of the column names: "transportadora" leads to cdtransportadora and nmtransportadora. The
  // callers in this form pass fixed names.
  const db::Params p = {{"e", session().cdempresa()}, {"c", codigo}};
  existe = persistence::TGetSQL::getInt("select count(*) from " + tabela + " where cdempresa=:e and cd" + tabela + "=:c",
                                        p) > 0;
  return existe ? persistence::TGetSQL::getStr(
                      "select nm" + tabela + " from " + tabela + " where cdempresa=:e and cd" + tabela + "=:c", p)
                : std::string();
}

}  // namespace

TfrmVeiculo::TfrmVeiculo(QWidget* owner) : RecordFormWindow(owner, "frmveiculo", "Veículo") {
  db::Connection& con = session().confire();
  qry_ = std::make_unique<db::Query>(con);
  qry_->setSql("SELECT * FROM VEICULO WHERE CDEMPRESA=:CDEMPRESA AND CDVEICULO=:CDVEICULO");
  qry_->setUpdateTable("veiculo");

  const Cabecalho cab = criarCabecalho("Veículo");
  {
    // Each call of `par` uses two grid columns, label and then widget, so the three pairs fill
    // columns 2 to 7 and the carrier's name lands in column 8.
    int col = 2;
    auto par = [&](const char* rotulo, QWidget* w) {
      cab.grade->addWidget(new QLabel(QString::fromUtf8(rotulo), this), 1, col++);
      cab.grade->addWidget(w, 1, col++);
    };
    par("Status", lookup(*qry_, "cdstveiculo", "stveiculo", this));
    par("Tipo", lookup(*qry_, "cdtpveiculo", "tpveiculo", this));
    // The owner comes from the carrier search with its "&Novo" buttons: a
    // carrier made there is the vehicle's owner at once.
    par("Transportadora", codigoBusca(*qry_, "cdtransportadora", this, [this] {
          // The search opens only while the row is being edited, because its result is written
          // straight into the row.
          if (!qry_->editing()) return;
          // Zero stands for no choice and leaves the field as it was.
          if (const std::int64_t c = ui::view::LocalizarTransportadora(true); c != 0)
            qry_->field("cdtransportadora").setInt64(c);
        }));
    auto* nome = new QLineEdit(this);
    // mostrarNome finds this box by its object name, "nm" plus the table name. The employee's box
    // in criarCampos follows the same rule, so renaming either one would leave it blank without an
    // error.
    nome->setObjectName("nmtransportadora");
    nome->setReadOnly(true);
    nome->setFocusPolicy(Qt::NoFocus);
    nome->setProperty("tag", 98);
    cab.grade->addWidget(nome, 1, col++);
  }
  pgc_ = criarPaginas();
  criarControlador("veiculo", "Veículo", "o", *qry_);
  qry_->setParam("cdempresa", session().cdempresa());
  // Code -1 opens the query without asking for a real vehicle; Abrir brings the chosen one later
  // through the controller.
  qry_->setParam("cdveiculo", std::int64_t{-1});
  qry_->open();

  // A null code only clears the name. An unknown code is refused before the name box is touched,
  // so the box still shows the earlier name when the error is raised.
  qry_->onValidate("cdtransportadora", [this](db::Field& c) {
    if (c.isNull()) {
      mostrarNome("nmtransportadora", {});
      return;
    }
    bool existe = false;
    const std::string nome = nomeNaEmpresa("transportadora", c.asInt64(), existe);
    if (!existe) throw core::ValidationError("Código " + c.asString() + " inexistente na tabela Transportadora", c.name());
    mostrarNome("nmtransportadora", nome);
    // The carrier's RNTRC fills an empty one, never a typed one.
    if (textoDoCampo(*qry_, "nurntrc").empty()) {
      const std::string rntrc = persistence::TGetSQL::getStr(
          "select nurntrc from transportadora where cdempresa=:e and cdtransportadora=:c",
          {{"e", session().cdempresa()}, {"c", c.asInt64()}});
      // A carrier whose RNTRC holds nothing but blanks counts as having none, and the vehicle's
      // field is then left alone.
      if (!core::trimBlanks(rntrc).empty()) qry_->field("nurntrc").setString(rntrc);
    }
  });
  // Same pattern as the carrier's check, against the employee table and without the RNTRC step.
  qry_->onValidate("cdfuncionario", [this](db::Field& c) {
    if (c.isNull()) {
      mostrarNome("nmfuncionario", {});
      return;
    }
    bool existe = false;
    const std::string nome = nomeNaEmpresa("funcionario", c.asInt64(), existe);
    if (!existe) throw core::ValidationError("Código " + c.asString() + " inexistente na tabela Funcionário", c.name());
    mostrarNome("nmfuncionario", nome);
  });
  // A blank RNTRC is accepted here. Any other value is tried on a temporary TVeiculo holding just
  // the plate and the new number; an empty answer from ConsistirNURNTRC accepts it, and a filled
  // one becomes the error message.
  qry_->onValidate("nurntrc", [this](db::Field& c) {
    if (c.isNull() || core::trimBlanks(c.asString()).empty()) return;
    TVeiculo v;
    v.nuplaca = textoDoCampo(*qry_, "nuplaca");
    v.nurntrc = c.asString();
    if (const std::string erro = v.ConsistirNURNTRC(0); !erro.empty()) throw core::ValidationError(erro, "nurntrc");
  });
  qry_->onChange("cdtpveiculo", [this](db::Field&) { gruposDoTipo(); });
  // Neither the groups nor the name boxes are bound to a field of the query, so they have to be
  // brought up to date by hand when the current row changes.
  qry_->afterScroll = [this](db::Dataset&) {
    gruposDoTipo();
    // The owner's and the employee's names of the vehicle shown.
    for (const char* t : {"transportadora", "funcionario"}) {
      const std::string cd = std::string("cd") + t;
      bool existe = false;
      // With no open query, no row or a null code, the box is cleared instead of keeping the
      // previous vehicle's name. `existe` is not looked at afterwards: showing a row whose code
      // has no match raises no error here, unlike validating one.
      const bool linha = qry_->active() && !qry_->isEmpty() && !campoNulo(*qry_, cd.c_str());
      mostrarNome(("nm" + std::string(t)).c_str(),
                  linha ? nomeNaEmpresa(t, qry_->field(cd).asInt64(), existe) : std::string());
    }
  };
  // The widgets have to be made before the steps below: findChild returns null for a widget that
  // does not exist yet, and its handler would then be skipped silently.
  criarCampos();
  ligarAcoes([this] { actSalvarExecute(); });
  registrarUso(this);
  // The plate is kept without hyphen.
  if (QWidget* placa = findChild<QWidget*>("nuplaca"))
    aoEvento(placa, [](QEvent* e) {
      // Only a typed hyphen is caught here. Pasted text brings no such key press for its hyphen,
      // which is why actSalvarExecute removes hyphens again.
      return e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->text() == QStringLiteral("-");
    });
  for (const char* d : {"nurntrc", "nurenavam", "nuserieplataforma", "cdniev"})
    if (QWidget* w = findChild<QWidget*>(d)) somenteDigitos(w);
  // Entering the status, type, make, model or colour combo reads its list again.
  for (auto [c, t] : {std::pair{"cdstveiculo", "stveiculo"}, std::pair{"cdtpveiculo", "tpveiculo"},
                      std::pair{"cdmarca", "marca"}, std::pair{"cdmodelo", "modelo"}, std::pair{"cdcor", "cor"}})
    if (auto* combo = findChild<QComboBox*>(c))
      aoEvento(combo, [t](QEvent* e) {
        // Closing the drop-down list gives the focus back to the combo with PopupFocusReason.
        // Without this test the list would be read again right after a choice was made in it.
        if (e->type() == QEvent::FocusIn && static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason &&
            tabelaExiste(t)) persistence::dtmmain().RetornarDataSourceTabela(t);
        // False lets the combo go on with its own handling of the event, since the reload is only
        // an addition to it.
        return false;
      });
  // A double click on the owner's or the employee's name opens its form on it.
  for (const char* t : {"transportadora", "funcionario"})
    if (QWidget* nome = findChild<QWidget*>(QString("nm") + t))
      aoEvento(nome, [this, t](QEvent* e) {
        if (e->type() != QEvent::MouseButtonDblClick) return false;
        const std::string cd = std::string("cd") + t;
        // Nothing to open: the double click still counts as handled.
        if (!qry_->active() || qry_->isEmpty() || campoNulo(*qry_, cd.c_str())) return true;
        // The other form opens only when this one sits inside a JanelaPrincipal; in any other
        // window the double click has no effect.
        if (auto* janela = dynamic_cast<app::JanelaPrincipal*>(window()))
          app::Abrirformulario(*janela, t, qry_->field(cd).asInt64());
        return true;
      });
  for (QWidget* w : findChildren<QWidget*>()) {
    // The line edit inside a combo box or a date editor is only a part of that widget, so it is
    // left out. Standalone line edits and plain text edits get the focus colours.
    const bool edit = qobject_cast<QLineEdit*>(w) && !qobject_cast<QComboBox*>(w->parentWidget()) &&
                      !qobject_cast<QDateTimeEdit*>(w->parentWidget());
    if (edit || qobject_cast<QPlainTextEdit*>(w)) widgets::installFocusColors(w);
  }
  concluir();
  // The first form made stays the registered one; a second form opened beside it does not take its
  // place.
  if (!ativo()) ativo() = this;
}

TfrmVeiculo::~TfrmVeiculo() {
  // Only the registered form clears the pointer, so closing another one leaves it as it is. The
  // registration does not pass to a form that is still open.
  if (ativo() == this) ativo() = nullptr;
}

// Returns a reference to the shared pointer, because the constructor and the destructor write
// through it. It is null while no form is registered, so callers must test it.
TfrmVeiculo*& TfrmVeiculo::ativo() {
  static TfrmVeiculo* f = nullptr;
  return f;
}

void TfrmVeiculo::mostrarNome(const char* nome, const std::string& texto) {
  // A missing box is passed over: the handlers are attached before criarCampos makes
  // "nmfuncionario".
  if (auto* e = findChild<QLineEdit*>(nome)) e->setText(QString::fromStdString(texto));
}

bool TfrmVeiculo::Abrir(std::int64_t codigo) { return controlador().RegistroAbrir(codigo); }

void TfrmVeiculo::recusar(const std::string& campo, const std::string& mensagem, const std::string& pagina) {
  // The page is brought up before the focus is set, so the refused field is in view when the
  // message appears. With an empty `pagina` the current page stays, and a field the form does not
  // have is simply not focused.
  if (!pagina.empty()) mostrarPagina(pagina);
  if (tela().has(campo)) tela().setFocus(campo);
  throw core::ValidationError(mensagem, campo);
}

// The platform and gear groups follow the vehicle type.
void TfrmVeiculo::gruposDoTipo() {
  // The handlers that call this are attached before the groups exist. criarCampos calls it again
  // once both pointers are set.
  if (!gbxplataforma_ || !gbxmarcha_) return;
  // Without a row or a type both flags stay false and both groups are hidden. Otherwise a group is
  // shown only when its column in the type's row holds exactly "S".
  bool plataforma = false, marcha = false;
  if (qry_->active() && !qry_->isEmpty() && !campoNulo(*qry_, "cdtpveiculo")) {
    const db::Params p = {{"e", session().cdempresa()}, {"t", qry_->field("cdtpveiculo").asInt64()}};
    plataforma = persistence::TGetSQL::getStr(
                     "select boplataforma from tpveiculo where cdempresa=:e and cdtpveiculo=:t", p) == "S";
    marcha = persistence::TGetSQL::getStr("select bomarcha from tpveiculo where cdempresa=:e and cdtpveiculo=:t", p) ==
             "S";
  }
  mostrarCampo(gbxplataforma_, plataforma);
  mostrarCampo(gbxmarcha_, marcha);
}

// The combo with the button of its quick insert beside it: the action
// "actnovo" + table starts disabled and hidden (the user's rights show it).
QWidget* TfrmVeiculo::comNovo(QWidget* combo, const char* tabela, const char* titulo) {
  // The combo is moved out of its parent into this new box, so the caller must lay out the
  // returned box and not the combo.
  auto* caixa = new QWidget(combo->parentWidget());
  auto* l = new QHBoxLayout(caixa);
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(2);
  combo->setParent(caixa);
  l->addWidget(combo, 1);
  auto* a = new QAction(QString::fromUtf8("Novo ") + QString::fromUtf8(titulo), this);
  a->setObjectName(QString("actnovo") + tabela);
  a->setEnabled(false);
  a->setVisible(false);
  // The lambda keeps `tabela` as a bare pointer, so the text must live as long as the action. The
  // calls in criarCampos pass string literals, which do.
  connect(a, &QAction::triggered, this, [this, tabela] { ui::view::acao(this, [this, tabela] { novoCadastro(tabela); }); });
  auto* b = new QToolButton(caixa);
  b->setObjectName(QString("btnnovo") + tabela);
  b->setDefaultAction(a);
  // setDefaultAction puts the action's own text on the button, so the "+" has to be set after it.
  b->setText(QStringLiteral("+"));
  l->addWidget(b);
  return caixa;
}

// A new make, model or colour from the quick insert, chosen in its combo
// while the vehicle is being edited.
void TfrmVeiculo::novoCadastro(const std::string& tabela) {
  std::string codigo;
  // A refused insert or an empty code ends here, with neither the list nor the vehicle changed.
  if (!ui::view::NovoRegistroTabela(tabela, "nm" + tabela, {}, codigo, false, false) || codigo.empty()) return;
  // The list is read again before the field is set, so that the combo already knows the new code
  // when it has to show it. If the vehicle is not being edited, only the list changes.
  persistence::dtmmain().RetornarDataSourceTabela(tabela);
  if (qry_->editing()) qry_->field("cd" + tabela).setInt64(core::parseInt64(codigo));
}

void TfrmVeiculo::criarCampos() {
  db::Dataset& ds = *qry_;
  auto* cadastro = new QWidget(pgc_);
  cadastro->setObjectName("tbscadastro");
  auto* cl = new QGridLayout(cadastro);
  Grade dg = grupo("", "gbxdados", cadastro);
  dg.par("Placa", campo(ds, "nuplaca", dg.dono));
  // The table name given to comNovo is also the ending of the field it fills:
  // novoCadastro("marca") writes cdmarca. A combo whose field does not follow this pattern cannot
  // use the button as it is.
  dg.par("Marca", comNovo(lookup(ds, "cdmarca", "marca", dg.dono), "marca", "Marca"));
  dg.par("Modelo", comNovo(lookup(ds, "cdmodelo", "modelo", dg.dono), "modelo", "Modelo"));
  dg.par("Cor", comNovo(lookup(ds, "cdcor", "cor", dg.dono), "cor", "Cor"));
  dg.par("Chassi", campo(ds, "nuchassi", dg.dono));
  dg.par("RNTRC", campo(ds, "nurntrc", dg.dono));
  dg.par("Renavam", campo(ds, "nurenavam", dg.dono));
  dg.par("Ano", campo(ds, "nuano", dg.dono));
  dg.par("Ano Modelo", campo(ds, "nuanomodelo", dg.dono));
  dg.par("UF", lookup(ds, "cduf", "uf", dg.dono));
  // The municipalities of the chosen state.
  dg.par("Municipio", cidadeDoEstado(ds, "cduf", lookup(ds, "cdmunicipio", "municipio", dg.dono)));
  dg.par("Categoria Veicular", lookup(ds, "cdcategcombveic", "categcombveic", dg.dono));
  // The height the groups beside leave goes below the pairs, not between them.
  dg.g->setRowStretch(dg.linha + 1, 1);

  Grade ct = grupo("Configuração CTE", "gbxcte", cadastro);
  ct.par("Tipo Rodado", lookup(ds, "cdctetprodado", "ctetprodado", ct.dono));
  ct.par("Carroceria", lookup(ds, "cdctetpcarroceria", "ctetpcarroceria", ct.dono));
  ct.par("Tipo Veículo", lookup(ds, "cdctetpveiculo", "ctetpveiculo", ct.dono));
  ct.par("Tipo Proprietário", lookup(ds, "cdctetpproprietario", "ctetpproprietario", ct.dono));
  ct.par("Tara (KG)", campo(ds, "pstara", ct.dono));
  ct.par("Capacidade (KG)", campo(ds, "pscapacidade", ct.dono));
  ct.par("Capacidade (M3)", campo(ds, "pscapacidadem3", ct.dono));
  ct.par("Nº Eixos", campo(ds, "nueixos", ct.dono));

  Grade md = grupo("MDFE", "gbxmdfe", cadastro);
  md.par("", marca(ds, "bonaoenviarproprietariomdfe", "Não enviar proprietário para o MDFE", md.dono));
  Grade ci = grupo("CIOT", "gbxciot", cadastro);
  // The category list is keyed by its number: chosen by its name.
  ci.par("Tipo Categoria", lookup(ds, "nutpcategoriaveiculo", "tpcategoriaveiculo", ci.dono));

  Grade pl = grupo("Plataforma", "gbxplataforma", cadastro);
  // The colour table serves six fields of this form: cdcor and the five in this group. Each of
  // these five lookups therefore gives its own column name as the last argument too, as the make
  // and model of the gear group do.
  pl.par("Cor", lookup(ds, "cdcorplataforma", "cor", pl.dono, {}, "cdcorplataforma"));
  pl.par("Modelo", campo(ds, "dsmodeloplataforma", pl.dono));
  pl.par("Nº Série", campo(ds, "nuserieplataforma", pl.dono));
  pl.par("Código NIEV", campo(ds, "cdniev", pl.dono));
  pl.par("Cor Maial", lookup(ds, "cdcormaial", "cor", pl.dono, {}, "cdcormaial"));
  pl.par("Cor Lateral", lookup(ds, "cdcorlateral", "cor", pl.dono, {}, "cdcorlateral"));
  pl.par("Cor Suporte Lateral", lookup(ds, "cdcorsuportel", "cor", pl.dono, {}, "cdcorsuportel"));
  pl.par("Cor Tampa das Caixas", lookup(ds, "cdcortampa", "cor", pl.dono, {}, "cdcortampa"));
  Grade mc = grupo("Marcha", "gbxmarcha", cadastro);
  mc.par("Número", campo(ds, "numarcha", mc.dono));
  mc.par("Nº Série", campo(ds, "nuseriemarcha", mc.dono));
  mc.par("Ano", campo(ds, "nuanomarcha", mc.dono));
  mc.par("Marca", lookup(ds, "cdmarcamarcha", "marca", mc.dono, {}, "cdmarcamarcha"));
  mc.par("Modelo", lookup(ds, "cdmodelomarcha", "modelo", mc.dono, {}, "cdmodelomarcha"));
  // The data group spans rows 0 to 2 on the left, beside the three smaller groups stacked on the
  // right. The two groups that depend on the vehicle type share row 3, and the empty row 4 takes
  // the spare height.
  cl->addWidget(dg.dono, 0, 0, 3, 1);
  cl->addWidget(ct.dono, 0, 1);
  cl->addWidget(md.dono, 1, 1);
  cl->addWidget(ci.dono, 2, 1);
  cl->addWidget(pl.dono, 3, 0);
  cl->addWidget(mc.dono, 3, 1);
  cl->setRowStretch(4, 1);
  // Both pointers must be set before the call of gruposDoTipo at the end, which does nothing while
  // either is null.
  gbxplataforma_ = pl.dono;
  gbxmarcha_ = mc.dono;
  pgc_->addTab(cadastro, "Cadastro");

  auto* obs = new QWidget(pgc_);
  obs->setObjectName("tbsobservacao");
  (new QVBoxLayout(obs))->addWidget(memo(ds, "dsobservacao", obs));
  pgc_->addTab(obs, QString::fromUtf8("Observação"));

  auto* outros = new QWidget(pgc_);
  outros->setObjectName("tbsoutros");
  auto* ol = new QGridLayout(outros);
  // The pairs of this page go straight onto the page's grid, with no group box around them.
  Grade og{ol, outros};
  og.par("Centro Custo", lookup(ds, "cdcntcusto", "cntcusto", outros));
  og.par("Funcionário", codigoBusca(ds, "cdfuncionario", outros, buscaTabela(ds, "funcionario")));
  {
    auto* n = new QLineEdit(outros);
    n->setObjectName("nmfuncionario");
    n->setReadOnly(true);
    n->setFocusPolicy(Qt::NoFocus);
    n->setProperty("tag", 98);
    og.par("", n);
  }
  ol->setRowStretch(og.linha + 1, 1);
  pgc_->addTab(outros, "Outros");
  // The query was opened before the widgets were made, so the groups are set for its current state
  // now instead of at the next scroll.
  gruposDoTipo();
  pgc_->setCurrentIndex(0);
}

void TfrmVeiculo::actSalvarExecute() {
  db::Dataset& ds = *qry_;
  // The checks below concern a row being edited. Without one the request goes to the controller as
  // it is.
  if (!ds.editing()) {
    controlador().Salvar(true);
    return;
  }
  // An editor may hand its text to the field only when it loses the focus. Clearing the focus
  // first lets the checks read what was typed last.
  if (QWidget* w = focusWidget()) w->clearFocus();
  // A plate pasted with its hyphen is kept without it, as one typed: the
  // repetition check and the transport documents see the plate alone.
  if (textoDoCampo(ds, "nuplaca").find('-') != std::string::npos)
    ds.field("nuplaca").setString(core::replaceAll(textoDoCampo(ds, "nuplaca"), "-", ""));
  // A plate pasted as "ABC-1D23" has become "ABC1D23" by now, and the checks use it without
  // surrounding blanks. A plate made only of hyphens or blanks ends up empty and is refused.
  const std::string placa = core::trimBlanks(textoDoCampo(ds, "nuplaca"));
  if (placa.empty()) recusar("nuplaca", "número da placa é um campo obrigatório.", "Cadastro");
  // The vehicle's own code goes along with both searches so that a stored vehicle is not reported
  // as a repetition of itself. A new vehicle without a code passes an empty text.
  const std::string proprio = campoNulo(ds, "cdveiculo") ? std::string() : ds.field("cdveiculo").asString();
  const std::string chassi = textoDoCampo(ds, "nuchassi");
  // An empty chassis is not compared, so several vehicles may be without one. The plate needs no
  // such test, being required above.
  if (!chassi.empty())
    if (const std::string outro = persistence::XRegistro::CodigRegistroExiste("nuchassi", chassi, "veiculo", proprio);
        !outro.empty())
      recusar("nuchassi", "Chassi já existe no veiculo " + outro + ".");
  if (const std::string outro = persistence::XRegistro::CodigRegistroExiste("nuplaca", placa, "veiculo", proprio);
      !outro.empty())
    recusar("nuplaca", "Placa já existe no veiculo " + outro + ".");
  // A temporary object carries just the plate and the two CT-e codes to the wheel rule, which runs
  // before anything is saved.
  TVeiculo v;
  v.nuplaca = placa;
  v.cdctetpveiculo = textoDoCampo(ds, "cdctetpveiculo");
  v.cdctetprodado = textoDoCampo(ds, "cdctetprodado");
  v.Check_ctetpveiculo_ctetprodado();
  // When the controller reports that nothing was saved, the method ends without moving the focus.
  // After a save the focus goes to the code box.
  if (!controlador().Salvar(true)) return;
  edtcodigo()->setFocus();
}

}  // namespace orvane::masterdata::view
