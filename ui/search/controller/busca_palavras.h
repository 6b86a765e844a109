#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/db/connection.h"

// The "contains" requery of a type-ahead list ("Qualquer parte") through the
// words of the searched names: the database keeps every word once (table
// palavra, with its three-character pieces) and, beside each row searched, the
// codes of its words in indexed columns (clientebusca and the like, written by
// the table's trigger). A row can only hold the typed text if each typed word
// of three or more characters lies within one of its own words, so the
// requery asks for the rows holding such words, which the indexes combine
// without reading a row, and checks the typed text on them as the plain
// statement does: the same rows in the same order, read from a few hundred
// rows instead of the whole company.
namespace orvane::ui {

// Where a plain "contains" statement searches.
struct TPalavrasBusca {
  std::string tabela;  // the table searched, "cliente"; its words are in <tabela>busca
  std::string prefixo;  // its word columns there: "nm" (nm1 to nm8) or "rz"
  bool dobra = true;    // the searched column folds case and accents (UNICODE_CI_AI)
  std::string de;       // the statement's FROM text the words join to: "FROM CLIENTE", "FROM PRODUTO P"
  std::string alias;    // the table's name or alias in that statement: "CLIENTE", "P"
};

class TBuscaPalavras {
 public:
  TBuscaPalavras() = delete;

  // The typed words a matching row holds within its own words: the pieces of
  // `texto` between spaces and the wildcards "%" and "_", of three or more
  // characters and plain Latin only (others fold in ways the pieces do not
  // follow), each once, longest first, at most four.
  static std::vector<std::string> Palavras(const std::string& texto);
  // True when every character of `texto` is plain Latin: U+0020 to "~" or
  // U+00A0 to U+00FF.
  static bool Latina(const std::string& texto);

  // `sql` (a plain statement of `busca`'s table for company `empresa`) reading
  // only the rows holding, for each entry of `codigos`, one of its word codes
  // (or more words than their columns hold): the same rows in the same order.
  static std::string PorPalavras(const TPalavrasBusca& busca, std::int64_t empresa,
                                 const std::vector<std::vector<std::int32_t>>& codigos, const std::string& sql);

  // The statement to run for the plain "contains" statement `sql` of `texto`:
  // PorPalavras when the typed words narrow the rows to fewer than a walk of
  // the list in its order would read, otherwise `sql` itself. Reads the words
  // and counts the candidates on `conexao` (the requery's own connection).
  static std::string Escolher(platform::db::Connection& conexao, const TPalavrasBusca& busca, std::int64_t empresa,
                              const std::string& texto, const std::string& sql);

  // The codes of the words that hold `palavra` (one of Palavras) as the
  // searched column compares: the words with its first piece, and those
  // outside plain Latin (their one piece U+FFFD), checked by LIKE.
  static std::vector<std::int32_t> Codigos(platform::db::Transaction& tr, const TPalavrasBusca& busca,
                                           const std::string& palavra);

  // Above this many candidate rows a list walked in its order, which stops at
  // its first page, reads fewer: for one typed word, which is the whole
  // typed text, the candidates are the matching rows themselves; for more,
  // they may be many more than the matching ones.
  static constexpr int kMaximoUmaPalavra = 2000;
  static constexpr int kMaximo = 5000;
  // A typed word held by more words than this narrows too little.
  static constexpr std::size_t kMaximoCodigos = 1000;
  // The index lookups Firebird still combines as bitmaps (for a few codes of
  // several typed words); beyond them the typed words are counted, up to
  // kRaras rows each, and the rarest taken.
  static constexpr std::size_t kMaximoBuscas = 80;
  static constexpr int kRaras = 500;
};

}  // namespace orvane::ui
