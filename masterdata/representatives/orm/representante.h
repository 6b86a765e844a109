#pragma once
#include <cstdint>
#include <string>

#include "session/company/orm/segredo.h"
#include "persistence/lista/recordlist.h"
#include "persistence/orm/registro.h"

namespace orvane::masterdata {

class TStRepresentante : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TStRepresentante)
 public:
  std::int32_t cdstrepresentante = 0;
  std::string nmstrepresentante;
  std::int32_t nucor = 0;
  std::string bonovo;
  std::string boalterar;
  std::string boexcluir;
  std::string bogerarinfo;
  std::string bogerarcliente;
  std::string bogerarpedido;
  std::string bogerarsaida;
};

// A product group a representative sells.
class TRepresentanteGrupo : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TRepresentanteGrupo)
 public:
  std::int32_t cdrepresentantegrupo = 0;
  std::int32_t cdrepresentante = 0;
  std::int32_t cdgrupo = 0;
};

class TrepresentantegrupoList : public persistence::TRecordList<TRepresentanteGrupo> {
 public:
  // The group codes joined by ",".
  std::string dsgrupo() const;
  // True for an empty list (no restriction) or when a row has the group.
  bool ExisteGrupo(std::int32_t acdgrupo) const;
};

// A price list of a representative.
class TRepresentanteListaPreco : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TRepresentanteListaPreco)
 public:
  std::int32_t cdrepresentantelistapreco = 0;
  std::int32_t cdrepresentante = 0;
  std::int32_t cdlistapreco = 0;
};

class TrepresentantelistaprecoList : public persistence::TRecordList<TRepresentanteListaPreco> {
 public:
  // The price-list codes joined by ",".
  std::string dslistapreco() const;
  // True for an empty list (no restriction) or when a row has the price list.
  bool ExisteListaPreco(std::int32_t acdlistapreco) const;
  // Whether the representative may sell by the price list: its rows of the
  // current company read and asked.
  static bool Permite(std::int32_t acdrepresentante, std::int32_t acdlistapreco);
};

// The commission type of one pair of product and representative commission types.
class TTpComissao : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TTpComissao)
 public:
  std::int32_t cdtpcomissao = 0;
  std::string nmtpcomissao;
  double prcomissao = 0;
  std::int32_t cdtpcomissaoproduto = 0;
  std::int32_t cdtpcomissaorepresentante = 0;
};

class TItContRepresentante : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TItContRepresentante)
 public:
  std::int32_t cditcontrepresentante = 0;
  std::int32_t cdrepresentante = 0;
  std::string nmitcontrepresentante;
  std::string email;
  std::string homepage;
  std::string nufone1;
  std::string nufone2;
  std::string nuramal;
  std::string nufax;
  std::string nmdepartamento;
  std::string nmsetor;
  std::string nmfuncao;
};

// A sales representative of the company.
class TRepresentante : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TRepresentante)
 public:
  std::int32_t cdrepresentante = 0;
  std::int32_t cdstrepresentante = 0;
  std::int32_t cdfuncionario = 0;
  std::int32_t cduf = 0;
  std::int32_t cdmunicipio = 0;
  std::int32_t cdtpcomissaorepresentante = 0;
  std::int32_t cdusuario = 0;
  std::int32_t cdtprepresentante = 0;
  std::int32_t cdrepresentantepai = 0;
  std::string nmrepresentante;
  std::string rzsocial;
  std::string tppessoa;
  std::string nucnpj;
  std::string nuinscest;
  std::string nucpf;
  std::string nuidentid;
  std::string nmpai;
  std::string nmmae;
  std::string nmconjuge;
  core::Date dtnascimento;
  std::string cdsexo;
  std::string cdestcivil;
  std::string nuinss;
  std::int32_t nudependentes = 0;
  std::string dsendereco;
  std::string dsnumero;
  std::string dscomplemento;
  std::string nmbairro;
  std::string nucxpostal;
  std::string nucep;
  std::string nufone1;
  std::string nufone2;
  std::string nufone3;
  std::string nufax;
  std::string email;
  std::string homepage;
  double prcomissao = 0;
  std::string dsobservacao;
  std::string cdrepresentantenuvem;
  std::string bosupervisor;
  std::int32_t nupedidoinicial = 0;
  std::int32_t nupedidofinal = 0;
  std::int32_t nupedidoatual = 0;
  std::string nuimei;
  // The sales-force application's passwords, stored protected.
  TSegredo dssenha;
  TSegredo dssenhanovo;
  std::string boclientenovo;
  std::string boclientealterar;
  std::string bovisualizarequipe;
  std::string boocultargrupo;
  core::Currency vlminimopedido;
  std::string dslistapreco;
  std::string dsgrupo;

  TStRepresentante strepresentante;
  TrepresentantelistaprecoList representantelistapreco;
};

class TrepresentanteList : public persistence::TRecordList<TRepresentante> {
 public:
  int indice(std::int32_t acodigo) const;
  // The position of the code, appending and loading it when missing (an
  // unknown code stays as an empty record).
  int AdicionarSeNaoExistir(std::int32_t acodigo);
  TRepresentante* AdicionarSeNaoExistirRepresentante(std::int32_t acodigo);
  double prcomissao(std::int32_t acdrepresentante);
};

void registerRepresentanteRecords();

}  // namespace orvane::masterdata
