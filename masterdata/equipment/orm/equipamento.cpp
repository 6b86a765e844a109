/*
 * Ties the equipment records (brand, model, equipment type, equipment and its status) to their
 * tables, moves an equipment's stock balance, and backs the in-memory lists that look records up
 * by code or name. Each Meta() pairs members with column names, and registerEquipamentoRecords
 * hands the five descriptions to the persistence layer. The brand, model and type lists forward to
 * shared templates driven by a small descriptor per table; most of these search the loaded items
 * first, and several then read or create the row and append it. Balance changes always leave a
 * line in the equipment's notes. The company comes from the session, so one must be set up before
 * the balance, add or import calls.
 */
#include "masterdata/equipment/orm/equipamento.h"

#include <variant>

#include "core/interaction.h"
#include "core/text.h"
#include "masterdata/customers/orm/pessoa.h"
#include "persistence/classe/gerar.h"
#include "persistence/model/firedacarraydml.h"
#include "persistence/sessioncontext.h"
#include "platform/db/errors.h"
#include "platform/db/rowupdate.h"

namespace orvane::masterdata {

using namespace persistence;

// The description is built by the lambda on the first call and kept in a function-local static, so
// initialization runs once even with concurrent first callers, and the returned reference stays
// valid for later users such as the registration below.
const RecordMeta& TMarca::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TMarca::cdmarca, "cdmarca", Pk));
    c.push_back(col(&TMarca::nmmarca, "nmmarca"));
    // Besides the columns, the description carries the table name, the parent's description and a
    // factory that lets generic code create a TMarca without knowing the type. cdempresa is not in
    // the list above, although the SQL in this code filters on it.
    return RecordMeta("marca", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TMarca>(); });
  }();
  return meta;
}
const RecordMeta& TModelo::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TModelo::cdmodelo, "cdmodelo", Pk));
    // Unlike the brand's name above, the model's name is flagged AObrigatorio; keep that
    // difference in mind before merging the two near-identical descriptions.
    c.push_back(col(&TModelo::nmmodelo, "nmmodelo", AObrigatorio));
    return RecordMeta("modelo", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TModelo>(); });
  }();
  return meta;
}
// Each entry pairs a member pointer, which the compiler checks, with a column name in a string,
// which it does not. A misspelled or renamed column therefore still builds, so change both halves
// together.
const RecordMeta& Ttpequipamento::Meta() {
  static const RecordMeta meta = [] {
    using R = Ttpequipamento;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&R::cdtpequipamento, "cdtpequipamento", Pk));
    c.push_back(col(&R::cdequipamento, "cdequipamento", FK));
    c.push_back(col(&R::cdcomputador, "cdcomputador", FK));
    c.push_back(col(&R::cdfuncionario, "cdfuncionario", FK));
    c.push_back(col(&R::cdstordproducao, "cdstordproducao", FK));
    c.push_back(col(&R::cdlistaservico, "cdlistaservico", FK));
    c.push_back(col(&R::cdnbs, "cdnbs", FK));
    c.push_back(col(&R::nmtpequipamento, "nmtpequipamento"));
    c.push_back(col(&R::vlpreparacao, "vlpreparacao"));
    c.push_back(col(&R::vloperacao, "vloperacao"));
    c.push_back(col(&R::vldiagnostico, "vldiagnostico"));
    c.push_back(col(&R::vllocacao, "vllocacao"));
    c.push_back(col(&R::qtitem, "qtitem"));
    c.push_back(col(&R::boautorizada, "boautorizada"));
    c.push_back(col(&R::bonuserie, "bonuserie"));
    c.push_back(col(&R::bonupatrimonio, "bonupatrimonio"));
    c.push_back(col(&R::bonupatrimonioo, "bonupatrimonioo"));
    c.push_back(col(&R::bonuchassi, "bonuchassi"));
    c.push_back(col(&R::bonuchassio, "bonuchassio"));
    c.push_back(col(&R::bonuplaca, "bonuplaca"));
    c.push_back(col(&R::bocor, "bocor"));
    c.push_back(col(&R::bonuano, "bonuano"));
    c.push_back(col(&R::bonuserieduplicado, "bonuserieduplicado"));
    c.push_back(col(&R::bonuserieo, "bonuserieo"));
    c.push_back(col(&R::bomodelo, "bomodelo"));
    c.push_back(col(&R::bomarca, "bomarca"));
    c.push_back(col(&R::boproduto, "boproduto"));
    c.push_back(col(&R::botpvoltagem, "botpvoltagem"));
    c.push_back(col(&R::bovlequipamento, "bovlequipamento"));
    c.push_back(col(&R::bopertenceempresa, "bopertenceempresa"));
    c.push_back(col(&R::bovlhora, "bovlhora"));
    c.push_back(col(&R::boqtitem, "boqtitem"));
    c.push_back(col(&R::bocliente, "bocliente"));
    c.push_back(col(&R::bojustificativastatus, "bojustificativastatus"));
    c.push_back(col(&R::bomarcaobrigatorio, "bomarcaobrigatorio"));
    c.push_back(col(&R::bomodeloobrigatorio, "bomodeloobrigatorio"));
    c.push_back(col(&R::bobaixaestoque, "bobaixaestoque"));
    c.push_back(col(&R::boapontamento, "boapontamento"));
    c.push_back(col(&R::bobaixaestoqueautomatico, "bobaixaestoqueautomatico"));
    c.push_back(col(&R::botemperatura, "botemperatura"));
    c.push_back(col(&R::bovibracao, "bovibracao"));
    c.push_back(col(&R::boapontamentoturma, "boapontamentoturma"));
    c.push_back(col(&R::bopesagem, "bopesagem"));
    c.push_back(col(&R::bocomprimento, "bocomprimento"));
    c.push_back(col(&R::boreaproveitar, "boreaproveitar"));
    c.push_back(col(&R::boapontamentotempo, "boapontamentotempo"));
    c.push_back(col(&R::boequipamentoanterior, "boequipamentoanterior"));
    c.push_back(col(&R::boqtmistura, "boqtmistura"));
    c.push_back(col(&R::bopsmistura, "bopsmistura"));
    c.push_back(col(&R::boreferenciaformulacao, "boreferenciaformulacao"));
    c.push_back(col(&R::bofaixa, "bofaixa"));
    c.push_back(col(&R::boqtproducao, "boqtproducao"));
    c.push_back(col(&R::boqtproducaopreenchida, "boqtproducaopreenchida"));
    c.push_back(col(&R::boqtrefugo, "boqtrefugo"));
    c.push_back(col(&R::boquociente, "boquociente"));
    c.push_back(col(&R::bodsobservacao, "bodsobservacao"));
    c.push_back(col(&R::bomanualdataunica, "bomanualdataunica"));
    c.push_back(col(&R::boapontamentorosca, "boapontamentorosca"));
    c.push_back(col(&R::boapontamentotpestado, "boapontamentotpestado"));
    c.push_back(col(&R::boapontamentoestanqueidade, "boapontamentoestanqueidade"));
    c.push_back(col(&R::boqtpeca, "boqtpeca"));
    c.push_back(col(&R::botpequipamento2, "botpequipamento2"));
    c.push_back(col(&R::bocntcusto, "bocntcusto"));
    c.push_back(col(&R::bonuinventario, "bonuinventario"));
    c.push_back(col(&R::bonuportariainmetro, "bonuportariainmetro"));
    c.push_back(col(&R::boautorizadafornecedor, "boautorizadafornecedor"));
    c.push_back(col(&R::boautorizadanf, "boautorizadanf"));
    c.push_back(col(&R::boautorizadavlcompra, "boautorizadavlcompra"));
    c.push_back(col(&R::boautorizadadtcompra, "boautorizadadtcompra"));
    c.push_back(col(&R::boautorizadacertificadogarantia, "boautorizadacertificadogarantia"));
    c.push_back(col(&R::boautorizadarevendedor, "boautorizadarevendedor"));
    c.push_back(col(&R::boautorizadadtfabricacao, "boautorizadadtfabricacao"));
    c.push_back(col(&R::boautorizadacdfabricacao, "boautorizadacdfabricacao"));
    c.push_back(col(&R::bokmhorimetro, "bokmhorimetro"));
    c.push_back(col(&R::boapontamentocilindro, "boapontamentocilindro"));
    c.push_back(col(&R::boativar, "boativar"));
    c.push_back(col(&R::boqtitemautomatico, "boqtitemautomatico"));
    return RecordMeta("tpequipamento", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<R>(); });
  }();
  return meta;
}
// Same scheme for the equipment itself. AcrescentarSaldo also spells qtsaldo, dsobservacao,
// cdequipamento and the table name in its own SQL, so renaming one of those here means changing
// the statements there too.
const RecordMeta& TEquipamento::Meta() {
  static const RecordMeta meta = [] {
    using R = TEquipamento;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&R::cdequipamento, "cdequipamento", Pk));
    c.push_back(col(&R::nmequipamento, "nmequipamento"));
    c.push_back(col(&R::cdtpequipamento, "cdtpequipamento", FK));
    c.push_back(col(&R::cdtpequipamento2, "cdtpequipamento2", FK));
    c.push_back(col(&R::cdmodelo, "cdmodelo", FK));
    c.push_back(col(&R::dsmodelo, "dsmodelo"));
    c.push_back(col(&R::cdmarca, "cdmarca", FK));
    c.push_back(col(&R::cdcor, "cdcor", FK));
    c.push_back(col(&R::cdtpvoltagem, "cdtpvoltagem", FK));
    c.push_back(col(&R::cdstequipamento, "cdstequipamento", FK));
    c.push_back(col(&R::dsjustificativastatus, "dsjustificativastatus"));
    c.push_back(col(&R::bopertenceempresa, "bopertenceempresa"));
    c.push_back(col(&R::cdcliente, "cdcliente", FK));
    c.push_back(col(&R::boclienteproprietarioaviso, "boclienteproprietarioaviso"));
    c.push_back(col(&R::nuidentcliente, "nuidentcliente"));
    c.push_back(col(&R::cdfornecedor, "cdfornecedor", FK));
    c.push_back(col(&R::cdproduto, "cdproduto", FK));
    c.push_back(col(&R::cdcontrato, "cdcontrato", FK));
    c.push_back(col(&R::cdsetor, "cdsetor", FK));
    c.push_back(col(&R::idsetor, "idsetor"));
    c.push_back(col(&R::nuposicao, "nuposicao"));
    c.push_back(col(&R::cdcntcusto, "cdcntcusto", FK));
    c.push_back(col(&R::nucntcusto, "nucntcusto"));
    c.push_back(col(&R::qtitem, "qtitem"));
    // The one column of this table flagged AObrigatorio. The balance update still treats a null in
    // the row as 0 rather than relying on the flag.
    c.push_back(col(&R::qtsaldo, "qtsaldo", AObrigatorio));
    c.push_back(col(&R::vlequipamento, "vlequipamento"));
    c.push_back(col(&R::vlhora, "vlhora"));
    c.push_back(col(&R::nuserie, "nuserie"));
    c.push_back(col(&R::nupatrimonio, "nupatrimonio"));
    c.push_back(col(&R::nuinventario, "nuinventario"));
    c.push_back(col(&R::nuplaca, "nuplaca"));
    c.push_back(col(&R::nuchassi, "nuchassi"));
    c.push_back(col(&R::nuportariainmetro, "nuportariainmetro"));
    c.push_back(col(&R::nuano, "nuano"));
    c.push_back(col(&R::nufabricacao, "nufabricacao"));
    c.push_back(col(&R::cdfabricacao, "cdfabricacao"));
    c.push_back(col(&R::dtfabricacao, "dtfabricacao"));
    c.push_back(col(&R::nuhomologatorio, "nuhomologatorio"));
    c.push_back(col(&R::dthomologario, "dthomologario"));
    c.push_back(col(&R::nucertificadogarantia, "nucertificadogarantia"));
    c.push_back(col(&R::nmrevendedor, "nmrevendedor"));
    c.push_back(col(&R::nunf, "nunf"));
    c.push_back(col(&R::dtcompra, "dtcompra"));
    c.push_back(col(&R::vlcompra, "vlcompra"));
    c.push_back(col(&R::nudiapreventiva, "nudiapreventiva"));
    c.push_back(col(&R::nuordseq, "nuordseq"));
    c.push_back(col(&R::bomedidor, "bomedidor"));
    c.push_back(col(&R::qtkmrevisao, "qtkmrevisao"));
    c.push_back(col(&R::qthorimetrorevisao, "qthorimetrorevisao"));
    c.push_back(col(&R::qtkmgatilho, "qtkmgatilho"));
    c.push_back(col(&R::qthorimetrogatilho, "qthorimetrogatilho"));
    c.push_back(col(&R::qtvelocidade, "qtvelocidade"));
    c.push_back(col(&R::boapontamentosimultaneo, "boapontamentosimultaneo"));
    c.push_back(col(&R::hrtempoagenda, "hrtempoagenda"));
    c.push_back(col(&R::imfoto, "imfoto"));
    c.push_back(col(&R::dsobservacao, "dsobservacao"));
    c.push_back(col(&R::cdequipamentoantigo, "cdequipamentoantigo", FK));
    return RecordMeta("equipamento", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<R>(); });
  }();
  return meta;
}
// The four bo columns are flagged AObrigatorio, while the name and nucor are not.
const RecordMeta& TStEquipamento::Meta() {
  static const RecordMeta meta = [] {
    using R = TStEquipamento;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&R::cdstequipamento, "cdstequipamento", Pk));
    c.push_back(col(&R::nmstequipamento, "nmstequipamento"));
    c.push_back(col(&R::nucor, "nucor"));
    c.push_back(col(&R::bonovo, "bonovo", AObrigatorio));
    c.push_back(col(&R::boalterar, "boalterar", AObrigatorio));
    c.push_back(col(&R::boexcluir, "boexcluir", AObrigatorio));
    c.push_back(col(&R::bogerarinfo, "bogerarinfo", AObrigatorio));
    return RecordMeta("stequipamento", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<R>(); });
  }();
  return meta;
}

// Hands out a mutable reference to the function that joins a new line to the notes, so assigning
// to it changes the format for both balance paths from then on. The default puts CR LF before the
// line even when the notes are empty: "" and "x" give "\r\nx".
TEquipamento::JuntarNotaFn& TEquipamento::juntarNota() {
  static JuntarNotaFn f = [](const std::string& notas, const std::string& linha) { return notas + "\r\n" + linha; };
  return f;
}

// Two ways to the same change. With boscript the record is loaded, altered in memory and the
// result of Update(true) is returned as it comes; otherwise the change runs in a transaction of
// its own and the answer is "ok". An empty string means the equipment was not found in the
// session's company.
std::string TEquipamento::AcrescentarSaldo(std::int32_t cdequipamento, std::int32_t quantidade, bool boscript) {
  if (boscript) {
    TEquipamento e;
    if (!e.Select(session().cdempresa(), cdequipamento)) return {};
    // The note must be composed before the addition below, because it quotes the balance being
    // left. With a balance of 10 and a quantity of 3 it reads "Acrescentar Saldo qtsaldo := 10 +
    // 3"; a quantity of -3 gives "10 + -3".
    e.dsobservacao = juntarNota()(e.dsobservacao, "Acrescentar Saldo qtsaldo := " + std::to_string(e.qtsaldo) + " + " +
                                                      std::to_string(quantidade));
    // Here the sum is made in memory from the value just read, whereas the transaction path lets
    // the database add to whatever the row holds at that moment.
    e.qtsaldo += quantidade;
    return e.Update(true);
  }
  // One transaction covers both the balance and its note, and the commit comes after the two
  // updates, so other transactions see them appear together. When the row does not exist, nothing
  // was changed and the commit has nothing to keep.
  platform::db::Transaction tr(session().confire());
  const bool existe = AcrescentarSaldo(tr, cdequipamento, quantidade);
  tr.commit();
  return existe ? "ok" : "";
}

// Works inside the caller's transaction and never commits, so the movement can be combined with
// other writes that must succeed or fail with it. Returns false, without touching the notes, when
// the balance update reports no row.
bool TEquipamento::AcrescentarSaldo(platform::db::Transaction& tr, std::int32_t cdequipamento, std::int32_t quantidade) {
  // The key parameters shared by the statements below. The updates work on copies that add their
  // own value, so the existence check and the reads receive just the names they use.
  const platform::db::Params chave{{"e", session().cdempresa()}, {"c", cdequipamento}};
  // The relative update takes the row lock first, so the balance read after it
  // is this transaction's own and the note names the balance it moved from.
  platform::db::Params p = chave;
  p.add("q", quantidade);
  // The addition is done by the database, with a null balance counted as 0: null plus 5 stores 5.
  // The second query and its key let the helper tell an equipment that does not exist from one
  // whose row could not be updated, which is what the message is for.
  if (!platform::db::updateOneRow(tr,
                                  "update equipamento set qtsaldo = coalesce(qtsaldo, 0) + :q where cdempresa = :e "
                                  "and cdequipamento = :c",
                                  p, "select first 1 1 from equipamento where cdempresa = :e and cdequipamento = :c",
                                  chave,
                                  "O saldo do equipamento " + std::to_string(cdequipamento) +
                                      " está sendo movido em outra estação."))
    return false;
  // Reads the balance after the addition; the one before it is worked out below by subtraction.
  const core::Value novo = tr.scalar("select qtsaldo from equipamento where cdempresa = :e and cdequipamento = :c", chave);
  std::int64_t saldo = 0;
  // The value may arrive as a 32-bit or a 64-bit integer, so both are accepted and widened to 64
  // bits.
  if (const auto* a = std::get_if<std::int32_t>(&novo)) saldo = *a;
  if (const auto* b = std::get_if<std::int64_t>(&novo)) saldo = *b;
  // The row is locked by the update above: the notes read here are the ones rewritten.
  const core::Value atual = tr.scalar("select dsobservacao from equipamento where cdempresa = :e and cdequipamento = :c",
                                      chave);
  // A null column holds no string, so the pointer is null and the notes start out empty.
  const auto* notas = std::get_if<std::string>(&atual);
  platform::db::Params n = chave;
  // Subtracting the quantity gives back the starting balance: after adding 3 the row reads 13, and
  // 13 - 3 yields "10 + 3", the same text as the script path. A balance that was null shows as 0.
  n.add("n", juntarNota()(notas ? *notas : std::string(), "Acrescentar Saldo qtsaldo := " +
                                                               std::to_string(saldo - quantidade) + " + " +
                                                               std::to_string(quantidade)));
  tr.execute("update equipamento set dsobservacao = :n where cdempresa = :e and cdequipamento = :c", n);
  return true;
}

// Passes on addresses of the function-local statics, which outlive the call; asking for them here
// also builds those not used yet. A new record class in this unit needs its Meta() added to the
// list.
void registerEquipamentoRecords() {
  for (const RecordMeta* m : {&TMarca::Meta(), &TModelo::Meta(), &Ttpequipamento::Meta(), &TEquipamento::Meta(), &TStEquipamento::Meta()})
    registerRecord(*m);
}

// True as soon as one of these seven flags is exactly "S"; an empty value or a lower-case "s"
// counts as off. Other measurement-like flags, such as bopesagem or bocomprimento, do not take
// part.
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
  // Pointers to members, so one template can reach differently named fields. In (*r).*cn.code the
  // member access cn.code binds first, and the result is then applied to the record.
  std::int32_t R::*code;
  std::string R::*name;
  // Serves both as the key passed to the code generator and as the table name in the import's SQL.
  const char* table;
  // Concatenated into SQL conditions, so it must stay a fixed column name; the searched name
  // itself travels as a parameter. It has to be the column that the name member is mapped to,
  // which the compiler cannot check.
  const char* nameColumn;
};

// Linear search by code, returning the position or -1. Positions hold only while no earlier item
// is removed from the list.
template <class R>
int indexOf(const TRecordList<R>& l, const CodeName<R>& cn, std::int32_t codigo) {
  for (std::size_t i = 0; i < l.items.size(); ++i)
    if ((*l.items[i]).*cn.code == codigo) return static_cast<int>(i);
  return -1;
}

// Exact, case-sensitive match over the loaded items, giving -1 when none fits. With duplicates the
// earliest wins: for codes 1 and 7 both named "A" this returns 1.
template <class R>
std::int32_t firstByName(const TRecordList<R>& l, const CodeName<R>& cn, const std::string& nome) {
  for (const auto& r : l.items)
    if ((*r).*cn.name == nome) return (*r).*cn.code;
  return -1;
}

// Same match as firstByName, but the loop runs to the end so the latest duplicate wins: codes 1
// and 7 both named "A" give 7.
template <class R>
std::int32_t lastByName(const TRecordList<R>& l, const CodeName<R>& cn, const std::string& nome) {
  std::int32_t out = -1;
  for (const auto& r : l.items)
    if ((*r).*cn.name == nome) out = (*r).*cn.code;
  return out;
}

// Creates the row straight in the database without looking for the name first and without adding
// it to a list. The code is drawn before the insert because it is the row's key and also the
// return value.
template <class R>
std::int32_t adicionar(const CodeName<R>& cn, const std::string& nome) {
  R r;
  r.*cn.code = TGerar::GerarCodigo(cn.table);
  r.*cn.name = nome;
  r.Insert();
  return r.*cn.code;
}

// Looks in the loaded list, then in the database, and creates the row as a last resort. Either way
// the record ends up in the list, so the next call with the same name is answered from memory. A
// blank name is not turned away here, unlike in inserirSeNaoExistir.
template <class R>
std::int32_t bancoSeNaoExistir(TRecordList<R>& l, const CodeName<R>& cn, const std::string& nome) {
  std::int32_t c = firstByName(l, cn, nome);
  if (c != -1) return c;
  R* r = l.New();
  // On a hit the query fills the appended record directly. On a miss adicionar inserts through a
  // separate record, and the Select then loads the stored row into the list's own one.
  if (!selecionar(*r, std::string(cn.nameColumn) + "=:nome", {{"nome", nome}})) {
    std::int32_t novo = adicionar(cn, nome);
    r->Select(novo);
  }
  return (*r).*cn.code;
}

// Returns the code of the name, creating the row when the loaded list lacks it; the database is
// not queried for the name, so the list should be loaded beforehand. A blank name creates nothing
// and returns 0, not the -1 of the name searches.
template <class R>
std::int32_t inserirSeNaoExistir(TRecordList<R>& l, const CodeName<R>& cn, const std::string& nome) {
  if (core::trimBlanks(nome).empty()) return 0;
  // The name as typed is stored; it is found again whatever the case of either
  // side, so a name in lower case is not created once more on every call.
  const std::string procurado = core::upperLatin(nome);
  for (const auto& r : l.items)
    if (core::upperLatin((*r).*cn.name) == procurado) return (*r).*cn.code;
  // The new record is itself a member of the list, so a later call finds it there: after "azul" is
  // created, "AZUL" returns the same code.
  R* r = l.New();
  r->*cn.code = TGerar::GerarCodigo(cn.table);
  r->*cn.name = nome;
  r->Insert();
  return r->*cn.code;
}

// Returns the position of the code, loading the row when it is not in the list yet. Code 0 stands
// for no record and gives -1 without a query, as does a code with no row. With three items loaded,
// a newly found row returns 3.
template <class R>
int adicionarSeNaoExistir(TRecordList<R>& l, const CodeName<R>& cn, std::int32_t codigo) {
  if (codigo == 0) return -1;
  int i = indexOf(l, cn, codigo);
  if (i >= 0) return i;
  R* r = l.New();
  if (!r->Select(codigo)) {
    // New() put the empty record at the end, so dropping the last item removes exactly that one
    // and leaves the list as it was. r must not be used after this.
    l.items.pop_back();
    return -1;
  }
  return l.Count() - 1;
}

// Like adicionarSeNaoExistir but without a "not found" answer: a code with no row keeps its place
// as a record holding little more than the code. Callers can therefore index with the result
// unchecked.
template <class R>
int indiceNew(TRecordList<R>& l, const CodeName<R>& cn, std::int32_t codigo) {
  int i = indexOf(l, cn, codigo);
  if (i >= 0) return i;
  R* r = l.New();
  r->Select(codigo);
  // Set after the Select, whose result is ignored, so that even a failed load leaves the code in
  // the record. Without it indexOf would miss the placeholder and each call would query and append
  // again.
  r->*cn.code = codigo;
  return l.Count() - 1;
}

// Copies the rows of another company whose name the session's company lacks.
template <class R>
void importar(const CodeName<R>& cn, std::int64_t acdempresa) {
  TRecordList<R> origem;
  // The company is given explicitly because the source rows belong to acdempresa, not to the
  // session's company.
  origem.LerSql("SELECT * FROM " + std::string(cn.table) + " WHERE cdempresa=:cdempresa", {{"cdempresa", acdempresa}});
  auto progress = session().interaction().startProgress("Importando", 1);
  progress->setMax(0, origem.Count());
  TRecordList<R> novos;
  for (const auto& r : origem.items) {
    // Advances before the existence test, so skipped rows count too and the bar reaches the total
    // set above.
    progress->step(0, (*r).*cn.name);
    R existente;
    if (selecionar(existente, std::string(cn.nameColumn) + "=:nome", {{"nome", (*r).*cn.name}})) continue;
    R* n = novos.New();
    // The copy brings the source's code and company along, so both are replaced afterwards; in the
    // opposite order the new row would keep the other company's key.
    n->CopiarObjeto(*r);
    n->*cn.code = TGerar::GerarCodigo(cn.table);
    n->cdempresa = session().cdempresa();
  }
  // The new rows are collected first and written in one batch, so the name checks in the loop ran
  // before this import inserted anything.
  TModelFiredacArrayDML::Insert(novos);
}

// One descriptor per table: code member, name member, table and name column, in that order. The
// last two are both plain strings, so swapping them would compile.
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
// codigodonome and Codigo differ when a name is repeated: the former gives the first item's code,
// the latter the last one's. Both give -1 when the name is not loaded.
std::int32_t TmarcaList::codigodonome(const std::string& n) const { return firstByName(*this, kMarca, n); }
std::int32_t TmarcaList::Codigo(const std::string& n) const { return lastByName(*this, kMarca, n); }
// Answers from the loaded items alone. An empty string means either that the code is not in the
// list or that its name is empty.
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
// Same lookup as the brand's: a code that is not loaded gives an empty string, without a query.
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
// Not a plain getter: a code not yet in the list is read from the database and appended, which is
// why the method is not const. IndiceNew never returns -1, so the index needs no check; an unknown
// code yields the value of its placeholder record.
core::Currency TtpequipamentoList::vlpreparacao(std::int32_t c) {
  return items[static_cast<std::size_t>(IndiceNew(c))]->vlpreparacao;
}
core::Currency TtpequipamentoList::vloperacao(std::int32_t c) {
  return items[static_cast<std::size_t>(IndiceNew(c))]->vloperacao;
}

// Equipment has no code-and-name descriptor, so the search by code is written out here with the
// same contract: first match, or -1.
int TequipamentoList::Indice(std::int32_t c) const {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i]->cdequipamento == c) return static_cast<int>(i);
  return -1;
}
// Counterpart of indiceNew for equipment: loads the row on first use and appends it, keeping a
// placeholder when there is none. The code is set after the Select so the next Indice finds the
// item instead of adding another.
int TequipamentoList::IndiceNew(std::int32_t c) {
  int i = Indice(c);
  if (i >= 0) return i;
  TEquipamento* e = New();
  e->Select(c);
  e->cdequipamento = c;
  return Count() - 1;
}
// Exact comparison over the loaded items, first match wins. Unlike the name searches it returns 0
// when nothing fits, and an empty plate matches the first equipment that has none.
std::int32_t TequipamentoList::codigodaplaca(const std::string& nuplaca) const {
  for (const auto& e : items)
    if (e->nuplaca == nuplaca) return e->cdequipamento;
  return 0;
}
// Same rules as the plate search, applied to the serial number: the first exact match gives its
// code and 0 means none, so test against 0 rather than -1.
std::int32_t TequipamentoList::codigodoNuSerie(const std::string& nuserie) const {
  for (const auto& e : items)
    if (e->nuserie == nuserie) return e->cdequipamento;
  return 0;
}

}  // namespace orvane::masterdata
