#pragma once
#include <iosfwd>
#include <memory>
#include <string>

#include "printforms/nfe/classe/danfe_class.h"
#include "printforms/nfe/classe/danfe_dados.h"

// The print components of the NF-e family on our report engine: the DANFE of an
// NF-e and the DANFC-e of an NFC-e, with the event and voiding forms of both. Each
// owns its data module (report, templates and datasets) for its whole life. Attach
// one to the NF-e component with TZAZiNFe::SetDANFE, then print through it.
namespace orvane::printforms {

class TZAZiNFeDANFEFR : public TZAZiNFeDANFEClass {
 public:
  TZAZiNFeDANFEFR();
  ~TZAZiNFeDANFEFR() override;
  std::string ClassName() const override { return "TZAZiNFeDANFEFR"; }

  int EspessuraBorda = 1;
  // Appended to the watermark messages of Parametros.Mensagem0.
  std::string MarcaDaguaMSG;

  TZAZiNFeFRClass& Dados() { return *dados_; }
  // The properties kept by the data module.
  std::string& FastFile() { return dados_->FastFile; }
  std::string& FastFileEvento() { return dados_->FastFileEvento; }
  std::string& FastFileInutilizacao() { return dados_->FastFileInutilizacao; }
  const platform::report::Document* PreparedReport() { return dados_->GetPreparedReport(); }
  const platform::report::Document* PreparedReportEvento() { return dados_->GetPreparedReportEvento(); }
  const platform::report::Document* PreparedReportInutilizacao() { return dados_->GetPreparedReportInutilizacao(); }

  void ImprimirDANFE(const dfe::nfe::TNFe* NFe) override;
  void ImprimirDANFEResumido(const dfe::nfe::TNFe* NFe) override;
  // Without a document, one PDF per loaded document; ArquivoPDF names the last.
  void ImprimirDANFEPDF(const dfe::nfe::TNFe* NFe) override;
  void ImprimirDANFEPDF(std::ostream& saida, const dfe::nfe::TNFe* NFe) override;
  // Without a document, every event of the NF-e component's batch.
  void ImprimirEVENTO(const dfe::nfe::TNFe* NFe) override;
  void ImprimirEVENTOPDF(const dfe::nfe::TNFe* NFe) override;
  void ImprimirEVENTOPDF(std::ostream& saida, const dfe::nfe::TNFe* NFe) override;
  void ImprimirINUTILIZACAO(const dfe::nfe::TNFe* NFe) override;
  void ImprimirINUTILIZACAOPDF(const dfe::nfe::TNFe* NFe) override;
  void ImprimirINUTILIZACAOPDF(std::ostream& saida, const dfe::nfe::TNFe* NFe) override;

 private:
  std::unique_ptr<TZAZiNFeFRClass> dados_;
};

class TZAZiNFeDANFCEFR : public TZAZiNFeDANFCEClass {
 public:
  TZAZiNFeDANFCEFR();
  ~TZAZiNFeDANFCEFR() override;
  std::string ClassName() const override { return "TZAZiNFeDANFCEFR"; }

  TZAZiNFeFRClass& Dados() { return *dados_; }
  std::string& FastFile() { return dados_->FastFile; }
  std::string& FastFileEvento() { return dados_->FastFileEvento; }
  std::string& FastFileInutilizacao() { return dados_->FastFileInutilizacao; }
  const platform::report::Document* PreparedReport() { return dados_->GetPreparedReport(); }
  const platform::report::Document* PreparedReportEvento() { return dados_->GetPreparedReportEvento(); }
  const platform::report::Document* PreparedReportInutilizacao() { return dados_->GetPreparedReportInutilizacao(); }

  void ImprimirDANFE(const dfe::nfe::TNFe* NFe) override;
  void ImprimirDANFEResumido(const dfe::nfe::TNFe* NFe) override;
  void ImprimirDANFEPDF(const dfe::nfe::TNFe* NFe) override;
  void ImprimirDANFEPDF(std::ostream& saida, const dfe::nfe::TNFe* NFe) override;
  void ImprimirEVENTO(const dfe::nfe::TNFe* NFe) override;
  void ImprimirEVENTOPDF(const dfe::nfe::TNFe* NFe) override;
  void ImprimirEVENTOPDF(std::ostream& saida, const dfe::nfe::TNFe* NFe) override;
  void ImprimirINUTILIZACAO(const dfe::nfe::TNFe* NFe) override;
  void ImprimirINUTILIZACAOPDF(const dfe::nfe::TNFe* NFe) override;
  void ImprimirINUTILIZACAOPDF(std::ostream& saida, const dfe::nfe::TNFe* NFe) override;

 private:
  std::unique_ptr<TZAZiNFeFRClass> dados_;
};

}  // namespace orvane::printforms
