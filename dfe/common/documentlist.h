#pragma once
#include <cstddef>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace orvane::platform::dfe {
class XmlDocument;
class XmlSigner;
struct SignatureValues;
}  // namespace orvane::platform::dfe

namespace orvane::dfe {

class DocumentComponent;
struct ZERUdOveRuzizeOptions;

// What tells one family's document from another's where their handling is alike.
struct DocumentKind {
  // The root element of the signed document ("MDFe"; the CT-e's depends on its model).
  const char* raiz;
  // The signed element ("infCte").
  const char* infElemento;
  // The namespace the document's element must be in; none: not checked.
  const char* nameSpace;
  // The default file name after the key ("-cte.xml"), also the mailed document's name.
  const char* sufixoArquivo;
  // The document in messages, with its article ("do Conhecimento", "da nota").
  const char* doDocumento;
  // The refusal of an empty list's signature check ("Nenhum CTe carregado").
  const char* nenhumCarregado;
  // The text before the parser's reason when a loaded text is no XML.
  const char* textoIlegivel;
  // The roots of the documents a loaded text holds: the document of each model, and
  // the processed forms, which count when they hold one of them.
  std::vector<std::string> raizes;
  std::vector<std::string> processados;
};

// The texts of one document on its way (generated or loaded, signed, processed with
// the authority's protocol), its file and the messages of its last checks; a family's
// document adds its model, its writer and reader.
class DocumentItem {
 public:
  virtual ~DocumentItem();
  DocumentItem(const DocumentItem&) = delete;
  DocumentItem& operator=(const DocumentItem&) = delete;

  // The file the document was loaded from or last written to.
  std::string NomeArq;

  const std::string& XMLOriginal() const { return xmlOriginal_; }
  // Stores the text with a UTF-8 declaration (any other declaration is replaced); a
  // text holding a signature also becomes XMLAssinado, any other text clears it.
  void SetXMLOriginal(const std::string& text);
  // Signs first when nothing is signed yet.
  const std::string& XMLAssinado();
  void SetXMLAssinado(const std::string& text) { xmlAssinado_ = text; }

  const std::string& Alertas() const { return alertas_; }
  const std::string& ErroValidacao() const { return erroValidacao_; }
  const std::string& ErroValidacaoCompleto() const { return erroValidacaoCompleto_; }
  const std::string& ErroRegrasdeNegocios() const { return erroRegrasdeNegocios_; }

  // The 44 digits of the access key.
  virtual std::string NumID() const = 0;
  // The document's number, and the authority's code and reason of its situation.
  virtual long long Numero() const = 0;
  virtual int cStat() const = 0;
  virtual std::string Msg() const = 0;
  // The authority authorised it (or registered it late).
  virtual bool Confirmado() const = 0;
  // The signed document's root element.
  virtual std::string Raiz() const { return kind_.raiz; }
  virtual std::string GerarXML() = 0;
  // Stores the text and reads it into the document; raises what the reader raises.
  virtual bool LerXML(const std::string& xml) = 0;
  virtual void Assinar() = 0;
  // Schema validation; raises the family's exception with ErroValidacao (or
  // ErroValidacaoCompleto when Geral.ExibirErroSchema is on).
  virtual void Validar() = 0;
  virtual bool ValidarRegrasdeNegocios() = 0;
  // Through the component's print form; raises without one.
  virtual void Imprimir() = 0;
  // The signature of the signed element (or of the text as it stands).
  bool VerificarAssinatura();

  // The default name is the key + the family's suffix (an empty key raises "ID
  // Inválido. Impossível Salvar XML"), in `path` or the folder the settings keep the
  // family's documents in; a name with a folder stands as it is.
  std::string CalcularNomeArquivoCompleto(std::string nome, std::string path) const;
  bool GravarXML(const std::string& nomeArquivo = {}, const std::string& pathArquivo = {});
  bool GravarStream(std::ostream& saida);
  // Mails the document through the component's mail link ("Componente ZAZiMail não
  // associado" without one): its XML under its default name and, with `enviaPDF` and a
  // linked print form, its PDF, deleted afterwards (also when sending failed) unless it
  // is to be kept.
  void EnviarEmail(const std::string& para, const std::string& assunto, const std::vector<std::string>& mensagem,
                   bool enviaPDF = true, const std::vector<std::string>& cc = {},
                   const std::vector<std::string>& anexos = {}, const std::vector<std::string>& replyTo = {},
                   bool manterPDFSalvo = true, const std::vector<std::string>& bcc = {});

 protected:
  DocumentItem(DocumentComponent& componente, const DocumentKind& kind);

  // The folder the settings keep the family's documents in.
  virtual std::filesystem::path PastaDoDocumento() const = 0;
  // Prints the document as PDF through the linked form and gives the file; empty
  // without a form.
  virtual std::string PdfDoDocumento() = 0;

  // The writer's options from the settings (alerts, accents, blanks, indentation, line
  // break, municipalities).
  void AplicarOpcoes(ZERUdOveRuzizeOptions& o) const;
  // A new key renames a document that has a file to its new default name.
  void SeguirChave(const std::string& idAntes, const std::string& idAgora);
  // The issuer's CNPJ (or CPF) is the certificate holder's; raises otherwise.
  void ConferirTitular(const platform::dfe::XmlSigner& signer, const std::string& cnpj);
  // Signs the document's element; a failure raises `prefixo` + the reason (and a token
  // certificate is opened again on the next use).
  platform::dfe::SignatureValues AssinarDocumento(const platform::dfe::XmlSigner& signer,
                                                  platform::dfe::XmlDocument& doc, const std::string& prefixo);
  // Writes the signed text into its file (the default name when it has none yet).
  void GravarAssinado();
  // Raises "Falha na validação dos dados <document>: <number>" with the detail.
  [[noreturn]] void FalhaNosDados(const std::string& detalhe);
  [[noreturn]] void FalhaNoModal(const std::string& detalhe);

  DocumentComponent& componente_;
  const DocumentKind& kind_;
  std::string xmlOriginal_;
  std::string xmlAssinado_;
  std::string alertas_;
  std::string erroValidacao_;
  std::string erroValidacaoCompleto_;
  std::string erroRegrasdeNegocios_;

 private:
  [[noreturn]] void falhaDeValidacao(const std::string& prefixo, const std::string& detalhe);
};

// The element `raiz` of a text (the root, else the first one below it) on its own, with
// its namespace; empty when there is none, or when `nameSpace` is given and the
// element is in another. A text that is no XML raises the parser's error.
std::string ExtrairElemento(const std::string& xml, const std::string& raiz, const char* nameSpace = nullptr);

// The family's documents loaded into its component.
class DocumentList {
 public:
  virtual ~DocumentList();
  DocumentList(const DocumentList&) = delete;
  DocumentList& operator=(const DocumentList&) = delete;

  std::size_t Count() const { return items_.size(); }
  DocumentItem& Documento(std::size_t index) { return *items_.at(index); }
  const DocumentItem& Documento(std::size_t index) const { return *items_.at(index); }
  void Clear() { items_.clear(); }
  void Delete(std::size_t index);

  // The loaded document whose key is the digits of `chave`; none for a text without
  // digits or a key no document has.
  DocumentItem* PelaChave(const std::string& chave);

  void Assinar();
  // The first failure raises and ends the loop.
  void Validar();
  // False with the family's "Nenhum ... carregado" for an empty list.
  bool VerificarAssinatura(std::string& erros);
  bool ValidarRegrasdeNegocios(std::string& erros);
  // Every document the authority confirmed, printed in list order.
  void ImprimirConfirmados();

  // Every document of the text, split by its parsed root elements (the family's
  // documents, and their processed forms that hold one, at the top or under one
  // wrapper element):
  // one item per document in text order. A UTF-8 byte-order mark is dropped; the text
  // is UTF-8 unless its declaration names another encoding. A document the reader
  // cannot read is removed again and its failure raised (the items before it stay).
  // True when the list holds any item. A text of more than kMaxDocumentosDoTexto
  // documents is refused before any is added.
  static constexpr std::size_t kMaxDocumentosDoTexto = 20000;
  bool LoadFromString(const std::string& xml, bool gerar = false);
  // The file's text through LoadFromString; the new items get NomeArq = the path.
  bool LoadFromFile(const std::filesystem::path& caminho, bool gerar = false);
  bool LoadFromStream(std::istream& in, bool gerar = false);
  // A folder (or a name without extension) gives each item its own default name; a
  // file name is refused when more than one item is loaded.
  bool GravarXML(const std::filesystem::path& caminho = {});

 protected:
  DocumentList(DocumentComponent& componente, const DocumentKind& kind) : componente_(componente), kind_(kind) {}
  virtual std::unique_ptr<DocumentItem> Novo() = 0;
  DocumentItem& Adicionar();
  DocumentItem& Inserir(std::size_t index);

  // Every item's XML generated again.
  void GerarTodos();
  // A new item read by `ler`; removed again when it raises.
  DocumentItem& AdicionarLido(const std::function<void(DocumentItem&)>& ler);

  DocumentComponent& componente_;
  const DocumentKind& kind_;
  std::vector<std::unique_ptr<DocumentItem>> items_;
};

// Whether a text holds no digit.
bool SemDigitos(const std::string& text);

// The list with the family's document type.
template <class Doc>
class DocumentListOf : public DocumentList {
 public:
  Doc& Add() { return static_cast<Doc&>(Adicionar()); }
  Doc& Insert(std::size_t index) { return static_cast<Doc&>(Inserir(index)); }
  Doc& Items(std::size_t index) { return static_cast<Doc&>(Documento(index)); }
  const Doc& Items(std::size_t index) const { return static_cast<const Doc&>(Documento(index)); }
  Doc& GetItem(std::size_t index) { return Items(index); }
  const Doc& GetItem(std::size_t index) const { return Items(index); }
  Doc& operator[](std::size_t index) { return Items(index); }
  const Doc& operator[](std::size_t index) const { return Items(index); }
  Doc* DaChave(const std::string& chave) { return static_cast<Doc*>(PelaChave(chave)); }
  // The document an event names by its key: the first one for a key without digits.
  Doc* DoEvento(const std::string& chave) {
    return SemDigitos(chave) ? &Items(0) : DaChave(chave);
  }
  // Adds one document read from INI text; a text that cannot be read adds nothing and
  // is raised. True when the list holds any item.
  bool LoadFromIni(const std::string& ini) {
    AdicionarLido([&ini](DocumentItem& d) { static_cast<Doc&>(d).LerArqIni(ini); });
    return Count() > 0;
  }

 protected:
  using DocumentList::DocumentList;
};

// The values of a signature into a family's signature record.
template <class Signature, class Values>
void PreencherAssinatura(Signature& s, const Values& v) {
  s.URI = v.uri;
  s.DigestValue = v.digestValue;
  s.SignatureValue = v.signatureValue;
  s.X509Certificate = v.certificate;
}

}  // namespace orvane::dfe
