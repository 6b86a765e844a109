#pragma once
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "dfe/common/documentlist.h"
#include "dfe/nfcom/errors.h"
#include "dfe/nfcom/model/nfcom.h"
#include "dfe/nfcom/xml/reader.h"
#include "dfe/nfcom/xml/writer.h"

// The NFCom documents of the NFCom component (component.h) and their list.
namespace orvane::dfe::nfcom {

class TZAZiNFCom;

// One NFCom: the document, its writer and reader and its XML texts (as generated or
// loaded, as signed, as processed with the authority's protocol).
class TNotaFiscal : public DocumentItem {
 public:
  explicit TNotaFiscal(TZAZiNFCom& owner);
  ~TNotaFiscal() override;

  TNFCom& NFCom() { return nfcom_; }
  const TNFCom& NFCom() const { return nfcom_; }
  std::string NomeArqPDF;

  bool Confirmada() const;
  bool Processada() const;
  bool Cancelada() const;
  bool Confirmado() const override { return Confirmada(); }
  int cStat() const override { return nfcom_.procNFCom.cStat; }
  std::string Msg() const override { return nfcom_.procNFCom.xMotivo; }
  long long Numero() const override { return nfcom_.Ide.nNF; }
  // The 44 digits of infNFCom.Id.
  std::string NumID() const override;

  std::string GerarXML() override;
  bool LerXML(const std::string& xml) override;
  // Checks the certificate against the issuer, signs infNFCom, adds the QR code
  // (infNFComSupl) and writes again; saves when the settings ask for it.
  void Assinar() override;
  // Schema validation of the NFCom element; raises EZAZiNFComException.
  void Validar() override;
  // Rule 703: the emission time may lie at most 300 seconds after the clock.
  bool ValidarRegrasdeNegocios() override;
  // Through the component's DANFCom; "Componente DANFCom não associado." without one.
  void Imprimir() override;
  void ImprimirPDF();
  // Reads INI interchange text into the document, with the configured layout version,
  // environment and emission form as the text's defaults, then generates the XML.
  bool LerArqIni(const std::string& iniText);
  // The document as INI interchange text.
  std::string GerarNFComIni() const;

 protected:
  std::filesystem::path PastaDoDocumento() const override;
  std::string PdfDoDocumento() override;

 private:
  void generate();
  TZAZiNFCom& owner_;
  TNFCom nfcom_;
  TNFComXmlWriter writer_;
  TNFComXmlReader reader_;
};

class TNotasFiscais : public DocumentListOf<TNotaFiscal> {
 public:
  explicit TNotasFiscais(TZAZiNFCom& owner);

  void GerarNFCom() { GerarTodos(); }
  void Imprimir();
  void ImprimirCancelado();
  void ImprimirResumido();
  void ImprimirPDF();
  void ImprimirResumidoPDF();
  void ImprimirPDF(std::ostream& saida);
  // The INI text of the first document; empty for an empty list. LoadFromIni adds one.
  std::string GerarIni() const;

 protected:
  std::unique_ptr<DocumentItem> Novo() override;

 private:
  TZAZiNFCom& owner_;
};

}  // namespace orvane::dfe::nfcom
