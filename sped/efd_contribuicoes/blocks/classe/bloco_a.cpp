/*
 * Writes and reads block A, the service documents grouped by establishment. Writing can be done in
 * portions: WriteRegistroA001 may be called again after more establishments or documents were
 * added, and goes on where the last call stopped. RegistroA010Count remembers how far it got, and
 * the documents of an establishment are removed once written. The closing line comes last, because
 * it prints the total. Reading uses the same field tables, one row per record code.
 */
#include "sped/efd_contribuicoes/blocks/classe/bloco_a.h"

#include "platform/dfe/checks.h"
#include "sped/efd_contribuicoes/blocks/classe/bloco_d.h"

namespace orvane::sped::contribuicoes {

namespace {

using F = Fill;
using V = Vazio;

// Gives only the initialisers, without braces, so the rows that use it supply their own.
#define EFDPC_COD(R, campo) \
  .membro = +[](const R& r, const CtxLinha&) -> std::string { return CodigoEnum(r.campo); }, EFDPC_LER_COD(R, campo)
// V::SeAnulado ties the amount to the anulado flag of the line context, which writeA100 raises for
// a cancelled document.
#define EFDPC_N_A100(campo) {.membro = &TRegistroA100::campo, .fill = F::Numero, .vazio = V::SeAnulado}

const Campo<TRegistroA100> kA100[] = {
    {EFDPC_COD(TRegistroA100, IND_OPER)},
    {EFDPC_COD(TRegistroA100, IND_EMIT)},
    {.membro = &TRegistroA100::COD_PART},
    {EFDPC_COD(TRegistroA100, COD_SIT)},
    {.membro = &TRegistroA100::SER},
    {.membro = &TRegistroA100::SUB},
    {.membro = &TRegistroA100::NUM_DOC},
    {.membro = &TRegistroA100::CHV_NFSE},
    {.membro = &TRegistroA100::DT_DOC, .fill = F::Data},
    {.membro = &TRegistroA100::DT_EXE_SERV, .fill = F::Data},
    EFDPC_N_A100(VL_DOC),
    {EFDPC_COD(TRegistroA100, IND_PGTO)},
    EFDPC_N_A100(VL_DESC),
    EFDPC_N_A100(VL_BC_PIS),
    EFDPC_N_A100(VL_PIS),
    EFDPC_N_A100(VL_BC_COFINS),
    EFDPC_N_A100(VL_COFINS),
    EFDPC_N_A100(VL_PIS_RET),
    EFDPC_N_A100(VL_COFINS_RET),
    EFDPC_N_A100(VL_ISS),
};
#undef EFDPC_N_A100
const Campo<TRegistroA110> kA110[] = {{.membro = &TRegistroA110::COD_INF}, {.membro = &TRegistroA110::TXT_COMPL}};
const Campo<TRegistroA111> kA111[] = {{.membro = &TRegistroA111::NUM_PROC}, {EFDPC_COD(TRegistroA111, IND_PROC)}};
const Campo<TRegistroA120> kA120[] = {
    {.membro = &TRegistroA120::VL_TOT_SERV, .fill = F::Numero},
    {.membro = &TRegistroA120::VL_BC_PIS, .fill = F::Numero},
    {.membro = &TRegistroA120::VL_PIS_IMP, .fill = F::Numero},
    {.membro = &TRegistroA120::DT_PAG_PIS, .fill = F::Data},
    {.membro = &TRegistroA120::VL_BC_COFINS, .fill = F::Numero},
    {.membro = &TRegistroA120::VL_COFINS_IMP, .fill = F::Numero},
    {.membro = &TRegistroA120::DT_PAG_COFINS, .fill = F::Data},
    {EFDPC_COD(TRegistroA120, LOC_EXE_SERV)},
};
// Both rates are written with four decimals, unlike the amounts around them.
const Campo<TRegistroA170> kA170[] = {
    {.membro = &TRegistroA170::NUM_ITEM, .fill = F::Inteiro},
    {.membro = &TRegistroA170::COD_ITEM},
    {.membro = &TRegistroA170::DESCR_COMPL},
    {.membro = &TRegistroA170::VL_ITEM, .fill = F::Numero},
    {.membro = &TRegistroA170::VL_DESC, .fill = F::Numero},
    {EFDPC_COD(TRegistroA170, NAT_BC_CRED)},
    {EFDPC_COD(TRegistroA170, IND_ORIG_CRED)},
    {EFDPC_COD(TRegistroA170, CST_PIS)},
    {.membro = &TRegistroA170::VL_BC_PIS, .fill = F::Numero},
    {.membro = &TRegistroA170::ALIQ_PIS, .fill = F::D, .decimais = 4},
    {.membro = &TRegistroA170::VL_PIS, .fill = F::Numero},
    {EFDPC_COD(TRegistroA170, CST_COFINS)},
    {.membro = &TRegistroA170::VL_BC_COFINS, .fill = F::Numero},
    {.membro = &TRegistroA170::ALIQ_COFINS, .fill = F::D, .decimais = 4},
    {.membro = &TRegistroA170::VL_COFINS, .fill = F::Numero},
    {.membro = &TRegistroA170::COD_CTA},
    {.membro = &TRegistroA170::COD_CCUS},
};
#undef EFDPC_COD

// Used for the reset and for the 9900 entries alike. RegistroA010Count also serves as the write
// position, so resetting it makes writing start at the first establishment again.
const Contador<TBloco_A> kContadoresA[] = {
    {"A010", &TBloco_A::RegistroA010Count},
    {"A100", &TBloco_A::RegistroA100Count},
    {"A110", &TBloco_A::RegistroA110Count},
    {"A111", &TBloco_A::RegistroA111Count},
    {"A120", &TBloco_A::RegistroA120Count},
    {"A170", &TBloco_A::RegistroA170Count},
};

}  // namespace

void TBloco_A::LimpaRegistros() {
  a001_ = std::make_unique<TRegistroA001>();
  a990_ = std::make_unique<TRegistroA990>();
  Conteudo.clear();
  ZerarContadores(*this, kContadoresA);
}

void TBloco_A::WriteRegistroA001() {
  int& qtd = a990_->QTD_LIN_A;
  // The opening line goes out only while no line has been counted, so repeated calls do not write
  // it twice.
  if (qtd == 0) Gravar(LFill("A001") + LFill(static_cast<int>(a001_->IND_MOV), 0), qtd);
  if (a001_->IND_MOV != imComDados) return;
  TLista<TRegistroA010>& lista = a001_->RegistroA010;
  const int n = lista.Count();
  // The number of establishments already written. With 3 in the list and 2 written, the loop
  // starts at index 2 and writes just the third.
  const int k = RegistroA010Count;
  if (k < n) {
    for (int i = k; i < n; ++i) {
      TRegistroA010& e = lista.Items(i);
      Check(CnpjAceito(e.CNPJ), "(A-010) ESTABELECIMENTO: O CNPJ \"%s\" digitado é inválido!", {e.CNPJ});
      // The CNPJ as the check reads it, so a punctuated one keeps all its digits.
      Add(LFill("A010") + CampoNomeado(*this, "A010", "CNPJ", 2, CnpjSemPontuacao(e.CNPJ), 14));
      writeA100(e);
      ++qtd;
    }
    RegistroA010Count = n;
  } else if (k > 0) {
    // No new establishment since the last call: documents added meanwhile belong to the last one
    // written, so they follow without a second A010 line.
    writeA100(lista.Items(k - 1));
  }
}

// Writes and then discards the documents of one establishment, each followed by its A110, A111,
// A120 and A170 lines.
void TBloco_A::writeA100(TRegistroA010& e) {
  int& qtd = a990_->QTD_LIN_A;
  CtxLinha c = Contexto();
  for (const auto& p : e.RegistroA100) {
    TRegistroA100& r = *p;
    c.anulado = r.COD_SIT == sdfCancelado;
    if (c.anulado) {
      // A cancelled document loses its key, dates and payment indicator. This changes the stored
      // record itself, not just the line.
      r.CHV_NFSE.clear();
      r.DT_DOC = r.DT_EXE_SERV = core::Date();
      r.IND_PGTO = tpNenhum;
    }
    Add(MontarLinha(*this, "A100", kA100, r, c));
    // The flag holds for the A100 line alone; the child lines are built with the normal context,
    // even under a cancelled document.
    c.anulado = false;
    for (const auto& x : r.RegistroA110) Gravar("A110", kA110, *x, c, qtd);
    RegistroA110Count += r.RegistroA110.Count();
    for (const auto& x : r.RegistroA111) Gravar("A111", kA111, *x, c, qtd);
    RegistroA111Count += r.RegistroA111.Count();
    for (const auto& x : r.RegistroA120) Gravar("A120", kA120, *x, c, qtd);
    RegistroA120Count += r.RegistroA120.Count();
    for (const auto& x : r.RegistroA170) Gravar("A170", kA170, *x, c, qtd);
    RegistroA170Count += r.RegistroA170.Count();
    // Counts the A100 line, which was passed to Add directly; the children were counted by Gravar.
    ++qtd;
  }
  // The count must be taken before the list is cleared. Clearing keeps a later call from writing
  // the same documents again, and that call's documents add to the count.
  RegistroA100Count += e.RegistroA100.Count();
  e.RegistroA100.Clear();
}

void TBloco_A::WriteRegistroA990() {
  // The total includes this line: one A010 with one A100 and one A170 makes 4 lines with the A001,
  // so A990 prints 5.
  ++a990_->QTD_LIN_A;
  Add(LFill("A990") + LFill(a990_->QTD_LIN_A, 0));
}

void TBloco_A::EntradasRegistros(std::vector<Entrada9900>& e) const {
  EntradasDosContadores(*this, kContadoresA, e);
}

namespace {
#define LE(COD, tabela, novo) \
  {COD, +[](TBloco_A& b, TZAZiSpedPCImportar_Base& l, const CtxLinha& c) { LerCampos(l, tabela, b.novo(), c); }}
#define LE_BASE(COD, Base, tabela, novo)                                                         \
  {COD, +[](TBloco_A& b, TZAZiSpedPCImportar_Base& l, const CtxLinha& c) {                          \
     LerCampos(l, tabela, static_cast<Base&>(b.novo()), c);                                       \
   }}
#define LE_ABERTURA(COD, novo) \
  {COD, +[](TBloco_A& b, TZAZiSpedPCImportar_Base& l, const CtxLinha&) { TZAZiSPED::LerAbertura(l, b.novo()); }}
// Serves reading only. On writing, the A010 line is put together by hand, because its CNPJ first
// loses its punctuation.
const Campo<TRegistroA010> kA010[] = {{.membro = &TRegistroA010::CNPJ}};
// Documents attach by position, so an A100 line has to come after the A010 it belongs to.
const EntradaLeitura<TBloco_A> kLeituraTBloco_A[] = {
    LE_ABERTURA("A001", RegistroA001New),
    LE("A010", kA010, RegistroA010New),
    LE("A100", kA100, RegistroA100New),
    LE("A110", kA110, RegistroA110New),
    LE("A111", kA111, RegistroA111New),
    LE("A120", kA120, RegistroA120New),
    LE("A170", kA170, RegistroA170New),
};
#undef LE
#undef LE_BASE
#undef LE_ABERTURA
}  // namespace

bool TBloco_A::LerRegistro(const std::string& codigo, TZAZiSpedPCImportar_Base& leitor) {
  return LerPelaTabela(*this, kLeituraTBloco_A, codigo, leitor);
}

}  // namespace orvane::sped::contribuicoes
