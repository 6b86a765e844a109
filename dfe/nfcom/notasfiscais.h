#pragma once
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "dfe/nfcom/errors.h"
#include "dfe/nfcom/model/nfcom.h"
#include "dfe/nfcom/xml/reader.h"
#include "dfe/nfcom/xml/writer.h"

// The NFCom documents of the NFCom component (component.h) and their list.
namespace orvane::dfe::nfcom {

class TZAZiNFCom;

// One NFCom: the document, its writer and reader and its XML texts (as generated or
// loaded, as signed, as processed with the authority's protocol).
class TNotaFiscal {
 public:
  explicit TNotaFiscal(TZAZiNFCom& owner);
  ~TNotaFiscal();
  TNotaFiscal(const TNotaFiscal&) = delete;
  TNotaFiscal& operator=(const TNotaFiscal&) = delete;

  TNFCom& NFCom() { return nfcom_; }
  const TNFCom& NFCom() const { return nfcom_; }
  std::string NomeArq;
  std::string NomeArqPDF;

  const std::string& XMLOriginal() const { return xmlOriginal_; }
  // Stores the text with a UTF-8 declaration (any other declaration is replaced); a
  // text holding a signature also becomes XMLAssinado, any other text clears it.
  void SetXMLOriginal(const std::string& text);
  // Signs first when nothing is signed yet.
  const std::string& XMLAssinado();

  bool Confirmada() const;
  bool Processada() const;
  bool Cancelada() const;
  int cStat() const { return nfcom_.procNFCom.cStat; }
  std::string Msg() const { return nfcom_.procNFCom.xMotivo; }
  // The 44 digits of infNFCom.Id.
  std::string NumID() const;
  const std::string& Alertas() const { return alertas_; }
  const std::string& ErroValidacao() const { return erroValidacao_; }
  const std::string& ErroValidacaoCompleto() const { return erroValidacaoCompleto_; }
  const std::string& ErroRegrasdeNegocios() const { return erroRegrasdeNegocios_; }

  std::string GerarXML();
  // Stores the text and reads it into the document; raises what the reader raises.
  bool LerXML(const std::string& xml);
  // Checks the certificate against the issuer, signs infNFCom, adds the QR code
  // (infNFComSupl) and writes again; saves when the settings ask for it.
  void Assinar();
  // Schema validation of the NFCom element; raises EZAZiNFComException.
  void Validar();
  bool VerificarAssinatura();
  // Rule 703: the emission time may lie at most 300 seconds after the clock.
  bool ValidarRegrasdeNegocios();
  std::string CalcularNomeArquivoCompleto(std::string nomeArquivo, std::string pathArquivo) const;
  bool GravarXML(const std::string& nomeArquivo = {}, const std::string& pathArquivo = {});
  bool GravarStream(std::ostream& saida);
  // Through the component's DANFCom; "Componente DANFCom não associado." without one.
  void Imprimir();
  void ImprimirPDF();
  // Mails the document through the component's mail link ("Componente ZAZiMail não
  // associado" without one): its XML as "<key>-NFCom.xml" and, when asked and a
  // DANFCom is linked, its PDF, deleted afterwards unless it is to be kept.
  void EnviarEmail(const std::string& para, const std::string& assunto, const std::vector<std::string>& mensagem,
                   bool enviaPDF, const std::vector<std::string>& cc = {}, const std::vector<std::string>& anexos = {},
                   const std::vector<std::string>& replyTo = {}, bool manterPDFSalvo = false,
                   const std::vector<std::string>& bcc = {});

 private:
  void generate();
  TZAZiNFCom& owner_;
  TNFCom nfcom_;
  TNFComXmlWriter writer_;
  TNFComXmlReader reader_;
  std::string xmlOriginal_;
  std::string xmlAssinado_;
  std::string alertas_;
  std::string erroValidacao_;
  std::string erroValidacaoCompleto_;
  std::string erroRegrasdeNegocios_;
};

class TNotasFiscais {
 public:
  explicit TNotasFiscais(TZAZiNFCom& owner) : owner_(owner) {}

  TNotaFiscal& Add();
  TNotaFiscal& Insert(std::size_t index);
  TNotaFiscal& GetItem(std::size_t index) { return *items_.at(index); }
  const TNotaFiscal& GetItem(std::size_t index) const { return *items_.at(index); }
  TNotaFiscal& operator[](std::size_t index) { return GetItem(index); }
  std::size_t Count() const { return items_.size(); }
  void Clear() { items_.clear(); }

  void GerarNFCom();
  void Assinar();
  void Validar();
  bool VerificarAssinatura(std::string& erros);
  bool ValidarRegrasdeNegocios(std::string& erros);
  void Imprimir();
  void ImprimirCancelado();
  void ImprimirResumido();
  void ImprimirPDF();
  void ImprimirResumidoPDF();
  void ImprimirPDF(std::ostream& saida);

  // Splits the text into documents: up to each "</NFCom>", or up to the end of the
  // processed document ("</NFComProc>", "</nfcomProc>", "</procNFCom>") that holds it;
  // one item per document. A UTF-8 byte-order mark and the declaration are dropped.
  // True when the list holds any item.
  bool LoadFromString(const std::string& xml, bool gerarNFCom = false);
  // The file's text through LoadFromString; the new items get NomeArq = the path.
  bool LoadFromFile(const std::filesystem::path& caminho, bool gerarNFCom = false);
  bool LoadFromStream(std::istream& in, bool gerarNFCom = false);
  // Each item under its own name in the folder of `caminho` (or its configured folder).
  bool GravarXML(const std::filesystem::path& caminho = {});

 private:
  TZAZiNFCom& owner_;
  std::vector<std::unique_ptr<TNotaFiscal>> items_;
};

}  // namespace orvane::dfe::nfcom
