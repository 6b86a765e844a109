#pragma once
#include <iosfwd>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "dfe/nfe/notafiscal.h"

namespace orvane::platform::db {
class Dataset;
}
namespace orvane::platform::report {
class Document;
}
namespace orvane::dfe::nfe {
class TEventoNFe;
class TRetInutNFe;
class TinutNFe;
struct TNFe;
}  // namespace orvane::dfe::nfe

// The data module of the NF-e print components: the report of the DANFE, DANFC-e,
// event and voiding forms, their templates, and the eighteen datasets the templates
// read, filled from one document, one event or one voiding.
namespace orvane::printforms {

class DanfeTextBase;

// An error of the NF-e print components (a template or an object to print missing).
class EZAZiNFeDANFEFR : public dfe::nfe::EZAZiNFeException {
 public:
  using EZAZiNFeException::EZAZiNFeException;
};

enum class TfrxPrintMode { pmDefault, pmSplit, pmJoin, pmScale };
enum class TfrxZoomMode { zmDefault, zmWholePage, zmPageWidth, zmManyPages };
enum class TBorderIcon { biSystemMenu, biMinimize, biMaximize, biHelp };

class TZAZiNFeFRClass {
 public:
  // Raises EZAZiNFeException without an owner.
  explicit TZAZiNFeFRClass(DanfeTextBase* AOwner);
  ~TZAZiNFeFRClass();
  TZAZiNFeFRClass(const TZAZiNFeFRClass&) = delete;
  TZAZiNFeFRClass& operator=(const TZAZiNFeFRClass&) = delete;

  // What is being loaded.
  const dfe::nfe::TNFe* NFe = nullptr;
  dfe::nfe::TEventoNFe* Evento = nullptr;
  dfe::nfe::TRetInutNFe* Inutilizacao = nullptr;
  DanfeTextBase& DANFEClassOwner() const { return *owner_; }

  // Templates: a path ending in ".fr3" (any case), or the template text itself.
  std::string FastFile;
  std::string FastFileEvento;
  std::string FastFileInutilizacao;
  bool IncorporarBackgroundPdf = true;
  bool IncorporarFontesPdf = true;
  bool OtimizaImpressaoPdf = true;
  TfrxPrintMode PrintMode = TfrxPrintMode::pmDefault;
  int PrintOnSheet = 0;
  std::set<TBorderIcon> BorderIcon{TBorderIcon::biSystemMenu, TBorderIcon::biMinimize, TBorderIcon::biMaximize};
  bool ExibeCaptionButton = false;
  TfrxZoomMode ZoomModePadrao = TfrxZoomMode::zmDefault;
  bool ThreadSafe = false;

  // Load the template, fill the datasets and lay out the pages; the result is
  // whether pages were prepared. Without a document, every loaded document of the
  // NF-e component (or the one its print component's FIndexImpressaoIndividual
  // selects).
  bool PrepareReport(const dfe::nfe::TNFe* NFe = nullptr);
  bool PrepareReportEvento(const dfe::nfe::TNFe* NFe = nullptr);
  bool PrepareReportInutilizacao();
  // The pages of a preparation without a given document; null when the template
  // property is blank or the preparation fails.
  const platform::report::Document* GetPreparedReport();
  const platform::report::Document* GetPreparedReportEvento();
  const platform::report::Document* GetPreparedReportInutilizacao();
  // The pages of the last preparation (null before any).
  const platform::report::Document* Paginas() const;

  // Prepare, then preview (the owner's MostraPreview) or print.
  void ImprimirDANFE(const dfe::nfe::TNFe* NFe);
  void ImprimirDANFEResumido(const dfe::nfe::TNFe* NFe);
  void ImprimirEVENTO(const dfe::nfe::TNFe* NFe);
  // Every event of the NF-e component's batch prepared one after the other into
  // one set of pages, then previewed or printed once.
  void ImprimirEVENTOS();
  void ImprimirINUTILIZACAO(const dfe::nfe::TNFe* NFe);
  // Prepare, then write the PDF into the stream or, without one, into its file
  // (returned; empty when nothing was written).
  std::string ImprimirDANFEPDF(const dfe::nfe::TNFe* NFe, std::ostream* Stream = nullptr);
  std::string ImprimirEVENTOPDF(const dfe::nfe::TNFe* NFe, std::ostream* Stream = nullptr);
  std::string ImprimirINUTILIZACAOPDF(const dfe::nfe::TNFe* NFe, std::ostream* Stream = nullptr);

  // The loaders of the datasets.
  void CarregaDadosNFe();
  void CarregaDadosEventos();
  void CarregaDadosInutilizacao();
  // The datasets under the names the report knows them by, in their fixed order.
  void SetDataSetsToFrxReport();

  // A dataset by name (Identificacao, Emitente...), for those who read them back.
  platform::db::Dataset& Tabela(std::string_view nome);

  struct Impl;

 private:
  DanfeTextBase* owner_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace orvane::printforms
