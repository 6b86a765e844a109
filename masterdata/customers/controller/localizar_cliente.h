#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace orvane::masterdata {

// The statements of the customer search: the type-ahead list of page
// "Simples" and the criteria list of page "Normal".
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

  struct Criterios {
    std::string nmcliente, rzsocial;
    bool nmclienteContem = true, rzsocialContem = true;
    std::string tppessoa;  // "Física", "Jurídica" or empty
    std::string documento;
    std::string dsendereco, nmbairro, fone, nuinscest;
    std::int64_t cdmunicipio = 0, cduf = 0, cdindiedest = 0, cdstcliente = 0, cdrepresentante = 0,
                 cdrmatividade = 0, cdtpcliente = 0, cdtpclientemensalidade = 0, cdcontrato = 0,
                 cdtpclientecompra = 0;
    std::string dtnascimentoi, dtnascimentof, dtcadastroi, dtcadastrof, dtcadastrosocioi, dtcadastrosociof,
        dtconsultaspci, dtconsultaspcf, dtdesfiliacaoi, dtdesfiliacaof;
    std::int64_t cdclientei = 0, cdclientef = 0;
  };
  static std::string MontarCriterio(const Criterios& c);
  static std::string MontarConsulta(const Criterios& c);
};

// The same for the supplier search.
class TLocalizarFornecedorSql {
 public:
  TLocalizarFornecedorSql() = delete;
  static std::string MontarConsultaSimples();
  static std::string ConsultaSimples(const std::string& coluna, const std::string& nome, bool contem);

  struct Criterios {
    std::string nmfornecedor, rzsocial, dsendereco, nmbairro, tppessoa, documento, fone;
    std::int64_t cdtpfornecimento = 0, cdtpfornecedor = 0, cdclfornecedor = 0, cdmunicipio = 0, cduf = 0;
    std::string dtcadastroi, dtcadastrof;
    int critico = 2;  // 0 "Sim", 1 "Não", 2 "Todas" (or none)
  };
  static std::string MontarCriterio(const Criterios& c);
  static std::string MontarConsulta(const Criterios& c);
};

}  // namespace orvane::masterdata
