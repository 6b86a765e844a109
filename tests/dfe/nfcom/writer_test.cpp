/*
 * Checks the XML text that TNFComXmlWriter produces for an NFCom document, together with the
 * access key, the drawn numeric code and the alerts that come with it. Each test fills a fresh
 * fixture document, changes the fields it is about, writes it through escrever or GerarXml, and
 * then searches the resulting text for exact fragments. Writing also changes the document: the
 * identifier, the check digit and a drawn code are stored back in it, so a second writing depends
 * on the first. Options and the contact code must be set on the writer before the writing, and the
 * key is read after it. Alert texts are compared to the letter, so their wording is part of what
 * is tested.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "platform/dfe/checks.h"
#include "tests/dfe/nfcom/nfcom_fixture.h"

namespace orvane::testnfcom {
namespace pd = orvane::platform::dfe;
using orvane::core::DateTime;

namespace {

// Splits on '\n' and takes a trailing '\r' off, so both line endings give the same list. Blank
// lines are dropped, which lets a test compare the whole alert list without caring about a final
// line break. A last line without '\n' still counts, because the end of the text stands in for the
// missing break.
std::vector<std::string> linhas(const std::string& s) {
  std::vector<std::string> out;
  std::size_t p = 0;
  while (p < s.size()) {
    std::size_t e = s.find('\n', p);
    if (e == std::string::npos) e = s.size();
    std::string l = s.substr(p, e - p);
    if (!l.empty() && l.back() == '\r') l.pop_back();
    if (!l.empty()) out.push_back(l);
    p = e + 1;
  }
  return out;
}

// The published example: SP, March 2025, the CNPJ 11222333000181, series 1, number 123.
void exemplo(TNFCom& n) {
  fillResidencial(n);
  // Punctuated on purpose of the check: the expected key holds the bare 14 digits, so the writer
  // has to strip the dots, slash and dash.
  n.Emit.CNPJ = "11.222.333/0001-81";
  n.Ide.dhEmi = DateTime::fromCivil(2025, 3, 1, 10, 0, 0);
}

}  // namespace

// The key of the example, its identifier and file name, the digits written back, and
// the technical contact's hash over that key.
TEST(NFComWriter, KeyAndSecurityCodeHash) {
  TNFCom n;
  exemplo(n);
  TNFComXmlWriter w(n);
  w.IdCSRT = 1;
  w.CSRT = "ABC123";
  std::string xml = escrever(n, nullptr, &w);
  // Reads as 35 (state), 2503 (year and month), 11222333000181 (CNPJ), 62 (model), 001 (series),
  // 000000123 (number), 1 (emission type), 0 (site), 1234567 (numeric code) and 1 (check digit),
  // 44 digits in all. The check digit is modulo 11 with weights 2 to 9 from the right: the sum is
  // 428, the remainder 10, and 11 - 10 gives 1.
  const std::string chave = "35250311222333000181620010000001231012345671";
  EXPECT_EQ(w.Chave(), chave);
  EXPECT_EQ(n.infNFCom.ID, "NFCom" + chave);
  EXPECT_EQ(n.Ide.cDV, 1);
  // 1234567 is a code that codigoNumericoNFComValido refuses, yet it must survive the writing: a
  // code already given in the document is kept, not replaced by a drawn one.
  EXPECT_EQ(n.Ide.cNF, 1234567);
  EXPECT_EQ(w.ObterNomeArquivo(), chave + "-NFCom.xml");
  EXPECT_NE(xml.find("Id=\"NFCom" + chave + "\""), std::string::npos);
  // The identifier was set as the integer 1 and has to come out padded to three digits.
  EXPECT_EQ(textoDe(xml, "idCSRT"), "001");
  EXPECT_EQ(textoDe(xml, "hashCSRT"), "HSdVjxI4Kj3xsJOm0pKLoV1OzkI=");
  // The contact code goes into the hash alone; its plain text must not reach the document.
  EXPECT_EQ(xml.find("ABC123"), std::string::npos);

  // The site digit stands in the key; a changed number gives another key and hash.
  n.Ide.nSiteAutoriz = TSiteAutorizador::sa3;
  n.Ide.nNF = 124;
  xml = escrever(n, nullptr, &w);
  // Position 34 of the key, counted from 0, is the emission type and position 35 the site digit,
  // so "13" is type 1 with site 3. The same writer is used again after the document changed, which
  // shows that the key is built anew at each writing.
  EXPECT_EQ(w.Chave().substr(34, 2), "13");
  EXPECT_NE(textoDe(xml, "hashCSRT"), "HSdVjxI4Kj3xsJOm0pKLoV1OzkI=");
  EXPECT_TRUE(pd::validarChaveAcesso(w.Chave()));

  // Without a configured code the contact group has no identifier and no hash.
  TNFComXmlWriter sem(n);
  xml = escrever(n, nullptr, &sem);
  EXPECT_TRUE(temElemento(xml, "gRespTec"));
  EXPECT_FALSE(temElemento(xml, "idCSRT"));
  EXPECT_FALSE(temElemento(xml, "hashCSRT"));
}

// A code of 0 or -1 is drawn and kept for the next writing; a drawn code is never the
// number nor a refused code (one digit repeated, a run of ascending digits).
TEST(NFComWriter, DrawnNumericCodes) {
  for (int inicial : {0, -1}) {
    TNFCom n;
    fillResidencial(n);
    n.Ide.cNF = inicial;
    TNFComXmlWriter w(n);
    // Draws the code and stores it in n.Ide.cNF, which is why the second GerarXml below finds a
    // usable code and must arrive at the same key.
    w.GerarXml();
    std::string primeira = w.Chave();
    EXPECT_TRUE(codigoNumericoNFComValido(n.Ide.cNF, n.Ide.nNF));
    // Positions 36 to 42 of the key are the numeric code. The comparison is between texts, so the
    // element must carry the same seven digits as the key, leading zeros included.
    EXPECT_EQ(primeira.substr(36, 7), textoDe(w.XmlText(), "cNF"));
    w.GerarXml();
    EXPECT_EQ(w.Chave(), primeira);
  }
  // Ten repeated digits and ten runs, one run for each starting digit. Runs wrap from 9 to 0, as
  // in 4567890. Codes are judged at seven digits, so 0 stands for 0000000 and 123456 for 0123456;
  // a literal with the leading zero would be octal in C++.
  const std::set<int> recusados = {0,       1111111, 2222222, 3333333, 4444444, 5555555, 6666666,
                                   7777777, 8888888, 9999999, 1234567, 2345678, 3456789, 4567890,
                                   5678901, 6789012, 7890123, 8901234, 9012345, 123456};
  // The document number is 1, which is not in the list, so each refusal here comes from the digit
  // pattern and not from equality with the number.
  for (int c : recusados) EXPECT_FALSE(codigoNumericoNFComValido(c, 1)) << c;
  // The opposite case: 42 has no forbidden pattern and is refused just for being equal to the
  // number.
  EXPECT_FALSE(codigoNumericoNFComValido(42, 42));
  // Differs from the run 1234567 in its last digit alone, so a near miss must still be accepted.
  EXPECT_TRUE(codigoNumericoNFComValido(1234568, 1));
  // The draw is random, so the rules are checked over many draws. ASSERT stops at the first bad
  // code instead of reporting up to 2000 failures.
  for (int i = 0; i < 2000; ++i) {
    int c = SortearCodigoNFCom(42);
    ASSERT_NE(c, 42);
    ASSERT_EQ(recusados.count(c), 0u) << c;
    ASSERT_GE(c, 0);
    ASSERT_LE(c, 9999999);
  }
}

// Values and groups, one case each: the change to the document and what must (or must
// not) stand in the text.
TEST(NFComWriter, ValuesAndGroups) {
  // One row of the table: muda gets the filled document and its writer before the writing, tem
  // lists fragments that must be in the text and naoTem those that must not. A fragment that spans
  // several elements also fixes their order and that nothing stands between them.
  struct Caso {
    const char* nome;
    std::function<void(TNFCom&, TNFComXmlWriter&)> muda;
    std::vector<std::string> tem;
    std::vector<std::string> naoTem;
  };
  const Caso casos[] = {
      {"dhEmi com o fuso da UF", [](TNFCom&, TNFComXmlWriter&) {}, {"<dhEmi>2025-03-01T10:00:00-03:00</dhEmi>"}, {}},
      {"quantidade inteira", [](TNFCom&, TNFComXmlWriter&) {}, {"<qFaturada>1</qFaturada>"}, {}},
      {"quantidade fracionária", [](TNFCom& n, TNFComXmlWriter&) { n.Det.Items(0).Prod.qFaturada = 2.5; },
       {"<qFaturada>2.5000</qFaturada>"}, {}},
      {"valores de 8 casas", [](TNFCom&, TNFComXmlWriter&) {}, {"<vItem>99.90000000</vItem>"}, {}},
      {"número sem ajuste", [](TNFCom&, TNFComXmlWriter&) {}, {"<nro>7</nro>"}, {"<nro>007</nro>"}},
      {"número com ajuste", [](TNFCom&, TNFComXmlWriter& w) { w.Opcoes.AjustarTagNro = true; }, {"<nro>007</nro>"}, {}},
      {"cst41 em ICMS40",
       [](TNFCom& n, TNFComXmlWriter&) {
         // Clears the tax values the fixture put in. The expected group closes right after the
         // CST, and CST 41 is written inside ICMS40, not in a group of its own.
         n.Det.Items(0).Imposto.ICMS = {};
         n.Det.Items(0).Imposto.ICMS.CST = TCSTIcms::cst41;
       },
       {"<ICMS40><CST>41</CST></ICMS40>"}, {}},
      {"simples nacional em ICMSSN",
       [](TNFCom& n, TNFComXmlWriter&) {
         // This enum value is written as CST 90; the group name ICMSSN is what tells it apart.
         n.Det.Items(0).Imposto.ICMS.CST = TCSTIcms::cstICMSSN;
         n.Det.Items(0).Imposto.ICMS.indSN = TIndicador::tiSim;
       },
       {"<ICMSSN><CST>90</CST><indSN>1</indSN></ICMSSN>"}, {}},
      // The layout requires the indicator in this group, so it never goes without it.
      {"ICMSSN com o indicador em não",
       [](TNFCom& n, TNFComXmlWriter&) {
         n.Det.Items(0).Imposto.ICMS.CST = TCSTIcms::cstICMSSN;
         n.Det.Items(0).Imposto.ICMS.indSN = TIndicador::tiNao;
       },
       {"<ICMSSN><CST>90</CST><indSN>1</indSN></ICMSSN>"}, {}},
      {"sem CST", [](TNFCom& n, TNFComXmlWriter&) { n.Det.Items(0).Imposto.indSemCST = TIndicador::tiSim; },
       {"<indSemCST>1</indSemCST>"}, {"<ICMS00>"}},
      {"retTrib sempre", [](TNFCom&, TNFComXmlWriter&) {},
       {"<retTrib><vRetPIS>0.00</vRetPIS><vRetCofins>0.00</vRetCofins>"}, {}},
      {"PIS zerado fica de fora", [](TNFCom& n, TNFComXmlWriter&) { n.Det.Items(0).Imposto.PIS = {}; }, {},
       {"<PIS>"}},
      {"IBSCBS sem cClassTrib",
       [](TNFCom& n, TNFComXmlWriter&) { n.Det.Items(0).Imposto.IBSCBS.CST = TCSTIBSCBS::cst000; }, {},
       {"<IBSCBS>", "<IBSCBSTot>"}},
      {"IBSCBS 200 com o valor reduzido",
       [](TNFCom& n, TNFComXmlWriter&) {
         n.Det.Items(0).Imposto.IBSCBS.CST = TCSTIBSCBS::cst200;
         n.Det.Items(0).Imposto.IBSCBS.cClassTrib = "200001";
         // Set so that the search has a value of its own to find: the writer must carry 3.38 over
         // as given.
         n.Det.Items(0).Imposto.IBSCBS.gIBSCBS.gCBS.vCBS = 3.38;
       },
       {"<IBSCBS><CST>200</CST><cClassTrib>200001</cClassTrib><gIBSCBS>", "<vCBS>3.38</vCBS>", "<IBSCBSTot>"}, {}},
      {"IBSCBS 410 sem gIBSCBS",
       [](TNFCom& n, TNFComXmlWriter&) {
         n.Det.Items(0).Imposto.IBSCBS.CST = TCSTIBSCBS::cst410;
         // The classification is filled, so IBSCBS is written, but CST 410 takes no gIBSCBS: the
         // group has to close right after cClassTrib.
         n.Det.Items(0).Imposto.IBSCBS.cClassTrib = "410001";
       },
       {"<IBSCBS><CST>410</CST><cClassTrib>410001</cClassTrib></IBSCBS>"}, {"<gIBSCBS>"}},
      {"IBSCBS 000 com os três grupos",
       [](TNFCom& n, TNFComXmlWriter&) {
         n.Det.Items(0).Imposto.IBSCBS.CST = TCSTIBSCBS::cst000;
         // Compare with the row without cClassTrib: CST 000 alone writes neither the item group
         // nor IBSCBSTot, so the classification is what brings the group out.
         n.Det.Items(0).Imposto.IBSCBS.cClassTrib = "000001";
       },
       {"<gIBSCBS><vBC>0.00</vBC><gIBSUF><pIBSUF>0.0000</pIBSUF><vIBSUF>0.00</vIBSUF></gIBSUF><gIBSMun>", "<gCBS>"},
       {"<gRed>"}},
      {"gRed pela compra governamental",
       [](TNFCom& n, TNFComXmlWriter&) {
         n.Det.Items(0).Imposto.IBSCBS.CST = TCSTIBSCBS::cst000;
         n.Det.Items(0).Imposto.IBSCBS.cClassTrib = "000001";
         // The reducer sits in the document's identification, not in the item, yet it must bring
         // out gRed in all three item groups: state, municipality and CBS.
         n.Ide.gCompraGov.pRedutor = 5;
       },
       {"<gIBSUF><pIBSUF>0.0000</pIBSUF><gRed>", "<gIBSMun><pIBSMun>0.0000</pIBSMun><gRed>",
        "<gCBS><pCBS>0.0000</pCBS><gRed>", "<gCompraGov>"},
       {}},
      {"gFat e gFatCentral juntos: nenhum", [](TNFCom& n, TNFComXmlWriter&) { n.gFatCentral.CNPJ = "11222333000181"; },
       {}, {"<gFat>", "<gFatCentral>"}},
      {"competência AAAAMM", [](TNFCom&, TNFComXmlWriter&) {}, {"<CompetFat>202503</CompetFat>"}, {}},
      {"homologação", [](TNFCom&, TNFComXmlWriter&) {},
       {"<xNome>NFCOM EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL</xNome>"}, {"MARIA DA SILVA"}},
      {"produção",
       [](TNFCom& n, TNFComXmlWriter&) { n.Ide.tpAmb = orvane::dfe::TZAZiTipoAmbiente::taProducao; },
       {"<xNome>MARIA DA SILVA</xNome>"}, {"HOMOLOGACAO"}},
      {"identificação curta é CPF", [](TNFCom& n, TNFComXmlWriter&) { n.Dest.CNPJCPF = "1234"; },
       {"<CPF>00000001234</CPF>"}, {}},
      {"outros no lugar do CPF", [](TNFCom& n, TNFComXmlWriter&) { n.Dest.idOutros = "PASSAPORTE X1"; },
       {"<idOutros>PASSAPORTE X1</idOutros>"}, {"<CPF>"}},
      {"indicadores não", [](TNFCom&, TNFComXmlWriter&) {}, {}, {"<indPrePago>", "<indDevolucao>"}},
      {"indicador sim", [](TNFCom& n, TNFComXmlWriter&) { n.Ide.indPrePago = TIndicador::tiSim; },
       {"<indPrePago>1</indPrePago>"}, {}},
      {"sem assinatura enquanto não assinado", [](TNFCom&, TNFComXmlWriter&) {}, {}, {"<Signature"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // A new document and writer for each row, so that a change cannot leak into the next one. The
    // writer is built before muda runs and therefore has to see changes made to the document
    // afterwards.
    TNFCom n;
    fillResidencial(n);
    TNFComXmlWriter w(n);
    c.muda(n, w);
    std::string xml = escrever(n, nullptr, &w);
    for (const auto& t : c.tem) EXPECT_NE(xml.find(t), std::string::npos) << t;
    for (const auto& t : c.naoTem) EXPECT_EQ(xml.find(t), std::string::npos) << t;
  }
}

// Bad data never stops the writer: alerts follow the template (the level of a tag is
// not named by this family, so %TAGNIVEL% stays empty), the elements are written,
// repeated groups over their limits give one alert each and are all written.
TEST(NFComWriter, AlertsAndLimits) {
  TNFCom n;
  fillResidencial(n);
  while (n.Det.Count() < 991) n.Det.New() = n.Det.Items(0);
  std::string alerts;
  std::string xml = escrever(n, &alerts);
  // The limit is a matter for the alert alone: item 991 is over it and must still be in the text.
  EXPECT_EQ(contar(xml, "det"), 991);
  // The whole list is compared, so this also proves that the fixture raises no alert of its own
  // and that passing the limit is reported once, not once for each extra item.
  EXPECT_EQ(linhas(alerts),
            std::vector<std::string>{"TAG: ID:#87/det() - Número de ocorrências maior que o máximo permitido - "
                                     "Máximo 990."});

  // Each row fills one repeated group to one entry more than its limit, for example 1000 entries
  // of ICMSUFDest against a maximum of 999.
  struct Limite {
    const char* tag;
    std::function<void(TNFCom&)> enche;
    const char* alerta;
  };
  const Limite limites[] = {
      {"ICMSUFDest",
       [](TNFCom& m) {
         for (int i = 0; i < 1000; ++i) m.Det.Items(0).Imposto.ICMSUFDest.New().cUFDest = 33;
       },
       "TAG: ID:#105/ICMSUFDest() - Número de ocorrências maior que o máximo permitido - Máximo 999."},
      {"gProc",
       [](TNFCom& m) {
         TgProcRef& r = m.Det.Items(0).gProcRef;
         r.vItem = 1;
         for (int i = 0; i < 11; ++i) r.gProc.New().nProcesso = "P" + std::to_string(i);
       },
       "TAG: ID:#244/gProc() - Número de ocorrências maior que o máximo permitido - Máximo 10."},
      {"pgto",
       [](TNFCom& m) {
         for (int i = 0; i < 100; ++i) m.pgtoVinc.pgto.New() = {"17", "12345678000195", "00360305", i + 1, ""};
       },
       "TAG: ID:#42/pgto() - Número de ocorrências maior que o máximo permitido - Máximo 99."},
      {"autXML",
       [](TNFCom& m) {
         while (m.autXML.Count() < 11) m.autXML.New().CNPJCPF = "11222333000181";
       },
       "TAG: ID:#304/autXML() - Número de ocorrências maior que o máximo permitido - Máximo 10."},
  };
  for (const Limite& l : limites) {
    SCOPED_TRACE(l.tag);
    TNFCom m;
    fillResidencial(m);
    l.enche(m);
    std::string a;
    escrever(m, &a);
    std::vector<std::string> ls = linhas(a);
    // Counts lines equal to the expected alert, not the whole list: the sparsely filled entries
    // may raise other alerts, but the limit alert must come exactly once.
    EXPECT_EQ(std::count(ls.begin(), ls.end(), std::string(l.alerta)), 1) << a;
  }

  // Missing and invalid values: the element is still written and reported.
  TNFCom m;
  fillResidencial(m);
  m.Dest.CNPJCPF = "";
  m.Emit.xNome = "";
  m.gFat.codAgencia = "";
  m.Ide.cMunFG = 1234567;
  // A justification without its date: the contingency data are then written with an empty dhCont,
  // and the missing date is reported.
  m.Ide.xJust = "Falha de comunicacao com a SEFAZ";
  std::string a;
  xml = escrever(m, &a);
  // A short identification is padded with zeros (see "1234" in the table above), but an empty one
  // must not turn into a CNPJ of 14 zeros.
  EXPECT_EQ(xml.find("00000000000000"), std::string::npos);
  EXPECT_TRUE(temElemento(xml, "codAgencia"));
  EXPECT_EQ(textoDe(xml, "dhCont"), "");
  // Each line is searched for on its own, so the order of the alerts does not matter and further
  // alerts are allowed.
  for (const char* linha : {"TAG: ID:#43/CNPJ(CNPJ) - Nenhum valor informado.",
                            "TAG: ID:#21/dhCont(Data e Hora da entrada em contingência) - Nenhum valor informado.",
                            "TAG: ID:#28/xNome(Razão social ou Nome) - Nenhum valor informado.",
                            "TAG: ID:#282/codAgencia(Número da agência bancária para débito em conta) - "
                            "Nenhum valor informado.",
                            "TAG: ID:#15/cMunFG(Código do município de ocorrência do fato gerador) - Conteúdo "
                            "inválido."})
    EXPECT_NE(a.find(linha), std::string::npos) << linha << "\n" << a;
  TNFCom o;
  fillResidencial(o);
  o.Dest.idOutros = std::string(21, 'A');
  std::string b;
  escrever(o, &b);
  // The description is matched letter by letter, so a change to the writer's wording needs the
  // same change here.
  EXPECT_NE(b.find("ID:#45/idOutros(Idenditicação do destinatário outros) - Tamanho maior"), std::string::npos) << b;

  // The item taxes name each element in the alert with its own description, as written.
  struct Descricao {
    std::function<void(TNFCom&)> muda;
    const char* trecho;
  };
  const Descricao descricoes[] = {
      {[](TNFCom& m) {
         m.Det.Items(0).Imposto.ICMS.CST = TCSTIcms::cst20;
         m.Det.Items(0).Imposto.ICMS.pRedBC = 100000;
       },
       "ID:#189/pRedBC(Percentual de redução da Base de Calculo) - Tamanho maior"},
      {[](TNFCom& m) {
         m.Det.Items(0).Imposto.ICMS.CST = TCSTIcms::cst00;
         // 1e15 has sixteen digits before the decimal point, more than the field takes; the same
         // value serves for the withheld amount below.
         m.Det.Items(0).Imposto.ICMS.vBC = 1e15;
       },
       "ID:#175/vBC(Valor da Base de Calculo) - Tamanho maior"},
      {[](TNFCom& m) { m.Det.Items(0).Imposto.retTrib.vRetCOFINS = 1e15; },
       "ID:#123d/vRetCofins(Valor do COFNS retido) - Tamanho maior"},
      {[](TNFCom& m) {
         TIBSCBS& t = m.Det.Items(0).Imposto.IBSCBS;
         // The CST and the classification come first because without them the whole group is left
         // out, and the oversized rate would never reach the check.
         t.CST = TCSTIBSCBS::cst000;
         t.cClassTrib = "000001";
         t.gIBSCBS.gIBSUF.gRed.pAliqEfet = 1e6;
       },
       "ID:#16/pAliqEfet(Aliquota Efetiva do IBS de competência das UF que será aplicada a Base de Cálculo) - "
       "Tamanho maior"},
      {[](TNFCom& m) {
         TIBSCBS& t = m.Det.Items(0).Imposto.IBSCBS;
         t.CST = TCSTIBSCBS::cst000;
         t.cClassTrib = "000001";
         t.gIBSCBS.gTribCompraGov = {1000, 0, 1000, 0, 1000, 0};
         m.Ide.gCompraGov.tpEnteGov = TtpEnteGov::tcgUniao;
       },
       "ID:#1/pAliqCBS(Aliquota do CBS) - Tamanho maior"},
  };
  for (const Descricao& d : descricoes) {
    SCOPED_TRACE(d.trecho);
    TNFCom m;
    fillResidencial(m);
    d.muda(m);
    std::string a;
    escrever(m, &a);
    EXPECT_NE(a.find(d.trecho), std::string::npos) << a;
  }
}

// The processed document: nfcomProc wraps the document and its protocol, whose texts are
// escaped.
TEST(NFComWriter, ProcessedDocument) {
  TNFCom n;
  fillResidencial(n);
  n.procNFCom.nProt = "3352500000012345";
  n.procNFCom.cStat = 100;
  // Holds '<', '>' and '&', the characters that would break the markup if they were copied
  // unescaped.
  n.procNFCom.xMotivo = "Autorizado <uso> & pronto";
  n.procNFCom.dhRecbto = DateTime::fromCivil(2025, 3, 1, 10, 0, 5);
  std::string xml = escrever(n);
  // The document must follow the wrapper's start tag directly, with no XML declaration of its own
  // in between.
  EXPECT_NE(xml.find("<nfcomProc xmlns=\"http://www.portalfiscal.inf.br/nfcom\" versao=\"1.00\"><NFCom"),
            std::string::npos);
  // Environment 1 is expected although the fixture's document is in homologation, so the
  // protocol's environment does not follow Ide.
  EXPECT_NE(xml.find("</NFCom><protNFCom versao=\"1.00\"><infProt><tpAmb>1</tpAmb>"), std::string::npos);
  EXPECT_NE(xml.find("<xMotivo>Autorizado &lt;uso&gt; &amp; pronto</xMotivo>"), std::string::npos);
  EXPECT_NE(xml.find("<dhRecbto>2025-03-01T10:00:05-03:00</dhRecbto>"), std::string::npos);
}

}  // namespace orvane::testnfcom
