#pragma once
// The CIOT INI interchange: the operation of a document and the sections of its group,
// in the value forms every INI family shares (dd/mm/yyyy dates, the decimal comma,
// escaped line breaks).
#include <string>

#include "dfe/ciot/model/ciot.h"

namespace orvane::dfe::ciot {

class TCIOTIniWriter {
 public:
  explicit TCIOTIniWriter(const TCIOT& ciot) : CIOT(ciot) {}
  // The INI text of the current operation; raises "Opção não implementada: <op>" for an
  // operation without an INI form and refuses a list past its numbering.
  std::string GravarIni() const;
  const TCIOT& CIOT;
};

class TCIOTIniReader {
 public:
  explicit TCIOTIniReader(TCIOT& ciot) : CIOT(ciot) {}
  // Reads the INI text (or the file it names) into the document.
  bool LerIni(const std::string& textoOuArquivo);
  TCIOT& CIOT;
  TVersaoCIOT VersaoDF = TVersaoCIOT::ve500;
  int Ambiente = 2;
  int tpEmis = 1;
};

}  // namespace orvane::dfe::ciot
