#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/db/connection.h"

namespace orvane::import::banco {

// The destination's structure as the copy between databases reads it from the
// system catalogue (never from the source). Not the system's table register
// (persistence::TTabela): these describe constraints and triggers.

// One name: a column, a key column or a trigger; for a trigger `boimportado`
// carries whether it was active.
class TCampo {
 public:
  explicit TCampo(std::string anome) : nmcampo(std::move(anome)) {}
  std::string nmcampo;
  bool boimportado = false;
};

class TCampoList {
 public:
  TCampo& New(const std::string& anome);
  // The first item of that name, letter case ignored; -1 when none.
  int Indice(const std::string& anmcampo) const;
  // The names in order joined by "," (empty for no item).
  std::string Lista() const;
  int Count() const { return static_cast<int>(items_.size()); }
  TCampo& Items(int i) { return *items_[static_cast<std::size_t>(i)]; }
  const TCampo& Items(int i) const { return *items_[static_cast<std::size_t>(i)]; }

 private:
  std::vector<std::unique_ptr<TCampo>> items_;
};

// One foreign key: its columns and the table it references.
class TFK {
 public:
  TFK(platform::db::Transaction& tr, std::string anome);
  std::string nmfk;
  bool boimportado = false;
  TCampoList campo;
  std::string nmtabela;
  // The referenced columns (the primary or unique key the reference names).
  TCampoList camposref;
  std::string regra;  // the update and delete rules as written after the reference

 private:
  void CarregarTabela(platform::db::Transaction& tr);
  void CarregarCampos(platform::db::Transaction& tr);
};

class TFKList {
 public:
  TFK& New(platform::db::Transaction& tr, const std::string& anome);
  int Count() const { return static_cast<int>(items_.size()); }
  TFK& Items(int i) { return *items_[static_cast<std::size_t>(i)]; }
  const TFK& Items(int i) const { return *items_[static_cast<std::size_t>(i)]; }

 private:
  std::vector<std::unique_ptr<TFK>> items_;
};

class TTabela {
 public:
  TTabela(platform::db::Transaction& tr, std::string anome, bool bofk);
  std::string nmtabela;
  bool boimportado = false;
  TFKList fk;
  TCampoList pkfields;
  TCampoList trigger;
  std::string nmpk;
  TCampoList campos;
  // Columns computed by the database: never written.
  TCampoList calculados;

 private:
  void CarregarFK(platform::db::Transaction& tr);
  void CarregarCampos(platform::db::Transaction& tr);
  void CarregarTrigger(platform::db::Transaction& tr);
  void CarregarPK(platform::db::Transaction& tr);
  void CarregarCamposPK(platform::db::Transaction& tr);
};

class TTabelaList {
 public:
  TTabela& New(platform::db::Transaction& tr, const std::string& anome);
  // The primary-key columns (TCampoList::Lista) of the last table of exactly that name; empty when none.
  std::string listafieldspk(const std::string& anmtabela) const;
  int Count() const { return static_cast<int>(items.size()); }
  std::vector<std::unique_ptr<TTabela>> items;
};

}  // namespace orvane::import::banco
