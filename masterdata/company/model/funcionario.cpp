/*
 * Changes an employee's code by inserting a copy of the row under the new code, moving the
 * references to it and deleting the old row. The checks come first; the statements are then
 * gathered in one list, in that order, and run together at the end. The columns to move start from
 * a fixed list of tables and columns that hold an employee code.
 */
#include "masterdata/company/model/funcionario.h"

#include "core/errors.h"
#include "masterdata/company/orm/funcionario.h"
#include "persistence/lista/comandosql.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"

namespace orvane::masterdata {

namespace db = platform::db;
using persistence::session;

namespace {

// The columns the change has always moved, in their order.
const std::vector<ColunaReferencia>& colunasConhecidas() {
  // Each entry is a table and one column in it that holds an employee code. A table with several
  // such columns has one entry for each: "locacao" appears with cdfuncionario,
  // cdfuncionarioentregue and cdoperador. The column name need not contain "funcionario", as
  // cdfaturista in "pedido" shows, so a search by name alone does not find them all.
  static const std::vector<ColunaReferencia> lista = {
      {"acao", "cdfuncionario"},
      {"apontamento", "cdfuncionario"},
      {"atestadomedico", "cdfuncionario"},
      {"avisotrabalhado", "cdfuncionario"},
      {"bancohoras", "cdfuncionario"},
      {"cartaoponto", "cdfuncionario"},
      {"cliente", "cdfuncionariovendedor"},
      {"conferenciapedido", "cdfuncionario"},
      {"contribuicaosindical", "cdfuncionario"},
      {"departamento", "cdfuncionario"},
      {"equipfunc", "cdfuncionario"},
      {"exameperiodico", "cdfuncionario"},
      {"funcionarioarquivo", "cdfuncionario"},
      {"funcionariobancario", "cdfuncionario"},
      {"funcionariocurso", "cdfuncionario"},
      {"funcionarioferias", "cdfuncionario"},
      {"funcionariotpconvenio", "cdfuncionario"},
      {"historicocargo", "cdfuncionario"},
      {"hlocacaoequipamento", "cdfuncionario"},
      {"itagenda", "cdfuncionario"},
      {"itanalisecriticafuncionario", "cdfuncionario"},
      {"itequipeapontamento", "cdfuncionario"},
      {"itetapa", "cdfuncionario"},
      {"itfuncionarioarquivo", "cdfuncionario"},
      {"itfuncionariodependente", "cdfuncionario"},
      {"itfuncionariofuncao", "cdfuncionario"},
      {"itfuncionariosalario", "cdfuncionario"},
      {"itordproducaorecurso", "cdfuncionarioexecucao"},
      {"itordproducaorecurso", "cdfuncionarioinspecao"},
      {"itsolicitacao", "cdfuncionarioaprovacao"},
      {"ittreinamento", "cdfuncionario"},
      {"lista", "cdfuncionario"},
      {"locacao", "cdfuncionario"},
      {"locacao", "cdfuncionarioentregue"},
      {"locacao", "cdoperador"},
      {"metrologia", "cdfuncionario"},
      {"orcamento", "cdfuncionario"},
      {"orcamento", "cdfuncionarioorcamentista"},
      {"orcamento", "cdfuncionariovendedor"},
      {"ordcompra", "cdfuncionarioaprovacao"},
      {"ordcompra", "cdfuncionariocontato"},
      {"ordcompra", "cdfuncionariosolicitante"},
      {"ordcompra", "cdfuncionariofinanceiro"},
      {"ordproducao", "cdfuncionario"},
      {"ordproducao", "cdfuncionariosolicitante"},
      {"ordproducaoresponsavel", "cdfuncionario"},
      {"ordserv", "cdfuncionarioatendente"},
      {"ordserv", "cdfuncionariotecnico"},
      {"ordserv", "cdfuncionariovendedor"},
      {"ordservfuncionario", "cdfuncionario"},
      {"pedido", "cdfuncionario"},
      {"pedido", "cdfaturista"},
      {"pedidomaterial", "cdfuncionariocomprador"},
      {"pedidomaterial", "cdfuncionariosolicitante"},
      {"periodocontrato", "cdfuncionario"},
      {"pontotrabalho", "cdfuncionario"},
      {"produto", "cdfuncionario"},
      {"projeto", "cdfuncionario"},
      {"projeto", "cdfuncionariocoordenador"},
      {"projetohistorico", "cdfuncionario"},
      {"representante", "cdfuncionario"},
      {"requisicaoproducao", "cdfuncionario"},
      {"requisicaoproducao", "cdfuncionariosolicitante"},
      {"rhbancohora", "cdfuncionario"},
      {"rhocorrencia", "cdfuncionario"},
      {"requisicao", "cdfuncionario"},
      {"solicitacao", "cdfuncionarioaprova"},
      {"solicitacao", "cdfuncionariosolicitante"},
      {"stitpecafunc", "cdfuncionario"},
      {"tarefa", "cdfuncionario"},
      {"tarefaacompanhamento", "cdfuncionario"},
      {"tarefaacompanhamento", "cdfuncionarioorigem"},
      {"tpequipamento", "cdfuncionario"},
      {"tpordproducao", "cdfuncionario"},
      {"tpordproducao", "cdfuncionarioresponsavel"},
      {"tppedido", "cdfaturista"},
      {"tprequisicaoproducao", "cdfuncionario"},
      {"veiculo", "cdfuncionario"},
      {"veiculoabastecimento", "cdfuncionario"},
      // Not in the older list: the supervisor of another employee.
      {"funcionario", "cdsupervisor"},
  };
  return lista;
}

}  // namespace

std::vector<ColunaReferencia> TModelFuncionario::ColunasReferencia() {
  // The fixed list is only what goes in. AlterarCodigo moves the columns that colunasReferencia
  // returns, so that result is the one to look at when a reference was or was not moved.
  return colunasReferencia("funcionario", colunasConhecidas());
}

bool TModelFuncionario::AlterarCodigo(std::int64_t codigoantigo, std::int64_t codigonovo) {
  const std::int64_t empresa = session().cdempresa();
  // Both checks look only at the session's company, so the same code in another company is no
  // obstacle. Asking for the code the employee already has fails at the second check, since that
  // code exists.
  if (!persistence::XRegistro::CodigoExiste("funcionario", codigoantigo, empresa))
    throw core::ValidationError("Código (" + codigoTexto(codigoantigo) + ") antigo do funcionario inexistente.");
  if (persistence::XRegistro::CodigoExiste("funcionario", codigonovo, empresa))
    throw core::ValidationError("Código (" + codigoTexto(codigonovo) + ") novo do funcionario já existe.");
  // The key is a 32-bit column: a larger code is no code.
  if (codigonovo <= 0 || codigonovo > INT32_MAX) throw core::ValidationError("Favor digitar um número inteiro para continuar.");
  TFuncionario antigo;
  // False means that the row could not be loaded although its code was found. No statement has
  // been gathered or run by then.
  if (!antigo.Select(empresa, codigoantigo)) return false;
  TFuncionario copia;
  copia.CopiarObjeto(antigo);
  // Only the code differs from the old row. The range was checked above, so the cast to 32 bits
  // loses nothing.
  copia.cdfuncionario = static_cast<std::int32_t>(codigonovo);
  persistence::TCmdSQLList lista;
  // The order of the three steps matters: references need the new row to point to, and the old row
  // can go only when nothing points to it any more. For a change from 7 to 12, row 12 is inserted,
  // the references to 7 become 12, and row 7 is deleted.
  lista.Adicionar(persistence::SqlCommand{copia.Insert(true), copia.SQLInsert(), copia.AllParams()});
  adicionarMovimento(lista, ColunasReferencia(), empresa, codigoantigo, codigonovo);
  // The command carries the delete twice, once with the values written into the text and once with
  // named parameters, followed by their values. A change to one form has to be made in the other
  // too.
  lista.Adicionar(persistence::SqlCommand{
      "delete from funcionario where cdempresa=" + codigoTexto(empresa) + " and cdfuncionario=" + codigoTexto(codigoantigo),
      "delete from funcionario where cdempresa=:cdempresa and cdfuncionario=:cdfuncionario",
      db::Params{{"cdempresa", empresa}, {"cdfuncionario", codigoantigo}}});
  // None of the gathered statements runs before this call. The result is true only if it returns
  // without an exception.
  lista.ExecutaScript(false);
  return true;
}

}  // namespace orvane::masterdata
