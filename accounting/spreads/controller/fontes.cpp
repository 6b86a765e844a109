/*
 * Reads the accounting sources from the database and turns them into structures that a run can
 * look up by code. The loaders pass their SQL to one helper, which executes it and hands each row
 * to a callback through a reader that finds columns by name. Sub-selects supplied by the caller
 * say which codes are wanted, and are wrapped into a derived table that drives the joins. Nulls
 * become zero or empty text on the way in, so the code that uses the structures tests for those
 * instead of null. A few functions without database access then break documents into parts and
 * compose history texts.
 */
#include "accounting/spreads/controller/fontes.h"

#include <functional>

#include "core/text.h"
#include "core/value.h"

namespace orvane::accounting::regime {

namespace db = platform::db;
using core::Currency;

namespace {

// The columns of a statement's rows by name.
class Linha {
 public:
  // Keeps a reference to the statement and reads its current row, so it must not outlive the
  // statement.
  explicit Linha(db::Statement& st) : st_(st) {}
  // Null reads as 0, which is why a code of 0 means "none" in the structures filled from here.
  std::int64_t i64(const char* c) const {
    const int k = indice(c);
    return st_.isNull(k) ? 0 : st_.asInt64(k);
  }
  // Narrows without a check; codes read this way must fit in 32 bits.
  std::int32_t i32(const char* c) const { return static_cast<std::int32_t>(i64(c)); }
  // Blanks are trimmed so that padded columns still match in comparisons such as the "S" flags and
  // in lookups by level code.
  std::string str(const char* c) const {
    const int k = indice(c);
    return st_.isNull(k) ? std::string() : core::trimBlanks(st_.asString(k));
  }
  // The value may arrive as currency, floating point or integer, depending on the column's type.
  // An integer counts whole units, so 5 becomes the raw value 5 * kScale. Null, or another type,
  // gives zero.
  Currency moeda(const char* c) const {
    const core::Value v = st_.value(indice(c));
    if (const auto* m = std::get_if<Currency>(&v)) return *m;
    if (const auto* d = std::get_if<double>(&v)) return Currency::fromDouble(*d);
    if (const auto* n = std::get_if<std::int64_t>(&v)) return Currency::fromRaw(*n * Currency::kScale);
    if (const auto* n = std::get_if<std::int32_t>(&v)) return Currency::fromRaw(std::int64_t{*n} * Currency::kScale);
    return {};
  }
  // A timestamp is reduced to its date; null gives a default date.
  core::Date data(const char* c) const {
    const core::Value v = st_.value(indice(c));
    if (const auto* d = std::get_if<core::Date>(&v)) return *d;
    if (const auto* t = std::get_if<core::DateTime>(&v)) return core::Date(*t);
    return {};
  }

 private:
  int indice(const char* c) const {
    auto it = indices_.find(c);
    if (it != indices_.end()) return it->second;
    const int k = st_.columnIndex(c);
    // A misspelt or unselected column stops the run here instead of passing for a null.
    if (k < 0) throw std::logic_error(std::string("coluna ausente: ") + c);
    indices_.emplace(c, k);
    return k;
  }
  db::Statement& st_;
  // Filled by the const getters, hence mutable. Positions are the same for each row of a
  // statement, so a name is resolved once per query.
  mutable std::unordered_map<std::string, int> indices_;
};

// The same reader serves the whole result, and each fetch changes the row it shows; the callback
// has to copy out whatever it wants to keep.
void cada(db::Transaction& tr, const std::string& sql, const db::Params& p, const std::function<void(const Linha&)>& f) {
  db::Statement st(tr, sql);
  st.setAll(p);
  st.execute();
  Linha l(st);
  while (st.fetch()) f(l);
}

// The distinct codes of `origem` as the table `o` (column k) that a query
// joins on its own code column: the codes are read once and each meets its
// rows through the table's index, where an IN over the sub-select would run
// the sub-select again for every row (over the whole range for every row
// whose column is null).
std::string codigosDe(const std::string& origem) {
  // `origem` must be a select of exactly one column, which is renamed k here. Without the
  // distinct, a document shared by two titles would bring its rows twice and double its
  // apportionment lines and items.
  return "(select distinct x.k from (" + origem + ") x (k) where x.k is not null) o";
}

}  // namespace

// Adds to the maps without clearing them, so use a fresh object for each company. If two accounts
// share a level code, the one read last keeps it.
void Plano::ler(db::Transaction& tr, std::int64_t empresa) {
  cada(tr, "select cdplconta, nunivel, bodre from plconta where cdempresa=:e", {{"e", empresa}}, [&](const Linha& l) {
    const bool dre = l.str("bodre") == "S";
    dre_[l.i32("cdplconta")] = dre;
    nivel_[l.str("nunivel")] = l.i32("cdplconta");
  });
}

// An account that the chart does not hold counts as off the income statement, so a row pointing to
// it is skipped rather than failing.
bool Plano::naDre(std::int32_t cdplconta) const {
  auto it = dre_.find(cdplconta);
  return it != dre_.end() && it->second;
}

// Goes from level code to account code and then to the flag; a blank level is refused even if the
// chart has an account without one.
bool Plano::naDre(const std::string& nunivel) const {
  auto it = nivel_.find(nunivel);
  return !nunivel.empty() && it != nivel_.end() && naDre(it->second);
}

std::int32_t Plano::codigo(const std::string& nunivel) const {
  auto it = nivel_.find(nunivel);
  return it == nivel_.end() ? 0 : it->second;
}

void Centros::ler(db::Transaction& tr, std::int64_t empresa) {
  cada(tr, "select cdcntcusto, nunivel from cntcusto where cdempresa=:e", {{"e", empresa}},
       [&](const Linha& l) { nivel_[l.str("nunivel")] = l.i32("cdcntcusto"); });
}

// Gives 0 for a blank level as well as for an unknown one.
std::int32_t Centros::codigo(const std::string& nunivel) const {
  if (nunivel.empty()) return 0;
  auto it = nivel_.find(nunivel);
  return it == nivel_.end() ? 0 : it->second;
}

// The position in this list is the index that `CodigosContabeis` takes, so its vectors must be
// filled in this same order. Built once, so the reference stays valid.
const std::vector<Componente>& componentes() {
  static const std::vector<Componente> c = {
      {"multa", "vlmulta", "duplicatamulta", "autpagtomulta"},
      {"juros", "vljuro", "duplicatajuros", "autpagtojuros"},
      {"desconto", "vldesconto", "duplicatadesconto", "autpagtodesconto"},
      {"abatimento", "vlabatimento", "duplicataabatimento", "autpagtoabatimento"},
      {"devolucao", "vldevolucao", "duplicatadevolucao", "autpagtodevolucao"},
      {"juros antecipação", "vljurosantecipacao", "jurosantecipacao", nullptr},
      {"variação cambial", "vlcambialpositivo", "duplicatapositivo", "autpagtopositivo"},
      {"variação cambial", "vlcambialnegativo", "duplicatanegativo", "autpagtonegativo"},
      {"tarifa", "vltarifa", "duplicatatarifa", "autpagtotarifa"},
      {"taxa", "vltaxa", nullptr, "autpagtotaxa"},
  };
  return c;
}

void CodigosContabeis::ler(db::Transaction& tr, std::int64_t empresa) {
  const auto& c = componentes();
  // Sized before the query so that each index of the list is valid even when the company has no
  // row; the accounts then keep code 0.
  receber_.assign(c.size(), {});
  pagar_.assign(c.size(), {});
  // Selects the whole row because the column names are put together from the suffixes. A suffix
  // without its two columns in the table makes the read throw.
  cada(tr, "select * from empresacontabil where cdempresa=:e", {{"e", empresa}}, [&](const Linha& l) {
    auto conta = [&](const char* sufixo) {
      ContaContabil k;
      // A component without a suffix on this side keeps account 0, with no column looked up.
      if (!sufixo) return k;
      const std::string s = sufixo;
      k.cdplconta = l.i32(("cdplconta" + s).c_str());
      k.nuplconta = l.str(("nuplconta" + s).c_str());
      return k;
    };
    for (std::size_t i = 0; i < c.size(); ++i) {
      receber_[i] = conta(c[i].receber);
      pagar_[i] = conta(c[i].pagar);
    }
  });
}

// A code without rows gets no entry in the map, so an entry that is found holds at least one line.
Rateios lerRateios(db::Transaction& tr, const char* coluna, const std::string& origem, const db::Params& p) {
  Rateios r;
  // The column name becomes part of the SQL text, so it is checked as an identifier first.
  const std::string c = core::checkSqlIdentifier(coluna);
  cada(tr,
       "select r.* from " + codigosDe(origem) + " join rateio r on r.cdempresa=:e and r." + c +
           "=o.k order by r." + c + ", r.cdrateio",
       p,
       [&](const Linha& l) {
         Rateio x;
         x.cdplconta = l.i32("cdplconta");
         x.nuplconta = l.str("nuplconta");
         x.cdcntcusto = l.i32("cdcntcusto");
         x.nucntcusto = l.str("nucntcusto");
         x.cdfuncionario = l.i64("cdfuncionario");
         x.vlrateio = l.moeda("vlrateio");
         r[l.i32(c.c_str())].push_back(std::move(x));
       });
  return r;
}

// Two passes: the first creates the documents with their net values, the second hangs the items on
// them. A document without items stays in the map with an empty list.
std::unordered_map<std::int32_t, Documento> lerDocumentos(db::Transaction& tr, bool saida, const std::string& origem,
                                                          const db::Params& p) {
  std::unordered_map<std::int32_t, Documento> d;
  // The word forms the names of both queries: for "saida", the table `saida`, the key `cdsaida`,
  // the items `itsaida` and their key `cditsaida`.
  const std::string t = saida ? "saida" : "entrada";
  cada(tr,
       "select d.cd" + t + ", d.vlliquido from " + codigosDe(origem) + " join " + t +
           " d on d.cdempresa=:e and d.cd" + t + "=o.k",
       p,
       [&](const Linha& l) { d[l.i32(("cd" + t).c_str())].vlliquido = l.moeda("vlliquido"); });
  // Invoice items get a typed null for the employee, so that both queries return the same columns
  // and one callback reads either.
  const std::string funcionario = saida ? "cast(null as bigint) cdfuncionario" : "i.cdfuncionario";
  cada(tr,
       "select i.cdit" + t + " codigo, i.cd" + t + " documento, i.cdplconta, i.nuplconta, i.cdcntcusto, i.nucntcusto, i.vlcontabil, " +
           "i.cdproduto, p.nmproduto, " + funcionario + " from " + codigosDe(origem) + " join it" + t +
           " i on i.cdempresa=:e and i.cd" + t + "=o.k left join produto p on p.cdempresa=i.cdempresa and "
           "p.cdproduto=i.cdproduto order by i.cd" + t + ", i.cdit" + t,
       p, [&](const Linha& l) {
         Item it;
         it.codigo = l.i32("codigo");
         it.cdplconta = l.i32("cdplconta");
         it.nuplconta = l.str("nuplconta");
         it.cdcntcusto = l.i32("cdcntcusto");
         it.nucntcusto = l.str("nucntcusto");
         it.vlcontabil = l.moeda("vlcontabil");
         it.cdproduto = l.i32("cdproduto");
         it.nmproduto = l.str("nmproduto");
         it.cdfuncionario = l.i64("cdfuncionario");
         // Looked up with find because indexing the map would create a document with zero net
         // value for an item whose document was not read.
         auto doc = d.find(l.i32("documento"));
         if (doc != d.end()) doc->second.itens.push_back(std::move(it));
       });
  return d;
}

// The parts point into `d` and `rateioItens`, so both must stay alive and unchanged while the
// parts are in use. Example: an item of 60.00 without lines and another with lines of 25.00 and
// 15.00 give three parts, 60.00, 25.00 and 15.00.
std::vector<ParteItem> partesDosItens(const Documento& d, const Rateios& rateioItens) {
  std::vector<ParteItem> partes;
  for (const Item& it : d.itens) {
    auto rs = rateioItens.find(it.codigo);
    if (rs == rateioItens.end() || rs->second.empty()) {
      partes.push_back({&it, nullptr, it.vlcontabil});
      continue;
    }
    for (const Rateio& x : rs->second) partes.push_back({&it, &x, x.vlrateio});
  }
  return partes;
}

// Element i belongs to part i, which lets a caller match the computed shares back to their parts.
std::vector<core::Currency> valores(const std::vector<ParteItem>& partes) {
  std::vector<core::Currency> v;
  v.reserve(partes.size());
  for (const ParteItem& p : partes) v.push_back(p.valor);
  return v;
}

// Both queries give their columns the same aliases, so a column added to one must be added to the
// other or the shared callback throws. The left joins keep a title whose customer or supplier is
// not found, with an empty name.
std::unordered_map<std::int32_t, Titulo> lerTitulos(db::Transaction& tr, bool receber, const std::string& origem,
                                                    const db::Params& p) {
  std::unordered_map<std::int32_t, Titulo> m;
  const std::string sql =
      receber ? "select t.cdduplicata codigo, t.nuduplicata numero, t.cdsaida documento, t.borateio, t.cdplconta, "
                "t.nuplconta, t.cdcntcusto, t.nucntcusto, t.cdcliente pessoa, c.nmcliente nome, "
                "cast(null as bigint) cdfuncionario, t.dshistorico, t.dtemissao, t.dtprorrogacao, t.vlduplicata valor "
                "from " + codigosDe(origem) + " join duplicata t on t.cdempresa=:e and t.cdduplicata=o.k "
                "left join cliente c on c.cdempresa=t.cdempresa and c.cdcliente=t.cdcliente"
              : "select t.cdautpagto codigo, t.nuautpagto numero, t.cdentrada documento, t.borateio, t.cdplconta, "
                "t.nuplconta, t.cdcntcusto, t.nucntcusto, t.cdfornecedor pessoa, f.nmfornecedor nome, "
                "t.cdfuncionario, t.dshistorico, t.dtemissao, t.dtprorrogacao, t.vlautpagto valor "
                "from " + codigosDe(origem) + " join autpagto t on t.cdempresa=:e and t.cdautpagto=o.k "
                "left join fornecedor f on f.cdempresa=t.cdempresa and f.cdfornecedor=t.cdfornecedor";
  cada(tr, sql, p, [&](const Linha& l) {
    Titulo t;
    t.codigo = l.i32("codigo");
    t.numero = l.str("numero");
    t.documento = l.i32("documento");
    t.rateado = l.str("borateio") == "S";
    t.cdplconta = l.i32("cdplconta");
    t.nuplconta = l.str("nuplconta");
    t.cdcntcusto = l.i32("cdcntcusto");
    t.nucntcusto = l.str("nucntcusto");
    t.pessoa = l.i64("pessoa");
    t.nome = l.str("nome");
    t.cdfuncionario = l.i64("cdfuncionario");
    t.dshistorico = l.str("dshistorico");
    t.dtemissao = l.data("dtemissao");
    t.dtprorrogacao = l.data("dtprorrogacao");
    t.valor = l.moeda("valor");
    m.emplace(t.codigo, std::move(t));
  });
  return m;
}

// `condicao` is joined to the company filter with "and", so a condition containing "or" needs its
// own parentheses or it would let in moves of other companies. It may use the alias m and the
// parameters in `p`.
std::vector<Movimento> lerMovimentos(db::Transaction& tr, const std::string& condicao, const db::Params& p) {
  std::vector<Movimento> v;
  cada(tr,
       "select m.cdmovbancario, m.cdplconta, m.nuplconta, m.cdcntcusto, m.nucntcusto, m.dshistorico, m.dtemissao, "
       "m.vllancamento, m.cdcliente, m.cdfornecedor, t.nmmovimentacao, c.nmcliente, f.nmfornecedor from movbancario m "
       "left join movimentacao t on t.cdempresa=m.cdempresa and t.cdmovimentacao=m.cdmovimentacao "
       "left join cliente c on c.cdempresa=m.cdempresa and c.cdcliente=m.cdcliente "
       "left join fornecedor f on f.cdempresa=m.cdempresa and f.cdfornecedor=m.cdfornecedor "
       "where m.cdempresa=:e and " + condicao + " order by m.dtemissao, m.cdmovbancario",
       p, [&](const Linha& l) {
         Movimento m;
         m.codigo = l.i32("cdmovbancario");
         m.cdplconta = l.i32("cdplconta");
         m.nuplconta = l.str("nuplconta");
         m.cdcntcusto = l.i32("cdcntcusto");
         m.nucntcusto = l.str("nucntcusto");
         m.dshistorico = l.str("dshistorico");
         m.dtemissao = l.data("dtemissao");
         m.vllancamento = l.moeda("vllancamento");
         m.cdcliente = l.i64("cdcliente");
         m.cdfornecedor = l.i64("cdfornecedor");
         m.nmcliente = l.str("nmcliente");
         m.nmfornecedor = l.str("nmfornecedor");
         m.nmmovimentacao = l.str("nmmovimentacao");
         v.push_back(std::move(m));
       });
  return v;
}

// The settlement's date is not compared: a January move that a March settlement refers to is left
// out of a January run too. `p` must carry e, i and f.
std::vector<Movimento> movimentosSemBaixa(db::Transaction& tr, const db::Params& p) {
  return lerMovimentos(tr,
                       "m.cdplconta is not null and m.dtemissao between :i and :f and not exists (select 1 from "
                       "baixa b where b.cdempresa=m.cdempresa and b.cdmovbancario=m.cdmovbancario)",
                       p);
}

std::string historicoMovimento(const Movimento& m) {
  std::string h = "Movimento bancário " + std::to_string(m.codigo) + " " + m.nmmovimentacao + " Data " +
                  core::displayDate(m.dtemissao);
  // The code decides, not the name, so a move whose customer is not found still shows the word
  // "Cliente" with nothing after it.
  if (m.cdcliente != 0) h += " Cliente " + m.nmcliente;
  if (m.cdfornecedor != 0) h += " Fornecedor " + m.nmfornecedor;
  if (!m.dshistorico.empty()) h += " Histórico " + m.dshistorico;
  return h;
}

// Counts UTF-8 characters, not bytes, so an accented letter is neither counted twice nor cut in
// half. Text of `n` characters or fewer comes back whole.
std::string cortar(const std::string& texto, std::size_t n) {
  std::size_t chars = 0;
  for (std::size_t i = 0; i < texto.size(); ++i) {
    // Bytes of the form 10xxxxxx continue a character; any other byte starts one.
    if ((static_cast<unsigned char>(texto[i]) & 0xC0) != 0x80) {
      // Tested before counting, so the cut falls just before character n + 1. "Emissão" cut to 6
      // stops at the "o", byte index 7, and keeps the 7 bytes of "Emissã".
      if (chars == n) return texto.substr(0, i);
      ++chars;
    }
  }
  return texto;
}

}  // namespace orvane::accounting::regime
