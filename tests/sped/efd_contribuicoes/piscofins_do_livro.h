#pragma once
// The March 2024 book of a seeded company and its documents, and its
// "Gerar SPED PIS/COFINS" run through the book's action with the generator
// installed as the program installs it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include <unistd.h>

#include "core/errors.h"
#include "core/text.h"
#include "fiscal/books/controller/arquivos_livro.h"
#include "fiscal/books/orm/lp1a.h"
#include "persistence/rotina/retornasql.h"
#include "sped/efd_contribuicoes/generator/classe/instalar_piscofins.h"
#include "sped/efd_contribuicoes/generator/classe/piscofins.h"
#include "tests/sped/documentos_fiscais.h"
#include "tests/support/conferir_sped.h"
#include "tests/support/testkit.h"
#include "tests/support/testsession.h"

namespace {

using orvane::core::split;
using orvane::sped::TPisCofins;
using Linhas = std::vector<std::string>;

class PisCofinsDoLivro : public ::testing::Test {
 protected:
  void SetUp() override {
    // The fixture types its documents in after the books it makes: the company
    // does not lock the months of its books (bolivrofiscal), which the files
    // do not read.
    s.confire().execute("update empresa set bolivrofiscal='N' where cdempresa=1");
    orvane::sped::instalarPisCofins();
    // Its own folder: the embedded and the server runs of this program go side by side.
    pasta = s.file().parent_path() / ("piscofins_" + s.file().stem().string() + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(pasta);
    std::filesystem::create_directories(pasta);
    x("update empresa set rzsocial='ACME INDUSTRIA LTDA', nmempresa='ACME', nucnpj='12.345.678/0001-95', cduf=35, "
      "cdmunicipio=3550308, nuinscest='110.042.490.114', nuinscmunicipal='123', nucrc='1SP123', cdfornecedor=900, "
      "nmcontador=null, nucpfcontador=null, cdindicadorincidencia='2', cdind_reg_cum='9', "
      "cdindicadorcontribuicao='1', cdindicadorpessoajuridica='00', cdindicadoratividade='0', cdtpregime=4, "
      "cdindescrituracao='2', bospedpiscofinsrecupera='N', bopiscofinsblocoa='S', bogerarspedpordata='N' where "
      "cdempresa=1");
    pessoa("fornecedor", 900, "F", "", "123.456.789-09", 1058, "SP");
    x("update fornecedor set email='c@x.com', nucep='01002-000', dsendereco='RUA B' where cdfornecedor=900");
    x("insert into lp1a (cdempresa, cdlp1a, dtinicio, dtfinal, cdtpescrituracao) values (1, 202403, '2024-03-01', "
      "'2024-03-31', 0)");
    x("update or insert into unidade (cdempresa, cdunidade, nmunidade) values (1, 1, 'UN') matching (cdempresa, "
      "cdunidade)");
    x("update or insert into unidade (cdempresa, cdunidade, nmunidade) values (1, 2, 'HR') matching (cdempresa, "
      "cdunidade)");
    produto(10, "PARAFUSO", 1, "00", "7318.15.00", 0);
    produto(20, "MONTAGEM", 2, "9", "00", 1401);
    produto(30, "PORCA", 1, "00", "7318.16.00", 0);
    x("insert into serie (cdempresa, cdserie, nudocfiscalicms, nuserie, nusequencia, boservico) values (1, 1, '55', "
      "'1', 0, 'N')");
    x("insert into serie (cdempresa, cdserie, nudocfiscalicms, nuserie, nusequencia, boservico) values (1, 2, '65', "
      "'2', 0, 'N')");
    x("insert into serie (cdempresa, cdserie, nudocfiscalicms, nuserie, nusequencia, boservico) values (1, 3, '99', "
      "'A', 0, 'S')");
    pessoa("cliente", 1, "J", "11.222.333/0001-81", "", 1058, "MG");
    pessoa("cliente", 2, "J", "", "", 249, "");  // abroad
    pessoa("cliente", 3, "F", "", "529.982.247-25", 0, "SP");  // no country
    pessoa("fornecedor", 5, "J", "12.ABC.345/01DE-35", "", 1058, "SP");
    // NF-e with two receivables, one due on its date.
    saida(1, 101, 1, "2024-03-05", "00", 1, "55");
    item("itsaida", 1, 1, 10, 1000, "01", 1.65, 7.6);
    docs.documento(
        "insert into duplicata (cdempresa, cdduplicata, cdsaida, cdcliente, dtemissao, dtvencimento, vlduplicata) "
        "values (1, 1, 1, 1, '2024-03-05', '2024-03-05', 500)");
    docs.documento(
        "insert into duplicata (cdempresa, cdduplicata, cdsaida, cdcliente, dtemissao, dtvencimento, vlduplicata) "
        "values (1, 2, 1, 1, '2024-03-05', '2024-04-05', 500)");
    // A cancelled NF-e.
    saida(2, 102, 1, "2024-03-06", "02", 1, "55");
    item("itsaida", 2, 2, 10, 50, "01", 1.65, 7.6);
    // An NFC-e of two items of one CFOP, situation and rates, and a third of another rate.
    saida(3, 201, 2, "2024-03-07", "00", 0, "65");
    item("itsaida", 3, 3, 10, 30, "01", 1.65, 7.6);
    item("itsaida", 4, 3, 30, 20, "01", 1.65, 7.6);
    item("itsaida", 5, 3, 30, 5, "06", 0, 0);
    // An NF-e to a customer without country (of a state: Brazil taken in the file).
    saida(4, 103, 1, "2024-03-08", "00", 3, "55");
    item("itsaida", 6, 4, 30, 80, "01", 1.65, 7.6);
    // A service invoice found by both its emission and its competence date.
    saida(5, 301, 3, "2024-03-10", "00", 2, "99");
    orvane::sped::teste::definirDoc(docs.nota(5), "dtcompetencia, vlservico, vliss", "'2024-03-10', 300, 15");
    item("itsaida", 7, 5, 20, 300, "01", 0.65, 3);
    x("insert into tpentrada (cdempresa, cdtpentrada, nmtpentrada) values (1, 1, 'COMPRA')");
    // The sales account takes CFOP 5102 for PIS situation 01.
    x("insert into plcontabil0500 (cdempresa, cdplcontabil0500, cdtpplcontabil0500, nmplcontabil0500, "
      "dtplcontabil0500, tpindcta, nustpis, nunivel, dsconta) values (1, 1, '04', 'VENDAS', '2024-01-01', 'A', '01', "
      "3, '3.1.01')");
    x("insert into itplcontabil0500 (cdempresa, cditplcontabil0500, cdplcontabil0500, cdcfop) values (1, 1, 1, 5102)");
    // Two receipts of one supplier.
    for (int e : {1, 2}) {
      docs.documento(
          "insert into entrada (cdempresa, cdentrada, nuentrada, cdfornecedor, cdtpentrada, nuserie, dtemissao, "
          "dtsaida, nudocfiscalicms, nustdocumento, nuchavenfe, vltotal, vlproduto) values (1, " +
          std::to_string(e) + ", " + std::to_string(700 + e) + ", 5, 1, '1', '2024-03-1" + std::to_string(e) +
          "', '2024-03-1" + std::to_string(e) + "', '55', '00', '" + std::string(44, static_cast<char>('0' + e)) +
          "', 100, 100)");
      docs.documento(
          "insert into itentrada (cdempresa, cditentrada, cdentrada, cdproduto, cdcfop, qtitem, vltotal, nustpis, "
          "vlbasepis, alpis, vlpis, nustcofins, vlbasecofins, alcofins, vlcofins, borecuperapis, borecuperacofins, "
          "cdbccalculocredito) values (1, " +
          std::to_string(e) + ", " + std::to_string(e) +
          ", 10, 1102, 1, 100, '50', 100, 1.65, 1.65, '50', 100, 7.6, 7.6, 'S', 'S', '01')");
      x("insert into itlp1a (cdempresa, cditlp1a, cdlp1a, cdentrada, cdtpimposto, cdcfop) values (1, " +
        std::to_string(100 + e) + ", 202403, " + std::to_string(e) + ", 1, 1102)");
    }
  }
  void TearDown() override {
    TPisCofins::instalarDialogoPeriodo({});
    orvane::fiscal::escritoresLivro().efdPisCofins = {};
    std::filesystem::remove_all(pasta);
  }
  void x(const std::string& sql) { s.confire().execute(sql); }
  void pessoa(const std::string& t, int cd, const char* tp, const std::string& cnpj, const std::string& cpf, int pais,
              const char* uf) {
    auto q = [](const std::string& v) { return v.empty() ? std::string("null") : "'" + v + "'"; };
    x("insert into " + t + " (cdempresa, cd" + t + ", nm" + t + ", rzsocial, tppessoa, nucnpj, nucpf, cdpais, cduf, " +
      "cdmunicipio, dsendereco) values (1, " + std::to_string(cd) + ", 'P" + std::to_string(cd) + "', 'PESSOA " +
      std::to_string(cd) + "', '" + tp + "', " + q(cnpj) + ", " + q(cpf) + ", " +
      (pais ? std::to_string(pais) : "null") + ", " +
      (*uf ? "(select cduf from uf where sguf='" + std::string(uf) + "')" : std::string("null")) + ", " +
      (*uf ? "3550308" : "null") + ", 'RUA " + std::to_string(cd) + "')");
  }
  void produto(int cd, const char* nm, int un, const char* tipo, const char* ncm, int lista) {
    x("insert into produto (cdempresa, cdproduto, nmproduto, boativar, cdunidade, cdtpitem, nuclfiscal, "
      "cdlistaservico) values (1, " +
      std::to_string(cd) + ", '" + nm + "', 'S', " + std::to_string(un) + ", '" + tipo + "', '" + ncm + "', " +
      (lista ? std::to_string(lista) : "null") + ")");
  }
  // Each document its own access key.
  static std::string chaveDe(int cd) {
    const std::string n = std::to_string(cd);
    return std::string(44 - n.size(), '9') + n;
  }
  void saida(int cd, int nu, int serie, const char* data, const char* st, int cliente, const char* modelo) {
    docs.documento(
        "insert into saida (cdempresa, cdsaida, nusaida, cdserie, dtemissao, dtsaida, nustdocumento, nudocfiscalicms, "
        "cdcliente, tpentsai, nuchavenfe, vltotal, vlproduto) values (1, " +
        std::to_string(cd) + ", " + std::to_string(nu) + ", " + std::to_string(serie) + ", '" + data + "', '" + data +
        "', '" + st + "', '" + modelo + "', " + (cliente ? std::to_string(cliente) : "null") + ", 'S', '" +
        chaveDe(cd) + "', 100, 100)");
    x("insert into itlp1a (cdempresa, cditlp1a, cdlp1a, cdsaida, cdtpimposto, cdcfop) values (1, " +
      std::to_string(cd) + ", 202403, " + std::to_string(cd) + ", 1, 5102)");
  }
  void item(const char* t, int cdit, int doc, int produto, double total, const char* cst, double alpis,
            double alcofins) {
    const double pis = total * alpis / 100, cofins = total * alcofins / 100;
    docs.documento(
        std::string("insert into ") + t + " (cdempresa, cd" + t + ", cdsaida, cdproduto, cdcfop, qtitem, vltotal, " +
        "nusticms, nustpis, vlbasepis, alpis, vlpis, nustcofins, vlbasecofins, alcofins, vlcofins) values (1, " +
        std::to_string(cdit) + ", " + std::to_string(doc) + ", " + std::to_string(produto) + ", 5102, 1, " +
        std::to_string(total) + ", '00', '" + cst + "', " + std::to_string(total) + ", " + std::to_string(alpis) +
        ", " + std::to_string(pis) + ", '" + cst + "', " + std::to_string(total) + ", " + std::to_string(alcofins) +
        ", " + std::to_string(cofins) + ")");
  }
  // What the CT-e form needs to save a CT-e of series 6 (model 57, number 7):
  // the company's RNTRC, a type of the series, payment terms, the customers'
  // addresses and lines of business.
  void configurarCte() {
    x("insert into serie (cdempresa, cdserie, nudocfiscalicms, nuserie, nusequencia, boservico, boativar) values (1, "
      "6, '57', '7', 0, 'N', 'S')");
    x("update empresa set nurntrc='12345678' where cdempresa=1");
    x("insert into tpcte (cdempresa, cdtpcte, nmtpcte, cdserie) values (1, 1, 'NORMAL', 6)");
    x("insert into condpagto (cdempresa, cdcondpagto, nmcondpagto) values (1, 1, '30 DIAS')");
    x("insert into itcondpagto (cdempresa, cditcondpagto, cdcondpagto, nudias) values (1, 1, 1, 30)");
    x("insert into rmatividade (cdempresa, cdrmatividade, nmrmatividade) values (1, 1, 'COMERCIO')");
    x("update cfop set bocte='S' where cdcfop=1353");
    x("update cliente set dsnumero='1', cdrmatividade=1, cdindiedest=9, cdmunicipio=(select first 1 m.cdmunicipio "
      "from municipio m where m.cduf=cliente.cduf order by m.cdmunicipio) where cduf is not null");
  }
  // A CT-e of the company typed into its form (recipient 1 the taker, the
  // freight its value, ICMS situation 00 at 12 % when `icms`, else 40) and
  // saved; the authority's answer `st` recorded with a key.
  void cte(int cd, int nu, const char* st, int cfop, const char* dia, double valor, bool icms, const char* frete) {
    docs.cte("cdcte, nucte, dtemissao, cddestinatario, cdctetptomador",
             std::to_string(cd) + ", " + std::to_string(nu) + ", '" + dia + "', 1, 4")
        .digitar("vlfrete, nusticms, alicms, cdcfop, cdtpfrete, cdcondpagto",
                 std::to_string(valor) + ", '" + (icms ? "00', 12" : "40', 0") + ", " + std::to_string(cfop) + ", '" +
                     frete + "', 1");
    docs.gravar();
    docs.resposta(cd, st, std::string(44, '6'));
  }
  std::filesystem::path arquivo() const { return pasta / "PISCOFINS ACME 202403.txt"; }
  // The lines of a file made elsewhere with its block 9 counted right.
  static Linhas comBloco9(Linhas l) {
    std::map<std::string, int> n;
    std::vector<std::string> ordem;
    for (const std::string& x : l)
      if (n[x.substr(1, 4)]++ == 0) ordem.push_back(x.substr(1, 4));
    l.push_back("|9001|0|");
    for (const std::string& r : ordem) l.push_back("|9900|" + r + "|" + std::to_string(n[r]) + "|");
    for (const char* r : {"9001", "9900", "9990", "9999"})
      l.push_back("|9900|" + std::string(r) + "|" + (std::string(r) == "9900" ? std::to_string(ordem.size() + 4) : "1") +
                  "|");
    l.push_back("|9990|" + std::to_string(ordem.size() + 7) + "|");
    l.push_back("|9999|" + std::to_string(l.size() + 1) + "|");
    return l;
  }
  // The book's "Gerar SPED PIS/COFINS Ct-e" on the file `f`, the joined file into the fixture's folder.
  bool juntarCte(const std::filesystem::path& f) {
    docs.gravar();
    orvane::fiscal::TLp1a livro;
    EXPECT_TRUE(livro.Lerdados(202403));
    s.person.clear();
    s.person.forgetAnswers();
    s.person.answer(orvane::core::ButtonYes);
    s.person.answerPath(f);
    s.person.answerPath(pasta);
    return orvane::fiscal::TArquivosLivro::PisCofinsCte(s.person, livro);
  }
  // The book's action: the question answered Yes, the folder, then `erros` to
  // the error question; whether the file was written (and told).
  bool gerar(orvane::core::Button erros = orvane::core::ButtonNo) {
    docs.gravar();
    orvane::fiscal::TLp1a livro;
    EXPECT_TRUE(livro.Lerdados(202403));
    s.person.clear();
    s.person.answer(orvane::core::ButtonYes);
    s.person.answerPath(pasta);
    s.person.answer(erros);
    oferta.reset();
    // Each run writes the month's file anew (the question of replacing it is the form's test).
    std::filesystem::remove(arquivo());
    try {
      return orvane::fiscal::TArquivosLivro::PisCofins(s.person, livro, false);
    } catch (const orvane::core::MissingSetting& e) {
      // The list read, its first line mended in a form is offered there: a
      // blocking one instead of the file, a warning once the file is written.
      if (s.person.shownTexts().empty()) throw;
      oferta = e;
      return s.person.messages().back().text.rfind("Sped PIS/COFINS gerado.", 0) == 0;
    }
  }
  std::optional<orvane::core::MissingSetting> oferta;
  Linhas ler() const {
    std::ifstream in(arquivo(), std::ios::binary);
    std::stringstream b;
    b << in.rdbuf();
    const std::string t = b.str();
    Linhas r;
    std::size_t i = 0;
    while (i < t.size()) {
      const std::size_t k = t.find("\r\n", i);
      EXPECT_NE(k, std::string::npos) << "every line ends with CR LF";
      if (k == std::string::npos) break;
      r.push_back(t.substr(i, k - i));
      i = k + 2;
    }
    return r;
  }
  // The fields of every line of a register ([1] is the register).
  static std::vector<std::vector<std::string>> registros(const Linhas& l, const std::string& reg) {
    std::vector<std::vector<std::string>> r;
    for (const std::string& s : l)
      if (s.rfind("|" + reg + "|", 0) == 0) r.push_back(split(s, '|'));
    return r;
  }
  // Block 9 and the block closings recount the file, and every participant,
  // item and unit a line names is declared once in block 0.
  static void conferir(const Linhas& l) {
    EXPECT_EQ(orvane::testkit::sped::conferirSped(l, orvane::testkit::sped::LeiauteSped::Contribuicoes), std::vector<std::string>{});
    std::map<std::string, int> n;
    for (const std::string& s : l) {
      ASSERT_GE(s.size(), 6u) << s;
      ASSERT_EQ(s.front(), '|') << s;
      ASSERT_EQ(s.back(), '|') << s;
      ++n[s.substr(1, 4)];
    }
    std::map<std::string, int> declarado;
    for (const auto& f : registros(l, "9900")) {
      EXPECT_EQ(declarado.count(f[2]), 0u) << f[2];
      declarado[f[2]] = std::stoi(f[3]);
    }
    EXPECT_EQ(declarado, n);
    for (char b : std::string("0ACDFIMP19")) {
      int total = 0;
      for (const auto& [reg, c] : n)
        if (reg[0] == b) total += c;
      if (registros(l, std::string(1, b) + "001").empty()) continue;  // a block the layout leaves out
      const auto fecho = registros(l, std::string(1, b) + "990");
      ASSERT_EQ(fecho.size(), 1u) << b;
      EXPECT_EQ(fecho[0][2], std::to_string(total)) << b;
    }
    EXPECT_EQ(registros(l, "9990")[0][2], std::to_string(n["9001"] + n["9900"] + n["9990"] + n["9999"]));
    EXPECT_EQ(l.back(), "|9999|" + std::to_string(l.size()) + "|");
    auto unicos = [&](const char* reg, std::size_t campo) {
      std::set<std::string> r;
      for (const auto& f : registros(l, reg)) EXPECT_TRUE(r.insert(f[campo]).second) << reg << " " << f[campo];
      return r;
    };
    const auto part = unicos("0150", 2), itens = unicos("0200", 2), unid = unicos("0190", 2);
    for (const auto& [reg, campo] :
         std::vector<std::pair<const char*, std::size_t>>{{"A100", 4}, {"C100", 4}, {"D100", 4}, {"D500", 4}, {"F100", 3}})
      for (const auto& f : registros(l, reg))
        if (!f[campo].empty()) {
          EXPECT_TRUE(part.count(f[campo])) << reg << " names " << f[campo];
        }
    for (const auto& [reg, campo] : std::vector<std::pair<const char*, std::size_t>>{{"A170", 3}, {"C170", 3}})
      for (const auto& f : registros(l, reg)) EXPECT_TRUE(itens.count(f[campo])) << reg << " names " << f[campo];
    for (const auto& f : registros(l, "C170")) EXPECT_TRUE(unid.count(f[6])) << "C170 unit " << f[6];
    for (const auto& f : registros(l, "0200")) EXPECT_TRUE(unid.count(f[6])) << "0200 unit " << f[6];
    const auto contas = unicos("0500", 6);
    for (const auto& [reg, doFim] : std::vector<std::pair<const char*, std::size_t>>{
             {"A170", 3}, {"C170", 2}, {"C175", 3}, {"D100", 2}, {"D101", 2}, {"D105", 2}, {"D201", 2}, {"D205", 2}, {"F100", 4}, {"M400", 3}, {"M410", 3}})
      for (const auto& f : registros(l, reg)) {
        const std::string& conta = f[f.size() - doFim];
        if (!conta.empty()) {
          EXPECT_TRUE(contas.count(conta)) << reg << " names account " << conta;
        }
      }
  }
  std::string erros() const {
    return s.person.shownTexts().empty() ? std::string() : s.person.shownTexts().back();
  }

  orvane::testkit::TestSession s{"piscofins"};
  orvane::sped::teste::DocumentosFiscais docs{s};
  std::filesystem::path pasta;
};

}  // namespace
