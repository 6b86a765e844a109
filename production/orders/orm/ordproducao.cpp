/*
 * Maps the production order and its dependent rows to their tables, and computes costs, stock
 * issues and the plan from rows held in memory. Each record type describes its columns in Meta,
 * and registerProductionRecords passes those descriptions to the persistence layer. The lines
 * compute their own values first, TOrdProducao::Calcular then sums them, and GerarPlanejamento
 * relies on the hours that Calcular left. Methods that receive a TCmdSQLList add statements to the
 * caller's list, while the calculating methods only set fields and save nothing.
 */
#include "production/orders/orm/ordproducao.h"

#include <algorithm>
#include <cmath>
#include <variant>

#include "core/errors.h"
#include "core/text.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "stock/moves/orm/comandos.h"
#include "stock/moves/orm/movto.h"
#include "stock/products/orm/produto.h"

namespace orvane::production {

using namespace persistence;

namespace {
// Shared ending of the Meta methods: puts the columns of R on top of those described by
// TRegistroOrvane and adds a factory that creates an empty R. R has to be the type whose fields
// the columns point to, or the factory would build rows of another type.
template <class R>
RecordMeta metaDe(const char* tabela, std::vector<std::unique_ptr<Column>> c) {
  // The columns are held by unique pointers, which cannot be copied, so the vector has to be moved
  // in.
  return RecordMeta(tabela, std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<R>(); });
}
}  // namespace

// Accepts both integer widths a value may hold. Anything else, a null or the text "12" included,
// gives 0, so 0 cannot be told apart from a stored zero.
std::int64_t codigoDoValor(const core::Value& v) {
  if (const auto* a = std::get_if<std::int32_t>(&v)) return *a;
  if (const auto* b = std::get_if<std::int64_t>(&v)) return *b;
  return 0;
}

// Only a value that holds text is returned; a number is not converted and gives an empty string.
std::string textoDoValor(const core::Value& v) {
  if (const auto* s = std::get_if<std::string>(&v)) return *s;
  return {};
}

const RecordMeta& TItOrdProducaoMaterial::Meta() {
  // The lambda runs on the first call only, and the static keeps its result until the program
  // ends, so callers may hold on to the returned reference. The other Meta methods follow the same
  // pattern.
  static const RecordMeta m = [] {
    using R = TItOrdProducaoMaterial;
    std::vector<std::unique_ptr<Column>> c;
    // col ties a field to the column of the given name. The name goes to the database as text, so
    // a misspelling compiles and shows up only at run time.
    c.push_back(col(&R::cditordproducaomaterial, "cditordproducaomaterial", Pk));
    c.push_back(col(&R::cdordproducao, "cdordproducao", FK));
    c.push_back(col(&R::cdproduto, "cdproduto", FK));
    c.push_back(col(&R::cdtpequipamento, "cdtpequipamento", FK));
    c.push_back(col(&R::qtitem, "qtitem"));
    c.push_back(col(&R::qtpeca, "qtpeca"));
    c.push_back(col(&R::vlunitario, "vlunitario"));
    c.push_back(col(&R::vltotal, "vltotal"));
    c.push_back(col(&R::cddigitado, "cddigitado"));
    // Quantity already issued from stock. qtitem less qtconsumo is what gerarBaixaEstoque still
    // issues, and deleting a stock move lowers it again.
    c.push_back(col(&R::qtconsumo, "qtconsumo"));
    c.push_back(col(&R::qtitem2, "qtitem2"));
    c.push_back(col(&R::nusequencia, "nusequencia"));
    c.push_back(col(&R::qtpesounitario, "qtpesounitario"));
    c.push_back(col(&R::dsformula, "dsformula"));
    c.push_back(col(&R::dsobservacao, "dsobservacao"));
    c.push_back(col(&R::dsposicao, "dsposicao"));
    c.push_back(col(&R::vlicms, "vlicms"));
    c.push_back(col(&R::vlipi, "vlipi"));
    c.push_back(col(&R::vlfrete, "vlfrete"));
    // Result of ObterVlFinal, and the amount that the order sums as its material cost.
    c.push_back(col(&R::vlfinal, "vlfinal"));
    c.push_back(col(&R::vlpis, "vlpis"));
    c.push_back(col(&R::vlcofins, "vlcofins"));
    c.push_back(col(&R::borecuperaicms, "borecuperaicms"));
    c.push_back(col(&R::borecuperaipi, "borecuperaipi"));
    c.push_back(col(&R::borecuperapis, "borecuperapis"));
    c.push_back(col(&R::borecuperacofins, "borecuperacofins"));
    c.push_back(col(&R::dtpreventrega, "dtpreventrega"));
    c.push_back(col(&R::cdmaterial, "cdmaterial", FK));
    c.push_back(col(&R::cdforma, "cdforma", FK));
    c.push_back(col(&R::alicms, "alicms"));
    c.push_back(col(&R::alipi, "alipi"));
    c.push_back(col(&R::alpis, "alpis"));
    c.push_back(col(&R::alcofins, "alcofins"));
    c.push_back(col(&R::qtfaixai, "qtfaixai"));
    c.push_back(col(&R::qtfaixaf, "qtfaixaf"));
    c.push_back(col(&R::qtestoque, "qtestoque"));
    c.push_back(col(&R::numistura, "numistura"));
    c.push_back(col(&R::vldiferencial, "vldiferencial"));
    c.push_back(col(&R::dslote, "dslote"));
    return metaDe<R>("itordproducaomaterial", std::move(c));
  }();
  return m;
}

const RecordMeta& TItOrdProducaoRecurso::Meta() {
  static const RecordMeta m = [] {
    using R = TItOrdProducaoRecurso;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&R::cditordproducaorecurso, "cditordproducaorecurso", Pk));
    c.push_back(col(&R::cdordproducao, "cdordproducao", FK));
    c.push_back(col(&R::cdtpequipamento, "cdtpequipamento", FK));
    c.push_back(col(&R::cdtpduracao, "cdtpduracao", FK));
    c.push_back(col(&R::cdstitordproducaorecurso, "cdstitordproducaorecurso", FK));
    c.push_back(col(&R::cdtpduracaoliberacao, "cdtpduracaoliberacao", FK));
    c.push_back(col(&R::qtpreparacao, "qtpreparacao"));
    c.push_back(col(&R::qtoperacao, "qtoperacao"));
    c.push_back(col(&R::dsobservacao, "dsobservacao"));
    c.push_back(col(&R::nusequencia, "nusequencia"));
    c.push_back(col(&R::vlpreparacao, "vlpreparacao"));
    c.push_back(col(&R::vloperacao, "vloperacao"));
    c.push_back(col(&R::vltotalpreparacao, "vltotalpreparacao"));
    c.push_back(col(&R::vltotaloperacao, "vltotaloperacao"));
    c.push_back(col(&R::vltotal, "vltotal"));
    // Overwritten by CalcularQtDuracao with the time found in the appointments, so a value set by
    // hand does not survive TOrdProducao::Calcular.
    c.push_back(col(&R::qtduracao, "qtduracao"));
    c.push_back(col(&R::dtinicioprevista, "dtinicioprevista"));
    c.push_back(col(&R::hrinicioprevista, "hrinicioprevista"));
    c.push_back(col(&R::dtterminoprevista, "dtterminoprevista"));
    c.push_back(col(&R::hrterminoprevista, "hrterminoprevista"));
    c.push_back(col(&R::cdfuncionarioexecucao, "cdfuncionarioexecucao", FK));
    c.push_back(col(&R::cdfuncionarioinspecao, "cdfuncionarioinspecao", FK));
    c.push_back(col(&R::dttermino, "dttermino"));
    c.push_back(col(&R::hrtermino, "hrtermino"));
    c.push_back(col(&R::dtinicio, "dtinicio"));
    c.push_back(col(&R::hrinicio, "hrinicio"));
    c.push_back(col(&R::qtitem, "qtitem"));
    c.push_back(col(&R::nuquociente, "nuquociente"));
    c.push_back(col(&R::qtquociente, "qtquociente"));
    c.push_back(col(&R::qtliberacao, "qtliberacao"));
    return metaDe<R>("itordproducaorecurso", std::move(c));
  }();
  return m;
}

const RecordMeta& TItOrdproducaoCusto::Meta() {
  static const RecordMeta m = [] {
    using R = TItOrdproducaoCusto;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&R::cditordproducaocusto, "cditordproducaocusto", Pk));
    c.push_back(col(&R::cdordproducao, "cdordproducao", FK));
    c.push_back(col(&R::cdproduto, "cdproduto", FK));
    c.push_back(col(&R::vltotal, "vltotal"));
    c.push_back(col(&R::cddigitado, "cddigitado"));
    c.push_back(col(&R::qtitem, "qtitem"));
    c.push_back(col(&R::vlunitario, "vlunitario"));
    // The largest qtdias among the cost lines moves the planned start back, through qtdiasMaximo.
    c.push_back(col(&R::qtdias, "qtdias", AObrigatorio));
    c.push_back(col(&R::nusequencia, "nusequencia"));
    c.push_back(col(&R::dsobservacao, "dsobservacao"));
    return metaDe<R>("itordproducaocusto", std::move(c));
  }();
  return m;
}

const RecordMeta& TItordproducaoFrete::Meta() {
  static const RecordMeta m = [] {
    using R = TItordproducaoFrete;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&R::cditordproducaofrete, "cditordproducaofrete", Pk));
    c.push_back(col(&R::cdordproducao, "cdordproducao", FK));
    c.push_back(col(&R::cdfornecedor, "cdfornecedor", FK));
    c.push_back(col(&R::cdproduto, "cdproduto", FK));
    c.push_back(col(&R::vltotal, "vltotal"));
    c.push_back(col(&R::cddigitado, "cddigitado"));
    c.push_back(col(&R::qtitem, "qtitem"));
    c.push_back(col(&R::vlunitario, "vlunitario"));
    c.push_back(col(&R::dsobservacao, "dsobservacao"));
    c.push_back(col(&R::nusequencia, "nusequencia"));
    c.push_back(col(&R::dshistorico, "dshistorico"));
    return metaDe<R>("itordproducaofrete", std::move(c));
  }();
  return m;
}

const RecordMeta& TOpEstruturaDetalhe::Meta() {
  static const RecordMeta m = [] {
    using R = TOpEstruturaDetalhe;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&R::cdopestruturadetalhe, "cdopestruturadetalhe", Pk));
    // Flags are combined with a bitwise or: this column is a foreign key and required as well.
    c.push_back(col(&R::cdordproducaoestrutura, "cdordproducaoestrutura", FK | AObrigatorio));
    c.push_back(col(&R::cdunidade, "cdunidade", FK));
    c.push_back(col(&R::nmdescricao, "nmdescricao", AObrigatorio));
    c.push_back(col(&R::nuitem, "nuitem"));
    c.push_back(col(&R::qtitem, "qtitem"));
    c.push_back(col(&R::qtpesounitario, "qtpesounitario"));
    c.push_back(col(&R::qtpesototal, "qtpesototal"));
    c.push_back(col(&R::qtpinturam2, "qtpinturam2"));
    c.push_back(col(&R::qtpinturam2total, "qtpinturam2total"));
    return metaDe<R>("opestruturadetalhe", std::move(c));
  }();
  return m;
}

const RecordMeta& TOpEstruturaRecurso::Meta() {
  static const RecordMeta m = [] {
    using R = TOpEstruturaRecurso;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&R::cdopestruturarecurso, "cdopestruturarecurso", Pk));
    c.push_back(col(&R::cdordproducaoestrutura, "cdordproducaoestrutura", FK | AObrigatorio));
    c.push_back(col(&R::cdtpequipamento, "cdtpequipamento", FK | AObrigatorio));
    c.push_back(col(&R::dtinicioprevista, "dtinicioprevista"));
    c.push_back(col(&R::hrinicioprevista, "hrinicioprevista"));
    c.push_back(col(&R::dtfimprevista, "dtfimprevista"));
    c.push_back(col(&R::hrfimprevista, "hrfimprevista"));
    return metaDe<R>("opestruturarecurso", std::move(c));
  }();
  return m;
}

const RecordMeta& TOrdproducaoEstrutura::Meta() {
  static const RecordMeta m = [] {
    using R = TOrdproducaoEstrutura;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&R::cdordproducaoestrutura, "cdordproducaoestrutura", Pk));
    c.push_back(col(&R::cdordproducao, "cdordproducao", FK | AObrigatorio));
    c.push_back(col(&R::nmdesenho, "nmdesenho", AObrigatorio));
    c.push_back(col(&R::nurevisao, "nurevisao", AObrigatorio));
    c.push_back(col(&R::qtpeso, "qtpeso"));
    c.push_back(col(&R::qthoraorcada, "qthoraorcada"));
    c.push_back(col(&R::qthoraplanejada, "qthoraplanejada"));
    c.push_back(col(&R::nmpintura, "nmpintura"));
    c.push_back(col(&R::dsobservacao, "dsobservacao"));
    return metaDe<R>("ordproducaoestrutura", std::move(c));
  }();
  return m;
}

const RecordMeta& TOrdproducaoEtapa::Meta() {
  static const RecordMeta m = [] {
    using R = TOrdproducaoEtapa;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&R::cdordproducaoetapa, "cdordproducaoetapa", Pk));
    c.push_back(col(&R::cdordproducao, "cdordproducao", FK | AObrigatorio));
    c.push_back(col(&R::cdetapa, "cdetapa", FK | AObrigatorio));
    c.push_back(col(&R::nusequencia, "nusequencia", AObrigatorio));
    c.push_back(col(&R::dtinicio, "dtinicio", AObrigatorio));
    c.push_back(col(&R::dttermino, "dttermino", AObrigatorio));
    c.push_back(col(&R::nusemana, "nusemana", AObrigatorio));
    return metaDe<R>("ordproducaoetapa", std::move(c));
  }();
  return m;
}

const RecordMeta& TOrdproducaoResponsavel::Meta() {
  static const RecordMeta m = [] {
    using R = TOrdproducaoResponsavel;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&R::cdordproducaoresponsavel, "cdordproducaoresponsavel", Pk));
    c.push_back(col(&R::cdordproducao, "cdordproducao", FK | AObrigatorio));
    c.push_back(col(&R::cdfuncionario, "cdfuncionario", FK | AObrigatorio));
    return metaDe<R>("ordproducaoresponsavel", std::move(c));
  }();
  return m;
}

const RecordMeta& TOrdProducaoCertificado::Meta() {
  static const RecordMeta m = [] {
    using R = TOrdProducaoCertificado;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&R::cdordproducaocertificado, "cdordproducaocertificado", Pk));
    c.push_back(col(&R::cdordproducao, "cdordproducao", FK));
    c.push_back(col(&R::nmordproducaocertificado, "nmordproducaocertificado"));
    return metaDe<R>("ordproducaocertificado", std::move(c));
  }();
  return m;
}

const RecordMeta& TordproducaoArquivo::Meta() {
  static const RecordMeta m = [] {
    using R = TordproducaoArquivo;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&R::cdordproducaoarquivo, "cdordproducaoarquivo", Pk));
    c.push_back(col(&R::cdordproducao, "cdordproducao", FK | AObrigatorio));
    c.push_back(col(&R::dsarquivo, "dsarquivo"));
    c.push_back(col(&R::dsobservacao, "dsobservacao"));
    c.push_back(col(&R::filename, "filename"));
    return metaDe<R>("ordproducaoarquivo", std::move(c));
  }();
  return m;
}

const RecordMeta& TItOrdProducaoLoteSaida::Meta() {
  static const RecordMeta m = [] {
    using R = TItOrdProducaoLoteSaida;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&R::cditordproducaolotesaida, "cditordproducaolotesaida", Pk));
    c.push_back(col(&R::cdordproducao, "cdordproducao", FK));
    c.push_back(col(&R::cditordcompra, "cditordcompra", FK));
    c.push_back(col(&R::qtitem, "qtitem"));
    c.push_back(col(&R::nulote, "nulote"));
    c.push_back(col(&R::vlunitario, "vlunitario"));
    c.push_back(col(&R::vltotal, "vltotal"));
    return metaDe<R>("itordproducaolotesaida", std::move(c));
  }();
  return m;
}

const RecordMeta& TItOrdproducao::Meta() {
  static const RecordMeta m = [] {
    using R = TItOrdproducao;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&R::cditordproducao, "cditordproducao", Pk));
    c.push_back(col(&R::cdordproducao, "cdordproducao", FK));
    // A 0 here is turned into 1 by Insert.
    c.push_back(col(&R::cdstitordproducao, "cdstitordproducao", FK));
    c.push_back(col(&R::cdproduto, "cdproduto", FK));
    c.push_back(col(&R::cdprodutomateriaprima, "cdprodutomateriaprima", FK));
    c.push_back(col(&R::qtitem, "qtitem"));
    c.push_back(col(&R::qtproducao, "qtproducao"));
    c.push_back(col(&R::cddigitado, "cddigitado"));
    c.push_back(col(&R::nubag, "nubag"));
    c.push_back(col(&R::nulote, "nulote"));
    c.push_back(col(&R::hrinicio, "hrinicio"));
    c.push_back(col(&R::hrfim, "hrfim"));
    c.push_back(col(&R::dsobservacao, "dsobservacao"));
    c.push_back(col(&R::cddigitadomateriaprima, "cddigitadomateriaprima"));
    c.push_back(col(&R::qtespessura, "qtespessura"));
    c.push_back(col(&R::qtlargura, "qtlargura"));
    c.push_back(col(&R::qtcomprimento, "qtcomprimento"));
    return metaDe<R>("itordproducao", std::move(c));
  }();
  return m;
}

const RecordMeta& TOrdProducao::Meta() {
  static const RecordMeta m = [] {
    using R = TOrdProducao;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&R::cdordproducao, "cdordproducao", Pk));
    c.push_back(col(&R::cditpedido, "cditpedido", FK));
    c.push_back(col(&R::cdproduto, "cdproduto", FK));
    c.push_back(col(&R::cdstordproducao, "cdstordproducao", FK | AObrigatorio));
    c.push_back(col(&R::cdtpordproducao, "cdtpordproducao", FK | AObrigatorio));
    c.push_back(col(&R::dtemissao, "dtemissao", AObrigatorio));
    // A different column from qthrorcada further down: Calcular fills that one from the steps and
    // leaves this one alone.
    c.push_back(col(&R::qthoraorcada, "qthoraorcada", AObrigatorio));
    c.push_back(col(&R::qtitem, "qtitem", AObrigatorio));
    c.push_back(col(&R::nudiascusto, "nudiascusto"));
    c.push_back(col(&R::cddigitado, "cddigitado"));
    c.push_back(col(&R::qtproducao, "qtproducao"));
    // ConfigurarStatusFaturado compares this with qtitem to choose the order's status.
    c.push_back(col(&R::qtfaturado, "qtfaturado"));
    c.push_back(col(&R::dtentrega, "dtentrega"));
    // With "S", Calcular works dtinicio and dtmatprima back from the promised date.
    c.push_back(col(&R::bodtinicio, "bodtinicio"));
    c.push_back(col(&R::qtdiascliente, "qtdiascliente"));
    c.push_back(col(&R::dtprventrega, "dtprventrega"));
    c.push_back(col(&R::dsdesenho, "dsdesenho"));
    c.push_back(col(&R::dsdesenhoposicao, "dsdesenhoposicao"));
    c.push_back(col(&R::dsdesenhorevisao, "dsdesenhorevisao"));
    c.push_back(col(&R::qtpeca, "qtpeca"));
    c.push_back(col(&R::qtpeso, "qtpeso"));
    c.push_back(col(&R::dsformula, "dsformula"));
    c.push_back(col(&R::cdtpgradevalor, "cdtpgradevalor", FK));
    c.push_back(col(&R::qtquociente, "qtquociente"));
    c.push_back(col(&R::cdfuncionario, "cdfuncionario", FK));
    c.push_back(col(&R::cdtransportadora, "cdtransportadora", FK));
    c.push_back(col(&R::cdtpequipamento, "cdtpequipamento", FK));
    c.push_back(col(&R::dtmatprima, "dtmatprima"));
    c.push_back(col(&R::dtterminoprevista, "dtterminoprevista"));
    c.push_back(col(&R::qtpecaproducao, "qtpecaproducao"));
    c.push_back(col(&R::qtduracao, "qtduracao"));
    c.push_back(col(&R::dstag, "dstag"));
    c.push_back(col(&R::cdcliente, "cdcliente", FK));
    c.push_back(col(&R::cdequipamento, "cdequipamento", FK));
    c.push_back(col(&R::cditrequisicaoproducao, "cditrequisicaoproducao", FK));
    c.push_back(col(&R::cdfuncionariosolicitante, "cdfuncionariosolicitante", FK));
    c.push_back(col(&R::cdorcamento, "cdorcamento", FK));
    c.push_back(col(&R::cdetapa, "cdetapa", FK));
    c.push_back(col(&R::dtinicio, "dtinicio"));
    c.push_back(col(&R::dsobservacao, "dsobservacao"));
    // From here to vlfretep the columns come in pairs. The name ending in p holds the sum of the
    // lines, the other the amount for the whole order, which Calcular gets by multiplying by
    // qtitem, except for freight.
    c.push_back(col(&R::vloperacao, "vloperacao"));
    c.push_back(col(&R::vloperacaop, "vloperacaop"));
    c.push_back(col(&R::vlpreparacao, "vlpreparacao"));
    c.push_back(col(&R::vlpreparacaop, "vlpreparacaop"));
    c.push_back(col(&R::vlrecurso, "vlrecurso"));
    c.push_back(col(&R::vlrecursop, "vlrecursop"));
    c.push_back(col(&R::qtoperacao, "qtoperacao"));
    c.push_back(col(&R::qtoperacaop, "qtoperacaop"));
    c.push_back(col(&R::qtpreparacao, "qtpreparacao"));
    c.push_back(col(&R::qtpreparacaop, "qtpreparacaop"));
    c.push_back(col(&R::qthora, "qthora"));
    c.push_back(col(&R::qthorap, "qthorap"));
    c.push_back(col(&R::vlmaterial, "vlmaterial"));
    c.push_back(col(&R::vlmaterialp, "vlmaterialp"));
    c.push_back(col(&R::vlproducao, "vlproducao"));
    c.push_back(col(&R::vlproducaop, "vlproducaop"));
    c.push_back(col(&R::vlcusto, "vlcusto"));
    c.push_back(col(&R::vlcustop, "vlcustop"));
    c.push_back(col(&R::vlfrete, "vlfrete"));
    c.push_back(col(&R::vlfretep, "vlfretep"));
    c.push_back(col(&R::vlunitario, "vlunitario"));
    c.push_back(col(&R::vltotal, "vltotal"));
    // Preparation plus operation hours of the steps, not multiplied by qtitem. Both start date
    // calculations divide it by 8 to get days.
    c.push_back(col(&R::qthrorcada, "qthrorcada"));
    return metaDe<R>("ordproducao", std::move(c));
  }();
  return m;
}

const RecordMeta& TTpOrdproducao::Meta() {
  static const RecordMeta m = [] {
    using R = TTpOrdproducao;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&R::cdtpordproducao, "cdtpordproducao", Pk));
    c.push_back(col(&R::nmtpordproducao, "nmtpordproducao"));
    c.push_back(col(&R::cdfuncionarioresponsavel, "cdfuncionarioresponsavel", FK));
    c.push_back(col(&R::bocaldeiraria, "bocaldeiraria"));
    c.push_back(col(&R::bobaixaestoquefaturado, "bobaixaestoquefaturado"));
    c.push_back(col(&R::cdstordproducaoeventoemail, "cdstordproducaoeventoemail", FK));
    c.push_back(col(&R::cdeventoemailstordproducao, "cdeventoemailstordproducao", FK));
    c.push_back(col(&R::cdstordproducaogerarestoque, "cdstordproducaogerarestoque", FK));
    c.push_back(col(&R::cdstordproducaoitordproducao, "cdstordproducaoitordproducao", FK));
    c.push_back(col(&R::cdstordproducaoitordproducaomat, "cdstordproducaoitordproducaomat", FK));
    c.push_back(col(&R::bobaixarcompra, "bobaixarcompra"));
    return metaDe<R>("tpordproducao", std::move(c));
  }();
  return m;
}

const RecordMeta& TStOrdproducao::Meta() {
  static const RecordMeta m = [] {
    using R = TStOrdproducao;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&R::cdstordproducao, "cdstordproducao", Pk));
    c.push_back(col(&R::nmstordproducao, "nmstordproducao"));
    c.push_back(col(&R::bonovo, "bonovo"));
    c.push_back(col(&R::bosaida, "bosaida"));
    c.push_back(col(&R::boentrada, "boentrada"));
    c.push_back(col(&R::boordcompra, "boordcompra"));
    // ProducaoRequisicao::ValidarOrdProducao accepts an order in this status only when the flag is
    // "S".
    c.push_back(col(&R::borequisicao, "borequisicao"));
    c.push_back(col(&R::bopedidomaterial, "bopedidomaterial"));
    c.push_back(col(&R::bosolicitacao, "bosolicitacao"));
    c.push_back(col(&R::bocorridaquimica, "bocorridaquimica"));
    c.push_back(col(&R::boalterarparasaida, "boalterarparasaida"));
    c.push_back(col(&R::nucor, "nucor"));
    c.push_back(col(&R::nuordem, "nuordem"));
    c.push_back(col(&R::boalterar, "boalterar"));
    c.push_back(col(&R::boexcluir, "boexcluir"));
    c.push_back(col(&R::bogerarinfo, "bogerarinfo"));
    c.push_back(col(&R::boapontamento, "boapontamento"));
    c.push_back(col(&R::bonotificarresponsavel, "bonotificarresponsavel"));
    c.push_back(col(&R::bonotificarsolicitante, "bonotificarsolicitante"));
    c.push_back(col(&R::bonotificarsetorresponsavel, "bonotificarsetorresponsavel"));
    c.push_back(col(&R::bonotificarsetorsolicitante, "bonotificarsetorsolicitante"));
    c.push_back(col(&R::bomovto, "bomovto"));
    c.push_back(col(&R::boplanejamento, "boplanejamento"));
    c.push_back(col(&R::boalterarparaentrada, "boalterarparaentrada"));
    c.push_back(col(&R::boalterarparaordcompra, "boalterarparaordcompra"));
    c.push_back(col(&R::boalterarpararequisicao, "boalterarpararequisicao"));
    c.push_back(col(&R::boalterarparasolicitacao, "boalterarparasolicitacao"));
    c.push_back(col(&R::boalterarparapedidomaterial, "boalterarparapedidomaterial"));
    // Built without metaDe because the parent here is TPersistentObject, not TRegistroOrvane: the
    // columns that TRegistroOrvane describes are not part of this record.
    return RecordMeta("stordproducao", std::move(c), &TPersistentObject::Meta(),
                      [] { return std::make_unique<R>(); });
  }();
  return m;
}

const RecordMeta& THstordproducao::Meta() {
  static const RecordMeta m = [] {
    using R = THstordproducao;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&R::cdhstordproducao, "cdhstordproducao", Pk));
    c.push_back(col(&R::cdordproducao, "cdordproducao", FK));
    c.push_back(col(&R::cdstordproducao, "cdstordproducao", FK));
    c.push_back(col(&R::dsjustificativa, "dsjustificativa"));
    return metaDe<R>("hstordproducao", std::move(c));
  }();
  return m;
}

// Chooses the status from the invoiced quantity: 7 for nothing, 10 for a part, 8 for the whole.
// With qtitem 100, an invoiced 40 gives 10, and 99.9999999999 gives 8 because the remainder is
// below kZero. The delivery date is cleared unless the order is fully invoiced, and
// manterDtentrega has an effect only in that last case.
void TOrdProducao::ConfigurarStatusFaturado(core::Date dtfaturamento, bool manterDtentrega) {
  // Quantities come from sums of invoice quantities: remainders under this
  // are no quantity.
  constexpr double kZero = 1e-9;
  // Tested before the comparison with qtitem, so an order with qtitem 0 and nothing invoiced gets
  // 7 and not 8.
  if (qtfaturado < kZero && qtfaturado > -kZero) {
    cdstordproducao = 7;
    dtentrega = core::Date();
  } else if (qtfaturado < qtitem - kZero) {
    cdstordproducao = 10;
    dtentrega = core::Date();
  } else {
    cdstordproducao = 8;
    if (!manterDtentrega) dtentrega = dtfaturamento;
  }
}

// Adds to sql one issue move with an item for each line that still has material to consume and
// whose product has stock. Returns false, with nothing added, when no line qualifies. The lines in
// memory keep their old qtconsumo, so they must be read again before a second call, or the same
// remainder would be issued twice.
bool TitordproducaomaterialList::gerarBaixaEstoque(TCmdSQLList& sql, core::Date data) {
  if (items.empty()) return false;
  const std::int64_t e = session().cdempresa();
  stock::TMovto m;
  m.cdempresa = e;
  m.cdtpmovto = 1;
  // The move header takes the order and the material line from the first row of the list, so the
  // list is expected to hold lines of a single order.
  m.cdordproducao = items.front()->cdordproducao;
  m.cditordproducaomaterial = items.front()->cditordproducaomaterial;
  m.dtemissao = data;
  m.VerificarSepodeInserir();
  // Every product to issue takes stock moves and keeps stock, or nothing is issued.
  for (const auto& l : items) {
    // A line consumed in full, or beyond its quantity, has nothing left to issue.
    if (!(l->qtconsumo < l->qtitem)) continue;
    stock::TProduto p;
    if (p.Select(e, std::int64_t{l->cdproduto})) p.CheckMovto();
  }
  std::vector<stock::TItmovto> saidas;
  for (const auto& l : items) {
    if (!(l->qtconsumo < l->qtitem)) continue;
    const double estoque = TGetSQL::getDouble("select qtestoque from produto where cdempresa = :e and cdproduto = :p",
                                              {{"e", e}, {"p", l->cdproduto}});
    // A product without stock is reported and left out while the other lines go on. The test is
    // only whether there is any stock; the quantity issued is the full remainder of the line.
    if (!(estoque > 0)) {
      session().interaction().inform("Produto " + l->cddigitado + " está com o estoque zerado.");
      continue;
    }
    stock::TItmovto i;
    i.cdempresa = e;
    i.cditordproducaomaterial = l->cditordproducaomaterial;
    i.cdproduto = l->cdproduto;
    i.cddigitado = l->cddigitado;
    // Only the remainder is issued: a line of 10 with 4 consumed gives an item of 6.
    i.qtitem = l->qtitem - l->qtconsumo;
    i.qtitem2 = l->qtitem2;
    saidas.push_back(std::move(i));
  }
  // Leaves before a move code is generated, so a call with nothing to issue uses up no number and
  // adds no header without items.
  if (saidas.empty()) return false;
  m.cdmovto = TGerar::GerarCodigo("movto");
  // The header goes into the list ahead of its items, which refer to it through cdmovto.
  sql.Adicionar(stock::comandoInsert(m));
  for (stock::TItmovto& i : saidas) {
    i.cdmovto = m.cdmovto;
    i.cditmovto = TGerar::GerarCodigo("itmovto");
    // The consumption is raised by a relative update, so an amount that another session has added
    // in the meantime is kept. As in servicos.cpp, the command carries one text with values and
    // one with parameters, and the two must stay alike.
    const std::string conjunto = "update itordproducaomaterial set qtconsumo = coalesce(qtconsumo, 0) + ";
    sql.Adicionar(SqlCommand{conjunto + core::formatDouble(i.qtitem) + " where cdempresa = " + std::to_string(e) +
                                 " and cditordproducaomaterial = " + std::to_string(i.cditordproducaomaterial),
                             conjunto + ":q where cdempresa = :e and cditordproducaomaterial = :l",
                             {{"q", i.qtitem}, {"e", e}, {"l", std::int64_t{i.cditordproducaomaterial}}}});
    sql.Adicionar(stock::comandoInsert(i));
  }
  return true;
}

// Adds no update of qtconsumo itself: giving the quantity back is part of deleting the move,
// through the stock::ProducaoEstoque object installed in servicos.cpp.
void TitordproducaomaterialList::EstornarBaixaEstoque(TCmdSQLList& sql) {
  // Every issue move that gave any of the lines material goes, whole: a
  // line issued in two moves gets both back, a move of several lines is
  // deleted once.
  const std::int64_t e = session().cdempresa();
  // Codes of the moves already deleted in this call. If line A was issued in moves 10 and 11 and
  // line B in move 10, A deletes both and B finds 10 in here and skips it.
  std::vector<std::int32_t> feitos;
  for (const auto& l : items) {
    stock::TmovtoList movtos;
    movtos.LerSql("select m.* from movto m where m.cdempresa = :e and m.cdtpmovto = 1 and exists (select 1 from "
                  "itmovto i where i.cdempresa = m.cdempresa and i.cdmovto = m.cdmovto and "
                  "i.cditordproducaomaterial = :l) order by m.cdmovto",
                  {{"e", e}, {"l", l->cditordproducaomaterial}});
    for (const auto& m : movtos) {
      if (std::find(feitos.begin(), feitos.end(), m->cdmovto) != feitos.end()) continue;
      feitos.push_back(m->cdmovto);
      m->excluir(sql);
    }
  }
}

// The order of the steps matters: the taxes are percentages of vltotal, and ObterVlFinal reads
// vltotal and the taxes. With a unit value of 10, a quantity of 5, alicms 18 and alipi 10, vltotal
// is 50, vlicms 9 and vlipi 5.
void TItOrdProducaoMaterial::Calcular() {
  vltotal = vlunitario.times(qtitem);
  vlpis = vltotal.times(alpis / 100);
  vlcofins = vltotal.times(alcofins / 100);
  vlicms = vltotal.times(alicms / 100);
  vlipi = vltotal.times(alipi / 100);
  vlfinal = ObterVlFinal();
}

// Cost of the line after recoverable taxes. IPI is added to the total first, so recovering it
// cancels that addition; ICMS, PIS and COFINS are not added, so recovering them lowers the total.
// With vltotal 50, IPI 5, ICMS 9 and no freight, recovering only ICMS gives 46, and recovering IPI
// as well gives 41.
core::Currency TItOrdProducaoMaterial::ObterVlFinal() const {
  core::Currency v = vltotal + vlfrete + vlipi;
  if (borecuperaicms == "S") v -= vlicms;
  if (borecuperaipi == "S") v -= vlipi;
  if (borecuperapis == "S") v -= vlpis;
  if (borecuperacofins == "S") v -= vlcofins;
  return v;
}

// Hours times the value of an hour, separately for operation and preparation. The order sums these
// totals, so they must be up to date before TOrdProducao::Calcular runs.
void TItOrdProducaoRecurso::Calcular() {
  vltotaloperacao = vloperacao.times(qtoperacao);
  vltotalpreparacao = vlpreparacao.times(qtpreparacao);
  vltotal = vltotaloperacao + vltotalpreparacao;
}

namespace {

// Whether a row of `tabela` of the record's company names the record by `chave`.
bool existeNaTabela(const std::string& tabela, const char* chave, std::int64_t cdempresa, std::int32_t codigo,
                    platform::db::Transaction* tr) {
  // Table and column names cannot be bound as parameters, so they are joined into the text; the
  // company and the code are bound.
  const std::string sql = "select count(*) from " + tabela + " where cdempresa=:e and " + chave + "=:c";
  // A record that has no company yet is looked up under the company of the session.
  const platform::db::Params p{{"e", cdempresa != 0 ? cdempresa : session().cdempresa()}, {"c", codigo}};
  // Without a transaction the count goes through TGetSQL. With one it runs inside it, and so also
  // sees rows that the transaction has written but not yet committed.
  if (!tr) return TGetSQL::getInt(sql, p) > 0;
  const core::Value v = tr->scalar(sql, p);
  // The count may arrive in either integer width, so both are tried.
  if (const auto* n = std::get_if<std::int64_t>(&v)) return *n > 0;
  if (const auto* n = std::get_if<std::int32_t>(&v)) return *n > 0;
  return false;
}

}  // namespace

// This method and the two after it tell whether the material line is already named by a material
// request, a requisition or a purchase order item. They differ only in the table searched.
bool TItOrdProducaoMaterial::ExisteCotacao(platform::db::Transaction* tr) const {
  return existeNaTabela("itpedidomaterial", "cditordproducaomaterial", cdempresa, cditordproducaomaterial, tr);
}
bool TItOrdProducaoMaterial::ExisteRequisicao(platform::db::Transaction* tr) const {
  return existeNaTabela("itrequisicao", "cditordproducaomaterial", cdempresa, cditordproducaomaterial, tr);
}
bool TItOrdProducaoMaterial::ExisteOrdCompra(platform::db::Transaction* tr) const {
  return existeNaTabela("itordcompra", "cditordproducaomaterial", cdempresa, cditordproducaomaterial, tr);
}

void TItOrdproducaoCusto::Calcular() { vltotal = vlunitario.times(qtitem); }
// The caller names the table, which must have the columns cdempresa and cditordproducaocusto. The
// freight version below needs cditordproducaofrete in its place.
bool TItOrdproducaoCusto::ExisteTabela(const std::string& atabela, platform::db::Transaction* tr) const {
  return existeNaTabela(atabela, "cditordproducaocusto", cdempresa, cditordproducaocusto, tr);
}
bool TItordproducaoFrete::ExisteTabela(const std::string& atabela, platform::db::Transaction* tr) const {
  return existeNaTabela(atabela, "cditordproducaofrete", cdempresa, cditordproducaofrete, tr);
}

// Sets the step to status 3 and stamps the start only if there is none yet, so starting a step
// again keeps its first start date and time.
void TItOrdProducaoRecurso::IniciarExecucao() {
  cdstitordproducaorecurso = 3;
  // A date up to day number 1 counts as not filled in, besides an empty one.
  if (dtinicio.isEmpty() || dtinicio <= core::Date::fromCivil(1899, 12, 31)) {
    // The clock is read once, so that date and time belong to the same moment even around
    // midnight.
    const core::DateTime agora = session().serverTimestamp();
    dtinicio = core::Date(agora);
    hrinicio = core::Time(agora);
  }
}

// Unlike the start, the end is stamped on each call, so closing a step again replaces the earlier
// end.
void TItOrdProducaoRecurso::Encerrar_etapa() {
  cdstitordproducaorecurso = 4;
  const core::DateTime agora = session().serverTimestamp();
  dttermino = core::Date(agora);
  hrtermino = core::Time(agora);
}

std::string TItOrdProducaoRecurso::getCditordproducaorecursoAnterior() const {
  const core::Value v = TGetSQL::scalar(
      "select first 1 cditordproducaorecurso from itordproducaorecurso where cdempresa=:e and cdordproducao=:o and "
      "nusequencia<:s order by nusequencia",
      {{"e", cdempresa}, {"o", cdordproducao}, {"s", nusequencia}});
  return core::isNull(v) ? std::string() : core::displayText(v);
}

std::int32_t TItOrdProducaoRecurso::getCdequipamentoAnterior(bool bo) const {
  if (!bo) return 0;
  const std::string anterior = getCditordproducaorecursoAnterior();
  // An empty text means that no step was found, and it has to be caught before the number is
  // parsed.
  if (anterior.empty()) return 0;
  return static_cast<std::int32_t>(TGetSQL::getInt(
      "select first 1 cdequipamento from apontamento where cdempresa=:e and cditordproducaorecurso=:r order by "
      "cdapontamento desc",
      {{"e", cdempresa}, {"r", core::parseInt64(anterior)}}));
}

// Finds the step of an order by its equipment type. When several steps use the same type, the one
// with the lowest nusequencia wins, then the lowest code. The parameters hide the fields of the
// same names, and the company is that of the session.
std::int32_t TItOrdProducaoRecurso::getCditordproducaorecurso(std::int32_t cdordproducao, std::int32_t cdtpequipamento) {
  return static_cast<std::int32_t>(TGetSQL::getInt(
      "select first 1 cditordproducaorecurso from itordproducaorecurso where cdempresa=:e and cdordproducao=:o and "
      "cdtpequipamento=:t order by nusequencia, cditordproducaorecurso",
      {{"e", session().cdempresa()}, {"o", cdordproducao}, {"t", cdtpequipamento}}));
}

// A line that has no status yet starts with 1; a status that is already set is kept.
std::string TItOrdproducao::Insert(bool boscript) {
  if (cdstitordproducao == 0) cdstitordproducao = 1;
  return TRegistroOrvane::Insert(boscript);
}

// Sums the stored vlfinal without recomputing it, so Calcular has to have run on the lines first.
core::Currency TitordproducaomaterialList::vlmaterial() const {
  core::Currency v;
  for (const auto& m : items) v += m->vlfinal;
  return v;
}

double TitordproducaorecursoList::qtoperacao() const {
  double q = 0;
  for (const auto& r : items) q += r->qtoperacao;
  return q;
}
double TitordproducaorecursoList::qtpreparacao() const {
  double q = 0;
  for (const auto& r : items) q += r->qtpreparacao;
  return q;
}
// Adds the totals of the steps, not their value per hour, so the steps must have been calculated
// before.
core::Currency TitordproducaorecursoList::vloperacao() const {
  core::Currency v;
  for (const auto& r : items) v += r->vltotaloperacao;
  return v;
}
core::Currency TitordproducaorecursoList::vlpreparacao() const {
  core::Currency v;
  for (const auto& r : items) v += r->vltotalpreparacao;
  return v;
}
// A missing step gives -1 and not 0, so it cannot be mistaken for a step whose sequence is 0.
std::int32_t TitordproducaorecursoList::getNusequencia(std::int32_t cditordproducaorecurso) const {
  for (const auto& r : items)
    if (r->cditordproducaorecurso == cditordproducaorecurso) return r->nusequencia;
  return -1;
}

void TitordproducaofreteList::Inserir(TCmdSQLList& sql, core::DateTime tsinclusao) {
  // AtribuirInsercao comes before comandoInsert because the statement is made from the record's
  // fields. The rows of one call share the same inclusion timestamp. The other Inserir methods
  // work in the same way.
  for (const auto& r : items) {
    r->AtribuirInsercao(tsinclusao);
    sql.Adicionar(stock::comandoInsert(*r));
  }
}

void TitordproducaocustoList::Inserir(TCmdSQLList& sql, core::DateTime tsinclusao) {
  for (const auto& r : items) {
    r->AtribuirInsercao(tsinclusao);
    sql.Adicionar(stock::comandoInsert(*r));
  }
}

void TitordproducaomaterialList::Inserir(TCmdSQLList& sql, core::DateTime tsinclusao) {
  for (const auto& r : items) {
    r->AtribuirInsercao(tsinclusao);
    sql.Adicionar(stock::comandoInsert(*r));
  }
}

void TitordproducaorecursoList::Inserir(TCmdSQLList& sql, core::DateTime tsinclusao) {
  for (const auto& r : items) {
    r->AtribuirInsercao(tsinclusao);
    sql.Adicionar(stock::comandoInsert(*r));
  }
}

// Replaces the duration of each step with the time that the appointments hold for its code.
void TitordproducaorecursoList::CalcularQtDuracao(const TApontamentoList& apontamentos) {
  for (const auto& r : items) r->qtduracao = apontamentos.qtduracao(r->cditordproducaorecurso);
}

namespace {

// Deletes the rows one by one and then empties the list. With boscript the statements are returned
// in one text, separated by a carriage return with none at the end, such as "a\rb"; without it the
// returned text is empty.
template <class Lista>
std::string excluirLinhas(Lista& lista, bool boscript) {
  std::string texto;
  for (const auto& r : lista.items) {
    const std::string sql = r->Delete(boscript);
    if (boscript) texto += (texto.empty() ? "" : "\r") + sql;
  }
  // Cleared only after the loop, so an exception from a Delete leaves the rows in the list.
  lista.Clear();
  return texto;
}

}  // namespace

std::string TitordproducaomaterialList::Excluir(bool boscript) { return excluirLinhas(*this, boscript); }
std::string TitordproducaorecursoList::Excluir(bool boscript) { return excluirLinhas(*this, boscript); }

// With bolimpar false, the rows read are added to those already in the list. The result tells
// whether this read found rows, not whether the list has any.
bool TitordproducaorecursoList::Ler(std::int64_t codigo, const std::string& cdfield, bool bolimpar) {
  if (bolimpar) return Ler(codigo, cdfield);
  // Reading into a second list keeps the present rows out of reach of the two-argument Ler. The
  // rows are then moved over, which passes their ownership to this list. Duplicates are not looked
  // for.
  TitordproducaorecursoList lidos;
  const bool lido = lidos.Ler(codigo, cdfield);
  for (auto& r : lidos.items) items.push_back(std::move(r));
  return lido;
}

// Loads the steps of an order once, so that one list can gather the steps of several orders. A
// single row of the order counts as loaded; an order without steps is queried again on each call.
void TitordproducaorecursoList::AlimentarPelaCdOrdproducao(std::int32_t cdordproducao) {
  if (indiceDe(&TItOrdProducaoRecurso::cdordproducao, cdordproducao) >= 0) return;
  Ler(std::int64_t{cdordproducao}, "cdordproducao", false);
}

// Differs from the other Excluir methods: it always asks for the statements as text and leaves the
// rows in the list.
std::string TitordproducaocustoList::Excluir() {
  std::string texto;
  for (const auto& r : items) texto += (texto.empty() ? "" : "\r") + r->Delete(true);
  return texto;
}

// A list without steps counts as concluded, since no row contradicts it.
bool TitordproducaorecursoList::TodosRecursosConcluido() const {
  for (const auto& r : items)
    if (r->cdstitordproducaorecurso != 4) return false;
  return true;
}

// Uses the same remainder test as gerarBaixaEstoque but does not look at the stock. It can
// therefore be true while gerarBaixaEstoque still returns false because the products have no
// stock.
bool TitordproducaomaterialList::existeMateriaPrimaParaBaixarEstoque() const {
  for (const auto& m : items)
    if (m->qtitem > m->qtconsumo) return true;
  return false;
}

core::Currency TitordproducaofreteList::vlfrete() const {
  core::Currency v;
  for (const auto& r : items) v += r->vltotal;
  return v;
}

core::Currency TitordproducaocustoList::vlcusto() const {
  core::Currency v;
  for (const auto& r : items) v += r->vltotal;
  return v;
}

// The total is simply the sum of qtitem over the lots.
double TitordproducaolotesaidaList::psliquido() const {
  double q = 0;
  for (const auto& r : items) q += r->qtitem;
  return q;
}

double TitordproducaoList::SumQtitem() const {
  double q = 0;
  for (const auto& r : items) q += r->qtitem;
  return q;
}

int TtpordproducaoList::Indice(std::int32_t cd) const { return indiceDe(&TTpOrdproducao::cdtpordproducao, cd); }

// Returns the position of the type, reading it from the database when it is not in the list yet.
// Code 0 and a code that is not found give -1 and add nothing.
int TtpordproducaoList::CarregarRegistro(std::int32_t cd) {
  const int i = Indice(cd);
  if (i >= 0) return i;
  auto tipo = std::make_unique<TTpOrdproducao>();
  if (cd == 0 || !tipo->Select(session().cdempresa(), cd)) return -1;
  items.push_back(std::move(tipo));
  return static_cast<int>(items.size()) - 1;
}

// The pointer belongs to the list. It stays valid when more types are added, because the vector
// moves only the unique pointers and not the records.
TTpOrdproducao* TtpordproducaoList::AdicionarSeNaoExistir(std::int32_t cd) {
  const int i = CarregarRegistro(cd);
  return i < 0 ? nullptr : items[static_cast<std::size_t>(i)].get();
}

// Codes joined by commas, such as "1,4,6"; an empty list gives an empty string.
std::string TtpordproducaoList::getcdTpOrdProducao() const {
  std::string codigos;
  for (const auto& t : items) codigos += (codigos.empty() ? "" : ",") + std::to_string(t->cdtpordproducao);
  return codigos;
}

// Reads the flag that the member pointer f selects from the status with code cd. An unknown code
// gives false, the same as a flag that is not "S". The named methods below differ only in the flag
// they pass.
bool TstordproducaoList::flag(std::int32_t cd, std::string TStOrdproducao::*f) const {
  for (const auto& st : items)
    if (st->cdstordproducao == cd) return (*st).*f == "S";
  return false;
}
bool TstordproducaoList::boalterarparaentrada(std::int32_t cd) const { return flag(cd, &TStOrdproducao::boalterarparaentrada); }
bool TstordproducaoList::boalterarparaordcompra(std::int32_t cd) const { return flag(cd, &TStOrdproducao::boalterarparaordcompra); }
bool TstordproducaoList::boalterarparaRequisicao(std::int32_t cd) const { return flag(cd, &TStOrdproducao::boalterarpararequisicao); }
bool TstordproducaoList::boalterarparasaida(std::int32_t cd) const { return flag(cd, &TStOrdproducao::boalterarparasaida); }
bool TstordproducaoList::boalterarparaSolicitacao(std::int32_t cd) const { return flag(cd, &TStOrdproducao::boalterarparasolicitacao); }
bool TstordproducaoList::boalterarparaPedidoMaterial(std::int32_t cd) const { return flag(cd, &TStOrdproducao::boalterarparapedidomaterial); }
bool TstordproducaoList::boentrada(std::int32_t cd) const { return flag(cd, &TStOrdproducao::boentrada); }
bool TstordproducaoList::bogerarinfo(std::int32_t cd) const { return flag(cd, &TStOrdproducao::bogerarinfo); }
bool TstordproducaoList::boordcompra(std::int32_t cd) const { return flag(cd, &TStOrdproducao::boordcompra); }
bool TstordproducaoList::bopedidomaterial(std::int32_t cd) const { return flag(cd, &TStOrdproducao::bopedidomaterial); }
bool TstordproducaoList::borequisicao(std::int32_t cd) const { return flag(cd, &TStOrdproducao::borequisicao); }
bool TstordproducaoList::bosaida(std::int32_t cd) const { return flag(cd, &TStOrdproducao::bosaida); }
bool TstordproducaoList::bocorridaquimica(std::int32_t cd) const { return flag(cd, &TStOrdproducao::bocorridaquimica); }
bool TstordproducaoList::bosolicitacao(std::int32_t cd) const { return flag(cd, &TStOrdproducao::bosolicitacao); }

// Codes of the statuses whose boplanejamento is "S", joined by commas; the string is empty when
// there are none.
std::string TstordproducaoList::cdstordproducaoplanejamento() const {
  std::string codigos;
  for (const auto& st : items)
    if (st->boplanejamento == "S") codigos += (codigos.empty() ? "" : ",") + std::to_string(st->cdstordproducao);
  return codigos;
}

// The name must match exactly, capitals and accents included. If two statuses share a name, the
// first in the list wins; 0 means not found.
std::int32_t TstordproducaoList::codigodonome(const std::string& nome) const {
  for (const auto& st : items)
    if (st->nmstordproducao == nome) return st->cdstordproducao;
  return 0;
}

std::string TstordproducaoList::nmstordproducao(std::int32_t cd) const {
  for (const auto& st : items)
    if (st->cdstordproducao == cd) return st->nmstordproducao;
  return {};
}

// Shared list of the statuses, read on the first call and kept from then on. A status changed in
// the database is not seen until the list is emptied, because only an empty list is read again.
TstordproducaoList& stordproducao() {
  static TstordproducaoList lista;
  if (lista.items.empty()) lista.LerSql("select * from stordproducao order by nuordem, cdstordproducao");
  return lista;
}

// Takes the history row with the highest code, that is, the last one numbered for this order.
std::int32_t THstordproducao::StatusAnterior(std::int32_t cdordproducao, std::int64_t cdempresa) {
  return static_cast<std::int32_t>(
      TGetSQL::getInt("select first 1 cdstordproducao from hstordproducao where cdempresa = :e and cdordproducao = :o "
                      "order by cdhstordproducao desc",
                      {{"e", cdempresa}, {"o", std::int64_t{cdordproducao}}}));
}

// Recomputes the order from its lines, whose own values must already be calculated. Sums come
// first, then the amounts for the whole quantity. With qtitem 10, material 46, resources 80, costs
// 5 and freight 20, vlproducaop is 151 and vlproducao is 460 + 800 + 50 + 20 = 1330.
void TOrdProducao::Calcular() {
  qtduracao = Apontamento.qtduracao();
  ItOrdProducaoRecurso.CalcularQtDuracao(Apontamento);
  vlmaterialp = core::Currency();
  for (const auto& m : ItOrdProducaoMaterial) vlmaterialp += m->vlfinal;
  vlmaterial = vlmaterialp.times(qtitem);
  // The totals are reset before the loop adds to them; otherwise a second call would count the
  // steps twice.
  vloperacaop = vlpreparacaop = core::Currency();
  qtoperacaop = qtpreparacaop = 0;
  for (const auto& r : ItOrdProducaoRecurso) {
    vloperacaop += r->vltotaloperacao;
    vlpreparacaop += r->vltotalpreparacao;
    qtoperacaop += r->qtoperacao;
    qtpreparacaop += r->qtpreparacao;
  }
  qthrorcada = qtpreparacaop + qtoperacaop;
  qthorap = qtoperacaop + qtpreparacaop;
  vlrecursop = vloperacaop + vlpreparacaop;
  qtoperacao = qtoperacaop * qtitem;
  qtpreparacao = qtpreparacaop * qtitem;
  qthora = qtitem * qthorap;
  vloperacao = vloperacaop.times(qtitem);
  vlpreparacao = vlpreparacaop.times(qtitem);
  vlrecurso = vloperacao + vlpreparacao;
  vlcustop = ItOrdProducaoCusto.vlcusto();
  vlcusto = vlcustop.times(qtitem);
  vlfretep = ItOrdProducaofrete.vlfrete();
  // Freight is taken once for the order and not multiplied by the quantity, so vlproducao is not
  // simply vlproducaop times qtitem.
  vlfrete = vlfretep;
  vlproducaop = vlmaterialp + vlrecursop + vlcustop + vlfretep;
  vlproducao = vlmaterial + vlrecurso + vlcusto + vlfrete;
  if (bodtinicio == "S" && !dtprventrega.isEmpty()) {
    // Counts back from the promised date: the longest cost term, the hours at 8 a day and the
    // customer's days. A promised day 45000 with 5 days, 16 hours and 3 days gives 45000 - 5 - 2 -
    // 3 = 44990. Weekends are not avoided here; GerarPlanejamento does that.
    const double dias = dtprventrega.dateTime().toDays() - ItOrdProducaoCusto.qtdiasMaximo() - qthrorcada / 8 -
                        qtdiascliente;
    dtinicio = core::Date(core::DateTime::fromDays(dias));
    dtmatprima = dtinicio;
  }
}

namespace {

// Day of the week of a day number (0 = 30/12/1899, a Saturday): 0 Sunday .. 6 Saturday.
int diaDaSemana(double dia) {
  const std::int64_t n = static_cast<std::int64_t>(std::floor(dia));
  // The remainder of a negative number is negative in C++, so 7 is added and the remainder taken
  // again. Day 0 gives 6, Saturday, and day -1 gives 5, Friday.
  return static_cast<int>(((n + 6) % 7 + 7) % 7);
}

// A Saturday or Sunday moves back to the Friday before.
double dataPrevista(double dia) {
  // Day 7 is a Saturday and day 8 a Sunday, and both become day 6. A fraction of a day is kept.
  const int d = diaDaSemana(dia);
  return d == 6 ? dia - 1 : d == 0 ? dia - 2 : dia;
}

// The time of an hour value: its whole hours and the minutes of its
// fraction cut to two decimals.
core::Time horaDe(double h) {
  const int horas = static_cast<int>(std::floor(h));
  // The small addition makes up for binary rounding: 8.29 less 8 is stored slightly below 0.29 and
  // would be cut to 0.28. With it, 8.29 becomes 08:17, and 13.75 becomes 13:45.
  const double fracao = std::floor((h - horas) * 100 + 1e-9) / 100;
  const int minutos = static_cast<int>(fracao * 60 + 1e-9);
  return core::Time(core::DateTime::fromMs((static_cast<std::int64_t>(horas) * 60 + minutos) * 60000));
}

core::Date diaDe(double dia) { return core::Date(core::DateTime::fromDays(std::floor(dia))); }

// The days a plan may fall on: those a date column keeps (01/01/0001 to 31/12/9999).
constexpr double kPrimeiroDia = -693593;
constexpr double kUltimoDia = 2958465;

// Stops a plan whose day or hours have run out of range, before diaDaSemana turns the day into an
// integer. The range test is negated so that a day that is not a number fails too, and the check
// on the hours keeps an infinite value from turning days without end.
void dentroDoCalendario(double dia, double horas = 0) {
  if (!std::isfinite(horas) || !(dia >= kPrimeiroDia && dia <= kUltimoDia))
    throw core::ValidationError(
        "O planejamento sai do calendário: confira as horas dos recursos, as horas orçadas e os prazos da ordem.");
}

// The steps in list order from the start on the working calendar; the day the last one ends.
double planejarRecursos(TitordproducaorecursoList& recursos, double inicio) {
  double cursor = inicio;
  double h = 7.0;
  for (const auto& r : recursos) {
    dentroDoCalendario(cursor);
    r->dtinicioprevista = diaDe(cursor);
    r->hrinicioprevista = horaDe(h);
    const double antes = h;
    h += r->qtoperacao + r->qtpreparacao;
    // Work that starts before noon and passes it is pushed back by the lunch hour. A step of 12
    // hours from 7:00 reaches 19 and becomes 20, which the loop carries into the next day.
    if (antes < 12 && h > 12) h += 1;
    for (;;) {
      dentroDoCalendario(cursor, h);
      // Whole weeks at once while the hours outlast them: from a Monday, with more than
      // 22 hours left at each day's turn, Monday to Thursday take 9 hours (to 17:00 less
      // the lunch hour) and Friday 8, the same as turning day by day.
      if (diaDaSemana(cursor) == 1 && h > 144) {
        // Leaves between 100 and 144 hours for the daily loop. With h at 200, two weeks are
        // skipped and 112 remains.
        const double semanas = std::floor((h - 100) / 44);
        cursor += semanas * 7;
        dentroDoCalendario(cursor);
        h -= semanas * 44;
      }
      // Read after the jump over weeks, which keeps the weekday because it moves by multiples of
      // 7.
      const int d = diaDaSemana(cursor);
      const bool sexta = d == 5;
      // A step that ends exactly at closing time stays on that day.
      if (!((d >= 1 && d <= 4 && h > 17) || (sexta && h > 16))) break;
      // Carries the hours past closing into the next day, counted from 7:00. An h of 20 on a
      // Monday becomes 10, so the step ends on Tuesday at 10:00.
      h = h - (sexta ? 16 : 17) + 7;
      // The carried hours cross noon as well, so the next day's lunch hour is added here.
      if (h > 12) h += 1;
      cursor += 1;
      if (diaDaSemana(cursor) == 0) cursor += 1;
      // Friday plus one day is a Saturday, and two more days lead to Monday.
      if (diaDaSemana(cursor) == 6) cursor += 2;
    }
    r->dtterminoprevista = diaDe(cursor);
    r->hrterminoprevista = horaDe(h);
  }
  return cursor;
}

}  // namespace

// Plans backwards to find a start and then forwards through the steps, filling in their planned
// dates. It uses qthrorcada as it stands, so Calcular has to run first, and dtprventrega must be
// filled in because it is not tested here.
void TOrdProducao::GerarPlanejamento() {
  const double prometida = dtprventrega.dateTime().toDays();
  const double recuo = dataPrevista(prometida) - ItOrdProducaoCusto.qtdiasMaximo() - qthrorcada / 8 - qtdiascliente;
  dentroDoCalendario(recuo);
  // A start on a weekend moves to the Friday before: day 44990 is a Sunday and becomes 44988.
  double inicio = dataPrevista(recuo);
  double fim = planejarRecursos(ItOrdProducaoRecurso, inicio);
  // If the steps end after the promised day, the start moves back by the days of delay and the
  // steps are planned again, which overwrites the dates of the first pass. This happens once; the
  // new end is not compared again.
  if (std::floor(fim) > prometida) {
    inicio = inicio - (std::floor(fim) - prometida);
    dentroDoCalendario(inicio);
    inicio = dataPrevista(inicio);
    fim = planejarRecursos(ItOrdProducaoRecurso, inicio);
  }
  dtinicio = diaDe(inicio);
  dtmatprima = dtinicio;
  dtterminoprevista = diaDe(fim);
}

// Gives the same hours that Calcular stores in qthrorcada, but straight from the steps and without
// changing the order.
double TitordproducaorecursoList::getQthoraorcada() const {
  double horas = 0;
  for (const auto& r : items) horas += r->qtpreparacao + r->qtoperacao;
  return horas;
}

// The longest term counts, not the sum: 3, 7 and 5 days give 7. Without cost lines the result is
// 0.
std::int32_t TitordproducaocustoList::qtdiasMaximo() const {
  std::int32_t dias = 0;
  for (const auto& r : items) dias = std::max(dias, r->qtdias);
  return dias;
}

// Calling the Meta methods here also builds the descriptions. The pointers refer to statics, so
// they stay valid after registration. A new record type of this kind has to be added to the list
// to be registered; TApontamento is included although its Meta is defined with the appointments.
void registerProductionRecords() {
  for (const RecordMeta* m : {&TOrdProducao::Meta(), &TItOrdProducaoMaterial::Meta(), &TItOrdProducaoRecurso::Meta(),
                              &TItOrdproducaoCusto::Meta(), &TTpOrdproducao::Meta(),
                              &TStOrdproducao::Meta(), &THstordproducao::Meta(),
                              &TItordproducaoFrete::Meta(), &TItOrdProducaoLoteSaida::Meta(), &TItOrdproducao::Meta(),
                              &TApontamento::Meta(), &TordproducaoArquivo::Meta(), &TOpEstruturaDetalhe::Meta(),
                              &TOpEstruturaRecurso::Meta(), &TOrdproducaoEstrutura::Meta(), &TOrdproducaoEtapa::Meta(),
                              &TOrdproducaoResponsavel::Meta(), &TOrdProducaoCertificado::Meta()})
    registerRecord(*m);
}

}  // namespace orvane::production
