/*
 * Registers one new equipment in a modal dialog and returns its code. The static equipamento_novo
 * builds the form with the texts the caller had, opens it on a new row and waits for a save or a
 * cancel. The constructor creates the controls and keeps them by column in controles_, so that
 * ConfigurarTipoEquipamento can show or hide them whenever the type changes. Checks are split in
 * two: actSalvarExecute looks for a repeated serial number, and the beforePost handler demands the
 * fields the type makes mandatory.
 */
#include "services/equipment/view/novo_equipamento.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <map>
#include <variant>
#include <vector>

#include "core/errors.h"
#include "masterdata/equipment/orm/equipamento.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/db/campo_vazio.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "persistence/model/main.h"
#include "session/rotina/strings.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/dialogs/view/novo_tabela.h"
#include "ui/record/classe/registro.h"
#include "ui/record/view/cadastro.h"
#include "ui/record/view/campos_valor.h"

namespace orvane::services::view {

namespace db = platform::db;
using namespace ui::view::registro;
using persistence::session;
using persistence::TGetSQL;

namespace {

bool nulo(const db::Dataset& ds, const char* campo) { return db::campoVazio(ds, campo); }

// The column name is joined into the SQL text because a column cannot be a parameter, so callers
// pass fixed names and the company code travels as a parameter.
std::string empresa(const char* coluna) {
  return TGetSQL::getStr(std::string("select ") + coluna + " from empresa where cdempresa=:e",
                         {{"e", session().cdempresa()}});
}

// The type flag ("S" shows) of each control; the group "Autorizada" goes whole.
struct Regra {
  const char* flag;
  const char* coluna;
};
const std::vector<Regra>& regras() {
  // Each coluna must match a name given to por() in the constructor: controle() returns null for
  // another name and the rule is skipped silently. A flag missing from the type's metadata hides
  // its control.
  static const std::vector<Regra> r = {
      {"botpequipamento2", "cdtpequipamento2"}, {"bocliente", "cdcliente"},
      {"botpvoltagem", "cdtpvoltagem"},         {"bonuserie", "nuserie"},
      {"bonupatrimonio", "nupatrimonio"},       {"bocor", "cdcor"},
      {"bomarca", "cdmarca"},                   {"bomodelo", "cdmodelo"},
      {"bonuano", "nuano"},                     {"bonuinventario", "nuinventario"},
      {"bonuportariainmetro", "nuportariainmetro"},
  };
  return r;
}

// Turns a whole text into a number, with 0 for anything else. "12" gives 12; "12a" stops at
// position 2 of 3 and gives 0; an empty or too large text makes stoll throw and also gives 0.
// Callers therefore read 0 as no value.
std::int64_t inteiro(const std::string& texto) {
  try {
    std::size_t fim = 0;
    const std::int64_t v = std::stoll(texto, &fim);
    return fim == texto.size() ? v : 0;
  } catch (const std::exception&) {
    return 0;
  }
}

// Does not return: the exception carries the column name along with the message and stops the post
// at the first missing field.
void obrigatorio(const char* palavra, const char* campo) {
  throw core::ValidationError(std::string(palavra) + " é um campo obrigatório.", campo);
}

}  // namespace

// The handlers on qry_ are set after the first open, so they act on the new row that
// equipamento_novo asks for later and not on the opening here.
TfrmNovoEquipamento::TfrmNovoEquipamento(QWidget* owner, Valores valores)
    : RecordFormWindow(owner, "frmnovoequipamento", "Novo Equipamento"), valores_(std::move(valores)) {
  setWindowTitle("Novo Equipamento");
  db::Connection& con = session().confire();
  qry_ = std::make_unique<db::Query>(con);
  qry_->setSql("SELECT * FROM EQUIPAMENTO WHERE CDEMPRESA=:CDEMPRESA AND CDEQUIPAMENTO=:CDEQUIPAMENTO");
  qry_->setUpdateTable("equipamento");

  const Cabecalho cab = criarCabecalho("Novo Equipamento");
  // A lookup box with its button for a new entry of its table: the quick
  // insert titled with the table's word, the new code then chosen in the box.
  auto comNovo = [this](QWidget* box, const char* coluna, QWidget* pai) {
    auto* w = new QWidget(pai);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(box, 1);
    auto* b = new QToolButton(w);
    b->setObjectName(QString::fromStdString(std::string("btnnovo") + coluna));
    b->setText("+");
    b->setFocusPolicy(Qt::NoFocus);
    l->addWidget(b);
    // The name is copied into a string because the lambda runs on a later click, long after the
    // pointer argument has gone out of use.
    const std::string c = coluna;
    connect(b, &QToolButton::clicked, this, [this, c] { ui::view::acao(this, [this, c] { NovoRegistro(c); }); });
    return w;
  };
  // A code edit before a lookup box: the code typed selects its row in the
  // list; a code the table does not have leaves the list empty.
  auto comCodigo = [this](QWidget* box, const char* coluna, const char* tabela, QWidget* pai) {
    auto* w = new QWidget(pai);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    auto* cd = qobject_cast<QLineEdit*>(campo(*qry_, coluna, w, false));
    cd->setObjectName(QString::fromStdString(std::string("edt") + coluna));
    cd->setMaximumWidth(70);
    l->addWidget(cd);
    l->addWidget(box, 1);
    // The table name also gives the key column: "marca" is checked through cdmarca. The check runs
    // when the code edit is finished, and a count of 0 sets the field back to null.
    const std::string c = coluna, t = tabela;
    connect(cd, &QLineEdit::editingFinished, this, [this, c, t] {
      ui::view::acao(this, [this, c, t] {
        if (!qry_->editing() || nulo(*qry_, c.c_str())) return;
        if (TGetSQL::getInt("select count(*) from " + t + " where cdempresa=:e and cd" + t + "=:c",
                            {{"e", session().cdempresa()}, {"c", qry_->field(c).asInt64()}}) == 0)
          qry_->field(c).setNull();
      });
    });
    return w;
  };
  // What is stored under the column is the outermost widget, so hiding "cdmarca" takes the code
  // edit, the box and the "+" button away together.
  auto por = [this](Grade& g, const char* rotulo, const char* coluna, QWidget* w, int largura = 1) {
    g.par(rotulo, w, largura);
    controles_[coluna] = w;
  };

  // The company may have its own captions for the serial and asset numbers; an empty one falls
  // back to the fixed text below.
  const std::string serie = empresa("equipamentonuserienome");
  const std::string patrimonio = empresa("equipamentonupatrimonionome");
  Grade topo = grupo("", "gbxtopo", this);
  por(topo, "Tipo", "cdtpequipamento", comNovo(comCodigo(lookup(*qry_, "cdtpequipamento", "tpequipamento", this),
                                                         "cdtpequipamento", "tpequipamento", this),
                                               "cdtpequipamento", this));
  por(topo, "Descrição", "nmequipamento", campo(*qry_, "nmequipamento", this, true));
  por(topo, serie.empty() ? "Nº Série" : serie.c_str(), "nuserie", campo(*qry_, "nuserie", this, true));
  por(topo, patrimonio.empty() ? "Nº Patrimônio" : patrimonio.c_str(), "nupatrimonio",
      campo(*qry_, "nupatrimonio", this, true));
  raiz()->addWidget(topo.dono);

  Grade ident = grupo("Identificação", "gbxidentificacao", this);
  QWidget* pi = ident.dono;
  por(ident, "Marca", "cdmarca", comNovo(comCodigo(lookup(*qry_, "cdmarca", "marca", pi), "cdmarca", "marca", pi), "cdmarca", pi));
  por(ident, "Modelo", "cdmodelo", comNovo(comCodigo(lookup(*qry_, "cdmodelo", "modelo", pi), "cdmodelo", "modelo", pi), "cdmodelo", pi));
  por(ident, "Cor", "cdcor", comNovo(lookup(*qry_, "cdcor", "cor", pi), "cdcor", pi));
  por(ident, "Voltagem", "cdtpvoltagem", comNovo(lookup(*qry_, "cdtpvoltagem", "tpvoltagem", pi), "cdtpvoltagem", pi));
  por(ident, "Tp Eq 2", "cdtpequipamento2",
      comNovo(lookup(*qry_, "cdtpequipamento2", "tpequipamento2", pi), "cdtpequipamento2", pi));
  por(ident, "Contrato", "cdcontrato", lookup(*qry_, "cdcontrato", "contrato", pi));
  por(ident, "Ano", "nuano", campo(*qry_, "nuano", pi, true));
  por(ident, "Cliente", "cdcliente", codigoBusca(*qry_, "cdcliente", pi, buscaTabela(*qry_, "cliente")));
  raiz()->addWidget(pi);

  Grade aut = grupo("Autorizada", "gbxautorizada", this);
  QWidget* pa = aut.dono;
  por(aut, "Fornecedor", "cdfornecedor", codigoBusca(*qry_, "cdfornecedor", pa, buscaTabela(*qry_, "fornecedor")));
  por(aut, "Nota Fiscal", "nunf", campo(*qry_, "nunf", pa));
  por(aut, "Valor Compra", "vlcompra", valor(*qry_, "vlcompra", pa));
  por(aut, "Data Compra", "dtcompra", dataEdit(*qry_, "dtcompra", pa));
  por(aut, "Nº Cert Gar.", "nucertificadogarantia", campo(*qry_, "nucertificadogarantia", pa));
  por(aut, "Revendedor", "nmrevendedor", campo(*qry_, "nmrevendedor", pa));
  por(aut, "Data Fabric", "dtfabricacao", dataEdit(*qry_, "dtfabricacao", pa));
  // This control and the next have flags of their own in regras() but sit inside the "Autorizada"
  // group. Qt does not show a child of a hidden parent, so they appear only when their flag and
  // boautorizada are both "S".
  por(aut, "Nº Inventário", "nuinventario", campo(*qry_, "nuinventario", pa, true));
  por(aut, "Nº Port Inmetro", "nuportariainmetro", campo(*qry_, "nuportariainmetro", pa, true));
  raiz()->addWidget(pa);
  autorizada_ = pa;
  raiz()->addStretch(1);
  (void)cab;

  criarControlador("equipamento", "Equipamento", "o", *qry_);
  qry_->setParam("CDEMPRESA", session().cdempresa());
  // The first open, with code -1, gives the controls their fields before a new row is asked for.
  qry_->setParam("CDEQUIPAMENTO", std::int64_t{-1});
  qry_->open();
  // The description may be left blank by the person, because beforePost fills it.
  qry_->setRequired("nmequipamento", false);
  // Fills the new row in steps: code and defaults first, then the values the caller passed, and
  // last the layout for the resulting type.
  qry_->onNewRecord = [this](db::Dataset& ds) {
    std::int64_t pendente = controlador().codigoinsercao;
    ui::TRegistro::NewRecord("equipamento", "Equipamento", "cd", &tela(), "edtcodigo", ds, pendente);
    controlador().codigoinsercao = pendente;
    ds.field("qtitem").setInt64(1);
    ds.field("qtsaldo").setInt64(0);
    ds.field("cdstequipamento").setInt64(persistence::XRegistro::Codigo_status_novo("equipamento"));
    if (!valores_.nuserie.empty()) ds.field("nuserie").setString(valores_.nuserie);
    if (!valores_.nupatrimonio.empty()) ds.field("nupatrimonio").setString(valores_.nupatrimonio);
    const std::pair<const char*, const std::string*> codigos[] = {{"cdtpequipamento", &valores_.cdtpequipamento},
                                                                  {"cdmarca", &valores_.cdmarca},
                                                                  {"cdmodelo", &valores_.cdmodelo},
                                                                  {"cdcor", &valores_.cdcor}};
    // Texts that are empty, not numeric or "0" leave the column as it is, so a lookup never starts
    // on code 0.
    for (const auto& [coluna, texto] : codigos)
      if (const std::int64_t v = inteiro(*texto); v != 0) ds.field(coluna).setInt64(v);
    // Called directly because without a type from the caller cdtpequipamento is not assigned here;
    // the layout must still be set for "no type", which is 0.
    ConfigurarTipoEquipamento(nulo(ds, "cdtpequipamento") ? 0 : ds.field("cdtpequipamento").asInteger());
  };
  qry_->onChange("cdtpequipamento", [this](db::Field& f) {
    ConfigurarTipoEquipamento(f.isNull() ? 0 : f.asInteger());
  });
  // Last gate before the row is written. The type is read again here, so its current flags decide
  // and not those in force when it was chosen.
  qry_->beforePost = [this](db::Dataset& ds) {
    masterdata::Ttpequipamento t;
    if (!nulo(ds, "cdtpequipamento")) t.Select(session().cdempresa(), ds.field("cdtpequipamento").asInt64());
    // With no type chosen t stays unloaded, so this test does not fire on a flag and the next line
    // reports the missing type. The serial number is demanded only when the type both shows it
    // (bonuserie) and makes it mandatory (bonuserieo).
    if (t.bonuserie == "S" && t.bonuserieo == "S" && nulo(ds, "nuserie")) obrigatorio("série", "nuserie");
    if (nulo(ds, "cdtpequipamento")) obrigatorio("tipo de equipamento", "cdtpequipamento");
    if (t.bomarcaobrigatorio == "S" && nulo(ds, "cdmarca")) obrigatorio("marca", "cdmarca");
    if (t.bomodeloobrigatorio == "S" && nulo(ds, "cdmodelo")) obrigatorio("modelo", "cdmodelo");
    // A blank description takes the serial number, or the equipment's code when that is blank too:
    // serial "A77" gives "A77", no serial on code 152 gives "152".
    if (nulo(ds, "nmequipamento"))
      ds.field("nmequipamento").setString(nulo(ds, "nuserie") ? ds.field("cdequipamento").asString()
                                                               : ds.field("nuserie").asString());
    ui::TRegistro::set_update(ds);
  };
  ligarAcoes([this] { actSalvarExecute(); });
  // Only saving and cancelling belong to this form.
  for (QAction* a : barraRegistro()->actions()) {
    const QString n = a->objectName();
    if (n == "actsalvar" || n == "actcancelar") continue;
    barraRegistro()->removeAction(a);
    a->setShortcut({});
  }
  registrarUso(this);
  concluir();
}

TfrmNovoEquipamento::~TfrmNovoEquipamento() = default;

// Returns null for a column without a control, which callers test before using the result.
QWidget* TfrmNovoEquipamento::controle(const std::string& coluna) const {
  auto it = controles_.find(coluna);
  return it == controles_.end() ? nullptr : it->second;
}

// Reads the type once and applies its flags to the controls. Code 0 skips the read, so the flags
// keep the values of a fresh Ttpequipamento. Values already typed into a control that becomes
// hidden stay in the row.
void TfrmNovoEquipamento::ConfigurarTipoEquipamento(std::int32_t cdtpequipamento) {
  masterdata::Ttpequipamento t;
  if (cdtpequipamento != 0) t.Select(session().cdempresa(), cdtpequipamento);
  for (const Regra& r : regras()) {
    // The flag is looked up by name in the type's metadata, so a new rule needs just a line in
    // regras().
    const persistence::Column* c = t.meta().find(r.flag);
    if (QWidget* w = controle(r.coluna)) mostrarCampo(w, c && t.GetValueString(*c) == "S");
  }
  if (autorizada_) autorizada_->setVisible(t.boautorizada == "S");
  // The contract depends on the company and not on the type, hence its place outside the loop.
  if (QWidget* w = controle("cdcontrato")) mostrarCampo(w, empresa("bocontrato") == "S");
  // The caller's client enters only if the type uses one, the row is being inserted and no client
  // is set, so changing the type does not overwrite a client the person picked.
  if (t.bocliente == "S" && qry_->state() == db::Dataset::State::Insert && nulo(*qry_, "cdcliente"))
    if (const std::int64_t cliente = inteiro(valores_.cdcliente); cliente != 0)
      qry_->field("cdcliente").setInt64(cliente);
}

void TfrmNovoEquipamento::aoMostrar() {
  if (QLabel* pnl = findChild<QLabel*>("pnl")) pnl->setText(QString::fromUtf8("Novo Equipamento"));
}

// Ending the focus makes a line edit emit editingFinished, so a typed code is checked before the
// row is read. A row that is not in edit has nothing to save.
void TfrmNovoEquipamento::actSalvarExecute() {
  if (QWidget* w = focusWidget()) w->clearFocus();
  if (!qry_->editing()) return;
  masterdata::Ttpequipamento t;
  if (!nulo(*qry_, "cdtpequipamento")) t.Select(session().cdempresa(), qry_->field("cdtpequipamento").asInt64());
  // Repeats are looked for unless the type allows them with "S"; a blank serial number is not
  // compared.
  if (t.bonuserieduplicado != "S" && !nulo(*qry_, "nuserie")) {
    // The row's own code is excluded from the search. A null code is sent as 0, because in SQL a
    // comparison with null is never true and would hide every repeat.
    const std::int64_t outro = TGetSQL::getInt(
        "select first 1 cdequipamento from equipamento where cdempresa = :e and nuserie = :s and cdequipamento <> :c",
        {{"e", session().cdempresa()}, {"s", qry_->field("nuserie").asString()},
         {"c", nulo(*qry_, "cdequipamento") ? std::int64_t{0} : qry_->field("cdequipamento").asInt64()}});
    // If equipment 45 already has the serial number, the message names 45 and the method returns
    // with the row still in edit, ready for another number.
    if (outro != 0) {
      session().interaction().inform("Número de série duplicado com o equipamento " + std::to_string(outro) + ".\r" +
                                     "Digite outro número de série ou utilize o código acima.");
      return;
    }
  }
  // Only a DbError becomes this warning; other exceptions go on to the caller.
  try {
    controlador().Salvar(false);
  } catch (const db::DbError&) {
    session().interaction().warn("Houve na inserão do registro no banco de dados.");
  }
}

std::int32_t TfrmNovoEquipamento::equipamento_novo(const std::string& cdcliente, const std::string& nuserie,
                                                   const std::string& cdcor, const std::string& cdmodelo,
                                                   const std::string& cdmarca, const std::string& cdtpequipamento,
                                                   const std::string& nupatrimonio) {
  // The dialog lives on the stack and owns the form, so both are gone on return and the code has
  // to be copied out in a local.
  QDialog janela(QApplication::activeWindow());
  janela.setObjectName("dlgnovoequipamento");
  janela.setWindowTitle("Novo Equipamento");
  auto* l = new QVBoxLayout(&janela);
  l->setContentsMargins(0, 0, 0, 0);
  // Valores is filled by position and its members are all strings, so a swapped pair would compile
  // unnoticed; the order must follow the struct.
  auto* form = new TfrmNovoEquipamento(&janela, {cdcliente, nuserie, cdcor, cdmodelo, cdmarca, cdtpequipamento,
                                                 nupatrimonio});
  l->addWidget(form);
  form->ocuparJanela(&janela);
  std::int32_t codigo = 0;
  // The key may arrive as a 64-bit or a 32-bit integer; either is brought to 32 bits. Accepting
  // here is what closes the dialog after a save.
  form->abrirParaCadastro(0, "nmequipamento", [&codigo, &janela](const core::Value& chave) {
    if (const auto* v = std::get_if<std::int64_t>(&chave)) codigo = static_cast<std::int32_t>(*v);
    if (const auto* v = std::get_if<std::int32_t>(&chave)) codigo = *v;
    janela.accept();
  });
  if (QAction* cancelar = form->acao("actcancelar"))
    QObject::connect(cancelar, &QAction::triggered, &janela, [&janela, form] {
      // The dialog closes only if the row has left edit; otherwise it stays open with what was
      // typed.
      if (!form->qry().editing()) janela.reject();
    });
  // Covers closing by the window frame as well, where the new row may still be in edit and has to
  // be cancelled before the form is destroyed.
  if (ui::view::executarDialogo(janela) != QDialog::Accepted) {
    ui::view::acao(form, [form] {
      if (form->qry().editing()) form->controlador().Cancelar(false);
    });
    return 0;
  }
  return codigo;
}

// Needs the row in edit, since the new code is written to it at the end. A column outside the word
// list is ignored.
void TfrmNovoEquipamento::NovoRegistro(const std::string& coluna) {
  if (!qry_->editing()) return;
  // The word each table's quick insert is titled with.
  static const std::map<std::string, std::string> kPalavras = {
      {"cdtpequipamento", "tipo equipamento"}, {"cdmarca", "marca"},         {"cdmodelo", "modelo"},
      {"cdcor", "cor"},                         {"cdtpvoltagem", "tipo voltagem"}, {"cdtpequipamento2", "tipo equipamento 2"}};
  const auto p = kPalavras.find(coluna);
  if (p == kPalavras.end()) return;
  // Dropping the two letters "cd" leaves the table name: "cdtpequipamento2" becomes
  // "tpequipamento2".
  const std::string tabela = coluna.substr(2);
  std::string codigo;
  if (!ui::view::NovoRegistroTabela(tabela, app::TXStr::Maiuscula(p->second), "", codigo, false, false) ||
      core::trimBlanks(codigo).empty())
    return;
  // The table's shared data source is refreshed before the column is set, so the box can find the
  // new row when the code arrives.
  if (persistence::hasDtmmain()) persistence::dtmmain().RetornarDataSourceTabela(tabela).refresh();
  qry_->field(coluna).setInt64(core::parseInt64(codigo));
}

}  // namespace orvane::services::view
