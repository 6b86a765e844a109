#pragma once
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/finance/banks/bancos.h"
#include "tests/finance/colunas.h"
#include "tests/finance/fixture.h"

namespace orvane::finance::bankslips::testing {

// A component on one bank's layout with that bank's beneficiary (bancos.h), its
// remittances read back as records and its return files read from a folder.
struct BancoTeste : ::testing::Test {
  TZAZiTipoCobranca banco;
  TZAZiBoleto boleto;
  PastaTemporaria pasta;

  explicit BancoTeste(TZAZiTipoCobranca b, const std::string& nome) : banco(b), pasta(nome) {
    configurarBanco(boleto, banco, c400);
    boleto.DirArqRemessa = pasta.caminho.string();
  }

  TZAZiCedente& cedente() { return boleto.Cedente(); }
  TZAZiBancoClass& layout() { return boleto.Banco().BancoClass(); }
  TListadeBoletos& lista() { return boleto.ListadeBoletos(); }
  TZAZiTitulo& titulo(int i) { return tituloDoBanco(boleto, banco, i); }

  // The remittance of the titles in the list: every record ends in CR LF and has
  // the layout's width in bytes (one byte per character), or one of `outras`.
  std::vector<std::string> remessa(TZAZiLayoutRemessa layout, int numero = 1, std::set<std::size_t> outras = {}) {
    boleto.LayoutRemessa = layout;
    std::ostringstream out;
    boleto.GerarRemessaStream(numero, out);
    std::vector<std::string> r = registrosDoArquivo(out.str());
    const std::size_t largura = layout == c240 ? 240 : 400;
    for (std::size_t i = 0; i < r.size(); ++i)
      EXPECT_TRUE(r[i].size() == largura || outras.count(r[i].size()) != 0)
          << "record " << i + 1 << " has " << r[i].size() << " bytes";
    return r;
  }

  // Reads the return file of `linhas` (CR LF after each, then `resto`); "" when it
  // reads, else the message.
  std::string ler(const std::vector<std::string>& linhas, const std::string& resto = "") {
    std::ofstream(pasta / "retorno.ret", std::ios::binary) << arquivoRetorno(linhas) + resto;
    boleto.DirArqRetorno = pasta.caminho.string();
    boleto.NomeArqRetorno = "retorno.ret";
    return mensagemDe([&] { boleto.LerRetorno(); });
  }
  TZAZiTitulo& lido(int i) { return lista()[i]; }
};

}  // namespace orvane::finance::bankslips::testing
