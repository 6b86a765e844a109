/*
 * Turns the rows of a sales query, one per key and customer type, into one line per key with the
 * types side by side. The three public methods differ only in the key columns and the goal query
 * they hand to `agruparPorTipo`, which collects everything in a sorted map, redefines the memory
 * table and writes the lines back. The session supplies the connection and the company.
 */
#include "reports/sales/impressao/report251.h"

#include <map>
#include <string>
#include <vector>

#include "core/currency.h"
#include "core/text.h"
#include "persistence/classe/query.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "reports/stock/impressao/estoque_comum.h"

namespace orvane::reports {

namespace db = platform::db;
using db::FieldDef;
using db::FieldType;

namespace {

// Sets the number of value columns and of name columns alike, so changing it changes the table the
// report layout reads.
constexpr int kTiposCliente = 5;

struct LinhaTipo {
  std::vector<std::string> chave;
  double qtitem = 0;
  core::Currency vltotal, vlmeta, vldiferenca;
  core::Currency valores[kTiposCliente];
  bool meta = false;
};

// `k` counts from zero and the column names from one: `k` = 0 gives "vltotal01", `k` = 9 would
// give "vltotal10".
std::string colunaTipo(const char* base, int k) { return base + std::string(k < 9 ? "0" : "") + std::to_string(k + 1); }

// Groups the memory table's rows by `chaves`, adds the goals of `metas`
// (a query of the name and its summed goal) when given, and writes the
// lines back into the memory table in the order of the key.
void agruparPorTipo(persistence::TDataClient& mtb, const std::vector<std::string>& chaves, const std::string& metas,
             core::Date dti, core::Date dtf) {
  db::Dataset& m = mtb.m;
  std::vector<std::string> tipos;
  {
    db::Query q(persistence::session().confire());
    q.setSql("select nmtpcliente from tpcliente where cdempresa=:e order by cdtpcliente");
    q.setParam("e", persistence::session().cdempresa());
    q.open();
    // The type's position in this list is its column number, so the order by code keeps columns
    // stable between runs.
    for (; !q.eof() && tipos.size() < kTiposCliente; q.next()) tipos.push_back(q.field("nmtpcliente").asString());
  }
  std::map<std::vector<std::string>, LinhaTipo> linhas;
  // An inactive table only means no sales; the goals below can still produce lines.
  if (m.active()) {
    for (m.first(); !m.eof(); m.next()) {
      std::vector<std::string> chave;
      for (const std::string& c : chaves) chave.push_back(m.field(c).asString());
      LinhaTipo& l = linhas[chave];
      l.chave = chave;
      // The line's quantity is what its rows sold together, as its total is: the
      // last row's alone would show one customer type's quantity beside all types' value.
      l.qtitem += m.field("qtitem").asDouble();
      const core::Currency v = m.field("vltotal").asCurrency();
      l.vltotal += v;
      const std::string tipo = m.field("nmtpcliente").asString();
      // Types match by name. A sale of a type outside the list counts in `vltotal` alone, so the
      // five columns may add up to less than the total.
      for (std::size_t k = 0; k < tipos.size(); ++k)
        if (tipo == tipos[k]) l.valores[k] += v;
    }
  }
  if (!metas.empty()) {
    db::Query q(persistence::session().confire());
    q.setSql(metas);
    q.setParam("e", persistence::session().cdempresa());
    q.setParam("i", dti);
    q.setParam("f", dtf);
    q.open();
    for (; !q.eof(); q.next()) {
      // The goal query gives a single name, so goals work only with a one-column key. A name with
      // a goal but no sales gets a new line here. A goal of 1000 against sales of 700 leaves 300;
      // sales of 1200 leave -200.
      LinhaTipo& l = linhas[{q.field(0).asString()}];
      l.chave = {q.field(0).asString()};
      l.meta = true;
      l.vlmeta = q.field(1).asCurrency();
      l.vldiferenca = l.vlmeta - l.vltotal;
    }
  }
  std::vector<FieldDef> campos;
  // The values below are appended by position, so this column order and the order of the pushes
  // must change together. With goals and one key there are 15 columns; report 259, with two keys
  // and no goals, has 14.
  if (!metas.empty()) campos.insert(campos.end(), {FieldDef::numeric("vlmeta", 4), FieldDef::numeric("vldiferenca", 4)});
  campos.push_back(FieldDef::numeric("vltotal", 4));
  for (int k = 0; k < kTiposCliente; ++k) campos.push_back(FieldDef::numeric(colunaTipo("vltotal", k), 4));
  campos.push_back(FieldDef::of("qtitem", FieldType::Double));
  for (const std::string& c : chaves) campos.push_back(FieldDef::text(c, 100));
  for (int k = 0; k < kTiposCliente; ++k) campos.push_back(FieldDef::text(colunaTipo("nmtpcliente", k), 100));
  estoque::definir(m, campos);
  for (const auto& [chave, l] : linhas) {
    std::vector<core::Value> v;
    if (!metas.empty()) v.insert(v.end(), {l.vlmeta, l.vldiferenca});
    v.push_back(l.vltotal);
    for (int k = 0; k < kTiposCliente; ++k) v.push_back(l.valores[k]);
    v.push_back(l.qtitem);
    for (const std::string& c : l.chave) v.push_back(c);
    for (int k = 0; k < kTiposCliente; ++k) v.push_back(k < static_cast<int>(tipos.size()) ? tipos[k] : std::string());
    m.appendValues(v);
  }
  m.first();
}

}  // namespace

void TReport251::Impressao(persistence::TDataClient& mtb, core::Date dtf, core::Date dti) {
  agruparPorTipo(mtb, {"nmrepresentante"},
          "select r.nmrepresentante, sum(m.vlmeta) from representante r join representantemeta m on "
          "m.cdempresa=r.cdempresa and m.cdrepresentante=r.cdrepresentante where r.cdempresa=:e and m.dtmeta "
          "between :i and :f group by r.nmrepresentante",
          dti, dtf);
}

void TReport259::Impressao(persistence::TDataClient& mtb) {
  // The empty goal text drops both goal columns and leaves the empty dates unused.
  agruparPorTipo(mtb, {"nmrepresentante", "nmfornecedor"}, {}, {}, {});
}

void TReport260::Impressao(persistence::TDataClient& mtb, core::Date dtf, core::Date dti) {
  agruparPorTipo(mtb, {"nmfornecedor"},
          "select f.nmfornecedor, sum(m.vlmeta) from fornecedor f join fornecedormeta m on m.cdempresa=f.cdempresa "
          "and m.cdfornecedor=f.cdfornecedor where f.cdempresa=:e and m.dtmeta between :i and :f group by "
          "f.nmfornecedor",
          dti, dtf);
}

}  // namespace orvane::reports
