// iiBrasil against its local service: the city reaches the family through the factory,
// issues one RPS, queries it and cancels it; the issue, query and cancellation close with
// the integrity digest the service recomputes on its own, the batch requests carry none;
// the family's service group, rooms and answers.
#include <gtest/gtest.h>

#include <openssl/evp.h>

#include <fstream>

#include "dfe/nfse/core/componente.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/support/abrasf2_service.h"
#include "tests/support/iibrasil_service.h"

using namespace orvane::dfe::nfse;
namespace tk = orvane::testkit;
using orvane::core::DateTime;

namespace {

// This number is both the INI section name and the argument to SetCodigoMunicipio, so the lookup
// by city finds the section the test wrote. rpsIIBrasil repeats it as text, so a change here must
// be made there too.
const int kCidadeIIBrasil = 1100205;

// Members are destroyed in reverse order: comp goes first, while the service whose address it was
// given still stands.
struct AmbienteIIBrasil {
  std::filesystem::path pasta;
  tk::ServicoIIBrasil servico;
  std::unique_ptr<TZAZiNFSeX> comp;
};

// The steps have an order: the INI file is written, its path and the rest of the configuration are
// set, and the city is chosen last. The caller gives a folder name of its own, which keeps the
// saved files of one test out of another's checks.
std::unique_ptr<AmbienteIIBrasil> ambienteIIBrasil(const std::string& nome) {
  auto a = std::make_unique<AmbienteIIBrasil>();
  a->pasta = orvane::testdfe::scratchFolder(nome);
  const auto& certs = orvane::testdfe::testCertificates();
  {
    // The inner block closes the stream, so the file is complete on disk before the component
    // looks the city up. Binary mode writes the CR LF pairs as they stand.
    std::ofstream o(a->pasta / "cidades.ini", std::ios::binary);
    // Production and homologation carry the same address, so the requests reach the local service
    // whichever environment the configuration holds.
    o << "[" << kCidadeIIBrasil << "]\r\nNome=Cidade iiBrasil\r\nUF=RO\r\nProvedor=iiBrasil\r\nVersao=2.04\r\n"
      << "ProRecepcionar=" << a->servico.url() << "\r\nHomRecepcionar=" << a->servico.url() << "\r\n";
  }
  a->comp = std::make_unique<TZAZiNFSeX>();
  TConfiguracoesNFSe& cfg = a->comp->Configuracoes;
  cfg.Arquivos.IniServicos = a->pasta / "cidades.ini";
  cfg.Arquivos.PathSchemas = a->pasta / "schemas";
  cfg.Arquivos.PathSalvar = a->pasta / "salvar";
  cfg.Arquivos.PathNFSe = a->pasta / "nfse";
  cfg.Arquivos.PathCan = a->pasta / "can";
  cfg.Arquivos.Salvar = true;
  // PathSchemas is not among the folders created; nothing is read from it, as schema validation is
  // switched off below.
  for (const auto& p : {cfg.Arquivos.PathSalvar, cfg.Arquivos.PathNFSe, cfg.Arquivos.PathCan})
    std::filesystem::create_directories(p);
  cfg.WebServices.CertificadosConfiaveis = tk::Abrasf2Service::caDoServidor();
  cfg.WebServices.TimeOut = 10000;
  cfg.Certificados.ArquivoPFX = certs.issuerP12;
  cfg.Certificados.Senha = "ref.senha";
  // Senha holds a reference name, not the password. This callback turns the name into the password
  // and answers any other name with an empty text; the password is captured by value, so the
  // callback does not depend on the local certs.
  cfg.Segredos = [senha = certs.password](std::string_view ref) { return ref == "ref.senha" ? senha : std::string(); };
  cfg.Geral.Emitente.CNPJ = certs.issuerCnpj;
  cfg.Geral.Emitente.InscMun = "12345";
  // The component and the service must hold the same key: the digest is computed over the content
  // followed by the key, and another value here would give a digest the service does not reach.
  cfg.Geral.Emitente.WSChaveAcesso = a->servico.chave;
  // With both follow-up queries off, one call sends one request, which is what lets the first test
  // expect exactly one entry after Emitir.
  cfg.Geral.ConsultaLoteAposEnvio = false;
  cfg.Geral.ConsultaAposCancelar = false;
  cfg.Geral.SetCodigoMunicipio(kCidadeIIBrasil);
  // The city publishes no schema of its own service group: the service checks the RPS.
  if (a->comp->Provider()) a->comp->Provider()->ConfigSchemas().Validar = false;
  return a;
}

// The number also goes into the service value and the taker's name, so the NFS-e that comes back
// can be tied to the RPS sent: 123 gives "Hospede 123 A&B Ltda".
void rpsIIBrasil(TNFSe& n, int numero) {
  n.IdentificacaoRps.Numero = std::to_string(numero);
  n.IdentificacaoRps.Serie = "A";
  n.DataEmissao = DateTime::fromCivil(2024, 3, 15, 10, 30, 0);
  n.Competencia = DateTime::fromCivil(2024, 3, 1);
  TDadosServico& s = n.Servico;
  // For RPS 123 this is 1123, the value the first test expects back from the service.
  s.Valores.ValorServicos = 1000 + numero;
  // ValorIss and Aliquota are fixed and do not follow the service value; the written XML is
  // expected to hold 50.00 and 5.00 even when ValorServicos is set to 0.
  s.Valores.ValorIss = 50;
  s.Valores.Aliquota = 5;
  s.Valores.IssRetido = TnfseSituacaoTributaria::stNormal;
  s.ItemListaServico = "09.01";
  s.CodigoTributacaoNacional = "090101";
  // The ampersand and the angle brackets have to be escaped in the XML and come back unchanged,
  // here and in the taker's name.
  s.Discriminacao = "Hospedagem A&B <suite>";
  s.CodigoMunicipio = "1100205";
  n.Prestador.IdentificacaoPrestador.CpfCnpj = orvane::testdfe::testCertificates().issuerCnpj;
  n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = "12345";
  TDadosTomador& t = n.Tomador;
  t.IdentificacaoTomador.CpfCnpj = "11444777000161";
  t.RazaoSocial = "Hospede " + std::to_string(numero) + " A&B Ltda";
  t.Endereco.Endereco = "Rua A";
  t.Endereco.Numero = "10";
  t.Endereco.Bairro = "Centro";
  t.Endereco.CodigoMunicipio = "1100205";
  t.Endereco.UF = "RO";
  t.Endereco.CEP = "76800000";
  t.Endereco.CodigoPais = 1058;
}

// Gives one "code description" line per error and an empty text when there is none, so comparing
// with "" checks for success and prints the errors on failure. An error without a code starts with
// a space.
std::string errosIIBrasil(const TNFSeWebserviceResponse& r) {
  std::string s;
  for (std::size_t i = 0; i < r.Erros.Count(); ++i) s += r.Erros[i].Codigo + " " + r.Erros[i].Descricao + "\n";
  return s;
}

// A line break follows the last entry too, so expected texts end in one.
std::string juntarIIBrasil(const std::vector<std::string>& v) {
  std::string s;
  for (const auto& x : v) s += x + "\n";
  return s;
}

// Calls OpenSSL directly, so the expected digest does not come from the GerarIntegridade being
// tested. The 64 bytes become 128 lowercase hexadecimal characters.
std::string sha512Independente(const std::string& t) {
  unsigned char md[EVP_MAX_MD_SIZE];
  unsigned int n = 0;
  EVP_Digest(t.data(), t.size(), md, &n, EVP_sha512(), nullptr);
  std::string r;
  char b[3];
  for (unsigned int i = 0; i < n; ++i) {
    // Two digits and the terminator fill the three characters of b. The zero padding matters: byte
    // 10 must give "0a", or the text would lose a character.
    std::snprintf(b, sizeof b, "%02x", md[i]);
    r += b;
  }
  return r;
}

}  // namespace

// The steps share one service and build on each other: the repeated RPS is refused because the
// first was converted, and the second cancellation because the first one worked. Moving a step
// changes the refusals expected at the end.
TEST(NfseIIBrasil, IssuesQueriesAndCancelsWithTheDigestAndStoresTheReturnedNfse) {
  auto a = ambienteIIBrasil("iibrasil-ciclo");
  TZAZiNFSeX& comp = *a->comp;
  ASSERT_NE(comp.Provider(), nullptr);
  EXPECT_EQ(comp.Provider()->NomeClasse(), "TZAZiNFSeProvideriiBrasil204");
  rpsIIBrasil(comp.NotasFiscais.New().NFSe(), 123);
  comp.Emitir("1", TmodoEnvio::meAutomatico, false);
  const TNFSeEmiteResponse& e = comp.WebService.Emite;
  ASSERT_EQ(errosIIBrasil(e), "") << juntarIIBrasil(a->servico.recusas());
  EXPECT_TRUE(e.Sucesso);
  EXPECT_EQ(e.NumeroNota, "1");
  EXPECT_EQ(e.SerieNota, "A");
  EXPECT_EQ(e.CodigoVerificacao, "CV1II");
  // The link comes out already decoded: the answer carries it in Base64, as the broken one in the
  // last test shows.
  EXPECT_EQ(e.Link, a->servico.link + "1");
  const auto pedidos = a->servico.pedidos();
  ASSERT_EQ(pedidos.size(), 1u);
  EXPECT_EQ(pedidos[0].operacao, "GerarNfse");
  EXPECT_EQ(pedidos[0].acao, "http://www.abrasf.org.br/GerarNfse");
  // The note holds the NFS-e the service built from the RPS it received.
  ASSERT_EQ(comp.NotasFiscais.Count(), 1u);
  // This reference is not used past the Clear() below; the later checks index NotasFiscais again.
  TNotaFiscal& n = comp.NotasFiscais[0];
  EXPECT_TRUE(n.Confirmada);
  EXPECT_EQ(n.NFSe().Numero, "1");
  EXPECT_EQ(n.NFSe().IdentificacaoRps.Numero, "123");
  EXPECT_EQ(n.NFSe().IdentificacaoRps.Serie, "A");
  EXPECT_EQ(n.NFSe().Tomador.RazaoSocial, "Hospede 123 A&B Ltda");
  EXPECT_EQ(n.NFSe().Servico.Discriminacao, "Hospedagem A&B <suite>");
  EXPECT_DOUBLE_EQ(n.NFSe().Servico.Valores.ValorServicos, 1123);
  EXPECT_TRUE(std::filesystem::exists(n.NomeArq)) << n.NomeArq;

  // The same RPS again: the service's refusal, and no NFS-e data in the answer.
  comp.NotasFiscais.Clear();
  // The batch number changes to "2" but the RPS keeps number 123 and series A, so the refusal is
  // about the RPS.
  rpsIIBrasil(comp.NotasFiscais.New().NFSe(), 123);
  comp.Emitir("2", TmodoEnvio::meAutomatico, false);
  // The comparison fixes both the texts and their order: first the service's own refusal, then the
  // X202 for the list of NFS-e the answer does not have.
  EXPECT_EQ(errosIIBrasil(comp.WebService.Emite),
            "E10 RPS ja convertido\nX202 Lista de NFSe não encontrada! (ListaNfse)\n");
  EXPECT_FALSE(comp.WebService.Emite.Sucesso);
  EXPECT_FALSE(comp.NotasFiscais[0].Confirmada);

  TNFSeConsultaNFSeporRpsResponse& q = comp.WebService.ConsultaNFSeporRps;
  // The object carries both the question and the answer. Clear() has to come before the fields are
  // filled, or it would wipe the question, and ConsultaNFSeporRps() takes no arguments to replace
  // it.
  q.Clear();
  q.NumeroRps = "123";
  q.SerieRps = "A";
  q.TipoRps = "1";
  comp.Provider()->ConsultaNFSeporRps();
  EXPECT_EQ(errosIIBrasil(q), "") << juntarIIBrasil(a->servico.recusas());
  EXPECT_EQ(q.NumeroNota, "1");
  EXPECT_EQ(q.Link, a->servico.link + "1");

  TInfCancelamento inf;
  inf.NumeroNFSe = "1";
  inf.SerieNFSe = "A";
  inf.CodCancelamento = "1";
  inf.MotCancelamento = "Erro";
  comp.CancelarNFSe(inf);
  const TNFSeCancelaNFSeResponse& k = comp.WebService.CancelaNFSe;
  ASSERT_EQ(errosIIBrasil(k), "") << juntarIIBrasil(a->servico.recusas());
  EXPECT_EQ(k.RetCancelamento.Sucesso, "Sim");
  EXPECT_EQ(k.RetCancelamento.Pedido.IdentificacaoNfse.Numero, "1");
  // The cancelled NFS-e stays the city's: its RPS still finds it, a second cancellation
  // is refused as one already cancelled.
  q.Clear();
  q.NumeroRps = "123";
  q.SerieRps = "A";
  q.TipoRps = "1";
  comp.Provider()->ConsultaNFSeporRps();
  EXPECT_EQ(q.NumeroNota, "1") << errosIIBrasil(q);
  comp.CancelarNFSe(inf);
  // With position 0, rfind matches at the start of the text alone, so this asks whether the errors
  // begin with code E79 and leaves the wording free.
  EXPECT_EQ(errosIIBrasil(comp.WebService.CancelaNFSe).rfind("E79 ", 0), 0u) << errosIIBrasil(comp.WebService.CancelaNFSe);

  // Every digest the service checked was its own SHA-512 of the request; the key never
  // stays in clear in what was saved.
  for (const auto& p : a->servico.pedidos()) {
    const std::size_t i = p.mensagem.find("<Integridade>");
    ASSERT_NE(i, std::string::npos) << p.operacao;
    // 13 is the length of "<Integridade>", so the cut starts at the first character of the digest
    // and its length is the closing tag's position less i and 13.
    const std::string d = p.mensagem.substr(i + 13, p.mensagem.find("</Integridade>") - i - 13);
    EXPECT_EQ(d.size(), 128u);
    EXPECT_EQ(d.find_first_not_of("0123456789abcdef"), std::string::npos) << d;
  }
  // The list must hold these two refusals and nothing else, so a request turned down for its
  // digest would fail here as well.
  EXPECT_EQ(juntarIIBrasil(a->servico.recusas()),
            "GerarNfse: RPS ja convertido\nCancelarNfse: NFS-e 1 já está cancelada.\n");
  // The search goes into subfolders, since it does not assume where under "salvar" the component
  // puts its files.
  for (const auto& x : std::filesystem::recursive_directory_iterator(a->pasta / "salvar")) {
    if (!x.is_regular_file()) continue;
    std::ifstream i(x.path(), std::ios::binary);
    // The extra parentheses around the first iterator are needed: without them the line would
    // declare a function instead of reading the file.
    const std::string t((std::istreambuf_iterator<char>(i)), std::istreambuf_iterator<char>());
    EXPECT_EQ(t.find(a->servico.chave), std::string::npos) << x.path();
  }
}

TEST(NfseIIBrasil, DigestIsTheSha512OfThePrintableContentAndTheKeyAndBatchesCarryNone) {
  auto a = ambienteIIBrasil("iibrasil-integridade");
  TZAZiNFSeX& comp = *a->comp;
  // The two escaped bytes are the UTF-8 form of one accented letter. Neither is printable ASCII,
  // so both leave the text, and so does the space: the name counts as "JosA" in the digest.
  const std::string compacto = "<Rps><Numero>1</Numero><Nome>Jos\xc3\xa9 A</Nome></Rps>";
  const std::string esperado = sha512Independente("<Rps><Numero>1</Numero><Nome>JosA</Nome></Rps>" + a->servico.chave);
  EXPECT_EQ(comp.GerarIntegridade(compacto), esperado);
  // Line breaks, tabs and indentation do not count either, so the same request gives one digest
  // whether compact or indented.
  EXPECT_EQ(comp.GerarIntegridade("<Rps>\r\n  <Numero>1</Numero>\n\t<Nome>Jos\xc3\xa9 A</Nome>\n</Rps>"), esperado);
  EXPECT_EQ(esperado.size(), 128u);
  // Without a key the digest covers the content alone. The key is put back right after, so the
  // batch below goes out with the service's key configured and still carries no digest.
  comp.Configuracoes.Geral.Emitente.WSChaveAcesso = "";
  EXPECT_EQ(comp.GerarIntegridade(compacto), sha512Independente("<Rps><Numero>1</Numero><Nome>JosA</Nome></Rps>"));
  comp.Configuracoes.Geral.Emitente.WSChaveAcesso = a->servico.chave;

  // A batch chosen by the caller goes without the digest.
  rpsIIBrasil(comp.NotasFiscais.New().NFSe(), 7);
  comp.Emitir("3", TmodoEnvio::meLoteAssincrono, false);
  // at() throws if no request reached the service, which fails the test instead of reading past
  // the end.
  const auto p = a->servico.pedidos().at(0);
  EXPECT_EQ(p.operacao, "RecepcionarLoteRps");
  EXPECT_NE(p.mensagem.find("<EnviarLoteRpsEnvio"), std::string::npos);
  EXPECT_EQ(p.mensagem.find("Integridade"), std::string::npos);
}

TEST(NfseIIBrasil, RpsIdServiceGroupRoomsAndTheirIniSections) {
  auto a = ambienteIIBrasil("iibrasil-escrita");
  TNotaFiscal& nota = a->comp->NotasFiscais.New();
  rpsIIBrasil(nota.NFSe(), 1);
  nota.NFSe().IdentificacaoRps.Numero = "00123";
  // A zero service value is still written, as 0.00, while the fields listed as absent below leave
  // no element. Only the CBS figures are set, so AliquotaCbs appears and AliquotaIbs does not.
  nota.NFSe().Servico.Valores.ValorServicos = 0;
  nota.NFSe().IBSCBS.valores.Cbs = 0.9;
  nota.NFSe().IBSCBS.valores.ValorCbs = 9.5;
  std::string xml = nota.GerarXML();
  // The RPS's Id has no separator; the declaration carries its own, of the layout.
  EXPECT_EQ(nota.NFSe().InfID.ID, "Rps00123A");
  EXPECT_NE(xml.find("<InfDeclaracaoPrestacaoServico Id=\"Dec_00123A\">"), std::string::npos) << xml;
  // The whole group is matched as one text, which fixes the order of its elements as well as their
  // values; an extra element in between would fail.
  EXPECT_NE(xml.find("<Valores><ValorServicos>0.00</ValorServicos><ValorCbs>9.50</ValorCbs><ValorIss>50.00</ValorIss>"
                     "<Aliquota>5.00</Aliquota><AliquotaCbs>0.90</AliquotaCbs></Valores>"),
            std::string::npos)
      << xml;
  EXPECT_NE(xml.find("<ItemListaServico>09.01</ItemListaServico><CodigoTributacaoNacional>090101"
                     "</CodigoTributacaoNacional><Discriminacao>"),
            std::string::npos)
      << xml;
  for (const char* ausente : {"<ExigibilidadeISS>", "<AliquotaIbs>", "<Quartos>", "<OptanteSimplesNacional>"})
    EXPECT_EQ(xml.find(ausente), std::string::npos) << ausente;
  EXPECT_NE(xml.find("<TomadorServico>"), std::string::npos);

  // Two rooms: the last group of the declaration, and both through the INI sections.
  for (int i = 0; i < 2; ++i) {
    TQuartoCollectionItem& q = nota.NFSe().Quartos.New();
    q.CodigoInternoQuarto = 101 + i;
    q.QtdHospedes = 2 + i;
    q.CheckIn = DateTime::fromCivil(2024, 3, 10 + i);
    q.QtdDiarias = 3 + i;
    q.ValorDiaria = 150.5 + i;
  }
  xml = nota.GerarXML();
  EXPECT_NE(xml.find("<Quartos><Quarto><CodigoInternoQuarto>101</CodigoInternoQuarto><QtdHospedes>2</QtdHospedes>"
                     "<CheckIn>2024-03-10</CheckIn><QtdDiaria>3</QtdDiaria><ValorDiaria>150.50</ValorDiaria></Quarto>"
                     "<Quarto><CodigoInternoQuarto>102</CodigoInternoQuarto>"),
            std::string::npos)
      << xml;
  EXPECT_NE(xml.find("</Quarto></Quartos></InfDeclaracaoPrestacaoServico>"), std::string::npos) << xml;
  const std::string ini = nota.GerarNFSeIni();
  // Sections are numbered from 001, so two rooms end at 002.
  EXPECT_NE(ini.find("[Quartos002]"), std::string::npos);
  EXPECT_EQ(ini.find("[Quartos003]"), std::string::npos);
  TZAZiNFSeX& comp = *a->comp;
  // The INI text is already a copy of its own, so the note can go; nota is not used after this.
  comp.NotasFiscais.Clear();
  ASSERT_TRUE(comp.NotasFiscais.LoadFromIni(ini));
  const TQuartoCollection& lidos = comp.NotasFiscais[0].NFSe().Quartos;
  ASSERT_EQ(lidos.Count(), 2u);
  EXPECT_EQ(lidos[1].CodigoInternoQuarto, 102);
  EXPECT_EQ(lidos[1].QtdHospedes, 3);
  EXPECT_EQ(lidos[1].QtdDiarias, 4);
  EXPECT_DOUBLE_EQ(lidos[1].ValorDiaria, 151.5);
  EXPECT_EQ(lidos[1].CheckIn.dayNumber(), DateTime::fromCivil(2024, 3, 11).dayNumber());
}

// The canned answer is set anew before each request. The same RPS stays in the list throughout,
// and after each failed answer its note must still be unconfirmed.
TEST(NfseIIBrasil, PlainTextAndEmptyAnswers) {
  auto a = ambienteIIBrasil("iibrasil-respostas");
  TZAZiNFSeX& comp = *a->comp;
  rpsIIBrasil(comp.NotasFiscais.New().NFSe(), 9);
  a->servico.proximoTexto = "Servico temporariamente indisponivel";
  comp.Emitir("4", TmodoEnvio::meAutomatico, false);
  const TNFSeEmiteResponse& e = comp.WebService.Emite;
  // Only the first error is fixed: no code, and the service's text as its description. Others may
  // follow it.
  ASSERT_GE(e.Erros.Count(), 1u);
  EXPECT_EQ(e.Erros[0].Codigo, "");
  EXPECT_EQ(e.Erros[0].Descricao, "Servico temporariamente indisponivel");
  EXPECT_FALSE(e.Sucesso);
  EXPECT_FALSE(comp.NotasFiscais[0].Confirmada);

  // An empty answer is the family's empty answer (X201), not a connection error: for
  // the issue as for the RPS query.
  a->servico.proximaVazia = true;
  comp.Emitir("5", TmodoEnvio::meAutomatico, false);
  EXPECT_EQ(errosIIBrasil(comp.WebService.Emite), "X201 WebService retornou um XML vazio.\n");
  EXPECT_FALSE(comp.WebService.Emite.Sucesso);
  EXPECT_FALSE(comp.NotasFiscais[0].Confirmada);
  TNFSeConsultaNFSeporRpsResponse& q = comp.WebService.ConsultaNFSeporRps;
  q.Clear();
  q.NumeroRps = "9";
  q.SerieRps = "A";
  q.TipoRps = "1";
  a->servico.proximaVazia = true;
  comp.Provider()->ConsultaNFSeporRps();
  EXPECT_EQ(errosIIBrasil(q), "X201 WebService retornou um XML vazio.\n");
  EXPECT_FALSE(q.Sucesso);

  // A link that is no Base64 refuses the whole answer: nothing of it is kept.
  a->servico.proximoTexto =
      "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><GerarNfseResponse><outputXML>"
      "&lt;GerarNfseResposta&gt;&lt;InformacoesNfse&gt;&lt;NumeroNfse&gt;77&lt;/NumeroNfse&gt;&lt;CodigoVerificacao&gt;"
      "CV7&lt;/CodigoVerificacao&gt;&lt;LinkNfse&gt;aHR0cHM6*&lt;/LinkNfse&gt;&lt;/InformacoesNfse&gt;"
      "&lt;/GerarNfseResposta&gt;</outputXML></GerarNfseResponse></s:Body></s:Envelope>";
  comp.Emitir("6", TmodoEnvio::meAutomatico, false);
  // The reference is to the component's live response, so d also shows the result of the next
  // Emitir below.
  const TNFSeEmiteResponse& d = comp.WebService.Emite;
  EXPECT_NE(errosIIBrasil(d).find("Texto Base64 inválido."), std::string::npos) << errosIIBrasil(d);
  EXPECT_FALSE(d.Sucesso);
  EXPECT_EQ(d.NumeroNota, "");
  EXPECT_EQ(d.Link, "");
  EXPECT_FALSE(comp.NotasFiscais[0].Confirmada);

  // An NFS-e number given twice is neither: nothing of the answer is kept.
  a->servico.proximoTexto =
      "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><GerarNfseResponse><outputXML>"
      "&lt;GerarNfseResposta&gt;&lt;InformacoesNfse&gt;&lt;NumeroNfse&gt;77&lt;/NumeroNfse&gt;&lt;NumeroNfse&gt;78"
      "&lt;/NumeroNfse&gt;&lt;CodigoVerificacao&gt;CV7&lt;/CodigoVerificacao&gt;&lt;/InformacoesNfse&gt;"
      "&lt;/GerarNfseResposta&gt;</outputXML></GerarNfseResponse></s:Body></s:Envelope>";
  comp.Emitir("7", TmodoEnvio::meAutomatico, false);
  EXPECT_NE(errosIIBrasil(d).find("A tag NumeroNfse de InformacoesNfse aparece 2 vezes"), std::string::npos)
      << errosIIBrasil(d);
  EXPECT_FALSE(d.Sucesso);
  EXPECT_EQ(d.NumeroNota, "");
  EXPECT_FALSE(comp.NotasFiscais[0].Confirmada);
}
