/*
 * Brings a web table of tax rates into the company database and records which version of it is
 * stored. The rate rows become typed records, all of them checked before the first write, and are
 * then split into inserts and updates by a lookup of the keys already stored. The version methods
 * read the newest web version, test whether a name is stored and save a version by its code. Both
 * writers work in the transaction they are given and neither commits it.
 */
#include "fiscal/taxrules/model/tabelaibttax.h"

#include <cstdint>
#include <set>
#include <unordered_set>
#include <utility>
#include <variant>
#include <vector>

#include "core/errors.h"
#include "core/text.h"
#include "persistence/model/firedacarraydml.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/webdb.h"

namespace orvane::fiscal {

namespace db = platform::db;
using persistence::TModelFiredacArrayDML;

namespace {

// A row of a web result, as the records read it: columns by name, in any case.
class WebRow final : public persistence::RowSource {
 public:
  explicit WebRow(const db::WebResult& result) : result_(result) {}
  void at(std::size_t row) { row_ = row; }
  // Scans the columns in result order, so the first of two columns with the same name is taken; -1
  // tells the caller the column is absent.
  int indexOf(std::string_view name) const override {
    const std::string wanted = core::lowerAscii(name);
    for (std::size_t i = 0; i < result_.columns.size(); ++i)
      if (core::lowerAscii(result_.columns[i].name) == wanted) return static_cast<int>(i);
    return -1;
  }
  core::Value value(int index) const override { return result_.rows.at(row_).at(static_cast<std::size_t>(index)); }
  bool hasRow() const override { return row_ < result_.rows.size(); }

 private:
  // Held by reference: the result must outlive this reader, which copies no rows.
  const db::WebResult& result_;
  std::size_t row_ = 0;
};

// Packs the state into the high 32 bits and the NCM into the low 32, so a pair is one set key: 35
// and 1012100 give 35 * 2^32 + 1012100 = 150324867460. Going through uint32 first keeps a negative
// NCM from sign-extending over the state half.
std::uint64_t chave(std::int32_t cduf, std::int32_t cdncm) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(cduf)) << 32) | static_cast<std::uint32_t>(cdncm);
}

// The states and NCMs stored for the states of the rows, read in the writing
// transaction, so what it decides on is what it writes over.
std::unordered_set<std::uint64_t> chavesGravadas(const std::set<std::int32_t>& ufs, db::Transaction& tr) {
  std::unordered_set<std::uint64_t> out;
  db::Statement st(tr, "select cdncm from tabelaibttax where cduf = :cduf");
  for (std::int32_t uf : ufs) {
    st.set("cduf", uf);
    // One statement serves every state: the parameter is set again, the query run, its rows
    // drained and the cursor closed before the next round.
    st.execute();
    while (st.fetch()) out.insert(chave(uf, static_cast<std::int32_t>(st.asInt64(0))));
    st.closeCursor();
  }
  return out;
}

}  // namespace

bool TModelTabelaIBTTax::Atualizar(const db::WebResult& linhas, db::Transaction& tr) {
  TtabelaibttaxList lidas;
  WebRow web(linhas);
  // Position of each record column in the web result, parallel to the metadata's columns; negative
  // means the web lacks it. It is worked out on the first row only, since all rows share the same
  // columns.
  std::vector<int> mapa;
  std::set<std::int32_t> ufs;
  // Every row is read and checked before anything is written: a damaged row
  // refuses the whole table, naming its line and column.
  for (std::size_t i = 0; i < linhas.rows.size(); ++i) {
    web.at(i);
    TTabelaIBTTax* t = lidas.New();
    if (mapa.empty()) mapa = t->columnMap(web);
    const std::string linha = "Tabela IBT Tax do banco de dados web, linha " + core::formatInt(i + 1) + ", coluna ";
    const auto& colunas = t->meta().columns();
    for (std::size_t k = 0; k < colunas.size(); ++k) {
      if (mapa[k] < 0) continue;
      // The state, the NCM and the four rates make the row: one left empty
      // would be stored as a rate of 0 over the one published.
      if (colunas[k]->has(persistence::Pk) || colunas[k]->has(persistence::AObrigatorio)) {
        const core::Value v = web.value(mapa[k]);
        const std::string* texto = std::get_if<std::string>(&v);
        // Text made only of blanks counts as empty, just as a null does.
        if (core::isNull(v) || (texto && core::trimBlanks(*texto).empty()))
          throw core::ValidationError(linha + colunas[k]->name() + ": valor não informado.");
      }
      try {
        // A database error raised while the value is stored is rethrown as a validation error, so
        // the user sees the row, counted from 1, and the column along with the reason.
        colunas[k]->set(*t, web.value(mapa[k]));
      } catch (const db::DbError& e) {
        throw core::ValidationError(linha + colunas[k]->name() + ": " + e.what());
      }
    }
    if (t->cduf <= 0) throw core::ValidationError(linha + "cduf: UF inválida.");
    if (t->cdncm <= 0) throw core::ValidationError(linha + "cdncm: NCM inválido.");
    // The range test is written as a negation so that NaN, which fails every comparison, is
    // refused too; 0 and 100 themselves pass.
    for (const auto& [nome, valor] : {std::pair{"alnacional", t->alnacional}, std::pair{"alimportado", t->alimportado},
                                      std::pair{"alestadual", t->alestadual}, std::pair{"almunicipal", t->almunicipal}})
      if (!(valor >= 0 && valor <= 100))
        throw core::ValidationError(linha + nome + ": alíquota fora do intervalo de 0 a 100.");
    ufs.insert(t->cduf);
  }

  // Needs the complete set of states, so it runs only after the loop above has seen every row.
  const std::unordered_set<std::uint64_t> gravadas = chavesGravadas(ufs, tr);
  std::unordered_set<std::uint64_t> vistas;
  TtabelaibttaxList novas, alteradas;
  auto progresso = persistence::session().interaction().startProgress("Tabela IBT Tax", 1);
  progresso->setMax(0, lidas.Count());
  for (auto& t : lidas.items) {
    progresso->step(0, {});
    const std::uint64_t k = chave(t->cduf, t->cdncm);
    // Without this a repeated key would reach the same list twice: two inserts of one key, or a
    // second update overriding the first row's rates.
    if (!vistas.insert(k).second) continue;  // the first row of a state and NCM wins
    (gravadas.count(k) ? alteradas : novas).items.push_back(std::move(t));
  }
  TModelFiredacArrayDML::Insert(tr, novas);
  TModelFiredacArrayDML::Update(tr, alteradas);
  return true;
}

bool TModelversaoibttax::versaoatualizada(const std::string& nmversaoibttax) {
  return persistence::TGetSQL::getInt("select count(*) from versaoibttax where nmversaoibttax = :nm",
                                      {{"nm", nmversaoibttax}}) > 0;
}

bool TModelversaoibttax::UltimaVersaoWeb(db::WebConnection& consite, TVersaoIbttax& versao) {
  // The highest id is taken as the newest version.
  const db::WebResult r = consite.query("select * from versaoibttax order by id desc limit 1");
  if (r.rows.empty()) return false;
  WebRow web(r);
  const int id = web.indexOf("id"), nome = web.indexOf("nome");
  // Both columns are verified before either value is assigned, so a missing one leaves the
  // caller's record untouched.
  if (id < 0) throw db::FieldNotFound("id", "versaoibttax");
  if (nome < 0) throw db::FieldNotFound("nome", "versaoibttax");
  persistence::detail::assignValue(versao.cdversaoibttax, web.value(id));
  persistence::detail::assignValue(versao.nmversaoibttax, web.value(nome));
  return true;
}

bool TModelversaoibttax::Atualizar(const TVersaoIbttax& versao, db::Transaction& tr) {
  // The match is on the code alone: with 7 stored as "A", writing 7 as "B" renames that row
  // instead of adding another.
  tr.execute(
      "update or insert into versaoibttax (cdversaoibttax, nmversaoibttax) values (:cd, :nm) "
      "matching (cdversaoibttax)",
      {{"cd", versao.cdversaoibttax}, {"nm", versao.nmversaoibttax}});
  return true;
}

}  // namespace orvane::fiscal
