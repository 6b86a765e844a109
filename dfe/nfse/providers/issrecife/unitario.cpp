/*
 * Builds and reads the emission of RPS in unitary mode; the other modes go to the V1 family.
 * Preparation checks the number of notes, has MontarListaRps assemble them and keeps the finished
 * message in both the response and the notes. Reading collects errors, date and protocol, then
 * hands the root to LerNfseGerar, which a provider can override.
 */
#include "dfe/nfse/providers/issrecife/unitario.h"

#include "core/text.h"
#include "dfe/nfse/core/componente.h"

namespace orvane::dfe::nfse {

void TZAZiNFSeProviderGerarRecifeRio::PrepararEmitir(TNFSeEmiteResponse& r) {
  if (r.ModoEnvio != TmodoEnvio::meUnitario) return TZAZiNFSeProviderFamiliaV1::PrepararEmitir(r);
  TNotasFiscais& notas = owner_.NotasFiscais;
  const int n = static_cast<int>(notas.Count());
  if (n == 0) AdicionarErro(r, "X002", "Nenhum RPS adicionado ao componente.");
  if (n > r.MaxRps)
    AdicionarErro(r, "X003", "Conjunto de RPS transmitidos (máximo de " + std::to_string(r.MaxRps) +
                                 " RPS) excedido. Quantidade atual: " + std::to_string(n));
  // Both count checks have run by now, so their errors are reported together.
  if (r.Erros.Count() > 0) return;
  std::string lista;
  if (!MontarListaRps(r, ConfigAssinar().RpsGerarNFSe, lista)) return;
  const TDocElement& g = ConfigMsgDados().GerarNFSe;
  MensagemXml m;
  m.abrir("GerarNfseEnvio", g.xmlns.empty() ? std::string() : " xmlns=\"" + MensagemXml::escapar(g.xmlns) + "\"")
      .bruto(lista)
      .fechar("GerarNfseEnvio");
  r.ArquivoEnvio = m.texto();
  notas.XMLLoteOriginal = r.ArquivoEnvio;
}

void TZAZiNFSeProviderGerarRecifeRio::TratarRetornoEmitir(TNFSeEmiteResponse& r) {
  if (r.ModoEnvio != TmodoEnvio::meUnitario) return TZAZiNFSeProviderFamiliaV1::TratarRetornoEmitir(r);
  pd_xml::XmlDocument d = LerResposta(r);
  if (d.empty()) return;
  pd_xml::XmlElement raiz = d.root();
  ProcessarMensagemErros(raiz, r);
  // The batch's own list, when the answer carries both.
  if (Filho(raiz, "ListaMensagemRetorno") && Filho(raiz, "ListaMensagemRetornoLote"))
    ProcessarMensagemErros(raiz, r, "ListaMensagemRetornoLote");
  r.Data = LerDataHora(Texto(raiz, "DataRecebimento"), "DataRecebimento");
  r.Protocolo = Texto(raiz, "Protocolo");
  LerNfseGerar(raiz, r);
  // Success is settled last because LerNfseGerar can still add errors, as Recife's does with X202.
  r.Sucesso = r.Erros.Count() == 0;
}

}  // namespace orvane::dfe::nfse
