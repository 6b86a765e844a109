// "Gerar SPED PIS/COFINS" of a seeded March 2024 book, run through the book's
// action with the generator installed as the program installs it: the file
// "PISCOFINS ACME 202403.txt" read back line by line, block 9 recounted, every
// participant, item and unit a document names declared once in block 0, and
// the registers of blocks 0, A and C checked by the values the documents hold.
#include "tests/sped/efd_contribuicoes/piscofins_do_livro.h"

namespace {

TEST_F(PisCofinsDoLivro, TheBookActionWritesBlocks0AAndCOfTheMonth) {
  ASSERT_TRUE(gerar());
  ASSERT_FALSE(s.person.messages().empty());
  EXPECT_EQ(s.person.messages().front().text, "Deseja gerar o arquivo Sped PIS/COFINS deste livro?");
  EXPECT_EQ(s.person.messages().back().text.rfind("Sped PIS/COFINS gerado.", 0), 0u) << s.person.messages().back().text;
  ASSERT_TRUE(std::filesystem::exists(arquivo()));
  // The run's progress window, advanced as it goes and closed at its end.
  {
    const auto vistas = s.person.progresses();
    ASSERT_FALSE(vistas.empty());
    EXPECT_EQ(vistas.front().title, "Sped PIS/COFINS");
    EXPECT_GT(vistas.front().updates, 2);
    for (const auto& v : vistas) EXPECT_TRUE(v.closed) << v.title;
  }
  const Linhas l = ler();
  ASSERT_FALSE(l.empty());
  conferir(l);
  const auto r0000 = registros(l, "0000");
  ASSERT_EQ(r0000.size(), 1u);
  EXPECT_EQ(r0000[0][2], "006");
  EXPECT_EQ(r0000[0][6], "01032024");
  EXPECT_EQ(r0000[0][9], "12345678000195");
  EXPECT_EQ(registros(l, "0100")[0][3], "12345678909") << "the accountant's CPF";

  // Participants: one 0150 for the supplier of two receipts, its alphanumeric
  // CNPJ kept; the customer abroad without documents and municipality.
  std::map<std::string, std::vector<std::string>> part;
  for (const auto& f : registros(l, "0150")) part[f[3]] = f;
  ASSERT_TRUE(part.count("PESSOA 5"));
  EXPECT_EQ(part["PESSOA 5"][2], "12ABC34501DE35");
  EXPECT_EQ(part["PESSOA 5"][5], "12ABC34501DE35");
  ASSERT_TRUE(part.count("PESSOA 2"));
  EXPECT_EQ(part["PESSOA 2"][4], "249");
  for (std::size_t c : {5u, 6u, 7u, 8u}) EXPECT_EQ(part["PESSOA 2"][c], "") << c;
  ASSERT_TRUE(part.count("PESSOA 3"));
  EXPECT_EQ(part["PESSOA 3"][4], "1058") << "the state implies Brazil in the file";

  // Items: the service gets type 09 and COD_GEN 00.
  std::map<std::string, std::vector<std::string>> item;
  for (const auto& f : registros(l, "0200")) item[f[2]] = f;
  ASSERT_TRUE(item.count("20"));
  EXPECT_EQ(item["20"][7], "09");
  EXPECT_EQ(item["20"][10], "00");
  EXPECT_EQ(item["20"][11], "1401");
  EXPECT_EQ(item["10"][8], "73181500");

  // Block A: the service invoice once, with its item.
  const auto a100 = registros(l, "A100");
  ASSERT_EQ(a100.size(), 1u);
  EXPECT_EQ(a100[0][2], "1") << "provided";
  EXPECT_EQ(a100[0][8], "301");
  ASSERT_EQ(registros(l, "A170").size(), 1u);
  EXPECT_EQ(registros(l, "A010")[0][2], "12345678000195");

  // Block C: the cancelled NF-e left out; receipts first, then invoices.
  std::map<std::string, std::vector<std::string>> c100;
  for (const auto& f : registros(l, "C100")) c100[f[8]] = f;
  EXPECT_EQ(c100.size(), 5u);
  EXPECT_FALSE(c100.count("102")) << "cancelled";
  ASSERT_TRUE(c100.count("101"));
  EXPECT_EQ(c100["101"][13], "1") << "two receivables, one due on the document date";
  EXPECT_EQ(c100["701"][3], "1") << "a receipt is issued by others";
  EXPECT_EQ(c100["701"][13], "2") << "no payable";
  const auto c175 = registros(l, "C175");
  ASSERT_EQ(c175.size(), 2u) << "two items of one CFOP and rates add up";
  EXPECT_EQ(c175[0][2], "5102");
  EXPECT_EQ(c175[0][3], "50,00");
  EXPECT_EQ(c175[1][3], "5,00");
  const auto c170 = registros(l, "C170");
  ASSERT_EQ(c170.size(), 4u) << "101, 103 and the two receipts";
  EXPECT_EQ(c170[0][c170[0].size() - 2], "") << "a receipt's CFOP 1102 has no account";
  EXPECT_EQ(c170[2][c170[2].size() - 2], "3.1.01") << "the account of CFOP 5102 and situation 01";
  EXPECT_EQ(c175[0][c175[0].size() - 3], "3.1.01");
  const auto r0500 = registros(l, "0500");
  ASSERT_EQ(r0500.size(), 1u);
  EXPECT_EQ(r0500[0][3], "04");
  EXPECT_EQ(r0500[0][4], "A");
}

// Without the accountant's CRC and the indicator of activity no file is
// made: refused before its first question, both named, the company's form
// opened at the first; nothing written, no progress started.
// Register 0000's special situation: none leaves IND_SIT_ESP empty; every
// code of the layout, "0" (Abertura) among them, is written as it is.
TEST_F(PisCofinsDoLivro, TheSpecialSituationIsWrittenWithItsOwnCode) {
  const std::pair<const char*, const char*> casos[] = {{"null", ""}, {"0", "0"}, {"4", "4"}};
  for (const auto& [valor, campo] : casos) {
    SCOPED_TRACE(valor);
    x(std::string("update lp1a set cdindicadorsituacaoespecial = ") + valor + " where cdlp1a = 202403");
    ASSERT_TRUE(gerar());
    const auto r0000 = registros(ler(), "0000");
    ASSERT_EQ(r0000.size(), 1u);
    EXPECT_EQ(r0000[0][4], campo);
  }
}

// Parties abroad have no CNPJ or CPF and are known by their keys: a supplier
// abroad sharing its key with the customer abroad is its own participant, and
// its receipt names it, not the customer.
TEST_F(PisCofinsDoLivro, ACustomerAndASupplierOfOneKeyAreTwoParticipants) {
  pessoa("fornecedor", 2, "J", "", "", 249, "");
  x("update fornecedor set rzsocial='FORNECEDOR EXTERIOR' where cdfornecedor=2");
  docs.documento(
      "insert into entrada (cdempresa, cdentrada, nuentrada, cdfornecedor, cdtpentrada, nuserie, dtemissao, dtsaida, "
      "nudocfiscalicms, nustdocumento, nuchavenfe, vltotal, vlproduto) values (1, 3, 703, 2, 1, '1', '2024-03-13', "
      "'2024-03-13', '55', '00', '" + std::string(44, '3') + "', 100, 100)");
  docs.documento(
      "insert into itentrada (cdempresa, cditentrada, cdentrada, cdproduto, cdcfop, qtitem, vltotal, nustpis, "
      "vlbasepis, alpis, vlpis, nustcofins, vlbasecofins, alcofins, vlcofins, borecuperapis, borecuperacofins, "
      "cdbccalculocredito) values (1, 3, 3, 10, 3102, 1, 100, '50', 100, 1.65, 1.65, '50', 100, 7.6, 7.6, 'S', 'S', "
      "'01')");
  x("insert into itlp1a (cdempresa, cditlp1a, cdlp1a, cdentrada, cdtpimposto, cdcfop) values (1, 103, 202403, 3, 1, "
    "3102)");
  ASSERT_TRUE(gerar());
  const Linhas l = ler();
  conferir(l);
  std::map<std::string, std::string> nome;
  for (const auto& f : registros(l, "0150")) nome[f[2]] = f[3];
  std::map<std::string, std::string> participante;
  for (const auto& f : registros(l, "C100")) participante[f[8]] = f[4];
  ASSERT_TRUE(participante.count("703"));
  EXPECT_EQ(nome[participante["703"]], "FORNECEDOR EXTERIOR");
  const auto a100 = registros(l, "A100");
  ASSERT_EQ(a100.size(), 1u);
  EXPECT_EQ(nome[a100[0][4]], "PESSOA 2") << "the customer abroad keeps its own participant";
}

// A CPF without its leading zeros (000.000.001-91 gives 191) can read as the key of a
// party without documents: each keeps its own participant, whichever is met first.
TEST_F(PisCofinsDoLivro, AShortCpfAndAKeyOfTheSameDigitsAreTwoParticipants) {
  pessoa("fornecedor", 191, "J", "", "", 249, "");
  x("update fornecedor set rzsocial='FORNECEDOR EXTERIOR' where cdfornecedor=191");
  pessoa("fornecedor", 6, "F", "", "000.000.001-91", 1058, "SP");
  x("update fornecedor set rzsocial='FORNECEDOR CPF' where cdfornecedor=6");
  const std::pair<int, int> recebimentos[] = {{3, 191}, {4, 6}};
  for (const auto& [cd, fornecedor] : recebimentos) {
    const std::string c = std::to_string(cd);
    docs.documento(
        "insert into entrada (cdempresa, cdentrada, nuentrada, cdfornecedor, cdtpentrada, nuserie, dtemissao, "
        "dtsaida, nudocfiscalicms, nustdocumento, nuchavenfe, vltotal, vlproduto) values (1, " + c + ", 70" + c +
        ", " + std::to_string(fornecedor) + ", 1, '1', '2024-03-13', '2024-03-13', '55', '00', '" +
        std::string(44, static_cast<char>('0' + cd)) + "', 100, 100)");
    docs.documento(
        "insert into itentrada (cdempresa, cditentrada, cdentrada, cdproduto, cdcfop, qtitem, vltotal, nustpis, "
        "vlbasepis, alpis, vlpis, nustcofins, vlbasecofins, alcofins, vlcofins, borecuperapis, borecuperacofins, "
        "cdbccalculocredito) values (1, " + c + ", " + c + ", 10, 1102, 1, 100, '50', 100, 1.65, 1.65, '50', 100, "
        "7.6, 7.6, 'S', 'S', '01')");
    x("insert into itlp1a (cdempresa, cditlp1a, cdlp1a, cdentrada, cdtpimposto, cdcfop) values (1, 10" + c +
      ", 202403, " + c + ", 1, 1102)");
  }
  ASSERT_TRUE(gerar());
  const Linhas l = ler();
  conferir(l);
  std::map<std::string, std::string> nome;
  for (const auto& f : registros(l, "0150")) {
    EXPECT_FALSE(nome.count(f[2])) << "one 0150 per code: " << f[2];
    nome[f[2]] = f[3];
  }
  std::map<std::string, std::string> participante;
  for (const auto& f : registros(l, "C100")) participante[f[8]] = f[4];
  ASSERT_TRUE(participante.count("703") && participante.count("704"));
  EXPECT_EQ(nome[participante["703"]], "FORNECEDOR EXTERIOR");
  EXPECT_EQ(nome[participante["704"]], "FORNECEDOR CPF");
  EXPECT_NE(participante["703"], participante["704"]);
}

TEST_F(PisCofinsDoLivro, WithoutTheAccountantOrTheActivityNothingIsAskedOrWritten) {
  x("update empresa set nucrc=null, cdindicadoratividade=null where cdempresa=1");
  try {
    gerar();
    ADD_FAILURE() << "not refused";
  } catch (const orvane::core::MissingSetting& e) {
    const std::string texto = e.what();
    EXPECT_EQ(texto.rfind("O arquivo Sped PIS/COFINS não foi gerado. Falta preencher:\r- CRC do contador", 0), 0u)
        << texto;
    EXPECT_NE(texto.find("atividade (IND_ATIV: 0, 1, 2, 3, 4 ou 9): \"Indicador de Atividade\""), std::string::npos)
        << texto;
    EXPECT_EQ(e.cadastro(), "empresa");
    EXPECT_EQ(e.campoCadastro(), "nucrc");
  }
  EXPECT_TRUE(s.person.messages().empty());
  EXPECT_EQ(s.person.progressWindows(), 0);
  EXPECT_FALSE(std::filesystem::exists(arquivo()));
}

TEST_F(PisCofinsDoLivro, ProblemsGoToTheErrorListAndChangeNoData) {
  // An NF-e and an NFC-e without access key, a denied NF-e without one, and
  // an item whose NCM has seven digits: lines the validator refuses.
  saida(6, 104, 1, "2024-03-09", "00", 1, "55");
  saida(7, 202, 2, "2024-03-09", "00", 0, "65");
  saida(8, 105, 1, "2024-03-09", "04", 1, "55");
  for (int cd : {6, 7, 8}) {
    docs.nota(cd).nuchavenfe.clear();
    item("itsaida", 10 + cd, cd, 10, 10, "01", 1.65, 7.6);
  }
  x("update produto set nuclfiscal='7318.161' where cdproduto=30");
  const std::string antes =
      orvane::persistence::TGetSQL::getStr("select coalesce(cdpais, 0) || '/' || coalesce(cast(tsalteracao as varchar(30)), '-') from cliente where cdcliente=3");
  // Yes to the error question: the list is shown, the blocking errors before
  // the warnings, and nothing is saved.
  EXPECT_FALSE(gerar(orvane::core::ButtonYes));
  EXPECT_FALSE(std::filesystem::exists(arquivo()));
  const std::string e = erros();
  const std::size_t avisos = e.find("Avisos (o arquivo é gerado com eles):");
  ASSERT_EQ(e.rfind("Erros (o arquivo não é gerado enquanto houver um deles):", 0), 0u) << e;
  ASSERT_NE(avisos, std::string::npos) << e;
  auto erro = [&](const std::string& linha) {
    const std::size_t k = e.find(linha);
    return k != std::string::npos && k < avisos;
  };
  auto aviso = [&](const std::string& linha) {
    const std::size_t k = e.find(linha);
    return k != std::string::npos && k > avisos;
  };
  EXPECT_TRUE(aviso("O campo País não está preenchido para o cliente              3 - PESSOA 3")) << e;
  EXPECT_TRUE(erro("Produto 30 - PORCA. Está com a quantidade de digitos diferente de 8 no NCM.")) << e;
  EXPECT_EQ(e.find("Produto 10 - "), std::string::npos) << "eight digits once the dots go";
  EXPECT_TRUE(aviso("O cfop 1102 não está configurado o plano de conta 0500 PIS/COFINS")) << e;
  EXPECT_EQ(e.find("Fornecedor 5 "), std::string::npos) << "the alphanumeric CNPJ passes its check digits";
  EXPECT_TRUE(erro("Nota fiscal 104 de emissão própria não possui o número da chave da NFE.")) << e;
  EXPECT_TRUE(erro("Nota fiscal 202 de emissão própria não possui o número da chave da NFC-E.")) << e;
  EXPECT_EQ(e.find("Nota fiscal 105 "), std::string::npos) << "a denied NF-e is not in C100";
  EXPECT_EQ(orvane::persistence::TGetSQL::getStr(
                "select coalesce(cdpais, 0) || '/' || coalesce(cast(tsalteracao as varchar(30)), '-') from cliente where cdcliente=3"),
            antes)
      << "the run changes no customer";
  EXPECT_NE(s.person.messages().back().text.rfind("Sped PIS/COFINS gerado.", 0), 0u);
  // No: not saved either, and the person is told why.
  EXPECT_FALSE(gerar(orvane::core::ButtonNo));
  EXPECT_FALSE(std::filesystem::exists(arquivo()));
  EXPECT_EQ(s.person.messages().back().text.rfind("O arquivo não foi gerado: 3 erros da lista impedem o arquivo", 0),
            0u)
      << s.person.messages().back().text;
  // The blocking errors mended, the warnings stay: saved with either answer.
  x("update produto set nuclfiscal='7318.16.00' where cdproduto=30");
  x("update saida set nuchavenfe=lpad(cdsaida, 44, '8') where cdsaida in (6, 7, 8)");
  for (const orvane::core::Button ver : {orvane::core::ButtonYes, orvane::core::ButtonNo}) {
    EXPECT_TRUE(gerar(ver));
    EXPECT_TRUE(std::filesystem::exists(arquivo()));
    EXPECT_EQ(s.person.messages().back().text, "Sped PIS/COFINS gerado.\r" + arquivo().string());
  }
}

TEST_F(PisCofinsDoLivro, IncidenceAndPeriodDecideTheFrame) {
  // Incidence "1" with criterion "2": block C without data, and no unit from
  // the period's documents; only the service item's own unit is declared.
  x("update empresa set cdindicadorincidencia='1', cdind_reg_cum='2' where cdempresa=1");
  ASSERT_TRUE(gerar());
  Linhas l = ler();
  conferir(l);
  EXPECT_EQ(registros(l, "C001")[0][2], "1");
  EXPECT_TRUE(registros(l, "C010").empty());
  const auto unidades = registros(l, "0190");
  ASSERT_EQ(unidades.size(), 1u);
  EXPECT_EQ(unidades[0][2], "2");
  // No service document still gives the company's A010.
  {
    orvane::invoicing::TSaida servico;
    ASSERT_TRUE(servico.Select(1, 5));
    orvane::platform::db::Transaction tr(s.confire());
    orvane::invoicing::TControllerSaida::excluirNota(tr, servico);
    tr.commit();
  }
  x("delete from itlp1a where cdsaida=5");
  ASSERT_TRUE(gerar());
  l = ler();
  EXPECT_EQ(registros(l, "A001")[0][2], "0");
  EXPECT_EQ(registros(l, "A010").size(), 1u);
  EXPECT_TRUE(registros(l, "A100").empty());
  // A book ending after the server's date: asked before the run starts (no
  // progress yet); declined, nothing is written; accepted, the file is
  // written without that check among its errors.
  x("insert into lp1a (cdempresa, cdlp1a, dtinicio, dtfinal, cdtpescrituracao) values (1, 209901, '2099-01-01', "
    "'2099-01-31', 0)");
  for (const bool aceita : {false, true}) {
    SCOPED_TRACE(aceita ? "accepted" : "declined");
    orvane::sped::TParamEFD p;
    p.codigo = 209901;
    p.diretorio = pasta;
    s.person.clear();
    s.person.forgetAnswers();
    s.person.answer(aceita ? orvane::core::ButtonYes : orvane::core::ButtonNo);
    s.person.answer(orvane::core::ButtonYes);  // a list of errors shown, were there one
    const int progressos = s.person.progressWindows();
    docs.gravar();
    TPisCofins g;
    EXPECT_EQ(g.Gerar(p), aceita);
    ASSERT_FALSE(s.person.messages().empty());
    EXPECT_EQ(s.person.messages()[0].text.rfind("O período do livro termina em 31/01/2099, depois de hoje (", 0), 0u)
        << s.person.messages()[0].text;
    EXPECT_NE(s.person.messages()[0].text.find("Deseja gerá-lo assim mesmo?"), std::string::npos);
    EXPECT_EQ(s.person.progressWindows(), progressos + (aceita ? 1 : 0)) << "asked before the progress";
    EXPECT_EQ(erros().find("não pode ser superior a data atual"), std::string::npos) << erros();
    EXPECT_EQ(std::filesystem::exists(pasta / "PISCOFINS ACME 209901.txt"), aceita);
  }
  // The layout version by the book's start.
  const std::pair<orvane::core::Date, const char*> versoes[] = {
      {orvane::core::Date::fromCivil(2012, 7, 1), "003"},
      {orvane::core::Date::fromCivil(2019, 12, 31), "005"},
      {orvane::core::Date::fromCivil(2020, 1, 1), "006"}};
  for (const auto& [d, v] : versoes)
    EXPECT_EQ(orvane::sped::contribuicoes::CodigoEnum(TPisCofins::VersaoLeiaute(d)), v);
}

TEST_F(PisCofinsDoLivro, ANarrowedPeriodStaysWithinTheBookAndNamesTheFile) {
  using orvane::core::Date;
  x("update empresa set bogerarspedpordata='S' where cdempresa=1");
  x("insert into lp1a (cdempresa, cdlp1a, dtinicio, dtfinal, cdtpescrituracao) values (1, 202404, '2024-03-01', "
    "'2024-04-30', 0)");
  Date ini, fim;
  TPisCofins::instalarDialogoPeriodo([&](Date& i, Date& f) {
    i = ini;
    f = fim;
    return true;
  });
  const struct {
    Date ini, fim;
    const char* erro;
  } casos[] = {{Date::fromCivil(2024, 2, 29), Date::fromCivil(2024, 4, 30),
                "Data inicial não pode ser menor do que a data do livro fiscal."},
               {Date::fromCivil(2024, 3, 1), Date::fromCivil(2024, 5, 1),
                "Data final não pode ser maior do que a data do livro fiscal."}};
  orvane::sped::TParamEFD p;
  p.codigo = 202404;
  p.diretorio = pasta;
  for (const auto& c : casos) {
    ini = c.ini;
    fim = c.fim;
    docs.gravar();
    TPisCofins g;
    try {
      g.Gerar(p);
      ADD_FAILURE() << c.erro;
    } catch (const orvane::core::ValidationError& e) {
      EXPECT_EQ(std::string(e.what()), c.erro);
    }
  }
  EXPECT_TRUE(std::filesystem::is_empty(pasta)) << "nothing written";
  // April alone: the file takes the chosen start's month and its dates.
  ini = Date::fromCivil(2024, 4, 1);
  fim = Date::fromCivil(2024, 4, 30);
  s.person.answer(orvane::core::ButtonNo);
  docs.gravar();
  TPisCofins g;
  ASSERT_TRUE(g.Gerar(p));
  EXPECT_EQ(g.arquivo(), pasta / "PISCOFINS ACME 202404.txt");
  std::ifstream in(g.arquivo(), std::ios::binary);
  std::string primeira;
  std::getline(in, primeira);
  EXPECT_NE(primeira.find("|01042024|30042024|"), std::string::npos) << primeira;
  // A company name with a slash names a file in the chosen folder, not a path.
  x("update empresa set nmempresa='ACME S/A' where cdempresa=1");
  s.person.answer(orvane::core::ButtonNo);
  docs.gravar();
  TPisCofins sa;
  ASSERT_TRUE(sa.Gerar(p));
  EXPECT_EQ(sa.arquivo(), pasta / "PISCOFINS ACME S_A 202404.txt");
  EXPECT_TRUE(std::filesystem::exists(pasta / "PISCOFINS ACME S_A 202404.txt"));
  // Cancelling the dialog stops silently.
  TPisCofins::instalarDialogoPeriodo([](Date&, Date&) { return false; });
  docs.gravar();
  TPisCofins h;
  EXPECT_THROW(h.Gerar(p), orvane::core::Abort);
}

TEST_F(PisCofinsDoLivro, ContractedServicesTakeTheirCreditBase) {
  x("insert into docfiscalicms (nudocfiscalicms, nmdocfiscalicms, boservico) values ('SE', 'SERVICO', 'S')");
  x("update or insert into cfop (cdcfop, cdbccalculocredito) values (1933, '03') matching (cdcfop)");
  // Item base, CFOP base with credit (an error line), no base without credit (no line).
  const struct {
    const char* base;
    double pis;
    const char* nat;
  } casos[] = {{"'13'", 1.65, "13"}, {"null", 1.65, "03"}, {"null", 0, "03"}};
  for (int e = 0; e < 3; ++e) {
    const std::string cd = std::to_string(10 + e);
    docs.documento(
        "insert into entrada (cdempresa, cdentrada, nuentrada, cdfornecedor, nuserie, dtemissao, dtsaida, "
        "nudocfiscalicms, vlservico, vlpis, vlcofins) values (1, " +
        cd + ", " + std::to_string(60 + e) + ", 5, 'S', '2024-03-15', '2024-03-15', 'SE', 100, 1.65, 7.6)");
    docs.documento(
        "insert into itentrada (cdempresa, cditentrada, cdentrada, cdproduto, cdcfop, qtitem, vltotal, nustpis, "
        "vlbasepis, alpis, vlpis, nustcofins, vlbasecofins, alcofins, vlcofins, cdbccalculocredito) values (1, " +
        cd + ", " + cd + ", 20, 1933, 1, 100, '50', 100, 1.65, " + std::to_string(casos[e].pis) + ", '50', 100, 7.6, " +
        "7.6, " + casos[e].base + ")");
  }
  ASSERT_TRUE(gerar());
  const Linhas l = ler();
  conferir(l);
  std::vector<std::string> nat;
  for (const auto& f : registros(l, "A170")) nat.push_back(f[7]);
  const auto a100 = registros(l, "A100");
  ASSERT_EQ(a100.size(), 4u) << "three receipts, then the service invoice";
  EXPECT_EQ(a100[0][2], "0") << "contracted";
  EXPECT_EQ(a100[0][3], "1") << "issued by others";
  ASSERT_EQ(nat.size(), 4u);
  for (int e = 0; e < 3; ++e) EXPECT_EQ(nat[static_cast<std::size_t>(e)], casos[e].nat) << e;
  EXPECT_EQ(nat[3], "") << "an invoice has no credit base";
  // Asking to see the errors (warnings: the file is written): only the
  // receipt with credit and no base of its own.
  EXPECT_TRUE(gerar(orvane::core::ButtonYes));
  const std::string e = erros();
  EXPECT_NE(e.find("Nota 61 com o cfop 1933 no produto 20 - MONTAGEM sem o Código da Base de Cálculo de crédito"),
            std::string::npos)
      << e;
  EXPECT_EQ(e.find("Nota 62 "), std::string::npos) << e;
  EXPECT_EQ(e.find("Nota 60 "), std::string::npos) << e;
  // A credit base outside the table stops the run, the code named, nothing written.
  x("update itentrada set cdbccalculocredito='19' where cditentrada=10");
  try {
    gerar();
    ADD_FAILURE() << "the run went on";
  } catch (const orvane::core::ValidationError& erro) {
    EXPECT_STREQ(erro.what(), "Base de cálculo de crédito 19 inválido.");
  }
  EXPECT_FALSE(std::filesystem::exists(arquivo()));
}

TEST_F(PisCofinsDoLivro, ConsolidatedSalesRunByProductAndConsecutiveDays) {
  x("update empresa set cdindescrituracao='1' where cdempresa=1");
  x("update or insert into stpis (nustpis, nmstpis, bospedpiscofins) values ('01', 'TRIBUTAVEL', 'S') matching "
    "(nustpis)");
  x("update or insert into stpis (nustpis, nmstpis, bospedpiscofins) values ('07', 'ISENTA', 'N') matching (nustpis)");
  // NF-e of product 10 on 1, 2 and 4 March (the 5 March one's situation is not for the file).
  const char* dias[] = {"2024-03-01", "2024-03-02", "2024-03-04", "2024-03-05"};
  for (int i = 0; i < 4; ++i) {
    saida(10 + i, 500 + i, 1, dias[i], "00", 1, "55");
    item("itsaida", 20 + i, 10 + i, 10, 100, i == 3 ? "07" : "01", 1.65, 7.6);
    orvane::sped::teste::definirDoc(*docs.nota(10 + i).itsaida.items.back(), "vlcontabil", "100");
  }
  // A cancelled NF-e of the product on 3 March neither joins the runs nor adds to them.
  saida(14, 504, 1, "2024-03-03", "02", 1, "55");
  item("itsaida", 24, 14, 10, 100, "01", 1.65, 7.6);
  orvane::sped::teste::definirDoc(*docs.nota(14).itsaida.items.back(), "vlcontabil", "100");
  for (int cd : {1, 2, 3, 4}) docs.descartarNota(cd);
  x("delete from itlp1a where cdsaida in (1, 2, 3, 4)");
  // Model "02" on 1, 2 and 3 March; tickets "2D" on 10 and 12 March.
  x("insert into serie (cdempresa, cdserie, nudocfiscalicms, nuserie, nusequencia, boservico) values (1, 4, '02', "
    "'D', 0, 'N')");
  x("insert into serie (cdempresa, cdserie, nudocfiscalicms, nuserie, nusequencia, boservico) values (1, 5, '2D', "
    "'E', 0, 'N')");
  const char* d02[] = {"2024-03-01", "2024-03-02", "2024-03-03"};
  for (int i = 0; i < 3; ++i) {
    saida(30 + i, 900 + i, 4, d02[i], "00", 0, "02");
    item("itsaida", 40 + i, 30 + i, 10, 10, "01", 1.65, 7.6);
  }
  saida(35, 950, 5, "2024-03-10", "00", 0, "2D");
  saida(36, 951, 5, "2024-03-12", "00", 0, "2D");
  item("itsaida", 45, 35, 10, 40, "01", 1.65, 7.6);
  item("itsaida", 46, 36, 10, 60, "01", 1.65, 7.6);
  // Cancelled consumer invoices and tickets are no sales either.
  saida(33, 903, 4, "2024-03-04", "02", 0, "02");
  item("itsaida", 43, 33, 10, 10, "01", 1.65, 7.6);
  saida(37, 952, 5, "2024-03-11", "02", 0, "2D");
  item("itsaida", 47, 37, 10, 50, "01", 1.65, 7.6);
  ASSERT_TRUE(gerar());
  const Linhas l = ler();
  conferir(l);
  EXPECT_EQ(registros(l, "C010")[0][3], "1") << "consolidated";
  EXPECT_TRUE(registros(l, "C100").empty());
  const auto c180 = registros(l, "C180");
  ASSERT_EQ(c180.size(), 2u);
  EXPECT_EQ(c180[0][3], "01032024");
  EXPECT_EQ(c180[0][4], "02032024");
  EXPECT_EQ(c180[0][8], "200,00");
  EXPECT_EQ(c180[1][3], "04032024");
  EXPECT_EQ(c180[1][4], "04032024");
  const auto c181 = registros(l, "C181");
  ASSERT_EQ(c181.size(), 2u) << "one CFOP, situation and rate per run";
  EXPECT_EQ(c181[0][4], "200,00");
  EXPECT_EQ(registros(l, "C185").size(), 2u);
  const auto c380 = registros(l, "C380");
  ASSERT_EQ(c380.size(), 1u);
  EXPECT_EQ(c380[0][3], "01032024");
  EXPECT_EQ(c380[0][4], "03032024");
  EXPECT_EQ(c380[0][6], "000902") << "the last invoice taken in";
  EXPECT_EQ(c380[0][7], "300,00");
  ASSERT_EQ(registros(l, "C381").size(), 1u);
  EXPECT_EQ(registros(l, "C381")[0][4], "30,00");
  std::vector<std::string> c490;
  for (const auto& f : registros(l, "C490")) c490.push_back(f[4] + " " + f[2] + "-" + f[3]);
  EXPECT_EQ(c490, (std::vector<std::string>{"02 01032024-03032024", "2D 10032024-10032024", "2D 12032024-12032024"}));
  EXPECT_EQ(registros(l, "C491").size(), 3u);
  EXPECT_EQ(registros(l, "C491")[1][5], "40,00") << "10 March alone";
  // A consumer invoice numbered past C380's six digits stops the file, not wrapped into another number.
  x("update saida set nusaida='4294967297' where cdsaida=31");
  EXPECT_FALSE(gerar(orvane::core::ButtonYes));
  EXPECT_NE(erros().find("Nota fiscal 4294967297 tem o número com mais de 6 dígitos"), std::string::npos) << erros();
}

TEST_F(PisCofinsDoLivro, UtilityBillsOfRecoverablePisGiveC500) {
  x("update produto set cdbccalculocredito='04' where cdproduto=30");
  // An energy bill of two items of one CFOP, situation, rate and credit base,
  // one of them without a base of its own; and a bill without recoverable PIS.
  for (int e : {3, 4}) {
    docs.documento(
        "insert into entrada (cdempresa, cdentrada, nuentrada, cdfornecedor, nuserie, nusubserie, dtemissao, dtsaida, "
        "nudocfiscalicms, nustdocumento, vltotal) values (1, " +
        std::to_string(e) + ", " + std::to_string(800 + e) +
        ", 5, '1', '3', '2024-03-20', '2024-03-21', '06', '00', 300)");
    x("insert into itlp1a (cdempresa, cditlp1a, cdlp1a, cdentrada, cdtpimposto, cdcfop) values (1, " +
      std::to_string(200 + e) + ", 202403, " + std::to_string(e) + ", 1, 1253)");
  }
  for (int i : {1, 2})
    docs.documento(
        "insert into itentrada (cdempresa, cditentrada, cdentrada, cdproduto, cdcfop, qtitem, vltotal, nustpis, "
        "vlbasepis, alpis, vlpis, nustcofins, vlbasecofins, alcofins, vlcofins, borecuperapis, borecuperacofins, "
        "cdbccalculocredito) values (1, " +
        std::to_string(10 + i) + ", 3, 30, 1253, 1, 150, '50', 150, 1.65, 2.475, '50', 150, 7.6, 11.4, 'S', 'S', " +
        (i == 1 ? "'04'" : "null") + ")");
  docs.documento(
      "insert into itentrada (cdempresa, cditentrada, cdentrada, cdproduto, cdcfop, qtitem, vltotal, nustpis, vlpis, "
      "borecuperapis) values (1, 13, 4, 30, 1253, 1, 300, '70', 0, 'N')");
  docs.gravar();
  const std::string antes = orvane::persistence::TGetSQL::getStr(
      "select coalesce(cdbccalculocredito, '-') || '/' || coalesce(cast(tsalteracao as varchar(30)), '-') from "
      "itentrada where cditentrada=12");
  ASSERT_TRUE(gerar());
  const Linhas l = ler();
  conferir(l);
  const auto c500 = registros(l, "C500");
  ASSERT_EQ(c500.size(), 1u) << "the bill without recoverable PIS is left out";
  EXPECT_EQ(c500[0][2], "12ABC34501DE35");
  EXPECT_EQ(c500[0][3], "06");
  EXPECT_EQ(c500[0][6], "003") << "subseries";
  EXPECT_EQ(c500[0][7], "000000803");
  const auto c501 = registros(l, "C501");
  ASSERT_EQ(c501.size(), 1u) << "the item without a base takes its product's";
  EXPECT_EQ(c501[0][3], "300,00");
  EXPECT_EQ(c501[0][4], "04");
  const auto c505 = registros(l, "C505");
  ASSERT_EQ(c505.size(), 2u) << "COFINS is grouped by the item's own base too";
  for (const auto& f : c505) EXPECT_EQ(f[4], "04");
  EXPECT_EQ(orvane::persistence::TGetSQL::getStr(
                "select coalesce(cdbccalculocredito, '-') || '/' || coalesce(cast(tsalteracao as varchar(30)), '-') "
                "from itentrada where cditentrada=12"),
            antes)
      << "the receipt item is left as it is";
  // A bill numbered past the register's nine digits, or with a subseries past
  // three, is not written as another number: the file is not made.
  x("update entrada set nuentrada='4294967297', nusubserie='1234' where cdentrada=3");
  EXPECT_FALSE(gerar(orvane::core::ButtonYes));
  const std::string e = erros();
  EXPECT_NE(e.find("Compra 4294967297 tem o número com mais de 9 dígitos, acima do que o registro C500 comporta."),
            std::string::npos)
      << e;
  EXPECT_NE(e.find("Compra 4294967297 tem a subsérie 1234 com mais de 3 dígitos"), std::string::npos) << e;
}

// Block D of the month: the CT-e received (one D100 for a receipt of two
// items and book lines), the company's CT-e of an entry CFOP, its own CT-e by
// day, series and CFOP with the contributions worked out from the company's
// rates, and the telecom bills of recoverable PIS.
TEST_F(PisCofinsDoLivro, TransportAndCommunicationDocumentsGiveBlockD) {
  x("update empresa set alpiscte=1.65, alcofinscte=7.6 where cdempresa=1");
  x("update or insert into tpfrete (cdtpfrete, nmtpfrete, bocte) values ('1', 'DESTINATARIO', 'S') matching "
    "(cdtpfrete)");
  x("update or insert into tpfrete (cdtpfrete, nmtpfrete, bocte) values ('9', 'SEM FRETE', 'N') matching "
    "(cdtpfrete)");
  x("insert into plcontabil0500 (cdempresa, cdplcontabil0500, cdtpplcontabil0500, nmplcontabil0500, tpindcta, "
    "nunivel, dsconta, bod201, bod205) values (1, 2, '04', 'FRETES PIS', 'A', 3, '3.1.05', 'S', 'N')");
  x("insert into plcontabil0500 (cdempresa, cdplcontabil0500, cdtpplcontabil0500, nmplcontabil0500, tpindcta, "
    "nunivel, dsconta, bod201, bod205) values (1, 3, '04', 'FRETES COFINS', 'A', 3, '3.1.06', 'N', 'S')");
  configurarCte();
  // A CT-e received: two items of one situation, rates and credit base, each with its book line.
  docs.documento(
      "insert into entrada (cdempresa, cdentrada, nuentrada, cdfornecedor, cdtpentrada, nuserie, dtemissao, dtsaida, "
      "nudocfiscalicms, nustdocumento, nuchavenfe, vltotal, vlproduto, vldesconto, cdtpfrete) values (1, 20, 900, 5, "
      "1, '3', '2024-03-14', '2024-03-15', '57', '00', '" +
      std::string(44, '5') + "', 500, 500, 0, '1')");
  for (int i : {1, 2}) {
    docs.documento(
        "insert into itentrada (cdempresa, cditentrada, cdentrada, cdproduto, cdcfop, qtitem, vltotal, nustpis, "
        "vlbasepis, alpis, vlpis, nustcofins, vlbasecofins, alcofins, vlcofins, borecuperapis, borecuperacofins, "
        "borecuperaicms, vlbaseicms, vlicms, cdbccalculocredito, cdnaturezafrete) values (1, " +
        std::to_string(20 + i) + ", 20, 10, 1353, 1, " +
        (i == 1 ? "300, '50', 300, 1.65, 4.95, '50', 300, 7.6, 22.8"
                : "200, '50', 200, 1.65, 3.3, '50', 200, 7.6, 15.2") +
        ", 'S', 'S', 'S', " + (i == 1 ? "300, 36" : "200, 24") + ", '14', '2')");
    x("insert into itlp1a (cdempresa, cditlp1a, cdlp1a, cdentrada, cdtpimposto, cdcfop) values (1, " +
      std::to_string(300 + i) + ", 202403, 20, 1, " + (i == 1 ? "1353" : "2353") + ")");
  }
  // CT-e 10 to 14 of one day, series and CFOP (1,000.00, ICMS 120.00), 15 of
  // that day cancelled, 16 of another CFOP the next day.
  for (int n = 10; n <= 14; ++n) cte(n, n, "00", 5353, "2024-03-12", 200, true, "1");
  cte(15, 15, "02", 5353, "2024-03-12", 300, true, "1");
  cte(16, 16, "00", 6353, "2024-03-13", 100, true, "1");
  // A CT-e of an entry CFOP without ICMS, of a freight kind not for CT-e, in the book.
  cte(40, 40, "00", 1353, "2024-03-20", 250, false, "9");
  x("insert into itlp1a (cdempresa, cditlp1a, cdlp1a, cdcte, cdtpimposto, cdcfop) values (1, 310, 202403, 40, 1, "
    "1353)");
  // Telecom bills: one of recoverable PIS (an item without credit base), one of recoverable COFINS only.
  for (int e : {21, 22}) {
    docs.documento(
        "insert into entrada (cdempresa, cdentrada, nuentrada, cdfornecedor, cdtpentrada, nuserie, nusubserie, "
        "dtemissao, dtsaida, nudocfiscalicms, nustdocumento, vltotal, vlservico, vldesconto) values (1, " +
        std::to_string(e) + ", " + std::to_string(1000 + e) +
        ", 5, 1, '1', '2', '2024-03-05', '2024-03-06', '22', '00', 150, 150, 0)");
    docs.documento(
        "insert into itentrada (cdempresa, cditentrada, cdentrada, cdproduto, cdcfop, qtitem, vltotal, nustpis, "
        "vlbasepis, alpis, vlpis, nustcofins, vlbasecofins, alcofins, vlcofins, borecuperapis, borecuperacofins) "
        "values (1, " +
        std::to_string(e + 10) + ", " + std::to_string(e) + ", 30, 1303, 1, 150, '50', 150, 1.65, " +
        "2.475, '50', 150, 7.6, 11.4, '" + (e == 21 ? "S" : "N") + "', 'S')");
  }
  ASSERT_TRUE(gerar());
  const Linhas l = ler();
  conferir(l);
  EXPECT_EQ(registros(l, "D001")[0][2], "0");
  ASSERT_EQ(registros(l, "D010").size(), 1u);
  EXPECT_EQ(registros(l, "D010")[0][2], "12345678000195");
  auto linhas = [&](const char* reg) {
    Linhas r;
    for (const std::string& x : l)
      if (x.rfind(std::string("|") + reg + "|", 0) == 0) r.push_back(x);
    return r;
  };
  // Written by hand from the documents: the receipt's D100 once, its two items
  // in one D101 and one D105 (PIS 4.95 + 3.30, COFINS 22.80 + 15.20); the
  // company's normal CT-e (kind 0) of an entry CFOP without ICMS nor incidence.
  EXPECT_EQ(linhas("D100"),
            (Linhas{"|D100|0|1|12ABC34501DE35|57|00|3||900|" + std::string(44, '5') +
                        "|14032024|15032024|||500,00|0,00|1|500,00|500,00|60,00|0,00|||",
                    "|D100|0|0|11222333000181|57|00|7||40|" + std::string(44, '6') +
                        "|20032024|20032024|0||250,00|0,00|9|250,00|0,00|0,00|0,00|||"}));
  EXPECT_EQ(linhas("D101"), (Linhas{"|D101|2|500,00|50|14|500,00|1,6500|8,25||", "|D101|9|250,00|74|13|0,00|0,0000|0,00||"}));
  EXPECT_EQ(linhas("D105"),
            (Linhas{"|D105|2|500,00|50|14|500,00|7,6000|38,00||", "|D105|9|250,00|74|13|0,00|0,0000|0,00||"}));
  // D200: 10 to 14 in one line, the cancelled 15 out; D201/D205 from 1,000.00 - 120.00.
  EXPECT_EQ(linhas("D200"), (Linhas{"|D200|57|00|7||000000010|000000014|5353|12032024|1000,00|0,00|",
                                    "|D200|57|00|7||000000016|000000016|6353|13032024|100,00|0,00|"}));
  EXPECT_EQ(linhas("D201"), (Linhas{"|D201|01|1000,00|880,00|1,6500|14,52|3.1.05|", "|D201|01|100,00|88,00|1,6500|1,45|3.1.05|"}));
  EXPECT_EQ(linhas("D205"), (Linhas{"|D205|01|1000,00|880,00|7,6000|66,88|3.1.06|", "|D205|01|100,00|88,00|7,6000|6,69|3.1.06|"}));
  // D500 of the bill with recoverable PIS only; no credit base left empty.
  const auto d500 = registros(l, "D500");
  ASSERT_EQ(d500.size(), 1u);
  EXPECT_EQ(d500[0][4], "12ABC34501DE35");
  EXPECT_EQ(d500[0][9], "000001021");
  for (std::size_t c : {15u, 16u, 17u}) EXPECT_EQ(d500[0][c], "0,00") << "VL_SERV_NT, VL_TERC and VL_DA";
  EXPECT_EQ(d500[0][14], "150,00");
  EXPECT_EQ(d500[0][21], "2,48");
  EXPECT_EQ(d500[0][22], "11,40");
  EXPECT_EQ(linhas("D501"), (Linhas{"|D501|50|150,00||150,00|1,6500|2,48||"}));
  EXPECT_EQ(linhas("D505"), (Linhas{"|D505|50|150,00||150,00|7,6000|11,40||"}));
  // The error lines, each once (warnings: the file is written).
  EXPECT_TRUE(gerar(orvane::core::ButtonYes));
  const std::string e = erros();
  EXPECT_NE(e.find("CTE 40 está com o tipo frete SEM FRETE inválido."), std::string::npos) << e;
  EXPECT_EQ(e.find("Compra 900 "), std::string::npos) << e;
  const std::string semBase = "Código da Base de Cálculo de crédito não está definido para o produto PORCA na nota de compra 1021";
  ASSERT_NE(e.find(semBase), std::string::npos) << e;
  EXPECT_EQ(e.find(semBase, e.find(semBase) + 1), std::string::npos) << "reported once";
  EXPECT_EQ(e.find("nota de compra 1022"), std::string::npos) << "no D500 for it";
  // A bill numbered past D500's nine digits, or with a subseries past three, stops the file.
  x("update entrada set nuentrada='4294967297', nusubserie='1234' where nuentrada='1021'");
  EXPECT_FALSE(gerar(orvane::core::ButtonYes));
  const std::string longo = erros();
  EXPECT_NE(longo.find("Compra 4294967297 tem o número com mais de 9 dígitos, acima do que o registro D500 comporta."),
            std::string::npos)
      << longo;
  EXPECT_NE(longo.find("Compra 4294967297 tem a subsérie 1234 com mais de 3 dígitos"), std::string::npos) << longo;
}

// A Simples Nacional company has no D010, and block D opens without data.
TEST_F(PisCofinsDoLivro, ASimplesNacionalCompanyHasAnEmptyBlockD) {
  x("update empresa set cdtpregime=1 where cdempresa=1");
  configurarCte();
  cte(1, 10, "00", 5353, "2024-03-12", 100, false, "1");
  ASSERT_TRUE(gerar());
  const Linhas l = ler();
  conferir(l);
  EXPECT_EQ(registros(l, "D001")[0][2], "1");
  EXPECT_TRUE(registros(l, "D010").empty());
  EXPECT_TRUE(registros(l, "D200").empty());
}

// Block F of the month: the CT-e freight payables at their carriers' rates,
// then each settlement of a payable with a PIS situation as its share of the
// title, the last settlement of a paid title taking what the others left.
TEST_F(PisCofinsDoLivro, PayablesSettlementsAndFreightGiveBlockF) {
  x("update empresa set borpacreditopiscofins='S' where cdempresa=1");
  x("update or insert into stcofins (nustcofins, nmstcofins, cdind_oper) values ('50', 'CREDITO', '0') matching "
    "(nustcofins)");
  pessoa("fornecedor", 7, "F", "", "529.982.247-25", 1058, "SP");
  pessoa("fornecedor", 8, "J", "11.444.777/0001-61", "", 1058, "SP");
  pessoa("fornecedor", 9, "J", "11.222.333/0001-81", "", 1058, "SP");
  x("update fornecedor set tpregime='R' where cdfornecedor=8");
  // Freight payables of the month's CT-e: an individual, a real-profit company,
  // a company without regime; and one of a cancelled CT-e. The carriers'
  // lines and their payables are rows here: the CT-e form makes them from its
  // road grid's vehicles, drivers and owners, which this file does not read.
  const struct {
    int cte, pagar, fornecedor;
    const char* st;
    double valor;
  } fretes[] = {{50, 20, 7, "00", 200}, {51, 21, 8, "00", 300}, {52, 22, 9, "00", 100}, {53, 23, 7, "02", 900}};
  for (const auto& f : fretes) {
    x("insert into cte (cdempresa, cdcte, nucte, nudocfiscalicms, nustdocumento, cdcfop, dtemissao) values (1, " +
      std::to_string(f.cte) + ", " + std::to_string(f.cte) + ", '57', '" + f.st + "', 5353, '2024-03-18')");
    x("insert into autpagto (cdempresa, cdautpagto, nuautpagto, cdfornecedor, dtemissao, dtentrada, vlautpagto) "
      "values (1, " + std::to_string(f.pagar) + ", " + std::to_string(f.pagar) + ", " + std::to_string(f.fornecedor) +
      ", '2024-03-18', '2024-03-18', " + std::to_string(f.valor) + ")");
    x("insert into ctetransportadora (cdempresa, cdcte, cdtransportadora, cdautpagto) values (1, " +
      std::to_string(f.cte) + ", 1, " + std::to_string(f.pagar) + ")");
  }
  // Payables of 1,000.00 (PIS 16.50, COFINS 76.00): 11 settled 400 + 600, 12
  // settled 333.33 + 333.33 + 333.34, 13 half settled in February and a quarter
  // in March; 14 of no value.
  for (int t : {11, 12, 13, 14})
    x("insert into autpagto (cdempresa, cdautpagto, nuautpagto, cdfornecedor, dtemissao, dtentrada, vlautpagto, "
      "nustpis, nustcofins, alpis, alcofins, vlbasepis, vlpis, vlbasecofins, vlcofins, cdnat_bc_cred, "
      "cdind_orig_cred, dsdocumento) values (1, " + std::to_string(t) + ", " + std::to_string(t) +
      ", 5, '2024-03-01', '2024-03-01', " + (t == 14 ? "0" : "1000") +
      ", '50', '50', 1.65, 7.6, 1000, 16.5, 1000, 76, '03', '0', 'ALUGUEL')");
  const struct {
    int cd, titulo;
    const char* data;
    const char* valor;
  } baixas[] = {{1, 11, "2024-03-10", "400"},    {2, 11, "2024-03-20", "600"},    {3, 12, "2024-03-05", "333.33"},
                {4, 12, "2024-03-06", "333.33"}, {5, 12, "2024-03-07", "333.34"}, {6, 13, "2024-02-20", "500"},
                {7, 13, "2024-03-15", "250"}};
  std::string sql;
  for (const auto& b : baixas)
    sql += "insert into baixa (cdempresa, cdbaixa, cdautpagto, dtbaixa, vlbaixa) values (1, " + std::to_string(b.cd) +
           ", " + std::to_string(b.titulo) + ", '" + b.data + "', " + b.valor + "); ";
  sql += "update autpagto set vlsaldo=0 where cdautpagto in (11, 12); update autpagto set vlsaldo=250 where "
         "cdautpagto=13";
  orvane::testkit::comMarcaDeSaldos(s.confire(), sql);
  // An asset of the book: its month's credit in F120 with the asset's account.
  x("insert into ativopiscofins (cdempresa, cdativopiscofins, cdplcontabil0500, cdbccalculocredito, "
    "cdpiscofinsbemativo, cdpiscofinsbemorigem, nustpis, nustcofins, cdpiscofinsbemutilizacao, alpis, alcofins, "
    "cdproduto, cdfornecedor, nuparcela, nudocumento, qtparcela, dtinicio, dttermino) values (1, 1, 1, '9', '04', "
    "'0', '50', '50', '1', 1.65, 7.6, 10, 5, 1, 77, 48, '2024-01-01', '2027-12-31')");
  x("insert into lp1aativopiscofins (cdempresa, cdlp1aativopiscofins, cdlp1a, cdativopiscofins, vldeducao, "
    "vlbasepis, vlpis, vlbasecofins, vlcofins) values (1, 1, 202403, 1, 100, 100, 1.65, 100, 7.6)");
  // A taxed item of NF-e 103 without its rates: reported although this
  // company's regime builds no F550.
  item("itsaida", 90, 4, 30, 10, "01", 0, 0);
  ASSERT_TRUE(gerar());
  const Linhas l = ler();
  conferir(l);
  EXPECT_EQ(registros(l, "F001")[0][2], "0");
  EXPECT_TRUE(registros(l, "F550").empty());
  const auto f120 = registros(l, "F120");
  ASSERT_EQ(f120.size(), 1u);
  // NAT_BC_CRED 09, machines 04, domestic 0, production 1, depreciation 100.00, its account.
  EXPECT_EQ(f120[0][2] + " " + f120[0][3] + " " + f120[0][4] + " " + f120[0][5] + " " + f120[0][6] + " " +
                f120[0][8] + " " + f120[0][16],
            "09 04 0 1 100,00 50 3.1.01");
  ASSERT_EQ(registros(l, "F010").size(), 1u);
  // (date, operation, PIS base, PIS, COFINS base, COFINS), worked out by hand.
  std::vector<std::string> f100;
  for (const auto& f : registros(l, "F100"))
    f100.push_back(f[3] + " " + f[5] + " " + f[6] + " " + f[7] + " " + f[8] + " " + f[9] + " " + f[10] + " " +
                   f[11] + " " + f[12] + " " + f[13] + " " + f[14] + " " + f[15] + " " + f[19]);
  EXPECT_EQ(f100, (std::vector<std::string>{
                      "52998224725 18032024 200,00 60 200,0000 1,2375 2,48 60 200,0000 5,7000 11,40 03 ",
                      "11444777000161 18032024 300,00 50 300,0000 1,6500 4,95 50 300,0000 7,6000 22,80 03 ",
                      "12ABC34501DE35 10032024 400,00 50 400,0000 1,6500 6,60 50 400,0000 7,6000 30,40 03 ALUGUEL",
                      "12ABC34501DE35 20032024 600,00 50 600,0000 1,6500 9,90 50 600,0000 7,6000 45,60 03 ALUGUEL",
                      "12ABC34501DE35 05032024 333,33 50 333,3300 1,6500 5,50 50 333,3300 7,6000 25,33 03 ALUGUEL",
                      "12ABC34501DE35 06032024 333,33 50 333,3300 1,6500 5,50 50 333,3300 7,6000 25,33 03 ALUGUEL",
                      "12ABC34501DE35 07032024 333,34 50 333,3400 1,6500 5,50 50 333,3400 7,6000 25,34 03 ALUGUEL",
                      "12ABC34501DE35 15032024 250,00 50 250,0000 1,6500 4,13 50 250,0000 7,6000 19,00 03 ALUGUEL"}));
  // The list viewed: warnings, with which the file is written.
  EXPECT_TRUE(gerar(orvane::core::ButtonYes));
  const std::string e = erros();
  EXPECT_NE(e.find("Fornecedor 9 - PESSOA 9\rnão está definido o tipo de regime."), std::string::npos) << e;
  EXPECT_NE(e.find("Contas a pagar 14 está com o valor zerado"), std::string::npos) << e;
  for (const char* tributo : {"PIS", "COFINS"})
    EXPECT_NE(e.find(std::string("A nota 103 está com a situação tributária do ") + tributo +
                     " como 01 mas está com a alíquota 0 (zero)."),
              std::string::npos)
        << e;
}

// The cash basis: the month's receipts of invoices in F525, the withholdings
// in F600, F500 at 0.65 and 3 percent, and block M from them; withholding
// above the contribution leaves nothing to pay.
TEST_F(PisCofinsDoLivro, TheCashBasisGivesF500AndItsAssessment) {
  x("update empresa set bopiscofinsblocof500='S', dtiniciopiscofinsblocof500='2024-01-01' where cdempresa=1");
  const struct {
    const char* retido;
    const char* f500;  // VL_REC_CAIXA, VL_BC, VL_PIS, VL_COFINS
    const char* m200;
    const char* m205;
    const char* m600;
    const char* m605;
    const char* r1300;  // what block M did not deduct is 1300's balance
  } casos[] = {
      {"2", "1014,00 894,00 5,81 26,82", "|M200|0,00|0,00|0,00|0,00|0,00|0,00|0,00|5,81|2,00|0,00|3,81|3,81|",
       "|M205|12|810902|3,81|", "|M600|0,00|0,00|0,00|0,00|0,00|0,00|0,00|26,82|9,00|0,00|17,82|17,82|",
       "|M605|12|217201|17,82|", "|1300|99|032024|2,00|2,00|0,00|0,00|0,00|"},
      {"8", "1020,00 900,00 5,85 27,00", "|M200|0,00|0,00|0,00|0,00|0,00|0,00|0,00|5,85|5,85|0,00|0,00|0,00|",
       "|M205|12|810902|0,00|", "|M600|0,00|0,00|0,00|0,00|0,00|0,00|0,00|27,00|9,00|0,00|18,00|18,00|",
       "|M605|12|217201|18,00|", "|1300|99|032024|8,00|5,85|0,00|0,00|2,15|"},
  };
  int n = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.retido);
    const int baixa = ++n * 10;
    // The NF-e 101's two receivables of 500.00 received in March, ICMS 60.00 each.
    orvane::testkit::comMarcaDeSaldos(
        s.confire(),
        "delete from baixa; insert into baixa (cdempresa, cdbaixa, cdduplicata, dtbaixa, dtapuracao, vlbaixa, "
        "vldevolucao, vlicms, vlretencaopis, vlretencaocofins, vlretencaocontribsocial, vlbasepis) values (1, " +
            std::to_string(baixa) + ", 1, '2024-03-05', '2024-03-05', 500, 0, 60, " + c.retido +
            ", 9, 3, 500); insert into baixa (cdempresa, cdbaixa, cdduplicata, dtbaixa, dtapuracao, vlbaixa, "
            "vldevolucao, vlicms) values (1, " + std::to_string(baixa + 1) +
            ", 2, '2024-03-25', '2024-03-25', 500, 0, 60)");
    ASSERT_TRUE(gerar());
    const Linhas l = ler();
    conferir(l);
    const auto f525 = registros(l, "F525");
    ASSERT_EQ(f525.size(), 1u) << "one invoice";
    EXPECT_EQ(f525[0][5], "101");
    EXPECT_EQ(f525[0][2], std::string(c.f500).substr(0, 7));
    const auto f500 = registros(l, "F500");
    ASSERT_EQ(f500.size(), 1u);
    EXPECT_EQ(f500[0][2] + " " + f500[0][5] + " " + f500[0][7] + " " + f500[0][12], c.f500);
    EXPECT_EQ(f500[0][6] + " " + f500[0][11], "0,6500 3,0000");
    const auto f600 = registros(l, "F600");
    ASSERT_EQ(f600.size(), 1u);
    EXPECT_EQ(f600[0][4] + " " + f600[0][5] + " " + f600[0][9] + " " + f600[0][10],
              std::string("500,0000 ") + (c.retido[0] == '2' ? "14,00 2,00" : "20,00 8,00") + " 9,00");
    Linhas m;
    for (const std::string& x : l)
      if (x.rfind("|M200|", 0) == 0 || x.rfind("|M205|", 0) == 0 || x.rfind("|M600|", 0) == 0 ||
          x.rfind("|M605|", 0) == 0)
        m.push_back(x);
    EXPECT_EQ(m, (Linhas{c.m200, c.m205, c.m600, c.m605}));
    ASSERT_EQ(registros(l, "M210").size(), 1u);
    EXPECT_EQ(registros(l, "M210")[0][2], "51");
    EXPECT_TRUE(registros(l, "M400").empty()) << "the exempt NFC-e item is not assessed beside the cash basis";
    Linhas retencoes;
    for (const std::string& x : l)
      if (x.rfind("|1300|", 0) == 0 || x.rfind("|1700|", 0) == 0) retencoes.push_back(x);
    EXPECT_EQ(retencoes, (Linhas{c.r1300, "|1700|99|032024|9,00|9,00|0,00|0,00|0,00|"}));
  }
}

// Court decisions on the cash basis: the deductions and each contribution leave
// F500's bases, F509 names the ISS lawsuit, and block 1 declares both lawsuits
// (1010 with its 1011) and the three base adjustments (1050). A lawsuit without
// its number is an error line instead of a register.
TEST_F(PisCofinsDoLivro, CourtDecisionsChangeF500AndGiveTheirRegisters) {
  x("update empresa set bopiscofinsblocof500='S', dtiniciopiscofinsblocof500='2024-01-01', "
    "boissforabasepiscofins='S' where cdempresa=1");
  // 1,000.00 received with ISS 50.00, a discount of 50.00, PIS 6.50 and COFINS 30.00.
  orvane::testkit::comMarcaDeSaldos(
      s.confire(),
      "delete from baixa; insert into baixa (cdempresa, cdbaixa, cdduplicata, dtbaixa, dtapuracao, vlbaixa, "
      "vldevolucao, vlicms, vliss, vldesconto, vlpis, vlcofins) values (1, 90, 1, '2024-03-05', '2024-03-05', "
      "1000, 0, 0, 50, 50, 6.5, 30)");
  const struct {
    const char* ligada;
    const char* iss;
    const char* piscofins;
    const char* f500;  // VL_DESC_PIS VL_BC_PIS VL_PIS VL_DESC_COFINS VL_BC_COFINS VL_COFINS
    Linhas bloco1;     // 1010, 1011 and 1050 in their order
    const char* erro;
  } casos[] = {
      {"N", "0001", "0002", "0,00 950,00 6,18 0,00 950,00 28,50", {}, nullptr},
      {"S", "00012345620244036100", "00098765420244036100", "132,85 867,15 5,64 132,64 867,36 26,02",
       {"|1010|00012345620244036100|JUSTIÇA FEDERAL|1|99|FOI PROFERIDA SENTENÇA DECLAR. O DIREITO DO IMPETRANTE A "
        "EXCL. ISSQN DA BASE CALCULO DO PIS/COFINS||",
        "|1011|1011||||01032024|1000,00|01|1000,0000|0,6500|6,50|01|1000,0000|3,0000|30,00|09|950,0000|0,6500|6,18|09|"
        "950,0000|3,0000|28,50|||EXCLUSÃO DO ISS DA BASE DE CALCULO DO PIS E COFINS|",
        "|1010|00098765420244036100|JUSTIÇA FEDERAL|1|99|FOI PROFERIDA SENTENÇA DECLAR. O DIREITO IMPETRANTE À "
        "EXCLUSÃO PIS/COFINS DA PROPRIA BASE PIS/COFINS||",
        "|1011|1011||||01032024|1000,00|01|1000,0000|0,6500|6,50|01|1000,0000|3,0000|30,00|09|943,5000|0,6500|6,13|09|"
        "943,5000|3,0000|28,31|||EXCLUSÃO DO PIS E COFINS DA BASE DE CALCULO DO PIS COFINS|",
        "|1050|01032024|41|12345678000195|50,00|50,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|01||EXCLUSÃO "
        "DO ISS DA BASE DE CALCULO DO PIS E COFINS|",
        "|1050|01032024|41|12345678000195|36,50|36,50|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|01||EXCLUSÃO "
        "DO PIS DA BASE DE CÁLCULO DO PIS|",
        "|1050|01032024|41|12345678000195|36,50|36,50|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|01||EXCLUSÃO "
        "DA COFINS DA BASE DE CÁLCULO DA COFINS|"},
       nullptr},
      {"S", "", "00098765420244036100", "132,85 867,15 5,64 132,64 867,36 26,02", {},
       "não tem o número do processo de exclusão do ISS: registro F509 não gerado."},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.ligada) + " " + c.iss);
    x(std::string("update empresa set bodecisaojudicialpiscofins='") + c.ligada + "', nuprocessoexclusaoiss='" +
      c.iss + "', nuprocessoexclusaopiscofins='" + c.piscofins + "' where cdempresa=1");
    if (c.erro) {
      // Warnings: shown, and the file is written without those registers whatever the answer.
      EXPECT_TRUE(gerar(orvane::core::ButtonYes));
      EXPECT_NE(erros().find(c.erro), std::string::npos) << erros();
      EXPECT_NE(erros().find("exclusão do ISS: registro 1010 não gerado."), std::string::npos) << erros();
      ASSERT_TRUE(gerar(orvane::core::ButtonNo));
      const Linhas l = ler();
      conferir(l);
      EXPECT_TRUE(registros(l, "F509").empty());
      EXPECT_EQ(registros(l, "1010").size(), 1u) << "the PIS/COFINS lawsuit has its number";
      EXPECT_EQ(registros(l, "1050").size(), 2u) << "no ISS adjustment without its lawsuit";
      continue;
    }
    ASSERT_TRUE(gerar());
    const Linhas l = ler();
    conferir(l);
    const auto f500 = registros(l, "F500");
    ASSERT_EQ(f500.size(), 1u);
    EXPECT_EQ(f500[0][4] + " " + f500[0][5] + " " + f500[0][7] + " " + f500[0][9] + " " + f500[0][10] + " " +
                  f500[0][12],
              c.f500);
    Linhas processos;
    for (const std::string& y : l)
      if (y.rfind("|F509|", 0) == 0) processos.push_back(y);
    EXPECT_EQ(processos, c.ligada[0] == 'S' ? Linhas{std::string("|F509|") + c.iss + "|1|"} : Linhas{});
    Linhas b;
    for (const std::string& y : l)
      if (y.rfind("|1010|", 0) == 0 || y.rfind("|1011|", 0) == 0 || y.rfind("|1050|", 0) == 0)
        b.push_back(orvane::core::cp1252ToUtf8(y));
    EXPECT_EQ(b, c.bloco1);
  }
}

// Without the cash basis block M lists the exempt revenue of the lines: PIS
// and COFINS apart, each situation once with the company's nature code.
TEST_F(PisCofinsDoLivro, TheExemptRevenueOfTheLinesGivesM400AndM800) {
  x("update empresa set cdnaturezareceita08='999' where cdempresa=1");
  x("update plcontabil0500 set bom400='S', bom410='S' where cdplcontabil0500=1");
  saida(9, 106, 1, "2024-03-09", "00", 1, "55");
  item("itsaida", 30, 9, 10, 100, "08", 0, 0);
  item("itsaida", 31, 9, 30, 50, "08", 0, 0);
  // A cancelled service invoice of an exempt item sold nothing: its A100 says so, and its
  // value is in no M400/M800.
  saida(10, 302, 3, "2024-03-11", "02", 1, "99");
  item("itsaida", 32, 10, 20, 400, "08", 0, 0);
  ASSERT_TRUE(gerar());
  const Linhas l = ler();
  conferir(l);
  EXPECT_EQ(registros(l, "M001")[0][2], "0");
  Linhas m;
  for (const std::string& x : l)
    if (x.rfind("|M4", 0) == 0 || x.rfind("|M8", 0) == 0) m.push_back(x);
  // In the order first met: the NF-e (with customer) before the NFC-e.
  EXPECT_EQ(m, (Linhas{"|M400|08|150,00|3.1.01||", "|M410|999|150,00|3.1.01||", "|M400|06|5,00|3.1.01||",
                       "|M410||5,00|3.1.01||", "|M800|08|150,00|||", "|M810|999|150,00|||", "|M800|06|5,00|||",
                       "|M810||5,00|||"}));
  // The taxed lines are assessed beside them, and the exempt revenue is in none of them.
  std::set<std::string> codigos;
  for (const auto& f : registros(l, "M210")) codigos.insert(f[2]);
  EXPECT_EQ(codigos, (std::set<std::string>{"51", "52"}));
  // The NFC-e item taxed for PIS and exempt for COFINS: in the COFINS list only.
  {
    orvane::invoicing::TITSaida it;
    ASSERT_TRUE(it.Select(1, 5));
    it.nustpis = "01";
    it.Update();
  }
  ASSERT_TRUE(gerar());
  m.clear();
  for (const std::string& x : ler())
    if (x.rfind("|M4", 0) == 0 || x.rfind("|M8", 0) == 0) m.push_back(x);
  EXPECT_EQ(m, (Linhas{"|M400|08|150,00|3.1.01||", "|M410|999|150,00|3.1.01||", "|M800|08|150,00|||",
                       "|M810|999|150,00|||", "|M800|06|5,00|||", "|M810||5,00|||"}));
}

// Block 1 of an accrual-basis company's May book: the month's withholdings in
// 1300/1700 and its NF-e by series, situation, CFOP and tax situation in 1900,
// counting invoices, not items; a model 01 invoice of a goods series is left out.
TEST_F(PisCofinsDoLivro, Block1CarriesTheWithholdingsAndTheDocumentsSummary) {
  // Neither the accrual settings nor the cash basis: block 1 without data.
  ASSERT_TRUE(gerar());
  const Linhas m = ler();
  EXPECT_EQ(registros(m, "1001")[0][2], "1");
  EXPECT_TRUE(registros(m, "1300").empty());
  EXPECT_TRUE(registros(m, "1900").empty());
  x("update empresa set cdindicadorincidencia='1', cdind_reg_cum='2' where cdempresa=1");
  x("insert into lp1a (cdempresa, cdlp1a, dtinicio, dtfinal, cdtpescrituracao) values (1, 202405, '2024-05-01', "
    "'2024-05-31', 0)");
  x("insert into serie (cdempresa, cdserie, nudocfiscalicms, nuserie, nusequencia, boservico) values (1, 7, '01', "
    "'B', 0, 'N')");
  saida(60, 600, 1, "2024-05-10", "00", 1, "55");
  saida(61, 601, 1, "2024-05-11", "00", 1, "55");
  saida(62, 602, 7, "2024-05-12", "00", 1, "01");
  orvane::sped::teste::definirDoc(docs.nota(60), "boretencaopis, vlpis, vlcofins", "'S', 12.34, 0");
  orvane::sped::teste::definirDoc(docs.nota(61), "boretencaopis, vlpis, vlcofins", "'S', 45.66, 0");
  item("itsaida", 60, 60, 10, 100, "01", 1.65, 7.6);
  item("itsaida", 61, 60, 30, 50, "01", 1.65, 7.6);
  item("itsaida", 62, 61, 10, 200, "01", 1.65, 7.6);
  item("itsaida", 63, 61, 30, 50, "01", 1.65, 7.6);
  item("itsaida", 64, 62, 10, 70, "01", 1.65, 7.6);
  // A cancelled NF-e of the month is no revenue of the accrual consolidation
  // and had nothing withheld.
  saida(63, 603, 1, "2024-05-13", "02", 1, "55");
  orvane::sped::teste::definirDoc(docs.nota(63), "boretencaopis, vlpis, vlcofins", "'S', 10, 0");
  item("itsaida", 65, 63, 10, 90, "01", 1.65, 7.6);
  // A complementary and a special invoice: both of situation "99" in the file, one line.
  saida(64, 604, 1, "2024-05-14", "06", 1, "55");
  item("itsaida", 66, 64, 30, 20, "01", 1.65, 7.6);
  saida(65, 605, 1, "2024-05-15", "08", 1, "55");
  item("itsaida", 67, 65, 30, 30, "01", 1.65, 7.6);
  orvane::sped::TParamEFD p;
  p.codigo = 202405;
  p.diretorio = pasta;
  s.person.answer(orvane::core::ButtonNo);
  docs.gravar();
  TPisCofins g;
  ASSERT_TRUE(g.Gerar(p));
  std::ifstream in(g.arquivo(), std::ios::binary);
  Linhas l;
  for (std::string x; std::getline(in, x);) l.push_back(x.substr(0, x.size() - 1));
  conferir(l);
  Linhas b;
  for (const std::string& x : l)
    if (x[1] == '1' && x.rfind("|1001|", 0) != 0 && x.rfind("|1990|", 0) != 0) b.push_back(x);
  EXPECT_EQ(registros(l, "1001")[0][2], "0");
  EXPECT_EQ(b, (Linhas{"|1300|99|052024|58,00|0,00|0,00|0,00|58,00|", "|1700|99|052024|0,00|0,00|0,00|0,00|0,00|",
                       "|1900|12345678000195|55|1||00|400,00|2|01|01|5102|||",
                       "|1900|12345678000195|55|1||02|90,00|1|01|01|5102|||",
                       "|1900|12345678000195|55|1||99|50,00|2|01|01|5102|||"}));
  // The accrual consolidation of the same month: one F550 per model, CFOP, situations and rates.
  std::vector<std::string> f550;
  for (const auto& f : registros(l, "F550")) f550.push_back(f[13] + " " + f[14] + " " + f[2] + " " + f[3] + " " + f[8]);
  EXPECT_EQ(f550, (std::vector<std::string>{"01 5102 70,00 01 01", "55 5102 450,00 01 01"}));
}

// "Gerar SPED PIS/COFINS com arquivo da filial": the branch files chosen
// together are read in order before the company's own registers and count in
// the exempt revenue; a file of another period or company is reported and left out.
TEST_F(PisCofinsDoLivro, BranchFilesAreReadIntoTheHeadOfficeFile) {
  auto filial = [&](const std::string& nome, const std::string& cnpj, const std::string& ini, const std::string& fim,
                    const std::string& valor, bool utf16 = false) {
    const std::filesystem::path f = pasta / nome;
    std::ostringstream out;
    for (const std::string& x : std::vector<std::string>{
             "|0000|006|0|||" + ini + "|" + fim + "|ACME FILIAL|" + cnpj + "|SP|3550308||00|0|", "|0001|0|",
             "|0100|CONTADOR " + nome + "|12345678909|1SP123||01002000|RUA B||||||c@x.com|3550308|",
             "|0140||ACME FILIAL|" + cnpj + "|SP||3550308|||", "|F001|0|", "|F010|" + cnpj + "|",
             "|F100|1|||15032024|" + valor + "|08|0,00|0,0000|0,00|08|0,00|0,0000|0,00||||||",
             "|F200||||||||0,00|0,00|2,00|08|0,00|0,0000|0,00|08|0,00|0,0000|0,00|0,00|||",
             "|F510|3,00|08|0,00|0,00|0,00|0,00|08|0,00|0,00|0,00|0,00||0000|||", "|9999|10|"})
      out << x << "\r\n";
    std::string bytes = out.str();
    if (utf16) {  // little endian behind its byte-order mark (the text is ASCII)
      std::string u = "\xFF\xFE";
      for (char ch : bytes) u += std::string{ch, '\0'};
      bytes = u;
    }
    std::ofstream(f, std::ios::binary) << bytes;
    return f;
  };
  const auto f1 = filial("filial1.txt", "12345678000276", "01032024", "31032024", "40,00");
  const auto f2 = filial("filial2.txt", "12345678000357", "01032024", "31032024", "10,00", true);
  const auto f3 = filial("filial3.txt", "12345678000357", "01022024", "29022024", "99,00");
  const auto f4 = filial("filial4.txt", "98765432000198", "01032024", "31032024", "77,00");
  const std::filesystem::path saida = pasta / "matriz";
  std::filesystem::create_directories(saida);
  docs.gravar();
  orvane::fiscal::TLp1a livro;
  ASSERT_TRUE(livro.Lerdados(202403));
  s.person.answer(orvane::core::ButtonYes);
  s.person.answer(orvane::core::ButtonOk);  // "Selecione o arquivo da filial para continuar."
  s.person.answerPaths({f1, f2, f3, f4});
  s.person.answerPath(saida);
  s.person.answer(orvane::core::ButtonNo);
  ASSERT_TRUE(orvane::fiscal::TArquivosLivro::PisCofinsFilial(s.person, livro));
  EXPECT_EQ(s.person.messages().back().text.rfind("Sped PIS/COFINS gerado.", 0), 0u) << s.person.messages().back().text;
  std::ifstream in(saida / "PISCOFINS ACME 202403.txt", std::ios::binary);
  Linhas l;
  for (std::string x; std::getline(in, x);) l.push_back(x.substr(0, x.size() - 1));
  ASSERT_FALSE(l.empty());
  conferir(l);
  // The branches' establishments first, in the order chosen, then the company's.
  std::vector<std::string> cnpjs;
  for (const auto& f : registros(l, "0140")) cnpjs.push_back(f[4]);
  EXPECT_EQ(cnpjs, (std::vector<std::string>{"12345678000276", "12345678000357", "12345678000195"}));
  std::vector<std::string> f010;
  for (const auto& f : registros(l, "F010")) f010.push_back(f[2]);
  EXPECT_EQ(f010, (std::vector<std::string>{"12345678000276", "12345678000357"}));
  EXPECT_EQ(registros(l, "F001")[0][2], "0");
  EXPECT_EQ(registros(l, "0000")[0][9], "12345678000195") << "the head office's opening";
  // Both branches bring the same accountant: the first one's 0100 alone, none made from the company.
  const auto contadores = registros(l, "0100");
  ASSERT_EQ(contadores.size(), 1u);
  EXPECT_EQ(contadores[0][2], "CONTADOR filial1.txt");
  // The exempt revenue: the company's NFC-e item of situation 06, then the
  // branches' 40.00 + 10.00 of 08 and, in each, 2.00 of real-estate sales and
  // 3.00 received on a cash basis by quantity.
  for (const char* reg : {"|M400|", "|M800|"}) {
    Linhas m;
    for (const std::string& x : l)
      if (x.rfind(reg, 0) == 0) m.push_back(x);
    EXPECT_EQ(m, (Linhas{std::string(reg) + "06|5,00|||", std::string(reg) + "08|60,00|||"})) << reg;
  }
  // Both files left out are in the error list (asked, answered No).
  s.person.clear();
  s.person.answer(orvane::core::ButtonYes);
  s.person.answer(orvane::core::ButtonOk);
  s.person.answerPaths({f1, f3, f4});
  s.person.answerPath(saida);
  s.person.answer(orvane::core::ButtonYes);
  s.person.answer(orvane::core::ButtonNo);
  // Read, the list holds warnings only: the run goes on to the month's file,
  // there from the run before, and replaces it only if the person says so.
  EXPECT_FALSE(orvane::fiscal::TArquivosLivro::PisCofinsFilial(s.person, livro));
  EXPECT_EQ(s.person.messages().back().text,
            "O arquivo " + (saida / "PISCOFINS ACME 202403.txt").string() + " já existe.\rDeseja substituí-lo?");
  const std::string e = erros();
  EXPECT_NE(e.find("filial3.txt é do período 01022024 a 29022024, não do livro: não foi importado."),
            std::string::npos)
      << e;
  EXPECT_NE(e.find("filial4.txt é do CNPJ 98765432000198, de outra empresa: não foi importado."), std::string::npos)
      << e;
  EXPECT_EQ(e.find("filial1.txt"), std::string::npos) << e;
  // A damaged file among good ones stops the run at its line, naming the file,
  // and no file is written.
  std::filesystem::remove(saida / "PISCOFINS ACME 202403.txt");
  const auto f5 = filial("filial5.txt", "12345678000357", "01032024", "31032024", "4O,00");
  s.person.clear();
  s.person.answer(orvane::core::ButtonYes);
  s.person.answer(orvane::core::ButtonOk);
  s.person.answerPaths({f1, f5});
  s.person.answerPath(saida);
  try {
    orvane::fiscal::TArquivosLivro::PisCofinsFilial(s.person, livro);
    ADD_FAILURE() << "a damaged branch file was read";
  } catch (const orvane::core::ValidationError& x) {
    const std::string m = x.what();
    EXPECT_EQ(m.rfind("Arquivo da filial " + f5.string() + " não foi importado. Linha 7 do arquivo (registro F100, campo 06): '4O,00'", 0), 0u)
        << m;
  }
  EXPECT_FALSE(std::filesystem::exists(saida / "PISCOFINS ACME 202403.txt"));
}

// "Gerar SPED PIS/COFINS Ct-e": the month's issued CT-e as D200 groups under
// the company's D010 of a file made elsewhere, D990 and block 9 counted again;
// the file read is never replaced; a file without D990 is refused.
TEST_F(PisCofinsDoLivro, TheCteJunctionAddsTheD200GroupsToAFileMadeElsewhere) {
  x("update empresa set alpiscte=1.65, alcofinscte=7.6 where cdempresa=1");
  configurarCte();
  for (int n : {10, 11}) cte(n, n, "00", 5353, ("2024-03-" + std::to_string(n + 2)).c_str(), 100, true, "1");
  const Linhas origem = comBloco9({"|0000|006|0|||01032024|31032024|ACME INDUSTRIA LTDA|12345678000195|SP|3550308||00|0|",
                               "|0001|0|", "|0110|1|1|1||", "|0990|4|", "|A001|1|", "|A990|2|", "|C001|1|", "|C990|2|", "|D001|0|",
                               "|D010|12345678000195|", "|D990|3|", "|F001|1|", "|F990|2|", "|I001|1|", "|I990|2|",
                               "|M001|1|", "|M990|2|", "|P001|1|", "|P990|2|", "|1001|1|", "|1990|2|"});
  const std::filesystem::path outra = pasta / "outra";
  std::filesystem::create_directories(outra);
  const std::filesystem::path arquivoOrigem = outra / "EFD EXTERNA.txt";
  {
    std::ofstream out(arquivoOrigem, std::ios::binary);
    for (const std::string& x : origem) out << x << "\r\n";
  }
  ASSERT_TRUE(juntarCte(arquivoOrigem));
  EXPECT_EQ(s.person.messages().back().text.rfind("Sped PIS/COFINS gerado.", 0), 0u) << s.person.messages().back().text;
  const Linhas l = ler();
  conferir(l);
  // Six lines before D990, which counts 9.
  Linhas d;
  for (const std::string& x : l)
    if (x[1] == 'D') d.push_back(x);
  EXPECT_EQ(d, (Linhas{"|D001|0|", "|D010|12345678000195|", "|D200|57|00|7||000000010|000000010|5353|12032024|100,00|0,00|",
                       "|D201|01|100,00|88,00|1,6500|1,45||", "|D205|01|100,00|88,00|7,6000|6,69||",
                       "|D200|57|00|7||000000011|000000011|5353|13032024|100,00|0,00|",
                       "|D201|01|100,00|88,00|1,6500|1,45||", "|D205|01|100,00|88,00|7,6000|6,69||", "|D990|9|"}));
  // Three 9900 lines of count 2 right after D010's.
  const auto depoisD010 = std::find(l.begin(), l.end(), "|9900|D010|1|");
  ASSERT_NE(depoisD010, l.end());
  EXPECT_EQ(Linhas(depoisD010 + 1, depoisD010 + 4), (Linhas{"|9900|D200|2|", "|9900|D201|2|", "|9900|D205|2|"}));
  auto valor = [](const Linhas& x, const std::string& prefixo) {
    for (const std::string& y : x)
      if (y.rfind(prefixo, 0) == 0) return std::stoi(split(y, '|')[prefixo == "|9900|9900|" ? 3 : 2]);
    return -1;
  };
  // Block M is worked out again from the joined file: the CT-e's contribution
  // where the file said it had none.
  Linhas m;
  for (const std::string& x : l)
    if (x[1] == 'M') m.push_back(x);
  EXPECT_EQ(m, (Linhas{"|M001|0|", "|M200|2,90|0,00|0,00|2,90|0,00|0,00|2,90|0,00|0,00|0,00|0,00|2,90|",
                       "|M205|08|691201|2,90|",
                       "|M210|01|200,00|176,00|0,00|0,00|176,00|1,6500|||2,90|0,00|0,00|0,00|0,00|2,90|",
                       "|M600|13,38|0,00|0,00|13,38|0,00|0,00|13,38|0,00|0,00|0,00|0,00|13,38|",
                       "|M605|08|585601|13,38|",
                       "|M610|01|200,00|176,00|0,00|0,00|176,00|7,6000|||13,38|0,00|0,00|0,00|0,00|13,38|",
                       "|M990|8|"}));
  // 9900 and 9990 up by three for the D200 family and six for block M's
  // registers; 9999 by the six D lines, the six M lines and the nine 9900.
  EXPECT_EQ(valor(l, "|9900|9900|"), valor(origem, "|9900|9900|") + 3 + 6);
  EXPECT_EQ(valor(l, "|9990|"), valor(origem, "|9990|") + 3 + 6);
  EXPECT_EQ(valor(l, "|9999|"), valor(origem, "|9999|") + 6 + 6 + 9);
  std::size_t arquivos = 0;
  for (const auto& e : std::filesystem::directory_iterator(pasta)) arquivos += e.is_regular_file() ? 1 : 0;
  EXPECT_EQ(arquivos, 1u) << "only the joined file is left in the folder";
  // Joining the generator's own file in its folder leaves it as it was, the " CTe" file beside it.
  std::ifstream antes(arquivo(), std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(antes)), std::istreambuf_iterator<char>());
  antes.close();
  ASSERT_TRUE(juntarCte(arquivo()));
  std::ifstream depois(arquivo(), std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(depois)), std::istreambuf_iterator<char>()), bytes);
  ASSERT_TRUE(std::filesystem::exists(pasta / "PISCOFINS ACME 202403 CTe.txt"));
  // That file had the book's CT-e already: their groups are replaced, not added beside.
  {
    std::ifstream in(pasta / "PISCOFINS ACME 202403 CTe.txt", std::ios::binary);
    Linhas outra;
    for (std::string y; std::getline(in, y);) outra.push_back(y.substr(0, y.size() - 1));
    conferir(outra);
    EXPECT_EQ(registros(outra, "D200").size(), 2u);
  }
  // Joined again, the joined file there is replaced only when the person says so.
  for (const bool substitui : {false, true}) {
    SCOPED_TRACE(substitui ? "replaced" : "kept");
    {
      std::ofstream marca(arquivo(), std::ios::binary | std::ios::trunc);
      marca << "ANTIGO\r\n";
    }
    docs.gravar();
    orvane::fiscal::TLp1a livro;
    ASSERT_TRUE(livro.Lerdados(202403));
    s.person.clear();
    s.person.forgetAnswers();
    s.person.answer(orvane::core::ButtonYes);
    s.person.answerPath(arquivoOrigem);
    s.person.answerPath(pasta);
    s.person.answer(substitui ? orvane::core::ButtonYes : orvane::core::ButtonNo);
    EXPECT_EQ(orvane::fiscal::TArquivosLivro::PisCofinsCte(s.person, livro), substitui);
    const bool perguntou = std::any_of(s.person.messages().begin(), s.person.messages().end(), [&](const auto& m) {
      return m.text == "O arquivo " + arquivo().string() + " já existe.\rDeseja substituí-lo?";
    });
    EXPECT_TRUE(perguntou);
    std::ifstream in(arquivo(), std::ios::binary);
    const std::string agora((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(agora == "ANTIGO\r\n", !substitui);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(arquivo()) += ".tmp"));
  }
  // A file without D990 is refused before anything is written.
  const std::filesystem::path semD990 = outra / "SEM D990.txt";
  {
    std::ofstream out(semD990, std::ios::binary);
    out << "|0000|006|0|||01032024|31032024|ACME|12345678000195|SP|3550308||00|0|\r\n|D001|1|\r\n|9999|3|\r\n";
  }
  std::filesystem::remove(arquivo());
  try {
    juntarCte(semD990);
    ADD_FAILURE() << "refused";
  } catch (const orvane::core::ValidationError& e) {
    EXPECT_EQ(std::string(e.what()), "O arquivo SEM D990.txt não possui o registro D990: o Ct-e não pode ser incluído.");
  }
  EXPECT_FALSE(std::filesystem::exists(arquivo()));
  EXPECT_NE(s.person.messages().back().text.rfind("Sped PIS/COFINS gerado.", 0), 0u);
  // A file out of the layout is refused whole, naming its line, before anything is written.
  const std::string abre = "|0000|006|0|||01032024|31032024|ACME|12345678000195|SP|3550308||00|0|\r\n";
  const struct {
    std::string texto, mensagem;
  } danificados[] = {
      {"", "O arquivo DANIFICADO.txt está vazio. O Ct-e não foi incluído."},
      {abre + "|D001|0|\r\nLIXO\r\n|D990|2|\r\n|9999|4|\r\n",
       "O arquivo DANIFICADO.txt não é um arquivo EFD-Contribuições: linha 3 fora do leiaute. O Ct-e não foi incluído."},
      {abre + "|D001|0|\r\n|D990|2\r\n|9999|4|\r\n",
       "O arquivo DANIFICADO.txt não é um arquivo EFD-Contribuições: linha 3 fora do leiaute. O Ct-e não foi incluído."},
      {abre + "|D001|0|\r\n|D990|2|\r\n",
       "O arquivo DANIFICADO.txt não é um arquivo EFD-Contribuições: linha 3 deveria ser o registro 9999. O Ct-e não "
       "foi incluído."},
      {"|D001|0|\r\n|D990|2|\r\n|9999|3|\r\n",
       "O arquivo DANIFICADO.txt não é um arquivo EFD-Contribuições: linha 1 deveria ser o registro 0000. O Ct-e não "
       "foi incluído."},
      {abre + std::string("|D9\0\x01|2|\r\n|9999|3|\r\n", 18),
       "O arquivo DANIFICADO.txt não é um arquivo EFD-Contribuições: linha 2 fora do leiaute. O Ct-e não foi incluído."},
      // A D200 whose numbers are not numbers would hide CT-e of the book.
      {abre + "|D001|0|\r\n|D010|12345678000195|\r\n|D200|57|00|7||00000X010|000000014|5353|12032024|1000,00|0,00|\r\n"
              "|D990|4|\r\n|9999|6|\r\n",
       "O arquivo DANIFICADO.txt não é um arquivo EFD-Contribuições: linha 4 fora do leiaute. O Ct-e não foi incluído."},
      {abre + "|D001|0|\r\n|D200|57|00|7||10|\r\n|D990|3|\r\n|9999|5|\r\n",
       "O arquivo DANIFICADO.txt não é um arquivo EFD-Contribuições: linha 3 fora do leiaute. O Ct-e não foi incluído."},
      // Each register with the fields of its layout, of their types, under its parent.
      {abre + "|0001|0|\r\n|0110|1|1|\r\n|D001|0|\r\n|D990|2|\r\n|9999|6|\r\n",
       "O arquivo DANIFICADO.txt não é um arquivo EFD-Contribuições: Linha 3 do arquivo (registro 0110): a linha tem 2 "
       "campos e o registro tem 4 no leiaute do arquivo. O Ct-e não foi incluído."},
      {abre + "|D001|0|\r\n|D010|12345678000195|\r\n|D200|57|00|7||000000010|000000014|5353|32032024|1000,00|0,00|"
              "\r\n|D990|4|\r\n|9999|6|\r\n",
       "O arquivo DANIFICADO.txt não é um arquivo EFD-Contribuições: Linha 4 do arquivo (registro D200, campo 09): '32032024' não "
       "é uma data válida. O Ct-e não foi incluído."},
      {abre + "|D001|0|\r\n|D201|01|1000,00|1000,00|1,6500|16,50||\r\n|D990|3|\r\n|9999|5|\r\n",
       "O arquivo DANIFICADO.txt não é um arquivo EFD-Contribuições: O registro D201 da linha 3 não tem o registro pai "
       "que deve vir antes dele no arquivo! O Ct-e não foi incluído."},
      {abre + "|D001|0|\r\n|D999|1|\r\n|D990|3|\r\n|9999|5|\r\n",
       "O arquivo DANIFICADO.txt não é um arquivo EFD-Contribuições: Linha 3 do arquivo (registro D999): registro "
       "desconhecido na EFD-Contribuições. O Ct-e não foi incluído."},
  };
  const std::filesystem::path danificado = outra / "DANIFICADO.txt";
  for (const auto& d : danificados) {
    {
      std::ofstream out(danificado, std::ios::binary);
      out << d.texto;
    }
    try {
      juntarCte(danificado);
      ADD_FAILURE() << "refused: " << d.mensagem;
    } catch (const orvane::core::ValidationError& e) {
      EXPECT_EQ(std::string(e.what()), d.mensagem);
    }
    EXPECT_FALSE(std::filesystem::exists(arquivo())) << d.mensagem;
  }
  // A source larger than any file the system reads whole is refused before it is
  // read (a sparse file: no disk is spent on it).
  const std::filesystem::path grande = outra / "GRANDE.txt";
  { std::ofstream out(grande, std::ios::binary | std::ios::trunc); }
  std::filesystem::resize_file(grande, std::uintmax_t{257} * 1024 * 1024);
  try {
    juntarCte(grande);
    ADD_FAILURE() << "a source past 256 MB merged";
  } catch (const orvane::core::ValidationError& e) {
    EXPECT_NE(std::string(e.what()).find("GRANDE.txt tem mais de 256 MB e não pode ser lido."), std::string::npos)
        << e.what();
  }
  EXPECT_FALSE(std::filesystem::exists(arquivo()));
  std::filesystem::remove(grande);
}

// A D200 group of the file made elsewhere that declares CT-e of the book and
// others beside them stays whole, and the book's group of that day leaves its
// numbers out; a group whose numbers are all the book's gives way to the
// book's. The file's block M is worked out again from the joined documents.
TEST_F(PisCofinsDoLivro, TheCteJunctionKeepsAPartlyOverlappingGroupAndAssessesTheJoinedFile) {
  x("update empresa set alpiscte=1.65, alcofinscte=7.6 where cdempresa=1");
  configurarCte();
  for (int n : {20, 21, 22}) cte(n, n, "00", 5353, "2024-03-12", 100, true, "1");
  cte(30, 30, "00", 5353, "2024-03-13", 100, true, "1");
  const std::filesystem::path outra = pasta / "outra";
  std::filesystem::create_directories(outra);
  const std::filesystem::path origem = outra / "EFD EXTERNA.txt";
  {
    std::ofstream out(origem, std::ios::binary);
    for (const std::string& l : comBloco9(
             {"|0000|006|0|||01032024|31032024|ACME INDUSTRIA LTDA|12345678000195|SP|3550308||00|0|", "|0001|0|",
              "|0110|1|1|1||", "|0990|4|", "|A001|1|", "|A990|2|", "|C001|1|", "|C990|2|", "|D001|0|",
              "|D010|12345678000195|",
              // 22 of the book with 23 and 24 the book does not have on that day.
              "|D200|57|00|7||22|24|5353|12032024|300,00|0,00|", "|D201|01|300,00|264,00|1,6500|4,36||",
              "|D205|01|300,00|264,00|7,6000|20,06||",
              // 30 of the book, as the book has it.
              "|D200|57|00|7||30|30|5353|13032024|100,00|0,00|", "|D201|01|100,00|88,00|1,6500|1,45||",
              "|D205|01|100,00|88,00|7,6000|6,69||", "|D990|9|", "|F001|1|", "|F990|2|", "|I001|1|", "|I990|2|",
              "|M001|0|", "|M200|5,81|0,00|0,00|5,81|0,00|0,00|5,81|0,00|0,00|0,00|0,00|5,81|",
              "|M600|26,75|0,00|0,00|26,75|0,00|0,00|26,75|0,00|0,00|0,00|0,00|26,75|", "|M990|4|", "|P001|1|",
              "|P990|2|", "|1001|1|", "|1990|2|"}))
      out << l << "\r\n";
  }
  ASSERT_TRUE(juntarCte(origem));
  const Linhas l = ler();
  conferir(l);
  Linhas d, m;
  for (const std::string& x : l) {
    if (x.rfind("|D2", 0) == 0) d.push_back(x);
    if (x.rfind("|M200|", 0) == 0 || x.rfind("|M600|", 0) == 0) m.push_back(x);
  }
  EXPECT_EQ(d, (Linhas{"|D200|57|00|7||22|24|5353|12032024|300,00|0,00|", "|D201|01|300,00|264,00|1,6500|4,36||",
                       "|D205|01|300,00|264,00|7,6000|20,06||",
                       "|D200|57|00|7||000000020|000000021|5353|12032024|200,00|0,00|",
                       "|D201|01|200,00|176,00|1,6500|2,90||", "|D205|01|200,00|176,00|7,6000|13,38||",
                       "|D200|57|00|7||000000030|000000030|5353|13032024|100,00|0,00|",
                       "|D201|01|100,00|88,00|1,6500|1,45||", "|D205|01|100,00|88,00|7,6000|6,69||"}));
  // 4.36 + 2.90 + 1.45 of PIS and 20.06 + 13.38 + 6.69 of COFINS, on 264 + 176 + 88.
  EXPECT_EQ(m, (Linhas{"|M200|8,71|0,00|0,00|8,71|0,00|0,00|8,71|0,00|0,00|0,00|0,00|8,71|",
                       "|M600|40,13|0,00|0,00|40,13|0,00|0,00|40,13|0,00|0,00|0,00|0,00|40,13|"}));
}

// A fiscal printer with coupons on two days: one C400, a C405 per reduction Z,
// each day's PIS and COFINS per product, situation and rate (a cancelled
// coupon left out); a reduction of a day without coupons has no C481/C485.
TEST_F(PisCofinsDoLivro, AFiscalPrinterGivesC400WithItsDays) {
  x("insert into serie (cdempresa, cdserie, nudocfiscalicms, nuserie, nusequencia, boservico) values (1, 8, '2D', "
    "'E', 0, 'N')");
  x("insert into modelo (cdempresa, cdmodelo, nmmodelo) values (1, 1, 'ECF-IF')");
  x("insert into tpsaida (cdempresa, cdtpsaida, nmtpsaida, tpentsai, cdserie, cdmodelo, nuserie, nucaixa) values (1, "
    "9, 'CUPOM', 'S', 8, 1, 'BE0123', '2')");
  const struct {
    int cd;
    const char *dia, *st;
  } cupons[] = {{70, "2024-03-15", "00"}, {71, "2024-03-15", "00"}, {72, "2024-03-15", "02"}, {73, "2024-03-16", "00"}};
  for (const auto& c : cupons) {
    saida(c.cd, 800 + c.cd, 8, c.dia, c.st, 0, "2D");
    orvane::sped::teste::definirDoc(docs.nota(c.cd), "cdtpsaida", "9");
  }
  // A printer whose series was switched off is not declared, coupons or not.
  x("insert into serie (cdempresa, cdserie, nudocfiscalicms, nuserie, nusequencia, boservico, boativar) values (1, 9, "
    "'2D', 'F', 0, 'N', 'N')");
  x("insert into tpsaida (cdempresa, cdtpsaida, nmtpsaida, tpentsai, cdserie, cdmodelo, nuserie, nucaixa) values (1, "
    "10, 'CUPOM ANTIGO', 'S', 9, 1, 'BE0999', '3')");
  saida(75, 875, 9, "2024-03-15", "00", 0, "2D");
  orvane::sped::teste::definirDoc(docs.nota(75), "cdtpsaida", "10");
  item("itsaida", 70, 70, 10, 30, "01", 1.65, 7.6);
  item("itsaida", 71, 71, 10, 20, "01", 1.65, 7.6);
  item("itsaida", 72, 71, 30, 5, "06", 0, 0);
  item("itsaida", 73, 72, 10, 99, "01", 1.65, 7.6);
  item("itsaida", 74, 73, 10, 40, "01", 1.65, 7.6);
  for (const auto& [dia, crz] : {std::pair{"2024-03-15", "120"}, {"2024-03-16", "121"}, {"2024-03-17", "122"}})
    x(std::string("insert into reg60m (cdempresa, nuserie, dtemissao, nucro, nureducaoz, coofinal, vlequipamento, "
                  "vlbruta) values (1, 'BE0123', '") + dia + "', '1', '" + crz + "', '500', 1234.5, 55)");
  ASSERT_TRUE(gerar());
  const Linhas l = ler();
  conferir(l);
  Linhas c4;
  for (const std::string& x : l)
    if (x.rfind("|C4", 0) == 0) c4.push_back(x);
  // Worked out from the coupons: 15 March 30 + 20 of product 10 at 01, 5 of product 30 at 06; 16 March 40.
  EXPECT_EQ(c4, (Linhas{"|C400|2D|ECF-IF|BE0123|002|", "|C405|15032024|001|000120|000500|1234,50|55,00|",
                        "|C481|01|50,00|50,00|1,6500|||0,83|10||", "|C481|06|5,00|5,00|0,0000|||0,00|30||",
                        "|C485|01|50,00|50,00|7,6000|||3,80|10||", "|C485|06|5,00|5,00|0,0000|||0,00|30||",
                        "|C405|16032024|001|000121|000500|1234,50|55,00|", "|C481|01|40,00|40,00|1,6500|||0,66|10||",
                        "|C485|01|40,00|40,00|7,6000|||3,04|10||", "|C405|17032024|001|000122|000500|1234,50|55,00|"}));
}


// Block M worked out by hand from the month's documents under each regime:
// the sales of 1000, 50 (the NFC-e's taxed items) and 80 at 1,65 % / 7,6 %,
// the service of 300 at 0,65 % / 3 %, and the two purchases of 100 at
// situation 50 whose credit only the non-cumulative regime takes.
TEST_F(PisCofinsDoLivro, BlockMAssessesTheLinesUnderTheCompanysRegime) {
  struct Caso {
    const char* regime;
    std::string m210, m610;            // COD_CONT:VL_BC_CONT:VL_CONT_PER;...
    std::string m200, m600;            // NC_PER|CRED_DESC|NC_REC|CUM_PER|CUM_REC|TOT_REC
    std::string m100, m105, m205;
  } casos[] = {
      {"1", "01:1130,00:18,65;02:300,00:1,95;", "01:1130,00:85,88;02:300,00:9,00;",
       "20,60|3,30|17,30|0,00|0,00|17,30", "94,88|15,20|79,68|0,00|0,00|79,68", "101:200,00:3,30:3,30:0,00;",
       "01:50:200,00:200,00;", "08:691201:17,30;"},
      {"2", "51:300,00:1,95;52:1130,00:18,65;", "51:300,00:9,00;52:1130,00:85,88;",
       "0,00|0,00|0,00|20,60|20,60|20,60", "0,00|0,00|0,00|94,88|94,88|94,88", "", "", "12:810902:20,60;"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.regime);
    x(std::string("update empresa set cdindicadorincidencia='") + c.regime + "' where cdempresa=1");
    ASSERT_TRUE(gerar()) << erros();
    const Linhas l = ler();
    conferir(l);
    auto juntar = [&](const char* reg, std::initializer_list<std::size_t> campos) {
      std::string r;
      for (const auto& f : registros(l, reg)) {
        for (std::size_t k : campos) r += f.at(k) + (k == *(campos.end() - 1) ? ";" : ":");
      }
      return r;
    };
    EXPECT_EQ(juntar("M210", {2, 4, 16}), c.m210);
    EXPECT_EQ(juntar("M610", {2, 4, 16}), c.m610);
    for (const auto& [reg, esperado] : {std::pair{"M200", c.m200}, std::pair{"M600", c.m600}}) {
      const auto f = registros(l, reg).at(0);
      EXPECT_EQ(f[2] + "|" + f[3] + "|" + f[8] + "|" + f[9] + "|" + f[12] + "|" + f[13], esperado) << reg;
    }
    EXPECT_EQ(juntar("M100", {2, 4, 8, 14, 15}), c.m100);
    EXPECT_EQ(juntar("M105", {2, 3, 4, 7}), c.m105);
    EXPECT_EQ(juntar("M205", {2, 3, 4}), c.m205);
    EXPECT_EQ(registros(l, "M001")[0][2], "0");
  }
}

// A CT-e of situation 01 without the company's CT-e rates would be declared
// at zero: the file is refused before the run, naming the setting missing and
// leading to the company's form at it; a CT-e out of the period, or one that
// is not a revenue (cancelled), asks for nothing.
TEST_F(PisCofinsDoLivro, ACteWithoutTheCompanysRatesIsRefusedBeforeTheRun) {
  x("update empresa set alpiscte=null, alcofinscte=7.6 where cdempresa=1");
  configurarCte();
  cte(10, 10, "02", 5353, "2024-03-12", 100, true, "1");
  cte(11, 11, "00", 5353, "2024-04-02", 100, true, "1");
  EXPECT_NO_THROW(orvane::fiscal::TArquivosLivro::ConferirAliquotasCte(orvane::core::Date::fromCivil(2024, 3, 1),
                                                                      orvane::core::Date::fromCivil(2024, 3, 31)));
  cte(12, 12, "00", 5353, "2024-03-12", 100, true, "1");
  try {
    gerar();
    ADD_FAILURE() << "refused";
  } catch (const orvane::core::MissingSetting& e) {
    EXPECT_EQ(std::string(e.what()),
              "O arquivo Sped PIS/COFINS não foi gerado: o período tem CT-e (o primeiro de 12/03/2024) com situação "
              "01. Falta preencher:\r- alíquota do PIS dos CT-e: \"Alíquota PIS para CTE\" em Parâmetros > "
              "Tributação > Livro Fiscal > Sped PIS/COFINS - Contribuições, na empresa");
    EXPECT_EQ(e.cadastro() + "|" + e.campoCadastro(), "empresa|alpiscte");
  }
  EXPECT_FALSE(std::filesystem::exists(arquivo()));
}

// A service of block A without its item of the service list would leave its
// 0200 without COD_LST: refused before the run's first question, naming the
// service and its invoice and leading to the product's form at the box; with
// the item the run goes on.
TEST_F(PisCofinsDoLivro, AServiceWithoutItsServiceListItemIsRefusedBeforeTheRun) {
  x("update produto set cdlistaservico=null where cdproduto=20");
  try {
    gerar();
    ADD_FAILURE() << "refused";
  } catch (const orvane::core::MissingSetting& e) {
    EXPECT_EQ(std::string(e.what()),
              "O arquivo Sped PIS/COFINS não foi gerado: o serviço 20 - MONTAGEM da nota 301 não tem o item da lista "
              "de serviços. Falta preencher:\r- \"Lista Serviço\" no cadastro do produto");
    EXPECT_EQ(e.cadastro() + "|" + std::to_string(e.registro()) + "|" + e.campoCadastro(), "produto|20|cdlistaservico");
  }
  EXPECT_TRUE(s.person.messages().empty());
  EXPECT_FALSE(std::filesystem::exists(arquivo()));
  x("update produto set cdlistaservico=1401 where cdproduto=20");
  EXPECT_TRUE(gerar());
}

// An item issued without its PIS and COFINS situations went out in its NF-e
// as "99" with nothing due: its C170 says so, and the run lists no error.
TEST_F(PisCofinsDoLivro, AnItemIssuedWithoutItsSituationsIsDeclaredAsItWentOut) {
  saida(6, 104, 1, "2024-03-09", "00", 1, "55");
  item("itsaida", 16, 6, 10, 40, "", 0, 0);
  ASSERT_TRUE(gerar());
  EXPECT_EQ(erros().find("situação tributária"), std::string::npos) << erros();
  const Linhas l = ler();
  conferir(l);
  std::vector<std::string> c170;
  bool doc = false;
  for (const std::string& linha : l) {
    const auto f = split(linha, '|');
    if (f.size() > 9 && f[1] == "C100") doc = f[8] == "104";
    if (doc && f.size() > 36 && f[1] == "C170") c170.push_back(f[25] + " " + f[26] + " " + f[31] + " " + f[32]);
  }
  EXPECT_EQ(c170, std::vector<std::string>{"99 0,00 99 0,00"});
}

}  // namespace
