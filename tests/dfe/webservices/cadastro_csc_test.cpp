// The taxpayer register query and the NFC-e CSC administration against the local
// authority.
#include <gtest/gtest.h>

#include <fstream>

#include "dfe/nfe/webservices/webservices.h"
#include "tests/dfe/webservices/authority_fixture.h"

using namespace orvane::dfe;
using namespace orvane::dfe::nfe;
namespace t = orvane::testdfe;

using RegisterTest = t::AuthorityTest;

TEST_F(RegisterTest, TheLastIdentificationGivenIsTheOneSentAndTheStateDecidesTheBody) {
  authority->registerTaxpayer("11222333000181", "COMERCIO DE TESTE LTDA");
  TNFeConsultaCadastro& q = comp->WebServices().ConsultaCadastro;
  q.SetIE("110042490114");
  q.SetCNPJ("11222333000181");
  q.SetCPF("");  // an empty value keeps the others
  EXPECT_EQ(q.CNPJ(), "11222333000181");
  EXPECT_TRUE(q.IE().empty());
  ASSERT_TRUE(q.Executar()) << q.Msg;
  EXPECT_EQ(q.cStat, 111);
  ASSERT_EQ(q.RetConsCad().InfCad.Count(), 1u);
  EXPECT_EQ(q.RetConsCad().InfCad[0].xNome, "COMERCIO DE TESTE LTDA");
  auto r = authority->requests().back();
  EXPECT_EQ(r.root, "ConsCad");
  EXPECT_EQ(r.bodyElement, "consultaCadastro");
  EXPECT_EQ(r.path, "/NFe/SP/NfeConsultaCadastro");
  EXPECT_NE(r.message.find("<CNPJ>11222333000181</CNPJ>"), std::string::npos);
  EXPECT_EQ(r.message.find("<IE>"), std::string::npos);
  EXPECT_EQ(q.BodyElement, "nfeDadosMsg") << "the body element is restored";

  // An unknown taxpayer: false with the authority's text.
  q.SetCNPJ("11444777000161");
  EXPECT_FALSE(q.Executar());
  EXPECT_EQ(q.cStat, 259);
  EXPECT_EQ(q.Msg, "Rejeição: CNPJ da consulta não cadastrado como contribuinte na UF");
}

// Each identification the register does not hold, or whose check digits are
// wrong, gets its own code.
TEST_F(RegisterTest, EachIdentificationIsRefusedWithItsOwnCode) {
  TNFeConsultaCadastro& q = comp->WebServices().ConsultaCadastro;
  struct Caso {
    void (TNFeConsultaCadastro::*definir)(const std::string&);
    const char* valor;
    int cStat;
    const char* motivo;
  } casos[] = {
      {&TNFeConsultaCadastro::SetCNPJ, "11222333000182", 258, "Rejeição: CNPJ da consulta inválido"},
      {&TNFeConsultaCadastro::SetCPF, "52998224724", 263, "Rejeição: CPF da consulta inválido"},
      {&TNFeConsultaCadastro::SetCPF, "52998224725", 264,
       "Rejeição: CPF da consulta não cadastrado como contribuinte na UF"},
      {&TNFeConsultaCadastro::SetIE, "110042490114", 261,
       "Rejeição: IE da consulta não cadastrada como contribuinte na UF"},
  };
  for (const Caso& c : casos) {
    (q.*c.definir)(c.valor);
    EXPECT_FALSE(q.Executar()) << c.valor;
    EXPECT_EQ(q.cStat, c.cStat) << c.valor;
    EXPECT_EQ(q.Msg, c.motivo) << c.valor;
  }
}

// A register answer whose last taxpayer cannot be read is refused whole, naming the
// field, and shows no taxpayer.
TEST_F(RegisterTest, AnAnswerThatCannotBeReadWholeIsRefusedNamingTheField) {
  authority->registerTaxpayer("11222333000181", "COMERCIO DE TESTE LTDA");
  authority->fault("ConsCad", orvane::testkit::Fault::BadNumber);
  TNFeConsultaCadastro& q = comp->WebServices().ConsultaCadastro;
  q.SetCNPJ("11222333000181");
  try {
    q.Executar();
    ADD_FAILURE() << "a damaged register answer was taken";
  } catch (const EZAZiDFeException& e) {
    EXPECT_NE(std::string(e.what()).find("(retConsCad): Conteúdo inválido para um número inteiro em cSit"),
              std::string::npos)
        << e.what();
  }
  EXPECT_NE(q.cStat, 111);
}

// An answer whose establishments belong to another taxpayer than the one asked is
// refused, naming both, and shows no establishment.
TEST_F(RegisterTest, AnAnswerAboutAnotherTaxpayerIsRefused) {
  TNFeConsultaCadastro& q = comp->WebServices().ConsultaCadastro;
  struct Caso {
    void (TNFeConsultaCadastro::*definir)(const std::string&);
    const char* valor;
    const char* outro;
  } casos[] = {
      {&TNFeConsultaCadastro::SetCNPJ, "11222333000181", "CNPJ 11444777000161, consultado 11222333000181"},
      {&TNFeConsultaCadastro::SetIE, "110042490114", "IE 110042490115, consultado 110042490114"},
      {&TNFeConsultaCadastro::SetCPF, "52998224725", "CPF 11144477735, consultado 52998224725"},
  };
  for (const Caso& c : casos) {
    authority->registerTaxpayer(c.valor, "CONTRIBUINTE CONSULTADO");
    (q.*c.definir)(c.valor);
    ASSERT_TRUE(q.Executar()) << c.valor << ": " << q.Msg;
    authority->fault("ConsCad", orvane::testkit::Fault::OtherTaxpayer);
    try {
      q.Executar();
      ADD_FAILURE() << c.valor << ": an answer about another taxpayer was taken";
    } catch (const EZAZiDFeException& e) {
      EXPECT_NE(std::string(e.what()).find("é de outro contribuinte: " + std::string(c.outro)), std::string::npos)
          << e.what();
    }
    EXPECT_NE(q.cStat, 111) << c.valor;
    EXPECT_EQ(q.RetConsCad().InfCad.Count(), 0u) << c.valor;
  }
  // The same registration answered from another state's register.
  q.SetCNPJ("11222333000181");
  authority->fault("ConsCad", orvane::testkit::Fault::OtherState);
  try {
    q.Executar();
    ADD_FAILURE() << "an answer of another state's register was taken";
  } catch (const EZAZiDFeException& e) {
    EXPECT_NE(std::string(e.what()).find("é do cadastro de outra UF: RJ, consultada SP"), std::string::npos) << e.what();
  }
  EXPECT_EQ(q.RetConsCad().InfCad.Count(), 0u);
}

TEST_F(RegisterTest, MatoGrossoTakesTheMessageUnwrapped) {
  comp->Configuracoes.WebServices.ArquivoServicos = authority->writeServicesFile(folder / "mt", "MT");
  authority->registerTaxpayer("131234567", "FAZENDA MATO GROSSO");
  TNFeConsultaCadastro& q = comp->WebServices().ConsultaCadastro;
  q.UF = "MT";
  q.SetIE("131234567");
  ASSERT_TRUE(q.Executar()) << q.Msg;
  auto r = authority->requests().back();
  EXPECT_EQ(r.bodyElement, "nfeDadosMsg");
  EXPECT_EQ(r.path, "/NFe/MT/NfeConsultaCadastro");
  EXPECT_EQ(r.envelope.find("consultaCadastro"), std::string::npos);

  // Below 4.00 the header names the state by its code; a state the table does not hold
  // (the abbreviation is compared as written) is code 0, not -1.
  comp->Configuracoes.Geral.SetVersaoDF(TpcnVersaoDF::ve310);
  for (auto [uf, header] : {std::pair{"MT", "<cUF>51</cUF>"}, std::pair{"mt", "<cUF>0</cUF>"}}) {
    q.UF = uf;
    q.SetIE("131234567");
    try {
      q.Executar();  // the authority refuses a state it does not know; the header is what counts here
    } catch (const EZAZiDFeException&) {
    }
    const std::string sent = authority->requests().back().header;
    EXPECT_EQ(sent.rfind(header, 0), 0u) << uf << ": " << sent;
  }
}

using CscTest = t::AuthorityTest;

TEST_F(CscTest, AListingFillsTheCodesAndNoSavedFileHoldsThem) {
  useNFCe();
  comp->Configuracoes.Geral.Salvar = true;
  comp->Configuracoes.WebServices.Salvar = true;
  const std::string code = "A1B2C3D4E5F6A7B8C9D0E1F2A3B4C5D6E7F8";
  authority->cscCodes({{1, code}, {2, "FEDCBA9876543210FEDCBA9876543210FEDC"}});
  ASSERT_TRUE(comp->AdministrarCSC("11222333", TpcnIndOperacao::ioConsultaCSC, 0, ""));
  TRetAdmCSCNFCe& r = comp->WebServices().AdministrarCSCNFCe.retAdmCSCNFCe();
  EXPECT_EQ(r.cStat, 150);
  ASSERT_EQ(r.dadosCsc.Count(), 2u);
  EXPECT_EQ(r.dadosCsc[0].codigoCsc, code);
  // This service keeps its SOAP header in layout 4.00.
  EXPECT_NE(authority->requests().back().header.find("<versaoDados>1.00</versaoDados>"), std::string::npos);

  // A revocation carries the code to the authority but never to a file or the log.
  ASSERT_TRUE(comp->AdministrarCSC("11222333", TpcnIndOperacao::ioRevogaCSC, 1, code));
  EXPECT_NE(authority->requests().back().message.find(code), std::string::npos);
  std::vector<std::string> files = savedFiles();
  EXPECT_GE(files.size(), 4u);
  for (const std::string& f : files) EXPECT_EQ(readSaved(f).find(code), std::string::npos) << f;
  for (const std::string& l : log) EXPECT_EQ(l.find(code), std::string::npos) << l;

  // A code outside 150 to 153 is false (and raised through the component).
  authority->cscCodes({}, 155);
  TAdministrarCSCNFCe& ws = comp->WebServices().AdministrarCSCNFCe;
  ws.RaizCNPJ = "11222333";
  ws.indOP = TpcnIndOperacao::ioConsultaCSC;
  EXPECT_FALSE(ws.Executar());
  EXPECT_EQ(ws.Msg, "Rejeição: código 155");
  EXPECT_THROW(comp->AdministrarCSC("11222333", TpcnIndOperacao::ioConsultaCSC, 0, ""), EZAZiDFeException);

  // A listing whose last code cannot be read is refused naming the field, and the
  // code it did read goes neither into the message nor into the log.
  authority->cscCodes({{1, code}, {2, "FEDCBA9876543210FEDCBA9876543210FEDC"}});
  authority->fault("admCscNFCe", orvane::testkit::Fault::BadNumber);
  try {
    ws.Executar();
    ADD_FAILURE() << "a damaged listing was taken";
  } catch (const EZAZiDFeException& e) {
    EXPECT_NE(std::string(e.what()).find("(retAdmCscNFCe): Conteúdo inválido para um número inteiro em idCsc"),
              std::string::npos)
        << e.what();
    EXPECT_EQ(std::string(e.what()).find(code), std::string::npos);
  }
  for (const std::string& l : log) EXPECT_EQ(l.find(code), std::string::npos) << l;

  // A dropped connection names this service in the failure.
  authority->fault("admCscNFCe", orvane::testkit::Fault::Drop);
  try {
    ws.Executar();
    ADD_FAILURE() << "a dropped connection was accepted";
  } catch (const EZAZiDFeException& e) {
    EXPECT_EQ(std::string(e.what()).rfind("WebService Administrar CSC da NFC-e:\r\n- Inativo ou Inoperante tente novamente.", 0),
              0u)
        << e.what();
  }
}
