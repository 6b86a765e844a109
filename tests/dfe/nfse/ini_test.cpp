// The INI interchange text: the writer's text for a fixed RPS and a fixed NFS-e, with
// and without comments; read back it restores what it wrote; the reader's lists, totals
// and entry points.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <functional>
#include <iterator>
#include <type_traits>

#include "dfe/nfse/abrasf/reader_v1.h"
#include "dfe/nfse/abrasf/reader_v2.h"
#include "dfe/nfse/provider/provider.h"
#include "dfe/nfse/xml/ini_writer.h"
#include "dfe/nfse/xml/reader.h"
#include "tests/dfe/nfse/familia_teste.h"
#include "tests/platform/dfe/testcert.h"

using namespace orvane::dfe::nfse;
namespace tn = orvane::testnfse;
using orvane::core::DateTime;

namespace {

struct AmbienteIni {
  std::unique_ptr<tn::Ambiente> amb;
  IZAZiNFSeXProvider& p() { return *amb->comp->Provider(); }
};

AmbienteIni ambienteIni(const std::string& nome) { return AmbienteIni{tn::novoAmbiente(nome, "https://127.0.0.1:1/nfse")}; }

void rpsFixo(TNFSe& n) {
  n.IdentificacaoRps = {"42", "B", TTipoRPS::trRPS};
  n.DataEmissaoRps = DateTime::fromCivil(2024, 3, 15, 10, 30, 0);
  n.Competencia = DateTime::fromCivil(2024, 3, 1);
  n.OutrasInformacoes = "linha 1\r\nlinha 2";
  n.PercentualCargaTributariaMunicipal = 1234.5;
  n.Prestador.IdentificacaoPrestador.CpfCnpj = "11222333000181";
  n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = "12345";
  n.Prestador.RazaoSocial = "Prestadora";
  n.Prestador.Endereco.UF = "SP";
  n.Tomador.IdentificacaoTomador.CpfCnpj = "52998224725";
  n.Tomador.RazaoSocial = "Maria";
  n.Tomador.Endereco.Endereco = "Rua B";
  n.Tomador.Contato.Email = "maria@exemplo.com.br";
}

// The fixed RPS as a cancelled NFS-e with its values, generating body and two
// instalments. One item: a note without items is written with its service as the first
// item, which reads back as an item.
void nfseFixa(TNFSe& n) {
  rpsFixo(n);
  n.Servico.ItemServico.New().Descricao = "Servico";
  n.tpXML = TtpXML::txmlNFSe;
  n.Numero = "77";
  n.CodigoVerificacao = "AB-12";
  n.SituacaoNfse = TStatusNFSe::snCancelado;
  n.ValoresNfse.ValorLiquidoNfse = 950.25;
  n.NfseCancelamento.Sucesso = true;
  n.NfseCancelamento.DataHora = DateTime::fromCivil(2024, 4, 1, 8, 0, 0);
  n.NfseCancelamento.Pedido.CodigoCancelamento = "2";
  n.OrgaoGerador = {"3550308", "SP"};
  n.CondicaoPagamento.QtdParcela = 2;
  n.CondicaoPagamento.DataVencimento = DateTime::fromCivil(2024, 4, 10);
  for (int i = 1; i <= 2; ++i) {
    TParcelasCollectionItem& p = n.CondicaoPagamento.Parcelas.New();
    p.Parcela = std::to_string(i);
    p.DataVencimento = DateTime::fromCivil(2024, 4 + i, 10);
    p.Valor = 475.125;
  }
}

std::string iniDe(IZAZiNFSeXProvider& p, TNFSe& n, bool documentar) {
  TNFSeIniWriter w(p, n);
  w.Documentar = documentar;
  return w.GerarArquivoIni();
}

}  // namespace

TEST(NfseIni, RpsTextSectionsFormatsAndComments) {
  AmbienteIni a = ambienteIni("ini-rps");
  TNFSe n;
  rpsFixo(n);
  const std::string texto = iniDe(a.p(), n, false);
  const std::string inicio =
      "[IdentificacaoNFSe]\nTipoXML=RPS\n\n"
      "[IdentificacaoRps]\nNumero=42\nSerie=B\nDataEmissaoRPS=15/03/2024 10:30:00\nCompetencia=01/03/2024\n";
  EXPECT_EQ(texto.rfind(inicio, 0), 0u) << texto;
  for (const char* linha : {"\nOutrasInformacoes=linha 1;linha 2\n", "\nPercentualCargaTributariaMunicipal=1234,5\n",
                            "\nVencimento=\n", "\nDataPagamento=\n", "\ndhRecebimento=\n",
                            "\n[Prestador]\nTipoPessoa=", "\nCNPJCPF=11222333000181\n", "\n[Tomador]\nTipoPessoa=",
                            "\nCNPJCPF=52998224725\n"})
    EXPECT_NE(texto.find(linha), std::string::npos) << linha << "\n" << texto;
  // An RPS has no NFS-e sections; without comments no line starts with ";", and every
  // section ends with one empty line.
  for (const char* ausente : {"[Emitente]", "[ValoresNFSe]", "[NFSeCancelamento]", "[OrgaoGerador]", "\n;", "ZAZi",
                              "[Intermediario]", "\n\n\n"})
    EXPECT_EQ(texto.find(ausente), std::string::npos) << ausente;
  EXPECT_EQ(texto.substr(texto.size() - 2), "\n\n");

  // With comments: the optional section without data keeps its header and comment and
  // is followed directly by the next header.
  const std::string doc = iniDe(a.p(), n, true);
  EXPECT_NE(doc.find("[IdentificacaoNFSe]\n; RPS ou DPS = Recibo ou Declaração; NFSE = Nota Fiscal\nTipoXML=RPS\n\n"),
            std::string::npos);
  EXPECT_NE(doc.find("[Intermediario]\n; Seção Opcional que contem dados do Intermediário.\n[Itens001]\n"),
            std::string::npos)
      << doc;
  EXPECT_NE(doc.find("[Parcelas01]\n; O Indice varia de 01 até 99, deve ser informado com 2 digito(s).\n"),
            std::string::npos);
  EXPECT_NE(doc.find("[Email1]\n; O Indice varia de 1 até 9, deve ser informado com 1 digito(s).\n"), std::string::npos);
  EXPECT_NE(doc.find("[Quartos001]\n; O Indice varia de 001 até 999, deve ser informado com 3 digito(s).\n"
                     "; Seção Opcional que contem dados dos Quartos - Provedor iiBrasil\n["),
            std::string::npos);
  TNFSe comItem;
  rpsFixo(comItem);
  comItem.Servico.ItemServico.New().Descricao = "A";
  EXPECT_NE(iniDe(a.p(), comItem, true)
                .find("[Itens001]\n; O Indice varia de 001 até 999, deve ser informado com 3 digito(s).\nDescricao=A\n"),
            std::string::npos);
  // Writing changes nothing in the document.
  EXPECT_EQ(n.Servico.ItemServico.Count(), 0u);
}

TEST(NfseIni, NfseTextAndReadingBack) {
  AmbienteIni a = ambienteIni("ini-nfse");
  TNFSe n;
  nfseFixa(n);
  const std::string texto = iniDe(a.p(), n, false);
  for (const char* linha : {"[IdentificacaoNFSe]\nTipoXML=NFSE\nNumero=77\n", "\nCodigoVerificacao=AB-12\n",
                            "\n[Emitente]\n", "\n[ValoresNFSe]\n", "\nValorLiquidoNfse=950,25\n",
                            "\n[NFSeCancelamento]\n", "\nSucesso=1\n", "\nDataHora=01/04/2024 08:00:00\n",
                            "\n[OrgaoGerador]\nCodigoMunicipio=3550308\nUF=SP\n\n", "\n[Parcelas02]\nParcela=2\n",
                            "\nValor=475,125\n"})
    EXPECT_NE(texto.find(linha), std::string::npos) << linha << "\n" << texto;
  EXPECT_EQ(texto.find("Assinatura"), std::string::npos);

  // Read back, it restores what it wrote: the line break of the text value included,
  // without a key of its own.
  TNFSe r;
  TNFSeRClass leitor(a.p(), r);
  leitor.Configuracao();
  leitor.Arquivo = texto;
  ASSERT_TRUE(leitor.LerIni());
  EXPECT_EQ(leitor.tpXML, TtpXML::txmlNFSe);
  EXPECT_EQ(r.Numero + "|" + r.CodigoVerificacao, "77|AB-12");
  EXPECT_EQ(r.SituacaoNfse, TStatusNFSe::snCancelado);
  EXPECT_EQ(r.IdentificacaoRps.Numero + r.IdentificacaoRps.Serie, "42B");
  EXPECT_EQ(r.DataEmissaoRps, n.DataEmissaoRps);
  EXPECT_EQ(r.Competencia, n.Competencia);
  EXPECT_EQ(r.OutrasInformacoes, "linha 1\r\nlinha 2");
  EXPECT_DOUBLE_EQ(r.PercentualCargaTributariaMunicipal, 1234.5);
  EXPECT_EQ(r.Prestador.IdentificacaoPrestador.CpfCnpj, "11222333000181");
  EXPECT_EQ(r.Prestador.IdentificacaoPrestador.InscricaoMunicipal, "12345");
  EXPECT_EQ(r.Prestador.RazaoSocial, "Prestadora");
  EXPECT_EQ(r.Prestador.Endereco.UF, "SP");
  EXPECT_EQ(r.Prestador.cUF, 35);
  EXPECT_EQ(r.Tomador.IdentificacaoTomador.CpfCnpj + "|" + r.Tomador.RazaoSocial + "|" + r.Tomador.Endereco.Endereco +
                "|" + r.Tomador.Contato.Email,
            "52998224725|Maria|Rua B|maria@exemplo.com.br");
  EXPECT_DOUBLE_EQ(r.ValoresNfse.ValorLiquidoNfse, 950.25);
  EXPECT_TRUE(r.NfseCancelamento.Sucesso);
  EXPECT_EQ(r.NfseCancelamento.DataHora, n.NfseCancelamento.DataHora);
  EXPECT_EQ(r.NfseCancelamento.Pedido.CodigoCancelamento, "2");
  EXPECT_EQ(r.OrgaoGerador.CodigoMunicipio + r.OrgaoGerador.Uf, "3550308SP");
  EXPECT_EQ(r.CondicaoPagamento.QtdParcela, 2);
  EXPECT_EQ(r.CondicaoPagamento.DataVencimento, n.CondicaoPagamento.DataVencimento);
  ASSERT_EQ(r.CondicaoPagamento.Parcelas.Count(), 2u);
  EXPECT_EQ(r.CondicaoPagamento.Parcelas[1].DataVencimento, DateTime::fromCivil(2024, 6, 10));
  EXPECT_DOUBLE_EQ(r.CondicaoPagamento.Parcelas[1].Valor, 475.125);
  // Written again, the same text.
  EXPECT_EQ(iniDe(a.p(), r, false), texto);
  // The ABRASF readers take the INI text alike.
  for (int versao : {1, 2}) {
    TNFSe m;
    std::unique_ptr<TNFSeRClass> abrasf;
    if (versao == 1) abrasf = TNFSeRClass::Criar<TNFSeR_ABRASFv1>(a.p(), m);
    else abrasf = TNFSeRClass::Criar<TNFSeR_ABRASFv2>(a.p(), m);
    abrasf->Arquivo = texto;
    ASSERT_TRUE(abrasf->LerIni());
    EXPECT_EQ(iniDe(a.p(), m, false), texto) << versao;
  }
}

TEST(NfseIni, ReaderListsTotalsAndEntryPoints) {
  AmbienteIni a = ambienteIni("ini-leitura");
  auto ler = [&](const std::string& texto) {
    auto n = std::make_unique<TNFSe>();
    TNFSeRClass r(a.p(), *n);
    r.Configuracao();
    r.Arquivo = texto;
    r.LerIni();
    return n;
  };
  // Itens 1 and 2: the list ends at the first number without an item.
  auto n = ler("[IdentificacaoRps]\nNumero=1\n[Itens001]\nDescricao=A\nValorTotal=10,5\nAliqIBS=0,1\nAliqCBS=0,9\n"
               "[Itens002]\nDescricao=\n"
               "[Genericos1]\nTitulo=T1\n[Genericos2]\nTitulo=T2\n"
               "[Valores]\nValorServicos=100\nDescontoCondicionado=10\n");
  ASSERT_EQ(n->Servico.ItemServico.Count(), 2u);
  EXPECT_DOUBLE_EQ(n->Servico.ItemServico[0].ValorTotal, 10.5);
  EXPECT_DOUBLE_EQ(n->Servico.ItemServico[0].AliqIBS, 0.1);
  EXPECT_DOUBLE_EQ(n->Servico.ItemServico[0].AliqCBS, 0.9);
  EXPECT_EQ(n->Servico.ItemServico[1].Descricao, "");
  EXPECT_EQ(n->Genericos.Count(), 2u);
  EXPECT_DOUBLE_EQ(n->Servico.Valores.ValorTotalNotaFiscal, 90);
  // An item section without "Descricao" ends the base's list; the ABRASF layouts read
  // every section that is there, to the first number missing.
  const std::string semDescricao = "[Itens001]\nDescricao=A\n[Itens002]\nValorUnitario=5\n";
  EXPECT_EQ(ler(semDescricao)->Servico.ItemServico.Count(), 1u);
  // An item past a missing section (Itens004 after the missing 003) would be lost
  // unnoticed: the text is refused, naming both; so is an instalment or a generic field.
  for (const auto& [texto, lugar] : {std::pair<std::string, std::string>{
                                         "[Itens001]\nDescricao=A\n[Itens002]\nDescricao=B\n[Itens004]\nDescricao=D\n",
                                         "[Itens004] vem depois da falta de [Itens003]"},
                                     {"[Parcelas01]\nParcela=1\nValor=50\n[Parcelas03]\nParcela=3\nValor=50\n",
                                      "[Parcelas03] vem depois da falta de [Parcelas02]"},
                                     {"[Genericos1]\nTitulo=T1\n[Genericos2]\nTitulo=T2\n[Genericos4]\nTitulo=T4\n",
                                      "[Genericos4] vem depois da falta de [Genericos3]"}}) {
    try {
      ler(texto);
      ADD_FAILURE() << texto;
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(lugar), std::string::npos) << e.what();
    }
  }
  auto lerAbrasf = [&](auto tipo) {
    auto d = std::make_unique<TNFSe>();
    typename decltype(tipo)::type r(a.p(), *d);
    r.Configuracao();
    r.Arquivo = semDescricao;
    r.LerIni();
    return d;
  };
  const std::unique_ptr<TNFSe> abrasf[] = {lerAbrasf(std::type_identity<TNFSeR_ABRASFv1>()),
                                           lerAbrasf(std::type_identity<TNFSeR_ABRASFv2>())};
  for (const auto& d : abrasf) {
    ASSERT_EQ(d->Servico.ItemServico.Count(), 2u);
    EXPECT_EQ(d->Servico.ItemServico[1].Descricao, "");
    EXPECT_DOUBLE_EQ(d->Servico.ItemServico[1].ValorUnitario, 5);
  }
  // The total is worked in money: 0,30 less two discounts of 0,10 is 0,10, not 0.0999…
  EXPECT_EQ(ler("[Valores]\nValorServicos=0,30\nDescontoCondicionado=0,10\nDescontoIncondicionado=0,10\n")
                ->Servico.Valores.ValorTotalNotaFiscal,
            0.1);
  // An absent ISSRetido is not withheld; an absent UF stays empty.
  EXPECT_EQ(n->Servico.Valores.IssRetido, TnfseSituacaoTributaria::stNormal);
  // An item amount that is not a number stops the reading, naming its section and key.
  for (const char* chave : {"ValorTotal", "ValorDeducoes", "Aliquota"}) {
    try {
      ler("[Itens001]\nDescricao=A\n" + std::string(chave) + "=1O,5\n");
      ADD_FAILURE() << chave;
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(std::string("[Itens001] ") + chave), std::string::npos) << e.what();
    }
  }
  // A date that is no date stops the reading too, naming where it stands; the forms the
  // writer and older texts use are read.
  for (const char* valor : {"31/02/2024", "12/03/2024x", "abc", "12/03/2024 25:00", "12/03", "12/03/2024 10h30"}) {
    try {
      ler(std::string("[IdentificacaoRps]\nNumero=1\nCompetencia=") + valor + "\n");
      ADD_FAILURE() << valor;
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find("[IdentificacaoRps] Competencia"), std::string::npos) << e.what();
    }
  }
  const std::pair<const char*, orvane::core::DateTime> datas[] = {
      {"15/03/2024 10:30:00", orvane::core::DateTime::fromCivil(2024, 3, 15, 10, 30, 0)},
      {"15-03-2024 10:30", orvane::core::DateTime::fromCivil(2024, 3, 15, 10, 30, 0)},
      {"2024-03-15T10:30:05-03:00", orvane::core::DateTime::fromCivil(2024, 3, 15, 10, 30, 5)},
      {"29.02.2024", orvane::core::DateTime::fromCivil(2024, 2, 29)},
      {"0", orvane::core::DateTime()}};
  for (const auto& [valor, esperado] : datas)
    EXPECT_EQ(ler(std::string("[IdentificacaoRps]\nCompetencia=") + valor + "\n")->Competencia, esperado) << valor;
  // The PIS/COFINS base and rates of the federal group are their own: the service's base
  // stays, and a values section that does not give them does not wipe them.
  struct Federal {
    const char* valores;
    double base, pis, cofins;
  } federais[] = {
      {"[Valores]\nValorServicos=1000\nBaseCalculo=1000\n", 200, 0.65, 3},
      {"", 200, 0.65, 3},
      {"[Valores]\nBaseCalculo=1000\nBaseCalculoPisCofins=900\nAliquotaPis=1,65\nAliquotaCofins=7,6\n", 900, 1.65, 7.6},
  };
  for (const Federal& k : federais) {
    SCOPED_TRACE(k.valores);
    auto f = ler(std::string(k.valores) + "[tribFederal]\nvBCPisCofins=200\npAliqPis=0,65\npAliqCofins=3\n");
    EXPECT_DOUBLE_EQ(f->Servico.Valores.BaseCalculo, *k.valores ? 1000 : 0);
    EXPECT_DOUBLE_EQ(f->Servico.Valores.BaseCalculoPisCofins, k.base);
    EXPECT_DOUBLE_EQ(f->Servico.Valores.AliquotaPis, k.pis);
    EXPECT_DOUBLE_EQ(f->Servico.Valores.AliquotaCofins, k.cofins);
  }
  // Genericos10 follows Genericos9.
  std::string genericos;
  for (int i = 1; i <= 12; ++i) genericos += "[Genericos" + std::to_string(i) + "]\nTitulo=T" + std::to_string(i) + "\n";
  auto g = ler(genericos);
  ASSERT_EQ(g->Genericos.Count(), 12u);
  EXPECT_EQ(g->Genericos[11].Titulo, "T12");
  auto p = ler("[Prestador]\nCNPJ=11222333000181\n");
  EXPECT_EQ(p->Prestador.IdentificacaoPrestador.CpfCnpj, "11222333000181");
  EXPECT_EQ(p->Prestador.Endereco.UF, "");
  EXPECT_EQ(p->Prestador.cUF, 0);
  // TipoXML in any letter case.
  TNFSe x;
  TNFSeRClass r(a.p(), x);
  r.Arquivo = "[IdentificacaoNFSe]\nTipoXML=nfse\nNumero=9\nStatusNFSe=2\nLink=http://n/9\n";
  r.LerIni();
  EXPECT_EQ(r.tpXML, TtpXML::txmlNFSe);
  EXPECT_EQ(x.Numero + "|" + x.Link, "9|http://n/9");
  EXPECT_EQ(x.SituacaoNfse, TStatusNFSe::snCancelado);
  // An RPS (by its type or without one) takes none of the issued note's keys.
  for (const char* tipo : {"TipoXML=RPS\n", ""}) {
    SCOPED_TRACE(tipo);
    auto rps = ler(std::string("[IdentificacaoNFSe]\n") + tipo +
                   "Numero=9\nStatusNFSe=2\nCodigoVerificacao=AB\nLink=http://n/9\nValorCredito=3\n"
                   "[IdentificacaoRps]\nNumero=4\n");
    EXPECT_EQ(rps->tpXML, TtpXML::txmlRPS);
    EXPECT_EQ(rps->Numero + rps->CodigoVerificacao + rps->Link, "");
    EXPECT_EQ(rps->SituacaoNfse, TNFSe().SituacaoNfse);
    EXPECT_DOUBLE_EQ(rps->ValorCredito, 0);
    EXPECT_EQ(rps->IdentificacaoRps.Numero, "4");
  }
  // A kind of document that is neither refuses the text, naming the key.
  for (const char* tipo : {"NFS", "XML"}) {
    try {
      ler(std::string("[IdentificacaoNFSe]\nTipoXML=") + tipo + "\nNumero=9\n");
      ADD_FAILURE() << tipo;
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find("[IdentificacaoNFSe] TipoXML"), std::string::npos) << e.what();
    }
  }
  // A text that is no INI text names the file that holds it; a file holds INI text,
  // never the name of another file.
  const auto pasta = orvane::testdfe::scratchFolder("ini-arquivo");
  {
    std::ofstream o(pasta / "rps.ini");
    o << "[IdentificacaoRps]\nNumero=55\n";
    std::ofstream(pasta / "nome.ini") << (pasta / "rps.ini").string();
  }
  r.Arquivo = (pasta / "rps.ini").string();
  EXPECT_TRUE(r.LerIni());
  EXPECT_EQ(x.IdentificacaoRps.Numero, "55");
  x.IdentificacaoRps.Numero.clear();
  EXPECT_TRUE(r.LerIniArquivo(pasta / "rps.ini"));
  EXPECT_EQ(x.IdentificacaoRps.Numero, "55");
  auto recusa = [&](const std::function<void()>& f) {
    try {
      f();
      return std::string("lido");
    } catch (const orvane::dfe::EZAZiDFeException& e) {
      return std::string(e.what());
    }
  };
  const std::string falta = (pasta / "falta.ini").string();
  EXPECT_EQ(recusa([&] { r.LerIniArquivo(falta); }), "Arquivo: " + falta + " não encontrado.");
  r.Arquivo = falta;
  EXPECT_EQ(recusa([&] { r.LerIni(); }), "Arquivo: " + falta + " não encontrado.");
  // Only a plain file is read: a device never ends.
  r.Arquivo = "/dev/zero";
  EXPECT_EQ(recusa([&] { r.LerIni(); }), "Arquivo: /dev/zero não encontrado.");
  EXPECT_EQ(recusa([&] { r.LerIniArquivo(pasta / "nome.ini"); }), "String INI informada não é válida.");
  for (const std::string& t : {std::string(), std::string("<Rps/>"), std::string("{\"a\": 1}"), std::string(255, 'a')}) {
    r.Arquivo = t;
    EXPECT_EQ(recusa([&] { r.LerIni(); }), "String INI informada não é válida.") << t;
  }
}

// A numbered list past its last number (or the layout's limit) refuses the text, naming
// the list, and so does a text or file beyond the limit of outside texts; at the limit
// every section is read.
TEST(NfseIni, ListsPastTheirLimitAndOversizedTextsAreRefused) {
  AmbienteIni a = ambienteIni("ini-limites");
  auto ler = [&](const std::string& texto) {
    TNFSe n;
    TNFSeRClass r(a.p(), n);
    r.Configuracao();
    r.Arquivo = texto;
    try {
      r.LerIni();
    } catch (const std::exception& e) {
      return std::string(e.what());
    }
    return std::to_string(n.Servico.ItemServico.Count() + n.Servico.Deducao.Count() +
                          n.CondicaoPagamento.Parcelas.Count() + n.IBSCBS.gRefNFSe.Count() +
                          n.IBSCBS.valores.gReeRepRes.documentos.Count() + n.Genericos.Count() +
                          n.email.Count() + n.Servico.Valores.DocDeducao.Count() + n.Servico.Imposto.Count());
  };
  struct Lista {
    const char* secao;
    int digitos, limite;
    const char* corpo;
    const char* antes;
  } listas[] = {
      {"Itens", 3, 999, "Descricao=A\n", ""},
      {"Deducoes", 3, 999, "ValorDeduzir=1\n", ""},
      {"Parcelas", 2, 99, "Parcela=1\nValor=1\n", ""},
      {"gRefNFSe", 2, 99, "refNFSe=1\n", "[IBSCBSDPS]\nfinNFSe=0\nindDest=0\n"},
      {"Documentos", 4, 1000, "nDoc=1\ntipoChaveDFe=1\ntpReeRepRes=01\n", "[IBSCBSDPS]\nfinNFSe=0\nindDest=0\n"},
      {"Genericos", 1, 999, "Titulo=T\n", ""},
      {"Email", 1, 999, "emailCC=a@b.com\n", ""},
      {"DocumentosDeducaoReducao", 4, 1000, "tpDedRed=1\n", ""},
      {"Impostos", 3, 999, "Valor=1\n", ""},
  };
  for (const Lista& l : listas) {
    SCOPED_TRACE(l.secao);
    auto texto = [&](int n) {
      std::string t = std::string("[IdentificacaoRps]\nNumero=1\n") + l.antes;
      for (int k = 1; k <= n; ++k) {
        char nome[32];
        std::snprintf(nome, sizeof nome, "[%s%0*d]\n", l.secao, l.digitos, k);
        t += nome + std::string(l.corpo);
      }
      return t;
    };
    EXPECT_EQ(ler(texto(l.limite)), std::to_string(l.limite));
    // One numbered past a missing section would be dropped unnoticed: refused, both named.
    char primeira[32], segunda[32], terceira[32];
    std::snprintf(primeira, sizeof primeira, "[%s%0*d]\n", l.secao, l.digitos, 1);
    std::snprintf(segunda, sizeof segunda, "[%s%0*d]", l.secao, l.digitos, 2);
    std::snprintf(terceira, sizeof terceira, "[%s%0*d]", l.secao, l.digitos, 3);
    const std::string lacuna = ler(std::string("[IdentificacaoRps]\nNumero=1\n") + l.antes + primeira + l.corpo +
                                   terceira + "\n" + l.corpo);
    EXPECT_EQ(lacuna.rfind(std::string("A seção ") + terceira + " vem depois da falta de " + segunda + "; ", 0), 0u)
        << lacuna;
    EXPECT_EQ(ler(texto(l.limite + 1)), "A seção " + std::string(l.secao) + " se repete mais de " +
                                            std::to_string(l.limite) + " vezes; o leiaute admite até " +
                                            std::to_string(l.limite) + ".");
  }
  // A key given twice in one section is refused: which value stands cannot be told.
  EXPECT_EQ(ler("[IdentificacaoRps]\nNumero=1\n[Valores]\nValorServicos=100\nValorServicos=1000\n"),
            "Linha 5 do INI: a chave \"ValorServicos\" da seção [Valores] aparece mais de uma vez; o texto não diz "
            "qual valor vale.");
  // So is a section given twice, even with other keys: the two would be read as one.
  EXPECT_EQ(ler("[IdentificacaoRps]\nNumero=1\n[Valores]\nValorServicos=100\n[identificacaorps]\nSerie=B\n"),
            "Linha 5 do INI: a seção [identificacaorps] aparece mais de uma vez; o texto não diz qual vale.");
  const std::string grande = "[IdentificacaoRps]\nNumero=1\nOutrasInformacoes=" + std::string(16u << 20, 'x') + "\n";
  EXPECT_EQ(ler(grande), "Texto INI maior que o limite de 16 MB.");
  const auto pasta = orvane::testdfe::scratchFolder("ini-grande");
  std::ofstream(pasta / "rps.ini", std::ios::binary) << grande;
  TNFSe n;
  TNFSeRClass r(a.p(), n);
  try {
    r.LerIniArquivo(pasta / "rps.ini");
    ADD_FAILURE() << "read";
  } catch (const orvane::dfe::EZAZiDFeException& e) {
    EXPECT_NE(std::string(e.what()).find("maior que o limite de 16 MB"), std::string::npos) << e.what();
  }
}

// What the 2.0x layouts' reader adds to the shared one: a taker that does not say it is a
// tax substitute is none (the shared reader keeps the model's default), and the place of
// service is the service's municipality as a number.
TEST(NfseIni, Abrasf2ReaderTakerSubstituteAndPlaceOfService) {
  AmbienteIni a = ambienteIni("ini-abrasf2");
  struct Caso {
    const char* nome;
    std::string texto;
    TnfseSimNao substituto;
    int local;
  } casos[] = {
      {"sem a chave", "[Tomador]\nCNPJCPF=52998224725\n[Servico]\nCodigoMunicipio=3550308\n", TnfseSimNao::snNao,
       3550308},
      {"substituto", "[Tomador]\nCNPJCPF=52998224725\nTomadorSubstitutoTributario=1\n[Servico]\nCodigoMunicipio=ABC\n",
       TnfseSimNao::snSim, 0},
      {"sem tomador", "[IdentificacaoRps]\nNumero=1\n", TNFSe().Tomador.TomadorSubstitutoTributario, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    TNFSe n;
    auto r = TNFSeRClass::Criar<TNFSeR_ABRASFv2>(a.p(), n);
    r->Arquivo = c.texto;
    ASSERT_TRUE(r->LerIni());
    EXPECT_EQ(n.Tomador.TomadorSubstitutoTributario, c.substituto);
    EXPECT_EQ(n.Servico.CodigoMunicipioLocalPrestacao, c.local);
  }
}

// The service and values sections of a text written elsewhere: every key they carry
// reaches the note, the withheld taxes and their rates above all.
TEST(NfseIni, ServiceAndValuesSectionsKeepEveryKey) {
  AmbienteIni a = ambienteIni("ini-servico-valores");
  TNFSe n;
  TNFSeRClass r(a.p(), n);
  r.Configuracao();
  r.Arquivo =
      "[Servico]\nItemListaServico=01.07\nCodigoNBS=115022000\nUFPrestacao=PR\nCodigoNCM=84713012\nxNBS=Suporte\n"
      "CodigoServicoNacional=010701\nMunicipioPrestacaoServico=Curitiba\nTipoLancamento=T\nOperacao=J\n"
      "LocalPrestacao=2\nValorTotalRecebido=321,5\nPercentualCargaTributaria=13.45\nLogradouro=Rua A\nUF=PR\n"
      "Descricao=Manutencao\n"
      "[Valores]\nValorServicos=1000\nAliquotaPis=0.65\nAliquotaCofins=3\nAliquotaInss=11\nAliquotaIr=1.5\n"
      "AliquotaCsll=1\nAliquotaCpp=20\nValorCpp=200\nBaseCalculoPISCOFINS=900\nRetidoPis=1\nRetidoCofins=2\n"
      "CSTPis=01\ntpRetPisCofins=3\nOutrosDescontos=4\nValorTotalTributos=150\nvalorOutrasRetencoes=7\n"
      "JustificativaDeducao=Material\ndsImpostos=Lei 12.741\n";
  r.LerIni();
  const TDadosServico& s = n.Servico;
  EXPECT_EQ(s.CodigoNBS, "115022000");
  EXPECT_EQ(s.UFPrestacao, "PR");
  EXPECT_EQ(s.CodigoNCM, "84713012");
  EXPECT_EQ(s.CodigoServicoNacional, "010701");
  EXPECT_EQ(n.infNFSe.xNBS, "Suporte");
  EXPECT_EQ(s.Descricao, "Manutencao");
  EXPECT_EQ(s.MunicipioPrestacaoServico, "Curitiba");
  EXPECT_TRUE(a.p().ConfigGeral().ImprimirLocalPrestServ);
  EXPECT_EQ(s.TipoLancamento, TTipoLancamento::tlDevidoNoMunicTomador);
  EXPECT_EQ(s.Operacao, TOperacao::toIntermediacao);
  EXPECT_EQ(s.LocalPrestacao, TLocalPrestacao::lpForaMunicipio);
  EXPECT_DOUBLE_EQ(s.ValorTotalRecebido, 321.5);
  EXPECT_DOUBLE_EQ(s.PercentualCargaTributaria, 13.45);
  EXPECT_TRUE(s.PrestadoEmViasPublicas);
  EXPECT_EQ(s.Endereco.Endereco, "Rua A");
  EXPECT_EQ(s.Endereco.UF, "PR");
  const TValores& v = s.Valores;
  const std::pair<double, double> valores[] = {
      {v.AliquotaPis, 0.65}, {v.AliquotaCofins, 3},   {v.AliquotaInss, 11},        {v.AliquotaIr, 1.5},
      {v.AliquotaCsll, 1},   {v.AliquotaCpp, 20},     {v.ValorCpp, 200},           {v.BaseCalculoPisCofins, 900},
      {v.OutrosDescontos, 4}, {v.ValorTotalTributos, 150}, {v.valorOutrasRetencoes, 7}, {v.ValorTotalNotaFiscal, 1000},
  };
  for (std::size_t i = 0; i < std::size(valores); ++i) EXPECT_DOUBLE_EQ(valores[i].first, valores[i].second) << i;
  EXPECT_EQ(v.RetidoPis, TnfseSimNao::snSim);
  EXPECT_EQ(v.RetidoCofins, TnfseSimNao::snNao);
  EXPECT_EQ(v.CSTPis, TCSTPis::cstPis01);
  EXPECT_EQ(v.tpRetPisCofins, TtpRetPisCofins::trpiscofinscsllRetido);
  EXPECT_EQ(v.JustificativaDeducao, "Material");
  EXPECT_EQ(v.dsImpostos, "Lei 12.741");
  // Without the place of the service the form leaves it out.
  TNFSe m;
  TNFSeRClass r2(a.p(), m);
  r2.Arquivo = "[Servico]\nItemListaServico=01.07\n";
  r2.LerIni();
  EXPECT_FALSE(a.p().ConfigGeral().ImprimirLocalPrestServ);
  EXPECT_EQ(m.Servico.TipoLancamento, TTipoLancamento::tlSimplesNacional);
  // The ABRASF names of the national code, the class and the operation, and the
  // taker's substitution.
  const std::pair<std::string, std::array<std::string, 3>> abrasf[] = {
      {"cTribNac=010701\ncClassTrib=200001\n", {"010701", "200001", ""}},
      {"CodigoServicoNacional=010702\ncTribNac=010701\ncClassTrib=200001\nCClassTribReg=410001\nCIndOp=020101\n",
       {"010702", "410001", "020101"}},
  };
  for (const auto& [texto, esperado] : abrasf) {
    TNFSe o;
    TNFSeRClass r3(a.p(), o);
    r3.Arquivo = "[Servico]\n" + texto + "[Tomador]\nTomadorSubstitutoTributario=2\n[Valores]\nQtdeDiaria=3\n";
    r3.LerIni();
    EXPECT_EQ((std::array<std::string, 3>{o.Servico.CodigoServicoNacional, o.Servico.cClassTrib, o.Servico.INDOP}),
              esperado)
        << texto;
    EXPECT_EQ(o.Tomador.TomadorSubstitutoTributario, TnfseSimNao::snNao);
    EXPECT_DOUBLE_EQ(o.Servico.Valores.QtdeDiaria, 3);
  }
  // A reader made for the provider has the form print the place of the service, unless
  // the city's switches say "NaoImprimirLocalPrestServ".
  TNFSe q;
  a.p().ConfigGeral().ImprimirLocalPrestServ = false;
  TNFSeRClass::Criar<TNFSeRClass>(a.p(), q);
  EXPECT_TRUE(a.p().ConfigGeral().ImprimirLocalPrestServ);
  a.p().ConfigGeral().Params.SetAsString("NaoImprimirLocalPrestServ:");
  TNFSeRClass::Criar<TNFSeRClass>(a.p(), q);
  EXPECT_FALSE(a.p().ConfigGeral().ImprimirLocalPrestServ);
}

// A provider with the ABRASF 2.0x writer and reader: a note's RPS, its reading and its
// INI text go through them with the component's settings.
TEST(NfseIni, ProviderWritesAndReadsThroughItsFamilysWriterAndReader) {
  auto amb = tn::novoAmbiente("ini-provedor", "https://127.0.0.1:1/nfse", "Soap11|Abrasf2:Sim");
  TZAZiNFSeX& c = *amb->comp;
  c.Configuracoes.Geral.Emitente.WSChaveAutoriz = "chave-1";
  c.Configuracoes.Geral.FormatoDiscriminacao = TFormatoDiscriminacao::fdConsolidado;
  c.Configuracoes.Geral.Documentar = true;
  c.Provider()->ConfigGeral().QuebradeLinha = "|";
  TNotaFiscal& nota = tn::adicionarRps(c, 15);
  TItemServicoCollectionItem& i = nota.NFSe().Servico.ItemServico.New();
  i.Descricao = "Consultoria";
  i.ValorTotal = 300;
  i.CodigoMunicipio = 3550308;
  const std::string xml = nota.GerarXML();
  // The consolidated description; the writer's alerts in the settings' form.
  EXPECT_NE(xml.find("<Discriminacao>|Consultoria</Discriminacao>"), std::string::npos) << xml;
  EXPECT_NE(xml.find("<ValorServicos>300.00</ValorServicos>"), std::string::npos);
  EXPECT_EQ(nota.NFSe().InfID.ID, "Rps_15A");
  EXPECT_EQ(nota.Alertas, "TAG: ID:#4/Competencia() - Nenhum valor informado.");
  // Read back: a note without a taker gets the taker's placeholder name.
  TNotaFiscal& lida = c.NotasFiscais.New();
  ASSERT_TRUE(lida.LerXML(xml));
  EXPECT_EQ(lida.NFSe().IdentificacaoRps.Numero, "15");
  EXPECT_EQ(lida.NFSe().Tomador.RazaoSocial, "Tomador Não Identificado");
  EXPECT_EQ(lida.XmlRps, xml);
  // The INI text with the settings' comments, and read back.
  const std::string ini = nota.GerarNFSeIni();
  EXPECT_NE(ini.find("; RPS ou DPS = Recibo ou Declaração"), std::string::npos) << ini;
  TNotaFiscal& deIni = c.NotasFiscais.New();
  ASSERT_TRUE(deIni.LerArqIni(ini));
  EXPECT_EQ(deIni.NFSe().IdentificacaoRps.Numero, "15");
  EXPECT_EQ(deIni.NFSe().Prestador.IdentificacaoPrestador.CpfCnpj, nota.NFSe().Prestador.IdentificacaoPrestador.CpfCnpj);
  // A text refused at a number is refused whole: the note keeps what it held.
  const TNFSe antes = deIni.NFSe();
  try {
    deIni.LerArqIni("[IdentificacaoRps]\nNumero=99\n[Tomador]\nRazaoSocial=Outro\n[Valores]\nValorServicos=12,3x\n");
    ADD_FAILURE() << "the text was read";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("[Valores] ValorServicos"), std::string::npos) << e.what();
  }
  EXPECT_EQ(deIni.NFSe().IdentificacaoRps.Numero, "15");
  EXPECT_EQ(deIni.NFSe().Tomador.RazaoSocial, antes.Tomador.RazaoSocial);
  EXPECT_DOUBLE_EQ(deIni.NFSe().Servico.Valores.ValorServicos, antes.Servico.Valores.ValorServicos);
}

TEST(NfseIni, ALineBreakMarkerThatIsALineBreakStaysOnItsKeysLine) {
  auto amb = tn::novoAmbiente("ini-quebra", "https://127.0.0.1:1/nfse", "Soap11|Abrasf2:Sim");
  TZAZiNFSeX& c = *amb->comp;
  c.Provider()->ConfigGeral().QuebradeLinha = "\r\n";
  TNotaFiscal& nota = tn::adicionarRps(c, 16);
  nota.NFSe().Servico.Discriminacao = "Linha 1\nLinha 2 com \\x41 literal";
  nota.NFSe().OutrasInformacoes = "Obs 1\r\nObs 2";
  nota.NFSe().Tomador.IdentificacaoTomador.CpfCnpj = "52998224725";
  nota.NFSe().Tomador.RazaoSocial = "Tomador\nSegunda linha";
  const std::string ini = nota.GerarNFSeIni();
  EXPECT_EQ(ini.find("\nLinha 2"), std::string::npos) << ini;
  EXPECT_EQ(ini.find("\nObs 2"), std::string::npos) << ini;
  TNotaFiscal& lida = c.NotasFiscais.New();
  ASSERT_TRUE(lida.LerArqIni(ini));
  ASSERT_EQ(lida.NFSe().Servico.ItemServico.Count(), 1);
  EXPECT_EQ(lida.NFSe().Servico.ItemServico[0].Descricao, "Linha 1\r\nLinha 2 com \\x41 literal");
  EXPECT_EQ(lida.NFSe().OutrasInformacoes, "Obs 1\r\nObs 2");
  EXPECT_EQ(lida.NFSe().Tomador.RazaoSocial, "Tomador\r\nSegunda linha");
}

TEST(NfseIni, ServiceItemsGoAndComeBack) {
  AmbienteIni a = ambienteIni("ini-itens");
  TNFSe n;
  rpsFixo(n);
  for (int k = 1; k <= 2; ++k) {
    TItemServicoCollectionItem& i = n.Servico.ItemServico.New();
    i.Descricao = "Item " + std::to_string(k) + "\r\nsegunda linha";
    i.ItemListaServico = "01.07";
    i.CodigoCnae = "6201501";
    i.Quantidade = k;
    i.ValorUnitario = 100.5;
    i.ValorTotal = 100.5 * k;
    i.Aliquota = 5;
    i.ValorISS = 5.025 * k;
    i.RetidoPIS = TnfseSimNao::snNao;
    i.CodMunPrestacao = "3550308";
    i.PrestadoEmViasPublicas = k == 2;
    if (k == 2) {
      i.Endereco.Endereco = "Av. Paulista";
      i.Endereco.Numero = "1000";
      i.Endereco.CodigoPais = 1058;
    }
  }
  // The other lists and groups of the service.
  TDeducaoCollectionItem& d = n.Servico.Deducao.New();
  d.CpfCnpjReferencia = "11444777000161";
  d.ValorDeduzir = 12.5;
  n.ConstrucaoCivil.CodigoObra = "OB-7";
  n.ConstrucaoCivil.Endereco.CEP = "01310100";
  n.ConstrucaoCivil.Endereco.Endereco = "Rua da Obra";
  n.Servico.Evento.xNome = "Feira";
  n.Servico.Evento.dtIni = DateTime::fromCivil(2024, 7, 1);
  TQuartoCollectionItem& q = n.Quartos.New();
  q.CodigoInternoQuarto = 101;
  q.QtdDiarias = 3;
  q.ValorDiaria = 250.75;
  TDespesaCollectionItem& e = n.Despesa.New();
  e.nItemDesp = "1";
  e.vDesp = 9.9;
  n.Genericos.New() = {"Titulo", "Valor"};
  n.Servico.Valores.tribFed.vBCPisCofins = 200;
  n.Servico.Valores.tribFed.pAliqPis = 0.65;
  n.Servico.Valores.BaseCalculo = 150;
  n.Servico.comExt.tpMoeda = 220;
  n.Servico.comExt.vServMoeda = 99.5;
  n.Servico.ExplRod.placa = "ABC1D23";
  n.Servico.infoCompl.xInfComp = "Pedido 9";
  n.Servico.infoCompl.gItemPed.New().xItemPed = "Item do pedido";
  TDocDeducaoCollectionItem& dd = n.Servico.Valores.DocDeducao.New();
  dd.chNFe = std::string(44, '4');
  dd.vDeducaoReducao = 40;
  dd.fornec.Identificacao.CpfCnpj = "11444777000161";
  dd.fornec.RazaoSocial = "Fornecedor";
  TImpostoCollectionItem& im = n.Servico.Imposto.New();
  im.Codigo = 7;
  im.Valor = 1.25;
  const std::string texto = iniDe(a.p(), n, false);
  for (const char* linha : {"\n[DocumentosDeducaoReducao0001]\n", "\n[Fornecedor0001]\nCNPJCPF=11444777000161\n",
                            "\n[tribFederal]\nCST=", "\nvBCPisCofins=200\n", "\n[totTrib]\n",
                            "\n[ComercioExterior]\n", "\nvServMoeda=99,5\n", "\n[Rodoviaria]\n",
                            "\n[gItemPed01]\nxItemPed=Item do pedido\n", "\n[Deducoes001]\n", "\nValorDeduzir=12,5\n", "\n[ConstrucaoCivil]\n",
                            "\nLogradouro=Rua da Obra\n", "\n[Evento]\nxNome=Feira\ndtIni=01/07/2024\n",
                            "\n[Quartos001]\nCodigoInternoQuarto=101\n", "\n[Despesas001]\n",
                            "\n[Genericos1]\nTitulo=Titulo\nDescricao=Valor\n", "\n[Impostos001]\nCodigo=7\n",
                            "\n[Itens001]\nDescricao=Item 1;segunda linha\n", "\nValorUnitario=100,5\n",
                            "\n[Itens002]\n", "\nValorTotal=201\n", "\nPrestadoEmViasPublicas=1\n",
                            "\n[EnderecoServico002]\n", "\nEndereco=Av. Paulista\n"})
    EXPECT_NE(texto.find(linha), std::string::npos) << linha << "\n" << texto;
  EXPECT_EQ(texto.find("[EnderecoServico001]"), std::string::npos);
  TNFSe r;
  TNFSeRClass leitor(a.p(), r);
  leitor.Configuracao();
  leitor.Arquivo = texto;
  ASSERT_TRUE(leitor.LerIni());
  ASSERT_EQ(r.Servico.ItemServico.Count(), 2u);
  const TItemServicoCollectionItem& b = r.Servico.ItemServico[1];
  EXPECT_EQ(b.Descricao, "Item 2\r\nsegunda linha");
  EXPECT_EQ(b.ItemListaServico + "|" + b.CodigoCnae + "|" + b.CodMunPrestacao, "01.07|6201501|3550308");
  EXPECT_EQ(b.CodigoMunicipio, 3550308);
  EXPECT_DOUBLE_EQ(b.Quantidade, 2);
  EXPECT_DOUBLE_EQ(b.ValorUnitario, 100.5);
  EXPECT_DOUBLE_EQ(b.ValorTotal, 201);
  EXPECT_DOUBLE_EQ(b.ValorISS, 10.05);
  EXPECT_EQ(b.RetidoPIS, TnfseSimNao::snNao);
  EXPECT_TRUE(b.PrestadoEmViasPublicas);
  EXPECT_EQ(b.Endereco.Endereco + "|" + b.Endereco.Numero, "Av. Paulista|1000");
  ASSERT_EQ(r.Servico.Deducao.Count(), 1u);
  EXPECT_DOUBLE_EQ(r.Servico.Deducao[0].ValorDeduzir, 12.5);
  EXPECT_EQ(r.ConstrucaoCivil.Endereco.Endereco, "Rua da Obra");
  EXPECT_EQ(r.Servico.Evento.dtIni, DateTime::fromCivil(2024, 7, 1));
  ASSERT_EQ(r.Quartos.Count(), 1u);
  EXPECT_DOUBLE_EQ(r.Quartos[0].ValorDiaria, 250.75);
  EXPECT_EQ(r.Despesa.Count(), 1u);
  EXPECT_EQ(r.Genericos.Count(), 1u);
  EXPECT_EQ(r.Servico.Imposto.Count(), 1u);
  // The PIS/COFINS base goes to its own field; the calculation base is not touched.
  EXPECT_DOUBLE_EQ(r.Servico.Valores.BaseCalculoPisCofins, 200);
  EXPECT_DOUBLE_EQ(r.Servico.Valores.tribFed.pAliqPis, 0.65);
  EXPECT_DOUBLE_EQ(r.Servico.Valores.BaseCalculo, 0);
  EXPECT_EQ(r.Servico.comExt.tpMoeda, 220);
  EXPECT_EQ(r.Servico.ExplRod.placa, "ABC1D23");
  EXPECT_EQ(r.Servico.infoCompl.gItemPed.Count(), 1u);
  ASSERT_EQ(r.Servico.Valores.DocDeducao.Count(), 1u);
  EXPECT_EQ(r.Servico.Valores.DocDeducao[0].fornec.RazaoSocial, "Fornecedor");
  EXPECT_DOUBLE_EQ(r.Servico.Valores.DocDeducao[0].vDeducaoReducao, 40);
  EXPECT_EQ(iniDe(a.p(), r, false), texto);

  // Without items the service's header is written as the first item; the document gets
  // no item from it.
  TNFSe s;
  rpsFixo(s);
  s.Servico.Discriminacao = "Servico geral";
  s.Servico.Valores.ValorServicos = 80;
  const std::string sem = iniDe(a.p(), s, false);
  EXPECT_NE(sem.find("[Itens001]\nDescricao=Servico geral\n"), std::string::npos) << sem;
  EXPECT_NE(sem.find("\nValorTotal=80\n"), std::string::npos);
  EXPECT_EQ(s.Servico.ItemServico.Count(), 0u);
}

TEST(NfseIni, ReformGroupsGoAndComeBack) {
  AmbienteIni a = ambienteIni("ini-reforma");
  TNFSe n;
  rpsFixo(n);
  n.Servico.ItemServico.New().Descricao = "Servico";
  // Without the reform group's data no reform section is written.
  EXPECT_EQ(iniDe(a.p(), n, false).find("[IBSCBSDPS]"), std::string::npos);
  TIBSCBSDPS& r = n.IBSCBS;
  r.cIndOp = "020101";
  r.gRefNFSe.New().refNFSe = std::string(50, '1');
  r.dest.CNPJCPF = "11444777000161";
  r.dest.xNome = "Destinatario";
  r.dest.ender.endNac.cMun = 3550308;
  r.imovel.cCIB = "12345678";
  TdocumentosCollectionItem& d = r.valores.gReeRepRes.documentos.New();
  d.dFeNacional.tipoChaveDFe = TtipoChaveDFe::tcNFe;
  d.dFeNacional.ChaveDFe = std::string(44, '3');
  d.dtEmiDoc = DateTime::fromCivil(2024, 2, 10);
  d.tpReeRepRes = TtpReeRepRes::trrr02;
  d.vlrReeRepRes = 33.3;
  TgIBSCBS& g = r.valores.trib.gIBSCBS;
  g.CST = orvane::dfe::TCSTIBSCBS::cst000;
  g.cClassTrib = "000001";
  g.gDif.pDifUF = 1.5;
  n.infNFSe.IBSCBS.cLocalidadeIncid = 3550308;
  n.infNFSe.IBSCBS.valores.vBC = 1000;
  n.infNFSe.IBSCBS.totCIBS.vTotNF = 1010.5;
  n.infNFSe.IBSCBS.totCIBS.gIBS.gIBSUFTot.vIBSUF = 1.25;
  const std::string texto = iniDe(a.p(), n, false);
  for (const char* linha : {"\n[IBSCBSDPS]\n", "\ncIndOp=020101\n", "\n[gRefNFSe01]\n", "\n[Destinatario]\n",
                            "\nRazaoSocial=Destinatario\n", "\n[Imovel]\n", "\n[Documentos0001]\n",
                            "\nvlrReeRepRes=33,3\n", "\n[gIBSCBS]\n", "\ncClassTrib=000001\n", "\n[gDif]\npDifUF=1,5\n",
                            "\n[IBSCBSNFSE]\ncLocalidadeIncid=3550308\n", "\n[TotCIBS]\nvTotNF=1010,5\n\n[",
                            "\n[TotgIBS]\n"})
    EXPECT_NE(texto.find(linha), std::string::npos) << linha;
  TNFSe m;
  TNFSeRClass leitor(a.p(), m);
  leitor.Configuracao();
  leitor.Arquivo = texto;
  ASSERT_TRUE(leitor.LerIni());
  EXPECT_EQ(m.IBSCBS.cIndOp, "020101");
  EXPECT_EQ(m.IBSCBS.gRefNFSe.Count(), 1u);
  EXPECT_EQ(m.IBSCBS.dest.xNome, "Destinatario");
  EXPECT_EQ(m.IBSCBS.dest.ender.endNac.cMun, 3550308);
  ASSERT_EQ(m.IBSCBS.valores.gReeRepRes.documentos.Count(), 1u);
  EXPECT_EQ(m.IBSCBS.valores.gReeRepRes.documentos[0].tpReeRepRes, TtpReeRepRes::trrr02);
  EXPECT_EQ(m.IBSCBS.valores.trib.gIBSCBS.CST, g.CST);
  EXPECT_DOUBLE_EQ(m.infNFSe.IBSCBS.totCIBS.gIBS.gIBSUFTot.vIBSUF, 1.25);
  EXPECT_EQ(iniDe(a.p(), m, false), texto);
}

namespace {

std::string lerIniOuro(const char* nome) {
  std::ifstream i(std::filesystem::path(ORVANE_NFSE_TEST_DATA) / "ini" / nome, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(i), {});
}

}  // namespace

// The whole text of the fixed RPS and of the fixed NFS-e, section by section and key by
// key as the interchange format orders them: golden files written from the format.
TEST(NfseIni, GoldenTextsOfAnRpsAndAnNfse) {
  AmbienteIni a = ambienteIni("ini-ouro");
  TNFSe rps;
  rpsFixo(rps);
  EXPECT_EQ(iniDe(a.p(), rps, false), lerIniOuro("rps.ini"));
  // With comments: the field and index notes, and every optional section without data
  // as its header and comment, followed directly by the next header.
  EXPECT_EQ(iniDe(a.p(), rps, true), lerIniOuro("rps_documentado.ini"));
  // With every section, the fallback item's address section follows it, empty.
  {
    TNFSeIniWriter w(a.p(), rps);
    w.GerarSecaoOpcional = true;
    const std::string todas = w.GerarArquivoIni();
    EXPECT_NE(todas.find("ValorFinalCobrado=0\n\n[EnderecoServico001]\nEnderecoInformado=1\nTipoLogradouro=\n"),
              std::string::npos);
    EXPECT_EQ(rps.Servico.ItemServico.Count(), 0u);
  }
  // Nothing was added to the document (no service item from the fallback section).
  EXPECT_EQ(rps.Servico.ItemServico.Count(), 0u);

  TNFSe n;
  nfseFixa(n);
  EXPECT_EQ(iniDe(a.p(), n, false), lerIniOuro("nfse.ini"));

  // Order items are sections of their own: written, and read back, without the
  // complementary data's section.
  TNFSe pedido;
  rpsFixo(pedido);
  pedido.Servico.infoCompl.gItemPed.New().xItemPed = "Item 1";
  const std::string comPedido = iniDe(a.p(), pedido, false);
  EXPECT_NE(comPedido.find("\n[gItemPed01]\nxItemPed=Item 1\n\n"), std::string::npos);
  EXPECT_EQ(comPedido.find("[InformacoesComplementares]"), std::string::npos);
  TNFSe lido;
  TNFSeRClass leitor(a.p(), lido);
  leitor.Configuracao();
  leitor.Arquivo = comPedido;
  ASSERT_TRUE(leitor.LerIni());
  ASSERT_EQ(lido.Servico.infoCompl.gItemPed.Count(), 1u);
  EXPECT_EQ(lido.Servico.infoCompl.gItemPed[0].xItemPed, "Item 1");

  // A text whose lines look like a key and a section stays one value: read back it is
  // unchanged and sets nothing else.
  TNFSe armadilha;
  rpsFixo(armadilha);
  armadilha.OutrasInformacoes = "a\r\nNumero=99\r\n[Tomador]\r\nRazaoSocial=Outro";
  TNFSe volta;
  TNFSeRClass leitor2(a.p(), volta);
  leitor2.Configuracao();
  leitor2.Arquivo = iniDe(a.p(), armadilha, false);
  ASSERT_TRUE(leitor2.LerIni());
  EXPECT_EQ(volta.OutrasInformacoes, armadilha.OutrasInformacoes);
  EXPECT_EQ(volta.IdentificacaoRps.Numero, "42");
  EXPECT_EQ(volta.Tomador.RazaoSocial, "Maria");
}
