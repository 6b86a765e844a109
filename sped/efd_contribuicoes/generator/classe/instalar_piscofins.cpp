#include "sped/efd_contribuicoes/generator/classe/instalar_piscofins.h"

#include "fiscal/books/controller/arquivos_livro.h"
#include "fiscal/books/orm/lp1a.h"
#include "sped/efd_contribuicoes/generator/classe/piscofins.h"

namespace orvane::sped {

void instalarPisCofins() {
  fiscal::escritoresLivro().efdPisCofins = [](const fiscal::TLp1a& livro, const std::filesystem::path& pasta,
                                              bool todos) {
    TParamEFD p;
    p.codigo = livro.cdlp1a;
    p.diretorio = pasta;
    p.botodos = todos;
    TPisCofins g;
    return g.Gerar(p);
  };
  fiscal::escritoresLivro().efdPisCofinsFilial = [](const fiscal::TLp1a& livro,
                                                    const std::vector<std::filesystem::path>& filiais,
                                                    const std::filesystem::path& pasta) {
    TParamEFD p;
    p.codigo = livro.cdlp1a;
    p.diretorio = pasta;
    for (const auto& f : filiais) p.filename += f.string() + "\n";
    TPisCofins g;
    return g.Gerar(p);
  };
  fiscal::escritoresLivro().efdPisCofinsCte = [](const fiscal::TLp1a& livro, const std::filesystem::path& origem,
                                                 const std::filesystem::path& pasta) {
    TPisCofins g;
    return g.GerarJuncao(livro.cdlp1a, pasta, origem);
  };
}

}  // namespace orvane::sped
