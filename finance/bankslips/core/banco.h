#pragma once
#include <functional>
#include <memory>
#include <string>

#include "finance/bankslips/core/enums.h"
#include "finance/bankslips/core/remessa.h"
#include "finance/bankslips/core/titulo.h"

namespace orvane::finance::bankslips {

class TZAZiBoleto;
class TZAZiBancoClass;

// The component's window onto the bank: owns exactly one bank layout, selected by
// `TipoCobranca`, and forwards every bank-dependent operation to it.
class TZAZiBanco {
 public:
  using Fabrica = std::function<std::unique_ptr<TZAZiBancoClass>(TZAZiBanco&)>;

  explicit TZAZiBanco(TZAZiBoleto& boleto);
  ~TZAZiBanco();
  TZAZiBanco(const TZAZiBanco&) = delete;
  TZAZiBanco& operator=(const TZAZiBanco&) = delete;

  // The bank layouts register their constructors here at start-up, all fifteen in
  // one function (`registrarLayoutsBancarios`, banks/bancos.h); an empty
  // constructor removes the entry. `cobNenhum` is always the template.
  static void RegistrarLayout(TZAZiTipoCobranca tipo, Fabrica fabrica);
  static bool LayoutRegistrado(TZAZiTipoCobranca tipo);

  TZAZiBoleto& ZAZiBoleto() const { return *boleto_; }
  TZAZiBancoClass& BancoClass() const { return *layout_; }

  TZAZiTipoCobranca TipoCobranca() const { return tipo_; }
  // Selects the layout of `v`: the same value again keeps the layout object (and a
  // width set on it); another value drops the cached place-of-payment text and
  // replaces the layout object by a new one of that value. The new object is built
  // before the old one goes, so a value whose layout is not registered raises
  // "Layout de cobrança não disponível nesta versão: <value>" and changes nothing.
  void setTipoCobranca(TZAZiTipoCobranca v);
  // Installs a layout object built by the caller (a layout that no `TipoCobranca`
  // value names, such as a test bank); `TipoCobranca` reads `cobNenhum` and any
  // later selection replaces it.
  void InstalarLayout(std::unique_ptr<TZAZiBancoClass> layout);

  int Numero() const;
  int Digito() const;
  std::string Nome() const;
  int NumeroCorrespondente() const;
  int TamanhoMaximoNossoNum() const;
  void setTamanhoMaximoNossoNum(int v);
  int TamanhoAgencia() const;
  int TamanhoConta() const;
  int TamanhoCarteira() const;
  std::string CodigosMoraAceitos() const;
  std::string CodigosGeracaoAceitos() const;
  int LayoutVersaoArquivo() const;
  const TStringList& OrientacoesBanco() const;
  // The layout's place-of-payment text, asked once per layout and kept.
  const std::string& LocalPagamento();

  std::string MontarCodigoBarras(const TZAZiTitulo& titulo);
  std::string MontarLinhaDigitavel(const std::string& codigoBarras, const TZAZiTitulo& titulo);
  std::string MontarCampoNossoNumero(const TZAZiTitulo& titulo);
  std::string MontarCampoCodigoCedente(const TZAZiTitulo& titulo);
  std::string MontarCampoCarteira(const TZAZiTitulo& titulo);
  int CalcularTamMaximoNossoNumero(const std::string& carteira, const std::string& nossoNumero,
                                   const std::string& convenio);
  std::string TipoOcorrenciaToDescricao(TZAZiTipoOcorrencia tipo);
  std::string TipoOcorrenciaToCod(TZAZiTipoOcorrencia tipo);
  std::string CodMotivoRejeicaoToDescricao(TZAZiTipoOcorrencia tipo, int codMotivo);
  void GerarRegistroHeader400(int numeroRemessa, TCnabRemessa& linhas);
  void GerarRegistroTransacao400(TZAZiTitulo& titulo, TCnabRemessa& linhas);
  void GerarRegistroTrailler400(TCnabRemessa& linhas);
  std::string GerarRegistroHeader240(int numeroRemessa);
  std::string GerarRegistroTransacao240(TZAZiTitulo& titulo);
  std::string GerarRegistroTrailler240(TCnabRemessa& linhas);
  void LerRetorno400(const TLinhasRetorno& linhas);
  void LerRetorno240(const TLinhasRetorno& linhas);
  std::string CalcularNomeArquivoRemessa();

 private:
  TZAZiBoleto* boleto_;
  TZAZiTipoCobranca tipo_ = cobNenhum;
  bool instalado_ = false;
  std::unique_ptr<TZAZiBancoClass> layout_;
  std::string localPagamento_;
};

}  // namespace orvane::finance::bankslips
