// The ISSBarueri family: the positional lines of the remessa (detail, values and the
// IBS/CBS lines) counted in characters, the batch file with its header and trailer, the
// return-file error table, the reader of the positional and XML NFS-e, and the provider
// against a local ISSBarueri service over HTTPS with the client certificate, which
// decodes every remessa and checks each line's type, width and totals.
#include <gtest/gtest.h>

#include <fstream>

#include "core/text.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/issbarueri/erros_retorno.h"
#include "dfe/nfse/providers/issbarueri/provider.h"
#include "platform/dfe/crypto.h"
#include "platform/dfe/xml.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/platform/net/local_server.h"
#include "tests/support/issbarueri_service.h"
#include "tests/dfe/nfse/livro_municipal.h"

namespace {

namespace pd = orvane::platform::dfe;
namespace nt = orvane::nettest;
namespace core = orvane::core;
namespace br = orvane::dfe::nfse::barueri;
using namespace orvane::dfe::nfse;
using orvane::dfe::TZAZiTipoAmbiente;
using orvane::testkit::ServicoBarueri;

constexpr int kCidadeBarueri = 3505708;

struct AmbienteBarueri {
  std::filesystem::path pasta;
  std::unique_ptr<TZAZiNFSeX> comp;
  TZAZiNFSeX& c() { return *comp; }
};

std::unique_ptr<AmbienteBarueri> ambienteBarueri(const std::string& nome, const std::string& url, bool pmb004 = false,
                                                 const std::string& host = {}, bool certificado = true) {
  auto a = std::make_unique<AmbienteBarueri>();
  a->pasta = orvane::testdfe::scratchFolder(nome);
  {
    std::ofstream o(a->pasta / "cidades.ini", std::ios::binary);
    o << "[" << kCidadeBarueri << "]\r\nNome=Barueri\r\nUF=SP\r\nProvedor=ISSBarueri\r\nProRecepcionar=" << url << "\r\n";
    if (pmb004) o << "Params=PMB004:\r\n";
    if (!host.empty()) o << "ProLinkURL=" << host << "\r\n";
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
  cfg.WebServices.Ambiente = TZAZiTipoAmbiente::taProducao;
  if (certificado) {
    const auto& certs = orvane::testdfe::testCertificates();
    cfg.Certificados.ArquivoPFX = certs.issuerP12;
    cfg.Certificados.Senha = "ref.senha";
    cfg.Segredos = [senha = certs.password](std::string_view ref) { return ref == "ref.senha" ? senha : std::string(); };
  }
  cfg.Geral.Emitente.CNPJ = "12345678000195";
  cfg.Geral.Emitente.InscMun = "1234567";
  cfg.Geral.SetCodigoMunicipio(kCidadeBarueri);
  return a;
}

void preencherBarueri(TNFSe& n, const std::string& numero = "31") {
  n.IdentificacaoRps.Numero = numero;
  n.IdentificacaoRps.Serie = "A";
  n.DataEmissaoRps = n.DataEmissao = core::DateTime::fromCivil(2024, 3, 10, 14, 5, 7);
  n.Servico.CodigoTributacaoMunicipio = "1401";
  n.Servico.Valores.ValorServicos = 1500;
  n.Servico.Valores.ValorIr = 150;
  n.Servico.Valores.RetidoIr = TnfseSimNao::snNao;
  for (TnfseSimNao* r : {&n.Servico.Valores.RetidoPis, &n.Servico.Valores.RetidoCofins, &n.Servico.Valores.RetidoCsll,
                         &n.Servico.Valores.RetidoCpp})
    *r = TnfseSimNao::snNao;
  n.Servico.Discriminacao = "Manutenção";
  n.Tomador.IdentificacaoTomador.CpfCnpj = "11222333000181";
  n.Tomador.RazaoSocial = "Tomador Ltda";
  n.Tomador.Endereco.xMunicipio = "Barueri";
  n.Tomador.Endereco.UF = "SP";
}

std::string escreverBarueri(AmbienteBarueri& a, const std::function<void(TNFSe&)>& ajuste = {}) {
  TNotaFiscal& n = a.c().NotasFiscais.New();
  preencherBarueri(n.NFSe());
  if (ajuste) ajuste(n.NFSe());
  std::string txt, al;
  a.c().Provider()->GerarXml(n.NFSe(), txt, al);
  a.c().NotasFiscais.Clear();
  return txt;
}

std::vector<std::string> linhasBarueri(const std::string& t) {
  std::vector<std::string> r;
  for (std::size_t p = 0; p < t.size();) {
    const std::size_t f = t.find("\r\n", p);
    if (f == std::string::npos) {
      r.push_back(t.substr(p) + "<sem CR LF>");
      break;
    }
    r.push_back(t.substr(p, f - p));
    p = f + 2;
  }
  return r;
}

// Characters `pos` (1-based), `n` of them.
std::string posBarueri(const std::string& l, std::size_t p, std::size_t n) { return orvane::testkit::barueriservico::brsPos(l, p, n); }

std::string errosBarueri(const TNFSeWebserviceResponse& r) {
  std::string s;
  for (std::size_t i = 0; i < r.Erros.Count(); ++i) s += r.Erros[i].Codigo + "|" + r.Erros[i].Descricao + "\n";
  return s;
}

TEST(NfseBarueriEscrita, DetailAndValuesLinesFieldByField) {
  auto a = ambienteBarueri("barueri-escrita", "https://127.0.0.1:1/x");
  ASSERT_NE(a->c().Provider(), nullptr);
  EXPECT_EQ(a->c().Provider()->NomeClasse(), "TZAZiNFSeProviderISSBarueri");
  a->c().Configuracoes.WebServices.QuebradeLinha = ";";

  struct Caso {
    const char* nome;
    std::function<void(TNFSe&)> ajuste;
    std::vector<std::tuple<std::size_t, std::size_t, std::string>> campos;
  } casos[] = {
      {"normal",
       {},
       {{1, 10, "2RPS  A   "}, {11, 5, "     "}, {16, 10, "0000000031"}, {26, 14, "20240310140507"}, {40, 1, "E"},
        {41, 202, std::string(202, ' ')}, {243, 9, "1401     "}, {252, 2, "12"}, {458, 6, "000001"},
        {464, 15, "000000000150000"}, {484, 15, std::string(15, '0')}, {499, 6, "2   22"}, {505, 14, "11222333000181"},
        {519, 12, "Tomador Ltda"}, {971, 11, "Manutenção "}}},
      {"cancelado",
       [](TNFSe& n) {
         n.StatusRps = TStatusRPS::srCancelado;
         n.CodigoCancelamento = "02";
         n.Numero = "812";
         n.SeriePrestacao = "U";
         n.MotivoCancelamento = "Dados incorretos";
       },
       {{40, 3, "C02"}, {43, 7, "812    "}, {50, 5, "U    "}, {55, 8, "20240310"}, {63, 17, "Dados incorretos "}}},
      {"CPF e pais", [](TNFSe& n) {
         n.Tomador.IdentificacaoTomador.CpfCnpj = "11144477735";
         n.Tomador.Endereco.CodigoPais = 76;
       },
       {{499, 6, "207621"}, {505, 14, "   11144477735"}}},
      // The documents' central bank code of Brazil goes as its ISO number, never cut to "105".
      {"pais do Banco Central", [](TNFSe& n) { n.Tomador.Endereco.CodigoPais = 1058; }, {{500, 3, "076"}}},
      {"sem documento", [](TNFSe& n) { n.Tomador.IdentificacaoTomador.CpfCnpj.clear(); }, {{499, 20, "1   21" + std::string(14, ' ')}}},
      {"tres itens, o primeiro 2,7", [](TNFSe& n) {
         n.Servico.ItemServico.New().Quantidade = 2.7;
         n.Servico.ItemServico.New().Quantidade = 5;
         n.Servico.ItemServico.New().Quantidade = 1;
       },
       {{458, 6, "000002"}}},
      {"um item de quantidade 4", [](TNFSe& n) { n.Servico.ItemServico.New().Quantidade = 4; }, {{458, 6, "000001"}}},
      {"quebra de linha e acentos", [](TNFSe& n) {
         n.Servico.Discriminacao = "Peça;Ação\r\nFim";
         n.Tomador.RazaoSocial = "Açaí São João\n";
         n.Servico.PrestadoEmViasPublicas = true;
         n.Servico.LocalPrestacao = TLocalPrestacao::lpForaMunicipio;
       },
       {{252, 2, "21"}, {519, 14, "Açaí São João "}, {971, 14, "Peça|Ação|Fim "}}},
      {"centavos de Currency", [](TNFSe& n) { n.Servico.Valores.ValorServicos = 0.29; }, {{464, 15, "000000000000029"}}},
      // The RPS number as the city's NFS-e file gives it back, zeros before it.
      {"RPS lido do arquivo da prefeitura", [](TNFSe& n) { n.IdentificacaoRps.Numero = "0000009405"; },
       {{16, 10, "0000009405"}}},
  };
  for (const Caso& k : casos) {
    const std::vector<std::string> l = linhasBarueri(escreverBarueri(*a, k.ajuste));
    ASSERT_EQ(l.size(), 1u) << k.nome;
    EXPECT_EQ(core::utf8Length(l[0]), 1970u) << k.nome;
    for (const auto& [p, n, esperado] : k.campos) EXPECT_EQ(posBarueri(l[0], p, n), esperado) << k.nome << " pos " << p;
  }

  // Every field of the detail line, in the guide's order, positions and widths, on a
  // note that fills all of them.
  const std::vector<std::string> cheia = linhasBarueri(escreverBarueri(*a, [](TNFSe& n) {
    TEndereco& l = n.Servico.Endereco;
    l.Endereco = "Rua do Local";
    l.Numero = "12";
    l.Complemento = "Sala 3";
    l.Bairro = "Centro";
    l.xMunicipio = "Barueri";
    l.UF = "SP";
    l.CEP = "06401000";
    TEndereco& t = n.Tomador.Endereco;
    t.Endereco = "Av. do Tomador";
    t.Numero = "900";
    t.Complemento = "Bloco B";
    t.Bairro = "Alphaville";
    t.CEP = "06454000";
    n.Tomador.Contato.Email = "fiscal@tomador.com.br";
  }));
  ASSERT_EQ(cheia.size(), 1u);
  const auto e = [](const std::string& v, std::size_t n) { return v + std::string(n - core::utf8Length(v), ' '); };
  const std::vector<std::tuple<std::size_t, std::size_t, std::string>> guia = {
      {1, 1, "2"}, {2, 5, "RPS  "}, {7, 4, "A   "}, {11, 5, e("", 5)}, {16, 10, "0000000031"}, {26, 8, "20240310"},
      {34, 6, "140507"}, {40, 1, "E"}, {41, 2, e("", 2)}, {43, 7, e("", 7)}, {50, 5, e("", 5)}, {55, 8, e("", 8)},
      {63, 180, e("", 180)}, {243, 9, e("1401", 9)}, {252, 1, "1"}, {253, 1, "2"}, {254, 75, e("Rua do Local", 75)},
      {329, 9, e("12", 9)}, {338, 30, e("Sala 3", 30)}, {368, 40, e("Centro", 40)}, {408, 40, e("Barueri", 40)},
      {448, 2, "SP"}, {450, 8, "06401000"}, {458, 6, "000001"}, {464, 15, "000000000150000"}, {479, 5, e("", 5)},
      {484, 15, std::string(15, '0')}, {499, 1, "2"}, {500, 3, e("", 3)}, {503, 1, "2"}, {504, 1, "2"},
      {505, 14, "11222333000181"}, {519, 60, e("Tomador Ltda", 60)}, {579, 75, e("Av. do Tomador", 75)},
      {654, 9, e("900", 9)}, {663, 30, e("Bloco B", 30)}, {693, 40, e("Alphaville", 40)}, {733, 40, e("Barueri", 40)},
      {773, 2, "SP"}, {775, 8, "06454000"}, {783, 152, e("fiscal@tomador.com.br", 152)}, {935, 6, e("", 6)},
      {941, 15, e("", 15)}, {956, 15, e("", 15)}, {971, 1000, e("Manutenção", 1000)}};
  std::size_t proxima = 1;
  for (const auto& [p, n, esperado] : guia) {
    EXPECT_EQ(p, proxima) << "o campo da posição " << p << " não segue o anterior";
    EXPECT_EQ(posBarueri(cheia[0], p, n), esperado) << "pos " << p;
    proxima = p + n;
  }
  EXPECT_EQ(proxima, 1971u);
  // A CEP held with its mask goes as its eight digits, not cut to the field's width.
  const std::vector<std::string> mascara = linhasBarueri(escreverBarueri(*a, [](TNFSe& n) {
    n.Servico.Endereco.CEP = "06401-000";
    n.Tomador.Endereco.CEP = "06.454-001";
    n.Tomador.IdentificacaoTomador.CpfCnpj = "123.456.789-09";
  }));
  ASSERT_EQ(mascara.size(), 1u);
  EXPECT_EQ(posBarueri(mascara[0], 450, 8), "06401000");
  EXPECT_EQ(posBarueri(mascara[0], 775, 8), "06454001");
  // So does a masked CPF: a CPF by its indicators, its eleven digits in the field.
  EXPECT_EQ(posBarueri(mascara[0], 499, 1) + posBarueri(mascara[0], 504, 15), "21   12345678909");

  // The retained IR writes its values line and counts in the retentions; not retained,
  // neither. A value not in the tax base is a values line without counting.
  const std::vector<std::string> ir = linhasBarueri(escreverBarueri(*a, [](TNFSe& n) {
    n.Servico.Valores.RetidoIr = TnfseSimNao::snSim;
    n.Servico.Valores.ValorDespesasNaoTributaveis = 7.5;
  }));
  ASSERT_EQ(ir.size(), 3u);
  EXPECT_EQ(posBarueri(ir[0], 484, 15), "000000000015000");
  EXPECT_EQ(ir[1], "301000000000015000");
  EXPECT_EQ(ir[2], "3VN000000000000750");
  EXPECT_EQ(linhasBarueri(escreverBarueri(*a)).size(), 1u);
}

TEST(NfseBarueriEscrita, IbsCbsLinesUnderPmb004) {
  auto a = ambienteBarueri("barueri-pmb004", "https://127.0.0.1:1/x", true);
  auto base = [](TNFSe& n) {
    n.Servico.CodigoPais = 1;
    n.Servico.CodigoMunicipio = "3505708";
    n.Servico.CodigoNBS = "123456789";
    n.Servico.Endereco.CEP = "06400000";
    n.Tomador.Endereco.CEP = "01001000";
    n.IBSCBS.cIndOp = "30101";
    n.IBSCBS.valores.trib.gIBSCBS.cClassTrib = "000001";
  };
  const std::vector<std::string> l = linhasBarueri(escreverBarueri(*a, [&](TNFSe& n) {
    base(n);
    n.OptanteSN = TOptanteSN::osnOptanteMEI;
    n.Tomador.IdentificacaoTomador.Nif = "NIF123456789";
  }));
  ASSERT_EQ(l.size(), 3u);
  ASSERT_EQ(core::utf8Length(l[1]), 531u);
  ASSERT_EQ(core::utf8Length(l[2]), 697u);
  EXPECT_EQ(posBarueri(l[1], 1, 3), "42 ");
  EXPECT_EQ(posBarueri(l[1], 4, 3), "   ");
  EXPECT_EQ(posBarueri(l[1], 21, 40), std::string(28, ' ') + "NIF123456789");
  EXPECT_EQ(posBarueri(l[1], 61, 9), "123456789");
  EXPECT_EQ(posBarueri(l[1], 70, 71), std::string(71, ' '));
  EXPECT_EQ(posBarueri(l[1], 172, 71), std::string(71, ' '));
  EXPECT_EQ(posBarueri(l[1], 515, 12), "030101000001");
  EXPECT_EQ(posBarueri(l[1], 527, 5), "   10");
  EXPECT_EQ(posBarueri(l[2], 214, 5), "00002");
  EXPECT_EQ(posBarueri(l[2], 219, 479), std::string(479, ' '));

  const std::vector<std::string> d = linhasBarueri(escreverBarueri(*a, [&](TNFSe& n) {
    base(n);
    n.OptanteSN = TOptanteSN::osnOptanteMEEPP;
    n.RegimeApuracaoSN = TRegimeApuracaoSN::raFederaisSN;
    n.Servico.CodigoPais = 249;
    n.Servico.Evento.xNome = "Feira";
    n.Servico.Evento.dtIni = core::DateTime::fromCivil(2024, 5, 2);
    n.IBSCBS.valores.trib.gIBSCBS.CST = TCSTIBSCBS::cst000;
    n.IBSCBS.indDest = TindDest::idTomadorAdquirenteIguais;
    n.IBSCBS.dest.CNPJCPF = "11444777000161";
    n.IBSCBS.dest.xNome = "Destino";
    n.IBSCBS.dest.ender.endNac.CEP = "06455-010";
  }));
  ASSERT_EQ(d.size(), 3u);
  EXPECT_EQ(posBarueri(d[1], 1, 6), "432249");
  EXPECT_EQ(posBarueri(d[1], 172, 11), "   06400000");
  EXPECT_EQ(posBarueri(d[1], 70, 11), "   01001000");
  EXPECT_EQ(posBarueri(d[1], 498, 16), "20240502        ");
  EXPECT_EQ(posBarueri(d[1], 527, 5), "00011");
  EXPECT_EQ(core::utf8Length(d[2]), 697u);
  EXPECT_EQ(posBarueri(d[2], 219, 14), "11444777000161");
  EXPECT_EQ(posBarueri(d[2], 233, 60), std::string(53, ' ') + "Destino");
  // The recipient's CEP held with its mask: its eight digits, the fields after it in place.
  EXPECT_EQ(posBarueri(d[2], 499, 8), "06455010");

  // The country as the invoices hold it, the central bank's code: Brazil is a service
  // rendered here, the United States go as their ISO number.
  for (const auto& [pais, esperado] : {std::pair{1058, std::string(3, ' ')}, {2496, std::string("840")}}) {
    const std::vector<std::string> b = linhasBarueri(escreverBarueri(*a, [&, pais = pais](TNFSe& n) {
      base(n);
      n.Servico.CodigoPais = pais;
    }));
    ASSERT_EQ(b.size(), 3u) << pais;
    EXPECT_EQ(posBarueri(b[1], 4, 3), esperado) << pais;
    EXPECT_EQ(posBarueri(b[1], 70, 11).find_first_not_of(' ') == std::string::npos, pais == 1058) << pais;
  }

  auto sem = ambienteBarueri("barueri-pmb002", "https://127.0.0.1:1/x");
  EXPECT_EQ(linhasBarueri(escreverBarueri(*sem, base)).size(), 1u);
}

TEST(NfseBarueriErros, ReturnFileCodeTable) {
  EXPECT_EQ(br::CodigoErroToDescricao(br::StrToCodigoErro("204")),
            "Número de RPS não Informado ou inválido. Numeração máxima permitida 0009999999");
  EXPECT_EQ(br::StrToCodigoErro("999"), 133);
  EXPECT_EQ(br::StrToCodigoErro("100"), 0);
  EXPECT_EQ(br::StrToCodigoErro("901"), 132);
  for (const char* c : {"999", "abc", "", "777"}) {
    EXPECT_EQ(br::CodigoErroToDescricao(br::StrToCodigoErro(c)), "Desconhecido") << c;
    EXPECT_EQ(br::CodigoErroToCorrecao(br::StrToCodigoErro(c)), "Desconhecido") << c;
  }
  for (const char* c : {"228", "229"}) {
    EXPECT_EQ(br::CodigoErroToDescricao(br::StrToCodigoErro(c)), "Reservado");
    EXPECT_EQ(br::CodigoErroToCorrecao(br::StrToCodigoErro(c)), "Reservado");
  }
  EXPECT_EQ(br::CodigoErroToDescricao(br::StrToCodigoErro("806")),
            "Campo NIF não informado e/ou fora dos padrões estabelecidos no layout");
  EXPECT_FALSE(br::LinhaComErro("2" + std::string(1970, 'x')));
  EXPECT_TRUE(br::LinhaComErro("2" + std::string(1970, 'x') + "1"));
  EXPECT_FALSE(br::LinhaComErro("7" + std::string(1980, 'x')));
}

TEST(NfseBarueriLeitura, PositionalAndXmlNfse) {
  auto a = ambienteBarueri("barueri-leitura", "https://127.0.0.1:1/x");
  std::string l2 = "2U    000812" "20240310" "      " + std::string(24, ' ') + "A   0000000031" "1SC" + std::string(8, ' ');
  l2.resize(628, ' ');
  l2 += "Linha 1|Linha 2";
  l2.resize(1678, ' ');
  const std::string texto = "11234567PMB00231\r\n" + l2 + "\r\n3" + std::string(6, ' ') + "Servico" +
                            std::string(53, ' ') + "1401     000000000012345" "0500\r\n4" "01" "000000000001234\r\n";
  TNotaFiscal& n = a->c().NotasFiscais.New();
  ASSERT_TRUE(n.LerXML(texto));
  const TNFSe& f = n.NFSe();
  EXPECT_EQ(f.Numero, "000812");
  EXPECT_EQ(f.SeriePrestacao, "U");
  EXPECT_EQ(f.Servico.Valores.IssRetido, TnfseSituacaoTributaria::stRetencao);
  EXPECT_EQ(f.SituacaoNfse, TStatusNFSe::snCancelado);
  EXPECT_EQ(f.DataEmissao, core::DateTime::fromCivil(2024, 3, 10));
  ASSERT_EQ(f.Servico.ItemServico.Count(), 1u);
  EXPECT_EQ(f.Servico.ItemServico[0].Quantidade, 1);
  EXPECT_DOUBLE_EQ(f.Servico.ItemServico[0].ValorUnitario, 123.45);
  EXPECT_DOUBLE_EQ(f.Servico.Valores.ValorIr, 12.34);
  EXPECT_DOUBLE_EQ(f.Servico.ItemServico[0].ValorIRRF, 12.34);
  EXPECT_EQ(f.Servico.Discriminacao, "Linha 1\r\nLinha 2");

  // A field that does not fit its picture makes the whole file unreadable, naming the
  // record type and the column: letters in the quantity or in a value, an impossible date.
  struct Ruim {
    const char* nome;
    std::string de, para;
    const char* mensagem;
  } ruins[] = {
      {"quantity", "\r\n3" + std::string(6, ' '), "\r\n3ab    ", "Conteúdo inválido para a quantidade no registro tipo 3, coluna 2: \"ab\""},
      {"unit value", "000000000012345", "0000000000123A5",
       "Conteúdo inválido para um valor no registro tipo 3, coluna 77: \"0000000000123A5\""},
      {"tax value", "000000000001234", "00000000000-234", "Conteúdo inválido para um valor no registro tipo 4, coluna 4: \"00000000000-234\""},
      {"issue date", "20240310", "20240231", "Conteúdo inválido para data em registro tipo 2, coluna 13: \"20240231\""},
      {"issue time", "20240310      ", "20240310  2561", "Conteúdo inválido para data em registro tipo 2, coluna 21: \"2561\""},
      // A line longer or shorter than its record, an unknown record, a code outside its
      // table and an NFS-e without its number are refused the same way.
      {"long NFS-e line", "\r\n3", "  \r\n3", "Linha 2 do arquivo (registro tipo 2) com 1680 caracteres; o layout tem 1678."},
      {"short service line", "0500\r\n4", "\r\n4", "Linha 3 do arquivo (registro tipo 3) com 91 caracteres; o layout tem 95."},
      {"unknown record", "\r\n4", "\r\nX\r\n4", "Linha 4 do arquivo com o tipo de registro desconhecido \"X\"."},
      {"taxation kind", "31" "1SC", "31" "7SC", "Código desconhecido no registro tipo 2, coluna 65: \"7\""},
      {"withholding", "31" "1SC", "31" "1XC", "Código desconhecido no registro tipo 2, coluna 66: \"X\""},
      {"situation", "31" "1SC", "31" "1S?", "Código desconhecido no registro tipo 2, coluna 67: \"?\""},
      {"NFS-e number", "000812", "      ", "Registro tipo 2 sem o número da NFS-e (coluna 7)."},
      // A file saved with other line ends is refused, never read as one header line.
      {"line ends", "\r\n2U", "\n2U", "Linha 1 do arquivo com fim de linha fora do layout: as linhas terminam em CR LF."},
  };
  for (const Ruim& r : ruins) {
    SCOPED_TRACE(r.nome);
    std::string t = texto;
    ASSERT_NE(t.find(r.de), std::string::npos);
    t.replace(t.find(r.de), r.de.size(), r.para);
    TNotaFiscal& d = a->c().NotasFiscais.New();
    try {
      d.LerXML(t);
      ADD_FAILURE() << "read";
    } catch (const std::exception& e) {
      EXPECT_STREQ(e.what(), r.mensagem);
    }
  }

  // More service lines than a note holds: refused at the first one past it.
  {
    const std::string servico = texto.substr(texto.find("\r\n3") + 2, 97);
    std::string muitos = texto.substr(0, texto.find("\r\n3") + 2);
    for (int i = 0; i < 991; ++i) muitos += servico;
    TNotaFiscal& d = a->c().NotasFiscais.New();
    try {
      d.LerXML(muitos);
      ADD_FAILURE() << "991 service lines read";
    } catch (const std::exception& e) {
      EXPECT_STREQ(e.what(),
                   "Linha 993 do arquivo: mais de 990 registros de serviço (tipo 3); uma nota admite até 990.");
    }
  }

  // The item's total is worked in money: 3 at 0,10 is 0,30 exactly.
  {
    std::string t = texto;
    t.replace(t.find("\r\n3") + 3, 6, "     3");
    t.replace(t.find("000000000012345"), 15, "000000000000010");
    TNotaFiscal& d = a->c().NotasFiscais.New();
    ASSERT_TRUE(d.LerXML(t));
    ASSERT_EQ(d.NFSe().Servico.ItemServico.Count(), 1u);
    EXPECT_EQ(d.NFSe().Servico.ItemServico[0].Quantidade, 3);
    EXPECT_EQ(d.NFSe().Servico.ItemServico[0].ValorTotal, 0.3);
  }

  // A values line before any service line is out of the layout: the file is refused,
  // naming the line, and the note keeps nothing of it.
  for (const std::string& t : {std::string("4" "01" "000000000001234\r\n"),
                               texto.substr(0, texto.find("\r\n3") + 2) + "4" "01" "000000000001234\r\n"}) {
    TNotaFiscal& v = a->c().NotasFiscais.New();
    try {
      v.LerXML(t);
      ADD_FAILURE() << "read";
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find("registro de valores (tipo 4) sem registro de serviço (tipo 3) antes dele"),
                std::string::npos) << e.what();
      EXPECT_EQ(std::string(e.what()).rfind("Linha ", 0), 0u) << e.what();
    }
    EXPECT_TRUE(v.NFSe().Numero.empty());
  }

  const std::string xml =
      "<CompNfe><Nfe><InfNFe><NumeroNfe>902</NumeroNfe><DataEmissao>2024-03-10T09:08:07</DataEmissao>"
      "<CancelamentoNFe><DataCancelamento/></CancelamentoNFe></InfNFe></Nfe></CompNfe>";
  TNotaFiscal& x = a->c().NotasFiscais.New();
  ASSERT_TRUE(x.LerXML(xml));
  EXPECT_EQ(x.NFSe().Numero, "902");
  EXPECT_EQ(x.NFSe().SituacaoNfse, TStatusNFSe::snNormal);
  EXPECT_FALSE(x.NFSe().NfseCancelamento.Sucesso);
  EXPECT_EQ(x.NFSe().DataEmissao, core::DateTime::fromCivil(2024, 3, 10, 9, 8, 7));
  EXPECT_EQ(x.NFSe().CondicaoPagamento.Parcelas.Count(), 0u);

  // Federal withholdings and the total are worked in money: 0.10 + 0.20 is 0.30 exactly.
  {
    TNotaFiscal& nf = a->c().NotasFiscais.New();
    ASSERT_TRUE(nf.LerXML("<CompNfe><Nfe><InfNFe><NumeroNfe>905</NumeroNfe><DeclaracaoServicoPrestado>"
                          "<InfDeclaracaoServicoPrestado><ServicoPrestado><ValoresServicoPrestado>"
                          "<ValorServicos>0.30</ValorServicos><ValorPis>0.10</ValorPis><ValorCofins>0.20</ValorCofins>"
                          "</ValoresServicoPrestado></ServicoPrestado></InfDeclaracaoServicoPrestado>"
                          "</DeclaracaoServicoPrestado></InfNFe></Nfe></CompNfe>"));
    EXPECT_EQ(nf.NFSe().Servico.Valores.RetencoesFederais, 0.30);
    EXPECT_EQ(nf.NFSe().Servico.Valores.ValorTotalNotaFiscal, 0.30);
  }

  // The invoice of the declaration: its form of payment and its one instalment; a value
  // that is no number refuses the document, naming its element.
  struct Fatura {
    const char* grupo;
    int forma;
    const char* parcela;
    double valor;
  } faturas[] = {
      {"<FormaPagamentoFatura>2</FormaPagamentoFatura><NumeroFatura>3/5</NumeroFatura><ValorFatura>150.25</ValorFatura>",
       2, "3/5", 150.25},
      {"", 0, "", 0},
  };
  {
    TNotaFiscal& nf = a->c().NotasFiscais.New();
    try {
      nf.LerXML("<CompNfe><Nfe><InfNFe><NumeroNfe>903</NumeroNfe><DeclaracaoServicoPrestado>"
                "<InfDeclaracaoServicoPrestado><Fatura><FormaPagamentoFatura>2</FormaPagamentoFatura><NumeroFatura>1"
                "</NumeroFatura><ValorFatura>x</ValorFatura></Fatura></InfDeclaracaoServicoPrestado>"
                "</DeclaracaoServicoPrestado></InfNFe></Nfe></CompNfe>");
      ADD_FAILURE() << "a value that is no number was read";
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find("ValorFatura"), std::string::npos) << e.what();
    }
  }
  // A code of the XML NFS-e outside its table refuses the document, naming its element.
  for (const char* ruim : {"<ServicoPrestado><IssRetido>9</IssRetido></ServicoPrestado>",
                           "<RegimeEspecialTributacao>77</RegimeEspecialTributacao>",
                           "<Fatura><FormaPagamentoFatura>x</FormaPagamentoFatura></Fatura>"}) {
    SCOPED_TRACE(ruim);
    TNotaFiscal& nf = a->c().NotasFiscais.New();
    try {
      nf.LerXML(std::string("<CompNfe><Nfe><InfNFe><NumeroNfe>904</NumeroNfe><DeclaracaoServicoPrestado>"
                            "<InfDeclaracaoServicoPrestado>") +
                ruim + "</InfDeclaracaoServicoPrestado></DeclaracaoServicoPrestado></InfNFe></Nfe></CompNfe>");
      ADD_FAILURE() << "a code outside its table was read";
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find("Código desconhecido no elemento"), std::string::npos) << e.what();
    }
  }
  // So does a group given twice (two takers, two invoices): neither copy is the note's.
  for (const char* dois : {"<TomadorServico><RazaoSocial>A</RazaoSocial></TomadorServico><TomadorServico/>",
                           "<Fatura><NumeroFatura>1</NumeroFatura></Fatura><Fatura><NumeroFatura>2</NumeroFatura></Fatura>"}) {
    SCOPED_TRACE(dois);
    TNotaFiscal& nf = a->c().NotasFiscais.New();
    try {
      nf.LerXML(std::string("<CompNfe><Nfe><InfNFe><NumeroNfe>906</NumeroNfe><DeclaracaoServicoPrestado>"
                            "<InfDeclaracaoServicoPrestado>") +
                dois + "</InfDeclaracaoServicoPrestado></DeclaracaoServicoPrestado></InfNFe></Nfe></CompNfe>");
      ADD_FAILURE() << "a group given twice was read";
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find("de InfDeclaracaoServicoPrestado aparece mais de uma vez"), std::string::npos)
          << e.what();
    }
  }
  // The NFS-e or its declaration given twice, or a services-taken list of two: which one
  // is the note cannot be told.
  const std::pair<const char*, const char*> dobrados[] = {
      {"<CompNfe><Nfe><InfNFe><NumeroNfe>907</NumeroNfe></InfNFe><InfNFe><NumeroNfe>908</NumeroNfe></InfNFe></Nfe>"
       "</CompNfe>",
       "A tag InfNFe de Nfe"},
      {"<CompNfe><Nfe><InfNFe><NumeroNfe>907</NumeroNfe><DeclaracaoServicoPrestado><InfDeclaracaoServicoPrestado/>"
       "<InfDeclaracaoServicoPrestado/></DeclaracaoServicoPrestado></InfNFe></Nfe></CompNfe>",
       "A tag InfDeclaracaoServicoPrestado de DeclaracaoServicoPrestado"},
      {"<ConsultarNfeServPrestadoResposta><ListaNfeServPrestado><CompNfeServPrestado/><CompNfeServPrestado/>"
       "</ListaNfeServPrestado></ConsultarNfeServPrestadoResposta>",
       "A tag CompNfeServPrestado de ListaNfeServPrestado"},
  };
  for (const auto& [xml, lugar] : dobrados) {
    SCOPED_TRACE(lugar);
    TNotaFiscal& nf = a->c().NotasFiscais.New();
    try {
      nf.LerXML(xml);
      ADD_FAILURE() << "read";
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(lugar), std::string::npos) << e.what();
    }
    EXPECT_EQ(nf.NFSe().Numero, "");
  }
  for (const Fatura& k : faturas) {
    TNotaFiscal& nf = a->c().NotasFiscais.New();
    nf.NFSe().FormaPagamento = 9;
    ASSERT_TRUE(nf.LerXML(std::string("<CompNfe><Nfe><InfNFe><NumeroNfe>903</NumeroNfe><DeclaracaoServicoPrestado>"
                                      "<InfDeclaracaoServicoPrestado><Fatura>") +
                          k.grupo + "</Fatura></InfDeclaracaoServicoPrestado></DeclaracaoServicoPrestado></InfNFe></Nfe></CompNfe>"));
    const TNFSe& f3 = nf.NFSe();
    EXPECT_EQ(f3.FormaPagamento, k.forma) << k.grupo;
    ASSERT_EQ(f3.CondicaoPagamento.Parcelas.Count(), 1u) << k.grupo;
    EXPECT_EQ(f3.CondicaoPagamento.Parcelas[0].Parcela, k.parcela) << k.grupo;
    EXPECT_DOUBLE_EQ(f3.CondicaoPagamento.Parcelas[0].Valor, k.valor) << k.grupo;
  }
}

TEST(NfseBarueri, RemessaStatusReturnFileAndCancellationAgainstTheLocalService) {
  ServicoBarueri servico(orvane::testdfe::testCertificates().caPem);
  auto a = ambienteBarueri("barueri-servicos", servico.url(), false, servico.host());
  TZAZiNFSeX& c = a->c();
  c.Configuracoes.Geral.Emitente.InscMun = "123456789";
  preencherBarueri(c.NotasFiscais.New().NFSe(), "31");
  preencherBarueri(c.NotasFiscais.New().NFSe(), "32");
  c.NotasFiscais[0].NFSe().IdentificacaoRemessa = "123";
  c.NotasFiscais[1].NFSe().Tomador.RazaoSocial = "Construções Ação";
  // The second note's taker is the company itself: its services taken below.
  c.NotasFiscais[1].NFSe().Tomador.IdentificacaoTomador.CpfCnpj = orvane::testdfe::testCertificates().issuerCnpj;
  c.Emitir("1", TmodoEnvio::meAutomatico, false);
  const TNFSeEmiteResponse& e = c.WebService.Emite;
  ASSERT_TRUE(e.Sucesso) << errosBarueri(e) << e.ArquivoRetorno;
  EXPECT_EQ(e.Protocolo, "PR1");
  const auto envio = servico.chamadas().at(0);
  EXPECT_EQ(envio.problema, "");
  const std::vector<std::string> l = linhasBarueri(envio.arquivo);
  ASSERT_EQ(l.size(), 4u) << envio.arquivo;
  EXPECT_EQ(l[0], "11234567PMB00200000000123");
  EXPECT_EQ(l[3], "9" "0000004" "000000000300000" "000000000000000");
  pd::XmlDocument m = pd::XmlDocument::parseUntrusted(envio.mensagem);
  EXPECT_EQ(m.root().child("InscricaoMunicipal").text(), "123456789");
  EXPECT_EQ(m.root().child("NomeArquivoRPS").text(), "Rps-0123.txt");
  EXPECT_EQ(m.root().child("ApenasValidaArq").text(), "false");

  c.ConsultarSituacao("PR1");
  const TNFSeConsultaSituacaoResponse& s = c.WebService.ConsultaSituacao;
  ASSERT_TRUE(s.Sucesso) << errosBarueri(s);
  EXPECT_EQ(s.DescSituacao, "Arquivo Importado");
  EXPECT_EQ(s.Protocolo, "RET-PR1");
  EXPECT_EQ(s.Data, core::DateTime::fromCivil(2024, 3, 10, 11, 12, 13, 450));
  servico.situacao = "7";
  c.ConsultarSituacao("PR1");
  EXPECT_EQ(c.WebService.ConsultaSituacao.DescSituacao, "");
  // A word where the sending time belongs: the answer is refused naming the element.
  servico.dataEnvio = "ontem";
  c.ConsultarSituacao("PR1");
  EXPECT_FALSE(c.WebService.ConsultaSituacao.Sucesso);
  EXPECT_NE(errosBarueri(c.WebService.ConsultaSituacao).find("DataEnvioArq: \"ontem\""), std::string::npos)
      << errosBarueri(c.WebService.ConsultaSituacao);
  servico.dataEnvio = "2024-03-10T11:12:13.450";

  // Imported: the positional NFS-e file, then its XML from the configured host.
  servico.situacao = "1";
  c.ConsultarLoteRps("RET-PR1");
  const TNFSeConsultaLoteRpsResponse& q = c.WebService.ConsultaLoteRps;
  ASSERT_TRUE(q.Sucesso) << errosBarueri(q);
  EXPECT_EQ(q.NumeroNota, "000701");
  EXPECT_EQ(q.Protocolo, "COD-701");
  EXPECT_EQ(q.Data, core::DateTime::fromCivil(2024, 3, 10));
  EXPECT_EQ(q.Link, servico.host() + "/nfe/xmlNFe.ashx?codigoautenticidade=COD-701&numdoc=11222333000181");
  EXPECT_EQ(q.Alertas.Count(), 0u);
  ASSERT_EQ(servico.consultasLink().size(), 1u);
  // Each RPS of the remessa takes its own NFS-e: the first its XML, the second its line.
  ASSERT_EQ(c.NotasFiscais.Count(), 2u);
  ASSERT_NE(c.NotasFiscais.FindByRps("31"), nullptr);
  EXPECT_EQ(c.NotasFiscais.FindByRps("31")->NFSe().Numero, "701");
  EXPECT_EQ(c.NotasFiscais.FindByRps("32")->NFSe().Numero, "000702");

  // A values line before any service line: the file is out of its layout, refused whole
  // naming the line, and the notes keep what they had.
  servico.valoresSemServico = true;
  c.ConsultarLoteRps("RET-PR1");
  EXPECT_FALSE(c.WebService.ConsultaLoteRps.Sucesso);
  ASSERT_EQ(c.WebService.ConsultaLoteRps.Erros.Count(), 1u);
  EXPECT_EQ(c.WebService.ConsultaLoteRps.Erros[0].Codigo, "X201");
  EXPECT_NE(c.WebService.ConsultaLoteRps.Erros[0].Descricao.find(
                "Linha 3 do arquivo: registro de valores (tipo 4) sem registro de serviço (tipo 3) antes dele."),
            std::string::npos)
      << errosBarueri(c.WebService.ConsultaLoteRps);
  EXPECT_EQ(c.NotasFiscais.FindByRps("31")->NFSe().Numero, "701");
  servico.valoresSemServico = false;

  // With errors: the codes after each returned detail line; nothing of such a file issued.
  {
    auto b = ambienteBarueri("barueri-servicos-erros", servico.url(), false, servico.host());
    TZAZiNFSeX& e2 = b->c();
    e2.Configuracoes.Geral.Emitente.InscMun = "123456789";
    servico.situacao = "2";
    servico.codigosErro = "204;205";
    preencherBarueri(e2.NotasFiscais.New().NFSe(), "35");
    preencherBarueri(e2.NotasFiscais.New().NFSe(), "36");
    e2.Emitir("2", TmodoEnvio::meAutomatico, false);
    ASSERT_EQ(e2.WebService.Emite.Protocolo, "PR2") << errosBarueri(e2.WebService.Emite);
    e2.ConsultarLoteRps("RET-PR2");
    const TNFSeConsultaLoteRpsResponse& er = e2.WebService.ConsultaLoteRps;
    EXPECT_FALSE(er.Sucesso);
    ASSERT_EQ(er.Erros.Count(), 4u) << errosBarueri(er);
    EXPECT_EQ(er.Erros[0].Codigo, "204");
    EXPECT_EQ(er.Erros[0].Descricao, "Número de RPS não Informado ou inválido. Numeração máxima permitida 0009999999");
    EXPECT_EQ(er.Erros[1].Codigo, "205");
    servico.codigosErro = "777";
    e2.NotasFiscais.Clear();
    preencherBarueri(e2.NotasFiscais.New().NFSe(), "37");
    e2.Emitir("3", TmodoEnvio::meAutomatico, false);
    ASSERT_EQ(e2.WebService.Emite.Protocolo, "PR3") << errosBarueri(e2.WebService.Emite);
    e2.ConsultarLoteRps("RET-PR3");
    ASSERT_GE(e2.WebService.ConsultaLoteRps.Erros.Count(), 1u);
    EXPECT_EQ(e2.WebService.ConsultaLoteRps.Erros[0].Descricao, "Desconhecido");
    e2.ConsultarSituacao("PR3");
    EXPECT_EQ(e2.WebService.ConsultaSituacao.DescSituacao, "Arquivo com Erros");
    // A file that is no base64 is an answer that could not be read, not an empty one.
    servico.base64Invalido = true;
    e2.ConsultarLoteRps("RET-PR3");
    EXPECT_EQ(errosBarueri(e2.WebService.ConsultaLoteRps), "X202|Arquivo de retorno em Base64 inválido.\n");
    servico.situacao = "1";
  }

  // The services taken go to a list of their own; the notes stay.
  const std::size_t notas = c.NotasFiscais.Count();
  c.ConsultarNFSeServicoTomadoPorPeriodo(core::DateTime::fromCivil(2024, 3, 1), core::DateTime());
  const TNFSeConsultaNFSeResponse& t = c.WebService.ConsultaNFSe;
  ASSERT_TRUE(t.Sucesso) << errosBarueri(t) << t.ArquivoRetorno;
  EXPECT_EQ(servico.chamadas().back().mensagem.find("DataInicial"), std::string::npos) << servico.chamadas().back().mensagem;
  auto* p = dynamic_cast<TZAZiNFSeProviderISSBarueri*>(c.Provider());
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(p->ServicosTomados().size(), 1u) << t.ArquivoRetorno;
  EXPECT_EQ(p->ServicosTomados()[0].NFSe.Numero, "702");
  EXPECT_EQ(p->ServicosTomados()[0].NFSe.SituacaoNfse, TStatusNFSe::snNormal);
  EXPECT_EQ(p->ServicosTomados()[0].NFSe.Servico.Discriminacao, "Manutenção");
  EXPECT_EQ(c.NotasFiscais.Count(), notas);

  // A cancellation by NFS-e number: the note's line with "C", the file named after it.
  ASSERT_NE(c.NotasFiscais.FindByRps("31"), nullptr);
  c.NotasFiscais.FindByRps("31")->NFSe().Numero = "812";
  TInfCancelamento inf;
  inf.NumeroNFSe = "812";
  inf.CodCancelamento = "02";
  inf.MotCancelamento = "Dados incorretos";
  c.CancelarNFSe(inf);
  EXPECT_TRUE(c.WebService.CancelaNFSe.Sucesso) << errosBarueri(c.WebService.CancelaNFSe);
  const auto canc = servico.chamadas().back();
  EXPECT_EQ(canc.problema, "");
  const std::vector<std::string> lc = linhasBarueri(canc.arquivo);
  ASSERT_EQ(lc.size(), 3u);
  EXPECT_EQ(posBarueri(lc[1], 40, 3), "C02");
  EXPECT_NE(pd::XmlDocument::parseUntrusted(canc.mensagem).root().child("NomeArquivoRPS").text(), "");
  EXPECT_EQ(pd::XmlDocument::parseUntrusted(canc.mensagem).root().child("NomeArquivoRPS").text(), "Rps-Canc-812.txt");
  // Two cancellation files of one run never share their identification.
  c.CancelarNFSe(inf);
  EXPECT_NE(posBarueri(linhasBarueri(servico.chamadas().back().arquivo)[0], 15, 11), posBarueri(lc[0], 15, 11));

  const std::size_t antes = servico.chamadas().size();
  inf.NumeroNFSe = "999";
  c.CancelarNFSe(inf);
  EXPECT_EQ(c.WebService.CancelaNFSe.Erros.Count(), 1u);
  EXPECT_EQ(c.WebService.CancelaNFSe.Erros[0].Codigo, "X108");
  EXPECT_EQ(servico.chamadas().size(), antes);
}

TEST(NfseBarueri, RefusalsBeforeSendingAndWithoutCertificate) {
  ServicoBarueri servico(orvane::testdfe::testCertificates().caPem);
  {
    // The city gives no production address: the user reads which one is missing.
    auto a = ambienteBarueri("barueri-sem-endereco", "");
    preencherBarueri(a->c().NotasFiscais.New().NFSe());
    a->c().Emitir("1", TmodoEnvio::meAutomatico, false);
    EXPECT_NE(errosBarueri(a->c().WebService.Emite)
                  .find("Não informado a URL de Produção, favor entrar em contato com a Prefeitura ou Provedor."),
              std::string::npos)
        << errosBarueri(a->c().WebService.Emite);
    EXPECT_TRUE(servico.chamadas().empty());
  }
  {
    auto a = ambienteBarueri("barueri-numero", servico.url());
    preencherBarueri(a->c().NotasFiscais.New().NFSe(), "12345678");
    a->c().Emitir("1", TmodoEnvio::meAutomatico, false);
    ASSERT_EQ(a->c().WebService.Emite.Erros.Count(), 1u);
    EXPECT_EQ(a->c().WebService.Emite.Erros[0].Codigo, "X800");
  }
  // A remessa identification the header cannot hold whole (an INI file's, say).
  for (const char* id : {"123456789012", "12A"}) {
    auto a = ambienteBarueri(std::string("barueri-remessa-") + id, servico.url());
    preencherBarueri(a->c().NotasFiscais.New().NFSe());
    a->c().NotasFiscais[0].NFSe().IdentificacaoRemessa = id;
    a->c().Emitir("1", TmodoEnvio::meAutomatico, false);
    EXPECT_EQ(errosBarueri(a->c().WebService.Emite),
              std::string("X800|Identificação da remessa ") + id + " inválida: o layout aceita até 11 dígitos.\n");
  }
  {
    servico.codigoEnvio = "E23";
    auto a = ambienteBarueri("barueri-recusa", servico.url());
    preencherBarueri(a->c().NotasFiscais.New().NFSe());
    a->c().Emitir("1", TmodoEnvio::meAutomatico, false);
    EXPECT_EQ(errosBarueri(a->c().WebService.Emite), "E23|Arquivo recebido\n");
  }
  EXPECT_EQ(servico.chamadas().size(), 1u);
  {
    // Under "PMB004" every note adds its supplement and recipient lines; the trailer
    // counts the lines the file holds and the values lines' total. (RPS of their own: the
    // city takes a remessa's identification once.)
    servico.codigoEnvio = "OK200";
    auto a = ambienteBarueri("barueri-pmb004-envio", servico.url(), true);
    for (const char* n : {"33", "34"}) {
      preencherBarueri(a->c().NotasFiscais.New().NFSe(), n);
      a->c().NotasFiscais[a->c().NotasFiscais.Count() - 1].NFSe().Servico.Valores.RetidoIr = TnfseSimNao::snSim;
    }
    a->c().Emitir("1", TmodoEnvio::meAutomatico, false);
    EXPECT_TRUE(a->c().WebService.Emite.Sucesso) << errosBarueri(a->c().WebService.Emite);
    // The component asks for the return file after the sending; the remessa is the call before.
    const auto chamadas = servico.chamadas();
    ServicoBarueri::Chamada ch;
    for (const auto& x : chamadas)
      if (x.operacao == "NFeLoteEnviarArquivo") ch = x;
    EXPECT_EQ(ch.problema, "");
    const std::vector<std::string> l = linhasBarueri(ch.arquivo);
    ASSERT_EQ(l.size(), 10u) << ch.arquivo;
    EXPECT_EQ(posBarueri(l[0], 9, 6), "PMB004");
    EXPECT_EQ(l[9], "9" "0000010" "000000000300000" "000000000030000");
  }
  {
    // A cancellation names its note: an NFS-e that is not among the notes is refused,
    // never sent as the cancellation of another.
    const std::size_t enviadas = servico.chamadas().size();
    auto a = ambienteBarueri("barueri-cancela-outra", servico.url());
    preencherBarueri(a->c().NotasFiscais.New().NFSe(), "40");
    a->c().NotasFiscais[0].NFSe().Numero = "500";
    TInfCancelamento inf;
    inf.NumeroNFSe = "999";
    inf.CodCancelamento = "02";
    inf.MotCancelamento = "Dados incorretos";
    a->c().CancelarNFSe(inf);
    const TNFSeCancelaNFSeResponse& k = a->c().WebService.CancelaNFSe;
    EXPECT_FALSE(k.Sucesso);
    EXPECT_EQ(errosBarueri(k), "X108|NFS-e/RPS 999 não encontrado entre os RPS do componente.\n");
    EXPECT_EQ(a->c().NotasFiscais[0].NFSe().StatusRps, TStatusRPS::srNormal);
    EXPECT_EQ(servico.chamadas().size(), enviadas);
  }
  const std::size_t antes = servico.chamadas().size();
  auto a = ambienteBarueri("barueri-sem-certificado", servico.url(), false, {}, false);
  preencherBarueri(a->c().NotasFiscais.New().NFSe());
  a->c().Emitir("1", TmodoEnvio::meAutomatico, false);
  const TNFSeEmiteResponse& e = a->c().WebService.Emite;
  EXPECT_FALSE(e.Sucesso);
  ASSERT_GE(e.Erros.Count(), 1u);
  // Refused at the handshake: "not sent" (X998), or, where TLS 1.3 tells the
  // refusal after the request was written, an unknown outcome (X999).
  EXPECT_TRUE(e.Erros[0].Codigo == "X998" || e.Erros[0].Codigo == "X999") << errosBarueri(e);
  EXPECT_EQ(servico.chamadas().size(), antes);
}

// A remessa's identification (the first RPS's number) is taken once: the city's code 102.
TEST(NfseBarueri, TheSameRemessaIdentificationIsRefused) {
  ServicoBarueri servico(orvane::testdfe::testCertificates().caPem);
  for (int vez = 0; vez < 2; ++vez) {
    auto a = ambienteBarueri("barueri-repetida-" + std::to_string(vez), servico.url());
    preencherBarueri(a->c().NotasFiscais.New().NFSe(), "51");
    a->c().Emitir("1", TmodoEnvio::meAutomatico, false);
    if (vez == 0) EXPECT_TRUE(a->c().WebService.Emite.Sucesso) << errosBarueri(a->c().WebService.Emite);
    else
      EXPECT_EQ(errosBarueri(a->c().WebService.Emite),
                "102|Identificação da Remessa do Contribuinte inválida ou já informada em outro arquivo de remessa\n");
  }
}

// The city's answers to forged status queries of a remessa it took: the contributor
// missing, another contributor than the connection's certificate, a protocol it never
// gave, a body that is no XML.
TEST(NfseBarueri, ForgedStatusQueriesGetTheCitysAnswers) {
  ServicoBarueri servico(orvane::testdfe::testCertificates().caPem);
  auto a = ambienteBarueri("barueri-forjadas", servico.url(), false, servico.host());
  TZAZiNFSeX& c = a->c();
  preencherBarueri(c.NotasFiscais.New().NFSe(), "61");
  c.Emitir("1", TmodoEnvio::meAutomatico, false);
  ASSERT_EQ(c.WebService.Emite.Protocolo, "PR1") << errosBarueri(c.WebService.Emite);
  c.ConsultarSituacao("PR1");
  ASSERT_TRUE(c.WebService.ConsultaSituacao.Sucesso) << errosBarueri(c.WebService.ConsultaSituacao);
  const nt::ReceivedRequest pedido = servico.chamadasHttp().back();
  namespace mk = orvane::testkit::municipal;
  const std::string contribuinte = "<CPFCNPJContrib>12345678000195</CPFCNPJContrib>";
  const std::vector<mk::Forjado> casos = {
      {"sem o contribuinte", mk::trocar(pedido.body, contribuinte, ""), 200, "&lt;Codigo&gt;L807&lt;/Codigo&gt;"},
      {"outro contribuinte", mk::trocar(pedido.body, contribuinte, "<CPFCNPJContrib>11222333000181</CPFCNPJContrib>"),
       200, "&lt;Codigo&gt;L808&lt;/Codigo&gt;"},
      {"protocolo nunca dado", mk::trocar(pedido.body, "PR1", "PR77"), 200, "&lt;Codigo&gt;L803&lt;/Codigo&gt;"},
      {"corpo que não é XML", "<Envelope><Body>", 500, "Envelope mal formado"},
  };
  const auto& certs = orvane::testdfe::testCertificates();
  mk::conferirForjados(servico.host(), pedido, casos, certs.issuerP12, certs.password);
}

// ISSBarueri on its ledger: a remessa taken with a protocol, its outcome asked by the
// status and the return file; the contributor's CNPJ owns its notes, the connection's
// certificate is its; the kit's codes in the lines of the return file.
class BarueriNoLivro : public orvane::testnfse::FamiliaNoLivro {
 public:
  BarueriNoLivro() {
    nome = "ISSBarueri";
    codigos = ServicoBarueri::codigosBarueri();
    servico_ = std::make_unique<ServicoBarueri>(orvane::testdfe::testCertificates().caPem);
  }
  void reiniciar() override {
    const auto estado = servico_->estado();
    servico_.reset();
    servico_ = std::make_unique<ServicoBarueri>(orvane::testdfe::testCertificates().caPem, estado);
  }
  std::unique_ptr<AmbienteBarueri> ambiente(bool outra) {
    auto a = ambienteBarueri("livro-barueri", servico_->url(), false, servico_->host());
    if (outra) a->c().Configuracoes.Certificados.ArquivoPFX = orvane::testdfe::testCertificates().otherP12;
    return a;
  }
  // The outcome of a remessa: its status, then its return file.
  orvane::testnfse::RespostaLivro seguir(TZAZiNFSeX& c, const std::string& protocolo) {
    c.ConsultarSituacao(protocolo);
    orvane::testnfse::RespostaLivro r = orvane::testnfse::respostaDoLivro(c.WebService.ConsultaSituacao);
    if (!r.codigos.empty()) return r;
    c.ConsultarLoteRps(c.WebService.ConsultaSituacao.Protocolo);
    r = orvane::testnfse::respostaDoLivro(c.WebService.ConsultaLoteRps);
    const std::string numero = c.WebService.ConsultaLoteRps.NumeroNota;
    if (r.codigos.empty()) r.nfse = std::to_string(std::stoll(numero.empty() ? "0" : numero));
    return r;
  }
  orvane::testnfse::RespostaLivro emitir(const std::string& rps, bool outra) override {
    auto a = ambiente(outra);
    TZAZiNFSeX& c = a->c();
    preencherBarueri(c.NotasFiscais.New().NFSe(), rps);
    // A remessa identification of its own each time: the RPS is judged, not the file.
    c.NotasFiscais[0].NFSe().IdentificacaoRemessa = std::to_string(++remessa_);
    c.Emitir("1", TmodoEnvio::meAutomatico, false);
    orvane::testnfse::RespostaLivro r = orvane::testnfse::respostaDoLivro(c.WebService.Emite);
    r.rps = rps;
    if (!r.codigos.empty()) return r;
    const std::string protocolo = c.WebService.Emite.Protocolo;
    r = seguir(c, protocolo);
    r.rps = rps;
    if (r.codigos.empty()) protocolos_[rps] = protocolo;
    return r;
  }
  orvane::testnfse::RespostaLivro consultar(const orvane::testnfse::RespostaLivro& e) override {
    auto a = ambiente(false);
    auto i = protocolos_.find(e.rps);
    return seguir(a->c(), i == protocolos_.end() ? "PR" + e.rps : i->second);
  }
  orvane::testnfse::RespostaLivro cancelar(const orvane::testnfse::RespostaLivro& e) override {
    auto a = ambiente(false);
    TZAZiNFSeX& c = a->c();
    preencherBarueri(c.NotasFiscais.New().NFSe(), e.rps);
    c.NotasFiscais[0].NFSe().Numero = e.nfse;
    TInfCancelamento inf;
    inf.NumeroNFSe = e.nfse;
    inf.CodCancelamento = "02";
    inf.MotCancelamento = "Dados incorretos";
    c.CancelarNFSe(inf);
    orvane::testnfse::RespostaLivro r = orvane::testnfse::respostaDoLivro(c.WebService.CancelaNFSe);
    if (!r.codigos.empty()) return r;
    r = seguir(c, c.WebService.CancelaNFSe.Protocolo);
    r.nfse.clear();
    return r;
  }

 private:
  std::unique_ptr<ServicoBarueri> servico_;
  std::map<std::string, std::string> protocolos_;
  int remessa_ = 900;
};

// The ledger's cases: a repeated RPS, a query of a remessa never sent, another company's
// certificate, a restart, a second cancellation and one of an NFS-e never issued.
TEST(NfseBarueri, TheServiceJudgesByItsLedger) {
  BarueriNoLivro familia;
  orvane::testnfse::conferirLivro(familia);
}

struct BarueriExposto : TZAZiNFSeProviderISSBarueri {
  using TZAZiNFSeProviderISSBarueri::TZAZiNFSeProviderISSBarueri;
  using TZAZiNFSeProviderISSBarueri::TratarRetornoCancelaNFSe;
  using TZAZiNFSeProviderISSBarueri::TratarRetornoConsultaLoteRps;
  using TZAZiNFSeProviderISSBarueri::TratarRetornoConsultaNFSe;
  using TZAZiNFSeProviderISSBarueri::TratarRetornoEmitir;
};

// A file taken without the protocol its queries need is an outcome not known, never a
// success; a returned NFS-e file that does not read gives the answer no value of it.
TEST(NfseBarueri, AnswersWithoutProtocolOrWithADamagedFileAreRefused) {
  auto a = ambienteBarueri("barueri-respostas", "https://127.0.0.1:1/x");
  BarueriExposto p(a->c());
  const std::string ok = "<ListaMensagemRetorno><Codigo>OK200</Codigo><Mensagem>Arquivo recebido</Mensagem>"
                         "</ListaMensagemRetorno>";
  TNFSeEmiteResponse e;
  e.ArquivoRetorno = "<RetornoArquivo>" + ok + "</RetornoArquivo>";
  EXPECT_THROW(p.TratarRetornoEmitir(e), EZAZiNFSeRespostaIlegivel);
  EXPECT_FALSE(e.Sucesso);
  TNFSeCancelaNFSeResponse c;
  c.ArquivoRetorno = e.ArquivoRetorno;
  EXPECT_THROW(p.TratarRetornoCancelaNFSe(c), EZAZiNFSeRespostaIlegivel);
  // A refusal needs no protocol.
  TNFSeEmiteResponse recusa;
  recusa.ArquivoRetorno = "<RetornoArquivo><ListaMensagemRetorno><Codigo>E10</Codigo><Mensagem>Arquivo invalido"
                          "</Mensagem></ListaMensagemRetorno></RetornoArquivo>";
  EXPECT_NO_THROW(p.TratarRetornoEmitir(recusa));
  EXPECT_EQ(errosBarueri(recusa).find("E10"), 0u) << errosBarueri(recusa);
  TNFSeEmiteResponse aceito;
  aceito.ArquivoRetorno = "<RetornoArquivo>" + ok + "<ProtocoloRemessa>P9</ProtocoloRemessa></RetornoArquivo>";
  p.TratarRetornoEmitir(aceito);
  EXPECT_TRUE(aceito.Sucesso);
  EXPECT_EQ(aceito.Protocolo, "P9");
  // Two protocols: which one the file's queries need is not known.
  TNFSeEmiteResponse dois;
  dois.ArquivoRetorno = "<RetornoArquivo>" + ok + "<ProtocoloRemessa>P9</ProtocoloRemessa>"
                        "<ProtocoloRemessa>P8</ProtocoloRemessa></RetornoArquivo>";
  EXPECT_ANY_THROW(p.TratarRetornoEmitir(dois));
  EXPECT_FALSE(dois.Sucesso);
  EXPECT_EQ(dois.Protocolo, "");
  // A refusal in a second message list, after an "OK200", is still the file refused.
  TNFSeEmiteResponse segunda;
  segunda.ArquivoRetorno = "<RetornoArquivo>" + ok + "<ListaMensagemRetorno><Codigo>E11</Codigo><Mensagem>Linha 2"
                           "</Mensagem></ListaMensagemRetorno><ProtocoloRemessa>P9</ProtocoloRemessa></RetornoArquivo>";
  p.TratarRetornoEmitir(segunda);
  EXPECT_FALSE(segunda.Sucesso);
  EXPECT_EQ(errosBarueri(segunda).find("E11"), 0u) << errosBarueri(segunda);

  // The NFS-e file of a download whose NFS-e line is cut short.
  std::string l2 = "2U    000812" "20240310" "      " + std::string(24, ' ') + "A   0000000031" "1NN";
  l2.resize(1600, ' ');
  TNFSeConsultaLoteRpsResponse q;
  q.ArquivoRetorno = "<RetornoArquivo>" + ok + "<ArquivoRPSBase64>" +
                     orvane::platform::dfe::base64Encode("11234567PMB00231" + std::string(24, ' ') + "\r\n" + l2 + "\r\n") +
                     "</ArquivoRPSBase64></RetornoArquivo>";
  try {
    p.TratarRetornoConsultaLoteRps(q);
    ADD_FAILURE() << "a cut NFS-e line was read";
  } catch (const std::exception& x) {
    EXPECT_NE(std::string(x.what()).find("com 1600 caracteres; o layout tem 1678"), std::string::npos) << x.what();
  }
  EXPECT_TRUE(q.NumeroNota.empty());
  EXPECT_TRUE(q.CodigoVerificacao.empty());
  EXPECT_EQ(a->c().NotasFiscais.Count(), 0u);

  // A remessa of two RPS comes back as one file of two NFS-e: each note takes its own,
  // and one text holding both is no note.
  const auto linhaNfse = [](const std::string& nfse, const std::string& rps) {
    std::string l = "2U    " + nfse + "20240310" "      " + std::string(24, ' ') + "A   " + rps + "1NN";
    l.resize(1678, ' ');
    return l;
  };
  const std::string cabecalho = "11234567PMB00231" + std::string(24, ' ');
  const std::string duas = cabecalho + "\r\n" + linhaNfse("000812", "0000000031") + "\r\n" +
                           linhaNfse("000813", "0000000032") + "\r\n";
  preencherBarueri(a->c().NotasFiscais.New().NFSe(), "31");
  preencherBarueri(a->c().NotasFiscais.New().NFSe(), "32");
  TNFSeConsultaLoteRpsResponse q2;
  q2.ArquivoRetorno = "<RetornoArquivo>" + ok + "<ArquivoRPSBase64>" + orvane::platform::dfe::base64Encode(duas) +
                      "</ArquivoRPSBase64></RetornoArquivo>";
  p.TratarRetornoConsultaLoteRps(q2);
  EXPECT_TRUE(q2.Sucesso) << errosBarueri(q2);
  EXPECT_EQ(q2.NumeroNota, "000812");
  ASSERT_EQ(a->c().NotasFiscais.Count(), 2u);
  EXPECT_EQ(a->c().NotasFiscais[0].NFSe().Numero, "000812");
  EXPECT_EQ(a->c().NotasFiscais[1].NFSe().Numero, "000813");
  try {
    a->c().NotasFiscais.New().LerXML(duas);
    ADD_FAILURE() << "two NFS-e read as one";
  } catch (const std::exception& x) {
    EXPECT_NE(std::string(x.what()).find("Linha 3 do arquivo: um segundo registro de NFS-e"), std::string::npos)
        << x.what();
  }
  a->c().NotasFiscais.Clear();

  // Services taken whose second NFS-e does not read: the list keeps none of them.
  const auto compNfe = [](const std::string& numero, const std::string& valor) {
    return "<CompNfe><Nfe><InfNFe><NumeroNfe>" + numero + "</NumeroNfe><DeclaracaoServicoPrestado>"
           "<InfDeclaracaoServicoPrestado><Fatura><FormaPagamentoFatura>2</FormaPagamentoFatura><NumeroFatura>1"
           "</NumeroFatura><ValorFatura>" + valor + "</ValorFatura></Fatura></InfDeclaracaoServicoPrestado>"
           "</DeclaracaoServicoPrestado></InfNFe></Nfe></CompNfe>";
  };
  TNFSeConsultaNFSeResponse t;
  t.InfConsultaNFSe.tpConsulta = TtpConsulta::tcServicoTomado;
  t.ArquivoRetorno = "<RetornoArquivo><ListaNfe>" + compNfe("701", "10.00") + "</ListaNfe></RetornoArquivo>";
  p.TratarRetornoConsultaNFSe(t);
  ASSERT_EQ(p.ServicosTomados().size(), 1u) << errosBarueri(t);
  t.ArquivoRetorno =
      "<RetornoArquivo><ListaNfe>" + compNfe("702", "10.00") + compNfe("703", "x") + "</ListaNfe></RetornoArquivo>";
  EXPECT_ANY_THROW(p.TratarRetornoConsultaNFSe(t));
  EXPECT_TRUE(p.ServicosTomados().empty());
}

}  // namespace

