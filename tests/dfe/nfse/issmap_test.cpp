// ISSMap and Smart4: the AES field cipher, the "rps" and "NOTA" writers, the shared
// reader, the code table, and both providers against a local service over HTTPS that
// deciphers the ISSMap fields, checks the Smart4 password digest and is sent no client
// certificate.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/text.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/issmap/cifra.h"
#include "dfe/nfse/providers/issmap/gravar_xml.h"
#include "dfe/nfse/providers/issmap/provider.h"
#include "platform/dfe/crypto.h"
#include "platform/dfe/xml.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/platform/net/local_server.h"
#include "tests/support/issmap_service.h"

namespace {

namespace pd = orvane::platform::dfe;
namespace nt = orvane::nettest;
namespace core = orvane::core;
using namespace orvane::dfe::nfse;
using orvane::dfe::TZAZiTipoAmbiente;
using orvane::testkit::ServicoISSMap;

// Serves as the INI section and as the default place of service and of incidence. It is not the
// city number seen in the ISSMap paths: that is 47 and comes from Params.
constexpr int kCidadeMap = 3170206;

struct AmbienteMap {
  std::filesystem::path pasta;
  std::unique_ptr<TZAZiNFSeX> comp;
  TZAZiNFSeX& c() { return *comp; }
};

// Builds the set-up for both families, with provedor choosing which one the city resolves to. The
// environment is production unless the caller says otherwise.
std::unique_ptr<AmbienteMap> ambienteMap(const std::string& nome, const std::string& provedor, const std::string& url,
                                         bool producao = true, const std::string& ns = "") {
  auto a = std::make_unique<AmbienteMap>();
  a->pasta = orvane::testdfe::scratchFolder(nome);
  {
    std::ofstream o(a->pasta / "cidades.ini", std::ios::binary);
    // Both environments get the same address, so any difference between the paths requested comes
    // from the provider. CodigoCidade:47 is the source of the 47 that ends the send and
    // cancellation paths.
    o << "[" << kCidadeMap << "]\r\nNome=Cidade Map\r\nUF=MG\r\nProvedor=" << provedor << "\r\nVersao=1.00\r\n"
      << "ProRecepcionar=" << url << "\r\nHomRecepcionar=" << url << "\r\nParams=CodigoCidade:47\r\n";
    if (!ns.empty()) o << "ProNameSpace=" << ns << "\r\n";
  }
  a->comp = std::make_unique<TZAZiNFSeX>();
  TConfiguracoesNFSe& cfg = a->comp->Configuracoes;
  cfg.Arquivos.IniServicos = a->pasta / "cidades.ini";
  cfg.Arquivos.PathSalvar = a->pasta / "salvar";
  cfg.Arquivos.PathNFSe = a->pasta / "nfse";
  // Saving is switched on throughout because two tests search the files under salvar for values
  // that must have been masked.
  cfg.Arquivos.Salvar = true;
  cfg.Geral.Salvar = cfg.WebServices.Salvar = true;
  for (const auto& p : {cfg.Arquivos.PathSalvar, cfg.Arquivos.PathNFSe}) std::filesystem::create_directories(p);
  cfg.WebServices.CertificadosConfiaveis = nt::pki().caCert;
  cfg.WebServices.TimeOut = 10000;
  cfg.WebServices.Ambiente = producao ? TZAZiTipoAmbiente::taProducao : TZAZiTipoAmbiente::taHomologacao;
  const auto& certs = orvane::testdfe::testCertificates();
  // A client certificate is configured although the services expect none. The checks that
  // certificado is false therefore show that the provider does not present it, not merely that
  // there was none to present.
  cfg.Certificados.ArquivoPFX = certs.issuerP12;
  cfg.Certificados.Senha = "ref.senha";
  // Senha holds a reference, not the password itself, and this callback resolves it. An unknown
  // reference gives an empty string. The password is copied into the lambda, so the callback does
  // not depend on certs.
  cfg.Segredos = [senha = certs.password](std::string_view ref) { return ref == "ref.senha" ? senha : std::string(); };
  TEmitenteConfNFSe& e = cfg.Geral.Emitente;
  e.CNPJ = "12345678000195";
  e.InscMun = "556677";
  e.WSChaveAcesso = "KEY-4711";
  e.WSChaveAutoriz = "autoriz&Chave-2024";
  e.WSUser = "smart.user";
  // The password differs by family: the Smart4 one is the input whose digest the tests below spell
  // out, so changing it means changing that digest in each place.
  e.WSSenha = provedor == "Smart4" ? "segredo" : "s3nh@";
  // The city is set last, since its provider is found through the INI file named above.
  cfg.Geral.SetCodigoMunicipio(kCidadeMap);
  return a;
}

// Fills a note accepted by both families, with batch 7 and the provider's own city as place of
// incidence. Tests that need several notes pass different RPS numbers, because Smart4 takes each
// number only once.
void preencherMap(TNFSe& n, const std::string& rps = "81") {
  n.Prestador.IdentificacaoPrestador.CpfCnpj = "12345678000195";
  n.Prestador.RazaoSocial = "Prestador Mapa";
  n.IdentificacaoRps.Numero = rps;
  n.NumeroLote = "7";
  n.DataEmissao = n.DataEmissaoRps = core::DateTime::fromCivil(2024, 3, 5, 9, 15, 0);
  n.Servico.ItemListaServico = "01.07";
  n.Servico.Discriminacao = "Consultoria";
  n.Servico.CodigoMunicipio = std::to_string(kCidadeMap);
  n.Servico.MunicipioIncidencia = kCidadeMap;
  n.Servico.CodigoCnae = "6201501";
  TValores& v = n.Servico.Valores;
  v.ValorServicos = v.BaseCalculo = v.ValorLiquidoNfse = 1500;
  // The rate is zero although the tax is 75. This is the input for the empty aliquota element and
  // its alert checked in the RPS test.
  v.Aliquota = 0;
  v.ValorIss = 75;
  n.Tomador.IdentificacaoTomador.CpfCnpj = "11222333000181";
  n.Tomador.RazaoSocial = "Tomador Ltda";
}

// Code and description are joined by a blank, so an error with no code starts with that blank.
// Some expected texts below do so and must keep it.
std::string errosMap(const TNFSeWebserviceResponse& r) {
  std::string s;
  for (std::size_t i = 0; i < r.Erros.Count(); ++i) s += r.Erros[i].Codigo + " " + r.Erros[i].Descricao + "\n";
  return s;
}

// Turns pairs of hex digits into bytes. An odd last digit is ignored, so "abc" gives the single
// byte ab, and an empty string gives an empty one. A pair that does not start with a hex digit
// makes stoi throw.
std::string hexDe(const std::string& h) {
  std::string r;
  for (std::size_t i = 0; i + 1 < h.size(); i += 2) r += static_cast<char>(std::stoi(h.substr(i, 2), nullptr, 16));
  return r;
}

TEST(NfseISSMap, FieldCipherIsAesEcbOverEveryBlock) {
  // FIPS-197, appendix C.1.
  const std::string chave = hexDe("000102030405060708090a0b0c0d0e0f");
  // One block of 16 bytes goes in and exactly one comes out: no padding block is added to a value
  // that already fills its block.
  EXPECT_EQ(pd::hexLower(CifrarBlocosISSMap(chave, hexDe("00112233445566778899aabbccddeeff"))),
            "69c4e0d86a7b0430d8cdb78070b4c55a");
  // The sizes cover a short value, an exact block and several blocks: 5 bytes take one block, 16
  // still one, and 40 take three, that is 48 bytes.
  const struct {
    std::size_t tamanho, blocos;
  } casos[] = {{5, 1}, {16, 1}, {40, 3}};
  for (const auto& k : casos) {
    const std::string valor(k.tamanho, 'x');
    const std::string c = CifrarBlocosISSMap(chave, valor);
    ASSERT_EQ(c.size(), 16 * k.blocos) << k.tamanho;
    std::string esperado = valor;
    // The fill is zero bytes, and deciphering does not remove it: a value of 40 bytes comes back
    // as 48, the last 8 of them zero. Whoever reads a field has to strip them.
    esperado.append(16 * k.blocos - k.tamanho, '\0');
    EXPECT_EQ(DecifrarBlocosISSMap(chave, c), esperado) << k.tamanho;
  }
  // A key is brought to the next of the three AES sizes: 3 bytes become 16, 17 become 24 and 25
  // become 32, while 40 are cut to 32.
  const std::pair<std::size_t, std::size_t> chaves[] = {{3, 16}, {16, 16}, {17, 24}, {25, 32}, {40, 32}};
  for (const auto& [n, m] : chaves) EXPECT_EQ(ChaveCifraISSMap(std::string(n, 'k')).size(), m) << n;
  // The added part is zero bytes at the end: a key of 20 bytes grows to 24, with four zeros after
  // the original text.
  EXPECT_EQ(ChaveCifraISSMap(std::string(20, 'k')).substr(20), std::string(4, '\0'));
  EXPECT_EQ(CifrarCampoISSMap("k", ""), "") << "an empty value is never the cipher of an empty block";
  // The same key and value always give the same text, as there is no random start value.
  EXPECT_EQ(CifrarCampoISSMap("k", "abc"), CifrarCampoISSMap("k", "abc"));
}

TEST(NfseISSMap, RpsEnciphersAllButTheKeyAndCodesReadFromTheTable) {
  auto a = ambienteMap("map-rps", "ISSMap", "https://127.0.0.1:1/issmap");
  ASSERT_NE(a->c().Provider(), nullptr) << "ISSMap not registered with the factory";
  EXPECT_EQ(a->c().Provider()->NomeClasse(), "TZAZiNFSeProviderISSMap");
  TNotaFiscal& n = a->c().NotasFiscais.New();
  preencherMap(n.NFSe());
  std::string xml, alertas;
  a->c().Provider()->GerarXml(n.NFSe(), xml, alertas);
  pd::XmlDocument d = pd::XmlDocument::parseUntrusted(xml);
  // This has to equal the WSChaveAutoriz set in ambienteMap, the key that enciphers the fields.
  // The access key in WSChaveAcesso is a different value and travels in the Key element.
  const std::string k = "autoriz&Chave-2024";
  EXPECT_EQ(d.root().child("aliquota").text(), "") << "a zero rate gives an empty element";
  EXPECT_NE(alertas.find("aliquota"), std::string::npos) << alertas;
  EXPECT_NE(alertas.find("Nenhum valor informado"), std::string::npos);
  // The deduction was never set, and zero is written as ",00" with no digit before the comma.
  // Amounts also go without a thousands separator, as 1500,00 shows.
  EXPECT_EQ(orvane::testkit::issmapservico::imsDecifrar(k, d.root().child("valorDeducoes").text()), ",00");
  EXPECT_EQ(orvane::testkit::issmapservico::imsDecifrar(k, d.root().child("valorNota").text()), "1500,00");
  EXPECT_EQ(orvane::testkit::issmapservico::imsDecifrar(k, d.root().child("dataHoraEmissao").text()),
            "2024-03-05T09:15:00");
  // Walks every child of the rps looking for known values in the clear. Only Key may hold one, and
  // the final count of exactly 1 also proves that Key itself was written unenciphered.
  int planos = 0;
  for (pd::XmlElement c = d.root().firstChild(); c; c = c.nextSibling()) {
    const std::string t = c.text();
    if (!t.empty() && (t == "normal" || t == "Consultoria" || t == "81" || t == "KEY-4711" || t == "12345678000195")) {
      ++planos;
      EXPECT_EQ(c.name(), "Key");
    }
  }
  EXPECT_EQ(planos, 1);
  EXPECT_EQ(TNFSeW_ISSMap::ValorISSMap(0.5, true), ",50");
  // With this argument a zero gives an empty string, as for the rate above, and not the ",00"
  // written for the deduction.
  EXPECT_EQ(TNFSeW_ISSMap::ValorISSMap(0, true), "");

  // Code 100 is success and adds no error, 206 takes its text from the table, and 211 is not in
  // the table and gets the general text. With no code at all the general text follows an empty
  // code, hence the leading blank in the last row.
  const std::pair<const char*, const char*> codigos[] = {{"<r><codigo>100</codigo></r>", ""},
                                                         {"<r><codigo>206</codigo></r>", "206 RPS Inválida (Não encontrou a RPS)"},
                                                         {"<r><codigo>211</codigo></r>", "211 Código de erro não catalogado"},
                                                         {"<r><mensagem>x</mensagem></r>", " Código de erro não catalogado"}};
  for (const auto& [texto, erro] : codigos) {
    pd::XmlDocument r = pd::XmlDocument::parseUntrusted(texto);
    TNFSeEmiteResponse e;
    TZAZiNFSeProviderISSMap::ProcessarMensagemErros(r.root(), e);
    EXPECT_EQ(errosMap(e), *erro ? std::string(erro) + "\n" : "") << texto;
  }
  // A code given twice tells neither success nor refusal: the answer is refused, so a
  // cancellation is never confirmed by the first of two codes.
  pd::XmlDocument duas = pd::XmlDocument::parseUntrusted("<r><codigo>100</codigo><codigo>206</codigo></r>");
  TNFSeEmiteResponse e;
  EXPECT_ANY_THROW(TZAZiNFSeProviderISSMap::ProcessarMensagemErros(duas.root(), e));
}

TEST(NfseISSMap, SendQueriesAndCancellationAgainstTheCity) {
  ServicoISSMap s;
  // Test environment first with RPS 80, then production with RPS 81. The query and the
  // cancellation further down rely on 81 having been accepted here, although they use a new
  // component.
  for (bool producao : {false, true}) {
    auto a = ambienteMap(producao ? "map-pro" : "map-hom", "ISSMap", s.urlISSMap(), producao);
    TZAZiNFSeX& c = a->c();
    preencherMap(c.NotasFiscais.New().NFSe(), producao ? "81" : "80");
    c.Emitir("");
    ASSERT_TRUE(c.WebService.Emite.Sucesso) << errosMap(c.WebService.Emite);
    const auto p = s.pedidos().back();
    // The environment changes the middle of the path, novo or teste, not the host or the city
    // number.
    EXPECT_EQ(p.target, producao ? "/issmap/novo/enviar/47" : "/issmap/teste/enviar/47");
    EXPECT_EQ(p.decifrados.at("nomeRazaoPrestador"), "Prestador Mapa");
    EXPECT_EQ(p.decifrados.at("status"), "normal");
    EXPECT_FALSE(p.certificado);
    EXPECT_EQ(p.body.find("<soap"), std::string::npos) << "no SOAP envelope";
  }
  auto a = ambienteMap("map-servicos", "ISSMap", s.urlISSMap());
  TZAZiNFSeX& c = a->c();
  // ISSMap takes one RPS per request. Two notes are refused with X003 before anything is sent,
  // which the unchanged count of requests confirms.
  preencherMap(c.NotasFiscais.New().NFSe());
  preencherMap(c.NotasFiscais.New().NFSe(), "82");
  const std::size_t antes = s.pedidos().size();
  c.Emitir("");
  EXPECT_NE(errosMap(c.WebService.Emite).find("X003 Conjunto de DPS transmitidos (máximo de 1 DPS)"), std::string::npos)
      << errosMap(c.WebService.Emite);
  EXPECT_EQ(s.pedidos().size(), antes);

  // This is the component's own response object, which also carries the query's input. It is
  // cleared first, then filled by hand, because the provider is called directly.
  TNFSeConsultaNFSeporRpsResponse& q = c.WebService.ConsultaNFSeporRps;
  q.Clear();
  q.NumeroRps = "81";
  c.Provider()->ConsultaNFSeporRps();
  EXPECT_NE(errosMap(q).find("X127"), std::string::npos);
  EXPECT_EQ(s.pedidos().size(), antes);
  // Only the missing customer document is added; RPS 81 is still in q from the first attempt. The
  // refusal just before must not linger, since this call has to report success.
  q.CNPJCPFTomador = "11222333000181";
  c.Provider()->ConsultaNFSeporRps();
  EXPECT_TRUE(q.Sucesso) << errosMap(q);
  // The path carries, in order, the city number from Params, the provider's CNPJ, the customer's
  // CNPJ and the RPS number.
  EXPECT_EQ(s.pedidos().back().target, "/issmap/consulta/47/12345678000195/11222333000181/81");
  q.NumeroRps = "99";
  c.Provider()->ConsultaNFSeporRps();
  // The whole list is compared, so an X127 left from the first attempt would also fail here. The
  // text is the table's entry for code 206.
  EXPECT_EQ(errosMap(q), "206 RPS Inválida (Não encontrou a RPS)\n");

  // The same data is used twice: first without a reason, which gives X110, then with one. Sending
  // it again is possible because the first attempt was refused.
  TInfCancelamento inf;
  inf.NumeroRps = 81;
  inf.CNPJCPFTomador = "11222333000181";
  c.CancelarNFSe(inf);
  EXPECT_NE(errosMap(c.WebService.CancelaNFSe).find("X110"), std::string::npos);
  inf.MotCancelamento = "Valor errado na nota";
  c.CancelarNFSe(inf);
  ASSERT_TRUE(c.WebService.CancelaNFSe.Sucesso) << errosMap(c.WebService.CancelaNFSe);
  EXPECT_EQ(c.WebService.CancelaNFSe.RetCancelamento.Situacao, "Cancelado");
  const auto canc = s.pedidos().back();
  EXPECT_EQ(canc.target, "/issmap/cancela/47");
  EXPECT_EQ(canc.decifrados.at("motivoCancelamento"), "Valor errado na nota");
  EXPECT_EQ(canc.decifrados.at("num_RPS"), "81");
  // This looks for the ISSMap password set in ambienteMap; that literal and this one have to stay
  // equal or the check proves nothing.
  EXPECT_EQ(canc.body.find("s3nh@"), std::string::npos) << "the password goes enciphered";

  // All the files kept are joined into one text, so a single search covers requests and answers
  // alike. The access key travels in the clear but must not be found here.
  std::string salvos;
  for (const auto& f : std::filesystem::recursive_directory_iterator(a->pasta / "salvar")) {
    std::ifstream in(f.path(), std::ios::binary);
    std::stringstream t;
    t << in.rdbuf();
    salvos += t.str();
  }
  EXPECT_EQ(salvos.find("KEY-4711"), std::string::npos) << "the Key masked";
}

TEST(NfseSmart4, NotaWriterAndReader) {
  auto a = ambienteMap("smart4-doc", "Smart4", "https://127.0.0.1:1/smart4/ws");
  ASSERT_NE(a->c().Provider(), nullptr) << "Smart4 not registered with the factory";
  EXPECT_EQ(a->c().Provider()->NomeClasse(), "TZAZiNFSeProviderSmart4");
  // An 11-digit document gives NATUREZA F and a 14-digit one J. The second row has blanks around
  // the CPF: it is still recognised as F, yet the document is written with its blanks.
  const struct {
    const char* documento;
    const char* natureza;
    int incidencia;  // 0: the provider's own city
  } casos[] = {{"11144477735", "F", 0}, {" 11144477735 ", "F", 3550308}, {"11222333000181", "J", 0}};
  for (const auto& k : casos) {
    a->c().NotasFiscais.Clear();
    TNotaFiscal& n = a->c().NotasFiscais.New();
    preencherMap(n.NFSe());
    n.NFSe().Tomador.IdentificacaoTomador.CpfCnpj = k.documento;
    // A place of incidence outside the city turns LOCAL from D to F and brings in the state and
    // the municipality; with 0 the note keeps the city set by preencherMap.
    if (k.incidencia) {
      n.NFSe().Servico.MunicipioIncidencia = k.incidencia;
      n.NFSe().Servico.UFPrestacao = "SP";
    }
    // Eleven items are one more than the ten announced in the alert. All eleven are still written,
    // and the alert must come once for the note, not once per item.
    for (int i = 0; i < 11; ++i) {
      auto& it = n.NFSe().Servico.ItemServico.New();
      it.Descricao = "Item " + std::to_string(i);
      it.ValorUnitario = 10;
      it.Quantidade = 1;
    }
    std::string xml, alertas;
    a->c().Provider()->GerarXml(n.NFSe(), xml, alertas);
    pd::XmlDocument d = pd::XmlDocument::parseUntrusted(xml);
    pd::XmlElement r = d.root();
    EXPECT_EQ(r.child("LOCAL").text(), k.incidencia ? "F" : "D");
    EXPECT_EQ(r.child("UFFORA").text(), k.incidencia ? "SP" : "");
    // MUNICIPIOFORA must be missing altogether for a service inside the city, not just empty;
    // reading its text could not tell the two apart.
    EXPECT_EQ(static_cast<bool>(r.child("MUNICIPIOFORA")), k.incidencia != 0);
    if (k.incidencia) {
      EXPECT_EQ(r.child("MUNICIPIOFORA").text(), "3550308");
    }
    EXPECT_EQ(r.child("DATAEMISSAO").text(), "05/03/2024");
    EXPECT_EQ(r.child("HORAEMISSAO").text(), "09:15:00");
    EXPECT_EQ(r.child("TOMADOR").child("NATUREZA").text(), k.natureza) << k.documento;
    EXPECT_EQ(r.child("TOMADOR").child("CPFCNPJ").text(), k.documento) << "the document as stored";
    int servicos = 0;
    for (pd::XmlElement e = r.child("SERVICOS").firstChild(); e; e = e.nextSibling()) ++servicos;
    EXPECT_EQ(servicos, 11);
    std::size_t vezes = 0;
    // Counts how often the alert occurs. The search moves one character past each hit, since it
    // would otherwise find the same one for ever.
    for (std::size_t p = 0; (p = alertas.find("Máximo 10", p)) != std::string::npos; ++p) ++vezes;
    EXPECT_EQ(vezes, 1u) << alertas;
  }
  // The answer's NOTA: the withheld amount lowers the net; the day-first date.
  const std::string nota =
      "<NOTA><COD>9</COD><DATA>01/02/2024</DATA><HORA></HORA><VALORTOTALSERVICOS>100.00</VALORTOTALSERVICOS>"
      "<RETENCAO>10.00</RETENCAO><DATACANCEL>02/02/2024</DATACANCEL><HORACANCEL></HORACANCEL></NOTA>";
  TNFSe lido;
  TtpXML tipo;
  std::string tratado;
  ASSERT_TRUE(a->c().Provider()->LerXML(nota, lido, tipo, tratado));
  EXPECT_EQ(tipo, TtpXML::txmlNFSe);
  EXPECT_DOUBLE_EQ(lido.Servico.Valores.ValorIssRetido, 10);
  // The single RETENCAO of 10.00 fills both withholding fields but is taken off once: 100.00 less
  // 10.00 is 90.00.
  EXPECT_DOUBLE_EQ(lido.Servico.Valores.valorOutrasRetencoes, 10);
  EXPECT_DOUBLE_EQ(lido.Servico.Valores.ValorLiquidoNfse, 90);
  EXPECT_EQ(lido.DataEmissao, core::DateTime::fromCivil(2024, 2, 1));
  EXPECT_EQ(lido.NfseCancelamento.DataHora, core::DateTime::fromCivil(2024, 2, 2)) << "Smart4 takes the date alone";
  EXPECT_EQ(lido.SituacaoNfse, TStatusNFSe::snCancelado);
  // The sums are worked in money: PIS 0,10 and COFINS 0,20 are 0,30 withheld, so are ICMS
  // 0,10 and IOF 0,20 of other withholdings, and 0,60 less 0,10 deducted and 0,20 of ISS
  // withheld is 0,30.
  TNFSe centavos;
  ASSERT_TRUE(a->c().Provider()->LerXML(
      "<NOTA><COD>10</COD><VALORTOTALSERVICOS>0.60</VALORTOTALSERVICOS><DEDUCAO>0.10</DEDUCAO><RETENCAO>0.20</RETENCAO>"
      "<PIS>0.10</PIS><COFINS>0.20</COFINS><ICMS>0.10</ICMS><IOF>0.20</IOF></NOTA>",
      centavos, tipo, tratado));
  // In plain doubles 0.1 plus 0.2 is 0.30000000000000004, and EXPECT_EQ allows no difference, so
  // these sums must be rounded or worked in decimal.
  EXPECT_EQ(centavos.Servico.Valores.RetencoesFederais, 0.3);
  EXPECT_EQ(centavos.Servico.Valores.OutrasRetencoes, 0.3);
  // PIS, COFINS, ICMS and IOF do not enter the net. Taking off their 0.60 as well would bring it
  // to -0.30.
  EXPECT_EQ(centavos.Servico.Valores.ValorLiquidoNfse, 0.3);
  // An item's total too: 3 at 0,10 is 0,30, in the answer's NOTA and in a stored RPS.
  for (const std::string& xml :
       {std::string("<NOTA><COD>11</COD><SERVICOS><SERVICO><QUANTIDADE>3</QUANTIDADE><VALOR>0.10</VALOR></SERVICO>"
                    "</SERVICOS></NOTA>"),
        std::string("<rps><SEQUENCIA>5</SEQUENCIA><SERVICOS><SERVICO><QUANTIDADE>3</QUANTIDADE><VALORUNIT>0.10"
                    "</VALORUNIT></SERVICO></SERVICOS></rps>")}) {
    TNFSe item;
    ASSERT_TRUE(a->c().Provider()->LerXML(xml, item, tipo, tratado)) << xml;
    ASSERT_EQ(item.Servico.ItemServico.Count(), 1u) << xml;
    // Neither text gives a total, so the reader multiplies quantity by unit price. The price is in
    // VALOR in the answer and in VALORUNIT in the stored RPS, and both must lead to the same
    // result.
    EXPECT_EQ(item.Servico.ItemServico[0].ValorTotal, 0.3) << xml;
  }
  EXPECT_EQ(SenhaSmart4("segredo"), "40847951488f9395f242f30ed27cdc47");
  // ISSMap joins the cancellation date only with a time.
  auto m = ambienteMap("smart4-doc-map", "ISSMap", "https://127.0.0.1:1/issmap");
  TNFSe lidoMap;
  ASSERT_TRUE(m->c().Provider()->LerXML(nota, lidoMap, tipo, tratado));
  // The rule concerns the cancellation only: HORA is empty too, and the issue date is read all the
  // same.
  EXPECT_EQ(lidoMap.DataEmissao, core::DateTime::fromCivil(2024, 2, 1));
  EXPECT_EQ(lidoMap.NfseCancelamento.DataHora, core::DateTime());
}

// A service list longer than a note holds refuses the text, naming the group,
// before any item is taken: in an answer's NOTA and in a stored RPS, of both families.
TEST(NfseSmart4, AServiceListPastWhatANoteHoldsIsRefused) {
  // The items hold nothing but a description, so the number of them is the only thing wrong with
  // the text.
  std::string itens;
  for (int i = 0; i < 991; ++i) itens += "<SERVICO><DESCRICAO>x</DESCRICAO></SERVICO>";
  const std::string lista = "<SERVICOS>" + itens + "</SERVICOS>";
  for (const char* provedor : {"Smart4", "ISSMap"})
    for (const std::string& xml : {"<NOTA><COD>9</COD>" + lista + "</NOTA>", "<rps><SEQUENCIA>4</SEQUENCIA>" + lista + "</rps>"}) {
      // The first five characters are "<NOTA" or "<rps>", enough to tell in a failure which of the
      // four combinations was running.
      SCOPED_TRACE(std::string(provedor) + " " + xml.substr(0, 5));
      auto a = ambienteMap(std::string("smart4-itens-") + provedor, provedor, "https://127.0.0.1:1/smart4/ws");
      TNFSe lido;
      TtpXML tipo;
      std::string tratado;
      try {
        a->c().Provider()->LerXML(xml, lido, tipo, tratado);
        ADD_FAILURE() << "991 items read";
      } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("O grupo SERVICO de SERVICOS se repete 991 vezes"), std::string::npos)
            << e.what();
      }
      // The note was new before the reading, so a count of zero shows that the limit is checked
      // before the first item is added.
      EXPECT_EQ(lido.Servico.ItemServico.Count(), 0u);
    }
}

// Opens the constructor and two answer handlers to the tests, which can then feed in answers the
// local service would not give.
struct Smart4Exposto : TZAZiNFSeProviderSmart4 {
  using TZAZiNFSeProviderSmart4::TZAZiNFSeProviderSmart4;
  using TZAZiNFSeProviderSmart4::TratarRetornoConsultaLoteRps;
  using TZAZiNFSeProviderSmart4::TratarRetornoEmitir;
};

// An emission answer whose Mensagem carries no protocol is no receipt of the batch.
TEST(NfseSmart4, AnEmptyMensagemIsNoReceipt) {
  auto a = ambienteMap("smart4-vazia", "Smart4", "https://127.0.0.1:1/smart4/ws");
  Smart4Exposto p(a->c());
  // A Mensagem of blanks and one that is closed at once count the same: both must be reported as
  // X202 and neither taken as a protocol.
  for (const char* resposta : {"<Mensagem> </Mensagem>", "<Mensagem/>"}) {
    TNFSeEmiteResponse r;
    r.ArquivoRetorno = resposta;
    p.TratarRetornoEmitir(r);
    EXPECT_NE(errosMap(r).find("X202"), std::string::npos) << resposta;
  }
}

// A returned NFS-e that cannot be read refuses the whole answer, naming its element,
// before any note takes the NFS-e read before it.
TEST(NfseSmart4, ADamagedNoteRefusesTheWholeAnswer) {
  auto a = ambienteMap("smart4-danificada", "Smart4", "https://127.0.0.1:1/smart4/ws");
  Smart4Exposto p(a->c());
  TNFSeConsultaLoteRpsResponse r;
  // The first NOTA is sound and the second is dated 31 February. Were the notes stored one by one
  // as they are read, number 9 would be in the list by the time number 10 fails.
  r.ArquivoRetorno = "<Mensagem><NFSE><NOTA><COD>9</COD><DATA>01/02/2024</DATA></NOTA>"
                     "<NOTA><COD>10</COD><DATA>31/02/2024</DATA></NOTA></NFSE></Mensagem>";
  // No exception is expected here: this handler reports the unreadable note as X999 in the
  // response.
  p.TratarRetornoConsultaLoteRps(r);
  EXPECT_NE(errosMap(r).find("X999"), std::string::npos) << errosMap(r);
  EXPECT_NE(errosMap(r).find("DATA"), std::string::npos) << errosMap(r);
  EXPECT_EQ(a->c().NotasFiscais.Count(), 0u);
}

// One batch is followed through its life: sent, queried, one note cancelled, and queried again.
// Each step needs the state the one before left in the service, so they cannot be reordered.
TEST(NfseSmart4, BatchQueryAndCancellationAgainstTheCity) {
  ServicoISSMap s;
  auto a = ambienteMap("smart4-servicos", "Smart4", s.urlSmart4());
  TZAZiNFSeX& c = a->c();
  preencherMap(c.NotasFiscais.New().NFSe(), "81");
  preencherMap(c.NotasFiscais.New().NFSe(), "82");
  c.NotasFiscais[1].NFSe().Servico.Discriminacao = "Peças & serviços";
  c.Emitir("7");
  const TNFSeEmiteResponse& e = c.WebService.Emite;
  ASSERT_TRUE(e.Sucesso) << errosMap(e);
  // The batch goes as the text of one element: its own "&amp;" is escaped again
  // (the writer drops the accents).
  EXPECT_NE(s.pedidos().back().body.find("Pecas &amp;amp; servicos"), std::string::npos) << s.pedidos().back().body;
  // The whole sentence returned by the service is kept as the protocol, not the number inside it.
  EXPECT_EQ(e.Protocolo, "Lote 7 recebido. Protocolo 97");
  EXPECT_EQ(s.competencia(), "03/2024");
  const auto envio = s.pedidos().back();
  EXPECT_NE(envio.body.find("<nfse:Senha>40847951488f9395f242f30ed27cdc47</nfse:Senha>"), std::string::npos);
  EXPECT_NE(envio.body.find("<nfse:Operacao>1</nfse:Operacao>"), std::string::npos);
  EXPECT_FALSE(envio.certificado);

  // The list is emptied so that the two notes found after the query can only have come from the
  // answer.
  c.NotasFiscais.Clear();
  c.ConsultarLoteRps("", "7");
  // A reference to the component's response, so the later queries refill what q shows; it does not
  // need to be taken again.
  const TNFSeConsultaLoteRpsResponse& q = c.WebService.ConsultaLoteRps;
  ASSERT_TRUE(q.Sucesso) << errosMap(q);
  ASSERT_EQ(c.NotasFiscais.Count(), 2u) << "two NOTA, two NFS-e";
  EXPECT_EQ(c.NotasFiscais[1].NFSe().Numero, "302");
  // The service holds the period as 03/2024, with no day, and the note read back has the first of
  // that month.
  EXPECT_EQ(c.NotasFiscais[1].NFSe().Competencia, core::DateTime::fromCivil(2024, 3, 1));

  TInfCancelamento inf;
  // The RPS number and the batch together name the note: this is the second one, so position 1 is
  // checked after the next query.
  inf.NumeroRps = 82;
  inf.NumeroLote = "7";
  c.CancelarNFSe(inf);
  ASSERT_TRUE(c.WebService.CancelaNFSe.Sucesso) << errosMap(c.WebService.CancelaNFSe);
  EXPECT_EQ(c.WebService.CancelaNFSe.RetCancelamento.Situacao, "Cancelado");
  // The list is not cleared this time, so the answer has to update the two notes already there.
  c.ConsultarLoteRps("", "7");
  ASSERT_TRUE(q.Sucesso) << errosMap(q);
  EXPECT_EQ(c.NotasFiscais[1].NFSe().SituacaoNfse, TStatusNFSe::snCancelado) << "found again by its number";
  // For an unknown batch two errors are expected: the service's own message and X203, raised
  // because no note came back.
  c.ConsultarLoteRps("", "8");
  EXPECT_NE(errosMap(q).find("L803 - Lote 8 não encontrado"), std::string::npos) << errosMap(q);
  EXPECT_NE(errosMap(q).find("X203"), std::string::npos);

  c.Configuracoes.Geral.Emitente.WSSenha = "outra";
  c.NotasFiscais.Clear();
  preencherMap(c.NotasFiscais.New().NFSe(), "83");
  c.Emitir("9");
  // The service's refusal carries no code, so the line starts with the blank that errosMap puts
  // after it.
  EXPECT_EQ(errosMap(c.WebService.Emite), " Usuário ou senha inválidos\n");

  std::string salvos;
  for (const auto& f : std::filesystem::recursive_directory_iterator(a->pasta / "salvar")) {
    std::ifstream in(f.path(), std::ios::binary);
    std::stringstream t;
    t << in.rdbuf();
    salvos += t.str();
  }
  // This check gives the next one its weight: the password element was saved, so the missing
  // digest means it was masked and not that the request was never kept.
  EXPECT_NE(salvos.find("nfse:Senha"), std::string::npos);
  EXPECT_EQ(salvos.find("40847951488f9395f242f30ed27cdc47"), std::string::npos) << "the digest masked";
}

// Smart4 takes an RPS and a batch number once: sent again, each is an inconsistency of
// the answer.
TEST(NfseSmart4, TheSameRpsInAnotherBatchIsRefused) {
  ServicoISSMap s;
  auto a = ambienteMap("smart4-repetido", "Smart4", s.urlSmart4());
  TZAZiNFSeX& c = a->c();
  preencherMap(c.NotasFiscais.New().NFSe(), "91");
  c.Emitir("7");
  ASSERT_TRUE(c.WebService.Emite.Sucesso) << errosMap(c.WebService.Emite);
  c.NotasFiscais.Clear();
  preencherMap(c.NotasFiscais.New().NFSe(), "91");
  // The note and the call both move to batch 8, leaving the repeated RPS 91 as the only thing to
  // object to.
  c.NotasFiscais[0].NFSe().NumeroLote = "8";
  c.Emitir("8");
  EXPECT_NE(errosMap(c.WebService.Emite).find("L801 - RPS 91 já enviado"), std::string::npos)
      << errosMap(c.WebService.Emite);
  // The same batch again is refused as a batch.
  c.NotasFiscais.Clear();
  // The reverse case: RPS 92 has not been used, but batch 7 has, so the objection is to the batch
  // number.
  preencherMap(c.NotasFiscais.New().NFSe(), "92");
  c.Emitir("7");
  EXPECT_NE(errosMap(c.WebService.Emite).find("L802 - O número do lote 7 já foi utilizado"), std::string::npos)
      << errosMap(c.WebService.Emite);
}

// Smart4's answers to forged batches: a note without its RPS number, a body that is no XML.
TEST(NfseSmart4, ForgedBatchesGetTheCitysAnswers) {
  ServicoISSMap s;
  auto a = ambienteMap("smart4-forjadas", "Smart4", s.urlSmart4());
  TZAZiNFSeX& c = a->c();
  preencherMap(c.NotasFiscais.New().NFSe(), "95");
  c.Emitir("7");
  ASSERT_TRUE(c.WebService.Emite.Sucesso) << errosMap(c.WebService.Emite);
  // An accepted request is copied as the model for the forged ones, which differ from it only in
  // the part under test.
  const nt::ReceivedRequest envio = s.requisicoes().back();
  namespace mk = orvane::testkit::municipal;
  std::vector<mk::Forjado> casos = mk::ilegiveis();
  // The batch's message travels escaped inside "nfse:Webxml".
  casos.push_back({"nota sem RPS", mk::trocar(mk::trocar(envio.body, "&lt;RPS&gt;95&lt;/RPS&gt;", "&lt;RPS&gt;&lt;/RPS&gt;"),
                                              "&lt;LOTE&gt;7&lt;/LOTE&gt;", "&lt;LOTE&gt;17&lt;/LOTE&gt;"),
                   200, "L807 - "});
  mk::conferirForjados(s.host(), envio, casos);
}

}  // namespace
