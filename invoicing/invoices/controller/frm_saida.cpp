// The invoice form's queries and life cycle: opening, showing, new invoices,
// editing, cancelling, deleting and saving.
#include "invoicing/invoices/controller/frm_saida.h"
#include "invoicing/invoices/controller/saida_servicos.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <vector>

#include "session/classe/sessao.h"
#include "session/rotina/rotinas.h"
#include "session/rotina/strings.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "session/classe/reserva_envio.h"
#include "invoicing/invoices/orm/saidaxml.h"
#include "finance/titles/receivables/orm/duplicata.h"
#include "fiscal/books/model/lp1a.h"
#include "fiscal/taxrules/orm/listas_fiscais.h"
#include "invoicing/invoices/controller/frm_saida_nfe.h"
#include "invoicing/invoices/controller/saida_copiar.h"
#include "invoicing/invoices/model/saida.h"
#include "invoicing/invoices/orm/session_lists.h"
#include "invoicing/series/model/serie.h"
#include "invoicing/types/model/tpsaida.h"
#include "session/company/orm/empresa.h"
#include "masterdata/customers/model/cliente.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "stock/cost/recalculo/recalculo_custo_medio.h"
#include "invoicing/invoices/orm/saidareferenciada.h"
#include "platform/widgets/formsurface.h"
#include "ui/record/classe/registro.h"
#include "ui/dialogs/controller/selecionar_entrada.h"

namespace orvane::invoicing {

namespace db = platform::db;
using core::Currency;
using core::ValidationError;
using persistence::session;
using persistence::TGetSQL;
using DsState = db::Dataset::State;

namespace {

core::Interaction& pessoa() { return session().interaction(); }
bool sim(const std::string& s) { return s == "S"; }
std::string txt(const db::Dataset& ds, const char* c) { return ds.field(c).asString(); }
std::int64_t num(const db::Dataset& ds, const char* c) { return ds.field(c).asInt64(); }
bool temLinha(const db::Dataset& ds) { return ds.active() && !ds.isEmpty(); }
void editar(db::Dataset& ds) {
  if (ds.state() == DsState::Browse) ds.edit();
}
std::string moeda(Currency v) { return textoValor(v); }

const masterdata::TEmpresa& empresa() { return sessionLists().Empresa(); }

// The statuses of an electronic invoice whose document the service may hold
// while the invoice does not know it: sent without an answer, issued offline,
// held under another key.
const char* pendenteNaSefaz(const std::string& modelo, const std::string& st) {
  if (st != "99" && st != "96" && st != "97") return nullptr;
  return TControllerSaida::situacaoNoServico(modelo, st);
}

// "%s é um campo obrigatório." with its name.
[[noreturn]] void obrigatorio(const std::string& nome, const std::string& campo = {}) {
  throw ValidationError(nome + " é um campo obrigatório.", campo);
}

}  // namespace

std::string textoValor(double v, int casas) {
  double escala = 1;
  for (int i = 0; i < casas; ++i) escala *= 10;
  const bool negativo = v < 0;
  const long long n = std::llround(std::abs(v) * escala);
  const long long inteiro = n / static_cast<long long>(escala);
  std::string frac = std::to_string(n % static_cast<long long>(escala));
  while (static_cast<int>(frac.size()) < casas) frac.insert(frac.begin(), '0');
  std::string i = std::to_string(inteiro);
  for (int pos = static_cast<int>(i.size()) - 3; pos > 0; pos -= 3) i.insert(static_cast<std::size_t>(pos), ".");
  return (negativo ? "-" : "") + i + (casas > 0 ? "," + frac : "");
}

// ================================================================ groups

const std::vector<std::string>& TControllerFrmSaida::grupos() {
  static const std::vector<std::string> g{"saida", "itsaida", "duplicata", "autpagto", "lados"};
  return g;
}

TControllerFrmSaida::Suspensao::Suspensao(TControllerFrmSaida& f) : f_(f) {
  if (f_.suspensao_++ > 0) return;
  for (db::Query* q : {f_.qry_.get(), f_.qryitsaida_.get(), f_.qryduplicata_.get(), f_.qryautpagto_.get(),
                       f_.qrysaidareferenciada_.get(), f_.qrysaidatpcomissao_.get(), f_.qrysaidaefd0450_.get(),
                       f_.qryitlotesaida_.get()})
    for (const std::string& g : grupos()) q->suspendGroup(g);
  f_.itensDesligados_ = true;
}

TControllerFrmSaida::Suspensao::~Suspensao() {
  if (--f_.suspensao_ > 0) return;
  for (db::Query* q : {f_.qry_.get(), f_.qryitsaida_.get(), f_.qryduplicata_.get(), f_.qryautpagto_.get(),
                       f_.qrysaidareferenciada_.get(), f_.qrysaidatpcomissao_.get(), f_.qrysaidaefd0450_.get(),
                       f_.qryitlotesaida_.get()})
    for (const std::string& g : grupos()) q->resumeGroup(g);
  f_.itensDesligados_ = false;
  f_.carimbo_.reset();
  // The items were (re)loaded with their events off: the lots' grid follows the
  // current item now (only its visibility: nothing here may throw out of a destructor).
  try {
    f_.MostrarLotes();
  } catch (const std::exception&) {
  }
}

// ================================================================ construction

TControllerFrmSaida::TControllerFrmSaida(TelaSaida tela) : tela_(std::move(tela)) {
  ftela_ = std::make_unique<TControllerSaida>();
  criarConsultas();
  nfe_ = std::make_unique<TControllerFrmSaidaNFe>(*this);
}

TControllerFrmSaida::~TControllerFrmSaida() = default;

void TControllerFrmSaida::criarConsultas() {
  db::Connection& con = session().confire();
  auto nova = [&con](const char* nome, const std::string& sql, const char* tabela) {
    auto q = std::make_unique<db::Query>(con);
    q->name = nome;
    q->setSql(sql);
    if (tabela) q->setUpdateTable(tabela);
    return q;
  };
  // The header with the names the form shows beside its codes, its service
  // order's number and the MDF-e that carries it (the latest, when it went in
  // more than one: the header stays one row).
  qry_ = nova("qry",
              "SELECT SAIDA.*, DOCFISCALICMS.NMDOCFISCALICMS, PLCONTA.NMPLCONTA, CNTCUSTO.NMCNTCUSTO, "
              "ORDSERV.NUORDSERV, SERIE.NMSERIE, CLIENTE.RZSOCIAL RZSOCIALC, CLIENTE.NMCLIENTE, "
              "FORNECEDOR.RZSOCIAL RZSOCIALF, FORNECEDOR.NMFORNECEDOR, TRANSPORTADORA.RZSOCIAL RZSOCIALT, "
              "MUNICIPIO.NMMUNICIPIO, MDFE.CDMDFE, MDFE.NUMDFE, NFSETRIBNAC.NMNFSETRIBNAC "
              "FROM SAIDA "
              "LEFT JOIN MDFE ON MDFE.CDEMPRESA=SAIDA.CDEMPRESA AND MDFE.CDMDFE=(SELECT MAX(MDFENFE.CDMDFE) FROM "
              "MDFENFE WHERE MDFENFE.CDEMPRESA=SAIDA.CDEMPRESA AND MDFENFE.CDSAIDA=SAIDA.CDSAIDA) "
              "LEFT JOIN ORDSERV ON ORDSERV.CDEMPRESA=SAIDA.CDEMPRESA AND ORDSERV.CDORDSERV=SAIDA.CDORDSERV "
              "LEFT JOIN NFSETRIBNAC ON NFSETRIBNAC.CDNFSETRIBNAC=SAIDA.CDNFSETRIBNAC "
              "LEFT JOIN TRANSPORTADORA ON TRANSPORTADORA.CDEMPRESA=SAIDA.CDEMPRESA AND "
              "TRANSPORTADORA.CDTRANSPORTADORA=SAIDA.CDTRANSPORTADORA "
              "LEFT JOIN DOCFISCALICMS ON DOCFISCALICMS.NUDOCFISCALICMS=SAIDA.NUDOCFISCALICMS "
              "LEFT JOIN SERIE ON SERIE.CDEMPRESA=SAIDA.CDEMPRESA AND SERIE.CDSERIE=SAIDA.CDSERIE "
              "LEFT JOIN PLCONTA ON PLCONTA.CDEMPRESA=SAIDA.CDEMPRESA AND PLCONTA.CDPLCONTA=SAIDA.CDPLCONTA "
              "LEFT JOIN CNTCUSTO ON CNTCUSTO.CDEMPRESA=SAIDA.CDEMPRESA AND CNTCUSTO.CDCNTCUSTO=SAIDA.CDCNTCUSTO "
              "LEFT JOIN CLIENTE ON CLIENTE.CDEMPRESA=SAIDA.CDEMPRESA AND CLIENTE.CDCLIENTE=SAIDA.CDCLIENTE "
              "LEFT JOIN FORNECEDOR ON FORNECEDOR.CDEMPRESA=SAIDA.CDEMPRESA AND "
              "FORNECEDOR.CDFORNECEDOR=SAIDA.CDFORNECEDOR "
              "LEFT JOIN MUNICIPIO ON MUNICIPIO.CDMUNICIPIO=SAIDA.CDMUNICIPIO "
              "WHERE SAIDA.CDEMPRESA=:CDEMPRESA  AND SAIDA.CDSAIDA=:CDSAIDA",
              "saida");
  qry_->setUpdateTable("saida", "cdempresa;cdsaida");
  qryitsaida_ = nova("qryitsaida",
                     "SELECT ITSAIDA.*, PRODUTO.NMPRODUTO, PRODUTO.NUCLFISCAL, PRODUTO.CDORIGEM, PRODUTO.NUCEST, "
                     "PRODUTO.CDTPPRODUTO, PRODUTO.NUSTICMS NUSTICMSPRODUTO, TPPRODUTO.BOMEDICAMENTO, "
                     "TPPRODUTO.BOLOTE, UNIDADE.NMUNIDADE, ITLOCACAO.CDEQUIPAMENTO, EQUIPAMENTO.NMEQUIPAMENTO "
                     "FROM ITSAIDA "
                     "LEFT JOIN PRODUTO ON PRODUTO.CDEMPRESA=ITSAIDA.CDEMPRESA AND PRODUTO.CDPRODUTO=ITSAIDA.CDPRODUTO "
                     "LEFT JOIN UNIDADE ON UNIDADE.CDEMPRESA=PRODUTO.CDEMPRESA AND UNIDADE.CDUNIDADE=PRODUTO.CDUNIDADE "
                     "LEFT JOIN TPPRODUTO ON TPPRODUTO.CDEMPRESA=PRODUTO.CDEMPRESA AND "
                     "TPPRODUTO.CDTPPRODUTO=PRODUTO.CDTPPRODUTO "
                     "LEFT JOIN ITLOCACAO ON ITLOCACAO.CDEMPRESA=ITSAIDA.CDEMPRESA AND "
                     "ITLOCACAO.CDITLOCACAO=ITSAIDA.CDITLOCACAO "
                     "LEFT JOIN EQUIPAMENTO ON EQUIPAMENTO.CDEMPRESA=ITLOCACAO.CDEMPRESA AND "
                     "EQUIPAMENTO.CDEQUIPAMENTO=ITLOCACAO.CDEQUIPAMENTO "
                     "WHERE ITSAIDA.CDEMPRESA=:CDEMPRESA AND ITSAIDA.CDSAIDA=:CDSAIDA ORDER BY ITSAIDA.CDITSAIDA",
                     "itsaida");
  qryitsaida_->setUpdateTable("itsaida", "cdempresa;cditsaida");
  qryduplicata_ = nova("qryduplicata",
                       "SELECT DUPLICATA.*, STDUPLICATA.NUCOR, CONTA.NUCOR NUCORCONTA, PLCONTA.NMPLCONTA, "
                       "CNTCUSTO.NMCNTCUSTO FROM DUPLICATA "
                       "LEFT JOIN STDUPLICATA ON STDUPLICATA.CDSTDUPLICATA=DUPLICATA.CDSTDUPLICATA "
                       "LEFT JOIN CONTA ON CONTA.CDEMPRESA=DUPLICATA.CDEMPRESA AND CONTA.CDCONTA=DUPLICATA.CDCONTA "
                       "LEFT JOIN PLCONTA ON PLCONTA.CDEMPRESA=DUPLICATA.CDEMPRESA AND "
                       "PLCONTA.CDPLCONTA=DUPLICATA.CDPLCONTA "
                       "LEFT JOIN CNTCUSTO ON CNTCUSTO.CDEMPRESA=DUPLICATA.CDEMPRESA AND "
                       "CNTCUSTO.CDCNTCUSTO=DUPLICATA.CDCNTCUSTO "
                       "WHERE DUPLICATA.CDEMPRESA=:CDEMPRESA AND "
                       "DUPLICATA.CDSAIDA=:CDSAIDA ORDER BY DUPLICATA.CDDUPLICATA",
                       "duplicata");
  qryautpagto_ = nova("qryautpagto",
                      "SELECT AUTPAGTO.*, STAUTPAGTO.NUCOR, PLCONTA.NMPLCONTA, CNTCUSTO.NMCNTCUSTO FROM AUTPAGTO "
                      "LEFT JOIN STAUTPAGTO ON STAUTPAGTO.CDSTAUTPAGTO=AUTPAGTO.CDSTAUTPAGTO "
                      "LEFT JOIN PLCONTA ON PLCONTA.CDEMPRESA=AUTPAGTO.CDEMPRESA AND PLCONTA.CDPLCONTA=AUTPAGTO.CDPLCONTA "
                      "LEFT JOIN CNTCUSTO ON CNTCUSTO.CDEMPRESA=AUTPAGTO.CDEMPRESA AND "
                      "CNTCUSTO.CDCNTCUSTO=AUTPAGTO.CDCNTCUSTO WHERE AUTPAGTO.CDEMPRESA=:CDEMPRESA AND "
                      "AUTPAGTO.CDSAIDA=:CDSAIDA ORDER BY AUTPAGTO.CDAUTPAGTO",
                      "autpagto");
  // The correction letters: a table of the NF-e events; without it the
  // query reads nothing.
  const bool cartas = session().tabelas().indiceNome("cartacorrecao") >= 0;
  qrycartacorrecao_ = nova("qrycartacorrecao",
                           cartas ? "SELECT * FROM CARTACORRECAO WHERE CDEMPRESA=:CDEMPRESA AND CDSAIDA=:CDSAIDA"
                                  : "SELECT CAST(NULL AS INTEGER) CDCARTACORRECAO FROM RDB$DATABASE WHERE 1=0 AND "
                                    "CAST(:CDEMPRESA AS BIGINT) IS NOT NULL AND CAST(:CDSAIDA AS INTEGER) IS NOT NULL",
                           nullptr);
  qrysaidatpcomissao_ = nova("qrysaidatpcomissao",
                             "SELECT * FROM SAIDATPCOMISSAO WHERE CDEMPRESA=:CDEMPRESA AND CDSAIDA=:CDSAIDA",
                             "saidatpcomissao");
  qrysaidareferenciada_ = nova("qrysaidareferenciada",
                               "SELECT * FROM SAIDAREFERENCIADA WHERE CDEMPRESA=:CDEMPRESA AND CDSAIDA=:CDSAIDA",
                               "saidareferenciada");
  qrysaidaefd0450_ = nova("qrysaidaefd0450",
                          "SELECT SAIDAEFD0450.*, EFD0450.NMEFD0450 FROM SAIDAEFD0450 LEFT JOIN EFD0450 ON "
                          "EFD0450.CDEMPRESA=SAIDAEFD0450.CDEMPRESA AND EFD0450.CDEFD0450=SAIDAEFD0450.CDEFD0450 "
                          "WHERE SAIDAEFD0450.CDEMPRESA=:CDEMPRESA AND SAIDAEFD0450.CDSAIDA=:CDSAIDA",
                          "saidaefd0450");
  qrysaidaefd0450_->setUpdateTable("saidaefd0450", "cdempresa;cdsaidaefd0450");
  // The processes of every note of the invoice: the grid shows those of the
  // current note, so rows typed under several notes stay pending together.
  qrysaidac111_ = nova("qrysaidac111",
                       "select * from SAIDAC111 where cdempresa=:cdempresa and cdsaidaefd0450 in (select "
                       "n.cdsaidaefd0450 from saidaefd0450 n where n.cdempresa=:cdempresa and n.cdsaida=:cdsaida)",
                       "saidac111");
  qrysaidaxml_ = nova("qrysaidaxml",
                      "SELECT NMTPSAIDAXML,SAIDAXML.* FROM SAIDAXML LEFT JOIN TPSAIDAXML ON "
                      "TPSAIDAXML.CDTPSAIDAXML=SAIDAXML.CDTPSAIDAXML WHERE SAIDAXML.CDEMPRESA=:CDEMPRESA AND "
                      "SAIDAXML.CDSAIDA=:CDSAIDA",
                      nullptr);
  // Lots and fuel origins of every item of the invoice (the grids show those
  // of the current item).
  qryorigcomb_ = nova("qryorigcomb",
                      "SELECT * FROM ORIGCOMB WHERE CDEMPRESA=:CDEMPRESA AND CDITSAIDA IN (SELECT I.CDITSAIDA FROM "
                      "ITSAIDA I WHERE I.CDEMPRESA=:CDEMPRESA AND I.CDSAIDA=:CDSAIDA)",
                      "origcomb");
  qryitlotesaida_ = nova("qryitlotesaida",
                         "SELECT * FROM ITLOTESAIDA WHERE CDEMPRESA=:CDEMPRESA AND CDITSAIDA IN (SELECT I.CDITSAIDA "
                         "FROM ITSAIDA I WHERE I.CDEMPRESA=:CDEMPRESA AND I.CDSAIDA=:CDSAIDA)",
                         "itlotesaida");
  qryitlote_ = nova("qryitlote",
                    "SELECT CDITLOTE,NULOTE,QTESTOQUE,DTVALIDADE,DTFABRICACAO FROM ITLOTE WHERE QTESTOQUE > 0 AND "
                    "CDEMPRESA=:CDEMPRESA AND CDPRODUTO=:CDPRODUTO",
                    nullptr);
  qryconsulta_ = nova("qryconsulta", "", nullptr);
  for (db::Query* q : {qryitsaida_.get(), qryduplicata_.get(), qryautpagto_.get(), qrycartacorrecao_.get(),
                       qrysaidatpcomissao_.get(), qrysaidareferenciada_.get(), qrysaidaefd0450_.get(),
                       qrysaidac111_.get(), qrysaidaxml_.get(), qryorigcomb_.get(), qryitlotesaida_.get()})
    q->setMaster(qry_.get());
  qry_->setParam("cdempresa", session().cdempresa());
  qry_->setParam("cdsaida", std::int64_t{-1});
}

void TControllerFrmSaida::ligar(ui::TRegistro& registro, platform::widgets::FormSurface& surface) {
  reg_ = &registro;
  surface_ = &surface;
  reg_->setSchemaAdapter({qry_.get(), qryitsaida_.get(), qryitlotesaida_.get(), qryorigcomb_.get(),
                          qryduplicata_.get(), qryautpagto_.get(), qrysaidatpcomissao_.get(),
                          qrysaidareferenciada_.get(), qrysaidaefd0450_.get(), qrysaidac111_.get()});
  reg_->addDataset(*qrycartacorrecao_);
  reg_->addDataset(*qrysaidaxml_);
  reg_->setPassoGravacao([this](db::Transaction& tr) { passoGravacao(tr); });
  reg_->setPassoExclusao([this](db::Transaction& tr) { passoExclusao(tr); });
  reg_->setRegrasForm([this] { regrasAcoes(); });
  qry_->onNewRecord = [this](db::Dataset& ds) { novoRegistro(ds); };
  qry_->beforePost = [this](db::Dataset& ds) { antesDePostar(ds); };
  qry_->afterOpen = [this](db::Dataset&) { abrirDetalhes(); };
  // A stored invoice whose month is in a generated fiscal book is only viewed.
  qry_->beforeEdit = [this](db::Dataset&) { recusarSeNoLivro(); };
  // The handlers attach to the fields of the open queries: open them on no
  // invoice first.
  qry_->open();
  ligarCabecalho();
  ligarItens();
  ligarLados();
  ligarTitulos();
  qry_->afterScroll = [this](db::Dataset&) { aoMostrar(); };
  // The settlement actions follow the status of the title in focus.
  for (db::Query* d : {qryduplicata_.get(), qryautpagto_.get()})
    d->afterScroll = [this](db::Dataset&) {
      if (!suspenso()) estadoBaixa();
    };
}

bool TControllerFrmSaida::tem(std::string_view nome) {
  if (!surface_) return false;
  auto i = temControle_.find(nome);
  if (i == temControle_.end()) i = temControle_.emplace(std::string(nome), surface_->has(nome)).first;
  return i->second;
}

void TControllerFrmSaida::abrirDetalhes() {
  for (db::Query* q : {qryduplicata_.get(), qryautpagto_.get(), qrycartacorrecao_.get(), qrysaidatpcomissao_.get(),
                       qrysaidareferenciada_.get(), qrysaidaefd0450_.get(), qrysaidac111_.get(), qryitsaida_.get(),
                       qryitlotesaida_.get(), qryorigcomb_.get(), qrysaidaxml_.get()})
    if (!q->active()) q->open();
}

// ================================================================ opening and showing

bool TControllerFrmSaida::Abrir(std::int32_t cdsaida) {
  bool ok = false;
  {
    Suspensao s(*this);
    ok = reg_->RegistroAbrir(cdsaida);
  }
  // The invoice as read and as shown follow the rows opened; the rules of the
  // actions, which ran while the rows were opened, are taken again from them
  // (the type, the titles and their settlements of this invoice, not of the
  // one shown before).
  if (ok) {
    aoMostrar();
    regrasAcoes();
  }
  return ok;
}

void TControllerFrmSaida::carregarTela(TSaida& t, bool reaproveitarItens) {
  t.itsaida.Clear();
  t.duplicata.Clear();
  t.autpagto.Clear();
  t.SaidaReferenciada.Clear();
  if (!temLinha(*qry_) && !qry_->editing()) return;
  t.Select(*qry_);
  if (qryitsaida_->active()) {
    // Read through a second cursor when no row is being typed: the grid
    // does not follow a walk it does not see.
    std::unique_ptr<db::Dataset> c = cursorItens();
    const bool semLotes = !qryitlotesaida_->active() || qryitlotesaida_->isEmpty();
    if (c && reaproveitarItens && semLotes) {
      lerItensTela(t, *c);
    } else if (c) {
      itensLidos_.clear();
      t.itsaida.Ler(*c, *qryitlotesaida_);
    } else {
      itensLidos_.clear();
      db::DatasetPositionGuard g(*qryitsaida_);
      t.itsaida.Ler(*qryitsaida_, *qryitlotesaida_);
    }
  }
  if (qryduplicata_->active()) {
    db::DatasetPositionGuard g(*qryduplicata_);
    t.duplicata.Ler(*qryduplicata_);
  }
  if (qryautpagto_->active()) {
    db::DatasetPositionGuard g(*qryautpagto_);
    t.autpagto.Ler(*qryautpagto_);
  }
  if (qrysaidareferenciada_->active()) {
    db::DatasetPositionGuard g(*qrysaidareferenciada_);
    t.SaidaReferenciada.Ler(*qrysaidareferenciada_);
  }
}

void TControllerFrmSaida::lerItensTela(TSaida& t, db::Dataset& itens) {
  if (layoutItensLidos_ != &itens.fieldDefs()) {
    itensLidos_.clear();
    mapaLeitura_.clear();
  }
  layoutItensLidos_ = &itens.fieldDefs();
  itensLidos_.resize(static_cast<std::size_t>(itens.recordCount()));
  persistence::DatasetRow row(itens);
  std::vector<int>& mapa = mapaLeitura_;
  std::size_t i = 0;
  for (itens.first(); !itens.eof(); itens.next(), ++i) {
    ItemLido& e = itensLidos_[i];
    TITSaida* r = t.itsaida.New();
    const auto& colunas = r->meta().columns();
    const std::string_view linha = itens.packedRow();
    if (!e.lido || e.linha != linha) {
      if (mapa.empty()) mapa = r->columnMap(row);
      r->fill(row, mapa);
      e.linha.assign(linha);
      if (!e.lido) e.lido = std::make_unique<TITSaida>();
      e.conferido = false;
      for (const persistence::Column* c : colunas) c->copy(*e.lido, *r);
    } else {
      for (const persistence::Column* c : colunas) c->copy(*r, *e.lido);
    }
  }
}

std::unique_ptr<db::Dataset> TControllerFrmSaida::cursorItens() {
  db::Query& it = *qryitsaida_;
  if (!it.active() || it.state() != DsState::Browse || it.filtered() || !it.sort().empty()) return nullptr;
  // A second cursor computes no calculated or lookup fields.
  for (const db::FieldDef& d : it.fieldDefs())
    if (d.kind != db::FieldKind::Data) return nullptr;
  std::unique_ptr<db::Dataset> c = it.cloneCursor();
  if (c->recordCount() != it.recordCount()) return nullptr;
  return c;
}

void TControllerFrmSaida::aoMostrar() {
  // The related documents follow whatever the header comes to (nothing for a
  // new or deleted invoice).
  if (!ftbl_consulta.empty()) AbrirConsulta(ftbl_consulta);
  if (!reg_ || qry_->state() == DsState::Insert || reg_->festado == ui::srnovo || !temLinha(*qry_)) return;
  {
    Suspensao s(*this);
    carregarTela(ftela_->dado);
    carregarTela(ftela_->tela);
  }
  for (db::Query* q : {qryitsaida_.get(), qryduplicata_.get(), qryautpagto_.get()})
    if (temLinha(*q)) q->first();
  fcodigoinsercao = num(*qry_, "nusaida");
  fcodigooriginal = fcodigoinsercao;
  fcdserieoriginal = static_cast<std::int32_t>(num(*qry_, "cdserie"));
  numeroReservado_ = 0;
  const std::string st = txt(*qry_, "nustdocumento");
  const std::string modelo = txt(*qry_, "nudocfiscalicms");
  if (tem("tbscancelamento")) surface_->setVisible("tbscancelamento", st == "02");
  if (tem("ckbBONDIFAL")) surface_->setVisible("ckbBONDIFAL", modelo == "55");
  // The service order's number for a company with service orders, when the
  // invoice has one; the MDF-e's for an NF-e of a company that issues them; the
  // coupon's for a model "2D"; the voiding protocol of a voided number.
  const bool ordserv = sim(empresa().boordserv) && num(*qry_, "nuordserv") != 0;
  const bool mdfe = modelo == "55" && sim(empresa().bomdfe);
  const bool cupom = modelo == "2D", protocolo = st == "05";
  for (auto [nome, visivel] : {std::pair{"lblnuordserv", ordserv}, std::pair{"txtNUORDSERV", ordserv},
                               std::pair{"lblnumdfe", mdfe}, std::pair{"txtnumdfe", mdfe},
                               std::pair{"lblnucupom", cupom}, std::pair{"txtNUCUPOM", cupom},
                               std::pair{"lblnuprotocoloinutilizacao", protocolo},
                               std::pair{"edtNUPROTOCOLOINUTILIZACAO", protocolo}})
    if (tem(nome)) surface_->setVisible(nome, visivel);
  // A fiscal coupon is referenced by its number only: no key columns.
  if (tela_.colunaReferenciada)
    for (const char* c : {"nuchavenfe", "bodigitarchave"})
      tela_.colunaReferenciada(c, txt(*qry_, "tpdevolucao") != "C");
  mostrarAjusteIcms(sim(txt(*qry_, "boicmsajusteitem")));
  if (tela_.colunaItem) {
    const bool porItem = sim(txt(*qry_, "boitemdesconto"));
    tela_.colunaItem("prdesconto", porItem);
    tela_.colunaItem("vldesconto", porItem);
  }
  aplicarTipo(static_cast<std::int32_t>(num(*qry_, "cdtpsaida")));
  // An apportioned invoice keeps its accounts and cost centres in its
  // apportionment, not on the screen.
  if (sim(txt(*qry_, "borateio"))) mostrarContas(false, false);
  rotuloDestinatario();
  // The title panel: the status name and the key; the series.
  std::string titulo = kExibe;
  if (num(*qry_, "nusaida") != 0) {
    titulo += " " + txt(*qry_, "nusaida");
    if (!st.empty()) {
      const std::string nome = ui::servicosRegistro().nomeStdocumento ? ui::servicosRegistro().nomeStdocumento(st) : st;
      titulo += " (" + nome + ")";
    }
    if (!txt(*qry_, "nuchavenfe").empty()) titulo += " - Chave " + app::TXRotinas::getchave(txt(*qry_, "nuchavenfe"));
  }
  if (!txt(*qry_, "nmserie").empty()) titulo += " Série " + txt(*qry_, "nmserie");
  if (tem("pnl")) {
    surface_->setText("pnl", titulo);
    // A numbered invoice's title in its status's colour (kept blue-green-red).
    const std::int32_t cor = num(*qry_, "nusaida") != 0 && !st.empty() ? listaStdocumento().nucor(st) : 0;
    const auto parte = [cor](int desloca) { return static_cast<unsigned char>((cor >> desloca) & 0xFF); };
    surface_->setColor("pnl", platform::widgets::Color{parte(0), parte(8), parte(16)});
  }
  // A voided number shows neither items nor taxes.
  const bool inutilizada = st == "05";
  for (const char* p : {"tbsproduto", "tbstributacao"})
    if (tem(p)) surface_->setVisible(p, !inutilizada);
  for (const char* p : {"tbsinformacaocomplementar", "tbsobservacao", "tbsreferenciada", "tbscartacorrecao",
                        "tbsexportacao", "tbstipocomissao", "gbxtransportadora"})
    if (tem(p)) surface_->setEnabled(p, !inutilizada);
  // Nor its representative or titles; another status keeps what its type shows.
  if (inutilizada)
    for (const char* p : {"cbxcdrepresentante", "lblcdrepresentante", "gbxduplicata"})
      if (tem(p)) surface_->setVisible(p, false);
  if (tem("cbxNUSTDOCUMENTO")) surface_->setVisible("cbxNUSTDOCUMENTO", num(*qry_, "cdnfefinalidade") == 3);
  // A service invoice shows its services' total; the others their products,
  // exit date, discounts, insurance, consumer mark and returns.
  const bool servico = modelo == "98";
  for (const char* nome : {"edtdtsaida", "lbldtsaida", "edthremissao", "lblhremissao", "edthrsaida", "lblhrsaida",
                           "edtdsnaturezaoperacao", "lbldsnaturezaoperacao", "ckbboconsumidorfinal", "ckbboitemdesconto",
                           "edtvlproduto",
                           "lblvlproduto", "edtprdesconto", "lblprdesconto", "edtvldesconto", "lblvldesconto",
                           "edtvlseguro", "lblvlseguro", "ckbBOOUTDESPESAITEM", "actdevolucaomenu"})
    if (tem(nome)) surface_->setVisible(nome, !servico);
  for (const char* nome : {"edtvlservico", "lblvlservico"})
    if (tem(nome)) surface_->setVisible(nome, servico);
  estadoBaixa();
}

void TControllerFrmSaida::AbrirConsulta(const std::string& tabela) {
  ftbl_consulta = core::lowerAscii(tabela);
  db::Query& c = *qryconsulta_;
  c.close();
  if (surface_)
    for (const char* v : {"entrada", "saida"}) {
      const std::string grade = std::string("tbvconsulta") + v;
      if (tem(grade)) surface_->setVisible(grade, ftbl_consulta == v);
    }
  if (!qry_->active() || !temLinha(*qry_) || qry_->state() == DsState::Insert || num(*qry_, "cdsaida") == 0) return;
  if (ftbl_consulta == "entrada") {
    c.setSql(
        "SELECT ENTRADA.NUENTRADA, ENTRADA.DTEMISSAO, ENTRADA.DTSAIDA, TPENTRADA.NMTPENTRADA, ENTRADA.NUSERIE, "
        "ENTRADA.CDENTRADA, ITENTRADA.CDDIGITADO, PRODUTO.CDPRODUTO, PRODUTO.NMPRODUTO, ITENTRADA.QTITEM, "
        "ITENTRADA.VLUNITARIO, ITENTRADA.VLTOTAL FROM ITENTRADA "
        "JOIN ENTRADA ON ENTRADA.CDEMPRESA=ITENTRADA.CDEMPRESA AND ENTRADA.CDENTRADA=ITENTRADA.CDENTRADA "
        "LEFT JOIN TPENTRADA ON TPENTRADA.CDEMPRESA=ENTRADA.CDEMPRESA AND TPENTRADA.CDTPENTRADA=ENTRADA.CDTPENTRADA "
        "LEFT JOIN PRODUTO ON PRODUTO.CDEMPRESA=ITENTRADA.CDEMPRESA AND PRODUTO.CDPRODUTO=ITENTRADA.CDPRODUTO "
        "WHERE ITENTRADA.CDEMPRESA=:CDEMPRESA AND ITENTRADA.CDSAIDA=:CDSAIDA ORDER BY ENTRADA.CDENTRADA, "
        "ITENTRADA.CDITENTRADA");
  } else if (ftbl_consulta == "saida") {
    c.setSql(
        "SELECT SAIDA.NUSAIDA, SAIDA.DTEMISSAO, SAIDA.DTSAIDA, TPSAIDA.NMTPSAIDA, SERIE.NUSERIE, SAIDA.CDSAIDA, "
        "ITSAIDA.CDDIGITADO, PRODUTO.CDPRODUTO, PRODUTO.NMPRODUTO, ITSAIDA.QTITEM, ITSAIDA.VLUNITARIO, "
        "ITSAIDA.VLTOTAL FROM ITSAIDA "
        "JOIN SAIDA ON SAIDA.CDEMPRESA=ITSAIDA.CDEMPRESA AND SAIDA.CDSAIDA=ITSAIDA.CDSAIDA "
        "LEFT JOIN TPSAIDA ON TPSAIDA.CDEMPRESA=SAIDA.CDEMPRESA AND TPSAIDA.CDTPSAIDA=SAIDA.CDTPSAIDA "
        "LEFT JOIN SERIE ON SERIE.CDEMPRESA=SAIDA.CDEMPRESA AND SERIE.CDSERIE=SAIDA.CDSERIE "
        "LEFT JOIN PRODUTO ON PRODUTO.CDEMPRESA=ITSAIDA.CDEMPRESA AND PRODUTO.CDPRODUTO=ITSAIDA.CDPRODUTO "
        "WHERE ITSAIDA.CDEMPRESA=:CDEMPRESA AND ITSAIDA.CDSAIDADEVOLUCAO=:CDSAIDA ORDER BY SAIDA.CDSAIDA, "
        "ITSAIDA.CDITSAIDA");
  } else {
    return;
  }
  c.clearParams();
  c.setParam("CDEMPRESA", session().cdempresa());
  c.setParam("CDSAIDA", num(*qry_, "cdsaida"));
  c.open();
}

// The rules the form applies to its own actions, after the record-form
// controller's state rules (so that a closed fiscal period keeps Editar and
// Excluir off whatever the controller decided).
void TControllerFrmSaida::regrasAcoes() {
  if (!surface_ || !reg_) return;
  auto desligar = [this](const char* a) {
    if (tem(a)) surface_->setEnabled(a, false);
  };
  estadoBaixa();
  // Service orders are imported only by a company that has them.
  if (tem("actordservimportar")) {
    surface_->setVisible("actordservimportar", sim(empresa().boordserv));
    surface_->setEnabled("actordservimportar", sim(empresa().boordserv));
  }
  if (qry_->editing()) {
    for (const char* m : {"actnfemenu", "actnfsemenu"})
      if (tem(m)) surface_->setEnabled(m, false);
    nfe_->regrasAcoes();
    return;
  }
  if (!temLinha(*qry_)) {
    // With no invoice on the screen the NF-e menu still offers what needs
    // none: its settings, the service's status, the voiding of numbers.
    if (tem("actnfemenu")) {
      surface_->setVisible("actnfemenu", true);
      surface_->setEnabled("actnfemenu", true);
    }
    nfe_->regrasAcoes();
    return;
  }
  const std::string st = txt(*qry_, "nustdocumento");
  const std::string modelo = txt(*qry_, "nudocfiscalicms");
  if (modelo == "2D") desligar("actexcluir");
  if (st == "02" || st == "03" || st == "04") desligar("actcopiar");
  if (st == "05" || st == "99" || st == "02") {
    desligar("acteditar");
    if (st == "05") desligar("actexcluir");
  }
  if (pendenteNaSefaz(modelo, st)) desligar("actexcluir");
  const bool browse = !qry_->editing();
  // The menus of the electronic document follow the invoice's model.
  const bool nfe = modelo == "55" || modelo == "62" || modelo == "65";
  for (const auto& [menu, liga] : {std::pair{"actnfemenu", nfe}, std::pair{"actnfsemenu", modelo == "98"}})
    if (tem(menu)) {
      surface_->setVisible(menu, liga);
      surface_->setEnabled(menu, browse && liga);
    }
  const bool baixa = TControllerSaida::AchouBaixa(ftela_->tela.duplicata);
  if (tem("actgerarduplicata"))
    surface_->setEnabled("actgerarduplicata", browse && sim(ftela_->tela.tpsaida.boduplicata) && !baixa);
  // Payables are made again only while none of them is settled.
  bool pagoAlgum = false;
  for (const auto& a : ftela_->tela.autpagto)
    if (!a->vlbaixa.isZero()) pagoAlgum = true;
  if (tem("actgerarautpagto"))
    surface_->setEnabled("actgerarautpagto", browse && sim(ftela_->tela.tpsaida.boautpagto) && !pagoAlgum);
  // The returns: of the invoice always, of a purchase only for an outgoing
  // invoice; an NF-e without its key is returned by neither.
  const bool compra = txt(*qry_, "tpentsai") == "S";
  const bool semChave = compra && modelo == "55" && txt(*qry_, "nuchavenfe").empty();
  if (tem("actGerarDevolucaoSaida")) surface_->setEnabled("actGerarDevolucaoSaida", !semChave);
  if (tem("actGerarDevolucaoEntrada")) surface_->setEnabled("actGerarDevolucaoEntrada", compra && !semChave);
  estadoVinculos();
  nfe_->regrasAcoes();
}

void TControllerFrmSaida::mostrarAjusteIcms(bool porItem) {
  if (!surface_) return;
  for (const char* c : {"edtVLICMSAJUSTE", "edtALICMSAJUSTE", "edtVLBASEICMSAJUSTE", "cbxCDSPEDC197AJUSTE"})
    if (tem(c)) surface_->setEnabled(c, !porItem);
  if (tela_.colunaItem)
    for (const char* c : {"cdspedc197ajuste", "alicmsajuste", "vlicmsajuste", "vlbaseicmsajuste", "boicmscreditoajuste"})
      tela_.colunaItem(c, porItem);
}

void TControllerFrmSaida::estadoVinculos() {
  if (!surface_ || qry_->editing() || !temLinha(*qry_)) return;
  const db::Query& it = *qryitsaida_;
  const bool item = temLinha(it);
  const TTpSaida& tp = ftela_->tela.tpsaida;
  const bool tipo = ftela_->tela.cdtpsaida != 0;
  const bool comPedido = item && !core::trimBlanks(txt(it, "nupedido")).empty();
  const bool pedidos = tipo && sim(tp.bopedido);
  const bool pedido = item && !comPedido && pedidos;
  const bool entrada = item && core::trimBlanks(txt(it, "nuentrada")).empty() && tipo && sim(tp.boentrada);
  for (const auto& [acao, liga] :
       {std::pair{"actvincularpedido", pedido}, std::pair{"actdesvincularpedido", comPedido && pedidos},
        std::pair{"actvincularentrada", entrada}, std::pair{"actdesvincularentrada", !entrada},
        std::pair{"actvincularordproducao", sim(empresa().boordproducao)}})
    if (tem(acao)) surface_->setEnabled(acao, liga);
}

void TControllerFrmSaida::aplicarTipo(std::int32_t cdtpsaida) {
  if (cdtpsaida == 0) return;
  TSaida& t = ftela_->tela;
  t.cdtpsaida = cdtpsaida;
  if (t.tpsaida.cdtpsaida != cdtpsaida || t.tpsaida.cdempresa == 0)
    t.tpsaida.Select(session().cdempresa(), cdtpsaida);
  if (t.serie.cdserie != t.tpsaida.cdserie || t.serie.cdempresa == 0) t.serie.Select(session().cdempresa(), t.tpsaida.cdserie);
  const TTpSaida& tp = t.tpsaida;
  auto mostrar = [this](const char* nome, bool v) {
    if (tem(nome)) surface_->setVisible(nome, v);
  };
  auto coluna = [this](const char* campo, bool v) {
    if (tela_.colunaItem) tela_.colunaItem(campo, v);
  };
  mostrar("tbsexportacao", sim(tp.boexportacao));
  mostrar("tbstipocomissao", sim(tp.botpcomissao));
  mostrar("gbxtransportadora", sim(tp.bofrete));
  mostrar("cbxcdrepresentante", sim(tp.bocomissao));
  mostrar("lblcdrepresentante", sim(tp.bocomissao));
  mostrar("grdorigcomb", sim(tp.boorigcomb));
  mostrar("tbsObra", sim(tp.boobra));
  // The ICMS adjustment of the fiscal books goes with the type's ICMS.
  mostrar("gbxicmsajuste", sim(tp.boicms));
  mostrar("pnlimportacao", sim(tp.boimportacao));
  // The rental of each item and its equipment, where both the type and the company bill rentals.
  for (const char* c : {"cdlocacao", "cdequipamento", "nmequipamento"})
    coluna(c, sim(tp.bolocacao) && sim(empresa().bolocacao));
  // The other taxes and the retentions, and the forwarding carrier.
  const auto regimeNormal = [&tp](const std::string& flag) {
    return TModelTpSaida::ExibirRegimeNormalCampo(flag, "S", tp);
  };
  mostrar("pnliss", sim(tp.boiss));
  mostrar("pnlpis", regimeNormal(tp.bopis));
  mostrar("pnlcofins", regimeNormal(tp.bocofins));
  mostrar("pnlirrf", sim(tp.boirrf));
  mostrar("pnlinss", sim(tp.boinss));
  mostrar("pnlcontribsocial", sim(tp.bocontribsocial));
  mostrar("pnlibscbs", sim(tp.boibscbs));
  mostrar("pnllucro", sim(tp.bolucro));
  mostrar("pnlredespacho", sim(tp.boredespacho));
  for (const char* c : {"vibsuf", "pibsuf", "vibsmun", "pibsmun", "nucstibscbs", "nucclasstrib", "vbcibscbs", "predaliq",
                        "vcbs", "pcbs"})
    coluna(c, sim(tp.boibscbs));
  for (const char* c : {"cdunidadetributavel", "cdunidadecomercial", "qtcomercial", "vlcomercial"})
    coluna(c, sim(tp.boitemunidade));
  mostrar("actredefinir", sim(tp.boduplicata));
  coluna("nulote", sim(tp.bolote));
  coluna("nmitsaida", sim(tp.bonmproduto));
  coluna("cdorigem", sim(tp.boexibircdorigem));
  coluna("psliquido", sim(tp.boexibirpeso));
  coluna("psbruto", sim(tp.boexibirpeso));
  coluna("cdorcamento", sim(tp.boorcamento));
  coluna("qtentrada", sim(tp.bodevolucao));
  coluna("nupedido", sim(tp.bopedido));
  coluna("nuentrada", sim(tp.boentrada));
  coluna("nuordserv", sim(tp.boordserv));
  coluna("cdordproducao", sim(tp.boordproducao));
  coluna("cdordcompra", sim(tp.boordcompra));
  coluna("dsinfadicional", sim(tp.boinfadicional));
  for (const char* c : {"prmrgvladicionadoicmssubtrib", "vlbaseicmssubtrib", "alicmssubtrib", "vlicmssubtrib"})
    coluna(c, sim(tp.boicmssubst));
  coluna("alicmsred", sim(tp.boicmsred));
  coluna("alicms", sim(tp.boicms) || sim(tp.boicmssubst));
  coluna("vlicms", sim(tp.boicms));
  for (const char* c : {"vlbaseiss", "aliss", "vliss"}) coluna(c, sim(tp.boiss));
  for (const char* c : {"alirrf", "vlirrf", "vlbaseirrf"}) coluna(c, sim(tp.boirrf));
  coluna("nustipi", sim(tp.boexibirstipi));
  coluna("nustpis", sim(tp.boexibirstpis));
  coluna("alpis", sim(tp.boexibiralpis));
  coluna("nustcofins", sim(tp.boexibirstcofins));
  coluna("alcofins", sim(tp.boexibiralcofins));
  // IPI, the ICMS base and its adjustment mark in the grid only under the company's normal regime.
  for (const char* c : {"alipi", "vlipi"}) coluna(c, regimeNormal(tp.boipi));
  coluna("vlbaseicms", regimeNormal(tp.boexibirvlbaseicms));
  coluna("bobaseicmsajuste", regimeNormal(tp.boexibirbaseicmsajuste));
  // The totals of the taxes the type computes.
  auto resumo = [&mostrar](const char* campo, bool v) {
    mostrar((std::string("edt") + campo).c_str(), v);
    mostrar((std::string("lbl") + campo).c_str(), v);
  };
  resumo("vlbaseicms", regimeNormal(tp.boicms));
  resumo("vlicms", sim(tp.boicms));
  resumo("vlbaseicmssubtrib", sim(tp.boicmssubst));
  resumo("vlicmssubtrib", sim(tp.boicmssubst));
  resumo("vlipi", regimeNormal(tp.boipi));
  resumo("vlpis", regimeNormal(tp.bopis));
  resumo("vlcofins", regimeNormal(tp.bocofins));
  resumo("vliss", sim(tp.boiss));
  // Unit prices with the type's decimal places (a type without them: cents).
  if (tela_.formatoItem) {
    const std::string zeros(static_cast<std::size_t>(std::clamp(tp.nucasadecimalvlunitario, 0, 10)), '0');
    tela_.formatoItem("vlunitario", zeros.empty() ? std::string() : "R$ ,0." + zeros + ";-R$ ,0." + zeros);
  }
  const std::string modelo = t.serie.nudocfiscalicms;
  // The product's classification and the ICMS situation for the models that carry them.
  for (const char* c : {"nuclfiscal", "nucest", "nusticms"}) coluna(c, t.serie.ExibirNUCLFISCAL());
  for (const char* p : {"tbsreferenciada", "tbsinformacaocomplementar"}) mostrar(p, modelo == "55");
  mostrar("tbscartacorrecao", modelo == "55");
  // The box of titles follows the type.
  const bool receber = sim(tp.boduplicata), pagar = sim(tp.boautpagto);
  mostrar("gbxduplicata", receber || pagar);
  mostrar("grdduplicata", receber);
  mostrar("grdautpagto", !receber && pagar);
  const std::string titulos = receber ? "Contas a Receber" : pagar ? "Contas a Pagar" : "";
  if (tem("gbxduplicata")) surface_->setText("gbxduplicata", titulos);
  // The settlements are of the titles the box holds; each title kind is generated by its own flag.
  if (!titulos.empty()) {
    if (tem("actbaixa")) surface_->setText("actbaixa", titulos);
    if (tem("actbaixatodas")) surface_->setText("actbaixatodas", "Todas as " + titulos);
  }
  mostrar("actgerarduplicata", receber);
  mostrar("actgerarautpagto", pagar);
  // A payable's own supplier only where the type lets it differ from the invoice's.
  if (tela_.colunaTitulo) tela_.colunaTitulo("cdfornecedor", sim(tp.boautpagtofornecedor));
  // The cost centre and the account where both the type and the company keep them.
  mostrarContas(sim(tp.bocntcusto) && sim(empresa().bocntcusto), sim(tp.boplconta) && sim(empresa().boplconta));
  if (qry_->editing() && !suspenso()) {
    // The type's national taxation code (its rule names it).
    const std::string tribnac = core::trimBlanks(tp.cdnfsetribnac);
    if (!tribnac.empty() && tribnac.size() <= 9 && tribnac.find_first_not_of("0123456789") == std::string::npos &&
        core::parseInt64(tribnac) != num(*qry_, "cdnfsetribnac"))
      qry_->field("cdnfsetribnac").setInt64(core::parseInt64(tribnac));
    if (tp.borepresentanteusuario == "S") {
      const std::int64_t r = TGetSQL::getInt(
          "select first 1 cdrepresentante from representante where cdempresa=:e and cdusuario=:u",
          {{"e", session().cdempresa()}, {"u", session().cdusuario()}});
      if (r != 0) qry_->field("cdrepresentante").setInt64(r);
    }
  }
}

void TControllerFrmSaida::mostrarContas(bool cntcusto, bool plconta) {
  for (const auto& [campo, visivel] : {std::pair{"nucntcusto", cntcusto}, std::pair{"nuplconta", plconta}}) {
    for (const std::string& nome : {std::string("edt") + campo, std::string("lbl") + campo})
      if (tem(nome)) surface_->setVisible(nome, visivel);
    if (tela_.colunaItem) tela_.colunaItem(campo, visivel);
    if (tela_.colunaTitulo) tela_.colunaTitulo(campo, visivel);
  }
  if (tela_.colunaItem) tela_.colunaItem("borateio", plconta);
}

void TControllerFrmSaida::rotuloDestinatario() {
  const bool fornecedor = txt(*qry_, "tpforncliente") == "F";
  if (tem("lbldestinatario"))
    surface_->setText("lbldestinatario", fornecedor ? "&Fornecedor" : "&Cliente");
  if (tem("edtcdcliente")) surface_->setVisible("edtcdcliente", !fornecedor);
  if (tem("edtcdfornecedor")) surface_->setVisible("edtcdfornecedor", fornecedor);
}

// ================================================================ new invoices

void TControllerFrmSaida::verificarNFEStatus() {
  // The invoices left unsent, asked as the fiscal book asks; on Yes they are
  // shown in the document-selection list under the question's own count.
  TControllerSaidaServicos::VerificarNFEStatus(
      core::Date(), core::Date(),
      [](const std::string& nustdocumento, core::Date inicio, core::Date fim, const std::string& caption) {
        ui::TfrmSelecionarEntrada::GetListaSaida(caption, TModelSaida::SqlSaidaporStatus(nustdocumento, fim, inicio));
      });
}

void TControllerFrmSaida::actNovoExecute() {
  if (tem("pnl")) surface_->setText("pnl", kExibe);
  verificarNFEStatus();
  ftela_->dado.itsaida.Clear();
  ftela_->dado.duplicata.Clear();
  ftela_->dado.autpagto.Clear();
  ftela_->dado.SaidaReferenciada.Clear();
  ftela_->dado.Clear();
  reg_->Novo();
  if (!ftbl_consulta.empty()) AbrirConsulta(ftbl_consulta);
  // The details of the invoice shown before give way to the new invoice's
  // (none), so that no rule of the new invoice walks the old rows.
  for (db::Query* q : {qryitsaida_.get(), qryitlotesaida_.get(), qryorigcomb_.get(), qryduplicata_.get(),
                       qryautpagto_.get(), qrysaidatpcomissao_.get(), qrysaidareferenciada_.get(),
                       qrysaidaefd0450_.get(), qrysaidac111_.get(), qrycartacorrecao_.get(), qrysaidaxml_.get()})
    if (q->active() && !q->isEmpty() && !q->editing()) {
      q->close();
      q->open();
    }
}

void TControllerFrmSaida::novoRegistro(db::Dataset& ds) {
  Suspensao s(*this);
  for (const char* m : {"actnfemenu", "actnfsemenu"})
    if (tem(m)) surface_->setVisible(m, false);
  fcodigoinsercao = 0;
  fcodigooriginal = 0;
  fcdserieoriginal = 0;
  numeroReservado_ = 0;
  const std::int64_t cd = persistence::TGerar::GerarCodigo("saida");
  ds.field("cdsaida").setInt64(cd);
  reg_->codigoinsercao = cd;
  ds.field("cdempresa").setInt64(session().cdempresa());
  ds.field("cdnfefinalidade").setInteger(1);
  if (tem("edtcodigo")) surface_->setText("edtcodigo", "");
  const core::DateTime agora = session().serverTimestamp();
  ds.field("dtemissao").setDate(core::Date(agora));
  ds.field("hremissao").setValue(core::Time(agora));
  ds.field("dtsaida").setDate(core::Date(agora));
  ds.field("hrsaida").setValue(core::Time(agora));
  ds.field("cdindpres").setString("0");
  ds.field("boconsumidorfinal").setString("N");
  ds.field("cdtpfrete").setString("9");
  ui::TRegistro::set_insert(ds);
  if (tela_.mostrarPagina) tela_.mostrarPagina("Produto");
  if (tem("lbldestinatario")) surface_->setText("lbldestinatario", "Cliente");
  if (tem("cbxcdtpsaida")) surface_->setFocus("cbxcdtpsaida");
  ftela_->tela.itsaida.Clear();
  ftela_->tela.duplicata.Clear();
  ftela_->tela.autpagto.Clear();
}

// ================================================================ edit, cancel

void TControllerFrmSaida::actEditarExecute() {
  if (!reg_->Editar()) return;
  // Editing opens the invoice again; the invoice as read is taken once its
  // items are there, so that the save moves the counters by the difference.
  {
    Suspensao s(*this);
    carregarTela(ftela_->dado);
  }
  const bool porItem = sim(txt(*qry_, "boitemdesconto"));
  for (const char* c : {"edtprdesconto", "edtvldesconto"})
    if (tem(c)) surface_->setEnabled(c, !porItem);
  if (tem("edtvloutdespesa")) surface_->setEnabled("edtvloutdespesa", !sim(txt(*qry_, "booutdespesaitem")));
  if (tem("edtvlfrete")) surface_->setEnabled("edtvlfrete", !sim(txt(*qry_, "bofreteitem")));
  const std::string modelo = txt(*qry_, "nudocfiscalicms");
  if (modelo == "65" && tem("cbxcdtpsaida")) surface_->setEnabled("cbxcdtpsaida", false);
  const std::string st = txt(*qry_, "nustdocumento");
  if (TModelDocFiscalICMS::NotaEnvio(modelo) && (st == "00" || st == "99")) {
    // An authorised document keeps its identity: only the item columns of
    // tag 1 stay editable.
    identidadeTravada_ = true;
    for (const char* c : {"cbxcdtpsaida", "edtdtemissao", "edtdtsaida", "edthrsaida", "edtcdcfop", "edtcdcliente",
                          "edtcdfornecedor", "tbsinformacoesadicionais", "tbsObra", "tbscancelamento",
                          "tbsinformacaocomplementar", "tbsobservacao", "tbsreferenciada", "tbscartacorrecao",
                          "tbsexportacao", "tbstipocomissao", "gbxtransportadora", "pnl1", "actiteminserir",
                          "actitemexcluir"})
      if (tem(c)) surface_->setEnabled(c, false);
    if (tem("tbstributacao")) surface_->setVisible("tbstributacao", false);
    for (const char* c : {"cdtpsaida", "dtemissao", "dtsaida", "hrsaida", "cdcfop", "cdcliente", "cdfornecedor"})
      qry_->setReadOnly(c, true);
    if (tela_.travarItens) tela_.travarItens(true);
  }
}

void TControllerFrmSaida::destravarIdentidade() {
  if (!identidadeTravada_) return;
  identidadeTravada_ = false;
  for (const char* c : {"cbxcdtpsaida", "edtdtemissao", "edtdtsaida", "edthrsaida", "edtcdcfop", "edtcdcliente",
                        "edtcdfornecedor", "tbsinformacoesadicionais", "tbsObra", "tbscancelamento",
                        "tbsinformacaocomplementar", "tbsobservacao", "tbsreferenciada", "tbscartacorrecao",
                        "tbsexportacao", "tbstipocomissao", "gbxtransportadora", "pnl1", "actiteminserir",
                        "actitemexcluir"})
    if (tem(c)) surface_->setEnabled(c, true);
  if (tem("tbstributacao")) surface_->setVisible("tbstributacao", true);
  if (qry_->active())
    for (const char* c : {"cdtpsaida", "dtemissao", "dtsaida", "hrsaida", "cdcfop", "cdcliente", "cdfornecedor"})
      qry_->setReadOnly(c, false);
  if (tela_.travarItens) tela_.travarItens(false);
}

void TControllerFrmSaida::devolverNumero() {
  // A number taken for this invoice that nobody took after it goes back to
  // its series.
  if (numeroReservado_ <= 0 || serieReservada_ == 0) return;
  TModelSerie::Voltar_Numero_Serie(serieReservada_, numeroReservado_ - 1);
  numeroReservado_ = 0;
  serieReservada_ = 0;
}

void TControllerFrmSaida::actCancelarExecute() {
  if (reg_->festado == ui::srnovo && !pessoa().confirm("Tem certeza que deseja cancelar a nota?")) throw core::Abort();
  const bool nova = reg_->festado == ui::srnovo;
  for (db::Query* q : {qryitlotesaida_.get(), qryitsaida_.get(), qryduplicata_.get(), qryautpagto_.get()}) {
    if (q->editing()) q->cancel();
  }
  {
    Suspensao s(*this);
    reg_->Cancelar(false);
  }
  if (nova) devolverNumero();
  destravarIdentidade();
  aoMostrar();
  regrasAcoes();
}

// ================================================================ delete

bool TControllerFrmSaida::recusarSeNoLivro() {
  if (!temLinha(*qry_) || qry_->field("cdsaida").isNull()) return false;
  // The date as stored: a new invoice posted while its items are typed is not stored yet.
  const core::Value guardada = TGetSQL::scalar("select dtemissao from saida where cdempresa=:e and cdsaida=:c",
                                               {{"e", session().cdempresa()}, {"c", num(*qry_, "cdsaida")}});
  if (core::isNull(guardada)) return false;
  if (const auto* data = std::get_if<core::Date>(&guardada)) fiscal::TControllerLp1a::RecusarSeLivroGerado(*data);
  return true;
}

// Whether the invoice's stored authorised document was issued in the
// production environment (tpAmb 1).
bool TControllerFrmSaida::notaEnviadaProducao() {
  if (txt(*qry_, "nuchavenfe").empty()) return false;
  const std::string xml = einvoice::TModelSaidaXML::dsxml(num(*qry_, "cdsaida"), 1);
  const std::size_t p = xml.find("<tpAmb>");
  return p != std::string::npos && xml.compare(p + 7, 1, "1") == 0;
}

void TControllerFrmSaida::actExcluirExecute() {
  const std::string aberto = temLinha(*qry_) ? txt(*qry_, "nusaida") : std::string();
  std::string digitado = tem("edtcodigo") ? core::trimBlanks(surface_->text("edtcodigo")) : aberto;
  if (!digitado.empty() && digitado != aberto) {
    if (!pessoa().confirm("No momento está aberto o registro " + aberto + "\rvocê gostaria de abrir registro " + digitado +
                          " para exclusão?")) {
      surface_->setText("edtcodigo", aberto);
      throw core::Abort();
    }
    std::int64_t nu = 0;
    try {
      nu = core::parseInt64(digitado);
    } catch (const std::exception&) {
      surface_->setText("edtcodigo", aberto);
      throw core::Abort();
    }
    const std::int64_t cd = ui::TfrmSelecionarEntrada::GetCdSaida(nu);
    if (cd == -1) {
      surface_->setText("edtcodigo", aberto);
      throw core::Abort();
    }
    if (cd == 0 || !Abrir(static_cast<std::int32_t>(cd))) {
      if (!pessoa().confirm("Código " + digitado + " inexistente na tabela " + std::string(kExibe) + ".\rDeseja inserí-lo?")) {
        surface_->setText("edtcodigo", aberto);
        throw core::Abort();
      }
      actNovoExecute();
      return;
    }
  }
  if (!temLinha(*qry_)) return;
  const std::int32_t cdsaida = static_cast<std::int32_t>(num(*qry_, "cdsaida"));
  const std::string nu = txt(*qry_, "nusaida");
  auto reabrir = [&] {
    if (!Abrir(cdsaida)) throw ValidationError("Código " + nu + " inexistente na tabela " + std::string(kExibe));
  };
  reabrir();
  // As stored now: another workstation may have sent it since it was shown.
  auto pendente = [&] {
    const std::string st = txt(*qry_, "nustdocumento"), modelo = txt(*qry_, "nudocfiscalicms");
    if (pendenteNaSefaz(modelo, st)) throw ValidationError(TControllerSaida::recusaNoServico(nu, modelo, st));
  };
  pendente();
  recusarSeNoLivro();
  TControllerSaida::verificarPosssibilidadeExclusaoDeAcordoComStatusDuplicata(ftela_->tela.duplicata);
  TControllerSaida::verificarExistenciaBaixaMovbancario(ftela_->tela.duplicata);
  if (notaEnviadaProducao())
    throw ValidationError("A nota " + nu + " já foi enviada para a Sefaz.\rNáo é possível ser excluída.");
  reabrir();
  pendente();
  const std::string modelo = txt(*qry_, "nudocfiscalicms");
  const std::string st = txt(*qry_, "nustdocumento");
  // Authorised, cancelled or denied, in either environment: the service holds the
  // document under its number.
  if (TControllerSaida::situacaoNoServico(modelo, st))
    throw ValidationError(TControllerSaida::recusaNoServico(nu, modelo, st));
  ftela_->verificarLocacaoPosterior();
  // The number goes back to the series only while no service can hold a
  // document of it: not for an electronic invoice sent, authorised, denied or cancelled.
  const bool eletronica = modelo == "55" || modelo == "65" || modelo == "62" || modelo == "98";
  const bool devolve = !eletronica || st.empty() || st == "98";
  serieExclusao_ = devolve ? static_cast<std::int32_t>(num(*qry_, "cdserie")) : 0;
  numeroExclusao_ = devolve ? num(*qry_, "nusaida") - 1 : -1;
  // The delete's own step (passoExclusao): the series' number given back and
  // the invoice's side effects taken back, in the transaction that deletes
  // its rows; the rows of the details go with the header.
  const std::vector<db::Query*> detalhes{qryitlotesaida_.get(), qryorigcomb_.get(), qrysaidac111_.get(),
                                         qryitsaida_.get(), qryduplicata_.get(), qryautpagto_.get(),
                                         qrysaidatpcomissao_.get(), qrysaidareferenciada_.get(),
                                         qrysaidaefd0450_.get()};
  bool ok = false;
  std::exception_ptr falha;
  {
    struct Religar {
      db::Query& q;
      std::function<void(db::Dataset&)> f;
      ~Religar() { q.afterScroll = f; }
    } religar{*qry_, qry_->afterScroll};
    qry_->afterScroll = {};
    try {
      Suspensao s(*this);
      reg_->set_readonly_dados(false);
      for (db::Query* q : detalhes) {
        q->setFiltered(false);
        while (temLinha(*q)) q->deleteRecord();
      }
      ok = reg_->Excluir();
    } catch (...) {
      falha = std::current_exception();
    }
  }
  if (falha || !ok) {
    // A failed delete changes nothing: the invoice comes back as stored.
    for (db::Query* q : detalhes) q->cancelUpdates();
    Abrir(cdsaida);
    if (falha) std::rethrow_exception(falha);
  }
}

void TControllerFrmSaida::passoExclusao(db::Transaction& tr) {
  // No workstation sends the invoice while it is deleted: its sending mark is
  // taken (and dropped) in the delete's transaction, and its state read there.
  {
    const db::Params k{{"e", session().cdempresa()}, {"c", std::int64_t{ftela_->dado.cdsaida}}};
    TControllerSaida::tomarEnvio(tr, ftela_->dado.cdsaida);
    db::Statement st(tr, "select nudocfiscalicms, nustdocumento from saida where cdempresa = :e and cdsaida = :c");
    st.setAll(k);
    st.execute();
    if (st.fetch()) {
      const std::string situacao = st.isNull(1) ? std::string() : core::trimBlanks(st.asString(1));
      const std::string modelo = st.isNull(0) ? std::string() : core::trimBlanks(st.asString(0));
      if (TControllerSaida::situacaoNoServico(modelo, situacao))
        throw ValidationError(
            TControllerSaida::recusaNoServico(std::to_string(ftela_->dado.nusaida), modelo, situacao));
    }
  }
  // The number goes back with the deletion, in its transaction.
  TModelSerie::Voltar_Numero_Serie(tr, serieExclusao_, numeroExclusao_);
  ftela_->excluir(tr);
  // The rows that hang on the invoice go with it, whatever the grids hold.
  TControllerSaida::excluirDetalhes(tr, ftela_->dado.cdsaida);
}

// ================================================================ saving

void TControllerFrmSaida::actSalvarExecute() {
  for (db::Query* q : {qryitlotesaida_.get(), qryitsaida_.get(), qryautpagto_.get(), qryduplicata_.get(),
                       qrysaidaefd0450_.get(), qrysaidac111_.get(), qrysaidareferenciada_.get()})
    if (q->editing()) q->post();
  // A book generated while the invoice was open holds it as stored; a stored
  // invoice moved into a booked month is refused alike.
  if (qry_->state() == DsState::Edit && recusarSeNoLivro() && !qry_->field("dtemissao").isNull())
    fiscal::TControllerLp1a::RecusarSeLivroGerado(qry_->field("dtemissao").asDate());
  // A number typed into the box of a new invoice and saved without leaving it.
  edtcodigoExit();
  consistirAntesDeNumerar();
  GerarNumeroNotaFiscal();
  TSaida& t = ftela_->tela;
  if (txt(*qry_, "nudocfiscalicms") == "02") {
    const core::Value ultima = TGetSQL::scalar(
        "select first 1 dtemissao from saida where cdempresa=:e and cdserie=:s and nusaida<>:n order by nusaida desc",
        {{"e", session().cdempresa()}, {"s", num(*qry_, "cdserie")}, {"n", num(*qry_, "nusaida")}});
    if (!core::isNull(ultima) && qry_->field("dtemissao").asDate() < core::Date(std::get<core::Date>(ultima)) &&
        !pessoa().confirm("Data de emissão não pode ser anterior a data de emissão do último documento de série.\r"
                          "Deseja continuar assim mesmo?")) {
      if (tela_.focar) tela_.focar(*qry_, "dtemissao");
      throw core::Abort();
    }
  }
  Calcular();
  carregarTela(t);
  ftela_->consistirqtditentrada();
  // DIFAL: cleared when the box asks so, computed for an interstate sale to
  // a final consumer; any other invoice neither owes it nor is refused for it.
  {
    Suspensao s(*this);
    if (sim(txt(*qry_, "bondifal"))) {
      t.itsaida.LimparDifal();
    } else if (t.aNotaEDifal()) {
      t.itsaida.ProcessarDifal(t.cdtpregimeicms, t.cdufdestinatario(), t.dtemissao);
    }
    t.itsaida.atualizarDifal(*qryitsaida_);
    editar(*qry_);
    qry_->field("vfcpufdest").setCurrency(t.itsaida.soma(&TITSaida::vfcpufdest));
    qry_->field("vicmsufdest").setCurrency(t.itsaida.soma(&TITSaida::vicmsufdest));
    qry_->field("vicmsufremet").setCurrency(t.itsaida.soma(&TITSaida::vicmsufremet));
  }
  // The header CFOP is one of the items'.
  if (!t.itsaida.empty()) {
    bool presente = false;
    for (const auto& it : t.itsaida)
      if (it->cdcfop == t.cdcfop) presente = true;
    if (!presente) {
      Suspensao s(*this);
      t.cdcfop = t.itsaida.items.front()->cdcfop;
      qry_->field("cdcfop").setInteger(t.cdcfop);
    }
  }
  // The customer's credit limit.
  if (t.tpsaida.tpforncliente == "C" && t.cdcliente != 0) {
    const Currency limite = masterdata::TModelCliente::VlLimiteCredito(t.cdcliente);
    if (!limite.isZero()) {
      const Currency usado = masterdata::TModelCliente::VlCreditoUtilizadoSemANota(t.cdcliente, t.cdsaida);
      const Currency liquido = qry_->field("vlliquido").asCurrency();
      if (limite < usado + liquido)
        throw ValidationError("Valor excede o límite de crédito do cliente disponível.\rLímite de crédito do cliente R$ " +
                              moeda(limite) + ".\rLímite usado R$ " + moeda(usado) + " + valor da nota " +
                              moeda(liquido) + " = " + moeda(usado + liquido) + ".");
    }
  }
  // The lots of medicines sum to their items.
  {
    db::DatasetPositionGuard g(*qryitsaida_);
    for (qryitsaida_->first(); !qryitsaida_->eof(); qryitsaida_->next()) {
      if (!sim(txt(*qryitsaida_, "bomedicamento"))) continue;
      const std::int64_t cd = num(*qryitsaida_, "cditsaida");
      double lotes = 0;
      std::unique_ptr<db::Dataset> c = qryitlotesaida_->cloneCursor();
      c->setFiltered(false);
      for (c->first(); !c->eof(); c->next())
        if (c->field("cditsaida").asInt64() == cd) lotes += c->field("qtitem").asDouble();
      const double qt = qryitsaida_->field("qtitem").asDouble();
      if (std::abs(lotes - qt) > 1e-9) {
        pessoa().inform("O produto " + txt(*qryitsaida_, "cddigitado") + " - " + txt(*qryitsaida_, "nmproduto") +
                        "\restá com a quantidade (" + core::formatDouble(qt, ',') + ") divergente do lote (" +
                        core::formatDouble(lotes, ',') + ").");
        throw core::Abort();
      }
    }
  }
  // The titles follow the net value, asked before the write so that no
  // question waits inside its transaction.
  conciliarTitulos();
  carregarTela(t);
  // The write: rows, the invoice controller's side effects and the titles in
  // one transaction.
  const bool nova = reg_->festado == ui::srnovo;
  const std::int32_t cdsaida = static_cast<std::int32_t>(num(*qry_, "cdsaida"));
  // The products the invoice touches, now and as stored, for their average cost.
  std::vector<std::int32_t> produtos;
  for (const TSaida* x : {&ftela_->tela, &ftela_->dado})
    for (const auto& it : x->itsaida) produtos.push_back(it->cdproduto);
  {
    Suspensao s(*this);
    if (!reg_->Salvar(false)) return;
  }
  numeroReservado_ = 0;
  serieReservada_ = 0;
  destravarIdentidade();
  reg_->festado = ui::srnavegar;
  // The average cost from the earliest date the save moved; a refusal of the
  // replay is shown once the saved invoice is on screen again.
  std::exception_ptr recusa;
  try {
    stock::TRecalculoCustoMedio::ExecutarProdutos(produtos);
  } catch (const core::ValidationError&) {
    recusa = std::current_exception();
  }
  Abrir(cdsaida);
  (void)nova;
  if (recusa) std::rethrow_exception(recusa);
}

void TControllerFrmSaida::passoGravacao(db::Transaction& tr) {
  // The side effects compare the invoice as saved with the invoice as read.
  ftela_->salvar(tr);
  if (passoAdicional) {
    auto passo = std::move(passoAdicional);
    passoAdicional = nullptr;
    passo(tr);
  }
}

void TControllerFrmSaida::conciliarTitulos() {
  TSaida& t = ftela_->tela;
  carregarTela(t);
  const Currency liquido = qry_->field("vlliquido").asCurrency();
  if (!t.duplicata.empty() && !sim(t.tpsaida.bovlduplicatadiferentevltotal)) {
    const Currency soma = t.duplicata.vlduplicata();
    if (soma != liquido &&
        pessoa().confirm("O valor líquido da nota (" + moeda(liquido) + ") difere do valor total das duplicatas (" +
                         moeda(soma) +
                         ")\rO sistema vai ajustar o valor das duplicatas de acordo com o valor da nota.\rAjustar?")) {
      regerarDuplicata(nullptr);
    }
  }
  if (!t.autpagto.empty()) {
    Currency soma;
    for (const auto& a : t.autpagto) soma += a->vlautpagto;
    if (soma != liquido) {
      carregarTela(t);
      if (TModelSaida::Gerarautpagto(t)) Atualizarautpagto();
    }
  }
}

void TControllerFrmSaida::consistirAntesDeNumerar() {
  TSaida& t = ftela_->tela;
  {
    Suspensao s(*this);
    carregarTela(t);
  }
  if (t.itsaida.empty()) throw ValidationError("É obrigatório a inserção de ítens na nota fiscal.");
  TControllerSaida::CheckCDUFPlaca(t.nuplaca, t.cduf);
  TControllerSaida::CheckNuPlaca(t.nuplaca, t.cduf);
  const std::string modelo = t.serie.nudocfiscalicms.empty() ? t.nudocfiscalicms : t.serie.nudocfiscalicms;
  TControllerSaida::CheckTpFrete(t.cdtpfrete, modelo);
  if (sim(t.tpsaida.bodshistoricoobrigatorio) && t.dshistorico.empty()) {
    if (tela_.focar) tela_.focar(*qry_, "dshistorico");
    throw ValidationError("Histórico é um campo obrigatório!");
  }
  const std::string st = t.nustdocumento;
  const bool exige = st == "00" || st == "98";
  if (exige && modelo == "98" && t.cdcliente == 0) {
    if (tela_.focar) tela_.focar(*qry_, "cdcliente");
    throw ValidationError("Cliente é um campo obrigatório.");
  }
  if (exige && modelo == "55" && t.tpforncliente == "F" && t.cdfornecedor == 0) {
    if (tela_.focar) tela_.focar(*qry_, "cdfornecedor");
    throw ValidationError("Fornecedor é um campo obrigatório.");
  }
  if (exige && modelo == "55" && t.tpforncliente == "C" && t.cdcliente == 0) {
    if (tela_.focar) tela_.focar(*qry_, "cdcliente");
    throw ValidationError("Cliente é um campo obrigatório.");
  }
  if (t.cdnfefinalidade == 2) {
    bool algum = false, terceiro = false;
    for (const auto& r : t.SaidaReferenciada) {
      algum = true;
      if (r->cdentradaorigem > 0) terceiro = true;
    }
    if (!algum || terceiro) {
      if (tela_.mostrarPagina) tela_.mostrarPagina("Referenciada");
      throw ValidationError(!algum ? "Nota Fiscal referenciada é obrigatório para nota fiscal complementar."
                                   : "Nota fiscal referenciada não pode ser de terceiro.");
    }
  }
  if (t.cdtpfrete.empty()) {
    Suspensao s(*this);
    qry_->field("cdtpfrete").setString("9");
    t.cdtpfrete = "9";
  }
  t.checkFrete();
  t.CheckPesoPreenchidoItem();
  t.CheckDtHrSaida();
  // Payment terms: the receivables come from them.
  if (sim(t.tpsaida.boduplicata) && st != "02" && st != "05") {
    if (t.cdcondpagto == 0) {
      const bool caixa = !tem("gbxduplicata") || surface_->isVisible("gbxduplicata");
      if (caixa && (t.duplicata.empty() || t.cdfaturamento == 0) && t.duplicata.vlduplicata() != t.vltotal) {
        if (tela_.focar) tela_.focar(*qry_, "cdcondpagto");
        obrigatorio("condição de pagamento");
      }
    } else if (t.duplicata.vlduplicata().isZero() && !t.vltotal.isZero()) {
      qry_->field("cdcondpagto").setInteger(t.cdcondpagto);
    }
  }
  // Cost centre and account of every item, unless the item is apportioned
  // (its rows in rateio).
  {
    auto rateado = [](std::int32_t cditsaida) {
      return TGetSQL::getInt("select count(*) from rateio where cdempresa=:e and cditsaida=:i",
                             {{"e", session().cdempresa()}, {"i", cditsaida}}) > 0;
    };
    auto primeiroSem = [&](auto vazio) {
      int i = 0;
      for (const auto& item : t.itsaida) {
        ++i;
        if (vazio(*item) && !rateado(item->cditsaida)) return i;
      }
      return 0;
    };
    if (sim(t.tpsaida.bocntcusto) && sim(empresa().bocntcusto)) {
      if (const int i = primeiroSem([](const TITSaida& it) { return it.nucntcusto.empty(); })) {
        if (tela_.mostrarPagina) tela_.mostrarPagina("Produto");
        qryitsaida_->setRecNo(i);
        if (tela_.focar) tela_.focar(*qryitsaida_, "nucntcusto");
        obrigatorio("Centro de Custo", "nucntcusto");
      }
    }
    if (sim(t.tpsaida.boplconta) && sim(empresa().boplconta) && txt(*qry_, "nuplconta").empty() &&
        primeiroSem([](const TITSaida& it) { return it.nuplconta.empty(); })) {
      if (tela_.focar) tela_.focar(*qry_, "nuplconta");
      obrigatorio("Plano de contas", "nuplconta");
    }
  }
  ConferirObservacao(t.dsobservacao, modelo);
  if (sim(t.tpsaida.boduplicata) && t.vltotal.isZero())
    throw ValidationError(
        "É obrigatório valor total para Nota Fiscal que possui contas a receber.\rAltere a nota para poder salvar.");
  if (t.cdtransportadora != 0 && qryitsaida_->sumDouble("psbruto") == 0)
    throw ValidationError("Quando a nota possui transportadora é obrigatório o preenchimento de peso nos ítens.\r"
                          "Altere a nota para poder salvar.");
  if (sim(t.tpsaida.borepresentanteobrigatorio) && t.cdrepresentante == 0) {
    if (tela_.focar) tela_.focar(*qry_, "cdrepresentante");
    obrigatorio("representante");
  }
  if (modelo == "65") {
    auto nomeFrete = [](const std::string& cd) { return sessionLists().nomeTpFrete(cd); };
    if (t.cdindpres == "1" && t.cdtpfrete != "9")
      throw ValidationError("O tipo de frete tem que ser \"" + nomeFrete("9") +
                            "\" para NFCE com operação presencial.\rAtualmente está como " + nomeFrete(t.cdtpfrete) +
                            ".");
    if (t.cdindpres != "1" && t.cdtpfrete == "9")
      throw ValidationError("O tipo de frete não pode ser \"" + nomeFrete("9") +
                            "\" para NFCE com operação presencial com entrega a domicílio.");
  }
}

// "Copiar": the copy of the invoice shown, opened when made.
void TControllerFrmSaida::actcopiarExecute() {
  if (!temLinha(*qry_) || qry_->editing()) return;
  if (!pessoa().confirm("Copiar a nota " + txt(*qry_, "nusaida") + "?")) return;
  const std::int32_t nova = TControllerSaidaCopiar::Executar(static_cast<std::int32_t>(num(*qry_, "cdsaida")));
  if (nova != 0) Abrir(nova);
}

void TControllerFrmSaida::ConferirObservacao(const std::string& texto, const std::string& modelo) const {
  if (!sim(empresa().bosaidaobservacao)) return;
  const int limite = fiscal::listasFiscais().DocFiscalICMS.nulimiteobservacao(modelo);
  if (limite > 0 && static_cast<int>(core::utf8Length(texto)) > limite)
    throw ValidationError("Quantidade máxima de caracteres da observação excedido.\rPermitido somente " +
                          std::to_string(limite) + " caracteres.",
                          "dsobservacao");
}

}  // namespace orvane::invoicing
