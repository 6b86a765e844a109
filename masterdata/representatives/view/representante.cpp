#include "masterdata/representatives/view/representante.h"
#include "ui/record/view/form_registro.h"
#include "ui/record/view/campos_valor.h"
#include "masterdata/representatives/view/consulta_representante.h"

#include "masterdata/representatives/controller/consulta_representante.h"
#include "masterdata/representatives/controller/relatorio_representante.h"
#include "platform/widgets/datagrid.h"
#include "reports/menu/controller/menu_relat.h"
#include "reports/menu/view/menu_relat.h"
#include "reports/print/classe/print.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/view/exportar.h"

#include <QAction>
#include <QButtonGroup>
#include <QCursor>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "session/classe/catalogo.h"
#include "session/classe/permissao.h"
#include "session/view/formularios.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "session/company/orm/segredo.h"
#include "masterdata/customers/orm/pessoa.h"
#include "masterdata/customers/view/form_pessoa.h"
#include "masterdata/lookups/classe/consulta_cnpj.h"
#include "masterdata/lookups/classe/documento.h"
#include "masterdata/representatives/model/representante.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/editors.h"
#include "platform/widgets/secretedit.h"
#include "platform/widgets/widgetsurface.h"
#include "ui/dialogs/view/dlttabela.h"
#include "ui/record/classe/cadastro_faltante.h"
#include "ui/record/classe/registro.h"
#include "ui/record/controller/form.h"
#include "ui/record/view/frm.h"

namespace orvane::masterdata::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using namespace pessoa;
using namespace ui::view::registro;
using persistence::session;

namespace {

void limpar(db::Dataset& ds, std::initializer_list<const char*> campos) {
  for (const char* c : campos)
    if (ds.hasField(c) && !ds.field(c).isNull()) ds.field(c).setNull();
}

// The passwords are kept protected; a plain value of an older row reads as it is.
std::string proteger(std::string_view s) { return s.empty() ? std::string() : codificadorSegredo().proteger(s); }
std::string abrir(std::string_view s) {
  if (s.empty()) return {};
  return codificadorSegredo().protegido(s) ? codificadorSegredo().abrir(s) : std::string(s);
}
const char* const kSenhas[] = {"dssenha", "dssenhanovo"};

}  // namespace

TfrmRepresentante::TfrmRepresentante(QWidget* owner)
    : RecordFormWindow(owner, "frmrepresentante", "Representante") {
  db::Connection& con = session().confire();
  qry_ = std::make_unique<db::Query>(con);
  qry_->setSql("SELECT * FROM REPRESENTANTE WHERE CDEMPRESA=:CDEMPRESA AND CDREPRESENTANTE=:CDREPRESENTANTE");
  qry_->setUpdateTable("representante");
  qryitcont_ = std::make_unique<db::Query>(con);
  qryitcont_->setSql(
      "SELECT * FROM ITCONTREPRESENTANTE WHERE CDEMPRESA=:CDEMPRESA AND CDREPRESENTANTE=:CDREPRESENTANTE");
  qryitcont_->setUpdateTable("itcontrepresentante");
  qryitcont_->setMaster(qry_.get());
  qryconsulta_ = std::make_unique<db::Query>(con);
  qryitconsulta_ = std::make_unique<db::Query>(con);

  auto codigo = [this]() -> std::int64_t {
    if (!qry_->active() || qry_->isEmpty() || qry_->editing() || qry_->field("cdrepresentante").isNull()) return 0;
    const std::int64_t c = qry_->field("cdrepresentante").asInt64();
    return c > 0 ? c : 0;
  };
  std::vector<Opcao> entradas;
  entradas.push_back({"Atualizar dados do CNPJ da Receita", "actatualizarcnpj", [this, codigo] {
                        const std::int64_t c = codigo();
                        if (c == 0 || !TConsultaCNPJ::AtualizarCNPJRepresentante(c)) return;
                        Abrir(c);
                        session().interaction().inform("Dados atualizados!");
                      }});
  struct Tabela {
    const char* texto;
    const char* tabela;
    void (*depois)(std::int32_t);
  };
  const Tabela tabelas[] = {{"Grupo de Produto", "representantegrupo", &TModelRepresentante::AtualizarGrupo},
                            {"Lista de Preço", "representantelistapreco", &TModelRepresentante::AtualizarListaPreco},
                            {"Meta ", "representantemeta", nullptr}};
  for (const Tabela& t : tabelas)
    if (tabelaExiste(t.tabela))
      entradas.push_back({t.texto, std::string("act") + t.tabela,
                          [codigo, nome = std::string(t.tabela), depois = t.depois] {
                            const std::int64_t c = codigo();
                            if (c == 0) return;
                            ui::view::Tfrmdlttabela::ExibirTabela("representante", c, nome);
                            if (depois) depois(static_cast<std::int32_t>(c));
                          }});
  criarOpcoes(entradas);

  auto* tp = static_cast<widgets::DbComboBox*>(
      escolha(*qry_, "tppessoa", {{"J", "Jurídica"}, {"F", "Física"}}, this, "rdgtppessoa"));
  const Cabecalho cab = criarCabecalho("Representante", "pnlcabecalho");
  pnl_ = cab.pnl;
  lblrzsocial_ = cabecalho(this, cab.grade, cab.edtcodigo, *qry_, "nmrepresentante", tp, "Nome");
  pgc_ = criarPaginas();

  ui::TRegistro& reg = criarControlador("representante", "Representante", "o", *qry_);
  qry_->setParam("cdempresa", session().cdempresa());
  qry_->setParam("cdrepresentante", std::int64_t{-1});
  qry_->open();
  qryitcont_->open();
  reg.setSchemaAdapter({qry_.get(), qryitcont_.get()});
  {
    auto aberto = qry_->afterOpen;
    qry_->afterOpen = [this, aberto](db::Dataset& ds) {
      if (aberto) aberto(ds);
      if (!qryitcont_->active()) qryitcont_->open();
    };
  }

  qry_->onNewRecord = [this](db::Dataset& ds) {
    std::int64_t pendente = controlador().codigoinsercao;
    ui::TRegistro::NewRecord("representante", "Representante", "cd", &tela(), "edtcodigo", ds, pendente,
                             "nmrepresentante");
    controlador().codigoinsercao = pendente;
    if (const std::int64_t st = persistence::XRegistro::Codigo_status_novo("representante"); st > 0)
      ds.field("cdstrepresentante").setInt64(st);
    ds.field("tppessoa").setString("J");
  };
  qry_->beforePost = [this](db::Dataset& ds) { qryBeforePost(ds); };
  qryitcont_->onNewRecord = [this](db::Dataset& ds) {
    ds.field("cdempresa").setInt64(session().cdempresa());
    ds.field("cdrepresentante")
        .setValue(qry_->field("cdrepresentante").isNull() ? core::Value(std::int64_t{-1})
                                                           : qry_->field("cdrepresentante").value());
    ds.field("cditcontrepresentante").setInt64(persistence::TGerar::GerarCodigo("itcontrepresentante"));
    ui::TRegistro::set_insert(ds);
  };
  qryitcont_->beforePost = [](db::Dataset& ds) { ui::TRegistro::set_update(ds); };
  for (const char* fone : {"nufone1", "nufone2", "nufax"})
    qryitcont_->onValidate(fone, [](db::Field& c) { ui::TRegistro::check_numero_telefone(c); });

  qry_->onValidate("nmrepresentante", [](db::Field& c) {
    if (c.isNull() || core::trimBlanks(c.asString()).empty())
      throw core::ValidationError("nome é um campo obrigatório.", "nmrepresentante");
  });
  qry_->onChange("nmrepresentante", [this](db::Field& c) {
    if (qry_->editing() && textoDoCampo(*qry_, "tppessoa") == "F") qry_->field("rzsocial").setString(c.asString());
    atualizarCabecalho();
  });
  qry_->onValidate("cdrepresentantepai", [this](db::Field& c) {
    if (!c.isNull() && !qry_->field("cdrepresentante").isNull() &&
        c.asInt64() == qry_->field("cdrepresentante").asInt64())
      throw core::ValidationError("Representante pai não pode ser o mesmo representante", "cdrepresentantepai");
  });
  for (const char* fone : {"nufone1", "nufone2", "nufone3", "nufax"})
    qry_->onValidate(fone, [](db::Field& c) { ui::TRegistro::check_numero_telefone(c); });
  qry_->onValidate("dtnascimento", [](db::Field& c) { ui::TRegistro::consistir_data_nascimento(c); });
  qry_->onValidate("nucep", [this](db::Field& c) {
    if (!cepLigado_ || c.isNull() || digitos(c.asString()).empty()) return;
    persistence::XRegistro::ConsistirCep(*qry_, "");
  });
  qry_->onValidate("nucnpj", [this](db::Field& c) {
    const std::string v = c.isNull() ? std::string() : c.asString();
    if (digitos(v).empty()) return;
    cepLigado_ = false;
    try {
      TConsultaCNPJ::ConsistirCNPJ(*qry_, v);
    } catch (...) {
      cepLigado_ = true;
      throw;
    }
    cepLigado_ = true;
  });
  qry_->afterScroll = [this](db::Dataset&) {
    atualizarCabecalho();
    mascarasFone();
    if (!consultaAtiva_.empty()) SetQuery(consultaAtiva_);
  };
  qry_->onChange("cduf", [this](db::Field&) { mascarasFone(); });
  qryconsulta_->afterScroll = [this](db::Dataset&) { seguirItens(); };
  criarCampos();
  mascarasFone();
  {
    // "Imprimir" (Ctrl+I) with its menu "Cadastro" and "Contato".
    auto* actimprimir = new QAction(QStringLiteral("Imprimir"), this);
    actimprimir->setObjectName("actimprimir");
    actimprimir->setShortcut(QKeySequence(QStringLiteral("Ctrl+I")));
    actimprimir->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    auto* menu = new QMenu(this);
    menu->setObjectName("pumimprimir");
    const std::pair<const char*, std::int32_t> entradas[] = {{"Cadastro", 327}, {"Contato", 328}};
    for (const auto& [texto, relatorio] : entradas) {
      QAction* a = menu->addAction(QString::fromUtf8(texto));
      a->setObjectName(QString::fromStdString(std::string("actimprimir") + core::lowerAscii(texto)));
      connect(a, &QAction::triggered, this, [this, r = relatorio] { ui::view::acao(this, [this, r] { imprimir(r); }); });
    }
    actimprimir->setMenu(menu);
    connect(actimprimir, &QAction::triggered, this, [menu] { menu->popup(QCursor::pos()); });
    addAction(actimprimir);
    if (QToolBar* tb = barraRegistro()) {
      tb->addAction(actimprimir);
      // One button that drops the menu down, without a second arrow beside it.
      if (auto* b = qobject_cast<QToolButton*>(tb->widgetForAction(actimprimir)))
        b->setPopupMode(QToolButton::InstantPopup);
    }
    // Then the user reports of the form, on the representative shown.
    reports::view::TDTModuleMenuRelat::NomearDados(this, "qry", *qry_);
    reports::view::TDTModuleMenuRelat::AdicionarRelatoriosUsuario(
        "", actimprimir, reports::TMenuRelat::CodigoFormulario(objectName().toStdString()), "representante", qry_.get());
  }
  connect(tp, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (i >= 0) ui::view::ConfigurarRDBTpPessoaPropertiesChange(i, gbxjuridica_, lblrzsocial_, gbxfisica_);
  });
  ligarAcoes([this] { actSalvarExecute(); });
  registrarUso(this);
  // Leaving the name while editing: the company name is the name, except for a
  // natural person whose full name is already filled.
  if (QWidget* nome = findChild<QWidget*>("nmrepresentante"))
    aoEvento(nome, [this](QEvent* e) {
      if (e->type() != QEvent::FocusOut || !qry_->editing()) return false;
      const std::string nm = textoDoCampo(*qry_, "nmrepresentante");
      if (!nm.empty() && !(textoDoCampo(*qry_, "tppessoa") == "F" && !campoNulo(*qry_, "rzsocial")))
        qry_->field("rzsocial").setString(nm);
      return false;
    });
  for (QWidget* w : findChildren<QWidget*>()) {
    const bool edit = qobject_cast<QLineEdit*>(w) && !qobject_cast<QComboBox*>(w->parentWidget()) &&
                      !qobject_cast<QDateTimeEdit*>(w->parentWidget());
    if (edit || qobject_cast<QPlainTextEdit*>(w)) widgets::installFocusColors(w);
  }
  concluir();
  if (!ativo()) ativo() = this;
}

TfrmRepresentante::~TfrmRepresentante() {
  if (ativo() == this) ativo() = nullptr;
}

TfrmRepresentante*& TfrmRepresentante::ativo() {
  static TfrmRepresentante* f = nullptr;
  return f;
}

bool TfrmRepresentante::Abrir(std::int64_t codigo) { return controlador().RegistroAbrir(codigo); }

void TfrmRepresentante::criarConsulta(QWidget* pagina) {
  auto* l = new QVBoxLayout(pagina);
  auto* tb = new QToolBar(pagina);
  tb->setObjectName("tlbconsulta");
  auto* grupo = new QButtonGroup(pagina);
  grupo->setExclusive(true);
  for (const auto& t : TControllerRepresentanteConsulta::Tipos()) {
    auto* b = new QToolButton(tb);
    b->setObjectName(QString::fromStdString("btn" + t.chave));
    b->setText(QString::fromUtf8(t.botao.c_str()));
    b->setCheckable(true);
    grupo->addButton(b);
    tb->addWidget(b);
    connect(b, &QToolButton::clicked, this, [this, chave = t.chave] { ui::view::acao(this, [this, chave] { SetQuery(chave); }); });
  }
  l->addWidget(tb);
  auto* grade = new widgets::DataGrid(*qryconsulta_, pagina);
  grade->setObjectName("grdconsulta");
  grade->setReadOnly(true);
  grade->setInteraction(&session().interaction());
  ui::view::LigarExportacao(*grade);
  l->addWidget(grade, 2);
  auto* itens = new widgets::DataGrid(*qryitconsulta_, pagina);
  itens->setObjectName("grditconsulta");
  itens->setReadOnly(true);
  itens->setInteraction(&session().interaction());
  ui::view::LigarExportacao(*itens);
  l->addWidget(itens, 1);
}

void TfrmRepresentante::SetQuery(const std::string& chave) {
  consultaAtiva_ = chave;
  qryconsulta_->close();
  qryitconsulta_->close();
  // Nothing while the representative has no code.
  if (!qry_->active() || qry_->isEmpty() || campoNulo(*qry_, "cdrepresentante") ||
      qry_->field("cdrepresentante").asInt64() <= 0)
    return;
  const std::int64_t e = session().cdempresa(), r = qry_->field("cdrepresentante").asInt64();
  const std::string sql = TControllerRepresentanteConsulta::Sql(chave, e, r);
  if (sql.empty()) return;
  const std::string itens = TControllerRepresentanteConsulta::SqlItens(chave, e, r);
  if (!itens.empty()) {
    qryitconsulta_->setSql(itens);
    qryitconsulta_->open();
  }
  qryconsulta_->setSql(sql);
  qryconsulta_->open();
  seguirItens();
}

// The items level shows the items of the current row.
void TfrmRepresentante::seguirItens() {
  const TipoConsultaRepresentante* t = TControllerRepresentanteConsulta::Tipo(consultaAtiva_);
  if (!t || t->ligacao.empty() || !qryitconsulta_->active()) return;
  qryitconsulta_->setFiltered(false);
  const std::string valor = qryconsulta_->active() && !qryconsulta_->isEmpty() && !qryconsulta_->field(t->ligacao).isNull()
                                ? core::formatInt(qryconsulta_->field(t->ligacao).asInt64())
                                : std::string("-1");
  qryitconsulta_->setFilter(core::lowerAscii(t->ligacao) + "=" + valor);
  qryitconsulta_->setFiltered(true);
}

void TfrmRepresentante::imprimir(std::int32_t cdreport) {
  if (!qry_->active() || qry_->isEmpty() || campoNulo(*qry_, "cdrepresentante")) return;
  reports::TfrmPrint::print(cdreport, TControllerRepresentanteConsulta::WhereImpressao(
                                          session().cdempresa(), qry_->field("cdrepresentante").asInt64()));
}

void TfrmRepresentante::aoMostrar() {
  atualizarCabecalho();
  if (edtcodigo()) edtcodigo()->setFocus();
}

void TfrmRepresentante::recusar(const std::string& campo, const std::string& mensagem, const std::string& pagina) {
  if (!pagina.empty()) mostrarPagina(pagina);
  if (tela().has(campo)) tela().setFocus(campo);
  throw core::ValidationError(mensagem, campo);
}

// Phones of a state whose numbers have the ninth digit take eleven digits,
// the others ten (every state's rule while none is chosen).
void TfrmRepresentante::mascarasFone() {
  bool nove = false;
  if (qry_->active() && (qry_->editing() || !qry_->isEmpty()) && !campoNulo(*qry_, "cduf") && tabelaExiste("uf"))
    nove = persistence::TGetSQL::getStr("select bodigito9 from uf where cduf=:u",
                                        {{"u", qry_->field("cduf").asInt64()}}) == "S";
  for (const char* fone : {"nufone1", "nufone2", "nufone3", "nufax"}) ui::view::registro::mascaraFone(this, fone, nove);
  if (auto* contatos = findChild<widgets::DataGrid*>("grditcontrepresentante"))
    for (const char* fone : {"nufone1", "nufone2", "nufax"}) ui::view::registro::mascaraFone(*contatos, fone, nove);
}

void TfrmRepresentante::atualizarCabecalho() {
  if (!pnl_) return;
  if (!qry_->active() || qry_->isEmpty()) {
    pnl_->setText("Representante");
    return;
  }
  std::string status;
  if (!campoNulo(*qry_, "cdstrepresentante"))
    status = persistence::TGetSQL::getStr(
        "select nmstrepresentante from strepresentante where cdempresa=:e and cdstrepresentante=:s",
        {{"e", session().cdempresa()}, {"s", qry_->field("cdstrepresentante").asInt64()}});
  const std::int64_t cd = campoNulo(*qry_, "cdrepresentante") ? 0 : qry_->field("cdrepresentante").asInt64();
  const std::string nome = textoDoCampo(*qry_, "nmrepresentante");
  pnl_->setText(QString::fromStdString(cd < 1 ? "Representante - " + nome + " (" + status + ")"
                                              : "Representante " + core::formatInt(cd) + " - " + nome + " (" +
                                                    status + ")"));
}

void TfrmRepresentante::criarCampos() {
  db::Dataset& ds = *qry_;
  auto* cadastro = new QWidget(pgc_);
  cadastro->setObjectName("tbscadastro");
  auto* cl = new QGridLayout(cadastro);
  Grade pf = grupo("Dados Pessoal Física", "gbxfisica", cadastro);
  pf.par("CPF", mascaraCpf(ds, "nucpf", pf.dono));
  pf.par("Mãe", campo(ds, "nmmae", pf.dono));
  pf.par("Pai", campo(ds, "nmpai", pf.dono));
  pf.par("Sexo", escolha(ds, "cdsexo", {{"M", "MASCULINO"}, {"F", "FEMININO"}, {"I", "INDETERMINADO"}}, pf.dono));
  pf.par("Conjuge", campo(ds, "nmconjuge", pf.dono));
  pf.par("Identidade", campo(ds, "nuidentid", pf.dono));
  pf.par("Estado Civil",
         escolha(ds, "cdestcivil",
                 {{"S", "SOLTEIRO"}, {"C", "CASADO"}, {"D", "DIVORCIADO"}, {"V", "VIÚVO"}, {"A", "AMASIADO"}}, pf.dono));
  pf.par("Nascimento", dataEdit(ds, "dtnascimento", pf.dono));
  pf.par("INSS", campo(ds, "nuinss", pf.dono));
  pf.par("Dependentes", campo(ds, "nudependentes", pf.dono));
  pf.dono->hide();
  Grade pj = grupo("Dados Pessoa Jurídica", "gbxjuridica", cadastro);
  pj.par("CNPJ", mascaraCnpj(ds, "nucnpj", pj.dono));
  pj.par("Insc Est", campo(ds, "nuinscest", pj.dono));
  Grade en = grupo("Endereço Comercial", "gbxendereco", cadastro);
  en.par("CEP", mascaraCep(ds, "nucep", en.dono));
  en.par("Endereço", campo(ds, "dsendereco", en.dono));
  en.par("Número", campo(ds, "dsnumero", en.dono));
  en.par("Complemento", campo(ds, "dscomplemento", en.dono));
  en.par("Bairro", campo(ds, "nmbairro", en.dono));
  en.par("Cx Postal", campo(ds, "nucxpostal", en.dono));
  en.par("UF", lookup(ds, "cduf", "uf", en.dono, "sguf"));
  en.par("Município", cidadeDoEstado(ds, "cduf", lookup(ds, "cdmunicipio", "municipio", en.dono)));
  en.par("Fone 1", mascaraFone(ds, "nufone1", en.dono));
  en.par("Fone 2", mascaraFone(ds, "nufone2", en.dono));
  en.par("Fone 3", mascaraFone(ds, "nufone3", en.dono));
  en.par("Fax", mascaraFone(ds, "nufax", en.dono));
  Grade ou = grupo("Outros", "gbxoutros", cadastro);
  ou.par("Site", campo(ds, "homepage", ou.dono, false));
  ou.par("e-mail", campo(ds, "email", ou.dono, false));
  ou.par("Status", lookup(ds, "cdstrepresentante", "strepresentante", ou.dono));
  ou.par("Tipo", lookup(ds, "cdtprepresentante", "tprepresentante", ou.dono));
  ou.par("Tipo Comissão", lookup(ds, "cdtpcomissaorepresentante", "tpcomissaorepresentante", ou.dono));
  ou.par("% Comissão", valor(ds, "prcomissao", ou.dono));
  ou.par("Usuário", lookup(ds, "cdusuario", "usuario", ou.dono));
  ou.par("Funcionário", lookup(ds, "cdfuncionario", "funcionario", ou.dono));
  ou.par("", marca(ds, "bosupervisor", "Representante Supervisor", ou.dono));
  cl->addWidget(pf.dono, 0, 0);
  cl->addWidget(pj.dono, 0, 0);
  cl->addWidget(ou.dono, 0, 1, 2, 1);
  cl->addWidget(en.dono, 1, 0);
  cl->setRowStretch(2, 1);
  gbxfisica_ = pf.dono;
  gbxjuridica_ = pj.dono;
  pgc_->addTab(cadastro, "Cadastro");

  auto* obs = new QWidget(pgc_);
  obs->setObjectName("tbsobservacao");
  (new QVBoxLayout(obs))->addWidget(memo(ds, "dsobservacao", obs));
  pgc_->addTab(obs, QString::fromUtf8("Observação"));

  auto* contato = new QWidget(pgc_);
  contato->setObjectName("tbscontato");
  auto* ctl = new QVBoxLayout(contato);
  auto* grade = new widgets::DataGrid(*qryitcont_, contato);
  grade->setObjectName("grditcontrepresentante");
  grade->setInteraction(&session().interaction());
  grade->setColumns({coluna("nmitcontrepresentante", "Nome"), coluna("email", "e-mail"), coluna("homepage", "Site"),
                     coluna("nufone1", "Telefone 1"), coluna("nuramal", "Ramal"), coluna("nufone2", "Telefone 2"),
                     coluna("nufax", "Fax"), coluna("nmdepartamento", "Departamento"), coluna("nmsetor", "Setor"),
                     coluna("nmfuncao", "Função")});
  QToolBar* tb = ui::view::Navegador(*grade, contato, "tlbitcontrepresentante");
  acoesDetalhe(tb, "actitcontrepresentante", *qry_, *qryitcont_, this);
  ctl->addWidget(tb);
  ctl->addWidget(grade, 1);
  pgc_->addTab(contato, "Contato");

  auto* consulta = new QWidget(pgc_);
  consulta->setObjectName("tbsconsulta");
  criarConsulta(consulta);
  pgc_->addTab(consulta, "Consulta");

  auto* app = new QWidget(pgc_);
  app->setObjectName("tbsintegracaoapp");
  auto* al = new QGridLayout(app);
  Grade ag{al, app};
  ag.par("Nº Pedido Inicial", campo(ds, "nupedidoinicial", app));
  ag.par("Nº Pedido Final", campo(ds, "nupedidofinal", app));
  ag.par("Nº pedido atual", campo(ds, "nupedidoatual", app));
  ag.par("Nº IMEI", campo(ds, "nuimei", app));
  ag.par("", marca(ds, "boclientenovo", "Permite inserir cliente", app));
  ag.par("", marca(ds, "boclientealterar", "Permite alterar cliente", app));
  ag.par("", marca(ds, "bovisualizarequipe", "Visualiza resumo de Vendas da Equipe na Sincronização", app));
  ag.par("", marca(ds, "boocultargrupo", "Exibir ou ocultar os Grupos de Produto", app));
  ag.par("Representante Pai", lookup(ds, "cdrepresentantepai", "representante", app, {}, "cdrepresentantepai"));
  ag.par("Valor mínimo Pedido", valor(ds, "vlminimopedido", app, "R$  ,0.00;R$ - ,0.00"));
  for (auto [nome, rotulo] : {std::pair{"dssenha", "Senha atual"}, std::pair{"dssenhanovo", "Nova senha"}}) {
    auto* s = new widgets::DbSecretEdit(ds, nome, {&proteger, &abrir}, app);
    s->setObjectName(nome);
    s->setMaxLength(100);
    ag.par(rotulo, s);
  }
  al->setRowStretch(ag.linha + 1, 1);
  pgc_->addTab(app, QString::fromUtf8("Integração APP"));
  pgc_->setCurrentIndex(0);
}

void TfrmRepresentante::actSalvarExecute() {
  db::Dataset& ds = *qry_;
  if (!ds.editing()) {
    controlador().Salvar(true);
    return;
  }
  if (QWidget* w = focusWidget()) w->clearFocus();
  if (core::trimBlanks(textoDoCampo(ds, "nmrepresentante")).empty())
    recusar("nmrepresentante", "Nome do representante é um campo obrigatório.");
  if (!controlador().Salvar(true)) return;
  edtcodigo()->setFocus();
}

void TfrmRepresentante::qryBeforePost(db::Dataset& ds) {
  const std::string rz = ds.field("rzsocial").isNull() ? std::string() : ds.field("rzsocial").asString();
  if (!rz.empty() && rz[0] == ' ')
    recusar("rzsocial", "Razão Social não pode conter espaço no início.\rAltere a razão social para poder continuar.");
  // The status is required; while the company has none yet the refusal
  // offers to make one.
  if (campoNulo(ds, "cdstrepresentante")) {
    mostrarPagina("Cadastro");
    if (tela().has("cdstrepresentante")) tela().setFocus("cdstrepresentante");
    ui::recusarCadastro("Status do Representante é um campo obrigatório.", "cdstrepresentante", "strepresentante");
  }
  const bool repetido = opcaoSim("bofornecedorcnpjrepetido");
  ConsistirCNPJDataSet(ds, "representante", "Representante", repetido);
  ConsistirCPFDataSet(ds, "representante", "Representante", repetido);
  const std::string tp = textoDoCampo(ds, "tppessoa");
  if (tp == "F") {
    // A required CPF is refused, not only focused.
    if (opcaoSim("bofornecedorcpfobrigatorio") && digitos(textoDoCampo(ds, "nucpf")).empty()) {
      gbxfisica_->raise();
      recusar("nucpf", "cpf é um campo obrigatório.", "Cadastro");
    }
    limpar(ds, {"nucnpj"});
  } else if (tp == "J") {
    limpar(ds, {"nucpf", "nuidentid", "dtnascimento", "nmmae", "nmpai", "cdsexo", "cdestcivil", "nmconjuge"});
  }
  ConsistirIEDataSet(ds, FormularioIE{[this] { mostrarPagina("Cadastro"); }, [this] { gbxjuridica_->raise(); }});
  // A plain password of an older row is written protected.
  for (const char* s : kSenhas)
    if (!ds.field(s).isNull()) {
      const std::string guardada = ds.field(s).asString();
      TSegredo seg;
      seg.carregar(guardada);
      if (seg.armazenado() != guardada) ds.field(s).setString(seg.armazenado());
    }
  ui::TRegistro::set_update(ds);
}

void registerRepresentativeForms() {
  app::view::registerModuleForm("actRepresentante",
                                [](QWidget* owner) -> QWidget* { return new TfrmRepresentante(owner); });
  app::view::registerModuleForm("actConsultaRepresentante",
                                [](QWidget* owner) -> QWidget* { return new TfrmConsultaRepresentante(owner); });
  app::RegistrarArvoreDireitos(TControllerRelatorioRepresentante::kForm, &TControllerRelatorioRepresentante::Relatorios);
  app::registerOpener("representante", [](std::int64_t codigo) {
    if (TfrmRepresentante* f = TfrmRepresentante::ativo()) f->controlador().RegistroAbrir(codigo);
  });
}

}  // namespace orvane::masterdata::view
