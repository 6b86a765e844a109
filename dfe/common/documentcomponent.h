#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "dfe/common/component.h"
#include "dfe/common/servicetable.h"

namespace orvane::platform::dfe {
class XmlSchema;
}

namespace orvane::dfe {

struct TMensagemDFe;
class DocumentList;
class TDFeWebService;

// What tells one document family (CT-e, MDF-e, NFCom) from another where their
// components, documents and web services are alike: one constant table per family.
struct DocumentFamily {
  // The document's name in messages ("CT-e") and the article before it ("do", "da").
  const char* nome;
  const char* artigo;
  // The name the services table's messages give it ("CT-e", "MDF-e", "NFCom").
  const char* listaServicos;
  const char* nameSpace;
  // The attachment name of a mailed event after the digits of its Id ("-procEventoCTe.xml").
  const char* sufixoEvento;
  // The component's status while a message is mailed.
  int statusEmail;
  // The folders shipped with the program: schemas and the official lists of addresses.
  std::filesystem::path (*pastaSchemas)();
  std::filesystem::path (*pastaServicos)();
  // Raises the family's exception with the text.
  void (*recusar)(const std::string& texto);
};

// The component of a document family beneath its own documents: the certificate from
// the configured sources and the signer over it, the secrets of the settings, the
// status, the mail of documents and events, the schema files of the schema folder,
// the services table with the settings' override file, and the family's refusals.
class DocumentComponent : public TZAZiDFe {
 public:
  ~DocumentComponent() override;

  const DocumentFamily& Familia() const { return familia_; }
  // Runs before each signature (the CT-e and the NFCom check the issuer's CNPJ against
  // the certificate after it all the same; with it set the MDF-e does not).
  std::function<void()> OnAntesDeAssinar;
  // Raises the family's exception.
  [[noreturn]] void Recusar(const std::string& texto) const;

  TGeralConf& ConfGeral() override;
  TArquivosConf& ConfArquivos() override;
  TWebServicesConf& ConfWebServices() override;
  TCertificadosConf& ConfCertificados() override;

  // A certificate given directly, or none: the configured sources are asked on the
  // next use (stored file, file, tokens).
  void SetCertificado(std::shared_ptr<const platform::dfe::Certificate> certificate);
  std::shared_ptr<const platform::dfe::Certificate> Certificado() override;
  const platform::dfe::XmlSigner& Assinador() override;
  bool TemCertificado() const override;
  // The secret behind a settings reference (through the settings' Segredos).
  std::string Segredo(const std::string& referencia, const std::string& oQue) const;

  // The component's status as its number (0: idle); a change fires OnStatusChange.
  int StatusCodigo() const { return status_; }
  void DefinirStatusCodigo(int status);

  // Through the mail link (the mail status meanwhile, idle again also on failure);
  // "Componente ZAZiMail não associado" without one.
  void EnviarEmail(const TMensagemDFe& mensagem);
  // The event request being prepared (written first when empty) as the stream's content.
  bool GravarStream(std::ostream& saida);
  // Mails the event request as "<digits of the first event's Id>" + the family's
  // suffix, with the printed event's PDF (a linked print component is required).
  void EnviarEmailEvento(const std::string& para, const std::string& assunto, const std::vector<std::string>& mensagem,
                         const std::vector<std::string>& cc = {}, const std::vector<std::string>& anexos = {},
                         const std::vector<std::string>& replyTo = {});

  // The situation of the document of the key given (the list emptied first; the
  // query's own result) or of every loaded document by its own key (true when every
  // query was answered). None loaded and no key is refused with `semNada`; a failed
  // query raises its Msg unless the log handler marks it handled (false).
  bool ConsultarDocumentos(DocumentList& documentos, const std::string& chave, const std::string& semNada,
                           TDFeWebService& consulta, const std::function<void(const std::string&)>& definirChave);

  // Arquivos.PathSchemas, or the folder shipped with the program when empty.
  std::filesystem::path PastaSchemas() const;
  // The compiled schema of a file; a file that cannot be compiled raises.
  std::shared_ptr<const platform::dfe::XmlSchema> Schema(const std::filesystem::path& file);
  // Whether the address is an https address on a host of the services table or of the
  // override file (the generic send goes nowhere else).
  bool HostDaTabela(const std::string& url);

  // The family's settings (the component's Configuracoes).
  DocumentSettings& Ajustes() { return ajustes_; }
  const DocumentSettings& Ajustes() const { return ajustes_; }

 protected:
  // `ajustes` is the family component's own settings member (referred to, not used,
  // while the component is built).
  DocumentComponent(const DocumentFamily& familia, DocumentSettings& ajustes);
  // The event request being prepared, its form printed as PDF (the file's name;
  // raises without a linked form) and the Id of its first event.
  virtual std::string TextoDoEvento() = 0;
  virtual std::string PdfDoEvento() = 0;
  virtual std::string IdDoEvento() const = 0;

  // The schema file "<nome>_v<version>.xsd" of the schema folder with the highest
  // version not above `versao` (empty when there is none); a folder without any
  // schema raises "Nenhum arquivo de Schema encontrado na pasta".
  std::filesystem::path ArquivoDeSchema(const std::string& nome, double versao);
  // The official lists of WebServices.PathServicos (the shipped ones when empty),
  // read once per folder.
  const ServiceTable& ListaDeServicos();
  // The override file WebServices.ArquivoServicos, read once per file; none when not
  // set; a file that does not exist raises.
  const TIniFile* ArquivoDeServicos();
  // The section of the override file a section redirects to through "Usar" (a
  // redirection that comes back to a section raises "Redirecionamento circular
  // detectado"); the section itself when it names none.
  std::string SecaoFinal(std::string secao);
  // The address of a service in a section of the override file (after its "Usar"):
  // the key "<servico>_<version>" of the highest version not above `versao`, or the
  // bare key "<servico>" (version 0). Empty when none; `versaoAchada` gets the
  // version, -1 for none.
  std::string EnderecoDoArquivo(const std::string& secao, const std::string& servico, double versao,
                                double& versaoAchada);

 private:
  std::function<std::string()> senhaCertificado() const;
  const DocumentFamily& familia_;
  DocumentSettings& ajustes_;
  std::shared_ptr<const platform::dfe::Certificate> certificate_;
  std::unique_ptr<platform::dfe::XmlSigner> signer_;
  int status_ = 0;
  std::filesystem::path overridesLoaded_;
  std::unique_ptr<TIniFile> overrides_;
  std::filesystem::path tableLoaded_;
  std::unique_ptr<ServiceTable> table_;
};

// Links a component and its print form both ways: the form leaves the component it
// served, the previous form of this component is released. Giving the same form
// again changes nothing.
template <class Component, class Form>
void LigarFormulario(Component& self, Form* Component::*form, Component* Form::*owner, Form* novo) {
  Form* anterior = self.*form;
  if (novo == anterior) return;
  if (novo && novo->*owner) {
    Component& outro = *(novo->*owner);
    if (outro.*form == novo) outro.*form = nullptr;
    novo->*owner = nullptr;
  }
  self.*form = novo;
  if (anterior && anterior->*owner == &self) anterior->*owner = nullptr;
  if (novo) novo->*owner = &self;
}

}  // namespace orvane::dfe
