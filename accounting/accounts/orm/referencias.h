#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "persistence/lista/comandosql.h"
#include "platform/db/connection.h"

namespace orvane::accounting {

// One column of another table that names an item of a tree (an account or a
// cost centre) by its code; the level code sits beside it in the column of the
// same name with "nu" in place of "cd" (`nuplcontasaida`). The marks say which
// operation looks at the column.
struct Referencia {
  std::string tabela;
  std::string coluna;
  std::string rotulo;         // in the related-tables list, ending with "\r"; empty: not listed
  bool verifica = false;      // the references check
  int lancamento = 0;         // order in the posting check; 0: not a posting
  bool limpa = false;         // cleared when the item is removed
  bool limpaEmpresa = false;  // cleared by the variant for a given company (accounts)
  bool transfere = false;     // carried over by a transfer
  bool descoberta = false;    // found in the catalogue, not one of the listed rows

  std::string colunaNivel() const { return "nu" + coluna.substr(2); }
};

// The listed rows of each tree, in the order of the related-tables list.
const std::vector<Referencia>& referenciasPlconta();
const std::vector<Referencia>& referenciasCntcusto();

// The reference table of one tree ("plconta" or "cntcusto") as this database
// has it: the listed rows whose table (kept per company) and code column exist,
// then every other column named exactly like the tree's key in a table kept
// per company (the trees and the audit logs excluded), which are cleared,
// carried over and looked at by removal. Statements name the level-code column
// only where the table has it. Read from the catalogue once, when built.
class TabelaReferencias {
 public:
  struct Linha {
    Referencia ref;
    bool temNivel = false;
  };
  explicit TabelaReferencias(const std::string& arvore);

  const std::string& arvore() const { return arvore_; }
  const std::vector<Linha>& linhas() const { return linhas_; }

  // Whether a row of the company names `codigo` in the line's column.
  static bool existe(platform::db::Transaction& tr, const Linha& l, std::int64_t cdempresa, std::int64_t codigo);
  bool existe(const Linha& l, std::int64_t cdempresa, std::int64_t codigo) const;
  // Whether any column of the table names the code (what removal looks at).
  bool algumaReferencia(platform::db::Transaction& tr, std::int64_t cdempresa, std::int64_t codigo) const;
  // Sets the code and its level code to null in the rows of the company.
  static persistence::SqlCommand limpar(const Linha& l, std::int64_t cdempresa, std::int64_t codigo);
  // Points the rows of the company from `origem` to `destino` (with its level code).
  static persistence::SqlCommand transferir(const Linha& l, std::int64_t cdempresa, std::int64_t origem,
                                            std::int64_t destino, const std::string& nunivel);

 private:
  std::string arvore_;
  std::vector<Linha> linhas_;
};

// Runs the statements in one transaction and commits; a database error rolls
// everything back and raises "Mensagem:" followed by the database's message.
// `depois` runs in the same transaction after the statements (checks that must
// see their effect); what it raises rolls everything back too.
void executarEmTransacao(const std::vector<persistence::SqlCommand>& comandos,
                         const std::function<void(platform::db::Transaction&)>& depois = {});

}  // namespace orvane::accounting
