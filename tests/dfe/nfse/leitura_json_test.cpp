// The JSON NFS-e and RPS layout of the REST families, read through each family's
// provider (the component's note list picks the reader).
#include <gtest/gtest.h>

#include <fstream>

#include "dfe/nfse/core/componente.h"
#include "tests/platform/dfe/testcert.h"

using namespace orvane::dfe::nfse;

namespace {

// A component whose city uses the family; nothing is sent.
std::unique_ptr<TZAZiNFSeX> componenteDa(const std::string& provedor) {
  const auto pasta = orvane::testdfe::scratchFolder("json-rest-" + provedor);
  {
    std::ofstream o(pasta / "cidades.ini", std::ios::binary);
    o << "[9999201]\r\nNome=Cidade JSON\r\nUF=MT\r\nProvedor=" << provedor << "\r\nVersao=1.00\r\n"
      << "ProGerarNFSe=https://127.0.0.1:1/x\r\n"
      << "[5100079]\r\nNome=Cidade Cinco\r\nUF=MT\r\nProvedor=Aspec\r\n";
  }
  auto c = std::make_unique<TZAZiNFSeX>();
  c->Configuracoes.Arquivos.IniServicos = pasta / "cidades.ini";
  c->Configuracoes.Geral.SetCodigoMunicipio(9999201);
  return c;
}

const char* const kNfse = R"({"DadosNfse":{"NumeroNfse":"880","CodigoValidacao":"AB-12",
"LinkNfse":"https://nfse.test/ver?n=880&amp;c=AB-12","DataEmissao":"2024-05-02T13:45:10","Competencia":"2024-05-01",
"Cancelamento":{},"SituacaoNfse":"-2","Motivo":"Emitida em duplicidade","Observacoes":"linha 1;linha 2",
"Valores":{"ValorServicos":100,"ValorPis":1.5,"ValorCofins":2,"DescontoIncondicionado":10,"Aliquota":2},
"Prestador":{"RazaoSocial":"Prestadora","Cnpj":"12.345.678/0001-95","InscricaoMunicipal":"777",
 "Endereco":{"Municipio":"5100079"}},
"Tomador":{"RazaoSocial":"Tomadora","NrDocumento":"123456789","TipoPessoa":"J","Endereco":{"Municipio":"51079","Cep":"78000100"}},
"Rps":{"Numero":"15","Serie":"A","DataEmissao":"2024-04-30"},
"Servicos":[{"Descricao":"Primeiro","Quantidade":2,"ValorUnitario":10.123456,"Unidade":"UN"},
            {"Descricao":"Segundo","Quantidade":3,"ValorUnitario":1}]}})";

}  // namespace

TEST(NfseLeituraJson, NfseOfEachFamilyIsReadIntoTheDocument) {
  for (const char* provedor : {"Aspec", "eISS"}) {
    SCOPED_TRACE(provedor);
    auto c = componenteDa(provedor);
    ASSERT_NE(c->Provider(), nullptr);
    TNotaFiscal& nota = c->NotasFiscais.New();
    TNFSe& n = nota.NFSe();
    n.Servico.ItemServico.New().Descricao = "Ja existente";
    ASSERT_TRUE(nota.LerXML(kNfse));
    EXPECT_EQ(n.Numero, "880");
    EXPECT_EQ(n.CodigoVerificacao, "AB-12");
    EXPECT_EQ(n.Link, "https://nfse.test/ver?n=880&c=AB-12");
    EXPECT_EQ(n.SituacaoNfse, TStatusNFSe::snCancelado);
    EXPECT_EQ(n.MotivoCancelamento, "Emitida em duplicidade");
    EXPECT_EQ(n.OutrasInformacoes, "linha 1\r\nlinha 2");
    EXPECT_EQ(n.Servico.Valores.IssRetido, TnfseSituacaoTributaria::stRetencao) << "IssRetido absent: withheld";
    EXPECT_DOUBLE_EQ(n.Servico.Valores.RetencoesFederais, 3.5);
    EXPECT_DOUBLE_EQ(n.Servico.Valores.ValorLiquidoNfse, 86.5);
    EXPECT_DOUBLE_EQ(n.Servico.Valores.ValorTotalNotaFiscal, 90);
    EXPECT_EQ(n.Prestador.IdentificacaoPrestador.CpfCnpj, "12345678000195");
    EXPECT_EQ(n.Tomador.IdentificacaoTomador.CpfCnpj, "00000123456789");
    EXPECT_EQ(n.Tomador.Endereco.CodigoMunicipio, "5100079");
    EXPECT_EQ(n.Tomador.Endereco.xMunicipio, "Cidade Cinco");
    EXPECT_EQ(n.Tomador.IdentificacaoTomador.Tipo, TTipoPessoa::tpPJdoMunicipio);
    EXPECT_EQ(n.IdentificacaoRps.Numero, "15");
    ASSERT_EQ(n.Servico.ItemServico.Count(), 2u) << "the document's two services in place of the one there was";
    EXPECT_EQ(n.Servico.ItemServico[0].Descricao, "Primeiro");
    EXPECT_DOUBLE_EQ(n.Servico.ItemServico[0].ValorUnitario, 10.1235);
    EXPECT_DOUBLE_EQ(n.Servico.ItemServico[0].ValorTotal, 20.247);
    EXPECT_DOUBLE_EQ(n.Servico.ItemServico[1].ValorTotal, 3);
    EXPECT_EQ(n.tpXML, std::string(provedor) == "eISS" ? TtpXML::txmlNFSe : TtpXML::txmlRPS)
        << "Aspec leaves the document's kind as it was";
  }
}

TEST(NfseLeituraJson, TopLevelMemberDecidesAndOddInputs) {
  struct Caso {
    const char* json;
    bool lido;
    TtpXML tipo;
    TnfseSituacaoTributaria iss;
  } casos[] = {
      {R"({"DadosNota":{"Observacoes":"ver DadosNfse","Valores":{"ValorServicos":5},"IssRetido":"S"}})", true,
       TtpXML::txmlRPS, TnfseSituacaoTributaria::stRetencao},
      {R"({"DadosNota":{"IssRetido":"S"}})", true, TtpXML::txmlRPS, TnfseSituacaoTributaria::stNormal},
      {R"({"Outro":{}})", false, TtpXML::txmlRPS, TnfseSituacaoTributaria::stNormal},
  };
  for (const Caso& k : casos) {
    auto c = componenteDa("eISS");
    TNotaFiscal& nota = c->NotasFiscais.New();
    EXPECT_EQ(nota.LerXML(k.json), k.lido) << k.json;
    EXPECT_EQ(nota.NFSe().tpXML, k.tipo) << k.json;
    EXPECT_EQ(nota.NFSe().Servico.Valores.IssRetido, k.iss) << "IssRetido counts only with Valores: " << k.json;
  }
  auto c = componenteDa("Aspec");
  EXPECT_ANY_THROW(c->NotasFiscais.New().LerXML(""));
  // A member named twice in one group says two things of it: the text is refused naming
  // it, whichever group repeats it; the same name in two groups is no repetition.
  for (const char* familia : {"eISS", "Aspec"}) {
    auto f = componenteDa(familia);
    for (const char* t : {R"({"DadosNfse":{"NumeroNfse":"1","NumeroNfse":"2"}})",
                          R"({"DadosNota":{"Valores":{"ValorServicos":5,"ValorServicos":50}}})",
                          R"({"DadosNota":{},"DadosNota":{"Valores":{"ValorServicos":5}}})"}) {
      try {
        f->NotasFiscais.New().LerXML(t);
        ADD_FAILURE() << familia << ": " << t;
      } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("aparece mais de uma vez no mesmo grupo"), std::string::npos)
            << familia << ": " << e.what();
      }
    }
    TNotaFiscal& n = f->NotasFiscais.New();
    EXPECT_TRUE(n.LerXML(R"({"DadosNota":{"Valores":{"ValorServicos":5},"Tomador":{"Valores":1}}})")) << familia;
    EXPECT_DOUBLE_EQ(n.NFSe().Servico.Valores.ValorServicos, 5) << familia;
  }
  EXPECT_ANY_THROW(c->NotasFiscais.New().LerXML("{nao json"));
  // A value the document gives twice says neither: the text is refused, naming it.
  try {
    c->NotasFiscais.New().LerXML(R"({"DadosNfse":{"NumeroNfse":"7","NumeroNfse":"8"}})");
    ADD_FAILURE() << "a number given twice was read";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("NumeroNfse"), std::string::npos) << e.what();
  }
  // Groups nested past any document's depth refuse the text before it is parsed (the
  // parser would build a value per level); brackets inside a text are no groups.
  for (const char* familia : {"eISS", "Aspec"}) {
    auto f = componenteDa(familia);
    try {
      f->NotasFiscais.New().LerXML("{\"DadosNfse\":" + std::string(1000000, '['));
      ADD_FAILURE() << familia << ": a text nested a million deep was read";
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find("grupos aninhados em mais de 64 níveis"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(f->NotasFiscais.New().LerXML(R"({"DadosNota":{"Observacoes":")" + std::string(200, '[') +
                                              R"(\"]","Valores":{"ValorServicos":5}}})"))
        << familia;
  }
}

TEST(NfseLeituraJson, IniOfAspecAndBauhaus) {
  struct Caso {
    const char* provedor;
    std::string ini;
    TtpXML tipo;
    std::size_t itens;
    TnfseSituacaoTributaria iss;
    const char* numero;
  } casos[] = {
      {"Bauhaus",
       "[IdentificacaoNFSe]\nTipoXML=nfse\nNumero=9\n[IdentificacaoRps]\nNumero=15\n"
       "[Itens001]\nDescricao=Um\nQuantidade=2\nValorUnitario=1.5\n[Itens002]\nDescricao=Dois\n"
       "[Itens004]\nDescricao=Quatro\n[Valores]\nValorServicos=10\n",
       TtpXML::txmlRPS, 2, TnfseSituacaoTributaria::stNenhum, ""},
      {"Bauhaus", "[IdentificacaoRps]\nNumero=16\n[Itens001]\nDescricao=FIM\n[Itens002]\nDescricao=Dois\n",
       TtpXML::txmlRPS, 0, TnfseSituacaoTributaria::stNormal, ""},
      {"Aspec",
       "[IdentificacaoNFSe]\nTipoXML=NFSE\nNumero=77\n[IdentificacaoRps]\nNumero=17\n"
       "[Valores]\nValorServicos=10\nISSRetido=1\n",
       TtpXML::txmlNFSe, 0, TnfseSituacaoTributaria::stRetencao, "77"},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.ini);
    auto c = componenteDa(k.provedor);
    TNotaFiscal& nota = c->NotasFiscais.New();
    ASSERT_TRUE(nota.LerArqIni(k.ini));
    const TNFSe& n = nota.NFSe();
    EXPECT_EQ(n.tpXML, k.tipo);
    EXPECT_EQ(n.Servico.ItemServico.Count(), k.itens);
    EXPECT_EQ(n.Servico.Valores.IssRetido, k.iss);
    EXPECT_EQ(n.Numero, k.numero) << "an RPS reads no NFS-e number";
    if (k.itens == 2) {
      EXPECT_EQ(n.Servico.ItemServico[1].Descricao, "Dois");
      EXPECT_DOUBLE_EQ(n.Servico.ItemServico[0].ValorUnitario, 1.5);
      EXPECT_DOUBLE_EQ(n.Servico.Valores.ValorLiquidoNfse, 10);
    }
  }
  // A withholding code outside the table, or a date that is none, makes the text
  // unreadable, naming its place, and no note is left behind; never a withholding nobody
  // wrote nor a note without its date.
  const std::pair<const char*, const char*> danificados[] = {
      {"[IdentificacaoRps]\nNumero=18\n[Valores]\nValorServicos=10\nISSRetido=S\n", "[Valores] ISSRetido"},
      {"[IdentificacaoRps]\nNumero=18\nDataEmissaoRps=ontem\n", "[IdentificacaoRps] DataEmissaoRps"},
      {"[IdentificacaoRps]\nNumero=18\nDataEmissaoRps=2024-02-30\n", "[IdentificacaoRps] DataEmissaoRps"},
      // A key given twice: which value stands cannot be told.
      {"[IdentificacaoRps]\nNumero=18\nNumero=19\n", "a chave \"Numero\" da seção [IdentificacaoRps] aparece mais"},
  };
  for (const char* provedor : {"Aspec", "Bauhaus"})
    for (const auto& [texto, lugar] : danificados) {
      SCOPED_TRACE(std::string(provedor) + " " + lugar);
      auto c = componenteDa(provedor);
      try {
        c->NotasFiscais.LoadFromIni(texto);
        ADD_FAILURE() << "read with a damaged " << lugar;
      } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find(lugar), std::string::npos) << e.what();
      }
      EXPECT_EQ(c->NotasFiscais.Count(), 0u);
    }
  // The item sections are numbered with three digits: a thousandth one refuses the text,
  // never dropped while the note goes on with the rest.
  {
    std::string ini = "[IdentificacaoRps]\nNumero=20\n";
    for (int i = 1; i <= 1000; ++i) ini += "[Itens" + std::string(i < 10 ? "00" : i < 100 ? "0" : "") +
                                           std::to_string(i) + "]\nDescricao=Item\n";
    auto b = componenteDa("Bauhaus");
    std::string erro;
    try {
      b->NotasFiscais.LoadFromIni(ini);
    } catch (const std::exception& e) {
      erro = e.what();
    }
    EXPECT_EQ(erro, "A seção Itens se repete mais de 999 vezes; o leiaute admite até 999.");
    EXPECT_EQ(b->NotasFiscais.Count(), 0u);
  }
  // Day first, as the INI writer puts it.
  auto c = componenteDa("Aspec");
  TNotaFiscal& nota = c->NotasFiscais.New();
  ASSERT_TRUE(nota.LerArqIni("[IdentificacaoRps]\nNumero=19\nDataEmissaoRps=15/03/2024 10:05:07\n"));
  EXPECT_EQ(nota.NFSe().DataEmissaoRps, orvane::core::DateTime::fromCivil(2024, 3, 15, 10, 5, 7));
}

// Damaged copies of the document: a number that is not a number, or a date that does
// not exist, makes the whole text unreadable (an answer read so is settled by query),
// never a value of 0, 26 or infinity.
TEST(NfseLeituraJson, ANumberThatIsNotANumberMakesTheTextUnreadable) {
  const std::string bom = kNfse;
  auto trocar = [&](const std::string& de, const std::string& para) {
    std::string s = bom;
    s.replace(s.find(de), de.size(), para);
    return s;
  };
  const std::pair<std::string, const char*> casos[] = {
      {trocar("\"ValorServicos\":100", "\"ValorServicos\":\"nan\""), "ValorServicos"},
      {trocar("\"ValorServicos\":100", "\"ValorServicos\":\"inf\""), "ValorServicos"},
      {trocar("\"ValorPis\":1.5", "\"ValorPis\":\"0x1A\""), "ValorPis"},
      {trocar("\"Aliquota\":2", "\"Aliquota\":\"2,O\""), "Aliquota"},
      {trocar("\"Quantidade\":2", "\"Quantidade\":\"dois\""), "Quantidade"},
      {trocar("\"ValorUnitario\":1}", "\"ValorUnitario\":true}"), "ValorUnitario"},
      {trocar("\"DataEmissao\":\"2024-05-02T13:45:10\"", "\"DataEmissao\":\"2024-02-30T13:45:10\""), "DataEmissao"},
      {trocar("\"Competencia\":\"2024-05-01\"", "\"Competencia\":\"2024-05-01T24:00:00\""), "Competencia"},
      {trocar("\"DataEmissao\":\"2024-05-02T13:45:10\"", "\"DataEmissao\":\"2024-05-02T13:45xx\""), "DataEmissao"},
      {trocar("\"Competencia\":\"2024-05-01\"", "\"Competencia\":\"ontem\""), "Competencia"},
      {trocar("\"SituacaoNfse\":\"-2\"", "\"SituacaoNfse\":\"-2a\""), "SituacaoNfse"},
      {trocar("\"SituacaoNfse\":\"-2\"", "\"SituacaoNfse\":\"x-2\""), "SituacaoNfse"},
      // A withholding that says neither yes nor no is not read as an ISS not withheld.
      {trocar("\"Valores\":{", "\"IssRetido\":\"Retido\",\"Valores\":{"), "IssRetido"},
      // A document number longer than its kind is refused, never cut to another one.
      {trocar("12.345.678/0001-95", "112.345.678/0001-95"), "Cnpj"},
      {trocar("\"NrDocumento\":\"123456789\",\"TipoPessoa\":\"J\"", "\"NrDocumento\":\"12345678000195\""),
       "NrDocumento"}};
  for (const char* provedor : {"Aspec", "eISS"})
    for (const auto& [json, campo] : casos) {
      auto c = componenteDa(provedor);
      try {
        c->NotasFiscais.New().LerXML(json);
        ADD_FAILURE() << provedor << ": read with a damaged " << campo;
      } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find(campo), std::string::npos) << provedor << ": " << e.what();
      }
    }
  // A group or a service item of another shape is refused, naming it, never passed over.
  const std::pair<std::string, const char*> formas[] = {
      {trocar("{\"Descricao\":\"Segundo\",\"Quantidade\":3,\"ValorUnitario\":1}", "7"), "Servicos (item 2)"},
      {trocar("\"Servicos\":[", "\"Servicos\":\"dois\",\"Lista\":["), "Servicos"},
      {trocar("\"Valores\":{", "\"Valores\":\"100\",\"ValoresAntes\":{"), "Valores"},
      {trocar("\"Tomador\":{", "\"Tomador\":\"Tomadora\",\"TomadorAntes\":{"), "Tomador"},
      {trocar("\"NumeroNfse\":\"880\"", "\"NumeroNfse\":[\"880\",\"881\"]"), "NumeroNfse"},
      {trocar("\"CodigoValidacao\":\"AB-12\"", "\"CodigoValidacao\":{\"c\":\"AB-12\"}"), "CodigoValidacao"},
      {trocar("\"Endereco\":{\"Municipio\":\"51079\"", "\"Endereco\":\"Rua A\",\"E\":{\"Municipio\":\"51079\""),
       "Endereco"}};
  for (const char* provedor : {"Aspec", "XTRTecnologia"})
    for (const auto& [json, grupo] : formas) {
      auto c = componenteDa(provedor);
      try {
        c->NotasFiscais.New().LerXML(json);
        ADD_FAILURE() << provedor << ": read with " << grupo << " of another shape";
      } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find(std::string("em ") + grupo + ":"), std::string::npos)
            << provedor << ": " << e.what();
      }
    }
  // A number written as text, with either separator, is still a number.
  auto c = componenteDa("eISS");
  TNotaFiscal& nota = c->NotasFiscais.New();
  ASSERT_TRUE(nota.LerXML(trocar("\"ValorPis\":1.5", "\"ValorPis\":\" 1,5 \"")));
  EXPECT_DOUBLE_EQ(nota.NFSe().Servico.Valores.ValorPis, 1.5);
  // A code written as a whole decimal is that code, not its decimal text.
  TNotaFiscal& decimal = c->NotasFiscais.New();
  ASSERT_TRUE(decimal.LerXML(trocar("\"Municipio\":\"5100079\"", "\"Municipio\":5100079.0")));
  EXPECT_EQ(decimal.NFSe().Prestador.Endereco.CodigoMunicipio, "5100079");
  EXPECT_EQ(decimal.NFSe().Prestador.Endereco.xMunicipio, "Cidade Cinco");
  // A taker abroad has no CPF or CNPJ: its document is taken as written.
  TNotaFiscal& exterior = c->NotasFiscais.New();
  ASSERT_TRUE(exterior.LerXML(trocar("\"NrDocumento\":\"123456789\",\"TipoPessoa\":\"J\"",
                                     "\"NrDocumento\":\"9876543210123456\",\"TipoPessoa\":\"E\"")));
  EXPECT_EQ(exterior.NFSe().Tomador.IdentificacaoTomador.CpfCnpj, "9876543210123456");
}

// The withholdings and the totals are worked in money; a service list longer than a note
// holds is refused before any item is made.
TEST(NfseLeituraJson, AmountsInMoneyAndAServiceListPastWhatANoteHolds) {
  auto c = componenteDa("eISS");
  TNotaFiscal& nota = c->NotasFiscais.New();
  ASSERT_TRUE(nota.LerXML(R"({"DadosNfse":{"Valores":{"ValorServicos":0.3,"ValorPis":0.1,"ValorCofins":0.2,)"
                          R"("DescontoIncondicionado":0.1}}})"));
  const TValores& v = nota.NFSe().Servico.Valores;
  EXPECT_EQ(v.RetencoesFederais, 0.3);
  EXPECT_EQ(v.ValorTotalNotaFiscal, 0.2);
  EXPECT_EQ(v.ValorLiquidoNfse, -0.1);

  // A withheld ISS comes off the net value, whatever the note held before; one not
  // withheld leaves it whole.
  // The flag left out or empty is withheld: only "N" (or its spellings) says not.
  for (const auto& [retido, iss, liquido] : {std::tuple{"\"IssRetido\":\"S\",", 5.0, 95.0},
                                             {"\"IssRetido\":\"N\",", 0.0, 100.0},
                                             {"\"IssRetido\":\"0\",", 0.0, 100.0},
                                             {"\"IssRetido\":\"\",", 5.0, 95.0},
                                             {"", 5.0, 95.0}}) {
    TNotaFiscal& r = c->NotasFiscais.New();
    r.NFSe().Servico.Valores.ValorIssRetido = 7;
    ASSERT_TRUE(r.LerXML(std::string(R"({"DadosNfse":{)") + retido +
                         R"("Valores":{"ValorServicos":100,"ValorIss":5}}})"));
    EXPECT_EQ(r.NFSe().Servico.Valores.ValorIssRetido, iss) << retido;
    EXPECT_EQ(r.NFSe().Servico.Valores.ValorLiquidoNfse, liquido) << retido;
  }

  std::string lista;
  for (int i = 0; i < 991; ++i) lista += std::string(i ? "," : "") + "{}";
  TNotaFiscal& outra = c->NotasFiscais.New();
  std::string erro;
  try {
    outra.LerXML(R"({"DadosNota":{"Servicos":[)" + lista + "]}}");
  } catch (const std::exception& e) {
    erro = e.what();
  }
  EXPECT_EQ(erro, "O grupo Servicos de DadosNota se repete 991 vezes; o leiaute admite até 990.");
  EXPECT_EQ(outra.NFSe().Servico.ItemServico.Count(), 0u);
}
