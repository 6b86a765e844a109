/*
 * Writes block 9 and keeps its line count in QTD_LIN_9: 9001 sets it to 1, 9900 adds to it and
 * 9990 prints it, so the three must run in that order.
 */
#include "sped/efd_contribuicoes/classe/bloco_9.h"

namespace orvane::sped::contribuicoes {

void TBloco_9::LimpaRegistros() {
  r9001_ = std::make_unique<TRegistro9001>();
  r9900_ = std::make_unique<TRegistro9900List>();
  r9990_ = std::make_unique<TRegistro9990>();
  r9999_ = std::make_unique<TRegistro9999>();
  Conteudo.clear();
}

void TBloco_9::WriteRegistro9001() {
  Add(LFill("9001") + LFill(static_cast<int>(r9001_->IND_MOV), 0));
  r9990_->QTD_LIN_9 = 1;
}

void TBloco_9::WriteRegistro9900() {
  for (const auto& e : *r9900_) Add(LFill("9900") + LFill(e->REG_BLC) + LFill(e->QTD_REG_BLC, 0));
  // 9990 and 9999 are counted in advance.
  r9990_->QTD_LIN_9 += r9900_->Count() + 2;
}

void TBloco_9::WriteRegistro9990() { Add(LFill("9990") + LFill(r9990_->QTD_LIN_9, 0)); }

void TBloco_9::WriteRegistro9999() { Add(LFill("9999") + LFill(r9999_->QTD_LIN, 0)); }

}  // namespace orvane::sped::contribuicoes
