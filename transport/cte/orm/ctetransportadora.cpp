/*
 * Keeps the carrier lines of a CT-e and works out what is withheld from the vehicle owner's
 * freight. The tax of a line depends on the owner's other freights in the same month, carried in a
 * TValorImposto: CalcularIRRF loads those totals from the database for one edited line, while
 * RecalcularImpostos rebuilds the month line by line and accumulates them. Both pass through
 * calcularImpostos. RecalcularImpostos queues the updates and can collect new payable values,
 * which AtualizarAutpagtos then applies in the caller's transaction.
 */
#include "transport/cte/orm/ctetransportadora.h"

#include <cmath>

#include "core/arredondamento.h"
#include "core/errors.h"
#include "session/rotina/numbermask.h"
#include "core/text.h"
#include "finance/balances/model/balance_service.h"
#include "masterdata/carriers/orm/transportadora.h"
#include "session/company/orm/empresa.h"
#include "persistence/lista/comandosql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "transport/cte/orm/cte.h"
#include "transport/cte/orm/tabirpf.h"

namespace orvane::transport {

using namespace persistence;
using core::Currency;

namespace {

// Percentages are worked out in long double and turned back into Currency at the end, so the
// intermediate products are not rounded to money.
long double fretesLd(Currency c) { return static_cast<long double>(c.raw()) / Currency::kScale; }
Currency fretesCentavos(long double v) { return core::arredondarPar(static_cast<double>(v)); }

// The first and the last day of the month of `dia`.
void mesDe(core::Date dia, core::Date& inicio, core::Date& fim) {
  // The last day is the first of the next month less one day, which settles month lengths and leap
  // years: 10 February 2024 gives 1 March less a day, 29 February. December moves on to January of
  // the next year.
  const core::CivilDateTime c = dia.civil();
  inicio = core::Date::fromCivil(c.year, c.month, 1);
  const int ano = c.month == 12 ? c.year + 1 : c.year, mes = c.month == 12 ? 1 : c.month + 1;
  fim = core::Date(core::Date::fromCivil(ano, mes, 1).dateTime().addDays(-1));
}

// The freight rows of an individual owner on the CT-e of a month.
const char* const kFretesDoMes =
    " from ctetransportadora inner join cte on cte.cdcte=ctetransportadora.cdcte and "
    "cte.cdempresa=ctetransportadora.cdempresa inner join transportadora on "
    "transportadora.cdtransportadora=ctetransportadora.cdproprietario and "
    "transportadora.cdempresa=ctetransportadora.cdempresa where transportadora.tppessoa='F' and "
    "ctetransportadora.cdempresa=:e and ctetransportadora.cdproprietario=:p and cte.dtemissao between :i and :f";

}  // namespace

void CarregarValorImpostoMes(TValorImposto& totals) {
  // dtemissao, cdproprietario and cdcte must be filled in beforehand; the three sums are the
  // result. SEST/SENAT is not summed because its formula uses the line's own freight alone.
  core::Date inicio, fim;
  mesDe(totals.dtemissao, inicio, fim);
  const platform::db::Params p{{"e", session().cdempresa()}, {"p", totals.cdproprietario}, {"i", inicio},
                               {"f", fim}, {"c", totals.cdcte}};
  // The CT-e in hand is left out with all its lines, since calcularImpostos adds the current
  // freight itself and would otherwise count a saved line twice.
  const std::string de = std::string(kFretesDoMes) + " and ctetransportadora.cdcte<>:c";
  // The sum of no rows is null in SQL; coalesce makes it zero for the owner's first freight of the
  // month.
  totals.vlinss = TGetSQL::getCurr("select coalesce(sum(ctetransportadora.vlinss),0)" + de, p);
  totals.vlfrete = TGetSQL::getCurr("select coalesce(sum(ctetransportadora.vlfrete),0)" + de, p);
  totals.vlirrf = TGetSQL::getCurr("select coalesce(sum(ctetransportadora.vlirrf),0)" + de, p);
}

const RecordMeta& TCTETransportadora::Meta() {
  static const RecordMeta m = [] {
    using T = TCTETransportadora;
    std::vector<std::unique_ptr<Column>> c;
    // The CT-e and the carrier together identify a line. No code of its own exists, so
    // CopiarInserir generates none.
    c.push_back(col(&T::cdcte, "cdcte", Pk));
    c.push_back(col(&T::cdtransportadora, "cdtransportadora", Pk));
    c.push_back(col(&T::cdveiculo, "cdveiculo", FK));
    c.push_back(col(&T::cdveiculocarreta, "cdveiculocarreta", FK));
    c.push_back(col(&T::cdautpagto, "cdautpagto", FK));
    c.push_back(col(&T::cdveiculocarreta2, "cdveiculocarreta2", FK));
    c.push_back(col(&T::cdproprietario, "cdproprietario", FK));
    c.push_back(col(&T::cdadntfornecedor, "cdadntfornecedor", FK));
    c.push_back(col(&T::cdtppagamentociot, "cdtppagamentociot", FK));
    c.push_back(col(&T::vlservico, "vlservico"));
    c.push_back(col(&T::vlfrete, "vlfrete"));
    c.push_back(col(&T::vlpedagio, "vlpedagio"));
    c.push_back(col(&T::vladiantamento, "vladiantamento"));
    c.push_back(col(&T::vlinss, "vlinss"));
    c.push_back(col(&T::vlsestsenat, "vlsestsenat"));
    c.push_back(col(&T::vldesconto, "vldesconto"));
    c.push_back(col(&T::vlsaldo, "vlsaldo"));
    c.push_back(col(&T::dsobservacao, "dsobservacao"));
    c.push_back(col(&T::vlacrescimo, "vlacrescimo"));
    c.push_back(col(&T::vlirrf, "vlirrf"));
    c.push_back(col(&T::nuseguradora, "nuseguradora"));
    c.push_back(col(&T::vlfretepeso, "vlfretepeso"));
    c.push_back(col(&T::vlseguroambiental, "vlseguroambiental"));
    c.push_back(col(&T::nudependentes, "nudependentes"));
    c.push_back(col(&T::vlbaseirpf, "vlbaseirpf"));
    c.push_back(col(&T::vldependente, "vldependente"));
    c.push_back(col(&T::prdesconto, "prdesconto"));
    c.push_back(col(&T::vlutilizado, "vlutilizado"));
    c.push_back(col(&T::vldescontoextra, "vldescontoextra"));
    c.push_back(col(&T::bocalcularimposto, "bocalcularimposto"));
    c.push_back(col(&T::nuplaca, "nuplaca"));
    c.push_back(col(&T::nuplacacarreta, "nuplacacarreta"));
    c.push_back(col(&T::nuplacacarreta2, "nuplacacarreta2"));
    return RecordMeta("ctetransportadora", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<T>(); });
  }();
  return m;
}

void TCTETransportadora::CopiarInserir(std::int32_t acdcte, const TCTETransportadora& origem, TCmdSQLList& sql) {
  CopiarObjeto(origem);
  cdcte = acdcte;
  // Zero means no payable. The copy must not point to the source's payable, or deleting or
  // recalculating the copy would act on it.
  cdautpagto = 0;
  cdempresa = 0;
  tsinclusao = {};
  tsalteracao = {};
  sql.Adicionar(SqlCommand{Insert(true), SQLInsert(), AllParams()});
}

std::int32_t TCTETransportadora::GetQtEixos() const {
  // Counts the axles of the vehicle objects as they stand in memory; nothing here loads them from
  // the vehicle codes.
  return veiculo.nueixos + veiculocarreta.nueixos + veiculocarreta2.nueixos;
}

Currency TCTETransportadora::GetVlAutpagto() const {
  // Unlike vlsaldo, this leaves out the advance and the environmental insurance and adds the toll
  // in all cases. Freight 1000, discount 50, toll 80, IRRF 20, INSS 110 and SEST/SENAT 5 give 895.
  return vlfrete - vldesconto + vlpedagio + vlacrescimo - vlirrf - vlinss - vlsestsenat - vldescontoextra;
}

void TCTETransportadora::calcularImpostos(const TValorImposto& mes) {
  TTabIRPF tabela;
  tabela.LerVigente(mes.dtemissao);
  // With a base of 20% and a rate of 2.5%, a freight of 1000 gives 200 and then 5.00.
  vlsestsenat = fretesCentavos(fretesLd(vlfrete) * tabela.prbaseinss / 100 * tabela.prsestsenat / 100);
  vlinss = tabela.CalcularVlInss(vlfrete, mes.vlinss);
  vldependente = tabela.vldependente * nudependentes;
  // The income tax base covers the whole month: this freight plus those in mes. The dependants'
  // deduction and the month's INSS come off it, so vlinss has to be worked out before this step.
  vlbaseirpf = core::moeda(static_cast<double>(fretesLd(vlfrete + mes.vlfrete) * tabela.prbasecalculoir / 100));
  vlbaseirpf = vlbaseirpf - vldependente - (vlinss + mes.vlinss);
  // The table gives the tax on the month's base, and what was already withheld is taken off: 100
  // due with 60 withheld leaves 40. If more was withheld than is due, the line gets zero and not a
  // credit.
  vlirrf = tabela.ittabirpf.CalcularVlIRPF(tabela.cdtabirpf, vlbaseirpf) - mes.vlirrf;
  if (vlirrf < Currency()) vlirrf = Currency();
}

void TCTETransportadora::CalcularIRRF(core::Date adtemissao, const std::string& atppessoa,
                                      const std::string& afieldname, Currency avlfretecte) {
  const masterdata::TEmpresa& e = sessaoCte().Empresa();
  const std::string campo = core::lowerAscii(afieldname);
  // Equal values are refused too: 1000 against a CT-e freight of 1000 throws. A CT-e freight of
  // zero skips the check.
  if (e.boctevlfretemaior != "S" && !avlfretecte.isZero() && avlfretecte <= vlfrete)
    throw core::ValidationError("Valor do Frete deve ser menor do que o valor do Frete do CTE.");
  // The edited field decides which side is derived. A typed discount is kept and its rate rounded
  // to two decimals: 33.33 on 1000 gives 3.33. After an edit of another field the amount follows
  // the rate, so 3.33% of 1000 gives 33.30.
  if (campo == "vldesconto") {
    // A discount on no freight has no rate.
    prdesconto = vlfrete.isZero() ? 0
                                  : std::round(static_cast<double>(fretesLd(vldesconto) / fretesLd(vlfrete) * 100) * 100) /
                                        100;
  } else {
    vldesconto = fretesCentavos(fretesLd(vlfrete) * prdesconto / 100);
  }
  if (atppessoa == "F" && bocalcularimposto == "S") {
    TValorImposto mes;
    mes.dtemissao = adtemissao;
    mes.cdproprietario = cdproprietario;
    mes.cdcte = cdcte;
    CarregarValorImpostoMes(mes);
    calcularImpostos(mes);
  } else {
    vlsestsenat = vlinss = vlirrf = vlbaseirpf = vldependente = Currency();
  }
  // Recomputed after a change of the freight alone, so a typed advance survives other edits. It
  // needs the taxes above: 40% of 1000 is 400, less 135 withheld gives 265.
  if (campo == "vlfrete" && e.pradiantamentorpa > 0)
    vladiantamento = fretesCentavos(e.pradiantamentorpa * fretesLd(vlfrete) / 100 - fretesLd(vlirrf) -
                                    fretesLd(vlinss) - fretesLd(vlsestsenat));
  // Continuing that example with a discount of 50, the balance is 1000 - 265 - 135 - 50 = 550. The
  // checks below come after the fields are set, so an exception leaves the new values in the line.
  vlsaldo = vlfrete + vlacrescimo - vladiantamento - vlirrf - vlinss - vlsestsenat - vldesconto - vldescontoextra -
            vlseguroambiental;
  if (e.boctesomarpedagiosaldo == "S") vlsaldo += vlpedagio;
  if (vlsaldo < Currency())
    throw core::ValidationError("Valor do Saldo não pode ser negativo.\rAltere os valores parar poder continuar.");
  // The minimum is cut to whole units: 10% of 1234.56 is 123.456, so a balance of 123.00 still
  // passes.
  const Currency minimo = Currency::fromUnits(static_cast<std::int64_t>(
      std::trunc(static_cast<double>(fretesLd(vlfrete) * e.prctesaldo / 100))));
  if (vlsaldo < minimo)
    throw core::ValidationError("Valor do Saldo não pode ser menor que " + core::formatDouble(e.prctesaldo, ',') +
                                "% do valor do frete.\rAltere os valores parar poder continuar.");
}

bool TctetransportadoraList::Ler(const std::string& sqlwhere, const std::string& sqlorderby, bool boselect) {
  return LerSql(boselect ? sqlwhere : TGetSQL::selectWhere("ctetransportadora", sqlwhere, sqlorderby, true));
}

bool TctetransportadoraList::Ler(std::int64_t codigo, const std::string& cdfield) {
  return LerSql(TGetSQL::selectFrom("ctetransportadora", codigo, cdfield, ""));
}

void TctetransportadoraList::Copiar(std::int32_t acdcte, const TctetransportadoraList& alista, TCmdSQLList& sql) {
  for (const auto& r : alista.items) New()->CopiarInserir(acdcte, *r, sql);
}

bool TctetransportadoraList::CheckBaixaAutpagto() const {
  for (const auto& r : items) {
    // Lines without a payable cost no query; the first one with a settlement ends the search.
    if (r->cdautpagto == 0) continue;
    if (TGetSQL::getInt("select count(*) from baixa where cdempresa=:e and cdautpagto=:a",
                        {{"e", session().cdempresa()}, {"a", r->cdautpagto}}) > 0)
      return true;
  }
  return false;
}

void TctetransportadoraList::Excluir(TCmdSQLList& sql, bool boscript) {
  for (auto& r : items) {
    // The payables of the lines are left alone here; ExcluirAutpagto deals with those.
    sql.Adicionar(SqlCommand{r->Delete(true), r->SQLDelete(), r->KeyParams()});
    if (!boscript) r->Delete();
  }
}

void TctetransportadoraList::ExcluirAutpagto(TCmdSQLList& sql, bool boscript) {
  const std::int64_t e = session().cdempresa();
  for (auto& r : items) {
    if (r->cdautpagto == 0) continue;
    // A payable that is already gone adds no statement.
    if (TGetSQL::getInt("select count(*) from autpagto where cdempresa=:e and cdautpagto=:a",
                        {{"e", e}, {"a", r->cdautpagto}}) == 0)
      continue;
    SqlCommand c{"delete from autpagto where cdempresa=" + std::to_string(e) +
                     " and cdautpagto=" + std::to_string(r->cdautpagto),
                 "delete from autpagto where cdempresa=:e and cdautpagto=:a", {{"e", e}, {"a", r->cdautpagto}}};
    // Must run before the move below, which hands the command over to the list.
    if (!boscript) TCmdSQLList::Exec(c);
    sql.Adicionar(std::move(c));
  }
}

TctetransportadoraList::Recalculo& TctetransportadoraList::recalculo() {
  // One function object for the whole process, returned by reference so that it can be replaced.
  // Once set, it takes over RecalcularImpostos, and the excluded CT-e, the transaction and the
  // payable list are not passed to it.
  static Recalculo r;
  return r;
}

void TctetransportadoraList::RecalcularImpostos(TCmdSQLList& sql, std::int64_t acdproprietario, core::Date pdtemissao,
                                                std::int32_t aexcluircte, platform::db::Transaction* tr,
                                                std::vector<AutpagtoRecalculado>* autpagtos) {
  if (recalculo()) return recalculo()(sql, acdproprietario, pdtemissao);
  if (acdproprietario == 0) return;
  const std::int64_t e = session().cdempresa();
  masterdata::TTransportadora dono;
  // With a transaction, the owner and the lines are read through it, so its own uncommitted
  // changes count.
  const bool achou = tr ? dono.Select(*tr, e, acdproprietario) : dono.Select(acdproprietario);
  if (!achou) return;
  core::Date inicio, fim;
  mesDe(pdtemissao, inicio, fim);
  const platform::db::Params p{{"e", e}, {"p", acdproprietario}, {"i", inicio}, {"f", fim}, {"x", aexcluircte}};
  // The order matters: the tax of a line builds on the lines before it, and the CT-e code settles
  // equal dates.
  const std::string texto = std::string("select ctetransportadora.*") + kFretesDoMes +
                            " and ctetransportadora.cdcte<>:x order by cte.dtemissao,cte.cdcte";
  TctetransportadoraList linhas;
  if (tr) linhas.LerSql(*tr, texto, p); else linhas.LerSql(texto, p);
  TValorImposto mes;
  mes.dtemissao = pdtemissao;
  mes.cdproprietario = acdproprietario;
  for (auto& r : linhas.items) {
    // The old withholdings are kept before they are overwritten. If they go from 130 to 150, the
    // balance drops by 20.
    const Currency retido = r->vlirrf + r->vlinss + r->vlsestsenat;
    r->nudependentes = 0;
    if (dono.tppessoa == "F") {
      r->nudependentes = dono.nudependentes;
      mes.cdcte = r->cdcte;
      r->calcularImpostos(mes);
    } else {
      r->vlsestsenat = r->vlinss = r->vldependente = r->vlbaseirpf = r->vlirrf = Currency();
    }
    // What the owner is still owed moves by what the withholdings moved.
    r->vlsaldo += retido - (r->vlirrf + r->vlinss + r->vlsestsenat);
    // Taken after the taxes, since GetVlAutpagto subtracts them.
    if (autpagtos && r->cdautpagto != 0) autpagtos->push_back({r->cdautpagto, r->GetVlAutpagto()});
    // Added after the line is calculated, so mes holds the earlier lines alone. With three
    // freights of 1000, the lines see 0, 1000 and 2000.
    mes.vlinss += r->vlinss;
    mes.vlfrete += r->vlfrete;
    mes.vlirrf += r->vlirrf;
    const std::string t = r->Update(true);
    sql.Adicionar(SqlCommand{t, r->SQLUpdate(), r->AllParams()});
  }
}

std::vector<std::string> TctetransportadoraList::AtualizarAutpagtos(platform::db::Transaction& tr,
                                                                     const std::vector<AutpagtoRecalculado>& autpagtos) {
  std::vector<std::string> avisos;
  if (autpagtos.empty()) return avisos;
  const std::int64_t e = session().cdempresa();
  finance::BalanceService sv(tr);
  for (const AutpagtoRecalculado& a : autpagtos) {
    platform::db::Statement st(tr,
                               "select t.nuautpagto, t.vlautpagto, coalesce(t.vlrecebido, 0), (select count(*) from "
                               "baixa b where b.cdempresa=t.cdempresa and b.cdautpagto=t.cdautpagto) from autpagto t "
                               "where t.cdempresa=:e and t.cdautpagto=:a");
    st.setAll({{"e", e}, {"a", a.cdautpagto}});
    st.execute();
    // A payable that no longer exists is passed over without a notice.
    if (!st.fetch()) continue;
    const std::string numero = core::trimBlanks(st.isNull(0) ? std::string() : st.asString(0));
    const auto moedaDe = [](const core::Value& v) {
      const auto* c = std::get_if<Currency>(&v);
      return c ? *c : Currency();
    };
    const Currency atual = moedaDe(st.value(1));
    // A received amount above zero or a single settlement row counts as paid. A null amount reads
    // as zero.
    const bool pago = moedaDe(st.value(2)) > Currency() || st.asInt64(3) > 0;
    // The columns are copied out first, then the cursor is closed before the same transaction runs
    // the update.
    st.closeCursor();
    if (atual == a.vlautpagto) continue;
    // A paid payable keeps its value and the user gets a notice instead. For 900 stored and 875
    // recalculated, the difference shown is -25.
    if (pago) {
      const auto moeda = [](Currency v) { return "R$ " + app::formatNumber("###,###,##0.00", v); };
      avisos.push_back("O contas a pagar " + numero + " já tem pagamento e não foi alterado.\rValor do contas a pagar: " +
                       moeda(atual) + "\rValor recalculado do frete: " + moeda(a.vlautpagto) + "\rDiferença: " +
                       moeda(a.vlautpagto - atual) + ".");
      continue;
    }
    tr.execute("update autpagto set vlautpagto=:v where cdempresa=:e and cdautpagto=:a",
               {{"v", a.vlautpagto}, {"e", e}, {"a", a.cdautpagto}});
    // Runs after the new value is stored and in the same transaction, so the balances are worked
    // out from it.
    sv.recalcularAutpagto(a.cdautpagto);
  }
  return avisos;
}

std::string TctetransportadoraList::ObservacaoRodovirario() const {
  std::string s;
  for (const auto& r : items) {
    if (!s.empty()) s += "/";
    s += masterdata::TVeiculo::PlacaUf(r->cdveiculo, "do Cavalo");
    const std::string c1 = masterdata::TVeiculo::PlacaUf(r->cdveiculocarreta, "da Carreta");
    // An empty text means there is no trailer to show, and its separator is left out as well.
    if (!c1.empty()) s += " - " + c1;
    const std::string c2 = masterdata::TVeiculo::PlacaUf(r->cdveiculocarreta2, "da Carreta 2");
    if (!c2.empty()) s += " - " + c2;
    masterdata::TTransportadora m;
    m.Select(r->cdtransportadora);
    s += " - Motorista: " + m.nmtransportadora;
  }
  return s;
}

std::string TctetransportadoraList::ObservacaoSubContratado() const {
  std::string s;
  for (const auto& r : items) {
    if (!s.empty()) s += "/";
    s += "Transporte subcontratado com " + masterdata::TTransportadora::DadosProprietario(r->cdproprietario) +
         " proprietário do veículo " + masterdata::TVeiculo::MarcaPlacaRenavam(r->cdveiculo) + " " +
         masterdata::TTransportadora::DadosMotorista(r->cdtransportadora);
    const std::string c1 = masterdata::TVeiculo::PlacaUf(r->cdveiculocarreta, "");
    if (!c1.empty()) s += " Veículo 2 " + c1;
    // The number stands for the trailer's position, so a second trailer is "Veículo 3" even if the
    // first is missing.
    const std::string c2 = masterdata::TVeiculo::PlacaUf(r->cdveiculocarreta2, "");
    if (!c2.empty()) s += " Veículo 3 " + c2;
  }
  return s;
}

// The member pointer picks the field, so the totals below share one loop; an empty list gives
// zero.
Currency TctetransportadoraList::soma(Currency TCTETransportadora::*campo) const {
  Currency s;
  for (const auto& r : items) s += (*r).*campo;
  return s;
}
Currency TctetransportadoraList::vlfrete() const { return soma(&TCTETransportadora::vlfrete); }
Currency TctetransportadoraList::vlpedagio() const { return soma(&TCTETransportadora::vlpedagio); }
Currency TctetransportadoraList::vladiantamento() const { return soma(&TCTETransportadora::vladiantamento); }
Currency TctetransportadoraList::vlinss() const { return soma(&TCTETransportadora::vlinss); }
Currency TctetransportadoraList::vlsestsenat() const { return soma(&TCTETransportadora::vlsestsenat); }
Currency TctetransportadoraList::vlirrf() const { return soma(&TCTETransportadora::vlirrf); }

void registerCteTransportadoraRecords() { registerRecord(TCTETransportadora::Meta()); }

}  // namespace orvane::transport
