/*
 * Rates suppliers by their purchase-order evaluations, rebuilds evaluations from rating history,
 * renumbers suppliers across the tables that refer to them, and checks and exports supplier data
 * for invoices. The batch jobs for rating, rebuilding and renumbering first read what they need,
 * then queue SqlCommand entries in a TCmdSQLList and run the list once at the end, so their
 * database checks don't see what is still queued. Each command carries its statement twice: as
 * text with literal values, and with named parameters plus their values. Company, user, computer,
 * connection and progress display come from the shared session.
 */
#include "masterdata/suppliers/model/fornecedor.h"

#include <cmath>
#include <fstream>
#include <set>

#include "session/rotina/validadocumento.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "masterdata/customers/model/cliente.h"
#include "masterdata/customers/orm/pessoa.h"
#include "masterdata/lookups/classe/documento.h"
#include "persistence/classe/gerar.h"
#include "persistence/lista/comandosql.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"

namespace orvane::masterdata {

namespace db = platform::db;
using persistence::session;
using persistence::SqlCommand;

namespace {

std::string txt(std::int64_t v) { return std::to_string(v); }

// Accepts only the two integer types a Value may hold; null and any other type, such as text or a
// floating-point number, give 0. Callers therefore cannot tell a null setting from a stored zero.
std::int64_t inteiro(const core::Value& v) {
  if (core::isNull(v)) return 0;
  if (auto p = std::get_if<std::int64_t>(&v)) return *p;
  if (auto p = std::get_if<std::int32_t>(&v)) return *p;
  return 0;
}

// The audit values of a row written by the rating for user `cdusuario`.
void auditoria(db::Params& p, std::int32_t cdusuario, core::DateTime agora) {
  // A cdusuario of 0 means no particular user, and the session user is recorded as the one who
  // included the row. The altering user is the session user in either case.
  p.add("cdusuarioi", cdusuario == 0 ? session().cdusuario() : cdusuario);
  p.add("cdusuarioa", session().cdusuario());
  p.add("cdcomputadori", session().cdcomputador());
  p.add("cdcomputadora", session().cdcomputador());
  p.add("tsinclusao", agora);
  p.add("tsalteracao", agora);
}

// Builds one rating history row. The key is generated here, while the list is still being built,
// so the text form and the parameters carry the same code. ts is the moment of the evaluation,
// while agora only fills the audit columns.
SqlCommand historico(std::int64_t empresa, std::int64_t cdfornecedor, int classe, std::int64_t cdordcompra,
                     std::int32_t cdusuario, core::DateTime ts, double score, core::DateTime agora) {
  const std::int64_t cd = persistence::TGerar::GerarCodigo("hclfornecedor");
  db::Params p{{"cdempresa", empresa},   {"cdhclfornecedor", cd}, {"cdclfornecedor", classe},
               {"cdfornecedor", cdfornecedor}, {"tsavaliacao", ts}, {"vliqf", score},
               {"cdordcompra", cdordcompra}};
  auditoria(p, cdusuario, agora);
  std::string text = "insert into hclfornecedor (cdempresa,cdhclfornecedor,cdclfornecedor,cdfornecedor,tsavaliacao,"
                     "vliqf,cdordcompra,cdusuarioi) values (" + txt(empresa) + "," + txt(cd) + "," + txt(classe) + "," +
                     txt(cdfornecedor) + ",'" + core::sqlTimestamp(ts) + "'," + core::formatDouble(score) + "," +
                     txt(cdordcompra) + "," + txt(cdusuario) + ");";
  return SqlCommand{std::move(text),
                    "insert into hclfornecedor (cdempresa,cdhclfornecedor,cdclfornecedor,cdfornecedor,tsavaliacao,"
                    "vliqf,cdordcompra,cdusuarioi,cdusuarioa,cdcomputadori,cdcomputadora,tsinclusao,tsalteracao) "
                    "values (:cdempresa,:cdhclfornecedor,:cdclfornecedor,:cdfornecedor,:tsavaliacao,:vliqf,"
                    ":cdordcompra,:cdusuarioi,:cdusuarioa,:cdcomputadori,:cdcomputadora,:tsinclusao,:tsalteracao)",
                    std::move(p)};
}

// Stores the current class and score on the supplier itself. The score is rounded to four decimals
// first, so 130/3 is stored as 43.3333, whereas the history row receives the unrounded value.
SqlCommand atualizarFornecedor(std::int64_t empresa, std::int64_t cdfornecedor, int classe, double score) {
  const double s4 = std::round(score * 10000.0) / 10000.0;
  return SqlCommand{"update fornecedor set cdclfornecedor=" + txt(classe) + ",nupontuacaoiqf=" +
                        core::formatDouble(s4) + " where cdempresa=" + txt(empresa) + " and cdfornecedor=" +
                        txt(cdfornecedor) + ";",
                    "update fornecedor set cdclfornecedor=:classe,nupontuacaoiqf=:score where cdempresa=:cdempresa "
                    "and cdfornecedor=:cdfornecedor",
                    db::Params{{"classe", classe}, {"score", s4}, {"cdempresa", empresa}, {"cdfornecedor", cdfornecedor}}};
}

// The columns known to hold a supplier code, built once on first use and then shared by reference.
// A table that starts storing supplier codes belongs here, or renumbering has to learn of it by
// another way.
const std::vector<ColunaReferencia>& colunasConhecidas() {
  static const std::vector<ColunaReferencia> l = [] {
    std::vector<ColunaReferencia> v;
    for (const char* t : {"itcontfornecedor", "itfornecedorarquivo", "itfornecedoremail", "itpreselecaofornecedor",
                          "adntfornecedor", "ativopiscofins", "autpagto", "cteinformacaoseguro", "entrada",
                          "equipamento", "hclfornecedor", "hestoquefornecedor", "itlp1a",
                          "itpedidomaterialfornecedor", "itprodutofornecedor", "movbancario", "ordcompra",
                          "pedidomaterialfornecedor", "produto", "produtofornecedor", "saida", "mdfepedagio"})
      v.push_back({t, "cdfornecedor"});
    // This table refers to a supplier through two columns, so it needs a second entry besides the
    // one from the loop.
    v.push_back({"mdfepedagio", "cdresponsavel"});
    return v;
  }();
  return l;
}

// Queues a change of code as insert, move, delete. The order matters: the row under the new code
// must exist before other rows point to it, and the old row can go only when nothing refers to it
// any longer.
void adicionarTroca(persistence::TCmdSQLList& lista, const std::vector<ColunaReferencia>& colunas,
                    const TFornecedor& f, std::int64_t novo) {
  TFornecedor copia;
  copia.CopiarObjeto(f);
  copia.cdfornecedor = novo;
  // The code is replaced in the copy before this line, so both statement forms and the parameters
  // describe the new row. f keeps the old code, which the move and the delete below still need.
  lista.Adicionar(SqlCommand{copia.TRegistroOrvane::Insert(true), copia.SQLInsert(), copia.AllParams()});
  adicionarMovimento(lista, colunas, f.cdempresa, f.cdfornecedor, novo);
  lista.Adicionar(SqlCommand{"delete from fornecedor where cdempresa=" + txt(f.cdempresa) +
                                 " and cdfornecedor=" + txt(f.cdfornecedor),
                             "delete from fornecedor where cdempresa=:cdempresa and cdfornecedor=:cdfornecedor",
                             db::Params{{"cdempresa", f.cdempresa}, {"cdfornecedor", f.cdfornecedor}}});
}

// An input mask with no digits typed also counts as empty. The literals are the mask with
// differing runs of blanks, and they are compared exactly, so another spacing counts as filled.
bool cnpjVazio(const std::string& v) {
  return v.empty() || v == " . . / -" || v == ".   .   /    -" || v == "  .   .   /    -  ";
}
bool cpfVazio(const std::string& v) { return v.empty() || v == " . . -"; }

}  // namespace

// Both limits are inclusive: 80 gives class 1, 79.9 gives 2, 60 gives 2 and 59.9 gives 3.
int TModelFornecedor::Classificacao(double score) { return score >= 80 ? 1 : score >= 60 ? 2 : 3; }

// Recalculates the rating of each critical supplier of the company from its evaluations since the
// configured start date. Nothing is written until the whole list is built, and the result of
// running that list is the return value.
bool TModelFornecedor::CalcularIQF() {
  const std::int64_t empresa = session().cdempresa();
  db::Connection& con = session().confire();
  const core::Value inicioV = con.scalar("select dtinicioiqf from empresa where cdempresa=:e", {{"e", empresa}});
  const auto* inicioP = std::get_if<core::Date>(&inicioV);
  // A null column or a value that is not a date leaves inicioP null, so it ends in the same
  // message as an empty date.
  if (!inicioP || inicioP->isEmpty())
    throw core::ValidationError("A data de início do IQF não está definido no cadastro empresa.");
  const core::Date inicio = *inicioP;
  // An unset minimum reads as 0 and then restricts nothing; the test for an empty evaluation list
  // further down still applies.
  const std::int64_t minimo = inteiro(con.scalar("select nuiqfavaliacao from empresa where cdempresa=:e", {{"e", empresa}}));

  // The codes are collected first, so this cursor is finished before the loop runs further queries
  // for each supplier.
  std::vector<std::int64_t> criticos;
  {
    db::Transaction tr(con, db::Transaction::Mode::ReadOnly);
    db::Statement st(tr, "select cdfornecedor from fornecedor where bocritico='S' and cdempresa=:e");
    st.set("e", empresa);
    st.execute();
    while (st.fetch()) criticos.push_back(st.asInt64(0));
    tr.commit();
  }
  const core::DateTime agora = session().serverTimestamp();
  persistence::TCmdSQLList lista;
  {
    // Two progress levels: 0 counts suppliers, 1 counts the evaluations of the current supplier.
    auto progresso = session().interaction().startProgress("Calcular IQF", 2);
    progresso->setMax(0, static_cast<double>(criticos.size()));
    for (std::int64_t cd : criticos) {
      progresso->step(0, txt(cd));
      // A supplier without history starts with a baseline row: class 1, score 100, order 0, dated
      // at the start of the period. It is queued before the minimum is tested, so a supplier with
      // too few evaluations still gets it.
      if (inteiro(con.scalar("select count(*) from hclfornecedor where cdempresa=:e and cdfornecedor=:f",
                             {{"e", empresa}, {"f", cd}})) == 0) {
        lista.Adicionar(historico(empresa, cd, 1, 0, 0, inicio.dateTime(), 100, agora));
        lista.Adicionar(atualizarFornecedor(empresa, cd, 1, 100));
      }
      struct Avaliacao {
        std::int64_t cdordcompra;
        std::string resultado;
        std::int32_t cdusuario;
        core::DateTime ts;
      };
      std::vector<Avaliacao> avaliacoes;
      {
        db::Transaction tr(con, db::Transaction::Mode::ReadOnly);
        // The date order is essential, because the score below is cumulative and each history row
        // records its state at that point.
        db::Statement st(tr,
                         "select o.cdordcompra,o.cdfornecedor,s.nmstavaliacaoiqf,a.cdusuarioi,a.dtemissao,a.hremissao "
                         "from ordcompra o inner join avaliacaoiqf a on a.cdordcompra=o.cdordcompra and "
                         "o.cdempresa=a.cdempresa inner join stavaliacaoiqf s on "
                         "s.cdstavaliacaoiqf=a.cdstavaliacaoiqf where o.cdempresa=:e and o.cdfornecedor=:f and "
                         "a.dtemissao>=:inicio order by a.dtemissao");
        st.setAll({{"e", empresa}, {"f", cd}, {"inicio", inicio}});
        st.execute();
        while (st.fetch()) {
          // Date and time of day are in separate columns and are joined by adding their
          // milliseconds. A null time leaves the date alone, and a null date starts from a default
          // DateTime.
          core::DateTime ts = st.isNull(4) ? core::DateTime{} : std::get<core::Date>(st.value(4)).dateTime();
          if (!st.isNull(5)) ts = core::DateTime::fromMs(ts.ms() + std::get<core::Time>(st.value(5)).dateTime().ms());
          avaliacoes.push_back({st.asInt64(0), st.isNull(2) ? std::string() : st.asString(2),
                                st.isNull(3) ? 0 : static_cast<std::int32_t>(st.asInt64(3)), ts});
        }
        tr.commit();
      }
      // With a minimum of 3 and only 2 evaluations, the supplier is skipped and no new score is
      // calculated for it.
      if (avaliacoes.empty() || static_cast<std::int64_t>(avaliacoes.size()) < minimo) continue;
      progresso->setMax(1, static_cast<double>(avaliacoes.size()));
      progresso->setPosition(1, 0);
      // The count of approvals starts at 1, as if one approval came before the first evaluation.
      // This softens early results and keeps the divisor below from being zero.
      int a = 1, r = 0, d = 0, classe = 1;
      double score = 100;
      for (const auto& av : avaliacoes) {
        progresso->step(1, txt(av.cdordcompra));
        // The order's earlier history row is removed before the new one is queued, so running the
        // calculation again replaces rows instead of doubling them.
        lista.Adicionar(SqlCommand{
            "delete from hclfornecedor where cdempresa=" + txt(empresa) + " and cdordcompra=" + txt(av.cdordcompra) + ";",
            "delete from hclfornecedor where cdempresa=:e and cdordcompra=:o",
            db::Params{{"e", empresa}, {"o", av.cdordcompra}}});
        // A result with any other text changes no counter, but its order still gets a history row
        // with the score reached so far.
        if (av.resultado == "APROVADO") ++a;
        else if (av.resultado == "RESTRICAO") ++r;
        else if (av.resultado == "REPROVADO") ++d;
        // Weighted mean of all results up to this one. A first result of RESTRICAO gives (100 +
        // 25) / 2 = 62.5, class 2; a REPROVADO after it gives (100 + 25 + 5) / 3 = 43.33, class 3.
        score = (100.0 * a + 25.0 * r + 5.0 * d) / (a + r + d);
        classe = Classificacao(score);
        lista.Adicionar(historico(empresa, cd, classe, av.cdordcompra, av.cdusuario, av.ts, score, agora));
      }
      // The supplier receives the class and score left by its last evaluation, while the history
      // keeps each step on the way there.
      lista.Adicionar(atualizarFornecedor(empresa, cd, classe, score));
    }
  }
  // Having nothing to do counts as success, and no message is shown.
  if (lista.Count() == 0) return true;
  const bool ok = lista.ExecutaScript(false);
  if (ok) session().interaction().inform("IQF recalculado.");
  return ok;
}

// Works in the opposite direction to CalcularIQF: for history rows whose order has no evaluation
// yet, it creates the evaluation and one answer per criterion.
bool TModelFornecedor::GerarAvaliacaoHistorico() {
  const std::int64_t empresa = session().cdempresa();
  db::Connection& con = session().confire();
  struct Linha {
    std::int64_t cdordcompra;
    double vliqf;
    core::DateTime ts;
  };
  std::vector<Linha> linhas;
  std::vector<std::int64_t> criterios;
  {
    db::Transaction tr(con, db::Transaction::Mode::ReadOnly);
    // Only the company's own history: an order number means nothing in another company.
    db::Statement st(tr, "select cdordcompra,vliqf,tsavaliacao from hclfornecedor where cdempresa=:e");
    st.set("e", empresa);
    st.execute();
    // Rows with a null or zero order are left out, which includes the baseline rows written by
    // CalcularIQF, as they belong to no order. A null score is read as 0 and so falls into class
    // 3.
    while (st.fetch())
      if (!st.isNull(0) && st.asInt64(0) != 0)
        linhas.push_back({st.asInt64(0), st.isNull(1) ? 0 : st.asDouble(1),
                          st.isNull(2) ? core::DateTime{} : std::get<core::DateTime>(st.value(2))});
    db::Statement c(tr, "select cdtpcriterioiqf from tpcriterioiqf where cdempresa=:e order by cdtpcriterioiqf");
    c.set("e", empresa);
    c.execute();
    while (c.fetch()) criterios.push_back(c.asInt64(0));
    tr.commit();
  }
  const core::DateTime agora = session().serverTimestamp();
  persistence::TCmdSQLList lista;
  // Orders already queued in this run. The count query below sees only stored evaluations, so
  // without this set a second history row of the same order would queue a second evaluation.
  std::set<std::int64_t> feitos;
  for (const auto& l : linhas) {
    if (feitos.count(l.cdordcompra)) continue;
    // An order that already has an evaluation keeps it, which lets the routine be run again.
    if (inteiro(con.scalar("select count(*) from avaliacaoiqf where cdempresa=:e and cdordcompra=:o",
                           {{"e", empresa}, {"o", l.cdordcompra}})) > 0)
      continue;
    feitos.insert(l.cdordcompra);
    const std::int64_t cd = persistence::TGerar::GerarCodigo("avaliacaoiqf");
    // The class number 1 to 3 is used directly as the evaluation's status code, so the rows of
    // stavaliacaoiqf have to be numbered to match Classificacao.
    db::Params p{{"cdempresa", empresa}, {"cdavaliacaoiqf", cd}, {"cdstavaliacaoiqf", Classificacao(l.vliqf)},
                 {"cdordcompra", l.cdordcompra}, {"dtemissao", core::Date(l.ts)}};
    auditoria(p, 0, agora);
    lista.Adicionar(SqlCommand{
        "insert into avaliacaoiqf (cdempresa,cdavaliacaoiqf,cdstavaliacaoiqf,cdordcompra,dtemissao) values (" +
            txt(empresa) + "," + txt(cd) + "," + txt(Classificacao(l.vliqf)) + "," + txt(l.cdordcompra) + ",'" +
            core::sqlDate(core::Date(l.ts)) + "');",
        "insert into avaliacaoiqf (cdempresa,cdavaliacaoiqf,cdstavaliacaoiqf,cdordcompra,dtemissao,cdusuarioi,"
        "cdusuarioa,cdcomputadori,cdcomputadora,tsinclusao,tsalteracao) values (:cdempresa,:cdavaliacaoiqf,"
        ":cdstavaliacaoiqf,:cdordcompra,:dtemissao,:cdusuarioi,:cdusuarioa,:cdcomputadori,:cdcomputadora,"
        ":tsinclusao,:tsalteracao)",
        std::move(p)});
    // Every criterion of the company is answered 'S', whatever the score was, because the history
    // holds only the total and no single answers.
    for (std::int64_t criterio : criterios) {
      const std::int64_t it = persistence::TGerar::GerarCodigo("itavaliacaoiqf");
      db::Params q{{"cdempresa", empresa}, {"cditavaliacaoiqf", it}, {"cdavaliacaoiqf", cd},
                   {"cdtpcriterioiqf", criterio}};
      auditoria(q, 0, agora);
      lista.Adicionar(SqlCommand{
          "insert into itavaliacaoiqf (cdempresa,cditavaliacaoiqf,cdavaliacaoiqf,cdtpcriterioiqf,boresposta) values (" +
              txt(empresa) + "," + txt(it) + "," + txt(cd) + "," + txt(criterio) + ",'S');",
          "insert into itavaliacaoiqf (cdempresa,cditavaliacaoiqf,cdavaliacaoiqf,cdtpcriterioiqf,boresposta,"
          "cdusuarioi,cdusuarioa,cdcomputadori,cdcomputadora,tsinclusao,tsalteracao) values (:cdempresa,"
          ":cditavaliacaoiqf,:cdavaliacaoiqf,:cdtpcriterioiqf,'S',:cdusuarioi,:cdusuarioa,:cdcomputadori,"
          ":cdcomputadora,:tsinclusao,:tsalteracao)",
          std::move(q)});
    }
  }
  if (lista.Count() > 0) lista.ExecutaScript(false);
  return true;
}

// Passes the fixed list above to the shared helper under the table name. Both renumbering methods
// take their columns from here, so they treat the same tables.
std::vector<ColunaReferencia> TModelFornecedor::ColunasReferencia() {
  return colunasReferencia("fornecedor", colunasConhecidas());
}

// Moves one supplier to a code chosen by the caller. The old code must exist and the new one must
// be free in this company; both are tested before anything is queued.
bool TModelFornecedor::AlterarCodigo(std::int64_t codigoantigo, std::int64_t codigonovo) {
  const std::int64_t empresa = session().cdempresa();
  if (!persistence::XRegistro::CodigoExiste("fornecedor", codigoantigo, empresa))
    throw core::ValidationError("Código (" + txt(codigoantigo) + ") antigo do fornecedor inexistente.");
  if (persistence::XRegistro::CodigoExiste("fornecedor", codigonovo, empresa))
    throw core::ValidationError("Código (" + txt(codigonovo) + ") novo do fornecedor já existe.");
  TFornecedor f;
  if (!f.Select(empresa, codigoantigo)) return false;
  persistence::TCmdSQLList lista;
  adicionarTroca(lista, ColunasReferencia(), f, codigonovo);
  lista.ExecutaScript(false);
  return true;
}

// Gives a new generated code to suppliers whose code is their own CNPJ or CPF, or is simply long.
// The changes of all suppliers go into one list, run once after the loop.
bool TModelFornecedor::GerarCodigoReduzido() {
  TfornecedorList lista;
  lista.Ler("cdempresa=" + txt(session().cdempresa()));
  const auto colunas = ColunasReferencia();
  persistence::TCmdSQLList sql;
  int n = 0;
  {
    auto progresso = session().interaction().startProgress("Gerar código reduzido", 1);
    progresso->setMax(0, lista.Count());
    for (const auto& f : lista) {
      const std::string codigo = txt(f->cdfornecedor);
      progresso->step(0, codigo);
      // The numeric code can't show leading zeros, so the document numbers are compared in the
      // form digitosSemZeros gives them.
      const std::string cnpj = digitosSemZeros(f->nucnpj), cpf = digitosSemZeros(f->nucpf);
      // Any code of seven or more digits is replaced even if it matches no document: 1234567 is
      // changed, while 999999 stays unless it equals the CNPJ or CPF.
      if (!((!cnpj.empty() && codigo == cnpj) || (!cpf.empty() && codigo == cpf) || codigo.size() >= 7)) continue;
      ++n;
      adicionarTroca(sql, colunas, *f, persistence::TGerar::GerarCodigo("fornecedor"));
    }
  }
  if (n > 0) sql.ExecutaScript(false);
  session().interaction().inform("Foram alterados " + std::to_string(n) + " registro(s).");
  return true;
}

// Copies the bank, branch and account number held on the supplier into a row of its own in
// itfornecedorconta. Here each record is inserted directly instead of being queued in a list.
void TModelFornecedor::ImportarITFORNECEDORCONTA() {
  std::vector<std::int64_t> codigos;
  {
    db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
    db::Statement st(tr,
                     "select cdfornecedor from fornecedor where cdbanco is not null or nuagencia is not null or "
                     "nucntcorrente is not null");
    st.execute();
    while (st.fetch()) codigos.push_back(st.asInt64(0));
    tr.commit();
  }
  const std::int64_t empresa = session().cdempresa();
  for (std::int64_t cd : codigos) {
    TFornecedor f;
    if (!f.Select(empresa, cd)) continue;
    // A supplier that already has an account row is passed over, so repeating the import adds no
    // second copy.
    if (inteiro(session().confire().scalar(
            "select count(*) from itfornecedorconta where cdempresa=:e and cdfornecedor=:f",
            {{"e", empresa}, {"f", cd}})) > 0)
      continue;
    TItFornecedorConta conta;
    conta.cdempresa = empresa;
    conta.cditfornecedorconta = persistence::TGerar::GerarCodigo("itfornecedorconta");
    conta.cdfornecedor = cd;
    conta.cdbanco = f.cdbanco;
    conta.nuagencia = f.nuagencia;
    conta.nucntcorrente = f.nucntcorrente;
    conta.Insert();
  }
  session().interaction().inform("Importação Concluída!");
}

// Empty numbers pass, and so does any tppessoa other than J or F. sender travels with the error so
// that the caller can tell where it arose.
void TModelFornecedor::CheckCNPJCPF(const TFornecedor& f, const std::string& sender) {
  if (f.tppessoa == "J" && !cnpjVazio(f.nucnpj)) {
    // An all-zero CNPJ is accepted when the country is not 1058; the CPF branch makes the same
    // exception for its zeroed mask.
    if (CNPJZerado(f.nucnpj) && f.cdpais != 1058) return;
    if (std::string erro = ValidarCNPJ(f.nucnpj); !erro.empty())
      throw core::ValidationError("CNPJ inválido do Fornecedor " + f.nmfornecedor + "\r" + erro, sender);
  }
  if (f.tppessoa == "F" && !cpfVazio(f.nucpf) && !(f.nucpf == "000.000.000-00" && f.cdpais != 1058)) {
    if (std::string erro = ValidarCPF(f.nucpf); !erro.empty())
      throw core::ValidationError("CPF inválido do Fornecedor " + f.nmfornecedor + "\r" + erro, sender);
  }
}

// Takes the values from the dataset row as text, so the country is compared with "1058" as a
// string and an empty country counts as a different one. The errors name the column concerned.
void TModelFornecedor::CheckCNPJCPF(db::Dataset& ds) {
  const std::string tp = ds.field("tppessoa").asString(), cnpj = ds.field("nucnpj").asString(),
                    cpf = ds.field("nucpf").asString(), pais = ds.field("cdpais").asString(),
                    nome = ds.field("nmfornecedor").asString();
  if (tp == "J" && !cnpjVazio(cnpj) && !(CNPJZerado(cnpj) && pais != "1058")) {
    const std::string erro = ValidarCNPJ(cnpj);
    if (erro == "CNPJ não pode ser vazio." && opcaoEmpresa("bofornecedorcnpjobrigatorio") == "S")
      throw core::ValidationError("CNPJ inválido do Fornecedor " + nome + "\r" + erro, "nucnpj");
  }
  if (tp == "F" && !cpfVazio(cpf) && !(cpf == "000.000.000-00" && pais != "1058")) {
    if (std::string erro = ValidarCPF(cpf); !erro.empty())
      throw core::ValidationError("CPF inválido do Fornecedor " + nome + "\r" + erro, "nucpf");
  }
}

// Stops at the first problem that would prevent an invoice to this supplier. It isn't a pure
// check: it can change both f and the stored row.
void TModelFornecedor::ConsistirNFE(TFornecedor& f) {
  // A missing country becomes 1058 in memory and in the table. This comes before the checks, so
  // the update has already been issued if one of them then throws.
  if (f.cdpais == 0) {
    f.cdpais = 1058;
    session().confire().execute("update fornecedor set cdpais=1058 where cdempresa=:e and cdfornecedor=:f",
                                {{"e", f.cdempresa}, {"f", f.cdfornecedor}});
  }
  // Removes spaces only, so that a field holding nothing but blanks counts as not filled.
  auto semBrancos = [](std::string s) {
    std::string out;
    for (char c : s)
      if (c != ' ') out += c;
    return out;
  };
  if (digitos(f.nucep).empty()) throw core::ValidationError("CEP do destinatário não está preenchido.");
  if (semBrancos(f.dsnumero).empty())
    throw core::ValidationError("Número do Endereço do destinatário não está preenchido.");
  if (semBrancos(f.dsendereco).empty()) throw core::ValidationError("Endereço do destinatário não está preenchido.");
  // The state registration is optional here and is validated only when present, against the rules
  // of the supplier's state.
  if (!f.nuinscest.empty() && !ValidarIE(f.nuinscest, referencias().sguf(f.cduf)).empty())
    throw core::ValidationError(
        "Número da Inscrição Estadual inválida do destinatário.\rAltere o cadastro antes de continuar.");
  if (f.cdindiedest == 0)
    throw core::ValidationError("Indicador de inscrição estadual não preenchido no fornecedor.");
  // State 99 ends the checks here, so the CPF or CNPJ is required only for the other states.
  if (f.cduf == 99) return;
  if (f.tppessoa == "F" && digitos(f.nucpf).empty())
    throw core::ValidationError("Para emissão de Nota Fiscal é obrigatório o preenchimento do cpf.");
  if (f.tppessoa == "J" && digitos(f.nucnpj).empty())
    throw core::ValidationError("Para emissão de Nota Fiscal é obrigatório o preenchimento do cnpj.");
}

// Appends to lstemail without clearing it; entries the caller left there stay in front of the
// supplier's addresses.
void TModelFornecedor::Listaemail(std::int64_t acdfornecedor, std::vector<std::string>& lstemail) {
  TitfornecedoremailList l;
  l.LerSql("select * from itfornecedoremail where cdempresa=:e and cdfornecedor=:f",
           {{"e", session().cdempresa()}, {"f", acdfornecedor}});
  for (const auto& e : l) lstemail.push_back(e->email);
}

// Splits the addresses into a main one and the rest: a, b, c gives email1 = a and leaves b, c in
// the list. Without any listed address, the one on the supplier row is used. A code of 0 leaves
// all outputs as they were.
void TModelFornecedor::get_email_fornecedor(std::int64_t acdfornecedor, bool& bonenviarpdf, std::string& email1,
                                            std::vector<std::string>& lstemail) {
  if (acdfornecedor == 0) return;
  TFornecedor f;
  f.Select(session().cdempresa(), acdfornecedor);
  bonenviarpdf = f.bonenviarpdf == "S";
  Listaemail(acdfornecedor, lstemail);
  if (!lstemail.empty()) {
    email1 = lstemail.front();
    lstemail.erase(lstemail.begin());
  } else {
    email1 = f.email;
  }
}

// Splits the list as get_email_fornecedor does, but loads the supplier only when the list is
// empty. If that supplier isn't found, email1 keeps its previous value.
void TModelFornecedor::BuscarListaEmail(std::int64_t acdfornecedor, std::vector<std::string>& lstemail,
                                        std::string& email1) {
  if (acdfornecedor == 0) return;
  Listaemail(acdfornecedor, lstemail);
  if (!lstemail.empty()) {
    email1 = lstemail.front();
    lstemail.erase(lstemail.begin());
    return;
  }
  TFornecedor f;
  if (f.Select(session().cdempresa(), acdfornecedor)) email1 = f.email;
}

// Picks the document by person type, J for CNPJ and F for CPF, and strips it before formatting, so
// the stored mask doesn't affect the result. Other types give an empty string.
std::string TModelFornecedor::nuemitente(const TFornecedor& f) {
  if (f.tppessoa == "J") return app::TCheckDocument::formatarcnpjcpf(app::TCheckDocument::SemMascara(f.nucnpj));
  if (f.tppessoa == "F") return app::TCheckDocument::formatarcnpjcpf(digitos(f.nucpf));
  return {};
}

// Returns the code of the earliest advance that still has a balance, or an empty string if there
// is none.
std::string TModelFornecedor::CodigoAdiantamentoAberto(const std::string& cdfornecedor) {
  // The code arrives as text; empty or non-numeric input returns here, before std::stoll, which
  // would throw on text without a number.
  if (cdfornecedor.empty() || cdfornecedor.find_first_not_of("0123456789") != std::string::npos) return {};
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  db::Statement st(tr,
                   "select cdadntfornecedor from adntfornecedor where cdempresa=:e and cdfornecedor=:f and vlsaldo>0 "
                   "order by dtentrada");
  st.setAll({{"e", session().cdempresa()}, {"f", std::stoll(cdfornecedor)}});
  st.execute();
  std::string out;
  if (st.fetch() && !st.isNull(0)) out = st.asString(0);
  // Only the first row is wanted, so the cursor is closed with rows possibly unread before the
  // transaction ends.
  st.closeCursor();
  tr.commit();
  return out;
}

// Writes one XML file per receipt with dtsaida from dti to dtf, both days included, and returns
// whether at least one was written. acdfornecedor counts only when bofornecedor is set.
bool TModelFornecedor::ExportarNFE(std::int64_t acdfornecedor, const std::filesystem::path& path, core::Date dti,
                                   core::Date dtf, bool bofornecedor) {
  std::string sql =
      "select nuchavenfe,entradaxml.dsxml,nuentrada,dtemissao from entrada inner join entradaxml on "
      "entradaxml.cdempresa=entrada.cdempresa and entradaxml.cdentrada=entrada.cdentrada where "
      "entrada.cdempresa=:e and entrada.dtsaida between :dti and :dtf";
  db::Params p{{"e", session().cdempresa()}, {"dti", dti}, {"dtf", dtf}};
  // The condition and its parameter are added together, so the statement and the set of values
  // handed to setAll stay in step.
  if (bofornecedor) {
    sql += " and entrada.cdfornecedor=:f";
    p.add("f", acdfornecedor);
  }
  // The key and the number come from the stored receipt: a separator or a
  // character no file system takes becomes "_", so every file lands in the
  // chosen folder.
  const auto nomeArquivo = [](std::string nome) {
    for (char& c : nome) {
      // Where char is signed, the bytes of accented letters are negative and would pass the test
      // for control characters; the cast keeps them in the name.
      const unsigned char u = static_cast<unsigned char>(c);
      if (u < 0x20 || c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' ||
          c == '>' || c == '|')
        c = '_';
    }
    return nome;
  };
  bool escreveu = false;
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  db::Statement st(tr, sql);
  st.setAll(p);
  st.execute();
  while (st.fetch()) {
    const std::string chave = st.isNull(0) ? std::string() : st.asString(0);
    std::filesystem::path arquivo;
    if (!chave.empty()) {
      arquivo = path / nomeArquivo(chave + ".xml");
    } else {
      const core::Date emissao = st.isNull(3) ? core::Date{} : std::get<core::Date>(st.value(3));
      // The slashes become hyphens before nomeArquivo would turn them into "_". Receipt 123 of 15
      // March 2024 without a key is named "NF 123 - Emissao 15-03-2024.xml".
      std::string data = core::displayDate(emissao);  // dd/mm/yyyy
      for (char& c : data)
        if (c == '/') c = '-';
      arquivo = path / nomeArquivo("NF " + (st.isNull(2) ? std::string() : st.asString(2)) + " - Emissao " + data + ".xml");
    }
    // Binary mode writes the stored XML without newline conversion, and an existing file of the
    // same name is replaced. If opening fails, the export stops and the files written before it
    // remain.
    std::ofstream out(arquivo, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("Não foi possível gravar o arquivo " + arquivo.string() + ".");
    // A receipt whose XML is null still produces a file, with no content, and counts as written.
    out << (st.isNull(1) ? std::string() : st.asString(1));
    escreveu = true;
  }
  st.closeCursor();
  tr.commit();
  return escreveu;
}

}  // namespace orvane::masterdata
