/*
 * Turns the materials of a production order into a purchase request by way of a memory table.
 * DefinirCampos lays out the table, Carregar fills it, and the user's ticks and quantities are
 * then read back from it. Consistir is meant to pass before Gerar, which does not repeat its
 * checks. The loops over the rows move the table's cursor, so each holds a position guard.
 */
#include "purchasing/requests/controller/gerar_solicitacao.h"

#include "core/errors.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/campo_vazio.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "purchasing/requests/model/solicitacao.h"

namespace orvane::purchasing {

namespace db = platform::db;
using core::ValidationError;
using persistence::session;

namespace {
// An empty tick counts as not ticked.
bool marcado(const db::Dataset& d) { return !db::campoVazio(d, "boativar") && d.field("boativar").asString() == "S"; }
// An empty quantity counts as 0, so it fails the "above 0" tests below.
double quantidade(const db::Dataset& d) { return db::campoVazio(d, "qtitem") ? 0 : d.field("qtitem").asDouble(); }
}  // namespace

// The order of the fields matters: Carregar fills rows by position, the tick first and then the
// columns of its select in the same order.
void TControllerGerarSolicitacao::DefinirCampos(db::Dataset& linhas) {
  using db::FieldDef;
  using db::FieldType;
  linhas.defineFields({FieldDef::text("boativar", 1), FieldDef::of("cdordproducao", FieldType::Integer),
                       FieldDef::of("cditordproducaomaterial", FieldType::Integer),
                       FieldDef::of("cdproduto", FieldType::Integer), FieldDef::text("nmproduto", 100),
                       FieldDef::text("cddigitado", 60), FieldDef::of("qtitem", FieldType::Double),
                       FieldDef::of("dtprventrega", FieldType::Date), FieldDef::of("nuitem", FieldType::Integer)});
}

// Rows are appended to what linhas already holds, so it should come in empty. A source other than
// "ordproducao" adds nothing and ends in the error below.
void TControllerGerarSolicitacao::Carregar(db::Dataset& linhas, const std::string& tabela, std::int64_t codigo) {
  if (!linhas.active()) linhas.open();
  if (tabela == "ordproducao") {
    db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
    // The left join with "s.cditsolicitacao is null" keeps only materials that no request item
    // refers to. The quantity plays no part: one request item of any quantity takes the material
    // off the list.
    db::Statement st(tr,
                     "select m.cdordproducao, m.cditordproducaomaterial, m.cdproduto, p.nmproduto, m.cddigitado, "
                     "m.qtitem, m.dtpreventrega, m.nusequencia from itordproducaomaterial m "
                     "left join itsolicitacao s on s.cdempresa=m.cdempresa and "
                     "s.cditordproducaomaterial=m.cditordproducaomaterial "
                     "left join produto p on p.cdempresa=m.cdempresa and p.cdproduto=m.cdproduto "
                     "where s.cditsolicitacao is null and m.cdempresa=:e and m.cdordproducao=:o "
                     "order by m.nusequencia, m.cditordproducaomaterial");
    st.set("e", session().cdempresa());
    st.set("o", codigo);
    st.execute();
    while (st.fetch()) {
      std::vector<core::Value> v{std::string("S")};
      // Column c of the select lands in field c + 1, behind the tick: m.qtitem is column 5 and
      // fills field 6, qtitem. A new column needs a change in the select, in DefinirCampos and in
      // this count of 8.
      for (int c = 0; c < 8; ++c) v.push_back(st.value(c));
      linhas.appendValues(v);
    }
    tr.commit();
  }
  if (linhas.isEmpty())
    throw ValidationError("Não existem itens com quantidade disponível para gerar a Solicitação de Compra.");
  linhas.first();
}

// A missing order, a null date and a value that is not a Date all give the same empty date.
core::Date TControllerGerarSolicitacao::DataMateriaPrima(std::int64_t cdordproducao) {
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  db::Statement st(tr, "select dtmatprima from ordproducao where cdempresa=:e and cdordproducao=:o");
  st.set("e", session().cdempresa());
  st.set("o", cdordproducao);
  st.execute();
  core::Date d;
  if (st.fetch() && !st.isNull(0)) {
    const core::Value v = st.value(0);
    if (const auto* x = std::get_if<core::Date>(&v)) d = *x;
  }
  tr.commit();
  return d;
}

// Unticked rows get the date as well, so a row ticked later already carries it.
void TControllerGerarSolicitacao::AplicarPrevisao(db::Dataset& linhas, core::Date previsao) {
  linhas.checkBrowseMode();
  db::DatasetPositionGuard guarda(linhas);
  for (linhas.first(); !linhas.eof(); linhas.next()) {
    linhas.edit();
    if (previsao.isEmpty()) linhas.field("dtprventrega").setNull();
    else linhas.field("dtprventrega").setDate(previsao);
    linhas.post();
  }
}

// Stops at the first failed check, in the order type, requester, tick, quantity.
void TControllerGerarSolicitacao::Consistir(const db::Dataset& linhas, std::int32_t cdtpsolicitacao,
                                            std::int32_t cdfuncionario) {
  if (cdtpsolicitacao == 0) throw ValidationError("tipo é um campo obrigatório.", "cbxcdtpsolicitacao");
  if (cdfuncionario == 0) throw ValidationError("solicitante é um campo obrigatório.", "edtcdfuncionario");
  bool algum = false, comQuantidade = false;
  // The cast is needed because walking the rows moves the cursor; no field is written.
  db::Dataset& l = const_cast<db::Dataset&>(linhas);
  db::DatasetPositionGuard guarda(l);
  for (l.first(); !l.eof(); l.next())
    if (marcado(l)) {
      algum = true;
      // One ticked row above 0 is enough. Ticked rows of 0 and 5 pass; a ticked 0 beside an
      // unticked 5 fails, since only the ticked row is looked at.
      comQuantidade |= quantidade(l) > 0;
    }
  if (!algum) throw ValidationError("Seleção de algum produto é obrigatório!");
  if (!comQuantidade) throw ValidationError("O produto selecionado deve ter a quantidade maior do que zero!");
}

std::int32_t TControllerGerarSolicitacao::Gerar(db::Dataset& linhas, std::int32_t cdtpsolicitacao, core::Date dtprevista,
                                                std::int32_t cdfuncionario, std::int32_t cdtpaplicacao) {
  TSolicitacao s;
  s.cdtpsolicitacao = cdtpsolicitacao;
  s.dtprevista = dtprevista;
  s.cdfuncionario = cdfuncionario;
  s.cdtpaplicacao = cdtpaplicacao;
  // Reads the row the cursor is on at the time of the call, with 0 for an empty field.
  auto inteiro = [&](const char* c) {
    return db::campoVazio(linhas, c) ? 0 : static_cast<std::int32_t>(linhas.field(c).asInt64());
  };
  db::DatasetPositionGuard guarda(linhas);
  for (linhas.first(); !linhas.eof(); linhas.next()) {
    // A material asked for no quantity stays free for a later request.
    if (!marcado(linhas) || quantidade(linhas) <= 0) continue;
    TItSolicitacao* i = s.itsolicitacao.New();
    i->cdordproducao = inteiro("cdordproducao");
    i->cditordproducaomaterial = inteiro("cditordproducaomaterial");
    i->cdproduto = inteiro("cdproduto");
    i->cddigitado = linhas.field("cddigitado").asString();
    i->qtitem = quantidade(linhas);
    // An empty row date leaves the item's own default; the request's dtprevista is not copied down
    // to it here.
    if (!db::campoVazio(linhas, "dtprventrega")) i->dtprevista = linhas.field("dtprventrega").asDate();
    i->nusequencia = inteiro("nuitem");
  }
  return TModelSolicitacao::Novo(s);
}

}  // namespace orvane::purchasing
