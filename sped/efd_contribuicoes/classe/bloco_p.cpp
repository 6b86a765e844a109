/*
 * Writes and reads block P from one set of field tables, so both directions agree on the layout.
 * WriteRegistroP001 decides whether the block has contents and then walks the tree, parent before
 * child, adding to the line total and the per-register counters. WriteRegistroP990 closes the
 * block with that total, so it must run after it, and EntradasRegistros passes the counters on for
 * block 9. Reading picks an entry by register code, and that entry fills a record obtained from
 * the matching New method.
 */
#include "sped/efd_contribuicoes/classe/bloco_p.h"

#include "platform/dfe/checks.h"
#include "sped/efd_contribuicoes/classe/bloco_0.h"

namespace orvane::sped::contribuicoes {

namespace {

using F = Fill;

// In this and the following tables the order of the entries is the order of the fields in the
// line, for writing and reading alike, so a new field must go in at its position. REG is absent
// because the code is passed separately.
const Campo<TRegistroP010> kP010[] = {{.membro = &TRegistroP010::CNPJ, .tamanho = 14, .nome = "CNPJ"}};
// ALIQ_CONT alone sets its own number of decimals, 4; the other numeric fields leave it to the
// default of Campo.
const Campo<TRegistroP100> kP100[] = {
    {.membro = &TRegistroP100::DT_INI, .fill = F::Data},
    {.membro = &TRegistroP100::DT_FIM, .fill = F::Data},
    {.membro = &TRegistroP100::VL_REC_TOT_EST, .fill = F::Numero},
    {.membro = &TRegistroP100::COD_ATIV_ECON},
    {.membro = &TRegistroP100::VL_REC_ATIV_ESTAB, .fill = F::Numero},
    {.membro = &TRegistroP100::VL_EXC, .fill = F::Numero},
    {.membro = &TRegistroP100::VL_BC_CONT, .fill = F::Numero},
    {.membro = &TRegistroP100::ALIQ_CONT, .fill = F::Numero, .decimais = 4},
    {.membro = &TRegistroP100::VL_CONT_APU, .fill = F::Numero},
    {.membro = &TRegistroP100::COD_CTA},
    {.membro = &TRegistroP100::INFO_COMPL},
};
const Campo<TRegistroP110> kP110[] = {
    {.membro = &TRegistroP110::NUM_CAMPO},
    {.membro = &TRegistroP110::COD_DET},
    {.membro = &TRegistroP110::DET_VALOR, .fill = F::Numero},
    {.membro = &TRegistroP110::INF_COMPL},
};
const Campo<TRegistroP199> kP199[] = {{.membro = &TRegistroP199::NUM_PROC}, {.membro = &TRegistroP199::IND_PROC}};
const Campo<TRegistroP200> kP200[] = {
    {.membro = &TRegistroP200::PER_REF},
    {.membro = &TRegistroP200::VL_TOT_CONT_APU, .fill = F::Numero},
    {.membro = &TRegistroP200::VL_TOT_AJ_REDUC, .fill = F::Numero},
    {.membro = &TRegistroP200::VL_TOT_AJ_ACRES, .fill = F::Numero},
    {.membro = &TRegistroP200::VL_TOT_CONT_DEV, .fill = F::Numero},
    {.membro = &TRegistroP200::COD_REC},
};
const Campo<TRegistroP210> kP210[] = {
    {.membro = &TRegistroP210::IND_AJ},
    {.membro = &TRegistroP210::VL_AJ, .fill = F::Numero},
    {.membro = &TRegistroP210::COD_AJ},
    {.membro = &TRegistroP210::NUM_DOC},
    {.membro = &TRegistroP210::DESCR_AJ},
    {.membro = &TRegistroP210::DT_REF, .fill = F::Data},
};

// Used both to zero the counters and to report them, so a register left out here would keep its
// old count and be missing from the entries handed on.
const Contador<TBloco_P> kContadoresP[] = {
    {"P010", &TBloco_P::RegistroP010Count},
    {"P100", &TBloco_P::RegistroP100Count},
    {"P110", &TBloco_P::RegistroP110Count},
    {"P199", &TBloco_P::RegistroP199Count},
    {"P200", &TBloco_P::RegistroP200Count},
    {"P210", &TBloco_P::RegistroP210Count},
};

}  // namespace

// Replaces both root objects, so references obtained earlier from RegistroP001() or any record
// below it are dangling afterwards.
void TBloco_P::LimpaRegistros() {
  p001_ = std::make_unique<TRegistroP001>();
  p990_ = std::make_unique<TRegistroP990>();
  ZerarContadores(*this, kContadoresP);
}

void TBloco_P::WriteRegistroP001() {
  int& qtd = p990_->QTD_LIN_P;
  const TRegistroP001& a = *p001_;
  // The bound is inclusive: a period starting on 31 December 2024 can still have contents, one
  // starting on 1 January 2025 cannot.
  const bool de2025 = DT_INI >= core::Date::fromCivil(2025, 1, 1);
  // Without a linked block 0 the pointer test yields false, and the block is treated as having no
  // 0145.
  const bool com0145 = Bloco_0 && Bloco_0->Registro0145Count > 0;
  const bool dados = a.IND_MOV == imComDados && !de2025 && com0145;
  // P001 goes out in either case; its indicator is 0 with contents and 1 without.
  Gravar(LFill("P001") + LFill(dados ? 0 : 1, 0), qtd);
  if (!dados) {
    // Only records that would be lost are reported: an opening marked as having data but with both
    // lists empty passes silently. When both reasons apply, the message names the date.
    if (a.IND_MOV == imComDados && (a.RegistroP010.Count() > 0 || a.RegistroP200.Count() > 0)) {
      Check(false, de2025 ? "(P-001) Os registros do bloco P não foram gravados: o bloco não é informado a partir "
                            "de janeiro de 2025!"
                          : "(P-001) Os registros do bloco P não foram gravados: o bloco 0 não tem o registro 0145!");
    }
    return;
  }
  const CtxLinha c = Contexto();
  for (const auto& p : a.RegistroP010) {
    const TRegistroP010& e = *p;
    // An empty CNPJ is not reported here; only one that is filled in and fails validation is.
    Check(e.CNPJ.empty() || platform::dfe::validarCNPJ(e.CNPJ),
          "(P-010) ESTABELECIMENTO: O CNPJ \"%s\" digitado é inválido!", {e.CNPJ});
    Gravar("P010", kP010, e, c, qtd);
    // P110 and P199 follow their own P100 directly, since the line carries no reference to its
    // parent and reading attaches each to the last P100.
    for (const auto& q : e.RegistroP100) {
      const TRegistroP100& r = *q;
      Gravar("P100", kP100, r, c, qtd);
      for (const auto& x : r.RegistroP110) Gravar("P110", kP110, *x, c, qtd);
      // Added up per parent: two P100 with three and one P110 leave 4. Nothing here resets the
      // counters; LimpaRegistros does.
      RegistroP110Count += r.RegistroP110.Count();
      for (const auto& x : r.RegistroP199) Gravar("P199", kP199, *x, c, qtd);
      RegistroP199Count += r.RegistroP199.Count();
    }
    RegistroP100Count += e.RegistroP100.Count();
  }
  RegistroP010Count += a.RegistroP010.Count();
  for (const auto& p : a.RegistroP200) {
    Gravar("P200", kP200, *p, c, qtd);
    for (const auto& x : p->RegistroP210) Gravar("P210", kP210, *x, c, qtd);
    RegistroP210Count += p->RegistroP210.Count();
  }
  RegistroP200Count += a.RegistroP200.Count();
}

void TBloco_P::WriteRegistroP990() {
  // Incremented before printing because P990 counts itself: 4 lines so far are written as 5. Each
  // call adds one more.
  ++p990_->QTD_LIN_P;
  Add(LFill("P990") + LFill(p990_->QTD_LIN_P, 0));
}

void TBloco_P::EntradasRegistros(std::vector<Entrada9900>& e) const {
  EntradasDosContadores(*this, kContadoresP, e);
}

namespace {
// The unary plus turns the captureless lambda into a plain function pointer. The record is created
// by novo() first and then filled, so it is attached to its parent before its fields are read.
#define LE(COD, tabela, novo) \
  {COD, +[](TBloco_P& b, TZAZiSpedPCImportar_Base& l, const CtxLinha& c) { LerCampos(l, tabela, b.novo(), c); }}
#define LE_BASE(COD, Base, tabela, novo)                                                         \
  {COD, +[](TBloco_P& b, TZAZiSpedPCImportar_Base& l, const CtxLinha& c) {                          \
     LerCampos(l, tabela, static_cast<Base&>(b.novo()), c);                                       \
   }}
#define LE_ABERTURA(COD, novo) \
  {COD, +[](TBloco_P& b, TZAZiSpedPCImportar_Base& l, const CtxLinha&) { TZAZiSPED::LerAbertura(l, b.novo()); }}
// Children go to the last parent read, so the lines must arrive in file order, P010 before its
// P100 and P100 before its P110 and P199.
const EntradaLeitura<TBloco_P> kLeituraTBloco_P[] = {
    LE_ABERTURA("P001", RegistroP001New),
    LE("P010", kP010, RegistroP010New),
    LE("P100", kP100, RegistroP100New),
    LE("P110", kP110, RegistroP110New),
    LE("P199", kP199, RegistroP199New),
    LE("P200", kP200, RegistroP200New),
    LE("P210", kP210, RegistroP210New),
};
#undef LE
#undef LE_BASE
#undef LE_ABERTURA
}  // namespace

bool TBloco_P::LerRegistro(const std::string& codigo, TZAZiSpedPCImportar_Base& leitor) {
  return LerPelaTabela(*this, kLeituraTBloco_P, codigo, leitor);
}

}  // namespace orvane::sped::contribuicoes
