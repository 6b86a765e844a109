// The CIOT INI text: sections, value forms and round trips.
#include <gtest/gtest.h>

#include <string>

#include "dfe/ciot/interchange/ini.h"

using namespace orvane::dfe;
using namespace orvane::dfe::ciot;
using orvane::core::DateTime;

namespace {

DateTime Di(int y, int m, int d) { return DateTime::fromCivil(y, m, d); }

TCIOT operacaoCompleta() {
  TCIOT c;
  c.Integradora.Operacao = TpOperacao::opAdicionar;
  auto& a = c.AdicionarOperacao;
  a.TipoViagem = TpTipoViagem::Padrao;
  a.TipoPagamento = TpTipoPagamento::eFRETE;
  a.BloquearNaoEquiparado = true;
  a.MatrizCNPJ = "12345678000195";
  a.IdOperacaoCliente = "OP=1;[x]";
  a.DataInicioViagem = Di(2026, 1, 10);
  a.DataFimViagem = Di(2026, 1, 12);
  a.CodigoNCMNaturezaCarga = 901;
  a.PesoCarga = 1234.5;
  a.TipoEmbalagem = tpTipoEmbalagem::teTanque;
  a.EntregaDocumentacao = TpEntregaDocumentacao::edCliente;
  a.QuantidadeSaques = 2;
  a.ValorTransferencias = 10.25;
  a.CodigoTipoCarga = tpTipoCarga::tpGranelPressurizada;
  a.RetornoVazio = true;
  for (int t = 1; t <= 2; ++t) {
    auto& v = a.Viagens.New();
    v.DocumentoViagem = "CTE-" + std::to_string(t);
    v.CodigoMunicipioOrigem = 3550308;
    v.LatitudeOrigem = -23.550520;
    v.Valores.TotalOperacao = 1000.5;
    v.Valores.JustificativaOutrosCreditos = "linha 1\r\nlinha 2";
    v.InformacoesBancarias.Conta = "123";
    v.InformacoesBancarias.TipoConta = tpTipoConta::tcContaPoupanca;
    for (int n = 1; n <= t; ++n) {
      auto& nf = v.NotasFiscais.New();
      nf.Numero = std::to_string(100 + n);
      nf.Data = Di(2026, 1, 5);
      nf.ValorDaMercadoriaPorUnidade = 2.5;
      nf.UnidadeDeMedidaDaMercadoria = TpUnidadeDeMedidaDaMercadoria::umKg;
      nf.TipoDeCalculo = TpViagemTipoDeCalculo::QuebraIntegral;
      nf.DiferencaDeFrete.Base = TpDiferencaFreteBaseCalculo::QuantidadeMenor;
      nf.DiferencaDeFrete.MargemPerda.Tipo = TpTipoProporcao::tpValorAbsoluto;
      nf.DiferencaDeFrete.MargemPerda.Valor = 3;
    }
  }
  a.Impostos.INSS = 11.1;
  auto& p = a.Pagamentos.New();
  p.IdPagamentoCliente = "P1";
  p.DataDeLiberacao = Di(2026, 2, 1);
  p.Categoria = TpTipoCategoriaPagamento::tcpFrota;
  p.CnpjFilialAbastecimento = "11222333000181";
  a.Contratado.CpfOuCnpj = "12345678909";
  a.Motorista.CpfOuCnpj = "98765432100";
  a.Motorista.Celular.Numero = 987654321;
  a.Destinatario.CpfOuCnpj = "11222333000181";
  a.Destinatario.Telefones.Fixo.DDD = 41;
  a.Contratante.CpfOuCnpj = "22333444000155";
  a.Contratante.RNTRC = "87654321";
  a.Contratante.ResponsavelPeloPagamento = true;
  a.ProprietarioCarga.RNTRC = "1";
  a.Veiculos.New().setPlaca("ABC1D23");
  a.ContratantesCargaFracionada.New().CpfOuCnpj = "33444555000166";
  a.ObservacoesAoTransportador.New().Mensagem = "Entregar de dia";
  return c;
}

TCIOT reler(const std::string& ini) {
  TCIOT c;
  TCIOTIniReader(c).LerIni(ini);
  return c;
}

}  // namespace

TEST(CIOTIni, SectionsAndValueForms) {
  TCIOT c;
  c.Integradora.Operacao = TpOperacao::opConsultarTipoCarga;
  EXPECT_EQ(TCIOTIniWriter(c).GravarIni(), "[infCIOT]\r\nOperacao=14\r\n");

  std::string ini = TCIOTIniWriter(operacaoCompleta()).GravarIni();
  // Trips with their notes, in order, before the taxes; one-digit vehicles.
  auto pos = [&](const std::string& s) { return ini.find(s); };
  ASSERT_NE(pos("[Viagem001]"), std::string::npos);
  EXPECT_LT(pos("[Viagem001]"), pos("[NotaFiscal001001]"));
  EXPECT_LT(pos("[NotaFiscal001001]"), pos("[Viagem002]"));
  EXPECT_LT(pos("[Viagem002]"), pos("[NotaFiscal002001]"));
  EXPECT_LT(pos("[NotaFiscal002001]"), pos("[NotaFiscal002002]"));
  EXPECT_LT(pos("[NotaFiscal002002]"), pos("[Impostos]"));
  EXPECT_NE(pos("[Veiculo1]\r\nPlaca=ABC1D23\r\n"), std::string::npos);
  EXPECT_NE(pos("PesoCarga=1234,5\r\n"), std::string::npos);
  EXPECT_NE(pos("DataInicioViagem=10/01/2026\r\n"), std::string::npos);
  EXPECT_NE(pos("BloquearNaoEquiparado=1\r\n"), std::string::npos);
  EXPECT_NE(pos("JustificativaOutrosCreditos=linha 1\\x0D\\x0Alinha 2\r\n"), std::string::npos);
  EXPECT_EQ(pos("\r\n\r\n"), std::string::npos);

  // Dates also read in the ISO form with a zone designator; a flag that is no number
  // ("S") refuses the text rather than reading false.
  TCIOT lido = reler(
      "[infCIOT]\nOperacao=15\n[AlterarDataLiberacaoPagamento]\nDataDeLiberacao=2026-03-04T00:00:00-03:00\n");
  EXPECT_EQ(lido.AlterarDataLiberacaoPagamento.DataDeLiberacao, Di(2026, 3, 4));
  try {
    reler("[infCIOT]\nOperacao=6\n[AdicionarViagem]\nNaoAdicionarParcialmente=S\n");
    ADD_FAILURE() << "flag S";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Conteúdo inválido para um valor inteiro em [AdicionarViagem] NaoAdicionarParcialmente: \"S\"");
  }
}

TEST(CIOTIni, RoundTripsGiveAnEqualModel) {
  // eFrete: the transport operation with trips, notes, payments, parties and lists.
  TCIOT a = operacaoCompleta();
  TCIOT b = reler(TCIOTIniWriter(a).GravarIni());
  EXPECT_EQ(b.Integradora.Operacao, TpOperacao::opAdicionar);
  EXPECT_TRUE(b.AdicionarOperacao == a.AdicionarOperacao);
  EXPECT_DOUBLE_EQ(b.AdicionarOperacao.PesoCarga, 1234.5);
  // A fractioned trip keeps its kind beside its contractors.
  a.AdicionarOperacao.TipoViagem = TpTipoViagem::Fracionado;
  EXPECT_EQ(reler(TCIOTIniWriter(a).GravarIni()).AdicionarOperacao.TipoViagem, TpTipoViagem::Fracionado);

  // Pamcard: a closing with its freight trips, payments and taxes.
  TCIOT e;
  e.Integradora.Operacao = TpOperacao::opEncerrar;
  e.EncerrarOperacao.CodigoIdentificacaoOperacao = "123456789012";
  e.EncerrarOperacao.PesoCarga = 999.99;
  e.EncerrarOperacao.QuantidadeTransferencias = 1;
  e.EncerrarOperacao.Viagens.New().DocumentoViagem = "CTE-9";
  e.EncerrarOperacao.Pagamentos.New().IdPagamentoCliente = "P9";
  e.EncerrarOperacao.Impostos.IRRF = 1.5;
  TCIOT f = reler(TCIOTIniWriter(e).GravarIni());
  EXPECT_TRUE(f.EncerrarOperacao == e.EncerrarOperacao);

  // A driver registration with its birth date and phones.
  TCIOT m;
  m.Integradora.Operacao = TpOperacao::opGravarMotorista;
  m.GravarMotorista.CPF = "123.456.789-09";
  m.GravarMotorista.DataNascimento = Di(1980, 12, 31);
  m.GravarMotorista.Telefones.Celular.Numero = 987654321;
  EXPECT_TRUE(reler(TCIOTIniWriter(m).GravarIni()).GravarMotorista == m.GravarMotorista);
}

TEST(CIOTIni, CredentialsLimitsAndRefusals) {
  TCIOT c;
  c.Integradora.Operacao = TpOperacao::opLogin;
  c.Integradora.Usuario = "usuario";
  c.Integradora.Senha = "segredo-123";
  std::string ini = TCIOTIniWriter(c).GravarIni();
  EXPECT_EQ(ini.find("segredo-123"), std::string::npos);
  EXPECT_EQ(reler(ini).Integradora.Usuario, "usuario");

  // A tenth vehicle has no section of its own: refused, never written over another.
  TCIOT r;
  r.Integradora.Operacao = TpOperacao::opRetificar;
  for (int i = 0; i < 10; ++i) r.RetificarOperacao.Veiculos.New().setPlaca("AAA000" + std::to_string(i));
  EXPECT_THROW(TCIOTIniWriter(r).GravarIni(), EZAZiException);

  TCIOT p;
  p.Integradora.Operacao = TpOperacao::opIncluirRota;
  try {
    TCIOTIniWriter(p).GravarIni();
    ADD_FAILURE();
  } catch (const EZAZiException& e) {
    EXPECT_STREQ(e.what(), "Opção não implementada: IncluirRota");
  }
  // Lists end at the first blank sentinel, where nothing more follows.
  const std::string pagamentos =
      "[infCIOT]\nOperacao=7\n[AdicionarPagamento]\nCodigoIdentificacaoOperacao=1\n[Pagamento001]\n"
      "IdPagamentoCliente=P1\n[Pagamento002]\nIdPagamentoCliente=\n";
  EXPECT_EQ(reler(pagamentos).AdicionarPagamento.Pagamentos.Count(), 1u);
  EXPECT_THROW(reler("[infCIOT]\nOperacao=30\n"), EZAZiException);
  EXPECT_THROW(reler("sem formato"), EZAZiException);
  // A date that is no date is refused naming its section and key.
  try {
    reler("[infCIOT]\nOperacao=7\n[AdicionarPagamento]\nCodigoIdentificacaoOperacao=1\n[Pagamento001]\n"
          "IdPagamentoCliente=P1\nDataDeLiberacao=31/02/2026\n");
    ADD_FAILURE();
  } catch (const EZAZiException& e) {
    EXPECT_STREQ(e.what(), "'31/02/2026' não é uma data válida em [Pagamento001] DataDeLiberacao");
  }
  // ... and nothing of it reaches the document: not the operation, not the payment before the date.
  TCIOT doc;
  doc.Integradora.Operacao = TpOperacao::opCancelar;
  EXPECT_THROW(TCIOTIniReader(doc).LerIni("[infCIOT]\nOperacao=7\n[AdicionarPagamento]\nCodigoIdentificacaoOperacao=9\n"
                                          "[Pagamento001]\nIdPagamentoCliente=P1\n[Pagamento002]\n"
                                          "IdPagamentoCliente=P2\nDataDeLiberacao=32/01/2026\n"),
               EZAZiException);
  TCIOT intacto;
  intacto.Integradora.Operacao = TpOperacao::opCancelar;
  EXPECT_TRUE(doc == intacto);
  // Damaged values are refused whole, naming the place: a code outside its table, an
  // operation or a flag that is no number; an empty code still takes its default.
  const std::string pag = "[infCIOT]\nOperacao=7\n[AdicionarPagamento]\nCodigoIdentificacaoOperacao=1\n"
                          "[Pagamento001]\nIdPagamentoCliente=P1\n";
  struct Caso {
    std::string texto, mensagem;
  } casos[] = {
      {pag + "TipoPagamento=9\n", "Conteúdo inválido para um código da tabela em [Pagamento001] TipoPagamento: \"9\""},
      {pag + "TipoConta=x\n", "Conteúdo inválido para um código da tabela em [Pagamento001] TipoConta: \"x\""},
      {"[infCIOT]\nOperacao=sete\n", "Conteúdo inválido para um valor inteiro em [infCIOT] Operacao: \"sete\""},
      {"[infCIOT]\nOperacao=5\n[Adicionar]\nRetornoVazio=S\n",
       "Conteúdo inválido para um valor inteiro em [Adicionar] RetornoVazio: \"S\""},
      // An item after the end of its list, or one holding values without its sentinel,
      // would be dropped unread.
      {pagamentos + "[Pagamento003]\nIdPagamentoCliente=P3\n",
       "A seção [Pagamento002] não tem IdPagamentoCliente e a lista continua em [Pagamento003]; os itens depois "
       "dela não seriam lidos."},
      {pagamentos + "Valor=500,00\n",
       "A seção [Pagamento002] tem valores mas não tem IdPagamentoCliente, que abre cada item da lista; o item não "
       "seria lido."},
      {"[infCIOT]\nOperacao=5\n[Adicionar]\nTipoViagem=1\n[Viagem001]\nDocumentoViagem=D1\n[NotaFiscal001001]\n"
       "Numero=1\n[NotaFiscal001003]\nNumero=3\n[NotaFiscal001002]\nSerie=1\n",
       "A seção [NotaFiscal001002] tem valores mas não tem Numero, que abre cada item da lista; o item não seria "
       "lido."},
      {"[infCIOT]\nOperacao=10\n[Retificar]\nCodigoIdentificacaoOperacao=1\n[Veiculo2]\nPlaca=ABC1234\n",
       "A seção [Veiculo1] não tem Placa e a lista continua em [Veiculo2]; os itens depois dela não seriam lidos."},
      // Past a gap of more than one number too.
      {pagamentos + "[Pagamento004]\nIdPagamentoCliente=P4\n",
       "A seção [Pagamento002] não tem IdPagamentoCliente e a lista continua em [Pagamento004]; os itens depois "
       "dela não seriam lidos."},
      {"[infCIOT]\nOperacao=10\n[Retificar]\nCodigoIdentificacaoOperacao=1\n[Veiculo1]\nPlaca=ABC1234\n[Veiculo9]\n"
       "Placa=XYZ9876\n",
       "A seção [Veiculo2] não tem Placa e a lista continua em [Veiculo9]; os itens depois dela não seriam lidos."},
      // A key given twice: which value stands cannot be told.
      {pag + "IdPagamentoCliente=P2\n",
       "Linha 7 do INI: a chave \"IdPagamentoCliente\" da seção [Pagamento001] aparece mais de uma vez; o texto não "
       "diz qual valor vale."},
  };
  for (const auto& k : casos) {
    TCIOT alvo;
    try {
      TCIOTIniReader(alvo).LerIni(k.texto);
      ADD_FAILURE() << k.texto;
    } catch (const EZAZiException& e) {
      EXPECT_EQ(std::string(e.what()), k.mensagem);
    }
    EXPECT_TRUE(alvo == TCIOT());
  }
  EXPECT_EQ(reler(pag + "TipoPagamento=\n").AdicionarPagamento.Pagamentos[0].TipoPagamento,
            TpTipoPagamento::TransferenciaBancaria);
  // Absent "Operacao" reads as the login, which keeps the user when none is given.
  EXPECT_EQ(reler("[Outra]\nx=1\n").Integradora.Operacao, TpOperacao::opLogin);
}
