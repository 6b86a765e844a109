#include "masterdata/equipment/orm/equipamento.h"

#include "core/interaction.h"
#include "core/text.h"
#include "masterdata/customers/orm/pessoa.h"
#include "persistence/classe/gerar.h"
#include "persistence/model/firedacarraydml.h"
#include "persistence/sessioncontext.h"

namespace orvane::masterdata {

using namespace persistence;

const RecordMeta& TMarca::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TMarca::cdmarca, "cdmarca", Pk));
    c.push_back(col(&TMarca::nmmarca, "nmmarca"));
    return RecordMeta("marca", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TMarca>(); });
  }();
  return meta;
}
const RecordMeta& TModelo::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TModelo::cdmodelo, "cdmodelo", Pk));
    c.push_back(col(&TModelo::nmmodelo, "nmmodelo", AObrigatorio));
    return RecordMeta("modelo", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TModelo>(); });
  }();
  return meta;
}
const RecordMeta& Ttpequipamento::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&Ttpequipamento::cdtpequipamento, "cdtpequipamento", Pk));
    c.push_back(col(&Ttpequipamento::cdequipamento, "cdequipamento", FK));
    c.push_back(col(&Ttpequipamento::cdcomputador, "cdcomputador", FK));
    c.push_back(col(&Ttpequipamento::cdfuncionario, "cdfuncionario", FK));
    c.push_back(col(&Ttpequipamento::cdstordproducao, "cdstordproducao", FK));
    c.push_back(col(&Ttpequipamento::cdlistaservico, "cdlistaservico", FK));
    c.push_back(col(&Ttpequipamento::cdnbs, "cdnbs", FK));
    c.push_back(col(&Ttpequipamento::nmtpequipamento, "nmtpequipamento"));
    c.push_back(col(&Ttpequipamento::vlpreparacao, "vlpreparacao"));
    c.push_back(col(&Ttpequipamento::vloperacao, "vloperacao"));
    c.push_back(col(&Ttpequipamento::vldiagnostico, "vldiagnostico"));
    c.push_back(col(&Ttpequipamento::vllocacao, "vllocacao"));
    c.push_back(col(&Ttpequipamento::qtitem, "qtitem"));
    c.push_back(col(&Ttpequipamento::boautorizada, "boautorizada"));
    c.push_back(col(&Ttpequipamento::bonuserie, "bonuserie"));
    c.push_back(col(&Ttpequipamento::bonupatrimonio, "bonupatrimonio"));
    c.push_back(col(&Ttpequipamento::bonupatrimonioo, "bonupatrimonioo"));
    c.push_back(col(&Ttpequipamento::bonuchassi, "bonuchassi"));
    c.push_back(col(&Ttpequipamento::bonuchassio, "bonuchassio"));
    c.push_back(col(&Ttpequipamento::bonuplaca, "bonuplaca"));
    c.push_back(col(&Ttpequipamento::bocor, "bocor"));
    c.push_back(col(&Ttpequipamento::bonuano, "bonuano"));
    c.push_back(col(&Ttpequipamento::bonuserieduplicado, "bonuserieduplicado"));
    c.push_back(col(&Ttpequipamento::bonuserieo, "bonuserieo"));
    c.push_back(col(&Ttpequipamento::bomodelo, "bomodelo"));
    c.push_back(col(&Ttpequipamento::bomarca, "bomarca"));
    c.push_back(col(&Ttpequipamento::boproduto, "boproduto"));
    c.push_back(col(&Ttpequipamento::botpvoltagem, "botpvoltagem"));
    c.push_back(col(&Ttpequipamento::bovlequipamento, "bovlequipamento"));
    c.push_back(col(&Ttpequipamento::bopertenceempresa, "bopertenceempresa"));
    c.push_back(col(&Ttpequipamento::bovlhora, "bovlhora"));
    c.push_back(col(&Ttpequipamento::boqtitem, "boqtitem"));
    c.push_back(col(&Ttpequipamento::bocliente, "bocliente"));
    c.push_back(col(&Ttpequipamento::bojustificativastatus, "bojustificativastatus"));
    c.push_back(col(&Ttpequipamento::bomarcaobrigatorio, "bomarcaobrigatorio"));
    c.push_back(col(&Ttpequipamento::bomodeloobrigatorio, "bomodeloobrigatorio"));
    c.push_back(col(&Ttpequipamento::bobaixaestoque, "bobaixaestoque"));
    c.push_back(col(&Ttpequipamento::boapontamento, "boapontamento"));
    c.push_back(col(&Ttpequipamento::bobaixaestoqueautomatico, "bobaixaestoqueautomatico"));
    c.push_back(col(&Ttpequipamento::botemperatura, "botemperatura"));
    c.push_back(col(&Ttpequipamento::bovibracao, "bovibracao"));
    c.push_back(col(&Ttpequipamento::boapontamentoturma, "boapontamentoturma"));
    c.push_back(col(&Ttpequipamento::bopesagem, "bopesagem"));
    c.push_back(col(&Ttpequipamento::bocomprimento, "bocomprimento"));
    c.push_back(col(&Ttpequipamento::boreaproveitar, "boreaproveitar"));
    c.push_back(col(&Ttpequipamento::boapontamentotempo, "boapontamentotempo"));
    c.push_back(col(&Ttpequipamento::boequipamentoanterior, "boequipamentoanterior"));
    c.push_back(col(&Ttpequipamento::boqtmistura, "boqtmistura"));
    c.push_back(col(&Ttpequipamento::bopsmistura, "bopsmistura"));
    c.push_back(col(&Ttpequipamento::boreferenciaformulacao, "boreferenciaformulacao"));
    c.push_back(col(&Ttpequipamento::bofaixa, "bofaixa"));
    c.push_back(col(&Ttpequipamento::boqtproducao, "boqtproducao"));
    c.push_back(col(&Ttpequipamento::boqtproducaopreenchida, "boqtproducaopreenchida"));
    c.push_back(col(&Ttpequipamento::boqtrefugo, "boqtrefugo"));
    c.push_back(col(&Ttpequipamento::boquociente, "boquociente"));
    c.push_back(col(&Ttpequipamento::bodsobservacao, "bodsobservacao"));
    c.push_back(col(&Ttpequipamento::bomanualdataunica, "bomanualdataunica"));
    c.push_back(col(&Ttpequipamento::boapontamentorosca, "boapontamentorosca"));
    c.push_back(col(&Ttpequipamento::boapontamentoestanqueidade, "boapontamentoestanqueidade"));
    c.push_back(col(&Ttpequipamento::boqtpeca, "boqtpeca"));
    c.push_back(col(&Ttpequipamento::botpequipamento2, "botpequipamento2"));
    c.push_back(col(&Ttpequipamento::bocntcusto, "bocntcusto"));
    c.push_back(col(&Ttpequipamento::bonuinventario, "bonuinventario"));
    c.push_back(col(&Ttpequipamento::bonuportariainmetro, "bonuportariainmetro"));
    c.push_back(col(&Ttpequipamento::boautorizadafornecedor, "boautorizadafornecedor"));
    c.push_back(col(&Ttpequipamento::boautorizadanf, "boautorizadanf"));
    c.push_back(col(&Ttpequipamento::boautorizadavlcompra, "boautorizadavlcompra"));
    c.push_back(col(&Ttpequipamento::boautorizadadtcompra, "boautorizadadtcompra"));
    c.push_back(col(&Ttpequipamento::boautorizadacertificadogarantia, "boautorizadacertificadogarantia"));
    c.push_back(col(&Ttpequipamento::boautorizadarevendedor, "boautorizadarevendedor"));
    c.push_back(col(&Ttpequipamento::boautorizadadtfabricacao, "boautorizadadtfabricacao"));
    c.push_back(col(&Ttpequipamento::boautorizadacdfabricacao, "boautorizadacdfabricacao"));
    c.push_back(col(&Ttpequipamento::bokmhorimetro, "bokmhorimetro"));
    c.push_back(col(&Ttpequipamento::boapontamentocilindro, "boapontamentocilindro"));
    c.push_back(col(&Ttpequipamento::boativar, "boativar"));
    c.push_back(col(&Ttpequipamento::boqtitemautomatico, "boqtitemautomatico"));
    return RecordMeta("tpequipamento", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<Ttpequipamento>(); });
  }();
  return meta;
}
const RecordMeta& TEquipamento::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TEquipamento::cdequipamento, "cdequipamento", Pk));
    c.push_back(col(&TEquipamento::nuplaca, "nuplaca"));
    c.push_back(col(&TEquipamento::nuserie, "nuserie"));
    c.push_back(col(&TEquipamento::nmequipamento, "nmequipamento"));
    c.push_back(col(&TEquipamento::cdproduto, "cdproduto", FK));
    c.push_back(col(&TEquipamento::vlequipamento, "vlequipamento"));
    return RecordMeta("equipamento", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TEquipamento>(); });
  }();
  return meta;
}

void registerEquipamentoRecords() {
  for (const RecordMeta* m : {&TMarca::Meta(), &TModelo::Meta(), &Ttpequipamento::Meta(), &TEquipamento::Meta()})
    registerRecord(*m);
}

bool Ttpequipamento::get_visualizar_dados() const {
  for (const std::string* f : {&botemperatura, &bovibracao, &bopsmistura, &boqtrefugo, &boqtproducao, &boqtpeca,
                               &boqtmistura})
    if (*f == "S") return true;
  return false;
}

namespace {

// The shared operations of the code-and-name lists, over the record's key and
// name members.
template <class R>
struct CodeName {
  std::int32_t R::*code;
  std::string R::*name;
  const char* table;
  const char* nameColumn;
};

template <class R>
int indexOf(const TRecordList<R>& l, const CodeName<R>& cn, std::int32_t codigo) {
  for (std::size_t i = 0; i < l.items.size(); ++i)
    if ((*l.items[i]).*cn.code == codigo) return static_cast<int>(i);
  return -1;
}

template <class R>
std::int32_t firstByName(const TRecordList<R>& l, const CodeName<R>& cn, const std::string& nome) {
  for (const auto& r : l.items)
    if ((*r).*cn.name == nome) return (*r).*cn.code;
  return -1;
}

template <class R>
std::int32_t lastByName(const TRecordList<R>& l, const CodeName<R>& cn, const std::string& nome) {
  std::int32_t out = -1;
  for (const auto& r : l.items)
    if ((*r).*cn.name == nome) out = (*r).*cn.code;
  return out;
}

template <class R>
std::int32_t adicionar(const CodeName<R>& cn, const std::string& nome) {
  R r;
  r.*cn.code = TGerar::GerarCodigo(cn.table);
  r.*cn.name = nome;
  r.Insert();
  return r.*cn.code;
}

template <class R>
std::int32_t bancoSeNaoExistir(TRecordList<R>& l, const CodeName<R>& cn, const std::string& nome) {
  std::int32_t c = firstByName(l, cn, nome);
  if (c != -1) return c;
  R* r = l.New();
  if (!selecionar(*r, std::string(cn.nameColumn) + "=:nome", {{"nome", nome}})) {
    std::int32_t novo = adicionar(cn, nome);
    r->Select(novo);
  }
  return (*r).*cn.code;
}

template <class R>
std::int32_t inserirSeNaoExistir(TRecordList<R>& l, const CodeName<R>& cn, const std::string& nome) {
  if (core::trimBlanks(nome).empty()) return 0;
  std::int32_t c = firstByName(l, cn, core::upperLatin(nome));
  if (c != -1) return c;
  R* r = l.New();
  r->*cn.code = TGerar::GerarCodigo(cn.table);
  r->*cn.name = nome;
  r->Insert();
  return r->*cn.code;
}

template <class R>
int adicionarSeNaoExistir(TRecordList<R>& l, const CodeName<R>& cn, std::int32_t codigo) {
  if (codigo == 0) return -1;
  int i = indexOf(l, cn, codigo);
  if (i >= 0) return i;
  R* r = l.New();
  if (!r->Select(codigo)) {
    l.items.pop_back();
    return -1;
  }
  return l.Count() - 1;
}

template <class R>
int indiceNew(TRecordList<R>& l, const CodeName<R>& cn, std::int32_t codigo) {
  int i = indexOf(l, cn, codigo);
  if (i >= 0) return i;
  R* r = l.New();
  r->Select(codigo);
  r->*cn.code = codigo;
  return l.Count() - 1;
}

// Copies the rows of another company whose name the session's company lacks.
template <class R>
void importar(const CodeName<R>& cn, std::int64_t acdempresa) {
  TRecordList<R> origem;
  origem.LerSql("SELECT * FROM " + std::string(cn.table) + " WHERE cdempresa=:cdempresa", {{"cdempresa", acdempresa}});
  auto progress = session().interaction().startProgress("Importando", 1);
  progress->setMax(0, origem.Count());
  TRecordList<R> novos;
  for (const auto& r : origem.items) {
    progress->step(0, (*r).*cn.name);
    R existente;
    if (selecionar(existente, std::string(cn.nameColumn) + "=:nome", {{"nome", (*r).*cn.name}})) continue;
    R* n = novos.New();
    n->CopiarObjeto(*r);
    n->*cn.code = TGerar::GerarCodigo(cn.table);
    n->cdempresa = session().cdempresa();
  }
  TModelFiredacArrayDML::Insert(novos);
}

const CodeName<TMarca> kMarca{&TMarca::cdmarca, &TMarca::nmmarca, "marca", "nmmarca"};
const CodeName<TModelo> kModelo{&TModelo::cdmodelo, &TModelo::nmmodelo, "modelo", "nmmodelo"};
const CodeName<Ttpequipamento> kTp{&Ttpequipamento::cdtpequipamento, &Ttpequipamento::nmtpequipamento,
                                   "tpequipamento", "nmtpequipamento"};

}  // namespace

std::int32_t TModelMarca::Adicionar(const std::string& anome) { return adicionar(kMarca, anome); }
void TModelMarca::ImportarOutroCNPJ(std::int64_t acdempresa) { importar(kMarca, acdempresa); }
std::int32_t TModelmodelo::Adicionar(const std::string& anome) { return adicionar(kModelo, anome); }
void TModelmodelo::ImportarOutroCNPJ(std::int64_t acdempresa) { importar(kModelo, acdempresa); }
std::int32_t TModelTpEquipamento::Adicionar(const std::string& anome) { return adicionar(kTp, anome); }

int TmarcaList::indice(std::int32_t c) const { return indexOf(*this, kMarca, c); }
int TmarcaList::AdicionarSeNaoExistir(std::int32_t c) { return adicionarSeNaoExistir(*this, kMarca, c); }
std::int32_t TmarcaList::codigodonome(const std::string& n) const { return firstByName(*this, kMarca, n); }
std::int32_t TmarcaList::Codigo(const std::string& n) const { return lastByName(*this, kMarca, n); }
std::string TmarcaList::Nome(std::int32_t c) const {
  int i = indice(c);
  return i < 0 ? std::string() : items[static_cast<std::size_t>(i)]->nmmarca;
}
std::int32_t TmarcaList::AdicionarBancoSeNaoExistir(const std::string& n) { return bancoSeNaoExistir(*this, kMarca, n); }
std::int32_t TmarcaList::InserirSeNaoExistirRetornaCodigo(const std::string& n) {
  return inserirSeNaoExistir(*this, kMarca, n);
}

int TmodeloList::indice(std::int32_t c) const { return indexOf(*this, kModelo, c); }
int TmodeloList::AdicionarSeNaoExistir(std::int32_t c) { return adicionarSeNaoExistir(*this, kModelo, c); }
std::int32_t TmodeloList::codigodonome(const std::string& n) const { return firstByName(*this, kModelo, n); }
std::int32_t TmodeloList::Codigo(const std::string& n) const { return lastByName(*this, kModelo, n); }
std::string TmodeloList::Nome(std::int32_t c) const {
  int i = indice(c);
  return i < 0 ? std::string() : items[static_cast<std::size_t>(i)]->nmmodelo;
}
std::int32_t TmodeloList::AdicionarBancoSeNaoExistir(const std::string& n) {
  return bancoSeNaoExistir(*this, kModelo, n);
}
std::int32_t TmodeloList::InserirSeNaoExistirRetornaCodigo(const std::string& n) {
  return inserirSeNaoExistir(*this, kModelo, n);
}

int TtpequipamentoList::Indice(std::int32_t c) const { return indexOf(*this, kTp, c); }
int TtpequipamentoList::IndiceNew(std::int32_t c) { return indiceNew(*this, kTp, c); }
std::int32_t TtpequipamentoList::codigodonome(const std::string& n) const { return firstByName(*this, kTp, n); }
std::int32_t TtpequipamentoList::AdicionarBancoSeNaoExistir(const std::string& n) {
  return bancoSeNaoExistir(*this, kTp, n);
}
core::Currency TtpequipamentoList::vlpreparacao(std::int32_t c) {
  return items[static_cast<std::size_t>(IndiceNew(c))]->vlpreparacao;
}
core::Currency TtpequipamentoList::vloperacao(std::int32_t c) {
  return items[static_cast<std::size_t>(IndiceNew(c))]->vloperacao;
}

int TequipamentoList::Indice(std::int32_t c) const {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i]->cdequipamento == c) return static_cast<int>(i);
  return -1;
}
int TequipamentoList::IndiceNew(std::int32_t c) {
  int i = Indice(c);
  if (i >= 0) return i;
  TEquipamento* e = New();
  e->Select(c);
  e->cdequipamento = c;
  return Count() - 1;
}
std::int32_t TequipamentoList::codigodaplaca(const std::string& nuplaca) const {
  for (const auto& e : items)
    if (e->nuplaca == nuplaca) return e->cdequipamento;
  return 0;
}
std::int32_t TequipamentoList::codigodoNuSerie(const std::string& nuserie) const {
  for (const auto& e : items)
    if (e->nuserie == nuserie) return e->cdequipamento;
  return 0;
}

}  // namespace orvane::masterdata
