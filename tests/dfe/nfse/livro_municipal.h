#pragma once
// One table of cases every municipal family's local service answers through the
// program's provider: a repeated RPS, a query of an RPS (or NFS-e) never sent, another
// company's certificate, a restart of the service keeping its ledger, a second
// cancellation and the cancellation of an NFS-e never issued; each answer's code
// checked against the family's codes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dfe/nfse/core/componente.h"
#include "tests/support/municipal_kit.h"

namespace orvane::testnfse {

// What the program read of an answer: the codes of its errors ("" when it succeeded)
// and the NFS-e it names.
struct RespostaLivro {
  std::string codigos, rps, nfse, codigoVerificacao;
  std::string detalhe;  // the errors' texts and the answer, for the test's eyes
};

// The codes of the response's errors, joined by "|".
inline RespostaLivro respostaDoLivro(const dfe::nfse::TNFSeWebserviceResponse& r) {
  RespostaLivro x;
  for (std::size_t i = 0; i < r.Erros.Count(); ++i) {
    x.codigos += (i ? "|" : "") + r.Erros[i].Codigo;
    x.detalhe += r.Erros[i].Codigo + " " + r.Erros[i].Descricao + "\n";
  }
  x.detalhe += r.ArquivoRetorno;
  return x;
}

// The same for a family whose refusals carry no code of their own (NFSeBrasil's texts,
// Governa's flag): its service heads each text with the code ("L801 - ..."), taken here
// for the error's.
inline RespostaLivro respostaComCodigoNoTexto(const dfe::nfse::TNFSeWebserviceResponse& r) {
  RespostaLivro x = respostaDoLivro(r);
  x.codigos.clear();
  for (std::size_t i = 0; i < r.Erros.Count(); ++i) {
    const std::string& t = r.Erros[i].Descricao;
    std::size_t a = t.find_first_not_of(' '), n = a;
    if (n != std::string::npos && t[n] >= 'A' && t[n] <= 'Z') ++n;
    while (n != std::string::npos && n < t.size() && t[n] >= '0' && t[n] <= '9') ++n;
    const bool comCodigo = a != std::string::npos && n > a + 1 && t[n - 1] >= '0' && t[n - 1] <= '9';
    x.codigos += (i ? "|" : "") + (comCodigo ? t.substr(a, n - a) : r.Erros[i].Codigo);
  }
  return x;
}

// A family's service and the program's provider for it.
class FamiliaNoLivro {
 public:
  virtual ~FamiliaNoLivro() = default;
  // The service made again on the folder of its ledger, and the component for it.
  virtual void reiniciar() = 0;
  // The RPS of that number sent; `outraEmpresa`: signed and connected with another
  // company's certificate.
  virtual RespostaLivro emitir(const std::string& rps, bool outraEmpresa = false) = 0;
  // The query of an emission's NFS-e as the family queries (by RPS, protocol or number).
  virtual RespostaLivro consultar(const RespostaLivro& emitida) = 0;
  virtual RespostaLivro cancelar(const RespostaLivro& emitida) = 0;

  std::string nome;
  testkit::municipal::CodigosFamilia codigos;
  bool rpsNaMensagem = true;  // the message names the RPS (the service can tell one resent)
  bool certificado = true;    // the family sends a signer or TLS certificate the service judges
  bool consulta = true, cancelamento = true;
  // The query names the RPS or NFS-e (not only a period), so one never sent is answered
  // with the family's "not found".
  bool consultaPorRps = true;
};

// The cases, in the order they run on one service.
inline void conferirLivro(FamiliaNoLivro& f) {
  using Codigos = testkit::municipal::CodigosFamilia;
  SCOPED_TRACE(f.nome);
  const RespostaLivro emitida = f.emitir("41");
  ASSERT_EQ(emitida.codigos, "") << emitida.detalhe;
  ASSERT_FALSE(emitida.nfse.empty()) << emitida.detalhe;
  RespostaLivro nunca = emitida;
  nunca.rps = "9041";
  nunca.nfse = "9999041";
  nunca.codigoVerificacao = "CV0";
  struct Caso {
    const char* nome;
    bool vale;
    std::function<RespostaLivro()> pedido;
    std::string Codigos::*codigo;  // null: answered without error
    bool achaNfse = false;         // the answer names the emission's NFS-e
  } casos[] = {
      {"RPS repetido", f.rpsNaMensagem, [&] { return f.emitir("41"); }, &Codigos::rpsRepetido},
      {"consulta do que foi emitido", f.consulta, [&] { return f.consultar(emitida); }, nullptr, true},
      {"consulta do que nunca foi enviado", f.consulta && f.consultaPorRps, [&] { return f.consultar(nunca); }, &Codigos::naoEncontrada},
      {"certificado de outra empresa", f.certificado, [&] { return f.emitir("42", true); },
       &Codigos::certificadoDeOutro},
      {"reinício: a consulta acha a mesma NFS-e", f.consulta,
       [&] {
         f.reiniciar();
         return f.consultar(emitida);
       },
       nullptr, true},
      {"reinício: o RPS continua emitido", f.rpsNaMensagem,
       [&] {
         f.reiniciar();
         return f.emitir("41");
       },
       &Codigos::rpsRepetido},
      {"cancelamento", f.cancelamento, [&] { return f.cancelar(emitida); }, nullptr},
      {"segundo cancelamento", f.cancelamento, [&] { return f.cancelar(emitida); }, &Codigos::jaCancelada},
      {"cancelamento de NFS-e nunca emitida", f.cancelamento, [&] { return f.cancelar(nunca); },
       &Codigos::nfseDesconhecida},
  };
  for (const Caso& k : casos) {
    if (!k.vale) continue;
    const RespostaLivro r = k.pedido();
    if (k.codigo) {
      // The service's code first; a family's reading may add its own after it.
      EXPECT_EQ(r.codigos.substr(0, r.codigos.find('|')), f.codigos.*k.codigo) << k.nome << "\n" << r.detalhe;
    } else {
      EXPECT_EQ(r.codigos, "") << k.nome << "\n" << r.detalhe;
      if (k.achaNfse) {
        EXPECT_EQ(r.nfse, emitida.nfse) << k.nome << "\n" << r.detalhe;
      }
    }
  }
}

}  // namespace orvane::testnfse
