#pragma once
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "dfe/cte/errors.h"
#include "dfe/cte/interchange/inireader.h"
#include "dfe/cte/model/cte.h"
#include "dfe/cte/xml/reader.h"
#include "dfe/cte/xml/writer.h"

// The CT-e documents of the CT-e component (component.h) and their list; defined in
// conhecimentos.cpp.
namespace orvane::dfe::cte {

class TZAZiCTe;

// One CT-e (of any model): the document, its writer and reader and its XML texts.
class Conhecimento {
 public:
  explicit Conhecimento(TZAZiCTe& owner);
  ~Conhecimento();
  Conhecimento(const Conhecimento&) = delete;
  Conhecimento& operator=(const Conhecimento&) = delete;

  TCTe& CTe() { return cte_; }
  const TCTe& CTe() const { return cte_; }
  std::string NomeArq;
  std::string NomeArqPDF;

  const std::string& XMLOriginal() const { return xmlOriginal_; }
  // Stores the text with a UTF-8 declaration (any other declaration is replaced); a
  // text holding a signature also becomes XMLAssinado, any other text clears it.
  void SetXMLOriginal(const std::string& text);
  // Signs first when nothing is signed yet.
  const std::string& XMLAssinado();
  void SetXMLAssinado(const std::string& text) { xmlAssinado_ = text; }

  bool Confirmado() const;
  bool Processado() const;
  bool Cancelado() const;
  int cStat() const { return cte_.procCTe.cStat; }
  std::string Msg() const { return cte_.procCTe.xMotivo; }
  // The 44 digits of infCTe.Id.
  std::string NumID() const;
  const std::string& Alertas() const { return alertas_; }
  const std::string& ErroValidacao() const { return erroValidacao_; }
  const std::string& ErroValidacaoCompleto() const { return erroValidacaoCompleto_; }
  const std::string& ErroRegrasdeNegocios() const { return erroRegrasdeNegocios_; }

  // The model of the document as its fields say: 64 GTV-e, 67 CT-e OS, a simplified
  // CT-e by its type, otherwise CT-e.
  TModeloCTe Modelo() const;
  // The document's root element name ("CTe", "CTeOS", "GTVe", "CTeSimp").
  std::string Raiz() const { return ModeloCTeToNome(Modelo()); }

  std::string GerarXML();
  // Stores the text and reads it into the document; raises what the reader raises.
  bool LerXML(const std::string& xml);
  bool LerArqIni(const std::string& ini);
  std::string GerarCTeIni() const;
  // Checks the certificate against the issuer, signs infCte under the document's own
  // root (a root that is not the configured model's is refused), adds the QR code and
  // writes again; saves when the settings ask for it.
  void Assinar();
  // Schema validation of the document and of its modal; raises EZAZiCTeException.
  void Validar();
  bool VerificarAssinatura();
  bool ValidarRegrasdeNegocios();
  std::string CalcularNomeArquivoCompleto(std::string nomeArquivo, std::string pathArquivo) const;
  bool GravarXML(const std::string& nomeArquivo = {}, const std::string& pathArquivo = {});
  bool GravarStream(std::ostream& saida);
  // Through the component's DACTE; "Componente DACTE não associado." without one.
  void Imprimir();
  void ImprimirPDF();
  // Mails the document through the component's mail link ("Componente ZAZiMail não
  // associado" without one): its XML as "<key>-cte.xml" and, when asked and a DACTE is
  // linked, its PDF, deleted afterwards unless it is to be kept.
  void EnviarEmail(const std::string& para, const std::string& assunto, const std::vector<std::string>& mensagem,
                   bool enviaPDF, const std::vector<std::string>& cc = {}, const std::vector<std::string>& anexos = {},
                   const std::vector<std::string>& replyTo = {}, bool manterPDFSalvo = true,
                   const std::vector<std::string>& bcc = {});

 private:
  void generate();
  TZAZiCTe& owner_;
  TCTe cte_;
  TCTeXmlWriter writer_;
  TCTeXmlReader reader_;
  std::string xmlOriginal_;
  std::string xmlAssinado_;
  std::string alertas_;
  std::string erroValidacao_;
  std::string erroValidacaoCompleto_;
  std::string erroRegrasdeNegocios_;
};

class TConhecimentos {
 public:
  explicit TConhecimentos(TZAZiCTe& owner) : owner_(owner) {}

  Conhecimento& Add();
  Conhecimento& Insert(std::size_t index);
  Conhecimento& Items(std::size_t index) { return *items_.at(index); }
  const Conhecimento& Items(std::size_t index) const { return *items_.at(index); }
  std::size_t Count() const { return items_.size(); }
  void Clear() { items_.clear(); }
  void Delete(std::size_t index);

  void GerarCTe();
  std::string GerarIni() const;
  void Assinar();
  void Validar();
  bool VerificarAssinatura(std::string& erros);
  bool ValidarRegrasdeNegocios(std::string& erros);
  void Imprimir();
  void ImprimirPDF();

  // Every document of the text, split by its parsed root elements (CTe, CTeOS, GTVe,
  // CTeSimp and their processed forms, at the top or under one wrapper element): one
  // item per document in text order. A UTF-8 byte-order mark is dropped; the text is
  // UTF-8 unless its declaration names another encoding. A document the reader cannot
  // read is removed again and its failure raised (the items before it stay). True when
  // the list holds any item.
  bool LoadFromString(const std::string& xml, bool gerarCTe = false);
  // The file's text through LoadFromString; the new items get NomeArq = the path.
  bool LoadFromFile(const std::filesystem::path& caminho, bool gerarCTe = false);
  bool LoadFromStream(std::istream& in, bool gerarCTe = false);
  bool LoadFromIni(const std::string& ini);
  // Each item under its own name in the folder of `caminho` (or its configured folder);
  // a file name in `caminho` is refused for more than one item.
  bool GravarXML(const std::filesystem::path& caminho = {});

 private:
  TZAZiCTe& owner_;
  std::vector<std::unique_ptr<Conhecimento>> items_;
};

}  // namespace orvane::dfe::cte
