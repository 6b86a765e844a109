#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "core/currency.h"
#include "ui/search/controller/localizar_base.h"

// The employee search: the list of page "Simples" (every employee of the
// company, narrowed by the typed name) and the criteria search of page
// "Normal" over the employee's record. The dialog is
// ui/search/view/localizar_funcionario.h.
namespace orvane::ui {

class TLocalizarFuncionario : public TLocalizarBase {
 public:
  // The typed criteria of page "Normal"; the lookups (`cdfuncao`, `cdsetor`,
  // `cdturno`, `cdescolaridade`, `cdmunicipio`, `cduf`, `cdstfuncionario`,
  // `cdlocaltrabalho`, `cdcntcusto`), the ranges (`vlsalario`,
  // `vlsalariohora`, `prcomissao`) and the periods (`dtadmissao`,
  // `dtdemissao`, `dtnascimento`) are declared criteria.
  struct Textos {
    std::string nmfuncionario;
    bool nmfuncionarioContem = false;  // "&Início" at start
    std::string dsendereco, nmmae, nmpai, email, nmconjuge, dsnumero, dscomplemento, nmbairro, nutituloeleitor,
        nuidentid, nucarteiratrabalho, nuinss, nucracha;
    std::string fone;  // the masked text
    std::string cpf;   // the masked text
    std::string sexo, estcivil;  // the choice's text, empty for none
    std::int64_t cdfuncionarioi = 0, cdfuncionariof = 0;
  };

  explicit TLocalizarFuncionario(platform::db::Connection& connection);
  ~TLocalizarFuncionario() override;

  std::string SelectBase() const override;
  std::string OrderBy() const override { return " order by cd" + tabela(); }
  void Criterios(std::string& where) const override;

  // ---- page "Simples"
  // The list's statement without the name: every employee of the company.
  static std::string BaseSimples();
  // With the name anywhere in `nmfuncionario` (quotes doubled); the base
  // alone for an empty name.
  static std::string ConsultaSimples(const std::string& nome);
  platform::db::Query& simples() { return *simples_; }
  // Opens the list with the base statement.
  void AbrirSimples();
  // "&Qualquer parte": the list queried again for the name.
  void ConsultarSimples(const std::string& nome);
  // "&Início": the cursor on the first employee whose name begins with the
  // text, ignoring case; an empty text or no match leaves it. True when moved.
  bool PosicionarSimples(const std::string& nome);
  // The status filter: 0 "&Registrado" (status 1), 1 "&Demitido" (status 3),
  // anything else no filter.
  void FiltrarStatus(int escolha);
  // Refreshes the list (same statement, fresh rows).
  void AtualizarSimples();
  // The employee code of the row that became current last in either list.
  std::int64_t CodigoEscolhido() const { return fcodigo; }
  void setCodigoEscolhido(std::int64_t c) { fcodigo = c; }

  Textos textos;

 private:
  std::unique_ptr<platform::db::Query> simples_;
  std::int64_t fcodigo = 0;
};

}  // namespace orvane::ui
