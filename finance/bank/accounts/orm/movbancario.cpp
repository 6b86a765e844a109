/*
 * Builds the column maps of the movement-module, movement-type and bank-move records, and holds
 * the list and lookup code around them. Each Meta() makes its map once, on first use, and hands
 * out the same object afterwards. TmovimentacaoList works as a small cache: a type is searched in
 * memory first and read from the database only when a loading method misses it. Moves come the
 * other way, from a dataset that is already open, one object per row. The one write here is the
 * return-file text of a move, which needs the move's company and code to be set beforehand.
 */
#include "finance/bank/accounts/orm/movbancario.h"

#include "core/text.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/errors.h"

namespace orvane::finance {

using namespace persistence;

// The map is a function-local static, so it is built at the first call and lives until the program
// ends. Callers may therefore keep its address, as registerBankRecords does.
const RecordMeta& TTpModulo::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TTpModulo::cdtpmodulo, "cdtpmodulo", Pk));
    c.push_back(col(&TTpModulo::nmtpmodulo, "nmtpmodulo", AObrigatorio));
    c.push_back(col(&TTpModulo::cdnatureza, "cdnatureza", AObrigatorio));
    return RecordMeta("tpmodulo", std::move(c), &TPersistentObject::Meta(), [] { return std::make_unique<TTpModulo>(); });
  }();
  return meta;
}

const RecordMeta& TMovimentacao::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TMovimentacao::cdmovimentacao, "cdmovimentacao", Pk));
    c.push_back(col(&TMovimentacao::cdtpmodulo, "cdtpmodulo", FK | AObrigatorio));
    c.push_back(col(&TMovimentacao::nmmovimentacao, "nmmovimentacao", AObrigatorio));
    c.push_back(col(&TMovimentacao::cdplconta, "cdplconta", FK));
    c.push_back(col(&TMovimentacao::nuplconta, "nuplconta"));
    c.push_back(col(&TMovimentacao::cdcntcusto, "cdcntcusto", FK));
    c.push_back(col(&TMovimentacao::nucntcusto, "nucntcusto"));
    c.push_back(col(&TMovimentacao::cdconta, "cdconta", FK));
    c.push_back(col(&TMovimentacao::bohistorico, "bohistorico"));
    c.push_back(col(&TMovimentacao::boobservacao, "boobservacao"));
    c.push_back(col(&TMovimentacao::bodre, "bodre"));
    c.push_back(col(&TMovimentacao::boduplicatanossonumero, "boduplicatanossonumero"));
    c.push_back(col(&TMovimentacao::nucntcontabil, "nucntcontabil"));
    return RecordMeta("movimentacao", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TMovimentacao>(); });
  }();
  return meta;
}

// Both key columns are mapped here because the base is TPersistentObject and the pair identifies
// the row. A company and a move have one stored file between them.
const RecordMeta& TMovbancarioArquivoRetorno::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TMovbancarioArquivoRetorno::cdempresa, "cdempresa", Pk));
    c.push_back(col(&TMovbancarioArquivoRetorno::cdmovbancario, "cdmovbancario", Pk));
    return RecordMeta("movbancarioarquivoretorno", std::move(c), &TPersistentObject::Meta(), [] { return std::make_unique<TMovbancarioArquivoRetorno>(); });
  }();
  return meta;
}

const RecordMeta& TMovBancario::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TMovBancario::cdmovbancario, "cdmovbancario", Pk));
    c.push_back(col(&TMovBancario::cdconta, "cdconta", FK | AObrigatorio));
    c.push_back(col(&TMovBancario::cdmovimentacao, "cdmovimentacao", FK | AObrigatorio));
    c.push_back(col(&TMovBancario::cdnatureza, "cdnatureza", AObrigatorio));
    c.push_back(col(&TMovBancario::dtemissao, "dtemissao", AObrigatorio));
    c.push_back(col(&TMovBancario::vllancamento, "vllancamento", AObrigatorio));
    c.push_back(col(&TMovBancario::vlpagamento, "vlpagamento", AZeroNulo));
    c.push_back(col(&TMovBancario::vldeposito, "vldeposito", AZeroNulo));
    c.push_back(col(&TMovBancario::vlsaldo, "vlsaldo"));
    c.push_back(col(&TMovBancario::cdextrato, "cdextrato", FK));
    c.push_back(col(&TMovBancario::boconciliado, "boconciliado"));
    c.push_back(col(&TMovBancario::cdmovbancariodestino, "cdmovbancariodestino", FK));
    c.push_back(col(&TMovBancario::cdcontadestino, "cdcontadestino", FK));
    c.push_back(col(&TMovBancario::cdcliente, "cdcliente", FK));
    c.push_back(col(&TMovBancario::cdfornecedor, "cdfornecedor", FK));
    c.push_back(col(&TMovBancario::cdplconta, "cdplconta", FK));
    c.push_back(col(&TMovBancario::nuplconta, "nuplconta"));
    c.push_back(col(&TMovBancario::cdcntcusto, "cdcntcusto", FK));
    c.push_back(col(&TMovBancario::nucntcusto, "nucntcusto"));
    c.push_back(col(&TMovBancario::numovbancario, "numovbancario"));
    c.push_back(col(&TMovBancario::dshistorico, "dshistorico"));
    c.push_back(col(&TMovBancario::dsnominal, "dsnominal"));
    c.push_back(col(&TMovBancario::dsobservacao, "dsobservacao"));
    c.push_back(col(&TMovBancario::borateio, "borateio"));
    return RecordMeta("movbancario", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TMovBancario>(); });
  }();
  return meta;
}

// Module 4 gives autpagto and module 3 gives duplicata. Every other module, 5 and 6 included,
// gives an empty name, so a caller must test for it before building SQL from the result.
std::string TMovimentacao::tabelaTipo() const {
  if (cdtpmodulo == 4) return "autpagto";
  if (cdtpmodulo == 3) return "duplicata";
  return {};
}

// New() appends the object before the database is asked, so a type that is not found has to be
// taken off the end again. Without that the list would keep a blank entry with code 0.
int TmovimentacaoList::AdicionarSeNaoExistir(std::int32_t acdmovimentacao) {
  int i = indice(acdmovimentacao);
  if (i >= 0) return i;
  TMovimentacao* m = New();
  if (!m->Select(acdmovimentacao)) {
    items.pop_back();
    return -1;
  }
  // The new type is the last entry: a list of 3 grows to 4 and the result is 3.
  return static_cast<int>(items.size()) - 1;
}

// The object stays owned by the list, so the pointer must not be deleted nor kept after its entry
// is removed.
TMovimentacao* TmovimentacaoList::AdicionarSeNaoExistirObjeto(std::int32_t acdmovimentacao) {
  int i = AdicionarSeNaoExistir(acdmovimentacao);
  return i < 0 ? nullptr : items[i].get();
}

// Looks only among the types already in the list; one that was not loaded yields an empty name.
// nomedocodigo is the variant that reads the missing type, and so it may grow the list.
std::string TmovimentacaoList::nmmovimentacao(std::int32_t acdmovimentacao) const {
  int i = indice(acdmovimentacao);
  return i < 0 ? std::string() : items[i]->nmmovimentacao;
}

std::string TmovimentacaoList::nomedocodigo(std::int32_t acdmovimentacao) {
  int i = AdicionarSeNaoExistir(acdmovimentacao);
  return i < 0 ? std::string() : items[i]->nmmovimentacao;
}

// The key is copied from the move, so the move must already have its final code. The statement
// matches on that key, which makes a second call replace the text instead of adding a row. It
// commits its own transaction before returning.
void TMovBancario::SalvarArquivoRetorno(const std::string& arquivoText) {
  movbancarioarquivoretorno.cdempresa = cdempresa;
  movbancarioarquivoretorno.cdmovbancario = cdmovbancario;
  movbancarioarquivoretorno.arquivoretorno = arquivoText;
  platform::db::Transaction tr(persistence::session().confire());
  tr.execute("update or insert into movbancarioarquivoretorno (cdempresa, cdmovbancario, arquivoretorno) "
             "values (:e, :m, :a) matching (cdempresa, cdmovbancario)",
             {{"e", cdempresa}, {"m", cdmovbancario}, {"a", core::Blob{arquivoText}}});
  tr.commit();
}

bool TMovbancarioList::Ler(platform::db::Dataset& ds) {
  // The list is emptied before the dataset is looked at, so a closed or empty dataset returns
  // false and leaves no moves from an earlier read.
  items.clear();
  if (!ds.active() || ds.isEmpty()) return false;
  const std::string total = core::formatInt(ds.recordCount());
  auto progresso = session().interaction().startProgress("Lendo movimentos bancários", 1);
  progresso->setMax(0, ds.recordCount());
  const auto& colunas = TMovBancario::Meta().columns();
  DatasetRow row(ds);
  std::vector<int> map;
  int n = 0;
  for (ds.first(); !ds.eof(); ds.next()) {
    TMovBancario* m = New();
    // The positions of the columns are worked out on the first row and reused, since all rows of a
    // dataset share one layout. A negative position means the query did not select that column,
    // and the field keeps its default.
    if (map.empty()) map = m->columnMap(row);
    for (std::size_t k = 0; k < colunas.size(); ++k) {
      if (map[k] < 0) continue;
      try {
        colunas[k]->set(*m, row.value(map[k]));
      } catch (const platform::db::DbError&) {
        // Unreadable in this row: the column stays empty, the rest is read.
      }
    }
    progresso->step(0, "Lendo - Registro " + core::formatInt(++n) + " de " + total + " - código " +
                           core::formatInt(m->cdmovbancario));
  }
  return !items.empty();
}

// Compares the movement type alone and ignores cdnatureza. With moves of 100 and 50 under type 7
// and 30 under type 11, asking for 7 gives 150.
core::Currency TMovbancarioList::ValorMovimentacacao(std::int32_t acdmovimentacao) const {
  core::Currency t;
  for (const auto& m : items)
    if (m->cdmovimentacao == acdmovimentacao) t += m->vllancamento;
  return t;
}

}  // namespace orvane::finance
