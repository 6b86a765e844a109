#pragma once
#include <cstdint>
#include <string>

#include "persistence/orm/registro.h"
#include "stock/products/orm/lista.h"

namespace orvane::stock {

// A product type of a company; its flags ("S" enables) switch whole
// behaviours of its products.
class TTPProduto : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TTPProduto)
 public:
  std::int32_t cdtpproduto = 0;
  std::string nmtpproduto;
  std::string boestoque;
  std::string bocomposto;
  std::string bobaixasubprodutovenda;
  std::string bolote;
  std::string bocontabilidade;
  std::string bogradevalor;
  std::string boprodutoacabado;
  std::string bocomissao;
  std::string bolocalizacao;
  std::string bodiasgarantia;
  std::string bocaracteristicas;
  std::string bofornecedorexclusivo;
  std::string boservico;
  std::string bost;
  std::string bocustomediosubproduto;
  std::string bodimensional;
  std::string bocombustivel;
  std::string bometodoprocesso;
  std::string botpcliente;
  std::string bomultiplo;
  std::string boproducao;
  std::string botributacao;
  std::string bovalor;
  std::string bocritico;
  std::string bometodoprocessonuclfiscal;
  std::string bometodoprocessoposicao;
  std::string bometodoprocessoqtpeca;
  std::string bometodoprocessomedida;
  std::string bometodoprocessoicms;
  std::string bometodoprocessoipi;
  std::string bometodoprocessopsunitario;
  std::string bometodoprocessopreparacao;
  std::string boarquivo;
  std::string bometodoprocessotpequipamento;
  std::string bometodoprocessotpduracao;
  std::string bogerarnomeautomatico;
  std::string bometodoprocessopis;
  std::string bometodoprocessocofins;
  std::string bometodoprocessofaixa;
  std::string bometodoprocessoembalagem;
  std::string boembalagemtpequipamento;
  std::string bounidade2;
  std::string boimovel;
  std::string bocomposicaoquimica;
  std::string bopropriedadefisica;
  std::string bodescontopromocional;
  std::string bopsbrutozerado;
  std::string bopsliquidozerado;
  std::string bobaixasubprodutoproducao;
  std::string bovlprazo;
  std::string bovlatacado;
  std::string bonuclfiscaltravar;
  std::string boacessorio;
  std::string boequipamento;
  std::string botpsensor;
  std::string bofoto;
  std::string bocustomediomateriaprima;
  std::string bomedicamento;
  std::string bometodoprocessoformulacao;

  // Width of the unit box of the product form: 60 with a second unit, else 318.
  int get_widthunidade2() const { return bounidade2 == "S" ? 60 : 318; }
  // Loads the type `value` of the logged-in company unless it is the one held.
  void SeCodigoDiferenteSelect(std::int32_t value);
};

// The product types of a company. The flag lookups answer false for code 0;
// a non-zero code the list lacks raises "Não foi encontrado o tipo de produto
// <code>.".
class TtpprodutoList : public TListaEstoque<TTPProduto> {
 public:
  int indice(std::int32_t acdtpproduto) const;
  bool boestoque(std::int32_t c) const { return flag(c, &TTPProduto::boestoque); }
  bool boservico(std::int32_t c) const { return flag(c, &TTPProduto::boservico); }
  bool bolote(std::int32_t c) const { return flag(c, &TTPProduto::bolote); }
  bool bomedicamento(std::int32_t c) const { return flag(c, &TTPProduto::bomedicamento); }
  bool bometodoprocesso(std::int32_t c) const { return flag(c, &TTPProduto::bometodoprocesso); }
  bool bogradevalor(std::int32_t c) const { return flag(c, &TTPProduto::bogradevalor); }
  bool botpcliente(std::int32_t c) const { return flag(c, &TTPProduto::botpcliente); }
  bool bodescontopromocional(std::int32_t c) const { return flag(c, &TTPProduto::bodescontopromocional); }
  bool bogerarnomeautomatico(std::int32_t c) const { return flag(c, &TTPProduto::bogerarnomeautomatico); }
  // The flag's stored text ("S", "N" or empty); empty for code 0.
  std::string boloteString(std::int32_t c) const { return texto(c, &TTPProduto::bolote); }
  std::string bomedicamentoString(std::int32_t c) const { return texto(c, &TTPProduto::bomedicamento); }
  std::string nmtpproduto(std::int32_t c) const { return texto(c, &TTPProduto::nmtpproduto); }
  bool bogradevalorAtivadoEmAlgum() const { return indiceDe(&TTPProduto::bogradevalor, std::string("S")) >= 0; }
  bool ExisteMedicamento() const { return indiceDe(&TTPProduto::bomedicamento, std::string("S")) >= 0; }
  // 0 gives -1; otherwise the entry's index, appended and loaded by code when
  // missing (an empty entry stays when no row exists).
  int AdicionarSeNaoExistir(std::int32_t acodigo);
  // 0 gives null; otherwise the entry AdicionarSeNaoExistir gives.
  TTPProduto* AdicionarSeNaoExistirTpProduto(std::int32_t acodigo);

 private:
  bool flag(std::int32_t c, std::string TTPProduto::*campo) const;
  std::string texto(std::int32_t c, std::string TTPProduto::*campo) const;
};

}  // namespace orvane::stock
