#pragma once
#include <functional>
#include <string>
#include <vector>

// "Table X changed": what writes rows announces their table once after the
// write (the record-form controller's save and delete, the generic table
// editor's posts, the quick insert), and what keeps rows of a table in memory
// (the main data module's lookup lists, the session's code lists, a form's own
// lists) reads them again when its table is named. Screen thread only.
namespace orvane::persistence {

using OuvinteTabela = std::function<void(const std::string& tabela)>;

// Subscribes; the number is what stops it. Listeners run in the order they
// subscribed.
int ouvirTabelas(OuvinteTabela ouvinte);
void deixarDeOuvir(int id);

// Tells every listener that rows of `tabela` (any letter case; listeners
// receive it in lower case) were written. A listener that fails leaves the
// others to run and the write as it was.
void avisarTabela(const std::string& tabela);

// The tables a statement reads: every name after FROM or JOIN, in lower case,
// each once, in order.
std::vector<std::string> tabelasDoSql(const std::string& sql);

// A subscription for the life of its owner.
class OuvinteDeTabelas {
 public:
  explicit OuvinteDeTabelas(OuvinteTabela ouvinte) : id_(ouvirTabelas(std::move(ouvinte))) {}
  ~OuvinteDeTabelas() { deixarDeOuvir(id_); }
  OuvinteDeTabelas(const OuvinteDeTabelas&) = delete;
  OuvinteDeTabelas& operator=(const OuvinteDeTabelas&) = delete;

 private:
  int id_;
};

}  // namespace orvane::persistence
