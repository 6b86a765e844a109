/*
 * Writes the block in rounds and reads it back, using the same field tables for both directions.
 * WriteRegistroI001 finds the establishments not yet written, and writeI100 writes the revenues
 * below them, counts them and then empties the lists. The line total lives in I990 and the totals
 * per record in the counters, so both survive the freeing. WriteRegistroI990 must come last, since
 * it closes the count.
 */
#include "sped/efd_contribuicoes/blocks/classe/bloco_i.h"

#include "sped/efd_contribuicoes/blocks/classe/bloco_d.h"

namespace orvane::sped::contribuicoes {

namespace {

using F = Fill;

// An enum field needs a pair of conversions: the lambda turns it into its code for writing, and
// EFDPC_LER_COD supplies the way back. The plus sign turns the lambda into an ordinary function
// pointer.
#define COD(R, campo) \
  {.membro = +[](const R& r, const CtxLinha&) -> std::string { return CodigoEnum(r.campo); }, EFDPC_LER_COD(R, campo)}
// The size is optional: __VA_OPT__ drops the whole .tamanho part when the macro gets only two
// arguments.
#define TXT(R, campo, ...) {.membro = &R::campo __VA_OPT__(, .tamanho = __VA_ARGS__), .nome = #campo}
#define NUM(R, campo) {.membro = &R::campo, .fill = F::Numero}

const Campo<TRegistroI010> kI010[] = {
    // The CNPJ as the check reads it, so a punctuated one keeps all its digits.
    {.membro = +[](const TRegistroI010& r, const CtxLinha&) { return CnpjSemPontuacao(r.CNPJ); },
     .tamanho = 14,
     .ler = +[](TRegistroI010& r, const std::string& t, const CtxLinha&) { r.CNPJ = t; },
     .nome = "CNPJ"},
    {.membro = &TRegistroI010::IND_ATIV, .fill = F::Inteiro, .tamanho = 2, .nome = "IND_ATIV"},
    TXT(TRegistroI010, INFO_COMPL),
};
const Campo<TRegistroI100> kI100[] = {
    NUM(TRegistroI100, VL_REC),      COD(TRegistroI100, CST_PIS_COFINS), NUM(TRegistroI100, VL_TOT_DED_GER),
    NUM(TRegistroI100, VL_TOT_DED_ESP), NUM(TRegistroI100, VL_BC_PIS),   NUM(TRegistroI100, ALIQ_PIS),
    NUM(TRegistroI100, VL_PIS),      NUM(TRegistroI100, VL_BC_COFINS),   NUM(TRegistroI100, ALIQ_COFINS),
    NUM(TRegistroI100, VL_COFINS),   TXT(TRegistroI100, INFO_COMPL),
};
// One table for I199, I299 and I399, typed for their common base; writing and reading therefore
// cast the record to that base.
const Campo<TRegistroIProcesso> kIProc[] = {TXT(TRegistroIProcesso, NUM_PROC), COD(TRegistroIProcesso, IND_PROC)};
const Campo<TRegistroI200> kI200[] = {
    TXT(TRegistroI200, NUM_CAMPO, 2), TXT(TRegistroI200, COD_DET, 5), NUM(TRegistroI200, DET_VALOR),
    TXT(TRegistroI200, COD_CTA),      TXT(TRegistroI200, INFO_COMPL),
};
const Campo<TRegistroI300> kI300[] = {
    TXT(TRegistroI300, COD_COMP), NUM(TRegistroI300, DET_VALOR), TXT(TRegistroI300, COD_CTA),
    TXT(TRegistroI300, INFO_COMPL),
};
#undef COD
#undef TXT
#undef NUM

// Ties each record code to its counter. LimpaRegistros and EntradasRegistros both walk this table,
// so a record type missing here would be neither reset nor reported.
const Contador<TBloco_I> kContadoresI[] = {
    {"I010", &TBloco_I::RegistroI010Count}, {"I100", &TBloco_I::RegistroI100Count},
    {"I199", &TBloco_I::RegistroI199Count}, {"I200", &TBloco_I::RegistroI200Count},
    {"I299", &TBloco_I::RegistroI299Count}, {"I300", &TBloco_I::RegistroI300Count},
    {"I399", &TBloco_I::RegistroI399Count},
};

}  // namespace

// Replaces the two root records, so references taken from them earlier become invalid. The
// counters must be reset along with the lists, because RegistroI010Count is also the position
// where writing resumes.
void TBloco_I::LimpaRegistros() {
  i001_ = std::make_unique<TRegistroI001>();
  i990_ = std::make_unique<TRegistroI990>();
  Conteudo.clear();
  ZerarContadores(*this, kContadoresI);
}

void TBloco_I::WriteRegistroI001() {
  if (!i001_) return;
  int& qtd = i990_->QTD_LIN_I;
  // A count of zero means nothing was written yet. IND_MOV must be set before the first call, as
  // the opening line is not written again.
  if (qtd == 0) Gravar(LFill("I001") + LFill(static_cast<int>(i001_->IND_MOV), 0), qtd);
  if (i001_->IND_MOV != imComDados) return;
  TLista<TRegistroI010>& lista = i001_->RegistroI010;
  const int n = lista.Count();
  const int k = RegistroI010Count;
  // Example: two establishments on the first call give k = 0 and n = 2, and both are written. If
  // the second then gets more revenues, the next call has k = n = 2 and writes just those, without
  // repeating its I010 line.
  if (k < n) {
    const CtxLinha c = Contexto();
    for (int i = k; i < n; ++i) {
      TRegistroI010& e = lista.Items(i);
      Check(CnpjAceito(e.CNPJ), "(I-010) ESTABELECIMENTO: O CNPJ \"%s\" digitado é inválido!", {e.CNPJ});
      Add(MontarLinha(*this, "I010", kI010, e, c));
      writeI100(e);
      ++qtd;
    }
    RegistroI010Count = n;
  } else if (n > 0) {
    writeI100(lista.Items(n - 1));
  }
}

// Writes depth first, each record followed by its children. Counters are added to and not
// assigned, because the lists are emptied and later rounds start from zero elements.
void TBloco_I::writeI100(TRegistroI010& e) {
  int& qtd = i990_->QTD_LIN_I;
  const CtxLinha c = Contexto();
  auto processos = [&](const char* reg, const auto& l, int& contador) {
    for (const auto& x : l) Gravar(reg, kIProc, static_cast<const TRegistroIProcesso&>(*x), c, qtd);
    contador += l.Count();
  };
  for (const auto& p : e.RegistroI100) {
    TRegistroI100& r = *p;
    Gravar("I100", kI100, r, c, qtd);
    processos("I199", r.RegistroI199, RegistroI199Count);
    for (const auto& d : r.RegistroI200) {
      Gravar("I200", kI200, *d, c, qtd);
      processos("I299", d->RegistroI299, RegistroI299Count);
      for (const auto& t : d->RegistroI300) {
        Gravar("I300", kI300, *t, c, qtd);
        processos("I399", t->RegistroI399, RegistroI399Count);
        t->RegistroI399.Clear();
      }
      RegistroI300Count += d->RegistroI300.Count();
      d->RegistroI300.Clear();
    }
    RegistroI200Count += r.RegistroI200.Count();
  }
  RegistroI100Count += e.RegistroI100.Count();
  // Without this the next round would write the same revenues again. It also destroys the I200 and
  // process records below them.
  e.RegistroI100.Clear();
}

void TBloco_I::WriteRegistroI990() {
  if (!i990_) return;
  // The closing line counts itself: after I001, one I010 and three I100, the total of 5 becomes 6
  // before it is printed.
  ++i990_->QTD_LIN_I;
  Add(LFill("I990") + LFill(i990_->QTD_LIN_I, 0));
}

void TBloco_I::EntradasRegistros(std::vector<Entrada9900>& e) const {
  EntradasDosContadores(*this, kContadoresI, e);
}

namespace {
// Each entry creates the record through its RegistroXNew method and fills it from the line, so the
// input must bring a parent before its children.
#define LE(COD, tabela, novo) \
  {COD, +[](TBloco_I& b, TZAZiSpedPCImportar_Base& l, const CtxLinha& c) { LerCampos(l, tabela, b.novo(), c); }}
#define LE_BASE(COD, Base, tabela, novo)                                                         \
  {COD, +[](TBloco_I& b, TZAZiSpedPCImportar_Base& l, const CtxLinha& c) {                          \
     LerCampos(l, tabela, static_cast<Base&>(b.novo()), c);                                       \
   }}
#define LE_ABERTURA(COD, novo) \
  {COD, +[](TBloco_I& b, TZAZiSpedPCImportar_Base& l, const CtxLinha&) { TZAZiSPED::LerAbertura(l, b.novo()); }}
const EntradaLeitura<TBloco_I> kLeituraTBloco_I[] = {
    LE_ABERTURA("I001", RegistroI001New),
    LE("I010", kI010, RegistroI010New),
    LE("I100", kI100, RegistroI100New),
    LE("I200", kI200, RegistroI200New),
    LE("I300", kI300, RegistroI300New),
    LE_BASE("I199", TRegistroIProcesso, kIProc, RegistroI199New),
    LE_BASE("I299", TRegistroIProcesso, kIProc, RegistroI299New),
    LE_BASE("I399", TRegistroIProcesso, kIProc, RegistroI399New),
};
#undef LE
#undef LE_BASE
#undef LE_ABERTURA
}  // namespace

bool TBloco_I::LerRegistro(const std::string& codigo, TZAZiSpedPCImportar_Base& leitor) {
  return LerPelaTabela(*this, kLeituraTBloco_I, codigo, leitor);
}

}  // namespace orvane::sped::contribuicoes
