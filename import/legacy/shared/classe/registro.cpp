/*
 * Ties the names of the main window's import actions to the code that runs them, one call of
 * app::registerAction per entry. No import runs while this registration does: each lambda runs its
 * import only when its action is called. Some imports have one entry point per register, while
 * others share one function and receive the register as a text. The order of the calls sets no
 * order between the imports.
 */
#include "import/legacy/shared/classe/registro.h"

#include "session/classe/catalogo.h"
#include "import/legacy/banco/classe/importacao_banco.h"
#include "import/legacy/brimsol/importacao/brimsol.h"
#include "import/legacy/corvaz/importacao/corvaz.h"
#include "import/legacy/kestrum/importacao/kestrum.h"
#include "import/legacy/oskel/importacao/oskel.h"
#include "import/legacy/solvane/importacao/dados.h"
#include "import/legacy/talvo/importacao/talvoerp.h"
#include "import/legacy/tarnel/importacao/tarnel.h"
#include "import/legacy/wendt/importacao/wendt.h"

namespace orvane::import {

// The lambdas capture nothing, so they stay valid after this function returns. They catch nothing
// and return nothing: an exception from an import passes to whoever called the action, and a
// result is dropped. The action names are plain strings, so a changed letter still compiles.
void registrarImportacoesLegado() {
  app::registerAction("actimportarbancoOrvane", [] { TImportacaoBanco::Executar(); });
  // This entry and the next two enter the same function and differ only in the table text; the
  // entry above calls a separate function that takes no table.
  app::registerAction("actimportarbancoOrvaneCliente", [] { TImportacaoBanco::ExecutarTabela("cliente"); });
  app::registerAction("actimportarbancoOrvaneFornecedor", [] { TImportacaoBanco::ExecutarTabela("fornecedor"); });
  app::registerAction("actimportarbancoOrvaneProduto", [] { TImportacaoBanco::ExecutarTabela("produto"); });
  // The Corvaz people import stands in the menu as "Morlen".
  app::registerAction("actimportacaomorlen", [] { TImportacaoCorvaz::Importar(); });
  app::registerAction("actimportacaotalvoerp", [] { TImportacaoTalvoErp::SequenciaImportacao(); });
  // These three are free functions, one per register, rather than static members of an import
  // class.
  app::registerAction("actimportacaosolvanecliente", [] { ImportarSolvaneCliente(); });
  app::registerAction("actimportacaosolvaneFornecedor", [] { ImportarSolvaneFornecedor(); });
  app::registerAction("actimportacaosolvaneproduto", [] { ImportarSolvaneProduto(); });
  app::registerAction("actImportacaoBrimsol", [] { TImportacaoBrimsol::SequenciaImportacao(); });
  // The fourteen entries from here to "fornecedor" differ only in the text handed to
  // SequenciaImportacao. The compiler can't tell one text from another, so a new entry needs its
  // action name and its text checked as a pair.
  app::registerAction("actimportacaotarnelCntcusto", [] { TImportacaoTarnel::SequenciaImportacao("cntcusto"); });
  app::registerAction("actimportacaotarnelplconta", [] { TImportacaoTarnel::SequenciaImportacao("plconta"); });
  app::registerAction("actimportacaotarnelduplicata", [] { TImportacaoTarnel::SequenciaImportacao("duplicata"); });
  app::registerAction("actimportacaotarnelautpagto", [] { TImportacaoTarnel::SequenciaImportacao("autpagto"); });
  app::registerAction("actimportacaotarnelequipamento", [] { TImportacaoTarnel::SequenciaImportacao("equipamento"); });
  app::registerAction("actimportacaotarnelordserv", [] { TImportacaoTarnel::SequenciaImportacao("ordserv"); });
  app::registerAction("actimportacaotarnellocacao", [] { TImportacaoTarnel::SequenciaImportacao("locacao"); });
  // "cdlocacao" is a text of its own, distinct from the "locacao" of the entry above; swapping the
  // two would still compile.
  app::registerAction("actimportacaotarnelcdlocacao", [] { TImportacaoTarnel::SequenciaImportacao("cdlocacao"); });
  app::registerAction("actimportacaotarnelestoque", [] { TImportacaoTarnel::SequenciaImportacao("estoque"); });
  app::registerAction("actimportacaotarnelProduto", [] { TImportacaoTarnel::SequenciaImportacao("produto"); });
  app::registerAction("actImportacaoTarnelEntrada", [] { TImportacaoTarnel::SequenciaImportacao("entrada"); });
  app::registerAction("actimportacaotarnelsaida", [] { TImportacaoTarnel::SequenciaImportacao("saida"); });
  app::registerAction("actimportacaotarnelcliente", [] { TImportacaoTarnel::SequenciaImportacao("cliente"); });
  app::registerAction("actimportacaotarnelfornecedor", [] { TImportacaoTarnel::SequenciaImportacao("fornecedor"); });
  app::registerAction("actimportacaoOskel", [] { TImportacaoOskel::Importar(); });
  app::registerAction("actimportacaoKestrum", [] { TImportacaoKestrum::Executar(); });
  // Here the register is chosen by the function called, so a misspelt register fails to compile,
  // unlike the text arguments above.
  app::registerAction("actimportacaoWendtCliente", [] { TImportacaoWendt::Cliente(); });
  app::registerAction("actimportacaowendtfornecedor", [] { TImportacaoWendt::Fornecedor(); });
  app::registerAction("actimportacaowendtProduto", [] { TImportacaoWendt::Produto(); });
  app::registerAction("actimportacaowendtInventarioProduto", [] { TImportacaoWendt::InventarioProduto(); });
  app::registerAction("actimportacaowendtduplicata", [] { TImportacaoWendt::Duplicata(); });
  app::registerAction("actimportacaowendtautpagto", [] { TImportacaoWendt::Autpagto(); });
}

}  // namespace orvane::import
