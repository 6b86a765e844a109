#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace orvane::reports {

class TConsulta;

// The maintenance functions of the catalogue's "Função" root. Each owning
// subsystem registers its routine by area and node text; a node is offered
// only when its routine is registered and its company switches are "S".
namespace funcoes {

// The text of the carriers' function that applies the company's accounting code.
inline constexpr const char* kAplicarCodigoContabil =
    "Aplicar Empresa=>Opções=>Cadastro=>Transportadora=>Código Contábil a todas as transportadoras";

// What a function needs beyond the screen: who may run it and how it runs.
enum Exige : unsigned {
  Nada = 0,
  Administrador = 1,  // renumbering, deleting and copying
  UmaEmpresa = 2,     // the one company of the Empresa tab (ValidarEmpresaUnica)
};

// A function node of the tree, in the catalogue's order.
struct Funcao {
  const char* area;     // "Cliente", "Fornecedor", ...
  const char* chave;    // the area's company switch
  const char* texto;    // the node text
  const char* chave2;   // a further switch, "" for none
  const char* filtros;  // the filter lines, comma separated (" " for none)
  unsigned exige;
};
const std::vector<Funcao>& Tabela();
// The areas in the tree's order, each with its switch.
struct Area {
  const char* nome;
  const char* chave;
};
const std::vector<Area>& Areas();
const Funcao* Procurar(const std::string& area, const std::string& texto);

// The routine runs inside the catalogue's transaction on the logged-in
// company; it returns the message to show on success (empty: none). It reads
// what it needs from the catalogue (the company of the Empresa tab, the
// employees of the Funcionário tab, the date pairs).
using Rotina = std::function<std::string(TConsulta& consulta)>;
// `tabelas`: the tables the routine works on; the node waits for them.
void registrar(const std::string& area, const std::string& texto, Rotina rotina,
               std::vector<std::string> tabelas = {});
void remover(const std::string& area, const std::string& texto);
const Rotina* rotina(const std::string& area, const std::string& texto);
// Registered, and every table it needs is in this database.
bool disponivel(const std::string& area, const std::string& texto);

}  // namespace funcoes
}  // namespace orvane::reports
