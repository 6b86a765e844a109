#include "tests/finance/banks/bancos.h"

#include <stdexcept>

#include "core/text.h"
#include "finance/bankslips/banks/bancos.h"
#include "finance/bankslips/core/cedente.h"
#include "tests/finance/colunas.h"

namespace orvane::finance::bankslips::testing {
namespace {

core::Date dia(int d, int m, int y) { return core::Date::fromCivil(y, m, d); }
std::string ddmmyy(const std::string& ddmmyyyy) { return ddmmyyyy.substr(0, 4) + ddmmyyyy.substr(6, 2); }

// The bank's nosso numero of `d` after `prefixo`, zero-filled to `largura`; a longer
// value stands for the whole field.
std::string comPrefixo(const std::string& prefixo, const std::string& nn, std::size_t largura) {
  return nn.size() > largura ? nn : prefixo + std::string(largura - nn.size(), '0') + nn;
}

void beneficiarioComum(TZAZiCedente& c) {
  c.Nome = "Metalúrgica Exemplo Ltda";
  c.TipoInscricao = pJuridica;
  c.setCNPJCPF("11.222.333/0001-81");
  c.Logradouro = "Avenida Paulista";
  c.NumeroRes = "1000";
  c.Bairro = "Bela Vista";
  c.Cidade = "São Paulo";
  c.UF = "SP";
  c.CEP = "01310-100";
}

// --- Banco do Brasil ----------------------------------------------------------------
// Agency 0372-8, account 70431-2, agreement 4827 (nosso numero of 7 digits), variation 019.

std::vector<std::string> retornoBancoBrasil240(const std::vector<DadosRetorno>& titulos) {
  std::vector<std::string> l;
  l.push_back(LinhaRetorno(240)
                  .num(1, 3, "001").num(4, 7, "0000").num(8, 8, "0").num(18, 18, "2")
                  .num(19, 32, "11222333000181").num(33, 41, "4827").alfa(42, 45, "0014").alfa(46, 47, "17")
                  .num(48, 50, "19").num(53, 57, "372").alfa(58, 58, "8").num(59, 70, "70431").alfa(71, 71, "2")
                  .alfa(73, 102, "METALURGICA EXEMPLO LTDA").alfa(103, 132, "BANCO DO BRASIL S.A.")
                  .num(143, 143, "2").num(144, 151, "17032026").num(152, 157, "061500").num(158, 163, 57)
                  .num(164, 166, "30"));
  l.push_back(LinhaRetorno(240)
                  .num(1, 3, "001").num(4, 7, "0001").num(8, 8, "1").alfa(9, 9, "T").num(10, 11, "01")
                  .num(14, 16, "20").num(18, 18, "2").num(19, 33, "11222333000181").num(34, 42, "4827")
                  .num(54, 58, "372").alfa(59, 59, "8").num(60, 71, "70431").alfa(72, 72, "2")
                  .alfa(74, 103, "METALURGICA EXEMPLO LTDA"));
  int seq = 0;
  for (const DadosRetorno& d : titulos) {
    l.push_back(LinhaRetorno(240)
                    .num(1, 3, "001").num(4, 7, "0001").num(8, 8, "3").num(9, 13, ++seq).alfa(14, 14, "T")
                    .num(16, 17, d.ocorrencia).num(18, 22, "372").alfa(23, 23, "8").num(24, 35, "70431")
                    .alfa(36, 36, "2").alfa(38, 57, comPrefixo("4827", d.nossoNumero, 7))
                    .alfa(58, 58, d.carteira.empty() ? "7" : d.carteira).alfa(59, 73, d.documento)
                    .num(74, 81, d.vencimento).valor(82, 96, d.valor).num(97, 99, "001").num(100, 104, "372")
                    .alfa(106, 130, d.seuNumero).num(131, 132, "09").num(133, 133, "2")
                    .num(134, 148, "11444777000161").alfa(149, 188, "COMERCIO ACAO LTDA")
                    .valor(199, 213, d.tarifa).alfa(214, 223, d.motivos));
    l.push_back(LinhaRetorno(240)
                    .num(1, 3, "001").num(4, 7, "0001").num(8, 8, "3").num(9, 13, ++seq).alfa(14, 14, "U")
                    .num(16, 17, d.ocorrencia).valor(18, 32, d.juros).valor(33, 47, d.desconto)
                    .valor(48, 62, d.abatimento).valor(63, 77, d.iof).valor(78, 92, d.pago)
                    .valor(93, 107, d.recebido).valor(108, 122, d.outrasDespesas).valor(123, 137, d.outrosCreditos)
                    .num(138, 145, d.dataOcorrencia).num(146, 153, d.dataCredito));
  }
  l.push_back(LinhaRetorno(240).num(1, 3, "001").num(4, 7, "0001").num(8, 8, "5").num(18, 23, seq + 2));
  l.push_back(LinhaRetorno(240)
                  .num(1, 3, "001").num(4, 7, "9999").num(8, 8, "9").num(18, 23, 1).num(24, 29, seq + 4));
  return l;
}

std::vector<std::string> retornoBancoBrasil400(const std::vector<DadosRetorno>& titulos) {
  std::vector<std::string> l;
  l.push_back(LinhaRetorno(400)
                  .alfa(1, 9, "02RETORNO").num(10, 11, "01").alfa(12, 26, "COBRANCA").num(27, 30, "372")
                  .alfa(31, 31, "8").num(32, 39, "70431").alfa(40, 40, "2").num(41, 46, "4827")
                  .alfa(47, 76, "METALURGICA EXEMPLO LTDA").num(77, 79, "001").alfa(80, 94, "BANCODOBRASIL")
                  .num(95, 100, "170326").num(101, 107, 57).num(395, 400, 1));
  int seq = 1;
  for (const DadosRetorno& d : titulos) {
    const std::string nn = comPrefixo("4827", d.nossoNumero, 7);
    l.push_back(LinhaRetorno(400)
                    .num(1, 1, "1").num(2, 3, "02").num(4, 17, "11222333000181").num(18, 21, "372")
                    .alfa(22, 22, "8").num(23, 30, "70431").alfa(31, 31, "2").num(32, 37, "004827")
                    .alfa(38, 62, d.seuNumero).num(63, 73, nn).alfa(74, 74, "3").alfa(81, 82, d.motivos)
                    .num(107, 108, d.carteira.empty() ? "17" : d.carteira).num(109, 110, d.ocorrencia)
                    .num(111, 116, ddmmyy(d.dataOcorrencia)).alfa(117, 126, d.documento)
                    .num(147, 152, ddmmyy(d.vencimento)).valor(153, 165, d.valor).num(166, 168, "001")
                    .num(169, 172, "0372").num(176, 181, ddmmyy(d.dataCredito)).valor(182, 188, d.tarifa)
                    .valor(189, 201, d.outrasDespesas).valor(215, 227, d.iof).valor(228, 240, d.abatimento)
                    .valor(241, 253, d.desconto).valor(254, 266, d.pago).valor(267, 279, d.juros)
                    .valor(280, 292, d.outrosCreditos).num(395, 400, ++seq));
  }
  l.push_back(LinhaRetorno(400).alfa(1, 3, "901").num(4, 5, "01").num(395, 400, ++seq));
  return l;
}

}  // namespace

core::DateTime agoraDosTestes() { return core::DateTime::fromCivil(2026, 3, 14, 10, 20, 30); }

void configurarBanco(TZAZiBoleto& boleto, TZAZiTipoCobranca banco, TZAZiLayoutRemessa layout) {
  registrarLayoutsBancarios();
  boleto.setRelogio(agoraDosTestes);
  boleto.Banco().setTipoCobranca(banco);
  boleto.LayoutRemessa = layout;
  TZAZiCedente& c = boleto.Cedente();
  beneficiarioComum(c);
  switch (banco) {
    case cobBancoDoBrasil:
      c.setAgencia("0372");
      c.AgenciaDigito = "8";
      c.setConta("70431");
      c.ContaDigito = "2";
      c.Convenio = "4827";
      c.Modalidade = "019";
      c.CodigoCedente = "4827";
      break;
    default: throw std::logic_error("banco sem beneficiário de testes");
  }
}

TZAZiTitulo& tituloDoBanco(TZAZiBoleto& boleto, TZAZiTipoCobranca banco, int i) {
  TZAZiTitulo& t = boleto.CriarTituloNaLista();
  const std::string numero = core::formatInt(i + 1);
  t.NumeroDocumento = "NF" + numero;
  t.SeuNumero = "DUP-NF" + numero;
  t.setVencimento(dia(15, 4, 2026));
  t.DataDocumento = dia(1, 3, 2026);
  t.setValorDocumento(core::Currency::fromRaw((123456 + i * 100) * 100LL));
  t.EspecieDoc = "DM";
  TZAZiSacado& s = t.Sacado;
  if (i % 2 == 0) {
    s.Pessoa = pJuridica;
    s.NomeSacado = "Comércio Ação Ltda";
    s.CNPJCPF = "11.444.777/0001-61";
  } else {
    s.Pessoa = pFisica;
    s.NomeSacado = "José da Conceição";
    s.CNPJCPF = "123.456.789-09";
  }
  s.Logradouro = "Rua das Flores";
  s.Numero = "100";
  s.Complemento = "Sala 2";
  s.Bairro = "Centro";
  s.CEP = "01310-100";
  s.Cidade = "São Paulo";
  s.UF = "SP";
  s.Email = "financeiro@comercioacao.com.br";
  switch (banco) {
    case cobBancoDoBrasil:
      t.setCarteira("17");
      t.setNossoNumero(core::formatInt(93 + i));
      break;
    default: throw std::logic_error("banco sem títulos de testes");
  }
  return t;
}

std::vector<std::string> retornoDoBanco(TZAZiTipoCobranca banco, TZAZiLayoutRemessa layout,
                                        const std::vector<DadosRetorno>& titulos) {
  switch (banco) {
    case cobBancoDoBrasil: return layout == c240 ? retornoBancoBrasil240(titulos) : retornoBancoBrasil400(titulos);
    default: throw std::logic_error("banco sem retorno de testes");
  }
}

std::vector<std::string> retornoDoBanco(TZAZiTipoCobranca banco, TZAZiLayoutRemessa layout, int n) {
  std::vector<DadosRetorno> titulos(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    DadosRetorno& d = titulos[static_cast<std::size_t>(i)];
    const std::string numero = core::formatInt(i + 1);
    d.nossoNumero = core::formatInt(93 + i);
    d.seuNumero = "DUP-NF" + numero;
    d.documento = "NF" + numero;
    d.ocorrencia = i % 3 == 0 ? 2 : 6;
    d.valor = d.pago = core::formatInt(1000 + i % 9000) + ".56";
  }
  return retornoDoBanco(banco, layout, titulos);
}

std::vector<std::string> registrosDoArquivo(const std::string& bytes) {
  std::vector<std::string> out;
  std::size_t inicio = 0;
  while (inicio < bytes.size()) {
    const std::size_t fim = bytes.find("\r\n", inicio);
    if (fim == std::string::npos) throw std::runtime_error("linha sem CR LF no fim do arquivo");
    out.push_back(bytes.substr(inicio, fim - inicio));
    inicio = fim + 2;
  }
  return out;
}

std::string espacos(const std::string& bytes, std::size_t largura) {
  return bytes.size() >= largura ? bytes : bytes + std::string(largura - bytes.size(), ' ');
}

std::string col(const std::string& registro, int de, int ate) {
  if (de < 1 || ate < de || static_cast<std::size_t>(ate) > registro.size())
    throw std::out_of_range("colunas " + std::to_string(de) + "-" + std::to_string(ate) + " de um registro de " +
                            std::to_string(registro.size()));
  return registro.substr(static_cast<std::size_t>(de - 1), static_cast<std::size_t>(ate - de + 1));
}

}  // namespace orvane::finance::bankslips::testing
