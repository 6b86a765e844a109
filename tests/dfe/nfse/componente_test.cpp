// The component's identifiers, integrity hash, reason texts, service arguments and the
// searches of its document list.
#include <gtest/gtest.h>

#include <sstream>

#include <fstream>
#include <functional>
#include <stdexcept>
#include <tuple>
#include <vector>

#include "dfe/common/errors.h"
#include "dfe/common/maillink.h"
#include "dfe/nfse/provider/provider.h"
#include "dfe/nfse/provider/webservice.h"
#include "tests/dfe/nfse/familia_teste.h"

using namespace orvane::dfe::nfse;
namespace tn = orvane::testnfse;

// One note is changed step by step, so each expectation depends on the fields and options set
// before it. The order of the blocks matters: the NFS-e number set later takes over from the RPS
// number, and the national key takes over from both.
TEST(NfseComponente, NumIDPlainLongAndNational) {
  TZAZiNFSeX c;
  TNFSe n;
  n.IdentificacaoRps.Numero = "123";
  n.IdentificacaoRps.Serie = "A1";
  n.DataEmissao = orvane::core::DateTime::fromCivil(2024, 3, 15, 9, 30);
  n.Prestador.IdentificacaoPrestador.CpfCnpj = "11.222.333/0001-81";
  // The short form is the RPS number followed directly by its series, with no separator.
  EXPECT_EQ(c.GetNumID(&n), "123A1");
  c.Configuracoes.Arquivos.NomeLongoNFSe = true;
  c.Configuracoes.WebServices.UF = "SP";
  // The long form joins 35 for SP, 2403 for March 2024, the 14 digits of the provider's document
  // without punctuation, 56, and the number padded to 15 digits. The series is not part of it.
  EXPECT_EQ(c.GetNumID(&n), "3524031122233300018156000000000000123");
  n.IdentificacaoRps.Numero = "12A";
  // "12A" is not a plain number, so the 15 digits of the number part become zeros instead of
  // holding part of it or raising.
  EXPECT_EQ(c.GetNumID(&n), "3524031122233300018156" + std::string(15, '0'));
  // The NFS-e number, when there is one, names the note.
  n.Numero = "77";
  n.SeriePrestacao = "9";
  c.Configuracoes.Arquivos.NomeLongoNFSe = false;
  // With an NFS-e number the short form is "77" plus SeriePrestacao "9"; the RPS number "12A" and
  // its series "A1" are no longer used.
  EXPECT_EQ(c.GetNumID(&n), "779");
  // A national note: the digits of its access key.
  n.infNFSe.nNFSe = "77";
  n.infNFSe.ID = "NFS35503082211222333000181000000000000724031234567890";
  // The "NFS" in front of the key is dropped and its 50 digits remain; the number and series that
  // gave "779" play no part.
  EXPECT_EQ(c.GetNumID(&n), "35503082211222333000181000000000000724031234567890");
  // A null note is refused with the component's own exception and is not dereferenced.
  EXPECT_THROW(c.GetNumID(nullptr), EZAZiNFSeException);
}

TEST(NfseComponente, IntegrityIgnoresLayoutAndAppendsTheKey) {
  TZAZiNFSeX c;
  c.Configuracoes.Geral.Emitente.WSChaveAcesso = "ABC";
  const std::string h = c.GerarIntegridade("<Rps> <Numero>1</Numero>\r\n</Rps>");
  // 128 hexadecimal digits are 512 bits.
  ASSERT_EQ(h.size(), 128u);
  // Pinning the first and last eight digits is enough to notice a change in the algorithm, in what
  // is stripped from the text or in how the key is joined to it.
  EXPECT_EQ(h.substr(0, 8), "9dc8d18d");
  EXPECT_EQ(h.substr(120), "01bc7dc4");
  // The same elements without the blank and the line break give the same hash, so reformatting an
  // XML does not change its integrity value.
  EXPECT_EQ(c.GerarIntegridade("<Rps><Numero>1</Numero></Rps>"), h);
  EXPECT_EQ(h.find_first_not_of("0123456789abcdef"), std::string::npos);
  c.Configuracoes.Geral.Emitente.WSChaveAcesso = "ABD";
  // Only the last letter of the key changed, from "ABC" to "ABD", which shows that the key takes
  // part in the hash.
  EXPECT_NE(c.GerarIntegridade("<Rps><Numero>1</Numero></Rps>"), h);
}

TEST(NfseComponente, ReasonTexts) {
  const std::pair<const char*, const char*> casos[] = {
      {"linha 1\r\nlinha 2", "linha 1;linha 2"},
      {"a\rb\nc", "a;b;c"},
      {"Serviço não prestado", "Servico nao prestado"},
      {"tab\there", "tab here"},
      {"   ", "   "},
  };
  // A line break becomes one ";" whether it is written as CR LF, CR or LF. The CR LF pair has to
  // count as one break: replacing each character by itself would give "linha 1;;linha 2".
  for (const auto& [de, para] : casos) EXPECT_EQ(TZAZiNFSeX::NormalizarMotivo(de), para) << de;
}

TEST(NfseComponente, ServiceArgumentsAreCheckedAndWritten) {
  auto a = tn::novoAmbiente("componente-args", "https://127.0.0.1:1/nfse");
  TZAZiNFSeX& c = *a->comp;
  // The test family offers no event query: the arguments are written before it says so.
  for (int seq : {0, -3}) {
    // Each call raises because the family lacks the service, yet the request fields stay written
    // and can be read afterwards. With an event type given, a sequence of 0 or less is raised to
    // 1.
    EXPECT_THROW(c.ConsultarEvento("chave", TtpEvento::teCancelamento, seq), orvane::dfe::EZAZiDFeException);
    EXPECT_EQ(c.WebService.ConsultarEvento.nSeqEvento, 1);
  }
  EXPECT_THROW(c.ConsultarEvento("chave", TtpEvento::teCancelamento, 4), orvane::dfe::EZAZiDFeException);
  EXPECT_EQ(c.WebService.ConsultarEvento.nSeqEvento, 4);
  // Every event of the note, or of one type: no sequence.
  EXPECT_THROW(c.ConsultarEvento("outra"), orvane::dfe::EZAZiDFeException);
  // The same request object serves each call. Asking by key alone has to put the type back to
  // teNenhum, or the teCancelamento of the calls above would narrow this query.
  EXPECT_EQ(c.WebService.ConsultarEvento.tpEvento, TtpEvento::teNenhum);
  EXPECT_EQ(c.WebService.ConsultarEvento.nSeqEvento, 0);
  EXPECT_THROW(c.ConsultarEvento("outra", TtpEvento::teConfirmacaoTomador), orvane::dfe::EZAZiDFeException);
  EXPECT_EQ(c.WebService.ConsultarEvento.tpEvento, TtpEvento::teConfirmacaoTomador);
  EXPECT_EQ(c.WebService.ConsultarEvento.nSeqEvento, 0);
  EXPECT_EQ(c.WebService.ConsultarEvento.ChaveNFSe, "outra");

  // The query by RPS and the national declaration's two forms write the response's fields.
  const TNFSeConsultaNFSeporRpsResponse& porRps = c.WebService.ConsultaNFSeporRps;
  // Six different values are passed so that two arguments swapped on their way to the fields would
  // show in the comparison below.
  EXPECT_THROW(c.ConsultarNFSePorRps("12", "A", "1", "CV9", "11222333000181", "7"), orvane::dfe::EZAZiDFeException);
  EXPECT_EQ((std::vector<std::string>{porRps.NumeroRps, porRps.SerieRps, porRps.TipoRps, porRps.CodigoVerificacao,
                                      porRps.CNPJCPFTomador, porRps.NumeroLote}),
            (std::vector<std::string>{"12", "A", "1", "CV9", "11222333000181", "7"}));
  EXPECT_THROW(c.ConsultarDPSPorChave("DPS355030821122233300018100001000000000000012"), orvane::dfe::EZAZiDFeException);
  EXPECT_EQ(porRps.NumeroRps, "DPS355030821122233300018100001000000000000012");
  // The key of the declaration goes into both the number and the identifier, and the series "A" of
  // the query before it has to be gone.
  EXPECT_EQ(porRps.idRps, porRps.NumeroRps);
  EXPECT_EQ(porRps.SerieRps, "");
  EXPECT_THROW(c.ConsultarDPSPorNumero("13", "B"), orvane::dfe::EZAZiDFeException);
  // Joining the three fields checks them at once: "13" and "B" are written, and the identifier
  // left by the query by key has to be empty again.
  EXPECT_EQ(porRps.NumeroRps + porRps.SerieRps + porRps.idRps, "13B");
  TInfConsultaLinkNFSe link;
  link.NumeroNFSe = "55";
  link.Pagina = 2;
  EXPECT_THROW(c.ConsultarLinkNFSe(link), orvane::dfe::EZAZiDFeException);
  EXPECT_EQ(c.WebService.ConsultaLinkNFSe.InfConsultaLinkNFSe.NumeroNFSe, "55");
  EXPECT_EQ(c.WebService.ConsultaLinkNFSe.InfConsultaLinkNFSe.Pagina, 2);
  try {
    // Eleven digits have the length of a CPF, and this query takes a CNPJ. The message is compared
    // because the family's own refusal would also raise, with another text.
    c.ConsultarDFe("12345678901", 5);
    ADD_FAILURE();
  } catch (const EZAZiNFSeException& e) {
    EXPECT_STREQ(e.what(), "Cnpj inválido");
  }
  EXPECT_THROW(c.ConsultarDFe("", 5), orvane::dfe::EZAZiDFeException);  // accepted, then not offered
  EXPECT_EQ(c.WebService.ConsultarDFe.NSU, 5);

  // A substitution check always stops, whether or not the log takes it.
  c.OnGerarLog = [](const std::string&, bool& tratado) { tratado = true; };
  // Each row passes one check more than the row before it, which fixes their order: first the
  // number, then the cancellation code, then the presence of an RPS in the list.
  for (const auto& [numero, codigo, mensagem] :
       {std::tuple<const char*, const char*, const char*>{"", "2", "ERRO: Numero da NFS-e não informada"},
        {"10", "", "ERRO: Código de Cancelamento não informado"},
        {"10", "2", "ERRO: Nenhum RPS adicionado ao Lote"}}) {
    try {
      c.SubstituirNFSe(numero, "1", codigo, "m", "1", "", "");
      ADD_FAILURE() << mensagem;
    } catch (const EZAZiNFSeException& e) {
      EXPECT_STREQ(e.what(), mensagem);
    }
  }

  TInfCancelamento inf;
  inf.ChaveNFSe = "3550308221122233300018100000000001234567";
  inf.MotCancelamento = "erro\r\nde digitacao";
  std::vector<TStatusZAZiNFSe> estados;
  // The handler records each status as it is announced, so the list shows the order of the changes
  // and not only the last one.
  c.OnStatusChange = [&] { estados.push_back(c.Status()); };
  EXPECT_THROW(c.CancelarNFSe(inf), orvane::dfe::EZAZiDFeException);
  // The family's step raised; the status still went back to idle.
  EXPECT_EQ(estados, (std::vector<TStatusZAZiNFSe>{TStatusZAZiNFSe::stNFSeCancelamento, TStatusZAZiNFSe::stNFSeIdle}));
  // The municipality is filled in the caller's own record, not only in the request, so inf is
  // changed by the call even though it raises.
  EXPECT_EQ(inf.CodMunicipio, tn::kCidadeTeste);
  EXPECT_EQ(c.WebService.CancelaNFSe.InfCancelamento.NumeroNFSe, "810000000");
  // The reason goes through the same normalisation as NormalizarMotivo: the CR LF in the caller's
  // text is one ";" in the request.
  EXPECT_EQ(c.WebService.CancelaNFSe.InfCancelamento.MotCancelamento, "erro;de digitacao");

  // The substitution from a record: the same checks, the municipality defaulted in the
  // caller's record too, the reason normalised.
  TInfCancelamento sub;
  sub.CodCancelamento = "2";
  try {
    c.SubstituirNFSe(sub);
    ADD_FAILURE() << "a substitution without the NFS-e number";
  } catch (const EZAZiNFSeException& e) {
    EXPECT_STREQ(e.what(), "ERRO: Numero da NFS-e não informada");
  }
  // The missing number is refused before the municipality is defaulted, so a refused record comes
  // back unchanged in this field.
  EXPECT_EQ(sub.CodMunicipio, 0);
  // A note in the list gets past the last of the three checks; sub already holds the code, and the
  // number follows.
  c.NotasFiscais.New().NFSe().IdentificacaoRps.Numero = "11";
  sub.NumeroNFSe = "10";
  sub.SerieNFSe = "1";
  sub.MotCancelamento = "valor\r\nerrado";
  sub.NumeroLote = "7";
  sub.NumeroNFSeSubst = "9";
  // Unlike the cancellation above, this call is expected to return without raising.
  c.SubstituirNFSe(sub);
  EXPECT_EQ(sub.CodMunicipio, tn::kCidadeTeste);
  const TInfCancelamento& enviado = c.WebService.SubstituiNFSe.InfCancelamento;
  // Both sides are built as vectors in the same order, so a failure prints the six fields
  // together. The reason is the only one whose text differs from what the caller set.
  EXPECT_EQ((std::vector<std::string>{enviado.NumeroNFSe, enviado.SerieNFSe, enviado.CodCancelamento,
                                      enviado.MotCancelamento, enviado.NumeroLote, enviado.NumeroNFSeSubst}),
            (std::vector<std::string>{"10", "1", "2", "valor;errado", "7", "9"}));
  EXPECT_EQ(enviado.CodMunicipio, tn::kCidadeTeste);
}

// Without a mail link the component refuses; the sending through the company's account
// is in tests/einvoice/issue/controller_faturamento_nfse_test.cpp.
TEST(NfseComponente, MailWithoutALinkIsRefused) {
  TZAZiNFSeX c;
  orvane::dfe::TMensagemDFe m;
  m.Para = "cliente@exemplo.com.br";
  m.Documento = "<Nfse/>";
  std::vector<TStatusZAZiNFSe> mudancas;
  c.OnStatusChange = [&] { mudancas.push_back(c.Status()); };
  try {
    c.EnviarEmail(m);
    ADD_FAILURE() << "mail without a link";
  } catch (const EZAZiNFSeException& e) {
    EXPECT_STREQ(e.what(), "Componente ZAZiMail não associado");
  }
  // The refusal comes before the first status change, so a listener never sees the component enter
  // a sending state that it would have to leave again.
  EXPECT_TRUE(mudancas.empty());
}

TEST(NfseLista, SearchesSortByTheirKey) {
  TZAZiNFSeX c;
  // The notes go in unsorted, as 10, 3, 7, so that a search that sorts the list leaves a visible
  // trace.
  for (const char* n : {"10", "3", "7"}) {
    TNotaFiscal& nota = c.NotasFiscais.New();
    nota.NFSe().IdentificacaoRps.Numero = n;
    nota.NFSe().IdentificacaoRps.Serie = "A";
    nota.NFSe().Prestador.IdentificacaoPrestador.CpfCnpj = "1222333000181";
    // The NFS-e number runs against the RPS number (10, 3 and 7 get 90, 97 and 93), so sorting by
    // one key reverses the order of the other.
    nota.NFSe().Numero = std::to_string(100 - std::stoi(n));
  }
  TNotaFiscal* achada = c.NotasFiscais.FindByRps("007");
  // "007" finds "7" because the numbers are compared by value and not as text.
  ASSERT_NE(achada, nullptr);
  EXPECT_EQ(achada->NFSe().IdentificacaoRps.Numero, "7");
  std::vector<std::string> ordem;
  for (std::size_t i = 0; i < c.NotasFiscais.Count(); ++i) ordem.push_back(c.NotasFiscais[i].NFSe().IdentificacaoRps.Numero);
  // The search leaves the list sorted by RPS number, and by value: as text "10" would come before
  // "3". An index taken before a search may therefore name another note after it.
  EXPECT_EQ(ordem, (std::vector<std::string>{"3", "7", "10"}));
  EXPECT_EQ(c.NotasFiscais.FindByRps("8"), nullptr);

  // By NFS-e number the list is put in that order (97, 93, 90 -> 90, 93, 97).
  ASSERT_NE(c.NotasFiscais.FindByNFSe("93"), nullptr);
  EXPECT_EQ(c.NotasFiscais[0].NFSe().Numero, "90");
  // The composite key pads CNPJ, series and number before comparing.
  TNotaFiscal* k = c.NotasFiscais.FindByCnpjCpfSerieRps("1222333000181", "A", "03");
  // "03" matches the stored "3" thanks to the padding. The next search shows that the series
  // counts too: "B" finds nothing although document and number fit.
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(k->NFSe().IdentificacaoRps.Numero, "3");
  EXPECT_EQ(c.NotasFiscais.FindByCnpjCpfSerieRps("1222333000181", "B", "3"), nullptr);
  TZAZiNFSeX vazio;
  EXPECT_EQ(vazio.NotasFiscais.FindByRps("1"), nullptr);

  // RPS numbers of up to 15 digits are told apart; a number asked that is none finds no
  // note, not one that has no number yet.
  TZAZiNFSeX longos;
  // The first two numbers differ only in their last digit and do not fit in 32 bits, so a narrower
  // or rounded comparison would mix them up. The empty one stands for a note not numbered yet.
  for (const char* n : {"202400000000001", "202400000000002", "", "9.01"})
    longos.NotasFiscais.New().NFSe().IdentificacaoRps.Numero = n;
  // A number written with a separator is found by its digits, as it was sent.
  ASSERT_NE(longos.NotasFiscais.FindByRps("901"), nullptr);
  EXPECT_EQ(longos.NotasFiscais.FindByRps("901")->NFSe().IdentificacaoRps.Numero, "9.01");
  for (const char* n : {"202400000000001", "202400000000002"}) {
    TNotaFiscal* x = longos.NotasFiscais.FindByRps(n);
    ASSERT_NE(x, nullptr) << n;
    EXPECT_EQ(x->NFSe().IdentificacaoRps.Numero, n);
  }
  // The two sides are not treated alike: a stored "9.01" counts as 901, but a number asked for has
  // to be digits already. "0" must not land on the note whose number is empty.
  for (const char* nenhum : {"", "9.01", "0", "A12"}) {
    EXPECT_EQ(longos.NotasFiscais.FindByRps(nenhum), nullptr) << nenhum;
    EXPECT_EQ(longos.NotasFiscais.FindByNFSe(nenhum), nullptr) << nenhum;
  }
  // The list stops at its bound instead of taking notes without end.
  TZAZiNFSeX cheio;
  // Fills the list to exactly its bound; these calls have to succeed, and the next one is the
  // first to be refused.
  for (std::size_t i = 0; i < TNotasFiscais::kMaximo; ++i) cheio.NotasFiscais.New();
  try {
    cheio.NotasFiscais.New();
    ADD_FAILURE();
  } catch (const EZAZiNFSeException& e) {
    EXPECT_STREQ(e.what(), "A lista passa de 10000 notas: nenhum lote nem resposta de um município traz tantas.");
  }
  // The refused call adds nothing, so the list stays usable at its bound.
  EXPECT_EQ(cheio.NotasFiscais.Count(), TNotasFiscais::kMaximo);
}

TEST(NfseProvedorBase, QueryPrefixAndCancellationId) {
  struct Caso {
    const char* ini;
    const char* fim;
    int pagina;
    bool datas;
    const char* prefixo;
  };
  // Without dates the prefix is first number, last number and page, padded to 15, 15 and 6 digits:
  // "10", "20" and 1 give 36 digits. "abc" is no number and becomes 15 zeros. With dates it is the
  // two days as year, month and day, and the numbers and page are left out.
  const Caso casos[] = {
      {"10", "20", 1, false, "000000000000010000000000000020000001"},
      {"abc", "7", 12, false, "000000000000000000000000000007000012"},
      {"10", "20", 1, true, "2024030120240331"},
  };
  for (const Caso& k : casos) {
    TInfConsultaNFSe inf;
    inf.NumeroIniNFSe = k.ini;
    inf.NumeroFinNFSe = k.fim;
    inf.Pagina = k.pagina;
    // When the flag is off both dates keep their default, which is how the provider sees that the
    // query has no period.
    if (k.datas) {
      inf.DataInicial = orvane::core::DateTime::fromCivil(2024, 3, 1);
      inf.DataFinal = orvane::core::DateTime::fromCivil(2024, 3, 31);
    }
    EXPECT_EQ(TZAZiNFSeXProvider::PrefixoConsultaNFSe(inf), k.prefixo) << k.ini;
  }
  auto a = tn::novoAmbiente("provedor-ids", "https://127.0.0.1:1/nfse");
  auto* p = dynamic_cast<TZAZiNFSeXProvider*>(a->comp->Provider());
  ASSERT_NE(p, nullptr);
  // The value after "Canc_" is the document, "12345" and "77" joined without separators. The
  // leading blank is part of the result, so it can follow an element name directly.
  EXPECT_EQ(p->DefinirIDCancelamento("11222333000181", "12345", "77"), " Id=\"Canc_112223330001811234577\"");
  EXPECT_EQ(p->DefinirIDLote("10"), " Id=\"Lote_10\"");
  p->ConfigGeral().Identificador.clear();
  // With no attribute name configured the whole attribute disappears, blank included, instead of
  // leaving an empty Id.
  EXPECT_EQ(p->DefinirIDCancelamento("1", "2", "3"), "");
  EXPECT_EQ(p->DefinirIDLote("10"), "");
}

// The RPS start tag of an own-layout batch: the first start tag, with its prefix and
// attributes, becomes a bare "Rps" one (under PrefixoTS when no "<Rps>" is in the text).
TEST(NfseProvedorBase, RpsStartTagOfTheBatch) {
  // AjustarTagRps is reached through a derived struct because C++ grants access to a protected
  // member when it is named through the derived class; the resulting member pointer can then be
  // applied to the provider p. No Abre object is ever made.
  struct Abre : TZAZiNFSeProviderProprio {
    static std::string tag(TZAZiNFSeProviderProprio& p, const std::string& rps) {
      return (p.*(&Abre::AjustarTagRps))(rps);
    }
  };
  struct Caso {
    const char* prefixoTS;
    const char* rps;
    const char* esperado;
  };
  // Only the start tag changes: in the first row it takes the prefix "tc" while the end tag keeps
  // "ns2". In the last row the first start tag is Lista, and that is the one replaced, without a
  // prefix because "<Rps>" occurs in the text.
  const Caso casos[] = {
      {"tc", "<ns2:Rps xmlns:ns2=\"http://x\"><Numero>1</Numero></ns2:Rps>", "<tc:Rps><Numero>1</Numero></ns2:Rps>"},
      {"", "<ns2:Rps xmlns:ns2=\"http://x\"><Numero>1</Numero></ns2:Rps>", "<Rps><Numero>1</Numero></ns2:Rps>"},
      {"tc", "<Lista Id=\"a\"><Rps></Rps></Lista>", "<Rps><Rps></Rps></Lista>"},
  };
  auto a = tn::novoAmbiente("provedor-tag-rps", "https://127.0.0.1:1/nfse");
  auto* p = dynamic_cast<TZAZiNFSeProviderProprio*>(a->comp->Provider());
  ASSERT_NE(p, nullptr);
  for (const Caso& k : casos) {
    // The prefix is not an argument: the provider reads it from its message settings, so each row
    // has to set it before the call.
    p->ConfigMsgDados().PrefixoTS = k.prefixoTS;
    EXPECT_EQ(Abre::tag(*p, k.rps), k.esperado) << k.rps;
  }
}

TEST(NfseProvedorBase, DocumentFiles) {
  auto a = tn::novoAmbiente("provedor-arquivos", "https://127.0.0.1:1/nfse");
  TZAZiNFSeX& c = *a->comp;
  auto* p = dynamic_cast<TZAZiNFSeXProvider*>(c.Provider());
  ASSERT_NE(p, nullptr);
  c.Configuracoes.Arquivos.PathNFSe = a->pasta / "notas";
  c.Configuracoes.Arquivos.PathCan = a->pasta / "can";
  // This reference is used again near the end, after several more notes have been added, so the
  // test relies on the list keeping its notes in place as it grows.
  TNotaFiscal& n = tn::adicionarRps(c, 7);
  n.XmlRps = "<Rps>7</Rps>";
  // An RPS alone is no NFS-e: not named, not confirmed, not copied.
  EXPECT_FALSE(p->SalvarXmlNfse(n));
  EXPECT_FALSE(n.Confirmada);
  EXPECT_EQ(n.NomeArq, "");
  EXPECT_EQ(n.XmlNfse, "");
  // With Salvar off the NFS-e is named and confirmed, nothing is written.
  n.XmlNfse = "<Nfse>7</Nfse>";
  // The result says that the note holds an NFS-e, not that a file was written: with Salvar off it
  // is true and the file named does not exist.
  EXPECT_TRUE(p->SalvarXmlNfse(n));
  EXPECT_TRUE(n.Confirmada);
  EXPECT_EQ(std::filesystem::path(n.NomeArq).filename(), "7A-nfse.xml");
  EXPECT_FALSE(std::filesystem::exists(n.NomeArq));
  c.Configuracoes.Arquivos.Salvar = true;
  EXPECT_TRUE(p->SalvarXmlNfse(n));
  EXPECT_TRUE(std::filesystem::exists(n.NomeArq));
  p->ConfigGeral().FormatoArqNota = TFormatoArq::tfaJson;
  n.XmlNfse = "<?xml version=\"1.0\"?>{\"nfse\": 7}";
  EXPECT_TRUE(p->SalvarXmlNfse(n));
  // NomeArq held "7A-nfse.xml" from the earlier saves; the extension follows the format set now,
  // so the name is not simply kept.
  EXPECT_EQ(std::filesystem::path(n.NomeArq).filename(), "7A-nfse.json");
  std::ifstream in(n.NomeArq);
  // The XML declaration in front of the JSON body is dropped on writing, leaving a file that
  // parses as JSON.
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), "{\"nfse\": 7}");
  // The authority's mirror of an NFS-e is saved when the note holds no NFS-e text.
  TNotaFiscal& espelho = tn::adicionarRps(c, 9);
  espelho.XmlRps = "<Rps>9</Rps>";
  espelho.XmlEspelho = "{\"espelho\": 9}";
  EXPECT_TRUE(p->SalvarXmlNfse(espelho));
  EXPECT_TRUE(espelho.Confirmada);
  std::ifstream inEspelho(espelho.NomeArq);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(inEspelho)), {}), "{\"espelho\": 9}");
  // Under the long names, an issued note that came back without its emission date
  // or provider document is still confirmed and kept, under its number.
  c.Configuracoes.Arquivos.NomeLongoNFSe = true;
  c.Configuracoes.WebServices.UF = "SP";
  TNotaFiscal& semData = tn::adicionarRps(c, 11);
  // An empty date and document leave the long name without its parts. The name falls back to
  // number and series, "11A", and the note is not lost.
  semData.NFSe().DataEmissao = {};
  semData.NFSe().Prestador.IdentificacaoPrestador.CpfCnpj.clear();
  semData.XmlNfse = "<Nfse>11</Nfse>";
  p->ConfigGeral().FormatoArqNota = TFormatoArq::tfaXml;
  EXPECT_TRUE(p->SalvarXmlNfse(semData));
  EXPECT_TRUE(semData.Confirmada);
  EXPECT_EQ(std::filesystem::path(semData.NomeArq).filename(), "11A-nfse.xml");
  EXPECT_TRUE(std::filesystem::exists(semData.NomeArq));
  // Back to short names, which the checks below expect, such as "7A-rps.xml".
  c.Configuracoes.Arquivos.NomeLongoNFSe = false;

  // A returned NFS-e goes into the note given, or into a note added for it; a text
  // holding only an RPS stays an RPS.
  TNotaFiscal& oito = tn::adicionarRps(c, 8);
  const std::size_t antes = c.NotasFiscais.Count();
  // The note passed in is filled and returned, and the count stays as it was, so nothing is added
  // when the caller already has a note.
  EXPECT_EQ(p->CarregarXmlNFSe(&oito, "<CompNfse><Nfse><Numero>31</Numero></Nfse></CompNfse>"), &oito);
  EXPECT_EQ(oito.NFSe().Numero, "31");
  EXPECT_EQ(c.NotasFiscais.Count(), antes);
  TNotaFiscal* nova = p->CarregarXmlNFSe(nullptr, "<CompNfse><Nfse><Numero>32</Numero></Nfse></CompNfse>");
  ASSERT_EQ(c.NotasFiscais.Count(), antes + 1);
  // With a null note a new one is added at the end of the list, and the pointer returned is that
  // element, not a copy.
  EXPECT_EQ(nova, &c.NotasFiscais[antes]);
  EXPECT_EQ(nova->NFSe().Numero, "32");
  EXPECT_NE(nova->XmlNfse.find("<Numero>32</Numero>"), std::string::npos);
  TNotaFiscal* rps = p->CarregarXmlNFSe(nullptr, "<Rps><InfRps Id=\"r\"><Numero>3</Numero></InfRps></Rps>");
  ASSERT_NE(rps, nullptr);
  EXPECT_FALSE(rps->XmlRps.empty());
  EXPECT_EQ(rps->XmlNfse, "");
  EXPECT_FALSE(p->SalvarXmlNfse(*rps));

  // Names taken from answers keep letters, digits and "-"; nothing else reaches the path.
  const std::pair<const char*, const char*> nomes[] = {
      {"../../etc/passwd", "etcpasswd-nfse.pdf"}, {"123-A", "123-A-nfse.pdf"}, {"a b/c", "abc-nfse.pdf"}};
  for (const auto& [nome, arquivo] : nomes) {
    // Dots, slashes and blanks are dropped rather than replaced, so "../../etc/passwd" becomes
    // "etcpasswd" and the file stays directly inside the notes folder.
    std::filesystem::path f = p->SalvarPDFNfse(nome, "%PDF-1.4");
    EXPECT_EQ(f.filename(), arquivo);
    EXPECT_EQ(f.parent_path(), a->pasta / "notas");
    EXPECT_TRUE(std::filesystem::exists(f));
  }
  // These names have no letter or digit to keep. Saving raises, because otherwise such documents
  // would share one name made of the suffix alone.
  for (const char* vazio : {"", "../", "  "}) {
    EXPECT_THROW(p->SalvarXmlEvento(vazio, "<e/>"), orvane::dfe::EZAZiDFeException) << vazio;
    EXPECT_THROW(p->SalvarXmlCancelamento(vazio, "<c/>"), orvane::dfe::EZAZiDFeException) << vazio;
  }
  p->ConfigGeral().FormatoArqEvento = TFormatoArq::tfaTxt;
  EXPECT_EQ(std::filesystem::path(p->SalvarXmlEvento("ev-1", "<e/>")).filename(), "ev-1.txt");
  EXPECT_EQ(std::filesystem::path(p->SalvarXmlCancelamento("c-1", "<c/>")).parent_path(), a->pasta / "can");

  // The RPS file: an XML RPS as it is; a text or JSON body without the XML declaration,
  // under the family's extension, in the single-byte code page.
  c.Configuracoes.Arquivos.PathRPS = a->pasta / "rps";
  // conteudo is the text the note should hold after saving, in UTF-8; gravado is the exact bytes
  // expected in the file.
  struct CasoRps {
    TFormatoArq formato;
    const char* arquivo;
    const char* conteudo;
    const char* gravado;
  };
  // In the text row "ç" takes two bytes in memory but is the single byte E7 on disk. The XML row
  // keeps both its declaration and its UTF-8 bytes.
  const CasoRps rpss[] = {
      {TFormatoArq::tfaXml, "7A-rps.xml", "<?xml version=\"1.0\"?><Rps>Serviço</Rps>",
       "<?xml version=\"1.0\"?><Rps>Serviço</Rps>"},
      {TFormatoArq::tfaTxt, "7A-rps.txt", "1RPS Serviço", "1RPS Servi\xE7o"},
      {TFormatoArq::tfaJson, "7A-rps.json", "{\"rps\": 7}", "{\"rps\": 7}"}};
  for (const CasoRps& k : rpss) {
    p->ConfigGeral().FormatoArqRecibo = k.formato;
    // Cleared so that each round builds its file name from the format just set and not from the
    // one before.
    n.NomeArqRps.clear();
    // The declaration is put in front of the text and JSON bodies on purpose, so the round proves
    // that saving takes it off again, in the file and in XmlRps itself.
    n.XmlRps = k.formato == TFormatoArq::tfaXml ? std::string(k.conteudo)
                                                : std::string("<?xml version=\"1.0\"?>") + k.conteudo;
    p->SalvarXmlRps(n);
    EXPECT_EQ(n.XmlRps, k.conteudo);
    EXPECT_EQ(std::filesystem::path(n.NomeArqRps).filename(), k.arquivo);
    std::ifstream r(n.NomeArqRps);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(r)), {}), k.gravado) << k.arquivo;
  }

  c.Configuracoes.Arquivos.Salvar = false;
  // With Salvar off the name returned ends in ".xml", although FormatoArqEvento is still tfaTxt
  // from above.
  EXPECT_EQ(std::filesystem::path(p->SalvarXmlEvento("ev-2", "<e/>")).filename(), "ev-2.xml");
}

TEST(NfseLista, LoadingAndSaving) {
  auto a = tn::novoAmbiente("lista-carga", "https://127.0.0.1:1/nfse");
  TZAZiNFSeX& c = *a->comp;
  TNotasFiscais& l = c.NotasFiscais;
  EXPECT_TRUE(l.LoadFromLoteNfseString(
      "<ns2:ListaNfse xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\r\n"
      "  <ns2:CompNfse><Nfse><Numero>11</Numero><Discriminacao>Manutenção</Discriminacao></Nfse></ns2:CompNfse>\r\n"
      "  <ns2:CompNfse><Nfse><Numero>12</Numero><Discriminacao>Item: 3 (forum: tc: p1:)</Discriminacao>"
      "</Nfse></ns2:CompNfse>\r\n</ns2:ListaNfse>"));
  ASSERT_EQ(l.Count(), 2u);
  EXPECT_EQ(l[0].NFSe().Numero, "11");
  EXPECT_EQ(l[1].NFSe().Numero, "12");
  EXPECT_EQ(l[0].NFSe().Servico.Discriminacao, "Manutenção");  // UTF-8 stays UTF-8
  EXPECT_NE(l[0].XmlNfse.find("Manutenção"), std::string::npos);
  // Only the element names lose their prefixes; the text of a description stays whole.
  EXPECT_EQ(l[1].NFSe().Servico.Discriminacao, "Item: 3 (forum: tc: p1:)");

  // A text the reader refuses leaves no half-filled note.
  EXPECT_THROW(l.LoadFromString("<Outro/>"), orvane::dfe::EZAZiDFeException);
  EXPECT_THROW(l.LoadFromString("sem xml"), std::exception);
  // Both refusals leave the count at 2, so the note made for reading is taken out again when the
  // reader raises.
  EXPECT_EQ(l.Count(), 2u);
  // A batch is refused whole: the good note before a damaged one does not stay.
  EXPECT_THROW(l.LoadFromLoteNfseString("<ListaNfse><CompNfse><Nfse><Numero>21</Numero></Nfse></CompNfse>"
                                        "<CompNfse><Nfse><Numero>22</Numero></Nfse</CompNfse></ListaNfse>"),
               std::exception);
  EXPECT_EQ(l.Count(), 2u);

  const auto pasta = a->pasta / "arquivos";
  std::filesystem::create_directories(pasta);
  // The stream is a temporary, closed at the end of the statement, so the file is complete before
  // it is loaded below.
  std::ofstream(pasta / "1A-rps.xml") << "<Rps><InfRps Id=\"r\"><Numero>1</Numero></InfRps></Rps>";
  std::ofstream(pasta / "nota.xml") << "<CompNfse><Nfse><Numero>13</Numero></Nfse></CompNfse>";
  EXPECT_TRUE(l.LoadFromFile(pasta / "1A-rps.xml"));
  // The path of an RPS file goes into NomeArqRps, while that of an NFS-e file goes into NomeArq,
  // checked with "nota.xml" below.
  EXPECT_EQ(l[2].NomeArqRps, (pasta / "1A-rps.xml").string());
  EXPECT_EQ(l[2].NomeArq, "");
  EXPECT_EQ(l[2].XmlNfse, "");  // an RPS never becomes the NFS-e text
  EXPECT_TRUE(l.LoadFromFile(pasta / "nota.xml"));
  EXPECT_EQ(l[3].NomeArq, (pasta / "nota.xml").string());
  EXPECT_THROW(l.LoadFromFile(pasta / "falta.xml"), EZAZiNFSeException);

  // Streams are read whole from their start; a batch file is one note named after its
  // identifier, a batch stream one note per NFS-e.
  {
    // A second environment keeps these loads apart: the counts start at zero, and the four notes
    // in l stay as the saving part needs them.
    auto b = tn::novoAmbiente("lista-fluxos", "https://127.0.0.1:1/nfse");
    TZAZiNFSeX& o = *b->comp;
    std::stringstream um("<CompNfse><Nfse><Numero>21</Numero></Nfse></CompNfse>");
    // The position is moved into the middle of the text; a loader that read from there would see
    // broken XML.
    um.seekg(10);
    EXPECT_TRUE(o.NotasFiscais.LoadFromStream(um));
    ASSERT_EQ(o.NotasFiscais.Count(), 1u);
    EXPECT_EQ(o.NotasFiscais[0].NFSe().Numero, "21");
    std::stringstream lote("<ListaNfse><CompNfse><Nfse><Numero>22</Numero></Nfse></CompNfse>"
                           "<CompNfse><Nfse><Numero>23</Numero></Nfse></CompNfse></ListaNfse>");
    EXPECT_TRUE(o.NotasFiscais.LoadFromLoteNfseStream(lote));
    ASSERT_EQ(o.NotasFiscais.Count(), 3u);
    EXPECT_EQ(o.NotasFiscais[2].NFSe().Numero, "23");
    EXPECT_TRUE(o.NotasFiscais.LoadFromLoteNfse(pasta / "nota.xml"));
    ASSERT_EQ(o.NotasFiscais.Count(), 4u);
    // The note loaded from a batch file is not named after that file: the name is built from its
    // identifier. An RPS file, two loads further on, does keep its path.
    EXPECT_EQ(o.NotasFiscais[3].NomeArq, o.GetNumID(&o.NotasFiscais[3].NFSe()) + "-nfse.xml");
    EXPECT_FALSE(o.NotasFiscais[3].XmlRps.empty());
    EXPECT_TRUE(o.NotasFiscais.LoadFromLoteNfse(pasta / "1A-rps.xml"));
    EXPECT_EQ(o.NotasFiscais[4].NomeArqRps, (pasta / "1A-rps.xml").string());
    EXPECT_THROW(o.NotasFiscais.LoadFromLoteNfse(pasta / "falta.xml"), EZAZiNFSeException);
    // A device, as a file or as a stream, is refused once past any batch's size, and
    // adds no note.
    std::ifstream zeros("/dev/zero", std::ios::binary);
    // 67108864 bytes are 64 MiB. The device never ends, so a limit counted on the bytes read is
    // what stops the loading.
    const std::string semFim = " mais de 67108864 bytes, mais do que um arquivo de NFS-e.";
    const std::pair<std::function<void()>, std::string> dispositivos[] = {
        {[&] { o.NotasFiscais.LoadFromFile("/dev/zero"); }, "O arquivo /dev/zero tem" + semFim},
        {[&] { o.NotasFiscais.LoadFromLoteNfse("/dev/zero"); }, "O arquivo /dev/zero tem" + semFim},
        {[&] { o.NotasFiscais.LoadFromStream(zeros); }, "O texto tem" + semFim},
    };
    for (const auto& [ler, mensagem] : dispositivos) {
      try {
        ler();
        ADD_FAILURE() << mensagem;
      } catch (const EZAZiNFSeException& e) {
        EXPECT_EQ(std::string(e.what()), mensagem);
      }
    }
    EXPECT_EQ(o.NotasFiscais.Count(), 5u);
  }

  // Saving: never an RPS as "-nfse.xml", never several notes under one name.
  const auto saida = a->pasta / "saida";
  std::filesystem::create_directories(saida);
  EXPECT_FALSE(l[2].GravarXML({}, saida, TtpXML::txmlNFSe));
  EXPECT_TRUE(l[2].GravarXML({}, saida, TtpXML::txmlRPS));
  // Saving replaces the loaded name "1A-rps.xml" with one built from the note, whose XML has a
  // number but no series, hence "1-rps.xml".
  EXPECT_EQ(std::filesystem::path(l[2].NomeArqRps).filename(), "1-rps.xml");
  // A file name cannot take several notes, as each would overwrite the last, so the call returns
  // false and creates nothing.
  EXPECT_FALSE(l.GravarXML(saida / "todas.xml"));
  EXPECT_FALSE(std::filesystem::exists(saida / "todas.xml"));
  EXPECT_FALSE(l.GravarXML(saida));  // stops at the RPS-only note
  // The notes ahead of the RPS-only one were written and stay on disk: a false result does not
  // mean that no file was saved.
  EXPECT_TRUE(std::filesystem::exists(saida / "11-nfse.xml"));
  EXPECT_TRUE(std::filesystem::exists(saida / "12-nfse.xml"));
  EXPECT_FALSE(std::filesystem::exists(saida / "1-nfse.xml"));
}

TEST(NfseComponente, LinkFromTheCityTemplate) {
  auto a = tn::novoAmbiente("componente-link", "https://127.0.0.1:1/nfse");
  TZAZiNFSeX& c = *a->comp;
  c.Configuracoes.Geral.Emitente.InscMun = "4321";
  // The template takes the municipal registration from the configured issuer, and the number and
  // code from the arguments.
  EXPECT_EQ(c.LinkNFSe("77", "AB-12", "", ""), "https://nfse.cidadeteste.test/consulta?ccm=4321&nf=77&cod=AB-12");
  // A note in the list must not disturb the link: the registration is still the issuer's 4321 and
  // the number still the argument.
  tn::adicionarRps(c, 1);
  EXPECT_EQ(c.LinkNFSe("78", "X", "", ""), "https://nfse.cidadeteste.test/consulta?ccm=4321&nf=78&cod=X");
  TZAZiNFSeX sem;
  // No city was chosen on this component, so there is no template to fill and the call raises.
  EXPECT_THROW(sem.LinkNFSe("1", "", "", ""), EZAZiNFSeException);
}

TEST(NfseComponente, QueryVariantsWriteTheirFieldsOnAFreshRequest) {
  auto a = tn::novoAmbiente("componente-consultas", "https://127.0.0.1:1/nfse");
  TZAZiNFSeX& c = *a->comp;
  using orvane::core::DateTime;
  const DateTime d1 = DateTime::fromCivil(2024, 3, 1, 0, 0), d2 = DateTime::fromCivil(2024, 3, 31, 0, 0);
  // tpEmissao is what a query without dates is expected to carry, so a different period type is
  // used here to show that the argument arrives.
  const TtpPeriodo comp = TtpPeriodo::tpCompetencia;
  // One row per query method: the call, the query type, the fields it should write, then the
  // service it should select and the words of the refusal. Fields left "" have to be empty in the
  // request. A query by one number sets both ends of the range, so "15" appears twice.
  struct Caso {
    const char* nome;
    std::function<void()> chamar;
    TtpConsulta tipo;
    std::string ini, fin, chave, cnpjPrest, cnpjToma, cnpjInter, im, lote;
    int pagina;
    bool datas;
    // The own layout's step of the query's type, which the test family leaves as it is.
    TMetodo metodo = TMetodo::tmConsultarNFSe;
    std::string recusa;
  } casos[] = {
      {"PorNumero", [&] { c.ConsultarNFSePorNumero("15", 2); }, TtpConsulta::tcPorNumero, "15", "15", "", "", "", "", "", "", 2, false, TMetodo::tmConsultarNFSe, "Preparar Consulta NFSe por Numero"},
      {"PorFaixa", [&] { c.ConsultarNFSePorFaixa("10", "20"); }, TtpConsulta::tcPorFaixa, "10", "20", "", "", "", "", "", "", 1, false, TMetodo::tmConsultarNFSePorFaixa, "Preparar Consulta NFSe por Faixa"},
      {"PorPeriodo", [&] { c.ConsultarNFSePorPeriodo(d1, d2, 3, "L7", comp); }, TtpConsulta::tcPorPeriodo, "", "", "", "", "", "", "", "L7", 3, true, TMetodo::tmConsultarNFSePorFaixa, "Preparar Consulta NFSe por Faixa"},
      {"PorChave", [&] { c.ConsultarNFSePorChave("K1"); }, TtpConsulta::tcPorChave, "", "", "K1", "", "", "", "", "", 1, false, TMetodo::tmConsultarNFSePorChave, "Prepara Consulta NFSe por Chave"},
      {"PrestadoPorNumero", [&] { c.ConsultarNFSeServicoPrestadoPorNumero("8", 1, d1, d2, comp); }, TtpConsulta::tcServicoPrestado, "8", "8", "", "", "", "", "", "", 1, true, TMetodo::tmConsultarNFSeServicoPrestado, "Preparar Consulta NFSe Servico Prestado"},
      {"PrestadoPorPeriodo", [&] { c.ConsultarNFSeServicoPrestadoPorPeriodo(d1, d2, 4, comp); }, TtpConsulta::tcServicoPrestado, "", "", "", "", "", "", "", "", 4, true, TMetodo::tmConsultarNFSeServicoPrestado, "Preparar Consulta NFSe Servico Prestado"},
      {"PrestadoPorTomador", [&] { c.ConsultarNFSeServicoPrestadoPorTomador("T1", "IM1", 1, d1, d2, comp); }, TtpConsulta::tcServicoPrestado, "", "", "", "", "T1", "", "IM1", "", 1, true, TMetodo::tmConsultarNFSeServicoPrestado, "Preparar Consulta NFSe Servico Prestado"},
      {"PrestadoPorIntermediario", [&] { c.ConsultarNFSeServicoPrestadoPorIntermediario("I1", "IM2", 1, d1, d2, comp); }, TtpConsulta::tcServicoPrestado, "", "", "", "", "", "I1", "IM2", "", 1, true, TMetodo::tmConsultarNFSeServicoPrestado, "Preparar Consulta NFSe Servico Prestado"},
      {"TomadoPorNumero", [&] { c.ConsultarNFSeServicoTomadoPorNumero("9", 1, d1, d2, comp); }, TtpConsulta::tcServicoTomado, "9", "9", "", "", "", "", "", "", 1, true, TMetodo::tmConsultarNFSeServicoTomado, "Preparar Consulta NFSe Servico Tomado"},
      {"TomadoPorPeriodo", [&] { c.ConsultarNFSeServicoTomadoPorPeriodo(d1, d2, 5, comp); }, TtpConsulta::tcServicoTomado, "", "", "", "", "", "", "", "", 5, true, TMetodo::tmConsultarNFSeServicoTomado, "Preparar Consulta NFSe Servico Tomado"},
      {"TomadoPorPrestador", [&] { c.ConsultarNFSeServicoTomadoPorPrestador("P1", "IM3", 1, d1, d2, comp); }, TtpConsulta::tcServicoTomado, "", "", "", "P1", "", "", "IM3", "", 1, true, TMetodo::tmConsultarNFSeServicoTomado, "Preparar Consulta NFSe Servico Tomado"},
      {"TomadoPorTomador", [&] { c.ConsultarNFSeServicoTomadoPorTomador("T2", "IM4", 1, d1, d2, comp); }, TtpConsulta::tcServicoTomado, "", "", "", "", "T2", "", "IM4", "", 1, true, TMetodo::tmConsultarNFSeServicoTomado, "Preparar Consulta NFSe Servico Tomado"},
      {"TomadoPorIntermediario", [&] { c.ConsultarNFSeServicoTomadoPorIntermediario("I2", "IM5", 1, d1, d2, comp); }, TtpConsulta::tcServicoTomado, "", "", "", "", "", "I2", "IM5", "", 1, true, TMetodo::tmConsultarNFSeServicoTomado, "Preparar Consulta NFSe Servico Tomado"},
  };
  for (const Caso& k : casos) {
    // A field of an earlier query must not leak into this one.
    c.WebService.ConsultaNFSe.InfConsultaNFSe.CodVerificacao = "antigo";
    c.WebService.ConsultaNFSe.InfConsultaNFSe.tpRetorno = TtpRetorno::trPDF;
    // The test family offers no NFS-e query: the type's own step refuses, on the
    // service the type calls.
    try {
      // The refusal comes from the step for the query's type, after the request has been written,
      // so the fields can still be compared below.
      k.chamar();
      ADD_FAILURE() << k.nome << " was not refused";
    } catch (const std::exception& e) {
      EXPECT_EQ(std::string(e.what()), "Serviço " + k.recusa + " não implementado para este provedor.") << k.nome;
    }
    // Type and service do not pair one to one: a query by period runs on the range service, with
    // the range service's refusal text.
    EXPECT_EQ(c.WebService.ConsultaNFSe.Metodo, k.metodo) << k.nome;
    const TInfConsultaNFSe& i = c.WebService.ConsultaNFSe.InfConsultaNFSe;
    EXPECT_EQ(i.tpConsulta, k.tipo) << k.nome;
    EXPECT_EQ(i.tpRetorno, TtpRetorno::trXml) << k.nome;
    EXPECT_EQ(i.CodVerificacao, "") << k.nome;
    EXPECT_EQ(i.NumeroIniNFSe, k.ini) << k.nome;
    EXPECT_EQ(i.NumeroFinNFSe, k.fin) << k.nome;
    EXPECT_EQ(i.ChaveNFSe, k.chave) << k.nome;
    EXPECT_EQ(i.CNPJPrestador, k.cnpjPrest) << k.nome;
    EXPECT_EQ(i.CNPJTomador, k.cnpjToma) << k.nome;
    EXPECT_EQ(i.CNPJInter, k.cnpjInter) << k.nome;
    // The three registrations are joined, so the check passes when just the expected one is filled
    // and the others are empty.
    EXPECT_EQ(i.IMPrestador + i.IMTomador + i.IMInter, k.im) << k.nome;
    EXPECT_EQ(i.NumeroLote, k.lote) << k.nome;
    EXPECT_EQ(i.Pagina, k.pagina) << k.nome;
    // Queries without dates must leave both at the default DateTime, which also shows that the
    // dates of an earlier row did not stay.
    EXPECT_EQ(i.DataInicial, k.datas ? d1 : DateTime()) << k.nome;
    EXPECT_EQ(i.DataFinal, k.datas ? d2 : DateTime()) << k.nome;
    EXPECT_EQ(i.tpPeriodo, k.datas ? comp : TtpPeriodo::tpEmissao) << k.nome;
  }

  // The generic query takes the request as given, PDF answer included.
  TInfConsultaNFSe g;
  g.tpConsulta = TtpConsulta::tcPorCodigoVerificacao;
  g.tpRetorno = TtpRetorno::trPDF;
  g.CodVerificacao = "ABC123";
  g.RazaoInter = "Intermediaria";
  g.DataRecibo = d2;
  // An own layout has no query by code: refused with X001, nothing sent.
  EXPECT_NO_THROW(c.ConsultarNFSeGenerico(g));
  // This refusal does not raise, unlike the ones above: it is recorded as an error in the
  // response, which a caller has to read to learn of it.
  ASSERT_EQ(c.WebService.ConsultaNFSe.Erros.Count(), 1u);
  EXPECT_EQ(c.WebService.ConsultaNFSe.Erros[0].Codigo, "X001");
  const TInfConsultaNFSe& i = c.WebService.ConsultaNFSe.InfConsultaNFSe;
  EXPECT_EQ(i.tpConsulta, TtpConsulta::tcPorCodigoVerificacao);
  EXPECT_EQ(i.tpRetorno, TtpRetorno::trPDF);
  EXPECT_EQ(i.CodVerificacao + "/" + i.RazaoInter, "ABC123/Intermediaria");
  EXPECT_EQ(i.DataRecibo, d2);

  // The parameter query names the configured municipality.
  c.WebService.ConsultarParam.Parametros = {"antigo"};
  EXPECT_THROW(c.ConsultarParametros(TParamMunic::pmBeneficios, "01.07", d1, "B-9"), std::exception);
  const TNFSeConsultarParamResponse& p = c.WebService.ConsultarParam;
  EXPECT_EQ(p.tpParamMunic, TParamMunic::pmBeneficios);
  EXPECT_EQ(p.CodigoMunicipio, tn::kCidadeTeste);
  EXPECT_EQ(p.CodigoServico + "/" + p.NumeroBeneficio, "01.07/B-9");
  EXPECT_EQ(p.Competencia, d1);
  // The response held "antigo" before the call, so the list is emptied even though the service is
  // then refused.
  EXPECT_TRUE(p.Parametros.empty());

  // Without a provider: the query was written first, the parameter query checks first.
  EXPECT_THROW(c.Configuracoes.Geral.SetCodigoMunicipio(1234567), std::exception);
  // The setter raised for the unknown municipality and also dropped the provider in use, so the
  // component is now without one.
  ASSERT_EQ(c.Provider(), nullptr);
  for (const std::function<void()>& f : std::vector<std::function<void()>>{
           [&] { c.ConsultarNFSePorChave("K2"); },
           [&] { c.ConsultarParametros(TParamMunic::pmAliquota, "", d1, ""); }, [&] { c.ConsultarSeqRps(); },
           [&] { c.ObterDANFSE("K3"); }}) {
    try {
      f();
      ADD_FAILURE() << "a service ran without a provider";
    } catch (const EZAZiNFSeException& e) {
      EXPECT_STREQ(e.what(), "Nenhum provedor selecionado");
    }
  }
  // "K2" was written before the missing provider was noticed. In the next two checks the provider
  // is looked for first, so pmBeneficios survives the call with pmAliquota, and "K3" is never
  // written.
  EXPECT_EQ(c.WebService.ConsultaNFSe.InfConsultaNFSe.ChaveNFSe, "K2");
  EXPECT_EQ(c.WebService.ConsultarParam.tpParamMunic, TParamMunic::pmBeneficios);
  EXPECT_EQ(c.WebService.ObterDANFSE.ChaveNFSe, "");
}

namespace {
// An own layout whose family has written none of its services yet.
class TProvedorProprioNu : public TZAZiNFSeProviderProprio {
 public:
  using TZAZiNFSeProviderProprio::TZAZiNFSeProviderProprio;
  using TZAZiNFSeProviderProprio::PrepararCancelaNFSe;
  using TZAZiNFSeProviderProprio::PrepararConsultaLinkNFSe;
  using TZAZiNFSeProviderProprio::PrepararConsultaLoteRps;
  using TZAZiNFSeProviderProprio::PrepararConsultaNFSeporRps;
  using TZAZiNFSeProviderProprio::PrepararConsultarDFe;
  using TZAZiNFSeProviderProprio::PrepararConsultarEvento;
  using TZAZiNFSeProviderProprio::PrepararConsultarParam;
  using TZAZiNFSeProviderProprio::PrepararConsultarSeqRps;
  using TZAZiNFSeProviderProprio::PrepararConsultaSituacao;
  using TZAZiNFSeProviderProprio::PrepararEnviarEvento;
  using TZAZiNFSeProviderProprio::PrepararGerarToken;
  using TZAZiNFSeProviderProprio::PrepararObterDANFSE;
  // The using lines above make the preparation steps public, so the test can call each one
  // directly on the object.
  std::string NomeClasse() const override { return "TZAZiNFSeProviderProprioNu"; }

 protected:
  // The overrides give empty answers: the preparation steps are expected to refuse before a client
  // or a message body is needed.
  std::unique_ptr<TZAZiNFSeXWebservice> CriarServiceClient(TMetodo) override { return nullptr; }
  std::string GerarMsgDadosEmitir(TNFSeEmiteResponse&, const std::string&) override { return {}; }
  std::string GerarRps(TNotaFiscal&) override { return {}; }
};
}  // namespace

TEST(NfseComponente, AnOwnLayoutRefusesEachServiceItsFamilyHasNotWritten) {
  auto a = tn::novoAmbiente("componente-proprio", "https://127.0.0.1:1/nfse");
  TWebServices& w = a->comp->WebService;
  // The provider is built on the component but called directly, so its refusals are seen without
  // the component's own checks in between.
  TProvedorProprioNu p(*a->comp);
  // The words of each refusal are compared in full, because they do not follow one pattern: some
  // begin with "Preparar" and some do not.
  const std::pair<std::function<void()>, const char*> casos[] = {
      {[&] { p.PrepararConsultaSituacao(w.ConsultaSituacao); }, "Consulta Situação"},
      {[&] { p.PrepararConsultaLoteRps(w.ConsultaLoteRps); }, "Consulta Lote RPS"},
      {[&] { p.PrepararConsultaNFSeporRps(w.ConsultaNFSeporRps); }, "ConsultaNFSe Por RPS"},
      {[&] { p.PrepararConsultaLinkNFSe(w.ConsultaLinkNFSe); }, "Preparar Consulta Link NFSe"},
      {[&] { p.PrepararCancelaNFSe(w.CancelaNFSe); }, "Preparar Cancela NFSe"},
      {[&] { p.PrepararGerarToken(w.GerarToken); }, "Preparar Gerar Token"},
      {[&] { p.PrepararEnviarEvento(w.EnviarEvento); }, "Preparar Enviar Evento"},
      {[&] { p.PrepararConsultarEvento(w.ConsultarEvento); }, "Preparar Consultar Evento"},
      {[&] { p.PrepararConsultarDFe(w.ConsultarDFe); }, "Preparar Consultar DFe"},
      {[&] { p.PrepararConsultarParam(w.ConsultarParam); }, "Preparar Consultar Param"},
      {[&] { p.PrepararConsultarSeqRps(w.ConsultarSeqRps); }, "Preparar Consultar Seq RPS"},
      {[&] { p.PrepararObterDANFSE(w.ObterDANFSE); }, "Preparar Obter Danfse"},
  };
  for (const auto& [chamar, palavras] : casos) {
    try {
      chamar();
      ADD_FAILURE() << palavras << " was not refused";
    } catch (const orvane::dfe::EZAZiDFeException& e) {
      EXPECT_EQ(std::string(e.what()), std::string("Serviço ") + palavras + " não implementado para este provedor.");
    }
  }
}

TEST(NfseLista, IniTextsInAndOut) {
  auto a = tn::novoAmbiente("lista-ini", "https://127.0.0.1:1/nfse");
  TNotasFiscais& l = a->comp->NotasFiscais;
  // An empty list gives an empty text and raises nothing, as long as a provider is there; the last
  // check shows the same call raising without one.
  EXPECT_EQ(l.GerarIni(), "");
  ASSERT_TRUE(l.LoadFromIni("[IdentificacaoRps]\r\nNumero=31\r\nSerie=B\r\n[Servico]\r\nDiscriminacao=Manutenção\r\n"));
  ASSERT_EQ(l.Count(), 1u);
  EXPECT_EQ(l[0].NFSe().IdentificacaoRps.Numero, "31");
  EXPECT_EQ(l[0].NFSe().Servico.Discriminacao, "Manutenção");
  // A text the reader refuses leaves no half-filled note behind.
  EXPECT_THROW(l.LoadFromIni("[Servico]\r\nDiscriminacao=sem RPS\r\n"), orvane::dfe::EZAZiDFeException);
  EXPECT_EQ(l.Count(), 1u);
  tn::adicionarRps(*a->comp, 32);
  // The list's text is its first note's, and reads back into a new note.
  const std::string ini = l.GerarIni();
  // Two notes are in the list, and the text is that of note 31 alone; a caller that wants the
  // others has to ask each note.
  EXPECT_EQ(ini, l[0].GerarNFSeIni());
  ASSERT_TRUE(l.LoadFromIni(ini));
  // The copy of note 31 is added beside the original: loading does not look for a note with the
  // same number and series.
  EXPECT_EQ(l[2].NFSe().IdentificacaoRps.Numero + "/" + l[2].NFSe().IdentificacaoRps.Serie, "31/B");
  EXPECT_EQ(l[2].NFSe().Servico.Discriminacao, "Manutenção");

  // Without a provider nothing is read and no note is added.
  EXPECT_THROW(a->comp->Configuracoes.Geral.SetCodigoMunicipio(1234567), std::exception);
  try {
    l.LoadFromIni(ini);
    ADD_FAILURE();
  } catch (const EZAZiNFSeException& e) {
    EXPECT_STREQ(e.what(), "Nenhum provedor selecionado");
  }
  // Three notes, as before the refused load: the provider is checked before a note is added.
  EXPECT_EQ(l.Count(), 3u);
  EXPECT_THROW(l.GerarIni(), EZAZiNFSeException);
}
