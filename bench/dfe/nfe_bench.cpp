// Write, write-and-sign and write-sign-validate of NF-e documents, and the xmlsec1
// command line signing the same unsigned documents. Run: bench_dfe_nfe
#include <benchmark/benchmark.h>

#include <fstream>

#include "tests/dfe/nfe_fixture.h"
#include "tests/platform/dfe/testcert.h"

using namespace orvane::dfe;
using namespace orvane::dfe::nfe;
namespace t = orvane::testdfe;

namespace {

void fill(TNFe& n, int items) {
  t::fillBase(n, 55);
  for (int i = 2; i <= items; ++i) t::addItem(n, i);
}

void rate(benchmark::State& state) {
  state.counters["docs/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_Write(benchmark::State& state) {
  auto comp = t::makeComponent();
  NotaFiscal& n = comp->NotasFiscais.Add();
  fill(n.NFe(), static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(n.GerarXML());
  rate(state);
}

void BM_WriteAndSign(benchmark::State& state) {
  auto comp = t::makeComponent();
  NotaFiscal& n = comp->NotasFiscais.Add();
  fill(n.NFe(), static_cast<int>(state.range(0)));
  for (auto _ : state) {
    n.Assinar();
    benchmark::DoNotOptimize(n.XMLAssinado());
  }
  rate(state);
}

void BM_WriteSignValidate(benchmark::State& state) {
  auto comp = t::makeComponent();
  NotaFiscal& n = comp->NotasFiscais.Add();
  fill(n.NFe(), static_cast<int>(state.range(0)));
  n.Assinar();
  n.Validar();  // the compiled schema is loaded once, before the loop
  for (auto _ : state) {
    n.Assinar();
    n.Validar();
  }
  rate(state);
}

// The command-line signer over the same document, written unsigned with an empty
// signature template for it to fill.
void BM_XmlsecCommandSign(benchmark::State& state) {
  auto comp = t::makeComponent();
  NotaFiscal& n = comp->NotasFiscais.Add();
  fill(n.NFe(), static_cast<int>(state.range(0)));
  n.NFe().signature.URI.clear();
  std::string templ;
  {
    TNFeXmlWriter w(n.NFe());
    w.Opcoes.GerarTagAssinatura = TZAZiTagAssinatura::taSempre;
    w.GerarXml();
    templ = w.XmlText();
  }
  auto dir = t::scratchFolder("bench-xmlsec");
  std::ofstream(dir / "unsigned.xml", std::ios::binary) << templ;
  const auto& certs = t::testCertificates();
  std::string cmd = "xmlsec1 --sign --pkcs12 '" + certs.issuerP12.string() + "' --pwd '" + certs.password +
                    "' --id-attr:Id infNFe --output '" + (dir / "signed.xml").string() + "' '" +
                    (dir / "unsigned.xml").string() + "'";
  for (auto _ : state) {
    std::string out;
    if (t::runCommand(cmd, &out) != 0) {
      state.SkipWithError(("xmlsec1 failed: " + out).c_str());
      break;
    }
  }
  rate(state);
}

}  // namespace

BENCHMARK(BM_Write)->Arg(1)->Arg(100)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_WriteAndSign)->Arg(1)->Arg(100)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_XmlsecCommandSign)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);
BENCHMARK(BM_WriteSignValidate)->Arg(10)->Unit(benchmark::kMicrosecond)->UseRealTime();

BENCHMARK_MAIN();
