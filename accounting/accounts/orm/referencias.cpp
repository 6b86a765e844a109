/*
 * Decides which columns of the other tables point at an account or a cost centre, and builds the
 * SQL that looks for, clears or moves those pointers. Two fixed lists name the known columns; the
 * TabelaReferencias constructor keeps the ones this database really has and adds those it finds in
 * the catalogue. Its lines then go one at a time to `existe`, `limpar` or `transferir`. The last
 * two only build a command; nothing changes until the collected commands go through
 * `executarEmTransacao`, which runs them together or not at all.
 */
#include "accounting/accounts/orm/referencias.h"

#include <set>

#include "core/errors.h"
#include "core/text.h"
#include "persistence/rotina/erro_banco.h"
#include "persistence/rotina/referencias.h"
#include "persistence/sessioncontext.h"

namespace orvane::accounting {

namespace db = platform::db;
using persistence::SqlCommand;

namespace {

// Plain literal form of a Referencia, so that the lists below read as tables. The fields are
// filled by position, so their order here must match every row: swapping two of the bool fields
// would still compile.
struct R {
  const char* tabela;
  const char* coluna;
  const char* rotulo;  // without its final line break; null: not listed
  bool verifica;
  int lancamento;
  bool limpa;
  bool limpaEmpresa;
  bool transfere;
};

// Turns the literal rows into Referencia values, adding the "\r" that the labels end with. A null
// label becomes an empty string without the "\r", which is how an unlisted column is told apart
// later. The last value, `descoberta`, is false for all of them, since they come from the lists
// and not from the catalogue.
std::vector<Referencia> montar(std::initializer_list<R> rows) {
  std::vector<Referencia> out;
  for (const R& r : rows)
    out.push_back({r.tabela, r.coluna, r.rotulo ? std::string(r.rotulo) + "\r" : std::string(), r.verifica,
                   r.lancamento, r.limpa, r.limpaEmpresa, r.transfere, false});
  return out;
}

// Short names that keep the mark columns of the lists aligned. They stand for `verifica`, then,
// after the posting number, `limpa`, `limpaEmpresa` and `transfere`.
constexpr bool S = true;
constexpr bool N = false;

}  // namespace

// The rental items are carried over too, so that a moved or transferred
// account leaves no row under its old code; the eight accounting codes of the
// company that the related-tables list of old did not name follow the others.
const std::vector<Referencia>& referenciasPlconta() {
  // Built on the first call and kept until the program ends, so callers may hold the reference.
  // Reading a row: `fornecedor` with S, 16, S, S, S is looked at by the references check, has
  // place 16 in the posting check, and is cleared by both variants and carried over. `itlocacao`
  // with N, 0, S, N, S is cleared on removal and carried over only. The posting numbers do not
  // follow the order of the rows, so a new row must not shift them.
  static const std::vector<Referencia> rows = montar({
      {"entrada", "cdplconta", "Compra", S, 0, S, S, S},
      {"itlocacao", "cdplconta", "Item da locação", N, 0, S, N, S},
      {"fornecedor", "cdplconta", "Fornecedor", S, 16, S, S, S},
      {"itentrada", "cdplconta", "Item da Compra", S, 6, S, S, S},
      {"autpagto", "cdplconta", "Contas a Pagar", S, 2, S, S, S},
      {"duplicata", "cdplconta", "Contas a Receber", S, 1, S, S, S},
      {"saida", "cdplconta", "Nota Fiscal", S, 3, S, S, S},
      {"itsaida", "cdplconta", "Item da Nota fiscal", S, 4, S, S, S},
      {"itordcompra", "cdplconta", "Item da Ordem de Compra", S, 7, S, S, S},
      {"produto", "cdplconta", "Produto", S, 19, S, S, S},
      {"movbancario", "cdplconta", "Movimento Bancário", S, 8, S, S, S},
      {"parcelamentosaida", "cdplconta", "Parcelamento de Contas a Pagar", S, 13, S, S, S},
      {"cliente", "cdplconta", "Cliente", S, 15, S, S, S},
      {"cte", "cdplconta", "CTE", S, 14, S, S, S},
      {"linkextrato", "cdplconta", "Link Extrato", S, 9, S, S, S},
      {"movimentacao", "cdplconta", "Movimentação", S, 10, S, S, S},
      {"parcelamento", "cdplconta", "Parcelamento", S, 12, S, S, S},
      {"empresa", "cdplcontacterpa", "RPA do CTE", S, 21, S, S, S},
      {"empresa", "cdplcontarpa", "RPA", S, 22, S, S, S},
      {"empresacontabil", "cdplcontaautpagtoabatimento", "Empresa Contábil - Contas a Pagar Abatimento", N, 23, S, S, S},
      {"empresacontabil", "cdplcontaautpagtodevolucao", "Empresa Contábil - Contas a Pagar Devolução", N, 24, S, S, S},
      {"empresacontabil", "cdplcontaautpagtodesconto", "Empresa Contábil - Contas a Pagar Desconto", N, 25, S, S, S},
      {"empresacontabil", "cdplcontaautpagtojuros", "Empresa Contábil - Contas a Pagar Juros", N, 26, S, S, S},
      {"empresacontabil", "cdplcontaautpagtomulta", "Empresa Contábil - Contas a Pagar Multa", N, 27, S, S, S},
      {"empresacontabil", "cdplcontaduplicataabatimento", "Empresa Contábil - Contas a Receber Abatimento", N, 31, S, S, S},
      {"empresacontabil", "cdplcontaduplicatadevolucao", "Empresa Contábil - Contas a Receber Devolução", N, 30, S, S, S},
      {"empresacontabil", "cdplcontaduplicatadesconto", "Empresa Contábil - Contas a Receber Desconto", N, 28, S, S, S},
      {"empresacontabil", "cdplcontaduplicatajuros", "Empresa Contábil - Contas a Receber Juros", N, 29, S, S, S},
      {"empresacontabil", "cdplcontaduplicatamulta", "Empresa Contábil - Contas a Receber Multa", N, 32, S, S, S},
      {"empresacontabil", "cdplcontaautpagtonegativo", "Empresa Contábil - Contas a Pagar Câmbio Negativo", N, 0, S, S, S},
      {"empresacontabil", "cdplcontaautpagtopositivo", "Empresa Contábil - Contas a Pagar Câmbio Positivo", N, 0, S, S, S},
      {"empresacontabil", "cdplcontaautpagtotarifa", "Empresa Contábil - Contas a Pagar Tarifa", N, 0, S, S, S},
      {"empresacontabil", "cdplcontaautpagtotaxa", "Empresa Contábil - Contas a Pagar Taxa", N, 0, S, S, S},
      {"empresacontabil", "cdplcontaduplicatanegativo", "Empresa Contábil - Contas a Receber Câmbio Negativo", N, 0, S, S, S},
      {"empresacontabil", "cdplcontaduplicatapositivo", "Empresa Contábil - Contas a Receber Câmbio Positivo", N, 0, S, S, S},
      {"empresacontabil", "cdplcontaduplicatatarifa", "Empresa Contábil - Contas a Receber Tarifa", N, 0, S, S, S},
      {"empresacontabil", "cdplcontajurosantecipacao", "Empresa Contábil - Contas a Receber Juros Antec.", N, 0, S, S, S},
      {"grupo", "cdplconta", "Grupo de Produto", N, 17, S, S, S},
      {"itmovto", "cdplconta", "Item da movimentação de estoque", N, 0, S, N, S},
      {"itpedido", "cdplconta", "Item do pedido", N, 0, S, N, S},
      {"itpedidomaterial", "cdplconta", "Item da cotação", N, 0, S, N, S},
      {"itsolicitacao", "cdplconta", "Item da solicitação de compra", N, 0, S, N, S},
      {"itrequisicao", "cdplconta", "Item da Requisição de Material", N, 0, S, N, S},
      {"negociacao", "cdplconta", "Negociação", N, 0, S, N, S},
      {"pedido", "cdplconta", "Pedido", N, 0, S, N, S},
      {"ordcompra", "cdplconta", "Ordem de Compra", N, 0, S, N, S},
      {"tppedido", "cdplconta", "Tipo de Pedido", N, 0, S, N, S},
      {"tpentrada", "cdplconta", "Tipo de Compra", N, 5, S, S, S},
      {"negociacaosaida", "cdplconta", "Negociação - Títulos negociados", N, 11, S, S, S},
      {"grupo", "cdplcontasaida", "Grupo de Produto - Nota Fiscal", N, 18, S, S, S},
      {"produto", "cdplcontasaida", "Produto - Nota Fiscal", N, 20, S, S, S},
      {"baixacaixa", "cdplconta", nullptr, N, 0, N, N, S},
      {"baixacompetencia", "cdplconta", nullptr, N, 0, N, N, S},
      {"baixabaixa", "cdplconta", nullptr, N, 0, N, N, S},
      {"rateio", "cdplconta", nullptr, N, 0, N, N, S},
  });
  // Hands out the one shared list; it is const, so the per-database selection is made in each
  // TabelaReferencias and never here.
  return rows;
}

// The rental items are carried over too (code and level code).
const std::vector<Referencia>& referenciasCntcusto() {
  // No row here is marked for `limpaEmpresa`, as that variant exists for accounts only.
  // `itsolicitacao.cdcntcusto` stands twice: the first row carries the marks, while the second has
  // all of them off and adds just a label, so an operation that goes by the marks acts on the
  // column once. `cntcusto.cdcntcustopai` is the tree pointing at itself; it is cleared but not
  // carried over by a transfer.
  static const std::vector<Referencia> rows = montar({
      {"apontamento", "cdcntcusto", "Apontamento", S, 0, S, N, S},
      {"autpagto", "cdcntcusto", "Contas a Pagar", S, 2, S, N, S},
      {"cliente", "cdcntcusto", "Cliente", N, 14, S, N, S},
      {"cntcusto", "cdcntcustopai", "Centro de Custo Pai", N, 0, S, N, N},
      {"duplicata", "cdcntcusto", "Contas a Receber", S, 1, S, N, S},
      {"empresa", "cdcntcustocterpa", "RPA do CTE", N, 20, S, N, S},
      {"entrada", "cdcntcusto", "Compra", S, 0, S, N, S},
      {"equipamento", "cdcntcusto", "Equipamento", S, 0, S, N, S},
      {"fornecedor", "cdcntcusto", "Fornecedor", N, 15, S, N, S},
      {"funcionario", "cdcntcusto", "Funcionário", S, 0, S, N, S},
      {"grupo", "cdcntcusto", "Grupo de Produto", N, 16, S, N, S},
      {"grupo", "cdcntcustosaida", "Grupo de Produto - Nota Fiscal", N, 17, S, N, S},
      {"itentrada", "cdcntcusto", "Item da Compra", S, 6, S, N, S},
      {"itlocacao", "cdcntcusto", "Item da locação", N, 0, S, N, S},
      {"itmovto", "cdcntcusto", "Item da movimentação de estoque", S, 0, S, N, S},
      {"itordcompra", "cdcntcusto", "Item da Ordem de Compra", S, 7, S, N, S},
      {"itpedido", "cdcntcusto", "Item do pedido", N, 0, S, N, N},
      {"itpedidomaterial", "cdcntcusto", "Item da cotação", S, 0, S, N, S},
      {"itrhhora", "cdcntcusto", "Item da Hora Extra", N, 0, S, N, N},
      {"itsaida", "cdcntcusto", "Item da Nota fiscal", S, 4, S, N, S},
      {"itsolicitacao", "cdcntcusto", "Item da solicitação de compra", S, 0, S, N, S},
      {"movbancario", "cdcntcusto", "Movimento Bancário", N, 8, S, N, S},
      {"movimentacao", "cdcntcusto", "Movimentação", N, 9, S, N, S},
      {"negociacao", "cdcntcusto", "Negociação", N, 0, S, N, N},
      {"negociacaosaida", "cdcntcusto", "Negociação - Títulos negociados", N, 10, S, N, N},
      {"ordcompra", "cdcntcusto", "Ordem de Compra", S, 0, S, N, S},
      {"parcelamento", "cdcntcusto", "Parcelamento", N, 11, S, N, S},
      {"parcelamentosaida", "cdcntcusto", "Parcelamento de Contas a Pagar", N, 12, S, N, S},
      {"pedido", "cdcntcusto", "Pedido", N, 0, S, N, N},
      {"produto", "cdcntcusto", "Produto", S, 18, S, N, S},
      {"produto", "cdcntcustosaida", "Produto - Nota Fiscal", N, 19, S, N, S},
      {"requisicao", "cdcntcusto", "Requisição de Material", S, 0, S, N, S},
      {"saida", "cdcntcusto", "Nota Fiscal", S, 3, S, N, S},
      {"setor", "cdcntcusto", "Setor", N, 0, S, N, S},
      {"itsolicitacao", "cdcntcusto", "Item de Solicitação", N, 0, N, N, N},
      {"tpentrada", "cdcntcusto", "Tipo de Compra", N, 5, S, N, N},
      {"tppedido", "cdcntcusto", "Tipo de Pedido", N, 0, S, N, N},
      {"veiculo", "cdcntcusto", "Veículo", N, 0, S, N, S},
      {"cte", "cdcntcusto", nullptr, N, 13, N, N, N},
      {"empresa", "cdcntcustorpa", nullptr, N, 21, N, N, N},
      {"solicitacao", "cdcntcusto", nullptr, N, 0, S, N, N},
      {"rateio", "cdcntcusto", nullptr, N, 0, N, N, S},
  });
  return rows;
}

// Any name other than "cntcusto" gets the account list, while the catalogue is still searched with
// the name as given, so the caller must pass one of the two tree names.
TabelaReferencias::TabelaReferencias(const std::string& arvore) : arvore_(arvore) {
  const auto& listadas = arvore == "cntcusto" ? referenciasCntcusto() : referenciasPlconta();
  // What is looked at below: the company column, the audit logs' key, the tree's
  // code columns and their level codes.
  const auto colunas = persistence::colunasDoBanco({"cdempresa", "cdlog", "cd" + arvore, "nu" + arvore});
  // Tables that have a company column. The statements built further down all filter by
  // `cdempresa`, so a table without it would make them fail and must not get a line.
  std::set<std::string> porEmpresa;
  for (const auto& [t, c] : colunas)
    if (c == "cdempresa") porEmpresa.insert(t);
  // Looks up one table and column pair in the catalogue result read above, without going back to
  // the database.
  auto tem = [&](const std::string& t, const std::string& c) { return colunas.count({t, c}) > 0; };
  std::vector<persistence::ColunaReferencia> conhecidas;
  for (const Referencia& r : listadas) {
    // Every listed row counts as known, even when the next test drops it because this database
    // lacks the table or the column.
    conhecidas.push_back({r.tabela, r.coluna});
    if (porEmpresa.count(r.tabela) && tem(r.tabela, r.coluna))
      linhas_.push_back({r, tem(r.tabela, r.colunaNivel())});
  }
  // The columns of tables this list does not name yet (modules added later).
  for (const auto& c : persistence::colunasReferencia(arvore, conhecidas, colunas)) {
    // The pair is compared with the list once more, so that a listed column cannot get a second
    // line with the broader marks given below. The two tree tables are skipped too, because there
    // the code is the item's own key and clearing it would damage the tree. The listed
    // `cdcntcustopai` is not affected, having been added by the first loop.
    bool listada = false;
    for (const Referencia& r : listadas) listada = listada || (r.tabela == c.tabela && r.coluna == c.coluna);
    if (listada || c.tabela == "plconta" || c.tabela == "cntcusto") continue;
    // A discovered column has no label, stays out of the references check and has no place among
    // the postings, but it is cleared and carried over. The clearing for a given company applies
    // only when the tree is `plconta`.
    Referencia r{c.tabela, c.coluna, {}, false, 0, true, arvore == "plconta", true, true};
    linhas_.push_back({r, tem(r.tabela, r.colunaNivel())});
  }
}

// Asks for a single constant from the first matching row, so the search ends at the first hit; a
// null result means that no row matched. Table and column names cannot be bound as parameters, so
// they are checked as identifiers before being joined into the text, while the two codes are
// bound.
bool TabelaReferencias::existe(db::Transaction& tr, const Linha& l, std::int64_t cdempresa, std::int64_t codigo) {
  const std::string& t = core::checkSqlIdentifier(l.ref.tabela);
  const std::string& c = core::checkSqlIdentifier(l.ref.coluna);
  return !core::isNull(tr.scalar("select first 1 1 from " + t + " where cdempresa=:cdempresa and " + c + "=:codigo",
                                 {{"cdempresa", cdempresa}, {"codigo", codigo}}));
}

// For callers with no transaction of their own. It reads in a separate one, so changes that
// another transaction has not yet committed do not show; a check that must see them has to use the
// overload that takes the transaction.
bool TabelaReferencias::existe(const Linha& l, std::int64_t cdempresa, std::int64_t codigo) const {
  db::Transaction tr(persistence::session().confire(), db::Transaction::Mode::ReadOnly);
  const bool r = existe(tr, l, cdempresa, codigo);
  tr.commit();
  return r;
}

// Ignores the marks: a column with `verifica` off still counts as a reference. It runs up to one
// query per line and stops at the first hit, so the answer false is the slowest one.
bool TabelaReferencias::algumaReferencia(db::Transaction& tr, std::int64_t cdempresa, std::int64_t codigo) const {
  for (const Linha& l : linhas_)
    if (existe(tr, l, cdempresa, codigo)) return true;
  return false;
}

// Fills both forms of the command: a text with the values written in, and a statement with
// parameters, which is the one that gets executed. For `itentrada`, code 12 and company 3 the text
// is "update itentrada set cdplconta=null,nuplconta=null where cdplconta=12 and cdempresa=3". Both
// columns go in one statement because, once the code is null, the row could no longer be found by
// it.
SqlCommand TabelaReferencias::limpar(const Linha& l, std::int64_t cdempresa, std::int64_t codigo) {
  const std::string& t = core::checkSqlIdentifier(l.ref.tabela);
  const std::string& c = core::checkSqlIdentifier(l.ref.coluna);
  const std::string nu = l.temNivel ? "," + l.ref.colunaNivel() + "=null" : std::string();
  const std::string onde = " where " + c + "=";
  return SqlCommand{"update " + t + " set " + c + "=null" + nu + onde + core::formatInt(codigo) +
                        " and cdempresa=" + core::formatInt(cdempresa),
                    "update " + t + " set " + c + "=null" + nu + onde + ":codigo and cdempresa=:cdempresa",
                    {{"codigo", codigo}, {"cdempresa", cdempresa}}};
}

// Moving company 3 from account 12 to 40 with level 1.02 sets `cdplconta` to 40 and `nuplconta` to
// 1.02 in the rows that still hold 12. `nunivel` must be the level of `destino`; it is not looked
// up or compared here.
SqlCommand TabelaReferencias::transferir(const Linha& l, std::int64_t cdempresa, std::int64_t origem,
                                         std::int64_t destino, const std::string& nunivel) {
  const std::string& t = core::checkSqlIdentifier(l.ref.tabela);
  const std::string& c = core::checkSqlIdentifier(l.ref.coluna);
  const std::string nu = l.ref.colunaNivel();
  SqlCommand cmd;
  cmd.text = "update " + t + " set " + c + "=" + core::formatInt(destino) +
             (l.temNivel ? "," + nu + "=" + core::quoteSql(nunivel) : std::string()) +
             " where cdempresa=" + core::formatInt(cdempresa) + " and " + c + "=" + core::formatInt(origem) + ";";
  cmd.sql = "update " + t + " set " + c + "=:destino" + (l.temNivel ? "," + nu + "=:nunivel" : std::string()) +
            " where cdempresa=:cdempresa and " + c + "=:origem";
  cmd.params = {{"destino", destino}, {"cdempresa", cdempresa}, {"origem", origem}};
  // Added only when the statement has a `:nunivel` to receive it, so that parameters and text stay
  // in step for tables without the level column.
  if (l.temNivel) cmd.params.add("nunivel", nunivel);
  return cmd;
}

// The commands run in the order given, and the first failure stops the rest. Only database errors
// are turned into a ValidationError; anything else that `depois` raises passes through unchanged,
// and the commit is not reached.
void executarEmTransacao(const std::vector<SqlCommand>& comandos,
                         const std::function<void(db::Transaction&)>& depois) {
  db::Transaction tr(persistence::session().confire());
  try {
    // A command that has only its literal text is run from that text.
    for (const SqlCommand& c : comandos) tr.execute(c.sql.empty() ? c.text : c.sql, c.params);
    if (depois) depois(tr);
    tr.commit();
  } catch (const db::DbError& e) {
    // The failure may come from the commit itself, when the transaction may already have ended.
    if (tr.active()) tr.rollback();
    throw core::ValidationError("Mensagem:" + persistence::MensagemErroBanco(e));
  }
}

}  // namespace orvane::accounting
