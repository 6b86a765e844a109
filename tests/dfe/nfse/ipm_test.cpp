// The IPM own layout: its RPS document written and read back, its message rules, and the
// provider against a local IPM service over HTTPS that checks the credentials, the query
// text, the method and the document it receives, and answers in the service's forms.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include "core/text.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/provider/fabrica.h"
#include "dfe/nfse/providers/ipm/ler_xml.h"
#include "dfe/nfse/providers/ipm/provider.h"
#include "platform/dfe/xml.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/platform/net/local_server.h"
#include "tests/support/ipm_service.h"

namespace {

namespace pd = orvane::platform::dfe;
namespace nt = orvane::nettest;
namespace core = orvane::core;
using namespace orvane::dfe::nfse;
using orvane::dfe::TZAZiTipoAmbiente;
using orvane::testkit::ServicoIPM;

// Caxias do Sul: IBGE 4305871, TOM 6055 in the municipality table.
constexpr int kCidade = 4305871;
// Authorisation key set on the emitter. The version 1.00 tests whose requests must be accepted
// expect this text as the whole authorisation value, while the 1.01 ones expect the Basic value
// that basicEsperado() computes.
const char* const kChave = "chave-autorizacao-1";




// ---------------- the component of an IPM city ----------------

struct Ambiente {
  std::filesystem::path pasta;
  std::unique_ptr<TZAZiNFSeX> comp;
  // Dereferences without a check, which holds because ambienteIPM fills comp before handing the
  // object out. The tests keep the returned reference for their whole body, so the Ambiente must
  // stay alive as long as that reference is used.
  TZAZiNFSeX& c() { return *comp; }
};

// Writes a city table and a service table into a scratch folder and configures a component from
// them. The homologation and production addresses both get the same url, so amb changes what the
// document says but not where it is sent. The result is held by pointer, so references taken
// through c() stay valid when the owner is moved. outrasCidades is appended as it comes and must
// therefore hold complete sections.
std::unique_ptr<Ambiente> ambienteIPM(const std::string& nome, const std::string& url, const std::string& versao,
                                      const std::string& params = {},
                                      TZAZiTipoAmbiente amb = TZAZiTipoAmbiente::taHomologacao,
                                      const std::string& outrasCidades = {}) {
  auto a = std::make_unique<Ambiente>();
  a->pasta = orvane::testdfe::scratchFolder(nome);
  {
    // The inner block closes the stream, and so flushes the file, before the component is pointed
    // at it. Binary mode keeps the CRLF pairs exactly as written on every platform.
    std::ofstream o(a->pasta / "cidades.ini", std::ios::binary);
    o << "[IPM]\r\nVersao=" << versao << "\r\nHomRecepcionar=" << url << "\r\nProRecepcionar=" << url << "\r\n"
      << "[" << kCidade << "]\r\nNome=Caxias do Sul\r\nUF=RS\r\nProvedor=IPM\r\nVersao=" << versao << "\r\n";
    // Params belongs to the city section opened just above, so it has to be written before
    // outrasCidades, whose first header would otherwise capture the line.
    if (!params.empty()) o << "Params=" << params << "\r\n";
    o << outrasCidades;
  }
  {
    // One service is enough, since the item that preencher makes uses code 1.01, which the reader
    // gives back as "0101".
    std::ofstream o(a->pasta / "TabServicos.ini", std::ios::binary);
    o << "[0101]\r\nDescricao=Analise e desenvolvimento de sistemas\r\n";
  }
  a->comp = std::make_unique<TZAZiNFSeX>();
  TConfiguracoesNFSe& cfg = a->comp->Configuracoes;
  cfg.Arquivos.IniServicos = a->pasta / "cidades.ini";
  cfg.Arquivos.SetIniTabServicos(a->pasta / "TabServicos.ini");
  cfg.Arquivos.PathSalvar = a->pasta / "salvar";
  cfg.Arquivos.PathNFSe = a->pasta / "nfse";
  cfg.Arquivos.Salvar = true;
  for (const auto& p : {cfg.Arquivos.PathSalvar, cfg.Arquivos.PathNFSe}) std::filesystem::create_directories(p);
  // The local HTTPS service presents a certificate of the test authority, so that authority has to
  // be trusted here for the handshake to succeed.
  cfg.WebServices.CertificadosConfiaveis = nt::pki().caCert;
  cfg.WebServices.TimeOut = 10000;
  cfg.WebServices.UF = "RS";
  cfg.WebServices.Ambiente = amb;
  const auto& certs = orvane::testdfe::testCertificates();
  cfg.Certificados.ArquivoPFX = certs.issuerP12;
  cfg.Certificados.Senha = "ref.senha";
  // The configuration holds only the reference name of the certificate password, and this callback
  // turns it into the real one. The password is captured by value, so the callback stays usable
  // after this function returns. Another reference resolves to an empty string.
  cfg.Segredos = [senha = certs.password](std::string_view ref) { return ref == "ref.senha" ? senha : std::string(); };
  cfg.Geral.Emitente.CNPJ = "11222333000181";
  cfg.Geral.Emitente.WSUser = "usuario";
  // The last letter is two bytes in UTF-8 but one byte, 0xE7, in Windows-1252. That difference
  // lets the Basic check tell whether the password was converted before it was encoded.
  cfg.Geral.Emitente.WSSenha = "senha\xc3\xa7";  // "senhaç"
  cfg.Geral.Emitente.WSChaveAutoriz = kChave;
  // The city is chosen last, with the table paths, the environment and the credentials already in
  // place. New settings belong above this line. A test may call it again later to move the same
  // component to another city.
  cfg.Geral.SetCodigoMunicipio(kCidade);
  return a;
}

// Fills the note most tests start from: RPS numero, series 1, a CPF taker in the company's own
// city and one item. Documents and postal code carry their punctuation on purpose, because the
// writer must reduce them to digits, as from 95020-000 to 95020000. Quantity 1 at 1234.5 makes the
// item total, the taxable value and the service value agree, so the expected texts can use 1234,50
// for all of them.
void preencher(TNFSe& n, const std::string& numero) {
  n.IdentificacaoRps.Numero = numero;
  n.IdentificacaoRps.Serie = "1";
  // The one-digit month, minutes and seconds show the zero padding: the document must say
  // 15/03/2024 and 10:05:07.
  n.DataEmissaoRps = n.DataEmissao = core::DateTime::fromCivil(2024, 3, 15, 10, 5, 7);
  n.Competencia = core::DateTime::fromCivil(2024, 3, 15);
  n.Prestador.IdentificacaoPrestador.CpfCnpj = "11.222.333/0001-81";
  n.Prestador.Endereco.CodigoMunicipio = std::to_string(kCidade);
  n.Tomador.IdentificacaoTomador.CpfCnpj = "111.444.777-35";
  n.Tomador.IdentificacaoTomador.Tipo = TTipoPessoa::tpPF;
  n.Tomador.RazaoSocial = "Tomador da Silva";
  n.Tomador.Endereco.Endereco = "Rua Sinimbu";
  n.Tomador.Endereco.Numero = "100";
  n.Tomador.Endereco.Bairro = "Centro";
  n.Tomador.Endereco.CodigoMunicipio = std::to_string(kCidade);
  n.Tomador.Endereco.CEP = "95020-000";
  n.Servico.Discriminacao = "Desenvolvimento";
  n.Servico.Valores.ValorServicos = 1234.5;
  n.Servico.Valores.Aliquota = 2.5;
  TItemServicoCollectionItem& i = n.Servico.ItemServico.New();
  i.ItemListaServico = "1.01";
  // Shorter than a full code on purpose: the writer puts it out as 620, and the reader widens a
  // code of the service's answer to nine digits, 000000620.
  i.CodigoCnae = "620";
  // The semicolon stands for a line break in the layout's text, so after a write and a read this
  // description comes back as "Sistema", CR LF, " modulo fiscal".
  i.Descricao = "Sistema; modulo fiscal";
  i.Quantidade = 1;
  i.ValorUnitario = 1234.5;
  i.ValorTotal = 1234.5;
  i.ValorTributavel = 1234.5;
  i.CodMunPrestacao = std::to_string(kCidade);
  // With situation 0 the writer leaves valor_issrf out altogether. The cancelled note test uses
  // situation 3, where the element appears even at 0,00.
  i.SituacaoTributaria = 0;
}

// Gives the document written for the base note once ajuste has changed it. The adjustment runs
// after preencher, so it overrides the defaults, and it may be empty. The provider is used
// unchecked, so the city's version must be one that has a provider.
std::string escrever(Ambiente& a, const std::function<void(TNFSe&)>& ajuste = {}, std::string* alertas = nullptr) {
  TNotaFiscal& n = a.c().NotasFiscais.New();
  preencher(n.NFSe(), "123");
  if (ajuste) ajuste(n.NFSe());
  std::string xml, al;
  a.c().Provider()->GerarXml(n.NFSe(), xml, al);
  if (alertas) *alertas = al;
  // The note is dropped so that the next call starts from an empty list. The reference n is dead
  // from here on, but xml and al are strings of this function and survive.
  a.c().NotasFiscais.Clear();
  return xml;
}

// Joins code and description, one error a line, for failure messages. Some tests also search this
// text, so both parts must stay in it. A response without errors gives an empty string.
std::string erros(const TNFSeWebserviceResponse& r) {
  std::string s;
  for (std::size_t i = 0; i < r.Erros.Count(); ++i) s += r.Erros[i].Codigo + " " + r.Erros[i].Descricao + "\n";
  return s;
}

// ---------------- the factory ----------------

TEST(NfseIPM, CityReachesTheVariantOfItsVersion) {
  // An empty classe marks a version for which the factory must give no provider, as for 1.02.
  struct Caso {
    const char* versao;
    const char* classe;
  } casos[] = {{"1.00", "TZAZiNFSeProviderIPM"}, {"1.01", "TZAZiNFSeProviderIPM101"}, {"1.02", ""}};
  for (const Caso& c : casos) {
    auto a = ambienteIPM(std::string("ipm-fabrica-") + c.versao, "https://127.0.0.1:1/ipm", c.versao);
    IZAZiNFSeXProvider* p = a->c().Provider();
    if (!*c.classe) {
      EXPECT_EQ(p, nullptr) << c.versao;
      // The loop moves on here because there is no provider to ask for its class name.
      continue;
    }
    ASSERT_NE(p, nullptr) << c.versao;
    EXPECT_EQ(p->NomeClasse(), c.classe);
  }
}

// ---------------- the writer ----------------

TEST(NfseIPMEscrita, HeadOfTheDocumentByEnvironmentVersionAndParams) {
  // The expected beginnings show how the head is put together. RPS 123 of series 1 gives the
  // identifier nfseh_123.1 in homologation and nfse_123.1 in production, and nfse_teste appears in
  // homologation only. NaoGerarGrupoRps removes the identifier along with the rps group. Version
  // 1.01 adds an Id attribute holding the RPS number.
  struct Caso {
    const char* versao;
    TZAZiTipoAmbiente amb;
    const char* params;
    const char* inicio;  // what the document starts with
    bool rps;
  } casos[] = {
      {"1.00", TZAZiTipoAmbiente::taHomologacao, "", "<nfse><identificador>nfseh_123.1</identificador><nfse_teste>1</nfse_teste><rps>", true},
      {"1.00", TZAZiTipoAmbiente::taProducao, "", "<nfse><identificador>nfse_123.1</identificador><rps>", true},
      {"1.00", TZAZiTipoAmbiente::taHomologacao, "NaoGerarGrupoRps:", "<nfse><nfse_teste>1</nfse_teste><nf>", false},
      {"1.01", TZAZiTipoAmbiente::taProducao, "", "<nfse Id=\"123\"><identificador>nfse_123.1</identificador><rps>", true},
  };
  int i = 0;
  // The counter i gives each case a scratch folder of its own, so one case's city table does not
  // replace another's.
  for (const Caso& c : casos) {
    auto a = ambienteIPM("ipm-cabeca-" + std::to_string(i++), "https://127.0.0.1:1/ipm", c.versao, c.params, c.amb);
    ASSERT_NE(a->c().Provider(), nullptr);
    const std::string xml = escrever(*a);
    // rfind with position 0 tries only the start of the text, so equality with 0 means that the
    // document begins with c.inicio.
    EXPECT_EQ(xml.rfind(c.inicio, 0), 0u) << xml;
    // Comparing two booleans checks both directions: the RPS number must be there when rps is true
    // and absent when it is false.
    EXPECT_EQ(xml.find("<nro_recibo_provisorio>") != std::string::npos, c.rps) << xml;
  }
}

// Checks the fixed formats first and the kinds of taker after that. Money has two decimals, the
// rate four and the quantity ten, all with a comma. The IBGE city 4305871 goes out as its TOM code
// 6055, and service code 1.01 as 101.
TEST(NfseIPMEscrita, ValuesCodesAndTakerKinds) {
  auto a = ambienteIPM("ipm-valores", "https://127.0.0.1:1/ipm", "1.00");
  const std::string xml = escrever(*a);
  // Most of these texts span several neighbouring elements, so they pin the order of the elements
  // as well as their values.
  for (const char* esperado :
       {"<nro_recibo_provisorio>123</nro_recibo_provisorio><serie_recibo_provisorio>1</serie_recibo_provisorio>"
        "<data_emissao_recibo_provisorio>15/03/2024</data_emissao_recibo_provisorio>"
        "<hora_emissao_recibo_provisorio>10:05:07</hora_emissao_recibo_provisorio>",
        "<data_fato_gerador>15/03/2024</data_fato_gerador><valor_total>1234,50</valor_total><valor_ir>0,00</valor_ir>",
        "<prestador><cpfcnpj>11222333000181</cpfcnpj><cidade>6055</cidade></prestador>",
        "<tipo>F</tipo><cpfcnpj>11144477735</cpfcnpj>", "<cidade>6055</cidade><cep>95020000</cep>",
        "<ddd_fone_residencial/><fone_residencial/><ddd_fax/><fone_fax/>",
        "<codigo_local_prestacao_servico>6055</codigo_local_prestacao_servico>",
        "<unidade_quantidade>1,0000000000</unidade_quantidade>",
        "<codigo_item_lista_servico>101</codigo_item_lista_servico>",
        "<aliquota_item_lista_servico>2,5000</aliquota_item_lista_servico><situacao_tributaria>0</situacao_tributaria>"})
    EXPECT_NE(xml.find(esperado), std::string::npos) << esperado << "\n" << xml;
  // 1.00 leaves the CNAE out; no withheld ISS for situation 0; no payment group.
  for (const char* ausente : {"codigo_atividade", "valor_issrf", "forma_pagamento", "pis_cofins", "<numero>", "IBSCBS"})
    EXPECT_EQ(xml.find(ausente), std::string::npos) << ausente;

  // The letter written depends on both the declared kind and the document. An 11-digit CPF with
  // tpPF gives F, but a 14-digit CNPJ gives J even when the kind says tpPF. A kind of
  // tpPJdoMunicipio gives J even with 11 digits. No CPF or CNPJ but a foreign document gives E,
  // with identificador in place of cpfcnpj.
  struct Tomador {
    TTipoPessoa tipo;
    const char* doc;
    const char* estrangeiro;
    const char* esperado;
    const char* ausente;
  } tomadores[] = {
      {TTipoPessoa::tpPF, "11144477735", "", "<tipo>F</tipo>", "<identificador>P"},
      {TTipoPessoa::tpPJdoMunicipio, "11144477735", "", "<tipo>J</tipo><cpfcnpj>11144477735</cpfcnpj>", "<estado>"},
      {TTipoPessoa::tpPF, "11222333000181", "", "<tipo>J</tipo>", "<tipo>F"},
      {TTipoPessoa::tpPF, "", "P1234567", "<tipo>E</tipo><identificador>P1234567</identificador><estado>BA</estado>"
                                          "<pais>Argentina</pais>", "<cpfcnpj>"},
  };
  for (const Tomador& t : tomadores) {
    const std::string x = escrever(*a, [&](TNFSe& n) {
      n.Tomador.IdentificacaoTomador.Tipo = t.tipo;
      n.Tomador.IdentificacaoTomador.CpfCnpj = t.doc;
      n.Tomador.IdentificacaoTomador.DocEstrangeiro = t.estrangeiro;
      // State, country and city name are set for all the rows, so the rows differ only in kind and
      // document. The second row then shows that a company does not get an estado element just
      // because the state is filled in.
      n.Tomador.Endereco.UF = "BA";
      n.Tomador.Endereco.xPais = "Argentina";
      n.Tomador.Endereco.xMunicipio = "Buenos Aires";
    });
    // The search is limited to the taker group, because cpfcnpj and cidade also occur under
    // prestador. If the group were missing, find would return npos and substr would throw, which
    // fails the test as well.
    const std::string tomador = x.substr(x.find("<tomador>"), x.find("</tomador>") - x.find("<tomador>"));
    EXPECT_NE(tomador.find(t.esperado), std::string::npos) << t.esperado << "\n" << tomador;
    EXPECT_EQ(tomador.find(t.ausente), std::string::npos) << t.ausente << "\n" << tomador;
    // preencher left the Caxias do Sul code in this address, so finding the city's name here shows
    // that for a foreign taker xMunicipio is written and not the TOM code.
    if (*t.estrangeiro) {
      EXPECT_NE(tomador.find("<cidade>Buenos Aires</cidade>"), std::string::npos) << tomador;
    }
  }
}

// Puts the less common cases of the 1.01 writer into one document. The situation is cancelled, ISS
// is withheld under situation 3, a PIS code is present, the CNAE is switched on by a city
// parameter, and there is one item too many.
TEST(NfseIPMEscrita, CancelledNoteWithheldIssPisCofinsAndItemLimit) {
  auto a = ambienteIPM("ipm-cancelada", "https://127.0.0.1:1/ipm", "1.01", "GerarTag:codigo_atividade");
  std::string alertas;
  const std::string xml = escrever(
      *a,
      [](TNFSe& n) {
        n.SituacaoNfse = TStatusNFSe::snCancelado;
        // The NFS-e number is needed only because the note is cancelled. The values test checks
        // that a normal note has no numero element.
        n.Numero = "987";
        // The consolidation takes the PIS withholding of the last item.
        n.Servico.ItemServico[0].RetidoPIS = TnfseSimNao::snNao;
        n.Servico.Valores.CSTPis = TCSTPis::cstPis01;
        n.Servico.ItemServico[0].SituacaoTributaria = 3;
        // Ten copies added to the original make 11 items, one above the limit of ten. The loop
        // comes last so that the copies carry the PIS withholding and the situation set above,
        // which matters because the last item's withholding is the one taken.
        for (int i = 0; i < 10; ++i) n.Servico.ItemServico.New() = n.Servico.ItemServico[0];
      },
      &alertas);
  EXPECT_NE(xml.find("<nf><numero>987</numero><situacao>C</situacao>"), std::string::npos) << xml;
  EXPECT_NE(xml.find("<pis_cofins><cst>01</cst><tipo_retencao>"), std::string::npos) << xml;
  // Version 1.01 leaves the activity code out by default, and the GerarTag parameter of this city
  // brings it back.
  EXPECT_NE(xml.find("<codigo_atividade>620</codigo_atividade>"), std::string::npos) << xml;
  EXPECT_NE(xml.find("<valor_issrf>0,00</valor_issrf>"), std::string::npos) << xml;
  // Only a normal note carries the payment group.
  EXPECT_EQ(xml.find("forma_pagamento"), std::string::npos);
  // Counts the opening tags to show that the limit only warns: all 11 items are written, and the
  // alert goes beside the document instead of cutting it.
  std::size_t listas = 0;
  for (std::size_t p = xml.find("<lista>"); p != std::string::npos; p = xml.find("<lista>", p + 1)) ++listas;
  EXPECT_EQ(listas, 11u);
  EXPECT_NE(alertas.find("Máximo 10"), std::string::npos) << alertas;
  // The first and the last occurrence are at the same place, so the alert was raised once for the
  // note and not once for each item.
  EXPECT_EQ(alertas.find("Máximo 10"), alertas.rfind("Máximo 10")) << alertas;
}

// Covers three rules. The payment group follows the declared number of instalments and the
// version, the free fields follow neither, and the rps group needs an RPS number above zero.
TEST(NfseIPMEscrita, PaymentFreeFieldsAndRpsNumbersThatAreNoNumber) {
  auto a = ambienteIPM("ipm-pagamento", "https://127.0.0.1:1/ipm", "1.01");
  // Builds an adjustment for a given number of declared instalments. Two instalments of 617.25,
  // together 1234.50, are added whatever qtd says, so a call with 0 shows that QtdParcela decides
  // and not the size of the list. The inner lambda copies qtd, so it can be used after the outer
  // one has returned.
  auto comPagamento = [](int qtd) {
    return [qtd](TNFSe& n) {
      n.CondicaoPagamento.Condicao = TnfseCondicaoPagamento::cpAPrazo;
      n.CondicaoPagamento.QtdParcela = qtd;
      for (int i = 1; i <= 2; ++i) {
        TParcelasCollectionItem& p = n.CondicaoPagamento.Parcelas.New();
        p.Parcela = std::to_string(i);
        p.Valor = 617.25;
        // Month 3 + i puts the due dates in April and May, each on the 15th, which is what the
        // expected text shows.
        p.DataVencimento = core::DateTime::fromCivil(2024, 3 + i, 15);
      }
      TGenericosCollectionItem& g = n.Genericos.New();
      g.Titulo = "Contrato";
      g.Descricao = "42/2024";
    };
  };
  std::string alertas;
  const std::string xml = escrever(*a, comPagamento(2), &alertas);
  // The expected text runs on to the closing nfse tag, so it also fixes that the free fields come
  // before the payment group and that nothing follows that group.
  EXPECT_NE(xml.find("<genericos><linha><titulo>Contrato</titulo><descricao>42/2024</descricao></linha></genericos>"
                     "<forma_pagamento><tipo_pagamento>2</tipo_pagamento><parcelas><parcela><numero>1</numero>"
                     "<valor>617,25</valor><data_vencimento>15/04/2024</data_vencimento></parcela><parcela>"
                     "<numero>2</numero><valor>617,25</valor><data_vencimento>15/05/2024</data_vencimento>"
                     "</parcela></parcelas></forma_pagamento></nfse>"),
            std::string::npos)
      << xml;
  // Two instalments are within the limit, so no limit alert may appear.
  EXPECT_EQ(alertas.find("Máximo"), std::string::npos) << alertas;
  // No instalment declared: the payment kind alone.
  const std::string semParcelas = escrever(*a, comPagamento(0));
  EXPECT_NE(semParcelas.find("<forma_pagamento><tipo_pagamento>2</tipo_pagamento></forma_pagamento>"), std::string::npos)
      << semParcelas;
  // 1.00 writes the free fields but never the payment group.
  auto a100 = ambienteIPM("ipm-pagamento-100", "https://127.0.0.1:1/ipm", "1.00");
  const std::string x100 = escrever(*a100, comPagamento(2));
  EXPECT_NE(x100.find("<genericos>"), std::string::npos) << x100;
  EXPECT_EQ(x100.find("forma_pagamento"), std::string::npos) << x100;
  // An RPS number of 0 or no number gets no rps group; the identifier (homologation) is written all the same.
  for (const char* numero : {"0", "000", "A12", ""}) {
    const std::string x = escrever(*a, [&](TNFSe& n) { n.IdentificacaoRps.Numero = numero; });
    EXPECT_EQ(x.find("<rps>"), std::string::npos) << numero << "\n" << x;
    EXPECT_NE(x.find(std::string("<identificador>nfseh_") + numero + ".1</identificador>"), std::string::npos)
        << numero << "\n" << x;
  }
}

// Follows the figures of the IBS and CBS group from the RPS into the document. The effective rate
// is the rate less its reduction. CBS at 0.90 with a reduction of 50 gives 0.90 x (1 - 0.50) =
// 0.45, while the state IBS at 0.10 without one stays 0.10. The IBS total of 1.23 is the state
// amount alone, as no municipal amount is set.
TEST(NfseIPMEscrita, IbsCbsGroupTakesTheRpsOwnFiguresWhereTheNfsePartIsEmpty) {
  auto a = ambienteIPM("ipm-ibscbs", "https://127.0.0.1:1/ipm", "1.01");
  const std::string xml = escrever(*a, [](TNFSe& n) {
    Tvalorestrib& v = n.IBSCBS.valores;
    v.trib.gIBSCBS.CST = orvane::dfe::TCSTIBSCBS::cst000;
    v.trib.gIBSCBS.cClassTrib = "000001";
    v.IbsEstadual = 0.1;
    v.IbsMunicipal = 0;
    v.Cbs = 0.9;
    v.ValorIbsEstadual = 1.23;
    v.ValorCbs = 11.11;
    // A figure the NFS-e part holds wins over the RPS's.
    n.infNFSe.IBSCBS.valores.fed.pRedAliqCBS = 50;
  });
  // The group has to open before nf closes. The two asserts come ahead of substr, which would
  // throw if the group were missing.
  const std::size_t ini = xml.find("<IBSCBS>"), fim = xml.find("</nf>");
  ASSERT_NE(ini, std::string::npos) << xml;
  ASSERT_LT(ini, fim) << xml;
  const std::string g = xml.substr(ini, fim - ini);
  for (const char* esperado :
       {"<IBSCBS><pRedutor>0,00</pRedutor><valores><vBC>1234,50</vBC><uf><pIBSUF>0,10</pIBSUF>"
        "<pRedAliqUF>0,00</pRedAliqUF><pAliqEfetUF>0,10</pAliqEfetUF></uf>",
        "<fed><pCBS>0,90</pCBS><pRedAliqCBS>50,00</pRedAliqCBS><pAliqEfetCBS>0,45</pAliqEfetCBS></fed>",
        "<totCIBS><vTotNF>1234,50</vTotNF><gIBS><vIBSTot>1,23</vIBSTot>",
        "<gIBSUFTot><vDifUF>0,00</vDifUF><vIBSUF>1,23</vIBSUF></gIBSUFTot>",
        "<vDifCBS>0,00</vDifCBS><vCBS>11,11</vCBS></gCBS></totCIBS></IBSCBS>"})
    EXPECT_NE(g.find(esperado), std::string::npos) << esperado << "\n" << g;
}

// ---------------- the reader ----------------

TEST(NfseIPMLeitura, WrittenDocumentReadsBack) {
  // Version 1.01 is needed here because 1.00 does not write the payment group that this test reads
  // back.
  auto a = ambienteIPM("ipm-ida-volta", "https://127.0.0.1:1/ipm", "1.01");
  const std::string xml = escrever(*a, [](TNFSe& n) {
    n.CondicaoPagamento.Condicao = TnfseCondicaoPagamento::cpPIX;
    n.CondicaoPagamento.QtdParcela = 1;
    TParcelasCollectionItem& p = n.CondicaoPagamento.Parcelas.New();
    p.Parcela = "1";
    p.Valor = 1234.5;
    p.DataVencimento = core::DateTime::fromCivil(2024, 4, 15);
    // A taker address not said to be given or not: no element, and none read back.
    n.Tomador.Endereco.EnderecoInformado = TnfseSimNaoOpc::snoNenhum;
  });
  EXPECT_EQ(xml.find("endereco_informado"), std::string::npos) << xml;
  TNFSe n;
  TtpXML tipo;
  std::string tratado;
  ASSERT_TRUE(a->c().Provider()->LerXML(xml, n, tipo, tratado));
  EXPECT_EQ(n.IdentificacaoRps.Numero, "123");
  // The document holds date and time in two elements, and the reader has to join them again into
  // one value.
  EXPECT_EQ(n.DataEmissaoRps, core::DateTime::fromCivil(2024, 3, 15, 10, 5, 7));
  EXPECT_EQ(n.Prestador.IdentificacaoPrestador.CpfCnpj, "11222333000181");
  // The way back of the city code: the document says 6055, and the TOM table turns it into IBGE
  // 4305871 again.
  EXPECT_EQ(n.Prestador.Endereco.CodigoMunicipio, std::to_string(kCidade));
  EXPECT_EQ(n.Tomador.IdentificacaoTomador.CpfCnpj, "11144477735");
  EXPECT_EQ(n.Tomador.IdentificacaoTomador.Tipo, TTipoPessoa::tpPF);
  EXPECT_EQ(n.Tomador.Endereco.CodigoMunicipio, std::to_string(kCidade));
  EXPECT_DOUBLE_EQ(n.Servico.Valores.ValorServicos, 1234.5);
  ASSERT_EQ(n.Servico.ItemServico.Count(), 1u);
  // The code was given as 1.01 and written as 101, and the reader restores the four-digit form
  // used by the service table.
  EXPECT_EQ(n.Servico.ItemServico[0].ItemListaServico, "0101");
  EXPECT_EQ(n.Servico.ItemServico[0].CodigoCnae, "");  // 1.01 without GerarTag writes no CNAE
  EXPECT_EQ(n.Servico.ItemServico[0].Descricao, "Sistema\r\n modulo fiscal");
  EXPECT_DOUBLE_EQ(n.Servico.ItemServico[0].Aliquota, 2.5);
  EXPECT_EQ(n.Competencia, core::DateTime::fromCivil(2024, 3, 15));
  EXPECT_EQ(n.CondicaoPagamento.Condicao, TnfseCondicaoPagamento::cpPIX);
  // An assert and not an expect, because a later line takes the first instalment by index.
  ASSERT_EQ(n.CondicaoPagamento.QtdParcela, 1);
  EXPECT_EQ(n.CondicaoPagamento.Parcelas[0].DataVencimento, core::DateTime::fromCivil(2024, 4, 15));
  EXPECT_EQ(n.Tomador.Endereco.EnderecoInformado, TnfseSimNaoOpc::snoNenhum);
  // ...so that writing the note again gives the same document.
  TNotaFiscal& outra = a->c().NotasFiscais.New();
  // The second reading goes through a note of the component and not through the provider directly,
  // so the note's own LerXML and GerarXML are covered too.
  ASSERT_TRUE(outra.LerXML(xml));
  EXPECT_EQ(outra.GerarXML().find("endereco_informado"), std::string::npos);
}

// Reads the service's form of the document, which differs from the RPS form. Checked along the way
// are a time with a zone suffix, a blank authenticity code beside a filled verification code, a
// link escaped twice, and totals that must be worked out from the items.
TEST(NfseIPMLeitura, ServiceNfseFieldsCodesAndTakers) {
  auto a = ambienteIPM("ipm-leitura", "https://127.0.0.1:1/ipm", "1.00");
  // A template: SIT, TIPO, DOC and CID are replaced for each case. The replacement is
  // case-sensitive and the tags are in lower case, so those four words must not appear elsewhere
  // in capitals.
  const std::string base =
      "<retorno><nfse><nf><numero_nfse>55</numero_nfse><serie_nfse>1</serie_nfse><data_nfse>05/02/2025</data_nfse>"
      "<hora_nfse>10:20:30-03:00</hora_nfse><situacao>SIT</situacao><situacao_codigo_nfse>3</situacao_codigo_nfse>"
      "<codigo_autenticidade> </codigo_autenticidade><cod_verificador_autenticidade>XYZ</cod_verificador_autenticidade>"
      "<link_nfse>https://a.b/c?x=1&amp;amp;y=2</link_nfse><valor_total>100,00</valor_total><valor_pis>1,00</valor_pis>"
      "</nf><prestador><cpfcnpj>1222333000181</cpfcnpj><cidade>6055</cidade></prestador>"
      "<tomador><tipo>TIPO</tipo><cpfcnpj>DOC</cpfcnpj><cidade>CID</cidade></tomador>"
      "<itens><item><codigo_item_lista_servico>101</codigo_item_lista_servico><codigo_atividade>620</codigo_atividade>"
      "<valor_tributavel>60,00</valor_tributavel><valor_issrf>10,00</valor_issrf><aliquota_item_lista_servico>2,00"
      "</aliquota_item_lista_servico></item><item><valor_tributavel>40,00</valor_tributavel><valor_issrf>5,00"
      "</valor_issrf></item></itens></nfse><codigo_html><html>pagina</html></codigo_html></retorno>";
  // situacao C wins over the numeric code and gives snCancelado. With situacao empty, code 3 gives
  // snSubstituido. Documents that lost their leading zero are filled up to 14 digits for a company
  // and 11 for a person, as from 1144477735 to 01144477735. A city that is a name and not a code
  // goes to xMunicipio and leaves the municipality code empty.
  struct Caso {
    const char* sit;
    const char* tipo;
    const char* doc;
    const char* cidade;
    TStatusNFSe status;
    TTipoPessoa tipoPessoa;
    const char* cpfCnpj;
    const char* municipio;
  } casos[] = {
      {"C", "2", "1222333000181", "6055", TStatusNFSe::snCancelado, TTipoPessoa::tpPJdoMunicipio, "01222333000181",
       "4305871"},
      {"", "F", "1144477735", "0033", TStatusNFSe::snSubstituido, TTipoPessoa::tpPF, "01144477735", "1100015"},
      {"", "J", "11222333000181", "0033", TStatusNFSe::snSubstituido, TTipoPessoa::tpPJforaMunicipio,
       "11222333000181", "1100015"},
      {"", "E", "", "Buenos Aires", TStatusNFSe::snSubstituido, TTipoPessoa::tpPFNaoIdentificada, "", ""},
  };
  for (const Caso& c : casos) {
    std::string xml = core::replaceAll(base, "SIT", c.sit);
    xml = core::replaceAll(xml, "TIPO", c.tipo);
    xml = core::replaceAll(xml, "DOC", c.doc);
    xml = core::replaceAll(xml, "CID", c.cidade);
    TNFSe n;
    TtpXML tipo;
    std::string tratado;
    ASSERT_TRUE(a->c().Provider()->LerXML(xml, n, tipo, tratado)) << c.tipo;
    EXPECT_EQ(tipo, TtpXML::txmlNFSe);
    EXPECT_EQ(n.Numero, "55");
    // The zone suffix -03:00 is dropped without shifting the time: 10:20:30 stays 10:20:30.
    EXPECT_EQ(n.DataEmissao, core::DateTime::fromCivil(2025, 2, 5, 10, 20, 30));
    // codigo_autenticidade holds only a space here, so it counts as empty and the code comes from
    // cod_verificador_autenticidade.
    EXPECT_EQ(n.CodigoVerificacao, "XYZ");
    // The document carries the ampersand as &amp;amp;. The XML parser undoes one level and the
    // reader has to undo the second.
    EXPECT_EQ(n.Link, "https://a.b/c?x=1&y=2");
    EXPECT_EQ(n.SituacaoNfse, c.status) << c.sit;
    EXPECT_EQ(n.Tomador.IdentificacaoTomador.Tipo, c.tipoPessoa) << c.tipo;
    EXPECT_EQ(n.Tomador.IdentificacaoTomador.CpfCnpj, c.cpfCnpj) << c.tipo;
    EXPECT_EQ(n.Tomador.Endereco.CodigoMunicipio, c.municipio) << c.tipo;
    if (std::string(c.tipo) == "E") {
      EXPECT_EQ(n.Tomador.Endereco.xMunicipio, "Buenos Aires");
    }
    ASSERT_EQ(n.Servico.ItemServico.Count(), 2u);
    EXPECT_EQ(n.Servico.ItemServico[0].ItemListaServico, "0101");
    EXPECT_EQ(n.Servico.ItemServico[0].CodigoCnae, "000000620");
    // No total of withheld ISS is given for the note, so it is summed from the items: 10.00 + 5.00
    // = 15.00. A sum above zero also sets IssRetido to stRetencao.
    EXPECT_DOUBLE_EQ(n.Servico.Valores.ValorIssRetido, 15.0);
    EXPECT_EQ(n.Servico.Valores.IssRetido, TnfseSituacaoTributaria::stRetencao);
    // The net value is the total less PIS and withheld ISS: 100 - 1 - 15 = 84.
    EXPECT_DOUBLE_EQ(n.Servico.Valores.ValorLiquidoNfse, 100.0 - 1.0 - 15.0);
  }

  // The items' sums, the withholdings and the net value are worked in money: ISS of 0,10
  // and 0,20 withheld is 0,30, so are PIS 0,10 and COFINS 0,20, and 0,70 less both is 0,10.
  {
    std::string xml = core::replaceAll(base, "SIT", "");
    xml = core::replaceAll(xml, "TIPO", "2");
    xml = core::replaceAll(xml, "DOC", "1222333000181");
    xml = core::replaceAll(xml, "CID", "6055");
    xml = core::replaceAll(xml, "<valor_total>100,00</valor_total><valor_pis>1,00</valor_pis>",
                           "<valor_total>0,70</valor_total><valor_pis>0,10</valor_pis><valor_cofins>0,20</valor_cofins>");
    xml = core::replaceAll(xml, "<valor_issrf>10,00</valor_issrf>", "<valor_issrf>0,10</valor_issrf>");
    xml = core::replaceAll(xml, "<valor_issrf>5,00\n", "");
    xml = core::replaceAll(xml, "<valor_issrf>5,00", "<valor_issrf>0,20");
    TNFSe n;
    TtpXML tipo;
    std::string tratado;
    ASSERT_TRUE(a->c().Provider()->LerXML(xml, n, tipo, tratado));
    // Exact equality is intended in these four checks. As plain doubles 0.1 + 0.2 gives
    // 0.30000000000000004, which EXPECT_DOUBLE_EQ would accept because it allows a few units in
    // the last place. EXPECT_EQ passes only if the sum was rounded to money.
    EXPECT_EQ(n.Servico.Valores.ValorIssRetido, 0.3);
    EXPECT_EQ(n.Servico.Valores.RetencoesFederais, 0.3);
    EXPECT_EQ(n.Servico.Valores.ValorLiquidoNfse, 0.1);
    EXPECT_EQ(n.Servico.Valores.ValorTotalNotaFiscal, 0.7);
  }

  // A list longer than a note holds refuses the document naming the group: the items
  // (also with a prefix the document does not declare) and the instalments.
  {
    std::string mil, milPrefixo, milParcelas;
    for (int i = 0; i < 1000; ++i) mil += "<item/>", milPrefixo += "<x:lista/>", milParcelas += "<parcela/>";
    const struct {
      std::string xml;
      // The name the message must carry is the element's local name: the entries written as
      // x:lista are reported as lista.
      const char* grupo;
    } longos[] = {{"<retorno><nfse><itens>" + mil + "</itens></nfse></retorno>", "item"},
                  {"<retorno><nfse><itens>" + milPrefixo + "</itens></nfse></retorno>", "lista"},
                  {"<retorno><nfse><forma_pagamento><parcelas>" + milParcelas +
                       "</parcelas></forma_pagamento></nfse></retorno>",
                   "parcela"}};
    for (const auto& k : longos) {
      TNFSe n;
      TtpXML tipo;
      std::string tratado;
      // The expected outcome is an exception. Getting past LerXML is recorded with ADD_FAILURE,
      // which does not stop the loop, so the remaining lists are still tried.
      try {
        a->c().Provider()->LerXML(k.xml, n, tipo, tratado);
        ADD_FAILURE() << k.grupo << " read";
      } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find(std::string("O grupo ") + k.grupo + " de"), std::string::npos) << e.what();
      }
    }
  }
}

// A field of the service's NFS-e that does not fit the layout (a date that is no date,
// a code outside its table, a municipality the TOM table lacks, a number longer than
// its size) makes the document unreadable, naming its element; an absent date reads as none.
TEST(NfseIPMLeitura, ADamagedFieldIsRefusedNamingIt) {
  auto a = ambienteIPM("ipm-leitura-datas", "https://127.0.0.1:1/ipm", "1.00");
  // Wraps the fields in an nf group that also has a valid number, so the damaged field is the only
  // reason left for a refusal.
  auto nf = [](const std::string& campos) { return "<nf><numero_nfse>55</numero_nfse>" + campos + "</nf>"; };
  // Each entry pairs a body with the text the refusal must contain. A bad time is reported under
  // data_nfse, because date and time form one value. In the taker row city 0033 is a valid code,
  // so the 14-digit document of a kind F taker is what fails. Where a field or group is repeated,
  // the text comes from the message about the repetition.
  const std::pair<std::string, const char*> casos[] = {
      {nf("<data_nfse>31/02/2025</data_nfse><hora_nfse>10:20:30</hora_nfse>"), "data_nfse"},
      {nf("<data_nfse>05/02/2025</data_nfse><hora_nfse>25:00:00</hora_nfse>"), "data_nfse"},
      {nf("<data_fato_gerador>2025-02-05</data_fato_gerador>"), "data_fato_gerador"},
      {nf("<data_nfse>12/3/20245</data_nfse>"), "data_nfse"},
      {nf("<data_nfse>05/02/2025</data_nfse><hora_nfse>10:3x</hora_nfse>"), "data_nfse"},
      {nf("<data_nfse>ontem</data_nfse>"), "data_nfse"},
      {nf("<data_nfse>05/02/2025</data_nfse><data_nfse>06/02/2025</data_nfse>"), "A tag data_nfse de nf aparece 2 vezes"},
      {nf("<situacao_codigo_nfse>9</situacao_codigo_nfse>"), "situacao_codigo_nfse"},
      {nf("<valor_total>10,0,0</valor_total>"), "valor_total"},
      {"<forma_pagamento><tipo_pagamento>9</tipo_pagamento></forma_pagamento>", "tipo_pagamento"},
      {"<prestador><cpfcnpj>11222333000181</cpfcnpj><cidade>99999</cidade></prestador>", "cidade"},
      {"<tomador><tipo>F</tipo><cpfcnpj>11222333000181</cpfcnpj><cidade>0033</cidade></tomador>", "cpfcnpj"},
      {"<tomador><tipo>F</tipo><endereco_informado>talvez</endereco_informado></tomador>", "endereco_informado"},
      {"<tomador><tipo>F</tipo></tomador><tomador><tipo>J</tipo></tomador>", "O grupo tomador de nfse aparece mais"},
      {"<forma_pagamento><tipo_pagamento>2</tipo_pagamento><parcelas><parcela><numero>1</numero></parcela></parcelas>"
       "<parcelas><parcela><numero>2</numero></parcela></parcelas></forma_pagamento>",
       "O grupo parcelas de forma_pagamento aparece mais"},
      {"<itens><lista><tributa_municipio_prestador>X</tributa_municipio_prestador></lista></itens>",
       "tributa_municipio_prestador"},
      {"<itens><lista><unidade_codigo>8</unidade_codigo></lista></itens>", "unidade_codigo"},
      {"<itens><lista><codigo_atividade>6201501000</codigo_atividade></lista></itens>", "codigo_atividade"},
      {"<itens><lista><codigo_local_prestacao_servico>1x</codigo_local_prestacao_servico></lista></itens>",
       "codigo_local_prestacao_servico"},
  };
  for (const auto& [corpo, campo] : casos) {
    // Adds the field name to failure messages, since the asserts inside the loop would otherwise
    // not say which entry failed.
    SCOPED_TRACE(campo);
    const std::string xml = "<retorno><nfse>" + corpo + "</nfse></retorno>";
    TNFSe n;
    TtpXML tipo;
    std::string tratado;
    try {
      a->c().Provider()->LerXML(xml, n, tipo, tratado);
      ADD_FAILURE() << "read with a damaged " << campo;
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(campo), std::string::npos) << e.what();
    }
  }
  TNFSe n;
  TtpXML tipo;
  std::string tratado;
  ASSERT_TRUE(a->c().Provider()->LerXML("<retorno><nfse><nf><numero_nfse>55</numero_nfse></nf></nfse></retorno>", n,
                                        tipo, tratado));
  // Day number 0 is how a date that was not given reads, as opposed to a damaged one, which
  // throws.
  EXPECT_EQ(n.DataEmissao.dayNumber(), 0);
}

// ---------------- the message rules ----------------

TEST(NfseIPMMensagens, AnswerFormsBecomeErrorsAndAlerts) {
  // Each answer goes into one list only. Code 00001 becomes an alert and the other codes become
  // errors. Codes are brought to five characters: JSON code 1 becomes 00001 and "123456" is cut to
  // 12345. Plain text, which has no code of its own, gets 999. An "XSD Error" prefix is removed
  // before the code is read.
  struct Caso {
    const char* resposta;
    const char* codigo;
    const char* descricao;
    bool alerta;
  } casos[] = {
      {"<retorno><mensagem><codigo>XSD Error 00417 Campo invalido</codigo></mensagem></retorno>", "00417",
       "Campo invalido", false},
      {"<retorno><mensagem><codigo>00001 - Sucesso</codigo></mensagem></retorno>", "00001", "Sucesso", true},
      // The prefix alone, too short for a code: an error without one, never a failure of the reading.
      {"<retorno><mensagem><codigo>XSD Error</codigo></mensagem></retorno>", "", "", false},
      {"<retorno><mensagem><codigo>XSD Error0</codigo></mensagem></retorno>", "", "", false},
      {"Servico indisponivel", "999", "Servico indisponivel", false},
      {R"({"retorno":{"code":1,"msg":"Nota emitida"}})", "00001", "Nota emitida", true},
      {R"({"retorno":{"code":"123456","msg":"Falha & erro"}})", "12345", "Falha & erro", false},
      // An "&" the service left raw in its XML, beside one it escaped.
      {"<retorno><mensagem><codigo>00002</codigo><Mensagem>Tomador A & B &amp; C&nbsp;Servi&ccedil;o</Mensagem>"
       "</mensagem></retorno>",
       "00002", "Tomador A & B & C&nbsp;Serviço", false},
  };
  for (const Caso& c : casos) {
    // The two steps run as they depend on each other: TratarRetornoIPM first turns plain text,
    // JSON or loose XML into well-formed XML, and the message reader then works on the parsed
    // tree. The document d has to stay alive while its root is being read.
    const std::string t = TZAZiNFSeXWebserviceIPM::TratarRetornoIPM(c.resposta);
    pd::XmlDocument d = pd::XmlDocument::parseUntrusted(t);
    TNFSeEmiteResponse r;
    TZAZiNFSeProviderIPM::ProcessarMensagemErros(d.root(), r, "mensagem");
    const TNFSeEventoCollection& l = c.alerta ? r.Alertas : r.Erros;
    ASSERT_EQ(l.Count(), 1u) << c.resposta << " -> " << t;
    // The opposite list must be empty, so that a message is not reported as both an error and an
    // alert.
    EXPECT_EQ((c.alerta ? r.Erros : r.Alertas).Count(), 0u) << c.resposta;
    EXPECT_EQ(l[0].Codigo, c.codigo) << c.resposta;
    EXPECT_EQ(l[0].Descricao, c.descricao) << c.resposta;
  }
  // An answer of many declarations is read in one pass over it, the message kept.
  {
    std::string muitas;
    // Each declaration is 21 characters, so 300000 of them on each side of the message make about
    // 12.6 million. An approach that scanned or copied the text again for each declaration would
    // make this test crawl.
    for (int i = 0; i < 300000; ++i) muitas += "<?xml version=\"1.0\"?>";
    const std::string t = TZAZiNFSeXWebserviceIPM::TratarRetornoIPM(
        muitas + "<retorno><mensagem><codigo>00002 - Falha</codigo></mensagem></retorno>" + muitas);
    EXPECT_EQ(t, "<retorno><mensagem><codigo>00002 - Falha</codigo></mensagem></retorno>");
  }
  // A JSON answer without "retorno" is no answer; a PDF stays as it came.
  EXPECT_EQ(TZAZiNFSeXWebserviceIPM::TratarRetornoIPM(R"({"outro":{"code":"1"}})"), "");
  EXPECT_EQ(TZAZiNFSeXWebserviceIPM::TratarRetornoIPM("%PDF-1.4\r\nx"), "%PDF-1.4\r\nx");
}

// ---------------- the services against the local IPM service ----------------

// The Basic value the service expects, computed here from the password's Windows-1252
// bytes ("senha" + 0xE7).
std::string basicEsperado() {
  const std::string bytes = std::string("usuario:senha") + '\xe7';
  static const char* b64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  std::size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    // The casts to unsigned char matter for byte 0xE7. Where char is signed it would be negative,
    // and its sign bits would spill over the neighbouring bytes of the group.
    const unsigned v = (unsigned char)bytes[i] << 16 | (unsigned char)bytes[i + 1] << 8 | (unsigned char)bytes[i + 2];
    for (int k = 18; k >= 0; k -= 6) out += b64[(v >> k) & 63];
  }
  if (bytes.size() - i == 1) {
    const unsigned v = (unsigned char)bytes[i] << 16;
    out += b64[(v >> 18) & 63];
    out += b64[(v >> 12) & 63];
    out += "==";
  } else if (bytes.size() - i == 2) {
    const unsigned v = (unsigned char)bytes[i] << 16 | (unsigned char)bytes[i + 1] << 8;
    for (int k = 18; k >= 6; k -= 6) out += b64[(v >> k) & 63];
    out += "=";
  }
  return "Basic " + out;
}

// Runs one note through its whole life against the same local service: issue, query, cancellation
// and PDF. The steps depend on each other, because the later ones refer to NFS-e 501, which the
// first one creates.
TEST(NfseIPMServicos, EmitQueryCancelAndDanfseFor101) {
  ServicoIPM s;
  s.autorizacao = basicEsperado();
  // The service compares the query text of what it receives with this value, so it has to be
  // changed before each kind of request: this one for issuing and cancelling, another for the
  // queries.
  s.consultaEsperada = "?eletron=1";
  auto a = ambienteIPM("ipm-servicos-101", s.url(), "1.01");
  TZAZiNFSeX& c = a->c();
  // This reference is used after the sending to look at the result, so the list must not be
  // cleared in this test.
  TNotaFiscal& nota = c.NotasFiscais.New();
  preencher(nota.NFSe(), "123");
  c.Emitir("1", TmodoEnvio::meAutomatico, false);
  const TNFSeEmiteResponse& r = c.WebService.Emite;
  ASSERT_TRUE(r.Sucesso) << erros(r) << ::testing::PrintToString(s.recusas());
  ASSERT_TRUE(s.recusas().empty()) << ::testing::PrintToString(s.recusas());
  ASSERT_EQ(r.Alertas.Count(), 1u);
  EXPECT_EQ(r.Alertas[0].Codigo, "00001");
  // The service's NFS-e, built from what was posted, is the note's.
  EXPECT_EQ(r.NumeroNota, "501");
  EXPECT_EQ(r.CodigoVerificacao, "AB501");
  EXPECT_EQ(r.Link, "https://nfse.teste/ver?n=501&c=AB501");
  ASSERT_EQ(c.NotasFiscais.Count(), 1u);
  EXPECT_NE(nota.XmlNfse.find("<numero_nfse>501</numero_nfse>"), std::string::npos) << nota.XmlNfse;
  EXPECT_EQ(nota.NFSe().Numero, "501");
  EXPECT_DOUBLE_EQ(nota.NFSe().Servico.Valores.ValorServicos, 1234.5);
  EXPECT_EQ(nota.NFSe().IdentificacaoRps.Numero, "123");
  // The note is saved on disk because ambienteIPM switches saving on, and NomeArq holds the path
  // of that file.
  EXPECT_TRUE(std::filesystem::exists(nota.NomeArq)) << nota.NomeArq;

  // Query by number: "serie_nfse" in 1.01, the query text of the queries.
  s.consultaEsperada = "?formato_saida=2";
  TInfConsultaNFSe q;
  q.tpConsulta = TtpConsulta::tcPorNumero;
  q.NumeroIniNFSe = "501";
  q.SerieNFSe = "1";
  q.CadEconomico = "12345";
  c.ConsultarNFSeGenerico(q);
  const TNFSeConsultaNFSeResponse& rq = c.WebService.ConsultaNFSe;
  ASSERT_TRUE(rq.Sucesso) << erros(rq) << ::testing::PrintToString(s.recusas());
  EXPECT_NE(s.corpos().back().find("<serie_nfse>1</serie_nfse><cadastro>12345</cadastro>"), std::string::npos);
  EXPECT_EQ(rq.NumeroNota, "501");
  // An identifier that the service supplies in its query answer and that the request did not
  // contain.
  EXPECT_EQ(rq.idNota, "4300000000000000000000000000000000000000000501");

  // A period query exists not in the layout: nothing is sent.
  const std::size_t antes = s.alvos().size();
  TInfConsultaNFSe p;
  p.tpConsulta = TtpConsulta::tcPorPeriodo;
  c.ConsultarNFSeGenerico(p);
  EXPECT_EQ(c.WebService.ConsultaNFSe.Erros.Count(), 1u);
  EXPECT_EQ(c.WebService.ConsultaNFSe.Erros[0].Codigo, "X001");
  EXPECT_EQ(s.alvos().size(), antes);

  // Cancellation: the note takes the cancelled NFS-e.
  s.consultaEsperada = "?eletron=1";
  TInfCancelamento ic;
  ic.NumeroNFSe = "501";
  ic.SerieNFSe = "1";
  // The raw ampersand checks the escaping: it must arrive in the body as &amp;, or the request
  // would not be well-formed XML.
  ic.MotCancelamento = "Erro de digitacao & valor";
  c.CancelarNFSe(ic);
  const TNFSeCancelaNFSeResponse& rc = c.WebService.CancelaNFSe;
  ASSERT_TRUE(rc.Sucesso) << erros(rc) << ::testing::PrintToString(s.recusas());
  EXPECT_NE(s.corpos().back().find("<serie_nfse>1</serie_nfse><situacao>C</situacao><observacao>Erro de digitacao "
                                   "&amp; valor</observacao>"),
            std::string::npos)
      << s.corpos().back();
  ASSERT_EQ(c.NotasFiscais.Count(), 1u);
  EXPECT_EQ(c.NotasFiscais[0].NFSe().SituacaoNfse, TStatusNFSe::snCancelado);

  // DANFSE: a PDF is saved; an unknown key is X214; neither carries the credentials.
  c.ObterDANFSE(s.pdfChave);
  const TNFSeObterDANFSEResponse& rd = c.WebService.ObterDANFSE;
  ASSERT_TRUE(rd.Sucesso) << erros(rd) << ::testing::PrintToString(s.recusas());
  // The whole target is compared, so the key has to be the last segment of the address with no
  // query text after it.
  EXPECT_EQ(s.alvos().back(), "GET /ipm/danfse/" + s.pdfChave);
  c.ObterDANFSE("4399");
  // rd and rn refer to the same response object. After the second call rd describes the second
  // request as well, so its checks have to stand before it.
  const TNFSeObterDANFSEResponse& rn = c.WebService.ObterDANFSE;
  ASSERT_EQ(rn.Erros.Count(), 1u) << erros(rn);
  EXPECT_EQ(rn.Erros[0].Codigo, "X214");
  EXPECT_EQ(rn.Erros[0].Descricao, "Não foi retornado nenhum DANFSE, chave/ambiente pode estar errado.");
  EXPECT_TRUE(s.recusas().empty()) << ::testing::PrintToString(s.recusas());
}

// Version 1.00 differs from 1.01 in several ways at once: the key is sent in place of the Basic
// value, the ParametroExtra setting leaves the address without query text, and the service answers
// with single fields and not a full NFS-e.
TEST(NfseIPMServicos, Version100KeyBareUrlFieldOnlyAnswerAndTwoNotes) {
  ServicoIPM s;
  s.autorizacao = kChave;
  s.consultaEsperada = "";
  s.resposta = ServicoIPM::Resposta::SoCampos;
  auto a = ambienteIPM("ipm-servicos-100", s.url(), "1.00", "ParametroExtra:nenhum");
  TZAZiNFSeX& c = a->c();
  TNotaFiscal& nota = c.NotasFiscais.New();
  preencher(nota.NFSe(), "123");
  c.Emitir("1", TmodoEnvio::meAutomatico, false);
  const TNFSeEmiteResponse& r = c.WebService.Emite;
  ASSERT_TRUE(r.Sucesso) << erros(r) << ::testing::PrintToString(s.recusas());
  EXPECT_EQ(s.alvos().back(), "POST /ipm");
  // The sent RPS completed with the six fields the service returned.
  const std::string& x = nota.XmlNfse;
  for (const char* f : {"<cod_verificador_autenticidade>AB501</cod_verificador_autenticidade>", "<numero_nfse>501</numero_nfse>",
                        "<serie_nfse>1</serie_nfse>", "<data_nfse>05/02/2025</data_nfse>", "<hora_nfse>10:20:30</hora_nfse>",
                        "<link_nfse>"})
    EXPECT_NE(x.find(f), std::string::npos) << f << "\n" << x;
  EXPECT_EQ(nota.NFSe().Numero, "501");
  EXPECT_EQ(nota.NFSe().CodigoVerificacao, "AB501");
  // The RPS number survives because the returned fields are added to the document that was sent,
  // and the answer does not replace it.
  EXPECT_EQ(nota.NFSe().IdentificacaoRps.Numero, "123");

  // The queries by RPS and by protocol find it and give its NFS-e to the note.
  for (int k = 0; k < 2; ++k) {
    // Emptied so that a document found afterwards can only have come from the query of this round.
    nota.XmlNfse.clear();
    TNFSeWebserviceResponse* rq = nullptr;
    if (k == 0) {
      TNFSeConsultaNFSeporRpsResponse& q = c.WebService.ConsultaNFSeporRps;
      // The provider is called directly here, so the test has to clear the old response and fill
      // in the RPS number and series itself before the call.
      q.Clear();
      q.NumeroRps = "123";
      q.SerieRps = "1";
      c.Provider()->ConsultaNFSeporRps();
      rq = &q;
      EXPECT_NE(s.corpos().back().find("<cidade>6055</cidade><serie_rps>1</serie_rps><numero_rps>123</numero_rps>"),
                std::string::npos)
          << s.corpos().back();
    } else {
      // The protocol asked for is the verification code that the service gave when the note was
      // issued.
      c.ConsultarLoteRps("AB501");
      rq = &c.WebService.ConsultaLoteRps;
    }
    ASSERT_TRUE(rq->Sucesso) << k << erros(*rq) << ::testing::PrintToString(s.recusas());
    EXPECT_EQ(rq->NumeroNota, "501") << k;
    EXPECT_NE(nota.XmlNfse.find("<numero_nfse>501</numero_nfse>"), std::string::npos) << k;
  }

  // Of two NFS-e in one answer, each goes to the note of its RPS; one whose RPS the
  // component does not hold goes to none and leaves its summary only.
  s.resposta = ServicoIPM::Resposta::DuasNotas;
  // Destroys the first note, so nota must not be used from here on. The new note has RPS 124,
  // while the answer also holds an NFS-e for RPS 77, which belongs to no note here.
  c.NotasFiscais.Clear();
  TNotaFiscal& n2 = c.NotasFiscais.New();
  preencher(n2.NFSe(), "124");
  c.Emitir("2", TmodoEnvio::meAutomatico, false);
  ASSERT_TRUE(c.WebService.Emite.Sucesso) << erros(c.WebService.Emite);
  ASSERT_EQ(c.NotasFiscais.Count(), 1u);
  EXPECT_NE(n2.XmlNfse.find("<nro_recibo_provisorio>124<"), std::string::npos) << n2.XmlNfse;
  EXPECT_EQ(n2.XmlNfse.find("<nro_recibo_provisorio>77<"), std::string::npos);
  // Both NFS-e leave a summary, although only one of them found a note.
  EXPECT_EQ(c.WebService.Emite.Resumos.Count(), 2u);
  EXPECT_TRUE(s.recusas().empty()) << ::testing::PrintToString(s.recusas());
}

TEST(NfseIPMServicos, ChecksStopTheRequestAndTheServiceRefusesAWrongKey) {
  ServicoIPM s;
  s.autorizacao = "outra-chave";
  s.consultaEsperada = "?eletron=1";
  auto a = ambienteIPM("ipm-checagens", s.url(), "1.00");
  TZAZiNFSeX& c = a->c();
  struct Caso {
    TInfCancelamento inf;
    const char* codigo;
  };
  // Each case fills in one field more than the one before, so the next check in line is reached:
  // without a number X108, without a series X112, without a reason X110.
  std::vector<Caso> casos(3);
  casos[0].codigo = "X108";
  casos[1].inf.NumeroNFSe = "1";
  casos[1].codigo = "X112";
  casos[2].inf.NumeroNFSe = "1";
  casos[2].inf.SerieNFSe = "1";
  casos[2].codigo = "X110";
  for (Caso& k : casos) {
    c.CancelarNFSe(k.inf);
    // At least one error and not exactly one, because a request with several fields missing may
    // report each of them. Only the first is compared.
    ASSERT_GE(c.WebService.CancelaNFSe.Erros.Count(), 1u);
    EXPECT_EQ(c.WebService.CancelaNFSe.Erros[0].Codigo, k.codigo);
  }
  // The DANFSE key is a segment of the address: one that would reach another resource is refused.
  for (const char* chave : {"../../admin", "4399?formato=1", "43/99", "4399#x", "43 99"}) {
    SCOPED_TRACE(chave);
    c.ObterDANFSE(chave);
    const TNFSeObterDANFSEResponse& r = c.WebService.ObterDANFSE;
    ASSERT_EQ(r.Erros.Count(), 1u) << erros(r);
    EXPECT_EQ(r.Erros[0].Codigo, "X118") << erros(r);
  }
  // Has to stand before the send below, which does reach the service. Up to here neither the
  // cancellations nor the DANFSE keys may have caused a request.
  EXPECT_TRUE(s.alvos().empty());
  // The wrong key is refused by the service, and the refusal is an error of the send.
  TNotaFiscal& nota = c.NotasFiscais.New();
  preencher(nota.NFSe(), "123");
  c.Emitir("1", TmodoEnvio::meAutomatico, false);
  EXPECT_FALSE(c.WebService.Emite.Sucesso);
  ASSERT_EQ(c.WebService.Emite.Erros.Count(), 1u) << erros(c.WebService.Emite);
  // The code comes from the service's own answer, unlike the X codes above, which the component
  // raises by itself. The empty XmlNfse shows that a refused send leaves nothing on the note.
  EXPECT_EQ(c.WebService.Emite.Erros[0].Codigo, "00002");
  EXPECT_TRUE(nota.XmlNfse.empty());

  // A plain http address never receives the credentials.
  nt::LocalServer semTls([](const nt::ReceivedRequest&) { return nt::respond(200, "<retorno/>"); });
  // Version 1.01 is used because it sends the user and password as a Basic value, which plain http
  // would expose on the way.
  auto h = ambienteIPM("ipm-http", semTls.url("/ipm"), "1.01");
  TNotaFiscal& n2 = h->c().NotasFiscais.New();
  preencher(n2.NFSe(), "123");
  h->c().Emitir("1", TmodoEnvio::meAutomatico, false);
  const TNFSeEmiteResponse& rh = h->c().WebService.Emite;
  ASSERT_EQ(rh.Erros.Count(), 1u) << erros(rh);
  EXPECT_EQ(rh.Erros[0].Codigo, "X999");
  EXPECT_NE(rh.Erros[0].Descricao.find("não é https"), std::string::npos) << rh.Erros[0].Descricao;
  // The error alone would not prove the rule. The empty list of requests shows that the send
  // stopped before anything left for the plain server.
  EXPECT_TRUE(semTls.requests().empty());
}

// Redeclares the answer readers as public members, so a test can put any text in ArquivoRetorno
// and call one directly. Answers that the local service does not produce can then be tried without
// a request. The inherited constructors take the component, as in the base class.
struct IPMExposto : TZAZiNFSeProviderIPM {
  using TZAZiNFSeProviderIPM::TZAZiNFSeProviderIPM;
  using TZAZiNFSeProviderIPM::TratarRetornoEmitir;
  using TZAZiNFSeProviderIPM::TratarRetornoConsultaNFSeporRps;
  using TZAZiNFSeProviderIPM::TratarRetornoCancelaNFSe;
};

// A cancellation answered for another NFS-e number cancels not the one asked for; the
// same number with leading zeros is the one asked.
TEST(NfseIPMServicos, ACancellationAnsweredForAnotherNfseIsNoCancellation) {
  ServicoIPM s;
  auto a = ambienteIPM("ipm-canc-outra", s.url(), "1.01");
  IPMExposto p(a->c());
  // Each answer number is paired with the error expected when 501 was asked. The comparison is by
  // value and not by text, so 000501 is accepted and 502 gives X204.
  const std::pair<const char*, const char*> casos[] = {{"502", "X204"}, {"000501", ""}, {"501", ""}};
  for (const auto& [numero, codigo] : casos) {
    SCOPED_TRACE(numero);
    TNFSeCancelaNFSeResponse r;
    r.InfCancelamento.NumeroNFSe = "501";
    r.ArquivoRetorno = std::string("<retorno><numero_nfse>") + numero +
                       "</numero_nfse><situacao_codigo_nfse>2</situacao_codigo_nfse></retorno>";
    p.TratarRetornoCancelaNFSe(r);
    std::string codigos;
    for (std::size_t i = 0; i < r.Erros.Count(); ++i) codigos += r.Erros[i].Codigo;
    EXPECT_EQ(codigos, codigo) << erros(r);
    // The situation is filled in only when the cancellation is confirmed. On a mismatch it stays
    // empty, although the answer itself carries status 2.
    EXPECT_EQ(r.RetCancelamento.Situacao, *codigo ? "" : "Cancelado");
  }
}

// A cancellation answer's messages go in each of its NFS-e: an error in any one of
// them makes the answer no cancellation.
TEST(NfseIPMServicos, AnErrorInAnyNfseOfACancellationAnswerIsRead) {
  ServicoIPM s;
  auto a = ambienteIPM("ipm-canc-varias", s.url(), "1.01");
  IPMExposto p(a->c());
  const std::string ok = "<mensagem><codigo>00001 - Sucesso</codigo></mensagem>";
  const std::string erro = "<mensagem><codigo>00231 - Nota ja cancelada</codigo></mensagem>";
  const struct {
    // The error is tried in the first and in the second NFS-e, because a reader that looked at
    // only one of them would still pass one of the two cases.
    std::string primeira, segunda, codigos;
  } casos[] = {{ok, ok, ""}, {erro, ok, "00231"}, {ok, erro, "00231"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.primeira + c.segunda);
    TNFSeCancelaNFSeResponse r;
    r.InfCancelamento.NumeroNFSe = "501";
    r.ArquivoRetorno = "<retorno><nfse>" + c.primeira + "</nfse><nfse>" + c.segunda + "</nfse></retorno>";
    p.TratarRetornoCancelaNFSe(r);
    std::string codigos;
    for (std::size_t i = 0; i < r.Erros.Count(); ++i) codigos += r.Erros[i].Codigo;
    EXPECT_EQ(codigos, c.codigos) << erros(r);
    // Only the refused cases check Sucesso. The rows with two good messages are judged by their
    // empty list of errors.
    if (!c.codigos.empty()) {
      EXPECT_FALSE(r.Sucesso);
    }
  }
}

// A send answer that names no NFS-e is no success; one with the number completes the note.
TEST(NfseIPMServicos, SendAnswersThatConfirmNothing) {
  ServicoIPM s;
  auto a = ambienteIPM("ipm-respostas", s.url(), "1.01");
  IPMExposto p(a->c());
  // X203 is for a readable answer that names no NFS-e, even when its message says Sucesso. X999 is
  // for an answer that cannot be read: cut-off XML, an impossible date, or a number or status
  // given twice. The single row without an error shows that a number and a series are enough.
  const struct {
    const char* resposta;
    const char* erros;
  } casos[] = {
      {"<retorno/>", "X203"},
      {"<retorno><mensagem><codigo>00001 - Sucesso</codigo></mensagem></retorno>", "X203"},
      {"<retorno><nfse></nfse></retorno>", "X203"},
      {"<retorno><numero_nfse>501</numero_nfse><serie_nfse>1</serie_nfse></retorno>", ""},
      {"<retorno><numero_nfse>", "X999"},
      // A date of the NFS-e that is no date refuses the answer.
      {"<retorno><numero_nfse>501</numero_nfse><data_nfse>ontem</data_nfse></retorno>", "X999"},
      // A number or status given twice is neither copy.
      {"<retorno><numero_nfse>501</numero_nfse><numero_nfse>502</numero_nfse></retorno>", "X999"},
      {"<retorno><numero_nfse>501</numero_nfse><situacao_codigo_nfse>1</situacao_codigo_nfse>"
       "<situacao_codigo_nfse>2</situacao_codigo_nfse></retorno>", "X999"},
  };
  for (const auto& k : casos) {
    // A fresh response for each answer, so errors do not carry over from one row to the next.
    TNFSeEmiteResponse r;
    r.ArquivoRetorno = k.resposta;
    p.TratarRetornoEmitir(r);
    SCOPED_TRACE(k.resposta);
    std::string codigos;
    for (std::size_t i = 0; i < r.Erros.Count(); ++i) codigos += r.Erros[i].Codigo;
    EXPECT_EQ(codigos, k.erros) << k.resposta << " " << erros(r);
    if (std::string(k.erros) == "X203") {
      EXPECT_FALSE(r.Sucesso) << k.resposta;
    }
  }
}

// A query answer giving its NFS-e or its RPS twice is neither copy: refused naming the
// group, and no note takes an NFS-e.
TEST(NfseIPMServicos, AQueryAnswerGivingItsNfseTwiceIsRefused) {
  ServicoIPM s;
  auto a = ambienteIPM("ipm-consulta-dobrada", s.url(), "1.01");
  IPMExposto p(a->c());
  TNotaFiscal& nota = a->c().NotasFiscais.New();
  // The note has the same RPS number as the answers, 123. Had a doubled answer been accepted, its
  // NFS-e would have had a note to go to, which makes the empty XmlNfse below meaningful.
  preencher(nota.NFSe(), "123");
  const std::string rps = "<rps><nro_recibo_provisorio>123</nro_recibo_provisorio></rps>";
  const std::string nf = "<nf><numero_nfse>501</numero_nfse><situacao_codigo_nfse>1</situacao_codigo_nfse></nf>";
  const std::string outra = "<nf><numero_nfse>502</numero_nfse><situacao_codigo_nfse>1</situacao_codigo_nfse></nf>";
  const std::pair<std::string, const char*> casos[] = {
      {"<nfse>" + rps + nf + outra + "</nfse>", "A tag nf "},
      {"<nfse>" + rps + "<rps><nro_recibo_provisorio>124</nro_recibo_provisorio></rps>" + nf + "</nfse>", "A tag rps "},
      {"<retorno>" + rps + "<rps><nro_recibo_provisorio>124</nro_recibo_provisorio></rps>" + nf + "</retorno>",
       "A tag rps "},
  };
  for (const auto& [resposta, tag] : casos) {
    SCOPED_TRACE(tag);
    TNFSeConsultaNFSeporRpsResponse r;
    r.ArquivoRetorno = resposta;
    p.TratarRetornoConsultaNFSeporRps(r);
    // Looks for the group name in the error text, so the refusal must say which group was doubled
    // and not just that reading failed.
    EXPECT_NE(erros(r).find(tag), std::string::npos) << erros(r);
    EXPECT_EQ(r.NumeroNota, "");
    EXPECT_TRUE(nota.XmlNfse.empty()) << nota.XmlNfse;
  }
}

// A send answer whose second NFS-e cannot be read is refused whole: the note of the
// first keeps no NFS-e.
TEST(NfseIPMServicos, AnAnswerWithADamagedLaterNfseChangesNoNote) {
  ServicoIPM s;
  auto a = ambienteIPM("ipm-resposta-danificada", s.url(), "1.01");
  IPMExposto p(a->c());
  TNotaFiscal& primeira = a->c().NotasFiscais.New();
  preencher(primeira.NFSe(), "123");
  TNotaFiscal& segunda = a->c().NotasFiscais.New();
  preencher(segunda.NFSe(), "124");
  // Builds one NFS-e for an RPS, with a number made of "50" and the RPS number, so RPS 123 gets
  // 50123. The situation is a parameter so that one of the two can be damaged.
  auto nfse = [](const char* rps, const char* situacao) {
    return std::string("<nfse><rps><nro_recibo_provisorio>") + rps +
           "</nro_recibo_provisorio></rps><nf><numero_nfse>50" + rps + "</numero_nfse><situacao_codigo_nfse>" +
           situacao + "</situacao_codigo_nfse></nf></nfse>";
  };
  TNFSeEmiteResponse r;
  // The good NFS-e comes first on purpose. A reader that updated notes while going through the
  // answer would already have changed the first note when it met the invalid situation 7 in the
  // second.
  r.ArquivoRetorno = "<retorno>" + nfse("123", "1") + nfse("124", "7") + "</retorno>";
  p.TratarRetornoEmitir(r);
  ASSERT_EQ(r.Erros.Count(), 1u) << erros(r);
  EXPECT_EQ(r.Erros[0].Codigo, "X999");
  // The message has to give the position in the answer as well as the field, so that the damaged
  // NFS-e can be found among several.
  EXPECT_NE(r.Erros[0].Descricao.find("NFS-e 2"), std::string::npos) << r.Erros[0].Descricao;
  EXPECT_NE(r.Erros[0].Descricao.find("situacao_codigo_nfse"), std::string::npos) << r.Erros[0].Descricao;
  EXPECT_TRUE(primeira.XmlNfse.empty()) << primeira.XmlNfse;
  EXPECT_TRUE(segunda.XmlNfse.empty()) << segunda.XmlNfse;
  EXPECT_EQ(primeira.NFSe().Numero, "");
}

}  // namespace

namespace {

// Porteirão (GO) has no TOM code: a note that names it, as the customer's city or
// the place of service, and every request of a company configured there, stop
// before anything is sent, naming the municipality.
TEST(NfseIPMServicos, AMunicipalityWithoutTomCodeStopsTheRequestNamingIt) {
  ServicoIPM s;
  s.autorizacao = kChave;
  // A complete section of its own, appended to the city table so that the last part of the test
  // can switch the company to this municipality.
  const std::string porteirao = "[5218052]\r\nNome=Porteirão\r\nUF=GO\r\nProvedor=IPM\r\nVersao=1.01\r\n";
  auto a = ambienteIPM("ipm-sem-tom", s.url(), "1.01", {}, TZAZiTipoAmbiente::taHomologacao, porteirao);
  TZAZiNFSeX& c = a->c();
  const std::string esperado =
      "O município Porteirão-GO (5218052) não tem código TOM, e o provedor IPM identifica os municípios por esse "
      "código: nada foi enviado.";
  // The unary plus turns each lambda without captures into a plain function pointer. Both then
  // have the same type, which the braced list of the loop needs. The two entries put the
  // municipality in the taker's address and in the item's place of service.
  for (auto ajuste : {+[](TNFSe& n) { n.Tomador.Endereco.CodigoMunicipio = "5218052"; },
                      +[](TNFSe& n) { n.Servico.ItemServico[0].CodMunPrestacao = "5218052"; }}) {
    TNotaFiscal& nota = c.NotasFiscais.New();
    preencher(nota.NFSe(), "123");
    ajuste(nota.NFSe());
    c.Emitir("1", TmodoEnvio::meAutomatico, false);
    const TNFSeEmiteResponse& r = c.WebService.Emite;
    EXPECT_FALSE(r.Sucesso);
    ASSERT_EQ(r.Erros.Count(), 1u) << erros(r);
    EXPECT_EQ(r.Erros[0].Codigo, "X020");
    EXPECT_EQ(r.Erros[0].Descricao, esperado);
    // Removes the refused note, which would otherwise be sent again with the next one and bring
    // its error along.
    c.NotasFiscais.Clear();
  }
  // A customer abroad carries no municipality of the table and goes.
  TNotaFiscal& fora = c.NotasFiscais.New();
  preencher(fora.NFSe(), "124");
  fora.NFSe().Tomador.Endereco.CodigoMunicipio = "9999999";
  c.Emitir("1", TmodoEnvio::meAutomatico, false);
  // Only the absence of X020 is checked. Whether the service then accepts this send is not part of
  // the rule.
  EXPECT_EQ(erros(c.WebService.Emite).find("X020"), std::string::npos) << erros(c.WebService.Emite);
  c.NotasFiscais.Clear();
  // Counted after the foreign taker's send, which is allowed to go out, so the final comparison
  // concerns the cancellation alone.
  const std::size_t antes = s.alvos().size();
  c.Configuracoes.Geral.SetCodigoMunicipio(5218052);
  TInfCancelamento inf;
  inf.NumeroNFSe = "1";
  inf.SerieNFSe = "1";
  inf.MotCancelamento = "Erro de digitação";
  c.CancelarNFSe(inf);
  ASSERT_EQ(c.WebService.CancelaNFSe.Erros.Count(), 1u) << erros(c.WebService.CancelaNFSe);
  EXPECT_EQ(c.WebService.CancelaNFSe.Erros[0].Descricao, esperado);
  EXPECT_EQ(s.alvos().size(), antes);
}

// The three cancellation requests the layout has, as the service receives them.
TEST(NfseIPMServicos, CancellationRequestForms) {
  // corpo is the beginning of the expected body and not the whole of it. Version 1.01 adds the
  // series after the number, the signing switch gives the nfse element an Id, and
  // SolicitarCancelamento replaces the document with a request that also names the substitute
  // note.
  struct Caso {
    const char* versao;
    const char* params;
    const char* corpo;
  } casos[] = {
      {"1.00", "", "<nfse><nf><numero>501</numero><situacao>C</situacao><observacao>Erro</observacao></nf>"
                   "<prestador><cpfcnpj>11222333000181</cpfcnpj><cidade>6055</cidade></prestador></nfse>"},
      {"1.01", "", "<nfse><nf><numero>501</numero><serie_nfse>1</serie_nfse><situacao>C</situacao>"
                   "<observacao>Erro</observacao></nf>"},
      {"1.01", "Assinar:AssCancelarNfse", "<nfse Id=\"nota\"><nf><numero>501</numero>"},
      {"1.00", "SolicitarCancelamento:1",
       "<solicitacao_cancelamento><prestador><cpfcnpj>11222333000181</cpfcnpj><cidade>6055</cidade></prestador>"
       "<documentos><nfse><numero>501</numero><serie>1</serie><observacao>Erro</observacao><substituta><numero>502"
       "</numero><serie>1</serie></substituta></nfse></documentos></solicitacao_cancelamento>"},
  };
  int i = 0;
  for (const Caso& c : casos) {
    // A new service for each case, so the bodies it recorded belong to this case and its
    // credentials can follow the version.
    ServicoIPM s;
    s.autorizacao = std::string(c.versao) == "1.00" ? kChave : basicEsperado();
    s.consultaEsperada = "?eletron=1";
    auto a = ambienteIPM("ipm-cancelamento-" + std::to_string(i++), s.url(), c.versao, c.params);
    TInfCancelamento inf;
    inf.NumeroNFSe = "501";
    inf.SerieNFSe = "1";
    inf.MotCancelamento = "Erro";
    // The substitute's number and series are given only for the request form, the one whose
    // expected body has a substituta group.
    if (std::string(c.params).rfind("Solicitar", 0) == 0) {
      inf.NumeroNFSeSubst = "502";
      inf.SerieNFSeSubst = "1";
    }
    a->c().CancelarNFSe(inf);
    ASSERT_FALSE(s.corpos().empty()) << c.params << erros(a->c().WebService.CancelaNFSe);
    EXPECT_EQ(s.corpos().back().rfind(c.corpo, 0), 0u) << c.versao << " " << c.params << "\n" << s.corpos().back();
    // The signing switch of the city signs the request on its "nfse" element.
    EXPECT_EQ(s.corpos().back().find("SignatureValue") != std::string::npos,
              std::string(c.params).rfind("Assinar", 0) == 0)
        << s.corpos().back();
    // No NFS-e of that number was issued: the service's refusal is the answer.
    EXPECT_FALSE(a->c().WebService.CancelaNFSe.Sucesso);
  }
}

// The city checks each "nfse" against the layout's schema and converts an RPS once.
TEST(NfseIPMServicos, ForgedAndRepeatedDocumentsGetTheCitysMessages) {
  // The first send must succeed, because the later bodies are made from it and the repeated one
  // counts as a repeat only when RPS 321 has already been converted into NFS-e 501.
  ServicoIPM s;
  s.autorizacao = basicEsperado();
  s.consultaEsperada = "?eletron=1";
  auto a = ambienteIPM("ipm-forjadas", s.url(), "1.01");
  TZAZiNFSeX& c = a->c();
  preencher(c.NotasFiscais.New().NFSe(), "321");
  c.Emitir("1", TmodoEnvio::meAutomatico, false);
  ASSERT_TRUE(c.WebService.Emite.Sucesso) << erros(c.WebService.Emite);
  // Taken as a copy, so the recorded request stays the same while further ones arrive at the
  // service. at(0) throws if nothing was recorded.
  const orvane::nettest::ReceivedRequest envio = s.pedidos().at(0);
  namespace mk = orvane::testkit::municipal;
  // The bodies are built from the accepted request: one with a taker kind the schema does not
  // allow, one unchanged and one empty. All three expect status 200, since the city reports a
  // refusal inside the answer's message and not through the HTTP status.
  mk::conferirForjados(s.origem(), envio,
                       {{"fora do schema", mk::trocar(envio.body, "<tipo>F</tipo>", "<tipo>X</tipo>"), 200,
                         "<codigo>00002 - documento fora do leiaute: schema:"},
                        {"o mesmo RPS de novo", envio.body, 200, "<codigo>L801 - RPS ja convertido na NFS-e 501</codigo>"},
                        {"corpo vazio", "", 200, "<codigo>00002 - xml invalido</codigo>"}});
}

}  // namespace
