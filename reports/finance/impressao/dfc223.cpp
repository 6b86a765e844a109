/*
 * Gathers the payables and receivables of a period into the form's dataset, one row per account
 * and cost centre share of a title, and exports them as CSV. A Relatorio copies the filters from
 * the form, defines the fields, then runs five queries for the payables, five for the receivables,
 * or both sets. Each Consulta supplies the SQL fragments and the rule for a row's value; ler
 * builds and runs the query, and escrever appends the rows. A run that succeeds still ends in
 * core::Abort, thrown once the export is done.
 */
#include "reports/finance/impressao/dfc223.h"

#include <set>
#include <string>
#include <vector>

#include "session/rotina/partilha.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "session/exportacao/excel.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "reports/finance/impressao/filtro_dfc.h"
#include "reports/print/classe/print.h"

namespace orvane::reports {

namespace dfc223 {
namespace {

namespace db = platform::db;
using core::Currency;
using core::Date;
using db::FieldDef;
using db::FieldType;
using persistence::session;
using namespace financeiro;

// How a row's value comes from its title: the title's own value, the
// apportionment line's, or the title's share of the document by the row's part.
enum class Valor { Titulo, Linha, Partilha };

// The parts of one query that ler pastes into its fixed select. An empty base or parte is selected
// as a typed null, since Titulo needs neither and Linha only parte. The text of condicao follows
// "where" directly and that of ordem follows "order by", so neither may be empty.
struct Consulta {
  const char* rotulo;
  std::string numero;
  Valor valor;
  std::string base, parte;
  std::string juncoes, condicao, ordem;
};

// One run of the report. It writes into the form's own dataset through a reference, so the form
// must outlive it; Imprimir keeps it only for a single call of executar.
class Relatorio {
 public:
  explicit Relatorio(TfrmPrint& form) : m_(form.fmtbl.m) {
    const persistence::TReportDados& d = form.fdados;
    natureza_ = d.cdnatureza;
    emissaoi_ = d.dtemissaoi;
    emissaof_ = d.dtemissaof;
    entradai_ = d.dtentradai;
    entradaf_ = d.dtentradaf;
    empresas_ = financeiro::empresas(d.cdempresa);
    clientes_ = codigos(d.cdcliente, "clientes");
    fornecedores_ = codigos(d.cdfornecedor, "fornecedores");
    centros_ = comSubniveis("cntcusto", codigos(d.cdcntcusto, "centros de custo"));
    planos_ = comSubniveis("plconta", codigos(d.cdplconta, "contas do plano"));
  }

  void executar() {
    // Looked up before any query runs because ler puts this name on the advance-interest rows. It
    // comes from the session's company and serves every row of the run, whichever companies are
    // filtered.
    jurosAntecipacao_ = nomeConta(persistence::TGetSQL::getInt(
        "select cdplcontajurosantecipacao from empresacontabil where cdempresa=:e", {{"e", session().cdempresa()}}));
    definir();
    // A nature of 0 reads the payables only and 1 the receivables only; another value, such as 2,
    // reads both, payables first.
    if (natureza_ != 1)
      for (const Consulta& c : consultas(false)) ler(c, false);
    if (natureza_ != 0)
      for (const Consulta& c : consultas(true)) ler(c, true);
    import::TExportacaoExcel::ExportarTocsv(m_, 0);
    // Reached on every successful run, so executar never returns normally and statements after a
    // call to Imprimir are skipped unless the exception is caught.
    throw core::Abort();
  }

 private:
  static std::string rateado(const std::string& x) { return x + ".borateio='S'"; }
  // The coalesce makes a null flag count as not apportioned. A plain comparison with null would be
  // neither true nor false, and the row would be missed by both this test and rateado.
  static std::string naoRateado(const std::string& x) { return "coalesce(" + x + ".borateio,'N')<>'S'"; }
  // The row's account (required) and cost centre.
  static std::string conta(const std::string& x) {
    // The inner join drops rows without a matching account, while the left join keeps those
    // without a cost centre and leaves the name null.
    return " join plconta on plconta.cdempresa=" + x + ".cdempresa and plconta.cdplconta=" + x +
           ".cdplconta left join cntcusto on cntcusto.cdempresa=" + x + ".cdempresa and cntcusto.cdcntcusto=" + x +
           ".cdcntcusto";
  }

  // P1 to P5 for the payables, R1 to R5 for the receivables.
  static std::vector<Consulta> consultas(bool receber) {
    const std::string t = receber ? "duplicata" : "autpagto";
    const std::string d = receber ? "saida" : "entrada";
    const std::string it = "it" + d;
    const std::string numeroDoc = receber ? "cast(saida.nusaida as varchar(20))" : "entrada.nuentrada";
    const std::string numeroTitulo = t + ".nu" + t;
    // Titles with and without a document go to separate queries, so the same title cannot be
    // counted both by its own value and through its document.
    const std::string semDoc = t + ".cd" + d + " is null";
    const std::string comDoc = t + ".cd" + d + " is not null";
    const std::string doc =
        " join " + d + " on " + d + ".cdempresa=" + t + ".cdempresa and " + d + ".cd" + d + "=" + t + ".cd" + d;
    const std::string itens =
        " join " + it + " on " + it + ".cdempresa=" + d + ".cdempresa and " + it + ".cd" + d + "=" + d + ".cd" + d;
    const std::string rateioTitulo =
        " join rateio on rateio.cdempresa=" + t + ".cdempresa and rateio.cd" + t + "=" + t + ".cd" + t;
    const std::string rateioItem =
        " join rateio on rateio.cdempresa=" + it + ".cdempresa and rateio.cdit" + d + "=" + it + ".cdit" + d;
    // Only apportionment lines without an item belong to the document as a whole; lines that name
    // an item are read through rateioItem instead.
    const std::string rateioDoc = " join rateio on rateio.cdempresa=" + d + ".cdempresa and rateio.cd" + d + "=" + d +
                                  ".cd" + d + " and rateio.cdit" + d + " is null";
    const std::string financeiro = it + ".bogerafinanceiro='S'";
    const char* titulos = receber ? "Contas a Receber" : "Contas a Pagar";
    const char* itensRotulo = receber ? "Item da nota fiscal" : "Item da compra";
    const std::string porTitulo = t + ".cdempresa, " + t + ".cd" + t;
    const std::string docTitulo = t + ".cdempresa, " + d + ".cd" + d + ", " + t + ".cd" + t;
    Consulta rateados{titulos, numeroTitulo, Valor::Linha, "", "rateio.vlrateio", rateioTitulo + conta("rateio"),
                      semDoc + " and " + rateado(t), porTitulo + ", rateio.cdrateio"};
    Consulta proprios{titulos, numeroTitulo, Valor::Titulo, "", "", conta(t), semDoc + " and " + naoRateado(t),
                      porTitulo};
    // Joining the document and its items gives one row per title and item: a document with two
    // titles and three qualifying items yields six rows, which is why each row takes only a share
    // of the title. Items not flagged in bogerafinanceiro are left out.
    Consulta deItens{itensRotulo, numeroDoc, Valor::Partilha, d + ".vlliquido", it + ".vlcontabil",
                     doc + itens + conta(it),
                     comDoc + " and " + financeiro + " and " + naoRateado(d) + " and " + naoRateado(it),
                     docTitulo + ", " + it + ".cdplconta, " + it + ".cdcntcusto, " + it + ".cdit" + d};
    // A document apportioned as a whole is read here alone, because both item queries require
    // naoRateado on the document. Its base is vltotal, where the item queries use vlliquido.
    Consulta deDoc{itensRotulo, numeroDoc, Valor::Partilha, d + ".vltotal", "rateio.vlrateio",
                   doc + rateioDoc + conta("rateio"), comDoc + " and " + rateado(d),
                   docTitulo + ", rateio.cdplconta, rateio.cdcntcusto, rateio.cdrateio"};
    // Complements deItens: within one document the apportioned items come through here and the
    // others through deItens, so a title may appear in both queries but an item in just one.
    Consulta deItensRateados{itensRotulo, numeroDoc, Valor::Partilha, d + ".vlliquido", "rateio.vlrateio",
                             doc + itens + rateioItem + conta("rateio"),
                             comDoc + " and " + financeiro + " and " + rateado(it) + " and " + naoRateado(d),
                             docTitulo + ", rateio.cdplconta, rateio.cdcntcusto, rateio.cdrateio"};
    // The rows reach the dataset in the order of these lists, which differs between receivables
    // and payables.
    if (receber) return {proprios, rateados, deItens, deItensRateados, deDoc};
    return {rateados, proprios, deItens, deDoc, deItensRateados};
  }

  void definir() {
    // The form's dataset may still carry fields and a sort from earlier use, so both are cleared
    // before the new layout is defined.
    m_.close();
    m_.setSort({});
    // escrever appends by position, so a field added, removed or moved here needs the same change
    // there. The payable-style names also hold the receivables' data.
    m_.defineFields({FieldDef::of("dtemissao", FieldType::Date), FieldDef::of("dtentrada", FieldType::Date),
                     FieldDef::of("dtprorrogacao", FieldType::Date), FieldDef::numeric("vlautpagto", 4),
                     FieldDef::of("dsobservacao", FieldType::TextBlob), FieldDef::text("nuautpagto", 100),
                     FieldDef::text("nmfornecedor", 100), FieldDef::text("nmplconta", 100),
                     FieldDef::text("nmcntcusto", 100), FieldDef::text("nmorigem", 100),
                     FieldDef::text("dshistorico", 255), FieldDef::text("nmusuario", 100),
                     FieldDef::text("nmempresa", 100), FieldDef::text("nmstatus", 100)});
    m_.open();
  }

  // Runs one query and appends its rows. Receivables and payables share this code by switching the
  // table names and aliasing the columns alike, so that escrever can read either kind.
  void ler(const Consulta& c, bool receber) {
    const std::string t = receber ? "duplicata" : "autpagto";
    const std::string p = receber ? "cliente" : "fornecedor";
    const std::string st = receber ? "stduplicata" : "stautpagto";
    std::string sql = "select " + t + ".cd" + t + " cdtitulo, " + t + ".dtemissao, " + t + ".dtentrada, " + t +
                      ".dtprorrogacao, " + c.numero + " nuautpagto, " + p + ".nm" + p +
                      " nmfornecedor, plconta.nmplconta, cntcusto.nmcntcusto, " + st + ".nm" + st + " nmstatus, " +
                      t + ".dsobservacao, " + t + ".dshistorico, usuario.nmusuario, empresa.nmempresa, " + t +
                      ".vl" + t + " valor, " +
                      (c.base.empty() ? std::string("cast(null as numeric(18,4))") : c.base) + " base, " +
                      (c.parte.empty() ? std::string("cast(null as numeric(18,4))") : c.parte) + " parte, " +
                      (receber ? "duplicata.vljurosantecipacao" : "cast(null as numeric(18,4))") +
                      " vljurosantecipacao from " + t + " join " + p + " on " + p + ".cdempresa=" + t +
                      ".cdempresa and " + p + ".cd" + p + "=" + t + ".cd" + p + " join empresa on empresa.cdempresa=" +
                      t + ".cdempresa" + c.juncoes + " left join " + st + " on " + st + ".cd" + st + "=" + t + ".cd" +
                      st + " left join usuario on usuario.cdusuario=" + t + ".cdusuarioi where " + c.condicao;
    // The filter is filled first, its text is joined to the SQL, and its values are applied once
    // the SQL is set and before the query opens. The conditions on plconta and cntcusto rely on
    // the joins in c.juncoes.
    Filtro f;
    f.periodo(t + ".dtemissao", emissaoi_, emissaof_);
    f.periodo(t + ".dtentrada", entradai_, entradaf_);
    f.lista(t + ".cdempresa", empresas_);
    f.lista(p + ".cd" + p, receber ? clientes_ : fornecedores_);
    f.lista("cntcusto.cdcntcusto", centros_);
    f.lista("plconta.cdplconta", planos_);
    db::Query q(session().confire());
    q.setSql(sql + f.texto() + " order by " + c.ordem);
    f.aplicar(q);
    q.open();
    const std::string rotulo = std::string("Lendo registros de baixa de ") + c.rotulo;
    auto progresso = session().interaction().startProgress(rotulo, 1);
    progresso->setMax(0, q.recordCount());
    const std::string origem = receber ? "RECEBIMENTO" : "PAGAMENTO";
    for (q.first(); !q.eof(); q.next()) {
      progresso->step(0, rotulo);
      const std::int64_t titulo = q.field("cdtitulo").asInt64();
      // A title's advance interest is one line of the run, also when its document's
      // items are read by two queries (some apportioned, some not).
      if (receber && !comJuros_.count(titulo)) {
        const Currency juros = moeda(q, "vljurosantecipacao");
        if (juros > Currency()) {
          // The interest row has the origin PAGAMENTO although it comes from a receivable, and no
          // cost centre. The title is recorded only after the row is written, and titles with zero
          // or null-like interest are never recorded.
          escrever(q, "PAGAMENTO", jurosAntecipacao_, "", juros);
          comJuros_.insert(titulo);
        }
      }
      // Titulo keeps this value whole. With Linha, a title of 1,000 apportioned as 600 and 400
      // gives two rows with those values.
      Currency v = moeda(q, "valor");
      if (c.valor == Valor::Linha) v = moeda(q, "parte");
      // For a title of 500 on a document with base 1,000 and an item of 300, the call receives
      // 500, 1,000 and 300, with four decimals to match the scale of vlautpagto.
      if (c.valor == Valor::Partilha)
        v = accounting::partilhar(v, moeda(q, "base"), moeda(q, "parte"), accounting::Casas::Quatro);
      escrever(q, origem, texto(q, "nmplconta"), texto(q, "nmcntcusto"), v);
    }
  }

  void escrever(db::Query& q, const std::string& origem, const std::string& conta, const std::string& centro,
                Currency valor) {
    // An empty date is stored as a null value rather than as a date.
    auto dia = [&](const char* c) {
      const Date d = data(q, c);
      return d.isEmpty() ? core::Value() : core::Value(d);
    };
    // The values follow the field order of definir exactly. The history is cut to 255 bytes, the
    // size of its field; the observation goes to a text blob and is not cut.
    m_.appendValues({dia("dtemissao"), dia("dtentrada"), dia("dtprorrogacao"), core::Value(valor),
                     core::Value(umaLinha(q.field("dsobservacao").asString())), core::Value(texto(q, "nuautpagto")),
                     core::Value(texto(q, "nmfornecedor")), core::Value(conta), core::Value(centro),
                     core::Value(origem), core::Value(umaLinha(q.field("dshistorico").asString()).substr(0, 255)),
                     core::Value(texto(q, "nmusuario")), core::Value(texto(q, "nmempresa")),
                     core::Value(texto(q, "nmstatus"))});
  }

  db::Dataset& m_;
  int natureza_ = 2;
  Date emissaoi_, emissaof_, entradai_, entradaf_;
  std::vector<std::int64_t> empresas_, clientes_, fornecedores_, centros_, planos_;
  std::string jurosAntecipacao_;
  // Shared by all receivable queries of the run, so it must not be reset between them. It holds
  // only receivable keys, as payables never reach the check.
  std::set<std::int64_t> comJuros_;  // receivables whose advance interest is written
};

}  // namespace
}  // namespace dfc223

void TReport223::Imprimir(TfrmPrint& form) { dfc223::Relatorio(form).executar(); }

}  // namespace orvane::reports
