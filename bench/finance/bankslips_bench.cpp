// 100,000 titles: a remittance written (CNAB 400 and 240) and a return read (CNAB
// 400 and 240), beside writing and reading the same bytes with plain buffered I/O,
// on the made-up bank 999 and on every bank layout with fixtures in the same run.
// The run ends with each bank layout's titles per second beside bank 999's on the
// same kind of file, and fails when one is below half of it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <malloc.h>
#include <map>
#include <sstream>
#include <string_view>
#include <vector>
#include <unistd.h>

#include "finance/bankslips/core/boleto.h"
#include "tests/finance/banco999.h"
#include "tests/finance/banks/bancos.h"
#include "tests/finance/colunas.h"
#include "tests/finance/retorno999.h"

namespace bs = orvane::finance::bankslips;
namespace fs = std::filesystem;
using orvane::core::Currency;
using orvane::core::Date;
using orvane::core::DateTime;

namespace {

constexpr int kTitulos = 100000;
// One CNAB 240 batch numbers its records with 5 digits: 33,333 titles of three
// segments is the most a single-batch remittance holds.
constexpr int kTitulos240 = 33333;

fs::path pasta() {
  static const fs::path p = fs::temp_directory_path() / ("orvane-bench-bankslips-" + std::to_string(::getpid()));
  fs::create_directories(p);
  return p;
}

void prepararCedente(bs::TZAZiBoleto& boleto) {
  boleto.setRelogio([] { return DateTime::fromCivil(2026, 3, 14, 10, 20, 30); });
  boleto.Banco().InstalarLayout(std::make_unique<bs::testing::TBanco999>(boleto.Banco()));
  bs::TZAZiCedente& c = boleto.Cedente();
  c.Nome = "Metalúrgica Exemplo Ltda";
  c.CodigoCedente = "6770";
  c.setAgencia("1122");
  c.AgenciaDigito = "3";
  c.setConta("3344556");
  c.ContaDigito = "8";
  c.Convenio = "123456";
  c.setCNPJCPF("11.222.333/0001-81");
}

void preencher(bs::TZAZiBoleto& boleto, int titulos = kTitulos) {
  boleto.ListadeBoletos().Reserve(titulos);
  for (int i = 0; i < titulos; ++i) {
    bs::TZAZiTitulo& t = boleto.CriarTituloNaLista();
    t.setCarteira("24");
    t.setNossoNumero(std::to_string(10000000 + i));
    t.NumeroDocumento = "NF" + std::to_string(i);
    t.SeuNumero = "DUP-" + std::to_string(i);
    t.setVencimento(Date::fromCivil(2026, 4, 1 + i % 28));
    t.setValorDocumento(Currency::fromRaw(1000000 + i * 100));
    t.DataDocumento = Date::fromCivil(2026, 3, 1);
    t.Sacado.Pessoa = bs::pJuridica;
    t.Sacado.NomeSacado = "Comércio Ação Ltda " + std::to_string(i);
    t.Sacado.CNPJCPF = "11.444.777/0001-61";
    t.Sacado.Logradouro = "Rua das Flores";
    t.Sacado.Numero = std::to_string(i % 1000);
    t.Sacado.Bairro = "Centro";
    t.Sacado.CEP = "01310-100";
    t.Sacado.Cidade = "São Paulo";
    t.Sacado.UF = "SP";
    t.ValorMoraJuros = 0.33;
    t.PercentualMulta = 2;
    t.Mensagem.push_back("Referente à NF " + std::to_string(i));
  }
}

// Every benchmark starts from a heap handed back to the system, so that one run's
// freed titles do not slow the next one's allocations.
void heapLimpo() { ::malloc_trim(0); }

void remessa(benchmark::State& state, bs::TZAZiLayoutRemessa layout) {
  heapLimpo();
  bs::TZAZiBoleto boleto;
  prepararCedente(boleto);
  const int titulos = layout == bs::c240 ? kTitulos240 : kTitulos;
  preencher(boleto, titulos);
  boleto.LayoutRemessa = layout;
  boleto.DirArqRemessa = (pasta() / "remessa").string();
  boleto.NomeArqRemessa = layout == bs::c240 ? "bench.240" : "bench.400";
  std::uintmax_t tamanho = 0;
  for (auto _ : state) {
    const std::string arquivo = boleto.GerarRemessa(1);
    tamanho = fs::file_size(arquivo);
  }
  state.SetItemsProcessed(state.iterations() * titulos);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * tamanho));
}

std::string arquivoRetorno400() {
  const fs::path arquivo = pasta() / "retorno.400";
  if (!fs::exists(arquivo)) {
    std::ofstream out(arquivo, std::ios::binary);
    out << bs::testing::header400() << "\r\n";
    bs::testing::Detalhe400 d;
    for (int i = 0; i < kTitulos; ++i) {
      d.nossoNumero = std::to_string(10000000 + i);
      d.documento = "NF" + std::to_string(i);
      d.seuNumero = "DUP-" + std::to_string(i);
      d.pago = std::to_string(1000000 + i);
      out << bs::testing::detalhe400(d, i + 2) << "\r\n";
    }
    out << bs::testing::trailer400(kTitulos + 2) << "\r\n";
  }
  return arquivo.string();
}

std::string arquivoRetorno240() {
  const fs::path arquivo = pasta() / "retorno.240";
  if (!fs::exists(arquivo)) {
    std::ofstream out(arquivo, std::ios::binary);
    out << bs::testing::header240() << "\r\n" << std::string("99900011") + std::string(232, ' ') << "\r\n";
    for (int i = 0; i < kTitulos; ++i) {
      out << bs::testing::segmentoT((2 * i + 1) % 100000, "06", std::to_string(10000000 + i), "NF" + std::to_string(i), "")
          << "\r\n";
      out << bs::testing::segmentoU((2 * i + 2) % 100000, std::to_string(1000000 + i), "33") << "\r\n";
    }
    // The trailers count the batch's records and the file's, with their headers.
    auto seis = [](int n) { std::string v = std::to_string(n); return std::string(6 - v.size(), '0') + v; };
    out << "99900015" + std::string(9, ' ') + seis(2 * kTitulos + 2) + std::string(217, ' ') << "\r\n";
    out << "99999999" + std::string(9, ' ') + seis(1) + seis(2 * kTitulos + 4) + std::string(211, ' ') << "\r\n";
  }
  return arquivo.string();
}

void retorno(benchmark::State& state, const std::string& arquivo) {
  heapLimpo();
  bs::TZAZiBoleto boleto;
  prepararCedente(boleto);
  boleto.NomeArqRetorno = arquivo;
  for (auto _ : state) {
    boleto.LerRetorno();
    if (boleto.ListadeBoletos().Count() != kTitulos) state.SkipWithError("wrong number of titles");
  }
  state.SetItemsProcessed(state.iterations() * kTitulos);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fs::file_size(arquivo)));
}

// Plain buffered I/O of the same bytes, for comparison.
void escritaSimples(benchmark::State& state, const std::string& modelo) {
  std::ifstream in(modelo, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const fs::path destino = pasta() / "simples.out";
  std::vector<std::string> linhas;
  for (std::size_t i = 0, p; (p = bytes.find("\r\n", i)) != std::string::npos; i = p + 2)
    linhas.push_back(bytes.substr(i, p - i));
  std::vector<char> buffer(1 << 16);
  for (auto _ : state) {
    std::ofstream out;
    out.rdbuf()->pubsetbuf(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    out.open(destino, std::ios::binary | std::ios::trunc);
    for (const std::string& l : linhas) {
      out.write(l.data(), static_cast<std::streamsize>(l.size()));
      out.write("\r\n", 2);
    }
  }
  state.SetItemsProcessed(state.iterations() * kTitulos);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

void leituraSimples(benchmark::State& state, const std::string& arquivo) {
  for (auto _ : state) {
    std::ifstream in(arquivo, std::ios::binary);
    std::string linha;
    std::size_t n = 0;
    while (std::getline(in, linha)) n += linha.size();
    benchmark::DoNotOptimize(n);
  }
  state.SetItemsProcessed(state.iterations() * kTitulos);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fs::file_size(arquivo)));
}

void BM_Remessa400(benchmark::State& s) { remessa(s, bs::c400); }
void BM_Remessa240(benchmark::State& s) { remessa(s, bs::c240); }
void BM_Retorno400(benchmark::State& s) { retorno(s, arquivoRetorno400()); }
void BM_Retorno240(benchmark::State& s) { retorno(s, arquivoRetorno240()); }
void BM_EscritaSimples400(benchmark::State& s) {
  bs::TZAZiBoleto boleto;
  prepararCedente(boleto);
  preencher(boleto);
  boleto.DirArqRemessa = (pasta() / "modelo").string();
  boleto.NomeArqRemessa = "modelo.400";
  escritaSimples(s, boleto.GerarRemessa(1));
}
void BM_LeituraSimples400(benchmark::State& s) { leituraSimples(s, arquivoRetorno400()); }
void BM_LeituraSimples240(benchmark::State& s) { leituraSimples(s, arquivoRetorno240()); }

// --- the bank layouts -------------------------------------------------------------

// A CNAB 240 remittance holds one batch, whose records are numbered with five
// digits: as many titles as fit in 99,999 segments (the bank's segments per title
// counted on a remittance of one).
int titulosRemessa240(bs::TZAZiTipoCobranca banco) {
  bs::TZAZiBoleto boleto;
  bs::testing::configurarBanco(boleto, banco, bs::c240);
  bs::testing::tituloDoBanco(boleto, banco, 0).Sacado.Email.clear();
  std::ostringstream out;
  boleto.GerarRemessaStream(1, out);
  const std::string bytes = out.str();
  const int linhas = static_cast<int>(std::count(bytes.begin(), bytes.end(), '\n'));
  const int segmentos = std::max(1, linhas - 4);  // less the file and batch headers and trailers
  return std::min(kTitulos, 99999 / segmentos);
}

void remessaDoBanco(benchmark::State& state, bs::TZAZiTipoCobranca banco, bs::TZAZiLayoutRemessa layout) {
  heapLimpo();
  const int titulos = layout == bs::c240 ? titulosRemessa240(banco) : kTitulos;
  bs::TZAZiBoleto boleto;
  bs::testing::configurarBanco(boleto, banco, layout);
  boleto.ListadeBoletos().Reserve(static_cast<std::size_t>(titulos));
  // The banks' test titles without the payer's e-mail, which adds a record of its
  // own to some layouts: one detail group per title, as bank 999's.
  for (int i = 0; i < titulos; ++i) bs::testing::tituloDoBanco(boleto, banco, i).Sacado.Email.clear();
  boleto.DirArqRemessa = (pasta() / "remessa").string();
  boleto.NomeArqRemessa = layout == bs::c240 ? "banco.240" : "banco.400";
  std::uintmax_t tamanho = 0;
  for (auto _ : state) {
    const std::string arquivo = boleto.GerarRemessa(1);
    tamanho = fs::file_size(arquivo);
  }
  state.SetItemsProcessed(state.iterations() * titulos);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * tamanho));
}

void retornoDoBanco(benchmark::State& state, const bs::testing::BancoDosTestes& banco, bs::TZAZiLayoutRemessa layout) {
  heapLimpo();
  const fs::path arquivo = pasta() / (std::string(banco.nome) + (layout == bs::c240 ? ".240" : ".400"));
  if (!fs::exists(arquivo))
    std::ofstream(arquivo, std::ios::binary)
        << bs::testing::arquivoRetorno(bs::testing::retornoDoBanco(banco.tipo, layout, kTitulos));
  bs::TZAZiBoleto boleto;
  bs::testing::configurarBanco(boleto, banco.tipo, layout);
  boleto.NomeArqRetorno = arquivo.string();
  for (auto _ : state) {
    boleto.LerRetorno();
    if (boleto.ListadeBoletos().Count() != kTitulos) state.SkipWithError("wrong number of titles");
  }
  state.SetItemsProcessed(state.iterations() * kTitulos);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fs::file_size(arquivo)));
}

// The "max" statistic of repeated runs (with --benchmark_repetitions).
double maximo(const std::vector<double>& v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }

void registrarBancos() {
  for (const bs::testing::BancoDosTestes& b : bs::testing::bancosDosTestes()) {
    const std::string nome = b.nome;
    const bs::TZAZiTipoCobranca tipo = b.tipo;
    benchmark::RegisterBenchmark(("BM_Remessa400/" + nome).c_str(), remessaDoBanco, tipo, bs::c400)
        ->Unit(benchmark::kMillisecond)->ComputeStatistics("max", maximo);
    if (b.remessa240)
      benchmark::RegisterBenchmark(("BM_Remessa240/" + nome).c_str(), remessaDoBanco, tipo, bs::c240)
          ->Unit(benchmark::kMillisecond)->ComputeStatistics("max", maximo);
    benchmark::RegisterBenchmark(("BM_Retorno400/" + nome).c_str(), retornoDoBanco, b, bs::c400)
        ->Unit(benchmark::kMillisecond)->ComputeStatistics("max", maximo);
    if (b.contaSegmentoTDe != 0)
      benchmark::RegisterBenchmark(("BM_Retorno240/" + nome).c_str(), retornoDoBanco, b, bs::c240)
          ->Unit(benchmark::kMillisecond)->ComputeStatistics("max", maximo);
  }
}

// Keeps each benchmark's titles per second (the fastest of its repetitions: on a
// shared machine the slower ones measure the neighbours) while the console shows
// the runs as usual.
class Coletor : public benchmark::ConsoleReporter {
 public:
  Coletor() : ConsoleReporter(::isatty(1) ? OO_Defaults : OO_Tabular) {}
  std::map<std::string, double> titulosPorSegundo;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.error_occurred) continue;
      if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "max") continue;
      const auto it = r.counters.find("items_per_second");
      if (it == r.counters.end()) continue;
      double& melhor = titulosPorSegundo[r.run_name.str()];
      melhor = std::max(melhor, static_cast<double>(it->second));
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

// Each bank layout's figure beside bank 999's of the same kind; false when one is
// below half of it.
bool compararComO999(const std::map<std::string, double>& taxas) {
  bool bom = true;
  std::printf("\n%-32s %14s %14s %7s\n", "bank layout", "titles/s", "bank 999", "ratio");
  for (const auto& [nome, taxa] : taxas) {
    const std::size_t barra = nome.find('/');
    if (barra == std::string::npos) continue;
    const auto base = taxas.find(nome.substr(0, barra));
    if (base == taxas.end() || base->second <= 0) continue;
    const double razao = taxa / base->second;
    std::printf("%-32s %14.0f %14.0f %7.2f%s\n", nome.c_str(), taxa, base->second, razao,
                razao < 0.5 ? "  below half of bank 999" : "");
    if (razao < 0.5) bom = false;
  }
  return bom;
}

BENCHMARK(BM_Remessa400)->Unit(benchmark::kMillisecond)->ComputeStatistics("max", maximo);
BENCHMARK(BM_Remessa240)->Unit(benchmark::kMillisecond)->ComputeStatistics("max", maximo);
BENCHMARK(BM_EscritaSimples400)->Unit(benchmark::kMillisecond)->ComputeStatistics("max", maximo);
BENCHMARK(BM_Retorno400)->Unit(benchmark::kMillisecond)->ComputeStatistics("max", maximo);
BENCHMARK(BM_Retorno240)->Unit(benchmark::kMillisecond)->ComputeStatistics("max", maximo);
BENCHMARK(BM_LeituraSimples400)->Unit(benchmark::kMillisecond)->ComputeStatistics("max", maximo);
BENCHMARK(BM_LeituraSimples240)->Unit(benchmark::kMillisecond)->ComputeStatistics("max", maximo);

}  // namespace

int main(int argc, char** argv) {
  // Repetitions run in a random order across the whole run unless asked otherwise,
  // so bank 999 and each bank layout meet the same spells of load from the rest of
  // the machine, and the fastest repetition of each is compared.
  std::vector<char*> argumentos(argv, argv + argc);
  bool ordemDada = false;
  for (int i = 1; i < argc; ++i)
    if (std::string_view(argv[i]).starts_with("--benchmark_enable_random_interleaving")) ordemDada = true;
  static char intercalar[] = "--benchmark_enable_random_interleaving=true";
  if (!ordemDada) argumentos.push_back(intercalar);
  argumentos.push_back(nullptr);
  int quantos = static_cast<int>(argumentos.size()) - 1;
  benchmark::Initialize(&quantos, argumentos.data());
  registrarBancos();
  Coletor coletor;
  benchmark::RunSpecifiedBenchmarks(&coletor);
  benchmark::Shutdown();
  const bool bom = compararComO999(coletor.titulosPorSegundo);
  std::error_code ec;
  fs::remove_all(pasta(), ec);
  return bom ? 0 : 1;
}
