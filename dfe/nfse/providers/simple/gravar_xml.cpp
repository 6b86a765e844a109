/*
 * Turns the invoice in NFSe into a "Nota" document for one RPS. GerarXml creates the root and
 * writes the header, then calls GerarTomador and GerarItens, which append their groups to that
 * same root, so the order of the calls is the order of the elements. The document and the alerts
 * belong to the writer and are cleared at the start, so each run begins empty. The two helpers
 * turn the receipt number into an integer and cut the observation to the size of its fields.
 */
#include "dfe/nfse/providers/simple/gravar_xml.h"

#include <cstdio>
#include <cstdlib>

#include "core/text.h"
#include "dfe/nfse/provider/provider.h"

namespace orvane::dfe::nfse {

namespace {
using K = TZAZiTipoCampo;

// Text that is empty, longer than 18 characters or not purely digits gives 0: "12a" and "-5" both
// do. The limit of 18 keeps atoll in range, since any 18-digit number fits in 64 bits.
std::int64_t smInteiro(const std::string& s) {
  const std::string t = core::trimControl(s);
  if (t.empty() || t.size() > 18 || t.find_first_not_of("0123456789") != std::string::npos) return 0;
  return std::atoll(t.c_str());
}

// The UTF-8 text cut into slices of `n` characters.
std::vector<std::string> smFatias(const std::string& s, std::size_t n) {
  std::vector<std::string> r;
  std::string atual;
  std::size_t contados = 0;
  for (std::size_t i = 0; i < s.size();) {
    std::size_t len = 1;
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte tells how many bytes the character takes, so a slice never ends inside one.
    // "ção" has 5 bytes but 3 characters: with n = 2 it gives "çã" and "o". A sequence cut short
    // at the end of the text is taken as it is, because substr stops at the end.
    if (c >= 0xF0) len = 4;
    else if (c >= 0xE0) len = 3;
    else if (c >= 0xC0) len = 2;
    atual += s.substr(i, len);
    i += len;
    if (++contados == n) {
      r.push_back(atual);
      atual.clear();
      contados = 0;
    }
  }
  // The rest that did not fill a slice. Empty text gives no slice at all, and 200 characters cut
  // by 100 give exactly two, with no empty third.
  if (!atual.empty()) r.push_back(atual);
  return r;
}
}  // namespace

bool TNFSeW_Simple::GerarXml() {
  Configuracao();
  // Set after Configuracao so that nothing in it can override the point as decimal sign and the
  // kept decimals.
  Opcoes.DecimalChar = '.';
  Opcoes.SuprimirDecimais = false;
  clearAlerts();
  document_.clear();
  const TNFSe& n = NFSe;
  NFSe.InfID.ID = n.IdentificacaoRps.Numero;
  const TValores& v = n.Servico.Valores;
  XmlElement r = document_.createRoot("Nota", "");
  campo(r, K::tcStr, "#1", "sRetorno", 1, 2000, 1, "");
  campo(r, K::tcStr, "#2", "sContribuinte", 1, 14, 1, digitsOf(n.Prestador.IdentificacaoPrestador.CpfCnpj));
  // An RPS number that is not plain digits goes out as 0 here, while InfID.ID above keeps the text
  // as typed.
  campo(r, K::tcInt, "#3", "iRecibo", 1, 8, 1, smInteiro(n.IdentificacaoRps.Numero));
  campo(r, K::tcDat, "#4", "dDataRecibo", 1, 10, 1, n.DataEmissao);
  // The note has no NFS-e number when it is sent. The reader takes the number from this same tag
  // in the answer.
  campo(r, K::tcInt, "#5", "iNota", 1, 8, 1, std::int64_t{0});
  campo(r, K::tcStr, "#6", "sSerie", 1, 2, 1, n.IdentificacaoRps.Serie);
  campo(r, K::tcDat, "#7", "dDataEmissao", 1, 10, 1, n.DataEmissao);
  campo(r, K::tcStr, "#8", "sCodigoVerificador", 1, 2000, 1, "");
  campo(r, K::tcStr, "#9", "sSituacao", 1, 1, 1, n.StatusRps == TStatusRPS::srCancelado ? "C" : "N");
  campo(r, K::tcStr, "#10", "sSt", 1, 1, 1, "N");
  campo(r, K::tcStr, "#11", "sTributacao", 1, 1, 1, provider_.TipoTributacaoRPSToStr(n.TipoTributacaoRPS));
  campo(r, K::tcDe2, "#12", "nValorTotal", 1, 15, 1, v.ValorServicos);
  campo(r, K::tcDe2, "#13", "nValorIss", 1, 15, 1, v.ValorIss);
  campo(r, K::tcDe2, "#14", "nValorBaseCalculo", 1, 15, 1, v.BaseCalculo);
  GerarTomador(r);
  char linhas[8];
  // Padded to two digits: 3 items give "03".
  std::snprintf(linhas, sizeof linhas, "%02zu", n.Servico.ItemServico.Count());
  campo(r, K::tcStr, "#16", "iLinhas", 2, 2, 1, linhas);
  campo(r, K::tcDe2, "#17", "nIrAliquota", 1, 15, 1, v.AliquotaIr);
  campo(r, K::tcDe2, "#18", "nIrValor", 1, 15, 1, v.ValorIr);
  campo(r, K::tcDe2, "#19", "nPisPasep", 1, 15, 1, v.ValorPis);
  campo(r, K::tcDe2, "#20", "nCofins", 1, 15, 1, v.ValorCofins);
  campo(r, K::tcDe2, "#21", "nInss", 1, 15, 1, v.ValorInss);
  campo(r, K::tcDe2, "#22", "nCsll", 1, 15, 1, v.ValorCsll);
  GerarItens(r);
  std::vector<std::string> obs = smFatias(n.OutrasInformacoes, 100);
  // With no observation one blank slice is added, so sObservacao1 is still handed to campo.
  if (obs.empty()) obs.emplace_back();
  // At most ten slices are written, so 1000 characters are the limit: 250 characters fill
  // sObservacao1 to sObservacao3 with 100, 100 and 50. TNFSeR_Simple reads back the same ten
  // names.
  for (std::size_t i = 0; i < obs.size() && i < 10; ++i)
    campo(r, K::tcStr, "#24", "sObservacao" + std::to_string(i + 1), 1, 100, 1, obs[i]);
  return true;
}

// The group is created even for an empty taker, and its fields have a minimum of 0 occurrences.
// sTipoTomador is written only for a taker abroad; the reader takes its absence as a taker in the
// country.
void TNFSeW_Simple::GerarTomador(XmlElement raiz) {
  const TDadosTomador& t = NFSe.Tomador;
  XmlElement g = raiz.addChild("tTomador");
  campo(g, K::tcStr, "#15", "sCPFTomador", 1, 14, 0, digitsOf(t.IdentificacaoTomador.CpfCnpj));
  campo(g, K::tcStr, "#15", "sNomeTomador", 1, 60, 0, t.RazaoSocial);
  campo(g, K::tcStr, "#15", "sCidadeTomador", 1, 70, 0, t.Endereco.xMunicipio);
  campo(g, K::tcStr, "#15", "sEnderecoTomador", 1, 80, 0, t.Endereco.Endereco);
  campo(g, K::tcStr, "#15", "sEmailTomador", 1, 50, 0, t.Contato.Email);
  campo(g, K::tcStr, "#15", "sUfTomador", 1, 2, 0, t.Endereco.UF);
  if (t.TomadorExterior == TnfseSimNao::snSim) campo(g, K::tcStr, "#15", "sTipoTomador", 1, 1, 0, "E");
}

// The sequence counts from 1 in list order. Above 99 items all of them are still written, and the
// alert after the loop only reports the excess.
void TNFSeW_Simple::GerarItens(XmlElement raiz) {
  XmlElement g = raiz.addChild("tItens");
  const auto& itens = NFSe.Servico.ItemServico;
  for (std::size_t i = 0; i < itens.Count(); ++i) {
    const auto& it = itens[i];
    XmlElement e = g.addChild("Itens");
    campo(e, K::tcInt, "#23", "iSequencia", 1, 2, 1, static_cast<std::int64_t>(i + 1));
    campo(e, K::tcStr, "#23", "iServico", 1, 6, 1, digitsOf(it.ItemListaServico));
    campo(e, K::tcStr, "#23", "sCNAE", 1, 9, 1, it.CodigoCnae);
    campo(e, K::tcDe2, "#23", "nValorServico", 1, 15, 1, it.ValorUnitario);
    campo(e, K::tcStr, "#23", "sDescricao", 1, 140, 1, it.Descricao);
    campo(e, K::tcDe2, "#23", "nAliquota", 1, 15, 1, it.Aliquota);
    campo(e, K::tcDe2, "#23", "nValorIss", 1, 15, 1, it.ValorISS);
    campo(e, K::tcDe2, "#23", "nValorTotal", 1, 15, 1, it.ValorTotal);
  }
  if (itens.Count() > 99) alerta("#23", "Itens", "", "Número de ocorrências maior que o máximo permitido - Máximo 99");
}

}  // namespace orvane::dfe::nfse
