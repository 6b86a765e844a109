/*
 * Checks the records that carry an NFS-e call and its answer: the state Clear brings them back to,
 * when a cancellation counts as made, and how request records are read from INI text or from an
 * INI file. One helper fills the fields the results share and another expects them empty, so a
 * result goes through fill, Clear and check. The INI test carries its records from one step to the
 * next: later checks rest on values read earlier, and a refused text must leave those values as
 * they were.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "dfe/nfse/core/respostas.h"
#include "tests/support/testkit.h"

using namespace orvane::dfe::nfse;
using orvane::core::DateTime;

namespace {

// The values differ from those esperarVazia expects, or a field that Clear skipped would go
// unnoticed. The event type given here is neither teCancelamento nor teNenhum, so the checks on
// tpEvento after the loop also see a real change.
void preencher(TNFSeWebserviceResponse& r) {
  r.Situacao = "4";
  r.Sucesso = true;
  r.NumeroNota = "10";
  r.Data = DateTime::fromCivil(2024, 1, 1);
  r.LinkVerificacao = "https://x";
  r.Status = 3;
  r.CodigoVerificacao = "ABC";
  r.NumNotaSubstituidora = "11";
  r.PathNome = "/tmp/a.xml";
  r.tpEvento = TtpEvento::teBloqueioPorOficio;
  r.nSeqEvento = 2;
  r.XmlEnvio() = "<envio/>";
  r.XmlRetorno() = "<retorno/>";
  r.Erros.New().Codigo = "E1";
  r.Alertas.New().Codigo = "A1";
  r.Resumos.New().NumeroNota = "10";
}

// tpEvento is left to the caller, because its cleared value is not the same in every result.
void esperarVazia(const TNFSeWebserviceResponse& r) {
  EXPECT_EQ(r.Situacao, "");
  EXPECT_FALSE(r.Sucesso);
  EXPECT_EQ(r.NumeroNota, "");
  EXPECT_TRUE(r.Data.isEmpty());
  EXPECT_EQ(r.LinkVerificacao, "");
  EXPECT_EQ(r.Status, 0);
  EXPECT_EQ(r.CodigoVerificacao, "");
  EXPECT_EQ(r.NumNotaSubstituidora, "");
  EXPECT_EQ(r.PathNome, "");
  EXPECT_EQ(r.nSeqEvento, 0);
  EXPECT_EQ(r.XmlEnvio(), "");
  EXPECT_EQ(r.ArquivoRetorno, "");
  // The counts are unsigned, so the sum is zero only when all three lists are empty.
  EXPECT_EQ(r.Erros.Count() + r.Alertas.Count() + r.Resumos.Count(), 0u);
}

}  // namespace

TEST(NfseRespostas, ClearEmptiesEveryResultOfTheCall) {
  TWebServices ws;
  // The list is written by hand: a result added to TWebServices is covered by this test only once
  // its address is added here.
  TNFSeWebserviceResponse* todas[] = {
      &ws.Gerar, &ws.Emite, &ws.ConsultaSituacao, &ws.ConsultaLoteRps, &ws.ConsultaNFSeporRps, &ws.ConsultaNFSe,
      &ws.ConsultaLinkNFSe, &ws.CancelaNFSe, &ws.SubstituiNFSe, &ws.GerarToken, &ws.EnviarEvento,
      &ws.ConsultarEvento, &ws.ConsultarDFe, &ws.ConsultarParam, &ws.ConsultarSeqRps, &ws.ObterDANFSE,
  };
  for (TNFSeWebserviceResponse* r : todas) {
    preencher(*r);
    r->Clear();
    esperarVazia(*r);
  }
  EXPECT_EQ(ws.Emite.tpEvento, TtpEvento::teCancelamento);
  EXPECT_EQ(ws.ConsultaSituacao.tpEvento, TtpEvento::teNenhum);
  EXPECT_EQ(ws.ConsultarEvento.tpEvento, TtpEvento::teNenhum);

  ws.Emite.ChaveNotaNacional = "NFS123";
  ws.Emite.CodigoVerificacao = "V";
  ws.Emite.MaxRps = 50;
  ws.Emite.Clear();
  EXPECT_EQ(ws.Emite.ChaveNotaNacional, "");
  EXPECT_EQ(ws.Emite.CodigoVerificacao, "");
  EXPECT_EQ(ws.Emite.MaxRps, 0);
  // ModoEnvio was not assigned above, so this pins the mode a cleared result holds, not the
  // undoing of a change.
  EXPECT_EQ(ws.Emite.ModoEnvio, TmodoEnvio::meLoteAssincrono);

  ws.ConsultarDFe.NSU = 7;
  ws.ConsultarDFe.Clear();
  // The cleared NSU is -1, not 0, so code that tests for zero does not recognise a cleared query.
  EXPECT_EQ(ws.ConsultarDFe.NSU, -1);
  ws.ConsultarParam.Parametros.push_back("x");
  ws.ConsultarParam.Clear();
  EXPECT_EQ(ws.ConsultarParam.tpParamMunic, TParamMunic::pmConvenio);
  EXPECT_TRUE(ws.ConsultarParam.Parametros.empty());

  ws.ConsultaNFSe.InfConsultaNFSe.Pagina = 4;
  ws.ConsultaNFSe.InfConsultaNFSe.tpConsulta = TtpConsulta::tcPorChave;
  ws.ConsultaNFSe.Metodo = TMetodo::tmConsultarNFSePorFaixa;
  ws.ConsultaNFSe.Clear();
  EXPECT_EQ(ws.ConsultaNFSe.InfConsultaNFSe.Pagina, 1);
  EXPECT_EQ(ws.ConsultaNFSe.InfConsultaNFSe.tpConsulta, TtpConsulta::tcPorNumero);
  // Clear brings Metodo back to the plain query, so the range method chosen for one call does not
  // carry over to the next.
  EXPECT_EQ(ws.ConsultaNFSe.Metodo, TMetodo::tmConsultarNFSe);

  ws.SubstituiNFSe.NumNotaSubstituida = "5";
  ws.SubstituiNFSe.NumNotaSubstituidora = "6";
  ws.SubstituiNFSe.PedCanc = "<p/>";
  ws.SubstituiNFSe.InfCancelamento.NumeroNFSe = "5";
  ws.SubstituiNFSe.RetCancelamento.NotasCanceladas.New().NumeroNota = "5";
  ws.SubstituiNFSe.Clear();
  // The joined text is empty only if each of the three parts is.
  EXPECT_EQ(ws.SubstituiNFSe.NumNotaSubstituida + ws.SubstituiNFSe.NumNotaSubstituidora + ws.SubstituiNFSe.PedCanc,
            "");
  EXPECT_EQ(ws.SubstituiNFSe.InfCancelamento.NumeroNFSe, "");
  EXPECT_EQ(ws.SubstituiNFSe.RetCancelamento.NotasCanceladas.Count(), 0u);

  ws.EnviarEvento.InfEvento.pedRegEvento.chNFSe = "CH";
  ws.EnviarEvento.InfEvento.pedRegEvento.tpEvento = TtpEvento::teAnulacaoRejeicao;
  ws.EnviarEvento.Token = "t";
  ws.EnviarEvento.Clear();
  EXPECT_EQ(ws.EnviarEvento.InfEvento.pedRegEvento.chNFSe, "");
  EXPECT_EQ(ws.EnviarEvento.InfEvento.pedRegEvento.tpEvento, TtpEvento::teCancelamento);
  EXPECT_EQ(ws.EnviarEvento.Token, "");

  ws.ConsultaNFSeporRps.Cancelamento.Motivo = "m";
  ws.ConsultaNFSeporRps.Clear();
  EXPECT_EQ(ws.ConsultaNFSeporRps.Cancelamento.Motivo, "");
  // These two results were last cleared in the loop above; each still has its own method after it,
  // not a common default.
  EXPECT_EQ(ws.ObterDANFSE.Metodo, TMetodo::tmObterDANFSE);
  EXPECT_EQ(ws.ConsultaLinkNFSe.Metodo, TMetodo::tmConsultarLinkNFSe);

  TNFSeEventoCollection erros;
  erros.New().Codigo = "X2";
  // Inserting at 0 moves the element already there: X2 goes from index 0 to index 1.
  erros.Insert(0).Codigo = "X1";
  EXPECT_EQ(erros.Items(0).Codigo, "X1");
  EXPECT_EQ(erros.Items(1).Codigo, "X2");
}

TEST(NfseRespostas, CancelledNeedsDateAndReason) {
  struct {
    DateTime data;
    const char* motivo;
    bool cancelada;
  } casos[] = {
      {DateTime::fromCivil(2024, 5, 1), "Erro de digitação", true},
      {DateTime::fromCivil(2024, 5, 1), "  ", false},
      {DateTime::fromCivil(2024, 5, 1), "", false},
      {DateTime(), "Erro", false},
  };
  // A date alone or a reason alone is not enough, and a reason made only of spaces counts as none.
  for (const auto& c : casos) {
    TNFSeCancelamento k;
    k.DataHora = c.data;
    k.Motivo = c.motivo;
    EXPECT_EQ(k.Cancelada(), c.cancelada) << c.motivo;
  }
}

TEST(NfseRequisicoes, ReadFromIniText) {
  TInfConsultaNFSe q;
  // A text without the record's section is still a successful read and leaves the defaults in
  // place. The default page differs by record: 1 here, 0 for the link query below.
  EXPECT_TRUE(q.LerFromIni("[Outra]\nx=1\n"));
  EXPECT_EQ(q.Pagina, 1);
  EXPECT_EQ(q.tpConsulta, TtpConsulta::tcPorNumero);
  EXPECT_EQ(q.tpRetorno, TtpRetorno::trXml);
  TInfConsultaLinkNFSe l;
  l.LerFromIni("[Outra]\nx=1\n");
  EXPECT_EQ(l.Pagina, 0);

  // A key present but empty gives the default, so tpConsulta ends as tcPorNumero. Dates are day
  // first, 01/02/2024 being 1 February, and a date of 0 reads as empty.
  q.LerFromIni(
      "[ConsultarNFSe]\ntpConsulta=\ntpPeriodo=2\ntpRetorno=pdf\nNumeroIniNFSe=10\nDataInicial=01/02/2024\n"
      "DataFinal=0\nPagina=3\nChaveNFSe=CH1\n");
  EXPECT_EQ(q.tpConsulta, TtpConsulta::tcPorNumero);
  EXPECT_EQ(q.tpPeriodo, TtpPeriodo::tpCompetencia);
  EXPECT_EQ(q.tpRetorno, TtpRetorno::trPDF);
  EXPECT_EQ(q.NumeroIniNFSe, "10");
  EXPECT_EQ(q.DataInicial, DateTime::fromCivil(2024, 2, 1));
  EXPECT_TRUE(q.DataFinal.isEmpty());
  EXPECT_EQ(q.Pagina, 3);
  EXPECT_EQ(q.ChaveNFSe, "CH1");

  TInfCancelamento c;
  c.LerFromIni("[CancelarNFSe]\nNumeroNFSe=55\nValorNFSe=\nNumeroRps=\nCodMunicipio=3550308\n");
  EXPECT_EQ(c.NumeroNFSe, "55");
  EXPECT_EQ(c.ValorNFSe, 0);
  EXPECT_EQ(c.NumeroRps, 0);
  EXPECT_EQ(c.CodMunicipio, 3550308);
  // Amounts follow the Brazilian form: the point groups thousands and the comma starts the
  // decimals, so 1.234,56 is 1234.56.
  c.LerFromIni("[CancelarNFSe]\nValorNFSe=1.234,56\n");
  EXPECT_DOUBLE_EQ(c.ValorNFSe, 1234.56);

  TInfEvento e;
  e.LerFromIni("[Evento]\ntpAmb=2\nchNFSe=K\ntpEvento=E105102\ncMotivo=1\nxMotivo=Troca\n");
  EXPECT_EQ(e.pedRegEvento.tpAmb, 2);
  EXPECT_EQ(e.pedRegEvento.chNFSe, "K");
  EXPECT_EQ(e.pedRegEvento.tpEvento, TtpEvento::teCancelamentoSubstituicao);
  EXPECT_EQ(e.pedRegEvento.xMotivo, "Troca");

  // A code outside its table, a number or an amount that is none is refused with its
  // place, and the record keeps what it had: a mistyped event is no cancellation.
  const std::pair<std::function<void()>, const char*> recusas[] = {
      {[&] { e.LerFromIni("[Evento]\ntpEvento=zzz\n"); },
       "Conteúdo inválido para um código da tabela em [Evento] tpEvento: \"zzz\""},
      {[&] { q.LerFromIni("[ConsultarNFSe]\ntpConsulta=9\n"); },
       "Conteúdo inválido para um código da tabela em [ConsultarNFSe] tpConsulta: \"9\""},
      {[&] { c.LerFromIni("[CancelarNFSe]\nValorNFSe=abc\n"); },
       "Conteúdo inválido para um número em [CancelarNFSe] ValorNFSe: \"abc\""},
      {[&] { c.LerFromIni("[CancelarNFSe]\nNumeroRps=x\n"); },
       "Conteúdo inválido para um valor inteiro em [CancelarNFSe] NumeroRps: \"x\""},
      // A key twice: which value stands cannot be told.
      {[&] { c.LerFromIni("[CancelarNFSe]\nValorNFSe=10\nValorNFSe=1000\n"); },
       "Linha 3 do INI: a chave \"ValorNFSe\" da seção [CancelarNFSe] aparece mais de uma vez; o texto não diz qual "
       "valor vale."},
  };
  for (const auto& [ler, mensagem] : recusas) {
    try {
      ler();
      // ADD_FAILURE records the missing refusal and lets the loop go on to the remaining cases,
      // where FAIL would leave the test.
      ADD_FAILURE() << mensagem;
    } catch (const EZAZiException& x) {
      EXPECT_STREQ(x.what(), mensagem);
    }
  }
  // These values come from the successful reads before the loop, so none of the five refusals may
  // have touched them.
  EXPECT_EQ(e.pedRegEvento.tpEvento, TtpEvento::teCancelamentoSubstituicao);
  EXPECT_EQ(q.tpPeriodo, TtpPeriodo::tpCompetencia);
  EXPECT_DOUBLE_EQ(c.ValorNFSe, 1234.56);

  // A damaged date is refused with its place, and the record keeps what it had.
  try {
    // The bad date follows two good keys. Storing keys as they are met would leave 99 and 8 in the
    // record; it must still hold 10 and 3.
    q.LerFromIni("[ConsultarNFSe]\nNumeroIniNFSe=99\nPagina=8\nDataFinal=31/02/2024\n");
    FAIL();
  } catch (const EZAZiException& x) {
    EXPECT_STREQ(x.what(), "Conteúdo inválido para data em [ConsultarNFSe] DataFinal: \"31/02/2024\"");
  }
  EXPECT_EQ(q.NumeroIniNFSe, "10");
  EXPECT_EQ(q.Pagina, 3);
  EXPECT_EQ(q.DataInicial, DateTime::fromCivil(2024, 2, 1));
  // Set by hand, so the check after the refusal does not depend on what the earlier reads left in
  // this field.
  c.NumeroNFSe = "55";
  try {
    c.LerFromIni("[CancelarNFSe]\nNumeroNFSe=77\nDataEmissaoNFSe=ontem\n");
    FAIL();
  } catch (const EZAZiException& x) {
    EXPECT_STREQ(x.what(), "Conteúdo inválido para data em [CancelarNFSe] DataEmissaoNFSe: \"ontem\"");
  }
  EXPECT_EQ(c.NumeroNFSe, "55");
}

TEST(NfseRequisicoes, TextIsNeverTakenForAFile) {
  namespace fs = std::filesystem;
  const orvane::testkit::PastaTemporaria pasta("orvane-consulta-");
  fs::path arquivo = pasta / "consulta-nfse.ini";
  // The stream is a temporary, destroyed at the end of this statement, so the file is flushed and
  // closed before it is read.
  std::ofstream(arquivo) << "[ConsultarNFSe]\nPagina=7\n";
  TInfConsultaNFSe q;
  try {
    // The file exists and is a valid INI, yet its path passed as text is refused and Pagina stays
    // at 1. Only LerFromIniArquivo opens files.
    q.LerFromIni(arquivo.string());
    FAIL();
  } catch (const EZAZiException& e) {
    EXPECT_STREQ(e.what(), "String INI informada não é válida.");
  }
  EXPECT_EQ(q.Pagina, 1);
  EXPECT_TRUE(q.LerFromIniArquivo(arquivo));
  EXPECT_EQ(q.Pagina, 7);
  fs::remove(arquivo);
  try {
    q.LerFromIniArquivo(arquivo);
    FAIL();
  } catch (const EZAZiException& e) {
    EXPECT_EQ(std::string(e.what()), "Arquivo: " + arquivo.string() + " não encontrado.");
  }
  // Nor is a device that never ends read whole: past any INI's size it is refused.
  try {
    // The limit of 67108864 bytes is 64 MiB. The device path ties this step to systems that have
    // /dev/zero.
    q.LerFromIniArquivo("/dev/zero");
    FAIL();
  } catch (const EZAZiException& e) {
    EXPECT_STREQ(e.what(), "O arquivo /dev/zero tem mais de 67108864 bytes, mais do que um arquivo INI.");
  }
  EXPECT_EQ(q.Pagina, 7);
}
