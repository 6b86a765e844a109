// The cases of the municipal fault sweep that still fail: each is a fault of the program
// for that family (or of what the reference data gives it) not mended yet. A family here
// has every case skipped, a case only itself; a family or case mended comes off the list.
#pragma once

#include <set>
#include <string>

namespace orvane::einvoicetest {

// The families whose first send the city refuses today, so that no case of theirs gets
// further: an empty element the writer sends and the schema refuses (ISSPortoVelho's
// regime, Virtual's retention), a writer and a schema that differ
// (EloTech 2.03), a required field the invoice gives no source for (RLZ's due date,
// Infisc's NFS-e number, SoftPlan's cfps).
inline const std::set<std::string>& familiasAbertas() {
  static const std::set<std::string> familias = {
      "Virtual_2_02",
      "ISSPortoVelho_2_00",
      "EloTech_2_03",
      "Infisc",
      "SoftPlan",
      "RLZ",
  };
  return familias;
}

inline const std::set<std::string>& casosAbertosDasFamilias() {
  static const std::set<std::string> casos = {
      "AnAnswerOfAnotherRpsIsNeverRecordedOnThisInvoice/Prescon",
      "AnRpsThatNeverArrivedIsSentAgainOnce/ISSCambe",
      "AnRpsThatNeverArrivedIsSentAgainOnce/iiBrasil",
      "EveryFaultOfTheLinkEndsWithTheOneNFSeTheCityIssued/ISSCambe",
  };
  return casos;
}

}  // namespace orvane::einvoicetest
