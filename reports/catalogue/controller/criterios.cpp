/*
 * Turns the choices made on the report screen into the SQL condition text that a report adds to
 * its query. A static table describes each text in a small clause language. Building one finds its
 * entry by name, writes its opening and then appends the clauses in table order, reading date
 * pairs and lists from the screen state. That state is only read, and a single string is passed by
 * reference through every step, so the order of clauses in the table is their order in the SQL.
 * Codes are checked just before their clause is appended; bad input raises a ValidationError,
 * while a mistake in the table itself raises a logic_error.
 */
#include "reports/catalogue/controller/criterios.h"

#include <stdexcept>

#include "core/errors.h"
#include "core/text.h"
#include "session/rotina/aniversario.h"
#include "persistence/rotina/empresas_usuario.h"
#include "persistence/rotina/montarsql.h"
#include "persistence/rotina/sqltexto.h"
#include "persistence/rotina/xregistro.h"
#include "reports/catalogue/controller/filtros.h"

namespace orvane::reports {

// Looking up a list name that the screen never filled gives an empty list instead of an error, so
// a clause can name a tab that was not shown. The empty vector is static because the result is a
// reference and must outlive the call. A reference to a stored list stays good only while that
// entry remains in `listas`.
const std::vector<std::string>& EstadoFiltros::lista(const std::string& nome) const {
  static const std::vector<std::string> vazia;
  auto it = listas.find(nome);
  return it == listas.end() ? vazia : it->second;
}

// A pair that was never filled comes back with neither end set, which the fixed texts test for
// with `!p.inicio` and `!p.fim`. The result is a copy, unlike that of `lista`.
Periodo EstadoFiltros::periodo(const std::string& nome) const {
  auto it = datas.find(nome);
  return it == datas.end() ? Periodo{} : it->second;
}

namespace criterios {

namespace {

using persistence::TMontarSQL;
using persistence::XRegistro;

// How a text starts: the company form ("where t.cdempresa=n ", every clause
// "and"), so that no report of the catalogue reaches another company's rows;
// the continuation form (empty, every clause "and"), for a second condition
// after the report's own WHERE; or a fixed text built by the text's own code
// (every clause "and").
enum class Inicio { Continuacao, Empresa, Fixo };

// A WHERE text: its start and its clauses, one per ";":
//   "d table.column pair"   a date clause over that date pair
//   "l table.column [list]" a code list (the list "f" + column unless named)
//   "g table.column [list]" the product-group list with its sub-levels (listaGrupo)
//   "n table.column"        the customer list, "not in" under "Seleção inversa"
//   "@Name"                 every clause of another text
//   "e" / "q"               the equipment-type clause, the break of report 55
struct Texto {
  // The key used by `procurar`, by "@" clauses and, for a Fixo text, by `fixo` to choose its rule.
  // Renaming a text means changing all of these and the callers that ask for it.
  const char* nome;
  // A Fixo entry also needs a branch in `fixo`; without one, building the text throws.
  Inicio inicio;
  const char* tabela;  // the company form's table (the continuation form's too, when set)
  // Clauses are separated by ";" and the parts of a clause by one blank. An empty string is valid
  // and leaves just the start, as in WhereEmpresa.
  const char* clausulas;
};

// These macros are joined to their neighbours as string literals, and none ends in a ";", so an
// entry that adds clauses after one must supply the "; " itself. The last word of a "d" clause is
// the name of the screen's date pair, not a column.
#define OP_DATAS "d ordproducao.dtemissao dtemissao; d ordproducao.dtentrega dtentrega; d ordproducao.dtprventrega dtprventrega"
// Used by WhereOrdProducao and WhereApontamentoOP, and through "@WhereOrdProducao" it also reaches
// the continuation, Saida and ApontamentoOrdProducao texts. A clause added here needs its table
// joined in the queries of all of them.
#define OP_LISTAS                                                                                       \
  "l pedido.cdcliente; l ordproducao.cdproduto; l ordproducao.cdordproducao; l ordproducao.cdstordproducao; " \
  "l ordproducao.cdtpordproducao"
// Leaves out cdtporcamento, which both entries using it add themselves, WhereOrcamentoProduto
// after its product clause.
#define ORC_INICIO                                                                                        \
  "d orcamento.dtemissao dtemissao; l orcamento.cdrepresentante; l orcamento.cdcliente; "                 \
  "l orcamento.cdstorcamento; l orcamento.cdcondpagto; l orcamento.cdtpcobranca"
// The cost-centre clause is on itordcompra, not ordcompra, so a query that uses this text has to
// include the order's items.
#define OC_LISTAS                                                                                            \
  "l ordcompra.cdfornecedor; l ordcompra.cdstordcompra; l ordcompra.cdtpordcompra; l ordcompra.cdtpaplicacao; " \
  "l ordcompra.cdtpfrete; l itordcompra.cdcntcusto; l ordcompra.cdtransportadora; "                             \
  "l ordcompra.cdfornecedortransportadora"
// The pair name need not match the column: tarefa.dttermino is filtered by the pair dtentrega, and
// tarefa.dtprevista by dtprventrega.
#define TAREFA_DATAS "d tarefa.dtemissao dtemissao; d tarefa.dttermino dtentrega; d tarefa.dtprevista dtprventrega"
#define OS_DATAS "d ordserv.dtentrada dtentrada; d ordserv.dtsaida dtsaida"
// Ends without a product clause so that WhereOrdServ can add one and WhereOrdServSemProduto can
// use the list as it is.
#define OS_LISTAS                                                                                              \
  "l ordserv.cdcliente; l cliente.cdtpcliente; l ordserv.cdstordserv; l ordserv.cdtpordserv; "                 \
  "l ordserv.cdprioridade; l ordserv.cdetapa; l ordserv.cdcondpagto; l ordserv.cdrepresentante; "              \
  "l ordserv.cdfuncionarioatendente; l ordserv.cdfuncionariotecnico; l produto.cdgrupo"
#define FORN_LISTAS "l fornecedor.cdfornecedor; l fornecedor.cdstfornecedor; l fornecedor.cdtpfornecedor; l fornecedor.cduf"
#define RECURSO_APONTAMENTO                                                                                   \
  "d ordproducao.dtemissao dtemissao; d apontamento.dtemissao dtapontamento; d ordproducao.dtentrega dtentrega; " \
  "d ordproducao.dtprventrega dtprventrega; d itordproducaorecurso.dtinicioprevista dtinicioprevista; "            \
  "l pedido.cdcliente; l ordproducao.cdproduto; l ordproducao.cdstordproducao; l ordproducao.cdtpordproducao; "    \
  "l ordproducao.cdordproducao"

// The table is searched from the top by exact name, so a repeated name would never be reached. A
// text can name columns of several tables, and the report's query must join every one of them
// under that name. A list is found by column name alone: "l pedido.cdcliente" and "l
// ordserv.cdcliente" both read "fcdcliente". The "l" form on produto.cdgrupo matches the chosen
// groups themselves; only the "g" form, in WhereOrcamentoMensal, takes in their sub-levels.
const Texto kTextos[] = {
    {"WhereOrdProducao", Inicio::Empresa, "ordproducao", OP_DATAS "; " OP_LISTAS},
    // Report 623 appends it after its own WHERE.
    {"WhereOrdProducaoContinuacao", Inicio::Continuacao, "ordproducao", "@WhereOrdProducao"},
    {"WhereOrdProducaoSaida", Inicio::Empresa, "ordproducao", "d saida.dtemissao dtemissaosaida; @WhereOrdProducao"},
    {"WhereApontamentoOP", Inicio::Empresa, "apontamento",
     "d apontamento.dtemissao dtemissao; d ordproducao.dtentrega dtentrega; "
     "d ordproducao.dtprventrega dtprventrega; " OP_LISTAS},
    {"WhereApontamentoOrdProducao", Inicio::Empresa, "ordproducao", "d apontamento.dtemissao dtapontamento; @WhereOrdProducao"},
    {"WhereRecursoApontamento", Inicio::Empresa, "ordproducao", RECURSO_APONTAMENTO "; e"},
    // Report 265: without the equipment-type clause.
    {"WhereRecursoApontamentoSemTipo", Inicio::Empresa, "ordproducao", RECURSO_APONTAMENTO},
    {"WhereApontamentoTpEquipamento", Inicio::Continuacao, "",
     "d apontamento.dtemissao dtapontamento; l tpequipamento.cdtpequipamento"},
    {"WhereRecursoPrevisto", Inicio::Continuacao, "",
     "d itordproducaorecurso.dtinicioprevista dtinicioprevista; l tpequipamento.cdtpequipamento"},
    {"WhereRecursoTermino", Inicio::Empresa, "ordproducao",
     OP_DATAS "; d itordproducaorecurso.dttermino dttermino; l pedido.cdcliente; l ordproducao.cdproduto; "
     "l ordproducao.cdstordproducao; l ordproducao.cdtpordproducao; l itordproducaorecurso.cdtpequipamento; "
     "l itordproducaorecurso.cdstitordproducaorecurso"},
    {"WhereConsumoGrupo", Inicio::Empresa, "ordproducao",
     OP_DATAS "; l ordproducao.cdordproducao; l pedido.cdcliente; l produto.cdgrupo; l produto.cdproduto; "
     "l ordproducao.cdstordproducao; l ordproducao.cdtpordproducao; l itordproducaorecurso.cdtpequipamento; "
     "l itordproducaorecurso.cdstitordproducaorecurso"},
    {"WhereOrdProducaoEmissao", Inicio::Empresa, "ordproducao",
     "d ordproducao.dtemissao dtemissao; l ordproducao.cdproduto; l ordproducao.cdstordproducao; "
     "l ordproducao.cdtpordproducao"},
    {"WhereOrdProducaoItem", Inicio::Empresa, "ordproducao",
     "d ordproducao.dtemissao dtemissao; l ordproducao.cdtpordproducao; l itordproducao.cdproduto"},
    {"WhereOrdProducaoEntregaItem", Inicio::Empresa, "ordproducao",
     "d ordproducao.dtentrega dtentrega; l ordproducao.cdtpordproducao; l itordproducao.cdproduto"},
    {"WhereOrdProducaoTag", Inicio::Empresa, "ordproducao",
     "d ordproducao.dtemissao dtemissao; l ordproducao.cdtpordproducao; l itordproducaomaterial.cdproduto; "
     "l ordproducao.dstag"},
    {"WhereEmAtraso", Inicio::Fixo, "",
     "d ordproducao.dtemissao dtemissao; d ordproducao.dtprventrega dtprventrega; l pedido.cdcliente; "
     "l ordproducao.cdproduto; l ordproducao.cdtpordproducao"},
    {"WhereEntregaAtrasada", Inicio::Fixo, "",
     "d ordproducao.dtemissao dtemissao; d ordproducao.dtprventrega dtprventrega; d ordproducao.dtentrega dtentrega; "
     "l pedido.cdcliente; l ordproducao.cdproduto; l ordproducao.cdtpordproducao; l ordproducao.cdstordproducao"},
    {"WhereRetrabalho", Inicio::Empresa, "apontamento",
     "d apontamento.dtemissao dtemissao; d ordproducao.dtprventrega dtprventrega; d ordproducao.dtentrega dtentrega; "
     "l pedido.cdcliente; l ordproducao.cdproduto; l ordproducao.cdtpordproducao; l tpequipamento.cdtpequipamento; "
     "l apontamento.cdequipamento; l apontamento.cdfuncionario"},
    {"WhereApontamentoRecurso", Inicio::Empresa, "apontamento",
     "d ordproducao.dtemissao dtemissao; d ordproducao.dtentrega dtentrega; l apontamento.cdfuncionario; "
     "l apontamento.cdequipamento; l apontamento.cdordproducao; l pedido.cdcliente; l ordproducao.cdproduto; "
     "l ordproducao.cdstordproducao; l ordproducao.cdtpordproducao"},
    {"WhereApontamento", Inicio::Empresa, "apontamento",
     "d apontamento.dtemissao dtemissao; l apontamento.cdfuncionario; l apontamento.cdequipamento; "
     "l apontamento.cdordproducao; l pedido.cdcliente; l ordproducao.cdproduto; l ordproducao.cdstordproducao; "
     "l ordproducao.cdtpordproducao"},
    {"WhereApontamentoFuncionario", Inicio::Empresa, "apontamento",
     "d apontamento.dtemissao dtemissao; l ordproducao.cdcliente; l ordproducao.cdproduto; "
     "l ordproducao.cdstordproducao; l ordproducao.cdtpordproducao; l apontamento.cdfuncionario; "
     "l funcionario.cdsetor; l funcionario.cdsupervisor; l apontamento.cdordproducao; "
     "l tprhocorrencia.cdtprhocorrencia fcdtphrocorrencia"},
    {"WhereNaoApontamento", Inicio::Empresa, "t", "d T.dtemissao dtemissao"},
    {"WhereFuncionario", Inicio::Empresa, "funcionario",
     "l funcionario.cdfuncionario; l funcionario.cdsetor; l funcionario.cdsupervisor"},
    {"WhereOrcamento", Inicio::Empresa, "orcamento", ORC_INICIO "; l orcamento.cdtporcamento"},
    {"WhereOrcamentoCurvaABC", Inicio::Empresa, "orcamento", "@WhereOrcamento"},
    {"WhereOrcamentoProduto", Inicio::Empresa, "orcamento",
     ORC_INICIO "; l itorcamento.cdproduto; l orcamento.cdtporcamento"},
    {"WhereOrcamentoMensal", Inicio::Empresa, "orcamento",
     "m; l itorcamento.cdproduto; l orcamento.cdrepresentante; l orcamento.cdcliente; g produto.cdgrupo; "
     "l cliente.cduf; l cliente.cdtpcliente"},
    {"WherePedido", Inicio::Empresa, "pedido",
     "d pedido.dtemissao dtemissao; l pedido.cdrepresentante; l pedido.cdtppedido; l pedido.cdcliente; "
     "l pedido.cdcondpagto; l pedido.cdtpcobranca"},
    {"WhereRequisicao", Inicio::Empresa, "requisicao",
     "d requisicao.dtemissao dtemissao; l requisicao.cdstrequisicao; l itrequisicao.cdproduto; l produto.cdgrupo; "
     "l requisicao.cdfuncionario; l requisicao.cdcntcusto"},
    {"WhereCTe", Inicio::Empresa, "cte",
     "d cte.dtemissao dtemissao; l cte.cdremetente; l ctetransportadora.cdtransportadora; l cte.cddestinatario; "
     "l cte.cdufinicio; l cte.cduftermino; l cte.cdmunicipioinicio; l cte.cdmunicipiotermino; "
     "l itcontcliente.nmitcontcliente"},
    {"WhereContasPagarRPA", Inicio::Empresa, "autpagto",
     "d autpagto.dtemissao dtemissao; l fornecedor.cdfornecedor; l cte.cdufinicio; l cte.cduftermino; "
     "l cte.cdmunicipioinicio; l cte.cdmunicipiotermino; l autpagto.cdstautpagto; l itcontcliente.nmitcontcliente"},
    {"WhereCTeVeiculo", Inicio::Empresa, "cte", "d cte.dtemissao dtemissao; l veiculo.cdtransportadora"},
    {"WhereSaidaTransportadora", Inicio::Empresa, "saida", "d saida.dtemissao dtemissao; l saida.cdtransportadora"},
    {"WhereRPA", Inicio::Empresa, "rpa", "d rpa.dtemissao dtemissao; l transportadora.cdtransportadora"},
    {"WhereEmbarque", Inicio::Empresa, "embarque", "d embarque.dtemissao dtemissao; l embarque.cdtransportadora"},
    // The rented equipment stands on the rental's items.
    {"WhereLocacao", Inicio::Empresa, "saida",
     "d saida.dtemissao dtemissao; l saida.cdcliente; l itlocacao.cdequipamento"},
    {"WhereTreinamento", Inicio::Empresa, "treinamento",
     "d treinamento.dtinicio data; l treinamento.cdtptreinamento; l ittreinamento.cdfuncionario"},
    {"WhereExamePeriodico", Inicio::Empresa, "exameperiodico",
     "d exameperiodico.dtrealizada data; l exameperiodico.cdtpexameperiodico; l exameperiodico.cdfuncionario"},
    {"WhereAtestadoMedico", Inicio::Empresa, "atestadomedico",
     "d atestadomedico.dtinicio data; l atestadomedico.cdtpatestadomedico; l atestadomedico.cdfuncionario"},
    {"WhereHoraExtra", Inicio::Empresa, "rhhora",
     "d rhhora.dtemissao data; l rhhora.cdtprhhora; l itrhhora.cdtphoraextra; l itrhhora.cdfuncionario; "
     "l itrhhora.cdcntcusto"},
    {"WherePontoTrabalho", Inicio::Empresa, "pontotrabalho", "p"},
    {"WhereAniversariante", Inicio::Fixo, "", "l F.cdfuncionario"},
    {"WhereFornecedor", Inicio::Empresa, "fornecedor", "d fornecedor.dtcadastro data; " FORN_LISTAS},
    {"WhereFornecedorCertificado", Inicio::Empresa, "fornecedor",
     "d fornecedor.dtvalidadecertificado data; " FORN_LISTAS},
    {"WhereFornecedorUF", Inicio::Empresa, "fornecedor", "l fornecedor.cdfornecedor; l uf.cduf"},
    {"WhereFornecedorIQF", Inicio::Empresa, "fornecedor", "l fornecedor.cdfornecedor; l fornecedor.cdclfornecedor"},
    {"WhereIQFGlobal", Inicio::Fixo, "",
     "d hclfornecedor.tsavaliacao data; l fornecedor.cdfornecedor; l fornecedor.cdclfornecedor"},
    {"WhereOrdCompra", Inicio::Empresa, "ordcompra",
     "d ordcompra.dtemissao dtemissao; d ordcompra.dtentrega dtentrega; " OC_LISTAS},
    {"WhereOrdCompraIQF", Inicio::Empresa, "ordcompra",
     "d ordcompra.dtemissao dtemissao; d avaliacaoiqf.dtemissao data; " OC_LISTAS},
    {"WhereOrdCompraCurvaABC", Inicio::Empresa, "ordcompra",
     "d ordcompra.dtemissao dtemissao; l ordcompra.cdfornecedor; l ordcompra.cdstordcompra; "
     "l ordcompra.cdtpordcompra; l ordcompra.cdtpaplicacao; l ordcompra.cdtpfrete; l ordcompra.cdtransportadora; "
     "l itordcompra.cdproduto; l ordcompra.cdfornecedortransportadora"},
    {"WhereTarefa", Inicio::Empresa, "tarefa",
     TAREFA_DATAS "; l tarefa.cdcliente; l tarefa.cdfuncionario; l tarefa.cdsttarefa; l tarefa.cdtptarefa; "
                  "l tarefa.cdtptarefa1"},
    {"WhereTarefaRepresentante", Inicio::Empresa, "tarefa",
     TAREFA_DATAS "; l tarefa.cdcliente; l cliente.cdrepresentante; l tarefa.cdfuncionario; l tarefa.cdsttarefa; "
                  "l tarefa.cdtptarefa; l tarefa.cdtptarefa1"},
    {"WhereTarefaHoras", Inicio::Empresa, "tarefa",
     "d acao.dtemissao dtemissao; l tarefa.cdcliente; l acao.cdfuncionario; l tarefa.cdsttarefa; "
     "l tarefa.cdtptarefa; l tarefa.cdtptarefa1"},
    {"WhereOrdServ", Inicio::Empresa, "ordserv", OS_DATAS "; " OS_LISTAS "; l itordserv.cdproduto"},
    // Report 347: without the product clause.
    {"WhereOrdServSemProduto", Inicio::Empresa, "ordserv", OS_DATAS "; " OS_LISTAS},
    {"WhereOrdServQuebra", Inicio::Empresa, "ordserv",
     OS_DATAS "; n ordserv.cdcliente; l cliente.cdtpcliente; l ordserv.cdstordserv; l ordserv.cdtpordserv; "
              "l ordserv.cdprioridade; l ordserv.cdetapa; l ordserv.cdrepresentante; "
              "l ordserv.cdfuncionarioatendente; l ordserv.cdfuncionariotecnico; q"},
    {"WhereOrdServCurvaABC", Inicio::Empresa, "ordserv",
     "d ordserv.dtentrada dtentrada; l ordserv.cdcliente; l ordserv.cdstordserv; l ordserv.cdcondpagto; "
     "l ordserv.cdtpordserv"},
    {"WhereOrdServEquipamento", Inicio::Empresa, "ordserv",
     "d ordserv.dtentrada dtentrada; l ordserv.cdcliente; l ordserv.cdequipamento; l itordserv.cdproduto"},
    {"WhereEquipamento", Inicio::Empresa, "equipamento", "l equipamento.cdequipamento"},
    {"WhereDataEmissao", Inicio::Continuacao, "", "d dtemissao dtemissao"},
    // Report 2: the company only.
    {"WhereEmpresa", Inicio::Fixo, "", ""},
};

// The match is case-sensitive. The pointer leads into the static table, so it needs no release;
// null means an unknown name, which both callers turn into an exception.
const Texto* procurar(const std::string& nome) {
  for (const Texto& t : kTextos)
    if (nome == t.nome) return &t;
  return nullptr;
}

// Adds the SQL quotes around the date text, so callers must not quote it again.
std::string mmddyyyy(core::Date d) { return "'" + core::sqlDate(d) + "'"; }

// The entries of a code list, each an integer code: anything else is refused
// naming the tab, before it can reach the text.
void conferirCodigos(const std::string& lista, const std::vector<std::string>& itens) {
  // Blanks are trimmed for the check alone; the entries themselves are left unchanged. The first
  // bad entry stops the run, and an empty list passes this loop.
  for (const std::string& item : itens)
    if (!persistence::sqltexto::integerCode(core::trimBlanks(item)))
      throw core::ValidationError("Código inválido na aba " + filtros::RotuloDaLista(lista) + ": " + item + ".");
  // The companies chosen are those the person may work in.
  if (lista == "fcdempresa") persistence::ConferirEmpresas(itens);
}

// Tells text columns from code columns by prefix, whatever the case: "dstag" and "nmitcontcliente"
// hold texts, while "cdproduto" and "cduf" must hold integer codes. A new text column with another
// prefix would have its entries refused as invalid codes.
bool textoLivre(const std::string& coluna) {
  const std::string c = core::lowerAscii(coluna);
  return core::startsWith(c, "nm") || core::startsWith(c, "ds");
}

class Montador {
 public:
  // Keeps a reference, not a copy, so the state must outlive the builder. `Montar` satisfies this
  // by using the builder within a single expression.
  Montador(const EstadoFiltros& e) : e_(e) {}

  // Writes the start, then the clauses. For company 3, WhereCTeVeiculo begins as "where
  // cte.cdempresa=3 " and the cte.dtemissao and veiculo.cdtransportadora filters follow. The blank
  // at the end matters, because clauses such as "m" and "p" begin directly with "and".
  std::string montar(const Texto& t) {
    std::string sql;
    // Tells the clause writers which form they are continuing: 0 after a start that is already in
    // `sql`, 1 for the continuation form. It is the same for every clause of a text, not a count
    // of clauses.
    std::size_t pos = 0;
    switch (t.inicio) {
      case Inicio::Continuacao:
        // After the report's own WHERE: the company first when the text names its table.
        if (*t.tabela) sql = std::string(" and ") + t.tabela + ".cdempresa=" + std::to_string(e_.cdempresa) + " ";
        // Set even when the text names no table and `sql` is still empty, as for
        // WhereRecursoPrevisto. The table test above reads the first character, so an entry
        // without a table must hold "" and not a null pointer.
        pos = 1;
        break;
      case Inicio::Empresa:
        sql = std::string("where ") + t.tabela + ".cdempresa=" + std::to_string(e_.cdempresa) + " ";
        break;
      case Inicio::Fixo:
        sql = fixo(t.nome);
        break;
    }
    clausulas(t.clausulas, sql, pos);
    return sql;
  }

 private:
  // The openings differ on purpose of use: some begin with "where", WhereEmpresa begins with
  // "and", and WhereIQFGlobal with neither, so each fits only a query that leaves off at the
  // matching point.
  std::string fixo(const std::string& nome) {
    if (nome == "WhereEmAtraso") {
      // Today's date comes from the `hojeBanco` callback, and from a default-constructed date when
      // none is set. The comparison below is strict, so an undelivered order due today is not yet
      // late.
      core::Date hoje = e_.hojeBanco ? e_.hojeBanco() : core::Date();
      return "where ORDPRODUCAO.cdempresa=" + std::to_string(e_.cdempresa) +
             " and (ORDPRODUCAO.dtentrega IS NULL and STORDPRODUCAO.BOGERARINFO='S' AND ORDPRODUCAO.dtprventrega<" +
             mmddyyyy(hoje) + ") ";
    }
    // Covers orders already delivered, while WhereEmAtraso covers those still open. With the
    // strict comparison, an order delivered on its planned date is not counted.
    if (nome == "WhereEntregaAtrasada")
      return "where ORDPRODUCAO.cdempresa=" + std::to_string(e_.cdempresa) +
             " and (ORDPRODUCAO.dtentrega IS NOT NULL AND ORDPRODUCAO.DTPRVENTREGA<ORDPRODUCAO.DTENTREGA) ";
    if (nome == "WhereEmpresa") return "and cdempresa=" + std::to_string(e_.cdempresa);
    if (nome == "WhereIQFGlobal") {
      // Both ends are required here, and are checked before any text is built, whereas the "d"
      // clause on the same pair accepts a missing end.
      const Periodo p = e_.periodo("data");
      if (!p.inicio) throw core::ValidationError("data inicial é um campo obrigatório.");
      if (!p.fim) throw core::ValidationError("data final é um campo obrigatório.");
      return "fornecedor.cdempresa=" + std::to_string(e_.cdempresa) + " ";
    }
    if (nome == "WhereAniversariante") {
      // The company's employees born between the "Emissão" days, whatever
      // the year (a range over the turn of the year in its two pieces);
      // without a start date, every birthday.
      const Periodo p = e_.periodo("dtemissao");
      std::string w = "where f.cdempresa=" + std::to_string(e_.cdempresa) + " ";
      // A start without an end means that single day: 5 March alone becomes 5 March to 5 March. An
      // end without a start is ignored.
      if (p.inicio)
        w += "and " + app::CondicaoAniversario("f.dtnascimento", *p.inicio, p.fim.value_or(*p.inicio)) + " ";
      return w;
    }
    // Reached when a table entry is marked Fixo but has no branch above, so the mistake shows at
    // once instead of giving a condition without its company filter.
    throw std::logic_error("texto fixo sem regra: " + nome);
  }

  // Appends to `sql` and never clears it, so what the start wrote is kept. `pos` is handed
  // unchanged to the clause writers and to nested texts.
  void clausulas(const std::string& texto, std::string& sql, std::size_t pos) {
    for (const std::string& bruto : core::split(texto, ';')) {
      const std::string c = core::trimBlanks(bruto);
      // Lets an empty clause string, or a ";" at the end of one, pass without error.
      if (c.empty()) continue;
      if (c[0] == '@') {
        const Texto* outro = procurar(c.substr(1));
        if (!outro) throw std::logic_error("texto desconhecido: " + c);
        // Takes just the clauses of the other text, not its start. WhereOrdProducaoContinuacao for
        // company 3 thus opens with " and ordproducao.cdempresa=3 " and gets no second "where".
        // Nested texts may include others in turn, but must never lead back to themselves, as the
        // recursion would not end.
        clausulas(outro->clausulas, sql, pos);
        continue;
      }
      std::vector<std::string> p = core::split(c, ' ');
      const std::string tipo = p[0];
      if (tipo == "d") {
        // `at` throws if the clause lacks its column or pair name, so a badly written entry fails
        // here instead of giving faulty SQL.
        ClausulaData(e_.periodo(p.at(2)), p.at(1), sql, pos);
      } else if (tipo == "l" || tipo == "g" || tipo == "n") {
        const std::string& alvo = p.at(1);
        const std::size_t ponto = alvo.find('.');
        const std::string tabela = alvo.substr(0, ponto), coluna = alvo.substr(ponto + 1);
        // "l pedido.cdcliente" reads the list "fcdcliente". The third word overrides this when the
        // screen's name differs, as with tprhocorrencia.cdtprhocorrencia, which reads
        // "fcdtphrocorrencia".
        const std::string nomeLista = p.size() > 2 ? p[2] : "f" + coluna;
        const std::vector<std::string>& itens = e_.lista(nomeLista);
        if (tipo == "g") {
          // The group list does not go through `ClausulaLista`, so its codes have to be checked
          // here.
          conferirCodigos(nomeLista, itens);
          TMontarSQL::listaGrupo(itens, tabela, coluna, sql, static_cast<std::int64_t>(pos));
        } else {
          // "Seleção inversa" acts on "n" clauses alone. With the option on, WhereOrdServQuebra
          // excludes the chosen customers, while the "l" clauses in the same text still include
          // what was chosen.
          ClausulaLista(itens, nomeLista, tabela, coluna, sql, pos, tipo == "n" && e_.clienteinversa);
        }
      } else if (tipo == "e") {
        const std::vector<std::string>& tipos = e_.lista("fcdtpequipamento");
        // The brackets below are written by hand, so an empty list must leave before them or the
        // SQL would hold an empty condition.
        if (tipos.empty()) continue;
        conferirCodigos("fcdtpequipamento", tipos);
        // A row passes when the chosen type is found in either table. The outer brackets keep the
        // "or" inside this clause; without them, AND would bind first and rows matching just the
        // second table would escape the company filter and the others.
        sql += "AND ((";
        TMontarSQL::lista(tipos, "tpequipamento", "cdtpequipamento", sql, -1);
        sql += ") or (";
        TMontarSQL::lista(tipos, "tpequipamentorecurso", "cdtpequipamento", sql, -1);
        sql += "))";
      } else if (tipo == "q") {
        // Ends the condition and starts the sort, so "q" must be the last clause of its text. With
        // the break "Status" it gives " order by ordserv.cdstordserv,nuordserv", which keeps the
        // orders of one group together and sorted by number.
        sql += " order by ordserv.cd" + ColunaQuebra(e_.quebra) + ",nuordserv";
      } else if (tipo == "m") {
        // Both "Emissão" dates are checked by the catalogue before this text.
        const Periodo per = e_.periodo("dtemissao");
        // Unlike a "d" clause, this one is written even when the pair is empty, with a
        // default-constructed date for a missing end. BETWEEN includes both end dates.
        sql += "and orcamento.dtemissao between " + mmddyyyy(per.inicio.value_or(core::Date())) + " and " +
               mmddyyyy(per.fim.value_or(core::Date())) + " ";
      } else if (tipo == "p") {
        // The same form as "m", but over the pair "data" and the column pontotrabalho.dtemissao.
        const Periodo per = e_.periodo("data");
        sql += "and pontotrabalho.dtemissao between " + mmddyyyy(per.inicio.value_or(core::Date())) + " and " +
               mmddyyyy(per.fim.value_or(core::Date())) + " ";
      } else {
        // Guards against a mistyped clause letter, which would otherwise drop a filter silently
        // and widen the report.
        throw std::logic_error("cláusula desconhecida: " + c);
      }
    }
  }

  const EstadoFiltros& e_;
};

}  // namespace

// Appends to the caller's `sql`; the period goes on with either end possibly unset. `pos` must
// match how that text began, as set in `Montador::montar`.
void ClausulaData(const Periodo& periodo, const std::string& coluna, std::string& sql, std::size_t pos) {
  XRegistro::InsercaoDataSQl(periodo.inicio, periodo.fim, sql, coluna, pos);
}

void ClausulaLista(const std::vector<std::string>& itens, const std::string& nomeLista, const std::string& tabela,
                   const std::string& coluna, std::string& sql, std::size_t pos, bool inversa) {
  // The check comes before the append, so a refused code leaves `sql` as it was. Text columns skip
  // it, since their entries, such as those for dstag, need not be numbers.
  if (!textoLivre(coluna)) conferirCodigos(nomeLista, itens);
  TMontarSQL::lista(itens, tabela, coluna, sql, static_cast<std::int64_t>(pos), inversa);
}

// Gives the column name without its "cd" prefix, which the "q" clause adds. "Status" is the one
// choice whose column differs from its lower-cased label.
std::string ColunaQuebra(const std::string& quebra) {
  std::string c = core::lowerAscii(quebra);
  return c == "status" ? "stordserv" : c;
}

// An unknown name is a caller's error and throws invalid_argument. A ValidationError from the
// build, such as a bad code or a missing WhereIQFGlobal date, passes through to the caller, and no
// partial text is returned.
std::string Montar(const std::string& nome, const EstadoFiltros& estado) {
  const Texto* t = procurar(nome);
  if (!t) throw std::invalid_argument("Texto de critério desconhecido: " + nome);
  return Montador(estado).montar(*t);
}

// Lists the names in table order, including texts that others use through "@". Each of them is
// accepted by `Montar`.
std::vector<std::string> Nomes() {
  std::vector<std::string> out;
  for (const Texto& t : kTextos) out.push_back(t.nome);
  return out;
}

}  // namespace criterios
}  // namespace orvane::reports
