/*
 * Gives the bank slip tests a ready component with predictable data, a scratch folder and a way to
 * compare error messages. A test creates the component fixture first, then adds titles to it as
 * needed, since its list starts without any from here.
 */
#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "core/datetime.h"
#include "finance/bankslips/core/boleto.h"
#include "finance/bankslips/core/errors.h"
#include "tests/finance/banco999.h"

namespace orvane::finance::bankslips::testing {

// Arguments go in day, month, year order, the reverse of fromCivil: dia(15, 3, 2026) is 15 March
// 2026.
inline core::Date dia(int d, int m, int y) { return core::Date::fromCivil(y, m, d); }
inline core::Currency reais(std::string_view v) { return core::Currency::parse(v); }

// A component on bank 999 with a complete beneficiary and a fixed clock
// (14/03/2026 10:20:30).
struct Boleto999 {
  TZAZiBoleto boleto;
  // Not owned: it points at the layout held through the component, for tests that need the
  // concrete bank type.
  TBanco999* banco = nullptr;

  Boleto999() {
    boleto.setRelogio([] { return core::DateTime::fromCivil(2026, 3, 14, 10, 20, 30); });
    auto layout = std::make_unique<TBanco999>(boleto.Banco());
    // Taken before the move, because the unique_ptr is null once InstalarLayout has received it.
    banco = layout.get();
    boleto.Banco().InstalarLayout(std::move(layout));
    TZAZiCedente& c = boleto.Cedente();
    c.Nome = "Metalúrgica Exemplo Ltda";
    c.CodigoCedente = "6770";
    c.setAgencia("1122");
    c.AgenciaDigito = "3";
    c.setConta("3344556");
    c.ContaDigito = "8";
    c.Convenio = "123456";
    c.setCNPJCPF("11.222.333/0001-81");
    c.Cidade = "São Paulo";
    c.CEP = "01310-100";
  }

  // A title of 1.234,56 due 15/03/2026 (the worked example of the bar code).
  TZAZiTitulo& titulo(const std::string& documento = "NF123") {
    // Each call adds another title to the component's list. Titles differ by document number
    // alone; the bank number 68013579 repeats.
    TZAZiTitulo& t = boleto.CriarTituloNaLista();
    t.setCarteira("24");
    t.setNossoNumero("68013579");
    t.NumeroDocumento = documento;
    t.SeuNumero = "DUP-" + documento;
    t.setVencimento(dia(15, 3, 2026));
    t.setValorDocumento(reais("1234.56"));
    t.DataDocumento = dia(1, 3, 2026);
    t.Sacado.Pessoa = pJuridica;
    t.Sacado.NomeSacado = "Comércio Ação Ltda";
    t.Sacado.CNPJCPF = "11.444.777/0001-61";
    t.Sacado.Logradouro = "Rua das Flores";
    t.Sacado.Numero = "100";
    t.Sacado.Bairro = "Centro";
    t.Sacado.CEP = "01310-100";
    t.Sacado.Cidade = "São Paulo";
    t.Sacado.UF = "SP";
    return t;
  }
};

// A fresh folder under the test directory, removed with the object.
struct PastaTemporaria {
  std::filesystem::path caminho;
  explicit PastaTemporaria(const std::string& nome) {
    const char* base = std::getenv("ORVANE_TEST_DIR");
    // The process id keeps parallel test processes apart, as in "/tmp/bankslips-logos-4321".
    // Within one process, objects alive together need different names, or the second empties the
    // folder of the first.
    caminho = std::filesystem::path(base && *base ? base : "/tmp") / ("bankslips-" + nome + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(caminho);
    std::filesystem::create_directories(caminho);
  }
  ~PastaTemporaria() {
    std::error_code ec;
    // The error_code overload reports a failed removal without throwing, which a destructor must
    // not do.
    std::filesystem::remove_all(caminho, ec);
  }
  // Builds the path as a string and creates nothing.
  std::string operator/(const std::string& nome) const { return (caminho / nome).string(); }
};

// The message of the EZAZiBoleto (or other std::exception) that `f` raises; "" when none.
template <typename F>
std::string mensagemDe(F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    // The text is copied into the returned string before the exception object goes away. Anything
    // not derived from std::exception passes through to the caller.
    return e.what();
  }
  return {};
}

}  // namespace orvane::finance::bankslips::testing
