#pragma once
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "core/datetime.h"
#include "finance/bankslips/core/banco.h"
#include "finance/bankslips/core/cedente.h"
#include "finance/bankslips/core/enums.h"
#include "finance/bankslips/core/titulo.h"

namespace orvane::finance::bankslips {

class TZAZiBoletoFCClass;

// The owning list of titles, in creation order (the order of the remittance details
// and of the printed slips).
class TListadeBoletos {
 public:
  int Add(std::unique_ptr<TZAZiTitulo> titulo);
  // Throws std::out_of_range outside 0 .. Count()-1.
  TZAZiTitulo& GetObject(int index) const;
  TZAZiTitulo& operator[](int index) const { return GetObject(index); }
  int Count() const { return static_cast<int>(items_.size()); }
  void Clear() { items_.clear(); }
  void Reserve(std::size_t n) { items_.reserve(n); }

  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  std::vector<std::unique_ptr<TZAZiTitulo>> items_;
};

class TZAZiArquivos {
 public:
  int LogNivel = 0;
  std::string NomeArquivoLog;
  std::string PathGravarRegistro;
};

class TZAZiWebService {
 public:
  std::string VersaoDF = "1.2";
};

class TConfiguracoes {
 public:
  TZAZiArquivos Arquivos;
  TZAZiWebService WebService;
};

// The bank-slip component: one instance serves one run of a caller. It owns the
// bank facade, the beneficiary, the settings and the titles, and writes
// remittances, reads returns and prints through its linked print component.
class TZAZiBoleto {
 public:
  using Relogio = std::function<core::DateTime()>;

  TZAZiBoleto();
  ~TZAZiBoleto();
  TZAZiBoleto(const TZAZiBoleto&) = delete;
  TZAZiBoleto& operator=(const TZAZiBoleto&) = delete;

  TZAZiBanco& Banco() { return *banco_; }
  TZAZiCedente& Cedente() { return *cedente_; }
  TListadeBoletos& ListadeBoletos() { return lista_; }
  TConfiguracoes& Configuracoes() { return configuracoes_; }

  TZAZiLayoutRemessa LayoutRemessa = c400;
  std::string DirArqRemessa;
  std::string NomeArqRemessa;
  std::string DirArqRetorno;
  std::string NomeArqRetorno;
  bool RemoveAcentosArqRemessa = false;
  bool ImprimirMensagemPadrao = true;
  bool Homologacao = false;
  bool LeCedenteRetorno = false;
  bool LerNossoNumeroCompleto = false;
  std::int32_t NumeroArquivo = 0;
  core::Date DataArquivo;
  core::Date DataCreditoLanc;

  // The civil date and time the component uses (file names, headers, processing
  // dates). The system clock unless replaced.
  core::DateTime Agora() const;
  void setRelogio(Relogio relogio) { relogio_ = std::move(relogio); }

  // The linked print component (not owned); linking sets its back link.
  TZAZiBoletoFCClass* ZAZiBoletoFC() const { return fc_; }
  void setZAZiBoletoFC(TZAZiBoletoFCClass* fc);

  TZAZiTitulo& CriarTituloNaLista();

  void ChecarDadosObrigatorios();
  void EhObrigatorioNomeBeneficiario();
  void EhObrigatorioConta();
  void EhObrigatorioContaDV();
  void EhObrigatorioAgencia();
  void EhObrigatorioAgenciaDV();

  // Appends the standard lines of a title (protest, discounts, interest, fine,
  // payment limit); may set the title's `CodigoMoraJuros` from its `CodigoMora`.
  void AdicionarMensagensPadroes(TZAZiTitulo& titulo, TStringList& linhas);

  void Imprimir();
  std::string GerarPDF();

  // Writes the remittance file and returns its full path. The file is written
  // beside its final name and renamed into place once complete, so a refused
  // remittance leaves no file.
  std::string GerarRemessa(int numeroRemessa);
  // Writes the same file into `out` and returns the path it would have.
  std::string GerarRemessaStream(int numeroRemessa, std::ostream& out);
  // Reads the return file named by `NomeArqRetorno` (and `DirArqRetorno`) into the title list.
  void LerRetorno();
  // The bytes the last LerRetorno read, the ones its titles came from (what a
  // settlement stores and fingerprints, so it never reads the file again).
  const std::string& ArquivoRetornoLido() const { return arquivoRetornoLido_; }
  static TZAZiTipoCobranca GetTipoCobranca(int numeroBanco, const std::string& carteira = {});

 private:
  std::string arquivoRetornoLido_;
  friend class TZAZiBoletoFCClass;
  std::string caminhoRemessa();
  void escreverRemessa(int numeroRemessa, std::ostream& out);

  TListadeBoletos lista_;
  std::unique_ptr<TZAZiBanco> banco_;
  std::unique_ptr<TZAZiCedente> cedente_;
  TConfiguracoes configuracoes_;
  TZAZiBoletoFCClass* fc_ = nullptr;
  Relogio relogio_;
};

// The current civil date and time of the machine's zone.
core::DateTime relogioDoSistema();

}  // namespace orvane::finance::bankslips
