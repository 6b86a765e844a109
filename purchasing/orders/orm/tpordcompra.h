#pragma once
#include <cstdint>
#include <string>

#include "persistence/lista/recordlist.h"
#include "persistence/orm/registro.h"
#include "platform/db/connection.h"

namespace orvane::purchasing {

// The purchase-order type: switches the order's fields, checks, approvals and
// prints, and keeps the lot counter of weighed purchases.
class TTpOrdCompra : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TTpOrdCompra)
 public:
  std::int32_t cdtpordcompra = 0;
  std::string nmtpordcompra;
  std::string cdtpfrete;
  std::int32_t cdcondpagto = 0;
  std::int32_t cdproduto = 0;
  double pstara = 0;
  std::int32_t cdreportuserpesagem = 0;
  std::int64_t nulote = 0;
  std::int32_t cdeventoemailavaliacaoiqf = 0;
  std::string boiqf, boiqfitem, boaprovacao, boaprovacaosemipi, bogerarcompraaprovada, boaprovacaomarcadagua,
      bofuncionariocontatousuario, boobservacaotpordcompra;
  std::string dsobservacao;
  std::string boadntfornecedor, boadntfornecedorgerar, bocarga, bocertificado, bobancario, boenderecoentrega,
      boformula, boaplicacaodigitar, bosolicitantedigitar, bolocaldigitar, bosolicitanteobrigatorio,
      boalterarfornecedor, borzsocial, bosaida, boicms, boipi, bomodelo1, bomodelo2, bomodelo3, bomodelo4;
  std::string tpfornecedortransportadora;
  std::string dsversaodocumento, dstituloemail, dsassuntoemail, emailcopia;
  std::string botpaplicacaoitens, bobloquearqtitem;
  std::int32_t nuitemcasadecimal = 0;
  std::string bocntcusto, bocntcustoobrigatorio, boplconta, boplcontaobrigatorio, boordproducao,
      boordproducaoobrigatorio, boordproducaorateio, bopedido, borequisicao, bosolicitacao,
      botpitordcompraobrigatorio, boqtpecaobrigatoriodimensional, boqtitemvlunitario;
  std::string boitemcertificado, boitemdtpreventrega, boitemnuclfiscal, boitemnusticms, boitemdsformula,
      boitemdsobservacao, boitemorcamento, boitemqtpeca, boitempsbruto, boitempstara, boitemqtumidade, boitemnucor,
      boitemnulote;

  // True when a lot or weighing column of the item is shown.
  bool AtivarAbaOutros() const;
  // The display mask of unit values with the type's decimals.
  std::string DisplayFormat() const;
  // The next lot of the year (YYYY00001, YYYY00002, ...); a later year starts
  // its series again, an earlier one never resets it. Read, compared and
  // raised in one statement, so two workstations never draw the same lot.
  std::int64_t GerarNumeroLote(int ano);
  std::int64_t GerarNumeroLote(platform::db::Transaction& tr, int ano);
};

// Order statuses, shared by every company.
class TStOrdCompra : public persistence::TPersistentObject {
  ORVANE_RECORD(TStOrdCompra)
 public:
  std::int32_t cdstordcompra = 0;
  std::string nmstordcompra;
  std::string bonovo, boalterar, boexcluir, bogerarinfo, boentregue;
  std::int32_t nucor = 0;
};

class Tstitordcompra : public persistence::TPersistentObject {
  ORVANE_RECORD(Tstitordcompra)
 public:
  std::int32_t cdstitordcompra = 0;
  std::string nmstitordcompra;
};

class TstitordcompraList : public persistence::TRecordList<Tstitordcompra> {};

class TTpItordcompra : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TTpItordcompra)
 public:
  std::int32_t cdtpitordcompra = 0;
  std::string nmtpitordcompra;
};

}  // namespace orvane::purchasing
