#pragma once
#include <string>

#include "persistence/lista/recordlist.h"
#include "persistence/orm/persistentobject.h"

namespace orvane::fiscal {

// An IBS/CBS situation code; `bocalcular` says IBS and CBS are computed for
// items with it. Shared by every company.
class TCstIbsCbs : public persistence::TPersistentObject {
  ORVANE_RECORD(TCstIbsCbs)
 public:
  std::string nucstibscbs;
  std::string nmcstibscbs;
  std::string bocalcular;
};

// The IBS/CBS situations, looked up as the ICMS ones (first record wins).
class TcstibscbsList : public persistence::TRecordList<TCstIbsCbs> {
 public:
  bool Ler(const std::string& sqlwhere, const std::string& sqlorderby, bool boselect);
  bool Ler(const std::string& nmcampo, const std::string& codigo);
  bool Ler(platform::db::Dataset& ds) { return TRecordList::Ler(ds); }

  int indice(const std::string& nucstibscbs) const;
  bool codigoExiste(const std::string& nucstibscbs) const { return indice(nucstibscbs) >= 0; }
  // False for an empty code and for one the list lacks.
  bool bocalcular(const std::string& nucstibscbs) const;
};

}  // namespace orvane::fiscal
