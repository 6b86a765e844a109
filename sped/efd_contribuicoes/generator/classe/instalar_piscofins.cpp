/*
 * Fills three entries of the fiscal book's writer table, each with a lambda that builds a fresh
 * TPisCofins, runs it and hands back the path of the file written. The first two go through Gerar,
 * with either a flag or a list of branch files beside the book's code and folder; the third goes
 * through GerarJuncao with a source path. A run that returns false gives an empty optional, which
 * lets the caller tell it from a written file.
 */
#include "sped/efd_contribuicoes/generator/classe/instalar_piscofins.h"

#include "fiscal/books/controller/arquivos_livro.h"
#include "fiscal/books/orm/lp1a.h"
#include "sped/efd_contribuicoes/generator/classe/piscofins.h"

namespace orvane::sped {

namespace {

// The file a run wrote; nothing when it wrote none.
fiscal::EscritoresLivro::Escrito escrito(bool gerado, const TPisCofins& g) {
  if (!gerado) return std::nullopt;
  return g.arquivo();
}

}  // namespace

void instalarPisCofins() {
  fiscal::escritoresLivro().efdPisCofins = [](const fiscal::TLp1a& livro, const std::filesystem::path& pasta,
                                              bool todos) {
    TParamEFD p;
    p.codigo = livro.cdlp1a;
    p.diretorio = pasta;
    p.botodos = todos;
    TPisCofins g;
    const bool gerado = g.Gerar(p);
    return escrito(gerado, g);
  };
  fiscal::escritoresLivro().efdPisCofinsFilial = [](const fiscal::TLp1a& livro,
                                                    const std::vector<std::filesystem::path>& filiais,
                                                    const std::filesystem::path& pasta) {
    TParamEFD p;
    p.codigo = livro.cdlp1a;
    p.diretorio = pasta;
    // Gerar takes the branch files as one text with a path a line, which ImportarFiliais splits at
    // the line feeds again.
    for (const auto& f : filiais) p.filename += f.string() + "\n";
    TPisCofins g;
    const bool gerado = g.Gerar(p);
    return escrito(gerado, g);
  };
  fiscal::escritoresLivro().efdPisCofinsCte = [](const fiscal::TLp1a& livro, const std::filesystem::path& origem,
                                                 const std::filesystem::path& pasta) {
    TPisCofins g;
    const bool gerado = g.GerarJuncao(livro.cdlp1a, pasta, origem);
    return escrito(gerado, g);
  };
}

}  // namespace orvane::sped
