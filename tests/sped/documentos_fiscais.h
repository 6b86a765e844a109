#pragma once
// The documents of the EFD ICMS/IPI fixtures, saved the way the forms save
// them rather than as rows: an outgoing invoice by its record's insert of the
// whole invoice (header, items and receivables) followed by the invoice
// controller's save step (the counters the items move), a goods receipt by the
// receipt's save (entry, items, the stock and order balances). The fixtures
// name the columns they set as a column list and a list of literals, in the
// way they used to write the rows.
#include <cctype>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "core/text.h"
#include "invoicing/invoices/controller/saida.h"
#include "invoicing/invoices/orm/itsaida.h"
#include "platform/db/connection.h"
#include "receipts/entries/controller/controller_entrada.h"
#include "tests/support/testsession.h"

namespace orvane::sped::teste {

// "a, b, c" as its trimmed pieces; a quoted literal keeps its commas.
inline std::vector<std::string> pecasEfdDoc(const std::string& lista) {
  std::vector<std::string> r;
  std::string atual;
  bool aspas = false;
  for (const char ch : lista) {
    if (ch == '\'') aspas = !aspas;
    if (ch == ',' && !aspas) {
      r.push_back(core::trimBlanks(atual));
      atual.clear();
    } else {
      atual += ch;
    }
  }
  if (!core::trimBlanks(atual).empty() || !r.empty()) r.push_back(core::trimBlanks(atual));
  return r;
}

// One literal: 'text' ('2024-01-15' a date), null, or a number.
inline core::Value literalEfdDoc(const std::string& t) {
  if (t == "null") return core::Value{};
  if (t.size() >= 2 && t.front() == '\'' && t.back() == '\'') {
    const std::string s = t.substr(1, t.size() - 2);
    if (s.size() == 10 && s[4] == '-' && s[7] == '-' && std::isdigit(static_cast<unsigned char>(s[0])))
      return core::Date::fromCivil(std::stoi(s.substr(0, 4)), std::stoi(s.substr(5, 2)), std::stoi(s.substr(8, 2)));
    return s;
  }
  if (t.find('.') != std::string::npos || t.find('e') != std::string::npos) return core::parseDouble(t);
  return static_cast<std::int64_t>(std::stoll(t));
}

// Sets each column of `cols` on the record to its literal in `vals`.
inline void definirEfdDoc(persistence::TPersistentObject& r, const std::string& cols, const std::string& vals) {
  const auto c = pecasEfdDoc(cols), v = pecasEfdDoc(vals);
  if (c.size() != v.size()) throw std::logic_error("columns and values differ: " + cols + " / " + vals);
  for (std::size_t i = 0; i < c.size(); ++i) {
    const persistence::Column* coluna = r.meta().find(c[i]);
    if (!coluna) throw std::logic_error("no column " + c[i] + " in " + r.tableName());
    coluna->set(r, literalEfdDoc(v[i]));
  }
}

// The month's documents until they are saved.
class DocumentosEfd {
 public:
  explicit DocumentosEfd(testkit::TestSession& s) : s_(s) {}

  invoicing::TSaida& nota(int cdsaida) {
    auto& c = notas_[cdsaida];
    if (!c) c = std::make_unique<invoicing::TControllerSaida>();
    return c->tela;
  }
  invoicing::TITSaida& itemNota(int cdsaida) { return *nota(cdsaida).itsaida.New(); }
  finance::TDuplicata& duplicata(int cdsaida) { return *nota(cdsaida).duplicata.New(); }
  receipts::TEntrada& compra(int cdentrada) {
    auto& e = compras_[cdentrada];
    if (!e) e = std::make_unique<receipts::TEntrada>();
    return *e;
  }
  receipts::TITentrada& itemCompra(int cdentrada) { return *compra(cdentrada).itentrada.New(); }

  // Saves every document not yet saved, each in the order it was begun.
  void gravar() {
    for (auto& [cd, c] : notas_) {
      c->tela.InsertTudo(false);
      platform::db::Transaction tr(s_.confire());
      c->salvar(tr);
      tr.commit();
    }
    notas_.clear();
    for (auto& [cd, e] : compras_) receipts::TControllerEntrada::Salvar(*e, receipts::TEntrada());
    compras_.clear();
  }

 private:
  testkit::TestSession& s_;
  std::map<int, std::unique_ptr<invoicing::TControllerSaida>> notas_;
  std::map<int, std::unique_ptr<receipts::TEntrada>> compras_;
};

}  // namespace orvane::sped::teste
