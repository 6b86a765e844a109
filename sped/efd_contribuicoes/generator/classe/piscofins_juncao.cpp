// "Gerar SPED PIS/COFINS Ct-e": the D200 groups of the company's issued CT-e
// of the book joined into an EFD-Contribuições file made elsewhere, under the
// company's D010, with block M worked out again from the joined documents and
// D990 and block 9 counted again from the lines.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <system_error>

#include "core/arquivo.h"
#include "core/errors.h"
#include "core/text.h"
#include "persistence/rotina/erro_banco.h"
#include "persistence/sessioncontext.h"
#include "platform/dfe/checks.h"
#include "sped/efd_contribuicoes/generator/classe/piscofins.h"
#include "sped/efd_contribuicoes/reader/classe/importar.h"

namespace orvane::sped {

using namespace contribuicoes;
using persistence::session;

namespace {

// The lines of a file, without their ends; the bytes of each as they are.
std::vector<std::string> lerLinhasJuncao(const std::filesystem::path& arquivo) {
  const std::string t = core::lerArquivoInteiro(arquivo);
  std::vector<std::string> r;
  std::size_t i = 0;
  while (i < t.size()) {
    std::size_t k = t.find('\n', i);
    if (k == std::string::npos) k = t.size();
    std::string l = t.substr(i, k - i);
    if (!l.empty() && l.back() == '\r') l.pop_back();
    if (!l.empty()) r.push_back(std::move(l));
    i = k + 1;
  }
  return r;
}

std::string registroJuncao(const std::string& l) {
  return l.size() >= 6 && l[0] == '|' && l[5] == '|' ? l.substr(1, 4) : std::string();
}

bool mesmoArquivoJuncao(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code ec;
  if (std::filesystem::exists(a, ec) && std::filesystem::exists(b, ec)) return std::filesystem::equivalent(a, b, ec);
  return std::filesystem::absolute(a, ec).lexically_normal() == std::filesystem::absolute(b, ec).lexically_normal();
}

}  // namespace

std::vector<std::string> TPisCofins::LinhasD200Juncao(const std::filesystem::path& pasta,
                                                     const std::vector<TFaixaD200>& declarados) {
  // The component writes a whole file of its own; only its D200 family is taken.
  fexcluirD200 = declarados;
  fsped = std::make_unique<TZAZiSPEDPisCofins>();
  fsped->Hoje = [] { return core::Date(session().serverTimestamp()); };
  fsped->setDelimitador("|");
  fsped->setPath(pasta.string());
  fsped->setArquivo(".d200_" + std::to_string(flp1a.cdlp1a) + ".txt");
  fsped->setDT_INI(flp1a.dtinicio);
  fsped->setDT_FIN(flp1a.dtfinal);
  fsped->IniciaGeracao();
  fsped->setLinhasBuffer(1000);
  TRegistro0000& r = fsped->Bloco_0().Registro0000New();
  r.COD_VER = VersaoLeiaute(flp1a.dtinicio);
  r.DT_INI = flp1a.dtinicio;
  r.DT_FIN = flp1a.dtfinal;
  TRegistroD001& d = fsped->Bloco_D().RegistroD001New();
  d.IND_MOV = imComDados;
  fsped->Bloco_D().RegistroD010New().CNPJ = platform::dfe::lettersAndDigits(fempresa.nucnpj);
  ftr = std::make_unique<platform::db::Transaction>(session().confire(), platform::db::Transaction::Mode::ReadOnly);
  fplcontabil0500.Carregar();
  GerarRegistroD200();
  ftr->commit();
  ftr.reset();
  const std::filesystem::path arquivo = pasta / fsped->Arquivo();
  std::vector<std::string> linhas;
  try {
    fsped->SaveFileTXT();
    for (std::string& l : lerLinhasJuncao(arquivo)) {
      const std::string reg = registroJuncao(l);
      if (reg == "D200" || reg == "D201" || reg == "D205") linhas.push_back(std::move(l));
    }
  } catch (const std::runtime_error& e) {
    std::error_code ec;
    std::filesystem::remove(arquivo, ec);
    throw core::ValidationError(persistence::MensagemErro(e));
  }
  std::error_code ec;
  std::filesystem::remove(arquivo, ec);
  fsped.reset();
  fexcluirD200.clear();
  return linhas;
}

std::vector<std::string> TPisCofins::BlocoMJuncao(const std::vector<std::string>& linhas,
                                                  const std::filesystem::path& pasta) {
  // The joined documents read into a component of their own, block M left
  // out, and the block worked out as the generator's run works it out.
  fsped = std::make_unique<TZAZiSPEDPisCofins>();
  fsped->Hoje = [] { return core::Date(session().serverTimestamp()); };
  fsped->setDelimitador("|");
  fsped->setPath(pasta.string());
  fsped->setArquivo(".m_" + std::to_string(flp1a.cdlp1a) + ".txt");
  fsped->setDT_INI(flp1a.dtinicio);
  fsped->setDT_FIN(flp1a.dtfinal);
  std::string texto;
  for (const std::string& l : linhas) {
    const std::string reg = registroJuncao(l);
    if (!reg.empty() && reg[0] == 'M') continue;
    texto += l;
    texto += "\r\n";
  }
  const std::filesystem::path arquivo = pasta / fsped->Arquivo();
  std::vector<std::string> m;
  try {
    TZAZiSpedPCImportar leitor;
    leitor.ZAZiSpedPisCofins = fsped.get();
    // The joined file's own lines, read whole before, without its block 9.
    leitor.ExigirEncerramento = false;
    leitor.ImportarTexto(texto);
    fisentaspis.clear();
    fisentascofins.clear();
    fcaixaF500 = false;
    // A file of the cash basis: block M follows its F500 and F600.
    const TRegistroF500* f500 = nullptr;
    const TRegistroF600* f600 = nullptr;
    for (const auto& f010 : fsped->Bloco_F().RegistroF001().RegistroF010) {
      if (!f500 && f010->RegistroF500.Count() > 0) f500 = f010->RegistroF500.begin()->get();
      if (!f600 && f010->RegistroF600.Count() > 0) f600 = f010->RegistroF600.begin()->get();
    }
    if (f500)
      GerarApuracaoCaixaM(*f500, f600);
    else
      GerarBlocoM();
    fsped->IniciaGeracao();
    fsped->setLinhasBuffer(1000);
    fsped->SaveFileTXT();
    for (std::string& l : lerLinhasJuncao(arquivo)) {
      const std::string reg = registroJuncao(l);
      if (!reg.empty() && reg[0] == 'M') m.push_back(std::move(l));
    }
  } catch (const std::runtime_error& e) {
    std::error_code ec;
    std::filesystem::remove(arquivo, ec);
    fsped.reset();
    throw core::ValidationError(persistence::MensagemErro(e));
  }
  std::error_code ec;
  std::filesystem::remove(arquivo, ec);
  fsped.reset();
  return m;
}

bool TPisCofins::GerarJuncao(std::int32_t codigo, const std::filesystem::path& diretorio,
                             const std::filesystem::path& filename) {
  ferro_.clear();
  struct Fim {
    std::unique_ptr<core::Progress>& p;
    std::unique_ptr<platform::db::Transaction>& t;
    ~Fim() {
      t.reset();
      p.reset();
    }
  } fim{fpgb, ftr};
  fpgb = session().interaction().startProgress("Sped PIS/COFINS Ct-e", 2);
  if (fpgb) fpgb->setMax(0, 6);
  if (!flp1a.Lerdados(codigo)) throw core::ValidationError("Livro fiscal não encontrado.");
  if (!fempresa.CarregarEmpresa(session().cdempresa())) throw core::ValidationError("Empresa não encontrada.");
  // The user's file is read, and refused, before anything is written.
  Passo("Lendo " + filename.filename().string());
  const std::vector<std::string> origem = lerLinhasJuncao(filename);
  // Every line is a register: "|", four letters or digits, "|", fields, "|";
  // the file opens with 0000 and closes with 9999.
  for (std::size_t i = 0; i < origem.size(); ++i) {
    const std::string& l = origem[i];
    bool registro = l.size() >= 7 && l.front() == '|' && l.back() == '|' && l[5] == '|' &&
                    std::all_of(l.begin() + 1, l.begin() + 5, [](unsigned char ch) { return std::isalnum(ch); });
    // A D200 of the file decides which of the book's CT-e are already
    // declared: its first and last numbers must be numbers.
    if (registro && registroJuncao(l) == "D200") {
      const auto f = core::split(l, '|');
      auto numero = [](const std::string& t) {
        return !t.empty() && t.size() <= 9 && std::all_of(t.begin(), t.end(), [](unsigned char ch) {
          return ch >= '0' && ch <= '9';
        });
      };
      registro = f.size() >= 8 && numero(f[6]) && numero(f[7]);
    }
    const std::string esperado = i == 0 ? "0000" : i + 1 == origem.size() ? "9999" : "";
    if (!registro || (!esperado.empty() && registroJuncao(l) != esperado))
      throw core::ValidationError("O arquivo " + filename.filename().string() +
                                  " não é um arquivo EFD-Contribuições: linha " + std::to_string(i + 1) +
                                  (registro ? " deveria ser o registro " + esperado : " fora do leiaute") +
                                  ". O Ct-e não foi incluído.");
  }
  if (origem.empty())
    throw core::ValidationError("O arquivo " + filename.filename().string() + " está vazio. O Ct-e não foi incluído.");
  // Every register in the layout of the file's version: its fields, dates and
  // amounts, its parent before it.
  {
    TZAZiSPEDPisCofins prova;
    prova.setOnError([](const std::string&) {});
    TZAZiSpedPCImportar leitor;
    leitor.Arquivo = filename.string();
    leitor.ZAZiSpedPisCofins = &prova;
    try {
      leitor.Importar();
    } catch (const std::runtime_error& e) {
      std::string motivo = e.what();
      if (!motivo.empty() && motivo.back() != '.' && motivo.back() != '!') motivo += '.';
      throw core::ValidationError("O arquivo " + filename.filename().string() + " não é um arquivo EFD-Contribuições: " +
                                  motivo + " O Ct-e não foi incluído.");
    }
  }
  std::size_t d990 = origem.size();
  for (std::size_t i = 0; i < origem.size() && d990 == origem.size(); ++i)
    if (registroJuncao(origem[i]) == "D990") d990 = i;
  if (d990 == origem.size())
    throw core::ValidationError("O arquivo " + filename.filename().string() +
                                " não possui o registro D990: o Ct-e não pode ser incluído.");
  Passo("Registro D200");
  std::vector<std::string> novas = LinhasD200Juncao(diretorio, {});

  // The new groups go under the company's D010, after its own lines; a block
  // without it gets it, and its D001 says it has data.
  const std::string cnpj = platform::dfe::lettersAndDigits(fempresa.nucnpj);
  constexpr std::size_t nenhum = static_cast<std::size_t>(-1);
  std::size_t posicao = nenhum;  // where the company's D010 group ends
  bool dentro = false;
  for (std::size_t i = 0; i < d990 && posicao == nenhum; ++i) {
    if (registroJuncao(origem[i]) != "D010") continue;
    if (dentro) {
      posicao = i;  // the next establishment
    } else {
      const auto f = core::split(origem[i], '|');
      dentro = f.size() > 2 && platform::dfe::lettersAndDigits(f[2]) == cnpj;
    }
  }
  if (dentro && posicao == nenhum) posicao = d990;
  const bool novoD010 = posicao == nenhum;
  if (novoD010) posicao = d990;
  // Each document is declared once. A D200 group of the company's in the file
  // whose numbers all lie in the book's groups (same model and series) gives
  // way to the book's; one that also declares numbers the book does not have
  // cannot be split, so it stays whole and the book's groups leave its
  // numbers out.
  auto faixa = [](const std::string& l) {
    const auto f = core::split(l, '|');
    if (f.size() < 8) return TFaixaD200{};
    return TFaixaD200{f[2], core::trimBlanks(f[4]), std::atoll(f[6].c_str()), std::atoll(f[7].c_str())};
  };
  auto sobrepoe = [](const TFaixaD200& a, const TFaixaD200& b) {
    return a.modelo == b.modelo && a.serie == b.serie && a.inicio <= b.fim && b.inicio <= a.fim;
  };
  std::vector<TFaixaD200> doLivro;
  for (const std::string& l : novas)
    if (registroJuncao(l) == "D200") doLivro.push_back(faixa(l));
  // Whether every number of `a` lies in the book's groups.
  auto doLivroTodo = [&](const TFaixaD200& a) {
    std::int64_t proximo = a.inicio;  // the first number not yet found in the book
    bool achou = true;
    while (achou && proximo <= a.fim) {
      achou = false;
      for (const TFaixaD200& b : doLivro)
        if (b.modelo == a.modelo && b.serie == a.serie && b.inicio <= proximo && proximo <= b.fim) {
          proximo = b.fim + 1;
          achou = true;
        }
    }
    return proximo > a.fim;
  };
  std::vector<TFaixaD200> substituidas, mantidas;
  {
    bool daEmpresa = false;
    for (std::size_t i = 0; i < d990; ++i) {
      const std::string reg = registroJuncao(origem[i]);
      if (reg == "D010") {
        const auto f = core::split(origem[i], '|');
        daEmpresa = f.size() > 2 && platform::dfe::lettersAndDigits(f[2]) == cnpj;
      }
      if (reg != "D200" || !daEmpresa) continue;
      const TFaixaD200 a = faixa(origem[i]);
      if (std::none_of(doLivro.begin(), doLivro.end(), [&](const TFaixaD200& b) { return sobrepoe(a, b); })) continue;
      (doLivroTodo(a) ? substituidas : mantidas).push_back(a);
    }
  }
  if (!mantidas.empty()) novas = LinhasD200Juncao(diretorio, mantidas);
  auto substituida = [&](const std::string& l) {
    const TFaixaD200 a = faixa(l);
    for (const TFaixaD200& b : substituidas)
      if (a.modelo == b.modelo && a.serie == b.serie && a.inicio == b.inicio && a.fim == b.fim) return true;
    return false;
  };
  bool grupoDaEmpresa = false, pulando = false;
  std::vector<std::string> c;
  c.reserve(origem.size() + novas.size() + 2);
  for (std::size_t i = 0; i < origem.size(); ++i) {
    const std::string reg = registroJuncao(origem[i]);
    if (!reg.empty() && reg[0] == '9') break;  // block 9 is rebuilt
    if (reg == "D010") {
      const auto f = core::split(origem[i], '|');
      grupoDaEmpresa = f.size() > 2 && platform::dfe::lettersAndDigits(f[2]) == cnpj;
    }
    if (reg == "D200") pulando = grupoDaEmpresa && substituida(origem[i]);
    else if (reg != "D201" && reg != "D205" && reg != "D209") pulando = false;
    if (pulando) continue;
    if (i == posicao && !novas.empty()) {
      if (novoD010) c.push_back("|D010|" + cnpj + "|");
      c.insert(c.end(), novas.begin(), novas.end());
    }
    c.push_back(reg == "D001" && novoD010 && !novas.empty() ? std::string("|D001|0|") : origem[i]);
  }
  // Block M from the joined documents, in its place (before blocks P and 1).
  Passo("Bloco M");
  {
    const std::vector<std::string> blocoM = BlocoMJuncao(c, diretorio);
    std::vector<std::string> r;
    r.reserve(c.size() + blocoM.size());
    bool posto = false;
    for (std::string& l : c) {
      const std::string reg = registroJuncao(l);
      const char bloco = reg.empty() ? ' ' : reg[0];
      if (!posto && (bloco == 'M' || bloco == 'P' || bloco == '1')) {
        r.insert(r.end(), blocoM.begin(), blocoM.end());
        posto = true;
      }
      if (bloco != 'M') r.push_back(std::move(l));
    }
    if (!posto) r.insert(r.end(), blocoM.begin(), blocoM.end());
    c = std::move(r);
  }
  // D990 and block 9 from the lines.
  std::map<std::string, int> contagem;
  std::vector<std::string> ordem;
  for (const std::string& l : c) {
    const std::string reg = registroJuncao(l);
    if (reg.empty()) continue;
    if (contagem[reg]++ == 0) ordem.push_back(reg);
  }
  int linhasD = 0;
  for (const auto& [reg, n] : contagem)
    if (reg[0] == 'D') linhasD += n;
  for (std::string& l : c)
    if (registroJuncao(l) == "D990") l = "|D990|" + std::to_string(linhasD) + "|";
  const std::size_t antes9 = c.size();
  c.push_back("|9001|0|");
  for (const std::string& reg : ordem) c.push_back("|9900|" + reg + "|" + std::to_string(contagem[reg]) + "|");
  const int linhas9900 = static_cast<int>(ordem.size()) + 4;
  c.push_back("|9900|9001|1|");
  c.push_back("|9900|9900|" + std::to_string(linhas9900) + "|");
  c.push_back("|9900|9990|1|");
  c.push_back("|9900|9999|1|");
  c.push_back("|9990|" + std::to_string(c.size() - antes9 + 2) + "|");
  c.push_back("|9999|" + std::to_string(c.size() + 1) + "|");

  // Saved under the generator's name, never over the file read.
  std::filesystem::path destino = diretorio / NomeArquivo(fempresa.nmempresa, flp1a.dtinicio);
  if (mesmoArquivoJuncao(destino, filename)) {
    std::string nome = NomeArquivo(fempresa.nmempresa, flp1a.dtinicio);
    nome = nome.substr(0, nome.size() - 4) + " CTe.txt";
    destino = diretorio / nome;
  }
  // An existing file is replaced only when the person says so.
  if (!fiscal::PodeGravarArquivo(session().interaction(), destino)) return false;
  Passo("Gerar Txt");
  const std::filesystem::path temporario = destino.string() + ".tmp";
  {
    std::ofstream out(temporario, std::ios::binary | std::ios::trunc);
    if (!out) throw core::ValidationError("Não foi possível gravar o arquivo " + destino.string() + ".");
    for (const std::string& l : c) out << l << "\r\n";
    out.close();
    if (!out) {
      std::error_code ec;
      std::filesystem::remove(temporario, ec);
      throw core::ValidationError("Não foi possível gravar o arquivo " + destino.string() + ".");
    }
  }
  std::filesystem::rename(temporario, destino);
  arquivo_ = destino;
  return true;
}

}  // namespace orvane::sped
