// A family whose schema the program does not ship (its cities publish their own,
// in a namespace of their own) sends from the installed program: each RPS is
// checked for what every layout requires, and one that lacks it is refused
// naming the RPS and the field, before anything is sent. A family whose schema ships
// checks a whole RPS against it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/provider/provider.h"
#include "tests/platform/dfe/testcert.h"

using namespace orvane::dfe::nfse;
using orvane::core::DateTime;

namespace {

void preencher(TNFSe& n, int numero) {
  n.IdentificacaoRps.Numero = std::to_string(numero);
  n.IdentificacaoRps.Serie = "A";
  n.DataEmissao = DateTime::fromCivil(2024, 3, 15, 10, 30, 0);
  n.Competencia = DateTime::fromCivil(2024, 3, 1);
  n.OptanteSimplesNacional = TnfseSimNao::snNao;
  n.IncentivadorCultural = TnfseSimNao::snNao;
  TDadosServico& s = n.Servico;
  s.Valores.ValorServicos = 1000;
  s.Valores.ValorIss = 50;
  s.Valores.Aliquota = 0.05;
  s.Valores.IssRetido = TnfseSituacaoTributaria::stNormal;
  s.ItemListaServico = "107";
  s.CodigoTributacaoMunicipio = "0107";
  s.Discriminacao = "Desenvolvimento de sistemas";
  s.CodigoMunicipio = "3550308";
  s.MunicipioIncidencia = 3550308;
  n.Prestador.IdentificacaoPrestador.CpfCnpj = orvane::testdfe::testCertificates().issuerCnpj;
  n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = "12345";
  TDadosTomador& t = n.Tomador;
  t.IdentificacaoTomador.CpfCnpj = "11444777000161";
  t.RazaoSocial = "Cliente Ltda";
  t.Endereco.Endereco = "Rua A";
  t.Endereco.Numero = "10";
  t.Endereco.Bairro = "Centro";
  t.Endereco.CodigoMunicipio = "3550308";
  t.Endereco.UF = "SP";
  t.Endereco.CEP = "01001000";
  t.Endereco.CodigoPais = 1058;
}

std::string errosDe(const TNFSeWebserviceResponse& r) {
  std::string s;
  for (std::size_t i = 0; i < r.Erros.Count(); ++i) s += r.Erros[i].Codigo + " " + r.Erros[i].Descricao + "\n";
  return s;
}

TEST(NfseSemSchema, AFamilyWithoutAShippedSchemaChecksWhatEveryLayoutRequiresOfAnRps) {
  struct Caso {
    const char* provedor;
    const char* versao;
  };
  const Caso casos[] = {{"Actcon", "2.01"}, {"Adm", "2.01"},    {"ABase", "2.01"},  {"iiBrasil", "2.04"},
                        {"Tecnos", "2.01"}, {"Betha", "1.00"},  {"WebISS", "1.00"}, {"ISSNet", "1.00"},
                        {"GovBR", "1.00"},  {"Pronim", "1.00"}, {"Tinus", "1.00"},  {"Virtual", "2.02"}};
  const auto& certs = orvane::testdfe::testCertificates();
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.provedor) + " " + c.versao);
    const std::filesystem::path pasta = orvane::testdfe::scratchFolder(std::string("nfse-sem-schema-") + c.provedor);
    std::ofstream(pasta / "cidades.ini", std::ios::binary | std::ios::trunc)
        << "[3550308]\r\nNome=SAO PAULO\r\nUF=SP\r\nProvedor=" << c.provedor << "\r\nVersao=" << c.versao
        << "\r\nProRecepcionar=https://127.0.0.1:1/nfse\r\nHomRecepcionar=https://127.0.0.1:1/nfse\r\n";
    TZAZiNFSeX comp;
    TConfiguracoesNFSe& cfg = comp.Configuracoes;
    cfg.Arquivos.IniServicos = pasta / "cidades.ini";
    cfg.Arquivos.PathSchemas = ORVANE_NFSE_SCHEMAS_DIR;
    cfg.Arquivos.PathSalvar = pasta / "salvar";
    cfg.Certificados.ArquivoPFX = certs.issuerP12;
    cfg.Certificados.Senha = "ref.senha";
    cfg.Segredos = [senha = certs.password](std::string_view ref) { return ref == "ref.senha" ? senha : std::string(); };
    cfg.Geral.Emitente.CNPJ = certs.issuerCnpj;
    cfg.Geral.Emitente.InscMun = "12345";
    // The credentials the families read.
    cfg.Geral.Emitente.WSUser = "usuario";
    cfg.Geral.Emitente.WSSenha = "senha";
    cfg.Geral.Emitente.WSChaveAcesso = "chave-acesso";
    cfg.Geral.Emitente.WSChaveAutoriz = "chave-autoriz";
    cfg.Geral.SetCodigoMunicipio(3550308);
    auto* provedor = dynamic_cast<TZAZiNFSeXProvider*>(comp.Provider());
    ASSERT_NE(provedor, nullptr);
    ASSERT_TRUE(provedor->ConfigSchemas().Validar) << "the family checks its messages";
    ASSERT_FALSE(std::filesystem::exists(provedor->PastaSchemas())) << "no schema ships for it";

    preencher(comp.NotasFiscais.New().NFSe(), 101);
    comp.GerarLote("1");
    EXPECT_EQ(errosDe(comp.WebService.Gerar), "") << "a whole RPS is built, signed and checked";

    // Without the service's description, then without its value.
    for (int k = 0; k < 2; ++k) {
      comp.NotasFiscais.Clear();
      preencher(comp.NotasFiscais.New().NFSe(), 102 + k);
      TNFSe& n = comp.NotasFiscais[0].NFSe();
      if (k == 0) n.Servico.Discriminacao.clear();
      else n.Servico.Valores.ValorServicos = 0;
      comp.GerarLote(std::to_string(2 + k));
      const std::string e = errosDe(comp.WebService.Gerar);
      EXPECT_NE(e.find(std::string("X800 Erro de Validação: o RPS ") + std::to_string(102 + k) + " não tem " +
                       (k == 0 ? "a discriminação do serviço" : "o valor dos serviços") + ", que o leiaute do provedor " +
                       c.provedor + " " + c.versao + " exige: nada foi enviado."),
                std::string::npos)
          << e;
    }
  }
}

}  // namespace

namespace {

// A component of the family (on an address where nothing answers), its messages checked
// against the schema the program ships for it.
void abrirFamilia(TZAZiNFSeX& comp, const std::string& provedor, const std::string& versao, const std::string& nome,
                  bool credenciais = true) {
  const auto& certs = orvane::testdfe::testCertificates();
  const std::filesystem::path pasta = orvane::testdfe::scratchFolder(nome);
  std::ofstream(pasta / "cidades.ini", std::ios::binary | std::ios::trunc)
      << "[3550308]\r\nNome=SAO PAULO\r\nUF=SP\r\nProvedor=" << provedor << "\r\nVersao=" << versao
      << "\r\nProRecepcionar=https://127.0.0.1:1/nfse\r\nHomRecepcionar=https://127.0.0.1:1/nfse\r\n";
  TConfiguracoesNFSe& cfg = comp.Configuracoes;
  cfg.Arquivos.IniServicos = pasta / "cidades.ini";
  cfg.Arquivos.PathSchemas = ORVANE_NFSE_SCHEMAS_DIR;
  cfg.Arquivos.PathSalvar = pasta / "salvar";
  cfg.Certificados.ArquivoPFX = certs.issuerP12;
  cfg.Certificados.Senha = "ref.senha";
  cfg.Segredos = [senha = certs.password](std::string_view ref) { return ref == "ref.senha" ? senha : std::string(); };
  cfg.Geral.Emitente.CNPJ = certs.issuerCnpj;
  cfg.Geral.Emitente.InscMun = "12345";
  if (credenciais) {
    cfg.Geral.Emitente.WSUser = "usuario";
    cfg.Geral.Emitente.WSSenha = "senha";
  }
  cfg.Geral.SetCodigoMunicipio(3550308);
}

// A whole RPS of the common layout passes the schema the program ships for the families
// on it (the send checks its message against that schema before anything goes out): one
// with an intermediary, a construction work and the federal retentions, and one with the
// reform's groups (Tinus puts its NFS-e group beside the declaration, inside Rps); one
// replacing another RPS, its taker with both registrations (Coplan writes the state one); one
// with other information (SimplISS writes it in the service, after the enforceability). An
// empty CNAE code stays refused: the layout's code is a number, and Desenvolve, which writes
// the element always, is stopped before sending (its own test).
TEST(NfseSchemaAbrasf2, WholeRpsShapesPassTheShippedSchema) {
  const std::pair<const char*, const char*> casos[] = {{"DBSeller", "2.04"}, {"Tinus", "2.03"},
                                                       {"Fiorilli", "2.00"}, {"WebISS", "2.02"},
                                                       {"Desenvolve", "2.03"}, {"SimplISS", "2.03"},
                                                       {"Coplan", "2.01"}};
  struct Forma {
    const char* nome;
    void (*ajustar)(TNFSe&);
  };
  const Forma formas[] = {
      {"intermediário e obra",
       [](TNFSe& n) {
         n.Intermediario.Identificacao.CpfCnpj = "11222333000181";
         n.Intermediario.RazaoSocial = "Intermediacoes & <Cia>";
         n.ConstrucaoCivil.CodigoObra = "OBRA1";
         n.ConstrucaoCivil.Art = "ART1";
         TValores& v = n.Servico.Valores;
         v.ValorDeducoes = 10;
         v.DescontoCondicionado = 5;
         v.ValorPis = v.ValorCofins = v.ValorInss = v.ValorIr = v.ValorCsll = v.OutrasRetencoes = 1;
         v.IssRetido = TnfseSituacaoTributaria::stRetencao;
         v.ValorIssRetido = 50;
         n.Servico.CodigoCnae = "6201501";
         n.Tomador.Contato.Email = "cliente@exemplo.com.br";
       }},
      {"substituta de outro RPS, tomador com inscrições",
       [](TNFSe& n) {
         n.RpsSubstituido.Numero = "12";
         n.RpsSubstituido.Serie = "A";
         n.Tomador.IdentificacaoTomador.InscricaoMunicipal = "9876";
         n.Tomador.IdentificacaoTomador.InscricaoEstadual = "123456";
       }},
      {"com outras informações",
       [](TNFSe& n) { n.OutrasInformacoes = "Pedido 77 & <urgente>"; }},
      {"IBS/CBS",
       [](TNFSe& n) {
         n.IBSCBS.cIndOp = "100301";
         n.IBSCBS.valores.trib.gIBSCBS.CST = TCSTIBSCBS::cst000;
         n.IBSCBS.valores.trib.gIBSCBS.cClassTrib = "000001";
         n.infNFSe.IBSCBS.cLocalidadeIncid = 3550308;
         n.infNFSe.IBSCBS.xLocalidadeIncid = "Sao Paulo";
       }},
  };
  for (const auto& [provedor, versao] : casos) {
    SCOPED_TRACE(std::string(provedor) + " " + versao);
    TZAZiNFSeX comp;
    abrirFamilia(comp, provedor, versao, std::string("nfse-schema-abrasf2-") + provedor, false);
    auto* provedorNfse = dynamic_cast<TZAZiNFSeXProvider*>(comp.Provider());
    ASSERT_NE(provedorNfse, nullptr);
    ASSERT_TRUE(std::filesystem::exists(provedorNfse->PastaSchemas()));
    int lote = 0;
    for (const Forma& f : formas) {
      SCOPED_TRACE(f.nome);
      comp.NotasFiscais.Clear();
      TNFSe& n = comp.NotasFiscais.New().NFSe();
      preencher(n, 101 + lote);
      n.Servico.CodigoNBS = "115012000";
      n.Servico.CodigoCnae = "6201501";
      f.ajustar(n);
      comp.GerarLote(std::to_string(++lote));
      EXPECT_EQ(errosDe(comp.WebService.Gerar), "") << comp.NotasFiscais[0].XmlRps;
    }
  }
}

// What a family's message needs and the shipped schema takes: an RPS with or without its
// NBS or CNAE code, a batch of two, a cancellation and a substitution with or without the
// NFS-e's key, the queries of services provided and taken. A message
// the layout refuses is refused before sending, in words naming what is missing; one
// that is whole passes the schema and leaves (to an address where nothing answers).
TEST(NfseSchemaAbrasf2, FamilyMessagesPassTheShippedSchemaOrNameWhatIsMissing) {
  enum class Op { Lote, LoteDeDois, Cancelar, Substituir, Prestados, Tomados };
  struct Caso {
    const char* provedor;
    const char* versao;
    const char* nome;
    Op op;
    const char* nbs;  // and the CNAE code
    const char* chave;
    const char* erro;     // in the errors ("" none before the send)
    const char* enviado;  // in the message built ("" none)
  };
  const char* const kChave = "35503082212345678000195000000000000124031234567890";
  const Caso casos[] = {
      {"Tinus", "2.03", "RPS sem NBS", Op::Lote, "", "",
       "X800 Erro de Validação: o RPS 101 não tem o código NBS do serviço, que o leiaute do provedor Tinus 2.03 exige",
       ""},
      {"Tinus", "2.03", "RPS com NBS", Op::Lote, "115012000", "", "", "<CodigoNbs>115012000</CodigoNbs>"},
      {"Tinus", "2.03", "cancelamento sem chave", Op::Cancelar, "", "", "X118 Chave da NFSe não informada.", ""},
      {"Tinus", "2.03", "cancelamento com chave", Op::Cancelar, "", kChave, "",
       "<ADNChave>35503082212345678000195000000000000124031234567890</ADNChave>"},
      {"Tinus", "2.03", "substituição com chave", Op::Substituir, "115012000", kChave, "",
       "<ADNChave>35503082212345678000195000000000000124031234567890</ADNChave>"},
      {"Tinus", "2.03", "substituição sem NBS", Op::Substituir, "", kChave, "não tem o código NBS do serviço", ""},
      {"Centi", "2.02", "RPS com NBS", Op::Lote, "115012000", "", "", "<CodigoNbs>115012000</CodigoNbs>"},
      {"Centi", "2.02", "cancelamento sem chave", Op::Cancelar, "", "", "X118 Chave da NFSe não informada.", ""},
      {"Centi", "2.02", "substituição com chave", Op::Substituir, "115012000", kChave, "",
       "<Id>35503082212345678000195000000000000124031234567890</Id>"},
      {"Saatri", "2.03", "lote de um RPS", Op::Lote, "", "", "", "Declaracao_"},
      {"Saatri", "2.03", "lote de dois RPS", Op::LoteDeDois, "", "",
       "X003 Conjunto de RPS transmitidos (máximo de 1 RPS) excedido.", ""},
      {"Desenvolve", "2.03", "RPS sem CNAE", Op::Lote, "", "",
       "X800 Erro de Validação: o RPS 101 não tem o código CNAE do serviço, que o leiaute do provedor Desenvolve 2.03 "
       "exige",
       ""},
      {"Desenvolve", "2.03", "RPS com CNAE", Op::Lote, "6201501", "", "", "<CodigoCnae>6201501</CodigoCnae>"},
      {"ISSNet", "2.04", "serviços prestados", Op::Prestados, "", "", "", "<ConsultarNfseServicoPrestadoEnvio"},
      {"ISSNet", "2.04", "serviços tomados", Op::Tomados, "", "", "", "<ConsultarNfseServicoTomadoEnvio"},
  };
  int k = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.provedor) + " " + c.versao + ": " + c.nome);
    TZAZiNFSeX comp;
    abrirFamilia(comp, c.provedor, c.versao, "nfse-schema-familia-" + std::to_string(++k));
    auto* provedorNfse = dynamic_cast<TZAZiNFSeXProvider*>(comp.Provider());
    ASSERT_NE(provedorNfse, nullptr);
    ASSERT_TRUE(std::filesystem::exists(provedorNfse->PastaSchemas()));
    const int notas = c.op == Op::LoteDeDois ? 2 : c.op == Op::Lote || c.op == Op::Substituir ? 1 : 0;
    for (int i = 0; i < notas; ++i) {
      TNFSe& n = comp.NotasFiscais.New().NFSe();
      preencher(n, 101 + i);
      n.Servico.CodigoNBS = n.Servico.CodigoCnae = c.nbs;
    }
    TInfCancelamento inf;
    inf.NumeroNFSe = "124";
    inf.ChaveNFSe = c.chave;
    inf.CodCancelamento = "1";
    inf.MotCancelamento = "Erro na emissao";
    inf.CodVerificacao = "ABC123";
    const TNFSeWebserviceResponse* r = nullptr;
    if (c.op == Op::Lote || c.op == Op::LoteDeDois) {
      comp.GerarLote("1");
      r = &comp.WebService.Gerar;
    } else if (c.op == Op::Prestados || c.op == Op::Tomados) {
      if (c.op == Op::Prestados) comp.ConsultarNFSeServicoPrestadoPorNumero("124");
      else comp.ConsultarNFSeServicoTomadoPorNumero("124");
      r = &comp.WebService.ConsultaNFSe;
    } else if (c.op == Op::Cancelar) {
      comp.CancelarNFSe(inf);
      r = &comp.WebService.CancelaNFSe;
    } else {
      comp.SubstituirNFSe(inf);
      r = &comp.WebService.SubstituiNFSe;
    }
    const std::string erros = errosDe(*r);
    if (*c.erro) {
      EXPECT_NE(erros.find(c.erro), std::string::npos) << erros;
    } else {
      EXPECT_EQ(erros.find("X800"), std::string::npos) << erros << r->ArquivoEnvio;
      EXPECT_EQ(erros.find("X118"), std::string::npos) << erros;
    }
    if (*c.enviado) {
      EXPECT_NE(r->ArquivoEnvio.find(c.enviado), std::string::npos) << r->ArquivoEnvio;
    }
  }
}

}  // namespace
