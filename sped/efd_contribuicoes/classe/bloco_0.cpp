/*
 * Writes and reads Block 0, the opening block that identifies the company, its accountant,
 * establishments, participants and items. Tables of Campo describe the fields of each register in
 * line order, and both Gravar and LerCampos work from them, so the two directions stay in step.
 * Writing goes 0000, 0001 with its whole tree, then 0990, and along the way it raises the shared
 * line total and the counters by register that later feed the 9900 entries. Reading looks up the
 * register's code in a table whose entry fetches or creates the record under the last parent and
 * fills it. The first functions give every block the layout version and start date on which its
 * fields depend.
 */
#include "sped/efd_contribuicoes/classe/bloco_0.h"

#include "core/text.h"
#include "platform/dfe/checks.h"

namespace orvane::sped::contribuicoes {

// While reading, both the version and the start date come from the 0000 record as it was read, not
// from the DT_INI of the block. The 0000 line must therefore be read before lines whose fields
// depend on the version. Without a linked Bloco_0 the context keeps its default values.
CtxLinha TZAZiSPED::ContextoLeitura() const {
  CtxLinha c;
  if (Bloco_0) {
    c.versao = Bloco_0->Registro0000().COD_VER;
    c.dtIni = Bloco_0->Registro0000().DT_INI;
  }
  return c;
}

// Consumes exactly one field and accepts only the texts "0" and "1". An empty field, "2" or "01"
// raises EConversaoErro and leaves the record unchanged.
void TZAZiSPED::LerAbertura(TZAZiSpedPCImportar_Base& l, TOpenBlocos& r) {
  const std::string t = l.ProximoCampo();
  if (t != "0" && t != "1")
    throw EConversaoErro("'" + core::shownValue(t) + "' não é um indicador de movimento válido (0 ou 1)");
  // The meaning runs against the usual reading of 1 as yes: "1" says the block has no data and "0"
  // says it has.
  r.IND_MOV = t == "1" ? imSemDados : imComDados;
}

// The context for writing: the start date is the DT_INI of the block itself and only the version
// is taken from 0000. Compare ContextoLeitura, which takes both from 0000.
CtxLinha TZAZiSPED::Contexto() const {
  CtxLinha c;
  c.dtIni = DT_INI;
  if (Bloco_0) c.versao = Bloco_0->Registro0000().COD_VER;
  return c;
}

namespace {

using F = Fill;
using V = Vazio;

// Fills an entry for an enum field with its writer and its reader. The unary plus turns the lambda
// into a plain function pointer, which membro accepts as well as a pointer to a member. The macro
// runs from .membro straight to .ler, so an entry that needs a member declared between them, such
// as .tamanho, has to be spelled out.
#define EFDPC_COD(R, campo) \
  .membro = +[](const R& r, const CtxLinha&) -> std::string { return CodigoEnum(r.campo); }, EFDPC_LER_COD(R, campo)

// The position of an entry is the position of the field in the line, so entries cannot be
// reordered, and one inserted in the middle shifts every field after it in both writing and
// reading.
const Campo<TRegistro0000> k0000[] = {
    {EFDPC_COD(TRegistro0000, COD_VER)},
    {EFDPC_COD(TRegistro0000, TIPO_ESCRIT)},
    // No special situation is an empty field, and reads back as none.
    {.membro = +[](const TRegistro0000& r, const CtxLinha&) -> std::string { return CodigoEnum(r.IND_SIT_ESP); },
     .ler = +[](TRegistro0000& r, const std::string& t, const CtxLinha&) {
       r.IND_SIT_ESP = t.empty() ? indNenhum : LerEnum<TZAZiIndSitEsp>(t);
     }},
    {.membro = +[](const TRegistro0000& r, const CtxLinha&) -> std::string {
       // The previous receipt number goes out only for a rectifying file. For another type the
       // field is written empty even if the record still holds a number, but the reader stores
       // whatever the line has, whatever the type.
       return r.TIPO_ESCRIT == tpEscrRetificadora ? r.NUM_REC_ANTERIOR : std::string();
     },
     .ler = +[](TRegistro0000& r, const std::string& t, const CtxLinha&) { r.NUM_REC_ANTERIOR = t; }},
    {.membro = &TRegistro0000::DT_INI, .fill = F::Data},
    {.membro = &TRegistro0000::DT_FIN, .fill = F::Data},
    {.membro = &TRegistro0000::NOME},
    {.membro = &TRegistro0000::CNPJ},
    {.membro = &TRegistro0000::UF},
    {.membro = &TRegistro0000::COD_MUN, .fill = F::Inteiro, .tamanho = 7, .nome = "COD_MUN"},
    {.membro = &TRegistro0000::SUFRAMA, .tamanho = 9, .vazio = V::SeZero, .nome = "SUFRAMA"},
    {EFDPC_COD(TRegistro0000, IND_NAT_PJ)},
    {EFDPC_COD(TRegistro0000, IND_ATIV)},
};
const Campo<TRegistro0035> k0035[] = {
    {.membro = &TRegistro0035::COD_SCP, .tamanho = 14, .nome = "COD_SCP"},
    {.membro = &TRegistro0035::DESC_SCP},
    {.membro = &TRegistro0035::INF_COMP},
};
const Campo<TRegistro0100> k0100[] = {
    {.membro = &TRegistro0100::NOME},
    {.membro = &TRegistro0100::CPF},
    {.membro = &TRegistro0100::CRC},
    {.membro = &TRegistro0100::CNPJ},
    {.membro = &TRegistro0100::CEP, .tamanho = 8, .vazio = V::SeZero, .nome = "CEP"},
    {.membro = &TRegistro0100::ENDERECO},
    {.membro = &TRegistro0100::NUM},
    {.membro = &TRegistro0100::COMPL},
    {.membro = &TRegistro0100::BAIRRO},
    {.membro = &TRegistro0100::FONE, .tamanho = 10, .vazio = V::SeZero, .nome = "FONE"},
    {.membro = &TRegistro0100::FAX, .tamanho = 10, .vazio = V::SeZero, .nome = "FAX"},
    {.membro = &TRegistro0100::EMAIL},
    {.membro = &TRegistro0100::COD_MUN, .fill = F::Inteiro, .tamanho = 7, .vazio = V::SeZero, .nome = "COD_MUN"},
};

// IND_APRO_CRED and IND_REG_CUM depend on the regime and, for IND_REG_CUM, on
// the activity of 0000; the version decides which of them the line has.
struct Linha0110 {
  // Borrowed, not owned: the row lives only for the Gravar call in WriteRegistro0001.
  const TRegistro0110* r;
  // Copied from 0000 because a field function receives just the row and the CtxLinha, and the
  // context does not carry the activity.
  TZAZiIndAtiv ativ;
};
// For writing only, as its rows are Linha0110 and not the record; ler0110 does the reading and
// must follow the same order and the same version limit.
const Campo<Linha0110> k0110[] = {
    {.membro = +[](const Linha0110& l, const CtxLinha&) { return CodigoEnum(l.r->COD_INC_TRIB); }},
    {.membro = +[](const Linha0110& l, const CtxLinha& c) -> std::string {
       // From layout 1.0.1 on a purely cumulative company has no credit method to state, so the
       // field is empty but still holds its place. In earlier layouts the code is written for that
       // regime too.
       if (c.versao >= vlVersao101 && l.r->COD_INC_TRIB == codEscrOpIncCumulativo) return {};
       return CodigoEnum(l.r->IND_APRO_CRED);
     }},
    {.membro = +[](const Linha0110& l, const CtxLinha&) { return CodigoEnum(l.r->COD_TIPO_CONT); }},
    {.membro = +[](const Linha0110& l, const CtxLinha&) -> std::string {
       // The criterion is filled only for the cumulative regime outside the financial activity.
       // The field is empty in the other cases, and before layout 2.0.1 it is not in the line at
       // all, which then ends at COD_TIPO_CONT.
       if (l.r->COD_INC_TRIB != codEscrOpIncCumulativo || l.ativ == indAtivoFincanceira) return {};
       return CodigoEnum(l.r->IND_REG_CUM);
     },
     .desde = vlVersao201},
};
const Campo<TRegistro0111> k0111[] = {
    {.membro = &TRegistro0111::REC_BRU_NCUM_TRIB_MI, .fill = F::Numero},
    {.membro = &TRegistro0111::REC_BRU_NCUM_NT_MI, .fill = F::Numero},
    {.membro = &TRegistro0111::REC_BRU_NCUM_EXP, .fill = F::Numero},
    {.membro = &TRegistro0111::REC_BRU_CUM, .fill = F::Numero},
    {.membro = &TRegistro0111::REC_BRU_TOTAL, .fill = F::Numero},
};
const Campo<TRegistro0120> k0120[] = {
    {.membro = &TRegistro0120::MES_DISPENSA, .tamanho = 6, .nome = "MES_DISPENSA"},
    {.membro = &TRegistro0120::INF_COMP},
};
const Campo<TRegistro0140> k0140[] = {
    {.membro = &TRegistro0140::COD_EST},
    {.membro = &TRegistro0140::NOME},
    {.membro = &TRegistro0140::CNPJ},
    {.membro = &TRegistro0140::UF},
    {.membro = &TRegistro0140::IE},
    {.membro = &TRegistro0140::COD_MUN, .fill = F::Inteiro, .tamanho = 7, .nome = "COD_MUN"},
    {.membro = &TRegistro0140::IM},
    {.membro = &TRegistro0140::SUFRAMA},
};
// COD_INC_TRIB is text here, unlike the enum of 0110, and write0140 takes an empty one to mean
// that the establishment has no 0145.
const Campo<TRegistro0145> k0145[] = {
    {.membro = &TRegistro0145::COD_INC_TRIB},
    {.membro = &TRegistro0145::VL_REC_TOT, .fill = F::Numero},
    {.membro = &TRegistro0145::VL_REC_ATIV, .fill = F::Numero},
    {.membro = &TRegistro0145::VL_REC_DEMAIS_ATIV, .fill = F::Numero},
    {.membro = &TRegistro0145::INFO_COMPL},
};
const Campo<TRegistro0150> k0150[] = {
    {.membro = &TRegistro0150::COD_PART},
    {.membro = &TRegistro0150::NOME},
    {.membro = &TRegistro0150::COD_PAIS},
    {.membro = &TRegistro0150::CNPJ},
    {.membro = &TRegistro0150::CPF},
    {.membro = &TRegistro0150::IE},
    // The municipality only for a participant in Brazil.
    {.membro = +[](const TRegistro0150& r, const CtxLinha&) -> std::string {
       // Both spellings of the country code count, with and without the leading zero. For another
       // country, or an empty code, a municipality held in the record is left out of the line.
       if (r.COD_PAIS != "01058" && r.COD_PAIS != "1058") return {};
       return core::formatInt(r.COD_MUN);
     },
     .tamanho = 7,
     .vazio = V::SeZero,
     .ler = +[](TRegistro0150& r, const std::string& t, const CtxLinha&) {
       std::int64_t n = 0;
       // An empty field is allowed and gives 0. Otherwise only digits pass, seven at most, which
       // rules out signs, blanks and separators and keeps the value within an int: "3550308"
       // becomes 3550308, while "35503081" and "-1" raise EConversaoErro. Shorter codes such as
       // "123" are accepted.
       const bool digitos = !t.empty() && t.size() <= 7 && t.find_first_not_of("0123456789") == std::string::npos;
       if (!t.empty() && (!digitos || !core::scaleDecimal(t, 0, n)))
         throw EConversaoErro("'" + core::shownValue(t) + "' não é um código de município válido");
       r.COD_MUN = static_cast<int>(n);
     },
     .nome = "COD_MUN"},
    {.membro = &TRegistro0150::SUFRAMA},
    {.membro = &TRegistro0150::ENDERECO},
    {.membro = &TRegistro0150::NUM},
    {.membro = &TRegistro0150::COMPL},
    {.membro = &TRegistro0150::BAIRRO},
};
const Campo<TRegistro0190> k0190[] = {{.membro = &TRegistro0190::UNID}, {.membro = &TRegistro0190::DESCR}};
const Campo<TRegistro0200> k0200[] = {
    {.membro = &TRegistro0200::COD_ITEM},
    {.membro = &TRegistro0200::DESCR_ITEM},
    {.membro = &TRegistro0200::COD_BARRA},
    {.membro = &TRegistro0200::COD_ANT_ITEM},
    {.membro = &TRegistro0200::UNID_INV},
    {EFDPC_COD(TRegistro0200, TIPO_ITEM)},
    {.membro = &TRegistro0200::COD_NCM},
    {.membro = &TRegistro0200::EX_IPI},
    {.membro = &TRegistro0200::COD_GEN},
    {.membro = &TRegistro0200::COD_LST},
    {.membro = &TRegistro0200::ALIQ_ICMS, .fill = F::VL, .tamanho = 6, .decimais = 2, .nome = "ALIQ_ICMS"},
};
const Campo<TRegistro0205> k0205[] = {
    {.membro = &TRegistro0205::DESCR_ANT_ITEM},
    {.membro = &TRegistro0205::DT_INI, .fill = F::Data},
    {.membro = &TRegistro0205::DT_FIM, .fill = F::Data},
    {.membro = &TRegistro0205::COD_ANT_ITEM},
};
const Campo<TRegistro0206> k0206[] = {{.membro = &TRegistro0206::COD_COMB}};
const Campo<TRegistro0208> k0208[] = {
    {EFDPC_COD(TRegistro0208, COD_TAB)},
    {.membro = &TRegistro0208::COD_GRU},
    {.membro = &TRegistro0208::MARCA_COM},
};
const Campo<TRegistro0400> k0400[] = {{.membro = &TRegistro0400::COD_NAT}, {.membro = &TRegistro0400::DESCR_NAT}};
const Campo<TRegistro0450> k0450[] = {{.membro = &TRegistro0450::COD_INF}, {.membro = &TRegistro0450::TXT}};
// IND_CTA does not use EFDPC_COD because it also sets .tamanho, and designated initializers must
// follow the order in which Campo declares its members, with .tamanho between .membro and .ler.
const Campo<TRegistro0500> k0500[] = {
    {.membro = &TRegistro0500::DT_ALT, .fill = F::Data},
    {EFDPC_COD(TRegistro0500, COD_NAT_CC)},
    {.membro = +[](const TRegistro0500& r, const CtxLinha&) -> std::string { return CodigoEnum(r.IND_CTA); },
     .tamanho = 1,
     EFDPC_LER_COD(TRegistro0500, IND_CTA)},
    {.membro = &TRegistro0500::NIVEL},
    {.membro = &TRegistro0500::COD_CTA},
    {.membro = &TRegistro0500::NOME_CTA},
    {.membro = &TRegistro0500::COD_CTA_REF},
    {.membro = &TRegistro0500::CNPJ_EST},
};
const Campo<TRegistro0600> k0600[] = {
    {.membro = &TRegistro0600::DT_ALT, .fill = F::Data},
    {.membro = &TRegistro0600::COD_CCUS},
    {.membro = &TRegistro0600::CCUS},
};
#define EFDPC_0900(campo) {.membro = &TRegistro0900::campo, .fill = F::VD, .decimais = 2}
// The totals go out as the caller stored them. Nothing here adds up the blocks to obtain the
// totals of the period.
const Campo<TRegistro0900> k0900[] = {
    EFDPC_0900(REC_TOTAL_BLOCO_A), EFDPC_0900(REC_NRB_BLOCO_A), EFDPC_0900(REC_TOTAL_BLOCO_C),
    EFDPC_0900(REC_NRB_BLOCO_C),   EFDPC_0900(REC_TOTAL_BLOCO_D), EFDPC_0900(REC_NRB_BLOCO_D),
    EFDPC_0900(REC_TOTAL_BLOCO_F), EFDPC_0900(REC_NRB_BLOCO_F),   EFDPC_0900(REC_TOTAL_BLOCO_I),
    EFDPC_0900(REC_NRB_BLOCO_I),   EFDPC_0900(REC_TOTAL_BLOCO_1), EFDPC_0900(REC_NRB_BLOCO_1),
    EFDPC_0900(REC_TOTAL_PERIODO), EFDPC_0900(REC_TOTAL_NRB_PERIODO),
};
#undef EFDPC_0900
#undef EFDPC_COD

// An empty document passes, so this tests the form and never the presence. Where a document is
// required, a separate Check has to say so, as 0100 does for CPF and CNPJ.
bool documentoValido(const std::string& s, bool (*f)(std::string_view)) { return s.empty() || f(s); }

// Shared by LimpaRegistros, which zeroes these counters, and by EntradasRegistros, which reports
// them. A new register needs a line here: without it the counter would keep its old value after a
// reset and be left out of the entries.
const Contador<TBloco_0> kContadores0[] = {
    {"0035", &TBloco_0::Registro0035Count},
    {"0100", &TBloco_0::Registro0100Count},
    {"0110", &TBloco_0::Registro0110Count},
    {"0111", &TBloco_0::Registro0111Count},
    {"0120", &TBloco_0::Registro0120Count},
    {"0140", &TBloco_0::Registro0140Count},
    {"0145", &TBloco_0::Registro0145Count},
    {"0150", &TBloco_0::Registro0150Count},
    {"0190", &TBloco_0::Registro0190Count},
    {"0200", &TBloco_0::Registro0200Count},
    {"0205", &TBloco_0::Registro0205Count},
    {"0206", &TBloco_0::Registro0206Count},
    {"0208", &TBloco_0::Registro0208Count},
    {"0400", &TBloco_0::Registro0400Count},
    {"0450", &TBloco_0::Registro0450Count},
    {"0500", &TBloco_0::Registro0500Count},
    {"0600", &TBloco_0::Registro0600Count},
    {"0900", &TBloco_0::Registro0900Count},
};

}  // namespace

// The length of the text decides which key is compared: 14 characters look only at CNPJ, 11 only
// at CPF, and any other length at COD_PART. A CNPJ with punctuation has 18 characters and so is
// compared with the participant codes. An empty text matches a participant whose code is empty.
bool TRegistro0150List::LocalizaRegistro(std::string_view Value) const {
  for (const auto& r : *this) {
    if (Value.size() == 14 ? r->CNPJ == Value : Value.size() == 11 ? r->CPF == Value : r->COD_PART == Value)
      return true;
  }
  return false;
}
// This search and the three after it walk the list and compare the whole text, so case, blanks and
// leading zeros count. An empty list gives false.
bool TRegistro0190List::LocalizaRegistro(std::string_view v) const {
  for (const auto& r : *this)
    if (r->UNID == v) return true;
  return false;
}
bool TRegistro0200List::LocalizaRegistro(std::string_view v) const {
  for (const auto& r : *this)
    if (r->COD_ITEM == v) return true;
  return false;
}
bool TRegistro0400List::LocalizaRegistro(std::string_view v) const {
  for (const auto& r : *this)
    if (r->COD_NAT == v) return true;
  return false;
}
bool TRegistro0500List::LocalizaRegistro(std::string_view v) const {
  for (const auto& r : *this)
    if (r->COD_CTA == v) return true;
  return false;
}

// The records are null until LimpaRegistros creates them, and the rest of the class dereferences
// them without a test.
TBloco_0::TBloco_0() { LimpaRegistros(); }

// Brings the block back to its initial state. The old records are destroyed, so references
// obtained earlier from the accessors or the New methods must not be used afterwards. Call it
// between two writings, because the line total and the counters only ever grow while writing.
void TBloco_0::LimpaRegistros() {
  r0000_ = std::make_unique<TRegistro0000>();
  r0001_ = std::make_unique<TRegistro0001>();
  r0990_ = {};
  Conteudo.clear();
  ZerarContadores(*this, kContadores0);
}

// The establishment that receives the next child, always the last one added. With none, it throws
// an error naming the child's code, passed in filho, instead of taking the last element of an
// empty list.
TRegistro0140& TBloco_0::ultimo0140(const char* filho) {
  if (r0001_->Registro0140.Count() == 0)
    throw std::runtime_error(FormatarMensagem(
        "O registro %s deve ser filho do registro 0140, e não existe nenhum 0140 pai!", {filho}));
  return r0001_->Registro0140.Ultimo();
}

// Checks two levels: first that there is a 0140, then that this 0140 has an item. A new 0140
// starts with no items, so a 0205 added right after it fails even if the previous establishment
// had some.
TRegistro0200& TBloco_0::ultimo0200() {
  TRegistro0140& e = ultimo0140("0200");
  if (e.Registro0200.Count() == 0)
    throw std::runtime_error("O registro 0205 deve ser filho do registro 0200, e não existe nenhum 0200 pai!");
  return e.Registro0200.Ultimo();
}

// Each 0140 holds a single 0145, so a second call returns the same record and does not add one.
// The same applies to 0206 and 0208 within an item; the others here append to a list.
TRegistro0145& TBloco_0::Registro0145New() { return ultimo0140("0145").Registro0145; }
TRegistro0150& TBloco_0::Registro0150New() { return ultimo0140("0150").Registro0150.New(); }
TRegistro0190& TBloco_0::Registro0190New() { return ultimo0140("0190").Registro0190.New(); }
TRegistro0200& TBloco_0::Registro0200New() { return ultimo0140("0200").Registro0200.New(); }
TRegistro0205& TBloco_0::Registro0205New() { return ultimo0200().Registro0205.New(); }
TRegistro0206& TBloco_0::Registro0206New() { return ultimo0200().Registro0206; }
TRegistro0208& TBloco_0::Registro0208New() { return ultimo0200().Registro0208; }
TRegistro0400& TBloco_0::Registro0400New() { return ultimo0140("0400").Registro0400.New(); }
TRegistro0450& TBloco_0::Registro0450New() { return ultimo0140("0450").Registro0450.New(); }
// Created on the first call and returned again by later ones. Its mere existence makes
// WriteRegistro0001 write the 0900 line, so do not call this just to look at the values.
TRegistro0900& TBloco_0::Registro0900New() {
  if (!r0001_->Registro0900) r0001_->Registro0900 = std::make_unique<TRegistro0900>();
  return *r0001_->Registro0900;
}

void TBloco_0::WriteRegistro0000() {
  const TRegistro0000& r = *r0000_;
  Check(documentoValido(r.CNPJ, platform::dfe::validarCNPJ), "(0-0000) ENTIDADE: O CNPJ \"%s\" digitado é inválido!",
        {r.CNPJ});
  Check(platform::dfe::validarUF(r.UF), "(0-0000) ENTIDADE: A UF \"%s\" digitada é inválido!", {r.UF});
  Check(municipio(r.COD_MUN), "(0-0000) ENTIDADE: O código do município \"%s\" digitado é inválido!",
        {core::formatInt(r.COD_MUN)});
  CtxLinha c = Contexto();
  // The version comes from the record being written, so the line is right even if this block's own
  // Bloco_0 link is not set. The other writers of this block do the same.
  c.versao = r.COD_VER;
  Gravar("0000", k0000, r, c, r0990_.QTD_LIN_0);
}

void TBloco_0::WriteRegistro0001() {
  int& qtd = r0990_.QTD_LIN_0;
  const TRegistro0001& a = *r0001_;
  CtxLinha c = Contexto();
  c.versao = r0000_->COD_VER;
  Gravar(LFill("0001") + LFill(static_cast<int>(a.IND_MOV), 0), qtd);
  // Without data the block is only 0000, 0001 and 0990; records already in the tree are skipped
  // and their counters stay as they were.
  if (a.IND_MOV != imComDados) return;

  // 0035 is written only for periods starting on or after 1 March 2014. The counter is raised
  // inside the same condition, so a period starting on 28 February 2014 has neither lines nor a
  // count.
  if (DT_INI >= core::Date::fromCivil(2014, 3, 1)) {
    for (const auto& r : a.Registro0035) Gravar("0035", k0035, *r, c, qtd);
    Registro0035Count += a.Registro0035.Count();
  }
  for (const auto& p : a.Registro0100) {
    const TRegistro0100& r = *p;
    // One of the two documents is enough, and text made only of blanks counts as missing. The form
    // of each is checked below, where an empty one passes.
    Check(!(core::trimBlanks(r.CPF).empty() && core::trimBlanks(r.CNPJ).empty()),
          "(0-0100) CONTADOR %s: O CNPJ/CPF é obrigatório!", {r.NOME});
    Check(!r.CRC.empty(), "(0-0100) CONTADOR %s: O CRC é obrigatório!", {r.NOME});
    Check(documentoValido(r.CPF, platform::dfe::validarCPF), "(0-0100) CONTADOR %s: O CPF \"%s\" digitado é inválido!",
          {r.NOME, r.CPF});
    Check(documentoValido(r.CNPJ, platform::dfe::validarCNPJ),
          "(0-0100) CONTADOR %s: O CNPJ \"%s\" digitado é inválido!", {r.NOME, r.CNPJ});
    Check(municipio(r.COD_MUN), "(0-0100) CONTADOR %s: O código do município \"%s\" digitado é inválido!",
          {r.NOME, core::formatInt(r.COD_MUN)});
    Check(!r.NOME.empty(), "(0-0100) CONTADOR: O nome do contabilista/escritório é obrigatório!");
    Gravar("0100", k0100, r, c, qtd);
  }
  Registro0100Count += a.Registro0100.Count();

  const TRegistro0110& r110 = a.Registro0110;
  // Written once whenever the block has data, even if the caller never touched the record, in
  // which case it carries the default values.
  Gravar("0110", k0110, Linha0110{&r110, r0000_->IND_ATIV}, c, qtd);
  ++Registro0110Count;
  // The gross revenues serve to share out the credits, so 0111 appears only when the regime has a
  // non-cumulative part and the method is the proportional one. For a purely cumulative company
  // the method is ignored, whatever the record holds.
  if ((r110.COD_INC_TRIB == codEscrOpIncNaoCumulativo || r110.COD_INC_TRIB == codEscrOpIncAmbos) &&
      r110.IND_APRO_CRED == indMetodoDeRateioProporcional) {
    Gravar("0111", k0111, r110.Registro0111, c, qtd);
    ++Registro0111Count;
  }

  for (const auto& r : a.Registro0120) Gravar("0120", k0120, *r, c, qtd);
  Registro0120Count += a.Registro0120.Count();
  for (const auto& r : a.Registro0140) write0140(*r);
  Registro0140Count += a.Registro0140.Count();

  for (const auto& p : a.Registro0500) {
    const TRegistro0500& r = *p;
    // An empty text here means that the enum value has no code; the message then shows its number,
    // as there is no code to show.
    const std::string nat = CodigoEnum(r.COD_NAT_CC);
    Check(!nat.empty(), "(0-0500) O código da natureza da conta/grupo de contas \"%s\" digitado é inválido!",
          {core::formatInt(static_cast<int>(r.COD_NAT_CC))});
    const std::string ind = CodigoEnum(r.IND_CTA);
    Check(ind == "S" || ind == "A", "(0-0500) O indicador \"%s\" do tipo de conta, deve ser informado  S ou A!",
          {ind});
    Gravar("0500", k0500, r, c, qtd);
  }
  Registro0500Count += a.Registro0500.Count();
  for (const auto& r : a.Registro0600) Gravar("0600", k0600, *r, c, qtd);
  Registro0600Count += a.Registro0600.Count();
  if (a.Registro0900) {
    Gravar("0900", k0900, *a.Registro0900, c, qtd);
    ++Registro0900Count;
  }
}

void TBloco_0::write0140(const TRegistro0140& e) {
  int& qtd = r0990_.QTD_LIN_0;
  CtxLinha c = Contexto();
  c.versao = r0000_->COD_VER;
  Gravar("0140", k0140, e, c, qtd);
  // Needs both a filled code and a period starting before 1 January 2025: a start on 1 December
  // 2024 still writes the line, one on 1 January 2025 does not.
  if (!e.Registro0145.COD_INC_TRIB.empty() && DT_INI < core::Date::fromCivil(2025, 1, 1)) {
    Gravar("0145", k0145, e.Registro0145, c, qtd);
    ++Registro0145Count;
  }
  for (const auto& p : e.Registro0150) {
    const TRegistro0150& r = *p;
    if (!r.CNPJ.empty())
      Check(platform::dfe::validarCNPJ(r.CNPJ), "(0-0150) %s-%s, o CNPJ \"%s\" digitado é inválido!",
            {r.COD_PART, r.NOME, r.CNPJ});
    if (!r.CPF.empty())
      Check(platform::dfe::validarCPF(r.CPF), "(0-0150) %s-%s, o CPF \"%s\" digitado é inválido!",
            {r.COD_PART, r.NOME, r.CPF});
    Check(!r.NOME.empty(), "(0-0150) O nome do participante é obrigatório!");
    Gravar("0150", k0150, r, c, qtd);
  }
  Registro0150Count += e.Registro0150.Count();
  for (const auto& r : e.Registro0190) Gravar("0190", k0190, *r, c, qtd);
  Registro0190Count += e.Registro0190.Count();
  for (const auto& p : e.Registro0200) {
    const TRegistro0200& r = *p;
    // The genus is optional, but when given it must be exactly two digits: "87" passes, while "8"
    // and "8A" are reported.
    if (!r.COD_GEN.empty()) {
      const bool ok = r.COD_GEN.size() == 2 && r.COD_GEN[0] >= '0' && r.COD_GEN[0] <= '9' && r.COD_GEN[1] >= '0' &&
                      r.COD_GEN[1] <= '9';
      Check(ok, "(0-0200) O código do gênero \"%s\" digitado é inválido!", {r.COD_GEN});
    }
    Gravar("0200", k0200, r, c, qtd);
    // The children of an item go out right after its own line, before the next 0200. Reading
    // attaches them to the last 0200 seen, so writing all items first would hang every child on
    // the final one.
    for (const auto& h : r.Registro0205) Gravar("0205", k0205, *h, c, qtd);
    Registro0205Count += r.Registro0205.Count();
    // 0206 is always present in the object, so a fuel code that is empty or blank is what marks it
    // as unused.
    if (!core::trimBlanks(r.Registro0206.COD_COMB).empty()) {
      Gravar("0206", k0206, r.Registro0206, c, qtd);
      ++Registro0206Count;
    }
    // codIndiTabNaoTem plays the same part for 0208: with it no line is written, even if the group
    // or the brand is filled.
    if (r.Registro0208.COD_TAB != codIndiTabNaoTem) {
      Gravar("0208", k0208, r.Registro0208, c, qtd);
      ++Registro0208Count;
    }
  }
  Registro0200Count += e.Registro0200.Count();
  for (const auto& r : e.Registro0400) Gravar("0400", k0400, *r, c, qtd);
  Registro0400Count += e.Registro0400.Count();
  for (const auto& r : e.Registro0450) Gravar("0450", k0450, *r, c, qtd);
  Registro0450Count += e.Registro0450.Count();
}

void TBloco_0::WriteRegistro0990() {
  // The closing line counts itself, so the increment must come before the text is built: with the
  // total at 12, the line says 13. Call this last and once, since each call adds another line.
  ++r0990_.QTD_LIN_0;
  Add(LFill("0990") + LFill(r0990_.QTD_LIN_0, 0));
}

// Valid only after WriteRegistro0001, because the counters are raised there and not when records
// are added.
void TBloco_0::EntradasRegistros(std::vector<Entrada9900>& e) const {
  EntradasDosContadores(*this, kContadores0, e);
}

namespace {
// The record is obtained before its fields are read, so a missing parent raises its error first,
// and a field that fails to convert leaves the record already in the tree.
#define LE(COD, tabela, novo) \
  {COD, +[](TBloco_0& b, TZAZiSpedPCImportar_Base& l, const CtxLinha& c) { LerCampos(l, tabela, b.novo(), c); }}
// 0110: an empty indicator keeps the record's own value; IND_REG_CUM from layout 2.0.1 on.
void ler0110(TBloco_0& b, TZAZiSpedPCImportar_Base& l, const CtxLinha& c) {
  // Fields are taken in sequence, so each call to ProximoCampo must match a field that the line
  // really has. The regime is always converted, while the two optional indicators accept an empty
  // text, which the writer itself produces for regimes they do not apply to.
  TRegistro0110& r = b.Registro0110New();
  r.COD_INC_TRIB = LerEnum<TZAZiCodIncTrib>(l.ProximoCampo());
  if (const std::string t = l.ProximoCampo(); !t.empty()) r.IND_APRO_CRED = LerEnum<TZAZiIndAproCred>(t);
  r.COD_TIPO_CONT = LerEnum<TZAZiCodTipoCont>(l.ProximoCampo());
  if (c.versao >= vlVersao201)
    if (const std::string t = l.ProximoCampo(); !t.empty()) r.IND_REG_CUM = LerEnum<TZAZiIndRegCum>(t);
}
// 0001 and 0110 have readers of their own: the first shares LerAbertura, and the second cannot use
// k0110, whose rows are not the record. Each other entry pairs a register with the same table that
// writes it.
const EntradaLeitura<TBloco_0> kLeituraTBloco_0[] = {
    LE("0000", k0000, Registro0000New),
    {"0001", +[](TBloco_0& b, TZAZiSpedPCImportar_Base& l, const CtxLinha&) { TZAZiSPED::LerAbertura(l, b.Registro0001New()); }},
    LE("0035", k0035, Registro0035New),
    LE("0100", k0100, Registro0100New),
    {"0110", &ler0110},
    LE("0111", k0111, Registro0111New),
    LE("0120", k0120, Registro0120New),
    LE("0140", k0140, Registro0140New),
    LE("0145", k0145, Registro0145New),
    LE("0150", k0150, Registro0150New),
    LE("0190", k0190, Registro0190New),
    LE("0200", k0200, Registro0200New),
    LE("0205", k0205, Registro0205New),
    LE("0206", k0206, Registro0206New),
    LE("0208", k0208, Registro0208New),
    LE("0400", k0400, Registro0400New),
    LE("0450", k0450, Registro0450New),
    LE("0500", k0500, Registro0500New),
    LE("0600", k0600, Registro0600New),
};
#undef LE
}  // namespace

// Lines must arrive in file order, since a child is attached to whichever parent was read last.
bool TBloco_0::LerRegistro(const std::string& codigo, TZAZiSpedPCImportar_Base& leitor) {
  return LerPelaTabela(*this, kLeituraTBloco_0, codigo, leitor);
}

}  // namespace orvane::sped::contribuicoes
