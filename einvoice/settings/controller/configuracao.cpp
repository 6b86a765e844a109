/*
 * Fills the session's DF-e settings rows with defaults, turns column values into page text and
 * back, and writes the rows to the database. The methods share the object TDfeZazi::sessao()
 * returns: Abrir loads it, Texto and Atribuir work on it in memory, and Salvar stores it. Registro
 * picks the row a page edits, and colunaDe finds the column in that row's metadata, so the
 * conversion follows the column's type and not the page.
 */
#include "einvoice/settings/controller/configuracao.h"

#include "core/errors.h"
#include "core/text.h"
#include "dfe/cte/settings.h"
#include "dfe/mdfe/settings.h"
#include "dfe/nfe/settings.h"
#include "einvoice/settings/zazi/dfe.h"
#include "session/company/orm/segredo.h"
#include "messaging/email/classe/enviar_gmail.h"
#include "persistence/model/instalacao.h"
#include "persistence/orm/tabela.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/os/system.h"

namespace orvane::einvoice {

namespace db = platform::db;
using persistence::session;

namespace {

// Names match whatever their case. The column only describes the field; its value still has to be
// read from or written to the record. An unknown name throws std::invalid_argument, unlike bad
// typed text, which raises a ValidationError tied to a field.
const persistence::Column& colunaDe(const persistence::TPersistentObject& r, const std::string& nome) {
  for (const persistence::Column* c : r.meta().columns())
    if (core::equalsIgnoreCase(c->name(), nome)) return *c;
  throw std::invalid_argument("coluna " + nome + " não existe em " + r.tableName());
}

// A secret is recognised by the column's C++ type, so Texto and Atribuir ask this before they
// treat the value as ordinary text or a number.
bool segredo(const persistence::Column& c) {
  return dynamic_cast<const masterdata::detail::SegredoColumnBase*>(&c) != nullptr;
}

// Zero becomes empty text, the counterpart of Atribuir, which reads an empty number as 0: a code
// never chosen shows as a blank field and goes back as 0. Decimals are written with a comma.
std::string textoValor(const core::Value& v) {
  if (const auto* s = std::get_if<std::string>(&v)) return *s;
  if (const auto* i = std::get_if<std::int32_t>(&v)) return *i == 0 ? std::string() : core::formatInt(*i);
  if (const auto* i = std::get_if<std::int64_t>(&v)) return *i == 0 ? std::string() : core::formatInt(*i);
  if (const auto* d = std::get_if<double>(&v)) return *d == 0 ? std::string() : core::formatDouble(*d, ',');
  return {};
}

// Inserts the company's row of a record when it has none.
void inserirSeFaltar(persistence::TPersistentObject& r, const char* tabela) {
  // A table name cannot be a bound parameter, so it is joined into the SQL; the callers here pass
  // literals. The company is bound.
  const std::int64_t n = persistence::TGetSQL::getInt(std::string("select count(*) from ") + tabela +
                                                          " where cdempresa = :e",
                                                      {{"e", session().cdempresa()}});
  // Inserting only at a count of zero keeps a reopened dialog from adding a second row. The record
  // must already carry its cdempresa.
  if (n == 0) r.Insert();
}

}  // namespace

persistence::TPersistentObject& TControllerConfiguracao::Registro(LinhaDfe linha) {
  TDfeZazi& d = TDfeZazi::sessao();
  switch (linha) {
    case LinhaDfe::Certificado: return d.certificado;
    case LinhaDfe::WebService: return d.webservice;
    case LinhaDfe::NFE: return d.nfe;
    case LinhaDfe::NFSE: return d.nfse;
    case LinhaDfe::CTE: return d.cte;
    case LinhaDfe::CIOT: return d.ciot;
    case LinhaDfe::Averbacao: return d.averbacao;
    case LinhaDfe::MDFE: return d.mdfe;
    case LinhaDfe::Email: return d.email;
    case LinhaDfe::Danfe: return d.danfe;
  }
  // Every enumerator returns inside the switch, so this is reached only by a value outside the
  // enum.
  return d.nfe;
}

std::string TControllerConfiguracao::PastaSchemasPadrao(LinhaDfe linha) {
  const std::filesystem::path programa = platform::os::executableDir();
  switch (linha) {
    case LinhaDfe::NFE: return dfe::nfe::defaultSchemaFolder().string();
    // The packages the program ships (app/CMakeLists.txt), where their components look first.
    case LinhaDfe::CTE: return dfe::cte::defaultSchemaFolder().string();
    case LinhaDfe::MDFE: return dfe::mdfe::defaultSchemaFolder().string();
    case LinhaDfe::CIOT: return (programa / "Schemasciot").string();
    case LinhaDfe::Averbacao: return (programa / "SchemasANE").string();
    // The remaining pages have no default folder, and their callers get an empty string.
    default: return {};
  }
}

// Each default is applied only where the loaded value is 0 or empty, so a saved choice survives. A
// stored 0 therefore counts as not set.
void TControllerConfiguracao::Abrir() {
  TDfeZazi& d = TDfeZazi::sessao();
  // The load comes first because the tests below look at what it read.
  d.LerConfiguracao();
  const std::int64_t empresa = session().cdempresa();
  auto& c = d.certificado;
  if (c.ssllib == 0) c.ssllib = 4;
  if (c.cryptlib == 0) c.cryptlib = 3;
  if (c.httplib == 0) c.httplib = 2;
  if (c.xmlsignlib == 0) c.xmlsignlib = 2;
  auto& w = d.webservice;
  // The company's state is queried only when the web service row has none of its own.
  if (w.cduf == 0)
    w.cduf = static_cast<std::int32_t>(
        persistence::TGetSQL::getInt("select cduf from empresa where cdempresa = :e", {{"e", empresa}}));
  if (w.timeout == 0) w.timeout = 5000;
  if (w.cdssltype == 0) w.cdssltype = 1;
  if (w.nutentativa == 0) w.nutentativa = 5;
  // The port is text, so the rule that shows a numeric zero as blank does not reach it; a stored
  // "0" is cleared here instead.
  if (w.nuporta == "0") w.nuporta.clear();
  auto& n = d.nfe;
  if (n.boatualizarxml.empty()) n.boatualizarxml = "S";
  // The layout in force (3.10 has not been accepted since 2018).
  if (n.cdversaodfnfe == 0) n.cdversaodfnfe = 400;
  if (n.cdformaemissaonfe == 0) n.cdformaemissaonfe = 1;
  if (n.cdformaemissaonfce == 0) n.cdformaemissaonfce = 1;
  if (n.dspathschemas.empty()) n.dspathschemas = PastaSchemasPadrao(LinhaDfe::NFE);
  auto& t = d.cte;
  if (t.dspathschemas.empty()) t.dspathschemas = PastaSchemasPadrao(LinhaDfe::CTE);
  // A company that never saved its CT-e settings starts at the layout in force.
  if (t.cdversaodfcte == 0) t.cdversaodfcte = 400;
  if (t.cdformaemissaocte == 0) t.cdformaemissaocte = 1;
  auto& o = d.ciot;
  if (o.dspathschemas.empty()) o.dspathschemas = PastaSchemasPadrao(LinhaDfe::CIOT);
  if (o.cdversaodfciot == 0) o.cdversaodfciot = 500;
  if (o.cdformaemissaociot == 0) o.cdformaemissaociot = 1;
  if (o.cdciotintegradora == 0) o.cdciotintegradora = 2;
  auto& m = d.mdfe;
  if (m.dspathschemas.empty()) m.dspathschemas = PastaSchemasPadrao(LinhaDfe::MDFE);
  if (m.cdversaodfmdfe == 0) m.cdversaodfmdfe = 3;
  if (m.cdtpimpressaodamfe == 0) m.cdtpimpressaodamfe = 2;
  if (m.cdformaemissaomdfe == 0) m.cdformaemissaomdfe = 1;
  if (d.averbacao.dspathschemas.empty()) d.averbacao.dspathschemas = PastaSchemasPadrao(LinhaDfe::Averbacao);
  if (d.danfe.cdtpimpressaodanfe == 0) d.danfe.cdtpimpressaodanfe = 1;
  // The NFS-e schemas are kept per provider and version (schemas/nfse/<provider>/<version>).
  if (d.nfse.bomontarpathschema.empty()) d.nfse.bomontarpathschema = "S";
  // The key is set even when nothing was read, so that the records name the session's company
  // before they are inserted.
  d.nfse.cdempresa = d.averbacao.cdempresa = empresa;
  // The inserts come after the defaults, so a new row already holds the "S" and the schemas folder
  // set above.
  inserirSeFaltar(d.nfse, "empresanfse");
  inserirSeFaltar(d.averbacao, "empresaaverbacao");
}

std::string TControllerConfiguracao::Texto(LinhaDfe linha, const std::string& coluna) {
  const persistence::TPersistentObject& r = Registro(linha);
  const persistence::Column& c = colunaDe(r, coluna);
  const core::Value v = c.get(r);
  if (segredo(c)) {
    // The column holds the stored form; TSegredo turns it into clear text, so the result belongs
    // only in a masked field.
    masterdata::TSegredo s;
    s.carregar(textoValor(v));
    return s.texto();
  }
  return textoValor(v);
}

void TControllerConfiguracao::Atribuir(LinhaDfe linha, const std::string& coluna, const std::string& texto,
                                       const std::string& campo, const std::string& rotulo) {
  persistence::TPersistentObject& r = Registro(linha);
  const persistence::Column& c = colunaDe(r, coluna);
  // The trimmed copy serves the numbers and the error message. Secrets and plain text use the
  // untrimmed argument, so blanks in a password are kept.
  const std::string t = core::trimBlanks(texto);
  // Shared by both number branches. The message quotes the label, or gives the bare column name
  // when no label was passed.
  auto numeroInvalido = [&]() {
    return core::ValidationError("\"" + t + "\" não é um número válido para " +
                                     (rotulo.empty() ? coluna : "\"" + rotulo + "\"") + ".",
                                 campo);
  };
  if (segredo(c)) {
    // A secret this installation cannot read shows empty; left empty, it is kept.
    masterdata::TSegredo atual;
    atual.carregar(textoValor(c.get(r)));
    // Both conditions matter: empty text over a readable secret clears it, while over an
    // unreadable one it returns before anything is overwritten.
    if (texto.empty() && !atual.legivel()) return;
    masterdata::TSegredo s;
    s.set(texto);
    c.set(r, core::Value(s.armazenado()));
    return;
  }
  switch (c.kind()) {
    case persistence::ColumnKind::Integer:
    case persistence::ColumnKind::Int64: {
      // Stays 0 for empty text, the value textoValor shows as blank.
      std::int64_t n = 0;
      if (!t.empty()) {
        // Whatever the parser throws becomes a ValidationError, so the page can point at the
        // field.
        try {
          n = core::parseInt64(t);
        } catch (const std::exception&) {
          throw numeroInvalido();
        }
      }
      // The value's type has to follow the column's kind: 32 bits for Integer, 64 bits for Int64.
      if (c.kind() == persistence::ColumnKind::Integer) c.set(r, core::Value(static_cast<std::int32_t>(n)));
      else c.set(r, core::Value(n));
      return;
    }
    case persistence::ColumnKind::Double: {
      double n = 0;
      if (!t.empty()) {
        try {
          n = core::parseDouble(t);
        } catch (const std::exception&) {
          throw numeroInvalido();
        }
      }
      c.set(r, core::Value(n));
      return;
    }
    default: c.set(r, core::Value(texto)); return;
  }
}

void TControllerConfiguracao::ValidarContingencia(std::int32_t forma, const std::string& justificativa,
                                                  const std::string& nomeForma) {
  // Other emission forms pass without their justification being looked at.
  if (forma != 2 && forma != 6 && forma != 7 && forma != 8) return;
  // Trimmed first, so blanks neither fill the field nor count towards the minimum length.
  const std::string j = core::trimBlanks(justificativa);
  if (j.empty())
    throw core::ValidationError("Justificativa de Contingência é um campo obrigatório\rquando forma de emissão for " +
                                    nomeForma + ".",
                                "memdscontingencia");
  // Counts characters and not bytes: "manutenção" is 10 characters but 12 bytes in UTF-8, so a
  // byte count would let accented text through too early.
  if (core::utf8Length(j) < 15)
    throw core::ValidationError(
        "Justificativa de Contingência deve ter no mínimo 15 caracteres.\rPreencha para poder continuar.",
        "memdscontingencia");
}

void TControllerConfiguracao::Salvar() {
  TDfeZazi& d = TDfeZazi::sessao();
  const std::int64_t empresa = session().cdempresa();
  // Set again so that both updates address the session's company.
  d.nfse.cdempresa = d.averbacao.cdempresa = empresa;
  // These two updates expect existing rows, which Abrir inserted, so Abrir has to run before
  // Salvar for the same company.
  d.nfse.Update();
  d.averbacao.Update();
  d.GravarConfiguracao();
}

// Hosts come from the installation's settings, while the ports are fixed here.
std::pair<std::string, std::string> TControllerConfiguracao::PresetEmail(std::int32_t tpenvio) {
  switch (tpenvio) {
    case 1: return {persistence::installationSetting(messaging::kSettingEmailServidorGmail), "465"};
    case 2: return {persistence::installationSetting(messaging::kSettingEmailServidorUOL), "587"};
    case 3: return {persistence::installationSetting(messaging::kSettingEmailServidorHotmail), "587"};
    default: return {};
  }
}

std::vector<std::pair<std::int64_t, std::string>> TControllerConfiguracao::Lista(const std::string& tabela) {
  // The name is joined into the SQL several times, so it is checked before any use. The table must
  // follow the naming pattern: "banco" gives "select cdbanco, nmbanco from banco".
  const std::string& t = core::checkSqlIdentifier(tabela);
  std::vector<std::pair<std::int64_t, std::string>> out;
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  std::string sql = "select cd" + t + ", nm" + t + " from " + t;
  // Tables marked as kept per company list only the session company's rows; the others are listed
  // whole.
  if (session().tabelas().boempresa(t)) sql += " where cdempresa = " + core::formatInt(session().cdempresa());
  db::Statement st(tr, sql + " order by 1");
  // A null name is returned as an empty string, so the row still appears in the list.
  st.execute();
  while (st.fetch()) out.emplace_back(st.asInt64(0), st.isNull(1) ? std::string() : st.asString(1));
  return out;
}

}  // namespace orvane::einvoice
