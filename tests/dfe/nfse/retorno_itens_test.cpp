// A note that was sent reads its NFS-e back into itself: in every layout the document's
// service list, instalments and expenses are the note's whole, so nothing the note sent
// is kept beside them and a second reading changes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/datetime.h"
#include "core/text.h"
#include "dfe/nfse/abrasf/reader_v1.h"
#include "dfe/nfse/abrasf/reader_v2.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/provider/provider.h"
#include "tests/platform/dfe/testcert.h"

namespace {

using namespace orvane::dfe::nfse;

// The same code names the city's section in the INI and is passed to SetCodigoMunicipio, so the
// two cannot drift apart.
constexpr int kCidade = 4205407;

// A component on a city of the provider, reading only (no service is called).
std::unique_ptr<TZAZiNFSeX> componente(const std::filesystem::path& pasta, const std::string& provedor,
                                       const std::string& versao) {
  {
    // The inner block closes the stream, and so writes the file out, before the component is
    // pointed at it. Binary mode keeps the line ends exactly as given. Opening the file truncates
    // it, so a folder shared by several cases holds only the city table of the current one.
    std::ofstream o(pasta / "cidades.ini", std::ios::binary);
    // An empty version writes no Versao line at all, rather than an empty one. Otherwise the same
    // line goes into both the provider's section and the city's: "1.01" gives Versao=1.01 in each.
    const std::string v = versao.empty() ? std::string() : "Versao=" + versao + "\r\n";
    o << "[" << provedor << "]\r\n" << v << "[" << kCidade << "]\r\nNome=Florianopolis\r\nUF=SC\r\nProvedor="
      << provedor << "\r\n" << v << "ProRecepcionar=https://127.0.0.1:1/x\r\nHomRecepcionar=https://127.0.0.1:1/x\r\n";
  }
  auto c = std::make_unique<TZAZiNFSeX>();
  TConfiguracoesNFSe& cfg = c->Configuracoes;
  cfg.Arquivos.IniServicos = pasta / "cidades.ini";
  cfg.Arquivos.PathSalvar = pasta / "salvar";
  cfg.Arquivos.PathNFSe = pasta / "nfse";
  cfg.Geral.Emitente.CNPJ = "12345678000195";
  cfg.Geral.Emitente.InscMun = "1234567";
  // The city is chosen last, when the table's path and the issuer are already set. The tests check
  // Provider() straight after this function returns, so a city that did not resolve to a provider
  // stops them there.
  cfg.Geral.SetCodigoMunicipio(kCidade);
  return c;
}

// A positional service line of the ISSBarueri return file.
std::string linhaBarueri(const std::string& descricao) {
  // resize pads a short description with spaces and cuts a long one, so the fields after it keep
  // their positions. It counts bytes, so an accented letter in UTF-8 takes two of the 60. The
  // whole line is 7 + 60 + 9 + 15 + 4 = 95 bytes before the line end.
  std::string d = descricao;
  d.resize(60, ' ');
  return "3000001" + d + "123      " + "000000000001000" + "0200" + "\r\n";
}

struct Caso {
  const char* familia;
  const char* provedor;
  const char* versao;
  std::string texto;
  std::vector<std::string> itens;  // the descriptions the note ends with
  // Zero is a real expectation here: the layout's sample gives no instalments, and the note must
  // end with none. The same goes for despesas.
  std::size_t parcelas;
  std::size_t despesas;
  // Reads through the ABRASF reader of that version instead of the family's own.
  int abrasf = 0;
};

}  // namespace

TEST(NfseRetornoItens, TheReturnedDocumentsListsReplaceTheNotesOwn) {
  // The expected descriptions are what the reader makes of each layout, not always the bare text:
  // Infisc joins code and description as "1 - Primeiro", and the second WebFisco RPS item, which
  // has no text element, must still appear with an empty description. The last two cases use the
  // Simple provider only as a host for the ABRASF readers.
  const std::vector<Caso> casos = {
      {"EL", "EL", "1.00",
       "<Nfse><IdentificacaoNfse><Numero>5</Numero></IdentificacaoNfse><Servicos>"
       "<Servico><CodigoServico116>107</CodigoServico116><Quantidade>1</Quantidade><ValorServico>10</ValorServico>"
       "<Descricao>Primeiro</Descricao></Servico><Servico><CodigoServico116>107</CodigoServico116>"
       "<Quantidade>2</Quantidade><ValorServico>5</ValorServico><Descricao>Segundo</Descricao></Servico>"
       "</Servicos></Nfse>",
       {"Primeiro", "Segundo"}, 0, 0},
      {"Governa NFS-e", "Governa", "1.00",
       "<Retorno><Nfse><NumNot>901</NumNot><ItemNfse><DesSvc>Primeiro</DesSvc><QdeSvc>2</QdeSvc>"
       "<VlrUnt>10,00</VlrUnt></ItemNfse><ItemNfse><DesSvc>Segundo</DesSvc><QdeSvc>3</QdeSvc><VlrUnt>5,00</VlrUnt>"
       "</ItemNfse></Nfse></Retorno>",
       {"Primeiro", "Segundo"}, 0, 0},
      {"Governa RPS", "Governa", "1.00",
       "<tcRps><tcInfRps><tsNumRps>31</tsNumRps><tcItensRps><tcItemRps><tsDesSvc>Primeiro</tsDesSvc>"
       "<tsVlrUnt>10,00</tsVlrUnt></tcItemRps></tcItensRps></tcInfRps></tcRps>",
       {"Primeiro"}, 0, 0},
      {"Infisc", "Infisc", "1.00",
       "<NFS-e><infNFSe><Id><nNFS-e>9</nNFS-e></Id><det><serv><cServ>1</cServ><xServ>Primeiro</xServ></serv></det>"
       "<det><serv><cServ>2</cServ><xServ>Segundo</xServ></serv></det><despesas><despesa><nItemDesp>1</nItemDesp>"
       "<xDesp>Frete</xDesp><vDesp>3.00</vDesp></despesa></despesas><faturas><fat><nFat>1</nFat>"
       "<vFat>10.00</vFat></fat></faturas></infNFSe></NFS-e>",
       {"1 - Primeiro", "2 - Segundo"}, 1, 1},
      {"IPM", "IPM", "1.01",
       "<retorno><nfse><itens><lista><descritivo>Primeiro</descritivo><unidade_quantidade>1</unidade_quantidade>"
       "<unidade_valor_unitario>10</unidade_valor_unitario></lista><lista><descritivo>Segundo</descritivo>"
       "<unidade_quantidade>1</unidade_quantidade><unidade_valor_unitario>5</unidade_valor_unitario></lista></itens>"
       "<forma_pagamento><tipo_pagamento>1</tipo_pagamento><parcelas><parcela><numero>1</numero><valor>15</valor>"
       "<data_vencimento>15/04/2024</data_vencimento></parcela></parcelas></forma_pagamento></nfse></retorno>",
       {"Primeiro", "Segundo"}, 1, 0},
      {"Simple", "Simple", "1.00",
       "<Nota><iNota>7</iNota><tItens><Itens><iServico>0107</iServico><nValorServico>10</nValorServico>"
       "<sDescricao>Primeiro</sDescricao><nValorTotal>10</nValorTotal></Itens><Itens><iServico>0107</iServico>"
       "<nValorServico>5</nValorServico><sDescricao>Segundo</sDescricao><nValorTotal>10</nValorTotal></Itens>"
       "</tItens></Nota>",
       {"Primeiro", "Segundo"}, 0, 0},
      {"WebFisco NFS-e", "WebFisco", "",
       "<item><okk>OK</okk><nfenumero>701</nfenumero><nfedescricaoservicos>Consultoria</nfedescricaoservicos>"
       "<nfenumfatura1>1</nfenumfatura1><nfedatfatura1>2024-04-15</nfedatfatura1><nfevalfatura1>10</nfevalfatura1>"
       "</item>",
       {"Consultoria"}, 1, 0},
      {"WebFisco RPS", "WebFisco", "",
       "<EnvNfe><item1>0107</item1><aliq1>2</aliq1><val1>10</val1><txt>Primeiro</txt><item2>0108</item2>"
       "<aliq2>2</aliq2><val2>5</val2></EnvNfe>",
       {"Primeiro", ""}, 0, 0},
      {"ISSBarueri", "ISSBarueri", "", linhaBarueri("Primeiro") + linhaBarueri("Segundo"), {"Primeiro", "Segundo"}, 0, 0},
      {"ABRASF 1", "Simple", "1.00",
       "<Rps><InfRps><IdentificacaoRps><Numero>31</Numero></IdentificacaoRps><Servico><Valores>"
       "<ValorServicos>15</ValorServicos></Valores><ItensServico><Descricao>Primeiro</Descricao>"
       "<Quantidade>1</Quantidade><ValorUnitario>10</ValorUnitario></ItensServico><ItensServico>"
       "<Descricao>Segundo</Descricao><Quantidade>1</Quantidade><ValorUnitario>5</ValorUnitario></ItensServico>"
       "</Servico></InfRps></Rps>",
       {"Primeiro", "Segundo"}, 0, 0, 1},
      {"ABRASF 2", "Simple", "1.00",
       "<Rps><InfDeclaracaoPrestacaoServico><Rps><IdentificacaoRps><Numero>31</Numero></IdentificacaoRps></Rps>"
       "<ListaServicos><Servico><Valores><ValorServicos>10</ValorServicos></Valores><Discriminacao>Primeiro"
       "</Discriminacao></Servico><Servico><Valores><ValorServicos>5</ValorServicos></Valores><Discriminacao>"
       "Segundo</Discriminacao></Servico></ListaServicos></InfDeclaracaoPrestacaoServico></Rps>",
       {"Primeiro", "Segundo"}, 0, 0, 2},
  };
  const std::filesystem::path pasta = orvane::testdfe::scratchFolder("nfse-retorno-itens");
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.familia);
    auto comp = componente(pasta, c.provedor, c.versao);
    // ASSERT leaves the test at once, which matters because ler dereferences the provider in the
    // ABRASF cases.
    ASSERT_NE(comp->Provider(), nullptr);
    TNotaFiscal& nota = comp->NotasFiscais.New();
    TNFSe& n = nota.NFSe();
    // What the note held when it was sent.
    n.Servico.ItemServico.New().Descricao = "Enviado";
    // Both branches have to return the same type, since the lambda's return type is deduced from
    // them.
    auto ler = [&] {
      if (c.abrasf == 0) return nota.LerXML(c.texto);
      IZAZiNFSeXProvider& p = *comp->Provider();
      // The explicit unique_ptr conversions give the two arms of the conditional one common type,
      // the base reader. The reader is built on n, so what it reads lands in the note that is
      // checked below.
      std::unique_ptr<TNFSeRClass> r = c.abrasf == 1 ? std::unique_ptr<TNFSeRClass>(TNFSeRClass::Criar<TNFSeR_ABRASFv1>(p, n))
                                                     : std::unique_ptr<TNFSeRClass>(TNFSeRClass::Criar<TNFSeR_ABRASFv2>(p, n));
      // The reader takes its text from Arquivo, which therefore has to be set before LerXml. A new
      // reader is built on each call, so nothing is carried from the first reading to the second
      // except the note itself.
      r->Arquivo = c.texto;
      return r->LerXml();
    };
    // The first pass shows that "Enviado" is gone, the second that lists are replaced and not
    // appended. A reader that only added would give Enviado, Primeiro, Segundo and then five
    // items.
    for (int vez = 1; vez <= 2; ++vez) {
      SCOPED_TRACE(vez == 1 ? "first reading" : "read again");
      ASSERT_TRUE(ler());
      std::vector<std::string> itens;
      // Comparing whole vectors checks number, order and text at once, and a failure prints both
      // lists.
      for (std::size_t i = 0; i < n.Servico.ItemServico.Count(); ++i) itens.push_back(n.Servico.ItemServico[i].Descricao);
      EXPECT_EQ(itens, c.itens);
      EXPECT_EQ(n.CondicaoPagamento.Parcelas.Count(), c.parcelas);
      EXPECT_EQ(n.Despesa.Count(), c.despesas);
    }
  }
  std::filesystem::remove_all(pasta);
}

// The NFS-e an answer gives names the note, not its parties or values: what the answer
// does not carry stays as the note was sent, and the groups it carries replace the
// note's (the referenced notes of the IBS/CBS group are not added twice).
TEST(NfseRetornoItens, ASentNoteReadBackKeepsWhatTheAnswerDoesNotCarry) {
  // The Barueri NFS-e line: NFS-e 000045 of RPS A/31, its taker and discriminação.
  std::string barueri = "2" + std::string(5, ' ') + "000045" + "20240310" + "      ";
  // The line is built by position, and each resize below fixes where the next field starts,
  // whatever was written before it. The taker's document thus begins at byte 94, its name at 108,
  // and the description at 629, the record ending at byte 1678.
  barueri += std::string("COD-45") + std::string(18, ' ') + "A   " + "0000000031" + "1NN" + std::string(8, ' ');
  barueri.resize(93, ' ');
  barueri += "11222333000181";
  barueri += std::string("Tomadora") + std::string(92, ' ');
  barueri.resize(628, ' ');
  barueri += "Consultoria";
  barueri.resize(1678, ' ');
  barueri += "\r\n";
  const struct {
    const char* familia;
    const char* provedor;
    const char* versao;
    std::string texto;
    // Zero reads through the provider's own reader; 1 and 2 choose the ABRASF reader of that
    // version.
    int abrasf;
    // Decides which taker is expected afterwards: the one in the answer, or the one the note was
    // sent with.
    bool tomadorNaResposta;
    // The answer carries the RPS's service group and date (read as given, empty or not).
    bool rpsNaResposta;
  } casos[] = {
      {"ABRASF 1", "Simple", "1.00",
       "<CompNfse><Nfse><InfNfse><Numero>45</Numero><CodigoVerificacao>COD-45</CodigoVerificacao>"
       "<DataEmissao>2024-03-10T10:00:00</DataEmissao></InfNfse></Nfse></CompNfse>",
       1, false, true},
      {"ABRASF 2", "Simple", "1.00",
       "<CompNfse><Nfse><InfNfse><Numero>45</Numero><CodigoVerificacao>COD-45</CodigoVerificacao>"
       "<DataEmissao>2024-03-10T10:00:00</DataEmissao></InfNfse></Nfse></CompNfse>",
       2, false, false},
      {"Giss", "Giss", "2.04",
       "<CompNfse><Nfse><InfNfse><Numero>45</Numero><CodigoVerificacao>COD-45</CodigoVerificacao>"
       "<DeclaracaoPrestacaoServico><InfDeclaracaoPrestacaoServico><Servico><Valores>"
       "<ValorServicos>150.00</ValorServicos><IBSCBS><gRefNFSe><refNFSe>REF1</refNFSe></gRefNFSe></IBSCBS>"
       "</Valores></Servico></InfDeclaracaoPrestacaoServico></DeclaracaoPrestacaoServico></InfNfse></Nfse>"
       "</CompNfse>",
       0, false, true},
      {"ISSBarueri", "ISSBarueri", "", barueri, 0, true, false},
  };
  // A folder name of its own keeps this test's city table apart from the one the other test writes
  // and deletes.
  const std::filesystem::path pasta = orvane::testdfe::scratchFolder("nfse-retorno-partes");
  for (const auto& c : casos) {
    SCOPED_TRACE(c.familia);
    auto comp = componente(pasta, c.provedor, c.versao);
    ASSERT_NE(comp->Provider(), nullptr);
    TNotaFiscal& nota = comp->NotasFiscais.New();
    TNFSe& n = nota.NFSe();
    // The note as it was sent, and as an earlier answer left it.
    n.IdentificacaoRps.Numero = "31";
    n.IdentificacaoRps.Serie = "A";
    n.Prestador.RazaoSocial = "Prestadora";
    n.Prestador.IdentificacaoPrestador.CpfCnpj = "12345678000195";
    n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = "1234567";
    n.Tomador.RazaoSocial = "Tomadora enviada";
    // This document differs from the 11222333000181 in the Barueri line, so the checks can tell a
    // kept taker from a replaced one.
    n.Tomador.IdentificacaoTomador.CpfCnpj = "99888777000166";
    n.Tomador.Endereco.CEP = "88000000";
    n.Servico.Valores.ValorServicos = 150;
    n.Servico.CodigoTributacaoMunicipio = "0107";
    // One day before the 10 March that three of the answers give as their date, so an issue date
    // copied into the RPS date would show.
    n.DataEmissaoRps = orvane::core::DateTime::fromCivil(2024, 3, 9);
    // The number and status start out wrong on purpose of the check: 44 has to become 45 and
    // srCancelado has to become srNormal. The Barueri line gives the number as 000045, which is
    // why the comparison below drops leading zeros.
    n.Numero = "44";
    n.StatusRps = TStatusRPS::srCancelado;
    auto ler = [&] {
      if (c.abrasf == 0) return nota.LerXML(c.texto);
      IZAZiNFSeXProvider& p = *comp->Provider();
      std::unique_ptr<TNFSeRClass> r = c.abrasf == 1 ? std::unique_ptr<TNFSeRClass>(TNFSeRClass::Criar<TNFSeR_ABRASFv1>(p, n))
                                                     : std::unique_ptr<TNFSeRClass>(TNFSeRClass::Criar<TNFSeR_ABRASFv2>(p, n));
      r->Arquivo = c.texto;
      return r->LerXml();
    };
    // On the second pass the note already holds the answer's values, and the same expectations
    // must still be met.
    for (int vez = 1; vez <= 2; ++vez) {
      SCOPED_TRACE(vez == 1 ? "first reading" : "read again");
      ASSERT_TRUE(ler());
      // What the answer gives.
      EXPECT_EQ(n.Numero.substr(n.Numero.find_first_not_of('0')), "45");
      EXPECT_EQ(n.CodigoVerificacao, "COD-45");
      // The XML answers have no status element, yet reading them takes the note out of
      // srCancelado.
      EXPECT_EQ(n.StatusRps, TStatusRPS::srNormal);
      // What it does not.
      EXPECT_EQ(orvane::core::trimControl(n.IdentificacaoRps.Serie), "A");
      EXPECT_EQ(n.Prestador.RazaoSocial, "Prestadora");
      EXPECT_EQ(n.Prestador.IdentificacaoPrestador.CpfCnpj, "12345678000195");
      // Giss carries 150.00 itself, so there the check holds whether the value was kept or read.
      // The other answers carry no service value, so for them it shows that 150 was kept.
      EXPECT_EQ(n.Servico.Valores.ValorServicos, 150);
      // Skipped for ABRASF 1 and Giss, whose readings may overwrite the service code and the RPS
      // date.
      if (!c.rpsNaResposta) {
        EXPECT_EQ(n.Servico.CodigoTributacaoMunicipio, "0107");
        EXPECT_EQ(n.DataEmissaoRps.iso(), orvane::core::DateTime::fromCivil(2024, 3, 9).iso());
      }
      if (c.tomadorNaResposta) {
        EXPECT_EQ(n.Tomador.RazaoSocial, "Tomadora");
        EXPECT_EQ(n.Tomador.IdentificacaoTomador.CpfCnpj, "11222333000181");
      } else {
        EXPECT_EQ(n.Tomador.RazaoSocial, "Tomadora enviada");
        EXPECT_EQ(n.Tomador.IdentificacaoTomador.CpfCnpj, "99888777000166");
        // The address is checked only on this side: a taker that was kept has to be kept whole,
        // down to its CEP.
        EXPECT_EQ(n.Tomador.Endereco.CEP, "88000000");
      }
      if (std::string(c.provedor) == "Giss") {
        // The count must be 1 after the second reading too; a list that grew would hold REF1
        // twice. ASSERT guards the index on the next line against an empty list.
        ASSERT_EQ(n.IBSCBS.gRefNFSe.Count(), 1u);
        EXPECT_EQ(n.IBSCBS.gRefNFSe[0].refNFSe, "REF1");
      }
    }
  }
  std::filesystem::remove_all(pasta);
}
