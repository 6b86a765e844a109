#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/currency.h"
#include "core/datetime.h"
#include "persistence/orm/registro.h"
#include "sales/orders/orm/itpedido.h"
#include "sales/quotations/orm/detalhes.h"
#include "stock/products/orm/lista.h"

namespace orvane::stock {
class TProduto;
}
namespace orvane::platform::db {
class Transaction;
}

namespace orvane::sales {

// What the markup of an item needs to know besides the item: the quotation
// type's switches, the regime and the company's tax settings.
struct MarkupOpcoes {
  bool boservico = false;      // the item's product is a service
  bool bocalculo = false;      // the type computes the markup
  bool bocaldeiraria = false;  // the item is priced as one piece (multiplier 1)
  std::int32_t cdtpregime = 0;          // 1 and 2 Simples Nacional, 3, 4 (IRPJ/CSLL on profit)
  std::string cdtpregimetributario;     // the company's tax-regime code
  std::string anmsender;                // the field the person changed, may be empty
  std::string boircsnabaterlucro;       // the type's flag
  bool bobasesemicms = false;           // the company takes PIS and COFINS on the price less ICMS
};

// The sums of an item's detail rows that its markup takes: the resource rows'
// operation and preparation totals and hours, the cost and freight rows'
// totals and the material rows' final values.
struct SomasDetalhes {
  core::Currency vltotaloperacao, vltotalpreparacao;
  double qtoperacao = 0, qtpreparacao = 0;
  core::Currency vlcusto, vlfrete, vlmaterial;
};

// One item of a quotation with its cost and markup breakdown: values named
// "...p" are per unit of the markup multiplier K (1 for an item priced as one
// piece, otherwise the item's quantity); the others are of the whole item
// (per-unit value × K). Status 1 open, 4 declined.
class TITOrcamento : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TITOrcamento)
 public:
  TITOrcamento();
  TITOrcamento(const TITOrcamento& o);
  TITOrcamento& operator=(const TITOrcamento& o);
  ~TITOrcamento() override;

  std::int32_t cditorcamento = 0;
  std::int32_t cdorcamento = 0;
  std::int32_t cdproduto = 0;
  std::int32_t cdtpicms = 0;
  std::int32_t cdtpipi = 0;
  std::int32_t cdtpgradevalor = 0;
  std::int32_t cdtpitorcamento = 0;
  std::int32_t cdperiodicidade = 0;
  std::int32_t cdcondpagto = 0;
  std::int32_t cddureza = 0;
  std::int32_t cdmaterial = 0;
  std::int32_t cdunidade = 0;
  std::int32_t cdusuariodesconto = 0;
  std::int32_t cdcomputadordesconto = 0;
  std::int32_t cdstitorcamento = 0;
  double qtitem = 0;
  double qtaprovado = 0;
  core::Currency vlunitario;
  core::Currency vltotal;
  double prlucro = 0;
  std::string cddigitado;
  double alicms = 0;
  double alicmsred = 0;
  core::Currency vlicms;
  double alipi = 0;
  core::Currency vlipi;
  std::string dsdesenho;
  std::string dsposicaodesenho;
  std::string nurevisaodesenho;
  std::int32_t nudiasentrega = 0;
  core::Currency vltotalcipi;
  core::Date dtprventrega;
  double qtlargura1 = 0;
  double qtaltura1 = 0;
  double qtcomprimento1 = 0;
  std::string dsformula;
  double almva = 0;
  core::Currency vlicmssubtrib;
  core::Currency vlfrete;
  core::Currency vldesconto;
  double alicmssubtrib = 0;
  std::string nucotacao;
  std::string nuitem;
  double qtpeca = 0;
  std::string dsobservacao;
  std::string dsdesenhoposicao;
  std::string dsdesenhorevisao;
  double alpis = 0;
  core::Currency vlpis;
  double alcofins = 0;
  core::Currency vlcofins;
  double alcsll = 0;
  double alcsll2 = 0;
  core::Currency vlcsll;
  double alirpj = 0;
  double alirpj2 = 0;
  core::Currency vlirpj;
  core::Currency vlproducao;
  core::Currency vlmaterial;
  core::Currency vlcusto;
  core::Currency vlfreteitem;
  core::Currency vlpreparacao;
  core::Currency vloperacao;
  double qtoperacao = 0;
  double qtpreparacao = 0;
  double qthora = 0;
  core::Currency vlproducaop;
  core::Currency vlmaterialp;
  core::Currency vlfreteitemp;
  core::Currency vlcustop;
  core::Currency vlpreparacaop;
  core::Currency vloperacaop;
  double qtpreparacaop = 0;
  double qtoperacaop = 0;
  double qthorap = 0;
  core::Currency vlpisp;
  core::Currency vlcofinsp;
  core::Currency vlcsllp;
  core::Currency vlcsllp2;
  core::Currency vlirpjp;
  core::Currency vlirpjp2;
  core::Currency vlicmsp;
  core::Currency vlipip;
  std::int32_t nuprazoentrega = 0;
  core::Date dtaprovacao;
  core::Currency vllucro;
  core::Currency vllucrop;
  double aliss = 0;
  core::Currency vlissp;
  core::Currency vliss;
  core::Currency vlimpostop;
  core::Currency vlimposto;
  core::Currency vlvendaliquidap;
  core::Currency vlvendaliquida;
  core::Currency vllucrobrutop;
  core::Currency vllucrobruto;
  core::Currency vldespesa;
  core::Currency vldespesap;
  core::Currency vldespesaadministrativa;
  core::Currency vldespesaadministrativap;
  core::Currency vldespesafretep;
  core::Currency vldespesafrete;
  core::Currency vldespesacomercialp;
  core::Currency vldespesacomercial;
  core::Currency vldespesaembalagemp;
  core::Currency vldespesaembalagem;
  core::Currency vldespesasegurop;
  core::Currency vldespesaseguro;
  core::Currency vllucroircsp;
  core::Currency vllucroircs;
  double prdespesaadministrativa = 0;
  double prdespesafrete = 0;
  double prdespesacomercial = 0;
  double prdespesaembalagem = 0;
  double prdespesaseguro = 0;
  core::Currency vlircsllp;
  core::Currency vlircsll;
  double alsimples = 0;
  core::Currency vlsimplesp;
  core::Currency vlsimples;
  core::Currency vlrecursop;
  core::Currency vlrecurso;
  double prdesconto = 0;
  double prdescontomaximo = 0;
  core::Currency vltotalsdesconto;
  std::int32_t nusequencia = 0;
  std::string dsproduto;
  std::string bocertificado;
  std::string boinftecnica;
  core::Currency vldescontoproducao;
  core::Currency vlacrescimo;
  std::int32_t nuperiodicidade = 0;
  core::Currency vldescontoitem;
  core::Currency vlcustokg;
  core::Currency vldescontoimposto;
  core::Currency vlimpostoincluso;
  core::Currency vlimpostoexcluso;
  double prlucroliquido = 0;
  core::Currency vllucroliquido;
  double prcontribuicao = 0;
  core::Currency vlcontribuicao;
  core::Currency vlkg;
  double qtpesop = 0;
  double qtpeso = 0;
  core::Currency vlprecoinicial;
  core::Currency vlprecofinal;
  std::int32_t nuclassificacaoleilao = 0;
  core::DateTime tsdesconto;
  double pracrescimo = 0;
  double prdescontoaprovado = 0;
  std::string boipibcicms;
  core::Currency vlcustototal;
  core::Currency vlcustoproduto;
  core::Currency vlunitariokg;
  double pfcpst = 0;
  std::string bonaplicarimpostomarckup;

  TitorcamentomaterialList itorcamentomaterial;
  TitorcamentocustoList itorcamentocusto;
  TitorcamentofreteList itorcamentofrete;
  TitorcamentorecursoList itorcamentorecurso;
  TitorcamentodesenhoList itorcamentodesenho;
  TitorcamentoarquivoList itorcamentoarquivo;
  // The item's product, loaded on demand.
  stock::TProduto& produto();
  stock::TProduto& produtoCarregado();

  bool declinado() const { return cdstitorcamento == 4; }
  // The markup multiplier K.
  double multiplicador(bool bocaldeiraria) const { return bocaldeiraria ? 1.0 : qtitem; }
  // Loads the material, cost, freight and resource rows of the item.
  void LerDetalhes();

  // Total, value per kg and the taxes of the item; a declined item keeps none.
  void Calcular();
  // The single taxes of the quotation totals; `simplesNacional`: the company's
  // regime is 1 or 2.
  void CalcularICMS(bool simplesNacional);
  void CalcularICMSSubTrib(bool simplesNacional);
  void CalcularIPI(bool simplesNacional);
  void CalcularTotalCIPI(bool simplesNacional);
  // The markup: the unit price from the production cost per unit, the tax,
  // expense and profit percentages, and every per-unit and total value. Does
  // nothing unless the type computes it. A percentage sum of 100 or more is
  // refused ("Porcentagem do markup não pode ser maior do que 100. ...").
  void CalcularMarkup(const MarkupOpcoes& o);
  // The same from the sums of the detail rows, read elsewhere.
  void CalcularMarkup(const MarkupOpcoes& o, const SomasDetalhes& detalhes);
  // The sums of the detail rows in the item's lists.
  SomasDetalhes somasDetalhes() const;
  void CalcularMarkup(bool boservico, bool bocalculo, bool bocaldeiraria, std::int32_t cdtpregime,
                      const std::string& cdtpregimetributario, const std::string& anmsender,
                      const std::string& boircsnabaterlucro);

 private:
  std::unique_ptr<stock::TProduto> produto_;
};

// The approval of a discount above a product's maximum, asked once per
// apportioning with the first item that needs it; the program installs the
// signature dialog with the approval rule, and without one such a discount is
// refused.
using AprovadorDescontoOrcamento = std::function<AprovacaoDesconto(const TITOrcamento& item, double prdesconto)>;
void setAprovadorDescontoOrcamento(AprovadorDescontoOrcamento aprovador);

class TitorcamentoList : public stock::TListaEstoque<TITOrcamento> {
 public:
  using stock::TListaEstoque<TITOrcamento>::Ler;
  // The items of a quotation in their code order.
  bool Ler(std::int32_t cdorcamento);

  int indice(std::int32_t cditorcamento) const { return indiceDe(&TITOrcamento::cditorcamento, cditorcamento); }
  void DeleteItem(std::int32_t cditorcamento) { excluir(cditorcamento); }
  bool excluir(std::int32_t cditorcamento);
  // Deletes the item's row and takes it out of the list.
  bool excluirBanco(std::int32_t cditorcamento);
  void Limpar() { Clear(); }
  void update();
  bool InserirDireto();
  // The item of the dataset's current row read again from that row, or added
  // from it when the list has no item with its code.
  void AtualizarItem(platform::db::Dataset& ds);
  bool ExisteProduto(std::int32_t cdproduto) const;
  // The material, cost, freight and resource rows of every listed item, read
  // with one query per table for up to 1,000 items (what LerDetalhes reads for
  // one item).
  void LerDetalhes();
  static void LerDetalhes(const std::vector<TITOrcamento*>& itens);
  // Only the sums of those rows that the markup takes, by item code, read in
  // `tr` with one query for up to 1,000 items (the detail lists are left as
  // they are).
  static std::map<std::int32_t, SomasDetalhes> LerSomasDetalhes(platform::db::Transaction& tr,
                                                                const std::vector<TITOrcamento*>& itens);

  // Sums over the items that are not declined.
  double qtitem() const;
  double QtAprovado() const;
  core::Currency vlacrescimo() const;
  core::Currency vldesconto() const;
  core::Currency vlfrete() const;
  core::Currency vlicmssubtrib() const;
  core::Currency vlicms() const;
  core::Currency vlipi() const;
  core::Currency vltotal() const;
  core::Currency vltotalcipi() const;
  // Quantity of the declined items.
  double QtCancelada() const;

  void CalcularIPI(bool simplesNacional);
  void CalcularICMS(bool simplesNacional);
  void calcularicmssubtrib(bool simplesNacional);
  void CalcularTotalCIPI(bool simplesNacional);

  // Apportioning of the quotation's amounts over the items that are not
  // declined by their share of the items' total; the rounding remainder goes
  // to the last item that is not declined.
  void RatearFrete(core::Currency vlfrete, core::Currency vltotal);
  void RatearAcrescimo(core::Currency vlacrescimo, const std::string& boitemacrescimo);
  // Raises "Não foi possível ratear o desconto." when nothing could take a
  // share; an item above its product's maximum needs the approval (asked once).
  void RatearPRDesconto(core::Currency vldesconto, double prdesconto, const std::string& bodescontoitem);

  // Approval state, declined items left out.
  bool StatusParcial() const;
  bool todosatendido() const;
  bool todosDeclinado() const;

  // Refuses the deletion of a quotation whose items are in sales orders,
  // naming the orders.
  void checkExistePedido() const;
  // Refuses an item without a typed product code.
  void checkCddigitadoEmpty();
  void ClassificarNusequencia();

 private:
  TITOrcamento* ultimoAtivo();
};

}  // namespace orvane::sales
