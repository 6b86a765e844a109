#pragma once
// The delimited line writer of the EFD-Contribuições file: the fill functions that
// turn a field value into "|" plus its text, the buffer of finished lines and the
// appends of that buffer to the output file (ISO-8859-1, CR LF, no byte-order mark).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/datetime.h"

namespace orvane::sped::contribuicoes {

class EZAZiTXTClassErro : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The error event: one argument, the message.
using TErrorEvent = std::function<void(const std::string& MsnError)>;

// Replaces each "%s" of `fmt`, in order, by the next argument.
std::string FormatarMensagem(std::string_view fmt, std::initializer_list<std::string_view> args);

class TZAZiTXTClass {
 public:
  TZAZiTXTClass() = default;
  virtual ~TZAZiTXTClass() = default;
  TZAZiTXTClass(const TZAZiTXTClass&) = delete;
  TZAZiTXTClass& operator=(const TZAZiTXTClass&) = delete;

  const std::filesystem::path& NomeArquivo() const { return nomeArquivo_; }
  void setNomeArquivo(const std::filesystem::path& p) {
    if (p != nomeArquivo_) nomeArquivo_ = p;
  }
  int LinhasBuffer() const { return linhasBuffer_; }
  // A negative value is stored as 0 (never flush on its own).
  void setLinhasBuffer(int n) { linhasBuffer_ = n < 0 ? 0 : n; }

  std::string Delimitador;
  bool ReplaceDelimitador = false;
  bool TrimString = false;
  std::string CurMascara;
  TErrorEvent OnError;
  // The buffered lines (UTF-8; the code page is applied when they reach the file).
  std::vector<std::string> Conteudo;

  // Index of the line added, or -1 for an empty line (nothing added).
  int Add(std::string_view AString, bool AddDelimiter = true);
  // Appends the buffered lines to the file (creating it); empties the buffer when
  // LinhasBuffer is above 0.
  void WriteBuffer();
  void SaveToFile() { WriteBuffer(); }
  void LoadFromFile();
  // Empties the buffer and deletes the file.
  void Reset();

  // A failed check goes to OnError; writing goes on.
  void Check(bool Condicao, std::string_view Msg) const;
  void Check(bool Condicao, std::string_view Msg, std::initializer_list<std::string_view> Fmt) const;

  // Text: left-filled with Caracter up to Size; a value longer than Size
  // raises EZAZiTXTClassErro (the number fills too, through it).
  std::string LFill(std::string_view Value, int Size = 0, bool Nulo = false, char Caracter = '0') const;
  std::string LFill(const char* Value, int Size = 0, bool Nulo = false, char Caracter = '0') const {
    return LFill(std::string_view(Value), Size, Nulo, Caracter);
  }
  std::string LFill(const std::string& Value, int Size = 0, bool Nulo = false, char Caracter = '0') const {
    return LFill(std::string_view(Value), Size, Nulo, Caracter);
  }
  // Number: with a mask other than "#" (CurMascara when Mascara is empty) the
  // mask decides; with "#" or none, Decimal digits without separator, padded to Size.
  std::string LFill(double Value, int Size, int Decimal = 2, bool Nulo = false, char Caracter = '0',
                    std::string_view Mascara = {}) const;
  // Integer.
  std::string LFill(std::int64_t Value, int Size, bool Nulo = false, char Caracter = '0') const;
  std::string LFill(int Value, int Size, bool Nulo = false, char Caracter = '0') const {
    return LFill(static_cast<std::int64_t>(Value), Size, Nulo, Caracter);
  }
  // Date with "ddmmyyyy" (the only mask the file uses; "mmyyyy" also understood).
  std::string LFill(core::Date Value, std::string_view Mask = "ddmmyyyy", bool Nulo = true) const;
  std::string RFill(std::string_view Value, int Size = 0, char Caracter = ' ') const;
  // Exactly Decimal decimals, decimal comma, whatever the mask.
  std::string DFill(double Value, int Decimal = 2, bool Nulo = false) const;
  // Empty for no value; else as DFill.
  std::string VDFill(std::optional<double> Value, int Decimal = 2) const;
  // Empty for no value; else the number LFill with Nulo false.
  std::string VLFill(std::optional<double> Value, int Size = 0, int Decimal = 2, char Caracter = '0',
                     std::string_view Mascara = {}) const;

 private:
  std::filesystem::path nomeArquivo_;
  int linhasBuffer_ = 0;
};

// UTF-8 text as ISO-8859-1 bytes; a character the code page lacks becomes "?".
std::string ParaIso88591(std::string_view utf8);

}  // namespace orvane::sped::contribuicoes
