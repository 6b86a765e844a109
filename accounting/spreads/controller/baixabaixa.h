#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "core/datetime.h"
#include "core/interaction.h"

namespace orvane::accounting {

// What a run of an accounting basis did: the rows it wrote for the range and
// the sources it could not book (a title that no longer exists, a document
// whose net value is 0), one line each.
struct ResultadoRegime {
  std::size_t linhas = 0;
  std::vector<std::string> ignorados;
};

// The accounting by settlement date: rebuilds `baixabaixa` for a date range
// from the session company's settlements (their titles' own accounts, the
// titles' or documents' apportionment, the documents' items, the
// settlement's interest, fine, discount and other components on the
// company's accounting codes, the advances on their bank moves) and the bank
// moves with an account that no settlement refers to. Only accounts of the
// company's chart that take part in the income statement receive rows.
class TControllerBaixabaixa {
 public:
  // The run: the range's rows are replaced in one transaction, so a failure
  // leaves them as they were. A start after the end touches nothing.
  static ResultadoRegime Gerar(const core::Date& adti, const core::Date& adtf, core::Progress& progresso);
  // The run with its progress window and the closing "Finalizado." (listing
  // what was not booked); true when it wrote rows.
  static bool Executar(const core::Date& adti, const core::Date& adtf);
  // What a run reads for the range, read alone and booked nowhere: the
  // number of settlements and bank moves read (the measure a run's time is weighed against).
  static std::size_t LerFontes(const core::Date& adti, const core::Date& adtf, core::Progress& progresso);
};

// The closing message of a basis' run.
std::string mensagemFinal(const ResultadoRegime& r);

}  // namespace orvane::accounting
