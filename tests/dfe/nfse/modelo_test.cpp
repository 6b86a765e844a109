/*
 * Pins the NFS-e document model in three independent tests, each building its own TNFSe in memory.
 * The first reads the values that a new note, its groups and its list items start with. The second
 * fills a note, calls Clear and checks both what is reset and what survives. The third expands URL
 * templates through LinkNFSe.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "dfe/nfse/model/nfse.h"

using namespace orvane::dfe::nfse;
using orvane::core::DateTime;

// The defaults are not uniformly "no": Producao and AtualizaTomador start as snSim, and
// Intermediario.IssRetido starts as stRetencao while Servico.Valores.IssRetido starts as stNormal.
// Look a field up here before assuming a neutral start.
TEST(NfseModelo, FreshDocumentDefaults) {
  TNFSe n;
  EXPECT_EQ(n.NaturezaOperacao, TnfseNaturezaOperacao::no1);
  EXPECT_EQ(n.OptanteSimplesNacional, TnfseSimNao::snNao);
  EXPECT_EQ(n.IncentivadorCultural, TnfseSimNao::snNao);
  EXPECT_EQ(n.Producao, TnfseSimNao::snSim);
  EXPECT_EQ(n.RegimeEspecialTributacao, TnfseRegimeEspecialTributacao::retNenhum);
  EXPECT_EQ(n.EmpreitadaGlobal, TEmpreitadaGlobal::EgOutros);
  EXPECT_EQ(n.IdentificacaoRps.Tipo, TTipoRPS::trRPS);
  EXPECT_EQ(n.OptanteSN, TOptanteSN::osnNaoOptante);
  EXPECT_EQ(n.Tomador.TomadorExterior, TnfseSimNao::snNao);
  EXPECT_EQ(n.Tomador.AtualizaTomador, TnfseSimNao::snSim);
  EXPECT_EQ(n.Intermediario.IssRetido, TnfseSituacaoTributaria::stRetencao);
  EXPECT_FALSE(n.Intermediario.Informado());
  EXPECT_EQ(n.CondicaoPagamento.Condicao, TnfseCondicaoPagamento::cpAVista);
  EXPECT_EQ(n.Transportadora.vTipoFreteTrans, TnfseFrete::tfPrestador);
  EXPECT_EQ(n.ConstrucaoCivil.ReformaCivil, TnfseSimNao::snSim);
  // Counts are unsigned, so a sum of zero means all seven lists are empty; a failure does not tell
  // which one has items.
  EXPECT_EQ(n.Servico.ItemServico.Count() + n.Servico.Deducao.Count() + n.Quartos.Count() + n.email.Count() +
                n.Despesa.Count() + n.Genericos.Count() + n.CondicaoPagamento.Parcelas.Count(),
            0u);

  const TValores& v = n.Servico.Valores;
  EXPECT_EQ(v.IssRetido, TnfseSituacaoTributaria::stNormal);
  EXPECT_EQ(v.CSTPis, TCSTPis::cstPisVazio);
  EXPECT_EQ(v.tpRetPisCofins, TtpRetPisCofins::trpcNaoRetido);
  EXPECT_EQ(v.tribMun.tpBM, TtpBM::tbNenhum);
  EXPECT_EQ(v.tribMun.tpSusp, TtpSusp::tsNenhum);
  EXPECT_EQ(v.tribMun.tpImunidade, TtpImunidade::timNenhum);
  EXPECT_EQ(v.totTrib.indTotTrib, TindTotTrib::indSim);
  for (TnfseSimNao r : {v.RetidoPis, v.RetidoCofins, v.RetidoInss, v.RetidoIr, v.RetidoCsll, v.RetidoCpp})
    EXPECT_EQ(r, TnfseSimNao::snSim);
  EXPECT_EQ(n.Servico.LocalPrestacao, TLocalPrestacao::lpMunicipio);

  // New appends an item and returns a reference to it. The list then holds one item, at index 0,
  // so Items(1) below is the first index out of range and throws.
  TItemServicoCollectionItem& item = n.Servico.ItemServico.New();
  EXPECT_EQ(item.Unidade, "UN");
  EXPECT_EQ(item.IssRetido, TnfseSituacaoTributaria::stRetencao);
  EXPECT_EQ(item.Tributavel, TnfseSimNao::snSim);
  EXPECT_EQ(item.DadosProfissionalParceiro.IdentificacaoParceiro.Tipo, TTipoPessoa::tpPFNaoIdentificada);
  EXPECT_THROW(n.Servico.ItemServico.Items(1), std::out_of_range);

  TEndereco e;
  EXPECT_EQ(e.EnderecoInformado, TnfseSimNaoOpc::snoSim);
  EXPECT_EQ(e.CodigoPais, 0);
  TIdentificacao id;
  EXPECT_EQ(id.Tipo, TTipoPessoa::tpPFNaoIdentificada);
  // Cnpj() gives a reference to CpfCnpj itself, so a write through either name shows in the other.
  id.Cnpj() = "11222333000181";
  EXPECT_EQ(id.CpfCnpj, "11222333000181");
  id.CpfCnpj = "12345678901";
  EXPECT_EQ(id.Cnpj(), "12345678901");

  const TIBSCBSDPS& ibs = n.IBSCBS;
  EXPECT_EQ(ibs.indFinal, TindFinal::ifSim);
  EXPECT_EQ(ibs.finNFSe, TfinNFSe::fnfsRegular);
  EXPECT_EQ(ibs.OperExterior, TIndicador::tiSim);
  EXPECT_EQ(ibs.ConsumoPessoal, TIndicador::tiSim);
  EXPECT_EQ(ibs.IndOpeOne, TIndicador::tiSim);
  EXPECT_EQ(ibs.IdLocalIncidencia, TIdLocalIncidencia::liMunicipio);
  EXPECT_EQ(ibs.tpEnteGov, TtpEnteGov::tcgNenhum);
  TdocumentosCollectionItem& doc = n.IBSCBS.valores.gReeRepRes.documentos.New();
  EXPECT_EQ(doc.dFeNacional.tipoChaveDFe, TtipoChaveDFe::tcNFSe);
  EXPECT_EQ(doc.tpReeRepRes, TtpReeRepRes::trrr01);
  EXPECT_EQ(n.infNFSe.IBSCBS.cLocalidadeIncid, 0);
  EXPECT_EQ(n.infNFSe.cLocIncid, 0);
}

// A reader fills a sent note from an answer: the note's own number, dates, situation and
// lists go, what it was sent with stays.
TEST(NfseModelo, ClearResetsTheNotesOwnFieldsAndKeepsWhatItWasSentWith) {
  // The fields checked as reset below first get a value other than their default; otherwise a
  // Clear that skipped one would pass unnoticed.
  TNFSe n;
  n.Prestador.RazaoSocial = "Prestadora";
  n.Tomador.IdentificacaoTomador.CpfCnpj = "11222333000181";
  n.IdentificacaoRps.Numero = "77";
  n.IdentificacaoRps.Serie = "A";
  n.IdentificacaoRps.Tipo = TTipoRPS::trNFConjugada;
  n.RpsSubstituido.Numero = "76";
  n.Numero = "123";
  n.CodigoVerificacao = "CV";
  n.DataEmissao = DateTime::fromCivil(2024, 1, 2);
  n.Competencia = DateTime::fromCivil(2024, 1, 1);
  n.NaturezaOperacao = TnfseNaturezaOperacao::no17;
  n.OptanteSimplesNacional = TnfseSimNao::snSim;
  n.StatusRps = TStatusRPS::srCancelado;
  n.SituacaoNfse = TStatusNFSe::snCancelado;
  n.OutrasInformacoes = "outras";
  n.ValorCredito = 3;
  n.Servico.Valores.ValorServicos = 100;
  n.Servico.ItemServico.New().Descricao = "x";
  n.Servico.Deducao.New();
  n.CondicaoPagamento.Parcelas.New();
  n.Quartos.New();
  n.email.New();
  n.Despesa.New();
  n.Genericos.New();
  n.IBSCBS.indFinal = TindFinal::ifNao;
  n.infNFSe.ID = "NFS1";
  n.NfseCancelamento.DataHora = DateTime::fromCivil(2024, 1, 2);
  n.NfseCancelamento.Sucesso = true;
  // Clear works field by field, not group by group. IdentificacaoRps loses its Tipo but keeps
  // Numero "77" and Serie "A"; NfseCancelamento loses DataHora but keeps Sucesso; Servico loses
  // its lists but keeps Valores. Replacing a whole group with a fresh object would drop data that
  // must stay.
  n.Clear();
  // Reset.
  EXPECT_EQ(n.Numero, "");
  EXPECT_EQ(n.CodigoVerificacao, "");
  EXPECT_TRUE(n.DataEmissao.isEmpty());
  EXPECT_TRUE(n.Competencia.isEmpty());
  EXPECT_EQ(n.IdentificacaoRps.Tipo, TTipoRPS::trRPS);
  EXPECT_EQ(n.RpsSubstituido.Numero, "");
  EXPECT_EQ(n.NaturezaOperacao, TnfseNaturezaOperacao::no1);
  EXPECT_EQ(n.OptanteSimplesNacional, TnfseSimNao::snNao);
  EXPECT_EQ(n.StatusRps, TStatusRPS::srNormal);
  EXPECT_EQ(n.SituacaoNfse, TStatusNFSe::snNormal);
  EXPECT_EQ(n.OutrasInformacoes, "");
  EXPECT_EQ(n.ValorCredito, 0);
  EXPECT_TRUE(n.NfseCancelamento.DataHora.isEmpty());
  const std::size_t listas[] = {n.Servico.ItemServico.Count(), n.Servico.Deducao.Count(),
                                n.CondicaoPagamento.Parcelas.Count(), n.Quartos.Count(), n.email.Count(),
                                n.Despesa.Count(), n.Genericos.Count()};
  for (std::size_t c : listas) EXPECT_EQ(c, 0u);
  // Kept.
  EXPECT_EQ(n.Prestador.RazaoSocial, "Prestadora");
  EXPECT_EQ(n.Tomador.IdentificacaoTomador.CpfCnpj, "11222333000181");
  EXPECT_EQ(n.IdentificacaoRps.Numero, "77");
  EXPECT_EQ(n.IdentificacaoRps.Serie, "A");
  EXPECT_EQ(n.Servico.Valores.ValorServicos, 100);
  EXPECT_EQ(n.IBSCBS.indFinal, TindFinal::ifNao);
  EXPECT_EQ(n.infNFSe.ID, "NFS1");
  EXPECT_TRUE(n.NfseCancelamento.Sucesso);
}

TEST(NfseModelo, LinkFromTemplate) {
  TNFSe n;
  n.Numero = "123";
  n.CodigoVerificacao = "AB-12.c";
  n.Prestador.IdentificacaoPrestador.CpfCnpj = "11222333000181";
  n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = "998877";
  n.DataEmissao = DateTime::fromCivil(2024, 3, 5, 10, 30);
  n.Servico.Valores.ValorLiquidoNfse = 1234.5;
  // A null parameter is accepted and gives an empty link.
  EXPECT_EQ(n.LinkNFSe(nullptr), "");

  // The text after "DataEmissao:" is the date format: left empty it falls back to day/month/year,
  // and without the closing percent sign the placeholder stays as written. The mask goes by
  // length: 14 and 11 digits are punctuated, 13 are left alone. ValorServico takes
  // ValorLiquidoNfse: 1234.5 becomes "1234,5", whose comma is escaped as %2C. The template's own
  // "&" and "=" are not escaped.
  struct {
    // 0 selects ProLinkURL and 1 selects HomLinkURL.
    int ambiente;
    // When empty, the link uses the provider's document from the note; otherwise this value
    // replaces it.
    std::string cnpj;
    std::string modelo;
    std::string esperado;
  } casos[] = {
      {1, "", "h?n=%NumeroNFSe%", "h?n=123"},
      {0, "", "p?n=%NumeroNFSe%", "p?n=123"},
      {0, "", "?c=%CodVerif%&a=%CodVerifSoAlfanum%", "?c=AB-12.c&a=AB12c"},
      {0, "", "?c=%CnpjComMascara%", "?c=11.222.333/0001-81"},
      {0, "12345678901", "?c=%CnpjComMascara%", "?c=123.456.789-01"},
      {0, "1234567890123", "?c=%CnpjComMascara%", "?c=1234567890123"},
      {0, "", "?d=%DataEmissao:YYYYMMDD%", "?d=20240305"},
      {0, "", "?d=%DataEmissao:%", "?d=05/03/2024"},
      {0, "", "?d=%DataEmissao:YYYYMMDD", "?d=%DataEmissao:YYYYMMDD"},
      {0, "", "?v=%ValorServico%&i=%InscMunic%", "?v=1234%2C5&i=998877"},
      {0, "a&b=c d", "?c=%Cnpj%", "?c=a%26b%3Dc%20d"},
  };
  for (const auto& c : casos) {
    // Each case gets its own parameter object, because LinkNFSe writes values from the note back
    // into it and a reused one would carry them into the next case.
    TLinkNFSeParam p;
    p.Ambiente = c.ambiente;
    p.ProLinkURL = "https://prod.example/" + c.modelo;
    p.HomLinkURL = "https://hom.example/" + c.modelo;
    p.CNPJ = c.cnpj;
    std::string base = c.ambiente != 0 ? "https://hom.example/" : "https://prod.example/";
    EXPECT_EQ(n.LinkNFSe(&p), base + c.esperado) << c.modelo;
  }
  TLinkNFSeParam p;
  p.ProLinkURL = "u/%xMunicipio%/%NumeroNFSe%";
  // The name is reduced to lower-case plain letters: the accented letter, the space and the hyphen
  // are dropped.
  p.xMunicipio = "São Paulo-SP";
  // A value already in the parameter wins over the note's: "9" is used although Numero is "123".
  p.NumNFSe = "9";
  EXPECT_EQ(n.LinkNFSe(&p), "u/sopaulosp/9");
  EXPECT_EQ(p.CodVerificacao, "AB-12.c");  // filled from the document, kept
}
