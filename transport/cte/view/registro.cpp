/*
 * Connects the transport forms, searches, reports and imports to the rest of the program.
 * registerForms hands over callbacks under action names, opener names or hooks of other modules,
 * and the work in them is done when the callback is called. The callbacks hold no shared state:
 * they look up the active form or the session each time. LigarGerarMdfe is applied to each CT-e
 * form as it is created.
 */
#include "transport/cte/view/registro.h"

#include <QAction>
#include <QWidget>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "session/classe/catalogo.h"
#include "session/view/formularios.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "einvoice/distribution/controller/distribuicao.h"
#include "einvoice/distribution/orm/chavedfe.h"
#include "transport/cte/controller/controller_cte.h"
#include "receipts/entries/controller/cte_desacordo.h"
#include "reports/catalogue/controller/funcoes.h"
#include "transport/cte/controller/cte_importar.h"
#include "transport/cte/controller/faturamento_cte.h"
#include "transport/cte/model/model_cte.h"
#include "transport/cte/orm/cte.h"
#include "transport/ciot/view/ciotdoc.h"
#include "transport/cte/view/cte.h"
#include "transport/cte/view/embarque.h"
#include "reports/catalogue/controller/consulta.h"
#include "reports/print/classe/print.h"
#include "reports/catalogue/controller/funcoes.h"
#include "transport/cte/view/tabirpf.h"
#include "transport/routes/view/rota.h"
#include "transport/vehicles/model/veiculo.h"
#include "transport/cte/view/tpcte.h"
#include "transport/dispatch/view/transporte.h"
#include "invoicing/invoices/view/faturamento_saida.h"
#include "transport/mdfe/controller/controller_mdfe.h"
#include "transport/mdfe/controller/faturamento_mdfe.h"
#include "transport/mdfe/controller/imprimir_damdfe.h"
#include "transport/mdfe/model/mdfe_gerar.h"
#include "transport/mdfe/view/gerar.h"
#include "transport/mdfe/view/mdfe.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/search/view/localizar_cte.h"
#include "ui/search/view/localizar_mdfe.h"
#include "transport/cte/controller/form_cte.h"

namespace orvane::transport::view {

// "Gerar MDFE" of the CT-e menu makes the manifest of the open CT-e.
void LigarGerarMdfe(TfrmCTE& f) {
  // Found by object name, so the form must have created its actions already; without the action
  // the form simply works without this link.
  QAction* a = f.findChild<QAction*>("actgerarmdfe");
  if (!a) return;
  QObject::connect(a, &QAction::triggered, &f, [&f] {
    ui::view::acao(&f, [&f] {
      platform::db::Dataset& q = *f.consultas().qry;
      // Without a CT-e on screen the click does nothing, as there would be no code to pass.
      if (q.active() && !q.isEmpty()) GerarMdfeDoCte(&f, q.field("cdcte").asInteger());
    });
  });
}

void registerForms() {
  app::view::registerModuleForm("actcte", [](QWidget* owner) -> QWidget* {
    auto* f = new TfrmCTE(owner);
    // Done before the form is handed out, so that its menu action is connected from the start.
    LigarGerarMdfe(*f);
    return f;
  });
  app::registerOpener("cte", [](std::int64_t codigo) {
    // An opener only addresses the form that is active; it creates none, and without one the code
    // is ignored. The other openers below follow the same rule.
    if (TfrmCTE* f = TfrmCTE::ativo()) f->Abrir(codigo);
  });
  // "Embarque": the CT-e of the open items of a shipment chosen.
  app::registerAction("actembarque", [] { GerarCteDoEmbarque(); });
  app::view::registerModuleForm("acttransporte", [](QWidget* owner) -> QWidget* { return new Tfrmtransporte(owner); });
  app::registerOpener("transporte", [](std::int64_t codigo) {
    if (Tfrmtransporte* f = Tfrmtransporte::ativo()) f->Abrir(codigo);
  });
  // The CT-e and dispatch searches; the stored XML of the chosen CT-e into a folder.
  ui::view::registrarPesquisasTransporte();
  ui::view::TfrmLocalizarCTE::InstalarExportacaoXml(
      [](const std::filesystem::path& pasta, const std::vector<std::int64_t>& codigos) {
        return TModelCTE::Exportarxml(pasta, codigos);
      });
  // Prints each chosen CT-e in turn or, for PDF, asks once for a folder that takes them all.
  ui::view::TfrmLocalizarCTE::InstalarDACTE([](const std::vector<std::int64_t>& codigos, bool pdf) {
    if (!pdf) {
      for (std::int64_t cd : codigos) TControllerFaturamentoCTe::ImprimirCte(static_cast<std::int32_t>(cd));
      return;
    }
    const auto pasta = persistence::session().interaction().chooseFolder("Gerar PDF");
    // No folder means the choice was cancelled, and nothing is written or reported.
    if (!pasta) return;
    // The closing message depends on GerarPDF returning true.
    if (TModelCTE::GerarPDF(*pasta, codigos)) persistence::session().interaction().inform("Exportação concluída!");
  });
  // The receipts (report 326) of the chosen CT-e, each after its owner and insurer check;
  // as PDF, every CT-e is checked before a file is written, one file per CT-e named by its number.
  ui::view::TfrmLocalizarCTE::InstalarRPA([](const std::vector<std::int64_t>& codigos, bool pdf) {
    const std::int64_t empresa = persistence::session().cdempresa();
    // Holds the company by value; for company 1 and CT-e 25 it gives "where cte.cdempresa=1 and
    // cte.cdcte=25".
    auto condicao = [empresa](std::int64_t cd) {
      return "where cte.cdempresa=" + std::to_string(empresa) + " and cte.cdcte=" + std::to_string(cd);
    };
    // Code and number of each CT-e that passed, kept so that the second loop can write the files
    // without reading the CT-es again.
    std::vector<std::pair<std::int64_t, std::int32_t>> conferidos;
    for (std::int64_t cd : codigos) {
      TCte cte;
      // A code that is not found in this company is passed over, and the rest go on.
      if (!cte.Select(empresa, cd)) continue;
      // Only a CT-e issued after this day is checked; one issued on the day itself is not. An
      // exception here ends the whole run: as PDF no file exists yet, but on paper the receipts
      // before it have already been printed.
      if (cte.dtemissao > core::Date::fromCivil(2011, 12, 31)) cte.numeroINSSpreenchidoProprietarioSeguradora();
      if (!pdf) {
        reports::TfrmPrint::print(326, condicao(cd));
        continue;
      }
      conferidos.emplace_back(cd, cte.nucte);
    }
    // On paper the work was done in the loop above. The folder is asked for only when at least one
    // CT-e is left to write.
    if (!pdf || conferidos.empty()) return;
    const auto pasta = persistence::session().interaction().chooseFolder("Gerar PDF");
    if (!pasta) return;
    for (const auto& [cd, nucte] : conferidos) {
      reports::TParamReport p;
      p.inicializar();
      p.cdreport = 326;
      p.sqlwhere = condicao(cd);
      p.dspath = pasta->string();
      // The report selects by the internal code in sqlwhere, while the number of the CT-e goes
      // here for the file.
      p.nucodigo = std::to_string(nucte);
      p.dssaida = "pdf";
      p.bomostrarpreview = false;
      reports::TfrmPrint::print(p);
    }
  });
  // The MDF-e and CIOT searches; the stored XML and the DAMDFE of the chosen manifests.
  ui::view::registrarPesquisasMdfe();
  ui::view::TfrmLocalizarMDFE::InstalarExportacaoXml(
      [](const std::filesystem::path& pasta, const std::vector<std::int64_t>& codigos) {
        // The manifest export takes its codes as text, so they are converted first.
        std::vector<std::string> cds;
        for (std::int64_t c : codigos) cds.push_back(std::to_string(c));
        return TControllerMDFE::ExportarXML(pasta, cds);
      });
  // Same pattern as the DACTE above: one print per manifest, or one folder for all the PDFs.
  ui::view::TfrmLocalizarMDFE::InstalarDAMDFE([](const std::vector<std::int64_t>& codigos, bool pdf) {
    if (!pdf) {
      for (std::int64_t cd : codigos) ImprimirDAMDFE(static_cast<std::int32_t>(cd));
      return;
    }
    const auto pasta = persistence::session().interaction().chooseFolder("Gerar PDF");
    if (!pasta) return;
    for (std::int64_t cd : codigos) TControllerFaturamentoMDFE::GerarPDF(static_cast<std::int32_t>(cd), *pasta);
    // Given once, after the last manifest; an exception on the way skips it.
    persistence::session().interaction().inform("Gerado PDF com sucesso.\r" + pasta->string());
  });
  // gerarMdfe() returns a reference that is assigned here, and through it the outgoing invoice
  // form reaches the manifest code. The desacordo, DF-e query and manifestation hooks below are
  // set the same way.
  invoicing::view::Tfrmsaida::gerarMdfe() = [](QWidget* origem, std::int32_t cdsaida, const std::string& chave) {
    GerarMdfeDaNota(origem, cdsaida, chave);
  };
  ui::view::TfrmLocalizarCTE::InstalarGeracaoMdfe(
      [](const std::vector<std::int64_t>& cdctes) { return TModelMDFEGerar::GeraDosCtes(cdctes); });
  app::view::registerModuleForm("actmdfe", [](QWidget* owner) -> QWidget* { return new Tfrmmdfe(owner); });
  app::registerOpener("mdfe", [](std::int64_t codigo) {
    if (Tfrmmdfe* f = Tfrmmdfe::ativo()) f->Abrir(codigo);
  });
  // The CIOT form follows the same pair as the MDF-e: one registration that creates it and one
  // opener that takes it to a record.
  app::view::registerModuleForm("actciot", [](QWidget* owner) -> QWidget* { return new TfrmCIOTDOC(owner); });
  app::registerOpener("ciotdoc", [](std::int64_t codigo) {
    if (TfrmCIOTDOC* f = TfrmCIOTDOC::ativo()) f->Abrir(codigo);
  });
  // "Função" > "CTE" > "Importar" of the report catalogue.
  reports::funcoes::registrar(
      "CTE", "Importar",
      [](reports::TConsulta&) {
        // The import gives no summary, so the catalogue receives an empty text, unlike the vehicle
        // imports below, which return a count.
        TCteImportar::importar();
        return std::string();
      },
      {"cte", "ctevlprestacao", "cteqtdcarga", "cteinfdocnota", "cteinfdocnfe"});
  // The disagreement requests of goods receipt go as CT-e events.
  receipts::TControllerCteDesacordo::enviar() = [](std::int32_t cd) { return TControllerFaturamentoCTe::Desacordo(cd); };
  // "Consultar DFe" of the DF-e manager asks for the CT-e after the NF-e.
  einvoice::TControllerManagerDistribuicaoDFE::consultaCTe() = [] { TControllerFaturamentoCTe::DistribuicaoDFE(); };
  // Its manifestation on a CT-e key goes to the CT-e controller (which sends none).
  einvoice::TControllerManagerDistribuicaoDFE::manifestacaoCTe() = [](einvoice::TRecordManifestarDFE& r) {
    return TControllerFaturamentoCTe::ManifestarDFE(r);
  };
  app::view::registerModuleForm("acttpcte", [](QWidget* owner) -> QWidget* { return new Tfrmtpcte(owner); });
  // The vehicle imports of the report catalogue's "Veículo" nodes (one other
  // company the user may open, checked by the catalogue).
  reports::funcoes::registrar("Veículo", "Importar Veículo de outro CNPJ", [](reports::TConsulta& c) {
    // ValidarEmpresaUnica runs before the import and supplies the company to copy from; if it
    // throws, nothing is imported. With n = 3 the catalogue gets "3 veículo(s) importado(s).".
    const int n = TModelVeiculo::ImportarOutroCNPJ(c.ValidarEmpresaUnica());
    return std::to_string(n) + " veículo(s) importado(s).";
  });
  reports::funcoes::registrar("Veículo", "Importar Veículo - transportadora de outro CNPJ", [](reports::TConsulta& c) {
    // The same course as the import above, but the text speaks of updated vehicles: 2 gives "2
    // veículo(s) atualizado(s).".
    const int n = TModelVeiculo::ImportarOutroCNPJTransportadora(c.ValidarEmpresaUnica());
    return std::to_string(n) + " veículo(s) atualizado(s).";
  });
  app::view::registerModuleForm("actrota", [](QWidget* owner) -> QWidget* { return new Tfrmrota(owner); });
  app::registerOpener("rota", [](std::int64_t codigo) {
    if (Tfrmrota* f = Tfrmrota::ativo()) f->Abrir(codigo);
  });
  // Registered as a form only; no opener in this function takes it to a given record.
  app::view::registerModuleForm("acttabirpf", [](QWidget* owner) -> QWidget* { return new Tfrmtabirpf(owner); });
  // Belongs to the form registered above under "acttpcte"; the opener goes by the name "tpcte",
  // without the "act" of the action.
  app::registerOpener("tpcte", [](std::int64_t codigo) {
    if (Tfrmtpcte* f = Tfrmtpcte::ativo()) f->Abrir(codigo);
  });
}

}  // namespace orvane::transport::view
