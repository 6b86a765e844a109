/*
 * Provides the cheque record form and the cheque reports screen. The form ties its editors to one
 * query and hangs its rules on the query's events: defaults on a new record, checks before a post,
 * and refreshed masks and return-bank visibility when the record or a field changes. The checks
 * themselves belong to TControllerCheque, which receives plain values copied from the dataset. The
 * reports screen offers a tree of nodes, collects dates and code lists into a filter, and passes
 * report number and filter text to the print form.
 */
#include "finance/bank/cheques/view/cheque.h"

#include <QAction>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/errors.h"
#include "core/text.h"
#include "finance/bank/cheques/controller/cheque.h"
#include "finance/titles/receivables/controller/consulta_duplicata.h"
#include "persistence/classe/gerar.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "platform/widgets/editors.h"
#include "reports/print/classe/print.h"
#include "ui/record/classe/registro.h"
#include "ui/record/view/form_registro.h"
#include "ui/record/view/lista_codigos.h"

namespace orvane::finance::view {

namespace db = platform::db;
using namespace ui::view::registro;
using persistence::session;

namespace {
// Also answers true for a closed dataset and for one with no row that is not being edited. The
// tests run in this order so that field() is reached when there is something to read.
bool nuloCh(db::Dataset& ds, const char* c) {
  return !ds.active() || (ds.isEmpty() && !ds.editing()) || ds.field(c).isNull();
}
std::string textoCh(db::Dataset& ds, const char* c) {
  return nuloCh(ds, c) ? std::string() : core::trimRight(ds.field(c).asString());
}
core::Date dataCh(db::Dataset& ds, const char* c) { return nuloCh(ds, c) ? core::Date() : ds.field(c).asDate(); }
}  // namespace

// ---------------------------------------------------------------- record form

Tfrmcheque::Tfrmcheque(QWidget* owner) : RecordFormWindow(owner, "frmcheque", "Cheque") {
  // The left join keeps a cheque without a customer readable; its NMCLIENTE is then null.
  qry_ = std::make_unique<db::Query>(session().confire());
  qry_->setSql("SELECT H.*,C.NMCLIENTE FROM CHEQUE H LEFT JOIN CLIENTE C ON C.CDEMPRESA=H.CDEMPRESA AND "
               "C.CDCLIENTE=H.CDCLIENTE WHERE H.CDEMPRESA=:CDEMPRESA AND H.CDCHEQUE=:CDCHEQUE");
  // The select spans two tables, so the one to be written is named here.
  qry_->setUpdateTable("cheque");
  const Cabecalho cab = criarCabecalho("Cheque");
  (void)cab;
  criarPaginas();
  ui::TRegistro& reg = criarControlador("cheque", "Cheque", "o", *qry_);
  qry_->setParam("cdempresa", session().cdempresa());
  // Opening with -1, a code no cheque is expected to have, gives the editors an active dataset
  // with its fields before a record is chosen.
  qry_->setParam("cdcheque", std::int64_t{-1});
  qry_->open();
  qry_->onNewRecord = [this](db::Dataset& ds) {
    // NewRecord works on a local copy of the pending code; the controller's own value is replaced
    // further down, once the new code is in the record.
    std::int64_t pendente = controlador().codigoinsercao;
    ui::TRegistro::NewRecord("cheque", "Cheque", "cd", &tela(), "edtcodigo", ds, pendente, "dtemissao");
    const std::int64_t cd = persistence::TGerar::GerarCodigo("cheque");
    ds.field("cdcheque").setInt64(cd);
    controlador().codigoinsercao = cd;
    // Today comes from the session's server timestamp, not from the workstation's clock.
    const core::Date hoje(session().serverTimestamp());
    ds.field("dtentrada").setValue(hoje);
    ds.field("dtemissao").setValue(hoje);
    // A result of 0 means no status is marked as new, and the field is then left alone.
    if (const std::int32_t st = TControllerCheque::StatusNovo()) ds.field("cdstcheque").setInteger(st);
  };
  // Copies the fields into plain values, has them checked, and writes the cleaned documents back
  // into the record being posted.
  qry_->beforePost = [this](db::Dataset& ds) {
    TControllerCheque::Dados d;
    d.dtemissao = dataCh(ds, "dtemissao");
    d.dtvencimento = dataCh(ds, "dtvencimento");
    d.dtprorrogacao = dataCh(ds, "dtprorrogacao");
    d.temBanco = !nuloCh(ds, "cdbanco");
    d.temValor = !nuloCh(ds, "vlcheque");
    d.temSaldo = !nuloCh(ds, "vlsaldo");
    d.tppessoa = textoCh(ds, "tppessoa");
    d.nucpfcnpj = textoCh(ds, "nucpfcnpj");
    d.nucpfcnpj2 = textoCh(ds, "nucpfcnpj2");
    try {
      TControllerCheque::Validar(d);
    } catch (const core::ValidationError& e) {
      // The field name comes from the refusal, "cdbanco" for instance. The focus moves when the
      // screen has such a field, and the rethrow leaves the hook before anything is written back.
      if (tela().has(e.field())) tela().setFocus(e.field());
      throw;
    }
    // Validar() left digits in both documents. An empty one is stored as null, not as an empty
    // string.
    for (const char* c : {"nucpfcnpj", "nucpfcnpj2"}) {
      const std::string v = std::string(c) == "nucpfcnpj" ? d.nucpfcnpj : d.nucpfcnpj2;
      if (v.empty()) ds.field(c).setValue(core::Value());
      else ds.field(c).setString(v);
    }
    ui::TRegistro::set_update(ds);
  };
  // An unknown code throws before nmcliente is touched, so the old name stays; an empty code
  // clears the name.
  qry_->onValidate("cdcliente", [this](db::Field& f) {
    const std::string nome = TControllerCheque::NomeCliente(f.isNull() ? std::string() : f.asString());
    qry_->field("nmcliente").setString(nome);
  });
  // Return bank and person type belong to the record, so both displays are refreshed on a move to
  // another record as well as on a change of the field.
  qry_->afterScroll = [this](db::Dataset&) {
    mostrarDevolucao();
    mostrarMascaras();
  };
  qry_->onChange("cdbancodevolucao", [this](db::Field&) { mostrarDevolucao(); });
  qry_->onChange("tppessoa", [this](db::Field&) { mostrarMascaras(); });
  criarCampos();
  // Has to come after criarCampos(), since the document editors are looked up by name and must
  // exist.
  mostrarMascaras();
  ligarAcoes([this] { actSalvarExecute(); });
  registrarUso(this);
  concluir();
  (void)reg;
  // The first form to open keeps the slot; a second one opened meanwhile does not take it over.
  if (!ativo()) ativo() = this;
}

Tfrmcheque::~Tfrmcheque() {
  // Only the form holding the slot clears it, so closing another one leaves the registered pointer
  // intact.
  if (ativo() == this) ativo() = nullptr;
}

// Gives out a reference so that constructor and destructor can assign through it. The pointer does
// not own the form and is null while none is registered.
Tfrmcheque*& Tfrmcheque::ativo() {
  static Tfrmcheque* f = nullptr;
  return f;
}

bool Tfrmcheque::Abrir(std::int64_t codigo) { return controlador().RegistroAbrir(codigo); }

void Tfrmcheque::mostrarDevolucao() {
  // The return bank and its label appear together, and only while the cheque has a value there.
  // Either widget may not exist yet, hence the null tests.
  const bool tem = !nuloCh(*qry_, "cdbancodevolucao");
  if (QWidget* w = findChild<QWidget*>("cdbancodevolucao")) mostrarCampo(w, tem);
  if (QWidget* w = findChild<QWidget*>("lblcdbancodevolucao")) mostrarCampo(w, tem);
}

// Both holders' documents take the mask of the person type: a CPF for
// "Física", a CNPJ for "Jurídica", free text while the type is unset.
void Tfrmcheque::mostrarMascaras() {
  const std::string m = TControllerCheque::Mascara(textoCh(*qry_, "tppessoa"));
  QString mascara;
  if (!m.empty()) {
    // In a Qt input mask 9 demands a digit and 0 merely permits one. "999.999.999-99" therefore
    // becomes "000.000.000-00;_", which tolerates a half-typed document and shows an underscore
    // for each blank.
    mascara = QString::fromStdString(m).replace(QLatin1Char('9'), QLatin1Char('0')) + QStringLiteral(";_");
  }
  for (const char* c : {"nucpfcnpj", "nucpfcnpj2"})
    if (auto* e = findChild<QLineEdit*>(c); e && e->inputMask() != mascara) {
      // The text is taken before the mask changes and put back afterwards, so it is laid out under
      // the new mask. An editor whose mask already matches is not touched.
      const QString texto = e->text();
      e->setInputMask(mascara);
      e->setText(texto);
    }
}

// Builds the single page, with editors bound to the query's fields. Object names matter here:
// mostrarDevolucao() and mostrarMascaras() find their widgets by names such as "cdbancodevolucao"
// and "nucpfcnpj".
void Tfrmcheque::criarCampos() {
  db::Dataset& ds = *qry_;
  auto* pagina = new QWidget(paginas());
  pagina->setObjectName("tbscheque");
  auto* pl = new QGridLayout(pagina);
  Grade dat = grupo("Datas", "gbxdatas", pagina);
  dat.par("Dt Emissão", dataEdit(ds, "dtemissao", dat.dono));
  dat.par("Dt Entrada", dataEdit(ds, "dtentrada", dat.dono));
  dat.par("Dt Vencimento", dataEdit(ds, "dtvencimento", dat.dono));
  dat.par("Dt Prorrogação", dataEdit(ds, "dtprorrogacao", dat.dono));
  dat.par("Status", lookup(ds, "cdstcheque", "stcheque", dat.dono));
  {
    QWidget* dev = lookup(ds, "cdbancodevolucao", "banco", dat.dono, {}, "cdbancodevolucao");
    dat.par("Banco Devolução", dev);
  }
  Grade emi = grupo("Emitente", "gbxemitente", pagina);
  emi.par("Tipo Pessoa", escolha(ds, "tppessoa", {{"F", "Física"}, {"J", "Jurídica"}}, emi.dono));
  // Each holder on a line of its own, the name beside its document.
  ++emi.linha;
  emi.col = 0;
  emi.par("Titular", campo(ds, "nmemitente", emi.dono));
  emi.par("CNPJ/CPF", campo(ds, "nucpfcnpj", emi.dono));
  emi.par("Titular", campo(ds, "nmemitente2", emi.dono));
  emi.par("CNPJ/CPF", campo(ds, "nucpfcnpj2", emi.dono));
  Grade cli = grupo("Cliente", "gbxcliente", pagina);
  cli.par("Código", codigoBusca(ds, "cdcliente", cli.dono, buscaTabela(ds, "cliente")));
  {
    // The customer's name is a plain read-only box fed by the field's change event, not a bound
    // editor. Without a focus policy it is passed over by Tab.
    auto* n = new QLineEdit(cli.dono);
    n->setObjectName("nmcliente");
    n->setReadOnly(true);
    n->setFocusPolicy(Qt::NoFocus);
    cli.par("", n);
    qry_->onChange("nmcliente", [n](db::Field& f) { n->setText(QString::fromStdString(f.isNull() ? "" : f.asString())); });
  }
  Grade ban = grupo("Banco", "gbxbanco", pagina);
  ban.par("Banco", lookup(ds, "cdbanco", "banco", ban.dono));
  ban.par("Agência", campo(ds, "nuagencia", ban.dono));
  ban.par("Conta", campo(ds, "nucontacorrente", ban.dono));
  ban.par("Nº ", campo(ds, "nucheque", ban.dono));
  Grade val = grupo("Valor", "gbxvalor", pagina);
  // Shown as money, typed as a plain number.
  auto dinheiro = [&ds](const char* nome, QWidget* pai) {
    auto* e = new platform::widgets::DbNumberEdit(ds, nome, pai);
    e->setObjectName(nome);
    e->setMask("R$ ,0.00;-R$ ,0.00");
    return e;
  };
  val.par("Cheque", dinheiro("vlcheque", val.dono));
  val.par("Saldo", dinheiro("vlsaldo", val.dono));
  pl->addWidget(dat.dono, 0, 0);
  pl->addWidget(emi.dono, 0, 1);
  pl->addWidget(cli.dono, 1, 0);
  pl->addWidget(ban.dono, 1, 1);
  pl->addWidget(val.dono, 2, 0);
  auto* obs = new QGroupBox(QString::fromUtf8("Observação"), pagina);
  obs->setObjectName("gbxobservacao");
  (new QVBoxLayout(obs))->addWidget(memo(ds, "dsobservacao", obs));
  pl->addWidget(obs, 2, 1);
  pl->setRowStretch(3, 1);
  paginas()->addTab(pagina, "Cadastro");
}

void Tfrmcheque::actSalvarExecute() {
  // Taking the focus away lets an editor that commits on leaving pass its text to the record
  // before the save reads it.
  if (QWidget* w = focusWidget()) w->clearFocus();
  if (!controlador().Salvar(true)) return;
  edtcodigo()->setFocus();
}

// ---------------------------------------------------------------- reports screen

namespace {
// Columns are the pair's key, its label, and the names of the start and end editors. filtro()
// spells the same editor names out, so a rename has to be made in both places.
const char* kParesCh[][4] = {{"emissao", "Emissão", "edtdtemissaoi", "edtdtemissaof"},
                             {"entrada", "Entrada", "edtdtentradai", "edtdtentradaf"},
                             {"vencimento", "Vencimento", "edtdtvencimentoi", "edtdtvencimentof"},
                             {"prorrogacao", "Prorrogação", "edtdtprorrogacaoi", "edtdtprorrogacaof"}};
}  // namespace

TfrmConsultaCheque::TfrmConsultaCheque(QWidget* owner) : TelaRelatorio(owner, TControllerConsultaCheque::kForm, "Consulta Cheque") {
  for (const auto& p : kParesCh) adicionarPar(p[0], p[1], p[2], p[3]);
  adicionarAba("Cliente", "cliente", "cliente");
  adicionarAba("Status", "stcheque", "stcheque");
  adicionarAba("Banco", "banco", "banco");
  // F8 on the customer code cycles "Código", "CNPJ", "CPF"; Enter on a document adds its customer.
  aba("cliente")->porDocumento(&TControllerConsultaDuplicata::ClientePorDocumento);
  // The tree has one root with the reports directly below it, which is why a report's path has
  // exactly two parts.
  No raiz{"Relatório", {}};
  for (const std::string& n : TControllerConsultaCheque::nos()) raiz.filhos.push_back({n, {}});
  carregarArvore({raiz});
  resize(900, 600);
}

TfrmConsultaCheque::~TfrmConsultaCheque() = default;

int TfrmConsultaCheque::modoCliente() const { return aba("cliente")->modoDocumento(); }

void TfrmConsultaCheque::aoEscolher(const std::vector<std::string>& caminho) {
  std::string cab = "Consulta Cheque";
  for (const std::string& c : caminho) cab += " \\ " + c;
  pnl()->setText(QString::fromStdString(cab));
  // The root alone gives a path of one part, so it leaves the print action disabled and the
  // filters as they were.
  const bool no = caminho.size() == 2 && TControllerConsultaCheque::relatorio(caminho.back()) != 0;
  actGerar()->setEnabled(no);
  if (!no) return;
  mostrarPares({"emissao", "entrada", "vencimento", "prorrogacao"});
  mostrarAbas({"cliente", "stcheque", "banco"});
  // Choosing a report puts all eight date editors back to their minimum date, so a period typed
  // for the previous report is not carried over.
  for (const auto& p : kParesCh)
    for (const char* e : {p[2], p[3]})
      if (QDateEdit* d = data(e)) d->setDate(d->minimumDate());
}

std::string TfrmConsultaCheque::filtro() const {
  TControllerConsultaCheque::Filtro f;
  // An editor that yields no value becomes an empty Date, and Where() drops a range whose start is
  // empty.
  auto ler = [&](const char* e) { return lerData(e).value_or(core::Date()); };
  f.emissaoi = ler("edtdtemissaoi");
  f.emissaof = ler("edtdtemissaof");
  f.entradai = ler("edtdtentradai");
  f.entradaf = ler("edtdtentradaf");
  f.vencimentoi = ler("edtdtvencimentoi");
  f.vencimentof = ler("edtdtvencimentof");
  f.prorrogacaoi = ler("edtdtprorrogacaoi");
  f.prorrogacaof = ler("edtdtprorrogacaof");
  f.clientes = codigos("cliente");
  f.status = codigos("stcheque");
  f.bancos = codigos("banco");
  return TControllerConsultaCheque::Where(f);
}

void TfrmConsultaCheque::aoGerar(const std::vector<std::string>& caminho) {
  if (caminho.size() != 2) return;
  // The number is stored once Gerar() has returned, and 0 stops here without printing.
  ultimo_ = TControllerConsultaCheque::Gerar(caminho.back());
  if (ultimo_ == 0) return;
  reports::TfrmPrint::print(ultimo_, filtro());
}

}  // namespace orvane::finance::view
