#pragma once
#include <cstdint>
#include <string>

#include "persistence/lista/recordlist.h"
#include "persistence/orm/persistentobject.h"

namespace orvane::fiscal {

// A fiscal document model ("55" NF-e, "65" NFC-e, "57" CT-e, "98" service
// invoice...) with the flags the documents of that model follow. Shared by
// every company. `dsmodelo`, `boservico`, `boct` and `boc600` are kept for the
// modules that read them.
class TDocfiscalicms : public persistence::TPersistentObject {
  ORVANE_RECORD(TDocfiscalicms)
 public:
  std::string nudocfiscalicms;
  std::string nmdocfiscalicms;
  std::string dsmodelo;
  std::string boativar;                 // the model is active
  std::string bodestinatario;           // its documents name a recipient
  std::int32_t nulimiteobservacao = 0;  // longest observation text; 0: no limit
  std::string boentrada;                // valid on purchase entries
  std::string boservico;
  std::string bonuchavenfe;             // its documents carry an access key
  std::string bocte;                    // a transport document (CT-e) model
  std::string boct;
  std::string bonuserie;                // its series must be a whole number
  std::string boc600;
};

// The models, looked up by model code (first record wins); a model the list
// lacks answers false, an empty name and a limit of 0.
class TdocfiscalicmsList : public persistence::TRecordList<TDocfiscalicms> {
 public:
  bool Ler(const std::string& sqlwhere, const std::string& sqlorderby, bool boselect);
  bool Ler(const std::string& nmcampo, const std::string& codigo);
  bool Ler(platform::db::Dataset& ds) { return TRecordList::Ler(ds); }

  int indice(const std::string& nudocfiscalicms) const;
  std::string Nome(const std::string& nudocfiscalicms) const;
  std::int32_t nulimiteobservacao(const std::string& nudocfiscalicms) const;
  bool boativar(const std::string& nudocfiscalicms) const;
  bool bodestinatario(const std::string& nudocfiscalicms) const;
  bool boentrada(const std::string& nudocfiscalicms) const;
  bool bonuchavenfe(const std::string& nudocfiscalicms) const;
  bool bocte(const std::string& nudocfiscalicms) const;
  bool boct(const std::string& nudocfiscalicms) const;
  bool bonuserie(const std::string& nudocfiscalicms) const;

 private:
  bool flag(const std::string& nudocfiscalicms, std::string TDocfiscalicms::*campo) const;
};

}  // namespace orvane::fiscal
