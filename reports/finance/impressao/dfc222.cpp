/*
 * Gathers the cash that came in and went out, from bank moves and from settlements of titles, into
 * one table of rows by account and cost centre, and exports it as CSV. The request is first turned
 * into an Escolha; Relatorio then loads the component accounts, defines the table and runs each
 * side asked for. Each query yields Fonte rows, which become Linha amounts either one by one
 * (porLinha) or spread over all the rows of a settlement (porBaixa, distribuir), and escrever
 * appends them. The run ends in core::Abort, so nothing is attached to the print form. The end of
 * the code links report numbers to their print methods.
 */
#include "reports/finance/impressao/dfc222.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "session/rotina/partilha.h"
#include "core/arredondamento.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "session/exportacao/excel.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "reports/finance/impressao/adntcliente_ficha_saldo.h"
#include "reports/finance/impressao/adntcliente_saldo.h"
#include "reports/finance/impressao/adntcliente_saldo_diario.h"
#include "reports/finance/impressao/cntcusto_consumo_semestral.h"
#include "reports/finance/impressao/encontro_contas.h"
#include "reports/finance/impressao/extrato_conta.h"
#include "reports/finance/impressao/sintetico_autpagto_cntcusto.h"
#include "reports/finance/impressao/dfc223.h"
#include "reports/finance/impressao/filtro_dfc.h"
#include "reports/finance/impressao/fluxo_caixa.h"
#include "reports/print/classe/print.h"

namespace orvane::reports {

namespace dfc222 {
namespace {

namespace db = platform::db;
using core::Currency;
using core::Date;
using db::FieldDef;
using db::FieldType;
using persistence::session;
using namespace financeiro;

// The components a settlement carries beside its value, in the order their
// shares are placed; with the settings columns of the receivable and the
// payable side (none: the side has no line of it).
enum Componente { Taxa, JurosAntecipacao, Tarifa, Negativo, Positivo, Multa, Juros, Devolucao, Abatimento, Desconto, N };
// `coluna` names the amount in baixa. The two account fields are suffixes that lerContas puts
// after "cdplconta" to find the settings column.
struct DefComponente {
  const char* coluna;
  const char* contaReceber;
  const char* contaPagar;
  // The origin of a share on each side ("": the row's own).
  const char* origemReceber;
  // A null origin, unlike an empty one, makes distribuir skip the component on that side.
  const char* origemPagar;
};
// Entries must stand in the order of Componente: the enum's values index this table, the accounts
// in Relatorio and Fonte::componente alike.
const std::array<DefComponente, N> kComponentes = {{
    {"vltaxa", nullptr, "autpagtotaxa", nullptr, ""},
    {"vljurosantecipacao", "jurosantecipacao", nullptr, "pagamento", nullptr},
    {"vltarifa", "duplicatatarifa", "autpagtotarifa", "pagamento", "recebimento"},
    {"vlcambialnegativo", "duplicatanegativo", "autpagtonegativo", "despesa", "recebimento"},
    {"vlcambialpositivo", "duplicatapositivo", "autpagtopositivo", "", ""},
    {"vlmulta", "duplicatamulta", "autpagtomulta", "", ""},
    {"vljuro", "duplicatajuros", "autpagtojuros", "", ""},
    {"vldevolucao", "duplicatadevolucao", "autpagtodevolucao", "pagamento", "recebimento"},
    {"vlabatimento", "duplicataabatimento", "autpagtoabatimento", "pagamento", "recebimento"},
    {"vldesconto", "duplicatadesconto", "autpagtodesconto", "pagamento", "recebimento"},
}};

// A settlement whose whole value goes on one row writes its components in
// this order, the first `kPrimeiroDaLinha` with the other side's origin.
struct OrdemLinha {
  // Nine of the ten components: each side leaves out the one it has no account for,
  // JurosAntecipacao for payables and Taxa for receivables.
  std::array<Componente, 9> ordem;
  const char* origemOposta;
};
const OrdemLinha kLinhaPagar = {{Abatimento, Desconto, Devolucao, Negativo, Tarifa, Juros, Multa, Positivo, Taxa},
                                "recebimento"};
const OrdemLinha kLinhaReceber = {
    {Abatimento, Desconto, Devolucao, Negativo, JurosAntecipacao, Juros, Multa, Positivo, Tarifa}, "pagamento"};
// Counts positions in `ordem`, so reordering a list changes origins too. For a payable, Abatimento
// to Tarifa are written as "recebimento", while Juros, Multa, Positivo and Taxa keep "pagamento".
// The origins in kComponentes are read by distribuir alone.
constexpr std::size_t kPrimeiroDaLinha = 5;

// A row of a source query.
struct Fonte {
  // `tabela` is the table the row's account comes from; porLinha tests it to tell bank moves from
  // settlements. `origem` is "recebimento" or "pagamento", and pagar() relies on that exact text.
  std::string tabela, origem;
  std::int64_t cdbaixa = 0;
  Currency vlbaixa;
  Date dtbaixa, dtprorrogacao;
  std::string nuautpagto, nmfornecedor, nmplconta, nmcntcusto;
  bool partilhado = false;
  // Whether the row's own account and cost centre are among the chosen ones.
  bool escolhido = true;
  // The amount apportioned and this row's part of it, filled for spread settlements only. The
  // ratio of the two gives the row's share.
  Currency base, parte;
  std::array<Currency, N> componente{};
  std::string nmtpbaixa, nmconta, dsobservacao, dshistorico, nmusuario, nmempresa;
  bool pagar() const { return origem == "pagamento"; }
};

// One amount to write. It points into the vector of sources, which must stay alive and unchanged
// until the line is written.
struct Linha {
  const Fonte* fonte;
  std::string nmplconta, nmorigem;
  Currency vlliquido;
};

// The request's choices.
struct Escolha {
  // 0 runs the payable side only, 1 the receivable side only, and any other value both.
  int natureza = 2;
  Date vencimentoi, vencimentof, baixai, baixaf;
  std::vector<std::int64_t> contas, empresas, clientes, fornecedores, centros, planos;
};

// Copies the request out of the form once, so the rest works on parsed codes and dates. An empty
// list means no restriction. Cost centres and accounts also pass through comSubniveis, and it is
// that result the filters compare with.
Escolha escolha(const TfrmPrint& form) {
  const persistence::TReportDados& d = form.fdados;
  Escolha e;
  e.natureza = d.cdnatureza;
  e.vencimentoi = d.dtvencimentoi;
  e.vencimentof = d.dtvencimentof;
  e.baixai = d.dtbaixai;
  e.baixaf = d.dtbaixaf;
  e.contas = codigos(d.cdconta, "contas");
  e.empresas = financeiro::empresas(d.cdempresa);
  e.clientes = codigos(d.cdcliente, "clientes");
  e.fornecedores = codigos(d.cdfornecedor, "fornecedores");
  e.centros = comSubniveis("cntcusto", codigos(d.cdcntcusto, "centros de custo"));
  e.planos = comSubniveis("plconta", codigos(d.cdplconta, "contas do plano"));
  return e;
}

class Relatorio {
 public:
  // Keeps a reference to the form's table, so the form must outlive the report.
  Relatorio(TfrmPrint& form, Escolha e) : m_(form.fmtbl.m), e_(std::move(e)) {}

  // The account names must be loaded and the fields defined before a side writes its first row. A
  // customer filter drops the payable side and a supplier filter the receivable one; with both,
  // the export has no rows.
  void executar() {
    lerContas();
    definir();
    if (e_.natureza != 1 && e_.clientes.empty()) lado(false);
    if (e_.natureza != 0 && e_.fornecedores.empty()) lado(true);
    import::TExportacaoExcel::ExportarTocsv(m_, 0);
    // Thrown after a successful export as well: the file is the result, and control must not go
    // back to a caller that would go on to print.
    throw core::Abort();
  }

 private:
  // The accounts the session company's settings name for each component.
  void lerContas() {
    // One set of accounts serves the whole run, also for settlements of the other companies the
    // request may choose.
    db::Query q(session().confire());
    q.setSql("select * from empresacontabil where cdempresa=:e");
    q.setParam("e", session().cdempresa());
    q.open();
    // Gives an empty name when the side has no such component, the company has no settings row or
    // the account isn't set. An amount with an empty account name is still written.
    auto nome = [&](const char* sufixo) {
      if (!sufixo || q.isEmpty()) return std::string();
      const db::Field f = q.field(std::string("cdplconta") + sufixo);
      return f.isNull() ? std::string() : nomeConta(f.asInt64());
    };
    for (std::size_t i = 0; i < N; ++i) {
      receber_[i] = nome(kComponentes[i].contaReceber);
      pagar_[i] = nome(kComponentes[i].contaPagar);
    }
  }

  void definir() {
    // The table may still be open and sorted from earlier use, so it is closed and its sort
    // cleared before the new fields are set. escrever supplies the values in this same order.
    m_.close();
    m_.setSort({});
    m_.defineFields({FieldDef::of("dtbaixa", FieldType::Date), FieldDef::of("dtprorrogacao", FieldType::Date),
                     FieldDef::text("nuautpagto", 100), FieldDef::text("nmfornecedor", 100),
                     FieldDef::text("nmplconta", 100), FieldDef::text("nmcntcusto", 100),
                     FieldDef::text("nmstautpagto", 100), FieldDef::text("nmconta", 100),
                     FieldDef::text("nmusuario", 100), FieldDef::text("nmempresa", 100),
                     FieldDef::text("nmorigem", 100), FieldDef::text("dshistorico", 255),
                     FieldDef::numeric("vlliquido", 4), FieldDef::of("dsobservacao", FieldType::TextBlob)});
    m_.open();
  }

  // Appends one amount with the details of its source row. An empty date is stored as null.
  // nmstautpagto receives the settlement type, which stays empty for bank moves. The history is
  // cut to 255, the size of its field, after umaLinha has handled it.
  void escrever(const Linha& l) {
    const Fonte& f = *l.fonte;
    auto data = [](const Date& d) { return d.isEmpty() ? core::Value() : core::Value(d); };
    m_.appendValues({data(f.dtbaixa), data(f.dtprorrogacao), core::Value(f.nuautpagto), core::Value(f.nmfornecedor),
                     core::Value(l.nmplconta), core::Value(f.nmcntcusto), core::Value(f.nmtpbaixa),
                     core::Value(f.nmconta), core::Value(f.nmusuario), core::Value(f.nmempresa),
                     core::Value(l.nmorigem), core::Value(umaLinha(f.dshistorico).substr(0, 255)),
                     core::Value(l.vlliquido), core::Value(umaLinha(f.dsobservacao))});
  }

  // One side: the bank moves (without a due-date range), the settlements of
  // titles on their own account, of apportioned titles, of the documents'
  // items, of apportioned items and of apportioned documents.
  void lado(bool receber) {
    // A bank move has no due date of its own (its query returns the issue date under that name),
    // so a request by due date leaves the moves out.
    if (e_.vencimentoi.isEmpty()) {
      porLinha(movimentos(receber, false));
      porLinha(movimentos(receber, true));
    }
    // The SQL below is built from these names: for receivables duplicata, saida and itsaida,
    // joined on saida.cdsaida=duplicata.cdsaida; for payables autpagto, entrada and itentrada.
    const std::string t = receber ? "duplicata" : "autpagto";
    const std::string d = receber ? "saida" : "entrada";
    const std::string it = "it" + d;
    const std::string doc = " join " + d + " on " + d + ".cdempresa=" + t + ".cdempresa and " + d + ".cd" + d + "=" +
                            t + ".cd" + d;
    const std::string itens =
        " join " + it + " on " + it + ".cdempresa=" + d + ".cdempresa and " + it + ".cd" + d + "=" + d + ".cd" + d;
    // Titles without a document use their own account or apportionment; those with one use its
    // items or its apportionment. The five conditions exclude each other, so no item or
    // apportionment line is read under two of them.
    const std::string semDoc = t + ".cd" + d + " is null";
    // Not apportioned: a null flag counts as 'N'.
    auto nao = [](const std::string& x) { return "coalesce(" + x + ".borateio,'N')<>'S'"; };
    // The receivable's number is cast to text because it shares the nuautpagto column, which is
    // read as text.
    const std::string numeroDoc = receber ? "cast(saida.nusaida as varchar(20))" : "entrada.nuentrada";
    const std::string numeroTitulo = t + ".nu" + t;
    const std::string valorTitulo = t + ".vl" + t;
    const std::string nomeDoc = receber ? "saida" : "entrada";

    // The empty base marks a settlement that isn't spread: one row takes its whole value, so
    // porLinha is enough.
    porLinha(baixas(receber, t, numeroTitulo, "", "", conta(t), semDoc + " and " + nao(t),
                    "baixa.cdbaixa"));
    // Spread by rateio.vlrateio over the title's value. The sort must keep the rows of one
    // settlement next to each other, since porBaixa groups only neighbours; the same holds for the
    // three calls below.
    porBaixa(baixas(receber, t, numeroTitulo, valorTitulo, "rateio.vlrateio",
                    " join rateio on rateio.cdempresa=" + t + ".cdempresa and rateio.cd" + t + "=" + t + ".cd" + t +
                        conta("rateio"),
                    semDoc + " and " + t + ".borateio='S'", t + ".cd" + t + ", baixa.cdbaixa, rateio.cdrateio"));
    // Each item takes its vlcontabil over the document's vlliquido, and only items flagged
    // bogerafinanceiro take part.
    porBaixa(baixas(receber, it, numeroDoc, d + ".vlliquido", it + ".vlcontabil", doc + itens + conta(it),
                    it + ".bogerafinanceiro='S' and " + nao(d) + " and " + nao(it),
                    "baixa.cdempresa, " + d + ".cd" + d + ", baixa.cdbaixa, " + it + ".cdplconta, " + it +
                        ".cdcntcusto, " + it + ".cdit" + d));
    // Here the item's own apportionment lines replace the item, still measured against the
    // document's vlliquido.
    porBaixa(baixas(receber, it, numeroDoc, d + ".vlliquido", "rateio.vlrateio",
                    doc + itens + " join rateio on rateio.cdempresa=" + it + ".cdempresa and rateio.cdit" + d + "=" +
                        it + ".cdit" + d + conta("rateio"),
                    it + ".bogerafinanceiro='S' and " + it + ".borateio='S' and " + nao(d),
                    "baixa.cdempresa, baixa.cdbaixa, " + d + ".cd" + d +
                        ", rateio.cdplconta, rateio.cdcntcusto, rateio.cdrateio"));
    // Only lines tied to no item count, as the item lines belong to the query above. The base is
    // the document's vltotal, not its vlliquido.
    porBaixa(baixas(receber, nomeDoc, numeroDoc, d + ".vltotal", "rateio.vlrateio",
                    doc + " join rateio on rateio.cdempresa=" + d + ".cdempresa and rateio.cd" + d + "=" + d + ".cd" +
                        d + " and rateio.cdit" + d + " is null" + conta("rateio"),
                    d + ".borateio='S'",
                    "baixa.cdempresa, baixa.cdbaixa, " + d + ".cd" + d +
                        ", rateio.cdplconta, rateio.cdcntcusto, rateio.cdrateio"));
  }

  // The account and cost centre of the row `x` (a title, an item or an
  // apportionment line).
  static std::string conta(const std::string& x) {
    // Left joins keep a row that has no account or cost centre, with null names. The aliases
    // plconta and cntcusto are fixed and the selects rely on them, so a query must include this
    // text exactly once.
    return " left join plconta on plconta.cdempresa=" + x + ".cdempresa and plconta.cdplconta=" + x +
           ".cdplconta left join cntcusto on cntcusto.cdempresa=" + x + ".cdempresa and cntcusto.cdcntcusto=" + x +
           ".cdcntcusto";
  }

  // Serves as table name and as part of column names: "cliente" leads to cliente.cdcliente,
  // cliente.nmcliente and baixa.cdadntcliente.
  std::string pessoa(bool receber) const { return receber ? "cliente" : "fornecedor"; }

  // The query of the settlements of one kind of row, with the request's filters.
  std::vector<Fonte> baixas(bool receber, const std::string& tabela, const std::string& numero,
                            const std::string& base, const std::string& parte, const std::string& juncoes,
                            const std::string& condicao, const std::string& ordem) {
    const std::string t = receber ? "duplicata" : "autpagto";
    const std::string p = pessoa(receber);
    // Passing a base is what makes the settlement a spread one; `parte` is then needed as well.
    const bool partilhado = !base.empty();
    // Receivable columns take the payable names (nuautpagto, nmfornecedor), so comum can read
    // either side. The inner joins drop a settlement without a bank move, the account must be
    // flagged bofluxocaixa, and settlements linked to an advance are left out.
    std::string sql = "select baixa.cdbaixa, baixa.vlbaixa, baixa.dtbaixa, " + t + ".dtprorrogacao, " + numero +
                      " nuautpagto, " + p + ".nm" + p + " nmfornecedor, plconta.nmplconta, cntcusto.nmcntcusto, " +
                      "plconta.cdplconta cdplcontalinha, cntcusto.cdcntcusto cdcntcustolinha, " +
                      (partilhado ? base + " base, " + parte + " parte, " : std::string());
    for (const DefComponente& c : kComponentes) sql += std::string("baixa.") + c.coluna + ", ";
    sql += "tpbaixa.nmtpbaixa, conta.nmconta, " + t + ".dsobservacao, " + t +
           ".dshistorico, usuario.nmusuario, empresa.nmempresa from baixa join " + t + " on " + t +
           ".cdempresa=baixa.cdempresa and " + t + ".cd" + t + "=baixa.cd" + t +
           " join movbancario on movbancario.cdempresa=baixa.cdempresa and "
           "movbancario.cdmovbancario=baixa.cdmovbancario join conta on conta.cdempresa=movbancario.cdempresa and "
           "conta.cdconta=movbancario.cdconta left join " + p + " on " + p + ".cdempresa=" + t + ".cdempresa and " +
           p + ".cd" + p + "=" + t + ".cd" + p +
           " left join tpbaixa on tpbaixa.cdtpbaixa=baixa.cdtpbaixa left join usuario on "
           "usuario.cdusuario=baixa.cdusuarioi left join empresa on empresa.cdempresa=baixa.cdempresa" +
           juncoes + " where conta.bofluxocaixa='S' and baixa.cdadnt" + p + " is null and " + condicao;
    // The filter's text goes right after the fixed WHERE, and its values are bound by aplicar once
    // the SQL is set.
    Filtro f;
    f.periodo(t + ".dtprorrogacao", e_.vencimentoi, e_.vencimentof);
    f.periodo("baixa.dtbaixa", e_.baixai, e_.baixaf);
    f.lista(t + ".cdempresa", e_.empresas);
    f.lista(p + ".cd" + p, receber ? e_.clientes : e_.fornecedores);
    f.lista("conta.cdconta", e_.contas);
    // A settlement spread over several rows is read whole: each row's share
    // and the cents closed on the last one come from all of its rows, and only
    // the rows of the chosen accounts and cost centres are written.
    if (!partilhado) {
      f.lista("cntcusto.cdcntcusto", e_.centros);
      f.lista("plconta.cdplconta", e_.planos);
    }
    db::Query q(session().confire());
    q.setSql(sql + f.texto() + " order by " + ordem);
    f.aplicar(q);
    q.open();
    std::vector<Fonte> r;
    for (q.first(); !q.eof(); q.next()) {
      Fonte x = comum(q, tabela, receber);
      x.cdbaixa = q.field("cdbaixa").asInt64();
      x.vlbaixa = moeda(q, "vlbaixa");
      x.nmtpbaixa = texto(q, "nmtpbaixa");
      x.partilhado = partilhado;
      if (partilhado) {
        x.base = moeda(q, "base");
        x.parte = moeda(q, "parte");
        // Does in memory what the two list filters do in SQL for the other rows, so that unchosen
        // rows still count in the shares.
        x.escolhido = escolhida(e_.planos, q, "cdplcontalinha") && escolhida(e_.centros, q, "cdcntcustolinha");
      }
      for (std::size_t i = 0; i < N; ++i) x.componente[i] = moeda(q, kComponentes[i].coluna);
      r.push_back(std::move(x));
    }
    return r;
  }

  // Whether the row's code in `coluna` is among `codigos` (an empty list chooses every row).
  static bool escolhida(const std::vector<std::int64_t>& codigos, db::Query& q, const char* coluna) {
    // A null code fails a non-empty list, just as the SQL filter would drop it.
    if (codigos.empty()) return true;
    const db::Field f = q.field(coluna);
    return !f.isNull() && std::find(codigos.begin(), codigos.end(), f.asInt64()) != codigos.end();
  }

  // Reads the columns that the settlement and bank-move queries have in common, so both must
  // select them under these names. The amounts are left for the caller to set.
  static Fonte comum(db::Query& q, const std::string& tabela, bool receber) {
    Fonte x;
    x.tabela = tabela;
    x.origem = receber ? "recebimento" : "pagamento";
    x.dtbaixa = data(q, "dtbaixa");
    x.dtprorrogacao = data(q, "dtprorrogacao");
    x.nuautpagto = texto(q, "nuautpagto");
    x.nmfornecedor = texto(q, "nmfornecedor");
    x.nmplconta = texto(q, "nmplconta");
    x.nmcntcusto = texto(q, "nmcntcusto");
    x.nmconta = texto(q, "nmconta");
    x.dsobservacao = q.field("dsobservacao").asString();
    x.dshistorico = q.field("dshistorico").asString();
    x.nmusuario = texto(q, "nmusuario");
    x.nmempresa = texto(q, "nmempresa");
    return x;
  }

  // The moves of the side's nature that no settlement references (with their
  // partner when they have one), or that one references and that have a partner.
  std::vector<Fonte> movimentos(bool receber, bool comBaixa) {
    // `comBaixa` turns two things at once: the EXISTS test on baixa and the partner's join, which
    // becomes an inner one so that a partner is required. The two calls in lado therefore never
    // return the same move.
    const std::string p = pessoa(receber);
    std::string sql =
        "select movbancario.cdmovbancario, movbancario.vllancamento, movbancario.dtemissao dtbaixa, "
        "movbancario.dtemissao dtprorrogacao, cast(movbancario.cdmovbancario as varchar(20)) nuautpagto, " +
        p + ".nm" + p + " nmfornecedor, plconta.nmplconta, cntcusto.nmcntcusto, conta.nmconta, "
        "movbancario.dsobservacao, movbancario.dshistorico, usuario.nmusuario, empresa.nmempresa "
        "from movbancario join conta on conta.cdempresa=movbancario.cdempresa and "
        "conta.cdconta=movbancario.cdconta " + (comBaixa ? "join " : "left join ") + p + " on " + p +
        ".cdempresa=movbancario.cdempresa and " + p + ".cd" + p + "=movbancario.cd" + p + conta("movbancario") +
        " left join usuario on usuario.cdusuario=movbancario.cdusuarioi left join empresa on "
        "empresa.cdempresa=movbancario.cdempresa where conta.bofluxocaixa='S' and movbancario.cdnatureza='" +
        (receber ? "C" : "D") + "' and " + (comBaixa ? "" : "not ") +
        "exists (select 1 from baixa where baixa.cdempresa=movbancario.cdempresa and "
        "baixa.cdmovbancario=movbancario.cdmovbancario)";
    Filtro f;
    // The settlement range is applied to the move's issue date, the only date it has here.
    f.periodo("movbancario.dtemissao", e_.baixai, e_.baixaf);
    f.lista("movbancario.cdempresa", e_.empresas);
    f.lista("cntcusto.cdcntcusto", e_.centros);
    f.lista(p + ".cd" + p, receber ? e_.clientes : e_.fornecedores);
    f.lista("plconta.cdplconta", e_.planos);
    f.lista("conta.cdconta", e_.contas);
    db::Query q(session().confire());
    q.setSql(sql + f.texto() + " order by movbancario.cdempresa, movbancario.cdmovbancario");
    f.aplicar(q);
    q.open();
    std::vector<Fonte> r;
    for (q.first(); !q.eof(); q.next()) {
      Fonte x = comum(q, "movbancario", receber);
      // cdbaixa and the components stay at zero; porLinha skips the components of these rows.
      x.vlbaixa = moeda(q, "vllancamento");
      r.push_back(std::move(x));
    }
    return r;
  }

  // Adds an amount only when it is above zero, so zero and negative ones leave no line. An empty
  // `origem` means the source row's own.
  void linha(std::vector<Linha>& ls, const Fonte& f, const std::string& conta, const std::string& origem,
             Currency v) {
    if (v > Currency()) ls.push_back({&f, conta, origem.empty() ? f.origem : origem, v});
  }

  // Each row on its own: its value, then its components.
  void porLinha(const std::vector<Fonte>& fontes) {
    auto progresso = session().interaction().startProgress("Lendo registros de baixa", 1);
    progresso->setMax(0, static_cast<double>(fontes.size()));
    for (const Fonte& f : fontes) {
      progresso->step(0, "Lendo registros de baixa");
      std::vector<Linha> ls;
      // The settlement's value goes to the row's own account; the components below go to the
      // accounts of the company's settings.
      linha(ls, f, f.nmplconta, "", core::arredondarPar(f.vlbaixa));
      if (f.tabela != "movbancario") {
        const OrdemLinha& o = f.pagar() ? kLinhaPagar : kLinhaReceber;
        for (std::size_t i = 0; i < o.ordem.size(); ++i) {
          const Componente c = o.ordem[i];
          linha(ls, f, f.pagar() ? pagar_[c] : receber_[c], i < kPrimeiroDaLinha ? o.origemOposta : "",
                core::arredondarPar(f.componente[c]));
        }
      }
      for (const Linha& l : ls) escrever(l);
    }
  }

  // The rows of one settlement together: each amount spread over them by
  // their shares, what the cents leave over on the last line written.
  void porBaixa(const std::vector<Fonte>& fontes) {
    // Cuts the rows into runs of equal cdbaixa and hands each one over as the range [i, j): codes
    // 7, 7, 9 give [0, 2) and [2, 3).
    if (fontes.empty()) return;
    auto progresso = session().interaction().startProgress("Lendo registros de baixa", 1);
    progresso->setMax(0, static_cast<double>(fontes.size()));
    std::size_t i = 0;
    while (i < fontes.size()) {
      std::size_t j = i;
      while (j < fontes.size() && fontes[j].cdbaixa == fontes[i].cdbaixa) {
        progresso->step(0, "Lendo registros de baixa");
        ++j;
      }
      distribuir(fontes, i, j);
      i = j;
    }
  }

  // Works on one settlement, the rows [ini, fim). `espalhar` is run once for the settlement's
  // value and then once for each component, each time with its own rounding remainder.
  void distribuir(const std::vector<Fonte>& g, std::size_t ini, std::size_t fim) {
    const Fonte& primeiro = g[ini];
    auto espalhar = [&](auto valor, auto conta, auto origem) {
      std::vector<Linha> ls;
      for (std::size_t k = ini; k < fim; ++k) {
        const Fonte& f = g[k];
        const char* o = origem(f);
        if (!o) continue;
        // Three rows of 100 over a base of 300 each take a third of the value. Shares that are not
        // above zero get no line, so the remainder falls on a line that exists.
        linha(ls, f, conta(f), o, accounting::partilhar(valor(f), f.base, f.parte));
      }
      std::vector<Currency*> partes;
      // The pointers are taken once `ls` is complete, since adding a line could move the earlier
      // ones.
      for (Linha& l : ls) partes.push_back(&l.vlliquido);
      // Each row of the group repeats the settlement's full amount, so the first one gives the
      // total to reach. This comes before the unchosen rows are passed over; otherwise the chosen
      // ones would absorb their shares.
      accounting::fecharResto(partes, valor(primeiro));
      for (const Linha& l : ls)
        if (l.fonte->escolhido) escrever(l);
    };
    espalhar([](const Fonte& f) { return f.vlbaixa; }, [](const Fonte& f) { return f.nmplconta; },
             [](const Fonte&) { return ""; });
    // The order of kComponentes is the order of the lines in the export.
    for (std::size_t c = 0; c < N; ++c) {
      const DefComponente& d = kComponentes[c];
      espalhar([c](const Fonte& f) { return f.componente[c]; },
               [&](const Fonte& f) { return f.pagar() ? pagar_[c] : receber_[c]; },
               [&d](const Fonte& f) { return f.pagar() ? d.origemPagar : d.origemReceber; });
    }
  }

  // The print form's table, borrowed and not owned.
  db::Dataset& m_;
  Escolha e_;
  // Account names by Componente, set by lerContas and read-only afterwards.
  std::array<std::string, N> receber_, pagar_;
};

}  // namespace
}  // namespace dfc222

// Does not return normally, as executar ends by throwing core::Abort.
void TReport222::Imprimir(TfrmPrint& form) { dfc222::Relatorio(form, dfc222::escolha(form)).executar(); }

// Links each report number to the function that prints it. The calls without a number register
// further reports through their own functions.
void registrarRelatoriosFinanceiros() {
  TRelatoriosCodificados::registrar(222, &TReport222::Imprimir);
  TRelatoriosCodificados::registrar(223, &TReport223::Imprimir);
  registrarRelatoriosFluxoCaixa();
  TRelatoriosCodificados::registrar(304, &TReportAdntclienteFichaSaldo::Imprimir);
  TRelatoriosCodificados::registrar(305, &TReportAdntclienteSaldoDiario::Imprimir);
  TRelatoriosCodificados::registrar(307, &TReportAdntclienteSaldo::Imprimir);
  registrarRelatoriosExtratoConta();
  TRelatoriosCodificados::registrar(349, &TReportSinteticoAutpagtoCntcusto::Imprimir);
  // The three numbers share one method: the layout comes from the request's `vlinteger`, not from
  // the report number.
  for (std::int32_t c : {300, 301, 302}) TRelatoriosCodificados::registrar(c, &TReportCntcustoConsumoSemestral::Imprimir);
  // Numbers the receivables query screen shares with another screen's report:
  // its condition on duplicata picks the second report of the definition.
  TRelatoriosCodificados::registrarSegundo(250, "duplicata", &TReportEncontroContas::Imprimir);
  TRelatoriosCodificados::registrarSegundo(535, "duplicata");
}

}  // namespace orvane::reports
