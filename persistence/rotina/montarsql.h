#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace orvane::persistence {

// Conditions for the multi-selection lists of browse screens and report
// dialogs, appended to an SQL text: column in (code, code, ...), where a tree
// node (product group, cost centre, account) also stands for every node below
// it (the rows of the session company whose `nunivel` begins with its own), a
// route stands for its customers and a customer for its branches.
//
// Every builder first appends a connective chosen by `tsql`: -1 gives " ", 0
// gives " and ", the current length of `sql` gives " where " and any other
// value " and ". An empty list appends nothing at all. Codes must be integers
// (std::invalid_argument otherwise, before anything is appended); texts are
// quoted; a selection that stands for no row at all appends a condition that
// matches nothing, so the statement always parses.
class TMontarSQL {
 public:
  TMontarSQL() = delete;

  static std::string connective(std::int64_t tsql, const std::string& sql);

  // The codes with all their descendants; the tree table is `campo` without its
  // first two letters (cdgrupo: grupo).
  static void listaGrupo(const std::vector<std::string>& lista, const std::string& tabela, const std::string& campo,
                         std::string& sql, std::int64_t tsql);
  // cdrota: the customers of the routes; cdgrupo (of produto or p), cdcntcusto,
  // cdplconta: the tree form; anything else a plain list (nm* and ds* values
  // quoted). `boinversa` writes "not" before the condition.
  static void lista(const std::vector<std::string>& lista, const std::string& tabela, const std::string& campo,
                    std::string& sql, std::int64_t tsql, bool boinversa = false);
  // Each customer followed by its branches.
  static void listaClienteFilial(const std::vector<std::string>& lista, const std::string& tabela,
                                 const std::string& campo, std::string& sql, std::int64_t tsql);
  // The quoted `campo` values of the rows of `tabela` whose nunivel begins with a listed prefix.
  static void listaNuplconta(const std::vector<std::string>& lista, const std::string& tabela,
                             const std::string& campo, std::string& sql, std::int64_t tsql);
  // The quoted nunivel of the accounts of `plconta` that begin with a listed prefix.
  static void listaNuplconta2(const std::vector<std::string>& lista, const std::string& tabela,
                              const std::string& campo, std::string& sql, std::int64_t tsql);
  // 0: cdnatureza='D', 1: cdnatureza='C'; any other value (2: both) appends nothing.
  static void sqlmontarnatureza(int acdnatureza, const std::string& tabela, std::string& sql, std::int64_t tsql);
};

}  // namespace orvane::persistence
