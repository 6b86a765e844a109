#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "finance/bankslips/core/boleto.h"

// The banks' side of the bank-layout tests and benchmarks: a component on a real
// bank layout with that bank's beneficiary and a fixed clock, titles of that bank,
// and return files written column by column from the bank's return manual (with
// the column writer of tests/finance/colunas.h).
namespace orvane::finance::bankslips::testing {

// A bank layout with fixtures here: its name (letters and digits), its `TipoCobranca`,
// whether it writes CNAB 240 remittances, and the columns of the beneficiary's
// account in its CNAB 240 segment T (0 when it reads no CNAB 240 return).
struct BancoDosTestes {
  const char* nome;
  TZAZiTipoCobranca tipo;
  bool remessa240;
  int contaSegmentoTDe, contaSegmentoTAte;
};
// Every bank with fixtures, in bank-number order: the tables of the tests, the
// fuzz target and the benchmarks that cover every layout.
const std::vector<BancoDosTestes>& bancosDosTestes();

// The component's clock in these tests: 14/03/2026 10:20:30.
core::DateTime agoraDosTestes();

// Selects the bank layout of `banco` (registering the layouts first), the layout of
// the files and that bank's beneficiary of the fixtures.
void configurarBanco(TZAZiBoleto& boleto, TZAZiTipoCobranca banco, TZAZiLayoutRemessa layout);

// Title `i` (from 0) of a remittance of `banco`: a payer, a due date, a value and
// a nosso numero of that bank; even titles are companies, odd ones persons.
TZAZiTitulo& tituloDoBanco(TZAZiBoleto& boleto, TZAZiTipoCobranca banco, int i);

// What a return detail reports for one title; each bank writes it in its columns.
struct DadosRetorno {
  int ocorrencia = 6;
  std::string nossoNumero = "93";  // without the bank's prefixes and digit
  std::string seuNumero = "DUP-NF1", documento = "NF1";
  std::string vencimento = "15032026", dataOcorrencia = "16032026", dataCredito = "17032026";  // ddmmyyyy
  std::string valor = "1234.56", pago = "1234.56", recebido = "1231.06", juros = "0", desconto = "0";
  std::string abatimento = "0", iof = "0", tarifa = "3.50", outrasDespesas = "0", outrosCreditos = "0";
  std::string motivos;  // the reason columns as the bank writes them ("A317")
  std::string carteira;  // the bank's default when empty
};

// A return file of `banco` for `titulos` (one title per entry), as lines without
// their line ends; `arquivoRetorno` of colunas.h joins them.
std::vector<std::string> retornoDoBanco(TZAZiTipoCobranca banco, TZAZiLayoutRemessa layout,
                                        const std::vector<DadosRetorno>& titulos);
// The same for `n` titles numbered from 1 (nosso numero, documents and values vary).
std::vector<std::string> retornoDoBanco(TZAZiTipoCobranca banco, TZAZiLayoutRemessa layout, int n);

// `linhas` of a return with the numbers a well-formed file carries again, after a test
// inserted or removed records: CNAB 240 details numbered in their batch (columns 9-13)
// and the counts of the batch and file trailers; every CNAB 400 record's sequence
// number (columns 395-400).
std::vector<std::string> numerado(std::vector<std::string> linhas);

// The records of a remittance file (bytes, one per character in Windows-1252);
// raises std::runtime_error when a line lacks its CR LF.
std::vector<std::string> registrosDoArquivo(const std::string& bytes);

// `bytes` followed by blanks up to `largura` bytes (a field of a record in Windows-1252).
std::string espacos(const std::string& bytes, std::size_t largura);

// Columns `de` to `ate` (1-based, inclusive) of a record.
std::string col(const std::string& registro, int de, int ate);

}  // namespace orvane::finance::bankslips::testing
