#pragma once
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "core/datetime.h"
#include "dfe/common/conversions.h"
#include "dfe/common/dfereport.h"

namespace orvane::dfe::nfcom {
struct TNFCom;
class TEventoNFCom;
}  // namespace orvane::dfe::nfcom
namespace orvane::platform::report {
class Document;
class Template;
}  // namespace orvane::platform::report

// The DANFCom, the printed form of the communication-services invoice (NFCom,
// model 62), and the page of each NFCom event. Their portrait layouts are part of
// the system: they are built here, in code, on the report engine's bands (the
// header and the payment part repeat on every page, the items run over as many
// pages as they need).
//
// Printing: put the notes to print in Notas (and the event batch in EventoNFCom)
// and call ImprimirDANFCom / ImprimirDANFComPDF / ImprimirEVENTO /
// ImprimirEVENTOPDF with a note or with none (every note of Notas).
namespace orvane::printforms {

using dfe::nfcom::TNFCom;

class TZAZiNFComDANFComClass : public dfe::TZAZiDFeReport {
 public:
  TZAZiNFComDANFComClass() = default;

  // The notes and the event batch of the NFCom component (not owned).
  std::vector<const TNFCom*> Notas;
  const dfe::nfcom::TEventoNFCom* EventoNFCom = nullptr;
  // The line-break marker of the NFCom texts (the web-service settings' QuebradeLinha).
  std::string QuebradeLinha = "|";
  dfe::TZAZiTipoImpressao TipoDANFCom = dfe::TZAZiTipoImpressao::tiSemGeracao;
  std::string Protocolo;
  bool Cancelada = false;
  bool ViaConsumidor = true;
  bool ImprimeNomeFantasia = false;

  std::string CaractereQuebraDeLinha() const { return QuebradeLinha.empty() ? std::string("|") : QuebradeLinha; }

  // Each raises dfe::nfcom::EZAZiNFComException "<operation> não implementado em: <class>" here.
  virtual void ImprimirDANFCom(const TNFCom* nota);
  virtual void ImprimirDANFComCancelado(const TNFCom* nota);
  virtual void ImprimirDANFComResumido(const TNFCom* nota);
  virtual void ImprimirDANFComPDF(const TNFCom* nota);
  virtual void ImprimirDANFComPDF(std::ostream& saida, const TNFCom* nota);
  virtual void ImprimirDANFComResumidoPDF(const TNFCom* nota);
  virtual void ImprimirEVENTO(const TNFCom* nota);
  virtual void ImprimirEVENTOPDF(const TNFCom* nota);
  virtual void ImprimirEVENTOPDF(std::ostream& saida, const TNFCom* nota);

 protected:
  [[noreturn]] void NaoImplementado(const std::string& operacao) const;
};

class TZAZiNFComDANFComRL : public TZAZiNFComDANFComClass {
 public:
  TZAZiNFComDANFComRL();
  ~TZAZiNFComDANFComRL() override;
  std::string ClassName() const override { return "TZAZiNFComDANFComRL"; }

  bool PrintDialog = true;
  // The clock of the printing time on the form; the system's when empty.
  std::function<core::DateTime()> Relogio;
  // The authority's public NFCom query portal printed in the header.
  std::string URLConsulta = "https://dfe-portal.svrs.rs.gov.br/NFCom/Consulta";

  // The notes one after the other in one preview or print job.
  void ImprimirDANFCom(const TNFCom* nota) override;
  // One file per note; ArquivoPDF names the last (with NomeDocumento set, the
  // second and later files take "-2", "-3"... before the extension).
  void ImprimirDANFComPDF(const TNFCom* nota) override;
  // The note (every note of Notas, as one document) into the stream.
  void ImprimirDANFComPDF(std::ostream& saida, const TNFCom* nota) override;
  // One page per event, each paired with the loaded note it concerns.
  void ImprimirEVENTO(const TNFCom* nota) override;
  // One file per event; ArquivoPDF lists them, one a line.
  void ImprimirEVENTOPDF(const TNFCom* nota) override;
  // The events' pages as one document into the stream.
  void ImprimirEVENTOPDF(std::ostream& saida, const TNFCom* nota) override;

  // The pages of one note, and of one event (index in the batch) with its note or none.
  platform::report::Document PaginasDANFCom(const TNFCom& nota);
  platform::report::Document PaginasEvento(std::size_t evento, const TNFCom* nota);

  // The files of the last PDF operation.
  const std::vector<std::string>& ArquivosPDF() const { return arquivos_; }

 private:
  std::string nomePDF(const std::string& padrao, int ordem);
  std::vector<const TNFCom*> notasDe(const TNFCom* nota) const;
  const TNFCom* notaDoEvento(std::size_t evento) const;
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::vector<std::string> arquivos_;
};

// The layouts as our engine's template text.
std::string LayoutDANFComRetrato();
std::string LayoutEventoNFCom(bool comNota, bool condicoes);

}  // namespace orvane::printforms
