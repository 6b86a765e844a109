/*
 * Runs the purchase order form: field rules, totals, payables, saving and the actions on a stored
 * order. The constructor hangs handlers on the datasets, grouped so that code writing several
 * fields can suspend them. Two copies of the order are kept: ftela.dado, read from the database,
 * and ftela.tela, filled from the datasets with their edits. Mostrar refreshes both; Calcular and
 * ReescreverParcelas work on the second and write results back. Salvar validates, recalculates and
 * lets the record controller apply the rows, with passoGravacao in the same transaction. The flags
 * calculando_, gravando_ and excluindo_ keep these paths from disturbing each other.
 */
#include "purchasing/orders/controller/form_ordcompra.h"

#include <cmath>
#include <optional>

#include "session/rotina/rotinas.h"
#include "session/rotina/strings.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "masterdata/suppliers/model/fornecedor.h"
#include "messaging/email/model/eventoemail.h"
#include "masterdata/suppliers/orm/fornecedor.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "purchasing/orders/model/ordcompra.h"
#include "purchasing/quotations/orm/gravacao.h"
#include "purchasing/requests/orm/solicitacao.h"
#include "stock/requisitions/orm/requisicao.h"
#include "stock/products/controller/produto.h"
#include "stock/products/orm/produto.h"
#include "ui/record/classe/cadastro_faltante.h"
#include "ui/record/classe/lista_codigos.h"
#include "ui/record/classe/registro.h"
#include "ui/record/classe/servicos_contabeis.h"

namespace orvane::purchasing {

namespace db = platform::db;
using core::Currency;
using core::ValidationError;
using persistence::session;
using persistence::TGetSQL;
using State = db::Dataset::State;

namespace {

// A field holding nothing but blanks counts as empty, the same as null. The mandatory checks rest
// on this, so a typed space does not satisfy them.
bool vazio(const db::Dataset& ds, const char* campo) {
  const db::Field f = ds.field(campo);
  return f.isNull() || core::trimBlanks(f.asString()).empty();
}
// Null counts as 0, which lets the item rules multiply and subtract without a null check; a rule
// that divides has to test for 0 itself.
double num(const db::Dataset& ds, const char* campo) {
  const db::Field f = ds.field(campo);
  return f.isNull() ? 0.0 : f.asDouble();
}
// Null and empty text both give 0, the value this code treats as no code. The text is looked at
// first so that an empty field is not asked for a number.
std::int64_t cod(const db::Dataset& ds, const char* campo) {
  const db::Field f = ds.field(campo);
  return f.isNull() || f.asString().empty() ? 0 : f.asInt64();
}
std::int64_t empresaForm() { return session().cdempresa(); }
bool empresaLigada(const std::string& coluna) {
  return TGetSQL::getStr("select " + coluna + " from empresa where cdempresa=:e", {{"e", empresaForm()}}) == "S";
}

std::string inexistente(const std::string& codigo, const std::string& tabela) {
  return "Código " + codigo + " inexistente na tabela " + app::TXStr::Maiuscula(tabela);
}
std::string obrigatorio(const std::string& campo) { return campo + " é um campo obrigatório."; }
std::string statusNaoPermite(const std::string& quem, const std::string& status) {
  return quem + " está no status " + status + "\rque não permite ser inserido no " +
         TControllerFormOrdCompra::kExibe + ".";
}

// "S" when the flag of the order type is on.
bool on(const std::string& v) { return v == "S"; }

void editar(db::Dataset& ds) {
  if (ds.state() == State::Browse) ds.edit();
}

// Writes into the row only the columns whose value differs from what was read.
void atribuirMudancas(const persistence::TPersistentObject& antes, const persistence::TPersistentObject& depois,
                      db::Dataset& ds) {
  // Key columns, ignored columns and columns the dataset lacks are passed over. The row enters
  // edit at the first real difference, so a row in Browse with no difference is not posted and
  // does not count as changed.
  for (const persistence::Column* c : depois.meta().columns()) {
    if (c->has(persistence::Ignore) || c->has(persistence::Pk)) continue;
    if (c->get(antes) == c->get(depois)) continue;
    if (ds.fieldIndex(c->name()) < 0) continue;
    editar(ds);
    ds.field(c->name()).setValue(c->get(depois));
  }
  if (ds.editing()) ds.post();
}

}  // namespace

TControllerFormOrdCompra::TControllerFormOrdCompra(platform::widgets::FormSurface& tela, ui::TRegistro& registro,
                                                   DatasetsOrdCompra ds, ColunasOrdCompra* colunas)
    : tela_(tela), registro_(registro), ds_(ds), colunas_(colunas) {
  ds_.qry.onNewRecord = [this](db::Dataset& d) { NovoRegistro(d); };
  ds_.qry.beforePost = [this](db::Dataset& d) {
    // This also runs when a detail row is started on a new order, because the beforeInsert
    // handlers post the header. An item, payable or delivery address cannot be added before the
    // supplier is given.
    if (vazio(d, "cdfornecedor")) {
      mostrar("edtcdfornecedor", true);
      if (tela_.has("edtcdfornecedor")) tela_.setFocus("edtcdfornecedor");
      throw ValidationError(obrigatorio("fornecedor"), "cdfornecedor");
    }
    ui::TRegistro::set_update(d);
  };
  ligarCabecalho();
  ligarItens();
  ligarAdiantamentos();
  // The payables, bank data and delivery address of a new order: the header
  // is posted first so they take its code.
  struct Detalhe {
    db::Query* q;
    const char* tabela;
  };
  for (Detalhe d : {Detalhe{&ds_.qryordcompraautpagto, "ordcompraautpagto"},
                    Detalhe{&ds_.qryordcompraconta, "ordcompraconta"},
                    Detalhe{&ds_.qryordcompraentrega, nullptr}}) {
    // Posting takes the header out of Insert and edit() puts it back under edit, so the person
    // goes on typing in it. A header in Edit or Browse already has its row, and nothing is done.
    d.q->beforeInsert = [this](db::Dataset&) {
      if (ds_.qry.state() == State::Insert) {
        ds_.qry.post();
        ds_.qry.edit();
      }
    };
    const char* tabela = d.tabela;
    d.q->onNewRecord = [this, tabela](db::Dataset& n) {
      n.field("cdempresa").setInt64(empresaForm());
      n.field("cdordcompra").setValue(ds_.qry.field("cdordcompra").value());
      if (tabela) n.field(std::string("cd") + tabela).setInt64(persistence::TGerar::GerarCodigo(tabela));
      ui::TRegistro::set_insert(n);
    };
    d.q->beforePost = [](db::Dataset& n) { ui::TRegistro::set_update(n); };
  }
  registro_.setPassoGravacao([this](db::Transaction& tr) { passoGravacao(tr); });
  registro_.setPassoExclusao([this](db::Transaction& tr) { ftela.Delete(tr); });
}

TControllerFormOrdCompra::~TControllerFormOrdCompra() = default;

void TControllerFormOrdCompra::mostrar(std::string_view c, bool sim) {
  if (tela_.has(c)) tela_.setVisible(c, sim);
}
void TControllerFormOrdCompra::habilitar(std::string_view c, bool sim) {
  if (tela_.has(c)) tela_.setEnabled(c, sim);
}

// Gives 0 when no order is on show, and the actions below return early on it. A new order can have
// a code before it is stored, so a caller that needs a stored one checks the dataset state too, as
// AplicarAcoes does.
std::int32_t TControllerFormOrdCompra::codigoMostrado() const {
  if (!ds_.qry.active() || ds_.qry.isEmpty()) return 0;
  return static_cast<std::int32_t>(cod(ds_.qry, "cdordcompra"));
}

// ------------------------------------------------------------------ the type

const std::vector<TControllerFormOrdCompra::ControleDoTipo>& TControllerFormOrdCompra::ControlesDoTipo() {
  using T = TTpOrdCompra;
  // Each entry pairs a list of names with the rule that shows and enables them. Three rules differ
  // from a plain "S" test: the requester shows unless its flag is "N", so an empty flag shows it;
  // the application shows when its flag is off; the supplier class also needs the company's flag.
  // A name with the prefix "col:" is a grid column.
  static const std::vector<ControleDoTipo> tabela = {
      {{"tbsAprovacao", "actAprovacao", "actDesaprovacao"}, [](const T& t) { return on(t.boaprovacao); }},
      {{"tbsEnderecoEntrega"}, [](const T& t) { return on(t.boenderecoentrega); }},
      {{"tbsAdiantamento"}, [](const T& t) { return on(t.boadntfornecedor); }},
      {{"tbsBancario"}, [](const T& t) { return on(t.bobancario); }},
      {{"tbsCarga"}, [](const T& t) { return on(t.bocarga); }},
      {{"actGerarAdiantamento"}, [](const T& t) { return on(t.boadntfornecedorgerar); }},
      {{"actGerarSaida"}, [](const T& t) { return on(t.bosaida); }},
      {{"actRateioOrdproducao", "col:borateio"}, [](const T& t) { return on(t.boordproducaorateio); }},
      {{"actemailmodelo1"}, [](const T& t) { return on(t.bomodelo1); }},
      {{"actemailmodelo2"}, [](const T& t) { return on(t.bomodelo2); }},
      {{"actemailmodelo3"}, [](const T& t) { return on(t.bomodelo3); }},
      {{"actemailmodelo4"}, [](const T& t) { return on(t.bomodelo4); }},
      {{"chkbocertificado"}, [](const T& t) { return on(t.bocertificado); }},
      {{"lblcdfuncionariosolicitante", "edtcdfuncionariosolicitante", "txtnmfuncionariosolicitante"},
       [](const T& t) { return t.bosolicitantedigitar != "N"; }},
      {{"lblnucntcusto", "edtnucntcusto", "txtnmcntcusto"}, [](const T& t) { return on(t.bocntcusto); }},
      {{"lblnuplconta", "edtnuplconta", "txtnmplconta"}, [](const T& t) { return on(t.boplconta); }},
      {{"lblcdtpaplicacao", "cbxcdtpaplicacao"}, [](const T& t) { return !on(t.boaplicacaodigitar); }},
      {{"lblnmclfornecedor", "txtnmclfornecedor"},
       [](const T& t) { return on(t.boiqf) && empresaLigada("bofornecedoriqf"); }},
  };
  return tabela;
}

void TControllerFormOrdCompra::carregarTipo(TOrdCompra& o) {
  // The type is read again when the order points to another one. A code that is not found leaves a
  // default type, so no flag of the earlier type carries over.
  if (o.tpordcompra.cdtpordcompra != o.cdtpordcompra) {
    if (!o.tpordcompra.Select(empresaForm(), std::int64_t{o.cdtpordcompra})) o.tpordcompra = TTpOrdCompra();
  }
}

void TControllerFormOrdCompra::AplicarTipo(std::int32_t cdtpordcompra) {
  // Code 0 leaves the form as the last type set it. Unlike carregarTipo, this reads the type even
  // when the code is unchanged, so flags edited meanwhile take effect.
  if (cdtpordcompra == 0) return;
  TTpOrdCompra& t = ftela.tela.tpordcompra;
  if (!t.Select(empresaForm(), std::int64_t{cdtpordcompra})) t = TTpOrdCompra();
  ftela.tela.cdtpordcompra = cdtpordcompra;
  for (const ControleDoTipo& r : ControlesDoTipo()) {
    const bool sim = r.mostrar(t);
    for (const char* c : r.controles) {
      const std::string nome(c);
      if (nome.rfind("col:", 0) == 0) {
        if (colunas_) colunas_->setColumnVisible(nome.substr(4), sim);
        continue;
      }
      mostrar(nome, sim);
      habilitar(nome, sim);
    }
  }
  // The carrier: a supplier or a row of the carrier table.
  const bool fornecedor = t.tpfornecedortransportadora == "F";
  mostrar("edtcdfornecedortransportadora", fornecedor);
  mostrar("txtnmfornecedortransportadora", fornecedor);
  mostrar("edtcdtransportadorafornecedor", !fornecedor);
  mostrar("txtnmtransportadorafornecedor", !fornecedor);
  habilitar("cbxcdfuncionariocontato", !on(t.bofuncionariocontatousuario));
  habilitar("edtcdfuncionariocontato", !on(t.bofuncionariocontatousuario));
  if (colunas_) {
    colunas_->setColumnReadOnly("qtitem", on(t.bobloquearqtitem));
    colunas_->setColumnVisible("cdtpitordcompra", true);
    // The unit price with the type's decimals; a type without them keeps the
    // column's own money format (whole reais would hide the cents).
    colunas_->setColumnMask("vlunitario", t.nuitemcasadecimal > 0 ? t.DisplayFormat() : std::string());
  }
  // The supplier by its corporate name or by its name.
  if (tela_.has("txtnmfornecedor")) {
    const bool rz = on(t.borzsocial);
    tela_.setText("lblnmfornecedor", rz ? "Razão Social" : "Fornecedor");
    mostrar("txtnmfornecedor", !rz);
    mostrar("txtrzsocial", rz);
  }
  // Last, because it has to override the carrier controls set above: they depend on the type
  // there, and on the type and the freight together here.
  AplicarFrete();
}

void TControllerFormOrdCompra::AplicarFrete() {
  // With freight type "9" the freight and carrier controls are hidden. While the header is closed
  // there is no value to test, and they count as wanted. Any other freight with a type set to "F"
  // shows the supplier's code and name and hides the pair of the carrier table.
  const bool comFrete = !ds_.qry.active() || ds_.qry.field("cdtpfrete").asString() != "9";
  const bool fornecedor = ftela.tela.tpordcompra.tpfornecedortransportadora == "F";
  for (const char* c : {"chkbofreteitem", "lbltransportadora", "lblvlfrete", "edtvlfrete", "lblpsfrete", "edtpsfrete"})
    mostrar(c, comFrete);
  mostrar("edtcdfornecedortransportadora", comFrete && fornecedor);
  mostrar("txtnmfornecedortransportadora", comFrete && fornecedor);
  mostrar("edtcdtransportadorafornecedor", comFrete && !fornecedor);
  mostrar("txtnmtransportadorafornecedor", comFrete && !fornecedor);
  AplicarPorItem();
  if (refluir) refluir();
}

void TControllerFormOrdCompra::AplicarPorItem() {
  if (!ds_.qry.active()) return;
  struct PorItem {
    const char* flag;
    const char* caixa;
    const char* coluna;
  };
  for (PorItem p : {PorItem{"bodescontoitem", "edtvldesconto", "vldesconto"},
                    PorItem{"bofreteitem", "edtvlfrete", "vlfrete"}, PorItem{"boseguroitem", "edtvlseguro", "vlseguro"},
                    PorItem{"booutdespesaitem", "edtvloutdespesa", "vloutdespesa"}}) {
    // The charge is entered in one place: with bofreteitem at "S" edtvlfrete is disabled and the
    // column vlfrete appears; at any other value the header box is open and the column hidden.
    const bool item = ds_.qry.field(p.flag).asString() == "S";
    habilitar(p.caixa, !item);
    if (colunas_) colunas_->setColumnVisible(p.coluna, item);
  }
}

// ------------------------------------------------------------------ actions by status

TControllerFormOrdCompra::AcoesStatus TControllerFormOrdCompra::AcoesDoStatus(std::int32_t st, bool incompleto) {
  // Status 5 allows all three actions, status 1 the first two and status 3 the first alone. Status
  // 2 can be reopened if the order is incomplete, 4 and 6 in either case. AplicarAcoes passes 0
  // when no stored order is on show, and 0 matches none.
  AcoesStatus a;
  a.atendido = st == 1 || st == 3 || st == 5;
  a.declinar = st == 1 || st == 5;
  a.reabrir = st == 4 || st == 5 || st == 6 || (st == 2 && incompleto);
  return a;
}

void TControllerFormOrdCompra::AplicarAcoes() {
  // An order under edit is not `mostrado`. The three status actions then disappear, while the
  // exit, rating and receipt actions stay visible if their conditions hold but are disabled, so
  // they do not run over unsaved changes.
  const bool mostrado = codigoMostrado() != 0 && ds_.qry.state() == State::Browse;
  // The stored order: the actions work on it, not on pending edits.
  TOrdCompra& o = ftela.dado;
  carregarTipo(o);
  const AcoesStatus a = AcoesDoStatus(mostrado ? o.cdstordcompra : 0, o.ordcompraNaoAtendidoCompletamente());
  for (auto [nome, sim] : {std::pair{"actAtendido", a.atendido}, std::pair{"actDeclinar", a.declinar},
                           std::pair{"actReabrir", a.reabrir}}) {
    mostrar(nome, sim);
    habilitar(nome, sim);
  }
  const std::string gerarinfo =
      TGetSQL::getStr("select bogerarinfo from stordcompra where cdstordcompra=:s", {{"s", o.cdstordcompra}});
  const bool saida = on(o.tpordcompra.bosaida) && gerarinfo == "S";
  mostrar("actGerarSaida", saida);
  habilitar("actGerarSaida", saida && mostrado);
  const bool pesagem = empresaLigada("boordcomprapesagem");
  mostrar("actPesagem", pesagem);
  habilitar("actPesagem", pesagem);
  // The supplier's quality rating of a received or evaluated order, of the
  // whole order or per item by the type.
  const bool iqf = on(o.tpordcompra.boiqf) && empresaLigada("bofornecedoriqf") &&
                   (o.cdstordcompra == 2 || o.cdstordcompra == 4);
  const bool poritem = on(o.tpordcompra.boiqfitem);
  mostrar("actIQF", iqf && !poritem);
  habilitar("actIQF", iqf && !poritem && mostrado);
  mostrar("actIQFItem", iqf && poritem);
  habilitar("actIQFItem", iqf && poritem && mostrado);
  // A receipt from the order while its status lets it give documents (for a
  // type that receives only approved orders, approved or partly received).
  const bool compra = static_cast<bool>(gerarCompra()) && gerarinfo == "S" &&
                      (!on(o.tpordcompra.bogerarcompraaprovada) || o.cdstordcompra == 5 || o.cdstordcompra == 3);
  mostrar("actGerarCompra", compra);
  habilitar("actGerarCompra", compra && mostrado);
  // Once every item is received, editing and deletion are switched off. This step can disable the
  // buttons but does not turn them back on, and an order with no items is left alone, since an
  // empty loop would read as all received.
  if (mostrado && !o.ItOrdCompra.empty()) {
    bool aberto = false;
    for (const auto& i : o.ItOrdCompra)
      if (!i->recebido()) aberto = true;
    if (!aberto) {
      habilitar("acteditar", false);
      habilitar("actexcluir", false);
    }
  }
}

// ------------------------------------------------------------------ lifecycle

void TControllerFormOrdCompra::carregar(TOrdCompra& o) {
  // The type survives the reset so that carregarTipo can skip the database when the code has not
  // changed. With no row to read, the result is an empty order that still holds the type's flags.
  const TTpOrdCompra tipo = o.tpordcompra;
  o = TOrdCompra();
  o.tpordcompra = tipo;
  if (!ds_.qry.active() || (ds_.qry.isEmpty() && !ds_.qry.editing())) return;
  o.Select(ds_.qry);
  if (ds_.qryitordcompra.active()) {
    db::DatasetPositionGuard g(ds_.qryitordcompra);
    o.ItOrdCompra.Ler(ds_.qryitordcompra);
  }
  if (ds_.qryordcompraautpagto.active()) {
    db::DatasetPositionGuard g(ds_.qryordcompraautpagto);
    o.OrdCompraAutpagto.Ler(ds_.qryordcompraautpagto);
  }
  carregarTipo(o);
}

void TControllerFormOrdCompra::Mostrar() {
  // During Insert there is no stored order to load. During a delete or a save the datasets move by
  // themselves, and reading then would replace `dado`, which the save still needs as the order
  // before the change.
  if (ds_.qry.state() == State::Insert || excluindo_ || gravando_) return;
  // The stored order and items: the "before" side of the revision and the
  // source steps.
  TOrdCompra& d = ftela.dado;
  const TTpOrdCompra tipo = d.tpordcompra;
  d = TOrdCompra();
  d.tpordcompra = tipo;
  const std::int64_t cd = codigoMostrado();
  if (cd != 0 && d.Select(empresaForm(), cd)) carregarTipo(d);
  if (ftela.dado.cdordcompra != 0)
    ftela.dado.ItOrdCompra.LerSql("select * from itordcompra where cdempresa=:e and cdordcompra=:o order by cditordcompra",
                                  {{"e", empresaForm()}, {"o", ftela.dado.cdordcompra}});
  carregar(ftela.tela);
  AplicarTipo(ftela.tela.cdtpordcompra);
  AplicarAcoes();
  // The header panel in the colour of the order's status (stored 0x00BBGGRR).
  if (tela_.has("pnl") && ds_.qry.active() && !ds_.qry.isEmpty()) {
    const std::int64_t cor =
        TGetSQL::getInt("select coalesce(nucor, 0) from stordcompra where cdstordcompra=:s",
                        {{"s", cod(ds_.qry, "cdstordcompra")}});
    // The lowest byte is red: 0x00FF8040 gives red 0x40, green 0x80 and blue 0xFF. A null colour
    // becomes 0, which is black.
    tela_.setColor("pnl", platform::widgets::Color{static_cast<unsigned char>(cor & 0xFF),
                                                   static_cast<unsigned char>((cor >> 8) & 0xFF),
                                                   static_cast<unsigned char>((cor >> 16) & 0xFF)});
  }
}

void TControllerFormOrdCompra::NovoRegistro(db::Dataset& ds) {
  // The type first: without one nothing of the new order is taken yet (its
  // code from the generator), and the refusal offers to make one.
  const std::int64_t tipo = registro_.get_tipo_tabela_minumo();
  std::int64_t pendente = registro_.codigoinsercao;
  ui::TRegistro::NewRecord("ordcompra", kExibe, "cd", &tela_, "edtcodigo", ds, pendente);
  registro_.codigoinsercao = pendente;
  // With the rules suspended, the defaults do not set off the type, date or freight handlers while
  // the row is half filled. The form is therefore set up by direct calls below, after the fields
  // are in place.
  db::SuspendHandlers s(ds, kGrupoOrdem);
  ds.field("cdtpordcompra").setInt64(tipo);
  ds.field("cdtpfrete").setString("9");
  ds.field("bocertificado").setString("N");
  ds.field("vlfrete").setCurrency(Currency{});
  ds.field("vltotal").setCurrency(Currency{});
  const core::Date hoje = dataServidor();
  ds.field("dtemissao").setDate(hoje);
  ds.field("dtentrega").setDate(hoje);
  ds.field("cdstordcompra").setInt64(persistence::XRegistro::Codigo_status_novo("ordcompra"));
  ds.field("nmstordcompra")
      .setString(TGetSQL::getStr("select nmstordcompra from stordcompra where cdstordcompra=:s",
                                 {{"s", ds.field("cdstordcompra").asInt64()}}));
  for (const char* f : {"bodescontoitem", "bofreteitem", "boseguroitem", "booutdespesaitem"}) ds.field(f).setString("N");
  // Both copies are emptied so that items and flags of the order shown before do not reach the new
  // one; AplicarTipo then loads the new type into the first.
  ftela.tela = TOrdCompra();
  ftela.dado = TOrdCompra();
  AplicarTipo(static_cast<std::int32_t>(cod(ds, "cdtpordcompra")));
  PadraoContato(ds);
  AplicarAcoes();
  if (tela_.has("edtdtemissao") && tela_.isEnabled("edtdtemissao")) tela_.setFocus("edtdtemissao");
}

void TControllerFormOrdCompra::PadraoContato(db::Dataset& ds) {
  // The buyer: the employee of the logged-in user.
  if (!vazio(ds, "cdfuncionariocontato")) return;
  // A buyer already in the row is kept, so this method can run again when the type changes. A user
  // tied to several employees gets the one with the lowest code; a user tied to none leaves the
  // field empty.
  const std::int64_t f = TGetSQL::getInt("select first 1 cdfuncionario from funcionario where cdempresa=:e and "
                                         "cdusuario=:u order by cdfuncionario",
                                         {{"e", empresaForm()}, {"u", session().cdusuario()}});
  if (f <= 0) return;
  ds.field("cdfuncionariocontato").setInt64(f);
  ds.field("nmfuncionariocontato")
      .setString(TGetSQL::getStr("select nmfuncionario from funcionario where cdempresa=:e and cdfuncionario=:f",
                                 {{"e", empresaForm()}, {"f", f}}));
}

void TControllerFormOrdCompra::SairEntrega() {
  db::Dataset& q = ds_.qry;
  if (!q.editing() || q.field("dtentrega").isNull() || q.field("dtemissao").isNull()) return;
  // Whole days between the two dates: issue on the 10th and delivery on the 25th of a month give
  // 15. A delivery before the issue gives a negative number here and is refused in Salvar.
  const std::int64_t dias =
      (q.field("dtentrega").asDate().dateTime().ms() - q.field("dtemissao").asDate().dateTime().ms()) /
      core::DateTime::kMsPerDay;
  q.field("nudias").setInt64(dias);
}

void TControllerFormOrdCompra::SairNudias() {
  db::Dataset& q = ds_.qry;
  if (!q.editing() || q.field("dtemissao").isNull() || q.field("nudias").isNull()) return;
  // The inverse of SairEntrega: the 10th plus 15 days is the 25th. Writing dtentrega runs its
  // change rule, which may plan the payables again.
  q.field("dtentrega").setDate(core::Date(q.field("dtemissao").asDate().dateTime().addDays(q.field("nudias").asInt64())));
}

// ------------------------------------------------------------------ header rules

void TControllerFormOrdCompra::ligarCabecalho() {
  db::Query& q = ds_.qry;
  auto foco = [this](const char* controle) {
    if (tela_.has(controle)) tela_.setFocus(controle);
  };
  q.onValidate(
      "cdfornecedor",
      [this, &q, foco](db::Field& f) {
        if (f.isNull() || f.asString().empty()) return;
        masterdata::TFornecedor forn;
        // The checks go from existence to document, status and class, and the row's other fields
        // are written after the last one. A refused supplier therefore leaves the name, contact
        // and e-mail of the earlier one unchanged.
        if (!forn.Select(empresaForm(), f.asInt64())) {
          foco("edtcdfornecedor");
          throw ValidationError(inexistente(f.asString(), "fornecedor"), "cdfornecedor");
        }
        masterdata::TModelFornecedor::CheckCNPJCPF(forn, "cdfornecedor");
        if (TGetSQL::getStr("select bogerarinfo from stfornecedor where cdempresa=:e and cdstfornecedor=:s",
                            {{"e", empresaForm()}, {"s", forn.cdstfornecedor}}) != "S") {
          foco("edtcdfornecedor");
          throw ValidationError(
              statusNaoPermite("Fornecedor", TGetSQL::getStr("select nmstfornecedor from stfornecedor where "
                                                             "cdempresa=:e and cdstfornecedor=:s",
                                                             {{"e", empresaForm()}, {"s", forn.cdstfornecedor}})),
              "cdfornecedor");
        }
        if (forn.cdclfornecedor != 0 &&
            TGetSQL::getStr("select bocredenciado from clfornecedor where cdclfornecedor=:c",
                            {{"c", forn.cdclfornecedor}}) != "S") {
          foco("edtcdfornecedor");
          throw ValidationError("A classificação de IQF do fornecedor não permite gerar ordem de compra.",
                                "cdfornecedor");
        }
        q.field("nmfornecedor").setString(forn.nmfornecedor);
        q.field("rzsocial").setString(forn.rzsocial);
        q.field("nmclfornecedor")
            .setString(TGetSQL::getStr("select nmclfornecedor from clfornecedor where cdclfornecedor=:c",
                                       {{"c", forn.cdclfornecedor}}));
        // The contact and its address belong to the supplier that was there before, so they cannot
        // stay with the new one.
        q.field("cditcontfornecedor").setNull();
        q.field("email").setNull();
      },
      kGrupoOrdem);
  // A carrier of the order: a supplier or a row of the carrier table, each of
  // a status that admits documents.
  struct Transportador {
    const char* campo;
    const char* nome;
    const char* tabela;
    const char* status;
    const char* rotulo;
  };
  for (Transportador t : {Transportador{"cdfornecedortransportadora", "nmfornecedortransportadora", "fornecedor",
                                        "stfornecedor", "Fornecedor"},
                          Transportador{"cdtransportadorafornecedor", "nmtransportadorafornecedor", "transportadora",
                                        "sttransportadora", "Transportadora"},
                          Transportador{"cdtransportadora", "nmtransportadora", "transportadora", "sttransportadora",
                                        "Transportadora"}}) {
    q.onValidate(
        t.campo,
        [&q, t](db::Field& f) {
          if (f.isNull() || f.asString().empty()) {
            q.field(t.nome).setNull();
            return;
          }
          const std::string tabela(t.tabela), status(t.status);
          const std::string sql = "select count(*) from " + tabela + " where cdempresa=:e and cd" + tabela + "=:c";
          if (TGetSQL::getInt(sql, {{"e", empresaForm()}, {"c", f.asInt64()}}) == 0)
            throw ValidationError(inexistente(f.asString(), t.rotulo), t.campo);
          const db::Params p{{"e", empresaForm()}, {"c", f.asInt64()}};
          const std::string junta = " from " + tabela + " x left join " + status + " s on s.cdempresa=x.cdempresa and s.cd" +
                                    status + "=x.cd" + status + " where x.cdempresa=:e and x.cd" + tabela + "=:c";
          // The status is joined with a LEFT JOIN, so a carrier without one yields no "S" and is
          // refused. Existence was tested first, which keeps a wrong code from being reported as a
          // status problem.
          if (TGetSQL::getStr("select s.bogerarinfo" + junta, p) != "S")
            throw ValidationError(statusNaoPermite("Transportadora", TGetSQL::getStr("select s.nm" + status + junta, p)),
                                  t.campo);
          q.field(t.nome).setString(TGetSQL::getStr("select x.nm" + tabela + junta, p));
        },
        kGrupoOrdem);
  }
  q.onValidate(
      "cdcondpagto",
      [](db::Field& f) {
        if (f.isNull() || f.asString().empty()) return;
        const db::Params p{{"e", empresaForm()}, {"c", f.asInt64()}};
        if (TGetSQL::getInt("select count(*) from condpagto where cdempresa=:e and cdcondpagto=:c", p) == 0)
          throw ValidationError(inexistente(f.asString(), "condição pagamento"), "cdcondpagto");
        const std::string junta = " from condpagto c left join stcondpagto s on s.cdstcondpagto=c.cdstcondpagto "
                                  "where c.cdempresa=:e and c.cdcondpagto=:c";
        // Here the test is for "N", the reverse of the supplier and carrier rules: a payment
        // condition with no status, or with an empty flag, is accepted.
        if (TGetSQL::getStr("select s.bogerarpedido" + junta, p) == "N")
          throw ValidationError("Condição de Pagamento está no status " +
                                    TGetSQL::getStr("select s.nmstcondpagto" + junta, p) +
                                    "\rque não permite ser inserido no " + kExibe + ".",
                                "cdcondpagto");
      },
      kGrupoOrdem);
  // A new condition makes the present plan obsolete, so the sum of the rows does not protect them.
  // A new delivery date passes true and keeps rows whose sum still equals the order total, along
  // with dates or values changed by hand.
  q.onChange("cdcondpagto", [this](db::Field&) { ReescreverParcelas(false); }, kGrupoOrdem);
  q.onChange("dtentrega", [this](db::Field&) { ReescreverParcelas(true); }, kGrupoOrdem);
  q.onChange("cdtpfrete", [this](db::Field&) { AplicarFrete(); }, kGrupoOrdem);
  // The billing type gives the order its payment means (and card brand, where the order keeps one).
  q.onChange(
      "cdtpcobranca",
      [&q](db::Field& f) {
        if (f.isNull() || f.asInt64() == 0) return;
        const db::Params p{{"e", empresaForm()}, {"c", f.asInt64()}};
        const std::int64_t tpag =
            TGetSQL::getInt("select coalesce(cdtpag, 0) from tpcobranca where cdempresa=:e and cdtpcobranca=:c", p);
        // A billing type without its own payment means gives 0 and leaves the order's choice as it
        // is.
        if (tpag > 0) q.field("cdtpag").setInt64(tpag);
        const std::int64_t tband =
            TGetSQL::getInt("select coalesce(cdtband, 0) from tpcobranca where cdempresa=:e and cdtpcobranca=:c", p);
        if (tband > 0 && q.hasField("cdtband")) q.field("cdtband").setInt64(tband);
      },
      kGrupoOrdem);
  q.onChange(
      "cditcontfornecedor",
      [&q](db::Field& f) {
        q.field("email").setString(
            f.isNull() ? std::string()
                       : TGetSQL::getStr("select email from itcontfornecedor where cdempresa=:e and cditcontfornecedor=:c",
                                         {{"e", empresaForm()}, {"c", f.asInt64()}}));
      },
      kGrupoOrdem);
  for (auto [cd, nm] : {std::pair{"cdfuncionariocontato", "nmfuncionariocontato"},
                        std::pair{"cdfuncionariosolicitante", "nmfuncionariosolicitante"}})
    q.onValidate(
        cd,
        [this, &q, cd = std::string(cd), nm = std::string(nm)](db::Field& f) {
          ui::TFrm::cdfuncionarioonvalidade(q, f, kExibe, cd, nm, &tela_);
        },
        kGrupoOrdem);
  q.onValidate(
      "cdtpordcompra",
      [](db::Field& f) {
        if (f.isNull() || f.asString().empty()) return;
        if (TGetSQL::getInt("select count(*) from tpordcompra where cdempresa=:e and cdtpordcompra=:c",
                            {{"e", empresaForm()}, {"c", f.asInt64()}}) == 0)
          throw ValidationError(inexistente(f.asString(), "tipo ordem compra"), "cdtpordcompra");
      },
      kGrupoOrdem);
  q.onChange(
      "cdtpordcompra",
      [this, &q](db::Field& f) {
        if (f.isNull() || f.asString().empty()) return;
        // The form is set up first, because the observation below is taken from the type
        // AplicarTipo has just loaded. With the flag on it replaces a text already typed, while
        // PadraoContato fills the buyer if that field is empty.
        AplicarTipo(static_cast<std::int32_t>(f.asInt64()));
        const TTpOrdCompra& t = ftela.tela.tpordcompra;
        if (on(t.boobservacaotpordcompra)) q.field("dsobservacao").setString(t.dsobservacao);
        PadraoContato(q);
      },
      kGrupoOrdem);
  q.onValidate(
      "nucntcusto",
      [this, &q](db::Field& f) {
        // The person types the number and the row stores the code. An emptied number must clear
        // the code with it, or the order would keep a cost centre that no longer shows.
        if (f.isNull() || f.asString().empty()) {
          q.field("cdcntcusto").setNull();
          return;
        }
        ui::ValidarNucntcusto(q, "", false, true);
      },
      kGrupoOrdem);
  q.onChange("nucntcusto", [this](db::Field&) { copiarParaItens("nucntcusto", "cdcntcusto"); }, kGrupoOrdem);
  q.onValidate(
      "nuplconta",
      [&q](db::Field& f) {
        if (f.isNull() || f.asString().empty()) {
          q.field("cdplconta").setNull();
          return;
        }
        ui::ValidarNuplconta(f, q, 2, "", true);
      },
      kGrupoOrdem);
  q.onChange("nuplconta", [this](db::Field&) { copiarParaItens("nuplconta", "cdplconta"); }, kGrupoOrdem);
  for (const char* f : {"bodescontoitem", "bofreteitem", "boseguroitem", "booutdespesaitem"})
    q.onChange(f, [this](db::Field&) { AplicarPorItem(); }, kGrupoOrdem);
  for (const char* f : {"vldesconto", "vlfrete", "vlseguro", "vloutdespesa"})
    q.onChange(f, [this](db::Field&) { Calcular(); }, kGrupoOrdem);
}

bool TControllerFormOrdCompra::BuscarEnderecoCep() {
  db::Query& e = ds_.qryordcompraentrega;
  // Needs the header under edit and an address row, existing or being typed; otherwise it reports
  // false and touches nothing. The row is put into edit so that the lookup can write to it.
  if (!ds_.qry.editing() || !e.active() || (e.isEmpty() && !e.editing())) return false;
  if (e.state() == State::Browse) e.edit();
  return persistence::XRegistro::ConsistirCep(e, "");
}

// The header's cost centre or account into every item row, with the item
// rules suspended but the item's own check of that code.
void TControllerFormOrdCompra::copiarParaItens(const char* nucampo, const char* cdcampo) {
  db::Query& it = ds_.qryitordcompra;
  if (!it.active() || it.isEmpty() || calculando_) return;
  // The two values are taken before the loop. The guard returns to the row the person was on, and
  // every item is overwritten, including one given its own code earlier.
  const core::Value nu = ds_.qry.field(nucampo).value();
  const core::Value cd = ds_.qry.field(cdcampo).value();
  db::DatasetPositionGuard g(it);
  db::SuspendHandlers s(it, kGrupoItem);
  for (it.first(); !it.eof(); it.next()) {
    editar(it);
    it.field(nucampo).setValue(nu);
    it.field(cdcampo).setValue(cd);
    it.post();
  }
}

// ------------------------------------------------------------------ imports

struct TControllerFormOrdCompra::LinhaImportada {
  const char* campoItem;    // "cditsolicitacao" or "cditrequisicao"
  const char* campoOrigem;  // "cdsolicitacao" or "cdrequisicao"
  std::int32_t item = 0, origem = 0, cdproduto = 0, cdordproducao = 0;
  std::string cddigitado, dsformula, dsobservacao, nuplconta;
  double qtitem = 0, qtpeca = 0, qtpesounitario = 0;
  // Left empty by a requisition line, which gives no price; the item then keeps the 0 it got as a
  // new row. A request line passes its own price on.
  std::optional<Currency> vlunitario;
};

void TControllerFormOrdCompra::importarLinha(const LinhaImportada& l) {
  db::Query& it = ds_.qryitordcompra;
  db::Query& q = ds_.qry;
  if (it.state() != State::Insert) it.append();
  it.field(l.campoItem).setInt64(l.item);
  it.field(l.campoOrigem).setInt64(l.origem);
  it.field("cdproduto").setInt64(l.cdproduto);
  // The typed code goes before the rest because its validation fills product, name, unit and the
  // product's own accounts. What follows may then overwrite those defaults; written earlier, the
  // line's values would be lost.
  it.field("cddigitado").setString(l.cddigitado);
  // The pieces first, so that their rule leaves the item's own quantity.
  if (l.qtpeca > 0) it.field("qtpeca").setDouble(l.qtpeca);
  if (l.qtpesounitario > 0) it.field("qtpesounitario").setDouble(l.qtpesounitario);
  // Example: 10 pieces of 2.5 make the piece rule set 25; this statement then puts back the line's
  // own quantity, say 24.8. In the reverse order 25 would stay.
  it.field("qtitem").setDouble(l.qtitem);
  if (l.vlunitario) it.field("vlunitario").setCurrency(*l.vlunitario);
  it.field("dsformula").setString(l.dsformula);
  it.field("dsobservacao").setString(l.dsobservacao);
  // The account is chosen in order: the line's own, then the header's, then whatever the product
  // brought through cddigitado. For the cost centre the header wins when it has one.
  if (!core::trimBlanks(l.nuplconta).empty())
    it.field("nuplconta").setString(l.nuplconta);
  else if (!vazio(q, "cdplconta"))
    it.field("nuplconta").setValue(q.field("nuplconta").value());
  if (l.cdordproducao > 0) it.field("cdordproducao").setInt64(l.cdordproducao);
  if (!vazio(q, "cdcntcusto")) it.field("nucntcusto").setValue(q.field("nucntcusto").value());
  it.post();
}

void TControllerFormOrdCompra::ImportarSolicitacao(const std::vector<std::int64_t>& itens) {
  for (const std::int64_t cd : itens) {
    TItSolicitacao s;
    // A code not found for this company is skipped and the rest still come in.
    if (!s.Select(empresaForm(), cd)) continue;
    LinhaImportada l{"cditsolicitacao", "cdsolicitacao"};
    l.item = s.cditsolicitacao;
    l.origem = s.cdsolicitacao;
    l.cdproduto = s.cdproduto;
    l.cdordproducao = s.cdordproducao;
    // A line stored without typed text falls back to the product code, since the item's validation
    // works from the typed text and an item without it cannot be posted.
    l.cddigitado = s.cddigitado.empty() ? std::to_string(s.cdproduto) : s.cddigitado;
    l.dsformula = s.dsformula;
    l.dsobservacao = s.dsobservacao;
    l.nuplconta = s.nuplconta;
    l.qtitem = s.qtitem;
    l.qtpeca = s.qtpeca;
    l.qtpesounitario = s.qtpesounitario;
    l.vlunitario = s.vlunitario;
    importarLinha(l);
  }
}

void TControllerFormOrdCompra::AdicionarProdutos(const std::string& codigos) {
  db::Query& it = ds_.qryitordcompra;
  for (const std::string& linha : core::split(codigos, '\n')) {
    const std::string cd = core::trimBlanks(linha);
    if (cd.empty()) continue;
    // Each non-blank line becomes a posted item with the new-row defaults, quantity 1 and price 0,
    // and the product found by the cddigitado rule. A refused code throws there, with the items
    // before it already posted.
    if (it.state() != State::Insert) it.append();
    it.field("cddigitado").setString(cd);
    it.post();
  }
}

void TControllerFormOrdCompra::ImportarRequisicao(const std::vector<std::int64_t>& itens) {
  for (const std::int64_t cd : itens) {
    stock::TItRequisicao r;
    if (!r.Select(empresaForm(), cd)) continue;
    LinhaImportada l{"cditrequisicao", "cdrequisicao"};
    l.item = r.cditrequisicao;
    l.origem = r.cdrequisicao;
    l.cdproduto = r.cdproduto;
    l.cdordproducao = r.cdordproducao;
    l.cddigitado = r.cddigitado.empty() ? std::to_string(r.cdproduto) : r.cddigitado;
    l.dsformula = r.dsformula;
    l.dsobservacao = r.dsobservacao;
    l.nuplconta = r.nuplconta;
    l.qtitem = r.qtitem;
    l.qtpeca = r.qtpeca;
    l.qtpesounitario = r.qtpesounitario;
    importarLinha(l);
  }
}

// ------------------------------------------------------------------ item rules

void TControllerFormOrdCompra::ligarItens() {
  db::Query& it = ds_.qryitordcompra;
  db::Query& q = ds_.qry;
  it.beforeInsert = [&q](db::Dataset&) {
    if (q.state() == State::Insert) {
      q.post();
      q.edit();
    }
  };
  it.onNewRecord = [&q, &it](db::Dataset& d) {
    // Counted before the new row is filled and used for the sequence: with three items present the
    // new one gets 4.
    const int antes = it.recordCount();
    // The defaults are written with the item rules off, so setting the quantity does not compute
    // totals on a half-filled row, and the header's accounts can go in as number, code and name
    // without a lookup.
    db::SuspendHandlers s(d, kGrupoItem);
    d.field("cdempresa").setInt64(empresaForm());
    d.field("cdordcompra").setValue(q.field("cdordcompra").value());
    d.field("cditordcompra").setInt64(persistence::TGerar::GerarCodigo("itordcompra"));
    d.field("cdstitordcompra").setInt64(1);
    d.field("qtatendida").setDouble(0);
    d.field("qtitem").setDouble(1);
    d.field("vlunitario").setDouble(0);
    d.field("vltotal").setCurrency(Currency{});
    d.field("vlicmssubtrib").setCurrency(Currency{});
    d.field("boipibcicms").setString("N");
    d.field("dtpreventrega").setValue(q.field("dtentrega").value());
    d.field("nusequencia").setInt64(antes + 1);
    if (!vazio(q, "cdcntcusto")) {
      d.field("nucntcusto").setValue(q.field("nucntcusto").value());
      d.field("cdcntcusto").setValue(q.field("cdcntcusto").value());
      d.field("nmcntcusto").setValue(q.field("nmcntcusto").value());
    }
    if (!vazio(q, "cdplconta")) {
      d.field("nuplconta").setValue(q.field("nuplconta").value());
      d.field("cdplconta").setValue(q.field("cdplconta").value());
      d.field("nmplconta").setValue(q.field("nmplconta").value());
    }
    ui::TRegistro::set_insert(d);
  };
  it.onValidate(
      "cddigitado",
      [&it](db::Field& f) {
        if (f.isNull() || core::trimBlanks(f.asString()).empty()) return;
        const std::int32_t cdproduto = stock::TControllerProduto::CodigoProdutoDigitado(f.asString());
        if (cdproduto == 0) return;
        // The product is read and checked before any field is written, so a refused one leaves the
        // rest of the row as it was.
        stock::TProduto p;
        if (!p.Select(empresaForm(), std::int64_t{cdproduto}))
          throw ValidationError(inexistente(f.asString(), "produto"), "cddigitado");
        stock::TControllerProduto::CheckDados(p, "ordcompra", false);
        it.field("cdproduto").setInt64(cdproduto);
        it.field("nmproduto").setString(p.nmproduto);
        it.field("nmunidade").setString(TGetSQL::getStr(
            "select nmunidade from unidade where cdempresa=:e and cdunidade=:u", {{"e", empresaForm()}, {"u", p.cdunidade}}));
        // The product's account and, below, its cost centre replace the header's that onNewRecord
        // put in. A product without them leaves the header's in place.
        if (p.cdplconta != 0) {
          it.field("cdplconta").setInt64(p.cdplconta);
          it.field("nuplconta").setString(TGetSQL::getStr(
              "select nunivel from plconta where cdempresa=:e and cdplconta=:c", {{"e", empresaForm()}, {"c", p.cdplconta}}));
        }
        if (p.cdcntcusto != 0) {
          it.field("cdcntcusto").setInt64(p.cdcntcusto);
          it.field("nucntcusto").setString(TGetSQL::getStr(
              "select nunivel from cntcusto where cdempresa=:e and cdcntcusto=:c", {{"e", empresaForm()}, {"c", p.cdcntcusto}}));
        }
      },
      kGrupoItem);
  // The item's ICMS as the order computes it: its reduction and the IPI in
  // its base when the item says so.
  auto icms = [&it](db::Field&) {
    // The figure comes from the same item class that the order's list holds, so a typed row and a
    // recalculated order share one computation. The row is read afresh here, so `total` must write
    // vltotal and vlipi before calling this.
    TITordcompra i;
    i.Select(it);
    i.Calcular();
    it.field("vlicms").setCurrency(i.vlicms);
  };
  // The total of quantity and price (cut at the third decimal, rounded up
  // from 5), the piece value, and the item's ICMS and IPI.
  auto total = [&it, icms](db::Field& f) {
    // Quantity 4 at 12.50 with 2 pieces and 10% IPI gives a total of 50, a piece value of 25 and
    // an IPI of 5. A negative quantity is refused before any of them is written.
    if (num(it, "qtitem") < 0) throw ValidationError("Quantidade do item não pode ser negativo.", "qtitem");
    const double vltotal = app::TXRotinas::roundzv(num(it, "qtitem") * num(it, "vlunitario"), true, false);
    it.field("vltotal").setDouble(vltotal);
    {
      // The rule of vlpeca works the other way, from piece value to unit price. Left on, this
      // assignment would start it and could change the price that was just typed.
      db::SuspendHandlers s(it, "vlpeca");
      it.field("vlpeca").setDouble(num(it, "qtpeca") != 0 ? vltotal / num(it, "qtpeca") : 0);
    }
    it.field("vlipi").setDouble(app::TXRotinas::roundzv(vltotal * num(it, "alipi") / 100, false, false));
    icms(f);
  };
  it.onChange("qtitem", total, kGrupoItem);
  // A negative price is refused as it is typed, the old one coming back.
  it.onValidate(
      "vlunitario",
      [](db::Field& f) {
        if (!f.isNull() && f.asDouble() < 0)
          throw ValidationError("Valor unitário do item não pode ser negativo.", "vlunitario");
      },
      kGrupoItem);
  it.onChange("vlunitario", total, kGrupoItem);
  auto pecas = [&it](db::Field&) {
    // Without both figures the typed quantity stands. With 10 pieces of 2.5 the item becomes 25,
    // and that assignment starts `total`, so the money follows.
    if (num(it, "qtpeca") == 0 || num(it, "qtpesounitario") == 0) return;
    it.field("qtitem").setDouble(num(it, "qtpeca") * num(it, "qtpesounitario"));
  };
  it.onChange("qtpeca", pecas, kGrupoItem);
  it.onChange("qtpesounitario", pecas, kGrupoItem);
  it.onChange(
      "vlpeca",
      [&it](db::Field&) {
        // With 4 pieces at 30 and a quantity of 10 the total is 120 and the unit price 12. The
        // rule sits in a group of its own so that `total` can silence it alone; the item group is
        // suspended in turn so that the new price does not run `total` and recompute what was just
        // set.
        const double vltotal = app::TXRotinas::roundzv(num(it, "qtpeca") * num(it, "vlpeca"), false, false);
        it.field("vltotal").setDouble(vltotal);
        db::SuspendHandlers s(it, kGrupoItem);
        it.field("vlunitario").setDouble(
            num(it, "qtitem") != 0 ? app::TXRotinas::roundzv(vltotal / num(it, "qtitem"), false, false) : 0);
      },
      "vlpeca");
  it.onChange(
      "alipi", [&it](db::Field&) { it.field("vlipi").setDouble(num(it, "vltotal") * num(it, "alipi") / 100); },
      kGrupoItem);
  for (const char* f : {"alicms", "boipibcicms", "alicmsred"}) it.onChange(f, icms, kGrupoItem);
  // Gross 120 less tare 20 gives a quantity of 100, and setting it runs `total`. A tare above the
  // gross gives a negative quantity, which `total` refuses.
  auto pesos = [&it](db::Field&) { it.field("qtitem").setDouble(num(it, "psbruto") - num(it, "pstara")); };
  it.onChange("psbruto", pesos, kGrupoItem);
  it.onChange("pstara", pesos, kGrupoItem);
  it.onChange(
      "qtumidade",
      [&it](db::Field&) { it.field("qtumidadecorrigida").setDouble(num(it, "qtumidade") > 20 ? 20 : 0); }, kGrupoItem);
  it.onValidate(
      "cdfuncionario",
      [&it](db::Field& f) {
        if (f.isNull() || f.asString().empty()) {
          it.field("nmfuncionario").setNull();
          return;
        }
        const db::Params p{{"e", empresaForm()}, {"f", f.asInt64()}};
        const std::string junta = " from funcionario f left join stfuncionario s on s.cdstfuncionario=f.cdstfuncionario "
                                  "where f.cdempresa=:e and f.cdfuncionario=:f";
        // Existence is tested apart from the status so that each case gets its own message. An
        // employee without a status counts as allowed through the coalesce. On refusal the name is
        // cleared, so none stays beside a code it does not belong to.
        if (TGetSQL::getInt("select count(*)" + junta, p) == 0) {
          it.field("nmfuncionario").setNull();
          throw ValidationError("Código do funcionário " + f.asString() + " inexistente.", "cdfuncionario");
        }
        const std::string nome = TGetSQL::getStr("select f.nmfuncionario" + junta, p);
        if (TGetSQL::getStr("select coalesce(s.bogerarinfo, 'S')" + junta, p) != "S") {
          it.field("nmfuncionario").setNull();
          throw ValidationError("Funcionário " + f.asString() + " - " + nome + "\restá no status " +
                                    TGetSQL::getStr("select s.nmstfuncionario" + junta, p) +
                                    "\rque não permite ser usado na ordem de compra.",
                                "cdfuncionario");
        }
        it.field("nmfuncionario").setString(nome);
      },
      kGrupoItem);
  struct Existe {
    const char* campo;
    const char* tabela;
    const char* rotulo;
  };
  for (Existe e : {Existe{"cdorcamento", "orcamento", "orçamento"}, Existe{"cdsolicitacao", "solicitacao", "solicitação"},
                   Existe{"cdordproducao", "ordproducao", "ordem de produção"}})
    it.onValidate(
        e.campo,
        [e](db::Field& f) {
          if (f.isNull() || f.asString().empty()) return;
          if (TGetSQL::getInt(std::string("select count(*) from ") + e.tabela + " where cdempresa=:e and " + e.campo +
                                  "=:c",
                              {{"e", empresaForm()}, {"c", f.asInt64()}}) == 0)
            throw ValidationError(inexistente(f.asString(), e.rotulo), e.campo);
        },
        kGrupoItem);
  it.onValidate(
      "nupedido",
      [&it](db::Field& f) {
        if (f.isNull() || f.asString().empty()) {
          it.field("cdpedido").setNull();
          return;
        }
        // The person types the order number; the row is tied by the code found for it. The number
        // goes in as text, and a result of 0 is taken as not found.
        const std::int64_t cd = TGetSQL::getInt("select first 1 cdpedido from pedido where cdempresa=:e and nupedido=:n",
                                                {{"e", empresaForm()}, {"n", f.asString()}});
        if (cd == 0) throw ValidationError(inexistente(f.asString(), "pedido"), "nupedido");
        it.field("cdpedido").setInt64(cd);
      },
      kGrupoItem);
  it.onValidate(
      "nucntcusto",
      [&it](db::Field& f) {
        if (f.isNull() || f.asString().empty()) {
          it.field("cdcntcusto").setNull();
          return;
        }
        ui::ValidarNucntcusto(it, "", false, true);
      },
      kGrupoItem);
  it.onValidate(
      "nuplconta",
      [&it](db::Field& f) {
        if (f.isNull() || f.asString().empty()) {
          it.field("cdplconta").setNull();
          return;
        }
        ui::ValidarNuplconta(f, it, 2, "", true);
      },
      kGrupoItem);
  it.beforePost = [this](db::Dataset& d) {
    // While Calcular runs, its posts are stamped without the checks below, so that an unfinished
    // or older row does not stop a recalculation halfway.
    if (calculando_) {
      ui::TRegistro::set_update(d);
      return;
    }
    auto recusar = [this](const std::string& texto, const char* campo) {
      if (tela_.has("tbsProduto")) tela_.setFocus("tbsProduto");
      throw ValidationError(texto, campo);
    };
    if (vazio(d, "cddigitado")) recusar(obrigatorio("código do produto"), "cddigitado");
    const TTpOrdCompra& t = ftela.tela.tpordcompra;
    // Pieces are required when the type asks for them and the product has a shape code; the
    // database is asked last, after the cheap tests have passed.
    if (on(t.boqtpecaobrigatoriodimensional) && num(d, "qtpeca") == 0 &&
        TGetSQL::getInt("select coalesce(cdforma, 0) from produto where cdempresa=:e and cdproduto=:p",
                        {{"e", empresaForm()}, {"p", cod(d, "cdproduto")}}) != 0)
      throw ValidationError(obrigatorio("quantidade de peça"), "qtpeca");
    if (num(d, "qtitem") == 0) recusar("Quantidade do item não pode ser igual a zero.", "qtitem");
    // A person cannot fill a column they do not see, so the item type is required when the grid
    // shows it, or when there is no grid to ask.
    if (on(t.botpitordcompraobrigatorio) && vazio(d, "cdtpitordcompra") &&
        (!colunas_ || colunas_->columnVisible("cdtpitordcompra")))
      recusar("Tipo é um campo obrigatório.", "cdtpitordcompra");
    ui::TRegistro::set_update(d);
  };
  it.afterPost = [this](db::Dataset&) {
    // Calcular posts item rows, which comes back to this handler; the flag stops the recursion.
    if (!calculando_) Calcular();
  };
}

// ------------------------------------------------------------------ advance links

void TControllerFormOrdCompra::ligarAdiantamentos() {
  db::Query& a = ds_.qryordcompraadntfornecedor;
  db::Query& q = ds_.qry;
  a.beforeInsert = [&q](db::Dataset&) {
    if (q.state() == State::Insert) {
      q.post();
      q.edit();
    }
  };
  a.onNewRecord = [&q](db::Dataset& d) {
    d.field("cdempresa").setInt64(empresaForm());
    d.field("cdordcompra").setValue(q.field("cdordcompra").value());
    d.field("cdordcompraadntfornecedor").setInt64(persistence::TGerar::GerarCodigo("ordcompraadntfornecedor"));
    ui::TRegistro::set_insert(d);
  };
  a.beforePost = [](db::Dataset& d) { ui::TRegistro::set_update(d); };
  a.onValidate("cdadntfornecedor", [&a, &q](db::Field& f) {
    const char* copiados[] = {"vlsaldo", "dtemissao", "vladntfornecedor", "vlutilizado", "dsobservacao"};
    if (f.isNull() || f.asString().empty()) {
      for (const char* c : copiados) a.field(c).setNull();
      a.field("vlusado").setCurrency(Currency{});
      return;
    }
    const std::string codigo = f.asString();
    const db::Params p{{"e", empresaForm()}, {"c", f.asInt64()}};
    const std::string onde = " from adntfornecedor where cdempresa=:e and cdadntfornecedor=:c";
    if (TGetSQL::getInt("select count(*)" + onde, p) == 0)
      throw ValidationError("Adiantamento Fornecedor " + codigo + " inexistente.", "cdadntfornecedor");
    const std::int64_t fornecedor = TGetSQL::getInt("select cdfornecedor" + onde, p);
    // An advance can be tied to an order of the same supplier alone, so the header's supplier has
    // to be chosen first: with none there, cod gives 0 and the advance is refused as another
    // supplier's.
    if (fornecedor != cod(q, "cdfornecedor"))
      throw ValidationError("Adiantamento Fornecedor " + codigo + " pertence ao fornecedor " +
                                std::to_string(fornecedor) + " que é diferente da ordem de compra.",
                            "cdadntfornecedor");
    auto valor = [&](const char* c) { return session().confire().scalar("select " + std::string(c) + onde, p); };
    const core::Value saldo = valor("vlsaldo");
    if (TGetSQL::getInt("select count(*)" + onde + " and coalesce(vlsaldo, 0) <> 0", p) == 0)
      throw ValidationError("Adiantamento Fornecedor " + codigo + " está com o saldo zerado.", "cdadntfornecedor");
    if (ui::TRegistro::existe_campo_repetido(a, "cdadntfornecedor", codigo))
      throw ValidationError("Adiantamento de Fornecedor " + codigo + " já faz parte da ordem de compra.",
                            "cdadntfornecedor");
    // vlsaldo is copied before vlusado is set, since the rule of vlusado compares against it. The
    // whole balance is proposed as the amount used.
    for (const char* c : copiados) a.field(c).setValue(valor(c));
    a.field("vlusado").setValue(saldo);
  });
  a.onValidate("vlusado", [&a](db::Field& f) {
    if (f.isNull()) throw ValidationError("Valor usado não pode ser nulo.", "vlusado");
    const Currency v = f.asCurrency();
    if (v.isZero()) throw ValidationError("Valor usado não pode ser zero.", "vlusado");
    if (v < Currency{}) throw ValidationError("Valor usado não pode ser negativo.", "vlusado");
    // With a balance of 500.00 a use of 500.00 passes and 500.01 is refused. When no balance is
    // loaded this comparison is skipped.
    if (!a.field("vlsaldo").isNull() && v > a.field("vlsaldo").asCurrency())
      throw ValidationError("Valor usado não pode ser maior do que o valor do saldo.", "vlusado");
  });
}

// ------------------------------------------------------------------ recalculation

void TControllerFormOrdCompra::Calcular() {
  db::Query& q = ds_.qry;
  db::Query& it = ds_.qryitordcompra;
  // There is nothing to compute without a header row. The flag makes a call from inside this one,
  // through the posts below, return at once.
  if (!q.active() || (q.isEmpty() && !q.editing()) || calculando_) return;
  const int linha = it.active() ? it.recNo() : 0;
  calculando_ = true;
  // Handlers are off while computed values are written; otherwise each assignment could set off
  // further rules and change figures the order has just worked out.
  q.suspendGroup(kGrupoOrdem);
  it.suspendGroup(kGrupoItem);
  it.suspendGroup("vlpeca");
  // Used on both ways out, normal and by exception, so the rules do not stay suspended. The cursor
  // is put back while they are still off, provided that row still exists.
  auto restaurar = [&] {
    if (linha > 0 && it.active() && linha <= it.recordCount()) it.setRecNo(linha);
    it.resumeGroup("vlpeca");
    it.resumeGroup(kGrupoItem);
    q.resumeGroup(kGrupoOrdem);
    calculando_ = false;
  };
  try {
    // A row under edit is posted first so that its values are in the reading and the cursor is
    // free to move.
    if (it.editing()) it.post();
    carregar(ftela.tela);
    TOrdCompra& o = ftela.tela;
    // Copies of the items and the header as read, taken before gravartotais changes them in place.
    // They are the base for finding what changed.
    std::vector<TITordcompra> lidos;
    for (const auto& i : o.ItOrdCompra) lidos.push_back(*i);
    std::vector<core::Value> antes;
    for (const persistence::Column* c : o.meta().columns()) antes.push_back(c->get(o));
    o.gravartotais();
    int n = 0;
    for (const auto& i : o.ItOrdCompra) {
      ++n;
      // Items are matched by position, not by key: the nth object was read from the nth row, and
      // row numbers start at 1 while `lidos` starts at 0. Neither list may be reordered between
      // carregar and this loop.
      if (n > it.recordCount()) break;
      it.setRecNo(n);
      atribuirMudancas(lidos[static_cast<std::size_t>(n - 1)], *i, it);
    }
    const bool editando = q.editing();
    std::size_t k = 0;
    for (const persistence::Column* c : o.meta().columns()) {
      // k moves on before the skips, so it stays level with the column list; `antes` holds a value
      // for skipped columns too.
      const core::Value& anterior = antes[k++];
      if (c->has(persistence::Ignore) || c->has(persistence::Pk)) continue;
      if (anterior == c->get(o) || q.fieldIndex(c->name()) < 0) continue;
      if (!q.editing()) q.edit();
      q.field(c->name()).setValue(c->get(o));
    }
    // The header goes back to the state it was in: posted if this method opened the edit, still
    // under edit if the person had.
    if (!editando && q.editing()) q.post();
  } catch (...) {
    restaurar();
    throw;
  }
  restaurar();
}

void TControllerFormOrdCompra::ReescreverParcelas(bool manterSomaIgual) {
  db::Query& p = ds_.qryordcompraautpagto;
  if (!p.active() || calculando_) return;
  carregar(ftela.tela);
  TOrdCompra& o = ftela.tela;
  o.gerarparcelas();
  // A total of 300.00 against rows of 150.00 and 150.00 keeps those rows. If the total rises to
  // 330.00 the sums differ and the plan is written again. Null values are left out of the sum.
  if (manterSomaIgual && !p.isEmpty()) {
    Currency soma;
    {
      db::DatasetPositionGuard g(p);
      for (p.first(); !p.eof(); p.next())
        if (!p.field("vlordcompraautpagto").isNull()) soma += p.field("vlordcompraautpagto").asCurrency();
    }
    if (soma == o.vltotal) return;
  }
  // An order of no value plans no payable: rows left from an earlier total go.
  if (o.OrdCompraAutpagto.empty() && !o.vltotal.isZero()) return;
  // A pending row is dropped first, then the first row is deleted until none is left, since each
  // deletion shortens the list.
  if (p.editing()) p.cancel();
  while (!p.isEmpty()) {
    p.first();
    p.deleteRecord();
  }
  for (const auto& parcela : o.OrdCompraAutpagto) {
    // The new row's company, order and own code come from the onNewRecord handler; the planned
    // dates and values are set here.
    p.append();
    p.field("dtprorrogacao").setDate(parcela->dtprorrogacao);
    p.field("dtemissao").setDate(parcela->dtemissao);
    p.field("vlsaldo").setCurrency(parcela->vlsaldo);
    p.field("vlordcompraautpagto").setCurrency(parcela->vlordcompraautpagto);
    p.post();
  }
}

// ------------------------------------------------------------------ saving

bool TControllerFormOrdCompra::Salvar() {
  db::Query& q = ds_.qry;
  // Without a header under edit there is nothing to save, and the caller gets false with no
  // message. The mandatory checks below throw instead, after moving the focus to the control
  // concerned.
  if (!q.editing()) return false;
  auto focar = [this](const char* controle) {
    if (tela_.has(controle)) tela_.setFocus(controle);
  };
  if (!q.field("dtemissao").isNull() && !q.field("dtentrega").isNull() &&
      q.field("dtemissao").asDate() > q.field("dtentrega").asDate()) {
    focar("edtdtentrega");
    throw ValidationError("Data de entrega não pode ser anterior a data de emissão!", "dtentrega");
  }
  if (vazio(q, "cdtpfrete")) {
    focar("cbxcdtpfrete");
    throw ValidationError(obrigatorio("tipo de frete"), "cdtpfrete");
  }
  carregarTipo(ftela.tela);
  const TTpOrdCompra& t = ftela.tela.tpordcompra;
  if (on(t.bosolicitanteobrigatorio) && vazio(q, "cdfuncionariosolicitante")) {
    focar("edtcdfuncionariosolicitante");
    throw ValidationError("Solicitante é um campo obrigatório.", "cdfuncionariosolicitante");
  }
  // Rows under edit are posted before the checks, so the loop over the items sees what was typed
  // last. Posting an item may itself be refused by its beforePost.
  if (ds_.qryitordcompra.editing()) ds_.qryitordcompra.post();
  if (ds_.qryordcompraentrega.editing()) ds_.qryordcompraentrega.post();
  if (vazio(q, "cdcondpagto")) {
    focar("cbxcdcondpagto");
    ui::recusarCadastro("Condição de pagamento é um campo obrigatório.", "cdcondpagto", "condpagto");
  }
  {
    db::Query& it = ds_.qryitordcompra;
    db::DatasetPositionGuard g(it);
    const bool op = on(t.boordproducao) && on(t.boordproducaoobrigatorio);
    for (it.first(); !it.eof(); it.next()) {
      // Without a row to choose, the refusal offers to make one; the header's
      // box takes it and passes it on to the items.
      if (on(t.bocntcustoobrigatorio) && vazio(it, "cdcntcusto")) {
        focar("tbsProduto");
        ui::recusarCadastro(obrigatorio("Centro de Custo"), "nucntcusto", "cntcusto");
      }
      if (on(t.boplcontaobrigatorio) && vazio(it, "cdplconta")) {
        focar("tbsProduto");
        ui::recusarCadastro(obrigatorio("Plano de contas"), "nuplconta", "plconta");
      }
      if (op && vazio(it, "cdordproducao")) {
        focar("tbsProduto");
        // The column may be hidden, and the person needs it to obey the message.
        if (colunas_) colunas_->setColumnVisible("cdordproducao", true);
        throw ValidationError(obrigatorio("ordem de produção"), "cdordproducao");
      }
    }
  }
  // The order matters: the totals settle vltotal, and the payables are then compared with it. With
  // true, a plan that still adds up is kept.
  Calcular();
  ReescreverParcelas(true);
  // Adding an item posts a new header and leaves it in Edit, so the dataset state alone would miss
  // such an order; festado covers it. This is worked out before the save can change either.
  novo_ = registro_.festado == ui::srnovo || q.state() == State::Insert;
  // The order as it will be stored: the consequences run inside the apply.
  carregar(ftela.tela);
  // While this is set Mostrar returns at once, so a refresh raised while the rows are applied does
  // not replace the stored copy or the order being processed. It is cleared on failure too, or the
  // form would stop refreshing.
  gravando_ = true;
  bool gravou = false;
  try {
    gravou = registro_.Salvar(false);
  } catch (...) {
    gravando_ = false;
    throw;
  }
  gravando_ = false;
  if (!gravou) return false;
  const std::int32_t cd = ftela.tela.cdordcompra;
  if (abrir && cd != 0) abrir(cd);
  return true;
}

// Runs in the transaction that applies the form's rows: the revision number,
// the source steps and the notice, the revision row and the quotation link.
void TControllerFormOrdCompra::passoGravacao(db::Transaction& tr) {
  TOrdCompra& o = ftela.tela;
  // The code is taken again from the dataset, since the copy was filled before the apply and the
  // code may have been settled since. The items are given the same one, so that they go with their
  // order in the steps below.
  o.cdordcompra = static_cast<std::int32_t>(cod(ds_.qry, "cdordcompra"));
  if (o.cdempresa == 0) o.cdempresa = empresaForm();
  for (auto& i : o.ItOrdCompra) i->cdordcompra = o.cdordcompra;
  // A first save does not touch the revision number. Later ones count null as 0: null becomes 1,
  // and 2 becomes 3. The addition is done in the database, not from a value read earlier.
  if (!novo_) {
    tr.execute("update ordcompra set nurevisao=coalesce(nurevisao, 0)+1 where cdempresa=:e and cdordcompra=:o",
               {{"e", o.cdempresa}, {"o", o.cdordcompra}});
  }
  ftela.Salvar(tr);
  if (!novo_) {
    // The stamp is set before the revision is generated so that it is already in the order at that
    // point.
    o.cdusuarioa = session().cdusuario();
    o.cdcomputadora = session().cdcomputador();
    o.tsalteracao = session().serverTimestamp();
    ftela.GerarJsonRevisao(tr);
  }
  if (o.cdpedidomaterial != 0) o.AtualizarPedidoMaterialFornecedor(tr);
}

bool TControllerFormOrdCompra::Excluir() {
  // The order held until its delete ran: the scroll after the row went would
  // load the next one.
  excluindo_ = true;
  bool excluida = false;
  try {
    excluida = registro_.Excluir();
  } catch (...) {
    excluindo_ = false;
    throw;
  }
  // Cleared before Mostrar, which would otherwise return without loading what is now on show.
  excluindo_ = false;
  Mostrar();
  return excluida;
}

// ------------------------------------------------------------------ order actions

namespace {
// The action has already run when this is called, its result being the argument `feito`. The order
// is reopened on success alone, and the result is passed on.
bool reabrirSe(const std::function<bool(std::int32_t)>& abrir, std::int32_t cd, bool feito) {
  if (feito && abrir) abrir(cd);
  return feito;
}
}  // namespace

bool TControllerFormOrdCompra::Aprovar() {
  const std::int32_t cd = codigoMostrado();
  if (cd == 0) return false;
  // The copy is refilled from the datasets so that the tests see what is on the form. The cost
  // centre is asked for when the type uses one.
  carregar(ftela.tela);
  const TOrdCompra& o = ftela.tela;
  if (o.cdcondpagto == 0) throw ValidationError("Condição de pagamento é um campo obrigatório para aprovação.");
  if (o.cdtpag == 0) throw ValidationError("Tipo de pagamento é um campo obrigatório para aprovação.");
  if (on(o.tpordcompra.bocntcusto) && o.ItOrdCompra.CntCustoNaoPreenchido())
    throw ValidationError(obrigatorio("Centro de Custo"));
  return reabrirSe(abrir, cd, TModelOrdCompra::Aprovar(cd));
}

bool TControllerFormOrdCompra::AvaliarIQF(bool item, const std::function<bool(std::int32_t, std::int32_t)>& avaliar) {
  const std::int32_t cd = codigoMostrado();
  if (cd == 0 || !avaliar) return false;
  // 0 stands for the whole order. With `item` the current row of the grid gives the code, and
  // without a row nothing is rated.
  std::int32_t cditem = 0;
  if (item) {
    if (!ds_.qryitordcompra.active() || ds_.qryitordcompra.isEmpty()) return false;
    cditem = static_cast<std::int32_t>(ds_.qryitordcompra.field("cditordcompra").asInt64());
  }
  masterdata::TFornecedor forn;
  forn.Select(empresaForm(), ftela.dado.cdfornecedor);
  forn.CheckIQF();
  return reabrirSe(abrir, cd, avaliar(cd, cditem));
}

// The shared function object is handed out by reference so that a caller can set it. While it is
// empty AplicarAcoes hides the button and GerarCompra returns false.
std::function<bool(std::int32_t)>& TControllerFormOrdCompra::gerarCompra() {
  static std::function<bool(std::int32_t)> f;
  return f;
}

namespace {

// An order stored before its prices were checked (or copied from one) would
// hand a negative price on to the receipt or the invoice made from it.
void semValorNegativo(const TOrdCompra& o) {
  for (const auto& i : o.ItOrdCompra)
    if (i->vlunitario < 0) throw ValidationError("Valor unitário do item não pode ser negativo.");
}

}  // namespace

bool TControllerFormOrdCompra::GerarCompra() {
  const std::int32_t cd = codigoMostrado();
  if (cd == 0 || !gerarCompra()) return false;
  // A receipt is made only for a supplier whose status lets it have one, of
  // priced items with a payment condition.
  TOrdCompra& o = ftela.dado;
  carregarTipo(o);
  masterdata::TFornecedor forn;
  forn.Select(empresaForm(), o.cdfornecedor);
  const db::Params st{{"e", empresaForm()}, {"s", forn.cdstfornecedor}};
  const auto permite = [&](const char* coluna) {
    return TGetSQL::getStr(std::string("select ") + coluna + " from stfornecedor where cdempresa=:e and cdstfornecedor=:s",
                           st) == "S";
  };
  // A supplier kept without a status (older data) has no status to forbid it.
  if (forn.cdstfornecedor != 0 && (!permite("bogerarinfo") || !permite("bogerarentrada")))
    throw ValidationError("Fornecedor está no status " +
                          TGetSQL::getStr("select nmstfornecedor from stfornecedor where cdempresa=:e and cdstfornecedor=:s",
                                          st) +
                          "\rque não permite gerar nota compra.\rAltere o status do fornecedor para prosseguir.");
  // Zero and negative prices are tested apart, each with its own message, before the payment
  // condition. These tests read the stored order, since the receipt is made from the order's code
  // and not from the form.
  if (o.ItOrdCompra.AlgumValorUnitarioZerado()) throw ValidationError("Existe item com valor unitário zerado.");
  semValorNegativo(o);
  if (o.cdcondpagto == 0) throw ValidationError(obrigatorio("Condição de pagamento"));
  return reabrirSe(abrir, cd, gerarCompra()(cd));
}

bool TControllerFormOrdCompra::GerarSaida(const std::function<bool(std::int32_t)>& gerar) {
  const std::int32_t cd = codigoMostrado();
  if (cd == 0 || !gerar) return false;
  TOrdCompra& o = ftela.dado;
  carregarTipo(o);
  masterdata::TFornecedor forn;
  forn.Select(empresaForm(), o.cdfornecedor);
  const auto permite = [&](const char* coluna) {
    return TGetSQL::getStr(std::string("select ") + coluna +
                               " from stfornecedor where cdempresa=:e and cdstfornecedor=:s",
                           {{"e", empresaForm()}, {"s", forn.cdstfornecedor}}) == "S";
  };
  // As for a receipt: a supplier kept without a status has no status to forbid it.
  if (forn.cdstfornecedor != 0 && (!permite("bogerarinfo") || !permite("bogerarsaida")))
    throw ValidationError("Fornecedor está no status " +
                          TGetSQL::getStr("select nmstfornecedor from stfornecedor where cdempresa=:e and "
                                          "cdstfornecedor=:s",
                                          {{"e", empresaForm()}, {"s", forn.cdstfornecedor}}) +
                          "\rque não permite gerar nota fiscal.\rAltere o status do fornecedor para prosseguir.");
  if (o.ItOrdCompra.AlgumValorUnitarioZerado()) throw ValidationError("Existe item com valor unitário zerado.");
  semValorNegativo(o);
  if (o.cdcondpagto == 0) throw ValidationError(obrigatorio("Condição de pagamento"));
  // Colour and moisture are required for types with boitemnulote on; others skip both tests.
  if (on(o.tpordcompra.boitemnulote)) {
    if (o.ItOrdCompra.AlgumaCorVazio()) throw ValidationError("Existe item sem o preenchimento da cor.");
    if (o.ItOrdCompra.AlgumUmidadeZerada()) throw ValidationError(obrigatorio("Umidade"));
  }
  return reabrirSe(abrir, cd, gerar(cd));
}

bool TControllerFormOrdCompra::InformarCR() {
  const std::int32_t cd = codigoMostrado();
  // Not available during an edit because the number is written straight to the table, past the
  // datasets; the reopening that follows is what brings it to the form.
  if (cd == 0 || ds_.qry.editing() || !ds_.qryitordcompra.active() || ds_.qryitordcompra.isEmpty()) return false;
  const std::int64_t item = ds_.qryitordcompra.field("cditordcompra").asInt64();
  const std::optional<std::string> cr = session().interaction().askText("Número de CR", "Informe o número de CR", false);
  // Cancelling and confirming an empty text both end here, so this action cannot erase a number.
  if (!cr || cr->empty()) return false;
  session().confire().execute("update itordcompra set nucr=:c where cdempresa=:e and cditordcompra=:i",
                              {{"c", *cr}, {"e", empresaForm()}, {"i", item}});
  return reabrirSe(abrir, cd, true);
}

bool TControllerFormOrdCompra::Desaprovar() {
  const std::int32_t cd = codigoMostrado();
  return cd != 0 && reabrirSe(abrir, cd, TModelOrdCompra::Desaprovar(cd));
}

bool TControllerFormOrdCompra::Atendido() {
  const std::int32_t cd = codigoMostrado();
  if (cd == 0) return false;
  // Comes before the order is read, so the status change works on the row as it stands after this
  // call. The order is read fresh for it instead of using the copy in memory.
  TOrdCompra::AprovadaParaCompra(cd);
  TOrdCompra o;
  if (!o.Select(empresaForm(), std::int64_t{cd})) return false;
  return reabrirSe(abrir, cd, TModelOrdCompra::SetStatus(o, 2));
}

bool TControllerFormOrdCompra::Declinar() {
  const std::int32_t cd = codigoMostrado();
  if (cd == 0) return false;
  // No result is taken from this call, so a refusal can stop the reopening just by throwing; if it
  // returns, the action counts as done.
  TModelOrdCompra::Declinar(cd);
  return reabrirSe(abrir, cd, true);
}

bool TControllerFormOrdCompra::Reabrir() {
  const std::int32_t cd = codigoMostrado();
  return cd != 0 && reabrirSe(abrir, cd, TModelOrdCompra::Reabrir(cd));
}

std::int32_t TControllerFormOrdCompra::Copiar() {
  const std::int32_t cd = codigoMostrado();
  if (cd == 0) return 0;
  // The copy's code is what gets opened and returned; with 0 nothing is opened and the form stays
  // on the original.
  const std::int32_t copia = TModelOrdCompra::Copiar(cd);
  if (copia != 0 && abrir) abrir(copia);
  return copia;
}

reports::TParamReport TControllerFormOrdCompra::RequisicaoEmail(std::int32_t cdreport) {
  const std::int32_t cd = codigoMostrado();
  if (cd == 0) throw ValidationError("Nenhuma ordem de compra aberta.");
  TModelOrdCompra::EstaAprovada(cd);
  carregarTipo(ftela.dado);
  const TTpOrdCompra& t = ftela.dado.tpordcompra;
  reports::TParamReport p;
  p.inicializar();
  p.cdreport = cdreport;
  // Order codes repeat across companies: the models read this company's order.
  p.sqlwhere = std::to_string(cd) + " and O.CDEMPRESA=" + std::to_string(empresaForm());
  p.dssaida = "email";
  p.email = ds_.qry.field("email").asString();
  // The address in the order comes first; the supplier's is read when that one is blank.
  if (core::trimBlanks(p.email).empty())
    p.email = TGetSQL::getStr("select email from fornecedor where cdempresa=:e and cdfornecedor=:f",
                              {{"e", empresaForm()}, {"f", cod(ds_.qry, "cdfornecedor")}});
  p.listaemail = t.emailcopia;
  // Title and subject come from the type's texts and are worked out against the open header row,
  // so the dataset has to stand on this order.
  p.dstitulo = messaging::TModelEventoEmail::TratarTitulo(t.dstituloemail, ds_.qry);
  p.dsassunto = messaging::TModelEventoEmail::TratarAssunto(t.dsassuntoemail, ds_.qry);
  return p;
}

bool TControllerFormOrdCompra::EnviarEmail(std::int32_t cdreport) {
  return reports::TfrmPrint::print(RequisicaoEmail(cdreport));
}

}  // namespace orvane::purchasing
