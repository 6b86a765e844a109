// The "contains" requeries of the type-ahead lists read through the words of
// the names: the same rows in the same order as the plain statements, for
// customers (trade and legal names), suppliers and products, names folded as
// their collations fold them or not at all; a row another connection writes is
// found at once; a text the words do not narrow walks the list as before.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "core/text.h"
#include "platform/db/query.h"
#include "tests/ui/fixture.h"
#include "ui/search/controller/busca_palavras.h"
#include "ui/search/controller/localizar_cliente.h"
#include "ui/search/controller/localizar_produto.h"

namespace {

namespace core = orvane::core;
namespace db = orvane::platform::db;
namespace ui = orvane::ui;
using ui::TBuscaPalavras;
using ui::TPalavrasBusca;
using V = std::vector<std::string>;

TEST(BuscaPalavras, TypedWordsARowMustHoldWithinItsOwnWords) {
  struct Caso {
    const char* texto;
    V palavras;
  };
  const Caso casos[] = {
      {"SOUZA NUNES 12", {"SOUZA", "NUNES"}},  // "12" is too short to narrow
      {"DA SILVA", {"SILVA"}},
      {"S%RA", {}},
      {"SILV%RA_EIRA", {"SILV", "EIRA"}},  // the wildcards cut words as spaces do
      {"JOSÉ  ÁGUA", {"JOSÉ", "ÁGUA"}},
      {"STRAßE", {"STRAßE"}},
      {"JOSE\xCC\x81", {}},  // a combining accent folds away, joining the letters around it
      {"ANA JULIANA ANA", {"JULIANA", "ANA"}},   // each once, longest first
      {"AAA BBBB CCCCC DDDDDD EEEEEEE", {"EEEEEEE", "DDDDDD", "CCCCC", "BBBB"}},
      {"", {}},
  };
  for (const Caso& c : casos) EXPECT_EQ(TBuscaPalavras::Palavras(c.texto), c.palavras) << c.texto;
}

class BuscaPalavrasBanco : public orvane::uitest::SessionFixture {
 protected:
  void cliente(std::int64_t empresa, std::int64_t cd, const std::string& nome, const std::string& rz) {
    exec("insert into cliente (cdempresa, cdcliente, nmcliente, rzsocial) values (:e, :c, :n, :r)",
         {{"e", empresa}, {"c", cd}, {"n", nome}, {"r", rz}});
  }
  void fornecedor(std::int64_t cd, const std::string& nome, const std::string& rz) {
    exec("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor, rzsocial, cdstfornecedor) values "
         "(1, :c, :n, :r, 1)",
         {{"c", cd}, {"n", nome}, {"r", rz}});
  }
  void produto(std::int64_t cd, const std::string& nome) {
    exec("insert into produto (cdempresa, cdproduto, nmproduto, boativar) values (1, :c, :n, 'S')",
         {{"c", cd}, {"n", nome}});
  }
  V codigos(const std::string& sql, const char* campo) {
    V out;
    db::Query q(conn);
    q.open(sql);
    for (q.first(); !q.eof(); q.next()) out.push_back(q.field(campo).asString());
    return out;
  }
  // `sql` read through the words of every usable typed word, whatever their number.
  std::string porPalavras(const TPalavrasBusca& b, const std::string& texto, const std::string& sql) {
    db::Transaction tr(conn, db::Transaction::Mode::ReadOnly);
    std::vector<std::vector<std::int32_t>> c;
    for (const std::string& p : TBuscaPalavras::Palavras(texto)) c.push_back(TBuscaPalavras::Codigos(tr, b, p));
    tr.commit();
    return TBuscaPalavras::PorPalavras(b, 1, c, sql);
  }
  // The plain statement, the one read through the words and the one the
  // requery picks give the same codes in the same order.
  void mesmas(const TPalavrasBusca& b, const std::string& texto, const std::string& sql, const char* campo) {
    SCOPED_TRACE(b.tabela + "." + b.prefixo + " '" + texto + "'");
    const V plano = codigos(sql, campo);
    const std::string palavras = porPalavras(b, texto, sql);
    ASSERT_NE(palavras, sql);
    EXPECT_EQ(codigos(palavras, campo), plano);
    EXPECT_EQ(codigos(TBuscaPalavras::Escolher(conn, b, 1, texto, sql), campo), plano);
  }
  ui::TPalavrasBusca busca(const std::string& tabela, const std::string& coluna) {
    if (tabela == "produto") return ui::TLocalizarProduto::PalavrasNome();
    if (tabela == "cliente") return ui::TLocalizarCliente(conn).PalavrasSimples(coluna);
    return ui::TLocalizarFornecedor(conn).PalavrasSimples(coluna);
  }
  std::string produtos(const std::string& texto) {
    ui::TLocalizarProduto m(conn);
    m.setFiltro(ui::TLocalizarProduto::Texto::nmproduto,
                ui::TLocalizarProduto::FiltroTexto(ui::TLocalizarProduto::Texto::nmproduto, texto, false));
    return m.Consulta();
  }
};

// Names with accents in either form, case, a quote, a percent sign, the sharp
// s, a soft hyphen, more words than the word columns hold, double spaces;
// another company's rows; the legal name compared as written. Texts found in some, in none, across words and with wildcards.
TEST_F(BuscaPalavrasBanco, SameRowsInTheSameOrderAsThePlainStatements) {
  struct N {
    int cd;
    std::string nome, rz;
  };
  const std::string muitas = "A BB CCC DDD EEE FFF GGG HHH III JJJ KKK LLL MMM";
  const std::vector<N> nomes = {
      {40, "JOÃO DA SILVA", "Joao Silva ME"},       {41, "joana silveira", "JOANA LTDA"},
      {42, "ÁGUA BOA", "AGUA BOA EIRELI"},          {43, "O'HARA", "O'HARA COM"},
      {44, "ZÉ DA ESQUINA", "JOSE 50% DESCONTOS"},  {45, "STRAßE COMÉRCIO", "Straße Comércio"},
      {46, "JOSE\xCC\x81 PEREIRA", "Jose\xCC\x81 Pereira"}, {47, "SIL\xC2\xAD" "VANA", "SIL VANA"},
      {48, muitas, muitas},
      {50, "SOUZA  NUNES", "SOUZA NUNES"},          {51, "MÜLLER & FILHOS", "Müller & Filhos"},
      {52, "ÇA VA", "ça va"},                       {53, "JOSE\xCC\x81LITO ALVES", "Jose\xCC\x81lito Alves"}};
  for (const N& n : nomes) {
    cliente(1, n.cd, n.nome, n.rz);
    fornecedor(n.cd, n.nome, n.rz);
    produto(n.cd, n.nome);
  }
  cliente(2, 40, "JOÃO DA SILVA", "Joao Silva ME");
  const V textos = {"SILVA",   "joa",   "JOAO SIL", "ÁGUA",  "O'HA",     "50%",    "S%RA",  "SIL_ANA", "STRA",
                    "ASSE",    "OSE",   "JOSÉ PER", "VANA",  "III JJJ",  "MMM",    "LLL A",
                    "ZA  NU",  "ZA NU", "MULLER",   "müll",  "LLER &",   "ÇA V",   "CA VA", "XYZ",     "ESQUINA", "SELI", "OSÉLITO", "SSE"};
  for (const std::string& t : textos) {
    for (const char* coluna : {"nmcliente", "rzsocial"}) {
      mesmas(busca("cliente", coluna), t, ui::TLocalizarClienteSql::ConsultaSimples(coluna, t, true), "CDCLIENTE");
      const std::string cf = std::string(coluna) == "rzsocial" ? "rzsocial" : "nmfornecedor";
      mesmas(busca("fornecedor", cf), t, ui::TLocalizarFornecedorSql::ConsultaSimples(cf, t, true), "CDFORNECEDOR");
    }
    mesmas(busca("produto", ""), t, produtos(t), "CDPRODUTO");
  }
  // What the folding gives, so that the comparison above is not of empty lists.
  EXPECT_EQ(codigos(porPalavras(busca("cliente", "nmcliente"), "joa",
                                ui::TLocalizarClienteSql::ConsultaSimples("nmcliente", "joa", true)),
                    "CDCLIENTE"),
            (V{"41", "40"}));
  EXPECT_EQ(codigos(porPalavras(busca("cliente", "nmcliente"), "OSE",
                                ui::TLocalizarClienteSql::ConsultaSimples("nmcliente", "OSE", true)),
                    "CDCLIENTE"),
            (V{"46", "53"})) << "a combining accent folded away";
  EXPECT_EQ(codigos(porPalavras(busca("cliente", "rzsocial"), "ÇA V",
                                ui::TLocalizarClienteSql::ConsultaSimples("rzsocial", "ÇA V", true)),
                    "CDCLIENTE"),
            V{}) << "the legal name compared as written";
}

// Names made of syllables with and without accents, in either case, the sharp
// s and combining accents among them, and texts cut from them with their
// letters' case and accents changed and wildcards put in: the same rows.
TEST_F(BuscaPalavrasBanco, SameRowsForRandomNamesAndTexts) {
  const std::vector<std::string> silabas = {"SA", "sá", "ÇÃO", "BE", "lú", "MA", "RI", "NA", "ÑO", "Öl", "ß",
                                            "X",  "É",  "e\xCC\x81", "TO", "mar", "QUE", "di", "ÃE", "'"};
  std::mt19937 sorte(53);
  auto uma = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(sorte); };
  std::vector<std::string> nomes;
  for (int i = 0; i < 250; ++i) {
    std::string nome;
    const int palavras = 1 + uma(11);  // more than the eight word columns at times
    for (int p = 0; p < palavras && core::utf8Length(nome) < 80; ++p) {
      if (p > 0) nome += uma(8) == 0 ? "  " : " ";
      for (int s = 1 + uma(3); s > 0; --s)
        nome += silabas[static_cast<std::size_t>(uma(static_cast<int>(silabas.size())))];
    }
    nome += " " + std::to_string(i);  // no two names alike: the order has no ties
    nomes.push_back(nome);
    cliente(1, 1000 + i, nome, core::upperLatin(nome));
  }
  // A text cut from a name at whole characters, its letters changed.
  const std::vector<std::pair<std::string, std::string>> trocas = {
      {"A", "á"}, {"á", "A"}, {"Ç", "c"}, {"Ã", "a"}, {"É", "e"}, {"e", "É"}, {"Ö", "o"}, {"ú", "U"}, {"S", "s"},
      {"e\xCC\x81", "É"}, {"e\xCC\x81", "e"}};
  int vazias = 0;
  for (int k = 0; k < 120; ++k) {
    const std::string& nome = nomes[static_cast<std::size_t>(uma(static_cast<int>(nomes.size())))];
    std::vector<std::size_t> inicios;
    for (std::size_t i = 0; i < nome.size(); ++i)
      if ((static_cast<unsigned char>(nome[i]) & 0xC0) != 0x80) inicios.push_back(i);
    inicios.push_back(nome.size());
    const std::size_t a = static_cast<std::size_t>(uma(static_cast<int>(inicios.size()) - 1));
    const std::size_t b = std::min(inicios.size() - 1, a + 1 + static_cast<std::size_t>(uma(12)));
    std::string texto = nome.substr(inicios[a], inicios[b] - inicios[a]);
    for (const auto& [de, para] : trocas)
      if (uma(3) == 0)
        if (const std::size_t p = texto.find(de); p != std::string::npos) texto.replace(p, de.size(), para);
    if (uma(5) == 0 && core::utf8Length(texto) > 2) {  // a wildcard for a whole character
      std::size_t m = texto.size() / 2, f = m + 1;
      while (m > 0 && (static_cast<unsigned char>(texto[m]) & 0xC0) == 0x80) --m;
      while (f < texto.size() && (static_cast<unsigned char>(texto[f]) & 0xC0) == 0x80) ++f;
      texto.replace(m, f - m, uma(2) ? "%" : "_");
    }
    for (const char* coluna : {"nmcliente", "rzsocial"}) {
      const std::string sql = ui::TLocalizarClienteSql::ConsultaSimples(coluna, texto, true);
      const V plano = codigos(sql, "CDCLIENTE");
      vazias += plano.empty();
      EXPECT_EQ(codigos(porPalavras(busca("cliente", coluna), texto, sql), "CDCLIENTE"), plano)
          << coluna << " '" << texto << "'";
    }
  }
  EXPECT_LT(vazias, 120) << "most texts are found somewhere";
}

// Written through another connection and committed, a row is found by the
// next requery; a changed name is found by its new words only; a deleted
// row is gone.
TEST_F(BuscaPalavrasBanco, AnotherConnectionsRowIsFoundAtOnce) {
  cliente(1, 1, "MARIA SOUZA", "MARIA SOUZA ME");
  const TPalavrasBusca b = busca("cliente", "nmcliente");
  auto achados = [&](const std::string& texto) {
    const std::string sql = ui::TLocalizarClienteSql::ConsultaSimples("nmcliente", texto, true);
    const std::string escolhida = TBuscaPalavras::Escolher(conn, b, 1, texto, sql);
    EXPECT_NE(escolhida, sql) << "read through the words";
    return codigos(escolhida, "CDCLIENTE");
  };
  EXPECT_EQ(achados("XAVIER NOVO"), V{});
  db::Connection outra;
  outra.open(conn.settings());
  outra.execute("insert into cliente (cdempresa, cdcliente, nmcliente) values (1, 2, 'PEDRO XAVIER NOVO')");
  EXPECT_EQ(achados("XAVIER NOVO"), V{"2"});
  outra.execute("update cliente set nmcliente = 'PEDRO XAVIER ANTIGO' where cdempresa = 1 and cdcliente = 2");
  EXPECT_EQ(achados("XAVIER NOVO"), V{});
  EXPECT_EQ(achados("VIER ANTI"), V{"2"});
  outra.execute("delete from cliente where cdempresa = 1 and cdcliente = 2");
  EXPECT_EQ(achados("VIER ANTI"), V{});
  outra.close();
}

// One typed word held by many rows is the list's first page soon enough when
// the list is walked in its order; so is a text with no word of three
// characters. Two words are read through the words while few rows hold both,
// also when one is held by many words (the numbers holding "123") and the
// other by many rows.
TEST_F(BuscaPalavrasBanco, TextsTheWordsDoNotNarrowWalkTheList) {
  exec("execute block as declare i integer = 1; begin while (i <= 2100) do begin "
       "insert into cliente (cdempresa, cdcliente, nmcliente) values (1, :i, 'SILVA ' || "
       "decode(mod(:i, 3), 0, 'SOUZA', 1, 'LIMA', 'ROCHA') || ' ' || :i); i = i + 1; end end");
  cliente(1, 9000, "ANA SILVA XAVIER", "");
  const TPalavrasBusca b = busca("cliente", "nmcliente");
  for (const char* texto : {"SILVA", "SI", "S%A", "A S"}) {
    const std::string sql = ui::TLocalizarClienteSql::ConsultaSimples("nmcliente", texto, true);
    EXPECT_EQ(TBuscaPalavras::Escolher(conn, b, 1, texto, sql), sql) << texto;
  }
  for (const char* texto : {"SILVA XAV", "ILVA LIM 1", "XAVIER", "SILVA SOUZA", "SILVA 123"}) {
    const std::string sql = ui::TLocalizarClienteSql::ConsultaSimples("nmcliente", texto, true);
    const std::string escolhida = TBuscaPalavras::Escolher(conn, b, 1, texto, sql);
    EXPECT_NE(escolhida, sql) << texto;
    EXPECT_EQ(codigos(escolhida, "CDCLIENTE"), codigos(sql, "CDCLIENTE")) << texto;
  }
}

}  // namespace
