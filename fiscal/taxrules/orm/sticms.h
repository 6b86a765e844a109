#pragma once
#include <string>

#include "persistence/lista/recordlist.h"
#include "persistence/orm/persistentobject.h"

namespace orvane::fiscal {

// An ICMS situation code: two characters for the normal debit-and-credit
// regime (CST), three for the Simples Nacional (CSOSN), with the flags that
// tell documents and the tax-rule engine how to treat it. Shared by every
// company. Flags hold "S" (yes) or anything else (no).
class TSTICMS : public persistence::TPersistentObject {
  ORVANE_RECORD(TSTICMS)
 public:
  std::string nusticms;
  std::string nmsticms;
  std::string boentrada;             // may be used on purchase entries
  std::string bocte;                 // may be used on transport documents
  std::string boaliquota;            // an ICMS rate is required
  std::string boicmssubtrib;         // carries ICMS substitution (ST)
  std::string dsmensagemcte;         // message for transport documents
  std::string bocfopsubtrib;         // belongs with an ST CFOP
  std::string boredicms;             // allows (and asks for) a base reduction
  std::string boicmsaproveitamento;  // the ICMS may be taken as credit

  // True for a code of exactly two characters (normal regime).
  bool debitocredito() const { return nusticms.size() == 2; }
};

// The ICMS situations, in the order the query returned them; every lookup
// scans from the first record, and a code missing from the list answers
// false (-1 for the position). The six flag lookups answer false for an
// empty code without searching.
class TsticmsList : public persistence::TRecordList<TSTICMS> {
 public:
  // `sqlwhere` for the table (company filter where the table has one) and
  // `sqlorderby`; with `boselect` a whole SELECT run as it is. Empties the list
  // first; true when a row came back.
  bool Ler(const std::string& sqlwhere, const std::string& sqlorderby, bool boselect);
  // The rows whose column `nmcampo` equals the code (bound).
  bool Ler(const std::string& nmcampo, const std::string& codigo);
  bool Ler(platform::db::Dataset& ds) { return TRecordList::Ler(ds); }

  int indice(const std::string& nusticms) const;
  bool codigoExiste(const std::string& nusticms) const { return indice(nusticms) >= 0; }
  bool debitocredito(const std::string& nusticms) const;
  bool boaliquota(const std::string& nusticms) const;
  bool bocfopsubtrib(const std::string& nusticms) const;
  bool boentrada(const std::string& nusticms) const;
  bool boicmsaproveitamento(const std::string& nusticms) const;
  bool boicmssubtrib(const std::string& nusticms) const;
  bool boredicms(const std::string& nusticms) const;

 private:
  bool flag(const std::string& nusticms, std::string TSTICMS::*campo) const;
};

}  // namespace orvane::fiscal
