// "Importar XML do diretorio" over a folder of 200 authorised NF-e, each
// attached to the goods receipt entered with its key: the whole run, and per
// file the reading (the file and its one parse), the verifying (protocol,
// digest and signature) and the storing times apart. The documents are
// written by the NF-e writer, signed with the test issuer's certificate and
// wrapped with a protocol of the production environment. Every run reports
// how many texts the safe parser was given, one per file. Through the
// Firebird server on 127.0.0.1, on a database made as the program makes a
// new one. Run on demand: build-*/bench/receipts/bench_receipts_importacao_xml
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "session/classe/novobanco.h"
#include "session/classe/sessao.h"
#include "bench/db/benchsupport.h"
#include "dfe/nfe/xml/writer.h"
#include "platform/db/connection.h"
#include "platform/db/webdb.h"
#include "platform/dfe/certificate.h"
#include "platform/dfe/signer.h"
#include "platform/dfe/xml.h"
#include "receipts/xmlimport/controller/importacao_entrada_xml.h"
#include "tests/dfe/nfe_fixture.h"
#include "tests/platform/dfe/testcert.h"

namespace db = orvane::platform::db;
namespace pd = orvane::platform::dfe;
namespace nfe = orvane::dfe::nfe;
namespace t = orvane::testdfe;
using orvane::bench::BenchFolder;
using orvane::receipts::TImportacaoEntradaXML;

namespace {

constexpr int kArquivos = 200;

const pd::XmlSigner& assinante() {
  static pd::XmlSigner s(std::make_shared<const pd::Certificate>(
      pd::Certificate::fromPkcs12File(t::testCertificates().issuerP12, t::testCertificates().password)));
  return s;
}

// The authorised document number `numero` and its key.
std::string documento(int numero, std::string& chave) {
  nfe::TNFe n;
  t::fillBase(n, 55);
  n.Ide.nNF = numero;
  n.Ide.cNF = 10000000 + numero;
  n.Ide.tpAmb = orvane::dfe::TZAZiTipoAmbiente::taProducao;
  nfe::TNFeXmlWriter w(n);
  w.GerarXml();
  pd::SignatureValues v;
  std::string assinado = assinante().signText(w.XmlText(), "NFe", "infNFe", &v);
  assinado = assinado.substr(assinado.find("<NFe"));
  const auto id = assinado.find("Id=\"NFe") + 7;
  chave = assinado.substr(id, 44);
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc versao=\"4.00\" "
         "xmlns=\"http://www.portalfiscal.inf.br/nfe\">" +
         assinado + "<protNFe versao=\"4.00\"><infProt><tpAmb>1</tpAmb><verAplic>SP</verAplic><chNFe>" + chave +
         "</chNFe><dhRecbto>2025-06-10T10:31:00-03:00</dhRecbto><nProt>1352500000" + std::to_string(10000 + numero) +
         "</nProt><digVal>" + v.digestValue +
         "</digVal><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe></nfeProc>";
}

class Ambiente {
 public:
  Ambiente() {
    const auto arquivo = pasta_.path() / "receipts.fdb";
    orvane::app::criarBancoDados(orvane::bench::settingsFor(arquivo, false), orvane::bench::randomPassword(), false);
    using std::filesystem::perms;
    std::filesystem::permissions(arquivo, perms::owner_read | perms::owner_write | perms::group_read |
                                              perms::group_write | perms::others_read | perms::others_write,
                                 std::filesystem::perm_options::replace);
    conn_.open(orvane::bench::settingsFor(arquivo, true));
    sessao_ = std::make_unique<orvane::app::TSessao>(conn_, web_, "orvane_bench_importacao_xml", pessoa_);
    sessao_->Tabela.Ler("", false);
    if (!sessao_->empresa.CarregarEmpresa(1)) throw std::runtime_error("company 1 missing");
    sessao_->usuario.cdusuario = 1;
    sessao_->cdcomputadorValue = 1;
    // The folder, and the receipt of each document's key.
    std::filesystem::create_directories(xml());
    db::Transaction tr(conn_);
    for (int i = 1; i <= kArquivos; ++i) {
      std::string chave;
      std::ofstream(xml() / ("nfe-" + std::to_string(1000 + i) + ".xml"), std::ios::binary) << documento(i, chave);
      tr.execute("insert into entrada (cdempresa, cdentrada, nuentrada, nuserie, nudocfiscalicms, nuchavenfe) values "
                 "(1, :c, :n, '1', '55', :k)",
                 {{"c", i}, {"n", std::to_string(i)}, {"k", chave}});
    }
    tr.commit();
  }
  ~Ambiente() {
    sessao_.reset();
    conn_.close();
  }
  std::filesystem::path xml() const { return pasta_.path() / "xml"; }

 private:
  BenchFolder pasta_{"importacao-xml"};
  db::Connection conn_;
  db::WebConnection web_;
  orvane::bench::NobodyThere pessoa_;
  std::unique_ptr<orvane::app::TSessao> sessao_;
};

std::unique_ptr<Ambiente> ambiente;

void BM_ImportarDiretorio(benchmark::State& state) {
  double leitura = 0, conferencia = 0, gravacao = 0;
  std::size_t arquivos = 0, parses = 0;
  TImportacaoEntradaXML::aoMedir() = [&](const TImportacaoEntradaXML::TemposArquivo& m) {
    leitura += m.leitura;
    conferencia += m.conferencia;
    gravacao += m.gravacao;
    ++arquivos;
  };
  for (auto _ : state) {
    const std::size_t antes = pd::XmlDocument::parseCount();
    TImportacaoEntradaXML::ImportarDiretorioNFE(ambiente->xml());
    parses += pd::XmlDocument::parseCount() - antes;
  }
  TImportacaoEntradaXML::aoMedir() = nullptr;
  if (arquivos != static_cast<std::size_t>(kArquivos) * state.iterations())
    state.SkipWithError("not every file was attached");
  const double n = arquivos == 0 ? 1.0 : static_cast<double>(arquivos);
  state.counters["arquivos"] = static_cast<double>(kArquivos);
  state.counters["leitura_ms_por_arquivo"] = 1000.0 * leitura / n;
  state.counters["conferencia_ms_por_arquivo"] = 1000.0 * conferencia / n;
  state.counters["gravacao_ms_por_arquivo"] = 1000.0 * gravacao / n;
  state.counters["parses_por_arquivo"] = static_cast<double>(parses) / n;
}
BENCHMARK(BM_ImportarDiretorio)
    ->Name("BM_ImportarXmlDoDiretorio/200arquivos")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  return orvane::bench::runBenchmarks(
      argc, argv, [] { ambiente = std::make_unique<Ambiente>(); }, [] { ambiente.reset(); });
}
