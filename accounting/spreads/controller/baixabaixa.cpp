/*
 * Rebuilds the baixabaixa rows of the session's company for a date range, spreading each
 * settlement over the accounts that belong on the statement. Spread first loads settlements,
 * titles, documents, apportionments and bank moves into maps, then builds rows in memory by trying
 * each settlement's sources from the most direct to the most detailed. Bank moves without a
 * settlement add their own rows. Only after the read transaction ends does gravar replace the
 * range in the table. LerFontes runs the loading alone and returns a count, while Executar adds
 * the progress display and the closing message.
 */
#include "accounting/spreads/controller/baixabaixa.h"

#include <memory>
#include <unordered_map>

#include "accounting/spreads/controller/fontes.h"
#include "session/rotina/partilha.h"
#include "accounting/spreads/orm/baixabaixa.h"
#include "core/text.h"
#include "persistence/classe/gerar.h"
#include "persistence/model/firedacarraydml.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"

namespace orvane::accounting {

namespace db = platform::db;
using core::Currency;
using persistence::session;
using namespace regime;

namespace {

// The codes a run reads, as sub-selects over the range's settlements.
const char* const kBaixas =
    "select * from baixa where cdempresa=:e and dtbaixa between :i and :f "
    "and not (cdduplicata is not null and cdadntcliente is not null) "
    "and not (cdautpagto is not null and cdadntfornecedor is not null) order by dtbaixa, cdbaixa";
// These sub-selects cover all settlements in the range, including those kBaixas leaves out, so the
// maps may hold titles that no loaded settlement uses.
const char* const kDuplicatas = "select b.cdduplicata from baixa b where b.cdempresa=:e and b.dtbaixa between :i and :f";
const char* const kAutpagtos = "select b.cdautpagto from baixa b where b.cdempresa=:e and b.dtbaixa between :i and :f";
const char* const kSaidas =
    "select d.cdsaida from duplicata d join baixa b on b.cdempresa=d.cdempresa and b.cdduplicata=d.cdduplicata "
    "where d.cdempresa=:e and b.dtbaixa between :i and :f";
const char* const kEntradas =
    "select a.cdentrada from autpagto a join baixa b on b.cdempresa=a.cdempresa and b.cdautpagto=a.cdautpagto "
    "where a.cdempresa=:e and b.dtbaixa between :i and :f";
// Items are reached from the settlement through its title and the title's invoice; the receipt
// items below follow the same path through autpagto.
const char* const kItSaidas =
    "select i.cditsaida from itsaida i join duplicata d on d.cdempresa=i.cdempresa and d.cdsaida=i.cdsaida "
    "join baixa b on b.cdempresa=d.cdempresa and b.cdduplicata=d.cdduplicata "
    "where i.cdempresa=:e and b.dtbaixa between :i and :f";
const char* const kItEntradas =
    "select i.cditentrada from itentrada i join autpagto a on a.cdempresa=i.cdempresa and a.cdentrada=i.cdentrada "
    "join baixa b on b.cdempresa=a.cdempresa and b.cdautpagto=a.cdautpagto "
    "where i.cdempresa=:e and b.dtbaixa between :i and :f";

// A code of 0 stands for a null column, because inteiroDe turns null into 0. The tests against 0
// further down rely on that.
struct Baixa {
  std::int32_t cdbaixa = 0, cdduplicata = 0, cdautpagto = 0, cdadntcliente = 0, cdadntfornecedor = 0,
               cdmovbancario = 0;
  std::string nubaixa;
  core::Date dtbaixa;
  Currency vlbaixa, vlliquido;
  std::vector<Currency> componentes;  // in the order of componentes()
};

// Accepts an amount delivered as currency or as floating point; null or another type gives an
// empty amount instead of an error.
Currency moedaDe(const core::Value& v) {
  if (const auto* m = std::get_if<Currency>(&v)) return *m;
  if (const auto* d = std::get_if<double>(&v)) return Currency::fromDouble(*d);
  return {};
}
std::int64_t inteiroDe(const core::Value& v) {
  if (const auto* i = std::get_if<std::int64_t>(&v)) return *i;
  if (const auto* i = std::get_if<std::int32_t>(&v)) return *i;
  return 0;
}
std::string textoDe(const core::Value& v) {
  if (const auto* s = std::get_if<std::string>(&v)) return core::trimBlanks(*s);
  return {};
}
// A timestamp column is reduced to its date; null gives a default date.
core::Date dataDe(const core::Value& v) {
  if (const auto* d = std::get_if<core::Date>(&v)) return *d;
  if (const auto* t = std::get_if<core::DateTime>(&v)) return core::Date(*t);
  return {};
}

// Good for one run: carregar appends to baixas_, the rows pile up in linhas_, and executar moves
// the result out. The callers therefore build a new object each time.
class Spread {
 public:
  Spread(core::Date dti, core::Date dtf, core::Progress& progresso)
      : empresa_(session().cdempresa()), progresso_(progresso) {
    // Shared by the statements of the run, so they all see the same company and the same range,
    // with both end dates included by "between".
    p_ = {{"e", empresa_}, {"i", dti}, {"f", dtf}};
  }

  // Counts what a run would read, not what it would write: settlements and moves whose accounts
  // are off the statement are included.
  std::size_t ler() {
    db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
    carregar(tr);
    const std::size_t movimentos = movimentosSemBaixa(tr, p_).size();
    tr.commit();
    return baixas_.size() + movimentos;
  }

  ResultadoRegime executar() {
    {
      db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
      carregar(tr);
      progresso_.setMax(0, static_cast<double>(baixas_.size()));
      for (const Baixa& b : baixas_) {
        progresso_.step(0, "Data " + core::displayDate(b.dtbaixa) + " baixa " + b.nubaixa);
        // The tests are independent, so a settlement that carries both a receivable and a payable
        // gets rows on both sides.
        if (b.cdduplicata != 0) receber(b);
        if (b.cdautpagto != 0) pagar(b);
        if (b.cdadntcliente != 0 && b.cdduplicata == 0) adiantamento(b, true);
        if (b.cdadntfornecedor != 0 && b.cdduplicata == 0) adiantamento(b, false);
      }
      movimentos(tr);
      tr.commit();
    }
    // Called after the reading block, so nothing is deleted or written unless all rows could be
    // built first.
    gravar();
    // A returned member would be copied, hence the move; the object is spent afterwards.
    return std::move(resultado_);
  }

 private:
  // ---------------------------------------------------------------- sources
  void carregar(db::Transaction& tr) {
    // These three depend on the company and not on the range. They must be loaded before any row
    // is built, since the account tests and code lookups go through them.
    plano_.ler(tr, empresa_);
    centros_.ler(tr, empresa_);
    codigos_.ler(tr, empresa_);
    progresso_.setText(0, "Carregar dados de adiantamento de cliente");
    // Stores the customer's code for each advance; the name itself is looked up by nomeDe when a
    // history needs it.
    lerNomes(tr,
             "select a.cdadntcliente codigo, a.cdcliente pessoa from adntcliente a join baixa b on "
             "b.cdempresa=a.cdempresa and b.cdadntcliente=a.cdadntcliente where a.cdempresa=:e and "
             "b.cdduplicata is null and b.dtbaixa between :i and :f",
             adntCliente_);
    progresso_.setText(0, "Carregar dados de adiantamento de fornecedor");
    lerNomes(tr,
             "select a.cdadntfornecedor codigo, a.cdfornecedor pessoa from adntfornecedor a join baixa b on "
             "b.cdempresa=a.cdempresa and b.cdadntfornecedor=a.cdadntfornecedor where a.cdempresa=:e and "
             "b.cdautpagto is null and b.dtbaixa between :i and :f",
             adntFornecedor_);
    progresso_.setText(0, "Carregar dados de baixa");
    {
      db::Statement st(tr, kBaixas);
      st.setAll(p_);
      st.execute();
      const auto& comp = componentes();
      std::vector<int> colunas;
      // Collected in the order of componentes(), so that position i of a settlement's amounts, of
      // the labels and of the configured accounts means the same component.
      for (const Componente& c : comp) colunas.push_back(st.columnIndex(c.coluna));
      auto ix = [&](const char* c) { return st.columnIndex(c); };
      const int cdbaixa = ix("cdbaixa"), cdduplicata = ix("cdduplicata"), cdautpagto = ix("cdautpagto"),
                cdadntcliente = ix("cdadntcliente"), cdadntfornecedor = ix("cdadntfornecedor"),
                cdmovbancario = ix("cdmovbancario"), nubaixa = ix("nubaixa"), dtbaixa = ix("dtbaixa"),
                vlbaixa = ix("vlbaixa"), vlliquido = ix("vlliquido");
      while (st.fetch()) {
        Baixa b;
        b.cdbaixa = static_cast<std::int32_t>(inteiroDe(st.value(cdbaixa)));
        b.cdduplicata = static_cast<std::int32_t>(inteiroDe(st.value(cdduplicata)));
        b.cdautpagto = static_cast<std::int32_t>(inteiroDe(st.value(cdautpagto)));
        b.cdadntcliente = static_cast<std::int32_t>(inteiroDe(st.value(cdadntcliente)));
        b.cdadntfornecedor = static_cast<std::int32_t>(inteiroDe(st.value(cdadntfornecedor)));
        b.cdmovbancario = static_cast<std::int32_t>(inteiroDe(st.value(cdmovbancario)));
        b.nubaixa = textoDe(st.value(nubaixa));
        b.dtbaixa = dataDe(st.value(dtbaixa));
        b.vlbaixa = moedaDe(st.value(vlbaixa));
        b.vlliquido = moedaDe(st.value(vlliquido));
        // A component whose column is not in the result still takes its place with an empty
        // amount; skipping it would shift the later ones onto the wrong accounts.
        for (int c : colunas) b.componentes.push_back(c < 0 ? Currency() : moedaDe(st.value(c)));
        baixas_.push_back(std::move(b));
      }
    }
    duplicatas_ = lerTitulos(tr, true, kDuplicatas, p_);
    autpagtos_ = lerTitulos(tr, false, kAutpagtos, p_);
    saidas_ = lerDocumentos(tr, true, kSaidas, p_);
    entradas_ = lerDocumentos(tr, false, kEntradas, p_);
    // The second argument is the column the apportionment hangs on, so each map is keyed by its
    // own kind of code: title, document or item.
    rateioDuplicata_ = lerRateios(tr, "cdduplicata", kDuplicatas, p_);
    rateioAutpagto_ = lerRateios(tr, "cdautpagto", kAutpagtos, p_);
    rateioSaida_ = lerRateios(tr, "cdsaida", kSaidas, p_);
    rateioEntrada_ = lerRateios(tr, "cdentrada", kEntradas, p_);
    rateioItSaida_ = lerRateios(tr, "cditsaida", kItSaidas, p_);
    rateioItEntrada_ = lerRateios(tr, "cditentrada", kItEntradas, p_);
    std::vector<Movimento> adiantamentos =
        lerMovimentos(tr,
                      "m.cdmovbancario in (select b.cdmovbancario from baixa b where b.cdempresa=:e and "
                      "b.dtbaixa between :i and :f and (b.cdadntcliente is not null or b.cdadntfornecedor is not "
                      "null))",
                      p_);
    // Keyed by the move's code for the lookup in adiantamento. Should a code come twice, emplace
    // keeps the first.
    for (Movimento& m : adiantamentos) movimentosAdiantamento_.emplace(m.codigo, std::move(m));
  }

  // Reads by position: column 0 is the advance, column 1 the person. A null person becomes 0, and
  // an advance repeated by the join just overwrites its own entry.
  void lerNomes(db::Transaction& tr, const std::string& sql, std::unordered_map<std::int32_t, std::int64_t>& m) {
    db::Statement st(tr, sql);
    st.setAll(p_);
    st.execute();
    while (st.fetch()) m[static_cast<std::int32_t>(st.asInt64(0))] = st.isNull(1) ? 0 : st.asInt64(1);
  }
  // Empty names are cached too, so a person without a name is queried once per run and not once
  // per row.
  std::string nomeDe(bool cliente, std::int64_t codigo) {
    auto& cache = cliente ? nomesClientes_ : nomesFornecedores_;
    auto it = cache.find(codigo);
    if (it != cache.end()) return it->second;
    const std::string sql = cliente ? "select nmcliente from cliente where cdempresa=:e and cdcliente=:c"
                                    : "select nmfornecedor from fornecedor where cdempresa=:e and cdfornecedor=:c";
    const core::Value v = session().confire().scalar(sql, {{"e", empresa_}, {"c", codigo}});
    return cache[codigo] = textoDe(v);
  }

  // ---------------------------------------------------------------- rows
  TBaixabaixa& linha(const Baixa& b) {
    // The row joins the list the moment it is created, so callers must test the account before
    // calling this. Only the settlement's identity is filled in; account, person and amounts are
    // left to the caller. The list holds its rows by pointer, so the reference stays good while
    // more rows are added.
    TBaixabaixa& r = *linhas_.New();
    r.cdempresa = empresa_;
    r.cdbaixa = b.cdbaixa;
    r.nubaixa = b.nubaixa;
    r.dtbaixa = b.dtbaixa;
    return r;
  }
  // The title's own text goes last, so it is the first to be lost when the whole exceeds 250.
  void historico(TBaixabaixa& r, std::string texto, const std::string& proprio) {
    if (!proprio.empty()) texto += " Histórico " + proprio;
    r.dshistorico = cortar(texto, 250);
  }
  // With the default label, settlement 15 of a receivable reads "Contas a receber 15 Baixa", then
  // the date, "Cliente" and the name. For components their label takes the place of "Baixa".
  std::string cabecalho(bool receber, const Baixa& b, const Titulo& t, const std::string& rotulo = "Baixa") const {
    return std::string(receber ? "Contas a receber " : "Contas a pagar ") + b.nubaixa + " " + rotulo + " " +
           core::displayDate(b.dtbaixa) + (receber ? " Cliente " : " Fornecedor ") + t.nome;
  }
  void pessoa(TBaixabaixa& r, bool receber, const Titulo& t) {
    if (receber) {
      r.cdduplicata = t.codigo;
      r.cdempresacliente = empresa_;
      r.cdcliente = t.pessoa;
    } else {
      r.cdautpagto = t.codigo;
      r.cdempresafornecedor = empresa_;
      r.cdfornecedor = t.pessoa;
    }
  }
  // Both codes are looked up from the numbers, so code and number in the row agree whatever code
  // the source carried.
  void contaPorNivel(TBaixabaixa& r, const std::string& nuplconta, const std::string& nucntcusto) {
    r.nuplconta = nuplconta;
    r.cdplconta = plano_.codigo(nuplconta);
    r.nucntcusto = nucntcusto;
    r.cdcntcusto = centros_.codigo(nucntcusto);
  }
  // Without an employee the company field stays unset as well, so the pair is either complete or
  // absent.
  void funcionario(TBaixabaixa& r, std::int64_t cdfuncionario) {
    if (cdfuncionario == 0) return;
    r.cdempresafuncionario = empresa_;
    r.cdfuncionario = cdfuncionario;
  }
  void ignorar(const std::string& texto) { resultado_.ignorados.push_back(texto); }

  // The settlement's components on the company's accounts, after the title's
  // own row or its document's items.
  void lancarComponentes(bool receber, const Baixa& b, const Titulo& t, const TBaixabaixa* dono, std::int32_t documento) {
    // Components inherit the cost centre of the title's own row. When they follow document items
    // there is no single owner, and they go out without one.
    const std::int32_t cdcntcusto = dono ? dono->cdcntcusto : 0;
    const std::string nucntcusto = dono ? dono->nucntcusto : std::string();
    const auto& comp = regime::componentes();
    for (std::size_t i = 0; i < comp.size(); ++i) {
      const ContaContabil k = receber ? codigos_.receber(i) : codigos_.pagar(i);
      const Currency v = b.componentes[i];
      // Skips a component the company has no account for, one with no amount in this settlement,
      // and one whose account is off the statement.
      if (k.cdplconta == 0 || v.isZero() || !plano_.naDre(k.cdplconta)) continue;
      std::string rotulo = comp[i].rotulo;
      // The accented spelling is used only for a receivable posted through its own row; the other
      // paths keep the label of the table.
      if (receber && dono && rotulo == "devolucao") rotulo = "devolução";
      TBaixabaixa& r = linha(b);
      r.cdplconta = k.cdplconta;
      r.nuplconta = k.nuplconta;
      r.cdcntcusto = cdcntcusto;
      r.nucntcusto = nucntcusto;
      pessoa(r, receber, t);
      if (documento != 0) {
        if (receber) {
          r.cdempresasaida = empresa_;
          r.cdsaida = documento;
        } else {
          r.cdempresaentrada = empresa_;
          r.cdentrada = documento;
        }
      }
      // Just vlbaixa is filled; vlliquido keeps the row's default for components.
      r.vlbaixa = v;
      historico(r, cabecalho(receber, b, t, rotulo), t.dshistorico);
    }
  }

  // The rows of one title's or document's apportionment: each row's share of
  // the settlement by its part of the apportioned total.
  bool rateio(bool receber, const Baixa& b, const Titulo& t, const std::vector<Rateio>* linhas, bool porNivel,
              std::int32_t documento) {
    // No apportionment for this title or document: false sends the caller on to its next source.
    if (!linhas) return false;
    Currency total;
    std::vector<Currency> partes;
    // The base is the sum of the lines, not the title's value. With lines of 150.00 and 50.00, a
    // settlement of 100.00 splits into 75.00 and 25.00; if the second account is off the
    // statement, only the 75.00 is written.
    for (const Rateio& x : *linhas) {
      total += x.vlrateio;
      partes.push_back(x.vlrateio);
    }
    // Every line's share, those off the statement included: they are not
    // written, and their share goes nowhere else.
    const std::vector<Currency> valores = partilharTodas(b.vlbaixa, total, partes);
    const std::vector<Currency> liquidos = partilharTodas(b.vlliquido, total, partes);
    bool escreveu = false;
    for (std::size_t i = 0; i < linhas->size(); ++i) {
      const Rateio& x = (*linhas)[i];
      // The caller chooses whether a line's account is tested by its number or by its code.
      if (porNivel ? !plano_.naDre(x.nuplconta) : !plano_.naDre(x.cdplconta)) continue;
      TBaixabaixa& r = linha(b);
      r.cdplconta = x.cdplconta;
      r.nuplconta = x.nuplconta;
      r.cdcntcusto = x.cdcntcusto;
      r.nucntcusto = x.nucntcusto;
      pessoa(r, receber, t);
      // A row taken from a document's apportionment points at the document, so the title code set
      // by pessoa is cleared again; the customer or supplier stays.
      if (documento != 0) {
        if (receber) {
          r.cdduplicata = 0;
          r.cdempresasaida = empresa_;
          r.cdsaida = documento;
        } else {
          r.cdautpagto = 0;
          r.cdempresaentrada = empresa_;
          r.cdentrada = documento;
        }
      }
      funcionario(r, x.cdfuncionario);
      r.vlbaixa = valores[i];
      r.vlliquido = liquidos[i];
      historico(r, cabecalho(receber, b, t), t.dshistorico);
      escreveu = true;
    }
    // False also when every line was off the statement, in which case the caller still tries the
    // next source.
    return escreveu;
  }

  // The document's items, each by its own apportionment or its own account,
  // as shares of the settlement by the document's net value.
  void itens(bool receber, const Baixa& b, const Titulo& t, const Documento& d, const Rateios& rateioItens) {
    // One part per apportionment line of an item, or one for the item itself, marked by a null
    // rateio. The amounts are taken in the same order, so index i serves all three lists.
    const std::vector<ParteItem> partes = partesDosItens(d, rateioItens);
    // The base is the document's net value: a settlement of 500.00 on a net of 1,000.00 gives a
    // part worth 300.00 a share of 150.00.
    const std::vector<Currency> valores = partilharTodas(b.vlbaixa, d.vlliquido, regime::valores(partes));
    const std::vector<Currency> liquidos = partilharTodas(b.vlliquido, d.vlliquido, regime::valores(partes));
    bool escreveu = false;
    for (std::size_t i = 0; i < partes.size(); ++i) {
      const Item& it = *partes[i].item;
      const Rateio* x = partes[i].rateio;
      // An apportioned part is judged by its line's account alone; otherwise the item needs an
      // account of its own, and that account must be on the statement.
      if (x ? !plano_.naDre(x->nuplconta) : it.cdplconta == 0 || !plano_.naDre(it.nuplconta)) continue;
      TBaixabaixa& r = linha(b);
      pessoa(r, receber, t);
      if (receber) {
        r.cdempresaitsaida = empresa_;
        r.cditsaida = it.codigo;
      } else {
        r.cdempresaitentrada = empresa_;
        r.cditentrada = it.codigo;
      }
      if (x) {
        contaPorNivel(r, x->nuplconta, x->nucntcusto);
        // Rows from an item's apportionment drop the title code. Rows on the item's own account
        // keep it and add the document and the product name.
        if (receber)
          r.cdduplicata = 0;
        else
          r.cdautpagto = 0;
        funcionario(r, x->cdfuncionario);
        historico(r, cabecalho(receber, b, t), t.dshistorico);
      } else {
        contaPorNivel(r, it.nuplconta, it.nucntcusto);
        if (receber) {
          r.cdempresasaida = empresa_;
          r.cdsaida = t.documento;
        } else {
          r.cdempresaentrada = empresa_;
          r.cdentrada = t.documento;
          funcionario(r, it.cdfuncionario);
        }
        historico(r, cabecalho(receber, b, t) + " Produto " + it.nmproduto, t.dshistorico);
      }
      r.vlbaixa = valores[i];
      r.vlliquido = liquidos[i];
      escreveu = true;
    }
    // Components are posted once per settlement, and only if at least one item reached the
    // statement.
    if (escreveu) lancarComponentes(receber, b, t, nullptr, t.documento);
  }

  // A missing title is reported and the run goes on with the next settlement. The pointer leads
  // into a map that no longer changes once carregar is done.
  const Titulo* titulo(bool receber, const Baixa& b) {
    const auto& m = receber ? duplicatas_ : autpagtos_;
    const std::int32_t cd = receber ? b.cdduplicata : b.cdautpagto;
    auto it = m.find(cd);
    if (it != m.end()) return &it->second;
    ignorar("Baixa " + b.nubaixa + ": " + (receber ? "contas a receber " : "contas a pagar ") + std::to_string(cd) +
            " não encontrado.");
    return nullptr;
  }

  // The receivable of a settlement: its own account, its apportionment, its
  // invoice's apportionment, or its invoice's items.
  void receber(const Baixa& b) {
    const Titulo* t = titulo(true, b);
    if (!t) return;
    // The short path needs a title with no invoice and no apportionment, with an account on the
    // statement. The whole settlement then goes to one row, followed by its components.
    if (t->documento == 0 && !t->rateado && t->cdplconta != 0 && plano_.naDre(t->nuplconta)) {
      TBaixabaixa& r = linha(b);
      contaPorNivel(r, t->nuplconta, t->nucntcusto);
      pessoa(r, true, *t);
      r.vlbaixa = b.vlbaixa;
      r.vlliquido = b.vlliquido;
      historico(r, cabecalho(true, b, *t), t->dshistorico);
      lancarComponentes(true, b, *t, &r, 0);
      return;
    }
    auto rs = rateioDuplicata_.find(t->codigo);
    // From here each source is tried only if the one before wrote nothing, so a settlement is not
    // spread twice.
    if (rateio(true, b, *t, rs == rateioDuplicata_.end() ? nullptr : &rs->second, true, 0)) return;
    // Without an invoice there is nothing further to spread by; the settlement ends here with no
    // row and no message.
    if (t->documento == 0) return;
    auto rd = rateioSaida_.find(t->documento);
    if (rateio(true, b, *t, rd == rateioSaida_.end() ? nullptr : &rd->second, false, t->documento)) return;
    auto d = saidas_.find(t->documento);
    if (d == saidas_.end()) return;
    // The net value is the base of the item shares, so zero leaves nothing to divide by. The
    // invoice's apportionment above needs no such test, as it divides by the sum of its own lines.
    if (d->second.vlliquido.isZero()) {
      ignorar("Baixa " + b.nubaixa + ": nota fiscal " + std::to_string(t->documento) + " com valor líquido zero.");
      return;
    }
    itens(true, b, *t, d->second, rateioItSaida_);
  }

  // The payable of a settlement: its own account, its apportionment, its
  // goods receipt's apportionment (at four decimals), or the receipt's items.
  void pagar(const Baixa& b) {
    const Titulo* t = titulo(false, b);
    if (!t) return;
    // Here the account is tested by code, and code and number are copied from the title as they
    // are, where the receivable side looks the codes up from the numbers.
    if (t->documento == 0 && !t->rateado && t->cdplconta != 0 && plano_.naDre(t->cdplconta)) {
      TBaixabaixa& r = linha(b);
      r.cdplconta = t->cdplconta;
      r.nuplconta = t->nuplconta;
      r.cdcntcusto = t->cdcntcusto;
      r.nucntcusto = t->nucntcusto;
      pessoa(r, false, *t);
      funcionario(r, t->cdfuncionario);
      r.vlbaixa = b.vlbaixa;
      r.vlliquido = b.vlliquido;
      historico(r, cabecalho(false, b, *t), t->dshistorico);
      lancarComponentes(false, b, *t, &r, 0);
      return;
    }
    auto rs = rateioAutpagto_.find(t->codigo);
    if (rateio(false, b, *t, rs == rateioAutpagto_.end() ? nullptr : &rs->second, false, 0)) return;
    if (t->documento == 0) return;
    auto d = entradas_.find(t->documento);
    if (d == entradas_.end()) return;
    // Tested before rateioCompra, unlike on the receivable side, because that apportionment also
    // divides by the receipt's net value.
    if (d->second.vlliquido.isZero()) {
      ignorar("Baixa " + b.nubaixa + ": compra " + std::to_string(t->documento) + " com valor líquido zero.");
      return;
    }
    if (rateioCompra(b, *t, d->second)) return;
    itens(false, b, *t, d->second, rateioItEntrada_);
  }

  // The receipt's own apportionment, at the amount type's four decimals.
  bool rateioCompra(const Baixa& b, const Titulo& t, const Documento& d) {
    // Differs from rateio in its base, which is the receipt's net value and not the sum of the
    // lines. Lines of 300.00 and 100.00 on a net of 500.00 give a settlement of 50.00 shares of
    // 30.0000 and 10.0000.
    auto rs = rateioEntrada_.find(t.documento);
    if (rs == rateioEntrada_.end()) return false;
    std::vector<Currency> partes;
    for (const Rateio& x : rs->second) partes.push_back(x.vlrateio);
    const std::vector<Currency> valores = partilharTodas(b.vlbaixa, d.vlliquido, partes, Casas::Quatro);
    bool escreveu = false;
    for (std::size_t i = 0; i < rs->second.size(); ++i) {
      const Rateio& x = rs->second[i];
      if (!plano_.naDre(x.nuplconta)) continue;
      TBaixabaixa& r = linha(b);
      contaPorNivel(r, x.nuplconta, x.nucntcusto);
      // Filled by hand instead of through pessoa, so the row refers to the supplier and the
      // receipt but not to the payable.
      r.cdempresafornecedor = empresa_;
      r.cdfornecedor = t.pessoa;
      r.cdempresaentrada = empresa_;
      r.cdentrada = t.documento;
      funcionario(r, x.cdfuncionario);
      // Both amounts take the share of vlbaixa; the settlement's own net amount plays no part on
      // this path.
      r.vlbaixa = r.vlliquido = valores[i];
      historico(r, cabecalho(false, b, t), t.dshistorico);
      escreveu = true;
    }
    return escreveu;
  }

  // A customer's or supplier's advance received: on its bank move's account.
  void adiantamento(const Baixa& b, bool cliente) {
    auto mi = movimentosAdiantamento_.find(b.cdmovbancario);
    const Movimento* m = mi == movimentosAdiantamento_.end() ? nullptr : &mi->second;
    // The account comes from the bank move, so an advance without a move, without an account or
    // with one off the statement produces no row.
    if (!m || m->cdplconta == 0 || !plano_.naDre(m->cdplconta)) return;
    const std::int32_t adnt = cliente ? b.cdadntcliente : b.cdadntfornecedor;
    const auto& adnts = cliente ? adntCliente_ : adntFornecedor_;
    auto a = adnts.find(adnt);
    // An advance not found in the map gives person code 0, and the row is still written.
    const std::int64_t codigo = a == adnts.end() ? 0 : a->second;
    TBaixabaixa& r = linha(b);
    r.cdplconta = m->cdplconta;
    r.nuplconta = m->nuplconta;
    r.cdcntcusto = m->cdcntcusto;
    r.nucntcusto = m->nucntcusto;
    r.cdmovbancario = m->codigo;
    if (cliente) {
      r.cdempresacliente = empresa_;
      r.cdcliente = codigo;
    } else {
      r.cdempresafornecedor = empresa_;
      r.cdfornecedor = codigo;
    }
    r.vlbaixa = b.vlbaixa;
    r.vlliquido = b.vlliquido;
    historico(r,
              std::string(cliente ? "Adiantamento de Cliente " : "Adiantamento de Fornecedor ") +
                  std::to_string(adnt) + " Data " + core::displayDate(b.dtbaixa) +
                  (cliente ? " Cliente " : " Fornecedor ") + nomeDe(cliente, codigo),
              m->dshistorico);
  }

  // The bank moves with an account that no settlement refers to, on their
  // issue date.
  void movimentos(db::Transaction& tr) {
    // The same selection that ler counts, here narrowed to accounts on the statement.
    const std::vector<Movimento> ms = movimentosSemBaixa(tr, p_);
    progresso_.setMax(0, static_cast<double>(ms.size()));
    for (const Movimento& m : ms) {
      progresso_.step(0, "Movimento bancário...");
      if (!plano_.naDre(m.cdplconta)) continue;
      // Created directly and not through linha, as there is no settlement to take number and code
      // from.
      TBaixabaixa& r = *linhas_.New();
      r.cdempresa = empresa_;
      r.cdmovbancario = m.codigo;
      // gravar deletes by dtbaixa, so this date decides which later run replaces the row.
      r.dtbaixa = m.dtemissao;
      r.cdplconta = m.cdplconta;
      r.nuplconta = m.nuplconta;
      r.cdcntcusto = m.cdcntcusto;
      r.nucntcusto = m.nucntcusto;
      // Customer and supplier are both optional here; a company is set only beside a person that
      // exists.
      if (m.cdcliente != 0) {
        r.cdempresacliente = empresa_;
        r.cdcliente = m.cdcliente;
      }
      if (m.cdfornecedor != 0) {
        r.cdempresafornecedor = empresa_;
        r.cdfornecedor = m.cdfornecedor;
      }
      r.vlbaixa = r.vlliquido = m.vllancamento;
      r.dshistorico = cortar(historicoMovimento(m), 250);
    }
  }

  // The range replaced in one transaction, the codes reserved in one step.
  void gravar() {
    // The list must be complete by now: one code is reserved per row and handed out by position.
    const std::vector<std::int32_t> codigos =
        persistence::TGerar::GerarCodigos("baixabaixa", static_cast<std::int32_t>(linhas_.items.size()));
    for (std::size_t i = 0; i < linhas_.items.size(); ++i) linhas_.items[i]->cdbaixabaixa = codigos[i];
    db::Transaction tr(session().confire());
    // Runs even when no row was built, so a range that no longer yields anything loses its old
    // rows.
    tr.execute("delete from baixabaixa where cdempresa=:e and dtbaixa between :i and :f", p_);
    if (!linhas_.items.empty()) persistence::TModelFiredacArrayDML::Insert(tr, linhas_);
    tr.commit();
    // Set after the commit, so the count stands for rows really stored.
    resultado_.linhas = linhas_.items.size();
  }

  std::int64_t empresa_;
  // Held by reference: the caller's progress object has to outlive the run.
  core::Progress& progresso_;
  db::Params p_;
  Plano plano_;
  Centros centros_;
  CodigosContabeis codigos_;
  std::vector<Baixa> baixas_;
  std::unordered_map<std::int32_t, Titulo> duplicatas_, autpagtos_;
  std::unordered_map<std::int32_t, Documento> saidas_, entradas_;
  // Kept apart by source, because title, document and item codes are separate numberings that
  // could collide in one map.
  Rateios rateioDuplicata_, rateioAutpagto_, rateioSaida_, rateioEntrada_, rateioItSaida_, rateioItEntrada_;
  std::unordered_map<std::int32_t, std::int64_t> adntCliente_, adntFornecedor_;
  std::unordered_map<std::int32_t, Movimento> movimentosAdiantamento_;
  std::unordered_map<std::int64_t, std::string> nomesClientes_, nomesFornecedores_;
  TbaixabaixaList linhas_;
  ResultadoRegime resultado_;
};

}  // namespace

ResultadoRegime TControllerBaixabaixa::Gerar(const core::Date& adti, const core::Date& adtf,
                                             core::Progress& progresso) {
  // A reversed range returns an empty result before anything is read or deleted; equal dates mean
  // a single day.
  if (adtf < adti) return {};
  return Spread(adti, adtf, progresso).executar();
}

// Needs the same loading as a full run but stops before any row is built, so the table is left
// untouched.
std::size_t TControllerBaixabaixa::LerFontes(const core::Date& adti, const core::Date& adtf,
                                             core::Progress& progresso) {
  if (adtf < adti) return 0;
  return Spread(adti, adtf, progresso).ler();
}

bool TControllerBaixabaixa::Executar(const core::Date& adti, const core::Date& adtf) {
  ResultadoRegime r;
  {
    // The inner block lets go of the progress display before the closing message appears.
    auto progresso = session().interaction().startProgress("Regime de Baixa", 1);
    r = Gerar(adti, adtf, *progresso);
  }
  session().interaction().inform(mensagemFinal(r));
  // False means that no row was stored, even if the run went through and removed earlier ones.
  return r.linhas > 0;
}

// With nothing left out the text is just "Finalizado."; otherwise the collected messages follow
// under a heading, one per line, in the order they arose.
std::string mensagemFinal(const ResultadoRegime& r) {
  std::string m = "Finalizado.";
  if (r.ignorados.empty()) return m;
  m += "\n\nNão lançados:";
  for (const std::string& i : r.ignorados) m += "\n" + i;
  return m;
}

}  // namespace orvane::accounting
