// Writing, signing and reading a CT-e of 990 NF-e carried beside an NF-e of 990 items,
// through the same steps in the same run; the counter "ratio" is the CT-e's time over
// the NF-e's and must stay at or below 1. Run: bench_dfe_cte
#include <benchmark/benchmark.h>

#include <chrono>

#include "dfe/cte/xml/reader.h"
#include "dfe/cte/xml/writer.h"
#include "dfe/nfe/xml/reader.h"
#include "dfe/nfe/xml/writer.h"
#include "platform/dfe/certificate.h"
#include "platform/dfe/signer.h"
#include "tests/dfe/cte/cte_fixture.h"
#include "tests/dfe/nfe_fixture.h"
#include "tests/platform/dfe/testcert.h"

namespace pd = orvane::platform::dfe;
namespace t = orvane::testdfe;
namespace cte = orvane::dfe::cte;
namespace nfe = orvane::dfe::nfe;

namespace {

const pd::XmlSigner& signer() {
  static pd::XmlSigner s(std::make_shared<const pd::Certificate>(
      pd::Certificate::fromPkcs12File(t::testCertificates().issuerP12, t::testCertificates().password)));
  return s;
}

void fillCTe(cte::TCTe& c, int documents) {
  orvane::testcte::fillRoad(c, orvane::testcte::Docs::NFe);
  auto& l = c.infCTeNorm.infDoc.infNFe;
  l.Clear();
  for (int i = 1; i <= documents; ++i) l.New().chave = orvane::testcte::chaveValida(55, i);
}

void fillNFe(nfe::TNFe& n, int items) {
  t::fillBase(n, 55);
  for (int i = 2; i <= items; ++i) t::addItem(n, i);
}

double cteOnce(cte::TCTe& c) {
  auto start = std::chrono::steady_clock::now();
  cte::TCTeXmlWriter w(c);
  w.GerarXml();
  signer().sign(w.Document(), "CTe", "infCte");
  cte::TCTe back;
  cte::TCTeXmlReader r(&back);
  r.Arquivo = w.XmlText();
  r.LerXml();
  benchmark::DoNotOptimize(back.infCTeNorm.infDoc.infNFe.Count());
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double nfeOnce(nfe::TNFe& n) {
  auto start = std::chrono::steady_clock::now();
  nfe::TNFeXmlWriter w(n);
  w.GerarXml();
  signer().sign(w.Document(), "NFe", "infNFe");
  nfe::TNFe back;
  nfe::TNFeXmlReader r(&back);
  r.Arquivo = w.XmlText();
  r.LerXml();
  benchmark::DoNotOptimize(back.Det.Count());
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_CTeBesideNFe(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  cte::TCTe c;
  fillCTe(c, n);
  nfe::TNFe f;
  fillNFe(f, n);
  // The key is loaded before the clock runs; one round of each warms the caches alike.
  cteOnce(c);
  nfeOnce(f);
  double cteTotal = 0, nfeTotal = 0;
  for (auto _ : state) {
    cteTotal += cteOnce(c);
    nfeTotal += nfeOnce(f);
  }
  const double it = static_cast<double>(state.iterations());
  state.counters["cte_ms"] = cteTotal / it * 1000;
  state.counters["nfe_ms"] = nfeTotal / it * 1000;
  state.counters["ratio"] = nfeTotal > 0 ? cteTotal / nfeTotal : 0;
  if (nfeTotal > 0 && cteTotal > nfeTotal) state.SkipWithError("the CT-e is slower than the NF-e");
}

}  // namespace

BENCHMARK(BM_CTeBesideNFe)->Arg(990)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

BENCHMARK_MAIN();
