/*
 * Loads, stores and resets the rating of a purchase order or of one of its items, kept as one
 * avaliacaoiqf row with an itavaliacaoiqf answer per criterion. Carregar fills two cached
 * datasets, starting a new rating when none is found, and Abrir copies them into the model beside
 * the stored state. Gravar writes both datasets along with the order's status, then salvar checks
 * the result for a failed rating. AprovarDireto skips the datasets and inserts a complete rating
 * by itself, while NoHistorico and Reavaliar work on the order's rows in hclfornecedor.
 */
#include "purchasing/rating/controller/avaliacaoiqf.h"

#include "core/errors.h"
#include "core/interaction.h"
#include "persistence/classe/gerar.h"
#include "persistence/orm/registro.h"
#include "persistence/rotina/erro_banco.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "purchasing/orders/model/ordcompra.h"
#include "purchasing/quotations/orm/gravacao.h"

namespace orvane::purchasing {

namespace db = platform::db;
using core::ValidationError;
using persistence::session;
using persistence::TGerar;

namespace {

// Null counts as 0. A value that is not a 64-bit integer makes std::get throw, so this suits only
// integer results such as count(*).
std::int64_t inteiro(const core::Value& v) { return core::isNull(v) ? 0 : std::get<std::int64_t>(v); }

// Status 4 once the supplier was rated: at once for types rating the whole
// order, once every item has its rating for types rating per item.
void marcarAvaliada(db::Transaction& tr, std::int32_t cdordcompra) {
  TModelOrdCompra::AtualizarStatus4Avaliado(tr, cdordcompra);
}

}  // namespace

// Prepares both datasets for editing. A cditordcompra below 1 means the order as a whole;
// otherwise the rating of that single item is loaded.
void TControllerAvaliacaoIQF::Carregar(db::Query& avaliacao, db::Query& respostas, std::int32_t cdordcompra,
                                       std::int32_t cditordcompra) {
  const std::int64_t empresa = session().cdempresa();
  avaliacao.close();
  avaliacao.setCachedUpdates(true);
  avaliacao.setUpdateTable("avaliacaoiqf", "cdempresa;cdavaliacaoiqf");
  // The same test picks the column here and the value of :c below, so the two must stay in step.
  // Order 50 with item 0 searches cdordcompra=50; order 50 with item 7 searches cditordcompra=7.
  avaliacao.setSql(cditordcompra < 1 ? "select first 1 * from avaliacaoiqf where cdempresa=:e and cdordcompra=:c "
                                       "order by cdavaliacaoiqf"
                                     : "select first 1 * from avaliacaoiqf where cdempresa=:e and cditordcompra=:c "
                                       "order by cdavaliacaoiqf");
  avaliacao.setParam("e", empresa);
  avaliacao.setParam("c", std::int64_t{cditordcompra < 1 ? cdordcompra : cditordcompra});
  avaliacao.beforePost = [](db::Dataset& ds) { persistence::AtribuirAuditoriaDataSet(ds); };
  avaliacao.open();

  respostas.close();
  respostas.setCachedUpdates(true);
  respostas.setUpdateTable("itavaliacaoiqf", "cdempresa;cditavaliacaoiqf");
  respostas.setSql(
      "select i.*, c.nmtpcriterioiqf from itavaliacaoiqf i left join tpcriterioiqf c on c.cdempresa=i.cdempresa and "
      "c.cdtpcriterioiqf=i.cdtpcriterioiqf where i.cdempresa=:e and i.cdavaliacaoiqf=:a order by i.cditavaliacaoiqf");
  respostas.setParam("e", empresa);
  // Without a rating, 0 is bound so that the query can still open and take the answers appended
  // further down.
  respostas.setParam("a", avaliacao.isEmpty() ? std::int64_t{0} : avaliacao.field("cdavaliacaoiqf").asInt64());
  // An answer belongs to a rating written first.
  respostas.beforeInsert = [&avaliacao](db::Dataset&) {
    // The handler holds a reference to avaliacao, so that dataset must outlive any insert made in
    // respostas.
    if (avaliacao.editing()) avaliacao.post();
  };
  respostas.beforePost = [](db::Dataset& ds) { persistence::AtribuirAuditoriaDataSet(ds); };
  respostas.open();

  // A new rating and its answers are posted to the cached updates only; they reach the tables when
  // Gravar applies them. The codes, however, are drawn from TGerar right here.
  if (avaliacao.isEmpty()) {
    const core::DateTime agora = session().serverTimestamp();
    const std::int32_t cd = TGerar::GerarCodigo("avaliacaoiqf");
    avaliacao.append();
    avaliacao.field("cdempresa").setInt64(empresa);
    avaliacao.field("cdavaliacaoiqf").setInt64(cd);
    avaliacao.field("cdordcompra").setInt64(cdordcompra);
    if (cditordcompra > 0) avaliacao.field("cditordcompra").setInt64(cditordcompra);
    avaliacao.field("dtemissao").setDate(core::Date(agora));
    avaliacao.field("hremissao").setValue(core::Time(agora));
    avaliacao.post();
    TtpcriterioiqfList criterios;
    // Criteria are copied only when the rating is created. One activated later is not added to a
    // rating that already exists.
    criterios.LerSql("select * from tpcriterioiqf where cdempresa=:e and boativo='S' order by cdtpcriterioiqf",
                     {{"e", empresa}});
    for (const auto& c : criterios) {
      respostas.append();
      respostas.field("cdempresa").setInt64(empresa);
      respostas.field("cditavaliacaoiqf").setInt64(TGerar::GerarCodigo("itavaliacaoiqf"));
      respostas.field("cdavaliacaoiqf").setInt64(cd);
      respostas.field("cdtpcriterioiqf").setInt64(c->cdtpcriterioiqf);
      // The name normally comes from the join in the select. An appended row did not pass through
      // it, so the name is filled in by hand.
      respostas.field("nmtpcriterioiqf").setString(c->nmtpcriterioiqf);
      respostas.field("boresposta").setString("S");
      respostas.post();
    }
    // Appending leaves the cursor on the last answer.
    respostas.first();
  }
  Abrir(avaliacao, respostas);
}

void TControllerAvaliacaoIQF::Abrir(db::Dataset& avaliacao, db::Dataset& respostas) {
  // Both copies are cleared first, so an empty dataset leaves no data of the previous rating
  // behind. tela then takes the datasets' rows, and dado what the database holds.
  model.tela = TAvaliacaoIQF();
  model.dado = TAvaliacaoIQF();
  if (avaliacao.isEmpty()) return;
  model.tela.Select(avaliacao);
  model.tela.itavaliacaoiqf.Ler(respostas);
  // What is stored: a rating not written yet has nothing.
  if (!model.dado.Select(session().cdempresa(), std::int64_t{model.tela.cdavaliacaoiqf})) return;
  model.dado.itavaliacaoiqf.LerSql("select * from itavaliacaoiqf where cdempresa=:e and cdavaliacaoiqf=:a",
                                   {{"e", session().cdempresa()}, {"a", model.dado.cdavaliacaoiqf}});
}

// Returns false when there is no rating or when the database reports an error, which is shown to
// the user here. A ValidationError goes on to the caller instead.
bool TControllerAvaliacaoIQF::Gravar(db::Query& avaliacao, db::Query& respostas) {
  if (avaliacao.isEmpty()) return false;
  const std::int32_t cdordcompra = static_cast<std::int32_t>(avaliacao.field("cdordcompra").asInt64());
  try {
    // The status update receives the transaction of the row updates, so it works on the ratings
    // just written.
    db::applyUpdates(session().confire(), {&avaliacao, &respostas},
                     [&](db::Transaction& tr) { marcarAvaliada(tr, cdordcompra); });
  } catch (const ValidationError&) {
    // This handler must come before the general one, which would present a rule violation as a
    // database error.
    throw;
  } catch (const std::exception& e) {
    session().interaction().error(persistence::MensagemErro(e));
    return false;
  }
  salvar(avaliacao, respostas);
  return true;
}

void TControllerAvaliacaoIQF::salvar(db::Dataset& avaliacao, db::Dataset& respostas) {
  // tela is rebuilt because the answers may have been edited since Abrir filled it, and
  // FoiReprovado judges the model, not the datasets.
  model.tela = TAvaliacaoIQF();
  model.tela.Select(avaliacao);
  model.tela.itavaliacaoiqf.Ler(respostas);
  if (!model.FoiReprovado()) return;
  if (!session().interaction().confirm("Enviar email para fornecedor para comunicar da reprovação?")) return;
  TOrdCompra o;
  if (!o.Select(session().cdempresa(), std::int64_t{model.tela.cdordcompra})) return;
  if (o.tipo().cdeventoemailavaliacaoiqf == 0)
    throw ValidationError("Não está configurado o evento de email no tipo de ordem de compra.");
}

// One hclfornecedor row for the order is enough to give true.
bool TControllerAvaliacaoIQF::NoHistorico(std::int32_t cdordcompra) {
  return inteiro(session().confire().scalar("select count(*) from hclfornecedor where cdempresa=:e and cdordcompra=:o",
                                            {{"e", session().cdempresa()}, {"o", cdordcompra}})) > 0;
}

// Declining returns false with nothing changed. Accepting removes the order's history rows but
// leaves the rating and its answers in place, after which NoHistorico no longer finds the order.
bool TControllerAvaliacaoIQF::Reavaliar(std::int32_t cdordcompra) {
  core::Interaction& pessoa = session().interaction();
  if (!pessoa.confirm("Avaliação do IQF já faz parte do histórico de avaliação do fornecedor para a sua "
                      "classificação.\rDeseja reavaliar?"))
    return false;
  pessoa.inform("Favor recalcular o IQF para atualizar a classificação do fornecedor após a nova avaliação.");
  session().confire().execute("delete from hclfornecedor where cdempresa=:e and cdordcompra=:o",
                              {{"e", session().cdempresa()}, {"o", cdordcompra}});
  return true;
}

// Rates the whole order without a screen. The check, the rating, its answers and the status share
// one transaction, so an exception midway should leave no partial rating. An order that is not
// found ends the call quietly.
void TControllerAvaliacaoIQF::AprovarDireto(std::int32_t cdordcompra) {
  const std::int64_t empresa = session().cdempresa();
  emTransacao([&](db::Transaction& tr) {
    TOrdCompra o;
    if (!o.Select(tr, empresa, cdordcompra)) return;
    // Carregar stores cdordcompra on item ratings too, so a single rated item is enough to refuse
    // the order here.
    if (inteiro(tr.scalar("select count(*) from avaliacaoiqf where cdempresa=:e and cdordcompra=:o",
                          {{"e", empresa}, {"o", cdordcompra}})) > 0)
      throw ValidationError("Ordem de compra " + std::to_string(cdordcompra) + " já foi avaliada.");
    const core::DateTime agora = session().serverTimestamp();
    TAvaliacaoIQF a;
    a.cdavaliacaoiqf = TGerar::GerarCodigo(tr, "avaliacaoiqf");
    a.cdstavaliacaoiqf = 1;
    a.cdordcompra = cdordcompra;
    a.dtemissao = core::Date(agora);
    a.hremissao = core::Time(agora);
    inserirEm(tr, a);
    TtpcriterioiqfList criterios;
    // Criteria and starting answer match those of Carregar; a change to either belongs in both
    // places.
    criterios.LerSql(tr, "select * from tpcriterioiqf where cdempresa=:e and boativo='S' order by cdtpcriterioiqf",
                     {{"e", empresa}});
    for (const auto& c : criterios) {
      TItAvaliacaoIQF r;
      r.cditavaliacaoiqf = TGerar::GerarCodigo(tr, "itavaliacaoiqf");
      r.cdavaliacaoiqf = a.cdavaliacaoiqf;
      r.cdtpcriterioiqf = c->cdtpcriterioiqf;
      r.boresposta = "S";
      inserirEm(tr, r);
    }
    // The status is set outright, whereas Gravar leaves the decision to AtualizarStatus4Avaliado.
    TModelOrdCompra::SetStatus(tr, o, 4);
  });
}

}  // namespace orvane::purchasing
