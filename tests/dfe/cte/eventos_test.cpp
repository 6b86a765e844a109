#include <gtest/gtest.h>

#include <fstream>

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

TInfEvento& novoEvento(TEventoCTe& b, E tipo) {
  TInfEvento& ev = b.Evento.New().InfEvento;
  ev.tpEvento = tipo;
  ev.chCTe = chaveValida(57, 1);
  ev.tpAmb = TZAZiTipoAmbiente::taHomologacao;
  ev.dhEvento = DateTime::fromCivil(2024, 6, 1, 10, 0, 0);
  ev.nSeqEvento = 1;
  return ev;
}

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
      g.rem = {"11222333000181", "ISENTO", "SP", "BANCO REMETENTE SA"};
      g.dest = {"11444777000161", "", "RJ", "BANCO DESTINO SA"};
      g.placa = "ABC1D23";
      g.UF = "SP";
      g.RNTRC = "12345678";
      break;
    }
    case E::teComprEntrega:
    case E::teInsucessoEntregaCTe:
      d.nProt = kProt;
      d.UF = "RJ";
      d.dhEntrega = DateTime::fromCivil(2024, 6, 2, 15, 0, 0);
      d.dhTentativaEntrega = d.dhEntrega;
      d.nTentativa = 2;
      d.tpMotivo = TtpMotivo::tmRecusa;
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

std::string gerar(TEventoCTe& b) {
  b.GerarXml();
  return b.XmlEnvio;
}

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
  auto evento = pd::XmlSchema::load(pastaSchemas() + "/eventoCTe_v4.00.xsd");
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.grupo);
    TEventoCTe b;
    encher(novoEvento(b, c.tipo));
    b.GerarXml();
    EXPECT_EQ(b.Alertas(), "");
    b.Assinar(assinador());
    EXPECT_EQ(b.Evento[0].signature.URI, "#" + b.Evento[0].InfEvento.Id);
    pd::SchemaCheck s = evento->validate(b.XmlEnvio);
    EXPECT_TRUE(s.valid) << s.message << "\n" << b.XmlEnvio;
    EXPECT_TRUE(pd::verifySignature(b.XmlEnvio, "infEvento").valid);
    auto doc = pd::XmlDocument::parseUntrusted(b.XmlEnvio);
    pd::XmlElement g = doc.root().find(c.grupo);
    ASSERT_TRUE(g);
    pd::SchemaCheck gs =
        pd::XmlSchema::load(pastaSchemas() + "/" + c.grupo + "_v4.00.xsd")->validate(g.standaloneXml());
    EXPECT_TRUE(gs.valid) << gs.message << "\n" << g.standaloneXml();
  }
}
