#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The files attached to one record: one row per file in the attachment table
// (T + type + ending, e.g. `clientearquivo`) with the file's name and a note,
// and a copy of the file in the company's folder for the table, named by the
// row's key. The dialog is ui/dialogs/view/arquivo.h.
namespace orvane::ui {

class TArquivosRegistro {
 public:
  struct Item {
    std::string filename;
    std::int64_t codigo = 0;
    std::string dsobservacao;
  };

  // `tbl` is the parent table, `codigo` its row's code, `afinal` the ending
  // ("arquivo" or "file") and `atipo` the optional type word ("desenho").
  TArquivosRegistro(std::string tbl, std::string codigo, std::string afinal, std::string atipo = {});

  const std::string& tabelaArquivo() const { return ftabela; }
  std::string campoChave() const { return "cd" + ftabela; }
  // The company's folder for the table; empty when it has none.
  std::filesystem::path pasta() const;
  // "Arquivo", or "Arquivos (n)" when the record has files.
  std::string caption(std::size_t n) const;

  // The rows, in key order (app::TArquivo::CarregarArquivoBanco).
  std::vector<Item> Ler() const;
  // Registers and copies each file (app::TArquivo::AdicionarArquivos); a file
  // whose copy fails is told to the person and leaves no row. The number added.
  int Adicionar(const std::vector<std::filesystem::path>& arquivos);
  // Asks for the files and adds them (app::TArquivo::AdicionarArquivoCaminho);
  // false when the person cancels.
  bool Novo();
  // Each file to a folder the person picks, asked once per file
  // (app::TArquivo::Exportar_Arquivo_Banco).
  void Exportar(const std::vector<Item>& itens);
  // Opens the stored file with the desktop's program; nothing when it is gone.
  bool Visualizar(const Item& item);
  // After the person confirms: the rows and their stored files. False when
  // the person said no.
  bool Excluir(const std::vector<Item>& itens);
  // The note of a row, written with the change stamps.
  void GravarObservacao(std::int64_t codigo, const std::string& texto);
  std::optional<std::string> LerObservacao(std::int64_t codigo) const;

  // The e-mail of attachments: a copy of each item's stored file, under its
  // own name, in a new folder of the user's temporary folder (one folder per
  // e-mail, so files of the same name never meet). A failed copy removes the
  // folder and raises "Erro ao copiar <source> para <target>". The copies.
  std::vector<std::filesystem::path> CopiarParaEmail(const std::vector<Item>& itens,
                                                     std::filesystem::path& pastaEmail) const;

  // The stored file of an item (app::TArquivo::ArquivoAnexo).
  std::filesystem::path arquivoGuardado(const Item& item) const;

 private:
  std::string ftbl, fcodigo, ffinal, ftipo, ftabela;
};

// The composer that e-mails attachment copies, installed by the e-mail
// module's screens: it opens the composer with the files as the request's
// own attachments and answers true when the files must stay (they were
// handed to the desktop's mail client); otherwise the caller removes them.
using ComposerArquivos = std::function<bool(const std::vector<std::filesystem::path>& arquivos)>;
void instalarComposerArquivos(ComposerArquivos composer);
// E-mails the items: the copies, the composer, then the copies' folder
// removed. Raises when no composer is installed.
void EnviarArquivosPorEmail(const TArquivosRegistro& registro, const std::vector<TArquivosRegistro::Item>& itens);

}  // namespace orvane::ui
