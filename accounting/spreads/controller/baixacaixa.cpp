/*
 * Spreads receivable and payable titles over income statement accounts for a date range, through
 * one template that serves two tables. A run loads its sources into maps in a read-only
 * transaction, walks the titles in a fixed order, adds the bank moves, and keeps the resulting
 * rows in memory. A second transaction then replaces the stored rows of the range. The reading
 * must be complete before the titles are walked, because each title looks up its document and
 * apportionment in those maps. What differs between the bases is held in a constant descriptor and
 * in the record type.
 */
#include "accounting/spreads/controller/baixacaixa.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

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

// What tells the two bases apart: their table, row and key, the titles' date
// column and the word before that date in the history.
struct Base {
  // Table and column names go into the SQL as text, since an identifier cannot be bound as a
  // parameter, so they have to stay constants of the code.
  const char* tabela;
  const char* data;
  // Must point to the same date as the column in `data`: the column selects the titles and this
  // field dates their rows. If the two differed, rows could fall outside the range and the delete
  // of a later run over that range would miss them.
  core::Date Titulo::*campo;
  const char* palavra;
};
const Base kCaixa{"baixacaixa", "dtprorrogacao", &Titulo::dtprorrogacao, "Vencimento "};
const Base kCompetencia{"baixacompetencia", "dtemissao", &Titulo::dtemissao, "Emissão "};

// The key has a different field name in each record, hence one specialization per table. The
// general template has no body, so a new record type without its own specialization does not link.
template <class Registro>
void definirCodigo(Registro& r, std::int32_t c);
template <>
void definirCodigo(TBaixaCaixa& r, std::int32_t c) {
  r.cdbaixacaixa = c;
}
template <>
void definirCodigo(TBaixaCompetencia& r, std::int32_t c) {
  r.cdBaixaCompetencia = c;
}

// One run of a basis over the titles of the range: each title for its whole
// value, by its own account, its apportionment, or its document's
// apportionment or items.
template <class Registro>
class Titulos {
 public:
  // Only composes the sub-selects; nothing is read until `executar`. They share the parameters e,
  // i and f, which the final delete uses as well.
  Titulos(const Base& base, core::Date dti, core::Date dtf, core::Progress& progresso)
      : base_(base), empresa_(session().cdempresa()), progresso_(progresso) {
    p_ = {{"e", empresa_}, {"i", dti}, {"f", dtf}};
    const std::string d = base.data;
    duplicatas_ = "select cdduplicata from duplicata where cdempresa=:e and " + d + " between :i and :f";
    autpagtos_ = "select cdautpagto from autpagto where cdempresa=:e and " + d + " between :i and :f";
    // Instalments of one invoice repeat its code here, and a title without an invoice yields null.
    // The readers in fontes.cpp drop both before joining.
    saidas_ = "select cdsaida from duplicata where cdempresa=:e and " + d + " between :i and :f";
    entradas_ = "select cdentrada from autpagto where cdempresa=:e and " + d + " between :i and :f";
    // Items carry no title date of their own in this query, so they are reached through the titles
    // of their document; two titles on one document repeat its items' codes.
    itSaidas_ = "select i.cditsaida from itsaida i join duplicata t on t.cdempresa=i.cdempresa and "
                "t.cdsaida=i.cdsaida where i.cdempresa=:e and t." + d + " between :i and :f";
    itEntradas_ = "select i.cditentrada from itentrada i join autpagto t on t.cdempresa=i.cdempresa and "
                  "t.cdentrada=i.cdentrada where i.cdempresa=:e and t." + d + " between :i and :f";
  }

  // Meant for one call per object: rows pile up in `linhas_` and the result is moved out at the
  // end.
  ResultadoRegime executar() {
    {
      // The inner block ends the reading transaction before `gravar` opens the one that writes.
      db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
      carregar(tr);
      for (bool receber : {true, false}) {
        const auto& titulos = receber ? receber_ : pagar_;
        progresso_.setMax(0, static_cast<double>(titulos.size()));
        for (const Titulo* t : receber ? ordemReceber_ : ordemPagar_) {
          progresso_.step(0, std::string(receber ? "Contas a Receber " : "Contas a Pagar ") + t->numero);
          titulo(receber, *t);
        }
      }
      movimentos(tr);
      tr.commit();
    }
    gravar();
    // A member is not moved implicitly on return, so the move is spelled out to avoid copying the
    // list of notices.
    return std::move(resultado_);
  }

 private:
  void carregar(db::Transaction& tr) {
    plano_.ler(tr, empresa_);
    // Counts the six announcements below. Customers and suppliers need no query of their own,
    // because `lerTitulos` joins their names to the titles.
    progresso_.setMax(0, 6);
    progresso_.step(0, "Carregar dados de fornecedor");
    progresso_.step(0, "Carregar dados de cliente");
    progresso_.step(0, "Carregar dados de entrada");
    entradas_docs_ = lerDocumentos(tr, false, entradas_, p_);
    rateioEntrada_ = lerRateios(tr, "cdentrada", entradas_, p_);
    rateioItEntrada_ = lerRateios(tr, "cditentrada", itEntradas_, p_);
    progresso_.step(0, "Carregar dados de saída");
    saidas_docs_ = lerDocumentos(tr, true, saidas_, p_);
    rateioSaida_ = lerRateios(tr, "cdsaida", saidas_, p_);
    rateioItSaida_ = lerRateios(tr, "cditsaida", itSaidas_, p_);
    progresso_.step(0, "Carregar dados de contas a receber");
    receber_ = lerTitulos(tr, true, duplicatas_, p_);
    rateioDuplicata_ = lerRateios(tr, "cdduplicata", duplicatas_, p_);
    progresso_.step(0, "Carregar dados de contas a pagar");
    pagar_ = lerTitulos(tr, false, autpagtos_, p_);
    rateioAutpagto_ = lerRateios(tr, "cdautpagto", autpagtos_, p_);
    // Taken last because the lists hold pointers into the two maps; from here on no title may be
    // erased or reloaded.
    ordemReceber_ = emOrdem(receber_);
    ordemPagar_ = emOrdem(pagar_);
  }

  // The titles by their date in the basis, then by code.
  std::vector<const Titulo*> emOrdem(const std::unordered_map<std::int32_t, Titulo>& m) const {
    std::vector<const Titulo*> v;
    for (const auto& [cd, t] : m) v.push_back(&t);
    const auto campo = base_.campo;
    // A hash map has no useful order, so the sort is what makes row order, and with it the
    // assignment of keys, repeatable. The code settles equal dates, and it is unique within a map.
    std::sort(v.begin(), v.end(), [campo](const Titulo* a, const Titulo* b) {
      return a->*campo != b->*campo ? a->*campo < b->*campo : a->codigo < b->codigo;
    });
    return v;
  }
  core::Date dataDe(const Titulo& t) const { return t.*(base_.campo); }

  // Adds the row to the list that `gravar` inserts, so call it only after the account has passed
  // the income statement test; a row begun here cannot be dropped later. The caller fills in
  // account, source codes, value and history.
  Registro& linha(bool receber, const Titulo& t) {
    Registro& r = *linhas_.New();
    r.cdempresa = empresa_;
    r.nubaixa = t.numero;
    r.dtbaixa = dataDe(t);
    if (receber)
      r.cdcliente = t.pessoa;
    else
      r.cdfornecedor = t.pessoa;
    return r;
  }
  // Builds, for example, "Contas a receber 12 Vencimento <date> Cliente <name>", then the product
  // and the title's own history when present. The title's text comes last, so it is the first to
  // be lost when the whole exceeds 250 characters.
  void historico(Registro& r, bool receber, const Titulo& t, const std::string* produto = nullptr) {
    std::string h = std::string(receber ? "Contas a receber " : "Contas a pagar ") + t.numero + " " + base_.palavra +
                    core::displayDate(dataDe(t)) + (receber ? " Cliente " : " Fornecedor ") + t.nome;
    if (produto) h += " Produto " + *produto;
    if (!t.dshistorico.empty()) h += " Histórico " + t.dshistorico;
    r.dshistorico = cortar(h, 250);
  }
  void conta(Registro& r, std::int32_t cdplconta, const std::string& nuplconta, std::int32_t cdcntcusto,
             const std::string& nucntcusto) {
    r.cdplconta = cdplconta;
    r.nuplconta = nuplconta;
    r.cdcntcusto = cdcntcusto;
    r.nucntcusto = nucntcusto;
  }

  // Rows of apportionment lines as shares of the title's value by their part
  // of the apportioned total; a line off the income statement is not
  // written, and its share goes nowhere else.
  bool rateio(bool receber, const Titulo& t, const Rateios& rs, std::int32_t chave, bool documento) {
    // Returns true only when a row was written. With no lines, or with each line off the income
    // statement, it returns false and `titulo` goes on to the next source. Example: a title of
    // 200.00 over lines of 30.00 and 10.00 (total 40.00) gives 150.00 and 50.00.
    auto it = rs.find(chave);
    if (it == rs.end()) return false;
    Currency total;
    std::vector<Currency> partes;
    for (const Rateio& x : it->second) {
      total += x.vlrateio;
      partes.push_back(x.vlrateio);
    }
    // The split takes in the lines that the loop will skip too. Filtering first would spread their
    // share over the others and break the match between `valores[i]` and line i.
    const std::vector<Currency> valores = partilharTodas(t.valor, total, partes);
    bool escreveu = false;
    for (std::size_t i = 0; i < it->second.size(); ++i) {
      const Rateio& x = it->second[i];
      if (!plano_.naDre(x.cdplconta)) continue;
      Registro& r = linha(receber, t);
      conta(r, x.cdplconta, x.nuplconta, x.cdcntcusto, x.nucntcusto);
      if (receber) {
        r.cdduplicata = t.codigo;
        if (documento) r.cdsaida = t.documento;
      } else if (documento) {
        r.cdentrada = t.documento;
      } else {
        r.cdautpagto = t.codigo;
      }
      r.cdfuncionario = x.cdfuncionario;
      r.vlbaixa = valores[i];
      historico(r, receber, t);
      escreveu = true;
    }
    return escreveu;
  }

  // The document's items: each by its own apportionment or its own account.
  void itens(bool receber, const Titulo& t, const Documento& d, const Rateios& rateioItens) {
    const std::vector<ParteItem> partes = partesDosItens(d, rateioItens);
    // The base is the document's net value, not the sum of the parts, and `titulo` has already
    // ruled out zero. Example: a title of 500.00 on an invoice of 1000.00 net gives an item part
    // of 300.00 a share of 150.00.
    const std::vector<Currency> valores = partilharTodas(t.valor, d.vlliquido, regime::valores(partes));
    for (std::size_t i = 0; i < partes.size(); ++i) {
      const Item& it = *partes[i].item;
      const Rateio* x = partes[i].rateio;
      // With an apportionment line, that line's account decides and the item's own is not
      // consulted; without one, the item needs a non-zero account on the income statement. A
      // skipped part's share is not passed on to the others.
      if (x ? !plano_.naDre(x->cdplconta) : it.cdplconta == 0 || !plano_.naDre(it.cdplconta)) continue;
      Registro& r = linha(receber, t);
      if (x) {
        conta(r, x->cdplconta, x->nuplconta, x->cdcntcusto, x->nucntcusto);
        if (receber)
          r.cditsaida = it.codigo;
        else
          r.cditentrada = it.codigo;
        r.cdfuncionario = x->cdfuncionario;
        historico(r, receber, t);
      } else {
        conta(r, it.cdplconta, it.nuplconta, it.cdcntcusto, it.nucntcusto);
        if (receber) {
          r.cdduplicata = t.codigo;
          r.cdsaida = t.documento;
          r.cditsaida = it.codigo;
        } else {
          r.cdautpagto = t.codigo;
          r.cdentrada = t.documento;
          r.cditentrada = it.codigo;
          r.cdfuncionario = it.cdfuncionario;
        }
        // Here the product's name goes into the history, since the row stands for one item on its
        // own account.
        historico(r, receber, t, &it.nmproduto);
      }
      r.vlbaixa = valores[i];
    }
  }

  // Tries the sources from the most direct to the most detailed and stops at the first that writes
  // rows: own account, own apportionment, document's apportionment, document's items. The own
  // account counts only for a title without document and without the apportionment flag.
  void titulo(bool receber, const Titulo& t) {
    if (t.documento == 0 && !t.rateado && t.cdplconta != 0 && plano_.naDre(t.cdplconta)) {
      Registro& r = linha(receber, t);
      conta(r, t.cdplconta, t.nuplconta, t.cdcntcusto, t.nucntcusto);
      if (receber) {
        r.cdduplicata = t.codigo;
      } else {
        r.cdautpagto = t.codigo;
        r.cdfuncionario = t.cdfuncionario;
      }
      r.vlbaixa = t.valor;
      historico(r, receber, t);
      return;
    }
    // Looks for lines whatever the title's flag says, so an unflagged title whose account is off
    // the income statement can still be booked by its lines.
    if (rateio(receber, t, receber ? rateioDuplicata_ : rateioAutpagto_, t.codigo, false)) return;
    if (t.documento == 0) return;
    const auto& docs = receber ? saidas_docs_ : entradas_docs_;
    auto d = docs.find(t.documento);
    if (d == docs.end()) return;
    // Comes before the net value test because this split is based on the total of the invoice's
    // own lines and does not need the net value.
    if (receber && rateio(true, t, rateioSaida_, t.documento, true)) return;
    // Both remaining ways take shares of the net value, which zero cannot provide; the title is
    // reported instead.
    if (d->second.vlliquido.isZero()) {
      resultado_.ignorados.push_back(std::string(receber ? "Contas a receber " : "Contas a pagar ") + t.numero +
                                     ": " + (receber ? "nota fiscal " : "compra ") + std::to_string(t.documento) +
                                     " com valor líquido zero.");
      return;
    }
    if (!receber && rateioCompra(t, d->second)) return;
    itens(receber, t, d->second, receber ? rateioItSaida_ : rateioItEntrada_);
  }

  // The goods receipt's apportionment, as shares of the title by the receipt's net value.
  bool rateioCompra(const Titulo& t, const Documento& d) {
    auto it = rateioEntrada_.find(t.documento);
    if (it == rateioEntrada_.end()) return false;
    std::vector<Currency> partes;
    for (const Rateio& x : it->second) partes.push_back(x.vlrateio);
    const std::vector<Currency> valores = partilharTodas(t.valor, d.vlliquido, partes);
    bool escreveu = false;
    for (std::size_t i = 0; i < it->second.size(); ++i) {
      const Rateio& x = it->second[i];
      if (!plano_.naDre(x.cdplconta)) continue;
      Registro& r = linha(false, t);
      conta(r, x.cdplconta, x.nuplconta, x.cdcntcusto, x.nucntcusto);
      r.cdentrada = t.documento;
      r.cdfuncionario = x.cdfuncionario;
      r.vlbaixa = valores[i];
      historico(r, false, t);
      escreveu = true;
    }
    return escreveu;
  }

  // Moves are dated by their own issue date in both bases, so the same moves enter both tables,
  // each for its whole amount.
  void movimentos(db::Transaction& tr) {
    const std::vector<Movimento> ms = movimentosSemBaixa(tr, p_);
    progresso_.setMax(0, static_cast<double>(ms.size()));
    for (const Movimento& m : ms) {
      progresso_.step(0, "Movimento bancário...");
      if (!plano_.naDre(m.cdplconta)) continue;
      Registro& r = *linhas_.New();
      r.cdempresa = empresa_;
      r.cdmovbancario = m.codigo;
      r.dtbaixa = m.dtemissao;
      conta(r, m.cdplconta, m.nuplconta, m.cdcntcusto, m.nucntcusto);
      r.cdcliente = m.cdcliente;
      r.cdfornecedor = m.cdfornecedor;
      r.vlbaixa = m.vllancamento;
      r.dshistorico = cortar(historicoMovimento(m), 250);
    }
  }

  void gravar() {
    // One key per row, fetched in a single call before the writing transaction opens; `codigos[i]`
    // belongs to row i.
    const std::vector<std::int32_t> codigos =
        persistence::TGerar::GerarCodigos(base_.tabela, static_cast<std::int32_t>(linhas_.items.size()));
    for (std::size_t i = 0; i < linhas_.items.size(); ++i) definirCodigo(*linhas_.items[i], codigos[i]);
    db::Transaction tr(session().confire());
    // Runs even when there are no new rows, so a range whose sources have gone is emptied. It must
    // precede the insert, since the new rows fall in the same range and would be deleted with the
    // old ones.
    tr.execute(std::string("delete from ") + base_.tabela + " where cdempresa=:e and dtbaixa between :i and :f", p_);
    if (!linhas_.items.empty()) persistence::TModelFiredacArrayDML::Insert(tr, linhas_);
    tr.commit();
    // Set after the commit, so the count reports rows that are really stored.
    resultado_.linhas = linhas_.items.size();
  }

  // Held by reference: the descriptor must outlive the run, as the two namespace constants do.
  const Base& base_;
  std::int64_t empresa_;
  core::Progress& progresso_;
  db::Params p_;
  std::string duplicatas_, autpagtos_, saidas_, entradas_, itSaidas_, itEntradas_;
  Plano plano_;
  std::unordered_map<std::int32_t, Titulo> receber_, pagar_;
  std::vector<const Titulo*> ordemReceber_, ordemPagar_;
  std::unordered_map<std::int32_t, Documento> saidas_docs_, entradas_docs_;
  // One map per kind of code, because a title, a document and an item may share the same number.
  Rateios rateioDuplicata_, rateioAutpagto_, rateioSaida_, rateioEntrada_, rateioItSaida_, rateioItEntrada_;
  persistence::TRecordList<Registro> linhas_;
  ResultadoRegime resultado_;
};

template <class Registro>
ResultadoRegime gerar(const Base& base, const core::Date& dti, const core::Date& dtf, core::Progress& p) {
  // Returns before anything is read, and so before the delete.
  if (dtf < dti) return {};
  return Titulos<Registro>(base, dti, dtf, p).executar();
}

template <class Registro>
bool executar(const Base& base, const char* titulo, const core::Date& dti, const core::Date& dtf) {
  // Declared outside the block so that the progress object is destroyed before the closing message
  // appears. If the run throws, no message is shown.
  ResultadoRegime r;
  {
    auto progresso = session().interaction().startProgress(titulo, 1);
    r = gerar<Registro>(base, dti, dtf, *progresso);
  }
  session().interaction().inform(mensagemFinal(r));
  // False does not mean that the table is untouched: a run without new rows has still deleted the
  // old ones of the range.
  return r.linhas > 0;
}

}  // namespace

ResultadoRegime TControllerBaixaCaixa::Gerar(const core::Date& adti, const core::Date& adtf, core::Progress& p) {
  return gerar<TBaixaCaixa>(kCaixa, adti, adtf, p);
}
bool TControllerBaixaCaixa::Executar(const core::Date& adti, const core::Date& adtf) {
  return executar<TBaixaCaixa>(kCaixa, "Regime de Caixa", adti, adtf);
}
ResultadoRegime TControllerBaixaCompetencia::Gerar(const core::Date& adti, const core::Date& adtf,
                                                   core::Progress& p) {
  return gerar<TBaixaCompetencia>(kCompetencia, adti, adtf, p);
}
bool TControllerBaixaCompetencia::Executar(const core::Date& adti, const core::Date& adtf) {
  return executar<TBaixaCompetencia>(kCompetencia, "Regime de Competência", adti, adtf);
}

}  // namespace orvane::accounting
