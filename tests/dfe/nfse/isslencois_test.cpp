// The ISSLencois family: the "Nota" RPS, the reader of RPS and NFS-e, the cancellation
// checks, and the provider against a local ISSLencois service over HTTPS that asks for
// no client certificate and validates every "Nota" against the layout's schemas (the
// test copies in data/isslencois, which the provider reads from its schema folder too).
#include <gtest/gtest.h>

#include <fstream>

#include "core/text.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/isslencois/provider.h"
#include "platform/dfe/timezone.h"
#include "platform/dfe/xml.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/platform/net/local_server.h"
#include "tests/support/isslencois_service.h"

namespace {

namespace pd = orvane::platform::dfe;
namespace nt = orvane::nettest;
namespace core = orvane::core;
using namespace orvane::dfe::nfse;
using orvane::dfe::TZAZiTipoAmbiente;
using orvane::testkit::ServicoLencois;

// This one code is the INI section name, the argument of SetCodigoMunicipio and the municipality
// LerXML is expected to return. The texts read below repeat it as the literal 3527207, so a change
// here has to be carried to them.
constexpr int kCidadeLencois = 3527207;
// Both sides work from this folder: the provider gets it as PathSchemas and the emission test
// builds its local service over it, so a note is judged by the same schemas before and after it is
// sent.
const std::filesystem::path kSchemasLencois = std::filesystem::path(ORVANE_NFSE_TEST_DATA) / "isslencois";

// Owns the component together with the scratch folder its paths point into. References obtained
// through c() are good only while this object lives, so each test keeps it in a local for its
// whole length.
struct AmbienteLencois {
  std::filesystem::path pasta;
  std::unique_ptr<TZAZiNFSeX> comp;
  TZAZiNFSeX& c() { return *comp; }
};

// No certificate is configured: the family sends none.
std::unique_ptr<AmbienteLencois> ambienteLencois(const std::string& nome, const std::string& url) {
  auto a = std::make_unique<AmbienteLencois>();
  a->pasta = orvane::testdfe::scratchFolder(nome);
  {
    // The inner block closes the stream, so the INI is complete on disk before any path in the
    // configuration points at it. Without the block the text could still sit in the stream's
    // buffer when the city is looked up.
    std::ofstream o(a->pasta / "cidades.ini", std::ios::binary);
    // Only the production address is written, which goes with taProducao chosen further down. A
    // test in the other environment would need its own key here.
    o << "[" << kCidadeLencois << "]\r\nNome=Lencois Paulista\r\nUF=SP\r\nProvedor=ISSLencois\r\nProRecepcionar=" << url
      << "\r\n";
  }
  a->comp = std::make_unique<TZAZiNFSeX>();
  TConfiguracoesNFSe& cfg = a->comp->Configuracoes;
  cfg.Arquivos.IniServicos = a->pasta / "cidades.ini";
  cfg.Arquivos.PathSalvar = a->pasta / "salvar";
  cfg.Arquivos.PathNFSe = a->pasta / "nfse";
  cfg.Arquivos.PathSchemas = kSchemasLencois;
  cfg.Geral.MontarPathSchema = false;
  // Saving has to be on for the password scan in the emission test to mean anything: with nothing
  // kept, it would walk little more than the INI file and pass.
  cfg.Arquivos.Salvar = true;
  for (const auto& p : {cfg.Arquivos.PathSalvar, cfg.Arquivos.PathNFSe}) std::filesystem::create_directories(p);
  // The local service speaks HTTPS with a certificate from the test PKI, so its CA has to be
  // trusted here or the connection would fail before any request is made.
  cfg.WebServices.CertificadosConfiaveis = nt::pki().caCert;
  cfg.WebServices.TimeOut = 10000;
  cfg.WebServices.UF = "SP";
  cfg.WebServices.Ambiente = TZAZiTipoAmbiente::taProducao;
  cfg.Geral.Emitente.CNPJ = "12345678000195";
  // The registration has a blank on each side here, while the note carries plain 123; the written
  // note is expected to show 123 with no blanks.
  cfg.Geral.Emitente.InscMun = " 123 ";
  cfg.Geral.Emitente.WSSenha = "Senha-Lc9";
  // This comes last because it resolves the city to its provider through the INI file, so
  // IniServicos and the section must already be in place.
  cfg.Geral.SetCodigoMunicipio(kCidadeLencois);
  return a;
}

// Fills a note that passes the schemas as it stands, so that a test can change one field and put
// the difference down to that field. RPS number and note number both start as 41; after emission
// the second is replaced by the number the service gives.
void preencherLencois(TNFSe& n) {
  n.IdentificacaoRps.Numero = "41";
  n.IdentificacaoRps.Serie = "A";
  n.Numero = "41";
  n.DataEmissao = core::DateTime::fromCivil(2024, 3, 10);
  n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = "123";
  n.Prestador.IdentificacaoPrestador.CpfCnpj = "12345678000195";
  // The CPF is given with its punctuation and the name below with an angle bracket: the writer has
  // to reduce the first to 11144477735 and escape the second.
  n.Tomador.IdentificacaoTomador.CpfCnpj = "111.444.777-35";
  n.Tomador.RazaoSocial = "Tomador <Silva>";
  n.Tomador.Endereco.Endereco = "Rua A";
  n.Tomador.Endereco.Numero = "1";
  n.Tomador.Endereco.Bairro = "Centro";
  n.Tomador.Endereco.CodigoMunicipio = "3527207";
  n.Tomador.Contato.Email = "t@x.com";
  n.Servico.Discriminacao = "Servico";
  n.Servico.Valores.ValorServicos = 100;
  n.Servico.Valores.Aliquota = 2;
}

// Writes one note and returns its XML. The optional adjustment runs after the standard filling, so
// it overrides it. The list is cleared before returning, so each call starts with no notes and the
// reference n must not be used past that point. Alerts from the writer are dropped.
std::string escreverLencois(AmbienteLencois& a, const std::function<void(TNFSe&)>& ajuste = {}) {
  TNotaFiscal& n = a.c().NotasFiscais.New();
  preencherLencois(n.NFSe());
  if (ajuste) ajuste(n.NFSe());
  std::string xml, al;
  a.c().Provider()->GerarXml(n.NFSe(), xml, al);
  a.c().NotasFiscais.Clear();
  return xml;
}

// Gives one line per error, code and description split by a bar, in the order reported, and an
// empty string when there are none. Comparing the whole result therefore checks number, order and
// wording at once.
std::string errosLencois(const TNFSeWebserviceResponse& r) {
  std::string s;
  for (std::size_t i = 0; i < r.Erros.Count(); ++i) s += r.Erros[i].Codigo + "|" + r.Erros[i].Descricao + "\n";
  return s;
}

TEST(NfseLencoisEscrita, NotaAndReading) {
  // Nothing listens for this test: it only writes and reads text through the provider, so the
  // address is never called.
  auto a = ambienteLencois("lencois-escrita", "https://127.0.0.1:1/x");
  ASSERT_NE(a->c().Provider(), nullptr);
  EXPECT_EQ(a->c().Provider()->NomeClasse(), "TZAZiNFSeProviderISSLencois");
  const std::string normal = escreverLencois(*a);
  // One long search string checks the order of the elements as well as their values, since any
  // element moved, added or left out between them breaks the match.
  EXPECT_NE(normal.find("<Nota xmlns=\"NotaFiscal-Geracao.xsd\"><Versao>1.1</Versao><InscricaoMunicipal>123</InscricaoMunicipal>"
                        "<PASNF><Numero>41</Numero><Data>2024-03-10</Data></PASNF><Tomador><CPF_CNPJ>11144477735</CPF_CNPJ>"
                        "<Nome>Tomador &lt;Silva&gt;</Nome>"),
            std::string::npos)
      << normal;
  // The provider's document here is a CNPJ of 14 digits, which gives 0; the "prestador CPF" case
  // below puts in one of 11 digits and expects 1.
  EXPECT_NE(normal.find("<Particular>0</Particular>"), std::string::npos);
  EXPECT_NE(normal.find("<ValorTotal>100.00</ValorTotal><ValorDeducao>0.00</ValorDeducao><Aliquota>2.000000</Aliquota>"),
            std::string::npos)
      << normal;
  // The standard note names no place of incidence, so the group for tax due elsewhere must be
  // absent; the last case below sets one and expects the group.
  EXPECT_EQ(normal.find("RecolhimentoFora"), std::string::npos);

  // Each row changes one thing in the standard note. The text in tem must appear and the text in
  // naoTem must not; a null naoTem skips the second check.
  struct Caso {
    const char* nome;
    std::function<void(TNFSe&)> ajuste;
    const char* tem;
    const char* naoTem;
  } casos[] = {
      {"tomador vazio",
       [](TNFSe& n) {
         // A customer with no data still leaves its element, written empty, rather than being
         // dropped from the note.
         n.Tomador = TDadosTomador();
       },
       "<Tomador/>", "CPF_CNPJ"},
      {"exterior", [](TNFSe& n) { n.Tomador.Endereco.UF = "EX"; }, "<Tomador><Nome>", "CPF_CNPJ"},
      {"prestador CPF", [](TNFSe& n) { n.Prestador.IdentificacaoPrestador.CpfCnpj = "11144477735"; },
       "<Particular>1</Particular>", "<Particular>0"},
      {"fora do municipio",
       [](TNFSe& n) {
         // 3550308 differs from the provider's own 3527207, which brings in the group. Its rate is
         // the standard note's 2, written with six decimals, and rtTomador gives Obrigacao 1.
         n.Servico.MunicipioIncidencia = 3550308;
         n.Servico.ResponsavelRetencao = TnfseResponsavelRetencao::rtTomador;
       },
       "<RecolhimentoFora><Aliquota>2.000000</Aliquota><Obrigacao>1</Obrigacao></RecolhimentoFora>", nullptr},
  };
  for (const Caso& k : casos) {
    const std::string x = escreverLencois(*a, k.ajuste);
    EXPECT_NE(x.find(k.tem), std::string::npos) << k.nome << "\n" << x;
    if (k.naoTem) {
      EXPECT_EQ(x.find(k.naoTem), std::string::npos) << k.nome;
    }
  }

  // The kind of document follows from its content, not from the root's name: Outro holding PASNF
  // reads as an RPS, Nota without it as an NFS-e. A Situacao of 0 means cancelled, while 1 or an
  // empty element leaves the note normal.
  struct Leitura {
    const char* texto;
    TtpXML tipo;
    TStatusNFSe situacao;
  } leituras[] = {
      {"<Outro><PASNF><Numero>7</Numero></PASNF></Outro>", TtpXML::txmlRPS, TStatusNFSe::snNormal},
      {"<Nota><Situacao>0</Situacao><Numero>9</Numero></Nota>", TtpXML::txmlNFSe, TStatusNFSe::snCancelado},
      {"<Nota><Situacao>1</Situacao><Numero>9</Numero></Nota>", TtpXML::txmlNFSe, TStatusNFSe::snNormal},
      {"<Nota><Situacao/><Numero>9</Numero></Nota>", TtpXML::txmlNFSe, TStatusNFSe::snNormal},
  };
  for (const Leitura& l : leituras) {
    TNFSe f;
    // The kind starts as txmlRPS, so the rows that expect txmlNFSe also show that LerXML sets it.
    TtpXML tipo = TtpXML::txmlRPS;
    std::string tratado;
    a->c().Provider()->LerXML(l.texto, f, tipo, tratado);
    EXPECT_EQ(tipo, l.tipo) << l.texto;
    EXPECT_EQ(f.SituacaoNfse, l.situacao) << l.texto;
  }
  // The provider's municipality is the generating body's and the place of incidence; a
  // note read replaces what the document held of a replaced note.
  TNFSe f;
  // These two values are planted so that the reading has something to wipe: the text below has no
  // replaced note, and both must come back empty.
  f.NfseSubstituida = "77";
  f.RpsSubstituido.Numero = "5";
  TtpXML tipo = TtpXML::txmlRPS;
  std::string tratado;
  a->c().Provider()->LerXML("<Nota><Numero>9</Numero><Prestador><Endereco><CidadeIBGE>3527207</CidadeIBGE><Estado>SP"
                            "</Estado></Endereco></Prestador></Nota>",
                            f, tipo, tratado);
  EXPECT_EQ(f.OrgaoGerador.CodigoMunicipio, "3527207");
  EXPECT_EQ(f.OrgaoGerador.Uf, "SP");
  // The same CidadeIBGE feeds two fields of different types, the text code of the generating body
  // and this number.
  EXPECT_EQ(f.Servico.MunicipioIncidencia, 3527207);
  EXPECT_EQ(f.NfseSubstituida, "");
  EXPECT_EQ(f.RpsSubstituido.Numero, "");
  // Cents stay cents: 0,30 less 0,10 and 0,10 is 0,10 exactly, not a binary remainder.
  TNFSe centavos;
  a->c().Provider()->LerXML("<Nota><Numero>9</Numero><ValorTotal>0.30</ValorTotal><ValorPIS>0.10</ValorPIS>"
                            "<ValorCOFINS>0.10</ValorCOFINS></Nota>",
                            centavos, tipo, tratado);
  EXPECT_EQ(centavos.Servico.Valores.RetencoesFederais, 0.2);
  // EXPECT_EQ has no tolerance, and plain double arithmetic would give 0.09999999999999998 for 0.3
  // less 0.1 less 0.1, so this fails if the reader stops working in decimal money.
  EXPECT_EQ(centavos.Servico.Valores.ValorLiquidoNfse, 0.1);
  EXPECT_EQ(centavos.Servico.Valores.ValorTotalNotaFiscal, 0.3);

  // A value that does not read as its kind refuses the whole text, naming the element,
  // and the document stays as it was.
  const std::pair<const char*, const char*> danificados[] = {
      {"<Nota><Numero>9</Numero><ValorTotal>1OO.00</ValorTotal></Nota>", "ValorTotal"},
      {"<Nota><Numero>9</Numero><EmissaoData>10/03/2024</EmissaoData></Nota>", "EmissaoData"},
      {"<Nota><Numero>9</Numero><Cancelamento><DataCancelamento>2024-02-30</DataCancelamento></Cancelamento></Nota>",
       "DataCancelamento"},
      {"<Nota><PASNF><Numero>7</Numero></PASNF><Tomador><Endereco><Municipio>35O8</Municipio></Endereco></Tomador>"
       "</Nota>", "Municipio"},
      {"<Nota><PASNF><Numero>7</Numero></PASNF><RecolhimentoFora><Aliquota>2,x</Aliquota></RecolhimentoFora></Nota>",
       "Aliquota"},
      // A flag outside "0" and "1" is no situation, regime, retention or obligation.
      {"<Nota><Numero>9</Numero><Situacao>C</Situacao></Nota>", "Situacao"},
      {"<Nota><Numero>9</Numero><Prestador><SuperSimples>S</SuperSimples></Prestador></Nota>", "SuperSimples"},
      {"<Nota><Numero>9</Numero><RetencaoIRRF>15.00</RetencaoIRRF></Nota>", "RetencaoIRRF"},
      {"<Nota><PASNF><Numero>7</Numero></PASNF><RecolhimentoFora><Obrigacao>2</Obrigacao></RecolhimentoFora></Nota>",
       "Obrigacao"},
  };
  for (const auto& [texto, lugar] : danificados) {
    TNFSe g;
    // This value shows whether anything was written. In the texts where a valid Numero of 9
    // precedes the damaged element, a reader that filled the document as it went would leave 9
    // here.
    g.Numero = "antes";
    std::string erro;
    try {
      a->c().Provider()->LerXML(texto, g, tipo, tratado);
    } catch (const std::exception& e) {
      // If nothing is thrown, erro stays empty and the search for the element's name fails, so a
      // damaged text that is accepted fails the test too.
      erro = e.what();
    }
    EXPECT_NE(erro.find(lugar), std::string::npos) << texto << " -> " << erro;
    EXPECT_EQ(g.Numero, "antes") << texto;
  }
}

// The steps share one service and one component and depend on their order: the note emitted first
// supplies the number, code and date the cancellations use, and the count of calls is carried from
// step to step.
TEST(NfseLencois, EmissionAndCancellationWithoutCertificateAgainstTheLocalService) {
  ServicoLencois servico(kSchemasLencois);
  auto a = ambienteLencois("lencois-servicos", servico.url());
  TZAZiNFSeX& c = a->c();
  preencherLencois(c.NotasFiscais.New().NFSe());
  c.Emitir("1", TmodoEnvio::meAutomatico, false);
  const TNFSeEmiteResponse& e = c.WebService.Emite;
  ASSERT_TRUE(e.Sucesso) << errosLencois(e) << e.ArquivoRetorno;
  ASSERT_EQ(servico.chamadas().size(), 1u);
  EXPECT_FALSE(servico.chamadas()[0].certificado);
  ASSERT_EQ(servico.notas().size(), 1u);
  // Kept as a copy because the service goes on to issue another note, while the cancellation steps
  // still need this one's verification code and date.
  const orvane::testkit::municipal::NotaEmitida emitida = servico.notas()[0];
  EXPECT_EQ(e.NumeroNota, "5541");
  EXPECT_EQ(e.CodigoVerificacao, emitida.codigoVerificacao);
  EXPECT_EQ(e.Link, "https://nfse.teste/n?p=41");
  // The answer updates the note that was sent instead of adding a second one, so the count stays
  // at one and its number goes from 41 to 5541.
  ASSERT_EQ(c.NotasFiscais.Count(), 1u);
  EXPECT_EQ(c.NotasFiscais[0].NFSe().Numero, "5541");
  EXPECT_EQ(c.NotasFiscais[0].NFSe().Tomador.RazaoSocial, "Tomador <Silva>");
  // The note was sent with "Servico" alone. The longer text shows that the stored content was read
  // from the answer and not left over from what was sent.
  EXPECT_EQ(c.NotasFiscais[0].NFSe().Servico.Discriminacao, "Servico\r\nprestado");

  // The password never reaches the files kept.
  for (const auto& f : std::filesystem::recursive_directory_iterator(a->pasta)) {
    if (!f.is_regular_file()) continue;
    std::ifstream i(f.path(), std::ios::binary);
    const std::string x((std::istreambuf_iterator<char>(i)), std::istreambuf_iterator<char>());
    EXPECT_EQ(x.find("Senha-Lc9"), std::string::npos) << f.path();
  }

  // An RPS the schema refuses is not sent.
  c.NotasFiscais.Clear();
  preencherLencois(c.NotasFiscais.New().NFSe());
  // A municipality code of two digits breaks the schema. The refusal is local, with X800, so the
  // service still counts only the call of the first emission.
  c.NotasFiscais[0].NFSe().Tomador.Endereco.CodigoMunicipio = "12";
  c.Emitir("2", TmodoEnvio::meAutomatico, false);
  ASSERT_EQ(c.WebService.Emite.Erros.Count(), 1u) << errosLencois(c.WebService.Emite);
  EXPECT_EQ(c.WebService.Emite.Erros[0].Codigo, "X800");
  EXPECT_EQ(servico.chamadas().size(), 1u);

  // One "Erro": one error, nothing stored.
  c.NotasFiscais.Clear();
  preencherLencois(c.NotasFiscais.New().NFSe());
  // The service now expects another password than the one configured. It is set back after the
  // check, because the later cancellations and the last emission need to be accepted.
  servico.senha = "outra";
  c.Emitir("3", TmodoEnvio::meAutomatico, false);
  EXPECT_EQ(errosLencois(c.WebService.Emite), "E1|Acesso negado\n");
  EXPECT_TRUE(c.NotasFiscais[0].XmlNfse.empty());
  servico.senha = "Senha-Lc9";

  // The checks in their order, each alone.
  struct Falta {
    std::function<void(TInfCancelamento&)> tirar;
    const char* erro;
  } faltas[] = {
      {[](TInfCancelamento& i) { i.NumeroNFSe.clear(); }, "X108|Número da NFSe não informado.\n"},
      {[](TInfCancelamento& i) { i.NumeroRps = 0; }, "X102|Número do RPS/DPS não informado. - PAS\n"},
      {[](TInfCancelamento& i) { i.DataEmissaoNFSe = core::DateTime(); }, "X122|Data Emissão da NFSe não informada.\n"},
      {[](TInfCancelamento& i) { i.MotCancelamento.clear(); }, "X110|Motivo do Cancelamento não informado.\n"},
      {[](TInfCancelamento& i) { i.CodCancelamento.clear(); }, "X109|Código de Cancelamento não informado.\n"},
      {[](TInfCancelamento& i) { i.CodVerificacao.clear(); }, "X117|Código de Verificação/Validação não informado.\n"},
  };
  // Builds fresh data on every call, so a field emptied for one row is present again in the next.
  // The verification code comes from the note emitted above, which has to outlive this lambda.
  auto completo = [&emitida] {
    TInfCancelamento i;
    i.NumeroNFSe = "5541";
    i.NumeroRps = 41;
    i.DataEmissaoNFSe = core::DateTime::fromCivil(2024, 3, 10);
    i.MotCancelamento = "Erro & <acerto>";
    i.CodCancelamento = "2";
    i.CodVerificacao = emitida.codigoVerificacao;
    return i;
  };
  // The count is taken just before the loop and compared after it: none of the six incomplete
  // cancellations may reach the service.
  const std::size_t enviadas = servico.chamadas().size();
  for (const Falta& f : faltas) {
    TInfCancelamento i = completo();
    f.tirar(i);
    c.CancelarNFSe(i);
    EXPECT_EQ(errosLencois(c.WebService.CancelaNFSe), f.erro);
  }
  EXPECT_EQ(servico.chamadas().size(), enviadas);

  // The answer goes to the note of the NFS-e cancelled, not to the first note.
  c.NotasFiscais.Clear();
  preencherLencois(c.NotasFiscais.New().NFSe());
  TNotaFiscal& alvo = c.NotasFiscais.New();
  preencherLencois(alvo.NFSe());
  // The request names NFS-e 5541 and RPS 41. The first note has RPS 41 and number 41, the second
  // RPS 42 and number 5541, so matching by RPS or by position would mark the wrong one.
  alvo.NFSe().IdentificacaoRps.Numero = "42";
  alvo.NFSe().Numero = "5541";
  TInfCancelamento i = completo();
  c.CancelarNFSe(i);
  const TNFSeCancelaNFSeResponse& k = c.WebService.CancelaNFSe;
  ASSERT_TRUE(k.Sucesso) << errosLencois(k) << k.ArquivoRetorno;
  EXPECT_EQ(k.RetCancelamento.MsgCanc, "NFS-e Cancelada com Sucesso");
  EXPECT_EQ(pd::formatDateTimeT(k.RetCancelamento.DataHora), emitida.data);
  // The reason was given with an ampersand and angle brackets; it must arrive escaped exactly
  // once.
  EXPECT_NE(servico.chamadas().back().nota.find("<DescricaoCancelamento>Erro &amp; &lt;acerto&gt;</DescricaoCancelamento>"),
            std::string::npos)
      << servico.chamadas().back().nota;
  TNotaFiscal* n = c.NotasFiscais.FindByNFSe("5541");
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->NFSe().SituacaoNfse, TStatusNFSe::snCancelado);
  EXPECT_EQ(c.NotasFiscais.FindByRps("41")->NFSe().SituacaoNfse, TStatusNFSe::snNormal);

  // A cancellation answer whose processing time reads as no date is refused whole: no
  // cancellation reported, the note as it was.
  c.NotasFiscais.Clear();
  preencherLencois(c.NotasFiscais.New().NFSe());
  c.NotasFiscais[0].NFSe().IdentificacaoRps.Numero = "43";
  c.NotasFiscais[0].NFSe().Numero = "43";
  c.Emitir("5", TmodoEnvio::meAutomatico, false);
  ASSERT_TRUE(c.WebService.Emite.Sucesso) << errosLencois(c.WebService.Emite);
  // The XML from the emission is kept to show later that a refused answer does not rewrite the
  // stored note.
  const std::string xmlAntes = c.NotasFiscais[0].XmlNfse;
  TInfCancelamento outra = completo();
  // completo() describes note 5541, so number, RPS and code are replaced with those of the note
  // just issued; only then is the processing time the one thing wrong with the exchange.
  outra.NumeroNFSe = c.WebService.Emite.NumeroNota;
  outra.NumeroRps = 43;
  outra.CodVerificacao = c.WebService.Emite.CodigoVerificacao;
  // Hour 25 and minute 61 form no time of day. The error has to name DataProcessamento, and
  // neither the message nor the note's status may show a cancellation.
  servico.dataProcessamento = "2024-03-10T25:61:00";
  c.CancelarNFSe(outra);
  const TNFSeCancelaNFSeResponse& d = c.WebService.CancelaNFSe;
  EXPECT_FALSE(d.Sucesso);
  EXPECT_NE(errosLencois(d).find("DataProcessamento"), std::string::npos) << errosLencois(d);
  EXPECT_TRUE(d.RetCancelamento.MsgCanc.empty());
  EXPECT_EQ(c.NotasFiscais[0].XmlNfse, xmlAntes);
  EXPECT_EQ(c.NotasFiscais[0].NFSe().SituacaoNfse, TStatusNFSe::snNormal);
}

// The using declarations make the constructor and the answer handler available to the test, so a
// prepared answer can be handed straight to the handler with no service involved.
struct LencoisExposto : TZAZiNFSeProviderISSLencois {
  using TZAZiNFSeProviderISSLencois::TZAZiNFSeProviderISSLencois;
  using TZAZiNFSeProviderISSLencois::TratarRetornoEmitir;
};

// A link or a note the send answer gives twice is no answer: refused naming it, and no
// note takes either copy.
TEST(NfseLencois, ASendAnswerGivingAValueTwiceIsRefused) {
  auto a = ambienteLencois("lencois-repetido", "https://127.0.0.1:1/x");
  LencoisExposto p(a->c());
  const std::string nota = "<Nota><Numero>7</Numero></Nota>";
  const struct {
    std::string retorno;
    const char* elemento;
  } casos[] = {{"<url>https://a/1</url><url>https://a/2</url>" + nota, "url"}, {nota + nota, "Nota"}};
  for (const auto& k : casos) {
    // ArquivoRetorno is the input of the handler and the other fields are its output, so every
    // case needs a new response.
    TNFSeEmiteResponse r;
    r.ArquivoRetorno = "<Resposta><Retorno>" + k.retorno + "</Retorno></Resposta>";
    try {
      p.TratarRetornoEmitir(r);
      // Reached only when the handler accepts the answer. ADD_FAILURE records the failure and goes
      // on, so the checks after the block still show what was taken from it.
      ADD_FAILURE() << k.elemento << " given twice was read";
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(k.elemento), std::string::npos) << e.what();
    }
    EXPECT_TRUE(r.Link.empty()) << k.retorno;
    EXPECT_TRUE(r.NumeroNota.empty()) << k.retorno;
    // Both cases use the same component, so a note wrongly stored by the first would also show up
    // in the second.
    EXPECT_EQ(a->c().NotasFiscais.Count(), 0u) << k.retorno;
  }
}

}  // namespace
