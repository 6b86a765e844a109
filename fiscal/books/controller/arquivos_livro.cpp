#include "fiscal/books/controller/arquivos_livro.h"

#include <fstream>

#include "core/errors.h"
#include "core/text.h"
#include "fiscal/books/controller/frm_livro.h"
#include "fiscal/books/orm/lp1a.h"

namespace orvane::fiscal {

EscritoresLivro& escritoresLivro() {
  static EscritoresLivro e;
  return e;
}

void GravarLinhas(const std::vector<std::string>& linhas, const std::filesystem::path& arquivo) {
  std::filesystem::path temp = arquivo;
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    for (const std::string& l : linhas) out << l << "\r\n";
    out.close();
    if (!out) {
      std::error_code ec;
      std::filesystem::remove(temp, ec);
      throw core::ValidationError("Não foi possível gravar o arquivo " + arquivo.string() + ".");
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, arquivo, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    throw core::ValidationError("Não foi possível gravar o arquivo " + arquivo.string() + ".");
  }
}

namespace {

bool confirmar(core::Interaction& p, const char* pergunta) {
  return p.ask(core::MessageKind::Confirmation, pergunta, core::ButtonYes | core::ButtonNo) == core::ButtonYes;
}

// The writer's entry, asked for after the questions and dialogs that come
// before it. The form keeps the button of a writer not installed disabled.
template <class F>
const F& escritor(const F& f) {
  if (!f) throw core::ValidationError("Gerador do arquivo ainda não disponível.");
  return f;
}

// Saves the lines and tells "Arquivo salvo".
void salvarLinhas(core::Interaction& p, const std::vector<std::string>& linhas, const std::filesystem::path& arquivo) {
  GravarLinhas(linhas, arquivo);
  p.inform("Arquivo salvo");
}

// The chosen file is the source itself (by path, or by the file it names).
bool mesmoArquivo(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code ec;
  if (std::filesystem::equivalent(a, b, ec)) return true;
  return std::filesystem::absolute(a, ec).lexically_normal() == std::filesystem::absolute(b, ec).lexically_normal();
}

}  // namespace

TParamLivro TArquivosLivro::ParametrosSped(const TLp1a& livro, const OpcoesSped& o) {
  TParamLivro r;
  r.codigo = livro.cdlp1a;
  r.boitem = o.item;
  r.boitemservico = o.servico;
  r.boitemservicoapenas = o.servicoapenas;
  r.boduplicata = o.duplicata;
  r.boestoque1 = o.estoque;
  if (o.estoque) {
    r.dtestoque1 = o.dtestoque.isEmpty() ? livro.dtfinal : o.dtestoque;
  } else if (!livro.dtinicio.isEmpty() && livro.dtinicio.civil().month == 2) {
    r.boestoque1 = true;
    r.dtestoque1 = core::Date::fromCivil(livro.dtinicio.civil().year - 1, 12, 31);
  }
  r.dtestoque2 = o.dtestoque2;
  r.boestoque2 = false;
  return r;
}

bool TArquivosLivro::Sintegra(core::Interaction& p, const TLp1a& livro) {
  if (!confirmar(p, "Deseja gerar o arquivo sintegra deste livro?")) return false;
  if (!escritor(escritoresLivro().sintegra)(livro)) return false;
  p.inform("Arquivo sintegra gerado.");
  return true;
}

bool TArquivosLivro::Sped(core::Interaction& p, const TLp1a& livro, const OpcoesSped& opcoes,
                          const std::string& nmempresa, const std::string& sguf) {
  TControllerFrmLivro::VerificarFuncionarios(sguf, livro.dtinicio, livro.nufuncionarios);
  if (!confirmar(p, "Deseja gerar o arquivo Sped Fiscal (EFD) deste livro?")) return false;
  const auto arquivo =
      p.chooseSaveFile("Salvar arquivo", "*.txt", TControllerFrmLivro::NomeArquivoSped(nmempresa, livro.dtinicio));
  if (!arquivo) return false;
  const std::vector<std::string> linhas = escritor(escritoresLivro().efd)(livro, ParametrosSped(livro, opcoes));
  salvarLinhas(p, linhas, *arquivo);
  return true;
}

bool TArquivosLivro::JuncaoCte(core::Interaction& p, const TLp1a& livro) {
  if (!confirmar(p, "Deseja gerar o arquivo Sped Fiscal deste livro?")) return false;
  p.inform("Selecione o arquivo de origem do Sped Fiscal.");
  const auto origem = p.chooseOpenFile("Abrir arquivo", "*.txt");
  if (!origem) return false;
  const std::vector<std::string> linhas = escritor(escritoresLivro().efdJuncaoCte)(livro, *origem);
  for (;;) {
    const auto arquivo = p.chooseSaveFile("Salvar arquivo", "*.txt", NomeArquivoJuncaoCte(*origem));
    if (!arquivo) return false;
    if (mesmoArquivo(*arquivo, *origem)) {
      p.inform("O arquivo de origem não pode ser substituído: escolha outro nome.");
      continue;
    }
    salvarLinhas(p, linhas, *arquivo);
    return true;
  }
}

std::string TArquivosLivro::NomeArquivoJuncaoCte(const std::filesystem::path& origem) {
  std::string nome = origem.filename().string();
  const std::size_t ponto = nome.size() >= 4 ? nome.size() - 4 : std::string::npos;
  if (ponto != std::string::npos && core::equalsIgnoreCase(std::string_view(nome).substr(ponto), ".txt"))
    return nome.substr(0, ponto) + " Ct-e" + nome.substr(ponto);
  return nome + " Ct-e.txt";
}

bool TArquivosLivro::PisCofins(core::Interaction& p, const TLp1a& livro, bool todos) {
  if (!confirmar(p, "Deseja gerar o arquivo Sped PIS/COFINS deste livro?")) return false;
  const auto pasta = p.chooseFolder("Selecione a pasta");
  if (!pasta) return false;
  if (!escritor(escritoresLivro().efdPisCofins)(livro, *pasta, todos)) return false;
  p.inform("Sped PIS/COFINS gerado.");
  return true;
}

bool TArquivosLivro::PisCofinsFilial(core::Interaction& p, const TLp1a& livro) {
  if (!confirmar(p, "Deseja gerar o arquivo Sped PIS/COFINS deste livro?")) return false;
  p.inform("Selecione o arquivo da filial para continuar.");
  const std::vector<std::filesystem::path> filiais = p.chooseOpenFiles("Abrir arquivo", "*.txt");
  if (filiais.empty()) return false;
  const auto pasta = p.chooseFolder("Selecione a pasta");
  if (!pasta) return false;
  if (!escritor(escritoresLivro().efdPisCofinsFilial)(livro, filiais, *pasta)) return false;
  p.inform("Sped PIS/COFINS gerado.");
  return true;
}

bool TArquivosLivro::PisCofinsCte(core::Interaction& p, const TLp1a& livro) {
  if (!confirmar(p, "Deseja gerar o arquivo Sped PIS/COFINS deste livro?")) return false;
  const auto origem = p.chooseOpenFile("Abrir arquivo", "*.txt");
  if (!origem) return false;
  const auto pasta = p.chooseFolder("Selecione a pasta");
  if (!pasta) return false;
  if (!escritor(escritoresLivro().efdPisCofinsCte)(livro, *origem, *pasta)) return false;
  p.inform("Sped PIS/COFINS gerado.");
  return true;
}

}  // namespace orvane::fiscal
