/*
 * Shows and edits one employee row in a tabbed window, with every editor bound to the single query
 * qry_. The constructor builds the menu, header and record controller, opens the query without an
 * employee, hooks the dataset's events and then creates the editors. Checks and defaults run
 * inside those events; saving goes through actSalvarExecute. The window borrows the municipality
 * dataset from dtmmain() and narrows it by state while editing, so saving, cancelling and closing
 * have to lift that filter. registerEmployeeForms makes the window, its search and its opener
 * known to the application; the opener finds the window through ativo().
 */
#include "masterdata/company/view/funcionario.h"
#include "ui/record/view/form_registro.h"
#include "ui/record/view/campos_valor.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

#include "session/classe/abertura.h"
#include "session/classe/catalogo.h"
#include "session/view/formularios.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "masterdata/company/controller/funcionario.h"
#include "masterdata/company/model/funcionario.h"
#include "masterdata/customers/view/form_pessoa.h"
#include "persistence/model/main.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/widgets/editors.h"
#include "platform/widgets/widgetsurface.h"
#include "ui/dialogs/view/arquivo.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/dialogs/view/dlttabela.h"
#include "ui/record/classe/registro.h"
#include "ui/record/classe/servicos_contabeis.h"
#include "ui/search/controller/pesquisas.h"
#include "ui/search/view/localizar_funcionario.h"

namespace orvane::masterdata::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using namespace pessoa;
using namespace ui::view::registro;
using persistence::session;

namespace {

// Also true for a closed dataset and for a column the result lacks, so a caller may ask before
// touching field(). Text made only of blanks counts as null: "   " trims to empty.
bool nulo(const db::Dataset& ds, const char* campo) {
  // A row being inserted into an empty result counts as a row.
  if (!ds.active() || (ds.isEmpty() && !ds.editing()) || !ds.hasField(campo)) return true;
  const db::Field f = ds.field(campo);
  return f.isNull() || core::trimBlanks(f.asString()).empty();
}

// The employee's detail tables under "Opções", in the menu's order.
const std::pair<const char*, const char*> kDetalhes[] = {
    {"Atestado Médico", "atestadomedico"},
    {"Aviso Trabalhado", "avisotrabalhado"},
    {"Convênio", "funcionariotpconvenio"},
    {"Contribuição Sindical", "contribuicaosindical"},
    {"Curso", "funcionariocurso"},
    {"Dados Bancários", "funcionariobancario"},
    {"Dependente", "itfuncionariodependente"},
    {"Exame Periódico", "exameperiodico"},
    {"Férias", "funcionarioferias"},
    {"Histórico de Cargo", "itfuncionariofuncao"},
    {"Histórico de Salário", "itfuncionariosalario"},
    {"Período de Contrato", "periodocontrato"},
};

}  // namespace

// Hands out a reference to the static pointer, so that the constructor and destructor can assign
// through it. It is null while no window is registered.
TfrmFuncionario*& TfrmFuncionario::ativo() {
  static TfrmFuncionario* f = nullptr;
  return f;
}

TfrmFuncionario::TfrmFuncionario(QWidget* owner) : RecordFormWindow(owner, "frmfuncionario", "Funcionário") {
  db::Connection& con = session().confire();
  qry_ = std::make_unique<db::Query>(con);
  // The left join keeps an employee without a cost centre in the result; the name column is then
  // null.
  qry_->setSql(
      "SELECT F.*, C.NMCNTCUSTO FROM FUNCIONARIO F LEFT JOIN CNTCUSTO C ON C.CDEMPRESA=F.CDEMPRESA AND "
      "C.CDCNTCUSTO=F.CDCNTCUSTO WHERE F.CDEMPRESA=:CDEMPRESA AND F.CDFUNCIONARIO=:CDFUNCIONARIO");
  // The select reads two tables, so the one to be written has to be named.
  qry_->setUpdateTable("funcionario");

  std::vector<Opcao> entradas;
  entradas.push_back({"Alterar Código", "actalterarcodigo", [this] { AlterarCodigo(); }});
  entradas.push_back({"Arquivo(s)", "actarquivo", [this] {
                        // codigo() gives 0 when no stored row is on screen, and then no dialog
                        // opens.
                        if (const std::int64_t c = codigo())
                          ui::view::Tfrmdlgarquivo::Executar("funcionario", core::formatInt(c), "arquivo");
                      }});
  for (auto [texto, tabela] : kDetalhes)
    entradas.push_back({texto, std::string("act") + tabela, [this, t = std::string(tabela)] {
                          // Read when the entry is chosen, not when the menu is built, so it
                          // follows the employee shown at that moment.
                          const std::int64_t c = codigo();
                          if (c == 0) return;
                          ui::TRecTabela r;
                          r.iniciar();
                          r.nmtabela = t;
                          r.codigo = c;
                          r.nmcodigo = "cdfuncionario";
                          ui::view::Tfrmdlttabela::Abrir_dlg_Tabela(r);
                        }});
  criarOpcoes(entradas);
  // A table this database does not have yet leaves its entry disabled for good.
  for (auto [texto, tabela] : kDetalhes) {
    // Tables found here are kept in detalhes_, the list the deletion step walks. One that is
    // missing never reaches a delete statement.
    if (tabelaExiste(tabela)) {
      detalhes_.emplace_back(tabela);
      continue;
    }
    // The action is looked up by the name given to its entry above: "act" plus "funcionariocurso"
    // is "actfuncionariocurso". Both places must build the name alike.
    if (QAction* a = acao(std::string("act") + tabela)) {
      a->setProperty("tag", 0);
      a->setEnabled(false);
    }
  }

  const Cabecalho cab = criarCabecalho("Funcionário");
  {
    auto* l = new QLabel("Nome", this);
    QWidget* nome = campo(*qry_, "nmfuncionario", this);
    l->setBuddy(nome);
    cab.grade->addWidget(l, 1, 2);
    cab.grade->addWidget(nome, 1, 3, 1, 3);
  }
  pgc_ = criarPaginas();

  ui::TRegistro& reg = criarControlador("funcionario", "Funcionário", "o", *qry_);
  // "Imprimir" (Ctrl+I): the user's reports of the employee shown.
  menuImprimir(this, barraRegistro(), *qry_, "funcionario", {}, acao("actfechar"));
  qry_->setParam("CDEMPRESA", session().cdempresa());
  // -1 stands for no employee: the query opens to supply its columns to the editors, and a real
  // code comes later through RegistroAbrir.
  qry_->setParam("CDFUNCIONARIO", std::int64_t{-1});
  qry_->open();
  qry_->setDisplayName("nmfuncionario", "Nome");
  reg.setSchemaAdapter({qry_.get()});
  // A deleted employee takes the rows of the detail tables along, in the same transaction.
  qry_->beforeDelete = [this](db::Dataset& ds) { excluido_ = ds.field("cdfuncionario").asInt64(); };
  // excluido_ was filled by beforeDelete, so this step does not depend on the row still being
  // current. Table names cannot be bound as parameters and are joined into the text; they come
  // only from kDetalhes. Company and code are bound.
  reg.setPassoExclusao([this](db::Transaction& tr) {
    for (const std::string& tabela : detalhes_)
      tr.execute("delete from " + tabela + " where cdempresa=:e and cdfuncionario=:c",
                 {{"e", session().cdempresa()}, {"c", excluido_}});
  });

  // NewRecord works with a local copy of the controller's codigoinsercao, which is written back
  // afterwards so that the controller sees what became of it.
  qry_->onNewRecord = [this](db::Dataset& ds) {
    std::int64_t pendente = controlador().codigoinsercao;
    ui::TRegistro::NewRecord("funcionario", "Funcionário", "cd", &tela(), "edtcodigo", ds, pendente, "nmfuncionario");
    controlador().codigoinsercao = pendente;
    // The admission date starts as the server's day, not the workstation's.
    ds.field("dtadmissao").setDate(core::Date(session().serverTimestamp()));
    // A status code of 0 or less means there is no default, and the column is left as it is.
    if (const std::int64_t st = persistence::XRegistro::Codigo_status_novo("funcionario"); st > 0)
      ds.field("cdstfuncionario").setInt64(st);
  };
  qry_->beforePost = [this](db::Dataset& ds) {
    // The callback lets the check bring a page to the front, since the field it objects to may sit
    // on a hidden tab. It runs before set_update, so a row rejected by an exception is not touched
    // by that call.
    TControllerFuncionario::ConsistirAntesDePostar(ds, [this](const std::string& pagina) { mostrarPagina(pagina); });
    ui::TRegistro::set_update(ds);
  };
  // The phone masks depend on the row's state, so they are worked out again both on moving to
  // another row and, below, on a change of cduf.
  qry_->afterScroll = [this](db::Dataset&) { mascarasFone(); };
  qry_->onChange("cduf", [this](db::Field&) { mascarasFone(); });
  qry_->onValidate("dtnascimento", [](db::Field& c) { ui::TRegistro::consistir_data_nascimento(c); });
  for (const char* fone : {"nufone1", "nufone2", "nufone3", "nufax"})
    qry_->onValidate(fone, [](db::Field& c) { ui::TRegistro::check_numero_telefone(c); });
  qry_->onValidate("nucep", [this](db::Field& c) {
    // A blank CEP is accepted without a lookup. For a filled one, the municipalities are narrowed
    // only if ConsistirCep returns true, using cduf as it stands after that call.
    if (c.isNull() || core::trimBlanks(c.asString()).empty()) return;
    if (persistence::XRegistro::ConsistirCep(*qry_, "")) filtrarMunicipios(true);
  });
  qry_->onValidate("nucntcusto", [this](db::Field& c) {
    // Clearing the number also clears the code and name; otherwise the row would still point to
    // the former cost centre. Fields already null are not set again.
    if (c.isNull() || core::trimBlanks(c.asString()).empty()) {
      for (const char* f : {"cdcntcusto", "nmcntcusto"})
        if (!qry_->field(f).isNull()) qry_->field(f).setNull();
      return;
    }
    ui::ValidarNucntcusto(*qry_, "", true, true);
  });
  // Must come before the findChild calls below, which look for the editors created here.
  criarCampos();
  ligarAcoes([this] { actSalvarExecute(); });
  // Qt runs slots in the order they were connected, so this one tests editing() after any
  // connected earlier. If no edit has begun, the list stays as it was.
  connect(acao("actnovo"), &QAction::triggered, this, [this] {
    if (qry_->editing()) filtrarMunicipios(true);
  });
  connect(acao("actcancelar"), &QAction::triggered, this, [this] {
    // A row still being edited after the cancel action keeps its narrowed list.
    if (!qry_->editing()) filtrarMunicipios(false);
  });
  registrarUso(this);
  aoEvento(edtcodigo(), [this](QEvent* e) {
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F12)
      ui::TRegistro::ExibirInformacaoRegistro(*qry_, 123, "funcionario");
    return false;
  });
  // Leaving the state while editing: the municipalities of that state.
  if (auto* w = findChild<QWidget*>("cduf"))
    aoEvento(w, [this](QEvent* e) {
      if (e->type() == QEvent::FocusOut && qry_->editing()) filtrarMunicipios(true);
      return false;
    });
  // Entering a list reads it again; the focus coming back from the list itself
  // is no entering (the row just chosen there is not the box's current one yet).
  for (auto [nome, tabela] : {std::pair{"cdstfuncionario", "stfuncionario"}, std::pair{"cdfuncao", "funcao"},
                              std::pair{"cdsetor", "setor"}, std::pair{"cdturno", "turno"},
                              std::pair{"cdturma", "turma"}, std::pair{"cdescolaridade", "escolaridade"},
                              std::pair{"cdlocaltrabalho", "localtrabalho"}, std::pair{"cdsupervisor", "funcionario"},
                              std::pair{"cdusuario", "usuario"}, std::pair{"cdequipamento", "equipamento"},
                              std::pair{"cdtpcnh", "tpcnh"}})
    if (auto* w = findChild<QComboBox*>(nome)) {
      const std::string t = tabela;
      aoEvento(w, [t](QEvent* e) {
        // The table test stands last, so it is made only for a real entry into the box.
        if (e->type() == QEvent::FocusIn && static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason &&
            tabelaExiste(t)) {
          // A failed reload is dropped and the event goes on: Qt does not support exceptions
          // leaving an event handler.
          try {
            persistence::dtmmain().RetornarDataSourceTabela(t);
          } catch (const std::exception&) {
          }
        }
        return false;
      });
    }
  // An editable combo box has a line edit of its own as a child; those are passed over. Only
  // widgets that exist by now are reached, so this follows criarCampos.
  for (QWidget* w : findChildren<QWidget*>())
    if (qobject_cast<QLineEdit*>(w) && !qobject_cast<QComboBox*>(w->parentWidget())) widgets::installFocusColors(w);
  concluir();
  // The first window keeps the place; a second one opened beside it does not take over.
  if (!ativo()) ativo() = this;
}

// The municipality dataset outlives this window, so a filter left on would narrow it for its other
// users. The pointer is cleared only by the window that holds it, so closing a second one leaves
// the first registered.
TfrmFuncionario::~TfrmFuncionario() {
  filtrarMunicipios(false);
  if (ativo() == this) ativo() = nullptr;
}

// The code of the stored row on screen, or 0 when there is none. It is also 0 during an edit,
// which keeps the menu entries from acting on a row not yet saved. The field is read only after
// the tests for a row.
std::int64_t TfrmFuncionario::codigo() const {
  if (!qry_->active() || qry_->isEmpty() || qry_->editing() || qry_->field("cdfuncionario").isNull()) return 0;
  return qry_->field("cdfuncionario").asInt64();
}

bool TfrmFuncionario::Abrir(std::int64_t codigo) { return controlador().RegistroAbrir(codigo); }

void TfrmFuncionario::AlterarCodigo() {
  const std::int64_t atual = codigo();
  if (atual == 0) return;
  core::Interaction& p = session().interaction();
  const auto texto = p.askText("Alterar código", "Digite o novo código", false);
  // No answer means the question was cancelled, and nothing changes.
  if (!texto) return;
  const std::int64_t novo = TControllerFuncionario::CodigoNovo(*texto);
  // The query still shows the row under its former code, so after a change from 12 to 40 the form
  // opens 40 afresh.
  if (TModelFuncionario::AlterarCodigo(atual, novo)) {
    p.inform("Código alterado.");
    Abrir(novo);
  }
}

void TfrmFuncionario::actSalvarExecute() {
  if (qry_->editing()) {
    // Taking the focus away lets an editor that commits on leaving pass its text to the row before
    // the name is checked.
    if (QWidget* w = focusWidget()) w->clearFocus();
    try {
      // A missing or blank name is passed as "", so the check deals with one form of emptiness.
      TControllerFuncionario::ConsistirNome(nulo(*qry_, "nmfuncionario") ? "" : qry_->field("nmfuncionario").asString());
    } catch (const core::ValidationError&) {
      // The cursor goes to the name first, then the exception travels on to the caller, and Salvar
      // is not reached.
      if (tela().has("nmfuncionario")) tela().setFocus("nmfuncionario");
      throw;
    }
  }
  // When Salvar returns false the filter stays, as the edit may still be open.
  if (!controlador().Salvar(true)) return;
  filtrarMunicipios(false);
}

void TfrmFuncionario::aoMostrar() {
  aplicarOpcoes();
  if (QLabel* pnl = findChild<QLabel*>("pnl")) pnl->setText(QString::fromUtf8("Funcionário"));
}

// Pages are addressed by their caption, so these texts must match the ones given to addTab in
// criarCampos.
void TfrmFuncionario::aplicarOpcoes() {
  paginaVisivel("Ordem Serviço", opcaoSim("boordserv"));
  paginaVisivel("Produção", opcaoSim("boordproducao"));
  mostrarCampo(findChild<QWidget*>("nucntcusto"), opcaoSim("bocntcusto"));
  mostrarCampo(findChild<QWidget*>("nmcntcusto"), opcaoSim("bocntcusto"));
}

// Narrows the shared municipality list to the row's state, or lifts the filter when given false.
// Without an open dataset it does nothing. A row with no state passes 0.
void TfrmFuncionario::filtrarMunicipios(bool filtrar) {
  if (!municipios_ || !municipios_->active()) return;
  if (!filtrar) {
    municipios_->setFiltered(false);
    return;
  }
  persistence::Tdtmmain::Municipio_Filtro_(nulo(*qry_, "cduf") ? 0 : qry_->field("cduf").asInt64(), *municipios_);
}

void TfrmFuncionario::mascarasFone() {
  const std::int32_t uf = nulo(*qry_, "cduf") ? 0 : qry_->field("cduf").asInteger();
  // The mask's length picks the format: (00)0000-0000 has 13 characters and (00)00000-0000 has 14,
  // so anything above 13 selects the longer one. All four numbers follow the state's mask.
  const bool nove = TControllerFuncionario::MascaraFone(uf).size() > 13;
  for (const char* fone : {"nufone1", "nufone2", "nufone3", "nufax"}) ui::view::registro::mascaraFone(this, fone, nove);
}

// Builds the pages in tab order. Each Grade places caption and editor pairs through par(), and its
// dono is the parent of the editors in that group. Object names matter, because the constructor
// and aplicarOpcoes find editors by column name.
void TfrmFuncionario::criarCampos() {
  db::Dataset& ds = *qry_;

  auto* cadastro = new QWidget(pgc_);
  cadastro->setObjectName("tbscadastro");
  auto* cl = new QGridLayout(cadastro);
  Grade en = grupo("Endereço", "gbxendereco", cadastro);
  en.par("CEP", mascaraCep(ds, "nucep", en.dono));
  en.par("Endereço", campo(ds, "dsendereco", en.dono));
  en.par("Número", campo(ds, "dsnumero", en.dono));
  en.par("Complemento", campo(ds, "dscomplemento", en.dono));
  en.par("Bairro", campo(ds, "nmbairro", en.dono));
  en.par("Cx Postal", campo(ds, "nucxpostal", en.dono));
  en.par("UF", lookup(ds, "cduf", "uf", en.dono, "sguf"));
  en.par("Cidade", cidadeDoEstado(ds, "cduf", lookup(ds, "cdmunicipio", "municipio", en.dono)));
  en.par("Fone", mascaraFone(ds, "nufone1", en.dono));
  en.par("Fone", mascaraFone(ds, "nufone2", en.dono));
  en.par("Fone", mascaraFone(ds, "nufone3", en.dono));
  en.par("Fax", mascaraFone(ds, "nufax", en.dono));
  en.par("País", lookup(ds, "cdpais", "pais", en.dono));

  Grade dp = grupo("Dados Pessoal", "gbxdadospessoal", cadastro);
  dp.par("CPF", mascaraCpf(ds, "nucpf", dp.dono));
  dp.par("INSS", campo(ds, "nuinss", dp.dono));
  dp.par("Mãe", campo(ds, "nmmae", dp.dono));
  dp.par("Pai", campo(ds, "nmpai", dp.dono));
  dp.par("Conjuge", campo(ds, "nmconjuge", dp.dono));
  // The first text of each pair is the value kept in the row, the second is what the list shows.
  dp.par("Sexo", escolha(ds, "cdsexo", {{"M", "MASCULINO"}, {"F", "FEMININO"}, {"I", "INDETERMINADO"}}, dp.dono));
  dp.par("Estado Civil",
         escolha(ds, "cdestcivil",
                 {{"S", "SOLTEIRO"}, {"C", "CASADO"}, {"D", "DIVORCIADO"}, {"V", "VIÚVO"}, {"A", "AMASIADO"}}, dp.dono));
  dp.par("Identidade", campo(ds, "nuidentid", dp.dono));
  dp.par("Dt Nasc.", dataEdit(ds, "dtnascimento", dp.dono));
  dp.par("Tit. Eleit.", campo(ds, "nutituloeleitor", dp.dono));
  dp.par("Crachá", campo(ds, "nucracha", dp.dono));
  dp.par("Cart. Trab.", campo(ds, "nucarteiratrabalho", dp.dono));
  dp.par("Tipo CNH", lookup(ds, "cdtpcnh", "tpcnh", dp.dono));
  dp.par("CNH", campo(ds, "nucnh", dp.dono));
  dp.par("Validade", dataEdit(ds, "dtvalidadecnh", dp.dono));

  Grade ou = grupo("Outros", "gbxoutros", cadastro);
  ou.par("Site", campo(ds, "homepage", ou.dono, false));
  ou.par("e-mail", campo(ds, "email", ou.dono, false));
  ou.par("Status", lookup(ds, "cdstfuncionario", "stfuncionario", ou.dono));
  ou.par("Função", lookup(ds, "cdfuncao", "funcao", ou.dono));
  ou.par("Usuário", lookup(ds, "cdusuario", "usuario", ou.dono));
  ou.par("Escolarid.", lookup(ds, "cdescolaridade", "escolaridade", ou.dono));
  ou.par("Turno", lookup(ds, "cdturno", "turno", ou.dono));
  ou.par("Setor", lookup(ds, "cdsetor", "setor", ou.dono));
  ou.par("Turma", lookup(ds, "cdturma", "turma", ou.dono));
  ou.par("Nº Livro", campo(ds, "nulivro", ou.dono));
  ou.par("Nº Pág.", campo(ds, "nupagina", ou.dono));
  ou.par("Cód. CBO", campo(ds, "cdcbo", ou.dono));
  // A supervisor is an employee too, so this list reads the same table the form edits.
  ou.par("Supervisor", lookup(ds, "cdsupervisor", "funcionario", ou.dono, {}, "cdsupervisor"));
  ou.par("", marca(ds, "boinsalubridade", "Recebe Insalubridade", ou.dono));

  Grade ca = grupo("Cadastro", "gbxcadastro", cadastro);
  ca.par("Admissão", dataEdit(ds, "dtadmissao", ca.dono));
  ca.par("Demissão", dataEdit(ds, "dtdemissao", ca.dono));
  ca.par("Salario Fixo", valor(ds, "vlsalario", ca.dono));
  ca.par("% Comissão", valor(ds, "prcomissao", ca.dono));
  ca.par("Local Trab.", lookup(ds, "cdlocaltrabalho", "localtrabalho", ca.dono));
  ca.par("Sal. Hora", valor(ds, "vlsalariohora", ca.dono));
  {
    auto* e = new widgets::DbButtonEdit(ds, "nucntcusto", ca.dono);
    // This editor is created directly, so its name is set by hand; aplicarOpcoes needs it to show
    // or hide the field.
    e->setObjectName("nucntcusto");
    ca.par("Centro Custo", e);
    auto buscar = [this] {
      ui::view::acao(this, [this] {
        // The search writes its choice into the row, so it opens only during an edit.
        if (qry_->editing()) ui::TRegistro::ButtonEdit(*qry_, "cntcusto", "nucntcusto", false);
      });
    };
    connect(e, &widgets::DbButtonEdit::searchRequested, this, buscar);
    auto* n = new widgets::DbEdit(ds, "nmcntcusto", ca.dono);
    n->setObjectName("nmcntcusto");
    // The name comes from the joined table and follows the number typed beside it, so it is
    // neither typed in nor reached by the keyboard.
    n->setReadOnly(true);
    n->setFocusPolicy(Qt::NoFocus);
    n->setProperty("tag", 98);
    ca.par("", n);
  }
  Grade vt = grupo("Vale Transporte", "gbxvaletransporte", cadastro);
  vt.par("Quantid.", campo(ds, "qtvaletransporte", vt.dono));
  vt.par("Vale", valor(ds, "vlvaletransporte", vt.dono));

  cl->addWidget(en.dono, 0, 0);
  cl->addWidget(dp.dono, 0, 1);
  cl->addWidget(ou.dono, 1, 0);
  cl->addWidget(ca.dono, 1, 1);
  cl->addWidget(vt.dono, 2, 1);
  // Row 3 is empty and takes the spare height, which keeps the groups together at the top.
  cl->setRowStretch(3, 1);
  pgc_->addTab(cadastro, "Cadastro");

  auto* obs = new QWidget(pgc_);
  obs->setObjectName("tbsobservacao");
  (new QVBoxLayout(obs))->addWidget(memo(ds, "dsobservacao", obs));
  pgc_->addTab(obs, QString::fromUtf8("Observação"));

  auto* os = new QWidget(pgc_);
  os->setObjectName("tbsordemservico");
  auto* ol = new QGridLayout(os);
  Grade cx = grupo("Caixa Trabalho", "gbxcaixatrabalho", os);
  cx.par("", marca(ds, "boworkboxordserv", "Ordem Serviço", cx.dono));
  cx.par("", marca(ds, "boworkboxresponsavel", "Responsável", cx.dono));
  cx.par("", marca(ds, "boworkboxgerente", "Gerente", cx.dono));
  Grade co = grupo("Comissão", "gbxcomissao", os);
  for (auto [papel, prefixo] : {std::pair{"Vendedor", "prcomissaovendedor"}, std::pair{"Atendente", "prcomissaoatendente"},
                                std::pair{"Técnico", "prcomissaotecnico"}}) {
    auto* l = new QLabel(QString::fromUtf8(papel), co.dono);
    // The role's caption spans six columns, the width of the three caption and editor pairs
    // beneath it.
    co.g->addWidget(l, co.linha, 0, 1, 6);
    ++co.linha;
    co.col = 0;
    // The role's prefix is itself the first column; the others add a suffix. "prcomissaovendedor"
    // gives prcomissaovendedor, prcomissaovendedorproduto and prcomissaovendedorservico.
    const std::string p = prefixo;
    co.par("Comissão", campo(ds, p.c_str(), co.dono));
    co.par("Produto", campo(ds, (p + "produto").c_str(), co.dono));
    co.par("Serviço", campo(ds, (p + "servico").c_str(), co.dono));
    // If the third pair left its line unfinished, move to a new one so the next caption does not
    // land on it. With col already 0 the move has been made, and a second would leave a blank
    // line.
    if (co.col != 0) {
      ++co.linha;
      co.col = 0;
    }
  }
  ol->addWidget(cx.dono, 0, 0);
  ol->addWidget(co.dono, 0, 1);
  ol->setRowStretch(1, 1);
  pgc_->addTab(os, QString::fromUtf8("Ordem Serviço"));

  auto* pr = new QWidget(pgc_);
  pr->setObjectName("tbsproducao");
  auto* pl = new QGridLayout(pr);
  // Here the grid lies on the page itself, without a group box.
  Grade pg{pl, pr};
  pg.par("Equipamento", lookup(ds, "cdequipamento", "equipamento", pr));
  pl->setRowStretch(pg.linha + 1, 1);
  pgc_->addTab(pr, QString::fromUtf8("Produção"));

  if (tabelaExiste("municipio")) {
    try {
      // Only the address is kept; the dataset belongs to dtmmain(). If loading fails the pointer
      // is null and filtrarMunicipios does nothing.
      municipios_ = &persistence::dtmmain().RetornarDataSourceTabela("municipio");
    } catch (const std::exception&) {
      municipios_ = nullptr;
    }
  }
  // Needs the pages and the cost-centre editors in place. The first page is selected afterwards,
  // whatever hiding pages did to the current one.
  aplicarOpcoes();
  pgc_->setCurrentIndex(0);
}

void registerEmployeeForms() {
  app::view::registerModuleForm("actfuncionario", [](QWidget* owner) -> QWidget* { return new TfrmFuncionario(owner); });
  ui::registrarPesquisaTabela("funcionario", [] { return ui::view::LocalizarFuncionario(); });
  // The opener acts on the window held by ativo(); with none open the call has no effect.
  app::registerOpener("funcionario", [](std::int64_t codigo) {
    if (TfrmFuncionario* f = TfrmFuncionario::ativo()) f->controlador().RegistroAbrir(codigo);
  });
}

}  // namespace orvane::masterdata::view
