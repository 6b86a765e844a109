/*
 * Generates scale seals over a range of numbers and applies the table-dependent rules of a
 * simple-table form. The seal generator stands alone and writes through the session's connection.
 * The rules object is bound to one lower-cased table name, and its checks and defaults compare
 * that name to decide what applies. Deleting a collection type takes two calls that share state:
 * AntesExcluir records the referring tables and the code, and AntesGravar, called later with the
 * transaction, uses them and empties the list.
 */
#include "masterdata/reference/model/tabela1.h"

#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "persistence/orm/registro.h"
#include "persistence/orm/tabela.h"
#include "persistence/rotina/interbase.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"

namespace orvane::masterdata {

namespace db = platform::db;
using persistence::session;

namespace {

// A missing column, a null and a blank text all come back as the empty string, so callers test for
// emptiness once and need no column check of their own.
std::string texto(const db::Dataset& ds, const char* campo) {
  if (!ds.hasField(campo) || ds.field(campo).isNull()) return {};
  return core::trimBlanks(ds.field(campo).asString());
}

}  // namespace

void TModelLacreBalanca::GerarNumero(std::int32_t ainicio, std::int32_t atermino) {
  const std::string ini = core::formatInt(ainicio), fim = core::formatInt(atermino);
  // This test comes first, so the later ones can count on an end not below the start: 0 to 0 is
  // reported as a zero end, not as equal numbers.
  if (atermino < ainicio) throw core::ValidationError("Término (" + fim + ") menor que o início (" + ini + ").");
  if (atermino == 0) throw core::ValidationError("Término (" + fim + ") igual a zero.");
  if (ainicio == 0) throw core::ValidationError("Início (" + ini + ") igual a zero.");
  if (atermino == ainicio) throw core::ValidationError("Término (" + fim + ") igual ao início (" + ini + ").");
  const std::int64_t empresa = session().cdempresa();
  auto progresso = session().interaction().startProgress("Gerando lacres", 1);
  progresso->setMax(0, atermino - ainicio);
  // The counter is 64 bits wide because the end may be 2147483647; a 32-bit one would overflow on
  // the last increment and the loop could not end properly.
  for (std::int64_t n = ainicio; n <= atermino; ++n) {
    const std::string numero = core::formatInt(n);
    progresso->step(0, "Lacre " + numero);
    // Numbers already present are skipped, not refused: with 1 to 5 stored, asking for 1 to 8
    // inserts 6, 7 and 8.
    if (persistence::TGetSQL::getInt(
            "select count(*) from lacrebalanca where cdempresa=:e and cdlacrebalanca=:n",
            {{"e", empresa}, {"n", numero}}) > 0)
      continue;
    // Read once per inserted seal and bound to both time columns, so a new row has equal insertion
    // and change times.
    const core::DateTime agora = session().serverTimestamp();
    session().confire().execute(
        "insert into lacrebalanca (cdempresa, cdlacrebalanca, cdstlacrebalanca, cdusuarioi, cdcomputadori, "
        "tsinclusao, cdusuarioa, cdcomputadora, tsalteracao) values (:e, :n, 1, :u, :c, :t, :u, :c, :t)",
        {{"e", empresa}, {"n", numero}, {"u", session().cdusuario()}, {"c", session().cdcomputador()}, {"t", agora}});
  }
}

// The series rule is copied here, so a rule installed later does not reach objects already built.
// The name is lower-cased because the methods compare it with lower-case literals.
TRegrasTabela1::TRegrasTabela1(std::string tabela)
    : nuserieInvalida(regraSerieDoModelo()), tabela_(core::lowerAscii(tabela)) {}

// Returns a reference to the one shared rule so that the installer can assign to it.
TRegrasTabela1::RegraSerie& TRegrasTabela1::regraSerieDoModelo() {
  static RegraSerie regra;
  return regra;
}

const std::vector<std::string>& TRegrasTabela1::ReferenciasTpCobranca() {
  static const std::vector<std::string> t = {"autpagto",   "clientetpcobranca", "cte",        "duplicata",
                                             "entrada",    "negociacao",        "negociacaosaida", "orcamento",
                                             "ordcompra",  "ordserv",           "parcelamento", "parcelamentosaida",
                                             "pedido",     "saida",             "tpentrada",  "tpfaturamento"};
  return t;
}

void TRegrasTabela1::Direitos(bool temEmpresa, const std::string& boinsert, const std::string& boupdate,
                              const std::string& bodelete, bool& inserir, bool& alterar, bool& excluir) const {
  // Three layers, the later winning: the per-company default, the system lists, then the
  // catalogue. For "sticms" without a company and with nothing set, inserting is allowed and
  // changing and deleting are not; a boinsert of "N" takes inserting away too.
  inserir = alterar = excluir = temEmpresa;
  // Appending also where the codes are the system's own lists.
  if (tabela_ == "sticms" || tabela_ == "tpitem" || tabela_ == "tpag") inserir = true;
  // A blank right leaves the earlier layers' answer; once something is set, only "S" grants it.
  const auto definido = [](const std::string& v) { return !core::trimBlanks(v).empty(); };
  if (definido(boinsert)) inserir = core::trimBlanks(boinsert) == "S";
  if (definido(boupdate)) alterar = core::trimBlanks(boupdate) == "S";
  if (definido(bodelete)) excluir = core::trimBlanks(bodelete) == "S";
}

void TRegrasTabela1::NovoRegistro(db::Dataset& ds) const {
  // The same rules serve tables with different columns, so each default is written only where the
  // column exists.
  if (ds.hasField("boativar")) ds.field("boativar").setString("S");
  if (tabela_ == "selobalanca" && ds.hasField("cdstselobalanca")) ds.field("cdstselobalanca").setInt64(1);
  if (tabela_ == "lacrebalanca" && ds.hasField("cdstlacrebalanca")) ds.field("cdstlacrebalanca").setInt64(1);
}

namespace {
constexpr const char* kModeloServico = "98";
}

void TRegrasTabela1::ModeloAlterado(db::Dataset& ds) const {
  if (tabela_ != "serie" || !ds.hasField("boservico")) return;
  // Runs only when the model changes, so a flag unticked afterwards stays unticked until the model
  // is edited again.
  if (texto(ds, "nudocfiscalicms") == kModeloServico && texto(ds, "boservico") != "S")
    ds.field("boservico").setString("S");
}

void TRegrasTabela1::AntesPostar(db::Dataset& ds) const {
  if (tabela_ == "tpe111ajuste") {
    const std::string nu = texto(ds, "nutpe111ajuste");
    if (nu.empty()) throw core::ValidationError("Código é um campo obrigatório!", "nutpe111ajuste");
    // Counts characters, not bytes, so an accented letter counts as one of the eight.
    if (core::utf8Length(nu) != 8)
      throw core::ValidationError("Código deve ser um campo de 8 caracteres!", "nutpe111ajuste");
    if (texto(ds, "nmtpe111ajuste").empty())
      throw core::ValidationError("Nome é um campo obrigatório!", "nmtpe111ajuste");
    const std::string natureza = texto(ds, "cdnatureza");
    if (natureza.empty()) throw core::ValidationError("Natureza é um campo obrigatório!", "cdnatureza");
    if (natureza != "D" && natureza != "C")
      throw core::ValidationError("Natureza deve ser \"D\" de débito ou \"C\" de crédito.", "cdnatureza");
  }
  if (tabela_ == "serie") {
    const std::string nuserie = texto(ds, "nuserie");
    // Stores the trimmed series, " 1 " becoming "1", and writes only on a difference so that an
    // unchanged field is left alone.
    if (ds.hasField("nuserie") && !ds.field("nuserie").isNull() && ds.field("nuserie").asString() != nuserie)
      ds.field("nuserie").setString(nuserie);
    if (nuserie.empty()) throw core::ValidationError("Nº Série é um campo obrigatório.", "nuserie");
    const std::string modelo = texto(ds, "nudocfiscalicms");
    if (modelo.empty())
      throw core::ValidationError("Nº Documento Fiscal ICMS é um campo obrigatório.", "nudocfiscalicms");
    if (ds.hasField("nusequencia") && !ds.field("nusequencia").isNull() && ds.field("nusequencia").asInt64() < 0)
      throw core::ValidationError("Nº sequencia não pode ser negativo.", "nusequencia");
    // The rule may be empty, and calling an empty std::function throws, so it is tested first.
    if (nuserieInvalida && nuserieInvalida(modelo, nuserie))
      throw core::ValidationError("Nº Série deve ser Inteiro para o Documento Fiscal ICMS " + modelo + ".", "nuserie");
    // A new series of the service invoice posted without the flag (its model
    // not typed in the grid's box) is still a service series; the rows of a
    // database keep what they hold.
    if (modelo == kModeloServico && ds.state() == db::Dataset::State::Insert && ds.hasField("boservico") &&
        ds.field("boservico").isNull())
      ds.field("boservico").setString("S");
    // Must follow the defaulting above. The opposite case passes: model 98 with the flag at "N" is
    // accepted.
    if (texto(ds, "boservico") == "S" && modelo != kModeloServico)
      throw core::ValidationError("Documento Fiscal ICMS " + modelo + " " + "não pode ser serviço." + "\r" +
                                      "Favor desmarcar o campo Serviço para continuar.",
                                  "boservico");
  }
  if (tabela_ == "movimentacao") {
    // The level numbers follow the account and cost centre chosen.
    for (auto [cd, nu, t] : {std::tuple{"cdplconta", "nuplconta", "plconta"}, {"cdcntcusto", "nucntcusto", "cntcusto"}}) {
      if (!ds.hasField(cd) || !ds.hasField(nu)) continue;
      // Without a code the level is emptied too, so a number from an earlier choice does not
      // linger.
      if (ds.field(cd).isNull()) {
        if (!ds.field(nu).isNull()) ds.field(nu).setNull();
        continue;
      }
      ds.field(nu).setString(persistence::XRegistro::StrdoCodigo(t, "nunivel", ds.field(cd).asInt64()));
    }
  }
}

void TRegrasTabela1::AntesExcluir(db::Dataset& ds) {
  // Reset first, so that a delete refused or abandoned earlier leaves nothing for AntesGravar to
  // clear.
  limpar_.clear();
  cdtpcobranca_ = 0;
  if (tabela_ == "storcamento" && ds.hasField("cdstorcamento") && !ds.field("cdstorcamento").isNull()) {
    const std::int64_t c = ds.field("cdstorcamento").asInt64();
    if (c >= 1 && c <= 4)
      throw core::ValidationError("Este status não pode ser excluído.\rFaz parte da configuração do sistema.");
  }
  if (tabela_ != "tpcobranca" || !ds.hasField("cdtpcobranca") || ds.field("cdtpcobranca").isNull()) return;
  const std::int64_t codigo = ds.field("cdtpcobranca").asInt64();
  const std::int64_t empresa = session().cdempresa();
  std::vector<std::string> limpar;
  for (const std::string& t : ReferenciasTpCobranca()) {
    // A listed table may lack the column in this database, and the count below would then fail.
    if (!persistence::TInterbase::ExisteCampoNaTabela(t, "cdtpcobranca")) continue;
    if (persistence::TGetSQL::getInt("select count(*) from " + t + " where cdtpcobranca=:c and cdempresa=:e",
                                     {{"c", codigo}, {"e", empresa}}) == 0)
      continue;
    const std::string nome = session().tabelas().nmexibe(t);
    // Asked once for each table that has references. A No at the third table abandons the delete
    // even after two Yes answers, and limpar_ is still empty then because it is filled only after
    // the loop.
    if (!session().interaction().confirm("Existe(m) registro(s) relacionado com a tabela " + core::quoteSql(nome) +
                                         ".\rDeseja excluir assim mesmo?"))
      throw core::Abort();
    limpar.push_back(t);
  }
  limpar_ = std::move(limpar);
  cdtpcobranca_ = codigo;
}

void TRegrasTabela1::AntesGravar(db::Transaction& tr, db::RowStatus status) {
  // Inserts and updates pass through here as well; they must not touch the references.
  if (status != db::RowStatus::Deleted || limpar_.empty()) return;
  // A table name cannot be bound as a parameter, so it is checked as an identifier before being
  // joined into the statement.
  for (const std::string& t : limpar_)
    tr.execute("update " + core::checkSqlIdentifier(t) + " set cdtpcobranca=null where cdtpcobranca=:c and cdempresa=:e",
               {{"c", cdtpcobranca_}, {"e", session().cdempresa()}});
  limpar_.clear();
}

}  // namespace orvane::masterdata
