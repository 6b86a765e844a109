/*
 * Builds the customer window, keeps its parts in step with the row on screen, and registers forms,
 * searches and openers with the application. The constructor wires queries, options, header,
 * controllers, fields and listeners in that order, since later steps use what earlier ones made.
 * qry_ holds the customer and is master of three detail queries; the history page has two queries
 * of its own, filled by SetQuery. Moving to another row runs afterScroll, which refreshes header,
 * phone masks, history, credit and type-dependent actions. Members such as consultaAtiva_ and
 * tipoCampanha_ carry the choices from one refresh to the next.
 */
#include "masterdata/customers/view/cliente.h"
#include "ui/record/view/campos_valor.h"
#include "ui/record/view/form_registro.h"
#include "masterdata/customers/view/consulta_cliente.h"

#include "masterdata/reference/model/tabelas.h"
#include "masterdata/reference/orm/salariominimo.h"
#include "masterdata/suppliers/view/fornecedor.h"

#include <algorithm>
#include <optional>

#include <QAbstractItemView>
#include <QApplication>
#include <QAction>
#include <QFormLayout>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QFocusEvent>
#include <QEvent>
#include <QSplitter>
#include <QVBoxLayout>

#include "session/classe/abertura.h"
#include "session/classe/catalogo.h"
#include "session/classe/permissao.h"
#include "session/rotina/strings.h"
#include "session/view/dialogos.h"
#include "session/view/formularios.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "masterdata/customers/controller/cadastro_cliente.h"
#include "masterdata/customers/controller/consulta_cliente.h"
#include "masterdata/customers/controller/relatorio_cliente.h"
#include "masterdata/customers/controller/validar_pessoa.h"
#include "masterdata/customers/model/cliente.h"
#include "masterdata/customers/model/codigo_cliente.h"
#include "masterdata/customers/model/itproprietario.h"
#include "masterdata/customers/orm/cliente.h"
#include "masterdata/answers/view/tpresposta.h"
#include "masterdata/company/view/empresa.h"
#include "masterdata/carriers/view/transportadora.h"
#include "masterdata/payment/view/condpagto.h"
#include "masterdata/reference/view/uf.h"
#include "masterdata/representatives/view/representante.h"
#include "masterdata/customers/view/dialogos_cliente.h"
#include "masterdata/customers/view/form_pessoa.h"
#include "masterdata/customers/view/funcoes_catalogo.h"
#include "masterdata/customers/view/novo_pessoa.h"
#include "masterdata/lookups/classe/consulta_cnpj.h"
#include "masterdata/suppliers/model/fornecedor.h"
#include "persistence/classe/gerar.h"
#include "persistence/model/main.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/datasetmodel.h"
#include "platform/widgets/editors.h"
#include "platform/widgets/secretedit.h"
#include "platform/widgets/widgetsurface.h"
#include "ui/dialogs/view/arquivo.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/dialogs/view/dlttabela.h"
#include "ui/record/classe/lista_codigos.h"
#include "ui/record/classe/registro.h"
#include "ui/record/controller/cxgrid.h"
#include "ui/record/controller/form.h"
#include "ui/record/view/exportar.h"
#include "ui/record/view/frm.h"
#include "ui/search/controller/pesquisas.h"
#include "ui/search/view/localizar_cliente.h"
#include "ui/search/view/localizar_produto.h"
#include "reports/runner/classe/imp_repor.h"

namespace orvane::masterdata::view {

namespace db = platform::db;
namespace widgets = platform::widgets;

using namespace pessoa;
using namespace ui::view::registro;

namespace {

// A name shown beside its code: it follows the current row and every change
// of the name field.
QLabel* nomeAoLado(db::Dataset& ds, const char* campo, QWidget* pai, std::vector<int>& ouvintes) {
  auto* l = new QLabel(pai);
  l->setObjectName(QString::fromUtf8(campo));
  l->setMinimumWidth(160);
  // The lambda outlives this call, so it holds its own copy of the name.
  const std::string nome = campo;
  auto mostrar = [l, &ds, nome] {
    // A first row being inserted counts as a row here even if the dataset still reports itself
    // empty, hence the test for editing. When a test fails the label is cleared, so the name of
    // the previous customer does not stay on screen.
    const bool tem = ds.active() && (!ds.isEmpty() || ds.editing()) && ds.hasField(nome) && !ds.field(nome).isNull();
    l->setText(tem ? QString::fromStdString(ds.field(nome).asString()) : QString());
  };
  db::Dataset::Listener o;
  o.afterScroll = mostrar;
  o.changed = mostrar;
  ouvintes.push_back(ds.addListener(std::move(o)));
  // A field callback needs a field to attach to, so it is set just when the dataset is open and
  // has the column. This is why the window opens its queries before it builds its boxes.
  if (ds.active() && ds.hasField(nome)) ds.onChange(nome, [mostrar](db::Field&) { mostrar(); });
  // The row on screen at creation raises no event, so the label is filled once by hand.
  mostrar();
  return l;
}

// Runs `fazer` on a double click of the widget.
class DuploClique : public QObject {
 public:
  // The widget is the parent and deletes the filter with itself; callers create it with new and
  // keep no pointer.
  DuploClique(QWidget* w, std::function<void()> fazer) : QObject(w), fazer_(std::move(fazer)) {
    w->installEventFilter(this);
  }
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::MouseButtonDblClick) {
      ui::view::acao(static_cast<QWidget*>(o)->window(), fazer_);
      // True consumes the double click, so the widget does not handle it a second time.
      return true;
    }
    return QObject::eventFilter(o, e);
  }

 private:
  std::function<void()> fazer_;
};

// The customer's record query with the names of its codes. Tables this
// database does not have yet give an empty name.
std::string sqlCliente() {
  struct Nome {
    const char* tabela;
    const char* alias;
    const char* coluna;  // column of the customer holding the code
    const char* como;    // name column of the query
  };
  // "municipio" and "produto" appear twice because the customer holds two codes of each. The
  // aliases (MU and MC, PR and PM) keep the joins apart, and the last entry gives each name a
  // column of its own.
  static const Nome nomes[] = {
      {"contrato", "CT", "cdcontrato", "NMCONTRATO"},
      {"representante", "RP", "cdrepresentante", "NMREPRESENTANTE"},
      {"funcionario", "FU", "cdfuncionariovendedor", "NMFUNCIONARIO"},
      {"municipio", "MU", "cdmunicipio", "NMMUNICIPIO"},
      {"municipio", "MC", "cdmunicipiocbrnc", "NMMUNICIPIOCBRNC"},
      {"tpcliente", "TC", "cdtpcliente", "NMTPCLIENTE"},
      {"tpclientemensalidade", "TM", "cdtpclientemensalidade", "NMTPCLIENTEMENSALIDADE"},
      {"rmatividade", "RA", "cdrmatividade", "NMRMATIVIDADE"},
      {"cntcusto", "CC", "cdcntcusto", "NMCNTCUSTO"},
      {"plconta", "PC", "cdplconta", "NMPLCONTA"},
      {"conta", "CO", "cdconta", "NMCONTA"},
      {"produto", "PR", "cdproduto", "NMPRODUTO"},
      {"tpag", "TP", "cdtpag", "NMTPAG"},
      {"produto", "PM", "cdprodutomensalidade", "NMPRODUTOMENSALIDADE"},
  };
  std::string colunas = "C.*";
  std::string juncoes;
  const auto& tabelas = persistence::session().tabelas();
  for (const Nome& n : nomes) {
    const std::string t = n.tabela;
    // The column is still delivered, as a null under the same name: without "contrato" the text
    // gains ", CAST(NULL AS VARCHAR(100)) AS NMCONTRATO". Boxes and labels bound to the name then
    // find their field in every database.
    if (!tabelaExiste(t)) {
      colunas += std::string(", CAST(NULL AS VARCHAR(100)) AS ") + n.como;
      continue;
    }
    colunas += std::string(", ") + n.alias + ".NM" + core::upperAscii(t) + " AS " + n.como;
    // The joined side is keyed by its table's name and the customer's side by `coluna`, which may
    // differ: FU.CDFUNCIONARIO=C.CDFUNCIONARIOVENDEDOR. The join is a left one, so a customer
    // without the code is still found.
    juncoes += " LEFT JOIN " + core::upperAscii(t) + " " + n.alias + " ON " + n.alias + ".CD" + core::upperAscii(t) +
               "=C." + core::upperAscii(n.coluna);
    // The name tables kept per company match the customer's company too
    // (states of payment and municipalities are shared).
    if (t != "tpag" && t != "municipio" && tabelas.boempresa(t)) juncoes += std::string(" AND ") + n.alias + ".CDEMPRESA=C.CDEMPRESA";
  }
  return "SELECT " + colunas + " FROM CLIENTE C" + juncoes + " WHERE C.CDEMPRESA=:CDEMPRESA AND C.CDCLIENTE=:CDCLIENTE";
}

// Texts of these columns are kept in upper case.
void maiusculas(db::Dataset& ds, std::initializer_list<const char*> campos) {
  for (const char* c : campos)
    ds.onChange(c, [](db::Field& f) {
      if (f.isNull()) return;
      const std::string v = f.asString(), u = core::upperLatin(v);
      // Writing just when the text differs ends the chain: if the write raises the change event
      // again, the second pass finds both texts equal.
      if (u != v) f.setString(u);
    });
}

}  // namespace

// ================================================================ customer

TfrmCliente::TfrmCliente(QWidget* owner) : RecordFormWindow(owner, "frmcliente", "Cliente") {
  db::Connection& con = persistence::session().confire();
  qry_ = std::make_unique<db::Query>(con);
  qry_->setSql(sqlCliente());
  // The SELECT joins several tables, so the one that receives the changes has to be named.
  qry_->setUpdateTable("cliente");
  // The contract percentage as a value: that percentage of the company's
  // latest minimum wage.
  salarios_ = std::make_unique<hr::TsalariominimoList>(true);
  {
    // A calculated column has no counterpart in the table. It is declared before the query opens
    // and filled per row by onCalcFields below.
    db::FieldDef vl = db::FieldDef::numeric("vlprcontrato", 2);
    vl.kind = db::FieldKind::Calculated;
    vl.readOnly = true;
    qry_->defineFields({vl});
  }
  qry_->onCalcFields = [this](db::Dataset& d) {
    // A customer without a percentage is calculated as 0 percent, since the conversion is not
    // asked of a null.
    const double pr = d.field("prcontrato").isNull() ? 0 : d.field("prcontrato").asDouble();
    d.field("vlprcontrato").setCurrency(salarios_->PorcentagemSalarioMinimo(pr));
  };
  // The two history queries have no SQL yet; SetQuery gives them one when a kind of document is
  // chosen.
  qryconsulta_ = std::make_unique<db::Query>(con);
  qryitconsulta_ = std::make_unique<db::Query>(con);
  // Receivables in this database: the credit in use is read from them.
  temRecebiveis_ = tabelaExiste("duplicata");
  // The customer's owners, professions and the professions' risks, details of
  // the customer saved with it.
  qryitproprietario_ = std::make_unique<db::Query>(con);
  qryitproprietario_->setSql(
      "SELECT ITPROPRIETARIO.*, MUNICIPIO.NMMUNICIPIO FROM ITPROPRIETARIO LEFT JOIN MUNICIPIO ON "
      "MUNICIPIO.CDMUNICIPIO=ITPROPRIETARIO.CDMUNICIPIO WHERE CDEMPRESA=:CDEMPRESA AND CDCLIENTE=:CDCLIENTE");
  qryitproprietario_->setUpdateTable("itproprietario");
  // Nothing here sets the two parameters of this query: they carry the names of the customer's
  // columns and follow the master's row.
  qryitproprietario_->setMaster(qry_.get());
  qryclienteprofissao_ = std::make_unique<db::Query>(con);
  qryclienteprofissao_->setSql(
      "SELECT CLIENTEPROFISSAO.*, PROFISSAO.NMPROFISSAO FROM CLIENTEPROFISSAO LEFT JOIN PROFISSAO ON "
      "PROFISSAO.CDEMPRESA=CLIENTEPROFISSAO.CDEMPRESA AND PROFISSAO.CDPROFISSAO=CLIENTEPROFISSAO.CDPROFISSAO "
      "WHERE CLIENTEPROFISSAO.CDCLIENTE=:CDCLIENTE AND CLIENTEPROFISSAO.CDEMPRESA=:CDEMPRESA");
  qryclienteprofissao_->setUpdateTable("clienteprofissao");
  qryclienteprofissao_->setMaster(qry_.get());
  // Every risk of the customer's professions, the grid showing those of the
  // profession chosen: risks typed for several professions stay pending
  // together until the customer is saved.
  qryclienteprofissaorisco_ = std::make_unique<db::Query>(con);
  qryclienteprofissaorisco_->setSql(
      "SELECT R.*, RISCO.NMRISCO FROM CLIENTEPROFISSAORISCO R LEFT JOIN RISCO ON RISCO.CDEMPRESA=R.CDEMPRESA AND "
      "RISCO.CDRISCO=R.CDRISCO WHERE R.CDEMPRESA=:CDEMPRESA AND R.CDCLIENTEPROFISSAO IN (SELECT P.CDCLIENTEPROFISSAO "
      "FROM CLIENTEPROFISSAO P WHERE P.CDEMPRESA=:CDEMPRESA AND P.CDCLIENTE=:CDCLIENTE)");
  qryclienteprofissaorisco_->setUpdateTable("clienteprofissaorisco");
  // The master is the customer, not the profession. Narrowing to the chosen profession happens on
  // the loaded rows, in criarRiscos.
  qryclienteprofissaorisco_->setMaster(qry_.get());
  layouts_ = std::make_unique<ui::TControllerCxGrid>();

  // The options menu: the customer's own dialogs and the detail tables of
  // this database, all on the customer shown.
  auto codigo = [this]() -> std::int64_t {
    // 0 means there is no customer to act on: nothing open, no row, a row being edited, or one
    // without a code. The menu entries test for it and then do nothing, so none of them works on
    // half-typed data.
    if (!qry_->active() || qry_->isEmpty() || qry_->editing() || qry_->field("cdcliente").isNull()) return 0;
    return qry_->field("cdcliente").asInt64();
  };
  // Returns the action for one detail table. `codigo` is copied into it and runs at the click, so
  // the action meets the customer shown then and not the one shown when the menu was built.
  auto tabela = [codigo](const char* t) {
    return [codigo, t] {
      if (const std::int64_t c = codigo()) ui::view::Tfrmdlttabela::ExibirTabela("cliente", c, t);
    };
  };
  std::vector<Opcao> entradas;
  entradas.push_back({"Alterar Código", "actalterarcodigo", [this, codigo] {
                        const std::int64_t atual = codigo();
                        if (atual == 0) return;
                        core::Interaction& p = persistence::session().interaction();
                        const std::string t =
                            core::trimBlanks(p.askText("Alterar código", "Digite o novo código", false).value_or(""));
                        // Eighteen digits are the limit because the largest 64-bit integer,
                        // 9223372036854775807, has nineteen: whatever passes fits the conversion
                        // below. Asking for digits alone also keeps out signs, blanks and decimal
                        // marks.
                        if (t.empty() || t.size() > 18 || t.find_first_not_of("0123456789") != std::string::npos)
                          throw core::ValidationError("Favor digitar um número inteiro para continuar.");
                        const std::int64_t novo = core::parseInt64(t);
                        if (TModelClienteCodigo::AlterarCodigo(atual, novo)) {
                          p.inform("Código alterado.");
                          // The row on screen still carries the old code, so the record is opened
                          // again under the new one.
                          controlador().RegistroAbrir(novo);
                        }
                      }});
  entradas.push_back({"Arquivo(s)", "actarquivo", [codigo] {
                        if (const std::int64_t c = codigo())
                          ui::view::Tfrmdlgarquivo::Executar("cliente", core::formatInt(c), "arquivo");
                      }});
  entradas.push_back({"Atualizar dados do CNPJ da Receita", "actatualizarcnpj", [this, codigo] {
                        const std::int64_t c = codigo();
                        // The short circuit keeps the update from being asked for code 0. When the
                        // update answers false the screen stays as it is, without the closing
                        // message.
                        if (c == 0 || !TConsultaCNPJ::AtualizarCNPJCliente(c)) return;
                        // The update was made by customer code and not through the row on screen,
                        // which is therefore read again before success is reported.
                        controlador().RegistroAbrir(c);
                        persistence::session().interaction().inform("Dados atualizados!");
                      }});
  // The second text is both the table to show and the tail of the action's name:
  // "itclientecampanha" becomes "actitclientecampanha". Other steps look actions up by that name,
  // so renaming one here means renaming it there.
  const std::pair<const char*, const char*> tabelas1[] = {
      {"Banco", "itbanco"}, {"Campanha", "itclientecampanha"}, {"Condição de Pagamento", "clientecondpagto"}};
  for (auto [texto, t] : tabelas1)
    if (tabelaExiste(t)) entradas.push_back({texto, std::string("act") + t, tabela(t)});
  entradas.push_back({"Configuração CTE", "actclientecte", [codigo, this] {
                        if (const std::int64_t c = codigo())
                          ConfigurarClienteCTE(c, persistence::session().cdempresa(), this);
                      }});
  const std::pair<const char*, const char*> tabelas2[] = {{"Contato", "itcontcliente"},
                                                          {"Débito Automático", "clientedebitoautomatico"},
                                                          {"Email", "itclienteemail"},
                                                          {"Endereço de Entrega", "clienteentrega"}};
  for (auto [texto, t] : tabelas2)
    if (tabelaExiste(t)) entradas.push_back({texto, std::string("act") + t, tabela(t)});
  entradas.push_back({"Estatística Financeira", "actfinanceiro", [codigo, this] {
                        if (const std::int64_t c = codigo()) dlgclientefinanceiro(c, this);
                      }});
  if (tabelaExiste("clientefilial")) entradas.push_back({"Filial", "actclientefilial", tabela("clientefilial")});
  entradas.push_back({"Gerar Fornecedor", "actgerarfornecedor", [this, codigo] {
                        const std::int64_t atual = codigo();
                        if (atual == 0) return;
                        const std::int64_t cd = TModelClienteCodigo::GerarFornecedor(atual);
                        // 0 means that no supplier came out of the call, and there is nothing to
                        // offer to open.
                        if (cd == 0) return;
                        // The new supplier opens in the main window. When this form sits in
                        // another kind of window the cast gives null, and the supplier stays
                        // generated but is not opened.
                        if (persistence::session().interaction().confirm("Fornecedor gerado.\rDeseja abrí-lo?"))
                          if (auto* janela = dynamic_cast<app::JanelaPrincipal*>(window()))
                            app::Abrirformulario(*janela, "fornecedor", cd);
                      }});
  const std::pair<const char*, const char*> tabelas3[] = {{"Informação Comercial", "itclienteinfcomercial"},
                                                          {"Lista de Preço", "clientelistapreco"},
                                                          {"Observação para Tipo de Nota Fiscal", "clientetpsaida"},
                                                          {"Produto", "itclienteproduto"},
                                                          {"Referência Comercial", "itrefcomercial"},
                                                          {"Representante", "clienterepresentante"},
                                                          {"Tipo de Cobrança", "clientetpcobranca"},
                                                          {"Tipo Pedido", "clientetppedido"}};
  for (auto [texto, t] : tabelas3)
    if (tabelaExiste(t)) entradas.push_back({texto, std::string("act") + t, tabela(t)});
  {
    Opcao retencao{"Retenção de Impostos", "actretencao", [codigo, this] {
                     if (const std::int64_t c = codigo()) ConfigurarRetencao(c, this);
                   }};
    // Puts the entry in its alphabetical place, ahead of the first text that starts with "Tipo ".
    // rfind with position 0 looks at the start alone, so "Observação para Tipo de Nota Fiscal"
    // does not match. If neither "Tipo" entry was added, the search gives the end and the entry
    // goes last.
    auto depois = std::find_if(entradas.begin(), entradas.end(),
                               [](const Opcao& o) { return o.texto.rfind("Tipo ", 0) == 0; });
    entradas.insert(depois, std::move(retencao));
  }
  // Comes after the last entry is in the list and before acao() is used, which finds the actions
  // by name.
  criarOpcoes(entradas);
  // "Campanha" and "Filial" follow the customer type, not the record rule.
  for (const char* a : {"actitclientecampanha", "actclientefilial"})
    if (QAction* act = acao(a)) act->setProperty("tag", 0);
  // The header: code, trade name, company name and person type.
  auto* tp = new widgets::DbComboBox(*qry_, "tppessoa", this);
  tp->setObjectName("tppessoa");
  // The order of the two values matters: the handler of this box passes its index on as the person
  // type, 0 for "J" and 1 for "F", the same numbers that grupoPessoa uses.
  tp->addValue("J", QString::fromUtf8("Jurídica"));
  tp->addValue("F", QString::fromUtf8("Física"));
  // The caption is drawn by the form alone ("pnlcabecalho"), so the record
  // controller's generic "pnl" caption never overwrites it.
  const Cabecalho cab = criarCabecalho("Cliente", "pnlcabecalho");
  pnl_ = cab.pnl;
  lblrzsocial_ = cabecalho(this, cab.grade, cab.edtcodigo, *qry_, "nmcliente", tp);
  // Leaving the trade name gives it to a corporate name not typed yet (the
  // box has written its field first).
  if (auto* nome = findChild<QLineEdit*>("nmcliente"))
    connect(nome, &QLineEdit::editingFinished, this, [this] {
      // A corporate name that is already filled is left alone. The test for editing keeps a mere
      // walk through the boxes from changing a customer that is being browsed.
      if (qry_->editing() && qry_->field("rzsocial").isNull() && !qry_->field("nmcliente").isNull())
        executar([this] { qry_->field("rzsocial").setValue(qry_->field("nmcliente").value()); });
    });
  // The pages widget is empty at this point; criarCampos fills it once the queries are open.
  pgc_ = criarPaginas();

  ui::TRegistro& reg = criarControlador("cliente", "Cliente", "o", *qry_);
  {
    // Formatted once and copied into the print entry. With company 1 and customer 25 the first
    // report receives "WHERE C.CDEMPRESA=1 and C.CDCLIENTE=25", the second just "25".
    const std::string e = core::formatInt(persistence::session().cdempresa());
    menuImprimir(this, barraRegistro(), *qry_, "cliente",
                 {{"Cadastro (Laser)", 319,
                   [e](std::int64_t c) { return "WHERE C.CDEMPRESA=" + e + " and C.CDCLIENTE=" + core::formatInt(c); }},
                  {"Ficha Saldo de Adiantamento", 304, [](std::int64_t c) { return core::formatInt(c); }}});
  }
  // "Email" only for a company that sends documents by mail: electronic
  // invoices (a numbering series of model 55), CT-e or receivables.
  {
    // The settings are asked first. The count over the numbering series is made when both are off,
    // and not at all without the table, where the statement would fail.
    bool email = opcaoSim("bocte") || opcaoSim("boduplicata");
    if (!email && tabelaExiste("serie"))
      email = persistence::TGetSQL::getInt("select count(*) from serie where cdempresa=:e and nudocfiscalicms='55'",
                                           {{"e", persistence::session().cdempresa()}}) > 0;
    if (!email) reg.reter("actitclienteemail");
  }
  // The customer's products and CT-e settings only for a company that uses them.
  if (!opcaoSim("boclienteproduto")) reg.reter("actitclienteproduto");
  if (!opcaoSim("bocte")) reg.reter("actclientecte");
  // The controllers know the window through this structure alone: the queries, the screen, the
  // record controller and a set of hooks. The hooks are empty here and are filled before the first
  // Instalar call gets the form. The structure holds references, so the queries must outlive it.
  form_ = std::make_unique<FormularioCliente>(
      FormularioCliente{*qry_, qryitproprietario_.get(), &tela(), &reg, {}, {}, {}, {}, {}});
  form_->mostrarPagina = [this](const std::string& p) { mostrarPagina(p); };
  form_->paginaVisivel = [this](const std::string& p, bool v) { paginaVisivel(p, v); };
  form_->grupoPessoa = [this](const std::string& tp) {
    // The group boxes are created later, by criarCampos. The lambda reads the members at the
    // moment of the call instead of copying them now.
    ui::view::ConfigurarRDBTpPessoaPropertiesChange(tp == "F" ? 1 : 0, gbxjuridica_, lblrzsocial_, gbxfisica_);
  };
  form_->proximoControle = [this] {
    if (QWidget* w = focusWidget()) w->clearFocus();
  };
  // A phone box of a state with the ninth digit takes eleven digits, the
  // others ten: a further digit is not taken, so none is dropped at the save.
  form_->mascara = [this](const std::string& controle, const std::string& mascara) {
    // The box type is read off the mask by counting its nines: "(99) 99999-9999" has eleven and
    // gives the long box, "(99) 9999-9999" has ten and gives the short one.
    ui::view::registro::mascaraFone(this, controle.c_str(), std::count(mascara.begin(), mascara.end(), '9') == 11);
  };
  TControllerCadastroCliente::Instalar(*form_);
  // The details follow the fields of their open queries: open them on no customer.
  qry_->setParam("cdempresa", persistence::session().cdempresa());
  // No customer has a negative code, so the query opens without rows but with its fields, which
  // the rules and boxes set up below attach to.
  qry_->setParam("cdcliente", std::int64_t{-1});
  qry_->open();
  for (db::Query* q : {qryitproprietario_.get(), qryclienteprofissao_.get(), qryclienteprofissaorisco_.get()}) q->open();
  // Has to come before the posting handlers are wrapped below: the wrappers take the handlers
  // found at that moment and run them as part of their own work.
  TControllerClienteValidate::Instalar(*form_);
  {
    // A new customer gets its code as it is posted: its detail rows follow it.
    auto regras = qry_->beforePost;
    // The earlier rules run first because the code of a new customer is given among them.
    // seguirCodigo then finds it and passes it to the details; in the opposite order it would meet
    // a null code and leave at once.
    qry_->beforePost = [this, regras](db::Dataset& ds) {
      if (regras) regras(ds);
      seguirCodigo();
    };
    auto proprietario = qryitproprietario_->beforePost;
    qryitproprietario_->beforePost = [this, proprietario](db::Dataset& ds) {
      // While seguirCodigo rewrites the code, an owner row is posted again without its rules,
      // which have already run on the same values.
      if (!seguindoCodigo_ && proprietario) proprietario(ds);
    };
  }
  // Common start of a new detail row. `chave` names the key column to fill, or is null for a table
  // that gets no generated key; `doCliente` tells whether the row carries the customer's code
  // itself.
  auto novoDetalhe = [this](db::Dataset& ds, const char* chave, bool doCliente) {
    ds.field("cdempresa").setInt64(persistence::session().cdempresa());
    // Until the new customer has its code the row carries -1; the code follows
    // as the customer is posted (seguirCodigo).
    if (doCliente)
      ds.field("cdcliente").setValue(qry_->field("cdcliente").isNull() ? core::Value(std::int64_t{-1})
                                                                       : qry_->field("cdcliente").value());
    // Adding 2 to the pointer skips the leading "cd": the key "cdclienteprofissao" asks for the
    // next code of "clienteprofissao".
    if (chave) ds.field(chave).setInt64(persistence::TGerar::GerarCodigo(chave + 2));
    ui::TRegistro::set_insert(ds);
  };
  qryitproprietario_->onNewRecord = [novoDetalhe](db::Dataset& ds) { novoDetalhe(ds, nullptr, true); };
  qryclienteprofissao_->onNewRecord = [novoDetalhe](db::Dataset& ds) { novoDetalhe(ds, "cdclienteprofissao", true); };
  // A risk hangs on a profession and not directly on the customer, so it is started without the
  // customer's code and takes the key of the profession current at that moment.
  qryclienteprofissaorisco_->onNewRecord = [this, novoDetalhe](db::Dataset& ds) {
    novoDetalhe(ds, "cdclienteprofissaorisco", false);
    db::Query& p = *qryclienteprofissao_;
    // A profession still being typed counts as well, because its key was generated when its row
    // was begun. With no profession there the column stays null.
    if (p.active() && (!p.isEmpty() || p.editing()) && !p.field("cdclienteprofissao").isNull())
      ds.field("cdclienteprofissao").setValue(p.field("cdclienteprofissao").value());
  };
  for (auto [q, chave] : {std::pair{qryclienteprofissao_.get(), "cdclienteprofissao"},
                          std::pair{qryclienteprofissaorisco_.get(), "cdclienteprofissaorisco"}})
    q->beforePost = [this, chave = std::string(chave)](db::Dataset& ds) {
      // The pass that hands out the customer's code must not count as a change made by the user,
      // so neither the key nor the update marks are touched during it.
      if (seguindoCodigo_) return;
      // Rows begun through onNewRecord have their key by now. This catches a row whose key is
      // still null, and substr(2) drops "cd" as above.
      if (ds.field(chave).isNull()) ds.field(chave).setInt64(persistence::TGerar::GerarCodigo(chave.substr(2)));
      ui::TRegistro::set_update(ds);
    };
  maiusculas(*qryitproprietario_, {"nmproprietario", "tppessoa", "nuidentid"});
  // Needs the open queries: the labels beside the codes attach to their name field just when it
  // exists, and captions are looked up among the fields.
  criarCampos();
  // The list runs from the customer to its details, with the professions ahead of the risks that
  // refer to them.
  reg.setSchemaAdapter(
      {qry_.get(), qryitproprietario_.get(), qryclienteprofissao_.get(), qryclienteprofissaorisco_.get()});
  {
    // The controller closes the form's datasets with the customer: opening
    // the customer opens its details again.
    auto aberto = qry_->afterOpen;
    // The handler already installed is kept and runs first. Details that are still open are
    // skipped, so the first opening, which the constructor did itself, is not repeated.
    qry_->afterOpen = [this, aberto](db::Dataset& ds) {
      if (aberto) aberto(ds);
      for (db::Query* q : {qryitproprietario_.get(), qryclienteprofissao_.get(), qryclienteprofissaorisco_.get()})
        if (!q->active()) q->open();
    };
  }
  ligarAcoes([this] { TControllerCadastroCliente::actSalvarExecute(*form_); });
  // The header after every record action (the controller may have drawn its own).
  for (const char* a : {"actnovo", "actabrir", "acteditar", "actsalvar", "actcancelar", "actexcluir", "actprimeiro",
                        "actanterior", "actproximo", "actultimo"})
    if (QAction* act = acao(a)) connect(act, &QAction::triggered, this, [this] { atualizarCabecalho(); });
  // One place for what depends on the row. The header comes first; the history, the credit and the
  // customer type follow, and each of those checks for itself whether there is a row to work on.
  qry_->afterScroll = [this](db::Dataset&) {
    atualizarCabecalho();
    // The customer has two addresses, commercial (cduf) and billing (cdufcbrnc), and each state
    // decides the masks of its own phones. Without a customer or a state the code handed over is
    // 0.
    for (const bool cobranca : {false, true}) {
      const char* uf = cobranca ? "cdufcbrnc" : "cduf";
      TControllerClienteValidate::MascarasFone(
          *form_, qry_->isEmpty() || campoNulo(*qry_, uf) ? 0 : qry_->field(uf).asInteger(), cobranca);
    }
    // The history kind last chosen is read again for the new row. The name is blank until a button
    // was pressed, and then nothing is queried.
    if (!consultaAtiva_.empty()) SetQuery(consultaAtiva_);
    atualizarCredito();
    aplicarTipoCliente();
  };
  {
    // The type's actions and the history follow the record state: hidden
    // while a customer is typed, and with none on screen.
    db::Dataset::Listener l;
    // These reactions run often while a customer is typed. acoesDoTipo works from flags that
    // aplicarTipoCliente stored, so they cost no query.
    l.changed = [this] {
      acoesDoTipo();
      historicoVisivel();
    };
    ouvintes_.push_back(qry_->addListener(std::move(l)));
    // The controller shows the history whenever it does not edit; a new
    // customer has none either.
    reg.setRegrasForm([this] { historicoVisivel(); });
  }
  // The credit is read when its page comes to the front, which spares the query for users who do
  // not open that page.
  connect(pgc_, &QTabWidget::currentChanged, this, [this](int) { executar([this] { atualizarCredito(); }); });
  // Qt reports index -1 when no entry is selected; the groups then stay as they were.
  connect(tp, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (i >= 0) ui::view::ConfigurarRDBTpPessoaPropertiesChange(i, gbxjuridica_, lblrzsocial_, gbxfisica_);
  });
  // Every run of the form's actions goes to the usage log; F12 on the code
  // shows the customer's audit information.
  registrarUso(this);
  informacaoRegistroF12(edtcodigo(), *qry_, "cliente");
  coresDeFoco(this);
  concluir();
  // The window starts without a customer, so the history page is put away once more after the last
  // set-up steps.
  historicoVisivel();
  // Takes the place when it is free; a second window leaves the first one registered there.
  if (!ativo()) ativo() = this;
}

// The history is there only while a customer is browsed.
void TfrmCliente::historicoVisivel() {
  // Pages are found by their caption, so the mnemonic mark has to be written just as in
  // criarCampos.
  paginaVisivel("Con&sulta", qry_->active() && !qry_->isEmpty() && !qry_->editing());
}

TfrmCliente::~TfrmCliente() {
  // The pointer is cleared when it names this window. Closing another one must not take the place
  // from the window that holds it.
  if (ativo() == this) ativo() = nullptr;
}

// "Cliente", or the customer on screen with its status, in the status's colour.
void TfrmCliente::atualizarCabecalho() {
  // Covers the closed query, the empty one and a new customer whose code is not given yet. The
  // style is reset along with the text, or the colour of the last customer would remain.
  if (!qry_->active() || qry_->isEmpty() || qry_->field("cdcliente").isNull()) {
    pnl_->setText("Cliente");
    pnl_->setStyleSheet({});
    return;
  }
  std::string texto = "Cliente " + core::formatInt(qry_->field("cdcliente").asInt64()) + " - " +
                      qry_->field("nmcliente").asString();
  // Optional, because 0 is a real colour (black) and must stay distinct from "no colour stored".
  std::optional<std::int64_t> cor;
  if (!qry_->field("cdstcliente").isNull()) {
    // The status is an extra in the header. If it cannot be read, the exception ends here and the
    // customer is shown with code and name, without status or colour.
    try {
      db::Query st(persistence::session().confire());
      st.setSql("select nmstcliente, nucor from stcliente where cdempresa=:e and cdstcliente=:s");
      st.setParam("e", persistence::session().cdempresa());
      st.setParam("s", qry_->field("cdstcliente").asInt64());
      st.open();
      if (!st.isEmpty()) {
        texto += " (" + core::trimBlanks(st.field("nmstcliente").asString()) + ")";
        if (!st.field("nucor").isNull()) cor = st.field("nucor").asInt64();
      }
    } catch (const std::exception&) {
    }
  }
  pnl_->setText(QString::fromStdString(texto));
  // Stored colours are integers in blue-green-red order.
  if (cor) {
    // Red sits in the lowest byte: 255 gives rgb(255,0,0), while 16711680, which is 255 shifted up
    // by 16 bits, gives rgb(0,0,255).
    const std::int64_t c = *cor;
    pnl_->setStyleSheet(QString("color: rgb(%1,%2,%3)").arg(c & 0xff).arg((c >> 8) & 0xff).arg((c >> 16) & 0xff));
  } else {
    pnl_->setStyleSheet({});
  }
}

// Lays out the pages in tab order and decides about visibility at the end, when boxes and tabs all
// exist. That last part, like other methods, finds pages by their caption; a caption changed here
// has to be changed there too.
void TfrmCliente::criarCampos() {
  db::Dataset& ds = *qry_;
  // Searches of tables this database may not have yet: none without the table.
  auto buscaTabelaSeExistir = [&ds](const std::string& t) -> std::function<void()> {
    // An empty function is the sign for codigoNome to build a plain code box without search.
    if (!tabelaExiste(t)) return {};
    return buscaTabela(ds, t);
  };
  auto buscaPropria = [&ds](const std::string& t, const std::string& destino) -> std::function<void()> {
    // The target column is given apart from the table because the two may differ: the search in
    // "funcionario" fills "cdfuncionariovendedor".
    if (!tabelaExiste(t)) return {};
    return [&ds, t, destino] { ui::TRegistro::ButtonEdit(ds, t, destino, false); };
  };

  // Boxes the company's settings show ("S") or hide, with their captions.
  std::vector<std::pair<const char*, QWidget*>> porOpcao;
  // Notes the box and hands it back, so that the call can stand inside the one that places it.
  // Showing or hiding waits until the loop over porOpcao near the end.
  auto seOpcao = [&porOpcao](const char* opcao, QWidget* w) {
    porOpcao.emplace_back(opcao, w);
    return w;
  };

  auto* cadastro = new QWidget(pgc_);
  cadastro->setObjectName("tbscadastro");
  auto* cl = new QGridLayout(cadastro);
  Grade pj = grupo("Dados Pessoa Jurídica", "gbxjuridica", cadastro);
  pj.par("CNPJ", mascaraCnpj(ds, "nucnpj", pj.dono));
  pj.par("Indicador IE", indicadorIE(ds, pj.dono));
  {
    QWidget* ie = campo(ds, "nuinscest", pj.dono);
    ie->setObjectName("edtnuinscest");
    somenteDigitos(ie);
    pj.par("Inscr Estad", ie);
  }
  pj.par("Insc Munici", campo(ds, "nuinscmunicipal", pj.dono));
  pj.par("Fundação", dataEdit(ds, "dtfundacao", pj.dono));
  pj.par("CAE", campo(ds, "nucae", pj.dono));
  Grade pf = grupo("Dados Pessoal Física", "gbxfisica", cadastro);
  pf.par("CPF", mascaraCpf(ds, "nucpf", pf.dono));
  pf.par("Identidade", campo(ds, "nuidentid", pf.dono));
  {
    // The same column as in the company group: a customer has one state registration, shown in
    // whichever group fits the person type. The object names differ so that each box can be found
    // by itself.
    QWidget* ie = campo(ds, "nuinscest", pf.dono);
    ie->setObjectName("cxDBTextEdit1");
    somenteDigitos(ie);
    pf.par("Inscr Estad", ie);
  }
  pf.par("Mãe", campo(ds, "nmmae", pf.dono));
  pf.par("Pai", campo(ds, "nmpai", pf.dono));
  pf.par("Sexo", escolha(ds, "cdsexo", {{"M", "MASCULINO"}, {"F", "FEMININO"}, {"I", "INDETERMINADO"}}, pf.dono));
  pf.par("Estado Civil", lookup(ds, "cdestcivil", "estcivil", pf.dono));
  pf.par("Dt Nasc.", dataEdit(ds, "dtnascimento", pf.dono));
  pf.par("Conjuge", campo(ds, "nmconjuge", pf.dono));
  pf.par("Indicador IE", indicadorIE(ds, pf.dono, "cdindiedestf"));
  // The form starts as a legal person. The person type, from the box in the header or from the
  // controller, switches the two groups later.
  pf.dono->hide();
  Grade ou = grupo("Outros", "gbxoutros", cadastro);
  ou.par("Status", lookup(ds, "cdstcliente", "stcliente", ou.dono), 2);
  ou.par("Ramo Ativ", seOpcao("boclientermatividade", codigoNome("cdrmatividade", "nmrmatividade",
                                                                  buscaTabela(ds, "rmatividade"), ou.dono)),
         2);
  ou.par("Site", campo(ds, "homepage", ou.dono, false), 2);
  ou.par("e-mail", campo(ds, "email", ou.dono, false), 2);
  ou.par("Representante",
         seOpcao("borepresentante", codigoNome("cdrepresentante", "nmrepresentante", buscaTabela(ds, "representante"),
                                               ou.dono, "representante")),
         2);
  ou.par("Tipo", seOpcao("boclientetpcliente",
                         codigoNome("cdtpcliente", "nmtpcliente", buscaTabela(ds, "tpcliente"), ou.dono)),
         2);
  ou.par("Cadastro", dataEdit(ds, "dtcadastro", ou.dono), 2);
  ou.par("Conta Contábil", seOpcao("bocodigocontabil", campo(ds, "nucntcontabil", ou.dono)), 2);
  ou.par("Vendedor",
         seOpcao("boclientefuncionariovendedor",
                 codigoNome("cdfuncionariovendedor", "nmfuncionario",
                            buscaPropria("funcionario", "cdfuncionariovendedor"), ou.dono)),
         2);
  ou.par("Tp Compra", lookup(ds, "cdtpclientecompra", "tpclientecompra", ou.dono), 2);
  ou.par("Tp Regim", lookup(ds, "cdtpregime", "tpregime", ou.dono), 2);
  // A pair a setting hides leaves no hole among the others (here and below).
  fecharBuracos(ou);
  // One pair a line, kept at the top of the group.
  ou.g->setRowStretch(ou.linha + 1, 1);
  Grade en = grupo("Endereço Comercial", "gbxendereco", cadastro);
  en.par("CEP", mascaraCep(ds, "nucep", en.dono));
  en.par("Endereço", campo(ds, "dsendereco", en.dono));
  en.par("Nº", campo(ds, "dsnumero", en.dono));
  en.par("Complem", campo(ds, "dscomplemento", en.dono));
  en.par("Bairro", campo(ds, "nmbairro", en.dono));
  en.par("UF", lookup(ds, "cduf", "uf", en.dono, "sguf"));
  // The city from the chosen state's, found by its first letters.
  en.par("Cidade", cidadeDoEstado(ds, "cduf", lookup(ds, "cdmunicipio", "municipio", en.dono)));
  en.par("País", lookup(ds, "cdpais", "pais", en.dono));
  // One "Fone" caption over the three phone boxes, one "DDG" over the two.
  en.par("Fone", mascaraFone(ds, "nufone1", en.dono));
  en.par("", mascaraFone(ds, "nufone2", en.dono));
  en.par("", mascaraFone(ds, "nufone3", en.dono));
  en.par("Fax", mascaraFone(ds, "nufax", en.dono));
  en.par("DDG", mascaraDdg(ds, "nuddg1", en.dono));
  en.par("", mascaraDdg(ds, "nuddg2", en.dono));
  cl->addWidget(pj.dono, 0, 0);
  // Shares its cell with the company group. One of the two is meant to be visible at a time, so
  // the page does not change its layout with the person type.
  cl->addWidget(pf.dono, 0, 0);
  cl->addWidget(ou.dono, 0, 1, 2, 1);
  cl->addWidget(en.dono, 1, 0);
  cl->setRowStretch(2, 1);
  pgc_->addTab(cadastro, "&Cadastro");
  // From here on the person-type handlers set in the constructor have the two boxes they switch.
  gbxjuridica_ = pj.dono;
  gbxfisica_ = pf.dono;

  auto* outros = new QWidget(pgc_);
  outros->setObjectName("tbsoutros");
  auto* ol = new QGridLayout(outros);
  Grade cb = grupo("Endereço Cobrança", "gbxcobranca", outros);
  cb.par("CEP", mascaraCep(ds, "nucepcbrnc", cb.dono));
  cb.par("Endereço", campo(ds, "dsendcbrnc", cb.dono));
  cb.par("Nº", campo(ds, "dsnumcbrnc", cb.dono));
  cb.par("Complem", campo(ds, "dscomcbrnc", cb.dono));
  cb.par("Bairro", campo(ds, "nmbaicbrnc", cb.dono));
  cb.par("UF", lookup(ds, "cdufcbrnc", "uf", cb.dono, "sguf"));
  cb.par("Cidade", codigoNome("cdmunicipiocbrnc", "nmmunicipiocbrnc", buscaTabela(ds, "municipio", "cbrnc"), cb.dono));
  cb.par("Fone", mascaraFone(ds, "nufone1cbrnc", cb.dono));
  cb.par("", mascaraFone(ds, "nufone2cbrnc", cb.dono));
  cb.par("", mascaraFone(ds, "nufone3cbrnc", cb.dono));
  cb.par("Fax", mascaraFone(ds, "nufaxcbrnc", cb.dono));
  // The boxes under one caption keep a name of their own for the messages
  // about them (the catalogue has none for these columns).
  for (const auto& [campo, legenda] : {std::pair{"nuddg2", "DDG 2"}, std::pair{"nufone2cbrnc", "Fone 2"},
                                       std::pair{"nufone3cbrnc", "Fone 3"}})
    if (ds.hasField(campo) && db::givenCaption(ds.fieldDef(ds.fieldIndex(campo))).empty())
      ds.setDisplayName(campo, legenda);
  cb.par("Consulta SPC", dataEdit(ds, "dtconsultaspc", cb.dono));
  Grade od = grupo("Outros Documentos", "gbxdocumentos", outros);
  od.par("CEI", campo(ds, "nucei", od.dono));
  od.par("RNTRC", campo(ds, "nurntrc", od.dono));
  od.par("MEI", campo(ds, "numei", od.dono));
  Grade atm = grupo("Averbação ATM", "gbxatm", outros);
  atm.par("Usuário", campo(ds, "nmusuarioatm", atm.dono, false));
  {
    // Shown masked and written only protected, through the record's own pair.
    auto* senha = new widgets::DbSecretEdit(ds, "dssenhaatm", {&TCliente::ProtegerSenhaAtm, &TCliente::AbrirSenhaAtm},
                                            atm.dono);
    senha->setObjectName("dssenhaatm");
    senha->setMaxLength(100);
    atm.par("Senha", senha);
  }
  atm.par("Código ATM", campo(ds, "nucodigoatm", atm.dono, false));
  // The group follows the CT-e setting, read once while the window is built.
  atm.dono->setVisible(opcaoSim("bocte"));
  Grade ot = grupo("", "gbxoutrosfiscal", outros);
  ot.par("Suframa", campo(ds, "isuf", ot.dono));
  ot.par("Produto", seOpcao("bocte", codigoNome("cdproduto", "nmproduto", buscaPropria("produto", "cdproduto"),
                                                 ot.dono, "produto")));
  ot.par("", marca(ds, "bonenviarpdf", "Não enviar pdf para nfe no email", ot.dono), 2);
  ot.par("", marca(ds, "boretencaoiss", "Retenção ISS", ot.dono), 2);
  ot.par("", marca(ds, "bonaceitaret", "Não aceitar orçamento com RET", ot.dono), 2);
  ol->addWidget(cb.dono, 0, 0, 3, 1);
  ol->addWidget(od.dono, 0, 1);
  ol->addWidget(atm.dono, 1, 1);
  ol->addWidget(ot.dono, 2, 1);
  ol->setRowStretch(3, 1);
  pgc_->addTab(outros, "Outros");

  // Captures by reference, which holds because it is called just below, within this method.
  auto pagMemo = [&](const char* titulo, const char* objeto, const char* campoMemo) {
    auto* w = new QWidget(pgc_);
    w->setObjectName(objeto);
    auto* l = new QVBoxLayout(w);
    l->addWidget(memo(ds, campoMemo, w));
    pgc_->addTab(w, QString::fromUtf8(titulo));
  };
  pagMemo("Obser&vação", "tbsobservacao", "dsobservacao");
  // This caption and the next begin with "Observação " including the blank, and by that prefix
  // they are hidden further down. "Obser&vação" has the mnemonic mark inside the word and does not
  // match, so the general notes follow a setting of their own instead.
  pagMemo("Observação Interna", "tbsobservacaointerna", "dsobservacaointerna");
  pagMemo("Observação Pedido", "tbsobservacaopedido", "dsobservacaopedido");

  auto* proprietario = new QWidget(pgc_);
  proprietario->setObjectName("tbsproprietario");
  criarProprietarios(proprietario);
  pgc_->addTab(proprietario, QString::fromUtf8("Proprietário"));

  auto* fin = new QWidget(pgc_);
  fin->setObjectName("tbsfinanceiro");
  auto* fil = new QGridLayout(fin);
  Grade cr = grupo("Crédito", "gbxcredito", fin);
  cr.par("Faturamento últimos 6 meses", valor(ds, "vlfat6meses", cr.dono));
  cr.par("Limite", dataEdit(ds, "dtlimite", cr.dono));
  cr.par("Valor", valor(ds, "vllimite", cr.dono));
  // Has no text yet; atualizarCredito fills it when the page is looked at.
  lblcredito_ = new QLabel(cr.dono);
  lblcredito_->setObjectName("lblcredito");
  cr.par("", lblcredito_);
  // Kept so that atualizarCredito can tell whether this page is the current one.
  tbsfinanceiro_ = fin;
  Grade ct = grupo("Contabilidade", "gbxcontabilidade", fin);
  ct.par("Plano Contas", codigoNome("nuplconta", "nmplconta", buscaPropria("plconta", "nuplconta"), ct.dono));
  ct.par("Centro Custo", codigoNome("nucntcusto", "nmcntcusto", buscaPropria("cntcusto", "nucntcusto"), ct.dono));
  fil->addWidget(cr.dono, 0, 0);
  fil->addWidget(ct.dono, 0, 1);
  fil->addWidget(memo(ds, "dsobsfinanc", fin), 1, 0, 1, 2);
  pgc_->addTab(fin, "&Financeiro");

  auto* consulta = new QWidget(pgc_);
  consulta->setObjectName("tbsconsulta");
  criarConsulta(consulta);
  pgc_->addTab(consulta, "Con&sulta");

  auto* risco = new QWidget(pgc_);
  risco->setObjectName("tbsrisco");
  criarRiscos(risco);
  pgc_->addTab(risco, "Risco");

  auto* fat = new QWidget(pgc_);
  fat->setObjectName("tbsfaturamento");
  auto* fl = new QGridLayout(fat);
  Grade ft{fl, fat};
  ft.par("Tipo de Mensalidade",
         seOpcao("boclientemensalidade", codigoNome("cdtpclientemensalidade", "nmtpclientemensalidade",
                                                    buscaTabelaSeExistir("tpclientemensalidade"), fat)));
  ft.par("Produto Mensalidade",
         codigoNome("cdprodutomensalidade", "nmprodutomensalidade", buscaPropria("produto", "cdprodutomensalidade"), fat));
  ft.par("Dia Mensalidade", seOpcao("boclientemensalidade", campo(ds, "nudiamensalidade", fat)));
  ft.par("Data Sócio", seOpcao("boclientemensalidade", dataEdit(ds, "dtcadastrosocio", fat)));
  ft.par("Data Desfiliação", seOpcao("boclientemensalidade", dataEdit(ds, "dtdesfiliacao", fat)));
  ft.par("Contrato", seOpcao("bocontrato", codigoNome("cdcontrato", "nmcontrato",
                                                      buscaPropria("contrato", "cdcontrato"), fat, "Contrato")));
  // The caption opens the contract as its name does.
  for (QLabel* rotulo : fat->findChildren<QLabel*>())
    if (rotulo->text() == "Contrato") new DuploClique(rotulo, [this] { AbrirRelacionado("Contrato", "cdcontrato"); });
  ft.par("Valor Contrato", valor(ds, "vlcontrato", fat));
  {
    // The percentage with its share of the minimum wage beside it, in one pair.
    auto* linha = new QWidget(fat);
    linha->setObjectName("pnlprcontrato");
    auto* h = new QHBoxLayout(linha);
    h->setContentsMargins(0, 0, 0, 0);
    QWidget* pr = valor(ds, "prcontrato", linha);
    auto* vl = new widgets::DbNumberEdit(ds, "vlprcontrato", linha);
    vl->setObjectName("vlprcontrato");
    // The value is calculated from the percentage beside it and has no column in the table, so it
    // cannot be typed.
    vl->setReadOnly(true);
    h->addWidget(pr, 1);
    h->addWidget(vl, 1);
    ft.par("% Contrato", linha);
    // The caption takes the focus to the percentage, not to the row.
    for (QLabel* rotulo : fat->findChildren<QLabel*>())
      if (rotulo->buddy() == linha) rotulo->setBuddy(pr);
  }
  ft.par("Conta p/ gerar Boleto", codigoNome("cdconta", "nmconta", buscaTabelaSeExistir("conta"), fat, "conta"));
  ft.par("Código Outro Sistema", campo(ds, "cdclienteoutro", fat));
  ft.par("", marca(ds, "bodebitoautomatico", "Débito Automático", fat), 2);
  ft.par("", marca(ds, "bongerarnfse", "Não gerar NFSE automaticamente", fat), 2);
  ft.par("", marca(ds, "bongerarcobranca", "Não gerar Cobrança Bancária automaticamente", fat), 2);
  ft.par("", marca(ds, "bongerarboletofaturamento", "Não gerar boleto", fat), 2);
  ft.par("Observação Nota Fiscal gerada pelo faturamento", memo(ds, "dsobservacaofaturamento", fat), 2);
  fecharBuracos(ft);
  fl->setRowStretch(ft.linha + 1, 1);
  pgc_->addTab(fat, "Faturamento");

  auto* ped = new QWidget(pgc_);
  ped->setObjectName("tbspedido");
  auto* pl = new QGridLayout(ped);
  // The defaults a new order of the customer starts from, each with the lock
  // that keeps the order from changing it.
  Grade pc = grupo("Padrão Comercial", "gbxpadraocomercial", ped);
  pc.par("Tipo Pagamento", lookup(ds, "cdtpag", "tpag", pc.dono));
  pc.par("", marca(ds, "botpagalterar", "Bloquear edição de tipo de pagamento no pedido", pc.dono));
  pc.par("Condição de Pagamento", lookup(ds, "cdcondpagto", "condpagto", pc.dono));
  pc.par("", marca(ds, "bocondpagtoalterar", "Bloquear edição da condição de pagamento no pedido", pc.dono));
  pc.par("Lista de Preço", seOpcao("bolistapreco", lookup(ds, "cdlistapreco", "listapreco", pc.dono)));
  pc.par("", seOpcao("bolistapreco",
                     marca(ds, "bolistaprecoalterar", "Bloquear edição da lista de preço no pedido", pc.dono)));
  pc.par("Tipo de Pedido", lookup(ds, "cdtppedido", "tppedido", pc.dono));
  pc.par("", marca(ds, "botppedidoalterar", "Bloquear edição do tipo de pedido no pedido", pc.dono));
  {
    // The charge types are read again each time their box is entered.
    QWidget* tpcobranca = lookup(ds, "cdtpcobranca", "tpcobranca", pc.dono);
    // The handler is attached when the lookup came as a combo box, the kind of widget that has a
    // list to refresh.
    if (qobject_cast<QComboBox*>(tpcobranca))
      aoEvento(tpcobranca, [](QEvent* e) {
        // Closing a drop-down list gives the focus back with the popup reason. Leaving that case
        // out keeps the list from being read again in the middle of a choice.
        if (e->type() == QEvent::FocusIn && static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason)
          persistence::dtmmain().RetornarDataSourceTabela("tpcobranca");
        // False lets the event go on to the box, which still has to take the focus.
        return false;
      });
    pc.par("Tipo de Cobrança", tpcobranca);
  }
  pc.par("", marca(ds, "botpcobrancaalterar", "Bloquear edição de tipo de cobrança no pedido", pc.dono));
  pc.par("% máximo de desconto", valor(ds, "prdescontomaximo", pc.dono));
  pc.par("% de desconto acordo", valor(ds, "prdescontoacordo", pc.dono));
  pc.par("", marca(ds, "boprospeccao", "Cliente em prospecção", pc.dono));
  fecharBuracos(pc);
  pl->addWidget(pc.dono, 0, 0, 1, 5);
  Grade pp{pl, ped, 1};
  pp.par("Qtd dias início produção", campo(ds, "qtdias", ped));
  // The lead time keeps the width of a short box; the space left stays empty.
  pl->setColumnStretch(1, 0);
  pl->setRowStretch(pp.linha + 1, 1);
  pgc_->addTab(ped, "Pedido");

  // Runs after the boxes are placed, so that a hidden one can take its caption along. A setting
  // that is not switched on hides its box.
  for (auto [opcao, w] : porOpcao) mostrarCampo(w, opcaoSim(opcao));

  // Pages the company's settings switch off.
  // The customer's own pages stay while their setting is unset; the pages of
  // features (billing, orders) need theirs switched on.
  const std::pair<const char*, const char*> porEmpresa[] = {{"&Cadastro", "boclientecadastro"},
                                                            {"Outros", "boclienteoutros"},
                                                            {"Obser&vação", "boclienteobservacao"},
                                                            {"&Financeiro", "boclientefinanceiro"},
                                                            {"Proprietário", "boclienteproprietario"}};
  // The two groups of pages treat an unset setting in opposite ways. With "boclientefinanceiro"
  // unset opcaoNao is false and "&Financeiro" stays; with "bopedido" unset opcaoSim is false and
  // "Pedido" goes.
  for (auto [pagina, opcao] : porEmpresa)
    for (int i = 0; i < pgc_->count(); ++i)
      if (pgc_->tabText(i) == QString::fromUtf8(pagina)) pgc_->setTabVisible(i, !opcaoNao(opcao));
  for (auto [pagina, opcao] : {std::pair{"Faturamento", "bofaturamento"}, {"Pedido", "bopedido"}})
    for (int i = 0; i < pgc_->count(); ++i)
      if (pgc_->tabText(i) == QString::fromUtf8(pagina)) pgc_->setTabVisible(i, opcaoSim(opcao));
  // The customer type shows these.
  for (int i = 0; i < pgc_->count(); ++i)
    if (pgc_->tabText(i).startsWith(QString::fromUtf8("Observação ")) || pgc_->tabText(i) == "Risco")
      pgc_->setTabVisible(i, false);
  // The settings may have hidden the first tab, so the window starts on the first page that is
  // left. If none is visible the current index is not touched.
  for (int i = 0; i < pgc_->count(); ++i)
    if (pgc_->isTabVisible(i)) {
      pgc_->setCurrentIndex(i);
      break;
    }
}

void TfrmCliente::criarConsulta(QWidget* pagina) {
  auto* l = new QVBoxLayout(pagina);
  auto* tb = new QToolBar(pagina);
  tb->setObjectName("tlbconsulta");
  auto* grupo = new QButtonGroup(pagina);
  // One button stays pressed at a time, matching the single kind that consultaAtiva_ can hold.
  grupo->setExclusive(true);
  // The kinds of documents the company keeps; equipment needs service orders too.
  const auto kindVisivel = [](const std::string& chave) {
    static const std::pair<const char*, const char*> porOpcao[] = {
        {"pedido", "bopedido"},        {"saida", "bosaida"},       {"duplicata", "boduplicata"},
        {"adntcliente", "boadntcliente"}, {"movbancario", "bocaixafinanceiro"}, {"orcamento", "boorcamento"},
        {"cheque", "bocheque"},        {"locacao", "bolocacao"},   {"ordserv", "boordserv"}};
    // Answered before the list because it depends on two settings, where an entry of the list has
    // room for one.
    if (chave == "equipamento") return opcaoSim("boordserv") && opcaoSim("boequipamento");
    for (auto [k, opcao] : porOpcao)
      if (chave == k) return opcaoSim(opcao);
    // A kind without an entry in the list depends on no setting and is offered.
    return true;
  };
  for (const auto& t : TControllerClienteConsulta::Tipos()) {
    if (!kindVisivel(t.chave)) continue;
    auto* b = new QToolButton(tb);
    b->setObjectName(QString::fromStdString("btn" + t.chave));
    b->setText(QString::fromStdString(t.botao));
    b->setCheckable(true);
    grupo->addButton(b);
    tb->addWidget(b);
    // The button outlives the loop, so its handler gets a copy of the key rather than a reference
    // to the loop's element.
    const std::string chave = t.chave;
    connect(b, &QToolButton::clicked, this, [this, chave] { executar([this, chave] { SetQuery(chave); }); });
  }
  l->addWidget(tb);
  grdconsulta_ = new widgets::DataGrid(*qryconsulta_, pagina);
  grdconsulta_->setObjectName("grdconsulta");
  grdconsulta_->setReadOnly(true);
  l->addWidget(grdconsulta_, 1);
  // F7 exports the history on screen; the navigator under it carries "Filtro"
  // and "Exportar Excel" for the kinds that offer them (SetQuery).
  ui::view::LigarExportacao(*grdconsulta_);
  // The name given here prefixes the names of the navigator's actions, such as
  // "nvgconsultafiltrar", by which they are found again below and in botoesNavegador.
  navconsulta_ = ui::view::Navegador(*grdconsulta_, pagina, "nvgconsulta");
  // A document's items: values and quantities summed under them, the user's
  // layout of the kind's item view, and F7 (but for the invoice items).
  connect(grdconsulta_, &widgets::DataGrid::detailGridCreated, this, [this](widgets::DataGrid* itens) {
    ui::view::registro::colunasSomadas(*itens, *qryitconsulta_);
    // The item grid is created after the kind was chosen, so consultaAtiva_ tells which kind it
    // belongs to. A kind that the controller does not know gives null, and the grid keeps its
    // default layout.
    if (const TipoConsulta* tipo = TControllerClienteConsulta::Tipo(consultaAtiva_)) {
      // The key joins user, form and item view, so the same user can arrange the items of orders
      // and of invoices differently. The store has to be set before the layout is restored from
      // it.
      itens->setLayoutStore(layouts_.get(),
                            widgets::LayoutKey{persistence::session().cdusuario(), "frmcliente", tipo->visaoItem});
      itens->restoreLayout();
    }
    if (consultaAtiva_ != "saida") ui::view::LigarExportacao(*itens);
  });
  if (auto* filtro = navconsulta_->findChild<QAction*>("nvgconsultafiltrar")) {
    filtro->setText(QStringLiteral("Filtro"));
    filtro->setToolTip(QStringLiteral("Filtro"));
  }
  l->addWidget(navconsulta_);
  // No kind is chosen yet, so the filter and export buttons start hidden.
  botoesNavegador(std::string());
  connect(grdconsulta_->view(), &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) {
    // The columns are read at the click because SetQuery changes them with the kind. The index is
    // checked against their number before it is used.
    const auto& cols = grdconsulta_->columns();
    if (i.column() >= 0 && static_cast<std::size_t>(i.column()) < cols.size())
      executar([this, campo = cols[i.column()].field] { AbrirDocumento(campo); });
  });
}

// A code box of the customer with the name of its code beside it. With a
// search, F11 and the ellipsis run it while the customer is being edited;
// without one (its table is not in this database) a plain code box. A double
// click on the name opens `tabelaAberta` with the code.
QWidget* TfrmCliente::codigoNome(const char* campoCodigo, const char* nome, std::function<void()> buscar, QWidget* pai,
                                 const char* tabelaAberta) {
  // The container is what gets placed beside the caption, so box and name are laid out, shown and
  // hidden as one.
  auto* w = new QWidget(pai);
  auto* l = new QHBoxLayout(w);
  l->setContentsMargins(0, 0, 0, 0);
  QWidget* codigo = nullptr;
  if (buscar) {
    codigo = codigoBusca(*qry_, campoCodigo, w, std::move(buscar));
  } else {
    // With no search to supply a valid code the user types it, so the box is limited to digits.
    codigo = campo(*qry_, campoCodigo, w);
    somenteDigitos(codigo);
  }
  codigo->setMinimumWidth(100);
  codigo->setMaximumWidth(140);
  l->addWidget(codigo);
  QLabel* n = nomeAoLado(*qry_, nome, w, ouvintes_);
  // A long name is cut rather than widening the form.
  n->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  n->setMinimumWidth(60);
  l->addWidget(n, 1);
  // The names are copied into strings held by the action, which lives as long as the label.
  if (tabelaAberta)
    new DuploClique(n, [this, t = std::string(tabelaAberta), c = std::string(campoCodigo)] { AbrirRelacionado(t, c); });
  return w;
}

bool TfrmCliente::AbrirRelacionado(const std::string& tabela, const std::string& campoCodigo) {
  // While the customer is being edited the double click does nothing, so the user is not led away
  // from unsaved data. A null code has no record to open.
  if (qry_->editing() || !qry_->active() || qry_->isEmpty() || !qry_->hasField(campoCodigo) ||
      qry_->field(campoCodigo).isNull())
    return false;
  auto* janela = dynamic_cast<app::JanelaPrincipal*>(window());
  if (!janela) return false;
  return app::Abrirformulario(*janela, tabela, qry_->field(campoCodigo).asInt64());
}

namespace {

// The name of a code of a company table, for the grids' name columns.
void nomeDoCodigo(db::Dataset& ds, const char* codigo, const std::string& tabela) {
  // Within this namespace the name hides the function of masterdata that returns a name: this one
  // returns nothing and keeps a name column of the same row in step with its code.
  ds.onChange(codigo, [&ds, tabela](db::Field& c) {
    const std::string nm = "nm" + tabela;
    // The name comes from a join in the query. A query without that column is left alone instead
    // of failing on a missing field.
    if (!ds.hasField(nm)) return;
    // Without this the name of the code just removed would stay beside an empty cell.
    if (c.isNull()) {
      ds.field(nm).setNull();
      return;
    }
    // For table "risco" the text is "select nmrisco from risco where cdempresa=:e and cdrisco=:c".
    // The table name comes from the literals in criarRiscos; the code typed by the user is bound.
    ds.field(nm).setString(persistence::TGetSQL::getStr(
        "select " + nm + " from " + tabela + " where cdempresa=:e and cd" + tabela + "=:c",
        {{"e", persistence::session().cdempresa()}, {"c", c.asInt64()}}));
  });
}

}  // namespace

// Grid and tool bar work on the owners' query directly. The rows typed here are pending details of
// the customer, which is why the actions also receive the customer's query.
void TfrmCliente::criarProprietarios(QWidget* pagina) {
  auto* l = new QVBoxLayout(pagina);
  db::Query& it = *qryitproprietario_;
  grdproprietario_ = new widgets::DataGrid(it, pagina);
  grdproprietario_->setObjectName("grdproprietario");
  grdproprietario_->setInteraction(&persistence::session().interaction());
  grdproprietario_->setColumns({coluna("nmproprietario", "Proprietário"), coluna("tppessoa", "Tipo Pessoa"),
                                coluna("nucpfcnpj", "CPF/CNPJ"), colunaValor("prsociedade", "% Sociedade"),
                                coluna("dtnascimento", "Data Nascimento"), coluna("nuidentid", "Identidade"),
                                coluna("cdmunicipio", "Cód Municipio"), coluna("nmmunicipio", "Município", true),
                                colunaLista("cduf", "UF", "uf", "sguf")});
  QToolBar* tb = ui::view::Navegador(*grdproprietario_, pagina, "tlbproprietario");
  acoesDetalhe(tb, "actproprietario", *qry_, it, this);
  // The municipality search of the owner row: only while the customer is
  // being edited; the row goes into edit first.
  auto buscarMunicipio = [this] {
    if (!qry_->editing()) return;
    // The search runs before the row is touched: closing it without a choice gives 0, and the
    // owner's row has then neither been begun nor put into edit.
    const std::int64_t c = ui::pesquisas().Localizar("municipio", false, "");
    if (c == 0) return;
    db::Query& q = *qryitproprietario_;
    if (!q.editing()) {
      // With no owner there yet, a row is begun for the municipality; otherwise the current one
      // goes into edit. A row that is already being typed skips both and keeps what was typed.
      if (q.isEmpty()) q.append();
      else q.edit();
    }
    q.field("cdmunicipio").setInt64(c);
  };
  QAction* municipio = tb->addAction(QString::fromUtf8("Município"));
  municipio->setObjectName("actmunicipioproprietario");
  connect(municipio, &QAction::triggered, this, [this, buscarMunicipio] { executar(buscarMunicipio); });
  connect(grdproprietario_, &widgets::DataGrid::searchRequested, this, [this, buscarMunicipio] {
    // The grid asks for a search from whichever cell is current; the municipality code is the one
    // column that answers.
    const QModelIndex i = grdproprietario_->view()->currentIndex();
    const auto& cols = grdproprietario_->columns();
    if (i.isValid() && static_cast<std::size_t>(i.column()) < cols.size() && cols[i.column()].field == "cdmunicipio")
      executar(buscarMunicipio);
  });
  ui::view::LigarExportacao(*grdproprietario_);
  l->addWidget(tb);
  l->addWidget(grdproprietario_, 1);
}

void TfrmCliente::criarRiscos(QWidget* pagina) {
  auto* l = new QHBoxLayout(pagina);
  auto* spl = new QSplitter(Qt::Horizontal, pagina);
  l->addWidget(spl);
  // The two halves of the page are built alike and differ in these five values.
  struct Lado {
    db::Query* q;
    const char* grade;
    const char* codigo;
    const char* tabela;
    const char* titulo;
  };
  // The order places the professions on the left, and both grids exist before the filter below
  // connects them.
  for (const Lado& lado : {Lado{qryclienteprofissao_.get(), "grdprofissao", "cdprofissao", "profissao", "Profissão"},
                           Lado{qryclienteprofissaorisco_.get(), "grdrisco", "cdrisco", "risco", "Risco"}}) {
    auto* w = new QWidget(spl);
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    auto* g = new widgets::DataGrid(*lado.q, w);
    g->setObjectName(lado.grade);
    g->setInteraction(&persistence::session().interaction());
    g->setColumns({colunaLista(lado.codigo, lado.titulo, lado.tabela)});
    // The grid's column is bound to the code. This fills the name column of the row at once, where
    // the join would supply it at the next reading.
    nomeDoCodigo(*lado.q, lado.codigo, lado.tabela);
    QToolBar* tb = ui::view::Navegador(*g, w, QString::fromStdString(std::string("tlb") + lado.tabela));
    // A profession goes with its risks (those still unsaved too).
    std::function<void()> riscos;
    // For the risks the function stays empty: nothing hangs on them.
    if (lado.q == qryclienteprofissao_.get())
      riscos = [this] {
        // The query is filtered to the chosen profession, so emptying it removes that profession's
        // risks and leaves the others. A risk still being typed is cancelled first, since it is
        // not yet a stored row to delete.
        db::Query& r = *qryclienteprofissaorisco_;
        if (r.editing()) r.cancel();
        while (r.active() && !r.isEmpty()) r.deleteRecord();
      };
    acoesDetalhe(tb, (std::string("act") + lado.tabela).c_str(), *qry_, *lado.q, this, riscos);
    v->addWidget(tb);
    v->addWidget(g, 1);
    spl->addWidget(w);
    (lado.q == qryclienteprofissao_.get() ? grdprofissao_ : grdrisco_) = g;
  }
  // The risks shown are those of the profession chosen.
  auto filtrar = [this] {
    filtrarDetalhe(*qryclienteprofissao_, *qryclienteprofissaorisco_, grdrisco_, "cdclienteprofissao");
  };
  db::Dataset::Listener o;
  o.afterScroll = filtrar;
  o.changed = filtrar;
  ouvintes_.push_back(qryclienteprofissao_->addListener(std::move(o)));
  // Applies the filter to the state at start, before a first event arrives.
  filtrar();
}

// The new customer's code, given as it is posted, reaches its owners and
// professions (their rules ran when they were posted).
void TfrmCliente::seguirCodigo() {
  // A customer without a code has nothing to hand on; this covers a posting whose rules gave none.
  if (qry_->field("cdcliente").isNull()) return;
  const core::Value codigo = qry_->field("cdcliente").value();
  // First the rows still being typed. They are posted in the ordinary way, with the flag off,
  // because their rules have not run yet. The risks are absent from both loops: they carry the
  // profession's key and not the customer's code.
  for (db::Query* q : {qryitproprietario_.get(), qryclienteprofissao_.get()})
    if (q->active() && q->editing()) {
      if (q->field("cdcliente").isNull() || q->field("cdcliente").value() != codigo)
        q->field("cdcliente").setValue(codigo);
      q->post();
    }
  // From here the rows were accepted before and just change their code, so the posting handlers
  // set in the constructor skip their work.
  seguindoCodigo_ = true;
  try {
    for (db::Query* q : {qryitproprietario_.get(), qryclienteprofissao_.get()}) {
      if (!q->active() || q->isEmpty()) continue;
      // The pass moves through the whole detail; the guard returns each query to the row the user
      // was on.
      db::DatasetPositionGuard guarda(*q);
      for (q->first(); !q->eof(); q->next()) {
        // Rows that have the code are passed over. When customer 250 is new, rows with -1 become
        // 250; when 250 is posted again, no row is edited and none is marked as changed.
        if (!q->field("cdcliente").isNull() && q->field("cdcliente").value() == codigo) continue;
        q->edit();
        q->field("cdcliente").setValue(codigo);
        q->post();
      }
    }
  } catch (...) {
    // The flag must fall on the way out of an error too. Left on, later postings of owners and
    // professions would go through without their rules.
    seguindoCodigo_ = false;
    throw;
  }
  seguindoCodigo_ = false;
}

// The customer type of the row on screen: its actions and page "Risco".
void TfrmCliente::aplicarTipoCliente() {
  // Cleared first, so that a customer without a type, or with a type that is not found, shows none
  // of the extras of the customer before.
  tipoCampanha_ = tipoFilial_ = false;
  bool risco = false;
  if (qry_->active() && !qry_->isEmpty() && !qry_->field("cdtpcliente").isNull()) {
    TTpCliente tipo;
    if (tipo.Select(persistence::session().cdempresa(), qry_->field("cdtpcliente").asInt64())) {
      tipoCampanha_ = tipo.bocampanha == "S";
      tipoFilial_ = tipo.bofilial == "S";
      risco = tipo.borisco == "S";
    }
  }
  // The hook is a function object that may be empty, and calling an empty one would throw.
  if (form_->paginaVisivel) form_->paginaVisivel("Risco", risco);
  acoesDoTipo();
}

void TfrmCliente::acoesDoTipo() {
  // The flags say what the type allows; this says whether there is a browsed customer to use it
  // on. An action needs both.
  const bool livre = qry_->active() && !qry_->isEmpty() && !qry_->editing();
  for (auto [nome, tipo] : {std::pair{"actitclientecampanha", tipoCampanha_}, std::pair{"actclientefilial", tipoFilial_}})
    if (acao(nome)) {
      tela().setVisible(nome, livre && tipo);
      tela().setEnabled(nome, livre && tipo);
    }
}

bool TfrmCliente::AbrirDocumento(const std::string& coluna) {
  // No document is opened while the customer is being edited, nor from a list that is closed or
  // empty.
  if (qry_->editing() || !qryconsulta_->active() || qryconsulta_->isEmpty()) return false;
  // The controller maps the kind and the clicked column to the table to open and the column that
  // holds its code. The same row can thus lead to different records, and a column without a
  // mapping opens nothing.
  const auto a = TControllerClienteConsulta::Abertura(consultaAtiva_, coluna);
  if (!a || !qryconsulta_->hasField(a->coluna) || qryconsulta_->field(a->coluna).isNull()) return false;
  auto* janela = dynamic_cast<app::JanelaPrincipal*>(window());
  if (!janela) return false;
  return app::Abrirformulario(*janela, a->tabela, qryconsulta_->field(a->coluna).asInt64());
}

TfrmCliente*& TfrmCliente::ativo() {
  // Handed out by reference, so the constructor and destructor can assign it as well as read it.
  static TfrmCliente* f = nullptr;
  return f;
}

// Handlers go through acao with this window as owner, the same route for buttons, tabs and
// editors.
void TfrmCliente::executar(const std::function<void()>& f) { ui::view::acao(this, f); }

void TfrmCliente::botoesNavegador(const std::string& chave) {
  // The method may be called while the page has no navigator yet.
  if (!navconsulta_) return;
  static const char* const comBotoes[] = {"pedido", "orcamento", "locacao", "movbancario", "equipamento"};
  const bool tem = std::find(std::begin(comBotoes), std::end(comBotoes), chave) != std::end(comBotoes);
  for (QAction* a : navconsulta_->actions()) {
    const QString n = a->objectName();
    if (n == "nvgconsultafiltrar" || n == "nvgconsultaexportar") a->setVisible(tem);
  }
}

void TfrmCliente::SetQuery(const std::string& chave) {
  // Stored before the early exits below. A kind chosen with no customer on screen is thus
  // remembered, and the next afterScroll fills it.
  consultaAtiva_ = chave;
  // Buttons, cell style and item level belong to the kind shown before, so they are reset here
  // even when no list follows.
  botoesNavegador(chave);
  // Only the receivables paint their rows with the status colour.
  grdconsulta_->setCellStyle(nullptr);
  // Both queries are closed before the checks, so an exit below leaves an empty page and not the
  // documents of another customer.
  qryconsulta_->close();
  qryitconsulta_->close();
  // The item level is shown again only for a kind with items.
  grdconsulta_->clearDetail();
  if (!qry_->active() || qry_->isEmpty() || qry_->field("cdcliente").isNull() ||
      qry_->field("cdcliente").asInt64() <= 0)
    return;
  // Kinds whose documents this database does not have yet show an empty list.
  if (!TControllerClienteConsulta::Disponivel(chave)) return;
  std::string sql;
  TControllerClienteConsulta::makesqlconsulta(chave, sql, qry_->field("cdcliente").asInt64(),
                                              persistence::session().cdempresa());
  // The controller leaves the text empty for a kind it has no statement for, and there is nothing
  // to open.
  if (sql.empty()) return;
  // The receivables carry three computed columns: the day's interest and fine and
  // the updated value; the other kinds none.
  const bool receber = chave == "duplicata";
  std::vector<db::FieldDef> calculados;
  if (receber)
    for (const char* n : {"vlmultadia", "vljurosdia", "vltotal"}) {
      db::FieldDef f = db::FieldDef::numeric(n, 4);
      f.kind = db::FieldKind::Calculated;
      f.readOnly = true;
      calculados.push_back(f);
    }
  // Also called with an empty list, which removes the computed columns that the receivables left
  // behind.
  qryconsulta_->defineFields(std::move(calculados));
  // The handler of the receivables reads columns such as "cdduplicata" that another kind need not
  // have, so it is taken off before a new statement opens.
  qryconsulta_->onCalcFields = nullptr;
  if (receber) {
    // The date is taken from the server once and copied into the handler: the rows are worked out
    // for the same day, whatever the clock of this machine says.
    const core::Date hoje(persistence::session().serverTimestamp());
    qryconsulta_->onCalcFields = [hoje](db::Dataset& d) {
      // Nulls become zero amounts and zero rates before the calculation, and a missing due date
      // becomes an empty date.
      auto moeda = [&](const char* c) { return d.field(c).isNull() ? core::Currency() : d.field(c).asCurrency(); };
      auto taxa = [&](const char* c) { return d.field(c).isNull() ? 0.0 : d.field(c).asDouble(); };
      const CalculoDuplicata c = TControllerClienteConsulta::Calcular(
          d.field("cdduplicata").asInt64(), moeda("vlsaldo"),
          d.field("dtprorrogacao").isNull() ? core::Date() : d.field("dtprorrogacao").asDate(), taxa("prmoradiaria"),
          taxa("prmulta"), moeda("vlmulta"), hoje);
      d.field("vljurosdia").setCurrency(c.vljurosdia);
      d.field("vlmultadia").setCurrency(c.vlmultadia);
      // When the calculation gives no total the cell is set to null. A zero would read as "nothing
      // owed".
      if (c.temTotal) d.field("vltotal").setCurrency(c.vltotal);
      else d.field("vltotal").setNull();
    };
  }
  qryconsulta_->setSql(sql);
  qryconsulta_->open();
  // The sums need the result's columns, so they are set up once the query is open.
  colunasSomadas(*grdconsulta_, *qryconsulta_);
  if (receber) {
    static const std::pair<const char*, const char*> legendas[] = {
        {"NUDUPLICATA", "Código"},          {"DTEMISSAO", "Emissão"},     {"DTPRORROGACAO", "Vencimento"},
        {"DTBAIXA", "Baixa"},               {"NMTPCOBRANCA", "Tipo de Cobrança"}, {"NMSTDUPLICATA", "Status"},
        {"DSHISTORICO", "Histórico"},       {"NMTPAG", "Tipo de Pagamento"}, {"VLDUPLICATA", "Original"},
        {"VLSALDO", "Saldo"},               {"VLRECEBIDO", "Recebido"},   {"VLMULTADIA", "Multa dia"},
        {"VLJUROSDIA", "Juros dia"},        {"VLTOTAL", "Valor Atualizado"}};
    // Works on a copy of the grid's columns and hands it back whole. Field names are compared in
    // upper case, so the captions apply however the database spells them.
    std::vector<widgets::Column> cols = grdconsulta_->columns();
    for (widgets::Column& c : cols)
      for (auto [campo, legenda] : legendas)
        if (core::upperAscii(c.field) == campo) c.caption = legenda;
    grdconsulta_->setColumns(std::move(cols));
    // Every cell but the title number in the status colour: red bold and struck
    // out, blue bold.
    grdconsulta_->setCellStyle([](const db::Dataset& linha, const std::string& campo, widgets::RowStyle estilo) {
      // The title number returns a plain style and so keeps the grid's normal look.
      if (core::upperAscii(campo) == "NUDUPLICATA") return widgets::RowStyle{};
      return ui::TControllerCxGrid::AplicarNucor(linha);
    });
  }
  // The kind is part of the key, so each list has its own saved layout for the user. Restoring
  // comes after the columns and captions are in place, since it works on them.
  grdconsulta_->setLayoutStore(layouts_.get(),
                               widgets::LayoutKey{persistence::session().cdusuario(), "frmcliente", chave});
  grdconsulta_->restoreLayout();
  // Quotations, orders, invoices and service orders list under each document
  // its own items.
  std::string sqlItens;
  TControllerClienteConsulta::makesqlitconsulta(chave, sqlItens, qry_->field("cdcliente").asInt64(),
                                                persistence::session().cdempresa());
  const TipoConsulta* tipo = TControllerClienteConsulta::Tipo(chave);
  // A kind may lack an item statement or a linking column. Either way the list stays flat, as
  // clearDetail left it.
  if (sqlItens.empty() || !tipo || tipo->ligacao.empty()) return;
  qryitconsulta_->setSql(sqlItens);
  qryitconsulta_->open();
  // The linking column has the same name in documents and items, hence the same value for both
  // sides.
  grdconsulta_->setDetail(*qryitconsulta_, tipo->ligacao, tipo->ligacao);
}

// The credit in use of the customer shown, read while "&Financeiro" is the
// page on screen and only when another customer has come up since.
void TfrmCliente::atualizarCredito() {
  // Called from row changes as well as page changes. The label is null while the pages are still
  // being built.
  if (!lblcredito_ || pgc_->currentWidget() != tbsfinanceiro_) return;
  // A customer being inserted has no receivables to add up, so the label is not touched.
  if (!qry_->active() || qry_->isEmpty() || qry_->state() == db::Dataset::State::Insert ||
      qry_->field("cdcliente").isNull())
    return;
  const std::int64_t cd = qry_->field("cdcliente").asInt64();
  // Returning to the page with the same customer reads nothing new.
  if (cd == fcdclienteestatisca_) return;
  // Without receivables in this database nothing is in use.
  const core::Currency vl = temRecebiveis_ ? TModelCliente::VlCreditoUtilizado(cd) : core::Currency{};
  lblcredito_->setText(QString::fromStdString(app::TXStr::getmoeda(vl)));
  // Remembered after the text is set: if the reading throws, the next call tries again instead of
  // taking the label for current.
  fcdclienteestatisca_ = cd;
}

QString TfrmCliente::creditoUtilizado() const { return lblcredito_ ? lblcredito_->text() : QString(); }

// ================================================================ registration

void registerForms() {
  // The catalogue's maintenance functions of customers, suppliers and carriers.
  registrarFuncoesCatalogo();
  registerCarrierForms();
  registerRepresentativeForms();
  registerPaymentForms();
  registerReferenceForms();
  registerAnswerForms();
  registerCompanyForms();
  // A partner in debt is released by the approval signature dialog.
  setAprovacaoAssinatura([](const std::string& justificativa) -> std::int32_t {
    // The function's answer is the code of the user who signed, and 0 when the signature was not
    // given.
    app::TRAssinaturaDigital pedido;
    pedido.inicializar(justificativa);
    if (!app::view::TfrmAssinaturaDigital::SolicitarAssinaturaDigital(pedido, persistence::session().interaction(),
                                                                      QApplication::activeWindow()))
      return 0;
    return pedido.cdusuario;
  });
  // What is registered is a factory: the window, with its queries, is built when the action asks
  // for it, and `owner` becomes its Qt parent.
  app::view::registerModuleForm("actCliente", [](QWidget* owner) -> QWidget* { return new TfrmCliente(owner); });
  app::view::registerModuleForm("actConsultaCliente",
                                [](QWidget* owner) -> QWidget* { return new TfrmConsultaCliente(owner); });
  app::RegistrarArvoreDireitos(TControllerRelatorioCliente::kForm, &TControllerRelatorioCliente::Nos);
  app::view::registerModuleForm("actFornecedor",
                                [](QWidget* owner) -> QWidget* { return new TfrmFornecedor(owner); });
  // The customer and supplier searches (ui) create partners and show the
  // customer's figures through the forms of this library.
  using ui::view::TfrmLocalizarPessoa;
  // The search windows are in the ui library and know nothing of these forms. They receive
  // functions instead, so the dependency runs from here to them.
  TfrmLocalizarPessoa::setNovo("cliente", [] { return TfrmNovoPessoa::NovoCliente(); });
  TfrmLocalizarPessoa::setNovo("fornecedor", [] { return TfrmNovoPessoa::NovoFornecedor(); });
  TfrmLocalizarPessoa::setEstatisticaFinanceira(
      [](std::int64_t cdcliente, QWidget* parent) { dlgclientefinanceiro(cdcliente, parent); });
  ui::registrarPesquisaTabela("cliente", [] { return ui::view::LocalizarCliente(true); });
  ui::registrarPesquisaTabela("fornecedor", [] { return ui::view::LocalizarFornecedor(true); });
  // Registers both variants, with and without the possibility of a new record. The flag is copied
  // into each function, since the loop variable is gone when a search runs.
  for (const bool novo : {true, false}) {
    ui::registrarPesquisaTabelaNovo("cliente", novo, [novo] { return ui::view::LocalizarCliente(novo); });
    ui::registrarPesquisaTabelaNovo("fornecedor", novo, [novo] { return ui::view::LocalizarFornecedor(novo); });
  }
  // Several customers at once in code lists, and the customer's indicator check
  // of customer code fields.
  ui::registrarPesquisaMultipla("cliente", [] { return ui::view::LocalizarClientesMultiplos(false); });
  ui::registrarPesquisaMultipla("fornecedor", [] { return ui::view::LocalizarFornecedoresMultiplos(false); });
  // Passed as a plain function pointer; customer code fields elsewhere can run the check without
  // knowing the customer model.
  registrarVerificacaoIndicador(&TModelCliente::Verificarcdindiedest);
  // The delinquency report's figures of each customer over its period.
  reports::TImp_repor::instalarInadimplencia(
      [](std::int64_t cd, core::Date dti, core::Date dtf) -> std::optional<reports::TImp_repor::AtrasoCliente> {
        TCliente c;
        // No result, rather than zeros, for a customer that cannot be read.
        if (!c.Select(cd)) return std::nullopt;
        // The first two figures are day counts returned as doubles. They are converted because the
        // structure is filled with currency values throughout.
        return reports::TImp_repor::AtrasoCliente{core::Currency::fromDouble(TModelCliente::DiasMaiorAtraso(c, dti, dtf)),
                                                  core::Currency::fromDouble(TModelCliente::DiasMedioAtraso(c, dti, dtf)),
                                                  TModelCliente::vlMaiorAcumulo(c), TModelCliente::VLMaiorFatura(c)};
      });
  // The product search's supplier label shows the supplier's hint.
  ui::view::TfrmLocalizarProduto::instalarDicaFornecedor(&TFornecedor::hintRzsocialDireto);
  // A unit the product search is given by name exists once it is asked for.
  ui::view::TfrmLocalizarProduto::instalarUnidadeDoNome(&TModelUnidade::InserirUnidadeSeNaoExistir);
  // A record opened by table word reaches the form brought forward.
  app::registerOpener("cliente", [](std::int64_t codigo) {
    // The opener works on the window that ativo() names; without one the request ends with no
    // effect.
    if (TfrmCliente* f = TfrmCliente::ativo()) f->controlador().RegistroAbrir(codigo);
  });
  app::registerOpener("fornecedor", [](std::int64_t codigo) {
    if (TfrmFornecedor* f = TfrmFornecedor::ativo()) f->controlador().RegistroAbrir(codigo);
  });
}

}  // namespace orvane::masterdata::view
