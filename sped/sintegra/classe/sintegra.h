#pragma once
// The Sintegra file of a fiscal book (Convênio ICMS 57/95): fixed-width lines
// of 126 characters, register by register. The company (10, 11), the goods
// documents of the period (50, 51, 53, 54, 70), the fiscal-printer days (60M,
// 60A, 60D), the consumer invoices (61, 61R), the company's own CT-e (70, 71),
// the stock of the year's end (74), the products (75) and the totals (90).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "core/currency.h"
#include "core/datetime.h"
#include "core/interaction.h"
#include "fiscal/books/controller/arquivos_livro.h"
#include "fiscal/books/orm/lp1a.h"

namespace orvane::sped {

class TLinhaSql;

// How a field's value fills its width.
enum class FormaSintegra {
  Texto,    // left-aligned, cut to the width, blanks on the right (by characters)
  Zeros,    // the first characters up to the width, zeros added on the left
  Direita,  // cut to the width, blanks added on the left
};

struct CampoSintegra {
  int inicio;   // first position, from 1
  int largura;  // characters
  FormaSintegra forma;
};

// A register's layout: its fields in position order, covering 1 to 126.
using LeiauteSintegra = std::vector<CampoSintegra>;

// The line of register `reg` from one value per field of `leiaute`. Raises
// when the fields do not follow each other from 1 to 126 or the line is not
// 126 characters.
std::string LinhaSintegra(std::string_view reg, const LeiauteSintegra& leiaute, const std::vector<std::string>& valores);

// Value forms of the file.
std::string TextoSintegra(std::string_view s, int largura);
std::string ZerosSintegra(std::string_view s, int largura);
// N(w): two decimals, no separators, zeros on the left; a negative value keeps
// its minus sign behind the zeros.
std::string ValorSintegra(core::Currency v, int largura);
// The amount of the printer and consumer-invoice registers: digits only (no sign).
std::string ValorSemSinal(core::Currency v, int largura);
// R4: two decimals, no separator, a "0" in front below 10, zeros on the right to four.
std::string AliquotaR4(double al);
// The ICMS rate of register 75: the shortest decimal text, a "0" in front
// below 10, no separator, zeros on the right to the width.
std::string AliquotaCurta(double al, int largura);
// Three decimals, no separators, zeros on the left.
std::string QuantidadeSintegra(double q, int largura);
// YYYYMMDD.
std::string DataSintegra(core::Date d);
// Only the characters 0 to 9.
std::string DigitosSintegra(std::string_view s);
// A state registration as the records name it: its digits, "ISENTO" when it
// has none (or the party is of the Federal District), Minas Gerais' with
// thirteen digits.
std::string InscricaoSintegra(std::string_view ie, std::string_view uf);

class TSintegra {
 public:
  TSintegra();
  ~TSintegra();
  TSintegra(const TSintegra&) = delete;
  TSintegra& operator=(const TSintegra&) = delete;

  // The whole run of one book: the save dialog with the proposed name, the
  // file built and written (ISO-8859-1, CR LF). The file written; nothing
  // when the dialog was closed without a file or the error list kept the file
  // from being written.
  static std::optional<std::filesystem::path> Gerar_Sintegra(core::Interaction& p, std::int32_t cdlp1a);
  // "sintegra " + company name + " " + yyyymm of the book's start + ".txt".
  static std::string NomeArquivo(const std::string& nmempresa, core::Date dtinicio);

  // Loads the book; false when it does not exist.
  bool carregar(std::int32_t cdlp1a);
  // Builds every register of the loaded book and writes them to `arquivo`
  // as they are made (ISO-8859-1, CR LF): the file appears whole when the run
  // ends, and a run that fails leaves none. The error list, when it has lines,
  // goes through fiscal::ConferirListaDeErros: a blocking error keeps the file
  // from being written (false, `arquivo` as it was). A document without items
  // stops the run with its message.
  bool gerar(const std::filesystem::path& arquivo);

  const std::vector<std::string>& erros() const { return ferro; }

 private:
  struct TImposto {
    core::Currency vl, vlbase, vlisentas, vloutras;
    double al = 0;
  };
  struct TGrupo {
    TImposto icms, ipi, st;
    core::Currency vltotal, vlacessorias;
    void limpar() { *this = TGrupo(); }
  };
  struct TDado {
    std::string cddocumento, nudocumento, tpdocumento, nuserie, cdcfop, dtemissao, nuseriefrete, tpemitente,
        nusubserie, cdtpfrete, nudocfiscalicms, tpsaidaentrada;
  };
  struct TProdutoSintegra {
    std::int64_t cdproduto = 0;
    std::string nmproduto, nuclfiscal, nmunidade;
    std::int64_t cdunidade = 0;
    double alipi = 0, alicms = 0;
  };

  // The file being written, and the registers that wait for their place.
  class TArquivo;
  // One open selection of rows, read in step with the others.
  struct TCursor;

  void RegistrosEmpresa();
  void Documentos();
  // The rows of the document `cddocumento` in its items' selection, made
  // into its registers; false when it has none. Every row stepped over or
  // read notes its product for register 75.
  bool Itens(TCursor& itens, const std::string& cddocumento);
  void PularItens(TCursor& itens, const std::string& cddocumento);
  bool Alinhar(TCursor& itens, const std::string& cddocumento);
  void Anotar75(TCursor& itens);
  void EscreverGrupo(const std::string& cfop, bool transporte);
  void Registro50Cancelado(const std::string& situacao);
  void Registros60();
  void Registros61();
  void RegistrosCte();
  void Registros75();
  void Registros74();
  void Registro90();
  bool Transporte(const std::string& cfop) const;
  bool ModeloSemItem() const;
  void AdicionarProduto(std::int64_t cdproduto);
  void GuardarProduto(TLinhaSql& q);
  std::string Linha75(const TProdutoSintegra& p) const;
  void Escrever75(const TProdutoSintegra& p);
  void Passo(const std::string& texto);

  fiscal::TLp1a flp1a;
  TDado fdado;
  TGrupo fgrupo;
  core::Currency fvlfrete;
  std::string fcdcfopanterior;
  std::string fnucnpj, fnuinscest, fsguf;
  // The company: CNPJ and registration as registers 10 and 90 write them.
  std::string fcnpjempresa, fieempresa, fbo61;
  std::vector<TProdutoSintegra> fproduto;
  std::unordered_set<std::int64_t> fcodigos;
  // The products the period's goods name for register 75, and those that have
  // their register 75 written.
  std::set<std::int64_t> f75;
  std::unordered_set<std::int64_t> fcom75;
  std::vector<std::string> ferro;
  fiscal::CorrecoesDaLista fbloqueios;  // the lines of ferro that keep the file from being written
  std::unique_ptr<TArquivo> farquivo;
  std::unique_ptr<core::Progress> fpgb;
};

}  // namespace orvane::sped
