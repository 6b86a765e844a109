// The DACTE steps of the issuing road: the document of the loaded CT-e and the
// event form of a letter, on the printed-forms component.
#include <filesystem>

#include "core/errors.h"
#include "core/text.h"
#include "core/interaction.h"
#include "persistence/sessioncontext.h"
#include "dfe/cte/component.h"
#include "einvoice/issue/zazi/cte_report.h"
#include "platform/os/system.h"
#include "printforms/cte/classe/dacte_fr.h"
#include "transport/cte/orm/cte.h"
#include "transport/cte/controller/faturamento_cte.h"

namespace orvane::transport {

namespace {

// The print component linked to the CT-e component for one operation, with the
// company's form, logo and margins.
struct DACTELigado {
  printforms::TZAZiCTeDACTEFR dacte;
  dfe::cte::TZAZiCTe& comp;
  explicit DACTELigado(dfe::cte::TZAZiCTe& c) : comp(c) {
    einvoice::FormaDACTEDaEmpresa(dacte, true);
    dacte.SetZAZiCTE(&comp);
  }
  ~DACTELigado() { dacte.SetZAZiCTE(nullptr); }
};

// A shipped form missing beside the program stops the print, naming the file.
void exigirModelo(const std::filesystem::path& arquivo) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(arquivo, ec))
    throw core::ValidationError("Arquivo " + arquivo.filename().string() +
                                " não está disponível no diretório do executável.\rRestaure o arquivo para realizar a "
                                "impressão.");
}

}  // namespace

void TControllerFaturamentoCTe::imprimirDACTE(bool cancelado) {
  if (FZAZiCTe->Conhecimentos.Count() == 0) throw core::ValidationError("O CT-e não possui XML para impressão.");
  einvoice::ModeloDACTEDaEmpresa(true);
  DACTELigado d(*FZAZiCTe);
  d.dacte.Cancelada = cancelado;
  d.dacte.MostraPreview = true;
  FZAZiCTe->Conhecimentos.Items(0).Imprimir();
}

std::string TControllerFaturamentoCTe::gerarPDFDACTE(const std::string& pasta, bool cancelado) {
  if (FZAZiCTe->Conhecimentos.Count() == 0) throw core::ValidationError("O CT-e não possui XML para impressão.");
  einvoice::ModeloDACTEDaEmpresa(true);
  DACTELigado d(*FZAZiCTe);
  d.dacte.Cancelada = cancelado;
  d.dacte.PathPDF = pasta;
  FZAZiCTe->Conhecimentos.Items(0).ImprimirPDF();
  // A form that printed no page wrote no file: that is no success.
  if (d.dacte.ArquivoPDF().empty())
    throw core::ValidationError("O DACTE do CTE " + std::to_string(fcte->nucte) +
                                " não gerou nenhuma página.\rO PDF não foi gravado.");
  return d.dacte.ArquivoPDF();
}

std::string TControllerFaturamentoCTe::GerarPDF(std::int32_t acdcte) {
  const auto pasta = persistence::session().interaction().chooseFolder("Gerar PDF");
  if (!pasta) return {};
  return GerarPDF(acdcte, pasta->string());
}

std::string TControllerFaturamentoCTe::GerarPDF(std::int32_t acdcte, const std::string& pasta) {
  TControllerFaturamentoCTe w;
  w.carregar(acdcte);
  w.carregarXML();
  return w.gerarPDFDACTE(pasta, w.fcte->nustdocumento == stcte::cancelado);
}

void TControllerFaturamentoCTe::comDACTE(const std::function<void()>& f) {
  DACTELigado d(*FZAZiCTe);
  d.dacte.PathPDF = platform::os::userTempDir().string();
  f();
}

void TControllerFaturamentoCTe::imprimirEvento(bool pdf) {
  exigirModelo(printforms::ModeloDACTEEventos());
  DACTELigado d(*FZAZiCTe);
  // The event prints with its CT-e: the CT-e's print type, and a CT-e the authority
  // never authorised (no protocol) as homologation, its events marked without value.
  if (FZAZiCTe->Conhecimentos.Count() > 0) {
    dfe::cte::TCTe& cte = FZAZiCTe->Conhecimentos.Items(0).CTe();
    d.dacte.SetTipoDACTE(cte.ide.tpImp);
    if (core::trimBlanks(cte.procCTe.nProt).empty()) cte.ide.tpAmb = dfe::TZAZiTipoAmbiente::taHomologacao;
  }
  if (!pdf) {
    d.dacte.MostraPreview = true;
    d.dacte.ImprimirEVENTO(nullptr);
    return;
  }
  const auto pasta = persistence::session().interaction().chooseFolder("Exportar PDF");
  if (!pasta) return;
  d.dacte.PathPDF = pasta->string();
  d.dacte.ImprimirEVENTOPDF(nullptr);
  if (d.dacte.ArquivosPDF().empty())
    throw core::ValidationError("O evento do CTE " + std::to_string(fcte->nucte) +
                                " não gerou nenhuma página.\rO PDF não foi gravado.");
  persistence::session().interaction().inform("Gerado PDF com sucesso.");
}

// A stored letter that does not read as a CT-e event prints nothing: a form
// filled from half a document would be taken for the letter sent.
void TControllerFaturamentoCTe::lerCartaCorrecao(const std::string& adsxml) {
  dfe::cte::TEventoCTe& eventos = FZAZiCTe->EventoCTe;
  eventos.Evento.Clear();
  if (!eventos.LerXMLFromString(adsxml) || eventos.Evento.Count() == 0 ||
      core::trimBlanks(eventos.Evento[0].InfEvento.chCTe).empty()) {
    eventos.Evento.Clear();
    throw core::ValidationError("A carta de correção gravada do CTE " + std::to_string(fcte->nucte) +
                                " não é um XML de evento válido.\rA carta não pode ser impressa.");
  }
}

void TControllerFaturamentoCTe::ImprimirCartaCorrecao(std::int32_t acdcte, const std::string& adsxml) {
  TControllerFaturamentoCTe w;
  w.carregar(acdcte);
  w.carregarXML();
  w.lerCartaCorrecao(adsxml);
  w.imprimirEvento(false);
}

void TControllerFaturamentoCTe::ExportarCartaCorrecaoPDF(std::int32_t acdcte, const std::string& adsxml) {
  TControllerFaturamentoCTe w;
  w.carregar(acdcte);
  w.carregarXML();
  w.lerCartaCorrecao(adsxml);
  w.imprimirEvento(true);
}

}  // namespace orvane::transport
