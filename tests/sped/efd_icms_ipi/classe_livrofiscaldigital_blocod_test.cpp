// Block D of a book built by the monthly book generator: a freight receipt
// with its adjustments, the company's CT-e issued (one cancelled) and of entry,
// a telecom bill with two CFOPs and an electronic communication invoice; the
// empty block, the municipality fields by the book's start and the Simples
// Nacional CFOP without situation.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <utility>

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

using LinhasD = std::vector<std::string>;

// Matching is on the text right after the leading pipe, so "D" collects the whole block while
// "D100|", with its closing pipe, takes that register alone. The order of the file is kept, which
// the expected lists rely on.
LinhasD registrosD(const LinhasD& l, const std::string& prefixo) {
  LinhasD r;
  for (const std::string& x : l)
    if (x.rfind("|" + prefixo, 0) == 0) r.push_back(x);
  return r;
}

// A line both starts and ends with a pipe, so the split yields an empty piece at either end.
// Dropping the two puts REG at index 0: "|D001|0|" becomes {"D001", "0"}. A line without any pipe
// would break the iterator range.
std::vector<std::string> camposD(const std::string& linha) {
  auto f = orvane::core::split(linha, '|');
  return std::vector<std::string>(f.begin() + 1, f.end() - 1);
}

// Builds a 44-digit key: 20 fixed digits, the two of the model, series 001, the number padded to
// nine and ten closing digits. Number 700 becomes 000000700. A number longer than nine digits
// would wrap the padding size, so keep to nine.
std::string chaveD(const std::string& modelo, int nu) {
  std::string n = std::to_string(nu);
  return "35240122333444000105" + modelo + "001" + std::string(9 - n.size(), '0') + n + "1123456780";
}

// Fixture for one book month. Receipts are described in docs and saved by gerar() or by an
// explicit docs.gravar(), while the CT-e go straight into their table as rows. A test picks the
// month with livroDe() first, then adds documents, then generates.
class EfdBlocoD : public ::testing::Test {
 protected:
  void SetUp() override {
    // What the book asks of the invoices, purchases and products, as the program installs it.
    orvane::app::registerFiscalBookDocuments();
    // The company row fixes what the file reads about its owner. The start date given here is
    // replaced by livroDe(), so a test for another month needs no other change to this row.
    x("update empresa set rzsocial='ORVANE TRANSPORTES LTDA', nmempresa='Orvane', nucnpj='12.345.678/0001-95', "
      "cduf=35, cdmunicipio=3550308, nuinscest='110.042.490.114', cdind_perfil='A', cdind_ativ='0', nucrc='1SP123', "
      "cdfornecedor=900, nudiavencimentoicms='10', boblocok='N', boblocok230='N', bosped1400='N', "
      "bosubstituto='N', cdreceitaicms='046-2', nucep='01001-000', dsendereco='RUA A', dsnumero='1', "
      "nmbairro='CENTRO', email='a@orvane.com', bogerarspedpordata='N', dtiniciolivro='2024-01-01', "
      "bolivrofiscal='S', bolivroignorarerro='S', vlsaldocredor=0, vlsaldocredoripi=0 where cdempresa=1");
    x("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor, rzsocial, nucpf, email, cdmunicipio, cduf, "
      "dsendereco, nmbairro) values (1, 900, 'CONTABIL X', 'CONTABIL X', '123.456.789-09', 'c@x.com', 3550308, 35, "
      "'RUA B', 'CENTRO')");
    // Supplier 5 issues the receipts of receb(). Its CNPJ without punctuation, 22333444000105, is
    // the participant code expected in D100, D500 and D700.
    x("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor, rzsocial, tppessoa, nucnpj, cduf, cdmunicipio, "
      "dsendereco, nmbairro) values (1, 5, 'TRANSPORTADORA', 'TRANSPORTADORA SA', 'J', '22.333.444/0001-05', 35, "
      "3550308, 'RUA E', 'CENTRO')");
    // The recipient of the rows made by cte(). It has a CPF instead of a CNPJ, so the participant
    // code in the expected lines is 52998224725.
    x("insert into cliente (cdempresa, cdcliente, rzsocial, tppessoa, nucpf, cduf, cdmunicipio, dsendereco, nmbairro) "
      "values (1, 2, 'CLIENTE RIO', 'F', '529.982.247-25', 33, 3304557, 'RUA D', 'LAPA')");
    // The series is stored with blanks around it on purpose: the D100 lines must show it as 5.
    x("insert into serie (cdempresa, cdserie, nusequencia, nuserie, nmserie, nudocfiscalicms) values (1, 3, 0, ' 5 ', "
      "'CTe', '57')");
    x("insert into tpentrada (cdempresa, cdtpentrada, nmtpentrada) values (1, 1, 'COMPRA')");
    x("update or insert into tpfrete (cdtpfrete, nmtpfrete, bocte) values ('1', 'DESTINATARIO', 'S') matching "
      "(cdtpfrete)");
    x("update or insert into unidade (cdempresa, cdunidade, nmunidade, dsunidade) values (1, 1, 'UN', 'Unidade') "
      "matching (cdempresa, cdunidade)");
    x("update or insert into tpproduto (cdempresa, cdtpproduto, nmtpproduto, boestoque, boservico) values (1, 1, "
      "'MERCADORIA', 'S', 'N') matching (cdempresa, cdtpproduto)");
    for (int cd : {10, 20})
      x("insert into produto (cdempresa, cdproduto, nmproduto, boativar, cdtpproduto, cdunidade, cdtpitem, "
        "nuclfiscal, cdorigem) values (1, " +
        std::to_string(cd) + ", 'PRODUTO " + std::to_string(cd) + "', 'S', 1, 1, '00', '73181500', '0')");
    // This CFOP carries situation 00, which a CT-e of situation "SS" needs to get its 000 in D190.
    // CFOP 5354 below has none and serves the test in which the file stops.
    x("update or insert into cfop (cdcfop, nusticms) values (5353, '00') matching (cdcfop)");
    x("update or insert into cfop (cdcfop, nusticms) values (5354, null) matching (cdcfop)");
    x("insert into sped0460 (cdempresa, cdsped0460, nmsped0460) values (1, 1, 'OBS X')");
    // D195 and D197 are expected with this adjustment's own name, AJUSTE X, and not with the text
    // OBS X of the observation it points to.
    x("insert into spedc197ajuste (cdempresa, cdspedc197ajuste, cdtpspedc197ajuste, nuspedc197ajuste, "
      "nmspedc197ajuste, cdsped0460, boicmssubtrib) values (1, 1, 1, 'SP10090718', 'AJUSTE X', 1, 'N')");
  }
  void x(const std::string& sql) { s.confire().execute(sql); }

  // A receipt entered on the 10th; `cols`/`vals` add columns.
  void receb(int cd, int nu, const std::string& modelo, double total, const std::string& cols = "",
             const std::string& vals = "") {
    // The column and value lists are matched by position. Extra ones in cols and vals must
    // therefore both begin with a comma and keep the same order and number. Emission falls on day
    // 8 and entry on day 10, seen in D100 as 08012024 and 10012024.
    definirDoc(docs.compra(cd),
                  "cdempresa, cdentrada, nuentrada, cdfornecedor, cdtpentrada, nudocfiscalicms, nustdocumento, "
                  "nuserie, dtemissao, dtsaida, vltotal, vlproduto, vlservico, vldesconto, vlfrete, vlseguro, "
                  "vloutdespesa, vlpis, vlcofins, vlpissubtrib, vlcofinssubtrib" +
                      cols,
                  "1, " + std::to_string(cd) + ", " + std::to_string(nu) + ", 5, 1, '" + modelo + "', '00', '1', '" +
                      dia(8) + "', '" + dia(10) + "', " + std::to_string(total) + ", " + std::to_string(total) +
                      ", 0, 0, 0, 0, 0, 0, 0, 0, 0" + vals);
  }
  // An item of a receipt: product, value, situation, CFOP, rate, ICMS taken, ICMS.
  void itemReceb(int cd, int entrada, int produto, double valor, const std::string& st, int cfop, double al,
                 const std::string& recupera, double icms, const std::string& cols = "", const std::string& vals = "") {
    // The tax base follows the ICMS: an item with ICMS 0 gets base 0, otherwise the base is the
    // full value. The ICMS amount is not computed from the rate, so the caller must pass a
    // matching pair, such as 300 at 12 with 36.
    definirDoc(docs.itemCompra(entrada),
                  "cdempresa, cditentrada, cdentrada, cdproduto, cddigitado, qtitem, cdcfop, vltotal, vlcontabil, "
                  "nusticms, cdorigem, alicms, borecuperaicms, vlbaseicms, vlicms, vlbaseicmssubtrib, "
                  "vlicmssubtrib, borecuperaipi, vlipi" +
                      cols,
                  "1, " + std::to_string(cd) + ", " + std::to_string(entrada) + ", " + std::to_string(produto) +
                      ", '" + std::to_string(produto) + "', 1, " + std::to_string(cfop) + ", " +
                      std::to_string(valor) + ", " + std::to_string(valor) + ", '" + st + "', '0', " +
                      std::to_string(al) + ", '" + recupera + "', " + std::to_string(icms == 0 ? 0 : valor) + ", " +
                      std::to_string(icms) + ", 0, 0, 'N', 0" + vals);
  }
  // A CT-e of the company: number, situation, CFOP, taker kind, purpose, ICMS situation, value, ICMS rate.
  // The CT-e stay rows here: their cases (a taker kind of none, Simples
  // Nacional situations, a CT-e without key, a referenced substitute) are
  // the writer's edges rather than what the CT-e form saves
  // (tests/sped/documentos_fiscais.h saves those through the form).
  void cte(int cd, int nu, const std::string& st, int cfop, int tomador, const std::string& finalidade,
           const std::string& cst, double valor, double al, int d, const std::string& chave) {
    // Here the tax is derived from the rate: 1000 at 12 gives 120. With rate 0 the tax is 0 and
    // the base is written as 0 too.
    const double icms = valor * al / 100;
    // An empty purpose or key is stored as SQL null, which is how tests create the incomplete
    // CT-e. The referenced key of number 99 goes into all these rows, yet of the CT-e in mes()
    // just the one of purpose 3 is expected to show it in D100.
    x("insert into cte (cdempresa, cdcte, nucte, cdserie, nudocfiscalicms, nustdocumento, cdcfop, cdctetptomador, "
      "cddestinatario, cdctefinalidadeemissao, nuchavenfereferenciado, nusticms, vlservico, vlbaseicms, vlicms, "
      "alicms, cdtpfrete, dtemissao, nuchavenfe, cdmunicipioinicio, cdmunicipiotermino) values (1, " +
      std::to_string(cd) + ", " + std::to_string(nu) + ", 3, '57', '" + st + "', " + std::to_string(cfop) + ", " +
      std::to_string(tomador) + ", 2, " + (finalidade.empty() ? std::string("null") : "'" + finalidade + "'") +
      ", '" + chaveD("57", 99) + "', '" + cst + "', " + std::to_string(valor) + ", " +
      std::to_string(al == 0 ? 0 : valor) + ", " + std::to_string(icms) + ", " + std::to_string(al) + ", '0', '" +
      dia(d) + "', " + (chave.empty() ? std::string("null") : "'" + chave + "'") + ", 3550308, 3106200)");
  }

  // The month of the transport and communication documents.
  void mes() {
    // 700: a CT-e received, two items of one adjustment code.
    receb(200, 700, "57", 500,
          ", nuchavenfe, cdtpctebpe, cdtpfrete, cdcfop, cdmunicipioinicio, cdmunicipiotermino, boicmsajusteitem, "
          "vlicmsajuste",
          ", '" + chaveD("57", 700) + "', '0', '1', 1353, 3550308, 3304557, 'S', 15");
    // The two items share adjustment 1, so one D195 is expected with two D197 below it, one per
    // product. Their adjustment values, 10 and 5, add up to the 15 given in the receipt's header.
    const std::string aj = ", cdspedc197ajuste, vlbaseicmsajuste, alicmsajuste, vlicmsajuste";
    // 300 and 200 at 12 give ICMS 36 and 24. Both items have the same situation, CFOP and rate, so
    // they meet in a single D190 of value 500 and ICMS 60.
    itemReceb(1, 200, 10, 300, "00", 1353, 12, "S", 36, aj, ", 1, 100, 10, 10");
    itemReceb(2, 200, 20, 200, "00", 1353, 12, "S", 24, aj, ", 1, 50, 10, 5");
    // 30: issued to the recipient, a substitute of a referenced CT-e, Simples
    // Nacional; 31: cancelled; 32: of entry, to the recipient.
    cte(1, 30, "00", 5353, 4, "3", "SS", 1000, 12, 20, chaveD("57", 30));
    // Cancelled, so its D100 keeps the identification and the key but has no participant, dates or
    // values, and no D190 follows it.
    cte(2, 31, "02", 5353, 4, "1", "00", 400, 12, 21, chaveD("57", 31));
    // CFOP 1353 makes this CT-e an entry, indicator 0, though the company issued it. At rate 0 its
    // value of 200 moves to the untaxed field of D100, and situation 80 becomes 090 in D190.
    cte(3, 32, "00", 1353, 4, "1", "80", 200, 0, 25, chaveD("57", 32));
    // 800: a telecom bill of two CFOPs.
    receb(201, 800, "22", 300, ", cdcfop", ", 1303");
    // The two items differ in CFOP, situation and rate, so the bill needs two D590 lines: 200 with
    // ICMS 50, and 100 without tax or credit.
    itemReceb(3, 201, 10, 200, "00", 1303, 25, "S", 50);
    itemReceb(4, 201, 20, 100, "90", 1304, 0, "N", 0);
    // 900: an electronic communication invoice.
    receb(202, 900, "62", 150, ", nuchavenfe, cdcfop", ", '" + chaveD("62", 900) + "', 1303");
    // 150 at 25 gives 37.5, chosen so that the file has to print a decimal comma: 37,5 in D700 and
    // D730.
    itemReceb(5, 202, 10, 150, "00", 1303, 25, "S", 37.5);
  }

  // Saves the receipts, makes the book and then writes the digital file from it, in that order,
  // since each step reads what the one before stored. An exception from the last step leaves
  // mensagens unfilled, so a test that needs the messages of a failed run builds its own
  // generator.
  LinhasD gerar() {
    docs.gravar();
    const std::int32_t livro = orvane::fiscal::TLivroFiscal().Gerar();
    // The book's code is its year and month in one number: 2024 * 100 + 1 is 202401.
    EXPECT_EQ(livro, ano * 100 + mesLivro);
    p.codigo = livro;
    LinhasD linhas;
    TLivroFiscalDigital g(linhas);
    g.Gerar(p);
    mensagens = g.mensagens();
    // The layout check returns a list of problems, so an empty list is a pass. Being here, it
    // covers the tests that go through gerar() without their having to ask for it.
    EXPECT_EQ(orvane::testkit::sped::conferirSped(linhas, orvane::testkit::sped::LeiauteSped::IcmsIpi),
              std::vector<std::string>{});
    return linhas;
  }
  // Gives a day of the book's month as ISO text, with zero padding. It reads ano and mesLivro at
  // the moment of the call, so livroDe() has to come before any document is added.
  std::string dia(int d) const {
    char b[16];
    std::snprintf(b, sizeof b, "%04d-%02d-%02d", ano, mesLivro, d);
    return b;
  }
  void livroDe(int a, int m) {
    ano = a;
    mesLivro = m;
    x("update empresa set dtiniciolivro='" + dia(1) + "' where cdempresa=1");
    // The clock is put on the 10th of the following month, when the book's month is already over.
    // December needs the year carried: book 12/2017 is generated on 10/01/2018.
    s.fixedNow = orvane::core::DateTime::fromCivil(m == 12 ? a + 1 : a, m == 12 ? 1 : m + 1, 10);
  }

  int ano = 2024, mesLivro = 1;
  LinhasD mensagens;
  orvane::testkit::TestSession s{"efd_blocod"};
  // Must stay below s: members are built in declaration order, and this one takes the session in
  // its constructor.
  DocumentosFiscais docs{s};
  orvane::fiscal::TParamLivro p;
};

TEST_F(EfdBlocoD, TheTransportAndCommunicationDocumentsOfTheMonth) {
  livroDe(2024, 1);
  mes();
  const LinhasD l = gerar();
  const std::string k700 = chaveD("57", 700), k30 = chaveD("57", 30), k31 = chaveD("57", 31);
  // Expected order: the received CT-e, the company's own by number, the telecom bill and then the
  // communication invoice, each followed by its detail lines. D990 counts itself and D001 with the
  // rest, hence 17.
  EXPECT_EQ(registrosD(l, "D"),
            (LinhasD{"|D001|0|",
                     "|D100|0|1|22333444000105|57|00|1||700|" + k700 +
                         "|08012024|10012024|0||500||1|500|500|60|0|||3550308|3304557|",
                     "|D190|000|1353|12|500|500|60|0||", "|D195|1|AJUSTE X|",
                     "|D197|SP10090718|AJUSTE X|10|100|10|10||", "|D197|SP10090718|AJUSTE X|20|50|10|5||",
                     "|D100|1|0|52998224725|57|00|5||30|" + k30 + "|20012024|20012024|3|" + chaveD("57", 99) +
                         "|1000||0|1000|1000|120|0|||3550308|3106200|",
                     "|D190|000|5353|12|1000|1000|120|0||",
                     "|D100|1|0||57|02|5||31|" + k31 + "|" + std::string(15, '|'),
                     "|D100|0|0|52998224725|57|00|5||32|" + chaveD("57", 32) +
                         "|25012024|25012024|1||200||0|200|||200|||3550308|3106200|",
                     "|D190|090|1353|0|200|0|0|0||",
                     "|D500|0|1|22333444000105|22|00|1||800|08012024|10012024|300|0|300|||0|200|50||0|0||1|",
                     "|D590|000|1303|25|200|200|50|0|0|0||", "|D590|090|1304|0|100|0|0|0|0|0||",
                     "|D700|0|1|22333444000105|62|00|1|900|08012024|10012024|150|0|150|||0|150|37,5||0|0|" +
                         chaveD("62", 900) + "|0|0|" + std::string(8, '|'),
                     "|D730|000|1303|25|150|150|37,5|0||", "|D990|17|"}));
  // Other messages are allowed in the list. These two kinds must be absent, because the month's
  // CT-e have their key and a taker.
  for (const std::string& m : mensagens) {
    EXPECT_EQ(m.find("sem chave"), std::string::npos) << m;
    EXPECT_EQ(m.find("Tomador"), std::string::npos) << m;
  }
  // Every participant used is declared once; block 9 counts the block's registers.
  std::map<std::string, int> declarados;
  for (const std::string& x : registrosD(l, "0150|")) ++declarados[camposD(x)[1]];
  for (const std::string& x : registrosD(l, "D")) {
    const auto f = camposD(x);
    // Field 3 is the participant code. The cancelled CT-e leaves it empty and is skipped; a code
    // missing from 0150 reads as 0 from the map and fails the comparison.
    if ((f[0] == "D100" || f[0] == "D500" || f[0] == "D700") && !f[3].empty()) {
      EXPECT_EQ(declarados[f[3]], 1) << x;
    }
  }
  // nove holds what the 9900 lines claim and contagem a recount by the four letters of REG.
  // Comparing whole maps also catches a register that is declared but absent, or present but
  // undeclared.
  std::map<std::string, int> nove, contagem;
  for (const std::string& x : registrosD(l, "9900|")) nove[camposD(x)[1]] = std::stoi(camposD(x)[2]);
  for (const std::string& x : l) ++contagem[x.substr(1, 4)];
  EXPECT_EQ(nove, contagem);
  EXPECT_EQ(l.back(), "|9999|" + std::to_string(l.size()) + "|");
}

// A CT-e of the company without its key, or whose taker kind names no one,
// is refused by the validator: the list names it and the file is not written.
TEST_F(EfdBlocoD, ACteWithoutKeyOrTakerStopsTheFile) {
  livroDe(2024, 1);
  mes();
  docs.gravar();
  // The book is made once and the cases below change the CT-e afterwards, so the faulty data is
  // met while the digital file is generated, not while the book is.
  p.codigo = orvane::fiscal::TLivroFiscal().Gerar();
  const struct {
    const char* falta;
    const char* linha;
  } casos[] = {
      {"update cte set nuchavenfe=null where cdcte=3", "Conhecimento de transporte eletrônico 32 sem chave."},
      {"update cte set cdctetptomador=0 where cdcte=3", "Tomador de servição não definido para o Ct-e 32."},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.falta);
    x(c.falta);
    LinhasD l;
    TLivroFiscalDigital g(l);
    EXPECT_THROW(g.Gerar(p), orvane::core::Abort);
    const auto& m = g.mensagens();
    EXPECT_EQ(std::count(m.begin(), m.end(), std::string(c.linha)), 1) << "the cancelled CT-e and the others give none";
    EXPECT_NE(s.person.messages().back().text.find(c.linha), std::string::npos) << s.person.messages().back().text;
    // Restores both columns whichever one the case changed, so that the next case has a single
    // defect.
    x("update cte set nuchavenfe='" + chaveD("57", 32) + "', cdctetptomador=4 where cdcte=3");
  }
}

// Every account a C170, D100 or D500 line names is declared once in 0500: the
// asset's account by the asset, the chart's by the chart, an unused one not at all.
TEST_F(EfdBlocoD, EveryAccountTheLinesNameIsDeclaredOnceInTheChart) {
  livroDe(2024, 1);
  mes();
  // A purchase NF-e whose item is of CFOP 1102.
  receb(203, 550, "55", 100, ", nuchavenfe", ", '" + chaveD("55", 550) + "'");
  // CFOP 1102 belongs to account 2 of the chart below, which should put 4.01.02 in the C170 of
  // this item.
  itemReceb(6, 203, 10, 100, "00", 1102, 18, "S", 18);
  // The date is kept as SQL text, either quoted or the word null, because it is pasted into the
  // insert as it stands.
  const struct {
    int cd;
    const char *conta, *nome, *data;
    std::vector<int> cfops;
  } plano[] = {{1, "3.01.01", "RECEITA DE FRETES", "'2023-05-10'", {5353}},
               {2, "4.01.02", "CUSTOS GERAIS", "null", {1303, 1102}},
               {3, "9.9.99", "SEM USO", "null", {5949}}};
  int it = 0;
  for (const auto& c : plano) {
    x("insert into plcontabil0500 (cdempresa, cdplcontabil0500, cdtpplcontabil0500, nmplcontabil0500, "
      "dtplcontabil0500, tpindcta, nunivel, dsconta) values (1, " +
      std::to_string(c.cd) + ", '4', '" + c.nome + "', " + c.data + ", 'A', 3, '" + c.conta + "')");
    for (int cfop : c.cfops)
      x("insert into itplcontabil0500 (cdempresa, cditplcontabil0500, cdplcontabil0500, cdcfop) values (1, " +
        std::to_string(++it) + ", " + std::to_string(c.cd) + ", " + std::to_string(cfop) + ")");
  }
  // The book's asset, whose product's account is the chart's 4.01.02.
  docs.gravar();
  // The book comes before the asset row, since that row stores the book's code.
  p.codigo = orvane::fiscal::TLivroFiscal().Gerar();
  x("update produto set cdcontaativo='4.01.02', nucontaativo=3, nmcontaativo='MAQUINAS', cdnaturezaconta='04', "
    "cdindicadortpconta='A' where cdproduto=20");
  x("insert into lp1aciapi (cdempresa, cdlp1aciapi, cdlp1a, cdproduto, cddigitado, cdtpciapi, nuparcela, "
    "nudocumento, vlicms, vlajuste, boativado, cdtpmercadoriaativo, cdindicadoremitente, nudocfiscalicms, "
    "vlicmssubtrib, vlicmsfrete, vlicmsdifaliquota, nuitem, cdindividualbem, nuserie, dtemissao, qtitem, "
    "cdfornecedor) values (1, 1, " +
    std::to_string(p.codigo) + ", 20, '20', 1, 3, 77, 480, 0, 'S', 1, 1, '55', 0, 0, 0, 1, 'BEM-1', '1', "
    "'2023-12-10', 1, 5)");
  LinhasD l;
  TLivroFiscalDigital g(l);
  g.Gerar(p);

  std::map<std::string, int> declaradas;
  for (const std::string& x : registrosD(l, "0500|")) {
    EXPECT_EQ(camposD(x).size(), 7u) << x;
    ++declaradas[camposD(x)[5]];
  }
  // Account 4.01.02 is known both to the asset and to the chart, and it appears once with the
  // asset's name MAQUINAS instead of CUSTOS GERAIS. Account 9.9.99 is tied to a CFOP no document
  // has, so it is left out.
  EXPECT_EQ(registrosD(l, "0500|"),
            (LinhasD{"|0500|01012024|04|A|3|4.01.02|MAQUINAS|", "|0500|10052023|04|A|3|3.01.01|RECEITA DE FRETES|"}));
  // (register, position of COD_CTA with REG at 0)
  std::map<std::string, int> usadas;
  for (const auto& [reg, n] : {std::pair{"C170|", 36}, {"D100|", 22}, {"D500|", 22}})
    for (const std::string& x : registrosD(l, reg)) {
      // at() makes a line too short for the position throw instead of reading past its end.
      const std::string conta = camposD(x).at(n);
      if (conta.empty()) continue;
      ++usadas[reg + conta];
      EXPECT_EQ(declaradas[conta], 1) << x;
    }
  EXPECT_EQ(usadas, (std::map<std::string, int>{{"C170|4.01.02", 1}, {"D100|3.01.01", 1}, {"D500|4.01.02", 1}}))
      << "the issued CT-e by CFOP 5353, not the cancelled one; the receipts without account";
  // The declarations are block 0's, counted in 0990 and block 9.
  std::size_t p0500 = 0, p0990 = 0;
  // Keeps the last position found, so the comparison below proves that the final 0500, and with it
  // the others, stands before 0990.
  for (std::size_t i = 0; i < l.size(); ++i) {
    if (l[i].rfind("|0500|", 0) == 0) p0500 = i;
    if (l[i].rfind("|0990|", 0) == 0) p0990 = i;
  }
  EXPECT_LT(p0500, p0990);
  std::map<std::string, int> nove, contagem;
  for (const std::string& x : registrosD(l, "9900|")) nove[camposD(x)[1]] = std::stoi(camposD(x)[2]);
  for (const std::string& x : l) ++contagem[x.substr(1, 4)];
  EXPECT_EQ(nove, contagem);
  int bloco0 = 0;
  for (const auto& [reg, n] : contagem) bloco0 += reg[0] == '0' ? n : 0;
  EXPECT_EQ(registrosD(l, "0990|"), LinhasD{"|0990|" + std::to_string(bloco0) + "|"});
}

TEST_F(EfdBlocoD, ABookWithoutSuchDocumentsOpensAndClosesTheBlock) {
  livroDe(2024, 1);
  // Indicator 1 in D001 says the block has no data, and the total of 2 is the opening and closing
  // lines themselves.
  EXPECT_EQ(registrosD(gerar(), "D"), (LinhasD{"|D001|1|", "|D990|2|"}));
}

TEST_F(EfdBlocoD, ASimplesNacionalCfopWithoutSituationStopsTheFile) {
  livroDe(2024, 1);
  // Situation "SS" has to be translated through the CFOP, and 5354 was stored without one, so
  // generation must stop with the exact message below.
  cte(1, 30, "00", 5354, 4, "1", "SS", 1000, 12, 20, chaveD("57", 30));
  try {
    gerar();
    FAIL() << "expected the CFOP message";
  } catch (const std::exception& e) {
    EXPECT_EQ(std::string(e.what()),
              "CFOP 5354 não mapeado para simples nacional. Favor entrar em contato com a Orvane.");
  }
}

// A CT-e without its purpose is named and still written.
TEST_F(EfdBlocoD, ACteWithoutItsPurposeIsNamed) {
  livroDe(2024, 1);
  cte(1, 30, "00", 5353, 4, "", "00", 1000, 12, 20, chaveD("57", 30));
  const LinhasD l = gerar();
  EXPECT_NE(std::find(mensagens.begin(), mensagens.end(), "CT-e 30 está com a Finalidade de emissão vazio."),
            mensagens.end());
  EXPECT_EQ(registrosD(l, "D100|").size(), 1u);
}

// A communication bill whose supplier has neither CNPJ nor CPF stops the file
// naming the bill.
TEST_F(EfdBlocoD, ACommunicationBillOfASupplierWithoutDocumentStopsTheFile) {
  livroDe(2024, 1);
  x("update fornecedor set nucnpj=null, nucpf=null where cdfornecedor=5");
  // The purchase has code 300 and number 810. The message must name 810, the number printed on the
  // bill.
  receb(300, 810, "22", 100, ", cdcfop", ", 1303");
  itemReceb(30, 300, 10, 100, "00", 1303, 25, "S", 25);
  docs.gravar();
  p.codigo = orvane::fiscal::TLivroFiscal().Gerar();
  LinhasD linhas;
  TLivroFiscalDigital g(linhas);
  try {
    g.Gerar(p);
    FAIL() << "expected the supplier message";
  } catch (const orvane::core::ValidationError& e) {
    EXPECT_EQ(std::string(e.what()), "O fornecedor da compra 810 está com o cnpj/cpf vazio.");
  }
}

// The municipality fields of D100, full and short, from 2018 on.
struct CasoMunicipioD {
  int ano, mes;
  // Number of D100 fields with REG included.
  std::size_t campos;
};

class EfdBlocoDMunicipio : public EfdBlocoD, public ::testing::WithParamInterface<CasoMunicipioD> {};

TEST_P(EfdBlocoDMunicipio, TheFieldsFollowTheBookStart) {
  const CasoMunicipioD& c = GetParam();
  livroDe(c.ano, c.mes);
  cte(1, 41, "00", 5353, 4, "1", "00", 100, 12, 15, chaveD("57", 41));
  // Situation 03 gives the short form of D100, which must still have as many fields as the full
  // line of number 41.
  cte(2, 51, "03", 5353, 4, "1", "00", 100, 12, 16, chaveD("57", 51));
  const LinhasD d100 = registrosD(gerar(), "D100|");
  ASSERT_EQ(d100.size(), 2u) << c.ano;
  for (const std::string& x : d100) EXPECT_EQ(camposD(x).size(), c.campos) << x;
}

// The two months on either side of the change: December 2017 with 23 fields and January 2018 with
// 25, the last two being the municipalities of start and end.
INSTANTIATE_TEST_SUITE_P(Datas, EfdBlocoDMunicipio,
                         ::testing::Values(CasoMunicipioD{2017, 12, 23}, CasoMunicipioD{2018, 1, 25}));

}  // namespace
