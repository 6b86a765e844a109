/*
 * Maps three record classes to the tables veiculo, tpveiculo and stveiculo, and holds the rules a
 * vehicle must meet before it goes on a transport document. Each Meta() builds its column list
 * once, and registerVeiculoRecords hands the finished descriptions to the record registry. The
 * check methods throw at the first broken rule and ConsistirCTe chains them, while
 * ConsistirNURNTRC returns its complaint as text. The integer getters fall back to a last value
 * for codes they don't know, so the checks belong before them. The static text builders load a
 * vehicle by code; the list lookups search just the items already loaded.
 */
#include "masterdata/carriers/orm/veiculo.h"

#include "core/errors.h"
#include "core/text.h"
#include "masterdata/customers/orm/pessoa.h"

namespace orvane::masterdata {

using namespace persistence;

// The description is a function-local static, so it is built on the first call and the same
// reference comes back afterwards. The parent's Meta() is called while building, which makes sure
// the inherited description exists first.
const RecordMeta& TTpVeiculo::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TTpVeiculo::cdtpveiculo, "cdtpveiculo", Pk));
    c.push_back(col(&TTpVeiculo::nmtpveiculo, "nmtpveiculo", AObrigatorio));
    c.push_back(col(&TTpVeiculo::boplataforma, "boplataforma"));
    c.push_back(col(&TTpVeiculo::bomarcha, "bomarcha"));
    // The column vector is moved into the description and must not be used after this line. The
    // lambda is the factory that produces an empty record of this class.
    return RecordMeta("tpveiculo", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TTpVeiculo>(); });
  }();
  return meta;
}
const RecordMeta& TStVeiculo::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TStVeiculo::cdstveiculo, "cdstveiculo", Pk));
    c.push_back(col(&TStVeiculo::nmstveiculo, "nmstveiculo", AObrigatorio));
    c.push_back(col(&TStVeiculo::nucor, "nucor", AObrigatorio));
    c.push_back(col(&TStVeiculo::bonovo, "bonovo", AObrigatorio));
    c.push_back(col(&TStVeiculo::boalterar, "boalterar", AObrigatorio));
    c.push_back(col(&TStVeiculo::boexcluir, "boexcluir", AObrigatorio));
    c.push_back(col(&TStVeiculo::bogerarinfo, "bogerarinfo", AObrigatorio));
    return RecordMeta("stveiculo", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TStVeiculo>(); });
  }();
  return meta;
}
// Each entry ties a member to its column name, so a member added to the class stays out of this
// mapping until it gets a line here.
const RecordMeta& TVeiculo::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TVeiculo::cdveiculo, "cdveiculo", Pk));
    c.push_back(col(&TVeiculo::cdtpveiculo, "cdtpveiculo", FK));
    c.push_back(col(&TVeiculo::cdstveiculo, "cdstveiculo", FK));
    c.push_back(col(&TVeiculo::cdmarca, "cdmarca", FK));
    c.push_back(col(&TVeiculo::cdmodelo, "cdmodelo", FK));
    c.push_back(col(&TVeiculo::cdmarcamarcha, "cdmarcamarcha", FK));
    c.push_back(col(&TVeiculo::cdmodelomarcha, "cdmodelomarcha", FK));
    c.push_back(col(&TVeiculo::cdcor, "cdcor", FK));
    c.push_back(col(&TVeiculo::cdcorplataforma, "cdcorplataforma", FK));
    c.push_back(col(&TVeiculo::cdcorlateral, "cdcorlateral", FK));
    c.push_back(col(&TVeiculo::cdcortampa, "cdcortampa", FK));
    c.push_back(col(&TVeiculo::cdcormaial, "cdcormaial", FK));
    c.push_back(col(&TVeiculo::cdcorsuportel, "cdcorsuportel", FK));
    c.push_back(col(&TVeiculo::cdtpcombustivel, "cdtpcombustivel", FK));
    c.push_back(col(&TVeiculo::cduf, "cduf", FK));
    c.push_back(col(&TVeiculo::cdmunicipio, "cdmunicipio", FK));
    c.push_back(col(&TVeiculo::cdtransportadora, "cdtransportadora", FK));
    // These codes are text although they are flagged as foreign keys: the checks below compare
    // them with strings such as "00", so a leading zero matters.
    c.push_back(col(&TVeiculo::cdctetprodado, "cdctetprodado", FK));
    c.push_back(col(&TVeiculo::cdctetpcarroceria, "cdctetpcarroceria", FK));
    c.push_back(col(&TVeiculo::cdctetpveiculo, "cdctetpveiculo", FK));
    c.push_back(col(&TVeiculo::cdctetpproprietario, "cdctetpproprietario", FK));
    c.push_back(col(&TVeiculo::cdcntcusto, "cdcntcusto", FK));
    c.push_back(col(&TVeiculo::cdfuncionario, "cdfuncionario", FK));
    c.push_back(col(&TVeiculo::cdcategcombveic, "cdcategcombveic", FK));
    c.push_back(col(&TVeiculo::nutpcategoriaveiculo, "nutpcategoriaveiculo", FK));
    c.push_back(col(&TVeiculo::nuplaca, "nuplaca", AObrigatorio));
    c.push_back(col(&TVeiculo::nurntrc, "nurntrc"));
    c.push_back(col(&TVeiculo::nurenavam, "nurenavam"));
    c.push_back(col(&TVeiculo::nuchassi, "nuchassi"));
    c.push_back(col(&TVeiculo::numotor, "numotor"));
    c.push_back(col(&TVeiculo::nudcr, "nudcr"));
    c.push_back(col(&TVeiculo::dsmodelo, "dsmodelo"));
    c.push_back(col(&TVeiculo::nuano, "nuano"));
    c.push_back(col(&TVeiculo::nuanomodelo, "nuanomodelo"));
    c.push_back(col(&TVeiculo::vlkm, "vlkm"));
    c.push_back(col(&TVeiculo::nucilindradas, "nucilindradas"));
    c.push_back(col(&TVeiculo::nuhp, "nuhp"));
    c.push_back(col(&TVeiculo::pstara, "pstara"));
    c.push_back(col(&TVeiculo::pscapacidade, "pscapacidade"));
    c.push_back(col(&TVeiculo::pscapacidadem3, "pscapacidadem3"));
    c.push_back(col(&TVeiculo::nueixos, "nueixos"));
    c.push_back(col(&TVeiculo::dsmodeloplataforma, "dsmodeloplataforma"));
    c.push_back(col(&TVeiculo::nuserieplataforma, "nuserieplataforma"));
    c.push_back(col(&TVeiculo::cdniev, "cdniev"));
    c.push_back(col(&TVeiculo::numarcha, "numarcha"));
    c.push_back(col(&TVeiculo::nuseriemarcha, "nuseriemarcha"));
    c.push_back(col(&TVeiculo::nuanomarcha, "nuanomarcha"));
    c.push_back(col(&TVeiculo::bonaoenviarproprietariomdfe, "bonaoenviarproprietariomdfe"));
    c.push_back(col(&TVeiculo::dsobservacao, "dsobservacao"));
    return RecordMeta("veiculo", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TVeiculo>(); });
  }();
  return meta;
}

// Calling Meta() here forces the descriptions to be built. The pointers stay valid because they
// refer to statics that live until the program ends.
void registerVeiculoRecords() {
  for (const RecordMeta* m : {&TVeiculo::Meta(), &TTpVeiculo::Meta(), &TStVeiculo::Meta()}) registerRecord(*m);
}

namespace {
// Does not return, so a check that calls it needs no result or else branch. The error carries a
// text but no field name.
[[noreturn]] void recusar(const std::string& texto) { throw core::ValidationError(texto); }
// Compares the exact text: "03" is accepted, while "3", "07" and an empty string are not.
bool tprodadoValido(const std::string& t) {
  for (const char* v : {"00", "01", "02", "03", "04", "05", "06"})
    if (t == v) return true;
  return false;
}
}  // namespace

// Zero is the member's default and stands for no state chosen.
void TVeiculo::check_uf_veiculo() const {
  if (cduf == 0) recusar("A UF não está definida no cadastro do veículo " + nuplaca + ".");
}

// Counts characters rather than bytes and sets just an upper limit: an empty or short number
// passes here, whereas ConsistirNURNTRC also looks at the lower side.
void TVeiculo::check_rntrc_tamanho() const {
  if (core::utf8Length(nurntrc) > 8) recusar("O número RNTRC do veículo " + nuplaca + " está maior do 8 caracteres.");
}

void TVeiculo::check_ctetpveiculo() const {
  if (cdctetpveiculo != "0" && cdctetpveiculo != "1")
    recusar("Tipo de Veículo não definido no cadastro do veículo " + nuplaca + ".");
}

void TVeiculo::check_tprodado() const {
  if (!tprodadoValido(cdctetprodado)) recusar("Tipo de Rodado não está definido no cadastro do veículo " + nuplaca + ".");
}

// Accepts 0, 1 and 2. Since 0 is also the member's default, a record where nothing was chosen
// passes.
void TVeiculo::Check_tpproprietario() const {
  if (cdctetpproprietario < 0 || cdctetpproprietario > 2)
    recusar("Tipo de Proprietario não está definido no cadastro do veículo " + nuplaca + ".");
}

// Refuses one pair: "0" with "00" throws, while "1" with "00" or "0" with "01" passes.
void TVeiculo::Check_ctetpveiculo_ctetprodado() const {
  if (cdctetpveiculo == "0" && cdctetprodado == "00")
    recusar("Quando tipo de veiculo for " + nomeDoCodigoTexto("ctetpveiculo", cdctetpveiculo) +
            " o tipo de rodado não pode ser " + nomeDoCodigoTexto("ctetprodado", cdctetprodado) + ".");
}

// The first failure throws, so the user sees one message at a time. The pair check comes last
// because it builds its message from codes the earlier checks have accepted.
void TVeiculo::ConsistirCTe() const {
  check_uf_veiculo();
  check_rntrc_tamanho();
  check_ctetpveiculo();
  check_tprodado();
  Check_tpproprietario();
  Check_ctetpveiculo_ctetprodado();
}

// Returns the message instead of throwing, so the caller decides what to do with it. For emitter
// type 1, lengths 0, 5 and 9 each give a text and length 8 gives an empty one.
std::string TVeiculo::ConsistirNURNTRC(std::int32_t acdmdfetpemitente) const {
  std::size_t n = core::utf8Length(nurntrc);
  // Emitter type 2 excuses an empty number only; once something is typed, the length rules below
  // apply to it too.
  if (acdmdfetpemitente != 2 && n == 0) return "Veiculo " + nuplaca + " não esta com o número RNTC preenchido.";
  if (n > 8) return "Veiculo " + nuplaca + " está com o número RNTC (" + nurntrc + " acima de 8 caracteres.";
  if (n >= 1 && n <= 7) return "Veiculo " + nuplaca + " está com o número RNTC (" + nurntrc + " abaixo de 8 caracteres.";
  return {};
}

// Any text other than "0" gives 1, an empty one included; check_ctetpveiculo is what rules such
// values out.
int TVeiculo::getCTEtpveiculo() const { return cdctetpveiculo == "0" ? 0 : 1; }

int TVeiculo::gettprodado() const {
  // Builds "00" to "05" in turn, so "03" returns 3. Whatever matches none of them, "06" included,
  // falls through to 6.
  for (int i = 0; i <= 5; ++i)
    if (cdctetprodado == std::string("0") + static_cast<char>('0' + i)) return i;
  return 6;
}

int TVeiculo::gettpproprietario() const {
  if (cdctetpproprietario == 0) return 0;
  if (cdctetpproprietario == 1) return 1;
  return 2;
}

// The result ends with a comma and a space, so more text can follow it directly.
std::string TVeiculo::MarcaPlacaRenavam(std::int32_t cdveiculo) {
  TVeiculo v;
  if (!v.Select(cdveiculo)) return {};
  return "Marca " + nomeDoCodigo("marca", v.cdmarca) + ", " + "Placa " + v.nuplaca + ", " + "Renavam " + v.nurenavam +
         ", ";
}

std::string TVeiculo::PlacaUf(std::int32_t cdveiculo, const std::string& label) {
  TVeiculo v;
  // The plate is read after Select has succeeded; a vehicle without a plate is treated like a
  // missing one.
  if (!v.Select(cdveiculo) || v.nuplaca.empty()) return {};
  return "Placa " + label + ": " + v.nuplaca + " UF: " + referencias().sguf(v.cduf);
}

// Linear search that returns the first match. The index holds until the list changes.
int TveiculoList::indice(std::int32_t cdveiculo) const {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i]->cdveiculo == cdveiculo) return static_cast<int>(i);
  return -1;
}

std::string TveiculoList::NuPlaca(std::int32_t cdveiculo) const {
  int i = indice(cdveiculo);
  return i < 0 ? std::string() : items[static_cast<std::size_t>(i)]->nuplaca;
}

// Keeps looping after a match, so with duplicate plates the last vehicle wins, unlike indice. The
// plate must match exactly, letter case included.
std::int32_t TveiculoList::Codigo(const std::string& nuplaca) const {
  std::int32_t out = -1;
  for (const auto& v : items)
    if (v->nuplaca == nuplaca) out = v->cdveiculo;
  return out;
}

}  // namespace orvane::masterdata
