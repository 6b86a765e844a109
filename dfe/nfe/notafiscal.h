#pragma once
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/datetime.h"
#include "dfe/common/errors.h"
#include "dfe/nfe/model/nfe.h"
#include "dfe/nfe/xml/reader.h"
#include "dfe/nfe/xml/writer.h"

// The invoices of the NF-e component (component.h) and their collection; they are
// defined with the component in component.cpp.
namespace orvane::dfe::nfe {

// An error of the NF-e component itself, raised directly (not through the log's
// handled flag): a document the settings do not allow, a digest that differs...
class EZAZiNFeException : public EZAZiDFeException {
 public:
  using EZAZiDFeException::EZAZiDFeException;
};

class TZAZiNFe;

// One invoice: the document model, its writer and its XML texts.
class NotaFiscal {
 public:
  explicit NotaFiscal(TZAZiNFe& owner);
  ~NotaFiscal();
  NotaFiscal(const NotaFiscal&) = delete;
  NotaFiscal& operator=(const NotaFiscal&) = delete;

  TNFe& NFe() { return nfe_; }
  const TNFe& NFe() const { return nfe_; }
  std::string NomeArq;

  const std::string& XMLOriginal() const { return xmlOriginal_; }
  // Stores the text (a declaration other than UTF-8 is replaced); a text holding a
  // signature also becomes XMLAssinado, any other text clears it.
  void SetXMLOriginal(const std::string& text);
  // Signs first when nothing is signed yet.
  const std::string& XMLAssinado();
  void SetXMLAssinado(const std::string& text);

  bool Confirmada() const;
  bool Processada() const;
  bool Cancelada() const;
  int cStat() const { return nfe_.procNFe.cStat; }
  std::string Msg() const { return nfe_.procNFe.xMotivo; }
  // The access key held by infNFe.ID.
  std::string NumID() const;
  const std::string& Alertas() const { return alertas_; }
  const std::string& ErroValidacao() const { return erroValidacao_; }
  const std::string& ErroValidacaoCompleto() const { return erroValidacaoCompleto_; }
  const std::string& ErroRegrasdeNegocios() const { return erroRegrasdeNegocios_; }

  // Writes the XML from the model; the text becomes XMLOriginal.
  std::string GerarXML();
  // Checks the certificate against the issuer and the service addresses the document
  // needs (TZAZiNFe::VerificarServicos), generates, signs (a certificate outside its
  // validity is refused) and, for an NFC-e, adds the QR code and generates again; saves
  // when the settings ask for it. Nothing is signed or saved when a check fails.
  void Assinar();
  // Schema validation; raises EZAZiNFeException on failure.
  void Validar();
  bool VerificarAssinatura();
  // Stores the text as XMLOriginal and reads it into the model (the model is not
  // cleared first: give it a new invoice). Raises what the reader raises; returns true.
  bool LerXML(const std::string& xml);
  // The reading warnings of the last LerXML (codes the conversions do not know).
  const std::vector<std::string>& AvisosLeitura() const { return reader_.Avisos(); }
  // The business rules on the model as it will be written (the writer runs first, so
  // the key, the check digit and the numeric code are the ones that go out); the
  // rejections go to ErroRegrasdeNegocios.
  bool ValidarRegrasdeNegocios();
  // The same at a given moment (the clock time of the document's state).
  bool ValidarRegrasdeNegocios(core::DateTime agora);
  // The file of the invoice: the name (the key and "-nfe.xml" when empty) in the given
  // folder, else in the configured invoice folder; a name with a folder of its own is
  // taken as it is. Raises EZAZiNFeException when the configured folder would be left.
  std::string CalcularNomeArquivoCompleto(std::string nomeArquivo, std::string pathArquivo) const;
  // Saves XMLOriginal under CalcularNomeArquivoCompleto (which becomes NomeArq); false
  // when the file cannot be opened, written, flushed or closed.
  bool GravarXML(const std::string& nomeArquivo = {}, const std::string& pathArquivo = {});

  // This invoice on the component's print component: printed, as a PDF file (the
  // print component's ArquivoPDF names it) or as PDF bytes into the stream. Without a
  // print component: "Componente DA" + model prefix + " não associado.".
  void Imprimir();
  void ImprimirPDF();
  bool ImprimirPDF(std::ostream& saida);

  // The INI and JSON interchange forms: read into the model (then generated) or written.
  bool LerArqIni(const std::string& ini);
  std::string GerarNFeIni() const;
  bool LerJSON(const std::string& json);
  std::string GerarJSON() const;
  // XMLOriginal (generated first when empty) into the stream.
  bool GravarStream(std::ostream& saida);
  // The TXT form has no layout: an empty text, saved under the full file name with the
  // extension ".txt".
  std::string GerarTXT() const { return {}; }
  bool GravarTXT(const std::string& nomeArquivo = {}, const std::string& pathArquivo = {});
  // Mails the invoice through the component's mail link ("Componente ZAZiMail não
  // associado" without one): the XML as "<key>-nfe.xml" and, when asked and a print
  // component is attached, its PDF, deleted afterwards unless it is to be kept.
  void EnviarEmail(const std::string& para, const std::string& assunto, const std::vector<std::string>& mensagem,
                   bool enviaPDF, const std::vector<std::string>& cc = {}, const std::vector<std::string>& anexos = {},
                   const std::vector<std::string>& replyTo = {}, bool manterPDFSalvo = true,
                   const std::vector<std::string>& bcc = {});

 private:
  void generate(bool toText);
  TZAZiNFe& owner_;
  TNFe nfe_;
  TNFeXmlWriter writer_;
  TNFeXmlReader reader_;
  std::string xmlOriginal_;
  std::string xmlAssinado_;
  std::string alertas_;
  std::string erroValidacao_;
  std::string erroValidacaoCompleto_;
  std::string erroRegrasdeNegocios_;
  // The writer's DOM holds exactly the text that Validar would check.
  bool domCurrent_ = false;
};

class TNotasFiscais {
 public:
  explicit TNotasFiscais(TZAZiNFe& owner) : owner_(owner) {}
  NotaFiscal& Add();
  NotaFiscal& Insert(std::size_t index);
  NotaFiscal& Items(std::size_t index) { return *items_.at(index); }
  std::size_t Count() const { return items_.size(); }
  void Clear() { items_.clear(); }
  void Assinar();
  void GerarNFe();
  void Validar();
  bool VerificarAssinatura(std::string& erros);
  // Every invoice's business rules; a message shared by several invoices is given once.
  bool ValidarRegrasdeNegocios(std::string& erros);
  // Loads every NF-e of the text (bare NFe elements and processed nfeProc/procNFe
  // documents, in the order they stand) into new invoices; with `gerar` each one is
  // generated again. True when the collection is not empty afterwards.
  bool LoadFromString(const std::string& xml, bool gerar = false);
  // The same from a file; the invoices added take the file's name as NomeArq. A file
  // or stream may hold several documents, but none of the texts loaded so (a batch, a
  // folder's export) comes near kMaxBytesLote: a longer one is refused unread.
  static constexpr std::uintmax_t kMaxBytesLote = std::uintmax_t{64} << 20;
  bool LoadFromFile(const std::filesystem::path& file, bool gerar = false);

  // The invoices on the component's print component (every one, or the one its
  // FIndexImpressaoIndividual selects). Without a print component: EZAZiNFeException
  // "Componente DANFE não associado.".
  // The whole stream from its start, as LoadFromString; a stream longer than
  // kMaxBytesLote is refused before anything is loaded.
  bool LoadFromStream(std::istream& entrada, bool gerar = false);
  // One new invoice from the INI or JSON text.
  bool LoadFromIni(const std::string& ini);
  bool LoadFromJSON(const std::string& json);
  // The INI or JSON text of the first invoice (empty without invoices).
  std::string GerarIni();
  std::string GerarJSON();
  // Every invoice with the name and folder of the path, stopping at the first failure.
  bool GravarXML(const std::string& pathNomeArquivo = {});
  // "NOTA FISCAL|" and the count, then the invoices' TXT lines; false without invoices.
  bool GravarTXT(const std::string& pathNomeArquivo = {});

  void Imprimir();
  void ImprimirCancelado();
  void ImprimirResumido();
  void ImprimirPDF();
  void ImprimirPDF(std::ostream& saida);
  void ImprimirResumidoPDF();
  void ImprimirResumidoPDF(std::ostream& saida);

 private:
  TZAZiNFe& owner_;
  std::vector<std::unique_ptr<NotaFiscal>> items_;
};

}  // namespace orvane::dfe::nfe
