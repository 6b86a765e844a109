// The AssessorPublico family: the flat "NOTA" document and its reader, the login with
// the MD5 of the password, and the provider against a local AssessorPublico service over
// HTTPS (no client certificate asked) that checks the operation, the login and the
// escaped message, and answers protocols and "NOTA" elements built from what it received.
#include <gtest/gtest.h>

#include <fstream>
#include <utility>
#include <vector>

#include "core/text.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/assessorpublico/provider.h"
#include "platform/dfe/xml.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/platform/net/local_server.h"
#include "tests/support/assessorpublico_service.h"

namespace {

namespace pd = orvane::platform::dfe;
namespace nt = orvane::nettest;
namespace core = orvane::core;
using namespace orvane::dfe::nfse;
using orvane::dfe::TZAZiTipoAmbiente;
using orvane::testkit::ServicoAssessorPublico;

// Names the city's section in cidades.ini. preencherAP uses the same code as the municipality of
// the service, so an unaltered note is inside the city.
constexpr int kPortoReal = 3304110;

// Keeps the component together with its folder, so that a test can walk all that was written
// there.
struct AmbienteAP {
  std::filesystem::path pasta;
  std::unique_ptr<TZAZiNFSeX> comp;
  TZAZiNFSeX& c() { return *comp; }
};

// Builds the component on a table whose one address, ProRecepcionar, serves the batch, the queries
// and the cancellation. Tests that only write or read texts pass a fixed local address and start
// no service.
std::unique_ptr<AmbienteAP> ambienteAP(const std::string& nome, const std::string& url) {
  auto a = std::make_unique<AmbienteAP>();
  a->pasta = orvane::testdfe::scratchFolder(nome);
  {
    // Closed at the end of the inner block, so that the table is complete on disk before the
    // settings name it.
    std::ofstream o(a->pasta / "cidades.ini", std::ios::binary);
    o << "[" << kPortoReal << "]\r\nNome=Porto Real\r\nUF=RJ\r\nProvedor=AssessorPublico\r\nProRecepcionar=" << url
      << "\r\n";
  }
  a->comp = std::make_unique<TZAZiNFSeX>();
  TConfiguracoesNFSe& cfg = a->comp->Configuracoes;
  cfg.Arquivos.IniServicos = a->pasta / "cidades.ini";
  cfg.Arquivos.PathSalvar = a->pasta / "salvar";
  cfg.Arquivos.PathNFSe = a->pasta / "nfse";
  cfg.Arquivos.Salvar = true;
  for (const auto& p : {cfg.Arquivos.PathSalvar, cfg.Arquivos.PathNFSe}) std::filesystem::create_directories(p);
  // The local service's certificate is accepted only because its test authority is named here.
  cfg.WebServices.CertificadosConfiaveis = nt::pki().caCert;
  cfg.WebServices.TimeOut = 10000;
  cfg.WebServices.UF = "RJ";
  cfg.WebServices.Ambiente = TZAZiTipoAmbiente::taProducao;
  const auto& certs = orvane::testdfe::testCertificates();
  cfg.Certificados.ArquivoPFX = certs.issuerP12;
  cfg.Certificados.Senha = "ref.senha";
  // Senha above is a reference that this function resolves to the PFX password; another name gives
  // an empty text.
  cfg.Segredos = [senha = certs.password](std::string_view ref) { return ref == "ref.senha" ? senha : std::string(); };
  cfg.Geral.Emitente.CNPJ = "11222333000181";
  // Goes out as INSCRICAO unless CodigoImobiliario is filled, which takes its place.
  cfg.Geral.Emitente.InscMun = "4567";
  cfg.Geral.Emitente.WSUser = "emissor";
  // The plain password. The login carries its MD5 digest, and neither of the two may appear in the
  // files kept.
  cfg.Geral.Emitente.WSSenha = "segredo";
  cfg.Geral.SetCodigoMunicipio(kPortoReal);
  return a;
}

// Fills a new note with the least the tests need: one item of 1000, and the same city in both
// municipality fields. Day comes before month in the arguments, so 2, 4 is the second of April.
// Each call appends an item, so calling it twice on one note gives two.
void preencherAP(TNFSe& n, const std::string& numero, int dia = 5, int mes = 3) {
  n.IdentificacaoRps.Numero = numero;
  n.DataEmissao = core::DateTime::fromCivil(2024, mes, dia, 10, 5, 7);
  n.Tomador.IdentificacaoTomador.CpfCnpj = "11144477735";
  n.Tomador.RazaoSocial = "Tomador da Silva";
  n.Servico.CodigoMunicipio = "3304110";
  n.Servico.MunicipioIncidencia = 3304110;
  n.Servico.CodigoCnae = "6201500";
  n.Servico.Discriminacao = "Suporte";
  n.Servico.Valores.ValorServicos = 1000;
  n.Servico.Valores.Aliquota = 2;
  TItemServicoCollectionItem& it = n.Servico.ItemServico.New();
  it.Descricao = "Suporte";
  it.ValorUnitario = 1000;
  it.Quantidade = 1;
}

// Writes the text of one note without sending it: adds the note, lets the caller alter it, asks
// the provider for its XML and empties the list again, so successive calls do not affect one
// another. The warnings are handed back only when asked for.
std::string escreverAP(AmbienteAP& a, const std::function<void(TNFSe&)>& ajuste, std::string* alertas = nullptr) {
  TNotaFiscal& n = a.c().NotasFiscais.New();
  preencherAP(n.NFSe(), "31");
  ajuste(n.NFSe());
  std::string xml, al;
  a.c().Provider()->GerarXml(n.NFSe(), xml, al);
  if (alertas) *alertas = al;
  // Ends the life of the note that n refers to; the text has been copied out by then.
  a.c().NotasFiscais.Clear();
  return xml;
}

// One "code|description" line per error. Tests compare this text exactly, so a refusal that comes
// without a code starts with the bar.
std::string errosAP(const TNFSeWebserviceResponse& r) {
  std::string s;
  for (std::size_t i = 0; i < r.Erros.Count(); ++i) s += r.Erros[i].Codigo + "|" + r.Erros[i].Descricao + "\n";
  return s;
}

// Takes an unaltered note as the base, then changes one thing at a time and looks for the fragment
// that has to follow from it.
TEST(NfseAssessorPublicoEscrita, PlaceWithholdingFlagsAndItems) {
  auto a = ambienteAP("ap-escrita", "https://127.0.0.1:1/x");
  ASSERT_NE(a->c().Provider(), nullptr);
  EXPECT_EQ(a->c().Provider()->NomeClasse(), "TZAZiNFSeProviderAssessorPublico");
  const std::string base = escreverAP(*a, [](TNFSe&) {});
  // rfind from position 0 finds the text only at the very beginning, so this checks a prefix. LOTE
  // is empty because the note is written outside a batch.
  EXPECT_EQ(base.rfind("<NOTA><LOTE/><SEQUENCIA>31</SEQUENCIA><DATAEMISSAO>05/03/2024</DATAEMISSAO>"
                       "<HORAEMISSAO>10:05:07</HORAEMISSAO><LOCAL>D</LOCAL><SITUACAO>0</SITUACAO><RETIDO>N</RETIDO>",
                       0),
            0u)
      << base;
  // PIS is zero here and is followed straight by COFINS; an IR of 15 in the cases below brings its
  // RETIR flag with it.
  EXPECT_NE(base.find("<PIS>0.00</PIS><COFINS>"), std::string::npos) << base;  // no RETPIS
  EXPECT_EQ(base.find("DATAVENCIMENTO"), std::string::npos);
  EXPECT_NE(base.find("<SERVICOS><SERVICO><DESCRICAO>Suporte</DESCRICAO><VALORUNIT>1000.00</VALORUNIT>"
                      "<QUANTIDADE>1.00</QUANTIDADE><DESCONTO>0.00</DESCONTO></SERVICO></SERVICOS></NOTA>"),
            std::string::npos)
      << base;

  // ajuste alters the note, esperado must then be in its text and ausente must not; a null ausente
  // leaves the second check out.
  struct Caso {
    std::function<void(TNFSe&)> ajuste;
    const char* esperado;
    const char* ausente;
  } casos[] = {
      // Outside only with both: other municipality and the place flag.
      {[](TNFSe& f) {
         f.Servico.MunicipioIncidencia = 3550308;
         f.Servico.LocalPrestacao = TLocalPrestacao::lpForaMunicipio;
         f.Servico.UFPrestacao = "SP";
       },
       "<LOCAL>F</LOCAL><UFFORA>SP</UFFORA><MUNICIPIOFORA>3550308</MUNICIPIOFORA>", nullptr},
      {[](TNFSe& f) { f.Servico.MunicipioIncidencia = 3550308; }, "<LOCAL>D</LOCAL>", "UFFORA"},
      {[](TNFSe& f) { f.Servico.LocalPrestacao = TLocalPrestacao::lpForaMunicipio; }, "<LOCAL>D</LOCAL>", "UFFORA"},
      {[](TNFSe& f) { f.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stRetencao; }, "<RETIDO>S</RETIDO>", nullptr},
      {[](TNFSe& f) { f.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stNenhum; }, "<RETIDO>N</RETIDO>", nullptr},
      {[](TNFSe& f) { f.Servico.Valores.ValorIr = 15; }, "<IR>15.00</IR><RETIR>S</RETIR><CSLL>", nullptr},
      {[](TNFSe& f) { f.Vencimento = core::DateTime::fromCivil(2024, 4, 10); },
       "<DATAVENCIMENTO>10/04/2024</DATAVENCIMENTO>", nullptr},
  };
  for (const Caso& k : casos) {
    const std::string x = escreverAP(*a, k.ajuste);
    EXPECT_NE(x.find(k.esperado), std::string::npos) << k.esperado << "\n" << x;
    if (k.ausente) {
      EXPECT_EQ(x.find(k.ausente), std::string::npos) << x;
    }
  }
  std::string alertas;
  // preencherAP has already added one item, so the ten added here make eleven, one above the
  // maximum of ten.
  const std::string onze = escreverAP(
      *a,
      [](TNFSe& f) {
        for (int i = 0; i < 10; ++i) f.Servico.ItemServico.New().Descricao = "Item";
      },
      &alertas);
  std::size_t n = 0;
  // The closing bracket in the search keeps the group's own tag, "<SERVICOS>", out of the count.
  for (std::size_t p = onze.find("<SERVICO>"); p != std::string::npos; p = onze.find("<SERVICO>", p + 1)) ++n;
  // The item past the maximum is still written: going over it gives a warning and does not cut the
  // list.
  EXPECT_EQ(n, 11u);
  EXPECT_NE(alertas.find("Número de ocorrências maior que o máximo permitido - Máximo 10"), std::string::npos) << alertas;
}

// First a complete returned note and its derived values, then an RPS, then texts that must be
// refused with the failing element named.
TEST(NfseAssessorPublicoLeitura, ReturnedNoteAndRps) {
  auto a = ambienteAP("ap-leitura", "https://127.0.0.1:1/x");
  TNotaFiscal& n = a->c().NotasFiscais.New();
  // Set before reading, so that the check further down can tell a value left alone from one reset
  // to the default.
  n.NFSe().Servico.Valores.IssRetido = TnfseSituacaoTributaria::stRetencao;
  n.SetXmlNfse("<NOTA><COD>701</COD><RPS>V701</RPS><SEQUENCIA>31</SEQUENCIA><DATA>05/03/2024</DATA><HORA>10:05:07</HORA>"
               "<MESCOMP>3</MESCOMP><ANOCOMP>2024</ANOCOMP><PRESTCPFCNPJ>11222333000181</PRESTCPFCNPJ>"
               "<TOMPREFIXODESC>Rua</TOMPREFIXODESC><TOMLOGDESC>Um</TOMLOGDESC>"
               "<VALORTOTALSERVICOS>1000.00</VALORTOTALSERVICOS><RETENCAO>20.00</RETENCAO><DEDUCAO>30.00</DEDUCAO>"
               "<PIS>1.50</PIS><COFINS>2.50</COFINS><LINK>https://x/v?a=1&amp;amp;b=2</LINK>"
               "<JUSTCANCEL>Erro</JUSTCANCEL><SERVICOS><SERVICO><CODIGO>0107</CODIGO><QUANTIDADE>2</QUANTIDADE>"
               "<VALOR>500.00</VALOR></SERVICO></SERVICOS></NOTA>");
  const TNFSe& d = n.NFSe();
  EXPECT_EQ(d.tpXML, TtpXML::txmlNFSe);
  EXPECT_EQ(d.Numero, "701");
  EXPECT_EQ(d.CodigoVerificacao, "V701");
  // MESCOMP 3 and ANOCOMP 2024 give a period that starts on the first day of the month, whatever
  // the day of issue.
  EXPECT_EQ(d.Competencia, core::DateTime::fromCivil(2024, 3, 1));
  EXPECT_EQ(d.DataEmissao, core::DateTime::fromCivil(2024, 3, 5, 10, 5, 7));
  // The kind of street and its name come in two elements and are joined with a space.
  EXPECT_EQ(d.Tomador.Endereco.Endereco, "Rua Um");
  // The link arrives escaped twice: the XML reading turns &amp;amp; into &amp; and a second
  // decoding leaves the plain ampersand.
  EXPECT_EQ(d.Link, "https://x/v?a=1&b=2");
  // RETIDO absent: the withholding stays as it was.
  EXPECT_EQ(d.Servico.Valores.IssRetido, TnfseSituacaoTributaria::stRetencao);
  // PIS 1.50 plus COFINS 2.50.
  EXPECT_DOUBLE_EQ(d.Servico.Valores.RetencoesFederais, 4);
  // 1000 less the withholding of 20 and the deduction of 30. The 4 of PIS and COFINS are not taken
  // off, or it would be 946.
  EXPECT_DOUBLE_EQ(d.Servico.Valores.ValorLiquidoNfse, 950);
  // Only the justification: cancelled, without a date.
  EXPECT_EQ(d.SituacaoNfse, TStatusNFSe::snCancelado);
  EXPECT_EQ(d.NfseCancelamento.DataHora, core::DateTime());
  ASSERT_EQ(d.Servico.ItemServico.Count(), 1u);
  // The item gives no total of its own: it comes from the quantity 2 times the unit value 500.
  EXPECT_DOUBLE_EQ(d.Servico.ItemServico[0].ValorTotal, 1000);

  // An RPS whose description holds a capital "RPS" is still an RPS.
  TNotaFiscal& r = a->c().NotasFiscais.New();
  r.LerXML("<NOTA><LOTE>7</LOTE><SEQUENCIA>31</SEQUENCIA><DATAEMISSAO>05/03/2024</DATAEMISSAO>"
           "<HORAEMISSAO>10:05:07</HORAEMISSAO><LOCAL>D</LOCAL><OBSERVACAO>RPS de teste</OBSERVACAO>"
           "<SERVICOS/></NOTA>");
  EXPECT_EQ(r.NFSe().tpXML, TtpXML::txmlRPS);
  EXPECT_EQ(r.NFSe().DataEmissao, core::DateTime::fromCivil(2024, 3, 5, 10, 5, 7));
  // This RPS has no RETIDO either, but its note was new, so the result is not withheld.
  EXPECT_EQ(r.NFSe().Servico.Valores.IssRetido, TnfseSituacaoTributaria::stNormal);
  // The text of OBSERVACAO becomes the description of the service.
  EXPECT_EQ(r.NFSe().Servico.Discriminacao, "RPS de teste");

  // Damaged text of the city's answer or of an RPS file is refused, naming the element:
  // a whole number with a letter, a date or an amount that does not read.
  const struct {
    const char* xml;
    // A piece of the exception's message: the element's name, the repeated group, or XML when the
    // text is cut short.
    const char* lugar;
  } danificados[] = {
      {"<NOTA><COD>702</COD><SITCOD>1a</SITCOD><SERVICOS/></NOTA>", "SITCOD"},
      {"<NOTA><COD>702</COD><DATA>31/02/2024</DATA><SERVICOS/></NOTA>", "DATA"},
      {"<NOTA><COD>702</COD><VALORTOTALSERVICOS>1.000,x</VALORTOTALSERVICOS><SERVICOS/></NOTA>", "VALORTOTALSERVICOS"},
      {"<NOTA><COD>702</COD><DATACANCEL>05/13/2024</DATACANCEL><SERVICOS/></NOTA>", "DATACANCEL"},
      {"<NOTA><SEQUENCIA>32</SEQUENCIA><DATAVENCIMENTO>2024-03-05x</DATAVENCIMENTO><SERVICOS/></NOTA>", "DATAVENCIMENTO"},
      {"<NOTA><SEQUENCIA>32</SEQUENCIA><SERVICOS><SERVICO><VALORUNIT>dez</VALORUNIT></SERVICO></SERVICOS></NOTA>", "VALORUNIT"},
      // A flag letter the layout does not have is no withholding, place or regime.
      {"<NOTA><COD>702</COD><RETIDO>X</RETIDO><SERVICOS/></NOTA>", "RETIDO"},
      {"<NOTA><COD>702</COD><PRESTSUPERSIMP>1</PRESTSUPERSIMP><SERVICOS/></NOTA>", "PRESTSUPERSIMP"},
      {"<NOTA><SEQUENCIA>32</SEQUENCIA><LOCAL>X</LOCAL><SERVICOS/></NOTA>", "LOCAL"},
      {"<NOTA><SEQUENCIA>32</SEQUENCIA><RETIDO>1</RETIDO><SERVICOS/></NOTA>", "RETIDO"},
      {"<NOTA><SEQUENCIA>32</SEQUENCIA><SERVICOS><SERVICO><VALORUNIT>1", "XML"},
      // One note and one service list per text: a second is never dropped for the first.
      {"<NOTAS><NOTA><COD>701</COD><SERVICOS/></NOTA><NOTA><COD>702</COD><SERVICOS/></NOTA></NOTAS>", "grupo NOTA de NOTAS"},
      {"<NOTA><COD>702</COD><SERVICOS/><SERVICOS><SERVICO/></SERVICOS></NOTA>", "grupo SERVICOS de NOTA"},
      {"<NOTA><SEQUENCIA>32</SEQUENCIA><SERVICOS/><SERVICOS/></NOTA>", "grupo SERVICOS de NOTA"},
  };
  // Each text goes to a note of its own, and reading it without an exception is the failure.
  for (const auto& c : danificados) {
    TNotaFiscal& danificada = a->c().NotasFiscais.New();
    try {
      danificada.LerXML(c.xml);
      ADD_FAILURE() << "read: " << c.xml;
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(c.lugar), std::string::npos) << c.lugar << ": " << e.what();
    }
  }
  TNotaFiscal& vazia = a->c().NotasFiscais.New();
  try {
    // A blank text is refused with a message of its own, not read as an empty note.
    vazia.LerXML(" ");
    ADD_FAILURE() << "an empty text was read";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("Arquivo xml não carregado."), std::string::npos) << e.what();
  }
}

// A service list longer than a note holds refuses the document, naming the group; a
// returned note and an RPS alike.
TEST(NfseAssessorPublicoLeitura, AServiceListPastWhatANoteHoldsIsRefused) {
  auto a = ambienteAP("ap-itens", "https://127.0.0.1:1/x");
  std::string itens;
  // Empty items are enough, since the refusal depends on how many there are and not on what they
  // hold.
  for (int i = 0; i < 991; ++i) itens += "<SERVICO/>";
  for (const std::string& xml : {"<NOTA><COD>701</COD><SERVICOS>" + itens + "</SERVICOS></NOTA>",
                                 "<NOTA><SERVICOS>" + itens + "</SERVICOS></NOTA>"}) {
    TNotaFiscal& n = a->c().NotasFiscais.New();
    try {
      n.LerXML(xml);
      ADD_FAILURE() << "991 items read";
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find("O grupo SERVICO de SERVICOS se repete 991 vezes"), std::string::npos)
          << e.what();
    }
    // The list stays empty: the count is refused before items are kept, so no partly filled list
    // is left behind.
    EXPECT_EQ(n.NFSe().Servico.ItemServico.Count(), 0u);
  }
}

TEST(NfseAssessorPublicoLeitura, IniInterchangeOfRpsAndNfse) {
  auto a = ambienteAP("ap-ini", "https://127.0.0.1:1/x");
  // LerIni fills the TNFSe it is given, so these texts are read without adding notes to the
  // component's list.
  IZAZiNFSeXProvider& p = *a->c().Provider();
  // An RPS without "ISSRetido": not withheld; items until the first "FIM".
  TNFSe rps;
  // Itens003 holds the end mark, so Itens004 is not read although it is filled, and two items
  // remain. With no TipoXML the text is taken as an RPS.
  ASSERT_TRUE(p.LerIni("[IdentificacaoRps]\nNumero=31\nDataEmissao=05/03/2024 10:05:07\n[Valores]\nAliquota=2\n"
                       "[Itens001]\nDescricao=A\nValorUnitario=10\nQuantidade=2\n[Itens002]\nDescricao=B\n"
                       "ValorUnitario=5\nQuantidade=1\n[Itens003]\nDescricao=FIM\n[Itens004]\nDescricao=C\n",
                       rps));
  EXPECT_EQ(rps.tpXML, TtpXML::txmlRPS);
  EXPECT_EQ(rps.IdentificacaoRps.Numero, "31");
  EXPECT_EQ(rps.DataEmissao, core::DateTime::fromCivil(2024, 3, 5, 10, 5, 7));
  EXPECT_EQ(rps.Servico.Valores.IssRetido, TnfseSituacaoTributaria::stNormal);
  EXPECT_EQ(rps.Servico.ItemServico.Count(), 2u);
  // An NFS-e: the withheld ISS follows the flag, the cancellation its justification.
  TNFSe nf;
  // ISSRetido=1 makes the whole ValorIss of 20 the withheld amount, so the net value is 1000 - 20
  // = 980. The PIS, given with a decimal comma, counts as 1.5 of federal withholding but is not
  // taken off the net value.
  ASSERT_TRUE(p.LerIni("[IdentificacaoNFSe]\nTipoXML=NFSE\nNumero=701\n[NFSeCancelamento]\nJustificativaCancelamento=Erro\n"
                       "[Valores]\nISSRetido=1\nValorServicos=1000\nValorIss=20\nValorPis=1,5\n",
                       nf));
  EXPECT_EQ(nf.tpXML, TtpXML::txmlNFSe);
  EXPECT_EQ(nf.Numero, "701");
  EXPECT_EQ(nf.SituacaoNfse, TStatusNFSe::snCancelado);
  EXPECT_DOUBLE_EQ(nf.Servico.Valores.ValorIssRetido, 20);
  EXPECT_DOUBLE_EQ(nf.Servico.Valores.ValorLiquidoNfse, 980);
  EXPECT_DOUBLE_EQ(nf.Servico.Valores.RetencoesFederais, 1.5);
  // An amount or a date of the INI text that does not read is refused, naming section and key.
  for (const auto& [ini, lugar] : std::vector<std::pair<std::string, std::string>>{
           {"[IdentificacaoRps]\nNumero=31\n[Valores]\nAliquota=dois\n", "[Valores] Aliquota"},
           {"[IdentificacaoRps]\nNumero=31\nDataEmissao=32/01/2024\n", "[IdentificacaoRps] DataEmissao"},
           // A code outside its table is refused, not read as the table's first value.
           {"[IdentificacaoRps]\nNumero=31\n[Valores]\nISSRetido=7\n", "[Valores] ISSRetido"},
           {"[IdentificacaoRps]\nNumero=31\n[Servico]\nLocalPrestacao=9\n", "[Servico] LocalPrestacao"},
           {"[IdentificacaoNFSe]\nTipoXML=NFSE\nNumero=701\n[DadosPrestador]\nOptanteSN=5\n", "[DadosPrestador] OptanteSN"},
           {"[IdentificacaoNFSe]\nTipoXML=NFSE\nNumero=701\nStatusNFSe=Z\n", "[IdentificacaoNFSe] StatusNFSe"},
           // A key given twice: which value stands cannot be told.
           {"[IdentificacaoRps]\nNumero=31\nNumero=32\n", "a chave \"Numero\" da seção [IdentificacaoRps] aparece mais"},
           // A thousandth item section is past the three digits that number them.
           {[] {
              std::string t = "[IdentificacaoRps]\nNumero=31\n";
              for (int i = 1; i <= 1000; ++i) {
                char s[16];
                // Pads to at least three digits, so the sections run from Itens001 to Itens999 and
                // the last one becomes Itens1000.
                std::snprintf(s, sizeof s, "%03d", i);
                t += std::string("[Itens") + s + "]\nDescricao=x\n";
              }
              return t;
            }(),
            "A seção Itens se repete mais de 999 vezes"}}) {
    // A new target for each text, so nothing read from the one before can hide a failure.
    TNFSe d;
    try {
      p.LerIni(ini, d);
      ADD_FAILURE() << "read: " << ini;
    } catch (const std::exception& e) {
      // For the amounts, dates and codes the message gives section and key, which is how a user
      // finds the line to correct in the file.
      EXPECT_NE(std::string(e.what()).find(lugar), std::string::npos) << lugar << ": " << e.what();
    }
  }
}

// The steps share one service and one component, and the order matters: batch 7 is sent first, and
// the repeat, the queries and the cancellations all depend on the service having kept it.
TEST(NfseAssessorPublico, BatchQueriesAndCancellationAgainstTheLocalService) {
  EXPECT_EQ(TZAZiNFSeXWebserviceAssessorPublico::SenhaMd5("segredo"), "40847951488f9395f242f30ed27cdc47");
  ServicoAssessorPublico servico;
  auto a = ambienteAP("ap-servicos", servico.url());
  TZAZiNFSeX& c = a->c();
  // Issued on 5 March, and the next note on 2 April; the batch header is expected to carry the
  // first one's month.
  preencherAP(c.NotasFiscais.New().NFSe(), "31", 5, 3);
  preencherAP(c.NotasFiscais.New().NFSe(), "32", 2, 4);
  // Characters that XML must escape. The query by number below expects the same name back, so it
  // has to survive the message and the answer.
  c.NotasFiscais[0].NFSe().Tomador.RazaoSocial = "A & B <c>";
  c.Emitir("7", TmodoEnvio::meAutomatico, false);
  const TNFSeEmiteResponse& e = c.WebService.Emite;
  ASSERT_TRUE(e.Sucesso) << errosAP(e) << "\n" << e.ArquivoRetorno;
  EXPECT_EQ(e.Protocolo, "9001");
  // The component has a PFX file loaded, but the service was presented with no certificate.
  EXPECT_EQ(servico.certificadosRecebidos(), 0);
  const std::string lote = servico.webxml().at(0);
  // Again a prefix check. The month has two digits here, 03, and the year and month come from the
  // first note although the second is of April.
  EXPECT_EQ(lote.rfind("<NFSE><IDENTIFICACAO><MESCOMP>03</MESCOMP><ANOCOMP>2024</ANOCOMP><INSCRICAO>4567</INSCRICAO>"
                       "<VERSAO>1.00</VERSAO></IDENTIFICACAO><NOTAS><NOTA><LOTE>7</LOTE>",
                       0),
            0u)
      << lote;
  // The login: the user as it is and the digest, never the password, also in the files kept.
  const std::string corpo = servico.corpos().at(0);
  EXPECT_NE(corpo.find("<nfse:Usuario>emissor</nfse:Usuario><nfse:Senha>40847951488f9395f242f30ed27cdc47"),
            std::string::npos);
  // Walks the whole test folder, not just the one for saved messages, since a login could be kept
  // in either of the output folders.
  for (const auto& f : std::filesystem::recursive_directory_iterator(a->pasta)) {
    if (!f.is_regular_file()) continue;
    std::ifstream i(f.path(), std::ios::binary);
    const std::string t((std::istreambuf_iterator<char>(i)), std::istreambuf_iterator<char>());
    EXPECT_EQ(t.find("40847951488f9395f242f30ed27cdc47"), std::string::npos) << f.path();
    EXPECT_EQ(t.find("segredo"), std::string::npos) << f.path();
  }

  c.Emitir("7", TmodoEnvio::meAutomatico, false);
  // Batch 7 is already held. The city's text, with its own L802, is the description and the
  // error's code is empty, hence the leading bar.
  EXPECT_EQ(errosAP(c.WebService.Emite), "|L802 - Lote 7 ja recebido\n");
  // An answer that is neither inconsistencies nor a protocol is not taken for a protocol.
  servico.mensagemEmissao = "Servico em manutencao";
  c.Emitir("8", TmodoEnvio::meAutomatico, false);
  // The text received is quoted in the error, so the user sees what the city said.
  EXPECT_EQ(errosAP(c.WebService.Emite), "X202|O webservice não retornou o protocolo: [Servico em manutencao]\n");

  // Queried by batch number with no protocol. The component still holds its two notes, and the
  // count stays at two: the returned ones fill them and are not appended.
  c.ConsultarLoteRps("", "7");
  const TNFSeConsultaLoteRpsResponse& q = c.WebService.ConsultaLoteRps;
  ASSERT_TRUE(q.Sucesso) << errosAP(q) << q.ArquivoRetorno;
  EXPECT_EQ(c.NotasFiscais.Count(), 2u);

  // By number: the note with that NFS-e number is filled, the other returned one appended.
  c.NotasFiscais.Clear();
  // Refilled with the default taker's name, so finding "A & B <c>" afterwards shows that the name
  // came from the answer.
  preencherAP(c.NotasFiscais.New().NFSe(), "31");
  // The number by which the returned note 701 finds this one; 702 finds none and is appended.
  c.NotasFiscais[0].NFSe().Numero = "701";
  TInfConsultaNFSe inf;
  inf.tpConsulta = TtpConsulta::tcPorNumero;
  inf.NumeroLote = "7";
  inf.NumeroIniNFSe = "31";
  c.ConsultarNFSeGenerico(inf);
  EXPECT_TRUE(c.WebService.ConsultaNFSe.Sucesso) << errosAP(c.WebService.ConsultaNFSe);
  ASSERT_EQ(c.NotasFiscais.Count(), 2u);
  EXPECT_EQ(c.NotasFiscais[0].NFSe().CodigoVerificacao, "V701");
  EXPECT_EQ(c.NotasFiscais[0].NFSe().Tomador.RazaoSocial, "A & B <c>");
  EXPECT_EQ(c.NotasFiscais[1].NFSe().Numero, "702");

  // The fields are filled in one at a time, and each call shows which is asked for next: the RPS
  // number, then the reason.
  TInfCancelamento ic;
  ic.NumeroLote = "7";
  c.CancelarNFSe(ic);
  EXPECT_EQ(errosAP(c.WebService.CancelaNFSe), "X102|Número do RPS/DPS não informado.\n");
  ic.NumeroRps = 31;
  c.CancelarNFSe(ic);
  EXPECT_EQ(errosAP(c.WebService.CancelaNFSe), "X110|Motivo do Cancelamento não informado.\n");
  ic.MotCancelamento = "Erro de emissao";
  // A bare text instead of the cancellation's "NFSE" is no cancellation.
  servico.naoConfirmarCancelamentos(true);
  // All the fields are there now, so the request is sent, and the missing confirmation alone makes
  // it a failure.
  c.CancelarNFSe(ic);
  EXPECT_FALSE(c.WebService.CancelaNFSe.Sucesso);
  EXPECT_EQ(errosAP(c.WebService.CancelaNFSe), "X204|Confirmação do Cancelamento não encontrada.\n");
  servico.naoConfirmarCancelamentos(false);
  // The same request goes through once the service confirms again, so the unconfirmed one did not
  // cancel the note there.
  c.CancelarNFSe(ic);
  EXPECT_TRUE(c.WebService.CancelaNFSe.Sucesso) << errosAP(c.WebService.CancelaNFSe);
  c.CancelarNFSe(ic);
  // Only now does the service hold the note as cancelled, and repeating the request brings the
  // city's own refusal.
  EXPECT_EQ(errosAP(c.WebService.CancelaNFSe), "|L805 - NFS-e 701 já está cancelada.\n");
}

// The issuer is named by its property registration where it has one, else by its
// municipal registration; the city refuses a request that names it otherwise.
TEST(NfseAssessorPublico, TheIssuerGoesByItsPropertyRegistrationWhenItHasOne) {
  // An empty imobiliario falls back to the municipal registration 4567 of the settings; a filled
  // one replaces it.
  struct Caso {
    const char *imobiliario, *inscricao;
  } casos[] = {{"", "4567"}, {"IM-8800", "IM-8800"}};
  for (const Caso& k : casos) {
    ServicoAssessorPublico servico;
    // What the service will accept as the issuer, so a request naming the other registration fails
    // in the checks of Sucesso too.
    servico.inscricao = k.inscricao;
    // The registration is part of the folder's name, which keeps the two cases in separate
    // folders.
    auto a = ambienteAP(std::string("ap-inscricao-") + k.inscricao, servico.url());
    TZAZiNFSeX& c = a->c();
    c.Configuracoes.Geral.Emitente.CodigoImobiliario = k.imobiliario;
    preencherAP(c.NotasFiscais.New().NFSe(), "51");
    c.Emitir("3", TmodoEnvio::meAutomatico, false);
    EXPECT_TRUE(c.WebService.Emite.Sucesso) << k.inscricao << " " << errosAP(c.WebService.Emite);
    c.ConsultarLoteRps("", "3");
    EXPECT_TRUE(c.WebService.ConsultaLoteRps.Sucesso) << k.inscricao << " " << errosAP(c.WebService.ConsultaLoteRps);
    // Covers the batch and the query alike, since both messages name the issuer.
    for (const std::string& m : servico.webxml())
      EXPECT_NE(m.find(std::string("<INSCRICAO>") + k.inscricao + "</INSCRICAO>"), std::string::npos) << m;
  }
}

// The city takes an RPS (its sequence) once, whatever the batch.
TEST(NfseAssessorPublico, TheSameRpsInAnotherBatchIsRefused) {
  ServicoAssessorPublico servico;
  auto a = ambienteAP("ap-repetido", servico.url());
  TZAZiNFSeX& c = a->c();
  preencherAP(c.NotasFiscais.New().NFSe(), "41");
  c.Emitir("11", TmodoEnvio::meAutomatico, false);
  ASSERT_TRUE(c.WebService.Emite.Sucesso) << errosAP(c.WebService.Emite);
  // Without this the list would still hold the first note, and batch 12 would carry RPS 41 twice.
  c.NotasFiscais.Clear();
  preencherAP(c.NotasFiscais.New().NFSe(), "41");
  c.Emitir("12", TmodoEnvio::meAutomatico, false);
  // Batch 12 is new to the city, so the refusal is for the RPS (L801) and not for a repeated batch
  // (L802).
  EXPECT_EQ(errosAP(c.WebService.Emite), "|L801 - RPS 41 ja recebido\n");
}

}  // namespace

// Makes two answer handlers callable from a test, so that damaged answers can be given as text
// with no service running.
struct APExposto : TZAZiNFSeProviderAssessorPublico {
  using TZAZiNFSeProviderAssessorPublico::TZAZiNFSeProviderAssessorPublico;
  using TZAZiNFSeProviderAssessorPublico::TratarRetornoConsultaLoteRps;
  using TZAZiNFSeProviderAssessorPublico::TratarRetornoEmitir;
};

// A damaged later note refuses the whole answer, naming its element, before the note
// read before it is taken.
TEST(NfseAssessorPublicoLeitura, ADamagedLaterNoteRefusesTheWholeAnswer) {
  auto a = ambienteAP("ap-lista-danificada", "https://127.0.0.1:1/ws");
  TZAZiNFSeX& c = a->c();
  // Has the RPS number of the first, sound note of the answer, so it is the one that would be
  // filled if notes were taken as they are read.
  preencherAP(c.NotasFiscais.New().NFSe(), "31");
  APExposto p(c);
  TNFSeConsultaLoteRpsResponse r;
  r.ArquivoRetorno =
      "<Resposta><Mensagem><NFSE>"
      "<NOTA><COD>701</COD><RPS>V701</RPS><SEQUENCIA>31</SEQUENCIA><DATA>05/03/2024</DATA><SERVICOS/></NOTA>"
      "<NOTA><COD>702</COD><SEQUENCIA>32</SEQUENCIA><DATA>31/02/2024</DATA><SERVICOS/></NOTA>"
      "</NFSE></Mensagem></Resposta>";
  // The call stands outside a try block: the refusal has to come back in the list of errors, not
  // as an exception.
  p.TratarRetornoConsultaLoteRps(r);
  EXPECT_FALSE(r.Sucesso);
  EXPECT_NE(errosAP(r).find("DATA"), std::string::npos) << errosAP(r);
  ASSERT_EQ(c.NotasFiscais.Count(), 1u);
  // Still empty, not 701: the whole answer is read before the loaded notes are touched.
  EXPECT_EQ(c.NotasFiscais[0].NFSe().Numero, "");
}

// An answer giving its message or its NFSE twice is neither copy: a protocol beside a
// refusal is no batch received, and no note takes a list of either.
TEST(NfseAssessorPublicoLeitura, AMessageGivenTwiceRefusesTheAnswer) {
  auto a = ambienteAP("ap-mensagem-dobrada", "https://127.0.0.1:1/ws");
  TZAZiNFSeX& c = a->c();
  preencherAP(c.NotasFiscais.New().NFSe(), "31");
  APExposto p(c);
  // A refusal used as the second message, once beside a protocol and once beside a list of notes.
  const std::string recusa = "<Mensagem><NFSE><INCONSISTENCIA>RPS 31 recusado</INCONSISTENCIA></NFSE></Mensagem>";
  const std::string nota =
      "<NFSE><NOTA><COD>701</COD><SEQUENCIA>31</SEQUENCIA><DATA>05/03/2024</DATA><SERVICOS/></NOTA></NFSE>";
  TNFSeEmiteResponse e;
  e.ArquivoRetorno = "<Resposta><Mensagem>123</Mensagem>" + recusa + "</Resposta>";
  p.TratarRetornoEmitir(e);
  EXPECT_FALSE(e.Sucesso);
  // The 123 of the first message must not be kept as a protocol, or the user would take the batch
  // as received.
  EXPECT_EQ(e.Protocolo, "");
  EXPECT_NE(errosAP(e).find("A tag Mensagem"), std::string::npos) << errosAP(e);
  // The two ways of doubling: Mensagem given twice, and one Mensagem that holds NFSE twice.
  for (const std::string& corpo : {"<Mensagem>" + nota + "</Mensagem>" + recusa, "<Mensagem>" + nota + nota + "</Mensagem>"}) {
    SCOPED_TRACE(corpo);
    TNFSeConsultaLoteRpsResponse r;
    r.ArquivoRetorno = "<Resposta>" + corpo + "</Resposta>";
    p.TratarRetornoConsultaLoteRps(r);
    EXPECT_FALSE(r.Sucesso);
    // The text stops before the tag's name because the repeated tag differs between the two cases.
    EXPECT_NE(errosAP(r).find("A tag "), std::string::npos) << errosAP(r);
    ASSERT_EQ(c.NotasFiscais.Count(), 1u);
    // RPS 31 is in the answer and also in the list, yet the loaded note keeps its empty number.
    EXPECT_EQ(c.NotasFiscais[0].NFSe().Numero, "");
  }
}
