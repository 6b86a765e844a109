// The cancellation event of an authorised CT-e.
#include <filesystem>
#include <fstream>

#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "dfe/cte/component.h"
#include "dfe/cte/webservices/webservices.h"
#include "einvoice/issue/controller/dialogos_nfe.h"
#include "masterdata/company/orm/empresa.h"
#include "masterdata/reference/orm/uf.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "transport/cte/controller/faturamento_cte.h"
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
  c::TEventoCTe& eventos = w.FZAZiCTe->EventoCTe;
  eventos.Evento.Clear();
  c::TInfEvento& ev = eventos.Evento.New().InfEvento;
  ev.nSeqEvento = 1;
  ev.chCTe = chave;
  ev.CNPJ = cancelamentoDigitos(sessaoCte().Empresa().nucnpj);
  ev.dhEvento = session().serverTimestamp();
  ev.tpEvento = dfe::TZAZiTipoEvento::teCancelamento;
  ev.detEvento.xJust = core::trimBlanks(justificativa);
  ev.detEvento.nProt = doc.CTe().procCTe.nProt;
  c::TCTeEnvEvento& envio = w.FZAZiCTe->WebServices().EnvEvento;
  try {
    w.FZAZiCTe->EnviarEvento(1);
  } catch (const std::exception&) {
    // An answer that refuses the event is judged below by its own code; no answer
    // is the service's failure.
    if (!envio.EventoRetorno) throw;
  }
  // The answer of the event itself, not of its request.
  int cStat = 0;
  if (envio.EventoRetorno) {
    const c::TRetEventoCTe& r = *envio.EventoRetorno;
    cStat = r.retEvento.Count() > 0 ? r.retEvento[0].RetInfEvento.cStat : r.cStat;
  }
  if (cStat == 631) {
    pessoa.inform("Cancelamento já foi registrado na Receita Federal.\rO sistema vai processar a consulta do CTE.");
    w.consultarComPergunta(t.nuchavenfe.empty() ? chave : t.nuchavenfe);
    return false;
  }
  if (cStat != 135 && cStat != 136) return false;
  const std::string resposta = envio.RetWS;
  try {
    // The answer first: the cancellation below takes the CT-e's details with it.
    session().confire().execute("update cte set dsxmlcancel = :x where cdempresa = :e and cdcte = :c",
                                {{"x", resposta}, {"e", t.cdempresa}, {"c", t.cdcte}});
    t.dsxmlcancel = resposta;
    if (!t.Cancelar()) throw core::ValidationError("O cancelamento não foi processado no sistema.");
  } catch (const std::exception& e) {
    // Registered at the authority but not here: the answer is kept in a file and
    // "Consultar" processes the cancellation later.
    std::filesystem::path pasta = w.FZAZiCTe->Configuracoes.Arquivos.PathSalvar;
    std::error_code ec;
    std::filesystem::create_directories(pasta, ec);
    const std::filesystem::path arquivo = pasta / (chave + "-cancelamento.xml");
    std::ofstream(arquivo, std::ios::binary) << resposta;
    pessoa.ask(core::MessageKind::Error,
               "O cancelamento foi registrado na SEFAZ mas não foi gravado no sistema:\r" + std::string(e.what()) +
                   "\rA resposta foi guardada em " + arquivo.string() +
                   ".\rUse \"Consultar\" para processar o cancelamento no sistema.",
               core::ButtonOk);
    return false;
  }
  einvoice::ExibirXMLEmArvore("Cancelar CTE na SEFAZ", resposta);
  return true;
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
