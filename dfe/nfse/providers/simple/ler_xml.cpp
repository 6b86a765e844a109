/*
 * Reads a "Nota" text into the NFSe object. LerXml picks the kind of document from the raw text,
 * parses it and passes the root to LerXmlNfse or LerXmlRps, and then has the items in the service
 * description read for either kind. The line-break token is fetched from the provider's
 * configuration first, because the item and observation texts are converted with it. Empty text, a
 * missing root and an item without a unit value are refused with an exception.
 */
#include "dfe/nfse/providers/simple/ler_xml.h"

#include "core/text.h"
#include "dfe/common/errors.h"
#include "dfe/nfse/model/dinheiro.h"
#include "dfe/nfse/provider/provider.h"

namespace orvane::dfe::nfse {

namespace {
using SI = platform::dfe::XmlElement;
// The first direct child with that local name: "ns:tItens" matches "tItens". A null parent or no
// match gives a null element, which callers can test as false.
SI siFilho(SI e, std::string_view nome) {
  if (!e) return {};
  for (SI c = e.firstChild(); c; c = c.nextSibling()) {
    std::string n = c.name();
    if (n.find(':') != std::string::npos) n = n.substr(n.find(':') + 1);
    if (n == nome) return c;
  }
  return {};
}
}  // namespace

// Replaces the configured token with CR LF. An empty token means no conversion, and the text is
// returned unchanged.
std::string TNFSeR_Simple::quebras(const std::string& s) const {
  return FpQuebradeLinha.empty() ? s : core::replaceAll(s, FpQuebradeLinha, "\r\n");
}

bool TNFSeR_Simple::LerXml() {
  FpQuebradeLinha = provider_.ConfigGeral().QuebradeLinha;
  if (core::trimControl(Arquivo).empty()) throw EZAZiDFeException("Arquivo xml não carregado.");
  CarregarIniParamsTab();
  // Case-sensitive and anywhere in the text: one "Nota" is enough for an NFS-e. The document
  // written by TNFSeW_Simple has "Nota" as its root, so it also takes the NFS-e path. The choice
  // is made before CarregarDocumento runs and stored after it.
  const TtpXML tipo = Arquivo.find("Nota") != std::string::npos ? TtpXML::txmlNFSe : TtpXML::txmlRPS;
  platform::dfe::XmlDocument d = CarregarDocumento();
  tpXML = tipo;
  NFSe.tpXML = tipo;
  if (!d.root()) throw EZAZiDFeException("Arquivo xml vazio.");
  const bool r = tipo == TtpXML::txmlNFSe ? LerXmlNfse(d.root()) : LerXmlRps(d.root());
  LerItensDaDiscriminacao(NFSe.Servico.Discriminacao);
  return r;
}

// Reports success without touching NFSe.
bool TNFSeR_Simple::LerXmlRps(XmlElement) { return true; }

bool TNFSeR_Simple::LerXmlNfse(XmlElement r) {
  if (!r) return true;
  TNFSe& n = NFSe;
  TValores& v = n.Servico.Valores;
  n.Prestador.IdentificacaoPrestador.CpfCnpj = Texto(r, "sContribuinte");
  n.IdentificacaoRps.Numero = Texto(r, "iRecibo");
  n.dhRecebimento = DataHora(r, "dDataRecibo");
  n.Numero = Texto(r, "iNota");
  n.SeriePrestacao = Texto(r, "sSerie");
  // The layout has one date for both, so the period of competence takes the date of issue.
  n.DataEmissao = n.Competencia = DataHora(r, "dDataEmissao");
  n.CodigoVerificacao = Texto(r, "sCodigoVerificador");
  // "C" or "c" is cancelled; any other value, an empty one included, counts as normal.
  n.SituacaoNfse = core::equalsIgnoreCase(Texto(r, "sSituacao"), "C") ? TStatusNFSe::snCancelado : TStatusNFSe::snNormal;
  // The derived amounts are worked in money, not in binary fractions.
  auto m = [](double x) { return dinheiro(x); };
  v.ValorServicos = v.ValorLiquidoNfse = Decimal(r, "nValorTotal");
  // The discounts are not read from this document: they are what NFSe already held. With a total
  // of 100,00 and one discount of 5,00 the result is 95,00.
  v.ValorTotalNotaFiscal = (m(v.ValorServicos) - m(v.DescontoCondicionado) - m(v.DescontoIncondicionado)).toDouble();
  v.ValorIss = Decimal(r, "nValorIss");
  v.BaseCalculo = Decimal(r, "nValorBaseCalculo");
  TDadosTomador& t = n.Tomador;
  SI tom = siFilho(r, "tTomador");
  t.IdentificacaoTomador.CpfCnpj = Texto(tom, "sCPFTomador");
  t.RazaoSocial = Texto(tom, "sNomeTomador");
  t.Endereco.xMunicipio = Texto(tom, "sCidadeTomador");
  t.Endereco.Endereco = Texto(tom, "sEnderecoTomador");
  t.Endereco.UF = Texto(tom, "sUfTomador");
  t.Contato.Email = Texto(tom, "sEmailTomador");
  t.TomadorExterior = Texto(tom, "sTipoTomador") == "E" ? TnfseSimNao::snSim : TnfseSimNao::snNao;
  v.AliquotaIr = Decimal(r, "nIrAliquota");
  v.ValorIr = Decimal(r, "nIrValor");
  v.ValorPis = Decimal(r, "nPisPasep");
  v.ValorCofins = Decimal(r, "nCofins");
  v.ValorInss = Decimal(r, "nInss");
  v.ValorCsll = Decimal(r, "nCsll");
  // The five federal amounts added up, for example 6,50 + 30,00 + 110,00 + 15,00 + 10,00 = 171,50.
  // It must come after all five have been read.
  v.RetencoesFederais = (m(v.ValorPis) + m(v.ValorCofins) + m(v.ValorInss) + m(v.ValorIr) + m(v.ValorCsll)).toDouble();
  // Without a "tItens" group the services already in NFSe are left as they are.
  if (SI itens = siFilho(r, "tItens")) {
    // The document's items are the note's whole: a sent note that reads its NFS-e back
    // does not keep its services twice.
    n.Servico.ItemServico.Clear();
    // More items than a note holds refuse the text before any is taken.
    for (SI e : Repetidos(itens, "Itens", kMaxItensServico)) {
      auto& it = n.Servico.ItemServico.New();
      it.ItemListaServico = NormatizarItemListaServico(Texto(e, "iServico"));
      it.xItemListaServico = ObterDescricaoServico(it.ItemListaServico);
      it.ValorUnitario = Decimal(e, "nValorServico");
      it.Descricao = quebras(Texto(e, "sDescricao"));
      it.Aliquota = Decimal(e, "nAliquota");
      it.ValorISS = Decimal(e, "nValorIss");
      it.ValorTotal = Decimal(e, "nValorTotal");
      // The quantity is the total over the unit value: a zero unit value is refused.
      if (it.ValorUnitario == 0)
        throw EZAZiDFeException("Item de serviço com valor unitário zero: a quantidade não pode ser calculada.");
      // Taken from the amounts in money: 0,30 over 0,10 is 3, not 2.9999999999999996.
      it.Quantidade = static_cast<double>(dinheiro(it.ValorTotal).raw()) / static_cast<double>(dinheiro(it.ValorUnitario).raw());
      // The note has a single CNAE field and each item overwrites it, so the last item's code
      // stands.
      n.Servico.CodigoCnae = Texto(e, "sCNAE");
    }
  }
  std::string obs;
  // The slices are joined without a separator because the writer cuts at a fixed count, even
  // inside a word. The breaks are converted only on the joined text, so a token split between two
  // slices is still found.
  for (int i = 1; i <= 10; ++i) obs += Texto(r, "sObservacao" + std::to_string(i));
  n.OutrasInformacoes = quebras(obs);
  LerCampoLink();
  return true;
}

}  // namespace orvane::dfe::nfse
