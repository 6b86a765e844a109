#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/currency.h"
#include "persistence/lista/recordlist.h"
#include "persistence/orm/registro.h"
#include "platform/db/dataset.h"

namespace orvane::accounting {

class TPlConta;

// Accounts of one company, owned; lookups answer the first listed match.
class TPlContaList : public persistence::TRecordList<TPlConta> {
 public:
  // A WHERE text for `plconta` (with the company filter when `aboempresa`) and an ORDER BY.
  bool Ler(const std::string& sqlwhere, const std::string& sqlorderby, bool aboempresa);
  // The company's accounts whose column `cdfield` holds `codigo`, in `nunivel` order.
  bool Ler(std::int64_t codigo, const std::string& cdfield);
  bool Ler(platform::db::Dataset& DataSet) { return TRecordList::Ler(DataSet); }

  bool Existe(std::int32_t cdplconta) const { return indice(cdplconta) >= 0; }
  bool Existe(const std::string& anuplconta) const { return indice(anuplconta) >= 0; }
  bool ExisteNunivel(const std::string& anunivel) const { return indice(anunivel) >= 0; }
  int indice(std::int32_t acdplconta) const;
  int indice(const std::string& anuplconta) const;
  int IndicePlconta(std::int32_t cdplconta) const { return indice(cdplconta); }
  int IndicePlconta(const std::string& nuplconta) const { return indice(nuplconta); }
  int IndiceNunivel(const std::string& anunivel) const { return indice(anunivel); }
  std::int32_t cdplcontapai(std::int32_t acdplconta) const;
  std::int32_t cdplcontapai(const std::string& anuplconta) const;
  std::int32_t cdplconta(const std::string& anuplconta) const;  // 0 when absent
  std::int32_t codigodonivel(const std::string& anivel) const;  // -1 when absent
  std::string NiveldoCodigo(std::int32_t acdplconta) const;
  std::string nunivel(std::int32_t acdplconta) const { return NiveldoCodigo(acdplconta); }
  std::string nmplconta(std::int32_t acdplconta) const;
  std::string nmplconta(const std::string& anuplconta) const;
  // The position; an account not listed yet is read (by code, or by level code
  // in the session company) and appended first; -1 when it does not exist.
  int AdicionarSeNaoExistir(std::int32_t acdplconta);
  int AdicionarSeNaoExistir(const std::string& anuplconta);
  // True as soon as one listed account is referenced (TPlConta::ExisteRegistroRelacionado).
  bool ExisteRegistroRelacionado();
  // The next free level code below `nunivel`, the listed accounts taken as its
  // children in list order, under the company's chart mask, without the limit.
  std::string ProximoNivelDisponivel(const std::string& nunivel) const;

  // Balance roll-up: `Pvlsaldo` is added to the account `Pcdplcontapai` and to
  // each of its ancestors; an ancestor not listed is read and appended with
  // that balance.
  void AdicionarContaPai(std::int32_t Pcdplcontapai, core::Currency Pvlsaldo);
  // Every account listed when it starts passes its starting balance to its
  // ancestors, so each posting counts once in each ancestor.
  void GerarRegistrosAscendentes();
  // Multiplies every balance by `porcentagem`, rounded to four decimals, halves to even.
  void ReduzirSaldoPelaPorcentagem(double porcentagem);
  core::Currency vlsaldo() const;
  // Writes the listed accounts to a CSV file the person names (".csv" is
  // added): the header, then one TPlConta::tocsv row per account. An empty
  // list raises "Não existem registros para serem exportados.", an empty name
  // "Não foi informado o nome do arquivo."; "Exportação concluída." at the end.
  void ToCSV() const;
};

// An account of the chart of accounts: a node of the company's tree, shown by
// its dotted level code. A synthetic account (`bobloqueio` "S") has
// sub-accounts and takes no postings; `boativar` "N" deactivates it; its nature
// (1 revenue, 2 expense) is its root's; `bodre` "S" puts it in the income
// statement. `lista` holds sub-accounts while an operation works on them.
class TPlConta : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TPlConta)
 public:
  TPlContaList lista;  // owned, not a column
  std::int32_t cdplconta = 0;
  std::int32_t cdplcontapai = 0;
  std::int32_t cdnatureza = 0;
  std::string nunivel;
  std::string nmplconta;
  core::Currency vlsaldo;
  std::string dsplconta;
  std::string bovisible;
  std::string bobloqueio;
  std::string boativar;
  std::string bodre;

  // Raises "Não é possível adicionar subnível para " … when the account stands
  // at the mask's last level.
  void PodeAdicionarSubItem() const;
  // Nature, active flag and synthetic flags down the sub-tree, each
  // sub-account updated; true when it has sub-accounts.
  bool aplicarDuplicataAutpagto();

  // Whether a row of `tabela` of the session company names this account in
  // `cdplconta` + `adicional`.
  bool ExisteRegistronaTabela(const std::string& tabela, const std::string& adicional) const;
  // The marked tables name the account or, through theirs, one of its sub-accounts.
  bool ExisteRegistroRelacionado();
  // The labels of the tables that name the account, in list order ("" for none).
  std::string TabelaRelacionada() const;
  // Anything at all names the account or its sub-tree: every column of the
  // reference table (what removal looks at).
  bool ExisteReferencia() const;
  // Code, parent, nature, level code, name and balance, each followed by ";"
  // (the balance with "," as decimal separator).
  std::string tocsv() const;
  // Removes the row when `bodireto` or nothing names the account or its
  // sub-tree, with its sub-accounts (which nothing names either), in one
  // transaction; the DELETE text, empty when nothing was removed.
  std::string Delete(bool boscript, bool bodireto);
  // Runs `antes` (the clearing of references), then removes the account with
  // its sub-accounts and clears the former parent's synthetic flag when it is
  // left without sub-accounts, all in one transaction; when any column still
  // names one of the accounts, nothing of it stays and the result is empty.
  std::string RemoverSubarvore(const std::vector<persistence::SqlCommand>& antes);
};

// The natures of accounts: 1 revenue, 2 expense.
class TNatureza : public persistence::TPersistentObject {
  ORVANE_RECORD(TNatureza)
 public:
  std::int32_t cdnatureza = 0;
  std::string nmnatureza;
};

}  // namespace orvane::accounting
