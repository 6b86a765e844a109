// The Governa family: the "tcRps" document of versions 1.00 and 1.01, its reader, and the
// provider against a local Governa service over HTTPS (no client certificate asked)
// that checks the action, the escaped "pArquivoXML" and the sender's identification,
// and flags each RPS and note it receives.
#include <gtest/gtest.h>

#include <fstream>

#include "core/text.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/assessorpublico/provider.h"
#include "dfe/nfse/providers/governa/ler_xml.h"
#include "dfe/nfse/providers/governa/provider.h"
#include "dfe/nfse/providers/ipm/provider.h"
#include "dfe/nfse/providers/isslencois/provider.h"
#include "dfe/nfse/providers/sigiss/provider.h"
#include "platform/dfe/xml.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/platform/net/local_server.h"
#include "tests/support/governa_service.h"

namespace {

namespace pd = orvane::platform::dfe;
namespace nt = orvane::nettest;
namespace core = orvane::core;
using namespace orvane::dfe::nfse;
using orvane::dfe::TZAZiTipoAmbiente;
using orvane::testkit::ServicoGoverna;

// No city of the table points to Governa: one is bound to it here.
constexpr int kCidadeGoverna = 3170206;

// Bundles a scratch folder with the component configured on it. The accessor c() dereferences comp
// without a check, so it is valid once ambienteGoverna has filled the pointer; references taken
// through it live as long as this struct.
struct AmbienteGoverna {
  std::filesystem::path pasta;
  std::unique_ptr<TZAZiNFSeX> comp;
  TZAZiNFSeX& c() { return *comp; }
};

// Builds a component bound to a one-city table written into its own scratch folder. Tests that
// only write, read or interpret XML pass an address on port 1, since they send nothing; those that
// emit pass the local service's address. The version chosen here ends in the table and decides
// which layout the writer uses.
std::unique_ptr<AmbienteGoverna> ambienteGoverna(const std::string& nome, const std::string& url,
                                                 const std::string& versao = "1.00") {
  auto a = std::make_unique<AmbienteGoverna>();
  a->pasta = orvane::testdfe::scratchFolder(nome);
  {
    // The stream lives in its own block so that it is closed, and the table flushed to disk,
    // before the component is pointed at the file.
    std::ofstream o(a->pasta / "cidades.ini", std::ios::binary);
    // Both parameters are seen again in the output: VersaoImpressao:2 as tsVrsImp in the RPS and
    // VersaoArquivo:3 as tsVrsArq at the head of the batch. Changing a number here changes those
    // expectations too.
    o << "[" << kCidadeGoverna << "]\r\nNome=Uberlandia\r\nUF=MG\r\nProvedor=Governa\r\nVersao=" << versao
      << "\r\nParams=VersaoArquivo:3|VersaoImpressao:2\r\nProRecepcionar=" << url << "\r\n";
  }
  a->comp = std::make_unique<TZAZiNFSeX>();
  TConfiguracoesNFSe& cfg = a->comp->Configuracoes;
  cfg.Arquivos.IniServicos = a->pasta / "cidades.ini";
  cfg.Arquivos.PathSalvar = a->pasta / "salvar";
  cfg.Arquivos.PathNFSe = a->pasta / "nfse";
  cfg.Arquivos.Salvar = true;
  for (const auto& p : {cfg.Arquivos.PathSalvar, cfg.Arquivos.PathNFSe}) std::filesystem::create_directories(p);
  // The local service speaks HTTPS with a certificate of the test authority, so that authority has
  // to be among the trusted ones.
  cfg.WebServices.CertificadosConfiaveis = nt::pki().caCert;
  cfg.WebServices.TimeOut = 10000;
  cfg.WebServices.UF = "MG";
  cfg.WebServices.Ambiente = TZAZiTipoAmbiente::taProducao;
  cfg.Geral.Emitente.CNPJ = "11222333000181";
  // The dot is deliberate input: the batch is expected to carry this registration as 4567, with
  // the punctuation dropped.
  cfg.Geral.Emitente.InscMun = "45.67";
  // Goes out as tsChvAcs, and the batch test then looks for this exact text in the files kept on
  // disk, where it must not appear.
  cfg.Geral.Emitente.WSChaveAcesso = "CHAVE-1";
  // The code has to equal the section name written to the table above, hence the shared constant;
  // without a matching section there would be no Governa entry to bind to.
  cfg.Geral.SetCodigoMunicipio(kCidadeGoverna);
  return a;
}

// Fills one RPS with a single item. Emission is in March and the accrual month is January, so a
// layout that mixed up the two dates would show in the text. The service gets no state or
// municipality of its own, which leaves the taker's address as the source for the place of the
// service.
void preencherGoverna(TNFSe& n, const std::string& numero) {
  n.IdentificacaoRps.Numero = numero;
  n.DataEmissao = core::DateTime::fromCivil(2024, 3, 15, 10, 5, 7);
  n.Competencia = core::DateTime::fromCivil(2024, 1, 31);
  n.Tomador.IdentificacaoTomador.CpfCnpj = "11144477735";
  n.Tomador.RazaoSocial = "Tomador da Silva";
  n.Tomador.Endereco.Endereco = "Rua Um, 10";
  n.Tomador.Endereco.UF = "MG";
  n.Tomador.Endereco.CodigoMunicipio = "3170206";
  n.Servico.CodigoTributacaoMunicipio = "0107";
  // A percentage, not a fraction: 2 is written as "2,00", and on a base of 140 it stands for 2.8
  // of tax.
  n.Servico.Valores.Aliquota = 2;
  n.TipoRecolhimento = "A";
  TItemServicoCollectionItem& it = n.Servico.ItemServico.New();
  it.Descricao = "Suporte";
  it.ValorUnitario = 100.5;
}

// Writes one RPS and returns its XML without sending it. The standard note is filled first and
// ajuste runs last, so a test can override or add to what preencherGoverna set. Alerts are handed
// back only when the caller gives a place for them.
std::string escreverGoverna(AmbienteGoverna& a, const std::function<void(TNFSe&)>& ajuste,
                            std::string* alertas = nullptr) {
  TNotaFiscal& n = a.c().NotasFiscais.New();
  preencherGoverna(n.NFSe(), "31");
  ajuste(n.NFSe());
  std::string xml, al;
  a.c().Provider()->GerarXml(n.NFSe(), xml, al);
  if (alertas) *alertas = al;
  // The note was added just to be written. Clearing the list keeps successive calls on one
  // environment independent; the reference n must not be used past this point, while xml and al
  // are local copies.
  a.c().NotasFiscais.Clear();
  return xml;
}

// Joins the errors as "code|description" lines, in order. An empty result means no errors, so one
// comparison checks the count, the order and the texts together, and the same string serves as the
// failure message.
std::string errosGoverna(const TNFSeWebserviceResponse& r) {
  std::string s;
  for (std::size_t i = 0; i < r.Erros.Count(); ++i) s += r.Erros[i].Codigo + "|" + r.Erros[i].Descricao + "\n";
  return s;
}

TEST(NfseGovernaEscrita, RegimeVersionsAndItems) {
  auto v100 = ambienteGoverna("governa-escrita-100", "https://127.0.0.1:1/x");
  auto v101 = ambienteGoverna("governa-escrita-101", "https://127.0.0.1:1/x", "1.01");
  ASSERT_NE(v100->c().Provider(), nullptr);
  EXPECT_EQ(v100->c().Provider()->NomeClasse(), "TZAZiNFSeProviderGoverna");
  // Leaving regime and form of payment unset drops more than those two elements: the emission date
  // and the place of the service are expected to be absent as well. The next writing sets both and
  // the date comes back.
  const std::string nenhum = escreverGoverna(*v100, [](TNFSe&) {});
  EXPECT_NE(nenhum.find("<tsVrsImp>2</tsVrsImp>"), std::string::npos) << nenhum;
  EXPECT_NE(nenhum.find("<tsPerAlq>2,00</tsPerAlq><tsFrmTrb>11</tsFrmTrb><tsTipRec>A</tsTipRec><tsVlrRep>0,00"),
            std::string::npos)
      << nenhum;
  for (const char* ausente : {"tsRegRec", "tsFrmRec", "tsDatEmsRps", "tsEstServ", "tsMunSvc", "tsDesOtrRtn"})
    EXPECT_EQ(nenhum.find(ausente), std::string::npos) << ausente;
  // The expected text runs on to the closing tag of tcRps, so it also proves that nothing follows
  // the item list. Numbering of the items starts at 1.
  EXPECT_NE(nenhum.find("<tcItensRps><tcItemRps><tsSeqItem>1</tsSeqItem><tsDesSvc>Suporte</tsDesSvc>"
                        "<tsVlrUnt>100,50</tsVlrUnt></tcItemRps></tcItensRps></tcInfRps></tcRps>"),
            std::string::npos)
      << nenhum;

  auto simples = [](TNFSe& f) {
    f.RegRec = TRegRec::regSimplesNacional;
    f.FrmRec = TFrmRec::frmSimplesNacional;
  };
  // Layout 1.00 puts the emission date before the accrual period, and the year before the month.
  EXPECT_NE(escreverGoverna(*v100, simples)
                .find("<tsRegRec>11</tsRegRec><tsFrmRec>03</tsFrmRec><tsDatEmsRps>20240315</tsDatEmsRps>"
                      "<tsAnoCpt>2024</tsAnoCpt><tsMesCpt>01</tsMesCpt>"),
            std::string::npos);
  // Layout 1.01 takes the same note but names the period tsMesCmp and tsAnoCmp, puts the month
  // first and moves the date after them. The versions therefore differ in names and in order, and
  // a change to one must not leak into the other.
  const std::string s101 = escreverGoverna(*v101, simples);
  EXPECT_NE(s101.find("<tsFrmRec>03</tsFrmRec><tsMesCmp>01</tsMesCmp><tsAnoCmp>2024</tsAnoCmp>"
                      "<tsDatEmsRps>20240315</tsDatEmsRps>"),
            std::string::npos)
      << s101;
  // The place of the service: the taker's state when the service has none.
  EXPECT_NE(s101.find("<tsEstServ>MG</tsEstServ><tsMunSvc>3170206</tsMunSvc>"), std::string::npos) << s101;

  std::string alertas;
  // Twenty items on top of the one from preencherGoverna make 21, one past the limit of 20. The
  // writer still writes the twenty-first and reports the excess as an alert, so the caller gets
  // both the full XML and the warning.
  const std::string muitos = escreverGoverna(
      *v100,
      [](TNFSe& f) {
        for (int i = 0; i < 20; ++i) f.Servico.ItemServico.New().Descricao = "Item";
      },
      &alertas);
  EXPECT_NE(muitos.find("<tsSeqItem>21</tsSeqItem>"), std::string::npos);
  EXPECT_NE(alertas.find("Número de ocorrências maior que o máximo permitido - Máximo 20"), std::string::npos) << alertas;
}

// The validation messages: "V" is none, any other flag (also none) an error described by
// "tsDesOco" or by the message itself; an RPS written in the family's namespace goes bare.
TEST(NfseGovernaMensagens, ValidationFlagsAndBareRps) {
  // Four entries for three errors: the first carries a description as well, but its "V" keeps it
  // out. The third has a flag without a description, the fourth a description without a flag.
  const std::string xml =
      "<tcRetornoLoteRps><tcValidaLoteRps><tsFlgEtt>V</tsFlgEtt><tsDesOco>ok</tsDesOco></tcValidaLoteRps>"
      "<tcValidaLoteRps><tsFlgEtt>E</tsFlgEtt><tsDesOco>Chave invalida</tsDesOco></tcValidaLoteRps>"
      "<tcValidaLoteRps><tsFlgEtt>E</tsFlgEtt></tcValidaLoteRps>"
      "<tcValidaLoteRps><tsDesOco>Sem flag</tsDesOco></tcValidaLoteRps></tcRetornoLoteRps>";
  pd::XmlDocument d = pd::XmlDocument::parseUntrusted(xml);
  TNFSeEmiteResponse r;
  // The entries lie directly under the element passed, with no group between them. The test of
  // repeated lists further down covers the form where a group holds them.
  TZAZiNFSeProviderGoverna::ProcessarMensagemErros(d.root(), r, "", "tcValidaLoteRps");
  ASSERT_EQ(r.Erros.Count(), 3u);
  EXPECT_EQ(r.Erros[0].Codigo + "|" + r.Erros[0].Descricao, "E|Chave invalida");
  EXPECT_EQ(r.Erros[1].Codigo, "E");
  // With no tsDesOco to quote, the entry's own XML becomes the description, so the caller still
  // has something to show for the refusal.
  EXPECT_EQ(r.Erros[1].Descricao, "<tcValidaLoteRps><tsFlgEtt>E</tsFlgEtt></tcValidaLoteRps>");
  EXPECT_EQ(r.Erros[2].Codigo + "|" + r.Erros[2].Descricao, "|Sem flag");

  // Only the namespace declaration goes; the rest of the RPS must come through unchanged. The
  // batch test relies on this when it expects a bare tcRps right after the access key.
  EXPECT_EQ(TZAZiNFSeProviderGoverna::PrepararRpsParaLote(
                "<tcRps xmlns=\"http://tempuri.org/\"><tcInfRps><tsNumRps>31</tsNumRps></tcInfRps></tcRps>"),
            "<tcRps><tcInfRps><tsNumRps>31</tsNumRps></tcInfRps></tcRps>");
}

TEST(NfseGovernaLeitura, RpsAndNfseTotals) {
  auto a = ambienteGoverna("governa-leitura", "https://127.0.0.1:1/x");
  // One form of payment code with the withheld tax and the net value it must lead to; the other
  // totals are the same for both cases.
  struct Caso {
    const char* frmRec;
    // The items give 100 + 50 = 150, the discount of 10 leaves a base of 140, and 2% of that is
    // 2.8. Code "00" withholds nothing, so the net is 140; code "01" withholds the tax, so it is
    // 140 - 2.8 = 137.2.
    double retido, liquido;
  } casos[] = {{"00", 0, 140}, {"01", 2.8, 137.2}};
  for (const Caso& k : casos) {
    TNotaFiscal& n = a->c().NotasFiscais.New();
    n.LerXML(std::string("<tcRps xmlns=\"http://tempuri.org/\"><tcInfRps><tsNumRps>31</tsNumRps><tsPerAlq>2,00</tsPerAlq>"
                         "<tsRegRec>11</tsRegRec><tsFrmRec>") +
             k.frmRec +
             "</tsFrmRec><tsDatEmsRps>20240315</tsDatEmsRps><tsVlrDsc>10,00</tsVlrDsc><tcItensRps><tcItemRps>"
             "<tsDesSvc>A</tsDesSvc><tsVlrUnt>100,00</tsVlrUnt></tcItemRps><tcItemRps><tsDesSvc>B</tsDesSvc>"
             "<tsVlrUnt>50,00</tsVlrUnt></tcItemRps></tcItensRps></tcInfRps></tcRps>");
    const TValores& v = n.NFSe().Servico.Valores;
    EXPECT_EQ(n.NFSe().tpXML, TtpXML::txmlRPS);
    EXPECT_EQ(n.NFSe().DataEmissao, core::DateTime::fromCivil(2024, 3, 15));
    // The document states no total: these values are computed from the items, the discount and the
    // rate. The comparison allows for the last bits of binary rounding, which a product such as
    // 140 at 2% can bring.
    EXPECT_DOUBLE_EQ(v.ValorServicos, 150);
    EXPECT_DOUBLE_EQ(v.BaseCalculo, 140);
    EXPECT_DOUBLE_EQ(v.ValorIss, 2.8);
    EXPECT_DOUBLE_EQ(v.ValorIssRetido, k.retido) << k.frmRec;
    EXPECT_DOUBLE_EQ(v.ValorLiquidoNfse, k.liquido) << k.frmRec;
  }
  // Without items the stated value stays, with an alert.
  TNFSe sem;
  // Set before reading, because the reader fills the very object it was created with. The text has
  // no item list and no total, so 300 can only survive if the reader leaves the field alone.
  sem.Servico.Valores.ValorServicos = 300;
  auto leitor = TNFSeRClass::Criar<TNFSeR_Governa>(*a->c().Provider(), sem);
  leitor->Arquivo = "<Rps><tcInfRps><tsNumRps>32</tsNumRps><tsObs>Ver tcRps</tsObs></tcInfRps></Rps>";
  leitor->LerXml();
  EXPECT_DOUBLE_EQ(sem.Servico.Valores.ValorServicos, 300);
  // Exactly one alert: the absence of items is reported once and does not raise, unlike the
  // damaged values below.
  ASSERT_EQ(leitor->Alertas.size(), 1u);
  EXPECT_NE(leitor->Alertas[0].find("RPS sem itens"), std::string::npos);

  // An emission date that is no day, or a regime or form of payment outside its table,
  // refuses the RPS naming the element; the ISO form of the date reads.
  const struct {
    const char* grupo;
    // The dates cover a right length with an impossible day, seven digits, a foreign separator and
    // an ISO form with month 13. The form of payment "1" is refused although "01" exists, so codes
    // are not padded; its valid tsRegRec leaves tsFrmRec as the one thing to refuse.
    const char* lugar;
  } danificados[] = {{"<tsDatEmsRps>20240231</tsDatEmsRps>", "tsDatEmsRps"},
                     {"<tsDatEmsRps>2024031</tsDatEmsRps>", "tsDatEmsRps"},
                     {"<tsDatEmsRps>15/03/2024</tsDatEmsRps>", "tsDatEmsRps"},
                     {"<tsDatEmsRps>2024-13-01</tsDatEmsRps>", "tsDatEmsRps"},
                     {"<tsRegRec>99</tsRegRec>", "tsRegRec"},
                     {"<tsRegRec>11</tsRegRec><tsFrmRec>1</tsFrmRec>", "tsFrmRec"}};
  for (const auto& c : danificados) {
    TNFSe x;
    auto l = TNFSeRClass::Criar<TNFSeR_Governa>(*a->c().Provider(), x);
    l->Arquivo = std::string("<tcRps><tcInfRps><tsNumRps>33</tsNumRps>") + c.grupo + "</tcInfRps></tcRps>";
    // A plain try is used instead of a throw assertion because the text must name the element too.
    // ADD_FAILURE does not throw, so a case that reads by mistake is reported once and the loop
    // goes on.
    try {
      l->LerXml();
      ADD_FAILURE() << c.grupo << " was read";
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(c.lugar), std::string::npos) << e.what();
    }
  }
  {
    TNFSe x;
    auto l = TNFSeRClass::Criar<TNFSeR_Governa>(*a->c().Provider(), x);
    l->Arquivo = "<tcRps><tcInfRps><tsDatEmsRps>2024-03-16</tsDatEmsRps></tcInfRps></tcRps>";
    l->LerXml();
    EXPECT_EQ(x.DataEmissao, core::DateTime::fromCivil(2024, 3, 16));
  }

  TNotaFiscal& nf = a->c().NotasFiscais.New();
  // The items multiply out to 2 x 10 = 20 and 3 x 5 = 15, together 35. The group also has a VlrUnt
  // of its own beside those of the items, so the reader has to keep the two levels apart.
  nf.SetXmlNfse("<Retorno><Nfse><NumNot>901</NumNot><CodVer>C901</CodVer><DtemiNfse>2024-03-15</DtemiNfse>"
                "<NumRps>31</NumRps><VlrUnt>35,00</VlrUnt><VlrPIS>1,00</VlrPIS><ItemNfse><DesSvc>A</DesSvc>"
                "<QdeSvc>2</QdeSvc><VlrUnt>10,00</VlrUnt></ItemNfse><ItemNfse><DesSvc>B</DesSvc><QdeSvc>3</QdeSvc>"
                "<VlrUnt>5,00</VlrUnt></ItemNfse></Nfse></Retorno>");
  const TNFSe& d = nf.NFSe();
  EXPECT_EQ(d.tpXML, TtpXML::txmlNFSe);
  EXPECT_EQ(d.Numero, "901");
  EXPECT_EQ(d.DataEmissao, core::DateTime::fromCivil(2024, 3, 15));
  ASSERT_EQ(d.Servico.ItemServico.Count(), 2u);
  EXPECT_DOUBLE_EQ(d.Servico.ItemServico[0].ValorTotal, 20);
  EXPECT_DOUBLE_EQ(d.Servico.ItemServico[1].ValorTotal, 15);
  EXPECT_DOUBLE_EQ(d.Servico.Valores.ValorLiquidoNfse, 35);
  // The one federal tax given, 1,00 of PIS, is recorded as withheld, while the net value above
  // stays at 35 and is not lowered to 34.
  EXPECT_DOUBLE_EQ(d.Servico.Valores.RetencoesFederais, 1);

  // Without items the note's net value is its stated value, not zero.
  TNotaFiscal& semItens = a->c().NotasFiscais.New();
  // A description naming "tcRps" does not make the NFS-e an RPS.
  semItens.SetXmlNfse("<Retorno><Nfse><NumNot>902</NumNot><DesSvc>Conforme tcRps 31</DesSvc><VlrUnt>80,00</VlrUnt>"
                      "</Nfse></Retorno>");
  EXPECT_EQ(semItens.NFSe().tpXML, TtpXML::txmlNFSe);
  EXPECT_EQ(semItens.NFSe().Numero, "902");
  EXPECT_DOUBLE_EQ(semItens.NFSe().Servico.Valores.ValorLiquidoNfse, 80);
  // A description at note level does not turn into an item; the list stays empty.
  EXPECT_EQ(semItens.NFSe().Servico.ItemServico.Count(), 0u);
}

// An item list longer than a note holds refuses the document, naming the group; an
// NFS-e and an RPS alike.
TEST(NfseGovernaLeitura, AnItemListPastWhatANoteHoldsIsRefused) {
  auto a = ambienteGoverna("governa-itens", "https://127.0.0.1:1/x");
  // Repeats a fragment 991 times. The expected messages quote that number, so the loop limit and
  // the texts have to change together.
  const auto vezes = [](const std::string& x) {
    std::string r;
    for (int i = 0; i < 991; ++i) r += x;
    return r;
  };
  // Pairs a document with the part of the message that names the group and its parent. In the last
  // case the first item list is empty and the second has the item, so a reader content with the
  // first would report an RPS without items instead of refusing.
  const struct {
    std::string xml, grupo;
  } casos[] = {
      {"<Nfse><NumNot>5</NumNot>" + vezes("<ItemNfse/>") + "</Nfse>", "O grupo ItemNfse de Nfse se repete 991 vezes"},
      {"<tcRps><tcInfRps><tsNumRps>31</tsNumRps><tcItensRps>" + vezes("<tcItemRps/>") + "</tcItensRps></tcInfRps></tcRps>",
       "O grupo tcItemRps de tcItensRps se repete 991 vezes"},
      // One note, RPS and item list per text: a second is never dropped for the first.
      {"<Notas><Nfse><NumNot>5</NumNot></Nfse><Nfse><NumNot>6</NumNot></Nfse></Notas>", "O grupo Nfse de Notas"},
      {"<tcRps><tcInfRps><tsNumRps>31</tsNumRps></tcInfRps><tcInfRps><tsNumRps>32</tsNumRps></tcInfRps></tcRps>",
       "O grupo tcInfRps de tcRps"},
      {"<tcRps><tcInfRps><tsNumRps>31</tsNumRps><tcItensRps/><tcItensRps><tcItemRps/></tcItensRps></tcInfRps></tcRps>",
       "O grupo tcItensRps de tcInfRps"},
  };
  for (const auto& c : casos) {
    TNotaFiscal& n = a->c().NotasFiscais.New();
    try {
      n.LerXML(c.xml);
      ADD_FAILURE() << c.grupo;
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(c.grupo), std::string::npos) << e.what();
    }
    // The refusal must leave nothing half read: no item of the document stays in the note.
    EXPECT_EQ(n.NFSe().Servico.ItemServico.Count(), 0u);
  }
}

// The steps build on each other through the service's memory. The first batch turns RPS 31 into
// note 901, the second finds it issued already, the query asks for it, and the cancellations act
// on it. Moving a step changes the numbers the later ones expect.
TEST(NfseGoverna, BatchQueryAndCancellationAgainstTheLocalService) {
  ServicoGoverna servico;
  auto a = ambienteGoverna("governa-servicos", servico.url());
  TZAZiNFSeX& c = a->c();
  preencherGoverna(c.NotasFiscais.New().NFSe(), "31");
  // These characters pass through two layers of escaping, once inside the RPS and again when the
  // whole batch becomes the text of pArquivoXML. The service must get the name back exactly as
  // typed here.
  c.NotasFiscais[0].NFSe().Tomador.RazaoSocial = "A & B <c>";
  c.Emitir("1", TmodoEnvio::meAutomatico, false);
  // A reference to the component's own response, not a copy: a later Emitir writes into the same
  // object, so e describes the first batch only until then.
  const TNFSeEmiteResponse& e = c.WebService.Emite;
  ASSERT_TRUE(e.Sucesso) << errosGoverna(e) << e.ArquivoRetorno;
  EXPECT_EQ(e.NumeroNota, "901");
  EXPECT_EQ(servico.certificadosRecebidos(), 0);
  EXPECT_EQ(servico.tomadores().at(0), "A & B <c>");
  // Searching backwards from position 0 is a "starts with" test. It fixes the order of the batch's
  // header, where 4567 comes from "45.67" and 3 from VersaoArquivo, and shows the RPS entering
  // without its namespace.
  EXPECT_EQ(servico.mensagens().at(0).rfind("<tcLoteRps><tsCodCadBic>4567</tsCodCadBic><tsVrsArq>3</tsVrsArq>"
                                            "<tsChvAcs>CHAVE-1</tsChvAcs><tcRps><tcInfRps>",
                                            0),
            0u)
      << servico.mensagens().at(0);
  // The access key is masked in the files kept.
  for (const auto& f : std::filesystem::recursive_directory_iterator(a->pasta)) {
    if (!f.is_regular_file()) continue;
    std::ifstream i(f.path(), std::ios::binary);
    const std::string t((std::istreambuf_iterator<char>(i)), std::istreambuf_iterator<char>());
    EXPECT_EQ(t.find("CHAVE-1"), std::string::npos) << f.path();
  }

  // "V" for the new RPS, "N" for the one issued already: one error, two summaries.
  c.NotasFiscais.Clear();
  // The new RPS goes first and the repeated one second, so the refusal comes after a success. The
  // success must still be kept: note 902 is in the first summary, next to the error about 31.
  preencherGoverna(c.NotasFiscais.New().NFSe(), "32");
  preencherGoverna(c.NotasFiscais.New().NFSe(), "31");
  c.Emitir("2", TmodoEnvio::meAutomatico, false);
  EXPECT_EQ(errosGoverna(c.WebService.Emite), "N|L801 - RPS 31 ja convertido\n");
  ASSERT_EQ(c.WebService.Emite.Resumos.Count(), 2u);
  EXPECT_EQ(c.WebService.Emite.Resumos[0].NumeroNota, "902");
  // The response ends with the number of the second RPS, although that is the one refused.
  EXPECT_EQ(c.WebService.Emite.NumeroRps, "31");

  // An answer with neither results nor validation is no sending: its outcome is unknown.
  servico.lotesSemResultado(true);
  // The error code expected here comes from the provider, since the answer itself carries no
  // message at all.
  c.Emitir("3", TmodoEnvio::meAutomatico, false);
  EXPECT_FALSE(c.WebService.Emite.Sucesso);
  ASSERT_EQ(c.WebService.Emite.Erros.Count(), 1u);
  EXPECT_EQ(c.WebService.Emite.Erros[0].Codigo, "X201");
  // The switch stays on until it is turned off, so it is put back before the query and
  // cancellations below.
  servico.lotesSemResultado(false);

  TNFSeConsultaNFSeporRpsResponse& q = c.WebService.ConsultaNFSeporRps;
  // The count of messages taken before the query is what proves, after it, that an incomplete
  // request never left the client.
  const std::size_t enviadas = servico.mensagens().size();
  // The query reads its input from the same object that receives the answer. Clear therefore comes
  // before the fields are set, and again before the second attempt, so that the X117 error does
  // not linger.
  q.Clear();
  q.NumeroRps = "31";
  c.Provider()->ConsultaNFSeporRps();
  EXPECT_EQ(errosGoverna(q), "X117|Código de Verificação/Validação não informado.\n");
  EXPECT_EQ(servico.mensagens().size(), enviadas);
  q.Clear();
  q.NumeroRps = "31";
  q.CodigoVerificacao = "C901";
  c.Provider()->ConsultaNFSeporRps();
  EXPECT_TRUE(q.Sucesso) << errosGoverna(q);
  EXPECT_EQ(q.NumeroNota, "901");
  EXPECT_EQ(q.Situacao, "V");

  TInfCancelamento inf;
  inf.NumeroNFSe = "901";
  inf.CodVerificacao = "C901";
  inf.MotCancelamento = "Erro de emissao";
  c.CancelarNFSe(inf);
  EXPECT_TRUE(c.WebService.CancelaNFSe.Sucesso) << errosGoverna(c.WebService.CancelaNFSe);
  EXPECT_EQ(c.WebService.CancelaNFSe.Situacao, "V");
  // Cancelled already: the refusal flag is an error.
  c.CancelarNFSe(inf);
  EXPECT_EQ(errosGoverna(c.WebService.CancelaNFSe), "N|L805 - NFS-e 901 já está cancelada.\n");
}

// The city flags an RPS outside the layout's schema, as it does a repeated one.
TEST(NfseGoverna, ForgedAndRepeatedRpsAreFlagged) {
  ServicoGoverna servico;
  auto a = ambienteGoverna("governa-forjadas", servico.url());
  TZAZiNFSeX& c = a->c();
  preencherGoverna(c.NotasFiscais.New().NFSe(), "41");
  c.Emitir("1", TmodoEnvio::meAutomatico, false);
  ASSERT_TRUE(c.WebService.Emite.Sucesso) << errosGoverna(c.WebService.Emite);
  // A copy, because the checks that follow send further requests to the same service.
  const orvane::nettest::ReceivedRequest lote = servico.pedidos().at(0);
  namespace mk = orvane::testkit::municipal;
  // The batch sits escaped inside the SOAP body, so the text to replace has to be written with
  // entities. Both cases expect status 200: this service puts its refusal in the answer's content.
  // The second resends the accepted body untouched.
  mk::conferirForjados(servico.origem(), lote,
                       {{"fora do schema", mk::trocar(lote.body, "&lt;tsNumRps&gt;41&lt;/tsNumRps&gt;",
                                                      "&lt;tsNumRps&gt;41&lt;/tsNumRps&gt;&lt;tsExtra/&gt;"),
                         200, "RPS fora do leiaute: schema:"},
                        {"o mesmo RPS de novo", lote.body, 200, "RPS 41 ja convertido"}});
}

// Makes the answer handlers callable from the tests, so that a response text can be given to them
// directly with no service running. It adds no behaviour of its own.
struct GovernaExposto : TZAZiNFSeProviderGoverna {
  using TZAZiNFSeProviderGoverna::TZAZiNFSeProviderGoverna;
  using TZAZiNFSeProviderGoverna::TratarRetornoEmitir;
  using TZAZiNFSeProviderGoverna::TratarRetornoConsultaNFSeporRps;
  using TZAZiNFSeProviderGoverna::TratarRetornoCancelaNFSe;
};

// A query answer holds the RPS's result or the city's refusal; one with neither found
// nothing and is no success.
TEST(NfseGovernaMensagens, AQueryAnswerWithoutTheRpsResultIsNoSuccess) {
  auto a = ambienteGoverna("governa-consulta-vazia", "https://127.0.0.1:1/x");
  GovernaExposto p(a->c());
  // An empty erros stands for an answer that must succeed; the check of Sucesso is derived from
  // it, so no separate flag is kept.
  const struct {
    const char* resposta;
    const char* erros;
  } casos[] = {
      {"<tcRetornoConsultaRPS/>", "X203|Não foi retornado nenhuma NFSe.\n"},
      {"<tcRetornoConsultaRPS><tcRetConsultaRPS/></tcRetornoConsultaRPS>", "X203|Não foi retornado nenhuma NFSe.\n"},
      {"<tcRetornoConsultaRPS><tcValidaConsultaRPS><tsFlgEtt>N</tsFlgEtt><tsDesOco>RPS inexistente</tsDesOco>"
       "</tcValidaConsultaRPS></tcRetornoConsultaRPS>",
       "N|RPS inexistente\n"},
      {"<tcRetornoConsultaRPS><tcRetConsultaRPS><tcInfRetConsultaRPS><tsNumRps>31</tsNumRps><tsNumNot>901</tsNumNot>"
       "<tsFlgRet>V</tsFlgRet></tcInfRetConsultaRPS></tcRetConsultaRPS></tcRetornoConsultaRPS>",
       ""},
  };
  for (const auto& k : casos) {
    TNFSeConsultaNFSeporRpsResponse q;
    q.ArquivoRetorno = k.resposta;
    p.TratarRetornoConsultaNFSeporRps(q);
    EXPECT_EQ(errosGoverna(q), k.erros) << k.resposta;
    EXPECT_EQ(q.Sucesso, std::string(k.erros).empty()) << k.resposta;
  }
}

// A result giving its flag or its note's number twice is neither copy: the answer is
// refused naming the tag (raised as unreadable or recorded), and no number is taken.
TEST(NfseGovernaMensagens, AResultGivingAValueTwiceIsRefused) {
  auto a = ambienteGoverna("governa-repetida", "https://127.0.0.1:1/x");
  GovernaExposto p(a->c());
  // The first text repeats the note's number with two values, the second repeats the flag as "V"
  // and then "N". Taking the first copy would look like a success in both.
  for (const char* inf : {"<tsNumRps>31</tsNumRps><tsNumNot>901</tsNumNot><tsNumNot>902</tsNumNot><tsFlgRet>V</tsFlgRet>",
                          "<tsNumRps>31</tsNumRps><tsNumNot>901</tsNumNot><tsFlgRet>V</tsFlgRet><tsFlgRet>N</tsFlgRet>"}) {
    SCOPED_TRACE(inf);
    TNFSeEmiteResponse r;
    r.ArquivoRetorno = std::string("<tcRetornoLoteRps><tcRetRps><tcInfRetRps>") + inf +
                       "</tcInfRetRps></tcRetRps></tcRetornoLoteRps>";
    // Either way of refusing is accepted: an exception or a recorded error. The reason lands in
    // one string so that the same check serves both.
    std::string motivo;
    try {
      p.TratarRetornoEmitir(r);
      motivo = errosGoverna(r);
    } catch (const std::exception& e) {
      motivo = e.what();
    }
    EXPECT_NE(motivo.find("aparece 2 vezes"), std::string::npos) << motivo;
    EXPECT_EQ(r.NumeroNota, "");
    EXPECT_EQ(r.Resumos.Count(), 0u);
  }
  // So does the query's result given twice, the second of another note.
  TNFSeConsultaNFSeporRpsResponse q;
  q.ArquivoRetorno = "<tcRetornoConsultaRPS><tcRetConsultaRPS><tcInfRetConsultaRPS><tsNumRps>31</tsNumRps><tsNumNot>901"
                     "</tsNumNot><tsFlgRet>V</tsFlgRet></tcInfRetConsultaRPS><tcInfRetConsultaRPS><tsNumRps>32</tsNumRps>"
                     "<tsNumNot>902</tsNumNot><tsFlgRet>V</tsFlgRet></tcInfRetConsultaRPS></tcRetConsultaRPS>"
                     "</tcRetornoConsultaRPS>";
  std::string motivo;
  try {
    p.TratarRetornoConsultaNFSeporRps(q);
    motivo = errosGoverna(q);
  } catch (const std::exception& e) {
    motivo = e.what();
  }
  EXPECT_NE(motivo.find("tcInfRetConsultaRPS de tcRetConsultaRPS aparece 2 vezes"), std::string::npos) << motivo;
  EXPECT_EQ(q.NumeroNota, "");
}

// A cancellation confirmed for another note's number cancels not the one asked for; the
// same number with its leading zeros is the one asked.
TEST(NfseGovernaMensagens, ACancellationOfAnotherNoteIsNoCancellation) {
  auto a = ambienteGoverna("governa-canc-outra", "https://127.0.0.1:1/x");
  GovernaExposto p(a->c());
  // The number the city confirms and the error code expected, with 901 as the note asked for.
  // "000901" matches, so the comparison cannot be one of plain text.
  const std::pair<const char*, const char*> casos[] = {{"902", "X204"}, {"000901", ""}, {"901", ""}};
  for (const auto& [numero, codigo] : casos) {
    SCOPED_TRACE(numero);
    TNFSeCancelaNFSeResponse r;
    r.InfCancelamento.NumeroNFSe = "901";
    r.ArquivoRetorno = std::string("<tcRetornoLoteCancelamento><tcRetNotCan><tcInfRetNotCan><tsNumNot>") + numero +
                       "</tsNumNot><tsCodVer>C</tsCodVer><tsFlgRet>V</tsFlgRet></tcInfRetNotCan></tcRetNotCan>"
                       "</tcRetornoLoteCancelamento>";
    p.TratarRetornoCancelaNFSe(r);
    // Only the codes are joined, with no separator, so a second error would show as a longer
    // string and fail the comparison.
    std::string codigos;
    for (std::size_t i = 0; i < r.Erros.Count(); ++i) codigos += r.Erros[i].Codigo;
    EXPECT_EQ(codigos, codigo) << errosGoverna(r);
    EXPECT_EQ(r.Sucesso, std::string(codigo).empty());
  }
}

// An RPS the answer says was taken ("V") without the number of its NFS-e is a cut answer:
// no summary and no number are taken from it.
TEST(NfseGovernaMensagens, AnRpsTakenWithoutItsNumberRefusesTheAnswer) {
  auto a = ambienteGoverna("governa-cortada", "https://127.0.0.1:1/x");
  GovernaExposto p(a->c());
  TNFSeEmiteResponse e;
  // The first result is complete and the second has "V" without tsNumNot. The message must point
  // to the second one by position, counted from 1.
  e.ArquivoRetorno = "<tcRetornoLoteRps><tcRetRps><tcInfRetRps><tsNumRps>31</tsNumRps><tsNumNot>901</tsNumNot>"
                     "<tsFlgRet>V</tsFlgRet></tcInfRetRps><tcInfRetRps><tsNumRps>32</tsNumRps><tsFlgRet>V</tsFlgRet>"
                     "</tcInfRetRps></tcRetRps></tcRetornoLoteRps>";
  try {
    p.TratarRetornoEmitir(e);
    ADD_FAILURE() << "taken without a number";
  } catch (const EZAZiNFSeRespostaIlegivel& x) {
    EXPECT_NE(std::string(x.what()).find("resultado 2"), std::string::npos) << x.what();
    EXPECT_NE(std::string(x.what()).find("tsNumNot"), std::string::npos) << x.what();
  }
  // Even the complete first result leaves no trace: the answer is taken whole or not at all.
  EXPECT_EQ(e.Resumos.Count(), 0u);
  EXPECT_TRUE(e.NumeroNota.empty());
}

}  // namespace


namespace {

// A message list given twice is read whole: the error of the second copy is never passed
// over, in every family that reads its own lists.
TEST(NfseListasDeMensagens, EveryCopyOfAListIsRead) {
  // Lambdas without captures convert to plain function pointers, which gives the families'
  // differing signatures one common shape.
  const struct {
    const char* familia;
    void (*ler)(pd::XmlElement, TNFSeWebserviceResponse&);
    const char* resposta;
  } casos[] = {
      {"Governa",
       [](pd::XmlElement e, TNFSeWebserviceResponse& r) {
         TZAZiNFSeProviderGoverna::ProcessarMensagemErros(e, r, "tcValidacoes", "tcValidaLoteRps");
       },
       "<r><tcValidacoes><tcValidaLoteRps><tsFlgEtt>V</tsFlgEtt></tcValidaLoteRps></tcValidacoes><tcValidacoes>"
       "<tcValidaLoteRps><tsFlgEtt>N</tsFlgEtt><tsDesOco>Recusado</tsDesOco></tcValidaLoteRps></tcValidacoes></r>"},
      {"IPM",
       [](pd::XmlElement e, TNFSeWebserviceResponse& r) {
         // The order of the two names is not the same in every family: here, as in SigISS, the
         // entry comes before its list, while Governa and AssessorPublico take the list first.
         // Swapped names would look for the wrong elements.
         TZAZiNFSeProviderIPM::ProcessarMensagemErros(e, r, "MensagemRetorno", "ListaMensagemRetorno");
       },
       "<r><ListaMensagemRetorno/><ListaMensagemRetorno><MensagemRetorno><codigo>00123</codigo><Mensagem>Recusado"
       "</Mensagem></MensagemRetorno></ListaMensagemRetorno></r>"},
      {"AssessorPublico",
       [](pd::XmlElement e, TNFSeWebserviceResponse& r) {
         TZAZiNFSeProviderAssessorPublico::ProcessarMensagemErros(e, r, "INCONSISTENCIAS", "INCONSISTENCIA");
       },
       "<r><INCONSISTENCIAS/><INCONSISTENCIAS><INCONSISTENCIA><ERRO>Recusado</ERRO></INCONSISTENCIA>"
       "</INCONSISTENCIAS></r>"},
      {"ISSLencois", [](pd::XmlElement e, TNFSeWebserviceResponse& r) { TZAZiNFSeProviderISSLencois::ProcessarMensagemErros(e, r); },
       "<r><Erros/><Erros><Erro><Codigo>E1</Codigo><Descricao>Recusado</Descricao></Erro></Erros></r>"},
      {"SigISS",
       [](pd::XmlElement e, TNFSeWebserviceResponse& r) {
         // This entry has two descriptive elements, and the error's description is expected from
         // DescricaoProcesso, not from DescricaoErro.
         TZAZiNFSeProviderSigISS::ProcessarMensagemErros(e, r, "item", "DescricaoErros");
       },
       "<r><DescricaoErros/><DescricaoErros><item><id>E1</id><DescricaoProcesso>Recusado</DescricaoProcesso>"
       "<DescricaoErro>Campo</DescricaoErro></item></DescricaoErros></r>"},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.familia);
    pd::XmlDocument d = pd::XmlDocument::parseUntrusted(k.resposta);
    TNFSeEmiteResponse r;
    k.ler(d.root(), r);
    // The first copy of the list is empty or holds just a "V", so the single error can come from
    // nowhere but the second copy.
    ASSERT_EQ(r.Erros.Count(), 1u);
    EXPECT_EQ(r.Erros[0].Descricao, "Recusado");
  }
}

}  // namespace
