// The receivables group of the CT-e form's "&Serviços" tab: the taker's
// payment settings, the payment-terms rules and the titles' rebuild.
#include "core/errors.h"
#include "masterdata/payment/orm/condpagto.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/widgets/formsurface.h"
#include "transport/cte/controller/form_cte.h"

namespace orvane::transport {

namespace db = platform::db;
using namespace persistence;
using core::Currency;

namespace {
const char* const kServicosReceber = "&Serviços";
const char* const kSemValorReceber =
    "Valor a receber não possui valor.\rPreencha o valor a receber para definir a Condição de Pagamento.";
}  // namespace

bool TControllerFormCte::AplicarPagtoTomador() {
  db::Dataset& d = q();
  const int tipo = d.field("cdctetptomador").asInteger();
  if (d.field("vlreceber").asCurrency().isZero() || tipo < 1 || tipo > 5) return false;
  static const char* const campos[] = {"cdremetente", "cdexpedidor", "cdrecebedor", "cddestinatario", "cdtomador"};
  masterdata::TCliente& tomador = parte(campos[tipo - 1]);
  const std::int64_t codigo = d.field(campos[tipo - 1]).asInt64();
  if (codigo == 0) return false;
  if (tomador.clientecte.cdcliente != codigo && !tomador.clientecte.Select(codigo)) return false;
  const masterdata::TClienteCTE& cfg = tomador.clientecte;
  bool copiou = false;
  semCondpagto_ = true;
  try {
    for (const auto& [campo, valor] : {std::pair<const char*, std::int32_t>{"cdtpag", cfg.cdtpag},
                                       {"cdtpcobranca", cfg.cdtpcobranca},
                                       {"cdcondpagto", cfg.cdcondpagto}}) {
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

void TControllerFormCte::ValidarCondpagto() {
  db::Dataset& d = q();
  const std::int32_t condpagto = d.field("cdcondpagto").asInteger();
  if (condpagto == 0) {
    db::Dataset& dp = *c_.duplicata;
    if (!dp.active()) return;
    ConsistirRefazerContasReceber();
    while (!dp.isEmpty()) {
      dp.first();
      dp.deleteRecord();
    }
    return;
  }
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

void TControllerFormCte::ConsistirRefazerContasReceber() const {
  db::Dataset& dp = *c_.duplicata;
  if (!dp.active() || dp.isEmpty()) return;
  finance::TduplicataList titulos;
  {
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

void TControllerFormCte::GerarContasReceber() {
  db::Dataset& d = q();
  db::Dataset& dp = *c_.duplicata;
  if (!dp.active()) return;
  ConsistirRefazerContasReceber();
  TCte& t = ftela.tela;
  t.Select(d);
  t.duplicata.Ler(dp);
  t.GerarDuplicata();
  while (!dp.isEmpty()) {
    dp.first();
    dp.deleteRecord();
  }
  for (const auto& r : t.duplicata.items) {
    dp.append();
    r->cdempresa = session().cdempresa();
    r->Atribuir(dp);
    dp.field("cdempresa").setInt64(session().cdempresa());
    dp.field("cdcte").setInteger(d.field("cdcte").asInteger());
    dp.post();
  }
}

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
  session().interaction().inform("Contas a Receber gerado.");
}

}  // namespace orvane::transport
