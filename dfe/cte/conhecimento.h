#pragma once
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "dfe/common/documentlist.h"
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
class Conhecimento : public DocumentItem {
 public:
  explicit Conhecimento(TZAZiCTe& owner);
  ~Conhecimento() override;

  TCTe& CTe() { return cte_; }
  const TCTe& CTe() const { return cte_; }
  std::string NomeArqPDF;

  bool Confirmado() const override;
  bool Processado() const;
  bool Cancelado() const;
  int cStat() const override { return cte_.procCTe.cStat; }
  std::string Msg() const override { return cte_.procCTe.xMotivo; }
  long long Numero() const override { return cte_.ide.nCT; }
  // The 44 digits of infCTe.Id.
  std::string NumID() const override;

  // The model of the document as its fields say: 64 GTV-e, 67 CT-e OS, a simplified
  // CT-e by its type, otherwise CT-e.
  TModeloCTe Modelo() const;
  // The document's root element name ("CTe", "CTeOS", "GTVe", "CTeSimp").
  std::string Raiz() const override { return ModeloCTeToNome(Modelo()); }

  std::string GerarXML() override;
  bool LerXML(const std::string& xml) override;
  bool LerArqIni(const std::string& ini);
  std::string GerarCTeIni() const;
  // Checks the certificate against the issuer, signs infCte under the document's own
  // root (a root that is not the configured model's is refused), adds the QR code and
  // writes again; saves when the settings ask for it.
  void Assinar() override;
  // Schema validation of the document and of its modal; raises EZAZiCTeException.
  void Validar() override;
  bool ValidarRegrasdeNegocios() override;
  // Through the component's DACTE; "Componente DACTE não associado." without one.
  void Imprimir() override;
  void ImprimirPDF();

 protected:
  std::filesystem::path PastaDoDocumento() const override;
  // "<key>-cte.pdf" in the DACTE's PDF folder.
  std::string PdfDoDocumento() override;

 private:
  void generate();
  TZAZiCTe& owner_;
  TCTe cte_;
  TCTeXmlWriter writer_;
  TCTeXmlReader reader_;
};

class TConhecimentos : public DocumentListOf<Conhecimento> {
 public:
  explicit TConhecimentos(TZAZiCTe& owner);

  void GerarCTe() { GerarTodos(); }
  std::string GerarIni() const;
  void Imprimir();
  void ImprimirPDF();

 protected:
  std::unique_ptr<DocumentItem> Novo() override;

 private:
  TZAZiCTe& owner_;
};

}  // namespace orvane::dfe::cte
