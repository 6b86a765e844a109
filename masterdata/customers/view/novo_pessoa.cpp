/*
 * Builds and runs the modal quick-insert form for a new customer, supplier or carrier, with one
 * class serving the three tables. The constructor opens the table's query, binds editors to its
 * fields, attaches the field handlers and then begins a new row. What is typed passes through
 * those editors into the query, where the handlers copy names, look up documents and postal codes,
 * and adjust masks and visible groups. Saving runs the controller's checks, writes through the
 * record object and keeps the resulting code. The static entry points fill the form when given a
 * person, run it, lift the state filter from the shared municipality list and return the code, or
 * 0 when cancelled.
 */
#include "masterdata/customers/view/novo_pessoa.h"

#include <QAction>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QFormLayout>
#include <QGroupBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/text.h"
#include "masterdata/customers/controller/novo_cliente.h"
#include "masterdata/customers/model/cliente.h"
#include "masterdata/customers/orm/cliente.h"
#include "masterdata/customers/view/form_pessoa.h"
#include "masterdata/lookups/classe/consulta_cnpj.h"
#include "masterdata/suppliers/orm/fornecedor.h"
#include "persistence/model/main.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "platform/widgets/editors.h"
#include "platform/widgets/widgetsurface.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/dialogs/view/novo_tabela.h"
#include "ui/record/classe/registro.h"
#include "ui/record/view/form_registro.h"

namespace orvane::masterdata::view {

namespace db = platform::db;
namespace widgets = platform::widgets;

namespace {

// The column name doubles as the object name. Later code finds editors by it (findChild in
// eventFilter(), tipoPessoa() and abrir(), the phone names in regraUF()), so renaming one here
// breaks those lookups without a compile error. Pass false for `maiusculo` where case must be
// kept, as for e-mail and site.
widgets::DbEdit* campo(db::Dataset& ds, const char* nome, QWidget* pai, bool maiusculo = true) {
  auto* e = new widgets::DbEdit(ds, nome, pai);
  e->setObjectName(nome);
  e->setUpperCase(maiusculo);
  return e;
}
// Named after its column like campo(): eventFilter() compares with "nufax" and looks up "nucpf",
// and regraUF() passes the four telephone names on.
widgets::DbMaskEdit* mascara(db::Dataset& ds, const char* nome, widgets::MaskKind k, QWidget* pai) {
  auto* e = new widgets::DbMaskEdit(ds, nome, k, pai);
  e->setObjectName(nome);
  return e;
}
// Drops leading zeros from a house number: "00120" gives "120". A string of zeros alone, or an
// empty one, gives an empty string, because no other character is found.
std::string semZerosIniciais(std::string s) {
  const std::size_t p = s.find_first_not_of('0');
  return p == std::string::npos ? std::string() : s.substr(p);
}

}  // namespace

// `tabela` is "cliente", "transportadora" or "fornecedor"; any other value takes the supplier's
// texts and SQL in the conditionals below. The order matters: the query is open before editors
// bind to it, the widgets exist before filters are installed on them, and the handlers are
// attached before abrir() inserts the row.
TfrmNovoPessoa::TfrmNovoPessoa(const std::string& tabela, QWidget* parent) : QDialog(parent), tabela_(tabela) {
  const bool cliente = tabela_ == "cliente";
  const bool transportadora = tabela_ == "transportadora";
  const bool fornecedor = tabela_ == "fornecedor";
  // Every dialog takes the whole person and address.
  const bool completo = true;
  // The table name also forms column names: "cliente" gives "nmcliente" here, and "cd" + tabela_
  // gives "cdcliente" for the key. A further table would need to follow the same pattern.
  const std::string nome = "nm" + tabela_;
  setObjectName(cliente ? "frmNovoCliente" : transportadora ? "frmNovoTransportadora" : "frmNovoFornecedor");
  setWindowTitle(cliente ? "Novo Cliente" : transportadora ? "Novo Transportadora" : "Novo Fornecedor");
  qry_ = std::make_unique<db::Query>(persistence::session().confire());
  qry_->setSql(cliente          ? "select * from CLIENTE WHERE CDEMPRESA=:CDEMPRESA AND CDCLIENTE=:CDCLIENTE"
               : transportadora ? "SELECT * FROM TRANSPORTADORA WHERE CDEMPRESA=:CDEMPRESA AND "
                                  "CDTRANSPORTADORA=:CDTRANSPORTADORA"
                                : "SELECT * FROM FORNECEDOR WHERE CDEMPRESA=:CDEMPRESA AND CDFORNECEDOR=:CDFORNECEDOR");
  qry_->setUpdateTable(tabela_);
  qry_->setParam("cdempresa", persistence::session().cdempresa());
  // Opened on code 0, which the dialog treats as no partner, so the query serves to supply the
  // columns; the row to be typed is added later by abrir().
  qry_->setParam("cd" + tabela_, std::int64_t{0});
  qry_->open();

  db::Dataset& ds = *qry_;
  auto* raiz = new QVBoxLayout(this);
  auto* topo = new QFormLayout;
  if (cliente) {
    // A code typed here becomes the new customer's.
    auto* cd = campo(ds, "cdcliente", this);
    ui::view::registro::somenteDigitos(cd);
    topo->addRow(QString::fromUtf8("Código"), cd);
  }
  topo->addRow("Nome", campo(ds, nome.c_str(), this));
  auto* lblrz = new QLabel(QString::fromUtf8("Razão Social"), this);
  lblrz->setObjectName("lblrzsocial");
  topo->addRow(lblrz, campo(ds, "rzsocial", this));
  auto* tp = new widgets::DbComboBox(ds, "tppessoa", this);
  tp->setObjectName("tppessoa");
  tp->addValue("J", QString::fromUtf8("Jurídica"));
  tp->addValue("F", QString::fromUtf8("Física"));
  topo->addRow("Tipo Pessoal", tp);
  raiz->addLayout(topo);
  // This group and the one for companies are both built whatever the type, and tipoPessoa() then
  // shows one of them. Changing the type therefore needs no rebuilding, and the fields of the
  // hidden group stay bound.
  auto* fisica = new QGroupBox(QString::fromUtf8("Dados Pessoal Física"), this);
  fisica->setObjectName("gbxfisica");
  auto* lf = new QFormLayout(fisica);
  lf->addRow("CPF", mascara(ds, "nucpf", widgets::MaskKind::Cpf, fisica));
  lf->addRow(QString::fromUtf8("Mãe"), campo(ds, "nmmae", fisica));
  lf->addRow("Pai", campo(ds, "nmpai", fisica));
  if (completo) {
    namespace r = ui::view::registro;
    lf->addRow("Sexo", r::escolha(ds, "cdsexo", {{"M", "MASCULINO"}, {"F", "FEMININO"}, {"I", "INDETERMINADO"}}, fisica));
    lf->addRow("Conjuge", campo(ds, "nmconjuge", fisica));
  }
  lf->addRow("Identidade", campo(ds, "nuidentid", fisica));
  if (completo) {
    namespace r = ui::view::registro;
    // The customer keeps the code of a row of table estcivil (as its full
    // form does); suppliers and carriers keep the status's letter.
    lf->addRow("Estado Civil",
               cliente ? r::lookup(ds, "cdestcivil", "estcivil", fisica)
                       : r::escolha(ds, "cdestcivil",
                                    {{"S", "SOLTEIRO"}, {"C", "CASADO"}, {"D", "DIVORCIADO"}, {"V", "VIÚVO"},
                                     {"A", "AMASIADO"}},
                                    fisica));
    lf->addRow("Dt Nasc.", r::dataEdit(ds, "dtnascimento", fisica));
  }
  // The carrier's form keeps the person's groups beside the address, so that
  // it fits a small screen with the natural person's fields shown.
  auto* colunas = new QHBoxLayout;
  // Left column of the form: the two person groups stacked, with the stretch below keeping them at
  // the top. The address goes to its right and, for a customer, "Outros" after that.
  auto* pessoa = new QVBoxLayout;
  colunas->addLayout(pessoa);
  (completo ? static_cast<QBoxLayout*>(pessoa) : raiz)->addWidget(fisica);
  auto* juridica = new QGroupBox(QString::fromUtf8("Dados Pessoa Jurídica"), this);
  juridica->setObjectName("gbxjuridica");
  auto* lj = new QFormLayout(juridica);
  lj->addRow("CNPJ", ui::view::registro::mascaraCnpj(ds, "nucnpj", juridica));
  lj->addRow("Insc Est", campo(ds, "nuinscest", juridica));
  if (cliente) lj->addRow(QString::fromUtf8("Fundação"), ui::view::registro::dataEdit(ds, "dtfundacao", juridica));
  // Without a table of indicators, the three choices the full forms offer.
  if (!transportadora)
    lj->addRow("Indicador IE", ui::view::registro::tabelaExiste("indiedest")
                                   ? ui::view::registro::lookup(ds, "cdindiedest", "indiedest", juridica)
                                   : pessoa::indicadorIE(ds, juridica));
  if (cliente) {
    lj->addRow("Insc. Municipal", campo(ds, "nuinscmunicipal", juridica));
    lj->addRow("CAE", campo(ds, "nucae", juridica));
  }
  (completo ? static_cast<QBoxLayout*>(pessoa) : raiz)->addWidget(juridica);
  pessoa->addStretch(1);
  auto* end = new QGroupBox(QString::fromUtf8("Endereço Comercial"), this);
  auto* le = new QFormLayout(end);
  le->addRow("CEP", mascara(ds, "nucep", widgets::MaskKind::Cep, end));
  le->addRow("Logradouro", campo(ds, "dsendereco", end));
  le->addRow(QString::fromUtf8("Número"), campo(ds, "dsnumero", end));
  le->addRow("Complemento", campo(ds, "dscomplemento", end));
  le->addRow("Bairro", campo(ds, "nmbairro", end));
  if (completo) {
    // The state by name and the municipality from the main data module's lists.
    le->addRow("UF", ui::view::registro::lookup(ds, "cduf", "uf", end));
    le->addRow("Cidade", ui::view::registro::cidadeDoEstado(
                             ds, "cduf", ui::view::registro::lookup(ds, "cdmunicipio", "municipio", end)));
    // A borrowed pointer to a list held by the main data module. regraUF() puts a state filter on
    // it, which other users of the list would see, so the entry points remove that filter after
    // the dialog ends.
    if (ui::view::registro::tabelaExiste("municipio")) {
      try {
        municipios_ = &persistence::dtmmain().RetornarDataSourceTabela("municipio");
      } catch (const std::exception&) {
        // The form still opens when the list can't be read: regraUF() and the entry points test
        // for null and skip the filtering.
        municipios_ = nullptr;
      }
    }
  } else {
    le->addRow("UF", campo(ds, "cduf", end));
    le->addRow("Cidade", campo(ds, "cdmunicipio", end));
  }
  le->addRow("Fone", mascara(ds, "nufone1", widgets::MaskKind::Phone, end));
  if (completo) {
    auto* cx = campo(ds, "nucxpostal", end);
    if (cliente) {  // the customer's post-office box: five digits
      ui::view::registro::somenteDigitos(cx);
      cx->setMaxLength(5);
    }
    le->addRow("Cx Postal", cx);
    le->addRow("Fone 2", mascara(ds, "nufone2", widgets::MaskKind::Phone, end));
    le->addRow("Fone 3", mascara(ds, "nufone3", widgets::MaskKind::Phone, end));
    le->addRow("Fax", mascara(ds, "nufax", widgets::MaskKind::Phone, end));
  }
  if (fornecedor) le->addRow("e-mail", campo(ds, "email", end, false));
  if (fornecedor) le->addRow("Cadastro", ui::view::registro::dataEdit(ds, "dtcadastro", end));
  if (completo) {
    colunas->addWidget(end);
    if (cliente) colunas->addWidget(grupoOutros(ds));
    raiz->addLayout(colunas);
  } else {
    raiz->addWidget(end);
    delete colunas;
  }
  auto* botoes = new QHBoxLayout;
  auto* salvarBtn = new QPushButton("&Salvar", this);
  salvarBtn->setObjectName("btnsalvar");
  salvarBtn->setToolTip("Salvar (Ctrl+S)");
  auto* cancelarBtn = new QPushButton("Cancelar", this);
  cancelarBtn->setObjectName("btncancelar");
  botoes->addStretch(1);
  botoes->addWidget(salvarBtn);
  botoes->addWidget(cancelarBtn);
  raiz->addLayout(botoes);
  connect(salvarBtn, &QPushButton::clicked, this, [this] { ui::view::acao(this, [this] { salvar(); }); });
  connect(cancelarBtn, &QPushButton::clicked, this, [this] { cancelar(); });
  auto* actSalvar = new QAction(this);
  actSalvar->setShortcut(QKeySequence("Ctrl+S"));
  addAction(actSalvar);
  connect(actSalvar, &QAction::triggered, this, [this] { ui::view::acao(this, [this] { salvar(); }); });
  if (completo) {
    auto* actCancelar = new QAction(this);
    actCancelar->setObjectName("actcancelar");
    actCancelar->setShortcut(QKeySequence("Ctrl+Z"));
    addAction(actCancelar);
    connect(actCancelar, &QAction::triggered, this, [this] { cancelar(); });
  }
  if (transportadora || cliente) {
    // "Novo" drops the row being typed and begins another.
    auto* actNovo = new QAction(this);
    actNovo->setObjectName("actnovo");
    actNovo->setShortcut(QKeySequence("Ctrl+N"));
    addAction(actNovo);
    connect(actNovo, &QAction::triggered, this, [this] {
      ui::view::acao(this, [this] {
        // The pending row is cancelled first so that abrir() starts from a dataset that is not
        // being edited. regraUF() follows because the telephone masks still reflect the state of
        // the row just dropped.
        if (qry_->editing()) qry_->cancel();
        abrir();
        regraUF();
      });
    });
  }

  // The record object is given a pointer to this surface and a reference to the query, so both are
  // created before it.
  tela_ = std::make_unique<widgets::WidgetSurface>(this);
  reg_ = std::make_unique<ui::TRegistro>(tela_.get(), tabela_,
                                         cliente ? "cliente" : transportadora ? "Transportadora" : "Fornecedor", "O",
                                         *qry_, "");
  reg_->setSchemaAdapter({qry_.get()});
  // Gives the controllers a way to switch the visible group without knowing the dialog. The
  // handler below keeps its own copy, since it runs long after this constructor has returned.
  RegrasNovaPessoa regras{[this](const std::string& t) { tipoPessoa(t); }};
  // Runs for each new row. The general NewRecord comes first, so the values set afterwards prevail
  // over any it gives the same columns.
  qry_->onNewRecord = [this, cliente, transportadora, fornecedor, nome](db::Dataset& d) {
    std::int64_t pendente = 0;
    ui::TRegistro::NewRecord(tabela_, tabela_, "cd", tela_.get(), "", d, pendente, nome);
    if (!transportadora) d.field("cdpais").setInteger(1058);
    if (fornecedor) d.field("cdstfornecedor").setInt64(persistence::XRegistro::Codigo_status_novo("fornecedor"));
    else if (transportadora) d.field("cdsttransportadora").setInt64(persistence::XRegistro::Codigo_status_novo("transportadora"));
    d.field("tppessoa").setString("J");
    if (cliente) {
      d.field("bongerarnfse").setString("N");
      d.field("bongerarcobranca").setString("N");
      // The company's option replaces the "J" set above: with "F", a new customer starts as a
      // natural person. An empty option leaves "J".
      const std::string padrao = opcaoEmpresa("clientenovopadraotppessoa");
      if (!padrao.empty()) d.field("tppessoa").setString(padrao);
    }
    d.field("dtcadastro").setDate(core::Date(persistence::session().serverTimestamp()));
  };
  qry_->beforePost = [cliente, transportadora, regras](db::Dataset& d) {
    if (cliente) TControllerNovoCliente::BeforePost(d, regras);
    else if (transportadora) TControllerNovoTransportadora::BeforePost(d, regras);
    else TControllerNovoFornecedor::BeforePost(d, regras);
  };
  if (cliente)
    qry_->onValidate("cdcliente", [](db::Field& c) {
      // A blank, zero or negative code is not looked up. With code 57 typed, a count of 1 in the
      // current company raises the error; the same code under another company is not counted.
      if (c.isNull() || c.asInt64() <= 0) return;
      if (persistence::TGetSQL::getInt("select count(*) from cliente where cdempresa=:e and cdcliente=:c",
                                       {{"e", persistence::session().cdempresa()}, {"c", c.asInt64()}}) > 0)
        throw core::ValidationError("Código do Cliente já existe.", "cdcliente");
    });
  // The handler receives the new type: "F" clears the CNPJ and anything else clears the CPF, for
  // suppliers only. The null test avoids writing to a column that is already blank. The visible
  // groups are then updated for the three tables alike.
  qry_->onValidate("tppessoa", [this, fornecedor](db::Field& f) {
    // The supplier's other document goes with the type left.
    if (fornecedor && qry_->editing()) {
      const char* outro = f.asString() == "F" ? "nucnpj" : "nucpf";
      if (!qry_->field(outro).isNull()) qry_->field(outro).setNull();
    }
    tipoPessoa(f.asString());
  });
  if (fornecedor || cliente)  // a natural person's company name is the name, as typed
    qry_->onChange(nome, [this](db::Field& f) {
      if (qry_->editing() && qry_->field("tppessoa").asString() == "F") qry_->field("rzsocial").setValue(f.value());
    });
  if (completo) {  // leaving "Nome": an empty company name takes the name
    // Fills a gap but does not keep the two in step: the name "LOJA A" goes to an empty company
    // name, and if the name later becomes "LOJA B", the company name stays "LOJA A".
    qry_->onValidate(nome, [this](db::Field& f) {
      if (qry_->field("rzsocial").asString().empty() && !f.asString().empty())
        qry_->field("rzsocial").setString(f.asString());
    });
    qry_->onChange("cduf", [this](db::Field&) { regraUF(); });
    // A CNPJ typed is checked and looked up in the public registry; a postal
    // code typed fills the address, then the state's rule runs.
    qry_->onValidate("nucnpj", [this, cliente](db::Field& c) {
      const std::string v = c.isNull() ? std::string() : c.asString();
      if (v.find_first_of("0123456789") == std::string::npos) return;
      if (cliente && opcaoEmpresa("boclientecnpjbuscarreceita") != "S") return;
      // Switches off the postal code handler while the CNPJ check works on this same row, so a
      // postal code written during it does not start a second address lookup.
      cepLigado_ = false;
      try {
        TConsultaCNPJ::ConsistirCNPJ(*qry_, v);
      } catch (...) {
        // Restored on the error path too; otherwise one failed CNPJ check would leave postal code
        // lookups off for as long as the dialog lives. The error is passed on to whoever set the
        // field.
        cepLigado_ = true;
        throw;
      }
      cepLigado_ = true;
    });
    qry_->onValidate("nucep", [this](db::Field& c) {
      if (!cepLigado_ || c.isNull() || c.asString().find_first_of("0123456789") == std::string::npos) return;
      if (persistence::XRegistro::ConsistirCep(*qry_, "")) regraUF();
    });
    // Reaches the line edits and combo boxes that exist at this point, nested ones included. An
    // editor created after this loop would not get the Enter handling of eventFilter().
    for (QWidget* w : findChildren<QWidget*>())
      if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w)) w->installEventFilter(this);
  }
  // Some of these combos are missing when grupoOutros() left their row out, hence the test of
  // findChild's result.
  if (cliente)
    // Entering a lookup reads its list again (not the focus coming back from
    // its own list); the municipalities keep the state filter.
    for (auto [nome, tabela] :
         {std::pair{"cdindiedest", "indiedest"}, std::pair{"cduf", "uf"}, std::pair{"cdstcliente", "stcliente"},
          std::pair{"cdrmatividade", "rmatividade"}, std::pair{"cdrepresentante", "representante"},
          std::pair{"cdtpcliente", "tpcliente"}, std::pair{"cdfuncionariovendedor", "funcionario"},
          std::pair{"cdtpregime", "tpregime"}, std::pair{"cdtpclientecompra", "tpclientecompra"}})
      if (auto* w = findChild<QComboBox*>(nome)) {
        // The handler outlives the loop, so it holds its own copy of the table name.
        const std::string t = tabela;
        ui::view::registro::aoEvento(w, [t](QEvent* e) {
          if (e->type() == QEvent::FocusIn && static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason &&
              ui::view::registro::tabelaExiste(t)) {
            // A failed read is dropped here so that moving into the field still works. The handler
            // returns false, letting the combo process the focus event as usual.
            try {
              persistence::dtmmain().RetornarDataSourceTabela(t);
            } catch (const std::exception&) {
            }
          }
          return false;
        });
      }
  // The edit in use is painted pale yellow, white again when left.
  ui::view::registro::coresDeFoco(this);
  // Comes last because the new row sets off the handlers attached above and tipoPessoa() searches
  // for finished widgets. abrir() does not apply the state's rule itself, so it is called right
  // after.
  abrir();
  if (completo) regraUF();
}

// Builds the customer's extra group. Several rows appear only when the matching company option is
// "S", so code that looks for their editors must accept null. The constructor calls this before it
// installs the event filters, which therefore cover these editors too.
QWidget* TfrmNovoPessoa::grupoOutros(db::Dataset& ds) {
  namespace r = ui::view::registro;
  auto* g = new QGroupBox("Outros", this);
  g->setObjectName("gbxoutros");
  auto* lo = new QFormLayout(g);
  auto opcao = [](const char* coluna) { return opcaoEmpresa(coluna) == "S"; };
  lo->addRow("Site", campo(ds, "homepage", g, false));
  lo->addRow("e-mail", campo(ds, "email", g, false));
  lo->addRow("Status", r::lookup(ds, "cdstcliente", "stcliente", g));
  if (opcao("boclientermatividade")) {
    // The line of business with the quick insert of a new one beside it.
    auto* linha = new QWidget(g);
    auto* h = new QHBoxLayout(linha);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(r::lookup(ds, "cdrmatividade", "rmatividade", linha), 1);
    auto* novo = new QToolButton(linha);
    novo->setObjectName("btnnovormatividade");
    novo->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
    h->addWidget(novo);
    connect(novo, &QToolButton::clicked, this, [this] {
      ui::view::acao(this, [this] {
        // Nothing changes when the insert is cancelled or gives no code. Otherwise the list is
        // read again before the code is set, so that the new line of business is there for the
        // combo to show.
        std::string codigo;
        if (!ui::view::NovoRegistroTabela("rmatividade", "Ramo Atividade", "", codigo, false, false) || codigo.empty())
          return;
        persistence::dtmmain().RetornarDataSourceTabela("rmatividade");
        if (qry_->editing()) qry_->field("cdrmatividade").setInt64(core::parseInt64(codigo));
      });
    });
    lo->addRow("Ramo Ativid", linha);
  }
  if (opcao("borepresentante")) lo->addRow("Repres.", r::lookup(ds, "cdrepresentante", "representante", g));
  if (opcao("boclientetpcliente")) lo->addRow("Tipo", r::lookup(ds, "cdtpcliente", "tpcliente", g));
  lo->addRow("Cadastro", r::dataEdit(ds, "dtcadastro", g));
  if (opcao("boclientefuncionariovendedor"))
    lo->addRow("Vendedor", r::lookup(ds, "cdfuncionariovendedor", "funcionario", g));
  if (opcao("bocodigocontabil")) lo->addRow(QString::fromUtf8("Cnt Contábil"), campo(ds, "nucntcontabil", g));
  // The tax regime is asked only of a company outside the Simples Nacional.
  const std::string regime = opcaoEmpresa("cdtpregime");
  // An empty option also shows the row, since only "1" and "2" hide it.
  if (regime != "1" && regime != "2") lo->addRow("Tp Regime", r::lookup(ds, "cdtpregime", "tpregime", g));
  lo->addRow("Tp Compra", r::lookup(ds, "cdtpclientecompra", "tpclientecompra", g));
  return g;
}

// Brings the municipality list and telephone masks into line with the state in the row. It needs
// an active query with a row and a non-null state; the list is filtered only while the row is
// being edited.
void TfrmNovoPessoa::regraUF() {
  const bool estado = qry_->active() && (qry_->editing() || !qry_->isEmpty()) && !qry_->field("cduf").isNull();
  if (municipios_ && municipios_->active() && qry_->editing() && estado)
    persistence::Tdtmmain::Municipio_Filtro_(qry_->field("cduf").asInt64(), *municipios_);
  bool nove = false;
  if (estado && ui::view::registro::tabelaExiste("uf"))
    nove = persistence::TGetSQL::getStr("select bodigito9 from uf where cduf=:u",
                                        {{"u", qry_->field("cduf").asInt64()}}) == "S";
  // Applied on every call, also with false, so that going from a state marked "S" to one that is
  // not, or to none, takes the masks back.
  for (const char* fone : {"nufone1", "nufone2", "nufone3", "nufax"}) ui::view::registro::mascaraFone(this, fone, nove);
}

// Makes Enter move to the next field. Returning true consumes the key, so it does not reach
// QDialog, which would press its default button.
bool TfrmNovoPessoa::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(event)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      auto* w = qobject_cast<QWidget*>(watched);
      // What was typed reaches its field before the focus moves on.
      if (auto* e = qobject_cast<QLineEdit*>(w); e && e->hasAcceptableInput()) Q_EMIT e->editingFinished();
      // From the fax, the last telephone, the focus goes to the document of the person's type: the
      // CNPJ for "J", otherwise the CPF.
      if (w && w->objectName() == "nufax") {
        const bool juridica = qry_->active() && qry_->field("tppessoa").asString() == "J";
        if (auto* doc = findChild<QWidget*>(juridica ? "nucnpj" : "nucpf")) doc->setFocus();
      } else {
        focusNextChild();
      }
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// Called in the destructor's body, so it runs while the members and child widgets still exist;
// they are destroyed afterwards.
TfrmNovoPessoa::~TfrmNovoPessoa() { ui::view::registro::soltarEventos(this); }

// Begins a new row, then reads back the type it received, "J" or the company's default, so that
// the visible group matches before anything is typed.
void TfrmNovoPessoa::abrir() {
  reg_->Novo();
  tipoPessoa(qry_->field("tppessoa").asString());
  // A new carrier is typed from its name, whatever it holds selected.
  if (tabela_ == "transportadora")
    if (auto* nome = findChild<QLineEdit*>("nmtransportadora")) {
      nome->setFocus();
      nome->selectAll();
    }
}

// Any type but "F" shows the company group, while the company name needs exactly "J". An empty
// type thus shows the group but hides the name. Hiding a widget leaves its field's value
// untouched.
void TfrmNovoPessoa::tipoPessoa(const std::string& tp) {
  if (QWidget* f = findChild<QWidget*>("gbxfisica")) f->setVisible(tp == "F");
  if (QWidget* j = findChild<QWidget*>("gbxjuridica")) j->setVisible(tp != "F");
  for (const char* c : {"lblrzsocial", "rzsocial"})
    if (QWidget* w = findChild<QWidget*>(c)) w->setVisible(tp == "J");
}

bool TfrmNovoPessoa::salvar() {
  // Taking the focus away makes the editor in use finish, so text typed just before Ctrl+S reaches
  // its field before the checks read the row.
  if (QWidget* w = focusWidget()) w->clearFocus();
  RegrasNovaPessoa regras{[this](const std::string& t) { tipoPessoa(t); }};
  // A carrier has no check at this step; its rules run from beforePost. An exception here or in
  // the save skips accept(), so the dialog does not end as accepted.
  if (tabela_ == "cliente") TControllerNovoCliente::Verificar(*qry_, regras);
  else if (tabela_ == "fornecedor") TControllerNovoFornecedor::Verificar(*qry_, regras);
  reg_->Salvar(false);
  // Read after the save, so a code assigned along the way is the one returned.
  codigo_ = qry_->field("cd" + tabela_).asInt64();
  accept();
  return true;
}

void TfrmNovoPessoa::cancelar() {
  // Drops the unsaved row before closing, and clears any code so that codigo() reports 0.
  if (qry_->editing()) qry_->cancel();
  codigo_ = 0;
  reject();
}

namespace {

// A quick form filled from a person read elsewhere (customer or supplier; the
// name column is the table's own).
template <class Pessoa>
void preencher(db::Dataset& d, const Pessoa& o, const char* campoNome, const std::string& nome) {
  // The row was already begun by the constructor and its handlers are active, so these assignments
  // can set them off. The name goes before the company name, so the person's own company name
  // replaces any copy made from the name.
  d.field(campoNome).setString(nome);
  d.field("rzsocial").setString(o.rzsocial);
  d.field("dsendereco").setString(o.dsendereco);
  d.field("dsnumero").setString(semZerosIniciais(o.dsnumero));
  d.field("dscomplemento").setString(o.dscomplemento);
  d.field("nmbairro").setString(o.nmbairro);
  // A zero code is left out so the field stays null; regraUF() takes any non-null value as a
  // chosen state. The state is set before the municipality that depends on it.
  if (o.cduf) d.field("cduf").setInteger(o.cduf);
  if (o.cdmunicipio) d.field("cdmunicipio").setInteger(o.cdmunicipio);
  d.field("nucep").setString(o.nucep);
  d.field("nufone1").setString(o.nufone1);
  // The CNPJ decides the type: a person holding both documents becomes "J" and the CPF is not
  // copied; one holding neither becomes "F" with an empty CPF. The type is set before the document
  // because the supplier's handler clears the other document when the type changes.
  if (!o.nucnpj.empty()) {
    d.field("tppessoa").setString("J");
    d.field("nucnpj").setString(o.nucnpj);
  } else {
    d.field("tppessoa").setString("F");
    d.field("nucpf").setString(o.nucpf);
  }
  d.field("nuinscest").setString(o.nuinscest);
  if (o.cdindiedest) d.field("cdindiedest").setInteger(o.cdindiedest);
}

}  // namespace

// With null the form starts blank; otherwise the person is only read from, and the user can still
// change everything before saving.
std::int64_t TfrmNovoPessoa::NovoCliente(const TCliente* o) {
  TfrmNovoPessoa f("cliente");
  if (o) {
    preencher(f.qry(), *o, "nmcliente", o->nmcliente);
    f.regraUF();
  }
  const int r = ui::view::executarDialogo(f);
  // The municipality list leaves the dialog without its state filter.
  if (db::Dataset* m = f.municipios(); m && m->active()) m->setFiltered(false);
  if (r != QDialog::Accepted) return 0;
  return f.codigo();
}

// Works as NovoCliente() does, with the supplier's name column and handlers.
std::int64_t TfrmNovoPessoa::NovoFornecedor(const TFornecedor* o) {
  TfrmNovoPessoa f("fornecedor");
  if (o) {
    preencher(f.qry(), *o, "nmfornecedor", o->nmfornecedor);
    f.regraUF();
  }
  const int r = ui::view::executarDialogo(f);
  // The municipality list leaves the dialog without its state filter.
  if (db::Dataset* m = f.municipios(); m && m->active()) m->setFiltered(false);
  if (r != QDialog::Accepted) return 0;
  return f.codigo();
}

// Takes no person to copy, so the carrier's form opens with just the new row's defaults.
std::int64_t TfrmNovoPessoa::NovoTransportadora() {
  TfrmNovoPessoa f("transportadora");
  const int r = ui::view::executarDialogo(f);
  // The municipality list leaves the dialog without its state filter.
  if (db::Dataset* m = f.municipios(); m && m->active()) m->setFiltered(false);
  if (r != QDialog::Accepted) return 0;
  return f.codigo();
}

}  // namespace orvane::masterdata::view
