#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::platform::office {

// A word-processing document (.docx, WordprocessingML) written from text
// appended at its end, as a letter is typed: a "\r" ends the paragraph and
// starts the next one. The package holds the main part and the relations and
// content types a reader needs, nothing else.
class DocumentoTexto {
 public:
  DocumentoTexto();
  // Appends text at the end of the last paragraph.
  void inserirDepois(std::string_view texto);
  // The paragraphs' texts, in order.
  const std::vector<std::string>& paragrafos() const { return paragrafos_; }
  // Writes the package; throws OfficeError when it cannot.
  void salvar(const std::filesystem::path& arquivo) const;

 private:
  std::vector<std::string> paragrafos_;
};

}  // namespace orvane::platform::office
