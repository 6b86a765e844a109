#pragma once
#include <cstdint>
#include <string>

#include "session/company/orm/serie.h"
#include "persistence/lista/recordlist.h"

namespace orvane::invoicing {

// The company's series of document numbers (the record is masterdata's
// TSerie); lookups by code read and append a series the list lacks.
class TserieList : public persistence::TRecordList<masterdata::TSerie> {
 public:
  using TRecordList::Ler;
  // A plain condition gets the session's company; with `boselect` it is the whole statement.
  bool Ler(const std::string& sqlwhere, const std::string& sqlorderby, bool boselect);
  int Indice(std::int32_t acdserie) const;
  int AdicionarSeNaoExistir(std::int32_t acdserie);
  masterdata::TSerie* AdicionarSeNaoExistirSerie(std::int32_t acdserie);
  void Nome(std::int32_t acdserie, std::string& texto);
  void NuSerie(std::int32_t acdserie, std::string& texto);
  // The first series whose address equals the text exactly; 0 when none.
  std::int32_t CodigodoEmail(const std::string& email) const;
  // The series of a document given by its series and model numbers. An
  // inactive or unknown series raises its message, or with `bomensagem` shows
  // it and answers 0.
  std::int32_t cdseriedocfiscalicms(std::int64_t nuserie, std::int32_t nudocfiscalicms, bool bomensagem,
                                    std::int64_t nudocumento);
};

}  // namespace orvane::invoicing
