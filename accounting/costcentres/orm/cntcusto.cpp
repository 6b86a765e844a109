/*
 * Maps the `cntcusto` table to a record and gives its list the reads, lookups and tree steps the
 * cost-centre screens need. The checks for references and the transfers run over
 * `TabelaReferencias("cntcusto")`, whose lines carry marks that say which of these jobs a column
 * takes part in. A transfer is first built as a vector of statements and then run, so a caller can
 * gather several into one transaction. Where a record has no company yet, the checks fall back to
 * the session's.
 */
#include "accounting/costcentres/orm/cntcusto.h"

#include "accounting/accounts/orm/nivel.h"
#include "accounting/accounts/orm/referencias.h"
#include "core/errors.h"
#include "core/text.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"

namespace orvane::accounting {

using namespace persistence;
namespace db = platform::db;

const RecordMeta& TCntcusto::Meta() {
  // Built at the first call and kept for the life of the program, so the returned reference stays
  // valid.
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TCntcusto::cdcntcusto, "cdcntcusto", Pk));
    c.push_back(col(&TCntcusto::cdcntcustopai, "cdcntcustopai", FK));
    c.push_back(col(&TCntcusto::nmcntcusto, "nmcntcusto", AObrigatorio));
    c.push_back(col(&TCntcusto::nunivel, "nunivel", AObrigatorio));
    c.push_back(col(&TCntcusto::dscntcusto, "dscntcusto"));
    c.push_back(col(&TCntcusto::boduplicata, "boduplicata"));
    c.push_back(col(&TCntcusto::boautpagto, "boautpagto"));
    c.push_back(col(&TCntcusto::bovisible, "bovisible"));
    c.push_back(col(&TCntcusto::bobloqueio, "bobloqueio"));
    c.push_back(col(&TCntcusto::boativar, "boativar"));
    return RecordMeta("cntcusto", std::move(c), &TRegistroOrvane::Meta(),
                      [] { return std::make_unique<TCntcusto>(); });
  }();
  return meta;
}

namespace {
std::int64_t ECntcusto() { return session().cdempresa(); }
}  // namespace

bool TcntcustoList::Ler(const std::string& sqlwhere, const std::string& sqlorderby, bool aboempresa) {
  return LerSql(TGetSQL::selectWhere("cntcusto", sqlwhere, sqlorderby, aboempresa));
}

bool TcntcustoList::Ler(std::int64_t codigo, const std::string& cdfield) {
  // A column name cannot be bound as a parameter, so it passes the identifier check before it is
  // joined to the SQL text.
  const std::string& c = core::checkSqlIdentifier(cdfield);
  return LerSql("select * from cntcusto where cdempresa=:e and " + c + "=:codigo order by nunivel",
                {{"e", ECntcusto()}, {"codigo", codigo}});
}

bool TcntcustoList::Existe(const std::string& anucntcusto) const {
  for (const auto& c : items)
    if (c->nunivel == anucntcusto) return true;
  return false;
}

int TcntcustoList::Indicecntcusto(std::int32_t cdcntcusto) const {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i]->cdcntcusto == cdcntcusto) return static_cast<int>(i);
  return -1;
}

std::string TcntcustoList::NiveldoCodigo(std::int32_t acdcntcusto) const {
  const int i = Indicecntcusto(acdcntcusto);
  // An unlisted code gives an empty string, never an error; the -1 must be caught before it is
  // used as an index.
  return i < 0 ? std::string() : items[i]->nunivel;
}

std::int32_t TcntcustoList::codigodonivel(const std::string& anivel) const {
  for (const auto& c : items)
    if (c->nunivel == anivel) return c->cdcntcusto;
  return -1;
}

std::string TcntcustoList::ProximoNivelDisponivel(const std::string& nunivel) const {
  std::vector<std::string> filhos;
  for (const auto& c : items) filhos.push_back(c->nunivel);
  return MascaraNivel::daEmpresa("cntcusto").proximo(nunivel, filhos, false);
}

bool TcntcustoList::ExisteRegistroRelacionado() {
  for (const auto& c : items)
    if (c->ExisteRegistroRelacionado()) return true;
  return false;
}

bool TCntcusto::aplicarDuplicataAutpagto() {
  // Reads the direct sub-items afresh and works depth first, one query for each node. With a root,
  // its child A and a leaf A1 below A, A is saved with "S" and A1 with "N".
  lista.Ler(cdcntcusto, "cdcntcustopai");
  for (auto& sub : lista) {
    sub->bobloqueio = "N";
    // Copied before the recursion, because the sub-item hands its own flag on to the level below.
    sub->boativar = boativar;
    if (sub->aplicarDuplicataAutpagto()) sub->bobloqueio = "S";
    sub->Update();
  }
  // This record's own `bobloqueio` is not touched here: the caller decides from the result what to
  // store in it.
  return !lista.empty();
}

bool TCntcusto::ExisteRegistronaTabela(const std::string& tabela, const std::string& adicional) const {
  const std::string& t = core::checkSqlIdentifier(tabela);
  // `adicional` is a suffix of the column name: "pai" looks in `cdcntcustopai`, and an empty one
  // in `cdcntcusto`.
  const std::string& c = core::checkSqlIdentifier("cdcntcusto" + adicional);
  return !core::isNull(TGetSQL::scalar("select first 1 1 from " + t + " where cdempresa=:e and " + c + "=:c",
                                       {{"e", cdempresa ? cdempresa : ECntcusto()}, {"c", std::int64_t{cdcntcusto}}}));
}

bool TCntcusto::ExisteRegistroRelacionado() const {
  const TabelaReferencias tabela("cntcusto");
  for (const auto& l : tabela.linhas())
    if (l.ref.verifica && tabela.existe(l, cdempresa ? cdempresa : ECntcusto(), cdcntcusto)) return true;
  return false;
}

std::string TCntcusto::TabelaRelacionada() const {
  const TabelaReferencias tabela("cntcusto");
  std::string out;
  for (const auto& l : tabela.linhas())
    if (!l.ref.rotulo.empty() && tabela.existe(l, cdempresa ? cdempresa : ECntcusto(), cdcntcusto)) out += l.ref.rotulo;
  return out;
}

bool TCntcusto::ExisteReferencia() const {
  const TabelaReferencias tabela("cntcusto");
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  const bool r = tabela.algumaReferencia(tr, cdempresa ? cdempresa : ECntcusto(), cdcntcusto);
  tr.commit();
  return r;
}

std::string TCntcusto::Delete(bool boscript) {
  // With `boscript` the call goes straight to the base class and no reference is looked for.
  if (boscript) return TPersistentObject::Delete(true);
  if (ExisteReferencia()) return {};
  return TPersistentObject::Delete(false);
}

std::vector<SqlCommand> TCntcusto::ComandosTransferencia(std::int32_t cdorigem, std::int32_t cddestino) {
  TCntcusto destino;
  if (!destino.Select(std::int64_t{cddestino})) return {};
  // Tested before the origin is read, so a synthetic destination raises even when the origin does
  // not exist.
  if (destino.bobloqueio == "S")
    throw core::ValidationError("Centro de Custo de destino " + destino.nunivel + " - " + destino.nmcntcusto +
                                "\rpossui itens.");
  TCntcusto origem;
  if (!origem.Select(std::int64_t{cdorigem})) return {};
  return destino.ComandosTransferirDados(origem);
}

// Called on the destination, which must have been read already: its `cdempresa`, code and level
// code go into each statement.
std::vector<SqlCommand> TCntcusto::ComandosTransferirDados(const TCntcusto& plorigem) const {
  const TabelaReferencias tabela("cntcusto");
  std::vector<SqlCommand> comandos;
  for (const auto& l : tabela.linhas())
    if (l.ref.transfere)
      comandos.push_back(TabelaReferencias::transferir(l, cdempresa, plorigem.cdcntcusto, cdcntcusto, nunivel));
  return comandos;
}

bool TCntcusto::Transferir(std::int32_t cdorigem, std::int32_t cddestino) {
  const std::vector<SqlCommand> comandos = ComandosTransferencia(cdorigem, cddestino);
  // Also reached when both exist but no line of the reference table is marked `transfere`.
  if (comandos.empty()) return false;
  executarEmTransacao(comandos);
  return true;
}

bool TCntcusto::TransferirDados(const TCntcusto& plorigem) const {
  const std::vector<SqlCommand> comandos = ComandosTransferirDados(plorigem);
  if (comandos.empty()) return false;
  executarEmTransacao(comandos);
  return true;
}

}  // namespace orvane::accounting
