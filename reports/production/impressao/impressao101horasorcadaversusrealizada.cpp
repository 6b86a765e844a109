/*
 * Builds report 101 in the client's memory table from two queries over the same conditions. The
 * planned query loads one row per resource line, with the full plan entered as the initial
 * difference; the realised query, grouped by equipment type, is then merged row by row, into a
 * line with the same type name or into one taken over or appended for it. Both phases share the
 * table and one query object, so the planned rows must be in the table before the merge starts.
 */
#include "reports/production/impressao/impressao101horasorcadaversusrealizada.h"

#include <vector>

#include "core/currency.h"
#include "persistence/classe/query.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "reports/stock/impressao/estoque_comum.h"

namespace orvane::reports {

namespace db = platform::db;
using db::FieldDef;
using db::FieldType;

namespace {

// The left joins keep an order that has no quotation item, customer or resource line, with nulls
// in those columns. The caller's conditions are joined straight to the end of this text and of
// kRealizado, so both end with a blank, and the conditions can name just the tables the two
// commands share, ordproducao and tpequipamento.
constexpr const char* kPlanejado =
    "select cliente.nmcliente, produto.nmproduto, empresa.nmempresa, tpequipamento.nmtpequipamento, "
    "itpedido.nucotacao, itpedido.nuitem, ordproducao.cdordproducao, ordproducao.qtitem, "
    "itordproducaorecurso.qtoperacao, itordproducaorecurso.vltotaloperacao, ordproducao.dsobservacao, "
    "ordproducao.dsobservacaointerna "
    "from ordproducao "
    "left join itpedido on itpedido.cdempresa=ordproducao.cdempresa and itpedido.cditpedido=ordproducao.cditpedido "
    "left join pedido on pedido.cdempresa=itpedido.cdempresa and pedido.cdpedido=itpedido.cdpedido "
    "left join cliente on cliente.cdempresa=pedido.cdempresa and cliente.cdcliente=pedido.cdcliente "
    "left join produto on produto.cdempresa=ordproducao.cdempresa and produto.cdproduto=ordproducao.cdproduto "
    "left join empresa on empresa.cdempresa=ordproducao.cdempresa "
    "left join itordproducaorecurso on itordproducaorecurso.cdempresa=ordproducao.cdempresa and "
    "itordproducaorecurso.cdordproducao=ordproducao.cdordproducao "
    "left join tpequipamento on tpequipamento.cdempresa=itordproducaorecurso.cdempresa and "
    "tpequipamento.cdtpequipamento=itordproducaorecurso.cdtpequipamento ";

// The inner joins leave out appointments whose equipment or equipment type is not found. Grouping
// by name brings each type name once, so the merge can set the realised figures without adding
// them up again.
constexpr const char* kRealizado =
    "select tpequipamento.nmtpequipamento, sum(apontamento.qtduracao) as qtduracao, "
    "sum(apontamento.vltotal) as vltotal "
    "from ordproducao "
    "join apontamento on apontamento.cdempresa=ordproducao.cdempresa and "
    "apontamento.cdordproducao=ordproducao.cdordproducao "
    "join equipamento on equipamento.cdempresa=apontamento.cdempresa and "
    "equipamento.cdequipamento=apontamento.cdequipamento "
    "join tpequipamento on tpequipamento.cdempresa=equipamento.cdempresa and "
    "tpequipamento.cdtpequipamento=equipamento.cdtpequipamento ";

// Columns that belong to the order and not to an equipment type; the values saved in `ordem`
// follow these by index.
const char* const kDadosOrdem101[] = {"nmcliente", "nmproduto",    "nmempresa",          "nucotacao",
                                   "nuitem",    "cdordproducao", "qtitem", "dsobservacao", "dsobservacaointerna"};

}  // namespace

void TImpressao101::Processar(persistence::TDataClient& mtb, const std::string& sqlwhere) {
  db::Dataset& m = mtb.m;
  estoque::definir(
      m, {FieldDef::text("nmcliente", 100), FieldDef::text("nmproduto", 100), FieldDef::text("nmempresa", 100),
          FieldDef::text("nmtpequipamento", 100), FieldDef::text("nucotacao", 15), FieldDef::text("nuitem", 10),
          FieldDef::of("cdordproducao", FieldType::Integer), FieldDef::of("qtitem", FieldType::Double),
          FieldDef::of("qtoperacao", FieldType::Double), FieldDef::of("qtduracao", FieldType::Double),
          FieldDef::of("qtdiferenca", FieldType::Double), FieldDef::numeric("vltotaloperacao", 4),
          FieldDef::numeric("vltotal", 4), FieldDef::numeric("vldiferenca", 4),
          FieldDef::of("dsobservacao", FieldType::TextBlob), FieldDef::of("dsobservacaointerna", FieldType::TextBlob)});
  db::Query q(persistence::session().confire());
  estoque::abrir(q, kPlanejado + sqlwhere + " order by itordproducaorecurso.nusequencia desc");
  // Read in descending sequence, each row goes before the one read before it.
  std::vector<std::vector<core::Value>> planejado;
  for (q.first(); !q.eof(); q.next()) {
    const core::Currency vl = q.field("vltotaloperacao").asCurrency();
    const double qt = q.field("qtoperacao").asDouble();
    // The values go in by position, in the order of the sixteen fields given to definir. Realised
    // figures start at zero and both differences start at the full plan, from which the merge
    // subtracts.
    planejado.push_back({q.field("nmcliente").value(), q.field("nmproduto").value(), q.field("nmempresa").value(),
                         q.field("nmtpequipamento").value(), q.field("nucotacao").value(),
                         core::Value(q.field("nuitem").asString()), q.field("cdordproducao").value(),
                         q.field("qtitem").value(), core::Value(qt), core::Value(0.0), core::Value(qt),
                         core::Value(vl), core::Value(core::Currency()), core::Value(vl),
                         q.field("dsobservacao").value(), q.field("dsobservacaointerna").value()});
  }
  for (auto it = planejado.rbegin(); it != planejado.rend(); ++it) m.appendValues(*it);

  estoque::abrir(q, kRealizado + sqlwhere + " group by tpequipamento.nmtpequipamento");
  const int realizados = q.recordCount();
  for (q.first(); !q.eof(); q.next()) {
    const std::string tipo = q.field("nmtpequipamento").asString();
    if (m.locate("nmtpequipamento", core::Value(tipo))) {
      m.edit();
    } else {
      std::vector<core::Value> ordem;
      m.first();
      // Saved while the cursor is on the first line, since append moves to a new one; an empty
      // table gives nulls.
      for (const char* c : kDadosOrdem101) ordem.push_back(m.isEmpty() ? core::Value() : m.field(c).value());
      // The one realised type takes the plan's line only when the plan has one line
      // (the order planned and worked on one equipment); with several planned types
      // it would rename whichever line came first and lose that type's plan.
      if (realizados == 1 && m.recordCount() == 1) {
        m.edit();
      } else {
        // Without a plan the planned figures and the differences start at zero, so 3 realised
        // hours end as a difference of -3.
        m.append();
        m.field("qtoperacao").setDouble(0);
        m.field("qtdiferenca").setDouble(0);
        m.field("vltotaloperacao").setCurrency({});
        m.field("vldiferenca").setCurrency({});
      }
      for (std::size_t i = 0; i < std::size(kDadosOrdem101); ++i) m.field(kDadosOrdem101[i]).setValue(ordem[i]);
      m.field("nmtpequipamento").setString(tipo);
    }
    const double horas = q.field("qtduracao").asDouble();
    const core::Currency valor = q.field("vltotal").asCurrency();
    m.field("qtduracao").setDouble(horas);
    m.field("vltotal").setCurrency(valor);
    // Plan minus realised: 10 hours planned and 12 worked give -2, so a negative figure means the
    // plan was exceeded.
    m.field("qtdiferenca").setDouble(m.field("qtdiferenca").asDouble() - horas);
    m.field("vldiferenca").setCurrency(m.field("vldiferenca").asCurrency() - valor);
    m.post();
  }
  m.first();
}

}  // namespace orvane::reports
