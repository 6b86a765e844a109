// The operators' answers read into TRetEnvio.
#include <gtest/gtest.h>

#include <string>

#include "core/text.h"
#include "dfe/ciot/xml/reader.h"

using namespace orvane::dfe::ciot;
using orvane::core::DateTime;

namespace {

// Reads one answer with a new TRetornoEnvio and returns it whole, so a test can look at the values
// and at ErroLeitura. Because the object is new each time, assigning the result to the same
// variable carries nothing over from the answer before.
TRetornoEnvio ler(TCIOTIntegradora op, TpOperacao operacao, const std::string& corpo, bool* ok = nullptr) {
  TRetornoEnvio r;
  r.Integradora = op;
  r.Operacao = operacao;
  r.Arquivo = corpo;
  // LerXml takes no arguments, so the operator, the operation and the text have to be set before
  // this call.
  bool b = r.LerXml();
  // The pointer is optional: tests that only look at the values leave it null.
  if (ok) *ok = b;
  return r;
}

// Wraps key and value pairs in the operator's envelope. Only the outer element has a prefix;
// return and the pairs have none.
std::string pamcard(const std::string& pares) {
  return "<ns2:executeResponse xmlns:ns2=\"http://webservice.pamcard\"><return>" + pares +
         "</return></ns2:executeResponse>";
}
// One pair, with nothing escaped. An empty v would give an open and a close tag, so the case that
// needs a bare empty element writes it by hand.
std::string par(const std::string& k, const std::string& v) {
  return "<fields><key>" + k + "</key><value>" + v + "</value></fields>";
}

}  // namespace

// Follows the plain result fields from the smallest accepted answer to a full one with prefixes,
// lists, dates and the operator's exception.
TEST(EFreteLeitor, ResultFields) {
  bool ok = false;
  auto r = ler(TCIOTIntegradora::ieFrete, TpOperacao::opLogout,
               "<LogoutResponse xmlns=\"http://schemas.ipc.adm.br/efrete/logon\"><LogoutResult>"
               "<Versao>1</Versao><Sucesso>TRUE</Sucesso></LogoutResult></LogoutResponse>",
               &ok);
  // Both Versao and Sucesso are present here; the next answer leaves the first one out.
  EXPECT_TRUE(ok);
  EXPECT_EQ(r.RetEnvio.Versao, 1);
  EXPECT_EQ(r.RetEnvio.Sucesso, "TRUE");  // kept as sent

  r = ler(TCIOTIntegradora::ieFrete, TpOperacao::opLogout,
          "<LogoutResponse><LogoutResult><Sucesso>true</Sucesso></LogoutResult></LogoutResponse>", &ok);
  // The missing Versao is what refuses this answer. The namespace is gone too, but later answers
  // without one are read. Sucesso stays empty although true was sent, so a refused result can't
  // pass for a success.
  EXPECT_FALSE(ok);
  EXPECT_EQ(r.RetEnvio.Sucesso, "");
  EXPECT_FALSE(r.ErroLeitura.empty());

  // Prefixed answers, the trip documents, the operator's exception, the PDF and both
  // date-time forms.
  r = ler(TCIOTIntegradora::ieFrete, TpOperacao::opAdicionar,
          "<a:AdicionarOperacaoTransporteResponse xmlns:a=\"urn:x\"><a:AdicionarOperacaoTransporteResult>"
          "<a:Versao>8</a:Versao><a:Sucesso>false</a:Sucesso><a:ProtocoloServico>99</a:ProtocoloServico>"
          "<a:Pdf>JVBERi0=</a:Pdf><a:CodigoIdentificacaoOperacao>123456789012</a:CodigoIdentificacaoOperacao>"
          "<a:Data>2026-01-10T08:30:15</a:Data><a:DataRetificacao>10/01/2026 08:30:15</a:DataRetificacao>"
          "<a:ValorLiquido>1234,5</a:ValorLiquido>"
          "<a:DocumentoViagem><a:string>CTE-1</a:string><a:string>CTE-2</a:string><a:string>CTE-3</a:string>"
          "</a:DocumentoViagem><a:DocumentoPagamento/>"
          "<a:Excecao><a:Codigo>17</a:Codigo><a:Mensagem>CNPJ &amp; RNTRC</a:Mensagem></a:Excecao>"
          "</a:AdicionarOperacaoTransporteResult></a:AdicionarOperacaoTransporteResponse>",
          &ok);
  // The operator said false and the reading still returns true: this flag tells whether the answer
  // could be read, not whether the request was accepted.
  EXPECT_TRUE(ok) << r.ErroLeitura;
  // The element arrives in base64 and the field holds the decoded bytes, here the opening of a
  // PDF.
  EXPECT_EQ(r.RetEnvio.PDF, "%PDF-");
  EXPECT_EQ(r.RetEnvio.CodigoIdentificacaoOperacao, "123456789012");
  EXPECT_EQ(r.RetEnvio.Data, DateTime::fromCivil(2026, 1, 10, 8, 30, 15));
  // One element has the ISO form and the other the day-first form with slashes. Both mean 10
  // January 2026 at 08:30:15, so a swap of day and month would show here.
  EXPECT_EQ(r.RetEnvio.DataRetificacao, r.RetEnvio.Data);
  EXPECT_DOUBLE_EQ(r.RetEnvio.ValorLiquido, 1234.5);
  // Each string element becomes one entry, in the order sent. The empty DocumentoPagamento below
  // gives no entries, not one blank entry.
  ASSERT_EQ(r.RetEnvio.DocumentoViagem.Count(), 3u);
  EXPECT_EQ(r.RetEnvio.DocumentoViagem[2].Mensagem, "CTE-3");
  EXPECT_EQ(r.RetEnvio.DocumentoPagamento.Count(), 0u);
  // Code and message of the exception land in the top fields of the return, and the XML entity is
  // resolved to a plain &.
  EXPECT_EQ(r.RetEnvio.Codigo, "17");
  EXPECT_EQ(r.RetEnvio.Mensagem, "CNPJ & RNTRC");
}

// One bad value costs the whole result in the eFrete reader, whether it is an unknown code, a
// repeated element or a malformed number.
TEST(EFreteLeitor, ReadingStopsAtAnUnknownCode) {
  bool ok = true;
  // The unknown state comes after Versao and Sucesso and before the owner. The checks below expect
  // all three at their defaults, so values met before the damage must not be left behind.
  auto r = ler(TCIOTIntegradora::ieFrete, TpOperacao::opConsultarTipoCarga,
               "<ConsultarTipoCargaResponse><ConsultarTipoCargaResult><Versao>1</Versao><Sucesso>true</Sucesso>"
               "<EstadoCiot>Aberto</EstadoCiot><Proprietario><CNPJ>1</CNPJ></Proprietario>"
               "</ConsultarTipoCargaResult></ConsultarTipoCargaResponse>",
               &ok);
  // A damaged field refuses the result whole: its success is not taken either.
  EXPECT_FALSE(ok);
  EXPECT_EQ(r.RetEnvio.Sucesso, "");
  EXPECT_EQ(r.RetEnvio.Versao, 0);
  EXPECT_EQ(r.RetEnvio.Proprietario.CNPJ, "");
  // The error names the type and quotes the text that was refused, which is enough to find the
  // element in the answer.
  EXPECT_NE(r.ErroLeitura.find("TpEstadoCIOT: Aberto"), std::string::npos);

  r = ler(TCIOTIntegradora::ieFrete, TpOperacao::opConsultarTipoCarga,
          "<ConsultarTipoCargaResponse><ConsultarTipoCargaResult><Versao>1</Versao><TipoCargas>"
          "<TipoCarga><CodigoTipoCarga>5</CodigoTipoCarga><DescricaoTipoCarga>5</DescricaoTipoCarga></TipoCarga>"
          "<TipoCarga><CodigoTipoCarga>9</CodigoTipoCarga><DescricaoTipoCarga>Granel</DescricaoTipoCarga></TipoCarga>"
          "</TipoCargas></ConsultarTipoCargaResult></ConsultarTipoCargaResponse>",
          &ok);
  EXPECT_FALSE(ok);
  // The first entry is complete and valid, and it is dropped as well. A list is not left half
  // filled when a later entry can't be read.
  EXPECT_EQ(r.RetEnvio.TipoCarga.Count(), 0u);
  EXPECT_NE(r.ErroLeitura.find("Granel"), std::string::npos) << r.ErroLeitura;

  // Two results, or the outcome said twice: nothing read, naming what came twice.
  const std::string cancelar = "<CancelarOperacaoTransporteResponse>";
  // Each case puts its results between these two tags, so the entries differ only in what is
  // repeated.
  const std::string fim = "</CancelarOperacaoTransporteResponse>";
  // The first entry spells out its pair type because the bare braced entries after it give the
  // compiler nothing to deduce the element type from.
  for (const auto& [corpo, erro] :
       {std::pair<std::string, std::string>{
            cancelar + "<CancelarOperacaoTransporteResult><Versao>1</Versao><Sucesso>false</Sucesso>"
                       "<Sucesso>true</Sucesso></CancelarOperacaoTransporteResult>" + fim,
            "elemento Sucesso repetido em CancelarOperacaoTransporteResult"},
        {cancelar + "<CancelarOperacaoTransporteResult><Sucesso>true</Sucesso></CancelarOperacaoTransporteResult>"
                    "<CancelarOperacaoTransporteResult><Sucesso>false</Sucesso></CancelarOperacaoTransporteResult>" +
             fim,
         "elemento CancelarOperacaoTransporteResult repetido em CancelarOperacaoTransporteResponse"},
        // Any single value so, at the result's level or inside one of its groups.
        {cancelar + "<CancelarOperacaoTransporteResult><Versao>1</Versao><Sucesso>true</Sucesso><Protocolo>111</Protocolo>"
                    "<Protocolo>222</Protocolo></CancelarOperacaoTransporteResult>" + fim,
         "elemento Protocolo repetido em CancelarOperacaoTransporteResult"},
        {cancelar + "<CancelarOperacaoTransporteResult><Versao>1</Versao><Sucesso>true</Sucesso><Proprietario><CNPJ>12345678000195</CNPJ>"
                    "<CNPJ>11111111000191</CNPJ></Proprietario></CancelarOperacaoTransporteResult>" + fim,
         "elemento CNPJ repetido em Proprietario"},
        // A group the result gives once, given twice: neither copy is the operator's word.
        {cancelar + "<CancelarOperacaoTransporteResult><Versao>1</Versao><Sucesso>true</Sucesso><Proprietario><CNPJ>12345678000195"
                    "</CNPJ></Proprietario><Proprietario><CNPJ>11111111000191</CNPJ></Proprietario>"
                    "</CancelarOperacaoTransporteResult>" + fim,
         "grupo Proprietario repetido em CancelarOperacaoTransporteResult"},
        {cancelar + "<CancelarOperacaoTransporteResult><Versao>1</Versao><Sucesso>true</Sucesso><Motorista><CPF>1</CPF>"
                    "<Endereco><Rua>A</Rua></Endereco><Endereco><Rua>B</Rua></Endereco></Motorista>"
                    "</CancelarOperacaoTransporteResult>" + fim,
         "grupo Endereco repetido em Motorista"},
        {cancelar + "<CancelarOperacaoTransporteResult><Versao>1</Versao><Sucesso>true</Sucesso><Motorista><CPF>1</CPF>"
                    "<Telefones><Celular><DDD>11</DDD><Numero>911112222</Numero></Celular><Celular><DDD>21</DDD>"
                    "<Numero>933334444</Numero></Celular></Telefones></Motorista></CancelarOperacaoTransporteResult>" + fim,
         "grupo Celular repetido em Telefones"},
        {cancelar + "<CancelarOperacaoTransporteResult><Versao>1</Versao><Sucesso>false</Sucesso><Excecao><Codigo>1</Codigo>"
                    "</Excecao><Excecao><Codigo>2</Codigo></Excecao></CancelarOperacaoTransporteResult>" + fim,
         "grupo Excecao repetido em CancelarOperacaoTransporteResult"}}) {
    r = ler(TCIOTIntegradora::ieFrete, TpOperacao::opCancelar, corpo, &ok);
    EXPECT_FALSE(ok) << erro;
    EXPECT_EQ(r.RetEnvio.Sucesso, "");
    // The full text is compared. It says elemento for a single value or the result itself, grupo
    // for an element with children, and it names the parent, so a repeated CNPJ is placed in
    // Proprietario and not in the result.
    EXPECT_EQ(r.ErroLeitura, erro);
  }

  // No response element, or a response cut before its result: nothing read, and the
  // reading says what was missing.
  r = ler(TCIOTIntegradora::ieFrete, TpOperacao::opLogin, "<Outro/>", &ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(r.ErroLeitura, "elemento de resposta ausente em Outro");
  r = ler(TCIOTIntegradora::ieFrete, TpOperacao::opLogout, "<LogoutResponse/>", &ok);
  EXPECT_FALSE(ok);
  // The error names the deepest element that was found: Outro when the response is missing,
  // LogoutResponse when only the result is.
  EXPECT_EQ(r.ErroLeitura, "elemento de resultado ausente em LogoutResponse");

  // Whole numbers are digits only: a sign, a letter or a separator refuses the result
  // instead of reading as the digits it holds.
  for (const char* v : {"3a", "-2", "1.5", "99999999999"}) {
    // The last text holds digits alone and fails on its size: 99999999999 does not fit a 32-bit
    // integer, and must not wrap round to some other axle count.
    r = ler(TCIOTIntegradora::ieFrete, TpOperacao::opGravarVeiculo,
            std::string("<GravarResponse><GravarResult><Versao>1</Versao><Sucesso>true</Sucesso><Veiculo>"
                        "<Placa>ABC1D23</Placa><NumeroDeEixos>") + v +
                "</NumeroDeEixos></Veiculo></GravarResult></GravarResponse>",
            &ok);
    EXPECT_FALSE(ok) << v;
    EXPECT_EQ(r.RetEnvio.Sucesso, "") << v;
    // Finding the text at position 0 means that the error starts with the element's name; what
    // follows the colon is left open.
    EXPECT_EQ(r.ErroLeitura.rfind("NumeroDeEixos: ", 0), 0u) << r.ErroLeitura;
  }

  // Amounts: both separators with thousands; one that is no number refuses the result,
  // naming the element, instead of reading as zero.
  auto valor = [&](const std::string& v) {
    return ler(TCIOTIntegradora::ieFrete, TpOperacao::opAdicionarPagamento,
               "<AdicionarPagamentoResponse><AdicionarPagamentoResult><Versao>1</Versao><Sucesso>true</Sucesso>"
               "<ValorLiquido>" + v + "</ValorLiquido></AdicionarPagamentoResult></AdicionarPagamentoResponse>",
               &ok);
  };
  for (const char* v : {"1.234,56", "1,234.56", "1234.56"}) {
    // The last separator is the decimal one in all three texts: 1.234,56 and 1,234.56 both drop
    // the first sign and give 1234.56.
    EXPECT_DOUBLE_EQ(valor(v).RetEnvio.ValorLiquido, 1234.56) << v;
    EXPECT_TRUE(ok) << v;
  }
  // These pass a careless conversion. A parser that stops at the first bad character reads 12x,50
  // as 12, and the standard library's strtod accepts nan as a number.
  for (const char* v : {"abc", "12x,50", "nan"}) {
    r = valor(v);
    EXPECT_FALSE(ok) << v;
    EXPECT_EQ(r.RetEnvio.Sucesso, "") << v;
    EXPECT_EQ(r.ErroLeitura, std::string("ValorLiquido: valor inválido [") + v + "]");
  }
}

// The owner, vehicle and driver as the operator knows them, with their addresses and
// phones; the release-date answer fills the top fields and its own group from the same
// result.
TEST(EFreteLeitor, RegisteredPartiesAndReleaseDate) {
  bool ok = false;
  // The operation concerns the owner, but the answer also carries a vehicle and a driver, and all
  // three groups are read from the one result.
  auto r = ler(TCIOTIntegradora::ieFrete, TpOperacao::opGravarProprietario,
               "<GravarResponse><GravarResult><Versao>4</Versao><Sucesso>true</Sucesso>"
               "<Proprietario><CNPJ>12345678000195</CNPJ><TipoPessoa>Juridica</TipoPessoa><RNTRC>12345678</RNTRC>"
               "<Tipo>ETC</Tipo><TACouEquiparado>false</TACouEquiparado>"
               "<DataValidadeRNTRC>2027-05-31</DataValidadeRNTRC><RNTRCAtivo>1</RNTRCAtivo>"
               "<Endereco><Rua>Rua X</Rua><CEP>01310100</CEP><CodigoMunicipio>3550308</CodigoMunicipio></Endereco>"
               "<Telefones><Fixo><DDD>11</DDD><Numero>1234-5678</Numero></Fixo></Telefones></Proprietario>"
               "<Veiculo><Placa>ABC1D23</Placa><NumeroDeEixos>3</NumeroDeEixos><TipoRodado>Truck</TipoRodado>"
               "<TipoCarroceria>Sider</TipoCarroceria></Veiculo>"
               "<Motorista><CPF>12345678909</CPF><DataNascimento>1980-02-29</DataNascimento>"
               "<Telefones><Celular><DDD>21</DDD><Numero>987654321</Numero></Celular></Telefones></Motorista>"
               "</GravarResult></GravarResponse>",
               &ok);
  ASSERT_TRUE(ok) << r.ErroLeitura;
  const auto& p = r.RetEnvio.Proprietario;
  EXPECT_EQ(p.TipoPessoa, tpTipoPessoa::tpJuridica);
  EXPECT_EQ(p.Tipo, TpTipoProprietario::tpETC);
  // Flags come in two spellings in this answer: the word false here and the digit 1 for
  // RNTRCAtivo, which reads as true.
  EXPECT_FALSE(p.TACouEquiparado);
  EXPECT_TRUE(p.RNTRCAtivo);
  EXPECT_EQ(p.DataValidadeRNTRC, DateTime::fromCivil(2027, 5, 31));
  EXPECT_EQ(p.Endereco.CodigoMunicipio, 3550308);
  EXPECT_EQ(p.Endereco.CEP, "01310100");
  // A phone number may have a hyphen, 1234-5678 giving 12345678, although a sign in the axle count
  // refuses the result. The two go by different rules.
  EXPECT_EQ(p.Telefones.Fixo.Numero, 12345678);
  // No Celular group was sent for the owner. Its number stays 0, and the absence is not an error.
  EXPECT_EQ(p.Telefones.Celular.Numero, 0);
  EXPECT_EQ(r.RetEnvio.Veiculo.NumeroDeEixos, 3);
  EXPECT_EQ(r.RetEnvio.Veiculo.TipoRodado, TpTipoRodado::trTruck);
  EXPECT_EQ(r.RetEnvio.Veiculo.TipoCarroceria, TpTipoCarroceria::tcSider);
  EXPECT_EQ(r.RetEnvio.Motorista.DataNascimento, DateTime::fromCivil(1980, 2, 29));
  EXPECT_EQ(r.RetEnvio.Motorista.Telefones.Celular.DDD, 21);

  // An owner without its flag refuses the answer, naming the flag: nothing of it is taken.
  r = ler(TCIOTIntegradora::ieFrete, TpOperacao::opGravarProprietario,
          "<GravarResponse><GravarResult><Versao>4</Versao><Sucesso>true</Sucesso><Proprietario><CNPJ>1</CNPJ>"
          "</Proprietario></GravarResult></GravarResponse>",
          &ok);
  // The flag is demanded only where an owner is given: the answers with amounts above have no
  // Proprietario group and are read without it.
  EXPECT_FALSE(ok);
  EXPECT_EQ(r.RetEnvio.Proprietario.CNPJ, "");
  EXPECT_EQ(r.RetEnvio.Sucesso, "");
  EXPECT_EQ(r.ErroLeitura.rfind("TACouEquiparado", 0), 0u) << r.ErroLeitura;

  r = ler(TCIOTIntegradora::ieFrete, TpOperacao::opAlterarDataLiberacaoPagamento,
          "<AlterarDataLiberacaoPagamentoResponse><AlterarDataLiberacaoPagamentoResult><Versao>1</Versao>"
          "<Sucesso>true</Sucesso><CodigoIdentificacaoOperacao>123456789012</CodigoIdentificacaoOperacao>"
          "<IdPagamentoCliente>P1</IdPagamentoCliente><DataLiberacao>2026-01-15</DataLiberacao>"
          "</AlterarDataLiberacaoPagamentoResult></AlterarDataLiberacaoPagamentoResponse>",
          &ok);
  ASSERT_TRUE(ok) << r.ErroLeitura;
  EXPECT_EQ(r.RetEnvio.CodigoIdentificacaoOperacao, "123456789012");
  EXPECT_EQ(r.RetEnvio.IdPagamentoCliente, "P1");
  EXPECT_EQ(r.RetEnvio.AlterarDataLiberacaoPagamento.CodigoIdentificacaoOperacao, "123456789012");
  EXPECT_EQ(r.RetEnvio.AlterarDataLiberacaoPagamento.IdPagamentoCliente, "P1");
  // The element is called DataLiberacao and fills the field DataDeLiberacao. It has no time of
  // day, so it equals a plain calendar date.
  EXPECT_EQ(r.RetEnvio.AlterarDataLiberacaoPagamento.DataDeLiberacao, DateTime::fromCivil(2026, 1, 15));
}

// Pamcard sends a list of keys and values with a code in place of a success flag, so the reader
// has to work out Sucesso by itself.
TEST(PamcardLeitor, OutcomeAndPairs) {
  auto r = ler(TCIOTIntegradora::iPamcard, TpOperacao::opCancelar,
               pamcard(par("mensagem.codigo", "0") + par("mensagem.descricao", "Sucesso") + par("viagem.id", "7")));
  EXPECT_EQ(r.RetEnvio.Codigo, "0");
  EXPECT_EQ(r.RetEnvio.Mensagem, "Sucesso");
  // Derived from the code: 0 gives true, while the codes 5 and 9 below give false.
  EXPECT_EQ(r.RetEnvio.Sucesso, "true");
  // viagem.id was sent and is not taken for a cancellation, though the query further down does
  // read it. The operation decides which keys are looked up.
  EXPECT_EQ(r.RetEnvio.Id, "");

  r = ler(TCIOTIntegradora::iPamcard, TpOperacao::opCancelar,
          pamcard(par("mensagem.codigo", "5") + par("mensagem.descricao", "Viagem inexistente")));
  EXPECT_EQ(r.RetEnvio.Sucesso, "false");

  // A refused payment still reads its parcel messages.
  r = ler(TCIOTIntegradora::iPamcard, TpOperacao::opAdicionarPagamento,
          pamcard(par("mensagem.codigo", "9") + par("mensagem.parcela.qtde", "2") +
                  par("mensagem.parcela1.codigo", "1") + par("mensagem.parcela1.descricao", "ok") +
                  par("mensagem.parcela2.codigo", "2") + par("mensagem.parcela2.descricao", "erro")));
  EXPECT_EQ(r.RetEnvio.Sucesso, "false");
  // Keys count from 1 and the list from 0, so mensagem.parcela1 is entry 0. Code and description
  // are joined into one text, as in 1 - ok.
  ASSERT_EQ(r.RetEnvio.DocumentoPagamento.Count(), 2u);
  EXPECT_EQ(r.RetEnvio.DocumentoPagamento[0].Mensagem, "1 - ok");
  EXPECT_EQ(r.RetEnvio.DocumentoPagamento[1].Mensagem, "2 - erro");

  // An empty value keeps its place: every later value reads under its own key; keys
  // ignore letter case; a count above the pairs present is capped.
  r = ler(TCIOTIntegradora::iPamcard, TpOperacao::opObterCodigoIOT,
          pamcard(par("mensagem.codigo", "0") + "<fields><key>viagem.digito</key><value/></fields>" +
                  par("VIAGEM.ID", "123") + par("viagem.antt.ciot.numero", "123456789012") +
                  par("viagem.antt.ciot.encerramento.protocolo", "E1") +
                  par("viagem.antt.ciot.cancelamento.protocolo", "C1") + par("viagem.carga.peso", "1.234,5") +
                  par("viagem.veiculo.qtde", "999999") + par("viagem.veiculo1.placa", "ABC-1D23") +
                  par("viagem.data.partida", "10/01/2026")));
  // The empty value must not shift the list. If it were skipped, 123 would end up under
  // viagem.digito and every later value one key too early.
  EXPECT_EQ(r.RetEnvio.Digito, "");
  EXPECT_EQ(r.RetEnvio.Id, "123");
  EXPECT_EQ(r.RetEnvio.CodigoIdentificacaoOperacao, "123456789012");
  // The answer has both a closing and a cancellation protocol, and cancellation wins. With the
  // closing protocol alone, the last answer of this test gives ecEncerrado.
  EXPECT_EQ(r.RetEnvio.EstadoCiot, tpEstadoCIOT::ecCancelado);
  // The operator claims 999999 vehicles in an answer of ten pairs. The cap keeps a false count
  // from creating entries without limit.
  EXPECT_LE(r.RetEnvio.Veiculos.Count(), 10u);
  // The plate passes through the model's normalising, so its hyphen is gone.
  EXPECT_EQ(r.RetEnvio.Veiculos[0].Placa(), "ABC1D23");
  EXPECT_EQ(r.RetEnvio.DataInicioViagem, DateTime::fromCivil(2026, 1, 10));
  EXPECT_DOUBLE_EQ(r.RetEnvio.PesoCarga, 1234.5);

  r = ler(TCIOTIntegradora::iPamcard, TpOperacao::opObterCodigoIOT,
          pamcard(par("mensagem.codigo", "0") + par("viagem.antt.ciot.encerramento.protocolo", "E1")));
  EXPECT_EQ(r.RetEnvio.EstadoCiot, tpEstadoCIOT::ecEncerrado);
}

// ErroLeitura and the returned flag tell whether the answer was read, and Sucesso tells the
// outcome. They can disagree, and after a failed reading Sucesso may be empty, false or even true,
// depending on how far the outcome was known.
TEST(PamcardLeitor, ReadErrorIsReportedApart) {
  bool ok = true;
  // A key given twice with two values says two outcomes: the answer is not read.
  auto duas = ler(TCIOTIntegradora::iPamcard, TpOperacao::opCancelar,
                  pamcard(par("mensagem.codigo", "0") + par("MENSAGEM.CODIGO", "5")), &ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(duas.RetEnvio.Sucesso, "false");
  // Keys are compared without regard to case, so the two spellings are one key. The error quotes
  // the second one, where the conflict was noticed.
  EXPECT_EQ(duas.ErroLeitura, "MENSAGEM.CODIGO repetida com outro valor");
  // The same value twice says one thing.
  duas = ler(TCIOTIntegradora::iPamcard, TpOperacao::opCancelar,
             pamcard(par("mensagem.codigo", "0") + par("mensagem.codigo", "0")), &ok);
  EXPECT_EQ(duas.RetEnvio.Sucesso, "true");
  // One pair holding two values or two keys, or a second answer beside the first, is not
  // read from its first copy: the code "0" there is no success.
  for (const auto& [texto, erro] : std::initializer_list<std::pair<std::string, std::string>>{
           {pamcard("<fields><key>mensagem.codigo</key><value>0</value><value>5</value></fields>"),
            "mensagem.codigo com dois valores no mesmo par"},
           {pamcard("<fields><key>mensagem.codigo</key><key>mensagem.descricao</key><value>0</value></fields>"),
            "mensagem.codigo com duas chaves no mesmo par"},
           {orvane::core::replaceAll(pamcard(par("mensagem.codigo", "0")), "</return>",
                                     "</return><return>" + par("mensagem.codigo", "5") + "</return>"),
            "elemento return repetido em "}}) {
    SCOPED_TRACE(erro);
    duas = ler(TCIOTIntegradora::iPamcard, TpOperacao::opCancelar, texto, &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(duas.RetEnvio.Sucesso, "false");
    // Neither of the two values is kept, not even the first.
    EXPECT_EQ(duas.RetEnvio.Codigo, "");
    // Only the start is compared, since the third text ends before the parent's name. That case is
    // built by closing return early and opening a second one with code 5.
    EXPECT_EQ(duas.ErroLeitura.rfind(erro, 0), 0u) << duas.ErroLeitura;
  }

  auto r = ler(TCIOTIntegradora::iPamcard, TpOperacao::opIncluirRota,
               pamcard(par("mensagem.codigo", "0") + par("mensagem.descricao", "Rota incluida")), &ok);
  // The operator reported 0, but the caller needs the id of the new route. Without it the outcome
  // is left empty, neither true nor false.
  EXPECT_FALSE(ok);
  EXPECT_EQ(r.RetEnvio.Sucesso, "") << "a route without its id is not a success";
  EXPECT_NE(r.ErroLeitura.find("viagem.rota.id"), std::string::npos);
  // Zero is a number but no route id, 12.7 must not be cut to 12, and 99999999999 is beyond a
  // 32-bit integer.
  for (const char* id : {"0", "abc", "12.7", "99999999999"}) {
    r = ler(TCIOTIntegradora::iPamcard, TpOperacao::opIncluirRota,
            pamcard(par("mensagem.codigo", "0") + par("viagem.rota.id", id)), &ok);
    EXPECT_FALSE(ok) << id;
    EXPECT_EQ(r.RetEnvio.Sucesso, "") << id;
  }
  r = ler(TCIOTIntegradora::iPamcard, TpOperacao::opIncluirRota,
          pamcard(par("mensagem.codigo", "0") + par("viagem.rota.id", "77")), &ok);
  EXPECT_TRUE(ok) << r.ErroLeitura;
  EXPECT_EQ(r.RetEnvio.Sucesso, "true");
  EXPECT_EQ(r.RetEnvio.Rota.Id, 77);

  r = ler(TCIOTIntegradora::iPamcard, TpOperacao::opAdicionar,
          pamcard(par("mensagem.codigo", "0") + par("viagem.antt.ciot.numero", "123456789012") +
                  par("viagem.ponto.qtde", "1") + par("viagem.ponto1.km", "12.5")),
          &ok);
  EXPECT_TRUE(ok) << r.ErroLeitura;
  // The point at index 0 comes from viagem.ponto1, and its distance keeps the decimals: 12.5 with
  // a dot is twelve and a half.
  EXPECT_DOUBLE_EQ(r.RetEnvio.Rota.Pontos[0].Km, 12.5);
  EXPECT_EQ(r.RetEnvio.CodigoIdentificacaoOperacao, "123456789012");

  // A damaged amount or date stops the reading, naming the key, instead of reading as
  // 0 or no date; the CIOT the operator issued stays a success with its number.
  struct Dano {
    // The key also serves as the expected start of the error, which is why it is kept beside the
    // damaged value.
    const char* chave;
    const char* valor;
  } danos[] = {{"viagem.carga.peso", "12,5kg"}, {"viagem.data.partida", "31/02/2026"},
               {"viagem.pedagio.valor", "nan"}, {"viagem.veiculo.qtde", "-1"}, {"viagem.veiculo.qtde", "2x"}};
  // The cases differ in kind: a unit after the amount, a well-formed date for a day that doesn't
  // exist, nan, a negative count, and a count with a letter, which must not be read as 2.
  for (const Dano& d : danos) {
    SCOPED_TRACE(d.chave);
    r = ler(TCIOTIntegradora::iPamcard, TpOperacao::opObterCodigoIOT,
            pamcard(par("mensagem.codigo", "0") + par("viagem.id", "123") +
                    par("viagem.antt.ciot.numero", "123456789012") + par(d.chave, d.valor)),
            &ok);
    EXPECT_FALSE(ok);
    // Unlike the eFrete reader, which takes nothing from a damaged result, this one keeps the
    // outcome and the CIOT number. Dropping them could lead a caller to request a second CIOT for
    // the same trip. Whoever uses the answer has to check both the flag and Sucesso.
    EXPECT_EQ(r.RetEnvio.Sucesso, "true");
    EXPECT_EQ(r.RetEnvio.CodigoIdentificacaoOperacao, "123456789012");
    EXPECT_EQ(r.ErroLeitura.rfind(std::string(d.chave) + ":", 0), 0u) << r.ErroLeitura;
  }

  r = ler(TCIOTIntegradora::iPamcard, TpOperacao::opCancelar, "<semRetorno/>", &ok);
  EXPECT_FALSE(ok);
  // With no return element there is no answer to judge, so Sucesso stays empty.
  EXPECT_EQ(r.RetEnvio.Sucesso, "");
  EXPECT_EQ(r.ErroLeitura, "elemento return ausente em semRetorno");
  // Without the operator's code the answer says nothing of the request.
  r = ler(TCIOTIntegradora::iPamcard, TpOperacao::opCancelar, pamcard(par("mensagem.descricao", "Sucesso")), &ok);
  EXPECT_FALSE(ok);
  // Here the return element exists and only the code is missing. The outcome is then false,
  // although the description says Sucesso: the description has no say in it.
  EXPECT_EQ(r.RetEnvio.Sucesso, "false");
  EXPECT_EQ(r.ErroLeitura, "mensagem.codigo ausente");
  // REPOM and no operator read nothing.
  EXPECT_FALSE(ler(TCIOTIntegradora::iRepom, TpOperacao::opLogin, "<x/>").LerXml());
}
