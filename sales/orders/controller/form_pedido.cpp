// The sales-order form's rules over its datasets: the screen by order type,
// the header's events, the totals step and the lifecycle actions. The save
// with its checks is form_pedido_salvar.cpp.
#include "sales/orders/controller/form_pedido.h"
#include "sales/orders/controller/form_pedido_campos.h"

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "session/rotina/datahora.h"
#include "session/rotina/numbermask.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "masterdata/customers/model/cliente.h"
#include "session/payment/orm/condpagto.h"
#include "sales/pricelists/orm/listapreco.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "ui/record/classe/registro.h"
#include "ui/record/classe/cadastro_faltante.h"

namespace orvane::sales {

namespace db = platform::db;
using persistence::session;
using persistence::TGetSQL;

using campos::inteiro;
using campos::moeda;
using campos::num;
using campos::vazio;

namespace {

// Reads one column of the session's company row as text; the callers compare it with "S". The
// column name is joined into the SQL text because a name can't be a bound parameter, so pass a
// fixed name from the code and no typed input. Each call is a query of its own, which is why
// setrecord keeps the answers in locals.
std::string empresaPedido(const std::string& coluna) {
  return TGetSQL::getStr("select " + coluna + " from empresa where cdempresa=:e", {{"e", session().cdempresa()}});
}

// A switch of the type is on only when it is exactly "S".
bool tipoLigado(const TTPPedido& t, std::string_view campo) {
  // find gives null for a column the type doesn't have, and that reads as off. A misspelt switch
  // name therefore raises no error: its controls just stay hidden.
  const persistence::Column* c = t.meta().find(campo);
  return c && core::displayText(t.SqlValue(*c)) == "S";
}

}  // namespace

// Ties the form, the record and the datasets together. The objects come by reference and colunas
// may be null, in which case setrecord leaves the grid's columns alone.
TControllerFormPedido::TControllerFormPedido(platform::widgets::FormSurface& tela, ui::TRegistro& registro,
                                             DatasetsPedido ds, ColunasItens* colunas)
    : tela_(tela), registro_(registro), ds_(ds), colunas_(colunas) {
  instalarEventos();
  // The record calls this step inside its own transaction. The test on aplicacao_ lets the order's
  // rows be written only while this controller's save is under way, so a save started elsewhere on
  // the record passes through untouched.
  registro_.setPassoGravacao([this](db::Transaction& tr) {
    if (aplicacao_ == Aplicacao::salvar) passosNaTransacao(tr);
  });
  // Excluir sets both aplicacao_ and armazenado_ before it calls the record, and both are needed
  // here: the step works from the stored copy, not from what the screen shows.
  registro_.setPassoExclusao([this](db::Transaction& tr) {
    if (aplicacao_ == Aplicacao::excluir && armazenado_) passoExcluir(tr, *armazenado_);
  });
}

// Both steps capture this, so they are taken off the record before the controller goes; otherwise
// a later save or delete would call into a destroyed object.
TControllerFormPedido::~TControllerFormPedido() {
  registro_.setPassoGravacao({});
  registro_.setPassoExclusao({});
}

// A control the form lacks is passed over, so one rule table can serve forms that don't draw all
// of the controls.
void TControllerFormPedido::mostrar(const std::string& controle, bool visivel) {
  if (tela_.has(controle)) tela_.setVisible(controle, visivel);
}

void TControllerFormPedido::habilitar(const std::string& controle, bool habilitado) {
  if (tela_.has(controle)) tela_.setEnabled(controle, habilitado);
}

// Ends in a throw on all paths, and callers such as qryBeforePost count on it: the code after a
// call runs only when nothing was refused. Focus moves first, and only to a control that exists
// and is visible, since the message should show even when there is nothing to focus.
void TControllerFormPedido::recusar(const std::string& controle, const std::string& mensagem) {
  if (!controle.empty() && tela_.has(controle) && tela_.isVisible(controle)) tela_.setFocus(controle);
  throw core::ValidationError(mensagem);
}

void TControllerFormPedido::recusarCadastro(const std::string& controle, const std::string& mensagem,
                                            const std::string& tabela, const std::string& condicao) {
  // When semCadastro answers false this is a plain refusal, and recusar throws, so the lines below
  // run only in the other case. They repeat the focus rule because that path doesn't go through
  // recusar.
  if (!ui::semCadastro(tabela, condicao)) recusar(controle, mensagem);
  if (!controle.empty() && tela_.has(controle) && tela_.isVisible(controle)) tela_.setFocus(controle);
  ui::recusarCadastro(mensagem, controle, tabela, condicao);
}

// ---------------------------------------------------------------- screen by order type

void TControllerFormPedido::ConfigurarEmpresa() {
  // The company's caption of the drawing column is the view's (it owns the
  // column captions).
  // Distributing an order over NFC-e invoices is refused whatever the
  // setting says, so the entry is never offered.
  mostrar("actDistribuir", false);
  mostrar("actconsultaadntcliente", empresaPedido("boadntcliente") == "S");
}

// Loads the order type into ftela.ftela.tppedido and fits the form to it: visible controls,
// enabled controls, the user's representative, then the grid's columns. Code 0 returns at once and
// leaves the screen as it was.
void TControllerFormPedido::setrecord(std::int32_t cdtppedido) {
  if (cdtppedido == 0) return;
  // A reference to the shared type, not a copy: qryBeforePost and itpedidoNewRecord later read
  // their rules from this same object. A type that isn't found is replaced by an empty one, so no
  // switch of the previous type lives on.
  TTPPedido& t = ftela.ftela.tppedido;
  if (!t.Select(session().cdempresa(), cdtppedido)) t = TTPPedido();
  auto on = [&t](std::string_view f) { return tipoLigado(t, f); };
  const bool emEdicao = ds_.qry.editing();
  const bool empRepresentante = empresaPedido("borepresentante") == "S";
  const bool empCntcusto = empresaPedido("bocntcusto") == "S";
  const bool empPlconta = empresaPedido("boplconta") == "S";
  const bool empOrcamento = empresaPedido("boorcamento") == "S";

  // Header and tabs: each row shows (or enables) its controls when its condition holds.
  struct Regra {
    std::vector<const char*> controles;
    bool condicao;
  };
  // The conditions are worked out once, while the table is built. Some rows exclude one another:
  // with botransportadora and boespecie both "S", cbxcdtpespecie shows and edtdsespecie hides;
  // with boespecie off it is the other way round. Keep such pairs in step when changing one.
  const std::vector<Regra> mostrarSe = {
    {{"lblcdtppreco", "cbxcdtppreco"}, on("botppreco")},
    {{"tbsComercial"}, on("boorcamentoatravesde") || on("bolistapreco")},
    {{"lblcdorcamentoatravesde", "cbxcdorcamentoatravesde"}, on("boorcamentoatravesde")},
    {{"lblcdlistapreco", "cbxcdlistapreco"}, on("bolistapreco")},
    {{"lblqtmetrocubico", "edtqtmetrocubico"}, on("bometrocubico")},
    {{"actconsultaadntcliente"}, on("boadntcliente")},
    {{"lblpsbruto", "edtpsbruto"}, on("bopsbruto")},
    {{"lblpsliquido", "edtpsliquido"}, on("bopsliquido")},
    {{"gbxproduto"}, on("boproduto")},
    {{"lblnucotacaoorcamento", "edtNUCOTACAOORCAMENTO"}, on("bonucotacaoorcamento")},
    {{"tbsEntrega"}, on("boclienteentrega")},
    {{"tbsPaciente"}, on("bopaciente") && on("boprofissional")},
    {{"lblcdpaciente", "edtcdpaciente", "txtnmpaciente", "lblboapto", "rdgboapto"}, on("bopaciente")},
    {{"lblcdprofissional", "edtcdprofissional", "txtnmprofissional", "lblcdprofissionalcoordenador",
      "edtcdprofissionalcoordenador", "txtnmprofissionalcoordenador"},
     on("boprofissional")},
    {{"tbsFornecedor"}, on("bofornecedor")},
    {{"lblcdfaturista", "cbxcdfaturista"}, t.cdfaturista > 0},
    {{"edtDTFECHAMENTO"}, on("bodtfechamentodigitar")},
    {{"txtdtfechamento"}, !on("bodtfechamentodigitar")},
    {{"lblnmredespacho", "edtnmredespacho"}, on("boredespacho")},
    {{"lblcdrepresentante", "cbxcdrepresentante"}, empRepresentante && on("borepresentante")},
    {{"lblprcomissao", "edtprcomissao", "edtvlcomissao"},
     empRepresentante && on("borepresentante") && on("bocomissao")},
    {{"lblnucotacao", "edtnucotacao"}, on("bocotacao")},
    {{"chkbocertificado"}, on("bocertificado")},
    {{"lblcdfuncionario", "cbxCDFUNCIONARIO"}, on("bofuncionario")},
    {{"lblnudias", "edtnudias"}, on("bonudias")},
    {{"lblcdtransportadora", "edtcdtransportadora", "txtnmtransportadora", "lblqtvolume", "edtqtvolume",
      "lbldsespecie"},
     on("botransportadora")},
    {{"edtdsespecie"}, on("botransportadora") && !on("boespecie")},
    {{"cbxcdtpespecie"}, on("botransportadora") && on("boespecie")},
    {{"lblvlfrete", "edtvlfrete"}, on("bofrete")},
    {{"lblvldesconto", "edtvldesconto", "lblprdesconto", "edtprdesconto", "chkbodescontoitem"}, on("bodesconto")},
    {{"lblvlacrescimo", "edtvlacrescimo", "lblpracrescimo", "edtpracrescimo"}, on("boacrescimo")},
    {{"lblnucntcusto", "edtnucntcusto", "txtnmcntcusto"}, on("bocntcusto") && empCntcusto},
    {{"lblnuplconta", "edtnuplconta", "txtnmplconta"}, on("boplconta") && empPlconta},
    {{"lblcditcontcliente", "cbxcditcontcliente", "btninserircontato"}, on("boitcontcliente")},
    {{"lblcdcondpagto", "cbxcdcondpagto", "tbsPagamento"}, on("bocondpagto")},
    {{"lblcdtpcobranca", "cbxcdtpcobranca", "lblcdtpag", "cbxcdtpag"}, on("bocondpagto") && on("botpcobranca")},
    // Actions
    {{"actexibirordproducao", "actordproducao", "actalterarstordproducao", "actGerarEntradaProdutoAcabado"},
     on("boordproducao")},
    {{"actimprimirmodotexto"}, on("boreportmodotexto")},
    {{"actimprimirmodotexto2"}, on("boreportmodotexto2")},
    {{"actimprimirpedidovenda", "actemailpedidovenda"}, on("boreportvenda")},
    {{"actimprimirVendasimples", "actemailvendasimples"}, on("boreportvendasimples")},
    {{"actimprimirorcamento", "actemailorcamento"}, on("boreportorcamento")},
  };
  for (const Regra& r : mostrarSe)
    for (const char* c : r.controles) mostrar(c, r.condicao);

  // Enabling is separate from showing. With borepresentante and borepresentanteusuario on, and the
  // company using representatives, cbxcdrepresentante is visible but locked, because the code is
  // filled in from the user below.
  const std::vector<Regra> habilitarSe = {
    {{"edtdtemissao"}, on("bodigitardtemissao")},
    {{"cbxcdrepresentante"}, !on("borepresentanteusuario")},
    {{"edtprcomissao"}, empRepresentante && on("borepresentante") && on("bocomissao")},
    {{"cbxCDFUNCIONARIO"}, !on("bofuncionariousuario")},
    {{"edtvlacrescimo", "edtpracrescimo"}, !on("boitemacrescimo")},
    {{"btninserircontato"}, emEdicao},
  };
  for (const Regra& r : habilitarSe)
    for (const char* c : r.controles) habilitar(c, r.condicao);
  // An optional hook, called after the header rules so that what it changes on those controls
  // isn't overwritten by the tables above.
  if (tipoAplicado) tipoAplicado();
  // Writing the field needs a dataset in edit, hence the test on emEdicao; merely looking at a
  // stored order doesn't change its representative. A user without a representative gives 0 and
  // the field stays as it is.
  if (on("borepresentanteusuario") && emEdicao) {
    const std::int64_t rep = TGetSQL::getInt(
        "select first 1 cdrepresentante from representante where cdempresa=:e and cdusuario=:u",
        {{"e", session().cdempresa()}, {"u", session().cdusuario()}});
    if (rep > 0) ds_.qry.field("cdrepresentante").setInt64(rep);
  }

  // From here on only the grid is handled. A rule for the header or the tabs must stand above this
  // line, or a form without columns would miss it.
  if (!colunas_) return;
  struct Coluna {
    std::vector<const char*> nomes;
    bool condicao;
  };
  const std::vector<Coluna> colunasSe = {
    {{"qtlargura", "qtaltura", "qtcomprimento", "qtmetrocubico"}, on("bometrocubico") || on("bomadeira")},
    {{"nucor"}, on("bocor")},
    {{"cdtpitordcompra"}, on("botpitordcompra")},
    {{"qtumidade"}, on("boqtumidade")},
    {{"hmf"}, on("bohmf")},
    {{"cdtpitpedido"}, on("boitemtp")},
    {{"cdorcamento"}, empOrcamento && on("boorcamento")},
    {{"aliss", "vliss"}, on("boiss")},
    {{"dsobservacaointerna"}, on("boitemobservacaointerna")},
    {{"dsobservacao"}, on("boitemobservacao")},
    {{"qtpecaatendida"}, on("bomadeira")},
    {{"cdcntcusto", "nucntcusto"}, on("bocntcusto") && empCntcusto},
    {{"cdplconta", "nuplconta"}, on("boplconta") && empPlconta},
    {{"vlcomissao", "prcomissao", "vlbasecomissao", "bocomissao"}, on("bocomissaoexibir")},
    {{"nuitem"}, on("bonuitem")},
    {{"nucotacao"}, on("bocotacaoitem")},
    {{"cdtpgradevalor"}, on("botpgrade")},
    {{"dsdesenho"}, on("bodsdesenho")},
    {{"dsformula"}, on("boitemformula")},
    {{"vlicmssubtrib", "alicmssubtrib", "almva"}, on("boicmssubtrib")},
    {{"alicmsred", "alicms", "vlicms"}, on("boicms")},
    {{"alipi", "vlipi", "vltotalcipi", "boipibcicms"}, on("boipi")},
    {{"dtprventrega"}, on("bodtprventregaitem")},
    {{"vlacrescimo", "pracrescimo"}, on("boitemacrescimo")},
    {{"dtemissao"}, on("boitemdtemissao")},
    {{"nulote"}, on("bolote")},
  };
  // Width, height and length belong to both the cubic metres and the timber
  // rows; the cubic metres column only to the first.
  for (const Coluna& c : colunasSe)
    for (const char* n : c.nomes) colunas_->setColumnVisible(n, c.condicao);
  // Must come after the loop, which shows all four measure columns for either switch. With
  // bomadeira "S" and bometrocubico off, the loop shows qtmetrocubico along with width, height and
  // length, and this line hides it again.
  colunas_->setColumnVisible("qtmetrocubico", on("bometrocubico"));
  colunas_->setColumnFocusable("qtitem", !on("boitemqtpecamultiplo"));
  // One switch drives both settings in opposite directions: with boitemeditarqtatendida "S" the
  // column is writable and takes focus; otherwise it is read-only and focus skips it.
  colunas_->setColumnReadOnly("qtatendida", !on("boitemeditarqtatendida"));
  colunas_->setColumnFocusable("qtatendida", on("boitemeditarqtatendida"));
  colunas_->setColumnReadOnly("vlunitario", !on("boalterarvaloritem"));
}

// ---------------------------------------------------------------- events

void TControllerFormPedido::instalarEventos() {
  // These slots hold one handler each, so a later assignment replaces the one set here. The
  // handlers capture this and are set from the constructor.
  ds_.qry.onNewRecord = [this](db::Dataset& d) { qryNewRecord(d); };
  ds_.qry.beforePost = [this](db::Dataset& d) { qryBeforePost(d); };
  ds_.qry.afterScroll = [this](db::Dataset&) { qryAfterScroll(); };
  instalarRegrasCabecalho();
  instalarRegrasCadastros();
  instalarRegrasItem();
  ds_.qryitpedido.onNewRecord = [this](db::Dataset& d) { itpedidoNewRecord(d); };
  // No item is written under a header not posted yet; the header goes back
  // into edit, so the order stays in edit while its first item is typed (the
  // grid's "Inserir" adds rows only then).
  ds_.qryitpedido.beforeInsert = [this](db::Dataset&) {
    // A header in edit is already a stored row, so only Insert needs the post. That post goes
    // through qryBeforePost, so an order without a required customer or payment term is refused
    // before its first item is added.
    if (ds_.qry.state() != db::Dataset::State::Insert) return;
    ds_.qry.post();
    ds_.qry.edit();
  };
  ds_.qryitpedido.beforePost = [this](db::Dataset& d) { itpedidoBeforePost(d); };
  // Any stored or removed item changes the totals. Calcular posts item rows itself, and it doesn't
  // call itself back through this handler because it takes these handlers off first.
  ds_.qryitpedido.afterPost = [this](db::Dataset&) { Calcular(); };
  ds_.qryitpedido.afterDelete = [this](db::Dataset&) { Calcular(); };
  ds_.qrypedidotpag.onNewRecord = [this](db::Dataset& d) { pedidotpagNewRecord(d); };
  // A lot row hangs on the item that is current at this moment, not on the header, so the item
  // dataset must stand on the right row when a lot is added.
  ds_.qryitlotepedido.onNewRecord = [this](db::Dataset& d) {
    d.field("cdempresa").setInt64(session().cdempresa());
    d.field("cditlotepedido").setInt64(persistence::TGerar::GerarCodigo("itlotepedido"));
    d.field("cditpedido").setInt64(ds_.qryitpedido.field("cditpedido").asInt64());
    ui::TRegistro::set_insert(d);
  };
}

// Silences the rules of the three datasets while code writes to them. Calls may nest: the counter
// lets only the outermost one act, and each call needs its LigarEventos. Two calls bring the
// counter to 2; the first LigarEventos lowers it to 1 and does nothing, the second reaches 0 and
// restores.
void TControllerFormPedido::DesligarEventos() {
  if (desligado_++ > 0) return;
  ds_.qry.suspendGroup(kGrupoPedido);
  ds_.qryitpedido.suspendGroup(kGrupoItem);
  ds_.qrypedidotpag.suspendGroup(kGrupoTpag);
  // The item rows' own events stay away too while many rows are written.
  db::Query& i = ds_.qryitpedido;
  // The handlers are moved out of their slots and kept by position: insert, post, after post,
  // after delete, scroll. LigarEventos puts them back by the same index, so both lists must change
  // together.
  eventosItem_ = {std::exchange(i.beforeInsert, nullptr), std::exchange(i.beforePost, nullptr),
                  std::exchange(i.afterPost, nullptr), std::exchange(i.afterDelete, nullptr),
                  std::exchange(i.afterScroll, nullptr)};
}

void TControllerFormPedido::LigarEventos() {
  // A call without a matching DesligarEventos finds the counter at 0 and returns, so it can't
  // overwrite live handlers with the empty ones left in eventosItem_.
  if (desligado_ == 0 || --desligado_ > 0) return;
  ds_.qry.resumeGroup(kGrupoPedido);
  ds_.qryitpedido.resumeGroup(kGrupoItem);
  ds_.qrypedidotpag.resumeGroup(kGrupoTpag);
  db::Query& i = ds_.qryitpedido;
  // Overwrites whatever is in the slots now; a handler assigned between the two calls is lost.
  i.beforeInsert = std::move(eventosItem_[0]);
  i.beforePost = std::move(eventosItem_[1]);
  i.afterPost = std::move(eventosItem_[2]);
  i.afterDelete = std::move(eventosItem_[3]);
  i.afterScroll = std::move(eventosItem_[4]);
}

void TControllerFormPedido::qryNewRecord(db::Dataset& ds) {
  // Holds the header's field rules back until the method ends, so that writing the defaults one by
  // one doesn't set them off on a half-filled row.
  db::SuspendHandlers s(ds, kGrupoPedido);
  ds.field("cdpedido").setInt64(persistence::TGerar::GerarCodigo("pedido"));
  const std::int64_t tipo = registro_.get_tipo_tabela_minumo();
  if (tipo > 0) ds.field("cdtppedido").setInt64(tipo);
  ds.field("cdtppedidoorigem").setInt64(2);
  // NewRecord works on a local copy of the pending code, and what it leaves there goes back to the
  // record afterwards.
  std::int64_t pendente = registro_.codigoinsercao;
  ui::TRegistro::NewRecord("pedido", fExibe, "nu", &tela_, "edtcodigo", ds, pendente);
  registro_.codigoinsercao = pendente;
  // The amounts start at zero rather than null, so they can be shown and added up before the first
  // calculation.
  for (const char* c : {"vltotal", "vlipi", "vltotalcipi", "vldesconto", "vlproduto", "vlfrete", "vlicmssubtrib",
                        "vlcomissao"})
    ds.field(c).setCurrency({});
  ds.field("prdesconto").setDouble(0);
  ds.field("prcomissao").setDouble(0);
  ftela.ftela.cdpedido = static_cast<std::int32_t>(ds.field("cdpedido").asInt64());
  // "0" stands for no number yet: consistirNumeroPedido lets it repeat. If edtcodigo holds a text
  // at post time, qryBeforePost replaces it.
  ds.field("nupedido").setString("0");
  ds.field("dtemissao").setDate(app::TXDataHora::DtBanco());
  const std::int64_t st = persistence::XRegistro::Codigo_status_novo("pedido");
  // When no status is found for new orders the code is 0, and 1 is used instead.
  ds.field("cdstpedido").setInt64(st != 0 ? st : 1);
  // The type is read before the defaults below, because bodtentregavazio and cdtpfrete come from
  // it.
  if (tipo > 0) {
    TTPPedido& t = ftela.ftela.tppedido;
    if (!t.Select(session().cdempresa(), tipo)) t = TTPPedido();
  }
  const TTPPedido& t = ftela.ftela.tppedido;
  if (t.bodtentregavazio != "S") {
    // An empty nudias counts as 0 and gives today's date; with nudias at 10 the delivery falls ten
    // days from today. Today comes from DtBanco, as it does for dtemissao above, so the two dates
    // agree.
    const std::int64_t dias = ds.field("nudias").isNull() ? 0 : ds.field("nudias").asInt64();
    ds.field("dtprventrega").setDate(core::Date(app::TXDataHora::DtBanco().dateTime().addDays(dias)));
  }
  if (!t.cdtpfrete.empty()) ds.field("cdtpfrete").setString(t.cdtpfrete);
  const std::int64_t func = TGetSQL::getInt("select first 1 cdfuncionario from funcionario where cdempresa=:e and "
                                            "cdusuario=:u",
                                            {{"e", session().cdempresa()}, {"u", session().cdusuario()}});
  if (func > 0) ds.field("cdfuncionario").setInt64(func);
  ds.field("boapto").setString("I");
  if (ds.hasField("botpagmanual")) ds.field("botpagmanual").setString("N");
  // A new order has no stored version to compare with or give back, so fdado is blank. fbosalvar
  // then makes the next qryAfterScroll leave it blank instead of loading it from the dataset.
  ftela.fdado = TPedido();
  fbosalvar = true;
}

// The header's last checks before it is written. A refusal throws and stops the post. The typed
// number has to reach the field before consistirNumeroPedido, which reads the dataset and not the
// control.
void TControllerFormPedido::qryBeforePost(db::Dataset& ds) {
  const TTPPedido& t = ftela.ftela.tppedido;
  // Null and 0 both count as not filled in, here and for the customer below.
  if (t.boitemprecoprazo == "S" && (ds.field("cdcondpagto").isNull() || ds.field("cdcondpagto").asInt64() == 0))
    recusar("cbxcdcondpagto", "Condição de pagamento é um campo obrigatório.");
  if ((ds.field("cdcliente").isNull() || ds.field("cdcliente").asInt64() == 0) && t.boclienteobrigatorio == "S")
    recusar("edtCDCLIENTE", "cliente é um campo obrigatório.");
  if (tela_.has("edtcodigo") && !tela_.text("edtcodigo").empty())
    ds.field("nupedido").setString(tela_.text("edtcodigo"));
  // Added on the first post only, and the search for the heading keeps a text that already has it
  // from getting a second one. With an empty field and the customer note "VIP", the result is
  // "Observação do Cliente: (VIP)" followed by a carriage return.
  if (t.bodsobservacaocliente == "S" && ds.state() == db::Dataset::State::Insert && !ds.field("cdcliente").isNull()) {
    std::string obs = ds.field("dsobservacao").isNull() ? std::string() : ds.field("dsobservacao").asString();
    if (obs.find("Observação do Cliente: ") == std::string::npos) {
      const std::string nota =
          TGetSQL::getStr("select dsobservacao from cliente where cdempresa=:e and cdcliente=:c",
                          {{"e", session().cdempresa()}, {"c", ds.field("cdcliente").asInt64()}});
      if (!nota.empty()) ds.field("dsobservacao").setString(obs + "Observação do Cliente: (" + nota + ")\r");
    }
  }
  consistirNumeroPedido();
  ui::TRegistro::set_update(ds);
}

// Refuses a number that another order of the same company has. The order's own row is left out
// through cdpedido, so saving it again with its number unchanged passes.
void TControllerFormPedido::consistirNumeroPedido() {
  const db::Field cd = ds_.qry.field("cdpedido");
  if (cd.isNull()) return;
  const std::string nu = ds_.qry.field("nupedido").asString();
  const std::int64_t n = TGetSQL::getInt(
      "select count(*) from pedido where cdempresa=:e and cdpedido<>:c and nupedido=:n",
      {{"e", session().cdempresa()}, {"c", cd.asInt64()}, {"n", nu}});
  // "0" may repeat, since it is what qryNewRecord gives to orders not numbered yet.
  if (n > 0 && nu != "0") recusar("edtcodigo", "Número do pedido '" + nu + "' repetido.");
}

// Fills p from the datasets as they stand, edits included. Used for the screen's record, before a
// calculation, and for the stored one when an order is shown.
void TControllerFormPedido::carregarTela(TPedido& p) {
  // The type is put aside and given back, so the header's Select can't disturb it. The caller must
  // therefore load the right type itself, as qryAfterScroll does for fdado.
  const TTPPedido tipo = p.tppedido;
  p.Select(ds_.qry);
  p.tppedido = tipo;
  // Cleared before the test, so a closed dataset leaves an empty list and not the previous order's
  // items.
  p.itpedido.Clear();
  if (ds_.qryitpedido.active()) {
    // Reading walks through all rows; the guard puts the cursor back at the end of the block, so
    // the user's current item doesn't move.
    db::DatasetPositionGuard g(ds_.qryitpedido);
    p.itpedido.Ler(ds_.qryitpedido);
  }
  p.pedidotpag.Clear();
  if (ds_.qrypedidotpag.active()) {
    db::DatasetPositionGuard g(ds_.qrypedidotpag);
    p.pedidotpag.Ler(ds_.qrypedidotpag);
  }
  carregarListaPreco(p, p.cdlistapreco);
  if (p.cdcondpagto != 0) {
    masterdata::TCondpagto& c = p.condpagto();
    // The terms are read again only when the code changes, since this runs on each calculation.
    // Their instalments come sorted by nudias.
    if (c.cdcondpagto != p.cdcondpagto && c.Select(session().cdempresa(), p.cdcondpagto))
      c.itcondpagto.Ler("cdcondpagto=" + std::to_string(p.cdcondpagto), "nudias", false);
  }
}

// The order's price list with its lines; none empties it.
void TControllerFormPedido::carregarListaPreco(TPedido& p, std::int64_t cdlistapreco) {
  TListaPreco& l = p.listapreco();
  if (cdlistapreco == 0) {
    if (l.cdlistapreco != 0 || !l.itlistapreco.empty()) {
      l = TListaPreco();
    }
    return;
  }
  // The list already held is kept without a query, because Calcular comes here after each item
  // posted or deleted. Changes made to the same list in the database meanwhile are not seen.
  if (l.cdlistapreco == cdlistapreco) return;
  // A list that can't be read leaves an empty one, so the lines of the list before it don't stay
  // with this order.
  if (!l.Select(session().cdempresa(), cdlistapreco)) {
    l = TListaPreco();
    return;
  }
  l.itlistapreco.Ler(cdlistapreco, "cdlistapreco");
}

// Runs when the header moves to another row. It loads two copies of the order, fdado as stored and
// ftela.ftela as shown, and then sets the actions, screen rules and customer panels from them.
void TControllerFormPedido::qryAfterScroll() {
  // Excluir sets this state before the row goes, so the cursor's move to a neighbouring order
  // doesn't load that one in the middle of the delete.
  if (registro_.festado == ui::srexcluir) return;
  if (!ds_.qry.active() || ds_.qry.isEmpty()) return;
  // The hints describe the records as they are now once this order is looked at.
  hintCliente_ = hintFornecedor_ = Hint();
  // False is the normal case. qryNewRecord sets the flag, and then the blank fdado has to survive
  // this one pass; the flag is cleared right after, so the next move loads again.
  if (!fbosalvar) {
    ftela.fdado = TPedido();
    ftela.fdado.tppedido.Select(session().cdempresa(), ds_.qry.field("cdtppedido").asInt64());
    carregarTela(ftela.fdado);
    // The item dataset follows the header after this event: the items as
    // stored come from the database.
    ftela.fdado.itpedido.Clear();
    ftela.fdado.itpedido.Ler(ftela.fdado.cdpedido);
  }
  fbosalvar = false;
  // carregarTela keeps the type already held in ftela.ftela; the type of this order arrives with
  // setrecord further down.
  carregarTela(ftela.ftela);
  ftela.ftela.itpedido.Clear();
  ftela.ftela.itpedido.Ler(ftela.ftela.cdpedido);
  BloquearPedidoAtendido();
  const std::string gerarsaida =
      TGetSQL::getStr("select bogerarsaida from stpedido where cdempresa=:e and cdstpedido=:s",
                      {{"e", session().cdempresa()}, {"s", ds_.qry.field("cdstpedido").asInt64()}});
  mostrar("actGerarSaida", gerarsaida == "S");
  // Visible and enabled differ on purpose: while the order is being edited the action can still be
  // seen but not used, because its state isn't Browse.
  habilitar("actGerarSaida", gerarsaida == "S" && GerarNotaDisponivel() && ds_.qry.state() == db::Dataset::State::Browse);
  // The production orders of the items, where the order's status makes them.
  const bool gerarop = TGetSQL::getStr("select bogerarordproducao from stpedido where cdempresa=:e and cdstpedido=:s",
                                       {{"e", session().cdempresa()}, {"s", ds_.qry.field("cdstpedido").asInt64()}}) ==
                       "S";
  for (const char* a : {"actordproducaogerar", "actordproducaogerartodas"}) {
    mostrar(a, gerarop);
    habilitar(a, gerarop);
  }
  // Comes after the loading, so the hook that setrecord calls finds the new order's data already
  // in ftela.ftela.
  if (!ds_.qry.field("cdtppedido").isNull()) setrecord(static_cast<std::int32_t>(ds_.qry.field("cdtppedido").asInt64()));
  HabilitarDescontoItem();
  bloqueiosCliente();
  // A stored order shows its own terms and collection type whatever its customer allows now.
  if (listasCliente) listasCliente(0, false, false);
  // An order without a customer passes 0, which blanks both amounts.
  ExibirSituacaoCliente(ds_.qry.field("cdcliente").isNull() ? 0 : ds_.qry.field("cdcliente").asInt64());
  if (abrirContatos) abrirContatos(inteiro(ds_.qry, "cdcliente"));
  if (atualizarConsulta) atualizarConsulta();
}

// Locks edit and delete once all items are fully served. Items of 10 with 10 served and 5 with 3
// served leave the order open, since 5 > 3; when the second reaches 5, both actions are disabled.
// It only disables and doesn't switch anything back on.
void TControllerFormPedido::BloquearPedidoAtendido() {
  // An order without items would fall through the loop and look fully served, so it is let go
  // here. Outside Browse nothing is locked either.
  if (ds_.qry.state() != db::Dataset::State::Browse || !ds_.qryitpedido.active() || ds_.qryitpedido.isEmpty()) return;
  // The loop runs on a cursor of its own, so the grid's current row stays put.
  std::unique_ptr<db::Dataset> c = ds_.qryitpedido.cloneCursor();
  for (c->first(); !c->eof(); c->next())
    if (num(*c, "qtitem") > num(*c, "qtatendida")) return;
  habilitar("acteditar", false);
  habilitar("actexcluir", false);
}

// Fills a new item from the header and the type. By now beforeInsert has posted a header that was
// still being inserted, so the item has an order to belong to.
void TControllerFormPedido::itpedidoNewRecord(db::Dataset& d) {
  db::SuspendHandlers s(d, kGrupoItem);
  TITPedido item;
  // ConfigurarItPedido works from the order held in memory, so its code is brought up to date
  // first. Of the prepared item only cditpedido is used, at the end of the method.
  ftela.ftela.cdpedido = static_cast<std::int32_t>(ds_.qry.field("cdpedido").asInt64());
  ftela.ftela.ConfigurarItPedido(item);
  d.field("cdempresa").setInt64(session().cdempresa());
  d.field("cdpedido").setInt64(ds_.qry.field("cdpedido").asInt64());
  if (!vazio(ds_.qry, "nucotacao")) d.field("nucotacao").setString(ds_.qry.field("nucotacao").asString());
  // One unit ordered and none served, so a new item counts as open in BloquearPedidoAtendido until
  // something is delivered.
  d.field("qtatendida").setDouble(0);
  d.field("qtitem").setDouble(1);
  d.field("vlunitario").setCurrency(core::Currency());
  if (!ds_.qry.field("dtemissao").isNull()) d.field("dtemissao").setDate(ds_.qry.field("dtemissao").asDate());
  const TTPPedido& t = ftela.ftela.tppedido;
  // The type's cost centre and account entry, code and number together (the
  // numbers' own rules stay away while the row is made).
  if (!t.nucntcusto.empty()) {
    d.field("nucntcusto").setString(t.nucntcusto);
    if (t.cdcntcusto != 0) d.field("cdcntcusto").setInt64(t.cdcntcusto);
  }
  if (!t.nuplconta.empty()) {
    d.field("nuplconta").setString(t.nuplconta);
    if (t.cdplconta != 0) d.field("cdplconta").setInt64(t.cdplconta);
  }
  // The item statuses carry no mark for new rows here: a new row is open.
  d.field("cdstitpedido").setInt64(1);
  d.field("cditpedido").setInt64(item.cditpedido);
  ui::TRegistro::set_insert(d);
}

void TControllerFormPedido::pedidotpagNewRecord(db::Dataset& d) {
  d.field("cdempresa").setInt64(session().cdempresa());
  d.field("vlpedidotpag").setCurrency(core::Currency());
  d.field("cdpedidotpag").setInt64(persistence::TGerar::GerarCodigo("pedidotpag"));
  // Works for a header not posted yet too, because qryNewRecord has already given it its code.
  d.field("cdpedido").setInt64(ds_.qry.field("cdpedido").asInt64());
  ui::TRegistro::set_insert(d);
}

// Shows the customer's overdue amount and used credit. Code 0 blanks the texts instead of showing
// 0.00. The overdue amount is red when above zero and blue otherwise.
void TControllerFormPedido::ExibirSituacaoCliente(std::int64_t cdcliente) {
  const core::Currency atraso = masterdata::TModelCliente::VlAtrasado(cdcliente);
  const core::Currency usado = masterdata::TModelCliente::VlCreditoUtilizado(cdcliente);
  if (tela_.has("txtvlatrasado")) {
    tela_.setText("txtvlatrasado", cdcliente == 0 ? "" : app::formatNumber("###,###,##0.00", atraso));
    tela_.setColor("txtvlatrasado", atraso > core::Currency() ? platform::widgets::Color{255, 0, 0}
                                                              : platform::widgets::Color{0, 0, 255});
  }
  if (tela_.has("txtvlutilizado"))
    tela_.setText("txtvlutilizado", cdcliente == 0 ? "" : app::formatNumber("###,###,##0.00", usado));
}

// ---------------------------------------------------------------- totals

namespace {

// Writes into the current row the columns whose value the calculation
// changed, as the record's own assignment writes them; the row enters edit
// only when something changed.
void atribuirMudancas(const persistence::TPersistentObject& antes, const persistence::TPersistentObject& depois,
                      db::Dataset& ds) {
  // Turns true at the first column that differs. A row where nothing changed is neither put into
  // edit nor posted, so it isn't marked as updated.
  bool editando = false;
  for (const persistence::Column* c : depois.meta().columns()) {
    if (c->has(persistence::Ignore) || c->has(persistence::Pk)) continue;
    // Compares the record before and after the calculation, not with the dataset. A column the
    // calculation didn't touch keeps exactly what the row holds.
    if (c->get(antes) == c->get(depois)) continue;
    const int idx = ds.fieldIndex(c->name());
    if (idx < 0) continue;
    if (!editando && ds.state() == db::Dataset::State::Browse) ds.edit();
    editando = true;
    db::Field f = ds.field(idx);
    const std::string v = depois.DisplayText(*c);
    const bool texto = f.type() == db::FieldType::Text || f.type() == db::FieldType::TextBlob;
    const bool data = db::isDateType(f.type());
    // Decides what is stored as null. A "0" becomes null in a foreign key or date column, but
    // stays 0 in an ordinary number such as an amount and stays "0" in a text column. An empty
    // text also becomes null.
    if ((v == "0" && !texto && (c->has(persistence::FK) || data)) || (v == "30/12/1899" && data) ||
        (texto && v.empty())) {
      f.setNull();
      continue;
    }
    f.setAsString(core::trimControl(v));
  }
  // Posts the row only from edit. A row still being inserted keeps the new values and is left for
  // the user to finish.
  if (editando && ds.state() != db::Dataset::State::Insert && ds.state() != db::Dataset::State::Browse) ds.post();
}

}  // namespace


// Brings header and items into ftela.ftela, calculates there, and writes back what changed. It
// runs after an item is posted or deleted, and it leaves the header in edit, unposted, when it
// wrote totals.
void TControllerFormPedido::Calcular() {
  // A new header is no row of the dataset yet, and it has totals.
  if (!ds_.qry.active() || (ds_.qry.isEmpty() && !ds_.qry.editing())) return;
  db::Query& it = ds_.qryitpedido;
  const int linha = it.active() ? it.recNo() : 0;
  // The loop below moves through the items and posts them. With the handlers on, each of those
  // posts would call Calcular again.
  DesligarEventos();
  auto restaurar = [&] {
    // The row is restored before the handlers return, so going back to it sets nothing off. After
    // a delete the old position may lie past the end, and then the cursor stays where it is.
    if (linha > 0 && it.active() && linha <= it.recordCount()) it.setRecNo(linha);
    LigarEventos();
  };
  try {
    carregarTela(ftela.ftela);
    TPedido& p = ftela.ftela;
    std::vector<TITPedido> lidos;
    lidos.reserve(p.itpedido.items.size());
    // Copies the items by value. The list holds pointers and p.Calcular changes the objects behind
    // them, so without these copies there would be no earlier state to compare with.
    for (const auto& item : p.itpedido.items) lidos.push_back(*item);
    p.Calcular();
    if (!p.itpedido.empty()) {
      if (!ds_.qry.editing()) ds_.qry.edit();
      p.AtribuirNoKey(ds_.qry);
      int n = 0;
      for (const auto& item : p.itpedido.items) {
        // Rows and items are matched by position: row numbers start at 1, the copies at 0, so row
        // 3 is compared with lidos[2]. This holds because carregarTela has just read the list in
        // the dataset's order.
        ++n;
        if (n > it.recordCount()) break;
        it.setRecNo(n);
        atribuirMudancas(lidos[static_cast<std::size_t>(n - 1)], *item, it);
      }
    }
  } catch (...) {
    // A failed calculation must switch the handlers back on as well; otherwise the counter would
    // stay above 0 and the form would go on without its rules.
    restaurar();
    throw;
  }
  restaurar();
}

// ---------------------------------------------------------------- lifecycle

bool TControllerFormPedido::Novo() {
  if (!registro_.Novo()) return false;
  // The lists below the header follow the new order (none of its rows yet).
  for (db::Query* q : {&ds_.qryitpedido, &ds_.qrypedidotpag, &ds_.qryitlotepedido})
    if (q->active()) q->open();
  if (empresaPedido("bonupedido") == "S") {
    const std::optional<std::string> numero = session().interaction().askText("Pedido", "Novo Número do Pedido", false);
    // Closing the question or leaving it empty drops the new order without a message.
    if (!numero || numero->empty()) {
      registro_.Cancelar(false);
      return false;
    }
    // Checked now so that the user doesn't fill in an order whose number is taken.
    // consistirNumeroPedido checks again at post, since someone else may use the number in
    // between.
    const std::int64_t n = TGetSQL::getInt("select count(*) from pedido where cdempresa=:e and nupedido=:n",
                                           {{"e", session().cdempresa()}, {"n", *numero}});
    if (n > 0) {
      // Cancelled before the throw, or the form would stay on a half-made order behind the
      // message.
      registro_.Cancelar(false);
      throw core::ValidationError("Número do pedido já existe.");
    }
    // The number goes into the control, not the field; qryBeforePost carries it over to nupedido.
    tela_.setText("edtcodigo", *numero);
  }
  for (const char* l : {"txtvlatrasado", "txtvlutilizado"})
    if (tela_.has(l)) tela_.setText(l, "");
  // The previous order's customer blocks nothing on the new one.
  bloqueiosCliente();
  if (listasCliente) listasCliente(0, false, false);
  if (!ds_.qry.field("cdtppedido").isNull()) setrecord(static_cast<std::int32_t>(ds_.qry.field("cdtppedido").asInt64()));
  // Has to follow setrecord, which enables or locks the issue date by type. When it is locked, the
  // cursor goes to the delivery date.
  if (tela_.has("edtdtemissao") && tela_.isEnabled("edtdtemissao")) tela_.setFocus("edtdtemissao");
  else if (tela_.has("edtdtprventrega")) tela_.setFocus("edtdtprventrega");
  const TTPPedido& t = ftela.ftela.tppedido;
  if (t.borepresentanteusuario == "S") {
    const std::int64_t rep = TGetSQL::getInt(
        "select first 1 cdrepresentante from representante where cdempresa=:e and cdusuario=:u",
        {{"e", session().cdempresa()}, {"u", session().cdusuario()}});
    if (rep > 0) ds_.qry.field("cdrepresentante").setInt64(rep);
  }
  return true;
}

bool TControllerFormPedido::Editar() { return registro_.Editar(); }

bool TControllerFormPedido::Cancelar() {
  // The question is a setting of the user. Answering no returns false with nothing cancelled.
  const bool pergunta = TGetSQL::getStr("select bocancelamento from usuario where cdusuario=:u",
                                        {{"u", session().cdusuario()}}) == "S";
  if (pergunta && !session().interaction().confirm("Deseja realmente cancelar?")) return false;
  // Lots first, then payments and items, so that no row is still in edit under a parent already
  // cancelled. The header follows through the record.
  for (db::Query* q : {&ds_.qryitlotepedido, &ds_.qrypedidotpag, &ds_.qryitpedido})
    if (q->active() && q->editing()) q->cancel();
  // After giving up a new order the flag may still be set, and qryAfterScroll would then skip
  // loading the order the cursor lands on into fdado.
  fbosalvar = false;
  if (!registro_.Cancelar(true)) return false;
  return true;
}

// Prepares what the delete step needs and lets the record run the transaction; the order's own
// rows go in passoExcluir.
bool TControllerFormPedido::Excluir() {
  // A copy, because armazenado_ points at it during the whole delete and fdado may be loaded again
  // meanwhile.
  const TPedido armazenado = ftela.fdado;
  registro_.festado = ui::srexcluir;
  aplicacao_ = Aplicacao::excluir;
  armazenado_ = &armazenado;
  // Clears the mode and the pointer on each way out, a throw included. It is declared after the
  // copy and so destroyed before it, which means armazenado_ doesn't outlive what it points at.
  struct Fim {
    TControllerFormPedido& c;
    ~Fim() {
      c.aplicacao_ = Aplicacao::nenhuma;
      c.armazenado_ = nullptr;
    }
  } fim{*this};
  bool ok = false;
  try {
    ok = registro_.Excluir();
  } catch (...) {
    // Back to navigation after an error or a refusal; left in the delete state, qryAfterScroll
    // would stop refreshing the form.
    registro_.festado = ui::srnavegar;
    throw;
  }
  if (!ok) {
    registro_.festado = ui::srnavegar;
    return false;
  }
  return true;
}

// In the delete's transaction, after the header row is gone: the order's
// rows below it go, and what the stored order held goes back to its products.
void TControllerFormPedido::passoExcluir(db::Transaction& tr, const TPedido& armazenado) {
  const db::Params p{{"e", session().cdempresa()}, {"c", armazenado.cdpedido}};
  // The lots come first because they are found through the order's items; once those are gone the
  // subquery would return nothing and the lots would stay behind.
  tr.execute("delete from itlotepedido where cdempresa=:e and cditpedido in (select cditpedido from itpedido where "
             "cdempresa=:e and cdpedido=:c)",
             p);
  tr.execute("delete from pedidotpag where cdempresa=:e and cdpedido=:c", p);
  tr.execute("delete from itpedido where cdempresa=:e and cdpedido=:c", p);
  // A controller of its own gets the stored order and the same transaction, so the deletes above
  // and what it gives back are committed or undone together.
  TControllerPedido c;
  c.fdado = armazenado;
  c.Excluir(tr);
}

bool TControllerFormPedido::Abrir(std::int64_t cdpedido) { return registro_.RegistroAbrir(cdpedido); }

// The delivery date was typed, so the days follow from it: a delivery ten days after the issue
// gives nudias 10, and one before it a negative number. Without both dates nothing changes.
void TControllerFormPedido::SairEntrega() {
  if (!ds_.qry.editing()) return;
  const db::Field e = ds_.qry.field("dtemissao");
  const db::Field p = ds_.qry.field("dtprventrega");
  if (e.isNull() || p.isNull()) return;
  // Milliseconds over the 86400000 of a day. The rounding below takes the nearest whole day, where
  // a plain cast would cut 9.99 down to 9.
  const double dias = static_cast<double>(p.asDate().dateTime().ms() - e.asDate().dateTime().ms()) / 86400000.0;
  ds_.qry.field("nudias").setInt64(static_cast<std::int64_t>(std::llround(dias)));
}

// The reverse of SairEntrega: the days were typed and the delivery date follows. Empty days count
// as 0 and put the delivery on the issue date; without an issue date nothing is written.
void TControllerFormPedido::SairNudias() {
  if (!ds_.qry.editing()) return;
  const db::Field e = ds_.qry.field("dtemissao");
  if (e.isNull()) return;
  const std::int64_t dias = ds_.qry.field("nudias").isNull() ? 0 : ds_.qry.field("nudias").asInt64();
  ds_.qry.field("dtprventrega").setDate(core::Date(e.asDate().dateTime().addDays(dias)));
}

}  // namespace orvane::sales
