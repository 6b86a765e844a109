/*
 * Adapts the approval types model to the approval rule interface used by the signature code,
 * forwarding each question unchanged.
 */
#include "purchasing/approval/controller/regra_aprovacao.h"

#include "session/classe/assinatura.h"
#include "purchasing/approval/model/tpaprovacao.h"

namespace orvane::purchasing {

namespace {

class RegraTiposAprovacao : public app::RegraAprovacao {
 public:
  bool UsuarioPodeAprovar(std::int32_t processo, std::int32_t usuario, core::Currency valor,
                          std::int64_t empresa) override {
    return TModelTpAprovacao::UsuarioPodeAprovar(processo, usuario, valor, empresa);
  }
};

}  // namespace

void instalarRegraAprovacao() {
  // Static because its address is handed over and must outlive this call; calling again passes the
  // same object.
  static RegraTiposAprovacao regra;
  app::instalarRegraAprovacao(&regra);
}

}  // namespace orvane::purchasing
