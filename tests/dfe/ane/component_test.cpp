// The endorsement component without a peer: codes, settings and their INI, the
// provider factory and parameters, the count refusals and the answers.
#include <fstream>

#include "dfe/ane/component.h"
#include "dfe/ane/providers/atm.h"
#include "dfe/ane/providers/elt.h"
#include "dfe/ane/providers/portoseguro.h"
#include "dfe/ane/webservices/leitores.h"
#include "tests/dfe/ane/ane_fixture.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/support/fluxo_sem_fim.h"

namespace orvane::testane {
namespace {

using namespace dfe::ane;

// An unknown insurer name throws, and the message repeats the text received, so there is no silent
// fallback to a default insurer.
TEST(ANeCodigos, TextosDasSeguradorasEConversaoInvalida) {
  EXPECT_EQ(SeguradoraToStr(TSeguradora::segPortoSeguro), "PortoSeguro");
  EXPECT_EQ(StrToSeguradora("ELT"), TSeguradora::segELT);
  EXPECT_EQ(VersaoANeToStr(TVersaoANe::ve200), "2.00");
  try {
    StrToSeguradora("Outra");
    FAIL();
  } catch (const dfe::EZAZiException& e) {
    EXPECT_STREQ(e.what(), "Valor string inválido para TSeguradora: Outra");
  }
}

TEST(ANeConfiguracoes, SeguradoraCriaOProvedorComAsUrlsDaSuaSecao) {
  auto pasta = testdfe::scratchFolder("ane-config");
  std::filesystem::path servicos = pasta / "servicos.ini";
  // The temporary stream is closed at the end of this statement, so the file is complete on disk
  // before the component reads it.
  std::ofstream(servicos) << "[ELT]\nProEnviar=https://elt.example/p\nHomEnviar=https://elt.example/h\n"
                             "Params=modo:teste|lote:1\n";
  TZAZiANe c;
  c.Configuracoes.WebServices.ArquivoServicos = servicos;
  // A new component: ATM stored, no provider, no insurer text.
  EXPECT_EQ(c.Configuracoes.Geral.Seguradora(), TSeguradora::segATM);
  EXPECT_EQ(c.Configuracoes.Geral.xSeguradora(), "");
  EXPECT_FALSE(c.Provider());

  // Choosing the insurer creates the provider and fills it from the insurer's section of the
  // services file. The file's path therefore has to be set before this call.
  c.Configuracoes.Geral.SetSeguradora(TSeguradora::segELT);
  ASSERT_TRUE(c.Provider());
  EXPECT_NE(dynamic_cast<TZAZiANeProviderELT*>(c.Provider().get()), nullptr);
  EXPECT_EQ(c.Configuracoes.Geral.xSeguradora(), "ELT");
  auto& ws = c.Provider()->GetConfigWebServices();
  EXPECT_EQ(ws.Homologacao.Enviar, "https://elt.example/h");
  EXPECT_EQ(ws.Homologacao.Consultar, "https://elt.example/h");  // the send address when none is given
  EXPECT_EQ(ws.Producao.Consultar, "https://elt.example/p");
  auto& params = c.Provider()->GetConfigGeral().Params;
  // The Params line is split at each "|" and the first separator of a pair is stored as "=":
  // "modo:teste|lote:1" gives "modo=teste" and "lote=1".
  EXPECT_EQ(params.Linhas(), (std::vector<std::string>{"modo=teste", "lote=1"}));
  // The spaces around the name are ignored in the look-up.
  EXPECT_EQ(params.ValorParametro(" lote "), "1");
  // "TES" is found in "teste": the test for a value ignores case and accepts a part of it.
  EXPECT_TRUE(params.ParamTemValor("modo", "TES"));

  // segNenhum keeps the provider in place.
  auto antes = c.Provider();
  c.Configuracoes.Geral.SetSeguradora(TSeguradora::segNenhum);
  // Compares the pointers, so a provider rebuilt with equal settings would fail here.
  EXPECT_EQ(c.Provider(), antes);
  EXPECT_EQ(c.Configuracoes.Geral.xSeguradora(), "ELT");
}

// The two ways to end up without a provider behave differently: a null component is an exception
// in the constructor, while the factory answers "no insurer" with an empty pointer that the caller
// has to check.
TEST(ANeProvedor, SemComponenteOuSemSeguradora) {
  try {
    TZAZiANeProviderATM p(nullptr);
    FAIL();
  } catch (const dfe::EZAZiDFeException& e) {
    EXPECT_STREQ(e.what(), "Componente ZAZiANe não informado");
  }
  TZAZiANe c;
  // Has to be set explicitly, because a new component already stores ATM as its insurer.
  c.Configuracoes.Geral.SetSeguradora(TSeguradora::segNenhum);
  EXPECT_FALSE(TZAZiANeProviderManager::GetProvider(c));
}

TEST(ANeConfiguracoes, ParametrosNovosSubstituemOsAntigos) {
  TZAZiANeConfigParams p;
  p.SetAsString("a:1|b:2");
  // Setting the same text twice must leave two lines and not four: each call replaces the list
  // instead of adding to it.
  p.SetAsString("a:1|b:2");
  EXPECT_EQ(p.Linhas().size(), 2u);
  p.SetAsString("c:3");
  EXPECT_EQ(p.Linhas(), (std::vector<std::string>{"c=3"}));
  EXPECT_FALSE(p.TemParametro("a"));
}

// Settings go out to INI text and come back into a second component. Loading must also create the
// provider, as choosing the insurer in code does, and a load that fails must leave the target as
// it was.
TEST(ANeConfiguracoes, IniDaSecaoANeCarregaPortoSeguroESemSenha) {
  TZAZiANe c;
  c.Configuracoes.Geral.Usuario = "joao";
  c.Configuracoes.Geral.Senha = "averbacao.senha";
  c.Configuracoes.Geral.CodATM = "777";
  c.Configuracoes.Geral.TipoDoc = TTipoDoc::tdMDFe;
  c.Configuracoes.Arquivos.PathANe = "/tmp/ane";
  dfe::TIniFile ini;
  c.Configuracoes.GravarIni(ini);
  // The first component never chose an insurer, so the code is written over by hand. Code 3 must
  // load as Porto Seguro, which also shows that the insurer read below comes from the INI and not
  // from a default.
  ini.WriteInteger("ANe", "Seguradora", 3);
  const std::string texto = ini.toText();
  EXPECT_NE(texto.find("[ANe]"), std::string::npos);
  EXPECT_EQ(ini.ReadString("ANe", "Senha", ""), "averbacao.senha");  // the reference, never the password

  TZAZiANe outro;
  outro.Configuracoes.LerIni(dfe::TIniFile::fromText(texto));
  EXPECT_EQ(outro.Configuracoes.Geral.Seguradora(), TSeguradora::segPortoSeguro);
  EXPECT_NE(dynamic_cast<TZAZiANeProviderPortoSeguro*>(outro.Provider().get()), nullptr);
  EXPECT_EQ(outro.Configuracoes.Geral.Usuario, "joao");
  EXPECT_EQ(outro.Configuracoes.Geral.CodATM, "777");
  EXPECT_EQ(outro.Configuracoes.Geral.TipoDoc, TTipoDoc::tdMDFe);
  EXPECT_EQ(outro.Configuracoes.Arquivos.PathANe, "/tmp/ane");

  // A damaged code refuses the settings whole, naming the key.
  struct Ruim {
    const char* chave;
    const char* valor;
    const char* texto;
  } ruins[] = {{"Seguradora", "9", "Conteúdo inválido para um código da tabela em [ANe] Seguradora: \"9\""},
               {"TipoDoc", "abc", "Conteúdo inválido para um valor inteiro em [ANe] TipoDoc: \"abc\""},
               {"EmissaoPathANe", "talvez",
                "Conteúdo inválido para um valor lógico em [ANe] EmissaoPathANe: \"talvez\""}};
  for (const auto& r : ruins) {
    // Each row starts again from the good text, so that just one key is damaged at a time.
    dfe::TIniFile estragado = dfe::TIniFile::fromText(texto);
    estragado.WriteString("ANe", r.chave, r.valor);
    // A valid change beside the damaged key. If the settings were applied key by key, "outro"
    // could show up in the component before the bad key was met; the user must still be empty
    // after the refusal.
    estragado.WriteString("ANe", "Usuario", "outro");
    TZAZiANe terceiro;
    try {
      terceiro.Configuracoes.LerIni(estragado);
      ADD_FAILURE() << r.chave;
    } catch (const std::exception& e) {
      EXPECT_STREQ(e.what(), r.texto);
    }
    EXPECT_EQ(terceiro.Configuracoes.Geral.Usuario, "");
    EXPECT_EQ(terceiro.Provider(), nullptr);
  }
}

// Each row is refused by `Enviar` with an exception, unlike transmission failures, which become
// error items in the answer. No services file or certificate is set, so the checks have to come
// before either is needed.
TEST(ANeComponente, RecusasAntesDoEnvio) {
  // `seguradora` false leaves the component without a provider, and `texto` is the whole message
  // expected.
  struct Caso {
    TTipoDoc tipo;
    int documentos;
    bool seguradora;
    std::string texto;
  };
  const std::vector<Caso> casos = {
      {TTipoDoc::tdCTe, 0, true, "ERRO: Nenhum CT-e adicionado"},
      {TTipoDoc::tdNFe, 0, true, "ERRO: Nenhum NF-e adicionado"},
      {TTipoDoc::tdNFe, 3, true, "ERRO: Conjunto de NF-e transmitidos (máximo de 1 NF-e) excedido. Quantidade atual: 3"},
      {TTipoDoc::tdMDFe, 0, true, "ERRO: Nenhum MDF-e adicionado"},
      {TTipoDoc::tdMDFe, 2, true,
       "ERRO: Conjunto de MDF-e transmitidos (máximo de 1 MDF-e) excedido. Quantidade atual: 2"},
      {TTipoDoc::tdCTe, 2, true, "ERRO: Conjunto de CT-e transmitidos (máximo de 1 CT-e) excedido. Quantidade atual: 2"},
      {TTipoDoc::tdAddBackMail, 0, true, "ERRO: Nenhum documento adicionado"},
      {TTipoDoc::tdCTe, 1, false, "Nenhuma seguradora selecionada"},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.texto);
    TZAZiANe c;
    std::vector<std::string> log;
    c.OnGerarLog = [&](const std::string& t, bool&) { log.push_back(t); };
    // When this is skipped the stored insurer is still ATM, but no provider exists. The send looks
    // at the provider, hence "Nenhuma seguradora selecionada".
    if (k.seguradora) c.SetSeguradora(TSeguradora::segATM);
    c.Configuracoes.Geral.TipoDoc = k.tipo;
    // The XML is a CT-e even in the NF-e and MDF-e rows. The refusal and its wording follow
    // `TipoDoc` and the number of documents, not their content.
    for (int i = 0; i < k.documentos; ++i) c.Documentos.New().ANe.xmlDFe = cte(i + 1);
    try {
      c.Enviar();
      // A non-fatal failure, so the remaining rows still run.
      ADD_FAILURE() << "sem recusa";
    } catch (const dfe::EZAZiDFeException& e) {
      EXPECT_EQ(e.what(), k.texto);
    }
  }
  TZAZiANe sem;
  // Without a provider, loading a document and querying a key are both refused, so an insurer has
  // to be chosen before either.
  EXPECT_THROW(sem.Documentos.LoadFromString(cte(1)), EZAZiANeException);
  EXPECT_EQ(sem.Documentos.Count(), 0u);  // no half-read document is left
  EXPECT_THROW(sem.Consultar(chave("57", 1)), EZAZiANeException);
}

TEST(ANeComponente, DocumentosCarregadosEGravados) {
  auto pasta = testdfe::scratchFolder("ane-docs");
  // Binary mode keeps the sample's CRLF line breaks as they are; the comparisons with `cte(5)`
  // below are byte for byte.
  std::ofstream(pasta / "cte.xml", std::ios::binary) << cte(5);
  TZAZiANe c;
  c.SetSeguradora(TSeguradora::segATM);
  c.Configuracoes.Arquivos.PathSalvar = pasta / "salvos";
  // A blank document placed first, so that the load can be seen to name the one it adds (index 1)
  // and to leave index 0 alone.
  c.Documentos.New();
  ASSERT_TRUE(c.Documentos.LoadFromFile(pasta / "cte.xml"));
  EXPECT_EQ(c.Documentos[0].NomeArq, "");  // only the documents the file added
  EXPECT_EQ(c.Documentos[1].NomeArq, (pasta / "cte.xml").string());
  // The loaded text stays the document's: nothing empty to store or write.
  EXPECT_EQ(c.Documentos[1].ANe.xmlDFe, cte(5));
  EXPECT_EQ(c.Documentos[1].Xml, cte(5));
  // Writing also changes `NomeArq`: before this call it is the file that was loaded, afterwards
  // the new copy, whose name ends in the document's key and "-ANe.xml". The next two checks depend
  // on that change.
  ASSERT_TRUE(c.Documentos[1].GravarXML());
  EXPECT_EQ(ler(c.Documentos[1].NomeArq), cte(5));
  EXPECT_NE(c.Documentos[1].NomeArq.find(chave("57", 5) + "-ANe.xml"), std::string::npos);
  EXPECT_FALSE(c.Documentos[0].GravarXML());  // nothing to write
  // A text that is no XML is refused whole, before a document is added.
  std::ofstream(pasta / "ruim.xml", std::ios::binary) << "<CTe><infCte></CTe>";
  try {
    c.Documentos.LoadFromFile(pasta / "ruim.xml");
    ADD_FAILURE();
  } catch (const EZAZiANeException& e) {
    // `rfind` with position 0 is a test for a prefix. The parser's own detail follows the prefix
    // and is not pinned here.
    EXPECT_EQ(std::string(e.what()).rfind("XML do documento inválido: ", 0), 0u) << e.what();
  }
  // Still the blank document and the good one: the refused file added nothing.
  EXPECT_EQ(c.Documentos.Count(), 2u);
  // A stream with no end is read only as far as any document goes, and refused.
  orvane::testsupport::FluxoSemFim semFim;
  EXPECT_THROW(c.Documentos.LoadFromStream(semFim), EZAZiANeException);
  EXPECT_EQ(c.Documentos.Count(), 2u);

  TZAZiANe vazio;
  // An empty list has nothing that can fail, so writing it succeeds, whereas a single document
  // without XML reports false.
  EXPECT_TRUE(vazio.Documentos.GravarXML());

  // Mail needs the component's mail link.
  try {
    c.Documentos[1].EnviarEmail("a@b.com", "Averbação", {"Segue"});
    ADD_FAILURE();
  } catch (const EZAZiANeException& e) {
    EXPECT_STREQ(e.what(), "Componente ZAZiMail não associado");
  }
  // None of the refusals above may leave the component marked as busy.
  EXPECT_EQ(c.Status(), TStatusZAZiANe::stANeIdle);
}

// `Clear` prepares the answer for another use but leaves `Sucesso` alone. Code that reuses an
// answer has to set that flag itself and cannot take it from a cleared object.
TEST(ANeRespostas, ClearEsvaziaTudoMenosSucesso) {
  TANeEnviarResponse r;
  r.Sucesso = true;
  r.Protocolo = "1";
  r.NomeArq = "x";
  r.MaxRps = 3;
  for (int i = 0; i < 3; ++i) r.DadosSeguro.New();
  r.AdicionarErro("1", "e");
  r.AdicionarAlerta("2", "a");
  r.ArquivoRetorno = "<a/>";
  r.Clear();
  EXPECT_TRUE(r.Sucesso);
  EXPECT_EQ(r.DadosSeguro.Count(), 0u);
  // The counts are unsigned, so a sum of zero means that both lists are empty.
  EXPECT_EQ(r.Erros.Count() + r.Alertas.Count(), 0u);
  EXPECT_TRUE(r.Protocolo.empty() && r.NomeArq.empty() && r.ArquivoRetorno.empty());
  EXPECT_EQ(r.MaxRps, 0);
  // An index past the end throws instead of giving back a blank item.
  EXPECT_THROW(r.Erros.Items(0), std::out_of_range);
}

// Damaged answers change none of the fields and name the place; an answer that confirms
// nothing is no success.
TEST(ANeRespostas, RespostaATMDanificadaOuSemProtocolo) {
  // `exigeProtocolo` is passed on to the reader: the same answer without a protocol is an error
  // when it is true and a success when it is false, as the "no protocol" and "mail list" rows
  // show.
  struct Caso {
    const char* nome;
    std::string retorno;
    bool exigeProtocolo;
    const char* erro;  // empty: a success
  };
  // A complete endorsement, used once in the "good" row and twice in a row for "endorsement
  // twice", where the repetition alone makes the answer invalid.
  const std::string bom = "<Averbado><dhAverbacao>2026-12-31T10:00:00</dhAverbacao><Protocolo>P1</Protocolo>"
                          "<DadosSeguro><ValorAverbado>10.50</ValorAverbado></DadosSeguro></Averbado>";
  std::string milErros, milDados;
  // 1000 items are one more than the 999 that the layout admits, the smallest count that must be
  // refused.
  for (int i = 0; i < 1000; ++i) milErros += "<Erro/>", milDados += "<DadosSeguro/>";
  const Caso casos[] = {
      {"good", "<r><Response><Numero>7</Numero>" + bom + "</Response></r>", true, ""},
      {"bad date", "<r><Response><Numero>7</Numero><Averbado><dhAverbacao>31/12</dhAverbacao></Averbado></Response></r>",
       true, "X999 Erro de Conexão: Conteúdo inválido para data e hora em dhAverbacao"},
      {"bad value",
       "<r><Response><Numero>7</Numero><Averbado><Protocolo>P1</Protocolo><DadosSeguro><ValorAverbado>dez"
       "</ValorAverbado></DadosSeguro></Averbado></Response></r>",
       true, "ValorAverbado"},
      {"cut off", "<r><Response><Numero>7</Numero><Averbado>", true, "X999 Erro de Conexão: "},
      {"no protocol", "<r><Response><Numero>7</Numero></Response></r>", true,
       "X202 Resposta sem \"Protocolo\": a seguradora não confirmou a averbação."},
      {"mail list", "<r><Response><Numero>7</Numero></Response></r>", false, ""},
      // An answer of endless empty items is refused whole, not kept item by item.
      {"many errors", "<r><Response><Numero>7</Numero><Erros>" + milErros + "</Erros></Response></r>", true,
       "X999 Erro de Conexão: O grupo Erro de Erros se repete 1000 vezes; o leiaute admite até 999."},
      {"many insurance items",
       "<r><Response><Numero>7</Numero><Averbado><Protocolo>P1</Protocolo>" + milDados + "</Averbado></Response></r>",
       true, "X999 Erro de Conexão: O grupo DadosSeguro de Averbado se repete 1000 vezes"},
      // A protocol or an endorsement said twice says two things: neither is taken.
      {"protocol twice",
       "<r><Response><Numero>7</Numero><Averbado><dhAverbacao>2026-12-31T10:00:00</dhAverbacao><Protocolo>P1"
       "</Protocolo><Protocolo>P2</Protocolo></Averbado></Response></r>",
       true, "X999 Erro de Conexão: A tag Protocolo de Averbado aparece 2 vezes; o leiaute admite uma só."},
      {"endorsement twice", "<r><Response><Numero>7</Numero>" + bom + bom + "</Response></r>", true,
       "X999 Erro de Conexão: O grupo Averbado de Response se repete 2 vezes; o leiaute admite até 1."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    TANeEnviarResponse r;
    // Set beforehand so that a failing row proves that the reader turns it off.
    r.Sucesso = true;
    // A marker for untouched fields. The damaged rows carry `Numero` 7 ahead of the damage, so a
    // reader that stored fields while still parsing would leave "7" here.
    r.Numero = "antes";
    // The reader takes its input from the answer object itself, so this has to be filled before
    // the call.
    r.ArquivoRetorno = c.retorno;
    LerRespostaATM(r, c.exigeProtocolo);
    std::string erros;
    for (std::size_t i = 0; i < r.Erros.Count(); ++i) erros += r.Erros[i].Codigo + " " + r.Erros[i].Descricao + "\n";
    if (std::string(c.erro).empty()) {
      EXPECT_TRUE(r.Sucesso) << erros;
      EXPECT_EQ(r.Numero, "7");
      continue;
    }
    EXPECT_FALSE(r.Sucesso);
    EXPECT_NE(erros.find(c.erro), std::string::npos) << erros;
    // An answer without a protocol is well formed and is refused for what it lacks, so its other
    // fields are not required to stay unchanged. The damaged ones must leave the marker, the
    // protocol and the insurance items as they were.
    if (std::string(c.nome) != "no protocol") {
      EXPECT_EQ(r.Numero, "antes");
      EXPECT_TRUE(r.Protocolo.empty());
      EXPECT_EQ(r.DadosSeguro.Count(), 0u);
    }
  }
}

TEST(ANeRespostas, RespostaELTSemCodigoOuDanificada) {
  // `protocolo` is checked in every row. It is empty in the failing ones even where the answer
  // carries "P9", since nothing of a refused answer is kept.
  struct Caso {
    const char* nome;
    std::string retorno;
    const char* erro;  // empty: a success
    const char* protocolo;
  };
  const Caso casos[] = {
      // No result code: no item, the other fields read.
      {"no code", "<Retorno><CNPJ> 123 </CNPJ><DataHora>2026-12-31T10:20:30</DataHora><Protocolo>P9</Protocolo>"
                  "<status>AVERBADO</status></Retorno>", "", "P9"},
      // A date that does not read: the alert of code 1 and the fields before it are not kept.
      {"bad date", "<Retorno><Codigo>1</Codigo><Resultado>ressalva</Resultado><CNPJ>123</CNPJ>"
                   "<DataHora>2026-02-31T10:00:00</DataHora><Protocolo>P9</Protocolo></Retorno>",
       "X999 Erro de Conexão: Conteúdo inválido para data e hora em DataHora", ""},
      {"cut off", "<Retorno><Codigo>1</Codigo><CNPJ>123", "X999 Erro de Conexão: ", ""},
      // A code that is no number is no success.
      {"bad code", "<Retorno><Codigo>3x</Codigo><Resultado>recusado</Resultado><CNPJ>123</CNPJ>"
                   "<Protocolo>P9</Protocolo></Retorno>",
       "X999 Erro de Conexão: Conteúdo inválido para um código em Codigo: \"3x\"", ""},
      // The result code or the protocol said twice.
      {"code twice", "<Retorno><Codigo>1</Codigo><Codigo>3</Codigo><Protocolo>P9</Protocolo></Retorno>",
       "X999 Erro de Conexão: A tag Codigo de Retorno aparece 2 vezes; o leiaute admite uma só.", ""},
      {"protocol twice", "<Retorno><Protocolo>P9</Protocolo><Protocolo>P8</Protocolo></Retorno>",
       "X999 Erro de Conexão: A tag Protocolo de Retorno aparece 2 vezes; o leiaute admite uma só.", ""},
      // No protocol, or a blank one: nothing confirms the endorsement.
      {"no protocol", "<Retorno><Codigo>2</Codigo><CNPJ>123</CNPJ><status>AVERBADO</status></Retorno>",
       "X202 Resposta sem \"Protocolo\": a seguradora não confirmou a averbação.", ""},
      {"blank protocol", "<Retorno><CNPJ>123</CNPJ><Protocolo> </Protocolo></Retorno>",
       "X202 Resposta sem \"Protocolo\"", ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    TANeEnviarResponse r;
    // The same kind of marker as in the ATM test. On success it must be replaced by "123", read
    // from " 123 " with the spaces removed.
    r.CNPJCliente = "antes";
    r.ArquivoRetorno = c.retorno;
    // There is no flag here as in the ATM reader: an answer without a protocol is an error in each
    // case.
    LerRespostaELT(r);
    std::string erros;
    for (std::size_t i = 0; i < r.Erros.Count(); ++i) erros += r.Erros[i].Codigo + " " + r.Erros[i].Descricao + "\n";
    EXPECT_EQ(r.Protocolo, c.protocolo);
    if (std::string(c.erro).empty()) {
      // The flag was not set before the call, so the reader itself has to turn it on.
      EXPECT_TRUE(r.Sucesso) << erros;
      EXPECT_EQ(r.CNPJCliente, "123");
      EXPECT_EQ(r.Status, "AVERBADO");
      EXPECT_EQ(r.DataHora, core::DateTime::fromCivil(2026, 12, 31, 10, 20, 30));
      // Without a result code there is nothing to classify, so neither an alert nor an error is
      // made and the protocol alone confirms the endorsement.
      EXPECT_EQ(r.Alertas.Count() + r.Erros.Count(), 0u);
      continue;
    }
    EXPECT_FALSE(r.Sucesso);
    // Exactly one error: a damaged answer must not also produce the missing-protocol error.
    ASSERT_EQ(r.Erros.Count(), 1u) << erros;
    EXPECT_EQ(erros.rfind(c.erro, 0), 0u) << erros;
    // In the "bad date" row, code 1 would give an alert and comes before the bad date, so this
    // fails if items are added before the whole answer has been read.
    EXPECT_EQ(r.Alertas.Count(), 0u);
    EXPECT_EQ(r.CNPJCliente, "antes");
  }
}

TEST(ANeProvedor, RemoveElementSoSemAtributos) {
  EXPECT_EQ(TZAZiANeProviderATM::RemoveElement("<a><infCTeSupl>x</infCTeSupl></a>", "infCTeSupl"), "<a></a>");
  const std::string comAtributo = "<a><infCTeSupl v=\"1\">x</infCTeSupl></a>";
  // An opening tag with an attribute is not matched, and the text comes back unchanged. Callers
  // cannot count on the element being gone in that case.
  EXPECT_EQ(TZAZiANeProviderATM::RemoveElement(comAtributo, "infCTeSupl"), comAtributo);
  // "\r\n" counts as one break and gives a single "|"; handled as two characters, it would give
  // "a||b".
  EXPECT_EQ(TZAZiANeProviderProprio::ReplaceLineBreaks("a\r\nb\rc\nd", "|"), "a|b|c|d");
  EXPECT_EQ(TZAZiANeProviderProprio::ToUtf8Xml("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a/>"),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a/>");
}

// `OnTransmit` takes the place of the network: it receives the envelope, the SOAP action and the
// MIME type, and fills in the HTTP code, the internal code and the answer. The same document is
// sent three times, through a good answer, a failing handler and a huge useless answer.
TEST(ANeTransporte, ManipuladorDeTransmissaoERetentativa) {
  auto pasta = testdfe::scratchFolder("ane-manipulador");
  // The path is passed to `componente`, and the insurer is chosen after that, so the provider
  // finds this address in the [ATM] section.
  std::ofstream(pasta / "servicos.ini") << "[ATM]\nHomEnviar=https://atm.example/20/index.soap?wsdl\n";
  auto c = componente(pasta / "salvos", pasta / "servicos.ini");
  c->SetSeguradora(TSeguradora::segATM);
  c->Documentos.New().ANe.xmlDFe = cte(1);
  std::vector<TStatusZAZiANe> estados;
  c->OnStatusChange = [&] { estados.push_back(c->Status()); };
  std::string envelope, acao, tipo;
  // Captured by reference, so the test can make the same handler fail later just by changing this
  // value.
  int erroInterno = 0;
  c->OnTransmit = [&](const std::string& env, const std::string&, const std::string& soapAction,
                      const std::string& mime, int& http, int& interno, std::string& resposta) {
    envelope = env;
    acao = soapAction;
    tipo = mime;
    http = 200;
    interno = erroInterno;
    resposta = "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><r:averbaCTeResponse "
               "xmlns:r=\"urn:ATMWebSvr\"><Response><Averbado><Protocolo>P1</Protocolo></Averbado></Response>"
               "</r:averbaCTeResponse></s:Body></s:Envelope>";
  };
  ASSERT_TRUE(c->Enviar());
  EXPECT_EQ(c->WebService.Enviar.Protocolo, "P1");
  EXPECT_EQ(envelope.rfind("<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                           "xmlns:urn=\"urn:ATMWebSvr\"><soapenv:Header/><soapenv:Body><urn:averbaCTeRequest>",
                           0),
            0u)
      << envelope;
  EXPECT_EQ(acao, "urn:ATMWebSvr#averbaCTe");
  EXPECT_EQ(tipo, "text/xml");
  // The order matters: sending, waiting for the result, then idle again.
  EXPECT_EQ(estados, (std::vector<TStatusZAZiANe>{TStatusZAZiANe::stANeEnviar, TStatusZAZiANe::stANeAguardaProcesso,
                                                  TStatusZAZiANe::stANeIdle}));

  // An internal error code of the handler: asked to retry once, then it fails.
  erroInterno = 5;
  int tentativas = 0;
  // The error handler is asked after each failed attempt and decides through `retentar`. The first
  // call makes `tentativas` 1 and asks for another try; the second makes it 2 and gives up, so it
  // runs twice for one `Enviar`.
  c->OnTransmitError = [&](int, int interno, const std::string&, const std::string&, const std::string&, bool&,
                           bool& retentar) {
    EXPECT_EQ(interno, 5);
    retentar = ++tentativas == 1;
  };
  EXPECT_FALSE(c->Enviar());
  EXPECT_EQ(tentativas, 2);
  ASSERT_EQ(c->WebService.Enviar.Erros.Count(), 1u);
  EXPECT_EQ(c->WebService.Enviar.Erros[0].Descricao, "Erro de Conexão: Erro ao Transmitir");
  EXPECT_TRUE(c->WebService.Enviar.Protocolo.empty());  // a second send starts from a cleared answer

  // A large answer full of near-misses of a Body tag is read in one pass: refused as
  // no endorsement, not searched over and over.
  c->OnTransmitError = nullptr;
  erroInterno = 0;
  std::string enorme = "x";
  // Each round adds 15 characters, about 6 MB in all. No tag is ever closed, so a search that
  // starts again at each near-miss would take time growing with the square of the size.
  for (int i = 0; i < 400000; ++i) enorme += "body<soap:body ";
  c->OnTransmit = [&](const std::string&, const std::string&, const std::string&, const std::string&, int& http,
                      int& interno, std::string& resposta) {
    http = 200;
    interno = 0;
    resposta = enorme;
  };
  EXPECT_FALSE(c->Enviar());
  // The number of errors is left open; what counts is that the send fails with at least one and
  // keeps no protocol.
  EXPECT_GE(c->WebService.Enviar.Erros.Count(), 1u);
  EXPECT_TRUE(c->WebService.Enviar.Protocolo.empty());
}

}  // namespace
}  // namespace orvane::testane
