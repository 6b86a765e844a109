#pragma once
#include <filesystem>
#include <string>

#include "dfe/cte/model/cte.h"

namespace orvane::dfe::cte {

// Reads INI interchange text into a CT-e it does not own. The document is not cleared
// first: keys the text lacks leave their fields, lists are appended to. Every failure is
// raised; the document keeps what was read before it.
class TCTeIniReader {
 public:
  explicit TCTeIniReader(TCTe& cte) : CTe(cte) {}
  // INI text, or else the name of a file of it; an argument that is neither (empty,
  // XML, JSON, 255 characters or more) raises "String INI informada não é válida.".
  // Only INI text given as text has its "\xHH" escapes decoded.
  bool LerIni(const std::string& iniText);
  // A missing file raises "Arquivo: <name> não encontrado.".
  bool LerIniArquivo(const std::filesystem::path& file);

  TCTe& CTe;
  // The layout version taken when the text has no "versao", and the tpAmb and tpEmis
  // codes taken when "ide" lacks them.
  TVersaoCTe VersaoDF = TVersaoCTe::ve400;
  int Ambiente = 0;
  int tpEmis = 0;

 private:
  void read(const std::string& text, bool decodeEscapes);
};

}  // namespace orvane::dfe::cte
