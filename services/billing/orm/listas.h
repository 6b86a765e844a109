#pragma once
#include <cstdint>
#include <string>

#include "core/currency.h"
#include "core/datetime.h"
#include "persistence/lista/recordlist.h"
#include "persistence/orm/registro.h"
#include "stock/products/orm/detalhes.h"
#include "stock/products/orm/grade.h"

namespace orvane::services {

// A members' monthly-fee kind: its fee and due day.
class TTpClienteMensalidade : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TTpClienteMensalidade)
 public:
  std::int32_t cdtpclientemensalidade = 0;
  std::string nmtpclientemensalidade;
  core::Currency vltpclientemensalidade;
  std::int32_t nudiamensalidade = 0;
};

// The fee of a member registered on `cadastro` for the period `inicio`..`fim`:
// the share of the days from the registration to the end when the member
// joined after the start, else the whole fee.
core::Currency mensalidadeProporcional(core::Currency fee, core::Date fim, core::Date inicio, core::Date cadastro);

class TtpclientemensalidadeList : public persistence::TRecordList<TTpClienteMensalidade> {
 public:
  // The last position holding the code; -1 when none.
  int indice(std::int32_t cdtpclientemensalidade) const;
  // Appends the kind read by its code when absent; its position, -1 when it
  // does not exist.
  int AdicionarSeNaoExistir(std::int32_t cdtpclientemensalidade);
  // The kind's fee, read on first use; 0 for an unknown kind.
  core::Currency vltpclientemensalidade(std::int32_t cdtpclientemensalidade);
  core::Currency vltpclientemensalidadeProporcional(std::int32_t cdtpclientemensalidade, core::Date fim,
                                                    core::Date inicio, core::Date cadastro);
};

// A product chosen for a billing run.
class TItFatProduto : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TItFatProduto)
 public:
  std::int32_t cditfatproduto = 0;
  std::int32_t cdfaturamento = 0;
  std::int32_t cdproduto = 0;
  double qtitem = 0;
  core::Currency vlunitario;
  core::Currency vltotal;
  std::string cddigitado;
  double prcontrato = 0;
};
class TitfatprodutoList : public persistence::TRecordList<TItFatProduto> {};

// A customer chosen for a billing run.
class TItFatCliente : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TItFatCliente)
 public:
  std::int32_t cditfatcliente = 0;
  std::int32_t cdfaturamento = 0;
  std::int64_t cdcliente = 0;
};
class TitfatclienteList : public persistence::TRecordList<TItFatCliente> {};

// The quantity bands of a customer's price grade (table `itgrade`).
class TitgradeList : public persistence::TRecordList<stock::TItGrade> {
 public:
  // The price of the first band, in list order, holding the quantity (both
  // bounds included); 0 when none does.
  core::Currency Valor(double quantidade) const;
};

// A grade-value type with its product bands (`itgradevalor`, not a column).
class TTpGradeValor : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TTpGradeValor)
 public:
  std::int32_t cdtpgradevalor = 0;
  std::string nmtpgradevalor;
  stock::TitgradevalorList itgradevalor;
};

class TtpgradevalorList : public persistence::TRecordList<TTpGradeValor> {
 public:
  int Indice(std::int32_t cdtpgradevalor) const;
  // The band price of the product for the quantity under the type, reading
  // the type with its bands on first use; 0 for type 0 or no band.
  core::Currency Valor(std::int32_t cdtpgradevalor, std::int32_t cdproduto, double quantidade);
};

// A price agreed with a customer for a product, directly or by a price grade.
class TItClienteProduto : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TItClienteProduto)
 public:
  std::int32_t cditclienteproduto = 0;
  std::int64_t cdcliente = 0;
  std::int32_t cdproduto = 0;
  std::int32_t cdgrade = 0;
  core::Currency vlvenda;
};

class TControllerItClienteProduto {
 public:
  // The customer's agreed price of the product: the band price of its grade
  // for the quantity, else the agreed price; 0 without an agreement.
  static core::Currency ObterVlvenda(std::int32_t cdproduto, double quantidade, std::int64_t cdcliente,
                                     std::int64_t cdempresa);
  // The band price of a customer price grade; 0 for grade 0.
  static core::Currency valorgrade(std::int32_t cdgrade, double quantidade);
};

void registerBillingListRecords();

}  // namespace orvane::services
