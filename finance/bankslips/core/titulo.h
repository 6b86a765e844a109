#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/currency.h"
#include "core/datetime.h"
#include "finance/bankslips/core/enums.h"
#include "finance/bankslips/pix/pix.h"

// One title (one bank slip, one receivable) with its payer, guarantor,
// occurrence, settlement details and invoice references. Plain values are public
// members; the properties whose assignment has rules have a getter and a setter.
namespace orvane::finance::bankslips {

class TZAZiBoleto;
class TZAZiTitulo;

using TStringList = std::vector<std::string>;

class TZAZiSacadoAvalista {
 public:
  TZAZiPessoa Pessoa = pFisica;  // pNenhum: there is no guarantor
  std::string NomeAvalista, CNPJCPF, Logradouro, Numero, Complemento, Bairro, Cidade, UF, CEP, Email, Fone,
      InscricaoNr;
};

class TZAZiSacado {
 public:
  TZAZiPessoa Pessoa = pFisica;
  std::string NomeSacado;
  std::string CNPJCPF;  // stored unchanged
  std::string Logradouro, Numero, Complemento, Bairro, Cidade, UF, CEP, Email, Fone, Mensagem;
  TZAZiSacadoAvalista SacadoAvalista;
  const std::string& Avalista() const { return SacadoAvalista.NomeAvalista; }
};

class TZAZiOcorrencia {
 public:
  explicit TZAZiOcorrencia(const TZAZiTitulo& titulo) : titulo_(&titulo) {}
  TZAZiOcorrencia(const TZAZiOcorrencia&) = delete;
  TZAZiOcorrencia& operator=(const TZAZiOcorrencia&) = delete;

  TZAZiTipoOcorrencia Tipo = toRemessaRegistrar;
  TZAZiComplementoOcorrenciaOutrosDados ComplementoOutrosDados = TCompDesconto;
  // The occurrence code as a return file wrote it, where the template reads
  // it (a code the layout does not know keeps it here); empty otherwise.
  std::string CodigoLido;
  // The selected bank layout's text and return code of `Tipo`, asked at each read.
  std::string Descricao() const;
  std::string CodigoBanco() const;

 private:
  const TZAZiTitulo* titulo_;
};

class TZAZiTituloLiquidacao {
 public:
  int Banco = 0;
  std::string Agencia, Origem, FormaPagto;
};

class TZAZiDadosNFe {
 public:
  std::string NumNFe;
  core::Currency ValorNFe;
  core::Date EmissaoNFe;
  std::string ChaveNFe;
};

class TZAZiListadeNFes {
 public:
  int Add(TZAZiDadosNFe nfe);
  int Count() const { return static_cast<int>(items_.size()); }
  // Throws std::out_of_range outside 0 .. Count()-1.
  TZAZiDadosNFe& GetObject(int index);
  const TZAZiDadosNFe& GetObject(int index) const;

 private:
  std::vector<TZAZiDadosNFe> items_;
};

class TZAZiTitulo {
 public:
  // A title bound to `boleto` for its whole life (values at creation from its
  // beneficiary and bank facade).
  explicit TZAZiTitulo(TZAZiBoleto& boleto);
  TZAZiTitulo(const TZAZiTitulo&) = delete;
  TZAZiTitulo& operator=(const TZAZiTitulo&) = delete;

  TZAZiBoleto& ZAZiBoleto() const { return *boleto_; }

  // Identification and document
  std::string NumeroDocumento;
  std::string SeuNumero;
  std::string EspecieDoc = "DM";
  std::string EspecieMod;
  TZAZiAceiteTitulo Aceite = atNao;
  std::string UsoBanco;
  std::string LocalPagamento;
  core::Date DataDocumento;
  core::DateTime DataProcessamento;
  int QtdeParcelas = 0;
  TZAZiTipoImpressao TipoImpressao = tipNormal;
  bool Verso = false;
  std::string ArquivoLogoEmp;
  std::string TextoLivre;
  TZAZiCaracTitulo CaracTitulo = tcSimples;
  TZAZiCarteiraEnvio CarteiraEnvio = tceCedente;
  TTipo_Pagamento TipoPagamento = tpNao_Aceita_Valor_Divergente;
  TZAZiSacado Sacado;
  TZAZiListadeNFes ListaDadosNFe;
  TZAZiBoletoPIXQRCode QrCode;

  // Digits only, zero-filled to the bank's width; more digits than the width raise
  // "Tamanho Máximo do Nosso Número é: <width>".
  const std::string& NossoNumero() const { return nossoNumero_; }
  void setNossoNumero(std::string_view v);
  // A positive number is zero-filled to the bank's portfolio width.
  const std::string& Carteira() const { return carteira_; }
  void setCarteira(std::string_view v);
  // Face value, stored rounded to 2 decimals (ABNT NBR 5891).
  core::Currency ValorDocumento() const { return valorDocumento_; }
  void setValorDocumento(core::Currency v);
  // Booklet instalments, checked against each other in the booklet layout.
  int Parcela() const { return parcela_; }
  void setParcela(int v);
  int TotalParcelas() const { return totalParcelas_; }
  void setTotalParcelas(int v);
  // Must occur in the bank's accepted codes.
  const std::string& CodigoMora() const { return codigoMora_; }
  void setCodigoMora(std::string_view v);
  const std::string& CodigoGeracao() const { return codigoGeracao_; }
  void setCodigoGeracao(std::string_view v);

  // Due date; protest and negativation follow it.
  core::Date Vencimento() const { return vencimento_; }
  void setVencimento(core::Date v);

  // Messages and instructions
  TStringList Mensagem;
  TStringList Informativo;
  std::string Instrucao1, Instrucao2, Instrucao3, Instrucao4, Instrucao5;

  // Charges, discounts and deadlines
  core::Currency ValorAbatimento;
  core::Date DataAbatimento;
  TZAZiTipoDesconto TipoDesconto = tdNaoConcederDesconto;
  TZAZiTipoDesconto TipoDesconto2 = tdNaoConcederDesconto;
  TZAZiTipoDesconto TipoDesconto3 = tdNaoConcederDesconto;
  core::Currency ValorDesconto, ValorDesconto2, ValorDesconto3;
  core::Date DataDesconto, DataDesconto2, DataDesconto3;
  core::Currency ValorDescontoAntDia;
  TZAZiCodigoDesconto CodigoDesconto = cdSemDesconto;
  TZAZiCodigoJuros CodigoMoraJuros = cjIsento;
  double ValorMoraJuros = 0;
  core::Date DataMoraJuros;
  TZAZiCodigoMulta CodigoMulta = cmValorFixo;
  double PercentualMulta = 0;
  bool MultaValorFixo = false;
  core::Date DataMulta;
  core::Date DataLimitePagto;
  core::Currency ValorIOF;

  // Protest and negativation: the date and the days describe one deadline.
  core::Date DataProtesto() const { return dataProtesto_; }
  void setDataProtesto(core::Date v);
  int DiasDeProtesto() const { return diasDeProtesto_; }
  void setDiasDeProtesto(int v);
  TZAZiTipoDiasIntrucao TipoDiasProtesto() const { return tipoDiasProtesto_; }
  void setTipoDiasProtesto(TZAZiTipoDiasIntrucao v);
  core::Date DataNegativacao() const { return dataNegativacao_; }
  void setDataNegativacao(core::Date v);
  int DiasDeNegativacao() const { return diasDeNegativacao_; }
  void setDiasDeNegativacao(int v);
  TZAZiTipoDiasIntrucao TipoDiasNegativacao() const { return tipoDiasNegativacao_; }
  void setTipoDiasNegativacao(TZAZiTipoDiasIntrucao v);
  TZAZiCodigoNegativacao CodigoNegativacao = cnNaoProtestar;
  std::string OrgaoNegativador;
  core::Date DataBaixa;

  // Return data
  TZAZiOcorrencia OcorrenciaOriginal{*this};
  TStringList MotivoRejeicaoComando;
  TStringList DescricaoMotivoRejeicaoComando;
  core::Date DataOcorrencia;
  core::Date DataCredito;
  core::Currency ValorRecebido;
  core::Currency ValorPago;
  core::Currency ValorDespesaCobranca;
  core::Currency ValorOutrasDespesas;
  core::Currency ValorOutrosCreditos;
  std::string CodigoLiquidacao;
  std::string CodigoLiquidacaoDescricao;
  TZAZiTituloLiquidacao Liquidacao;

 private:
  struct Prazo {
    core::Date* data;
    int* dias;
    TZAZiTipoDiasIntrucao* tipo;
  };
  void recalcularPrazo(Prazo p);
  void recalcularPrazos();

  TZAZiBoleto* boleto_;
  std::string nossoNumero_;
  std::string carteira_;
  core::Currency valorDocumento_;
  int parcela_ = 1;
  int totalParcelas_ = 1;
  std::string codigoMora_;
  std::string codigoGeracao_ = "2";
  core::Date vencimento_;
  core::Date dataProtesto_;
  int diasDeProtesto_ = 0;
  TZAZiTipoDiasIntrucao tipoDiasProtesto_ = diCorridos;
  core::Date dataNegativacao_;
  int diasDeNegativacao_ = 0;
  TZAZiTipoDiasIntrucao tipoDiasNegativacao_ = diCorridos;
};

// Business days (Monday to Friday, no holidays).
core::Date proximoDiaUtil(core::Date d);
core::Date somarDiasUteis(core::Date d, int n);
int diasUteisEntre(core::Date vencimento, core::Date data);

}  // namespace orvane::finance::bankslips
