#include "einvoice/imports/importacao/xml_cartacorrecao.h"

#include "session/classe/arquivo.h"
#include "core/errors.h"
#include "core/text.h"
#include "core/value.h"
#include "dfe/common/leitura.h"
#include "einvoice/events/orm/cartacorrecao.h"
#include "einvoice/imports/importacao/xml_importador.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/dfe/xml.h"

namespace orvane::einvoice {

namespace db = platform::db;
namespace pd = platform::dfe;
using persistence::session;

namespace {

std::string textoDe(const pd::XmlElement& e, std::string_view nome) {
  const pd::XmlElement f = e ? e.find(nome) : pd::XmlElement();
  return f ? core::trimControl(f.text()) : std::string();
}

// "2024-05-10T14:30:00-03:00" as the date and time written (the offset left
// out); absent reads as no time, one that does not read is refused naming the file.
core::DateTime horaDoEvento(const std::string& t, const std::string& arquivo) {
  try {
    return ::orvane::dfe::leitura::DataHora(t, "dhEvento");
  } catch (const std::exception&) {
    throw core::ValidationError("A data do evento (dhEvento) do arquivo " + arquivo + " é inválida: " + t + ".");
  }
}

}  // namespace

bool TImportacaoXMLCartaCorrecao::ImportarArquivoNFECartaCorrecao(std::int32_t acdsaida) {
  const std::string arquivo = app::TArquivo::AbrirArquivoXML();
  if (arquivo.empty()) return false;
  return ImportarArquivoNFECartaCorrecao(acdsaida, arquivo);
}

bool TImportacaoXMLCartaCorrecao::ImportarArquivoNFECartaCorrecao(std::int32_t acdsaida, const std::string& arquivo) {
  const std::string texto = lerArquivoTexto(arquivo);
  pd::XmlDocument doc;
  try {
    doc = pd::XmlDocument::parseUntrusted(texto);
  } catch (const std::exception& e) {
    throw core::ValidationError("XML inválido do arquivo " + arquivo + ": " + e.what());
  }
  const pd::XmlElement raiz = doc.root();
  const pd::XmlElement evento = raiz.name() == "infEvento" ? raiz : raiz.find("infEvento");
  const pd::XmlElement retorno = raiz.name() == "retEvento" ? raiz : raiz.find("retEvento");
  if (textoDe(evento, "tpEvento") != "110110")
    throw core::ValidationError("O arquivo " + arquivo + " não é de uma carta de correção.");
  const std::int64_t empresa = session().cdempresa();
  const db::Params p{{"e", empresa}, {"s", acdsaida}};
  const std::string chave =
      persistence::TGetSQL::getStr("select nuchavenfe from saida where cdempresa = :e and cdsaida = :s", p);
  const std::string chaveDoEvento = textoDe(evento, "chNFe");
  if (chave.empty() || chaveDoEvento != core::trimControl(chave))
    throw core::ValidationError("A carta de correção é da chave " + chaveDoEvento +
                                ", que não é a chave de acesso da nota.");
  const std::string cStat = retorno ? textoDe(retorno, "cStat") : std::string();
  if (cStat != "135" && cStat != "136")
    throw core::ValidationError("A carta de correção não foi registrada pela SEFAZ" +
                                (cStat.empty() ? std::string(".") : " (" + cStat + ")."));

  TCartaCorrecao c;
  c.cdcartacorrecao = persistence::TGerar::GerarCodigo("cartacorrecao");
  c.cdsaida = acdsaida;
  c.dsxml = texto;
  c.dscartacorrecao = textoDe(evento, "xCorrecao");
  // The letter's text (at most 1000 characters) and the protocol (15 digits)
  // as the event's layout has them; longer ones do not fit their columns.
  if (core::utf8Length(c.dscartacorrecao) > 1000)
    throw core::ValidationError("A correção (xCorrecao) do arquivo " + arquivo +
                                " passa de 1000 caracteres.");
  // An absent time or sequence is stored as zero; one present that cannot be read
  // means a damaged file, refused before anything is written.
  const std::string hora = textoDe(evento, "dhEvento");
  c.tsemissao = horaDoEvento(hora, arquivo);
  c.nuprotocolo = textoDe(retorno, "nProt");
  if (c.nuprotocolo.size() > 15 || c.nuprotocolo.find_first_not_of("0123456789") != std::string::npos)
    throw core::ValidationError("O protocolo (nProt) do arquivo " + arquivo + " é inválido: " + c.nuprotocolo + ".");
  const std::string seq = textoDe(evento, "nSeqEvento");
  if (!seq.empty()) {
    const bool digitos = seq.size() <= 2 && seq.find_first_not_of("0123456789") == std::string::npos;
    const int n = digitos ? std::stoi(seq) : 0;
    if (n < 1 || n > 20)
      throw core::ValidationError("O número de sequência do evento (nSeqEvento) do arquivo " + arquivo +
                                  " é inválido: " + seq + ".");
    c.nseqevento = n;
  }
  // The same letter imported again (its sequence or its protocol already stored for
  // the invoice) would count twice towards the invoice's letters.
  auto guardada = [&](const char* coluna, const core::Value& v) {
    return persistence::TGetSQL::getInt(std::string("select count(*) from cartacorrecao where cdempresa = :e and "
                                                    "cdsaida = :s and ") + coluna + " = :v",
                                        {{"e", empresa}, {"s", acdsaida}, {"v", v}}) > 0;
  };
  if ((c.nseqevento > 0 && guardada("nseqevento", c.nseqevento)) ||
      (!c.nuprotocolo.empty() && guardada("nuprotocolo", c.nuprotocolo)))
    throw core::ValidationError("A carta de correção nº " + std::to_string(c.nseqevento) + " do arquivo " + arquivo +
                                " já está gravada nesta nota.");
  c.Insert();
  return true;
}

}  // namespace orvane::einvoice
