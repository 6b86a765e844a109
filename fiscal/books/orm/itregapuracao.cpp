/*
 * Maps the assessment line, its E111 adjustments and their kinds to database tables, and works out
 * the balance of a line from its amounts. A function-local static in the Meta() functions builds
 * the column list on the first call and hands out the same object afterwards. Callers fill the
 * input amounts first, then run Calcular or CalcularLivro, which write their results back into the
 * same record. The two place the carried balance differently, so vlcsubtotal depends on which ran
 * last.
 */
#include "fiscal/books/orm/itregapuracao.h"

namespace orvane::fiscal {

using namespace persistence;

const RecordMeta& TE111Ajuste::Meta() {
  static const RecordMeta meta = [] {
    // Filled by push_back because the elements are unique_ptr, which a brace list could not move
    // into the vector.
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TE111Ajuste::cde111ajuste, "cde111ajuste", Pk));
    c.push_back(col(&TE111Ajuste::cditregapuracao, "cditregapuracao", FK | AObrigatorio));
    c.push_back(col(&TE111Ajuste::cdtpe111ajuste, "cdtpe111ajuste", FK | AObrigatorio));
    c.push_back(col(&TE111Ajuste::nutpe111ajuste, "nutpe111ajuste"));
    c.push_back(col(&TE111Ajuste::vlajuste, "vlajuste"));
    c.push_back(col(&TE111Ajuste::nme111ajuste, "nme111ajuste"));
    return RecordMeta("e111ajuste", std::move(c), &TRegistroOrvane::Meta(),
                      [] { return std::make_unique<TE111Ajuste>(); });
  }();
  return meta;
}

const RecordMeta& TTpE111Ajuste::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TTpE111Ajuste::cdtpe111ajuste, "cdtpe111ajuste", Pk));
    c.push_back(col(&TTpE111Ajuste::nutpe111ajuste, "nutpe111ajuste"));
    c.push_back(col(&TTpE111Ajuste::nmtpe111ajuste, "nmtpe111ajuste"));
    c.push_back(col(&TTpE111Ajuste::cdnatureza, "cdnatureza"));
    return RecordMeta("tpe111ajuste", std::move(c), &TRegistroOrvane::Meta(),
                      [] { return std::make_unique<TTpE111Ajuste>(); });
  }();
  return meta;
}

// The e111ajuste list has no column here; its rows live in their own table and point back through
// cditregapuracao.
const RecordMeta& TItRegApuracao::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TItRegApuracao::cditregapuracao, "cditregapuracao", Pk));
    c.push_back(col(&TItRegApuracao::cdlp1a, "cdlp1a", FK | AObrigatorio));
    c.push_back(col(&TItRegApuracao::cdtpimposto, "cdtpimposto", FK | AObrigatorio));
    c.push_back(col(&TItRegApuracao::vldebito, "vldebito"));
    c.push_back(col(&TItRegApuracao::vldoutros, "vldoutros"));
    c.push_back(col(&TItRegApuracao::vldestorno, "vldestorno"));
    c.push_back(col(&TItRegApuracao::vldtotal, "vldtotal"));
    c.push_back(col(&TItRegApuracao::vlcredito, "vlcredito"));
    c.push_back(col(&TItRegApuracao::vlcoutros, "vlcoutros"));
    c.push_back(col(&TItRegApuracao::vlcestorno, "vlcestorno"));
    c.push_back(col(&TItRegApuracao::vlcsubtotal, "vlcsubtotal"));
    c.push_back(col(&TItRegApuracao::vlcsaldocredor, "vlcsaldocredor"));
    c.push_back(col(&TItRegApuracao::vlctotal, "vlctotal"));
    c.push_back(col(&TItRegApuracao::vlsaldodevedor, "vlsaldodevedor"));
    c.push_back(col(&TItRegApuracao::vldeducoes, "vldeducoes"));
    c.push_back(col(&TItRegApuracao::vlimposto, "vlimposto"));
    c.push_back(col(&TItRegApuracao::vlsaldocredor, "vlsaldocredor"));
    c.push_back(col(&TItRegApuracao::vl_aj_creditos, "vl_aj_creditos"));
    c.push_back(col(&TItRegApuracao::vl_deb_esp, "vl_deb_esp"));
    c.push_back(col(&TItRegApuracao::vldressarcimento, "vldressarcimento"));
    c.push_back(col(&TItRegApuracao::vl_deb_st, "vl_deb_st"));
    c.push_back(col(&TItRegApuracao::dsobservacao, "dsobservacao"));
    return RecordMeta("itregapuracao", std::move(c), &TRegistroOrvane::Meta(),
                      [] { return std::make_unique<TItRegApuracao>(); });
  }();
  return meta;
}

// The members are not in the initializer list and start at their defaults, so CopiarObjeto has to
// run for the copy to receive the values.
TItRegApuracao::TItRegApuracao(const TItRegApuracao& o) : TRegistroOrvane(o) { CopiarObjeto(o); }

TItRegApuracao& TItRegApuracao::operator=(const TItRegApuracao& o) {
  if (this != &o) {
    TRegistroOrvane::operator=(o);
    CopiarObjeto(o);
  }
  return *this;
}

// Totals are rebuilt from the input amounts, so a second run gives the same result. With vldebito
// 100, vlcredito 60, vlcsaldocredor 10, vldeducoes 5 and the rest zero, vlctotal is 70,
// vlsaldodevedor 30 and vlimposto 25.
void TItRegApuracao::Calcular() {
  vldtotal = vldebito + vldoutros + vldressarcimento + vldestorno;
  vlcsubtotal = vlcredito + vlcoutros + vlcestorno + vl_aj_creditos;
  vlctotal = vlcsubtotal + vlcsaldocredor;
  vlsaldodevedor = vldtotal - vlctotal;
  if (vlsaldodevedor < core::Currency()) vlsaldodevedor = {};
  // Both results are cleared first because at most one is set below; when debits equal credits
  // plus deductions, both stay zero.
  vlimposto = {};
  vlsaldocredor = {};
  // Deductions count beside the credits: with debits of 50 against 70 + 5, vlsaldocredor becomes
  // 25.
  const core::Currency creditos = vldeducoes + vlctotal;
  if (vldtotal > creditos) vlimposto = vldtotal - vldeducoes - vlctotal;
  else if (vldtotal < creditos) vlsaldocredor = creditos - vldtotal;
}

// Works from vldebito alone and leaves vldtotal untouched. Only the side that applies is written,
// so vlimposto and vlsaldocredor must be zero on entry, as in a new line. Debits of 100 against 60
// credit and 10 carried give vlimposto 30.
void TItRegApuracao::CalcularLivro() {
  vlcsubtotal = vlcredito + vlcsaldocredor + vlcoutros + vl_aj_creditos;
  vlsaldodevedor = vldebito - vlcsubtotal;
  if (vldebito > vlcsubtotal) vlimposto = vlsaldodevedor;
  else if (vldebito < vlcsubtotal) vlsaldocredor = vlcsubtotal - vldebito;
  // The carried balance is already inside the subtotal; adding it again here would count it twice.
  vlctotal = vlcsubtotal;
}

core::Currency TitregapuracaoList::vl_deb_st() const {
  core::Currency v;
  for (const auto& r : items) v += r->vl_deb_st;
  return v;
}

// Returns the first match; the list keeps ownership, so the pointer must not outlive the row.
TItRegApuracao* TitregapuracaoList::tpimposto(std::int32_t cdtpimposto) {
  for (auto& r : items)
    if (r->cdtpimposto == cdtpimposto) return r.get();
  return nullptr;
}

}  // namespace orvane::fiscal
