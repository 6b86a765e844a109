/*
 * Maps accounts and natures to their tables and implements account lookups, balance roll-up, CSV
 * export and removal. The tree exists only through parent codes: descendentes flattens it from one
 * query, while aplicarDuplicataAutpagto and relacionado load it level by level into each account's
 * `lista`. Reference checks go through TabelaReferencias and use the record's company, or the
 * session's when the record has none. A removal without flags runs from Delete to
 * RemoverSubarvore, where the final check and the deletes share one transaction.
 */
#include "accounting/accounts/orm/plconta.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <filesystem>
#include <fstream>
#include <functional>

#include "accounting/accounts/orm/nivel.h"
#include "accounting/accounts/orm/referencias.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"

namespace orvane::accounting {

using namespace persistence;
namespace db = platform::db;

// The metadata is built on the first call and shared afterwards, so the returned reference stays
// valid. A new persistent field needs its entry here as well as its member in the class; `lista`
// has none because it is not a column.
const RecordMeta& TPlConta::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TPlConta::cdplconta, "cdplconta", Pk));
    c.push_back(col(&TPlConta::cdplcontapai, "cdplcontapai", FK));
    c.push_back(col(&TPlConta::cdnatureza, "cdnatureza", FK));
    c.push_back(col(&TPlConta::nunivel, "nunivel", AObrigatorio));
    c.push_back(col(&TPlConta::nmplconta, "nmplconta", AObrigatorio));
    c.push_back(col(&TPlConta::vlsaldo, "vlsaldo"));
    c.push_back(col(&TPlConta::dsplconta, "dsplconta"));
    c.push_back(col(&TPlConta::bovisible, "bovisible"));
    c.push_back(col(&TPlConta::bobloqueio, "bobloqueio"));
    c.push_back(col(&TPlConta::boativar, "boativar"));
    c.push_back(col(&TPlConta::bodre, "bodre"));
    return RecordMeta("plconta", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TPlConta>(); });
  }();
  return meta;
}

const RecordMeta& TNatureza::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TNatureza::cdnatureza, "cdnatureza", Pk));
    c.push_back(col(&TNatureza::nmnatureza, "nmnatureza"));
    return RecordMeta("natureza", std::move(c), &TPersistentObject::Meta(),
                      [] { return std::make_unique<TNatureza>(); });
  }();
  return meta;
}

namespace {

std::int64_t E() { return session().cdempresa(); }

// The codes of the sub-tree below `codigo` of tree `tabela` (parents before
// their children), read in one query.
std::vector<std::int64_t> descendentes(const std::string& tabela, std::int64_t codigo) {
  // The table name also forms the column names: "plconta" gives cdplconta and cdplcontapai. Names
  // cannot be bound as parameters, so the identifier is checked before it enters the statement
  // text.
  const std::string t = core::checkSqlIdentifier(tabela);
  std::vector<std::pair<std::int64_t, std::int64_t>> pares;
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  db::Statement st(tr, "select cd" + t + ", cd" + t + "pai from " + t + " where cdempresa=:e order by nunivel");
  st.setAll({{"e", E()}});
  st.execute();
  while (st.fetch()) pares.emplace_back(st.asInt64(0), st.asInt64(1));
  tr.commit();
  std::vector<std::int64_t> out;
  // Each call scans all pairs for the children of one account and goes down into a child before
  // moving to its next sibling. With pairs (1,0), (2,1), (3,2), (4,1), starting from 1 gives 2, 3,
  // 4. The start itself is not in the result, and a row that names itself as parent is skipped, as
  // it would recurse without end.
  std::function<void(std::int64_t)> descer = [&](std::int64_t pai) {
    for (const auto& [c, p] : pares)
      if (p == pai && c != pai) {
        out.push_back(c);
        descer(c);
      }
  };
  descer(codigo);
  return out;
}

}  // namespace

// ---------------------------------------------------------------- TPlContaList

bool TPlContaList::Ler(const std::string& sqlwhere, const std::string& sqlorderby, bool aboempresa) {
  return LerSql(TGetSQL::selectWhere("plconta", sqlwhere, sqlorderby, aboempresa));
}

bool TPlContaList::Ler(std::int64_t codigo, const std::string& cdfield) {
  // The column name becomes part of the statement, so it is checked; company and code are bound.
  const std::string& c = core::checkSqlIdentifier(cdfield);
  return LerSql("select * from plconta where cdempresa=:e and " + c + "=:codigo order by nunivel",
                {{"e", E()}, {"codigo", codigo}});
}

int TPlContaList::indice(std::int32_t acdplconta) const {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i]->cdplconta == acdplconta) return static_cast<int>(i);
  return -1;
}

int TPlContaList::indice(const std::string& anuplconta) const {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i]->nunivel == anuplconta) return static_cast<int>(i);
  return -1;
}

std::int32_t TPlContaList::cdplcontapai(std::int32_t acdplconta) const {
  const int i = indice(acdplconta);
  return i < 0 ? 0 : items[i]->cdplcontapai;
}

std::int32_t TPlContaList::cdplcontapai(const std::string& anuplconta) const {
  const int i = indice(anuplconta);
  return i < 0 ? 0 : items[i]->cdplcontapai;
}

std::int32_t TPlContaList::cdplconta(const std::string& anuplconta) const {
  const int i = indice(anuplconta);
  return i < 0 ? 0 : items[i]->cdplconta;
}

std::int32_t TPlContaList::codigodonivel(const std::string& anivel) const {
  const int i = indice(anivel);
  return i < 0 ? -1 : items[i]->cdplconta;
}

std::string TPlContaList::NiveldoCodigo(std::int32_t acdplconta) const {
  const int i = indice(acdplconta);
  return i < 0 ? std::string() : items[i]->nunivel;
}

std::string TPlContaList::nmplconta(std::int32_t acdplconta) const {
  const int i = indice(acdplconta);
  return i < 0 ? std::string() : items[i]->nmplconta;
}

std::string TPlContaList::nmplconta(const std::string& anuplconta) const {
  const int i = indice(anuplconta);
  return i < 0 ? std::string() : items[i]->nmplconta;
}

int TPlContaList::AdicionarSeNaoExistir(std::int32_t acdplconta) {
  int i = indice(acdplconta);
  if (i >= 0) return i;
  // The account is read into its own object first, so a failed read leaves the list unchanged.
  auto conta = std::make_unique<TPlConta>();
  if (!conta->Select(std::int64_t{acdplconta})) return -1;
  items.push_back(std::move(conta));
  return Count() - 1;
}

int TPlContaList::AdicionarSeNaoExistir(const std::string& anuplconta) {
  int i = indice(anuplconta);
  if (i >= 0) return i;
  auto conta = std::make_unique<TPlConta>();
  conta->cdempresa = E();
  conta->nunivel = anuplconta;
  if (!conta->SelectWhere("nunivel=" + core::quoteSql(anuplconta))) return -1;
  items.push_back(std::move(conta));
  return Count() - 1;
}

bool TPlContaList::ExisteRegistroRelacionado() {
  for (auto& conta : items)
    if (conta->ExisteRegistroRelacionado()) return true;
  return false;
}

std::string TPlContaList::ProximoNivelDisponivel(const std::string& nunivel) const {
  std::vector<std::string> filhos;
  for (const auto& conta : items) filhos.push_back(conta->nunivel);
  // The list must hold just the direct children of `nunivel`, in level-code order, because proximo
  // compares each one's position with its item number.
  return MascaraNivel::daEmpresa("plconta").proximo(nunivel, filhos, false);
}

void TPlContaList::AdicionarContaPai(std::int32_t Pcdplcontapai, core::Currency Pvlsaldo) {
  std::int32_t pai = Pcdplcontapai;
  // Parent code 0 marks a root and ends the climb. The counter stops it after 1000 steps, so a
  // chain of parents that loops back on itself cannot hang the caller.
  for (int guarda = 0; pai != 0 && guarda < 1000; ++guarda) {
    const int i = indice(pai);
    if (i >= 0) {
      items[i]->vlsaldo += Pvlsaldo;
      pai = items[i]->cdplcontapai;
      continue;
    }
    auto conta = std::make_unique<TPlConta>();
    if (!conta->Select(std::int64_t{pai})) return;
    // The balance just read from the table is replaced, not added to, so an appended ancestor
    // holds only what was rolled up in this list.
    conta->vlsaldo = Pvlsaldo;
    pai = conta->cdplcontapai;
    items.push_back(std::move(conta));
  }
}

void TPlContaList::GerarRegistrosAscendentes() {
  // Parents and balances are copied before anything changes, because AdicionarContaPai alters
  // balances and may append to `items`, which would invalidate a running loop. Take an account
  // with 10 under P, which has 5 and lies under R. P becomes 15 and R receives 10 and then P's
  // starting 5, so 15; passing on P's updated 15 would give R 25.
  std::vector<std::pair<std::int32_t, core::Currency>> inicio;
  for (const auto& conta : items) inicio.emplace_back(conta->cdplcontapai, conta->vlsaldo);
  for (const auto& [pai, saldo] : inicio) AdicionarContaPai(pai, saldo);
}

void TPlContaList::ReduzirSaldoPelaPorcentagem(double porcentagem) {
  // Rounded to the currency's four places with a half going to the even
  // place (the currency's own product rounds halves away from zero).
  if (!std::isfinite(porcentagem)) throw std::invalid_argument("porcentagem");
  for (auto& conta : items) {
    // `porcentagem` is a plain factor: 0.5 halves a balance and 50 multiplies it by fifty. The
    // work is done on the raw value in ten-thousandths, so rounding to a whole number rounds to
    // four decimals: 1.0001 is 10001, times 0.5 is 5000.5, which goes to the even 5000, or 0.5000.
    const long double x = static_cast<long double>(conta->vlsaldo.raw()) * porcentagem;
    const long double r = std::nearbyintl(x);  // the default mode: to nearest, ties to even
    // Converting a value outside the 64-bit range to an integer is undefined, so the bounds sit
    // just inside it. The negated form also refuses a NaN, for which both comparisons are false.
    if (!(r >= -9.2e18L && r <= 9.2e18L)) throw std::overflow_error("vlsaldo");
    conta->vlsaldo = core::Currency::fromRaw(static_cast<std::int64_t>(r));
  }
}

core::Currency TPlContaList::vlsaldo() const {
  core::Currency total;
  for (const auto& conta : items) total += conta->vlsaldo;
  return total;
}

void TPlContaList::ToCSV() const {
  if (items.empty()) throw core::ValidationError("Não existem registros para serem exportados.");
  core::Interaction& pessoa = session().interaction();
  const auto nome = pessoa.chooseSaveFile("Exportação para Excel", "CSV (*.csv)", "csv");
  if (!nome || nome->empty()) throw core::ValidationError("Não foi informado o nome do arquivo.");
  std::filesystem::path destino = *nome;
  destino += ".csv";
  // An existing file of that name is emptied. Binary mode keeps the written "\r\n" as it is on
  // every platform.
  std::ofstream out(destino, std::ios::binary | std::ios::trunc);
  if (!out) throw core::ValidationError("Não foi possível gravar o arquivo " + destino.string() + ".");
  auto progresso = pessoa.startProgress("Exportação para Excel", 1);
  progresso->setMax(0, static_cast<double>(items.size()));
  out << "cdplconta;cdplcontapai;cdnatureza;nunivel;nmplconta;vlsaldo\r\n";
  for (const auto& conta : items) {
    progresso->step(0, conta->nunivel);
    out << conta->tocsv() << "\r\n";
  }
  // Closing flushes the buffered rows, so a late write error such as a full disk shows up only in
  // the test after it.
  out.close();
  if (!out) throw core::ValidationError("Não foi possível gravar o arquivo " + destino.string() + ".");
  // The progress display is released before the closing message asks for the person's attention.
  progresso.reset();
  pessoa.ask(core::MessageKind::Information, "Exportação concluída.", core::ButtonOk);
}

// ---------------------------------------------------------------- TPlConta

std::string TPlConta::tocsv() const {
  return core::formatInt(cdplconta) + ";" + core::formatInt(cdplcontapai) + ";" + core::formatInt(cdnatureza) + ";" +
         nunivel + ";" + nmplconta + ";" + core::formatDouble(vlsaldo.toDouble(), ',') + ";";
}

void TPlConta::PodeAdicionarSubItem() const {
  // The dots in the account's code are compared with those in the mask. Under "0.00.000", which
  // has two, "1.02.003" is refused and "1.02" may still take a sub-account.
  if (MascaraNivel::profundidadeDe(nunivel) >= MascaraNivel::daEmpresa("plconta").profundidade())
    throw core::ValidationError("Não é possível adicionar subnível para " + nunivel + " - " + nmplconta + ".");
}

// Nature and active flag are set on a sub-account before the recursion, so its own children
// inherit the new values. The recursion's result then decides its synthetic flag, and the row is
// written last, with all three settled. This account's own flag is not touched: the return value
// tells the caller what it should be.
bool TPlConta::aplicarDuplicataAutpagto() {
  lista.Ler(cdplconta, "cdplcontapai");
  for (auto& sub : lista) {
    sub->cdnatureza = cdnatureza;
    sub->bobloqueio = "N";
    sub->boativar = boativar;
    if (sub->aplicarDuplicataAutpagto()) sub->bobloqueio = "S";
    sub->Update();
  }
  return !lista.empty();
}

bool TPlConta::ExisteRegistronaTabela(const std::string& tabela, const std::string& adicional) const {
  const std::string& t = core::checkSqlIdentifier(tabela);
  const std::string& c = core::checkSqlIdentifier("cdplconta" + adicional);
  // The query stops at the first matching row and yields 1, so a null scalar means that no row
  // names the account.
  return !core::isNull(TGetSQL::scalar("select first 1 1 from " + t + " where cdempresa=:e and " + c + "=:c",
                                       {{"e", cdempresa ? cdempresa : E()}, {"c", std::int64_t{cdplconta}}}));
}

namespace {

// Looks only at the references marked `verifica`, first for the account itself and then depth
// first through its sub-accounts, stopping at the first hit. Sub-accounts are read only when
// `lista` is empty; a list that is already loaded is used as it stands.
bool relacionado(TPlConta& conta, const TabelaReferencias& tabela) {
  for (const auto& l : tabela.linhas())
    if (l.ref.verifica && tabela.existe(l, conta.cdempresa ? conta.cdempresa : E(), conta.cdplconta)) return true;
  if (conta.lista.empty()) conta.lista.Ler(conta.cdplconta, "cdplcontapai");
  for (auto& sub : conta.lista)
    if (relacionado(*sub, tabela)) return true;
  return false;
}

}  // namespace

bool TPlConta::ExisteRegistroRelacionado() { return relacionado(*this, TabelaReferencias("plconta")); }

std::string TPlConta::TabelaRelacionada() const {
  const TabelaReferencias tabela("plconta");
  std::string out;
  // Labels are joined with nothing between them, so any separator has to be part of the label
  // itself.
  for (const auto& l : tabela.linhas())
    if (!l.ref.rotulo.empty() && tabela.existe(l, cdempresa ? cdempresa : E(), cdplconta)) out += l.ref.rotulo;
  return out;
}

bool TPlConta::ExisteReferencia() const {
  const TabelaReferencias tabela("plconta");
  // The account is checked first, then its descendants, and unlike relacionado this does not
  // filter on `verifica`.
  std::vector<std::int64_t> codigos{cdplconta};
  for (std::int64_t c : descendentes("plconta", cdplconta)) codigos.push_back(c);
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  for (std::int64_t c : codigos)
    if (tabela.algumaReferencia(tr, cdempresa ? cdempresa : E(), c)) return true;
  tr.commit();
  return false;
}

std::string TPlConta::Delete(bool boscript, bool bodireto) {
  // `boscript` is tested first and wins when both flags are set. `bodireto` skips the reference
  // checks and the sub-tree; with neither flag, the checked removal runs with no statements before
  // it.
  if (boscript) return TPersistentObject::Delete(true);
  if (bodireto) return TPersistentObject::Delete(false);
  return RemoverSubarvore({});
}

std::string TPlConta::RemoverSubarvore(const std::vector<SqlCommand>& antes) {
  // A private type used only to leave the transaction callback, so that the catch below takes this
  // one outcome and lets database errors pass on to the caller.
  struct AindaReferenciada {};
  const std::int64_t e = cdempresa ? cdempresa : E();
  const TabelaReferencias tabela("plconta");
  auto codigos = descendentes("plconta", cdplconta);
  // For account 1 with descendants 2, 3, 4, where 3 lies under 2, the order becomes 4, 3, 2, 1, so
  // no row is deleted while a child row still names it as parent.
  std::reverse(codigos.begin(), codigos.end());  // the deepest first, the account last
  codigos.push_back(cdplconta);
  const std::string texto = TPersistentObject::Delete(true);
  try {
    executarEmTransacao(antes, [&](db::Transaction& tr) {
      // All the accounts are checked before the first delete. The check runs inside the
      // transaction that also carries `antes`, so references cleared by those statements no longer
      // count.
      for (std::int64_t c : codigos)
        if (tabela.algumaReferencia(tr, e, c)) throw AindaReferenciada{};
      for (std::int64_t c : codigos)
        tr.execute("DELETE FROM plconta WHERE cdempresa=:e AND cdplconta=:c", {{"e", e}, {"c", c}});
      // This must come after the deletes, or the removed account would still count as a child of
      // its parent. A root has parent code 0 and no flag to clear, and a parent with other
      // sub-accounts stays synthetic.
      if (cdplcontapai != 0 &&
          core::isNull(tr.scalar("select first 1 1 from plconta where cdempresa=:e and cdplcontapai=:p",
                                 {{"e", e}, {"p", std::int64_t{cdplcontapai}}})))
        tr.execute("update plconta set bobloqueio='N' where cdempresa=:e and cdplconta=:p",
                   {{"e", e}, {"p", std::int64_t{cdplcontapai}}});
    });
  } catch (const AindaReferenciada&) {
    return {};  // rolled back: nothing cleared, nothing removed
  }
  return texto;
}

}  // namespace orvane::accounting
