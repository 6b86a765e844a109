#pragma once
#include <cstdint>
#include <string>

#include "core/currency.h"
#include "core/datetime.h"
#include "core/value.h"
#include "persistence/lista/comandosql.h"
#include "persistence/orm/registro.h"
#include "production/appointments/orm/apontamento.h"
#include "stock/products/orm/lista.h"

namespace orvane::platform::db {
class Transaction;
}

namespace orvane::production {

// A code read from a query column: the integer it holds, 0 for NULL or any
// other kind of value; and a text column's text, empty for NULL.
std::int64_t codigoDoValor(const core::Value& v);
std::string textoDoValor(const core::Value& v);

// A material line of a production order: a component and the quantity the
// whole order takes of it.
class TItOrdProducaoMaterial : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TItOrdProducaoMaterial)
 public:
  std::int32_t cditordproducaomaterial = 0;
  std::int32_t cdordproducao = 0;
  std::int32_t cdproduto = 0;
  std::int32_t cdtpequipamento = 0;
  double qtitem = 0;
  double qtpeca = 0;
  core::Currency vlunitario;
  core::Currency vltotal;
  std::string cddigitado;
  double qtconsumo = 0;
  double qtitem2 = 0;
  std::int32_t nusequencia = 0;
  double qtpesounitario = 0;
  std::string dsformula;
  std::string dsobservacao;
  // Values and recovery flags of a line copied from a quotation item.
  std::string dsposicao;
  core::Currency vlicms;
  core::Currency vlipi;
  core::Currency vlfrete;
  core::Currency vlfinal;
  core::Currency vlpis;
  core::Currency vlcofins;
  std::string borecuperaicms;
  std::string borecuperaipi;
  std::string borecuperapis;
  std::string borecuperacofins;
  core::Date dtpreventrega;
  std::int32_t cdmaterial = 0;
  std::int32_t cdforma = 0;
  double alicms = 0;  // tax rates in percent
  double alipi = 0;
  double alpis = 0;
  double alcofins = 0;
  double qtfaixai = 0;
  double qtfaixaf = 0;
  double qtestoque = 0;
  std::int32_t numistura = 0;
  core::Currency vldiferencial;
  std::string dslote;

  // The line's value from quantity and unit value, its taxes from the rates
  // and its final cost (ObterVlFinal).
  void Calcular();
  // Value plus freight plus IPI, less each tax the company recovers.
  core::Currency ObterVlFinal() const;
  // Whether a material-order, requisition or purchase-order item names the
  // line; read within `tr` when one is given.
  bool ExisteCotacao(platform::db::Transaction* tr = nullptr) const;
  bool ExisteRequisicao(platform::db::Transaction* tr = nullptr) const;
  bool ExisteOrdCompra(platform::db::Transaction* tr = nullptr) const;
};

// A step of the order's routing: an equipment type with its preparation and
// operation hours. Status 1 waiting, 2 released, 3 in execution, 4 concluded.
class TItOrdProducaoRecurso : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TItOrdProducaoRecurso)
 public:
  std::int32_t cditordproducaorecurso = 0;
  std::int32_t cdordproducao = 0;
  std::int32_t cdtpequipamento = 0;
  std::int32_t cdtpduracao = 0;
  std::int32_t cdstitordproducaorecurso = 0;
  std::int32_t cdtpduracaoliberacao = 0;
  double qtpreparacao = 0;
  double qtoperacao = 0;
  std::string dsobservacao;
  std::int32_t nusequencia = 0;
  // Hourly prices and totals of a step copied from a quotation item.
  core::Currency vlpreparacao;
  core::Currency vloperacao;
  core::Currency vltotalpreparacao;
  core::Currency vltotaloperacao;
  core::Currency vltotal;
  double qtduracao = 0;  // hours appointed on the step
  core::Date dtinicioprevista;
  core::Time hrinicioprevista;
  core::Date dtterminoprevista;
  core::Time hrterminoprevista;
  std::int32_t cdfuncionarioexecucao = 0;
  std::int32_t cdfuncionarioinspecao = 0;
  core::Date dttermino;
  core::Time hrtermino;
  core::Date dtinicio;
  core::Time hrinicio;
  double qtitem = 0;
  std::int32_t nuquociente = 0;
  std::int32_t qtquociente = 0;
  double qtliberacao = 0;  // days to wait after the step

  // Step values from the hourly prices.
  void Calcular();
  // In execution (status 3); a step not started yet starts at the server's
  // date and time, one already started keeps its start.
  void IniciarExecucao();
  // Concluded (status 4), ending at the server's date and time.
  void Encerrar_etapa();
  // The step's update. In a script only its statement text is returned;
  // run at once (in its own transaction, or within `tr`) it also concludes
  // the order on `data` when no step of it is left open
  // (TModelOrdProducao::ConcluirOPSeTodosRecursoConcluido). Defined with the
  // order model, whose rule it runs.
  std::string Update(bool boscript = false, core::Date data = {});
  std::string Update(platform::db::Transaction& tr, core::Date data);
  // The step of the lowest sequence below this one's (its code as text;
  // empty when none), and the equipment of that step's newest appointment
  // (0 without the flag or without one).
  std::string getCditordproducaorecursoAnterior() const;
  std::int32_t getCdequipamentoAnterior(bool bo) const;
  // The step of an order for an equipment type (the logged-in company's):
  // of several, the first of the routing; 0 for none.
  static std::int32_t getCditordproducaorecurso(std::int32_t cdordproducao, std::int32_t cdtpequipamento);
};

// An outsourced service or other cost product of an order, with the days it
// adds to the lead time.
class TItOrdproducaoCusto : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TItOrdproducaoCusto)
 public:
  std::int32_t cditordproducaocusto = 0;
  std::int32_t cdordproducao = 0;
  std::int32_t cdproduto = 0;
  core::Currency vltotal;
  std::string cddigitado;
  double qtitem = 0;
  core::Currency vlunitario;
  std::int32_t qtdias = 0;
  std::int32_t nusequencia = 0;
  std::string dsobservacao;

  // The line's value from quantity and unit value.
  void Calcular();
  // Whether a purchase-order item (a row of `atabela`) names the line.
  bool ExisteOrdCompra(platform::db::Transaction* tr = nullptr) const { return ExisteTabela("itordcompra", tr); }
  bool ExisteTabela(const std::string& atabela, platform::db::Transaction* tr = nullptr) const;
};

// A freight row of an order.
class TItordproducaoFrete : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TItordproducaoFrete)
 public:
  std::int32_t cditordproducaofrete = 0;
  std::int32_t cdordproducao = 0;
  std::int64_t cdfornecedor = 0;
  std::int32_t cdproduto = 0;
  core::Currency vltotal;
  std::string cddigitado;
  double qtitem = 0;
  core::Currency vlunitario;
  std::string dsobservacao;
  std::int32_t nusequencia = 0;
  std::string dshistorico;

  // Whether a purchase-order item (a row of `atabela`) names the row.
  bool ExisteOrdCompra(platform::db::Transaction* tr = nullptr) const { return ExisteTabela("itordcompra", tr); }
  bool ExisteTabela(const std::string& atabela, platform::db::Transaction* tr = nullptr) const;
};

// A file of an order, stored in the company's production-order folder as its
// code followed by `filename`'s extension.
class TordproducaoArquivo : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TordproducaoArquivo)
 public:
  std::int32_t cdordproducaoarquivo = 0;
  std::int32_t cdordproducao = 0;
  std::string dsarquivo;
  std::string dsobservacao;
  std::string filename;
};

// A lot of a purchase-order item taken out for an order.
class TItOrdProducaoLoteSaida : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TItOrdProducaoLoteSaida)
 public:
  std::int32_t cditordproducaolotesaida = 0;
  std::int32_t cdordproducao = 0;
  std::int32_t cditordcompra = 0;
  double qtitem = 0;  // net weight
  std::string nulote;
  core::Currency vlunitario;
  core::Currency vltotal;
};

// A piece the order yields, with the raw material it is cut from.
class TItOrdproducao : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TItOrdproducao)
 public:
  std::int32_t cditordproducao = 0;
  std::int32_t cdordproducao = 0;
  std::int32_t cdstitordproducao = 0;
  std::int32_t cdproduto = 0;
  std::int32_t cdprodutomateriaprima = 0;
  double qtitem = 0;
  double qtproducao = 0;
  std::string cddigitado;
  std::string nubag;
  std::string nulote;
  core::Time hrinicio;
  core::Time hrfim;
  std::string dsobservacao;
  std::string cddigitadomateriaprima;
  double qtespessura = 0;
  double qtlargura = 0;
  double qtcomprimento = 0;

  // An item without status is inserted as new (status 1).
  std::string Insert(bool boscript = false);
};


class TitordproducaomaterialList : public stock::TListaEstoque<TItOrdProducaoMaterial> {
 public:
  // Deletes every line and empties the list: at once, or with `boscript`
  // only their DELETE statements, joined by line breaks, for the caller to run.
  std::string Excluir(bool boscript);
  // Each line's INSERT, stamped with `tsinclusao`, appended to `sql` in order.
  void Inserir(persistence::TCmdSQLList& sql, core::DateTime tsinclusao);
  // True when some line still has raw material to issue (`qtitem` above
  // what it consumed).
  bool existeMateriaPrimaParaBaixarEstoque() const;
  // The lines' final cost.
  core::Currency vlmaterial() const;
  // Appends to `sql` the issue from stock, on `data`, of what each line has
  // not consumed yet: one exit move of the order (type 1, naming the first
  // line) with an item per line, each line's `qtconsumo` raised by its item
  // (relative update). A line whose product has no stock is told ("Produto …
  // está com o estoque zerado.") and skipped. False (nothing appended) for an
  // empty list or when no line has anything to issue. Refuses a date the
  // stock period does not accept.
  bool gerarBaixaEstoque(persistence::TCmdSQLList& sql, core::Date data);
  // Appends to `sql` the deletion of the issue moves of the lines (the move
  // naming each line, with its items, which give their consumption back).
  void EstornarBaixaEstoque(persistence::TCmdSQLList& sql);
};
class TitordproducaorecursoList : public stock::TListaEstoque<TItOrdProducaoRecurso> {
 public:
  using stock::TListaEstoque<TItOrdProducaoRecurso>::Ler;
  // The steps whose column `cdfield` holds `codigo`, in place of the list's
  // content with `bolimpar`, else after it; true when a step was read.
  bool Ler(std::int64_t codigo, const std::string& cdfield, bool bolimpar);
  // As the material lines' Excluir.
  std::string Excluir(bool boscript);
  // Appends the steps of that order (read by `cdordproducao`) unless the
  // list already holds a step of it.
  void AlimentarPelaCdOrdproducao(std::int32_t cdordproducao);
  // Each step's INSERT, stamped with `tsinclusao`, appended to `sql` in order.
  void Inserir(persistence::TCmdSQLList& sql, core::DateTime tsinclusao);
  // Each step's hours: the sum of the durations of its appointments.
  void CalcularQtDuracao(const TApontamentoList& apontamentos);
  // Preparation plus operation hours of every step.
  double getQthoraorcada() const;
  double qtoperacao() const;
  double qtpreparacao() const;
  core::Currency vloperacao() const;
  core::Currency vlpreparacao() const;
  // That step's sequence; -1 when it is not in the list.
  std::int32_t getNusequencia(std::int32_t cditordproducaorecurso) const;
  // True when every step is concluded (status 4); true for no steps.
  bool TodosRecursosConcluido() const;
};
class TitordproducaofreteList : public stock::TListaEstoque<TItordproducaoFrete> {
 public:
  core::Currency vlfrete() const;
  core::Currency VlTotal() const { return vlfrete(); }
  // Each row's INSERT, stamped with `tsinclusao`, appended to `sql` in order.
  void Inserir(persistence::TCmdSQLList& sql, core::DateTime tsinclusao);
};
class TitordproducaolotesaidaList : public stock::TListaEstoque<TItOrdProducaoLoteSaida> {
 public:
  using stock::TListaEstoque<TItOrdProducaoLoteSaida>::Ler;
  // The lots out of that order in the session's company, in place of the
  // list's content; true when it has any.
  bool Ler(std::int32_t cdordproducao) { return Ler(std::int64_t{cdordproducao}, "cdordproducao"); }
  double psliquido() const;
  double qtitem() const { return psliquido(); }
};
class TitordproducaoList : public stock::TListaEstoque<TItOrdproducao> {
 public:
  double SumQtitem() const;
};
class TitordproducaocustoList : public stock::TListaEstoque<TItOrdproducaoCusto> {
 public:
  core::Currency vlcusto() const;
  // The largest lead time of the cost lines; 0 without lines.
  std::int32_t qtdiasMaximo() const;
  std::int32_t qtdias() const { return qtdiasMaximo(); }
  // Each row's INSERT, stamped with `tsinclusao`, appended to `sql` in order.
  void Inserir(persistence::TCmdSQLList& sql, core::DateTime tsinclusao);
  // The DELETE statements of every row, separated by a carriage return.
  std::string Excluir();
};

// A part of a drawing of the order's structure.
class TOpEstruturaDetalhe : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TOpEstruturaDetalhe)
 public:
  std::int32_t cdopestruturadetalhe = 0;
  std::int32_t cdordproducaoestrutura = 0;
  std::int32_t cdunidade = 0;
  std::string nmdescricao;
  std::int32_t nuitem = 0;
  double qtitem = 0;
  double qtpesounitario = 0;
  double qtpesototal = 0;
  double qtpinturam2 = 0;
  double qtpinturam2total = 0;
};
class TopestruturadetalheList : public stock::TListaEstoque<TOpEstruturaDetalhe> {};

// A step of a drawing of the order's structure, with its planned span.
class TOpEstruturaRecurso : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TOpEstruturaRecurso)
 public:
  std::int32_t cdopestruturarecurso = 0;
  std::int32_t cdordproducaoestrutura = 0;
  std::int32_t cdtpequipamento = 0;
  core::Date dtinicioprevista;
  core::Time hrinicioprevista;
  core::Date dtfimprevista;
  core::Time hrfimprevista;
};
class TopestruturarecursoList : public stock::TListaEstoque<TOpEstruturaRecurso> {};

// A drawing the order is made of, with its parts and steps (not columns).
class TOrdproducaoEstrutura : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TOrdproducaoEstrutura)
 public:
  std::int32_t cdordproducaoestrutura = 0;
  std::int32_t cdordproducao = 0;
  std::string nmdesenho;
  std::int32_t nurevisao = 0;
  double qtpeso = 0;
  double qthoraorcada = 0;
  double qthoraplanejada = 0;
  std::string nmpintura;
  std::string dsobservacao;

  TopestruturadetalheList opestruturadetalhe;
  TopestruturarecursoList opestruturarecurso;
};
class TordproducaoestruturaList : public stock::TListaEstoque<TOrdproducaoEstrutura> {};

// A stage of the company planned for the order in a week.
class TOrdproducaoEtapa : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TOrdproducaoEtapa)
 public:
  std::int32_t cdordproducaoetapa = 0;
  std::int32_t cdordproducao = 0;
  std::int32_t cdetapa = 0;
  std::int32_t nusequencia = 0;
  core::Date dtinicio;
  core::Date dttermino;
  std::int32_t nusemana = 0;
};
class TordproducaoetapaList : public stock::TListaEstoque<TOrdproducaoEtapa> {};

// An employee responsible for the order.
class TOrdproducaoResponsavel : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TOrdproducaoResponsavel)
 public:
  std::int32_t cdordproducaoresponsavel = 0;
  std::int32_t cdordproducao = 0;
  std::int32_t cdfuncionario = 0;
};
class TordproducaoresponsavelList : public stock::TListaEstoque<TOrdproducaoResponsavel> {};

// A certificate that goes with the order.
class TOrdProducaoCertificado : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TOrdProducaoCertificado)
 public:
  std::int32_t cdordproducaocertificado = 0;
  std::int32_t cdordproducao = 0;
  std::string nmordproducaocertificado;
};
class TordproducaocertificadoList : public stock::TListaEstoque<TOrdProducaoCertificado> {};

// A production order: a quantity of one product to be made, with its material,
// resource and cost lines (loaded on demand, not columns).
class TOrdProducao : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TOrdProducao)
 public:
  std::int32_t cdordproducao = 0;
  std::int32_t cditpedido = 0;
  std::int32_t cdproduto = 0;
  std::int32_t cdstordproducao = 0;
  std::int32_t cdtpordproducao = 0;
  core::Date dtemissao;
  double qthoraorcada = 0;
  double qtitem = 0;
  std::int32_t nudiascusto = 0;
  std::string cddigitado;
  double qtproducao = 0;
  double qtfaturado = 0;  // the quantity the invoices have billed
  core::Date dtentrega;
  // From the sales-order item it was made for.
  std::string bodtinicio;
  std::int32_t qtdiascliente = 0;
  core::Date dtprventrega;
  std::string dsdesenho;
  std::string dsdesenhoposicao, dsdesenhorevisao;  // of the quotation item
  double qtpeca = 0;
  double qtpeso = 0;
  std::string dsformula;
  std::int32_t cdtpgradevalor = 0;
  double qtquociente = 0;
  std::int32_t cdfuncionario = 0;
  std::int64_t cdtransportadora = 0;
  std::int32_t cdtpequipamento = 0;  // where the order is; cleared when concluded
  core::Date dtmatprima;
  core::Date dtterminoprevista;
  double qtpecaproducao = 0;
  double qtduracao = 0;
  std::string dstag;
  std::int64_t cdcliente = 0;
  std::int32_t cdequipamento = 0;
  std::int32_t cditrequisicaoproducao = 0;
  std::int32_t cdfuncionariosolicitante = 0;
  std::int32_t cdorcamento = 0;
  std::int32_t cdetapa = 0;
  core::Date dtinicio;
  std::string dsobservacao;
  core::Currency vloperacao, vloperacaop, vlpreparacao, vlpreparacaop, vlrecurso, vlrecursop;
  double qtoperacao = 0, qtoperacaop = 0, qtpreparacao = 0, qtpreparacaop = 0, qthora = 0, qthorap = 0;
  core::Currency vlmaterial, vlmaterialp, vlproducao, vlproducaop, vlcusto, vlcustop, vlfrete, vlfretep;
  core::Currency vlunitario, vltotal;
  double qthrorcada = 0;  // budgeted routing hours the plan uses

  TitordproducaomaterialList ItOrdProducaoMaterial;
  TitordproducaorecursoList ItOrdProducaoRecurso;
  TitordproducaocustoList ItOrdProducaoCusto;
  TApontamentoList Apontamento;
  TitordproducaofreteList ItOrdProducaofrete;
  TitordproducaolotesaidaList itordproducaolotesaida;
  TitordproducaoList ItOrdProducao;
  TordproducaoestruturaList ordproducaoestrutura;
  TordproducaoetapaList ordproducaoetapa;
  TordproducaoresponsavelList ordproducaoresponsavel;
  TordproducaocertificadoList ordproducaocertificado;

  // The order's figures from its loaded lines and appointments: per unit
  // (suffix p) and for the quantity; freight is not multiplied. With
  // `bodtinicio` "S" and a promised date, the start is worked back from it.
  // Nothing is written.
  void Calcular();
  // The plan of the loaded resource lines on the working calendar (07:00 to
  // 17:00, Friday 16:00, an hour of lunch when a step crosses noon, no
  // weekends), worked back from the promised date; moved back once more
  // by what it ends late. Nothing is written.
  void GerarPlanejamento();

  // The invoiced status from `qtfaturado`: 7 when nothing is invoiced, 10
  // when less than `qtitem` (a negative quantity included), 8 from `qtitem`
  // on. 7 and 10 clear `dtentrega`; 8 sets it to `dtfaturamento` unless
  // `manterDtentrega` (the company keeps the delivery date on invoicing).
  void ConfigurarStatusFaturado(core::Date dtfaturamento, bool manterDtentrega = false);
};

class TordproducaoList : public stock::TListaEstoque<TOrdProducao> {};

// The order type: who answers for its orders, whether a quotation's
// quantities are taken as they are ("caldeiraria"), and what entering a
// status does (an e-mail, the finished product's stock entry).
class TTpOrdproducao : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TTpOrdproducao)
 public:
  std::int32_t cdtpordproducao = 0;
  std::string nmtpordproducao;
  std::int32_t cdfuncionarioresponsavel = 0;
  std::string bocaldeiraria;
  std::string bobaixaestoquefaturado;  // the materials leave stock when the order is invoiced
  // An order entering this status sends the e-mail event below (both set).
  std::int32_t cdstordproducaoeventoemail = 0;
  std::int32_t cdeventoemailstordproducao = 0;
  // An order entering this status brings its finished product into stock.
  std::int32_t cdstordproducaogerarestoque = 0;
  std::int32_t cdstordproducaoitordproducao = 0;     // set after the output items' moves
  std::int32_t cdstordproducaoitordproducaomat = 0;  // set after the material issue
  std::string bobaixarcompra;  // the goods received for the order leave stock with the stock entry
};

// The order types read so far, each once.
class TtpordproducaoList : public stock::TListaEstoque<TTpOrdproducao> {
 public:
  int Indice(std::int32_t cdtpordproducao) const;
  // The type of that code, read and appended when not listed yet; null for a
  // code that does not exist.
  TTpOrdproducao* AdicionarSeNaoExistir(std::int32_t cdtpordproducao);
  // Its position, read and appended when not listed yet; -1 for a code that
  // does not exist.
  int CarregarRegistro(std::int32_t cdtpordproducao);
  // The listed codes joined with ",".
  std::string getcdTpOrdProducao() const;
};

// An order status, one set for all companies: `bonovo` marks the status a new
// order takes; the other flags let an order in it be named on a document of
// that kind (outgoing invoice, goods receipt, purchase order, requisition,
// material order, purchase request, chemical heat).
class TStOrdproducao : public persistence::TPersistentObject {
  ORVANE_RECORD(TStOrdproducao)
 public:
  std::int32_t cdstordproducao = 0;
  std::string nmstordproducao;
  std::string bonovo;
  std::string bosaida;
  std::string boentrada;
  std::string boordcompra;
  std::string borequisicao;
  std::string bopedidomaterial;
  std::string bosolicitacao;
  std::string bocorridaquimica;
  std::string boalterarparasaida;  // invoicing may move an order out of this status
  std::int32_t nucor = 0;
  std::int32_t nuordem = 0;
  std::string boalterar;
  std::string boexcluir;
  std::string bogerarinfo;
  std::string boapontamento;
  std::string bonotificarresponsavel;
  std::string bonotificarsolicitante;
  std::string bonotificarsetorresponsavel;
  std::string bonotificarsetorsolicitante;
  std::string bomovto;
  std::string boplanejamento;
  // The automatic moves may take an order from this status to the
  // goods-received, purchase-order, requisition, purchase-request or
  // material-order status.
  std::string boalterarparaentrada;
  std::string boalterarparaordcompra;
  std::string boalterarpararequisicao;
  std::string boalterarparasolicitacao;
  std::string boalterarparapedidomaterial;
};

// Every status, read once per session.
class TstordproducaoList : public stock::TListaEstoque<TStOrdproducao> {
 public:
  // Whether the status of that code exists and has the flag (false for an
  // unknown code).
  bool boalterarparaentrada(std::int32_t cd) const;
  bool boalterarparaordcompra(std::int32_t cd) const;
  bool boalterarparaRequisicao(std::int32_t cd) const;
  bool boalterarparasaida(std::int32_t cd) const;
  bool boalterarparaSolicitacao(std::int32_t cd) const;
  bool boalterarparaPedidoMaterial(std::int32_t cd) const;
  bool boentrada(std::int32_t cd) const;
  bool bogerarinfo(std::int32_t cd) const;
  bool boordcompra(std::int32_t cd) const;
  bool bopedidomaterial(std::int32_t cd) const;
  bool borequisicao(std::int32_t cd) const;
  bool bosaida(std::int32_t cd) const;
  bool bocorridaquimica(std::int32_t cd) const;
  bool bosolicitacao(std::int32_t cd) const;
  // The planning statuses joined with ","; empty for none.
  std::string cdstordproducaoplanejamento() const;
  // The first status of exactly that name; 0 for none.
  std::int32_t codigodonome(const std::string& nome) const;
  // The name of the status; empty for an unknown code.
  std::string nmstordproducao(std::int32_t cd) const;

 private:
  bool flag(std::int32_t cd, std::string TStOrdproducao::*f) const;
};
// The statuses as read at login (read on first use when no session loaded them).
TstordproducaoList& stordproducao();

// One status an order entered.
class THstordproducao : public persistence::TRegistroOrvane {
  ORVANE_RECORD(THstordproducao)
 public:
  std::int32_t cdhstordproducao = 0;
  std::int32_t cdordproducao = 0;
  std::int32_t cdstordproducao = 0;
  std::string dsjustificativa;

  // The status of the order's newest history row in the company; 0 without history.
  static std::int32_t StatusAnterior(std::int32_t cdordproducao, std::int64_t cdempresa);
};

// Registers the production records (app::registerAllRecords).
void registerProductionRecords();

}  // namespace orvane::production
