/*
 * Runs the renegotiation form: a header dataset, a grid of titles going in and a grid of
 * instalments coming out, all tied by cdnegociacao. Titles arrive by typed number or by search,
 * and both ways end in aceitarTitulo, which checks the title and fills the row. Generating copies
 * the header into a scratch record, lets the model compute the instalments and writes them to the
 * output grid; processing and undoing are handed to the model. The flag validar_ is shared by the
 * field handlers, and code that fills fields itself switches it off so that the handlers do not
 * fire on its own writes. Scrolling the header reopens both grids and refreshes the available
 * actions.
 */
#include "finance/titles/instalments/view/campos_plano.h"
#include "finance/titles/renegotiations/view/negociacao.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "session/classe/sessao.h"
#include "core/errors.h"
#include "core/text.h"
#include "finance/titles/payables/orm/valores.h"
#include "finance/titles/receivables/controller/boleto_duplicata.h"
#include "finance/titles/receivables/controller/duplicata.h"
#include "finance/titles/receivables/orm/duplicata.h"
#include "finance/titles/renegotiations/model/negociacao.h"
#include "finance/titles/renegotiations/orm/negociacao.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/db/campo_vazio.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "reports/menu/controller/menu_relat.h"
#include "ui/dialogs/controller/selecionar_entrada.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/classe/registro.h"
#include "ui/record/view/campos_valor.h"
#include "ui/record/view/frm.h"
#include "ui/search/view/localizar_duplicata.h"

namespace orvane::finance::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using namespace ui::view::registro;
using core::Currency;
using persistence::session;
using persistence::TGetSQL;

namespace {

// Takes a pointer to the company member so one function serves all the yes/no settings. Only "S"
// counts as yes, and without a session the answer is no.
bool empresaSimNg(std::string masterdata::TEmpresa::*flag) {
  const app::TSessao* s = app::TSessao::instance();
  return s && s->empresa.*flag == "S";
}

// The left join keeps an entry row whose title is not found; its two dates then come back null.
const char* const kSqlEntradaNg =
    "SELECT NEGOCIACAOENTRADA.*, DUPLICATA.DTEMISSAO, DUPLICATA.DTPRORROGACAO FROM NEGOCIACAOENTRADA LEFT JOIN "
    "DUPLICATA ON DUPLICATA.CDEMPRESA=NEGOCIACAOENTRADA.CDEMPRESA AND DUPLICATA.CDDUPLICATA=NEGOCIACAOENTRADA.CDDUPLICATA "
    "WHERE NEGOCIACAOENTRADA.CDEMPRESA=:CDEMPRESA AND NEGOCIACAOENTRADA.CDNEGOCIACAO=:CDNEGOCIACAO "
    "ORDER BY NEGOCIACAOENTRADA.CDNEGOCIACAOENTRADA";
// Status and names come from joined tables and are null where nothing matches, as for an
// instalment that has no title yet. Rows with the same due date are ordered by their code, which
// keeps the order stable.
const char* const kSqlSaidaNg =
    "SELECT NEGOCIACAOSAIDA.*, DUPLICATA.CDSTDUPLICATA, CNTCUSTO.NMCNTCUSTO, PLCONTA.NMPLCONTA FROM NEGOCIACAOSAIDA "
    "LEFT JOIN DUPLICATA ON DUPLICATA.CDEMPRESA=NEGOCIACAOSAIDA.CDEMPRESA AND "
    "DUPLICATA.CDDUPLICATA=NEGOCIACAOSAIDA.CDDUPLICATA LEFT JOIN CNTCUSTO ON CNTCUSTO.CDEMPRESA=NEGOCIACAOSAIDA.CDEMPRESA "
    "AND CNTCUSTO.CDCNTCUSTO=NEGOCIACAOSAIDA.CDCNTCUSTO LEFT JOIN PLCONTA ON PLCONTA.CDEMPRESA=NEGOCIACAOSAIDA.CDEMPRESA "
    "AND PLCONTA.CDPLCONTA=NEGOCIACAOSAIDA.CDPLCONTA WHERE NEGOCIACAOSAIDA.CDEMPRESA=:CDEMPRESA AND "
    "NEGOCIACAOSAIDA.CDNEGOCIACAO=:CDNEGOCIACAO ORDER BY NEGOCIACAOSAIDA.DTVENCIMENTO, NEGOCIACAOSAIDA.CDNEGOCIACAOSAIDA";

}  // namespace

// Returns a reference to the pointer so that the constructor and the destructor can write the slot
// as well as read it.
Tfrmnegociacao*& Tfrmnegociacao::ativo() {
  static Tfrmnegociacao* f = nullptr;
  return f;
}

Tfrmnegociacao::Tfrmnegociacao(QWidget* owner)
    : TfrmPlanoTitulos(owner, "frmnegociacao", "Negociação", "cdnegociacao", "vlduplicata") {
  // The first form opened takes the slot; a later one leaves it alone.
  if (!ativo()) ativo() = this;
  db::Connection& con = session().confire();
  qry_ = std::make_unique<db::Query>(con);
  qry_->setSql(
      "SELECT NEGOCIACAO.*, CLIENTE.NMCLIENTE, CNTCUSTO.NMCNTCUSTO, PLCONTA.NMPLCONTA FROM NEGOCIACAO LEFT JOIN CLIENTE "
      "ON CLIENTE.CDEMPRESA=NEGOCIACAO.CDEMPRESA AND CLIENTE.CDCLIENTE=NEGOCIACAO.CDCLIENTE LEFT JOIN CNTCUSTO ON "
      "CNTCUSTO.CDEMPRESA=NEGOCIACAO.CDEMPRESA AND CNTCUSTO.CDCNTCUSTO=NEGOCIACAO.CDCNTCUSTO LEFT JOIN PLCONTA ON "
      "PLCONTA.CDEMPRESA=NEGOCIACAO.CDEMPRESA AND PLCONTA.CDPLCONTA=NEGOCIACAO.CDPLCONTA WHERE "
      "NEGOCIACAO.CDEMPRESA=:CDEMPRESA AND NEGOCIACAO.CDNEGOCIACAO=:CDNEGOCIACAO");
  qry_->setUpdateTable("negociacao");
  qryentrada_ = std::make_unique<db::Query>(con);
  qryentrada_->setSql(kSqlEntradaNg);
  // The select joins other tables, so the table to write and its key columns are named here.
  qryentrada_->setUpdateTable("negociacaoentrada", "cdempresa;cdnegociacaoentrada");
  qrysaida_ = std::make_unique<db::Query>(con);
  qrysaida_->setSql(kSqlSaidaNg);
  qrysaida_->setUpdateTable("negociacaosaida", "cdempresa;cdnegociacaosaida");

  QToolBar* tb = barraRegistro();
  // Kept in a local because the button inside the page triggers this same action further down.
  QAction* gerar = formplano::acaoBarra(this, tb, "actgerar", "Gerar", nullptr, 3, [this] { actGerarExecute(); });
  actprocessar_ = formplano::acaoBarra(this, tb, "actprocessar", "Processar", "Ctrl+G", 0, [this] { actProcessarExecute(); });
  actdesfazer_ = formplano::acaoBarra(this, tb, "actdesfazer", "Desfazer", nullptr, 0, [this] { actDesfazerExecute(); });
  formplano::botaoImprimir(this, tb,
                           {{"actimprimirboleto", "Boleto", [this] { imprimirBoletos(Boletos::Atual); }},
                            {"actimprimirboletodoso", "Boleto(s) selecionado(s)",
                             [this] { imprimirBoletos(Boletos::Selecionados); }},
                            {"actimprimircarne", "Carne", [this] { imprimirBoletos(Boletos::Carne); }}},
                           reports::TMenuRelat::CodigoFormulario("frmnegociacao"), "negociacao", *qry_);
  // Both start hidden and disabled, as no record is shown yet to process or undo.
  for (QAction* a : {actprocessar_, actdesfazer_}) {
    a->setVisible(false);
    a->setEnabled(false);
  }
  // The company settings are read once, while the form is built; a change shows up only in a form
  // opened later.
  const bool representante = empresaSimNg(&masterdata::TEmpresa::borepresentante);
  const bool plconta = empresaSimNg(&masterdata::TEmpresa::boplconta);
  const bool cntcusto = empresaSimNg(&masterdata::TEmpresa::bocntcusto);

  const Cabecalho cab = criarCabecalho("Negociação");
  // Puts the label in the given column and the editor in the next one: the issue date, asked for
  // at column 2, takes columns 2 and 3. The label is returned so that it can be hidden together
  // with its editor.
  auto par = [&](const char* texto, QWidget* w, int linha, int coluna) {
    auto* l = new QLabel(QString::fromUtf8(texto), this);
    l->setBuddy(w);
    cab.grade->addWidget(l, linha, coluna);
    cab.grade->addWidget(w, linha, coluna + 1);
    return l;
  };
  par("Emissão", dataEdit(*qry_, "dtemissao", this), 1, 2);
  par("Cliente", codigoBusca(*qry_, "cdcliente", this, buscaTabela(*qry_, "cliente")), 2, 0);
  QWidget* nm = campo(*qry_, "nmcliente", this);
  nm->setProperty("tag", 98);
  cab.grade->addWidget(nm, 2, 2, 1, 4);
  QWidget* rep = lookup(*qry_, "cdrepresentante", "representante", this);
  QLabel* lblrep = par("Representante", rep, 3, 0);
  rep->setVisible(representante);
  lblrep->setVisible(representante);

  QTabWidget* pgc = criarPaginas();
  auto* titulos = new QWidget(pgc);
  titulos->setObjectName("tbstitulos");
  pgc->addTab(titulos, QStringLiteral("Títulos a Negociar"));
  auto* lt = new QVBoxLayout(titulos);
  grdentrada_ = formplano::grade(this, titulos, lt, *qry_, *qryentrada_, "grdentrada",
        {coluna("nuduplicata", "Documento"), formplano::somada(coluna("vlduplicata", "Valor", true)),
         coluna("dtemissao", "Emissão", true), coluna("dtprorrogacao", "Vencimento", true),
         formplano::somada(coluna("vljuros", "Juros", true)), formplano::somada(coluna("vltotal", "Valor Atual", true)),
         formplano::somada(coluna("vlcomissao", "Comissão", true))});
  {
    Grade g = grupo("Negociação", "gbxnegociacao", titulos);
    g.par("Desconto", valor(*qry_, "vldesconto", titulos));
    g.par("Acréscimo", valor(*qry_, "vlacrescimo", titulos));
    QWidget* conta =
        formplano::comNome(titulos, formplano::nivelBusca(*qry_, "nuplconta", "plconta", 1, titulos),
                           campo(*qry_, "nmplconta", titulos));
    g.par("Plano Contas", conta);
    QWidget* centro =
        formplano::comNome(titulos, formplano::nivelBusca(*qry_, "nucntcusto", "cntcusto", 0, titulos),
                           campo(*qry_, "nmcntcusto", titulos));
    g.par("Centro Custo", centro);
    // Label, code and name of the cost centre go away as one pair when the company does not use
    // cost centres.
    formplano::mostrarPar(centro, cntcusto);
    g.par("Nº Parcelas", campo(*qry_, "nuparcela", titulos));
    g.par("Dia Venc", campo(*qry_, "nudiavencimento", titulos));
    g.par("Tipo de Cobrança", lookup(*qry_, "cdtpcobranca", "tpcobranca", titulos));
    g.par("Histórico", campo(*qry_, "dshistorico", titulos));
    QWidget* total = valor(*qry_, "vltotal", titulos);
    total->setProperty("tag", 98);
    g.par("Total", total);
    auto* b = new QPushButton(QStringLiteral("Gerar"), titulos);
    b->setObjectName("btngerar");
    // The button goes through the toolbar action, so both share one path into actGerarExecute.
    connect(b, &QPushButton::clicked, gerar, &QAction::trigger);
    g.par("", b);
    // Without cost centres the other boxes close up.
    fecharBuracos(g);
    lt->addWidget(g.dono);
  }
  grdsaida_ = formplano::grade(this, titulos, lt, *qry_, *qrysaida_, "grdsaida",
        {coluna("nuduplicata", "Documento"), formplano::somada(coluna("vlduplicata", "Valor")), coluna("dtvencimento", "Vencimento"),
         colunaValor("prmoradiaria", "Mora Mensal"), formplano::somenteLeitura(colunaLista("cdstduplicata", "Status", "stduplicata")),
         colunaLista("cdrepresentante", "Representante", "representante"),
         colunaLista("cdtpcobranca", "Tipo Cobrança", "tpcobranca"), formplano::somada(coluna("vlcomissao", "Comissão", true)),
         coluna("nuplconta", "Cód Plano Contas"), coluna("nmplconta", "Plano Contas", true),
         coluna("nucntcusto", "Cód Centro Custo"), coluna("nmcntcusto", "Centro Custo", true),
         coluna("dshistorico", "Histórico")},
        "Títulos negociados");
  grdsaida_->setColumnVisible("cdrepresentante", representante);
  // The chart of accounts setting hides these grid columns only; the header's account box stays
  // visible.
  for (const char* c : {"nuplconta", "nmplconta"}) grdsaida_->setColumnVisible(c, plconta);
  for (const char* c : {"nucntcusto", "nmcntcusto"}) grdsaida_->setColumnVisible(c, cntcusto);
  // F11 in "Documento": the customer's open receivables, several at once.
  connect(grdentrada_, &widgets::DataGrid::searchRequested, this,
          [this] { ui::view::acao(this, [this] { buscarTitulos(); }); });
  montarRegistro(pgc, "negociacao", "Negociação", "a");

  // Validation is off while the amounts are zeroed, otherwise writing vldesconto and vlacrescimo
  // would call AtualizarTotais on a half-filled record. A new plan starts with one instalment and
  // day 1.
  qry_->onNewRecord = [this](db::Dataset& ds) {
    novoPlano(ds, "negociacao", "Negociação");
    formplano::SemValidar s(validar_);
    for (const char* c : {"vlentrada", "vlsaida", "vldesconto", "vljuros", "vlacrescimo", "vlcomissao", "vltotal"})
      ds.field(c).setCurrency(Currency());
    ds.field("nuparcela").setInteger(1);
    ds.field("nudiavencimento").setInteger(1);
  };
  // The code -1 stands for no record, so the grids do not go on showing the rows of the previous
  // renegotiation while a new one is typed.
  qry_->beforeInsert = [this](db::Dataset&) { abrirDetalhes(-1); };
  // Focus moves to the customer before the exception is thrown, since nothing after the throw
  // runs. The exception keeps the record from being posted.
  qry_->beforePost = [this](db::Dataset& ds) {
    if (formplano::nulo(ds, "cdcliente")) {
      if (tela().has("cdcliente")) tela().setFocus("cdcliente");
      throw core::ValidationError("cliente é um campo obrigatório.", "cdcliente");
    }
    ui::TRegistro::set_update(ds);
  };
  qry_->afterScroll = [this](db::Dataset&) { registroMudou(); };
  // Checks the customer typed and brings in its name and representative. The early return lets
  // code that holds validar_ off set the customer without these lookups.
  qry_->onValidate("cdcliente", [this](db::Field& f) {
    if (!validar_) return;
    const std::int64_t cd = f.isNull() ? 0 : f.asInt64();
    formplano::SemValidar s(validar_);
    // Null and 0 both mean no customer: the name is cleared and the representative stays as it
    // was.
    if (cd == 0) {
      qry_->field("nmcliente").setNull();
      return;
    }
    // Customer codes are looked up within the current company, so the same code in another company
    // does not count.
    const db::Params p{{"e", session().cdempresa()}, {"c", cd}};
    // Counting first tells a customer that does not exist from one whose name is blank.
    if (TGetSQL::getInt("select count(*) from cliente where cdempresa=:e and cdcliente=:c", p) == 0)
      throw core::ValidationError("Código " + core::formatInt(cd) + " inexistente na tabela Cliente", "cdcliente");
    qry_->field("nmcliente").setString(
        core::trimRight(TGetSQL::getStr("select nmcliente from cliente where cdempresa=:e and cdcliente=:c", p)));
    // The customer's representative replaces the one in the header, and a customer without one
    // empties it. An emptied field can then be filled by aceitarTitulo from the first title that
    // has a representative.
    const std::int64_t rep = TGetSQL::getInt("select cdrepresentante from cliente where cdempresa=:e and cdcliente=:c", p);
    if (rep) qry_->field("cdrepresentante").setInt64(rep);
    else qry_->field("cdrepresentante").setNull();
  });
  // Header and instalment rows get the same account and cost centre rules, on separate datasets
  // but under the one validar_ flag.
  formplano::regraNivel(validar_, *qry_, "nuplconta", "plconta", "cdplconta", "nmplconta", "Plano Contas");
  formplano::regraNivel(validar_, *qrysaida_, "nuplconta", "plconta", "cdplconta", "nmplconta", "Plano Contas");
  formplano::regraNivel(validar_, *qry_, "nucntcusto", "cntcusto", "cdcntcusto", "nmcntcusto", "Centro Custo");
  formplano::regraNivel(validar_, *qrysaida_, "nucntcusto", "cntcusto", "cdcntcusto", "nmcntcusto", "Centro Custo");
  // Discount and increase change the total, so it is recomputed as either is edited, except while
  // the form itself is filling fields.
  for (const char* c : {"vldesconto", "vlacrescimo"})
    qry_->onChange(c, [this](db::Field&) {
      if (validar_) AtualizarTotais();
    });
  ligarAcoes([this] { actSalvarExecute(); });
  registrarUso(this);
  concluir();
}

Tfrmnegociacao::~Tfrmnegociacao() {
  // Clears the slot only if this form holds it; closing a second form must not unregister the
  // first.
  if (ativo() == this) ativo() = nullptr;
}

// Collects the titles behind the chosen instalments, then prints them. With three rows selected
// whose title codes are 501, 0 and 502, the list gets two titles and the row without one is passed
// over.
void Tfrmnegociacao::imprimirBoletos(Boletos quais) {
  db::Query& s = *qrysaida_;
  if (!s.active() || s.isEmpty()) return;
  TduplicataList lista;
  // Works on whatever row the dataset stands on, so callers move the cursor first. A title that
  // cannot be loaded is left out of the list.
  auto adicionar = [&] {
    const std::int64_t cd = formplano::inteiro(s, "cdduplicata");
    TDuplicata d;
    if (cd != 0 && carregarRegistro(d, "select * from duplicata where cdduplicata=:d", {{"d", cd}})) *lista.New() = d;
  };
  {
    // The guard puts the cursor back when this block ends, so the user's row in the grid survives
    // the walk over the others.
    db::DatasetPositionGuard g(s);
    if (quais == Boletos::Carne) {
      for (s.first(); !s.eof(); s.next()) adicionar();
    } else if (quais == Boletos::Selecionados) {
      // A bookmark whose row can no longer be reached is skipped; without the test, adicionar
      // would read the row the cursor was already on.
      for (db::Bookmark b : grdsaida_->selectedBookmarks())
        if (s.gotoBookmark(b)) adicionar();
    }
  }
  // Runs after the guarded block and does not move the cursor. A single slip is printed from one
  // title, not from a list.
  if (quais == Boletos::Atual) {
    adicionar();
    if (!lista.empty()) TControllerDuplicata::ImprimirBoletoZazi(lista[0], "dsboleto");
    return;
  }
  if (lista.empty()) return;
  if (quais == Boletos::Carne) TBoletoDuplicatas::ImprimirCarneZazi(lista);
  else TBoletoDuplicatas::ImprimirBoletoZazi(lista, 0, "dsboleto");
}

// Opens both grids for one code, then makes the joined columns writable. The form fills them
// itself: aceitarTitulo writes the two dates, and the account and cost centre rules write the
// names. It has to follow the opening, and hasField covers a column that is not there.
void Tfrmnegociacao::abrirDetalhes(std::int64_t cd) {
  formplano::abrirDetalhes({qryentrada_.get(), qrysaida_.get()}, "CDNEGOCIACAO", cd);
  for (const char* c : {"dtemissao", "dtprorrogacao"})
    if (qryentrada_->hasField(c)) qryentrada_->setReadOnly(c, false);
  for (const char* c : {"cdstduplicata", "nmcntcusto", "nmplconta"})
    if (qrysaida_->hasField(c)) qrysaida_->setReadOnly(c, false);
}

// Sets what new detail rows start with and what is checked before they are stored. New rows take
// company and renegotiation code from the session and the header, which is what ties them to it.
void Tfrmnegociacao::regrasDetalhes() {
  qryentrada_->onNewRecord = [this](db::Dataset& ds) {
    ds.field("cdempresa").setInt64(session().cdempresa());
    ds.field("cdnegociacaoentrada").setInt64(persistence::TGerar::GerarCodigo("negociacaoentrada"));
    ds.field("cdnegociacao").setInt64(codigoAtual());
    ui::TRegistro::set_insert(ds);
  };
  qrysaida_->onNewRecord = [this](db::Dataset& ds) {
    ds.field("cdempresa").setInt64(session().cdempresa());
    ds.field("cdnegociacaosaida").setInt64(persistence::TGerar::GerarCodigo("negociacaosaida"));
    ds.field("cdnegociacao").setInt64(codigoAtual());
    // The default due date comes from the server's clock, so a workstation with a wrong date does
    // not affect it.
    ds.field("dtvencimento").setDate(core::Date(session().serverTimestamp()));
    const app::TSessao* s = app::TSessao::instance();
    // The company's rate is the default; without a session the rate is 0.
    ds.field("prmoradiaria").setDouble(s ? s->empresa.prmoradiaria : 0);
    ds.field("vlcomissao").setCurrency(Currency());
    // The header's representative is copied only when there is one, so the field is not filled
    // with a code of 0.
    if (const std::int64_t r = formplano::inteiro(*qry_, "cdrepresentante")) ds.field("cdrepresentante").setInt64(r);
    ui::TRegistro::set_insert(ds);
  };
  qryentrada_->beforePost = [](db::Dataset& ds) { ui::TRegistro::set_update(ds); };
  qrysaida_->beforePost = [this](db::Dataset& ds) {
    if (formplano::nulo(ds, "dtvencimento"))
      throw core::ValidationError("data de vencimento é um campo obrigatório.", "dtvencimento");
    // A due date equal to the issue date is accepted: for an issue on 10 March, 10 March passes
    // and 9 March is refused. Without an issue date there is nothing to compare and the check is
    // skipped.
    if (!formplano::nulo(*qry_, "dtemissao") && ds.field("dtvencimento").asDate() < qry_->field("dtemissao").asDate())
      throw core::ValidationError("Data vencimento não pode ser menor do que a data de Emissão.", "dtvencimento");
    ui::TRegistro::set_update(ds);
  };
  // Turns the number typed into a title code. A negative code abandons the entry with Abort; 0
  // goes on to aceitarTitulo, where ConferirEntrada decides about it.
  qryentrada_->onValidate("nuduplicata", [this](db::Field& f) {
    if (!validar_) return;
    const std::string nu = f.isNull() ? std::string() : core::trimBlanks(f.asString());
    const std::int64_t cd = ui::TfrmSelecionarEntrada::GetcdDuplicata(nu, false);
    if (cd < 0) throw core::Abort();
    aceitarTitulo(static_cast<std::int32_t>(cd));
  });
}

// Fills the current entry row from a title. ConferirEntrada runs before the first write, so if it
// throws, the row keeps what it had.
void Tfrmnegociacao::aceitarTitulo(std::int32_t cd) {
  db::Dataset& e = *qryentrada_;
  // Only real codes are tested for repetition. Several rows still without a title share the code 0
  // and must not count as duplicates of each other.
  const bool repetido = cd > 0 && ui::TRegistro::existe_campo_repetido(e, "cdduplicata", core::formatInt(cd));
  const negociacao::TituloEntrada t = negociacao::ConferirEntrada(cd, repetido);
  // Needed because writing nuduplicata below would otherwise start the validation handler that may
  // have called this method.
  formplano::SemValidar s(validar_);
  e.field("cdduplicata").setInt64(t.cdduplicata);
  e.field("nuduplicata").setString(t.nuduplicata);
  // The row takes the title's open balance, not its original amount. With a balance of 1000.00 and
  // interest of 25.00, vltotal becomes 1025.00.
  e.field("vlduplicata").setCurrency(t.vlsaldo);
  e.field("vljuros").setCurrency(t.vljuros);
  e.field("vltotal").setCurrency(t.vlsaldo + t.vljuros);
  e.field("vlcomissao").setCurrency(t.vlcomissaoaberta);
  if (!t.dtemissao.isEmpty()) e.field("dtemissao").setDate(t.dtemissao);
  if (!t.dtprorrogacao.isEmpty()) e.field("dtprorrogacao").setDate(t.dtprorrogacao);
  // A title fills in the representative only while the header is being edited and has none, so the
  // first title that has one decides and later ones do not replace it.
  if (qry_->editing() && formplano::nulo(*qry_, "cdrepresentante") && t.cdrepresentante)
    qry_->field("cdrepresentante").setInt64(t.cdrepresentante);
}

// Feeds the titles chosen in the search into the grid. With the cursor on an existing row and
// codes 12, 15 and 18 chosen, 12 goes into that row and 15 and 18 into appended ones. If
// aceitarTitulo throws, the loop ends there and the remaining codes are not taken.
void Tfrmnegociacao::buscarTitulos() {
  if (!qry_->editing()) return;
  db::Dataset& e = *qryentrada_;
  const std::int64_t cliente = formplano::inteiro(*qry_, "cdcliente");
  const std::string texto = ui::view::LocalizarDuplicatasTexto(cliente ? core::formatInt(cliente) : std::string(), "1");
  bool primeiro = true;
  // Carriage returns become line feeds, so "12\r\n15" splits into "12", an empty piece and "15";
  // the empty piece is skipped below.
  for (std::string l : core::split(core::replaceAll(texto, "\r", "\n"), '\n')) {
    l = core::trimBlanks(l);
    if (l.empty()) continue;
    // The first code gets a new row only if the grid is empty and no row is being edited. Later
    // codes always append, after the row just filled has left edit mode.
    if (!primeiro || (!e.editing() && e.isEmpty())) {
      e.checkBrowseMode();
      e.append();
    }
    if (!e.editing()) e.edit();
    aceitarTitulo(static_cast<std::int32_t>(core::parseInt64(l)));
    primeiro = false;
  }
  // When nothing was chosen, primeiro is still true and the row under the cursor is left as it
  // was.
  if (!primeiro) e.checkBrowseMode();
}

// Builds the instalments from what the form shows, including edits not saved yet, since the values
// come from the header dataset. If limparSaidas returns false, nothing is generated.
void Tfrmnegociacao::actGerarExecute() {
  if (!limparSaidas()) return;
  TNegociacao n;
  n.cdempresa = session().cdempresa();
  n.cdnegociacao = static_cast<std::int32_t>(codigoAtual());
  n.cdcliente = formplano::inteiro(*qry_, "cdcliente");
  // A blank issue date is passed on as an empty Date.
  n.dtemissao = formplano::nulo(*qry_, "dtemissao") ? core::Date() : qry_->field("dtemissao").asDate();
  n.vltotal = formplano::valor(*qry_, "vltotal");
  n.nuparcela = static_cast<std::int32_t>(formplano::inteiro(*qry_, "nuparcela"));
  n.nudiavencimento = static_cast<std::int32_t>(formplano::inteiro(*qry_, "nudiavencimento"));
  n.nuplconta = formplano::texto(*qry_, "nuplconta");
  n.nucntcusto = formplano::texto(*qry_, "nucntcusto");
  n.cdplconta = static_cast<std::int32_t>(formplano::inteiro(*qry_, "cdplconta"));
  n.cdcntcusto = static_cast<std::int32_t>(formplano::inteiro(*qry_, "cdcntcusto"));
  n.cdtpcobranca = static_cast<std::int32_t>(formplano::inteiro(*qry_, "cdtpcobranca"));
  n.cdtpag = static_cast<std::int32_t>(formplano::inteiro(*qry_, "cdtpag"));
  n.dshistorico = formplano::texto(*qry_, "dshistorico");
  negociacao::Gerar(n);
  // The instalments are read from the scratch record's list; the lambda adds the fields that are
  // specific to this form's table.
  gravarSaidas(n.negociacaoSaida.items, [](db::Dataset& m, const auto& r) {
    m.field("cdnegociacaosaida").setInt64(r.cdnegociacaosaida);
    m.field("vlduplicata").setCurrency(r.vlduplicata);
    // Generated rows carry no representative, rate or commission until filled.
    m.field("cdrepresentante").setNull();
    m.field("prmoradiaria").setDouble(0);
    m.field("vlcomissao").setCurrency(Currency());
    // Written only when set, so the row does not get a payment type of 0.
    if (r.cdtpag) m.field("cdtpag").setInt64(r.cdtpag);
  });
}

// Processing and undoing share one runner and one loader; only the model function handed over
// differs.
void Tfrmnegociacao::actProcessarExecute() { rodarPlano<TNegociacao>(negociacao::Ler, negociacao::Processar); }

void Tfrmnegociacao::actDesfazerExecute() { rodarPlano<TNegociacao>(negociacao::Ler, negociacao::Desfazer); }

void Tfrmnegociacao::registroMudou() {
  // During an insert, beforeInsert has already opened the grids for no record, and reopening them
  // here would serve no purpose.
  if (qry_->state() == db::Dataset::State::Insert) return;
  const std::int64_t cd = codigoAtual();
  abrirDetalhes(cd > 0 ? cd : -1);
  atualizarAcoes();
}

// Decides which actions fit the record. A saved one with status 1 may be processed; with status 2
// it may be undone, provided PodeDesfazer agrees. While the header is edited or no record is
// shown, all three values are false, and PodeDesfazer is not called unless the record is
// processed.
void Tfrmnegociacao::atualizarAcoes() {
  const std::int64_t cd = codigoAtual();
  const bool navegando = cd > 0 && !qry_->editing();
  const bool processada = navegando && formplano::inteiro(*qry_, "cdstnegociacao") == 2;
  mostrarAcoesPlano(navegando && !processada, processada,
                    processada && negociacao::PodeDesfazer(static_cast<std::int32_t>(cd)));
}

}  // namespace orvane::finance::view
