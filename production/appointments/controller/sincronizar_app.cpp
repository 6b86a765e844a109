/*
 * Exchanges data with the web database of the appointment application: reference lists go out,
 * queued appointments come in. SincronizarApp first replaces each list in kListas through
 * publicar, then walks the web queue row by row, converting, checking and inserting each in its
 * own local transaction. The web row is deleted only after that commit, and cdapontamentonuvem
 * ties the local record to it, so an interrupted run can be repeated without importing twice. A
 * refused row stays in the queue with its reason in Resultado, which Processar shows to the
 * person.
 */
#include "production/appointments/controller/sincronizar_app.h"

#include <optional>
#include <algorithm>
#include <map>
#include <memory>
#include <variant>

#include "session/classe/sessao.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/retry.h"
#include "production/appointments/orm/apontamento.h"

namespace orvane::production {

namespace db = platform::db;
using persistence::session;

namespace {

// One list copied to the web. The table and column names are joined into the SQL text, so they
// must stay constants of the program and never come from data.
struct Lista {
  const char* tabela;
  const char* codigo;
  const char* nome;
  const char* select;  // the company's rows (":e" the company), code and name
  const char* passo;
};

// Published in this order. The select must give the code first and the name second, since publicar
// reads by position; for orders the issue date takes the place of the name.
const Lista kListas[] = {
    {"ordproducao", "cdordproducao", "dtemissao",
     "select o.cdordproducao, o.dtemissao from ordproducao o join stordproducao s on s.cdstordproducao = "
     "o.cdstordproducao where s.boapontamento = 'S' and o.cdempresa = :e order by o.cdordproducao",
     "Exportando Ordem de Produção "},
    {"tpmotivoapontamento", "cdtpmotivoapontamento", "nmtpmotivoapontamento",
     "select cdtpmotivoapontamento, nmtpmotivoapontamento from tpmotivoapontamento where cdempresa = :e order by 1",
     "Exportando tpmotivoapontamento "},
    {"identificacaoapontamento", "cdidentificacaoapontamento", "nmidentificacaoapontamento",
     "select cdidentificacaoapontamento, nmidentificacaoapontamento from identificacaoapontamento where cdempresa = "
     ":e order by 1",
     "Exportando Identificação Apontamento "},
    {"funcionario", "cdfuncionario", "nmfuncionario",
     "select p.cdfuncionario, p.nmfuncionario from funcionario p join funcao f on f.cdempresa = p.cdempresa and "
     "f.cdfuncao = p.cdfuncao where f.boapontamento = 'S' and p.cdempresa = :e order by 1",
     "Exportando funcionario "},
    {"equipamento", "cdequipamento", "nmequipamento",
     "select q.cdequipamento, q.nmequipamento from equipamento q join stequipamento s on s.cdempresa = q.cdempresa "
     "and s.cdstequipamento = q.cdstequipamento where s.bogerarinfo = 'S' and q.cdempresa = :e order by 1",
     "Exportando equipamento "},
};

// A web value as the text the application wrote.
std::string texto(const core::Value& v) {
  // Text passes unchanged; only other values have their comma replaced, so a number displayed as
  // 12,5 becomes 12.5. An empty date gives empty text.
  if (const auto* s = std::get_if<std::string>(&v)) return *s;
  if (const auto* d = std::get_if<core::Date>(&v)) return d->isEmpty() ? "" : core::sqlDate(*d);
  std::string t = core::displayText(v);
  std::replace(t.begin(), t.end(), ',', '.');
  return t;
}

// Removes blanks and tabs anywhere in the text, not just at the ends: "1 234" becomes "1234".
std::string semBrancos(std::string s) {
  s.erase(std::remove_if(s.begin(), s.end(), [](unsigned char c) { return c == ' ' || c == '\t'; }), s.end());
  return s;
}

// A decimal number with a point as separator; an empty text is 0.
double numero(const std::string& campo, const core::Value& v) {
  const std::string t = semBrancos(texto(v));
  if (t.empty()) return 0;
  try {
    return core::parseDouble(t);
  } catch (const std::exception&) {
    // Any parse failure becomes a ValidationError, the type the import loop catches to refuse one
    // row; another type would end the whole run.
    throw core::ValidationError("Valor inválido em " + campo + ": " + core::shownValue(t));
  }
}

// Keeps references only, so the result and its row must outlive it.
class LinhaWeb {
 public:
  LinhaWeb(const db::WebResult& r, const std::vector<core::Value>& row) : r_(r), row_(row) {}
  core::Value operator[](const std::string& nome) const {
    // Column names are lowered before comparing, so callers must ask in lower case. A column that
    // does not exist gives a default value instead of an error.
    for (std::size_t i = 0; i < r_.columns.size(); ++i)
      if (core::lowerAscii(r_.columns[i].name) == nome) return row_[i];
    return {};
  }

 private:
  const db::WebResult& r_;
  const std::vector<core::Value>& row_;
};

// A code of the row: 0 when empty; refused when it is not a whole number.
std::int32_t codigo(const LinhaWeb& l, const std::string& campo) {
  const std::string t = semBrancos(texto(l[campo]));
  if (t.empty()) return 0;
  // Nine digits at most, so the largest code, 999999999, fits in 32 bits. A sign or a decimal
  // point is refused too.
  if (t.find_first_not_of("0123456789") != std::string::npos || t.size() > 9)
    throw core::ValidationError("Código inválido em " + campo + ": " + core::shownValue(t));
  return static_cast<std::int32_t>(core::parseInt64(t));
}

core::Date data(const core::Value& v) {
  if (const auto* d = std::get_if<core::Date>(&v)) return *d;
  if (const auto* dt = std::get_if<core::DateTime>(&v)) return core::Date(*dt);
  core::Date d;
  // The outcome of the parse is not reported from here; the import tests the date with isEmpty.
  core::parseDateText(texto(v), d);
  return d;
}

// A time of the row; none when it is missing or no time.
std::optional<core::Time> hora(const core::Value& v) {
  // The optional keeps a missing time apart from midnight, which is a valid time.
  if (const auto* t = std::get_if<core::Time>(&v)) return *t;
  if (const auto* dt = std::get_if<core::DateTime>(&v)) return core::Time(*dt);
  core::Time t;
  if (!core::parseTimeText(texto(v), t)) return std::nullopt;
  return t;
}

// The first `n` characters in upper case. The application writes UTF-8: an
// accented letter takes more than one byte and is never cut in two.
std::string inicio(const std::string& s, std::size_t n) {
  std::size_t fim = 0;
  for (std::size_t k = 0; fim < s.size() && k < n; ++k) {
    const auto c = static_cast<unsigned char>(s[fim]);
    // The lead byte tells the length of the character. For "São" and n = 2, S takes one byte and ã
    // two, so the cut falls at byte 3, giving "SÃ". The min below covers text that ends in the
    // middle of a character.
    fim += c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
  }
  return core::upperLatin(s.substr(0, std::min(fim, s.size())));
}

// Why the company refuses the row's references; empty when it takes them.
std::string motivoRecusa(db::Transaction& tr, std::int64_t e, const TApontamento& a) {
  // A code of 0 means the row gave none and is not looked up. The first failing reference gives
  // the reason. The employee is looked up twice so that one who does not exist is told apart from
  // one who may not record.
  auto existe = [&](const char* sql, std::int32_t cd) {
    return !core::isNull(tr.scalar(sql, {{"e", e}, {"c", std::int64_t{cd}}}));
  };
  if (a.cdordproducao != 0 &&
      !existe("select first 1 cast(1 as bigint) from ordproducao where cdempresa = :e and cdordproducao = :c",
              a.cdordproducao))
    return "a ordem de produção " + std::to_string(a.cdordproducao) + " não existe nesta empresa";
  if (a.cdfuncionario != 0) {
    if (!existe("select first 1 cast(1 as bigint) from funcionario where cdempresa = :e and cdfuncionario = :c",
                a.cdfuncionario))
      return "o funcionário " + std::to_string(a.cdfuncionario) + " não existe nesta empresa";
    if (!existe("select first 1 cast(1 as bigint) from funcionario p join funcao f on f.cdempresa = p.cdempresa and "
                "f.cdfuncao = p.cdfuncao where p.cdempresa = :e and p.cdfuncionario = :c and f.boapontamento = 'S'",
                a.cdfuncionario))
      return "o funcionário " + std::to_string(a.cdfuncionario) + " não pode apontar";
  }
  if (a.cdequipamento != 0 &&
      !existe("select first 1 cast(1 as bigint) from equipamento where cdempresa = :e and cdequipamento = :c",
              a.cdequipamento))
    return "o equipamento " + std::to_string(a.cdequipamento) + " não existe nesta empresa";
  return {};
}

void valorar(TApontamento& a, core::Currency vlhora) {
  // The plain hourly rate, with no overtime surcharge: 80.00 for 1.5 hours gives 120.00.
  a.vlunitario = vlhora;
  a.vltotal = vlhora.times(a.qtduracao);
}

void publicar(db::WebConnection& web, const Lista& l, std::int64_t e, core::Progress& progresso) {
  struct Par {
    std::string codigo, nome;
  };
  std::vector<Par> pares;
  {
    // The rows are read into memory and the local transaction ends before the first web command,
    // so it is not held open while the web database is written.
    db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
    db::Statement st(tr, l.select);
    st.setAll({{"e", e}});
    st.execute();
    while (st.fetch()) pares.push_back({texto(st.value(0)), texto(st.value(1))});
    st.closeCursor();
    tr.commit();
  }
  const std::string tabela = l.tabela;
  // The web table is emptied and filled again, so codes that no longer qualify disappear from the
  // application.
  web.execute("delete from " + tabela);
  progresso.setMax(0, static_cast<double>(pares.size()));
  int i = 0;
  for (const Par& p : pares) {
    progresso.setPosition(0, ++i);
    // The name of an order is its date, so the progress text shows the code for orders and the
    // name for the other lists.
    progresso.setText(0, std::string(l.passo) + (tabela == "ordproducao" ? p.codigo : p.nome));
    web.execute("insert into " + tabela + " (" + l.codigo + ", " + l.nome + ") values (:c, :n)",
                {{"c", p.codigo}, {"n", p.nome}});
  }
}

}  // namespace

bool TControllerApontamentoSincronizarApp::SincronizarApp(db::WebConnection& web, Resultado* resultado) {
  const std::int64_t e = session().cdempresa();
  // A company without the flag leaves here before the web database is touched.
  if (persistence::TGetSQL::getStr("select boapontamentonuvem from empresa where cdempresa = :e", {{"e", e}}) != "S")
    return false;
  Resultado local;
  // Results go to the caller's object when there is one, otherwise to a local one that is dropped,
  // so the loop needs no null test.
  Resultado& r = resultado ? *resultado : local;
  std::unique_ptr<core::Progress> progresso = session().interaction().startProgress("Apontamento Nuvem", 1);
  for (const Lista& l : kListas) publicar(web, l, e, *progresso);

  const db::WebResult fila = web.query("select * from apontamento order by cdapontamento");
  progresso->setMax(0, static_cast<double>(fila.rows.size()));
  int passo = 0;
  for (const auto& row : fila.rows) {
    progresso->setPosition(0, ++passo);
    progresso->setText(0, "Importando Apontamento");
    const LinhaWeb l(fila, row);
    const std::string chaveTexto = semBrancos(texto(l["cdapontamento"]));
    const std::int64_t chave = core::parseInt64(chaveTexto);
    std::string motivo;
    bool gravado = false;
    db::retryOnConflict([&] {
      // Both are reset because the lambda may run again after a conflict. The refusals below
      // return without a commit; nothing has been written at that point.
      motivo.clear();
      gravado = false;
      db::Transaction tr(session().confire());
      // Imported by a run cut before it took the row off the queue.
      if (!core::isNull(tr.scalar("select first 1 cast(1 as bigint) from apontamento where cdempresa = :e and "
                                  "cdapontamentonuvem = :k",
                                  {{"e", e}, {"k", chave}}))) {
        tr.commit();
        // Counts as saved, so the web row is removed below without a second insert.
        gravado = true;
        return 0;
      }
      TApontamento a;
      a.cdempresa = e;
      a.cdtpapontamento = 1;
      a.cdstapontamento = 2;
      a.cdapontamentonuvem = chave;
      try {
        a.cdordproducao = codigo(l, "cdordproducao");
        a.cdequipamento = codigo(l, "cdequipamento");
        a.cdfuncionario = codigo(l, "cdfuncionario");
        a.cdtpmotivoapontamento = codigo(l, "cdtpmotivoapontamento");
        a.nujogo = codigo(l, "nujogo");
        a.cdtpparada = codigo(l, "cdtpparada");
        a.qtproducao = numero("qtproducao", l["qtproducao"]);
        a.qtrefugo = numero("qtrefugo", l["qtrefugo"]);
        a.qtretrabalho = numero("qtretrabalho", l["qtretrabalho"]);
        a.qtdiametroinicial = numero("qtdiametroinicial", l["qtdiametroinicial"]);
        a.qtdiametrofinal = numero("qtdiametrofinal", l["qtdiametrofinal"]);
        a.qtespessurainicial = numero("qtespessurainicial", l["qtespessurainicial"]);
        a.qtespessurafinal = numero("qtespessurafinal", l["qtespessurafinal"]);
        a.qtcomprimentoinicial = numero("qtcomprimentoinicial", l["qtcomprimentoinicial"]);
        a.qtcomprimentofinal = numero("qtcomprimentofinal", l["qtcomprimentofinal"]);
      } catch (const core::ValidationError& erro) {
        motivo = erro.what();
        return 0;
      }
      a.dtemissao = data(l["dtemissao"]);
      // hora gives nothing both for a missing time and for text that is no time, so both are
      // refused with the same reason.
      const std::optional<core::Time> ini = hora(l["hrinicio"]), fim = hora(l["hrfim"]);
      if (a.dtemissao.isEmpty()) {
        motivo = "sem data";
        return 0;
      }
      // Without both times the hours, and so the value, would be made up.
      if (!ini || !fim) {
        motivo = !ini ? "sem hora de início" : "sem hora de fim";
        return 0;
      }
      a.hrinicio = *ini;
      a.hrfim = *fim;
      if (motivo = motivoRecusa(tr, e, a); !motivo.empty()) return 0;
      a.dsobservacao = texto(l["dsobservacao"]);
      a.dsdesenho = inicio(texto(l["dsdesenho"]), 100);
      a.nucilindro = inicio(texto(l["nucilindro"]), 10);
      a.dstaper = inicio(texto(l["dstaper"]), 4);
      // The wear is initial minus final: 100 down to 98.5 gives 1.5.
      a.qtdesbastediametro = a.qtdiametroinicial - a.qtdiametrofinal;
      a.qtdesbasteespessura = a.qtespessurainicial - a.qtespessurafinal;
      const core::Value vl = tr.scalar("select t.vloperacao from tpequipamento t join equipamento q on "
                                       "q.cdtpequipamento = t.cdtpequipamento and q.cdempresa = t.cdempresa where "
                                       "q.cdempresa = :e and q.cdequipamento = :c",
                                       {{"e", e}, {"c", std::int64_t{a.cdequipamento}}});
      // Null when the query gives no Currency, for instance without an equipment; the parts are
      // then valued with a default Currency.
      const core::Currency* vlhora = std::get_if<core::Currency>(&vl);
      const core::DateTime dia = a.dtemissao.dateTime();
      std::vector<TApontamento> partes;
      // Only an end earlier than the start splits; equal times stay one part. From 22:00 to 06:00
      // the first part runs 22:00 to 23:59:59 and the second 00:00 to 06:00 on the next day. The
      // copy must be made before a.hrfim changes, or the second part would lose the 06:00.
      if (a.hrfim < a.hrinicio) {
        // Past midnight: up to 23:59:59 on the day, the rest from 00:00 on the next.
        TApontamento segunda = a;
        a.hrfim = core::Time::fromCivil(23, 59, 59);
        a.DefinirPeriodo(dia.addMs(a.hrinicio.msOfDay()), dia.addMs(a.hrfim.msOfDay()));
        segunda.dtemissao = core::Date(dia.addDays(1));
        segunda.hrinicio = core::Time();
        segunda.DefinirPeriodo(dia.addDays(1), dia.addDays(1).addMs(segunda.hrfim.msOfDay()));
        partes.push_back(a);
        partes.push_back(segunda);
      } else {
        // The period is midnight of the day plus the milliseconds of each time, so 08:00 adds
        // 28800000.
        a.DefinirPeriodo(dia.addMs(a.hrinicio.msOfDay()), dia.addMs(a.hrfim.msOfDay()));
        partes.push_back(a);
      }
      // Read once from the database server, so both halves of a split appointment carry the same
      // timestamps.
      const core::DateTime agora = std::get<core::DateTime>(tr.scalar("select current_timestamp from rdb$database"));
      for (TApontamento& p : partes) {
        // Each part is valued on its own hours and gets its own code, while both keep the same
        // cdapontamentonuvem. They are inserted in one transaction, so either both halves exist or
        // neither does, and finding one row is enough to recognise the import.
        valorar(p, vlhora ? *vlhora : core::Currency());
        p.cdapontamento = persistence::TGerar::GerarCodigo(tr, "apontamento");
        p.tsinclusao = p.tsalteracao = agora;
        p.Insert(true);
        tr.execute(p.SQLInsert(), p.AllParams());
      }
      tr.commit();
      gravado = true;
      return 0;
    });
    if (gravado) {
      // Runs after the local commit on purpose. If the run stops in between, the next one finds
      // the key in the local table and only removes the web row; deleting first could lose the
      // appointment.
      web.execute("delete from apontamento where cdapontamento = :k", {{"k", chave}});
      ++r.importados;
    } else {
      // The web row is left in place, so the next run tries it again, for instance after the
      // missing employee has been registered.
      r.recusados.push_back("Apontamento " + chaveTexto + ": " + motivo + ".");
    }
  }
  return true;
}

void TControllerApontamentoSincronizarApp::Processar() {
  app::TSessao* sessao = app::TSessao::instance();
  if (!sessao) return;
  Resultado r;
  // A company that does not use the web application gets no message at all.
  if (!SincronizarApp(sessao->consite(), &r)) return;
  std::string texto = "Sincronização concluída!";
  if (!r.recusados.empty()) {
    texto += "\rApontamentos que ficaram na fila:";
    for (const std::string& s : r.recusados) texto += "\r" + s;
  }
  session().interaction().inform(texto);
}

}  // namespace orvane::production
