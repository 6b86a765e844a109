#pragma once
#include <functional>
#include <string>
#include <vector>

#include "finance/bankslips/template/cnabfield.h"

namespace orvane::finance::bankslips {

// The remittance being built, as the bank layouts see it: an ordered list of
// items, each one record (CNAB 400) or several records joined by CR LF (CNAB 240).
// Items are handed to the writer as soon as the next one is added, so a
// remittance of any size is streamed; the last item stays editable until then.
// Each item carries the width its layout declares for its records (0: the
// layout's standard width, 400 or 240), which the writer checks every record against.
class TCnabRemessa {
 public:
  using Sink = std::function<void(const std::string& item, std::size_t largura)>;

  TCnabRemessa() = default;  // keeps every item (for callers that want the list)
  explicit TCnabRemessa(Sink sink) : sink_(std::move(sink)) {}

  void Add(std::string item, std::size_t largura = 0);
  // Items added so far.
  int Count() const { return count_; }
  // Records (lines) added so far, and the records of the first item (the headers).
  int Linhas() const { return linhas_; }
  int LinhasPrimeiroItem() const { return linhasPrimeiro_; }
  // The last item added; throws std::logic_error when there is none.
  std::string& Ultimo();
  // Hands the last item to the writer (the driver calls it once at the end).
  void Flush();
  // Every item, when no writer was given (empty otherwise).
  const std::vector<std::string>& Itens() const { return itens_; }

 private:
  Sink sink_;
  std::vector<std::string> itens_;
  std::string pendente_;
  std::size_t larguraPendente_ = 0;
  bool temPendente_ = false;
  int count_ = 0;
  int linhas_ = 0;
  int linhasPrimeiro_ = 0;
};

// The full path of the file `nome` in the folder `pasta`. A name that is empty,
// "." or "..", or holds a path separator or a control character, raises EZAZiBoleto.
std::string caminhoNaPasta(const std::string& pasta, const std::string& nome);

// The lines of a return file, decoded to UTF-8.
using TLinhasRetorno = std::vector<CnabLine>;

// Decodes the bytes of a text file: a UTF-8 or UTF-16 byte-order mark decides;
// without one, valid UTF-8 is taken as it is and anything else as Windows-1252.
// Lines end in CR LF, LF or CR; empty lines and an end-of-file mark (Ctrl-Z) at
// the end of the file are dropped.
TLinhasRetorno decodificarLinhas(std::string_view bytes);

}  // namespace orvane::finance::bankslips
