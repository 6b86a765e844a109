// The DANFSe as a reader of its PDF sees it: the texts (pdftotext), the QR code read
// back from the page picture (zbarimg), the file it writes; and the tables a template
// reads.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "core/text.h"
#include "dfe/nfse/core/componente.h"
#include "platform/db/dataset.h"
#include "printforms/nfse/classe/danfse_fr.h"
#include "tests/platform/report/reading.h"

namespace {

using namespace orvane;
using namespace orvane::dfe::nfse;
using orvane::printforms::EZAZiNFSeXDANFSeFR;
using orvane::printforms::TZAZiNFSeXDANFSeFR;
using orvane::testreport::pdfSubjectAndKeywords;
using orvane::testreport::pdfText;
using orvane::testreport::run;
namespace fs = std::filesystem;

fs::path pastaNova(const std::string& nome) {
  const fs::path p = fs::temp_directory_path() / ("orvane-danfse-" + std::to_string(::getpid())) / nome;
  fs::remove_all(p);
  fs::create_directories(p);
  return p;
}

// A component on a national-standard city (nothing is sent), homologation.
struct Componente {
  fs::path pasta;
  TZAZiNFSeX c;
  explicit Componente(const std::string& nome) : pasta(pastaNova(nome)) {
    std::ofstream(pasta / "cidades.ini", std::ios::binary)
        << "[PadraoNacional]\r\nVersao=1.01\r\nHomRecepcionar=https://127.0.0.1:1\r\n"
        << "[3550308]\r\nNome=Sao Paulo\r\nUF=SP\r\nProvedor=PadraoNacional\r\nVersao=1.01\r\n";
    c.Configuracoes.Arquivos.IniServicos = pasta / "cidades.ini";
    c.Configuracoes.Arquivos.PathSalvar = pasta;
    c.Configuracoes.Geral.SetCodigoMunicipio(3550308);
  }
  TNFSe& nota(const std::string& numero, const std::string& link) {
    TNFSe& n = c.NotasFiscais.New().NFSe();
    n.Numero = numero;
    n.IdentificacaoRps.Numero = "77";
    n.IdentificacaoRps.Serie = "1";
    n.DataEmissao = core::DateTime::fromCivil(2024, 3, 15, 10, 30, 0);
    n.Competencia = core::DateTime::fromCivil(2024, 3, 15);
    n.infNFSe.ID = "35503082211222333000181000000000012324039000000014";
    n.CodigoVerificacao = n.infNFSe.ID;
    n.Link = link;
    n.Prestador.IdentificacaoPrestador.CpfCnpj = "11222333000181";
    n.Prestador.RazaoSocial = "Prestadora Teste Ltda";
    n.Tomador.RazaoSocial = "Tomador da Silva";
    n.Tomador.IdentificacaoTomador.CpfCnpj = "11144477735";
    n.Servico.Discriminacao = "Consultoria\\nsegunda linha";
    n.Servico.Valores.ValorServicos = 1234.5;
    n.Servico.Valores.ValorLiquidoNfse = 1234.5;
    return n;
  }
};

std::string qrDoPdf(const std::string& pdf) {
  const fs::path png = fs::path(pdf).parent_path() / "pagina";
  run("pdftoppm -r 300 -f 1 -l 1 -singlefile -png '" + pdf + "' '" + png.string() + "'");
  return core::trimControl(run("zbarimg -q --raw '" + png.string() + ".png' 2>/dev/null"));
}

TEST(DanfsePdf, NumberCancellationHomologationAndQrCode) {
  Componente k("pdf");
  const std::string link = "https://www.nfse.gov.br/consultapublica?tpc=1&chave=35503082211222333000181000000000012324039000000014";
  TNFSe& n = k.nota("123", link);
  n.SituacaoNfse = TStatusNFSe::snCancelado;
  TZAZiNFSeXDANFSeFR danfse;
  danfse.SetZAZiNFSe(&k.c);
  danfse.FastFile = ORVANE_DANFSE_MODELO;
  danfse.PathPDF = (k.pasta / "pdf").string();
  danfse.Prefeitura = "Prefeitura de São Paulo";
  danfse.ImprimirDANFSePDF(&n);
  const std::string arquivo = danfse.ArquivoPDF();
  EXPECT_EQ(fs::path(arquivo).filename().string(), "35503082211222333000181000000000012324039000000014-nfse.pdf");
  const std::string texto = pdfText(arquivo);
  EXPECT_NE(texto.find("0000.00000000123"), std::string::npos) << texto;
  EXPECT_NE(texto.find("NFSe CANCELADA"), std::string::npos) << texto;
  EXPECT_NE(texto.find("AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL"), std::string::npos);
  EXPECT_NE(texto.find("Prefeitura de São Paulo"), std::string::npos);
  EXPECT_NE(texto.find("1.234,50"), std::string::npos);
  // The provider's line-break marker starts a new line of the description.
  EXPECT_TRUE(orvane::testreport::hasLine(orvane::testreport::lines(texto), "segunda linha")) << texto;
  EXPECT_NE(texto.find("15/03/2024 10:30:00"), std::string::npos);
  EXPECT_EQ(pdfSubjectAndKeywords(arquivo), "Nota Fiscal de Serviço Eletrônica | ");
  EXPECT_EQ(qrDoPdf(arquivo), link);

  // No link: no QR code; production and not cancelled: no notice.
  k.c.Configuracoes.WebServices.Ambiente = dfe::TZAZiTipoAmbiente::taProducao;
  TNFSe& m = k.nota("124", "");
  m.infNFSe.ID = "35503082211222333000181000000000012424039000000025";
  danfse.ImprimirDANFSePDF(&m);
  const std::string outro = danfse.ArquivoPDF();
  EXPECT_NE(outro, arquivo);
  EXPECT_EQ(qrDoPdf(outro), "");
  const std::string t2 = pdfText(outro);
  EXPECT_EQ(t2.find("CANCELADA"), std::string::npos);
  EXPECT_EQ(t2.find("HOMOLOGAÇÃO"), std::string::npos);
  EXPECT_EQ(t2.find("ZAZi"), std::string::npos) << "no credit line of somebody else";
  danfse.Sistema = "Orvane ERP - suporte 0800";
  danfse.ImprimirDANFSePDF(&m);
  EXPECT_NE(pdfText(danfse.ArquivoPDF()).find("Orvane ERP - suporte 0800"), std::string::npos);
  // With the separator option the file lies below PathPDF in the sub-folders of the
  // NFS-e file settings, named by the first note's provider and issue month.
  danfse.UsaSeparadorPathPDF = true;
  auto& arquivos = k.c.Configuracoes.Arquivos;
  arquivos.SepararPorCNPJ = arquivos.SepararPorMes = arquivos.EmissaoPathNFSe = arquivos.AdicionarLiteral = true;
  danfse.ImprimirDANFSePDF(&m);
  EXPECT_EQ(fs::path(danfse.ArquivoPDF()).parent_path(), fs::path(danfse.PathPDF) / "11222333000181" / "202403" / "NFSe");
  EXPECT_TRUE(fs::exists(danfse.ArquivoPDF()));
}

TEST(DanfsePdf, TablesAndRefusals) {
  Componente k("tabelas");
  TNFSe& n = k.nota("", "");
  n.DataEmissaoRps = core::DateTime::fromCivil(2024, 3, 14);
  TZAZiNFSeXDANFSeFR danfse;
  EXPECT_EQ(danfse.Producao, TnfseSimNao::snSim);
  // Without the component, a blank or missing template: refused with the messages.
  EXPECT_THROW(danfse.PrepararDANFSe(nullptr), EZAZiNFSeXDANFSeFR);
  danfse.SetZAZiNFSe(&k.c);
  try {
    danfse.PrepararDANFSe(&n);
    ADD_FAILURE();
  } catch (const EZAZiNFSeXDANFSeFR& e) {
    EXPECT_STREQ(e.what(), "Caminho do arquivo de impressão do DANFSe não assinalado.");
  }
  danfse.FastFile = (k.pasta / "nao-ha.FR3").string();
  try {
    danfse.PrepararDANFSe(&n);
    ADD_FAILURE();
  } catch (const EZAZiNFSeXDANFSeFR& e) {
    EXPECT_EQ(std::string(e.what()), "Caminho do arquivo de impressão do DANFSe \"" + danfse.FastFile + "\" inválido.");
  }
  // A template or picture file too large to be one is refused by name (sparse
  // files: nothing is written to disk).
  const fs::path grande = k.pasta / "grande.fr3";
  { std::ofstream(grande, std::ios::binary) << "x"; }
  fs::resize_file(grande, (32u << 20) + 1);
  danfse.FastFile = grande.string();
  try {
    danfse.PrepararDANFSe(&n);
    ADD_FAILURE();
  } catch (const EZAZiNFSeXDANFSeFR& e) {
    EXPECT_EQ(std::string(e.what()), "Arquivo de impressão do DANFSe \"" + grande.string() + "\" maior que 32 MB.");
  }
  // A template given as its text.
  danfse.FastFile = "report name=\"X\"\npage size=A4\nband title T height=10\n  text Memo12 x=0 y=0 w=50 h=5 value=\"Data\"\n";
  ASSERT_TRUE(danfse.PrepararDANFSe(&n));
  platform::db::Dataset& id = danfse.Tabela("Identificacao");
  EXPECT_EQ(id.field("Numero").asString(), "0000.00000000077");
  EXPECT_EQ(id.field("NumeroNFSe").asString(), "");
  EXPECT_EQ(id.field("DataEmissao").asString(), "14/03/2024");
  EXPECT_EQ(id.field("Competencia").asString(), "03/2024");
  EXPECT_EQ(danfse.Tabela("Prestador").field("Cnpj").asString(), "11.222.333/0001-81");
  EXPECT_EQ(danfse.Tabela("Tomador").field("CpfCnpj").asString(), "111.444.777-35");
  // A CPF kept without its leading zero prints whole.
  n.Tomador.IdentificacaoTomador.CpfCnpj = "1234567890";
  ASSERT_TRUE(danfse.PrepararDANFSe(&n));
  EXPECT_EQ(danfse.Tabela("Tomador").field("CpfCnpj").asString(), "012.345.678-90");
  n.Tomador.IdentificacaoTomador.CpfCnpj = "11144477735";
  EXPECT_EQ(danfse.Tabela("Servicos").field("Discriminacao").asString(), "Consultoria\rsegunda linha");
  // The items' numbers are written with a decimal comma, as every amount of the form.
  {
    TItemServicoCollectionItem& it = n.Servico.ItemServico.New();
    it.Descricao = "Hora técnica";
    it.Quantidade = 2.5;
    it.ValorUnitario = 1234.5;
    it.ValorTotal = 3086.25;
    it.Aliquota = 5;
    ASSERT_TRUE(danfse.PrepararDANFSe(&n));
    platform::db::Dataset& its = danfse.Tabela("ItensServico");
    ASSERT_EQ(its.recordCount(), 1);
    EXPECT_EQ(its.field("Quantidade").asString(), "2,5");
    EXPECT_EQ(its.field("ValorUnitario").asString(), "1.234,50");
    EXPECT_EQ(its.field("ValorTotal").asString(), "3.086,25");
    EXPECT_EQ(its.field("Aliquota").asString(), "5,00");
    n.Servico.ItemServico.Clear();
  }
  // The line-break marker in any case.
  n.Servico.Discriminacao = "a\\Nb\\nc";
  ASSERT_TRUE(danfse.PrepararDANFSe(&n));
  EXPECT_EQ(danfse.Tabela("Servicos").field("Discriminacao").asString(), "a\rb\rc");
  EXPECT_EQ(danfse.Tabela("Parametros").field("OptanteSimplesNacional").asString(), "Não Optante");
  fs::resize_file(grande, (16u << 20) + 1);
  danfse.LogoNFSe = grande.string();
  EXPECT_THROW(danfse.PrepararDANFSe(&n), EZAZiNFSeXDANFSeFR);
  danfse.LogoNFSe.clear();
  // A family whose printed form does not show the Simples Nacional option leaves it blank.
  k.c.Provider()->ConfigGeral().ImprimirOptanteSN = false;
  ASSERT_TRUE(danfse.PrepararDANFSe(&n));
  EXPECT_EQ(danfse.Tabela("Parametros").field("OptanteSimplesNacional").asString(), "");
  k.c.Provider()->ConfigGeral().ImprimirOptanteSN = true;

  // ISSNet writes the competence as a full date. The authority's ISS brings its
  // values, and its base becomes the net value when neither value has one.
  danfse.Provedor = TnfseProvedor::proISSNet;
  n.ValoresNfse.ValorIss = 50;
  n.ValoresNfse.BaseCalculo = 1000;
  n.ValoresNfse.ValorLiquidoNfse = 0;
  n.Servico.Valores.ValorLiquidoNfse = 0;
  ASSERT_TRUE(danfse.PrepararDANFSe(&n));
  const core::CivilDateTime c = n.Competencia.civil();
  char esperada[16];
  std::snprintf(esperada, sizeof esperada, "%02d/%02d/%04d", c.day, c.month, c.year);
  EXPECT_EQ(danfse.Tabela("Identificacao").field("Competencia").asString(), esperada);
  platform::db::Dataset& sv = danfse.Tabela("Servicos");
  EXPECT_DOUBLE_EQ(sv.field("ValorIss").asDouble(), 50);
  EXPECT_DOUBLE_EQ(sv.field("BaseCalculo").asDouble(), 1000);
  EXPECT_DOUBLE_EQ(sv.field("ValorLiquidoNfse").asDouble(), 1000);
  EXPECT_DOUBLE_EQ(n.ValoresNfse.ValorLiquidoNfse, 1000) << "stored in the note";
}

// The taker's settings take what the note's taker has and keep their own
// for what it lacks, from a note or from its place in the component's list.
TEST(DanfsePdf, TheTakersDataFillsWhatTheNoteHas) {
  Componente k("tomador");
  k.nota("126", "");
  TNFSe& n = k.nota("127", "");
  n.Tomador.Endereco.Endereco = "Rua das Flores";
  n.Tomador.Contato.Email = "tomador@example.com";
  TZAZiNFSeXDANFSeFR danfse;
  EXPECT_THROW(danfse.SetDadosTomador(0), std::runtime_error);
  danfse.SetZAZiNFSe(&k.c);
  danfse.Tomador.Endereco = "Avenida Antiga";
  danfse.Tomador.Fone = "1133334444";
  danfse.SetDadosTomador(0);  // the first note has no address: nothing changes
  EXPECT_EQ(danfse.Tomador.Endereco, "Avenida Antiga");
  danfse.SetDadosTomador(1);
  EXPECT_EQ(danfse.Tomador.Endereco, "Rua das Flores");
  EXPECT_EQ(danfse.Tomador.Email, "tomador@example.com");
  EXPECT_EQ(danfse.Tomador.Fone, "1133334444");
  EXPECT_THROW(danfse.SetDadosTomador(2), std::out_of_range);
}

// The report base's default margins leave the template's; any other margin above
// 0 takes that side's place on the page.
TEST(DanfsePdf, MarginsOtherThanTheDefaultsReplaceTheTemplates) {
  Componente k("margens");
  TNFSe& n = k.nota("125", "");
  TZAZiNFSeXDANFSeFR danfse;
  danfse.SetZAZiNFSe(&k.c);
  danfse.PathPDF = (k.pasta / "pdf").string();
  danfse.FastFile = "report name=\"X\"\npage size=A4 margins=10,10,10,10\nband title T height=10\n"
                    "  text Numero x=0 y=0 w=100 h=5 value=\"NFS-e [Identificacao.NumeroNFSe]\"\n";
  // Where the text starts on the page, in millimetres from the left and the top.
  auto inicio = [&] {
    danfse.ImprimirDANFSePDF(&n);
    const std::string bbox = run("pdftotext -bbox '" + danfse.ArquivoPDF() + "' -");
    const std::size_t x = bbox.find("<word xMin=\""), y = bbox.find("yMin=\"", x);
    if (x == std::string::npos || y == std::string::npos) return std::pair{-1.0, -1.0};
    return std::pair{std::atof(bbox.c_str() + x + 12) * 25.4 / 72, std::atof(bbox.c_str() + y + 6) * 25.4 / 72};
  };
  struct Caso {
    double esquerda, superior, direita, inferior;
    double x, y;  // where the text starts
  } casos[] = {
      {6, 8, 5.1, 8, 10, 10},  // the defaults
      {0, 0, 0, 0, 10, 10},
      {5, 5, 5, 5, 5, 5},
      {30, 8, 5.1, 8, 30, 10},
  };
  for (const Caso& c : casos) {
    danfse.MargemEsquerda = c.esquerda;
    danfse.MargemSuperior = c.superior;
    danfse.MargemDireita = c.direita;
    danfse.MargemInferior = c.inferior;
    const auto [x, y] = inicio();
    EXPECT_NEAR(x, c.x, 0.8) << c.esquerda;
    EXPECT_NEAR(y, c.y, 2) << c.superior;
  }
}

}  // namespace

// Every note of the component goes to a file of its own, also under one chosen name:
// no note's PDF replaces another's.
TEST(DanfsePdf, EveryNoteKeepsItsFileUnderOneChosenName) {
  Componente k("todas");
  k.nota("201", "");
  k.nota("202", "");
  k.nota("203", "");
  TZAZiNFSeXDANFSeFR danfse;
  danfse.SetZAZiNFSe(&k.c);
  danfse.PathPDF = (k.pasta / "pdf").string();
  danfse.FastFile = "report name=\"X\"\npage size=A4 margins=10,10,10,10\nband title T height=10\n"
                    "  text Numero x=0 y=0 w=100 h=5 value=\"NFS-e [Identificacao.NumeroNFSe]\"\n";
  danfse.NomeDocumento = "lote.pdf";
  danfse.ImprimirDANFSePDF(nullptr);
  const fs::path pdf = k.pasta / "pdf";
  for (auto [arquivo, numero] : {std::pair{"lote.pdf", "0000.00000000201"}, {"lote-2.pdf", "0000.00000000202"},
                                 {"lote-3.pdf", "0000.00000000203"}}) {
    ASSERT_TRUE(fs::exists(pdf / arquivo)) << arquivo;
    EXPECT_NE(pdfText((pdf / arquivo).string()).find(numero), std::string::npos) << arquivo;
  }
  EXPECT_EQ(danfse.ArquivoPDF(), (pdf / "lote-3.pdf").string());
}
