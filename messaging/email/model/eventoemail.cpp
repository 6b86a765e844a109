/*
 * Fills the tags of event texts from a dataset or the current date, renders an event's stored
 * query through a pluggable layout engine, and delivers the result by e-mail or as a message to
 * users. The engine is one shared object that instalarMotorLayout has to fill first; rendering
 * without it throws a ValidationError. EnviarEtapa starts from a production stage, loads its
 * events and recipients, and hands the e-mail part to EnviarEmail, which renders, reads the
 * company's SMTP settings and sends.
 */
#include "messaging/email/model/eventoemail.h"

#include <utility>

#include "session/classe/sessao.h"
#include "session/rotina/datahora.h"
#include "session/rotina/strings.h"
#include "core/errors.h"
#include "core/text.h"
#include "messaging/email/classe/enviar_gmail.h"
#include "messaging/email/orm/etapa.h"
#include "messaging/email/orm/logemail.h"
#include "messaging/messages/model/mensagem.h"
#include "persistence/model/instalacao.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/db/dataset.h"
#include "platform/db/query.h"
#include "platform/db/sqltext.h"

namespace orvane::messaging {

namespace db = platform::db;

namespace {

// A function-local static is built on first use, so the engine can be installed even while other
// globals are still being initialised.
MotorLayout& motor() {
  static MotorLayout m;
  return m;
}

const MotorLayout& motorInstalado() {
  // impressao alone marks the engine as installed; excel is optional and GerarExcel tests it
  // separately.
  if (!motor().impressao) throw core::ValidationError("O motor de layout dos relatórios não está disponível.");
  return motor();
}

std::string doisDigitos(int v) { return (v < 10 ? "0" : "") + core::formatInt(v); }

// The long month names of the Brazilian locale.
const char* const kMeses[12] = {"janeiro", "fevereiro", "março",    "abril",   "maio",     "junho",
                                "julho",   "agosto",    "setembro", "outubro", "novembro", "dezembro"};

// Replaces each occurrence of `forma` (found in the upper-cased text, one at a
// time from the first) by `valor`; a value is never searched again.
void trocar(std::string& texto, const std::string& forma, const std::string& valor) {
  for (std::size_t desde = 0;;) {
    // Positions found in the upper-cased copy are applied to the original, so both must have the
    // same byte length; forma must already be upper case. The copy is remade each time because the
    // replacement moves the rest of the text.
    const std::size_t p = core::upperAscii(texto).find(forma, desde);
    if (p == std::string::npos) return;
    texto.replace(p, forma.size(), valor);
    // Continuing after the inserted value keeps the loop finite even when the value contains the
    // tag itself.
    desde = p + valor.size();
  }
}

// Replaces the first occurrence of `forma` (upper case) in the text; false when none.
bool trocarPrimeira(std::string& texto, const std::string& forma, const std::string& valor) {
  const std::size_t p = core::upperAscii(texto).find(forma);
  if (p == std::string::npos) return false;
  texto.replace(p, forma.size(), valor);
  return true;
}

// The column type picks the format: Numeric prints as money, dates as display dates, the rest as
// plain text, and null as an empty string for the bare tag.
void trocarCampo(std::string& texto, const db::Dataset& cds, const db::FieldDef& d) {
  const std::string nome = "<" + core::upperAscii(d.name) + ">";
  if (core::upperAscii(texto).find(nome) == std::string::npos) return;
  const db::Field& f = cds.field(d.name);
  if (d.type == db::FieldType::Numeric) {
    trocar(texto, nome, f.isNull() ? std::string() : app::TXStr::getmoeda(f.asCurrency()));
    return;
  }
  if (d.type == db::FieldType::Date || d.type == db::FieldType::Timestamp) {
    std::string valor;
    if (!f.isNull()) {
      const auto c = f.asDate().civil();
      // Longer forms go first because the shorter ones are their prefixes. If ".MM" came first,
      // "<DT>.MM_YYYY" in March would end as "03_YYYY" and "<DT>.MMMM" as "03MM"; the bare tag
      // comes last for the same reason.
      trocar(texto, nome + ".MM_YYYY", doisDigitos(c.month) + "/" + core::formatInt(c.year));
      // Maps months 1 to 12 onto indexes 0 to 11: January gives 12 % 12 = 0, December 23 % 12 =
      // 11.
      trocar(texto, nome + ".MMMM", kMeses[(c.month + 11) % 12]);
      trocar(texto, nome + ".MM", doisDigitos(c.month));
      valor = d.type == db::FieldType::Date ? core::displayDate(f.asDate()) : core::displayDateTime(f.asDateTime());
    }
    trocar(texto, nome, valor);
    return;
  }
  trocar(texto, nome, f.isNull() ? std::string() : f.asString());
}

std::string tratar(std::string texto, const db::Dataset& cds) {
  // An inactive dataset leaves the text as it came. With an active one, tags that match no column
  // stay in the text.
  if (!cds.active()) return texto;
  for (int i = 0; i < cds.fieldCount(); ++i) trocarCampo(texto, cds, cds.fieldDef(i));
  return texto;
}

// A script stored with an event runs as stored report commands do: a query only.
void somenteConsulta(const std::string& sql) {
  const std::string palavra = db::firstKeyword(sql);
  if (palavra != "SELECT" && palavra != "WITH")
    throw core::ValidationError("O roteiro só pode executar consultas (SELECT ou WITH).");
}

}  // namespace

void instalarMotorLayout(MotorLayout m) { motor() = std::move(m); }

std::string TModelEventoEmail::TratarTitulo(const std::string& dstitulo, const db::Dataset& cds) {
  return tratar(dstitulo, cds);
}

// Only columns are replaced here; a "<DATE>" tag stays unless the dataset has a column of that
// name. The overload that takes a query handles the date as well.
std::string TModelEventoEmail::TratarAssunto(const std::string& dsassunto, const db::Dataset& cds) {
  return tratar(dsassunto, cds);
}

std::string TModelEventoEmail::TratarAssunto(db::Connection& aconexao, const std::string& dsassunto,
                                             const std::string& dssql, db::Dataset& cds) {
  // Dates are replaced before the query runs and the columns are applied, so a column named DATE
  // does not take over the date tags. With a blank query, cds is used just as the caller left it.
  std::string texto = AssuntoTrocadoPorDate(dsassunto);
  if (!core::trimBlanks(dssql).empty()) {
    somenteConsulta(dssql);
    motorInstalado().processarDataSet(aconexao, cds, texto, dssql);
  }
  return tratar(std::move(texto), cds);
}

std::string TModelEventoEmail::TratarEmail(const std::string& dssql) {
  // The empty third argument means no extra condition; EnviarEmail passes the event's dswhere in
  // that place. The last argument asks for HTML.
  return motorInstalado().impressao(persistence::session().confire(), dssql, "", false);
}

std::string TModelEventoEmail::TratarEmailHtml(const std::string& dssql) {
  return motorInstalado().impressao(persistence::session().confire(), dssql, "", true);
}

std::string TModelEventoEmail::GerarExcel(const std::string& dssql) {
  const MotorLayout& m = motorInstalado();
  // An engine without excel yields an empty result, while no engine at all still throws.
  if (!m.excel) return {};
  return m.excel(persistence::session().confire(), dssql, "");
}

std::string TModelEventoEmail::getemail(const std::string& tabela, const std::string& codigo) {
  return persistence::XRegistro::CodeToName(core::checkSqlIdentifier(core::lowerAscii(tabela)), codigo, "email");
}

bool TModelEventoEmail::ExisteCampoAssunto(const std::string& texto, const std::string& nmfield) {
  // The closing bracket is part of the search, so "<NOME>" is not found in "<NOMEFANTASIA>".
  // Suffixed forms such as "<DT>.MM" do count as the field DT.
  return core::upperAscii(texto).find("<" + core::upperAscii(nmfield) + ">") != std::string::npos;
}

std::string TModelEventoEmail::AssuntoTrocadoPorDate(std::string texto) {
  // Returns early so that DtBanco is called only when there is a date to fill in.
  if (core::upperAscii(texto).find("<DATE>") == std::string::npos) return texto;
  return AssuntoTrocadoPorDate(std::move(texto), app::TXDataHora::DtBanco());
}

std::string TModelEventoEmail::AssuntoTrocadoPorDate(std::string texto, core::Date hoje) {
  const auto c = hoje.civil();
  const std::string mes = doisDigitos(c.month), ano = core::formatInt(c.year), nome = kMeses[(c.month + 11) % 12];
  // Each pass replaces one tag and no value contains "<DATE>", so the loop ends. Longer forms are
  // tried before their prefixes, the bare tag last. For 5 March 2024, "<DATE>.MM_YYYY" becomes
  // '03/2024' with the quotes, and the form with the day becomes " 05 de março de 2024" with a
  // leading space.
  while (core::upperAscii(texto).find("<DATE>") != std::string::npos) {
    if (trocarPrimeira(texto, "<DATE>.MM_YYYY", "'" + mes + "/" + ano + "'")) continue;
    if (trocarPrimeira(texto, "<DATE>.MMMM", nome)) continue;
    if (trocarPrimeira(texto, "<DATE>.MM", "'" + mes + "'")) continue;
    if (trocarPrimeira(texto, "<DATE>.DD_DE_MMMM_DE_YYYY", " " + doisDigitos(c.day) + " de " + nome + " de " + ano))
      continue;
    trocarPrimeira(texto, "<DATE>", core::displayDate(hoje));
  }
  return texto;
}

void TModelEventoEmail::EnviarEmail(const TEventoEmail& eventoemail) {
  TEnviarGmail g;
  g.botexto = false;
  g.boexcluir_arquivo = false;
  g.dsdestinatario = eventoemail.dsdestinatario;
  g.dscc = eventoemail.emailcopia;
  g.dstitulo = eventoemail.dstitulo;
  db::Connection& con = persistence::session().confire();
  if (!core::trimBlanks(eventoemail.dssql).empty())
    g.dsmensagem = motorInstalado().impressao(con, eventoemail.dssql, eventoemail.dswhere, true);
  g.PedeConfirma = true;
  g.NomeRemetente = persistence::installationSetting({kSettingEventoEmailNome, kEventoEmailNomePadrao, false});
  g.usuarioemail = persistence::installationSetting(kSettingEventoEmailEndereco);
  g.senhaemail = persistence::installationSetting(kSettingEventoEmailSenha, true);
  g.SetTLS = true;
  // An event without a query, or whose query renders to nothing, ends here silently, before the
  // company's row is read.
  if (g.dsmensagem.empty()) return;
  db::Query q(con);
  q.setSql("select emailsmtp, emailporta, boemailssl, tpenvioemail from empresa where cdempresa=:cdempresa");
  q.setParam("cdempresa", persistence::session().cdempresa());
  q.open();
  auto texto = [&q](const char* f) { return q.field(f).isNull() ? std::string() : core::trimBlanks(q.field(f).asString()); };
  g.Host = texto("emailsmtp");
  g.Port = q.field("emailporta").isNull() ? std::string() : core::formatInt(q.field("emailporta").asInt64());
  // Only "S" turns SSL on; null or another letter leaves it off. TLS is requested regardless.
  g.SetSSL = texto("boemailssl") == "S";
  const std::string letra = texto("tpenvioemail");
  q.close();
  g.enviar_gmail(letra);
}

void TModelEventoEmail::EnviarEtapa(std::int32_t cdetapa, std::int64_t cdordproducao) {
  const std::int64_t empresa = persistence::session().cdempresa();
  TEtapa etapa;
  if (!etapa.Select(empresa, cdetapa)) return;
  if (etapa.cdeventoemail == 0 && etapa.cdeventoemailmensagem == 0) return;
  etapa.etapausuario->Ler(static_cast<std::int64_t>(cdetapa));
  // Built from integers only, so nothing needs quoting. Stored queries must expose the name
  // ordproducao for this condition to apply, as in "ordproducao.cdempresa=1 and
  // ordproducao.cdordproducao=27".
  const std::string where = "ordproducao.cdempresa=" + std::to_string(empresa) + " and " +
                            "ordproducao.cdordproducao=" + std::to_string(cdordproducao);
  // The e-mail and the message are independent: a missing event or an empty recipient list skips
  // just that one. An exception while e-mailing, however, leaves before the message is tried.
  if (etapa.cdeventoemail != 0) {
    const app::TSessao* s = app::TSessao::instance();
    const std::string lista = s ? etapa.etapausuario->ListaEmail(s->usuarios) : std::string();
    TEventoEmail ev;
    if (!lista.empty() && ev.Select(empresa, etapa.cdeventoemail)) {
      // Recipients and condition are set on this local copy of the event and are not saved.
      ev.dsdestinatario = lista;
      ev.dswhere = where;
      EnviarEmail(ev);
    }
  }
  if (etapa.cdeventoemailmensagem != 0) {
    const std::string usuarios = etapa.etapausuario->Listacdusuario();
    TEventoEmail ev;
    if (!usuarios.empty() && ev.Select(empresa, etapa.cdeventoemailmensagem)) {
      // Unlike the e-mail, a message whose event has no query still goes out, with its title and
      // an empty text.
      const std::string texto = core::trimBlanks(ev.dssql).empty()
                                    ? std::string()
                                    : motorInstalado().impressao(persistence::session().confire(), ev.dssql, where, false);
      TModelMensagem::EnviarMensagem(persistence::session().cdusuario(), usuarios, ev.dstitulo, texto);
    }
  }
}

}  // namespace orvane::messaging
