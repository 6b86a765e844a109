#pragma once
#include <cstdint>
#include <string>

#include "core/currency.h"
#include "core/datetime.h"
#include "persistence/lista/recordlist.h"
#include "persistence/orm/registro.h"

namespace orvane::masterdata {

// An employee status; the one whose `bonovo` is "S" is given to new employees.
class TStFuncionario : public persistence::TPersistentObject {
  ORVANE_RECORD(TStFuncionario)
 public:
  std::int32_t cdstfuncionario = 0;
  std::string nmstfuncionario;
  std::string bonovo;
  std::string boalterar;
  std::string boexcluir;
  std::string bogerarinfo;
  std::int32_t nucor = 0;
};

// A bank account of an employee.
class TFuncionarioBancario : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TFuncionarioBancario)
 public:
  std::int32_t cdfuncionariobancario = 0;
  std::int32_t cdfuncionario = 0;
  std::int32_t cdbanco = 0;
  std::int32_t cdtpconta = 0;
  std::string nuagencia;
  std::string nuconta;
};

class TfuncionariobancarioList : public persistence::TRecordList<TFuncionarioBancario> {
 public:
  using persistence::TRecordList<TFuncionarioBancario>::Ler;
  // The accounts of one employee of the session's company.
  bool Ler(std::int32_t acdfuncionario);
};

// An employee of the company.
class TFuncionario : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TFuncionario)
 public:
  std::int32_t cdfuncionario = 0;
  std::string nmfuncionario;
  std::string nucep;
  std::string dsendereco;
  std::string dsnumero;
  std::string dscomplemento;
  std::string nmbairro;
  std::string nucxpostal;
  std::int32_t cduf = 0;
  std::int32_t cdmunicipio = 0;
  std::string nufone1;
  std::string nufone2;
  std::string nufone3;
  std::string nufax;
  std::int32_t cdpais = 0;
  std::string nucpf;
  std::string nuinss;
  std::string nmmae;
  std::string nmpai;
  std::string nmconjuge;
  std::string cdsexo;
  std::string cdestcivil;
  std::string nuidentid;
  core::Date dtnascimento;
  std::string nutituloeleitor;
  std::string nucracha;
  std::string nucarteiratrabalho;
  std::int32_t cdtpcnh = 0;
  std::string nucnh;
  core::Date dtvalidadecnh;
  std::string homepage;
  std::string email;
  std::int32_t cdstfuncionario = 0;
  std::int32_t cdfuncao = 0;
  std::int32_t cdusuario = 0;
  std::int32_t cdescolaridade = 0;
  std::int32_t cdturno = 0;
  std::int32_t cdsetor = 0;
  std::int32_t cdturma = 0;
  std::int32_t nulivro = 0;
  std::int32_t nupagina = 0;
  std::int32_t cdcbo = 0;
  std::int32_t cdsupervisor = 0;
  std::string boinsalubridade;
  core::Date dtadmissao;
  core::Date dtdemissao;
  core::Currency vlsalario;
  double prcomissao = 0;
  std::int32_t cdlocaltrabalho = 0;
  core::Currency vlsalariohora;
  std::string nucntcusto;
  std::int32_t cdcntcusto = 0;
  std::int32_t qtvaletransporte = 0;
  core::Currency vlvaletransporte;
  std::string dsobservacao;
  std::string boworkboxordserv;
  std::string boworkboxresponsavel;
  std::string boworkboxgerente;
  double prcomissaovendedor = 0;
  double prcomissaovendedorproduto = 0;
  double prcomissaovendedorservico = 0;
  double prcomissaoatendente = 0;
  double prcomissaoatendenteproduto = 0;
  double prcomissaoatendenteservico = 0;
  double prcomissaotecnico = 0;
  double prcomissaotecnicoproduto = 0;
  double prcomissaotecnicoservico = 0;
  std::int32_t cdequipamento = 0;
  std::string numatricula;
  std::string nulivropagina;
  core::Date dtcadastro;
  std::string nuseriecarteiratrabalho;
  std::string nureservista;
  std::string dsemissaoidentid;
  core::Date dtemissaoidentid;
  std::string tpcategoriacnh;
  double prcomissaoorcamento = 0;
  double prcomissaoorcamentoproduto = 0;
  double prcomissaoorcamentoservico = 0;
  double qthoraextra = 0;

  // Owned, not persisted with the row.
  TStFuncionario stfuncionario;
  TfuncionariobancarioList funcionariobancario;
};

class TfuncionarioList : public persistence::TRecordList<TFuncionario> {
 public:
  // The position of the employee in the list, -1 when absent.
  int Indice(std::int32_t cdfuncionario) const;
  // The same; an employee not in the list is loaded into a new element first
  // (-1 when the session's company has no such employee).
  int IndiceNew(std::int32_t cdfuncionario);
};

void registerFuncionarioRecords();

}  // namespace orvane::masterdata
