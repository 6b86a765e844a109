// 100 DACTE PDFs beside 100 DANFE PDFs of like size (one sheet each) in the same
// run: each form through its print component, the template read once outside the
// timing; every document fills the datasets, lays out its sheet and writes its PDF.
// The counter "razao" is the DACTE's time over the DANFE's (at most 1.5 is the goal).
// Run on demand: taskset -c 2 build/bench/printforms/bench_printforms
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <unistd.h>

#include "dfe/cte/model/cte.h"
#include "platform/report/pdfwriter.h"
#include "printforms/cte/classe/dacte_fr.h"
#include "printforms/nfe/classe/danfe_fr.h"
#include "tests/printforms/documentos.h"

namespace {

using namespace orvane;
namespace pf = orvane::printforms;
namespace tp = orvane::testprint;
using Relogio = std::chrono::steady_clock;

// A road CT-e of one sheet: parties, two value components, one NF-e carried.
void cte(dfe::cte::TCTe& c) {
  c.infCTe.Id = "CTe35230612345678000195570010000000051000000058";
  c.infCTe.versao = 4.0;
  c.ide.modelo = 57;
  c.ide.nCT = 5;
  c.ide.serie = 1;
  c.ide.dhEmi = core::DateTime::fromCivil(2023, 6, 10, 9, 30, 0);
  c.emit.CNPJ = "12345678000195";
  c.emit.xNome = "TRANSPORTADORA EXEMPLO LTDA";
  c.rem.CNPJCPF = "11444777000161";
  c.rem.xNome = "REMETENTE LTDA";
  c.dest.CNPJCPF = "12345678909";
  c.dest.xNome = "DESTINATARIO";
  c.vPrest.vTPrest = core::Currency::parse("1500.00");
  c.vPrest.vRec = c.vPrest.vTPrest;
  for (const char* nome : {"FRETE PESO", "PEDAGIO"}) {
    auto& k = c.vPrest.Comp.New();
    k.xNome = nome;
    k.vComp = core::Currency::parse("750.00");
  }
  c.infCTeNorm.infDoc.infNFe.New().chave = "35230611444777000161550010000123451000123456";
  c.procCTe.nProt = "135230000012345";
  c.procCTe.cStat = 100;
  c.infCTeSupl.qrCodCTe = "https://nfe.fazenda.sp.gov.br/CTeConsulta/qrCode?chCTe=35230612345678000195570010000000051000000058";
}

std::filesystem::path pasta() {
  const auto p = std::filesystem::temp_directory_path() / ("bench-formularios-" + std::to_string(::getpid()));
  std::filesystem::create_directories(p);
  return p;
}

void CemDACTEContraCemDANFE(benchmark::State& state) {
  platform::report::GuiApplication app;
  const auto dir = pasta();
  dfe::nfe::TNFe nfe;
  tp::preencher(nfe, 2);
  pf::TZAZiNFeDANFEFR danfe;
  danfe.FastFile() = tp::modelo("Danfe.fr3").string();
  danfe.NomeDocumento = (dir / "danfe.pdf").string();
  danfe.ImprimirDANFEPDF(&nfe);
  dfe::cte::TCTe c;
  cte(c);
  pf::TZAZiCTeDACTEFR dacte;
  dacte.FastFile = std::string(ORVANE_PRINTFORMS_SOURCE) + "/cte/modelos/DACTE.fr3";
  dacte.PathPDF = dir.string();
  dacte.ImprimirDACTEPDF(&c);
  double danfeMs = 0, dacteMs = 0;
  for (auto _ : state) {
    auto t0 = Relogio::now();
    for (int i = 0; i < 100; ++i) danfe.ImprimirDANFEPDF(&nfe);
    auto t1 = Relogio::now();
    for (int i = 0; i < 100; ++i) dacte.ImprimirDACTEPDF(&c);
    auto t2 = Relogio::now();
    danfeMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
    dacteMs += std::chrono::duration<double, std::milli>(t2 - t1).count();
  }
  state.counters["danfe_ms"] = danfeMs / static_cast<double>(state.iterations());
  state.counters["dacte_ms"] = dacteMs / static_cast<double>(state.iterations());
  state.counters["razao"] = danfeMs > 0 ? dacteMs / danfeMs : 0;
  std::filesystem::remove_all(dir);
}
BENCHMARK(CemDACTEContraCemDANFE)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
