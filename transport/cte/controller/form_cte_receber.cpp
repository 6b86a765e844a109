// The receivables group of the CT-e form's "&Serviços" tab: the taker's
// payment settings, the payment-terms rules and the titles' rebuild.
#include "core/errors.h"
#include "session/payment/orm/condpagto.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/widgets/formsurface.h"
#include "transport/cte/controller/form_cte.h"
#include "ui/record/classe/registro.h"

namespace orvane::transport {

namespace db = platform::db;
using namespace persistence;
using core::Currency;

namespace {
const char* const kServicosReceber = "&Serviços";
const char* const kSemValorReceber =
    "Valor a receber não possui valor.\rPreencha o valor a receber para definir a Condição de Pagamento.";
}  // namespace

// Copies the payment settings of the CT-e's taker to the row and rebuilds the titles. Returns
// false, with nothing changed, when there is no amount to receive, no valid taker type, no client
// code or no settings for it.
bool TControllerFormCte::AplicarPagtoTomador() {
  db::Dataset& d = q();
  const int tipo = d.field("cdctetptomador").asInteger();
  if (d.field("vlreceber").asCurrency().isZero() || tipo < 1 || tipo > 5) return false;
  // The taker type, 1 to 5, picks the field that holds the client: type 4 reads cddestinatario.
  // The order of this array is therefore part of the rule.
  static const char* const campos[] = {"cdremetente", "cdexpedidor", "cdrecebedor", "cddestinatario", "cdtomador"};
  masterdata::TCliente& tomador = parte(campos[tipo - 1]);
  const std::int64_t codigo = d.field(campos[tipo - 1]).asInt64();
  if (codigo == 0) return false;
  // The settings are read again only when those held belong to another client.
  if (tomador.clientecte.cdcliente != codigo && !tomador.clientecte.Select(codigo)) return false;
  const masterdata::TClienteCTE& cfg = tomador.clientecte;
  bool copiou = false;
  // The flag stays up while the three fields are written, and ValidarCondpagto is then called
  // once, after all of them are in place. The catch lowers it so that a failed write does not
  // leave it up.
  semCondpagto_ = true;
  try {
    for (const auto& [campo, valor] : {std::pair<const char*, std::int32_t>{"cdtpag", cfg.cdtpag},
                                       {"cdtpcobranca", cfg.cdtpcobranca},
                                       {"cdcondpagto", cfg.cdcondpagto}}) {
      // Zero means the client has no preference, so the row keeps its value. An equal value is not
      // rewritten but still counts as copied, and so still leads to the rebuild.
      if (valor == 0) continue;
      if (d.field(campo).asInteger() != valor) d.field(campo).setInteger(valor);
      copiou = true;
    }
  } catch (...) {
    semCondpagto_ = false;
    throw;
  }
  semCondpagto_ = false;
  if (copiou) ValidarCondpagto();
  return copiou;
}

// Applies the payment condition to the titles. Without a condition the titles are removed; with
// one they are rebuilt, provided there is a positive amount and the condition has instalments.
void TControllerFormCte::ValidarCondpagto() {
  db::Dataset& d = q();
  const std::int32_t condpagto = d.field("cdcondpagto").asInteger();
  if (condpagto == 0) {
    db::Dataset& dp = *c_.duplicata;
    if (!dp.active()) return;
    // Must come before the first deletion, so that one locked title keeps the whole set intact.
    ConsistirRefazerContasReceber();
    while (!dp.isEmpty()) {
      dp.first();
      dp.deleteRecord();
    }
    return;
  }
  // The condition is taken back before the error is raised, so the row is not left with terms for
  // an amount that is zero or negative.
  if (d.field("vlreceber").asCurrency() <= Currency()) {
    semCondpagto_ = true;
    d.field("cdcondpagto").setNull();
    semCondpagto_ = false;
    if (tela_.has("edtvlreceber")) tela_.setFocus("edtvlreceber");
    throw core::ValidationError(kSemValorReceber);
  }
  if (TGetSQL::getInt("select count(*) from itcondpagto where cdempresa=:e and cdcondpagto=:c",
                      {{"e", session().cdempresa()}, {"c", condpagto}}) == 0)
    falhar("cbxcdcondpagto", "Condição de pagamento não está definido os dias das parcelas.", kServicosReceber);
  semCondpagto_ = true;
  try {
    GerarContasReceber();
  } catch (...) {
    semCondpagto_ = false;
    throw;
  }
  semCondpagto_ = false;
}

// Refuses a rebuild when a title has a settlement, an issued slip number or a place in a
// collection remittance. It throws at the first such title, naming it, and changes nothing.
void TControllerFormCte::ConsistirRefazerContasReceber() const {
  db::Dataset& dp = *c_.duplicata;
  if (!dp.active() || dp.isEmpty()) return;
  finance::TduplicataList titulos;
  {
    // Reading the list moves through the grid, so the current row is put back.
    const int atual = dp.recNo();
    titulos.Ler(dp);
    dp.setRecNo(atual);
  }
  const std::int64_t e = session().cdempresa();
  for (const auto& t : titulos.items) {
    const db::Params p{{"e", e}, {"d", t->cdduplicata}};
    const std::string inicio = "Não é possível gerar contas a receber.\rO contas a receber " + t->nuduplicata;
    if (TGetSQL::getInt("select count(*) from baixa where cdempresa=:e and cdduplicata=:d", p) > 0)
      throw core::ValidationError(inicio + " possui baixa.");
    if (!TGetSQL::getStr("select nunossonumero from duplicata where cdempresa=:e and cdduplicata=:d", p).empty())
      throw core::ValidationError(inicio + " possui boleto emitido.");
    if (TGetSQL::getInt("select count(*) from itcobranca where cdempresa=:e and cdduplicata=:d", p) > 0)
      throw core::ValidationError(inicio + " está em remessa de cobrança.");
  }
}

// Rebuilds the titles from the CT-e. They are computed in the model's own list before the old rows
// go, so an error in the calculation leaves the grid as it was.
void TControllerFormCte::GerarContasReceber() {
  db::Dataset& d = q();
  db::Dataset& dp = *c_.duplicata;
  if (!dp.active()) return;
  ConsistirRefazerContasReceber();
  TCte& t = ftela.tela;
  t.Select(d);
  t.duplicata.Ler(dp);
  t.GerarDuplicata();
  // Each deletion shifts the rows, so the loop takes the first one until none is left.
  while (!dp.isEmpty()) {
    dp.first();
    dp.deleteRecord();
  }
  for (const auto& r : t.duplicata.items) {
    dp.append();
    r->cdempresa = session().cdempresa();
    r->Atribuir(dp);
    // The company and CT-e keys are set after Atribuir, so they hold whatever the model record
    // carried.
    dp.field("cdempresa").setInt64(session().cdempresa());
    dp.field("cdcte").setInteger(d.field("cdcte").asInteger());
    dp.post();
  }
}

// The explicit request to generate the titles. It checks as ValidarCondpagto does, but before
// touching the row, and also saves the titles. With no condition it removes the existing ones.
void TControllerFormCte::GerarParcelas() {
  db::Dataset& d = q();
  db::Query& dp = *c_.duplicata;
  const std::int32_t condpagto = d.field("cdcondpagto").asInteger();
  if (condpagto != 0) {
    if (d.field("vlreceber").asCurrency() <= Currency()) throw core::ValidationError(kSemValorReceber);
    if (TGetSQL::getInt("select count(*) from itcondpagto where cdempresa=:e and cdcondpagto=:c",
                        {{"e", session().cdempresa()}, {"c", condpagto}}) == 0)
      throw core::ValidationError(
          "Condição de Pagamento foi cadastrada sem a definição de dias na grade.\rFavor alterar a condição de "
          "pagamento para poder continuar.");
  }
  // The rebuild belongs to a CT-e in edit, so a row that is only being browsed is opened first.
  if (!d.editing()) d.edit();
  semCondpagto_ = true;
  try {
    if (condpagto != 0) {
      GerarContasReceber();
    } else {
      ConsistirRefazerContasReceber();
      while (!dp.isEmpty()) {
        dp.first();
        dp.deleteRecord();
      }
    }
    semCondpagto_ = false;
  } catch (...) {
    semCondpagto_ = false;
    throw;
  }
  // The titles are written at once; the CT-e row stays in edit.
  dp.applyUpdates();
  // Told only after the updates were applied, so a failed write does not report success.
  session().interaction().inform("Contas a Receber gerado.");
}

// Hooks the events of the titles grid: zero amounts on a new title, the update stamp, the due date
// and the two level lookups.
void TControllerFormCte::LigarReceber() {
  db::Dataset& t = *c_.duplicata;
  const std::string g = "cteduplicata";
  t.onNewRecord = [](db::Dataset& n) {
    for (const char* f : {"vlduplicata", "vlbaixa", "vldesconto", "vldevolucao", "vlabatimento", "vlsaldo", "vldeducao",
                          "vlacrescimo", "vlrecebido", "vlmulta", "vljuros"})
      if (n.fieldIndex(f) >= 0) n.field(f).setCurrency(Currency());
    n.field("cdtpduplicata").setInteger(1);
  };
  // Each title carries who wrote it and when, as the CT-e row does.
  t.beforePost = [](db::Dataset& n) { ui::TRegistro::set_update(n); };
  // A new due date moves the extension with it.
  t.onValidate("dtvencimento", [this](db::Field& f) {
    db::Dataset& n = *c_.duplicata;
    if (f.isNull()) n.field("dtprorrogacao").setNull();
    else n.field("dtprorrogacao").setDate(f.asDate());
  }, g);
  // The account and the cost centre by the level number typed.
  struct Nivel {
    const char* nivel;
    const char* tabela;
    const char* exibe;
  };
  for (const Nivel& nv : {Nivel{"nuplconta", "plconta", "Plano Contas"}, Nivel{"nucntcusto", "cntcusto", "Centro Custo"}}) {
    // A query without the level column simply gets no handler for it.
    if (t.fieldIndex(nv.nivel) < 0) continue;
    // Copied to strings that the closure owns, since it outlives the loop's variable.
    const std::string tabela = nv.tabela, exibe = nv.exibe;
    t.onValidate(nv.nivel, [this, tabela, exibe](db::Field& f) {
      db::Dataset& n = *c_.duplicata;
      const std::string cd = "cd" + tabela, nm = "nm" + tabela;
      const std::string texto = f.isNull() ? std::string() : f.asString();
      const bool comNome = n.fieldIndex(nm) >= 0;
      // The name column is filled from the lookup, so it has to accept writes.
      if (comNome) n.setReadOnly(nm, false);
      if (texto.empty()) {
        n.field(cd).setNull();
        if (comNome) n.field(nm).setNull();
        return;
      }
      db::Query r(session().confire());
      // The table and column names come from the fixed list above, while what the user typed goes
      // in as a parameter. For plconta this reads cdplconta and nmplconta.
      r.setSql("select " + cd + ", " + nm + " from " + tabela + " where cdempresa=:e and nunivel=:n");
      r.setParam("e", session().cdempresa());
      r.setParam("n", texto);
      r.open();
      if (r.isEmpty())
        falhar("grdduplicata", "Código " + texto + " inexistente na tabela " + exibe, kServicosReceber);
      n.field(cd).setInt64(r.field(0).asInt64());
      if (comNome) n.field(nm).setString(r.field(1).asString());
    }, g);
  }
}

}  // namespace orvane::transport
