#pragma once
#include <filesystem>

#include "core/datetime.h"

namespace orvane::finance {

class TConta;

// Turns one OFX file into statement lines (`extrato`) of one account: a file
// that is not OFX is refused saying so; of a file of several statements only
// the account's is taken (refused, naming the accounts it holds, when there
// is none); the file must be of the account's bank (by number, so "0341" is
// bank 341) and of its account identifier (`idcobranca`, compared exactly)
// and hold transactions; it is kept whole in `extratofile`; lines that look imported
// already (same type, category, amount, date and document among the
// account's stored lines of the file's period) are skipped silently under the
// account's `boignorardocumentorepetido`, otherwise the person is asked (Yes,
// No, No to all, Yes to all); the types the account ignores are left out; the
// new lines go in with one batch insert, as one transaction. New types and
// categories are written as they are met (also for lines left out).
class TImportacaoOFX {
 public:
  // Asks for the file ("Arquivo OFX|*.ofx|..."); false when the person
  // cancels. Otherwise true with the first and last transaction dates, also
  // when every transaction was left out.
  static bool Importar(TConta& conta, core::Date& dtinicial, core::Date& dtfinal);
  // The same with the file chosen.
  static bool ImportarArquivo(TConta& conta, const std::filesystem::path& arquivo, core::Date& dtinicial,
                              core::Date& dtfinal);
};

}  // namespace orvane::finance
