#pragma once
#include <string>

#include "persistence/lista/recordlist.h"
#include "persistence/orm/persistentobject.h"

namespace orvane::receipts {

// A freight mode of the NF-e (modFrete), shared by every company; `bocte`
// tells whether a transport document may carry it.
class Ttpfrete : public persistence::TPersistentObject {
  ORVANE_RECORD(Ttpfrete)
 public:
  std::string cdtpfrete;
  std::string nmtpfrete;
  std::string bocte;
};

class TtpfreteList : public persistence::TRecordList<Ttpfrete> {
 public:
  using persistence::TRecordList<Ttpfrete>::Ler;
  bool Ler(const std::string& sqlwhere, const std::string& sqlorderby, bool boselect);
  int indice(const std::string& acodigo) const;
  // False for a code that is not listed.
  bool bocte(const std::string& acodigo) const;
  // Empty for a code that is not listed.
  std::string nome(const std::string& acodigo) const;
};

// The freight modes as the session read them at login.
TtpfreteList& listaTpfrete();

}  // namespace orvane::receipts
