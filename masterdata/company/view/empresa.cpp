/*
 * Builds and runs the window that edits the session's company. The constructor opens a query on
 * one company row, gives it to the record controller and binds editors and field events to it, so
 * the pages work directly on the dataset. A save goes from actSalvarExecute, which resolves typed
 * account numbers, through the controller to qryBeforePost, which checks fields against each
 * other; both refuse by the exception thrown in recusar. The member novo_ tells the write step
 * whether the company is being inserted. After a successful save the session's data is read again,
 * and ativo() lets the "empresa" opener find the open window.
 */
#include "masterdata/company/view/empresa.h"

#include <QAction>
#include <QBuffer>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "session/classe/abertura.h"
#include "session/classe/arquivo.h"
#include "session/classe/sessao.h"
#include "session/view/formularios.h"
#include "session/classe/catalogo.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "masterdata/company/model/empresa.h"
#include "session/company/orm/segredo.h"
#include "masterdata/company/view/empresa_opcoes.h"
#include "masterdata/customers/orm/pessoa.h"
#include "masterdata/customers/view/form_pessoa.h"
#include "masterdata/lookups/classe/consulta_cnpj.h"
#include "masterdata/lookups/classe/documento.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/widgets/editors.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/dialogs/view/dlttabela.h"
#include "ui/record/classe/registro.h"

namespace orvane::masterdata::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using namespace ui::view::registro;
using persistence::session;

namespace {

// A column that is absent and one that is null both read as empty text. Checks built on this
// therefore do not fire on a database that lacks the column.
std::string texto(const db::Dataset& ds, const char* campo) {
  if (!ds.hasField(campo) || ds.field(campo).isNull()) return {};
  return ds.field(campo).asString();
}

// The preset mail servers of the public providers.
struct Provedor {
  // Compared with tpenvioemail when the row is posted; a match selects this server.
  const char* tipo;
  const char* host;
  int porta;
};
constexpr Provedor kProvedores[] = {
    {"G", "smtp.gmail.com", 465},
    {"U", "smtps.uol.com.br", 587},
    {"H", "smtp-mail.outlook.com", 587},
};

// The company's detail tables the options open in the generic table editor.
struct TabelaEmpresa {
  const char* texto;
  // The action name, which also joins the entry to the menu order in the constructor.
  const char* nome;
  const char* tabela;
  // When false, the table opens without insert, change or delete, and the session is not read
  // again afterwards.
  bool alteravel;
};
// An entry shows up in the menu only if its action name is also in the constructor's ordem list,
// which sets the sequence and the caption.
constexpr TabelaEmpresa kTabelas[] = {
    {"Classificação do Contribuinte", "actclascontribuinte", "empresaclascontribuinte", true},
    {"Contadores", "actcontadores", "empresagenerator", false},
    {"CTE - Autorização XML", "actcteautxml", "empresacteautxml", true},
    {"MDFE - Autorizaçao XML", "actmdfeautxml", "empresamdfeautxml", true},
    {"NFE - Autorizaçao XML", "actnfeautxml", "empresanfeautxml", true},
};

}  // namespace

// The order of the steps matters. The query comes first because the editors and the controller
// take it by reference; the header and the page container must exist before tabs are added; and
// afterScroll must be set before criarCadastro, which wraps the handler it finds there.
TfrmEmpresa::TfrmEmpresa(QWidget* owner) : RecordFormWindow(owner, "frmempresa", "Empresa") {
  qry_ = std::make_unique<db::Query>(session().confire());
  qry_->setSql("SELECT * FROM EMPRESA WHERE CDEMPRESA=:CDEMPRESA");
  qry_->setUpdateTable("empresa");

  // Gives the company an option may act on, or 0 for none: no open row, a null code or an edit
  // still in progress. The options return at once on 0, so they do not run beside unsaved changes.
  auto codigo = [this]() -> std::int64_t {
    if (!qry_->active() || qry_->isEmpty() || qry_->editing() || qry_->field("cdempresa").isNull()) return 0;
    return qry_->field("cdempresa").asInt64();
  };
  // The options in their order; those of subsystems not provided stay disabled.
  struct Entrada {
    const char* texto;
    const char* nome;
  };
  const Entrada ordem[] = {{"Classificação do Contribuinte", "actclascontribuinte"},
                           {"Configuração do Email para Evento", "actemailevento"},
                           {"Contadores", "actcontadores"},
                           {"Contábil", "actcontabil"},
                           {"CTE - Autorização XML", "actcteautxml"},
                           {"MDFE - Autorizaçao XML", "actmdfeautxml"},
                           {"NFE - Autorizaçao XML", "actnfeautxml"},
                           {"Reajustar Markup dos produtos com Super Simples", "actreajustarmarkup"},
                           {"Registro F100", "actf100"},
                           {"Registro F100 Contas a Receber", "actf100duplicata"}};
  std::vector<Opcao> entradas;
  std::vector<std::string> indisponiveis;
  // Each entry ends in one of three ways. One listed in kTabelas opens the table editor if its
  // table exists, as "actcontadores" does with empresagenerator. One not listed there, such as
  // "actf100", needs a registered option function. Anything else is collected as unavailable,
  // including a listed entry whose table is missing.
  for (const Entrada& e : ordem) {
    const TabelaEmpresa* tabela = nullptr;
    for (const TabelaEmpresa& t : kTabelas)
      if (std::string(t.nome) == e.nome) tabela = &t;
    std::function<void()> fazer;
    if (tabela && tabelaExiste(tabela->tabela)) {
      // The captured pointer refers to the constant array kTabelas, not to a local, so it is still
      // valid when the action runs long after the constructor.
      fazer = [this, codigo, tabela] {
        const std::int64_t c = codigo();
        if (c == 0) return;
        ui::TRecTabela r;
        r.nmtabela = tabela->tabela;
        r.codigo = c;
        r.nmcodigo = "cdempresa";
        // One flag sets all three rights, so a table is either fully editable or read-only.
        r.boinserir = r.boalterar = r.boexcluir = tabela->alteravel;
        ui::view::Tfrmdlttabela::Abrir_dlg_Tabela(r);
        if (tabela->alteravel) lerSessao();
      };
    } else if (!tabela && acaoOpcoesEmpresa(e.nome)) {
      fazer = [this, codigo, nome = std::string(e.nome)] {
        const std::int64_t c = codigo();
        if (c == 0) return;
        // The function is looked up again at the click, and the session is read again only if it
        // returns true.
        if (const OpcaoEmpresaFn* f = acaoOpcoesEmpresa(nome); f && (*f)(c)) lerSessao();
      };
    } else {
      indisponiveis.emplace_back(e.nome);
    }
    // An unavailable entry gets an empty function, so it keeps its place in the menu and still has
    // something callable.
    entradas.push_back({e.texto, e.nome, fazer ? fazer : [] {}});
  }
  criarOpcoes(entradas);
  // Has to follow criarOpcoes, since the actions are looked up by name and must already exist.
  for (const std::string& n : indisponiveis)
    if (QAction* a = acao(n)) {
      // Out of the controller's state rules: never enabled.
      a->setProperty("tag", 0);
      a->setEnabled(false);
    }

  const Cabecalho cab = criarCabecalho("Empresa", "pnlcabecalho");
  pnl_ = cab.pnl;
  // The code is shown but cannot be typed over, in keeping with a form that stays on the session's
  // company.
  cab.edtcodigo->setReadOnly(true);
  cab.grade->addWidget(new QLabel(QStringLiteral("Nome Fantasia"), this), 1, 2);
  cab.grade->addWidget(campo(*qry_, "nmempresa", this, true), 1, 3);
  cab.grade->addWidget(new QLabel(QString::fromUtf8("Razão Social"), this), 1, 4);
  cab.grade->addWidget(campo(*qry_, "rzsocial", this, true), 1, 5);
  cab.grade->setColumnStretch(3, 1);
  cab.grade->setColumnStretch(5, 1);
  criarPaginas();

  ui::TRegistro& reg = criarControlador("empresa", "Empresa", "a", *qry_);
  reg.setControleNome("nmempresa");
  // The new company and its basic tables are written in one transaction.
  reg.setSchemaAdapter({qry_.get()});
  // Runs inside the save with the save's transaction. actSalvarExecute sets novo_ from the
  // dataset's state before the save and clears it on every way out, so the copy is made for an
  // inserted company and not for a changed one.
  reg.setPassoGravacao([this](db::Transaction& tr) {
    if (novo_) TModelEmpresa::CopiarTabelaBasica(1, qry_->field("cdempresa").asInt64(), tr);
  });
  // The code -1 is meant to match no company: the query opens empty, with its fields known to the
  // editors built below, and aoMostrar then loads the real row.
  qry_->setParam("cdempresa", std::int64_t{-1});
  qry_->open();
  // Starting values for an inserted company; rows already stored are not touched.
  qry_->onNewRecord = [](db::Dataset& ds) {
    ds.field("qtmdfedescarregamento").setInt64(100);
    ds.field("qtmdfecte").setInt64(2000);
    ds.field("qtmdfenfe").setInt64(2000);
  };
  qry_->beforePost = [this](db::Dataset& ds) { qryBeforePost(ds); };
  qry_->onChange("nmempresa", [this](db::Field&) { atualizarCabecalho(); });
  // criarCadastro later replaces this handler with one that calls it first.
  qry_->afterScroll = [this](db::Dataset&) { atualizarCabecalho(); };
  // A blank mask may still hold punctuation, so emptiness is tested on the digits. An emptied
  // field passes without a check.
  qry_->onValidate("nucnpj", [this](db::Field& c) {
    const std::string v = c.isNull() ? std::string() : c.asString();
    if (digitos(v).empty()) return;
    TConsultaCNPJ::ConsistirCNPJ(*qry_, v);
  });
  qry_->onValidate("nucep", [this](db::Field& c) {
    if (c.isNull() || digitos(c.asString()).empty()) return;
    persistence::XRegistro::ConsistirCep(*qry_, "");
  });

  criarCadastro();
  criarLogomarca();
  auto* par = new QWidget(this);
  auto* pl = new QVBoxLayout(par);
  pl->addWidget(arvoreOpcoes(*qry_, par));
  paginas()->addTab(par, QString::fromUtf8("Parâmetros"));
  auto* nfse = new QWidget(this);
  auto* nl = new QGridLayout(nfse);
  // This page has no group box, so the grid helper is built directly on the page's own layout.
  Grade gn{nl, nfse};
  gn.par("Regime Especial de Tributação",
         lookup(*qry_, "cdnfseregimeespecialtributacao", "nfseregimeespecialtributacao", nfse), 2);
  gn.par("Regime Apuração Simples Nacional", lookup(*qry_, "cdnfseregimeapuracaosn", "nfseregimeapuracaosn", nfse), 2);
  gn.par("Optante pelo Simples Nacional", lookup(*qry_, "cdoptantesn", "optantesn", nfse), 2);
  // The row after the last one used takes the spare height and keeps the three lookups at the top.
  nl->setRowStretch(gn.linha + 1, 1);
  paginas()->addTab(nfse, QStringLiteral("NFSE"));
  paginas()->setCurrentIndex(0);

  // Routes the save action through actSalvarExecute rather than straight to the controller, so
  // that the checks there come first.
  ligarAcoes([this] { actSalvarExecute(); });
  registrarUso(this);
  concluir();
  // The form keeps the company the session is in, and a company is never
  // deleted here: a row of every other table of the company hangs on it.
  for (const char* nome : {"actabrir", "actexcluir", "actprimeiro", "actanterior", "actproximo", "actultimo"})
    if (QAction* a = acao(nome)) {
      a->setEnabled(false);
      a->setVisible(false);
    }
  // The "&Registro" menu: the record actions the form has.
  auto* barra = new QMenuBar(this);
  barra->setObjectName("mnuempresa");
  QMenu* registro = barra->addMenu(QStringLiteral("&Registro"));
  // The menu takes the form's own QAction objects, so enabling or disabling one of them shows in
  // the menu too. A name without an action is skipped.
  for (const char* n : {"acteditar", "actsalvar", "actcancelar", "actfechar"})
    if (QAction* a = acao(n)) registro->addAction(a);
  adicionarMenu(barra);
  // The first window takes the slot; a second one opened beside it leaves the slot as it is.
  if (!ativo()) ativo() = this;
}

// Clears the slot only if it points to this window. Without this the "empresa" opener would go on
// using a destroyed form.
TfrmEmpresa::~TfrmEmpresa() {
  if (ativo() == this) ativo() = nullptr;
}

// Returns a reference to the pointer, so the constructor and destructor can assign through it. It
// is null while no window is registered.
TfrmEmpresa*& TfrmEmpresa::ativo() {
  static TfrmEmpresa* f = nullptr;
  return f;
}

bool TfrmEmpresa::Abrir(std::int64_t codigo) { return controlador().RegistroAbrir(codigo); }

// An edit in progress is kept, whatever company it is on. Otherwise the row is loaded if the query
// is empty, as after the constructor, or on another company. isEmpty() is tested first, so the
// code is not read from a missing row. The first page is selected in every case.
void TfrmEmpresa::aoMostrar() {
  // Always the logged-in company when the form comes up.
  if (!qry_->editing() && (qry_->isEmpty() || qry_->field("cdempresa").asInt64() != session().cdempresa()))
    Abrir(session().cdempresa());
  paginas()->setCurrentIndex(0);
}

// Lays out address, company and accountant data in a scrolling page. The editors are bound to the
// dataset by field name, so no code here copies values to or from the row.
void TfrmEmpresa::criarCadastro() {
  db::Dataset& ds = *qry_;
  auto* pag = new QScrollArea(this);
  pag->setWidgetResizable(true);
  auto* corpo = new QWidget(pag);
  auto* vl = new QVBoxLayout(corpo);

  Grade end = grupo("Endereço Comercial", "gbxendereco", corpo);
  end.par("CEP", mascaraCep(ds, "nucep", end.dono));
  end.par("Endereço", campo(ds, "dsendereco", end.dono));
  end.par("Número", campo(ds, "dsnumero", end.dono));
  end.par("Complemento", campo(ds, "dscomplemento", end.dono));
  end.par("Bairro", campo(ds, "nmbairro", end.dono));
  end.par("Cx Postal", campo(ds, "nucxpostal", end.dono));
  end.par("UF", lookup(ds, "cduf", "uf", end.dono));
  // The city lookup is tied to the state held in cduf, so both fields have to be in the dataset.
  end.par("Cidade", cidadeDoEstado(ds, "cduf", lookup(ds, "cdmunicipio", "municipio", end.dono)));
  end.par("Fone", mascaraFone(ds, "nufone1", end.dono));
  end.par("Fone 2", mascaraFone(ds, "nufone2", end.dono));
  end.par("Fone 3", mascaraFone(ds, "nufone3", end.dono));
  end.par("Fax", mascaraFone(ds, "nufax", end.dono));
  end.par("e-mail", campo(ds, "email", end.dono, false));
  end.par("e-mail NFE", campo(ds, "emailnfe", end.dono, false));
  end.par("Site", campo(ds, "homepage", end.dono, false), 2);
  vl->addWidget(end.dono);

  Grade pj = grupo("Dados Pessoa Jurídica", "gbxjuridica", corpo);
  pj.par("CNPJ", mascaraCnpj(ds, "nucnpj", pj.dono));
  pj.par("Insc Est", campo(ds, "nuinscest", pj.dono));
  pj.par("Insc Mun", campo(ds, "nuinscmunicipal", pj.dono));
  pj.par("CNAE", campo(ds, "nucnae", pj.dono));
  pj.par("Respons.", campo(ds, "nmresponsavel", pj.dono));
  pj.par("Fundação", dataEdit(ds, "dtfundacao", pj.dono));
  pj.par("Reg Trib", lookup(ds, "cdtpregimetributario", "tpregimetributario", pj.dono));
  pj.par("CPF", mascaraCpf(ds, "nucpf", pj.dono));
  pj.par("Tipo", lookup(ds, "cdtpempresa", "tpempresa", pj.dono));
  pj.par("Reg Apuração", lookup(ds, "cdtpregime", "tpregime", pj.dono));
  pj.par("", marca(ds, "bosubstituto", "Substituto Tributário", pj.dono));
  pj.par("", marca(ds, "boret", "Ret", pj.dono));
  vl->addWidget(pj.dono);

  Grade ct = grupo("Contador", "gbxcontador", corpo);
  ct.par("Contabilidade", codigoBusca(ds, "cdfornecedor", ct.dono, buscaTabela(ds, "fornecedor")));
  lblcontador_ = new QLabel(ct.dono);
  lblcontador_->setObjectName("lblnmfornecedor");
  ct.par("", lblcontador_);
  ct.par("CRC", campo(ds, "nucrc", ct.dono));
  ct.par("CPF", mascaraCpf(ds, "nucpfcontador", ct.dono));
  ct.par("Contador", campo(ds, "nmcontador", ct.dono), 2);
  vl->addWidget(ct.dono);
  vl->addStretch(1);
  // The accounting firm's name beside its code; a double click opens the supplier.
  auto nomeContador = [this] {
    // Starts empty and is written to the label in every case, so clearing the code or moving to an
    // empty query also removes the previous name.
    std::string nm;
    if (qry_->active() && !qry_->isEmpty() && !campoNulo(*qry_, "cdfornecedor"))
      nm = persistence::TGetSQL::getStr("select nmfornecedor from fornecedor where cdempresa=:e and cdfornecedor=:f",
                                        {{"e", session().cdempresa()}, {"f", qry_->field("cdfornecedor").asInt64()}});
    lblcontador_->setText(QString::fromStdString(nm));
  };
  qry_->onChange("cdfornecedor", [nomeContador](db::Field&) { nomeContador(); });
  // Keeps a copy of the handler set in the constructor. Assigning a new one without calling it
  // would stop the header from following the row.
  const auto scroll = qry_->afterScroll;
  qry_->afterScroll = [this, scroll, nomeContador](db::Dataset& d) {
    if (scroll) scroll(d);
    nomeContador();
  };
  // Other events, and a double click with no supplier code, return false. With a code it returns
  // true, even if the form does not sit in the main window, in which case the cast gives null and
  // nothing is opened.
  aoEvento(lblcontador_, [this](QEvent* e) {
    if (e->type() != QEvent::MouseButtonDblClick || campoNulo(*qry_, "cdfornecedor")) return false;
    if (auto* janela = dynamic_cast<app::JanelaPrincipal*>(window()))
      app::Abrirformulario(*janela, "fornecedor", qry_->field("cdfornecedor").asInt64());
    return true;
  });
  pag->setWidget(corpo);
  paginas()->addTab(pag, QStringLiteral("Cadastro"));
}

// Binds the picture to the logomarca field and creates the buttons from a small table of caption,
// object name and handler. It needs the "actsalvar" action to exist for two of the buttons to
// follow it.
void TfrmEmpresa::criarLogomarca() {
  auto* pag = new QWidget(this);
  auto* vl = new QVBoxLayout(pag);
  logo_ = new widgets::DbImage(*qry_, "logomarca", pag);
  logo_->setObjectName("imglogomarca");
  logo_->setMinimumSize(200, 120);
  vl->addWidget(logo_, 1);
  auto* hl = new QHBoxLayout;
  struct Botao {
    const char* texto;
    const char* nome;
    // A pointer to a member function, so one loop can connect all the buttons.
    void (TfrmEmpresa::*fazer)();
  };
  const Botao botoes[] = {{"Adicionar", "btnadicionarlogo", &TfrmEmpresa::btnAdicionarLogoClick},
                          {"Excluir", "btnexcluirlogo", &TfrmEmpresa::btnExcluirLogoClick},
                          {"Salvar", "btnsalvarlogo", &TfrmEmpresa::btnSalvarLogoClick}};
  QAction* salvar = acao("actsalvar");
  for (const Botao& b : botoes) {
    auto* btn = new QPushButton(QString::fromUtf8(b.texto), pag);
    btn->setObjectName(b.nome);
    // The click goes through the free function ui::view::acao, not the member acao that finds an
    // action by name. The handler is copied into the lambda because the botoes array is gone once
    // this method returns.
    connect(btn, &QPushButton::clicked, this, [this, f = b.fazer] { ui::view::acao(this, [this, f] { (this->*f)(); }); });
    // "Adicionar" and "Excluir" follow "Salvar".
    if (salvar && b.fazer != &TfrmEmpresa::btnSalvarLogoClick) {
      // The starting state is set by hand because the changed signal reports later changes only.
      btn->setEnabled(salvar->isEnabled());
      connect(salvar, &QAction::changed, btn, [btn, salvar] { btn->setEnabled(salvar->isEnabled()); });
    }
    hl->addWidget(btn);
  }
  hl->addStretch(1);
  vl->addLayout(hl);
  paginas()->addTab(pag, QStringLiteral("Logomarca"));
}

// Works only during an edit. The file is read whole, tested as a picture and then given to the
// image editor; choosing no file leaves the row unchanged.
void TfrmEmpresa::btnAdicionarLogoClick() {
  if (!qry_->editing()) return;
  const std::string arquivo = app::TArquivo::AbrirArquivo(app::topendialogrecord{
      "Logomarca", "", "Imagens (*.bmp;*.jpg;*.jpeg;*.png;*.gif)|*.bmp;*.jpg;*.jpeg;*.png;*.gif", false});
  if (arquivo.empty()) return;
  // The extension without the dot, three letters at most, upper-cased.
  const std::string ext = core::lowerAscii(QFileInfo(QString::fromStdString(arquivo)).suffix().toStdString());
  // For example, "foto.png" stores PNG and "foto.jpeg" stores JPE. A file without an extension
  // stores empty text, which btnSalvarLogoClick reads as bmp.
  qry_->field("nmextensaologomarca").setString(core::upperAscii(ext.substr(0, 3)));
  // A logo is a small picture: a file above the bound is refused before it is
  // read, so a wrong choice neither fills the memory nor the company row.
  constexpr std::uintmax_t kMaiorLogo = 10u * 1024u * 1024u;
  // With an error code, file_size reports a missing or unreadable file without throwing. bytes
  // then stays empty and ends in the same message as a file that is too large or not a picture.
  std::error_code erro;
  const std::uintmax_t tamanho = std::filesystem::file_size(arquivo, erro);
  std::string bytes;
  if (!erro && tamanho <= kMaiorLogo) {
    std::ifstream in(arquivo, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) bytes.clear();
  }
  QImage img;
  // Decoding serves only as a test: the file's own bytes are kept, not a re-encoded image. The
  // narrowing to int cannot overflow because of the size bound above.
  if (bytes.empty() ||
      !img.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()))) {
    // A refused file leaves the logo empty instead of keeping the former picture.
    qry_->field("logomarca").setNull();
    session().interaction().error("Arquivo inválido! Selecione outro arquivo para continuar.");
    return;
  }
  logo_->setImage(bytes);
}

// Changes the row in memory only; the removal reaches the database with the next save.
void TfrmEmpresa::btnExcluirLogoClick() {
  if (qry_->editing()) qry_->field("logomarca").setNull();
}

// Exports the stored picture to a file and needs no edit in progress. It does nothing when there
// is no row or no logo.
void TfrmEmpresa::btnSalvarLogoClick() {
  if (!qry_->active() || qry_->isEmpty() || campoNulo(*qry_, "logomarca")) return;
  // The extension is stored in capitals, so PNG proposes the name "logomarca.png".
  std::string ext = core::lowerAscii(texto(*qry_, "nmextensaologomarca"));
  if (ext.empty()) ext = "bmp";
  const std::string destino = app::TArquivo::SalvarArquivo("logomarca." + ext, ext);
  if (destino.empty()) return;
  const std::string bytes = qry_->field("logomarca").asString();
  // An existing file of that name is replaced, and binary mode keeps the bytes from being altered
  // as text.
  std::ofstream out(destino, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // The stream tests false if the file could not be opened or the write failed.
  if (!out) throw core::ValidationError("Não foi possível gravar o arquivo " + destino + ".");
}

// Called on each change of the name and each move to another row, so the title follows the text
// being edited. It does nothing until the header panel exists.
void TfrmEmpresa::atualizarCabecalho() {
  if (!pnl_) return;
  if (!qry_->active() || qry_->isEmpty()) {
    pnl_->setText("Empresa");
    return;
  }
  pnl_->setText(QString::fromStdString("Empresa " + textoDoCampo(*qry_, "nmempresa")));
}

// Always ends in an exception, so callers need no return after it. The page is shown before the
// focus is set, as the field may sit on a hidden tab. A field without an editor on this form skips
// the focus step but is still refused.
void TfrmEmpresa::recusar(const std::string& campo, const std::string& mensagem, const std::string& pagina) {
  if (!pagina.empty()) mostrarPagina(pagina);
  if (tela().has(campo)) tela().setFocus(campo);
  throw core::ValidationError(mensagem, campo);
}

// Does nothing when no session object exists.
void TfrmEmpresa::lerSessao() {
  if (app::TSessao* s = app::TSessao::instance()) s->LerDados();
}

// Prepares and checks the row before the controller writes it. The refusals here throw before
// Salvar is called, so nothing is stored and the edit stays open for correction.
void TfrmEmpresa::actSalvarExecute() {
  db::Dataset& ds = *qry_;
  // With no edit in progress there is nothing to prepare, and the controller decides what a save
  // means.
  if (!ds.editing()) {
    controlador().Salvar(true);
    return;
  }
  // Taking the focus away lets the editor being typed in hand over its text before the fields are
  // read below.
  if (QWidget* w = focusWidget()) w->clearFocus();
  if (core::trimBlanks(texto(ds, "nuinscest")).empty())
    recusar("nuinscest", "inscrição estadual é um campo obrigatório.", "Cadastro");
  // The typed account and cost-centre level numbers become their codes.
  struct Conta {
    const char* numero;
    const char* codigo;
    const char* tabela;
    const char* nome;
  };
  const Conta contas[] = {{"nuplcontacterpa", "cdplcontacterpa", "plconta", "Plano de Contas "},
                          {"nucntcustocterpa", "cdcntcustocterpa", "cntcusto", "Centro de Custo "},
                          {"nuplcontarpa", "cdplcontarpa", "plconta", "Plano de Contas "},
                          {"nucntcustorpa", "cdcntcustorpa", "cntcusto", "Centro de Custo "}};
  // Suppose nuplcontacterpa holds "1.02" and plconta has that nunivel under code 57:
  // cdplcontacterpa becomes 57. A blank number clears the code, and an unknown one is refused with
  // the focus on the number field.
  for (const Conta& c : contas) {
    // A pair is skipped if this database lacks either of its columns.
    if (!ds.hasField(c.numero) || !ds.hasField(c.codigo)) continue;
    const std::string nu = core::trimBlanks(texto(ds, c.numero));
    if (nu.empty()) {
      if (!ds.field(c.codigo).isNull()) ds.field(c.codigo).setNull();
      continue;
    }
    // Zero means not found, and a missing table gives the same result, so a number that cannot be
    // resolved is never saved beside an old code.
    const std::int64_t cd = tabelaExiste(c.tabela) ? persistence::XRegistro::StrToCode(c.tabela, nu, "nunivel") : 0;
    if (cd == 0) recusar(c.numero, std::string(c.nome) + nu + " inexistente.", "Parâmetros");
    ds.field(c.codigo).setInt64(cd);
  }
  // Material requests require approval: the second option is switched on without asking when only
  // the first was chosen.
  if (texto(ds, "bopedidomaterial") == "S" && texto(ds, "boaprovacao") != "S") ds.field("boaprovacao").setString("S");
  // Read before the save, while the dataset still shows whether the row is being inserted.
  novo_ = ds.state() == db::Dataset::State::Insert;
  if (!novo_ && !campoNulo(ds, "cdempresa")) {
    const db::Params p{{"c", ds.field("cdempresa").asInt64()}};
    // Reads the stored date from the database, since the dataset already holds the edited one.
    const core::Value antes = session().confire().scalar("select dtestoque from empresa where cdempresa=:c", p);
    const core::Value agora = ds.field("dtestoque").value();
    // The dates are compared as text, so two nulls count as equal. Products are counted only if
    // the date changed, and a single product with its own dtestoque is enough to refuse.
    if (core::displayText(antes) != core::displayText(agora) && persistence::TGetSQL::getInt(
                              "select count(*) from produto where dtestoque is not null and cdempresa=:c", p) > 0)
      recusar("dtestoque",
              "Não pode alterar a Data Estoque Inicial sem rodar antes executar o Recálculo do Custo Médio.",
              "Parâmetros");
  }
  try {
    if (!controlador().Salvar(true)) {
      novo_ = false;
      return;
    }
  } catch (...) {
    // novo_ is cleared before the exception goes on, so that a true value does not outlive the
    // save it belongs to.
    novo_ = false;
    throw;
  }
  novo_ = false;
  // Reached only after a successful save, so the session does not pick up refused data.
  lerSessao();
}

// Runs from the dataset's beforePost, where an exception stops the post. The refusals come first
// and the automatic changes to mail server and secrets after them, so a refused row has none of
// those changes.
void TfrmEmpresa::qryBeforePost(db::Dataset& ds) {
  // The product code is optional; blanks alone count as empty and skip the lookup.
  const std::string produto = core::trimBlanks(texto(ds, "cdprodutocte"));
  if (!produto.empty() && !persistence::XRegistro::CodigoExiste("produto", produto))
    recusar("cdprodutocte", "Código " + produto + " inexistente na tabela Produto", "Parâmetros");
  ConsistirCNPJDataSet(ds, "empresa", "Empresa", false);
  ConsistirCPFDataSet(ds, "empresa", "Empresa", true);
  // The assessment regime must agree with the tax-regime type chosen (the NF-e's
  // CRT codes): the normal regime "3" is not assessed by the Simples Nacional,
  // its kinds "1", "2" and "4" (MEI) are.
  const std::string regtrib = core::trimBlanks(texto(ds, "cdtpregimetributario"));
  const bool regimeNormal = regtrib == "3";
  const bool tipoSimples = regtrib == "1" || regtrib == "2" || regtrib == "4";
  // A blank or any other regime type skips the whole check.
  if (regimeNormal || tipoSimples) {
    const std::int64_t regime = campoNulo(ds, "cdtpregime") ? 0 : ds.field("cdtpregime").asInt64();
    // A null regime counts as 0, which is not Simples Nacional. So type "3" with regime 2 is
    // refused, type "4" with no regime is refused, and type "1" with regime 1 passes.
    const bool simples = regime == 1 || regime == 2;
    // The message falls back to the code itself when the table or its row is missing.
    std::string nome = regtrib;
    if (tabelaExiste("tpregimetributario")) {
      const std::string n = persistence::TGetSQL::getStr(
          "select nmtpregimetributario from tpregimetributario where cdtpregimetributario=:c", {{"c", regtrib}});
      if (!n.empty()) nome = n;
    }
    if (regimeNormal && simples)
      recusar("cdtpregimetributario",
              "O regime de apuração não pode ser simples nacional para o tipo de regime tributário " + nome + ".",
              "Cadastro");
    if (tipoSimples && !simples)
      recusar("cdtpregimetributario",
              "O tipo de regime tributário " + nome + " " +
                  "não pode ter o regime de apuração diferente de simples nacional.",
              "Cadastro");
  }
  // Refuses only an explicit "N" together with "S"; a null or absent column reads as empty and
  // passes.
  if (texto(ds, "boclientecdreduzido") == "N" && texto(ds, "bopdv") == "S")
    recusar("bopdv", "Se a empresa é Emissor de PDV não pode ter gerar o código do cliente como CPF/CNPJ.",
            "Parâmetros");
  const std::string envio = texto(ds, "tpenvioemail");
  // The preset is applied at every post, so with "G" a host or port typed by hand is replaced by
  // smtp.gmail.com and 465. A type without a preset keeps what was typed.
  for (const Provedor& p : kProvedores)
    if (envio == p.tipo) {
      ds.field("emailsmtp").setString(p.host);
      ds.field("emailporta").setInt64(p.porta);
    }
  // A plain secret of an older row is written protected.
  for (const char* c : {"dsnfsesenha", "dsnfsefrasesecreta"})
    if (ds.hasField(c) && !ds.field(c).isNull()) {
      const std::string guardada = ds.field(c).asString();
      TSegredo seg;
      seg.carregar(guardada);
      // The field is written only if the form to be stored differs from what the row already
      // holds.
      if (seg.armazenado() != guardada) ds.field(c).setString(seg.armazenado());
    }
  // Comes last, so a row refused above does not reach it.
  ui::TRegistro::set_update(ds);
}

// Makes the form known under its menu action and registers how other code opens a company by code.
// That opener works only on a window already open: with none registered in ativo(), the request
// does nothing.
void registerCompanyForms() {
  app::view::registerModuleForm("actempresa", [](QWidget* owner) -> QWidget* { return new TfrmEmpresa(owner); });
  app::registerOpener("empresa", [](std::int64_t codigo) {
    if (TfrmEmpresa* f = TfrmEmpresa::ativo()) f->controlador().RegistroAbrir(codigo);
  });
}

}  // namespace orvane::masterdata::view
