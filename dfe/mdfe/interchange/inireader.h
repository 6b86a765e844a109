#pragma once
#include <filesystem>
#include <string>

#include "dfe/mdfe/model/mdfe.h"

namespace orvane::dfe::mdfe {

// Reads INI interchange text into an MDF-e it does not own. The manifest is not
// cleared first: lists are appended to, the single fields visited are overwritten.
// Every failure is raised; the manifest keeps what was read before it. The access key,
// its check digit and the environment are not in the text: the caller sets them.
class TMDFeIniReader {
 public:
  explicit TMDFeIniReader(TMDFe& mdfe) : MDFe(mdfe) {}
  // A text that is no INI text names the INI file; one that cannot be a file name either
  // raises "String INI informada não é válida.".
  bool LerIni(const std::string& iniText);
  // A missing file raises "Arquivo: <name> não encontrado.".
  bool LerIniArquivo(const std::filesystem::path& file);

  TMDFe& MDFe;
  // The layout version taken when the text has no "versao"; the environment (set by
  // the caller, not read); the tpEmis code taken when "ide" lacks it.
  TVersaoMDFe VersaoDF = TVersaoMDFe::ve300;
  int Ambiente = 0;
  int tpEmis = 0;

 private:
  void read(const std::string& text, bool decodeEscapes);
};

}  // namespace orvane::dfe::mdfe
