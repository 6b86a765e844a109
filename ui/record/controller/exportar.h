#pragma once
#include <filesystem>

// Grid exports: every export is a new spreadsheet file in the company's export
// folder, opened at once with the desktop's program for it.
namespace orvane::ui {

// Opens a file with the desktop's default program. The program uses the
// operating system's; tests install their own, so no desktop is needed.
class AbridorArquivos {
 public:
  virtual ~AbridorArquivos() = default;
  virtual bool abrir(const std::filesystem::path& arquivo) = 0;
};
AbridorArquivos& abridorArquivos();
// Null puts the operating system's back.
void setAbridorArquivos(AbridorArquivos* abridor);

// The name of the next export: the company's export folder (its
// `dspathexportarexcel`, else the desktop) and a temporary name ("TMP", a random
// number, the server's date "YYMMDD" and time) with the extension ".xlsx".
// Without a folder the person was told so and the export stops (core::Abort).
std::filesystem::path NomeArquivoExportacao();

}  // namespace orvane::ui
