// The computations the invoice form's steps call: every total from the items
// (Calcular), the invoice number from the series with its sequence questions,
// the titles written into their grids and regenerated, and the header's
// before-post checks.
#include <cmath>

#include "session/classe/sessao.h"
#include "core/arredondamento.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "finance/bank/advances/model/adiantamentos.h"
#include "finance/bank/settlements/controller/entradas.h"
#include "finance/titles/payables/controller/autpagto.h"
#include "finance/titles/payables/orm/autpagto.h"
#include "finance/titles/receivables/controller/duplicata.h"
#include "finance/titles/receivables/orm/duplicata.h"
#include "invoicing/invoices/controller/frm_saida.h"
#include "invoicing/invoices/model/saida.h"
#include "invoicing/invoices/orm/session_lists.h"
#include "invoicing/series/model/serie.h"
#include "session/company/orm/empresa.h"
#include "session/company/orm/serie.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/widgets/formsurface.h"
#include "ui/record/classe/registro.h"

namespace orvane::invoicing {

namespace db = platform::db;
using core::Currency;
using core::ValidationError;
using persistence::session;
using persistence::TGetSQL;
using DsState = db::Dataset::State;

namespace {

core::Interaction& pessoa() { return session().interaction(); }
bool sim(const std::string& s) { return s == "S"; }
std::string txt(const db::Dataset& ds, const char* c) { return ds.field(c).asString(); }
std::int64_t num(const db::Dataset& ds, const char* c) { return ds.field(c).asInt64(); }
void editar(db::Dataset& ds) {
  if (ds.state() == DsState::Browse) ds.edit();
}
std::int64_t dias(core::Date d) { return d.dateTime().dayNumber(); }
bool temLinhaTitulo(const db::Dataset& ds) { return ds.active() && !ds.isEmpty(); }

// Writes the record's columns into the dataset's current row, only those whose
// value differs (a row has some three hundred columns and a computation
// changes few of them).
// `mapa` keeps the dataset's field index of each column between calls (the
// same query keeps its fields across re-opens).
// With `soVerificar` nothing is written: the answer tells whether a column
// differs.
bool escrever(const persistence::TPersistentObject& r, db::Dataset& ds, bool comChaves, std::vector<int>* mapa = nullptr,
              bool soVerificar = false) {
  const auto& colunas = r.meta().columns();
  std::vector<int> local;
  std::vector<int>& indices = mapa ? *mapa : local;
  if (indices.size() != colunas.size() + 1 || indices.back() != ds.fieldCount()) {
    indices.clear();
    for (const persistence::Column* c : colunas) indices.push_back(ds.fieldIndex(c->name()));
    indices.push_back(ds.fieldCount());
  }
  for (std::size_t k = 0; k < colunas.size(); ++k) {
    const persistence::Column* c = colunas[k];
    if (c->has(persistence::Ignore)) continue;
    if (!comChaves && c->has(persistence::Pk)) continue;
    const int i = indices[k];
    if (i < 0) continue;
    db::Field f = ds.field(i);
    if (f.def().kind != db::FieldKind::Data) continue;
    const core::Value v = r.SqlValue(*c);
    const core::Value atual = f.value();
    if (core::isNull(v) && core::isNull(atual)) continue;
    if (v == atual) continue;
    if (!core::isNull(v) && !core::isNull(atual) && core::displayText(v) == core::displayText(atual)) continue;
    if (soVerificar) return true;
    const bool ro = f.def().readOnly;
    if (ro) ds.setReadOnly(c->name(), false);
    f.setValue(v);
    if (ro) ds.setReadOnly(c->name(), true);
  }
  return !soVerificar;
}

bool mesmasColunas(const persistence::TPersistentObject& a, const persistence::TPersistentObject& b) {
  for (const persistence::Column* c : a.meta().columns())
    if (!c->equal(a, b)) return false;
  return true;
}

}  // namespace

void TControllerFrmSaida::escreverItem(TITSaida& item) { escrever(item, *qryitsaida_, false, &mapaItens_); }

// ================================================================ totals

void TControllerFrmSaida::Calcular() {
  if (!qry_->editing()) return;
  db::Query& it = *qryitsaida_;
  // The item grid is not disabled around the walk: the rows are read and
  // compared through a second cursor it does not follow, and disabling it
  // would take the focus away from the cell being typed.
  Suspensao susp(*this);
  // The grid and the editors repaint once, after the write-back.
  db::HoldFieldNotices quietItens(it);
  db::HoldFieldNotices quietNota(*qry_);
  const int atual = it.recNo();
  TSaida& t = ftela_->tela;
  carregarTela(t, true);
  t.Calcular();
  if (it.active()) {
    int i = 0;
    const bool entrada = sim(t.tpsaida.boentrada);
    // The rows are compared through a second cursor; the grid's cursor goes
    // only to the rows the computation changed.
    // (Both cursors share one field layout, so one column map serves them.)
    std::unique_ptr<db::Dataset> c = cursorItens();
    bool moveu = false;
    for (auto& item : t.itsaida) {
      ++i;
      if (!entrada) {
        item->nuentrada = 0;
        item->cdentrada = 0;
        item->cditentrada = 0;
      }
      // A row the computation left as it was is not touched. A row read
      // before and found then to hold what the computation gives is known
      // without comparing its cells.
      ItemLido* lido = static_cast<std::size_t>(i) <= itensLidos_.size() ? &itensLidos_[i - 1] : nullptr;
      const bool comoLido = lido && lido->lido && mesmasColunas(*item, *lido->lido);
      if (comoLido && lido->conferido) continue;
      if (c && it.state() == DsState::Browse) {
        c->setRecNo(i);
        if (!escrever(*item, *c, false, &mapaItens_, true)) {
          if (comoLido) lido->conferido = true;
          continue;
        }
      } else {
        if (it.recNo() != i) {
          it.setRecNo(i);
          moveu = true;
        }
        if (it.state() == DsState::Browse && !escrever(*item, it, false, &mapaItens_, true)) continue;
      }
      if (it.recNo() != i) {
        it.setRecNo(i);
        moveu = true;
      }
      editar(it);
      escreverItem(*item);
      it.post();
    }
    if (moveu && atual > 0 && atual <= it.recordCount()) it.setRecNo(atual);
  }
  editar(*qry_);
  db::Query& q = *qry_;
  q.field("qtvolume").setInteger(t.qtvolume);
  q.field("boretorno").setString(t.boretorno);
  for (const auto& [campo, valor] : std::vector<std::pair<const char*, Currency>>{
           {"vldesconto", t.vldesconto},       {"vloutdespesa", t.vloutdespesa},
           {"vlservico", t.vlservico},         {"vltotal", t.vltotal},
           {"vltroco", t.vltroco},             {"vlliquido", t.vlliquido},
           {"vlcontribsocial", t.vlcontribsocial}, {"vlbasecontribsocial", t.vlbasecontribsocial},
           {"vlfrete", t.vlfrete},             {"vliss", t.vliss},
           {"vlbaseiss", t.vlbaseiss},         {"vlinss", t.vlinss},
           {"vlbaseinss", t.vlbaseinss},       {"vlirrf", t.vlirrf},
           {"vlbaseirrf", t.vlbaseirrf},       {"vlproduto", t.vlproduto},
           {"vipidevol", t.vipidevol},         {"vfcpst", t.vfcpst},
           {"vlipi", t.vlipi},                 {"vlicms", t.vlicms},
           {"vlicmsaproveitamento", t.vlicmsaproveitamento},
           {"vlbaseicms", t.vlbaseicms},       {"vlbaseicmsaproveitamento", t.vlbaseicmsaproveitamento},
           {"vlicmssubtrib", t.vlicmssubtrib}, {"vlbaseicmssubtrib", t.vlbaseicmssubtrib},
           {"vlbaseipi", t.vlbaseipi},         {"vlpis", t.vlpis},
           {"vlbasepis", t.vlbasepis},         {"vlbasecofins", t.vlbasecofins},
           {"vlcofins", t.vlcofins},           {"vlcomissao", t.vlcomissao},
           {"vllucro", t.vllucro},             {"vltotaltributo", t.vltotaltributo},
           {"vlicmsajuste", t.vlicmsajuste},   {"vlbaseicmsajuste", t.vlbaseicmsajuste},
           {"vcbs", t.vcbs},                   {"vibsuf", t.vibsuf},
           // The IBS of the municipality and the IBS/CBS base beside the two
           // above, and the retained values the net value was taken from: a
           // save that lowered the net value by a retention stores it too.
           {"vibsmun", t.vibsmun},             {"vbcibscbs", t.vbcibscbs},
           {"vlretencaoiss", t.vlretencaoiss}, {"vlretencaopis", t.vlretencaopis},
           {"vlretencaocofins", t.vlretencaocofins}, {"vlretencaoinss", t.vlretencaoinss},
           {"vlretencaoirrf", t.vlretencaoirrf}, {"vlretencaocontribsocial", t.vlretencaocontribsocial},
           {"vlretencao", t.vlretencao},       {"vlliquidosemretencao", t.vlliquidosemretencao},
           {"vlliquidosemipi", t.vlliquidosemipi}}) {
    db::Field f = q.field(campo);
    if (f.value() != core::Value(valor)) f.setCurrency(valor);
  }
  q.field("prcomissao").setDouble(t.prcomissao);
  q.field("psbruto").setDouble(t.psbruto);
  q.field("psliquido").setDouble(t.psliquido);
  q.field("prtotaltributo").setDouble(t.prtotaltributo);
  q.field("alicmsajuste").setDouble(t.alicmsajuste);
  if (txt(q, "dsobservacao") != t.dsobservacao) q.field("dsobservacao").setString(t.dsobservacao);
}

// ================================================================ numbering

void TControllerFrmSaida::GerarNumeroNotaFiscal() {
  db::Query& q = *qry_;
  if (num(q, "nusaida") != 0) return;
  TSaida& t = ftela_->tela;
  const std::int32_t cdtpsaida = static_cast<std::int32_t>(num(q, "cdtpsaida"));
  if (t.tpsaida.cdtpsaida != cdtpsaida || t.tpsaida.cdempresa == 0) t.tpsaida.Select(session().cdempresa(), cdtpsaida);
  const std::int32_t serie = t.tpsaida.cdserie;
  if (num(q, "cdserie") != 0 && num(q, "cdserie") != serie) fcodigoinsercao = 0;
  const std::int64_t e = session().cdempresa();
  std::int64_t numero = fcodigoinsercao;
  if (numero == 0) {
    for (;;) {
      masterdata::TSerie s;
      s.Select(e, serie);
      if (!sim(s.boignoraravisosequencia)) {
        // The series numbers an authorised NFS-e by its RPS: the number the
        // city gave it is not the series'.
        const std::string numeroDaSerie = "coalesce(nullif(nurps, 0), nusaida)";
        const std::int64_t maximo = TGetSQL::getInt(
            "select max(" + numeroDaSerie + ") from saida where cdempresa=:e and cdserie=:s", {{"e", e}, {"s", serie}});
        const core::Value dt = TGetSQL::scalar(
            "select first 1 dtemissao from saida where cdempresa=:e and cdserie=:s and " + numeroDaSerie + "=:n",
            {{"e", e}, {"s", serie}, {"n", maximo}});
        const core::Date hoje(session().serverTimestamp());
        const bool recente = !core::isNull(dt) && dias(hoje) - dias(std::get<core::Date>(dt)) < 365;
        if (recente && s.nusequencia < maximo) {
          // Up to the highest invoice, never below a number another
          // workstation took since the sequence was read.
          auto ajustar = [&] { TModelSerie::Avancar_Numero_Serie(serie, maximo); };
          if (!pessoa().confirm("A última nota emitida (" + core::formatInt(maximo) + ") é maior do que a sequência (" +
                                core::formatInt(s.nusequencia) + ") da série.\rReaproveitar número da série?")) {
            ajustar();
          } else {
            const std::int64_t proxima = TGetSQL::getInt(
                "select min(" + numeroDaSerie + ") from saida where cdempresa=:e and cdserie=:s and " + numeroDaSerie +
                    ">:q",
                {{"e", e}, {"s", serie}, {"q", s.nusequencia}});
            const core::Value dp = TGetSQL::scalar(
                "select first 1 dtemissao from saida where cdempresa=:e and cdserie=:s and " + numeroDaSerie + "=:n",
                {{"e", e}, {"s", serie}, {"n", proxima}});
            const core::Date data = core::isNull(dp) ? hoje : std::get<core::Date>(dp);
            if (!pessoa().confirm("A data de emissão da próxima nota fora da sequência é de " + core::displayDate(data) +
                                  ".\rTem ==>>" + core::formatInt(dias(hoje) - dias(data)) +
                                  "<<== DIA(S) de diferença.\rTem certeza que deseja reaproveitar o número?"))
              ajustar();
          }
        }
      }
      numero = persistence::TGerar::GerarCodigo("serie", core::formatInt(serie));
      fcodigoinsercao = numero;
      numeroReservado_ = numero;
      serieReservada_ = serie;
      const std::int32_t existe = TControllerSaida::CodigoNotaFiscal(numero, serie);
      if (existe == 0 || (numero == fcodigooriginal && serie == fcdserieoriginal)) break;
    }
  }
  editar(q);
  q.field("nusaida").setInt64(numero);
  if (surface_ && tem("edtcodigo")) surface_->setText("edtcodigo", core::formatInt(numero));
  if (surface_ && tem("pnl")) surface_->setText("pnl", std::string(kExibe) + " " + core::formatInt(numero));
  numerarTitulos(numero);
}

void TControllerFrmSaida::numerarTitulos(std::int64_t numero) {
  // The titles take the number.
  const masterdata::TEmpresa& emp = sessionLists().Empresa();
  Suspensao s(*this);
  for (auto [d, campo, estilo] : {std::tuple{qryduplicata_.get(), "nuduplicata", emp.tpsequencianuduplicata},
                                  std::tuple{qryautpagto_.get(), "nuautpagto", emp.tpsequencianuautpagto}}) {
    if (!d->active() || d->isEmpty()) continue;
    db::DatasetPositionGuard g(*d);
    const int n = d->recordCount();
    int i = 0;
    for (d->first(); !d->eof(); d->next()) {
      ++i;
      editar(*d);
      d->field(campo).setString(TModelSaida::NumeroTitulo(numero, estilo, n, i));
      d->field("dsparcela").setString(core::formatInt(i) + "/" + core::formatInt(n));
      d->post();
    }
  }
}

// ================================================================ titles

void TControllerFrmSaida::escreverTitulos(db::Query& q, const std::vector<const persistence::TPersistentObject*>& titulos) {
  for (const persistence::TPersistentObject* r : titulos) {
    q.append();
    escrever(*r, q, true);
    q.post();
  }
}

void TControllerFrmSaida::AtualizarDuplicata() {
  if (qry_->state() == DsState::Insert) {
    // The rows hang on a posted header.
    Suspensao s(*this);
    qry_->post();
    qry_->edit();
  }
  Suspensao s(*this);
  for (db::Query* d : {qryautpagto_.get(), qryduplicata_.get()}) {
    if (d->editing()) d->cancel();
    while (d->active() && !d->isEmpty()) d->deleteRecord();
  }
  std::vector<const persistence::TPersistentObject*> v;
  for (const auto& d : ftela_->tela.duplicata) v.push_back(d.get());
  escreverTitulos(*qryduplicata_, v);
}

void TControllerFrmSaida::Atualizarautpagto() {
  Suspensao s(*this);
  for (db::Query* d : {qryduplicata_.get(), qryautpagto_.get()}) {
    if (d->editing()) d->cancel();
    while (d->active() && !d->isEmpty()) d->deleteRecord();
  }
  std::vector<const persistence::TPersistentObject*> v;
  for (const auto& a : ftela_->tela.autpagto) v.push_back(a.get());
  escreverTitulos(*qryautpagto_, v);
}

// The receivables generated again in the grid (the save's adjustment):
// refused for titles with a settlement, a collection or a bank slip.
void TControllerFrmSaida::regerarDuplicata(db::Transaction*) {
  TSaida& t = ftela_->tela;
  t.duplicata.checkboleto(true);
  for (const auto& d : t.duplicata) {
    if (d->vlbaixa != Currency())
      throw ValidationError("Contas a receber " + d->nuduplicata + " possui baixa.\rExclua a baixa para poder continuar.");
  }
  Suspensao s(*this);
  TModelSaida::GerarDuplicata(t);
  AtualizarDuplicata();
}

namespace {
// The receivables of an invoice may be written again: none has a slip or a
// settlement (refused at execution too, not only by availability).
void conferirRegerarDuplicatas(const TSaida& t) {
  t.duplicata.checkboleto(true);
  for (const auto& d : t.duplicata) {
    if (d->vlbaixa != Currency() ||
        TGetSQL::getInt("select count(*) from baixa where cdempresa=:e and cdduplicata=:d",
                        {{"e", session().cdempresa()}, {"d", d->cdduplicata}}) > 0)
      throw ValidationError("Contas a receber " + d->nuduplicata + " possui baixa.\rExclua a baixa para poder continuar.");
  }
}

// The invoice's titles replaced by receivables from its terms, in the caller's transaction.
void regerarDuplicatas(db::Transaction& tr, TSaida& t) {
  tr.execute("delete from autpagto where cdempresa=:e and cdsaida=:s", {{"e", session().cdempresa()}, {"s", t.cdsaida}});
  tr.execute("delete from duplicata where cdempresa=:e and cdsaida=:s", {{"e", session().cdempresa()}, {"s", t.cdsaida}});
  TModelSaida::GerarDuplicata(t);
  for (auto& d : t.duplicata) {
    d->cdempresa = session().cdempresa();
    tr.execute(d->SQLInsert(), d->AllParams());
  }
}
}  // namespace

void TControllerFrmSaida::actGerarDuplicataExecute(bool doAcao) {
  if (!qry_->active() || qry_->isEmpty() || qry_->editing()) return;
  const std::int32_t cdsaida = static_cast<std::int32_t>(num(*qry_, "cdsaida"));
  TSaida t;
  if (!t.LerDados(cdsaida)) return;
  conferirRegerarDuplicatas(t);
  {
    db::Transaction tr(session().confire());
    regerarDuplicatas(tr, t);
    tr.commit();
  }
  if (doAcao) pessoa().inform("Contas a Receber Geradas!");
  Abrir(cdsaida);
}

void TControllerFrmSaida::AlterarNumero(const std::function<std::string()>& perguntarNumero) {
  if (!qry_->active() || qry_->isEmpty() || qry_->editing()) return;
  const std::int32_t cdsaida = static_cast<std::int32_t>(num(*qry_, "cdsaida"));
  TSaida t;
  if (!t.LerDados(cdsaida)) return;
  if (t.serie.nudocfiscalicms != "01" || t.serie.boservico != "S")
    throw ValidationError("Nota não é de serviço do modelo 01.");
  const std::string numero = core::trimBlanks(perguntarNumero());
  if (numero.empty() || numero.find_first_not_of("0123456789") != std::string::npos) return;
  const std::int64_t nusaida = core::parseInt64(numero);
  if (TGetSQL::getInt("select count(*) from saida where cdempresa=:e and cdserie=:s and nusaida=:n",
                      {{"e", session().cdempresa()}, {"s", t.cdserie}, {"n", nusaida}}) > 0)
    throw ValidationError("Número de nota fiscal (" + numero + " já existe.");
  // The new number and the receivables that carry it, in one transaction.
  const bool receber = !t.duplicata.empty();
  if (receber) conferirRegerarDuplicatas(t);
  {
    db::Transaction tr(session().confire());
    tr.execute("update saida set nusaida=:n where cdempresa=:e and cdsaida=:s",
               {{"n", nusaida}, {"e", session().cdempresa()}, {"s", cdsaida}});
    if (receber) {
      t.nusaida = static_cast<decltype(t.nusaida)>(nusaida);
      regerarDuplicatas(tr, t);
    }
    tr.commit();
  }
  if (receber) pessoa().inform("Contas a Receber Geradas!");
  Abrir(cdsaida);
}

void TControllerFrmSaida::edtcodigoExit() {
  // A new invoice stays new while its header is posted and edited again for
  // its first item.
  if (!surface_ || !tem("edtcodigo") || !reg_ || reg_->festado != ui::srnovo || !qry_->editing()) return;
  const std::string digitado = core::trimBlanks(surface_->text("edtcodigo"));
  const std::int64_t atual = num(*qry_, "nusaida");
  if (digitado.empty()) return;
  // Only digits reach the box from the keyboard; a pasted text with anything
  // else is not a number.
  if (digitado.size() > 18 || digitado.find_first_not_of("0123456789") != std::string::npos) {
    surface_->setText("edtcodigo", atual == 0 ? std::string() : core::formatInt(atual));
    return;
  }
  const std::int64_t numero = core::parseInt64(digitado);
  const std::int64_t cdsaida = num(*qry_, "cdsaida");
  const std::int64_t cdserie = num(*qry_, "cdserie");
  if (cdsaida != 0 && cdserie != 0 &&
      TGetSQL::getInt("select count(*) from saida where cdempresa=:e and nusaida=:n and cdsaida<>:c and cdserie=:s",
                      {{"e", session().cdempresa()}, {"n", numero}, {"c", cdsaida}, {"s", cdserie}}) > 0) {
    if (numero == atual && atual == numeroReservado_) {
      // The number the series gave this invoice, stored meanwhile by another
      // invoice (another workstation's, the database refusing this one): it is
      // dropped and the save takes the series' next number.
      {
        Suspensao s(*this);
        editar(*qry_);
        qry_->field("nusaida").setNull();
      }
      fcodigoinsercao = 0;
      numeroReservado_ = 0;
      serieReservada_ = 0;
      surface_->setText("edtcodigo", "");
      pessoa().inform("O número " + core::formatInt(numero) +
                      " da série já é de outra nota fiscal, gravada por outra estação.\rA nota toma o próximo "
                      "número da série.");
      return;
    }
    surface_->setFocus("edtcodigo");
    throw ValidationError("Número de Nota Fiscal duplicado!\rDigite outro número para continuar.");
  }
  if (txt(*qry_, "nudocfiscalicms") != "02" || numero == atual) return;
  // A number taken from the series for this invoice goes back to it: the
  // person's number replaces it.
  if (atual != 0 && atual == numeroReservado_) devolverNumero();
  fcodigoinsercao = numero;
  qry_->field("nusaida").setInt64(numero);
  if (tem("pnl")) surface_->setText("pnl", std::string(kExibe) + " " + core::formatInt(numero));
  numerarTitulos(numero);
}

void TControllerFrmSaida::actGerarAutpagtoExecute(bool doAcao) {
  if (!qry_->active() || qry_->isEmpty() || qry_->editing()) return;
  const std::int32_t cdsaida = static_cast<std::int32_t>(num(*qry_, "cdsaida"));
  TSaida t;
  if (!t.LerDados(cdsaida)) return;
  for (const auto& a : t.autpagto)
    if (a->vlbaixa != Currency())
      throw ValidationError("Contas a pagar " + a->nuautpagto + " possui baixa.\rExclua a baixa para poder continuar.");
  // The receivables go too: not one whose bank slip was printed.
  t.duplicata.checkboleto(true);
  {
    db::Transaction tr(session().confire());
    tr.execute("delete from duplicata where cdempresa=:e and cdsaida=:s", {{"e", session().cdempresa()}, {"s", cdsaida}});
    tr.execute("delete from autpagto where cdempresa=:e and cdsaida=:s", {{"e", session().cdempresa()}, {"s", cdsaida}});
    TModelSaida::Gerarautpagto(t);
    for (auto& a : t.autpagto) tr.execute(a->SQLInsert(), a->AllParams());
    tr.commit();
  }
  if (doAcao) pessoa().inform("Contas a Pagar Geradas!");
  Abrir(cdsaida);
}

// ================================================================ settling titles

bool TControllerFrmSaida::baixaDisponivel() {
  if (!qry_->active() || qry_->isEmpty() || qry_->editing()) return false;
  const bool receber = sim(ftela_->tela.tpsaida.boduplicata);
  db::Query& d = receber ? *qryduplicata_ : *qryautpagto_;
  if (!receber && !sim(ftela_->tela.tpsaida.boautpagto)) return false;
  if (!d.active() || d.isEmpty()) return false;
  const std::int64_t st = num(d, receber ? "cdstduplicata" : "cdstautpagto");
  return st == 1 || st == 4;
}

void TControllerFrmSaida::estadoBaixa() {
  if (!surface_) return;
  const bool pode = baixaDisponivel();
  if (baixaLigada_ == pode) return;
  baixaLigada_ = pode;
  for (const char* a : {"actbaixa", "actbaixatodas"})
    if (tem(a)) surface_->setEnabled(a, pode);
}

void TControllerFrmSaida::actbaixaExecute() {
  if (!baixaDisponivel()) return;
  const std::int32_t cdsaida = static_cast<std::int32_t>(num(*qry_, "cdsaida"));
  const TTpSaida& tp = ftela_->tela.tpsaida;
  bool baixou = false;
  if (sim(tp.boduplicata) && temLinhaTitulo(*qryduplicata_)) {
    const auto cd = static_cast<std::int32_t>(num(*qryduplicata_, "cdduplicata"));
    baixou = finance::TModelAdntCliente::check_adnt_cliente(cd) || finance::BaixarDocumento("duplicata", cd);
  } else if (sim(tp.boautpagto) && temLinhaTitulo(*qryautpagto_)) {
    const auto cd = static_cast<std::int32_t>(num(*qryautpagto_, "cdautpagto"));
    baixou = finance::TModelAdntfornecedor::check_adnt_fornecedor(cd) || finance::BaixarDocumento("autpagto", cd);
  }
  if (baixou) Abrir(cdsaida);
}

void TControllerFrmSaida::actbaixatodasExecute() {
  if (!baixaDisponivel()) return;
  const std::int32_t cdsaida = static_cast<std::int32_t>(num(*qry_, "cdsaida"));
  const TTpSaida& tp = ftela_->tela.tpsaida;
  const bool receber = sim(tp.boduplicata) && temLinhaTitulo(*qryduplicata_);
  if (!receber && !(sim(tp.boautpagto) && temLinhaTitulo(*qryautpagto_))) return;
  // The title in focus tells, by the shared rule of its kind, whether its
  // electronic document still waits to be sent.
  const bool enviada =
      receber ? finance::TControllerDuplicata::verificarSeNota55JaFoiEnviada(
                    static_cast<std::int32_t>(num(*qryduplicata_, "cdduplicata")))
              : finance::TControllerautpagto::verificarSeNota55JaFoiEnviada(
                    static_cast<std::int32_t>(num(*qryautpagto_, "cdautpagto")));
  if (!enviada) {
    const std::string tipo = receber ? "contas a receber" : "contas a pagar";
    throw ValidationError("Não é possível baixar " + tipo +
                          " de uma nota fiscal eletrônica que não tenha sido enviada.\rFavor enviar a nota antes de "
                          "baixar o " + tipo + ".");
  }
  db::Query& d = receber ? *qryduplicata_ : *qryautpagto_;
  const char* chave = receber ? "cdduplicata" : "cdautpagto";
  const char* estado = receber ? "cdstduplicata" : "cdstautpagto";
  // The advances are offered title by title; the grid comes back to its row.
  bool ultimaBaixada = false;
  {
    db::DatasetPositionGuard g(d);
    const int n = d.recordCount();
    int i = 0;
    for (d.first(); !d.eof(); d.next()) {
      ++i;
      const std::int64_t st = num(d, estado);
      if (st != 1 && st != 4) continue;
      const auto cd = static_cast<std::int32_t>(num(d, chave));
      const bool b = receber ? finance::TModelAdntCliente::check_adnt_cliente(cd)
                             : finance::TModelAdntfornecedor::check_adnt_fornecedor(cd);
      if (b && i == n) ultimaBaixada = true;
    }
  }
  if (ultimaBaixada) {
    Abrir(cdsaida);
    return;
  }
  const auto atual = static_cast<std::int32_t>(num(d, chave));
  if (finance::BaixarDocumento(receber ? "duplicata" : "autpagto", atual, nullptr, {}, {}, core::formatInt(cdsaida)))
    Abrir(cdsaida);
}

// ================================================================ header before post

void TControllerFrmSaida::antesDePostar(db::Dataset& ds) {
  TSaida& t = ftela_->tela;
  t.Select(ds);
  if (ds.field("dtemissao").isNull()) {
    if (tela_.focar) tela_.focar(ds, "dtemissao");
    throw ValidationError("data de emissão é um campo obrigatório.", "dtemissao");
  }
  const core::Date emissao = ds.field("dtemissao").asDate();
  const core::CivilDateTime c = core::Date(session().serverTimestamp()).civil();
  const core::Date fimMes(
      (c.month == 12 ? core::Date::fromCivil(c.year + 1, 1, 1) : core::Date::fromCivil(c.year, c.month + 1, 1))
          .dateTime()
          .addDays(-1));
  if (emissao > fimMes)
    throw ValidationError("Data de Emissão inválida!\rDigite uma nota dentro do mês corrente para continuar!", "dtemissao");
  if (!ds.field("dtsaida").isNull() && ds.field("dtsaida").asDate() < emissao) {
    if (tela_.focar) tela_.focar(ds, "dtsaida");
    throw ValidationError("Data de Saída inválida!\rData de Saída não pode ser menor do que a Data de Emissão!", "dtsaida");
  }
  if (num(ds, "cdtpsaida") == 0) {
    if (tela_.focar) tela_.focar(ds, "cdtpsaida");
    throw ValidationError("código do documento é um campo obrigatório.", "cdtpsaida");
  }
  const std::string msg = TModelSaida::ConsistirCFOPDestinatario(t);
  if (!msg.empty()) {
    if (tela_.focar) tela_.focar(ds, "cdcfop");
    throw ValidationError(msg, "cdcfop");
  }
  // A commission rate changed on a stored invoice goes to every item that pays
  // commission; the header keeps the sum of all items.
  if (ds.state() == DsState::Edit && reg_->festado != ui::srnovo &&
      ds.field("prcomissao").asDouble() != ftela_->dado.prcomissao) {
    const double pr = ds.field("prcomissao").asDouble();
    Currency soma;
    {
      Suspensao s(*this);
      db::DatasetPositionGuard g(*qryitsaida_);
      for (qryitsaida_->first(); !qryitsaida_->eof(); qryitsaida_->next()) {
        if (sim(txt(*qryitsaida_, "bocomissao"))) {
          qryitsaida_->edit();
          qryitsaida_->field("vlcomissao")
              .setCurrency(core::arredondar(qryitsaida_->field("vltotal").asCurrency().toDouble() * pr / 100,
                                      t.tpsaida.boarredondar));
          qryitsaida_->post();
        }
        soma += qryitsaida_->field("vlcomissao").asCurrency();
      }
    }
    ds.field("vlcomissao").setCurrency(soma);
  }
  if (ds.field("dtreferencia").isNull() && !ds.field("dtsaida").isNull())
    ds.field("dtreferencia").setDate(ds.field("dtsaida").asDate());
  if (ds.state() == DsState::Insert) ui::TRegistro::set_insert(ds);
  ui::TRegistro::set_update(ds);
  t.Select(ds);
}

}  // namespace orvane::invoicing
