#pragma once
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "dfe/common/documentlist.h"
#include "dfe/mdfe/model/mdfe.h"
#include "dfe/mdfe/xml/reader.h"
#include "dfe/mdfe/xml/writer.h"

namespace orvane::dfe::mdfe {

class TZAZiMDFe;

// One manifest loaded into the MDF-e component: its document model with the texts it
// has had on its way (generated or loaded, signed, with the authority's protocol), the
// writer's alerts and the last validation messages.
class TManifesto : public DocumentItem {
 public:
  explicit TManifesto(TZAZiMDFe& owner);
  ~TManifesto() override;

  TMDFe& MDFe() { return mdfe_; }
  const TMDFe& MDFe() const { return mdfe_; }

  bool Confirmado() const override;
  bool Processado() const;
  bool Cancelado() const;
  int cStat() const override { return mdfe_.procMDFe.cStat; }
  std::string Msg() const override { return mdfe_.procMDFe.xMotivo; }
  long long Numero() const override { return mdfe_.Ide.nMDF; }
  // The 44-digit access key (the digits of infMDFe.Id).
  std::string NumID() const override;

  // The QR code goes into the document before the signature is computed, so that the
  // signed text is the one sent and kept. Refuses a certificate of another issuer
  // unless OnAntesDeAssinar is set; writes the signed file unless only processed
  // manifests are kept.
  void Assinar() override;
  // The modal group against its schema, then the manifest; raises EZAZiMDFeException
  // with ErroValidacao (or ErroValidacaoCompleto when ExibirErroSchema is on).
  void Validar() override;
  bool ValidarRegrasdeNegocios() override;
  bool LerXML(const std::string& xml) override;
  std::string GerarXML() override;
  void Imprimir() override;
  void ImprimirPDF();
  // The INI interchange text of the manifest (generated first when it has no key).
  std::string GerarMDFeIni();
  // Reads the manifest from INI text, with the configured layout version, environment
  // and emission form, and generates its XML.
  bool LerArqIni(const std::string& iniText);

 protected:
  std::filesystem::path PastaDoDocumento() const override;
  std::string PdfDoDocumento() override;

 private:
  void generate();
  TZAZiMDFe& owner_;
  TMDFe mdfe_;
  TMDFeXmlWriter writer_;
  TMDFeXmlReader reader_;
};

// The manifests loaded into the component.
class TManifestos : public DocumentListOf<TManifesto> {
 public:
  explicit TManifestos(TZAZiMDFe& owner);

  void GerarMDFe() { GerarTodos(); }
  void Imprimir();
  void ImprimirPDF();
  // The INI text of the first manifest; empty for an empty list.
  std::string GerarIni();

 protected:
  std::unique_ptr<DocumentItem> Novo() override;

 private:
  TZAZiMDFe& owner_;
};

}  // namespace orvane::dfe::mdfe
