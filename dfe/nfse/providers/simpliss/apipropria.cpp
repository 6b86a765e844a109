/*
 * Adapts the national-standard provider to SimplISS by overriding the steps that differ and
 * calling the base for the rest. An event goes through PrepararEnviarEvento, which lets the base
 * build the request, edits it, saves it under a new sequence and sets FMethod. CriarServiceClient
 * then passes FPath and FMethod to the client, so the preparation has to come first. The client
 * cleans the raw answer in TratarXmlRetornado, and TratarRetornoEnviarEvento turns the resulting
 * JSON into errors, alerts and a processing date. Success is decided from that error list, so
 * every check has to add its error before it.
 */
#include "dfe/nfse/providers/simpliss/apipropria.h"

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "core/text.h"
#include "dfe/common/json.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/el/apipropria.h"
#include "dfe/nfse/providers/padraonacional/apipropria.h"
#include "dfe/nfse/providers/padraonacional/gravar_xml.h"
#include "dfe/nfse/providers/siltecnologia/apipropria.h"

namespace orvane::dfe::nfse {

namespace {

namespace an = orvane::dfe::nfse::apinacional;

using jsons = nlohmann::json;

// The national DPS with its series in at least five digits.
class TNFSeW_SimplISSAPIPropria : public TNFSeW_PadraoNacional {
 public:
  using TNFSeW_PadraoNacional::TNFSeW_PadraoNacional;
  std::string NomeClasse() const override { return "TNFSeW_SimplISSAPIPropria"; }
  void Configuracao() override {
    TNFSeW_PadraoNacional::Configuracao();
    // Set after the base configuration, so that the base cannot put its own width back.
    TamMinimo = 5;
  }
};

}  // namespace

std::string TZAZiNFSeXWebserviceSimplISSAPIPropria::TratarXmlRetornado(const std::string& resposta) {
  // The same cleaning as EL's national interface.
  return TZAZiNFSeXWebserviceELAPIPropria::Limpar(resposta);
}

std::shared_ptr<TZAZiNFSeXProvider> criarProviderSimplISSAPIPropria(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderSimplISSAPIPropria>(c);
}

void TZAZiNFSeProviderSimplISSAPIPropria::Configuracao() {
  TZAZiNFSeProviderPadraoNacional::Configuracao();
  // Overrides what the base has just configured: this provider's messages are not checked against
  // the schemas.
  ConfigSchemas().Validar = false;
}

std::unique_ptr<TNFSeWClass> TZAZiNFSeProviderSimplISSAPIPropria::CriarGeradorXml(TNFSe& nfse) {
  auto w = TNFSeWClass::Criar<TNFSeW_SimplISSAPIPropria>(*this, nfse);
  w->FusoHorario = owner_.Configuracoes.WebServices.TimeZoneConf;
  return w;
}

std::unique_ptr<TZAZiNFSeXWebservice> TZAZiNFSeProviderSimplISSAPIPropria::CriarServiceClient(TMetodo metodo) {
  // FPath and FMethod are read here, when the client is built; a later change to them does not
  // reach this client.
  return std::make_unique<TZAZiNFSeXWebserviceSimplISSAPIPropria>(owner_, metodo, EnderecoDoServico(metodo) + FPath,
                                                                  FMethod, "application/json");
}

void TZAZiNFSeProviderSimplISSAPIPropria::PrepararEnviarEvento(TNFSeEnviarEventoResponse& r) {
  TpedRegEvento& p = r.InfEvento.pedRegEvento;
  if (p.chNFSe.empty()) return AdicionarErro(r, "X004", "Nenhum Evento adicionado ao componente");
  TZAZiNFSeProviderPadraoNacional::PrepararEnviarEvento(r);
  // The base reports failure through Erros, not by raising. Going on would edit and save a request
  // that was not completed.
  if (r.Erros.Count() > 0) return;
  // The rejections carry their motive inside "infRej".
  using T = TtpEvento;
  if (p.tpEvento == T::teRejeicaoPrestador || p.tpEvento == T::teRejeicaoTomador ||
      p.tpEvento == T::teRejeicaoIntermediario) {
    // The closing tag goes in first: inserting the opening one at the earlier position would shift
    // f by its 8 characters. The 10 added to f is the length of the xMotivo end tag, so the group
    // closes right after it. If either mark is missing, the message stays as the base wrote it.
    const std::size_t a = r.ArquivoEnvio.find("<cMotivo>");
    const std::size_t f = r.ArquivoEnvio.find("</xMotivo>");
    if (a != std::string::npos && f != std::string::npos) {
      r.ArquivoEnvio.insert(f + 10, "</infRej>");
      r.ArquivoEnvio.insert(a, "<infRej>");
    }
  }
  // Each request in the file of its own sequence: two events never share a file.
  std::error_code ec;
  // PathNome still names the base's file here, so the removal must precede its reassignment below.
  // The error_code form keeps a missing or locked file from raising.
  if (owner_.Configuracoes.Arquivos.Salvar) std::filesystem::remove(r.PathNome, ec);
  p.nPedRegEvento = TZAZiNFSeProviderSilTecnologiaAPIPropria::ProximoPedido(
      owner_.Configuracoes.Arquivos.GetPathEvento({}, "", ""), p.ID, p.nPedRegEvento);
  char s3[16];
  // Sequence 7 becomes "007", so the file's name is the ID followed by "007-pedRegEvento".
  std::snprintf(s3, sizeof s3, "%03d", p.nPedRegEvento);
  r.PathNome = SalvarXmlEvento(p.ID + s3 + "-pedRegEvento", r.ArquivoEnvio);
  FMethod = "POST";
}

void TZAZiNFSeProviderSimplISSAPIPropria::TratarRetornoEnviarEvento(TNFSeEnviarEventoResponse& r) {
  if (core::trimControl(r.ArquivoRetorno).empty()) return AdicionarErro(r, "X201", "WebService retornou um XML vazio.");
  try {
    // A name given twice in one group refuses the answer (the parser would keep the last).
    const jsons o = leitura::Json(r.ArquivoRetorno);
    // Several spellings are accepted, and the first letter picks the destination: "Alertas" and
    // "alertas" go to Alertas, the other three to Erros. A single object is wrapped in an array so
    // that one loop serves both shapes.
    for (const char* lista : {"Erros", "erros", "erro", "Alertas", "alertas"}) {
      auto it = o.find(lista);
      if (it == o.end()) continue;
      TNFSeEventoCollection& destino = lista[0] == 'A' || lista[0] == 'a' ? r.Alertas : r.Erros;
      const jsons itens = it->is_array() ? *it : jsons::array({*it});
      for (const jsons& m : itens) {
        // The casing is chosen per message by its code: if "Codigo" has text, the description and
        // the complement are read capitalised too, else all three in lower case. A message with
        // neither code is skipped.
        const bool maiuscula = !an::TextoJson(m, "Codigo").empty();
        const std::string codigo = an::TextoJson(m, maiuscula ? "Codigo" : "codigo");
        if (codigo.empty()) continue;
        TNFSeEventoCollectionItem& e = destino.New();
        e.Codigo = codigo;
        e.Descricao = an::TextoJson(m, maiuscula ? "Descricao" : "descricao");
        e.Correcao = an::TextoJson(m, maiuscula ? "Complemento" : "complemento");
      }
    }
    r.Data = an::DataHora(an::TextoJson(o, "dataHoraProcessamento"), "dataHoraProcessamento");
  } catch (const std::exception& e) {
    // Messages collected before the failure stay in the response; this error joins them and also
    // keeps the X202 check below from firing.
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
  }
  // Without errors, the moment the service processed the event is its confirmation: an
  // answer without it (an empty object, say) registers nothing.
  if (r.Erros.Count() == 0 && r.Data.dayNumber() == 0)
    AdicionarErro(r, "X202", "Resposta sem \"dataHoraProcessamento\": o evento não foi confirmado.",
                  "Consulte os eventos da NFS-e antes de enviar de novo.");
  // Computed only after the X202 check, so an answer without a processing date does not count as
  // success. Alerts do not affect it.
  r.Sucesso = r.Erros.Count() == 0;
  // Only a registered cancellation cancels the note.
  an::ConcluirEvento(r, true);
}

}  // namespace orvane::dfe::nfse
