#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace orvane::app {

// The request of an open dialog. Filters are written "Description|pattern|...".
struct topendialogrecord {
  std::string Title;
  std::string DefaultExt;
  std::string Filter;
  bool bomultiselect = false;
};

// An attachment row as the attachment list shows it.
struct TArquivoAnexo {
  std::string filename;
  std::string chave;         // the attachment's key
  std::string dsobservacao;  // empty when NULL
};

// Files kept in blob columns of their tables and attachments copied into the
// company's folders, and the open and save dialogs with the filters and messages
// the modules use (through the session's person). Values reach the database as
// bound parameters; names of tables and columns must be plain identifiers.
class TArquivo {
 public:
  TArquivo() = delete;

  // ---- blob columns
  // The row of `atbl` keyed by "cd" + the table ("entradaxml": cdentrada), of the
  // session company: updated (audit columns untouched) or inserted with the key,
  // the company and the audit columns. A failing write leaves no row behind.
  static bool SaveStringToBlo(const std::string& atbl, std::int64_t acodigo, const std::string& afield,
                              const std::string& atexto);
  // The same with the bytes of a file ("movbancarioarquivoretorno": keyed by
  // cdmovbancario, a new row gets only key, company and file). The file is read
  // before anything is written.
  static bool SaveFile(const std::string& atbl, std::int64_t acodigo, const std::string& afield,
                       const std::filesystem::path& afilename);
  // "arquivocertificado": the company `acodigo`'s certificate row is replaced, or
  // inserted when it has none. Other tables: the row cd{atbl}=acodigo must exist
  // (platform::db::DbError otherwise).
  static bool FileToBlob(const std::string& atbl, std::int64_t acodigo, const std::string& afield,
                         const std::filesystem::path& afilename);
  // A new row of `extratofile` with the statement file and its path.
  static bool Adicionar_Arquivo_Extrato(const std::filesystem::path& filename);

  // ---- attachments of a record: table P+K+F (`tbl`) of parent P (`tblpai`), F
  // being the last `afinal` characters of `tbl`; files in the folder of the company
  // column dspath+P+K, named key + "." + the attached file's extension.
  // Asks for the files and adds one row per file whose copy succeeded; false when
  // the person cancels. Refuses "Caminho não está definido no Cadastro=>Empresa."
  // before any dialog when the company has no folder.
  static bool AdicionarArquivoCaminho(const std::string& codigo, const std::string& tbl, const std::string& tblpai,
                                      std::size_t afinal);
  // The rows and copies of files already chosen, in their order: a file whose
  // copy fails is told to the person ("Erro ao copiar ... para ...") and gets no
  // row. The same folder refusal. The number of files added.
  static int AdicionarArquivos(const std::string& codigo, const std::string& tbl, const std::string& tblpai,
                               std::size_t afinal, const std::vector<std::filesystem::path>& arquivos);
  // The company's folder for the attachments of parent P and kind K (`parentKind`
  // = P+K, column dspath+P+K); empty when the company names none or has no such
  // column.
  static std::filesystem::path PastaAnexo(const std::string& parentKind);
  // Where the copy of attachment `key` named `filename` lies in `folder`: key +
  // "." + its extension. A name without extension is kept under the bare key (the
  // name Windows gives "key."); a copy written as "key." is found as well.
  static std::filesystem::path ArquivoAnexo(const std::filesystem::path& folder, std::int64_t key,
                                            const std::string& filename);
  // The attachments of the session company that satisfy `acodigo` (a condition
  // such as "cdorcamento=5"); false, and `itens` untouched, when it is empty.
  static bool CarregarArquivoBanco(const std::string& atbl, const std::string& acodigo,
                                   std::vector<TArquivoAnexo>& itens);
  // Copies a stored attachment to a folder the person chooses, under its own name;
  // never overwrites ("Erro ao copiar ... para ..." shown, false).
  static bool Exportar_Arquivo_Banco(const std::string& tbl, const std::string& cdfield, const std::string& atipo,
                                     const std::string& afinal);
  // The same to `path`, without a dialog; the target path, or std::runtime_error
  // "Erro ao copiar ... para ...".
  static std::filesystem::path Exportar_Arquivo_Banco_path(const std::filesystem::path& path, const std::string& tbl,
                                                           const std::string& cdfield, const std::string& atipo,
                                                           const std::string& afinal);
  // The extension the stored copy of an attachment gets: the last three characters
  // when the fourth from last is ".", the last four when the fifth from last is ".",
  // otherwise none.
  static std::string ExtensaoAnexo(const std::string& filename);

  // ---- dialogs and text files
  // The chosen path; an empty text when cancelled.
  static std::string AbrirArquivo(const topendialogrecord& avalue);
  // The chosen path; cancelling refuses "Não foi possível realizar a leitura do arquivo.".
  static std::string AbrirArquivo(const std::string& atitle, const std::string& adefaultext);
  static std::string AbrirArquivoXML();
  // The chosen path (the default extension added when the name has none), or empty.
  static std::string SalvarArquivo(const std::string& afilename, const std::string& defaulext);
  // Writes the lines of `texto` (CR LF after each) to the temporary folder, which
  // must exist, replacing a file of that name; the full path.
  static std::string SalvarArquivoTexto(const std::string& texto, const std::string& nomearquivo);
  // The lines of a file, each followed by CR LF (UTF-8 or UTF-16 by its byte-order
  // mark, otherwise UTF-8, or Windows-1252 when it is not valid UTF-8).
  static std::string TextoDoArquivo(const std::string& nmfile);
  // The bytes of a file, read whole up to 256 MB; a larger file, or one that
  // never ends, is refused (std::runtime_error naming it) before it is taken.
  static std::string ConteudoDoArquivo(const std::filesystem::path& file);
  // Asks where to save a text viewer's content (default extension ".txt") and writes it.
  static bool SalvarRichEditComoTexto(const std::string& conteudo);

  // "Desc|*.x|Desc2|*.*" as the person's file dialogs take it ("Desc (*.x);;Desc2 (*.*)").
  static std::string FiltroDialogo(const std::string& filter);
};

}  // namespace orvane::app
