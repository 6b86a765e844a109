/*
 * Turns a service's raw answer into a document or recorded errors, and checks notes before they
 * are used. CarregarResposta rules out blank text, parses, then applies the caller's rule for a
 * missing root; the single-child readers work on nodes of such a document. Loading and quantity
 * problems go into the response, while LerNotasAntes raises instead.
 */
#include "dfe/nfse/providers/comum/resposta.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "core/text.h"
#include "dfe/common/errors.h"
#include "dfe/common/leitura.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/provider/provider.h"

namespace orvane::dfe::nfse::comum {

// Each note is read into a throwaway TNFSe, new in every pass, so a failure at the third leaves no
// earlier one half applied.
void LerNotasAntes(IZAZiNFSeXProvider& provider, const std::vector<std::string>& xmls) {
  for (std::size_t i = 0; i < xmls.size(); ++i) {
    TNFSe lido;
    TtpXML tipo{};
    std::string tratado;
    std::string motivo;
    try {
      if (provider.LerXML(xmls[i], lido, tipo, tratado)) continue;
    } catch (const std::exception& e) {
      motivo = e.what();
    }
    // Reached by a false result as well as by an exception; without a reason the message ends in a
    // full stop.
    throw EZAZiDFeException("A NFS-e " + std::to_string(i + 1) + " da resposta não pôde ser lida" +
                            (motivo.empty() ? std::string(".") : ": " + motivo));
  }
}

bool ConferirQuantidadesInteiras(const TNotasFiscais& notas, TNFSeWebserviceResponse& r) {
  bool inteiras = true;
  for (std::size_t n = 0; n < notas.Count(); ++n) {
    const TNFSe& f = notas[n].NFSe();
    for (std::size_t i = 0; i < f.Servico.ItemServico.Count(); ++i) {
      const double q = f.Servico.ItemServico[i].Quantidade;
      // The tolerance absorbs floating-point noise: 3.0000000001 passes as 3, while 2.5 is 0.5
      // from its rounding and is recorded.
      if (std::fabs(q - std::round(q)) < 1e-9) continue;
      char b[32];
      std::snprintf(b, sizeof b, "%.4f", q);
      std::string t = b;
      while (t.back() == '0') t.pop_back();
      // A quantity of 2.5 was printed as 2.5000 and trimmed to 2.5; it is shown as 2,5.
      t = core::replaceAll(t, ".", ",");
      TZAZiNFSeXProvider::AdicionarErro(r, "X800",
                                        "Erro de Validação: o item " + std::to_string(i + 1) + " do RPS " +
                                            f.IdentificacaoRps.Numero + " tem a quantidade " + t +
                                            "; o layout admite só quantidades inteiras.");
      inteiras = false;
    }
  }
  return inteiras;
}

bool RespostaVazia(TNFSeWebserviceResponse& r) {
  if (!core::trimControl(r.ArquivoRetorno).empty()) return false;
  TZAZiNFSeXProvider::AdicionarErro(r, "X201", "WebService retornou um XML vazio.");
  return true;
}

void RespostaIlegivel(TNFSeWebserviceResponse& r, const std::exception& e) {
  TZAZiNFSeXProvider::AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
}

platform::dfe::XmlElement FilhoUnico(platform::dfe::XmlElement no, std::string_view nome) {
  if (!no) return {};
  // Checked first, because child would return just one of two copies unnoticed.
  leitura::Unicos(no, {nome});
  return no.child(nome);
}

// An absent child and a blank one both give an empty string.
std::string TextoUnico(platform::dfe::XmlElement no, std::string_view nome) {
  const platform::dfe::XmlElement c = FilhoUnico(no, nome);
  return c ? core::trimControl(c.text()) : std::string();
}

bool CarregarResposta(TNFSeWebserviceResponse& r, platform::dfe::XmlDocument& d, TSemRaiz semRaiz) {
  if (RespostaVazia(r)) return false;
  try {
    d = platform::dfe::XmlDocument::parseUntrusted(r.ArquivoRetorno);
  } catch (const std::exception& e) {
    RespostaIlegivel(r, e);
    return false;
  }
  if (d.root() || semRaiz == TSemRaiz::Aceita) return true;
  // With Falha nothing is recorded, so the caller has to report the failure if it should be seen.
  if (semRaiz == TSemRaiz::ErroVazio) TZAZiNFSeXProvider::AdicionarErro(r, "X201", "WebService retornou um XML vazio.");
  return false;
}

core::DateTime DataHoraResposta(const std::string& s, std::string_view nome) { return leitura::DataResposta(s, nome); }

}  // namespace orvane::dfe::nfse::comum
