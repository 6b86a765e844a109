/*
 * Runs the account form and registers the bank windows with the application. The form works on two
 * linked queries, the account and its bank-slip settings; the handlers set in the constructor give
 * new rows their defaults, check values as they are typed and check whole rows before they are
 * posted. Saving goes through actSalvarExecute, which makes its own checks and then leaves the
 * write to the controller, whose save step recalculates the balance. The account type decides
 * which groups are visible. Secrets are turned into their protected form before they reach the
 * settings table. The registration function at the end connects forms, openers and the settlement
 * entry points.
 */
#include "finance/bank/accounts/view/conta.h"
#include "finance/bank/statements/view/dialogo_aprovar_conciliado.h"
#include "stock/products/controller/frm_produto.h"
#include "finance/bank/cheques/view/cheque.h"
#include "finance/bank/moves/view/caixa.h"
#include "finance/bank/moves/view/consulta_movbancario.h"
#include "finance/bank/vouchers/view/transportadora_vale.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>
#include <QVBoxLayout>

#include "session/classe/abertura.h"
#include "session/classe/catalogo.h"
#include "session/classe/permissao.h"
#include "session/view/formularios.h"
#include "core/errors.h"
#include "core/text.h"
#include "finance/balances/model/balance_service.h"
#include "finance/bank/advances/orm/adntcliente.h"
#include "finance/bank/advances/orm/adntfornecedor.h"
#include "finance/bank/advances/view/adntcliente.h"
#include "finance/bank/advances/view/escolhe_pedido.h"
#include "finance/bank/settlements/controller/entradas.h"
#include "finance/bank/settlements/view/baixa.h"
#include "reports/definitions/model/modelreport.h"
#include "finance/bank/cheques/controller/cheque.h"
#include "finance/bank/moves/controller/consulta_movbancario.h"
#include "finance/bank/moves/controller/movbancario.h"
#include "masterdata/suppliers/model/fornecedor.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/os/secret.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/editors.h"
#include "platform/widgets/secretedit.h"
#include "reports/editors/view/reportdesigner.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/dialogs/view/dlttabela.h"
#include "ui/search/view/localizar_adiantamento.h"
#include "ui/search/view/localizar_banco.h"
#include "ui/record/classe/registro.h"
#include "ui/record/view/cadastro.h"
#include "ui/record/view/form_registro.h"
#include "ui/record/view/campos_valor.h"
#include "ui/record/view/frm.h"

namespace orvane::finance::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using namespace ui::view::registro;
using persistence::session;

namespace {

// An empty dataset still counts as having values while it is being edited: the first row being
// typed is not stored yet, but its fields can be read. A closed dataset, or an empty one at rest,
// counts as null for any column.
bool nulo(db::Dataset& ds, const char* c) {
  return !ds.active() || (ds.isEmpty() && !ds.editing()) || ds.field(c).isNull();
}
std::string texto(db::Dataset& ds, const char* c) { return nulo(ds, c) ? std::string() : core::trimRight(ds.field(c).asString()); }
// Null, closed and empty read as 0, so the callers below take 0 to mean that no code is there.
std::int64_t inteiro(db::Dataset& ds, const char* c) { return nulo(ds, c) ? 0 : ds.field(c).asInt64(); }

void informar(const std::string& t) {
  session().interaction().ask(core::MessageKind::Information, t, core::ButtonOk);
}

// The bank-slip settings' secret columns, each with its masked grid column.
constexpr const char* kSegredos[] = {"dsclientsecret", "dskeyuser", "dschaveprivada"};

// The print template of a new slip setting: the stored report's template, or
// its code as text while the report table lacks it.
std::string modelo(int cdreport) {
  const std::string s = reports::TRelatorio::get_script(cdreport);
  // With no script stored for report 645 the result is the text "645", so a new setting's template
  // column is not left empty.
  return s.empty() ? std::to_string(cdreport) : s;
}

}  // namespace

// Can be applied repeatedly: a value already in either protected form comes back unchanged, and so
// does an empty one. The settings' beforePost relies on this, because it passes all three secrets
// through here on every post, including those that were not retyped.
std::string protegerSegredo(const std::string& plain) {
  if (plain.empty() || platform::os::isInstallationProtected(plain) || platform::os::isProtectedSecret(plain))
    return plain;
  return platform::os::protectInstallationSecret(plain);
}
std::string abrirSegredo(const std::string& stored) { return platform::os::unprotectInstallationSecret(stored); }

// The order matters here. The queries and their calculated fields come first, then the controller,
// then the opening of both queries, so that the field handlers and criarCampos find the fields in
// place. The active-form pointer is set at the very end, when the window is complete.
TfrmConta::TfrmConta(QWidget* owner) : RecordFormWindow(owner, "frmconta", "Conta Corrente") {
  db::Connection& con = session().confire();
  qry_ = std::make_unique<db::Query>(con);
  qry_->setSql(
      "SELECT CONTA.*, FORNECEDOR.NMFORNECEDOR FROM CONTA LEFT JOIN FORNECEDOR ON FORNECEDOR.CDEMPRESA=CONTA.CDEMPRESA "
      "AND FORNECEDOR.CDFORNECEDOR=CONTA.CDFORNECEDOR WHERE CONTA.CDEMPRESA=:CDEMPRESA AND CONTA.CDCONTA=:CDCONTA");
  // The SELECT joins FORNECEDOR for the supplier's name, so the table that receives the writes has
  // to be named.
  qry_->setUpdateTable("conta");
  qrysetboleto_ = std::make_unique<db::Query>(con);
  qrysetboleto_->setSql("SELECT * FROM SETBOLETO WHERE CDEMPRESA=:CDEMPRESA AND CDCONTA=:CDCONTA");
  qrysetboleto_->setUpdateTable("setboleto");
  // The settings query never gets its two parameters by hand; the company and account codes come
  // from the current row of the account query.
  qrysetboleto_->setMaster(qry_.get());
  {
    // Each secret gets a read-only calculated companion named with the prefix msk, for example
    // mskdsclientsecret for dsclientsecret. They are defined before the query is opened further
    // down.
    std::vector<db::FieldDef> mascaras;
    for (const char* s : kSegredos) {
      db::FieldDef f = db::FieldDef::text(std::string("msk") + s, 20);
      f.kind = db::FieldKind::Calculated;
      f.readOnly = true;
      mascaras.push_back(f);
    }
    qrysetboleto_->defineFields(mascaras);
  }
  // The grid shows a secret as stars, never its text (nor its protected form).
  qrysetboleto_->onCalcFields = [](db::Dataset& d) {
    // The stars are six whatever the length of the secret, so its size does not show. A secret
    // that is null or empty gives a blank cell, which lets the user tell what is still to be
    // filled in.
    for (const char* s : kSegredos)
      d.field(std::string("msk") + s).setString(d.field(s).isNull() || d.field(s).asString().empty() ? "" : "******");
  };

  const Cabecalho cab = criarCabecalho("Conta Corrente");
  // This form's code caption is written without the accent.
  if (QLayoutItem* i = cab.grade->itemAtPosition(1, 0))
    if (auto* l = qobject_cast<QLabel*>(i->widget())) l->setText(QStringLiteral("Codigo"));
  {
    int col = 2;
    // Places a caption and its editor in the next two columns of row 1. Counting starts at 2, so
    // Nome takes columns 2 and 3, Status 4 and 5, and Tipo 6 and 7.
    auto par = [&](const char* rotulo, QWidget* w) {
      cab.grade->addWidget(new QLabel(QString::fromUtf8(rotulo), this), 1, col++);
      cab.grade->addWidget(w, 1, col++);
    };
    par("Nome", campo(*qry_, "nmconta", this));
    par("Status", lookup(*qry_, "cdstconta", "stconta", this));
    par("Tipo", lookup(*qry_, "cdtpconta", "tpconta", this));
    cab.grade->addWidget(new QLabel(QStringLiteral("Cor"), this), 2, 0);
    cab.grade->addWidget(campo(*qry_, "nucor", this), 2, 1);
    cab.grade->addWidget(marca(*qry_, "bofluxocaixa", "Fazer parte do Fluxo Caixa", this), 2, 2, 1, 2);
  }
  criarPaginas();
  ui::TRegistro& reg = criarControlador("conta", "Conta Corrente", "a", *qry_);
  reg.setControleNome("nmconta");
  qry_->setParam("cdempresa", session().cdempresa());
  // No account is chosen yet. Opening with the code -1 makes the fields available to the editors
  // without showing an account.
  qry_->setParam("cdconta", std::int64_t{-1});
  qry_->open();
  qrysetboleto_->open();
  reg.setSchemaAdapter({qry_.get(), qrysetboleto_.get()});
  // The initial balance and its date are what the balance is made of: the
  // balance service brings it along in the save's transaction.
  reg.setPassoGravacao([this](db::Transaction& tr) {
    // A missing code reads as 0 and skips the recalculation. Using the transaction passed in keeps
    // the account row and its balance together: both are committed or neither is.
    const std::int64_t cd = inteiro(*qry_, "cdconta");
    if (cd > 0) BalanceService(tr).recalcularConta(session().cdempresa(), static_cast<std::int32_t>(cd));
  });
  {
    // The handler already present is kept and called first, as assigning a new one would drop it.
    // The settings are then closed and opened again so that they are read for the account just
    // opened.
    auto aberto = qry_->afterOpen;
    qry_->afterOpen = [this, aberto](db::Dataset& ds) {
      if (aberto) aberto(ds);
      qrysetboleto_->close();
      qrysetboleto_->open();
    };
  }
  qry_->onNewRecord = [this](db::Dataset& ds) {
    std::int64_t pendente = controlador().codigoinsercao;
    ui::TRegistro::NewRecord("conta", "Conta Corrente", "cd", &tela(), "edtcodigo", ds, pendente, "nmconta");
    // The generated code goes both into the row and into the controller's codigoinsercao, and the
    // two must agree. The copy handed to NewRecord is taken before this, so it still carries the
    // code of the previous insertion.
    const std::int64_t cd = persistence::TGerar::GerarCodigo("conta");
    ds.field("cdconta").setInt64(cd);
    controlador().codigoinsercao = cd;
    ds.field("vlsaldoinicial").setCurrency({});
    ds.field("vlsaldo").setCurrency({});
    ds.field("bofluxocaixa").setString("S");
    // Both start dates begin as yesterday by the server's clock, not the workstation's: an account
    // made on the 10th starts on the 9th. That satisfies the rule that neither date lies after
    // today.
    const core::Date ontem(session().serverTimestamp().addDays(-1));
    ds.field("dtsaldo").setValue(ontem);
    ds.field("dtextrato").setValue(ontem);
  };
  qry_->beforePost = [this](db::Dataset& ds) {
    // The branch number is waived by the type's name, not by its code. The name is trimmed and put
    // in upper case first, so " Caixa " counts as CAIXA, while a cash type under another name
    // still needs a branch. Each recusar throws, so the first missing value ends the post.
    const std::string tipo = core::upperLatin(core::trimBlanks(persistence::TGetSQL::getStr(
        "select nmtpconta from tpconta where cdempresa=:e and cdtpconta=:t",
        {{"e", session().cdempresa()}, {"t", inteiro(ds, "cdtpconta")}})));
    if (tipo != "CAIXA" && texto(ds, "nuagencia").empty()) recusar("nuagencia", "agência é um campo obrigatório.");
    if (core::trimBlanks(texto(ds, "nmconta")).empty()) recusar("nmconta", "nome é um campo obrigatório.");
    if (core::trimBlanks(texto(ds, "nuconta")).empty()) recusar("nuconta", "número é um campo obrigatório.");
    if (ds.field("vlsaldoinicial").isNull()) recusar("vlsaldoinicial", "valor do saldo inicial é um campo obrigatório.");
    if (ds.field("dtsaldo").isNull()) recusar("dtsaldo", "data do saldo inicial é um campo obrigatório.");
    ui::TRegistro::set_update(ds);
  };
  // Keeps the statement date and the name as they were when the row was reached. The handlers
  // below compare the typed values with these, since by then the field itself already holds the
  // new value.
  qry_->afterScroll = [this](db::Dataset& ds) {
    gruposDoTipo();
    dtextratoGravada_ = nulo(ds, "dtextrato") ? core::Date() : ds.field("dtextrato").asDate();
    nomeGravado_ = texto(ds, "nmconta");
  };
  qry_->onChange("cdtpconta", [this](db::Field&) { gruposDoTipo(); });
  qry_->onChange("nmconta", [this](db::Field& f) {
    // The caption shows the name the row was loaded with, followed by the one being typed:
    // renaming Alfa to Beta gives "Conta Corrente Alfa - Beta".
    if (QLabel* p = findChild<QLabel*>("pnl"))
      p->setText(QString::fromStdString("Conta Corrente " + nomeGravado_ + " - " +
                                        (f.isNull() ? std::string() : f.asString())));
  });
  // The start dates: none after today; a later statement start deletes the
  // statement lines before it at the next recalculation.
  qry_->onValidate("dtsaldo", [this](db::Field& f) {
    if (!f.isNull() && f.asDate() > core::Date(session().serverTimestamp())) {
      informar("A data do saldo não pode ser maior do que a data atual.");
      if (tela().has("dtsaldo")) tela().setFocus("dtsaldo");
    }
  });
  // The warning about deleted lines appears only when the start moves forward. With the 10th on
  // record, typing the 15th warns and typing the 5th does not; a new account without a recorded
  // date has nothing to compare and gives no warning.
  qry_->onValidate("dtextrato", [this](db::Field& f) {
    if (f.isNull()) return;
    if (f.asDate() > core::Date(session().serverTimestamp())) {
      informar("A data do extrato não pode ser maior do que a data atual.");
      if (tela().has("dtextrato")) tela().setFocus("dtextrato");
    } else if (!dtextratoGravada_.isEmpty() && f.asDate() > dtextratoGravada_) {
      informar("Os registros do extrato serão apagados anteriores a esta data.");
    }
  });
  // The checks run from existence to document number to status, and each stops the change by
  // throwing. A cleared code is accepted and only empties the name shown beside it.
  qry_->onValidate("cdfornecedor", [this](db::Field& f) {
    if (f.isNull()) {
      if (auto* e = findChild<QLineEdit*>("nmfornecedor")) e->clear();
      return;
    }
    const db::Params p = {{"e", session().cdempresa()}, {"c", f.asInt64()}};
    masterdata::TFornecedor fornecedor;
    if (!fornecedor.Select(f.asInt64()))
      throw core::ValidationError("Código " + f.asString() + " inexistente na tabela FORNECEDOR", "cdfornecedor");
    masterdata::TModelFornecedor::CheckCNPJCPF(fornecedor, "cdfornecedor");
    // The left join gives an empty flag both for a supplier without a status and for a status
    // whose flag is empty. The query after it tells them apart: without a status the supplier is
    // accepted, while with a status anything other than "S" is refused.
    const std::string st = persistence::TGetSQL::getStr(
        "select s.bogerarinfo from fornecedor f left join stfornecedor s on s.cdempresa=f.cdempresa and "
        "s.cdstfornecedor=f.cdstfornecedor where f.cdempresa=:e and f.cdfornecedor=:c",
        p);
    if (!persistence::TGetSQL::getStr("select cdstfornecedor from fornecedor where cdempresa=:e and cdfornecedor=:c", p)
             .empty() &&
        core::trimBlanks(st) != "S")
      throw core::ValidationError(
          "Fornecedor está no status " +
              core::trimRight(persistence::TGetSQL::getStr(
                  "select s.nmstfornecedor from fornecedor f join stfornecedor s on s.cdempresa=f.cdempresa and "
                  "s.cdstfornecedor=f.cdstfornecedor where f.cdempresa=:e and f.cdfornecedor=:c",
                  p)) +
              "\rque não permite ser inserido na conta.",
          "cdfornecedor");
    // This field comes from the joined supplier table, not from the account. It is set by hand so
    // the name follows the new code at once, without reading the account again.
    qry_->field("nmfornecedor").setString(fornecedor.nmfornecedor);
    // The corporate name is the hint of the supplier's name.
    if (auto* e = findChild<QLineEdit*>("nmfornecedor")) e->setToolTip(QString::fromStdString(core::trimRight(fornecedor.rzsocial)));
  });

  // A slip setting row of an account being typed posts the account first.
  qrysetboleto_->beforeInsert = [this](db::Dataset&) {
    // The new setting copies cdconta from the account's row, so that row has to be posted first.
    // Posting runs the account's own checks, and an account they refuse raises its error here.
    if (qry_->editing()) qry_->post();
  };
  qrysetboleto_->onNewRecord = [this](db::Dataset& ds) {
    ds.field("cdempresa").setInt64(session().cdempresa());
    ds.field("cdconta").setValue(qry_->field("cdconta").value());
    ds.field("cdsetboleto").setInt64(persistence::TGerar::GerarCodigo("setboleto"));
    ds.field("boaceite").setString("S");
    ds.field("cdsetboletorespemissao").setInteger(1);
    ds.field("cdsetboletocaractitulo").setInteger(1);
    ds.field("boativado").setString("S");
    ds.field("dsespecie").setString("DM");
    ds.field("cdtpcarteiraboleto").setInteger(1);
    ds.field("nuboleta").setInteger(0);
    ds.field("nuremessa").setInteger(0);
    // The codes 645 to 648 pair with these four columns, and the same pairs are repeated in the
    // "Layout Boleto" menu below. A change to one place has to be made in the other.
    ds.field("dsboleto").setString(modelo(645));
    ds.field("dsboletocarne").setString(modelo(646));
    ds.field("dsboletofatura").setString(modelo(647));
    ds.field("dsboletofr").setString(modelo(648));
    ui::TRegistro::set_insert(ds);
  };
  // The required texts are tested in a fixed order and the first one that is empty or blank raises
  // the error, with its column attached.
  qrysetboleto_->beforePost = [this](db::Dataset& ds) {
    auto exigir = [&](const char* c, const char* palavra) {
      if (core::trimBlanks(texto(ds, c)).empty())
        throw core::ValidationError(std::string(palavra) + " é um campo obrigatório.", c);
    };
    exigir("nmsetboleto", "nome da configuração do boleto");
    exigir("dsespecie", "espécie");
    exigir("cdsetboletorespemissao", "responsável pela emissão");
    exigir("cdsetboletocaractitulo", "característica do título");
    exigir("boaceite", "aceite");
    // Secrets typed into the grid's row are stored protected.
    for (const char* s : kSegredos)
      if (!nulo(ds, s)) ds.field(s).setString(protegerSegredo(ds.field(s).asString()));
    ui::TRegistro::set_update(ds);
  };
  // The slash is refused for every bank, while the two allowed values apply only when the
  // account's bank code is 104. Blanks around the text are ignored and case is not: " RG " passes
  // and "rg" is refused.
  qrysetboleto_->onValidate("nucarteira", [this](db::Field& f) {
    if (f.isNull()) return;
    const std::string v = core::trimBlanks(f.asString());
    if (v.find('/') != std::string::npos)
      throw core::ValidationError("Caracter inválido \"/\" no número da carteira.", "nucarteira");
    if (inteiro(*qry_, "cdbanco") == 104 && v != "RG" && v != "SR")
      throw core::ValidationError("Número da Carteira deve ser \"RG\" (registrada) ou \"SR\" (sem registro).",
                                  "nucarteira");
  });

  criarCampos();
  std::vector<Opcao> opcoes;
  // The option is offered only where the database has the table, because its dialog works on that
  // table directly.
  if (tabelaExiste("contaempresa"))
    opcoes.push_back({"Empresas Autorizadas a usar a conta", "actcontaempresa", [this] {
                        ui::view::Tfrmdlttabela::ExibirTabela("conta", inteiro(*qry_, "cdconta"), "contaempresa");
                      }});
  opcoes.push_back({"Tipo Extrato Ignorar no arquivo ofx", "actcontatpextrato", [this] {
                      ui::view::Tfrmdlttabela::ExibirTabela("conta", inteiro(*qry_, "cdconta"), "contatpextrato");
                    }});
  opcoes.push_back({"Usuários que podem acessar esta conta", "actcontausuario", [this] {
                      ui::view::Tfrmdlttabela::ExibirTabela("conta", inteiro(*qry_, "cdconta"), "contausuario");
                    }});
  QAction* menu = criarOpcoes(opcoes);
  // "Layout Boleto": the four print templates of the slip setting shown, while
  // an account is shown and not being edited.
  {
    auto* layout = new QMenu(QStringLiteral("Layout Boleto"), this);
    layout->setObjectName("pmlayoutboleto");
    // One menu entry: its caption, its action name, the template column it edits and the report
    // code that supplies the default template.
    struct Modelo {
      const char* texto;
      const char* nome;
      const char* campo;
      std::int32_t cdreport;
    };
    for (const Modelo& m : {Modelo{"Boleto", "actlayoutboleto", "dsboleto", 645},
                            Modelo{"Carne", "actlayoutcarne", "dsboletocarne", 646},
                            Modelo{"Fatura", "actlayoutfatura", "dsboletofatura", 647},
                            Modelo{"Boleto FR", "actlayoutboletofr", "dsboletofr", 648}}) {
      auto* a = new QAction(QString::fromUtf8(m.texto), this);
      a->setObjectName(m.nome);
      addAction(a);
      layout->addAction(a);
      modelos_.push_back(a);
      // The column and the report code are copied into the handler because m ends with the loop,
      // long before the action is triggered.
      connect(a, &QAction::triggered, this, [this, campo = std::string(m.campo), cd = m.cdreport] {
        ui::view::acao(this, [this, &campo, cd] { editarModelo(campo, cd); });
      });
    }
    // The submenu goes just before the entry for ignored statement types, so criarOpcoes must
    // already have created that action.
    QAction* depois = acao("actcontatpextrato");
    if (menu && menu->menu()) menu->menu()->insertMenu(depois, layout);
    // The template actions are visible only with an account at rest. Editing one starts its own
    // edit and save, which must not be mixed with changes the user has not saved. The listener's
    // number is kept so the destructor can remove it.
    db::Dataset::Listener l;
    l.changed = [this] {
      const bool ver = qry_->active() && !qry_->isEmpty() && qry_->state() == db::Dataset::State::Browse;
      for (QAction* a : modelos_) a->setVisible(ver);
    };
    ouvinte_ = qry_->addListener(std::move(l));
    // The listener acts only on a change, so the starting state has to be set here.
    for (QAction* a : modelos_) a->setVisible(false);
  }
  ligarAcoes([this] { actSalvarExecute(); });
  registrarUso(this);
  concluir();
  // The first window opened stays the active one; a second window does not take its place.
  if (!ativo()) ativo() = this;
}

// The pointer is cleared only when it refers to this window, so closing another one leaves it
// alone. The listener captures this window and is removed while the query still exists.
TfrmConta::~TfrmConta() {
  if (ativo() == this) ativo() = nullptr;
  if (ouvinte_ >= 0) qry_->removeListener(ouvinte_);
}

// Returns a reference to one shared pointer, so the constructor and destructor can assign through
// it. The opener registered for accounts reads it and must expect null.
TfrmConta*& TfrmConta::ativo() {
  static TfrmConta* f = nullptr;
  return f;
}

// Edits one print template of the current slip setting in the report designer. Both codes are
// noted first because the saves in between can move the current row. A blank template is filled
// with its default and saved before the designer opens, and if that save fails nothing more
// happens.
void TfrmConta::editarModelo(const std::string& campo, std::int32_t cdreport) {
  db::Query& s = *qrysetboleto_;
  if (!s.active() || s.isEmpty()) return;
  const std::int64_t cdsetboleto = s.field("cdsetboleto").asInt64();
  const std::int64_t cdconta = inteiro(*qry_, "cdconta");
  // The row written through the form's own edit and save.
  auto gravar = [&](const std::string& texto) {
    // Entering edit mode may move the settings to another row, so the setting is located again by
    // its code before it is changed. Success is judged by the account having left edit mode, which
    // it does not do when the save is refused.
    if (!controlador().Editar()) return false;
    if (!s.locate("cdsetboleto", core::Value(cdsetboleto))) return false;
    s.edit();
    s.field(campo).setString(texto);
    actSalvarExecute();
    return !qry_->editing();
  };
  if (core::trimBlanks(texto(s, campo.c_str())).empty() && !gravar(modelo(cdreport))) return;
  if (!s.locate("cdsetboleto", core::Value(cdsetboleto))) return;
  const std::string dsrelatorio =
      persistence::TGetSQL::getStr("select dsrelatorio from report where cdreport=:c", {{"c", cdreport}});
  const std::string feito = reports::view::AbrirReportDesigner(cdsetboleto, texto(s, campo.c_str()), dsrelatorio, campo);
  // An empty result means there is nothing to store. The account is opened again in either case,
  // so that the form shows what is in the database.
  if (!feito.empty()) gravar(feito);
  Abrir(cdconta);
}

bool TfrmConta::Abrir(std::int64_t codigo) { return controlador().RegistroAbrir(codigo); }

// The focus is moved before the exception is thrown, as nothing after the throw would run. A
// column without an editor on the form still gets the message.
void TfrmConta::recusar(const std::string& campo, const std::string& mensagem) {
  if (tela().has(campo)) tela().setFocus(campo);
  throw core::ValidationError(mensagem, campo);
}

// The bank groups only for account types with bank data: as the type is
// chosen on a new account too.
void TfrmConta::gruposDoTipo() {
  // Bank data is assumed absent until the type says otherwise, so a new account without a type
  // hides the four bank groups. The "Saldo" group is not among them and stays visible for cash
  // accounts.
  bool banco = false;
  if (!nulo(*qry_, "cdtpconta"))
    banco = persistence::TGetSQL::getStr("select bobanco from tpconta where cdempresa=:e and cdtpconta=:t",
                                         {{"e", session().cdempresa()}, {"t", inteiro(*qry_, "cdtpconta")}}) == "S";
  // The group pointers are tested because this also runs from the account's handlers, which are
  // set before criarCampos fills the pointers in.
  for (QWidget* g : {gbxcadastro_, gbxvalores_, gbxextrato_, gbxboleto_})
    if (g) mostrarCampo(g, banco);
  // The accounting code depends on a company setting and not on the account type. It sits inside
  // the "Cadastro" group, so it shows only when both conditions hold.
  if (QWidget* c = findChild<QWidget*>("nucntcontabil")) {
    const bool contabil = persistence::TGetSQL::getStr("select bocodigocontabil from empresa where cdempresa=:e",
                                                       {{"e", session().cdempresa()}}) == "S";
    mostrarCampo(c, contabil);
  }
}

// Each group is built on its own and placed on the page at the end. The group pointers kept along
// the way are the ones gruposDoTipo shows and hides.
void TfrmConta::criarCampos() {
  db::Dataset& ds = *qry_;
  auto* pagina = new QWidget(paginas());
  pagina->setObjectName("tbsconta");
  auto* pl = new QGridLayout(pagina);
  Grade cad = grupo("Cadastro", "gbxcadastro", pagina);
  cad.par("Id. Extrato", campo(ds, "idcobranca", cad.dono));
  cad.par("Nº Conta", campo(ds, "nuconta", cad.dono));
  cad.par("Nº Agência", campo(ds, "nuagencia", cad.dono));
  cad.par("Conta Contabil", campo(ds, "nucntcontabil", cad.dono));
  cad.par("Banco", lookup(ds, "cdbanco", "banco", cad.dono));
  {
    // The supplier's code and, beside it, its name.
    auto* fornecedor = new QWidget(cad.dono);
    auto* h = new QHBoxLayout(fornecedor);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(codigoBusca(ds, "cdfornecedor", fornecedor, buscaTabela(ds, "fornecedor")), 1);
    auto* n = new QLineEdit(fornecedor);
    n->setObjectName("nmfornecedor");
    n->setReadOnly(true);
    n->setFocusPolicy(Qt::NoFocus);
    n->setProperty("tag", 98);
    h->addWidget(n, 2);
    // A double click on the name opens the supplier's own form.
    aoEvento(n, [this](QEvent* e) {
      // Any other event returns false and goes on to the editor. The double click returns true and
      // is consumed, even when there is no supplier to open.
      if (e->type() != QEvent::MouseButtonDblClick) return false;
      ui::view::acao(this, [this] {
        // The supplier form opens only for a stored account at rest with a supplier code, so a
        // half-typed code is never followed.
        if (qry_->editing() || !qry_->active() || qry_->isEmpty() || qry_->field("cdfornecedor").isNull()) return;
        if (auto* j = dynamic_cast<app::JanelaPrincipal*>(window()))
          app::Abrirformulario(*j, "fornecedor", qry_->field("cdfornecedor").asInt64());
      });
      return true;
    });
    cad.par("Fornecedor", fornecedor);
  }
  // The flags one a line, so the group stays narrow beside the balances.
  for (auto [c, t] : {std::pair{"boretornocobrancanuduplicata",
                                "Considerar apenas nº contas a receber na importação do retorno de cobrança"},
                      std::pair{"bonaoexportacaofinanceira", "Ignorar exportação financeira"},
                      std::pair{"boignorardocumentorepetido", "Ignorar documento repetido na importação do extrato"},
                      std::pair{"bodtliquidacaoretornocobranca", "Considerar a data de liquidação no retorno da cobrança"},
                      std::pair{"bodtconciliacao", "Alterar a data do movimento de acordo com a data da conciliação"}})
    cad.par("", marca(ds, c, t, cad.dono), 2);
  // The accounting code is shown by a company setting: hidden, it leaves no hole.
  fecharBuracos(cad);
  gbxcadastro_ = cad.dono;
  // The balance and statement one pair a line: a narrow column beside the
  // account's data and its values.
  Grade val = grupo("Valores", "gbxvalores", pagina);
  val.par("% Multa", valor(ds, "prmulta", val.dono));
  val.par("% Juros", valor(ds, "prjuros", val.dono));
  gbxvalores_ = val.dono;
  Grade sal = grupo("Saldo", "gbxsaldo", pagina);
  sal.par("Valor Inicial", valor(ds, "vlsaldoinicial", sal.dono), 2);
  sal.par("Dt Inicial", dataEdit(ds, "dtsaldo", sal.dono), 2);
  {
    // The current balance is a result of the initial balance and the moves, so its editor is
    // read-only. Users change vlsaldoinicial and dtsaldo, and the recalculation in the save does
    // the rest.
    QWidget* w = valor(ds, "vlsaldo", sal.dono);
    w->setProperty("tag", 98);
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->setReadOnly(true);
    sal.par("Saldo Atual", w, 2);
  }
  sal.par("Dt Alteração", dataEdit(ds, "dtsaldoalterado", sal.dono), 2);
  Grade ext = grupo("Extrato", "gbxextrato", pagina);
  ext.par("Valor Inicial", valor(ds, "vlextratoinicial", ext.dono), 2);
  ext.par("Dt Inicial", dataEdit(ds, "dtextrato", ext.dono), 2);
  {
    QWidget* w = valor(ds, "vlextrato", ext.dono);
    w->setProperty("tag", 98);
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->setReadOnly(true);
    ext.par("Saldo Extrato", w, 2);
  }
  ext.par("Dt Alteração", dataEdit(ds, "dtextratoalterado", ext.dono), 2);
  gbxextrato_ = ext.dono;

  Grade bol = grupo("Configuração do Boleto", "gbxboleto", pagina);
  grade_ = new widgets::DataGrid(*qrysetboleto_, bol.dono);
  grade_->setObjectName("grdsetboleto");
  grade_->setInteraction(&session().interaction());
  // The three secrets appear under their msk names, so the grid works on the stars. The editors
  // below the grid are the ones bound to the stored columns.
  std::vector<widgets::Column> cols = {
      coluna("boativado", "Ativado"),
      coluna("nmsetboleto", "Nome"),
      coluna("cdcedente", "Código Cedente"),
      coluna("nuboleta", "N° Boleto"),
      coluna("nucarteira", "N° Carteira"),
      coluna("nucarteiraremessa", "N° Carteira Remessa"),
      colunaLista("cdtpcarteiraboleto", "Tipo Carteira", "tpcarteiraboleto"),
      coluna("dsmodalidade", "Modalidade/Variação Carteira"),
      coluna("nuconvenio", "N° Convênio"),
      coluna("nuremessa", "N° Remessa"),
      colunaLista("tparquivocobranca", "Layout", "tparquivocobranca", {}, "cdtparquivocobranca"),
      colunaLista("cdsetboletorespemissao", "Responsável pela Emissão", "setboletorespemissao"),
      colunaLista("cdsetboletocaractitulo", "Característica do Título", "setboletocaractitulo"),
      coluna("dslocalpagamento", "Local Pagamento"),
      coluna("nudiasprotesto", "Dias Protesto"),
      coluna("dsespecie", "Espécie"),
      coluna("boaceite", "Aceite?"),
      coluna("dsinstrucaoboleta", "Instrução"),
      coluna("dsinstrucao1", "Instrução 1"),
      coluna("dsinstrucao2", "Instrução 2"),
      coluna("dspathremessa", "Diretório Remessa"),
      coluna("bodespesaretornoliquidado", "Considerar a despesa no retorno Liquidado"),
      colunaLista("cdtipoambientewsboleto", "Tipo Ambiente", "tipoambientewsboleto"),
      colunaLista("cdtipochavepix", "Tipo Chave PIX", "tipochavepix"),
      colunaLista("cdsslhttplibboleto", "SSL HTTP LIB", "sslhttplibboleto"),
      coluna("dsclienteid", "ID Cliente"),
      coluna("mskdsclientsecret", "Secret Cliente", true),
      coluna("mskdskeyuser", "Key User", true),
      coluna("dsscope", "Scopo"),
      coluna("boindicadorpix", "Indicador de PIX"),
      coluna("dspixchave", "Chave PIX"),
      coluna("boindicadoremail", "Email?"),
      coluna("boindicadorsms", "SMS?"),
      coluna("dsarquivocrt", "Arquivo CRT"),
      coluna("dsarquivokey", "Arquivo Key"),
      coluna("dscertificado", "Certificado"),
      coluna("mskdschaveprivada", "Chave Privada", true),
      coluna("dsversaodf", "Versão DF"),
      coluna("timeout", "Time Out"),
  };
  // Columns the schema does not carry are left out.
  std::vector<widgets::Column> existentes;
  // The test needs the fields of an open query; the constructor opens the settings before it calls
  // criarCampos.
  for (const widgets::Column& c : cols)
    if (qrysetboleto_->hasField(c.field)) existentes.push_back(c);
  grade_->setColumns(existentes);
  // The grid's toolbar above it and the grid across the whole group; the
  // secrets of the current row below.
  QToolBar* tb = ui::view::Navegador(*grade_, bol.dono, "tlbsetboleto");
  acoesDetalhe(tb, "actsetboleto", *qry_, *qrysetboleto_, this);
  bol.g->addWidget(tb, 0, 0, 1, 5);
  grade_->setMinimumHeight(150);
  bol.g->addWidget(grade_, 1, 0, 1, 5);
  bol.g->setRowStretch(1, 1);
  // Row 0 holds the toolbar and row 1 the grid, so the secret editors added next start at row 2. A
  // lower number would put them on top of the grid.
  bol.linha = 2;
  // The secrets of the current row, typed masked and stored protected.
  const widgets::SecretCodec codec{[](std::string_view p) { return protegerSegredo(std::string(p)); },
                                   [](std::string_view s) { return abrirSegredo(std::string(s)); }};
  for (auto [c, r] : {std::pair{"dsclientsecret", "Secret Cliente"}, std::pair{"dskeyuser", "Key User"},
                      std::pair{"dschaveprivada", "Chave Privada"}}) {
    // A database without this column gets no editor for it, just as the grid leaves out absent
    // columns.
    if (!qrysetboleto_->hasField(c)) continue;
    auto* e = new widgets::DbSecretEdit(*qrysetboleto_, c, codec, bol.dono);
    e->setObjectName(QString::fromUtf8(c));
    bol.par(r, e);
  }
  gbxboleto_ = bol.dono;
  // The account's data and its values at the left, its balance and statement
  // in a narrow column beside them, the slip settings under them across the page.
  auto* esquerda = new QVBoxLayout;
  esquerda->addWidget(cad.dono);
  esquerda->addWidget(val.dono);
  // The stretch takes the spare height, so the groups stay at the top when the column beside them
  // is taller.
  esquerda->addStretch();
  auto* direita = new QVBoxLayout;
  direita->addWidget(sal.dono);
  direita->addWidget(ext.dono);
  direita->addStretch();
  pl->addLayout(esquerda, 0, 0);
  pl->addLayout(direita, 0, 1);
  pl->addWidget(bol.dono, 1, 0, 1, 2);
  pl->setColumnStretch(0, 1);
  pl->setRowStretch(1, 1);
  paginas()->addTab(pagina, "Cadastro");
  // Runs last, once all four group pointers are set, so the page starts with the groups that suit
  // the current account type.
  gruposDoTipo();
}

// With neither the account nor a setting being edited the call goes straight to the controller.
// Otherwise the account's checks come first, then the open setting row is closed, and then
// everything is saved.
void TfrmConta::actSalvarExecute() {
  db::Dataset& ds = *qry_;
  if (!ds.editing() && !qrysetboleto_->editing()) {
    controlador().Salvar(true);
    return;
  }
  // Taking the focus away makes a line edit finish its input, so the text still being typed counts
  // in the checks below.
  if (QWidget* w = focusWidget()) w->clearFocus();
  if (ds.editing()) {
    const std::int64_t tipo = inteiro(ds, "cdtpconta");
    if (tipo == 0) recusar("cdtpconta", "tipo é um campo obrigatório.");
    // Type 1 must bring its own account number; the other types get the account's name as their
    // number. That copy also satisfies the number check in beforePost, which makes no exception by
    // type.
    if (tipo == 1) {
      if (core::trimBlanks(texto(ds, "nuconta")).empty()) recusar("nuconta", "número é um campo obrigatório.");
    } else {
      ds.field("nuconta").setString(texto(ds, "nmconta"));
    }
    // Runs after the name has been copied, so for a type other than 1 and 2 it is the name that
    // must contain the dash. For type 1, "12345-6" passes and "123456" is refused; type 2 is
    // exempt.
    if (tipo != 2 && texto(ds, "nuconta").find('-') == std::string::npos)
      recusar("nuconta", "Obrigado informar o \"-\" para separa o dígito verificador da conta.");
  }
  // A setting row still being edited is completed here, so its own beforePost checks and protects
  // it before the account is saved.
  qrysetboleto_->checkBrowseMode();
  // When the save does not go through, the focus stays where it is, for instance on the field that
  // was refused.
  if (!controlador().Salvar(true)) return;
  edtcodigo()->setFocus();
}

// ---------------------------------------------------------------- registration

void registerBankForms() {
  ui::view::registrarPesquisasBanco();
  // The customer form's receivables owe interest by the bank-move rules.
  TControllerMovbancario::InstalarJurosConsultaCliente();
  // The factory runs each time the form is asked for. The owner becomes the Qt parent and deletes
  // the window along with itself.
  app::view::registerModuleForm("actConta", [](QWidget* owner) -> QWidget* { return new TfrmConta(owner); });
  // A slip setting is made in its account's grid: the company's first active
  // bank account opened in "Editar" at the grid, or a new account while there
  // is none; the setting the account's save wrote is the one made.
  ui::view::registro::registrarCadastro(
      "setboleto",
      [](QWidget* sobre) -> std::optional<core::Value> {
        const db::Params empresa = {{"e", session().cdempresa()}};
        // Notes the highest setting code before the account form opens, with 0 for a company that
        // has none. The query after the dialog recognises a new setting by its higher code.
        const std::int64_t antes =
            persistence::TGetSQL::getInt("select coalesce(max(cdsetboleto), 0) from setboleto where cdempresa=:e", empresa);
        // Takes the lowest code among the company's accounts with status 1 whose type has bank
        // data.
        const std::int64_t conta = persistence::TGetSQL::getInt(
            "select first 1 c.cdconta from conta c join tpconta t on t.cdempresa=c.cdempresa and "
            "t.cdtpconta=c.cdtpconta where c.cdempresa=:e and t.bobanco='S' and c.cdstconta=1 order by c.cdconta",
            empresa);
        if (!ui::view::registro::cadastrar(sobre, "conta", conta, "grdsetboleto")) return std::nullopt;
        // If the highest code was 12 and the save wrote an active setting 13, then 13 is returned.
        // When several were added the highest wins, and when none was added, or none of them is
        // active, the caller gets no value.
        const std::int64_t feita = persistence::TGetSQL::getInt(
            "select coalesce(max(cdsetboleto), 0) from setboleto where cdempresa=:e and boativado='S' and "
            "cdsetboleto>:a",
            {{"e", session().cdempresa()}, {"a", antes}});
        if (feita == 0) return std::nullopt;
        return core::Value(feita);
      },
      "frmconta", "actConta");
  // Acts only on an account form that is already open; without one the call does nothing. The
  // cheque and bank-move openers below follow the same rule.
  app::registerOpener("conta", [](std::int64_t codigo) {
    if (TfrmConta* f = TfrmConta::ativo()) f->Abrir(codigo);
  });
  app::view::registerModuleForm("actcheque", [](QWidget* owner) -> QWidget* { return new Tfrmcheque(owner); });
  app::registerOpener("cheque", [](std::int64_t codigo) {
    if (Tfrmcheque* f = Tfrmcheque::ativo()) f->Abrir(codigo);
  });
  app::view::registerModuleForm("actconsultacheque",
                                [](QWidget* owner) -> QWidget* { return new TfrmConsultaCheque(owner); });
  app::RegistrarArvoreDireitos(TControllerConsultaCheque::kForm, &TControllerConsultaCheque::nos);
  app::view::registerModuleForm("actcaixafinanceiro",
                                [](QWidget* owner) -> QWidget* { return new Tfrmcaixafinanceiro(owner); });
  app::registerOpener("movbancario", [](std::int64_t codigo) {
    // The opener passes 64-bit codes while a bank move's code has 32 bits, hence the cast.
    if (Tfrmcaixafinanceiro* f = Tfrmcaixafinanceiro::ativo()) f->Abrir(static_cast<std::int32_t>(codigo));
  });
  app::view::registerModuleForm("actconsultaMovBancario",
                                [](QWidget* owner) -> QWidget* { return new TfrmConsultaMovBancario(owner); });
  app::RegistrarArvoreDireitos(TControllerConsultaMovBancario::kForm, &TControllerConsultaMovBancario::Nos);
  app::view::registerModuleForm("acttransportadoravale",
                                [](QWidget* owner) -> QWidget* { return new TfrmTransportadoraVale(owner); });
  // The advance forms and searches.
  ui::view::registrarPesquisasAdiantamento();
  // The customer and supplier advances share one form class, told apart by the flag. It is
  // captured by value, so each factory and opener keeps its own kind after the loop has ended.
  for (bool cliente : {true, false}) {
    app::view::registerModuleForm(cliente ? "actadntcliente" : "actadntfornecedor", [cliente](QWidget* owner) -> QWidget* {
      return new TfrmAdiantamento(cliente, owner);
    });
    app::registerOpener(cliente ? "adntcliente" : "adntfornecedor", [cliente](std::int64_t codigo) {
      if (TfrmAdiantamento* f = TfrmAdiantamento::ativo(cliente)) f->Abrir(codigo);
    });
  }
  // The product form's "Inserir Lote" is the medicine-lot dialog of the reconciliation.
  stock::TControllerFrmProduto::InserirLote() = [] { return Tfrmdlgaprovarconciliado::InserirLote(); };
  // This must stay a reference: the assignments below fill the shared table of entry points, and
  // on a copy they would be lost. Through it the settlement dialogs can be called without
  // including the form headers.
  EntradasBaixa& e = entradasBaixa();
  e.BaixarDocumento = [](const std::string& tabela, std::int32_t codigo, const std::vector<TituloSelecionado>* selecao,
                         core::Currency vlsugerido, core::Currency vlreferencia, const std::string& cdsaida) {
    return Tfrmbaixa::BaixarDocumento(tabela, codigo, selecao, vlsugerido, vlreferencia, cdsaida);
  };
  e.BaixarEncontroContas = [](const std::string& tabela, std::int32_t codigo) {
    return Tfrmbaixa::BaixarEncontroContas(tabela, codigo);
  };
  e.BaixarAdiantamento = [](std::int32_t codigo, const std::string& tabela, std::int32_t cdadiantamento,
                            const std::string& tbladnt) {
    return Tfrmbaixa::BaixarAdiantamento(codigo, tabela, cdadiantamento, tbladnt);
  };
  e.EscolherAdiantamento = [](const std::string& titulo, const TadntclienteList* clientes,
                              const TAdntFornecedorList* fornecedores) {
    // The customer list takes precedence when it is given. Without it the supplier list is
    // dereferenced, so a caller must pass at least one of the two.
    return clientes ? TfrmdlgEscolhePedido::dlgescolheadiantamento(titulo, *clientes)
                    : TfrmdlgEscolhePedido::dlgescolheadiantamento(titulo, *fornecedores);
  };
}

}  // namespace orvane::finance::view
