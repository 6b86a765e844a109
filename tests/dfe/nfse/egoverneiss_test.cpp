// The eGoverneISS family: the "eis:NotaFiscal" object, its reader, and the provider against
// a local eGoverneISS service over HTTPS (no client certificate asked) that checks each
// action, the data-contract namespaces of the message and the access key.
#include <gtest/gtest.h>

#include <fstream>

#include "core/text.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/egoverneiss/provider.h"
#include "platform/dfe/xml.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/platform/net/local_server.h"
#include "tests/support/egoverneiss_service.h"

namespace {

namespace nt = orvane::nettest;
namespace core = orvane::core;
using namespace orvane::dfe::nfse;
using orvane::dfe::TZAZiTipoAmbiente;
using orvane::testkit::ServicoEGoverneISS;

// This one code is the ini section, the municipality set on the component and, as the text
// "3549904", the taker's city in preencherEiss. Keep the three equal when changing it.
constexpr int kCidadeEiss = 3549904;

// Owns the component for one test. c() dereferences comp unchecked, so it may be called only on an
// object that ambienteEiss has filled.
struct AmbienteEiss {
  std::filesystem::path pasta;
  std::unique_ptr<TZAZiNFSeX> comp;
  TZAZiNFSeX& c() { return *comp; }
};

// Builds a component whose only known city is the one written here. The production and
// homologation addresses are both the given url, so the chosen environment cannot send a message
// elsewhere. Tests that only write or read text pass an address on port 1 and never send.
std::unique_ptr<AmbienteEiss> ambienteEiss(const std::string& nome, const std::string& url) {
  auto a = std::make_unique<AmbienteEiss>();
  a->pasta = orvane::testdfe::scratchFolder(nome);
  {
    // The block around the stream closes and flushes the file before its path is handed to the
    // component; without it the city could be read from a file still in the buffer.
    std::ofstream o(a->pasta / "cidades.ini", std::ios::binary);
    o << "[" << kCidadeEiss << "]\r\nNome=Sao Jose dos Campos\r\nUF=SP\r\nProvedor=eGoverneISS\r\nProRecepcionar=" << url
      << "\r\nHomRecepcionar=" << url << "\r\n";
  }
  a->comp = std::make_unique<TZAZiNFSeX>();
  TConfiguracoesNFSe& cfg = a->comp->Configuracoes;
  cfg.Arquivos.IniServicos = a->pasta / "cidades.ini";
  cfg.Arquivos.PathSalvar = a->pasta / "salvar";
  cfg.Arquivos.PathNFSe = a->pasta / "nfse";
  cfg.Arquivos.Salvar = true;
  for (const auto& p : {cfg.Arquivos.PathSalvar, cfg.Arquivos.PathNFSe}) std::filesystem::create_directories(p);
  // The local service's certificate is issued by the test authority, which no system store knows,
  // so the HTTPS connection needs this file as its trust anchor.
  cfg.WebServices.CertificadosConfiaveis = nt::pki().caCert;
  cfg.WebServices.TimeOut = 10000;
  cfg.WebServices.UF = "SP";
  cfg.WebServices.Ambiente = TZAZiTipoAmbiente::taHomologacao;
  cfg.Geral.Emitente.CNPJ = "11222333000181";
  // The key reaches every written note as ChaveAutenticacao, where the writing test looks for
  // "CHAVE-EIS".
  cfg.Geral.Emitente.WSChaveAcesso = "CHAVE-EIS";
  cfg.Geral.Emitente.DadosEmitente.Email = "fiscal@empresa.local";
  // Set once the ini path is in place, since the city's section there names the provider that
  // Provider() then returns.
  cfg.Geral.SetCodigoMunicipio(kCidadeEiss);
  return a;
}

// Fills a valid domestic note in place. Tests vary the number because the service refuses a
// receipt it has already taken, and change single fields afterwards to reach the other cases.
void preencherEiss(TNFSe& n, const std::string& numero) {
  n.IdentificacaoRps.Numero = numero;
  n.DataEmissaoRps = core::DateTime::fromCivil(2024, 3, 15);
  n.Producao = TnfseSimNao::snNao;
  n.Tomador.IdentificacaoTomador.CpfCnpj = "11144477735";
  n.Tomador.RazaoSocial = "Tomador da Silva";
  // Eleven digits once the punctuation is gone, 01234567890: the last eight are the telephone and
  // the three before them the area code, so a three-digit DDD is covered here.
  n.Tomador.Contato.Telefone = "(012) 3456-7890";
  n.Tomador.Endereco.Endereco = "Rua Dois";
  n.Tomador.Endereco.Numero = "20";
  n.Tomador.Endereco.CodigoMunicipio = "3549904";
  n.Tomador.Endereco.xPais = "Brasil";
  n.Servico.ItemListaServico = "0107";
  n.Servico.Valores.Aliquota = 2;
  n.Servico.Valores.ValorServicos = 100;
  n.IBSCBS.cIndOp = "030101";
}

// Adds a standard note, lets the caller change it and has the provider write it without sending.
// The adjustment runs after the standard values, so it can override or clear any of them.
std::string escreverEiss(AmbienteEiss& a, const std::function<void(TNFSe&)>& ajuste) {
  TNotaFiscal& n = a.c().NotasFiscais.New();
  preencherEiss(n.NFSe(), "31");
  ajuste(n.NFSe());
  std::string xml, al;
  a.c().Provider()->GerarXml(n.NFSe(), xml, al);
  // Empties the list so that the next call starts with no note. The reference n is dead from here
  // on; only the text, held in its own string, is returned.
  a.c().NotasFiscais.Clear();
  return xml;
}

// Gives one "code|description" line per error, in order. Comparing the whole string therefore also
// checks how many errors there are, and a line that starts with the bar is an error without a
// code.
std::string errosEiss(const TNFSeWebserviceResponse& r) {
  std::string s;
  for (std::size_t i = 0; i < r.Erros.Count(); ++i) s += r.Erros[i].Codigo + "|" + r.Erros[i].Descricao + "\n";
  return s;
}

TEST(NfseEGoverneISSEscrita, NoteObjectAndTaker) {
  auto a = ambienteEiss("egoverneiss-escrita", "https://127.0.0.1:1/x");
  ASSERT_NE(a->c().Provider(), nullptr);
  EXPECT_EQ(a->c().Provider()->NomeClasse(), "TZAZiNFSeProvidereGoverneISS");
  const std::string x = escreverEiss(*a, [](TNFSe&) {});
  // Neighbouring elements are searched as one string, which pins their order as well as their
  // values. The rate 2 is written with four decimals and the date stands under DataRecibo.
  EXPECT_NE(x.find("<eis1:Aliquota>2.0000</eis1:Aliquota><eis1:Atividade>0107</eis1:Atividade>"
                   "<eis1:ChaveAutenticacao>CHAVE-EIS</eis1:ChaveAutenticacao><eis1:DataRecibo>2024-03-15"),
            std::string::npos)
      << x;
  EXPECT_NE(x.find("<eis1:Homologacao>true</eis1:Homologacao>"), std::string::npos);
  // "Brasil" in any letter case is Brazil.
  EXPECT_NE(x.find("<eis1:SemIncidenciaISS>false</eis1:SemIncidenciaISS>"), std::string::npos);
  EXPECT_NE(x.find("<eis1:TomadorEstrangeiro>false</eis1:TomadorEstrangeiro>"), std::string::npos);
  EXPECT_NE(x.find("<eis1:Tomador><eis2:CPF>11144477735</eis2:CPF><eis2:DDD>012</eis2:DDD>"), std::string::npos);
  EXPECT_NE(x.find("<eis2:Telefone>34567890</eis2:Telefone>"), std::string::npos);
  EXPECT_NE(x.find("<eis1:IndOperacao>030101</eis1:IndOperacao></eis:NotaFiscal>"), std::string::npos);
  // A null ddd means that no DDD element may be written. Ten digits split as 12 and 34567890;
  // eight digits are a telephone alone.
  struct Fone {
    const char* fone;
    const char* ddd;
    const char* numero;
  } fones[] = {{"1234567890", "<eis2:DDD>12</eis2:DDD>", "<eis2:Telefone>34567890"},
               {"34567890", nullptr, "<eis2:Telefone>34567890"}};
  for (const Fone& f : fones) {
    const std::string t = escreverEiss(*a, [&](TNFSe& n) { n.Tomador.Contato.Telefone = f.fone; });
    // Both sides are truth values, so a missing area code and one written without need each fail
    // the comparison.
    EXPECT_EQ(t.find("<eis2:DDD>") != std::string::npos, f.ddd != nullptr) << f.fone;
    if (f.ddd) {
      EXPECT_NE(t.find(f.ddd), std::string::npos) << f.fone;
    }
    EXPECT_NE(t.find(f.numero), std::string::npos) << f.fone;
  }
  // Three independent changes in one note: the country turns the foreign flag on, a punctuated CPF
  // is still recognised and written as given, and an empty RPS number drops the receipt's date
  // along with its number, although DataEmissaoRps is still filled.
  const std::string fora = escreverEiss(*a, [](TNFSe& n) {
    n.Tomador.Endereco.xPais = "Paraguai";
    n.Tomador.IdentificacaoTomador.CpfCnpj = "111.444.777-35";
    n.IdentificacaoRps.Numero.clear();
  });
  EXPECT_NE(fora.find("<eis2:CPF>111.444.777-35</eis2:CPF>"), std::string::npos);
  EXPECT_NE(fora.find("<eis1:TomadorEstrangeiro>true</eis1:TomadorEstrangeiro>"), std::string::npos);
  EXPECT_EQ(fora.find("DataRecibo"), std::string::npos);
  EXPECT_EQ(fora.find("NumeroRecibo"), std::string::npos);

  // A service address with its street is the place of service, abroad included; a taker
  // without a document writes no taker group, and still says whether it is foreign.
  const std::string servico = escreverEiss(*a, [](TNFSe& n) {
    n.Servico.Endereco.Endereco = "Av. Obra";
    n.Servico.Endereco.Numero = "7";
    // Only the service is abroad; the taker keeps "Brasil" from preencherEiss. That is why
    // SemIncidenciaISS is expected true while TomadorEstrangeiro stays false.
    n.Servico.Endereco.xPais = "Argentina";
    n.Tomador.IdentificacaoTomador.CpfCnpj.clear();
    n.IBSCBS.IdLocalIncidencia = TIdLocalIncidencia::liLocalPrestacao;
  });
  for (const char* esperado :
       {"<eis1:EnderecoPrestacaoServico>Av. Obra</eis1:EnderecoPrestacaoServico><eis1:EstadoPrestacaoServico/>"
        "<eis1:NumeroPrestacaoServico>7</eis1:NumeroPrestacaoServico><eis1:PaisPrestacaoServico>Argentina"
        "</eis1:PaisPrestacaoServico><eis1:SemIncidenciaISS>true</eis1:SemIncidenciaISS>"
        "<eis1:TomadorEstrangeiro>false</eis1:TomadorEstrangeiro>",
        "<eis1:IdLocalIncidencia>3</eis1:IdLocalIncidencia>"})
    EXPECT_NE(servico.find(esperado), std::string::npos) << esperado << "\n" << servico;
  // "Tomador>" matches the group's opening and closing tags but not TomadorEstrangeiro, which must
  // still be there.
  EXPECT_EQ(servico.find("Tomador>"), std::string::npos);
  // Fourteen digits put the document under CNPJ instead of CPF, in the same first place of the
  // group.
  EXPECT_NE(escreverEiss(*a, [](TNFSe& n) { n.Tomador.IdentificacaoTomador.CpfCnpj = "11222333000181"; })
                .find("<eis1:Tomador><eis2:CNPJ>11222333000181</eis2:CNPJ>"),
            std::string::npos);
}

// Each result object: without error its message is an alert; with one (or without the
// flag) the error's text, else the message, else a text of the system's own.
TEST(NfseEGoverneISSMensagens, ResultObjectsToErrorsAndAlerts) {
  // The five objects in turn: a message without error, an alert; an empty message without error,
  // nothing; an error whose MensagemErro is empty, its Mensagem; an error with both texts,
  // MensagemErro alone; an object without a flag, the fixed text. That makes one alert and three
  // errors.
  const std::string xml =
      "<r><X><Erro>false</Erro><Mensagem>Lote recebido 881</Mensagem></X>"
      "<X><Erro>false</Erro><Mensagem/></X>"
      "<X><Erro>true</Erro><MensagemErro/><Mensagem>Chave invalida</Mensagem></X>"
      "<X><Erro>true</Erro><MensagemErro>Recibo repetido</MensagemErro><Mensagem>outro</Mensagem></X>"
      "<X/></r>";
  orvane::platform::dfe::XmlDocument d = orvane::platform::dfe::XmlDocument::parseUntrusted(xml);
  TNFSeEmiteResponse r;
  TZAZiNFSeProvidereGoverneISS::ProcessarMensagemErros(d.root(), r, "", "X");
  EXPECT_EQ(errosEiss(r), "|Chave invalida\n|Recibo repetido\n|Ocorreu um erro, sem retorno do provedor\n");
  ASSERT_EQ(r.Alertas.Count(), 1u);
  EXPECT_EQ(r.Alertas[0].Descricao, "Lote recebido 881");
  // A second list could hold the error the first does not: the answer is refused.
  orvane::platform::dfe::XmlDocument duas = orvane::platform::dfe::XmlDocument::parseUntrusted(
      "<r><L><X><Erro>false</Erro></X></L><L><X><Erro>true</Erro><Mensagem>Negado</Mensagem></X></L></r>");
  TNFSeEmiteResponse r2;
  EXPECT_THROW(TZAZiNFSeProvidereGoverneISS::ProcessarMensagemErros(duas.root(), r2, "L", "X"), std::exception);
}

// Writes a note and reads it into another, so an element renamed on one side only shows up as a
// lost value. It then checks that a refused read changes nothing.
TEST(NfseEGoverneISSLeitura, ObjectReadsFieldByField) {
  auto a = ambienteEiss("egoverneiss-leitura", "https://127.0.0.1:1/x");
  // The writer's own object reads back, environment included.
  const std::string x = escreverEiss(*a, [](TNFSe& n) {
    TValores& v = n.Servico.Valores;
    // Five different amounts, so that leaving out any one of them changes the expected sum: 1 + 2
    // + 3 + 4 + 5 = 15 in RetencoesFederais.
    v.ValorPis = 1, v.ValorCofins = 2, v.ValorInss = 3, v.ValorIr = 4, v.ValorCsll = 5;
    n.OutrasInformacoes = "Linha 1;Linha 2";
  });
  TNotaFiscal& n = a->c().NotasFiscais.New();
  // Put in before the reading and checked after it: the object's street belongs to the service's
  // address and must not overwrite the provider's.
  n.NFSe().Prestador.Endereco.Endereco = "Rua do Prestador";
  n.LerXML(x);
  const TNFSe& d = n.NFSe();
  EXPECT_EQ(d.tpXML, TtpXML::txmlRPS);
  EXPECT_EQ(d.Producao, TnfseSimNao::snNao);
  EXPECT_DOUBLE_EQ(d.Servico.Valores.RetencoesFederais, 15);
  EXPECT_DOUBLE_EQ(d.Servico.Valores.ValorServicos, 100);
  // The reader turns the semicolon of the written text into a line break.
  EXPECT_EQ(d.OutrasInformacoes, "Linha 1\r\nLinha 2");
  EXPECT_EQ(d.Tomador.RazaoSocial, "Tomador da Silva");
  EXPECT_EQ(d.Tomador.IdentificacaoTomador.CpfCnpj, "11144477735");
  // DDD 012 and telephone 34567890 are joined again, without the punctuation that the note had at
  // first.
  EXPECT_EQ(d.Tomador.Contato.Telefone, "01234567890");
  EXPECT_EQ(d.Tomador.Endereco.xPais, "BRASIL");
  // The place of service (the taker's street here) is the service's address.
  EXPECT_EQ(d.Servico.Endereco.Endereco, "Rua Dois");
  EXPECT_EQ(d.Prestador.Endereco.Endereco, "Rua do Prestador");

  // A word where a value belongs refuses the object naming the element; the note stays
  // as it was.
  TNotaFiscal& danificada = a->c().NotasFiscais.New();
  const std::string semValor = core::replaceAll(x, "<eis1:Valor>100.00</eis1:Valor>", "<eis1:Valor>cem</eis1:Valor>");
  // If the writer changed how it puts the value, the replacement would find nothing and an intact
  // text would be read. This check tells that case from a reader that accepts a bad value.
  ASSERT_NE(semValor, x);
  try {
    danificada.LerXML(semValor);
    ADD_FAILURE() << "aceito";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("Valor: \"cem\""), std::string::npos) << e.what();
  }
  // The value is still zero, so the refusal left no half-read data in the note.
  EXPECT_DOUBLE_EQ(danificada.NFSe().Servico.Valores.ValorServicos, 0);

  // Under another name the object is no RPS: only its link is derived.
  TNotaFiscal& outra = a->c().NotasFiscais.New();
  outra.LerXML("<Retorno><Valor>10.00</Valor></Retorno>");
  EXPECT_EQ(outra.NFSe().tpXML, TtpXML::txmlNFSe);
  EXPECT_DOUBLE_EQ(outra.NFSe().Servico.Valores.ValorServicos, 0);
}

// A foreign taker keeps its country, a taker with a CPF only is read by it, a production
// note is production; an empty, rootless or truncated text is refused.
TEST(NfseEGoverneISSLeitura, ForeignTakerCpfProductionAndDamagedTexts) {
  auto a = ambienteEiss("egoverneiss-leitura-2", "https://127.0.0.1:1/x");
  TNotaFiscal& n = a->c().NotasFiscais.New();
  // The names carry no prefix here, unlike the writer's output. The empty CNPJ comes before the
  // CPF, so the reader must not settle for the first document element it finds. Homologacao false
  // has to become Producao snSim.
  n.LerXML("<NotaFiscal><Homologacao>false</Homologacao><Tomador><Nome>Cliente</Nome><CNPJ/><CPF>11144477735</CPF>"
           "<DDD>11</DDD><Telefone>12345678</Telefone><Endereco><Cidade>Buenos Aires</Cidade>"
           "<Pais>ARGENTINA</Pais></Endereco></Tomador><TomadorEstrangeiro>true</TomadorEstrangeiro></NotaFiscal>");
  const TNFSe& d = n.NFSe();
  EXPECT_EQ(d.Producao, TnfseSimNao::snSim);
  EXPECT_EQ(d.Tomador.IdentificacaoTomador.CpfCnpj, "11144477735");
  EXPECT_EQ(d.Tomador.Contato.Telefone, "1112345678");
  EXPECT_EQ(d.Tomador.Endereco.xPais, "ARGENTINA");
  EXPECT_EQ(d.Tomador.Endereco.xMunicipio, "Buenos Aires");
  // The last text is cut inside a closing tag, after the amount 10.00 has been seen in full. The
  // value must stay zero all the same, on a fresh note for each text.
  for (const char* t : {"", "<?xml version=\"1.0\"?>", "<NotaFiscal><Valor>10.00</Val"}) {
    TNotaFiscal& x = a->c().NotasFiscais.New();
    EXPECT_ANY_THROW(x.LerXML(t)) << t;
    EXPECT_DOUBLE_EQ(x.NFSe().Servico.Valores.ValorServicos, 0) << t;
  }
}

// One service instance keeps its state through the whole test: receipts 31, 32 and 33 become notes
// 301, 302 and 303, and a cancellation is remembered. Later steps count on the earlier ones, so
// their order cannot be changed freely.
TEST(NfseEGoverneISS, BatchSingleQueriesAndCancellationAgainstTheLocalService) {
  ServicoEGoverneISS servico;
  auto a = ambienteEiss("egoverneiss-servicos", servico.url());
  TZAZiNFSeX& c = a->c();
  preencherEiss(c.NotasFiscais.New().NFSe(), "31");
  preencherEiss(c.NotasFiscais.New().NFSe(), "32");
  // The ampersand must be escaped in the message, or the batch would not be well-formed XML.
  c.NotasFiscais[1].NFSe().Tomador.RazaoSocial = "A & B";
  c.Emitir("1", TmodoEnvio::meAutomatico, false);
  // A reference into the component, not a copy: the next Emitir replaces what it shows, so the
  // checks of this sending have to come before it.
  const TNFSeEmiteResponse& e = c.WebService.Emite;
  ASSERT_TRUE(e.Sucesso) << errosEiss(e) << e.ArquivoRetorno;
  // This is the code the service gave, not the "1" passed to Emitir; the following query must
  // carry 881.
  EXPECT_EQ(e.NumeroLote, "881");
  ASSERT_EQ(e.Alertas.Count(), 1u);
  const std::string lote = servico.mensagens()[0];
  std::size_t objetos = 0;
  // Each match leaves p on its first character; the increment moves past it so that the search
  // goes on instead of finding the same object again.
  for (std::size_t p = 0; (p = lote.find("<eis1:NotaFiscalLote_RTC_DTO>", p)) != std::string::npos; ++p) ++objetos;
  EXPECT_EQ(objetos, 2u) << lote;
  EXPECT_NE(lote.find("<eis1:EmailContato>fiscal@empresa.local</eis1:EmailContato>"), std::string::npos);
  EXPECT_EQ(servico.certificadosRecebidos(), 0);

  // The batch code of the answer is what the query after the sending sends.
  TNFSeConsultaLoteRpsResponse& q = c.WebService.ConsultaLoteRps;
  ASSERT_TRUE(q.Sucesso) << errosEiss(q);
  // One call to Emitir in automatic mode accounts for both messages, the batch and then its query,
  // which is why q is already filled here.
  ASSERT_EQ(servico.mensagens().size(), 2u);
  EXPECT_NE(servico.mensagens().back().find("<eis:CodigoLote>881</eis:CodigoLote>"), std::string::npos);
  ASSERT_EQ(q.Resumos.Count(), 2u);
  EXPECT_EQ(q.Resumos[0].NumeroNota, "301");
  // XML can carry the ampersand of the link only escaped, so the bare one here shows that the text
  // was decoded.
  EXPECT_EQ(q.Resumos[1].Link, "https://eiss.local/nfe?n=302&v=1");
  // The code is used once: a second query without a batch number sends nothing.
  const std::size_t enviadas = servico.mensagens().size();
  // Clears the answer of the automatic query, so the X111 error below can only come from the call
  // that follows.
  q.Clear();
  c.Provider()->ConsultaLoteRps();
  EXPECT_EQ(errosEiss(q), "X111|Número do Lote não informado.\n");
  EXPECT_EQ(servico.mensagens().size(), enviadas);

  // One note on its own, and the same RPS again.
  c.NotasFiscais.Clear();
  preencherEiss(c.NotasFiscais.New().NFSe(), "33");
  c.Emitir("2", TmodoEnvio::meUnitario, false);
  ASSERT_TRUE(c.WebService.Emite.Sucesso) << errosEiss(c.WebService.Emite);
  EXPECT_EQ(c.WebService.Emite.NumeroNota, "303");
  // The object alone in the request, under its single-note name.
  EXPECT_EQ(servico.mensagens().back().find("<tem:request><eis:NotaFiscal_RTC>"), 0u) << servico.mensagens().back();
  // Note 33 is still in the list, so this sends the same receipt again. The service's own code
  // L801 stays inside the description and Codigo is empty.
  c.Emitir("3", TmodoEnvio::meUnitario, false);
  EXPECT_EQ(errosEiss(c.WebService.Emite), "|L801 - Recibo 33 ja utilizado\n");

  TNFSeConsultaNFSeporRpsResponse& r = c.WebService.ConsultaNFSeporRps;
  // The response object lives in the component; it is cleared before the request's field is filled
  // in.
  r.Clear();
  r.NumeroRps = "32";
  c.Provider()->ConsultaNFSeporRps();
  ASSERT_TRUE(r.Sucesso) << errosEiss(r);
  EXPECT_EQ(r.NumeroNota, "302");
  EXPECT_EQ(r.CodigoVerificacao, "AUT302");

  TInfCancelamento inf;
  inf.NumeroNFSe = "302";
  // An answer without its result object is no cancellation.
  servico.naoConfirmarCancelamentos(true);
  // The confirmed call further down succeeds for the same note, so this unconfirmed one must not
  // leave 302 cancelled in the service.
  c.CancelarNFSe(inf);
  EXPECT_FALSE(c.WebService.CancelaNFSe.Sucesso);
  EXPECT_EQ(errosEiss(c.WebService.CancelaNFSe), "X204|Confirmação do Cancelamento não encontrada.\n");
  servico.naoConfirmarCancelamentos(false);
  c.CancelarNFSe(inf);
  EXPECT_TRUE(c.WebService.CancelaNFSe.Sucesso) << errosEiss(c.WebService.CancelaNFSe);
  c.CancelarNFSe(inf);
  EXPECT_EQ(errosEiss(c.WebService.CancelaNFSe), "|L805 - NFS-e 302 já está cancelada.\n");

  // A batch answer without its result is no sending: its outcome is unknown.
  servico.lotesSemResultado(true);
  c.NotasFiscais.Clear();
  preencherEiss(c.NotasFiscais.New().NFSe(), "33");
  // Receipt 33 was used above, yet the expected error is X201 naming the absent result element:
  // the failure comes from the form of the answer, not from a refusal of the receipt.
  c.Emitir("2", TmodoEnvio::meAutomatico, false);
  EXPECT_FALSE(c.WebService.Emite.Sucesso);
  ASSERT_EQ(c.WebService.Emite.Erros.Count(), 1u);
  EXPECT_EQ(c.WebService.Emite.Erros[0].Codigo, "X201");
  EXPECT_NE(c.WebService.Emite.Erros[0].Descricao.find("RTC_EmitirNFELoteResult"), std::string::npos);
}

// The using declarations make the two answer handlers public, so the next test can feed them a
// text through ArquivoRetorno without any service.
struct EGoverneExposto : TZAZiNFSeProvidereGoverneISS {
  using TZAZiNFSeProvidereGoverneISS::TZAZiNFSeProvidereGoverneISS;
  using TZAZiNFSeProvidereGoverneISS::TratarRetornoConsultaLoteRps;
  using TZAZiNFSeProvidereGoverneISS::TratarRetornoEmitir;
};

// A note the answer gives without an error and without its number is a cut answer: no
// number, code or link is taken from any note of it.
TEST(NfseEGoverneISSMensagens, ANoteWithoutItsNumberRefusesTheAnswer) {
  auto a = ambienteEiss("egoverne-cortada", "https://127.0.0.1:1/x");
  EGoverneExposto p(a->c());
  const std::string boa = "<NotaFiscalGerada><Numero>71</Numero><Autenticador>A71</Autenticador></NotaFiscalGerada>";
  TNFSeEmiteResponse e;
  // The single mode goes with the RTC_EmitirNFEResult object used here; a batch answer carries
  // RTC_EmitirNFELoteResult instead.
  e.ModoEnvio = TmodoEnvio::meUnitario;
  // The complete note comes first and the one without a number second. A handler that stored each
  // note as it read it would leave 71 behind, which the two checks after the throw would catch.
  e.ArquivoRetorno = "<r><RTC_EmitirNFEResult><Erro>false</Erro>" + boa +
                     "<NotaFiscalGerada><Autenticador>A72</Autenticador></NotaFiscalGerada></RTC_EmitirNFEResult></r>";
  EXPECT_THROW(p.TratarRetornoEmitir(e), EZAZiNFSeRespostaIlegivel);
  EXPECT_TRUE(e.NumeroNota.empty());
  EXPECT_EQ(e.Resumos.Count(), 0u);
  // A number or an error flag given twice is neither copy.
  for (const std::string& dois : {std::string("<Erro>false</Erro><NotaFiscalGerada><Numero>71</Numero><Numero>72</Numero>"
                                  "</NotaFiscalGerada>"),
                                  "<Erro>false</Erro><Erro>true</Erro>" + boa}) {
    SCOPED_TRACE(dois);
    TNFSeEmiteResponse x;
    x.ModoEnvio = TmodoEnvio::meUnitario;
    x.ArquivoRetorno = "<r><RTC_EmitirNFEResult>" + dois + "</RTC_EmitirNFEResult></r>";
    try {
      p.TratarRetornoEmitir(x);
      ADD_FAILURE() << "read";
    } catch (const std::exception& m) {
      // The message must give the count of the repeated element, which sets this refusal apart
      // from that of a missing number.
      EXPECT_NE(std::string(m.what()).find("aparece 2 vezes"), std::string::npos) << m.what();
    }
    EXPECT_TRUE(x.NumeroNota.empty());
  }
  TNFSeConsultaLoteRpsResponse q;
  q.ArquivoRetorno = "<r><RTC_ConsultarLoteResult><Erro>false</Erro><NotasGeradas><NotaFiscalLoteGeradaDTO>"
                     "<Numero>71</Numero></NotaFiscalLoteGeradaDTO><NotaFiscalLoteGeradaDTO><Link>x</Link>"
                     "</NotaFiscalLoteGeradaDTO></NotasGeradas></RTC_ConsultarLoteResult></r>";
  try {
    p.TratarRetornoConsultaLoteRps(q);
    ADD_FAILURE() << "a note without its number was read";
  } catch (const EZAZiNFSeRespostaIlegivel& x) {
    // Notes are counted from one in the message: the first has number 71, the second only a link.
    EXPECT_NE(std::string(x.what()).find("nota 2"), std::string::npos) << x.what();
  }
  EXPECT_EQ(q.Resumos.Count(), 0u);
  // One refused by the service names its error instead.
  TNFSeConsultaLoteRpsResponse r;
  r.ArquivoRetorno = "<r><RTC_ConsultarLoteResult><Erro>false</Erro><NotasGeradas><NotaFiscalLoteGeradaDTO>"
                     "<MensagemErro>Recibo 9 com erro</MensagemErro></NotaFiscalLoteGeradaDTO></NotasGeradas>"
                     "</RTC_ConsultarLoteResult></r>";
  // This note has no number either, but its MensagemErro explains why, so the handler returns
  // normally and reports that text instead of throwing.
  p.TratarRetornoConsultaLoteRps(r);
  EXPECT_EQ(errosEiss(r), "|Recibo 9 com erro\n");
}

}  // namespace

