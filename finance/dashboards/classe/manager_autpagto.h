#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/currency.h"
#include "core/datetime.h"
#include "platform/db/connection.h"

namespace orvane::platform::db {
class Query;
}

namespace orvane::accounting::dashboards {

// A statement and the values bound into it.
struct Consulta {
  std::string sql;
  platform::db::Params params;
  // Sets `q`'s SQL and parameters (closed).
  void aplicar(platform::db::Query& q) const;
};

// A month's label: the three capitals of its short name and the year ("JAN/2024").
std::string RotuloMes(int ano, int mes);
// The key of a day (yyyymmdd) and of its month (yyyymm).
std::int32_t ChaveDia(const core::Date& d);
std::int32_t ChaveMes(const core::Date& d);

// One bucket of the period chart: a day or a month.
struct Faixa {
  std::int32_t chave = 0;
  std::string rotulo;  // "dd/mm/yyyy" or the month's label
  core::Date dia;      // the day (daily buckets)
  std::optional<core::Currency> valor, vlreceita, vldespesa, vlautpagto, vlduplicata, vlpedido, vlordcompra;
};

// The financial dashboard's filters, the SQL of its four listings (payables,
// receivables and the instalments of purchase and sales orders of the session
// company) and its period chart.
class TGerenciador {
 public:
  std::string tpdata = "Vencimento";  // "Vencimento", "Emissão" or "Baixa"
  core::Date dti, dtf;
  // "Despesas", "Receitas", "Receitas X Despesas", "Saldo (Receitas - Despesas)"
  // or "Acumulado (Receita - Despesa)".
  std::string tpgrafico = "Despesas";
  std::string tpfaixa = "Mensal";    // "Diário" or "Mensal"
  std::string tpvalor = "Original";  // "Saldo" or "Original"
  std::string bosaldoconta = "N";
  std::string bopedidoordcompra = "N";
  // "Aberta", "Devolvida", "Quitada", "Todos" or "Todos+Devolvida".
  std::string status = "Aberta";
  // The listing shown ("autpagto", "duplicata", "ordcompra", "pedido"); empty: the chart.
  std::string tbl;
  // The running total of the last bucket after an accumulated chart.
  core::Currency vlsaldoconta;
  // The period chart, in key order.
  std::vector<Faixa> c;

  // The date column of a date kind (empty for any other text).
  static std::string getnmdata(const std::string& nmdata);
  // The balance of the company's bank accounts at the period start.
  core::Currency getSaldo() const;

  Consulta makesqlautpagto() const;
  Consulta makesqlduplicata() const;
  Consulta MakesqlOrdCompra() const;
  Consulta MakesqlPedido() const;
  // The listing of `tbl`.
  Consulta SqlListagem() const;
  // The chart SQL of one source ("autpagto", "duplicata", "ordcompraautpagto",
  // "pedidotpag") by day or month; an empty statement for another name.
  Consulta makesqlgrafico(const std::string& tabela) const;

  bool graficoUm() const;
  bool graficoDois() const;
  // Rebuilds the period chart.
  void SetDataSet();

 private:
  void processar(const std::string& tabela);
};

}  // namespace orvane::accounting::dashboards
