// RLZ on its own layout: the "nota" document from its element tables, and the provider
// against a local RLZ service that takes the escaped "nota" with the access key it was
// told and lists the NFS-e of a month.
#include <gtest/gtest.h>

#include <fstream>

#include "core/text.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/rlz/provider.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/platform/net/local_server.h"
#include "tests/support/rlz_service.h"

namespace {

namespace nt = orvane::nettest;
namespace core = orvane::core;
using namespace orvane::dfe::nfse;
using orvane::testkit::ServicoRLZ;

struct AmbienteRLZ {
  std::filesystem::path pasta;
  std::unique_ptr<TZAZiNFSeX> comp;
  TZAZiNFSeX& c() { return *comp; }
};

std::unique_ptr<AmbienteRLZ> ambienteRLZ(const std::string& nome, const std::string& url) {
  auto a = std::make_unique<AmbienteRLZ>();
  a->pasta = orvane::testdfe::scratchFolder(nome);
  {
    std::ofstream o(a->pasta / "cidades.ini", std::ios::binary);
    o << "[3550308]\r\nNome=Cidade RLZ\r\nUF=SP\r\nProvedor=RLZ\r\nVersao=1.00\r\nProRecepcionar=" << url
      << "\r\nHomRecepcionar=" << url << "\r\n";
  }
  a->comp = std::make_unique<TZAZiNFSeX>();
  TConfiguracoesNFSe& cfg = a->comp->Configuracoes;
  cfg.Arquivos.IniServicos = a->pasta / "cidades.ini";
  cfg.Arquivos.PathSalvar = a->pasta / "salvar";
  cfg.Arquivos.PathNFSe = a->pasta / "nfse";
  cfg.Arquivos.Salvar = true;
  for (const auto& p : {cfg.Arquivos.PathSalvar, cfg.Arquivos.PathNFSe}) std::filesystem::create_directories(p);
  cfg.WebServices.CertificadosConfiaveis = nt::pki().caCert;
  cfg.WebServices.TimeOut = 10000;
  cfg.WebServices.UF = "SP";
  const auto& certs = orvane::testdfe::testCertificates();
  // The certificate of the provider below (11222333000181).
  cfg.Certificados.ArquivoPFX = certs.otherP12;
  cfg.Certificados.Senha = "ref.senha";
  cfg.Segredos = [senha = certs.password](std::string_view ref) { return ref == "ref.senha" ? senha : std::string(); };
  cfg.Geral.Emitente.CNPJ = "11222333000181";
  cfg.Geral.Emitente.InscMun = "4455";
  cfg.Geral.Emitente.WSChaveAcesso = "chave-rlz-secreta";
  cfg.Geral.SetCodigoMunicipio(3550308);
  return a;
}

void preencherRLZ(TNFSe& n, const std::string& numero, int itens = 1) {
  n.IdentificacaoRps.Numero = numero;
  n.IdentificacaoRps.Serie = "A";
  n.DataEmissao = n.Vencimento = core::DateTime::fromCivil(2024, 3, 15, 9, 0, 0);
  n.Prestador.IdentificacaoPrestador.CpfCnpj = "11.222.333/0001-81";
  n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = "44-55";
  n.Prestador.Endereco.CEP = "01001000";
  n.OptanteSimplesNacional = TnfseSimNao::snNao;
  n.Servico.Valores.ValorPis = 1.5;
  for (int i = 0; i < itens; ++i) {
    TItemServicoCollectionItem& s = n.Servico.ItemServico.New();
    s.Quantidade = 2;
    s.Descricao = "Consultoria " + std::to_string(i + 1);
    s.ValorUnitario = 50;
    s.ItemListaServico = "1.01";
  }
  n.Tomador.RazaoSocial = "Tomador da Silva";
  n.Tomador.IdentificacaoTomador.CpfCnpj = "111.444.777-35";
  n.Tomador.Endereco.Endereco = "Praca da Se";
  n.Tomador.Endereco.Bairro = "Se";
  n.Tomador.Endereco.CEP = "01001000";
  n.Tomador.Endereco.xMunicipio = "Sao Paulo";
  n.Tomador.Endereco.UF = "SP";
  n.Tomador.Contato.Telefone = "(11) 3333-4444";
}

std::string errosRLZ(const TNFSeWebserviceResponse& r) {
  std::string s;
  for (std::size_t i = 0; i < r.Erros.Count(); ++i) s += r.Erros[i].Codigo + " " + r.Erros[i].Descricao + "\n";
  return s;
}

TEST(NfseRLZ, NotaFromItsTablesWithTheServiceLimitAndPhoneDigits) {
  auto a = ambienteRLZ("rlz-escrita", "https://127.0.0.1:1/rlz");
  ASSERT_NE(a->c().Provider(), nullptr);
  EXPECT_EQ(a->c().Provider()->NomeClasse(), "TZAZiNFSeProviderRLZ");
  TNotaFiscal& n = a->c().NotasFiscais.New();
  preencherRLZ(n.NFSe(), "5", 11);
  const std::string xml = n.GerarXML();
  EXPECT_EQ(xml.rfind("<nota><cpfcnpj>11222333000181</cpfcnpj><inscricao>4455</inscricao><chave>chave-rlz-secreta</chave>"
                      "<cep>01001000</cep><data>2024-03-15</data><modelo>Eletronica</modelo><serie>A</serie>"
                      "<vencimento>2024-03-15</vencimento><pis>1.50</pis><csll>0.00</csll><cofins>0.00</cofins>"
                      "<irff>0.00</irff><situacao>Emitida</situacao><optante>Nao</optante><servicos>",
                      0),
            0u) << xml;
  std::size_t servicos = 0;
  for (std::size_t p = 0; (p = xml.find("<servico>", p)) != std::string::npos; ++p) ++servicos;
  EXPECT_EQ(servicos, 11u);
  // A zero rate, INSS and total are left out; a zero deduction is written.
  EXPECT_NE(xml.find("<servico><quantidade>2.00</quantidade><atividade>Consultoria 1</atividade><valor>50.00</valor>"
                     "<deducao>0.00</deducao><codigoservico>1.01</codigoservico></servico>"),
            std::string::npos);
  EXPECT_NE(xml.find("<fone>1133334444</fone>"), std::string::npos);
  const std::string alertas = n.Alertas;
  EXPECT_NE(alertas.find("Máximo 10"), std::string::npos) << alertas;
  EXPECT_NE(alertas.find("fone"), std::string::npos) << alertas;
  // Read back, the eleven services come in; 991 refuse the document, the group named.
  TNotaFiscal& lida = a->c().NotasFiscais.New();
  ASSERT_TRUE(lida.LerXML(xml));
  EXPECT_EQ(lida.NFSe().Servico.ItemServico.Count(), 11u);
  const std::size_t ini = xml.find("<servico>"), fim = xml.find("</servico>", ini) + 10;
  std::string muitos = xml;
  for (int k = 0; k < 980; ++k) muitos.insert(ini, xml.substr(ini, fim - ini));
  try {
    lida.LerXML(muitos);
    ADD_FAILURE() << "the document was read";
  } catch (const std::exception& e) {
    EXPECT_EQ(std::string(e.what()), "O grupo servico de servicos se repete 991 vezes; o leiaute admite até 990.");
  }
}

TEST(NfseRLZ, NotaSentEscapedThenStoredAndTheMonthQueryByNfseNumber) {
  ServicoRLZ servico(orvane::testdfe::testCertificates().caPem.string());
  auto a = ambienteRLZ("rlz-servico", servico.url());
  TZAZiNFSeX& c = a->c();
  preencherRLZ(c.NotasFiscais.New().NFSe(), "5");
  c.Emitir("1", TmodoEnvio::meAutomatico, false);
  const TNFSeEmiteResponse& e = c.WebService.Emite;
  ASSERT_TRUE(e.Sucesso) << errosRLZ(e) << ::testing::PrintToString(servico.recusas());
  EXPECT_NE(e.EnvelopeEnvio.find("<urn:gravaNotaXML><params>&lt;nota&gt;&lt;cpfcnpj&gt;"), std::string::npos);
  EXPECT_EQ(e.NumeroNota, "701");
  EXPECT_EQ(e.Protocolo, "G701");
  const std::string cv = e.CodigoVerificacao;
  EXPECT_FALSE(cv.empty());
  EXPECT_EQ(e.Link, "https://nfse.rlz.test/nota?numero=701&cv=" + cv);
  TNotaFiscal& nota = c.NotasFiscais[0];
  EXPECT_TRUE(nota.Confirmada);
  EXPECT_EQ(nota.NFSe().Numero, "701");
  EXPECT_EQ(nota.NFSe().CodigoVerificacao, cv);
  EXPECT_EQ(nota.NFSe().Link, "https://nfse.rlz.test/nota?numero=701&cv=" + cv);
  // The provider's "cidade" is the IBGE code; its name comes from the city table.
  EXPECT_EQ(nota.NFSe().Prestador.Endereco.CodigoMunicipio, "3550308");
  EXPECT_EQ(nota.NFSe().Prestador.Endereco.xMunicipio, "Cidade RLZ");
  EXPECT_EQ(nota.NFSe().Prestador.Endereco.UF, "SP");
  // The access key never in a saved file.
  std::ifstream rps(nota.NomeArqRps);
  const std::string salvo((std::istreambuf_iterator<char>(rps)), std::istreambuf_iterator<char>());
  EXPECT_NE(salvo.find("<chave>********</chave>"), std::string::npos) << salvo;
  EXPECT_EQ(salvo.find("chave-rlz-secreta"), std::string::npos);

  // The month of March 2024; the NFS-e 701 goes to the note that holds it, not to the
  // note whose RPS number is 701.
  preencherRLZ(c.NotasFiscais.New().NFSe(), "701");
  c.ConsultarNFSePorPeriodo({}, {});
  EXPECT_EQ(errosRLZ(c.WebService.ConsultaNFSe), "X108 Número da NFSe não informado.\n");
  // Any other kind of query is refused by the step of that kind, naming it; nothing goes.
  const std::size_t pedidos = servico.mensagens().size();
  try {
    c.ConsultarNFSePorFaixa("1", "9");
    ADD_FAILURE() << "a range query was not refused";
  } catch (const std::exception& e) {
    EXPECT_EQ(std::string(e.what()), "Serviço Preparar Consulta NFSe por Faixa não implementado para este provedor.");
  }
  EXPECT_EQ(servico.mensagens().size(), pedidos);
  c.ConsultarNFSePorPeriodo(core::DateTime::fromCivil(2024, 3, 1), core::DateTime::fromCivil(2024, 3, 31));
  const TNFSeConsultaNFSeResponse& q = c.WebService.ConsultaNFSe;
  ASSERT_TRUE(q.Sucesso) << errosRLZ(q) << ::testing::PrintToString(servico.recusas());
  EXPECT_EQ(q.ArquivoEnvio.rfind("<notas><ano>2024</ano><mes>3</mes><cpfcnpj>11222333000181</cpfcnpj>", 0), 0u)
      << q.ArquivoEnvio;
  ASSERT_EQ(q.Resumos.Count(), 1u);
  EXPECT_EQ(c.NotasFiscais.Count(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    const TNotaFiscal& n = c.NotasFiscais[i];
    const bool primeira = n.NFSe().IdentificacaoRps.Numero == "5";
    EXPECT_EQ(n.Confirmada, primeira) << n.NFSe().IdentificacaoRps.Numero;
    EXPECT_EQ(n.NFSe().Numero, primeira ? "701" : "") << n.NFSe().IdentificacaoRps.Numero;
  }

  // A key the service does not take: its "codigo" and "mensagem", one error.
  c.Configuracoes.Geral.Emitente.WSChaveAcesso = "outra";
  c.NotasFiscais.Clear();
  preencherRLZ(c.NotasFiscais.New().NFSe(), "6");
  c.Emitir("2", TmodoEnvio::meAutomatico, false);
  EXPECT_EQ(errosRLZ(c.WebService.Emite), "2 Chave de acesso inválida.\n");
  EXPECT_TRUE(servico.recusas().empty()) << ::testing::PrintToString(servico.recusas());
}

// A damaged answer (a date or an amount that is none, an unknown code, a document cut
// short) is refused whole, naming the element: no note takes the NFS-e, none is saved,
// also when only the last of a month's NFS-e is damaged.
TEST(NfseRLZ, ADamagedAnswerIsRefusedWholeAndNothingIsTaken) {
  // The text of the last element `tag` of the document becomes `valor`.
  auto trocar = [](std::string tag, std::string valor) {
    return [tag, valor](const std::string& t) {
      const std::size_t i = t.rfind("<" + tag + ">");
      const std::size_t f = i == std::string::npos ? i : t.find("</" + tag + ">", i);
      return f == std::string::npos ? t : t.substr(0, i + tag.size() + 2) + valor + t.substr(f);
    };
  };
  // The last element `tag` of the document given twice, the second time with `valor`.
  auto dobrar = [](std::string tag, std::string valor) {
    return [tag, valor](const std::string& t) {
      const std::size_t f = t.rfind("</" + tag + ">");
      return f == std::string::npos ? t : t.substr(0, f + tag.size() + 3) + "<" + tag + ">" + valor + "</" + tag + ">" +
                                              t.substr(f + tag.size() + 3);
    };
  };
  struct Dano {
    const char* nome;
    std::function<std::string(const std::string&)> dano;
    const char* lugar;
  };
  const Dano danos[] = {
      {"data", trocar("data", "2024-02-30"), "data"},
      {"quantidade", trocar("quantidade", "1O1,00"), "quantidade"},
      {"optante", trocar("optantesimples", "7"), "optantesimples"},
      {"situacao", trocar("situacao", "Suspensa"), "situacao"},
      // A value given twice is neither: a refusal code after the "1" is not lost.
      {"codigo dobrado", dobrar("codigo", "9"), "A tag codigo de nota aparece 2 vezes"},
      {"verificacao dobrada", dobrar("codigoverificacao", "X"), "A tag codigoverificacao de nota aparece 2 vezes"},
      {"prestador dobrado", dobrar("prestador", ""), "A tag prestador de nota aparece 2 vezes"},
      {"truncada", [](const std::string& t) { return t.find("<numero>") == std::string::npos ? t : t.substr(0, t.size() / 2); },
       "linha"},
  };
  auto semNfseSalva = [](const std::filesystem::path& pasta) {
    for (const auto& x : std::filesystem::recursive_directory_iterator(pasta))
      EXPECT_EQ(x.path().filename().string().find("-nfse.xml"), std::string::npos) << x.path();
  };
  for (const Dano& d : danos) {
    SCOPED_TRACE(d.nome);
    ServicoRLZ servico(orvane::testdfe::testCertificates().caPem.string());
    auto a = ambienteRLZ(std::string("rlz-dano-") + d.nome, servico.url());
    TZAZiNFSeX& c = a->c();
    // Two NFS-e of March in the ledger, then the month's list damaged in the last.
    for (const char* rps : {"5", "6"}) {
      c.NotasFiscais.Clear();
      preencherRLZ(c.NotasFiscais.New().NFSe(), rps);
      c.NotasFiscais[0].NFSe().Servico.ItemServico[0].Descricao += rps;
      c.Emitir(rps, TmodoEnvio::meAutomatico, false);
      ASSERT_TRUE(c.WebService.Emite.Sucesso) << errosRLZ(c.WebService.Emite);
    }
    std::filesystem::remove_all(a->pasta / "nfse");
    std::filesystem::remove_all(a->pasta / "salvar");
    servico.danificar = d.dano;
    c.NotasFiscais.Clear();
    c.ConsultarNFSePorPeriodo(core::DateTime::fromCivil(2024, 3, 1), core::DateTime::fromCivil(2024, 3, 31));
    const TNFSeConsultaNFSeResponse& q = c.WebService.ConsultaNFSe;
    EXPECT_FALSE(q.Sucesso);
    EXPECT_NE(errosRLZ(q).find(d.lugar), std::string::npos) << errosRLZ(q);
    EXPECT_EQ(c.NotasFiscais.Count(), 0u);
    EXPECT_EQ(q.Resumos.Count(), 0u);

    c.NotasFiscais.Clear();
    preencherRLZ(c.NotasFiscais.New().NFSe(), "7");
    c.Emitir("7", TmodoEnvio::meAutomatico, false);
    const TNFSeEmiteResponse& e = c.WebService.Emite;
    EXPECT_FALSE(e.Sucesso);
    EXPECT_NE(errosRLZ(e).find(d.lugar), std::string::npos) << errosRLZ(e);
    EXPECT_FALSE(c.NotasFiscais[0].Confirmada);
    EXPECT_EQ(c.NotasFiscais[0].NFSe().Numero, "");
    EXPECT_EQ(c.NotasFiscais[0].XmlNfse, "");
    for (const char* pasta : {"salvar", "nfse"})
      if (std::filesystem::exists(a->pasta / pasta)) semNfseSalva(a->pasta / pasta);
  }
}

}  // namespace
