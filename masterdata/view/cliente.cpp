#include "masterdata/view/cliente.h"

#include <QAbstractItemView>
#include <QAction>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QButtonGroup>
#include <QVBoxLayout>

#include "app/classe/abertura.h"
#include "app/classe/catalogo.h"
#include "app/view/formularios.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "masterdata/customers/cadastrocliente.h"
#include "masterdata/customers/codigocliente.h"
#include "masterdata/customers/consultacliente.h"
#include "masterdata/suppliers/modelfornecedor.h"
#include "masterdata/view/dialogoscliente.h"
#include "masterdata/view/localizarpessoa.h"
#include "masterdata/view/novopessoa.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/editors.h"
#include "platform/widgets/widgetsurface.h"
#include "ui/record/controllerform.h"
#include "ui/record/registro.h"
#include "ui/search/pesquisas.h"
#include "ui/view/dialogo.h"

namespace orvane::masterdata::view {

namespace db = platform::db;
namespace widgets = platform::widgets;

namespace {

class RegistroAdapter : public app::RegistroFormulario {
 public:
  explicit RegistroAdapter(ui::TRegistro& r) : r_(r) {}
  db::Dataset::State Status_cds() const override { return r_.Status_cds(); }
  bool Cancelar(bool abocancelamento) override { return r_.Cancelar(abocancelamento); }

 private:
  ui::TRegistro& r_;
};

struct Acao {
  const char* nome;
  const char* texto;
  const char* atalho;
};
const Acao kAcoes[] = {{"actnovo", "Novo", "Ctrl+N"},         {"actabrir", "Abrir", "Ctrl+A"},
                       {"acteditar", "Editar", "Ctrl+E"},     {"actsalvar", "Salvar", "Ctrl+S"},
                       {"actcancelar", "Cancelar", "Ctrl+Z"}, {"actexcluir", "Excluir", "Ctrl+X"},
                       {"actprimeiro", "Primeiro", "Ctrl+F"}, {"actanterior", "Anterior", "Ctrl+T"},
                       {"actproximo", "Próximo", "Ctrl+P"},   {"actultimo", "Último", "Ctrl+U"},
                       {"actfechar", "Fechar", "Ctrl+F4"}};

QToolBar* barra(QWidget* form) {
  auto* tb = new QToolBar(form);
  tb->setObjectName("tlb");
  for (const Acao& a : kAcoes) {
    auto* act = new QAction(QString::fromUtf8(a.texto), form);
    act->setObjectName(a.nome);
    act->setShortcut(QKeySequence(a.atalho));
    act->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    form->addAction(act);
    tb->addAction(act);
  }
  return tb;
}

// A data-aware edit named after its field.
widgets::DbEdit* campo(db::Dataset& ds, const char* nome, QWidget* pai, bool maiusculo = true) {
  auto* e = new widgets::DbEdit(ds, nome, pai);
  e->setObjectName(nome);
  e->setUpperCase(maiusculo);
  return e;
}
widgets::DbMaskEdit* mascara(db::Dataset& ds, const char* nome, widgets::MaskKind k, QWidget* pai) {
  auto* e = new widgets::DbMaskEdit(ds, nome, k, pai);
  e->setObjectName(nome);
  return e;
}

std::int64_t codigoDigitado(const QLineEdit* e) {
  const std::string t = core::trimBlanks(e->text().toStdString());
  if (t.empty() || t.size() > 18 || t.find_first_not_of("0123456789") != std::string::npos) return 0;
  return core::parseInt64(t);
}

void ligarAcoes(QWidget* form, ui::TRegistro& reg, QLineEdit* edtcodigo,
                const std::function<void()>& salvar) {
  auto ligar = [form](const char* nome, std::function<void()> f) {
    QAction* a = form->findChild<QAction*>(nome);
    QObject::connect(a, &QAction::triggered, form, [form, f] { ui::view::acao(form, f); });
  };
  ligar("actnovo", [&reg] { reg.Novo(); });
  ligar("actabrir", [&reg] { reg.Abrir(); });
  ligar("acteditar", [&reg] { reg.Editar(); });
  ligar("actsalvar", salvar);
  ligar("actcancelar", [&reg] { reg.Cancelar(true); });
  ligar("actexcluir", [&reg] { reg.Excluir(); });
  ligar("actprimeiro", [&reg] { reg.Primeiro(); });
  ligar("actanterior", [&reg] { reg.Anterior(); });
  ligar("actproximo", [&reg] { reg.Proximo(); });
  ligar("actultimo", [&reg] { reg.Ultimo(); });
  ligar("actfechar", [form] { form->close(); });
  QObject::connect(edtcodigo, &QLineEdit::returnPressed, form, [form, &reg, edtcodigo] {
    ui::view::acao(form, [&] {
      const std::int64_t c = codigoDigitado(edtcodigo);
      if (c != 0 && !reg.RegistroAbrir(c)) throw core::ValidationError("Registro inexistente.", "edtcodigo");
    });
  });
}

}  // namespace

// ================================================================ customer

TfrmCliente::TfrmCliente(QWidget* owner) : QWidget(owner) {
  setObjectName("frmcliente");
  setWindowTitle("Cliente");
  db::Connection& con = persistence::session().confire();
  qry_ = std::make_unique<db::Query>(con);
  qry_->setSql(ui::TControllerForm::ConfigurarSelect("cliente"));
  qry_->setUpdateTable("cliente");
  qryconsulta_ = std::make_unique<db::Query>(con);

  auto* raiz = new QVBoxLayout(this);
  QToolBar* tb = barra(this);
  raiz->addWidget(tb);
  // The customer's own dialogs, on the customer shown.
  for (auto [nome, texto] : {std::pair{"actfinanceiro", "Estatística Financeira"}, {"actclientecte", "Configuração CTE"},
                             {"actalterarcodigo", "Alterar Código"}, {"actgerarfornecedor", "Gerar Fornecedor"}}) {
    auto* a = new QAction(QString::fromUtf8(texto), this);
    a->setObjectName(nome);
    addAction(a);
    tb->addAction(a);
  }
  connect(acao("actfinanceiro"), &QAction::triggered, this, [this] {
    executar([this] {
      if (qry_->active() && !qry_->isEmpty() && !qry_->editing()) dlgclientefinanceiro(qry_->field("cdcliente").asInt64(), this);
    });
  });
  connect(acao("actclientecte"), &QAction::triggered, this, [this] {
    executar([this] {
      if (qry_->active() && !qry_->isEmpty() && !qry_->editing())
        ConfigurarClienteCTE(qry_->field("cdcliente").asInt64(), persistence::session().cdempresa(), this);
    });
  });
  connect(acao("actalterarcodigo"), &QAction::triggered, this, [this] {
    executar([this] {
      if (!qry_->active() || qry_->isEmpty() || qry_->editing()) return;
      core::Interaction& p = persistence::session().interaction();
      const std::string t = core::trimBlanks(p.askText("Alterar código", "Digite o novo código", false).value_or(""));
      if (t.empty() || t.size() > 18 || t.find_first_not_of("0123456789") != std::string::npos)
        throw core::ValidationError("Favor digitar um número inteiro para continuar.");
      const std::int64_t novo = core::parseInt64(t);
      if (TModelClienteCodigo::AlterarCodigo(qry_->field("cdcliente").asInt64(), novo)) {
        p.inform("Código alterado.");
        reg_->RegistroAbrir(novo);
      }
    });
  });
  connect(acao("actgerarfornecedor"), &QAction::triggered, this, [this] {
    executar([this] {
      if (!qry_->active() || qry_->isEmpty() || qry_->editing()) return;
      const std::int64_t cd = TModelClienteCodigo::GerarFornecedor(qry_->field("cdcliente").asInt64());
      if (cd == 0) return;
      if (persistence::session().interaction().confirm("Fornecedor gerado.\rDeseja abrí-lo?"))
        if (auto* janela = dynamic_cast<app::JanelaPrincipal*>(window())) app::Abrirformulario(*janela, "fornecedor", cd);
    });
  });
  auto* cab = new QHBoxLayout;
  cab->addWidget(new QLabel(QString::fromUtf8("Código"), this));
  edtcodigo_ = new QLineEdit(this);
  edtcodigo_->setObjectName("edtcodigo");
  edtcodigo_->setMaximumWidth(160);
  cab->addWidget(edtcodigo_);
  pnl_ = new QLabel(this);
  pnl_->setObjectName("pnl");
  cab->addWidget(pnl_, 1);
  raiz->addLayout(cab);
  pgc_ = new QTabWidget(this);
  pgc_->setObjectName("pgc");
  raiz->addWidget(pgc_, 1);

  tela_ = std::make_unique<widgets::WidgetSurface>(this);
  reg_ = std::make_unique<ui::TRegistro>(tela_.get(), "cliente", "Cliente", "o", *qry_, "edtcodigo");
  form_ = std::make_unique<FormularioCliente>(FormularioCliente{*qry_, nullptr, tela_.get(), reg_.get()});
  form_->mostrarPagina = [this](const std::string& p) {
    for (int i = 0; i < pgc_->count(); ++i)
      if (pgc_->tabText(i).toStdString() == p) pgc_->setCurrentIndex(i);
  };
  form_->paginaVisivel = [this](const std::string& p, bool v) {
    for (int i = 0; i < pgc_->count(); ++i)
      if (pgc_->tabText(i).toStdString() == p) pgc_->setTabVisible(i, v);
  };
  form_->proximoControle = [this] {
    if (QWidget* w = focusWidget()) w->clearFocus();
  };
  TControllerCadastroCliente::Instalar(*form_);
  TControllerClienteValidate::Instalar(*form_);
  criarCampos();
  registro_ = std::make_unique<RegistroAdapter>(*reg_);
  ligarAcoes(this, *reg_, edtcodigo_, [this] { TControllerCadastroCliente::actSalvarExecute(*form_); });
  qry_->afterScroll = [this](db::Dataset&) {
    if (!consultaAtiva_.empty()) SetQuery(consultaAtiva_);
  };
  reg_->StateChange();
  ativo() = this;
  resize(980, 640);
}

TfrmCliente::~TfrmCliente() {
  if (ativo() == this) ativo() = nullptr;
}

app::RegistroFormulario* TfrmCliente::registro() { return registro_.get(); }

QAction* TfrmCliente::acao(const std::string& nome) const {
  return findChild<QAction*>(QString::fromStdString(nome));
}

void TfrmCliente::criarCampos() {
  db::Dataset& ds = *qry_;
  auto* cadastro = new QWidget(pgc_);
  cadastro->setObjectName("tbscadastro");
  auto* g = new QGridLayout(cadastro);
  int linha = 0;
  auto par = [&](const char* rotulo, QWidget* w, int col = 0, const char* nomeRotulo = nullptr) {
    auto* l = new QLabel(QString::fromUtf8(rotulo), cadastro);
    if (nomeRotulo) l->setObjectName(nomeRotulo);
    l->setBuddy(w);
    g->addWidget(l, linha, col * 2);
    g->addWidget(w, linha, col * 2 + 1);
    if (col == 1) ++linha;
  };
  par("Nome", campo(ds, "nmcliente", cadastro));
  par("Razão Social", campo(ds, "rzsocial", cadastro), 1, "lblrzsocial");
  auto* tp = new widgets::DbComboBox(ds, "tppessoa", cadastro);
  tp->setObjectName("tppessoa");
  tp->addValue("J", QString::fromUtf8("Jurídica"));
  tp->addValue("F", QString::fromUtf8("Física"));
  par("Tipo Pessoal", tp);
  par("Status", campo(ds, "cdstcliente", cadastro), 1);
  par("CNPJ", mascara(ds, "nucnpj", widgets::MaskKind::Cnpj, cadastro));
  par("CPF", mascara(ds, "nucpf", widgets::MaskKind::Cpf, cadastro), 1);
  par("Insc. Estadual", campo(ds, "nuinscest", cadastro));
  par("Indicador IE", campo(ds, "cdindiedest", cadastro), 1);
  par("CEP", mascara(ds, "nucep", widgets::MaskKind::Cep, cadastro));
  par("Endereço", campo(ds, "dsendereco", cadastro), 1);
  par("Número", campo(ds, "dsnumero", cadastro));
  par("Complemento", campo(ds, "dscomplemento", cadastro), 1);
  par("Bairro", campo(ds, "nmbairro", cadastro));
  par("UF", campo(ds, "cduf", cadastro), 1);
  par("Município", campo(ds, "cdmunicipio", cadastro));
  par("País", campo(ds, "cdpais", cadastro), 1);
  par("Fone", mascara(ds, "nufone1", widgets::MaskKind::Phone, cadastro));
  par("E-mail", campo(ds, "email", cadastro, false), 1);
  par("Ramo", campo(ds, "cdrmatividade", cadastro));
  par("Tipo de Regime", campo(ds, "cdtpregime", cadastro), 1);
  g->setRowStretch(linha + 1, 1);
  pgc_->addTab(cadastro, "&Cadastro");

  auto* cobranca = new QWidget(pgc_);
  cobranca->setObjectName("tbscobranca");
  auto* c = new QFormLayout(cobranca);
  for (auto [r, f] : {std::pair{"Endereço", "dsendcbrnc"}, {"Número", "dsnumcbrnc"}, {"Complemento", "dscomcbrnc"},
                      {"Bairro", "nmbaicbrnc"}, {"UF", "cdufcbrnc"}, {"Município", "cdmunicipiocbrnc"}})
    c->addRow(QString::fromUtf8(r), campo(ds, f, cobranca));
  c->addRow("CEP", mascara(ds, "nucepcbrnc", widgets::MaskKind::Cep, cobranca));
  pgc_->addTab(cobranca, QString::fromUtf8("Cobrança"));

  auto* fat = new QWidget(pgc_);
  fat->setObjectName("tbsfaturamento");
  auto* fl = new QFormLayout(fat);
  auto* dtsocio = new widgets::DbDateEdit(ds, "dtcadastrosocio", false, fat);
  dtsocio->setObjectName("dtcadastrosocio");
  auto* dtdesf = new widgets::DbDateEdit(ds, "dtdesfiliacao", false, fat);
  dtdesf->setObjectName("dtdesfiliacao");
  fl->addRow(QString::fromUtf8("Data do sócio"), dtsocio);
  fl->addRow(QString::fromUtf8("Desfiliação"), dtdesf);
  pgc_->addTab(fat, "Faturamento");

  auto* consulta = new QWidget(pgc_);
  consulta->setObjectName("tbsconsulta");
  criarConsulta(consulta);
  pgc_->addTab(consulta, "Con&sulta");
}

void TfrmCliente::criarConsulta(QWidget* pagina) {
  auto* l = new QVBoxLayout(pagina);
  auto* tb = new QToolBar(pagina);
  tb->setObjectName("tlbconsulta");
  auto* grupo = new QButtonGroup(pagina);
  grupo->setExclusive(true);
  for (const auto& t : TControllerClienteConsulta::Tipos()) {
    auto* b = new QToolButton(tb);
    b->setObjectName(QString::fromStdString("btn" + t.chave));
    b->setText(QString::fromStdString(t.botao));
    b->setCheckable(true);
    grupo->addButton(b);
    tb->addWidget(b);
    const std::string chave = t.chave;
    connect(b, &QToolButton::clicked, this, [this, chave] { executar([this, chave] { SetQuery(chave); }); });
  }
  l->addWidget(tb);
  grdconsulta_ = new widgets::DataGrid(*qryconsulta_, pagina);
  grdconsulta_->setObjectName("grdconsulta");
  grdconsulta_->setReadOnly(true);
  l->addWidget(grdconsulta_, 1);
  connect(grdconsulta_->view(), &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) {
    const auto& cols = grdconsulta_->columns();
    if (i.column() >= 0 && static_cast<std::size_t>(i.column()) < cols.size())
      executar([this, campo = cols[i.column()].field] { AbrirDocumento(campo); });
  });
}

bool TfrmCliente::AbrirDocumento(const std::string& coluna) {
  if (qry_->editing() || !qryconsulta_->active() || qryconsulta_->isEmpty()) return false;
  const auto a = TControllerClienteConsulta::Abertura(consultaAtiva_, coluna);
  if (!a || !qryconsulta_->hasField(a->coluna) || qryconsulta_->field(a->coluna).isNull()) return false;
  auto* janela = dynamic_cast<app::JanelaPrincipal*>(window());
  if (!janela) return false;
  return app::Abrirformulario(*janela, a->tabela, qryconsulta_->field(a->coluna).asInt64());
}

TfrmCliente*& TfrmCliente::ativo() {
  static TfrmCliente* f = nullptr;
  return f;
}
TfrmFornecedor*& TfrmFornecedor::ativo() {
  static TfrmFornecedor* f = nullptr;
  return f;
}

void TfrmCliente::executar(const std::function<void()>& f) { ui::view::acao(this, f); }

void TfrmCliente::SetQuery(const std::string& chave) {
  consultaAtiva_ = chave;
  qryconsulta_->close();
  if (!qry_->active() || qry_->isEmpty() || qry_->field("cdcliente").isNull() ||
      qry_->field("cdcliente").asInt64() <= 0)
    return;
  // Kinds whose documents this database does not have yet show an empty list.
  if (!TControllerClienteConsulta::Disponivel(chave)) return;
  std::string sql;
  TControllerClienteConsulta::makesqlconsulta(chave, sql, qry_->field("cdcliente").asInt64(),
                                              persistence::session().cdempresa());
  if (sql.empty()) return;
  qryconsulta_->setSql(sql);
  qryconsulta_->open();
}

// ================================================================ supplier

TfrmFornecedor::TfrmFornecedor(QWidget* owner) : QWidget(owner) {
  setObjectName("frmfornecedor");
  setWindowTitle("Fornecedor");
  db::Connection& con = persistence::session().confire();
  qry_ = std::make_unique<db::Query>(con);
  qry_->setSql(ui::TControllerForm::ConfigurarSelect("fornecedor"));
  qry_->setUpdateTable("fornecedor");
  auto* raiz = new QVBoxLayout(this);
  raiz->addWidget(barra(this));
  auto* cab = new QHBoxLayout;
  cab->addWidget(new QLabel(QString::fromUtf8("Código"), this));
  auto* edtcodigo = new QLineEdit(this);
  edtcodigo->setObjectName("edtcodigo");
  edtcodigo->setMaximumWidth(160);
  cab->addWidget(edtcodigo);
  auto* pnl = new QLabel(this);
  pnl->setObjectName("pnl");
  cab->addWidget(pnl, 1);
  raiz->addLayout(cab);
  tela_ = std::make_unique<widgets::WidgetSurface>(this);
  reg_ = std::make_unique<ui::TRegistro>(tela_.get(), "fornecedor", "Fornecedor", "o", *qry_, "edtcodigo");
  qry_->setParam("cdempresa", persistence::session().cdempresa());
  qry_->setParam("cdfornecedor", std::int64_t{-1});
  qry_->open();
  qry_->beforePost = [](db::Dataset& ds) {
    TModelFornecedor::CheckCNPJCPF(ds);
    ui::TRegistro::set_update(ds);
  };
  auto* pagina = new QWidget(this);
  auto* g = new QFormLayout(pagina);
  db::Dataset& ds = *qry_;
  g->addRow("Nome", campo(ds, "nmfornecedor", pagina));
  g->addRow(QString::fromUtf8("Razão Social"), campo(ds, "rzsocial", pagina));
  auto* tp = new widgets::DbComboBox(ds, "tppessoa", pagina);
  tp->setObjectName("tppessoa");
  tp->addValue("J", QString::fromUtf8("Jurídica"));
  tp->addValue("F", QString::fromUtf8("Física"));
  g->addRow("Tipo Pessoal", tp);
  g->addRow("CNPJ", mascara(ds, "nucnpj", widgets::MaskKind::Cnpj, pagina));
  g->addRow("CPF", mascara(ds, "nucpf", widgets::MaskKind::Cpf, pagina));
  g->addRow("Insc. Estadual", campo(ds, "nuinscest", pagina));
  g->addRow("CEP", mascara(ds, "nucep", widgets::MaskKind::Cep, pagina));
  g->addRow(QString::fromUtf8("Endereço"), campo(ds, "dsendereco", pagina));
  g->addRow(QString::fromUtf8("Número"), campo(ds, "dsnumero", pagina));
  g->addRow("Bairro", campo(ds, "nmbairro", pagina));
  g->addRow("UF", campo(ds, "cduf", pagina));
  g->addRow(QString::fromUtf8("Município"), campo(ds, "cdmunicipio", pagina));
  g->addRow("Fone", mascara(ds, "nufone1", widgets::MaskKind::Phone, pagina));
  g->addRow("E-mail", campo(ds, "email", pagina, false));
  g->addRow("Status", campo(ds, "cdstfornecedor", pagina));
  raiz->addWidget(pagina, 1);
  registro_ = std::make_unique<RegistroAdapter>(*reg_);
  ligarAcoes(this, *reg_, edtcodigo, [this] { reg_->Salvar(true); });
  reg_->StateChange();
  ativo() = this;
  resize(720, 560);
}

TfrmFornecedor::~TfrmFornecedor() {
  if (ativo() == this) ativo() = nullptr;
}
app::RegistroFormulario* TfrmFornecedor::registro() { return registro_.get(); }
QAction* TfrmFornecedor::acao(const std::string& nome) const {
  return findChild<QAction*>(QString::fromStdString(nome));
}

// ================================================================ registration

void registerForms() {
  app::view::registerModuleForm("actCliente", [](QWidget* owner) -> QWidget* { return new TfrmCliente(owner); });
  app::view::registerModuleForm("actFornecedor",
                                [](QWidget* owner) -> QWidget* { return new TfrmFornecedor(owner); });
  TfrmLocalizarPessoa::setNovo("cliente", [] { return TfrmNovoPessoa::NovoCliente(); });
  TfrmLocalizarPessoa::setNovo("fornecedor", [] { return TfrmNovoPessoa::NovoFornecedor(); });
  ui::registrarPesquisaTabela("cliente", [] { return TfrmLocalizarPessoa::Localizar("cliente", true); });
  ui::registrarPesquisaTabela("fornecedor", [] { return TfrmLocalizarPessoa::Localizar("fornecedor", true); });
  // A record opened by table word reaches the form brought forward.
  app::registerOpener("cliente", [](std::int64_t codigo) {
    if (TfrmCliente* f = TfrmCliente::ativo()) f->controlador().RegistroAbrir(codigo);
  });
  app::registerOpener("fornecedor", [](std::int64_t codigo) {
    if (TfrmFornecedor* f = TfrmFornecedor::ativo()) f->controlador().RegistroAbrir(codigo);
  });
}

}  // namespace orvane::masterdata::view
