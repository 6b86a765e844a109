#pragma once
#include <filesystem>
#include <string>

#include "dfe/nfe/model/nfe.h"

namespace orvane::dfe::nfe {

// Fills one document from the NF-e INI interchange text: section and key names match
// without regard to case, older key names and section prefixes are taken, missing
// keys take the layout's defaults, repeated groups are read from index 1 up to the
// first member that fails the group's stop test. The document is not cleared: lists
// are appended to. A text that does not fit the layout (strict codes, strict integers,
// bad dates, letters in numbers) is refused whole, naming its section and key, and
// leaves the document as it was. The writer is iniwriter.h.
class TNFeIniReader {
 public:
  explicit TNFeIniReader(TNFe& nfe) : NFe(nfe) {}
  TNFe& NFe;
  // The defaults of keys versao, tpAmb and tpEmis.
  TpcnVersaoDF VersaoDF = TpcnVersaoDF::ve400;
  int Ambiente = 2;
  int tpEmis = 1;

  // The INI text itself ("\xHH" escapes are decoded), or else the name of an INI file; a
  // text that is neither (XML, braces or brackets around it, 255 characters or more) raises
  // "String INI informada não é válida.".
  bool LerIni(const std::string& iniText);
  // An INI file, read as UTF-8 or else as Windows-1252; a missing file raises
  // "Arquivo: <name> não encontrado.".
  bool LerIniArquivo(const std::filesystem::path& file);

 private:
  void read(const std::string& text);
};

}  // namespace orvane::dfe::nfe
