#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "messaging/email/classe/formatar_email.h"
#include "messaging/email/classe/rtf.h"

namespace orvane::messaging {

// The composer's rules ("Envio de email"), apart from the screen: what it
// shows of a request, its attachments with their flags, the send and the
// clean-up when it closes.
class TControllerRichEdit {
 public:
  struct Anexo {
    std::string arquivo;
    std::string excluir;  // "sim": a file of the request; "não": one the person added
  };

  explicit TControllerRichEdit(const TPFormatarEmail& pedido);

  // "Envio de email", and " - " + the recipient when there is one.
  std::string Caption() const;
  const TPFormatarEmail& pedido() const { return fparamentro; }
  // The body as the editor loads it (RTF shown formatted, other text plain).
  DocumentoRtf Corpo() const { return lerCorpo(fparamentro.dsassunto); }
  std::vector<Anexo>& anexos() { return fanexos; }

  // "Novo": the person's files, flagged "não".
  void Adicionar(const std::vector<std::filesystem::path>& arquivos);
  // "Excluir" and "Excluir todos": only the rows go, never the files.
  void Excluir(const std::vector<int>& linhas);
  void ExcluirTodos() { fanexos.clear(); }

  // "Enviar": the subject and the recipient must be filled ("%s é um campo
  // obrigatório." with "título" or "destinatário", naming the field to
  // focus); the editor's lines go as HTML paragraphs; the attachments and
  // their flags are rebuilt from the rows. Errors of the send reach the
  // caller and leave everything in place for another try.
  void Enviar(const std::string& titulo, const std::string& destinatario, const std::string& cc,
              const std::vector<std::string>& linhas);
  bool enviado() const { return fenviado; }
  // The e-mail went to the desktop's mail client, which reads the files later.
  bool entregue() const { return fentregue; }

  // When the composer closes: with `bodeletefile`, the request's own files
  // (flagged "sim") are deleted, the person's never; files handed to the
  // desktop's mail client are left for it.
  void AoFechar();

 private:
  TPFormatarEmail fparamentro;
  std::vector<Anexo> fanexos;
  std::string fnmusuario, fdssenha;
  bool fenviado = false;
  bool fentregue = false;
};

// The template editor's rules: the body of an e-mail event (`eventoemail`,
// `dsassunto`), read and written as rich text on the session company's row.
class TControllerTemplateEmail {
 public:
  // Loads the row; false when the company has no such event.
  bool setdados(std::int32_t cdeventoemail);
  DocumentoRtf Corpo() const { return lerCorpo(ftexto); }
  // Writes the document as rich text, with the change stamps.
  void Gravar(const DocumentoRtf& doc);
  std::int32_t codigo() const { return fcodigo; }

 private:
  std::int32_t fcodigo = 0;
  std::string ftexto;
};

}  // namespace orvane::messaging
