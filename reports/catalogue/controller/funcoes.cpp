/*
 * Keeps a fixed table of the catalogue's maintenance functions and, apart from it, a map of the
 * routines that carry them out. Both are keyed by area and node text, and registrar accepts a
 * routine only for a node in the table. Once registered, a routine can be fetched with rotina, and
 * disponivel tells whether its tables exist as well. The company switches and the needs in exige
 * are only stored here as data, so applying them is up to the caller.
 */
#include "reports/catalogue/controller/funcoes.h"

#include <map>
#include <utility>

#include "core/text.h"
#include "persistence/rotina/interbase.h"

namespace orvane::reports::funcoes {

namespace {

// Area names and switches are repeated in the rows of kFuncoes, and registrar matches on the name,
// so a rename has to be made in all these places.
const std::vector<Area> kAreas = {
    {"Cliente", "bocliente"},           {"CTE", "bocte"},
    {"Fornecedor", "bofornecedor"},     {"Funcionário", "bofuncionario"},
    {"Locação", "bolocacao"},           {"Ordem Produção", "boordproducao"},
    {"Ordem Compra", "boordcompra"},    {"Requisição", "borequisicao"},
    {"Transportadora", "botransportadora"}, {"Veículo", "boveiculo"},
};

// The function nodes with their filter lines.
const std::vector<Funcao> kFuncoes = {
    {"Cliente", "bocliente", "Importar Cliente de outro CNPJ", "", "empresa", Administrador | UmaEmpresa},
    {"CTE", "bocte", "Importar", "", " ", Nada},
    {"Fornecedor", "bofornecedor", "Calcular IQF", "bofornecedoriqf", " ", Nada},
    {"Fornecedor", "bofornecedor", "Gerar código reduzido", "", " ", Administrador},
    {"Fornecedor", "bofornecedor", "Importar Conta", "", " ", Nada},
    {"Funcionário", "bofuncionario", "Ajustar quantidade hora extra", "", "funcionario", Nada},
    {"Locação", "bolocacao", "Recalcular valor do equipamento", "", " ", Nada},
    {"Ordem Produção", "boordproducao", "Ajustar data de entrega", "", "dtemissao", Nada},
    {"Ordem Produção", "boordproducao", "Ajustar quantidade de horas do apontamento", "", " ", Nada},
    {"Ordem Produção", "boordproducao", "Ajustar valor do apontamento", "", " ", Nada},
    {"Ordem Produção", "boordproducao", "Corrigir nome de produto benefiado", "", " ", Nada},
    {"Ordem Produção", "boordproducao", "Corrigir apontamento", "", "data", Nada},
    {"Ordem Produção", "boordproducao", "Gerar Entrada de Estoque Ordem Produção", "", "dtemissao", Nada},
    {"Ordem Produção", "boordproducao", "Gerar Planejamento", "", " ", Nada},
    {"Ordem Compra", "boordcompra", "Gerar Avaliação do Histórico IQF", "bofornecedoriqf", " ", Nada},
    {"Ordem Compra", "boordcompra", "Ajustar quantidade ordem de compra no produto", "", " ", Nada},
    {"Ordem Compra", "boordcompra", "Ajustar Qtd da ordem de compra", "", " ", Nada},
    {"Ordem Compra", "boordcompra", "Importar transportadora da ordem de compra", "", " ", Nada},
    {"Requisição", "borequisicao", "Ajustar status parcial", "", " ", Nada},
    {"Transportadora", "botransportadora", kAplicarCodigoContabil, "bocodigocontabil", " ", Nada},
    {"Transportadora", "botransportadora", "Gerar código reduzido", "", " ", Administrador},
    {"Transportadora", "botransportadora", "Gerar código CNPJ/CPF", "", " ", Administrador},
    {"Transportadora", "botransportadora", "Importar Transportadora de outro CNPJ", "", "empresa",
     Administrador | UmaEmpresa},
    {"Transportadora", "botransportadora", "Importar código negativo", "", " ", Administrador},
    {"Veículo", "boveiculo", "Importar Veículo de outro CNPJ", "", "empresa", Administrador | UmaEmpresa},
    {"Veículo", "boveiculo", "Importar Veículo - transportadora de outro CNPJ", "", "empresa",
     Administrador | UmaEmpresa},
};

struct Registrada {
  Rotina rotina;
  // When empty, the routine depends on no table and disponivel is true as soon as it is
  // registered.
  std::vector<std::string> tabelas;
};

// The map is built on the first call, so it exists for whichever caller comes first, even during
// program start.
std::map<std::pair<std::string, std::string>, Registrada>& registro() {
  static std::map<std::pair<std::string, std::string>, Registrada> r;
  return r;
}

}  // namespace

const std::vector<Funcao>& Tabela() { return kFuncoes; }
const std::vector<Area>& Areas() { return kAreas; }

// Both texts are needed to find a node: "Gerar código reduzido" stands under Fornecedor and under
// Transportadora.
const Funcao* Procurar(const std::string& area, const std::string& texto) {
  for (const Funcao& f : kFuncoes)
    if (area == f.area && texto == f.texto) return &f;
  return nullptr;
}

void registrar(const std::string& area, const std::string& texto, Rotina rotina, std::vector<std::string> tabelas) {
  // Checked before the map is touched, so a misspelt area or text fails at once and leaves no
  // entry that no node could reach.
  if (!Procurar(area, texto)) throw std::invalid_argument("Função desconhecida no catálogo: " + area + "/" + texto);
  // Registering a node again replaces its routine and its table list together.
  registro()[{area, texto}] = Registrada{std::move(rotina), std::move(tabelas)};
}

// Does nothing when the node has no routine registered.
void remover(const std::string& area, const std::string& texto) { registro().erase({area, texto}); }

// Points into the map, so null means not registered. Registering other nodes leaves the pointer
// valid, since std::map does not move its entries, but remover on this node ends it.
const Rotina* rotina(const std::string& area, const std::string& texto) {
  auto it = registro().find({area, texto});
  return it == registro().end() ? nullptr : &it->second.rotina;
}

// Asks for the tables again on each call and stops at the first one missing. It does not look at
// the company switches or at exige.
bool disponivel(const std::string& area, const std::string& texto) {
  auto it = registro().find({area, texto});
  if (it == registro().end()) return false;
  for (const std::string& t : it->second.tabelas)
    if (!persistence::TInterbase::ExisteTabela(t)) return false;
  return true;
}

}  // namespace orvane::reports::funcoes
