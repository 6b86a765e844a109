// Block C goods documents of a January 2024 book built by the monthly book
// generator: the lines of the exits and entries, every code they use declared
// once in block 0, each register's field count, and block 9 recounted.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <tuple>

#include "app/modulos.h"
#include "core/errors.h"
#include "core/text.h"
#include "fiscal/books/classe/livrofiscal.h"
#include "fiscal/books/controller/arquivos_livro.h"
#include "sped/efd_icms_ipi/classe/livrofiscaldigital.h"
#include "tests/sped/documentos_fiscais.h"
#include "tests/support/testsession.h"
#include "tests/support/conferir_sped.h"

namespace {

using namespace orvane::sped;
using namespace orvane::sped::teste;

using Linhas = std::vector<std::string>;

Linhas registrosC(const Linhas& l, const std::string& reg) {
  Linhas r;
  for (const std::string& x : l)
    if (x.rfind("|" + reg + "|", 0) == 0) r.push_back(x);
  return r;
}

// The fields of a line, REG first.
std::vector<std::string> camposC(const std::string& linha) {
  auto f = orvane::core::split(linha, '|');
  if (f.size() < 2) return {};
  return std::vector<std::string>(f.begin() + 1, f.end() - 1);
}

// The line of a register whose field `n` (REG is 1) is `valor`.
std::string linhaOnde(const Linhas& l, const std::string& reg, std::size_t n, const std::string& valor) {
  for (const std::string& x : registrosC(l, reg)) {
    const auto f = camposC(x);
    if (f.size() >= n && f[n - 1] == valor) return x;
  }
  return {};
}

// The lines from the C100 of document `numero` up to the next C100 (its children).
Linhas documentoC(const Linhas& l, const std::string& numero, const std::string& cod_part = {}) {
  Linhas r;
  bool dentro = false;
  for (const std::string& x : l) {
    if (x.rfind("|C100|", 0) == 0) {
      const auto f = camposC(x);
      dentro = f.size() > 7 && f[7] == numero && (cod_part.empty() || f[3] == cod_part);
    } else if (x.rfind("|C", 0) != 0 || x.rfind("|C990|", 0) == 0) {
      dentro = false;
    }
    if (dentro) r.push_back(x);
  }
  return r;
}

// Every code a block C line uses is declared once in block 0; every line has
// its register's field count; block 9 and the block totals equal a recount.
void conferirArquivo(const Linhas& l, int camposC170) {
  EXPECT_EQ(orvane::testkit::sped::conferirSped(l, orvane::testkit::sped::LeiauteSped::IcmsIpi), std::vector<std::string>{});
  const std::regex forma(R"(^\|[0-9A-Z]{4}\|(.*\|)?$)");
  std::map<std::string, int> contagem;
  for (const std::string& x : l) {
    ASSERT_TRUE(std::regex_match(x, forma)) << x;
    ++contagem[x.substr(1, 4)];
  }
  auto declarados = [&l](const std::string& reg) {
    std::map<std::string, int> d;
    for (const std::string& x : registrosC(l, reg)) ++d[camposC(x)[1]];
    return d;
  };
  const auto part = declarados("0150"), item = declarados("0200"), unid = declarados("0190"),
             obs = declarados("0460"), inf = declarados("0450");
  std::map<std::string, int> contas;  // COD_CTA of 0500 is its fifth field
  for (const std::string& x : registrosC(l, "0500")) ++contas[camposC(x)[5]];
  auto usado = [](const std::map<std::string, int>& d, const std::string& codigo, const std::string& onde) {
    if (codigo.empty()) return;
    auto it = d.find(codigo);
    EXPECT_TRUE(it != d.end() && it->second == 1) << codigo << " in " << onde;
  };
  for (const auto& [k, n] : part) EXPECT_EQ(n, 1) << k;
  for (const std::string& x : registrosC(l, "C100")) usado(part, camposC(x)[3], x);
  for (const std::string& x : registrosC(l, "C170")) {
    usado(contas, camposC(x)[36], x);
    usado(item, camposC(x)[2], x);
    usado(unid, camposC(x)[5], x);
    EXPECT_FALSE(camposC(x)[5].empty()) << x;
  }
  // The items and units of the series D and fiscal-printer lines: (register, COD_ITEM, UNID).
  for (const auto& [reg, ci, cu] : {std::tuple{"C321", 1, 3}, {"C370", 2, 4}, {"C425", 1, 3}, {"C470", 1, 4}})
    for (const std::string& x : registrosC(l, reg)) {
      usado(item, camposC(x)[ci], x);
      usado(unid, camposC(x)[cu], x);
    }
  for (const std::string& x : registrosC(l, "C195")) usado(obs, camposC(x)[1], x);
  for (const std::string& x : registrosC(l, "C110")) usado(inf, camposC(x)[1], x);
  // The other registers' field counts are the reader's (conferirSped above).
  for (const std::string& x : l)
    if (x.substr(1, 4) == "C170") {
      EXPECT_EQ(camposC(x).size(), static_cast<std::size_t>(camposC170)) << x;
    }
  std::map<std::string, int> nove;
  for (const std::string& x : registrosC(l, "9900")) nove[camposC(x)[1]] = std::stoi(camposC(x)[2]);
  EXPECT_EQ(nove, contagem);
  for (const char b : std::string("0BCDEGHK19")) {
    int n = 0;
    for (const auto& [reg, c] : contagem)
      if (reg[0] == b) n += c;
    const std::string fecho = std::string(1, b) + "990";
    if (contagem.count(fecho)) {
      EXPECT_EQ(registrosC(l, fecho).front(), "|" + fecho + "|" + std::to_string(n) + "|");
    }
  }
  EXPECT_EQ(l.back(), "|9999|" + std::to_string(l.size()) + "|");
}

class EfdBlocoC : public ::testing::Test {
 protected:
  void SetUp() override {
    // What the book asks of the invoices, purchases and products, as the program installs it.
    orvane::app::registerFiscalBookDocuments();
    s.fixedNow = orvane::core::DateTime::fromCivil(2024, 2, 10);
    x("update empresa set rzsocial='ORVANE INDUSTRIA LTDA', nmempresa='Orvane', nucnpj='12.345.678/0001-95', "
      "cduf=35, cdmunicipio=3550308, nuinscest='110.042.490.114', cdind_perfil='A', cdind_ativ='0', nucrc='1SP123', "
      "cdfornecedor=900, nudiavencimentoicms='10', boblocok='N', boblocok230='N', bosped1400='N', "
      "bosubstituto='S', cdreceitaicms='046-2', nucep='01001-000', dsendereco='RUA A', dsnumero='1', "
      "nmbairro='CENTRO', email='a@orvane.com', bogerarspedpordata='N', dtiniciolivro='2024-01-01', "
      "bolivrofiscal='S', bolivroignorarerro='S', vlsaldocredor=0, vlsaldocredoripi=0 where cdempresa=1");
    x("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor, rzsocial, nucpf, email, cdmunicipio, cduf, "
      "dsendereco, nmbairro) values (1, 900, 'CONTABIL X', 'CONTABIL X', '123.456.789-09', 'c@x.com', 3550308, 35, "
      "'RUA B', 'CENTRO')");
    x("insert into cliente (cdempresa, cdcliente, rzsocial, tppessoa, nucnpj, cduf, cdmunicipio, dsendereco, nmbairro) "
      "values (1, 1, 'CLIENTE UM', 'J', '11.222.333/0001-81', 35, 3550308, 'RUA C', 'CENTRO')");
    x("insert into cliente (cdempresa, cdcliente, rzsocial, tppessoa, nucpf, cduf, cdmunicipio, dsendereco, nmbairro) "
      "values (1, 2, 'CLIENTE RIO', 'F', '529.982.247-25', 33, 3304557, 'RUA D', 'LAPA')");
    x("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor, rzsocial, tppessoa, nucnpj, cduf, cdmunicipio, "
      "dsendereco, nmbairro) values (1, 5, 'FORNECEDOR', 'FORNECEDOR SA', 'J', '22.333.444/0001-05', 35, 3550308, "
      "'RUA E', 'CENTRO')");
    x("insert into serie (cdempresa, cdserie, nusequencia, nuserie, nmserie, nudocfiscalicms) values (1, 1, 0, '1', "
      "'NFe', '55')");
    x("insert into serie (cdempresa, cdserie, nusequencia, nuserie, nmserie, nudocfiscalicms) values (1, 2, 0, '2', "
      "'NFCe', '65')");
    x("insert into tpsaida (cdempresa, cdtpsaida, nmtpsaida, tpentsai, boiss) values (1, 1, 'VENDA', 'S', 'N')");
    x("insert into tpentrada (cdempresa, cdtpentrada, nmtpentrada) values (1, 1, 'COMPRA')");
    x("update or insert into unidade (cdempresa, cdunidade, nmunidade, dsunidade) values (1, 1, 'KG', 'Quilograma') "
      "matching (cdempresa, cdunidade)");
    x("update or insert into unidade (cdempresa, cdunidade, nmunidade, dsunidade) values (1, 7, 'CX', null) matching "
      "(cdempresa, cdunidade)");
    x("update or insert into tpproduto (cdempresa, cdtpproduto, nmtpproduto, boestoque, boservico) values (1, 1, "
      "'MERCADORIA', 'S', 'N') matching (cdempresa, cdtpproduto)");
    for (const auto& [cd, nm, un] : {std::tuple{10, "PARAFUSO", 1}, {20, "CAIXA", 7}})
      x("insert into produto (cdempresa, cdproduto, nmproduto, boativar, cdtpproduto, cdunidade, cdtpitem, "
        "nuclfiscal, cdorigem) values (1, " +
        std::to_string(cd) + ", '" + nm + "', 'S', 1, " + std::to_string(un) + ", '00', '73181500', '0')");
    x("insert into sped0460 (cdempresa, cdsped0460, nmsped0460) values (1, 1, 'OBS X')");
    x("insert into sped0460 (cdempresa, cdsped0460, nmsped0460) values (1, 2, 'OBS Y')");
    x("insert into spedc197ajuste (cdempresa, cdspedc197ajuste, cdtpspedc197ajuste, nuspedc197ajuste, "
      "nmspedc197ajuste, cdsped0460, boicmssubtrib) values (1, 1, 1, 'SP10090718', 'AJUSTE X', 1, 'N')");
    x("insert into spedc197ajuste (cdempresa, cdspedc197ajuste, cdtpspedc197ajuste, nuspedc197ajuste, "
      "nmspedc197ajuste, cdsped0460, boicmssubtrib) values (1, 2, 1, 'SP10090719', 'AJUSTE Y', 2, 'N')");
    x("insert into efd0450 (cdempresa, cdefd0450, nmefd0450) values (1, 5, 'INFORMACAO')");
    p.boitem = true;
    p.boduplicata = true;
  }
  void x(const std::string& sql) { s.confire().execute(sql); }

  // An exit of January 2024; `cols` and `vals` add columns and their values.
  void nota(int cd, int serie, int nu, const std::string& st, const std::string& modelo, const std::string& cliente,
            double total, const std::string& cols = "", const std::string& vals = "") {
    definirDoc(docs.nota(cd),
                  "cdempresa, cdsaida, cdserie, cdtpsaida, nusaida, nustdocumento, nudocfiscalicms, tpentsai, "
                  "dtemissao, dtsaida, cdcliente, nuchavenfe, vltotal, vlproduto, vlservico, vldesconto, vlfrete, "
                  "vlseguro, vloutdespesa, vlpis, vlcofins, vlpissubtrib, vlcofinssubtrib" +
                      cols,
                  "1, " + std::to_string(cd) + ", " + std::to_string(serie) + ", 1, " + std::to_string(nu) + ", '" +
                      st + "', '" + modelo + "', 'S', '" + emissao + "', '" + emissao + "', " + cliente + ", '" +
                      chave(modelo, nu) + "', " + std::to_string(total) + ", " + std::to_string(total) +
                      ", 0, 0, 0, 0, 0, 0, 0, 0, 0" + vals);
  }
  // The key of the supplier's NF-e `nu` of series 1 issued in `aamm`.
  static std::string chaveCompra(int nu, const std::string& aamm = "2401") {
    std::string n = std::to_string(nu);
    return "35" + aamm + "2233344400010555001" + std::string(9 - n.size(), '0') + n + "1123456780";
  }
  static std::string chave(const std::string& modelo, int nu) {
    std::string n = std::to_string(nu);
    return "3524011234567800019" + std::string("5") + modelo + "001" + std::string(9 - n.size(), '0') + n +
           "1123456780";
  }
  // An item of an exit: product, quantity, value, ICMS situation, CFOP, rate, base, ICMS, IPI.
  void item(int cd, int saida, int produto, double qt, double valor, const std::string& st, int cfop, double al,
            double base, double icms, double ipi, const std::string& cols = "", const std::string& vals = "") {
    definirDoc(docs.itemNota(saida),
                  "cdempresa, cditsaida, cdsaida, cdproduto, qtitem, vltotal, vlcontabil, nusticms, cdcfop, alicms, "
                  "vlbaseicms, vlicms, vlbaseipi, alipi, vlipi, nustipi, nustpis, vlbasepis, alpis, vlpis, "
                  "nustcofins, vlbasecofins, alcofins, vlcofins, vlbaseicmssubtrib, vlicmssubtrib, alicmssubtrib" +
                      cols,
                  "1, " + std::to_string(cd) + ", " + std::to_string(saida) + ", " + std::to_string(produto) + ", " +
                      std::to_string(qt) + ", " + std::to_string(valor) + ", " + std::to_string(valor + ipi) +
                      ", '" + st + "', " + std::to_string(cfop) + ", " + std::to_string(al) + ", " +
                      std::to_string(base) + ", " + std::to_string(icms) + ", " +
                      std::to_string(ipi == 0 ? 0 : valor) + ", " + std::to_string(ipi == 0 ? 0 : 5) + ", " +
                      std::to_string(ipi) + ", '50', '01', " + std::to_string(valor) + ", 1.65, " +
                      std::to_string(valor * 0.0165) + ", '01', " + std::to_string(valor) + ", 7.6, " +
                      std::to_string(valor * 0.076) + ", 0, 0, 0" + vals);
  }
  void duplicata(int cd, int saida, const std::string& vencimento, double valor) {
    definirDoc(docs.duplicata(saida), "cdempresa, cdduplicata, cdsaida, cdcliente, dtemissao, dtvencimento, vlduplicata",
                  "1, " + std::to_string(cd) + ", " + std::to_string(saida) + ", 1, '2024-01-15', '" + vencimento +
                      "', " + std::to_string(valor));
  }
  void compra(int cd, int nu, const std::string& chaveNfe, double total, const std::string& modelo = "55",
              const std::string& cols = "", const std::string& vals = "", double servico = 0) {
    definirDoc(docs.compra(cd),
                  "cdempresa, cdentrada, nuentrada, cdfornecedor, cdtpentrada, nudocfiscalicms, nustdocumento, "
                  "nuserie, dtemissao, dtsaida, nuchavenfe, vltotal, vlproduto, vlservico, vldesconto, vlfrete, "
                  "vlseguro, vloutdespesa, vlpis, vlcofins, vlpissubtrib, vlcofinssubtrib" +
                      cols,
                  "1, " + std::to_string(cd) + ", " + std::to_string(nu) + ", 5, 1, '" + modelo + "', '00', '1', '" +
                      emitida + "', '" + entrada + "', " +
                      (chaveNfe.empty() ? std::string("null") : "'" + chaveNfe + "'") + ", " + std::to_string(total) +
                      ", " + std::to_string(servico == 0 ? total : 0) + ", " + std::to_string(servico) +
                      ", 0, 0, 0, 0, 0, 0, 0, 0" + vals);
  }
  // An item of an entry: product, value, situation, rate, ICMS taken, ICMS, IPI taken and IPI situation.
  void itemCompra(int cd, int entrada, int produto, double valor, const std::string& st, double al,
                  const std::string& recupera, double icms, double ipi, const std::string& stipi, int cfop = 1102) {
    definirDoc(docs.itemCompra(entrada),
                  "cdempresa, cditentrada, cdentrada, cdproduto, cddigitado, qtitem, cdcfop, vltotal, vlcontabil, "
                  "nusticms, cdorigem, alicms, borecuperaicms, vlbaseicms, vlicms, vlbaseicmssubtrib, vlicmssubtrib, "
                  "borecuperaipi, vlbaseipi, alipi, vlipi, nustipi",
                  "1, " + std::to_string(cd) + ", " + std::to_string(entrada) + ", " + std::to_string(produto) +
                      ", '" + std::to_string(produto) + "', 5, " + std::to_string(cfop) + ", " +
                      std::to_string(valor) + ", " + std::to_string(valor + ipi) + ", '" + st + "', '0', " +
                      std::to_string(al) + ", '" + recupera + "', " + std::to_string(icms == 0 ? 0 : valor) + ", " +
                      std::to_string(icms) + ", 0, 0, '" + (ipi == 0 ? "N" : "S") + "', " +
                      std::to_string(ipi == 0 ? 0 : valor) + ", " + std::to_string(ipi == 0 ? 0 : 5) + ", " +
                      std::to_string(ipi) + ", '" + stipi + "'");
  }

  // The month: exits and entries as the fixture's cases below name them.
  void mes() {
    // 10: a credit sale in three instalments, its items with per-item adjustments A, B, C, D.
    nota(10, 1, 10, "00", "55", "1", 1000,
         ", vlbaseicms, vlicms, vlipi, vlbaseicmssubtrib, vlicmssubtrib, boicmsajusteitem, vlicmsajuste",
         ", 800, 144, 50, 0, 0, 'S', 25");
    const std::string aj = ", cdspedc197ajuste, vlbaseicmsajuste, alicmsajuste, vlicmsajuste";
    item(1, 10, 10, 2.5, 400, "00", 5102, 18, 400, 72, 20, aj, ", 1, 100, 10, 10");
    item(2, 10, 10, 1, 150, "00", 5102, 18, 100, 18, 10, aj, ", 1, 50, 10, 5");
    item(3, 10, 20, 1.0 / 3, 200, "00", 5102, 18, 150, 27, 10, aj, ", 1, 70, 10, 7");
    item(4, 10, 10, 1, 200, "00", 5102, 18, 150, 27, 10, aj, ", 2, 30, 10, 3");
    duplicata(1, 10, "2024-02-15", 300);
    duplicata(2, 10, "2024-03-15", 300);
    duplicata(3, 10, "2024-04-15", 400);
    docs.gravar();  // the complement rows below name the saved invoice
    x("insert into saidaefd0450 (cdempresa, cdsaidaefd0450, cdsaida, cdefd0450, dscomplemento) values (1, 1, 10, 5, "
      "' PEDIDO 77 ')");
    x("insert into saidac111 (cdempresa, cdsaidac111, cdsaidaefd0450, cdtpc111, nuprocesso) values (1, 1, 1, '1', "
      "'PROC-1')");
    // 11 cancelled, 14 denied.
    nota(11, 1, 11, "02", "55", "1", 100);
    item(5, 11, 10, 1, 100, "00", 5102, 18, 100, 18, 0);
    nota(14, 1, 14, "04", "55", "1", 100);
    item(6, 14, 10, 1, 100, "00", 5102, 18, 100, 18, 0);
    // 12: a sale with ST to a customer of another state (RJ).
    nota(12, 1, 12, "00", "55", "2", 1084, ", vlbaseicms, vlicms, vlipi, vlbaseicmssubtrib, vlicmssubtrib",
         ", 1000, 120, 0, 1200, 84");
    item(7, 12, 20, 1, 1000, "10", 6403, 12, 1000, 120, 0);
    definirDoc(*docs.nota(12).itsaida.items.back(), "vlbaseicmssubtrib, vlicmssubtrib, alicmssubtrib",
                  "1200, 84, 19");
    // 13: one receivable due on issue; freight by the sender.
    nota(13, 1, 13, "00", "55", "1", 1000, ", vlbaseicms, vlicms, vlipi, cdtpfrete", ", 1000, 180, 0, '0'");
    item(8, 13, 10, 4, 1000, "00", 5102, 18, 1000, 180, 0);
    duplicata(4, 13, "2024-01-15", 1000);
    // 15: two receivables, the first due on issue; 16: one due later; the freight a blank.
    nota(15, 1, 15, "00", "55", "1", 300, ", vlbaseicms, vlicms, vlipi, cdtpfrete", ", 300, 54, 0, ' '");
    item(9, 15, 10, 1, 300, "00", 5102, 18, 300, 54, 0);
    duplicata(5, 15, "2024-01-15", 100);
    duplicata(6, 15, "2024-02-15", 200);
    nota(16, 1, 16, "00", "55", "1", 300, ", vlbaseicms, vlicms, vlipi", ", 300, 54, 0");
    item(10, 16, 10, 1, 300, "00", 5102, 18, 300, 54, 0);
    duplicata(7, 16, "2024-02-20", 300);
    // 17: a base reduced by 200 of 500 (situation 20).
    nota(17, 1, 17, "00", "55", "1", 500, ", vlbaseicms, vlicms, vlipi", ", 300, 54, 0");
    item(12, 17, 10, 1, 500, "20", 5102, 18, 300, 54, 0, ", vlbaseicmsntributavel", ", 200");
    // 20: an NFC-e without customer.
    nota(20, 2, 20, "00", "65", "null", 100, ", vlbaseicms, vlicms, vlipi", ", 100, 18, 0");
    item(11, 20, 10, 1, 100, "00", 5102, 18, 100, 18, 0);
    // 500: a purchase whose items take ICMS credit, take none, and carry a
    // one-character situation; its total is the goods and the IPI of its
    // first item.
    compra(100, 500, chaveCompra(500), 725, "55", ", vlproduto, vlipi", ", 700, 25");
    itemCompra(1, 100, 10, 500, "00", 18, "S", 90, 25, "99");
    itemCompra(2, 100, 10, 100, "1", 0, "N", 0, 0, "");
    itemCompra(3, 100, 20, 100, "00", 18, "N", 18, 0, "");
    // 501: another purchase.
    compra(101, 501, chaveCompra(501), 50);
    itemCompra(4, 101, 20, 50, "00", 18, "S", 9, 0, "");
    // 600: a water bill; 601: an electricity bill.
    compra(102, 600, "", 80, "29", ", cdclconsumoagua", ", '01'");
    itemCompra(5, 102, 20, 80, "90", 0, "N", 0, 0, "", 1933);
    compra(103, 601, "", 200, "06", ", cdclconsumoenergia, cdtpligacaoc500, cdgrupotensaoc500", ", '02', 1, '08'",
           200);
    itemCompra(6, 103, 20, 200, "00", 18, "S", 36, 0, "", 1253);
  }

  Linhas gerar() {
    docs.gravar();
    EXPECT_EQ(orvane::fiscal::TLivroFiscal().Gerar(), 202401);
    p.codigo = 202401;
    Linhas linhas;
    TLivroFiscalDigital g(linhas);
    g.Gerar(p);
    mensagens = g.mensagens();
    return linhas;
  }
  bool temMensagem(const std::string& m) const {
    return std::find(mensagens.begin(), mensagens.end(), m) != mensagens.end();
  }

  std::string emissao = "2024-01-15", emitida = "2024-01-08", entrada = "2024-01-10";
  Linhas mensagens;
  orvane::testkit::TestSession s{"efd_blococ"};
  DocumentosFiscais docs{s};
  orvane::fiscal::TParamLivro p;
};

TEST_F(EfdBlocoC, TheGoodsDocumentsOfTheMonth) {
  mes();
  const Linhas l = gerar();
  conferirArquivo(l, 38);
  EXPECT_EQ(registrosC(l, "C001").front(), "|C001|0|");
  // The credit sale: its line, complement, titles, items, totals and adjustments.
  const std::string k10 = chave("55", 10);
  EXPECT_EQ(documentoC(l, "10"),
            (Linhas{"|C100|1|0|11222333000181|55|00|1|10|" + k10 +
                        "|15012024|15012024|1000|1|0||1000|9|0|0|0|800|144|0|0|50|0|0|0|0|",
                    "|C110|5|PEDIDO 77|", "|C111|PROC-1|1|", "|C140|0|00||10|3|1000|", "|C141|1|15022024|300|",
                    "|C141|2|15032024|300|", "|C141|3|15042024|400|",
                    "|C170|1|10||2,5|KG|400||0|000|5102||400|18|72||0|||50||400|5|20|01|400|1,65|||6,6|01|400|7,6|||"
                    "30,4|||",
                    "|C170|2|10||1|KG|150||0|000|5102||100|18|18||0|||50||150|5|10|01|150|1,65|||2,48|01|150|7,6|||"
                    "11,4|||",
                    "|C170|3|10||1|KG|200||0|000|5102||150|18|27||0|||50||200|5|10|01|200|1,65|||3,3|01|200|7,6|||"
                    "15,2|||",
                    "|C170|4|20||0,33333|7|200||0|000|5102||150|18|27||0|||50||200|5|10|01|200|1,65|||3,3|01|200|"
                    "7,6|||15,2|||",
                    "|C190|000|5102|18|1000|800|144|0|0|0|50||", "|C195|1|AJUSTE X|",
                    "|C197|SP10090718|AJUSTE X|10|150|10|15||", "|C197|SP10090718|AJUSTE X|20|70|10|7||",
                    "|C195|2|AJUSTE Y|", "|C197|SP10090719|AJUSTE Y|10|30|10|3||"}));
  // Each C100 by its payment, freight and shape.
  struct Caso {
    const char* numero;
    const char* ind_pgto;
    const char* ind_frt;
  } casos[] = {{"12", "2", "9"}, {"13", "0", "0"}, {"15", "1", "9"}, {"16", "1", "9"}, {"20", "2", "9"}};
  for (const Caso& c : casos) {
    const auto f = camposC(linhaOnde(l, "C100", 8, c.numero));
    ASSERT_EQ(f.size(), 29u) << c.numero;
    EXPECT_EQ(f[12], c.ind_pgto) << c.numero;
    EXPECT_EQ(f[16], c.ind_frt) << c.numero;
  }
  EXPECT_EQ(documentoC(l, "13").size(), 3u) << "a receivable due on issue gives no C140";
  EXPECT_EQ(registrosC(documentoC(l, "15"), "C140"), Linhas{"|C140|0|00||15|1|200|"});
  EXPECT_EQ(linhaOnde(l, "C100", 8, "20"),
            "|C100|1|0||65|00|2|20|" + chave("65", 20) + "|15012024|15012024|100|2|0||100|9|0|0|0|100|18||||||||")
      << "an NFC-e: no participant, the last seven empty";
  // An NFC-e has no item lines, even when the file lists the items of the
  // other documents: the validator refuses C170 under model 65.
  for (const std::string& x : documentoC(l, "20")) EXPECT_NE(x.rfind("|C170|", 0), 0u) << x;
  EXPECT_EQ(linhaOnde(l, "C100", 8, "11"), "|C100|1|0||55|02|1|11|" + chave("55", 11) + "|" + std::string(20, '|'))
      << "cancelled: the short line";
  EXPECT_EQ(documentoC(l, "11").size(), 1u);
  EXPECT_TRUE(linhaOnde(l, "C100", 8, "14").empty()) << "denied in a 2023-on book: left out";
  // The ST sale: the participant by its CPF, the ST in C190 and in the state's E200.
  EXPECT_EQ(camposC(linhaOnde(l, "C100", 8, "12"))[3], "52998224725");
  // No base reduction in a situation without one: the ST is not a reduction.
  EXPECT_EQ(registrosC(documentoC(l, "12"), "C190"), Linhas{"|C190|010|6403|12|1084|1000|120|1200|84|0|0||"});
  EXPECT_EQ(registrosC(documentoC(l, "13"), "C190"), Linhas{"|C190|000|5102|18|1000|1000|180|0|0|0|0||"});
  EXPECT_EQ(registrosC(documentoC(l, "17"), "C190"), Linhas{"|C190|020|5102|18|500|300|54|0|0|200|0||"})
      << "the item's own reduction";
  EXPECT_FALSE(linhaOnde(l, "E200", 2, "RJ").empty());
  // The purchase: the entry line, items by credit, groups by the rate taken.
  const Linhas compra = documentoC(l, "500");
  ASSERT_FALSE(compra.empty());
  EXPECT_EQ(compra.front(),
            "|C100|0|1|22333444000105|55|00|1|500|" + chaveCompra(500) + "|08012024|10012024|725|"
            "2|0||700|9|0|0|0|500|90|0|0|25|0|0|0|0|");
  const Linhas itens = registrosC(compra, "C170");
  ASSERT_EQ(itens.size(), 3u);
  EXPECT_EQ(camposC(itens[0])[19], "49") << "IPI 99 on an entry CFOP";
  EXPECT_EQ(camposC(itens[1])[9], "01") << "situation 1 with origin 0";
  const auto semCredito = camposC(itens[1]);
  EXPECT_EQ(std::vector<std::string>(semCredito.begin() + 12, semCredito.begin() + 18),
            (std::vector<std::string>(6, "0")))
      << "no credit taken: the six ICMS fields are 0";
  EXPECT_EQ(registrosC(compra, "C190"),
            (Linhas{"|C190|000|1102|0|100|0|0|0|0|0|0||", "|C190|000|1102|18|525|500|90|0|0|0|25||",
                    "|C190|01|1102|0|100|0|0|0|0|0|0||"}));
  // The purchases' keys agree with their documents (their faults are the test below's).
  for (const std::string& m : mensagens) EXPECT_EQ(m.find("chave"), std::string::npos) << m;
  // The utility bills, each with its analytic lines.
  const std::string dez(10, '|');
  EXPECT_EQ(documentoC(l, "600"), Linhas{});
  Linhas contas;
  for (const std::string& x : l)
    if (x.rfind("|C5", 0) == 0) contas.push_back(x);
  EXPECT_EQ(contas, (Linhas{"|C500|0|1|22333444000105|29|00|1||01|600|08012024|10012024|80|0|80|0|0|0|0|0|0|0||0|0|||||" +
                                dez + "0|",
                            "|C590|090|1933|0|80|0|0|0|0|0||",
                            "|C500|0|1|22333444000105|06|00|1||02|601|08012024|10012024|200|0|200|0|0|0|200|36|0|0||0|"
                            "0|1|08|||" +
                                dez + "0|",
                            "|C590|000|1253|18|200|200|36|0|0|0||"}));
}

// The key of a purchase NF-e against its document: a key that names another
// series and number, or no key at all, is refused by the validator and keeps
// the file from being written; a key of another state is a warning.
TEST_F(EfdBlocoC, ThePurchaseKeysAgainstTheirDocuments) {
  compra(100, 500, chaveCompra(500), 100);
  itemCompra(1, 100, 10, 100, "00", 18, "S", 18, 0, "");
  docs.gravar();
  ASSERT_EQ(orvane::fiscal::TLivroFiscal().Gerar(), 202401);
  p.codigo = 202401;
  const std::string outra = "35240122333444000105550020000009991123456780";
  const std::string deOutroEstado = "33" + chaveCompra(500).substr(2);
  auto inicio = [](const std::string& k) {
    return "A chave " + k + " da nota de compra 500 não é uma chave válida.\r";
  };
  const struct {
    std::string chave;  // empty: none
    bool bloqueia;
    std::vector<std::string> linhas;  // the lines the key gives in the list
  } casos[] = {
      {outra, true,
       {inicio(outra) + "A série (001) da nota não confere não confere com a série (002)da chave.",
        inicio(outra) + "O número (000000500) da nota não confere com o número (000000999)da chave."}},
      {deOutroEstado, false,
       {inicio(deOutroEstado) + "O código da unidade federativa (35) do emitente não confere com o código da "
                                "unidade federativa (33) da chave."}},
      {"", true, {"Compra 500 não possui o número da chave da NFE."}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.chave);
    x("update entrada set nuchavenfe=" + (c.chave.empty() ? std::string("null") : "'" + c.chave + "'") +
      " where cdentrada=100");
    Linhas l;
    TLivroFiscalDigital g(l);
    s.person.clear();
    bool parou = false;
    try {
      g.Gerar(p);
    } catch (const orvane::core::Abort&) {
      parou = true;
    }
    EXPECT_EQ(parou, c.bloqueia);
    Linhas daChave;
    for (const std::string& m : g.mensagens())
      if (m.find("chave") != std::string::npos) daChave.push_back(m);
    EXPECT_EQ(daChave, c.linhas);
    if (c.bloqueia) {
      EXPECT_EQ(s.person.messages().back().text.rfind("O arquivo não foi gerado: ", 0), 0u);
    } else {
      EXPECT_EQ(registrosC(l, "C100").size(), 1u);
    }
  }
}

// An entry the book holds whose entry date was changed after the book was
// made (a company that does not lock its books) is still reported, with its
// date, and the list says so.
TEST_F(EfdBlocoC, AnEntryOfTheBookDatedAfterItIsStillReported) {
  compra(100, 500, chaveCompra(500), 100);
  itemCompra(1, 100, 10, 100, "00", 18, "S", 18, 0, "");
  docs.gravar();
  ASSERT_EQ(orvane::fiscal::TLivroFiscal().Gerar(), 202401);
  p.codigo = 202401;
  x("update empresa set bolivrofiscal='N' where cdempresa=1");
  x("update entrada set dtsaida='2024-02-02' where cdentrada=100");
  Linhas l;
  TLivroFiscalDigital g(l);
  g.Gerar(p);
  conferirArquivo(l, 38);
  const Linhas doc = documentoC(l, "500");
  ASSERT_FALSE(doc.empty());
  EXPECT_EQ(camposC(doc.front())[10], "02022024");
  EXPECT_EQ(registrosC(doc, "C170").size(), 1u);
  EXPECT_EQ(registrosC(doc, "C190").size(), 1u);
  const auto& m = g.mensagens();
  EXPECT_NE(std::find(m.begin(), m.end(),
                      "A nota 500 está com a data de entrada (02/02/2024) maior do a data do livro fiscal."),
            m.end());
}

// A document-level adjustment gives one C195 and one C197 without item; a document
// whose adjustment is zero writes none, whatever its items carry.
TEST_F(EfdBlocoC, TheAdjustmentOfAWholeDocument) {
  const std::string cols = ", vlbaseicms, vlicms, boicmsajusteitem, cdspedc197ajuste, vlbaseicmsajuste, "
                           "alicmsajuste, vlicmsajuste";
  nota(30, 1, 30, "00", "55", "1", 100, cols, ", 100, 18, 'N', 2, 100, 12, 12");
  item(30, 30, 10, 1, 100, "00", 5102, 18, 100, 18, 0);
  nota(31, 1, 31, "00", "55", "1", 100, cols, ", 100, 18, 'S', null, 0, 0, 0");
  item(31, 31, 10, 1, 100, "00", 5102, 18, 100, 18, 0, ", cdspedc197ajuste, vlbaseicmsajuste, alicmsajuste, "
       "vlicmsajuste", ", 1, 100, 10, 10");
  const Linhas l = gerar();
  conferirArquivo(l, 38);
  EXPECT_EQ(registrosC(documentoC(l, "30"), "C195"), Linhas{"|C195|2|AJUSTE Y|"});
  EXPECT_EQ(registrosC(documentoC(l, "30"), "C197"), Linhas{"|C197|SP10090719|AJUSTE Y||100|12|12||"});
  EXPECT_TRUE(registrosC(documentoC(l, "31"), "C195").empty());
  EXPECT_TRUE(registrosC(documentoC(l, "31"), "C197").empty());

  // An adjustment without its code, or with a code the company's table lacks, would
  // give a C195/C197 without code: the file is not written and the list names the note.
  const struct {
    const char* codigo;
    const char* mensagem;
  } semCodigo[] = {{"null", "Nota fiscal 30 possui valor de ajuste do ICMS sem o código do ajuste."},
                   {"99", "Nota fiscal 30 usa o código de ajuste do ICMS 99, que não está cadastrado."}};
  for (const auto& c : semCodigo) {
    SCOPED_TRACE(c.codigo);
    x(std::string("update saida set cdspedc197ajuste=") + c.codigo + " where cdsaida=30");
    Linhas linhas;
    TLivroFiscalDigital g(linhas);
    s.person.clear();
    EXPECT_THROW(g.Gerar(p), orvane::core::Abort);
    const auto& m = g.mensagens();
    EXPECT_NE(std::find(m.begin(), m.end(), c.mensagem), m.end()) << orvane::core::join(m, "\n");
  }
}

// An item adjustment of no value at the end of its code is not written, and
// above all not below the C195 of the next code.
TEST_F(EfdBlocoC, AnAdjustmentOfNoValueStaysOutOfTheNextCode) {
  nota(32, 1, 32, "00", "55", "1", 300, ", vlbaseicms, vlicms, boicmsajusteitem, vlicmsajuste",
       ", 300, 54, 'S', 10");
  const std::string aj = ", cdspedc197ajuste, vlbaseicmsajuste, alicmsajuste, vlicmsajuste";
  item(32, 32, 10, 1, 100, "00", 5102, 18, 100, 18, 0, aj, ", 1, 100, 10, 10");
  item(33, 32, 20, 1, 100, "00", 5102, 18, 100, 18, 0, aj, ", 1, 0, 0, 0");
  item(34, 32, 10, 1, 100, "00", 5102, 18, 100, 18, 0, aj, ", 2, 100, 10, 10");
  const Linhas l = gerar();
  conferirArquivo(l, 38);
  Linhas ajustes;
  for (const std::string& linha : documentoC(l, "32"))
    if (linha.rfind("|C195|", 0) == 0 || linha.rfind("|C197|", 0) == 0) ajustes.push_back(linha);
  EXPECT_EQ(ajustes, (Linhas{"|C195|1|AJUSTE X|", "|C197|SP10090718|AJUSTE X|10|100|10|10||", "|C195|2|AJUSTE Y|",
                             "|C197|SP10090719|AJUSTE Y|10|100|10|10||"}));
}

// The complement of a producer's note bought (model 04) is declared in 0450
// like that of an NF-e.
TEST_F(EfdBlocoC, TheComplementOfEveryGoodsModelIsDeclared) {
  compra(104, 700, "", 100, "04");
  itemCompra(7, 104, 10, 100, "00", 18, "S", 18, 0, "");
  docs.gravar();
  x("insert into entradaefd0450 (cdempresa, cdentradaefd0450, cdentrada, cdefd0450, dscomplemento) values (1, 1, "
    "104, 5, 'SAFRA 2024')");
  const Linhas l = gerar();
  conferirArquivo(l, 38);
  EXPECT_EQ(registrosC(documentoC(l, "700"), "C110"), Linhas{"|C110|5|SAFRA 2024|"});
  EXPECT_EQ(registrosC(l, "0450"), Linhas{"|0450|5|INFORMACAO|"});
}

// The tax faults of exit items are named, each with its product and note; the items are still written.
TEST_F(EfdBlocoC, TheExitItemsNameTheirTaxFaults) {
  struct Caso {
    int nota;
    const char* st;
    int cfop;
    double aliquota;
    const char* mensagem;
  } casos[] = {
      {30, "60", 5102, 18, "Produto         10 na nota fiscal 30 foi lançado com Situação Tributária do ICMS como 60 e "
                           "destaque de imposto."},
      {31, "10", 6403, 12, "Produto         10 na nota fisal 31 foi lançado com Situação Tributária do ICMS como 10 e "
                           "destaque de imposto."},
      {32, "00", 5102, 0, "Produto         10 na nota fiscal 32 foi lançado com Situação Tributária do ICMS como 00 e "
                          "alíquota de ICMS igual a zero."},
  };
  int cd = 40;
  for (const Caso& c : casos) {
    nota(c.nota, 1, c.nota, "00", "55", "1", 100);
    item(cd++, c.nota, 10, 1, 100, c.st, c.cfop, c.aliquota, c.aliquota == 0 ? 0 : 100, c.aliquota, 0);
  }
  const Linhas l = gerar();
  for (const Caso& c : casos) {
    EXPECT_TRUE(temMensagem(c.mensagem)) << c.mensagem;
    EXPECT_EQ(registrosC(documentoC(l, std::to_string(c.nota)), "C170").size(), 1u) << c.nota;
  }
}

// A supplier's paper note (model 01) of a supplier no other document names:
// its C100 names the supplier, whom 0150 declares like any other.
TEST_F(EfdBlocoC, APaperNoteNamesASupplierThatBlock0Declares) {
  x("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor, rzsocial, tppessoa, nucnpj, cduf, cdmunicipio, "
    "dsendereco, nmbairro) values (1, 7, 'PAPEL', 'PAPEL LTDA', 'J', '44.555.666/0001-81', 35, 3550308, 'RUA P', "
    "'CENTRO')");
  compra(104, 700, "", 100, "01");
  definirDoc(docs.compra(104), "cdfornecedor", "7");
  itemCompra(7, 104, 20, 100, "00", 18, "S", 18, 0, "");
  const Linhas l = gerar();
  const auto c100 = camposC(linhaOnde(l, "C100", 8, "700"));
  ASSERT_EQ(c100.size(), 29u);
  EXPECT_EQ(c100[4] + "|" + c100[3], "01|44555666000181");
  EXPECT_EQ(camposC(linhaOnde(l, "0150", 2, "44555666000181")).size(), 13u) << "the C100's participant declared";
  for (const std::string& p : orvane::testkit::sped::conferirSped(l, orvane::testkit::sped::LeiauteSped::IcmsIpi))
    EXPECT_EQ(p.find("0150 does not declare"), std::string::npos) << p;
}

// The documents a document refers to: after its own complements, the
// complement of code 1000 and one C113 per document (an NFC-e none), each naming the
// participant 0150 declares (the company itself for its own exit that an
// entry's item returns; the supplier of an earlier entry outside the period).
TEST_F(EfdBlocoC, TheDocumentsADocumentRefersTo) {
  mes();
  x("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor, rzsocial, tppessoa, nucnpj, cduf, cdmunicipio, "
    "dsendereco, nmbairro) values (1, 8, 'ANTIGO', 'ANTIGO LTDA', 'J', '55.666.777/0001-81', 35, 3550308, 'RUA Q', "
    "'CENTRO')");
  compra(105, 400, "", 100, "01");
  definirDoc(docs.compra(105), "cdfornecedor, dtemissao, dtsaida", "8, '2023-12-05', '2023-12-06'");
  itemCompra(8, 105, 20, 100, "00", 18, "S", 18, 0, "");
  docs.gravar();
  x("insert into saidareferenciada (cdempresa, cdsaidareferenciada, cdsaida, cdsaidaorigem) values (1, 1, 13, 12)");
  x("insert into saidareferenciada (cdempresa, cdsaidareferenciada, cdsaida, cdentradaorigem) values (1, 2, 16, 100)");
  x("insert into entradareferenciada (cdempresa, cdentradareferenciada, cdentrada, cdentradaorigem) values (1, 1, "
    "101, 105)");
  // An NFC-e's line takes no complement nor reference.
  x("insert into saidareferenciada (cdempresa, cdsaidareferenciada, cdsaida, cdsaidaorigem) values (1, 3, 20, 12)");
  x("update itentrada set cdsaida=10 where cdentrada=100 and cditentrada=1");
  const Linhas l = gerar();
  conferirArquivo(l, 38);
  const std::string fixo = "|C110|1000|DOCUMENTO FISCAL REFERENCIADO|";
  const struct {
    const char* numero;
    Linhas linhas;  // its C110 and C113 lines
  } casos[] = {
      {"13", {fixo, "|C113|1|0|52998224725|55|1||12|15012024|" + chave("55", 12) + "|"}},
      {"16", {fixo, "|C113|0|1|22333444000105|55|1||500|08012024|" + chaveCompra(500) + "|"}},
      {"500", {fixo, "|C113|1|0|12345678000195|55|1||10|15012024|" + chave("55", 10) + "|"}},
      {"501", {fixo, "|C113|0|1|55666777000181|01|1||400|05122023||"}},
      {"10", {"|C110|5|PEDIDO 77|"}},
      {"20", {}},
  };
  for (const auto& c : casos) {
    Linhas r;
    for (const std::string& x : documentoC(l, c.numero))
      if (x.rfind("|C110|", 0) == 0 || x.rfind("|C113|", 0) == 0) r.push_back(x);
    EXPECT_EQ(r, c.linhas) << c.numero;
  }
  EXPECT_FALSE(linhaOnde(l, "0150", 2, "55666777000181").empty());
  EXPECT_FALSE(linhaOnde(l, "0450", 2, "1000").empty());
}

// An NFC-e's reference alone declares no code 1000: no C110 would name it.
TEST_F(EfdBlocoC, AnNfceReferenceAloneDeclaresNoReferenceCode) {
  mes();
  x("insert into saidareferenciada (cdempresa, cdsaidareferenciada, cdsaida, cdsaidaorigem) values (1, 3, 20, 12)");
  const Linhas l = gerar();
  EXPECT_TRUE(linhaOnde(l, "0450", 2, "1000").empty());
  EXPECT_TRUE(registrosC(l, "C113").empty());
}

// Series D invoices: a daily summary per series for a profile other than
// "A", each invoice for profile "A"; their items and units declared once.
class EfdBlocoCSerieD : public EfdBlocoC {
 protected:
  void serieD() {
    x("insert into serie (cdempresa, cdserie, nusequencia, nuserie, nmserie, nudocfiscalicms) values (1, 4, 0, ' 7 ', "
      "'Serie D', '02')");
    x("insert into cliente (cdempresa, cdcliente, rzsocial, tppessoa, cduf, cdmunicipio, dsendereco, nmbairro) "
      "values (1, 3, 'SEM DOCUMENTO', 'F', 35, 3550308, 'RUA G', 'CENTRO')");
    nota(30, 4, 30, "00", "02", "null", 100);
    item(1, 30, 10, 2, 100, "00", 5102, 18, 100, 18, 0);
    nota(31, 4, 31, "02", "02", "null", 60);
    item(2, 31, 20, 1, 60, "00", 5102, 18, 60, 10.8, 0);
    nota(32, 4, 32, "00", "02", "2", 40);
    item(3, 32, 10, 1, 40, "102", 5102, 0, 0, 0, 0);
    nota(33, 4, 33, "00", "02", "3", 20);
    item(4, 33, 20, 1, 20, "00", 5102, 18, 20, 3.6, 0);
  }
  // Every item and unit of the lines of `reg` declared once.
  static void declarados(const Linhas& l, const std::string& reg, std::size_t item, std::size_t unid) {
    std::map<std::string, int> itens, unidades;
    for (const std::string& x : registrosC(l, "0200")) ++itens[camposC(x)[1]];
    for (const std::string& x : registrosC(l, "0190")) ++unidades[camposC(x)[1]];
    for (const std::string& x : registrosC(l, reg)) {
      EXPECT_EQ(itens[camposC(x)[item]], 1) << x;
      EXPECT_EQ(unidades[camposC(x)[unid]], 1) << x;
    }
  }
};

TEST_F(EfdBlocoCSerieD, ADailySummaryPerSeriesOutsideProfileA) {
  x("update empresa set cdind_perfil='B' where cdempresa=1");
  serieD();
  const Linhas l = gerar();
  conferirArquivo(l, 38);
  Linhas c3;
  for (const std::string& x : l)
    if (x.rfind("|C3", 0) == 0) c3.push_back(x);
  // The cancelled invoice 31 is in the range and in C310, not in the values: its ICMS
  // is no debit of the period.
  EXPECT_EQ(c3, (Linhas{"|C300|02|7||30|33|15012024|160|0|0||", "|C310|31|", "|C320|000|5102|18|120|120|21,6|0||",
                        "|C321|10|2|KG|100||100|18|1,65|7,6|", "|C321|20|1|7|20||20|3,6|0,33|1,52|",
                        "|C320|102|5102|0|40|0|0|0||", "|C321|10|1|KG|40||0|0|0,66|3,04|"}));
  declarados(l, "C321", 1, 3);
}

// A day's summary: an item keeps to the C321 of its own origin; a group without its
// situation has no items and is named with its day.
TEST_F(EfdBlocoCSerieD, TheDailySummaryByOriginAndAGroupWithoutItsSituation) {
  x("update empresa set cdind_perfil='B' where cdempresa=1");
  x("insert into serie (cdempresa, cdserie, nusequencia, nuserie, nmserie, nudocfiscalicms) values (1, 4, 0, '7', "
    "'Serie D', '02')");
  x("update produto set cdorigem='1' where cdproduto=20");
  nota(30, 4, 30, "00", "02", "null", 150);
  item(1, 30, 10, 1, 100, "00", 5102, 18, 100, 18, 0);
  item(2, 30, 20, 1, 50, "00", 5102, 18, 50, 9, 0);
  emissao = "2024-01-17";
  nota(32, 4, 32, "00", "02", "null", 30);
  item(5, 32, 10, 1, 30, "", 5102, 0, 0, 0, 0);
  const Linhas l = gerar();
  Linhas c3;
  for (const std::string& x : l)
    if (x.rfind("|C32", 0) == 0) c3.push_back(x);
  EXPECT_EQ(c3, (Linhas{"|C320|000|5102|18|100|100|18|0||", "|C321|10|1|KG|100||100|18|1,65|7,6|",
                        "|C320|100|5102|18|50|50|9|0||", "|C321|20|1|7|50||50|9|0,83|3,8|",
                        "|C320|0|5102|0|30|0|0|0||"}));
  EXPECT_TRUE(temMensagem("Situação tributária do ICMS não preenchida para Nota Fiscal modelo 02 da data 17/01/2024."));
}

TEST_F(EfdBlocoCSerieD, EachInvoiceInProfileA) {
  serieD();
  const Linhas l = gerar();
  conferirArquivo(l, 38);
  Linhas c3;
  for (const std::string& x : l)
    if (x.rfind("|C3", 0) == 0) c3.push_back(x);
  EXPECT_EQ(c3, (Linhas{"|C350|D||30|15012024||100|100|0|0|0||", "|C370|1|10|2|KG|100||",
                        "|C390|000|5102|18|100|100|18|0||",
                        "|C350|D||32|15012024|52998224725|40|40|0|0|0||",
                        "|C370|1|10|1|KG|40||", "|C390|102|5102|0|40|0|0|0||",
                        "|C350|D||33|15012024||20|20|0|0|0||", "|C370|1|20|1|7|20||",
                        "|C390|000|5102|18|20|20|3,6|0||"}))
      << "the consumer without record has an empty CNPJ_CPF; the cancelled invoice 31 has no C350";
  declarados(l, "C370", 2, 4);
  EXPECT_TRUE(temMensagem("O cliente da nota série D 33 está sem CNPJ e CPF: o campo CNPJ_CPF vai vazio no "
                          "registro C350."));
  EXPECT_EQ(std::count_if(mensagens.begin(), mensagens.end(),
                          [](const std::string& m) { return m.find("série D") != std::string::npos; }),
            1);
}

// A fiscal printer with three days of coupons, two of them with their
// reduction Z (60M) and partial totalizers (60A).
class EfdBlocoCEcf : public EfdBlocoC {
 protected:
  void ecf() {
    x("insert into serie (cdempresa, cdserie, nusequencia, nuserie, nmserie, nudocfiscalicms) values (1, 5, 0, '1', "
      "'ECF', '2D')");
    x("insert into modelo (cdempresa, cdmodelo, nmmodelo) values (1, 1, 'ECF-IF')");
    x("insert into tpsaida (cdempresa, cdtpsaida, nmtpsaida, tpentsai, boiss, cdserie, cdmodelo, nuserie, nucaixa) "
      "values (1, 2, 'CUPOM', 'S', 'N', 5, 1, 'BE0123', 1)");
    auto cupom = [this](int cd, const std::string& st, int dia, double total) {
      emissao = "2024-01-" + std::to_string(dia);
      nota(cd, 5, cd, st, "2D", "null", total);
      docs.nota(cd).cdtpsaida = 2;
    };
    cupom(40, "00", 15, 110);
    item(1, 40, 10, 1, 30, "60", 5405, 0, 0, 0, 0);
    item(2, 40, 20, 1, 20, "40", 5102, 0, 0, 0, 0);
    item(3, 40, 10, 1, 60, "00", 5102, 18, 60, 10.8, 0);
    cupom(41, "00", 15, 39.5);
    item(4, 41, 20, 1, 39.5, "00", 5102, 18, 39.5, 7.11, 0);
    cupom(42, "02", 15, 5);
    item(5, 42, 10, 1, 5, "00", 5102, 18, 5, 0.9, 0);
    cupom(43, "00", 16, 98.9);
    item(6, 43, 10, 2, 98.9, "00", 5102, 18, 98.9, 17.8, 0);
    cupom(44, "00", 17, 10);
    item(7, 44, 10, 1, 10, "00", 5102, 18, 10, 1.8, 0);
    x("insert into reg60m (cdempresa, nuserie, dtemissao, nucro, nureducaoz, coofinal, vlequipamento, vlbruta) "
      "values (1, 'BE0123', '2024-01-15', '1', '120', '500', 123456.78, 155)");
    x("insert into reg60m (cdempresa, nuserie, dtemissao, nucro, nureducaoz, coofinal, vlequipamento, vlbruta) "
      "values (1, 'BE0123', '2024-01-16', '1', '121', '510', 123566.78, 110)");
    // Inserted out of their order in the file.
    for (const auto& [dia, st, v] : {std::tuple{15, "CANC", 5.0}, {15, "1800", 100.0}, {15, "I", 20.0},
                                     {15, "F", 30.0}, {16, "1700", 10.0}, {16, "1800", 100.0}, {16, "X", 0.0}})
      x("insert into reg60a (cdempresa, nuserie, dtemissao, staliquota, vltotalparcial) values (1, 'BE0123', "
        "'2024-01-" + std::to_string(dia) + "', '" + st + "', " + std::to_string(v) + ")");
  }
  Linhas c4(const Linhas& l) {
    Linhas r;
    for (const std::string& x : l)
      if (x.rfind("|C4", 0) == 0) r.push_back(x);
    return r;
  }
};

TEST_F(EfdBlocoCEcf, TheDaysOfAPrinterOutsideProfileA) {
  x("update empresa set cdind_perfil='B' where cdempresa=1");
  ecf();
  const Linhas l = gerar();
  conferirArquivo(l, 38);
  EXPECT_EQ(c4(l), (Linhas{"|C400|2D|ECF-IF|BE0123|1|", "|C405|15012024|1|120|500|123456,78|155|",
                           "|C420|F1|30|||", "|C425|10|1|KG|30|||", "|C420|I2|20|||", "|C425|20|1|7|20|||",
                           "|C420|03T1800|100|3||", "|C425|10|1|KG|60|||", "|C425|20|1|7|39,5|||",
                           "|C420|CAN-T|5|||", "|C490|000|5102|18|99,5|99,5|17,91||", "|C490|040|5102|0|20|0|0||",
                           "|C490|060|5405|0|30|0|0||", "|C405|16012024|1|121|510|123566,78|110|",
                           "|C420||0|1||", "|C420|02T1800|100|2||", "|C425|10|2|KG|98,9|||",
                           "|C420|03T1700|10|3||", "|C490|000|5102|18|98,9|98,9|17,8||"}))
      << "every rate has its totalizer; a status that is no rate has none, and is named";
  EXPECT_TRUE(temMensagem("Há uma diferença entre o valor do registro 60A (100,00) e a soma do valor dos produtos "
                          "(98,90) para a alíquota 1800 no dia 16/01/2024."));
  EXPECT_TRUE(temMensagem("Há uma diferença entre o valor do registro 60A (10,00) e a soma do valor dos produtos "
                          "(0,00) para a alíquota 1700 no dia 16/01/2024."));
  EXPECT_EQ(std::count_if(mensagens.begin(), mensagens.end(),
                          [](const std::string& m) { return m.rfind("Há uma diferença", 0) == 0; }),
            2)
      << "99,50 against 100,00 is within the tolerance";
  EXPECT_TRUE(temMensagem("Alíquota X desconhecida no sistema."));
  EXPECT_TRUE(temMensagem("Existem cupom emitido para o dia 17/01/2024 mas não existe registro 60M. Insira o "
                          "registro 60M que está faltando no livro fiscal."));
  std::map<std::string, int> itens;
  for (const std::string& x : registrosC(l, "0200")) ++itens[camposC(x)[1]];
  EXPECT_EQ(itens, (std::map<std::string, int>{{"10", 1}, {"20", 1}}));
}

TEST_F(EfdBlocoCEcf, TheCouponsAndTheirItemsInProfileA) {
  ecf();
  const Linhas l = gerar();
  conferirArquivo(l, 38);
  EXPECT_TRUE(registrosC(l, "C425").empty());
  EXPECT_EQ(registrosC(l, "C420").size(), 7u);
  Linhas dia15;
  for (const std::string& x : c4(l))
    if (x.rfind("|C46", 0) == 0 || x.rfind("|C47", 0) == 0) dia15.push_back(x);
  EXPECT_EQ(dia15, (Linhas{"|C460|2D|00|40|15012024|110|0|0|||", "|C470|10|1||KG|30|060|5405|0|0,5|2,28|",
                           "|C470|20|1||7|20|040|5102|0|0,33|1,52|", "|C470|10|1||KG|60|000|5102|18|0,99|4,56|",
                           "|C460|2D|00|41|15012024|39,5|0|0|||", "|C470|20|1||7|39,5|000|5102|18|0,65|3|",
                           "|C460|2D|00|43|16012024|98,9|0|0|||", "|C470|10|2||KG|98,9|000|5102|18|1,63|7,52|"}))
      << "the cancelled coupon is left out; the PIS and COFINS of four decimals written with the layout's two";
}

// A non-incidence totalizer of the printer (60A "N") is N and its order, with
// the day's untaxed items of situation 41 under it.
TEST_F(EfdBlocoCEcf, ANonIncidenceTotalizerHasItsCodeAndItsItems) {
  x("update empresa set cdind_perfil='B' where cdempresa=1");
  ecf();
  emissao = "2024-01-16";
  nota(45, 5, 45, "00", "2D", "null", 7);
  docs.nota(45).cdtpsaida = 2;
  item(8, 45, 20, 1, 7, "41", 5102, 0, 0, 0, 0);
  x("insert into reg60a (cdempresa, nuserie, dtemissao, staliquota, vltotalparcial) values (1, 'BE0123', "
    "'2024-01-16', 'N', 7)");
  const Linhas l = gerar();
  const Linhas c = c4(l);
  const auto n1 = std::find(c.begin(), c.end(), "|C420|N1|7|||");
  ASSERT_NE(n1, c.end()) << "the first totalizer of its day, no NR_TOT";
  ASSERT_NE(n1 + 1, c.end());
  EXPECT_EQ(*(n1 + 1), "|C425|20|1|7|7|||");
  EXPECT_FALSE(temMensagem("Alíquota N desconhecida no sistema."));
}

// A product without origin still gives its C490, and the day is named.
TEST_F(EfdBlocoCEcf, AnItemWithoutOriginIsReportedWithItsDay) {
  ecf();
  x("update produto set cdorigem=null where cdproduto=20");
  const Linhas l = gerar();
  EXPECT_TRUE(temMensagem("Código de Oridem não está preenchido na data 15/01/2024 para o cupom fiscal."));
  EXPECT_FALSE(registrosC(l, "C490").empty());
}

// From 2022 an electronic energy bill (model 66) without its key is named and
// the file is not written; a paper bill (06) without one is not named.
TEST_F(EfdBlocoC, AnElectronicEnergyBillWithoutItsKeyStopsTheFile) {
  compra(2, 701, "", 50, "66", ", cdclconsumoenergia", ", '02'", 50);
  itemCompra(2, 2, 20, 50, "00", 18, "S", 9, 0, "", 1253);
  compra(3, 702, "", 30, "06", ", cdclconsumoenergia", ", '02'", 30);
  itemCompra(3, 3, 20, 30, "00", 18, "S", 5.4, 0, "", 1253);
  docs.gravar();
  p.codigo = orvane::fiscal::TLivroFiscal().Gerar();
  Linhas l;
  TLivroFiscalDigital g(l);
  EXPECT_THROW(g.Gerar(p), orvane::core::Abort);
  const auto& m = g.mensagens();
  EXPECT_EQ(std::count_if(m.begin(), m.end(), [](const std::string& x) { return x.find("sem a chave eletrônica") !=
                                                                                   std::string::npos; }),
            1);
  EXPECT_NE(std::find(m.begin(), m.end(), "A nota de compra 701 do documento fiscal 66 está sem a chave eletrônica."),
            m.end());
}

// The same small month in books of different dates: the layout of C170 and
// C500 by the year, the denied invoice by the start, the payment indicator
// without titles and the key of an entry without one.
struct CasoAno {
  int ano, mes;
  const char* entrada;  // the purchase's entry date
  std::size_t c170, c500;
  bool denegada;     // the denied invoice gives a short C100
  const char* pgto;  // IND_PGTO of an invoice without titles
  bool semchave;     // the purchase without key is reported
};

class EfdBlocoCAno : public EfdBlocoC, public ::testing::WithParamInterface<CasoAno> {};

TEST_P(EfdBlocoCAno, TheLinesFollowTheBookDate) {
  const CasoAno& c = GetParam();
  auto data = [&c](int dia) {
    char b[16];
    std::snprintf(b, sizeof b, "%04d-%02d-%02d", c.ano, c.mes, dia);
    return std::string(b);
  };
  x("update empresa set dtiniciolivro='" + data(1) + "' where cdempresa=1");
  s.fixedNow = orvane::core::DateTime::fromCivil(c.mes == 12 ? c.ano + 1 : c.ano, c.mes == 12 ? 1 : c.mes + 1, 10);
  emissao = data(15);
  emitida = entrada = c.entrada;
  nota(1, 1, 1, "00", "55", "1", 100, ", vlbaseicms, vlicms, vlipi", ", 100, 18, 0");
  item(1, 1, 10, 1, 100, "00", 5102, 18, 100, 18, 0);
  nota(2, 1, 2, "04", "55", "1", 100);
  item(2, 2, 10, 1, 100, "00", 5102, 18, 100, 18, 0);
  char aamm[8];
  std::snprintf(aamm, sizeof aamm, "%02d%02d", c.ano % 100, c.mes);
  compra(1, 700, chaveCompra(700, aamm), 100);
  itemCompra(1, 1, 10, 100, "00", 18, "S", 18, 0, "");
  compra(2, 701, "", 50, "06", ", cdclconsumoenergia", ", '02'", 50);
  itemCompra(2, 2, 20, 50, "00", 18, "S", 9, 0, "", 1253);
  docs.gravar();
  const std::int32_t livro = orvane::fiscal::TLivroFiscal().Gerar();
  ASSERT_EQ(livro, c.ano * 100 + c.mes);
  p.codigo = livro;
  Linhas l;
  TLivroFiscalDigital g(l);
  g.Gerar(p);
  mensagens = g.mensagens();
  conferirArquivo(l, static_cast<int>(c.c170));
  const std::string nome = std::to_string(c.ano) + "-" + std::to_string(c.mes);
  EXPECT_EQ(registrosC(l, "C170").size(), 2u) << nome;
  ASSERT_EQ(registrosC(l, "C500").size(), 1u) << nome;
  EXPECT_EQ(camposC(registrosC(l, "C500").front()).size(), c.c500) << nome;
  const std::string negada = linhaOnde(l, "C100", 8, "2");
  EXPECT_EQ(!negada.empty(), c.denegada) << nome;
  if (!negada.empty()) {
    EXPECT_EQ(camposC(negada).size(), 29u);
  }
  EXPECT_EQ(camposC(linhaOnde(l, "C100", 8, "1"))[12], c.pgto) << nome;
  EXPECT_FALSE(temMensagem("Compra 700 não possui o número da chave da NFE.")) << nome;
  // The purchase without its key: from the date the key is required, the
  // list says so and the file is not written.
  x("update entrada set nuchavenfe=null where cdentrada=1");
  Linhas sem;
  TLivroFiscalDigital g2(sem);
  bool parou = false;
  try {
    g2.Gerar(p);
  } catch (const orvane::core::Abort&) {
    parou = true;
  }
  const auto& m2 = g2.mensagens();
  EXPECT_EQ(std::find(m2.begin(), m2.end(), "Compra 700 não possui o número da chave da NFE.") != m2.end(),
            c.semchave)
      << nome;
  EXPECT_EQ(parou, c.semchave) << nome;
}

INSTANTIATE_TEST_SUITE_P(Datas, EfdBlocoCAno,
                         ::testing::Values(CasoAno{2012, 3, "2012-03-31", 37, 27, true, "9", false},
                                           CasoAno{2012, 4, "2012-04-01", 37, 27, true, "9", true},
                                           CasoAno{2012, 6, "2012-06-04", 37, 27, true, "9", true},
                                           CasoAno{2012, 7, "2012-07-02", 37, 27, true, "2", true},
                                           CasoAno{2018, 12, "2018-12-03", 37, 27, true, "2", true},
                                           CasoAno{2019, 1, "2019-01-03", 38, 27, true, "2", true},
                                           CasoAno{2021, 12, "2021-12-03", 38, 33, true, "2", true},
                                           CasoAno{2022, 12, "2022-12-03", 38, 40, true, "2", true},
                                           CasoAno{2023, 1, "2023-01-03", 38, 40, false, "2", true}));

}  // namespace
