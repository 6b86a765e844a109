#include "persistence/model/firedacarraydml.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>

#include "core/text.h"
#include "platform/db/arraywrite.h"
#include "platform/db/errors.h"
#include "platform/db/sqltext.h"
#include "persistence/sessioncontext.h"

namespace orvane::persistence {

namespace db = platform::db;

namespace {

[[noreturn]] void bindError(const std::string& text) {
  throw db::DbError(db::DbErrorKind::Other, 0, "Gravação em lote: " + text);
}

bool contains(const std::vector<std::string>& names, std::string_view name) {
  return std::any_of(names.begin(), names.end(), [&](const std::string& n) { return core::equalsIgnoreCase(n, name); });
}

// Distinct parameter names of a statement in order of first appearance, as the
// prepared statement (and so the array writer) orders its values.
std::vector<std::string> paramOrder(std::string_view sql) {
  std::vector<std::string> names;
  for (const std::string& m : db::parseNamedParams(sql).markers)
    if (!contains(names, m)) names.push_back(m);
  return names;
}

// ------------------------------------------------------------ options by table

std::string counter(int, int) { return {}; }

std::function<std::string(int, int)> fixedText(std::string text) {
  return [text = std::move(text)](int, int) { return text; };
}

struct TableOptions {
  std::map<std::string, BatchOptions, std::less<>> insert, update, remove;
};

const TableOptions& tableOptions() {
  static const TableOptions t = [] {
    TableOptions t;
    // Insert, plain rule.
    for (const char* table : {"hcontaextrato", "baixacompetencia", "baixacaixa", "saidaxml", "baixabaixa",
                              "hindicadorfinanceiro", "autpagto", "tabelaibttax", "hcustomedio", "k235", "k230",
                              "k200", "itufp1a", "itlp1a", "itapuracao", "itapuf"})
      t.insert[table] = BatchOptions::plain();
    t.insert["duplicata"] = BatchOptions::plain().withProgress(fixedText("Adicionando ao banco Contas a Receber"));
    t.insert["hcontasaldo"] = BatchOptions::plain().withProgress([](int i, int n) {
      return "Inserindo registro " + std::to_string(i) + " de " + std::to_string(n) + " Tabela HContaSaldo";
    });
    // Insert, full rule with a progress window or an addition.
    t.insert["saida"] = BatchOptions().withProgress(fixedText("Adicionando ao banco Nota Fiscal"));
    t.insert["itsaida"] = BatchOptions().withProgress(fixedText("Adicionando ao banco Item da Nota Fiscal"));
    t.insert["itsaida"].emptyAsNull = {"nucclasstrib"};
    t.insert["solicitacao"] = BatchOptions().withProgress(counter);
    t.insert["extrato"].zeroAsNull = {"vldeposito", "vlpagamento"};
    // Every empty text of an order binds NULL: an empty memo would cost a blob
    // of its own per row, and the audit trigger escapes every text that is not
    // NULL.
    t.insert["pedido"].emptyAsNull = {"*"};
    t.insert["itpedido"].emptyAsNull = {"*"};

    // Update.
    for (const char* table : {"itpedidoapp", "pedidoapp", "tabelaibttax", "duplicata"})
      t.update[table] = BatchOptions::plain();
    for (const char* table : {"apontamento", "conta", "movbancario"})
      t.update[table] = BatchOptions().withProgress([](int i, int n) {
        return "Atualizando - registro " + std::to_string(i) + " de " + std::to_string(n);
      });
    t.update["saida"].asHeld = {"tpforncliente", "dsnaturezaoperacao"};
    t.update["pavo_pedidos"].fixed = FixedStatement::UpdatePavoPedidos;

    // Delete.
    t.remove["extrato"].fixed = FixedStatement::DeleteExtrato;
    return t;
  }();
  return t;
}

// ------------------------------------------------------------ fixed statements

FixedParam member(std::string name, FixedType type, bool nullWhenZero = false) {
  std::string source = core::lowerAscii(name);
  return {std::move(name), FixedSource::Member, std::move(source), type, nullWhenZero};
}
FixedParam companyMember(std::string name) { return {std::move(name), FixedSource::SessionCompany, {}, FixedType::Int64, false}; }
FixedParam always_null(std::string name, FixedType type) {
  return {std::move(name), FixedSource::Null, {}, type, false};
}

const std::vector<FixedStatementDef>& fixedTable() {
  using F = FixedStatement;
  using T = FixedType;
  static const std::vector<FixedStatementDef> table = {
      {F::DeleteExtrato, "Delete", "DELETE FROM EXTRATO WHERE CDEMPRESA=:CDEMPRESA AND CDEXTRATO=:CDEXTRATO",
       {member("CDEMPRESA", T::Int64), member("CDEXTRATO", T::Integer)}},
      {F::UpdateSaldoArrayDML, "UpdateSaldoArrayDML",
       "UPDATE EXTRATO SET VLSALDO=:VLSALDO WHERE CDEMPRESA=:CDEMPRESA AND CDEXTRATO=:CDEXTRATO",
       {member("CDEMPRESA", T::Int64), member("CDEXTRATO", T::Integer), member("VLSALDO", T::Currency)}},
      {F::updateBoconciliadoArrayDML, "updateBoconciliadoArrayDML",
       "update movbancario set boconciliado=:boconciliado,cdextrato=:cdextrato1 where cdempresa=:cdempresa and "
       "cdextrato=:cdextrato",
       {member("cdempresa", T::Int64), member("cdextrato", T::Integer), always_null("cdextrato1", T::Integer),
        member("boconciliado", T::Text)}},
      {F::updateSaldoConta, "updateSaldoConta",
       "update movbancario set vllancamento=:vllancamento,vldeposito=:vldeposito,vlpagamento=:vlpagamento,"
       "vlsaldo=:vlsaldo where cdempresa=:cdempresa and cdmovbancario=:cdmovbancario",
       {member("cdempresa", T::Int64), member("cdmovbancario", T::Integer), member("vllancamento", T::Currency),
        member("vldeposito", T::Currency, true), member("vlpagamento", T::Currency, true),
        member("vlsaldo", T::Currency)}},
      {F::InsertHCustoMedio, "InsertHCustoMedio",
       "INSERT INTO HCUSTOMEDIO(CDPRODUTO,DTHISTORICO,CDEMPRESA,VLCUSTOMEDIO,QTESTOQUE,VLSALDOVALOR)VALUES(:CDPRODUTO,"
       ":DTHISTORICO,:CDEMPRESA,:VLCUSTOMEDIO,:QTESTOQUE,:VLSALDOVALOR)",
       {member("cdproduto", T::Integer), member("dthistorico", T::DateTime), companyMember("cdempresa"),
        member("vlcustomedio", T::Currency), member("qtestoque", T::Double), member("vlsaldovalor", T::Currency)}},
      {F::updateItEntrada, "updateItEntrada",
       "UPDATE ITENTRADA SET VLCUSTOMEDIO=:VLCUSTOMEDIO,VLSALDOVALOR=:VLSALDOVALOR WHERE CDEMPRESA=:CDEMPRESA AND "
       "CDITENTRADA=:CDITENTRADA",
       {member("cditentrada", T::Integer), member("cdempresa", T::Int64), member("vlcustomedio", T::Currency),
        member("vlsaldovalor", T::Currency)}},
      {F::updateItMovto, "updateItMovto",
       "UPDATE itmovto SET VLUNITARIO=:VLUNITARIO,VLTOTAL=:VLTOTAL,vlcustomedio=:vlcustomedio,"
       "VLSALDOVALOR=:VLSALDOVALOR WHERE CDEMPRESA=:CDEMPRESA AND CDitmovto=:CDitmovto",
       {member("cditmovto", T::Integer), member("cdempresa", T::Int64), member("vlunitario", T::Currency),
        member("vltotal", T::Currency), member("vlcustomedio", T::Currency), member("vlsaldovalor", T::Currency)}},
      {F::updateItSaida, "updateItSaida",
       "UPDATE itsaida SET VLCUSTOMEDIO=:VLCUSTOMEDIO,VLSALDOVALOR=:VLSALDOVALOR WHERE CDEMPRESA=:CDEMPRESA AND "
       "CDitsaida=:CDitsaida",
       {member("cditsaida", T::Integer), member("cdempresa", T::Int64), member("vlcustomedio", T::Currency),
        member("vlsaldovalor", T::Currency)}},
      {F::UpdateItEntradaLote, "UpdateItEntradaLote",
       "UPDATE ITENTRADA SET CDITLOTE=:CDITLOTE WHERE CDEMPRESA=:CDEMPRESA AND CDITENTRADA=:CDITENTRADA",
       {member("cditentrada", T::Integer), member("cdempresa", T::Int64), member("cditlote", T::Integer, true)}},
      {F::UpdateItLoteEntrada, "UpdateItLoteEntrada",
       "UPDATE ITLOTEENTRADA SET CDITLOTE=:CDITLOTE WHERE CDEMPRESA=:CDEMPRESA AND CDITLOTEENTRADA=:CDITLOTEENTRADA",
       {member("cditloteentrada", T::Integer), member("cditlote", T::Integer, true), companyMember("cdempresa")}},
      {F::UpdateDsespecie, "UpdateDsespecie",
       "update entrada set dsespecie=:dsespecie where cdempresa=:cdempresa and cdentrada=:cdentrada",
       {member("cdempresa", T::Int64), member("cdentrada", T::Integer), member("dsespecie", T::Text)}},
      {F::UpdateProdutoPrincipal, "UpdateProdutoPrincipal",
       "update pedido set cdproduto=:cdproduto,cddigitado=:cddigitado where cdempresa=:cdempresa and "
       "cdpedido=:cdpedido",
       {member("cdproduto", T::Integer), member("cddigitado", T::Text), member("cdpedido", T::Integer),
        companyMember("cdempresa")}},
      {F::UpdateNuCotacaoOrcamento, "UpdateNuCotacaoOrcamento",
       "update pedido set nucotacaoorcamento=:nucotacaoorcamento where cdempresa=:cdempresa and "
       "cdpedido=:cdpedido",
       {member("nucotacaoorcamento", T::Text), member("cdpedido", T::Integer), companyMember("cdempresa")}},
      {F::Updateqtproducao, "Updateqtproducao",
       "UPDATE ORDPRODUCAO SET QTPRODUCAO=:QTPRODUCAO WHERE CDEMPRESA=:CDEMPRESA AND CDORDPRODUCAO=:CDORDPRODUCAO",
       {member("cdordproducao", T::Integer), member("qtproducao", T::Double), member("cdempresa", T::Int64)}},
      {F::UpdatePavoPedidos, "update",
       "UPDATE PAVO_PEDIDOS SET IMPORTADO=:IMPORTADO WHERE CODIGO_PEDIDO=:CODIGO_PEDIDO",
       {member("CODIGO_PEDIDO", T::Integer), member("IMPORTADO", T::Integer)}},
  };
  return table;
}

// A value converted to the type a fixed parameter is bound as; an empty date
// is NULL.
core::Value typed(const core::Value& v, FixedType type, bool nullWhenZero) {
  if (core::isNull(v)) return v;
  switch (type) {
    case FixedType::Integer: {
      std::int32_t x = 0;
      detail::assignValue(x, v);
      if (nullWhenZero && x == 0) return core::Null{};
      return x;
    }
    case FixedType::Int64: {
      std::int64_t x = 0;
      detail::assignValue(x, v);
      if (nullWhenZero && x == 0) return core::Null{};
      return x;
    }
    case FixedType::Currency: {
      core::Currency x;
      detail::assignValue(x, v);
      if (nullWhenZero && x.isZero()) return core::Null{};
      return x;
    }
    case FixedType::Double: {
      double x = 0;
      detail::assignValue(x, v);
      if (nullWhenZero && x == 0) return core::Null{};
      return x;
    }
    case FixedType::DateTime: {
      core::DateTime x;
      detail::assignValue(x, v);
      if (x.isEmpty()) return core::Null{};
      return x;
    }
    case FixedType::Text: {
      if (auto* s = std::get_if<std::string>(&v)) {
        if (nullWhenZero && s->empty()) return core::Null{};
        return *s;  // unchanged, not trimmed
      }
      std::string x;
      detail::assignValue(x, v);
      if (nullWhenZero && x.empty()) return core::Null{};
      return x;
    }
  }
  return v;
}

// The value of a parameter that reads no member.
core::Value unsourced(const FixedParam& p, std::int64_t cdempresa) {
  if (p.from == FixedSource::SessionCompany) return core::Value(cdempresa);
  return core::Value(core::Null{});
}

// The parameters of a fixed statement in the order its values are bound.
std::vector<const FixedParam*> boundParams(const FixedStatementDef& def) {
  std::vector<const FixedParam*> out;
  for (const std::string& name : paramOrder(def.sql)) {
    auto it = std::find_if(def.params.begin(), def.params.end(),
                           [&](const FixedParam& p) { return core::equalsIgnoreCase(p.name, name); });
    if (it == def.params.end()) bindError("o parâmetro " + name + " de " + def.member + " não tem origem.");
    out.push_back(&*it);
  }
  return out;
}

// ------------------------------------------------------------ generic binding

// How one parameter of a generic statement takes its value from a column.
enum class Bind { Rule, RuleKeepZero, AsHeld };
struct ParamBinding {
  const Column* column = nullptr;
  Bind bind = Bind::Rule;
  bool zeroAsNull = false;
  bool emptyAsNull = false;
};

// The columns of one record class that fill the statement's parameters.
struct ClassBinding {
  const RecordMeta* meta = nullptr;
  std::vector<ParamBinding> params;
  std::vector<const Column*> textKeys;  // text key columns: an empty one has no key condition
};

bool persisted(const Column& c) { return !c.has(Ignore); }

// The columns a statement binds for an operation, in the record's column order.
bool bound(BatchOperation op, const Column& c) {
  if (!persisted(c)) return false;
  return op != BatchOperation::Delete || c.has(Pk);
}

ClassBinding bindingFor(const RecordMeta& meta, BatchOperation op, const std::vector<std::string>& names,
                        const BatchOptions& o) {
  ClassBinding b;
  b.meta = &meta;
  for (const std::string& name : names) {
    const Column* c = nullptr;
    for (const Column* k : meta.columns())
      if (bound(op, *k) && core::equalsIgnoreCase(k->name(), name)) {
        c = k;
        break;
      }
    if (!c) bindError("o registro da tabela " + meta.table() + " não tem a coluna " + name + ".");
    ParamBinding p;
    p.column = c;
    if (op == BatchOperation::Delete || contains(o.asHeld, c->name())) p.bind = Bind::AsHeld;
    else if (o.rule == BatchRule::Full && c->has(FK) && core::equalsIgnoreCase(c->name(), "cdorigem"))
      p.bind = Bind::RuleKeepZero;
    p.zeroAsNull = contains(o.zeroAsNull, c->name());
    p.emptyAsNull = contains(o.emptyAsNull, c->name()) || contains(o.emptyAsNull, "*");
    b.params.push_back(p);
  }
  // A record of a descendant class with columns the statement does not have.
  for (const Column* k : meta.columns())
    if (bound(op, *k) && !contains(names, k->name()))
      bindError("a coluna " + k->name() + " do registro da tabela " + meta.table() +
                " não tem parâmetro na instrução.");
  if (op != BatchOperation::Insert)
    for (const Column* k : meta.columns())
      if (persisted(*k) && k->has(Pk) && k->kind() == ColumnKind::String) b.textKeys.push_back(k);
  return b;
}

core::Value ruleValue(const TPersistentObject& r, const ParamBinding& p) {
  const Column& c = *p.column;
  core::Value v = c.get(r);
  if (p.bind != Bind::AsHeld) {
    bool zero = c.isZero(r);
    if (c.has(FK)) {
      // A foreign key holding 0 (or the text "0") or an empty text refers to nothing.
      bool keep = p.bind == Bind::RuleKeepZero && c.kind() != ColumnKind::String;
      if (zero && !keep) return core::Null{};
      if (auto* s = std::get_if<std::string>(&v); s && *s == "0" && p.bind != Bind::RuleKeepZero)
        return core::Null{};
    }
    if ((c.kind() == ColumnKind::Date || c.kind() == ColumnKind::DateTime) && zero) return core::Null{};
  }
  if (p.zeroAsNull && c.kind() != ColumnKind::String && c.isZero(r)) return core::Null{};
  if (p.emptyAsNull && c.kind() == ColumnKind::String && c.isZero(r)) return core::Null{};
  return v;
}

// The statement text of a generic write, from the first record's class.
std::string statementFor(BatchOperation op, const TPersistentObject& first) {
  std::string sql;
  switch (op) {
    case BatchOperation::Insert: sql = first.SQLInsert(); break;
    case BatchOperation::Update: sql = first.SQLUpdate(); break;
    case BatchOperation::Delete:
      sql = first.SQLDelete();
      if (!sql.empty()) sql.pop_back();  // the closing semicolon
      break;
  }
  if (sql.empty()) bindError("o registro da tabela " + first.tableName() + " não tem chave.");
  return sql;
}

// From this many rows on, an insert leaves out the columns that bind NULL in
// every row and writes the zeros and empty texts that every row binds as
// constants of its statement: fewer parameters a row (the engine's work per
// row grows with them), more rows to a round trip.
constexpr std::size_t kRowsToNarrow = 50;

// What an insert of many rows needs to know of a column of its table.
struct TableColumn {
  bool hasDefault = false;  // a default of the column or of its domain, or an identity
  enum class Kind { Other, Number, Text } kind = Kind::Other;
};

std::unordered_map<std::string, TableColumn> tableColumns(db::Transaction& tr, const std::string& table) {
  std::unordered_map<std::string, TableColumn> out;
  db::Statement st(tr,
                   "select trim(rf.rdb$field_name), iif(rf.rdb$default_source is not null or f.rdb$default_source "
                   "is not null or rf.rdb$identity_type is not null, 1, 0), f.rdb$field_type from "
                   "rdb$relation_fields rf inner join rdb$fields f on f.rdb$field_name=rf.rdb$field_source where "
                   "rf.rdb$relation_name=:t and f.rdb$computed_blr is null");
  st.set("t", core::upperAscii(table));
  st.execute();
  while (st.fetch()) {
    TableColumn c;
    c.hasDefault = st.asInt64(1) != 0;
    switch (st.asInt64(2)) {
      case 7: case 8: case 10: case 16: case 27: c.kind = TableColumn::Kind::Number; break;  // integers, numerics, floats
      case 14: case 37: c.kind = TableColumn::Kind::Text; break;                              // CHAR, VARCHAR
      default: break;
    }
    out.emplace(core::lowerAscii(st.asString(0)), c);
  }
  st.closeCursor();
  return out;
}

// The constant an insert writes in place of a parameter that holds this value
// in every row, when the value is the zero of the column's kind: the number 0
// or the empty text. The column stores what binding the value stores; nothing
// of the rows' data enters the statement's text. Empty otherwise.
std::string zeroConstant(const core::Value& v, TableColumn::Kind kind) {
  switch (kind) {
    case TableColumn::Kind::Number:
      if (auto* x = std::get_if<std::int32_t>(&v); x && *x == 0) return "0";
      if (auto* x = std::get_if<std::int64_t>(&v); x && *x == 0) return "0";
      if (auto* x = std::get_if<core::Currency>(&v); x && x->isZero()) return "0";
      if (auto* x = std::get_if<double>(&v); x && *x == 0 && !std::signbit(*x)) return "0";
      return {};
    case TableColumn::Kind::Text:
      if (auto* x = std::get_if<std::string>(&v); x && x->empty()) return "''";
      return {};
    case TableColumn::Kind::Other: return {};
  }
  return {};
}

// How a long insert takes each of its columns.
enum class Use { Param, Drop, Constant };

// An insert of many rows without the columns that are NULL in all of them and
// have no default (leaving those out stores the same NULL), and with the zeros
// and empty texts all of them bind written as constants. `common` holds, for
// each parameter, the value every row binds, when they all bind the same.
// Gives how each parameter is taken, the statement and its parameters.
std::vector<Use> narrowInsert(db::Transaction& tr, const std::string& table, std::vector<std::string>& names,
                              const std::vector<std::optional<core::Value>>& common, std::string& sql) {
  std::vector<Use> use(names.size(), Use::Param);
  std::vector<std::string> constants(names.size());
  const auto columns = tableColumns(tr, table);
  bool narrower = false;
  for (std::size_t p = 0; p < names.size(); ++p) {
    if (!common[p]) continue;
    const core::Value& v = *common[p];
    auto c = columns.find(core::lowerAscii(names[p]));
    if (c == columns.end()) continue;
    if (core::isNull(v)) {
      if (!c->second.hasDefault) use[p] = Use::Drop;
    } else if (std::string k = zeroConstant(v, c->second.kind); !k.empty()) {
      use[p] = Use::Constant;
      constants[p] = std::move(k);
    }
    narrower = narrower || use[p] != Use::Param;
  }
  std::vector<std::string> kept;
  std::string cols, vals;
  for (std::size_t p = 0; p < names.size(); ++p) {
    if (use[p] == Use::Drop) continue;
    cols += (cols.empty() ? "" : ",") + names[p];
    vals += vals.empty() ? "" : ",";
    if (use[p] == Use::Constant) {
      vals += constants[p];
    } else {
      vals += ":" + names[p];
      kept.push_back(names[p]);
    }
  }
  if (!narrower || cols.empty()) return std::vector<Use>(names.size(), Use::Param);
  sql = "INSERT INTO " + table + "(" + cols + ")values(" + vals + ")";
  names = std::move(kept);
  return use;
}

// The bound rows, in the caller's transaction or in one of their own.
void send(db::Transaction* transaction, const std::string& sql, const std::vector<std::vector<core::Value>>& rows) {
  if (transaction)
    db::ArrayWriter(*transaction, sql).execute(rows);
  else
    db::executeArray(session().confire(), sql, rows);
}

}  // namespace

BatchOptions batchOptionsFor(BatchOperation operation, std::string_view table) {
  const TableOptions& t = tableOptions();
  const auto& m = operation == BatchOperation::Insert   ? t.insert
                  : operation == BatchOperation::Update ? t.update
                                                        : t.remove;
  auto it = m.find(core::lowerAscii(table));
  return it == m.end() ? BatchOptions() : it->second;
}

const std::vector<FixedStatementDef>& fixedStatements() { return fixedTable(); }

const FixedStatementDef& fixedStatement(FixedStatement id) {
  for (const FixedStatementDef& d : fixedTable())
    if (d.id == id) return d;
  bindError("instrução fixa desconhecida.");
}

bool TModelFiredacArrayDML::write(BatchOperation operation, const Records& records, const BatchOptions& options,
                                  db::Transaction* transaction) {
  if (records.count == 0) return false;
  if (options.fixed) return runFixed(*options.fixed, records, transaction);

  const TPersistentObject& first = records.at(0);
  std::string sql = statementFor(operation, first);
  std::vector<std::string> names = paramOrder(sql);
  const int n = static_cast<int>(records.count);

  std::unique_ptr<core::Progress> progress;
  if (options.progress) {
    progress = session().interaction().startProgress("Gravando registros", 1);
    progress->setMax(0, n);
  }

  std::deque<ClassBinding> classes;  // stays where it is as classes are added
  classes.push_back(bindingFor(first.meta(), operation, names, options));
  std::vector<const ClassBinding*> bindings(records.count);
  for (std::size_t i = 0; i < records.count; ++i) {
    const TPersistentObject& r = records.at(i);
    if (progress)
      progress->step(0, options.progressText ? options.progressText(static_cast<int>(i) + 1, n) : std::string());
    const ClassBinding* b = &classes.front();
    if (b->meta != &r.meta()) {
      auto it = std::find_if(classes.begin(), classes.end(), [&](const ClassBinding& c) { return c.meta == &r.meta(); });
      if (it == classes.end()) {
        classes.push_back(bindingFor(r.meta(), operation, names, options));
        it = classes.end() - 1;
      }
      b = &*it;
    }
    for (const Column* k : b->textKeys)
      if (k->isZero(r)) bindError("o registro " + std::to_string(i + 1) + " da tabela " + r.tableName() + " não tem chave.");
    bindings[i] = b;
  }
  auto value = [&](std::size_t i, std::size_t p) { return ruleValue(records.at(i), bindings[i]->params[p]); };

  // A long insert looks first for the values all its rows share, and binds
  // only the parameters left.
  std::vector<Use> use(names.size(), Use::Param);
  std::unique_ptr<db::Transaction> own;
  const bool narrow = operation == BatchOperation::Insert && records.count >= kRowsToNarrow;
  if (narrow) {
    std::vector<std::optional<core::Value>> common(names.size());
    // Record by record (each is read once, while in the cache), over the
    // parameters still shared. Records of the first one's class compare
    // their members (equal members bind equal values); others compare the
    // values they bind.
    const TPersistentObject& r0 = records.at(0);
    std::vector<core::Value> first0(names.size());
    std::vector<std::size_t> shared(names.size());
    for (std::size_t p = 0; p < names.size(); ++p) {
      first0[p] = value(0, p);
      shared[p] = p;
    }
    for (std::size_t i = 1; i < records.count && !shared.empty(); ++i) {
      const TPersistentObject& r = records.at(i);
      const bool sameClass = bindings[i] == bindings[0];
      std::size_t kept = 0;
      for (std::size_t p : shared)
        if (sameClass ? bindings[0]->params[p].column->equal(r, r0) : value(i, p) == first0[p]) shared[kept++] = p;
      shared.resize(kept);
    }
    for (std::size_t p : shared) common[p] = std::move(first0[p]);
    if (!transaction) own = std::make_unique<db::Transaction>(session().confire());
    use = narrowInsert(transaction ? *transaction : *own, first.tableName(), names, common, sql);
  }
  std::vector<std::vector<core::Value>> rows(records.count);
  for (std::size_t i = 0; i < records.count; ++i) {
    std::vector<core::Value>& row = rows[i];
    row.reserve(names.size());
    for (std::size_t p = 0; p < use.size(); ++p)
      if (use[p] == Use::Param) row.push_back(value(i, p));
  }
  if (own) {
    db::ArrayWriter(*own, sql).execute(rows);
    own->commit();
    return true;
  }
  send(transaction, sql, rows);
  return true;
}

std::vector<TModelFiredacArrayDML::ChangedRows> TModelFiredacArrayDML::changedRows(const Records& records,
                                                                                   const Records& before,
                                                                                   const BatchOptions& options) {
  std::vector<ChangedRows> out;
  if (records.count == 0) return out;
  if (options.fixed) bindError("a tabela " + records.at(0).tableName() + " é gravada por uma instrução fixa.");

  // The binding of each record class, over every column of its whole-row update.
  struct Klass {
    ClassBinding binding;
    std::string table;
    std::vector<std::size_t> keys;  // key parameters, in the order of the key condition
  };
  std::deque<Klass> classes;  // stays where it is as classes are added
  auto klassOf = [&](const TPersistentObject& r) -> const Klass& {
    for (const Klass& k : classes)
      if (k.binding.meta == &r.meta()) return k;
    Klass k;
    const std::string sql = statementFor(BatchOperation::Update, r);
    k.binding = bindingFor(r.meta(), BatchOperation::Update, paramOrder(sql), options);
    k.table = r.tableName();
    for (const Column* c : r.meta().columns())
      if (persisted(*c) && c->has(Pk))
        for (std::size_t p = 0; p < k.binding.params.size(); ++p)
          if (k.binding.params[p].column == c) k.keys.push_back(p);
    classes.push_back(std::move(k));
    return classes.back();
  };
  auto keyText = [](const TPersistentObject& r) {
    std::string key;
    for (const Column* c : r.meta().columns())
      if (persisted(*c) && c->has(Pk)) key += TPersistentObject::Literal(c->get(r)) + '\x1f';
    return key;
  };

  std::unordered_map<std::string, std::size_t> lidos;
  for (std::size_t i = 0; i < before.count; ++i) lidos.emplace(keyText(before.at(i)), i);

  // Statements by the class and the set of columns they set.
  std::map<std::pair<const RecordMeta*, std::vector<bool>>, std::size_t> grupos;
  std::vector<std::vector<std::size_t>> ordem;  // parameters of each statement, in the order they are bound
  for (std::size_t i = 0; i < records.count; ++i) {
    const TPersistentObject& r = records.at(i);
    const Klass& k = klassOf(r);
    const ClassBinding& b = k.binding;
    for (const Column* c : b.textKeys)
      if (c->isZero(r)) bindError("o registro " + std::to_string(i + 1) + " da tabela " + r.tableName() + " não tem chave.");
    std::vector<bool> muda(b.params.size(), true);
    auto achado = lidos.find(keyText(r));
    if (achado != lidos.end() && &before.at(achado->second).meta() == &r.meta()) {
      const TPersistentObject& antes = before.at(achado->second);
      bool algum = false;
      // Equal members bind equal values; only members that differ are
      // compared by the values they bind.
      for (std::size_t p = 0; p < b.params.size(); ++p) {
        const ParamBinding& q = b.params[p];
        muda[p] = !q.column->has(Pk) && !q.column->equal(antes, r) && !(ruleValue(antes, q) == ruleValue(r, q));
        algum = algum || muda[p];
      }
      if (!algum) continue;
    }
    for (std::size_t p : k.keys) muda[p] = false;

    auto [g, novo] = grupos.try_emplace({b.meta, muda}, out.size());
    if (novo) {
      std::string set;
      std::vector<std::size_t> params;
      for (std::size_t p = 0; p < b.params.size(); ++p)
        if (muda[p]) {
          set += (set.empty() ? "" : ",") + b.params[p].column->name() + "=:" + b.params[p].column->name();
          params.push_back(p);
        }
      std::string where;
      for (std::size_t p : k.keys) {
        where += (where.empty() ? " WHERE " : " AND ") + b.params[p].column->name() + "=:" +
                 b.params[p].column->name();
        params.push_back(p);
      }
      out.push_back({"UPDATE " + k.table + " SET " + set + where, {}});
      ordem.push_back(std::move(params));
    }
    std::vector<core::Value>& linha = out[g->second].rows.emplace_back();
    linha.reserve(ordem[g->second].size());
    for (std::size_t p : ordem[g->second]) linha.push_back(ruleValue(r, b.params[p]));
  }
  return out;
}

std::size_t TModelFiredacArrayDML::updateChanged(db::Transaction& transaction, const Records& records,
                                                 const Records& before, const BatchOptions& options) {
  std::size_t n = 0;
  for (const ChangedRows& c : changedRows(records, before, options)) {
    db::ArrayWriter(transaction, c.sql).execute(c.rows);
    n += c.rows.size();
  }
  return n;
}

bool TModelFiredacArrayDML::runFixed(FixedStatement id, const Records& records, db::Transaction* transaction) {
  if (records.count == 0) return false;
  const FixedStatementDef& def = fixedStatement(id);
  const std::vector<const FixedParam*> params = boundParams(def);
  const RecordMeta* meta = nullptr;
  std::vector<const Column*> columns(params.size());
  std::vector<std::vector<core::Value>> rows(records.count);
  const std::int64_t cdempresa = session().cdempresa();
  for (std::size_t i = 0; i < records.count; ++i) {
    const TPersistentObject& r = records.at(i);
    if (meta != &r.meta()) {
      meta = &r.meta();
      for (std::size_t k = 0; k < params.size(); ++k) {
        columns[k] = nullptr;
        if (params[k]->from != FixedSource::Member) continue;
        columns[k] = meta->find(params[k]->source);
        if (!columns[k] || columns[k]->has(Ignore))
          bindError("o registro da tabela " + meta->table() + " não tem a coluna " + params[k]->source + ".");
      }
    }
    std::vector<core::Value>& row = rows[i];
    row.reserve(params.size());
    for (std::size_t k = 0; k < params.size(); ++k) {
      const FixedParam& p = *params[k];
      row.push_back(p.from == FixedSource::Member ? typed(columns[k]->get(r), p.type, p.nullWhenZero)
                                                  : unsourced(p, cdempresa));
    }
  }
  send(transaction, def.sql, rows);
  return true;
}

bool TModelFiredacArrayDML::runFixed(FixedStatement id, db::Dataset& ds, db::Transaction* transaction) {
  if (!ds.active() || ds.isEmpty()) return false;
  const FixedStatementDef& def = fixedStatement(id);
  const std::vector<const FixedParam*> params = boundParams(def);
  std::vector<int> fields(params.size(), -1);
  for (std::size_t k = 0; k < params.size(); ++k) {
    if (params[k]->from != FixedSource::Member) continue;
    fields[k] = ds.fieldIndex(params[k]->source);
    if (fields[k] < 0) throw db::FieldNotFound(params[k]->source, ds.name);
  }
  const std::int64_t cdempresa = session().cdempresa();
  std::vector<std::vector<core::Value>> rows;
  rows.reserve(static_cast<std::size_t>(ds.recordCount()));
  for (ds.first(); !ds.eof(); ds.next()) {
    std::vector<core::Value>& row = rows.emplace_back();
    row.reserve(params.size());
    for (std::size_t k = 0; k < params.size(); ++k) {
      const FixedParam& p = *params[k];
      row.push_back(p.from == FixedSource::Member ? typed(ds.field(fields[k]).value(), p.type, p.nullWhenZero)
                                                  : unsourced(p, cdempresa));
    }
  }
  if (rows.empty()) return false;
  send(transaction, def.sql, rows);
  return true;
}

bool TModelFiredacArrayDML::InsertHCustoMedio(db::Dataset& amtb, db::Transaction* transaction) {
  return runFixed(FixedStatement::InsertHCustoMedio, amtb, transaction);
}

}  // namespace orvane::persistence
