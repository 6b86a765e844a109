// The cancellation event of an authorised CT-e.
#include <filesystem>
#include <fstream>

#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "dfe/cte/component.h"
#include "dfe/cte/webservices/webservices.h"
#include "einvoice/issue/controller/dialogos_nfe.h"
#include "session/company/orm/empresa.h"
#include "session/reference/orm/uf.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "transport/cte/controller/faturamento_cte.h"
#include "transport/cte/controller/faturamento_cte_estrada.h"
#include "einvoice/issue/controller/faturamento_nfe.h"
#include "transport/cte/orm/cte.h"

namespace orvane::transport {

namespace c = ::orvane::dfe::cte;
namespace db = platform::db;
using persistence::session;

namespace {

std::string cancelamentoDigitos(const std::string& t) {
  std::string r;
  for (char ch : t)
    if ((ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z')) r += ch;
  return r;
}

std::string cancelamentoAnoMes(core::Date d) {
  const core::CivilDateTime c = d.dateTime().civil();
  char b[8];
  std::snprintf(b, sizeof b, "%02d%02d", c.year % 100, c.month);
  return b;
}

}  // namespace

void TControllerFaturamentoCTe::conferirChave() const {
  const TCte& t = *fcte;
  std::string chaveXml = FZAZiCTe->Conhecimentos.Items(0).CTe().procCTe.chCTe;
  if (core::startsWithIgnoreCase(chaveXml, "cte")) chaveXml = chaveXml.substr(3);
  const std::string& chave = t.nuchavenfe;
  if (chave != chaveXml)
    throw core::ValidationError("A chave do xml do cte (" + chaveXml + ") " + "é diferente da chave armazenada no banco (" +
                                chave + ").\r" + "Favor entrar em contato com a Orvane para reportar o erro.");
  const std::string anomes = cancelamentoAnoMes(t.dtemissao);
  const std::string naChave = chave.size() >= 6 ? chave.substr(2, 4) : std::string();
  if (anomes != naChave)
    throw core::ValidationError("Número da Chave Eletrônica inválido.\rO ano e mês da data de emissão (" + anomes +
                                ") não confere com a posição 3 até a 6 (" + naChave + ").");
  std::string numero = std::to_string(t.nucte);
  numero = std::string(numero.size() < 9 ? 9 - numero.size() : 0, '0') + numero;
  const std::string numeroNaChave = chave.size() >= 34 ? chave.substr(25, 9) : std::string();
  if (numero != numeroNaChave)
    throw core::ValidationError("Número da Chave Eletrônica inválido.\rO número (" + numero + ") " +
                                "do cte não confere com a posição 26 até a 34 (" + numeroNaChave + ").");
}

bool TControllerFaturamentoCTe::CancelarCte(std::int32_t acdcte) {
  TControllerFaturamentoCTe w;
  w.carregar(acdcte);
  TCte& t = *w.fcte;
  core::Interaction& pessoa = session().interaction();
  t.VerificarSePodeCancelar();
  if (!pessoa.confirm("Tem certeza que deseja cancelar o CTE " + std::to_string(t.nucte) + "?")) return false;
  w.carregarXML();
  if (t.nustdocumento != stcte::naoEnviado) w.conferirChave();
  std::string justificativa;
  if (!einvoice::GerarTextoEvento(justificativa)) return false;

  c::Conhecimento& doc = w.FZAZiCTe->Conhecimentos.Items(0);
  std::string chave = doc.CTe().infCTe.Id;
  if (core::startsWithIgnoreCase(chave, "cte")) chave = chave.substr(3);
  einvoice::SignedCopy autorizado = einvoice::signedCopyOf(t.dsxml, "CTe");
  autorizado.key = chave;
  // Under the CT-e's sending mark: two workstations never cancel it at once.
  einvoice::TReservaEnvio reserva(session().confire(), session().cdempresa(), Estrada::Marca(acdcte),
                                  session().cdcomputador());
  Estrada estrada(w);
  estrada.cancelamento();
  // The processed event, the key and the cancellation of the CT-e in one
  // transaction; a lost answer or an event registered already is settled by the query.
  einvoice::IssueRoad road(estrada);
  if (road.cancel(autorizado, core::trimBlanks(justificativa)) != einvoice::RoadEnd::Cancelled) return false;
  if (road.foundByQuery())
    pessoa.inform("Cancelamento já foi registrado na Receita Federal.\rO cancelamento registrado foi processado no "
                  "sistema.");
  else
    einvoice::ExibirXMLEmArvore("Cancelar CTE na SEFAZ", w.FZAZiCTe->WebServices().EnvEvento.RetWS);
  return true;
}

einvoice::ServiceAnswer TControllerFaturamentoCTe::Estrada::sendCancellation(const einvoice::SignedCopy& autorizado,
                                                                             const std::string& justificativa) {
  c::Conhecimento& doc = w_.FZAZiCTe->Conhecimentos.Items(0);
  c::TEventoCTe& eventos = w_.FZAZiCTe->EventoCTe;
  eventos.Evento.Clear();
  c::TInfEvento& ev = eventos.Evento.New().InfEvento;
  ev.nSeqEvento = 1;
  ev.chCTe = autorizado.key;
  ev.CNPJ = cancelamentoDigitos(sessaoCte().Empresa().nucnpj);
  ev.dhEvento = session().serverTimestamp();
  ev.tpEvento = dfe::TZAZiTipoEvento::teCancelamento;
  ev.detEvento.xJust = justificativa;
  ev.detEvento.nProt = doc.CTe().procCTe.nProt;
  c::TCTeEnvEvento& envio = w_.FZAZiCTe->WebServices().EnvEvento;
  bool ok = false;
  einvoice::ServiceAnswer a =
      einvoice::callService([&] { ok = w_.FZAZiCTe->EnviarEvento(1); }, [&] { return envio.InternalErrorCode; });
  if (a.failure.empty() && !ok) a.failure = envio.Msg;
  // The answer of the event itself, not of its request.
  if (!envio.EventoRetorno) return a;
  const c::TRetEventoCTe& r = *envio.EventoRetorno;
  const c::TRetInfEvento& ri = eventos.Evento[0].RetInfEvento;
  a.cStat = r.retEvento.Count() > 0 ? r.retEvento[0].RetInfEvento.cStat : r.cStat;
  a.reason = r.retEvento.Count() > 0 ? r.retEvento[0].RetInfEvento.xMotivo : r.xMotivo;
  if ((a.cStat == 135 || a.cStat == 136) && !ri.XML.empty()) {
    a.outcome = einvoice::Outcome::Cancelled;
    a.key = cancelamentoDigitos(ri.chCTe);
    a.event = ri.XML;
    a.eventProtocol = ri.nProt;
  } else if (a.cStat == 631) {
    a.outcome = einvoice::Outcome::Held;
  } else if (a.cStat != 0) {
    a.outcome = einvoice::Outcome::Rejected;
  }
  return a;
}

bool TControllerFaturamentoCTe::Desacordo(std::int32_t acdctedesacordo) {
  TControllerFaturamentoCTe w;
  const std::int64_t e = session().cdempresa();
  std::int32_t cduf = 0;
  std::string chave, observacao;
  {
    db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
    db::Statement st(tr, "select cduf, nuchavenfe, dsobservacao from ctedesacordo where cdempresa = :e and "
                         "cdctedesacordo = :c");
    st.setAll({{"e", e}, {"c", acdctedesacordo}});
    st.execute();
    if (!st.fetch()) throw core::ValidationError("Desacordo inexistente no banco de dados.");
    cduf = static_cast<std::int32_t>(st.asInt64(0));
    chave = st.asString(1);
    observacao = st.asString(2);
  }
  c::TEventoCTe& eventos = w.FZAZiCTe->EventoCTe;
  eventos.Evento.Clear();
  auto& ws = w.FZAZiCTe->Configuracoes.WebServices;
  const std::string ufEmpresa = ws.UF;
  ws.UF = sessaoCte().Uf().sguf(cduf);
  c::TInfEvento& ev = eventos.Evento.New().InfEvento;
  ev.nSeqEvento = 1;
  ev.setcOrgao(cduf);
  ev.chCTe = chave;
  ev.CNPJ = cancelamentoDigitos(core::upperAscii(sessaoCte().Empresa().nucnpj));
  ev.dhEvento = session().serverTimestamp();
  ev.tpEvento = dfe::TZAZiTipoEvento::tePrestDesacordo;
  ev.detEvento.xOBS = core::trimBlanks(observacao);
  bool enviado = false;
  try {
    enviado = w.FZAZiCTe->EnviarEvento(1);
  } catch (...) {
    ws.UF = ufEmpresa;
    throw;
  }
  ws.UF = ufEmpresa;
  if (enviado)
    session().confire().execute("update ctedesacordo set tsevento = :t where cdempresa = :e and cdctedesacordo = :c",
                                {{"t", ev.dhEvento}, {"e", e}, {"c", acdctedesacordo}});
  return enviado;
}

}  // namespace orvane::transport
