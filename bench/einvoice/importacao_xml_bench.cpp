// The folder import of issued NF-e files (1,000 documents of 10 items, with
// their authority's protocol) into outgoing invoices, their items, titles and
// stored XML, beside reading the same files with the NF-e XML reader alone.
// Embedded, on a database made as the program makes a new one; the invoices of
// one run are deleted before the next.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "session/classe/novobanco.h"
#include "session/classe/sessao.h"
#include "bench/db/benchsupport.h"
#include "dfe/nfe/component.h"
#include "einvoice/imports/importacao/xml_diretorio.h"
#include "einvoice/imports/importacao/xml_importador.h"
#include "invoicing/invoices/model/instalar.h"
#include "invoicing/invoices/orm/session_lists.h"
#include "platform/db/arraywrite.h"
#include "platform/db/connection.h"
#include "platform/db/webdb.h"
#include "tests/dfe/nfe_fixture.h"

namespace db = orvane::platform::db;
namespace core = orvane::core;
namespace nfe = orvane::dfe::nfe;
namespace fs = std::filesystem;
using orvane::bench::BenchFolder;

namespace {

// Times two paths over the same generated files: loading each one into the NF-e model, and
// importing their folder into the company database. One Ambiente, built before the benchmarks run,
// holds the database, the session and the files, and both benchmarks reach it through a global
// pointer. The import empties its tables off the clock before each run and counts the stored items
// afterwards. Both report documents per second, so their figures compare directly.
constexpr int kDocumentos = 1000;
// Multiplied by the document count, this gives the 10,000 items that both benchmarks check for.
constexpr int kItens = 10;
// Must not be below kItens, or a document would repeat a product code.
constexpr int kProdutos = 50;

class Ambiente {
 public:
  Ambiente() {
    // Made on the embedded engine; with ORVANE_BENCH_SERVIDOR=1 then used through the server on 127.0.0.1.
    const fs::path file = pasta_.path() / "einvoice.fdb";
    orvane::app::criarBancoDados(orvane::bench::settingsFor(file, false), orvane::bench::randomPassword(), false);
    const char* servidor = std::getenv("ORVANE_BENCH_SERVIDOR");
    // Only the exact value "1" selects the server; unset or anything else stays embedded.
    const bool viaServidor = servidor && std::string(servidor) == "1";
    if (viaServidor) {
      using fs::perms;
      // The server opens the file itself, under its own account, so the file must be open to other
      // users before the connection is made.
      fs::permissions(file,
                      perms::owner_read | perms::owner_write | perms::group_read | perms::group_write |
                          perms::others_read | perms::others_write,
                      fs::perm_options::replace);
    }
    conn_.open(orvane::bench::settingsFor(file, viaServidor));
    // Done before CarregarEmpresa, so that the company loaded into the session already has this
    // CNPJ and state.
    conn_.execute("update empresa set nucnpj = '12.345.678/0001-95', cduf = 35 where cdempresa = 1");
    sessao_ = std::make_unique<orvane::app::TSessao>(conn_, web_, "orvane_bench_einvoice", pessoa_);
    sessao_->Tabela.Ler("", false);
    // The exception leaves the constructor and reaches runBenchmarks, which prints it and returns
    // 1 without running a benchmark.
    if (!sessao_->empresa.CarregarEmpresa(1)) throw std::runtime_error("company 1 missing");
    orvane::invoicing::instalarListasNota(*sessao_);
    sessao_->LerDados();
    sessao_->usuario.cdusuario = 1;
    sessao_->cdcomputadorValue = 1;
    preencher();
    gerarArquivos();
  }
  // The global invoice lists are replaced while the session still exists, then the session goes,
  // and the connection it was built on closes last.
  ~Ambiente() {
    orvane::invoicing::sessionLists() = orvane::invoicing::SessionLists();
    sessao_.reset();
    conn_.close();
  }

  const fs::path& xml() const { return xml_; }
  const std::vector<fs::path>& arquivos() const { return arquivos_; }
  db::Connection& conexao() { return conn_; }

  // The rows of the last run deleted, and their old versions collected now
  // (a scan of each table), not by the next run's writes.
  void limpar() {
    for (const char* t : {"saidaxml", "duplicata", "itsaida", "saida", "cliente"})
      conn_.execute(std::string("delete from ") + t + " where cdempresa = 1");
    // The count has no filter, so it visits the whole table; Firebird clears dead record versions
    // as a reader comes across them.
    for (const char* t : {"saidaxml", "duplicata", "itsaida", "saida", "cliente"})
      conn_.scalar(std::string("select count(*) from ") + t);
  }

 private:
  void preencher() {
    conn_.execute(
        "insert into serie (cdempresa, cdserie, nudocfiscalicms, nmserie, nuserie, nusequencia, boativar) "
        "values (1, 1, '55', 'NFE', '1', 0, 'S')");
    conn_.execute(
        "insert into tpsaida (cdempresa, cdtpsaida, nmtpsaida, cdserie, tpentsai, tpforncliente, cdcfopduf, "
        "cdcfopfuf) values (1, 1, 'VENDA', 1, 'S', 'C', 5102, 6102)");
    std::vector<std::vector<core::Value>> produtos;
    // Codes 1 to 50 are the same ones gerarArquivos writes into the items.
    for (std::int32_t p = 1; p <= kProdutos; ++p)
      produtos.push_back({p, std::string("PRODUTO ") + std::to_string(p)});
    db::executeArray(conn_,
                     "insert into produto (cdempresa, cdproduto, nmproduto, boativar, nuclfiscal, cdunidade) values "
                     "(1, :p, :n, 'S', '84713012', 1)",
                     produtos);
  }

  // Documents of the company written by the NF-e writer, each with a protocol.
  void gerarArquivos() {
    xml_ = pasta_.path() / "xml";
    fs::create_directories(xml_);
    for (int d = 1; d <= kDocumentos; ++d) {
      // A new component per document keeps one NF-e in each file.
      nfe::TZAZiNFe componente;
      nfe::NotaFiscal& nota = componente.NotasFiscais.Add();
      nfe::TNFe& n = nota.NFe();
      orvane::testdfe::fillBase(n, 55);
      n.Ide.tpAmb = orvane::dfe::TZAZiTipoAmbiente::taProducao;
      // Number and code both change with d, so each document gets its own access key and therefore
      // its own file name.
      n.Ide.nNF = d;
      n.Ide.cNF = 30000000 + d;
      for (int i = 2; i <= kItens; ++i) orvane::testdfe::addItem(n, i);
      // Replaces the fixture's codes with stored products, shifting by one per document and
      // wrapping at 50: document 45 uses 46 to 50 and then 1 to 5.
      for (int i = 0; i < kItens; ++i) n.Det[static_cast<std::size_t>(i)].Prod.cProd = std::to_string((d + i) % kProdutos + 1);
      // Two instalments of 500 each, due on 10 July and 10 August 2025.
      for (int k = 0; k < 2; ++k) {
        auto& dup = n.Cobr.Dup.New();
        dup.dVenc = core::DateTime::fromCivil(2025, 7 + k, 10);
        dup.vDup = core::Currency::fromUnits(500);
      }
      std::string texto = nota.GerarXML();
      // An XML declaration may stand only at the very start of a document, and this text is about
      // to be nested inside nfeProc, which gets its own.
      if (texto.rfind("<?xml", 0) == 0) texto = texto.substr(texto.find("?>") + 2);
      // The Id is "NFe" followed by the access key; the protocol and the file name need the key
      // alone.
      const std::string chave = n.infNFe.ID.substr(3);
      // The protocol says authorised (100) in environment 1, matching taProducao above. Adding
      // 10000 keeps the suffix at five digits, 10001 for the first document and 11000 for the
      // last, so every protocol number has 15 digits.
      texto = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc versao=\"4.00\" "
              "xmlns=\"http://www.portalfiscal.inf.br/nfe\">" +
              texto + "<protNFe versao=\"4.00\"><infProt><tpAmb>1</tpAmb><verAplic>SP</verAplic><chNFe>" + chave +
              "</chNFe><dhRecbto>2025-06-10T10:31:00-03:00</dhRecbto><nProt>1352500000" + std::to_string(10000 + d) +
              "</nProt><digVal>AAAAAAAAAAAAAAAAAAAAAAAAAAA=</digVal><cStat>100</cStat><xMotivo>Autorizado o uso da "
              "NF-e</xMotivo></infProt></protNFe></nfeProc>";
      const fs::path f = xml_ / (chave + "-nfe.xml");
      std::ofstream(f, std::ios::binary) << texto;
      arquivos_.push_back(f);
    }
  }

  // Declared first and so destroyed last: the folder is removed only after the connection has
  // closed. The session comes after the connections and the person it is built on.
  BenchFolder pasta_{"einvoice"};
  fs::path xml_;
  std::vector<fs::path> arquivos_;
  db::Connection conn_;
  db::WebConnection web_;
  orvane::bench::NobodyThere pessoa_;
  std::unique_ptr<orvane::app::TSessao> sessao_;
};

// Null until the set-up in main fills it; the benchmarks use it without a check, so they must run
// through runBenchmarks.
std::unique_ptr<Ambiente> ambiente;

// Every file read and loaded into the NF-e model by the reader.
void lerXml(benchmark::State& state) {
  for (auto _ : state) {
    std::size_t itens = 0;
    for (const fs::path& f : ambiente->arquivos()) {
      nfe::TZAZiNFe componente;
      componente.NotasFiscais.LoadFromString(orvane::einvoice::lerArquivoTexto(f.string()));
      itens += componente.NotasFiscais.Items(0).NFe().Det.Count();
    }
    // A file that loads with missing items would make the run look faster, so a wrong total is
    // reported as an error.
    if (itens != static_cast<std::size_t>(kDocumentos * kItens)) state.SkipWithError("the files did not read");
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kDocumentos);
}

// The folder imported as invoices, the database emptied of them between runs.
void importarDiretorio(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    ambiente->limpar();
    state.ResumeTiming();
    orvane::einvoice::TImportacaoXMLDiretorio::Executar(ambiente->xml());
    // The check runs off the clock; the stored rows, not a result from Executar, show whether the
    // import worked.
    state.PauseTiming();
    const auto n = std::get<std::int64_t>(
        ambiente->conexao().scalar("select count(*) from itsaida where cdempresa = 1"));
    if (n != kDocumentos * kItens) state.SkipWithError("the folder did not import");
    state.ResumeTiming();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kDocumentos);
}

}  // namespace

BENCHMARK(lerXml)->Name("BM_LerXML")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(importarDiretorio)->Name("BM_ImportarDiretorio")->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
  // Built in the set-up, not as a static, so that an exception is caught and printed. The reset
  // closes the database before the client library is shut down, and does nothing if the set-up
  // failed.
  return orvane::bench::runBenchmarks(
      argc, argv, [] { ambiente = std::make_unique<Ambiente>(); }, [] { ambiente.reset(); });
}
