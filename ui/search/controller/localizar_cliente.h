#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "ui/search/controller/busca_palavras.h"
#include "ui/search/controller/consulta_paralela.h"
#include "ui/search/controller/localizar_base.h"

// The customer and supplier searches: the statements of the type-ahead list
// of page "Simples" and of the criteria list of page "Normal", and the model
// that runs them (the "Normal" list is the family's search, the "Simples" list
// sits beside it). The dialogs are ui/search/view/localizar_cliente.h.
namespace orvane::ui {

class TLocalizarClienteSql {
 public:
  TLocalizarClienteSql() = delete;

  // The "Simples" SELECT with its place holder "%S" for the condition.
  static std::string MontarConsultaSimples();
  // The "Simples" condition on `coluna` ("nmcliente" or "rzsocial"): the name
  // anywhere (`contem`) or as prefix; single quotes doubled, "%" a wildcard.
  static std::string CondicaoSimples(const std::string& coluna, const std::string& nome, bool contem);
  // The "Simples" statement; empty when nothing is to be queried (prefix and an
  // empty name: the list keeps its rows).
  static std::string ConsultaSimples(const std::string& coluna, const std::string& nome, bool contem);
  // The "Normal" SELECT with its joins, before the WHERE text.
  static std::string SelectNormal();
};

// The same for the supplier search.
class TLocalizarFornecedorSql {
 public:
  TLocalizarFornecedorSql() = delete;
  static std::string MontarConsultaSimples();
  static std::string ConsultaSimples(const std::string& coluna, const std::string& nome, bool contem);
  static std::string SelectNormal();
};

// What both searches share: no required criterion (an empty "Normal" search
// lists every partner of the company) and the "Simples" list.
class TLocalizarPessoaBase : public TLocalizarBase {
 public:
  TLocalizarPessoaBase(platform::db::Connection& connection, const std::string& tabela);
  ~TLocalizarPessoaBase() override;

  bool ExigeCriterio() const override { return false; }
  bool cliente() const { return tabela() == "cliente"; }

  // The "Simples" list.
  platform::db::Query& simples() { return *simples_; }
  TListaParalela& listaParalela() { return *simples_; }
  // Requeries it for `nome` in `coluna` (the trade or the legal name), anywhere
  // or as prefix; false when nothing was queried (prefix and an empty name:
  // the list keeps its rows).
  bool ConsultarSimples(const std::string& coluna, const std::string& nome, bool contem);
  // The statement of that requery; empty when nothing is to be queried.
  std::string SqlSimples(const std::string& coluna, const std::string& nome, bool contem) const;
  // Where the "contains" statement of `coluna` searches, for its requery
  // through the words of the names (TBuscaPalavras).
  TPalavrasBusca PalavrasSimples(const std::string& coluna) const;
  // Opens it again with its statement (fresh rows for the same name), when open.
  void AtualizarSimples();
  // The code of the current row of a list ("Simples" or "Normal"); 0 without rows.
  std::int64_t CodigoDe(platform::db::Query& lista) const;

 private:
  std::unique_ptr<TListaParalela> simples_;
};

// The customer search: criteria typed into the panel beside the periods
// (`dtnascimento`, `dtcadastro`, `dtcadastrosocio`, `dtconsultaspc`,
// `dtdesfiliacao`) and lookups (`cduf`, `cdstcliente`, `cdcontrato`,
// `cdtpclientemensalidade`, `cdtpcliente`, `cdtpclientecompra`,
// `cdrmatividade`, `cdrepresentante`, `cdmunicipio`, `cdindiedest`) it declares.
class TLocalizarCliente : public TLocalizarPessoaBase {
 public:
  struct Textos {
    std::string nmcliente, rzsocial;
    bool nmclienteContem = true, rzsocialContem = true;
    std::string tppessoa;  // "Física", "Jurídica" or empty
    std::string documento;
    std::string dsendereco, nmbairro, fone, nuinscest;
    std::int64_t cdclientei = 0, cdclientef = 0;
  };

  explicit TLocalizarCliente(platform::db::Connection& connection);
  std::string SelectBase() const override { return TLocalizarClienteSql::SelectNormal(); }
  std::string OrderBy() const override { return "order by CLIENTE.cdcliente"; }
  void Criterios(std::string& where) const override;

  Textos textos;
};

// The supplier search: typed criteria beside the period `dtcadastro` and the
// lookups (`cdtpfornecimento` on the supply types, `cdtpfornecedor`,
// `cdclfornecedor`, `cdmunicipio`, `cduf`) it declares.
class TLocalizarFornecedor : public TLocalizarPessoaBase {
 public:
  struct Textos {
    std::string nmfornecedor, rzsocial, dsendereco, nmbairro, tppessoa, documento, fone;
    int critico = 2;  // 0 "Sim", 1 "Não", 2 "Todas" (or none)
  };

  explicit TLocalizarFornecedor(platform::db::Connection& connection);
  std::string SelectBase() const override { return TLocalizarFornecedorSql::SelectNormal(); }
  std::string OrderBy() const override;
  void Criterios(std::string& where) const override;

  Textos textos;
};

}  // namespace orvane::ui
