/*
 * Tests the events of a CT-e in both directions: requests built from the model, signed and checked
 * against the schemas, and answers, XML files and INI texts read back into it. novoEvento and
 * encher fill an event with the data of its kind, gerar writes the batch, and procCCe joins a
 * signed request to an answer for the reading tests. Many of the reading checks work by damage: a
 * fault is placed in an otherwise good text, and the test looks for the message that names the
 * place.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <utility>
#include <vector>

#include "dfe/cte/events/eventocte.h"
#include "dfe/cte/events/retevento.h"
#include "platform/dfe/checks.h"
#include "platform/dfe/schema.h"
#include "platform/dfe/signer.h"
#include "platform/dfe/xml.h"
#include "tests/dfe/cte/cte_fixture.h"
#include "tests/platform/dfe/testcert.h"

using namespace orvane::testcte;
namespace pd = orvane::platform::dfe;
namespace t = orvane::testdfe;
using orvane::core::DateTime;
using E = TZAZiTipoEvento;

namespace {

constexpr const char* kProt = "135240000012345";

// Returns a reference to the event inside the batch, so encher(novoEvento(b, tipo)) fills it in
// place. The kind has to be set before encher, which chooses the fields by it. The key is the one
// of model 57 and number 1, which the tests rebuild to get the expected Id.
TInfEvento& novoEvento(TEventoCTe& b, E tipo) {
  TInfEvento& ev = b.Evento.New().InfEvento;
  ev.tpEvento = tipo;
  ev.chCTe = chaveValida(57, 1);
  ev.tpAmb = TZAZiTipoAmbiente::taHomologacao;
  ev.dhEvento = DateTime::fromCivil(2024, 6, 1, 10, 0, 0);
  ev.nSeqEvento = 1;
  return ev;
}

// Fills the detail by the kind of the event. A kind without a case, such as teRegistroPassagem,
// keeps an empty detail.
void encher(TInfEvento& ev) {
  TDetEvento& d = ev.detEvento;
  switch (ev.tpEvento) {
    case E::teCCe: {
      auto& c = d.infCorrecao.New();
      c.grupoAlterado = "ide";
      c.campoAlterado = "natOp";
      c.valorAlterado = "PRESTACAO DE SERVICO";
      auto& c2 = d.infCorrecao.New();
      c2.grupoAlterado = "infQ";
      c2.campoAlterado = "qCarga";
      c2.valorAlterado = "320.0000";
      // The first correction leaves nroItemAlterado at its default, and this one sets 3. The
      // layout test counts on it: one nroItemAlterado element for two corrections.
      c2.nroItemAlterado = 3;
      break;
    }
    case E::teCancelamento:
      d.nProt = kProt;
      d.xJust = "Erro na emissao do documento";
      break;
    case E::teEPEC:
      d.xJust = "Sistema da SEFAZ indisponivel";
      d.vICMS = moeda(180);
      d.vICMSST = moeda(0);
      d.vTPrest = moeda(1500);
      d.vCarga = moeda(25000);
      d.toma = TpcteTomador::tmRemetente;
      d.UF = "SP";
      d.CNPJCPF = "11222333000181";
      d.IE = "ISENTO";
      d.modal = TModal::mdRodoviario;
      d.UFIni = "SP";
      d.UFFim = "RJ";
      d.dhEmi = DateTime::fromCivil(2024, 6, 1, 9, 30, 0);
      break;
    case E::teMultiModal:
      d.xRegistro = "Registro do servico multimodal";
      d.nDoc = "123";
      break;
    case E::tePrestDesacordo: d.xOBS = "Servico nao prestado conforme contratado"; break;
    case E::teCancPrestDesacordo: d.nProt = kProt; break;
    case E::teGTV: {
      auto& g = d.infGTV.New();
      g.nDoc = "1001";
      g.id = "GTV1";
      g.serie = "1";
      g.dEmi = DateTime::fromCivil(2024, 6, 1);
      g.nDV = 7;
      g.qCarga = moeda(2);
      auto& e = g.infEspecie.New();
      e.tpEspecie = TEspecie::teNumerario;
      e.vEspecie = moeda(50000);
      // The order is number, state registration, state and name; dest below has an empty
      // registration.
      g.rem = {"11222333000181", "ISENTO", "SP", "BANCO REMETENTE SA"};
      g.dest = {"11444777000161", "", "RJ", "BANCO DESTINO SA"};
      g.placa = "ABC1D23";
      g.UF = "SP";
      g.RNTRC = "12345678";
      break;
    }
    case E::teComprEntrega:
    case E::teInsucessoEntregaCTe:
      // Delivery and failed delivery share one fill. Both sets of dates and hashes are given, so
      // the same values serve either kind.
      d.nProt = kProt;
      d.UF = "RJ";
      d.dhEntrega = DateTime::fromCivil(2024, 6, 2, 15, 0, 0);
      d.dhTentativaEntrega = d.dhEntrega;
      d.nTentativa = 2;
      d.tpMotivo = TtpMotivo::tmRecusa;
      // With the reason set to refusal this text must stay out of the XML; the layout test below
      // checks that.
      d.xJustMotivo = "nao deve aparecer com recusa";
      d.nDoc = "11144477735";
      d.xNome = "RECEBEDOR PESSOA";
      d.latitude = -22.906847;
      d.longitude = -43.172897;
      d.hashEntrega = "nbedNnvxbL/6ew2MRbfiJj9zoUQ=";
      d.hashTentativaEntrega = d.hashEntrega;
      d.dhHashEntrega = d.dhEntrega;
      d.dhHashTentativaEntrega = d.dhEntrega;
      d.infEntrega.New().chNFe = chaveValida(55, 3);
      break;
    case E::teCancComprEntrega:
      d.nProt = kProt;
      d.nProtCE = "135240000012346";
      break;
    case E::teCancInsucessoEntregaCTe:
      d.nProt = kProt;
      d.nProtIE = "135240000012347";
      break;
    case E::teVinculoPgto:
      d.nProt = kProt;
      d.pgto.nPag = 1;
      d.pgto.idTransacao = "TX-0001";
      d.pgto.tpMeioPgto = "01";
      d.pgto.CNPJReceb = "11222333000181";
      d.pgto.CNPJBasePSP = "11444777";
      break;
    case E::teCancVinculoPgto:
      d.nProt = kProt;
      d.nProtVincPgto = "135240000012348";
      break;
    default: break;
  }
}

// GerarXml builds XmlEnvio again on each call, so a test may change a field and call this a second
// time for the new text.
std::string gerar(TEventoCTe& b) {
  b.GerarXml();
  return b.XmlEnvio;
}

// Takes the first Id in the text, which in these requests is the one of infEvento. The 4 is the
// length of the opening Id=" and the second search starts after it, so Id="X1" gives X1. Without
// an Id the result is empty.
std::string idDe(const std::string& xml) {
  std::size_t p = xml.find("Id=\"");
  return p == std::string::npos ? "" : xml.substr(p + 4, xml.find('"', p + 4) - p - 4);
}

}  // namespace

// Each request the system sends, filled here, signed and accepted by the event schema;
// its detail group by the schema of its own kind.
TEST(CTeEventos, RequestsValidateSigned) {
  struct Caso {
    E tipo;
    // Names both the detail element in the request and its schema file: evCCeCTe and
    // evCCeCTe_v4.00.xsd.
    const char* grupo;
  };
  const Caso casos[] = {
      {E::teCCe, "evCCeCTe"},
      {E::teCancelamento, "evCancCTe"},
      {E::teEPEC, "evEPECCTe"},
      {E::teMultiModal, "evRegMultimodal"},
      {E::tePrestDesacordo, "evPrestDesacordo"},
      {E::teCancPrestDesacordo, "evCancPrestDesacordo"},
      {E::teGTV, "evGTV"},
      {E::teComprEntrega, "evCECTe"},
      {E::teCancComprEntrega, "evCancCECTe"},
      {E::teInsucessoEntregaCTe, "evIECTe"},
      {E::teCancInsucessoEntregaCTe, "evCancIECTe"},
      {E::teVinculoPgto, "evVincPgto"},
      {E::teCancVinculoPgto, "evCancVincPgto"},
  };
  // Loaded once outside the loop, as the same event schema serves the 13 kinds; the schema of the
  // detail changes with the kind and is loaded inside.
  auto evento = pd::XmlSchema::load(pastaSchemas() + "/eventoCTe_v4.00.xsd");
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.grupo);
    TEventoCTe b;
    encher(novoEvento(b, c.tipo));
    b.GerarXml();
    EXPECT_EQ(b.Alertas(), "");
    // Signing comes after GerarXml because it needs the request that call has built. What is
    // validated from here on is the signed text.
    b.Assinar(assinador());
    // The signature points at the event through its Id, so the two must agree or the reference
    // leads to no element.
    EXPECT_EQ(b.Evento[0].signature.URI, "#" + b.Evento[0].InfEvento.Id);
    pd::SchemaCheck s = evento->validate(b.XmlEnvio);
    EXPECT_TRUE(s.valid) << s.message << "\n" << b.XmlEnvio;
    EXPECT_TRUE(pd::verifySignature(b.XmlEnvio, "infEvento").valid);
    auto doc = pd::XmlDocument::parseUntrusted(b.XmlEnvio);
    pd::XmlElement g = doc.root().find(c.grupo);
    ASSERT_TRUE(g);
    // The group is taken out with standaloneXml so that it can be validated as a document by
    // itself.
    pd::SchemaCheck gs =
        pd::XmlSchema::load(pastaSchemas() + "/" + c.grupo + "_v4.00.xsd")->validate(g.standaloneXml());
    EXPECT_TRUE(gs.valid) << gs.message << "\n" << g.standaloneXml();
  }
}

// The identifier, the author, the correction numbers and the EPEC forms per layout.
TEST(CTeEventos, IdentifierAuthorAndLayoutForms) {
  const std::string chave = chaveValida(57, 1);
  // An alphanumeric CNPJ: 12 characters, then two check digits. The second digit is computed over
  // 13 characters, the first digit included, so the order of the next two lines matters.
  std::string base = "12ABC34501DE";
  std::string alfa = base + std::to_string(pd::modulo11(base));
  alfa += std::to_string(pd::modulo11(alfa));
  // Number 2 with the code 10000014, the same rule as chaveValida, but with letters in the issuer.
  const std::string chaveAlfa = pd::montarChaveAcesso(35, 24, 5, alfa, 57, 1, 2, 1, 10000014);
  // The key with a dot after position 2 and a hyphen after position 22. The Id must drop both,
  // while chCTe is written as it was given.
  std::string pontuada = chave.substr(0, 2) + "." + chave.substr(2, 20) + "-" + chave.substr(22);
  struct Caso {
    const char* versao;
    std::string chCTe, id;
  };
  // The Id is "ID", the kind 110110, the key and the sequence number, which has two digits in 3.00
  // and three in 4.00: sequence 1 ends in 01 or in 001.
  const Caso casos[] = {
      {"3.00", chave, "ID110110" + chave + "01"},
      {"4.00", chave, "ID110110" + chave + "001"},
      {"4.00", pontuada, "ID110110" + chave + "001"},
      {"4.00", chaveAlfa, "ID110110" + chaveAlfa + "001"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.chCTe);
    TEventoCTe b;
    b.Versao = c.versao;
    encher(novoEvento(b, E::teCCe));
    b.Evento[0].InfEvento.chCTe = c.chCTe;
    std::string x = gerar(b);
    EXPECT_EQ(idDe(x), c.id);
    EXPECT_EQ(b.Evento[0].InfEvento.Id, c.id);
    // 2 + 6 + 44 + 2 = 54 characters in layout 3.00, and 55 with the third digit of the sequence.
    EXPECT_EQ(c.id.size(), std::string(c.versao) == "3.00" ? 54u : 55u);
    EXPECT_EQ(textoDe(x, "chCTe"), c.chCTe);
    EXPECT_EQ(x.find('\n'), std::string::npos);
    EXPECT_EQ(x.find('\r'), std::string::npos);
  }

  // Without an author the issuer of the key: its CNPJ, or its CPF.
  TEventoCTe a;
  encher(novoEvento(a, E::teCancelamento));
  EXPECT_EQ(textoDe(gerar(a), "CNPJ"), "12345678000195");
  // The issuer in this key is a CPF of 11 digits. The writer has to recognise it, give back the 11
  // digits and use the element CPF in place of CNPJ.
  a.Evento[0].InfEvento.chCTe = pd::montarChaveAcesso(35, 24, 5, "11144477735", 57, 1, 3, 1, 10000021);
  std::string cpf = gerar(a);
  EXPECT_EQ(textoDe(cpf, "CPF"), "11144477735");
  EXPECT_FALSE(temElemento(cpf, "CNPJ"));
  // An author set on the event wins over the key, and its punctuation is dropped.
  a.Evento[0].InfEvento.CNPJ = "11.222.333/0001-81";
  EXPECT_EQ(textoDe(gerar(a), "CNPJ"), "11222333000181");

  // Correction numbers: 3 is "03", 0 leaves the element out; a value's line break is
  // no line break of the document.
  TEventoCTe cce;
  encher(novoEvento(cce, E::teCCe));
  cce.Evento[0].InfEvento.detEvento.infCorrecao[0].valorAlterado = "LINHA 1\nLINHA 2";
  std::string cx = gerar(cce);
  EXPECT_EQ(contar(cx, "nroItemAlterado"), 1);
  EXPECT_EQ(textoDe(cx, "nroItemAlterado"), "03");
  EXPECT_EQ(cx.find('\n'), std::string::npos);
  EXPECT_EQ(textoDe(cx, "xCondUso"), kCondicaoUsoCCeCTe);
  // 991 corrections: all written, one alert.
  for (int i = 0; i < 989; ++i) cce.Evento[0].InfEvento.detEvento.infCorrecao.New() =
                                    cce.Evento[0].InfEvento.detEvento.infCorrecao[0];
  // 2 corrections from encher and 989 copies of the first make 991, one past the limit of 990. The
  // writer warns and still writes the lot.
  EXPECT_EQ(contar(gerar(cce), "infCorrecao"), 991);
  ASSERT_EQ(cce.ListaDeAlertas().size(), 1u);
  EXPECT_NE(cce.ListaDeAlertas()[0].find("Máximo 990"), std::string::npos);

  // A group the layout wants at least once, left empty, is named by the writer.
  {
    // The three batches in this block are complete except for the one list that is cleared, so the
    // alert has to point to that list.
    TEventoCTe semCorrecao;
    encher(novoEvento(semCorrecao, E::teCCe));
    semCorrecao.Evento[0].InfEvento.detEvento.infCorrecao.Clear();
    TEventoCTe semGtv;
    encher(novoEvento(semGtv, E::teGTV));
    semGtv.Evento[0].InfEvento.detEvento.infGTV.Clear();
    TEventoCTe semEspecie;
    encher(novoEvento(semEspecie, E::teGTV));
    ASSERT_GT(semEspecie.Evento[0].InfEvento.detEvento.infGTV.Count(), 0u);
    semEspecie.Evento[0].InfEvento.detEvento.infGTV[0].infEspecie.Clear();
    const std::pair<TEventoCTe*, const char*> casos[] = {
        {&semCorrecao, "infCorrecao"}, {&semGtv, "infGTV"}, {&semEspecie, "infEspecie"}};
    // The pairs hold pointers, so gerar fills the alerts of the batches above and not those of
    // copies.
    for (const auto& [ev, grupo] : casos) {
      SCOPED_TRACE(grupo);
      gerar(*ev);
      const std::string a = ev->Alertas();
      // The opening parenthesis right after the name ties the match to the group's label in the
      // alert, not to a longer name that starts the same way.
      EXPECT_NE(a.find(std::string(grupo) + "("), std::string::npos) << a;
      EXPECT_NE(a.find("Nenhum valor informado"), std::string::npos) << a;
    }
  }

  // EPEC: toma04 without tpCTe and dhEmi in 2.00; toma4 with them after.
  for (const char* versao : {"2.00", "3.00", "4.00"}) {
    SCOPED_TRACE(versao);
    TEventoCTe e;
    e.Versao = versao;
    encher(novoEvento(e, E::teEPEC));
    std::string x = gerar(e);
    // tpCTe and dhEmi are compared with an empty text in 2.00, as textoDe gives that for an
    // element that is missing.
    bool v2 = std::string(versao) == "2.00";
    EXPECT_EQ(temElemento(x, "toma04"), v2);
    EXPECT_EQ(temElemento(x, "toma4"), !v2);
    EXPECT_EQ(textoDe(x, "tpCTe"), v2 ? "" : "0");
    EXPECT_EQ(textoDe(x, "dhEmi"), v2 ? "" : "2024-06-01T09:30:00-03:00");
  }

  // Delivery failure: the reason text only with the reason "other".
  TEventoCTe f;
  encher(novoEvento(f, E::teInsucessoEntregaCTe));
  EXPECT_FALSE(temElemento(gerar(f), "xJustMotivo"));
  // With the reason "other" an empty text still writes no element; both the reason and a text are
  // needed.
  f.Evento[0].InfEvento.detEvento.tpMotivo = TtpMotivo::tmOutro;
  f.Evento[0].InfEvento.detEvento.xJustMotivo = "";
  EXPECT_FALSE(temElemento(gerar(f), "xJustMotivo"));
  f.Evento[0].InfEvento.detEvento.xJustMotivo = "Portaria fechada no horario combinado";
  EXPECT_TRUE(temElemento(gerar(f), "xJustMotivo"));
  // The 2 set by encher is written with three digits.
  EXPECT_EQ(textoDe(gerar(f), "nTentativa"), "002");

  // A copied batch writes the same document.
  TEventoCTe copia;
  copia.setEvento(f.Evento);
  EXPECT_EQ(gerar(copia), gerar(f));

  // An authority's kind: an empty detEvento with its version; only the first event.
  TEventoCTe p;
  // encher is not called for this one, and its detail shows as an empty element with just the
  // version. The cancellation added after it must not appear: contar finds one infEvento.
  novoEvento(p, E::teRegistroPassagem);
  encher(novoEvento(p, E::teCancelamento));
  std::string px = gerar(p);
  EXPECT_NE(px.find("<detEvento versaoEvento=\"4.00\"/>"), std::string::npos) << px;
  EXPECT_EQ(contar(px, "infEvento"), 1);
}

TEST(CTeEventos, FileNames) {
  TEventoCTe b;
  b.idLote = 42;
  // The batch holds a correction letter throughout, yet the names below differ: the file name
  // follows the kind passed in, not the kind of the event.
  novoEvento(b, E::teCCe);
  const std::string chave = chaveValida(57, 1);
  struct Caso {
    E tipo;
    std::string nome;
  };
  // Correction and cancellation are named after the batch number, the others here after the key,
  // with the event code in the name except for EPEC.
  const Caso casos[] = {
      {E::teCCe, "42-cce.xml"},
      {E::teCancelamento, "42-can-eve.xml"},
      {E::teEPEC, chave + "-ped-epec.xml"},
      {E::tePrestDesacordo, chave + "-610110-eve.xml"},
      {E::teCancPrestDesacordo, chave + "-610111-eve.xml"},
      {E::teComprEntrega, chave + "-110180-eve.xml"},
      {E::teGTV, chave + "-110170-eve.xml"},
      {E::teMultiModal, chave + "-110160-eve.xml"},
      {E::teVinculoPgto, chave + "-110300-eve.xml"},
      {E::teCancVinculoPgto, chave + "-110301-eve.xml"},
      {E::teInsucessoEntregaCTe, chave + "-110190-eve.xml"},
  };
  for (const Caso& c : casos) EXPECT_EQ(b.ObterNomeArquivo(c.tipo), c.nome);
  // A kind of NF-e only has no name here.
  EXPECT_THROW(
      {
        try {
          // EXPECT_THROW checks the type alone, so the text is compared in an inner catch and the
          // exception is thrown on.
          b.ObterNomeArquivo(E::teAtorInteressadoNFe);
        } catch (const EventoException& e) {
          EXPECT_STREQ(e.what(), "Obter nome do arquivo de Evento não Implementado!");
          throw;
        }
      },
      EventoException);
}

TEST(CTeEventos, EventModel) {
  TInfEvento ev;
  EXPECT_EQ(ev.nSeqEvento, 0);
  EXPECT_EQ(ev.tpEvento, E::teNaoMapeado);
  EXPECT_EQ(ev.detEvento.infCorrecao.Count(), 0u);
  EXPECT_EQ(ev.detEvento.infGTV.Count(), 0u);
  EXPECT_EQ(ev.detEvento.xCondUso(), "");
  struct Orgao {
    std::string chave;
    int guardado, lido;
  };
  // With 0 stored, the value comes from the first two digits of the key: 35. An empty key or one
  // starting with a letter gives 0, and a stored 41 wins over the 35 of the key.
  for (const Orgao& o : {Orgao{"35240512345678000195570010000000011100000071", 0, 35}, Orgao{"", 0, 0},
                         Orgao{"X5240512345678000195570010000000011100000071", 0, 0},
                         Orgao{"35240512345678000195570010000000011100000071", 41, 41}}) {
    ev.chCTe = o.chave;
    ev.setcOrgao(o.guardado);
    EXPECT_EQ(ev.cOrgao(), o.lido) << o.chave;
  }
  // The text passed in does not matter: an empty one and another one both end in the standard
  // condition. Before the first call the field is empty.
  ev.detEvento.setxCondUso("");
  EXPECT_EQ(ev.detEvento.xCondUso(), kCondicaoUsoCCeCTe);
  ev.detEvento.setxCondUso("outro texto");
  EXPECT_EQ(ev.detEvento.xCondUso(), kCondicaoUsoCCeCTe);

  struct Tipo {
    E tipo;
    // codigo is null where the code is not checked. desc and titulo are two separate texts: teCCe
    // has "Carta de Correcao" in one and accented capitals in the other.
    const char *codigo, *desc, *titulo;
  };
  for (const Tipo& t : {Tipo{E::teVinculoPgto, "110300", "Vinculacao do Pagamento", "Vinculacao do Pagamento"},
                        Tipo{E::teCancVinculoPgto, "110301", "Cancelamento da vinculacao do pagamento",
                             "Cancelamento da vinculacao do pagamento"},
                        Tipo{E::teCCe, "110110", "Carta de Correcao", "CARTA DE CORREÇÃO ELETRÔNICA"},
                        Tipo{E::teRegistroPassagemMDFe, "510630", "", "Não Definido"},
                        Tipo{E::teAutCteComplementar, nullptr, "Autorizado CTe Complemetnar",
                             "Autorizado CTe Complementar"},
                        Tipo{E::teManifDestDesconhecimento, nullptr, "Resultonhecimento da Operacao",
                             "DESCONHECIMENTO DA OPERAÇÃO"}}) {
    ev.tpEvento = t.tipo;
    if (t.codigo) {
      EXPECT_EQ(ev.TipoEvento(), t.codigo);
    }
    EXPECT_EQ(ev.DescEvento(), t.desc);
    EXPECT_EQ(TInfEvento::DescricaoTipoEvento(t.tipo), t.titulo);
  }
  EXPECT_EQ(TInfEvento::DescricaoTipoEvento(E::teAtorInteressadoNFe), "Não Definido");
  // Every code of the CT-e table reads back, 310620 included, also by the family name.
  bool ok = false;
  // Constructed before the lookup by family name; codes_test.cpp calls RegistrarCTe() at this
  // point instead.
  TEventoCTe registra;
  EXPECT_EQ(StrToTpEventoDFe(ok, "610110", "CTe"), E::tePrestDesacordo);
  EXPECT_TRUE(ok);
  EXPECT_EQ(StrToTpEventoCTe(ok, "310620"), E::teRegistroPassagem);
  EXPECT_EQ(StrToTpEventoCTe(ok, "999999"), E::teNaoMapeado);
}

namespace {

constexpr const char* kNs = "xmlns=\"http://www.portalfiscal.inf.br/cte\"";

// One infEvento of an answer, in which the status, the reason and the protocol vary. The Id is
// built from the protocol, and the kind is fixed at 110110, so it answers a correction letter.
std::string respostaInf(int cStat, const std::string& xMotivo, const std::string& nProt) {
  return "<infEvento Id=\"ID" + nProt + "\"><tpAmb>2</tpAmb><verAplic>SP-CTe</verAplic><cOrgao>35</cOrgao><cStat>" +
         std::to_string(cStat) + "</cStat><xMotivo>" + xMotivo + "</xMotivo><chCTe>" + chaveValida(57, 1) +
         "</chCTe><tpEvento>110110</tpEvento><xEvento>Carta de Correcao</xEvento><nSeqEvento>1</nSeqEvento>"
         "<dhRegEvento>2024-06-01T10:00:05-03:00</dhRegEvento><nProt>" +
         nProt + "</nProt></infEvento>";
}

std::string resposta() {
  return std::string("<retEventoCTe ") + kNs + " versao=\"4.00\">" +
         respostaInf(135, "Evento registrado e vinculado a CT-e", "135240000012349") + "</retEventoCTe>";
}

// A signed correction letter and its answer, as the sending service keeps them.
std::string procCCe(TEventoCTe* origem = nullptr) {
  // A caller that passes origem gets the batch back filled and signed, and can compare what the
  // reader found with the Id and signature it started from.
  TEventoCTe own;
  TEventoCTe& b = origem ? *origem : own;
  encher(novoEvento(b, E::teCCe));
  b.GerarXml();
  b.Assinar(assinador());
  return std::string("<procEventoCTe ") + kNs + " versao=\"4.00\">" + b.XmlEnvio + resposta() + "</procEventoCTe>";
}

}  // namespace

TEST(CTeEventos, AnswerReader) {
  TRetEventoCTe vazio;
  EXPECT_FALSE(vazio.LerXml());
  EXPECT_EQ(vazio.erro, "retorno vazio");

  TRetEventoCTe um;
  um.XmlRetorno = std::string("<retEventoCTe ") + kNs + " versao=\"4.00\">" +
                  respostaInf(631, "Rejeicao: Duplicidade de evento", "135240000012350") + "</retEventoCTe>";
  ASSERT_TRUE(um.LerXml());
  ASSERT_EQ(um.retEvento.Count(), 1u);
  // The root has no status of its own in this text, so the outer status and reason are those of
  // its single infEvento.
  EXPECT_EQ(um.cStat, 631);
  EXPECT_EQ(um.xMotivo, "Rejeicao: Duplicidade de evento");
  EXPECT_EQ(um.tpAmb, TZAZiTipoAmbiente::taHomologacao);
  EXPECT_EQ(um.retEvento[0].RetInfEvento.tpEvento, E::teCCe);
  EXPECT_EQ(um.retEvento[0].RetInfEvento.dhRegEvento, DateTime::fromCivil(2024, 6, 1, 10, 0, 5));
  // The answer registers the one event sent: a second registration refuses it whole.
  TRetEventoCTe dois;
  dois.XmlRetorno = std::string("<retEventoCTe ") + kNs + " versao=\"4.00\">" +
                    respostaInf(135, "Evento registrado", "135240000012349") +
                    respostaInf(631, "Rejeicao: Duplicidade de evento", "135240000012350") + "</retEventoCTe>";
  EXPECT_FALSE(dois.LerXml());
  EXPECT_EQ(dois.erro, "O grupo infEvento de retEventoCTe se repete 2 vezes; o leiaute admite até 1.");

  TEventoCTe origem;
  std::string proc = procCCe(&origem);
  TRetEventoCTe p;
  p.XmlRetorno = proc;
  ASSERT_TRUE(p.LerXml());
  EXPECT_EQ(p.versao, "4.00");
  EXPECT_EQ(p.InfEvento.Id, origem.Evento[0].InfEvento.Id);
  EXPECT_EQ(p.InfEvento.tpEvento, E::teCCe);
  // Nothing in the request stored a cOrgao, so the 35 comes from the first digits of the key.
  EXPECT_EQ(p.InfEvento.cOrgao(), 35);
  EXPECT_EQ(p.InfEvento.versaoEvento, "4.00");
  ASSERT_EQ(p.InfEvento.detEvento.infCorrecao.Count(), 2u);
  EXPECT_EQ(p.InfEvento.detEvento.infCorrecao[1].nroItemAlterado, 3);
  EXPECT_EQ(p.signature.URI, origem.Evento[0].signature.URI);
  EXPECT_EQ(p.signature.DigestValue, origem.Evento[0].signature.DigestValue);
  EXPECT_EQ(p.signature.SignatureValue, origem.Evento[0].signature.SignatureValue);
  EXPECT_EQ(p.signature.X509Certificate, origem.Evento[0].signature.X509Certificate);
  ASSERT_EQ(p.retEvento.Count(), 1u);
  const std::string& x = p.retEvento[0].RetInfEvento.XML;
  // XML keeps the answer entry as text, cut at infEvento without the retEventoCTe around it.
  EXPECT_EQ(x.rfind("<infEvento", 0), 0u) << x;
  EXPECT_NE(x.find("<nProt>135240000012349</nProt>"), std::string::npos);
  // The same document again into the same object doubles what was read.
  ASSERT_TRUE(p.LerXml());
  // LerXml adds to the lists and does not clear them: 2 corrections become 4 and 1 answer becomes
  // 2. A caller that wants one document's content uses a new object.
  EXPECT_EQ(p.InfEvento.detEvento.infCorrecao.Count(), 4u);
  EXPECT_EQ(p.retEvento.Count(), 2u);

  // A root of another name: true, nothing read.
  TRetEventoCTe outro;
  outro.XmlRetorno = std::string("<envEvento ") + kNs + "><idLote>1</idLote></envEvento>";
  // True here does not mean that an event was found; the caller has to look at the content.
  EXPECT_TRUE(outro.LerXml());
  EXPECT_EQ(outro.retEvento.Count(), 0u);
  EXPECT_EQ(outro.InfEvento.chCTe, "");
  // A processed event without its request, and malformed text: false.
  TRetEventoCTe semPedido;
  semPedido.XmlRetorno = std::string("<procEventoCTe ") + kNs + " versao=\"4.00\">" + resposta() + "</procEventoCTe>";
  EXPECT_FALSE(semPedido.LerXml());
  EXPECT_EQ(semPedido.erro, "elemento procEventoCTe/eventoCTe ausente");
  // Why and where a refused answer failed, for the message that refuses it.
  TRetEventoCTe quebrado;
  quebrado.XmlRetorno = "<retEventoCTe><infEvento>";
  EXPECT_FALSE(quebrado.LerXml());
  // The text ends with both elements open, and the position of that fault reaches erro.
  EXPECT_NE(quebrado.erro.find("linha 1"), std::string::npos) << quebrado.erro;
  // A damaged value in an answer entry: false, naming the element.
  for (const char* campo :
       {"<cStat>1O5</cStat>", "<dhRegEvento>2026-13-45T10:00:00-03:00</dhRegEvento>", "<tpAmb>3</tpAmb>",
        // The outcome given twice.
        "<cStat>135</cStat><cStat>573</cStat>", "<nProt>135260000000001</nProt><nProt>135260000000002</nProt>",
        "<dhRegEvento>2026-01-05T10:00:00-03:00</dhRegEvento><dhRegEvento>2026-01-06T10:00:00-03:00</dhRegEvento>",
        "<xMotivo>Evento registrado</xMotivo><xMotivo>Rejeicao</xMotivo>"}) {
    // In the first sample 1O5 has the letter O in the middle, so it is no number. The date with
    // month 13 and the environment 3 have the right form and fail by their value.
    TRetEventoCTe danificado;
    danificado.XmlRetorno = std::string("<retEventoCTe><infEvento>") + campo + "</infEvento></retEventoCTe>";
    EXPECT_FALSE(danificado.LerXml()) << campo;
    // The tag name is cut from the sample itself, from position 1 up to the first closing bracket:
    // cStat for the first one.
    const std::string tag = std::string(campo).substr(1, std::string(campo).find('>') - 1);
    EXPECT_NE(danificado.erro.find(tag), std::string::npos) << danificado.erro;
  }
  // Entities and a document type are not expanded.
  TRetEventoCTe entidade;
  entidade.XmlRetorno = "<!DOCTYPE r [<!ENTITY e \"x\">]><retEventoCTe><infEvento><xMotivo>&e;</xMotivo></infEvento>"
                        "</retEventoCTe>";
  // A refusal is as good as a reading without the expanded text, so both outcomes pass; what must
  // not appear is the x of the entity.
  if (entidade.LerXml()) {
    EXPECT_TRUE(entidade.retEvento.Count() == 0 || entidade.retEvento[0].RetInfEvento.xMotivo != "x");
  }

  // The disagreement written with xObs reads into xOBS; the payment link reads its
  // number and transaction from the attributes the writer writes.
  struct Lido {
    E tipo;
    // A plain function pointer, which works because the lambdas capture nothing. An ASSERT that
    // fails inside one leaves just that lambda, and the loop goes on.
    void (*confere)(const TDetEvento&);
  };
  const Lido lidos[] = {
      {E::tePrestDesacordo, [](const TDetEvento& d) { EXPECT_EQ(d.xOBS, "Servico nao prestado conforme contratado"); }},
      {E::teVinculoPgto,
       [](const TDetEvento& d) {
         EXPECT_EQ(d.pgto.nPag, 1);
         EXPECT_EQ(d.pgto.idTransacao, "TX-0001");
         EXPECT_EQ(d.pgto.CNPJBasePSP, "11444777");
       }},
      {E::teEPEC,
       [](const TDetEvento& d) {
         EXPECT_EQ(d.CNPJCPF, "11222333000181");
         EXPECT_EQ(d.UF, "SP");
         EXPECT_EQ(d.vTPrest, moeda(1500));
       }},
      {E::teGTV,
       [](const TDetEvento& d) {
         ASSERT_EQ(d.infGTV.Count(), 1u);
         EXPECT_EQ(d.infGTV[0].infEspecie.Count(), 1u);
         EXPECT_EQ(d.infGTV[0].dest.xNome, "BANCO DESTINO SA");
       }},
  };
  for (const Lido& l : lidos) {
    TEventoCTe b;
    encher(novoEvento(b, l.tipo));
    TRetEventoCTe r;
    r.XmlRetorno = gerar(b);
    ASSERT_TRUE(r.LerXml());
    EXPECT_EQ(r.InfEvento.tpEvento, l.tipo);
    l.confere(r.InfEvento.detEvento);
  }
  // Elements in place of the attributes are read too.
  TRetEventoCTe el;
  el.XmlRetorno = std::string("<eventoCTe ") + kNs + "><infEvento Id=\"X\"><tpEvento>110300</tpEvento><detEvento>"
                  "<evVincPgto><pgto><nPag>7</nPag><idTransacao>T9</idTransacao></pgto></evVincPgto></detEvento>"
                  "</infEvento></eventoCTe>";
  ASSERT_TRUE(el.LerXml());
  EXPECT_EQ(el.InfEvento.detEvento.pgto.nPag, 7);
  EXPECT_EQ(el.InfEvento.detEvento.pgto.idTransacao, "T9");
}

// A repeated group of a detail reads up to its schema's maximum and one more refuses
// the event, naming the group and its parent; a group the schema leaves unbounded reads
// past the writer's limit.
TEST(CTeEventos, DetailGroupsPastTheirSchemaMaximumAreRefused) {
  // Repeats one item n times inside the detail group and reads the event. The result is the error
  // text when refused, otherwise the two list sizes joined by a slash, so "2000/0" means 2000
  // deliveries and no correction.
  auto ler = [](const char* tpEvento, const char* grupo, const std::string& item, int n) {
    std::string itens;
    for (int k = 0; k < n; ++k) itens += item;
    TRetEventoCTe r;
    r.XmlRetorno = std::string("<eventoCTe ") + kNs + "><infEvento Id=\"X\"><tpEvento>" + tpEvento +
                   "</tpEvento><detEvento><" + grupo + ">" + itens + "</" + grupo +
                   "></detEvento></infEvento></eventoCTe>";
    if (!r.LerXml()) return r.erro;
    const TDetEvento& d = r.InfEvento.detEvento;
    return std::to_string(d.infEntrega.Count()) + "/" + std::to_string(d.infCorrecao.Count());
  };
  const std::string entrega = "<infEntrega><chNFe>1</chNFe></infEntrega>";
  const std::string correcao = "<infCorrecao><grupoAlterado>ide</grupoAlterado><campoAlterado>x</campoAlterado>"
                               "<valorAlterado>1</valorAlterado></infCorrecao>";
  // 2000 is the last size accepted, and one more refuses the whole event; the list is not cut down
  // to fit.
  EXPECT_EQ(ler("110180", "evCECTe", entrega, 2000), "2000/0");
  EXPECT_EQ(ler("110180", "evCECTe", entrega, 2001),
            "O grupo infEntrega de evCECTe se repete 2001 vezes; o leiaute admite até 2000.");
  // 991 is one more than the writer's limit of 990 and still reads, so a letter written past that
  // limit can be loaded again.
  EXPECT_EQ(ler("110110", "evCCeCTe", correcao, 991), "0/991");
}

TEST(CTeEventos, SituationAnswer) {
  const std::string chave = chaveValida(57, 1);
  // Builds an answer with a full protocol in it, whatever the status. corpo goes in after the
  // protocol, as the last part of the root, so a test can add a cancellation, events or a repeated
  // tag there; tpAmbProt changes the environment of the protocol but not that of the answer.
  auto resp = [&](int cStat, const std::string& corpo, const std::string& tpAmbProt = "2") {
    std::string prot = "<protCTe versao=\"4.00\"><infProt><tpAmb>" + tpAmbProt +
                       "</tpAmb><verAplic>SP-CTe</verAplic><chCTe>" + chave +
                       "</chCTe><dhRecbto>2024-05-31T14:06:10-03:00</dhRecbto><nProt>135240000012345</nProt>"
                       "<digVal>abc=</digVal><cStat>100</cStat><xMotivo>Autorizado o uso do CT-e</xMotivo>"
                       "<infFisco><cMsg>7</cMsg><xMsg>Mensagem</xMsg></infFisco></infProt></protCTe>";
    return std::string("<retConsSitCTe ") + kNs + " versao=\"4.00\"><tpAmb>2</tpAmb><verAplic>SP-CTe</verAplic><cStat>" +
           std::to_string(cStat) + "</cStat><xMotivo>Situacao</xMotivo><cUF>35</cUF>" + prot + corpo +
           "</retConsSitCTe>";
  };
  TRetConsSitCTe vazio("4.00");
  EXPECT_FALSE(vazio.LerXml());

  TRetConsSitCTe a("4.00");
  a.XmlRetorno = resp(100, "");
  ASSERT_TRUE(a.LerXml());
  EXPECT_EQ(a.cStat, 100);
  EXPECT_EQ(a.cUF, 35);
  EXPECT_EQ(a.protCTe.nProt, "135240000012345");
  EXPECT_EQ(a.protCTe.chDFe, chave);
  EXPECT_EQ(a.protCTe.cMsg, 7);
  EXPECT_EQ(a.protCTe.tpAmb, TZAZiTipoAmbiente::taHomologacao);
  EXPECT_EQ(a.XMLprotCTe.rfind("<protCTe", 0), 0u);

  TRetConsSitCTe fora("4.00");
  fora.XmlRetorno = resp(217, "");
  // The text has a protocol beside status 217. The answer reads, but the protocol fields stay
  // empty, so a protocol next to such a status is not taken as an authorisation.
  ASSERT_TRUE(fora.LerXml());
  EXPECT_EQ(fora.protCTe.nProt, "");
  EXPECT_EQ(fora.XMLprotCTe, "");

  const std::string canc = "<infCanc><tpAmb>2</tpAmb><verAplic>SP</verAplic><cStat>101</cStat><xMotivo>Cancelamento"
                           "</xMotivo><cUF>35</cUF><chCTe>" + chave + "</chCTe><nProt>135240000012399</nProt></infCanc>";
  TRetConsSitCTe c("4.00");
  c.XmlRetorno = resp(101, canc);
  ASSERT_TRUE(c.LerXml());
  EXPECT_EQ(c.retCancCTe.cStat, 101);
  EXPECT_EQ(c.retCancCTe.nProt, "135240000012399");
  TRetConsSitCTe fundo("4.00");
  // The same cancellation one level deeper is not picked up: infCanc has to be a direct child of
  // the root.
  fundo.XmlRetorno = resp(101, "<outro>" + canc + "</outro>");
  ASSERT_TRUE(fundo.LerXml());
  EXPECT_EQ(fundo.retCancCTe.cStat, 0);

  // Three processed events in order; a second answer replaces them.
  std::string evs;
  for (int i = 0; i < 3; ++i) evs += procCCe();
  TRetConsSitCTe e("4.00");
  e.XmlRetorno = resp(100, evs);
  ASSERT_TRUE(e.LerXml());
  ASSERT_EQ(e.procEventoCTe.Count(), 3u);
  // Each processed event has a reader of its own, so the corrections stay at 2 per event and do
  // not pile up over the three.
  EXPECT_EQ(e.procEventoCTe[2].RetEventoCTe.InfEvento.detEvento.infCorrecao.Count(), 2u);
  EXPECT_EQ(e.procEventoCTe[0].RetEventoCTe.retEvento.Count(), 1u);
  e.XmlRetorno = resp(100, procCCe());
  ASSERT_TRUE(e.LerXml());
  // Unlike TRetEventoCTe, which adds on a second reading, this reader starts its event list anew:
  // 3 becomes 1.
  EXPECT_EQ(e.procEventoCTe.Count(), 1u);

  // An unknown environment in the protocol: false, after the answer's own fields.
  TRetConsSitCTe amb("4.00");
  amb.XmlRetorno = resp(100, "", "3");
  EXPECT_FALSE(amb.LerXml());
  // Fields read before the fault stay in the object, so a caller must look at the result of LerXml
  // before using cStat.
  EXPECT_EQ(amb.cStat, 100);
  EXPECT_EQ(amb.erro, "protCTe/infProt: Valor string inválido para TZAZiTipoAmbiente: 3");

  // A damaged answer is refused, never a crash, and the reason names where it stopped.
  struct Danificado {
    // lugar is a part of the expected message, in some entries the whole of it; its prefix says in
    // which group the reading stopped.
    std::string xml, lugar;
  } danificados[] = {
      {resp(100, "").substr(0, 200), "retConsSitCTe: "},
      {"<retConsSitCTe versao=\"4.00\"><cStat>1O0</cStat></retConsSitCTe>", "cStat"},
      {"<retConsSitCTe versao=\"4.00\"><tpAmb>9</tpAmb><cStat>100</cStat></retConsSitCTe>", "tpAmb: "},
      {resp(101, "<infCanc><tpAmb>x</tpAmb><cStat>101</cStat></infCanc>"), "infCanc: tpAmb"},
      {resp(101, "<infCanc><cStat>101</cStat><cUF>SP</cUF></infCanc>"), "infCanc: "},
      {resp(100, procCCe() + "<procEventoCTe versao=\"4.00\"><retEventoCTe/></procEventoCTe>"), "procEventoCTe 2: "},
      // What the layout gives once, given twice: no copy is taken as the answer.
      {resp(100, "<cStat>217</cStat>"), "A tag cStat de retConsSitCTe aparece 2 vezes"},
      {resp(100, resp(100, "").substr(resp(100, "").find("<protCTe"),
                                      resp(100, "").find("</protCTe>") + 10 - resp(100, "").find("<protCTe"))),
       "O grupo protCTe de retConsSitCTe se repete 2 vezes"},
      {[&] {
         // The second protocol number goes inside infProt, just before its end, a place the
         // parameters of resp do not reach.
         std::string x = resp(100, "");
         x.insert(x.find("</infProt>"), "<nProt>135240000099999</nProt>");
         return x;
       }(),
       "protCTe/infProt: A tag nProt de infProt aparece 2 vezes"},
      {resp(101, canc + canc), "retConsSitCTe: O grupo infCanc de retConsSitCTe se repete 2 vezes"},
      {resp(101, "<infCanc><cStat>101</cStat><cStat>135</cStat></infCanc>"), "infCanc: A tag cStat de infCanc"},
      {resp(100, [] {
         std::string muitos;
         // One over the 999 admitted. An empty procEventoCTe has no request either, yet the
         // message is about the number of items, so the count is checked first.
         for (int i = 0; i < 1000; ++i) muitos += "<procEventoCTe/>";
         return muitos;
       }()),
       "retConsSitCTe: O grupo procEventoCTe de retConsSitCTe se repete 1000 vezes; o leiaute admite até 999."},
      // A situation, protocol or cancellation said twice says two things.
      {"<retConsSitCTe versao=\"4.00\"><cStat>217</cStat><cStat>100</cStat></retConsSitCTe>",
       "retConsSitCTe: A tag cStat de retConsSitCTe aparece 2 vezes; o leiaute admite uma só."},
      {resp(100, "<protCTe versao=\"4.00\"><infProt><cStat>100</cStat></infProt></protCTe>"),
       "retConsSitCTe: O grupo protCTe de retConsSitCTe se repete 2 vezes; o leiaute admite até 1."},
      {[&] {
         std::string x = resp(100, "");
         const std::string n = "<nProt>135240000012345</nProt>";
         // Here the foreign number stands before the good one, while the earlier entry puts it
         // after. Between them they show that neither the first nor the last copy is taken.
         return x.insert(x.find(n), "<nProt>135240000099999</nProt>");
       }(),
       "protCTe/infProt: A tag nProt de infProt aparece 2 vezes; o leiaute admite uma só."},
      {resp(101, "<infCanc><cStat>101</cStat><cStat>100</cStat></infCanc>"),
       "infCanc: A tag cStat de infCanc aparece 2 vezes; o leiaute admite uma só."},
  };
  for (const Danificado& d : danificados) {
    TRetConsSitCTe r("4.00");
    r.XmlRetorno = d.xml;
    EXPECT_FALSE(r.LerXml()) << d.xml;
    EXPECT_NE(r.erro.find(d.lugar), std::string::npos) << r.erro;
  }
  // The undamaged text must pass, or the refusals above would prove nothing about the damage.
  TRetConsSitCTe bom("4.00");
  bom.XmlRetorno = resp(100, "");
  EXPECT_TRUE(bom.LerXml());
  EXPECT_EQ(bom.erro, "");
}

TEST(CTeEventos, LoadingFromXmlAndIni) {
  std::string proc = procCCe();
  TEventoCTe b;
  EXPECT_TRUE(b.LerXMLFromString(proc));
  // A second reading adds a second item; the loop below checks that each has its own 2 corrections
  // and not 4.
  EXPECT_TRUE(b.LerXMLFromString(proc));
  ASSERT_EQ(b.Evento.Count(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    const TInfEventoCollectionItem& it = b.Evento[i];
    EXPECT_EQ(it.InfEvento.detEvento.infCorrecao.Count(), 2u);
    EXPECT_FALSE(it.signature.SignatureValue.empty());
    EXPECT_EQ(it.RetInfEvento.nProt, "135240000012349");
    // The item keeps the whole text it was read from, request and answer together.
    EXPECT_EQ(it.XML, proc);
    EXPECT_EQ(it.InfEvento.detEvento.xCondUso(), kCondicaoUsoCCeCTe);
  }

  // A bare request: no answer. With a byte-order mark it reads the same, the item's XML
  // keeps the mark.
  TEventoCTe origem;
  encher(novoEvento(origem, E::teCancelamento));
  std::string pedido = gerar(origem);
  TEventoCTe c;
  EXPECT_TRUE(c.LerXMLFromString(pedido));
  EXPECT_TRUE(c.LerXMLFromString("\xEF\xBB\xBF" + pedido));
  ASSERT_EQ(c.Evento.Count(), 2u);
  EXPECT_EQ(c.Evento[0].RetInfEvento.nProt, "");
  EXPECT_EQ(c.Evento[1].InfEvento.detEvento.xJust, "Erro na emissao do documento");
  EXPECT_EQ(c.Evento[1].InfEvento.Id, c.Evento[0].InfEvento.Id);
  EXPECT_EQ(c.Evento[1].XML.substr(0, 3), "\xEF\xBB\xBF");
  // A failed read still appends its item.
  EXPECT_FALSE(c.LerXMLFromString(""));
  // The two good items stay, and the third is there although the reading failed, so Count() alone
  // does not tell success.
  EXPECT_EQ(c.Evento.Count(), 3u);

  // From a file, and a missing file.
  auto arquivo = t::scratchFolder("cte-evento") / "evento.xml";
  std::ofstream(arquivo, std::ios::binary) << proc;
  TEventoCTe f;
  EXPECT_TRUE(f.LerXML(arquivo));
  EXPECT_EQ(f.Evento.Count(), 1u);
  EXPECT_THROW(f.LerXML(arquivo.parent_path() / "nao-existe.xml"), EZAZiException);
  // A file larger than any event is refused before it is read, and adds nothing.
  const auto grande = arquivo.parent_path() / "grande.xml";
  std::ofstream(grande, std::ios::binary).close();
  // 1 << 30 is 1073741824 bytes, the number expected in the message. resize_file grows the empty
  // file to that length without the test writing any content.
  std::filesystem::resize_file(grande, 1ull << 30);
  try {
    f.LerXML(grande);
    ADD_FAILURE() << "grande.xml";
  } catch (const EZAZiException& e) {
    EXPECT_NE(std::string(e.what()).find("tem 1073741824 bytes, mais do que um documento XML."), std::string::npos) << e.what();
  }
  // Still the one event from the good file: neither the missing file nor the large one added an
  // item.
  EXPECT_EQ(f.Evento.Count(), 1u);
  std::filesystem::remove(grande);

  const std::string chave = chaveValida(57, 1);
  struct Caso {
    const char* nome;
    std::string ini;
    void (*confere)(const TEventoCTe&);
  };
  const Caso casos[] = {
      {"sem chave", "[EVENTO]\nidLote=5\n[EVENTO001]\ncOrgao=35\n",
       [](const TEventoCTe& e) {
         // The section has a cOrgao but no chCTe, so it counts as no event, while the batch number
         // is still read.
         EXPECT_EQ(e.idLote, 5);
         EXPECT_EQ(e.Evento.Count(), 0u);
       }},
      {"vinculo",
       "[EVENTO]\nidLote=1\n[EVENTO001]\nchCTe=" + chave +
           "\ntpEvento=110300\nnProt=135240000012345\nnPag=2\nidTransacao=TX9\ntpMeioPgto=01\nCNPJReceb=11222333000181\n"
           "CNPJBasePSP=11444777\n",
       [](const TEventoCTe& e) {
         ASSERT_EQ(e.Evento.Count(), 1u);
         const TInfEvento& ev = e.Evento[0].InfEvento;
         EXPECT_EQ(ev.tpEvento, E::teVinculoPgto);
         // The text has no nSeqEvento, and the reading fills in 1.
         EXPECT_EQ(ev.nSeqEvento, 1);
         EXPECT_EQ(ev.detEvento.pgto.nPag, 2);
         EXPECT_EQ(ev.detEvento.pgto.idTransacao, "TX9");
         EXPECT_EQ(ev.detEvento.pgto.CNPJBasePSP, "11444777");
       }},
      {"duas cartas",
       "[EVENTO]\nidLote=1\n[EVENTO001]\nchCTe=" + chave + "\ntpEvento=110110\n[EVENTO002]\nchCTe=" + chave +
           "\ntpEvento=110110\nnSeqEvento=2\n[DETEVENTO001]\ngrupoAlterado=ide\ncampoAlterado=natOp\nvalorAlterado=X\n"
           "nroItemAlterado=3\n[DETEVENTO002]\ngrupoAlterado=compl\ncampoAlterado=xObs\nvalorAlterado=Y\n",
       [](const TEventoCTe& e) {
         // The DETEVENTO sections carry no event number, so both letters get the same two
         // corrections.
         ASSERT_EQ(e.Evento.Count(), 2u);
         for (std::size_t i = 0; i < 2; ++i) {
           const auto& l = e.Evento[i].InfEvento.detEvento.infCorrecao;
           ASSERT_EQ(l.Count(), 2u);
           EXPECT_EQ(l[0].nroItemAlterado, 3);
           EXPECT_EQ(l[1].grupoAlterado, "compl");
         }
         EXPECT_EQ(e.Evento[1].InfEvento.nSeqEvento, 2);
       }},
      {"gtv",
       "[EVENTO]\nidLote=1\n[EVENTO001]\nchCTe=" + chave +
           "\ntpEvento=110170\n[infGTV001]\nnDoc=1\nid=A\ndEmi=01/06/2024\nqCarga=2,5\n[infEspecie001001]\ntpEspecie=1\n"
           "vEspecie=100\n[rem001]\nCNPJCPF=11222333000181\nxNome=R1\n[dest001]\nCNPJCPF=11444777000161\nxNome=D1\n"
           "[infGTV002]\nnDoc=2\nid=B\n[infEspecie002001]\ntpEspecie=3\n[rem002]\nCNPJCPF=11222333000181\nxNome=R2\n"
           "[dest002]\nCNPJCPF=11444777000161\nxNome=D2\n",
       [](const TEventoCTe& e) {
         ASSERT_EQ(e.Evento.Count(), 1u);
         const auto& g = e.Evento[0].InfEvento.detEvento.infGTV;
         // The parts carry the number of their document first: [infEspecie002001] is the first
         // kind of cash of the second document.
         ASSERT_EQ(g.Count(), 2u);
         for (std::size_t i = 0; i < 2; ++i) {
           EXPECT_EQ(g[i].infEspecie.Count(), 1u);
           EXPECT_FALSE(g[i].rem.CNPJCPF.empty());
           EXPECT_FALSE(g[i].dest.CNPJCPF.empty());
         }
         EXPECT_EQ(g[1].infEspecie[0].tpEspecie, TEspecie::teMoeda);
         EXPECT_EQ(g[1].dest.xNome, "D2");
       }},
      {"epec",
       "[EVENTO]\n[EVENTO001]\nchCTe=" + chave + "\ntpEvento=110113\nvTPrest=\nvCarga=25000\nUFIni=SP\n"
                                                  "[TOMADOR]\nCNPJCPF=11222333000181\nUF=SP\n",
       [](const TEventoCTe& e) {
         ASSERT_EQ(e.Evento.Count(), 1u);
         const TDetEvento& d = e.Evento[0].InfEvento.detEvento;
         // The key is present but empty, which reads as zero; a text such as abc is refused
         // further down.
         EXPECT_EQ(d.vTPrest, moeda(0));
         EXPECT_EQ(d.toma, TpcteTomador::tmExpedidor);  // code "1" by default
         EXPECT_EQ(d.modal, TModal::mdRodoviario);
         // Comes from the [TOMADOR] section, not from the event's own.
         EXPECT_EQ(d.CNPJCPF, "11222333000181");
       }},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    TEventoCTe e;
    novoEvento(e, E::teCCe);  // cleared by the reading
    EXPECT_TRUE(e.LerFromIni(k.ini));
    k.confere(e);
  }
  // A value that is no number refuses the text, naming the key.
  TEventoCTe ruim;
  EXPECT_THROW(
      {
        try {
          ruim.LerFromIni("[EVENTO]\n[EVENTO001]\nchCTe=" + chave + "\ntpEvento=110113\nvTPrest=abc\n");
        } catch (const EZAZiException& x) {
          EXPECT_STREQ(x.what(), "Conteúdo inválido para um número em [EVENTO001] vTPrest: \"abc\"");
          throw;
        }
      },
      EZAZiException);
  // A fault in a later event leaves nothing of the earlier ones in the list.
  ruim.idLote = 3;
  EXPECT_THROW(ruim.LerFromIni("[EVENTO]\nidLote=9\n[EVENTO001]\nchCTe=" + chave + "\ntpEvento=110110\n[EVENTO002]\nchCTe=" +
                               chave + "\ntpEvento=110110\nnSeqEvento=x\n"),
               EZAZiException);
  EXPECT_EQ(ruim.Evento.Count(), 0u);
  // The text gives 9: a refused text leaves the batch number as it was, too.
  EXPECT_EQ(ruim.idLote, 3);
  // So does a key given twice: a cancellation and a correction in one section.
  try {
    ruim.LerFromIni("[EVENTO]\nidLote=9\n[EVENTO001]\nchCTe=" + chave + "\ntpEvento=110110\ntpEvento=110111\n");
    ADD_FAILURE();
  } catch (const EZAZiException& x) {
    EXPECT_STREQ(x.what(), "Linha 6 do INI: a chave \"tpEvento\" da seção [EVENTO001] aparece mais de uma vez; o texto "
                           "não diz qual valor vale.");
  }
  EXPECT_EQ(ruim.Evento.Count(), 0u);
  // A list past what the request may hold is refused whole, naming the list and its place.
  {
    // Pads to three digits: 7 gives 007, 991 stays, and 1000 keeps its four. The min holds the
    // subtraction at zero for the long one, since a size below zero would wrap around.
    auto tres = [](int n) {
      std::string s = std::to_string(n);
      return std::string(3 - std::min<std::size_t>(3, s.size()), '0') + s;
    };
    auto evento = [&](int n, const char* tipo) {
      return "[EVENTO" + tres(n) + "]\nchCTe=" + chave + "\ntpEvento=" + tipo + "\n";
    };
    // especies copies gtvs as it is here, with the event section alone; the GTV documents of the
    // loop below go into gtvs afterwards.
    std::string eventos = "[EVENTO]\n", cartas = "[EVENTO]\n" + evento(1, "110110"),
                gtvs = "[EVENTO]\n" + evento(1, "110170"), especies = gtvs;
    // 21, 991 and 1000 are each one more than the limits of 20, 990 and 999.
    for (int n = 1; n <= 21; ++n) eventos += evento(n, "110111");
    for (int n = 1; n <= 991; ++n) {
      cartas += "[DETEVENTO" + tres(n) + "]\ngrupoAlterado=ide\ncampoAlterado=natOp\nvalorAlterado=X\n";
      // Both parties go with each document, since a document without them is refused for another
      // reason.
      gtvs += "[infGTV" + tres(n) + "]\nnDoc=1\nid=A\n[rem" + tres(n) + "]\nCNPJCPF=11222333000181\n[dest" + tres(n) +
              "]\nCNPJCPF=11444777000161\n";
    }
    especies += "[infGTV001]\nnDoc=1\nid=A\n[rem001]\nCNPJCPF=11222333000181\n[dest001]\nCNPJCPF=11444777000161\n";
    for (int n = 1; n <= 1000; ++n) especies += "[infEspecie001" + tres(n) + "]\ntpEspecie=1\n";
    const std::pair<std::string, std::string> demais[] = {
        {eventos, "O grupo EVENTO de lote se repete 21 vezes; o leiaute admite até 20."},
        {cartas, "O grupo DETEVENTO de EVENTO001 se repete 991 vezes; o leiaute admite até 990."},
        {gtvs, "O grupo infGTV de EVENTO001 se repete 991 vezes; o leiaute admite até 990."},
        {especies, "O grupo infEspecie de infGTV001 se repete 1000 vezes; o leiaute admite até 999."},
    };
    for (const auto& [texto, mensagem] : demais) {
      TEventoCTe e;
      novoEvento(e, E::teCCe);
      try {
        e.LerFromIni(texto);
        ADD_FAILURE() << mensagem;
      } catch (const EZAZiException& x) {
        EXPECT_EQ(std::string(x.what()), mensagem);
      }
      // The correction letter put in before the reading is gone as well.
      EXPECT_EQ(e.Evento.Count(), 0u) << mensagem;
    }
  }
  // A member numbered past the end of its list (an event, a GTV document or kind of cash,
  // a correction item), or a GTV document without its parties, would be dropped and the
  // request sent without it: the text is refused, naming it.
  {
    const std::string um = "[EVENTO]\n[EVENTO001]\nchCTe=" + chave + "\ntpEvento=";
    const std::string gtv = um + "110170\n[infGTV001]\nnDoc=1\nid=A\n[rem001]\nCNPJCPF=11222333000181\n[dest001]\n"
                                 "CNPJCPF=11444777000161\n";
    // The first text has events 1 and 3: the list ends at the missing [EVENTO002], and the
    // leftover [EVENTO003] is what gets named.
    const std::pair<std::string, std::string> lacunas[] = {
        {um + "110111\n[EVENTO003]\nchCTe=" + chave + "\ntpEvento=110111\n",
         "A seção [EVENTO003] vem depois do fim da lista em [EVENTO002]"},
        {um + "110110\n[DETEVENTO001]\ngrupoAlterado=ide\ncampoAlterado=natOp\nvalorAlterado=X\n[DETEVENTO003]\n"
              "grupoAlterado=ide\ncampoAlterado=xObs\nvalorAlterado=Y\n",
         "A seção [DETEVENTO003] vem depois do fim da lista em [DETEVENTO002]"},
        {gtv + "[infGTV003]\nnDoc=3\n", "A seção [infGTV003] vem depois do fim da lista em [infGTV002]"},
        {gtv + "[infGTV002]\nnDoc=2\n[rem002]\nCNPJCPF=11222333000181\n",
         "O documento [infGTV002] não tem o remetente [rem002] ou o destinatário [dest002] com CNPJCPF."},
        {gtv + "[infEspecie001001]\ntpEspecie=1\n[infEspecie001003]\ntpEspecie=2\n",
         "A seção [infEspecie001003] vem depois do fim da lista em [infEspecie001002]"},
    };
    for (const auto& [texto, mensagem] : lacunas) {
      TEventoCTe e;
      try {
        e.LerFromIni(texto);
        ADD_FAILURE() << mensagem;
      } catch (const EZAZiException& x) {
        // rfind with position 0 tests the start of the message, which may go on after the expected
        // part.
        EXPECT_EQ(std::string(x.what()).rfind(mensagem, 0), 0u) << x.what();
      }
      EXPECT_EQ(e.Evento.Count(), 0u) << mensagem;
    }
  }
  auto ini = t::scratchFolder("cte-evento-ini") / "eventos.ini";
  std::ofstream(ini, std::ios::binary) << casos[1].ini;
  TEventoCTe e;
  // LerFromIni takes the text itself or a path, as here; a path that does not exist throws instead
  // of being read as a text without events.
  EXPECT_TRUE(e.LerFromIni(ini.string()));
  EXPECT_EQ(e.Evento.Count(), 1u);
  EXPECT_THROW(e.LerFromIni((ini.parent_path() / "nao-existe.ini").string()), EZAZiException);

  // A sparse file of 65 MiB, past what the XML reader and the INI loader take, is refused unread.
  const auto enorme = ini.parent_path() / "eventos-enormes.ini";
  { std::ofstream(enorme, std::ios::binary) << casos[1].ini; }
  std::filesystem::resize_file(enorme, std::uintmax_t{65} << 20);
  // 65 x 1048576 = 68157440 bytes, the size both messages give.
  const std::string tamanho = " tem " + std::to_string(std::uintmax_t{65} << 20) + " bytes, mais do que ";
  // The two readers share the wording and the size and differ in the ending, so one loop checks
  // both. The file begins with a valid INI, which shows that the size is what gets it refused.
  for (const auto& [ler, fim] : std::vector<std::pair<std::function<void()>, std::string>>{
           {[&] { e.LerXML(enorme); }, "um documento XML."},
           {[&] { e.LerFromIni(enorme.string()); }, "um arquivo de eventos."}}) {
    try {
      ler();
      ADD_FAILURE() << fim;
    } catch (const EZAZiException& x) {
      EXPECT_EQ(std::string(x.what()), "O arquivo " + enorme.string() + tamanho + fim);
    }
  }
  std::filesystem::remove(enorme);
}
