// SigCorp against its local service: the two request styles chosen by "SubVersao" (the
// escaped pair in "<op>Request", or the message alone as CDATA in "xml"), the action of
// the city's namespace, "#" and the operation, the NFS-e stored from what the service
// built, the cancellation; the DANFSE fetched by a GET of "/danfse/" + key and saved
// only when it is a PDF.
#include <gtest/gtest.h>

#include <fstream>

#include "dfe/nfse/core/componente.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/support/abrasf2_service.h"
#include "tests/support/sigcorp_service.h"
#include "tests/dfe/nfse/livro_municipal.h"

using namespace orvane::dfe::nfse;
namespace tk = orvane::testkit;
using orvane::core::DateTime;

namespace {

// Members are destroyed in reverse order, so the component goes before the service it calls, and
// both go before the folder's path.
struct AmbienteSigCorp {
  std::filesystem::path pasta;
  std::unique_ptr<tk::ServicoSigCorp> servico;
  std::unique_ptr<TZAZiNFSeX> comp;
};

// `estado`: the service's ledger folder (empty: a new one); `pkcs12`: the component's
// certificate (empty: the issuer's); `subVersao`: the city's "SubVersao" text of the
// request style.
std::unique_ptr<AmbienteSigCorp> ambienteSigCorp(const std::string& nome, const char* versao, bool sub1,
                                                 const std::filesystem::path& estado = {},
                                                 const std::filesystem::path& pkcs12 = {},
                                                 const std::string& subVersao = "1") {
  // The order of the steps matters: the service starts first because its address goes into the
  // city file, and the city is chosen last, once the file, the schemas and the certificate are in
  // place.
  auto a = std::make_unique<AmbienteSigCorp>();
  a->pasta = orvane::testdfe::scratchFolder(nome);
  const auto& certs = orvane::testdfe::testCertificates();
  // The service gets the same sub1 flag that decides the Params line below, so that it expects the
  // request style the component will use.
  a->servico = std::make_unique<tk::ServicoSigCorp>(certs.caPem, sub1, estado);
  // The 2.03 service confirms a cancellation in its own shape, dated year first.
  if (std::string(versao) == "2.03") a->servico->dataCancelamento203 = "2024/03/16 09:00:00";
  {
    // The inner block closes the stream at its end, so the city file is complete on disk before
    // the component is pointed at it.
    std::ofstream o(a->pasta / "cidades.ini", std::ios::binary);
    // Production and homologation get the same address and namespace, so either environment
    // reaches the local service. The Params line is written only for the escaped style: with
    // subVersao "01" it reads Params=SubVersao:01, and without sub1 subVersao is ignored.
    o << "[4205407]\r\nNome=Cidade SigCorp\r\nUF=SC\r\nProvedor=SigCorp\r\nVersao=" << versao
      << "\r\nProRecepcionar=" << a->servico->url() << "\r\nHomRecepcionar=" << a->servico->url()
      << "\r\nHomNameSpace=" << tk::sigcorpservico::kNsSigCorp << "\r\nProNameSpace=" << tk::sigcorpservico::kNsSigCorp
      << "\r\n" << (sub1 ? "Params=SubVersao:" + subVersao + "\r\n" : std::string());
  }
  // For 2.04 the schema lands in schemas/SigCorp/2.04/nfse.xsd, while PathSchemas below names only
  // the schemas folder and MontarPathSchema is on. Moving the file means changing both sides.
  tk::Abrasf2Service::escreverSchema(a->pasta / "schemas" / "SigCorp" / versao / "nfse.xsd",
                                     tk::sigcorpservico::kNsAbrasfSigCorp);
  a->comp = std::make_unique<TZAZiNFSeX>();
  TConfiguracoesNFSe& cfg = a->comp->Configuracoes;
  cfg.Arquivos.IniServicos = a->pasta / "cidades.ini";
  cfg.Arquivos.PathSchemas = a->pasta / "schemas";
  cfg.Geral.MontarPathSchema = true;
  cfg.Arquivos.PathSalvar = a->pasta / "salvar";
  cfg.Arquivos.PathNFSe = a->pasta / "nfse";
  cfg.Arquivos.PathCan = a->pasta / "can";
  cfg.Arquivos.Salvar = true;
  for (const auto& p : {cfg.Arquivos.PathSalvar, cfg.Arquivos.PathNFSe, cfg.Arquivos.PathCan})
    std::filesystem::create_directories(p);
  // The local service is reached with a certificate of the test authority, so that authority is
  // the one given as trusted.
  cfg.WebServices.CertificadosConfiaveis = orvane::nettest::pki().caCert;
  cfg.WebServices.TimeOut = 10000;
  // A case that passes another company's certificate changes only this file. The password and the
  // issuer's CNPJ below stay the same, so the certificate and the declared issuer then disagree on
  // purpose.
  cfg.Certificados.ArquivoPFX = pkcs12.empty() ? certs.issuerP12 : pkcs12;
  cfg.Certificados.Senha = "ref.senha";
  // The configuration holds only the name "ref.senha", and this function turns it into the
  // password. The password is captured by copy, so the function stays valid after this helper
  // returns; any other name gives an empty text.
  cfg.Segredos = [senha = certs.password](std::string_view ref) { return ref == "ref.senha" ? senha : std::string(); };
  cfg.Geral.Emitente.CNPJ = certs.issuerCnpj;
  cfg.Geral.Emitente.InscMun = "12345";
  // With both follow-up queries off, an emission or a cancellation stands on its own answer. The
  // first test relies on this when it expects exactly one call after Emitir.
  cfg.Geral.ConsultaLoteAposEnvio = false;
  cfg.Geral.ConsultaAposCancelar = false;
  // The code is the section name written to cidades.ini above, so the two must change together.
  cfg.Geral.SetCodigoMunicipio(4205407);
  return a;
}

// Fills a complete RPS whose number also shows in its value and in the customer's name. A note
// mixed up with another one is then noticed: RPS 71 is worth 971 and belongs to "Tomador SigCorp
// 71".
void rpsSigCorp(TNFSe& n, int numero) {
  n.IdentificacaoRps.Numero = std::to_string(numero);
  n.IdentificacaoRps.Serie = "D";
  n.DataEmissao = DateTime::fromCivil(2024, 3, 15, 10, 30, 0);
  n.Competencia = DateTime::fromCivil(2024, 3, 1);
  n.OptanteSimplesNacional = TnfseSimNao::snNao;
  n.IncentivadorCultural = TnfseSimNao::snNao;
  TDadosServico& s = n.Servico;
  s.Valores.ValorServicos = 900 + numero;
  s.Valores.Aliquota = 4;
  s.Valores.IssRetido = TnfseSituacaoTributaria::stNormal;
  s.ItemListaServico = "01.07";
  // The text holds the characters that break a careless request: "&", "<" and ">" need escaping,
  // and "]]>" would end a CDATA section early. It must come back whole in both request styles.
  s.Discriminacao = "Projeto A&B <fase 1> ]]> fim";
  // The same city code is needed twice, as text here and as a number in MunicipioIncidencia.
  s.CodigoMunicipio = "4205407";
  s.MunicipioIncidencia = 4205407;
  n.Prestador.IdentificacaoPrestador.CpfCnpj = orvane::testdfe::testCertificates().issuerCnpj;
  n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = "12345";
  TDadosTomador& t = n.Tomador;
  t.IdentificacaoTomador.CpfCnpj = "11444777000161";
  t.RazaoSocial = "Tomador SigCorp " + std::to_string(numero);
  t.Endereco.Endereco = "Rua D";
  t.Endereco.Numero = "40";
  t.Endereco.Bairro = "Centro";
  t.Endereco.CodigoMunicipio = "4205407";
  t.Endereco.UF = "SC";
  t.Endereco.CEP = "88000000";
  t.Endereco.CodigoPais = 1058;
}

// Joins the errors as one "code description" line each, so one comparison checks their number,
// order and wording. An answer without errors gives an empty text.
std::string errosSigCorp(const TNFSeWebserviceResponse& r) {
  std::string s;
  for (std::size_t i = 0; i < r.Erros.Count(); ++i) s += r.Erros[i].Codigo + " " + r.Erros[i].Descricao + "\n";
  return s;
}

// Lists what the service itself objected to, one reason per line. It is printed beside a failed
// expectation, because the component's own error may not say why the service refused.
std::string recusasSigCorp(const tk::ServicoSigCorp& s) {
  std::string t;
  for (const std::string& r : s.recusas()) t += r + "\n";
  return t;
}

// 43 fours and a one make 44 digits, the same length as the unknown key of 44 nines used further
// on, so those two cases differ only in the key's value.
const std::string kChaveSigCorp = std::string(43, '4') + "1";

}  // namespace

// Runs the whole path once per style: issue one RPS, compare the stored note with it, then cancel
// that note. The second step uses the number and verification code that the first one produced.
TEST(NfseSigCorp, EachRequestStyleIssuesAndCancelsAndTheNFSeIsTheOneBuiltFromTheRps) {
  struct Caso {
    const char* versao;
    bool sub1;
    const char* classe;
    const char* inicioCorpo;
  };
  // "SubVersao" is read as a number: "01" is 1.
  const Caso casos[] = {
      {"2.04", false, "TZAZiNFSeProviderSigCorp204", "<ws:RecepcionarLoteRpsSincrono><xml><![CDATA[<EnviarLoteRpsSincronoEnvio"},
      {"2.03", true, "TZAZiNFSeProviderSigCorp203", "<ws:RecepcionarLoteRpsSincronoRequest><nfseCabecMsg>&lt;"},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.versao);
    // Each version has its own folder. The "01" reaches the city file only in the 2.03 case,
    // because the 2.04 case has sub1 false.
    auto a = ambienteSigCorp(std::string("sigcorp-") + k.versao, k.versao, k.sub1, {}, {}, "01");
    TZAZiNFSeX& comp = *a->comp;
    // A fatal check, since the next line dereferences the provider.
    ASSERT_NE(comp.Provider(), nullptr);
    EXPECT_EQ(comp.Provider()->NomeClasse(), k.classe);
    TNFSe& rps = comp.NotasFiscais.New().NFSe();
    rpsSigCorp(rps, 71);
    // A site without code, by its address; the tax-reform group.
    rps.ConstrucaoCivil.Endereco.Endereco = "Av. da Obra";
    rps.ConstrucaoCivil.Endereco.Numero = "100";
    rps.ConstrucaoCivil.Endereco.Bairro = "Industrial";
    rps.ConstrucaoCivil.Endereco.CEP = "88010000";
    rps.IBSCBS.valores.trib.gIBSCBS.CST = TCSTIBSCBS::cst000;
    rps.IBSCBS.valores.trib.gIBSCBS.cClassTrib = "000001";
    // The batch is number 5 and holds the single RPS 71. The synchronous mode brings the NFS-e in
    // the same answer, so no later query is needed to confirm the note.
    comp.Emitir("5", TmodoEnvio::meLoteSincrono, false);
    ASSERT_EQ(errosSigCorp(comp.WebService.Emite), "") << recusasSigCorp(*a->servico);
    const auto c = a->servico->chamadas();
    ASSERT_EQ(c.size(), 1u);
    // The opening of the body tells the styles apart: 2.04 has raw XML right after the CDATA mark,
    // while 2.03 has its header first, already escaped as "&lt;".
    EXPECT_NE(c[0].body.find(k.inicioCorpo), std::string::npos) << c[0].body;
    // The header element belongs to the escaped style alone, so its presence must equal sub1.
    EXPECT_EQ(c[0].body.find("nfseCabecMsg") != std::string::npos, k.sub1);
    ASSERT_EQ(comp.NotasFiscais.Count(), 1u);
    // This reference is used again after the cancellation to see the note's new status, so nothing
    // in between may clear the list.
    TNotaFiscal& n = comp.NotasFiscais[0];
    EXPECT_TRUE(n.Confirmada);
    EXPECT_EQ(n.NFSe().Numero, "1");
    EXPECT_EQ(n.NFSe().CodigoVerificacao, "SC1");
    EXPECT_EQ(n.NFSe().IdentificacaoRps.Numero, "71");
    EXPECT_EQ(n.NFSe().IdentificacaoRps.Serie, "D");
    EXPECT_EQ(n.NFSe().Tomador.RazaoSocial, "Tomador SigCorp 71");
    EXPECT_DOUBLE_EQ(n.NFSe().Servico.Valores.ValorServicos, 971);
    // Looks for the part with the special characters rather than comparing the whole text. A lost
    // or doubly escaped "&" or "]]>" would make it fail.
    EXPECT_NE(n.NFSe().Servico.Discriminacao.find("A&B <fase 1> ]]> fim"), std::string::npos)
        << n.NFSe().Servico.Discriminacao;
    if (std::string(k.versao) == "2.04") {
      // Written as the layout has them and read back from the NFS-e the service returned.
      const std::string& rpsXml = n.XmlRps;
      // The address of the building site must sit in Obra, under EnderecoObra, and the next check
      // makes sure the ConstrucaoCivil element is not written.
      EXPECT_NE(rpsXml.find("<Obra><EnderecoObra><Logradouro>Av. da Obra</Logradouro><Numero>100</Numero>"),
                std::string::npos) << rpsXml;
      EXPECT_EQ(rpsXml.find("<ConstrucaoCivil>"), std::string::npos);
      // The closing tags next to each other prove that the tax-reform group is the last child of
      // its parent.
      EXPECT_NE(rpsXml.find("</IBSCBS></InfDeclaracaoPrestacaoServico>"), std::string::npos) << rpsXml;
      // Read back by the family's reader from the NFS-e stored, into a note of its own.
      TNotaFiscal lida(comp);
      // Reading into a fresh note matters, because the issued note still holds the values set
      // above and would pass even if the reader skipped them.
      ASSERT_TRUE(lida.LerXML(n.XmlNfse));
      EXPECT_EQ(lida.NFSe().ConstrucaoCivil.Endereco.Endereco, "Av. da Obra");
      EXPECT_EQ(lida.NFSe().ConstrucaoCivil.Endereco.Numero, "100");
      EXPECT_EQ(lida.NFSe().ConstrucaoCivil.Endereco.CEP, "88010000");
      EXPECT_EQ(lida.NFSe().IBSCBS.valores.trib.gIBSCBS.CST, TCSTIBSCBS::cst000);
      EXPECT_EQ(lida.NFSe().IBSCBS.valores.trib.gIBSCBS.cClassTrib, "000001");
    }

    TInfCancelamento inf;
    inf.NumeroNFSe = "1";
    inf.CodCancelamento = "1";
    inf.CodVerificacao = "SC1";
    inf.MotCancelamento = "Erro na emissao";
    // 2.03 confirms inside "Cancelamento", dated day first where the city says so.
    const bool v203 = std::string(k.versao) == "2.03";
    if (v203) {
      // The service's date and the component's FormatoData must change together. SubVersao is
      // given again beside it, parted by "|", so that the cancellation keeps the request style
      // used for the emission.
      a->servico->dataCancelamento203 = "16/03/2024 09:00:00";
      comp.Provider()->ConfigGeral().Params.SetAsString("SubVersao:1|FormatoData:CancDDMMAAAA");
    }
    comp.CancelarNFSe(inf);
    ASSERT_EQ(errosSigCorp(comp.WebService.CancelaNFSe), "") << recusasSigCorp(*a->servico);
    EXPECT_EQ(comp.WebService.CancelaNFSe.RetCancelamento.Sucesso, "Sim");
    // Both versions must give the same instant. In the 2.03 case 16/03/2024 can only be read day
    // first, as there is no month 16.
    EXPECT_EQ(comp.WebService.CancelaNFSe.RetCancelamento.DataHora, DateTime::fromCivil(2024, 3, 16, 9, 0, 0));
    EXPECT_EQ(comp.WebService.CancelaNFSe.RetCancelamento.Pedido.CodigoCancelamento, "1");
    EXPECT_EQ(n.NFSe().SituacaoNfse, TStatusNFSe::snCancelado);
    // Covers the emission and the cancellation together: an accepted answer is not enough if the
    // service noted an objection on the way.
    EXPECT_EQ(recusasSigCorp(*a->servico), "");
  }
}

// A 2.03 cancellation answer without its confirmation, or in the layout's shape, is no
// cancellation.
TEST(NfseSigCorp, The203CancellationAnswerWithoutItsConfirmationIsNoCancellation) {
  // No note is issued here. The answers come from the text put in cancelamentoForaDoLeiaute, so
  // the test is about how the component reads them.
  auto a = ambienteSigCorp("sigcorp-canc203", "2.03", true);
  TZAZiNFSeX& comp = *a->comp;
  struct Caso {
    const char* resposta;
    const char* erro;
  };
  // The first answer has its confirmation directly under NfseCancelamento, without the
  // Cancelamento level that 2.03 uses; the second has that level but empty. Both give X204. The
  // third lacks NfseCancelamento altogether and gives X210.
  const Caso casos[] = {
      {"<RetCancelamento><NfseCancelamento><Confirmacao><DataHora>2024-03-16T09:00:00</DataHora></Confirmacao>"
       "</NfseCancelamento></RetCancelamento>",
       "X204 Confirmação do Cancelamento não encontrada.\n"},
      {"<RetCancelamento><NfseCancelamento><Cancelamento/></NfseCancelamento></RetCancelamento>",
       "X204 Confirmação do Cancelamento não encontrada.\n"},
      {"<RetCancelamento/>", "X210 Nfse do Cancelamento não encontrada.\n"},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.resposta);
    a->servico->cancelamentoForaDoLeiaute = k.resposta;
    TInfCancelamento inf;
    inf.NumeroNFSe = "1";
    inf.CodCancelamento = "1";
    inf.CodVerificacao = "SC1";
    inf.MotCancelamento = "Erro na emissao";
    comp.CancelarNFSe(inf);
    // One component serves the cases in turn, so the exact text also shows that errors of the
    // previous round do not pile up in the answer.
    EXPECT_EQ(errosSigCorp(comp.WebService.CancelaNFSe), k.erro);
    EXPECT_NE(comp.WebService.CancelaNFSe.RetCancelamento.Sucesso, "Sim");
  }
  // A confirmation or its date given twice refuses the answer naming it; neither copy
  // cancels the note.
  const std::string data = "<DataHoraCancelamento>2024-03-16T09:00:00</DataHoraCancelamento>";
  // The date itself is valid and the groups sit where 2.03 wants them, so the repetition is the
  // only reason for a refusal. The first entry repeats the whole confirmation, the second only the
  // date inside it.
  const std::pair<std::string, const char*> dobrados[] = {
      {"<Confirmacao>" + data + "</Confirmacao><Confirmacao>" + data + "</Confirmacao>", "Confirmacao"},
      {"<Confirmacao>" + data + data + "</Confirmacao>", "DataHoraCancelamento"},
  };
  for (const auto& [corpo, tag] : dobrados) {
    SCOPED_TRACE(tag);
    const std::string resposta =
        "<RetCancelamento><NfseCancelamento><Cancelamento>" + corpo + "</Cancelamento></NfseCancelamento></RetCancelamento>";
    a->servico->cancelamentoForaDoLeiaute = resposta;
    TInfCancelamento inf;
    inf.NumeroNFSe = "1";
    inf.CodCancelamento = "1";
    inf.CodVerificacao = "SC1";
    inf.MotCancelamento = "Erro na emissao";
    comp.CancelarNFSe(inf);
    // The message must name the repeated element, for example "A tag Confirmacao", and not just
    // report a general failure.
    EXPECT_NE(errosSigCorp(comp.WebService.CancelaNFSe).find(std::string("A tag ") + tag), std::string::npos)
        << errosSigCorp(comp.WebService.CancelaNFSe);
    EXPECT_NE(comp.WebService.CancelaNFSe.RetCancelamento.Sucesso, "Sim");
    EXPECT_FALSE(comp.WebService.CancelaNFSe.Sucesso);
  }
}

// Works on the reader alone: the notes are read from a text, without any request to the service.
TEST(NfseSigCorp, The203ReaderTakesItsDatesInTheCitysOrder) {
  struct Caso {
    const char* params;
    int mes, dia;
  };
  // 05/03/2024: 5 March day first, 3 May month first; month first wins when both are set.
  const Caso casos[] = {{"FormatoData:NFSeDDMMAAAA", 3, 5},
                        {"FormatoData:NFSeMMDDAAAA", 5, 3},
                        {"FormatoData:NFSeDDMMAAAA,NFSeMMDDAAAA", 5, 3}};
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.params);
    // A new component per case keeps the date order of one case from reaching the next.
    auto a = ambienteSigCorp("sigcorp-datas", "2.03", false);
    // The city file has no Params line here because sub1 is false, so the date order under test
    // comes only from this call.
    a->comp->Provider()->ConfigGeral().Params.SetAsString(k.params);
    TNotaFiscal n(*a->comp);
    ASSERT_TRUE(n.LerXML("<CompNfse xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><Nfse versao=\"2.03\"><InfNfse>"
                         "<Numero>9</Numero><CodigoVerificacao>X</CodigoVerificacao><DataEmissao>05/03/2024</DataEmissao>"
                         "</InfNfse></Nfse></CompNfse>"));
    // The year is 2024 in either order, so only the month and the day tell which order was used.
    const auto c = n.NFSe().DataEmissao.civil();
    EXPECT_EQ(c.year, 2024);
    EXPECT_EQ(c.month, k.mes);
    EXPECT_EQ(c.day, k.dia);
  }
  // A date that is no date in that order refuses the document, naming the element.
  for (const char* data : {"31/02/2024", "05/13", "05/03/2024 25:00:00"}) {
    SCOPED_TRACE(data);
    auto a = ambienteSigCorp("sigcorp-datas", "2.03", false);
    a->comp->Provider()->ConfigGeral().Params.SetAsString("FormatoData:NFSeDDMMAAAA");
    TNotaFiscal n(*a->comp);
    try {
      n.LerXML(std::string("<CompNfse xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><Nfse versao=\"2.03\"><InfNfse>"
                           "<Numero>9</Numero><DataEmissao>") +
               data + "</DataEmissao></InfNfse></Nfse></CompNfse>");
      // Reached only when the reader accepts the bad date. It records the failure without
      // throwing, so the handler below cannot hide it.
      ADD_FAILURE();
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find("DataEmissao"), std::string::npos) << e.what();
    }
  }
}

// 2.03 writes a batch's receipt date month first; a year-first date says its own order,
// and one that is no date in that order refuses the answer naming it.
TEST(NfseSigCorp, The203ReceiptDateIsReadMonthFirst) {
  // 03/25/2024 is a date only month first; 25/03/2024 only day first. The NFS-e read
  // after it dates the answer, so what shows is whether the receipt date was taken.
  struct Caso {
    const char* texto;
    bool lida;
  };
  // Month first, 25/03/2024 would need a month 25, so it must be refused and not quietly read day
  // first. The second text starts with the year and is accepted without any setting.
  const Caso casos[] = {{"03/25/2024 10:20:30", true}, {"2024-03-25T10:20:30", true}, {"25/03/2024", false}};
  // The cases send the RPS numbers 91, 92 and 93, so none repeats an earlier one.
  int rps = 91;
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.texto);
    auto a = ambienteSigCorp("sigcorp-recebimento", "2.03", true);
    TZAZiNFSeX& comp = *a->comp;
    // Set before Emitir, because the service puts this text into its answer to the batch.
    a->servico->dataRecebimento = k.texto;
    rpsSigCorp(comp.NotasFiscais.New().NFSe(), rps++);
    comp.Emitir("9", TmodoEnvio::meLoteSincrono, false);
    const TNFSeEmiteResponse& e = comp.WebService.Emite;
    if (k.lida) {
      EXPECT_EQ(errosSigCorp(e), "") << recusasSigCorp(*a->servico);
      EXPECT_TRUE(e.Sucesso);
    } else {
      EXPECT_FALSE(e.Sucesso);
      // The error must name the element of the bad date, so a refusal for some other reason does
      // not pass.
      EXPECT_NE(errosSigCorp(e).find("DataRecebimento"), std::string::npos) << errosSigCorp(e);
    }
  }
}

// A 2.03 NFS-e's cancellation date is its "DataHoraCancelamento", year first unless the
// city names another order.
TEST(NfseSigCorp, The203ReaderTakesTheCancellationDateInTheCitysOrder) {
  struct Caso {
    const char* params;
    const char* texto;
  };
  // The three texts are the same instant, 16 March 2024 at 9:00. As 16 cannot be a month, swapping
  // day and month would give no date at all instead of a wrong one.
  const Caso casos[] = {{"", "2024/03/16 09:00:00"},
                        {"FormatoData:CancDDMMAAAA", "16/03/2024 09:00:00"},
                        {"FormatoData:CancMMDDAAAA", "03/16/2024 09:00:00"}};
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.params);
    auto a = ambienteSigCorp("sigcorp-datacanc", "2.03", false);
    a->comp->Provider()->ConfigGeral().Params.SetAsString(k.params);
    TNotaFiscal n(*a->comp);
    // The cancellation group stands beside Nfse and not inside it, and its date lies within
    // InfConfirmacaoCancelamento.
    ASSERT_TRUE(n.LerXML(std::string("<CompNfse xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><Nfse versao=\"2.03\"><InfNfse>"
                                     "<Numero>9</Numero><CodigoVerificacao>X</CodigoVerificacao></InfNfse></Nfse>"
                                     "<NfseCancelamento><Confirmacao><InfConfirmacaoCancelamento><Sucesso>true</Sucesso>"
                                     "<DataHoraCancelamento>") +
                         k.texto + "</DataHoraCancelamento></InfConfirmacaoCancelamento></Confirmacao></NfseCancelamento>"
                                   "</CompNfse>"));
    EXPECT_EQ(n.NFSe().NfseCancelamento.DataHora, DateTime::fromCivil(2024, 3, 16, 9, 0, 0));
    // The status is not written anywhere in the text: the reader derives it from the confirmed
    // cancellation.
    EXPECT_EQ(n.NFSe().SituacaoNfse, TStatusNFSe::snCancelado);
  }
}

// First the good download, then the search for the PDF's header, then the failures, which must
// leave neither a success nor a file behind.
TEST(NfseSigCorp, TheDanfseIsFetchedByKeyAndSavedOnlyWhenItIsAPdf) {
  auto a = ambienteSigCorp("sigcorp-danfse", "2.04", false);
  TZAZiNFSeX& comp = *a->comp;
  rpsSigCorp(comp.NotasFiscais.New().NFSe(), 81);
  comp.Emitir("6", TmodoEnvio::meLoteSincrono, false);
  ASSERT_EQ(errosSigCorp(comp.WebService.Emite), "") << recusasSigCorp(*a->servico);

  comp.ObterDANFSE(kChaveSigCorp);
  // This is a reference to the component's own answer, so after the next ObterDANFSE it shows the
  // new result.
  const TNFSeObterDANFSEResponse& d = comp.WebService.ObterDANFSE;
  ASSERT_EQ(errosSigCorp(d), "") << recusasSigCorp(*a->servico);
  EXPECT_TRUE(d.Sucesso);
  // Copied, so it keeps this call even when more calls are recorded.
  const auto ultima = a->servico->chamadas().back();
  EXPECT_EQ(ultima.method, "GET");
  EXPECT_EQ(ultima.target, "/sigcorp/ws/danfse/" + kChaveSigCorp);
  EXPECT_EQ(std::filesystem::path(d.PathNome).filename().string(), kChaveSigCorp + "-nfse.pdf");
  {
    std::ifstream i(d.PathNome, std::ios::binary);
    // The stream iterators take the bytes as they are, blanks included. The extra parentheses keep
    // the line from being read as a function declaration.
    const std::string pdf((std::istreambuf_iterator<char>(i)), std::istreambuf_iterator<char>());
    // Searching backwards from position 0 can match only at the very start, so 0 means the file
    // begins with the header.
    EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
  }
  // A PDF after a byte-order mark and blanks is the PDF, saved from its header; text that
  // only holds the header further on is none.
  a->servico->antesDoPdf = "\xEF\xBB\xBF \r\n";
  comp.ObterDANFSE(kChaveSigCorp);
  ASSERT_EQ(errosSigCorp(d), "");
  EXPECT_TRUE(d.Sucesso);
  {
    std::ifstream i(d.PathNome, std::ios::binary);
    const std::string pdf((std::istreambuf_iterator<char>(i)), std::istreambuf_iterator<char>());
    // The service put six bytes before the header: three of the byte-order mark, a space, a
    // carriage return and a line feed. None of them may reach the file.
    EXPECT_EQ(pdf.rfind("%PDF-1.4\n", 0), 0u);
  }
  a->servico->antesDoPdf.clear();
  // Accepted forms: the header at once, after a byte-order mark, and after blanks, tabs and line
  // ends. What is returned starts at the header.
  for (const char* t : {"%PDF-1.4", "\xEF\xBB\xBF%PDF-", " \t\r\n%PDF-1.7"})
    EXPECT_EQ(TZAZiNFSeXProvider::PdfDaResposta(t).substr(0, 5), "%PDF-") << t;
  // Refused forms: nothing, the header inside a JSON text, a letter before it, a header without
  // its dash, and a byte-order mark cut to two of its three bytes.
  for (const char* t : {"", "{\"x\":\"%PDF-\"}", "x%PDF-", "%PDF", "\xEF\xBB%PDF-"})
    EXPECT_TRUE(TZAZiNFSeXProvider::PdfDaResposta(t).empty()) << t;

  // Where the PDF of the key was saved: no failure below may leave a file there.
  const std::filesystem::path salvo = d.PathNome;
  struct Caso {
    const char* nome;
    std::string chave;
    std::string erroDoServico;
    const char* erros;
    bool enviado;
  };
  // The first three cases reach the service and differ in what it answers. The last two are
  // stopped by the component: "12/../34" would change the path of the GET, and an empty key names
  // no document.
  const Caso casos[] = {
      {"chave desconhecida (404)", std::string(44, '9'), "",
       "X214 Não foi retornado nenhum DANFSE, chave/ambiente pode estar errado.\n", true},
      {"duas mensagens em minúsculas", kChaveSigCorp,
       R"({"erros":[{"codigo":"E1","descricao":"Nota em processamento"},{"codigo":"E2","descricao":"Tente depois"}]})",
       "E1 Nota em processamento\nE2 Tente depois\n", true},
      {"JSON sem erros não é DANFSE", kChaveSigCorp, R"({"status":"ok"})",
       "X214 Não foi retornado nenhum DANFSE, chave/ambiente pode estar errado.\n", true},
      {"chave com outros caracteres", "12/../34", "", "X118 Chave da NFSe inválida: 12/../34\n", false},
      {"sem chave", "", "", "X118 Chave da NFSe não informada.\n", false},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    // Taken before the call, so the difference afterwards shows whether a request went out, which
    // the error text alone cannot prove.
    const std::size_t antes = a->servico->chamadas().size();
    a->servico->erroDanfse = k.erroDoServico;
    // Removes what an earlier call saved, so a file found later can only come from this one.
    // Removing a file that is not there is no error.
    std::filesystem::remove(salvo);
    comp.ObterDANFSE(k.chave);
    EXPECT_EQ(errosSigCorp(comp.WebService.ObterDANFSE), k.erros);
    EXPECT_FALSE(comp.WebService.ObterDANFSE.Sucesso);
    EXPECT_EQ(a->servico->chamadas().size(), antes + (k.enviado ? 1 : 0));
    EXPECT_FALSE(std::filesystem::exists(salvo));
    // Covers a file under another name: the unknown key would not be saved as salvo, so the
    // answer's own path is checked too.
    EXPECT_TRUE(comp.WebService.ObterDANFSE.PathNome.empty() ||
                !std::filesystem::exists(comp.WebService.ObterDANFSE.PathNome));
  }
}

// 2.04 writes its own service group: the retention flags after IssRetido, Discriminacao
// and CodigoMunicipio after the NBS code, the NBS code again as "cNBS" last; and reads it
// back so.
TEST(NfseSigCorp, The204ServiceGroupIsWrittenInItsOwnOrderAndReadBack) {
  auto a = ambienteSigCorp("sigcorp-servico", "2.04", false);
  TNotaFiscal& nota = a->comp->NotasFiscais.New();
  rpsSigCorp(nota.NFSe(), 33);
  TDadosServico& s = nota.NFSe().Servico;
  // PIS and CSLL are set to "no" and COFINS is left as the note was created, so both values of the
  // flag occur in one document.
  s.Valores.RetidoPis = TnfseSimNao::snNao;
  s.Valores.RetidoCsll = TnfseSimNao::snNao;
  // One value feeds two elements: CodigoNbs in the middle of the group and cNBS at its end.
  s.CodigoNBS = "115011000";
  s.CodigoTributacaoMunicipio = "0107";
  // The settings' line break (";") goes as the family's "|".
  s.Discriminacao = "Linha 1;Linha 2";
  // Only builds the text of the RPS; nothing is sent to the service in this test.
  const std::string xml = nota.GerarXML();
  orvane::platform::dfe::XmlDocument d = orvane::platform::dfe::XmlDocument::parseUntrusted(xml);
  orvane::platform::dfe::XmlElement servico = tk::sigcorpservico::scBusca(d.root(), "Servico");
  ASSERT_TRUE(servico) << xml;
  // The child names are joined with a blank after each, so one comparison finds a missing, an
  // extra or a misplaced element.
  std::string ordem;
  for (auto c = servico.firstChild(); c; c = c.nextSibling()) ordem += tk::sigcorpservico::scLocal(c.name()) + " ";
  EXPECT_EQ(ordem,
            "Valores IssRetido PisRetido CofinsRetido CsllRetido ResponsavelRetencao ItemListaServico "
            "CodigoTributacaoMunicipio CodigoNbs "
            "Discriminacao CodigoMunicipio ExigibilidadeISS MunicipioIncidencia cNBS ");
  // In this layout 2 stands for "no" and 1 for "yes", so PIS gives 2 and the untouched COFINS
  // gives 1.
  EXPECT_EQ(tk::sigcorpservico::scTexto(servico, "PisRetido"), "2");
  EXPECT_EQ(tk::sigcorpservico::scTexto(servico, "CofinsRetido"), "1");
  EXPECT_EQ(tk::sigcorpservico::scTexto(servico, "Discriminacao"), "Linha 1|Linha 2");
  EXPECT_EQ(tk::sigcorpservico::scTexto(servico, "cNBS"), "115011000");

  TNotaFiscal lida(*a->comp);
  ASSERT_TRUE(lida.LerXML(xml));
  const TDadosServico& l = lida.NFSe().Servico;
  EXPECT_EQ(l.Valores.RetidoPis, TnfseSimNao::snNao);
  EXPECT_EQ(l.Valores.RetidoCofins, TnfseSimNao::snSim);
  // The text has three forms: ";" in the note given, "|" in the XML, and a line break once read
  // back.
  EXPECT_EQ(l.Discriminacao, "Linha 1\r\nLinha 2");
  EXPECT_EQ(l.CodigoNBS, "115011000");
  EXPECT_EQ(l.CodigoTributacaoMunicipio, "0107");
  EXPECT_EQ(l.MunicipioIncidencia, 4205407);
}

// The 2.04 reader recomputes the values: a retained ISS moves into ValorIssRetido, the
// federal retentions are summed, a net value of zero or above the amounts is replaced
// by the computed one (a lower one is kept), and the total; the key is the one beside
// InfNfse, and without it the note has none (never the NFS-e's Id).
TEST(NfseSigCorp, The204ReaderRecomputesTheValuesAndTakesTheKeyBesideInfNfse) {
  // The text fields are put into the XML; the numbers, whose names end in an underscore where they
  // would clash, and chaveLida are what the reader must give.
  struct Caso {
    const char* nome;
    const char* issRetido;
    const char* liquido;
    const char* chave;
    double iss, issRetido_, liquido_;
    const char* chaveLida;
  };
  // The services are worth 1000, the discount is 10 and the federal retentions are 10 + 30 + 20 =
  // 60. With 50 of ISS retained the net is 1000 - 10 - 60 - 50 = 880; without it, 930. So 0
  // becomes 880, 990 is above 930 and becomes 930, and 900 is below it and stays.
  const Caso casos[] = {
      {"retido, líquido zero", "1", "0", "<ChaveAcesso>44444444444444444444444444444444444444444449</ChaveAcesso>", 0, 50,
       880, "44444444444444444444444444444444444444444449"},
      {"normal, líquido acima", "2", "990", "", 50, 0, 930, ""},
      {"normal, líquido abaixo", "2", "900", "", 50, 0, 900, ""},
  };
  auto a = ambienteSigCorp("sigcorp-leitura", "2.04", false);
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    TNotaFiscal n(*a->comp);
    // InfNfse has an Id in every case, so the two cases without ChaveAcesso show that the key is
    // not borrowed from it.
    ASSERT_TRUE(n.LerXML(std::string("<CompNfse xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><Nfse versao=\"2.04\">"
                                     "<InfNfse Id=\"nfse9\"><Numero>9</Numero><CodigoVerificacao>X</CodigoVerificacao>"
                                     "<ValoresNfse><ValorLiquidoNfse>") +
                         k.liquido +
                         "</ValorLiquidoNfse></ValoresNfse><DeclaracaoPrestacaoServico><InfDeclaracaoPrestacaoServico>"
                         "<Servico><Valores><ValorServicos>1000.00</ValorServicos><ValorPis>10.00</ValorPis>"
                         "<ValorCofins>30.00</ValorCofins><ValorIr>20.00</ValorIr><ValorIss>50.00</ValorIss>"
                         "<Aliquota>5.00</Aliquota><DescontoIncondicionado>10.00</DescontoIncondicionado></Valores>"
                         "<IssRetido>" + k.issRetido + "</IssRetido><ItemListaServico>01.07</ItemListaServico>"
                         "<Discriminacao>A|B</Discriminacao><CodigoMunicipio>4205407</CodigoMunicipio>"
                         "<ExigibilidadeISS>1</ExigibilidadeISS></Servico></InfDeclaracaoPrestacaoServico>"
                         "</DeclaracaoPrestacaoServico></InfNfse>" + k.chave + "</Nfse></CompNfse>"));
    const TValores& v = n.NFSe().Servico.Valores;
    // A retained ISS is moved, not copied: with IssRetido 1 the 50 leaves ValorIss at 0, and with
    // 2 it stays there and ValorIssRetido is 0.
    EXPECT_DOUBLE_EQ(v.ValorIss, k.iss);
    EXPECT_DOUBLE_EQ(v.ValorIssRetido, k.issRetido_);
    EXPECT_DOUBLE_EQ(v.RetencoesFederais, 60);
    EXPECT_DOUBLE_EQ(v.ValorLiquidoNfse, k.liquido_);
    // The total takes off only the discount, 1000 - 10 = 990, so it is the same whether or not the
    // ISS is retained.
    EXPECT_DOUBLE_EQ(v.ValorTotalNotaFiscal, 990);
    EXPECT_EQ(n.NFSe().Servico.Discriminacao, "A\r\nB");
    EXPECT_EQ(n.NFSe().ChaveAcesso, k.chaveLida);
  }
  // The values are worked in money: PIS 0,10 and COFINS 0,20 are 0,30 withheld, 0,60 less
  // those and a discount of 0,10 is 0,20, so the net value the city wrote stands.
  TNotaFiscal n(*a->comp);
  ASSERT_TRUE(n.LerXML("<CompNfse xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><Nfse versao=\"2.04\"><InfNfse Id=\"nfse10\">"
                       "<Numero>10</Numero><ValoresNfse><ValorLiquidoNfse>0.20</ValorLiquidoNfse></ValoresNfse>"
                       "<DeclaracaoPrestacaoServico><InfDeclaracaoPrestacaoServico><Servico><Valores>"
                       "<ValorServicos>0.60</ValorServicos><ValorPis>0.10</ValorPis><ValorCofins>0.20</ValorCofins>"
                       "<DescontoIncondicionado>0.10</DescontoIncondicionado></Valores><IssRetido>2</IssRetido>"
                       "<ItemListaServico>01.07</ItemListaServico><CodigoMunicipio>4205407</CodigoMunicipio>"
                       "<ExigibilidadeISS>1</ExigibilidadeISS></Servico></InfDeclaracaoPrestacaoServico>"
                       "</DeclaracaoPrestacaoServico></InfNfse></Nfse></CompNfse>"));
  const TValores& v = n.NFSe().Servico.Valores;
  // Compared exactly on purpose. In binary floating point 0.1 + 0.2 is slightly more than 0.3,
  // which the tolerant comparison used above would let pass.
  EXPECT_EQ(v.RetencoesFederais, 0.3);
  // Without rounding to cents the computed net would come out slightly below 0.2, and the written
  // 0.20 would then count as above it and be replaced.
  EXPECT_EQ(v.ValorLiquidoNfse, 0.2);
  EXPECT_EQ(v.ValorTotalNotaFiscal, 0.5);
}

// A code of the 2.04 service group that the layout does not know refuses the NFS-e,
// naming the element; it is never read as the table's first value.
TEST(NfseSigCorp, The204ReaderRefusesACodeItDoesNotKnow) {
  auto a = ambienteSigCorp("sigcorp-codigos", "2.04", false);
  // Each entry is a piece of XML and the place the error must name. The codes before the last one
  // are valid, so only the last can cause the refusal. The final entry closes the Servico group
  // and opens a second one, which the text around it then completes.
  const std::pair<const char*, const char*> casos[] = {
      {"<IssRetido>7</IssRetido>", "IssRetido"},
      {"<IssRetido>2</IssRetido><PisRetido>5</PisRetido>", "PisRetido"},
      {"<IssRetido>2</IssRetido><CofinsRetido>S</CofinsRetido>", "CofinsRetido"},
      {"<IssRetido>1</IssRetido><ResponsavelRetencao>9</ResponsavelRetencao>", "ResponsavelRetencao"},
      {"<IssRetido>2</IssRetido><ExigibilidadeISS>9</ExigibilidadeISS>", "ExigibilidadeISS"},
      // A service group given twice: neither copy is the note's.
      {"<IssRetido>2</IssRetido></Servico><Servico><IssRetido>1</IssRetido>", "O grupo Servico"},
  };
  for (const auto& [codigos, lugar] : casos) {
    SCOPED_TRACE(codigos);
    TNotaFiscal n(*a->comp);
    // Stays empty when the reader accepts the document, and then the search for the element's name
    // fails the test.
    std::string erro;
    try {
      n.LerXML(std::string("<CompNfse xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><Nfse versao=\"2.04\">"
                           "<InfNfse Id=\"nfse9\"><Numero>9</Numero><CodigoVerificacao>X</CodigoVerificacao>"
                           "<DeclaracaoPrestacaoServico><InfDeclaracaoPrestacaoServico><Servico><Valores>"
                           "<ValorServicos>1000.00</ValorServicos></Valores>") +
               codigos +
               "<ItemListaServico>01.07</ItemListaServico><Discriminacao>A</Discriminacao>"
               "<CodigoMunicipio>4205407</CodigoMunicipio></Servico></InfDeclaracaoPrestacaoServico>"
               "</DeclaracaoPrestacaoServico></InfNfse></Nfse></CompNfse>");
    } catch (const std::exception& e) {
      erro = e.what();
    }
    EXPECT_NE(erro.find(lugar), std::string::npos) << erro;
  }
  // So too the access key given twice: a DANFSE asked by either could be another note's.
  TNotaFiscal n(*a->comp);
  // The two copies are identical, so it is the repetition that is refused and not a disagreement
  // between them.
  const std::string chave = "<ChaveAcesso>44444444444444444444444444444444444444444449</ChaveAcesso>";
  std::string erro;
  try {
    n.LerXML("<CompNfse xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><Nfse versao=\"2.04\"><InfNfse Id=\"nfse9\">"
             "<Numero>9</Numero></InfNfse>" + chave + chave + "</Nfse></CompNfse>");
  } catch (const std::exception& e) {
    erro = e.what();
  }
  EXPECT_NE(erro.find("ChaveAcesso"), std::string::npos) << erro;
  // The refused reading must not leave one of the keys behind in the note.
  EXPECT_EQ(n.NFSe().ChaveAcesso, "");
}

// The city takes an RPS once, with the manual's code; a body that is no XML is refused.
TEST(NfseSigCorp, TheSameRpsTwiceAndUnreadableBodiesAreRefused) {
  // This is version 2.03 without SubVersao, so the message goes as CDATA; the version alone does
  // not choose the request style.
  auto a = ambienteSigCorp("sigcorp-forjadas", "2.03", false);
  TZAZiNFSeX& comp = *a->comp;
  rpsSigCorp(comp.NotasFiscais.New().NFSe(), 81);
  comp.Emitir("8", TmodoEnvio::meAutomatico, false);
  ASSERT_EQ(errosSigCorp(comp.WebService.Emite), "");
  // Starts from the first request the service recorded, so an emission must have succeeded before.
  // The empty body must be answered with status 500 and a fault that says the XML document is
  // empty.
  tk::municipal::conferirForjados(a->servico->origem(), a->servico->pedidos().at(0),
                                  {{"corpo vazio", "", 500, "<faultstring>envelope ilegível: Documento XML vazio."}});
  // The list is emptied and the same RPS is sent in batch 9 instead of 8, so the refusal concerns
  // the RPS and not a repeated batch.
  comp.NotasFiscais.Clear();
  rpsSigCorp(comp.NotasFiscais.New().NFSe(), 81);
  comp.Emitir("9", TmodoEnvio::meAutomatico, false);
  // Only the code and the start of the message are compared; the rest of the description is free.
  EXPECT_EQ(errosSigCorp(comp.WebService.Emite).rfind("E10 RPS já informado", 0), 0u) << errosSigCorp(comp.WebService.Emite);
}

namespace {

// SigCorp on its ledger: the provider's CNPJ owns its notes; the ABRASF codes.
class SigCorpNoLivro : public orvane::testnfse::FamiliaNoLivro {
 public:
  // The flag is set before the body runs, because ambiente reads it to choose the version and the
  // folder. The empty paths mean a new ledger and the issuer's certificate.
  explicit SigCorpNoLivro(bool sub1) : sub1_(sub1) {
    nome = sub1 ? "SigCorp 2.03" : "SigCorp 2.04";
    codigos = tk::municipal::codigosAbrasf();
    a_ = ambiente({}, {});
  }
  std::unique_ptr<AmbienteSigCorp> ambiente(const std::filesystem::path& estado, const std::filesystem::path& pkcs12) {
    return ambienteSigCorp(std::string("livro-sigcorp-") + (sub1_ ? "203" : "204"), sub1_ ? "2.03" : "2.04", sub1_,
                           estado, pkcs12);
  }
  // Simulates a restart: the ledger's path is copied first, since it belongs to the service about
  // to be destroyed. The old surroundings end before the new ones open the same folder, and the
  // certificate is the issuer's again.
  void reiniciar() override {
    const std::filesystem::path estado = a_->servico->estado();
    a_.reset();
    a_ = ambiente(estado, {});
  }
  // For another company the surroundings are rebuilt on the same ledger with the other
  // certificate, while the RPS still names the first issuer. References into a_ may only be taken
  // after this exchange.
  orvane::testnfse::RespostaLivro emitir(const std::string& rps, bool outraEmpresa) override {
    if (outraEmpresa) {
      const std::filesystem::path estado = a_->servico->estado();
      a_.reset();
      a_ = ambiente(estado, orvane::testdfe::testCertificates().otherP12);
    }
    TZAZiNFSeX& comp = *a_->comp;
    comp.NotasFiscais.Clear();
    rpsSigCorp(comp.NotasFiscais.New().NFSe(), std::stoi(rps));
    // The counter is raised before use, so the first batch is 61. It lives in this class and not
    // in the surroundings, so a restart does not repeat a batch number.
    comp.Emitir(std::to_string(++lote_), TmodoEnvio::meLoteSincrono, false);
    orvane::testnfse::RespostaLivro r = orvane::testnfse::respostaDoLivro(comp.WebService.Emite);
    // Read before the restart below, which replaces the service and its list of refusals.
    r.detalhe += recusasSigCorp(*a_->servico);
    r.rps = rps;
    // The number and the code are filled only for a confirmed note, so a refused emission does not
    // pass on data that looks like an issued NFS-e.
    if (comp.NotasFiscais.Count() == 1 && comp.NotasFiscais[0].Confirmada) {
      r.nfse = comp.NotasFiscais[0].NFSe().Numero;
      r.codigoVerificacao = comp.NotasFiscais[0].NFSe().CodigoVerificacao;
    }
    // Puts the issuer's certificate back for the following steps. It ends the component that comp
    // refers to, so the answer must be complete by now.
    if (outraEmpresa) reiniciar();
    return r;
  }
  // Asks by the RPS and not by the NFS-e number. The list is emptied first, so the answer does not
  // rest on a note left by the emission.
  orvane::testnfse::RespostaLivro consultar(const orvane::testnfse::RespostaLivro& e) override {
    TZAZiNFSeX& comp = *a_->comp;
    comp.NotasFiscais.Clear();
    TNFSeConsultaNFSeporRpsResponse& q = comp.WebService.ConsultaNFSeporRps;
    // Request and answer share this object, so it is cleared before the question is filled in;
    // clearing it later would erase the question.
    q.Clear();
    q.NumeroRps = e.rps;
    // Must match the series that rpsSigCorp writes, or the service would be asked about another
    // RPS.
    q.SerieRps = "D";
    q.TipoRps = "1";
    comp.Provider()->ConsultaNFSeporRps();
    orvane::testnfse::RespostaLivro r = orvane::testnfse::respostaDoLivro(q);
    r.detalhe += recusasSigCorp(*a_->servico);
    r.nfse = q.NumeroNota;
    return r;
  }
  // Cancels whatever number and code the given answer carries, so the same method serves a first
  // cancellation, a second one and one of an unknown note.
  orvane::testnfse::RespostaLivro cancelar(const orvane::testnfse::RespostaLivro& e) override {
    TInfCancelamento inf;
    inf.NumeroNFSe = e.nfse;
    inf.CodCancelamento = "1";
    inf.CodVerificacao = e.codigoVerificacao;
    inf.MotCancelamento = "Erro na emissao";
    a_->comp->CancelarNFSe(inf);
    orvane::testnfse::RespostaLivro r = orvane::testnfse::respostaDoLivro(a_->comp->WebService.CancelaNFSe);
    r.detalhe += recusasSigCorp(*a_->servico);
    return r;
  }

 private:
  bool sub1_;
  std::unique_ptr<AmbienteSigCorp> a_;
  // Starts at 60 and only grows, so no two emissions of one object share a batch number.
  int lote_ = 60;
};

}  // namespace

// The ledger's cases (repeated RPS, query of one never sent, another company's
// certificate, a restart, second and unknown cancellation) in both request styles.
TEST(NfseSigCorp, TheServiceJudgesByItsLedger) {
  // Each style gets an object of its own with a new ledger, so the notes of one round are unknown
  // to the other.
  for (bool sub1 : {false, true}) {
    SigCorpNoLivro familia(sub1);
    orvane::testnfse::conferirLivro(familia);
  }
}
