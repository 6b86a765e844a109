/*
 * Connects the EFD ICMS/IPI generator to the form that writes book files. Each function runs one
 * TLivroFiscalDigital over a local list and returns it converted to Latin-1.
 */
#include "sped/efd_icms_ipi/classe/instalar.h"

#include "sped/efd_icms_ipi/classe/livrofiscaldigital.h"
#include "sped/efd_icms_ipi/classe/valores_efd.h"

namespace orvane::sped {

std::vector<std::string> ArquivoEfdIcmsIpi(const fiscal::TParamLivro& parametro) {
  std::vector<std::string> linhas;
  TLivroFiscalDigital gerador(linhas);
  gerador.Gerar(parametro);
  // Converted only once the generator has finished; an exception from Gerar leaves the function
  // with no partial list.
  for (std::string& l : linhas) l = ParaLatin1(l);
  return linhas;
}

std::vector<std::string> ArquivoEfdIcmsIpiJuncaoCte(std::int32_t codigo, const std::filesystem::path& origem) {
  std::vector<std::string> linhas;
  TLivroFiscalDigital gerador(linhas);
  gerador.GerarJuncao(codigo, origem);
  for (std::string& l : linhas) l = ParaLatin1(l);
  return linhas;
}

void instalarEfdIcmsIpi() {
  fiscal::escritoresLivro().efd = [](const fiscal::TLp1a&, const fiscal::TParamLivro& p) {
    return ArquivoEfdIcmsIpi(p);
  };
  // Only the book's code is passed on, unlike the entry above, which passes the whole parameter.
  fiscal::escritoresLivro().efdJuncaoCte = [](const fiscal::TLp1a& livro, const std::filesystem::path& origem) {
    return ArquivoEfdIcmsIpiJuncaoCte(livro.cdlp1a, origem);
  };
}

}  // namespace orvane::sped
