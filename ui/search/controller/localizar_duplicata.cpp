/*
 * Builds the statement and criteria that list receivable titles, and checks the chosen titles
 * before they are settled, billed or deleted. The constructor declares lookups, periods and ranges
 * by name and Criterios later asks for them by name, so the two lists must agree. The Conferir
 * methods read plain Linha rows and stop at the first title that may not go on, throwing a
 * ValidationError with the message for the person. PodeExcluir reads the dataset's current row and
 * answers yes or no instead. The actions themselves are functions kept in one shared table.
 */
#include "ui/search/controller/localizar_duplicata.h"

#include <stdexcept>
#include <tuple>

#include "core/errors.h"
#include "core/text.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/db/campo_vazio.h"
#include "platform/db/dataset.h"
#include "ui/search/controller/filtros.h"

namespace orvane::ui {

using core::Currency;

// The table is built on the first call and is the same object for every caller, so what one
// installs the others see. Its functions start empty, and calling an empty std::function throws,
// so test one before using it.
AcoesDuplicata& acoesDuplicata() {
  static AcoesDuplicata a;
  return a;
}

TLocalizarDuplicata::TLocalizarDuplicata(platform::db::Connection& connection)
    : TLocalizarBase(connection, "duplicata", "duplicata") {
  DeclararLookup("setboleto");
  DeclararLookup("tpcobranca");
  DeclararLookup("tpag");
  DeclararLookup("stduplicata");
  for (const char* d : {"dtemissao", "dtbaixa", "dtvencimento", "dtprorrogacao"}) DeclararPeriodo(d);
  DeclararFaixaValor("vlduplicata");
  DeclararFaixaValor("vlcomissao");
}

std::string TLocalizarDuplicata::SelectBase() const {
  // The related tables are left joined, so a title without a sale, a CT-e or a representative
  // still gets its row. SAIDA and CTE each bring a NUCHAVENFE; the aliases ending in 55 and 57
  // keep the two apart.
  return "SELECT DUPLICATA.CDEMPRESA,DUPLICATA.CDDUPLICATA,DUPLICATA.NUDUPLICATA,DUPLICATA.DTEMISSAO,"
         "DUPLICATA.DTVENCIMENTO,DUPLICATA.DTPRORROGACAO,DUPLICATA.DTBAIXA,DUPLICATA.CDCLIENTE,DUPLICATA.CDTPCOBRANCA,"
         "duplicata.cdtpag,DUPLICATA.DSHISTORICO,DUPLICATA.VLSALDO,DUPLICATA.VLBAIXA,DUPLICATA.VLRECEBIDO,"
         "DUPLICATA.CDPLCONTA,DUPLICATA.NUNOSSONUMERO,DUPLICATA.VLCOMISSAO,DUPLICATA.VLDUPLICATA,DUPLICATA.PRMULTA,"
         "DUPLICATA.PRMORADIARIA,DUPLICATA.CDSAIDA,DUPLICATA.CDCTE,DUPLICATA.CDNEGOCIACAOSAIDA,"
         "duplicata.VLJUROSANTECIPACAO,DUPLICATA.CDSTDUPLICATA,DUPLICATA.CDSETBOLETO,CLIENTE.NMCLIENTE,"
         "coalesce(CLIENTE.NUCPF,'')||coalesce(CLIENTE.NUCNPJ,'') NUCNPJCPF,STDUPLICATA.NUCOR,SAIDA.NUCHAVENFE "
         "NUCHAVENFE55,SAIDA.NUDOCFISCALICMS,CTE.NUCHAVENFE NUCHAVENFE57,REPRESENTANTE.NMREPRESENTANTE,CONTA.NUCOR "
         "NUCORCONTA,conta.nmconta,TPAG.NMTPAG,tband.NMtband,TPCOBRANCA.NMTPCOBRANCA,STDUPLICATA.NMSTDUPLICATA,"
         "rmatividade.nmrmatividade,municipio.nmmunicipio,uf.sguf,(select first 1 cobranca.nuremessa from cobranca "
         "inner join itcobranca on itcobranca.cdempresa=cobranca.cdempresa and itcobranca.cdcobranca=cobranca.cdcobranca "
         "where itcobranca.cdduplicata=duplicata.cdduplicata) nuremessa,SETBOLETO.NMSETBOLETO,"
         // The chart account as the user knows it: its level and name.
         "PLCONTA.NUNIVEL||' - '||PLCONTA.NMPLCONTA NUPLCONTA FROM DUPLICATA LEFT JOIN "
         "SAIDA ON SAIDA.CDEMPRESA=DUPLICATA.CDEMPRESA AND SAIDA.CDSAIDA=DUPLICATA.CDSAIDA LEFT JOIN TPAG ON "
         "TPAG.CDTPAG=DUPLICATA.CDTPAG LEFT JOIN tband ON tband.CDtband=DUPLICATA.CDtband LEFT JOIN TPCOBRANCA ON "
         "TPCOBRANCA.CDEMPRESA=DUPLICATA.CDEMPRESA AND TPCOBRANCA.CDTPCOBRANCA=DUPLICATA.CDTPCOBRANCA LEFT JOIN CTE ON "
         "CTE.CDEMPRESA=DUPLICATA.CDEMPRESA AND CTE.CDCTE=DUPLICATA.CDCTE LEFT JOIN CLIENTE ON "
         "CLIENTE.CDCLIENTE=DUPLICATA.CDCLIENTE and DUPLICATA.CDEMPRESA=CLIENTE.CDEMPRESA left join rmatividade on "
         "rmatividade.cdempresa=cliente.cdempresa and rmatividade.cdrmatividade=cliente.cdrmatividade left join "
         "municipio on municipio.cdmunicipio=cliente.cdmunicipio left join uf on uf.cduf=cliente.cduf LEFT JOIN "
         "STDUPLICATA ON STDUPLICATA.CDSTDUPLICATA=DUPLICATA.CDSTDUPLICATA LEFT JOIN CONTA ON "
         "CONTA.CDEMPRESA=DUPLICATA.CDEMPRESA AND CONTA.CDCONTA=DUPLICATA.CDCONTA LEFT JOIN SETBOLETO ON "
         "SETBOLETO.CDEMPRESA=DUPLICATA.CDEMPRESA AND DUPLICATA.CDSETBOLETO=SETBOLETO.CDSETBOLETO LEFT JOIN "
         "REPRESENTANTE ON REPRESENTANTE.CDEMPRESA=DUPLICATA.CDEMPRESA AND "
         "REPRESENTANTE.CDREPRESENTANTE=DUPLICATA.CDREPRESENTANTE LEFT JOIN PLCONTA ON "
         "PLCONTA.CDEMPRESA=DUPLICATA.CDEMPRESA AND PLCONTA.CDPLCONTA=DUPLICATA.CDPLCONTA ";
}

std::string TLocalizarDuplicata::OrderBy() const { return "order by duplicata.dtemissao desc,duplicata.nuduplicata desc"; }

void TLocalizarDuplicata::Criterios(std::string& w) const {
  // These are the same two states ConferirBaixa accepts, so a change to one list concerns the
  // other.
  if (textos.saldoAberto) w += " and duplicata.cdstduplicata in (1, 4) ";
  AdicionarFiltroTipoPessoa(textos.tppessoa, "cliente", w, 0);
  AdicionarFiltroLike(textos.nuduplicata, "duplicata", "nuduplicata", w, 0, true);
  AdicionarFiltroLike(textos.dshistorico, "duplicata", "dshistorico", w, 0, true);
  AdicionarFiltroComeco(textos.nunossonumero, "duplicata", "nunossonumero", w, 0);
  AdicionarFiltroCodigo(textos.cdrepresentante, "duplicata", "cdrepresentante", w, 0);
  // The lookups were declared without their prefix: setboleto there is cdsetboleto here.
  for (const char* c : {"cdsetboleto", "cdtpcobranca", "cdtpag", "cdstduplicata", "dtemissao", "dtbaixa",
                        "dtvencimento", "dtprorrogacao", "vlduplicata", "vlcomissao"})
    AdicionarCriterio(c, w);
  const std::string cliente = core::trimBlanks(textos.cdcliente);
  if (!cliente.empty()) {
    std::int64_t cd = 0;
    try {
      // Parsing comes before the filter, so text that is not a number ends in a message quoting
      // what was typed.
      cd = core::parseInt64(cliente);
    } catch (const std::invalid_argument&) {
      throw core::ValidationError("'" + cliente + "' não é um código de cliente.", "edtcdcliente");
    }
    AdicionarFiltroClienteFilial(core::Value(cd), "duplicata", "cdcliente", w, 0);
  }
  // The person types a level code but the title holds the row's own code, so each level is first
  // looked up through nunivel. A blank level adds no condition.
  for (auto [nivel, tabela, coluna] : {std::tuple{textos.nuplconta, "plconta", "cdplconta"},
                                       std::tuple{textos.nucntcusto, "cntcusto", "cdcntcusto"}}) {
    const std::string n = core::trimBlanks(nivel);
    if (n.empty()) continue;
    const std::int64_t cd = persistence::XRegistro::StrToCode(tabela, n, "nunivel");
    AdicionarFiltroValor(core::Value(cd), "duplicata", coluna, w, 0, false);
  }
}

// A title due on the 10th and put off to the 25th counts from the 25th; the due date serves when
// there is no prorogation.
core::Date TLocalizarDuplicata::DataDeAtraso(core::Date prorrogacao, core::Date vencimento) {
  return prorrogacao.isEmpty() ? vencimento : prorrogacao;
}

Currency TLocalizarDuplicata::MultaDia(Currency saldo, double prmulta, core::Date prorrogacao, core::Date vencimento,
                                       core::Date hoje) {
  const core::Date d = DataDeAtraso(prorrogacao, vencimento);
  // The comparison is strict: a title due today is not late yet and owes nothing, while one due
  // yesterday does. A row with neither date owes nothing either.
  if (saldo.isZero() || d.isEmpty() || !(d < hoje)) return Currency();
  // The rate is a percentage applied once, whatever the number of days late: 1500.00 at 2 gives
  // 30.00.
  return saldo.times(prmulta / 100);
}

void TLocalizarDuplicata::ConferirBaixa(const std::vector<Linha>& linhas) {
  for (const Linha& l : linhas) {
    if (l.cdstduplicata != 1 && l.cdstduplicata != 4)
      throw core::ValidationError("Não é possível baixar.\rSelecione somente documentos abertos ou parciais.");
    // A zero cdsaida means the title comes from no sale. Among sales, document type 55 needs its
    // key; other types pass without one.
    if (l.cdsaida != 0 && l.nudocfiscalicms == "55" && core::trimBlanks(l.nuchavenfe55).empty())
      throw core::ValidationError("Não é possível baixar contas a receber (" + l.nuduplicata +
                                  ") de uma nota fiscal eletrônica que não tenha sido enviada.");
    // A CT-e has no document type to look at, so a blank key is enough to refuse the title.
    if (l.cdcte != 0 && core::trimBlanks(l.nuchavenfe57).empty())
      throw core::ValidationError("Não é possível baixar o contas a receber (" + l.nuduplicata +
                                  ") de um CTE que não tenha sido enviado.");
  }
}

std::int32_t TLocalizarDuplicata::ConferirBoletos(const std::vector<Linha>& linhas, bool carne) {
  std::int32_t setboleto = 0;
  for (std::size_t i = 0; i < linhas.size(); ++i) {
    const Linha& l = linhas[i];
    if (l.cdsaida != 0 && l.nudocfiscalicms == "55" && core::trimBlanks(l.nuchavenfe55).empty())
      throw core::ValidationError(std::string(carne ? "Não é possível emitir carne" : "Não é possível emitir boleto") +
                                  " de uma nota fiscal eletrônica que não tenha sido enviada.\rFavor enviar a nota "
                                  "para depois imprimir o boleto.");
    // Comparing each title with the first is enough to prove that all share one customer.
    if (carne && l.cdcliente != linhas.front().cdcliente)
      throw core::ValidationError(
          "Não é possível emitir carne de clientes diferentes.\rFavor selecionar contas a receber somente de um cliente.");
    // This skip comes after the two checks above, so a title without a setting still has to pass
    // them.
    if (l.cdsetboleto == 0) continue;
    // The first setting found becomes the one the rest must match: settings 0, 3, 0, 3 return 3,
    // while 3 followed by 5 is refused.
    if (setboleto == 0) setboleto = l.cdsetboleto;
    else if (l.cdsetboleto != setboleto)
      throw core::ValidationError("Não é possível emitir boleto de configurações diferentes.\rFavor selecionar contas a "
                                  "receber somente de uma configuração de boleto.");
  }
  return setboleto;
}

void TLocalizarDuplicata::ConferirEmpresaDaSessao(const std::vector<Linha>& linhas, const std::string& acao) {
  const std::int64_t sessao = persistence::session().cdempresa();
  // A row whose cdempresa is still 0, the default of Linha, carries no company and is let through.
  for (const Linha& l : linhas)
    if (l.cdempresa != 0 && l.cdempresa != sessao)
      throw core::ValidationError("Não é possível " + acao + " contas a receber de outra empresa (" + l.nuduplicata +
                                  ", empresa " + core::formatInt(l.cdempresa) + ").\rEntre na empresa " +
                                  core::formatInt(l.cdempresa) + " para isso.");
}

bool TLocalizarDuplicata::PodeExcluir(const platform::db::Dataset& l) {
  // The field reads below need a current row, so a closed or empty dataset answers no first.
  if (!l.active() || l.isEmpty()) return false;
  auto nulo = [&](const char* c) { return platform::db::campoVazio(l, c); };
  auto valor = [&](const char* c) { return nulo(c) ? Currency() : l.field(c).asCurrency(); };
  // An untouched balance stands for nothing settled: 500.00 of 500.00 can be deleted, 450.00 of
  // 500.00 cannot. Empty amounts count as zero, so two empty ones are equal.
  return nulo("CDCTE") && nulo("CDNEGOCIACAOSAIDA") && nulo("CDSAIDA") && valor("VLSALDO") == valor("VLDUPLICATA");
}

}  // namespace orvane::ui
