#pragma once
#include <filesystem>
#include <string>

#include "dfe/nfcom/model/nfcom.h"

namespace orvane::dfe::nfcom {

// Writes an NFCom as INI interchange text (CR LF line ends, no blank line). Raises
// EZAZiNFComException for a document without a valid access key in infNFCom.ID, and for
// a list longer than its section numbering holds (it is never written over an earlier
// section).
class TNFComIniWriter {
 public:
  explicit TNFComIniWriter(const TNFCom& nfcom) : NFCom(nfcom) {}
  std::string GravarIni() const;
  const TNFCom& NFCom;
};

// Reads INI interchange text into an NFCom it does not own: lists are appended to, the
// single fields visited are overwritten. Every failure is raised; the document keeps
// what was read before it. A text that is no INI text is the name of the INI file.
class TNFComIniReader {
 public:
  explicit TNFComIniReader(TNFCom& nfcom) : NFCom(nfcom) {}
  // A text that cannot be a file name either raises "String INI informada não é válida.".
  bool LerIni(const std::string& iniText);
  // A missing file raises "Arquivo: <name> não encontrado.".
  bool LerIniArquivo(const std::filesystem::path& file);

  TNFCom& NFCom;
  // The layout version taken when the text has no "versao"; the tpAmb and tpEmis codes
  // taken when "ide" lacks them.
  TVersaoNFCom VersaoDF = TVersaoNFCom::ve100;
  int Ambiente = 2;
  int tpEmis = 1;

 private:
  void read(const std::string& text, bool decodeEscapes);
};

}  // namespace orvane::dfe::nfcom
