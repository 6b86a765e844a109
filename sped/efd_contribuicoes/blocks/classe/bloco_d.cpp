/*
 * Turns the tree of block D records into text lines and reads such lines back. One table per
 * register lists its fields in line order and serves both directions, so a change to a table
 * alters writing and reading together. WriteRegistroD001 walks the establishments and writeD010
 * writes each one's documents, with details right after their parent. On the way QTD_LIN_D counts
 * lines and the per-register counters grow. WriteRegistroD990 and EntradasRegistros use those
 * totals and therefore come last. For reading, LerRegistro picks the table by register code.
 */
#include "sped/efd_contribuicoes/blocks/classe/bloco_d.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/dfe/checks.h"

namespace orvane::sped::contribuicoes {

// Drops only dots, slashes and hyphens, and raises letters to upper case, since a CNPJ may contain
// letters. For example "12.abc.345/01de-35" becomes "12ABC34501DE35". Spaces and other characters
// stay, so they make the length test in CnpjAceito fail or reach the validator.
std::string CnpjSemPontuacao(std::string_view cnpj) {
  std::string r;
  for (char ch : cnpj) {
    if (ch == '.' || ch == '/' || ch == '-') continue;
    // toupper is undefined for negative values other than EOF, and a plain char may be negative
    // for accented letters, hence the cast to unsigned char first.
    r += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  }
  return r;
}

bool CnpjAceito(std::string_view cnpj) {
  // An absent CNPJ is accepted, so an establishment without one is still written, with no error
  // message.
  if (cnpj.empty()) return true;
  const std::string s = CnpjSemPontuacao(cnpj);
  // The zeros need their own test: each weighted sum over them is 0, so the check digits 00 agree
  // with the arithmetic. The length is tested after punctuation is gone, so 18 punctuated
  // characters count as 14.
  if (s.size() != 14 || s == "00000000000000") return false;
  return platform::dfe::validarCNPJ(s);
}

namespace {

using F = Fill;
using V = Vazio;

// The lambda captures nothing, so the unary plus turns it into a plain function pointer that the
// table can store. EFDPC_LER_COD adds the reading side, which a function cannot give the way a
// member pointer can.
#define COD(R, campo) \
  {.membro = +[](const R& r, const CtxLinha&) -> std::string { return CodigoEnum(r.campo); }, EFDPC_LER_COD(R, campo)}
// The size is optional: __VA_OPT__ emits the .tamanho part only when a third argument is given.
// Designated initializers must follow the member order of Campo, so the parts cannot be
// rearranged.
#define TXT(R, campo, ...) {.membro = &R::campo __VA_OPT__(, .tamanho = __VA_ARGS__), .nome = #campo}
#define DAT(R, campo) {.membro = &R::campo, .fill = F::Data}
#define INT(R, campo, ...) {.membro = &R::campo, .fill = F::Inteiro __VA_OPT__(, .tamanho = __VA_ARGS__), .nome = #campo}
// For an optional without a value this kind writes a zero amount, while VL leaves the field empty.
// Exchanging the two changes the line even though both compile.
#define NUM(R, campo) {.membro = &R::campo, .fill = F::Numero}
#define DF(R, campo, d) {.membro = &R::campo, .fill = F::D, .decimais = d}
#define VD(R, campo, d) {.membro = &R::campo, .fill = F::VD, .decimais = d}
#define VL(R, campo) {.membro = &R::campo, .fill = F::VL}

// A situation code from a register's own list; a situation the list lacks writes an empty field.
std::string situacaoEntre(TZAZiCodSit s, std::initializer_list<TZAZiCodSit> aceitas) {
  // The record is still written when the situation is not in the list; only this field goes blank.
  // A cancelled D200 therefore has an empty situation, while D500 lists sdfCancelado and writes
  // its code.
  return std::find(aceitas.begin(), aceitas.end(), s) != aceitas.end() ? CodigoEnum(s) : std::string();
}

// The freight code: from July 2012 the current table; before it, the earlier one.
std::string freteD100(const TRegistroD100& r, const CtxLinha& c) {
  // Written as "not before", so a period that starts on 1 July 2012 itself already uses the
  // current table, and one that starts on 30 June uses the switch below.
  if (!(c.dtIni < core::Date::fromCivil(2012, 7, 1))) return CodigoEnum(r.IND_FRT);
  switch (r.IND_FRT) {
    case tfPorContaEmitente: return "1";
    case tfPorContaDestinatario: return "2";
    case tfPorContaTerceiros: return "0";
    case tfSemCobrancaFrete: return "9";
    // Freight values without a code in the earlier table give an empty field, which lerFreteD100
    // reads back as tfNenhum.
    default: return "";
  }
}

// The inverse of freteD100, with the same date limit. The two must change together, or a file
// would be read by another table than the one it was written with. The start of the period has to
// be known before a D100 is read, because the same digit may mean different things on each side of
// the limit.
void lerFreteD100(TRegistroD100& r, const std::string& t, const CtxLinha& c) {
  if (!(c.dtIni < core::Date::fromCivil(2012, 7, 1))) {
    r.IND_FRT = LerEnum<TZAZiIndFrt>(t);
    return;
  }
  // Codes outside the earlier table stop the read with an exception and are not turned into
  // "none". Empty text is let through.
  if (!t.empty() && t != "0" && t != "1" && t != "2" && t != "9")
    throw EConversaoErro("Valor informado [" + t + "] deve estar entre (0,1,2,9)");
  // After the check above, only empty text can reach the final tfNenhum. As an example, "0" in a
  // period from before July 2012 gives tfPorContaTerceiros.
  r.IND_FRT = t == "1" ? tfPorContaEmitente : t == "2" ? tfPorContaDestinatario : t == "0" ? tfPorContaTerceiros
            : t == "9" ? tfSemCobrancaFrete : tfNenhum;
}

// Ties the field's empty form to the anulado flag of the line context, which writeD010 sets for
// each document. The flag matters only for the D100 amounts declared with this macro.
#define NA(campo) {.membro = &TRegistroD100::campo, .fill = F::Numero, .vazio = V::SeAnulado}
// The order of the entries is the order of the fields on the line, so a new field must go in at
// its exact position. IND_OPER uses TXT because it needs no enum conversion, unlike IND_OPER in
// D500.
const Campo<TRegistroD100> kD100[] = {
    TXT(TRegistroD100, IND_OPER), COD(TRegistroD100, IND_EMIT), TXT(TRegistroD100, COD_PART),
    TXT(TRegistroD100, COD_MOD),  COD(TRegistroD100, COD_SIT),  TXT(TRegistroD100, SER),
    TXT(TRegistroD100, SUB),      TXT(TRegistroD100, NUM_DOC),  TXT(TRegistroD100, CHV_CTE),
    DAT(TRegistroD100, DT_DOC),   DAT(TRegistroD100, DT_A_P),   TXT(TRegistroD100, TP_CT_e),
    TXT(TRegistroD100, CHV_CTE_REF), NA(VL_DOC),                NA(VL_DESC),
    {.membro = &freteD100, .ler = &lerFreteD100},       NA(VL_SERV),                  NA(VL_BC_ICMS),
    NA(VL_ICMS),                  NA(VL_NT),                    TXT(TRegistroD100, COD_INF),
    TXT(TRegistroD100, COD_CTA),
};
#undef NA
// D101 and D105 have one layout and differ just in the tax members passed in, so a change here
// alters both. Rates take 4 decimals.
#define EFDPC_D10X(R, CST, BC, ALIQ, VAL)                                                                   \
  COD(R, IND_NAT_FRT), NUM(R, VL_ITEM), COD(R, CST), COD(R, NAT_BC_CRED), NUM(R, BC), DF(R, ALIQ, 4), \
      NUM(R, VAL), TXT(R, COD_CTA)
const Campo<TRegistroD101> kD101[] = {EFDPC_D10X(TRegistroD101, CST_PIS, VL_BC_PIS, ALIQ_PIS, VL_PIS)};
const Campo<TRegistroD105> kD105[] = {EFDPC_D10X(TRegistroD105, CST_COFINS, VL_BC_COFINS, ALIQ_COFINS, VL_COFINS)};
#undef EFDPC_D10X
// Typed on the common base of the process records, so this single table serves D111, D209, D309,
// D359, D509 and D609.
const Campo<TRegistroDProcesso> kDProc[] = {TXT(TRegistroDProcesso, NUM_PROC), COD(TRegistroDProcesso, IND_PROC)};

const Campo<TRegistroD200> kD200[] = {
    TXT(TRegistroD200, COD_MOD),
    {.membro = +[](const TRegistroD200& r, const CtxLinha&) {
       // Cancelled, denied and unused situations are missing from this list, so they come out as
       // an empty field.
       return situacaoEntre(r.COD_SIT, {sdfRegular, sdfExtRegular, sdfComplementar, sdfExtComplementar, sdfEspecial});
     },
     EFDPC_LER_COD(TRegistroD200, COD_SIT)},
    TXT(TRegistroD200, SER),
    TXT(TRegistroD200, SUB),
    INT(TRegistroD200, NUM_DOC_INI, 9),
    INT(TRegistroD200, NUM_DOC_FIN, 9),
    INT(TRegistroD200, CFOP, 4),
    DAT(TRegistroD200, DT_REF),
    NUM(TRegistroD200, VL_DOC),
    NUM(TRegistroD200, VL_DESC),
};
// Close to the D101 and D501 layouts but not interchangeable with them: there is no NAT_BC_CRED
// here, and the CST comes before the item value.
#define EFDPC_D20X(R, CST, BC, ALIQ, VAL) \
  COD(R, CST), NUM(R, VL_ITEM), NUM(R, BC), DF(R, ALIQ, 4), NUM(R, VAL), TXT(R, COD_CTA)
const Campo<TRegistroD201> kD201[] = {EFDPC_D20X(TRegistroD201, CST_PIS, VL_BC_PIS, ALIQ_PIS, VL_PIS)};
const Campo<TRegistroD205> kD205[] = {EFDPC_D20X(TRegistroD205, CST_COFINS, VL_BC_COFINS, ALIQ_COFINS, VL_COFINS)};
#undef EFDPC_D20X
// Both taxes are on the line itself, so D300 has no separate PIS and COFINS details, just the
// processes in D309.
const Campo<TRegistroD300> kD300[] = {
    TXT(TRegistroD300, COD_MOD),      TXT(TRegistroD300, SER),          INT(TRegistroD300, SUB, 3),
    INT(TRegistroD300, NUM_DOC_INI, 6), INT(TRegistroD300, NUM_DOC_FIN, 6), INT(TRegistroD300, CFOP, 4),
    DAT(TRegistroD300, DT_REF),       NUM(TRegistroD300, VL_DOC),       NUM(TRegistroD300, VL_DESC),
    COD(TRegistroD300, CST_PIS),      NUM(TRegistroD300, VL_BC_PIS),    DF(TRegistroD300, ALIQ_PIS, 4),
    NUM(TRegistroD300, VL_PIS),       COD(TRegistroD300, CST_COFINS),   NUM(TRegistroD300, VL_BC_COFINS),
    DF(TRegistroD300, ALIQ_COFINS, 4), NUM(TRegistroD300, VL_COFINS),   TXT(TRegistroD300, COD_CTA),
};
// Each tax has room for a value base and for a quantity base. These fields use the VL and VD
// kinds, whereas the D300 amounts use NUM.
const Campo<TRegistroD350> kD350[] = {
    TXT(TRegistroD350, COD_MOD),         TXT(TRegistroD350, ECF_MOD),      TXT(TRegistroD350, ECF_FAB),
    DAT(TRegistroD350, DT_DOC),          INT(TRegistroD350, CRO, 3),       INT(TRegistroD350, CRZ, 6),
    INT(TRegistroD350, NUM_COO_FIN, 6),  DF(TRegistroD350, GT_FIN, 2),     DF(TRegistroD350, VL_BRT, 2),
    COD(TRegistroD350, CST_PIS),         VL(TRegistroD350, VL_BC_PIS),     VD(TRegistroD350, ALIQ_PIS, 4),
    VD(TRegistroD350, QUANT_BC_PIS, 3),  VD(TRegistroD350, ALIQ_PIS_QUANT, 4), VL(TRegistroD350, VL_PIS),
    COD(TRegistroD350, CST_COFINS),      VL(TRegistroD350, VL_BC_COFINS),  VD(TRegistroD350, ALIQ_COFINS, 4),
    VD(TRegistroD350, QUANT_BC_COFINS, 3), VD(TRegistroD350, ALIQ_COFINS_QUANT, 4), VL(TRegistroD350, VL_COFINS),
    TXT(TRegistroD350, COD_CTA),
};
// The shared 21 fields of D500. The variadic argument is appended as it stands, so it must bring
// its own leading comma, or be left out altogether.
#define EFDPC_D500(...)                                                                                          \
  COD(TRegistroD500, IND_OPER), COD(TRegistroD500, IND_EMIT), TXT(TRegistroD500, COD_PART),                      \
      TXT(TRegistroD500, COD_MOD),                                                                               \
      {.membro = +[](const TRegistroD500& r, const CtxLinha&) {                                                  \
         return situacaoEntre(r.COD_SIT, {sdfRegular, sdfExtRegular, sdfCancelado, sdfExtCancelado,             \
                                          sdfComplementar, sdfExtComplementar, sdfEspecial});                   \
       },                                                                                                        \
       EFDPC_LER_COD(TRegistroD500, COD_SIT)},                                                                                                       \
      TXT(TRegistroD500, SER), INT(TRegistroD500, SUB, 3), INT(TRegistroD500, NUM_DOC, 9),                       \
      DAT(TRegistroD500, DT_DOC), DAT(TRegistroD500, DT_A_P), NUM(TRegistroD500, VL_DOC),                        \
      NUM(TRegistroD500, VL_DESC), NUM(TRegistroD500, VL_SERV), NUM(TRegistroD500, VL_SERV_NT),                  \
      NUM(TRegistroD500, VL_TERC), NUM(TRegistroD500, VL_DA), NUM(TRegistroD500, VL_BC_ICMS),                    \
      NUM(TRegistroD500, VL_ICMS), TXT(TRegistroD500, COD_INF), NUM(TRegistroD500, VL_PIS),                      \
      NUM(TRegistroD500, VL_COFINS) __VA_ARGS__
// CHV_DOC_E only for periods from April 2025.
const Campo<TRegistroD500> kD500[] = {EFDPC_D500()};
// The first argument is empty on purpose: __VA_ARGS__ becomes ", TXT(...)", which adds CHV_DOC_E
// as field 22. Without that comma the table would not compile.
const Campo<TRegistroD500> kD500Chave[] = {EFDPC_D500(, TXT(TRegistroD500, CHV_DOC_E))};
#undef EFDPC_D500
// The CST comes first here, while in D101 it follows the nature of the freight and the item value.
// That is why the two layouts do not share a macro.
#define EFDPC_D50X(R, CST, BC, ALIQ, VAL) \
  COD(R, CST), NUM(R, VL_ITEM), COD(R, NAT_BC_CRED), NUM(R, BC), DF(R, ALIQ, 4), NUM(R, VAL), TXT(R, COD_CTA)
const Campo<TRegistroD501> kD501[] = {EFDPC_D50X(TRegistroD501, CST_PIS, VL_BC_PIS, ALIQ_PIS, VL_PIS)};
const Campo<TRegistroD505> kD505[] = {EFDPC_D50X(TRegistroD505, CST_COFINS, VL_BC_COFINS, ALIQ_COFINS, VL_COFINS)};
#undef EFDPC_D50X
const Campo<TRegistroD600> kD600[] = {
    TXT(TRegistroD600, COD_MOD),    INT(TRegistroD600, COD_MUN, 7), TXT(TRegistroD600, SER),
    INT(TRegistroD600, SUB, 3),     COD(TRegistroD600, IND_REC),    INT(TRegistroD600, QTD_CONS, 10),
    DAT(TRegistroD600, DT_DOC_INI), DAT(TRegistroD600, DT_DOC_FIN), NUM(TRegistroD600, VL_DOC),
    NUM(TRegistroD600, VL_DESC),    NUM(TRegistroD600, VL_SERV),    NUM(TRegistroD600, VL_SERV_NT),
    NUM(TRegistroD600, VL_TERC),    NUM(TRegistroD600, VL_DA),      NUM(TRegistroD600, VL_BC_ICMS),
    NUM(TRegistroD600, VL_ICMS),    NUM(TRegistroD600, VL_PIS),     NUM(TRegistroD600, VL_COFINS),
};
// D601 writes an unassigned VL_PIS as a zero amount; D605 leaves VL_COFINS empty.
const Campo<TRegistroD601> kD601[] = {
    INT(TRegistroD601, COD_CLASS, 4), VL(TRegistroD601, VL_ITEM),   VL(TRegistroD601, VL_DESC),
    COD(TRegistroD601, CST_PIS),      VL(TRegistroD601, VL_BC_PIS), VD(TRegistroD601, ALIQ_PIS, 4),
    NUM(TRegistroD601, VL_PIS),       TXT(TRegistroD601, COD_CTA),
};
const Campo<TRegistroD605> kD605[] = {
    INT(TRegistroD605, COD_CLASS, 4), VL(TRegistroD605, VL_ITEM),      VL(TRegistroD605, VL_DESC),
    COD(TRegistroD605, CST_COFINS),   VL(TRegistroD605, VL_BC_COFINS), VD(TRegistroD605, ALIQ_COFINS, 4),
    VL(TRegistroD605, VL_COFINS),     TXT(TRegistroD605, COD_CTA),
};
#undef COD
#undef TXT
#undef DAT
#undef INT
#undef NUM
#undef DF
#undef VD
#undef VL

// Pairs a register code with the member that counts it. LimpaRegistros resets through this table
// and EntradasRegistros reports through it, so a counter left out would keep its old total and be
// absent from the entries.
const Contador<TBloco_D> kContadoresD[] = {
    {"D010", &TBloco_D::RegistroD010Count}, {"D100", &TBloco_D::RegistroD100Count},
    {"D101", &TBloco_D::RegistroD101Count}, {"D105", &TBloco_D::RegistroD105Count},
    {"D111", &TBloco_D::RegistroD111Count}, {"D200", &TBloco_D::RegistroD200Count},
    {"D201", &TBloco_D::RegistroD201Count}, {"D205", &TBloco_D::RegistroD205Count},
    {"D209", &TBloco_D::RegistroD209Count}, {"D300", &TBloco_D::RegistroD300Count},
    {"D309", &TBloco_D::RegistroD309Count}, {"D350", &TBloco_D::RegistroD350Count},
    {"D359", &TBloco_D::RegistroD359Count}, {"D500", &TBloco_D::RegistroD500Count},
    {"D501", &TBloco_D::RegistroD501Count}, {"D505", &TBloco_D::RegistroD505Count},
    {"D509", &TBloco_D::RegistroD509Count}, {"D600", &TBloco_D::RegistroD600Count},
    {"D601", &TBloco_D::RegistroD601Count}, {"D605", &TBloco_D::RegistroD605Count},
    {"D609", &TBloco_D::RegistroD609Count},
};

}  // namespace

// Brings the block back to its starting state: new empty records, no text and zeroed counters.
// References to the old records, such as those from the New methods, dangle afterwards.
void TBloco_D::LimpaRegistros() {
  d001_ = std::make_unique<TRegistroD001>();
  d990_ = std::make_unique<TRegistroD990>();
  // The text has to go together with the counts, or the lines of an earlier run would stay while
  // QTD_LIN_D starts again from 0.
  Conteudo.clear();
  ZerarContadores(*this, kContadoresD);
}

void TBloco_D::checarModelo(const char* reg, const std::string& modelo, std::initializer_list<const char*> aceitos) {
  // The comparison is between a std::string and a C string, so it compares text, case included:
  // "8b" does not match "8B". An empty model matches none of the lists used below.
  const bool ok = std::any_of(aceitos.begin(), aceitos.end(), [&](const char* m) { return modelo == m; });
  Check(ok, std::string("(") + reg + ") O Modelo do Documento \"%s\" é inválido!", {modelo});
}

// The lists hold a different type R for each register, while kDProc knows just the base, hence the
// cast. Gravar raises the line total, and the register's own counter is raised once, by the size
// of the list.
template <class R>
void TBloco_D::gravarProcessos(const char* reg, const TLista<R>& lista, const CtxLinha& c, int& contador) {
  for (const auto& x : lista) Gravar(reg, kDProc, static_cast<const TRegistroDProcesso&>(*x), c, d990_->QTD_LIN_D);
  contador += lista.Count();
}

// Writes the whole tree on every call and frees nothing, so a second call without LimpaRegistros
// in between would repeat the lines and add to the counters again.
void TBloco_D::WriteRegistroD001() {
  if (!d001_) return;
  int& qtd = d990_->QTD_LIN_D;
  Add(LFill("D001") + LFill(static_cast<int>(d001_->IND_MOV), 0));
  // Without movement the block is just D001 and D990, and records already in the tree are neither
  // checked nor written.
  if (d001_->IND_MOV == imComDados) {
    for (const auto& p : d001_->RegistroD010) {
      TRegistroD010& e = *p;
      Check(CnpjAceito(e.CNPJ), "(D-010) ESTABELECIMENTO: O CNPJ \"%s\" digitado é inválido!", {e.CNPJ});
      // The CNPJ as the check reads it, so a punctuated one keeps all its digits.
      Add(LFill("D010") + CampoNomeado(*this, "D010", "CNPJ", 2, CnpjSemPontuacao(e.CNPJ), 14));
      // Must follow the D010 line, because a document belongs to the establishment line that
      // precedes it in the file.
      writeD010(e);
      ++qtd;
    }
    RegistroD010Count += d001_->RegistroD010.Count();
  }
  // Counts the D001 line itself. It comes after the loop, which does no harm, since the total is
  // not written until D990.
  ++qtd;
}

// The families go out in ascending register order. Within each one a document is followed at once
// by its own details, because the position in the file is what links them. The model is checked
// before the line is added.
void TBloco_D::writeD010(TRegistroD010& e) {
  int& qtd = d990_->QTD_LIN_D;
  const CtxLinha c = Contexto();
  // With auto and braces this is a std::initializer_list of C strings, the very type checarModelo
  // takes. The list stays valid as long as the variable does.
  const auto transporte = {"07", "08", "8B", "09", "10", "11", "26", "27", "57"};
  const auto comunicacao = {"21", "22"};

  for (const auto& p : e.RegistroD100) {
    const TRegistroD100& r = *p;
    checarModelo("D-100", r.COD_MOD, transporte);
    // A copy, so that the flag set for one document does not reach the next one. The details below
    // get the unchanged context c.
    CtxLinha cd = c;
    // For these four situations the D100 amounts declared with NA follow the annulled rule. Other
    // situations, such as sdfComplementar, leave the flag false.
    cd.anulado = r.COD_SIT == sdfCancelado || r.COD_SIT == sdfExtCancelado || r.COD_SIT == sdfDenegado ||
                 r.COD_SIT == sdfInutilizado;
    Gravar("D100", kD100, r, cd, qtd);
    // The line total and the register's counter go in by reference, so both are already up to date
    // when the next list is written.
    GravarLista("D101", kD101, r.RegistroD101, c, qtd, RegistroD101Count);
    GravarLista("D105", kD105, r.RegistroD105, c, qtd, RegistroD105Count);
    gravarProcessos("D111", r.RegistroD111, c, RegistroD111Count);
  }
  RegistroD100Count += e.RegistroD100.Count();

  for (const auto& p : e.RegistroD200) {
    const TRegistroD200& r = *p;
    checarModelo("D-200", r.COD_MOD, transporte);
    Gravar("D200", kD200, r, c, qtd);
    GravarLista("D201", kD201, r.RegistroD201, c, qtd, RegistroD201Count);
    GravarLista("D205", kD205, r.RegistroD205, c, qtd, RegistroD205Count);
    gravarProcessos("D209", r.RegistroD209, c, RegistroD209Count);
  }
  RegistroD200Count += e.RegistroD200.Count();

  for (const auto& p : e.RegistroD300) {
    // Ticket models, with a list of their own: none of them appears in the transport list used for
    // D100 and D200.
    checarModelo("D-300", p->COD_MOD, {"13", "14", "15", "16", "18"});
    Gravar("D300", kD300, *p, c, qtd);
    gravarProcessos("D309", p->RegistroD309, c, RegistroD309Count);
  }
  RegistroD300Count += e.RegistroD300.Count();

  for (const auto& p : e.RegistroD350) {
    checarModelo("D-350", p->COD_MOD, {"2E", "13", "14", "15", "16"});
    Gravar("D350", kD350, *p, c, qtd);
    gravarProcessos("D359", p->RegistroD359, c, RegistroD359Count);
  }
  RegistroD350Count += e.RegistroD350.Count();

  // Decided once for the block, since it depends on the period and not on the document. A period
  // starting 31 March 2025 gives 21 fields and one starting 1 April gives 22. The reading entry
  // for D500 has to use the same limit.
  const bool comChave = !(DT_INI < core::Date::fromCivil(2025, 4, 1));
  for (const auto& p : e.RegistroD500) {
    const TRegistroD500& r = *p;
    checarModelo("D-500", r.COD_MOD, comunicacao);
    if (comChave) Gravar("D500", kD500Chave, r, c, qtd);
    else Gravar("D500", kD500, r, c, qtd);
    GravarLista("D501", kD501, r.RegistroD501, c, qtd, RegistroD501Count);
    GravarLista("D505", kD505, r.RegistroD505, c, qtd, RegistroD505Count);
    gravarProcessos("D509", r.RegistroD509, c, RegistroD509Count);
  }
  RegistroD500Count += e.RegistroD500.Count();

  for (const auto& p : e.RegistroD600) {
    const TRegistroD600& r = *p;
    checarModelo("D-600", r.COD_MOD, comunicacao);
    Gravar("D600", kD600, r, c, qtd);
    // The unassigned tax amount is treated differently in the two tables, so a D601 line and a
    // D605 line built from equal data may differ in that field.
    GravarLista("D601", kD601, r.RegistroD601, c, qtd, RegistroD601Count);
    GravarLista("D605", kD605, r.RegistroD605, c, qtd, RegistroD605Count);
    gravarProcessos("D609", r.RegistroD609, c, RegistroD609Count);
  }
  RegistroD600Count += e.RegistroD600.Count();
}

// Belongs after WriteRegistroD001, when the total is complete. Each call adds a line and raises
// the total again.
void TBloco_D::WriteRegistroD990() {
  if (!d990_) return;
  // Raised before the line is built because D990 counts itself: after D001, D010 and one D100 the
  // total is 3, and D990 writes 4.
  ++d990_->QTD_LIN_D;
  Add(LFill("D990") + LFill(d990_->QTD_LIN_D, 0));
}

// Reads the counters, which grow while the lines are written, so before WriteRegistroD001 it would
// report the registers as zero.
void TBloco_D::EntradasRegistros(std::vector<Entrada9900>& e) const {
  EntradasDosContadores(*this, kContadoresD, e);
}

namespace {
// The record comes from the New method named in the row and is filled in place. Lines must be read
// in file order, since a detail carries no key of its parent.
#define LE(COD, tabela, novo) \
  {COD, +[](TBloco_D& b, TZAZiSpedPCImportar_Base& l, const CtxLinha& c) { LerCampos(l, tabela, b.novo(), c); }}
// For registers whose own type derives from a shared base: the cast lets LerCampos fill the record
// through the base's table, as gravarProcessos does when writing.
#define LE_BASE(COD, Base, tabela, novo)                                                         \
  {COD, +[](TBloco_D& b, TZAZiSpedPCImportar_Base& l, const CtxLinha& c) {                          \
     LerCampos(l, tabela, static_cast<Base&>(b.novo()), c);                                       \
   }}
#define LE_ABERTURA(COD, novo) \
  {COD, +[](TBloco_D& b, TZAZiSpedPCImportar_Base& l, const CtxLinha&) { TZAZiSPED::LerAbertura(l, b.novo()); }}
// Used for reading only. The D010 line is written by hand in WriteRegistroD001, because the CNPJ
// loses its punctuation there.
const Campo<TRegistroD010> kD010[] = {{.membro = &TRegistroD010::CNPJ}};
// A register needs a row here to be read, besides its field table and its place in writeD010. D500
// has a handler of its own because its table depends on the period.
const EntradaLeitura<TBloco_D> kLeituraTBloco_D[] = {
    LE_ABERTURA("D001", RegistroD001New),
    LE("D010", kD010, RegistroD010New),
    LE("D100", kD100, RegistroD100New),
    LE("D101", kD101, RegistroD101New),
    LE("D105", kD105, RegistroD105New),
    LE("D200", kD200, RegistroD200New),
    LE("D201", kD201, RegistroD201New),
    LE("D205", kD205, RegistroD205New),
    LE("D300", kD300, RegistroD300New),
    LE("D350", kD350, RegistroD350New),
    LE("D501", kD501, RegistroD501New),
    LE("D505", kD505, RegistroD505New),
    LE("D600", kD600, RegistroD600New),
    LE("D601", kD601, RegistroD601New),
    LE("D605", kD605, RegistroD605New),
    // The key of the document only in files of periods from April 2025, as written.
    {"D500", +[](TBloco_D& b, TZAZiSpedPCImportar_Base& l, const CtxLinha& c) {
       // Has the same limit as comChave in writeD010, but takes the date from the line context.
       // With the wrong table the key would be ignored or looked for in a line that lacks it.
       if (c.dtIni < core::Date::fromCivil(2025, 4, 1)) LerCampos(l, kD500, b.RegistroD500New(), c);
       else LerCampos(l, kD500Chave, b.RegistroD500New(), c);
     }},
    LE_BASE("D111", TRegistroDProcesso, kDProc, RegistroD111New),
    LE_BASE("D209", TRegistroDProcesso, kDProc, RegistroD209New),
    LE_BASE("D309", TRegistroDProcesso, kDProc, RegistroD309New),
    LE_BASE("D359", TRegistroDProcesso, kDProc, RegistroD359New),
    LE_BASE("D509", TRegistroDProcesso, kDProc, RegistroD509New),
    LE_BASE("D609", TRegistroDProcesso, kDProc, RegistroD609New),
};
#undef LE
#undef LE_BASE
#undef LE_ABERTURA
}  // namespace

// Just hands the code to the table above; the result is whatever LerPelaTabela returns for it.
bool TBloco_D::LerRegistro(const std::string& codigo, TZAZiSpedPCImportar_Base& leitor) {
  return LerPelaTabela(*this, kLeituraTBloco_D, codigo, leitor);
}

}  // namespace orvane::sped::contribuicoes
