/*
 * Rebuilds the company's time-clock days of a period from the Relogix database. The source is read
 * through ftr, a read-only transaction on its own connection, while a single transaction on the
 * company's database takes all the writes and is committed at the end. Each punch row brings in
 * its employee, then the absence codes, the shift and the day, because the later records carry the
 * codes of the earlier ones. The fields fcdstfuncionario, fdtdemissao and fdtadmissao carry the
 * current employee's situation from importarFuncionario to importarDia, so rows must arrive
 * grouped by employee.
 */
#include "hr/timeclock/importacao/relogix.h"

#include <climits>
#include <stdexcept>

#include "session/rotina/strings.h"
#include "core/errors.h"
#include "core/text.h"
#include "hr/occurrences/orm/turno.h"
#include "hr/timeclock/orm/pontotrabalho.h"
#include "hr/timeclock/orm/tpabono.h"
#include "masterdata/company/orm/funcionario.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/erro_banco.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/errors.h"

namespace orvane::hr {

namespace db = platform::db;
using persistence::session;

const persistence::InstallationSetting kRelogixUsuario{"RelogixUsuario", "USRCONSULTA", false};
const persistence::InstallationSetting kRelogixSenha{"RelogixSenha", "", true};

namespace {

// Accents stripped and upper case: the names taken over from the source.
std::string normalizado(const std::string& s) {
  return core::upperLatin(app::TXStr::RetiraAcentos(core::trimBlanks(s), false));
}

// A code of the source. A wider column (BIGINT, DOUBLE) may hold a value past
// the company's 32-bit codes: refused, never cut down to another code.
std::int32_t inteiroFonte(const core::Value& v) {
  if (auto* i = std::get_if<std::int32_t>(&v)) return *i;
  if (auto* l = std::get_if<std::int64_t>(&v)) {
    // A BIGINT of 2147483648 is one past the largest 32-bit code and is refused.
    if (*l < INT32_MIN || *l > INT32_MAX)
      throw std::out_of_range("O código " + std::to_string(*l) + " não cabe num inteiro.");
    return static_cast<std::int32_t>(*l);
  }
  if (auto* d = std::get_if<double>(&v)) {
    // The range is tested before the cast, since casting a double outside it is undefined. Writing
    // the test as a negated "inside" also refuses NaN, which fails every comparison. The second
    // half refuses fractions: 12.0 passes as 12, 12.5 does not.
    if (!(*d >= INT32_MIN && *d <= INT32_MAX) || *d != static_cast<double>(static_cast<std::int32_t>(*d)))
      throw std::out_of_range("O código " + core::displayText(v) + " não é um inteiro de 32 bits.");
    return static_cast<std::int32_t>(*d);
  }
  if (auto* s = std::get_if<std::string>(&v)) {
    const std::string t = core::trimBlanks(*s);
    // Blank text counts as no code, like a null. Callers test for 0 to skip the lookup.
    if (t.empty()) return 0;
    const std::int64_t v = core::parseInt64(t);
    if (v < INT32_MIN || v > INT32_MAX) throw std::out_of_range("O código " + t + " não cabe num inteiro.");
    return static_cast<std::int32_t>(v);
  }
  // Reached by a null and by kinds not handled above, such as a date.
  return 0;
}
std::string textoFonte(const core::Value& v) {
  if (auto* s = std::get_if<std::string>(&v)) return core::trimBlanks(*s);
  if (core::isNull(v)) return {};
  // A column of another kind gives its display text, so a document number stored as a number is
  // still read.
  return core::displayText(v);
}
// A date or a time of the source. A value of another kind (a text column
// where the layout has a date or a time) is a source of another layout: refused,
// never read as no date or no punch.
core::Date dataFonte(const core::Value& v, const char* coluna) {
  if (auto* d = std::get_if<core::Date>(&v)) return *d;
  if (auto* t = std::get_if<core::DateTime>(&v)) return core::Date(*t);
  if (core::isNull(v)) return {};
  throw std::invalid_argument("O valor " + core::displayText(v) + " da coluna " + coluna + " não é uma data.");
}
core::Time horaFonte(const core::Value& v, const std::string& coluna) {
  if (auto* t = std::get_if<core::Time>(&v)) return *t;
  if (auto* t = std::get_if<core::DateTime>(&v)) return core::Time(*t);
  if (core::isNull(v)) return {};
  throw std::invalid_argument("O valor " + core::displayText(v) + " da coluna " + core::upperAscii(coluna) +
                              " não é uma hora.");
}

// One row of a source table by a key, as values by column name.
class LinhaFonte {
 public:
  // Only the first row found is read, and the SQL must name its parameter :chave. The statement
  // stays open as long as the object lives, since values are taken from it on demand.
  LinhaFonte(db::Transaction& tr, const std::string& sql, std::int32_t chave) : st_(tr, sql) {
    st_.set("chave", chave);
    st_.execute();
    tem_ = st_.fetch();
  }
  bool tem() const { return tem_; }
  // A missing row and a missing column both read as null, so callers get an empty text, an empty
  // date or code 0 without testing tem() first.
  core::Value operator[](const char* coluna) const {
    if (!tem_) return core::Null{};
    const int i = st_.columnIndex(coluna);
    return i < 0 ? core::Value(core::Null{}) : st_.value(i);
  }
  std::string texto(const char* c) const { return textoFonte((*this)[c]); }

 private:
  db::Statement st_;
  bool tem_ = false;
};

// A record's statement run in the import's transaction.
void executar(db::Transaction& tr, const std::string& sql, const db::Params& params) {
  db::Statement st(tr, sql);
  st.setAll(params);
  st.execute();
}
template <class R>
void inserir(db::Transaction& tr, R& r) {
  // The stamp must precede AllParams, which collects the values the insert is run with; set
  // afterwards, it would not reach the database.
  r.AtribuirInsercao(session().serverTimestamp());
  executar(tr, r.SQLInsert(), r.AllParams());
}
template <class R>
void atualizar(db::Transaction& tr, R& r) {
  r.AtribuirEdicao();
  executar(tr, r.SQLUpdate(), r.AllParams());
}

}  // namespace

TImportacao::TImportacao() : fcon(std::make_unique<db::Connection>()) {}
TImportacao::~TImportacao() {
  // The transaction was started on fcon, so it has to end before the connection is closed. This
  // also covers an import that stopped with an exception.
  ftr.reset();
  if (fcon && fcon->isOpen()) fcon->close();
}

void TImportacao::conectar() {
  const std::int64_t empresa = session().cdempresa();
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  db::Statement st(tr, "select dsservidorrelogix, dspathrelogix from empresa where cdempresa=:cdempresa");
  st.set("cdempresa", empresa);
  st.execute();
  std::string servidor, caminho;
  if (st.fetch()) {
    servidor = core::trimBlanks(st.asString(0));
    caminho = core::trimBlanks(st.asString(1));
  }
  tr.commit();
  if (caminho.empty())
    throw core::ValidationError("O caminho do banco de dados do Relogix não está definido na empresa.");
  db::ConnectionSettings cfg;
  // A server given: through it, with the read-only account; none: a local file.
  cfg.embedded = servidor.empty();
  // A server "srv" and a path "/dados/ponto.fdb" give "srv:/dados/ponto.fdb"; without a server the
  // path is used alone.
  cfg.database = servidor.empty() ? caminho : servidor + ":" + caminho;
  cfg.user = persistence::installationSetting(kRelogixUsuario);
  cfg.password = persistence::installationSetting(kRelogixSenha);
  fcon->open(cfg);
  ftr = std::make_unique<db::Transaction>(*fcon, db::Transaction::Mode::ReadOnly);
}

// Returns true when the period was rebuilt and false when the source has no punches in it. An end
// before the start matches no row and so also returns false.
bool TImportacao::Importar(core::Date dti, core::Date dtf) {
  fdti = dti;
  fdtf = dtf;
  conectar();
  int linhas = 0;
  {
    // Counted before the company's transaction starts, so an empty source never leads to deleting
    // the days already there. The count also sets the length of the progress bar and the total
    // shown in error messages.
    db::Statement n(*ftr, "select count(*) from TBPONTO where dtponto between :dti and :dtf");
    n.set("dti", dti);
    n.set("dtf", dtf);
    n.execute();
    if (n.fetch()) linhas = static_cast<int>(n.asInt64(0));
  }
  if (linhas == 0) {
    session().interaction().inform("Não há marcações no Relogix de " + core::displayDate(dti) + " a " +
                                   core::displayDate(dtf) + "; nada foi alterado.");
    return false;
  }
  db::Transaction tr(session().confire());
  // Deletes the period for all employees of the company, including those without a row in the
  // source. Without it, the inserts below would meet the days of an earlier import.
  executar(tr, "delete from pontotrabalho where cdempresa=:cdempresa and dtemissao between :dti and :dtf",
           {{"cdempresa", session().cdempresa()}, {"dti", dti}, {"dtf", dtf}});
  db::Statement pontos(*ftr,
                       "select * from TBPONTO where dtponto between :dti and :dtf order by CODFUNCIONARIO, DTPONTO");
  pontos.set("dti", dti);
  pontos.set("dtf", dtf);
  pontos.execute();
  processar(tr, pontos, linhas);
  tr.commit();
  return true;
}

void TImportacao::processar(db::Transaction& tr, db::Statement& pontos, int linhas) {
  // The session may give no progress display, so each use tests the pointer.
  auto progresso = session().interaction().startProgress("Importação Relogix", 1);
  if (progresso) progresso->setMax(0, linhas);
  std::int32_t anterior = 0;
  bool primeiro = true;
  auto coluna = [&pontos](const std::string& c) {
    const int i = pontos.columnIndex(c);
    return i < 0 ? core::Value(core::Null{}) : pontos.value(i);
  };
  int linha = 0;
  while (pontos.fetch()) {
    ++linha;
    // A punch the layout does not fit stops the import, naming the row; the
    // period is rebuilt in one transaction, so nothing of it stays.
    const auto onde = [&] { return "Marcação " + std::to_string(linha) + " de " + std::to_string(linhas) + " do Relogix"; };
    const core::Value funcionario = coluna("codfuncionario"), data = coluna("dtponto");
    if (core::isNull(funcionario) || core::isNull(data))
      throw core::ValidationError(onde() + " sem funcionário ou sem data; nada foi alterado.");
    try {
      const std::int32_t cd = inteiroFonte(funcionario);
      if (progresso)
        progresso->step(0, "Funcionário " + std::to_string(cd) + " - Data " +
                               core::displayDate(dataFonte(data, "DTPONTO")));
      // The order by of the select keeps an employee's rows together, so the employee is imported
      // once and not once a day. `primeiro` is needed because `anterior` starts at 0, which would
      // otherwise hide a first row whose code is 0.
      if (primeiro || cd != anterior) importarFuncionario(tr, cd);
      primeiro = false;
      anterior = cd;
      for (int n = 1; n <= 8; ++n)
        for (const char* c : {"codabono", "motivo"}) {
          // Both codes of each of the eight slots are brought over, up to 16 a row, before
          // importarDia chooses one of the two for the day.
          const std::int32_t k = inteiroFonte(coluna(c + std::to_string(n)));
          if (k != 0) importarCodigo(tr, "tpabono", k);
        }
      importarDia(tr, pontos);
    } catch (const std::invalid_argument& e) {
      throw core::ValidationError(std::string(e.what()) + "\r" + onde() + "; nada foi alterado.");
    } catch (const std::out_of_range& e) {
      throw core::ValidationError(std::string(e.what()) + "\r" + onde() + "; nada foi alterado.");
    } catch (const db::DbError& e) {
      // A value the company's column cannot hold (a text longer than it, a
      // code it does not know) refuses the period as the other faults do.
      throw core::ValidationError(persistence::MensagemErroBanco(e) + "\r" + onde() + "; nada foi alterado.");
    }
  }
}

// Inserts or updates one employee and leaves the status and dates in the fields importarDia reads.
void TImportacao::importarFuncionario(db::Transaction& tr, std::int32_t c) {
  LinhaFonte p(*ftr, "select * from PEDESTRES where codigo=:chave", c);
  LinhaFonte h(*ftr, "select * from TBHISTORICO_FUNCIONARIO where codfuncionario=:chave", c);
  masterdata::TFuncionario f;
  const bool existe = f.Select(tr, session().cdempresa(), c);
  // Starts from a blank record, so nothing a failed Select may have left reaches the insert.
  if (!existe) f = masterdata::TFuncionario{};
  f.cdempresa = session().cdempresa();
  f.cdfuncionario = c;
  const std::int32_t setor = inteiroFonte(p["codsetor"]);
  const std::int32_t cargo = inteiroFonte(p["codcargo"]);
  // The sector and the function are written first, so that their codes exist when the employee's
  // row refers to them.
  if (setor != 0) importarCodigo(tr, "setor", setor);
  if (cargo != 0) importarCodigo(tr, "funcao", cargo);
  f.nmfuncionario = normalizado(p.texto("NOME"));
  f.dtadmissao = dataFonte(p["DTADMISSAO"], "DTADMISSAO");
  f.dtdemissao = dataFonte(p["DTRESCISAO"], "DTRESCISAO");
  const core::Date zero = core::Date::fromCivil(1899, 12, 30);
  // Only a dismissal later than 1 January 2000 gives status 3: 15 March 2021 does, 1 January 2000
  // itself does not. An earlier date is kept but leaves the status as it was.
  if (!f.dtdemissao.isEmpty() && f.dtdemissao != core::Date::fromCivil(1899, 12, 31) &&
      f.dtdemissao > core::Date::fromCivil(2000, 1, 1))
    f.cdstfuncionario = 3;
  // The source date 30 December 1899 is taken as no date. It is cleared before the copy to
  // fdtdemissao below.
  if (f.dtdemissao == zero) f.dtdemissao = {};
  fcdstfuncionario = std::to_string(f.cdstfuncionario);
  fdtdemissao = f.dtdemissao;
  fdtadmissao = f.dtadmissao;
  f.cdsetor = setor;
  f.cdfuncao = cargo;
  f.nucracha = p.texto("CRACHA");
  f.nuinss = p.texto("PIS");
  // For an employee already registered, only the fields set above come from the source. Everything
  // after this point, such as address and documents, is filled on the first import alone, so later
  // changes made in the company's database are kept.
  if (existe) {
    atualizar(tr, f);
    return;
  }
  f.email = p.texto("EMAIL");
  f.dsobservacao = p.texto("OBS");
  f.nucarteiratrabalho = p.texto("CTPS");
  f.nuseriecarteiratrabalho = p.texto("SERIE");
  f.dtcadastro = dataFonte(p["DATA_CADASTRO"], "DATA_CADASTRO");
  f.nulivropagina = normalizado(p.texto("REGISTRO"));
  f.nmpai = normalizado(h.texto("NOME_PAI"));
  f.nmmae = normalizado(h.texto("NOME_MAE"));
  f.nucpf = h.texto("CPF");
  f.nuidentid = h.texto("RG");
  const std::string uf = normalizado(h.texto("UF"));
  if (!uf.empty()) {
    db::Statement s(tr, "select cduf from uf where sguf=:sguf");
    s.set("sguf", uf);
    s.execute();
    if (s.fetch()) f.cduf = static_cast<std::int32_t>(s.asInt64(0));
  }
  const std::string cidade = normalizado(h.texto("CIDADE"));
  f.cdmunicipio = 0;
  if (!cidade.empty()) {
    // The state is part of the search because towns in different states can share a name. When
    // none matches, the code stays 0.
    db::Statement s(tr, "select m.cdmunicipio from municipio m inner join uf u on u.cduf=m.cduf where "
                        "upper(m.nmmunicipio)=:nome and u.sguf=:sguf");
    s.set("nome", cidade);
    s.set("sguf", uf);
    s.execute();
    if (s.fetch()) f.cdmunicipio = static_cast<std::int32_t>(s.asInt64(0));
  }
  f.dtnascimento = dataFonte(h["DT_NASCIMENTO"], "DT_NASCIMENTO");
  f.nucep = h.texto("CEP");
  f.nmbairro = normalizado(h.texto("BAIRRO"));
  f.nufone1 = h.texto("TEL");
  f.nufone2 = h.texto("CEL");
  // Only the first letter is kept, so "Feminino" becomes "F"; an empty text stays empty.
  f.cdsexo = normalizado(h.texto("SEXO")).substr(0, 1);
  f.cdestcivil = normalizado(h.texto("EST_CIVIL")).substr(0, 1);
  f.dsendereco = normalizado(h.texto("ENDERECO"));
  f.nureservista = h.texto("RESERVISTA");
  f.tpcategoriacnh = normalizado(h.texto("CATEGORIA_CNH"));
  f.nucnh = h.texto("CNH");
  f.dtvalidadecnh = dataFonte(h["VALIDADE_CNH"], "VALIDADE_CNH");
  f.dtemissaoidentid = dataFonte(h["DTEMISSAO_RG"], "DTEMISSAO_RG");
  f.dsemissaoidentid = normalizado(h.texto("EMISSOR_RG"));
  f.nutituloeleitor = h.texto("TITULO_ELEITOR");
  inserir(tr, f);
}

// `tipo` is at once the table name and the suffix of its columns: "setor" gives the table setor
// with cdsetor and nmsetor. It is joined into the SQL text, so it must be one of the fixed names
// used in this file; the code and the name travel as parameters.
void TImportacao::importarCodigo(db::Transaction& tr, const char* tipo, std::int32_t k) {
  if (k == 0) return;
  const std::string t = tipo;
  std::string nome, abreviado;
  if (t == "setor") {
    nome = LinhaFonte(*ftr, "select descsetor from tbsetor where codsetor=:chave", k).texto("descsetor");
  } else if (t == "funcao") {
    nome = LinhaFonte(*ftr, "select desccargo from tbcargo where codcargo=:chave", k).texto("desccargo");
  } else {
    LinhaFonte m(*ftr, "select descabono, abreviatura from tbmotivoabono where codabono=:chave", k);
    nome = m.texto("descabono");
    abreviado = normalizado(m.texto("abreviatura"));
  }
  nome = normalizado(nome);
  const db::Params chave{{"cdempresa", session().cdempresa()}, {"codigo", k}};
  db::Statement existe(tr, "select count(*) from " + t + " where cdempresa=:cdempresa and cd" + t + "=:codigo");
  existe.setAll(chave);
  existe.execute();
  const bool ha = existe.fetch() && existe.asInt64(0) > 0;
  existe.closeCursor();
  if (t == "tpabono") {
    TTpAbono a;
    // The existing record is loaded first, so that the update changes the name and the
    // abbreviation and keeps its other fields.
    if (ha) a.Select(tr, session().cdempresa(), k);
    a.cdempresa = session().cdempresa();
    a.cdtpabono = k;
    a.nmtpabono = nome;
    a.nmabreviado = abreviado;
    if (ha) atualizar(tr, a);
    else inserir(tr, a);
    return;
  }
  const db::Params valores{{"cdempresa", session().cdempresa()}, {"codigo", k}, {"nome", nome}};
  if (ha)
    executar(tr, "update " + t + " set nm" + t + "=:nome where cdempresa=:cdempresa and cd" + t + "=:codigo", valores);
  else
    executar(tr, "insert into " + t + " (cdempresa, cd" + t + ", nm" + t + ") values (:cdempresa, :codigo, :nome)",
             valores);
}

// Finds the shift in force on a date and creates it, with its weekday items, when the company does
// not have it yet. A shift already registered is returned as it is, so its times are not refreshed
// from the source.
std::int32_t TImportacao::turnoNaData(db::Transaction& tr, std::int32_t cdfuncionario, core::Date data) {
  std::int32_t codigo = 0;
  {
    // The latest schedule starting on or before the day applies: with schedules from 1 January and
    // 1 March, 15 February gets the January one.
    db::Statement st(*ftr, "select first 1 CODTABHOR from TBAGENDAMENTOTABELA where CODFUNCIONARIO=:f and "
                           "DATAINICIAL<=:d order by datainicial desc");
    st.set("f", cdfuncionario);
    st.set("d", data);
    st.execute();
    if (st.fetch()) codigo = inteiroFonte(st.value(0));
  }
  TTurno turno;
  // The lookup runs in the import's transaction, so a shift inserted for an earlier row is found
  // here and is not created again.
  if (codigo != 0 && turno.Select(tr, session().cdempresa(), codigo)) return codigo;
  if (codigo == 0) {
    masterdata::TFuncionario f;
    f.Select(tr, session().cdempresa(), cdfuncionario);
    throw core::ValidationError("Não foi encontrato o turno do funcionario " + f.nmfuncionario +
                                " na data menor ou igual a " + core::displayDate(data) + ".");
  }
  turno = TTurno{};
  turno.cdempresa = session().cdempresa();
  turno.cdturno = codigo;
  turno.nmturno = normalizado(
      LinhaFonte(*ftr, "select DESCRICAO from TBTABELAHORARIO where CODTABHOR=:chave", codigo).texto("DESCRICAO"));
  // The shift goes in before its items, which carry its code.
  inserir(tr, turno);
  db::Statement semana(*ftr, "select * from TBCONFIGURACAOSEMANA where CODTABHOR=:c order by diasemana");
  semana.set("c", codigo);
  semana.execute();
  auto v = [&semana](const char* c) {
    const int i = semana.columnIndex(c);
    return i < 0 ? core::Value(core::Null{}) : semana.value(i);
  };
  while (semana.fetch()) {
    const std::int32_t dia = inteiroFonte(v("diasemana"));
    // Rows with day 1 or 7 make no item, so a source week numbered 1 to 7 gives items for 2 to 6.
    if (dia == 1 || dia == 7) continue;
    TItTurno it;
    it.cdempresa = session().cdempresa();
    it.cditturno = persistence::TGerar::GerarCodigo(tr, "itturno");
    it.cdturno = codigo;
    it.cddia = dia;
    it.hrinicio1 = horaFonte(v("entrada1"), "entrada1");
    it.hrtermino1 = horaFonte(v("saida1"), "saida1");
    it.hrinicio2 = horaFonte(v("entrada2"), "entrada2");
    it.hrtermino2 = horaFonte(v("saida2"), "saida2");
    inserir(tr, it);
  }
  return codigo;
}

// Turns the current punch row into one day. It expects importarFuncionario to have run for the
// same employee, since the limits tested first come from there.
void TImportacao::importarDia(db::Transaction& tr, db::Statement& ponto) {
  auto v = [&ponto](const std::string& c) {
    const int i = ponto.columnIndex(c);
    return i < 0 ? core::Value(core::Null{}) : ponto.value(i);
  };
  const std::int32_t cd = inteiroFonte(v("codfuncionario"));
  const core::Date dia = dataFonte(v("dtponto"), "DTPONTO");
  // Days after the dismissal are left out, the dismissal day itself is not. The period was already
  // cleared, so a day left out here ends up with no record.
  if (fcdstfuncionario == "3" && dia > fdtdemissao) return;
  if (dia < fdtadmissao) return;
  TPontoTrabalho r;
  r.cdturno = turnoNaData(tr, cd, dia);
  r.cdempresa = session().cdempresa();
  r.cdfuncionario = cd;
  r.dtemissao = dia;
  // The two arrays line the numbered fields up with the numbered columns: n = 3 fills cdtpabono3
  // from codabono3 or motivo3, and hrponto3 from horaponto3.
  std::int32_t* abono[] = {&r.cdtpabono1, &r.cdtpabono2, &r.cdtpabono3, &r.cdtpabono4,
                           &r.cdtpabono5, &r.cdtpabono6, &r.cdtpabono7, &r.cdtpabono8};
  core::Time* hora[] = {&r.hrponto1, &r.hrponto2, &r.hrponto3, &r.hrponto4,
                        &r.hrponto5, &r.hrponto6, &r.hrponto7, &r.hrponto8};
  for (int n = 1; n <= 8; ++n) {
    // The motivo column counts only when codabono is null; a codabono of 0 is a value and leaves
    // the slot without a code.
    const core::Value a = v("codabono" + std::to_string(n));
    *abono[n - 1] = core::isNull(a) ? inteiroFonte(v("motivo" + std::to_string(n))) : inteiroFonte(a);
    *hora[n - 1] = horaFonte(v("horaponto" + std::to_string(n)), "horaponto" + std::to_string(n));
  }
  r.boferiado = persistence::XRegistro::RegistroExiste("feriado", "dtferiado=" + core::quoteSql(core::sqlDate(dia)))
                    ? "S"
                    : "N";
  // Runs once the shift, the punches and the flag are set, and within the import's transaction,
  // because the shift may have been inserted moments ago and is not committed yet.
  r.CalcularHoras(tr);
  inserir(tr, r);
}

// The importer lives for this one call, so its destructor closes the source connection on success
// and on an exception alike.
bool ImportarPontoPeriodo(core::Date dti, core::Date dtf) {
  TImportacao importacao;
  return importacao.Importar(dti, dtf);
}

}  // namespace orvane::hr
