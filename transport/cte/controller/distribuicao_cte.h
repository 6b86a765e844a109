#pragma once
// The CT-e the national distribution service hands the company: one query after
// the company's last CT-e NSU (from the beginning the first time), each new key
// recorded in chavedfe (type 2) and each packet in distribuicaodfe, with the
// company's NSU pointers, in one transaction, the pointers last.
namespace orvane::dfe::cte {
class TZAZiCTe;
}

namespace orvane::transport {

class TControllerFaturamentoCTEDistribuicao {
 public:
  // The count of new keys; "Foram encontrados <n> cte´s." after 138, nothing
  // after 137, any other answer raised. A passing failure (no answer, a time-out,
  // a batch in process) is asked again at most kTentativas times, each after a
  // longer wait, while the person agrees.
  static int Processar(dfe::cte::TZAZiCTe& componente);
  static constexpr int kTentativas = 3;
};

}  // namespace orvane::transport
