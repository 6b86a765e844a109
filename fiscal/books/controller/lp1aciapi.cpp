/*
 * Computes the monthly CIAP instalment of a book's rows and posts the resulting credit to the ICMS
 * assessment line. RecalcularVlAjuste runs over the rows, taking a document date for first
 * instalments, which may be prorated. Separately, AtualizarCreditoCiapi receives a finished credit
 * value and keeps three things in step: the stored E111 adjustment, the line's vlcoutros and the
 * recomputed line. The adjustment is recognised by its code together with kNomeCiapi.
 */
#include "fiscal/books/controller/lp1aciapi.h"

#include "session/rotina/rotinas.h"
#include "fiscal/books/model/lp1a.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"

namespace orvane::fiscal {

using persistence::TGetSQL;
using persistence::session;

namespace {

core::Currency centavos(double v) { return core::Currency::fromDouble(app::TXRotinas::roundzv(v, true, false)); }

}  // namespace

core::Currency TControllerLp1aCiapi::calcularvlajuste(const TLp1aCiapi& row, core::Date dtfinal, double,
                                                      core::Date dtdocumento) {
  // The 48th is rounded before any prorating: an adjustment value of 4800.00 gives 100.00 here.
  double v = app::TXRotinas::roundzv(row.ObterValorAjuste().toDouble() / 48.0, true, false);
  // Prorating needs dtfinal to be the last day of the document's month. The document's own day
  // counts, hence the + 1: 100.00 with a document of the 16th in a 30-day month gives 100 / 30 *
  // 15 = 50.00. An empty date or another month leaves the full 48th.
  if (row.nuparcela == 1 && !dtdocumento.isEmpty() && TControllerLp1a::UltimoDiaDoMes(dtdocumento) == dtfinal) {
    const int dias = dtfinal.civil().day;
    v = v / dias * (dias - dtdocumento.civil().day + 1);
    return centavos(v);
  }
  const core::Currency parcela = core::Currency::fromDouble(v);
  // A row of a purchase or an invoice carries its balance from its first book.
  // No instalment credits more than is left (48 rounded-up 48ths would pass the
  // document's ICMS); the last one credits its 48th like the others, and what a
  // prorated first month left is cancelled with the row, not credited.
  if (row.nuparcela > 1 && (row.cditentrada != 0 || row.cditsaida != 0)) {
    // A zero or negative balance counts as nothing left. With an instalment of 100.00, a balance
    // of 40.00 credits 40.00 and one of -5.00 credits 0.
    const core::Currency resto = row.vlsaldoanterior.raw() > 0 ? row.vlsaldoanterior : core::Currency();
    if (resto < parcela) return resto;
  }
  return parcela;
}

// The sale item is looked up first, so it wins if both codes are set. A typed row has neither and
// gets the empty date that switches prorating off.
core::Date TControllerLp1aCiapi::DataDocumento(const TLp1aCiapi& row) {
  const std::int64_t e = session().cdempresa();
  if (row.cditsaida != 0)
    return core::Date(TGetSQL::getTimeStamp(
        "select s.dtsaida from itsaida i join saida s on s.cdempresa=i.cdempresa and s.cdsaida=i.cdsaida where "
        "i.cdempresa=:e and i.cditsaida=:i",
        {{"e", e}, {"i", row.cditsaida}}));
  if (row.cditentrada != 0)
    return core::Date(TGetSQL::getTimeStamp(
        "select x.dtsaida from itentrada i join entrada x on x.cdempresa=i.cdempresa and x.cdentrada=i.cdentrada "
        "where i.cdempresa=:e and i.cditentrada=:i",
        {{"e", e}, {"i", row.cditentrada}}));
  return {};
}

// The document date matters to the first instalment alone, so later ones skip the query.
core::Currency TControllerLp1aCiapi::calcularvlajuste(const TLp1aCiapi& row, core::Date dtfinal, double coeficiente) {
  return calcularvlajuste(row, dtfinal, coeficiente, row.nuparcela == 1 ? DataDocumento(row) : core::Date());
}

void TControllerLp1aCiapi::RecalcularVlAjuste(TLp1aCiapiList& lista, core::Date dtfinal, double coeficiente) {
  for (auto& r : lista) {
    r->vlajuste = calcularvlajuste(*r, dtfinal, coeficiente);
    r->Atualizar();
  }
}

// Leaves linha.vlcoutros alone; the caller must add the value itself. The adjustment is not stored
// here, but a missing adjustment type is inserted at once.
void TModelItRegApuracao::AdicionarCreditoCiapi(TItRegApuracao& linha, core::Currency valor,
                                                const std::string& nutpe111ajusteciapi) {
  if (valor.isZero()) return;
  TE111Ajuste* a = linha.e111ajuste.New();
  a->cdempresa = linha.cdempresa;
  a->cde111ajuste = persistence::TGerar::GerarCodigo("e111ajuste");
  a->cditregapuracao = linha.cditregapuracao;
  a->cdtpe111ajuste = TModelTpE111Ajuste::AdicionarCiapi(nutpe111ajusteciapi);
  a->nutpe111ajuste = nutpe111ajusteciapi;
  a->nme111ajuste = kNomeCiapi;
  a->vlajuste = valor;
}

void TModelItRegApuracao::AtualizarCreditoCiapi(TItRegApuracao& linha, core::Currency valor,
                                                const std::string& nutpe111ajusteciapi) {
  linha.e111ajuste.LerSql(
      "select * from e111ajuste where cdempresa=:e and cditregapuracao=:l and nutpe111ajuste=:n and nme111ajuste=:m",
      {{"e", session().cdempresa()}, {"l", linha.cditregapuracao}, {"n", nutpe111ajusteciapi}, {"m", std::string(kNomeCiapi)}});
  if (!valor.isZero() && !linha.e111ajuste.empty()) {
    for (auto& a : linha.e111ajuste) {
      // The old amount comes out before the new one goes in: vlcoutros 500.00 with a stored 100.00
      // and a new 130.00 becomes 530.00, keeping the other credits in the total.
      linha.vlcoutros = linha.vlcoutros - a->vlajuste + valor;
      a->vlajuste = valor;
      a->Update();
    }
    linha.Calcular();
    linha.Update();
  } else if (!valor.isZero()) {
    linha.vlcoutros += valor;
    linha.Calcular();
    linha.Update();
    AdicionarCreditoCiapi(linha, valor, nutpe111ajusteciapi);
    // The list was empty, and a nonzero value guarantees that AdicionarCreditoCiapi appended, so
    // back() is the new adjustment.
    linha.e111ajuste.items.back()->Insert();
  } else {
    // For a zero value, what the deleted adjustments had contributed leaves vlcoutros. The line is
    // recomputed and stored even when there was none.
    for (auto& a : linha.e111ajuste) {
      a->Delete();
      linha.vlcoutros -= a->vlajuste;
    }
    linha.Calcular();
    linha.Update();
  }
}

// An existing type is returned as it stands, keeping its name and nature; a code of 0 means none
// was found.
std::int32_t TModelTpE111Ajuste::AdicionarCiapi(const std::string& nutpe111ajuste) {
  const std::int64_t cd = TGetSQL::getInt(
      "select cdtpe111ajuste from tpe111ajuste where cdempresa=:e and nutpe111ajuste=:n",
      {{"e", session().cdempresa()}, {"n", nutpe111ajuste}});
  if (cd != 0) return static_cast<std::int32_t>(cd);
  TTpE111Ajuste t;
  t.cdempresa = session().cdempresa();
  t.cdtpe111ajuste = persistence::TGerar::GerarCodigo("tpe111ajuste");
  t.nutpe111ajuste = nutpe111ajuste;
  t.nmtpe111ajuste = TModelItRegApuracao::kNomeCiapi;
  t.cdnatureza = "C";
  t.Insert();
  return t.cdtpe111ajuste;
}

}  // namespace orvane::fiscal
