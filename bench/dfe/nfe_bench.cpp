// Write, write-and-sign and write-sign-validate of NF-e documents, the xmlsec1 command
// line signing the same unsigned documents, and signing with the same key on a SoftHSM2
// token beside signing with it from a file. Run: bench_dfe_nfe
#include <benchmark/benchmark.h>

#include <fstream>

#include "core/interaction.h"
#include "platform/dfe/certificate.h"
#include "platform/dfe/token.h"
#include "tests/dfe/nfe_fixture.h"
#include "tests/platform/dfe/softhsm.h"
#include "tests/platform/dfe/testcert.h"

using namespace orvane::dfe;
using namespace orvane::dfe::nfe;
namespace t = orvane::testdfe;

namespace {

// Each benchmark here prepares one document before its loop and repeats the work on that same
// document, so building the model is not timed. The argument is the number of items, except in the
// token benchmark, where it selects the source of the key. The library runs work on the component
// in memory, while the xmlsec1 run goes through files and a new process per iteration. All of them
// end by reporting documents per second. The base fixture already brings item 1, so the loop here
// starts at 2 and a one-item document adds nothing.
void fill(TNFe& n, int items) {
  t::fillBase(n, 55);
  for (int i = 2; i <= items; ++i) t::addItem(n, i);
}

// To be called after the loop, when the iteration count is final; kIsRate makes the library divide
// that count by the measured time.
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
    // The text is copied out before the writer goes away, and writing it stays outside the timed
    // loop.
    TNFeXmlWriter w(n.NFe());
    w.Opcoes.GerarTagAssinatura = TZAZiTagAssinatura::taSempre;
    w.GerarXml();
    templ = w.XmlText();
  }
  auto dir = t::scratchFolder("bench-xmlsec");
  // The unnamed stream closes at the end of this statement, so the file is complete on disk before
  // the command reads it. Binary mode keeps the bytes as the writer gave them.
  std::ofstream(dir / "unsigned.xml", std::ios::binary) << templ;
  const auto& certs = t::testCertificates();
  // Without a DTD, xmlsec1 does not know which attribute is an identifier; --id-attr names Id on
  // infNFe so that the signature's reference to that element can be resolved. The quotes keep
  // paths with spaces whole in the shell.
  std::string cmd = "xmlsec1 --sign --pkcs12 '" + certs.issuerP12.string() + "' --pwd '" + certs.password +
                    "' --id-attr:Id infNFe --output '" + (dir / "signed.xml").string() + "' '" +
                    (dir / "unsigned.xml").string() + "'";
  // Each round pays for starting the process, loading the key and reading and writing files,
  // besides the signature itself.
  for (auto _ : state) {
    std::string out;
    if (t::runCommand(cmd, &out) != 0) {
      // The command's captured output goes into the error, and the loop must be left at once
      // because no valid timing can follow.
      state.SkipWithError(("xmlsec1 failed: " + out).c_str());
      break;
    }
  }
  rate(state);
}

// The person at the keyboard, typing the token's PIN when asked.
class Typist final : public orvane::core::Interaction {
 public:
  explicit Typist(std::string pin) : pin_(std::move(pin)) {}
  orvane::core::Button ask(orvane::core::MessageKind, std::string_view, orvane::core::Buttons,
                           std::string_view) override {
    return orvane::core::ButtonNo;
  }
  orvane::core::Button askWithDetails(orvane::core::MessageKind, std::string_view, std::string_view,
                                      orvane::core::Buttons, std::string_view) override {
    return orvane::core::ButtonNo;
  }
  void showText(std::string_view, std::string_view) override {}
  std::optional<std::filesystem::path> chooseOpenFile(std::string_view, std::string_view) override { return {}; }
  std::optional<std::filesystem::path> chooseSaveFile(std::string_view, std::string_view, std::string_view) override {
    return {};
  }
  std::optional<std::filesystem::path> chooseFolder(std::string_view) override { return {}; }
  // The PIN is the answer to any text prompt, whatever its title, while button questions get No
  // and file choosers get nothing.
  std::optional<std::string> askText(std::string_view, std::string_view, bool) override { return pin_; }
  std::unique_ptr<orvane::core::Progress> startProgress(std::string_view, int) override {
    return std::make_unique<orvane::core::SilentProgress>();
  }

 private:
  std::string pin_;
};

// The token is created on the first call and kept for the whole program, so both arguments of the
// benchmark sign with the same key.
const t::TestToken& benchToken() {
  static const t::TestToken tk =
      t::softHsm().createTokens({{"BENCH", "/C=BR/O=ICP-Brasil/CN=EMPRESA TESTE:12345678000195", "1234"}}).at("BENCH");
  return tk;
}

// Signing a 10-item NF-e with the token's key (on the token) or with the same key read
// from its PKCS#12 file: range 1 is the token, 0 the file.
void BM_SignTokenOrFile(benchmark::State& state) {
  const t::TestToken& tk = benchToken();
  auto comp = t::makeComponent();
  if (state.range(0) == 1) {
    // The typist lives only to the end of this block while the certificate stays in the component,
    // so the PIN has to be asked for during open(), before the timed loop.
    Typist typist(tk.pin);
    comp->SetCertificado(orvane::platform::dfe::TokenStore::ofModules({t::softHsm().module()})
                             .open(tk.certificateSerial, {&typist, nullptr}));
  } else {
    // The PKCS#12 file opens with the test certificates' password, not with the token's PIN.
    comp->SetCertificado(std::make_shared<const orvane::platform::dfe::Certificate>(
        orvane::platform::dfe::Certificate::fromPkcs12File(tk.p12, t::testCertificates().password)));
  }
  NotaFiscal& n = comp->NotasFiscais.Add();
  // The size is fixed because the benchmark's argument is already taken by the key source.
  fill(n.NFe(), 10);
  for (auto _ : state) {
    n.Assinar();
    benchmark::DoNotOptimize(n.XMLAssinado());
  }
  rate(state);
}

}  // namespace

BENCHMARK(BM_SignTokenOrFile)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_Write)->Arg(1)->Arg(100)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_WriteAndSign)->Arg(1)->Arg(100)->Unit(benchmark::kMicrosecond)->UseRealTime();
// Twenty fixed iterations bound the run, as every one starts a process.
BENCHMARK(BM_XmlsecCommandSign)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);
BENCHMARK(BM_WriteSignValidate)->Arg(10)->Unit(benchmark::kMicrosecond)->UseRealTime();

BENCHMARK_MAIN();
