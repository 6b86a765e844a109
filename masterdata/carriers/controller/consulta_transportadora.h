#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace orvane::masterdata {

// One column of the carrier form's history grids.
struct ColunaConsultaTransportadora {
  std::string campo;
  std::string titulo;
  std::string banda;  // "Compra" or "Valores" on the first level, empty on the items
};

// One history of the carrier form's "Consulta" page ("Compra", "Nota Fiscal").
struct TipoConsultaTransportadora {
  std::string chave;   // "compra", "notafiscal"
  std::string botao;   // the button's caption
  std::string tabela;  // the table it reads, whose form a double click opens
};

// The statements of the carrier's purchases (entrada/itentrada) and invoices
// (saida/itsaida); the invoice code and number are named CDENTRADA and
// NUENTRADA so that the same grids show both. Company and carrier end each
// statement as literal integers.
class TControllerTransportadoraConsulta {
 public:
  TControllerTransportadoraConsulta() = delete;

  static const std::vector<TipoConsultaTransportadora>& Tipos();
  static const TipoConsultaTransportadora* Tipo(const std::string& chave);
  // Empty for an unknown key.
  static std::string Sql(const std::string& chave, std::int64_t cdempresa, std::int64_t cdtransportadora);
  static std::string SqlItens(const std::string& chave, std::int64_t cdempresa, std::int64_t cdtransportadora);
  static const std::vector<ColunaConsultaTransportadora>& Colunas();
  // The invoice items also show their ISS.
  static std::vector<ColunaConsultaTransportadora> ColunasItens(const std::string& chave);
  // The WHERE text of the form's print "Cadastro" (report 382): the carrier shown.
  static std::string WhereImpressao(std::int64_t cdempresa, std::int64_t cdtransportadora);
};

}  // namespace orvane::masterdata
